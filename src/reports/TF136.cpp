/*
 * Compares up to four years month by month, as a chart and as a grid of figures, for sales or
 * purchases according to one constructor flag. A changed selector leads to ComprobarGrafica, which
 * either clears the window or runs Barra1Funcion(1); that gathers the years, has CalcularDatos add
 * up the documents through Sumar, and draws. Anos, NAnos and Datos hold the result, counted from
 * 1, and both DibujarGrafica and ImprimirGrafica work from them without adding up again.
 * SiDatosCargados guards redrawing and printing; NoSeguir stops a calculation under way.
 */
#include "reports/TF136.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "printing/Modelo5.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/FormularioListado.h"
#include "reporting/ServiciosLotes.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// These follow the order of the containers the constructor gives to CrearCampos, {tablero,
// SalidasPanel}, and have to change together with that list.
constexpr int kTablero = -2, kSalidas = -3;
const QChar kSep(0xFF);

// The numbers 1 and 3 arrive in Barra1Funcion as its argument; it ignores others.
const BotonesBarra kBotones{0, 0, 0, 0, {{1, "Pantalla", "Generar Grafica"}, {3, "Nuevo", "Inicializar Pantalla"}}};

const char* const kMeses[12] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
const char* const kNombresMes[12] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio",
                                     "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// The colour goes by the position of the year among those filled in, not by the year itself; the
// fourth takes the default branch. Bars, lines and areas all ask here, so a year keeps its colour
// when the chart type changes.
QColor ColorAno(int i) {
    switch (i) {
    case 1: return QColor(60, 129, 178);
    case 2: return QColor(249, 59, 60);
    case 3: return QColor(95, 156, 84);
    default: return QColor(249, 254, 137);
    }
}

QString U(const char* t) { return QString::fromUtf8(t); }

}  // namespace

// Two tables are built once each and differ only in the third lookup: Proveedor on file 11 for
// purchases, Cliente on file 10 for sales. The constructor must ask for that control by the
// matching name.
const std::vector<CampoFormulario>& TF136::Campos(bool Compras) {
    auto tabla = [](bool compras) {
        std::vector<C> t{
            C{"TipoDatos", "", 0, kTablero, TeOpciones, Entero, 1, "Datos Incluir"}.EnPunto(10, 10, 130, 90),
            C{"TipoGrafica", "", 0, kTablero, TeOpciones, Entero, 1, "Tipo Grafica"}.EnPunto(10, 36, 130, 90),
            C{"Calcular", "", 0, kTablero, TeOpciones, Entero, 1, "Calcular s/"}.EnPunto(10, 62, 130, 90),
            C{"Ano1", "", 0, kTablero, TeEdit, Entero, 4, "Año 1º"}.EnPunto(250, 10, 50, 50),
            C{"Ano2", "", 0, kTablero, TeEdit, Entero, 4, "Año 2º"}.EnPunto(250, 36, 50, 50),
            C{"Ano3", "", 0, kTablero, TeEdit, Entero, 4, "Año 3º"}.EnPunto(370, 10, 50, 50),
            C{"Ano4", "", 0, kTablero, TeEdit, Entero, 4, "Año 4º"}.EnPunto(370, 36, 50, 50),
            // The three lookups share one place.
            C{"Producto", "", 0, kTablero, TeEdit, Entero, 6, "Producto", 0, false, {9, "NOM", "COD,NOM,BAR,REF"}}
                .EnPunto(490, 10, 70, 70)
                .ConSalida(260),
            C{"Familia", "", 0, kTablero, TeEdit, Entero, 3, "Familia", 0, false, {12}}.EnPunto(490, 10, 40, 70).ConSalida(260),
            compras ? C{"Proveedor", "", 0, kTablero, TeEdit, Entero, 6, "Proveedores", 0, false,
                        {11, "NOM", "COD,NOM,NOMCOM,NIF"}}
                          .EnPunto(490, 10, 70, 70)
                          .ConSalida(260)
                    : C{"Cliente", "", 0, kTablero, TeEdit, Entero, 6, "Cliente", 0, false,
                        {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
                          .EnPunto(490, 10, 70, 70)
                          .ConSalida(260),
            C{"CampoDato", "", 0, kTablero, TeOpciones, Entero, 1, "Datos"}.EnPunto(490, 36, 110, 70),
            C{"PanelBarra1", "", 0, kTablero, TeBoton, Texto, 0, "Emitir Informe"}.EnPunto(490, 62, 150),
            C{"SalidaPantalla", "", 0, kSalidas, TeBoton, Texto, 0, "Pantalla"}.EnPunto(0, 0, 110),
            C{"SalidaImpresora", "", 0, kSalidas, TeBoton, Texto, 0, "Impresora"}.EnPunto(115, 0, 110),
            C{"SalidaPDF", "", 0, kSalidas, TeBoton, Texto, 0, "Fichero PDF"}.EnPunto(230, 0, 110),
            C{"SalidaCorreo", "", 0, kSalidas, TeBoton, Texto, 0, "Correo Electrónico"}.EnPunto(345, 0, 130),
        };
        return t;
    };
    static const std::vector<C> ventas = tabla(false), compras = tabla(true);
    return Compras ? compras : ventas;
}

TF136::TF136(QWidget* padre, bool Compras) : TFormulario(padre), compras_(Compras) {
    const int numero = Compras ? 137 : 136;
    setObjectName(QStringLiteral("F%1").arg(numero));
    setWindowTitle(Compras ? U("Comparativa interanual de compras") : QStringLiteral("Ventas Mensuales"));
    constexpr int kAncho = 980;
    Barra1 = CrearBarraLote(this, kAncho, kBotones, [this](int f) { Barra1Funcion(f); });
    auto* tablero = new QFrame(this);
    tablero->setObjectName(QStringLiteral("Tablero1"));
    tablero->setFixedHeight(92);
    SalidasPanel = new QWidget(this);
    SalidasPanel->setObjectName(QStringLiteral("SalidasPanel"));
    SalidasPanel->resize(480, 28);
    // Both containers have to exist by now, as the fields are created inside them.
    Controles = CrearCampos(this, nullptr, Campos(Compras), {tablero, SalidasPanel});
    TipoDatos = Controles["TipoDatos"];
    TipoGrafica = Controles["TipoGrafica"];
    Calcular = Controles["Calcular"];
    CampoDato = Controles["CampoDato"];
    // Ano counts from 0 while Anos, Datos and Mensual are used from 1: the field "Ano1" is Ano[0],
    // but the first year filled in goes to Anos[1].
    for (int i = 0; i < 4; ++i) Ano[size_t(i)] = Controles[QStringLiteral("Ano%1").arg(i + 1)];
    Producto = Controles.Consulta("Producto");
    Familia = Controles.Consulta("Familia");
    Tercero = Controles.Consulta(Compras ? "Proveedor" : "Cliente");
    PanelBarra1 = Controles.Boton("PanelBarra1");
    // The later tests rely on the position of each option, counted from 1: TipoDatos 1 is product,
    // 2 family, 3 customer or supplier and 4 the overall total. Inserting an option shifts them.
    TFormularioListado::Opciones(TipoDatos, {QStringLiteral("Productos"), QStringLiteral("Familia"),
                                             Compras ? QStringLiteral("Proveedores") : QStringLiteral("Clientes"),
                                             QStringLiteral("Totalizado")});
    TFormularioListado::Opciones(TipoGrafica, {QStringLiteral("Barras"), QStringLiteral("Lineas"), QStringLiteral("Areas")});
    TFormularioListado::Opciones(Calcular, {QStringLiteral("Albaranes"), QStringLiteral("Facturas")});
    TFormularioListado::Opciones(CampoDato, {QStringLiteral("Importes"), QStringLiteral("Unidades")});

    EtiTitulo = new QLabel(this);
    EtiTitulo->setObjectName(QStringLiteral("EtiTitulo"));
    EtiTitulo->setAlignment(Qt::AlignCenter);
    EtiTitulo->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    EtiTitulo->setFixedHeight(20);

    chart_ = new QChart();
    chart_->setBackgroundBrush(Qt::white);
    chart_->legend()->setVisible(true);
    Grafica = new QChartView(chart_, this);
    Grafica->setObjectName(QStringLiteral("Grafica"));
    Grafica->setInteractive(false);
    Grafica->setRenderHint(QPainter::Antialiasing);
    Grafica->setFixedHeight(300);
    Grafica->setMinimumWidth(kAncho - 20);

    TableroMensual = new QFrame(this);
    TableroMensual->setObjectName(QStringLiteral("TableroMensual"));
    TableroMensual->setFixedHeight(108);
    auto* rejilla = new QGridLayout(TableroMensual);
    rejilla->setContentsMargins(4, 2, 4, 2);
    rejilla->setVerticalSpacing(2);
    for (int m = 0; m < 12; ++m) rejilla->addWidget(new QLabel(U(kNombresMes[m]), TableroMensual), 0, m + 1, Qt::AlignRight);
    rejilla->addWidget(new QLabel(QStringLiteral("TOTAL"), TableroMensual), 0, 13, Qt::AlignRight);
    // Each of the four rows has 14 cells: column 0 the year, 1 to 12 the months and 13 the total,
    // the same month and total indices as in Datos. Row 0 of the layout holds the headings, which
    // is why the years begin at 1.
    for (int i = 1; i <= 4; ++i)
        for (int j = 0; j <= 13; ++j) {
            auto* l = new QLabel(TableroMensual);
            l->setObjectName(j == 0 ? QStringLiteral("Ano%1Mensual").arg(i)
                                    : j == 13 ? QStringLiteral("Ano%1Tot").arg(i) : QStringLiteral("Ano%1%2").arg(i).arg(j));
            l->setAlignment(j == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            rejilla->addWidget(l, i, j);
            Mensual[size_t(i)][size_t(j)] = l;
        }

    ApilarFilas(this, {{0, {Barra1}},
                       {4, {tablero}, 10, 10},
                       {4, {EtiTitulo}, 10, 10},
                       {2, {Grafica}, 10, 10},
                       {4, {TableroMensual}, 10, 10}});
    // The sum repeats the fixed heights given above (92, 20, 300 and 108) and the gaps passed to
    // ApilarFilas, 583 in all. A change to one of those has to be carried over here, since the
    // window cannot be resized.
    setFixedSize(kAncho, 39 + 4 + 92 + 4 + 20 + 2 + 300 + 4 + 108 + 10);

    // The output panel's choice stands beside its button, shown when it is pressed.
    SalidasPanel->move(PanelBarra1->mapTo(this, QPoint(0, 0)) + QPoint(PanelBarra1->width() + 6, 0));
    SalidasPanel->hide();
    // The same button opens and closes the panel. It lies outside the stacked rows, so it is
    // raised to be seen above the widgets it overlaps.
    connect(PanelBarra1, &QPushButton::clicked, SalidasPanel, [this] {
        SalidasPanel->setVisible(!SalidasPanel->isVisible());
        SalidasPanel->raise();
    });
    // These codes travel through PanelBarra1BotonPulsado to the switch at the end of
    // ImprimirGrafica and must agree with its cases.
    const std::pair<const char*, int> salidas[] = {
        {"SalidaPantalla", 21}, {"SalidaImpresora", 22}, {"SalidaPDF", 23}, {"SalidaCorreo", 24}};
    for (const auto& [nombre, codigo] : salidas)
        connect(Controles.Boton(nombre), &QPushButton::clicked, this, [this, c = codigo] {
            SalidasPanel->hide();
            PanelBarra1BotonPulsado(c);
        });

    // Handlers are connected after the option lists are filled. The year fields get none, so a
    // year that is edited counts from the next calculation on, for example when "Pantalla" is
    // pressed.
    TipoDatos->OnChange = [this](QObject*) { TipoDatosChange(); };
    TipoGrafica->OnChange = [this](QObject*) { TipoGraficaChange(); };
    CampoDato->OnChange = [this](QObject*) { CampoDatoChange(); };
    Calcular->OnChange = [this](QObject*) { CampoDatoChange(); };
    // Recalculating may move the focus, so it is put back on the product, ready for another code
    // to be tried.
    Producto->OnSalidaconCambio = [this](QObject*) {
        ComprobarGrafica();
        Producto->Foco();
    };
    Familia->OnSalidaconCambio = [this](QObject*) { ComprobarGrafica(); };
    Tercero->OnSalidaconCambio = [this](QObject*) { ComprobarGrafica(); };

    LimpiarGrafica();
    LimpiarMensual();
}

TF136::~TF136() = default;

// The starting values are set on the first showing only; a window hidden and shown again keeps its
// selection and its chart.
void TF136::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!primerPaso_) return;
    primerPaso_ = false;
    TipoDatos->SetVe(1);
    TipoDatosChange();
    TipoGrafica->SetVe(1);
    TipoDatos->Foco();
    Titulo.clear();
    SiDatosCargados = false;
    // With the point of sale in use, sales get two more sources and start on the fourth, delivery
    // notes plus TPV. Purchases keep the two options of the constructor, as CalcularDatos has no
    // TPV branch for them.
    if (!compras_ && ParametrosActual().SiUtilizacionTPV) {
        TFormularioListado::Opciones(Calcular, {QStringLiteral("Albaranes"), QStringLiteral("Facturas"),
                                                QStringLiteral("TPV"), QStringLiteral("ALB + TPV")});
        Calcular->SetVe(4);
    } else {
        Calcular->SetVe(1);
    }
    const int ano = QDate::currentDate().year();
    // Gives the current year and the three before it in ascending order: in 2024 the fields hold
    // 2021, 2022, 2023 and 2024.
    for (int i = 0; i < 4; ++i) Ano[size_t(i)]->SetVe(ano - 3 + i);
    // The totals of the last four years at once; a company without documents
    // in them says so and opens on an empty chart.
    TipoDatos->SetVe(4);
    // This call runs the first calculation, so the years, the chart type and Calcular must already
    // be set; otherwise Completa would refuse and the window would open empty.
    TipoDatosChange();
}

// Shows the one lookup that belongs to the chosen data, resets the measure and recalculates. The
// lookups that are hidden keep their codes, which do no harm because CalcularDatos reads only the
// one for the current type.
void TF136::TipoDatosChange() {
    const int tipo = TipoDatos->Ve();
    Producto->setVisible(tipo == 1);
    Familia->setVisible(tipo == 2);
    Tercero->setVisible(tipo == 3);
    if (tipo == 0) {
        CampoDato->hide();
    } else if (tipo == 1) {
        CampoDato->show();
        CampoDato->setEnabled(true);
        CampoDato->SetVe(1);
        TipoGrafica->Foco();
    } else {
        // Units can be chosen for a single product only. The hidden field must go back to 1,
        // because CalcularDatos, Cifra and the axis title go on reading it.
        CampoDato->SetVe(1);
        CampoDato->hide();
        if (tipo != 4) TipoGrafica->Foco();
    }
    if (compras_) {
        // The purchase lines are those of the delivery notes only.
        const bool documentos = tipo == 3 || tipo == 4;
        Calcular->setVisible(documentos);
        // A hidden Calcular left on invoices would still be read when printing, and the page would
        // name the wrong documents.
        if (!documentos) Calcular->SetVe(1);
    }
    LimpiarGrafica();
    LimpiarMensual();
    ComprobarGrafica();
}

// Changing the chart type redraws from Datos without reading the database again.
void TF136::TipoGraficaChange() {
    if (SiDatosCargados) DibujarGrafica();
}

void TF136::CampoDatoChange() { ComprobarGrafica(); }

// Makes the same checks as Barra1Funcion(1) but without messages, so that choosing the fields one
// after another does not raise a warning at each step. A condition added to one belongs in the
// other as well.
bool TF136::Completa() const {
    const int tipo = TipoDatos->Ve();
    if (tipo == 0 || TipoGrafica->Ve() == 0 || CampoDato->Ve() == 0 || Calcular->Ve() == 0) return false;
    bool ano = false;
    for (TEntrada* a : Ano) ano = ano || a->Ve() != 0;
    if (!ano) return false;
    if (tipo == 1) return Producto->Valor().toInt() != 0;
    if (tipo == 2) return Familia->Valor().toInt() != 0;
    if (tipo == 3) return Tercero->Valor().toInt() != 0;
    return true;
}

// The flag is dropped before anything else, so a calculation that is cancelled, fails or finds
// nothing cannot leave the previous chart open to printing.
void TF136::ComprobarGrafica() {
    SiDatosCargados = false;
    if (Completa()) {
        Barra1Funcion(1);
    } else {
        LimpiarGrafica();
        LimpiarMensual();
    }
}

// Function 3 empties the selection and the window; function 1 checks the selection, calculates and
// draws. Each failed check puts the focus on the field to be filled in and ends there.
void TF136::Barra1Funcion(int Funcion) {
    if (Funcion == 3) {
        for (TEntrada* a : Ano) a->SetValor(0);
        Producto->SetValor(0);
        Familia->SetValor(0);
        Tercero->SetValor(0);
        CampoDato->SetVe(1);
        LimpiarMensual();
        LimpiarGrafica();
        SiDatosCargados = false;
        return;
    }
    if (Funcion != 1) return;
    auto falta = [](const char* texto, TEntrada* campo) {
        MostrarAviso(QString::fromUtf8(texto), QString());
        campo->Foco();
    };
    const int tipo = TipoDatos->Ve();
    if (tipo == 0) return falta("Deberá indicar de que tipo de datos desea generar la gráfica", TipoDatos);
    if (TipoGrafica->Ve() == 0) return falta("Deberá indicar el tipo de Gráfica", TipoGrafica);
    if (Calcular->Ve() == 0) return falta("Deberá indicar sobre que documentos generar la gráfica", Calcular);
    if (tipo == 1 && Producto->Valor().toInt() == 0) return falta("Deberá indicar un Producto", Producto);
    if (tipo == 2 && Familia->Valor().toInt() == 0) return falta("Deberá indicar una Familia", Familia);
    if (tipo == 3 && Tercero->Valor().toInt() == 0)
        return falta(compras_ ? "Deberá indicar un Proveedor" : "Deberá indicar un Cliente", Tercero);
    // Empty year fields are skipped and the rest close up: with 2022, 0, 2024 and 0 the result is
    // NAnos 2, Anos[1] 2022 and Anos[2] 2024. Index 0 stays unused.
    NAnos = 0;
    Anos.fill(0);
    for (TEntrada* a : Ano)
        if (a->Ve() != 0) Anos[size_t(++NAnos)] = a->Ve();
    if (NAnos == 0) return falta("Deberá indicar algun año de calculo", Ano[0]);
    if (CampoDato->Ve() == 0) return falta("Debera indicar los datos a calcular", CampoDato);
    // Reset here because a cancelled or empty calculation leaves it set, and Sumar would then
    // return at once.
    NoSeguir = false;
    try {
        if (!CalcularDatos()) return;
    } catch (const db::ErrorBD& e) {
        // An error leaves CalcularDatos before it reaches its own CerrarMensaje, so the progress
        // message is closed here before the warning appears.
        CerrarMensaje();
        MostrarAviso(QStringLiteral("No se han podido leer los documentos"), e.Mensaje());
        return;
    }
    // Set only after CalcularDatos has returned true, when the totals are complete.
    SiDatosCargados = true;
    DibujarGrafica();
}

// Adds one file's documents to Datos by year and month. It adds to what is there, so calls for
// different files accumulate, and CalcularDatos has to zero the table first. The loop reads ANO,
// which the callers name in Orden and not in Campos.
void TF136::Sumar(int Fichero, const QString& Orden, const QString& Campos, const QString& Campo,
                  const QStringList& Condiciones) {
    if (NoSeguir) return;
    ++consultas_;
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(Fichero, Orden, Campos, Condiciones.join(kSep));
    if (!q) return;
    // Cancelling ends the loop but not the method, so the query is still closed below.
    for (; !q->Eof() && !NoSeguir; q->Next()) {
        const int ano = q->Valor(QStringLiteral("ANO")).toInt();
        const int fecha = q->Valor(QStringLiteral("FEC")).toInt();
        const double valor = q->Valor(Campo).toDouble();
        // The search does not stop at the first match: a year entered in two fields fills both of
        // its rows.
        for (int i = 1; i <= NAnos; ++i) {
            if (Anos[size_t(i)] != ano) continue;
            // The date is a number of the form yyyymmdd: 20240315 / 100 gives 202403, and the
            // remainder by 100 is month 3. A date of 0 gives month 0 and the document is left out
            // of both month and total.
            const int mes = fecha / 100 % 100;
            if (mes < 1 || mes > 12) continue;
            hallado_ = true;
            NoSeguir = ActualizarMensaje(QStringLiteral("Datos Fecha: ") + FechaTexto(fecha));
            // Units are summed to two decimals too, as the amounts.
            Datos[size_t(i)][size_t(mes)] = RedondearImporte(Datos[size_t(i)][size_t(mes)] + valor);
            // Rounding after each addition keeps binary fractions from building up over many
            // documents; the month and the total are treated alike.
            Datos[size_t(i)][13] = RedondearImporte(Datos[size_t(i)][13] + valor);
        }
    }
    CerrarConsulta(q);
}

// Chooses files and columns from the selection and leaves the sums in Datos. False means there is
// nothing to draw, either because the user cancelled or because no document matched; only the
// second case shows a message.
bool TF136::CalcularDatos() {
    AbrirMensaje(QStringLiteral("Calculando Datos..."), true);
    for (auto& fila : Datos) fila.fill(0);
    hallado_ = false;
    QStringList anos;
    for (int i = 1; i <= NAnos; ++i) anos << QStringLiteral("(ANO=%1)").arg(Anos[size_t(i)]);
    const QString condicionAnos = QStringLiteral("(") + anos.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    const int tipo = TipoDatos->Ve();
    const int calcular = Calcular->Ve();
    QStringList condiciones;
    if (tipo == 1) condiciones << QStringLiteral("ART=%1").arg(Producto->Valor().toInt());
    // Lines are matched by the family of their article, FAM_9_ART, not by a column of the line
    // itself.
    if (tipo == 2) condiciones << QStringLiteral("FAM_9_ART=%1").arg(Familia->Valor().toInt());
    if (tipo == 3) condiciones << (compras_ ? QStringLiteral("PRO=%1") : QStringLiteral("CLI=%1")).arg(Tercero->Valor().toInt());
    // The years form one OR expression. Beside another condition it goes in parentheses to hold
    // together as a single term, as in ((ANO=2023) OR (ANO=2024)); alone it needs none.
    condiciones << (condiciones.isEmpty() ? anos.join(QStringLiteral(" OR ")) : condicionAnos);
    const QString campoLinea = CampoDato->Ve() == 2 ? QStringLiteral("CAN") : QStringLiteral("TOT");
    const QString orden = QStringLiteral("ANO,SER,COD");
    // Product and family are found on the lines, so they read the line files; supplier, customer
    // and total read the documents, whose net or base amount is already summed. For purchases that
    // means file 26 against files 35 and 25.
    if (compras_) {
        if (tipo == 1 || tipo == 2)
            Sumar(26, QStringLiteral("ANO,SER,COD,LIN"), QStringLiteral("FEC,CAN,TOT"), campoLinea, condiciones);
        else if (calcular == 2)
            Sumar(35, orden, QStringLiteral("FEC,BASIVA"), QStringLiteral("BASIVA"), condiciones);
        else
            Sumar(25, orden, QStringLiteral("FEC,IMPNET"), QStringLiteral("IMPNET"), condiciones);
    } else {
        const bool lineas = tipo == 1 || tipo == 2;
        // Option 4 passes through this block and the next one: as it is not 2, it takes the
        // delivery notes here (18 or 17) and then adds the TPV files 408 or 407 to the same
        // totals.
        if (calcular != 3) {
            if (lineas)
                Sumar(calcular == 2 ? 20 : 18, orden, QStringLiteral("FEC,CAN,TOT"), campoLinea, condiciones);
            else
                Sumar(calcular == 2 ? 19 : 17, orden, QStringLiteral("FEC,TOTBAS"), QStringLiteral("TOTBAS"), condiciones);
        }
        if (calcular == 3 || calcular == 4) {
            if (lineas)
                Sumar(408, QStringLiteral("TIE,ANO,SER,COD"), QStringLiteral("FEC,CAN,TOT"), campoLinea, condiciones);
            else
                Sumar(407, QStringLiteral("TIE,ANO,SER,COD"), QStringLiteral("FEC,IMPNET"), QStringLiteral("IMPNET"),
                      condiciones);
        }
    }
    // Closed before the cancel test, so that both ways out leave no progress message behind.
    CerrarMensaje();
    if (NoSeguir) return false;
    // The test is whether a document was found, not whether the total differs from 0: an invoice
    // and its equal credit still count as data and give a chart.
    if (!hallado_) {
        MostrarAviso(QStringLiteral("No hay datos que Mostrar"), QString());
        NoSeguir = true;
        LimpiarMensual();
        LimpiarGrafica();
        return false;
    }
    return true;
}

// Units and amounts are written by different formatters; the grid and the printed page both come
// through here and therefore show the same text.
QString TF136::Cifra(double Valor) const {
    return CampoDato->Ve() == 2 ? FormatearImporte(Valor) : ImporteTexto(true, Valor);
}

// Rebuilds title, axes, series and grid from Datos. Both cleaning calls come first because they
// also hide their widgets; the chart is shown right after them, the grid only once its rows are
// filled.
void TF136::DibujarGrafica() {
    AbrirMensaje(U("Cargando Gráficas"), false);
    LimpiarMensual();
    LimpiarGrafica();
    Grafica->show();
    const int tipo = TipoDatos->Ve();
    const QString prefijo = compras_ ? QStringLiteral("COMPRAS ") : QStringLiteral("VENTAS ");
    // Adds the name to the code when the record exists: customer 12 gives "VENTAS CLIENTE - 12.- "
    // and the name, followed later by the years. If the read fails, the title ends at the code.
    auto conNombre = [](const QString& cabeza, int fichero, int codigo) {
        QString t = cabeza + QString::number(codigo);
        try {
            if (LeerRegistro1(fichero, codigo)) t += QStringLiteral(".- ") + campo::Txt(fichero, "NOM");
        } catch (const db::ErrorBD&) {
            // The title goes without the name.
        }
        return t;
    };
    if (tipo == 1) Titulo = conNombre(prefijo + QStringLiteral("PRODUCTO - "), 9, Producto->Valor().toInt());
    else if (tipo == 2) Titulo = conNombre(prefijo + QStringLiteral("FAMILIA - "), 12, Familia->Valor().toInt());
    else if (tipo == 3)
        Titulo = compras_ ? conNombre(QStringLiteral("COMPRAS PROVEEDOR - "), 11, Tercero->Valor().toInt())
                          : conNombre(QStringLiteral("VENTAS CLIENTE - "), 10, Tercero->Valor().toInt());
    else Titulo = compras_ ? QStringLiteral("TOTAL COMPRAS") : QStringLiteral("TOTAL VENTAS");
    QStringList anos;
    for (int i = 1; i <= NAnos; ++i) anos << QString::number(Anos[size_t(i)]);
    Titulo += QStringLiteral(" - Años: ") + anos.join(QStringLiteral(", "));
    EtiTitulo->setText(Titulo);
    chart_->setTitle(QString());

    const int grafica = std::max(TipoGrafica->Ve(), 1);
    const bool barras = grafica == 1;
    QStringList meses;
    for (const char* m : kMeses) meses << QString::fromLatin1(m);
    QAbstractAxis* ejeX = nullptr;
    // Bars take a category axis with one slot per month. Lines and areas need numeric positions,
    // so their axis runs from 0 to 11 with the label on the value itself, and month m is plotted
    // at m - 1.
    if (barras) {
        auto* eje = new QBarCategoryAxis();
        eje->append(meses);
        ejeX = eje;
    } else {
        auto* eje = new QCategoryAxis();
        eje->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        for (int m = 0; m < 12; ++m) eje->append(meses[m], m);
        eje->setRange(0, 11);
        ejeX = eje;
    }
    ejeX->setTitleText(QStringLiteral("Meses"));
    auto* ejeY = new QValueAxis();
    ejeY->setTitleText(CampoDato->Ve() == 2 ? QStringLiteral("Unidades") : U("Importe €"));
    chart_->addAxis(ejeX, Qt::AlignBottom);
    chart_->addAxis(ejeY, Qt::AlignLeft);
    QBarSeries* serieBarras = nullptr;
    if (barras) {
        // One bar series holds a set per year, which places the years side by side within a month.
        // It joins the chart before the axes are attached, as Qt Charts requires.
        serieBarras = new QBarSeries();
        chart_->addSeries(serieBarras);
        serieBarras->attachAxis(ejeX);
        serieBarras->attachAxis(ejeY);
    }
    double maximo = 0;
    // Grid height by number of years, index 0 unused in practice: two years need 65. The largest,
    // 108, is the height reserved in the fixed window size.
    static const int alturas[5] = {0, 44, 65, 86, 108};
    for (int i = 1; i <= NAnos; ++i) {
        const std::array<double, 14>& d = Datos[size_t(i)];
        Mensual[size_t(i)][0]->setText(QString::number(Anos[size_t(i)]));
        // Zeros stay blank in the grid, as they do on the printed page.
        if (d[13] != 0) Mensual[size_t(i)][13]->setText(Cifra(d[13]));
        for (int m = 1; m <= 12; ++m) {
            if (d[size_t(m)] != 0) Mensual[size_t(i)][size_t(m)]->setText(Cifra(d[size_t(m)]));
            maximo = std::max(maximo, d[size_t(m)]);
        }
        const QString nombre = QStringLiteral("Año %1").arg(Anos[size_t(i)]);
        const QColor color = ColorAno(i);
        if (barras) {
            auto* set = new QBarSet(nombre);
            set->setColor(color);
            set->setBorderColor(color);
            for (int m = 1; m <= 12; ++m) set->append(d[size_t(m)]);
            serieBarras->append(set);
            continue;
        }
        auto* linea = new QLineSeries();
        for (int m = 1; m <= 12; ++m) linea->append(m - 1, d[size_t(m)]);
        QAbstractSeries* serie = linea;
        // An area is drawn from the same line of points, used as its upper edge; only the outer
        // series is named and added to the chart.
        if (grafica == 3) {
            auto* area = new QAreaSeries(linea);
            area->setColor(color);
            area->setBorderColor(color);
            serie = area;
        } else {
            linea->setColor(color);
        }
        serie->setName(nombre);
        chart_->addSeries(serie);
        serie->attachAxis(ejeX);
        serie->attachAxis(ejeY);
    }
    // Leaves a tenth of room above the highest month: 2000 gives a top of 2200. With no positive
    // month the top is 1, which avoids an axis of zero height, and a lower bound already below 0
    // is kept.
    ejeY->setRange(std::min(0.0, ejeY->min()), maximo > 0 ? maximo * 1.1 : 1);
    TableroMensual->setFixedHeight(alturas[std::clamp(NAnos, 0, 4)]);
    // Rows without a year are hidden, otherwise their empty labels would take space from the
    // reduced height.
    for (int i = 1; i <= 4; ++i)
        for (QLabel* l : Mensual[size_t(i)]) l->setVisible(i <= NAnos);
    TableroMensual->show();
    CerrarMensaje();
}

// Counts years drawn, whatever the chart type: bars put them all in one series, so its sets are
// counted, while lines and areas have a series per year. Three years give 3 in each case.
int TF136::SeriesDibujadas() const {
    int n = 0;
    for (QAbstractSeries* s : chart_->series()) {
        if (auto* b = qobject_cast<QBarSeries*>(s)) n += int(b->count());
        else ++n;
    }
    return n;
}

// Hides the grid and empties its labels, year column included. DibujarGrafica depends on this,
// because it writes only the figures that differ from 0.
void TF136::LimpiarMensual() {
    TableroMensual->hide();
    for (int i = 1; i <= 4; ++i)
        for (QLabel* l : Mensual[size_t(i)]) l->clear();
}

void TF136::LimpiarGrafica() {
    chart_->setTitle(QString());
    EtiTitulo->clear();
    // The series go before the axes they are attached to.
    chart_->removeAllSeries();
    // removeAxis hands the axis back to the caller, so it must be deleted here; without this loop
    // each redraw would add another pair of axes.
    for (QAbstractAxis* a : chart_->axes()) {
        chart_->removeAxis(a);
        delete a;
    }
    Grafica->hide();
}

// Saves the chart as a PNG and tells whether it was written. A hidden chart is shown for the
// capture and then hidden again.
bool TF136::GuardarGrafica(const QString& Fichero) const {
    const bool oculta = Grafica->isHidden();
    if (oculta) Grafica->show();
    // The axes and the legend are laid out once the events of the drawing
    // have run: the picture waits for them.
    QCoreApplication::sendPostedEvents();
    const QPixmap imagen = Grafica->grab();
    if (oculta) Grafica->hide();
    // The old picture is removed first: if saving fails, no image of an earlier selection remains
    // under the name the report uses.
    QFile::remove(Fichero);
    QDir().mkpath(QFileInfo(Fichero).absolutePath());
    return imagen.save(Fichero, "PNG");
}

void TF136::PanelBarra1BotonPulsado(int Funcion) {
    if (!SiDatosCargados) {
        MostrarAviso(QStringLiteral("No hay datos que imprimir"), QString());
        return;
    }
    ImprimirGrafica(Funcion);
}

// Saves the chart as a picture, loads the printed model, fills its labels from the grid data and
// sends it to the chosen output. The picture must be on disk before the model is given its path.
void TF136::ImprimirGrafica(int Funcion) {
    const TAplicacion* app = ObtenerAplicacion();
    // Sales and purchases use different names, so one window does not replace the picture of the
    // other; printing again from the same kind of window reuses the name.
    const QString grafica = os::RutaReal((app ? app->RutaTemporales : QString()) +
                                         (compras_ ? QStringLiteral("\\GraficaCompras.png") : QStringLiteral("\\GraficaVentas.png")));
    if (!GuardarGrafica(grafica)) {
        MostrarAviso(U("No se ha podido guardar la gráfica"), grafica);
        return;
    }
    const QString informe = QStringLiteral("GraficaMensual");
    try {
        InstalarModeloEstandar();
        // Nothing may be filled in before the model is loaded; if loading is refused, printing
        // ends here without a message of its own.
        if (!CargarInformeRave(5)) return;
        ImprimirModeloRave(0, informe, QString());
        ImprimirModeloRave(7, QStringLiteral("Eti"), QString());
        ImprimirModeloRave(1, QStringLiteral("EtiTitulo"), EtiTitulo->text());
        // The source is printed only for delivery notes or invoices. With the TPV options the
        // label receives no text from here.
        const int calcular = Calcular->Ve();
        if (calcular == 1 || calcular == 2)
            ImprimirModeloRave(1, QStringLiteral("EtiCalculado"),
                               calcular == 1 ? QStringLiteral("(Calculado sobre Albaranes)")
                                             : QStringLiteral("(Calculado sobre Facturas)"));
        ImprimirModeloRave(22, QStringLiteral("Grafica"), grafica);
        for (int i = 1; i <= NAnos; ++i) {
            ImprimirModeloRave(1, QStringLiteral("EtiAno%1").arg(i), QString::number(Anos[size_t(i)]));
            // Label names join year position and column: Eti23 is March of the second year and
            // Eti213 its total. The model must contain labels named this way for the four years.
            for (int j = 1; j <= 13; ++j)
                if (Datos[size_t(i)][size_t(j)] != 0)
                    ImprimirModeloRave(1, QStringLiteral("Eti%1%2").arg(i).arg(j), Cifra(Datos[size_t(i)][size_t(j)]));
        }
        switch (Funcion) {
        case 21: ImprimirModeloRave(5, informe, QString()); break;
        case 22: ImprimirModeloRave(3, informe, QString()); break;
        case 23: ImprimirModeloRave(4, informe, QStringLiteral("Pagina1")); break;
        case 24:
            EnviarModeloRaveEMail(informe, QStringLiteral("Pagina1"),
                                  compras_ ? QStringLiteral("Comparativa_Compras") : QStringLiteral("Comparativa_Ventas"),
                                  QString(), QString(),
                                  compras_ ? QStringLiteral("Comparativa interanual del Compras")
                                           : QStringLiteral("Comparativa interanual de Ventas"),
                                  QString(), true);
            break;
        default: break;
        }
    } catch (const db::ErrorBD& e) {
        MostrarAviso(U("No se ha podido imprimir la gráfica"), e.Mensaje());
    }
}

}  // namespace vkt
