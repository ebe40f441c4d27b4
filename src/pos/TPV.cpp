#include "pos/TPV.h"

#include "recordbar/Formularios.h"
#include "recordbar/RegistroFormularios.h"

namespace vkt {

namespace {

// A till window not built yet: it opens with its caption.
QWidget* VentanaTPV(QWidget* propietario, const char* titulo) {
    auto* f = new TFormulario(propietario);
    f->setWindowFlag(Qt::Window);
    f->setWindowTitle(QString::fromUtf8(titulo));
    f->resize(400, 200);
    return f;
}

}  // namespace

void RegistrarTPV() {
    RegistrarFormulario(105, [](QWidget* p) { return VentanaTPV(p, "Ventas"); });
    RegistrarFormulario(106, [](QWidget* p) { return VentanaTPV(p, "Vendedores"); });
    RegistrarFormulario(111, [](QWidget* p) { return VentanaTPV(p, "Tiendas"); });
}

}  // namespace vkt
