// TF43 "Introducción de Presupuestos a clientes": the field table, creation,
// first activation, the defaults of a new quotation, the reads, the state of
// the quotation, the cost of a line, the last sale of the article, the
// flat-fee lines and the pages.
#include "sales/TF43.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "masters/PiezasMaestros.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "rules/PreciosCompra.h"
#include "sales/AyudasVenta.h"
#include "sales/FormularioAvisos.h"
#include "sales/TF16Comun.h"

namespace vkt {

using f16::EnteroLeido;
using f16::Hoy;
using f16::RealLeido;
using f16::TextoLeido;

namespace {

using namespace filas_venta;
// Page positions in the notebook, in the order of the titles passed to ConfiguracionVenta below.
// The field table, the constructor and CambiarPagina all use them, so moving a page means changing
// the titles and these numbers together.
constexpr int kDetalle = 0, kIgualas = 1, kOtros = 2;
// The flat-fee grid on its page, and its bar.
constexpr int kAnchoIgualas = 700, kAltoIgualas = 200, kAltoBarraIgualas = 74;

// Files 40 and 41 are the quotation's header and its lines; UltimaVenta reads 41 directly. Button
// 7 is switched off in FormActivate when the option for quotations with photos is not set.
ConfiguracionDocumento ConfiguracionPresupuestos() {
    ConfiguracionDocumento c =
        ConfiguracionVenta(40, 41, daPresupuestos, "FicSeleccionArt_43", {"Detalle Presupuesto", "Igualas de Servicios", "Otros Datos"},
                           330, true,
                           {{5, "Listado", "Imprimir Presupuesto"},
                            {6, "Lupa", "Busqueda de Presupuestos"},
                            {7, "BAR4", "Impresión de Presupesto con Fotos de Productos"},
                            {9, "Anterior", "Albarán Anterior"},
                            {11, "Siguiente", "Albarán Siguiente"}},
                           "Insertar Linea");
    return c;
}

}  // namespace

// The number after the column name is the bar a field belongs to: 1 for the header, 2 for the
// lines, 3 for the flat fees, and 0 for boxes that are only shown. Fields with 0 have no column
// and are filled by code, such as the order number and the last sale. DescripcionIguala and
// DescripcionExtensaIguala share one place on their page, and the constructor shows just one of
// them.
const std::vector<CampoFormulario>& TF43::Campos() {
    // The lambda runs once, at the first call, and the result is kept for later windows. Nothing
    // in the table may therefore depend on the parameters; what does is shown, hidden or resized
    // in the constructor.
    static const std::vector<CampoFormulario> t = [] {
        // ---- header panel ----
        return FilasDocumentoVenta({.Cabecera = {.TituloCodigo = "Nº Presupuesto",
                                                          .Codigo = {0, 100, 70, 100},
                                                          .Fecha = {0, 290, 80, 40},
                                                          .FormaPago = {2, 8, 35, 100, 220},
                                                          .Descuento = {1, 640, 55, 100},
                                                          .Obra = {2, 640, 64, 100, 150}},
        .Propias = {
            C{"Estado", "EST", 1, kCabecera, TeOpciones, Entero, 0, "Estado"}.En(0, 450, 120, 45),
            C{"FechaAceptado", "FECACE", 1, kCabecera, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fec. Aceptación"}
                .En(0, 640, 80, 100),
            C{"DescripcionGeneral", "DES", 1, kCabecera, TeEdit, Texto, 100, "Descripción"}.En(3, 8, 430, 100),
            C{"ModeloImpreso", "MODIMP", 1, kCabecera, TeEdit, Entero, 3, "Modelo Impreso", 0, false, {124, "DES", "COD,DES"}}
                .En(3, 640, 35, 100).ConSalida(160),
            C{"ImpresionSinIva", "SINIVA", 1, kCabecera, TeCheck, Texto, 1, "Imprimir sin I.V.A."}.En(4, 8, 0, 130),
            C{"FacturaProforma", "PROFOR", 1, kCabecera, TeCheck, Texto, 1, "Factura Proforma"}.En(4, 200, 0, 110),
            C{"NoImporteTotal", "NIMPT", 1, kCabecera, TeCheck, Texto, 1, "No imprimir el total"}.En(4, 380, 0, 130),
            // "Nº Pedido": the order made from the quotation, shown only.
            C{"EtiPedido", "", 0, kCabecera, TeEtiqueta, Texto, 0, "Nº Pedido"}.En(4, 640, 70).EnGrupo("GrupoPedido"),
            C{"AnoPedido", "", 0, kCabecera, TeEdit, Entero, 4, ""}.En(4, 740, 45, 0).Con(kDesactivado).EnGrupo("GrupoPedido"),
            C{"NPedido", "", 0, kCabecera, TeEdit, Entero, 8, ""}.En(4, 790, 70, 0).Con(kDesactivado).EnGrupo("GrupoPedido"),
            C{"Pedido", "PED", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),

            // ---- page "Detalle Presupuesto": the line over the grid ----
            C{"AnoDetalle", "ANO", 2, kDetalle, TeEdit, Entero, 4, "", 1}.Con(kOculto),
            C{"CodigoDetalle", "COD", 2, kDetalle, TeEdit, Entero, 8, "", 2}.Con(kOculto),
            C{"Linea", "LIN", 2, kDetalle, TeEdit, Entero, 4, "", 3}.Con(kOculto),
        },
        // Narrower boxes: the cost stands after the gross price.
        .Linea = PosicionesLinea{150, 430, 502, 62, 568, 72, 728, 777, 72, 853, 80, 644},
        .MasLinea = {
            C{"Cabecera", "CAB", 2, kDetalle, TeCheck, Texto, 1, "Cabecera"}.En(0, 938, 0).Con(kArriba),
            C{"FechaDetalle", "FEC", 2, kDetalle, TeEdit, TEntradaTipo::Fecha, 0, ""}.Con(kOculto),
            C{"ClienteDetalle", "CLI", 2, kDetalle, TeEdit, Entero, 6, ""}.Con(kOculto),
            // "Datos última venta": the article's latest line in another quotation.
            C{"EtiUltimaVenta", "", 0, kDetalle, TeEtiqueta, Texto, 0, "Datos última venta"}
                .EnPunto(0, 0)
                .EnGrupo("GrupoUltimasVentas"),
            CasillaUltimaVenta(kDetalle, "AnoUltimaVenta", Entero, "Año", 0, 45),
            CasillaUltimaVenta(kDetalle, "PresupuestoUltimaVenta", Entero, "Nº Presup.", 49, 70),
            CasillaUltimaVenta(kDetalle, "FechaUltimaVenta", TEntradaTipo::Fecha, "Fecha", 123, 80),
            CasillaUltimaVenta(kDetalle, "ClienteUltimaVenta", Entero, "Cliente", 207, 55),
            CasillaUltimaVenta(kDetalle, "NombreUltimaVenta", Texto, "Nombre", 266, 220),
            CasillaUltimaVenta(kDetalle, "PrecioBrutoUltimaVenta", Importe, "Precio Bruto", 490, 80),
            CasillaUltimaVenta(kDetalle, "PrecioNetoUltimaVenta", Importe, "Precio Neto", 574, 80),
            CasillaUltimaVenta(kDetalle, "UnidadesUltimaVenta", Numero, "Unidades", 658, 70),
            CasillaUltimaVenta(kDetalle, "DescuentoUltimaVenta", Numero, "% Dto.", 732, 50),
            CasillaUltimaVenta(kDetalle, "TotalUltimaVenta", Importe, "Importe", 786, 85),
        },
        // ---- page "Otros Datos": the customer's data as printed, and the VAT breakdown ----
        .Otros = kOtros,
        .Resto = {
            C{"Memoria1", "DESEXT", 1, kOtros, TeMemo, Texto, 0, "Notas de interés"}
                .En(6, kDerecha, 367).Con(kArriba).ConAlto(2),
            C{"Memoria2", "DESREC", 1, kOtros, TeMemo, Texto, 0, "Motivo de Rechazo"}
                .En(9, kDerecha, 367).Con(kArriba).ConAlto(2).EnGrupo("GrupoRechazo"),

            // ---- page "Igualas de Servicios": the flat-fee lines (bar 3; its
            // keys are set apart from the table, see the constructor) ----
            C{"AnoDetalle2", "ANO", 3, kIgualas, TeEdit, Entero, 4, ""}.Con(kOculto),
            C{"CodigoDetalle2", "COD", 3, kIgualas, TeEdit, Entero, 8, ""}.Con(kOculto),
            C{"LineaDetalle2", "LIN", 3, kIgualas, TeEdit, Entero, 4, ""}.Con(kOculto),
            C{"Iguala", "IGU", 3, kIgualas, TeEdit, Texto, 6, "Iguala", 0, false, {115, "TIT", "COD,TIT,PRE", false, true}}
                .En(0, 48, 60).Con(kArriba | kMayusculas).ConSalida(1),
            C{"DescripcionIguala", "DES", 3, kIgualas, TeEdit, Texto, 50, "Descripción", 0, true}.En(0, 146, 360).Con(kArriba),
            C{"DescripcionExtensaIguala", "DESEXT", 3, kIgualas, TeMemo, Texto, 0, "Descripción"}
                .En(0, 146, 360).Con(kArriba).ConAlto(3),
            C{"PrecioIguala", "PRE", 3, kIgualas, TeEdit, Importe, 12, "Precio"}.En(0, 510, 85).Con(kArriba),
        },
        .Total = "TotalPresupuesto",
        .Titulo = "Total Presupuesto",
        .ConPortes = false,
        .ConCoste = true});
    }();
    return t;
}

// Construir has to come first, since it creates the controls that the lookups by name below
// collect. The rest adds the flat-fee page, adapts the window to the parameters and puts this
// window's handlers in place of shared ones, mostly calling the shared rule first.
TF43::TF43(QWidget* padre) : TDocumentoVenta(padre, ConfiguracionPresupuestos()) {
    setObjectName(QStringLiteral("F43"));
    setWindowTitle(QStringLiteral("Introducción de Presupuestos a clientes"));
    Construir(Campos());
    const RParametrosActual& p = ParametrosActual();
    // Finds a control by its name in the field table. The names here and in Campos have to agree
    // letter by letter.
    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    Estado = e("Estado"), FechaAceptado = e("FechaAceptado"), ModeloImpreso = e("ModeloImpreso");
    DescripcionGeneral = e("DescripcionGeneral"), ImpresionSinIva = e("ImpresionSinIva");
    FacturaProforma = e("FacturaProforma"), NoImporteTotal = e("NoImporteTotal"), Pedido = e("Pedido");
    TotalCoste = e("TotalCoste"), AnoPedido = e("AnoPedido"), NPedido = e("NPedido");
    Memoria1 = Controles.Memoria(QStringLiteral("Memoria1"));
    Memoria2 = Controles.Memoria(QStringLiteral("Memoria2"));
    GrupoRechazo = Controles.Grupo(QStringLiteral("GrupoRechazo"));
    GrupoPedido = Controles.Grupo(QStringLiteral("GrupoPedido"));
    GrupoUltimasVentas = Controles.Grupo(QStringLiteral("GrupoUltimasVentas"));
    AnoUltimaVenta = e("AnoUltimaVenta"), PresupuestoUltimaVenta = e("PresupuestoUltimaVenta");
    FechaUltimaVenta = e("FechaUltimaVenta"), ClienteUltimaVenta = e("ClienteUltimaVenta");
    NombreUltimaVenta = e("NombreUltimaVenta"), PrecioBrutoUltimaVenta = e("PrecioBrutoUltimaVenta");
    PrecioNetoUltimaVenta = e("PrecioNetoUltimaVenta"), UnidadesUltimaVenta = e("UnidadesUltimaVenta");
    DescuentoUltimaVenta = e("DescuentoUltimaVenta"), TotalUltimaVenta = e("TotalUltimaVenta");
    PrecioCoste = e("PrecioCoste"), ImporteCoste = e("ImporteCoste"), Cabecera = e("Cabecera");
    Iguala = e("Iguala"), DescripcionIguala = e("DescripcionIguala"), PrecioIguala = e("PrecioIguala");
    DescripcionExtensaIguala = Controles.Memoria(QStringLiteral("DescripcionExtensaIguala"));
    DescripcionExtensaIguala->TipodeBarra = TMemoria::meDetalle;
    Estado->TabladeOpciones = 6;
    Estado->EntradaenCombo();
    for (const char* n : {"EtiPedido", "EtiUltimaVenta"}) {
        QLabel* l = Controles.Etiqueta(QString::fromLatin1(n));
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        l->adjustSize();
    }
    // The heading mark's box is as wide as its caption above it.
    Cabecera->resize(Cabecera->Etiqueta->sizeHint().width(), Cabecera->height());

    // The flat-fee lines: a second detail of the header, read, saved and
    // deleted with it.
    QWidget* igualas = Cuaderno->widget(kIgualas);
    Barra3 = new TBarra(igualas, 3);
    Barra3->Aplicacion = ObtenerAplicacion();
    Barra3->Fichero = 118;
    Barra3->SetTipoBarra(Detalle2);
    Barra3->Ultimo = true;
    // The link is made in both directions: the flat-fee bar knows its header, and the header bar
    // knows this second detail.
    Barra3->BarraRelacionada[1] = Barra1;
    Barra1->BarraRelacionada[2] = Barra3;
    // The three key boxes are hidden and are tied to the bar here, in the order year, number,
    // line.
    Barra3->SetCampoClave(1, e("AnoDetalle2"));
    Barra3->SetCampoClave(2, e("CodigoDetalle2"));
    Barra3->SetCampoClave(3, e("LineaDetalle2"));
    PrecioIguala->UltimoDetalle = true;
    Tabla2 = new TTabla(igualas);
    Tabla2->setObjectName(QStringLiteral("Tabla2"));
    Tabla2->AnadirColumna(QStringLiteral("IGU"), QStringLiteral("Iguala"), 70);
    Tabla2->AnadirColumna(QStringLiteral("DES"), QStringLiteral("Descripción"), 480);
    Tabla2->AnadirColumna(QStringLiteral("PRE"), QStringLiteral("Precio"), 90);
    Barra3->SetGrid(Tabla2);
    Barra3->CampoFoco = Iguala;
    Barra3->Botones = LineasBotones(
        BotonesBarra{0, 1, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}});
    Barra3->SetConstruir(true);
    // As the lines: the bar (two buttons of 35) at the left, the grid under the line.
    ColocarLineas(igualas, Barra3, Tabla2, {kAltoBarraIgualas, ArribaRejilla(), kAnchoIgualas, kAltoIgualas});
    // The parameter chooses between the one-line description and the memo. The memo's caption is a
    // separate label, so it has to be hidden along with it. The one-line field is still filled
    // when hidden: the memo's exit handler writes the memo's first line into it.
    DescripcionIguala->setVisible(!p.VentasConMemo);
    DescripcionExtensaIguala->setVisible(p.VentasConMemo);
    Controles.Etiqueta(QStringLiteral("DescripcionExtensaIguala"))->setVisible(p.VentasConMemo);
    // The tab is hidden, not removed, so "Otros Datos" keeps position 2 and kOtros stays right.
    if (!p.SiIgualas) Cuaderno->setTabVisible(kIgualas, false);

    ColocarUltimasVentas(GrupoUltimasVentas, p.VisualizarUltimasVentasPresupuesto);

    // Without print models by series the description takes the model's room.
    ModeloImpreso->setVisible(p.SIImpresoPorSerie);
    // The description grows by the width of the hidden model box and 2 more for the gap; a box 35
    // wide would add 37.
    if (!p.SIImpresoPorSerie)
        DescripcionGeneral->SetEdicionWidth(DescripcionGeneral->EdicionWidth() + ModeloImpreso->width() + 2);
    // Hidden at the start, like the order group; FormActivate shows this box only for one
    // particular print model.
    NoImporteTotal->setVisible(false);
    GrupoPedido->setVisible(false);
    Pedido->setVisible(false);
    // The totals strip: the boxes in use close up towards the right.
    CerrarTotales();
    // The hidden list of the quotations of the year on screen (function 6).
    BusquedaPresupuestos = CrearBusqueda(
        "BusquedaPresupuestos", "Presupuesto",
        QStringLiteral("ANO(40),COD(80),FEC(75),NOM(170),NOM_64_OBR(170/Obra),DES(200),TOT(80),EST(100)"));

    Barra1->OnCuaderno = [this](QObject*, unsigned char pg) { CambiarPagina(pg); };
    // The tab buttons may already be connected to this window. Those connections are cut first,
    // since Qt adds a new one beside the old and a click would otherwise run both. The page number
    // is copied out of the button's property when connecting, so each button keeps its own.
    for (QPushButton* b : Pestanas) {
        disconnect(b, &QPushButton::clicked, this, nullptr);
        const int n = b->property("Tag").toInt();
        connect(b, &QPushButton::clicked, this, [this, n] { CambiarPagina(n); });
    }
    // Two events with different work: a change of state only adapts what is visible, while leaving
    // the field after a change also touches the date. Merely looking through the options thus
    // leaves the date alone.
    Estado->OnChange = [this](QObject*) { EstadoChange(); };
    Estado->OnSalidaconCambio = [this](QObject*) { EstadoSalidaconCambio(); };
    Iguala->OnSalidaconCambio = [this](QObject*) { IgualaSalidaconCambio(); };
    DescripcionExtensaIguala->OnExit = [this](QObject*) { DescripcionExtensaIgualaExit(); };

    // The line: the shared rules, then the cost and the last sale.
    ProductoAux->OnSalidaconCambio = [this](QObject*) {
        ProductoAuxSalidaconCambio();
        ArticuloCargado();
    };
    Producto->OnSalidaconCambio = [this](QObject*) {
        ProductoSalidaconCambio();
        ArticuloCargado();
    };
    // As with the tabs, the shared connection is removed so that the search does not open twice.
    disconnect(BotonBusquedaAvanzadaArticulos, &QPushButton::clicked, this, nullptr);
    connect(BotonBusquedaAvanzadaArticulos, &QPushButton::clicked, this, [this] {
        // The article is compared before and after the search. If the user closes it without
        // choosing another, ArticuloCargado is not called and a cost typed by hand stays as it
        // was.
        const int antes = Producto->Valor().toInt();
        BotonBusquedaAvanzadaArticulosClick();
        if (Producto->Valor().toInt() != antes) ArticuloCargado();
    });
    // The line is recalculated on leaving these boxes even when nothing was typed. The totals wait
    // for a real change, which the separate handlers below deal with.
    for (TEntrada* c : {Cantidad, PrecioBruto, PrecioCoste})
        c->OnExit = [this](QObject*) { CalcularLineaPresupuesto(); };
    for (TEntrada* c : {PrecioBruto, PrecioCoste}) c->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    Cantidad->OnSalidaconCambio = [this](QObject*) {
        CantidadSalidaconCambio();
        CalcularLineaPresupuesto();
    };
    DescuentoDetalle->OnExit = [this](QObject*) {
        CalcularLineaPresupuesto();
        CalcularTotales();
    };
    // The shared check can refuse the save by setting no. Only an accepted line is recalculated,
    // so that the cost amount agrees with the quantity and cost price at the moment of saving.
    Barra2->OnAntesdeGrabar = [this](QObject*, bool& no) {
        AntesdeGrabarLinea(no);
        if (!no) CalcularLineaPresupuesto();
    };
    Barra2->OnNuevo = [this](QObject*) {
        Barra2Nuevo();
        OcultarUltimaVenta();
        Barra2->Iconos[1]->setVisible(true);
    };
    // The order matters: the last-sale boxes are hidden first and shown again only if UltimaVenta
    // finds something. Otherwise the figures of the line read before would remain beside this one.
    Barra2->OnDespuesdeLeer = [this](QObject*) {
        OcultarUltimaVenta();
        Barra2DespuesdeLeer();
        UltimaVenta();
    };
}

TF43::~TF43() = default;

// Gives the open quotations window, or null when none is open or when the form found is of another
// type, because dynamic_cast passes null through. Callers have to test the result.
TF43* F43() { return dynamic_cast<TF43*>(FormularioAbierto(43)); }

// Gives a line record the year and number of the quotation on screen. The line number is not set
// here.
void TF43::ClaveLinea(db::TTablaMemoria& d) {
    d.SetValor("ANO", Ano->Valor());
    d.SetValor("COD", Codigo->Valor());
}

// Sets the starting state of the window: the current year is put in the key and handed to the bar
// as if the user had just left that field. Options that are off in the parameters lose their
// button or box here.
void TF43::FormActivate() {
    const RParametrosActual& p = ParametrosActual();
    if (!p.PresupuestoConFotoGen) {
        Barra1->DesactivarIcono(7);
        Cabecera->setVisible(false);
    }
    // The box that suppresses the printed total appears only when this model is set in the
    // parameters; the constructor had hidden it.
    NoImporteTotal->setVisible(p.ModeloImpreso == 112);
    OcultarUltimaVenta();
    SiExistePedido = NoInsertarLineas = false;
    Ano->SetValor(QDate::currentDate().year());
    Barra1->SalidaCampoClave(1, Ano);
    Barra2->Iconos[3]->setVisible(true);
    // On a local database the customer and article lookups keep their
    // search window between uses.
    if (TAplicacion* app = ObtenerAplicacion(); app && !app->VersionRemota)
        for (TEntrada* c : {Cliente, Producto}) static_cast<TEntradaConsulta*>(c)->NoInicializar = true;
    EtiExistencias->setVisible(false);
}

// Proposes the date of a new quotation and leaves a stored one untouched, which lets both the new
// and the after-read handlers call it.
void TF43::InicializarPresupuesto() {
    const int ano = Ano->Valor().toInt();
    // A stored quotation is the one the bar read: a number another workstation
    // stores after that read is still a new quotation on this screen, and its
    // save asks for another number.
    if (!Barra1->Insertar) return;
    // For a year other than the current one the date is left empty, since today would fall outside
    // the year. If 2023 is on screen during 2024, the date becomes 0. In the current year the
    // previous date, FechaAnt, is proposed if there is one, otherwise today.
    if (ano != QDate::currentDate().year()) Fecha->SetValor(0);
    else Fecha->SetValor(FechaAnt != 0 ? FechaAnt : Hoy());
}

// Clears what the previous quotation may have left behind: tax regime, order number, last sale and
// totals. EstadoChange is called directly after the state is set, so the date and the rejection
// notes are hidden whether or not setting the value raises the change event.
void TF43::Barra1Nuevo() {
    InicializarPresupuesto();
    RegimenFiscal = 0;
    Estado->SetValor(1);
    EstadoChange();
    GrupoPedido->setVisible(false);
    SiExistePedido = NoInsertarLineas = false;
    Barra2->Iconos[3]->setVisible(true);
    OcultarUltimaVenta();
    Totales = {};
}

// Everything that depends on the quotation read before is hidden or reset first, and then shown
// again only if this one has it.
void TF43::Barra1DespuesdeLeer() {
    InicializarPresupuesto();
    Barra2->Iconos[3]->setVisible(true);
    SiExistePedido = NoInsertarLineas = false;
    GrupoPedido->setVisible(false);
    OcultarUltimaVenta();
    EstadoChange();
    // Only a quotation in state 2 is searched for in the orders. The order is found by the
    // quotation's year and number stored in it; if several match, the one with the lowest year and
    // number is shown. With none, the group stays hidden as set above.
    if (Estado->Valor().toInt() == 2) {
        const TablaFichero t = AbrirTablaFichero(42);
        const auto filas = t.Filas(QStringLiteral("SELECT ") + t.Col("ANO") + ", " + t.Col("COD") + " FROM " + t.Nombre +
                                       " WHERE " + t.Col("ANOPRE") + " = ? AND " + t.Col("PRESU") + " = ? ORDER BY " +
                                       t.Col("ANO") + ", " + t.Col("COD"),
                                   {Ano->Valor().toInt(), Codigo->Valor().toInt()});
        if (!filas.empty()) {
            AnoPedido->SetValor(EnteroDe(filas.front().value(0)));
            NPedido->SetValor(EnteroDe(filas.front().value(1)));
            GrupoPedido->setVisible(true);
        }
    }
    // The regime falls back to zero before the customer is read, so a quotation without a
    // customer, or with one that is not found, does not keep the regime of the one before.
    RegimenFiscal = 0;
    if (Cliente->Valor().toInt() != 0 && LeerRegistro1(10, Cliente->Valor().toInt()))
        RegimenFiscal = EnteroLeido(10, "REGFIS");
    CalcularTotales();
}

// ---------------------------------------------------------------- state

void TF43::EstadoChange() {
    int estado = Estado->Valor().toInt();
    // Anything outside 1 to 3, such as an empty value read as 0, becomes 1. If setting it raises
    // the change event again, that second call finds 1 and goes no deeper.
    if (estado < 1 || estado > 3) {
        Estado->SetValor(1);
        estado = 1;
    }
    FechaAceptado->setVisible(estado != 1);
    GrupoRechazo->setVisible(estado == 3);
    if (estado == 2) {
        FechaAceptado->SetTitulo(QStringLiteral("Fec. Aceptación"));
        FechaAceptado->setToolTip(QStringLiteral("Fecha Aceptación del presupuesto"));
    } else if (estado == 3) {
        FechaAceptado->SetTitulo(QStringLiteral("Fec. Rechazo"));
        FechaAceptado->setToolTip(QStringLiteral("Fecha Rechazo del presupuesto"));
    }
}

// Going back to state 1 clears the date. For 2 and 3 today is filled in only when the date is
// empty, so moving from accepted to rejected keeps the date already there under its new title.
void TF43::EstadoSalidaconCambio() {
    EstadoChange();
    if (Estado->Valor().toInt() == 1) FechaAceptado->SetValor(0);
    else if (FechaAceptado->Valor().toInt() == 0) FechaAceptado->SetValor(Hoy());
}

// ---------------------------------------------------------------- lines

void TF43::ArticuloCargado() {
    const int art = Producto->Valor().toInt();
    if (art == 0 || !LeerRegistro1(9, art)) return;
    // The cost price: the article's own when kept by hand, else the last
    // purchase price at the quotation's date; a kit has none of its own.
    double coste = 0;
    if (TextoLeido(9, "COSMAN") == QLatin1String("*")) {
        coste = RealLeido(9, "COS");
    } else if (TextoLeido(9, "KIT") != QLatin1String("*")) {
        // The purchase-price function returns two values, and only coste is used. For a kit whose
        // cost is not kept by hand, coste stays 0.
        double medio = 0;
        PrecioCompraFecha(art, Fecha->Valor().toInt(), 1, coste, medio);
    }
    PrecioCoste->SetValor(coste);
    CalcularLineaPresupuesto();
    UltimaVenta();
}

// Runs the shared line calculation, then sets the cost amount to cost price times quantity: 2.5 by
// 4 gives 10.
void TF43::CalcularLineaPresupuesto() {
    CalcularLinea();
    const double coste = PrecioCoste->Valor().toDouble(), q = Cantidad->Valor().toDouble();
    // With both the cost price and the cost amount at zero there is nothing to write. If only the
    // price is zero the calculation goes on, so that an old amount of 10 is brought down to 0.
    if (coste == 0 && ImporteCoste->Valor().toDouble() == 0) return;
    ImporteCoste->SetValor(Redondear(3, coste * q));
}

void TF43::OcultarUltimaVenta() { GrupoUltimasVentas->setVisible(false); }

// Shows the newest line of the same article outside the quotation on screen. It does nothing when
// the parameter is off or the line has no article.
void TF43::UltimaVenta() {
    if (!ParametrosActual().VisualizarUltimasVentasPresupuesto) return;
    const int art = Producto->Valor().toInt();
    if (art == 0) return;
    // The article's latest line in every other quotation, of any customer.
    const TablaFichero t = AbrirTablaFichero(41);
    QStringList cols;
    // The order of these columns is the order in which the result is read below, by position from
    // 0 to 8. A column inserted in the middle would shift all the values after it.
    for (const char* c : {"ANO", "COD", "FEC", "PREBRU", "PRENET", "CAN", "PORDTO", "TOT", "CLI"})
        cols << t.Col(QString::fromLatin1(c));
    const auto filas =
        t.Filas(QStringLiteral("SELECT ") + cols.join(", ") + " FROM " + t.Nombre + " WHERE " + t.Col("ART") +
                    " = ? AND NOT (" + t.Col("ANO") + " = ? AND " + t.Col("COD") + " = ?) ORDER BY " + t.Col("FEC") +
                    " DESC, " + t.Col("ANO") + " DESC, " + t.Col("COD") + " DESC, " + t.Col("LIN") + " DESC",
                {art, Ano->Valor().toInt(), Codigo->Valor().toInt()});
    if (filas.empty()) return;
    const QVariantList& f = filas.front();
    AnoUltimaVenta->SetValor(EnteroDe(f.value(0)));
    PresupuestoUltimaVenta->SetValor(EnteroDe(f.value(1)));
    FechaUltimaVenta->SetValor(EnteroDe(f.value(2)));
    PrecioBrutoUltimaVenta->SetValor(RealDe(f.value(3)));
    PrecioNetoUltimaVenta->SetValor(RealDe(f.value(4)));
    UnidadesUltimaVenta->SetValor(RealDe(f.value(5)));
    DescuentoUltimaVenta->SetValor(RealDe(f.value(6)));
    TotalUltimaVenta->SetValor(RealDe(f.value(7)));
    const int cli = EnteroDe(f.value(8));
    ClienteUltimaVenta->SetValor(cli);
    // The name is read from the customer file, not from the line. It is left blank when the line
    // has no customer or the customer can't be found.
    NombreUltimaVenta->SetValor(cli != 0 && LeerRegistro1(10, cli) ? TextoLeido(10, "NOM") : QString());
    GrupoUltimasVentas->setVisible(true);
}

void TF43::PrepararTotales(DatosTotales& d) {
    // Quotations carry no carriage.
    d.SiTransporte = false;
    d.TipoPortes = 0;
    d.ImportePortes = 0;
    d.IVAPortes = 0;
    // The cost total: the lines' cost amounts, as an amount.
    double coste = 0;
    // The sum walks the list of lines and so moves its cursor. That is done only while the list is
    // being browsed, since moving away from a row under edit would disturb the edit.
    if (db::TTablaMemoria* l = LineasMemoria(); l && l->Estado() == db::EstadoDataSet::Navegando) {
        // The place in the list is remembered and restored after the walk, so the user's current
        // line does not change. A null bookmark means there was no row to return to.
        const db::TBookmark marca = l->Bookmark();
        for (l->First(); !l->Eof(); l->Next()) coste += RealDe(l->Valor("IMPCOS"));
        if (!db::EsValorNulo(marca)) l->GotoBookmark(marca);
    }
    TotalCoste->SetValor(RedondearImporte(coste));
}

// ---------------------------------------------------------------- flat fees

void TF43::IgualaSalidaconCambio() {
    const QString codigo = Iguala->Text().trimmed();
    if (codigo.isEmpty() || !LeerRegistro1(115, codigo)) return;
    const QString titulo = TextoLeido(115, "TIT");
    QString memo;
    LeerCampoMemo(115, QStringLiteral("DES"), memo);
    // Three cases. Without memos the title goes in the one-line description. With memos and a long
    // text, that text fills the memo and its first line becomes the description. With memos but no
    // long text, the title fills both.
    if (!ParametrosActual().VentasConMemo) {
        DescripcionIguala->SetValor(titulo);
    } else if (!memo.trimmed().isEmpty()) {
        DescripcionExtensaIguala->SetText(memo);
        DescripcionExtensaIgualaExit();
    } else {
        DescripcionIguala->SetValor(titulo);
        DescripcionExtensaIguala->SetText(titulo);
    }
    PrecioIguala->SetValor(RealLeido(115, "PRE"));
}

// Derives the one-line description from the memo: its first line, trimmed and then cut to the 50
// characters the field holds. "Mantenimiento anual" followed by a second line of details gives
// just "Mantenimiento anual".
void TF43::DescripcionExtensaIgualaExit() {
    DescripcionIguala->SetValor(DescripcionExtensaIguala->Text().section(u'\n', 0, 0).trimmed().left(50));
}

// ---------------------------------------------------------------- pages

void TF43::CambiarPagina(int Pagina) {
    // With flat fees off their page is passed over, whichever way the tabs go.
    if (Pagina == kIgualas && !ParametrosActual().SiIgualas) Pagina = PaginaAnt == kOtros ? kDetalle : kOtros;
    Barra1Cuaderno(Pagina);
    // The focus is set after the page has been changed, when the field is on the visible page.
    if (Pagina == kIgualas) Iguala->setFocus();
    else if (Pagina == kOtros) NIFCliente->setFocus();
}

// Makes the window available under number 43, the same number F43 uses to find it once open.
void RegistrarPresupuestos() {
    RegistrarFormulario(43, [](QWidget* propietario) {
        auto* f = new TF43(propietario);
        f->setWindowFlag(Qt::Window);
        return f;
    });
}

}  // namespace vkt
