/*
 * Prints the manual points lines of data file 122, grouped by card. The constructor builds the
 * window and one report design; a function of the bar then resets that report, sets its date and
 * card filter and lets it read the file directly, with the holder's name looked up while the lines
 * are printed.
 */
#include "pos/TF152.h"

#include "controls/Entrada.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "platform/report/Bandas.h"
#include "pos/ListadosClub.h"
#include "pos/MovimientosPuntos.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"

namespace vkt {

const std::vector<CampoFormulario>& TF152::Campos() {
    static const std::vector<CampoFormulario> t = FilasFechasTarjetaClub();
    return t;
}

TF152::TF152(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F152"));
    setWindowTitle(QStringLiteral("Informe de Puntos Asignados manualmente"));
    Controles = CrearVentanaClub(this, Barra1, 477, kBotonesListadoClub, [this](int f) { Barra1Funcion(f); }, Campos());
    Controles.Exigir({"FechaInicial", "FechaFinal", "ClienteClub"});
    AyudasFechasClub(Controles);
    Informe1 = InformeClub({"{1}1{3}1{4}CLI{5}Nº Tarjeta{7}1{9}1", "{1}1{3}0{4}CLI{5}Nombre{7}200{9}1",
                            "{1}1{4}FEC{5}Fecha{7}1{8}99{9}4", "{1}1{4}HOR{5}Hora{7}110{8}99{9}8",
                            "{1}1{4}DES{5}Descripción{7}220{9}1", "{1}1{4}IMP{5}Importe{7}700{8}99{9}14{16}*",
                            "{1}1{4}PUN{5}Puntos{7}810{8}99{9}3{16}*"},
                           QStringLiteral("Puntos asignados manualmente"));
    // The report reads this file itself, so the conditions go into Filtrado and ListarClub gets no
    // work table.
    Informe1->Fichero = 122;
}

TF152::~TF152() = default;

void TF152::Barra1Funcion(int Funcion) {
    if (Funcion < 1 || Funcion > 5) return;
    TInforme& inf = *Informe1;
    inf.Inicializar();
    inf.Titulo = QStringLiteral("Puntos asignados manualmente");
    const int desde = Controles["FechaInicial"]->Valor().toInt(), hasta = Controles["FechaFinal"]->Valor().toInt();
    inf.Linea1 = LineaFechas(desde, hasta);
    CondicionEntero(inf.Filtrado, "FEC", ">=", desde);
    CondicionEntero(inf.Filtrado, "FEC", "<=", hasta);
    // The card goes to the data layer as a bound text value.
    CondicionTexto(inf.Filtrado, "CLI", TarjetaTecleada(Controles));
    // The design has CLI twice. The cell with Tag 2 shows the holder's name instead of the card
    // number, and is left blank when the card is empty or has no cardholder. LeerCampoFichero
    // depends on the record just read by card.
    inf.OnListaLinea = [this](report::TCelda& Sender, QString& Valor) {
        if (Sender.Tag != 2) return;
        const QString tarjeta = Informe1->CampoInforme(QStringLiteral("CLI")).toString().trimmed();
        QVariant nombre;
        if (!tarjeta.isEmpty() && LeerRegistroTexto(120, QStringLiteral("BAR"), tarjeta))
            LeerCampoFichero(120, QStringLiteral("NOMCOM"), nombre);
        Valor = nombre.toString().trimmed();
    };
    // CLI comes first so that the lines of a card stay together for its subtotal.
    ListarClub(inf, Funcion, QStringLiteral("CLI,FEC,HOR,LIN"), nullptr);
}

}  // namespace vkt
