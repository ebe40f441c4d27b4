/*
 * Lists the sales orders expected for delivery, as one row per order or with their article lines.
 * Listado fixes the detail and grouping of the run, fills an in-memory table through CargarPedidos
 * or CargarLineasPedidos, and prints it with one of six designs. While the report prints, its
 * handlers call back here to compose group headings and label the order's cells. Those handlers
 * depend on detallado_, agrupado_ and the column order of the designs, so the three must change
 * together.
 */
#include "reports/TF100.h"

#include <algorithm>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"

namespace vkt {

namespace {

using C = CampoFormulario;

const char* const kTitulo = "Informe de Previsión de Pedidos de Venta";

// Trims first and then drops each character 0xFF, so a text made only of that character counts as
// empty.
QString Limpio(const QVariant& v) { return v.toString().trimmed().remove(QChar(0xFF)); }

// Reading the record makes it the current one, from which campo::Txt then takes the name. Code 0
// or a code without a record gives an empty text.
QString Nombre(int Fichero, int Codigo) {
    return Codigo != 0 && LeerRegistro1(Fichero, Codigo) ? campo::Txt(Fichero, "NOM").trimmed() : QString();
}

// "Prefijo De " + first date + " A " + last date, or "Prefijo A " + last date.
QString LineaRango(const QString& Prefijo, int Desde, int Hasta) {
    // With only a first date the line is the prefix, " De " and that date; the prefix is repeated
    // in the second step only when the first added nothing. Two zeros give an empty line.
    QString r;
    if (Desde != 0) r = Prefijo + QStringLiteral(" De ") + FechaTexto(Desde) + u' ';
    if (Hasta != 0) r += (r.isEmpty() ? Prefijo + u' ' : QString()) + QStringLiteral("A ") + FechaTexto(Hasta);
    return r;
}

// Used alone for the ungrouped totals and after a REP column for those by representative. That
// extra column moves CLI from third to fourth place, which InformeTratarListaLinea relies on.
const QStringList kColumnasTotal{"{1}1{4}DOC{5}Pedido{7}5{9}1",
                                 "{1}1{4}FEC{5}Fecha{7}120{9}4",
                                 "{1}1{4}CLI{5}Cliente{7}240{9}2",
                                 "{1}1{4}NOMCLI{7}320{9}1",
                                 "{1}1{4}FECPRE{5}F.Prev.{7}750{8}99{9}4",
                                 "{1}1{4}HORPRE{5}H.Prev.{7}870{8}99{9}8",
                                 "{1}1{4}TOT{5}Total{7}940{8}99{9}14{25}*",
                                 "{1}1{4}OBS{7}99{9}1"};
// Closing columns of the three detailed designs. They come last, so the positions of the order's
// header columns do not depend on them.
const QStringList kColumnasLineas{"{1}1{4}ART{5}Artículo{7}5{9}2", "{1}1{4}DES{5}Descripción{7}100{9}1",
                                  "{1}1{4}CAN{5}Cantidad{7}940{8}99{9}3", "{1}1{4}OBS{7}99{9}1"};

}  // namespace

// Fields of the work table, shared by both loaders. ANO, COD and LIN, the starred ones, tell the
// rows apart, and DES holds 75 characters, the width to which the descriptions are cut.
const char* const TF100::kEspecificacion =
    "I_ANO*,I_COD*,I_LIN*,S15_DOC,I_FEC,I_CLI,S40_NOMCLI,I_REP,S40_NOMREP,I_FECPRE,I_HORPRE,R_TOT,I_ART,S75_DES,R_CAN,S250_OBS";

// Built once and shared. The constructor finds its controls by these names, and the representative
// row is present even when representatives are not in use.
const std::vector<CampoFormulario>& TF100::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"TipoListado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo Listado"}.EnPunto(10, 22, 150, 90),
        C{"Agrupado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Agrupado"}.EnPunto(280, 22, 150, 70),
        C{"SiObservaciones", "", 0, kPaginaOpciones, TeCheck, Texto, 1, "Incluir observaciones"}.EnPunto(10, 48, 0, 150),
        C{"TituloPedido", "", 0, kPaginaAcotacion, TeEtiqueta, Texto, 0, "Fecha pedido"}.EnPunto(10, 22, 150),
        C{"FecPedidoIni", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Desde"}.EnPunto(10, 42, 90, 50),
        C{"FecPedidoFin", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Hasta"}.EnPunto(10, 68, 90, 50),
        C{"TituloPrevista", "", 0, kPaginaAcotacion, TeEtiqueta, Texto, 0, "Fecha prevista Entrega"}.EnPunto(250, 22, 180),
        C{"FecPrevistaIni", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Desde"}.EnPunto(250, 42, 90, 50),
        C{"FecPrevistaFin", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Hasta"}.EnPunto(250, 68, 90, 50),
        C{"Cliente", "", 0, kPaginaAcotacion, TeEdit, Entero, 6, "Cliente", 0, false,
          {10, "NOM", "COD(60),NOM(300),NOMCOM(290),NIF(100)"}}
            .EnPunto(10, 98, 70, 90)
            .ConSalida(280),
        C{"Representante", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Representante", 0, false,
          {21, "NOM", "COD(45),NOM(400)"}}
            .EnPunto(10, 124, 50, 90)
            .ConSalida(280),
    };
    return t;
}

// The range group is 40 units lower without representatives, which leaves out the row placed at
// 124.
TF100::TF100(QWidget* padre)
    : TFormularioListado(padre, 100, QString::fromUtf8(kTitulo), 480, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 78},
                          {"Acotaciones", "Acotaciones", kPaginaAcotacion, ParametrosActual().SIRepresentantes ? 170 : 130}},
                         BotonesListado("Visualizar informe", "Imprimir informe")) {
    TipoListado = Controles["TipoListado"];
    SiObservaciones = Controles["SiObservaciones"];
    FecPedidoIni = Controles["FecPedidoIni"];
    FecPedidoFin = Controles["FecPedidoFin"];
    FecPrevistaIni = Controles["FecPrevistaIni"];
    FecPrevistaFin = Controles["FecPrevistaFin"];
    Agrupado = Controles["Agrupado"];
    Cliente = Controles.Consulta("Cliente");
    Representante = Controles.Consulta("Representante");
    const bool representantes = ParametrosActual().SIRepresentantes;
    Opciones(TipoListado, {"Totalizado", "Detallado"});
    QStringList grupos{"Sin agrupar", "Por cliente"};
    // The third choice exists only with representatives, and Listado limits the grouping to match.
    if (representantes) grupos << QStringLiteral("Por representante");
    Opciones(Agrupado, grupos);
    Representante->setVisible(representantes);
    const QString titulo = QStringLiteral("Informe Previsión Pedidos Venta");
    // Each call adds a report to Informes, so the order of the six calls below is their index:
    // totals ungrouped, by customer and by representative, then the detailed ones in the same
    // order.
    const auto nuevo = [&](const QStringList& cabecera) { NuevoInforme(0, titulo, cabecera, false, 8, QStringLiteral("Courier New")); };
    nuevo(kColumnasTotal);
    // The customer is the group here, so the order rows have no customer or name column.
    nuevo({"{1}1{3}1{4}CLI{5}Cliente{7}99{9}2", "{1}1{4}DOC{5}Pedido{7}5{9}1", "{1}1{4}FEC{5}Fecha{7}120{9}4",
           "{1}1{4}FECPRE{5}F.Prev.{7}260{8}99{9}4", "{1}1{4}HORPRE{5}H.Prev.{7}400{8}99{9}8",
           "{1}1{4}TOT{5}Total{7}490{8}99{9}14{25}*", "{1}1{4}OBS{7}100{9}1"});
    nuevo(QStringList{"{1}1{3}1{4}REP{5}Representante{7}1{9}2"} + kColumnasTotal);
    // The positions of DOC, FEC, CLI, FECPRE and HORPRE in this design and the next two are
    // written down in kPosiciones. Adding or moving a column before them means changing that
    // table.
    nuevo(QStringList{"{1}1{3}1{4}ANO{5}Año{7}2000{9}2", "{1}1{3}1{4}COD{5}Codigo{7}2000{9}2",
                      "{1}1{3}0{4}LIN{5}Linea{7}2000{9}2", "{1}1{3}0{4}DOC{5}Pedido{7}5{9}1",
                      "{1}1{3}0{4}FEC{5}Fecha{7}170{9}4", "{1}1{3}0{4}CLI{5}Cliente{7}330{9}2",
                      "{1}1{3}0{4}NOMCLI{5}Nombre{7}2000{9}1", "{1}1{3}0{4}FECPRE{5}Fec.Prevista{7}740{9}4",
                      "{1}1{3}0{4}HORPRE{5}Hor.Prevista{7}920{9}8"} +
          kColumnasLineas);
    nuevo(QStringList{"{1}1{3}1{4}CLI{5}Cliente{7}1{9}2", "{1}1{4}ANO{5}Año{7}2000{9}2{21}1",
                      "{1}1{4}COD{5}Codigo{7}2000{9}2{21}1", "{1}1{4}LIN{5}Linea{7}2000{9}2{21}0",
                      "{1}1{4}DOC{5}Pedido{7}5{9}1{21}0", "{1}1{4}FEC{5}Fecha{7}170{9}4{21}0",
                      "{1}1{4}FECPRE{5}Fec.Prevista{7}330{9}4{21}0", "{1}1{4}HORPRE{5}Hor.Prevista{7}510{9}8{21}0"} +
          kColumnasLineas);
    nuevo(QStringList{"{1}1{3}1{4}REP{5}Representante{7}1{9}2", "{1}1{4}ANO{5}Año{7}2000{9}2{21}1",
                      "{1}1{4}COD{5}Codigo{7}2000{9}2{21}1", "{1}1{4}LIN{5}Linea{7}2000{9}2{21}0",
                      "{1}1{4}DOC{5}Pedido{7}5{9}1{21}0", "{1}1{4}FEC{5}Fecha{7}170{9}4{21}0",
                      "{1}1{4}CLI{5}Cliente{7}330{9}2{21}0", "{1}1{4}NOMCLI{5}Nombre{7}2000{9}1{21}0",
                      "{1}1{4}FECPRE{5}Fec.Prevista{7}740{9}4{21}0", "{1}1{4}HORPRE{5}Hor.Prevista{7}920{9}8{21}0"} +
          kColumnasLineas);
    // The window follows the height of the range group.
    setFixedHeight(representantes ? 313 : 274);
}

// Starts with the first choice of both options, Totalizado and Sin agrupar.
void TF100::PrimeraActivacion() {
    TipoListado->SetVe(1);
    Agrupado->SetVe(1);
}

// The suffix e lets one set of conditions serve both queries. It is empty for the order file 42;
// for the line file 43 it is "_42_ANO_COD", so FEC becomes FEC_42_ANO_COD and the limits apply to
// the order the line belongs to.
QStringList TF100::Condiciones(const QString& e) const {
    QStringList c;
    CondicionNumero(c, "FEC" + e, ">=", FecPedidoIni->Valor().toInt());
    CondicionNumero(c, "FEC" + e, "<=", FecPedidoFin->Valor().toInt());
    CondicionNumero(c, "FENTP" + e, ">=", FecPrevistaIni->Valor().toInt());
    CondicionNumero(c, "FENTP" + e, "<=", FecPrevistaFin->Valor().toInt());
    CondicionNumero(c, "CLI" + e, "=", Cliente->Valor().toInt());
    CondicionNumero(c, "REP" + e, "=", Representante->Valor().toInt());
    return c;
}

// Leaves the new row open for more fields; the caller has to Post it.
void TF100::NuevaFila(db::TTablaMemoria& t, int Ano, int Codigo, int Linea) {
    t.Append();
    t.SetValor(QStringLiteral("ANO"), Ano);
    t.SetValor(QStringLiteral("COD"), Codigo);
    t.SetValor(QStringLiteral("LIN"), Linea);
}

// Adds the observations of an order as rows of their own, a heading followed by the text in lines.
// A text that divides into two lines gives three rows with consecutive LIN values. Blank
// observations give no row, not even the heading.
void TF100::AnadirObservaciones(db::TTablaMemoria& t, int Ano, int Codigo, int Cli, int Rep, const QString& Texto) {
    const QString obs = QuitarLineasFinales(Texto);
    if (obs.trimmed().isEmpty()) return;
    QStringList lineas;
    const int n = DividirTextoEnLineas(obs, 90, true, 100, lineas);
    QStringList filas{QStringLiteral("Observaciones:")};
    filas += lineas.mid(0, n);
    for (const QString& l : filas) {
        // The counter keeps growing through the run, so these rows sort after the rows of the same
        // order already written.
        NuevaFila(t, Ano, Codigo, ++contador_);
        t.SetValor(QStringLiteral("OBS"), l);
        // Customer and representative are repeated because the grouped listings sort by them
        // first; without them the observations would leave their order.
        t.SetValor(QStringLiteral("CLI"), Cli);
        t.SetValor(QStringLiteral("REP"), Rep);
        t.Post();
    }
}

// Writes one row per order read from file 42, followed by its observations when asked for. Returns
// false when cancelled, and Listado then prints nothing.
bool TF100::CargarPedidos(db::TTablaMemoria& t) {
    AbrirCalculo(QStringLiteral("Procesando datos...."));
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(42, QStringLiteral("ANO,COD"), QStringLiteral("FEC,CLI,REP,FENTP,HENTP,TOT,OBSENT"),
                                                           UnirCondiciones(Condiciones(QString())), 0);
    // The check box gives an asterisk when it is ticked.
    const bool observaciones = SiObservaciones->Text().trimmed() == QLatin1String("*");
    for (; q && !q->Eof(); q->Next()) {
        const int ano = q->Valor(QStringLiteral("ANO")).toInt(), cod = q->Valor(QStringLiteral("COD")).toInt();
        const int cli = q->Valor(QStringLiteral("CLI")).toInt(), rep = q->Valor(QStringLiteral("REP")).toInt();
        const QString doc = QString::number(ano) + u'/' + QString::number(cod);
        // A stop here comes before the row is created, so no half-filled order remains in the
        // table.
        if (!Avanzar(QStringLiteral("Pedido: ") + doc)) break;
        NuevaFila(t, ano, cod, 0);
        t.SetValor(QStringLiteral("DOC"), doc);
        t.SetValor(QStringLiteral("FEC"), q->Valor(QStringLiteral("FEC")).toInt());
        t.SetValor(QStringLiteral("CLI"), cli);
        t.SetValor(QStringLiteral("NOMCLI"), Nombre(10, cli));
        t.SetValor(QStringLiteral("REP"), rep);
        t.SetValor(QStringLiteral("NOMREP"), Nombre(21, rep));
        t.SetValor(QStringLiteral("FECPRE"), q->Valor(QStringLiteral("FENTP")).toInt());
        t.SetValor(QStringLiteral("HORPRE"), q->Valor(QStringLiteral("HENTP")).toInt());
        t.SetValor(QStringLiteral("TOT"), q->Valor(QStringLiteral("TOT")).toDouble());
        t.Post();
        if (observaciones) AnadirObservaciones(t, ano, cod, cli, rep, q->Valor(QStringLiteral("OBSENT")).toString());
    }
    // Reached by the cancelled path too, since the loop is left with break and not with return.
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

// Writes the article lines of file 43, each with the data of its order read through the suffixed
// fields. Observations belong after the last line of an order, which is only known when the next
// order appears, so the previous order's data is kept meanwhile.
bool TF100::CargarLineasPedidos(db::TTablaMemoria& t) {
    AbrirCalculo(QStringLiteral("Procesando datos...."));
    const QString e = QStringLiteral("_42_ANO_COD");
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        43, QStringLiteral("ANO,COD,LIN"),
        QStringLiteral("FEC%1,CLI%1,REP%1,FENTP%1,HENTP%1,TOT%1,ART,DES,CAN,OBSENT%1").arg(e), UnirCondiciones(Condiciones(e)), 0);
    const bool observaciones = SiObservaciones->Text().trimmed() == QLatin1String("*");
    const bool memo = ParametrosActual().VentasConMemo;
    int anoPrevio = 0, codPrevio = 0, cliPrevio = 0, repPrevio = 0;
    QString obsPrevias;
    bool hayPrevio = false;
    for (; q && !q->Eof(); q->Next()) {
        const int ano = q->Valor(QStringLiteral("ANO")).toInt(), cod = q->Valor(QStringLiteral("COD")).toInt();
        const int cli = q->Valor("CLI" + e).toInt(), rep = q->Valor("REP" + e).toInt();
        const QString doc = QString::number(ano) + u'/' + QString::number(cod);
        if (!Avanzar(QStringLiteral("Pedido: ") + doc)) break;
        // The query comes sorted by ANO and COD, so a change in either closes the previous order.
        // With two one-row lines in order 2024/7 and a two-line observation, LIN runs 1 and 2 for
        // the lines, 3 to 5 for the heading and text, and 2024/8 starts at 6.
        if (hayPrevio && (ano != anoPrevio || cod != codPrevio) && observaciones)
            AnadirObservaciones(t, anoPrevio, codPrevio, cliPrevio, repPrevio, obsPrevias);
        // Updated after the test above, which needs the values of the line before. hayPrevio keeps
        // the first line from closing an order that does not exist.
        anoPrevio = ano, codPrevio = cod, cliPrevio = cli, repPrevio = rep, hayPrevio = true;
        obsPrevias = q->Valor("OBSENT" + e).toString();
        QStringList textos;
        int n = 0;
        // With memo descriptions the text is looked up by the key of the line; otherwise it comes
        // from DES, where an empty text leaves n at 0.
        if (memo)
            n = LineasDescripcion(43, ano, QString(), cod, q->Valor(QStringLiteral("LIN")).toInt(), 75, true, 100, textos);
        else if (const QString des = Limpio(q->Valor(QStringLiteral("DES"))); !des.isEmpty())
            n = DividirTextoEnLineas(des, 75, true, 100, textos);
        // Keeps just the number of lines reported by the call that divided the text.
        textos = textos.mid(0, n);
        // A line whose text is empty still gives its row with article and quantity.
        if (textos.isEmpty()) textos << QString();
        // One row per line of text. A description of three lines gives three rows: the first
        // carries the order data and the article, the second only text, and the third the
        // quantity. With a single line, one row carries them all.
        for (int i = 0; i < textos.size(); ++i) {
            NuevaFila(t, ano, cod, ++contador_);
            // Set on each row and not only on the first, since the grouped listings sort by these
            // fields.
            t.SetValor(QStringLiteral("CLI"), cli);
            t.SetValor(QStringLiteral("REP"), rep);
            t.SetValor(QStringLiteral("DES"), textos[i].left(75));
            if (i == 0) {
                t.SetValor(QStringLiteral("DOC"), doc);
                t.SetValor(QStringLiteral("FEC"), q->Valor("FEC" + e).toInt());
                t.SetValor(QStringLiteral("NOMCLI"), Nombre(10, cli));
                t.SetValor(QStringLiteral("NOMREP"), Nombre(21, rep));
                t.SetValor(QStringLiteral("FECPRE"), q->Valor("FENTP" + e).toInt());
                t.SetValor(QStringLiteral("HORPRE"), q->Valor("HENTP" + e).toInt());
                t.SetValor(QStringLiteral("TOT"), q->Valor("TOT" + e).toDouble());
                t.SetValor(QStringLiteral("ART"), q->Valor(QStringLiteral("ART")).toInt());
            }
            // The quantity goes beside the end of the description.
            if (i == textos.size() - 1) t.SetValor(QStringLiteral("CAN"), q->Valor(QStringLiteral("CAN")).toDouble());
            t.Post();
        }
    }
    // No further order follows the last one, so its observations are written here. After a
    // cancellation they are left out, as the table will not be listed.
    if (!NoSeguir && hayPrevio && observaciones) AnadirObservaciones(t, anoPrevio, codPrevio, cliPrevio, repPrevio, obsPrevias);
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

// Runs one listing for the output Funcion. The detail and grouping are read from the window once
// and kept in members, so loaders and print handlers work with the same choice.
void TF100::Listado(int Funcion) {
    // Restarted for each run; observations and article lines share this count.
    contador_ = 0;
    detallado_ = TipoListado->Ve() == 2;
    // An empty choice is the first one.
    agrupado_ = std::clamp(Agrupado->Ve(), 1, ParametrosActual().SIRepresentantes ? 3 : 2);
    db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicTmp_P100"), QString::fromLatin1(kEspecificacion));
    // The table is complete before a report is touched, and a cancelled load ends the run here.
    if (!(detallado_ ? CargarLineasPedidos(tabla) : CargarPedidos(tabla))) return;
    // Totals take indexes 0 to 2 and detailed listings 3 to 5: totals by customer give 0 + 2 - 1 =
    // 1, and detail by representative gives 3 + 3 - 1 = 5.
    const int indice = (detallado_ ? 3 : 0) + agrupado_ - 1;
    // The group field goes in front, as in "CLI,ANO,COD,LIN", so each group comes together. LIN
    // stays last to keep descriptions and observations in the sequence they were written.
    QString orden = QStringLiteral("ANO,COD,LIN");
    if (agrupado_ == 2) orden.prepend(QStringLiteral("CLI,"));
    if (agrupado_ == 3) orden.prepend(QStringLiteral("REP,"));
    TInforme& inf = Preparar(*Informes[size_t(indice)], QString::fromUtf8(kTitulo));
    inf.Linea1 = LineaRango(QStringLiteral("Fecha Pedido"), FecPedidoIni->Valor().toInt(), FecPedidoFin->Valor().toInt());
    inf.Linea2 = LineaRango(QStringLiteral("Fecha Prevista"), FecPrevistaIni->Valor().toInt(), FecPrevistaFin->Valor().toInt());
    // The line is written only when a customer was chosen, and the representative's likewise.
    if (const int cli = Cliente->Valor().toInt(); cli != 0)
        inf.Linea3 = QStringLiteral("Cliente: ") + QString::number(cli) + u' ' + Nombre(10, cli);
    if (const int rep = Representante->Valor().toInt(); rep != 0)
        inf.Linea4 = QStringLiteral("Representante: ") + QString::number(rep) + u' ' + Nombre(21, rep);
    inf.FicheroDataSet = &tabla;
    // The handlers read the current row through InformeTratar, so it must point to this report
    // before Listar starts.
    inf.OnChequeoCabecera1 = [this](int, bool& si) { InformeTratarChequeoCabecera1(si); };
    inf.OnChequeoCabecera2 = [this](int, bool& si) { InformeTratarChequeoCabecera2(si); };
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { InformeTratarListaLinea(s, v); };
    inf.Listar(Funcion, orden);
    // The report stays with the window after the run and must not keep pointing at the work table.
    inf.FicheroDataSet = nullptr;
}

// Called before the first heading. It takes the texts from the current row and keeps them in
// members, where InformeTratarListaLinea finds them when the cells are written.
void TF100::InformeTratarChequeoCabecera1(bool& SiImprime) {
    TInforme& inf = *InformeTratar;
    if (agrupado_ == 2)
        TxtCabecera = QStringLiteral("Cliente: ") + inf.CampoInforme(QStringLiteral("CLI")).toString() + QStringLiteral("  ") +
                      inf.CampoInforme(QStringLiteral("NOMCLI")).toString().trimmed();
    if (agrupado_ == 3)
        TxtCabecera = QStringLiteral("Representante: ") + inf.CampoInforme(QStringLiteral("REP")).toString() +
                      QStringLiteral("  ") + inf.CampoInforme(QStringLiteral("NOMREP")).toString().trimmed();
    // The customer text is padded to 34 characters to stand in for the CLI cell of the order
    // heading. Grouped by customer there is no such cell, as the group heading already names the
    // customer.
    if (detallado_ && agrupado_ != 2)
        TxtCliente = RellenarDerecha(inf.CampoInforme(QStringLiteral("CLI")).toString() + u' ' +
                                         inf.CampoInforme(QStringLiteral("NOMCLI")).toString().trimmed(),
                                     34);
    SiImprime = true;
}

// In the grouped listings the order is the second level, so the customer text is renewed here for
// each heading of that level. Ungrouped, the first handler has already set it.
void TF100::InformeTratarChequeoCabecera2(bool& SiImprime) {
    if (agrupado_ > 1) {
        TInforme& inf = *InformeTratar;
        TxtCliente = RellenarDerecha(inf.CampoInforme(QStringLiteral("CLI")).toString() + u' ' +
                                         inf.CampoInforme(QStringLiteral("NOMCLI")).toString().trimmed(),
                                     34);
    }
    SiImprime = true;
}

// Adjusts the text of one cell, chosen by its column number, which counts from 1. Cells that match
// no case keep the value they came with.
void TF100::InformeTratarListaLinea(report::TCelda& Sender, QString& Valor) {
    TInforme& inf = *InformeTratar;
    const int col = Sender.Tag;
    // In grouped listings column 1 is the group field, and the bare code is replaced by the
    // heading with code and name.
    if (col == 1 && agrupado_ > 1) {
        Valor = TxtCabecera;
        return;
    }
    if (!detallado_) {
        // In the totals a row without DOC is an observation. Its customer code was stored for
        // sorting only and is blanked, in column 3 ungrouped or 4 by representative; by customer
        // there is no such column.
        const bool observacion = inf.CampoInforme(QStringLiteral("DOC")).toString().trimmed().isEmpty() &&
                                 SiObservaciones->Text().trimmed() == QLatin1String("*");
        if (observacion && ((agrupado_ == 1 && col == 3) || (agrupado_ == 3 && col == 4))) Valor.clear();
        return;
    }
    // The order's header columns by design: DOC, FEC, CLI, FECPRE, HORPRE.
    static const int kPosiciones[3][5] = {{4, 5, 6, 8, 9}, {5, 6, 0, 7, 8}, {5, 6, 7, 9, 10}};
    // Listado keeps agrupado_ within 1 to 3, so the index is 0 to 2. The same number means
    // different cells: column 6 is the customer when ungrouped but the order date in both grouped
    // designs. A 0 marks the customer column that the design by customer lacks.
    const int* p = kPosiciones[agrupado_ - 1];
    // The labels go in front of the value, except for the customer, where the prepared code and
    // name replace the bare code.
    if (col == p[0]) Valor = Prefijo(QStringLiteral("Ped:")) + Valor;
    else if (col == p[1]) Valor = Prefijo(QStringLiteral("Fec:")) + Valor;
    else if (p[2] != 0 && col == p[2]) Valor = Prefijo(QStringLiteral("Cli:")) + TxtCliente;
    else if (col == p[3]) Valor = Prefijo(QStringLiteral("F.Pre:")) + Valor;
    else if (col == p[4]) Valor = Prefijo(QStringLiteral("H.Pre:")) + Valor;
}

}  // namespace vkt
