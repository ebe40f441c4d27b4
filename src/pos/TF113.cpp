/*
 * Looks up one voucher of data file 406 by shop, year, series and number, shows its state, and
 * cancels it or undoes its cancellation. Leaving a changed number runs the look-up; the bar's
 * buttons then act on the voucher on screen. ValeExiste() both tests the key and loads the record
 * that the campo:: calls read, so it has to run before them. The hidden marks Utilizado and
 * Anulado carry the state last shown from the look-up to the buttons. When a write answers false,
 * the voucher is read and shown again.
 */
#include "pos/TF113.h"

#include <QDate>
#include <QLabel>
#include <QTime>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "pos/FinalVenta.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "reporting/ServiciosLotes.h"
#include "rules/ParametrosActual.h"
#include "rules/Puntos.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// The numbers 1 to 3 come back as Funcion in Barra1Funcion(), so a button renumbered here needs
// its case there changed too.
const BotonesBarra kBotones113{0, 0, 0, 0,
                               {{1, "Diskette", "Anular Ticket"},
                                {2, "Borrado", "Borrar anulación de Ticket"},
                                {3, "Nuevo", "Inicializar la pantalla"}}};

// Today as the integer yyyymmdd: 5 March 2024 gives 20240305. Date fields are set in this form,
// with 0 for an empty date.
int Hoy() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt(); }

}  // namespace

// Built on the first call and kept for the rest of the run, so the reference stays valid. The
// constructor fetches the controls by these names and ValeSalidaconCambio() uses PanelUtilizado
// and TitUtilizado, so a rename has to reach both.
const std::vector<CampoFormulario>& TF113::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"TitDatosVale", "", 1, -1, TeEtiqueta, Texto, 0, "Datos del Vale"}.EnPunto(8, 44, 200).EnGrupo("GrupoVale"),
        C{"Tienda", "TIE", 1, -1, TeEdit, Entero, 3, "Tienda", 0, true, {101, "DES"}}.EnPunto(8, 66, 40, 50).ConSalida(1).EnGrupo("GrupoVale"),
        C{"Ano", "ANO", 1, -1, TeEdit, Entero, 4, "Año", 0, true}.EnPunto(110, 66, 45, 30).EnGrupo("GrupoVale"),
        C{"Serie", "SER", 1, -1, TeEdit, Texto, 5, "Serie", 0, true, {15, "NOM"}}.EnPunto(200, 66, 50, 40).ConSalida(1).Con(McMayusculas).EnGrupo("GrupoVale"),
        C{"Vale", "COD", 1, -1, TeEdit, Entero, 8, "Nº Vale"}.EnPunto(330, 66, 70, 50).EnGrupo("GrupoVale"),
        C{"FechaVale", "FEC", 1, -1, TeEdit, Fecha, 0, "Fecha"}.EnPunto(8, 94, 80, 50).Con(McDesactivado).EnGrupo("GrupoVale"),
        C{"HoraVale", "HOR", 1, -1, TeEdit, Hora, 5, "Hora"}.EnPunto(150, 94, 50, 40).Con(McDesactivado).EnGrupo("GrupoVale"),
        C{"ImporteVale", "IMP", 1, -1, TeEdit, Importe, 10, "Importe"}.EnPunto(250, 94, 80, 60).Con(McDesactivado).EnGrupo("GrupoVale"),
        C{"FechaCaducidad", "FVAL", 1, -1, TeEdit, Fecha, 0, "Validez hasta"}.EnPunto(400, 94, 80, 90).Con(McDesactivado).EnGrupo("GrupoVale"),
        C{"TitUtilizado", "", 1, -1, TeEtiqueta, Texto, 0, "Datos de utilización"}.EnPunto(8, 130, 200).EnGrupo("PanelUtilizado"),
        C{"FechaUtilizacion", "FANU", 1, -1, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(8, 152, 90, 50).EnGrupo("PanelUtilizado"),
        C{"HoraUtilizacion", "HANU", 1, -1, TeEdit, Hora, 5, "Hora"}.EnPunto(200, 152, 50, 40).EnGrupo("PanelUtilizado"),
        C{"Observaciones", "MOT", 1, -1, TeEdit, Texto, 100, "Observaciones"}.EnPunto(8, 180, 480, 90).EnGrupo("PanelUtilizado"),
        C{"Utilizado", "", 1, -1, TeEdit, Texto, 1, ""}.Con(McOculto),
        C{"Anulado", "ANU", 1, -1, TeEdit, Texto, 1, ""}.Con(McOculto),
    };
    return t;
}

TF113::TF113(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F113"));
    setWindowTitle(QStringLiteral("Canje de tickets"));
    const RParametrosActual& p = ParametrosActual();
    int ancho = 665;
    Barra1 = CrearBarraLote(this, ancho, kBotones113, [this](int f) { Barra1Funcion(f); });
    Barra1->Fichero = 406;
    Controles = CrearCampos(this, nullptr, Campos());
    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    Tienda = Controles.Consulta(QStringLiteral("Tienda")), Serie = Controles.Consulta(QStringLiteral("Serie"));
    Ano = e("Ano"), Vale = e("Vale"), FechaVale = e("FechaVale"), HoraVale = e("HoraVale");
    ImporteVale = e("ImporteVale"), FechaCaducidad = e("FechaCaducidad");
    FechaUtilizacion = e("FechaUtilizacion"), HoraUtilizacion = e("HoraUtilizacion");
    Observaciones = e("Observaciones"), Utilizado = e("Utilizado"), Anulado = e("Anulado");
    // ValeSalidaconCambio() uses the panel and its title with no null test, so their names are
    // demanded here, while the form is being built.
    Controles.Exigir({"GrupoVale", "PanelUtilizado", "TitUtilizado"});
    if (!p.SiMultiTienda) {
        // The single shop is 1, hidden: nothing to look up.
        Tienda->NoExiste = true;
        Tienda->hide();
        // Those of the shop's row, after it, move into its place.
        for (TEntrada* c : {Ano, static_cast<TEntrada*>(Serie), Vale})
            c->move(c->x() - 79, c->y());
        // The same 79 by which the three fields moved left; the two figures have to change
        // together.
        ancho -= 79;
    }
    // ValidezVales counts months, as SumarMesesFecha() takes it. At 0 there is no expiry to show,
    // so the field is hidden, though the look-up still fills it.
    if (p.ValidezVales == 0) {
        FechaCaducidad->hide();
        ancho -= 75;
    }
    // The width comes to 665 with everything shown, 586 with one shop, 590 without validity and
    // 511 with neither. The floor of 590 raises 586 and 511.
    setFixedSize(std::max(ancho, 590), 230);
    // The bar as wide as the window the shown fields leave.
    Barra1->resize(width(), Barra1->height());
    // The number closes the key's row, so the look-up hangs on it: shop, year and series are taken
    // from the screen at that moment.
    Vale->OnSalidaconCambio = [this](QObject*) { ValeSalidaconCambio(); };
}

// A window can be shown again after being hidden. PrimerPaso lets only the first showing set the
// defaults, so a later one keeps what was typed.
void TF113::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) FormActivate();
}

// Fills the start of the key. With one shop the field is hidden but still read as part of the key,
// so it has to hold 1. The focus goes to the shop only while that is 0, otherwise to the series.
void TF113::FormActivate() {
    PrimerPaso = false;
    const RParametrosActual& p = ParametrosActual();
    if (!p.SiMultiTienda)
        Tienda->SetValor(1);
    else if (p.TiendaDefecto != 0)
        Tienda->SetValor(p.TiendaDefecto);
    Ano->SetValor(QDate::currentDate().year());
    (Tienda->Valor().toInt() == 0 ? static_cast<TEntrada*>(Tienda) : static_cast<TEntrada*>(Serie))->Foco();
}

// A number of 0 answers false without any read. On true, the current record of file 406 is this
// voucher, which the callers count on for their campo:: reads.
bool TF113::ValeExiste() const {
    return Vale->Valor().toInt() != 0 &&
           LeerRegistro4(406, Tienda->Valor().toInt(), Ano->Valor().toInt(), Serie->Text().trimmed(), Vale->Valor().toInt());
}

// Shows the voucher as spent, cancelled or free, tested in that order, so a sale's use wins over a
// cancellation mark. AnularVale() and ValeCambiado() call it too, to redraw a voucher that changed
// after it was shown.
void TF113::ValeSalidaconCambio() {
    const RParametrosActual& p = ParametrosActual();
    if (!ValeExiste()) {
        ui::Avisos().Aviso(QStringLiteral("El Vale no existe"), QString());
        // With 0 here ValeExiste() answers false, so the cancel and undo buttons return without
        // acting.
        Vale->SetValor(0);
        Vale->Foco();
        return;
    }
    QWidget* panel = Controles.Grupo(QStringLiteral("PanelUtilizado"));
    QLabel* titulo = Controles.Etiqueta(QStringLiteral("TitUtilizado"));
    // Everything goes back to the free state first, because the voucher shown before may have
    // closed the fields or set a mark. Each branch below then changes only what differs.
    panel->setEnabled(true);
    titulo->setText(QString::fromUtf8("Datos Anulación"));
    for (TEntrada* c : {FechaUtilizacion, HoraUtilizacion, Observaciones}) c->setEnabled(true);
    FechaVale->SetValor(campo::Ent(406, "FEC"));
    HoraVale->SetValor(campo::Ent(406, "HOR"));
    ImporteVale->SetValor(campo::Rea(406, "IMP"));
    // The expiry shown follows today's validity setting.
    FechaCaducidad->SetValor(SumarMesesFecha(campo::Ent(406, "FEC"), p.ValidezVales));
    FechaUtilizacion->SetValor(0), HoraUtilizacion->SetValor(0);
    Observaciones->SetText(QString()), Anulado->SetText(QString()), Utilizado->SetText(QString());
    // CVUTI is the number of the sale that took the voucher, 0 while none has. The star put in
    // Utilizado later stops AnularVale().
    if (campo::Ent(406, "CVUTI") != 0) {
        for (TEntrada* c : {FechaUtilizacion, HoraUtilizacion, Observaciones}) c->setEnabled(false);
        titulo->setText(QString::fromUtf8("Datos utilización"));
        Utilizado->SetText(QStringLiteral("*"));
        QString venta;
        if (p.SiMultiTienda) venta = QString::number(campo::Ent(406, "TVUTI")) + QLatin1Char('/');
        // Shop 2, year 2024, series A and sale 15 give "2/2024.A.15"; with a single shop,
        // "2024.A.15".
        venta += QString::number(campo::Ent(406, "AVUTI")) + QLatin1Char('.') + campo::Txt(406, "SVUTI").trimmed() +
                 QLatin1Char('.') + QString::number(campo::Ent(406, "CVUTI"));
        FechaUtilizacion->SetValor(campo::Ent(406, "FVUTI"));
        HoraUtilizacion->SetValor(campo::Ent(406, "HVUTI"));
        Observaciones->SetText(QStringLiteral("Canjeado en venta: ") + venta);
        ui::Avisos().Aviso(QString::fromUtf8("El vale ya está utilizado"), QString());
        // The exchange's fields are closed: the cursor stays on the number,
        // in the window, where the bar's keys reach.
        Vale->Foco();
    } else if (campo::Marca(406, "ANU")) {
        // The stored cancellation is shown closed to changes, under the title set above. The star
        // in Anulado is what BorrarAnulacion() asks for.
        for (TEntrada* c : {FechaUtilizacion, HoraUtilizacion, Observaciones}) c->setEnabled(false);
        Anulado->SetText(QStringLiteral("*"));
        FechaUtilizacion->SetValor(campo::Ent(406, "FANU"));
        HoraUtilizacion->SetValor(campo::Ent(406, "HANU"));
        Observaciones->SetText(campo::Txt(406, "MOT").trimmed());
        Vale->Foco();
    } else {
        FechaUtilizacion->SetValor(Hoy());
        const QTime t = QTime::currentTime();
        // Times are held as minutes since midnight: 17:45 gives 17 * 60 + 45 = 1065.
        HoraUtilizacion->SetValor(t.hour() * 60 + t.minute());
        FechaUtilizacion->Foco();
    }
}

void TF113::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 1: AnularVale(); break;
    case 2: BorrarAnulacion(); break;
    case 3: LimpiarPantalla(); break;
    default: break;
    }
}

void TF113::AnularVale() {
    // ValeExiste() comes first because it reloads the record tested next. The marks tell what the
    // screen showed, the record what holds now; when only the record says spent or cancelled, the
    // voucher is redrawn instead of written.
    if (!ValeExiste() || !Utilizado->Text().trimmed().isEmpty() || !Anulado->Text().trimmed().isEmpty()) return;
    // Read again: the voucher may have been spent or cancelled since.
    if (campo::Ent(406, "CVUTI") != 0 || campo::Marca(406, "ANU")) {
        ValeSalidaconCambio();
        return;
    }
    if (FechaUtilizacion->Valor().toInt() == 0 || HoraUtilizacion->Valor().toInt() == 0) {
        ui::Avisos().Aviso(QStringLiteral("Se deben de especificar los datos de la utilizacion del vale"), QString());
        FechaUtilizacion->Foco();
        return;
    }
    if (!ui::Avisos().Confirmar(QStringLiteral("Confirma Anular el vale"), QString(), false)) return;
    bool hecho = false;
    try {
        // Two failures are kept apart: false means the voucher was changed meanwhile and gets
        // redrawn, while a database error leaves the screen as typed, so the user can try again.
        hecho = AnularValeLibre(ClaveEnPantalla(), FechaUtilizacion->Valor().toInt(), HoraUtilizacion->Valor().toInt(),
                                Observaciones->Text());
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido anular el vale"), e.Mensaje());
        return;
    }
    if (!hecho) {
        ValeCambiado();
        return;
    }
    LimpiarPantalla();
}

// Trims the series just as ValeExiste() does, so that the write addresses the voucher that was
// read.
ClaveVale TF113::ClaveEnPantalla() const {
    return {Tienda->Valor().toInt(), Ano->Valor().toInt(), Serie->Text().trimmed(), Vale->Valor().toInt()};
}

void TF113::ValeCambiado() {
    // Another till spent or changed the voucher while the question was open:
    // the screen shows it as it now stands.
    ui::Avisos().Aviso(QStringLiteral("El vale ha sido modificado desde otro terminal"), QString());
    ValeSalidaconCambio();
}

// Goes by the mark the last display left in Anulado, not by the record. A change made since then
// shows up as false from BorrarAnulacionVale() and ends in ValeCambiado().
void TF113::BorrarAnulacion() {
    if (!ValeExiste()) return;
    if (Anulado->Text().trimmed().isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("Se deben de indicar un vale anulado"), QString());
        return;
    }
    if (!ui::Avisos().Confirmar(QString::fromUtf8("confirma BORRAR la anulación de Vale"), QString(), false)) return;
    bool hecho = false;
    try {
        hecho = BorrarAnulacionVale(ClaveEnPantalla());
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QString::fromUtf8("No se ha podido borrar la anulación del vale"), e.Mensaje());
        return;
    }
    if (!hecho) {
        ValeCambiado();
        return;
    }
    LimpiarPantalla();
}

// Runs after a successful cancellation or undo, and from button 3. Shop, year and series stay, so
// the next voucher of the same series needs only its number.
void TF113::LimpiarPantalla() {
    Utilizado->SetText(QString()), Anulado->SetText(QString());
    Vale->SetValor(0), FechaVale->SetValor(0), HoraVale->SetValor(0), ImporteVale->SetValor(0);
    FechaUtilizacion->SetValor(0), HoraUtilizacion->SetValor(0);
    Observaciones->SetText(QString());
    Vale->Foco();
}

}  // namespace vkt
