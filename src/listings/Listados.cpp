#include "listings/Listados.h"

#include "listings/TF20.h"
#include "listings/TF21.h"
#include "listings/TF23.h"
#include "listings/TF24.h"
#include "recordbar/RegistroFormularios.h"

namespace vkt {

void RegistrarListados() {
    RegistrarFormulario(20, [](QWidget* p) { return new TF20(p); });
    RegistrarFormulario(21, [](QWidget* p) { return new TF21(p); });
    RegistrarFormulario(23, [](QWidget* p) { return new TF23(p); });
    RegistrarFormulario(24, [](QWidget* p) { return new TF24(p); });
}

}  // namespace vkt
