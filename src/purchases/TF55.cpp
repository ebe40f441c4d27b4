/*
 * Lets a user search the payments of data file 38, pick one from a grid and pay it in full, pay
 * part of it, put it back to pending, create one or delete it. The search is held in
 * BusquedaPagos, which fills the work table FicBarra; the record bar edits one row of that table,
 * keyed by its line number. An option or function key reaches ControlarCheks, which prepares the
 * fields. On saving, Barra1AntesdeGrabar checks the screen and records the operation in
 * grabacion_, Barra1OtrosProcesos writes the payment, and the list is then read again.
 */
#include "purchases/TF55.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QDate>
#include <QGroupBox>
#include <QRadioButton>
#include <QShowEvent>
#include <algorithm>

#include "app/Aplicacion.h"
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
#include "rules/ServiciosReglas.h"
// After the record bar: its name CondicionClave is a type there.
#include "einvoice/FilasFichero.h"
#include "einvoice/Vencimientos.h"

namespace vkt {

namespace {

using O = OperacionPago;
// The value of a set flag in the text fields Pagado, Borrado and ReciboManual; an empty text is a
// flag that is not set.
const QString kMarca = QStringLiteral("*");

// F6, F7, F9 and F11 choose the operations; their buttons only carry the keys
// and are hidden at the first activation.
const BotonesBarra kBotonesPagos{1, 2, 0, 3,
                                 BotonesVencimientos({{6, "Proceso", "Pago Completo"},
                                                      {7, "Proceso", "Pago Parcial"},
                                                      {9, "Proceso", "Nuevo"},
                                                      {11, "Proceso", "Pendiente"}})};

// Runs parallel to kTeclas and to the option names given to EnlazarOperaciones: the same index
// must mean the same operation in all three. Key 9 is at index 2, so it chooses O::Nuevo and the
// option NuevoRecibo.
constexpr O kOps[4] = {O::Completo, O::Parcial, O::Nuevo, O::Pendiente};
constexpr int kTeclas[4] = {6, 7, 9, 11};
// Widths of the series description: the narrow one leaves room for the invoice number, the wide
// one is used while that field is hidden.
constexpr int kAnchoSerie = 150, kAnchoSerieSinFactura = 220;

void Aviso(const QString& l1, const QString& l2 = QString()) { ui::Avisos().Aviso(l1, l2); }

// The search fields and the members of the search they stand for.
const std::vector<EnlaceBusqueda<CondicionesPagos>>& EnlacesBusqueda() {
    using B = CondicionesPagos;
    // One table serves both directions, fields to search and search to fields, so a new condition
    // is added here once. Numbers and dates bind to the first member pointer, with true marking
    // the four dates; the series is text, so its first pointer is null and the text member comes
    // last.
    static const std::vector<EnlaceBusqueda<B>> e = {
        {"Anogeneral", &B::Ano},          {"SerieGeneral", nullptr, false, &B::Serie},
        {"FacturaGeneral", &B::Factura},  {"ProveedorGeneral", &B::Proveedor},
        {"FVtoIniGeneral", &B::FVtoIni, true}, {"FVtoFinGeneral", &B::FVtoFin, true},
        {"FPagIniGeneral", &B::FPagIni, true}, {"FPagFinGeneral", &B::FPagFin, true}};
    return e;
}

}  // namespace

// The names given here are the strings that E() and Controles look up throughout the form, so
// renaming a field means changing those strings too; the compiler does not catch a mismatch.
// Fields with an empty column name are screen-only: the search conditions and the four options.
const std::vector<CampoFormulario>& TF55::Campos() {
    using C = CampoFormulario;
    // The search: conditions only, bound to no field.
    static const std::vector<CampoFormulario> t = CamposVencimientos({
        C{"Anogeneral", "", 0, -1, TeEdit, Entero, 4, "Año"}.EnPunto(8, 4, 0, 70).EnBloqueFoco(0),
        C{"SerieGeneral", "", 0, -1, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM", "COD(80),NOM(300)"}}
            .EnPunto(8, 29, 0, 70)
            .EnBloqueFoco(0)
            .Con(McMayusculas),
        C{"FacturaGeneral", "", 0, -1, TeEdit, Entero, 8, "Nº Factura"}.EnPunto(8, 54, 0, 70).EnBloqueFoco(0),
        C{"ProveedorGeneral", "", 0, -1, TeEdit, Entero, 6, "Proveedor", 0, false,
          {11, "NOM", "COD(80),NOM(300),NIF(110)"}}
            .EnPunto(8, 79, 0, 70)
            .EnBloqueFoco(0)},
        {"Desde", "FPagIniGeneral", "Dede F.Pago", "FPagFinGeneral", "Hasta F. Pago", 90},
        {
        // The payment.
        C{"Ano", "ANO", 1, -2, TeEdit, Entero, 4, "Año", 0, true}.EnPunto(8, 18, 0, 80),
        C{"Serie", "SER", 1, -2, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM", "COD,NOM"}}
            .EnPunto(8, 43, 0, 80)
            .ConSalida(kAnchoSerie)
            .Con(McMayusculas),
        C{"Factura", "FAC", 1, -2, TeEdit, Entero, 8, "Nº Factura"}.EnPunto(8, 68, 0, 80),
        C{"Recibo", "COD", 1, -2, TeEdit, Entero, 6, "Recibo"}.EnPunto(220, 68, 0, 50),
        C{"Proveedor", "PRO", 1, -2, TeEdit, Entero, 6, "Proveedor", 0, false, {11, "NOM", "COD(60),NOM(300)"}}
            .EnPunto(8, 93, 0, 80),
        C{"FormaPago", "PAG", 1, -2, TeEdit, Entero, 3, "Forma Pago", 0, false, {6, "NOM", "COD,NOM"}}
            .EnPunto(8, 118, 0, 80),
        C{"FechaVto", "FVTO", 1, -2, TeFechaCalendar, Fecha, 0, "Fecha Vto"}.EnPunto(8, 143, 80, 80),
        C{"ImporteRecibo", "TOT", 1, -2, TeEdit, Importe, 0, "Importe"}.EnPunto(8, 168, 90, 80),
        // The payment data.
        C{"TotalPagado", "IMPCOB", 1, -3, TeEdit, Importe, 0, "Total Pagado"}.EnPunto(8, 18, 90, 90),
        C{"TotalPendiente", "IMPPEN", 1, -3, TeEdit, Importe, 0, "Total Pendiente"}.EnPunto(8, 43, 90, 90),
        C{"FechaPago", "FPAG", 1, -3, TeFechaCalendar, Fecha, 0, "Fecha Pago"}.EnPunto(8, 68, 80, 90),
        C{"Observaciones", "OBS", 1, -3, TeEdit, Texto, 200, "Observaciones"}.EnPunto(8, 93, 232, 90),
        C{"CuentaPago", "BAN", 1, -3, TeEdit, Entero, 4, "Cuenta Pago", 0, false, {7, "NOM", "COD(60),NOM(270),CTACON(110)"}}
            .EnPunto(8, 118, 0, 90),
        C{"Subcuenta", "CTACOB", 1, -3, TeEdit, Texto, 12, ""}.Con(McOculto),
        // The operations, one option each.
        C{"ReciboCompleto", "", 0, -4, TeRadio, Texto, 0, "Pago Completo del Recibo (F-6)"}.EnPunto(6, 24, 216),
        C{"ReciboParcial", "", 0, -4, TeRadio, Texto, 0, "Pago Parcial del Recibo (F-7)"}.EnPunto(6, 64, 210),
        C{"NuevoRecibo", "", 0, -4, TeRadio, Texto, 0, "Nuevo Recibo (F-9)"}.EnPunto(6, 104, 210),
        C{"ReciboPendiente", "", 0, -4, TeRadio, Texto, 0, "Recibo Pendiente (F-11)"}.EnPunto(6, 144, 210),
    }, CamposContablesVencimiento(193, 80, 150, 250, {{"Pagado", "COB"}, {"Borrado", "BOR"}, {"Modificado", "MOD"},
                                                     {"ReciboManual", "NUE"}}));
    return t;
}

TF55::TF55(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F55"));
    setWindowTitle(QStringLiteral("Acceso a Pagos"));
    resize(994, std::max(600, AlturaVentana(12, 0)));
    const MarcoRecibos marco = CrearMarcoVencimientos(this, kBotonesPagos, {"GrupoPago", "Datos de Pago", 330}, 228, 225);
    Barra1 = marco.Barra, TablaRecibos = marco.Tabla;
    GrupoRecibo = marco.Paneles[0], GrupoPago = marco.Paneles[1], GrupoSeleccion = marco.Paneles[2];
    // The panels are passed in the order of the field groups -2, -3 and -4 in Campos(): the
    // payment, its payment data and the operations. Reordering one list without the other would
    // put fields in the wrong panel.
    Controles = CrearCampos(marco.Busqueda, nullptr, Campos(), {GrupoRecibo, GrupoPago, GrupoSeleccion});
    // Fills Operaciones in the order of these names, which has to be the order of kOps, since
    // Elegida() and Elegir() go from option to operation by index.
    EnlazarOperaciones(Controles, {"ReciboCompleto", "ReciboParcial", "NuevoRecibo", "ReciboPendiente"},
                       Operaciones.data(), this, [this] { ControlarCheks(); });
    Controles.Exigir({"Anogeneral", "SerieGeneral", "FacturaGeneral", "ProveedorGeneral", "FVtoIniGeneral",
                      "FVtoFinGeneral", "FPagIniGeneral", "FPagFinGeneral", "Condiciones", "Orden", "Linea", "Ano",
                      "Serie", "Factura", "Recibo", "Proveedor", "FormaPago", "FechaVto", "ImporteRecibo",
                      "PeriodoContable", "SerieContable", "DocumentoContable", "Pagado", "Borrado", "Modificado",
                      "ReciboManual", "TotalPagado", "TotalPendiente", "FechaPago", "Observaciones", "CuentaPago",
                      "Subcuenta"});
    PrepararBusquedaVencimientos(Controles,
                                 {QStringLiteral("Pendientes"), QStringLiteral("Pagados"), QStringLiteral("Todos")});
    ColumnasVencimientos(*TablaRecibos,
                         {{"LIN", "", 2}, {"ANO", "Año", 40}, {"SER", "Serie", 50}, {"FAC", "Factura", 65},
                          {"COD", "Recibo", 45}, {"NOMPRO", "Proveedor", 250}, {"FVTO", "Fecha Vto.", 75},
                          {"TOT", "Importe", 85}, {"IMPPEN", "Tot.Pendiente", 88}, {"FPAG", "Fecha Pago", 80},
                          {"IMPCOB", "Tot.Pagado", 84}, {"OBS", "Observaciones", 120}},
                         QStringLiteral("1,E0,3,E0,4,E0,6,F,7,M1,8,M1,9,F,10,M1"));
    Barra1->SetGrid(TablaRecibos);

    // The bar works on the in-memory list, not on data file 38 itself; the payment reaches the
    // data file through EscribirPago, called from Barra1OtrosProcesos.
    FicBarra = trabajo_.Tabla;
    NFicBarra = trabajo_.Slot;
    // The bar shows a work table: the rights are those of the payments.
    Barra1->FicherosDerechos = [] { return std::vector<int>{38}; };
    EnlazarMarcoRecibos(*Barra1, trabajo_, E("Linea"));

    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    // The list is reloaded after a save because a partial payment adds a payment that the work
    // table does not hold yet.
    Barra1->OnDespuesdeGrabar = [this](QObject*) { VisualizarRecibos(); };
    // A click in the grid leaves no operation chosen.
    connect(TablaRecibos, &QAbstractItemView::clicked, this, [this] {
        // InicializarChecks disables only the receipt panel, so the payment panel is disabled
        // separately here.
        InicializarChecks();
        GrupoPago->setEnabled(false);
    });

    // The search fields keep their values; the view reloads, the order re-sorts.
    for (const char* n : {"Anogeneral", "SerieGeneral", "FacturaGeneral", "ProveedorGeneral", "FVtoIniGeneral",
                          "FVtoFinGeneral", "FPagIniGeneral", "FPagFinGeneral"})
        E(n)->OnSalidaconCambio = [this](QObject*) { CondicionesDeBusqueda(); };
    E("Condiciones")->OnSalida = [this](QObject*) {
        // The fields are copied to BusquedaPagos first, because the reload and the re-sort read
        // that structure and not the screen.
        CondicionesDeBusqueda();
        VisualizarRecibos();
    };
    E("Orden")->OnSalida = [this](QObject*) {
        CondicionesDeBusqueda();
        CambiarOrdenacion();
    };

    // The rules of the line's fields.
    E("TotalPagado")->OnSalidaconCambio = [this](QObject*) {
        // What is left after the amount typed: a receipt of 100.00 with 30.25 paid leaves 69.75
        // pending. Rounding keeps floating-point residue out of the amount that later becomes the
        // rest of a partial payment.
        E("TotalPendiente")->SetV(RedondearImporte(E("ImporteRecibo")->V() - E("TotalPagado")->V()));
    };
    E("ImporteRecibo")->OnSalidaconCambio = [this](QObject*) {
        // A new receipt starts wholly unpaid, so its pending amount follows its total. For other
        // operations the pending amount is left to ControlarCheks and TotalPagado.
        if (Elegida() == O::Nuevo) E("TotalPendiente")->SetV(E("ImporteRecibo")->V());
    };
    E("Serie")->OnSalidaconCambio = [this](QObject*) { SerieSalida(); };
    E("Factura")->OnSalidaconCambio = [this](QObject*) {
        try {
            // Payments are numbered within year, series and invoice, so changing the invoice
            // proposes the next number for that combination.
            E("Recibo")->SetVe(LeerSiguientePago(E("Ano")->Ve(), E("Serie")->Text().trimmed(), E("Factura")->Ve()));
        } catch (const db::ErrorBD& e) {
            Aviso(e.Mensaje());
        }
    };
    E("Proveedor")->OnSalidaconCambio = [this](QObject*) {
        ValoresFila f;
        try {
            // Proposes the supplier's own payment method; when no supplier is found, the one on
            // screen stays.
            if (LeerFila(AbrirTablaFichero(11), {"PAG"}, {"COD"}, {E("Proveedor")->Ve()}, f))
                E("FormaPago")->SetVe(EnteroDe(f.value("PAG")));
        } catch (const db::ErrorBD& e) {
            Aviso(e.Mensaje());
        }
    };
    // Remembers the date typed, so that the next payments of the session propose it in place of
    // today.
    E("FechaPago")->OnSalidaconCambio = [this](QObject*) { FechaPagoTemporal = E("FechaPago")->Vf(); };
    // The short sub-account typed is completed to the accounting digits; when
    // that cannot be done it stays as typed.
    E("Subcuenta")->OnSalidaconCambio = [this](QObject*) {
        const ServiciosReglasDef& s = ServiciosReglas();
        try {
            // Both services are optional callables, so each is tested before use; calling an empty
            // one would throw. Zero accounting digits leaves nothing to complete to.
            if (!s.DigitosContables || !s.CompletarCuenta || s.DigitosContables() == 0) return;
            const QString completa = s.CompletarCuenta(E("Subcuenta")->Text().trimmed());
            if (!completa.isEmpty()) E("Subcuenta")->SetText(completa);
        } catch (const db::ErrorBD&) {
            // The accounting plan cannot be read: the sub-account stays as
            // typed, as the rule above says for one that cannot be completed.
        }
    };
}

// The body of a destructor runs before the members are destroyed, so the list is released from the
// bar and the grid while the work table still exists.
TF55::~TF55() { SoltarListaVencimientos(*Barra1, *TablaRecibos); }

// Does its work only once, on whichever comes first: showing the form or a call to Visualizar.
// PrimerPaso guards it, since showEvent comes on every show and would otherwise discard the user's
// search.
void TF55::FormActivate() {
    if (!PrimerPaso) return;
    PrimerPaso = false;
    FechaPagoTemporal = 0;
    BusquedaPagos = BusquedaDelAno<CondicionesPagos>();
    PonerBusqueda();
    ReiniciarOperaciones();
    TAplicacion* app = ObtenerAplicacion();
    // The application object may be null, so it is tested before its version flag is read.
    if (app && !app->VersionRemota)
        for (const char* n : {"ProveedorGeneral", "Proveedor"}) Controles.Consulta(QString::fromLatin1(n))->NoInicializar = true;
    for (int n : kTeclas) Barra1->Iconos[size_t(n)]->hide();
}

void TF55::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    FormActivate();
}

// The reverse of PonerBusqueda: the screen overwrites the whole search, including its condition
// and order.
void TF55::CondicionesDeBusqueda() {
    LeerBusqueda(Controles, EnlacesBusqueda(), BusquedaPagos);
    BusquedaPagos.Condicion = E("Condiciones")->Ve();
    BusquedaPagos.Orden = E("Orden")->Ve();
}

void TF55::PonerBusqueda() {
    // The clamp affects only the two fields; BusquedaPagos keeps its own value. A search holding
    // condition 5, as Visualizar sets, shows 3 on screen and is still read with 5, until
    // CondicionesDeBusqueda copies the field back.
    E("Condiciones")->SetVe(std::clamp(BusquedaPagos.Condicion, 1, 3));
    E("Orden")->SetVe(std::clamp(BusquedaPagos.Orden, 1, 3));
    // The qualification is needed: inside the class the plain name finds the member function and
    // hides the free one.
    vkt::PonerBusqueda(Controles, EnlacesBusqueda(), BusquedaPagos);
}

// Full reload from BusquedaPagos. LeerDatosRecibos catches database errors itself, so the progress
// message is closed and the operations are reset also when the reading fails.
void TF55::VisualizarRecibos() {
    Barra1->NuevoMaestro(false);
    AbrirMensaje(QStringLiteral("Leyendo Recibos..."), true);
    LeerDatosRecibos();
    CerrarMensaje();
    PonerBusqueda();
    ReiniciarOperaciones();
}

void TF55::LeerDatosRecibos() {
    QuitarOrdenGrid(*TablaRecibos);
    try {
        LeerDatosPagos(*FicBarra, BusquedaPagos, [](const QString& linea) { return ActualizarMensaje(linea); });
    } catch (const db::ErrorBD& e) {
        Aviso(QStringLiteral("No se han podido leer los pagos"), e.Mensaje());
    }
    // A request left by a partial payment to go to a given receipt. It is cleared before the
    // search, so it acts on one reload and later ones do not jump there again.
    if (Busqueda) {
        Busqueda = false;
        BuscarRecibo();
    }
    TablaRecibos->Refrescar();
    PonerBusqueda();
}

void TF55::CambiarOrdenacion() {
    QuitarOrdenGrid(*TablaRecibos);
    ReordenarListaVencimientos(*TablaRecibos, *Barra1, [this](const std::function<void(const QString&)>& progreso) {
        CambiarOrdenacionPagos(*FicBarra, BusquedaPagos.Orden, progreso);
    });
    PonerBusqueda();
}

// Looks up the row by year, series, invoice and receipt; the column names and the values must stay
// in the same order. When there is no such row, the bar goes to the line given by UltimaLinea(),
// the one a new payment also uses.
void TF55::BuscarRecibo() {
    if (!LeerLineaVencimiento(*Barra1, *FicBarra, E("Linea"), {"ANO", "SER", "FAC", "COD"},
                              {AnoLocalizar, SerieLocalizar, FacturaLocalizar, ReciboLocalizar})) {
        E("Linea")->SetVe(UltimaLinea());
        Barra1->SalidaCampoClave(1, E("Linea"));
    }
    PonerBusqueda();
}

int TF55::UltimaLinea() const { return UltimaLineaVencimiento(*FicBarra); }

OperacionPago TF55::Elegida() const { return OperacionElegida(Operaciones, kOps); }

void TF55::Elegir(OperacionPago Op) {
    // A negative index means the operation has no option, as with O::Ninguna, and nothing changes.
    const int i = IndiceOperacion(kOps, Op);
    if (i < 0) return;
    // The key chooses the operation also when its button is disabled.
    Operaciones[size_t(i)]->setChecked(true);
    // Called explicitly because setChecked does not emit clicked, and emits nothing at all when
    // the option is already on.
    ControlarCheks();
}

void TF55::Habilitar(std::initializer_list<OperacionPago> Ops) { HabilitarOperaciones(Operaciones, kOps, Ops); }

// Touches only the options listed; the others keep their state.
void TF55::Deshabilitar(std::initializer_list<OperacionPago> Ops) {
    for (int i = 0; i < 4; ++i)
        if (std::find(Ops.begin(), Ops.end(), kOps[i]) != Ops.end()) Operaciones[size_t(i)]->setEnabled(false);
}

// A receipt created by hand has no invoice number to show, so the field is hidden and the series
// description widens from 150 to 220 to fill the gap.
void TF55::MostrarFactura(bool Visible) {
    E("Factura")->setVisible(Visible);
    if (auto* c = Controles.Consulta(QStringLiteral("Serie"))) c->SetWidthSalida(Visible ? kAnchoSerie : kAnchoSerieSinFactura);
}

void TF55::InicializarChecks() {
    DesmarcarOperaciones(Operaciones);
    GrupoRecibo->setEnabled(false);
}

// The state with no receipt chosen: both panels closed and a new receipt as the operation on
// offer.
void TF55::ReiniciarOperaciones() {
    InicializarChecks();
    GrupoPago->setEnabled(false);
    Habilitar({O::Nuevo});
}

void TF55::Barra1DespuesdeLeer() {
    // The options depend on the receipt just read: an unpaid one can be paid in full or in part,
    // and a paid one can be returned to pending. A new receipt is possible in both cases.
    if (E("Pagado")->Text() != kMarca) Habilitar({O::Completo, O::Parcial, O::Nuevo});
    else Habilitar({O::Nuevo, O::Pendiente});
    MostrarFactura(E("ReciboManual")->Text() != kMarca);
    PonerBusqueda();
}

void TF55::PonerCuentaPago(int Cuenta) { PonerCuentaVencimiento(Controles, "CuentaPago", Cuenta); }

// Prepares panels and amounts for the option that is on. It changes only the screen; nothing is
// written until the bar saves.
void TF55::ControlarCheks() {
    const O op = Elegida();
    // Stays 0 when the default account cannot be read, so the user is warned and can still enter
    // one by hand.
    int cuenta = 0;
    if (op == O::Completo || op == O::Parcial) {
        try {
            cuenta = CuentaPagoDefecto(E("FormaPago")->Ve());
        } catch (const db::ErrorBD& e) {
            Aviso(e.Mensaje());
        }
    }
    switch (op) {
    case O::Completo:
    case O::Parcial:
        MostrarFactura(true);
        GrupoRecibo->setEnabled(false);
        GrupoPago->setEnabled(true);
        E("TotalPendiente")->setEnabled(false);
        // In a partial payment the user types the paid amount and the pending one is derived from
        // it on leaving the field; in a full payment both are fixed here. For a receipt of 80.00
        // that gives 80.00 paid and 0 pending.
        E("TotalPagado")->setEnabled(op == O::Parcial);
        if (op == O::Completo) {
            E("TotalPendiente")->SetV(0);
            E("TotalPagado")->SetV(E("ImporteRecibo")->V());
        }
        // The last date typed in this session wins; 0 means none has been typed, and today is
        // used.
        E("FechaPago")->SetVf(FechaPagoTemporal != 0 ? FechaPagoTemporal : HoyVencimiento());
        PonerCuentaPago(cuenta);
        (op == O::Completo ? E("FechaPago") : E("TotalPagado"))->Foco();
        Deshabilitar({op == O::Completo ? O::Parcial : O::Completo, O::Pendiente});
        break;
    case O::Pendiente:
        MostrarFactura(true);
        GrupoRecibo->setEnabled(false);
        GrupoPago->setEnabled(false);
        // Undoes the payment on screen: the whole amount is pending again, with no paid amount,
        // date or account.
        E("TotalPendiente")->SetV(E("ImporteRecibo")->V());
        E("TotalPagado")->SetV(0);
        E("FechaPago")->SetVf(0);
        PonerCuentaPago(0);
        Deshabilitar({O::Completo, O::Parcial});
        break;
    case O::Nuevo:
        GrupoPago->setEnabled(false);
        GrupoRecibo->setEnabled(true);
        // The key goes first: leaving the line field makes the bar handle that line, and the
        // values and enabled fields of the new receipt are set on top of the result.
        E("Linea")->SetVe(UltimaLinea());
        Barra1->SalidaCampoClave(1, E("Linea"));
        for (const char* n : {"Ano", "Serie", "Recibo", "ImporteRecibo", "Proveedor", "FormaPago", "FechaVto"})
            E(n)->setEnabled(true);
        // Zero is the invoice number of a receipt that belongs to no invoice; its field is hidden
        // just below.
        E("Factura")->SetVe(0);
        MostrarFactura(false);
        E("Ano")->SetVe(QDate::currentDate().year());
        E("Serie")->Foco();
        Habilitar({O::Nuevo});
        break;
    case O::Ninguna: break;
    }
}

void TF55::SerieSalida() {
    SalidaSerieVencimiento(Controles, SerieVencimientoExiste, LeerSiguientePago, "Proveedor");
}

// Runs before anything is written. Setting NoGrabar stops the save, and each such exit comes after
// a message to the user.
void TF55::Barra1AntesdeGrabar(bool& NoGrabar) {
    const O op = Elegida();
    const PantallaPago p{op, E("Borrado")->Text() == kMarca, E("ImporteRecibo")->V(), E("TotalPagado")->V(),
                         E("TotalPendiente")->V(), E("CuentaPago")->Ve()};
    if (const std::optional<FalloPago> f = ComprobarPago(p)) {
        Aviso(f->Linea1, f->Linea2);
        // The check names the field at fault, if there is one, so that the cursor goes straight to
        // it.
        if (!f->Foco.isEmpty()) E(f->Foco.toLatin1().constData())->Foco();
        NoGrabar = true;
        return;
    }
    // Built anew for each save, so that the rest and its number from an earlier partial payment
    // cannot reach this one.
    grabacion_ = GrabacionPago{op};
    const int ano = E("Ano")->Ve(), fac = E("Factura")->Ve(), cod = E("Recibo")->Ve();
    const QString ser = E("Serie")->Text().trimmed();
    if (op == O::Pendiente) {
        // A posted payment is not put back to pending: nothing is written.
        std::optional<int> doc;
        try {
            doc = DocumentoContablePago(ano, ser, fac, cod);
        } catch (const db::ErrorBD& e) {
            Aviso(e.Mensaje());
            NoGrabar = true;
            return;
        }
        // No document found, or document number 0, means the payment is not posted and the
        // operation goes on.
        if (doc && *doc != 0) {
            Aviso(QString::fromUtf8("El recibo está contabilizado, deberá borrarlo y volvelo a crear"),
                  QStringLiteral("como pendiente"));
            NoGrabar = true;
            return;
        }
    }
    if (op == O::Parcial) {
        // The rest is written with the line, in the save's transaction; the
        // screen keeps what was typed should the save fail.
        grabacion_.Resto = RedondearImporte(p.Pendiente);
        // Keys for showing the rest after the reload. Its receipt number is still unknown, so 0
        // stands in until the write has assigned one.
        AnoLocalizar = ano, SerieLocalizar = ser, FacturaLocalizar = fac, ReciboLocalizar = 0;
        Busqueda = true;
    }
    // Marks the receipt as created by hand; Barra1DespuesdeLeer later hides the invoice number on
    // the strength of this flag.
    if (op == O::Nuevo) E("ReciboManual")->SetText(kMarca);
}

void TF55::GrabarTodosRecibos() {
    QuitarOrdenGrid(*TablaRecibos);
    bool ok = false;
    LineaPago l = LineaPagoDeTabla(*FicBarra, E("Linea")->Ve(), ok);
    if (!ok) return;
    // A partial payment: the line itself becomes a payment of the paid
    // amount, fully paid, beside the rest.
    if (grabacion_.Operacion == O::Parcial) l.Tot = l.Impcob, l.Imppen = 0;
    // The number of the rest is read from grabacion_ only after EscribirPago has run, since that
    // call is what writes the rest. ReciboLocalizar and Busqueda go along for the later search.
    GrabarLineaVencimiento(
        [&] {
            EscribirPago(l, grabacion_);
            return grabacion_.NumeroResto;
        },
        ReciboLocalizar, Busqueda);
}

void TF55::Barra1OtrosProcesos() {
    GrabarTodosRecibos();
    // Clearing the options does not disturb the write, which takes its operation from grabacion_
    // and not from the screen.
    DesmarcarOperaciones(Operaciones);
    MostrarFactura(true);
}

// Deleting is a save of the line with Borrado set, so the flag must be in place before
// GrabacionBorrado. If the save does not go through, the flag is cleared, or the receipt would
// stay marked as deleted on screen.
void TF55::BorrarRecibo() {
    E("Borrado")->SetText(kMarca);
    E("Modificado")->SetText(QString());
    QuitarOrdenGrid(*TablaRecibos);
    // Elegida() is kept: "Recibo Pendiente" removes an unposted payment.
    if (Elegida() != O::Pendiente) DesmarcarOperaciones(Operaciones);
    if (!Barra1->GrabacionBorrado()) {
        E("Borrado")->SetText(QString());
        return;
    }
    PonerBusqueda();
}

void TF55::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 3:
        // Clears the list and returns to the initial search, also forgetting the remembered
        // payment date.
        VaciarListaVencimientos(*TablaRecibos, *FicBarra, *Barra1);
        FechaPagoTemporal = 0;
        BusquedaPagos = BusquedaDelAno<CondicionesPagos>();
        PonerBusqueda();
        E("ProveedorGeneral")->Foco();
        ReiniciarOperaciones();
        return;
    case 2:
        // Nothing can be deleted unless the line on screen exists in the work table, which rules
        // out a new receipt not yet in the list. Locate also places the table on that row.
        if (!FicBarra->Locate({"LIN"}, {E("Linea")->Ve()})) {
            Aviso(QStringLiteral("No ha seleccionado el recibo a borrar"));
            return;
        }
        if (ui::Avisos().Confirmar(QString::fromUtf8("¿Está seguro que dese eliminar el recibo?"), QString(), false))
            BorrarRecibo();
        return;
    case 4: VisualizarRecibos(); return;
    case 6:
    case 7:
    case 9:
    case 11:
        // Translates the key to its operation by shared index: key 7 is at index 1 and chooses
        // O::Parcial.
        for (int i = 0; i < 4; ++i)
            if (kTeclas[i] == Funcion) Elegir(kOps[i]);
        return;
    case 43:
    case 44:
        // An operation chosen for the current receipt must not carry over to its neighbour, so the
        // options are cleared before moving.
        InicializarChecks();
        LineaVecinaVencimiento(*Barra1, *FicBarra, E("Linea"), Funcion == 43, 8);
        return;
    default: return;
    }
}

void TF55::Visualizar(int Proveedor, int Ano, const QString& Serie, int Factura, int Recibo) {
    // Uses up the first activation now. Otherwise the first show of the form would replace this
    // search with the default one for the year.
    FormActivate();
    MostrarVencimientosFactura(*Barra1, *FicBarra, E("Linea"), Factura, Recibo, [&] {
        // Starting from an empty search drops the dates and other limits of the previous one,
        // which could hide the receipt asked for.
        BusquedaPagos = CondicionesPagos{};
        BusquedaPagos.Proveedor = Proveedor, BusquedaPagos.Ano = Ano, BusquedaPagos.Serie = Serie;
        BusquedaPagos.Factura = Factura;
        BusquedaPagos.Condicion = 5, BusquedaPagos.Orden = 1;
        PonerBusqueda();
        VisualizarRecibos();
    });
}

void RegistrarPagos() {
    RegistrarFormulario(55, [](QWidget* propietario) {
        auto* f = new TF55(propietario);
        // Makes the form a window of its own although it has a parent, which still owns it.
        f->setWindowFlag(Qt::Window);
        return f;
    });
    // A payment shown from another form by its keys (supplier, year,
    // series, invoice, payment).
    RegistrarVisorRegistro(55, [](QWidget* w, const QVariantList& k) {
        // The viewer receives a plain widget, so a form of another type is ignored.
        // QVariantList::value gives an empty value past the end, so missing keys arrive as 0 or an
        // empty series.
        if (auto* f = dynamic_cast<TF55*>(w))
            f->Visualizar(k.value(0).toInt(), k.value(1).toInt(), k.value(2).toString(), k.value(3).toInt(),
                          k.value(4).toInt());
    });
}

}  // namespace vkt
