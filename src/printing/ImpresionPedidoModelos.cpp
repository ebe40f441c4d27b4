#include "printing/ImpresionPedido.h"

namespace vkt {
void ImprimirPedidoModelo7(int, int, bool, int, const QString&, const QString&, const QString&) {}
void ImprimirPedidoModelo14(int, int, bool, int, const QString&, const QString&, const QString&) {}
void ImprimirPedidoModelo15(int, int, bool, int, const QString&, const QString&, const QString&) {}
void ImprimirPedidoModelo17(int, int, bool, int, const QString&, const QString&, const QString&) {}
void ImprimirPedidoModelo19(int, int, bool, int, const QString&, const QString&, const QString&) {}
void ImprimirPedidoFilas(int, int, int, bool) {}
void ImprimirPedidoModelo8(int, int, bool, int, const QString&, const QString&, const QString&) {}
}  // namespace vkt
