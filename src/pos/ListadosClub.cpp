/*
 * Builds the windows of the club listings and runs their output. A window is put together from a
 * bar, a list of captioned groups and a table of fields, and its size follows from them. A run
 * fills a temporary work table under a progress window, readies a listing component and lends it
 * the table just for the listing. Data faults of type db::ErrorBD end in a message dialog instead
 * of reaching the caller.
 */
#include "pos/ListadosClub.h"

#include <QGroupBox>

#include "app/Aplicacion.h"
#include "controls/EntradaConsulta.h"
#include "data/TablasMemoria.h"
#include "controls/Entrada.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/Formularios.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"

namespace vkt {

// The leading code of each button is what reaches Funcion, and ListarClub relies on 5 being the
// e-mail.
const BotonesBarra kBotonesListadoClub{0, 0, 0, 0,
                                       {{1, "Pantalla", "Visualizar informe"},
                                        {2, "Listado", "Imprimir Informe"},
                                        {3, "BAR6", "Generación de Fichero PDF"},
                                        {4, "BAR17", "Generación de Fichero Excel"},
                                        {5, "BAR29", "Envío por Correo Electrónico"}}};

namespace {

// The space between the bar and the groups, and around the groups.
constexpr int kSeparacion = 6, kMargen = 8;

}  // namespace

const std::vector<GrupoClub> kGruposFechasTarjetaClub{{"Acotación", 56}, {"Selección Individual", 56}};

// The height adds up as the bar, then 6 plus its own height for each group, then a margin of 8:
// two groups of 56 give the bar plus 132. The boxes are created before the fields because
// CrearCampos receives them as the places to put the rows.
CamposCreados CrearVentanaClub(TFormulario* Ventana, TBarra*& Barra, int Ancho, const BotonesBarra& Botones,
                               std::function<void(int)> Funcion, const std::vector<CampoFormulario>& Campos,
                               const std::vector<GrupoClub>& Grupos) {
    Barra = CrearBarraLote(Ventana, Ancho, Botones, std::move(Funcion));
    Barra->setFixedWidth(Ancho);
    QList<FilaVentana> filas{{0, {Barra}}};
    std::vector<QWidget*> cajas;
    int alto = Barra->height();
    for (const GrupoClub& g : Grupos) {
        auto* caja = new QGroupBox(QString::fromUtf8(g.Titulo), Ventana);
        caja->setFixedHeight(g.Alto);
        cajas.push_back(caja);
        filas.push_back({kSeparacion, {caja}, kMargen, kMargen});
        alto += kSeparacion + g.Alto;
    }
    CamposCreados c = CrearCampos(Ventana, nullptr, Campos, cajas);
    ApilarFilas(Ventana, filas);
    // No row wider than its group, nor a group than the window.
    for (TEntradaConsulta* e : c.Consultas) e->ColocarControles();
    Ventana->setFixedSize(EnsancharGrupos(QList<QWidget*>(cajas.begin(), cajas.end()), Ancho, kMargen), alto + kMargen);
    // Also serves windows whose table has no card row, hence the test.
    if (c.Contiene(QStringLiteral("ClienteClub"))) c["ClienteClub"]->SetCaracteres(QStringLiteral("0123456789"));
    return c;
}

CampoFormulario CampoTarjetaClub(int Grupo, int X, int Y) {
    return CampoFormulario{"ClienteClub", "", 0, Grupo, TeEdit, Texto, 13, "Nº Tarjeta Cliente", 0, false,
                           {120, "NOMCOM", "BAR,COD,NOMCOM,DNI", false, true, nullptr, "BAR"}}
        .EnPunto(X, Y, 110, 120)
        .ConSalida(220);
}

std::vector<CampoFormulario> FilasFechasClub(const char* TituloFinal, int AnchoTitulo) {
    using C = CampoFormulario;
    return {C{"FechaInicial", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 22, 90, 60),
            C{"FechaFinal", "", 0, -2, TeFechaCalendar, Fecha, 0, TituloFinal}.EnPunto(250, 22, 90, AnchoTitulo)};
}

// The card row belongs to page -3, so the window needs at least two groups, as
// kGruposFechasTarjetaClub has.
std::vector<CampoFormulario> FilasFechasTarjetaClub() {
    std::vector<CampoFormulario> t = FilasFechasClub("A", 30);
    t.push_back(CampoTarjetaClub(-3, 10, 22));
    return t;
}

// Both date rows must exist in Controles, as they do after FilasFechasClub.
void AyudasFechasClub(const CamposCreados& Controles) {
    Controles["FechaInicial"]->setToolTip(QStringLiteral("Fecha Incial"));
    Controles["FechaFinal"]->setToolTip(QStringLiteral("Fecha Final"));
}

// The file number is 0 because the rows are expected from the table that ListarClub attaches. The
// caller owns the component.
std::unique_ptr<TInforme> InformeClub(const QStringList& Cabecera, const QString& Nombre) {
    auto i = std::make_unique<TInforme>();
    i->Aplicacion = ObtenerAplicacion();
    i->Fichero = 0;
    i->TipoLetra = QStringLiteral("Arial");
    i->TamanoLetra = 7;
    i->Horizontal = false;
    i->Cabecera = Cabecera;
    i->Nombre = i->Titulo = Nombre;
    return i;
}

void ListarClub(TInforme& Informe, int Funcion, const QString& Orden, db::TTablaMemoria* Tabla) {
    try {
        Informe.FicheroDataSet = Tabla;
        if (Funcion == 5) Informe.Asunto = Informe.Titulo;
        Informe.Listar(Funcion, Orden);
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
    }
    // The component can outlive the table, which ListarTrabajoClub frees on returning, so it must
    // not keep the pointer.
    Informe.FicheroDataSet = nullptr;
}

void ListarTrabajoClub(int Funcion, const QString& Nombre, const char* Definicion, const QString& Mensaje,
                       const std::function<bool(db::TTablaMemoria&)>& Cargar,
                       const std::function<TInforme&()>& Preparar, const QString& Orden, bool& NoSeguir) {
    std::unique_ptr<db::TTablaMemoria> tabla;
    TInforme* informe = nullptr;
    // Cleared first so that a fault inside Cargar, which skips the assignment below, does not pass
    // for a stop by the user.
    NoSeguir = false;
    try {
        tabla = CrearTablaMemoria(Nombre, QString::fromLatin1(Definicion));
        tabla->CrearTabla();
        AbrirMensaje(Mensaje, true);
        NoSeguir = Cargar(*tabla);
        CerrarMensaje();
        // Preparar runs after the load, even a stopped one, so it can use what Cargar worked out.
        // The component it answers must live until the listing ends, since only its address is
        // kept.
        informe = &Preparar();
    } catch (const db::ErrorBD& e) {
        // The progress window is closed before the notice, as the fault may have come while it was
        // open.
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
        return;
    }
    // The table is still owned here and lives through the whole listing.
    if (!NoSeguir) ListarClub(*informe, Funcion, Orden, tabla.get());
}

QString TarjetaTecleada(const CamposCreados& Controles) {
    return Controles["ClienteClub"]->Valor().toString().trimmed();
}

}  // namespace vkt
