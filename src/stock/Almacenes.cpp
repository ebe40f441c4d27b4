/*
 * Ties each stock window to its option number by handing the form registry one factory per option.
 * Each factory builds its window with the owner it is given as parent, and the option matches the
 * class number: 84 makes a TF84.
 */
#include "stock/Almacenes.h"

#include "recordbar/RegistroFormularios.h"
#include "stock/TF51.h"
#include "stock/TF52.h"
#include "stock/TF35.h"
#include "stock/TF53.h"
#include "stock/TF84.h"
#include "stock/TF85.h"
#include "stock/TF86.h"

namespace vkt {

void RegistrarAlmacenes() {
    RegistrarFormulario(84, [](QWidget* propietario) { return new TF84(propietario); });
    RegistrarFormulario(51, [](QWidget* propietario) { return new TF51(propietario); });
    RegistrarFormulario(52, [](QWidget* propietario) { return new TF52(propietario); });
    RegistrarFormulario(85, [](QWidget* propietario) { return new TF85(propietario); });
    RegistrarFormulario(35, [](QWidget* propietario) { return new TF35(propietario); });
    RegistrarFormulario(53, [](QWidget* propietario) { return new TF53(propietario); });
    RegistrarFormulario(86, [](QWidget* propietario) { return new TF86(propietario); });
}

}  // namespace vkt
