/*
 * Drives the window where receipts are gathered into a bank remittance, saved, listed and turned
 * into the bank's file. The number in Remesa decides the mode: a stored header is loaded,
 * otherwise the form is blank and ready to search for pending receipts. Both ways fill one work
 * table, Lineas, whose INCLU marks tell which receipts count; Recontar turns the marks into totals
 * and into hayRecibos, which must be true to save, list or generate. Listing and file generation
 * save first and then work from the stored remittance named by RemesaCab.
 */
#include "banking/TF30.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "app/Aplicacion.h"
#include "banking/RemesaFicheros.h"
#include "banking/TF10A.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Comprobaciones.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"
// After the record bar: its name CondicionClave is a type there.
#include "einvoice/FilasFichero.h"
#include "platform/report/Salida.h"

namespace vkt {

namespace {

// Value of INCLU on a line that is in the remittance; an empty text leaves the line out.
// Barra1DespuesdeLeer switches a line between the two.
const QString kMarca = QStringLiteral("*");

// The number that opens each entry is the function Barra1Funcion receives, so the two must change
// together. Function 6 has no case of its own there: listings arrive as 21, 22, 23, 25 or 27.
const BotonesBarra kBotonesRemesas{0, 0, 6, 0,
                                   {{1, "Diskette", "Grabar Remesa"},
                                    {2, "Borrado", "Borrar remesa"},
                                    {3, "Nuevo", "Nueva Remesa"},
                                    {5, "Lupa", "Visualizar Recibos Pendientes"},
                                    {6, "Listado", "Imprimir Remesa"},
                                    {8, "BAR17", "Soporte Magnético "},
                                    {9, "BAR1", "Remesa Anterior"},
                                    {11, "BAR2", "Remesa Siguiente"}}};

// The text under the norm, and what it does to the charge-date kind.
const char* const kTextosNorma[7] = {
    "",
    "Formato remesa Norma 58 AEB",
    "Formato remesa Norma 19 AEB",
    "Formato remesa Adeudos directos SEPA 19.14 presentación CORE (adeudo normal 4 días hábiles) formato fichero "
    "electrónico",
    "Formato remesa Adeudos directos SEPA 19.14 presentación CORE (adeudo normal 4 días hábiles) formato ISO 20022",
    "Formato remesa Adeudos directos SEPA 19.14 presentación COR1 (adeudo reducido 3 días hábiles) formato fichero "
    "electrónico",
    "Formato remesa Adeudos directos SEPA 19.14 presentación COR1 (adeudo reducido 3 días hábiles) formato ISO 20022"};

// Today in the yyyymmdd form the date fields take: 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 =
// 20240305. Numbers in this form sort as the dates do.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

void Aviso(const QString& l1, const QString& l2 = QString()) { ui::Avisos().Aviso(l1, l2); }

// Also false when there is no application object, so code behind a true result may use the object
// without testing it again, as FormActivate does.
bool Contabilidad() {
    const TAplicacion* a = ObtenerAplicacion();
    return a && a->ExisteAplicacion[8];
}

// The window, top to bottom: the record bar; the header's fields beside a
// column of the totals, the accounting data and the search; the norm's
// explanation; the grid of the lines, which takes what the window leaves.
constexpr int kAncho = 994, kAlto = 590;
// The right-hand column has to add up to the header's height: totals 54, gap 4, accounting 50, gap
// 4 and search 98 make 210. A change to one of these heights needs the same change in another or
// in kCabecera.
constexpr QSize kCabecera{400, 210}, kTotales{570, 54}, kGrupoContabilidad{400, 50}, kGrupoBusqueda{570, 98};
constexpr int kSeparacion = 4, kAltoExplicacion = 20;
// What the fixed rows leave for the grid: 590 - 39 - 4 - 210 - 4 - 20 - 4 - 4 = 305. The 39 is the
// height given to the bar in the constructor, so both must be changed together.
constexpr int kAltoRejilla = kAlto - 39 - kSeparacion - kCabecera.height() - kSeparacion - kAltoExplicacion -
                             kSeparacion - kSeparacion;

// The totals' places on their panel: beside the accounting database, or in
// its place when the accounting application is absent.
struct LugarTotales {
    QPoint Recibos, Total;
};
constexpr LugarTotales kTotalesConContabilidad{{280, 4}, {280, 29}}, kTotalesSinContabilidad{{0, 4}, {0, 29}};

}  // namespace

// The negative number in an entry chooses the panel that holds the field: -1 is the header, and -2
// to -5 are the accounting group, the search group, the totals and the bar, in the order the
// constructor passes them to CrearCampos. Linea and Incluido are the two entries tied to columns
// of the work table, LIN and INCLU; the others are filled and read by the methods below.
const std::vector<CampoFormulario>& TF30::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        C{"Remesa", "", 0, -1, TeEdit, Entero, 6, "Remesa"}.EnPunto(8, 4, 0, 110),
        C{"Fecha", "", 0, -1, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(8, 29, 80, 110),
        C{"CuentaDeCargo", "", 0, -1, TeEdit, Entero, 4, "Cuenta de Abono", 0, false, {7, "NOM", "COD,NOM,CCC"}}
            .EnPunto(8, 54, 0, 110)
            .ConSalida(190),
        C{"Cuenta", "", 0, -1, TeEdit, Texto, 34, "IBAN"}.EnPunto(8, 79, 260, 110).Con(McSoloMostrar),
        C{"Norma", "", 0, -1, TeOpciones, Entero, 0, "Norma"}.EnPunto(8, 104, 200, 110),
        C{"TipoCargo", "", 0, -1, TeOpciones, Entero, 0, "Fecha Cargo"}.EnPunto(8, 129, 160, 110),
        C{"BDatos", "", 0, -4, TeEdit, Texto, 6, "B. Datos Contabilización"}.EnPunto(0, 4, 0, 150),
        C{"SerieContabilizacion", "", 0, -1, TeEdit, Texto, 5, "Serie", 0, false, {15}}.Con(McOculto | McMayusculas),
        C{"NumeroID", "", 0, -1, TeEdit, Entero, 6, ""}.Con(McOculto),
        C{"TotalRecibos", "", 0, -4, TeEdit, Entero, 6, "Total Recibos"}
            .EnPunto(kTotalesConContabilidad.Recibos.x(), kTotalesConContabilidad.Recibos.y(), 0, 100)
            .Con(McSoloMostrar),
        C{"Total", "", 0, -4, TeEdit, Importe, 0, "Total Remesa"}
            .EnPunto(kTotalesConContabilidad.Total.x(), kTotalesConContabilidad.Total.y(), 100, 100)
            .Con(McSoloMostrar),
        // The accounting references the posting wrote: shown, kept, never typed.
        C{"PeriodoCon", "", 0, -2, TeEdit, Texto, 5, "Periodo"}.EnPunto(8, 18, 0, 60).Con(McSoloMostrar),
        C{"SerieCon", "", 0, -2, TeEdit, Texto, 5, "Serie"}.EnPunto(130, 18, 0, 40).Con(McSoloMostrar),
        C{"DocumentoCon", "", 0, -2, TeEdit, Entero, 8, "Documento"}.EnPunto(230, 18, 0, 70).Con(McSoloMostrar),
        // The search panel "Búsqueda de Recibos".
        C{"AnoBusqueda", "", 0, -3, TeEdit, Entero, 4, "Año"}.EnPunto(8, 18, 0, 40),
        C{"SerieBusqueda", "", 0, -3, TeEdit, Texto, 5, "Serie", 0, false, {15}}.EnPunto(110, 18, 0, 40).Con(
            McMayusculas),
        C{"DesdeFVto", "", 0, -3, TeFechaCalendar, Fecha, 0, "Desde Fec. Vto."}.EnPunto(8, 43, 80, 100),
        C{"FechaVencimiento", "", 0, -3, TeFechaCalendar, Fecha, 0, "Hasta Fec. Vto."}.EnPunto(240, 43, 80, 100),
        C{"Tipo", "", 0, -3, TeEdit, Entero, 3, "Tipo Forma Pago", 0, false, {5}}.EnPunto(8, 68, 0, 100),
        // On the record bar, beside its buttons.
        C{"BitBtn1", "", 0, -5, TeBoton, Texto, 0, "Invertir Selección"}.EnPunto(560, 6, 130),
        // The line of the work table the bar reads.
        C{"Linea", "LIN", 1, -1, TeEdit, Entero, 6, "", 1, true}.Con(McOculto),
        C{"Incluido", "INCLU", 1, -1, TeCheck, Texto, 1, ""}.Con(McOculto),
    };
    return t;
}

// Builds the panels first, then the fields that sit on them, then the work table and its link to
// the bar, and last the event handlers and the report. No remittance is read here: that waits for
// FormActivate, when the window is first shown.
TF30::TF30(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F30"));
    setWindowTitle(QStringLiteral("Remesas Bancarias"));
    setFixedSize(kAncho, kAlto);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotonesRemesas);
    Barra1->SetConstruir(true);
    Barra1->NoDejarOrdenarGrid = true;

    auto* cabecera = new QWidget(this);
    cabecera->setObjectName(QStringLiteral("Cabecera"));
    cabecera->setFixedSize(kCabecera);
    auto* derecha = new QWidget(this);
    derecha->setObjectName(QStringLiteral("PanelDerecho"));
    derecha->setFixedSize(kTotales.width(), kCabecera.height());
    auto* totales = new QWidget(derecha);
    totales->setObjectName(QStringLiteral("TotalesRemesa"));
    totales->setFixedSize(kTotales);
    GrupoContabilidad = new QGroupBox(QStringLiteral("Datos Contabilidad"), derecha);
    GrupoContabilidad->setObjectName(QStringLiteral("GrupoContabilidad"));
    GrupoContabilidad->setFixedSize(kGrupoContabilidad);
    GrupoBusqueda = new QGroupBox(QString::fromUtf8("Búsqueda de Recibos"), derecha);
    GrupoBusqueda->setObjectName(QStringLiteral("GrupoBusqueda"));
    GrupoBusqueda->setFixedSize(kGrupoBusqueda);
    ApilarFilas(derecha, {{0, {totales}}, {kSeparacion, {GrupoContabilidad}}, {kSeparacion, {GrupoBusqueda}}});
    EtiExplicacion = new QLabel(this);
    EtiExplicacion->setObjectName(QStringLiteral("EtiExplicacion"));
    EtiExplicacion->setFixedHeight(kAltoExplicacion);
    EtiExplicacion->setWordWrap(true);
    ListaRecibos = new TTabla(this);
    ListaRecibos->setObjectName(QStringLiteral("ListaRecibos"));
    ListaRecibos->setFixedHeight(kAltoRejilla);
    ApilarFilas(this, {{0, {Barra1}},
                       {kSeparacion, {cabecera, derecha}, 0, 0, 10},
                       {kSeparacion, {EtiExplicacion}, 8, 8},
                       {kSeparacion, {ListaRecibos}, 4, 4}});

    // The order of this panel list is what -2 to -5 in Campos refer to; inserting or swapping a
    // panel moves fields to another place in the window.
    Controles = CrearCampos(cabecera, nullptr, Campos(), {GrupoContabilidad, GrupoBusqueda, totales, Barra1});
    BitBtn1 = Controles.Boton(QStringLiteral("BitBtn1"));
    BitBtn1->setFixedHeight(27);
    Controles.Exigir({"Remesa", "Fecha", "CuentaDeCargo", "Cuenta", "Norma", "TipoCargo", "BDatos",
                      "SerieContabilizacion", "NumeroID", "TotalRecibos", "Total", "PeriodoCon", "SerieCon",
                      "DocumentoCon", "AnoBusqueda", "SerieBusqueda", "DesdeFVto", "FechaVencimiento", "Tipo", "Linea",
                      "Incluido"});
    // The norms of option list 5 of the options catalogue, in their order.
    QStringList normas;
    // Position in this list is the norm's number, which GenerarSoporte and kTextosNorma depend on.
    // An option without text, or a missing application, shows its bare number, so the list keeps
    // six entries and no norm shifts place.
    const TAplicacion* app = ObtenerAplicacion();
    for (int i = 1; i <= 6; ++i) {
        const QString t = app ? app->Opciones[5][size_t(i)] : QString();
        normas << (t.isEmpty() ? QString::number(i) : t);
    }
    E("Norma")->SetItems(normas);
    E("Norma")->EntradaenCombo();
    // The first choice, 1, charges every receipt on the remittance date and the second, 2, on each
    // receipt's due date. NormaSalidaconCambio sets these same values.
    E("TipoCargo")->SetItems({QStringLiteral("Fecha Remesa"), QStringLiteral("Fecha Vtos. recibos")});
    E("TipoCargo")->EntradaenCombo();
    if (!Contabilidad()) {
        GrupoContabilidad->hide();
        E("BDatos")->hide();
    }
    // Without accounting the BDatos field is hidden, and the two totals move left from x = 280 to
    // x = 0 to take up its room.
    const LugarTotales& lugar = Contabilidad() ? kTotalesConContabilidad : kTotalesSinContabilidad;
    E("TotalRecibos")->move(lugar.Recibos);
    E("Total")->move(lugar.Total);

    for (auto [campo, titulo, ancho] :
         {std::tuple{"LIN", "", 30}, {"ANO", "Año", 40}, {"SER", "Serie", 45}, {"FAC", "Factura", 65},
          {"FECF", "Fecha", 75}, {"REC", "Recibo", 52}, {"FVTO", "Fecha Vto.", 75}, {"CLI", "Cliente", 55},
          {"NOM", "", 213}, {"CCC", "IBAN", 200}, {"TOT", "Total", 85}, {"INCLU", "", 20}})
        ListaRecibos->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    ListaRecibos->Columnas = QStringLiteral("3,E0,4,F,5,E0,6,F,7,E0,9,I,10,M1");
    Barra1->SetGrid(ListaRecibos);

    std::unique_ptr<db::TTablaMemoria> tabla = CrearTablaMemoria(QString(), QString::fromLatin1(kEspecificacionRemesa73));
    tabla->CrearTabla();
    // With an application the work table is handed to it, and Lineas points to what it returns.
    // The form then does not own the table and must give it back through
    // CerrarFicheroClientDataSet in the destructor.
    if (TAplicacion* a = ObtenerAplicacion()) Lineas = a->AbrirFicheroClientDataSet(std::move(tabla), NLineas);
    if (!Lineas) {
        // Reached with no application, or when it returned no table. In the first case the table
        // made above was never moved and is used; in the second it is gone and a new one is made.
        // From here propio_ owns the table, and a non-null propio_ tells the destructor that there
        // is nothing to give back.
        propio_ = tabla ? std::move(tabla) : CrearTablaMemoria(QString(), QString::fromLatin1(kEspecificacionRemesa73));
        if (!propio_->Creada()) propio_->CrearTabla();
        Lineas = propio_.get();
    }
    Barra1->Fichero = NLineas;
    // The bar shows a work table: the rights are those of the remittance
    // header and its lines.
    Barra1->FicherosDerechos = [] { return std::vector<int>{29, 30}; };
    Barra1->FicheroDataSet = Lineas;
    // Lines are identified by LIN, held in the hidden Linea field. Barra1DespuesdeLeer reads that
    // field to find the line to mark, so the key has to be tied to it before the bar is
    // initialised.
    Barra1->SetCampoClave(1, E("Linea"));
    Barra1->CampoFoco = E("Linea");
    Barra1->Inicializar(false, false);
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    E("Remesa")->OnSalidaconCambio = [this](QObject*) { RemesaSalidaconCambio(); };
    E("CuentaDeCargo")->OnSalidaconCambio = [this](QObject*) { CuentadeCargoSalidaconCambio(); };
    E("Norma")->OnSalida = [this](QObject*) { NormaSalidaconCambio(); };
    E("SerieBusqueda")->OnSalida = [this](QObject*) { SerieBusquedaExit(); };
    E("SerieContabilizacion")->OnSalida = [this](QObject*) { SerieContabilizacionExit(); };

    // The report is set up once and used again by each listing; Listado changes only the titles,
    // the filter and the heading lines. Its two callbacks read RemesaCab and SiExcel when they
    // run, so Listado must set both before it calls Listar.
    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = 30;
    Informe1->TipoLetra = QStringLiteral("Arial");
    Informe1->TamanoLetra = 7;
    Informe1->Cabecera = QStringList{
        "{1}1{4}SER{5}Serie{7}1{9}1",          "{1}1{4}FAC{5}Factura{7}50{9}2",
        "{1}1{4}REC{5}Recibo{7}110{9}2{25}*",  "{1}1{4}FECF{5}  Fecha{7}160{9}4",
        "{1}1{4}CLI{5}Cliente{7}245{9}2{13}10{14}NOM", "{1}1{4}CCC{5}IBAN{7}650{9}1",
        "{1}1{4}FVTO{5}Fecha Vto.{7}870{9}4",  "{1}1{4}TOT{5}Importe{7}950{9}14{16}*{25}*"};
    // Tag 6 is the IBAN column, the sixth entry of Cabecera. A column inserted before it would
    // need another number here.
    Informe1->OnListaLinea = [](report::TCelda& c, QString& v) {
        if (c.Tag == 6) v = NormalizarIBAN(v, true);
    };
    // The receipt count comes from the stored header, not from the screen. A sheet gets the bare
    // number, such as 12, so that the cell stays numeric; the other outputs get "12 Recibos", or
    // "1 Recibo" for a single one.
    Informe1->OnListaTotales = [this](report::TCelda& c, QString& v) {
        if (c.Tag != 103) return;
        const auto cab = LeerCabeceraRemesa(RemesaCab);
        const int n = cab ? cab->Recibos : 0;
        v = SiExcel ? QString::number(n)
                    : QString::number(n) + (n > 1 ? QStringLiteral(" Recibos ") : QStringLiteral(" Recibo "));
    };
}

// The bar and the grid are child widgets, destroyed by the base class after this form's own
// members. Both must let go of the table here, or they would outlive it while still holding its
// pointer. Only a table that came from the application is closed there; one of the form's own goes
// with propio_.
TF30::~TF30() {
    Barra1->FicheroDataSet = nullptr;
    ListaRecibos->SetDataSet(nullptr);
    if (TAplicacion* app = ObtenerAplicacion(); app && Lineas && !propio_)
        app->CerrarFicheroClientDataSet(Lineas, NLineas);
}

void TF30::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    FormActivate();
}

// Runs its body once, however often the window is shown again; otherwise a second showing would
// wipe the remittance on screen. It reads the default norm and accounting database, which
// InicializarRemesa then uses for each new remittance.
void TF30::FormActivate() {
    if (!PrimerPaso) return;
    PrimerPaso = false;
    int nor = 0;
    QString bdcon, bdsas;
    try {
        ValoresFila f;
        if (LeerFila(AbrirTablaFichero(16), {"NOR", "BDCON", "BDSAS"}, {"COD"}, {1}, f)) {
            nor = EnteroDe(f.value("NOR"));
            bdcon = TextoDe(f.value("BDCON"));
            bdsas = TextoDe(f.value("BDSAS"));
        }
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
    }
    // A configuration that is missing, unreadable or holds 0 falls back to norm 1, so a new
    // remittance starts with a norm chosen.
    NormaDefecto = nor == 0 ? 1 : nor;
    E("TipoCargo")->SetVe(1);
    E("Norma")->SetVe(NormaDefecto);
    NormaSalidaconCambio();
    BDConDefecto.clear();
    if (Contabilidad()) {
        const TAplicacion* a = ObtenerAplicacion();
        // With the web accounting link BDSAS is used as it is, even when empty. Without it an
        // empty BDCON is replaced by the application's own database.
        BDConDefecto = ParametrosActual().EnlaceContabilidadWeb ? bdsas : (bdcon.isEmpty() ? a->BDatos : bdcon);
    }
    InicializarRemesa();
}

// Wraps the function of the same name in the namespace to report a database error and return 1 in
// its place. The vkt:: prefix is essential: without it the method would call itself without end.
int TF30::SiguienteNumeroRemesa() {
    try {
        return vkt::SiguienteNumeroRemesa();
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
        return 1;
    }
}

// Shows the norm's explanation and keeps the charge-date kind in step with it. Norm 1 forces due
// dates (2) and norm 2 the remittance date (1), both with the field locked; norms 3 to 6 unlock it
// and keep its value. Norm 0 leaves the field as it was. Callers that set Norma from code call
// this themselves.
void TF30::NormaSalidaconCambio() {
    const int n = E("Norma")->Ve();
    EtiExplicacion->setText(n >= 0 && n <= 6 ? QString::fromUtf8(kTextosNorma[n]) : QString());
    if (n == 1) E("TipoCargo")->SetVe(2);
    if (n == 2) E("TipoCargo")->SetVe(1);
    if (n != 0) E("TipoCargo")->setEnabled(n > 2);
}

// Returns the window to an empty, new remittance; used at the start and after a save, a deletion,
// a listing or a generated file. The fields are cleared before the next number is asked for, and
// that number then goes through RemesaSalidaconCambio, which is what sets NuevaRemesa and shows
// the search panel.
void TF30::InicializarRemesa() {
    hayRecibos = false;
    for (const char* n : {"Remesa", "Fecha", "CuentaDeCargo", "DocumentoCon", "Tipo", "FechaVencimiento", "NumeroID",
                          "TotalRecibos", "DesdeFVto"})
        E(n)->SetVe(0);
    E("Total")->SetV(0);
    for (const char* n : {"Cuenta", "PeriodoCon", "SerieCon", "SerieBusqueda", "SerieContabilizacion", "BDatos"})
        E(n)->SetText(QString());
    // The bank of the last remittance is not this one's: no name beside an empty code.
    Controles.Consulta(QStringLiteral("CuentaDeCargo"))->AsignarCampoSalida(QString());
    E("Norma")->SetVe(NormaDefecto);
    E("TipoCargo")->SetVe(1);
    NormaSalidaconCambio();
    E("AnoBusqueda")->SetVe(QDate::currentDate().year());
    Lineas->Vaciar();
    Barra1->NuevoMaestro(false);
    ListaRecibos->Refrescar();
    E("Remesa")->SetVe(SiguienteNumeroRemesa());
    RemesaSalidaconCambio();
    E("Fecha")->SetVf(Hoy());
    E("SerieBusqueda")->SetText(ParametrosActual().SerieFacturasClientes);
    E("BDatos")->SetText(BDConDefecto);
    // Filling the fields is not an edit by the user. Without this reset Navegar would ask about
    // unsaved changes on an untouched form.
    Barra1->HayModificacion = false;
    E("CuentaDeCargo")->Foco();
}

// Decides what the number in Remesa means. A header that exists and is not marked Borrada is
// loaded and the search panel is hidden, since the search is for new remittances. With any other
// number the form becomes a new remittance under that number. Zero is ignored and leaves the
// screen as it is.
void TF30::RemesaSalidaconCambio() {
    const int n = E("Remesa")->Ve();
    if (n == 0) return;
    std::optional<CabeceraRemesa> c;
    try {
        c = LeerCabeceraRemesa(n);
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
    }
    if (c && !c->Borrada) {
        CargarRemesa(n);
        NuevaRemesa = false;
        GrupoBusqueda->hide();
        return;
    }
    NuevaRemesa = true;
    GrupoBusqueda->show();
    hayRecibos = false;
    E("CuentaDeCargo")->SetVe(0);
    Controles.Consulta(QStringLiteral("CuentaDeCargo"))->AsignarCampoSalida(QString());
    E("Norma")->SetVe(NormaDefecto);
    E("TipoCargo")->SetVe(1);
    NormaSalidaconCambio();
    E("Cuenta")->SetText(QString());
    for (const char* x : {"Tipo", "FechaVencimiento", "NumeroID", "TotalRecibos"}) E(x)->SetVe(0);
    E("Total")->SetV(0);
    // A number whose header is marked Borrada can be used again, and it keeps the accounting
    // references stored with it. A number with no header starts with them empty.
    E("PeriodoCon")->SetText(c ? c->PeriodoCon : QString());
    E("SerieCon")->SetText(c ? c->SerieCon : QString());
    E("DocumentoCon")->SetVe(c ? c->DocumentoCon : 0);
    Lineas->Vaciar();
    ListaRecibos->Refrescar();
    E("Fecha")->SetVf(Hoy());
    E("AnoBusqueda")->SetVe(QDate::currentDate().year());
    E("SerieBusqueda")->SetText(ParametrosActual().SerieFacturasClientes);
    E("BDatos")->SetText(BDConDefecto);
    Barra1->HayModificacion = false;
    E("CuentaDeCargo")->Foco();
}

void TF30::CuentadeCargoSalidaconCambio() {
    try {
        // The account's name beside its code.
        Controles.Consulta(QStringLiteral("CuentaDeCargo"))->LeerFichero();
        ValoresFila f;
        if (LeerFila(AbrirTablaFichero(7), {"CCC"}, {"COD"}, {E("CuentaDeCargo")->Ve()}, f))
            E("Cuenta")->SetText(TextoDe(f.value("CCC")));
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
    }
}

// Fills the work table and then the fields from a stored remittance. It stops without touching the
// fields if the read fails or finds no header. The vkt:: call is the database function of the same
// name, not this method.
void TF30::CargarRemesa(int Remesa) {
    AbrirMensaje(QString::fromUtf8("Cargando remesa Nº ") + QString::number(Remesa), false);
    std::optional<CabeceraRemesa> c;
    try {
        c = vkt::CargarRemesa(Remesa, *Lineas, [](const QString& l) { ActualizarMensaje(l); });
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        Aviso(e.Mensaje());
        return;
    }
    CerrarMensaje();
    if (!c) return;
    try {
        // Notes the version this screen was loaded from. GrabarRemesa hands it to EscribirRemesa,
        // which can then answer Modificada if another workstation has saved the remittance in the
        // meantime.
        RemesaLeida = VersionRemesa(Remesa);
    } catch (const db::ErrorBD&) {
        // Loaded: a save of this screen then goes without the check.
        RemesaLeida.clear();
    }
    E("Fecha")->SetVf(c->Fecha);
    E("CuentaDeCargo")->SetVe(c->Cuenta);
    try {
        Controles.Consulta(QStringLiteral("CuentaDeCargo"))->LeerFichero();
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
    }
    E("Norma")->SetVe(c->Norma);
    E("TipoCargo")->SetVe(c->TipoCargo);
    E("Cuenta")->SetText(c->CCC);
    E("PeriodoCon")->SetText(c->PeriodoCon);
    E("SerieCon")->SetText(c->SerieCon);
    E("DocumentoCon")->SetVe(c->DocumentoCon);
    E("Tipo")->SetVe(c->Tipo);
    E("SerieContabilizacion")->SetText(c->SerieContabilizacion);
    E("SerieBusqueda")->SetText(c->SerieBusqueda);
    E("FechaVencimiento")->SetVf(c->FVto);
    E("BDatos")->SetText(c->BDatos);
    E("NumeroID")->SetVe(c->NumeroID);
    NormaSalidaconCambio();
    // Set a second time on purpose: NormaSalidaconCambio has just forced the value for norms 1 and
    // 2, and the stored one must win. A norm 2 remittance saved with kind 2 would otherwise show
    // 1.
    E("TipoCargo")->SetVe(c->TipoCargo);
    hayRecibos = c->Recibos > 0;
    E("TotalRecibos")->SetVe(c->Recibos);
    E("Total")->SetV(c->Total);
    ListaRecibos->Refrescar();
}

// Passes the search fields to the database search, which fills Lineas, and then counts the marked
// lines. Database errors are not caught here: Barra1Funcion catches them, closes the progress
// message and shows the error.
void TF30::BuscarRecibosPendientes() {
    BusquedaRemesa b;
    b.Remesa = E("Remesa")->Ve();
    b.Ano = E("AnoBusqueda")->Ve();
    b.Serie = E("SerieBusqueda")->Text().trimmed();
    b.DesdeFVto = E("DesdeFVto")->Vf();
    b.HastaFVto = E("FechaVencimiento")->Vf();
    b.Tipo = E("Tipo")->Ve();
    E("Total")->SetV(0);
    E("TotalRecibos")->SetVe(0);
    // The result of ActualizarMensaje goes back to the search, whereas CargarRemesa discards it.
    vkt::BuscarRecibosPendientes(*Lineas, b, [](const QString& l) { return ActualizarMensaje(l); });
    Recontar();
}

// To be called after each change of the INCLU marks. Totals and hayRecibos come from a fresh count
// of the table instead of being adjusted line by line, so they cannot drift from the marks.
void TF30::Recontar() {
    const Seleccion s = ContarIncluidos(*Lineas);
    hayRecibos = s.Recibos > 0;
    E("TotalRecibos")->SetVe(s.Recibos);
    E("Total")->SetV(s.Total);
}

// Reading a line through the bar is how the user marks it: each read switches INCLU between "*"
// and empty. If the line number is no longer in the table, nothing changes.
void TF30::Barra1DespuesdeLeer() {
    const int lin = E("Linea")->Ve();
    if (!Lineas->Locate({QStringLiteral("LIN")}, {lin})) return;
    Lineas->Edit();
    Lineas->SetValor("INCLU", TextoDe(Lineas->Valor("INCLU")) == kMarca ? QString() : kMarca);
    Lineas->Post();
    E("Incluido")->SetText(TextoDe(Lineas->Valor("INCLU")));
    Barra1->HayModificacion = true;
    Recontar();
    ListaRecibos->Refrescar();
}

// Switches the marks of the whole table in one step. As with a single line, the form counts as
// modified and the totals are taken again before the grid is redrawn.
void TF30::BitBtn1Click() {
    AbrirMensaje(QString::fromUtf8("invirtiendo Selección..."), false);
    InvertirSeleccion(*Lineas);
    Barra1->HayModificacion = true;
    Recontar();
    CerrarMensaje();
    ListaRecibos->Refrescar();
}

void TF30::SerieBusquedaExit() {
    const QString s = E("SerieBusqueda")->Text().trimmed();
    if (s.isEmpty()) return;
    ValoresFila f;
    // A series is refused only when it is found with a TIP other than 2. A blank one, or one that
    // is not in the table, passes.
    if (LeerFila(AbrirTablaFichero(15), {"TIP"}, {"COD"}, {s}, f) && EnteroDe(f.value("TIP")) != 2) {
        Aviso(QStringLiteral("La serie busqueda no es una serie de facturas valida"));
        E("SerieBusqueda")->SetText(QString());
        E("SerieBusqueda")->Foco();
    }
}

void TF30::SerieContabilizacionExit() {
    const QString s = E("SerieContabilizacion")->Text().trimmed();
    if (s.isEmpty()) return;
    ValoresFila f;
    if (LeerFila(AbrirTablaFichero(15), {"TIP"}, {"COD"}, {s}, f) && EnteroDe(f.value("TIP")) != 2) {
        Aviso(QStringLiteral("La serie no pertenece no es una serie de facturas valida"));
        E("SerieContabilizacion")->SetText(QString());
        E("SerieContabilizacion")->Foco();
    }
}

// Collects the header from the fields. Leida is not among them: GrabarRemesa sets it, and replaces
// Codigo too when the number has changed. The receipts are not collected here either;
// EscribirRemesa takes them from Lineas.
CabeceraRemesa TF30::Pantalla() const {
    CabeceraRemesa c;
    c.Codigo = E("Remesa")->Ve();
    c.Fecha = E("Fecha")->Vf();
    c.Cuenta = E("CuentaDeCargo")->Ve();
    c.CCC = E("Cuenta")->Text().trimmed();
    c.Norma = E("Norma")->Ve();
    c.TipoCargo = E("TipoCargo")->Ve();
    c.Tipo = E("Tipo")->Ve();
    c.FVto = E("FechaVencimiento")->Vf();
    c.SerieBusqueda = E("SerieBusqueda")->Text().trimmed();
    c.PeriodoCon = E("PeriodoCon")->Text().trimmed();
    c.SerieCon = E("SerieCon")->Text().trimmed();
    c.DocumentoCon = E("DocumentoCon")->Ve();
    c.SerieContabilizacion = E("SerieContabilizacion")->Text().trimmed();
    c.BDatos = E("BDatos")->Text().trimmed();
    c.NumeroID = E("NumeroID")->Ve();
    return c;
}

// Checks the rights and the required fields, asks what has to be asked, and writes header and
// lines. True means the remittance is stored, with its final number in RemesaCab and in the Remesa
// field. On false a message or a question has already told the user why, or the bar's rights check
// refused, so callers just stop.
bool TF30::GrabarRemesa(int Remesa) {
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar)) return false;
    if (E("Fecha")->Vf() == 0) {
        Aviso(QString::fromUtf8("Deberá indicar fecha de la remesa"));
        E("Fecha")->Foco();
        return false;
    }
    if (E("CuentaDeCargo")->Ve() == 0) {
        Aviso(QString::fromUtf8("Deberá indicar una cuenta de abono"));
        E("CuentaDeCargo")->Foco();
        return false;
    }
    // Every question before the transaction.
    if (Contabilidad() && E("BDatos")->Text().trimmed().isEmpty() &&
        !ui::Avisos().Confirmar(QString::fromUtf8("no ha indicado Base de Datos de contabilización"),
                                QString::fromUtf8("La remesa no se contabilizará, ¿Desea Continuar?"), false)) {
        E("BDatos")->Foco();
        return false;
    }
    const auto otroCodigo = [] {
        return ui::Avisos().Confirmar(QStringLiteral("El Registro ha sido grabado desde otro terminal"),
                                      QStringLiteral("¿Desea que el programa le asigna otro Codigo?"), true);
    };
    int n = Remesa;
    try {
        // The number of a new remittance was proposed when the form was cleared, and another
        // workstation may have used it since. This early look settles the usual case before
        // anything is written; EscribirRemesa still tests it again.
        if (NuevaRemesa) {
            const auto c = LeerCabeceraRemesa(n);
            if (c && !c->Borrada) {
                if (!otroCodigo()) return false;
                n = SiguienteNumeroRemesa();
            }
        }
        // Only GenerarSoporte sets this flag, so a plain save or a listing keeps the presentation
        // number. It stands before the loop so that a retry under another number does not raise it
        // twice.
        if (SiGenerandoDisquette) E("NumeroID")->SetVe(E("NumeroID")->Ve() + 1);
        // Repeats only while the number turns out to be taken. Say 120 is refused with
        // NumeroOcupado: the user accepts another code, 121 is obtained and the header is built
        // again with it. Success and the other refusals leave the loop at once.
        for (;;) {
            CabeceraRemesa c = Pantalla();
            c.Codigo = n;
            // A new remittance has no earlier version to compare, and RemesaLeida may still hold
            // that of one loaded before, so it is passed only for an existing one.
            if (!NuevaRemesa) c.Leida = RemesaLeida;
            AbrirMensaje(QStringLiteral("Grabando Remesa..."), false);
            GrabacionRemesa g;
            try {
                g = EscribirRemesa(c, *Lineas, NuevaRemesa);
            } catch (...) {
                // Closes the progress message before the error travels on to the outer handler,
                // which shows its own message.
                CerrarMensaje();
                throw;
            }
            CerrarMensaje();
            if (g.Resultado == ResultadoRemesa::NumeroOcupado) {
                // Taken after the question: asked again, outside any transaction.
                if (!otroCodigo()) return false;
                n = SiguienteNumeroRemesa();
                continue;
            }
            if (g.Resultado == ResultadoRemesa::Modificada) {
                Aviso(QStringLiteral("El registro ha sido modificado desde otro terminal"));
                return false;
            }
            if (g.Resultado == ResultadoRemesa::ReciboTomado) {
                Aviso(QString::fromUtf8("El Recibo Nº ") + g.Recibo,
                      QStringLiteral("Ha sido incluido en otra remesa desde otro terminal"));
                return false;
            }
            // Callers must use RemesaCab after the save, not the number they passed in, which may
            // have been replaced above.
            RemesaCab = n;
            E("Remesa")->SetVe(n);
            NuevaRemesa = false;
            try {
                // The save itself changed the stored version. Reading it again lets the same
                // screen be saved once more, for instance when GenerarSoporte keeps the remittance
                // open, without being taken for another workstation's change.
                RemesaLeida = VersionRemesa(n);
            } catch (const db::ErrorBD&) {
                // Stored: a later save of this screen then goes without the check.
                RemesaLeida.clear();
            }
            return true;
        }
    } catch (const db::ErrorBD& e) {
        Aviso(QStringLiteral("No se ha podido grabar la remesa"), e.Mensaje());
        return false;
    }
}

// Deletes by the number on screen after asking, and does nothing if that number has no header. The
// form is cleared only once the deletion has succeeded; after an error the remittance stays in
// view.
void TF30::Borrar() {
    if (!Barra1->ConDerecho(OperacionDerecho::Borrar)) return;
    const int n = E("Remesa")->Ve();
    std::optional<CabeceraRemesa> c;
    try {
        c = LeerCabeceraRemesa(n);
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
        return;
    }
    if (!c) return;
    if (!ui::Avisos().Confirmar(QString::fromUtf8("¿Confirma Eliminar la remesa Nº ") + QString::number(n) + u'?',
                                QString(), false))
        return;
    try {
        EliminarRemesa(n);
    } catch (const db::ErrorBD& e) {
        Aviso(QStringLiteral("No se ha podido borrar la remesa"), e.Mensaje());
        return;
    }
    InicializarRemesa();
}

// Moves to the nearest stored code on either side, asking first if there are unsaved changes. With
// codes 3, 5 and 9 and 5 on screen, next takes the smallest code above 5, which is 9, and previous
// the largest below, which is 3. Gaps in the numbering therefore do not matter.
void TF30::Navegar(bool Siguiente) {
    if (Barra1->HayModificacion &&
        !ui::Avisos().Confirmar(QStringLiteral("El Registro se ha modificado y no ha realizar la grabación"),
                                Siguiente ? QStringLiteral("¿Confirma ir al registro siguiente?")
                                          : QStringLiteral("¿Confirma ir al registro anterior?"),
                                false))
        return;
    try {
        const TablaFichero t = AbrirTablaFichero(29);
        QVariantList f;
        const QString sql = QStringLiteral("SELECT %1(%2) FROM %3 WHERE %2 %4 ?")
                                .arg(Siguiente ? QStringLiteral("MIN") : QStringLiteral("MAX"), t.Col("COD"), t.Nombre,
                                     Siguiente ? QStringLiteral(">") : QStringLiteral("<"));
        // MIN and MAX return a row holding null when no code qualifies, so the null test is what
        // detects the first or last remittance. The screen then stays where it is.
        if (!t.Conexion->LeerPrimeraFila(sql, {E("Remesa")->Ve()}, f) || f.isEmpty() || db::EsValorNulo(f[0])) return;
        E("Remesa")->SetVe(EnteroDe(f[0]));
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
        return;
    }
    RemesaSalidaconCambio();
}

// Saves the remittance and lists it from the stored rows. Salida is the bar's function number and
// is passed on to Listar to choose the output.
void TF30::Listado(int Salida) {
    const int n = E("Remesa")->Ve();
    if (n == 0) return;
    if (!hayRecibos) {
        Aviso(QStringLiteral("No ha seleccionado ningun recibo"));
        return;
    }
    SiExcel = report::SalidaListado(Salida) == report::Salida::Hoja;
    // Set before the save as a starting value; GrabarRemesa overwrites it if the remittance ends
    // up under another number, and the filter and title below follow it.
    RemesaCab = n;
    if (!GrabarRemesa(n)) return;
    // Listed after the commit of the save.
    try {
        const auto c = LeerCabeceraRemesa(RemesaCab);
        Informe1->Inicializar();
        Informe1->Titulo = Informe1->Nombre = QStringLiteral("Remesas (Detalle)");
        Informe1->Filtrado.clear();
        Informe1->Filtrado << QStringLiteral("COD=") + QString::number(RemesaCab);
        Informe1->Titulo = QString::fromUtf8("Remesa Nº ") + QString::number(RemesaCab);
        const int fec = c ? c->Fecha : 0;
        // Splits yyyymmdd for display: 20240315 gives 2024, 202403 % 100 = 3 and 15, shown as
        // "15/03/2024". Without a header the date is invalid and the text after the label is
        // empty.
        Informe1->Linea1 = QStringLiteral("Fecha : ") +
                           QDate(fec / 10000, fec / 100 % 100, fec % 100).toString(QStringLiteral("dd/MM/yyyy"));
        Informe1->Linea2 = c && !c->CCC.isEmpty() ? QStringLiteral("IBAN: ") + NormalizarIBAN(c->CCC, true) : QString();
        Informe1->Listar(Salida, QStringLiteral("COD,LIN"));
    } catch (const db::ErrorBD& e) {
        Aviso(QStringLiteral("No se ha podido listar la remesa"), e.Mensaje());
    }
    InicializarRemesa();
}

// Saves the remittance with its presentation number raised by one, then writes the file in the
// format of the chosen norm. It needs a norm, a remittance number and at least one marked receipt.
void TF30::GenerarSoporte() {
    const int norma = E("Norma")->Ve();
    if (norma == 0) {
        MostrarAviso(QStringLiteral("No ha seleccionado norma para generar soporte magnetico"), QString());
        E("Norma")->Foco();
        return;
    }
    const int n = E("Remesa")->Ve();
    if (n == 0) return;
    if (!hayRecibos) {
        Aviso(QStringLiteral("No ha seleccionado ningun recibo"));
        return;
    }
    RemesaCab = n;
    // Tells GrabarRemesa to raise NumeroID. Each way out below must reset it, or the next plain
    // save would raise the number as well.
    SiGenerandoDisquette = true;
    // Kept because GrabarRemesa raises the field before it writes: with 4 on screen a refused save
    // leaves 5, and the 4 is put back.
    const int numeroID = E("NumeroID")->Ve();
    if (!GrabarRemesa(n)) {
        // Nothing was saved: the presentation number stays as it was.
        E("NumeroID")->SetVe(numeroID);
        SiGenerandoDisquette = false;
        return;
    }
    // The file is written after the commit of the save.
    bool quedarse = false;
    try {
        if (norma == 1) {
            AbrirMensaje(QStringLiteral("Generando Soporte..."), false);
            const bool ok = vkt::GenerarNorma58(RemesaCab);
            CerrarMensaje();
            // When GenerarNorma58 returns false the saved remittance stays on screen, so it can be
            // tried again. The other norms always go on to a new one.
            quedarse = !ok;
        } else if (norma == 2) {
            vkt::GenerarNorma19(RemesaCab);
        } else {
            // Norms 3 to 6 become the SEPA formats 1 to 4: CORE flat file, CORE ISO 20022, COR1
            // flat file and COR1 ISO 20022, in the order of kTextosNorma.
            vkt::GenerarSEPA(RemesaCab, norma - 2);
        }
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        Aviso(QStringLiteral("No se ha podido generar el fichero"), e.Mensaje());
    }
    if (!quedarse) InicializarRemesa();
    SiGenerandoDisquette = false;
}

void TF30::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 1:
        if (!hayRecibos) {
            Aviso(QStringLiteral("No ha seleccionado ningun recibo"));
            return;
        }
        // The form is cleared only after a successful save; a refused one keeps the fields and
        // marks for correction.
        if (E("Remesa")->Ve() != 0 && GrabarRemesa(E("Remesa")->Ve())) InicializarRemesa();
        return;
    case 2: Borrar(); return;
    case 3: InicializarRemesa(); return;
    case 5: {
        const int n = E("Remesa")->Ve();
        if (n == 0) return;
        try {
            // Searching would replace the lines in the work table, so it is refused for a stored
            // remittance. A number whose header is marked Borrada counts as free.
            if (const auto c = LeerCabeceraRemesa(n); c && !c->Borrada) {
                Aviso(QString::fromUtf8("La remesa Nº ") + QString::number(n) + QStringLiteral(" ya existe"));
                return;
            }
            AbrirMensaje(QStringLiteral("Leyendo recibos..."), true);
            BuscarRecibosPendientes();
        } catch (const db::ErrorBD& e) {
            CerrarMensaje();
            Aviso(QStringLiteral("No se han podido leer los recibos"), e.Mensaje());
            return;
        }
        ListaRecibos->Refrescar();
        CerrarMensaje();
        return;
    }
    case 8: GenerarSoporte(); return;
    case 9: Navegar(false); return;
    case 11: Navegar(true); return;
    case 21:
    case 22:
    case 23:
    case 25:
    case 27: Listado(Funcion); return;
    default: return;
    }
}

// Registers the remittance form under number 30 together with the mandate form, so one call makes
// both available.
void RegistrarRemesas() {
    RegistrarFormulario(30, [](QWidget* propietario) { return new TF30(propietario); });
    RegistrarMandatoSEPA();
}

}  // namespace vkt
