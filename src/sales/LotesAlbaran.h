#pragma once
// Lots of the lines of a sales delivery note (lot lines of data file 113).
//
// While a note is edited its lots live in two places: the lots of the line
// being entered are the rows of the lot bar on the workstation's temporary
// file 419 (keys ANO, SER, COD, LOTE; CAN, FCAD, FENT; the line is the form's
// `LinAnterior`), and the lots of every other line are the rows of the lot
// work table "FicTemp_P15" (LIN, LOTE, CAN, FCAD, ART, FENT). The routines
// here take plain values (the note, the line, the lot bar's rows as a list)
// and the work table, and give rows back or fill the tables the form shows;
// the form keeps the fields, the focus and the bars.
//
// Quantities: every change of an available quantity is rounded to 4
// decimals, sums of lot quantities and proposed quantities to 3.
// Messages go through ui::Avisos(). Lot codes reach the data layer only as
// bound values.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"

namespace vkt::LotesAlbaran {

// Specification of the lot work table.
inline constexpr const char* kEspecificacionTrabajo = "I_LIN*,S20_LOTE*,R_CAN,I_FCAD,I_ART,I_FENT";
// Specification of the lot help list.
inline constexpr const char* kEspecificacionAyuda = "S20_LOTE*,R_EXI,I_FCAD,I_FENT";

// The note whose lots are entered, with the warehouse and date its lots
// leave from (header of data file 17).
struct Albaran {
    int Ano = 0;
    QString Serie;
    int Codigo = 0;
    int Almacen = 0;  // 0: no warehouse chosen
    int Fecha = 0;    // yyyymmdd
};

// The line whose lots are entered.
struct Linea {
    int Numero = 0;     // LIN (the form's LinAnterior)
    int Articulo = 0;   // ART; 0 none chosen
    double Cantidad = 0;  // CAN; below 0 a return
};

// One lot of a line: a row of the lot bar.
struct LoteLinea {
    QString Lote;
    double Cantidad = 0;  // CAN
    int FCAD = 0;         // expiry date, 0 none
    int FENT = 0;         // date the lot entered the warehouse, 0 none
    bool operator==(const LoteLinea&) const = default;
};
using LotesLinea = std::vector<LoteLinea>;

// The parameters the lot rules follow.
struct Reglas {
    bool SiFechaCadLotes = false;     // lots carry expiry dates
    bool SiLotesAutomaticos = false;  // lots are assigned when the quantity is entered
    bool SiMultialmacen = false;      // several warehouses
    int MetodoAsignacionLotes = 0;    // 1 first entered, 2 last entered, 3 first expiring; others not set
    int FechaMinimaCaducidad = 0;     // yyyymmdd; lots expiring before it are not assigned
};
// The rules of the current parameters (ParametrosActual) with the given
// minimum expiry date.
Reglas ReglasActuales(int FechaMinimaCaducidad);

// The earliest expiry date accepted by the automatic assignment: Hoy
// (yyyymmdd) moved forward by the days DIACAD of the company parameters
// (record 1 of data file 16) when that is above 0; Hoy otherwise.
int FechaMinimaCaducidad(int Hoy);
// Hoy moved forward Dias days (none when Dias is 0 or less), calendar
// normalised: the day after the last of a month is the 1st of the next.
int SumarDias(int Hoy, int Dias);

// True when the method has an order of its own (1, 2 or 3).
bool MetodoValido(int Metodo);

// ---------------------------------------------------------------------------
// The lot bar (temporary file 419) and the work table

// The lot work table, closed and empty, named "FicTemp_P15" (one per process
// at a time: ErrorBD while another table has that name).
std::unique_ptr<db::TTablaMemoria> CrearTablaTrabajo();

// The rows of the lot bar's dataset (file 419), in its order.
LotesLinea LeerLotesBarra(db::TDataSet& Barra);
// Replaces every row of the lot bar's dataset by the lots, keyed by the note.
void EscribirLotesBarra(db::TDataSet& Barra, const Albaran& Nota, const LotesLinea& Lotes);

// The work-table rows of line n in lot order.
LotesLinea LotesDeLinea(const db::TTablaMemoria& Trabajo, int n);
// Removes every work-table row of line n (a deleted line, or before the
// line's rows are stored again).
void BorrarLotesLinea(db::TTablaMemoria& Trabajo, int n);
// GuardarLotesLinea: the work-table rows of line n (not 0) become the lot
// bar's rows, with the article of the line (0 when the line is gone).
void GuardarLotesLinea(db::TTablaMemoria& Trabajo, int n, int Articulo, const LotesLinea& Barra);
// CargarLotes: the work table holds the lot lines of the note stored in data
// file 113, one row per line and lot.
void CargarLotes(db::TTablaMemoria& Trabajo, const Albaran& Nota);

// The sum of the lots' quantities, each addition rounded to 3 decimals.
double SumaLotes(const LotesLinea& Lotes);

// ---------------------------------------------------------------------------
// Manual entry

// What the lot row takes after a lot code was typed.
struct EntradaLote {
    bool Aceptado = false;      // false: the lot fields are cleared, focus back on the lot code
    int FCAD = 0, FENT = 0;     // the lot's dates
    bool HayCantidad = false;   // a quantity is proposed
    double Cantidad = 0;        // the proposed quantity
};

// LoteSalidaconCambio for the lot code Lote (not blank) typed on the line,
// whose lot bar already holds Barra (the row being typed left out). A sale
// needs an article, a warehouse when there are several, the lot known in the
// note's warehouse at the note's date and some stock of it; the proposal is
// the remainder of the line's quantity capped at the lot's stock. A return
// takes any lot, with its dates when some warehouse knows it, and proposes
// nothing. Each refusal shows its message.
EntradaLote ComprobarLote(const Albaran& Nota, const Linea& L, const QString& Lote, const LotesLinea& Barra,
                          const Reglas& R);

// ---------------------------------------------------------------------------
// Help list

// The lot help list's columns and formats for a sale (with or without expiry
// dates) or a return.
struct ColumnasAyuda {
    QString Columnas;
    QString Formatos;
};
ColumnasAyuda ColumnasAyudaLotes(bool Venta, bool SiFechaCadLotes);

// The help list table, closed and empty, named "FicAyudaLotes_P15".
std::unique_ptr<db::TTablaMemoria> CrearTablaAyuda();

// Fills Ayuda (table layout kEspecificacionAyuda) with the lots the line may take.
// A sale: per lot, the stock of the article in the note's warehouse at the
// note's date, plus the note's own stored lot lines (the save replaces them),
// minus the work-table rows of this article on other lines, minus the lot
// bar's rows except the lot being typed (LoteEnCurso); rows left at 0 or
// below are dropped. A return: every lot the article ever had, without
// quantities.
void LlenarAyudaLotes(db::TTablaMemoria& Ayuda, const Albaran& Nota, const Linea& L,
                      const db::TTablaMemoria& Trabajo, const LotesLinea& Barra, const QString& LoteEnCurso);

// What the lot row takes when the lot of a help list row is chosen, with the
// lot bar's other rows Barra. A sale proposes the remainder of the line's
// quantity capped at the row's EXI and takes its FCAD; a return proposes
// the remainder and looks the expiry date up in every warehouse. FENT is the
// row's.
EntradaLote LoteElegido(const Albaran& Nota, const Linea& L, const LotesLinea& Barra, const QString& Lote,
                        double Exi, int FCAD, int FENT);

// ---------------------------------------------------------------------------
// Automatic assignment

// A lot the automatic assignment may take, with what is left of it.
struct LoteDisponible {
    QString Lote;
    double Exi = 0;
    int FCAD = 0, FENT = 0;
};

// The lots of the line's article available to it, in the method's order:
// the stock per lot in the note's warehouse at its date, plus the note's
// stored lot lines, minus the work-table rows of the article on other lines
// than the line; only lots with 0 or more and, with expiry dates, without
// one or expiring on or after the minimum date. An invalid method gives none.
std::vector<LoteDisponible> LotesCandidatos(const Albaran& Nota, const Linea& L, const db::TTablaMemoria& Trabajo,
                                            const Reglas& R);

// AsignarLotesLinea: the lot bar's rows (Barra, replaced) walk the candidates
// until the line's quantity is covered, each lot giving what it has (a lot at
// 0 gives a row of 0). True when the quantity was covered; the rows taken
// stay either way. A method that is not 1, 2 or 3 assigns nothing (Barra is
// left as it was) and gives false.
bool AsignarLotesLinea(const Albaran& Nota, const Linea& L, const db::TTablaMemoria& Trabajo, const Reglas& R,
                       LotesLinea& Barra);

// AsignarLotesLineaPedido: the same for line L.Numero loaded from a customer
// order, writing into the work table (the line's previous rows removed).
// When the quantity is not covered shows "No se ha asignado todos los lotes
// al producto" / Descripcion + ", asignelos manualmente".
void AsignarLotesLineaPedido(db::TTablaMemoria& Trabajo, const Albaran& Nota, const Linea& L,
                             const QString& Descripcion, const Reglas& R);

// Where the focus goes after the lot step of a quantity change.
enum class Foco { Ninguno, PrecioBruto, Lote };

// The lot step after the line's quantity changed (line of an article with
// lots, quantity not 0): a sale with automatic lots assigns them (a method
// that is not set shows "Deberá indicar en paramentros el metodo de
// asignación de lotes" and the manual rule applies; a shortfall shows "No
// hay sificientes unidades en el almacen"); otherwise the focus goes to the
// lot code while the lots do not add up to the quantity.
Foco PasoLotesCantidad(const Albaran& Nota, const Linea& L, const db::TTablaMemoria& Trabajo, const Reglas& R,
                       LotesLinea& Barra);

// ---------------------------------------------------------------------------
// Check before saving

// A line of the note whose article has lots (SILOTE "*").
struct LineaConLotes {
    int Numero = 0;
    double Cantidad = 0;
    QString Descripcion;
};

// True when the lot quantities of every line add up to its quantity (sums
// rounded to 3 decimals at each addition; a line without lots adds up to 0).
// The first line that does not stops the check with "la cantidad de lotes
// del articulo "<description>"" / "no coinciden con la cantidad indicada".
// The progress window shows "Comprobando Cantidad de Lotes..." and, per
// line, "Articulo: " + description, which Progreso (when given) receives too.
bool ComprobarCantidadLotes(const std::vector<LineaConLotes>& Lineas, const db::TTablaMemoria& Trabajo,
                            const std::function<void(const QString&)>& Progreso = {});

}  // namespace vkt::LotesAlbaran
