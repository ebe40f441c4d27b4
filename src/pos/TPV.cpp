#include "pos/TPV.h"

#include "pos/TF106.h"
#include "pos/TF111.h"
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

template <class T>
QWidget* Ventana(QWidget* propietario) {
    auto* f = new T(propietario);
    f->setWindowFlag(Qt::Window);
    return f;
}

}  // namespace

void RegistrarTPV() {
    RegistrarFormulario(105, [](QWidget* p) { return VentanaTPV(p, "Ventas"); });
    RegistrarFormulario(106, [](QWidget* p) { return Ventana<TF106>(p); });
    RegistrarFormulario(111, [](QWidget* p) { return Ventana<TF111>(p); });
}

}  // namespace vkt
