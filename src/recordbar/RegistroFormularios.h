#pragma once
// The table of forms by number. Each subsystem that owns forms registers a
// creator for each of its form numbers at start-up; lower code (a lookup
// field opening a maintenance form, the record-lookup window) creates them
// by number without linking to the subsystem.
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <vector>

namespace vkt {

using CreadorFormulario = std::function<QWidget*(QWidget* Propietario)>;

// A place in the sources: the file and line of the call (or the aggregate
// initialisation) where Actual() stands as a default. Both compilers of the
// build know these builtins; not every standard library they use has
// std::source_location.
struct LugarFuente {
    const char* Fichero = "";
    int Linea = 0;
    static constexpr LugarFuente Actual(const char* Fichero = __builtin_FILE(), int Linea = __builtin_LINE()) {
        return {Fichero, Linea};
    }
};

// Registers (or replaces) the creator of form Numero; an empty creator removes it.
// Donde is the source of the form: the registering line, or for a form built
// from a table of definitions the line of its table (the option index of the
// tools reads it).
void RegistrarFormulario(int Numero, CreadorFormulario Creador,
                         LugarFuente Donde = LugarFuente::Actual());
bool FormularioRegistrado(int Numero);
// The source of form Numero as registered, "file:line" (empty when none is).
QString FuenteFormulario(int Numero);
// The numbers of the registered forms, in ascending order.
std::vector<int> FormulariosRegistrados();
// The one check of the signed-in user's restrictions: answers whether form
// Numero may open. Every road that opens a form by number (the menus, a
// record card, a history line, a lookup field, the receipts form) asks it
// through CrearFormulario or FormularioPermitido; the program sets it at
// start-up. Unset, every form may open.
using PermisoFormulario = std::function<bool(int Numero)>;
void FijarPermisoFormularios(PermisoFormulario Permiso);
bool FormularioPermitido(int Numero);

// A new form Numero owned by Propietario; nullptr when none is registered
// or when the user may not open it (nothing is shown then).
// A form that fails while it is built (a control its table lacks, a data
// error) is shown in the message dialog and gives nullptr too: the program
// goes on.
QWidget* CrearFormulario(int Numero, QWidget* Propietario = nullptr);

// What a form does for another besides opening, registered by the subsystem
// that owns it, so that a form reaches another by its number alone:
// - the record card of the records of form Numero (articles, customers,
//   suppliers) printed for the record Codigo;
// - a record shown by its key values Claves on an open window of form
//   Numero (a receipt on the receipts form).
// An empty function removes the registration; the callers answer false when
// there is none.
using ImpresionFicha = std::function<void(int Codigo)>;
void RegistrarFicha(int Numero, ImpresionFicha Imprimir);
bool ImprimirFicha(int Numero, int Codigo);
using VisorRegistro = std::function<void(QWidget* Formulario, const QVariantList& Claves)>;
void RegistrarVisorRegistro(int Numero, VisorRegistro Mostrar);
bool HayVisorRegistro(int Numero);
bool MostrarRegistro(int Numero, QWidget* Formulario, const QVariantList& Claves);

}  // namespace vkt
