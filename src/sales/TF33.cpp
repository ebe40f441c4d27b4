// TF33 "Generación facturas por cliente": the field table, the list of the
// customer's open notes, ticking and inverting, the header rules and the
// reset of the window.
#include "sales/TF33.h"

// The bar before the row helpers: its key-condition type and their function share a name.
#include "recordbar/Barra.h"

#include <QDate>
#include <QPushButton>
#include <algorithm>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Importes.h"
#include "data/TablasMemoria.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/ServiciosLotes.h"
#include "rules/ParametrosActual.h"
#include "sales/TF16Comun.h"
#include "sales/TF32.h"

namespace vkt {

namespace {

using C = CampoFormulario;
constexpr int kPanel = -1;

// The numbers 1, 3 and 6 are the values Barra1Funcion compares against, so a button added here
// does nothing until that function gets a branch with the same number.
const BotonesBarra kBotones{0, 0, 0, 0,
                            {{1, "Diskette", "Generar factura"},
                             {3, "Nuevo", "Inicializar pantalla"},
                             {6, "Lupa", "Visualizar albaranes pendientes"}}};

}  // namespace

// The names after the underscore are the ones Valor and SetValor use on Fichero85. A new column
// has to be added here, in the append block of LeerAlbaranesPendientes and, if it is to be seen,
// in the columns of Tabla1. LIN is the field AlternarFila uses to find a row again.
const char* const TF33::kEspecificacion =
    "I_CLI*,I_LIN*,I_ANO,S5_SER,I_COD,I_FEC,I_PAG,R_PORDTO,R_TOT,I_OBR,S1_INCLU";

// The table is built on the first call and then shared by reference. The constructor looks each
// control up by the name given in the first position, so renaming a row here means changing the
// matching string there. TotalFactura is disabled because its value comes only from the ticked
// rows, not from typing.
const std::vector<CampoFormulario>& TF33::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Cliente", "", 0, kPanel, TeEdit, Entero, 6, "Cliente", 0, false, {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)"}}
            .EnPunto(10, 48, 60, 90)
            .ConSalida(260),
        C{"FechaInicial", "", 0, kPanel, TeFechaCalendar, Fecha, 0, "Fecha Inicial"}.EnPunto(10, 74, 90, 90),
        C{"FechaFinal", "", 0, kPanel, TeFechaCalendar, Fecha, 0, "Fecha Final"}.EnPunto(230, 74, 90, 80),
        C{"ObraCabecera", "", 0, kPanel, TeEdit, Entero, 8, "Obra", 0, false, {64, "NOM", "COD(80),NOM(300),NOM_10_CLI(250/Cliente)"}}
            .EnPunto(10, 100, 70, 90)
            .ConSalida(250),
        C{"AnoAux", "", 0, kPanel, TeEdit, Entero, 4, "Año"}.EnPunto(470, 48, 50, 110),
        C{"SerieFacturaAux", "", 0, kPanel, TeEdit, Texto, 5, "Serie de Factura", 0, false, {15}}
            .EnPunto(470, 74, 50, 110)
            .ConSalida(1)
            .Con(McMayusculas),
        C{"Factura", "", 0, kPanel, TeEdit, Entero, 8, "Factura"}.EnPunto(470, 100, 80, 110),
        C{"FechaFactura", "", 0, kPanel, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(470, 126, 90, 110),
        C{"TotalFactura", "", 0, kPanel, TeEdit, Importe, 0, "Total Factura"}.EnPunto(470, 400, 100, 110).Con(McDesactivado),
        C{"BotonGrafico1", "", 0, kPanel, TeBoton, Texto, 0, "Invertir selección"}.EnPunto(10, 400, 140),
    };
    return t;
}

TF33::TF33(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F33"));
    setWindowTitle(QString::fromUtf8("Generación facturas por cliente"));
    setFixedSize(777, 433);
    TAplicacion* app = ObtenerAplicacion();
    Barra1 = CrearBarraMaestra(this, kBotones);

    Controles = CrearCampos(this, nullptr, Campos());
    Cliente = Controles.Consulta("Cliente");
    ObraCabecera = Controles.Consulta("ObraCabecera");
    SerieFacturaAux = Controles.Consulta("SerieFacturaAux");
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    AnoAux = Controles["AnoAux"];
    Factura = Controles["Factura"];
    FechaFactura = Controles["FechaFactura"];
    TotalFactura = Controles["TotalFactura"];
    BotonGrafico1 = Controles.Boton("BotonGrafico1");
    // This is a condition on the rows the series lookup offers, in the same form as the one built
    // for ObraCabecera below.
    SerieFacturaAux->SQLGrid = QStringLiteral("TIP=2");

    Tabla1 = new TTabla(this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->setFixedHeight(236);
    // The header's rows stand by their points between the bar and the grid.
    ApilarFilas(this, {{0, {Barra1}}, {117, {Tabla1}, 10, 10}});
    for (auto [campo, titulo, ancho] : {std::tuple{"ANO", "Año", 45}, {"SER", "Serie", 50}, {"COD", "Albarán", 70},
                                        {"FEC", "Fecha", 80}, {"PAG", "Forma de Pago", 150}, {"CLI", "", 0},
                                        {"OBR", "Obra", 150}, {"PORDTO", "% Dto.", 55}, {"TOT", "Importe", 80},
                                        {"INCLU", "Incluir", 50}})
        Tabla1->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    Tabla1->Columnas = QStringLiteral("0,E,2,E,3,F,4,C(6-NOM),6,C(64-NOM),7,N1,8,M1");
    Barra1->SetGrid(Tabla1);

    // Unnamed: every open window has its own list.
    std::unique_ptr<db::TTablaMemoria> tabla = CrearTablaMemoria(QString(), QString::fromLatin1(kEspecificacion));
    tabla->CrearTabla();
    // The table has one owner at a time. With an application object it is moved there and
    // Fichero85 only points at it; without one, propio_ keeps it. The destructor tells the two
    // cases apart by whether propio_ is set.
    if (app) {
        Fichero85 = app->AbrirFicheroClientDataSet(std::move(tabla), NFichero85);
    } else {
        propio_ = std::move(tabla);
        Fichero85 = propio_.get();
    }
    Barra1->FicheroDataSet = Fichero85;
    if (Fichero85) Barra1->Inicializar(false, false);

    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // Reading a row through the bar is what ticks it: the row's LIN is taken first and handed to
    // AlternarFila. The Eof test keeps an empty list from being toggled.
    Barra1->OnDespuesdeLeer = [this](QObject*) {
        if (Fichero85 && !Fichero85->Eof()) AlternarFila(Fichero85->Valor("LIN").toInt());
    };
    connect(BotonGrafico1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The customer is not among the values ConservarCabecera keeps. A change of customer therefore
    // puts the other header fields back from the kept copies, while a change in one of those
    // fields, in the handlers below, refreshes the copies.
    Cliente->OnSalidaconCambio = [this](QObject*) { ConservarCabecera(false); };
    for (TEntrada* e : {FechaInicial, FechaFinal, AnoAux})
        e->OnSalidaconCambio = [this](QObject*) { ConservarCabecera(true); };
    // The check runs before the copy is taken, so what is kept is the value the check leaves in
    // the field, not the one just typed. The series, date and site handlers follow the same order.
    Factura->OnSalidaconCambio = [this](QObject*) { FacturaSalidaconCambio(), ConservarCabecera(true); };
    SerieFacturaAux->OnSalidaconCambio = [this](QObject*) { SerieFacturaAuxSalidaconCambio(), ConservarCabecera(true); };
    FechaFactura->OnSalidaconCambio = [this](QObject*) { FechaFacturaSalidaconCambio(), ConservarCabecera(true); };
    // The condition is rebuilt at each press of the search button, because the customer may have
    // changed since the last one. With customer 12 the lookup gets "CLI=12"; with no customer the
    // condition is emptied and the sites are not narrowed.
    ObraCabecera->OnPulsaBoton = [this](QObject*) {
        const int c = Cliente->Valor().toInt();
        ObraCabecera->SQLGrid = c != 0 ? QStringLiteral("CLI=") + QString::number(c) : QString();
    };
    ObraCabecera->OnSalidaconCambio = [this](QObject*) { ObraCabeceraSalidaconCambio(), ConservarCabecera(true); };
}

// The bar and the grid let go of the table before it is closed. When propio_ owns it, the table
// dies with the members, which happens before the QWidget base deletes its children, so a grid
// still attached would be left pointing at freed memory.
TF33::~TF33() {
    Barra1->FicheroDataSet = nullptr;
    Barra1->QueryComun = nullptr;
    Tabla1->SetDataSet(nullptr);
    if (TAplicacion* app = ObtenerAplicacion(); app && Fichero85 && !propio_)
        app->CerrarFicheroClientDataSet(Fichero85, NFichero85);
}

void TF33::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // The defaults are set at the first showing only. Without this test, hiding and showing the
    // window again would overwrite the year, series, number and date the user had entered.
    if (!PrimerPaso) return;
    PrimerPaso = false;
    TotalFactura->SetValor(0);
    AnoAux->SetValor(QDate::currentDate().year());
    FechaFactura->SetValor(f16::Hoy());
    const QString serie = ParametrosActual().SerieFacturasClientes.trimmed();
    if (!serie.isEmpty()) SerieFacturaAux->SetValor(serie);
    // A database error leaves the number unset but does not stop the window from opening.
    // ConservarCabecera still runs afterwards, so the kept copies match the screen in either case.
    try {
        if (!serie.isEmpty()) Factura->SetValor(SiguienteNumeroDocumento(19, AnoAux->Valor().toInt(), serie));
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
    ConservarCabecera(true);
}

// With true the screen is copied into the members, with false the members are written back to the
// screen. The customer and the total are left out. A new header field needs a line in both halves,
// otherwise a later restore would miss it or write an old value.
void TF33::ConservarCabecera(bool Guardar) {
    if (Guardar) {
        FecIniCab = FechaInicial->Valor().toInt();
        FecFinCab = FechaFinal->Valor().toInt();
        AnoCab = AnoAux->Valor().toInt();
        SerCab = SerieFacturaAux->Valor().toString();
        FacCab = Factura->Valor().toInt();
        FecCab = FechaFactura->Valor().toInt();
        ObraCab = ObraCabecera->Valor().toInt();
        return;
    }
    FechaInicial->SetValor(FecIniCab);
    FechaFinal->SetValor(FecFinCab);
    AnoAux->SetValor(AnoCab);
    SerieFacturaAux->SetValor(SerCab);
    Factura->SetValor(FacCab);
    FechaFactura->SetValor(FecCab);
    ObraCabecera->SetValor(ObraCab);
}

// Adds up the TOT of the rows marked "*", rounding after each addition so that binary fractions do
// not pile up over a long list. The walk leaves the cursor at the end of the list, so a caller
// that needs its row must find it again.
void TF33::CalcularTotal() {
    double total = 0;
    for (Fichero85->First(); !Fichero85->Eof(); Fichero85->Next())
        if (Fichero85->Valor("INCLU").toString() == QLatin1String("*"))
            total = RedondearImporte(total + Fichero85->Valor("TOT").toDouble());
    TotalFactura->SetValor(total);
}

// Lin is the number given to the row when the list was read, not its position in the grid. A
// number that is not in the list changes nothing.
void TF33::AlternarFila(int Lin) {
    if (!Fichero85->Locate({QStringLiteral("LIN")}, {Lin})) return;
    const bool marcada = Fichero85->Valor("INCLU").toString() == QLatin1String("*");
    Fichero85->Edit();
    Fichero85->SetValor("INCLU", marcada ? QString() : QStringLiteral("*"));
    Fichero85->Post();
    ConservarCabecera(false);
    CalcularTotal();
    // CalcularTotal has walked to the end of the list, so the toggled row is located a second time
    // before the grid is redrawn.
    Fichero85->Locate({QStringLiteral("LIN")}, {Lin});
    Tabla1->Refrescar();
}

void TF33::BitBtn1Click() {
    AbrirMensaje(QString::fromUtf8("invirtiendo Selección..."), false);
    double suma = 0;
    for (Fichero85->First(); !Fichero85->Eof(); Fichero85->Next()) {
        const bool marcada = Fichero85->Valor("INCLU").toString() == QLatin1String("*");
        // The mark is read before it is flipped, so the rows counted are those that end up ticked.
        // With 100 ticked and 50 and 30 unticked, the new total is 80. This gives the total in the
        // same pass, with no call to CalcularTotal.
        if (!marcada) suma = RedondearImporte(suma + Fichero85->Valor("TOT").toDouble());
        Fichero85->Edit();
        Fichero85->SetValor("INCLU", marcada ? QString() : QStringLiteral("*"));
        Fichero85->Post();
    }
    TotalFactura->SetValor(suma);
    CerrarMensaje();
    Fichero85->First();
    Tabla1->Refrescar();
}

// Leaves the list empty and open, so that the caller can append at once; the table is opened again
// only if emptying it left it inactive.
void TF33::VaciarLista() {
    Fichero85->Vaciar();
    if (!Fichero85->Active()) Fichero85->Open();
    Tabla1->Refrescar();
}

// Fills the list with the customer's notes that carry no invoice number and no retention mark. The
// caller checks that a customer has been entered. Any ticks from an earlier reading are lost,
// because the list is emptied first.
void TF33::LeerAlbaranesPendientes() {
    VaciarLista();
    const TablaFichero t = AbrirTablaFichero(17);
    QStringList donde{t.Col("CLI") + QStringLiteral(" = ?")};
    QVariantList v{Cliente->Valor().toInt()};
    // Adds a condition and its bound value together, so the question marks and the values stay in
    // the same order. A zero means the filter is not used. For customer 12 with site 5 and no
    // dates, the bound values are 12 and 5.
    auto anadir = [&](const char* campo, const char* op, int valor) {
        if (valor == 0) return;
        donde << t.Col(QString::fromLatin1(campo)) + u' ' + QString::fromLatin1(op) + QStringLiteral(" ?");
        v << valor;
    };
    anadir("OBR", "=", ObraCabecera->Valor().toInt());
    anadir("FEC", ">=", FechaInicial->Valor().toInt());
    anadir("FEC", "<=", FechaFinal->Valor().toInt());
    // These two conditions bind no values, so they can follow the optional ones without disturbing
    // the order. Both accept NULL as well as the blank value, since a plain comparison would drop
    // rows whose column was never filled.
    donde << QStringLiteral("(%1 = 0 OR %1 IS NULL)").arg(t.Col("FAC"))
          << QStringLiteral("COALESCE(%1, '') IN ('', ' ')").arg(t.Col("RETE"));
    TotalFactura->SetValor(0);
    const auto filas = t.Filas(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM %9 WHERE %10 ORDER BY %1, %2, %3, %4")
                                   .arg(t.Col("ANO"), t.Col("SER"), t.Col("COD"), t.Col("PAG"), t.Col("PORDTO"),
                                        t.Col("FEC"), t.Col("TOT"), t.Col("OBR"), t.Nombre,
                                        donde.join(QStringLiteral(" AND "))),
                               v);
    int lin = 0;
    for (const QVariantList& f : filas) {
        // A true result ends the reading early. The rows appended so far stay in the list and can
        // be ticked and invoiced.
        if (ActualizarMensaje(QString::fromUtf8("Albaran Nº") + QString::number(EnteroDe(f[0])) + u'.' + TextoDe(f[1]) +
                              u'.' + QString::number(EnteroDe(f[2]))))
            break;
        Fichero85->Append();
        Fichero85->SetValor("CLI", Cliente->Valor().toInt());
        // Numbers the rows 1, 2, 3 and so on in reading order. The number must be unique within
        // the list, since ticking finds the row by it alone.
        Fichero85->SetValor("LIN", ++lin);
        Fichero85->SetValor("ANO", EnteroDe(f[0]));
        Fichero85->SetValor("SER", TextoDe(f[1]));
        Fichero85->SetValor("COD", EnteroDe(f[2]));
        Fichero85->SetValor("PAG", EnteroDe(f[3]));
        Fichero85->SetValor("PORDTO", RealDe(f[4]));
        Fichero85->SetValor("FEC", EnteroDe(f[5]));
        Fichero85->SetValor("TOT", RealDe(f[6]));
        Fichero85->SetValor("OBR", EnteroDe(f[7]));
        Fichero85->SetValor("INCLU", QString());
        Fichero85->Post();
    }
    Fichero85->First();
    Tabla1->Refrescar();
}

// Brings the window back to its starting state, both for the "Nuevo" button and after an invoicing
// run. The year and series are set before the number is asked for, because the number depends on
// both. The copies are taken last; otherwise the next restore would bring back the previous
// header.
void TF33::InicializarPantalla() {
    VaciarLista();
    Cliente->SetValor(0);
    Barra1->NuevoMaestro(false);
    FechaInicial->SetValor(0);
    FechaFinal->SetValor(0);
    ObraCabecera->SetValor(0);
    TotalFactura->SetValor(0);
    AnoAux->SetValor(QDate::currentDate().year());
    const QString serie = ParametrosActual().SerieFacturasClientes.trimmed();
    SerieFacturaAux->SetValor(serie);
    try {
        Factura->SetValor(SiguienteNumeroDocumento(19, AnoAux->Valor().toInt(), serie));
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
    FechaFactura->SetValor(f16::Hoy());
    ConservarCabecera(true);
}

void TF33::FacturaSalidaconCambio() {
    ComprobarNumeroLibre(*Factura, AnoAux->Valor().toInt(), SerieFacturaAux->Valor().toString().trimmed(),
                         QStringLiteral("La factura ya existe"));
}

// The number follows the series: the checked series, not the raw text of the field, is used to ask
// for the next one. If the database fails, the notice is shown and the old number stays in the
// field.
void TF33::SerieFacturaAuxSalidaconCambio() {
    try {
        const QString serie = ComprobarSerieFacturacion(SerieFacturaAux->Valor().toString(), *SerieFacturaAux);
        Factura->SetValor(SiguienteNumeroDocumento(19, AnoAux->Valor().toInt(), serie));
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
}

void TF33::FechaFacturaSalidaconCambio() { ComprobarFechaDelAno(*FechaFactura, AnoAux->Valor().toInt()); }

void TF33::ObraCabeceraSalidaconCambio() { ComprobarObraCliente(*ObraCabecera, Cliente->Valor().toInt()); }

// Registers a function that builds the window when option 33 is asked for. Qt::Window makes it a
// window of its own although it has a parent; without the flag it would be drawn inside that
// parent.
void RegistrarFacturacionCliente() {
    RegistrarFormulario(33, [](QWidget* propietario) {
        auto* f = new TF33(propietario);
        f->setWindowFlag(Qt::Window);
        return f;
    });
}

}  // namespace vkt
