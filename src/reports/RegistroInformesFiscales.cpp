#include "reports/Informes.h"

#include "recordbar/RegistroFormularios.h"

namespace vkt {

void RegistrarInformesFiscales() {}

}  // namespace vkt
