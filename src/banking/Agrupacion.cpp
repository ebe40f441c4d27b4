/*
 * Lists a customer's open receipts in a memory table, keeps the ticks set on them and binds the
 * ticked ones to a new group receipt. The table is filled first, the tick functions then work on
 * its LIN and INCLU fields, and RecibosMarcados turns the ticks into the keys that AgruparRecibos
 * writes in one transaction. The bond is a text key stored in each member, and the two listings at
 * the end find the members again through it. The tick functions that walk the table move its
 * current row, so a caller cannot count on its position afterwards.
 */
#include "banking/Agrupacion.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include "app/Aplicacion.h"
#include "banking/Recibos.h"
#include "data/TablasMemoria.h"
#include "data/Importes.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"

namespace vkt {

namespace {

const QString kMarca = QStringLiteral("*");
// The order of these columns must stay that of Valores, since the two are passed side by side as
// names and values.
const QStringList kClave{"ANO", "SER", "FAC", "COD"};

QVariantList Valores(const ClaveRecibo& c) { return {c.Ano, c.Serie, c.Factura, c.Recibo}; }

// Builds the test for an unset field; with blanco a single space counts as unset too. The list of
// candidates and the update that marks members share it, so both follow one rule of what is still
// open.
QString Vacio(const TablaFichero& t, const char* campo, bool blanco = false) {
    const QString c = t.Col(QString::fromLatin1(campo));
    return blanco ? QStringLiteral("(%1 = '' OR %1 = ' ' OR %1 IS NULL)").arg(c)
                  : QStringLiteral("(%1 = '' OR %1 IS NULL)").arg(c);
}

}  // namespace

// Keeps the date under a key such as "2024|A|15". The bars hold the parts apart: series "A1" with
// invoice 2 and series "A" with invoice 12 would otherwise give the same text. An invoice that is
// not found is kept as 0, so it is not looked up again either.
int FechasFactura::Fecha(int ano, const QString& ser, int fac) {
    const QString k = QString::number(ano) + '|' + ser + '|' + QString::number(fac);
    if (auto i = fechas_.constFind(k); i != fechas_.constEnd()) return *i;
    ValoresFila f;
    const int fec =
        LeerFila(AbrirTablaFichero(19), {"FEC"}, {"ANO", "SER", "COD"}, {ano, ser, fac}, f) ? EnteroDe(f.value("FEC")) : 0;
    fechas_.insert(k, fec);
    return fec;
}

// Cuts by fixed positions, so the text must keep its padding until here; trimming the whole key
// beforehand could shift or shorten the parts. The series alone is trimmed, to compare equal to
// the stored one.
ClaveRecibo DescomponerClave(const QString& Clave) {
    return ClaveRecibo{ValorEntero(Clave.mid(0, 4)), Clave.mid(4, 5).trimmed(), ValorEntero(Clave.mid(9, 8)),
                       ValorEntero(Clave.mid(17, 5))};
}

QString TextoRecibo(const ClaveRecibo& c) {
    return QString::number(c.Ano) + '.' + c.Serie + '.' + QString::number(c.Factura) + '.' + QString::number(c.Recibo);
}

void LeerRecibosAgrupables(db::TTablaMemoria& Tabla, int Cliente) {
    Tabla.Vaciar();
    const TablaFichero t = AbrirTablaFichero(28);
    // The order of the selected columns fixes the indexes f[0] to f[8] used below, so a new column
    // belongs at the end of the list. The customer is the one bound value.
    const QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM %10 WHERE %11 = ? AND %12 AND %13 "
                                       "ORDER BY %1, %2, %3, %4")
                            .arg(t.Col("ANO"), t.Col("SER"), t.Col("FAC"), t.Col("COD"), t.Col("TOT"), t.Col("FVTO"),
                                 t.Col("ANT"), t.Col("PAG"), t.Col("CLI"), t.Nombre, t.Col("CLI"), Vacio(t, "TEXTO"),
                                 Vacio(t, "COB", true));
    FechasFactura fechas;
    int lin = 0;
    for (const QVariantList& f : t.Filas(sql, {Cliente})) {
        const int ano = EnteroDe(f[0]), fac = EnteroDe(f[2]);
        const QString ser = TextoDe(f[1]);
        // An advance of 150.25 enters as -150.25, so ticking it lowers the group's total.
        const double tot = TextoDe(f[6]) == kMarca ? RedondearImporte(-RealDe(f[4])) : RealDe(f[4]);
        // The values follow the field order of kEspecificacionAgrupacion, not that of the query:
        // the customer, f[8], comes before the due date, f[5].
        Tabla.AnadirFila({++lin, ano, ser, fac, EnteroDe(f[3]), tot, EnteroDe(f[8]), EnteroDe(f[5]),
                          fechas.Fecha(ano, ser, fac), EnteroDe(f[7]), QString()});
    }
}

// Leaves the table on the line it changed. INCLU holds either the mark or an empty text, so two
// calls restore the line.
bool CambiarMarca(db::TTablaMemoria& Tabla, int Lin) {
    if (!Tabla.Locate({QStringLiteral("LIN")}, {Lin})) return false;
    const bool marcada = TextoDe(Tabla.Valor(QStringLiteral("INCLU"))) == kMarca;
    Tabla.Edit();
    Tabla.SetValor(QStringLiteral("INCLU"), marcada ? QString() : kMarca);
    Tabla.Post();
    return true;
}

// Adds up unrounded and rounds once at the end. The walk leaves the table past its last row.
double TotalMarcado(db::TTablaMemoria& Tabla) {
    double suma = 0;
    for (Tabla.First(); !Tabla.Eof(); Tabla.Next())
        if (TextoDe(Tabla.Valor(QStringLiteral("INCLU"))) == kMarca) suma += RealDe(Tabla.Valor(QStringLiteral("TOT")));
    return RedondearImporte(suma);
}

// Counts the lines that were not ticked before, as those are the ticked ones afterwards. With 100
// ticked and 40 and 60 not, the result is 100, now made up of the 40 and the 60.
double InvertirMarcas(db::TTablaMemoria& Tabla) {
    double total = 0;
    for (Tabla.First(); !Tabla.Eof(); Tabla.Next()) {
        const bool marcada = TextoDe(Tabla.Valor(QStringLiteral("INCLU"))) == kMarca;
        if (!marcada) total = RedondearImporte(total + RealDe(Tabla.Valor(QStringLiteral("TOT"))));
        Tabla.Edit();
        Tabla.SetValor(QStringLiteral("INCLU"), marcada ? QString() : kMarca);
        Tabla.Post();
    }
    return total;
}

// Collects each key together with its line number, because the walk follows the table's own order,
// and sorts on that number before dropping it.
std::vector<ClaveRecibo> RecibosMarcados(db::TTablaMemoria& Tabla) {
    std::vector<std::pair<int, ClaveRecibo>> r;
    for (Tabla.First(); !Tabla.Eof(); Tabla.Next())
        if (TextoDe(Tabla.Valor(QStringLiteral("INCLU"))) == kMarca)
            r.push_back({EnteroDe(Tabla.Valor(QStringLiteral("LIN"))),
                         ClaveRecibo{EnteroDe(Tabla.Valor(QStringLiteral("ANO"))), TextoDe(Tabla.Valor(QStringLiteral("SER"))),
                                     EnteroDe(Tabla.Valor(QStringLiteral("FAC"))),
                                     EnteroDe(Tabla.Valor(QStringLiteral("COD")))}});
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ClaveRecibo> v;
    for (auto& [lin, c] : r) v.push_back(c);
    return v;
}

int SiguienteNumeroRecibo(int Ano, const QString& Serie, int Factura) { return LeerSiguienteRecibo(Ano, Serie, Factura); }

// Tells about this moment only: another workstation can take the key right after. AgruparRecibos
// therefore relies on its insert and not on this answer.
bool ExisteRecibo(const ClaveRecibo& Recibo) {
    ValoresFila f;
    return LeerFila(AbrirTablaFichero(28), {"COD"}, kClave, Valores(Recibo), f);
}

// ReciboLibre is 0 on each way out except ReciboExiste. Any result other than Hecha leaves the
// files as they were, so the caller can correct the number or reload the list and call again.
ResultadoAgrupacion AgruparRecibos(const NuevoReciboAgrupado& r, const std::vector<ClaveRecibo>& Miembros,
                                   int& ReciboLibre, const std::function<void()>& Fallo) {
    ReciboLibre = 0;
    if (Miembros.empty()) return ResultadoAgrupacion::SinMarcar;
    const TablaFichero t = AbrirTablaFichero(28);
    const TablaFichero facturas = AbrirTablaFichero(19);
    const int tipo = TipoFormaPago(r.FormaPago);
    const QString clave = ClaveAgrupacionRecibo(r.Clave.Ano, r.Clave.Serie, r.Clave.Factura, r.Clave.Recibo);
    {
        db::UnidadTrabajo tr(*t.Conexion);
        // The invoices of file 19 are marked below, so their connection has to belong to the same
        // transaction as the receipts.
        tr.Unir(facturas.Conexion);
        // The group receipt first: a key another workstation holds (stored
        // or still uncommitted) makes the insert fail, and nothing is kept.
        try {
            InsertarFila(t,
                         {"ANO", "SER", "FAC", "COD", "CLI", "CCC", "PAG", "FVTO", "TOT", "REC", "TIP", "IMPPEN", "MODIMP"},
                         {r.Clave.Ano, r.Clave.Serie, r.Clave.Factura, r.Clave.Recibo, r.Cliente, r.Iban, r.FormaPago,
                          r.FechaVto, r.Importe, kMarca, tipo, r.Importe, kMarca});
        } catch (const db::ErrorBD&) {
            tr.Deshacer();
            // Takes the larger of two numbers, because a key held by an uncommitted insert
            // elsewhere may not show in the stored rows. If 4 was refused and the highest stored
            // is 3, the next number reads as 4 again, and the sum gives 5.
            ReciboLibre = std::max(r.Clave.Recibo + 1, SiguienteNumeroRecibo(r.Clave.Ano, r.Clave.Serie, r.Clave.Factura));
            return ResultadoAgrupacion::ReciboExiste;
        }
        // Each member only while it is still pending and in no group.
        const QString marcar = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 AND %4 AND %5")
                                   .arg(t.Nombre, t.Col("TEXTO"), CondicionClave(t, kClave), Vacio(t, "TEXTO"),
                                        Vacio(t, "COB", true));
        // Several members may come from one invoice; the set lets each invoice through once, so
        // its row is updated once.
        QSet<QString> vistas;
        std::vector<ClaveRecibo> facturasMarcadas;
        for (const ClaveRecibo& m : Miembros) {
            // The group receipt must not be its own member: it was inserted just above with no
            // TEXTO, so the update would accept it. A row count other than 1 means that the
            // receipt was grouped, collected or removed since the list was loaded, and one such
            // member undoes the whole group. The new key is bound first, as its place in the
            // statement comes before the condition.
            if (m == r.Clave || t.Ejecutar(marcar, QVariantList{clave} + Valores(m)) != 1) {
                tr.Deshacer();
                return ResultadoAgrupacion::SinMarcar;
            }
            const QString k = QString::number(m.Ano) + '|' + m.Serie + '|' + QString::number(m.Factura);
            if (!vistas.contains(k)) vistas.insert(k), facturasMarcadas.push_back(m);
        }
        for (const ClaveRecibo& f : facturasMarcadas)
            ActualizarFila(facturas, {"BLOCK"}, {kMarca}, {"ANO", "SER", "COD"}, {f.Ano, f.Serie, f.Factura});
        if (Fallo) Fallo();
        tr.Confirmar();
    }
    // Comes after the commit and outside the block of the transaction, so nothing is queued or
    // refreshed for a group that was rolled back.
    t.Encolar(1, Valores(r.Clave));
    t.Tabla->Refrescar();
    facturas.Tabla->Refrescar();
    return ResultadoAgrupacion::Hecha;
}

// Finds the members by the same text that AgruparRecibos stored in them, so both must build it
// with ClaveAgrupacionRecibo. There is no test of COB here: a member stays listed after it is
// collected.
void LeerRecibosAgrupados(db::TTablaMemoria& Tabla, const ClaveRecibo& a) {
    Tabla.Vaciar();
    const TablaFichero t = AbrirTablaFichero(28);
    const QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM %9 WHERE %10 = ? ORDER BY %1, %2, %3, %4")
                            .arg(t.Col("ANO"), t.Col("SER"), t.Col("FAC"), t.Col("COD"), t.Col("CLI"), t.Col("IMPPEN"),
                                 t.Col("FVTO"), t.Col("PAG"), t.Nombre, t.Col("TEXTO"));
    int lin = 0;
    for (const QVariantList& f : t.Filas(sql, {ClaveAgrupacionRecibo(a.Ano, a.Serie, a.Factura, a.Recibo)}))
        Tabla.AnadirFila({++lin, EnteroDe(f[0]), TextoDe(f[1]), EnteroDe(f[2]), EnteroDe(f[3]), EnteroDe(f[4]),
                          RealDe(f[5]), EnteroDe(f[6]), EnteroDe(f[7])});
}

// Walks the members sorted by their group key, so those of one group stand together. The group
// receipt is read once, at the first member, and its values and the verdict in fuera hold until
// the key changes.
bool LeerAgrupaciones(db::TTablaMemoria& Tabla, const SeleccionAgrupaciones& s,
                      const std::function<bool(const QString&)>& Progreso) {
    Tabla.Vaciar();
    const TablaFichero t = AbrirTablaFichero(28);
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM %10 WHERE %5 <> '' AND %5 IS NOT NULL "
                       "ORDER BY %5, %1, %2, %3, %4")
            .arg(t.Col("ANO"), t.Col("SER"), t.Col("FAC"), t.Col("COD"), t.Col("TEXTO"), t.Col("CLI"), t.Col("PAG"),
                 t.Col("FVTO"), t.Col("TOT"), t.Nombre);
    FechasFactura fechas;
    QString anterior;
    bool fuera = false;
    int lin = 0, fvto = 0, pag = 0;
    double tot = 0;
    QString rec;
    for (const QVariantList& f : t.Filas(sql)) {
        const ClaveRecibo m{EnteroDe(f[0]), TextoDe(f[1]), EnteroDe(f[2]), EnteroDe(f[3])};
        // A cancel leaves the rows added so far in the table; the caller has to discard them.
        if (Progreso && Progreso(QStringLiteral("Recibo: ") + TextoRecibo(m))) return false;
        const QString texto = f[4].toString();
        // The query leaves out empty keys, so the first row differs from the empty start value and
        // opens a group.
        if (texto != anterior) {
            anterior = texto;
            const ClaveRecibo g = DescomponerClave(texto);
            rec = TextoRecibo(g);
            ValoresFila a;
            // A group whose group receipt is gone shows zeros and passes no
            // selection of customer, series or payment method.
            const bool hallado = LeerFila(t, {"FVTO", "TOT", "CLI", "SER", "PAG"}, kClave, Valores(g), a);
            fvto = hallado ? EnteroDe(a.value("FVTO")) : 0;
            tot = hallado ? RealDe(a.value("TOT")) : 0;
            pag = hallado ? EnteroDe(a.value("PAG")) : 0;
            const int cli = hallado ? EnteroDe(a.value("CLI")) : 0;
            const QString ser = hallado ? TextoDe(a.value("SER")) : QString();
            fuera = false;
            // Both bounds are inclusive and 0 leaves a side open. With bounds of 100 and 200, due
            // dates 100 and 200 stay and 201 falls out.
            if (fvto != 0) fuera = (s.FechaInicial != 0 && s.FechaInicial > fvto) || (s.FechaFinal != 0 && s.FechaFinal < fvto);
            fuera = fuera || (s.Cliente != 0 && s.Cliente != cli) || (!s.Serie.isEmpty() && s.Serie != ser) ||
                    (s.FormaPago != 0 && s.FormaPago != pag);
        }
        if (fuera) continue;
        // The due date, payment method and total of the group repeat on each row, while the
        // customer comes from the member itself. Skipped members use up no line number.
        Tabla.AnadirFila({++lin, fvto, pag, tot, EnteroDe(f[5]), fechas.Fecha(m.Ano, m.Serie, m.Factura), m.Ano, m.Serie,
                          m.Factura, m.Recibo, EnteroDe(f[7]), RealDe(f[8]), EnteroDe(f[6]), rec});
    }
    return true;
}

}  // namespace vkt
