#include "reports/Informes.h"

#include "recordbar/RegistroFormularios.h"
#include "reports/TF133.h"

namespace vkt {

void RegistrarInformesGestion() {
    RegistrarFormulario(133, [](QWidget* p) { return new TFormularioTabla(DefinicionAgencias(), p); });
}

}  // namespace vkt
