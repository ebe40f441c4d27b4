#include "stock/Almacenes.h"

namespace vkt {

void RegistrarAlmacenes() {}

}  // namespace vkt
