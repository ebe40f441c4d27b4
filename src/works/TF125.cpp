/*
 * Edits the delivered and collected quantities of one date, route and deliverer. The three search
 * fields form the key that Dia() reads afresh on every call, so a change in them empties both
 * lists. Control runs from loading the customers, to choosing one, which loads its articles, to
 * choosing or typing an article line. Saving and deleting go to the data file first and touch the
 * in-memory list only once that has succeeded. The enabled state of PanelDetalle is shared by
 * these steps: it tells whether a line may be edited, and saving tests it.
 */
#include "works/TF125.h"

#include <QDate>

#include "recordbar/Barra.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/TablasFichero.h"
#include "einvoice/FilasFichero.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "works/TF125A.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// kBusqueda fields sit on the window itself, kDetalle fields inside PanelDetalle, so the points of
// the latter count from the panel's corner: rows 8 and 34 fit its height of 64.
constexpr int kBusqueda = -1, kDetalle = -2;

// The number that opens each entry is the function Barra1Funcion switches on, so a button added
// here needs its case there.
const BotonesBarra kBotones{0, 0, 0, 0,
                            {{1, "Diskette", "Grabar Producto"},
                             {2, "Borrado", "Borrar Producto"},
                             {3, "Nuevo", "Nuevo Producto"},
                             {5, "Nuevo", "Nuevo Cliente"},
                             {7, "Proceso", "Inicializar Pantalla"},
                             {8, "Proceso", "Cargar Reparto"},
                             {9, "Listado", "Imprimir Nota de Entrega"}}};

// Packs the date into one integer as year, month, day: 7 March 2024 gives 20240000 + 300 + 7 =
// 20240307. Such numbers sort in date order.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

}  // namespace

// Built once and shared by every window. The constructor looks the controls up by the names given
// here, so a name has to change in both places.
const std::vector<CampoFormulario>& TF125::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"RutaBusqueda", "", 0, kBusqueda, TeEdit, Entero, 3, "Ruta", 0, false, {104, "NOM", "COD,NOM"}}
            .EnPunto(10, 46, 50, 80)
            .ConSalida(200),
        C{"RepartidorBusqueda", "", 0, kBusqueda, TeEdit, Entero, 3, "Repartidor", 0, false, {105, "NOM", "COD,NOM"}}
            .EnPunto(10, 72, 50, 80)
            .ConSalida(200),
        C{"FechaBusqueda", "", 0, kBusqueda, TeFechaCalendar, vkt::Fecha, 0, "Fecha"}.EnPunto(400, 46, 90, 50),
        C{"Cliente", "CLI", 0, kBusqueda, TeEdit, Entero, 8, "Cliente"}.EnPunto(10, 240, 70, 80).Con(McDesactivado),
        C{"NombreCliente", "NOM", 0, kBusqueda, TeEdit, Texto, 40, ""}.EnPunto(170, 240, 300, 0).Con(McDesactivado),
        C{"Articulo", "ART", 0, kDetalle, TeEdit, Entero, 8, "Artículo", 0, true,
          {9, "NOM", "COD,NOM,BAR,REF", true}}
            .EnPunto(10, 8, 70, 80)
            .ConSalida(1),
        // Clear of the article's lookup button.
        C{"DescripcionArticulo", "NOM", 0, kDetalle, TeEdit, Texto, 50, ""}.EnPunto(200, 8, 300, 0).Con(McDesactivado),
        C{"Entregado", "ENT", 0, kDetalle, TeEdit, Numero, 10, "Entregado"}.EnPunto(10, 34, 90, 80),
        C{"Recogido", "REC", 0, kDetalle, TeEdit, Numero, 10, "Recogido"}.EnPunto(200, 34, 90, 70),
        C{"Albaran", "ALB", 0, kDetalle, TeEdit, Texto, 25, "Albarán"}.EnPunto(380, 34, 150, 60).Con(McDesactivado),
    };
    return t;
}

TF125::TF125(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F125"));
    setWindowTitle(QString::fromUtf8("Modificación Reparto de dia"));
    setFixedSize(640, 590);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    TablaClientes = new TTabla(this);
    TablaClientes->setFixedHeight(130);
    PanelDetalle = new QWidget(this);
    PanelDetalle->setObjectName(QStringLiteral("PanelDetalle"));
    PanelDetalle->setFixedHeight(64);
    TablaArticulos = new TTabla(this);
    // The gaps between rows leave room for the search fields. The bar ends at 39 and the gap of 60
    // holds the rows at 46 and 72; the customer list then runs from 99 to 229, and the gap of 40
    // holds the customer fields at 240.
    ApilarFilas(this, {{0, {Barra1}}, {60, {TablaClientes}, 10, 10}, {40, {PanelDetalle}, 10, 10},
                       {4, {TablaArticulos}, 10, 10}});
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = 107;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotones);
    Barra1->SetConstruir(true);
    Barra1->Ultimo = true;

    Controles = CrearCampos(this, nullptr, Campos(), {PanelDetalle});
    RutaBusqueda = Controles.Consulta("RutaBusqueda");
    RepartidorBusqueda = Controles.Consulta("RepartidorBusqueda");
    FechaBusqueda = Controles["FechaBusqueda"];
    Cliente = Controles["Cliente"];
    NombreCliente = Controles["NombreCliente"];
    Articulo = Controles.Consulta("Articulo");
    Entregado = Controles["Entregado"];
    Recogido = Controles["Recogido"];
    DescripcionArticulo = Controles["DescripcionArticulo"];
    Albaran = Controles["Albaran"];

    // AnadirFila receives its values in the column order given here, and Locate, Texto, Entero and
    // Real use the column names, so a change in either structure reaches all those calls.
    FicBarraCli_125 = CrearTablaMemoria(QString(), QStringLiteral("I_CLI*,S40_NOM"));
    FicBarraCli_125->CrearTabla();
    FicBarra_125 = CrearTablaMemoria(QString(), QStringLiteral("I_ART*,S40_NOM,R_ENT,R_REC,S25_ALB"));
    FicBarra_125->CrearTabla();
    TablaClientes->AnadirColumna(QStringLiteral("CLI"), QStringLiteral("Cliente"), 80);
    TablaClientes->AnadirColumna(QStringLiteral("NOM"), QStringLiteral("Nombre"), 400);
    TablaArticulos->AnadirColumna(QStringLiteral("ART"), QString::fromUtf8("Artículo"), 80);
    TablaArticulos->AnadirColumna(QStringLiteral("NOM"), QString::fromUtf8("Descripción"), 260);
    TablaArticulos->AnadirColumna(QStringLiteral("ENT"), QStringLiteral("Entregado"), 90, taRightJustify);
    TablaArticulos->AnadirColumna(QStringLiteral("REC"), QStringLiteral("Recogido"), 90, taRightJustify);
    TablaClientes->SetDataSet(FicBarraCli_125.get());
    TablaArticulos->SetDataSet(FicBarra_125.get());
    // An empty list has no row to read a code from, hence the count test here and in the article
    // list.
    TablaClientes->OnEntrada = [this](TColumn&) {
        if (FicBarraCli_125->RecordCount() > 0) ElegirCliente(FicBarraCli_125->Entero("CLI"));
    };
    TablaArticulos->OnEntrada = [this](TColumn&) {
        if (FicBarra_125->RecordCount() > 0) ElegirArticulo(FicBarra_125->Entero("ART"));
    };
    PanelDetalle->setEnabled(false);

    // Saving takes its key from these fields, not from the loaded rows. Lines left over from the
    // former values would otherwise be written under another date, route or deliverer.
    for (TEntrada* e : {static_cast<TEntrada*>(RutaBusqueda), static_cast<TEntrada*>(RepartidorBusqueda),
                        FechaBusqueda})
        e->OnSalidaconCambio = [this](QObject*) { BusquedaCambiada(); };
    Articulo->OnSalidaconCambio = [this](QObject*) { ArticuloSalidaconCambio(); };
    // Leaving the last quantity goes back to the article, which closes the keyboard loop of the
    // entry line.
    Recogido->OnSalida = [this](QObject*) { Articulo->Foco(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // Runs the chooser modally and returns its code by value before the dialog is destroyed. A
    // dialog closed without accepting still holds 0.
    PedirCliente = [this] {
        TF125A d(this);
        d.exec();
        return d.ClienteElegido;
    };
}

// The grids are child widgets, destroyed by the QWidget base after the members of this class. They
// must let go of the memory tables here, or they would outlive the data they point to.
TF125::~TF125() {
    TablaClientes->SetDataSet(nullptr);
    TablaArticulos->SetDataSet(nullptr);
}

void TF125::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // Qt sends a show event each time the window reappears; only the first one may reset the
    // screen, or hiding and showing it would lose the loaded day.
    if (!PrimerPaso) return;
    PrimerPaso = false;
    Inicializar();
}

DiaReparto TF125::Dia() const {
    return {FechaBusqueda->Valor().toInt(), RutaBusqueda->Valor().toInt(), RepartidorBusqueda->Valor().toInt()};
}

// Database errors thrown by any of the functions end here. The progress message is closed first
// because a load that throws midway never reaches its own CerrarMensaje.
void TF125::Barra1Funcion(int Funcion) {
    try {
        switch (Funcion) {
        case 1: Grabar(); break;
        case 2: Borrar(); break;
        case 3: NuevaLinea(); break;
        case 5: NuevoClienteF5(); break;
        case 7: Inicializar(); break;
        case 8: Cargar(); break;
        case 9: ImprimirNota(); break;
        default: break;
        }
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(QStringLiteral("Error en el reparto"), e.Mensaje());
    }
}

// Detaches the grid, moves to the first row and attaches it again, so the grid shows the changed
// rows from the top. The former current row is lost; code that needs a given row afterwards must
// use Locate.
void TF125::Refrescar(TTabla* t, db::TTablaMemoria* d) {
    t->SetDataSet(nullptr);
    d->First();
    t->SetDataSet(d);
}

// Clears the entry fields alone. The lists, the chosen customer and the state of the panel stay as
// they are.
void TF125::VaciarLineas() {
    Articulo->SetValor(0);
    Entregado->SetValor(0);
    Recogido->SetValor(0);
    DescripcionArticulo->SetValor(QString());
    Albaran->SetValor(QString());
}

void TF125::BusquedaCambiada() {
    // Nothing loaded for other search values stays on screen.
    FicBarraCli_125->Vaciar();
    FicBarra_125->Vaciar();
    Refrescar(TablaClientes, FicBarraCli_125.get());
    Refrescar(TablaArticulos, FicBarra_125.get());
    // A customer of 0 is what makes saving, deleting, adding a line and printing stop, so clearing
    // it matters as much as emptying the lists.
    Cliente->SetValor(0);
    NombreCliente->SetValor(QString());
    VaciarLineas();
    PanelDetalle->setEnabled(false);
}

void TF125::Inicializar() {
    BusquedaCambiada();
    FechaBusqueda->SetValor(Hoy());
    RutaBusqueda->SetValor(0);
    RepartidorBusqueda->SetValor(0);
    RutaBusqueda->Foco();
}

// Leaves the screen with customers listed but none chosen: the article list is emptied and the
// panel locked until ElegirCliente runs. With an incomplete key nothing on screen changes.
void TF125::Cargar() {
    if (!Dia().Completo()) {
        MostrarAviso(QString::fromUtf8("Deberá indicar datos del reparto a Cargar"), QString());
        return;
    }
    Cliente->SetValor(0);
    NombreCliente->SetValor(QString());
    VaciarLineas();
    CargarClientesReparto();
    FicBarra_125->Vaciar();
    Refrescar(TablaArticulos, FicBarra_125.get());
    PanelDetalle->setEnabled(false);
}

void TF125::CargarClientesReparto() {
    const DiaReparto d = Dia();
    FicBarraCli_125->Vaciar();
    AbrirMensaje(QStringLiteral("Cargardo Reparto..."), false);
    const TablaFichero t = AbrirTablaFichero(107), c = AbrirTablaFichero(10);
    // Data file 107 has one row per article, so DISTINCT reduces a customer with five articles to
    // one line. The LEFT JOIN keeps customers that have no record in file 10; their name is then
    // null. The bound values must follow the order date, route, deliverer.
    const auto filas = t.Filas(
        QStringLiteral("SELECT DISTINCT r.%1, c.%2 FROM %3 r LEFT JOIN %4 c ON c.%5 = r.%1 WHERE r.%6 = ? AND r.%7 = ? "
                       "AND r.%8 = ? ORDER BY r.%1")
            .arg(t.Col("CLI"), c.Col("NOM"), t.Nombre, c.Nombre, c.Col("COD"), t.Col("FEC"), t.Col("RUTA"),
                 t.Col("REPAR")),
        {d.Fecha, d.Ruta, d.Repartidor});
    for (const QVariantList& f : filas) {
        ActualizarMensaje(QStringLiteral("Cliente: ") + TextoDe(f[1]));
        FicBarraCli_125->AnadirFila({EnteroDe(f[0]), TextoDe(f[1])});
    }
    CerrarMensaje();
    Refrescar(TablaClientes, FicBarraCli_125.get());
}

void TF125::CargarArticulosCliente() {
    const DiaReparto d = Dia();
    FicBarra_125->Vaciar();
    AbrirMensaje(QStringLiteral("Cargardo Articulos Reparto..."), false);
    const TablaFichero t = AbrirTablaFichero(107), a = AbrirTablaFichero(9);
    // QString::arg takes nine texts in this call and fills %1 to %9; the second call then fills
    // %10 to %14. The columns are read below by position, so the SELECT order and the f[] indexes
    // must change together.
    const auto filas = t.Filas(
        QStringLiteral("SELECT r.%1, a.%2, r.%3, r.%4, r.%5, r.%6, r.%7 FROM %8 r LEFT JOIN %9 a ON a.%10 = r.%1 "
                       "WHERE r.%11 = ? AND r.%12 = ? AND r.%13 = ? AND r.%14 = ? ORDER BY r.%1")
            .arg(t.Col("ART"), a.Col("NOM"), t.Col("ENT"), t.Col("REC"), t.Col("AALB"), t.Col("SALB"), t.Col("CALB"),
                 t.Nombre, a.Nombre)
            .arg(a.Col("COD"), t.Col("FEC"), t.Col("RUTA"), t.Col("REPAR"), t.Col("CLI")),
        {d.Fecha, d.Ruta, d.Repartidor, Cliente->Valor().toInt()});
    for (const QVariantList& f : filas) {
        ActualizarMensaje(QStringLiteral("Articulo: ") + TextoDe(f[1]));
        // CALB of 0 means the line is on no delivery note, and ALB then stays empty.
        // ElegirArticulo relies on that emptiness to decide whether the line can be edited.
        const int calb = EnteroDe(f[6]);
        FicBarra_125->AnadirFila({EnteroDe(f[0]), TextoDe(f[1]), RealDe(f[2]), RealDe(f[3]),
                                  calb != 0 ? ReferenciaAlbaran(EnteroDe(f[4]), TextoDe(f[5]), calb) : QString()});
    }
    CerrarMensaje();
    Refrescar(TablaArticulos, FicBarra_125.get());
}

void TF125::ElegirCliente(int c) {
    // Locate also makes the row current, which the reads of its columns below depend on. A code
    // that is not listed leaves the screen untouched.
    if (!FicBarraCli_125->Locate({QStringLiteral("CLI")}, {c})) return;
    Cliente->SetValor(c);
    NombreCliente->SetValor(FicBarraCli_125->Texto("NOM"));
    VaciarLineas();
    if (c == 0) return;
    // The query takes the customer from the Cliente field, so the field has to be set before this
    // call.
    CargarArticulosCliente();
    PanelDetalle->setEnabled(true);
}

void TF125::ElegirArticulo(int a) {
    if (!FicBarra_125->Locate({QStringLiteral("ART")}, {a})) return;
    Articulo->SetValor(a);
    DescripcionArticulo->SetValor(FicBarra_125->Texto("NOM"));
    Entregado->SetValor(FicBarra_125->Real("ENT"));
    Recogido->SetValor(FicBarra_125->Real("REC"));
    Albaran->SetValor(FicBarra_125->Texto("ALB"));
    // A line with a delivery note reference is shown but locked. Choosing a line without one
    // unlocks the panel again.
    PanelDetalle->setEnabled(FicBarra_125->Texto("ALB").isEmpty());
}

void TF125::NuevaLinea() {
    if (Cliente->Valor().toInt() == 0) {
        MostrarAviso(QString::fromUtf8("Deberá seleccionar antes un cliente"), QString());
        PanelDetalle->setEnabled(false);
        return;
    }
    // The panel may still be locked by a line on a delivery note that was looked at before, so a
    // new line has to enable it.
    VaciarLineas();
    PanelDetalle->setEnabled(true);
    Articulo->Foco();
}

// Fills the description and asks before accepting an article whose NOACT is "*". A refusal clears
// the code and returns to the field; a code without a record leaves the description as it was.
void TF125::ArticuloSalidaconCambio() {
    const int a = Articulo->Valor().toInt();
    if (a == 0) return;
    ValoresFila f;
    if (!LeerFila(AbrirTablaFichero(9), {"NOM", "NOACT"}, {"COD"}, {a}, f)) return;
    DescripcionArticulo->SetValor(TextoDe(f.value("NOM")));
    if (TextoDe(f.value("NOACT")) != QLatin1String("*")) return;
    if (Confirmar(QString::fromUtf8("El artículo seleccionado no se encuentra activo"),
                  QString::fromUtf8("¿Desea seleccionarlo de todos modos?"), false))
        return;
    Articulo->SetValor(0);
    DescripcionArticulo->SetValor(QString());
    Articulo->Foco();
}

void TF125::Grabar() {
    const int cliente = Cliente->Valor().toInt(), art = Articulo->Valor().toInt();
    // The panel test stops a save while the line on screen is locked, even though a customer is
    // chosen.
    if (cliente == 0 || !PanelDetalle->isEnabled()) {
        MostrarAviso(QString::fromUtf8("Deberá seleccionar antes un cliente"), QString());
        return;
    }
    if (art == 0) {
        MostrarAviso(QString::fromUtf8("Deberá indicar el artículo"), QString());
        Articulo->Foco();
        return;
    }
    // The name is read again because a line new to the list is added below with it.
    ValoresFila f;
    LeerFila(AbrirTablaFichero(9), {"NOM"}, {"COD"}, {art}, f);
    DescripcionArticulo->SetValor(TextoDe(f.value("NOM")));
    const double ent = Entregado->Valor().toDouble(), rec = Recogido->Valor().toDouble();
    // One quantity is enough: 0 delivered and 3 collected is saved, 0 and 0 is not.
    if (ent == 0 && rec == 0) {
        MostrarAviso(QString::fromUtf8("Deberá indicar Cantidad entregada o recogida"), QString());
        return;
    }
    QString nota;
    // On false the data file refused the change and nota names the delivery note. The list and the
    // typed figures then stay as they are.
    if (!GrabarEntrega(Dia(), cliente, art, ent, rec, nota)) {
        MostrarAviso(QStringLiteral("El reparto indicado no se puede MODIFICAR, esta Albarando"),
                     QString::fromUtf8("Nº albaran: ") + nota);
        return;
    }
    // The list keeps one row per article: saving article 12 with 5 and later with 7 updates its
    // row instead of adding a second. A row added here carries no delivery note reference.
    if (!FicBarra_125->Locate({QStringLiteral("ART")}, {art})) {
        FicBarra_125->AnadirFila({art, TextoDe(f.value("NOM")), ent, rec, QString()});
    } else {
        FicBarra_125->Edit();
        FicBarra_125->SetValor("ENT", ent);
        FicBarra_125->SetValor("REC", rec);
        FicBarra_125->Post();
    }
    Refrescar(TablaArticulos, FicBarra_125.get());
    VaciarLineas();
    Articulo->Foco();
}

// Works on the codes in the entry fields, not on the grid's current row, and does nothing without
// both. The row leaves the list only after BorrarEntrega has accepted the deletion.
void TF125::Borrar() {
    const int cliente = Cliente->Valor().toInt(), art = Articulo->Valor().toInt();
    if (cliente == 0 || art == 0) return;
    QString nota;
    if (!BorrarEntrega(Dia(), cliente, art, nota)) {
        MostrarAviso(QStringLiteral("El reparto indicado no se puede BORRAR, esta Albarando"),
                     QString::fromUtf8("Nº albaran: ") + nota);
        return;
    }
    if (FicBarra_125->Locate({QStringLiteral("ART")}, {art})) FicBarra_125->Delete();
    Refrescar(TablaArticulos, FicBarra_125.get());
    VaciarLineas();
}

void TF125::NuevoClienteF5() {
    // Reset first, so that closing the chooser, or having no PedirCliente set, does not reuse the
    // customer of an earlier call.
    NuevoCliente = 0;
    if (PedirCliente) NuevoCliente = PedirCliente();
    if (NuevoCliente != 0) NuevoClienteElegido(NuevoCliente);
}

// A customer not yet listed is added to the memory list only. Nothing reaches file 107 until a
// line is saved, so loading the day again drops a customer left without lines. The row must exist
// before ElegirCliente, which looks it up; NuevaLinea then puts the cursor on the article.
void TF125::NuevoClienteElegido(int c) {
    if (!FicBarraCli_125->Locate({QStringLiteral("CLI")}, {c})) {
        ValoresFila f;
        LeerFila(AbrirTablaFichero(10), {"NOM"}, {"COD"}, {c}, f);
        FicBarraCli_125->AnadirFila({c, TextoDe(f.value("NOM"))});
        Refrescar(TablaClientes, FicBarraCli_125.get());
        ElegirCliente(c);
        NuevaLinea();
        return;
    }
    ElegirCliente(c);
}

void TF125::ImprimirNota() {
    const int c = Cliente->Valor().toInt();
    if (c == 0) return;
    ImprimirNotaEntregaCliente(Dia(), c);
}

}  // namespace vkt
