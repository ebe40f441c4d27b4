#include "purchases/Compras.h"

namespace vkt {

void RegistrarCompras() {}

}  // namespace vkt
