// TF17 "Introducción de Pedidos de clientes": the field table, creation,
// first activation, the defaults of a new order and the reads.
#include "sales/TF17.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/FormularioAvisos.h"
#include "sales/TF16Comun.h"
#include "masters/PiezasMaestros.h"

namespace vkt {

using f16::EnteroLeido;
using f16::Hoy;
using f16::TextoLeido;

namespace {

using namespace filas_venta;
// Builds the customer order window on top of TDocumentoVenta. Campos describes the fields, the
// constructor creates the controls from it and looks up by name those used here, and FormActivate
// sets the starting state. After that Barra1Nuevo and Barra1DespuesdeLeer prepare the screen for a
// blank or a stored order; each sets the flags, icons and freight fields again, since the other
// may have left them differently. Estado decides most of it: above 1 no lines can be inserted, and
// from 3 the served button depends on ServidoManual. The constants number the tab pages in the
// order of their titles.
constexpr int kDetalle = 0, kOtros = 1, kEntrega = 2;

// The page titles must keep the order of kDetalle, kOtros and kEntrega, which place the fields.
// The button codes are the numbers used later to switch icons: 7 loads an EDI order and 13 marks
// the order as served.
ConfiguracionDocumento ConfiguracionPedidos() {
    // Codes 4, 10, 12 and 14 to 16 have no button; 12 is the F12 key.
    ConfiguracionDocumento c =
        ConfiguracionVenta(42, 43, daPedidos, "FicSeleccionArt_17", {"Detalle Pedido", "Otros Datos", "Datos de entrega"},
                           400, false,
                           {{5, "Impresora", "Imprimir Pedido"},
                            {6, "Buscar", "Busqueda de Pedidos"},
                            {7, "Cargar", "Cargar Pedido EDI"},
                            {8, "Consulta", "Informe de Necesidades"},
                            {9, "Anterior", "Albarán Anterior"},
                            {11, "Siguiente", "Albarán Siguiente"},
                            {13, "Proceso", "Poner Servido el pedido"}},
                           "Insertar Linea");
    return c;
}

}  // namespace

// The table is built on the first call and shared by every TF17, so the reference stays valid and
// must not be tied to one window. The first text of a row is the name the constructor searches
// for, so both have to change together. Hidden rows still matter: ServidoManual, for example, is
// read by AjustarBotonServido.
const std::vector<CampoFormulario>& TF17::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        // ---- header panel ----
        return FilasDocumentoVenta({.Cabecera = {.TituloCodigo = "Nº Pedido",
                                                          .Codigo = {0, 100, 70, 68},
                                                          .Fecha = {0, 250, 80, 40},
                                                          .FormaPago = {2, 8, 35, 100, 220},
                                                          .Descuento = {1, 600, 55, 100},
                                                          .Obra = {3, 320, 64, 40, 170}},
        .Propias = {
            C{"Estado", "EST", 1, kCabecera, TeOpciones, Entero, 0, "Estado"}.En(0, 395, 150, 45).Con(kDesactivado),
            C{"ModeloImpreso", "MODIMP", 1, kCabecera, TeEdit, Entero, 3, "Modelo Impreso", 0, false, {124, "DES", "COD,DES"}}
                .En(0, 600, 35, 100).ConSalida(160),
            C{"SuPedido", "SPED", 1, kCabecera, TeEdit, Texto, 20, "S/ Pedido"}.En(2, 600, 150, 100),
            C{"EtiPresupuesto", "", 1, kCabecera, TeEtiqueta, Texto, 0, "Presupuesto"}.En(3, 8, 80),
            C{"AnoPresupuesto", "ANOPRE", 1, kCabecera, TeEdit, Entero, 4, "Año"}.En(3, 90, 45, 30),
            C{"Presupuesto", "PRESU", 1, kCabecera, TeEdit, Entero, 8, "Nº", 0, false,
              {40, "DES", "COD,FEC,CLI,NOM,DES,EST,TOT", false, false, "AnoPresupuesto", "ANO,COD"}}
                .En(3, 175, 70, 25).ConSalida(1),
            C{"NDireccion", "NDIR", 1, kCabecera, TeEdit, Entero, 6, "", 0, false,
              {22, "DES", "COD,DES", false, false, "Cliente", "CLI,COD"}}
                .Con(kOculto),
            C{"Albaranado", "ALB", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),
            C{"ServidoManual", "ALBMAN", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),

            // ---- page "Detalle Pedido": the line over the grid ----
            C{"AnoDetalle", "ANO", 2, kDetalle, TeEdit, Entero, 4, "", 1}.Con(kOculto),
            C{"CodigoDetalle", "COD", 2, kDetalle, TeEdit, Entero, 8, "", 2}.Con(kOculto),
            C{"Linea", "LIN", 2, kDetalle, TeEdit, Entero, 4, "", 3}.Con(kOculto),
        },
        .MasLinea = {
            C{"FechaDetalle", "FEC", 2, kDetalle, TeEdit, TEntradaTipo::Fecha, 0, ""}.Con(kOculto),
            C{"ClienteDetalle", "CLI", 2, kDetalle, TeEdit, Entero, 6, ""}.Con(kOculto),
        },
        // ---- page "Otros Datos": the customer's data as printed, and the VAT breakdown ----
        .Otros = kOtros,
        .Resto = {
            // "Representante"
            C{"Representante", "REP", 1, kOtros, TeEdit, Entero, 4, "Representante", 0, false, {21, "NOM", "COD,NOM"}}
                .En(7, kDerecha, 45, 95).ConSalida(250).EnGrupo("GrupoRepresentante"),
            C{"Comision", "COMREP", 1, kOtros, TeEdit, Numero, 0, "% Com."}
                .En(7, kDerecha + 400, 50, 50).EnGrupo("GrupoRepresentante"),
            // "Datos de portes"
            C{"AgenciaTransporte", "AGETRA", 1, kOtros, TeEdit, Entero, 5, "Agencia Transp.", 0, false, {111, "NOM", "COD,NOM,POB,TEL"}}
                .En(8, kDerecha, 45, 95).ConSalida(250).EnGrupo("GrupoPortes"),
            C{"TipoPortes", "TIPPOR", 1, kOtros, TeOpciones, Entero, 0, "Tipo Portes"}.En(9, kDerecha, 135, 95).EnGrupo("GrupoPortes"),
            C{"ImportePortes", "IMPPOR", 1, kOtros, TeEdit, Importe, 0, "Importe"}.En(9, kDerecha + 240, 80, 55).EnGrupo("GrupoPortes"),
            C{"IVAPortes", "IVAPOR", 1, kOtros, TeEdit, Entero, 3, "I.V.A.", 0, false, {4, "NOM", "COD,NOM"}}
                .En(9, kDerecha + 385, 35, 40).ConSalida(1).EnGrupo("GrupoPortes"),
            C{"Bultos", "BULTOS", 1, kOtros, TeEdit, Entero, 6, "Bultos"}.En(10, kDerecha, 50, 95).EnGrupo("GrupoPortes"),
            C{"Cubicos", "M3", 1, kOtros, TeEdit, Numero, 6, "M3 / kg"}.En(10, kDerecha + 160, 60, 55).EnGrupo("GrupoPortes"),
            // "Datos EDI": shown for an order that came from an EDI file; the
            // import fills them and the save stores them, the user cannot type.
            C{"FicheroEDIImportado", "FICEDI", 1, kOtros, TeEdit, Texto, 30, "Fichero EDI"}
                .En(11, kDerecha, 200, 95).Con(kDesactivado).EnGrupo("GrupoEDI"),
            C{"FechaImportacionEDI", "FECEDI", 1, kOtros, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha"}
                .En(11, kDerecha + 310, 80, 45).Con(kDesactivado).EnGrupo("GrupoEDI"),

            // ---- page "Datos de entrega" ----
            C{"EtiPrevision", "", 1, kEntrega, TeEtiqueta, Texto, 0, "Previsión de Entrega"}.En(0, 8, 200),
            C{"FecEntregaPrevista", "FENTP", 1, kEntrega, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha"}.En(1, 8, 80, 45),
            C{"HoraEntregaPrevista", "HENTP", 1, kEntrega, TeEdit, Hora, 5, "Hora"}.En(1, 160, 50, 40),
            C{"EtiEntregaReal", "", 1, kEntrega, TeEtiqueta, Texto, 0, "Entrega Real"}.En(0, 320, 200),
            C{"FechaEntregaReal", "FENTR", 1, kEntrega, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha"}.En(1, 320, 80, 45),
            C{"horaEntregaReal", "HENTR", 1, kEntrega, TeEdit, Hora, 5, "Hora"}.En(1, 472, 50, 40),
            C{"Memoria1", "OBSENT", 1, kEntrega, TeMemo, Texto, 0, "Observaciones"}.En(3, 8, 600).Con(kArriba).ConAlto(8),
        },
        .Total = "TotalPedido",
        .Titulo = "Total Pedido"});
    }();
    return t;
}

// Construir has to run before any lookup, because the controls do not exist until then. The
// pointers are then filled, and only after that are options, visibility and handlers set through
// them.
TF17::TF17(QWidget* padre) : TDocumentoVenta(padre, ConfiguracionPedidos()) {
    setObjectName(QStringLiteral("F17"));
    setWindowTitle(QStringLiteral("Introducción de Pedidos de clientes"));
    Construir(Campos());
    // Looks a control up by its name in Campos. The text is not checked by the compiler, so a
    // misspelt or renamed field shows up only when the program runs.
    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    Estado = e("Estado"), ModeloImpreso = e("ModeloImpreso"), Albaranado = e("Albaranado");
    ServidoManual = e("ServidoManual"), AnoPresupuesto = e("AnoPresupuesto"), Presupuesto = e("Presupuesto");
    SuPedido = e("SuPedido"), FechaImportacionEDI = e("FechaImportacionEDI"), FicheroEDIImportado = e("FicheroEDIImportado");
    FecEntregaPrevista = e("FecEntregaPrevista"), HoraEntregaPrevista = e("HoraEntregaPrevista");
    Memoria1 = Controles.Memoria(QStringLiteral("Memoria1"));
    GrupoEDI = Controles.Grupo(QStringLiteral("GrupoEDI"));
    Estado->TabladeOpciones = 17;
    Estado->EntradaenCombo();
    Controles.Etiqueta(QStringLiteral("EtiPresupuesto"))->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // The cast is unchecked and relies on this field being built as a TEntradaConsulta, so its
    // lookup settings in Campos have to stay. The filter is worked out at each press because the
    // customer may have changed since the last one.
    static_cast<TEntradaConsulta*>(Presupuesto)->OnPulsaBoton = [this](QObject*) { PresupuestoPulsaBoton(); };

    const RParametrosActual& p = ParametrosActual();
    // The model is asked for in the order only when models are set by series; otherwise the field
    // exists but stays out of sight.
    ModeloImpreso->setVisible(p.SIImpresoPorSerie);
    // Hidden until Barra1DespuesdeLeer finds an order with an EDI import date.
    GrupoEDI->setVisible(false);
    // The totals strip: the boxes in use close up towards the right.
    CerrarTotales();
    // The hidden list of the orders of the year on screen (function 6).
    BusquedaPedidos = CrearBusqueda(
        "BusquedaPedidos", "Pedido", QStringLiteral("ANO(40),COD(70),FEC(75),NOM(200/Cliente),NOM_64_OBR(180/Obra),TOT(80)"));

    Presupuesto->OnSalidaconCambio = [this](QObject*) { PresupuestoSalidaconCambio(); };
}

TF17::~TF17() = default;

// Gives null when the open form is not a TF17 or there is none, so the result has to be tested
// before use.
TF17* F17() { return dynamic_cast<TF17*>(FormularioAbierto(17)); }

// Puts the order's key into a line row. An order is identified by year and number alone, without
// the series that invoices have; the line number is not set here.
void TF17::ClaveLinea(db::TTablaMemoria& d) {
    d.SetValor("ANO", Ano->Valor());
    d.SetValor("COD", Codigo->Valor());
}

// Leaves the window as for a new order of the current year. The user settings that do not depend
// on an order, such as the stock warnings, are read here and not at each record.
void TF17::FormActivate() {
    const RParametrosActual& p = ParametrosActual();
    Estado->SetValor(1);
    if (!p.SIUtilizarEDI) Barra1->DesactivarIcono(7);
    // There is no order to mark as served yet; AjustarBotonServido decides on this icon once one
    // is read.
    Barra1->DesactivarIcono(13);
    // Both are cleared first, so that when the record is not found no stock warning is left on.
    ComprobarStock = ComprobarStockMIN = false;
    if (LeerRegistro1(16, 1)) {
        ComprobarStock = TextoLeido(16, "AVIEXI") == QLatin1String("*");
        ComprobarStockMIN = TextoLeido(16, "AVISMI") == QLatin1String("*");
    }
    // The year is set by code, not typed, so the bar is told explicitly that the key field has
    // been left. The value must be in place before that call.
    Ano->SetValor(QDate::currentDate().year());
    Barra1->SalidaCampoClave(1, Ano);
    AnoPresupuesto->SetValor(Ano->Valor());
    NoInsertarLineas = SiExisteAlbaran = false;
    ImportePortes->setVisible(false);
    IVAPortes->setVisible(false);
    // On a local database the customer and article lookups keep their
    // search window between uses.
    if (TAplicacion* app = ObtenerAplicacion(); app && !app->VersionRemota)
        for (TEntrada* c : {Cliente, Producto}) static_cast<TEntradaConsulta*>(c)->NoInicializar = true;
    EtiExistencias->setVisible(false);
}

// Called for new and stored orders alike, but only a new one receives defaults, so a stored date
// is never replaced here.
void TF17::InicializarPedido() {
    const int ano = Ano->Valor().toInt();
    // A stored order is the one the bar read: a number another workstation
    // stores after that read is still a new order on this screen, and its
    // save asks for another number.
    if (!Barra1->Insertar) return;
    // In 2025, a new order for 2024 gets an empty date, since today's would fall outside its year.
    // One for 2025 gets FechaAnt, or today when FechaAnt is 0.
    if (ano != QDate::currentDate().year()) Fecha->SetValor(0);
    else Fecha->SetValor(FechaAnt != 0 ? FechaAnt : Hoy());
    // The quotation is looked up by year and number, so its year starts as that of the order.
    AnoPresupuesto->SetValor(ano);
}

// Undoes what the order read before may have left: its tax regime, the insertion lock, the visible
// freight and EDI fields and the totals.
void TF17::Barra1Nuevo() {
    InicializarPedido();
    RegimenFiscal = 0;
    Estado->SetValor(1);
    NoInsertarLineas = SiExisteAlbaran = false;
    // A read of an order with Estado above 1 hides this icon, so it has to be brought back here.
    Barra2->Iconos[3]->setVisible(true);
    ImportePortes->setVisible(false);
    IVAPortes->setVisible(false);
    GrupoEDI->setVisible(false);
    Barra1->DesactivarIcono(13);
    // Loading an EDI order is offered only on a new order; reading a stored one switches the icon
    // off again.
    if (ParametrosActual().SIUtilizarEDI) Barra1->ActivarIcono(7);
    Totales = {};
}

// Adapts the screen to the record just read. The regime and the flags come from that record, so
// the order of the steps matters only in that the totals are worked out at the end.
void TF17::Barra1DespuesdeLeer() {
    const RParametrosActual& p = ParametrosActual();
    InicializarPedido();
    // Amount and VAT of the freight show only when transport is in use and the freight type is 2;
    // with any other type both are hidden.
    const bool portes = p.SiTransporte && TipoPortes->Valor().toInt() == 2;
    ImportePortes->setVisible(portes);
    IVAPortes->setVisible(portes);
    // Estado 1 leaves both flags false and the insert icon visible; 2 or more sets both and hides
    // it.
    NoInsertarLineas = SiExisteAlbaran = Estado->Valor().toInt() > 1;
    Barra2->Iconos[3]->setVisible(!SiExisteAlbaran);
    // Reset before the lookup, so that an order without a customer, or with one not found, does
    // not keep the regime of the order read before.
    RegimenFiscal = 0;
    if (Cliente->Valor().toInt() != 0 && LeerRegistro1(10, Cliente->Valor().toInt()))
        RegimenFiscal = EnteroLeido(10, "REGFIS");
    AjustarBotonServido();
    GrupoEDI->setVisible(p.SIUtilizarEDI && FechaImportacionEDI->Valor().toInt() != 0);
    Barra1->DesactivarIcono(7);
    CalcularTotales();
}

void TF17::AjustarBotonServido() {
    // An order served through delivery notes cannot be toggled by hand.
    const bool manual = ServidoManual->Text().trimmed() == QLatin1String("*");
    // Estado 3 without the manual mark switches the icon off; Estado 3 with it keeps the icon on,
    // so that a manual change can be undone. Below 3 it is on in both cases.
    if (!manual && Estado->Valor().toInt() >= 3) Barra1->DesactivarIcono(13);
    else Barra1->ActivarIcono(13);
}

void TF17::PresupuestoPulsaBoton() {
    // Only quotations not yet taken into an order and not rejected; the
    // customer's number is an integer of the screen.
    const int cli = Cliente->Valor().toInt();
    // Customer 120 adds (CLI=120) to the filter, and customer 0 leaves it out, listing the open
    // quotations of all customers. PED counts as free both when empty and when null, so both are
    // tested.
    static_cast<TEntradaConsulta*>(Presupuesto)->SQLGrid =
        cli != 0 ? QStringLiteral("(PED='' OR PED IS NULL) and (CLI=") + QString::number(cli) + QStringLiteral(") And (EST<3)")
                 : QStringLiteral("(PED='' OR PED IS NULL) AND (EST<3)");
}

// Registers how to create the window under 17, the same number F17() uses to find it once open.
void RegistrarPedidos() {
    RegistrarFormulario(17, [](QWidget* propietario) {
        auto* f = new TF17(propietario);
        // With this flag the form is a window of its own even when it has a parent, which still
        // owns and destroys it.
        f->setWindowFlag(Qt::Window);
        return f;
    });
}

}  // namespace vkt
