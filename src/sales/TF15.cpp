// TF15 "Introducción de Albaranes de Venta": the field table, creation,
// first activation, the defaults of a new note, the year and series, the
// customer's address, the totals by the series and the reads.
#include "sales/TF15.h"

#include <QApplication>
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
#include "data/LecturaClave.h"
#include "masters/PiezasMaestros.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/FormularioAvisos.h"
#include "sales/TF16Comun.h"

namespace vkt {

using f16::EnteroLeido;
using f16::Hoy;
using f16::TextoLeido;

namespace {

using namespace filas_venta;
// Page indexes of the notebook, in the order of the page titles given to ConfiguracionVenta below.
// The field table places its controls by them and the constructor hides the collections page by
// its index, so the titles and these numbers must change together.
constexpr int kDetalle = 0, kOtros = 1, kCobros = 2;
// Type of the delivery-note series in data file 15.
constexpr int kSerieAlbaranes = 1;

// The settings the shared sales document form is built with. The codes of the button list are the
// values Barra1Funcion switches on and the ones DesactivarIcono takes in the constructor, so a new
// button needs its case there too.
ConfiguracionDocumento ConfiguracionAlbaranes() {
    // Codes 4, 10 and 12 have no button; 12 is the F12 key.
    ConfiguracionDocumento c =
        ConfiguracionVenta(17, 18, daAlbaranes, "FicSeleccionArt_15", {"Detalle Albarán", "Otros Datos", "Cobros"},
                           400, false,
                           {{5, "Impresora", "Imprimir Albarán"},
                            {6, "Buscar", "Busqueda de Albaranes"},
                            {7, "Ticket", "Imprimir Albarán formato Tique"},
                            {8, "Factura", "Generar Factura"},
                            {9, "Anterior", "Albarán Anterior"},
                            {11, "Siguiente", "Albarán Siguiente"},
                            {13, "Cobro", "Cobrar Albaran"}},
                           "Insertar Linea ");
    c.TipoSerie = kSerieAlbaranes;
    c.AvisoOtraSerie = "La Serie Indicada no es de tipo Albaranes";
    // A pointer to member: it names the parameter to read, not the value that parameter has at
    // this moment.
    c.SeriePropuesta = &RParametrosActual::SerieAlbaranesClientes;
    return c;
}

}  // namespace

// The table is built once, by the lambda, on the first call, and later forms share it. The
// constructor finds its controls by the names in these rows, so renaming a row means changing the
// matching lookup, group name or JuntoA reference as well.
const std::vector<CampoFormulario>& TF15::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        // ---- header panel ----
        return FilasDocumentoVenta({.Cabecera = {.TituloCodigo = "Nº Albarán",
                                                          .ConSerie = true,
                                                          .Codigo = {0, 222, 70, 78},
                                                          .Fecha = {0, 380, 80, 42},
                                                          .TituloFormaPago = "Forma Pago",
                                                          .FormaPago = {0, 600, 35, 80, 200},
                                                          .TituloDescuento = "% Descuento",
                                                          .LongitudDescuento = 8,
                                                          .Descuento = {1, 600, 55, 80},
                                                          .Obra = {3, 268, 64, 40, 120}},
        .Propias = {
            C{"NDireccion", "NDIR", 1, kCabecera, TeEdit, Entero, 6, "Nº Dirección", 0, false,
              {22, "DES", "COD,DES", false, false, "Cliente", "CLI,COD"}}
                .En(2, 8, 45, 80).ConSalida(240),
            C{"EtiPedido", "", 1, kCabecera, TeEtiqueta, Texto, 0, "Pedido"}.En(2, 600, 60),
            C{"AnoPedidoCab", "", 0, kCabecera, TeEdit, Entero, 4, "Año"}.En(2, 690, 45, 30),
            C{"PedidoCab", "", 0, kCabecera, TeEdit, Entero, 8, "Nº Pedido", 0, false,
              {42, "NOM", "ANO,COD,FEC,NOM", false, true, "AnoPedidoCab", "ANO,COD"}}
                .En(2, 800, 70, 62)
                .ConSalida(1),
            C{"Almacen", "ALM", 1, kCabecera, TeEdit, Entero, 3, "Almacén", 0, true, {45, "NOM", "COD,NOM"}}
                .En(3, 8, 35, 55).ConSalida(130),
            C{"Entregado", "ENT", 1, kCabecera, TeEdit, Texto, 40, "Destino"}.En(3, 532, 150, 55),
            C{"Remitido", "REM", 1, kCabecera, TeEdit, Texto, 40, "Remitido por"}.En(3, 745, 130, 85),
            C{"Matricula", "MAT", 1, kCabecera, TeEdit, Texto, 10, ""}.Con(kOculto),
            C{"Bloqueado", "BLOCK", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),

            // ---- page "Detalle Albarán": the line over the grid ----
            C{"AnoDetalle", "ANO", 2, kDetalle, TeEdit, Entero, 4, "", 1}.Con(kOculto),
            C{"SerieDetalle", "SER", 2, kDetalle, TeEdit, Texto, 5, "", 2}.Con(kOculto),
            C{"CodigoDetalle", "COD", 2, kDetalle, TeEdit, Entero, 8, "", 3}.Con(kOculto),
            C{"Linea", "LIN", 2, kDetalle, TeEdit, Entero, 4, "", 4}.Con(kOculto),
        },
        .MasLinea = {
            C{"FechaDetalle", "FEC", 2, kDetalle, TeEdit, TEntradaTipo::Fecha, 0, ""}.Con(kOculto),
            C{"ClienteDetalle", "CLI", 2, kDetalle, TeEdit, Entero, 6, ""}.Con(kOculto),
            C{"MatriculaDetalle", "MAT", 2, kDetalle, TeEdit, Texto, 10, ""}.Con(kOculto),
            C{"ObraDetalle", "OBR", 2, kDetalle, TeEdit, Entero, 8, ""}.Con(kOculto),
            C{"AlmacenDetalle", "ALM", 2, kDetalle, TeEdit, Entero, 3, ""}.Con(kOculto),
            C{"AnoPedidoDetalle", "ANOPED", 2, kDetalle, TeEdit, Entero, 4, ""}.Con(kOculto),
            C{"PedidoDetalle", "PED", 2, kDetalle, TeEdit, Entero, 8, ""}.Con(kOculto),
            C{"LineaPedidoDetalle", "LINPED", 2, kDetalle, TeEdit, Entero, 4, ""}.Con(kOculto),
            C{"CantidadPedida", "CANPED", 2, kDetalle, TeEdit, Numero, 0, ""}.Con(kOculto),
            C{"CantidadServida", "CANSER", 2, kDetalle, TeEdit, Numero, 0, ""}.Con(kOculto),
            C{"SiLotes", "SILOTE", 2, kDetalle, TeEdit, Texto, 1, ""}.Con(kOculto),
            // The lot panel: the lot row being entered (bar 3, the temporary
            // file 419), keyed by the note and the lot.
            C{"AnoDetLotes", "ANO", 3, kDetalle, TeEdit, Entero, 4, "", 1}.Con(kOculto).EnGrupo("TableroEntradaLote"),
            C{"SerieDetLote", "SER", 3, kDetalle, TeEdit, Texto, 5, "", 2}.Con(kOculto).EnGrupo("TableroEntradaLote"),
            C{"CodigoDetLote", "COD", 3, kDetalle, TeEdit, Entero, 8, "", 3}.Con(kOculto).EnGrupo("TableroEntradaLote"),
            C{"Lote", "LOTE", 3, kDetalle, TeEdit, Texto, 20, "Nº de Lote", 4, true}
                .EnPunto(0, 0, 150)
                .Con(kArriba)
                .EnGrupo("TableroEntradaLote"),
            C{"BotonAyudaLotes", "", 0, kDetalle, TeBoton, Texto, 0, "..."}.JuntoA("Lote", 152, 14, 24),
            C{"CantidadLote", "CAN", 3, kDetalle, TeEdit, Numero, 10, "Cantidad", 0, true}
                .EnPunto(184, 0, 80)
                .Con(kArriba)
                .EnGrupo("TableroEntradaLote"),
            C{"FechaCaducidad", "FCAD", 3, kDetalle, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fec. Caducidad"}
                .EnPunto(268, 0, 80)
                .Con(kArriba)
                .EnGrupo("TableroEntradaLote"),
            C{"FechaEntrada", "FENT", 3, kDetalle, TeEdit, TEntradaTipo::Fecha, 0, ""}.Con(kOculto).EnGrupo("TableroEntradaLote"),
            // "Datos última venta": the article's latest earlier note of the customer.
            C{"EtiUltimaVenta", "", 0, kDetalle, TeEtiqueta, Texto, 0, "Datos última venta"}
                .EnPunto(0, 0)
                .EnGrupo("GrupoUltimasVentas"),
            CasillaUltimaVenta(kDetalle, "AnoUltVta", Entero, "Año", 0, 45),
            CasillaUltimaVenta(kDetalle, "SerieUltVta", Texto, "Serie", 49, 45),
            CasillaUltimaVenta(kDetalle, "CodigoUltVta", Entero, "Nº Albarán", 98, 75),
            CasillaUltimaVenta(kDetalle, "FechaUltVta", TEntradaTipo::Fecha, "Fecha", 177, 80),
            CasillaUltimaVenta(kDetalle, "UnidadesUltVta", Numero, "Unidades", 261, 70),
            CasillaUltimaVenta(kDetalle, "PrecioBrutoUltVta", Importe, "Precio Bruto", 335, 80),
            CasillaUltimaVenta(kDetalle, "DescuentoUltVta", Numero, "% Dto", 419, 50),
            CasillaUltimaVenta(kDetalle, "PrecioNetoUltVta", Importe, "Precio Unitario", 473, 95),
            CasillaUltimaVenta(kDetalle, "totalUltVta", Importe, "Importe", 572, 85),
        },
        // ---- page "Otros Datos": the customer's data as printed, and the VAT breakdown ----
        .Otros = kOtros,
        .Resto = {
            // "Representante"
            C{"Representante", "REP", 1, kOtros, TeEdit, Entero, 4, "Representante", 0, false, {21, "NOM", "COD,NOM"}}
                .En(7, kDerecha, 45, 95).ConSalida(250).EnGrupo("GrupoRepresentante"),
            C{"Comision", "COMREP", 1, kOtros, TeEdit, Numero, 0, " % Comisión"}
                .En(8, kDerecha, 50, 95).EnGrupo("GrupoRepresentante"),
            // "Datos de portes"
            C{"AgenciaTransporte", "AGETRA", 1, kOtros, TeEdit, Entero, 5, "Agencia Transp.", 0, false, {111, "NOM", "COD,NOM,POB,TEL"}}
                .En(9, kDerecha, 45, 95).ConSalida(250).EnGrupo("GrupoPortes"),
            C{"TipoPortes", "TIPPOR", 1, kOtros, TeOpciones, Entero, 0, "Tipo Portes"}.En(10, kDerecha, 135, 95).EnGrupo("GrupoPortes"),
            C{"ImportePortes", "IMPPOR", 1, kOtros, TeEdit, Importe, 0, "Importe"}.En(10, kDerecha + 240, 80, 55).EnGrupo("GrupoPortes"),
            C{"IVAPortes", "IVAPOR", 1, kOtros, TeEdit, Entero, 3, "I.V.A.", 0, false, {4, "NOM", "COD,NOM"}}
                .En(10, kDerecha + 385, 35, 40).ConSalida(1).EnGrupo("GrupoPortes"),
            C{"Bultos", "BULTOS", 1, kOtros, TeEdit, Entero, 6, "Nº de bultos"}.En(11, kDerecha, 50, 95).EnGrupo("GrupoPortes"),
            C{"Cubicos", "M3", 1, kOtros, TeEdit, Numero, 6, "M3 / kg"}.En(11, kDerecha + 160, 60, 55).EnGrupo("GrupoPortes"),
            // "Datos Factura": set when the note is invoiced, never by the form.
            C{"AnoFactura", "ANOFAC", 1, kOtros, TeEdit, Entero, 4, "Año Factura"}
                .En(12, kDerecha, 45, 95).Con(kDesactivado).EnGrupo("GrupoFactura"),
            C{"SerieFactura", "SERFAC", 1, kOtros, TeEdit, Texto, 5, "Serie"}
                .En(12, kDerecha + 150, 50, 40).Con(kDesactivado).EnGrupo("GrupoFactura"),
            C{"CodigoFactura", "FAC", 1, kOtros, TeEdit, Entero, 8, "Nº Factura"}
                .En(12, kDerecha + 250, 70, 70).Con(kDesactivado).EnGrupo("GrupoFactura"),
            C{"TotalCobrado", "IMPCOB", 1, kCobros, TeEdit, Importe, 0, ""}.Con(kOculto),
        },
        .Total = "TotalAlbaran",
        .Titulo = "TOTAL ALBARAN"});
    }();
    return t;
}

// Construir creates the controls from the field table, so the lookups by name come after it. The
// work tables and the lot and collection parts follow, then the boxes and buttons the company's
// parameters do not use are hidden or disabled, and last the events are connected. Several
// handlers call a shared step first and add the delivery note's own step to it, so replacing a
// handler drops both.
TF15::TF15(QWidget* padre) : TDocumentoVenta(padre, ConfiguracionAlbaranes()) {
    setObjectName(QStringLiteral("F15"));
    setWindowTitle(QStringLiteral("Introducción de Albaranes de Venta"));
    Construir(Campos());
    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    Almacen = e("Almacen"), Entregado = e("Entregado"), Remitido = e("Remitido");
    Matricula = e("Matricula"), Bloqueado = e("Bloqueado"), AnoPedidoCab = e("AnoPedidoCab"), PedidoCab = e("PedidoCab");
    AnoFactura = e("AnoFactura"), SerieFactura = e("SerieFactura"), CodigoFactura = e("CodigoFactura");
    TotalCobrado = e("TotalCobrado");
    SerieDetalle = e("SerieDetalle"), MatriculaDetalle = e("MatriculaDetalle"), ObraDetalle = e("ObraDetalle");
    AlmacenDetalle = e("AlmacenDetalle"), SiLotes = e("SiLotes");
    AnoPedidoDetalle = e("AnoPedidoDetalle"), PedidoDetalle = e("PedidoDetalle");
    LineaPedidoDetalle = e("LineaPedidoDetalle"), CantidadPedida = e("CantidadPedida");
    Controles.Etiqueta(QStringLiteral("EtiPedido"))->setStyleSheet(QStringLiteral("font-weight: bold;"));
    GrupoUltimasVentas = Controles.Grupo(QStringLiteral("GrupoUltimasVentas"));
    AnoUltVta = e("AnoUltVta"), SerieUltVta = e("SerieUltVta"), CodigoUltVta = e("CodigoUltVta");
    FechaUltVta = e("FechaUltVta"), UnidadesUltVta = e("UnidadesUltVta"), PrecioBrutoUltVta = e("PrecioBrutoUltVta");
    DescuentoUltVta = e("DescuentoUltVta"), PrecioNetoUltVta = e("PrecioNetoUltVta"), totalUltVta = e("totalUltVta");
    {
        QLabel* l = Controles.Etiqueta(QStringLiteral("EtiUltimaVenta"));
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        l->adjustSize();
    }

    // The state labels of a stored note, on the bar's row; placed when shown.
    const auto etiqueta = [this](const char* Nombre, const char* Texto) {
        auto* l = new QLabel(QString::fromUtf8(Texto), this);
        l->setObjectName(QString::fromLatin1(Nombre));
        l->setStyleSheet(QStringLiteral("color: #b00020; font-size: 16pt; font-weight: bold;"));
        // Sized after the style sheet is set, so that the size fits the 16pt bold text and not the
        // default font.
        l->adjustSize();
        l->setVisible(false);
        return l;
    };
    EtiRetenido = etiqueta("EtiRetenido", "RETENIDO");
    EtiCobrado = etiqueta("EtiCobrado", "COBRADO");
    Etiimpresa = etiqueta("Etiimpresa", "IMPRESO");

    const RParametrosActual& p = ParametrosActual();
    // The lot work table lives as long as the form and is only emptied between notes. The handlers
    // below and the reads of a note use it without testing for null, so it must exist before the
    // first event.
    FicTempGeneral = LotesAlbaran::CrearTablaTrabajo();
    FicTempGeneral->Open();
    ConstruirLotes();
    ConstruirCobros();
    ColocarUltimasVentas(GrupoUltimasVentas, p.VisualizarUltimasVentas);
    // With one warehouse the default one is the note's and is not shown; the
    // boxes of the row close up to the left.
    if (!p.SiMultialmacen) {
        Almacen->setVisible(false);
        // Measured before the loop, because Obra is the first box moved. Each box moves left by
        // the same distance, so the gaps between them stay: with Almacen at 60 and Obra at 330 the
        // step is 270, Obra lands on 60 and a box at 590 goes to 320.
        const int paso = Obra->x() - Almacen->x();
        for (const char* n : {"Obra", "Entregado", "Remitido"}) {
            QWidget* c = Controles[QString::fromLatin1(n)];
            c->move(c->x() - paso, c->y());
        }
    }
    // Collection by delivery note: its page and its button.
    if (!p.SiCobrosPorAlbaranes) {
        // The page is hidden, not removed, so the other page indexes stay valid.
        Cuaderno->setTabVisible(kCobros, false);
        Barra1->DesactivarIcono(13);
    }
    // Function 7 prints the note as a ticket, which only print models 131 and 132 have; with
    // another model configured its button is disabled.
    if (p.ModeloImpreso != 131 && p.ModeloImpreso != 132) Barra1->DesactivarIcono(7);
    CerrarTotales();

    // The orders of the group "Pedido".
    static_cast<TEntradaConsulta*>(PedidoCab)->OnPulsaBoton = [this](QObject*) { PedidoCabPulsaBoton(); };
    // The year and the number together make the order's key, so a change in either box runs the
    // same step.
    PedidoCab->OnSalidaconCambio = [this](QObject*) { PedidoCabSalidaconCambio(); };
    AnoPedidoCab->OnSalidaconCambio = [this](QObject*) { PedidoCabSalidaconCambio(); };
    // The line is calculated last, from whatever the check against the order leaves in the boxes.
    Cantidad->OnExit = [this](QObject*) {
        ComprobarCantidadServida();
        CalcularLinea();
    };
    // The search list behind function 6.
    BusquedaAlbaranes = new TEntradaConsulta(this);
    BusquedaAlbaranes->setObjectName(QStringLiteral("BusquedaAlbaranes"));
    BusquedaAlbaranes->SetTitulo(QStringLiteral("Busqueda"));
    BusquedaAlbaranes->CampoEntrada1 = QStringLiteral("LIN");
    BusquedaAlbaranes->OnPulsaBoton = [this](QObject*) { BusquedaAlbaranesPulsaBoton(); };
    BusquedaAlbaranes->setVisible(false);
    DescripcionExtensa->OnExit = [this](QObject*) { DescripcionExtensaAlbaranExit(); };
    // The article can be entered through either of two boxes. Both run ArticuloCargado after their
    // own change step, so that the delivery note's part sees the article already loaded.
    ProductoAux->OnSalidaconCambio = [this](QObject*) {
        ProductoAuxSalidaconCambio();
        ArticuloCargado();
    };
    Producto->OnSalidaconCambio = [this](QObject*) {
        ProductoSalidaconCambio();
        ArticuloCargado();
    };
    Barra2->OnNuevo = [this](QObject*) {
        Barra2Nuevo();
        OcultarUltimaVenta();
        // The lots of the line left go to the work table; the new line's
        // lot bar starts empty.
        if (ParametrosActual().SiTrazabilidad) {
            if (LinAnterior != 0) GuardarLotesLinea(LinAnterior);
            PonerLotesBarra({});
            LinAnterior = Linea->Valor().toInt();
            HabilitarLotes();
        }
    };
    Barra2->OnFuncion = [this](QObject*, unsigned char f) {
        if (f == 3) InsertarLineaAlbaran();
    };
    Barra2->OnBorrar = [this](QObject*) {
        // The deleted line's lots go with it.
        if (const int n = Linea->Valor().toInt(); n != 0) LotesAlbaran::BorrarLotesLinea(*FicTempGeneral, n);
        // With 0 here the next new line does not store the lots of the bar again under the number
        // just deleted.
        LinAnterior = 0;
        PonerLotesBarra({});
        Barra2Borrar();
    };
    Barra2->OnDespuesdeLeer = [this](QObject*) {
        if (ParametrosActual().VisualizarUltimasVentas) {
            OcultarUltimaVenta();
            UltimaVenta();
        }
        // The lots of the line come from the work table, not from data file 113: that table also
        // holds what was entered for the line since the note was read.
        CargarLotesLineaLeida();
        Barra2DespuesdeLeer();
    };
    // The line's own change step runs first, so the lot step starts from the quantity it leaves.
    Cantidad->OnSalidaconCambio = [this](QObject*) {
        CantidadSalidaconCambio();
        PasoLotesCantidad();
    };
}

TF15::~TF15() = default;

// Null when form 15 is not open or is of another class, so the result has to be tested before use.
TF15* F15() { return dynamic_cast<TF15*>(FormularioAbierto(15)); }

// Writes the note's part of the line key into the row `d` is on. The line number, the fourth part
// of that key, is not set here. The series is trimmed as in the other reads and writes of this
// form, so that the keys match.
void TF15::ClaveLinea(db::TTablaMemoria& d) {
    d.SetValor("ANO", Ano->Valor());
    d.SetValor("SER", Serie->Text().trimmed());
    d.SetValor("COD", Codigo->Valor());
}

// Starts the form on a new note: the current year and the default series go into the key as if
// they had been typed, and the bar is told after each part. Without a default series the focus
// waits on the series box and Barra1Nuevo is not called from here.
void TF15::FormActivate() {
    const RParametrosActual& p = ParametrosActual();
    // Both are cleared before the read, so a missing record 1 in data file 16 leaves the stock
    // checks off instead of keeping the values of an earlier activation.
    ComprobarStock = ComprobarStockMIN = false;
    if (LeerRegistro1(16, 1)) {
        ComprobarStock = TextoLeido(16, "AVIEXI") == QLatin1String("*");
        ComprobarStockMIN = TextoLeido(16, "AVISMI") == QLatin1String("*");
    }
    Ano->SetValor(QDate::currentDate().year());
    Barra1->SalidaCampoClave(1, Ano);
    const QString serie = p.SerieAlbaranesClientes.trimmed();
    if (!serie.isEmpty()) {
        Serie->SetValor(serie);
        Barra1->SalidaCampoClave(2, Serie);
        Barra1Nuevo();
    } else {
        Serie->setFocus();
    }
    Almacen->SetValor(p.AlmacenDefecto);
    AnoPedidoCab->SetValor(Ano->Valor());
    Barra2->Iconos[3]->setVisible(true);
    NoInsertarLineas = SiExisteFactura = false;
    ImportePortes->setVisible(false);
    IVAPortes->setVisible(false);
    // Barra1Nuevo may just have put the line number on screen here; 0 says that no line's lots are
    // waiting to be stored.
    LinAnterior = 0;
    // The earliest expiry the automatic lots take: today, moved on by the
    // company's days when lots carry expiry dates.
    FechaMinimaCaducidad = p.SiTrazabilidad && p.SiFechaCadLotes ? LotesAlbaran::FechaMinimaCaducidad(Hoy()) : Hoy();
    // On a local database the customer and article lookups keep their
    // search window between uses.
    if (TAplicacion* app = ObtenerAplicacion(); app && !app->VersionRemota)
        for (TEntrada* c : {Cliente, Producto}) static_cast<TEntradaConsulta*>(c)->NoInicializar = true;
    EtiExistencias->setVisible(false);
}

// Sets the defaults of a new note. On a stored note only the year of the order box changes, since
// that line comes before the test; its date and warehouse are left as read.
void TF15::InicializarAlbaran() {
    const int ano = Ano->Valor().toInt();
    AnoPedidoCab->SetValor(ano);
    // A stored note is the one the bar read: a number another workstation
    // stores after that read is still a new note on this screen, and its
    // save asks for another number.
    if (!Barra1->Insertar) return;
    // Today's date would not belong to a note of another year, so its date is left at 0. In the
    // current year the date is FechaAnt when there is one: in 2025, a note of 2024 gets 0, one of
    // 2025 gets 20250310 if FechaAnt holds that, and today if FechaAnt is 0.
    if (ano != QDate::currentDate().year()) Fecha->SetValor(0);
    else Fecha->SetValor(FechaAnt != 0 ? FechaAnt : Hoy());
    Almacen->SetValor(ParametrosActual().AlmacenDefecto);
}

// An amount of 0 means that no collection is pending. It runs both for a new note and after a
// read, so that a collection entered for one note is not written with the save of the next.
void TF15::LimpiarCobroPendiente() {
    FechaCobroActual = CuentacobroActual = 0;
    ImporteCobroActual = 0;
}

void TF15::Barra1Nuevo() {
    // The order typed for the last note is not this one's.
    PedidoCab->VaciarControl();
    // The text shown beside the box is kept apart from its value, so emptying the box alone would
    // leave the last order's name on screen.
    static_cast<TEntradaConsulta*>(PedidoCab)->AsignarCampoSalida(QString());
    InicializarAlbaran();
    RegimenFiscal = 0;
    for (QLabel* l : {EtiRetenido, EtiCobrado, Etiimpresa}) l->setVisible(false);
    LimpiarCobroPendiente();
    Almacen->SetValor(ParametrosActual().AlmacenDefecto);
    Barra2->Iconos[3]->setVisible(true);
    NoInsertarLineas = SiExisteFactura = false;
    ImportePortes->setVisible(false);
    IVAPortes->setVisible(false);
    PonerLotesBarra({});
    FicTempGeneral->Vaciar();
    FicCobros->Vaciar();
    Tabla3->Refrescar();
    LinAnterior = Linea->Valor().toInt();
    Totales = {};
}

// The key, warehouse and date are taken from the screen, not from data file 17, so they also serve
// a note that is not stored yet. The values are matched by position and four of them are integers:
// a changed order would still compile.
LotesAlbaran::Albaran TF15::NotaLotes() const {
    return {Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt(), Almacen->Valor().toInt(),
            Fecha->Valor().toInt()};
}

void TF15::CopiarDatosCliente() {
    // The customer record is the one last read: its delivery address is
    // taken before the shared copy reads anything else.
    const QString envio = TextoLeido(10, "DIRENV");
    const QString envio2 = TextoLeido(10, "DENV2"), poblacion = TextoLeido(10, "POBENV"),
                  provincia = TextoLeido(10, "PROENV");
    const int postal = EnteroLeido(10, "POSENV");
    QString extendida;
    // The memo field is read only when there is a delivery address, and also before the shared
    // copy, while record 10 is still the customer's.
    if (!envio.trimmed().isEmpty()) LeerCampoMemo(10, QStringLiteral("EXTENV"), extendida);
    // The shared copy fills the customer's data with the main address; the delivery address then
    // goes over it.
    TDocumentoVenta::CopiarDatosCliente();
    if (envio.trimmed().isEmpty()) return;
    // The delivery address replaces the main one as a whole. When DIRENV has text but POBENV is
    // blank, the town ends up blank: a mixture of the two addresses is never shown.
    DireccionCliente->SetValor(envio);
    DireccionCliente2->SetValor(envio2);
    PostalCliente->SetValor(postal);
    PoblacionCliente->SetValor(poblacion);
    ProvinciaCliente->SetValor(provincia);
    DireccionExtensa->SetText(extendida);
}

void TF15::Barra1Funcion(int Funcion) {
    // True for the box itself or for a widget inside it, since the entry controls can have inner
    // widgets that take the focus.
    const auto enFoco = [](QWidget* w) { return w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()); };
    switch (Funcion) {
    // 3, the new note, is the bar's own (it asks before losing changes).
    case 5: ImprimirAlbaranFuncion(); break;
    case 6: BuscarAlbaran(); break;
    case 7: ImprimirTicketFuncion(); break;
    case 8: FacturarAlbaran(); break;
    case 13: CobrarAlbaran(); break;
    case 9:
    case 11:
        // Moves the focus out of the box being edited before the modification flags are read in
        // the next statement.
        Cliente->setFocus();
        // Function 11 asks for the next note and 9 for the previous one. The defaults are applied
        // only when a neighbouring note was read; otherwise the screen stays as it was.
        if (LeerDocumentoVecino(Funcion == 11, Barra1->HayModificacion || Barra2->HayModificacion)) InicializarAlbaran();
        break;
    case 12:
        // F12 tries the article lookups first. Only when they did not open, and the focus is in
        // the lot box, does it open the lot help.
        if (!AbrirConsultaDesde(ProductoAux, static_cast<TEntradaConsulta*>(Producto)) && enFoco(Lote))
            BotonAyudaLotesClick();
        break;
    default: break;
    }
}

void TF15::DescripcionExtensaAlbaranExit() {
    // The first line with text, trimmed; nothing when every line is blank.
    for (const QString& l : DescripcionExtensa->Text().split(u'\n'))
        if (!l.trimmed().isEmpty()) {
            // Trimmed before the cut, so leading blanks do not use up the 50 characters. From a
            // blank line followed by "  Tubo 20 mm", the description becomes "Tubo 20 mm".
            Descripcion->SetValor(l.trimmed().left(50));
            return;
        }
}

void TF15::PrepararTotales(DatosTotales& d) {
    // A series that applies no VAT gives one group with the whole base; a
    // series missing from the file applies it.
    if (LeerRegistro1(15, Serie->Text().trimmed())) d.SerieConIVA = TextoLeido(15, "IVA") == QLatin1String("*");
}

void TF15::CopiarCabeceraEnLineas() {
    db::TTablaMemoria* d = LineasMemoria();
    // Without a table of lines in memory there is nothing to copy to.
    if (!d) return;
    // The note's own header values go with the date and customer, in one
    // writing of each line.
    CopiarCabeceraLineas(*d, Fecha->Valor(), Cliente->Valor(),
                         {{QStringLiteral("MAT"), Matricula->Text().trimmed()},
                          {QStringLiteral("OBR"), Obra->Valor().toInt()},
                          {QStringLiteral("ALM"), Almacen->Valor().toInt()}});
    // Leaves the table on its last line, whatever row the copy ended on.
    d->Last();
}

void TF15::MostrarEstadoAlbaran() {
    for (QLabel* l : {EtiRetenido, EtiCobrado, Etiimpresa}) l->setVisible(false);
    // The states come from the stored header, not from the screen. The labels are already hidden
    // by now, so a note that is not in the file shows none.
    if (!LeerRegistro3(17, Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt())) return;
    const bool estados[] = {TextoLeido(17, "RETE") == QLatin1String("*"),
                            ParametrosActual().SiCobrosPorAlbaranes && TextoLeido(17, "COB") == QLatin1String("*"),
                            TextoLeido(17, "IMPRE") == QLatin1String("*")};
    QLabel* const etiquetas[] = {EtiRetenido, EtiCobrado, Etiimpresa};
    // From right to left on three fixed places, each label on the next free one.
    const int posiciones[] = {860, 705, 560};
    int libre = 0;
    for (int i = 0; i < 3; ++i) {
        if (!estados[i]) continue;
        // The place advances only when a label is shown, while `i` keeps each state paired with
        // its label. A note collected and printed but not retained gets COBRADO at 860 and IMPRESO
        // at 705, and 560 stays free. At most three labels are shown, so the index stays within
        // the three places.
        etiquetas[i]->move(posiciones[libre++], Barra1->y() + 4);
        etiquetas[i]->raise();
        etiquetas[i]->setVisible(true);
    }
}

// Brings everything outside the record's own fields into line with the note just read: pending
// collection, state labels, collections, lots, the invoiced block and the customer's tax regime.
// The totals come last, once all of that is set.
void TF15::Barra1DespuesdeLeer() {
    const RParametrosActual& p = ParametrosActual();
    LimpiarCobroPendiente();
    MostrarEstadoAlbaran();
    InicializarAlbaran();
    // The amount and VAT of the transport are shown only when the company works with transport and
    // the note's type is 2; both boxes follow the same condition.
    const bool portes = p.SiTransporte && TipoPortes->Valor().toInt() == 2;
    ImportePortes->setVisible(portes);
    IVAPortes->setVisible(portes);
    Barra2->Iconos[3]->setVisible(true);
    if (p.SiCobrosPorAlbaranes) CargarCobros();
    NoInsertarLineas = SiExisteFactura = false;
    // The lot bar holds no line of the note read: the lots of the line read
    // next come from the work table.
    PonerLotesBarra({});
    // Set to 0 so that a new line entered next does not store the bar's lots under a line number
    // of the note shown before.
    LinAnterior = 0;
    // Emptied even when the company does not trace lots, and always before the load, so that the
    // rows of two notes never mix.
    FicTempGeneral->Vaciar();
    if (p.SiTrazabilidad) LotesAlbaran::CargarLotes(*FicTempGeneral, NotaLotes());
    // An invoiced note undoes the three settings made above: the insert button is hidden again and
    // both flags go to true. They are reset on each read, so the block does not carry over to the
    // next note. The notice gives the invoice as year/series/number, for example "Factura:
    // 2024/A/153".
    if (Bloqueado->Text().trimmed() == QLatin1String("*")) {
        Barra2->Iconos[3]->setVisible(false);
        NoInsertarLineas = SiExisteFactura = true;
        ui::Avisos().Aviso(QStringLiteral("No se puede modificar el albarán, está facturado."),
                           QStringLiteral("Factura: ") + QString::number(AnoFactura->Valor().toInt()) + u'/' +
                               SerieFactura->Text().trimmed() + u'/' + QString::number(CodigoFactura->Valor().toInt()));
    }
    // Cleared first, so that a note without a customer, or whose customer is not in the file, gets
    // 0 and not the regime of the note read before.
    RegimenFiscal = 0;
    if (Cliente->Valor().toInt() != 0 && LeerRegistro1(10, Cliente->Valor().toInt()))
        RegimenFiscal = EnteroLeido(10, "REGFIS");
    CalcularTotales();
}

void RegistrarAlbaranes() {
    // The number 15 is the one F15 looks the form up by, so both must agree.
    RegistrarFormulario(15, [](QWidget* propietario) {
        auto* f = new TF15(propietario);
        // A widget with a parent is normally drawn inside it. This flag makes the form a window of
        // its own, while the parent still owns it and deletes it.
        f->setWindowFlag(Qt::Window);
        return f;
    });
}

}  // namespace vkt
