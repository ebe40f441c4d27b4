#include "listings/Listados.h"

#include "listings/TF20.h"
#include "listings/TF23.h"
#include "recordbar/RegistroFormularios.h"

namespace vkt {

void RegistrarListados() {
    RegistrarFormulario(20, [](QWidget* p) { return new TF20(p); });
    RegistrarFormulario(23, [](QWidget* p) { return new TF23(p); });
}

}  // namespace vkt
