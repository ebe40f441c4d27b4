/*
 * Connects option numbers to the forms that serve them, so that the form factory can create a form
 * without knowing its class. Each registration hands over a function that builds a new form for a
 * given parent; no form is built while registering. An option opened through the factory needs its
 * number registered here first.
 */
#include "listings/Listados.h"

#include "listings/TF20.h"
#include "listings/TF21.h"
#include "listings/TF22.h"
#include "listings/TF23.h"
#include "listings/TF24.h"
#include "listings/TF25.h"
#include "listings/TF37.h"
#include "listings/TF38.h"
#include "listings/TF48.h"
#include "listings/TF49.h"
#include "listings/TF75.h"
#include "listings/TF76.h"
#include "listings/TF77.h"
#include "listings/TF80.h"
#include "listings/TF81.h"
#include "listings/TF90.h"
#include "listings/TF92.h"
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
    // Option 48 has no class of its own here: the general table form works from
    // DefinicionTiposGasto(), and the Origen of that same definition goes along as a third
    // argument, which the other registrations leave out.
    RegistrarFormulario(48, [](QWidget* p) { return new TFormularioTabla(DefinicionTiposGasto(), p); },
                        DefinicionTiposGasto().Origen);
    RegistrarFormulario(49, [](QWidget* p) { return new TF49(p); });
    RegistrarFormulario(81, [](QWidget* p) { return new TF81(p); });
    // Stock, costs and margins.
    RegistrarFormulario(37, [](QWidget* p) { return new TF37(p); });
    RegistrarFormulario(75, [](QWidget* p) { return new TF75(p); });
    RegistrarFormulario(76, [](QWidget* p) { return new TF76(p); });
    RegistrarFormulario(77, [](QWidget* p) { return new TF77(p); });
    RegistrarFormulario(80, [](QWidget* p) { return new TF80(p); });
    RegistrarFormulario(90, [](QWidget* p) { return new TF90(p); });
    RegistrarFormulario(92, [](QWidget* p) { return new TF92(p); });
}

}  // namespace vkt
