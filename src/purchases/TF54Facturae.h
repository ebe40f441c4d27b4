#pragma once
// The received e-invoices of the purchase invoices: the supplier of a tax id,
// the names of the files kept for an imported invoice in the year folder of
// the received e-invoices, and their removal when the invoice goes.
//
// An import keeps one copy of the supplier's XML file, named after the first
// invoice it writes, and one PDF per invoice; every invoice of the file names
// the copy in FICFAE.
#include <QString>

namespace vkt {

// The supplier (data file 11) whose NIF is the text, trimmed; 0 when none.
int ProveedorPorNIF(const QString& NIF);

// The year folder of the received e-invoices on this machine; empty when the
// setting is empty or cannot be mapped.
QString CarpetaFacturaeRecibidas(int Ano);

// Fichero (a bare file name) inside Carpeta; empty when the name holds a
// path separator or "..", or would leave the folder.
QString FicheroEnCarpeta(const QString& Carpeta, const QString& Fichero);

// After the delete of purchase invoice Ano/Serie/Codigo has been committed:
// its own PDF goes, and the XML copy it named (Ficfae) only when no other
// invoice of data file 35 names it any more. A file in use stays.
void BorrarFicherosFacturaCompra(int Ano, const QString& Serie, int Codigo, const QString& Ficfae);

}  // namespace vkt
