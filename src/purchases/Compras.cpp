/*
 * Registers under 18, 19 and 54 a function that creates the form for the owner it is given and
 * flags it as a window of its own, not a widget embedded in that owner; RegistrarPagos then adds
 * its own.
 */
#include "purchases/Compras.h"

#include "purchases/TF18.h"
#include "purchases/TF19.h"
#include "purchases/TF54.h"
#include "purchases/TF55.h"
#include "recordbar/RegistroFormularios.h"

namespace vkt {

void RegistrarCompras() {
    RegistrarFormulario(18, [](QWidget* propietario) {
        auto* f = new TF18(propietario);
        f->setWindowFlag(Qt::Window);
        return f;
    });
    RegistrarFormulario(19, [](QWidget* propietario) {
        auto* f = new TF19(propietario);
        f->setWindowFlag(Qt::Window);
        return f;
    });
    RegistrarFormulario(54, [](QWidget* propietario) {
        auto* f = new TF54(propietario);
        f->setWindowFlag(Qt::Window);
        return f;
    });
    RegistrarPagos();
}

}  // namespace vkt
