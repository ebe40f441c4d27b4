/*
 * Lists, grouped by card, the points that tickets earned or those they redeemed. One form serves
 * both listings, and its Consumo flag picks the columns of file 407, the name of the work table
 * and the texts. Barra1Funcion gives ListarTrabajoClub one step that fills the work table through
 * CargarPuntosTiques and another that sets up the report; a stop by the user during the load is
 * remembered in NoSeguir.
 */
#include "pos/TF153.h"

#include "controls/Entrada.h"
#include "data/Consultas.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "pos/ListadosClub.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt {

bool CargarPuntosTiques(db::TTablaMemoria& FicTemp, bool Consumo, const QString& TarjetaDada, int Desde, int Hasta,
                        const ProgresoPuntos& Progreso) {
    const QString tarjeta = TarjetaDada.trimmed();
    const bool multi = ParametrosActual().SiMultiTienda;
    // Cardholders and tickets are both read in order of card, which lets the loop below find the
    // names in a single pass.
    auto socios = AbrirConsultaFichero(120, QStringLiteral("BAR"), QStringLiteral("BAR,NOMCOM"),
                                       tarjeta.isEmpty() ? QString() : ItemTexto(QStringLiteral("BAR"), tarjeta));
    const QString importe = Consumo ? QStringLiteral("IMPPUN") : QStringLiteral("TOT");
    const QString puntos = Consumo ? QStringLiteral("PCAN") : QStringLiteral("PCON");
    // Without a card given, tickets that carry none are left out; with one, both queries are
    // narrowed to it.
    auto q = AbrirConsultaFichero(
        407, QStringLiteral("CCLUB,FEC,HOR,TIE,ANO,SER,COD"),
        QStringLiteral("CCLUB,FEC,HOR,TIE,ANO,SER,COD,") + importe + u',' + puntos,
        UnirCondiciones({ItemNumero(QStringLiteral("FEC>="), Desde), ItemNumero(QStringLiteral("FEC<="), Hasta),
                         tarjeta.isEmpty() ? QStringLiteral("(CCLUB<>'' AND CCLUB IS NOT NULL)")
                                           : ItemTexto(QStringLiteral("CCLUB"), tarjeta)}));
    // primero forces the name search on the first ticket: anterior starts null and would compare
    // equal to a card that is empty after trimming.
    bool parado = false, primero = true;
    QString anterior, nombre;
    int lin = 0;
    for (; q && !q->Eof(); q->Next()) {
        const QString club = q->Valor(QStringLiteral("CCLUB")).toString().trimmed();
        const QString ref = ReferenciaTicket(q->Valor(QStringLiteral("TIE")).toInt(), q->Valor(QStringLiteral("ANO")).toInt(),
                                             q->Valor(QStringLiteral("SER")).toString().trimmed(),
                                             q->Valor(QStringLiteral("COD")).toInt(), multi);
        // On a stop the rows already added stay in FicTemp, and the result true tells the caller
        // that they are incomplete.
        if (Progreso && Progreso(QStringLiteral("Venta: ") + ref)) {
            parado = true;
            break;
        }
        if (primero || club != anterior) {
            // The holder's name: the cardholders walked forward beside the tickets.
            primero = false;
            anterior = club;
            nombre.clear();
            // The cursor stops at the first card greater than the ticket's and waits there. With
            // cardholders A, B, C and tickets of A and C, A is named and the cursor rests on B;
            // for C it goes past B and finds the name. A card without cardholder leaves nombre
            // empty, and its tickets are still listed.
            for (; socios && !socios->Eof(); socios->Next()) {
                const QString bar = socios->Valor(QStringLiteral("BAR")).toString().trimmed();
                const int c = QString::compare(bar, club);
                if (c > 0) break;
                if (c == 0) nombre = socios->Valor(QStringLiteral("NOMCOM")).toString().trimmed();
            }
        }
        const double pun = q->Valor(puntos).toDouble();
        // Tickets without points of the kind asked for get no row, and LIN does not advance, so it
        // has no gaps. Negative points are kept.
        if (pun == 0) continue;
        FicTemp.AnadirFila({++lin, club, ref, q->Valor(QStringLiteral("FEC")).toInt(),
                            q->Valor(QStringLiteral("HOR")).toInt(), q->Valor(importe).toDouble(), pun, nombre});
    }
    CerrarConsulta(q);
    CerrarConsulta(socios);
    return parado;
}

const std::vector<CampoFormulario>& TPuntosTiques::Campos() {
    static const std::vector<CampoFormulario> t = FilasFechasTarjetaClub();
    return t;
}

TPuntosTiques::TPuntosTiques(QWidget* padre, bool Consumo) : TFormulario(padre), consumo_(Consumo) {
    setObjectName(Consumo ? QStringLiteral("F154") : QStringLiteral("F153"));
    setWindowTitle(Consumo ? QStringLiteral("Consumo de Puntos") : QStringLiteral("Listado de puntos Conseguidos"));
    Controles = CrearVentanaClub(this, Barra1, 477, kBotonesListadoClub, [this](int f) { Barra1Funcion(f); }, Campos());
    Controles.Exigir({"FechaInicial", "FechaFinal", "ClienteClub"});
    AyudasFechasClub(Controles);
    const QString titulo = Consumo ? QStringLiteral("Informe de Consumo de Puntos") : QStringLiteral("Informe de Puntos Conseguidos");
    // Both listings print the same work table columns; just the headings of IMP and PUN change.
    Informe1 = InformeClub(
        {"{1}1{3}1{4}COD{5}Nº Tarjeta{7}1{9}1", "{1}1{3}0{4}NOM{5}Nombre{7}200{9}1",
         "{1}1{4}TICKET{5}Nº Ticket{7}1{9}1", "{1}1{4}FEC{5}Fecha{7}200{8}99{9}4", "{1}1{4}HORA{5}Hora{7}300{8}99{9}8",
         Consumo ? "{1}1{4}IMP{5}Importe Dto.{7}450{8}99{9}14{16}*{25}*"
                 : "{1}1{4}IMP{5}Importe Ticket{7}450{8}99{9}14{16}*{25}*",
         Consumo ? "{1}1{4}PUN{5}Puntos Canjeados{7}600{8}99{9}3{16}*{25}*"
                 : "{1}1{4}PUN{5}Puntos Conseguidos{7}600{8}99{9}3{16}*{25}*"},
        titulo);
}

TPuntosTiques::~TPuntosTiques() = default;

void TPuntosTiques::Barra1Funcion(int Funcion) {
    if (Funcion < 1 || Funcion > 5) return;
    // The dates are read once, so the load and the header line agree.
    const int desde = Controles["FechaInicial"]->Valor().toInt(), hasta = Controles["FechaFinal"]->Valor().toInt();
    ListarTrabajoClub(
        Funcion, consumo_ ? QStringLiteral("FicTemp_154") : QStringLiteral("FicTemp_153"), kDefinicionPuntosTiques,
        consumo_ ? QStringLiteral("Calculando Consumo de puntos del cliente...")
                 : QStringLiteral("Calculando de puntos del cliente..."),
        [this, desde, hasta](db::TTablaMemoria& t) {
            // Once NoSeguir is true it stays so for the rest of the load, and ActualizarMensaje is
            // not called again.
            return CargarPuntosTiques(t, consumo_, TarjetaTecleada(Controles), desde, hasta,
                                      [this](const QString& l) { return NoSeguir = NoSeguir || ActualizarMensaje(l); });
        },
        [this, desde, hasta]() -> TInforme& {
            Informe1->Inicializar();
            Informe1->Titulo =
                consumo_ ? QStringLiteral("Informe de Consumo de Puntos") : QStringLiteral("Informe de Puntos Conseguidos");
            Informe1->Linea1 = LineaFechas(desde, hasta);
            return *Informe1;
        },
        QStringLiteral("COD,FEC,HORA,LIN"), NoSeguir);
}

}  // namespace vkt
