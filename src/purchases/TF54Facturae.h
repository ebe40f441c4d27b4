#pragma once
// The received e-invoices of the purchase invoices: the supplier of a tax id,
// the names of the files kept for an imported invoice in the year folder of
// the received e-invoices, and their removal when the invoice goes.
//
// An import keeps one copy of the supplier's XML file, named after the first
// invoice it writes, and one PDF per invoice; every invoice of the file names
// the copy in FICFAE.
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "einvoice/ProcesosFacturaE.h"

namespace vkt {

// What a read file becomes before anything is written, as fields and values:
// the fields of a new supplier (data file 11) from the seller, and the header
// of one of its invoices as purchase invoice Ano/Serie/Codigo of supplier
// Proveedor (data file 35: the first four tax lines are its VAT groups, the
// first withholding with a rate is its own), with the invoice's total.
using CamposFacturaeCompra = std::vector<std::pair<const char*, QVariant>>;
CamposFacturaeCompra ProveedorDeFacturae(int Codigo, const TParteXMLFacturaE& Vendedor);
CamposFacturaeCompra CabeceraDeFacturae(int Ano, const QString& Serie, int Codigo, const TCabFacturaE& Cabecera,
                                        const QString& SuFactura, int Proveedor, int FormaPago, const QString& Ficfae,
                                        const TDatosFirmaFacturaE& Firma, double& Total);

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
