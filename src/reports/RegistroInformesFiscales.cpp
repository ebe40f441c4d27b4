/*
 * Ties option numbers to functions that create the fiscal and accounting forms. Registering builds
 * no form; the function does so when called, passing on the parent widget it receives, and the
 * number must match the option that opens the form.
 */
#include "reports/Informes.h"

#include "recordbar/RegistroFormularios.h"
#include "reports/TF146.h"
#include "reports/TF96.h"
#include "reports/TF131.h"
#include "reports/TF132.h"
#include "reports/TF144.h"
#include "reports/TF147.h"
#include "reports/TF170.h"

namespace vkt {

void RegistrarInformesFiscales() {
    RegistrarFormulario(96, [](QWidget* p) { return new TF96(p); });
    RegistrarFormulario(146, [](QWidget* p) { return new TF146(p); });
    RegistrarFormulario(131, [](QWidget* p) { return new TF131(p); });
    RegistrarFormulario(132, [](QWidget* p) { return new TF132(p); });
    RegistrarFormulario(144, [](QWidget* p) { return new TF144(p); });
    RegistrarFormulario(147, [](QWidget* p) { return new TF147(p); });
    RegistrarFormulario(170, [](QWidget* p) { return new TF170(p); });
}

}  // namespace vkt
