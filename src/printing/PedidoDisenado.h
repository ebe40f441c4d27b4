#pragma once
// Customer orders and purchase orders on the user's designed models (model
// numbers of 100 and above, 129 with its bank or payment-method footer): the
// designed layout of DisenoConfigurable.h over the order's lines. The report
// looked for is "Pedido" (orders) or "PedidoCompra" (purchase orders), else
// "Unico"; its layout code gives the rows per page, the spacer rows and the
// description width.
#include <QString>

#include "platform/report/Salida.h"

namespace vkt {

// Customer order (Ano, Codigo); Valorado false prints no figures. Salida as
// in the order print dispatcher: the screen, the printer, PDF, e-mail to Mail
// with Asunto and Mensaje, or the document's own preview.
void ImprimirPedidoDisenado(int Ano, int Codigo, bool Valorado, int Modelo, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje);
// Model 129: the same with the bank block in the footer.
void ImprimirPedidoDisenadoBanco(int Ano, int Codigo, bool Valorado, int Modelo, report::Salida Salida, const QString& Mail,
                                 const QString& Asunto, const QString& Mensaje);
// Purchase order (Ano, Codigo), always valued; its totals follow the
// purchases-with-VAT switch.
void ImprimirPedidoCompraDisenado(int Ano, int Codigo, int Modelo, report::Salida Salida, const QString& Mail,
                                  const QString& Asunto, const QString& Mensaje);
// Model 129: the supplier's payment method when the order has none, the
// totals lines on their purchase labels.
void ImprimirPedidoCompraDisenadoBanco(int Ano, int Codigo, int Modelo, report::Salida Salida, const QString& Mail,
                                       const QString& Asunto, const QString& Mensaje);

}  // namespace vkt
