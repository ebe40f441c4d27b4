#include "printing/Impresion.h"

namespace vkt {

void RegistrarImpresion() {}

}  // namespace vkt
