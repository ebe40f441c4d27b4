/*
 * Computes commissions into work file 74 and lists them with one of four report layouts. Listado
 * picks the layout and one computation from the chosen kind and the commission parameter. The
 * computation empties file 74 and the cache of collected invoices, walks documents or their lines
 * representative by representative, drops the rows Cuenta rejects and writes the rest under the
 * key COD, ART, LIN. The computation by article adds a second pass that copies each
 * representative's totals onto its rows. A cancelled computation returns false, and Listado then
 * leaves without listing.
 */
#include "reports/TF61.h"

#include <algorithm>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/Importes.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "reporting/TablasTrabajo.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// Separates the parts of a key and the values of a list, so no text placed in one may contain it.
const QChar kSep(0x00FF);

// Amounts travel as text with 15 significant digits, which hides binary noise: 0.1 + 0.2 is
// written as 0.3.
QString Cifra(double x) { return QString::number(x, 'g', 15); }
QString Lista(const QStringList& l) { return l.join(kSep); }
// Removing the separator keeps a name or series that contains it from splitting into two values
// and shifting those after it.
QString Limpio(const QVariant& v) { return v.toString().trimmed().remove(kSep); }

// Decides the number of kinds offered, the source of the rows (headers or lines) and the field
// names Cuenta reads, so these places must agree on it.
bool PorCondiciones() { return ParametrosActual().TipoComision == 2; }

const char* const kTitulo = "Comisión por representante";
// Columns shared by the two layouts with article detail. There are five, so the article columns
// start at index 5 and, in the layout by document, VEN falls at index 10, the position Listado
// uses to change its caption.
const QStringList kCabezaCondiciones{
    "{1}1{3}1{4}COD{5}Representante{7}1{9}2", "{1}1{3}0{4}NOM{5}Nombre{7}150{9}1",
    "{1}1{3}0{4}TOT{5}Imp. Ventas{7}700{8}99{9}14", "{1}1{3}0{4}POR{5}% Comisión{7}820{8}99{9}14",
    "{1}1{3}0{4}IMP{5}Imp. Comisión{7}940{8}99{9}14"};

}  // namespace

const std::vector<CampoFormulario>& TF61::Campos() {
    // Built on the first call and then shared, so the reference returned stays valid. The
    // constructor looks the controls up by these names; renaming one here means renaming it there.
    static const std::vector<CampoFormulario> t = {
        C{"Tipo", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo de Listado"}.EnPunto(10, 22, 180, 100),
        C{"Calculado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Calculado Sobre"}.EnPunto(10, 48, 180, 100),
        C{"Estado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Estado"}.EnPunto(10, 74, 180, 100),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM", "COD(60),NOM(300)"}}
            .EnPunto(10, 22, 50, 100)
            .ConSalida(250)
            .Con(McMayusculas),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 48, 90, 100),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(250, 48, 90, 20),
        C{"Representante", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Representante", 0, false, {21, "NOM", "COD,NOM"}}
            .EnPunto(10, 74, 50, 100)
            .ConSalida(250),
    };
    return t;
}

TF61::TF61(QWidget* padre)
    : TFormularioListado(padre, 61, QStringLiteral("Listado de comisiones por representante"), 480, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 104}, {"Acotacion", "Acotación", kPaginaAcotacion, 104}}) {
    Tipo = Controles["Tipo"];
    Calculado = Controles["Calculado"];
    Estado = Controles["Estado"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Serie = Controles.Consulta("Serie");
    Representante = Controles.Consulta("Representante");
    // The order of the options gives the numbers tested elsewhere: 1 totals, 2 detail, 3 detail by
    // document. The third exists only with commission by conditions, because it needs document
    // lines, and Listado limits the kind to the same range.
    QStringList tipos{"Totalizado", "Detallado"};
    if (PorCondiciones()) tipos << QStringLiteral("Detallado por documento");
    Opciones(Tipo, tipos);
    Opciones(Calculado, {"Albaranes", "Facturas"});
    Opciones(Estado, {"Todo", "Cobrado"});
    const QString titulo = QString::fromUtf8(kTitulo);
    // Listado picks the layouts by their order of creation: 0 totals, 1 detail by document
    // commission, 2 articles, 3 articles with their documents. A new layout belongs at the end, or
    // the indices there must change too.
    NuevoInforme(kTemporal, titulo,
                 {"{1}1{4}COD{5}Representante{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}120{9}1",
                  "{1}1{4}TOT{5}Ventas{7}700{8}99{9}14{25}*", "{1}1{4}POR{5}% Comisión{7}820{8}99{9}14",
                  "{1}1{4}IMP{5}Comisión{7}940{8}99{9}14{25}*"},
                 false, 8);
    NuevoInforme(kTemporal, titulo,
                 {"{1}1{3}1{4}COD{5}Representante{7}1{9}2", "{1}1{3}0{4}NOM{5}Nombre{7}150{9}1",
                  "{1}1{4}VEN{5}Albaran{7}1{9}1", "{1}1{4}FEC{5}Fecha{7}200{9}4", "{1}1{4}CLI{5}Cliente{7}300{9}2",
                  "{1}1{4}NOMCLI{5}Nombre{7}400{9}1", "{1}1{4}TOT{5}Imp. Ventas{7}700{8}99{9}14{16}*{25}*",
                  "{1}1{4}POR{5}% Comisión{7}820{8}99{9}14", "{1}1{4}IMP{5}Imp. Comisión{7}940{8}99{9}14{16}*{25}*"},
                 false, 8);
    NuevoInforme(kTemporal, titulo,
                 kCabezaCondiciones + QStringList{"{1}1{4}ART{5}Articulo{7}1{8}99{9}2",
                                                  "{1}1{4}NOMART{5}Descripción{7}100{9}1",
                                                  "{1}1{4}TOTART{5}Imp. Ventas{7}700{8}99{9}14{25}*",
                                                  "{1}1{4}PORART{5}% Comisión{7}820{8}99{9}14",
                                                  "{1}1{4}IMPART{5}Imp. Comisión{7}940{8}99{9}14{25}*"},
                 false, 8);
    NuevoInforme(kTemporal, titulo,
                 kCabezaCondiciones + QStringList{"{1}1{4}ART{5}Articulo{7}1{8}99{9}2{21}1",
                                                  "{1}1{4}NOMART{5}Descripción{7}100{9}1{21}0",
                                                  "{1}1{4}TOTART{5}Imp. Ventas{7}700{8}99{9}14{21}0{25}*",
                                                  "{1}1{4}PORART{5}% Comisión{7}820{8}99{9}14{21}0",
                                                  "{1}1{4}IMPART{5}Imp. Comisión{7}940{8}99{9}14{21}0{25}*",
                                                  "{1}1{4}VEN{5}Nº Albaran{7}20{9}1",
                                                  "{1}1{4}FEC{5}Fecha{7}250{8}99{9}4",
                                                  "{1}1{4}CLI{5}Cliente{7}350{8}99{9}2",
                                                  "{1}1{4}NOMCLI{5}Nombre{7}450{9}1",
                                                  "{1}1{4}TOTLIN{5}Importe{7}900{8}99{9}14"},
                 false, 8);
    // Cache for FacturaCobrada, keyed by year, series and invoice number; EST holds "*" when the
    // invoice is collected and stays empty when it is not.
    FicFacCobradas = CrearTablaMemoria(QStringLiteral("FicTemp_P61"), QStringLiteral("I_ANO*,S5_SER*,I_FAC*,S1_EST"));
    FicFacCobradas->CrearTabla();
}

TF61::~TF61() = default;

void TF61::PrimeraActivacion() {
    // The form starts on totals, delivery notes and every state, the first option of each list.
    Tipo->SetVe(1);
    Calculado->SetVe(1);
    Estado->SetVe(1);
}

bool TF61::FacturaCobrada(int Ano, const QString& Serie, int Factura) {
    const QString serie = Serie.trimmed();
    // An incomplete key means there is no invoice, as with a delivery note not yet invoiced, and
    // that counts as not collected. Leaving here also keeps such keys out of the cache.
    if (Ano == 0 || Factura == 0 || serie.isEmpty()) return false;
    const QString clave = Lista({QString::number(Ano), serie, QString::number(Factura)});
    // Many lines or delivery notes can point to one invoice, so the receipts are queried once and
    // later calls answer from the cached row.
    if (LocalizarValores(*FicFacCobradas, clave))
        return FicFacCobradas->Valor(QStringLiteral("EST")).toString().trimmed() == QLatin1String("*");
    // A receipt cancelled, deleted or standing for a grouping text is not
    // one still to collect.
    const QStringList c{QStringLiteral("ANO=") + QString::number(Ano), QStringLiteral("SER=") + TextoCondicion(serie),
                        QStringLiteral("FAC=") + QString::number(Factura), QStringLiteral("IMPPEN>0"),
                        QStringLiteral("(ANUL IS NULL OR ANUL<>'*')"), QStringLiteral("(BOR IS NULL OR BOR<>'*')"),
                        QStringLiteral("(TEXTO IS NULL OR NOT TEXTO LIKE '_%')")};
    std::unique_ptr<db::TDataSet> q =
        AbrirConsultaFichero(28, QStringLiteral("ANO,SER,FAC,COD"), QStringLiteral("IMPPEN"), UnirCondiciones(c), 0);
    // The query returns only live receipts with an amount pending, so reaching the end at once
    // means nothing is left to collect. Receipts pending 0 and 0 give no row and the invoice is
    // collected; 0 and 25 give one row and it is not.
    const bool cobrada = !q || q->Eof();
    CerrarConsulta(q);
    // A cache of the answers: a row it cannot keep is read again next time.
    if (InsertarSiNoExiste(*FicFacCobradas, clave) && cobrada) {
        // ModificarCamposDataSet reports a field it cannot take itself.
        (void)ModificarCamposDataSet(*FicFacCobradas, clave, QStringLiteral("EST"), QStringLiteral("*"));
    }
    return cobrada;
}

bool TF61::Cuenta(const db::TDataSet& q) {
    // Only state 2, "Cobrado", filters; any other value lets every row through without touching
    // the receipts.
    if (Estado->Ve() != 2) return true;
    // For invoices the row's own ANO, SER and COD are the invoice key, whether the row is a header
    // or a line, since both queries ask for these fields.
    if (Calculado->Ve() == 2)
        return FacturaCobrada(q.Valor(QStringLiteral("ANO")).toInt(), q.Valor(QStringLiteral("SER")).toString(),
                              q.Valor(QStringLiteral("COD")).toInt());
    // With commission by conditions the rows are lines and the collection fields sit in the
    // delivery note header, reached through the link suffix: COB becomes COB_17_ANO_SER_COD.
    // Without conditions the row is the header itself and needs no suffix.
    const QString pre = PorCondiciones() ? QStringLiteral("_17_ANO_SER_COD") : QString();
    // When delivery notes are collected on their own, the note's flag decides; otherwise the note
    // is as collected as the invoice it went into.
    if (ParametrosActual().SiCobrosPorAlbaranes)
        return q.Valor(QStringLiteral("COB") + pre).toString().trimmed() == QLatin1String("*");
    return FacturaCobrada(q.Valor(QStringLiteral("ANOFAC") + pre).toInt(), q.Valor(QStringLiteral("SERFAC") + pre).toString(),
                          q.Valor(QStringLiteral("FAC") + pre).toInt());
}

QStringList TF61::CondicionesDocumentos() const {
    QStringList c;
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    const int rep = Representante->Valor().toInt();
    // Documents without representative never count.
    c << (rep != 0 ? QStringLiteral("REP=") + QString::number(rep) : QStringLiteral("REP<>0"));
    CondicionCadena(c, "SER", Serie->Valor().toString());
    return c;
}

QStringList TF61::CondicionesLineas() const {
    // 17 and 19 are the header files of delivery notes and invoices. A line has no representative
    // of its own in this query, so the condition goes through the link, for instance
    // REP_17_ANO_SER_COD=5, while date and series are tested on the line.
    const QString cab = Calculado->Ve() == 2 ? QStringLiteral("19") : QStringLiteral("17");
    const QString rep = QStringLiteral("REP_") + cab + QStringLiteral("_ANO_SER_COD");
    QStringList c;
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    const int r = Representante->Valor().toInt();
    c << (r != 0 ? rep + QStringLiteral("=") + QString::number(r) : rep + QStringLiteral(">0"));
    CondicionCadena(c, "SER", Serie->Valor().toString());
    // Lines without article never count.
    c << QStringLiteral("ART>0");
    return c;
}

bool TF61::CalcularComisionTotal() { return CalcularDocumentos(false); }
bool TF61::CalcularComisionDetalle() { return CalcularDocumentos(true); }

// One loop serves both kinds: with Detalle each document becomes a row at once, without it the
// amounts build up in s and c until the representative changes. This relies on the documents of
// one representative arriving together.
bool TF61::CalcularDocumentos(bool Detalle) {
    AbrirCalculo(QStringLiteral("Calculando Comisiones..."));
    VaciarTemporal(kTemporal);
    // Receipts may have changed since the last listing, so collected answers must not outlive one
    // computation.
    FicFacCobradas->Vaciar();
    const bool albaranes = Calculado->Ve() != 2;
    // The collection fields exist for delivery notes only; Cuenta reads them from the current row,
    // so they must stay in this list.
    QString campos = albaranes ? QStringLiteral("CLI,COMREP,IMPNET,NOM_21_REP,COB,ANOFAC,SERFAC,FAC")
                               : QStringLiteral("CLI,COMREP,IMPNET,NOM_21_REP");
    if (Detalle) campos += QStringLiteral(",NOM");
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(albaranes ? 17 : 19, QStringLiteral("REP,ANO,SER,COD,FEC"),
                                                           campos, UnirCondiciones(CondicionesDocumentos()), 0);
    int rep = 0, lin = 0;
    QString nombre;
    double s = 0, c = 0;
    // Writes the finished representative under the key rep, 1, 1. It does nothing before the first
    // group, when rep is still 0, nor in detail, where the rows are already written.
    const auto escribir = [&] {
        if (rep == 0 || Detalle) return;
        const QStringList clave = QStringList({QString::number(rep), QStringLiteral("1"), QStringLiteral("1")});
        InsertarRegistroComprobado(kTemporal, clave);
        // Values match the field names by position. POR is the effective percentage, not a stored
        // one: 200 at 5 % and 100 at 10 % give 20 on 300, so 6.67; with zero sales it is 0 to
        // avoid the division.
        ModificarRegistroComprobado(kTemporal, clave, QStringLiteral("TOT,IMP,NOM,POR"), {Cifra(RedondearImporte(s)), Cifra(RedondearImporte(c)), nombre,
                                 Cifra(s != 0 ? Redondear(2, c / s * 100) : 0)});
    };
    for (; q && !q->Eof(); q->Next()) {
        const int r = q->Valor(QStringLiteral("REP")).toInt();
        const QString ano = q->Valor(QStringLiteral("ANO")).toString(), ser = Limpio(q->Valor(QStringLiteral("SER"))),
                      cod = q->Valor(QStringLiteral("COD")).toString();
        const QString nom = Limpio(q->Valor(QStringLiteral("NOM_21_REP")));
        if (!Avanzar(QStringLiteral("Representante: ") + QString::number(r) + u' ' + nom + QStringLiteral(" - Doc: ") +
                     ano + u'.' + ser + u'.' + cod))
            break;
        // The state test comes before the change of group, so a representative with no document
        // that counts gets no row here.
        if (!Cuenta(*q)) continue;
        if (r != rep) {
            // The old totals must be written before rep and nombre change, because escribir reads
            // the variables themselves and not copies.
            escribir();
            rep = r, nombre = nom, s = 0, c = 0, lin = 0;
        }
        const double neto = q->Valor(QStringLiteral("IMPNET")).toDouble(), por = q->Valor(QStringLiteral("COMREP")).toDouble();
        if (!Detalle) {
            s = RedondearImporte(s + neto);
            // The commission adds up unrounded and is rounded once, when the row is written; the
            // sales are rounded after each sum.
            c += neto * por / 100;
            continue;
        }
        // LIN starts again at 1 for each representative, so the third document of representative 7
        // goes under 7, 1, 3 and keys never repeat.
        const QStringList clave = QStringList({QString::number(rep), QStringLiteral("1"), QString::number(++lin)});
        InsertarRegistroComprobado(kTemporal, clave);
        ModificarRegistroComprobado(kTemporal, clave, QStringLiteral("NOM,TOT,IMP,POR,VEN,FEC,CLI,NOMCLI"), {nombre, Cifra(neto), Cifra(RedondearImporte(por / 100 * neto)), Cifra(por),
                                 ano + u'/' + ser + u'/' + cod, q->Valor(QStringLiteral("FEC")).toString(),
                                 QString::number(q->Valor(QStringLiteral("CLI")).toInt()),
                                 Limpio(q->Valor(QStringLiteral("NOM")))});
    }
    // The loop writes a group only when the next one starts, so the last one is written here.
    // After a cancel it is left out, as its sums are incomplete.
    if (!NoSeguir) escribir();
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

// Totals per representative like the document computation, but built from lines, since here each
// article can earn a different percentage and a header amount would not be enough.
bool TF61::CalcularComisionCondiciones() {
    AbrirCalculo(QStringLiteral("Calculando Comisiones..."));
    VaciarTemporal(kTemporal);
    FicFacCobradas->Vaciar();
    const bool albaranes = Calculado->Ve() != 2;
    const QString cab = albaranes ? QStringLiteral("17") : QStringLiteral("19");
    const QString enl = QStringLiteral("_") + cab + QStringLiteral("_ANO_SER_COD");
    // The suffix joins only the last name, PORDTO, which is a header field; the names before it
    // are read from the line or its article.
    QString campos = QStringLiteral("FEC,TOT,FAM_9_ART,SUBFAM_9_ART,MAR_9_ART,PORDTO") + enl;
    if (albaranes) campos += QStringLiteral(",COB") + enl + QStringLiteral(",ANOFAC") + enl + QStringLiteral(",SERFAC") + enl +
                             QStringLiteral(",FAC") + enl;
    // PorcentajeComision needs these conditions during the whole loop, so they are closed after
    // it, also when the user cancels.
    AbrirCondicionesComision(Condiciones, Representante->Valor().toInt());
    std::unique_ptr<db::TDataSet> q =
        AbrirConsultaFichero(albaranes ? 18 : 20, QStringLiteral("REP") + enl + QStringLiteral(",ART,ANO,SER,COD,LIN"),
                             campos, UnirCondiciones(CondicionesLineas()), 0);
    int rep = 0;
    QString nombre;
    double s = 0, c = 0;
    const auto escribir = [&] {
        if (rep == 0) return;
        const double por = s != 0 ? Redondear(2, c / s * 100) : 0;
        const QStringList clave = QStringList({QString::number(rep), QStringLiteral("1"), QStringLiteral("1")});
        InsertarRegistroComprobado(kTemporal, clave);
        ModificarRegistroComprobado(kTemporal, clave, QStringLiteral("TOT,IMP,NOM,POR"), {Cifra(RedondearImporte(s)), Cifra(RedondearImporte(c)), nombre, Cifra(por)});
    };
    const QString campoRep = QStringLiteral("REP") + enl;
    for (; q && !q->Eof(); q->Next()) {
        const int r = q->Valor(campoRep).toInt();
        if (r != rep) {
            escribir();
            rep = r, s = 0, c = 0;
            // The name comes from file 21 once per representative; if the record cannot be read
            // the name stays empty and the lines still count.
            nombre = LeerRegistro1(21, r) ? campo::Txt(21, "NOM").trimmed() : QString();
        }
        if (!Avanzar(QStringLiteral("Representante: ") + QString::number(r) + u' ' + nombre + QStringLiteral(" - Doc: ") +
                     q->Valor(QStringLiteral("ANO")).toString() + u'.' + Limpio(q->Valor(QStringLiteral("SER"))) + u'.' +
                     q->Valor(QStringLiteral("COD")).toString()))
            break;
        if (!Cuenta(*q)) continue;
        // The header discount is taken off each line before the commission: a line of 100 with
        // PORDTO 10 gives 90, and at 5 % it adds 4.50.
        const double b = RedondearImporte(q->Valor(QStringLiteral("TOT")).toDouble() *
                                          (1 - q->Valor(QStringLiteral("PORDTO") + enl).toDouble() / 100));
        const double p = PorcentajeComision(Condiciones, r, q->Valor(QStringLiteral("ART")).toInt(),
                                            q->Valor(QStringLiteral("FAM_9_ART")).toInt(),
                                            q->Valor(QStringLiteral("SUBFAM_9_ART")).toInt(),
                                            q->Valor(QStringLiteral("MAR_9_ART")).toInt());
        s += b;
        c += RedondearImporte(p / 100 * b);
    }
    if (!NoSeguir) escribir();
    CerrarConsulta(q);
    CerrarCondicionesComision(Condiciones);
    CerrarCalculo();
    return !NoSeguir;
}

// Writes one row per representative and article, or with PorDocumento one row per document line.
// In the latter case the article's totals go only on its first row, LIN 1.
bool TF61::CalcularComisionArticulos(bool PorDocumento) {
    AbrirCalculo(QStringLiteral("Calculando Comisiones..."));
    VaciarTemporal(kTemporal);
    FicFacCobradas->Vaciar();
    const bool albaranes = Calculado->Ve() != 2;
    const QString cab = albaranes ? QStringLiteral("17") : QStringLiteral("19");
    const QString enl = QStringLiteral("_") + cab + QStringLiteral("_ANO_SER_COD");
    QString campos = QStringLiteral("FEC,TOT,NOM_9_ART,FAM_9_ART,SUBFAM_9_ART,MAR_9_ART,PORDTO") + enl +
                     QStringLiteral(",CLI") + enl + QStringLiteral(",NOM") + enl;
    if (albaranes) campos += QStringLiteral(",COB") + enl + QStringLiteral(",ANOFAC") + enl + QStringLiteral(",SERFAC") + enl +
                             QStringLiteral(",FAC") + enl;
    AbrirCondicionesComision(Condiciones, Representante->Valor().toInt());
    std::unique_ptr<db::TDataSet> q =
        AbrirConsultaFichero(albaranes ? 18 : 20, QStringLiteral("REP") + enl + QStringLiteral(",ART,ANO,SER,COD,LIN"),
                             campos, UnirCondiciones(CondicionesLineas()), 0);
    const QString campoRep = QStringLiteral("REP") + enl;
    int rep = 0, art = 0, lin = 0;
    // True while an article has sums not yet written. A change of representative clears it through
    // cerrar, so the same article under the next representative opens a new group.
    bool grupo = false;
    QString nombre, nomArt;
    double r = 0, s = 0, c = 0;
    const auto cerrar = [&] {
        if (!grupo) return;
        const QStringList clave = QStringList({QString::number(rep), QString::number(art), QStringLiteral("1")});
        // With PorDocumento the row LIN 1 already exists, because the first line of the group was
        // inserted under that key; without it this is the only row of the article and must be
        // created.
        if (!PorDocumento) InsertarRegistroComprobado(kTemporal, clave);
        ModificarRegistroComprobado(kTemporal, clave, QStringLiteral("NOM,NOMART,TOTART,IMPART,PORART"), {nombre, nomArt, Cifra(RedondearImporte(s)), Cifra(RedondearImporte(c)), Cifra(r)});
        grupo = false;
    };
    for (; q && !q->Eof(); q->Next()) {
        const int qr = q->Valor(campoRep).toInt(), qa = q->Valor(QStringLiteral("ART")).toInt();
        if (qr != rep) {
            // Must run before rep and nombre change, or the last article would be written under
            // the next representative.
            cerrar();
            rep = qr;
            art = 0;
            nombre = LeerRegistro1(21, qr) ? campo::Txt(21, "NOM").trimmed() : QString();
        }
        const QString ano = q->Valor(QStringLiteral("ANO")).toString(), ser = Limpio(q->Valor(QStringLiteral("SER"))),
                      cod = q->Valor(QStringLiteral("COD")).toString();
        if (!Avanzar(QStringLiteral("Representante: ") + QString::number(qr) + u' ' + nombre + QStringLiteral(" - Doc: ") +
                     ano + u'.' + ser + u'.' + cod))
            break;
        if (!Cuenta(*q)) continue;
        if (!grupo || qa != art) {
            cerrar();
            art = qa, lin = 0, s = 0, c = 0, grupo = true;
            nomArt = Limpio(q->Valor(QStringLiteral("NOM_9_ART")));
            // One lookup per group is enough, as all its lines share representative and article.
            // PORART shows this percentage itself, not one worked back from the sums.
            r = PorcentajeComision(Condiciones, rep, art, q->Valor(QStringLiteral("FAM_9_ART")).toInt(),
                                   q->Valor(QStringLiteral("SUBFAM_9_ART")).toInt(),
                                   q->Valor(QStringLiteral("MAR_9_ART")).toInt());
        }
        // Lines keep four decimals while they add up and the sums are rounded to an amount on
        // writing: 50 with PORDTO 10 gives 45, and at 5 % a commission of 2.25.
        const double b = Redondear(4, q->Valor(QStringLiteral("TOT")).toDouble() *
                                          (1 - q->Valor(QStringLiteral("PORDTO") + enl).toDouble() / 100));
        const double k = Redondear(4, r / 100 * b);
        s += b;
        c += k;
        if (PorDocumento) {
            const QStringList clave = QStringList({QString::number(rep), QString::number(art), QString::number(++lin)});
            InsertarRegistroComprobado(kTemporal, clave);
            ModificarRegistroComprobado(kTemporal, clave, QStringLiteral("VEN,FEC,CLI,NOMCLI,TOTLIN"), {ano + u'.' + ser + u'.' + cod, q->Valor(QStringLiteral("FEC")).toString(),
                                     QString::number(q->Valor(QStringLiteral("CLI") + enl).toInt()),
                                     Limpio(q->Valor(QStringLiteral("NOM") + enl)), Cifra(RedondearImporte(b))});
        }
    }
    if (!NoSeguir) cerrar();
    CerrarConsulta(q);
    CerrarCondicionesComision(Condiciones);
    CerrarCalculo();
    // The second pass must not run over a half-filled file.
    if (NoSeguir) return false;

    // Second pass: each representative's sales, commission and percentage
    // on every row of it.
    AbrirCalculo(QStringLiteral("Reordenando datos del Representante ..."));
    std::unique_ptr<db::TDataSet> t =
        AbrirConsultaFichero(kTemporal, QStringLiteral("COD,ART,LIN"), QStringLiteral("TOTART,IMPART,PORART"), QString(), 0);
    struct Totales {
        int Cod;
        double S, C;
        QList<QStringList> Claves;
    };
    // Totals and keys are gathered first and the rows changed only once the query is closed, so
    // file 74 is not modified while it is being read.
    std::vector<Totales> totales;
    for (; t && !t->Eof(); t->Next()) {
        const int cod = t->Valor(QStringLiteral("COD")).toInt();
        if (!Avanzar(QStringLiteral("Representante Nº ") + QString::number(cod))) break;
        // Comparing with the last entry alone is enough because the rows are read by COD.
        if (totales.empty() || totales.back().Cod != cod) totales.push_back({cod, 0, 0, {}});
        Totales& x = totales.back();
        // In the layout by document only LIN 1 carries TOTART and IMPART, so adding every row
        // counts each article once.
        x.S = Redondear(4, x.S + t->Valor(QStringLiteral("TOTART")).toDouble());
        x.C = Redondear(4, x.C + t->Valor(QStringLiteral("IMPART")).toDouble());
        x.Claves << QStringList({QString::number(cod), t->Valor(QStringLiteral("ART")).toString(),
                           t->Valor(QStringLiteral("LIN")).toString()});
    }
    CerrarConsulta(t);
    if (!NoSeguir)
        for (const Totales& x : totales) {
            // The percentage is weighted by sales: articles of 90 with 4.50 and 200 with 20 give
            // 24.50 on 290, so 8.45.
            const QStringList valores = {Cifra(RedondearImporte(x.S)), Cifra(RedondearImporte(x.C)),
                                         Cifra(x.S != 0 ? Redondear(2, x.C / x.S * 100) : 0)};
            for (const QStringList& clave : x.Claves)
                ModificarRegistroComprobado(kTemporal, clave, QStringLiteral("TOT,IMP,POR"), valores);
        }
    CerrarCalculo();
    return !NoSeguir;
}

void TF61::Listado(int Funcion) {
    // An option left empty becomes the first one, so the computations and the heading see a
    // definite choice.
    if (Calculado->Ve() == 0) Calculado->SetVe(1);
    if (Estado->Ve() == 0) Estado->SetVe(1);
    const bool condiciones = PorCondiciones();
    // An empty kind is the first listing.
    const int tipo = std::clamp(Tipo->Ve(), 1, condiciones ? 3 : 2);
    const QString documento = Calculado->Ve() == 2 ? QStringLiteral("Nº Factura") : QStringLiteral("Nº Albaran");
    static const char* const kTipos[] = {" (Totalizado)", " (Detallado)", " (Detallado por Documento)"};
    const QString titulo = QStringLiteral("Comisiones por Representante ") + QString::fromLatin1(kTipos[tipo - 1]);
    AbrirTemporal(kTemporal);
    int indice = 0;
    bool calculado = false;
    if (condiciones) {
        // Totals use layout 0 under both commission types, as their rows have the same fields; the
        // article layouts are 2 and 3.
        indice = tipo == 1 ? 0 : tipo == 2 ? 2 : 3;
        Preparar(*Informes[size_t(indice)], titulo);
        calculado = tipo == 1 ? CalcularComisionCondiciones() : CalcularComisionArticulos(tipo == 3);
        if (tipo == 3) InformeTratar->PonerMarca(10, 5, documento);
    } else {
        indice = tipo == 1 ? 0 : 1;
        Preparar(*Informes[size_t(indice)], titulo);
        // Column 2 is VEN, created with the caption "Albaran"; it is set on each run because the
        // user may switch between delivery notes and invoices.
        if (tipo == 2) InformeTratar->PonerMarca(2, 5, documento);
        calculado = tipo == 1 ? CalcularComisionTotal() : CalcularComisionDetalle();
    }
    TInforme& inf = *InformeTratar;
    // Only the detailed layouts print the representative as a group heading that needs the prefix;
    // in totals it is an ordinary column.
    if (tipo >= 2) inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListarLinea(s, v); };
    inf.Linea1 = LineaFechas(FechaInicial->Valor().toInt(), FechaFinal->Valor().toInt());
    inf.Linea2 = LineaSeleccion(QStringLiteral("Serie: "), 15, Serie->Valor().toString().trimmed());
    const int rep = Representante->Valor().toInt();
    if (rep != 0 && LeerRegistro1(21, rep))
        inf.Linea3 = QStringLiteral("Rep: ") + QString::number(rep) + u'.' + campo::Txt(21, "NOM").trimmed();
    inf.Linea4 = Estado->Ve() == 2 ? QStringLiteral("Movimientos Cobrados") : QStringLiteral("Todos los Movimientos");
    if (!calculado) return;
    // The listing reads file 74 through a copy: the workstation's store of
    // temporary files is not composed by the listing's query.
    ListarCopiaTemporal(inf, kTemporal, Funcion, QStringLiteral("COD,ART,LIN"), QStringLiteral("COD,ART,LIN"));
}

void TF61::ListarLinea(report::TCelda& Sender, QString& Valor) {
    // Changes only cells with Tag 1; every other cell keeps its value.
    if (Sender.Tag == 1) Valor = Prefijo(QStringLiteral("Representante: ")) + Valor;
}

}  // namespace vkt
