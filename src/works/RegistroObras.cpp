#include "works/Obras.h"

#include "recordbar/RegistroFormularios.h"

namespace vkt {

void RegistrarObras() {}

}  // namespace vkt
