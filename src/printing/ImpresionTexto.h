#pragma once
// The plain-text printer layouts: delivery notes and invoices on models 1 and
// 18 and on the printer forms of models 114, 119, 124 and 131, and
// quotations on model 114. Each print run composes its document as lines of
// fixed-pitch characters, sends it raw as one job to the workstation's
// "IMATRICIAL" printer (the spooler's default destination when there is
// none) and leaves it as TEMP.TXT. A print file that cannot be written, or a
// job the spooler refuses, is told in the message dialog.
#include <QString>

#include "printing/Despachadores.h"

namespace vkt {

void ImprimirAlbaranModelo1(int Ano, const QString& Serie, int Codigo, bool Valorado);
void ImprimirFacturaModelo1(int Ano, const QString& Serie, int Codigo);
void ImprimirAlbaranModelo18(int Ano, const QString& Serie, int Codigo, bool Valorado);
void ImprimirFacturaModelo18(int Ano, const QString& Serie, int Codigo);

// The printer forms. Delivery-note form 114 always prints its prices.
void ImprimirAlbaranImpresora114(int Ano, const QString& Serie, int Codigo, bool Valorado);
void ImprimirAlbaranImpresora119(int Ano, const QString& Serie, int Codigo, bool Valorado);
void ImprimirAlbaranImpresora124(int Ano, const QString& Serie, int Codigo, bool Valorado);
void ImprimirAlbaranImpresora131(int Ano, const QString& Serie, int Codigo, bool Valorado);
void ImprimirFacturaImpresora114(int Ano, const QString& Serie, int Codigo);
void ImprimirFacturaImpresora119(int Ano, const QString& Serie, int Codigo);
void ImprimirFacturaImpresora124(int Ano, const QString& Serie, int Codigo);
// The invoice of a till sale (ticket Tienda, Ano, Serie, Codigo of data file
// 407) on form 114.
void ImprimirFacturaImpresora114Tique(int Tienda, int Ano, const QString& Serie, int Codigo);

// The print entry of the purchase-invoice form: purchase invoices have no
// printed layout, so it takes the call and prints nothing.
void ImprimirFacturaCompra(int Ano, const QString& Serie, int Codigo, int Copias, int Modelo);

// Quotation (Ano, Codigo) on the quotation form of model 114; SinIva prints
// the taxable base as the total and no VAT groups.
void ImprimirPresupuestoTexto(int Ano, int Codigo, bool SinIva);

// Customer order (Ano, Codigo) on the printer form of model 114; prices and
// amounts print whatever Valorado.
void ImprimirPedidoTexto(int Ano, int Codigo, bool Valorado);

// Whether a document fits its form: a form prints a fixed number of VAT
// rows, and a document with more VAT groups (with a base) than that is not
// printed on it. Shows "El modelo de impreso n sólo admite m tipos de
// I.V.A." and returns false then. TipoDocumento: 1 quotation, 2 order, 3 delivery
// note, 4 invoice.
bool AdmiteGruposIva(int TipoDocumento, const ArgumentosImpresion& a);

// Registers the layouts above into the routine tables of the delivery-note,
// invoice and quotation units, with the check made once per request.
void RegistrarImpresionTexto();

}  // namespace vkt
