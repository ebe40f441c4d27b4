/*
 * Applies a customer's advance receipts against that customer's pending ones and keeps the result
 * as a numbered settlement. Receipts live in table 28 and point to their settlement through ANOLIQ
 * and CODLIQ, table 99 holds the settlement's own row, and table 19 the invoices whose BLOCK mark
 * follows the state of their receipts. The readers fill a work table, the user's ticks in it drive
 * the totals and the check, and saving repeats the tests against stored data inside one unit of
 * work. Modifying and deleting both begin by undoing what the settlement did to its receipts, so
 * the undo must mirror the apply exactly.
 */
#include "banking/Liquidacion.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <vector>

#include "banking/Agrupacion.h"
#include "data/Importes.h"
#include "data/NumeroLibre.h"
#include "data/TablasFichero.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"

namespace vkt {

namespace {

// The set value of the flag columns (COB, ANT, BOR, BLOCK, and INCLU in the work table); an empty
// text means not set.
const QString kMarca = QStringLiteral("*");
// Key of a receipt in table 28, where COD is the receipt's number within the invoice. In table 99
// COD is the settlement's number, so this list does not fit there.
const QStringList kClave{"ANO", "SER", "FAC", "COD"};
// SQL condition for an unset text column, which may hold either an empty string or NULL. With
// blanco a single space counts as unset too.
QString Vacio(const TablaFichero& t, const char* campo, bool blanco = false) {
    const QString c = t.Col(QString::fromLatin1(campo));
    return blanco ? QStringLiteral("(%1 = '' OR %1 = ' ' OR %1 IS NULL)").arg(c)
                  : QStringLiteral("(%1 = '' OR %1 IS NULL)").arg(c);
}

QString Cols(const TablaFichero& t, const QStringList& campos) {
    QStringList r;
    for (const QString& c : campos) r << t.Col(c);
    return r.join(QStringLiteral(", "));
}

// A ticked line of the work table.
struct Linea {
    int Lin = 0;
    ClaveRecibo Clave;
    bool Anticipo = false;
    double Tot = 0;
};

// Walks the whole work table, so its cursor ends past the last row. The sort by LIN matters: the
// advance is used up line by line, and a different order would leave a different receipt partly
// paid.
std::vector<Linea> LineasMarcadas(db::TTablaMemoria& t) {
    std::vector<Linea> r;
    for (t.First(); !t.Eof(); t.Next()) {
        if (TextoDe(t.Valor(QStringLiteral("INCLU"))) != kMarca) continue;
        r.push_back({EnteroDe(t.Valor(QStringLiteral("LIN"))),
                     {EnteroDe(t.Valor(QStringLiteral("ANO"))), TextoDe(t.Valor(QStringLiteral("SER"))),
                      EnteroDe(t.Valor(QStringLiteral("FAC"))), EnteroDe(t.Valor(QStringLiteral("REC")))},
                     TextoDe(t.Valor(QStringLiteral("ANT"))) == kMarca,
                     RealDe(t.Valor(QStringLiteral("TOT")))});
    }
    std::sort(r.begin(), r.end(), [](const Linea& a, const Linea& b) { return a.Lin < b.Lin; });
    return r;
}

QString PrimeraLinea(const ClaveRecibo& c) { return QString::fromUtf8("El Recibo Nº ") + TextoRecibo(c); }
const char* kBorrado = "Ha sido borrado desde otro teminal, no se puede generar la liquidación";
// Also the answer when the receipt has TEXTO filled or is already linked to a settlement, not just
// when it was collected.
const char* kCobrado = "Ha sido Cobrado desde otro teminal, no se puede generar la liquidación";
const char* kNoIncluir = "no se Puede incluir en la liquidación";

// The stored receipt as the checks and the apply read it.
struct Guardado {
    bool Existe = false;
    QString Bor, Cob, Ant, Texto;
    int AnoLiq = 0, CodLiq = 0;
    double Tot = 0, ImpLiq = 0;
};
// When the row is not found the callers look at Existe first, before trusting the other members.
Guardado Leer(const TablaFichero& t, const ClaveRecibo& c) {
    ValoresFila f;
    Guardado g;
    g.Existe = LeerFila(t, {"BOR", "COB", "ANT", "TEXTO", "ANOLIQ", "CODLIQ", "TOT", "IMPLIQ"}, kClave,
                        {c.Ano, c.Serie, c.Factura, c.Recibo}, f);
    g.Bor = TextoDe(f.value("BOR")), g.Cob = TextoDe(f.value("COB")), g.Ant = TextoDe(f.value("ANT"));
    g.Texto = TextoDe(f.value("TEXTO"));
    g.AnoLiq = EnteroDe(f.value("ANOLIQ")), g.CodLiq = EnteroDe(f.value("CODLIQ"));
    g.Tot = RealDe(f.value("TOT")), g.ImpLiq = RealDe(f.value("IMPLIQ"));
    return g;
}

// The invoices of the receipts linked to a settlement.
void FacturasDe(const TablaFichero& t, int ano, int cod, QSet<QString>& vistas, std::vector<ClaveRecibo>& facturas) {
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? AND %6 = ?")
                            .arg(t.Col("ANO"), t.Col("SER"), t.Col("FAC"), t.Nombre, t.Col("ANOLIQ"), t.Col("CODLIQ"));
    for (const QVariantList& f : t.Filas(sql, {ano, cod})) {
        const ClaveRecibo c{EnteroDe(f[0]), TextoDe(f[1]), EnteroDe(f[2]), 0};
        const QString k = QString::number(c.Ano) + '|' + c.Serie + '|' + QString::number(c.Factura);
        if (!vistas.contains(k)) vistas.insert(k), facturas.push_back(c);
    }
}

// Recomputes the mark instead of simply setting it, so an invoice whose last collected, grouped or
// settled receipt was released is unlocked again. Must run after the receipts have been written.
void ActualizarBloqueos(const std::vector<ClaveRecibo>& facturas) {
    const TablaFichero f = AbrirTablaFichero(19);
    for (const ClaveRecibo& c : facturas) {
        const bool bloqueada = FacturaConRecibosCobrados(28, c.Ano, c.Serie, c.Factura) ||
                               FacturaConRecibosAgrupados(28, c.Ano, c.Serie, c.Factura) ||
                               FacturaConRecibosLiquidados(28, c.Ano, c.Serie, c.Factura);
        ActualizarFila(f, {"BLOCK"}, {bloqueada ? kMarca : QString()}, {"ANO", "SER", "COD"}, {c.Ano, c.Serie, c.Factura});
    }
}

// Every receipt linked to the settlement back as it was before it.
void Deshacer(const TablaFichero& t, int ano, int cod) {
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                            .arg(Cols(t, {"ANO", "SER", "FAC", "COD", "ANT", "IMPLIQ", "TOT"}), t.Nombre, t.Col("ANOLIQ"),
                                 t.Col("CODLIQ"));
    for (const QVariantList& f : t.Filas(sql, {ano, cod})) {
        const QVariantList clave{f[0], TextoDe(f[1]), f[2], f[3]};
        if (TextoDe(f[4]) == kMarca) {
            ActualizarFila(t, {"ANOLIQ", "CODLIQ"}, {0, 0}, kClave, clave);
        } else if (RealDe(f[5]) != 0) {
            ActualizarFila(t, {"ANOLIQ", "CODLIQ", "TOT", "IMPPEN", "IMPLIQ"}, {0, 0, RealDe(f[5]), RealDe(f[5]), 0.0},
                           kClave, clave);
        } else {
            ActualizarFila(t, {"ANOLIQ", "CODLIQ", "IMPCOB", "COB", "FPAG", "IMPPEN"},
                           {0, 0, 0.0, QString(), 0, RealDe(f[6])}, kClave, clave);
        }
    }
}

// Numbers run per year. MAX over a year without settlements yields a row holding NULL, hence the
// null test and the start at 1.
int SiguienteLiquidacion(const TablaFichero& t, int ano) {
    QVariantList fila;
    if (t.Conexion->LeerPrimeraFila(
            QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ?").arg(t.Col("COD"), t.Nombre, t.Col("ANO")), {ano}, fila) &&
        !fila.isEmpty() && !db::EsValorNulo(fila[0]))
        return EnteroDe(fila[0]) + 1;
    return 1;
}

}  // namespace

// Offers the customer's receipts that have no TEXTO and no settlement yet. A collected receipt is
// normally out, but a collected advance stays in, since its money is what the settlement
// distributes. Lines are numbered in key order and start unticked; the values are positional and
// must follow the work table's columns.
void LeerCandidatosLiquidacion(db::TTablaMemoria& Tabla, int Cliente) {
    Tabla.Vaciar();
    const TablaFichero t = AbrirTablaFichero(28);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 AND (%5 OR (%6 = ? AND %7 = ?)) AND (%8 = 0 OR %8 IS NULL) "
                       "ORDER BY %9")
            .arg(Cols(t, {"ANO", "SER", "FAC", "COD", "TOT", "IMPLIQ", "PAG", "CLI", "FVTO", "ANT"}), t.Nombre,
                 t.Col("CLI"), Vacio(t, "TEXTO"), Vacio(t, "COB", true), t.Col("ANT"), t.Col("COB"), t.Col("CODLIQ"),
                 Cols(t, kClave));
    FechasFactura fechas;
    int lin = 0;
    for (const QVariantList& f : t.Filas(sql, {Cliente, kMarca, kMarca})) {
        const int ano = EnteroDe(f[0]), fac = EnteroDe(f[2]);
        const QString ser = TextoDe(f[1]);
        Tabla.AnadirFila({++lin, ano, ser, fac, EnteroDe(f[3]), RealDe(f[4]), RealDe(f[5]), EnteroDe(f[6]),
                          EnteroDe(f[7]), EnteroDe(f[8]), fechas.Fecha(ano, ser, fac), TextoDe(f[9]), QString()});
    }
}

// Loads a stored settlement with its lines ticked. For a partly paid receipt the two amounts are
// swapped: stored TOT 30 and IMPLIQ 70 appear as 70 and 30. The work table's TOT is thus the
// amount before the settlement, and totals and checks come out as they did when it was first made.
void LeerLineasLiquidacion(db::TTablaMemoria& Tabla, int Ano, int Codigo) {
    Tabla.Vaciar();
    const TablaFichero t = AbrirTablaFichero(28);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? ORDER BY %5")
                            .arg(Cols(t, {"ANO", "SER", "FAC", "COD", "TOT", "IMPLIQ", "CLI", "FVTO", "ANT"}), t.Nombre,
                                 t.Col("ANOLIQ"), t.Col("CODLIQ"), Cols(t, kClave));
    FechasFactura fechas;
    int lin = 0;
    for (const QVariantList& f : t.Filas(sql, {Ano, Codigo})) {
        const int ano = EnteroDe(f[0]), fac = EnteroDe(f[2]);
        const QString ser = TextoDe(f[1]);
        const double tot = RealDe(f[4]), impliq = RealDe(f[5]);
        Tabla.AnadirFila({++lin, ano, ser, fac, EnteroDe(f[3]), impliq != 0 ? impliq : tot, impliq != 0 ? tot : impliq,
                          0, EnteroDe(f[6]), EnteroDe(f[7]), fechas.Fecha(ano, ser, fac), TextoDe(f[8]), kMarca});
    }
}

// Counts ticked lines, each on the advance or the pending side. Advances of 100 against receipts
// of 60 and 70 give Pendiente 130, Anticipos 100 and Saldo 30, the part still owed.
TotalesLiquidacion CalcularTotales(db::TTablaMemoria& Tabla) {
    double pendiente = 0, anticipos = 0;
    for (const Linea& l : LineasMarcadas(Tabla)) (l.Anticipo ? anticipos : pendiente) += l.Tot;
    TotalesLiquidacion r;
    r.Pendiente = RedondearImporte(pendiente);
    r.Anticipos = RedondearImporte(anticipos);
    r.Saldo = RedondearImporte(r.Pendiente - r.Anticipos);
    return r;
}

// Tells whether something happened to a receipt after the settlement, which would make undoing it
// wrong. It looks at partly paid receipts (IMPLIQ not 0), whose remainder can later be collected
// or get a TEXTO. Receipts paid whole carry COB from the settlement itself, so without the IMPLIQ
// condition they would block every change.
bool LiquidacionConRecibosCobrados(int Ano, int Codigo) {
    const TablaFichero t = AbrirTablaFichero(28);
    QVariantList fila;
    return t.Conexion->LeerPrimeraFila(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 <> 0 AND (%6 = ? OR NOT %7)")
            .arg(t.Col("COD"), t.Nombre, t.Col("ANOLIQ"), t.Col("CODLIQ"), t.Col("IMPLIQ"), t.Col("COB"),
                 Vacio(t, "TEXTO")),
        {Ano, Codigo, kMarca}, fila);
}

// A check before saving that writes nothing; GrabarLiquidacion tests the receipts again because
// another workstation can change them in between. An empty result means no objection.
std::optional<FalloLiquidacion> ComprobarLiquidacion(db::TTablaMemoria& Tabla, int Ano, int Codigo) {
    const auto fallo = [](const QString& a, const char* b) { return FalloLiquidacion{a, QString::fromUtf8(b)}; };
    if (Codigo != 0 && LiquidacionConRecibosCobrados(Ano, Codigo))
        return fallo(QStringLiteral("La Liquidación tiene recibos cobrados o agruapado"), "No se puede Modificar");
    const TotalesLiquidacion tt = CalcularTotales(Tabla);
    if (tt.Anticipos == 0) return fallo(QStringLiteral("No se ha seleccionado ningun recibo de anticipo"), "");
    // The advances may equal the pending amount but not exceed it, as there would be nothing to
    // apply the excess to.
    if (tt.Saldo < 0)
        return fallo(QString::fromUtf8("No se puede realziar la liquidación"), "El saldo de la liquidacíón es negativo");
    const std::vector<Linea> lineas = LineasMarcadas(Tabla);
    if (lineas.empty()) return fallo(QStringLiteral("No se ha seleccionado ningun recibo"), "");
    const TablaFichero t = AbrirTablaFichero(28);
    double resto = tt.Anticipos;
    for (const Linea& l : lineas) {
        const Guardado g = Leer(t, l.Clave);
        if (!g.Existe || g.Bor == kMarca) return fallo(PrimeraLinea(l.Clave), kBorrado);
        // The stored receipts are still linked while a settlement is being modified, so those
        // collected by this same settlement must pass.
        if (g.Ant.isEmpty() && g.Cob == kMarca && g.CodLiq != 0 && (g.AnoLiq != Ano || g.CodLiq != Codigo))
            return fallo(PrimeraLinea(l.Clave), kCobrado);
        if (!g.Ant.isEmpty()) continue;
        // Uses the work table's amount, because the stored TOT of a partly paid receipt is already
        // reduced. With advances of 100 and receipts of 60, 70 and 10, the rest goes 40, then -30,
        // and the third is refused because no advance reaches it.
        if (resto > 0) resto = RedondearImporte(resto - l.Tot);
        else return fallo(PrimeraLinea(l.Clave), kNoIncluir);
    }
    return std::nullopt;
}

std::optional<FalloLiquidacion> GrabarLiquidacion(DatosLiquidacion& d, db::TTablaMemoria& Tabla,
                                                  const std::function<void()>& Fallo) {
    const TablaFichero t = AbrirTablaFichero(28);
    const TablaFichero l99 = AbrirTablaFichero(99);
    const TablaFichero facturas = AbrirTablaFichero(19);
    const std::vector<Linea> lineas = LineasMarcadas(Tabla);
    const double anticipos = CalcularTotales(Tabla).Anticipos;
    const int codigoAntes = d.Codigo;
    std::optional<FalloLiquidacion> conflicto;
    db::UnidadTrabajo tr(*t.Conexion);
    tr.Unir(l99.Conexion);
    tr.Unir(facturas.Conexion);
    QSet<QString> vistas;
    std::vector<ClaveRecibo> tocadas;
    // The stored version first, so that a modified settlement is applied afresh.
    const bool nueva = d.Codigo == 0 || d.Nueva;
    if (!nueva) {
        if (LiquidacionConRecibosCobrados(d.Ano, d.Codigo)) {
            tr.Deshacer();
            return FalloLiquidacion{QString::fromUtf8("La Liquidación tiene recibos cobrados o agruapado"),
                                    QStringLiteral("No se puede Modificar")};
        }
        // The invoices are gathered before the undo, which clears the links they are found by. A
        // receipt dropped from the settlement thereby still gets its invoice's lock recomputed.
        FacturasDe(t, d.Ano, d.Codigo, vistas, tocadas);
        Deshacer(t, d.Ano, d.Codigo);
        ValoresFila f;
        // The settlement's row is inserted when receipts point to a number that has none in table
        // 99.
        if (LeerFila(l99, {"COD"}, {"ANO", "COD"}, {d.Ano, d.Codigo}, f))
            ActualizarFila(l99, {"FEC", "CLI"}, {d.Fecha, d.Cliente}, {"ANO", "COD"}, {d.Ano, d.Codigo});
        else
            InsertarFila(l99, {"ANO", "COD", "FEC", "CLI"}, {d.Ano, d.Codigo, d.Fecha, d.Cliente});
    } else {
        // Insert-or-fail: a number another workstation stores or holds is
        // never written over; the first free one is taken.
        const auto siguiente = [&] { return SiguienteLiquidacion(l99, d.Ano); };
        try {
            // A number given by the caller is tried first; 0 asks for the next of the year.
            d.Codigo = InsertarConNumeroLibre(l99.Conexion, d.Codigo != 0 ? d.Codigo : siguiente(), siguiente, [&](int n) {
                InsertarFila(l99, {"ANO", "COD", "FEC", "CLI"}, {d.Ano, n, d.Fecha, d.Cliente});
            });
        } catch (const db::ErrorBD& e) {
            throw db::ErrorBD(QString::fromUtf8("No se ha podido numerar la liquidación: ") + e.Mensaje());
        }
    }
    // Each ticked receipt re-read inside the transaction.
    double resto = anticipos;
    for (const Linea& l : lineas) {
        const Guardado g = Leer(t, l.Clave);
        if (!g.Existe || g.Bor == kMarca) conflicto = FalloLiquidacion{PrimeraLinea(l.Clave), QString::fromUtf8(kBorrado)};
        else if (g.Ant.isEmpty() && (g.Cob == kMarca || !g.Texto.isEmpty() || g.CodLiq != 0))
            conflicto = FalloLiquidacion{PrimeraLinea(l.Clave), QString::fromUtf8(kCobrado)};
        else if (g.Ant.isEmpty() && resto <= 0)
            conflicto = FalloLiquidacion{PrimeraLinea(l.Clave), QString::fromUtf8(kNoIncluir)};
        if (conflicto) break;
        const QVariantList clave{l.Clave.Ano, l.Clave.Serie, l.Clave.Factura, l.Clave.Recibo};
        if (!g.Ant.isEmpty()) {
            ActualizarFila(t, {"ANOLIQ", "CODLIQ"}, {d.Ano, d.Codigo}, kClave, clave);
        } else if (RedondearImporte(resto - g.Tot) >= 0) {
            resto = RedondearImporte(resto - g.Tot);
            // Collected by the settlement: nothing came in, so IMPCOB stays 0.
            ActualizarFila(t, {"ANOLIQ", "CODLIQ", "IMPCOB", "IMPPEN", "COB", "FPAG"},
                           {d.Ano, d.Codigo, 0.0, 0.0, kMarca, d.Fecha}, kClave, clave);
        } else {
            // The advance runs out on this receipt: 40 left against 70 gives a new TOT and IMPPEN
            // of 30, with 70 kept in IMPLIQ. COB stays unset so the 30 can still be collected, and
            // Deshacer relies on IMPLIQ to restore the amount.
            const double nuevo = RedondearImporte(g.Tot - resto);
            resto = 0;
            ActualizarFila(t, {"ANOLIQ", "CODLIQ", "IMPLIQ", "TOT", "IMPPEN"}, {d.Ano, d.Codigo, g.Tot, nuevo, nuevo},
                           kClave, clave);
        }
        const QString k = QString::number(l.Clave.Ano) + '|' + l.Clave.Serie + '|' + QString::number(l.Clave.Factura);
        if (!vistas.contains(k)) vistas.insert(k), tocadas.push_back(l.Clave);
    }
    // Gives up everything, including the undo of the previous version, and hands the caller back
    // the number it came with.
    if (conflicto) {
        tr.Deshacer();
        d.Codigo = codigoAntes;
        return conflicto;
    }
    ActualizarBloqueos(tocadas);
    // Called with all rows written but not yet confirmed; an exception thrown here keeps Confirmar
    // from being reached.
    if (Fallo) Fallo();
    tr.Confirmar();
    // Queued after the confirmation, so a settlement that was rolled back leaves no entry.
    if (nueva) l99.Encolar(1, {d.Ano, d.Codigo});
    t.Tabla->Refrescar();
    l99.Tabla->Refrescar();
    facturas.Tabla->Refrescar();
    return std::nullopt;
}

// Refuses under the same condition as a modification, then releases the receipts, deletes the
// settlement's row and recomputes the locks as one unit. The inner block ends that unit before the
// queueing and the refreshes.
std::optional<FalloLiquidacion> BorrarLiquidacion(int Ano, int Codigo) {
    const TablaFichero t = AbrirTablaFichero(28);
    const TablaFichero l99 = AbrirTablaFichero(99);
    const TablaFichero facturas = AbrirTablaFichero(19);
    {
        db::UnidadTrabajo tr(*t.Conexion);
        tr.Unir(l99.Conexion);
        tr.Unir(facturas.Conexion);
        if (LiquidacionConRecibosCobrados(Ano, Codigo)) {
            tr.Deshacer();
            return FalloLiquidacion{QString::fromUtf8("La Liquidación tiene recibos cobrados o agruapado"),
                                    QStringLiteral("No se puede borrar")};
        }
        QSet<QString> vistas;
        std::vector<ClaveRecibo> tocadas;
        FacturasDe(t, Ano, Codigo, vistas, tocadas);
        Deshacer(t, Ano, Codigo);
        l99.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(l99.Nombre, CondicionClave(l99, {"ANO", "COD"})),
                     {Ano, Codigo});
        ActualizarBloqueos(tocadas);
        tr.Confirmar();
    }
    l99.Encolar(2, {Ano, Codigo});
    t.Tabla->Refrescar();
    l99.Tabla->Refrescar();
    facturas.Tabla->Refrescar();
    return std::nullopt;
}

// Lists settled receipts, one row each, filtered by the settlement's date and customer; a 0 in the
// selection means no limit. Progreso is asked for each receipt, even those filtered out, and
// answering true stops the reading: the result is false and the rows added so far remain.
bool LeerLiquidaciones(db::TTablaMemoria& Tabla, const SeleccionLiquidaciones& s,
                       const std::function<bool(const QString&)>& Progreso) {
    Tabla.Vaciar();
    const TablaFichero t = AbrirTablaFichero(28);
    const TablaFichero l99 = AbrirTablaFichero(99);
    QStringList donde{t.Col("ANOLIQ") + " <> 0", t.Col("CODLIQ") + " <> 0"};
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                            .arg(Cols(t, {"ANO", "SER", "FAC", "COD", "ANT", "PAG", "FVTO", "TOT", "IMPLIQ", "ANOLIQ",
                                          "CODLIQ"}),
                                 t.Nombre, donde.join(" AND "), Cols(t, kClave));
    FechasFactura fechas;
    QHash<QString, QPair<int, int>> liquidaciones;  // FEC and CLI of each settlement
    int lin = 0;
    for (const QVariantList& f : t.Filas(sql)) {
        const ClaveRecibo c{EnteroDe(f[0]), TextoDe(f[1]), EnteroDe(f[2]), EnteroDe(f[3])};
        if (Progreso && Progreso(QStringLiteral("Recibo: ") + TextoRecibo(c))) return false;
        const int anoliq = EnteroDe(f[9]), codliq = EnteroDe(f[10]);
        const QString liq = QString::number(anoliq) + '.' + QString::number(codliq);
        // Date and customer are in table 99, so each settlement is looked up once and remembered
        // for its other receipts. One without a row there counts as date 0 and customer 0.
        if (!liquidaciones.contains(liq)) {
            ValoresFila v;
            const bool hallada = LeerFila(l99, {"FEC", "CLI"}, {"ANO", "COD"}, {anoliq, codliq}, v);
            liquidaciones.insert(liq, {hallada ? EnteroDe(v.value("FEC")) : 0, hallada ? EnteroDe(v.value("CLI")) : 0});
        }
        const auto [fecliq, cli] = liquidaciones.value(liq);
        if ((s.FechaInicial != 0 && fecliq < s.FechaInicial) || (s.FechaFinal != 0 && fecliq > s.FechaFinal) ||
            (s.Cliente != 0 && cli != s.Cliente))
            continue;
        const double tot = RealDe(f[7]), impliq = RealDe(f[8]);
        // The first amount is what remains owed and the second the original: 30 and 70 for a
        // partly paid receipt, 0 and TOT for the others.
        Tabla.AnadirFila({++lin, c.Ano, c.Serie, c.Factura, c.Recibo, EnteroDe(f[6]), impliq != 0 ? tot : impliq,
                          TextoDe(f[4]), EnteroDe(f[5]), impliq != 0 ? impliq : tot, cli,
                          fechas.Fecha(c.Ano, c.Serie, c.Factura), liq, fecliq});
    }
    return true;
}

}  // namespace vkt
