// Provisional: replaced by the EANCOM order import.
#include "sales/PedidoEDI.h"

namespace vkt {

void CargarPedidoEDI(TF17&, const QString&) {}
int ConvertirFechaEDI(const QString&) { return 0; }
int ConvertirHoraEDI(const QString&) { return 0; }

}  // namespace vkt
