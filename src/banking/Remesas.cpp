/*
 * Finds, loads, saves and deletes remittances: headers in file 29, lines in file 30, and the
 * receipts (28) and invoices (19) they affect. BuscarRecibosPendientes or CargarRemesa fills a
 * work table, its INCLU marks are changed there, and EscribirRemesa stores the marked rows. Saving
 * claims each receipt by writing the remittance number and the collection data on it; replacing or
 * deleting releases them, and after either change the invoice's BLOCK is worked out again. Saves
 * and deletions each run in one transaction, and the upload queue is fed only after the commit.
 */
#include "banking/Remesas.h"

#include <QStringList>

#include "data/Importes.h"
#include "data/TablasFichero.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"

namespace vkt {

namespace {

// The value of a flag that is set, used for COB, BOR, INCLU, MOD and BLOCK alike; code here
// compares with it exactly, so other text counts as not set.
const QString kMarca = QStringLiteral("*");

// SQL condition that takes NULL, an empty string and a single space as equally blank, since a flag
// may be stored in any of those ways.
QString Vacio(const QString& col) { return QStringLiteral("COALESCE(%1, '') IN ('', ' ')").arg(col); }
QString Cero(const QString& col) { return QStringLiteral("COALESCE(%1, 0) = 0").arg(col); }

bool Contiene(const QString& texto, std::initializer_list<const char*> palabras) {
    for (const char* p : palabras)
        if (texto.contains(QLatin1String(p), Qt::CaseInsensitive)) return true;
    return false;
}
// An engine error that means another workstation holds or has just written the row.
bool EsConflicto(const db::ErrorBD& e) {
    // The judgement rests on the text of the message, whatever its case. The words cover both
    // locks and repeated keys, because a second insert of the same number is also a clash between
    // workstations. Callers rethrow whatever does not match.
    return Contiene(e.Mensaje(), {"lock", "conflict", "deadlock", "busy", "unique", "primary", "duplicate",
                                  "violation", "constraint"});
}

// The order is a contract: EscribirRemesa pairs its values with these names by position, and the
// stored version is compared in this same order. A field added here needs its value at the same
// place there. COD is left out because it is the key, and BOR because it is appended where it is
// read.
const QStringList kCampos29{"FEC", "CODENT", "NOMENT", "CCC", "NOR", "TIPCAR", "TIP", "FVTO", "SERBUS", "PERCON",
                            "SERCON", "DOCCON", "MOD", "TOT", "REC", "SER", "BDCON", "NUMID"};

// The number comes from the caller, as COD is not among the columns read. BOR must have been asked
// for besides kCampos29, or Borrada would stay false.
CabeceraRemesa CabeceraDe(int n, const ValoresFila& f) {
    CabeceraRemesa c;
    c.Codigo = n;
    c.Fecha = EnteroDe(f.value("FEC"));
    c.Cuenta = EnteroDe(f.value("CODENT"));
    c.CCC = TextoDe(f.value("CCC"));
    c.Norma = EnteroDe(f.value("NOR"));
    c.TipoCargo = EnteroDe(f.value("TIPCAR"));
    c.Tipo = EnteroDe(f.value("TIP"));
    c.FVto = EnteroDe(f.value("FVTO"));
    c.SerieBusqueda = TextoDe(f.value("SERBUS"));
    c.PeriodoCon = TextoDe(f.value("PERCON"));
    c.SerieCon = TextoDe(f.value("SERCON"));
    c.DocumentoCon = EnteroDe(f.value("DOCCON"));
    c.SerieContabilizacion = TextoDe(f.value("SER"));
    c.BDatos = TextoDe(f.value("BDCON"));
    c.NumeroID = EnteroDe(f.value("NUMID"));
    c.Total = RealDe(f.value("TOT"));
    c.Recibos = EnteroDe(f.value("REC"));
    c.Borrada = TextoDe(f.value("BOR")) == kMarca;
    return c;
}

// The invoice's block flag after a change of its receipts.
void BloqueoFactura(const TablaFichero& facturas, int Ano, const QString& Serie, int Factura) {
    // One collected, grouped or settled receipt is enough to block the invoice. The answer comes
    // from the receipts as they stand, so this has to run after the change to them; run earlier,
    // it would store the old state.
    const bool bloqueada = FacturaConRecibosCobrados(28, Ano, Serie, Factura) ||
                           FacturaConRecibosAgrupados(28, Ano, Serie, Factura) ||
                           FacturaConRecibosLiquidados(28, Ano, Serie, Factura);
    ActualizarFila(facturas, {"BLOCK"}, {bloqueada ? kMarca : QString()}, {"ANO", "SER", "COD"}, {Ano, Serie, Factura});
}

// Releases every receipt of remittance n (inside the caller's transaction).
void LiberarRecibosRemesa(const TablaFichero& lineas, const TablaFichero& recibos, const TablaFichero& facturas,
                          int n) {
    const auto filas = lineas.Filas(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %7 = ? ORDER BY %1, %2, %3, %4")
                                        .arg(lineas.Col("ANO"), lineas.Col("SER"), lineas.Col("FAC"), lineas.Col("REC"),
                                             lineas.Col("TOT"), lineas.Nombre, lineas.Col("COD")),
                                    {n});
    // The amount of the line returns to IMPPEN and IMPCOB goes to 0: a line of 120.50 leaves
    // 120.50 pending. The last bound value is tested against REM, so releasing remittance 7 does
    // not touch a receipt that now belongs to 8.
    for (const QVariantList& f : filas) {
        const int ano = EnteroDe(f[0]), fac = EnteroDe(f[2]), rec = EnteroDe(f[3]);
        const QString ser = TextoDe(f[1]);
        // Only a receipt still in this remittance goes back to pending.
        const int cambiados = recibos.Ejecutar(
            QStringLiteral("UPDATE %1 SET %2 = 0, %3 = '', %4 = 0, %5 = 0, %6 = ?, %7 = '' WHERE %8 AND %2 = ?")
                .arg(recibos.Nombre, recibos.Col("REM"), recibos.Col("COB"), recibos.Col("FPAG"), recibos.Col("IMPCOB"),
                     recibos.Col("IMPPEN"), recibos.Col("CTACOB"), CondicionClave(recibos, {"ANO", "SER", "FAC", "COD"})),
            {RealDe(f[4]), ano, ser, fac, rec, n});
        // With no row changed the receipt was not in this remittance any more, and its invoice
        // needs no new BLOCK.
        if (cambiados > 0) BloqueoFactura(facturas, ano, ser, fac);
    }
}

void BorrarRemesa(const TablaFichero& cabeceras, const TablaFichero& lineas, int n) {
    // Removes the rows for good and releases nothing. LiberarRecibosRemesa finds the receipts
    // through these lines, so it has to run first.
    lineas.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(lineas.Nombre, lineas.Col("COD")), {n});
    cabeceras.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(cabeceras.Nombre, cabeceras.Col("COD")), {n});
}

// These three read a column of the row on which the work table is placed, converted to text,
// integer or real.
QString T(db::TTablaMemoria& t, const char* c) { return TextoDe(t.Valor(QString::fromLatin1(c))); }
int I(db::TTablaMemoria& t, const char* c) { return EnteroDe(t.Valor(QString::fromLatin1(c))); }
double R(db::TTablaMemoria& t, const char* c) { return RealDe(t.Valor(QString::fromLatin1(c))); }

}  // namespace

// Year, series, invoice and receipt joined by dots, as in "2024.A.15.1"; it serves for progress
// lines, for the refusal of a save and as the SEPA debit reference.
QString TextoRecibo(int Ano, const QString& Serie, int Factura, int Recibo) {
    return QString::number(Ano) + u'.' + Serie + u'.' + QString::number(Factura) + u'.' + QString::number(Recibo);
}

// MAX over an empty file gives NULL, which leads to 1. Headers only marked as deleted still count,
// so their numbers are not offered again. Nothing is reserved: two workstations may get the same
// number, and EscribirRemesa then answers NumeroOcupado to the later one.
int SiguienteNumeroRemesa() {
    const TablaFichero t = AbrirTablaFichero(29);
    QVariantList f;
    if (t.Conexion->LeerPrimeraFila(QStringLiteral("SELECT MAX(%1) FROM %2").arg(t.Col("COD"), t.Nombre), {}, f) &&
        !f.isEmpty() && !db::EsValorNulo(f[0]))
        return EnteroDe(f[0]) + 1;
    return 1;
}

// A header marked as deleted is returned too, with Borrada set; nullopt means that there is no
// row.
std::optional<CabeceraRemesa> LeerCabeceraRemesa(int Remesa) {
    ValoresFila f;
    if (!LeerFila(AbrirTablaFichero(29), kCampos29 + QStringList{"BOR"}, {"COD"}, {Remesa}, f)) return std::nullopt;
    return CabeceraDe(Remesa, f);
}

namespace {

// The columns that take part in the comparison of stored lines. A change in any of them, INCLU and
// LIN included, makes the version differ.
const QStringList kCamposLinea30{"LIN", "ANO", "SER", "FAC", "REC", "CLI", "NOM", "TOT", "CCC", "FVTO", "FECF", "INCLU"};

// The lines of a remittance as stored, each a list of values, in line order.
QVariantList LineasGuardadasRemesa(const TablaFichero& lin, int Remesa) {
    QStringList columnas;
    for (const QString& c : kCamposLinea30) columnas << lin.Col(c);
    QVariantList r;
    // Each row is wrapped in a QVariant so that it enters as one element; appending the bare list
    // would spill its values into the result.
    for (const QVariantList& f : lin.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                                               .arg(columnas.join(','), lin.Nombre, lin.Col("COD"), lin.Col("LIN")),
                                           {Remesa}))
        r << QVariant(f);
    return r;
}

}  // namespace

// A snapshot to compare later: the 18 fields of kCampos29 and BOR, then one element per line, so
// three lines give 19 + 3 = 22 elements. EscribirRemesa splits it at that same point. Empty when
// the header does not exist, and an empty version turns the comparison off.
QVariantList VersionRemesa(int Remesa) {
    const TablaFichero t = AbrirTablaFichero(29);
    QStringList columnas;
    for (const QString& c : kCampos29 + QStringList{"BOR"}) columnas << t.Col(c);
    QVariantList f;
    if (!t.Conexion->LeerPrimeraFila(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columnas.join(','), t.Nombre, t.Col("COD")), {Remesa}, f))
        return {};
    return f + LineasGuardadasRemesa(AbrirTablaFichero(30), Remesa);
}

// Fills the work table with the receipts that can enter a remittance, all of them marked as
// included. Returns true when Progreso asks to stop; the rows added up to then remain in the
// table.
bool BuscarRecibosPendientes(db::TTablaMemoria& Lineas, const BusquedaRemesa& b,
                             const std::function<bool(const QString&)>& Progreso) {
    Lineas.Vaciar();
    const TablaFichero r = AbrirTablaFichero(28);
    const TablaFichero f = AbrirTablaFichero(19);
    const TablaFichero c = AbrirTablaFichero(10);
    const auto R_ = [&](const char* n) { return QStringLiteral("r.") + r.Col(QString::fromLatin1(n)); };
    // These four conditions hold for every search and bind no value; the optional ones below do,
    // so donde and v must grow in the same order.
    QStringList donde{Vacio(R_("COB")), Vacio(R_("BOR")), Vacio(R_("TEXTO")), Vacio(R_("ANT"))};
    QVariantList v;
    // The comma operator keeps the condition and its value under the same if; separating them
    // would leave a value with no marker.
    if (b.Ano != 0) donde << R_("ANO") + QStringLiteral(" = ?"), v << b.Ano;
    if (!b.Serie.isEmpty()) donde << R_("SER") + QStringLiteral(" = ?"), v << b.Serie;
    if (b.DesdeFVto != 0) donde << R_("FVTO") + QStringLiteral(" >= ?"), v << b.DesdeFVto;
    if (b.HastaFVto != 0) donde << R_("FVTO") + QStringLiteral(" <= ?"), v << b.HastaFVto;
    // Both joins are LEFT so that a receipt without invoice or customer row still appears. Each
    // arg call fills the lowest markers left: %1 to %9, then %10 to %19, then %20 and %21. The
    // loop reads the columns by position, so the order of the SELECT matters.
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9, f.%10, f.%11, f.%12, c.%13 FROM %14 r "
                       "LEFT JOIN %15 f ON f.%16 = %1 AND f.%17 = %2 AND f.%18 = %3 "
                       "LEFT JOIN %19 c ON c.%20 = %7 WHERE %21 ORDER BY %1, %2, %3, %4")
            .arg(R_("ANO"), R_("SER"), R_("FAC"), R_("COD"), R_("TOT"), R_("FVTO"), R_("CLI"), R_("CCC"), R_("TIP"))
            .arg(f.Col("FEC"), f.Col("BOR"), f.Col("NOM"), c.Col("NOM"), r.Nombre, f.Nombre, f.Col("ANO"), f.Col("SER"),
                 f.Col("COD"), c.Nombre)
            .arg(c.Col("COD"), donde.join(QStringLiteral(" AND ")));
    int lin = 0;
    for (const QVariantList& x : r.Filas(sql, v)) {
        const int ano = EnteroDe(x[0]), fac = EnteroDe(x[2]), rec = EnteroDe(x[3]);
        const QString ser = TextoDe(x[1]);
        // Asked before the filters below, so the progress also names receipts that end up left
        // out.
        if (Progreso && Progreso(QStringLiteral("Recibo: ") + TextoRecibo(ano, ser, fac, rec))) return true;
        // Column 10 is the BOR of the invoice. It is NULL when the join found none, and such a
        // receipt goes on.
        if (TextoDe(x[10]) == kMarca) continue;
        if (b.Tipo != 0 && EnteroDe(x[8]) != b.Tipo) continue;
        Lineas.Append();
        // Counted after the filters, so the numbers run 1, 2, 3 without gaps.
        Lineas.SetValor("LIN", ++lin);
        Lineas.SetValor("COD", b.Remesa);
        Lineas.SetValor("ANO", ano);
        Lineas.SetValor("SER", ser);
        Lineas.SetValor("FAC", fac);
        Lineas.SetValor("REC", rec);
        Lineas.SetValor("TOT", RealDe(x[4]));
        Lineas.SetValor("FVTO", EnteroDe(x[5]));
        Lineas.SetValor("CLI", EnteroDe(x[6]));
        // A receipt with an invoice takes the name written on that invoice; with invoice 0 it
        // takes the customer's. The cut is at 50 characters, and at 34 for the account.
        Lineas.SetValor("NOM", (fac != 0 ? TextoDe(x[11]) : TextoDe(x[12])).left(50));
        Lineas.SetValor("CCC", TextoDe(x[7]).left(34));
        Lineas.SetValor("FECF", EnteroDe(x[9]));
        Lineas.SetValor("INCLU", kMarca);
        Lineas.Post();
    }
    return false;
}

std::optional<CabeceraRemesa> CargarRemesa(int Remesa, db::TTablaMemoria& Lineas,
                                           const std::function<void(const QString&)>& Progreso) {
    // Emptied before the header is looked up, so an unknown number leaves no rows of an earlier
    // load.
    Lineas.Vaciar();
    std::optional<CabeceraRemesa> c = LeerCabeceraRemesa(Remesa);
    if (!c) return c;
    double total = 0;
    int n = 0;
    for (const LineaRemesa& l : LineasRemesa(Remesa)) {
        if (Progreso) Progreso(QStringLiteral("Recibo ") + TextoRecibo(l.Ano, l.Serie, l.Factura, l.Recibo));
        Lineas.Append();
        Lineas.SetValor("LIN", l.Linea);
        Lineas.SetValor("COD", Remesa);
        Lineas.SetValor("ANO", l.Ano);
        Lineas.SetValor("SER", l.Serie);
        Lineas.SetValor("FAC", l.Factura);
        Lineas.SetValor("REC", l.Recibo);
        Lineas.SetValor("FECF", l.FechaFactura);
        Lineas.SetValor("FVTO", l.FVto);
        Lineas.SetValor("CLI", l.Cliente);
        Lineas.SetValor("NOM", l.Nombre.left(50));
        Lineas.SetValor("CCC", l.CCC.left(34));
        Lineas.SetValor("TOT", l.Total);
        Lineas.SetValor("INCLU", kMarca);
        Lineas.Post();
        // Rounded at every step so that binary fractions do not pile up over many lines.
        total = RedondearImporte(total + l.Total);
        ++n;
    }
    // The count and total returned come from the lines just loaded and replace those stored in the
    // header.
    c->Recibos = n;
    c->Total = total;
    return c;
}

std::vector<LineaRemesa> LineasRemesa(int Remesa, bool PorCliente) {
    const TablaFichero t = AbrirTablaFichero(30);
    // These names, the positions f[0] to f[10] and the members of LineaRemesa share one order;
    // change one and the other two must follow.
    const QStringList campos{"LIN", "ANO", "SER", "FAC", "REC", "CLI", "NOM", "CCC", "TOT", "FVTO", "FECF"};
    QStringList cols, orden;
    for (const QString& c : campos) cols << t.Col(c);
    // By customer for norm 58, otherwise by line number; COD has a single value under the WHERE,
    // so LIN alone decides there.
    const QStringList claves = PorCliente ? QStringList{"CLI", "ANO", "SER", "FAC", "REC"} : QStringList{"COD", "LIN"};
    for (const QString& c : claves) orden << t.Col(c);
    std::vector<LineaRemesa> r;
    for (const QVariantList& f :
         t.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                     .arg(cols.join(QStringLiteral(", ")), t.Nombre, t.Col("COD"), orden.join(QStringLiteral(", "))),
                 {Remesa}))
        r.push_back({EnteroDe(f[0]), EnteroDe(f[1]), TextoDe(f[2]), EnteroDe(f[3]), EnteroDe(f[4]), EnteroDe(f[5]),
                     TextoDe(f[6]), TextoDe(f[7]), RealDe(f[8]), EnteroDe(f[9]), EnteroDe(f[10])});
    return r;
}

// Walks the whole table and leaves it at its end, so a caller that needs the current row must go
// back to it.
Seleccion ContarIncluidos(db::TTablaMemoria& Lineas) {
    Seleccion s;
    for (Lineas.First(); !Lineas.Eof(); Lineas.Next())
        if (T(Lineas, "INCLU") == kMarca) {
            ++s.Recibos;
            s.Total = RedondearImporte(s.Total + R(Lineas, "TOT"));
        }
    return s;
}

// Whatever is not exactly the mark becomes marked. This walk too leaves the table at its end.
void InvertirSeleccion(db::TTablaMemoria& Lineas) {
    for (Lineas.First(); !Lineas.Eof(); Lineas.Next()) {
        Lineas.Edit();
        Lineas.SetValor("INCLU", T(Lineas, "INCLU") == kMarca ? QString() : kMarca);
        Lineas.Post();
    }
}

// Saves a new remittance or replaces a stored one. The refusals (changed since it was read, number
// in use, receipt taken) come back in Resultado before Confirmar is reached; other errors are
// thrown. The header is also an output: Recibos, Total and, for a posted one, the accounting
// references are set on it.
GrabacionRemesa EscribirRemesa(CabeceraRemesa& c, db::TTablaMemoria& Lineas, bool Nueva,
                               const std::function<void()>& Fallo) {
    const TablaFichero cab = AbrirTablaFichero(29);
    const TablaFichero lin = AbrirTablaFichero(30);
    const TablaFichero rec = AbrirTablaFichero(28);
    const TablaFichero fac = AbrirTablaFichero(19);
    const TablaFichero ban = AbrirTablaFichero(7);
    const int n = c.Codigo;
    GrabacionRemesa g;
    // The included lines, read before anything is written.
    struct Incluida {
        int Ano;
        QString Ser;
        int Fac, Rec, Cli;
        QString Nom, Ccc;
        double Tot;
        int Fvto, Fecf;
    };
    std::vector<Incluida> incluidas;
    for (Lineas.First(); !Lineas.Eof(); Lineas.Next())
        if (T(Lineas, "INCLU") == kMarca)
            incluidas.push_back({I(Lineas, "ANO"), T(Lineas, "SER"), I(Lineas, "FAC"), I(Lineas, "REC"), I(Lineas, "CLI"),
                                 T(Lineas, "NOM"), T(Lineas, "CCC"), R(Lineas, "TOT"), I(Lineas, "FVTO"),
                                 I(Lineas, "FECF")});
    ValoresFila cuenta;
    LeerFila(ban, {"NOMENT", "CTACON"}, {"COD"}, {c.Cuenta}, cuenta);
    // Kept outside the transaction block because the upload queue needs it after the commit.
    int lineasViejas = 0;  // lines of the old version deleted
    const QString ctacon = TextoDe(cuenta.value("CTACON"));
    try {
        db::UnidadTrabajo tr(*cab.Conexion);
        // Brings the connections of the other three files into the same unit, so that one
        // Confirmar covers them all.
        for (const TablaFichero* t : {&lin, &rec, &fac}) tr.Unir(t->Conexion);
        if (!Nueva && !c.Leida.isEmpty()) {
            // The header is taken (locked) only while it is still as the form
            // read it: a save of another workstation since, or one under way,
            // refuses this one.
            QString donde = cab.Col("COD") + " = ?";
            QVariantList condicion{n};
            const QStringList columnas = kCampos29 + QStringList{"BOR"};
            for (int i = 0; i < columnas.size(); ++i) {
                const QVariant& v = c.Leida.value(i);
                // In SQL "= ?" does not match NULL, so a field read as NULL needs IS NULL and
                // binds no value; otherwise an untouched header would look changed.
                if (db::EsValorNulo(v)) {
                    donde += " AND " + cab.Col(columnas[i]) + " IS NULL";
                } else {
                    donde += " AND " + cab.Col(columnas[i]) + " = ?";
                    condicion << v;
                }
            }
            int tomada = 0;
            try {
                // Setting COD to itself alters no data, but it makes the engine take the row and
                // report how many matched: 1 while every field is as read, 0 after any change.
                tomada = cab.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE ").arg(cab.Nombre, cab.Col("COD")) + donde,
                                      condicion);
            } catch (const db::ErrorBD& e) {
                // A lock held by another workstation leaves tomada at 0 and so ends as Modificada,
                // not as an error.
                if (!EsConflicto(e)) throw;
            }
            // The header held, the lines are compared with those read.
            if (tomada == 0 || LineasGuardadasRemesa(lin, n) != c.Leida.mid(columnas.size())) {
                g.Resultado = ResultadoRemesa::Modificada;
                return g;
            }
        }
        ValoresFila viejo;
        if (LeerFila(cab, {"PERCON", "SERCON", "DOCCON", "BOR"}, {"COD"}, {n}, viejo)) {
            const bool borrada = TextoDe(viejo.value("BOR")) == kMarca;
            // A new remittance may take the number of one marked as deleted, whose rows are
            // replaced below, but not that of a live one.
            if (Nueva && !borrada) {
                g.Resultado = ResultadoRemesa::NumeroOcupado;
                return g;
            }
            // A posted remittance replaced keeps its accounting references.
            if (EnteroDe(viejo.value("DOCCON")) != 0) {
                // This also applies to a new remittance that takes the number of a deleted, posted
                // one.
                c.PeriodoCon = TextoDe(viejo.value("PERCON"));
                c.SerieCon = TextoDe(viejo.value("SERCON"));
                c.DocumentoCon = EnteroDe(viejo.value("DOCCON"));
            }
            // Has to come before the deletion, which removes the lines it reads, and before the
            // claims: receipts that stay in the remittance become pending again and so pass the
            // conditions of the claim. One marked as deleted had its receipts released by
            // EliminarRemesa.
            if (!borrada) LiberarRecibosRemesa(lin, rec, fac, n);
            lineasViejas = int(lin.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(lin.Col("COD"), lin.Nombre), {n}).size());
            BorrarRemesa(cab, lin, n);
        }
        c.Recibos = int(incluidas.size());
        c.Total = 0;
        for (const Incluida& l : incluidas) c.Total = RedondearImporte(c.Total + l.Tot);
        // One value for each name of kCampos29, in its order; kMarca falls on MOD.
        const QVariantList valores{c.Fecha, c.Cuenta, TextoDe(cuenta.value("NOMENT")), c.CCC, c.Norma, c.TipoCargo,
                                   c.Tipo, c.FVto, c.SerieBusqueda, c.PeriodoCon, c.SerieCon, c.DocumentoCon, kMarca,
                                   c.Total, c.Recibos, c.SerieContabilizacion, c.BDatos, c.NumeroID};
        try {
            InsertarFila(cab, QStringList{"COD"} + kCampos29, QVariantList{n} + valores);
        } catch (const db::ErrorBD& e) {
            // The number was free when read above, so a clash here means that another workstation
            // inserted it in between.
            if (!EsConflicto(e)) throw;
            g.Resultado = ResultadoRemesa::NumeroOcupado;
            return g;
        }
        int k = 0;
        for (const Incluida& l : incluidas) {
            // Claimed only while still pending and in no remittance.
            int tomados = 0;
            try {
                // Test and claim are a single statement, so no other workstation can slip in
                // between them. The receipt becomes collected in full: COB marked, IMPCOB with the
                // line's total, IMPPEN at 0, and the date, account and bank of the remittance.
                tomados = rec.Ejecutar(
                    QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ?, %6 = 0, %7 = ?, %8 = ? "
                                   "WHERE %9 AND %10 AND %11 AND %12 AND %13")
                        .arg(rec.Nombre, rec.Col("REM"), rec.Col("COB"), rec.Col("FPAG"), rec.Col("IMPCOB"),
                             rec.Col("IMPPEN"), rec.Col("CTACOB"), rec.Col("BAN"),
                             CondicionClave(rec, {"ANO", "SER", "FAC", "COD"}))
                        .arg(Vacio(rec.Col("COB")), Cero(rec.Col("REM")), Vacio(rec.Col("BOR")),
                             Vacio(rec.Col("TEXTO"))),
                    {n, kMarca, c.Fecha, l.Tot, ctacon, c.Cuenta, l.Ano, l.Ser, l.Fac, l.Rec});
            } catch (const db::ErrorBD& e) {
                if (!EsConflicto(e)) throw;
            }
            // No row met the conditions, or another workstation held it. One such receipt refuses
            // the whole save, and its text goes back to the caller.
            if (tomados == 0) {
                g.Resultado = ResultadoRemesa::ReciboTomado;
                g.Recibo = TextoRecibo(l.Ano, l.Ser, l.Fac, l.Rec);
                return g;
            }
            InsertarFila(lin,
                         {"COD", "LIN", "ANO", "SER", "FAC", "REC", "CLI", "NOM", "TOT", "CCC", "FVTO", "FECF", "INCLU"},
                         {n, ++k, l.Ano, l.Ser, l.Fac, l.Rec, l.Cli, l.Nom, l.Tot, l.Ccc, l.Fvto, l.Fecf, kMarca});
            BloqueoFactura(fac, l.Ano, l.Ser, l.Fac);
        }
        // Runs with everything written and nothing committed, so an exception thrown from it takes
        // the same way out as an engine error.
        if (Fallo) Fallo();
        tr.Confirmar();
    } catch (...) {
        // The open tables are refreshed on failure as well, and the error then goes on to the
        // caller.
        for (const TablaFichero* t : {&cab, &lin, &rec, &fac}) t->Tabla->Refrescar();
        throw;
    }
    // The web upload learns of the rows after the commit.
    for (int k = int(incluidas.size()) + 1; k <= lineasViejas; ++k) lin.Encolar(2, {n, k});
    // Operation 1 goes to rows written and 2 to rows gone. When five lines become three, only 4
    // and 5 are queued with 2, because 1 to 3 exist again.
    cab.Encolar(1, {n});
    for (int k = 1; k <= int(incluidas.size()); ++k) lin.Encolar(1, {n, k});
    for (const TablaFichero* t : {&cab, &lin, &rec, &fac}) t->Tabla->Refrescar();
    return g;
}

// Releases the receipts and then either marks or removes the remittance. A posted one (DOCCON not
// 0) keeps its header with BOR set and its lines; any other loses its rows.
void EliminarRemesa(int Remesa) {
    const TablaFichero cab = AbrirTablaFichero(29);
    const TablaFichero lin = AbrirTablaFichero(30);
    const TablaFichero rec = AbrirTablaFichero(28);
    const TablaFichero fac = AbrirTablaFichero(19);
    bool posteada = true;
    int lineas = 0;
    {
        db::UnidadTrabajo tr(*cab.Conexion);
        for (const TablaFichero* t : {&lin, &rec, &fac}) tr.Unir(t->Conexion);
        ValoresFila f;
        // Nothing has been written at this point, so an unknown number simply ends the call.
        if (!LeerFila(cab, {"DOCCON", "BOR"}, {"COD"}, {Remesa}, f)) return;
        // One already marked had its receipts released the first time, so the release is not
        // repeated.
        if (TextoDe(f.value("BOR")) != kMarca) LiberarRecibosRemesa(lin, rec, fac, Remesa);
        posteada = EnteroDe(f.value("DOCCON")) != 0;
        // Counted before the deletion, since the queue needs one entry for each line that goes.
        lineas = int(lin.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(lin.Col("COD"), lin.Nombre), {Remesa}).size());
        if (posteada)
            ActualizarFila(cab, {"BOR"}, {kMarca}, {"COD"}, {Remesa});
        else
            BorrarRemesa(cab, lin, Remesa);
        tr.Confirmar();
    }
    // Rows left the files only in this case; the block above has closed the transaction before
    // anything is queued.
    if (!posteada) {
        cab.Encolar(2, {Remesa});
        for (int k = 1; k <= lineas; ++k) lin.Encolar(2, {Remesa, k});
    }
    for (const TablaFichero* t : {&cab, &lin, &rec, &fac}) t->Tabla->Refrescar();
}

}  // namespace vkt
