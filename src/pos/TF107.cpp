/*
 * Keeps the opening cash of each shop and day in data file 410. Showing the window for the first
 * time picks the shop and today's date and then makes the bar act as if the date had been left,
 * which needs both key fields filled in. Saving an existing opening and deleting one first look at
 * the stored closing date and are refused if it is set. The two functions behind that check also
 * serve the withdrawals window.
 */
#include "pos/TF107.h"

#include <QDate>
#include <QTabWidget>

#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/DisposicionMaestro.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

const BotonesBarra kBotones107{1, 2, 0, 3,
                               {{1, "Diskette", "Grabar Apertura"},
                                {2, "Borrado", "Borrar Apertura"},
                                {3, "Nuevo", "Nueva Apertura"}}};

// Packs the date into one number that sorts by day: year 2031, month 3 and day 7 give 20310000 +
// 300 + 7 = 20310307.
int HoyAaaammdd() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

}  // namespace

// Reads the record again on each call, so the answer is the state of the data file and not of the
// form.
int CierreGuardado(int Fichero, const QVariant& Tienda, const QVariant& Codigo) {
    if (!LeerRegistro2(Fichero, Tienda, Codigo)) return 0;
    return campo::Ent(Fichero, "CIE");
}

// The closing is identified by its date as a number; callers take an empty text as permission to
// go on.
QString AvisoIncluidaEnCierre(int Cierre) {
    if (Cierre == 0) return {};
    return QStringLiteral("Incluida en el cierre de caja del ") + FechaTexto(Cierre);
}

const std::vector<CampoFormulario>& TF107::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Tienda", "TIE", 1, 0, TeEdit, Entero, 3, "Tienda", 1, true, {101, "DES", "COD,DES"}},
        {"Fecha", "FEC", 1, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha", 2, true},
        {"Importe", "IMP", 1, 0, TeEdit, vkt::Importe, 10, "Importe", 0, true},
        CampoFormulario{"Cierre", "CIE", 1, 0, TeEdit, vkt::Fecha, 0, "Fecha de cierre"}.Con(McOculto),
    };
    return t;
}

TF107::TF107(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Apertura de Caja"));
    resize(420, 360);
    const DisposicionMaestro d = DisponerMaestro(this, 410, kBotones107, 100);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Tabla1->AnadirColumna(QStringLiteral("TIE"), QStringLiteral("Tienda"), 60);
    Tabla1->AnadirColumna(QStringLiteral("FEC"), QStringLiteral("Fecha"), 90);
    Tabla1->AnadirColumna(QStringLiteral("IMP"), QStringLiteral("Importe"), 90);
    Barra1->SetGrid(Tabla1);
    Controles = CrearCampos(nullptr, d.Panel, Campos());
    Controles.Exigir({"Tienda", "Fecha", "Importe", "Cierre"});
    Barra1->SetCampoClave(1, Controles["Tienda"]);
    Barra1->SetCampoClave(2, Controles["Fecha"]);
    Barra1->CampoFoco = Controles["Importe"];
    Controles["Importe"]->setToolTip(QStringLiteral("Importe de la apertura."));
    // The hidden field still holds half of the key, so FormActivate fills it with shop 1.
    if (!ParametrosActual().SiMultiTienda) {
        Controles["Tienda"]->setVisible(false);
        CerrarHuecos(this);
    }
    Controles["Tienda"]->OnSalidaconCambio = [this](QObject*) { TiendaSalidaconCambio(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& no) { Barra1AntesdeBorrar(no); };
}

void TF107::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // Qt sends a show event each time the window appears again; the flag keeps a later one from
    // replacing the shop and date being worked on.
    if (!PrimerPaso) return;
    PrimerPaso = false;
    FormActivate();
}

// With a single shop the shop is 1. With several, a default of 3 selects shop 3 and locks the
// field, while a default of 0 leaves the choice to the user and stops there.
void TF107::FormActivate() {
    const RParametrosActual& p = ParametrosActual();
    Controles["Fecha"]->SetValor(HoyAaaammdd());
    int tienda = 0;
    if (!p.SiMultiTienda) {
        tienda = 1;
    } else if (p.TiendaDefecto != 0) {
        tienda = p.TiendaDefecto;
        Controles["Tienda"]->setEnabled(false);  // the workstation opens only its own shop
    }
    if (tienda == 0) {
        Controles["Tienda"]->setFocus();
        return;
    }
    Controles["Tienda"]->SetValor(tienda);
    Barra1->SalidaCampoClave(2, Controles["Fecha"]);
}

// A date left from the previous shop would form a key with the new one, so it returns to today
// before the bar handles the key.
void TF107::TiendaSalidaconCambio() {
    Controles["Fecha"]->SetValor(HoyAaaammdd());
    Barra1->SalidaCampoClave(2, Controles["Fecha"]);
}

void TF107::Barra1AntesdeGrabar(bool& NoGrabar) {
    // The stored record decides, not the screen: a closing may have counted
    // it since it was read.
    if (Barra1->Insertar) return;
    const QString aviso = AvisoIncluidaEnCierre(CierreGuardado(410, Controles["Tienda"]->Valor(), Controles["Fecha"]->Valor()));
    if (aviso.isEmpty()) return;
    ui::Avisos().Aviso(aviso, QString());
    NoGrabar = true;
}

// Needs no test for a new record: one that is not stored has closing 0 and passes. NoBorrar is
// only ever set, so the bar's own value stays when there is no objection.
void TF107::Barra1AntesdeBorrar(bool& NoBorrar) {
    const QString aviso = AvisoIncluidaEnCierre(CierreGuardado(410, Controles["Tienda"]->Valor(), Controles["Fecha"]->Valor()));
    if (aviso.isEmpty()) return;
    ui::Avisos().Aviso(aviso, QString());
    NoBorrar = true;
}

}  // namespace vkt
