/*
 * Lists by card the points still to be redeemed up to a date. TListadoPuntos holds the window, its
 * date and card fields and the stop flag, and passes functions 1 to 5 to Listar, which TF155
 * implements. Listar creates two memory tables, has CargarPuntosPendientes work on them and prints
 * the second.
 */
#include "pos/TF155.h"

#include "controls/Entrada.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "pos/ListadosClub.h"
#include "pos/MovimientosPuntos.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"

namespace vkt {

const std::vector<CampoFormulario>& TListadoPuntos::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        std::vector<CampoFormulario> v = FilasFechasClub("A Fecha", 60);
        v.push_back(CampoTarjetaClub(-3, 10, 22));
        return v;
    }();
    return t;
}

TListadoPuntos::TListadoPuntos(QWidget* padre, const char* Objeto, const QString& Titulo) : TFormulario(padre) {
    setObjectName(QString::fromLatin1(Objeto));
    setWindowTitle(Titulo);
    Controles = CrearVentanaClub(this, Barra1, 477, kBotonesListadoClub, [this](int f) { Barra1Funcion(f); }, Campos());
    Controles.Exigir({"FechaInicial", "FechaFinal", "ClienteClub"});
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
}

TListadoPuntos::~TListadoPuntos() = default;

void TListadoPuntos::Barra1Funcion(int Funcion) {
    if (Funcion >= 1 && Funcion <= 5) Listar(Funcion);
}

// Once the user stops, the answer stays true until Listar clears NoSeguir.
bool TListadoPuntos::Progreso(const QString& Linea) { return NoSeguir = NoSeguir || ActualizarMensaje(Linea); }

TF155::TF155(QWidget* padre) : TListadoPuntos(padre, "F155", QStringLiteral("Puntos Pendientes de Canjeare")) {
    // Only "A Fecha" bounds this listing.
    FechaInicial->SetValor(0);
    // The field is hidden and not removed, because the base builds it from the shared Campos. Its
    // label is a separate object and has to be hidden too.
    FechaInicial->hide();
    if (FechaInicial->Etiqueta) FechaInicial->Etiqueta->hide();
    Informe2 = InformeClub({"{1}1{4}COD{5}Nº Tarjeta{7}1{9}1", "{1}1{4}NOM{5}Nombre{7}200{9}1",
                            "{1}1{4}PCON{5}Conseguidos{7}600{8}99{9}3{25}*",
                            "{1}1{4}FCAD{5}Fec.Caducidad{7}750{8}99{9}4",
                            "{1}1{4}IMPDTO{5}Importe Dto.{7}900{8}99{9}14{25}*"},
                           QStringLiteral("Informe de Puntos Pendientes de Canjear"));
}

TF155::~TF155() = default;

void TF155::Listar(int Funcion) {
    // Both tables are declared outside the try because ListarClub still needs listado after it;
    // they are freed when the method ends.
    std::unique_ptr<db::TTablaMemoria> libro, listado;
    // Without this reset a run stopped earlier would stop the next one at its first progress line.
    NoSeguir = false;
    try {
        libro = CrearTablaMemoria(QStringLiteral("FicTemp_155"), QString::fromLatin1(kDefinicionMovimientosPuntos));
        libro->CrearTabla();
        listado = CrearTablaMemoria(QStringLiteral("FicListado_155"), QString::fromLatin1(kDefinicionPuntosPendientes));
        listado->CrearTabla();
        Informe2->Inicializar();
        Informe2->Titulo = QStringLiteral("Informe de Puntos Pendientes de Canjear");
        Informe2->Linea1 = LineaFechas(0, FechaFinal->Valor().toInt());
        AbrirMensaje(QStringLiteral("Calculando puntos Pendientes de Canjear del cliente..."), true);
        const auto p = [this](const QString& l) { return Progreso(l); };
        NoSeguir = CargarPuntosPendientes(*libro, *listado, TarjetaTecleada(Controles), FechaFinal->Valor().toInt(), p);
        CerrarMensaje();
    } catch (const db::ErrorBD& e) {
        // The progress window is closed before the notice is shown, and nothing is printed after
        // an error.
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
        return;
    }
    // A stopped calculation leaves the list incomplete, so it is not printed.
    if (!NoSeguir) ListarClub(*Informe2, Funcion, QStringLiteral("COD"), listado.get());
}

}  // namespace vkt
