#pragma once
// TF150A, "Asignación de puntos automatica": the same points for many club
// members at once. The members that meet the criteria are loaded into a
// work list (by their own data, by their purchases in a period, or those
// without purchases since a date), the user ticks them and one manual
// points line per ticked member is written to data file 122, all in one
// transaction.
#include <functional>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TTabla;
namespace db {
class TTablaMemoria;
}

struct CriteriosClub {
    int EdadInicial = 0, EdadFinal = 0, Sexo = 0;
    int CumpleInicial = 0, CumpleFinal = 0;  // month x 100 + day
    int FecIniCompras = 0, FecFinCompras = 0;
    double ImporteInicial = 0, ImporteFinal = 0;
    int Familia = 0, Subfamilia = 0;
    int FechaUltCompra = 0;
    int Ano = 0;  // the current year
};

struct SocioSeleccionado {
    int Codigo = 0;
    QString Nombre, Tarjeta;
    bool Incluir = false;
    double Importe = 0;
    int Nacimiento = 0;
};

// The conditions on the members shared by the three selections.
QStringList CondicionesSocios(const CriteriosClub& c);

// The members that meet the criteria, in the selection their values choose.
// Progreso gets each line the progress window shows and answers true to
// stop (the rows found so far stay).
using ProgresoCarga = std::function<bool(const QString& Linea)>;
std::vector<SocioSeleccionado> CargarClientesSinCompras(const CriteriosClub& c, const ProgresoCarga& Progreso);
std::vector<SocioSeleccionado> CargarClientesConCompras(const CriteriosClub& c, const ProgresoCarga& Progreso);
std::vector<SocioSeleccionado> CargarClientes(const CriteriosClub& c, const ProgresoCarga& Progreso);
std::vector<SocioSeleccionado> CargarSociosClub(const CriteriosClub& c, const ProgresoCarga& Progreso);

// One line of data file 122 per ticked member, numbered after the card's
// last line, dated Fecha or (EnCumpleanos) on the member's birthday of year
// Ano, all with time Hora; a member without birth date gets none in birthday
// mode. One transaction: on failure nothing is written (ErrorBD). The lines
// written.
int GenerarAsignacionPuntos(const std::vector<SocioSeleccionado>& Lista, int Fecha, bool EnCumpleanos, int Ano,
                            int Hora, double Puntos, const QString& Concepto);

// The purchase criteria of a selection of members by its fields
// (FecIniCompras, FecFinCompras, ImporteInicial, ImporteFinal, Familia,
// Subfamilia) and "Sin Compras desde" (FechaUltCompra) exclude each other:
// the one typed last is refused with its message and emptied.
void ComprobarCriterioCompra(const CamposCreados& Controles, const char* Campo);
void ComprobarSinCompras(const CamposCreados& Controles);
// The criteria typed in the fields of those names (EdadInicial, EdadFInal,
// FecCumpleIni ...), with sex Sexo as the cardholders' file holds it, in
// the current year.
CriteriosClub CriteriosTecleados(const CamposCreados& Controles, int Sexo);
inline constexpr const char* kCriteriosCompra[] = {"FecIniCompras", "FecFinCompras", "ImporteInicial",
                                                   "ImporteFinal",  "Familia",       "Subfamilia"};

class TF150A : public TFormulario {
public:
    explicit TF150A(QWidget* padre = nullptr);
    ~TF150A() override;
    static const std::vector<CampoFormulario>& Campos();

    CriteriosClub Criterios() const;
    // F5: the members that meet the criteria, none ticked.
    void Cargar();
    // F12: every row of the list ticked when it was not, and unticked.
    void InvertirSeleccion();
    void InicializarPantalla();
    // F1: one manual points line per ticked row.
    void Generar();
    // The purchase criteria and "Sin Compras desde" exclude each other.
    void ComprobarCompras(const char* Campo);
    void ComprobarUltimaCompra();
    // The list holds these members (nothing else).
    void MostrarLista(const std::vector<SocioSeleccionado>& Socios);
    // The rows of the list, in order of the code.
    std::vector<SocioSeleccionado> Lista() const;
    // The bar read the row of member Codigo (a click or Space on the grid):
    // its mark flips.
    void Barra1DespuesdeLeer(int Codigo);
    void Barra1Funcion(int Funcion);

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    bool NoSeguir = false;
    db::TTablaMemoria* FicBarra = nullptr;  // "FicTmp_P150A"
    int NFicBarra = 0;

private:
    // The grid's order by a clicked title is put aside for an operation on
    // the list (the order of the code) and given back after it.
    int SuspenderOrden();
    void RestaurarOrden(int Columna);
    bool MarcarSocio(int Codigo, bool Incluir);
    std::unique_ptr<db::TTablaMemoria> propio_;  // without an application
};

}  // namespace vkt
