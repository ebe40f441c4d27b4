/*
 * Fills a work table with the analytic lines of two invoice files and lists it through one of four
 * layouts. Listado drives the run: it settles the grouping, obtains the table, has
 * CargarMovimientosAnalitica fill it, writes the chosen filters into the heading and prints in an
 * order that begins with the grouping columns. The selection controls are the shared state, read
 * by the fill and again by the heading, so a new filter has to be followed in both. Names of
 * groups, subgroups, distribution tables and accounts are loaded into hashes beforehand, which
 * spares the line loop a query per line.
 */
#include "reports/TF132.h"

#include <QHash>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// kCuentas serves only to put names to accounts in the fill; the other three also back a lookup
// field and a heading line in Listado.
constexpr int kGrupos = 8443, kSubgrupos = 8447, kTablasReparto = 8026, kCuentas = 8415;

// The result starts as the caller's initial value, and that is what comes back if
// ValorCampoDataSet leaves it untouched: 0 for the numbers read here, an empty text for
// TextoLeido.
QVariant Leido(const db::TDataSet& d, const char* campo, const QVariant& inicial) {
    QVariant v = inicial;
    ValorCampoDataSet(d, QString::fromLatin1(campo), v);
    return v;
}

QString TextoLeido(const db::TDataSet& d, const char* campo) { return Leido(d, campo, QString()).toString().trimmed(); }

// The names of a reference file of the accounting database by their key
// (the first row of each key wins).
QHash<QString, QString> Nombres(int Fichero, const QString& Orden, const std::function<QString(const db::TDataSet&)>& Clave) {
    QHash<QString, QString> r;
    auto d = AbrirConsultaFichero(Fichero, Orden, QStringLiteral("NOM"), QString());
    // A query that gives no data set leaves the hash empty; lookups with value() then return empty
    // names and the listing goes on with the bare codes.
    for (; d && !d->Eof(); d->Next()) {
        const QString k = Clave(*d);
        if (!r.contains(k)) r.insert(k, TextoLeido(*d, "NOM"));
    }
    CerrarConsulta(d);
    return r;
}

// The separator keeps group and number apart: without it group "A1" with subgroup 2 and group "A"
// with subgroup 12 would both give "A12". The hash and the line loop must both build their key
// here to meet.
QString ClaveSubgrupo(const QString& Grupo, int Subgrupo) { return Grupo + QChar(0x00FF) + QString::number(Subgrupo); }

}  // namespace

// The text widths are repeated in the fill as left(25), left(12) and left(40), so a width changed
// here must be changed there too. The names after the underscore are those used by SetValor, by
// the {4} entries of the report columns and by the sort order in Listado.
const char* const TF132::kEspecificacion =
    "I_LIN*,S25_DOC,I_ANO,S5_SER,I_FAC,I_FEC,S3_GRU,S40_NOMGRU,I_SUB,S40_NOMSUB,S4_TABREP,S40_NOMTAB,S12_CTA,S40_NOM,R_IMP";

// The table is built on the first call and shared afterwards. The constructor fetches its controls
// by the names given here, and the Subgrupo lookup names the Grupo field because a subgroup is
// identified by the pair GRU,SUB.
const std::vector<CampoFormulario>& TF132::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"FechaInicial", "", 0, kPaginaOpciones, TeEdit, Fecha, 10, "  Fecha inicial"}.EnPunto(10, 22, 90, 100),
        C{"FechaFinal", "", 0, kPaginaOpciones, TeEdit, Fecha, 10, "   Fecha final"}.EnPunto(240, 22, 90, 90),
        C{"Ordenacion", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Ordenación"}.EnPunto(10, 48, 130, 100),
        C{"Agrupacion", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Agrupación"}.EnPunto(10, 74, 170, 100),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM", "COD(50),NOM(290)"}}
            .EnPunto(10, 22, 50, 100)
            .ConSalida(210),
        C{"Grupo", "", 0, kPaginaAcotacion, TeEdit, Texto, 3, "Grupo", 0, false,
          {kGrupos, "NOM", "COD(80/Código),NOM(300/Descripción)"}}
            .EnPunto(10, 48, 50, 100)
            .ConSalida(210)
            .Con(McMayusculas),
        C{"Subgrupo", "", 0, kPaginaAcotacion, TeEdit, Entero, 4, "Subgrupo", 0, false,
          {kSubgrupos, "NOM", "SUB(80/Código),NOM(300/Descripción)", false, false, "Grupo", "GRU,SUB"}}
            .EnPunto(10, 74, 50, 100)
            .ConSalida(210),
        C{"TablaReparto", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Tabla de Reparto", 0, false,
          {kTablasReparto, "NOM", "COD(80/Código),NOM(300/Descripción)"}}
            .EnPunto(10, 100, 60, 100)
            .ConSalida(200)
            .Con(McMayusculas),
    };
    return t;
}

TF132::TF132(QWidget* padre)
    : TFormularioListado(padre, 132, QStringLiteral("Movimientos de Analitica"), 460, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 108},
                          {"Acotacion", "Acotación de datos", kPaginaAcotacion, 134}},
                         BotonesListado("Emisión de listado por pantalla", "Emisión de listado por impresora")) {
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Ordenacion = Controles["Ordenacion"];
    Agrupacion = Controles["Agrupacion"];
    Serie = Controles.Consulta("Serie");
    Grupo = Controles.Consulta("Grupo");
    Subgrupo = Controles.Consulta("Subgrupo");
    TablaReparto = Controles.Consulta("TablaReparto");
    // Narrows the series lookup to the rows with TIP=2.
    Serie->SQLGrid = QStringLiteral("TIP=2");
    Opciones(Ordenacion, {"Por Fecha", "Por Documento"});
    // The position of a choice, counted from 1, is the number tested later: 2 and 3 need a group,
    // 4 needs a distribution table, and Listado picks the report and the sort prefix with it.
    Opciones(Agrupacion, {QStringLiteral("Sin Agrupación"), "Por Grupo", "Por Grupo-SubGrupo", "Por Tabla de reparto"});
    const QString titulo = QStringLiteral("Asientos (Detalle Explotación)");
    // The four reports must be created in the order of the Agrupacion choices, since Listado takes
    // Informes[agrupacion - 1]: "Por Tabla de reparto" is choice 4 and so the report at index 3.
    NuevoInforme(0, titulo,
                 {"{1}1{4}DOC{5}Documneto{7}1{9}1", "{1}1{4}FEC{5}Fecha{7}130{9}4", "{1}1{4}CTA{5}Subcuenta{7}230{9}1",
                  "{1}1{4}NOM{7}350{9}1", "{1}1{4}GRU{5}Grupo{7}590{9}2", "{1}1{4}NOMGRU{7}640{9}1",
                  "{1}1{4}SUB{5}SubGrupo{7}840{8}99{9}2", "{1}1{4}NOMSUB{7}920{9}1",
                  "{1}1{4}TABREP{5}Tabla Reparto{7}1130{9}1", "{1}1{4}NOMTAB{7}1320{9}1",
                  "{1}1{4}IMP{5}Importe{7}1430{9}14{25}*"},
                 true, 8);
    NuevoInforme(0, titulo,
                 {"{1}1{3}1{4}GRU{5}Grupo{7}1{9}1", "{1}1{3}0{4}NOMGRU{7}100{9}1", "{1}1{4}DOC{5}Documneto{7}1{9}1",
                  "{1}1{4}FEC{5}Fecha{7}130{9}4", "{1}1{4}CTA{5}Subcuenta{7}230{9}1", "{1}1{4}NOM{7}350{9}1",
                  "{1}1{4}SUB{5}SubGrupo{7}680{8}99{9}2", "{1}1{4}NOMSUB{7}750{9}1",
                  "{1}1{4}IMP{5}Importe{7}940{9}14{25}*"},
                 false, 8);
    NuevoInforme(0, titulo,
                 {"{1}1{3}1{4}GRU{5}Grupo{7}1{9}1", "{1}1{3}0{4}NOMGRU{7}100{9}1",
                  "{1}1{4}SUB{5}SubGrupo{7}50{8}99{9}2{21}1", "{1}1{4}NOMSUB{7}150{9}1{21}0",
                  "{1}1{4}DOC{5}Documneto{7}1{9}1", "{1}1{4}FEC{5}Fecha{7}130{9}4", "{1}1{4}CTA{5}Subcuenta{7}230{9}1",
                  "{1}1{4}NOM{7}350{9}1", "{1}1{4}IMP{5}Importe{7}800{9}14{16}*{23}*{25}*"},
                 false, 8);
    NuevoInforme(0, titulo,
                 {"{1}1{3}1{4}TABREP{5}Tabla Reparto{7}1{9}1", "{1}1{3}0{4}NOMTAB{7}100{9}1",
                  "{1}1{4}DOC{5}Documneto{7}1{9}1", "{1}1{4}FEC{5}Fecha{7}130{9}4", "{1}1{4}CTA{5}Subcuenta{7}230{9}1",
                  "{1}1{4}NOM{7}350{9}1", "{1}1{4}IMP{5}Importe{7}800{9}14{16}*{25}*"},
                 false, 8);
    // Connected last, once Grupo and Subgrupo have been fetched, as the handler uses the second
    // when the first changes.
    Grupo->OnSalidaconCambio = [this](QObject*) { GrupoSalidaconCambio(); };
}

// Starts with the order by date and without grouping, the same values Listado falls back to when a
// choice is out of range.
void TF132::PrimeraActivacion() {
    Ordenacion->SetVe(1);
    Agrupacion->SetVe(1);
}

// A subgroup number has meaning only inside its group, so one left over from the previous group
// would select a different subgroup or none.
void TF132::GrupoSalidaconCambio() { Subgrupo->SetValor(0); }

// A date of 0 means no limit on that side. With both dates the text reads "del" the first "al" the
// second, with only the last it reads "hasta" that date, and with neither the bare title remains.
QString TF132::TituloFechas(int Desde, int Hasta) {
    QString t = QStringLiteral("Movimientos Analitica ");
    if (Desde != 0) t += QStringLiteral(" del ") + FechaTexto(Desde) + u' ';
    if (Hasta != 0) t += (Desde != 0 ? QStringLiteral(" al ") : QStringLiteral(" hasta ")) + FechaTexto(Hasta);
    return t;
}

// Loads the four name hashes, then runs the same loop over file 109 for received invoices and file
// 110 for issued ones, appending one row per line kept. The caller supplies the table, which must
// have the columns of kEspecificacion.
void TF132::CargarMovimientosAnalitica(db::TTablaMemoria& t) {
    AbrirMensaje(QStringLiteral("Calculando Datos..."), false);
    const int agrupacion = Agrupacion->Ve();
    const QHash<QString, QString> grupos =
        Nombres(kGrupos, QStringLiteral("COD"), [](const db::TDataSet& d) { return TextoLeido(d, "COD"); });
    const QHash<QString, QString> subgrupos = Nombres(kSubgrupos, QStringLiteral("GRU,SUB"), [](const db::TDataSet& d) {
        return ClaveSubgrupo(TextoLeido(d, "GRU"), Leido(d, "SUB", 0).toInt());
    });
    const QHash<QString, QString> tablas =
        Nombres(kTablasReparto, QStringLiteral("COD"), [](const db::TDataSet& d) { return TextoLeido(d, "COD"); });
    const QHash<QString, QString> cuentas =
        Nombres(kCuentas, QStringLiteral("COD"), [](const db::TDataSet& d) { return TextoLeido(d, "COD"); });

    // The subgroup is added as a condition only beneath a group; on its own the number would match
    // lines of unrelated groups.
    const QString grupo = Grupo->Valor().toString().trimmed();
    const int subgrupo = Subgrupo->Valor().toInt();
    // Built anew for each file because the invoice date has a different column name in each; the
    // remaining conditions are the same for both.
    auto condiciones = [&](const char* fecha) {
        QStringList c;
        CondicionCadena(c, "SER", Serie->Valor().toString());
        CondicionNumero(c, fecha, ">=", FechaInicial->Valor().toInt());
        CondicionNumero(c, fecha, "<=", FechaFinal->Valor().toInt());
        if (!grupo.isEmpty()) {
            CondicionCadena(c, "GRU", grupo);
            CondicionNumero(c, "SUB", "=", subgrupo);
        }
        CondicionCadena(c, "TABREP", TablaReparto->Valor().toString());
        return UnirCondiciones(c);
    };

    // The counter lives outside the loader so that numbering runs on from the first file to the
    // second: after three received lines the first issued one gets LIN 4. Restarting it would
    // repeat LIN values in the table.
    int lin = 0;
    auto cargar = [&](int Fichero, const char* Campos, const char* Fecha, const QString& Progreso, bool Recibidas) {
        auto d = AbrirConsultaFichero(Fichero, QStringLiteral("ANO,SER,COD,LIN"), QString::fromLatin1(Campos),
                                      condiciones(Fecha));
        for (; d && !d->Eof(); d->Next()) {
            const int ano = Leido(*d, "ANO", 0).toInt(), cod = Leido(*d, "COD", 0).toInt();
            const QString ser = TextoLeido(*d, "SER");
            // Year, series and number joined with points, as in 2024.A.15; the same text serves
            // the progress message and the DOC column.
            const QString doc = QString::number(ano) + u'.' + ser + u'.' + QString::number(cod);
            ActualizarMensaje(Progreso + doc);
            const QString gru = TextoLeido(*d, "GRU"), tabrep = TextoLeido(*d, "TABREP");
            const int sub = Leido(*d, "SUB", 0).toInt();
            // A line without the code it would be grouped by is left out, so a grouped listing can
            // total less than the ungrouped one for the same filters. Choice 3 asks only for the
            // group; a line with subgroup 0 stays.
            if ((agrupacion == 2 || agrupacion == 3) && gru.isEmpty()) continue;
            if (agrupacion == 4 && tabrep.isEmpty()) continue;
            QString cta, nom;
            // The two files keep the account in different columns. A received line without an
            // account still shows the name read from NOM_39_CON, while an issued line without one
            // is left unnamed.
            if (Recibidas) {
                cta = TextoLeido(*d, "CTA_39_CON");
                nom = cta.isEmpty() ? TextoLeido(*d, "NOM_39_CON") : cuentas.value(cta);
            } else {
                cta = TextoLeido(*d, "CTA");
                if (!cta.isEmpty()) nom = cuentas.value(cta);
            }
            t.Append();
            t.SetValor(QStringLiteral("LIN"), ++lin);
            t.SetValor(QStringLiteral("ANO"), ano);
            t.SetValor(QStringLiteral("SER"), ser);
            t.SetValor(QStringLiteral("FAC"), cod);
            t.SetValor(QStringLiteral("DOC"), doc.left(25));
            t.SetValor(QStringLiteral("FEC"), Leido(*d, Fecha, 0).toInt());
            t.SetValor(QStringLiteral("GRU"), gru);
            t.SetValor(QStringLiteral("NOMGRU"), gru.isEmpty() ? QString() : grupos.value(gru).left(40));
            t.SetValor(QStringLiteral("SUB"), sub);
            // The subgroup name needs both a group and a number other than 0; otherwise the column
            // is left empty and no key is looked up.
            t.SetValor(QStringLiteral("NOMSUB"),
                       !gru.isEmpty() && sub != 0 ? subgrupos.value(ClaveSubgrupo(gru, sub)).left(40) : QString());
            t.SetValor(QStringLiteral("TABREP"), tabrep);
            t.SetValor(QStringLiteral("NOMTAB"), tabrep.isEmpty() ? QString() : tablas.value(tabrep).left(40));
            t.SetValor(QStringLiteral("CTA"), cta.left(12));
            t.SetValor(QStringLiteral("NOM"), nom.left(40));
            t.SetValor(QStringLiteral("IMP"), Leido(*d, "IMP", 0.0).toDouble());
            t.Post();
        }
        CerrarConsulta(d);
    };
    // The date column is passed twice on purpose: within the field list, so that it is read, and
    // by itself, so that the filter and the FEC column use the same one.
    cargar(109, "GRU,SUB,TABREP,CON,CTA_39_CON,NOM_39_CON,IMP,FEC_35_ANO_SER_COD", "FEC_35_ANO_SER_COD",
           QStringLiteral("Facturas Recibidas... - "), true);
    cargar(110, "GRU,SUB,TABREP,CTA,IMP,FEC_19_ANO_SER_COD", "FEC_19_ANO_SER_COD", QStringLiteral("Facturas Emitidas... - "),
           false);
    CerrarMensaje();
}

void TF132::Listado(int Funcion) {
    // A value outside 1 to 4 becomes 1, which keeps the two index operations with agrupacion - 1
    // within the four reports and the four sort prefixes.
    int agrupacion = Agrupacion->Ve();
    if (agrupacion < 1 || agrupacion > 4) agrupacion = 1;
    db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicListado_132"), QString::fromLatin1(kEspecificacion));
    TInforme& inf = Preparar(*Informes[size_t(agrupacion - 1)]);
    CargarMovimientosAnalitica(tabla);
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    inf.Titulo = inf.Asunto = TituloFechas(desde, hasta);
    inf.Linea1 = LineaSeleccion(QStringLiteral("Serie: "), 15, Serie->Valor());
    const QString grupo = Grupo->Valor().toString().trimmed();
    // The name is taken from the record just read, so LeerCampoFichero must follow a successful
    // LeerRegistro1. A code that is not found leaves its heading line unset, although it still
    // filtered the rows.
    if (!grupo.isEmpty() && LeerRegistro1(kGrupos, grupo)) {
        QVariant n{QString()};
        LeerCampoFichero(kGrupos, QStringLiteral("NOM"), n);
        inf.Linea2 = QStringLiteral("Grupo: ") + n.toString().trimmed();
    }
    if (const int sub = Subgrupo->Valor().toInt(); !grupo.isEmpty() && sub != 0 && LeerRegistro2(kSubgrupos, grupo, sub)) {
        QVariant n{QString()};
        LeerCampoFichero(kSubgrupos, QStringLiteral("NOM"), n);
        inf.Linea3 = QStringLiteral("SubGrupo: ") + n.toString().trimmed();
    }
    if (const QString tabla_ = TablaReparto->Valor().toString().trimmed(); !tabla_.isEmpty() && LeerRegistro1(kTablasReparto, tabla_)) {
        QVariant n{QString()};
        LeerCampoFichero(kTablasReparto, QStringLiteral("NOM"), n);
        inf.Linea4 = QStringLiteral("Tabla de Reparto: ") + n.toString().trimmed();
    }
    if (agrupacion > 1) inf.OnListaLinea = [](report::TCelda&, QString&) {};
    inf.FicheroDataSet = &tabla;
    const bool porFecha = Ordenacion->Ve() != 2;
    // The prefix brings the rows of one group together, as the grouped layouts need. For choice 3
    // by date the order becomes GRU,SUB,FEC,ANO,SER,FAC,LIN; LIN at the end settles ties between
    // lines of one invoice.
    static const char* const kGrupo[] = {"", "GRU,", "GRU,SUB,", "TABREP,"};
    inf.Listar(Funcion, QString::fromLatin1(kGrupo[agrupacion - 1]) +
                            (porFecha ? QStringLiteral("FEC,ANO,SER,FAC,LIN") : QStringLiteral("ANO,SER,FAC,LIN")));
}

}  // namespace vkt
