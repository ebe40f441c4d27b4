#include "listings/Listados.h"

#include "listings/TF20.h"
#include "listings/TF21.h"
#include "listings/TF22.h"
#include "listings/TF23.h"
#include "listings/TF24.h"
#include "listings/TF25.h"
#include "listings/TF38.h"
#include "listings/TF48.h"
#include "listings/TF49.h"
#include "listings/TF81.h"
#include "recordbar/RegistroFormularios.h"

namespace vkt {

void RegistrarListados() {
    RegistrarFormulario(20, [](QWidget* p) { return new TF20(p); });
    RegistrarFormulario(21, [](QWidget* p) { return new TF21(p); });
    RegistrarFormulario(22, [](QWidget* p) { return new TF22(p); });
    RegistrarFormulario(23, [](QWidget* p) { return new TF23(p); });
    RegistrarFormulario(24, [](QWidget* p) { return new TF24(p); });
    RegistrarFormulario(25, [](QWidget* p) { return new TF25(p); });
    RegistrarFormulario(38, [](QWidget* p) { return new TF38(p); });
    RegistrarFormulario(48, [](QWidget* p) { return new TFormularioTabla(DefinicionTiposGasto(), p); });
    RegistrarFormulario(49, [](QWidget* p) { return new TF49(p); });
    RegistrarFormulario(81, [](QWidget* p) { return new TF81(p); });
}

}  // namespace vkt
