/*
 * Loads service prices or customers' contract prices into a memory table, lets the user raise them
 * by one percentage or row by row, and writes them back after confirmation. The bar and the grid
 * work on that same table, so the methods that fill, empty or reprice it finish by refreshing the
 * grid. The type chosen in TipoActualizacion decides which loader runs, which right is checked and
 * which prices are written, so loaded rows must not survive a change of type. IncrementoAnterior
 * and TipoAnterior hold the last accepted percentage and type, and 0 in them means there is none
 * to protect yet.
 */
#include "works/TF142.h"

// The bar before the row helpers: its key-condition type and their function share a name.
#include "recordbar/Barra.h"

#include <QGroupBox>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Importes.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "works/Igualas.h"
#include "works/LecturaAlSalir.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// Negative numbers place a field on a panel instead of a notebook page. -2 and -3 follow the order
// of the group boxes handed to CrearCampos in the constructor, so reordering that list moves the
// fields.
constexpr int kPanel = -1, kSeleccion = -2, kFila = -3;

// The first four numbers point at the bar's own buttons: save is 1, delete 2, new 3, and 0 marks a
// role without a button. Buttons 5, 6 and 8 are handled in Barra1Funcion, so a number changed here
// must change there too.
const BotonesBarra kBotones142{1, 2, 0, 3,
                               {{1, "Diskette", "Grabar Registro"},
                                {2, "Borrado", "Borrar Registro"},
                                {3, "Nuevo", "Insertar Nuevo Registro"},
                                {5, "Nuevo", "Inicializar Pantalla"},
                                {6, "Lupa", "Cargar Igualas de Servicios"},
                                {8, "Diskette", "Confirmar Nuevos Precios"}}};

}  // namespace

const std::vector<CampoFormulario>& TF142::Campos() {
    // Fields with bar number 0 are loose search and option fields with no column. Those with bar
    // number 1 are tied to a column of the work table, and among the visible ones just the
    // percentage and the new price lack McSoloMostrar and can be typed.
    static const std::vector<CampoFormulario> t = {
        C{"TipoActualizacion", "", 0, kSeleccion, TeOpciones, Entero, 1, "Tipo Actualización"}.EnPunto(10, 22, 160, 120),
        C{"IgualaBusqueda", "", 0, kSeleccion, TeEdit, Texto, 6, "Iguala de Servicio", 0, false, {115, "TIT", "COD,TIT"}}
            .EnPunto(10, 48, 70, 120)
            .ConSalida(250)
            .Con(McMayusculas),
        C{"ClienteBusqueda", "", 0, kSeleccion, TeEdit, Entero, 8, "Cliente", 0, false, {10, "NOM", "COD,NOM,NIF", true}}
            .EnPunto(10, 74, 70, 120)
            .ConSalida(250),
        C{"IncrementoGeneral", "", 0, kSeleccion, TeEdit, Numero, 6, "% Incremento"}.EnPunto(520, 22, 60, 100),
        C{"linea", "LIN", 1, kFila, TeEdit, Entero, 8, "", 1}.Con(McOculto),
        C{"LineaCliente", "LINCLI", 1, kFila, TeEdit, Entero, 8, ""}.Con(McOculto),
        C{"Titulo", "TIT", 1, kFila, TeEdit, Texto, 60, ""}.Con(McOculto),
        C{"cliente", "CLI", 1, kFila, TeEdit, Entero, 8, "Cliente", 0, false, {10, "NOM", "COD,NOM", false, true}}
            .EnPunto(10, 22, 70, 60)
            .ConSalida(200)
            .Con(McSoloMostrar),
        C{"Iguala", "IGU", 1, kFila, TeEdit, Texto, 6, "Servicio", 0, false, {115, "TIT", "COD,TIT", false, true}}
            .EnPunto(360, 22, 70, 60)
            .ConSalida(200)
            .Con(McSoloMostrar),
        C{"PrecioAnterior", "PREANT", 1, kFila, TeEdit, Importe, 10, "Precio Anterior"}
            .EnPunto(10, 48, 90, 100)
            .Con(McSoloMostrar),
        C{"Incremento", "POR", 1, kFila, TeEdit, Numero, 6, "% Incremento"}.EnPunto(250, 48, 60, 90),
        C{"NuevoPrecio", "PRE", 1, kFila, TeEdit, Importe, 10, "Nuevo Precio"}.EnPunto(450, 48, 90, 90),
    };
    return t;
}

TF142::TF142(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F142"));
    setWindowTitle(QString::fromUtf8("Actualización Precios"));
    TAplicacion* app = ObtenerAplicacion();
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    Barra1->Aplicacion = app;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotones142);
    Barra1->SetConstruir(true);
    Barra1->Ultimo = true;

    auto* seleccion = new QGroupBox(QString::fromUtf8("Selección"), this);
    seleccion->setObjectName(QStringLiteral("Seleccion"));
    seleccion->setFixedHeight(104);
    auto* fila = new QGroupBox(QStringLiteral("Servicio"), this);
    fila->setObjectName(QStringLiteral("PanelFila"));
    fila->setFixedHeight(82);
    Controles = CrearCampos(this, nullptr, Campos(), {seleccion, fila});
    TipoActualizacion = Controles["TipoActualizacion"];
    IncrementoGeneral = Controles["IncrementoGeneral"];
    Incremento = Controles["Incremento"];
    NuevoPrecio = Controles["NuevoPrecio"];
    PrecioAnterior = Controles["PrecioAnterior"];
    IgualaBusqueda = Controles.Consulta("IgualaBusqueda");
    ClienteBusqueda = Controles.Consulta("ClienteBusqueda");
    cliente = Controles.Consulta("cliente");
    Controles.Exigir({"linea"});
    TipoActualizacion->SetItems({QStringLiteral("Tarifa General"), QStringLiteral("Tarifas de Clientes")});
    TipoActualizacion->EntradaenCombo();

    Tabla1 = new TTabla(this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->setFixedHeight(330);
    ApilarFilas(this, {{0, {Barra1}}, {5, {seleccion}, 10, 10}, {5, {fila}, 10, 10}, {6, {Tabla1}, 10, 10}});
    // The first entry spells out std::tuple so that the element type of the list can be deduced;
    // the others convert to it. The widths add up to 787, which fits the form's 820.
    for (auto [campo, titulo, ancho] :
         {std::tuple{"LIN", "", 1}, {"CLI", "Cliente", 276}, {"IGU", "Servicio", 70}, {"TIT", "", 200},
          {"PREANT", "Pre. Anterior", 90}, {"POR", "% Inc.", 60}, {"PRE", "Nuevo Precio", 90}})
        Tabla1->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    Tabla1->Columnas = QStringLiteral("1,C(10-NOM)");
    Barra1->SetGrid(Tabla1);
    setFixedSize(820, 39 + 5 + 104 + 5 + 82 + 6 + 330 + 10);

    // With an application object the table is handed over to it and FIcBarra is what it returns.
    // Without one the form owns the table through propia_. The destructor relies on propia_ being
    // empty to tell the two cases apart.
    std::unique_ptr<db::TTablaMemoria> tabla =
        CrearTablaMemoria(QStringLiteral("FicBarra_142"), QString::fromLatin1(kEspecificacionPrecios));
    tabla->CrearTabla();
    if (app) {
        FIcBarra = app->AbrirFicheroClientDataSet(std::move(tabla), NFIcBarra);
    } else {
        propia_ = std::move(tabla);
        FIcBarra = propia_.get();
    }
    Barra1->FicheroDataSet = FIcBarra;
    Barra1->SetCampoClave(1, Controles["linea"]);
    Barra1->CampoFoco = Controles["linea"];
    if (FIcBarra) Barra1->Inicializar(false, false);

    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    TipoActualizacion->OnSalidaconCambio = [this](QObject*) { TipoActualizacionSalidaconCambio(); };
    IncrementoGeneral->OnSalidaconCambio = [this](QObject*) { IncrementoGeneralSalidaconCambio(); };
    Incremento->OnSalidaconCambio = [this](QObject*) { IncrementoSalidaconCambio(); };
    LeerAlSalir({IgualaBusqueda, ClienteBusqueda});
}

TF142::~TF142() {
    // The bar and the grid are children of the form, deleted by the base class after propia_ has
    // already been destroyed. Detaching them first keeps them from holding a pointer to a table
    // that is gone.
    Barra1->FicheroDataSet = nullptr;
    Tabla1->SetDataSet(nullptr);
    if (TAplicacion* app = ObtenerAplicacion(); app && FIcBarra && !propia_)
        app->CerrarFicheroClientDataSet(FIcBarra, NFIcBarra);
}

void TF142::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // A form can be shown many times, but the starting choices are set just on the first one, so
    // hiding and showing it again keeps the user's work.
    if (!PrimerPaso) return;
    PrimerPaso = false;
    IncrementoAnterior = 0;
    // With 0 here the handler called below takes type 1 without asking and lays the screen out for
    // it.
    TipoAnterior = 0;
    TipoActualizacion->SetVe(1);
    TipoActualizacionSalidaconCambio();
}

void TF142::RefrescarGrid() {
    Barra1->ActualizarGrid();
    Tabla1->Refrescar();
}

// The general tariff has no customer, so its two customer fields are hidden and column 1 shrinks
// to a width of 1 instead of being removed, which keeps the column positions. The title column
// grows from 200 to 350 to use part of the room.
void TF142::Disponer(int Tipo) {
    const bool clientes = Tipo == 2;
    ClienteBusqueda->setVisible(clientes);
    cliente->setVisible(clientes);
    Tabla1->setColumnWidth(1, clientes ? 276 : 1);
    Tabla1->setColumnWidth(3, clientes ? 200 : 350);
}

void TF142::TipoActualizacionSalidaconCambio() {
    const int tipo = TipoActualizacion->Ve();
    // The question is asked just when there is something to lose: a type accepted earlier, a
    // different one now, and rows in the table.
    if (TipoAnterior != 0 && tipo != TipoAnterior && FIcBarra && FIcBarra->RecordCount() > 0) {
        if (vkt::Confirmar(QStringLiteral("ya hay datos cargados"), QString::fromUtf8("Confirma Cambiar el tipo de actualización"),
                           false)) {
            FIcBarra->Vaciar();
            RefrescarGrid();
        } else {
            // A refusal puts the old type back and leaves the rows and TipoAnterior as they were,
            // so the screen still matches the loaded data.
            TipoActualizacion->SetVe(TipoAnterior);
            Disponer(TipoAnterior);
            return;
        }
    }
    Disponer(tipo);
    TipoAnterior = tipo;
}

void TF142::IncrementoGeneralSalidaconCambio() {
    const double valor = IncrementoGeneral->Valor().toDouble();
    // The first percentage goes in without a question because IncrementoAnterior is 0. Changing 5
    // to 8, or 5 to 0, asks first, and a refusal restores the 5 and touches no row.
    if (IncrementoAnterior != 0 && valor != IncrementoAnterior &&
        !vkt::Confirmar(QStringLiteral("Confirma Incrementar le % indicado"), QStringLiteral("a todos los servicios indicados"),
                        false)) {
        IncrementoGeneral->SetValor(IncrementoAnterior);
        return;
    }
    Barra1->NuevoMaestro(false);
    AbrirMensaje(QStringLiteral("Calculando incremento..."), false);
    IncrementarPrecios(*FIcBarra, valor);
    CerrarMensaje();
    RefrescarGrid();
    IncrementoAnterior = valor;
}

// Works from the previous price, not from the new one, so repeated changes don't pile up: with 200
// before, 5 gives 210, and then 10 gives 220, not 231.
void TF142::IncrementoSalidaconCambio() {
    NuevoPrecio->SetValor(
        RedondearImporte(PrecioAnterior->Valor().toDouble() * (1 + Incremento->Valor().toDouble() / 100)));
}

void TF142::Barra1DespuesdeLeer() { Incremento->setFocus(); }

void TF142::Inicializar() {
    FIcBarra->Vaciar();
    RefrescarGrid();
    Barra1->NuevoMaestro(false);
    // Forgetting the last percentage lets the next one be applied without a question. The type of
    // update is kept, since just the rows and the search fields are cleared.
    IncrementoAnterior = 0;
    IgualaBusqueda->SetValor(QString());
    ClienteBusqueda->SetValor(0);
    IncrementoGeneral->SetValor(0);
    IgualaBusqueda->setFocus();
}

void TF142::Cargar() {
    AbrirMensaje(QStringLiteral("Cargando Datos..."), true);
    NoSeguir = false;
    // The loaders report their progress through this callback and are told to stop when it returns
    // false. NoSeguir stays set once ActualizarMensaje has answered true, so later calls also
    // return false.
    const AvanceIgualas avance = [this](const QString& t) {
        if (ActualizarMensaje(t)) NoSeguir = true;
        return !NoSeguir;
    };
    try {
        if (TipoActualizacion->Ve() == 2)
            CargarTarifasClientes(*FIcBarra, IgualaBusqueda->Valor().toString(), ClienteBusqueda->Valor().toInt(), avance);
        else
            CargarTarifaGeneral(*FIcBarra, IgualaBusqueda->Valor().toString(), avance);
    } catch (const db::ErrorBD& e) {
        // The progress message is closed before the warning opens. The grid is refreshed here too,
        // so it shows what the table holds after a load that failed halfway.
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
        RefrescarGrid();
        return;
    }
    CerrarMensaje();
    RefrescarGrid();
}

void TF142::Confirmar() {
    // The run writes the concepts' prices (by concept) or the customers' lines.
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar, {TipoActualizacion->Ve() == 2 ? 116 : 115})) return;
    // The vkt:: prefix is needed: inside the class the plain name finds the member Confirmar,
    // which hides the function that asks the question.
    if (!vkt::Confirmar(QString::fromUtf8("¿Confirma Actualizar los precios?"), QString(), true)) return;
    AbrirMensaje(QStringLiteral("Actualizando Precios..."), false);
    try {
        // The answer of ActualizarMensaje is dropped here, so unlike the load, the writing cannot
        // be stopped through this callback.
        ActualizarPreciosIgualas(*FIcBarra, TipoActualizacion->Ve() == 2 ? 2 : 1,
                                 [](const QString& t) { ActualizarMensaje(t); });
    } catch (const db::ErrorBD& e) {
        // Nothing was written: the rows stay for another try.
        CerrarMensaje();
        MostrarAviso(QStringLiteral("No se han podido actualizar los precios"), e.Mensaje());
        return;
    }
    CerrarMensaje();
    // Reached just after a successful write. Clearing the rows keeps the same increase from being
    // confirmed a second time over the new prices.
    Inicializar();
}

void TF142::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 5: Inicializar(); break;
    case 6: Cargar(); break;
    case 8: Confirmar(); break;
    default: break;
    }
}

}  // namespace vkt
