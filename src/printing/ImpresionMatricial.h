#pragma once
// Customer orders and quotations as plain text for the pre-printed forms of the
// workstation's dot-matrix printer.
namespace vkt {

// Whether the plain-text layouts can be sent: with no dot-matrix printer set
// (index -1) they go to the spooler's default destination; an index that
// names no printer of the system's list says "No se encuentra la impresora
// matricial" and answers false, and the layout sends nothing.
bool ImpresoraMatricialDisponible();

// Order (Ano, Codigo) on model 18: 38 lines a page less the totals block,
// which only a valued order prints.
void ImprimirPedidoModelo18(int Ano, int Codigo, bool Valorado);

// Quotation (Ano, Codigo) on model 18; SinIva prints the net amount as the
// total and no VAT rows.
void ImprimirPresupuestoModelo18(int Ano, int Codigo, bool SinIva);

}  // namespace vkt
