#pragma once
// The due-date lines of an invoice, whoever settles them: the customer
// receipts (file 28, or 103 for a delivery note's) and the supplier payments
// (file 38). Each line has the key year, series, invoice, number; a
// collection or a payment marks it settled, a partial one settles the line
// for what was paid and leaves the rest as a new pending line of the same
// invoice. The receipts and the payments pass their own files, fields and
// values; the writes run inside the caller's transaction.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "einvoice/FilasFichero.h"

namespace vkt {

// The key fields of a due-date line.
const QStringList& ClaveVencimiento();

// The highest number of the invoice's lines in t plus one; 1 when it has none.
int SiguienteVencimiento(const TablaFichero& t, int Ano, const QString& Serie, int Factura);

// The rest of a partial collection or payment: a new line of the invoice,
// numbered after every line it has, with fields Campos (the key apart) set to
// Valores. A number another workstation holds, uncommitted, is never tried
// twice; after that many refusals ErrorBD with Fallo first. The number written.
int InsertarRestoVencimiento(const TablaFichero& t, int Ano, const QString& Serie, int Factura,
                             const QStringList& Campos, const QVariantList& Valores, const QString& Fallo);

// The line of key Clave written: inserted when it is not stored, then its
// fields Campos set to Valores. True when it was inserted.
bool EscribirVencimiento(const TablaFichero& t, const QVariantList& Clave, const QStringList& Campos,
                         const QVariantList& Valores);

// Removes the line of key Clave.
void BorrarVencimiento(const TablaFichero& t, const QVariantList& Clave);

// After the commit: the web upload of the rest (NumeroResto, 0 none), of the
// line inserted, or of its removal.
void EncolarVencimiento(const TablaFichero& t, const QVariantList& Clave, int NumeroResto, bool Insertado,
                        bool Borrado);

// Whether series Serie is one of file 15, the series a line is typed in.
bool SerieVencimientoExiste(const QString& Serie);

// The account a collection or payment goes to by default: field CampoEmpresa
// of the company parameters (BANCOB, BANPAG), or BAN of payment method
// FormaPago when it has one.
int CuentaVencimientoDefecto(const char* CampoEmpresa, int FormaPago);

}  // namespace vkt
