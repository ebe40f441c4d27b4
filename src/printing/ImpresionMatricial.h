#pragma once
// Customer orders as plain text for the pre-printed forms of the
// workstation's dot-matrix printer.
namespace vkt {

// Order (Ano, Codigo) on model 18: 38 lines a page less the totals block,
// which only a valued order prints.
void ImprimirPedidoModelo18(int Ano, int Codigo, bool Valorado);

}  // namespace vkt
