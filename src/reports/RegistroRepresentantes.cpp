/*
 * Ties option numbers to functions that create the forms for representatives, commissions and
 * sales orders. No form exists until its function is called with a parent widget, which it hands
 * to the constructor.
 */
#include "reports/Informes.h"

#include "recordbar/RegistroFormularios.h"
#include "reports/TF100.h"
#include "reports/TF101.h"
#include "reports/TF130.h"
#include "reports/TF59.h"
#include "reports/TF60.h"
#include "reports/TF61.h"

namespace vkt {

void RegistrarRepresentantes() {
    RegistrarFormulario(59, [](QWidget* p) { return new TF59(p); });
    RegistrarFormulario(60, [](QWidget* p) { return new TF60(p); });
    RegistrarFormulario(61, [](QWidget* p) { return new TF61(p); });
    RegistrarFormulario(100, [](QWidget* p) { return new TF100(p); });
    RegistrarFormulario(101, [](QWidget* p) { return new TF101(p); });
    RegistrarFormulario(130, [](QWidget* p) { return new TF130(p); });
}

}  // namespace vkt
