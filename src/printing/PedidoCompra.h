#pragma once
// Purchase-order printing: the dispatcher, the reading of a purchase order
// into the order print state (the supplier in the party part) and the
// built-in purchase layouts on the order model files. Every layout prints
// valued; the totals follow the purchases-with-VAT switch.
#include <QString>

#include "platform/report/Salida.h"

namespace vkt {

// Fills the order print state from purchase order (Ano, Codigo): header
// (data file 23), supplier (11) and its payment method (6), the printed line
// count (24) and the letterhead (record 1 of data file 16; a missing record
// leaves it as it was). Call after LimpiarDatosPedido.
void LeerDatosPedidoCompra(int Ano, int Codigo);

// The standard layout (models 5, 16 to 19, 114, 119, 124).
void ImprimirPedidoCompraEstandar(int Ano, int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto,
                                  const QString& Mensaje);
// Models 7 and 14 on the work table; 7 always on the printer.
void ImprimirPedidoCompraModelo7(int Ano, int Codigo);
void ImprimirPedidoCompraModelo14(int Ano, int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto,
                                  const QString& Mensaje);
// Model 15 of one firm: reference, unit, description rows at 42 characters
// and a summary with the payment details.
void ImprimirPedidoCompraModelo15(int Ano, int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto,
                                  const QString& Mensaje);
// Row-label models 6, 9, 10 and 11, page by page on the printer; model 8
// fills its pages first and prints them together.
void ImprimirPedidoCompraFilas(int Modelo, int Ano, int Codigo);
void ImprimirPedidoCompraModelo8(int Ano, int Codigo);

namespace ProcesosPedidoCompra {
// Prints purchase order (Ano, Codigo) on model Modelo, Copias times. Returns
// whether a layout was run.
bool ImprimirPedidoCompra(int Ano, int Codigo, int Modelo, int Copias, report::Salida Salida, const QString& Mail,
                          const QString& Asunto, const QString& Mensaje);
}  // namespace ProcesosPedidoCompra

}  // namespace vkt
