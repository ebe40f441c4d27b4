#include "reports/Informes.h"

#include "recordbar/RegistroFormularios.h"
#include "reports/TF146.h"
#include "reports/TF96.h"

namespace vkt {

void RegistrarInformesFiscales() {
    RegistrarFormulario(96, [](QWidget* p) { return new TF96(p); });
    RegistrarFormulario(146, [](QWidget* p) { return new TF146(p); });
}

}  // namespace vkt
