#include "pos/TPV.h"

#include "pos/TF105.h"
#include "pos/TF106.h"
#include "pos/TF111.h"
#include "recordbar/RegistroFormularios.h"

namespace vkt {

namespace {

template <class T>
QWidget* Ventana(QWidget* propietario) {
    auto* f = new T(propietario);
    f->setWindowFlag(Qt::Window);
    return f;
}

}  // namespace

void RegistrarTPV() {
    RegistrarFormulario(105, [](QWidget* p) { return Ventana<TF105>(p); });
    RegistrarFormulario(106, [](QWidget* p) { return Ventana<TF106>(p); });
    RegistrarFormulario(111, [](QWidget* p) { return Ventana<TF111>(p); });
}

}  // namespace vkt
