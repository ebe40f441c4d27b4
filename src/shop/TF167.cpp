/*
 * Loads a shop's pending orders into work table 423, where the user marks them in a grid; a second
 * window here offers a process that answers with a notice. Activation comes first in both windows,
 * since it opens the work table where there is one and sets up the shop connection that the load
 * relies on. After that the bar sends its button numbers to Barra1Funcion. The marks live in the
 * table's CAR column, so picking a line and inverting the selection both write there and not just
 * on the screen.
 */
#include "shop/TF167.h"

#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "platform/db/DataSet.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/DisposicionMaestro.h"
#include "rules/ParametrosActual.h"
#include "shop/Prestashop.h"
#include "shop/SincronizarTienda.h"

namespace vkt {

namespace {

// Number of the work table that activation opens, the load empties and fills, and the inversion
// rewrites. The grid columns name fields of it.
constexpr int kPedidos = 423;

// The standard save and delete are off; button 3 clears the screen.
const BotonesBarra kBotones167{0, 0, 0, 3,
                               {{1, "Proceso", "Comenzar Proceso"},
                                {3, "Nuevo", "Inicializar Pantalla"},
                                {5, "Cargar", "Cargar pedidos pendientes de procesar"},
                                {7, "BAR17", "Invertir selección"}}};
const BotonesBarra kBotones168{0, 0, 0, 0, {{1, "Proceso", "Comenzar Proceso"}}};

const QString kSinAcceso = QStringLiteral("Se deben de configurar los datos de acceso a la tienda online");
const QString kEnDesarrollo = QStringLiteral("Proceso en Desarrollo");
// First text of the reading notices; the second text tells a failed customer from a failed order
// or list.
const QString kErrorLectura = QStringLiteral("Se ha producido un error en la lectura de los pedidos");

// The shop's connection of the first activation; false (with its message)
// when the shop is not configured.
bool ConectarPedidos(std::unique_ptr<shop::TPrestashop>& Tienda) {
    // An unconfigured shop skips the connection and ends in the notice below, unless Tienda was
    // already set. A refusal from ConexionTiendaPermitida leaves at once, without that notice.
    if (TiendaConfiguradaPedidos()) {
        if (!ConexionTiendaPermitida()) return false;
        Tienda = ConexionTiendaParametros(3);
    }
    if (Tienda) return true;
    MostrarAviso(kSinAcceso, QString());
    return false;
}

}  // namespace

// Looks at the settings alone and makes no request. An address made up of blanks counts as
// missing.
bool TiendaConfiguradaPedidos() {
    const RParametrosActual& p = ParametrosActual();
    return p.PlataformaTiendaOnline != 0 && !p.URLTiendaOnline.trimmed().isEmpty() && !p.ApikeyTiendaOnline.isEmpty();
}

// ---- TF167 -----------------------------------------------------------------------

const std::vector<CampoFormulario>& TF167::Campos() {
    // Built on the first call and kept, so the returned reference stays valid. Both fields are
    // hidden and disabled: the user works in the grid, while Linea carries the key and Cargar the
    // mark.
    static const std::vector<CampoFormulario> t = {
        CampoFormulario{"Linea", "LIN", 1, 0, TeEdit, Entero, 8, "Linea", 1}.Con(McOculto | McDesactivado),
        CampoFormulario{"Cargar", "CAR", 1, 0, TeCheck, Texto, 1, "Cargar Pedido"}.Con(McOculto | McDesactivado),
    };
    return t;
}

TF167::TF167(QWidget* padre) : TFormularioTienda(padre) {
    setWindowTitle(QStringLiteral("Carga de pedidos de tienda Online"));
    resize(820, 480);
    const DisposicionMaestro d = DisponerMaestro(this, kPedidos, kBotones167, 1);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    // Each entry gives the table field, the column title and the width. The first one must keep
    // its explicit std::tuple, because the type of the whole list is deduced from it.
    for (auto [campo, titulo, ancho] : {std::tuple{"FECPED", "Fecha", 90}, {"REFPED", "Referencia", 120},
                                        {"NOMCLI", "Cliente", 250}, {"TOTPED", "Imp. Total", 100},
                                        {"PAGPED", "Forma Pago", 160}, {"CAR", "", 30}})
        Tabla1->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    Tabla1->Columnas = QStringLiteral("0,F,3,M1");
    Barra1->SetGrid(Tabla1);
    Controles = CrearCampos(nullptr, d.Panel, Campos());
    Controles.Exigir({"Linea", "Cargar"});
    Barra1->SetCampoClave(1, Controles["Linea"]);
    Barra1->CampoFoco = Controles["Cargar"];
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
}

TF167::~TF167() = default;

// The table step comes before the shop step, so a database error ends the activation with its own
// message and no connection is attempted.
bool TF167::Activar() {
    // The work table opened empty in the workstation's store; a workstation
    // without one cannot load orders.
    try {
        if (TAplicacion* app = ObtenerAplicacion()) app->AbrirFicheroTemporal(kPedidos);
        Barra1->Inicializar(false, false);
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
        return false;
    }
    if (!ConectarPedidos(PrestaShop)) return false;
    // The line fields are hidden: the keys of the bar start in the grid.
    Barra1->ActualizarGrid();
    Tabla1->setFocus();
    return true;
}

// The codes are those of the buttons in kBotones167. Code 3 has no branch here, and it and other
// codes pass without effect.
void TF167::Barra1Funcion(int Funcion) {
    if (Funcion == 1) MostrarAviso(kEnDesarrollo, QString());
    else if (Funcion == 5) CargarPedidosPendientesProcesar();
    else if (Funcion == 7) CambiarSeleccion();
}

void TF167::Barra1DespuesdeLeer() {
    // Grabacion leads back into this method through the bar's OnDespuesdeLeer. Without this return
    // the nested call would flip the mark again and start another save.
    if (marcando_) return;
    TEntrada* cargar = Controles["Cargar"];
    cargar->SetText(cargar->Text() == QStringLiteral("*") ? QString() : QStringLiteral("*"));
    // The save reads the line again; that read flips nothing.
    marcando_ = true;
    Barra1->Grabacion();
    marcando_ = false;
}

// Needs the connection made by Activar and does nothing without it. The table is emptied before
// the shop is asked, so an empty list or a failed reading leaves no lines from an earlier load.
// Every exit after AbrirMensaje has to call CerrarMensaje, and the failing ones do so before
// showing their notice.
void TF167::CargarPedidosPendientesProcesar() {
    if (!PrestaShop) return;
    if (TAplicacion* app = ObtenerAplicacion()) app->InicializarFicheroTemporal(kPedidos);
    AbrirMensaje(QStringLiteral("Cargando datos de la tienda online"), false);
    const shop::ArrayOfInteger ids = PrestaShop->Pedidos->GetAllPendientes();
    if (ids.isEmpty()) {
        CerrarMensaje();
        MostrarAviso(QStringLiteral("No existen pedidos pendientes de procesar en la tienda online"), QString());
        Barra1->ActualizarGrid();
        return;
    }
    // A failed request comes back as a marked list and not as an exception. It must be recognised
    // before the loop takes its contents for order numbers.
    if (shop::EsMarcaFallo(ids)) {
        CerrarMensaje();
        MostrarAviso(kErrorLectura, QStringLiteral("de la tienda online"));
        Barra1->ActualizarGrid();
        return;
    }
    int linea = 0;
    try {
        for (int id : ids) {
            const shop::TPedidoPrestashop pedido = PrestaShop->Pedidos->Get(id);
            if (pedido.Error > 0) {
                CerrarMensaje();
                MostrarAviso(kErrorLectura, QStringLiteral("de la tienda online"));
                return;
            }
            // The customer is read before the row is inserted, so a failure here leaves no line
            // without its name.
            const shop::TClientePrestashop cliente = PrestaShop->Clientes->Get(pedido.Cliente);
            if (cliente.Error > 0) {
                CerrarMensaje();
                MostrarAviso(kErrorLectura, QStringLiteral("de la tienda online - (Clientes)"));
                return;
            }
            const QStringList clave = {QString::number(++linea)};
            // The values travel as a list: a name holding "ÿ" stays whole. The
            // total as a number, whatever the workstation's decimal separator.
            InsertarRegistroComprobado(kPedidos, clave);
            // The insert above gives just the key; this call fills in the rest. Names and values
            // pair by position, so a field added to one list needs its value at the same place in
            // the other.
            ModificarRegistroComprobado(kPedidos, clave, QStringLiteral("CODPED,REFPED,TOTPED,CAR,FECPED,NOMCLI,PAGPED"),
                                        {QString::number(pedido.Id), pedido.Referencia,
                                         QString::number(pedido.Total, 'g', 15), QStringLiteral("*"),
                                         QString::number(pedido.Fecha), cliente.Nombre, pedido.FormaPago});
        }
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
        return;
    }
    Barra1->ActualizarGrid();
    CerrarMensaje();
}

void TF167::CambiarSeleccion() {
    AbrirMensaje(QStringLiteral("Cambiando el estado de carga"), false);
    try {
        // The lines are collected first and the query ends with its if statement, so the updates
        // do not change a table that is still being walked. A null query leaves the list empty and
        // nothing is written.
        std::vector<std::pair<int, QString>> lineas;
        if (auto q = AbrirConsultaFichero(kPedidos, QStringLiteral("LIN"), QStringLiteral("LIN,CAR"), QString()))
            for (; !q->Eof(); q->Next())
                lineas.emplace_back(q->Valor(QStringLiteral("LIN")).toInt(), q->Valor(QStringLiteral("CAR")).toString());
        for (const auto& [lin, car] : lineas)
            ModificarRegistroComprobado(kPedidos, {QString::number(lin)}, QStringLiteral("CAR"),
                                        {car.trimmed() == QStringLiteral("*") ? QString() : QStringLiteral("*")});
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
        return;
    }
    Barra1->ActualizarGrid();
    CerrarMensaje();
}

// ---- TF168 -----------------------------------------------------------------------

const std::vector<CampoFormulario>& TF168::Campos() {
    static const std::vector<CampoFormulario> t = {
        CampoFormulario{"Label1", "", 0, -1, TeEtiqueta, Texto, 0,
                        "Procesos para actualización de tablas (categorias, caracteristicas, producto) en tienda online"}
            .EnPunto(20, 60, 560),
    };
    return t;
}

// There is no table or grid in this window, so the bar is set up by hand instead of through
// DisponerMaestro.
TF168::TF168(QWidget* padre) : TFormularioTienda(padre) {
    setWindowTitle(QStringLiteral("Carga de pedidos de tienda Online"));
    resize(600, 140);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    // The caption stands by its own point under the bar.
    ApilarFilas(this, {{0, {Barra1}}});
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotones168);
    Barra1->SetConstruir(true);
    Controles = CrearCampos(this, nullptr, Campos());
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

TF168::~TF168() = default;

// With no work table to open, the connection alone decides whether the activation succeeds.
bool TF168::Activar() { return ConectarPedidos(PrestaShop); }

void TF168::Barra1Funcion(int Funcion) {
    if (Funcion == 1) MostrarAviso(kEnDesarrollo, QString());
}

}  // namespace vkt
