/*
 * Works out the loyalty points ledger: what each card earned, which redemptions used up those
 * points and what is left. RecorrerLibro reads the cardholders, the manual grants and the tickets
 * side by side in card order, collects one card's earnings in memory, draws its redemptions from
 * the oldest ones and hands the finished rows to a callback. One loader stores all those rows, the
 * other just those with points pending plus a summary per card. CalcularSaldosPuntos is a later
 * pass over a loaded ledger that fills in the running balance. A true answer from the progress
 * callback stops any of these passes.
 */
#include "pos/MovimientosPuntos.h"

#include <algorithm>
#include <vector>

#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"
#include "rules/Puntos.h"

namespace vkt {

namespace {

// A missing column raises ErrorBD at once, so no position below 0 is ever used to read a value.
int Posicion(const db::TDataSet& d, const char* n) {
    const int i = d.IndiceCampo(QString::fromLatin1(n));
    if (i < 0) throw db::ErrorBD(QStringLiteral("No existe el campo ") + QString::fromLatin1(n));
    return i;
}

// Field positions of the ledger, in the order of its definition.
enum CampoLibro { cCod, cLin, cTicket, cFec, cHora, cImp, cPcon, cFcad, cPcan, cFcan, cTiccan, cSaldo, cNom, cPtem, cNumero };

// One earning of a card. Pcon is what was earned, Pcan what redemptions have taken and Ptem what
// is left, so Ptem stays Pcon minus Pcan to two decimals. Fcan and Ticcan belong to the latest
// redemption that touched the row.
struct Movimiento {
    int Lin = 0;
    QString Ticket;
    int Fec = 0, Hora = 0;
    double Imp = 0, Pcon = 0;
    int Fcad = 0;
    double Pcan = 0;
    int Fcan = 0;
    QString Ticcan;
    double Ptem = 0;
};

// A result set read forward by field position.
struct Flujo {
    // A null result set is accepted and counts as already ended. Fin must therefore be asked
    // before any value is read.
    std::unique_ptr<db::TDataSet> q;
    std::vector<int> campos;
    Flujo(std::unique_ptr<db::TDataSet> d, std::initializer_list<const char*> nombres) : q(std::move(d)) {
        for (const char* n : nombres) campos.push_back(q ? Posicion(*q, n) : -1);
    }
    bool Fin() const { return !q || q->Eof(); }
    // The index is the place in the list of names given to the constructor, not the column's place
    // in the result set.
    QVariant V(int i) const { return q->Valor(campos[size_t(i)]); }
    QString T(int i) const { return V(i).toString().trimmed(); }
    int E(int i) const { return V(i).toInt(); }
    double R(int i) const { return V(i).toDouble(); }
};

// With no card given, both blank and null numbers are left out. A single arg call fills both %1
// marks, so BAR gives (BAR<>'' AND BAR IS NOT NULL).
QString CondicionTarjeta(const char* Campo, const QString& Tarjeta) {
    if (!Tarjeta.isEmpty()) return ItemTexto(QString::fromLatin1(Campo), Tarjeta);
    return QStringLiteral("(%1<>'' AND %1 IS NOT NULL)").arg(QString::fromLatin1(Campo));
}

// Takes the points from the rows in the sequence of orden, oldest first. With 10 and 5 points
// left, redeeming 12 empties the first row and takes 2 from the second, leaving 3 there. An amount
// that the rows cannot cover is not recorded anywhere. A row expiring on the very day of the
// redemption can still be used, and an expiry of 0 means none.
void Redimir(std::vector<Movimiento>& filas, const std::vector<size_t>& orden, double puntos, int fecha,
             const QString& ticket, bool caducan) {
    double resto = puntos;
    for (size_t k = 0; k < orden.size() && resto != 0; ++k) {
        Movimiento& m = filas[orden[k]];
        // Skips spent rows and also those with negative points, which have nothing to give.
        if (!(m.Ptem > 0)) continue;
        // Points whose expiry date had passed at the redemption are not taken.
        if (caducan && m.Fcad != 0 && m.Fcad < fecha) continue;
        double tomado;
        if (m.Ptem >= resto) {
            tomado = resto;
            // Rounding at every step keeps binary fractions from piling up, so the comparisons
            // with 0 here and in CargarPuntosPendientes can be exact.
            m.Ptem = Redondear(2, m.Ptem - resto);
            resto = 0;
        } else {
            tomado = m.Ptem;
            resto = Redondear(2, resto - m.Ptem);
            m.Ptem = 0;
        }
        // Several redemptions on one row add up; the row names the last one.
        m.Pcan = Redondear(2, m.Pcan + tomado);
        m.Fcan = fecha;
        m.Ticcan = ticket;
    }
}

// A whole ledger row, with v in the order of CampoLibro. The separate members are copies that
// serve grouping and sorting; Reescribir saves just v, so a change has to be made there.
struct FilaLibro {
    std::vector<QVariant> v;
    QString cod;
    int fec = 0, hora = 0, lin = 0;
    const QString& Cod() const { return cod; }
    double D(int i) const { return v[size_t(i)].toDouble(); }
    int E(int i) const { return v[size_t(i)].toInt(); }
};

// Every row of the ledger, each card's rows together in date, time and row
// order (the key keeps a card's rows together).
std::vector<FilaLibro> LeerLibro(db::TTablaMemoria& Libro) {
    std::vector<FilaLibro> r;
    std::vector<int> pos;
    // These names must follow CampoLibro one by one, because the enum's values index both this
    // list and v.
    for (const char* n : {"COD", "LIN", "TICKET", "FEC", "HORA", "IMP", "PCON", "FCAD", "PCAN", "FCAN", "TICCAN",
                          "SALDO", "NOM", "PTEM"})
        pos.push_back(Posicion(Libro, n));
    Libro.SetIndiceActivo(QString());
    // A negative count turned into size_t would ask for an enormous reservation.
    r.reserve(size_t(std::max(0, Libro.RecordCount())));
    for (Libro.First(); !Libro.Eof(); Libro.Next()) {
        FilaLibro f;
        f.v.resize(cNumero);
        for (int i = 0; i < cNumero; ++i) f.v[size_t(i)] = Libro.Valor(pos[size_t(i)]);
        f.cod = f.v[cCod].toString();
        f.fec = f.v[cFec].toInt(), f.hora = f.v[cHora].toInt(), f.lin = f.v[cLin].toInt();
        r.push_back(std::move(f));
    }
    // The row number settles ties of date and time, so the result does not depend on how std::sort
    // treats equal rows.
    const auto antes = [](const FilaLibro& a, const FilaLibro& b) {
        if (a.fec != b.fec) return a.fec < b.fec;
        if (a.hora != b.hora) return a.hora < b.hora;
        return a.lin < b.lin;
    };
    // Finds each run of neighbouring rows with the same card and sorts it in place, so the
    // sequence of the cards themselves does not change.
    for (size_t i = 0; i < r.size();) {
        size_t j = i + 1;
        while (j < r.size() && r[j].cod == r[i].cod) ++j;
        std::sort(r.begin() + std::ptrdiff_t(i), r.begin() + std::ptrdiff_t(j), antes);
        i = j;
    }
    return r;
}

// Empties the table before refilling it, so the rows must already be held in memory in full, as
// LeerLibro leaves them.
void Reescribir(db::TTablaMemoria& Libro, const std::vector<FilaLibro>& filas) {
    Libro.Vaciar();
    for (const FilaLibro& f : filas) Libro.AnadirFila(QVariantList(f.v.begin(), f.v.end()));
}

}  // namespace

// Shop 3, year 2024, series A and number 15 give "3-2024.A.15" with several shops and "2024.A.15"
// with one.
QString ReferenciaTicket(int Tienda, int Ano, const QString& Serie, int Codigo, bool MultiTienda) {
    const QString r = QString::number(Ano) + u'.' + Serie + u'.' + QString::number(Codigo);
    return MultiTienda ? QString::number(Tienda) + u'-' + r : r;
}

// A date of 0 is left out: both give "Desde ... al ...", the last alone "Hasta ...", and none an
// empty line.
QString LineaFechas(int Desde, int Hasta) {
    QString l;
    if (Desde != 0) l = QStringLiteral("Desde ") + FechaTexto(Desde);
    if (Hasta != 0) l += (Desde != 0 ? QStringLiteral(" al ") : QStringLiteral("Hasta ")) + FechaTexto(Hasta);
    return l;
}

namespace {

// The ledger pass: each card with a number (or the one given), in card
// order, with its earning rows after its redemptions, handed to PorTarjeta
// (true from it stops the pass). True when the pass was stopped.
using FilasTarjeta = std::function<bool(const QString& Tarjeta, const QString& Nombre, std::vector<Movimiento>& Filas)>;
// Merges three result sets in a single forward pass. Each is sorted by card number, and that order
// has to agree with QString::compare, because a row whose card compares lower than the current
// member is dropped for good.
bool RecorrerLibro(const QString& TarjetaDada, int FechaFinal, const ProgresoPuntos& Progreso,
                   const FilasTarjeta& PorTarjeta) {
    const RParametrosActual& p = ParametrosActual();
    const QString tarjeta = TarjetaDada.trimmed();
    const bool caducan = p.CaducidadPuntos != 0;

    // The third column is the member's joining date, which is the earliest date an earning may
    // have to count.
    Flujo socios(AbrirConsultaFichero(120, QStringLiteral("BAR"), QStringLiteral("BAR,NOMCOM,FEC"),
                                      CondicionTarjeta("BAR", tarjeta)),
                 {"BAR", "NOMCOM", "FEC"});
    Flujo manuales(AbrirConsultaFichero(122, QStringLiteral("CLI,FEC,HOR,LIN"), QStringLiteral("CLI,FEC,HOR,LIN,IMP,PUN"),
                                        CondicionTarjeta("CLI", tarjeta)),
                   {"CLI", "FEC", "HOR", "IMP", "PUN"});
    // The earnings and the redemptions come from the same tickets in the same
    // order: one walk gives both.
    Flujo tiques(AbrirConsultaFichero(407, QStringLiteral("CCLUB,FEC,HOR,TIE,ANO,SER,COD"),
                                      QStringLiteral("CCLUB,FEC,HOR,TIE,ANO,SER,COD,TOT,PCON,PCAN"),
                                      UnirCondiciones({ItemNumero(QStringLiteral("FEC<="), FechaFinal),
                                                       CondicionTarjeta("CCLUB", tarjeta)})),
                 {"CCLUB", "FEC", "HOR", "TIE", "ANO", "SER", "COD", "TOT", "PCON", "PCAN"});

    struct Canje {
        double Puntos;
        int Fecha;
        QString Ticket;
    };
    std::vector<Movimiento> filas;
    std::vector<Canje> canjes;
    std::vector<size_t> orden;
    bool cancelado = false;
    for (; !socios.Fin() && !cancelado; socios.q->Next()) {
        const QString bar = socios.T(0), nombre = socios.T(1);
        const int alta = socios.E(2);
        if (Progreso && Progreso(nombre)) {
            cancelado = true;
            break;
        }
        filas.clear();
        canjes.clear();
        // Rows are numbered from 1 within the card in the order they are added: initial balance,
        // manual grants, tickets. That number also breaks ties when the rows are sorted.
        const auto anadir = [&](Movimiento m) {
            m.Lin = int(filas.size()) + 1;
            filas.push_back(std::move(m));
        };
        // This row has the joining date, hour 0 and the first number, and earlier earnings are
        // skipped below, so redemptions draw on it first.
        if (p.PuntosIniciales != 0) {
            Movimiento m;
            m.Ticket = QStringLiteral("Saldo Inicial ");
            m.Fec = alta;
            m.Pcon = m.Ptem = p.PuntosIniciales;
            m.Fcad = FechaCaducidadPuntos(alta);
            anadir(std::move(m));
        }
        for (; !manuales.Fin(); manuales.q->Next()) {
            const int c = QString::compare(manuales.T(0), bar);
            // A higher card belongs to a later member, so the loop leaves without advancing and
            // that row is still current when its member's turn comes. Lower cards have no member
            // here and are passed over.
            if (c > 0) break;
            if (c < 0) continue;
            const int fec = manuales.E(1);
            if (fec < alta) continue;
            Movimiento m;
            m.Ticket = QString::fromUtf8("Asignación manual");
            m.Fec = fec;
            m.Hora = manuales.E(2);
            m.Imp = manuales.R(3);
            m.Pcon = m.Ptem = manuales.R(4);
            m.Fcad = FechaCaducidadPuntos(fec);
            anadir(std::move(m));
        }
        for (; !tiques.Fin(); tiques.q->Next()) {
            const int c = QString::compare(tiques.T(0), bar);
            if (c > 0) break;
            if (c < 0) continue;
            const int fec = tiques.E(1);
            const QString ref = ReferenciaTicket(tiques.E(3), tiques.E(4), tiques.T(5), tiques.E(6), p.SiMultiTienda);
            // This break leaves just the ticket loop; the test of cancelado after it ends the
            // pass, so a card read halfway never reaches PorTarjeta.
            if (Progreso && Progreso(nombre + QStringLiteral(" - ") + ref)) {
                cancelado = true;
                break;
            }
            if (fec >= alta) {
                Movimiento m;
                m.Ticket = ref;
                m.Fec = fec;
                m.Hora = tiques.E(2);
                m.Imp = tiques.R(7);
                m.Pcon = m.Ptem = tiques.R(8);
                m.Fcad = FechaCaducidadPuntos(fec);
                anadir(std::move(m));
            }
            // A redemption counts whatever its date.
            if (const double canjeados = tiques.R(9); canjeados != 0) canjes.push_back({canjeados, fec, ref});
        }
        if (cancelado) break;
        // Every earning of the card is in place before its redemptions draw
        // on the oldest of them.
        orden.resize(filas.size());
        // Sorting positions instead of rows lets the redemptions change filas directly while the
        // rows keep their numbering order.
        for (size_t i = 0; i < orden.size(); ++i) orden[i] = i;
        std::sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
            const Movimiento &x = filas[a], &y = filas[b];
            if (x.Fec != y.Fec) return x.Fec < y.Fec;
            if (x.Hora != y.Hora) return x.Hora < y.Hora;
            return x.Lin < y.Lin;
        });
        // The redemptions were collected in ticket order, by date and time, so the earlier ones
        // get the older points.
        for (const Canje& k : canjes) Redimir(filas, orden, k.Puntos, k.Fecha, k.Ticket, caducan);
        // The rows are reused for the next card, so the callback must copy whatever it wants to
        // keep.
        if (PorTarjeta(bar, nombre, filas)) {
            cancelado = true;
            break;
        }
    }
    CerrarConsulta(socios.q);
    CerrarConsulta(manuales.q);
    CerrarConsulta(tiques.q);
    return cancelado;
}

// The values go by position and must match CampoLibro. The balance is left null until
// CalcularSaldosPuntos fills it.
void AnadirMovimiento(db::TTablaMemoria& Libro, const QString& Tarjeta, const QString& Nombre, const Movimiento& m) {
    Libro.AnadirFila({Tarjeta, m.Lin, m.Ticket, m.Fec, m.Hora, m.Imp, m.Pcon, m.Fcad, m.Pcan, m.Fcan, m.Ticcan, QVariant(),
                      Nombre, m.Ptem});
}

}  // namespace

// Stores every row, spent ones included, because the balance pass needs all earnings and
// redemptions.
bool CargarMovimientosPuntos(db::TTablaMemoria& Libro, const QString& TarjetaDada, int FechaFinal,
                             const ProgresoPuntos& Progreso) {
    return RecorrerLibro(TarjetaDada, FechaFinal, Progreso,
                         [&](const QString& bar, const QString& nombre, std::vector<Movimiento>& filas) {
                             for (const Movimiento& m : filas) AnadirMovimiento(Libro, bar, nombre, m);
                             return false;
                         });
}

// Leaves the rows with points in Libro and one line per card in Resumen with their worth in euros.
// When no value per point is set, 0.01 is used, so 150 pending points are worth 1.50.
bool CargarPuntosPendientes(db::TTablaMemoria& Libro, db::TTablaMemoria& Resumen, const QString& Tarjeta,
                            int FechaFinal, const ProgresoPuntos& Progreso) {
    // Worked out here: the loaded parameters stay as they are.
    const double eurosPunto = ParametrosActual().EurosPorPunto == 0 ? 0.01 : ParametrosActual().EurosPorPunto;
    // Points into the rows of the card being handled, so its contents are valid only within one
    // callback and are cleared at the start of the next.
    std::vector<const Movimiento*> quedan;
    return RecorrerLibro(Tarjeta, FechaFinal, Progreso, [&](const QString& bar, const QString& nombre,
                                                            std::vector<Movimiento>& filas) {
        // The fully redeemed rows leave the ledger; each card's are known
        // once its redemptions are placed, so they never enter it.
        quedan.clear();
        for (const Movimiento& m : filas) {
            // Only an exact zero leaves; a row with negative points stays and lowers the pending
            // total.
            if (m.Ptem == 0) {
                if (Progreso && Progreso(QStringLiteral("Reorganizando saldo - ") + nombre)) return true;
                continue;
            }
            quedan.push_back(&m);
        }
        // The card's rows by date, time and row: the pending points, and
        // the expiry of the oldest row that has one.
        std::stable_sort(quedan.begin(), quedan.end(), [](const Movimiento* x, const Movimiento* y) {
            if (x->Fec != y->Fec) return x->Fec < y->Fec;
            if (x->Hora != y->Hora) return x->Hora < y->Hora;
            return x->Lin < y->Lin;
        });
        double pendiente = 0;
        int caduca = 0;
        for (const Movimiento* m : quedan) {
            if (Progreso && Progreso(QStringLiteral("Calculado saldo - ") + nombre)) return true;
            AnadirMovimiento(Libro, bar, nombre, *m);
            pendiente = Redondear(2, pendiente + m->Ptem);
            if (caduca == 0) caduca = m->Fcad;
        }
        // A card with no rows left gets no summary line.
        if (!quedan.empty()) Resumen.AnadirFila({bar, RedondearImporte(pendiente * eurosPunto), pendiente, caduca, nombre});
        return false;
    });
}

// Turns the ledger into a statement from FechaInicial onwards. Rows before that date are folded
// into one "Saldo a Fecha" row per card: with 10 earned and 4 redeemed before it and 5 earned
// after, the folded row carries 6 and the later row shows a balance of 11. A FechaInicial of 0
// folds nothing.
bool CalcularSaldosPuntos(db::TTablaMemoria& Libro, int FechaInicial, const ProgresoPuntos& Progreso) {
    const std::vector<FilaLibro> filas = LeerLibro(Libro);
    std::vector<FilaLibro> salida;
    salida.reserve(filas.size());
    QString cod, nom;
    double saldo = 0;
    bool plegado = false;
    int caducaPlegada = 0;
    double saldoPlegado = 0;
    // The folded balance goes in as points earned, so earned minus redeemed still adds up over the
    // card. Row number 0 cannot clash with loaded rows, which start at 1.
    const auto saldoAFecha = [&](bool ultima) {
        FilaLibro f;
        f.v = {cod, 0, QStringLiteral("Saldo a Fecha"), FechaInicial, 0, 0.0, saldoPlegado,
               (ultima && saldoPlegado == 0) ? 0 : caducaPlegada, 0.0, 0, QString(), QVariant(), nom, saldoPlegado};
        salida.push_back(std::move(f));
    };
    for (size_t i = 0; i < filas.size(); ++i) {
        FilaLibro f = filas[i];
        // Stopping here leaves the ledger untouched, since it is rewritten only at the end.
        if (Progreso && Progreso(QStringLiteral("Calculado saldo - ") + f.v[cNom].toString())) return true;
        if (i == 0 || f.Cod() != cod) {
            // Has to run before the reset on the next line, because the lambda reads the previous
            // card's number, name and balance by reference.
            if (i != 0 && plegado) saldoAFecha(false);
            cod = f.Cod(), nom = f.v[cNom].toString(), saldo = 0, plegado = false, caducaPlegada = 0, saldoPlegado = 0;
        }
        // Redeemed points are subtracted on the row that earned them, not on the date they were
        // redeemed.
        saldo = Redondear(2, saldo + f.D(cPcon) - f.D(cPcan));
        if (FechaInicial != 0 && f.E(cFec) < FechaInicial) {
            saldoPlegado = saldo;
            // Keeps the expiry of the oldest folded row that has one.
            if (caducaPlegada == 0) caducaPlegada = f.E(cFcad);
            plegado = true;
            continue;
        }
        f.v[cSaldo] = saldo;
        salida.push_back(std::move(f));
    }
    // The last card has no following card to trigger its folded row, so it is added here.
    if (!filas.empty() && plegado) saldoAFecha(true);
    Reescribir(Libro, salida);
    return false;
}

}  // namespace vkt
