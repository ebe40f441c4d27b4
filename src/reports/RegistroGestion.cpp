/*
 * Ties option numbers to functions that create the management forms, each form being built only
 * when its function is called.
 */
#include "reports/Informes.h"

#include "recordbar/RegistroFormularios.h"
#include "reports/TF133.h"
#include "reports/TF136.h"
#include "reports/TF161.h"
#include "reports/TF91.h"
#include "reports/TF50.h"

namespace vkt {

void RegistrarInformesGestion() {
    // Agencies have no form class of their own: a general table form is built from a definition,
    // whose Origen is registered too.
    RegistrarFormulario(133, [](QWidget* p) { return new TFormularioTabla(DefinicionAgencias(), p); },
                        DefinicionAgencias().Origen);
    RegistrarFormulario(136, [](QWidget* p) { return new TF136(p); });
    RegistrarFormulario(137, [](QWidget* p) { return new TF137(p); });
    RegistrarFormulario(161, [](QWidget* p) { return new TF161(p); });
    RegistrarFormulario(91, [](QWidget* p) { return new TF91(p); });
    RegistrarFormulario(50, [](QWidget* p) { return new TF50(p); });
}

}  // namespace vkt
