/*
 * Builds a sales listing by article from quotes, orders, delivery notes or invoices, either line
 * by line or summed to one row per article. The form's choices become query conditions, the query
 * fills a temporary work table, and the report then prints from that table with its own grouping
 * and sort order. The chosen document kind is kept in TipoTemp, which selects the source files,
 * the valid states and the visible filters, so it must be up to date before a run starts. A
 * cancelled fill ends the run before any report is prepared.
 */
#include "listings/TF25.h"

#include <algorithm>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

namespace {

using C = CampoFormulario;

QString Ln(const char* s) { return QString::fromUtf8(s); }

// Must stay above the two column lists: objects at namespace scope in one file are initialized
// from top to bottom, and both lists append this one while they are being built.
const QStringList kGrupos{Ln("{1}1{4}FAM{5}Familia{7}2000{9}2{13}12{14}NOM"),
                          Ln("{1}1{4}SUB{5}Subfamilia{7}2000{9}2{13}13{14}NOM{15}FAM"),
                          Ln("{1}1{4}MAR{5}Marca{7}2000{9}2{13}8{14}NOM"),
                          Ln("{1}1{4}OBR{5}Obra{7}2000{9}1{13}64{14}NOM")};
// Column order matters here. ListarLinea recognises cells by their 1-based place in this list: COD
// is 5, CLI is 7, and the appended groups start at 12 with FAM. Inserting a column means
// renumbering those cases.
const QStringList kDetallado = QStringList{Ln("{1}1{4}ART{5}Artículo{7}1{9}2"),
                                           Ln("{1}1{4}DES{7}150{9}1"),
                                           Ln("{1}1{4}ANO{5}Año{7}2000{9}2"),
                                           Ln("{1}1{4}SER{5}Código{7}2000{9}1"),
                                           Ln("{1}1{4}COD{5}Código{7}1{9}2"),
                                           Ln("{1}1{4}FEC{5}Fecha{7}200{9}4"),
                                           Ln("{1}1{4}CLI{5}Cliente{7}310{9}2{13}10{14}NOM"),
                                           Ln("{1}1{4}CAN{5}Unidades{7}610{8}99{9}3{16}*{23}*{24}*{25}*"),
                                           Ln("{1}1{4}PRE{5}Precio Bruto{7}720{8}99{9}14"),
                                           Ln("{1}1{4}DTO{5}% Descuento{7}830{8}99{9}3"),
                                           Ln("{1}1{4}TOT{5}Total{7}940{8}99{9}14{16}*{23}*{24}*{25}*")} +
                                kGrupos;
const QStringList kTotalizado = QStringList{Ln("{1}1{4}ART{5}Artículo{7}1{9}2"),
                                            Ln("{1}1{4}DES{5}Descripción{7}100{9}1"),
                                            Ln("{1}1{4}CAN{5}Unidades{7}800{8}99{9}3{16}*{23}*{24}*{25}*"),
                                            Ln("{1}1{4}TOT{5}Total{7}940{8}99{9}14{16}*{23}*{24}*{25}*")} +
                                kGrupos;

// The sources of each kind: line and header files, the header's fields
// through the line's key, the progress text and the run title.
struct Fuente {
    // File numbers: the lines are what the query reads, and the header is the file named again
    // inside Enlace.
    int Lineas, Cabecera;
    // Suffix glued to a header field's name to reach it from the line. For quotes, OBR becomes
    // OBR_40_ANO_COD, read through the year and number; delivery notes and invoices also need SER
    // in the link.
    const char* Enlace;  // "_40_ANO_COD"
    const char* Progreso;
    const char* Mensaje;
    const char* Titulo;
};
// Indexed with TipoTemp - 1, so the rows must keep the order of the TipoListado options: quotes,
// orders, delivery notes, invoices.
const Fuente kFuentes[] = {
    {41, 40, "_40_ANO_COD", "Presupuesto : ", "Calculando datos de productos de presupuesto ...",
     "Relación de Presupuestos de venta por Producto"},
    {43, 42, "_42_ANO_COD", "Pedido : ", "Calculando datos de productos de pedido ...",
     "Relación de Pedidos de venta por Producto"},
    {18, 17, "_17_ANO_SER_COD", "Albarán : ", "Calculando datos de productos de albarán ...",
     "Relación de Albaranes de venta por Producto"},
    {20, 19, "_19_ANO_SER_COD", "Factura: ", "Calculando datos de productos de Facturas ...",
     "Relación de Facturas de venta por Producto"},
};

// The position of each text is its meaning: Condiciones tests the option number, with 1 for no
// state filter, so reordering or inserting a text changes what gets selected. Invoices have no
// states and get an empty list, which callers must allow for.
QStringList OpcionesEstado(int Tipo) {
    if (Tipo == 1) return {"Todos", "Pendientes", "Aceptados", "Rechazados"};
    if (Tipo == 2) return {"Todos", "Pendiente", "Servido Parcial", "Servido"};
    if (Tipo == 3) return {"Todos", "Facturados", "No Facturados"};
    return {};
}

}  // namespace

// Columns of the work table. Each name that Llenar writes has to appear here, as do the fields
// used by the report columns, the group prefixes and the sort orders.
const char* const TF25::kEspecificacion =
    "I_ART*,I_LIN*,S60_DES,I_ANO,S5_SER,I_COD,I_FEC,I_CLI,R_CAN,R_DTO,R_TOT,I_FAM,I_SUB,I_MAR,R_PRE,S40_NOM,I_EST,"
    "I_OBR";

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid for the rest of the program. The constructor looks the controls up by the names given
// here, so a rename must be made in both places.
const std::vector<CampoFormulario>& TF25::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"TipoListado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo de Listado"}.EnPunto(10, 22, 140, 100),
        C{"Tipo", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo"}.EnPunto(300, 22, 120, 70),
        C{"Agrupado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Agrupado"}.EnPunto(10, 48, 170, 100),
        C{"Estado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Estado"}.EnPunto(300, 48, 120, 70),
        C{"Ordenado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Ordenado"}.EnPunto(10, 74, 140, 100),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15}}
            .EnPunto(10, 22, 50, 100)
            .ConSalida(250)
            .Con(McMayusculas),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 48, 90, 100),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(250, 48, 90, 20),
        C{"Cliente", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Cliente", 0, false,
          {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)"}}
            .EnPunto(10, 22, 80, 100)
            .ConSalida(300),
        C{"Obra", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Obra", 0, false,
          {64, "NOM", "COD(80),NOM(300),NOM_10_CLI(250/Cliente)"}}
            .EnPunto(10, 48, 80, 100)
            .ConSalida(300),
        C{"Representante", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Representante", 0, false, {21}}
            .EnPunto(10, 74, 50, 100)
            .ConSalida(300),
        C{"Producto", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Producto", 0, false, {9}}
            .EnPunto(10, 100, 80, 100)
            .ConSalida(300),
        C{"Marca", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Marca", 0, false, {8}}
            .EnPunto(10, 126, 50, 100)
            .ConSalida(300),
        C{"Familia", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Familia", 0, false, {12}}
            .EnPunto(10, 152, 50, 100)
            .ConSalida(300),
        C{"Subfamilia", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 178, 50, 100)
            .ConSalida(300),
    };
    return t;
}

// The control pointers are fetched first because filling the option lists and calling
// TipoSalidaconCambio dereference them. The change handlers are attached last, so nothing earlier
// in the constructor can trigger them.
TF25::TF25(QWidget* padre)
    : TFormularioListado(padre, 25, QStringLiteral("Informe de Ventas por Producto"), 560, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 104},
                          {"Acotacion", "Acotación", kPaginaAcotacion, 82},
                          {"Seleccion", "Selección Individual", kPaginaSeleccion, 212}},
                         BotonesListado("Visualización de Albaranes", "Listado de Albaranes")) {
    TipoListado = Controles["TipoListado"];
    Tipo = Controles["Tipo"];
    Agrupado = Controles["Agrupado"];
    Estado = Controles["Estado"];
    Ordenado = Controles["Ordenado"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Serie = Controles.Consulta("Serie");
    Cliente = Controles.Consulta("Cliente");
    Obra = Controles.Consulta("Obra");
    Representante = Controles.Consulta("Representante");
    Producto = Controles.Consulta("Producto");
    Marca = Controles.Consulta("Marca");
    Familia = Controles.Consulta("Familia");
    Subfamilia = Controles.Consulta("Subfamilia");
    TipoListado->setToolTip(QStringLiteral("Incluir en el Listado"));
    Serie->setToolTip(QStringLiteral("Serie Albaran"));
    Marca->setToolTip(QString::fromUtf8("Marca del artículo"));
    Familia->setToolTip(QString::fromUtf8("Familia del artículo"));
    Subfamilia->setToolTip(QString::fromUtf8("Subfamilia del artículo"));
    Opciones(TipoListado, {"Presupuestos", "Pedidos", "Albaranes", "Facturas"});
    Opciones(Tipo, {"Detallado", "Totalizado"});
    Opciones(Estado, OpcionesEstado(1));
    TipoSalidaconCambio();
    // Creation order counts: Listado takes Informes[0] for the detailed report and Informes[1] for
    // the totalized one.
    NuevoInforme(0, QStringLiteral("Listado Pedidos/Albaranes (Temporal)"), kDetallado, false, 8);
    NuevoInforme(0, QStringLiteral("Listado Pedidos/Albaranes (Temporal)"), kTotalizado, false, 8);
    TipoListado->OnSalidaconCambio = [this](QObject*) { TipoListadoSalidaconCambio(); };
    Tipo->OnSalidaconCambio = [this](QObject*) { TipoSalidaconCambio(); };
}

// Calls both change handlers itself after setting the options, so TipoTemp, the dependent lists
// and the visible controls match option 1 whether or not SetVe notifies anyone.
void TF25::PrimeraActivacion() {
    Estado->SetVe(1);
    Agrupado->SetVe(1);
    TipoListado->SetVe(1);
    TipoListadoSalidaconCambio();
    Tipo->SetVe(1);
    TipoSalidaconCambio();
}

void TF25::TipoListadoSalidaconCambio() {
    // The clamp keeps TipoTemp - 1 inside kFuentes: an option value of 0 becomes 1 and reads row
    // 0.
    TipoTemp = std::clamp(TipoListado->Ve(), 1, 4);
    const QStringList estados = OpcionesEstado(TipoTemp);
    if (!estados.isEmpty()) {
        // Read before Opciones replaces the list. Only delivery notes put the earlier choice back;
        // quotes and orders return to 1, since the same number stands for a different state in
        // each kind.
        const int antes = Estado->Ve();
        Opciones(Estado, estados);
        Estado->SetVe(TipoTemp == 3 ? antes : 1);
    }
    Estado->setVisible(TipoTemp != 4);
    Representante->setVisible(TipoTemp != 1);
    // Cleared as well as hidden: Condiciones ignores the representative for quotes, but Listado
    // builds a heading from this value for every kind, and would otherwise name a filter that was
    // not applied.
    if (TipoTemp == 1) Representante->SetValor(QVariant());
    // Serie keeps its value while hidden. That has no effect on quotes and orders, because
    // Condiciones reads it only from kind 3 up.
    Serie->setVisible(TipoTemp >= 3);
}

// Totalized rows carry no customer, work or date, so those groupings and the date order are
// offered only in detail. Option 2 of Ordenado therefore means amount when totalized and date when
// detailed, and Listado has to check the mode before reading it.
void TF25::TipoSalidaconCambio() {
    if (Tipo->Ve() == 2) {
        Opciones(Agrupado, {QString::fromUtf8("Sin Agrupación"), "Por Familia", "Por Familia/Subfamilia", "Por Marca"});
        Opciones(Ordenado, {QString::fromUtf8("Por Código"), "Por Importe"});
    } else {
        Opciones(Agrupado, {QString::fromUtf8("Sin Agrupación"), "Por Familia", "Por Familia/Subfamilia", "Por Marca",
                            "Por Cliente", "Por Cliente/Obra"});
        Opciones(Ordenado, {QString::fromUtf8("Por Código"), "Por Fecha", "Por Importe"});
    }
    // Back to the first option, since a number kept from the other list could mean something else
    // or lie past its end.
    Agrupado->SetVe(1);
    Ordenado->SetVe(1);
}

// Turns the form's filters into a list of conditions that Llenar joins for the query. Plain names
// are fields of the document line, names ending in the link suffix come from its header, and names
// ending in _9_ART come from the article.
QStringList TF25::Condiciones() const {
    const Fuente& f = kFuentes[TipoTemp - 1];
    const QString enlace = QString::fromLatin1(f.Enlace);
    QStringList c;
    if (TipoTemp >= 3) CondicionCadena(c, "SER", Serie->Valor().toString());
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    const int producto = Producto->Valor().toInt();
    // With no article chosen, lines whose article is 0 are still left out, so free lines never
    // reach the listing or its totals.
    if (producto != 0) CondicionNumero(c, "ART", "=", producto);
    else c << QStringLiteral("ART<>0");
    CondicionNumero(c, "CLI", "=", Cliente->Valor().toInt());
    CondicionNumero(c, QStringLiteral("OBR") + enlace, "=", Obra->Valor().toInt());
    if (TipoTemp >= 2) CondicionNumero(c, QStringLiteral("REP") + enlace, "=", Representante->Valor().toInt());
    const int familia = Familia->Valor().toInt();
    CondicionNumero(c, "FAM_9_ART", "=", familia);
    // A subfamily counts only together with its family, as its number alone does not say which
    // family it belongs to.
    if (familia != 0) CondicionNumero(c, "SUBFAM_9_ART", "=", Subfamilia->Valor().toInt());
    CondicionNumero(c, "MAR_9_ART", "=", Marca->Valor().toInt());
    const int e = Estado->Ve();
    const QString est = QStringLiteral("EST") + enlace, fac = QStringLiteral("FAC") + enlace;
    // Option 1 adds nothing, and options 2 to 4 map to indexes 0 to 2. For quotes, option 3
    // (Aceptados) takes index 1 and gives EST_40_ANO_COD=2.
    if (TipoTemp == 1 && e >= 2 && e <= 4) c << est + QStringList{"<2", "=2", "=3"}[e - 2];
    // Pending orders are those below 3, so a partly served order, state 2, is listed under both
    // Pendiente and Servido Parcial.
    if (TipoTemp == 2 && e >= 2 && e <= 4) c << est + QStringList{"<3", "=2", "=3"}[e - 2];
    if (TipoTemp == 3 && e == 2) c << fac + QStringLiteral(">0");
    // A NULL never equals 0 in SQL, so the second test is needed to count such notes as not
    // invoiced. The parentheses keep the OR from mixing with the other conditions once they are
    // joined.
    if (TipoTemp == 3 && e == 3) c << u'(' + fac + QStringLiteral("=0 OR ") + fac + QStringLiteral(" IS NULL)");
    return c;
}

// Fills the work table in one pass over the document lines. Detailed mode copies each line;
// totalized mode adds lines up until the article changes. Returns false when NoSeguir is set, and
// the table may then hold only part of the rows.
bool TF25::Llenar(db::TTablaMemoria& Tabla, bool Totalizado) {
    const Fuente& f = kFuentes[TipoTemp - 1];
    const QString enlace = QString::fromLatin1(f.Enlace);
    const bool conSerie = TipoTemp >= 3;
    AbrirCalculo(QString::fromUtf8(f.Mensaje));
    QString campos = QStringLiteral("FEC,CLI,ART,DES,CAN,PREBRU,PORDTO,TOT,NOM") + enlace + QStringLiteral(",OBR") + enlace +
                     QStringLiteral(",FAM_9_ART,SUBFAM_9_ART,MAR_9_ART,NOM_9_ART");
    if (TipoTemp <= 2) campos += QStringLiteral(",EST") + enlace;
    const QString clave = conSerie ? QStringLiteral("ANO,SER,COD,LIN") : QStringLiteral("ANO,COD,LIN");
    // Totalizing depends on ART leading this key: an article's lines must arrive together, or it
    // would be written as several rows.
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        f.Lineas, Totalizado ? QStringLiteral("ART,") + clave : clave, campos, UnirCondiciones(Condiciones()), 0);
    const QString progreso = TipoTemp == 4 && Totalizado ? QStringLiteral("Facturas: ") : QString::fromUtf8(f.Progreso);
    int contador = 0;
    // The article being totalled and its sums.
    QVariant articulo;
    QVariantList datos;  // FAM, SUB, MAR, DES of the article
    double cantidad = 0, total = 0;
    auto escribir = [&] {
        if (!articulo.isValid()) return;
        Tabla.Append();
        Tabla.SetValor("ART", articulo);
        Tabla.SetValor("LIN", 0);
        Tabla.SetValor("FAM", datos[0]);
        Tabla.SetValor("SUB", datos[1]);
        Tabla.SetValor("MAR", datos[2]);
        Tabla.SetValor("DES", datos[3]);
        Tabla.SetValor("CAN", cantidad);
        Tabla.SetValor("TOT", total);
        Tabla.Post();
    };
    for (; q && !q->Eof(); q->Next()) {
        const QString ano = q->Valor("ANO").toString(), cod = q->Valor("COD").toString();
        const QString doc = conSerie ? ano + u'/' + q->Valor("SER").toString().trimmed() + u'/' + cod : ano + u'/' + cod;
        if (!Avanzar(progreso + doc)) break;
        if (Totalizado) {
            const QVariant art = q->Valor("ART");
            // For articles 7, 7, 9 the first line only starts the sums, the second adds to them,
            // and the third writes the row for 7 and restarts. The row for 9 is written after the
            // loop.
            if (!articulo.isValid() || art.toInt() != articulo.toInt()) {
                escribir();
                articulo = art.toInt();
                // Taken from the article's first line. The description is the article's own name,
                // since the text of the document lines may differ from one to the next; detailed
                // rows use the line's text instead.
                datos = {q->Valor("FAM_9_ART").toInt(), q->Valor("SUBFAM_9_ART").toInt(), q->Valor("MAR_9_ART").toInt(),
                         q->Valor("NOM_9_ART").toString().trimmed()};
                cantidad = total = 0;
            }
            // Both sums are rounded at each addition, so binary residue such as 0.1 + 0.2 giving
            // 0.30000000000000004 does not build up over many lines.
            cantidad = Redondear(3, cantidad + q->Valor("CAN").toDouble());
            total = RedondearImporte(total + q->Valor("TOT").toDouble());
            continue;
        }
        Tabla.Append();
        Tabla.SetValor("ART", q->Valor("ART").toInt());
        // The running number tells apart rows of the same article; totalized rows can use 0
        // because each article has just one.
        Tabla.SetValor("LIN", ++contador);
        Tabla.SetValor("ANO", q->Valor("ANO").toInt());
        Tabla.SetValor("SER", conSerie ? q->Valor("SER").toString().trimmed() : QString());
        Tabla.SetValor("COD", q->Valor("COD").toInt());
        Tabla.SetValor("FEC", q->Valor("FEC").toInt());
        Tabla.SetValor("CLI", q->Valor("CLI").toInt());
        Tabla.SetValor("CAN", q->Valor("CAN").toDouble());
        Tabla.SetValor("DES", q->Valor("DES").toString().trimmed());
        Tabla.SetValor("OBR", q->Valor(QStringLiteral("OBR") + enlace).toInt());
        Tabla.SetValor("FAM", q->Valor("FAM_9_ART").toInt());
        Tabla.SetValor("SUB", q->Valor("SUBFAM_9_ART").toInt());
        Tabla.SetValor("MAR", q->Valor("MAR_9_ART").toInt());
        Tabla.SetValor("PRE", q->Valor("PREBRU").toDouble());
        Tabla.SetValor("TOT", q->Valor("TOT").toDouble());
        Tabla.SetValor("NOM", q->Valor(QStringLiteral("NOM") + enlace).toString().trimmed());
        Tabla.SetValor("DTO", q->Valor("PORDTO").toDouble());
        if (TipoTemp <= 2) Tabla.SetValor("EST", q->Valor(QStringLiteral("EST") + enlace).toInt());
        Tabla.Post();
    }
    // The last article has no following line to trigger its row, so it is written here, but not
    // after a cancel, when its sums would be incomplete.
    if (!NoSeguir) escribir();
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

// Fills the table, then sets up headings, group levels and sort order, and lists. The order string
// must begin with the group fields, because a group is only unbroken if its rows are adjacent.
void TF25::Listado(int Funcion) {
    const bool totalizado = Tipo->Ve() == 2;
    db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicTemporal"), QString::fromLatin1(kEspecificacion));
    QString orden = totalizado ? QStringLiteral("ART,LIN") : QStringLiteral("ART");
    if (!Llenar(tabla, totalizado)) return;
    TInforme& inf = Preparar(*Informes[totalizado ? 1 : 0], QString::fromUtf8(kFuentes[TipoTemp - 1].Titulo));
    const int g = Agrupado->Ve();
    static const char* const textos[] = {"Sin Agrupación", "Agrupado por Familia", "Agrupado por Familia/SubFamilia",
                                         "Agrupado por Marca", "Agrupado por Cliente", "Agrupado por Cliente/Obra"};
    // Each prefix ends in a comma so that it can go straight before the order: option 3 turns ART
    // into FAM,SUB,ART. The entries run parallel to textos and to the options of Agrupado.
    static const char* const prefijos[] = {"", "FAM,", "FAM,SUB,", "MAR,", "CLI,", "CLI,OBR,"};
    if (g >= 1 && g <= 6) {
        inf.Linea1 = QString::fromUtf8(textos[g - 1]);
        orden.prepend(QString::fromLatin1(prefijos[g - 1]));
        // Skipping empty parts drops the piece after the final comma: FAM,SUB, yields two levels,
        // and the empty prefix of option 1 yields none.
        const QStringList niveles = QString::fromLatin1(prefijos[g - 1]).split(u',', Qt::SkipEmptyParts);
        for (int n = 0; n < niveles.size(); ++n) inf.AsignarCabecera(n + 1, QString(), niveles[n]);
        // Detailed listings get the article as the innermost level: level 1 when ungrouped, level
        // 3 under family and subfamily.
        if (!totalizado) inf.AsignarCabecera(int(niveles.size()) + 1, QStringLiteral("DES"), QStringLiteral("ART"));
    }
    const QStringList estados = OpcionesEstado(TipoTemp);
    const int e = Estado->Ve();
    if (TipoTemp <= 3 && e >= 1 && e <= estados.size())
        inf.Linea4 = TipoTemp == 2 && e == 2 ? QStringLiteral("Pedientes") : estados[e - 1];
    inf.Linea2 = LineaFechas(FechaInicial->Valor().toInt(), FechaFinal->Valor().toInt());
    if (Obra->Valor().toInt() != 0) {
        QVariant nombre;
        // If the record cannot be read, nombre stays empty and the heading shows just the number
        // of the work.
        if (LeerRegistro1(64, Obra->Valor().toInt())) LeerCampoFichero(64, QStringLiteral("NOM"), nombre);
        inf.Linea3 = QStringLiteral("Obra: ") + Obra->Valor().toString() + u' ' + nombre.toString().trimmed();
    }
    const QString rep = LineaSeleccion(QStringLiteral("Representante: "), 21, Representante->Valor());
    if (!rep.isEmpty()) inf.Linea4 = rep;
    // The document key breaks ties in detailed listings. Delivery notes grouped by customer and
    // sorted by date end up with CLI,ART,FEC,ANO,SER,COD, so the date sorts within each article.
    const QString k = TipoTemp <= 2 ? QStringLiteral("ANO,COD") : QStringLiteral("ANO,SER,COD");
    const int o = Ordenado->Ve();
    if (!totalizado) {
        if (o == 1) orden += u',' + k;
        else if (o == 2) orden += QStringLiteral(",FEC,") + k;
        else if (o == 3) orden += QStringLiteral(",TOT,") + k;
        inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListarLinea(s, v); };
    } else if (o == 2) {
        orden.prepend(QStringLiteral("TOT,"));
    }
    inf.FicheroDataSet = &tabla;
    inf.Listar(Funcion, orden);
}

// Adjusts the text of detailed cells while the report prints; Listado attaches it only in that
// mode. It reads the current row through InformeTratar, which must point to the running report.
void TF25::ListarLinea(report::TCelda& Sender, QString& Valor) {
    TInforme& inf = *InformeTratar;
    switch (Sender.Tag) {
    case 5: {
        // The number cell is replaced by the whole document reference, built from the current row
        // with the series included for delivery notes and invoices only.
        const int ano = inf.CampoInforme(QStringLiteral("ANO")).toInt(), cod = inf.CampoInforme(QStringLiteral("COD")).toInt();
        Valor = TipoTemp <= 2 ? Documento(ano, cod)
                              : Documento(ano, inf.CampoInforme(QStringLiteral("SER")).toString(), cod);
        break;
    }
    case 7:
        if (Agrupado->Ve() == 5) Valor = Prefijo(QStringLiteral("Cliente:    ")) + Valor;
        break;
    case 12: Valor = Prefijo(QStringLiteral("Familia:    ")) + Valor; break;
    case 13: Valor = Prefijo(QStringLiteral("Subfamilia:    ")) + Valor; break;
    case 14: Valor = Prefijo(QStringLiteral("Marca:    ")) + Valor; break;
    default: break;
    }
}

}  // namespace vkt
