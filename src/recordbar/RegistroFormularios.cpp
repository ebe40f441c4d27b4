#include "recordbar/RegistroFormularios.h"

#include <map>

namespace vkt {

namespace {
std::map<int, CreadorFormulario>& Tabla() {
    static std::map<int, CreadorFormulario> tabla;
    return tabla;
}
}  // namespace

void RegistrarFormulario(int Numero, CreadorFormulario Creador) {
    if (Creador)
        Tabla()[Numero] = std::move(Creador);
    else
        Tabla().erase(Numero);
}

bool FormularioRegistrado(int Numero) { return Tabla().count(Numero) != 0; }

QWidget* CrearFormulario(int Numero, QWidget* Propietario) {
    const auto i = Tabla().find(Numero);
    return i == Tabla().end() ? nullptr : i->second(Propietario);
}

}  // namespace vkt
