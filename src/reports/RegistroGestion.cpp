#include "reports/Informes.h"

#include "recordbar/RegistroFormularios.h"
#include "reports/TF133.h"
#include "reports/TF50.h"

namespace vkt {

void RegistrarInformesGestion() {
    RegistrarFormulario(133, [](QWidget* p) { return new TFormularioTabla(DefinicionAgencias(), p); });
    RegistrarFormulario(50, [](QWidget* p) { return new TF50(p); });
}

}  // namespace vkt
