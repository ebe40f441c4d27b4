/*
 * Lists the lines of purchase orders or delivery notes by product, in two stages. LlenarPedidos or
 * LlenarAlbaranes first copies the selected lines, with fields of their article and header, to the
 * temporary file kTemporal; Listado then lists a copy of it through one of ten layouts. The
 * grouping choice indexes three parallel tables, the layouts of Disenos, the titles of
 * kAgrupaciones and the sort prefixes of kPrefijos, so a new grouping needs an entry in each. The
 * selection entries act while the file is filled, and a cancelled filling ends the run before
 * anything is listed.
 */
#include "listings/TF22.h"

#include <algorithm>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "platform/db/TablaMemoria.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"
#include "reporting/TablasTrabajo.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

namespace {

using C = CampoFormulario;

QString Ln(const char* s) { return QString::fromUtf8(s); }

// The lines of an order layout from the year to the pending units, with the
// totals marks Totales on the three unit columns.
QStringList LineasPedido(const QString& Totales) {
    // Totales is a parameter because the marks depend on the grouping: Disenos passes one mark
    // without a group, two under a single group and three under family and subfamily.
    return {Ln("{1}1{4}ANO{5}Año{7}1{9}2"),
            Ln("{1}1{4}COD{5}Código{7}50{9}2"),
            Ln("{1}1{4}FEC{5}Fecha{7}150{9}4"),
            Ln("{1}1{4}SPED{5}S/Pedido{7}240{9}1"),
            Ln("{1}1{4}PRO{5}Proveedor{7}400{9}2{13}11{14}NOM"),
            Ln("{1}1{4}CAN{5}Unidades{7}710{8}99{9}3") + Totales,
            Ln("{1}1{4}CANSER{5}Unid.Servidas{7}830{8}99{9}3") + Totales,
            Ln("{1}1{4}PEN{5}Unid.Pendientes{7}950{8}99{9}3") + Totales};
}
// The lines of a delivery-note layout from the year to the total, the
// discount at position Dto.
QStringList LineasAlbaran(int Dto) {
    // Only the discount line goes through arg(), which puts Dto in place of %1: 850 gives {7}850.
    // The percent sign of the heading "% Dto." has no digit after it, so arg() leaves it alone.
    return {Ln("{1}1{4}ANO{5}Año{7}1{9}2"),
            Ln("{1}1{4}SER{5}Serie{7}50{9}1"),
            Ln("{1}1{4}COD{5}Código{7}120{9}2"),
            Ln("{1}1{4}FEC{5}Fecha{7}200{9}4"),
            Ln("{1}1{4}SALB{5}S/Albarán{7}280{9}1"),
            Ln("{1}1{4}PRO{5}Proveedor{7}430{9}2{13}11{14}NOM"),
            Ln("{1}1{4}CAN{5}Unidades{7}670{8}99{9}3{16}*{25}*"),
            Ln("{1}1{4}COM{5}P. Compra{7}770{8}99{9}14"),
            Ln("{1}1{4}DTO{5}% Dto.{7}%1{8}99{9}14").arg(Dto),
            Ln("{1}1{4}TOT{5}Total{7}950{8}99{9}14{16}*{25}*")};
}

const QString kFamilia = Ln("{1}1{3}1{4}FAM{5}Familia{7}1{9}2{13}12{14}NOM");
const QString kSubfamilia = Ln("{1}1{4}SUBFAM{5}SubFamilia{7}1{9}2{13}13{14}NOM{15}FAM{21}1");
const QString kMarca = Ln("{1}1{3}1{4}MAR{5}Marca{7}1{9}2{13}8{14}NOM");
const QString kProveedor = Ln("{1}1{3}1{4}PRO{5}Proveedor{7}1{9}2{13}11{14}NOM");
const QStringList kArticulo{Ln("{1}1{3}1{4}ART{5}Artículo{7}1{9}2"), Ln("{1}1{3}0{4}DES{7}100{9}1")};
// Disenos uses this pair under a single group heading and kArticulo22 under two (family and
// subfamily); kArticulo is for the ungrouped layouts.
const QStringList kArticulo21{Ln("{1}1{4}ART{5}Artículo{7}1{9}2{21}1"), Ln("{1}1{4}DES{7}100{9}1{21}0")};
const QStringList kArticulo22{Ln("{1}1{4}ART{5}Artículo{7}1{9}2{22}1"), Ln("{1}1{4}DES{7}100{9}1{22}0")};
const QString kAlbaranado = Ln("{1}1{4}ALB{5}Albaranado{7}2000{9}1");

// The order is a contract with Listado: entries 0 to 4 are the orders and 5 to 9 the delivery
// notes, each half in the order of kAgrupaciones. The supplier layouts, 4 and 9, spell out their
// columns because the supplier is already the group heading; without that column the others are
// spaced differently.
std::vector<QStringList> Disenos() {
    const QStringList d = LineasAlbaran(850);
    return {
        kArticulo + LineasPedido(Ln("{16}*")) + QStringList{kAlbaranado},
        QStringList{kFamilia} + kArticulo21 + LineasPedido(Ln("{16}*{23}*")) + QStringList{kAlbaranado},
        QStringList{kFamilia, kSubfamilia} + kArticulo22 + LineasPedido(Ln("{16}*{23}*{24}*")),
        QStringList{kMarca} + kArticulo21 + LineasPedido(Ln("{16}*{23}*")),
        QStringList{kProveedor} + kArticulo21 +
            QStringList{Ln("{1}1{4}ANO{5}Año{7}1{9}2"), Ln("{1}1{4}COD{5}Código{7}50{9}2"),
                        Ln("{1}1{4}FEC{5}Fecha{7}150{9}4"), Ln("{1}1{4}SPED{5}S/Pedido{7}250{9}1"),
                        Ln("{1}1{4}CAN{5}Unidades{7}580{8}99{9}3{16}*{23}*"),
                        Ln("{1}1{4}CANSER{5}Unid.Servidas{7}760{8}99{9}3{16}*{23}*"),
                        Ln("{1}1{4}PEN{5}Unid.Pendientes{7}940{8}99{9}3{16}*{23}*")},
        kArticulo + LineasAlbaran(870),
        QStringList{kFamilia} + kArticulo21 + d,
        QStringList{kFamilia, kSubfamilia} + kArticulo22 + d,
        QStringList{kMarca} + kArticulo21 + d,
        QStringList{kProveedor} + kArticulo21 +
            QStringList{Ln("{1}1{4}ANO{5}Año{7}1{9}2"), Ln("{1}1{4}SER{5}Serie{7}50{9}1"),
                        Ln("{1}1{4}COD{5}Código{7}150{9}2"), Ln("{1}1{4}FEC{5}Fecha{7}250{9}4"),
                        Ln("{1}1{4}SALB{5}S/Albarán{7}350{9}1"), Ln("{1}1{4}CAN{5}Unidades{7}565{8}99{9}3{16}*{25}*"),
                        Ln("{1}1{4}COM{5}P. Compra{7}690{8}99{9}14"), Ln("{1}1{4}DTO{5}% Dto.{7}815{8}99{9}14"),
                        Ln("{1}1{4}TOT{5}Total{7}940{8}99{9}14{16}*{25}*")},
    };
}

const char* const kAgrupaciones[] = {"Sin Agrupación", "Agrupado por Familia", "Agrupado por Familia/SubFamilia",
                                     "Agrupado por Marca", "Agrupado por Proveedor"};
// Each prefix but the empty one ends in a comma because Listado puts it directly before the sort
// order: choice 4 turns "ART,ANO,COD,FEC" into "MAR,ART,ANO,COD,FEC".
const char* const kPrefijos[] = {"", "FAM,", "FAM,SUBFAM,", "MAR,", "PRO,"};

// Writes a number as text for the temporary file, with a decimal point whatever the locale.
// Fifteen significant digits drop the noise of binary fractions: 0.1 + 0.2 becomes "0.3". A null
// value reads as 0 and gives "0".
QString TextoNumero(const QVariant& v) { return QString::number(v.toDouble(), 'g', 15); }

}  // namespace

// Serie and PedidoInicial share the same place on the page, (10, 22); TipoSalidaconCambio shows
// one or the other, so they must never be visible together. The lookup of Subfamilia names
// Familia, as a subfamily is identified by both codes.
const std::vector<CampoFormulario>& TF22::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Tipo", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo"}.EnPunto(10, 22, 130, 80),
        C{"Estado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Estado"}.EnPunto(260, 22, 130, 60),
        C{"Orden", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Ordenación"}.EnPunto(10, 48, 130, 80),
        C{"Agrupado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Agrupado"}.EnPunto(260, 48, 190, 60),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15}}
            .EnPunto(10, 22, 50, 80)
            .ConSalida(250)
            .Con(McMayusculas),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 48, 90, 80),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(230, 48, 90, 20),
        C{"PedidoInicial", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Pedido"}.EnPunto(10, 22, 80, 80),
        C{"PedidoFinal", "", 0, kPaginaAcotacion, TeEdit, Entero, 7, "A"}.EnPunto(230, 22, 80, 20),
        C{"Proveedor", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Proveedor", 0, false,
          {11, "NOM", "COD(70),NOM(280),NOMCOM(270),NIF(100)"}}
            .EnPunto(10, 22, 80, 80)
            .ConSalida(300),
        C{"Producto", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Producto", 0, false, {9}}
            .EnPunto(10, 48, 80, 80)
            .ConSalida(300),
        C{"Familia", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Familia", 0, false, {12}}
            .EnPunto(10, 74, 50, 80)
            .ConSalida(300),
        C{"Subfamilia", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 100, 50, 80)
            .ConSalida(300),
        C{"Marca", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Marca", 0, false, {8}}
            .EnPunto(10, 126, 50, 80)
            .ConSalida(300),
    };
    return t;
}

TF22::TF22(QWidget* padre)
    : TFormularioListado(padre, 22, QStringLiteral("Informe de Compras por Producto"), 560, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 78},
                          {"Acotacion", "Acotación", kPaginaAcotacion, 82},
                          {"Seleccion", "Selección Individual", kPaginaSeleccion, 160}},
                         BotonesListado("Visualización de Albaranes", "Listado de Albaranes")) {
    Tipo = Controles["Tipo"];
    Estado = Controles["Estado"];
    Orden = Controles["Orden"];
    Agrupado = Controles["Agrupado"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    PedidoInicial = Controles["PedidoInicial"];
    PedidoFinal = Controles["PedidoFinal"];
    Serie = Controles.Consulta("Serie");
    Proveedor = Controles.Consulta("Proveedor");
    Producto = Controles.Consulta("Producto");
    Familia = Controles.Consulta("Familia");
    Subfamilia = Controles.Consulta("Subfamilia");
    Marca = Controles.Consulta("Marca");
    Serie->setToolTip(QStringLiteral("Serie Albaran"));
    // The same series type, 1, that SerieSalidaconCambio checks for a typed value.
    Serie->SQLGrid = QStringLiteral("(TIP=1)");
    Familia->setToolTip(QString::fromUtf8("Familia del artículo"));
    Subfamilia->setToolTip(QString::fromUtf8("Subfamilia del artículo"));
    Marca->setToolTip(QString::fromUtf8("Marca del artículo"));
    Opciones(Tipo, {"Pedidos", "Albaranes"});
    Opciones(Estado, {"Todos", "Servidos", "No Servidos"});
    Opciones(Orden, {"Por Codigo ", "Por Fecha"});
    Opciones(Agrupado, {QString::fromUtf8("Sin Agrupación"), "Por Familia", "Por Familia/Subfamilia", "Por Marca",
                        "Por Proveedor"});
    const std::vector<QStringList> disenos = Disenos();
    // The position in Disenos becomes the index in Informes, so nothing else may be created before
    // or between these layouts. They share the file kTemporal and differ in their columns.
    for (size_t i = 0; i < disenos.size(); ++i)
        NuevoInforme(kTemporal,
                     (i >= 2 && i <= 4) ? QStringLiteral("Listados Pedidos/Albaranes (Temporal)")
                                        : QStringLiteral("Listado Pedidos/Albaranes (Temporal)"),
                     disenos[i], false, (i == 4 || i == 9) ? 8 : 7);
    Tipo->OnSalidaconCambio = [this](QObject*) { TipoSalidaconCambio(); };
    Serie->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(); };
    Familia->OnSalidaconCambio = [this](QObject*) { FamiliaSalidaconCambio(); };
}

void TF22::PrimeraActivacion() {
    // The choices are set before the handler below runs, since it reads Tipo to decide which
    // states and range entries to show.
    for (TEntrada* e : {Estado, Agrupado, Orden, Tipo}) e->SetVe(1);
    TipoSalidaconCambio();
}

void TF22::TipoSalidaconCambio() {
    const bool albaranes = Tipo->Ve() == 2;
    // The texts change with the kind while the numbers 2 and 3 keep selecting the state, so the
    // choice goes back to 1 and is not carried over with another meaning.
    Opciones(Estado, albaranes ? QStringList{"Todos", "Facturados", "No Facturados"}
                               : QStringList{"Todos", "Servidos", "No Servidos"});
    Estado->SetVe(1);
    Serie->setVisible(albaranes);
    // The hidden entries keep their values, which does no harm: LlenarAlbaranes does not read the
    // order range and LlenarPedidos does not read the series.
    PedidoInicial->setVisible(!albaranes);
    PedidoFinal->setVisible(!albaranes);
    // PrimeraActivacion and other callers may get here before the form is on screen; the focus
    // moves only once it is visible.
    if (!isVisible()) return;
    if (albaranes) Serie->Foco();
    else PedidoInicial->Foco();
}

void TF22::SerieSalidaconCambio() { ComprobarTipoSerie(*Serie, 1, "La serie no es de albaranes"); }

// A subfamily code has meaning only within its family, so a new family clears it; a kept code
// would select a different subfamily or none.
void TF22::FamiliaSalidaconCambio() { Subfamilia->SetValor(0); }

// The date range alone, because it is what both kinds filter in the same way; the order range, the
// series and the state are added by the two filling methods.
QStringList TF22::CondicionesComunes() const {
    QStringList c;
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    return c;
}

// Copies the selected order lines of file 24 to the temporary file, one row per line, and returns
// false when NoSeguir is set. A selection without lines leaves the file without new rows and still
// returns true, so the listing goes on.
bool TF22::LlenarPedidos() {
    AbrirTemporal(kTemporal);
    AbrirCalculo(QStringLiteral("Calculando Datos de Pedidos..."));
    QStringList c = CondicionesComunes();
    CondicionNumero(c, "COD", ">=", PedidoInicial->Valor().toInt());
    CondicionNumero(c, "COD", "<=", PedidoFinal->Valor().toInt());
    CondicionNumero(c, "PRO", "=", Proveedor->Valor().toInt());
    CondicionNumero(c, "ART", "=", Producto->Valor().toInt());
    // Brand, family and subfamily belong to the article and not to the order line, so these three
    // conditions reach them in file 9 through ART.
    CondicionNumero(c, "MAR_9_ART", "=", Marca->Valor().toInt());
    CondicionNumero(c, "FAM_9_ART", "=", Familia->Valor().toInt());
    CondicionNumero(c, "SUBFAM_9_ART", "=", Subfamilia->Valor().toInt());
    if (Estado->Ve() == 2) c << QStringLiteral("ALB='*'");
    // The data file may hold an unserved line as an empty text or as NULL, and both must count.
    if (Estado->Ve() == 3) c << QStringLiteral("(ALB='' OR ALB IS NULL)");
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        24, QStringLiteral("ANO,COD,LIN"),
        QStringLiteral("ART,DES,CAN,CANSER,FEC,PRO,ALB,MAR_9_ART,FAM_9_ART,SUBFAM_9_ART,NOM_9_ART,SPED_23_ANO_COD"),
        UnirCondiciones(c), 0);
    for (; q && !q->Eof(); q->Next()) {
        const QString ano = q->Valor("ANO").toString(), cod = q->Valor("COD").toString();
        // Leaves the loop and does not return, so that the query and the calculation are closed
        // below.
        if (!Avanzar(QStringLiteral("Pedido: ") + ano + u'/' + cod)) break;
        // May be negative when more was served than ordered. The stored PEN is limited to 0
        // further down: 10 ordered and 12 served give -2 here and 0 in the file, so an excess does
        // not reduce the pending units of other orders in the totals.
        UnidadesPendientes = q->Valor("CAN").toDouble() - q->Valor("CANSER").toDouble();
        // The temporary file is keyed by year, series, number and line. Orders have no series, so
        // a fixed "1" fills that part; the other three already tell the lines apart.
        const QStringList clave = QStringList({ano, QStringLiteral("1"), cod, q->Valor("LIN").toString()});
        // The row must exist with its key before ModificarRegistroComprobado can fill in the
        // remaining fields.
        InsertarRegistroComprobado(kTemporal, clave);
        // The served flag is written as it reads: "*" or an explicit empty text.
        const QString servido = q->Valor("ALB").toString().trimmed() == QLatin1String("*") ? QStringLiteral("*")
                                                                                            : QString();
        // Names and values are paired by position, twelve of each, so a field added to one list
        // needs its value at the same place in the other. DES receives the article's name from
        // file 9.
        ModificarRegistroComprobado(kTemporal, clave, QStringLiteral("ART,DES,FEC,PRO,CAN,CANSER,PEN,MAR,FAM,SUBFAM,ALB,SPED"), {q->Valor("ART").toString(), q->Valor("NOM_9_ART").toString(),
                                 q->Valor("FEC").toString(), q->Valor("PRO").toString(), TextoNumero(q->Valor("CAN")),
                                 TextoNumero(q->Valor("CANSER")), TextoNumero(QVariant(std::max(UnidadesPendientes, 0.0))),
                                 q->Valor("MAR_9_ART").toString(), q->Valor("FAM_9_ART").toString(),
                                 q->Valor("SUBFAM_9_ART").toString(), servido,
                                 q->Valor("SPED_23_ANO_COD").toString()});
    }
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

// The counterpart of LlenarPedidos for the delivery-note lines of file 26. It fills the same
// temporary file, but with price, discount and total in place of the served and pending units,
// which the delivery-note layouts do not list.
bool TF22::LlenarAlbaranes() {
    AbrirTemporal(kTemporal);
    AbrirCalculo(QStringLiteral("Calculando Datos de Albaranes..."));
    QStringList c;
    CondicionCadena(c, "SER", Serie->Valor().toString());
    c << CondicionesComunes();
    CondicionNumero(c, "PRO", "=", Proveedor->Valor().toInt());
    CondicionNumero(c, "ART", "=", Producto->Valor().toInt());
    CondicionNumero(c, "MAR_9_ART", "=", Marca->Valor().toInt());
    CondicionNumero(c, "FAM_9_ART", "=", Familia->Valor().toInt());
    CondicionNumero(c, "SUBFAM_9_ART", "=", Subfamilia->Valor().toInt());
    // The invoice number is an integer: never compared with a text, and a
    // header without one counts as not invoiced.
    if (Estado->Ve() == 2) c << QStringLiteral("CODFAC_25_ANO_SER_COD<>0");
    // The test for NULL is needed here because NULL = 0 is not true in SQL; the condition for
    // invoiced notes needs none, as NULL <> 0 is not true either.
    if (Estado->Ve() == 3) c << QStringLiteral("(CODFAC_25_ANO_SER_COD=0 OR CODFAC_25_ANO_SER_COD IS NULL)");
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        26, QStringLiteral("ANO,SER,COD,LIN"),
        QStringLiteral("ART,DES,CAN,PREBRU,DTO1,TOT,FEC,PRO,NOM_9_ART,MAR_9_ART,FAM_9_ART,SUBFAM_9_ART,"
                       "SALB_25_ANO_SER_COD"),
        UnirCondiciones(c), 0);
    for (; q && !q->Eof(); q->Next()) {
        // The series is trimmed because it becomes part of the key and of the progress text.
        const QString ano = q->Valor("ANO").toString(), ser = q->Valor("SER").toString().trimmed(),
                      cod = q->Valor("COD").toString();
        if (!Avanzar(QString::fromUtf8("Albarán: ") + ano + u'/' + ser + u'/' + cod)) break;
        // Here the series is a real part of the key: two series may use the same number in the
        // same year.
        const QStringList clave = QStringList({ano, ser, cod, q->Valor("LIN").toString()});
        InsertarRegistroComprobado(kTemporal, clave);
        // The names change on the way: COM takes the line's PREBRU and DTO its DTO1. As with
        // orders, the two lists are paired by position.
        ModificarRegistroComprobado(kTemporal, clave, QStringLiteral("ART,DES,FEC,PRO,CAN,COM,TOT,DTO,MAR,FAM,SUBFAM,SALB"), {q->Valor("ART").toString(), q->Valor("NOM_9_ART").toString(),
                                 q->Valor("FEC").toString(), q->Valor("PRO").toString(), TextoNumero(q->Valor("CAN")),
                                 TextoNumero(q->Valor("PREBRU")), TextoNumero(q->Valor("TOT")), TextoNumero(q->Valor("DTO1")),
                                 q->Valor("MAR_9_ART").toString(), q->Valor("FAM_9_ART").toString(),
                                 q->Valor("SUBFAM_9_ART").toString(),
                                 q->Valor("SALB_25_ANO_SER_COD").toString()});
    }
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

void TF22::Listado(int Funcion) {
    const bool albaranes = Tipo->Ve() == 2;
    // Keeps the three lookups by group, all at grupo - 1, inside their five entries even when
    // nothing is chosen.
    const int grupo = std::clamp(Agrupado->Ve(), 1, 5);
    // The article always comes before the document, so that its lines stay together. Sorting by
    // date compares FEC before COD, but within the year and, for delivery notes, within the
    // series.
    QString orden = albaranes ? (Orden->Ve() == 2 ? QStringLiteral("ART,ANO,SER,FEC,COD") : QStringLiteral("ART,ANO,SER,COD,FEC"))
                              : (Orden->Ve() == 2 ? QStringLiteral("ART,ANO,FEC,COD") : QStringLiteral("ART,ANO,COD,FEC"));
    // Delivery notes grouped by brand give 4 - 1 + 5 = 8, the ninth layout of Disenos; ungrouped
    // orders give 0.
    TInforme& inf = Preparar(*Informes[size_t(grupo - 1 + (albaranes ? 5 : 0))],
                             albaranes ? QString::fromUtf8("Relación de Albaranes por Producto")
                                       : QString::fromUtf8("Relación de Pedidos por Producto"));
    inf.Linea1 = QString::fromUtf8(kAgrupaciones[grupo - 1]);
    // The group fields must lead the sort order, or the rows of one group would be scattered over
    // the listing.
    orden.prepend(QString::fromLatin1(kPrefijos[grupo - 1]));
    if (!(albaranes ? LlenarAlbaranes() : LlenarPedidos())) return;
    inf.Linea2 = LineaFechas(FechaInicial->Valor().toInt(), FechaFinal->Valor().toInt());
    // Reads NOM from the record that the LeerRegistro call in the argument has just found, so that
    // call has to come first. When it found nothing, the name is empty and no field is read.
    auto nombre = [](bool hallado, int fichero) {
        QVariant v;
        if (hallado) LeerCampoFichero(fichero, QStringLiteral("NOM"), v);
        return v.toString().trimmed();
    };
    const int marca = Marca->Valor().toInt(), familia = Familia->Valor().toInt(), sub = Subfamilia->Valor().toInt();
    if (marca != 0) inf.Linea3 = QStringLiteral("Marca: ") + nombre(LeerRegistro1(8, marca), 8);
    if (familia != 0) inf.Linea3 = QStringLiteral("Fam.: ") + nombre(LeerRegistro1(12, familia), 12);
    // The subfamily is read with its family as the first part of the key. The read is part of the
    // condition, so an unknown subfamily adds nothing to the heading; a found one is appended
    // after the family.
    if (sub != 0 && LeerRegistro2(13, familia, sub)) inf.Linea3 += QStringLiteral(" SubFam.: ") + nombre(true, 13);
    const int estado = Estado->Ve();
    QString condicion;
    if (albaranes) {
        static const QStringList textos{"Todos", "Facturados", "No Facturados"};
        const QString serie = Serie->Valor().toString().trimmed();
        // The state is already in the rows that LlenarAlbaranes selected, so for delivery notes it
        // is only shown and condicion stays empty.
        inf.Linea4 = (serie.isEmpty() ? QString() : QStringLiteral("Serie: ") + serie + u' ') + textos.value(estado - 1);
    } else {
        static const QStringList textos{"Todos", "Servidos", "No Servidos"};
        inf.Linea4 = textos.value(estado - 1);
        if (estado == 2) condicion = QStringLiteral("ALB='*'");
        // No test for NULL is needed here, unlike in the query of LlenarPedidos, because that
        // method writes the flag of an unserved line as an empty text.
        if (estado == 3) condicion = QStringLiteral("ALB=''");
    }
    if (!condicion.isEmpty()) inf.Filtrado << condicion;
    // The listing reads file 80 through a copy: the workstation's store of
    // temporary files is not composed by the listing's query.
    ListarCopiaTemporal(inf, kTemporal, Funcion, orden, QStringLiteral("ANO,SER,COD,LIN"), condicion);
}

}  // namespace vkt
