#include "reports/Informes.h"

#include "recordbar/RegistroFormularios.h"

namespace vkt {

void RegistrarRepresentantes() {}

}  // namespace vkt
