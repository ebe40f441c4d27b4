#include "works/Obras.h"

#include "recordbar/RegistroFormularios.h"

namespace vkt {

void RegistrarIgualas() {}

}  // namespace vkt
