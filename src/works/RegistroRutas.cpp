/*
 * Registers the factories of the small delivery tables, which share one generic form, and those of
 * options 124 to 128.
 */
#include "works/Obras.h"

#include "recordbar/RegistroFormularios.h"
#include "works/MaestrosReparto.h"
#include "works/TF124.h"
#include "works/TF125.h"
#include "works/TF126.h"
#include "works/TF127.h"
#include "works/TF128.h"

namespace vkt {

void RegistrarRutas() {
    // The factory refers to t without copying it: the definitions behind TablasReparto() must stay
    // in place while forms can be opened.
    for (const DefTablaPequena& t : TablasReparto())
        RegistrarFormulario(t.Opcion, [&t](QWidget* propietario) { return new TFormularioTabla(t, propietario); }, t.Origen);
    RegistrarFormulario(124, [](QWidget* p) { return new TF124(p); });
    RegistrarFormulario(125, [](QWidget* p) { return new TF125(p); });
    RegistrarFormulario(126, [](QWidget* p) { return new TF126(p); });
    RegistrarFormulario(127, [](QWidget* p) { return new TF127(p); });
    RegistrarFormulario(128, [](QWidget* p) { return new TF128(p); });
}

}  // namespace vkt
