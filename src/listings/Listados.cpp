#include "listings/Listados.h"

#include "recordbar/RegistroFormularios.h"

namespace vkt {

void RegistrarListados() {}

}  // namespace vkt
