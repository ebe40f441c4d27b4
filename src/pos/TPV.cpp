#include "pos/TPV.h"

namespace vkt {

void RegistrarTPV() {}

}  // namespace vkt
