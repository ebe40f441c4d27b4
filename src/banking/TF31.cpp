/*
 * Runs the window in which customer receipts are searched, collected whole or in part, changed,
 * created, advanced, set back to pending or returned. The search fields are copied into Busqueda,
 * VisualizarRecibos loads the matching receipts into a work table, and the record bar brings one
 * line of it to the panels. Barra1DespuesdeLeer then opens the operations that line admits, and
 * ControlarCheks sets up the panels for the one chosen. A save passes through Barra1AntesdeGrabar,
 * which checks the screen and fills grabacion_, and Barra1OtrosProcesos, which writes the receipt
 * from it; afterwards the list is loaded again.
 */
#include "banking/TF31.h"

#include <QDate>
#include <QPoint>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "app/Aplicacion.h"
#include "banking/ImpresionRecibos.h"
#include "banking/TF31A.h"
#include "banking/TF94.h"
#include "banking/TF95.h"
#include "banking/TF97.h"
#include "banking/TF98.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "masters/FormularioVencimientos.h"
#include "masters/PiezasMaestros.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/ServiciosLotes.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
// After the record bar: its name CondicionClave is a type there.
#include "einvoice/FilasFichero.h"
#include "einvoice/Vencimientos.h"

namespace vkt {

namespace {

using O = OperacionRecibo;
// The mark fields of a line, such as Cobrado, Devuelto and SiAlbaran, count as set when their text
// is exactly this.
const QString kMarca = QStringLiteral("*");
// The layout type of the window's height, and the height where the
// application object knows no screen.
constexpr int kDisposicionVentana = 11, kAltoVentana = 573;

// F6 to F11 choose the operations; their buttons only carry the keys and are
// hidden at the first activation.
const BotonesBarra kBotonesRecibos{
    1, 2, 5, 3,
    BotonesVencimientos({{5, "Listado", "Imprimir Recibo"}, {6, "Proceso", "Cobro Completo"},
                         {7, "Proceso", "Cobro Parcial"}, {8, "Proceso", "Cambio Condiciones"},
                         {9, "Proceso", "Nuevo"}, {10, "Proceso", "Anticipo"}, {11, "Proceso", "Pendiente"}})};

void Aviso(const QString& l1, const QString& l2 = QString()) { ui::Avisos().Aviso(l1, l2); }

// The places of the record bar's two buttons: the first's, and the second's,
// in the first's place when it stands alone, beside it when both show.
constexpr int kXBotones = 400, kXBotonLiquidacion = 510;
constexpr int XBoton2(bool ConAgrupacion) { return ConAgrupacion ? kXBotonLiquidacion : kXBotones; }

// The places of the receipt's amount on its panel: an ordinary receipt shows
// it where the original total stands on a returned one; a returned receipt
// shows the original total and the cost of the return there and the amount,
// their sum, apart on the line below.
constexpr QPoint kImporteOrdinario{200, 168}, kImporteDevuelto{8, 193};

// The position is what ties an operation to its button and its key, so this order must match the
// names given to EnlazarOperaciones in the constructor. Function code 8, for example, takes kOps[8
// - 6], which is Cambio, and index 2 of Operaciones is the option CambioCondiciones. Devuelto
// stands last because no function key reaches it.
constexpr O kOps[7] = {O::Completo, O::Parcial, O::Cambio, O::Nuevo, O::Anticipo, O::Pendiente, O::Devuelto};

// The search fields and the members of the search they stand for.
const std::vector<EnlaceBusqueda<CondicionesRecibos>>& EnlacesBusqueda() {
    using B = CondicionesRecibos;
    // The table serves both directions: LeerBusqueda copies the fields into the conditions and
    // PonerBusqueda writes them back. The series is text, so its numeric member is null and a text
    // member follows; the four dates are the entries flagged true. Condicion and Orden are not
    // here because CondicionesDeBusqueda limits their values itself.
    static const std::vector<EnlaceBusqueda<B>> e = {
        {"ClienteGeneral", &B::Cliente},        {"Anogeneral", &B::Ano},
        {"SerieGeneral", nullptr, false, &B::Serie}, {"AlbaranGeneral", &B::Albaran},
        {"FacturaGeneral", &B::Factura},        {"FVtoIniGeneral", &B::FVtoIni, true},
        {"FVtoFinGeneral", &B::FVtoFin, true},  {"FCobIniGeneral", &B::FCobIni, true},
        {"FCobFinGeneral", &B::FCobFin, true}};
    return e;
}

// The print model of a receipt: by series (its MODIMP) or the program's.
bool ModeloConfigurado(const QString& Serie) {
    // With models by series this does more than answer: it loads the model of the series into the
    // print parameters, and the check for zero is then made on those. When the series has no row
    // nothing is loaded, and the check falls on the model the parameters already hold.
    const RParametrosActual& p = ParametrosActual();
    if (p.SIImpresoPorSerie) {
        ValoresFila f;
        if (LeerFila(AbrirTablaFichero(15), {"MODIMP"}, {"COD"}, {Serie}, f))
            CargarParametrosImpresion(EnteroDe(f.value("MODIMP")));
        if (ParametrosImpresion().ModeloImpreso == 0) {
            Aviso(QStringLiteral("No se ha configurado el modelo impreso en la serie"));
            return false;
        }
        return true;
    }
    if (p.ModeloImpreso == 0) {
        Aviso(QStringLiteral("No se ha configurado el modelo impreso"));
        return false;
    }
    return true;
}

}  // namespace

// One table describes every field of the window: its name, the column of the work table it is
// bound to (empty when unbound) and, as a negative number, its panel. TotalOriginal and
// ImporteRecibo are given the same point on purpose, since MostrarDevolucion hides the first or
// moves the second. The methods find fields by these names as text, so a renamed field must be
// changed there too.
const std::vector<CampoFormulario>& TF31::Campos() {
    using C = CampoFormulario;
    // The search panel: conditions only, bound to no field; Enter goes down
    // the customer's block and then down the dates'.
    static const std::vector<CampoFormulario> t = CamposVencimientos({
        C{"ClienteGeneral", "", 0, -1, TeEdit, Entero, 8, "Cliente", 0, false, {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(8, 4, 0, 70).EnBloqueFoco(0),
        C{"Anogeneral", "", 0, -1, TeEdit, Entero, 4, "Año"}.EnPunto(8, 29, 0, 70).EnBloqueFoco(0),
        C{"SerieGeneral", "", 0, -1, TeEdit, Texto, 5, "Serie", 0, false, {15}}.EnPunto(8, 54, 0, 70).EnBloqueFoco(0).Con(McMayusculas),
        C{"AlbaranGeneral", "", 0, -1, TeEdit, Entero, 8, "Nº Albaran"}.EnPunto(8, 79, 0, 70).EnBloqueFoco(0),
        C{"FacturaGeneral", "", 0, -1, TeEdit, Entero, 8, "Nº Factura"}.EnPunto(200, 79, 0, 70).EnBloqueFoco(0)},
        {"Fecha Vto. Desde", "FCobIniGeneral", "Fecha Cobro Desde", "FCobFinGeneral", "Hasta", 45},
        {
        // The receipt panel.
        C{"Ano", "ANO", 1, -2, TeEdit, Entero, 4, "Año", 0, true}.EnPunto(8, 18, 0, 70),
        C{"Serie", "SER", 1, -2, TeEdit, Texto, 5, "Serie", 0, false, {15}}.EnPunto(8, 43, 0, 70).Con(McMayusculas),
        C{"Factura", "FAC", 1, -2, TeEdit, EnteroLargo, 8, "Nº Factura"}.EnPunto(8, 68, 0, 70),
        C{"Recibo", "COD", 1, -2, TeEdit, Entero, 6, "Recibo"}.EnPunto(200, 68, 0, 50),
        C{"Cliente", "CLI", 1, -2, TeEdit, Entero, 8, "Cliente", 0, false, {10}}.EnPunto(8, 93, 0, 70),
        C{"Iban1", "CCC", 1, -2, TeEdit, Texto, 34, "IBAN"}.EnPunto(8, 118, 260, 70),
        C{"FormaPago", "PAG", 1, -2, TeEdit, Entero, 3, "Forma Pago", 0, false, {6}}.EnPunto(8, 143, 0, 70),
        C{"FechaVto", "FVTO", 1, -2, TeFechaCalendar, Fecha, 0, "Fecha Vto"}.EnPunto(8, 168, 80, 70),
        C{"TotalOriginal", "TORIG", 1, -2, TeEdit, Importe, 0, "Total Original"}
            .EnPunto(kImporteOrdinario.x(), kImporteOrdinario.y(), 90, 95),
        C{"CosteDevolucion", "COSDEV", 1, -2, TeEdit, Importe, 0, "Coste Devolución"}.EnPunto(200, 193, 90, 95),
        C{"ImporteRecibo", "TOT", 1, -2, TeEdit, Importe, 0, "Total Recibo"}
            .EnPunto(kImporteOrdinario.x(), kImporteOrdinario.y(), 90, 95),
        C{"Remesa", "REM", 1, -2, TeEdit, Entero, 6, "Remesa"}.EnPunto(200, 18, 0, 50).Con(McSoloMostrar),
        C{"Subcuenta", "CTACOB", 1, -2, TeEdit, Texto, 12, ""}.Con(McOculto),
        C{"CDevAnterior", "CDEV", 1, -2, TeEdit, Entero, 6, ""}.Con(McOculto),
        // The collection panel.
        C{"TotalPendiente", "IMPPEN", 1, -3, TeEdit, Importe, 0, "Total Pendiente"}.EnPunto(8, 18, 90, 90),
        C{"TotalCobrado", "IMPCOB", 1, -3, TeEdit, Importe, 0, "Total Cobrado"}.EnPunto(8, 43, 90, 90),
        C{"FechaCobro", "FPAG", 1, -3, TeFechaCalendar, Fecha, 0, "Fecha Cobro"}.EnPunto(8, 68, 80, 90),
        C{"CuentaCobro", "BAN", 1, -3, TeEdit, Entero, 4, "Cuenta Cobro", 0, false, {7, "NOM", "COD,NOM,CTACON"}}
            .EnPunto(8, 93, 0, 90),
        C{"Observaciones", "OBS", 1, -3, TeEdit, Texto, 200, "Observaciones"}.EnPunto(8, 118, 260, 90),
        // The operations, one option each.
        C{"ReciboCompleto", "", 0, -4, TeRadio, Texto, 0, "Cobro Completo (F-6)"}.EnPunto(6, 20, 180),
        C{"ReciboParcial", "", 0, -4, TeRadio, Texto, 0, "Cobro Parcial (F-7)"}.EnPunto(6, 50, 180),
        C{"CambioCondiciones", "", 0, -4, TeRadio, Texto, 0, "Cambio Condiciones (F-8)"}.EnPunto(6, 80, 180),
        C{"NuevoRecibo", "", 0, -4, TeRadio, Texto, 0, "Nuevo (F-9)"}.EnPunto(6, 110, 180),
        C{"ReciboAnticipo", "", 0, -4, TeRadio, Texto, 0, "Anticipo (F-10)"}.EnPunto(6, 140, 180),
        C{"ReciboPendiente", "", 0, -4, TeRadio, Texto, 0, "Pendiente (F-11)"}.EnPunto(6, 170, 180),
        C{"ReciboDevuelto", "", 0, -4, TeRadio, Texto, 0, "Devuelto"}.EnPunto(6, 200, 180),
        // On the record bar: the original of a returned receipt and the two
        // buttons, shown by the line read. "Ver Liquidación" stands where
        // "Ver Agrupación" stands, or beside it (kXBotonLiquidacion) when both show.
        C{"EtiquetaOriginal", "", 0, -5, TeEtiqueta, Texto, 0, ""}.EnPunto(600, 7, 200).Con(McOculto),
        C{"Boton", "", 0, -5, TeBoton, Texto, 0, "&Ver Agrupación"}.EnPunto(kXBotones, 6, 105).Con(McOculto),
        C{"Boton2", "", 0, -5, TeBoton, Texto, 0, "Ver &Liquidación"}.EnPunto(XBoton2(false), 6, 105).Con(McOculto),
    }, CamposContablesVencimiento(218, 70, 140, 240, {{"Cobrado", "COB"}, {"Entrada4", "REC"}, {"Borrado", "BOR"},
                                                     {"Modificado", "MOD"}, {"Devuelto", "DEV"}, {"Anticipo", "ANT"},
                                                     {"SiAlbaran", "TIPALB"}}));
    return t;
}

// Builds in order of dependence: the frame with its bar, grid and panels, then the fields on those
// panels, then the lists, columns and work table, and finally the handlers, which are attached to
// fields that must exist by then.
TF31::TF31(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F31"));
    setWindowTitle(QStringLiteral("Acceso a Recibos"));
    // The height of its layout type on this screen; the grid takes what the
    // panels leave.
    const int alto = AlturaVentana(kDisposicionVentana, 0);
    setFixedSize(994, alto > 0 ? alto : kAltoVentana);
    const RParametrosActual& p = ParametrosActual();
    CobrosPorAlbaranes = p.SiCobrosPorAlbaranes;
    const MarcoRecibos marco =
        CrearMarcoVencimientos(this, kBotonesRecibos, {"GrupoCobro", "Datos de Cobro", 368}, 190, 250);
    Barra1 = marco.Barra, TablaRecibos = marco.Tabla;
    GrupoRecibo = marco.Paneles[0], GrupoCobro = marco.Paneles[1], GrupoSeleccion = marco.Paneles[2];
    // The panels are passed in the order that the panel numbers of Campos() count on: -2 is the
    // receipt panel, -3 the collection panel, -4 the operations and -5 the record bar.
    Controles = CrearCampos(marco.Busqueda, nullptr, Campos(), {GrupoRecibo, GrupoCobro, GrupoSeleccion, Barra1});
    EnlazarOperaciones(Controles,
                       {"ReciboCompleto", "ReciboParcial", "CambioCondiciones", "NuevoRecibo", "ReciboAnticipo",
                        "ReciboPendiente", "ReciboDevuelto"},
                       Operaciones.data(), this, [this] { ControlarCheks(); });
    EtiquetaOriginal = Controles.Etiqueta(QStringLiteral("EtiquetaOriginal"));
    EtiquetaOriginal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Boton = Controles.Boton(QStringLiteral("Boton"));
    Boton->setToolTip(QStringLiteral("Ver desglose recibo"));
    Boton2 = Controles.Boton(QStringLiteral("Boton2"));
    Boton2->setToolTip(QString::fromUtf8("Ver Liquidación"));
    for (QPushButton* b : {Boton, Boton2}) b->setFixedHeight(27);
    // These are names that the methods look up as text; keep the list in step with Campos() when a
    // field is added or renamed.
    Controles.Exigir({"ClienteGeneral", "Anogeneral", "SerieGeneral", "AlbaranGeneral", "FacturaGeneral",
                      "FVtoIniGeneral", "FVtoFinGeneral", "FCobIniGeneral", "FCobFinGeneral", "Condiciones", "Orden",
                      "Linea", "Ano", "Serie", "Factura", "Recibo", "Cliente", "Iban1", "FormaPago", "FechaVto",
                      "TotalOriginal", "CosteDevolucion", "ImporteRecibo", "TotalPendiente", "TotalCobrado",
                      "FechaCobro", "CuentaCobro", "Observaciones", "Cobrado", "Devuelto", "Anticipo", "SiAlbaran",
                      "CDevAnterior", "Borrado", "Modificado", "PeriodoContable", "SerieContable",
                      "DocumentoContable"});
    PrepararBusquedaVencimientos(Controles, {QStringLiteral("Visualizar Pendientes"),
                                             QStringLiteral("Visualizar Cobrados"),
                                             QStringLiteral("Visualizar Anticipos"),
                                             QStringLiteral("Visualizar Devueltos"), QStringLiteral("Visualizar Todos")});
    E("AlbaranGeneral")->setToolTip(QStringLiteral("Nº Albaran a buscar"));
    E("AlbaranGeneral")->setVisible(CobrosPorAlbaranes);

    // Without collections by delivery note the "Alb." column gives its room to the customer.
    const int alb = CobrosPorAlbaranes ? 30 : 1, cliente = CobrosPorAlbaranes ? 253 : 283;
    // The last argument pairs column positions, counted from 0, with a format: 2 is ANO, 7 is
    // FVTO, 8 is IMPPEN and 10 is IMPCOB. Inserting a column shifts the positions after it, so the
    // string has to be renumbered. That is also why the "Alb." column stays at width 1 instead of
    // being left out when it is not used.
    ColumnasVencimientos(*TablaRecibos,
                         {{"LIN", "", 2}, {"TIPALB", "Alb.", alb}, {"ANO", "Año", 40}, {"SER", "Serie", 50},
                          {"FAC", CobrosPorAlbaranes ? "Alb/Fac" : "Factura", 60}, {"COD", "Recibo", 43},
                          {"NOMCLI", "Cliente", cliente}, {"FVTO", "Fecha Vto.", 75},
                          {"IMPPEN", "Tot.Pendiente", 88}, {"FPAG", "Fecha Cobro", 80},
                          {"IMPCOB", "Tot.Cobrado", 84}, {"OBS", "Observaciones", 120}, {"ANT", "Ant", 30},
                          {"DEV", "Dev", 30}},
                         QStringLiteral("2,E0,4,E0,5,E0,7,F,8,M1,9,F,10,M1"));
    Barra1->SetGrid(TablaRecibos);

    // The bar reads and saves lines of the form's own work table. The receipts themselves are
    // written by EscribirRecibo, inside Barra1OtrosProcesos.
    FicBarra = trabajo_.Tabla;
    NFicBarra = trabajo_.Slot;
    // The bar shows a work table: the rights are those of the receipts, or of
    // the delivery notes' receipts for a receipt of a delivery note.
    Barra1->FicherosDerechos = [this] { return std::vector<int>{E("SiAlbaran")->Text() == kMarca ? 103 : 28}; };
    EnlazarMarcoRecibos(*Barra1, trabajo_, E("Linea"));

    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    // The whole list is read again because one save can write more than the line on screen: a part
    // collection also leaves a receipt for the rest. If BuscarTrasCargar was set,
    // VisualizarRecibos then brings that rest to the screen.
    Barra1->OnDespuesdeGrabar = [this](QObject*) {
        Boton->hide(), Boton2->hide(), EtiquetaOriginal->hide();
        E("Factura")->SetTitulo(QString::fromUtf8("Nº Factura"));
        InicializarPantalla();
        VisualizarRecibos();
    };
    Barra1->OnNuevo = [this](QObject*) {
        // A return keeps its option when the bar goes to a new line, because the save later asks
        // Elegida() which operation it is carrying out and InicializarChecks would have unmarked
        // it.
        if (Elegida() != O::Devuelto) InicializarChecks();
        EtiquetaOriginal->hide();
        E("Factura")->SetTitulo(QString::fromUtf8("Nº Factura"));
    };
    connect(Boton, &QPushButton::clicked, this, [this] {
        if (QWidget* w = CrearFormulario(FormularioAgrupacion, this)) w->show();
    });
    connect(Boton2, &QPushButton::clicked, this, [this] {
        if (E("SiAlbaran")->Text() == kMarca) return;
        // Declared outside the try so that a failed read, once reported, leaves it empty and ends
        // the click in the same way as a receipt that is not found.
        std::optional<ReciboGuardado> g;
        try {
            g = LeerReciboGuardado(E("Ano")->Ve(), E("Serie")->Text().trimmed(), E("Factura")->Ve(), E("Recibo")->Ve());
        } catch (const db::ErrorBD& e) {
            Aviso(e.Mensaje());
        }
        if (!g) return;
        QWidget* w = AbrirFormularioRecibos(FormularioLiquidaciones, this, false);
        if (!w) return;
        // The settlement of the receipt, read with its lines.
        if (auto* f = dynamic_cast<TF95*>(w)) f->VerLiquidacion(g->AnoLiq, g->CodLiq);
    });

    // The search fields keep their conditions; the view reloads, the order re-sorts.
    for (const char* n : {"ClienteGeneral", "Anogeneral", "SerieGeneral", "AlbaranGeneral", "FacturaGeneral",
                          "FVtoIniGeneral", "FVtoFinGeneral", "FCobIniGeneral", "FCobFinGeneral"})
        E(n)->OnSalidaconCambio = [this](QObject*) { CondicionesDeBusqueda(); };
    // The view and the order are chosen in their lists with the arrow keys;
    // leaving either (Enter, Tab, a choice in the open list) applies it and
    // takes the cursor back to the customer.
    for (const char* n : {"Condiciones", "Orden"}) E(n)->ElegirSinSalir = true;
    // The conditions have to be read before the reload. VisualizarRecibos searches by Busqueda,
    // not by the fields, and ends by writing Busqueda back to them, so a choice not yet read would
    // be overwritten by the former one.
    E("Condiciones")->OnSalida = [this](QObject*) {
        E("ClienteGeneral")->Foco();
        CondicionesDeBusqueda();
        VisualizarRecibos();
    };
    E("Orden")->OnSalida = [this](QObject*) {
        E("ClienteGeneral")->Foco();
        CondicionesDeBusqueda();
        CambiarOrdenacion();
    };
    // Leaving the last date takes the cursor back to the customer.
    E("FCobFinGeneral")->OnSalida = [this](QObject*) { E("ClienteGeneral")->Foco(); };

    // The rules of the receipt and collection fields.
    const auto siguiente = [this] {
        // With no operation chosen the receipt on screen is only being looked at and keeps its
        // number. During an operation the next number of the invoice is proposed.
        if (Elegida() == O::Ninguna) return;
        E("Recibo")->SetVe(LeerSiguienteRecibo(E("Ano")->Ve(), E("Serie")->Text().trimmed(), E("Factura")->Ve()));
    };
    E("Ano")->OnSalidaconCambio = [this, siguiente](QObject*) {
        // Receipt numbers run within a year, series and invoice. The year of a new receipt is
        // filled in before its series, so no number is looked up while the series is blank.
        if (!E("Serie")->Text().trimmed().isEmpty()) siguiente();
    };
    E("Serie")->OnSalidaconCambio = [this](QObject*) { SeriePanelSalida(); };
    E("Factura")->OnSalidaconCambio = [this, siguiente](QObject*) {
        siguiente();
        E("Cliente")->Foco();
    };
    E("Recibo")->OnSalidaconCambio = [this](QObject*) { ReciboPanelSalida(); };
    E("Cliente")->OnSalidaconCambio = [this](QObject*) { ClientePanelSalida(); };
    E("FormaPago")->OnSalidaconCambio = [this](QObject*) {
        // An advance is collected as it is created, so its collection account follows the payment
        // method while it is typed. Completo and Parcial get their account once, in
        // ControlarCheks.
        if (Elegida() == O::Anticipo) PonerCuentaCobro(BancoCobroDefecto(E("FormaPago")->Ve()));
    };
    E("ImporteRecibo")->OnSalidaconCambio = [this](QObject*) {
        // For an advance of 100 both TotalCobrado and TotalPendiente show 100 while it is being
        // typed; Barra1AntesdeGrabar sets the pending amount to 0 when it is saved.
        if (Elegida() == O::Anticipo) E("TotalCobrado")->SetV(E("ImporteRecibo")->V());
        E("TotalPendiente")->SetV(E("ImporteRecibo")->V());
    };
    E("TotalCobrado")->OnSalidaconCambio = [this](QObject*) {
        // Rounded because subtracting two doubles can leave stray decimals, and in a part
        // collection this figure becomes the amount of the new receipt: 100 less 30.10 must give
        // 69.90.
        E("TotalPendiente")->SetV(RedondearImporte(E("ImporteRecibo")->V() - E("TotalCobrado")->V()));
    };
    E("FechaVto")->OnSalidaconCambio = [this](QObject*) {
        // The due date of an advance is also the day it counts as collected.
        if (Elegida() == O::Anticipo) E("FechaCobro")->SetVf(E("FechaVto")->Vf());
    };
    E("CosteDevolucion")->OnSalidaconCambio = [this](QObject*) { CosteDevolucionSalida(); };
}

// Done here, while the work table still exists: members such as trabajo_ are destroyed before the
// base class destroys the child widgets, so the bar and the grid must let go of the table first.
TF31::~TF31() { SoltarListaVencimientos(*Barra1, *TablaRecibos); }

void TF31::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    FormActivate();
}

// Runs once, whichever comes first: the window being shown or a call to Visualizar. Without the
// guard, showing the window after Visualizar would replace the receipt asked for with the default
// search of the year.
void TF31::FormActivate() {
    if (!PrimerPaso) return;
    PrimerPaso = false;
    Busqueda = BusquedaDelAno<CondicionesRecibos>();
    PonerBusqueda();
    InicializarChecks();
    InicializarPantalla();
    for (int n = 6; n <= 11; ++n) Barra1->Iconos[size_t(n)]->hide();
}

// Copies the search fields into Busqueda, the copy that the loading and sorting work from. The
// view and the order are forced into the range of their lists, so 0 becomes 1 and a view of 9
// becomes 5.
void TF31::CondicionesDeBusqueda() {
    LeerBusqueda(Controles, EnlacesBusqueda(), Busqueda);
    Busqueda.Condicion = std::clamp(E("Condiciones")->Ve(), 1, 5);
    Busqueda.Orden = std::clamp(E("Orden")->Ve(), 1, 3);
}

void TF31::PonerBusqueda() {
    E("Condiciones")->SetVe(Busqueda.Condicion);
    E("Orden")->SetVe(Busqueda.Orden);
    // The vkt:: is needed: inside the class the plain name finds this member, which hides the free
    // function of the same name and takes no arguments.
    vkt::PonerBusqueda(Controles, EnlacesBusqueda(), Busqueda);
}

// Starts from a clean state, with no operation chosen, the bar on no line and the buttons of the
// former receipt hidden, because the list about to be loaded may not contain the receipt on
// screen.
void TF31::VisualizarRecibos() {
    InicializarChecks();
    Barra1->NuevoMaestro(false);
    EtiquetaOriginal->hide(), Boton->hide(), Boton2->hide();
    // A sort of the grid is taken off while the list loads and put back after.
    const int columnaOrden = TablaRecibos->ColumnaOrdenacion;
    if (columnaOrden != 0) TablaRecibos->TitleClick(0);
    AbrirMensaje(QStringLiteral("Leyendo Recibos..."), true);
    try {
        LeerDatosRecibos(*FicBarra, Busqueda, CobrosPorAlbaranes,
                         [](const QString& linea) { return ActualizarMensaje(linea); });
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        Aviso(QStringLiteral("No se han podido leer los recibos"), e.Mensaje());
        TablaRecibos->Refrescar();
        return;
    }
    CerrarMensaje();
    if (BuscarTrasCargar) {
        // Cleared before the search so that the jump to the rest of a part collection follows one
        // load and not every later one.
        BuscarTrasCargar = false;
        BuscarRecibo();
    }
    TablaRecibos->Refrescar();
    // Puts the loaded lines in the order of Busqueda.Orden. It has to come before the click that
    // restores the user's column sort, since both rearrange the same list and the last one stays.
    if (CobrosPorAlbaranes) CambiarOrdenacion();
    if (columnaOrden != 0) TablaRecibos->TitleClick(columnaOrden);
    PonerBusqueda();
}

// Sorts the lines already loaded instead of searching again. The free function is called as
// vkt::CambiarOrdenacion because this member hides it.
void TF31::CambiarOrdenacion() {
    ReordenarListaVencimientos(*TablaRecibos, *Barra1, [this](const std::function<void(const QString&)>& progreso) {
        vkt::CambiarOrdenacion(*FicBarra, Busqueda.Orden, progreso);
    });
    PonerBusqueda();
}

// Brings to the screen the receipt whose keys were left in the Localizar members, and does nothing
// when the list does not hold it. After collecting 30 of a receipt of 100, this shows the new
// receipt of 70, ready to have its conditions changed. The focus is set last because choosing
// Cambio makes ControlarCheks put it on Iban1.
void TF31::BuscarRecibo() {
    if (!LeerLineaVencimiento(*Barra1, *FicBarra, E("Linea"), {"ANO", "SER", "FAC", "COD"},
                              {AnoLocalizar, SerieLocalizar, FacturaLocalizar, ReciboLocalizar}))
        return;
    GrupoRecibo->setEnabled(true);
    GrupoCobro->setEnabled(false);
    Elegir(O::Cambio);
    E("FormaPago")->Foco();
}

int TF31::UltimaLinea() const { return UltimaLineaVencimiento(*FicBarra); }

OperacionRecibo TF31::Elegida() const { return OperacionElegida(Operaciones, kOps); }

// Choosing a disabled operation is ignored, and this is what keeps the function keys within the
// rules: F7 on a receipt already collected does nothing, because Barra1DespuesdeLeer left Parcial
// closed.
void TF31::Elegir(OperacionRecibo Op) {
    const int i = IndiceOperacion(kOps, Op);
    if (i < 0 || !Operaciones[size_t(i)]->isEnabled()) return;
    Operaciones[size_t(i)]->setChecked(true);
    ControlarCheks();
}

void TF31::Habilitar(std::initializer_list<OperacionRecibo> Ops) { HabilitarOperaciones(Operaciones, kOps, Ops); }

// Locks the choice once an operation has begun, because ControlarCheks may already have changed
// the amounts. After Completo on a receipt of 100 the screen has 100 collected and 0 pending, and
// a switch to Parcial would start from that 0.
void TF31::SoloElegida() {
    for (QRadioButton* r : Operaciones) r->setEnabled(r->isChecked());
}

// The state with no operation under way: both panels closed, and open only the two operations that
// need no receipt on screen. The refusals in ControlarCheks also leave through here, so that no
// option stays chosen with the rest locked.
void TF31::InicializarChecks() {
    DesmarcarOperaciones(Operaciones);
    Habilitar({O::Nuevo, O::Anticipo});
    GrupoRecibo->setEnabled(false);
    GrupoCobro->setEnabled(false);
    MostrarDevolucion(false);
}

// The original total and the amount of an ordinary receipt share one place, so showing the first
// and moving the second must happen together or one would cover the other.
void TF31::MostrarDevolucion(bool Devuelto) {
    E("TotalOriginal")->setVisible(Devuelto);
    E("CosteDevolucion")->setVisible(Devuelto);
    E("ImporteRecibo")->move(Devuelto ? kImporteDevuelto : kImporteOrdinario);
}

// Fits the panel to the Devuelto mark of the line on screen. The amount of a returned receipt is
// closed to typing because it is the sum of the original total and the cost of the return.
void TF31::InicializarPantalla() {
    const bool dev = E("Devuelto")->Text() == kMarca;
    MostrarDevolucion(dev);
    E("ImporteRecibo")->setEnabled(!dev);
}

// Works out from the marks of the line which operations it admits. An uncollected receipt can be
// collected but not set to pending or returned; a collected one the reverse; a collected advance
// can only be changed, besides the two that start a new receipt. The settlement is looked at last
// because it replaces that choice with a narrower one.
void TF31::Barra1DespuesdeLeer() {
    EtiquetaOriginal->hide();
    const bool alb = E("SiAlbaran")->Text() == kMarca;
    E("Factura")->SetTitulo(alb ? QString::fromUtf8("Nº Albaran") : QString::fromUtf8("Nº Factura"));
    const bool cobrado = E("Cobrado")->Text() == kMarca;
    if (!cobrado) {
        // When a return moves the bar to its new, uncollected line, the options must stay as
        // SoloElegida left them, so they are not opened again.
        if (Elegida() != O::Devuelto) Habilitar({O::Completo, O::Parcial, O::Cambio, O::Nuevo, O::Anticipo});
        if (E("Devuelto")->Text() == kMarca) {
            MostrarDevolucion(true);
            // A replacement receipt keeps the year, series and invoice of the one returned and
            // differs in its number, so the original is named with the fields on screen and the
            // number in CDevAnterior: "DEV.: 2024.A.15.1" on receipt 2 of invoice 15.
            if (E("CDevAnterior")->Ve() != 0) {
                EtiquetaOriginal->setText(QStringLiteral("DEV.: ") + E("Ano")->Text() + '.' + E("Serie")->Text() +
                                          '.' + E("Factura")->Text() + '.' + E("CDevAnterior")->Text());
                EtiquetaOriginal->show();
            }
        }
    } else if (E("Anticipo")->Text().trimmed().isEmpty()) {
        Habilitar({O::Cambio, O::Nuevo, O::Anticipo, O::Pendiente, O::Devuelto});
    } else {
        Habilitar({O::Cambio, O::Nuevo, O::Anticipo});
    }
    Boton->hide();
    Boton2->hide();
    if (!alb) {
        const int ano = E("Ano")->Ve(), fac = E("Factura")->Ve(), cod = E("Recibo")->Ve();
        const QString ser = E("Serie")->Text().trimmed();
        try {
            Boton->setVisible(VisualizarBotonAgrupado(ano, ser, fac, cod));
            if (const auto g = LeerReciboGuardado(ano, ser, fac, cod); g && g->CodLiq != 0) {
                Boton2->move(XBoton2(Boton->isVisible()), Boton2->y());
                Boton2->show();
                // Inside a settlement an uncollected receipt can be collected or changed, but
                // starts no new one from here. A collected one loses Cambio, and when its ImpLiq
                // is zero it also loses Pendiente and Devuelto.
                if (!cobrado) Habilitar({O::Completo, O::Parcial, O::Cambio});
                else if (g->ImpLiq != 0) Habilitar({O::Nuevo, O::Anticipo, O::Pendiente, O::Devuelto});
                else Habilitar({O::Nuevo, O::Anticipo});
            }
        } catch (const db::ErrorBD& e) {
            Aviso(e.Mensaje());
        }
    }
    InicializarPantalla();
}

// Prepares the screen for the operation chosen: locks the other options, opens the panels and
// fields it may touch, proposes values and places the cursor. Nothing is written to the receipt
// until the bar saves. A refused operation goes back through InicializarChecks and returns.
void TF31::ControlarCheks() {
    const O op = Elegida();
    const bool cobrado = E("Cobrado")->Text() == kMarca;
    const bool alb = E("SiAlbaran")->Text() == kMarca;
    // Reads the receipt as stored, for its settlement and remittance. A delivery note's receipt, a
    // failed read and a receipt not found all give an empty result, so the code below must test it
    // before use.
    const auto guardado = [&]() -> std::optional<ReciboGuardado> {
        if (alb) return std::nullopt;
        try {
            return LeerReciboGuardado(E("Ano")->Ve(), E("Serie")->Text().trimmed(), E("Factura")->Ve(),
                                      E("Recibo")->Ve());
        } catch (const db::ErrorBD& e) {
            Aviso(e.Mensaje());
            return std::nullopt;
        }
    };
    switch (op) {
    case O::Completo:
    case O::Parcial:
        SoloElegida();
        GrupoRecibo->setEnabled(false);
        GrupoCobro->setEnabled(true);
        E("TotalPendiente")->setEnabled(false);
        E("TotalCobrado")->setEnabled(op == O::Parcial);
        if (op == O::Completo) {
            // The order matters: the pending amount is copied before it is set to zero. A receipt
            // with 120.50 pending ends with 120.50 collected and 0 pending.
            E("TotalCobrado")->SetV(E("TotalPendiente")->V());
            E("TotalPendiente")->SetV(0);
        }
        // A collection date already on the line is kept; today's is proposed when there is none.
        if (E("FechaCobro")->Vf() == 0) E("FechaCobro")->SetVf(HoyVencimiento());
        PonerCuentaCobro(BancoCobroDefecto(E("FormaPago")->Ve()));
        (op == O::Completo ? E("FechaCobro") : E("TotalCobrado"))->Foco();
        break;
    case O::Cambio: {
        SoloElegida();
        const auto g = guardado();
        if (!cobrado) {
            GrupoRecibo->setEnabled(true);
            GrupoCobro->setEnabled(true);
            for (const char* n : {"ImporteRecibo", "Observaciones", "Cliente", "Iban1"}) E(n)->setEnabled(true);
            for (const char* n : {"TotalPendiente", "TotalCobrado", "FechaCobro", "CuentaCobro"})
                E(n)->setEnabled(false);
            // A receipt inside a settlement keeps its amount and its customer; the rest of its
            // conditions can still be changed.
            if (g && g->CodLiq != 0) E("ImporteRecibo")->setEnabled(false), E("Cliente")->setEnabled(false);
            E("Iban1")->Foco();
        } else if (g) {
            if (g->Rem != 0) {
                Aviso(QStringLiteral("El recibo esta incluido en una remesa."), QStringLiteral("No se puede modificar"));
                InicializarChecks();
                return;
            }
            GrupoRecibo->setEnabled(false);
            GrupoCobro->setEnabled(true);
            // The collection is already made, so its amounts and date stay closed. What remains
            // open is the account and the observations.
            for (const char* n : {"ImporteRecibo", "TotalPendiente", "TotalCobrado", "FechaCobro"})
                E(n)->setEnabled(false);
            E("CuentaCobro")->setEnabled(true);
            E("Observaciones")->setEnabled(true);
            E("CuentaCobro")->Foco();
        }
        break;
    }
    case O::Nuevo:
    case O::Anticipo:
        InicializarPantalla();
        GrupoRecibo->setEnabled(true);
        GrupoCobro->setEnabled(op == O::Anticipo);
        // Going to the line of a new receipt makes the bar refill the bound fields, so the year
        // and the enabled state of the fields are set after it.
        E("Linea")->SetVe(UltimaLinea());
        Barra1->SalidaCampoClave(1, E("Linea"));
        for (const char* n : {"Serie", "Factura", "Recibo"}) E(n)->setEnabled(true);
        if (op == O::Anticipo) {
            E("FechaCobro")->setEnabled(true);
            E("CuentaCobro")->setEnabled(true);
            E("TotalPendiente")->setEnabled(false);
            E("TotalCobrado")->setEnabled(false);
        }
        E("Ano")->SetVe(QDate::currentDate().year());
        SoloElegida();
        E("Serie")->Foco();
        break;
    case O::Pendiente:
        SoloElegida();
        InicializarPantalla();
        GrupoRecibo->setEnabled(false);
        GrupoCobro->setEnabled(true);
        // The amounts are neither recalculated here nor in Barra1AntesdeGrabar; they go to the
        // save as read, together with the operation kept in grabacion_.
        E("TotalPendiente")->setEnabled(false);
        E("TotalCobrado")->setEnabled(false);
        E("Observaciones")->Foco();
        break;
    case O::Devuelto:
        SoloElegida();
        // A delivery note's receipt has no invoice receipts to replace it.
        if (alb) {
            Aviso(QString::fromUtf8("El recibo pertenece a un albarán."), QStringLiteral("No se puede devolver"));
            InicializarChecks();
            return;
        }
        DatosReciboDevuelto();
        break;
    case O::Ninguna: break;
    }
}

// Turns the screen into the receipt that replaces the returned one. Returning receipt 1 of an
// invoice, worth 100, when the next free number is 2 gives a new line with number 2, 1 in
// CDevAnterior, and 100 as amount, original total and pending. The customer, payment method and
// IBAN are carried over.
void TF31::DatosReciboDevuelto() {
    E("CosteDevolucion")->SetV(0);
    GrupoCobro->setEnabled(false);
    GrupoRecibo->setEnabled(true);
    for (const char* n : {"TotalPendiente", "TotalCobrado", "FechaCobro", "CuentaCobro", "Serie", "Factura", "Recibo"})
        E(n)->setEnabled(false);
    // Everything to be carried over is held in local variables first, because moving the bar to
    // the new line below replaces the contents of the fields they come from.
    const int ano = E("Ano")->Ve(), fac = E("Factura")->Ve(), cli = E("Cliente")->Ve(), pag = E("FormaPago")->Ve(),
              cod = E("Recibo")->Ve();
    const QString ser = E("Serie")->Text().trimmed(), iban = E("Iban1")->Text();
    const double importe = E("ImporteRecibo")->V();
    int nuevo = 1;
    try {
        nuevo = LeerSiguienteRecibo(ano, ser, fac);
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
    }
    E("Linea")->SetVe(UltimaLinea());
    Barra1->SalidaCampoClave(1, E("Linea"));
    E("Ano")->SetVe(ano);
    E("Serie")->SetText(ser);
    E("Factura")->SetVe(fac);
    E("Recibo")->SetVe(nuevo);
    E("Cliente")->SetVe(cli);
    E("FormaPago")->SetVe(pag);
    E("Iban1")->SetText(iban);
    for (const char* n : {"ImporteRecibo", "TotalOriginal", "TotalPendiente"}) E(n)->SetV(importe);
    // The link to the original receipt: Barra1DespuesdeLeer reads it back to name the original on
    // the record bar.
    E("CDevAnterior")->SetVe(cod);
    // The amount is not typed here; CosteDevolucionSalida works it out from the original total and
    // the cost.
    E("ImporteRecibo")->setEnabled(false);
    MostrarDevolucion(true);
    E("Iban1")->Foco();
}

void TF31::PonerCuentaCobro(int Banco) { PonerCuentaVencimiento(Controles, "CuentaCobro", Banco); }

void TF31::SeriePanelSalida() {
    if (Elegida() == O::Ninguna) return;
    SalidaSerieVencimiento(Controles, SerieVencimientoExiste, LeerSiguienteRecibo, "Cliente");
}

// Limited to the two operations that create a receipt, since an existing one would find itself. It
// asks the stored receipts and not the list, which holds just what the search brought. A number
// already taken is set to 0 and the cursor goes back to it.
void TF31::ReciboPanelSalida() {
    if (Elegida() != O::Nuevo && Elegida() != O::Anticipo) return;
    ValoresFila f;
    if (LeerFila(AbrirTablaFichero(28), {"COD"}, {"ANO", "SER", "FAC", "COD"},
                 {E("Ano")->Ve(), E("Serie")->Text().trimmed(), E("Factura")->Ve(), E("Recibo")->Ve()}, f)) {
        Aviso(QStringLiteral("El recibo ya existe"));
        E("Recibo")->SetVe(0);
        E("Recibo")->Foco();
    }
}

// Brings the customer's IBAN and payment method; an unknown customer leaves both as they were. For
// an advance the collection account is proposed again, because it depends on the payment method
// just replaced.
void TF31::ClientePanelSalida() {
    ValoresFila f;
    if (!LeerFila(AbrirTablaFichero(10), {"CCC", "PAG"}, {"COD"}, {E("Cliente")->Ve()}, f)) return;
    E("Iban1")->SetText(TextoDe(f.value("CCC")));
    E("FormaPago")->SetVe(EnteroDe(f.value("PAG")));
    if (Elegida() == O::Anticipo) PonerCuentaCobro(BancoCobroDefecto(E("FormaPago")->Ve()));
}

// The sum starts from the original total and not from the present amount, so correcting the cost
// does not add up: on 100, a cost of 3.50 gives 103.50, and changing it to 5 gives 105. If the
// user declines, the amount and the pending total stay as they are.
void TF31::CosteDevolucionSalida() {
    if (!ui::Avisos().Confirmar(QString::fromUtf8("Desea incorporar el cotes devolución al importe de recibo"),
                                QString(), true))
        return;
    const double suma = E("TotalOriginal")->V() + E("CosteDevolucion")->V();
    E("ImporteRecibo")->SetV(suma);
    E("TotalPendiente")->SetV(suma);
}

// The last point at which the save can still be stopped, by setting NoGrabar. It checks the
// screen, adjusts the amounts to the operation and asks the pending questions, in that order, so
// that nothing is altered on a receipt that fails the check.
void TF31::Barra1AntesdeGrabar(bool& NoGrabar) {
    const O op = Elegida();
    // A copy of the screen before any adjustment. The part collection below relies on it, as it
    // overwrites the fields that these amounts came from.
    PantallaRecibo p{op,
                     E("Cobrado")->Text() == kMarca,
                     E("SiAlbaran")->Text() == kMarca,
                     E("Cliente")->Ve(),
                     E("FechaVto")->Vf(),
                     E("FechaCobro")->Vf(),
                     E("CuentaCobro")->Ve(),
                     E("ImporteRecibo")->V(),
                     E("TotalPendiente")->V(),
                     E("TotalCobrado")->V()};
    std::optional<FalloRecibo> f;
    try {
        // The check of the customer's risk is handed over as a function, so the password is asked
        // for only if ComprobarRecibo gets as far as needing it.
        f = ComprobarRecibo(p, [&] {
            return RiesgoReciboPermite(p.Cliente, p.ImporteRecibo, []() -> std::optional<QString> {
                constexpr int kContrasenaRiesgo = 7;
                TAplicacion* app = ObtenerAplicacion();
                if (app && app->Servicios.FormularioContrasena) return app->Servicios.FormularioContrasena(kContrasenaRiesgo);
                return std::nullopt;
            });
        });
    } catch (const db::ErrorBD& e) {
        // A database error takes the form of a failed check with no field to go to, so the block
        // below reports it and stops the save as for any other failure.
        f = FalloRecibo{e.Mensaje(), QString(), QString()};
    }
    if (f) {
        if (!f->Linea1.isEmpty()) Aviso(f->Linea1, f->Linea2);
        if (!f->Foco.isEmpty()) E(f->Foco.toLatin1().constData())->Foco();
        NoGrabar = true;
        return;
    }
    // Made anew for each save so that the rest or the answers of an earlier receipt cannot reach
    // this one.
    grabacion_ = GrabacionRecibo{op};
    // Splits the receipt in two. Collecting 30 of 100 saves this one with an amount of 30 and
    // nothing pending, and leaves 70 in Resto for a new receipt of the same invoice. The keys kept
    // here let BuscarRecibo find that new receipt after the reload; its number is not known until
    // it is written.
    if (op == O::Parcial) {
        // The rest is written with the line, in its transaction.
        if (!p.Albaran) {
            grabacion_.Resto = RedondearImporte(p.TotalPendiente);
            AnoLocalizar = E("Ano")->Ve(), SerieLocalizar = E("Serie")->Text().trimmed();
            FacturaLocalizar = E("Factura")->Ve();
            BuscarTrasCargar = true;
        }
        E("ImporteRecibo")->SetV(p.TotalCobrado);
        E("TotalPendiente")->SetV(0);
    } else if (op == O::Anticipo) {
        E("TotalPendiente")->SetV(0);
        E("TotalCobrado")->SetV(E("ImporteRecibo")->V());
    }
    // The questions of the save, before anything is written.
    bool ok = false;
    // The bar has not saved the line yet, so the work table may hold older values or none for a
    // new receipt. The keys and the marks are therefore taken from the screen.
    LineaRecibo l = LineaDeTabla(*FicBarra, E("Linea")->Ve(), ok);
    l.Dev = E("Devuelto")->Text().trimmed(), l.Tipalb = E("SiAlbaran")->Text().trimmed();
    l.Ano = E("Ano")->Ve(), l.Ser = E("Serie")->Text().trimmed(), l.Fac = E("Factura")->Ve(), l.Cod = E("Recibo")->Ve();
    try {
        // The answers travel to the write in grabacion_. Asking now means no dialog is waiting for
        // the user while the transaction is open.
        PrepararGrabacion(l, grabacion_);
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
        NoGrabar = true;
    }
}

void TF31::Barra1OtrosProcesos() {
    SIImpresoCarta = false;
    bool ok = false;
    // Unlike in Barra1AntesdeGrabar, the line has to be in the work table by now; if it cannot be
    // read there is nothing to write and the method leaves.
    LineaRecibo l = LineaDeTabla(*FicBarra, E("Linea")->Ve(), ok);
    if (!ok) return;
    // Inside the save: a failure undoes every write of the receipt.
    GrabarLineaVencimiento(
        [&] {
            // The number of the rest is returned after the write because it is given there. It is
            // meant for ReciboLocalizar, the last key that BuscarRecibo needs.
            EscribirRecibo(l, grabacion_);
            return grabacion_.NumeroResto;
        },
        ReciboLocalizar, BuscarTrasCargar);
    // After the commit: the letter asked for, then the receipt of a print.
    if (grabacion_.ImprimirCarta) SIImpresoCarta = ImprimirLinea(l, true, false);
    if (Elegida() != O::Anticipo) DesmarcarOperaciones(Operaciones);
    if (Listado && l.Cod != 0) {
        bool carta = false;
        // A returned receipt can be printed as a letter or as a receipt, so the user is asked,
        // unless the letter has just been printed by this same save.
        if (l.Dev == kMarca && !SIImpresoCarta)
            carta = ui::Avisos().Confirmar(
                QString::fromUtf8("Desea Imprimir la carta de Devolución <si> o el recibo <no>"), QString(), true);
        ImprimirLinea(l, carta, true);
    }
}

// Prints the stored receipt or its return letter and tells whether it was printed. A failure
// leaves the receipt saved, because printing comes after the commit. ComprobarModelo is false for
// the letter asked for during the save, which does not go through the configured model.
bool TF31::ImprimirLinea(const LineaRecibo& l, bool Carta, bool ComprobarModelo) {
    // A delivery note's receipt lives in file 103, where the layouts do not read.
    if (l.Albaran()) {
        Aviso(QString::fromUtf8("El recibo pertenece a un albarán."), QStringLiteral("No se puede imprimir"));
        return false;
    }
    if (ComprobarModelo && !ModeloConfigurado(l.Ser)) return false;
    const RParametrosActual& p = ParametrosActual();
    const bool impreso = Carta ? ImprimirCartaDevolucion(l.Ano, l.Ser, l.Fac, l.Cod)
                               : ImprimirRecibo(l.Ano, l.Ser, l.Fac, l.Cod, p.ModeloImpreso);
    if (!impreso) {
        Aviso(QStringLiteral("No se ha podido imprimir"), QStringLiteral("El recibo queda grabado"));
        return false;
    }
    if (!Carta) {
        // Done after a successful print of the receipt itself, not of a letter. If it fails the
        // error is shown, but the result is still true because the paper is already out.
        try {
            DesmarcarImpresion(l);
        } catch (const db::ErrorBD& e) {
            Aviso(e.Mensaje());
        }
    }
    return true;
}

// A deletion travels through the bar as a save: the line gets its Borrado mark, loses the
// Modificado one and is saved as a change. The marks must be set before GrabacionBorrado, and the
// list is then loaded again without the receipt on screen.
void TF31::BorrarRecibo() {
    E("Borrado")->SetText(kMarca);
    E("Modificado")->SetText(QString());
    Elegir(O::Cambio);
    Barra1->GrabacionBorrado();
    VisualizarRecibos();
    InicializarChecks();
}

// Handles the function codes of the record bar: 2 deletes, 3 clears the window, 4 loads the list,
// 5 prints, 6 to 11 choose an operation, and 43 and 44 move to a neighbouring line.
void TF31::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 2: {
        // Invoice receipts are looked up as stored before the user is asked: one that belongs to a
        // settlement or a remittance has to be taken out of it first, and the settlement is tested
        // before the remittance.
        if (E("SiAlbaran")->Text() != kMarca) {
            const auto g = LeerReciboGuardado(E("Ano")->Ve(), E("Serie")->Text().trimmed(), E("Factura")->Ve(),
                                              E("Recibo")->Ve());
            if (g && g->CodLiq != 0) {
                Aviso(QString::fromUtf8("El recibo esta incluido en una liquidación."),
                      QString::fromUtf8("Deberá borrar antes la liquidación"));
                return;
            }
            if (g && g->Rem != 0) {
                Aviso(QStringLiteral("El recibo esta incluido en una remesa."),
                      QString::fromUtf8("Deberá borrar antes el recibo de la remesa"));
                return;
            }
        }
        if (ui::Avisos().Confirmar(QString::fromUtf8("¿Está seguro que desea eliminar el recibo?"), QString(), false))
            BorrarRecibo();
        return;
    }
    case 3:
        VaciarListaVencimientos(*TablaRecibos, *FicBarra, *Barra1);
        {
            // The delivery-note box keeps its text; its condition is cleared.
            const QString albaran = E("AlbaranGeneral")->Text();
            Busqueda = BusquedaDelAno<CondicionesRecibos>();
            PonerBusqueda();
            E("AlbaranGeneral")->SetText(albaran);
        }
        E("ClienteGeneral")->Foco();
        InicializarChecks();
        InicializarPantalla();
        return;
    case 4: VisualizarRecibos(); return;
    case 5:
        // Printing goes through a save, so what is printed is the receipt as stored. Listado is
        // true just while Grabacion runs, and that is how Barra1OtrosProcesos knows it has to
        // print; it must be set before the call and cleared after it.
        Listado = true;
        Elegir(O::Cambio);
        Barra1->Grabacion();
        InicializarChecks();
        Listado = false;
        return;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    // Code 6 gives index 0, Completo, and code 11 gives index 5, Pendiente.
    case 11: Elegir(kOps[Funcion - 6]); return;
    case 43:
    // Any operation begun on the present line is dropped before moving, so it is not applied to
    // the neighbour.
    case 44: InicializarChecks(), LineaVecinaVencimiento(*Barra1, *FicBarra, E("Linea"), Funcion == 43, 10); return;
    default: return;
    }
}

// Shows one invoice's receipts on request from another form. The first activation is forced
// beforehand so that it cannot replace this search later. The search starts from empty conditions,
// without the year's defaults, and asks for view 5, all receipts, so the one wanted appears
// whether or not it is collected.
void TF31::Visualizar(int Cliente, int Ano, const QString& Serie, int Factura, int Recibo) {
    FormActivate();
    MostrarVencimientosFactura(*Barra1, *FicBarra, E("Linea"), Factura, Recibo, [&] {
        Busqueda = CondicionesRecibos{};
        Busqueda.Cliente = Cliente, Busqueda.Ano = Ano, Busqueda.Serie = Serie, Busqueda.Factura = Factura;
        Busqueda.Condicion = 5, Busqueda.Orden = 1;
        PonerBusqueda();
        VisualizarRecibos();
    });
}

// Opens a form of the receipts by number, or returns null when it is restricted or cannot be made.
// Unless a new one is asked for, a form already open is brought to the front. Otherwise the
// application's own creator is used when there is one, and the form it made is looked up by
// number. Callers must check the result.
QWidget* AbrirFormularioRecibos(int Numero, QWidget* Propietario, bool Nueva) {
    // A restricted form is neither made nor brought forward.
    if (!FormularioPermitido(Numero)) return nullptr;
    if (!Nueva)
        if (QWidget* w = FormularioAbierto(Numero)) {
            w->show();
            w->raise();
            return w;
        }
    TAplicacion* app = ObtenerAplicacion();
    if (app && app->OnCrear) {
        app->OnCrear(Numero, QString(), 0);
        return FormularioAbierto(Numero);
    }
    QWidget* w = CrearFormulario(Numero, Propietario);
    if (w) {
        // Set before showing: a widget with an owner would otherwise be drawn inside it, and
        // changing the flag of a visible widget hides it.
        w->setWindowFlag(Qt::Window);
        w->show();
    }
    return w;
}

// Has to run before any of these forms is opened by number, including the grouping and settlement
// forms behind the two buttons of the receipts window.
void RegistrarRecibos() {
    RegistrarFormulario(31, [](QWidget* propietario) { return new TF31(propietario); });
    RegistrarFormulario(TF31::FormularioAgrupacion, [](QWidget* propietario) { return new TF31A(propietario); });
    RegistrarFormulario(94, [](QWidget* propietario) { return new TF94(propietario); });
    RegistrarFormulario(TF31::FormularioLiquidaciones, [](QWidget* propietario) { return new TF95(propietario); });
    RegistrarFormulario(97, [](QWidget* propietario) { return new TF97(propietario); });
    RegistrarFormulario(98, [](QWidget* propietario) { return new TF98(propietario); });
    RegistrarLotesRecibos(&ImprimirRecibo);
    // A receipt shown from another form by its keys (customer, year,
    // series, invoice, receipt).
    RegistrarVisorRegistro(31, [](QWidget* Formulario, const QVariantList& k) {
        // The order of the keys is a contract with the forms that call this. A list that is too
        // short gives 0 or an empty text for the missing keys, and a form of another type is
        // ignored.
        if (auto* f = dynamic_cast<TF31*>(Formulario))
            f->Visualizar(k.value(0).toInt(), k.value(1).toInt(), k.value(2).toString(), k.value(3).toInt(),
                          k.value(4).toInt());
    });
}

}  // namespace vkt
