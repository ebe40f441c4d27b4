// TF45 "Impresión de facturas": the field table, the load of the invoices,
// ticking, inverting, the address change, the Facturae files and printing.
#include "reporting/TF45.h"

// The bar before the row helpers: its key-condition type and their function share a name.
#include "recordbar/Barra.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"
#include "reporting/TF45A.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// Containers of the fields, matching the list the constructor gives CrearCampos: -1 is the window
// itself, -2 the first entry (acotacion) and -3 the second (salidas). Reordering that list moves
// fields into the wrong container.
constexpr int kPanel = -1, kAcotacion = -2, kSalidas = -3;

const BotonesBarra kBotones{0, 0, 0, 0, {{1, "Lupa", "Cargar Facturas"}, {2, "Nuevo", "Inicializar Pantalla"}}};

// The number as shown in the NFAC column and in the messages: year 2024, series A and code 15 give
// "2024.A.15".
QString NumeroFactura(int Ano, const QString& Serie, int Codigo) {
    return QString::number(Ano) + u'.' + Serie + u'.' + QString::number(Codigo);
}

}  // namespace

// The field names here are used as plain text by CargarFacturas, by the grid columns and by the
// conditions given to Seleccion, so a renamed field must change in all of them. INCLU, SIFACE and
// MODFAE are one-character marks, set when they hold "*".
const char* const TF45::kEspecificacion =
    "I_LIN*,S20_NFAC,I_ANO,S5_SER,I_COD,I_FEC,I_CLI,S40_NOMCLI,R_TOT,S150_MAIL,S1_SIFACE,I_COPFAC,I_FACTUE,S1_MODFAE,"
    "I_ENVIO,S1_INCLU,I_IMPRE";
const char* const TF45::kEspecificacionLog = "I_LIN*,S200_Mail,I_CLI,S150_LOG";

// Built once and shared by every instance of the window. The constructor looks the fields up by
// the names in the first column, so a name changed here must change there too. The hidden fields
// take no place on screen; Linea is the one the bar uses as its key.
const std::vector<CampoFormulario>& TF45::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"FacturaInicial", "", 0, kAcotacion, TeEdit, Entero, 8, "Factura "}.EnPunto(10, 22, 80, 60),
        C{"FacturaFinal", "", 0, kAcotacion, TeEdit, Entero, 8, "Factura"}.EnPunto(200, 22, 80, 60),
        C{"FechaInicial", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 50, 90, 60),
        C{"FechaFinal", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(200, 50, 90, 60),
        C{"Serie", "SER", 1, kAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15}}
            .EnPunto(390, 22, 50, 50)
            .ConSalida(180)
            .Con(McMayusculas),
        C{"Cliente", "CLI", 1, kAcotacion, TeEdit, Entero, 8, "Cliente", 0, false, {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(390, 50, 80, 50)
            .ConSalida(250),
        C{"Linea", "LIN", 1, kPanel, TeEdit, Entero, 8, ""}.Con(McOculto),
        C{"Incluir", "INCLU", 1, kPanel, TeEdit, Texto, 1, ""}.Con(McOculto),
        C{"Entrada1", "CLI", 1, kPanel, TeEdit, Entero, 8, ""}.Con(McOculto),
        C{"Mail", "MAIL", 1, kPanel, TeEdit, Texto, 150, ""}.Con(McOculto),
        C{"PanelGenerarFacturae", "", 0, kPanel, TeBoton, Texto, 0, "Generar  factura-e"}.EnPunto(10, 520, 150),
        C{"PanelBarraEmitir", "", 0, kPanel, TeBoton, Texto, 0, "Emitir facturas"}.EnPunto(170, 520, 150),
        C{"PanelInvertirSeleccion", "", 0, kPanel, TeBoton, Texto, 0, "Invertir selección"}.EnPunto(330, 520, 150),
        C{"PanelCambiarEmail", "", 0, kPanel, TeBoton, Texto, 0, "Cambiar Email"}.EnPunto(490, 520, 150),
        // The output choice of the issue panel, offered above it when pressed.
        C{"SalidaImpresora", "", 0, kSalidas, TeBoton, Texto, 0, "Impresora"}.EnPunto(0, 0, 145),
        C{"SalidaCorreo", "", 0, kSalidas, TeBoton, Texto, 0, "Correo electrónico"}.EnPunto(150, 0, 145),
    };
    return t;
}

TF45::TF45(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F45"));
    setWindowTitle(QString::fromUtf8("Impresión de facturas"));
    setFixedSize(1000, 560);
    TAplicacion* app = ObtenerAplicacion();
    Barra1 = CrearBarraMaestra(this, kBotones);

    auto* acotacion = new QGroupBox(QString::fromUtf8("Acotación"), this);
    acotacion->setFixedHeight(82);
    // The issue panel's output choice (the printer or e-mail only) stands
    // right above its button, shown when that is pressed.
    auto* salidas = new QWidget(this);
    salidas->setObjectName(QStringLiteral("SalidasEmitir"));
    salidas->resize(300, 28);
    Controles = CrearCampos(this, nullptr, Campos(), {acotacion, salidas});
    FacturaInicial = Controles["FacturaInicial"];
    FacturaFinal = Controles["FacturaFinal"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Serie = Controles.Consulta("Serie");
    Cliente = Controles.Consulta("Cliente");
    // Only series of type 2 are offered for choice, the type the receipts window also demands of
    // an invoice series.
    Serie->SQLGrid = QStringLiteral("TIP=2");
    Serie->setToolTip(QStringLiteral("Serie Factura"));
    PanelGenerarFacturae = Controles.Boton("PanelGenerarFacturae");
    PanelBarraEmitir = Controles.Boton("PanelBarraEmitir");
    PanelInvertirSeleccion = Controles.Boton("PanelInvertirSeleccion");
    PanelCambiarEmail = Controles.Boton("PanelCambiarEmail");
    Controles.Exigir({"Linea", "Incluir", "Entrada1", "Mail"});
    // A row of the list is read by its line: a click on it, or Space on the
    // current one, ticks or unticks that invoice.
    Barra1->SetCampoClave(1, Controles["Linea"]);

    Tabla1 = new TTabla(this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->setFixedHeight(380);
    // The bar on top, the range under it and the invoices' grid below; the
    // panel's buttons stand under the grid at their own places.
    ApilarFilas(this, {{0, {Barra1}}, {5, {acotacion}, 10, 10}, {6, {Tabla1}, 10, 10}});
    for (auto [campo, titulo, ancho] :
         {std::tuple{"LIN", "", 1}, {"INCLU", "", 20}, {"NFAC", "Nº Factura", 110}, {"FEC", "Fecha", 80},
          {"CLI", "", 0}, {"NOMCLI", "Cliente", 230}, {"TOT", "Importe", 90}, {"MAIL", "Email", 200},
          {"SIFACE", "Factura-e", 65}, {"FACTUE", "Fecha", 80}, {"MODFAE", "Mod.", 40}})
        Tabla1->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), ancho);
    // The numbers are column positions counted from 0: 3 is FEC and 9 is FACTUE, the two dates,
    // and 6 is TOT, the amount. Inserting a column above means renumbering here and in
    // FormActivate.
    Tabla1->Columnas = QStringLiteral("3,F,6,M1,9,F");
    Tabla1->SetMarcarConEspacio(true);
    Barra1->SetGrid(Tabla1);

    std::unique_ptr<db::TTablaMemoria> tabla =
        CrearTablaMemoria(QStringLiteral("FicBarra_45"), QString::fromLatin1(kEspecificacion));
    tabla->CrearTabla();
    // With an application, the work table is handed over to it and NFicBarra keeps the number
    // needed to close it again. Without one, the window owns the table through propio_. FicBarra
    // points to the table in both cases and never owns it.
    if (app) {
        FicBarra = app->AbrirFicheroClientDataSet(std::move(tabla), NFicBarra);
    } else {
        propio_ = std::move(tabla);
        FicBarra = propio_.get();
    }
    Barra1->FicheroDataSet = FicBarra;
    if (FicBarra) Barra1->Inicializar(false, false);

    Informe2 = std::make_unique<TInforme>();
    Informe2->Aplicacion = app;
    Informe2->Titulo = Informe2->Nombre = QStringLiteral("Resultado de Envios");
    Informe2->TipoLetra = QStringLiteral("Arial");
    Informe2->TamanoLetra = 8;
    // The columns of the report use the field names of kEspecificacionLog (LIN, MAIL, CLI, LOG),
    // so the two must stay in step.
    Informe2->Cabecera = QStringList{"{1}1{4}LIN{5}Linea{7}2000{9}2", QString::fromUtf8("{1}1{4}MAIL{5}Dirección Email{7}1{9}1"),
                                     "{1}1{4}CLI{5}Cliente{7}400{9}2{13}10{14}NOM", "{1}1{4}LOG{5}Resultado{7}700{9}1"};

    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // Reading a row is what ticks it: the bar reads the line chosen in the grid and this handler
    // passes its LIN on to be inverted. At the end of the table there is no row to invert, hence
    // the Eof test.
    Barra1->OnDespuesdeLeer = [this](QObject*) {
        if (FicBarra && !FicBarra->Eof()) Barra1DespuesdeLeer(FicBarra->Valor("LIN").toInt());
    };
    connect(PanelGenerarFacturae, &QPushButton::clicked, this, [this] { PanelGenerarFacturaeBotonPulsado(); });
    connect(PanelInvertirSeleccion, &QPushButton::clicked, this, [this] { PanelInvertirSeleccionBotonPulsado(); });
    connect(PanelCambiarEmail, &QPushButton::clicked, this, [this] { PanelCambiarEmailBotonPulsado(); });
    // The choice is 28 pixels high and starts 30 above the button, which leaves a gap of 2 between
    // them. It takes its position from the button, so it must be placed after CrearCampos has made
    // it.
    salidas->move(PanelBarraEmitir->x(), PanelBarraEmitir->y() - 30);
    QPushButton* impresora = Controles.Boton("SalidaImpresora");
    QPushButton* correo = Controles.Boton("SalidaCorreo");
    salidas->hide();
    connect(PanelBarraEmitir, &QPushButton::clicked, salidas, [salidas] {
        // A second press on the button closes the choice again. The grid was created after this
        // widget and so stacks above it; raise() brings the choice to the front where the two
        // overlap.
        salidas->setVisible(!salidas->isVisible());
        salidas->raise();
    });
    connect(impresora, &QPushButton::clicked, this, [this, salidas] {
        salidas->hide();
        // 22 and 24 are the output codes PanelBarraEmitirBotonPulsado understands: printer and
        // e-mail. The choice is hidden first, so it does not stay open over the window during the
        // run.
        PanelBarraEmitirBotonPulsado(22);
    });
    connect(correo, &QPushButton::clicked, this, [this, salidas] {
        salidas->hide();
        PanelBarraEmitirBotonPulsado(24);
    });
}

// The bar and the grid are child widgets, destroyed only after this body and after the members,
// propio_ among them. They are therefore detached from the table first; otherwise they would still
// point to a table already gone. A table held by propio_ is freed with the member, and only one
// handed to the application is closed here.
TF45::~TF45() {
    Barra1->FicheroDataSet = nullptr;
    Barra1->QueryComun = nullptr;
    Tabla1->SetDataSet(nullptr);
    if (TAplicacion* app = ObtenerAplicacion(); app && FicBarra && !propio_)
        app->CerrarFicheroClientDataSet(FicBarra, NFicBarra);
}

void TF45::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    FormActivate();
}

void TF45::FormActivate() {
    // showEvent runs each time the window is shown again, but this set-up belongs to the first
    // time only.
    if (!PrimerPaso) return;
    PrimerPaso = false;
    SiRutaFacturas = false;
    const RParametrosActual& p = ParametrosActual();
    if (!p.SiFacturae) {
        // Positions 8, 9 and 10 are SIFACE, FACTUE and MODFAE, which mean nothing without
        // Facturae. Column 7, MAIL, takes over part of their room, growing from 200 to 340.
        for (int c : {8, 9, 10}) Tabla1->setColumnHidden(c, true);
        Tabla1->Columns()[7].Width = 340;
        Tabla1->setColumnWidth(7, 340);
        PanelGenerarFacturae->hide();
    } else {
        const TAplicacion* app = ObtenerAplicacion();
        const QString ruta = p.RutaFacturaeEmitidas.trimmed();
        bool carpeta = false;
        try {
            carpeta = !ruta.isEmpty() && QFileInfo(os::RutaReal(ruta)).isDir();
        } catch (const std::exception&) {
            // A path this machine cannot map is no folder: the panel is
            // hidden below, as for a missing one.
        }
        // Facturae files can be written only with an application, a certificate type other than 0
        // and an existing output folder. If one is lacking, the button is hidden and
        // PanelGenerarFacturaeBotonPulsado refuses as well.
        SiRutaFacturas = app && app->TipoCertificado != 0 && carpeta;
        if (!SiRutaFacturas) PanelGenerarFacturae->hide();
    }
    ultSeleccion = 0;
}

void TF45::RefrescarGrid() {
    // The width ends as it began: the first call resizes the grid at once, so the second one reads
    // the narrowed width and adds the pixel back, for example 980, 979, 980. The grid thus goes
    // through a real resize before its rows are refreshed.
    Tabla1->setFixedWidth(Tabla1->width() - 1);
    Tabla1->setFixedWidth(Tabla1->width() + 1);
    Barra1->ActualizarGrid();
    Tabla1->Refrescar();
}

void TF45::Barra1Funcion(int Funcion) {
    if (Funcion == 1) {
        // The list is emptied before loading, so a new load replaces the old rows, and with them
        // their ticks and any address changed by hand.
        FicBarra->Vaciar();
        CargarFacturas();
    } else if (Funcion == 2) {
        // LIN starts at 1, so 0 stands for no row: after this, "Cambiar Email" asks for an invoice
        // until one is clicked.
        ultSeleccion = 0;
        FicBarra->Vaciar();
        RefrescarGrid();
    }
}

void TF45::CargarFacturas() {
    // Criteria left empty add no condition. With 100 as first number and nothing as last, only
    // COD>=100 is asked for. The year is not a criterion, so a number range matches invoices of
    // several years unless the dates narrow it.
    QStringList c{QStringLiteral("(BOR='' OR BOR IS NULL)")};
    CondicionTexto(c, "SER", Serie->Valor().toString());
    CondicionEntero(c, "COD", ">=", FacturaInicial->Valor().toInt());
    CondicionEntero(c, "COD", "<=", FacturaFinal->Valor().toInt());
    CondicionEntero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionEntero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    CondicionEntero(c, "CLI", "=", Cliente->Valor().toInt());
    const int copiasDefecto = ParametrosActual().CopiasFac;
    AbrirMensaje(QStringLiteral("Cargando Facturas..."), true);
    try {
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
            19, QStringLiteral("ANO,SER,COD"),
            QStringLiteral("ANO,SER,COD,CLI,FEC,NOM,MAIL_10_CLI,TOT,FECEDI,MODFE,FACE_10_CLI,COPFAC_10_CLI"),
            UnirCondiciones(c), 0);
        int contador = 0;
        for (; q && !q->Eof(); q->Next()) {
            const int ano = q->Valor("ANO").toInt(), cod = q->Valor("COD").toInt();
            const QString ser = q->Valor("SER").toString().trimmed();
            const bool cancelado = ActualizarMensaje(NumeroFactura(ano, ser, cod));
            int copias = q->Valor("COPFAC_10_CLI").toInt();
            // The customer's own number of copies wins, then the program's default, then 1. A
            // customer with 3 gets 3; one with 0 gets 2 when the default is 2, and 1 when the
            // default is 0 too. Printing takes the result from COPFAC without working it out
            // again.
            if (copias == 0) copias = copiasDefecto != 0 ? copiasDefecto : 1;
            FicBarra->Append();
            // LIN numbers the rows from 1 in loading order. It is the unique key by which the
            // clicks, the address change and the Facturae run find a row again.
            FicBarra->SetValor("LIN", ++contador);
            FicBarra->SetValor("ANO", ano);
            FicBarra->SetValor("SER", ser);
            FicBarra->SetValor("COD", cod);
            FicBarra->SetValor("NFAC", NumeroFactura(ano, ser, cod));
            FicBarra->SetValor("FEC", q->Valor("FEC").toInt());
            FicBarra->SetValor("CLI", q->Valor("CLI").toInt());
            FicBarra->SetValor("NOMCLI", q->Valor("NOM").toString());
            FicBarra->SetValor("TOT", q->Valor("TOT").toDouble());
            FicBarra->SetValor("MAIL", q->Valor("MAIL_10_CLI").toString().trimmed());
            FicBarra->SetValor("MODFAE", q->Valor("MODFE").toString().trimmed());
            // FACTUE holds the date of the Facturae file, 0 when there is none, and MODFAE its
            // mark of a later change. PanelBarraEmitirBotonPulsado tests both before mailing.
            FicBarra->SetValor("FACTUE", q->Valor("FECEDI").toInt());
            FicBarra->SetValor("SIFACE", q->Valor("FACE_10_CLI").toString().trimmed());
            FicBarra->SetValor("COPFAC", copias);
            // Invoices come in unticked; nothing is printed, mailed or written until the user
            // ticks or inverts.
            FicBarra->SetValor("INCLU", QString());
            FicBarra->Post();
            // Cancelling takes effect only once the current invoice is stored, so the list keeps
            // complete rows up to and including this one.
            if (cancelado) break;
        }
        CerrarConsulta(q);
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
    }
    CerrarMensaje();
    RefrescarGrid();
}

void TF45::Barra1DespuesdeLeer(int Lin) {
    if (!FicBarra->Locate({QStringLiteral("LIN")}, {Lin})) return;
    // The row is remembered whether the click ticks or unticks it, so the address of an unticked
    // invoice can be changed too.
    ultSeleccion = Lin;
    const bool marcada = FicBarra->Valor("INCLU").toString() == QLatin1String("*");
    // The clicked invoice's series and customer stand in the criteria.
    Serie->SetValor(FicBarra->Valor("SER").toString());
    // CargarFacturas reads these same two fields, so the next load is limited to this series and
    // customer unless they are cleared.
    Cliente->SetValor(FicBarra->Valor("CLI").toInt());
    FicBarra->Edit();
    FicBarra->SetValor("INCLU", marcada ? QString() : QStringLiteral("*"));
    FicBarra->Post();
    // Puts the work table back on the clicked row before the grid is redrawn, wherever Post left
    // it.
    FicBarra->Locate({QStringLiteral("LIN")}, {Lin});
    Tabla1->Refrescar();
}

void TF45::PanelInvertirSeleccionBotonPulsado() {
    // Inverting touches the whole list, so no single row stays chosen for "Cambiar Email". With
    // rows 1 and 3 of 5 ticked, the result is 2, 4 and 5.
    ultSeleccion = 0;
    AbrirMensaje(QString::fromUtf8("invirtiendo Selección..."), false);
    for (FicBarra->First(); !FicBarra->Eof(); FicBarra->Next()) {
        const bool marcada = FicBarra->Valor("INCLU").toString() == QLatin1String("*");
        FicBarra->Edit();
        FicBarra->SetValor("INCLU", marcada ? QString() : QStringLiteral("*"));
        FicBarra->Post();
    }
    CerrarMensaje();
    RefrescarGrid();
}

void TF45::PanelCambiarEmailBotonPulsado() {
    if (ultSeleccion == 0) {
        MostrarAviso(QStringLiteral("Seleccion una Factura"), QString());
        return;
    }
    if (!FicBarra->Locate({QStringLiteral("LIN")}, {ultSeleccion})) return;
    MailTemp = FicBarra->Valor("MAIL").toString();
    {
        TF45A dialogo(MailTemp, this);
        dialogo.exec();
        // The result of exec() is not looked at: whichever way the dialog closes, what its field
        // holds is taken. It is read before the block ends, because the dialog is destroyed there.
        MailTemp = dialogo.Valor();
    }
    // The row is looked up again because the table's position may have changed while the dialog
    // was open. Only this work table gets the new address; the customer's record is not written,
    // so a reload brings the stored address back.
    if (!FicBarra->Locate({QStringLiteral("LIN")}, {ultSeleccion})) return;
    FicBarra->Edit();
    FicBarra->SetValor("MAIL", MailTemp.trimmed());
    FicBarra->Post();
    RefrescarGrid();
}

void TF45::PanelGenerarFacturaeBotonPulsado() {
    if (SiRutaFacturas)
        GenerarFacturasElectronicas();
    else
        MostrarAviso(QString::fromUtf8("No se ha configurado la ruta para los fichero de factura electrónica"),
                     QString::fromUtf8("Revise los parámetros"));
}

// The character 0xFF separates conditions that must all hold, so a Condicion may itself carry
// several joined by it. The result is a table of its own with its own position: the callers walk
// through it while they locate and edit rows of FicBarra.
std::unique_ptr<db::TTablaMemoria> TF45::Seleccion(const QString& Condicion) {
    QString filtro = QStringLiteral("INCLU='*'");
    if (!Condicion.isEmpty()) filtro += QChar(0xFF) + Condicion;
    return AbrirConsultaMemoria(*FicBarra, QStringLiteral("LIN"), QString(), filtro);
}

void TF45::GenerarFacturasElectronicas() {
    // Ticked invoices without the SIFACE mark are left out without a message; the warning comes
    // only when none remains.
    std::unique_ptr<db::TTablaMemoria> s = Seleccion(QStringLiteral("SIFACE='*'"));
    if (!s || s->RecordCount() == 0) {
        MostrarAviso(QString::fromUtf8("No ha seleccionado ningun cliente con factura elecctrónica"), QString());
        return;
    }
    const FuncionLoteFacturae& generar = ServiciosLotes().GenerarFacturaeEmitida;
    AbrirMensaje(QStringLiteral("Generando Facturas Electronicas..."), true);
    QStringList errores;
    for (s->First(); !s->Eof(); s->Next()) {
        const int ano = s->Valor("ANO").toInt(), cod = s->Valor("COD").toInt(), lin = s->Valor("LIN").toInt();
        const QString ser = s->Valor("SER").toString();
        QStringList e;
        // Success is judged by the list e alone: it is new for each invoice, and empty after the
        // call means the file was written. With the hook empty, a message is put in so that the
        // invoice does not count as written.
        if (generar)
            generar(ano, ser, cod, e, false);
        else
            e << QStringLiteral("No se puede generar la factura electrónica");
        if (!e.isEmpty()) {
            for (const QString& m : e)
                errores << QString::fromUtf8("Fac. Nº: ") + NumeroFactura(ano, ser, cod) + QStringLiteral(" - ") + m;
        } else if (FicBarra->Locate({QStringLiteral("LIN")}, {lin})) {
            // Today's date and the cleared mark bring the row in line with the new file, so it no
            // longer meets the (FACTUE=0 OR MODFAE='*') test made before mailing.
            FicBarra->Edit();
            FicBarra->SetValor("FACTUE", FechaHoyLote());
            FicBarra->SetValor("MODFAE", QString());
            FicBarra->Post();
        }
        // Cancelling is checked after the invoice is done, so its outcome is already recorded when
        // the loop stops.
        if (ActualizarMensaje(QString::fromUtf8("Nº Factura: ") + NumeroFactura(ano, ser, cod))) break;
    }
    CerrarMensaje();
    if (!errores.isEmpty() && ServiciosLotes().ListarErroresFacturae)
        ServiciosLotes().ListarErroresFacturae(QString::fromUtf8("Errores en la Generación de los fichero XML"), errores);
    RefrescarGrid();
}

int TF45::ModeloFactura(const QString& Serie, const QString& Texto) {
    const RParametrosActual& p = ParametrosActual();
    if (!p.SIImpresoPorSerie) return p.ModeloImpreso;
    // Each invoice prints on its own series' model, never on the one loaded last.
    int codigo = 0;
    // A series that is not found leaves codigo at 0 and ends in the same message as a series
    // without a model.
    if (LeerRegistro1(15, Serie)) {
        QVariant v;
        LeerCampoFichero(15, QStringLiteral("MODIMP"), v);
        codigo = v.toInt();
    }
    int modelo = 0;
    if (codigo != 0) {
        // Loads the shared print parameters for this code, so ModeloImpreso must be read after
        // this call and before another code is loaded.
        CargarParametrosImpresion(codigo);
        modelo = ParametrosImpresion().ModeloImpreso;
    }
    if (modelo == 0) MostrarAviso(Texto, QStringLiteral("No se ha configurado el modelo impreso en la serie"));
    return modelo;
}

void TF45::PanelBarraEmitirBotonPulsado(int Funcion) {
    if (Funcion == 22) {
        ImprimirFacturasSeleccionadas();
    } else if (Funcion == 24) {
        if (ParametrosActual().SiFacturae) {
            // Looks for ticked Facturae customers whose file is absent or out of date. FACTUE 0
            // triggers the question, and so does a dated row with MODFAE "*"; a dated row without
            // the mark does not. Refusing sends nothing at all, while accepting goes on with every
            // ticked invoice.
            std::unique_ptr<db::TTablaMemoria> s =
                Seleccion(QStringLiteral("SIFACE='*'") + QChar(0xFF) + QStringLiteral("(FACTUE=0 OR MODFAE='*')"));
            if (s && s->RecordCount() > 0 &&
                !Confirmar(QStringLiteral("Existen clientes seleccionados con factura electronica no generada y/o modificada"),
                           QString::fromUtf8("¿Desea Continuar con el Envio? (las no generadas/modificadas solo se "
                                             "enviaran los ficheros PDF)"),
                           false))
                return;
        }
        EnviarFacturasEMail();
    }
}

void TF45::ImprimirFacturasSeleccionadas() {
    std::unique_ptr<db::TTablaMemoria> s = Seleccion();
    if (!s || s->RecordCount() == 0) {
        MostrarAviso(QString::fromUtf8("Debé seleccionar las facturas a imprimir"), QString());
        return;
    }
    const FuncionLoteFactura& imprimir = ServiciosLotes().ImprimirFactura;
    AbrirMensaje(QStringLiteral("Imprimiendo Facturas..."), true);
    for (s->First(); !s->Eof(); s->Next()) {
        const int ano = s->Valor("ANO").toInt(), cod = s->Valor("COD").toInt();
        const QString ser = s->Valor("SER").toString();
        const QString numero = NumeroFactura(ano, ser, cod);
        // Here cancelling is checked before the work, so the invoice just named is not printed.
        if (ActualizarMensaje(QString::fromUtf8("Nº Factura : ") + numero)) break;
        try {
            const int modelo = ModeloFactura(ser, QString::fromUtf8("Nº Factura : ") + numero);
            // ModeloFactura has already told the user about a series without a model; this invoice
            // is skipped and the run goes on.
            if (modelo == 0) continue;
            if (!imprimir)
                MostrarAviso(QStringLiteral("No se puede imprimir la factura ") + numero, QString());
            else
                imprimir(ano, ser, cod, modelo, s->Valor("COPFAC").toInt(), report::Salida::Impresora, QString(), QString(), QString());
        } catch (const db::ErrorBD& e) {
            // One invoice that cannot be printed is reported; the others still print.
            MostrarAviso(e.Mensaje(), numero);
        }
    }
    CerrarMensaje();
}

}  // namespace vkt
