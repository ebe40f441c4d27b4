/*
 * Reads the article lines of customer orders that pass the form's filters, copies them into a
 * temporary work table and prints that table in one of two layouts. Listado drives it:
 * CargarProductosPedidos fills the table, then the chosen grouping decides layout, sort order and
 * headings, and the report calls back into the form to prefix cell texts. Grouping and state
 * travel as one-based option numbers, so the option lists, the lookup arrays and the column
 * numbers in the callbacks have to stay in step. agrupado_ is set before printing because the cell
 * callback reads it, and TxtCliente carries the customer text from the heading callback to the
 * cells.
 */
#include "reports/TF101.h"

#include <algorithm>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// Cuts blanks at both ends first and then drops every 0xFF character, wherever it stands. Callers
// shorten the result afterwards, so the dropped characters do not use up the width of the work
// field.
QString Limpio(const QVariant& v) { return v.toString().trimmed().remove(QChar(0xFF)); }

}  // namespace

// The name after each underscore is the one CargarProductosPedidos writes and the layouts, orders
// and groupings use, so a rename has to reach all of them. The texts are cut on writing to the
// width given here: 60 for DES and 40 for NOM.
const char* const TF101::kEspecificacion =
    "I_LIN*,I_ART,S60_DES,I_ANO,I_COD,S15_DOC,I_FEC,I_CLI,S40_NOM,R_CAN,R_CANSER,R_CANPDT,I_FAM,I_SUB,I_MAR,I_EST";

// The table is a function-local static, built on the first call and then shared. The constructor
// can therefore hand it to the base class before any member of the form exists. The first text of
// each entry is the name by which the constructor fetches the control.
const std::vector<CampoFormulario>& TF101::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 100),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(250, 22, 90, 20),
        C{"Producto", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Producto", 0, false, {9, "NOM", "COD,NOM(350)"}}
            .EnPunto(10, 48, 80, 100)
            .ConSalida(280),
        C{"Familia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Familia", 0, false, {12, "NOM", "COD(50),NOM(250)"}}
            .EnPunto(10, 74, 50, 100)
            .ConSalida(280),
        C{"Subfamilia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", "SUB(50),NOM(250)", false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 100, 50, 100)
            .ConSalida(280),
        C{"Marca", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Marca", 0, false, {8, "NOM", "COD(65),NOM(300)"}}
            .EnPunto(10, 126, 50, 100)
            .ConSalida(280),
        C{"Cliente", "", 0, kPaginaAcotacion, TeEdit, Entero, 6, "Cliente", 0, false,
          {10, "NOM", "COD(70),NOM(300),NOMCOM(290),NIF(100)"}}
            .EnPunto(10, 152, 70, 100)
            .ConSalida(280),
        C{"Representante", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Representante", 0, false,
          {21, "NOM", "COD(30),NOM(400)"}}
            .EnPunto(10, 178, 50, 100)
            .ConSalida(280),
        C{"Agrupado", "", 0, kPaginaAcotacion, TeOpciones, Entero, 1, "Agrupado"}.EnPunto(10, 204, 180, 100),
        C{"Estado", "", 0, kPaginaAcotacion, TeOpciones, Entero, 1, "Estado"}.EnPunto(10, 230, 180, 100),
    };
    return t;
}

TF101::TF101(QWidget* padre)
    : TFormularioListado(padre, 101, QStringLiteral("Informe de Productos de Pedidos de Venta"), 480, Campos(),
                         {{"Acotaciones", "Acotaciones", kPaginaAcotacion, 262}},
                         BotonesListado("Visualización de Albaranes", "Listado de Albaranes")) {
    // The members are only shortcuts to controls the base class already made from Campos(); the
    // names must match that table letter by letter.
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Agrupado = Controles["Agrupado"];
    Estado = Controles["Estado"];
    Producto = Controles.Consulta("Producto");
    Familia = Controles.Consulta("Familia");
    Subfamilia = Controles.Consulta("Subfamilia");
    Marca = Controles.Consulta("Marca");
    Cliente = Controles.Consulta("Cliente");
    Representante = Controles.Consulta("Representante");
    // The position of each text is its meaning: option 4, "Por Familia/Subfamilia", selects
    // kAgrupaciones[3] in Listado. A new or moved option needs the same change there, in the upper
    // limit of the clamp and in the tests for 1 and 6. The Estado texts below follow the same rule
    // with both kEstados arrays.
    Opciones(Agrupado, {"Sin Agrupación", "Por Producto", "Por Familia", "Por Familia/Subfamilia", "Por Marca", "Por Cliente"});
    Opciones(Estado, {"Todos", "Pendientes", "Servidos Parciales", "Servidos"});
    const QString titulo = QStringLiteral("Listado Pedidos/Albaranes (Temporal)");
    // Layout 0 serves the listing without grouping, layout 1 all the grouped ones.
    // InformeTratarListaLinea knows the columns by number, counted from 1 in the order given here:
    // in layout 0 column 3 is CLI, in layout 1 it is SUB. Inserting a column shifts the numbers
    // after it.
    NuevoInforme(0, titulo,
                 {"{1}1{3}1{4}DOC{5}Pedido{7}1{9}1", "{1}1{3}0{4}FEC{5}Fecha{7}220{9}4", "{1}1{3}0{4}CLI{5}Cliente{7}400{9}1",
                  "{1}1{3}0{4}NOM{7}2000{9}1", "{1}1{3}0{4}EST{5}Estado{7}800{8}17{9}6", "{1}1{4}ART{5}Producto{7}1{9}2",
                  "{1}1{4}DES{7}100{9}1", "{1}1{4}CAN{5}Cantidad{7}720{8}99{9}3",
                  "{1}1{4}CANSER{5}Cant.Serv.{7}830{8}99{9}3", "{1}1{4}CANPDT{5}Cant.Pdte.{7}940{8}99{9}3"},
                 false, 8);
    NuevoInforme(0, titulo,
                 {"{1}1{4}MAR{5}Marca{7}2000{9}2{13}8{14}NOM{31}50", "{1}1{4}FAM{5}Familia{7}2000{9}2{13}12{14}NOM{31}50",
                  "{1}1{4}SUB{5}Subfamilia{7}2000{9}2{13}13{14}NOM{15}FAM{31}50", "{1}1{4}ART{5}Producto{7}1{9}1",
                  "{1}1{4}DES{5}Descripcion{7}2000{9}1", "{1}1{4}DOC{5}Pedido{7}1{9}1", "{1}1{4}FEC{5}Fecha{7}120{9}4",
                  "{1}1{4}CLI{5}Cliente{7}230{9}1", "{1}1{4}NOM{5}Nombre{7}310{9}1",
                  "{1}1{4}EST{5}Estado{7}600{8}17{9}6", "{1}1{4}CAN{5}Cantidad{7}720{8}99{9}3",
                  "{1}1{4}CANSER{5}Cant.Serv.{7}830{8}99{9}3", "{1}1{4}CANPDT{5}Cant.Pdte.{7}940{8}99{9}3"},
                 false, 8);
}

void TF101::PrimeraActivacion() {
    Agrupado->SetVe(1);
    Estado->SetVe(1);
}

// Builds one condition list from the filter boxes, reads the matching order lines and appends one
// work row for each. Representative and state are filtered through the fields ending in
// 42_ANO_COD, and brand, family and subfamily through those ending in 9_ART, so none of these five
// comes from a plain column of the line.
bool TF101::CargarProductosPedidos(db::TTablaMemoria& t) {
    AbrirCalculo(QStringLiteral("Procesando datos...."));
    QStringList c;
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    // Lines without article are never listed.
    if (const int art = Producto->Valor().toInt(); art != 0) CondicionNumero(c, "ART", "=", art);
    else c << QStringLiteral("ART<>0");
    CondicionNumero(c, "CLI", "=", Cliente->Valor().toInt());
    CondicionNumero(c, "REP_42_ANO_COD", "=", Representante->Valor().toInt());
    CondicionNumero(c, "MAR_9_ART", "=", Marca->Valor().toInt());
    CondicionNumero(c, "FAM_9_ART", "=", Familia->Valor().toInt());
    CondicionNumero(c, "SUBFAM_9_ART", "=", Subfamilia->Valor().toInt());
    // Indexed by option minus one. Option 1 adds no condition, and neither does an empty choice.
    // Option 2 asks for states below 3 and so also takes the partly served ones, which option 3
    // (state 2) lists alone.
    static const char* const kEstados[] = {"", "EST_42_ANO_COD<3", "EST_42_ANO_COD=2", "EST_42_ANO_COD=3"};
    if (const int e = Estado->Ve(); e >= 2 && e <= 4) c << QString::fromLatin1(kEstados[e - 1]);
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        43, QStringLiteral("ANO,COD,LIN"),
        QStringLiteral("FEC,CLI,NOMCOM_10_CLI,ART,NOM_9_ART,CAN,CANSER,FAM_9_ART,SUBFAM_9_ART,MAR_9_ART,EST_42_ANO_COD"),
        UnirCondiciones(c), 0);
    int lin = 0;
    for (; q && !q->Eof(); q->Next()) {
        const int ano = q->Valor(QStringLiteral("ANO")).toInt(), cod = q->Valor(QStringLiteral("COD")).toInt();
        const QString doc = QString::number(ano) + u'/' + QString::number(cod);
        // Progress is reported before the row is appended, so a cancel ends the loop between rows
        // and never leaves one half written.
        if (!Avanzar(QStringLiteral("Pedido : ") + doc)) break;
        const double can = q->Valor(QStringLiteral("CAN")).toDouble(), canser = q->Valor(QStringLiteral("CANSER")).toDouble();
        t.Append();
        // The counter gives each work row its own number, even when an order has the same article
        // on several lines.
        t.SetValor(QStringLiteral("LIN"), ++lin);
        t.SetValor(QStringLiteral("ART"), q->Valor(QStringLiteral("ART")).toInt());
        t.SetValor(QStringLiteral("DES"), Limpio(q->Valor(QStringLiteral("NOM_9_ART"))).left(60));
        t.SetValor(QStringLiteral("ANO"), ano);
        t.SetValor(QStringLiteral("COD"), cod);
        t.SetValor(QStringLiteral("DOC"), doc);
        t.SetValor(QStringLiteral("FEC"), q->Valor(QStringLiteral("FEC")).toInt());
        t.SetValor(QStringLiteral("CLI"), q->Valor(QStringLiteral("CLI")).toInt());
        t.SetValor(QStringLiteral("NOM"), Limpio(q->Valor(QStringLiteral("NOMCOM_10_CLI"))).left(40));
        t.SetValor(QStringLiteral("CAN"), can);
        t.SetValor(QStringLiteral("CANSER"), canser);
        // Pending is ordered minus served: 10 ordered and 4 served give 6. Nothing limits it at
        // zero, so 12 served of 10 give -2.
        t.SetValor(QStringLiteral("CANPDT"), can - canser);
        t.SetValor(QStringLiteral("FAM"), q->Valor(QStringLiteral("FAM_9_ART")).toInt());
        t.SetValor(QStringLiteral("SUB"), q->Valor(QStringLiteral("SUBFAM_9_ART")).toInt());
        t.SetValor(QStringLiteral("MAR"), q->Valor(QStringLiteral("MAR_9_ART")).toInt());
        t.SetValor(QStringLiteral("EST"), q->Valor(QStringLiteral("EST_42_ANO_COD")).toInt());
        t.Post();
    }
    // Reached after a cancel as well as at the end of the data, so the query and the progress
    // display are closed either way before NoSeguir decides the result.
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

// Fills first and chooses the layout afterwards, because every grouping prints the same rows and
// differs only in order, headings and columns. Funcion is not examined here; it goes on to Listar
// unchanged.
void TF101::Listado(int Funcion) {
    db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicTemporal_P101"), QString::fromLatin1(kEspecificacion));
    if (!CargarProductosPedidos(tabla)) return;
    // An empty choice is the first one.
    agrupado_ = std::clamp(Agrupado->Ve(), 1, 6);
    // Grupos holds up to three break fields from the outermost inwards, and unused places are
    // null. Orden has to begin with the same fields in the same order, or the rows of one group
    // would not stand together.
    struct Agrupacion {
        const char* Grupos[3];
        const char* Orden;
        const char* Linea;
    };
    static const Agrupacion kAgrupaciones[] = {
        {{}, "ANO,COD,ART", "Sin Agrupación"},
        {{"ART"}, "ART,ANO,COD", "Agrupado por Producto"},
        {{"FAM", "ART"}, "FAM,ART,ANO,COD", "Agrupado por Familia"},
        {{"FAM", "SUB", "ART"}, "FAM,SUB,ART,ANO,COD", "Agrupado por Familia/SubFamilia"},
        {{"MAR", "ART"}, "MAR,ART,ANO,COD", "Agrupado por Marca"},
        {{"CLI", "ART"}, "CLI,ART,ANO,COD", "Agrupado por Cliente"},
    };
    const Agrupacion& a = kAgrupaciones[agrupado_ - 1];
    TInforme& inf = Preparar(*Informes[agrupado_ == 1 ? 0 : 1], QStringLiteral("Informe de productos de pedidos de venta"));
    // Stops at the first null, so "Por Producto" sets only heading 1 (ART), while "Por
    // Familia/Subfamilia" sets FAM, SUB and ART as 1, 2 and 3.
    for (int g = 0; g < 3 && a.Grupos[g]; ++g) inf.AsignarCabecera(g + 1, QString(), QString::fromLatin1(a.Grupos[g]));
    // Linea has an accented text ("Sin Agrupación"), so it is read as UTF-8; the field names
    // beside it are plain ASCII, where Latin-1 gives the same result.
    inf.Linea1 = QString::fromUtf8(a.Linea);
    inf.Linea2 = LineaFechas(FechaInicial->Valor().toInt(), FechaFinal->Valor().toInt());
    if (const int rep = Representante->Valor().toInt(); rep != 0)
        inf.Linea3 = QStringLiteral("Representante: ") + QString::number(rep) + u' ' +
                     (LeerRegistro1(21, rep) ? campo::Txt(21, "NOM").trimmed() : QString());
    // Each state names itself.
    static const char* const kEstados[] = {"Estado: Todos", "Estado: Pendientes", "Estado: Servidos Parciales", "Estado: Servidos"};
    if (const int e = Estado->Ve(); e >= 1 && e <= 4) inf.Linea4 = QString::fromLatin1(kEstados[e - 1]);
    // Grouped by customer, column 8 (CLI) takes for mark 7 the value that MAR, FAM and SUB already
    // have in this layout, in place of its 230. The cell callback then builds the customer heading
    // from that column.
    if (agrupado_ == 6) inf.PonerMarca(8, 7, QStringLiteral("2000"));
    inf.FicheroDataSet = &tabla;
    inf.OnChequeoCabecera1 = [this](int, bool& si) { InformeTratarChequeoCabecera1(si); };
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { InformeTratarListaLinea(s, v); };
    inf.Listar(Funcion, QString::fromLatin1(a.Orden));
    // The report object belongs to the form and outlives this call, so it does not keep the
    // pointer to the work table once printing is over.
    inf.FicheroDataSet = nullptr;
}

// Keeps code and name of the current row's customer while the heading is being checked. Without
// grouping, column 3 prints this text instead of its own value. InformeTratar is dereferenced
// untested, so this may run only while a report is being processed.
void TF101::InformeTratarChequeoCabecera1(bool& SiImprime) {
    TInforme& inf = *InformeTratar;
    TxtCliente = inf.CampoInforme(QStringLiteral("CLI")).toString() + u' ' + inf.CampoInforme(QStringLiteral("NOM")).toString().trimmed();
    SiImprime = true;
}

// Valor arrives with the cell's own text and is changed in place; columns not named here keep it.
// The ungrouped case returns early because the same Tag means another column in each layout: 2 is
// the date in one and the family in the other.
void TF101::InformeTratarListaLinea(report::TCelda& Sender, QString& Valor) {
    TInforme& inf = *InformeTratar;
    const int col = Sender.Tag;
    if (agrupado_ == 1) {
        if (col == 1) Valor = Prefijo(QStringLiteral("Pedido: ")) + Valor;
        else if (col == 2) Valor = Prefijo(QStringLiteral("Fecha: ")) + Valor;
        else if (col == 3) Valor = Prefijo(QStringLiteral("Cliente: ")) + TxtCliente;
        return;
    }
    if (col == 1) Valor = Prefijo(QStringLiteral("Marca: ")) + Valor;
    else if (col == 2) Valor = Prefijo(QStringLiteral("Familia: ")) + Valor;
    else if (col == 3) Valor = Prefijo(QStringLiteral("Subfamilia: ")) + Valor;
    else if (col == 4)
        Valor = Prefijo(QStringLiteral("Producto: ")) + inf.CampoInforme(QStringLiteral("ART")).toString() + u' ' +
                inf.CampoInforme(QStringLiteral("DES")).toString().trimmed();
    else if (col == 8 && agrupado_ == 6)
        Valor = Prefijo(QStringLiteral("Cliente: ")) + inf.CampoInforme(QStringLiteral("CLI")).toString() + u' ' +
                inf.CampoInforme(QStringLiteral("NOM")).toString().trimmed();
}

}  // namespace vkt
