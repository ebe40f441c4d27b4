/*
 * Keeps the points lines entered by hand for a club card, over data file 122, keyed by card number
 * and a line number that the bar assigns. The bar drives the form: its events for a new record, a
 * save and a deletion refill date and time, and its function 6 opens the TF150A dialog. Changing
 * the amount works out the points again.
 */
#include "pos/TF150.h"

#include <QDateTime>
#include <QTabWidget>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "pos/Club.h"
#include "pos/ImpresionClub.h"
#include "pos/TF150A.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/DisposicionMaestro.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

const BotonesBarra kBotones150{1, 2, 0, 3,
                               {{1, "Diskette", "Grabar registro"},
                                {2, "Borrado", "Borrar registro"},
                                {3, "Nuevo", "Insertar nuevo registro"},
                                {6, "Proceso", "Asignación Automática"}}};

}  // namespace

const std::vector<CampoFormulario>& TF150::Campos() {
    using C = CampoFormulario;
    // The holder is looked up in data file 120 by BAR, the card number, and not by the member's
    // code. Linea is hidden because nobody types it, yet it must exist as the second key field.
    static const std::vector<CampoFormulario> t = {
        // The holder's whole name beside the card.
        C{"ClienteClub", "CLI", 1, 0, TeEdit, Texto, 13, "Nº Tarjeta", 1, true,
          {120, "NOMCOM", "BAR,COD,NOMCOM,DNI", false, false, nullptr, "BAR"}}
            .ConSalida(300),
        C{"Linea", "LIN", 1, 0, TeEdit, Entero, 6, "Linea", 2}.Con(McOculto),
        {"Descripcion", "DES", 1, 0, TeEdit, Texto, 50, "Descripción", 0, true},
        {"Fecha", "FEC", 1, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha", 0, true},
        {"Hora", "HOR", 1, 0, TeEdit, vkt::Hora, 0, "Hora", 0, true},
        {"Importe", "IMP", 1, 0, TeEdit, vkt::Importe, 10, "Importe"},
        {"Puntos", "PUN", 1, 0, TeEdit, Numero, 8, "Puntos"},
    };
    return t;
}

TF150::TF150(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QString::fromUtf8("Asignación Manual de Puntos"));
    resize(640, 520);
    const DisposicionMaestro d = DisponerMaestro(this, 122, kBotones150, 200);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Tabla1->AnadirColumna(QStringLiteral("FEC"), QStringLiteral("Fecha"), 90);
    Tabla1->AnadirColumna(QStringLiteral("HOR"), QStringLiteral("Hora"), 60);
    Tabla1->AnadirColumna(QStringLiteral("DES"), QString::fromUtf8("Descripción"), 260);
    Tabla1->AnadirColumna(QStringLiteral("IMP"), QStringLiteral("Importe"), 90);
    Tabla1->AnadirColumna(QStringLiteral("PUN"), QStringLiteral("Puntos"), 80);
    Barra1->SetGrid(Tabla1);
    Controles = CrearCampos(nullptr, d.Panel, Campos());
    Controles.Exigir({"ClienteClub", "Linea", "Descripcion", "Fecha", "Hora", "Importe", "Puntos"});
    Barra1->SetCampoClave(1, Controles["ClienteClub"]);
    Barra1->SetCampoClave(2, Controles["Linea"]);
    Barra1->Ultimo = true;  // the line is numbered by the bar
    Barra1->CampoFoco = Controles["Descripcion"];
    Controles["ClienteClub"]->SetCaracteres(QStringLiteral("0123456789"));
    // Shared by the three events, so the next entry starts with the present moment and not with
    // that of the record just handled.
    const auto ahora = [this](QObject*) { Ahora(); };
    Barra1->OnNuevo = ahora;
    Barra1->OnDespuesdeGrabar = ahora;
    Barra1->OnDespuesdeBorrar = ahora;
    // Runs when the amount changes, so points corrected by hand afterwards last until the amount
    // is changed again.
    Controles["Importe"]->OnSalidaconCambio = [this](QObject*) { ImporteSalidaconCambio(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

void TF150::Ahora() {
    // The clock is read once, so date and time cannot fall on different sides of midnight.
    const QDateTime t = QDateTime::currentDateTime();
    // The date is packed as year, month, day: 5 March 2024 becomes 20240305.
    Controles["Fecha"]->SetValor(t.date().year() * 10000 + t.date().month() * 100 + t.date().day());
    // The time is held as minutes since midnight, seconds dropped: 14:30 becomes 870.
    Controles["Hora"]->SetValor(t.time().hour() * 60 + t.time().minute());
}

void TF150::ImporteSalidaconCambio() {
    // One point per euro when the parameter is 0, worked out here: the
    // loaded parameters are never written by a form.
    Controles["Puntos"]->SetValor(
        PuntosDeImporte(Controles["Importe"]->Valor().toDouble(), ParametrosActual().PuntosPorEuro));
}

void TF150::Barra1Funcion(unsigned char Funcion) {
    // Other function numbers are ignored here; 6 is the one given to the "Proceso" button in
    // kBotones150, and the two must agree.
    if (Funcion != 6) return;
    MostrarModal(new TF150A(this));
}

}  // namespace vkt
