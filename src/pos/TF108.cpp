/*
 * Records cash withdrawals in data file 411, numbered within each shop. On first showing, the shop
 * is chosen and the bar is told that it was left, which leads to the next number. A timer keeps
 * the hour of a new withdrawal current, and choosing a seller with a password opens the password
 * prompt. Saving and deleting use the same closing check as the openings window, with the
 * withdrawal's number as the second key.
 */
#include "pos/TF108.h"

#include <QDateTime>
#include <QTabWidget>
#include <QTimer>
#include <optional>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/LecturaClave.h"
#include "platform/ui/Avisos.h"
#include "pos/TF106.h"
#include "pos/TF107.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/DisposicionMaestro.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

const BotonesBarra kBotones108{1, 2, 0, 3,
                               {{1, "Diskette", "Grabar Salida"},
                                {2, "Borrado", "Borrar Salida"},
                                {3, "Nuevo", "Nueva Salida"}}};

constexpr int kTrabajadorProtegido = 5;  // "El trabajador está protegido por contraseña"

int HoyAaaammdd() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// Hours are kept as minutes since midnight, from 0 to 1439: 14:35 is 14 * 60 + 35 = 875.
int MinutosAhora() {
    const QTime t = QTime::currentTime();
    return t.hour() * 60 + t.minute();
}

}  // namespace

const std::vector<CampoFormulario>& TF108::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Tienda", "TIE", 1, 0, TeEdit, Entero, 3, "Tienda", 1, true, {101, "DES", "COD,DES"}},
        {"Codigo", "COD", 1, 0, TeEdit, Entero, 6, "Código", 2, true},
        {"Fecha", "FEC", 1, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha"},
        {"Hora", "HOR", 1, 0, TeEdit, vkt::Hora, 0, "Hora"},
        {"Importe", "IMP", 1, 0, TeEdit, vkt::Importe, 10, "Importe"},
        {"Razon", "RAZ", 1, 0, TeEdit, Texto, 40, "Razón"},
        {"Vendedor", "VEN", 1, 0, TeEdit, Entero, 3, "Vendedor", 0, true, {409, "NOM", "COD,NOM"}},
        CampoFormulario{"Cierre", "CIE", 1, 0, TeEdit, vkt::Fecha, 0, "Fecha de cierre"}.Con(McOculto),
    };
    return t;
}

TF108::TF108(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Salidas de Caja."));
    resize(520, 420);
    const DisposicionMaestro d = DisponerMaestro(this, 411, kBotones108, 200);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Tabla1->AnadirColumna(QStringLiteral("TIE"), QStringLiteral("Tienda"), 60);
    Tabla1->AnadirColumna(QStringLiteral("COD"), QString::fromUtf8("Código"), 70);
    Tabla1->AnadirColumna(QStringLiteral("FEC"), QStringLiteral("Fecha"), 90);
    Tabla1->AnadirColumna(QStringLiteral("IMP"), QStringLiteral("Importe"), 90);
    Tabla1->AnadirColumna(QStringLiteral("RAZ"), QString::fromUtf8("Razón"), 200);
    Barra1->SetGrid(Tabla1);
    Controles = CrearCampos(nullptr, d.Panel, Campos());
    Controles.Exigir({"Tienda", "Codigo", "Fecha", "Hora", "Importe", "Razon", "Vendedor", "Cierre"});
    Barra1->SetCampoClave(1, Controles["Tienda"]);
    Barra1->SetCampoClave(2, Controles["Codigo"]);
    Barra1->Ultimo = true;  // leaving the shop proposes its next withdrawal number
    Barra1->CampoFoco = Controles["Importe"];
    Controles["Codigo"]->setToolTip(QString::fromUtf8("Código de Apertura"));
    if (!ParametrosActual().SiMultiTienda) {
        Controles["Tienda"]->setVisible(false);
        CerrarHuecos(this);
    }
    // The form is the timer's parent, so both go together and the handler cannot run on a
    // destroyed window.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& no) { Barra1AntesdeBorrar(no); };
    Controles["Vendedor"]->OnSalidaconCambio = [this](QObject*) { VendedorSalidaconCambio(); };
}

void TF108::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    FormActivate();
}

// Chooses the shop by the same rules as the openings window, but leaves key field 1 instead of 2:
// the number is not known yet and comes from the bar once the shop is set.
void TF108::FormActivate() {
    const RParametrosActual& p = ParametrosActual();
    int tienda = 0;
    if (!p.SiMultiTienda) {
        tienda = 1;
    } else if (p.TiendaDefecto != 0) {
        tienda = p.TiendaDefecto;
        Controles["Tienda"]->setEnabled(false);
    }
    if (tienda == 0) {
        Controles["Tienda"]->setFocus();
        return;
    }
    Controles["Tienda"]->SetValor(tienda);
    Barra1->SalidaCampoClave(1, Controles["Tienda"]);
}

void TF108::Barra1Nuevo() {
    Controles["Fecha"]->SetValor(HoyAaaammdd());
    Controles["Hora"]->SetValor(MinutosAhora());
}

// A zero date or hour counts as not filled in and gets the present one. Values already stored are
// kept, and the filled ones stay on the form until the record is saved.
void TF108::Barra1DespuesdeLeer() {
    if (Controles["Fecha"]->Valor().toInt() == 0) Controles["Fecha"]->SetValor(HoyAaaammdd());
    if (Controles["Hora"]->Valor().toInt() == 0) Controles["Hora"]->SetValor(MinutosAhora());
}

void TF108::Timer1Timer() {
    // An existing withdrawal keeps its hour. On a new one, an hour typed by hand is replaced at
    // the next tick.
    if (Barra1->Insertar) Controles["Hora"]->SetValor(MinutosAhora());
}

void TF108::VendedorSalidaconCambio() {
    TEntrada* vendedor = Controles["Vendedor"];
    const int v = vendedor->Valor().toInt();
    // No seller, or a code not in file 409, ends here with no prompt. The read must succeed first,
    // because the password below is taken from the record it leaves current.
    if (v == 0 || !LeerRegistro1(409, v)) return;
    const QString guardada = campo::Txt(409, "CONTRA").trimmed();
    if (guardada.isEmpty()) return;
    // Stays without a value when no prompt is installed, and then a protected seller is refused
    // just as if the prompt had been cancelled.
    std::optional<QString> t;
    if (TAplicacion* app = ObtenerAplicacion(); app && app->Servicios.FormularioContrasena)
        t = app->Servicios.FormularioContrasena(kTrabajadorProtegido);
    // The seller's code goes along because a password still stored in clear is hashed into that
    // seller's record when it matches.
    if (t && ComprobarContrasenaVendedor(v, guardada, *t)) return;
    // Clearing the code keeps a protected seller from remaining on the form without the password;
    // the focus returns so that another can be entered.
    vendedor->SetValor(0);
    vendedor->setFocus();
}

void TF108::Barra1AntesdeGrabar(bool& NoGrabar) {
    // Takes the focus off the field being edited before the save goes on. It stands ahead of the
    // Insertar test so that new withdrawals get it too.
    Controles["Importe"]->setFocus();
    if (Barra1->Insertar) return;
    // Asks the data file and not the hidden Cierre field, because a closing may have counted the
    // withdrawal while it was on screen. Closing 0 lets the save go on; any other value shows its
    // date and stops it.
    const QString aviso =
        AvisoIncluidaEnCierre(CierreGuardado(411, Controles["Tienda"]->Valor(), Controles["Codigo"]->Valor()));
    if (aviso.isEmpty()) return;
    ui::Avisos().Aviso(aviso, QString());
    NoGrabar = true;
}

// A withdrawal not yet stored gives closing 0, so this check does not stop it.
void TF108::Barra1AntesdeBorrar(bool& NoBorrar) {
    const QString aviso =
        AvisoIncluidaEnCierre(CierreGuardado(411, Controles["Tienda"]->Valor(), Controles["Codigo"]->Valor()));
    if (aviso.isEmpty()) return;
    ui::Avisos().Aviso(aviso, QString());
    NoBorrar = true;
}

}  // namespace vkt
