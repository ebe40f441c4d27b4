/*
 * Ties option numbers 139 to 142 to factories, so that each form is built only when its factory is
 * called with a parent widget.
 */
#include "works/Obras.h"

#include "recordbar/RegistroFormularios.h"
#include "works/TF139.h"
#include "works/TF140.h"
#include "works/TF141.h"
#include "works/TF142.h"

namespace vkt {

void RegistrarIgualas() {
    RegistrarFormulario(139, [](QWidget* p) { return new TF139(p); });
    RegistrarFormulario(140, [](QWidget* p) { return new TF140(p); });
    RegistrarFormulario(141, [](QWidget* p) { return new TF141(p); });
    RegistrarFormulario(142, [](QWidget* p) { return new TF142(p); });
}

}  // namespace vkt
