/*
 * Loads receipts and uncollected delivery notes into an in-memory list, reorders that list, and
 * writes an edited line back to the database. LeerDatosRecibos fills the list and numbers its rows
 * in LIN, and LineaDeTabla turns one of those rows into a LineaRecibo. ComprobarRecibo checks what
 * the screen holds; PrepararGrabacion then settles the questions to the user and leaves its
 * answers in a GrabacionRecibo, which EscribirRecibo reads, so it has to run first. Receipts of
 * invoices live in file 28 and those of delivery notes in file 103, and Albaran() of the line
 * chooses between them. EscribirRecibo keeps the receipt, its remainder and the parent document in
 * step within one transaction.
 */
#include "banking/Recibos.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "app/Aplicacion.h"
#include "data/Importes.h"
#include "data/TablasFichero.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/FilasFichero.h"
#include "einvoice/Vencimientos.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/security/ClaveSegura.h"
#include "platform/ui/Avisos.h"
#include "recordbar/OrdenMemoria.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// The value of a flag column that is set. A cleared flag is written as an empty string, and the
// filters below take NULL as cleared too.
const QString kMarca = QStringLiteral("*");

// Today as yyyymmdd, so dates compare as plain integers: 5 March 2024 gives 20240000 + 300 + 5 =
// 20240305. A stored 0 means no date and has to be tested apart.
int HoyEntero() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// A WHERE clause built column by column, values bound.
struct Donde {
    // Held by reference: the table must outlive the clause.
    const TablaFichero& t;
    QStringList partes;
    // In the order of the "?" marks of partes. A condition pushed straight into partes must
    // therefore carry no "?" of its own, or the later values would bind to the wrong column.
    QVariantList valores;
    // Also takes a single blank as empty, which the conditions written by hand in the passes do
    // not.
    void Vacio(const char* campo) {
        const QString c = t.Col(QString::fromLatin1(campo));
        partes << QStringLiteral("(%1 = '' OR %1 = ' ' OR %1 IS NULL)").arg(c);
    }
    // The operator goes into the SQL text as it is and must be a constant of the code; v is bound
    // and may come from the user.
    void Op(const char* campo, const char* op, const QVariant& v) {
        partes << t.Col(QString::fromLatin1(campo)) + QLatin1Char(' ') + QString::fromLatin1(op) + QStringLiteral(" ?");
        valores << v;
    }
    // Empty when there is no condition, so the result can be appended to a SELECT in either case.
    QString Sql() const { return partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(" AND "); }
};

// Keeps the order of campos, on which the callers rely when they read the row by position.
QString Cols(const TablaFichero& t, const QStringList& campos) {
    QStringList r;
    for (const QString& c : campos) r << t.Col(c);
    return r.join(QStringLiteral(", "));
}

// Names and other small look-ups, read once per load.
struct Busquedas {
    // Filled together with cuentas, so a customer present here is present there. A customer that
    // does not exist is kept as an empty text, which saves reading it again for the next receipt.
    QHash<int, QString> nombres;
    QHash<int, QString> cuentas;
    QHash<int, QVariantList> remesas;
    QHash<int, int> tipos;
    // Opened at the first look-up that needs them, not when the load starts.
    std::optional<TablaFichero> clientes, remesas29, formas;
    QString Nombre(int cli) {
        Cargar(cli);
        return nombres.value(cli);
    }
    QString Cuenta(int cli) {
        Cargar(cli);
        return cuentas.value(cli);
    }
    void Cargar(int cli) {
        if (nombres.contains(cli)) return;
        if (!clientes) clientes = AbrirTablaFichero(10);
        ValoresFila f;
        if (LeerFila(*clientes, {"NOM", "CCC"}, {"COD"}, {cli}, f)) {
            nombres.insert(cli, TextoDe(f.value("NOM")));
            cuentas.insert(cli, TextoDe(f.value("CCC")));
        } else {
            nombres.insert(cli, QString());
            cuentas.insert(cli, QString());
        }
    }
    QVariantList Remesa(int rem) {
        if (remesas.contains(rem)) return remesas.value(rem);
        if (!remesas29) remesas29 = AbrirTablaFichero(29);
        ValoresFila f;
        // What a remittance that is not found gives; it is cached like a found one.
        QVariantList r{QString(), QString(), 0};
        if (LeerFila(*remesas29, {"PERCON", "SERCON", "DOCCON"}, {"COD"}, {rem}, f))
            r = {TextoDe(f.value("PERCON")), TextoDe(f.value("SERCON")), EnteroDe(f.value("DOCCON"))};
        remesas.insert(rem, r);
        return r;
    }
};

// PasadaRecibos reads these by position, from f[0] (ANO) to f[26] (CDEV). A new column goes at the
// end, since one in the middle would shift the indices after it without any error.
const QStringList kCamposLectura{"ANO", "SER",    "FAC",    "COD", "CLI", "CCC", "FVTO",   "TOT",    "FPAG",
                                 "IMPCOB", "IMPPEN", "PAG", "OBS", "REM", "COB", "REC", "TIP",    "CTACOB",
                                 "COSDEV", "DEV",    "TORIG", "BAN", "ANT", "PERCON", "SERCON", "DOCCON", "CDEV"};

// Passes 1 and 2: the receipts of file 28 or 103. True when cancelled.
bool PasadaRecibos(db::TTablaMemoria& tabla, int fichero, const CondicionesRecibos& c, int numero, bool porAlbaranes,
                   int& lin, Busquedas& b, const std::function<bool(const QString&)>& progreso) {
    const TablaFichero t = AbrirTablaFichero(fichero);
    Donde d{t, {}, {}};
    d.Vacio("BOR");
    // A receipt with TEXTO filled belongs to a group and is represented by the receipt whose key
    // it holds (see VisualizarBotonAgrupado), so listing it too would show its amount twice.
    d.partes << QStringLiteral("(%1 = '' OR %1 IS NULL)").arg(t.Col("TEXTO"));
    // 1 leaves the uncollected receipts, 2 the collected, 3 those marked ANT and 4 those marked
    // DEV. Another value, such as the 5 that LeerDatosRecibos also knows, adds no filter.
    switch (c.Condicion) {
    case 1: d.partes << QStringLiteral("(%1 = '' OR %1 IS NULL)").arg(t.Col("COB")); break;
    case 2: d.Op("COB", "=", kMarca); break;
    case 3: d.Op("ANT", "=", kMarca); break;
    case 4: d.Op("DEV", "=", kMarca); break;
    default: break;
    }
    if (c.Cliente != 0) d.Op("CLI", "=", c.Cliente);
    if (c.Ano != 0) d.Op("ANO", "=", c.Ano);
    if (!c.Serie.isEmpty()) d.Op("SER", "=", c.Serie);
    // The number comes as a parameter because FAC holds an invoice number in file 28 but a
    // delivery note number in file 103.
    if (numero != 0) d.Op("FAC", "=", numero);
    // Both date ranges include their ends, and a limit of 0 leaves that side open.
    if (c.FVtoIni != 0) d.Op("FVTO", ">=", c.FVtoIni);
    if (c.FVtoFin != 0) d.Op("FVTO", "<=", c.FVtoFin);
    if (c.FCobIni != 0) d.Op("FPAG", ">=", c.FCobIni);
    if (c.FCobFin != 0) d.Op("FPAG", "<=", c.FCobFin);
    QStringList orden{"ANO", "SER", "FAC", "COD"};
    // The date orders apply to a list made of invoice receipts alone. When delivery notes are
    // listed too, the passes add their rows one after another, each by document key.
    if (fichero == 28 && !porAlbaranes) {
        if (c.Orden == 1) orden.prepend("FVTO");
        else if (c.Orden == 2) orden.prepend("FPAG");
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                            .arg(Cols(t, kCamposLectura), t.Nombre, d.Sql(), Cols(t, orden));
    for (const QVariantList& f : t.Filas(sql, d.valores)) {
        const int ano = EnteroDe(f[0]), fac = EnteroDe(f[2]), cod = EnteroDe(f[3]);
        const QString ser = TextoDe(f[1]);
        // The callback answers true to cancel. The row in hand is still completed and posted
        // before the pass stops, so the list never ends in a half-filled row.
        const bool cancelado = progreso && progreso(QStringLiteral("Recibo: ") + QString::number(ano) + '.' + ser +
                                                    '.' + QString::number(fac) + '.' + QString::number(cod));
        const int cli = EnteroDe(f[4]), rem = EnteroDe(f[13]);
        QVariantList contable{TextoDe(f[23]), TextoDe(f[24]), EnteroDe(f[25])};
        // A receipt inside a remittance shows the PERCON, SERCON and DOCCON of the remittance in
        // place of its own, so DOCCON in the list may differ from the one stored in the receipt.
        if (rem != 0) contable = b.Remesa(rem);
        tabla.Append();
        // The counter runs on through all the passes of a load, which keeps LIN unique;
        // LineaDeTabla finds the row by it.
        tabla.SetValor("LIN", ++lin);
        tabla.SetValor("ANO", ano);
        tabla.SetValor("SER", ser);
        tabla.SetValor("FAC", fac);
        tabla.SetValor("COD", cod);
        tabla.SetValor("CLI", cli);
        tabla.SetValor("NOMCLI", b.Nombre(cli).left(50));
        tabla.SetValor("CCC", TextoDe(f[5]));
        tabla.SetValor("FVTO", EnteroDe(f[6]));
        tabla.SetValor("TOT", RealDe(f[7]));
        tabla.SetValor("FPAG", EnteroDe(f[8]));
        tabla.SetValor("IMPCOB", RealDe(f[9]));
        tabla.SetValor("IMPPEN", RealDe(f[10]));
        tabla.SetValor("PAG", EnteroDe(f[11]));
        tabla.SetValor("OBS", TextoDe(f[12]).left(200));
        tabla.SetValor("REM", rem);
        tabla.SetValor("COB", TextoDe(f[14]));
        tabla.SetValor("REC", TextoDe(f[15]));
        tabla.SetValor("TIP", EnteroDe(f[16]));
        tabla.SetValor("CTACOB", TextoDe(f[17]));
        tabla.SetValor("COSDEV", RealDe(f[18]));
        tabla.SetValor("DEV", TextoDe(f[19]));
        tabla.SetValor("TORIG", RealDe(f[20]));
        tabla.SetValor("BAN", EnteroDe(f[21]));
        tabla.SetValor("ANT", TextoDe(f[22]));
        tabla.SetValor("PERCON", contable[0]);
        tabla.SetValor("SERCON", contable[1]);
        tabla.SetValor("DOCCON", contable[2]);
        tabla.SetValor("CDEV", EnteroDe(f[26]));
        // Receipt 1 of invoice 15 and receipt 1 of delivery note 15 can share year, series, FAC
        // and COD; this mark tells them apart and later decides the file written.
        tabla.SetValor("TIPALB", fichero == 103 ? kMarca : QString());
        tabla.Post();
        if (cancelado) return true;
    }
    return false;
}

// Pass 3: the delivery notes still to collect. True when cancelled.
bool PasadaAlbaranes(db::TTablaMemoria& tabla, const CondicionesRecibos& c, int& lin, Busquedas& b,
                     const std::function<bool(const QString&)>& progreso) {
    const TablaFichero t = AbrirTablaFichero(17);
    const TablaFichero r = AbrirTablaFichero(103);
    Donde d{t, {}, {}};
    d.partes << QStringLiteral("(%1 = 0 OR %1 IS NULL)").arg(t.Col("FAC"));
    d.Op("PAG", ">", 0);
    d.partes << QStringLiteral("(%1 = '' OR %1 IS NULL)").arg(t.Col("COB"));
    d.partes << QStringLiteral("(%1 = '' OR %1 IS NULL)").arg(t.Col("RETE"));
    if (c.Cliente != 0) d.Op("CLI", "=", c.Cliente);
    if (c.Ano != 0) d.Op("ANO", "=", c.Ano);
    if (!c.Serie.isEmpty()) d.Op("SER", "=", c.Serie);
    if (c.Albaran != 0) d.Op("COD", "=", c.Albaran);
    // A delivery note has no due date of its own, so its date FEC stands for it, here and in the
    // FVTO of the row. The limits on the collection date are not applied in this pass.
    if (c.FVtoIni != 0) d.Op("FEC", ">=", c.FVtoIni);
    if (c.FVtoFin != 0) d.Op("FEC", "<=", c.FVtoFin);
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                            .arg(Cols(t, {"ANO", "SER", "COD", "CLI", "FEC", "TOT", "PAG", "IMPCOB"}), t.Nombre,
                                 d.Sql(), Cols(t, {"ANO", "SER", "COD"}));
    for (const QVariantList& f : t.Filas(sql, d.valores)) {
        const int ano = EnteroDe(f[0]), cod = EnteroDe(f[2]), cli = EnteroDe(f[3]), pag = EnteroDe(f[6]);
        const QString ser = TextoDe(f[1]);
        const bool cancelado = progreso && progreso(QString::fromUtf8("Albaran Nº: ") + QString::number(ano) + '.' +
                                                    ser + '.' + QString::number(cod));
        // A note of 121.00 with 50.00 already collected gives a line of 71.00, as both total and
        // pending amount, with nothing collected. Rounding removes the residue of subtracting
        // doubles.
        const double pendiente = RedondearImporte(RealDe(f[5]) - RealDe(f[7]));
        tabla.Append();
        tabla.SetValor("LIN", ++lin);
        tabla.SetValor("ANO", ano);
        tabla.SetValor("SER", ser);
        tabla.SetValor("FAC", cod);
        // The line stands for a receipt not stored yet: it gets the next number of the note in
        // file 103, the key EscribirRecibo will write it under.
        tabla.SetValor("COD", SiguienteVencimiento(r, ano, ser, cod));
        tabla.SetValor("FVTO", EnteroDe(f[4]));
        tabla.SetValor("TOT", pendiente);
        tabla.SetValor("IMPCOB", 0.0);
        tabla.SetValor("IMPPEN", pendiente);
        tabla.SetValor("PAG", pag);
        tabla.SetValor("TIP", TipoFormaPago(pag));
        tabla.SetValor("REC", kMarca);
        tabla.SetValor("CLI", cli);
        tabla.SetValor("NOMCLI", b.Nombre(cli).left(50));
        // With no receipt to take the account from, the customer's is used.
        tabla.SetValor("CCC", b.Cuenta(cli).left(34));
        tabla.SetValor("TIPALB", kMarca);
        tabla.Post();
        if (cancelado) return true;
    }
    return false;
}

}  // namespace

// Returns true when the user cancels; the rows read until then stay in the list.
bool LeerDatosRecibos(db::TTablaMemoria& FicBarra, const CondicionesRecibos& c, bool CobrosPorAlbaranes,
                      const std::function<bool(const QString&)>& Progreso) {
    FicBarra.Vaciar();
    int lin = 0;
    Busquedas b;
    // A number for one kind of document alone leaves the other kind out. With Albaran 15 and
    // Factura 0 the invoice receipts are skipped and the notes are filtered by 15; with both
    // given, each kind is filtered by its own number.
    const bool ambos = c.Albaran != 0 && c.Factura != 0;
    if (c.Albaran == 0 || ambos)
        if (PasadaRecibos(FicBarra, 28, c, c.Factura, CobrosPorAlbaranes, lin, b, Progreso)) return true;
    if (!CobrosPorAlbaranes || !(c.Factura == 0 || ambos)) return false;
    // Receipts of notes already stored in file 103 come under conditions 2 to 5, and notes with no
    // receipt yet under 1 and 5, so 5 shows both. Other values list no delivery notes.
    if (c.Condicion >= 2 && c.Condicion <= 5)
        if (PasadaRecibos(FicBarra, 103, c, c.Albaran, true, lin, b, Progreso)) return true;
    if (c.Condicion == 1 || c.Condicion == 5)
        if (PasadaAlbaranes(FicBarra, c, lin, b, Progreso)) return true;
    return false;
}

// Orden 1 sorts by due date, 2 by collection date and any other value by document. TIPALB leads
// the document key, and as an empty text sorts before "*", invoice receipts come ahead of delivery
// notes within equal dates.
void CambiarOrdenacion(db::TTablaMemoria& FicBarra, int Orden, const std::function<void(const QString&)>& Progreso) {
    // Sorted by value: the key of the sort with the list's own order as the
    // tie-break, so equal keys keep their order.
    QStringList clave{"TIPALB", "ANO", "SER", "FAC", "COD"};
    if (Orden == 1) clave.prepend("FVTO");
    else if (Orden == 2) clave.prepend("FPAG");
    std::vector<int> indices;
    for (const QString& k : clave) indices.push_back(FicBarra.IndiceCampo(k));
    // Looked up once, as the progress callback below uses them for row after row.
    const int iSer = FicBarra.IndiceCampo("SER"), iFac = FicBarra.IndiceCampo("FAC"),
              iCod = FicBarra.IndiceCampo("COD");
    ReordenarTablaMemoria(
        FicBarra, indices,
        [](int, const QVariant& x, const QVariant& y) {
            // A text on either side makes the pair compare as text, ignoring case. Numbers go
            // through double, which holds a yyyymmdd date or a document number exactly.
            if (x.typeId() == QMetaType::QString || y.typeId() == QMetaType::QString)
                return x.toString().compare(y.toString(), Qt::CaseInsensitive);
            return x.toDouble() < y.toDouble() ? -1 : x.toDouble() > y.toDouble() ? 1 : 0;
        },
        [&](const QVariantList& v) {
            if (Progreso)
                Progreso(QStringLiteral("Recibo: ") + v[iSer].toString() + '.' + v[iFac].toString() + '.' +
                         v[iCod].toString());
        });
}

int LeerSiguienteRecibo(int Ano, const QString& Serie, int Factura) {
    return SiguienteVencimiento(AbrirTablaFichero(28), Ano, Serie, Factura);
}

// True when some receipt names this one as its group in TEXTO. Only the existence of the row
// counts; its content is not used.
bool VisualizarBotonAgrupado(int Ano, const QString& Serie, int Factura, int Codigo) {
    const TablaFichero t = AbrirTablaFichero(28);
    QVariantList fila;
    return t.Conexion->LeerPrimeraFila(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                           .arg(t.Col("COD"), t.Nombre, t.Col("TEXTO")),
                                       {ClaveAgrupacionRecibo(Ano, Serie, Factura, Codigo)}, fila);
}

int BancoCobroDefecto(int FormaPago) { return CuentaVencimientoDefecto("BANCOB", FormaPago); }

// 0 when the payment form does not exist.
int TipoFormaPago(int Pag) {
    ValoresFila f;
    return LeerFila(AbrirTablaFichero(6), {"TIP"}, {"COD"}, {Pag}, f) ? EnteroDe(f.value("TIP")) : 0;
}

// An empty result means the receipt is not stored, which the caller could not tell from a stored
// one whose fields are all 0.
std::optional<ReciboGuardado> LeerReciboGuardado(int Ano, const QString& Serie, int Factura, int Codigo) {
    ValoresFila f;
    if (!LeerFila(AbrirTablaFichero(28), {"REM", "CODLIQ", "ANOLIQ", "DOCCON", "IMPLIQ"}, {"ANO", "SER", "FAC", "COD"},
                  {Ano, Serie, Factura, Codigo}, f))
        return std::nullopt;
    return ReciboGuardado{EnteroDe(f.value("REM")), EnteroDe(f.value("CODLIQ")), EnteroDe(f.value("ANOLIQ")),
                          EnteroDe(f.value("DOCCON")), RealDe(f.value("IMPLIQ"))};
}

LineaRecibo LineaDeTabla(db::TTablaMemoria& FicBarra, int Lin, bool& Encontrada) {
    LineaRecibo l;
    // Locate also moves the current row of the table, and the readers below take their values from
    // that row. When the line is not found, a default LineaRecibo is returned and Encontrada must
    // be looked at before using it.
    Encontrada = FicBarra.Locate({QStringLiteral("LIN")}, {Lin});
    if (!Encontrada) return l;
    const auto i = [&](const char* c) { return EnteroDe(FicBarra.Valor(QString::fromLatin1(c))); };
    const auto s = [&](const char* c) { return TextoDe(FicBarra.Valor(QString::fromLatin1(c))); };
    const auto r = [&](const char* c) { return RealDe(FicBarra.Valor(QString::fromLatin1(c))); };
    l.Ano = i("ANO"), l.Ser = s("SER"), l.Fac = i("FAC"), l.Cod = i("COD"), l.Cli = i("CLI"), l.Fvto = i("FVTO");
    l.Fpag = i("FPAG"), l.Pag = i("PAG"), l.Rem = i("REM"), l.Ban = i("BAN"), l.Cdev = i("CDEV");
    l.Ccc = s("CCC"), l.Ctacob = s("CTACOB"), l.Obs = s("OBS"), l.Cob = s("COB"), l.Rec = s("REC"), l.Bor = s("BOR");
    l.Dev = s("DEV"), l.Ant = s("ANT"), l.Tipalb = s("TIPALB");
    l.Tot = r("TOT"), l.Impcob = r("IMPCOB"), l.Imppen = r("IMPPEN"), l.Cosdev = r("COSDEV"), l.Torig = r("TORIG");
    return l;
}

namespace {

// True the first time a receipt is returned: with DEV already set, saving it again does not offer
// the letter again.
bool NuevamenteDevuelto(const LineaRecibo& l, const GrabacionRecibo& g) {
    return g.Operacion == OperacionRecibo::Devuelto && l.Dev != kMarca;
}

}  // namespace

// Holds the dialogs of the operation, so that EscribirRecibo need not wait for the user with its
// transaction open. Both flags are reset first, and a GrabacionRecibo used before carries nothing
// over.
void PrepararGrabacion(const LineaRecibo& l, GrabacionRecibo& g) {
    g.VueltaPendiente = false;
    g.ImprimirCarta = false;
    const TablaFichero t = AbrirTablaFichero(l.Albaran() ? 103 : 28);
    ValoresFila f;
    // DOCCON is read from the stored row because the one in the list may be the remittance's.
    const bool existe = LeerFila(t, {"DOCCON"}, {"ANO", "SER", "FAC", "COD"}, {l.Ano, l.Ser, l.Fac, l.Cod}, f);
    // A line not stored yet has no earlier state to go back to. For an accounted receipt the
    // notice is shown and VueltaPendiente stays false, so EscribirRecibo would keep the amounts of
    // the line.
    if (existe && g.Operacion == OperacionRecibo::Pendiente) {
        if (EnteroDe(f.value("DOCCON")) != 0)
            ui::Avisos().Aviso(
                QString::fromUtf8("El recibo está contabilizado, deberá borrarlo para ponerlo pendiente"), QString());
        else
            g.VueltaPendiente = true;
    }
    const bool devuelto = l.Dev == kMarca || g.Operacion == OperacionRecibo::Devuelto;
    if (devuelto && NuevamenteDevuelto(l, g) && !(g.VueltaPendiente && !l.Albaran()))
        g.ImprimirCarta = ui::Avisos().Confirmar(QStringLiteral("Desea imprimir carta para el cliente"), QString(), true);
}

namespace {

// Matches the list valores in EscribirRecibo position by position; a column added or moved here
// needs the same change there.
const QStringList kCamposEscritos{"CLI", "CCC",    "FVTO", "FPAG", "CTACOB", "IMPCOB", "TOT", "IMPPEN",
                                  "COB", "COSDEV", "PAG",  "OBS",  "REM",    "REC",    "TIP", "MOD",
                                  "BOR", "NUE",    "MODIMP", "ANT", "DEV",   "TORIG",  "BAN", "CDEV"};

// Creates the receipt for the part left uncollected. If 60.00 of 100.00 is collected, Resto is
// 40.00 and the new row has total and pending 40.00 and collected 0. Its number goes to
// g.NumeroResto for the queueing after the commit.
void InsertarResto(const TablaFichero& t, const LineaRecibo& l, GrabacionRecibo& g) {
    // The remainder keeps what the stored receipt says of itself.
    ValoresFila o;
    const QStringList leidos{"CLI", "CCC", "FVTO", "FPAG", "PAG", "OBS", "REM", "COB", "REC"};
    // With no stored row the fields are set to null, which the conversions below turn into zeros
    // and empty texts.
    if (!LeerFila(t, leidos, {"ANO", "SER", "FAC", "COD"}, {l.Ano, l.Ser, l.Fac, l.Cod}, o))
        for (const QString& c : leidos) o.insert(c, QVariant());
    const int pag = EnteroDe(o.value("PAG"));
    g.NumeroResto = InsertarRestoVencimiento(
        t, l.Ano, l.Ser, l.Fac,
        {"CLI", "CCC", "FVTO", "FPAG", "IMPCOB", "TOT", "IMPPEN", "PAG", "OBS", "REM", "COB", "REC", "TIP", "PAR",
         "NUE", "ANT", "MOD"},
        {EnteroDe(o.value("CLI")), TextoDe(o.value("CCC")), EnteroDe(o.value("FVTO")), EnteroDe(o.value("FPAG")), 0.0,
         g.Resto, g.Resto, pag, TextoDe(o.value("OBS")), EnteroDe(o.value("REM")), TextoDe(o.value("COB")),
         TextoDe(o.value("REC")), TipoFormaPago(pag), kMarca, QString(), QString(), kMarca},
        QStringLiteral("No se ha podido numerar el recibo: "));
}

}  // namespace

// Writes the line and all that depends on it. Expects g as PrepararGrabacion left it, and fills
// g.NumeroResto when a remainder is created.
void EscribirRecibo(const LineaRecibo& l, GrabacionRecibo& g, const std::function<void()>& Fallo) {
    const bool alb = l.Albaran();
    const OperacionRecibo op = g.Operacion;
    const bool nuevo = op == OperacionRecibo::Nuevo;
    const bool pendiente = g.VueltaPendiente;
    // Nothing of a new receipt has been collected, so its whole total is pending whatever the line
    // says.
    double imppen = nuevo ? l.Tot : l.Imppen;
    // The collected mark follows from the amount: set when nothing is left pending. Rounding keeps
    // a tiny residue of doubles from leaving a paid receipt open.
    const QString cob = RedondearImporte(imppen) == 0 ? kMarca : QString();
    double impcob = l.Impcob;
    int fpag = l.Fpag, ban = l.Ban;
    QString obs = l.Obs, cobEscrito = cob, bor = l.Bor;
    // Going back to pending moves the collected amount over: IMPCOB 80.00 becomes IMPPEN 80.00 and
    // IMPCOB 0. The mark in cob was worked out from the old pending amount, so it has to be
    // cleared as well.
    if (pendiente && !alb) {
        imppen = l.Impcob;
        impcob = 0;
        fpag = 0;
        ban = 0;
        obs.clear();
        cobEscrito.clear();
    }
    // The receipt of a delivery note is not kept as pending but marked for deletion, which the
    // read-back below carries out; notes to collect are listed from file 17 itself.
    if (pendiente && alb) bor = kMarca;
    // Same order as kCamposEscritos. ANT and DEV are kept once set: the operation can add the
    // mark, not take it away.
    const QVariantList valores{
        l.Cli, l.Ccc, l.Fvto, fpag, l.Ctacob, impcob, l.Tot, imppen, cobEscrito, l.Cosdev, l.Pag, obs,
        l.Rem, nuevo ? kMarca : l.Rec, TipoFormaPago(l.Pag), kMarca, bor, nuevo ? kMarca : QString(), kMarca,
        (l.Ant == kMarca || op == OperacionRecibo::Anticipo) ? kMarca : QString(),
        (l.Dev == kMarca || op == OperacionRecibo::Devuelto) ? kMarca : QString(), l.Torig, ban, l.Cdev};
    const QStringList claves{"ANO", "SER", "FAC", "COD"};
    const QVariantList clave{l.Ano, l.Ser, l.Fac, l.Cod};

    const TablaFichero t = AbrirTablaFichero(alb ? 103 : 28);
    const TablaFichero documento = AbrirTablaFichero(alb ? 17 : 19);
    bool insertado = false, borrado = false;
    {
        // The writes down to Confirmar stand or fall together, and Unir brings in the connection
        // of the document table. An exception inside the block leaves it without reaching
        // Confirmar.
        db::UnidadTrabajo tr(*t.Conexion);
        tr.Unir(documento.Conexion);
        // The remainder of a partial collection, with the line and not before.
        if (!alb && op == OperacionRecibo::Parcial && g.Resto > 0) InsertarResto(t, l, g);
        insertado = EscribirVencimiento(t, clave, kCamposEscritos, valores);
        // Called with the line written and the transaction still open, so an exception thrown from
        // it interrupts the operation halfway.
        if (Fallo) Fallo();
        ValoresFila leido;
        // Read back because DOCCON is not among the written columns: what counts is the stored
        // value.
        if (LeerFila(t, {"BOR", "DOCCON"}, claves, clave, leido) && TextoDe(leido.value("BOR")) == kMarca) {
            if (!alb) DesagruparRecibos(l.Ano, l.Ser, l.Fac, l.Cod);
            // An accounted receipt is not deleted. It stays in the file with its BOR mark, and
            // PasadaRecibos leaves it out of the list.
            if (EnteroDe(leido.value("DOCCON")) == 0) {
                BorrarVencimiento(t, clave);
                borrado = true;
            }
        }
        // The document is brought up to date after the write and the possible deletion, so that it
        // reflects the final rows.
        if (alb) {
            TotalCobradoDocumento(l.Ano, l.Ser, l.Fac);
        } else {
            // Worked out anew from the receipts of the invoice, not switched by the operation:
            // BLOCK is cleared once no receipt is collected, grouped or settled, for instance when
            // the last collected one goes back to pending.
            const bool bloqueada = FacturaConRecibosCobrados(28, l.Ano, l.Ser, l.Fac) ||
                                   FacturaConRecibosAgrupados(28, l.Ano, l.Ser, l.Fac) ||
                                   FacturaConRecibosLiquidados(28, l.Ano, l.Ser, l.Fac);
            ActualizarFila(documento, {"BLOCK"}, {bloqueada ? kMarca : QString()}, {"ANO", "SER", "COD"},
                           {l.Ano, l.Ser, l.Fac});
        }
        tr.Confirmar();
    }
    // After Confirmar, so a write that failed queues nothing.
    EncolarVencimiento(t, clave, g.NumeroResto, insertado, borrado);
    t.Tabla->Refrescar();
    documento.Tabla->Refrescar();
}

// Undoes the MODIMP mark that EscribirRecibo sets each time it writes, so it has to be called
// after that write.
void DesmarcarImpresion(const LineaRecibo& l) {
    const TablaFichero t = AbrirTablaFichero(l.Albaran() ? 103 : 28);
    ActualizarFila(t, {"MODIMP"}, {QString()}, {"ANO", "SER", "FAC", "COD"}, {l.Ano, l.Ser, l.Fac, l.Cod});
    t.Tabla->Refrescar();
}

// Tells whether a receipt of Importe may be saved given the customer's risk limit, asking the user
// when the limit is passed. A customer that is not found has no limit to apply.
bool RiesgoReciboPermite(int Cliente, double Importe, const std::function<std::optional<QString>()>& Contrasena) {
    const RParametrosActual& p = ParametrosActual();
    ValoresFila f;
    if (!LeerFila(AbrirTablaFichero(10), {"RIESGO", "INIRIE", "FINRIE"}, {"COD"}, {Cliente}, f)) return true;
    const double riesgo = RealDe(f.value("RIESGO"));
    const int ini = EnteroDe(f.value("INIRIE")), fin = EnteroDe(f.value("FINRIE")), hoy = HoyEntero();
    // No limit applies when it is 0 or less, or when today is outside its dates. Both days are
    // included, and a date of 0 leaves that end open.
    if (riesgo <= 0 || (ini != 0 && ini > hoy) || (fin != 0 && fin < hoy)) return true;
    const double actual = RiesgoCliente(Cliente, 0);
    // Reaching the limit exactly is allowed: with a limit of 1000.00 and a risk of 900.00, a
    // receipt of 100.00 passes without a question and one of 100.01 does not.
    if (RedondearImporte(actual + Importe) <= riesgo) return true;
    const QString maximo = ImporteTexto(true, riesgo), ahora = ImporteTexto(true, actual);
    // With a password configured, a plain yes is not enough. No callback, or a callback that
    // returns nothing, counts as a refusal.
    if (!p.ContrasenaRiesgo.isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("Se ha superado el riesgo, Riesgo Maximo : ") + maximo +
                               QStringLiteral(" - Riesgo Actual: ") + ahora,
                           QString::fromUtf8("Indique contraseña para continuar grabando"));
        const std::optional<QString> tecleada = Contrasena ? Contrasena() : std::nullopt;
        // The stored password is a protected value (or an older clear one).
        return tecleada && security::ComprobarClave(*tecleada, p.ContrasenaRiesgo);
    }
    return ui::Avisos().Confirmar(QStringLiteral("Se ha superado el riesgo, Riesgo Maximo : ") + maximo,
                                  QStringLiteral("Riesgo Actual: ") + ahora +
                                      QString::fromUtf8(", ¿Continuar Grabando?"),
                                  false);
}

// Returns nothing when the operation may go on, or else the first failure found, with its two
// lines of text and the field to put the focus on. The order of the tests decides which message
// the user sees.
std::optional<FalloRecibo> ComprobarRecibo(const PantallaRecibo& p, const std::function<bool()>& Riesgo) {
    const auto fallo = [](const char* l1, const char* foco, const char* l2 = "") {
        return FalloRecibo{QString::fromUtf8(l1), QString::fromUtf8(l2), QString::fromLatin1(foco)};
    };
    using O = OperacionRecibo;
    switch (p.Operacion) {
    case O::Ninguna: return fallo("Seleccione el tipo de cobro", "");
    case O::Devuelto:
        // A delivery note's receipt has no invoice receipts to replace it.
        if (p.Albaran) return fallo("El recibo pertenece a un albarán.", "", "No se puede devolver");
        if (p.FechaVto == 0) return fallo("Falta fecha de vencimiento", "FechaVto");
        return std::nullopt;
    case O::Completo:
        if (RedondearImporte(p.TotalPendiente) != 0) return fallo("Hay cantidad pendiente", "TotalCobrado");
        if (p.CuentaCobro == 0) return fallo("No ha indicado cuenta de cobro", "CuentaCobro");
        return std::nullopt;
    case O::Cambio:
        // A change to a receipt that is not collected needs no collection account.
        if (p.Cobrado && p.CuentaCobro == 0) return fallo("No ha indicado cuenta de cobro", "CuentaCobro");
        return std::nullopt;
    case O::Parcial: {
        // What would be left after this collection. On a receipt of 100.00, collecting 60.00
        // leaves 40.00 and is accepted, collecting 100.00 leaves 0 and is sent to the complete
        // collection, and 110.00 leaves -10.00 and is refused.
        const double pendiente = RedondearImporte(p.TotalPendiente);
        if (pendiente == 0)
            return fallo("No hay cantidad pendiente", "TotalCobrado", "Realice un cobro completo del recibo");
        if (pendiente < 0)
            return fallo("el Importe Cobrado no puede superar el importe pendiente del recibo", "TotalCobrado");
        if (p.CuentaCobro == 0) return fallo("No ha indicado cuenta de cobro", "CuentaCobro");
        return std::nullopt;
    }
    case O::Anticipo:
        if (p.FechaCobro == 0) return fallo("Deberá indicar el dato de fecha de cobro", "FechaCobro");
        if (p.ImporteRecibo == 0) return fallo("Deberá indicar el importe del recibos", "ImporteRecibo");
        if (p.CuentaCobro == 0) return fallo("Deberá indicar los datos de cuenta de cobro", "CuentaCobro");
        return std::nullopt;
    case O::Nuevo:
        // The failure carries no text: a check such as RiesgoReciboPermite has already spoken to
        // the user. With no callback given, the risk is not checked.
        if (ParametrosActual().SiRiesgos && Riesgo && !Riesgo()) return FalloRecibo{};
        if (p.ImporteRecibo == 0) return fallo("No se ha indicado importe del recibo", "ImporteRecibo");
        return std::nullopt;
    // Nothing on the screen to check; whether the receipt is accounted is looked at in
    // PrepararGrabacion.
    case O::Pendiente: return std::nullopt;
    }
    // Reached only with a value outside the enumeration, which is let through.
    return std::nullopt;
}

}  // namespace vkt
