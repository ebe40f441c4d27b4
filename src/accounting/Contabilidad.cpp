/*
 * Ties the numbers 87, 88, 89, 39 and 44 to functions that build the accounting forms; a form
 * comes into being only when its function is called, and it gets the owner widget passed to that
 * call.
 */
#include "accounting/Contabilidad.h"

#include "accounting/TF39.h"
#include "accounting/TF44.h"
#include "accounting/TF87.h"
#include "accounting/TF88.h"
#include "accounting/TF89.h"
#include "recordbar/RegistroFormularios.h"

namespace vkt {

void RegistrarFormulariosContabilidad() {
    RegistrarFormulario(87, [](QWidget* propietario) { return new TF87(propietario); });
    RegistrarFormulario(88, [](QWidget* propietario) { return new TF88(propietario); });
    RegistrarFormulario(89, [](QWidget* propietario) { return new TF89(propietario); });
    RegistrarFormulario(39, [](QWidget* propietario) { return new TF39(propietario); });
    RegistrarFormulario(44, [](QWidget* propietario) { return new TF44(propietario); });
}

}  // namespace vkt
