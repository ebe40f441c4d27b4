/*
 * Works out which lots the lines of a delivery note take, and how much of each. Availability is
 * built per lot from three sources: warehouse stock, plus what the stored note already holds,
 * minus what the other lines have in the work table. The help list and the automatic assignment
 * both start from that figure, while a typed lot is checked directly against the stock. Because
 * the stored lots of every line are added back, CargarLotes has to fill the work table first, or
 * lots held by other lines would look free. Lots chosen for a line go to the bar or the work
 * table, and ComprobarCantidadLotes finally compares their sums with the line quantities.
 */
#include "sales/LotesAlbaran.h"

#include <QChar>
#include <QDate>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"
#include "rules/ConsultasReglas.h"
#include "rules/ExistenciasLote.h"
#include "rules/ParametrosActual.h"

namespace vkt::LotesAlbaran {

namespace {

double R3(double x) { return Redondear(3, x); }
double R4(double x) { return Redondear(4, x); }
// Quantities are doubles rounded to a few decimals, so two equal amounts may differ in their last
// bits; anything closer than 1e-9 counts as equal.
bool Iguales(double a, double b) { return std::fabs(a - b) < 1e-9; }

const QString LIN = QStringLiteral("LIN"), LOTE = QStringLiteral("LOTE"), CAN = QStringLiteral("CAN"),
              FCAD = QStringLiteral("FCAD"), FENT = QStringLiteral("FENT"), ART = QStringLiteral("ART"),
              EXI = QStringLiteral("EXI"), ANO = QStringLiteral("ANO"), SER = QStringLiteral("SER"),
              COD = QStringLiteral("COD");

// A whole-number condition that is always written, 0 included (a note or
// warehouse 0 must not widen the query to every note).
QString Igual(const char* campo, int valor) {
    return QString::fromLatin1(campo) + QLatin1Char('=') + QString::number(valor);
}

// The temporary tables are created closed, so the routines that move or write call this first; an
// open table is left alone.
void Abrir(db::TDataSet& t) {
    if (!t.Active()) t.Open();
}

// Availability per lot code, keyed by the code.
struct Disponible {
    // A QMap keyed by lot walks in lot code order, and the candidate sort relies on that order for
    // its ties. A date of 0 means not known.
    double Exi = 0;
    int FCAD = 0, FENT = 0;
};
using Disponibles = QMap<QString, Disponible>;

// Adds Cantidad to the lot; its dates take the given ones only where they are 0.
void Sumar(Disponibles& d, const QString& lote, double cantidad, int fcad, int fent) {
    auto it = d.find(lote);
    if (it == d.end()) {
        d.insert(lote, Disponible{R4(cantidad), fcad, fent});
        return;
    }
    // Rounding at each step keeps a used-up lot at 0. With plain doubles 0.3 - 0.1 - 0.2 ends
    // slightly below 0, and LotesCandidatos would drop the lot as negative.
    it->Exi = R4(it->Exi + cantidad);
    if (it->FCAD == 0) it->FCAD = fcad;
    if (it->FENT == 0) it->FENT = fent;
}

// Stock per lot of the article in the note's warehouse at its date. With no
// warehouse chosen every warehouse counts, added up per lot.
Disponibles ExistenciasPorLote(const Albaran& nota, int articulo) {
    Disponibles d;
    // Scratch table with one row per warehouse and lot; the loop below folds the warehouses
    // together, so 3 units in one and 4 in another give 7 for the lot.
    auto tabla = CrearTablaMemoria(QString(), QStringLiteral("I_ALM*,S20_LOTE*,R_EXI,I_FCAD,I_FENT"));
    TExistencias almacenes;
    ExistenciasLotes(articulo, nota.Fecha, nota.Almacen, almacenes, *tabla);
    for (tabla->First(); !tabla->Eof(); tabla->Next())
        Sumar(d, tabla->Texto(LOTE), tabla->Real(EXI), tabla->Entero(FCAD), tabla->Entero(FENT));
    return d;
}

// The note's stored lot lines of the article in its warehouse count as
// available again: saving the note replaces them.
void SumarGuardados(Disponibles& d, const Albaran& nota, int articulo) {
    // The conditions name no line, so the stored lots of the whole note come back, the line being
    // edited included. With 2 left in stock and 5 stored on this note, the lot offers 7.
    auto q = AbrirConsultaReglas(113, LOTE, QStringLiteral("LOTE,CAN,FCAD,FENT"),
                                 {Igual("ANO", nota.Ano), ItemTexto(SER, nota.Serie), Igual("COD", nota.Codigo),
                                  Igual("ALM", nota.Almacen), Igual("ART", articulo)});
    for (; !q->Eof(); q->Next()) Sumar(d, q->Texto(LOTE), q->Real(CAN), q->Entero(FCAD), q->Entero(FENT));
    q->Close();
}

// Minus the work-table rows of the article on lines other than `linea`.
void RestarOtrasLineas(Disponibles& d, const db::TTablaMemoria& trabajo, int articulo, int linea) {
    // A work table that was never opened holds no other lines, so there is nothing to take away.
    if (!trabajo.Active()) return;
    // The walk runs on a cloned cursor, so the current row of the work table does not move under
    // the form. A lot missing from the map enters with a negative quantity, which both callers of
    // Disponibilidad filter out.
    auto c = trabajo.ClonarCursor();
    for (c->First(); !c->Eof(); c->Next())
        if (c->Entero(ART) == articulo && c->Entero(LIN) != linea)
            Sumar(d, c->Texto(LOTE), -c->Real(CAN), c->Entero(FCAD), c->Entero(FENT));
}

// Stock, plus the note's stored lots, minus the other lines.
Disponibles Disponibilidad(const Albaran& nota, const Linea& l, const db::TTablaMemoria& trabajo) {
    // The stock goes in first because Sumar keeps the first date that is not 0: the warehouse
    // dates win over those of the stored lines and the work table.
    Disponibles d = ExistenciasPorLote(nota, l.Articulo);
    SumarGuardados(d, nota, l.Articulo);
    RestarOtrasLineas(d, trabajo, l.Articulo, l.Numero);
    return d;
}

// The remainder of the line's quantity once the lot bar's lots are taken
// away; never below 0 for a sale.
double Resto(const Linea& l, const LotesLinea& barra) {
    // A sale of 10 with 4 in the bar leaves 6, and with 12 in the bar leaves 0 instead of -2. A
    // return of -5 with -2 in the bar leaves -3, so the sign is kept.
    const double p = R3(l.Cantidad - R3(SumaLotes(barra)));
    return l.Cantidad >= 0 ? std::max(p, 0.0) : p;
}

// The dates a returned lot takes from the warehouses that know it: the first
// expiry date that is not 0 and the last entry date that is not 0.
void FechasDevolucion(const Albaran& nota, const Linea& l, const QString& lote, EntradaLote& e) {
    TExistenciasLOTE almacenes;
    // Warehouse 0 is passed instead of the note's own, so a lot known only elsewhere still gives
    // its dates. For an unknown lot the dates in e stay as they came.
    if (!ExistenciasLote(l.Articulo, nota.Fecha, 0, almacenes, lote)) return;
    for (const RExistenciasLOTE& a : almacenes) {
        if (e.FCAD == 0 && a.FCAD != 0) e.FCAD = a.FCAD;
        if (a.FENT != 0) e.FENT = a.FENT;
    }
}

// Writes (n, lot) into the work table, replacing a row of the same key.
void PonerEnTrabajo(db::TTablaMemoria& t, int n, int articulo, const LoteLinea& l) {
    Abrir(t);
    // LIN and LOTE together identify a row, so a lot repeated within a line ends as one row with
    // the last quantity; the quantities are not added up.
    if (t.Locate({LIN, LOTE}, {n, l.Lote}))
        t.Edit();
    else
        t.Append();
    t.SetValor(LIN, n);
    t.SetValor(LOTE, l.Lote);
    t.SetValor(CAN, l.Cantidad);
    t.SetValor(FCAD, l.FCAD);
    t.SetValor(ART, articulo);
    t.SetValor(FENT, l.FENT);
    t.Post();
}

// The walk of the candidates: each gives what it has until the quantity is
// covered. True when it was.
bool Recorrer(const std::vector<LoteDisponible>& candidatos, double cantidad, LotesLinea& lotes) {
    // For 10 units and lots of 4, 0 and 9, the rows are 4, 0 and 6 and the result is true; with
    // only the 4 and the 0 it is false and 6 stay uncovered. A quantity of 0 or less takes no rows
    // and counts as covered.
    double r = cantidad;
    for (const LoteDisponible& c : candidatos) {
        if (r <= 0) break;
        const double q = r < c.Exi ? r : c.Exi;
        // Rounded so that the remainder reaches exactly 0 when the lots cover the quantity; a tiny
        // leftover would take a row from one more lot or report a shortfall.
        r = R4(r - q);
        lotes.push_back(LoteLinea{c.Lote, q, c.FCAD, c.FENT});
    }
    return r <= 0;
}

}  // namespace

// ---------------------------------------------------------------------------

Reglas ReglasActuales(int FechaMinima) {
    // The values are copied, so a Reglas already handed out does not follow later changes of the
    // parameters.
    const RParametrosActual& p = ParametrosActual();
    Reglas r;
    r.SiFechaCadLotes = p.SiFechaCadLotes;
    r.SiLotesAutomaticos = p.SiLotesAutomaticos;
    r.SiMultialmacen = p.SiMultialmacen;
    r.MetodoAsignacionLotes = p.MetodoAsignacionLotes;
    r.FechaMinimaCaducidad = FechaMinima;
    return r;
}

int SumarDias(int Hoy, int Dias) {
    if (Dias <= 0) return Hoy;
    // The yyyymmdd number is split and put together again through the calendar: 20240130 plus 5
    // days gives 20240204. A number that is no date, such as 0, is returned unchanged.
    const QDate d = QDate(Hoy / 10000, Hoy / 100 % 100, Hoy % 100);
    if (!d.isValid()) return Hoy;
    const QDate f = d.addDays(Dias);
    return f.year() * 10000 + f.month() * 100 + f.day();
}

int FechaMinimaCaducidad(int Hoy) {
    auto q = AbrirConsultaReglas(16, QString(), QStringLiteral("DIACAD"), {Igual("COD", 1)});
    // Without the parameters record the days count as 0, and SumarDias then returns Hoy itself.
    const int dias = q->Eof() ? 0 : q->Entero(QStringLiteral("DIACAD"));
    q->Close();
    return SumarDias(Hoy, dias);
}

bool MetodoValido(int Metodo) { return Metodo >= 1 && Metodo <= 3; }

// ---------------------------------------------------------------------------

std::unique_ptr<db::TTablaMemoria> CrearTablaTrabajo() {
    return CrearTablaMemoria(QStringLiteral("FicTemp_P15"), QString::fromLatin1(kEspecificacionTrabajo));
}

LotesLinea LeerLotesBarra(db::TDataSet& Barra) {
    LotesLinea r;
    Abrir(Barra);
    for (Barra.First(); !Barra.Eof(); Barra.Next())
        r.push_back(LoteLinea{Barra.Texto(LOTE), Barra.Real(CAN), Barra.Entero(FCAD), Barra.Entero(FENT)});
    return r;
}

void EscribirLotesBarra(db::TDataSet& Barra, const Albaran& Nota, const LotesLinea& Lotes) {
    Abrir(Barra);
    // There is no Next in this loop: each Delete leaves the cursor on the following row until none
    // is left.
    Barra.First();
    while (!Barra.Eof()) Barra.Delete();
    for (const LoteLinea& l : Lotes) {
        Barra.Append();
        Barra.SetValor(ANO, Nota.Ano);
        Barra.SetValor(SER, Nota.Serie);
        Barra.SetValor(COD, Nota.Codigo);
        Barra.SetValor(LOTE, l.Lote);
        Barra.SetValor(CAN, l.Cantidad);
        Barra.SetValor(FCAD, l.FCAD);
        Barra.SetValor(FENT, l.FENT);
        Barra.Post();
    }
    Barra.First();
}

LotesLinea LotesDeLinea(const db::TTablaMemoria& Trabajo, int n) {
    LotesLinea r;
    if (!Trabajo.Active()) return r;
    auto c = Trabajo.ClonarCursor();
    // The index is set on the clone, which gives lot order without changing the order of the work
    // table itself.
    c->SetCamposIndice(QStringLiteral("LIN;LOTE"));
    for (c->First(); !c->Eof(); c->Next())
        if (c->Entero(LIN) == n)
            r.push_back(LoteLinea{c->Texto(LOTE), c->Real(CAN), c->Entero(FCAD), c->Entero(FENT)});
    return r;
}

void BorrarLotesLinea(db::TTablaMemoria& Trabajo, int n) {
    Abrir(Trabajo);
    Trabajo.First();
    while (!Trabajo.Eof()) {
        // The cursor advances only when nothing was deleted, since a Delete already brings up the
        // next row; a Next after it would skip that row.
        if (Trabajo.Entero(LIN) == n)
            Trabajo.Delete();
        else
            Trabajo.Next();
    }
    Trabajo.First();
}

void GuardarLotesLinea(db::TTablaMemoria& Trabajo, int n, int Articulo, const LotesLinea& Barra) {
    // Line number 0 means no line, so no rows are removed or written for it.
    if (n == 0) return;
    // The old rows go first; otherwise a lot taken out of the bar would survive in the work table
    // and still count against the other lines.
    BorrarLotesLinea(Trabajo, n);
    for (const LoteLinea& l : Barra) PonerEnTrabajo(Trabajo, n, Articulo, l);
    Trabajo.First();
}

void CargarLotes(db::TTablaMemoria& Trabajo, const Albaran& Nota) {
    Abrir(Trabajo);
    // Emptied first so that no rows of a previously loaded note remain to be subtracted from this
    // one's availability.
    Trabajo.Vaciar();
    auto q = AbrirConsultaReglas(113, QStringLiteral("ANO,SER,COD,LIN,LOTE"), QStringLiteral("LIN,LOTE,CAN,FCAD,ART,FENT"),
                                 {Igual("ANO", Nota.Ano), ItemTexto(SER, Nota.Serie), Igual("COD", Nota.Codigo)});
    for (; !q->Eof(); q->Next())
        PonerEnTrabajo(Trabajo, q->Entero(LIN), q->Entero(ART),
                       LoteLinea{q->Texto(LOTE), q->Real(CAN), q->Entero(FCAD), q->Entero(FENT)});
    q->Close();
    Trabajo.First();
}

double SumaLotes(const LotesLinea& Lotes) {
    double s = 0;
    // Both the quantity step and the check before saving add up through here, so they round alike
    // and agree on whether a line is complete.
    for (const LoteLinea& l : Lotes) s = R3(s + l.Cantidad);
    return s;
}

// ---------------------------------------------------------------------------

EntradaLote ComprobarLote(const Albaran& Nota, const Linea& L, const QString& Lote, const LotesLinea& Barra,
                          const Reglas& R) {
    EntradaLote e;
    // The checks run from the cheapest condition to the stock query, and the first that fails
    // returns e with Aceptado still false.
    if (L.Articulo == 0) {
        ui::Avisos().Aviso(QStringLiteral("Deberá ondicar un producto"), QString());
        return e;
    }
    if (L.Cantidad < 0) {
        // A return may name any lot; its dates come from where it is known.
        e.Aceptado = true;
        // HayCantidad stays false on this path, so the quantity of a returned lot is left for the
        // user to enter.
        FechasDevolucion(Nota, L, Lote, e);
        return e;
    }
    if (Nota.Almacen == 0 && R.SiMultialmacen) {
        ui::Avisos().Aviso(QStringLiteral("Deberá indicar el almacén"), QString());
        return e;
    }
    TExistenciasLOTE almacenes;
    if (!ExistenciasLote(L.Articulo, Nota.Fecha, Nota.Almacen, almacenes, Lote)) {
        ui::Avisos().Aviso(QStringLiteral("El lote indicado no existe"), QString());
        return e;
    }
    double exi = 0;
    int fcad = 0, fent = 0;
    for (const RExistenciasLOTE& a : almacenes) {
        // With several warehouses the stock adds up, while each date comes from the first
        // warehouse that has one.
        exi = R4(exi + a.Exi);
        if (fcad == 0) fcad = a.FCAD;
        if (fent == 0) fent = a.FENT;
    }
    // A lot at 0 or below has nothing a sale can take.
    if (exi <= 0) {
        ui::Avisos().Aviso(QStringLiteral("No hay existencias disponibles"), QString());
        return e;
    }
    e.Aceptado = true;
    e.FCAD = fcad;
    e.FENT = fent;
    e.HayCantidad = true;
    // Stock of 7 against a remainder of 10 proposes 7; against a remainder of 5 it proposes 5.
    const double p = Resto(L, Barra);
    e.Cantidad = p >= exi ? exi : p;
    return e;
}

// ---------------------------------------------------------------------------

ColumnasAyuda ColumnasAyudaLotes(bool Venta, bool SiFechaCadLotes) {
    if (!Venta) return {QStringLiteral("LOTE(200/Nº de Lote)"), QString()};
    // The numbers in the formats are column positions counted from 0. Without FCAD the stock
    // column moves from 3 to 2, so the two strings have to change together.
    if (SiFechaCadLotes)
        return {QStringLiteral("FENT(100/Fecha Entrada),LOTE(200/Nº de Lote),FCAD(100/Fec. Caducidad),EXI(90/Existencias)"),
                QStringLiteral("0,F,2,F,3,N1")};
    return {QStringLiteral("FENT(100/Fecha Entrada),LOTE(200/Nº de Lote),EXI(90/Existencias)"),
            QStringLiteral("0,F,2,N1")};
}

std::unique_ptr<db::TTablaMemoria> CrearTablaAyuda() {
    return CrearTablaMemoria(QStringLiteral("FicAyudaLotes_P15"), QString::fromLatin1(kEspecificacionAyuda));
}

void LlenarAyudaLotes(db::TTablaMemoria& Ayuda, const Albaran& Nota, const Linea& L,
                      const db::TTablaMemoria& Trabajo, const LotesLinea& Barra, const QString& LoteEnCurso) {
    if (L.Cantidad < 0) {
        // A return may name any lot the article ever had.
        LotesArticulo(L.Articulo, Ayuda);
        return;
    }
    Abrir(Ayuda);
    Ayuda.Vaciar();
    // Disponibilidad leaves out this line's own work-table rows, so its lots are taken from the
    // bar, which holds the current entry; using both would subtract them twice. With 10 available,
    // 3 on another line and 2 in another bar row, the lot is offered with 5.
    Disponibles d = Disponibilidad(Nota, L, Trabajo);
    for (const LoteLinea& l : Barra)
        if (l.Lote != LoteEnCurso) Sumar(d, l.Lote, -l.Cantidad, l.FCAD, l.FENT);
    for (auto it = d.cbegin(); it != d.cend(); ++it) {
        if (it->Exi <= 0) continue;
        Ayuda.Append();
        Ayuda.SetValor(LOTE, it.key());
        Ayuda.SetValor(EXI, it->Exi);
        Ayuda.SetValor(FCAD, it->FCAD);
        Ayuda.SetValor(FENT, it->FENT);
        Ayuda.Post();
    }
    Ayuda.First();
}

EntradaLote LoteElegido(const Albaran& Nota, const Linea& L, const LotesLinea& Barra, const QString& Lote,
                        double Exi, int FCAD_, int FENT_) {
    EntradaLote e;
    e.Aceptado = true;
    e.HayCantidad = true;
    e.FENT = FENT_;
    // Barra must not contain the row being filled, or its own quantity would lower the proposal.
    const double p = Resto(L, Barra);
    if (L.Cantidad >= 0) {
        e.Cantidad = p < Exi ? p : Exi;
        e.FCAD = FCAD_;
    } else {
        e.Cantidad = p;
        EntradaLote fechas;
        // FechasDevolucion also finds an entry date, but only the expiry date is taken from it;
        // FENT remains the one of the chosen row.
        FechasDevolucion(Nota, L, Lote, fechas);
        e.FCAD = fechas.FCAD;
    }
    return e;
}

// ---------------------------------------------------------------------------

std::vector<LoteDisponible> LotesCandidatos(const Albaran& Nota, const Linea& L, const db::TTablaMemoria& Trabajo,
                                            const Reglas& R) {
    std::vector<LoteDisponible> c;
    if (!MetodoValido(R.MetodoAsignacionLotes)) return c;
    // The lot bar is not subtracted here, because the assignment replaces the line's lots as a
    // whole.
    const Disponibles d = Disponibilidad(Nota, L, Trabajo);
    for (auto it = d.cbegin(); it != d.cend(); ++it) {
        if (it->Exi < 0) continue;
        // A lot with FCAD 0 has no expiry date and passes. With a minimum of 20240601, a lot
        // expiring 20240531 is left out and one expiring 20240601 stays.
        if (R.SiFechaCadLotes && it->FCAD != 0 && it->FCAD < R.FechaMinimaCaducidad) continue;
        c.push_back(LoteDisponible{it.key(), it->Exi, it->FCAD, it->FENT});
    }
    // The rows come in lot order; ties keep it.
    const int metodo = R.MetodoAsignacionLotes;
    std::stable_sort(c.begin(), c.end(), [metodo](const LoteDisponible& a, const LoteDisponible& b) {
        // With lot A entered 20240105 and lot B entered 20240102, method 1 gives B first and
        // method 2 gives A first. Method 2 compares the entry date alone, so lots of the same day
        // depend on the stable sort to stay in lot order.
        switch (metodo) {
        case 1: return std::tie(a.FENT, a.FCAD, a.Lote) < std::tie(b.FENT, b.FCAD, b.Lote);
        case 2: return a.FENT > b.FENT;
        default: return std::tie(a.FCAD, a.Lote, a.FENT) < std::tie(b.FCAD, b.Lote, b.FENT);
        }
    });
    return c;
}

bool AsignarLotesLinea(const Albaran& Nota, const Linea& L, const db::TTablaMemoria& Trabajo, const Reglas& R,
                       LotesLinea& Barra) {
    // Tested before the clear below: LotesCandidatos would also return nothing for such a method,
    // but by then the user's rows would be lost.
    if (!MetodoValido(R.MetodoAsignacionLotes)) return false;
    const std::vector<LoteDisponible> candidatos = LotesCandidatos(Nota, L, Trabajo, R);
    Barra.clear();
    return Recorrer(candidatos, L.Cantidad, Barra);
}

void AsignarLotesLineaPedido(db::TTablaMemoria& Trabajo, const Albaran& Nota, const Linea& L,
                             const QString& Descripcion, const Reglas& R) {
    // Done before the method is tested, so with no valid method the line ends without lots instead
    // of keeping old ones.
    BorrarLotesLinea(Trabajo, L.Numero);
    if (!MetodoValido(R.MetodoAsignacionLotes)) return;
    LotesLinea lotes;
    const bool cubierto = Recorrer(LotesCandidatos(Nota, L, Trabajo, R), L.Cantidad, lotes);
    // Written at once so that the next order line of the same article sees less: from a lot of 10,
    // a line that takes 6 leaves 4 for the following one.
    for (const LoteLinea& l : lotes) PonerEnTrabajo(Trabajo, L.Numero, L.Articulo, l);
    Trabajo.First();
    if (!cubierto)
        ui::Avisos().Aviso(QStringLiteral("No se ha asignado todos los lotes al producto"),
                           Descripcion + QStringLiteral(", asignelos manualmente"));
}

Foco PasoLotesCantidad(const Albaran& Nota, const Linea& L, const db::TTablaMemoria& Trabajo, const Reglas& R,
                       LotesLinea& Barra) {
    if (L.Cantidad == 0) return Foco::Ninguno;
    if (L.Cantidad > 0 && R.SiLotesAutomaticos) {
        if (MetodoValido(R.MetodoAsignacionLotes)) {
            // On a shortfall Barra keeps the rows that were found, and the focus goes to the lot
            // so that the user can complete them.
            if (AsignarLotesLinea(Nota, L, Trabajo, R, Barra)) return Foco::PrecioBruto;
            ui::Avisos().Aviso(QStringLiteral("No hay sificientes unidades en el almacen"), QString());
            return Foco::Lote;
        }
        // After this warning the code goes on to the manual rule below, the same one that returns
        // and sales without automatic lots follow.
        ui::Avisos().Aviso(QStringLiteral("Deberá indicar en paramentros el metodo de asignación de lotes"), QString());
    }
    // An empty bar always asks for a lot; otherwise 4 and 6 for a quantity of 10 leave the focus
    // where it is, and 4 and 5 send it to the lot.
    if (Barra.empty() || !Iguales(SumaLotes(Barra), L.Cantidad)) return Foco::Lote;
    return Foco::Ninguno;
}

// ---------------------------------------------------------------------------

bool ComprobarCantidadLotes(const std::vector<LineaConLotes>& Lineas, const db::TTablaMemoria& Trabajo,
                            const std::function<void(const QString&)>& Progreso) {
    // One pass over the work table in line and lot order: each line's lots
    // add up in the order LotesDeLinea gives them.
    std::map<int, LotesLinea> porLinea;
    // With the work table closed the map stays empty, and every line is compared with 0.
    if (Trabajo.Active()) {
        auto c = Trabajo.ClonarCursor();
        c->SetCamposIndice(QStringLiteral("LIN;LOTE"));
        // The dates are passed as 0 because only the quantities matter for the check.
        for (c->First(); !c->Eof(); c->Next())
            porLinea[c->Entero(LIN)].push_back(LoteLinea{c->Texto(LOTE), c->Real(CAN), 0, 0});
    }
    AbrirMensaje(QStringLiteral("Comprobando Cantidad de Lotes..."), false);
    for (const LineaConLotes& l : Lineas) {
        const QString articulo = QStringLiteral("Articulo: ") + l.Descripcion;
        ActualizarMensaje(articulo);
        if (Progreso) Progreso(articulo);
        const auto i = porLinea.find(l.Numero);
        // A line with no entry in the map sums 0, so it passes only when its quantity is 0 too.
        if (Iguales(i == porLinea.end() ? 0.0 : SumaLotes(i->second), l.Cantidad)) continue;
        // The progress window is closed before the warning appears; each way out after
        // AbrirMensaje has to close it.
        CerrarMensaje();
        const QChar comillas(u'"');
        ui::Avisos().Aviso(QStringLiteral("la cantidad de lotes del articulo ") + comillas + l.Descripcion + comillas,
                           QStringLiteral("no coinciden con la cantidad indicada"));
        return false;
    }
    CerrarMensaje();
    return true;
}

}  // namespace vkt::LotesAlbaran
