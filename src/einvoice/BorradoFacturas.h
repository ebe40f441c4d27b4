#pragma once
// What hangs on a range of invoices of one year and series, removed or
// rebuilt so that a form or a run can delete, save again or regenerate them:
// the sales invoices with their lines, their receipts, the delivery notes they
// invoiced and their e-invoice files; the supplier payments of purchase
// invoices and the purchase delivery notes they invoice.
//
// Ranges are inclusive (Desde to Hasta); Hasta below Desde touches nothing.
// Every value reaches the engine as a bound parameter. A receipt or payment
// posted to accounting (DOCCON other than 0) is never deleted: it stays as a
// removed record (BOR "*") with its collection cleared, so that the record
// written later under its number takes over its accounting link.
//
// Each operation writes in one transaction of its own, or inside the
// caller's open one on the company connection.
#include <QString>

namespace vkt {

// Lines (data file 20) and headers (19) of invoices Desde..Hasta.
void BorrarFacturas(int Ano, const QString& Serie, int Desde, int Hasta);
// Receipts (28) of invoices Desde..Hasta: a group each one heads is dissolved
// first; a posted receipt is kept as removed, any other deleted.
void BorrarRecibosFacturas(int Ano, const QString& Serie, int Desde, int Hasta);
// The delivery notes (17) invoiced by invoices Desde..Hasta are free again.
void DesvincularAlbaranesFacturas(int Ano, const QString& Serie, int Desde, int Hasta);
// The e-invoice files of one invoice, issued (Tipo 1) or received (Tipo 2),
// and of its copy ("C"), any extension, in the year folder of the setting.
// Nothing for another Tipo, an empty setting, a missing folder or a series
// that could reach outside the folder ("/", "\" or ".."). A file in use stays.
void BorrarFicherosFacturae(int Tipo, int Ano, const QString& Serie, int Numero);
// The name of those files without extension: prefix, "_E_" or "_R_", year,
// "_", series, "_", number.
QString NombreFicheroFacturae(int Tipo, int Ano, const QString& Serie, int Numero);

// Supplier payments (38) rebuilt from the due dates (44) of purchase
// invoices Desde..Hasta; a payment of the same number hands over its link.
void GenerarPagosFacturasCompra(int Ano, const QString& Serie, int Desde, int Hasta);
// Supplier payments of purchase invoices Desde..Hasta: a posted one kept as
// removed, any other deleted.
void BlanquearPagosFacturasCompra(int Ano, const QString& Serie, int Desde, int Hasta);
// The purchase delivery notes (25) invoiced by Desde..Hasta are free again.
void DesvincularAlbaranesCompra(int Ano, const QString& Serie, int Desde, int Hasta);
// The purchase delivery notes listed by invoices Desde..Hasta (37) point to
// them again; rows naming a missing delivery note are skipped.
void VincularAlbaranesCompra(int Ano, const QString& Serie, int Desde, int Hasta);

}  // namespace vkt
