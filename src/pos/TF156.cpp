/*
 * Prints the points statement of the club cards: one run fills a memory table, works out running
 * balances in it and sends it to a report. The base window supplies the dates, the card and the
 * progress answer, and Listar does the run for the output asked for. The order is fixed, since the
 * balances are computed on the rows the load put into the table and the report reads that same
 * table last.
 */
#include "pos/TF156.h"

#include "controls/Entrada.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "pos/ListadosClub.h"
#include "pos/MovimientosPuntos.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"

namespace vkt {

TF156::TF156(QWidget* padre) : TListadoPuntos(padre, "F156", QStringLiteral("Extracto de puntos del club cliente")) {
    if (FechaFinal->Etiqueta) FechaFinal->Etiqueta->setText(QStringLiteral("A"));
    Informe1 = InformeClub(
        {"{1}1{3}1{4}COD{5}Nº Tarjeta{7}1{9}1", "{1}1{3}0{4}NOM{5}Nombre{7}200{9}1",
         "{1}1{4}TICKET{5}Nº Ticket{7}1{9}1", "{1}1{4}FEC{5}Fecha{7}150{8}99{9}4", "{1}1{4}HORA{5}Hora{7}230{8}99{9}8",
         "{1}1{4}IMP{5}Importe{7}290{8}99{9}14{16}*{25}*", "{1}1{4}PCON{5}Conseguidos{7}390{8}99{9}3{16}*",
         "{1}1{4}FCAD{5}Fec.Caducidad{7}500{8}99{9}4", "{1}1{4}PCAN{5}Canjeados{7}600{8}99{9}3{16}*",
         "{1}1{4}TICCAN{5}Venta Canje{7}710{9}1", "{1}1{4}FCAN{5}Fec. Canje{7}880{9}4",
         "{1}1{4}SALDO{5}Saldo{7}950{8}99{9}3"},
        QStringLiteral("EXTRACTO DE PUNTOS TARJETA CLIENTE"));
}

TF156::~TF156() = default;

void TF156::Listar(int Funcion) {
    std::unique_ptr<db::TTablaMemoria> libro;
    NoSeguir = false;
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    try {
        libro = CrearTablaMemoria(QStringLiteral("FicTemp_156"), QString::fromLatin1(kDefinicionMovimientosPuntos));
        libro->CrearTabla();
        Informe1->Inicializar();
        Informe1->Titulo = QStringLiteral("EXTRACTO DE PUNTOS TARJETA CLIENTE");
        Informe1->Linea1 = LineaFechas(desde, hasta);
        AbrirMensaje(QStringLiteral("Calculando Extracto de puntos del cliente..."), true);
        const auto p = [this](const QString& l) { return Progreso(l); };
        // Of the two dates the load gets only the last; the first goes to the balance step, which
        // needs the earlier movements for the row brought forward. When the load is stopped, ||
        // skips the balances, so they never run on a half-filled table.
        NoSeguir = CargarMovimientosPuntos(*libro, TarjetaTecleada(Controles), hasta, p) ||
                   CalcularSaldosPuntos(*libro, desde, p);
        CerrarMensaje();
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
        return;
    }
    // The table is declared outside the try block so that its rows are still there for the report.
    if (!NoSeguir) ListarClub(*Informe1, Funcion, QStringLiteral("COD,FEC,HORA,LIN"), libro.get());
}

}  // namespace vkt
