/*
 * Keeps process-wide registries, keyed by number, of form creators, record-sheet printers and
 * record viewers, plus one permission check for forms. Callers register functions first; later
 * calls look the number up and run what they find. An unregistered number is a normal result,
 * answered with null, false or an empty string.
 */
#include "recordbar/RegistroFormularios.h"

#include <exception>
#include <map>

#include "platform/db/DataSet.h"
#include "recordbar/Dialogos.h"

namespace vkt {

namespace {
// A static inside the function is built on first use, so registering works even during the
// start-up of other static objects.
std::map<int, CreadorFormulario>& Tabla() {
    static std::map<int, CreadorFormulario> tabla;
    return tabla;
}

std::map<int, ImpresionFicha>& Fichas() {
    static std::map<int, ImpresionFicha> fichas;
    return fichas;
}

std::map<int, VisorRegistro>& Visores() {
    static std::map<int, VisorRegistro> visores;
    return visores;
}

// An empty function removes the entry, so a number found in the map has something callable behind
// it.
template <class F>
void Registrar(std::map<int, F>& tabla, int Numero, F f) {
    if (f)
        tabla[Numero] = std::move(f);
    else
        tabla.erase(Numero);
}

std::map<int, QString>& Fuentes() {
    static std::map<int, QString> fuentes;
    return fuentes;
}

PermisoFormulario& Permiso() {
    static PermisoFormulario permiso;
    return permiso;
}
}  // namespace

// Creator and source place are stored and erased together; registering a number again replaces
// both.
void RegistrarFormulario(int Numero, CreadorFormulario Creador, LugarFuente Donde) {
    if (Creador) {
        Tabla()[Numero] = std::move(Creador);
        Fuentes()[Numero] = QString::fromUtf8(Donde.Fichero) + QLatin1Char(':') + QString::number(Donde.Linea);
    } else {
        Tabla().erase(Numero);
        Fuentes().erase(Numero);
    }
}

bool FormularioRegistrado(int Numero) { return Tabla().count(Numero) != 0; }

QString FuenteFormulario(int Numero) {
    const auto i = Fuentes().find(Numero);
    return i == Fuentes().end() ? QString() : i->second;
}

// The map is ordered, so the numbers come out ascending.
std::vector<int> FormulariosRegistrados() {
    std::vector<int> r;
    for (const auto& [numero, creador] : Tabla()) r.push_back(numero);
    return r;
}

void FijarPermisoFormularios(PermisoFormulario P) { Permiso() = std::move(P); }

// With no check installed, every number is allowed.
bool FormularioPermitido(int Numero) {
    const PermisoFormulario& p = Permiso();
    return !p || p(Numero);
}

// Null means refused, unregistered or failed; only a failure by exception shows a message.
QWidget* CrearFormulario(int Numero, QWidget* Propietario) {
    if (!FormularioPermitido(Numero)) return nullptr;
    const auto i = Tabla().find(Numero);
    if (i == Tabla().end()) return nullptr;
    // The text is kept outside the try so that the dialog opens after the exception has been
    // handled.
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

void RegistrarFicha(int Numero, ImpresionFicha Imprimir) { Registrar(Fichas(), Numero, std::move(Imprimir)); }

// False means only that nothing is registered for Numero; an exception from the printing function
// passes on to the caller.
bool ImprimirFicha(int Numero, int Codigo) {
    const auto i = Fichas().find(Numero);
    if (i == Fichas().end()) return false;
    i->second(Codigo);
    return true;
}

void RegistrarVisorRegistro(int Numero, VisorRegistro Mostrar) { Registrar(Visores(), Numero, std::move(Mostrar)); }

bool HayVisorRegistro(int Numero) { return Visores().count(Numero) != 0; }

bool MostrarRegistro(int Numero, QWidget* Formulario, const QVariantList& Claves) {
    const auto i = Visores().find(Numero);
    if (i == Visores().end()) return false;
    i->second(Formulario, Claves);
    return true;
}

}  // namespace vkt
