#include "recordbar/RegistroFormularios.h"

#include <exception>
#include <map>

#include "platform/db/DataSet.h"
#include "recordbar/Dialogos.h"

namespace vkt {

namespace {
std::map<int, CreadorFormulario>& Tabla() {
    static std::map<int, CreadorFormulario> tabla;
    return tabla;
}

PermisoFormulario& Permiso() {
    static PermisoFormulario permiso;
    return permiso;
}
}  // namespace

void RegistrarFormulario(int Numero, CreadorFormulario Creador) {
    if (Creador)
        Tabla()[Numero] = std::move(Creador);
    else
        Tabla().erase(Numero);
}

bool FormularioRegistrado(int Numero) { return Tabla().count(Numero) != 0; }

std::vector<int> FormulariosRegistrados() {
    std::vector<int> r;
    for (const auto& [numero, creador] : Tabla()) r.push_back(numero);
    return r;
}

void FijarPermisoFormularios(PermisoFormulario P) { Permiso() = std::move(P); }

bool FormularioPermitido(int Numero) {
    const PermisoFormulario& p = Permiso();
    return !p || p(Numero);
}

QWidget* CrearFormulario(int Numero, QWidget* Propietario) {
    if (!FormularioPermitido(Numero)) return nullptr;
    const auto i = Tabla().find(Numero);
    if (i == Tabla().end()) return nullptr;
    QString error;
    try {
        return i->second(Propietario);
    } catch (const db::ErrorBD& e) {
        error = e.Mensaje().isEmpty() ? QString::fromUtf8(e.what()) : e.Mensaje();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    MostrarAviso(error, QString());
    return nullptr;
}

}  // namespace vkt
