/*
 * Lets the user lay out a printed form by placing text labels on three page bands, and saves and
 * reloads the header band's labels as an XML file. Clicking a band makes it the current one, and
 * only its labels can then be chosen, dragged or edited. ObjetoSeleccionado holds the chosen
 * label, and RefrescarPropiedades copies its state into the property fields whenever it changes;
 * the fields' exit events carry edits back to the label. Diseno gathers the labels for saving and
 * MostrarDiseno builds them again. The preview converts their pixels to millimetres and adds them
 * to a page of a report model.
 */
#include "shell/DisenadorImpresos.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "reporting/Informe.h"
#include "platform/ui/Colores.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Dialogos.h"
#include "rules/ModelosImpresion.h"

namespace vkt {

namespace {

const QString kEtiqueta = QStringLiteral("Etiqueta");
const QString kTipoEtiqueta = QStringLiteral("TipoEtiqueta");
constexpr int kAzulCielo = 0xF0CAA6;  // Windows BGR of the selected label
constexpr double kMmPorPulgada = 25.4;

const BotonesBarra kBotonesDisenador{0, 0, 0, 0, {{1, "Diskette", "Grabar Registro"}, {6, "Pantalla", "Vista Previa"}}};

// The document and paper fields (the top panel) and the properties of the
// chosen label (page -2, the properties group); bound to no bar.
const std::vector<CampoFormulario>& CamposDisenador() {
    using C = CampoFormulario;
    // Built once and shared by reference. The constructor looks the fields up in Controles by
    // these names, so a name changed here has to change there and, for the option fields, in
    // kOpcionesDisenador.
    static const std::vector<CampoFormulario> t = {
        C{"NombreDocumento", "", 0, -1, TeEdit, Texto, 40, "Nombre"}.En(0, 6, 220, 80),
        C{"NumeroImpreso", "", 0, -1, TeEdit, Entero, 3, "Nº Impreso"}.En(0, 390, 0, 80),
        C{"TipoImpreso", "", 0, -1, TeOpciones, Entero, 0, "Tipo Impreso"}.En(0, 525, 150, 80),
        C{"Entrada1", "", 0, -1, TeOpciones, Entero, 0, "Tipo Impreso"}.En(0, 765, 150, 80),
        C{"TamanoPapel", "", 0, -1, TeOpciones, Entero, 0, "Tamaño papel"}.En(1, 6, 200, 80),
        C{"AltoHoja", "", 0, -1, TeEdit, Entero, 4, "Alto"}.En(1, 310, 0, 80),
        C{"AnchoHoja", "", 0, -1, TeEdit, Entero, 4, "Ancho"}.En(1, 440, 0, 80),
        C{"HorientacionPapel", "", 0, -1, TeOpciones, Entero, 0, "Horientación"}.En(1, 570, 150, 80),
        // The button that adds a page to the tool palette, at the end of the paper row.
        C{"BitBtn2", "", 0, -1, TeBoton, Texto, 0, ""}.En(1, 960, 40),
        C{"Superior", "", 0, -2, TeEdit, Entero, 4, "Superior"}.En(1, 8, 0, 80),
        C{"Izquierda", "", 0, -2, TeEdit, Entero, 4, "Izquierda"}.En(2, 8, 0, 80),
        C{"Alto", "", 0, -2, TeEdit, Entero, 4, "Alto"}.En(1, 180, 0, 80),
        C{"Ancho", "", 0, -2, TeEdit, Entero, 4, "Ancho"}.En(2, 180, 0, 80),
        C{"Texto", "", 0, -2, TeEdit, Texto, 200, "Texto"}.En(3, 8, 360, 80),
        C{"AlineacionTexto", "", 0, -2, TeOpciones, Entero, 0, "Alineación"}.En(4, 8, 150, 80),
        C{"AutoAjustar", "", 0, -2, TeCheck, Texto, 1, "AutoAjustar"}.En(4, 260, 0, 80),
    };
    return t;
}

// The choices of the option fields; each list begins with the empty choice
// (value 0) of its own.
const std::pair<const char*, QStringList> kOpcionesDisenador[] = {
    {"TipoImpreso", {QStringLiteral("Carta"), QStringLiteral("Factura")}},
    {"Entrada1", {QStringLiteral("Carta"), QStringLiteral("Factura")}},
    {"TamanoPapel",
     {QStringLiteral("A4 - 210 x 297 milimetros"), QStringLiteral("A5 - 148 x 210 milimetros"),
      QStringLiteral("Personalizado")}},
    {"HorientacionPapel", {QStringLiteral("Vertical"), QStringLiteral("Horizontal")}},
    {"AlineacionTexto", {QStringLiteral("Izquierda"), QStringLiteral("Derecha"), QStringLiteral("Centrado")}},
};

// The number at the end of a label name ("Etiqueta12" -> 12); 0 when none.
int NumeroDeNombre(const QString& nombre) {
    // "Etiqueta" alone, "Etiqueta12a" and "Etiqueta-3" all give 0, which makes MostrarDiseno hand
    // out a fresh number.
    if (!nombre.startsWith(kEtiqueta)) return 0;
    bool ok = false;
    const int n = nombre.mid(kEtiqueta.size()).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// The numbers follow the order of the AlineacionTexto choices: 1 left, 2 right, 3 centred. Any
// other value aligns left. ValorAlineacion is the inverse and must keep the same order.
Qt::Alignment AlineacionDe(int valor) {
    switch (valor) {
    case 2: return Qt::AlignRight;
    case 3: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

int ValorAlineacion(Qt::Alignment a) {
    // Only the horizontal flags are looked at, so the vertical centring that the labels also carry
    // does not disturb the result.
    if (a & Qt::AlignRight) return 2;
    if (a & Qt::AlignHCenter) return 3;
    return 1;
}

// Never returns: the callers go on without a check of their own, counting on the exception.
void ErrorFichero(const QString& texto, const QString& ruta) { throw db::ErrorBD(texto.arg(ruta)); }

}  // namespace

// ---- the layout file ----------------------------------------------------------

QString RutaDisenoImpreso(const TAplicacion& a, int NumeroImpreso) {
    // The application code serves twice, as the folder and as the start of the file name. Saving
    // and loading both build the path here, so they meet on the same file for a given number.
    return os::RutaReal(a.DiscoPrograma + a.RutaRaiz + QLatin1Char('\\') + a.Aplicacion + QLatin1Char('\\') + a.Aplicacion +
                        QStringLiteral("_IMP") + NumeroConCeros(NumeroImpreso, 3) + QStringLiteral(".XML"));
}

void EscribirDisenoImpreso(const TDisenoImpreso& Diseno, const QString& Ruta) {
    // The whole document is built in memory first, so the disk is touched only once the text is
    // complete.
    QByteArray datos;
    QXmlStreamWriter x(&datos);
    x.setAutoFormatting(true);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("Impreso"));
    x.writeStartElement(QStringLiteral("Configuracion"));
    // An element name cannot hold a space: "Numero Impreso" and "Tipo
    // Impreso" are written without it.
    x.writeTextElement(QStringLiteral("NumeroImpreso"), QString::number(Diseno.NumeroImpreso));
    x.writeTextElement(QStringLiteral("Nombre"), Diseno.Nombre);
    x.writeTextElement(QStringLiteral("TipoImpreso"), QString::number(Diseno.TipoImpreso));
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("Cabecera"));
    // Each label is one Componente, and its Tipo is what LeerDisenoImpreso checks before accepting
    // it. The element names are a contract between the two functions and have to change together.
    for (const TEtiqueta& e : Diseno.Cabecera) {
        x.writeStartElement(QStringLiteral("Componente"));
        x.writeTextElement(QStringLiteral("Tipo"), kTipoEtiqueta);
        x.writeTextElement(QStringLiteral("Nombre"), e.Nombre);
        x.writeTextElement(QStringLiteral("Texto"), e.Texto);
        x.writeTextElement(QStringLiteral("Left"), QString::number(e.Left));
        x.writeTextElement(QStringLiteral("Top"), QString::number(e.Top));
        x.writeTextElement(QStringLiteral("Width"), QString::number(e.Width));
        x.writeTextElement(QStringLiteral("Height"), QString::number(e.Height));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    // QSaveFile writes to a temporary file and replaces the real one only in commit(), so a failed
    // write leaves the earlier layout as it was. A short write counts as a failure too.
    QSaveFile f(Ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
        ErrorFichero(QStringLiteral("No se puede grabar el fichero %1"), Ruta);
}

TDisenoImpreso LeerDisenoImpreso(const QString& Ruta) {
    QFile f(Ruta);
    if (!f.open(QIODevice::ReadOnly)) ErrorFichero(QStringLiteral("No se puede leer el fichero %1"), Ruta);
    QXmlStreamReader x(&f);
    TDisenoImpreso d;
    bool impreso = false;
    // A number that cannot be read becomes 0 and does not stop the reading.
    auto entero = [&x] { return x.readElementText().trimmed().toInt(); };
    if (x.readNextStartElement() && x.name() == QLatin1String("Impreso")) {
        impreso = true;
        // readNextStartElement goes from child to child and returns false at the end of the
        // parent. That works only if every branch consumes its element, by reading its text or by
        // skipping it; a branch that did neither would send the loop down into the wrong level.
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("Configuracion")) {
                while (x.readNextStartElement()) {
                    if (x.name() == QLatin1String("NumeroImpreso")) d.NumeroImpreso = entero();
                    else if (x.name() == QLatin1String("Nombre")) d.Nombre = x.readElementText();
                    else if (x.name() == QLatin1String("TipoImpreso")) d.TipoImpreso = entero();
                    else x.skipCurrentElement();
                }
            } else if (x.name() == QLatin1String("Cabecera")) {
                while (x.readNextStartElement()) {
                    if (x.name() != QLatin1String("Componente")) {
                        x.skipCurrentElement();
                        continue;
                    }
                    // A new label for each component, so that an element missing from one does not
                    // inherit the value of the one before.
                    TEtiqueta e;
                    QString tipo;
                    while (x.readNextStartElement()) {
                        const auto n = x.name();
                        if (n == QLatin1String("Tipo")) tipo = x.readElementText().trimmed();
                        else if (n == QLatin1String("Nombre")) e.Nombre = x.readElementText();
                        else if (n == QLatin1String("Texto")) e.Texto = x.readElementText();
                        else if (n == QLatin1String("Left")) e.Left = entero();
                        else if (n == QLatin1String("Top")) e.Top = entero();
                        else if (n == QLatin1String("Width")) e.Width = entero();
                        else if (n == QLatin1String("Height")) e.Height = entero();
                        else x.skipCurrentElement();
                    }
                    // Decided after the whole component has been read, so Tipo may stand anywhere
                    // in it. Components of another type are dropped.
                    if (tipo == kTipoEtiqueta) d.Cabecera.push_back(e);
                }
            } else {
                x.skipCurrentElement();
            }
        }
    }
    // Malformed or cut-off XML and a different root element both end here, so a half-read layout
    // is never returned. A missing Configuracion or Cabecera is no error: its values keep their
    // defaults.
    if (x.hasError() || !impreso) ErrorFichero(QStringLiteral("El fichero %1 no es un diseño de impreso"), Ruta);
    return d;
}

double ConvertirUnidades(int Tipo, double Valor) {
    // 1 turns pixels into inches at 96 per inch (48 gives 0.5), 2 turns inches into pixels (0.5
    // gives 48) and 3 turns millimetres into inches (210 gives 8.268). An unknown type gives 0.
    switch (Tipo) {
    case 1: return Redondear(6, Valor / 96.0);
    case 2: return Redondear(0, Valor * 96.0);
    case 3: return Redondear(3, Valor * 0.03937);
    default: return 0;
    }
}

// ---- labels -------------------------------------------------------------------------

void TEtiquetaImpreso::SetAutoSize(bool Valor) {
    AutoSize = Valor;
    // Turning it on fits the label to its text at once; turning it off leaves the size it has.
    Ajustar();
}

void TEtiquetaImpreso::Ajustar() {
    if (AutoSize) adjustSize();
}

// ---- the window -----------------------------------------------------------------------

TVentanaConfiguracionImpresos::TVentanaConfiguracionImpresos(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("VentanaConfiguracionImpresos"));
    setWindowTitle(QStringLiteral("Configuración de impresos"));
    // The height of 829 is used again below to share out the bands, so the two must agree.
    setFixedSize(1019, 829);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(2);

    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Fichero = 0;
    Barra1->Botones = LineasBotones(kBotonesDisenador);
    Barra1->SetConstruir(true);
    // The numbers are those given to the two buttons in kBotonesDisenador.
    Barra1->OnFuncion = [this](QObject*, unsigned char f) {
        if (f == 1) Grabar();
        else if (f == 6) VistaPrevia();
    };
    capa->addWidget(Barra1);

    // The document and paper fields.
    PanelSuperior = new QWidget(this);
    PanelSuperior->setObjectName(QStringLiteral("PanelSuperior"));
    PanelSuperior->setFixedHeight(58);
    capa->addWidget(PanelSuperior);

    // Tool palette, property panel and nudge buttons.
    auto* medio = new QWidget(this);
    medio->setFixedHeight(150);
    auto* capaMedio = new QHBoxLayout(medio);
    capaMedio->setContentsMargins(4, 0, 4, 0);
    CuadernoBotones = new QTabWidget(medio);
    CuadernoBotones->setObjectName(QStringLiteral("CuadernoBotones"));
    auto* herramientas = new QWidget;
    auto* capaHerramientas = new QHBoxLayout(herramientas);
    auto boton = [herramientas, capaHerramientas](const char* nombre, const QString& texto) {
        auto* b = new QToolButton(herramientas);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(texto);
        b->setToolTip(texto);
        capaHerramientas->addWidget(b);
        return b;
    };
    BotonTexto = boton("BotonTexto", QStringLiteral("Texto"));
    // Boxes and lines are not drawn by this designer yet.
    BotonCuadro = boton("BotonCuadro", QStringLiteral("cuadro"));
    BotonRayaHorizontal = boton("BotonRayaHorizontal", QStringLiteral("Raya horizontal"));
    BotonRayaVertical = boton("BotonRayaVertical", QStringLiteral("Raya vertical"));
    capaHerramientas->addStretch(1);
    CuadernoBotones->addTab(herramientas, QStringLiteral("Herramientas"));
    connect(BotonTexto, &QToolButton::clicked, this, [this] { BotonTextoClick(); });
    capaMedio->addWidget(CuadernoBotones, 1);

    PanelPropiedades = new QGroupBox(QStringLiteral("Propiedades"), medio);
    PanelPropiedades->setObjectName(QStringLiteral("PanelPropiedades"));
    PanelPropiedades->setFixedWidth(470);
    // The top panel takes the fields of page -1 and the properties group those of page -2.
    Controles = CrearCampos(PanelSuperior, nullptr, CamposDisenador(), {PanelPropiedades});
    for (const auto& [nombre, items] : kOpcionesDisenador) {
        // The items go in before EntradaenCombo; the position in the list is the value the rest of
        // the code reads, as AlineacionDe does.
        Controles[nombre]->SetItems(items);
        Controles[nombre]->EntradaenCombo();
    }
    BitBtn2 = Controles.Boton(QStringLiteral("BitBtn2"));
    BitBtn2->setFixedHeight(24);
    NombreDocumento = Controles["NombreDocumento"];
    NumeroImpreso = Controles["NumeroImpreso"];
    TipoImpreso = Controles["TipoImpreso"];
    Entrada1 = Controles["Entrada1"];
    TamanoPapel = Controles["TamanoPapel"];
    AltoHoja = Controles["AltoHoja"];
    AnchoHoja = Controles["AnchoHoja"];
    HorientacionPapel = Controles["HorientacionPapel"];
    Superior = Controles["Superior"];
    Izquierda = Controles["Izquierda"];
    Alto = Controles["Alto"];
    Ancho = Controles["Ancho"];
    Texto = Controles["Texto"];
    AlineacionTexto = Controles["AlineacionTexto"];
    AutoAjustar = Controles["AutoAjustar"];
    capaMedio->addWidget(PanelPropiedades);

    auto* mover = new QWidget(medio);
    mover->setFixedWidth(170);
    auto* rejilla = new QGridLayout(mover);
    // Element 0 is a filler so that the index is the tag itself, 1 to 8, which BotonMoverClick
    // uses to choose the movement. Both arrays and that switch share one order.
    const char* nombres[] = {nullptr,           "BotonIzquierda", "BotonDerecha",  "BotonArriba",  "BotonAbajo",
                             "BotonMenosAncho", "BotonMasAncho",  "BotonMenosAlto", "BotonMasAlto"};
    const char* textos[] = {nullptr, "<--", "-->", "A", "B", ">--<", "<-->", "B<", "A>"};
    for (int t = 1; t <= 8; ++t) {
        auto* b = new QPushButton(QString::fromLatin1(textos[t]), mover);
        b->setObjectName(QString::fromLatin1(nombres[t]));
        b->setProperty("Tag", t);
        // Two buttons to a row: tag 5 goes to row 2, column 0, and tag 6 beside it.
        rejilla->addWidget(b, (t - 1) / 2, (t - 1) % 2);
        connect(b, &QPushButton::clicked, this, [this, t] { BotonMoverClick(t); });
        BotonesMover[size_t(t)] = b;
    }
    capaMedio->addWidget(mover);
    capa->addWidget(medio);

    // The page: header, detail and footer bands.
    TableroHoja = new QSplitter(Qt::Vertical, this);
    TableroHoja->setObjectName(QStringLiteral("TableroHoja"));
    // Keeps a band from being dragged down to nothing, where it could no longer be clicked.
    TableroHoja->setChildrenCollapsible(false);
    auto banda = [this](const char* nombre) {
        auto* b = new QFrame(TableroHoja);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setFrameShape(QFrame::Box);
        b->setAutoFillBackground(true);
        // Bands have no click handling of their own: eventFilter receives their mouse events and
        // chooses the band.
        b->installEventFilter(this);
        TableroHoja->addWidget(b);
        return b;
    };
    PanelCabecera = banda("PanelCabecera");
    PanelDetalle = banda("PanelDetalle");
    PanelPie = banda("PanelPie");
    TableroHoja->setStretchFactor(1, 1);
    capa->addWidget(TableroHoja, 1);
    // The splitter gives the detail band what the header (242) and the footer
    // (170) leave.
    const int libre = 829 - 39 - 58 - 150 - 3 * 2;
    // libre is 829 - 39 - 58 - 150 - 6 = 576, the 6 being the three gaps of 2 between the four
    // rows, so the detail band gets 576 - 242 - 170 = 164. A change to any of the fixed heights
    // above has to be made in that sum as well.
    TableroHoja->setSizes({242, std::max(50, libre - 242 - 170), 170});

    // Property edits.
    Izquierda->OnSalidaconCambio = [this](QObject*) { IzquierdaSalidaconCambio(); };
    Superior->OnSalidaconCambio = [this](QObject*) { SuperiorSalidaconCambio(); };
    Alto->OnSalidaconCambio = [this](QObject*) { AltoSalidaconCambio(); };
    AltoHoja->OnSalidaconCambio = [this](QObject*) { AltoSalidaconCambio(); };
    Ancho->OnSalidaconCambio = [this](QObject*) { AnchoSalidaconCambio(); };
    AnchoHoja->OnSalidaconCambio = [this](QObject*) { AnchoSalidaconCambio(); };
    AutoAjustar->OnExit = [this](QObject*) { AnchoSalidaconCambio(); };
    AutoAjustar->OnChange = [this](QObject*) { AutoAjustarChange(); };
    Texto->OnSalidaconCambio = [this](QObject*) { TextoSalidaconCambio(); };
    AlineacionTexto->OnSalidaconCambio = [this](QObject*) { AlineacionTextoSalidaconCambio(); };
    NumeroImpreso->OnSalidaconCambio = [this](QObject*) { NumeroImpresoSalidaconCambio(); };
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // A replaceable function, so that the preview's output can be sent elsewhere. Aplicacion1 is
    // read when it is called, since Execute sets it only after the window has been built.
    SalidaPrueba = [this](const report::TDocumento& d) {
        TAplicacion* a = Aplicacion1 ? Aplicacion1 : ObtenerAplicacion();
        // With no printer installed: "No hay ninguna impresora instalada".
        const QString impresora = ImpresoraDocumento(a ? a->IGrafica : QString());
        QPrinter p(QPrinter::HighResolution);
        p.setPrinterName(impresora);
        report::Imprimir(d, p);
    };
    for (QFrame* b : {PanelCabecera, PanelDetalle, PanelPie}) ColorNormal(b);
    // Nothing is chosen yet, so this hides the property fields.
    RefrescarPropiedades();
}

void TVentanaConfiguracionImpresos::ColorFondo(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    // Without it a child widget would not paint its palette's background, and the colours that
    // mark the choice would not show.
    w->setAutoFillBackground(true);
}

void TVentanaConfiguracionImpresos::ColorNormal(QWidget* w) {
    ColorFondo(w, QApplication::palette().color(QPalette::Window));
}

std::vector<TEtiquetaImpreso*> TVentanaConfiguracionImpresos::EtiquetasDe(const QFrame* Banda) const {
    // Membership is the label's parent widget; there is no list per band. The result is a separate
    // vector, so MostrarDiseno can remove labels from Etiquetas while it walks through it. A null
    // band gives an empty one.
    std::vector<TEtiquetaImpreso*> r;
    for (TEtiquetaImpreso* e : Etiquetas)
        if (e->parentWidget() == Banda) r.push_back(e);
    return r;
}

TEtiquetaImpreso* TVentanaConfiguracionImpresos::Seleccionada() const {
    // The cast holds because SeleccionarEtiqueta sets Tipo and Componente together. Code that
    // fills ObjetoSeleccionado elsewhere must keep that pairing.
    return ObjetoSeleccionado.Tipo == TipoEtiqueta ? static_cast<TEtiquetaImpreso*>(ObjetoSeleccionado.Componente)
                                                   : nullptr;
}

void TVentanaConfiguracionImpresos::PrepararEtiquetaBanda(TEtiquetaImpreso* e) {
    // White with a pointing hand is the look of a label that can be chosen: its band is the
    // current one and it is not itself selected.
    ColorFondo(e, Qt::white);
    e->setCursor(Qt::PointingHandCursor);
}

void TVentanaConfiguracionImpresos::ElegirBanda(QFrame* Banda) {
    // Everything goes back to the normal colour first, so that at most one band stays marked. With
    // a null Banda none is.
    for (QFrame* b : {PanelCabecera, PanelDetalle, PanelPie}) ColorNormal(b);
    for (TEtiquetaImpreso* e : Etiquetas) {
        ColorNormal(e);
        e->unsetCursor();
    }
    // A click on the page lets go of the label chosen, so that no label is
    // left chosen in the colour of the others (it could then neither be
    // dragged nor chosen again).
    ObjetoSeleccionado = {};
    Moviendo = false;
    PanelSeleccionado = Banda;
    if (Banda) {
        ColorFondo(Banda, Qt::white);
        for (TEtiquetaImpreso* e : EtiquetasDe(Banda)) PrepararEtiquetaBanda(e);
    }
    RefrescarPropiedades();
}

TEtiquetaImpreso* TVentanaConfiguracionImpresos::NuevaEtiqueta(QFrame* Banda, int Numero) {
    // The band owns the label as its Qt parent, while Etiquetas keeps a plain pointer; whoever
    // deletes a label has to take it out of the list as well. The caller answers for a number that
    // is not in use.
    auto* e = new TEtiquetaImpreso(Banda);
    e->setObjectName(kEtiqueta + QString::number(Numero));
    e->Tag = Numero;
    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Sends the label's mouse events to eventFilter, which does the choosing and the dragging.
    e->installEventFilter(this);
    Etiquetas.push_back(e);
    // Qt does not show a child added to a window that is already visible until it is asked to.
    e->show();
    return e;
}

void TVentanaConfiguracionImpresos::BotonTextoClick() {
    if (!PanelSeleccionado) {
        MostrarAviso(QStringLiteral("Selecciones el donde poner el texto"), QString());
        return;
    }
    // NEtiquetas is the highest number given so far, so raising it first yields an unused one.
    TEtiquetaImpreso* e = NuevaEtiqueta(PanelSeleccionado, ++NEtiquetas);
    e->SetAutoSize(false);
    e->setGeometry(20, 20, 50, 21);
    e->setText(QStringLiteral("TEXTO"));
    PrepararEtiquetaBanda(e);
    // Comes last, because choosing the label copies its position, size and text into the property
    // fields.
    SeleccionarEtiqueta(e);
}

void TVentanaConfiguracionImpresos::SeleccionarEtiqueta(TEtiquetaImpreso* Etiqueta) {
    // Choosing the chosen label again does nothing, so its colour and fields stay untouched.
    if (!Etiqueta || Etiqueta == Seleccionada()) return;
    // Takes the mark off the label chosen before; it has to come before the new one is coloured,
    // which belongs to the same band.
    for (TEtiquetaImpreso* e : EtiquetasDe(PanelSeleccionado)) PrepararEtiquetaBanda(e);
    ObjetoSeleccionado.Componente = Etiqueta;
    ObjetoSeleccionado.Parent = Etiqueta->parentWidget();
    ObjetoSeleccionado.Tipo = TipoEtiqueta;
    ColorFondo(Etiqueta, ui::ColorDesdeBGR(kAzulCielo));
    Etiqueta->setCursor(Qt::SizeAllCursor);
    RefrescarPropiedades();
}

void TVentanaConfiguracionImpresos::RefrescarPropiedades() {
    // Filling AutoAjustar fires its change event. The flag makes AutoAjustarChange ignore it, so
    // only the user's own clicks resize a label.
    refrescando_ = true;
    TEtiquetaImpreso* e = Seleccionada();
    for (TEntrada* c : {Superior, Izquierda, Alto, Ancho, Texto, AlineacionTexto, AutoAjustar}) c->setVisible(e != nullptr);
    if (!e) {
        // With a band chosen but no label, Alto alone stays visible and gives the band's height.
        if (PanelSeleccionado) {
            Alto->SetVe(PanelSeleccionado->height());
            Alto->show();
        }
    } else {
        Superior->SetVe(e->y());
        Alto->SetVe(e->height());
        Izquierda->SetVe(e->x());
        Ancho->SetVe(e->width());
        Texto->SetText(e->text());
        AlineacionTexto->SetVe(ValorAlineacion(e->alignment()));
        AutoAjustar->SetText(e->AutoSize ? QStringLiteral("*") : QString());
    }
    refrescando_ = false;
}

void TVentanaConfiguracionImpresos::IzquierdaSalidaconCambio() {
    TEtiquetaImpreso* e = Seleccionada();
    if (!e) return;
    // A negative position is refused with a notice and the label stays where it was; 0, the band's
    // edge, is accepted. The vertical coordinate is kept from the label itself, as each handler
    // changes one value only.
    if (Izquierda->Ve() < 0) {
        MostrarAviso(QStringLiteral("Valor no valida"), QString());
        return;
    }
    e->move(Izquierda->Ve(), e->y());
}

void TVentanaConfiguracionImpresos::SuperiorSalidaconCambio() {
    TEtiquetaImpreso* e = Seleccionada();
    if (!e) return;
    if (Superior->Ve() < 0) {
        MostrarAviso(QStringLiteral("Altura no valida"), QString());
        return;
    }
    e->move(e->x(), Superior->Ve());
}

void TVentanaConfiguracionImpresos::AltoSalidaconCambio() {
    TEtiquetaImpreso* e = Seleccionada();
    if (!e) return;
    if (Alto->Ve() < 0) {
        MostrarAviso(QStringLiteral("Valor no valida"), QString());
        return;
    }
    e->resize(e->width(), Alto->Ve());
}

void TVentanaConfiguracionImpresos::AnchoSalidaconCambio() {
    TEtiquetaImpreso* e = Seleccionada();
    if (!e) return;
    if (Ancho->Ve() < 0) {
        MostrarAviso(QStringLiteral("Valor no valida"), QString());
        return;
    }
    e->resize(Ancho->Ve(), e->height());
}

void TVentanaConfiguracionImpresos::TextoSalidaconCambio() {
    TEtiquetaImpreso* e = Seleccionada();
    if (!e) return;
    e->setText(Texto->Text());
    // The new text may need another size; this does nothing unless the label adjusts itself.
    e->Ajustar();
}

void TVentanaConfiguracionImpresos::AlineacionTextoSalidaconCambio() {
    TEtiquetaImpreso* e = Seleccionada();
    if (!e) return;
    // 0 is the empty choice at the head of the list, which stands for no alignment.
    if (AlineacionTexto->Ve() == 0) {
        MostrarAviso(QStringLiteral("Valor no valida"), QString());
        return;
    }
    // setAlignment replaces both axes, so the vertical centring has to be added again each time.
    e->setAlignment(AlineacionDe(AlineacionTexto->Ve()) | Qt::AlignVCenter);
}

void TVentanaConfiguracionImpresos::AutoAjustarChange() {
    TEtiquetaImpreso* e = Seleccionada();
    if (!e || refrescando_) return;
    const bool marcado = AutoAjustar->Text() == QLatin1String("*");
    // No real change, so the label is not resized and the fields are not filled again.
    if (marcado == e->AutoSize) return;
    e->SetAutoSize(marcado);
    // The size the label took is what Ancho and Alto must show, or leaving
    // the box would give it back its old width.
    RefrescarPropiedades();
}

void TVentanaConfiguracionImpresos::BotonMoverClick(int Tag) {
    TEtiquetaImpreso* e = Seleccionada();
    if (!e) return;
    // Each click moves or resizes by one pixel: 1 to 4 are left, right, up and down, 5 and 6 the
    // width, 7 and 8 the height.
    switch (Tag) {
    case 1: e->move(e->x() - 1, e->y()); break;
    case 2: e->move(e->x() + 1, e->y()); break;
    case 3: e->move(e->x(), e->y() - 1); break;
    case 4: e->move(e->x(), e->y() + 1); break;
    case 5: e->resize(e->width() - 1, e->height()); break;
    case 6: e->resize(e->width() + 1, e->height()); break;
    case 7: e->resize(e->width(), e->height() - 1); break;
    case 8: e->resize(e->width(), e->height() + 1); break;
    default: return;
    }
    // Brings the property fields up to date; otherwise they would still show the values from
    // before the click.
    RefrescarPropiedades();
}

void TVentanaConfiguracionImpresos::BitBtn2Click() {
    auto* hoja = new QWidget;
    hoja->setObjectName(QStringLiteral("tabSheet") + QString::number(CuadernoBotones->count()));
    CuadernoBotones->addTab(hoja, QStringLiteral("PAGINA DE PRUEBA"));
}

bool TVentanaConfiguracionImpresos::eventFilter(QObject* Objeto, QEvent* Evento) {
    const QEvent::Type t = Evento->type();
    // Other events, painting among them, must go on to their widget, so they are left to the base
    // class.
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(Objeto, Evento);
    auto* raton = static_cast<QMouseEvent*>(Evento);
    if (auto* banda = qobject_cast<QFrame*>(Objeto);
        banda && (banda == PanelCabecera || banda == PanelDetalle || banda == PanelPie)) {
        if (t == QEvent::MouseButtonPress && raton->button() == Qt::LeftButton) ElegirBanda(banda);
        // Returning true ends the event here. For a band only the press is taken; moves and
        // releases carry on.
        return t == QEvent::MouseButtonPress;
    }
    auto* etiqueta = dynamic_cast<TEtiquetaImpreso*>(Objeto);
    if (!etiqueta) return QDialog::eventFilter(Objeto, Evento);
    // Labels of a band not chosen take no clicks.
    if (etiqueta->parentWidget() != PanelSeleccionado) return true;
    // The position is relative to the label, not to the band.
    const QPoint punto = raton->position().toPoint();
    // The first press only chooses the label. Dragging needs another press, once it is the chosen
    // one.
    if (etiqueta != Seleccionada()) {
        if (t == QEvent::MouseButtonPress && raton->button() == Qt::LeftButton) SeleccionarEtiqueta(etiqueta);
        return true;
    }
    switch (t) {
    case QEvent::MouseButtonPress:
        if (raton->button() != Qt::LeftButton) break;
        // Remembers where inside the label it was caught, so that this same point stays under the
        // pointer during the drag.
        ComponenteX = punto.x();
        ComponenteY = punto.y();
        Moviendo = true;
        // With the mouse grabbed, moves keep arriving even when a quick drag leaves the label
        // behind. The release below has to undo it.
        etiqueta->grabMouse();
        break;
    case QEvent::MouseMove:
        if (!Moviendo) break;
        // Caught at 5, with the pointer now at 9 and the label at x = 20, the label goes to 24.
        // Because it moves along with the pointer, the next local position is measured from its
        // new place.
        etiqueta->move(etiqueta->x() + punto.x() - ComponenteX, etiqueta->y() + punto.y() - ComponenteY);
        refrescando_ = true;
        // Only the position changes in a drag, so just these two fields are filled instead of all
        // of them.
        Superior->SetVe(etiqueta->y());
        Izquierda->SetVe(etiqueta->x());
        refrescando_ = false;
        break;
    default:
        // A release without a drag under way, such as the one that follows the choosing press, has
        // nothing to undo.
        if (!Moviendo) break;
        Moviendo = false;
        etiqueta->releaseMouse();
        break;
    }
    return true;
}

void TVentanaConfiguracionImpresos::showEvent(QShowEvent* Evento) {
    QDialog::showEvent(Evento);
    Npaginas = 0;
}

TDisenoImpreso TVentanaConfiguracionImpresos::Diseno() const {
    TDisenoImpreso d;
    d.NumeroImpreso = NumeroImpreso->Ve();
    d.Nombre = NombreDocumento->Text();
    d.TipoImpreso = TipoImpreso->Ve();
    // Only the labels of the header band belong to the layout. Their object names go along, since
    // they carry the number that MostrarDiseno reads back. The values are given in the order of
    // the fields of TEtiqueta.
    for (const TEtiquetaImpreso* e : EtiquetasDe(PanelCabecera))
        d.Cabecera.push_back({e->objectName(), e->text(), e->x(), e->y(), e->width(), e->height(), e->AutoSize});
    return d;
}

void TVentanaConfiguracionImpresos::MostrarDiseno(const TDisenoImpreso& Diseno) {
    // The layout read replaces the header's labels; those in the other two bands stay.
    for (TEtiquetaImpreso* e : EtiquetasDe(PanelCabecera)) {
        // The choice is dropped before the label is deleted, or Seleccionada would return a
        // pointer to a destroyed widget.
        if (e == Seleccionada()) ObjetoSeleccionado = {};
        // Removed from the list before the delete for the same reason, as Etiquetas does not own
        // its labels.
        Etiquetas.erase(std::find(Etiquetas.begin(), Etiquetas.end(), e));
        delete e;
    }
    NombreDocumento->SetText(Diseno.Nombre);
    TipoImpreso->SetVe(Diseno.TipoImpreso);
    for (const TEtiqueta& l : Diseno.Cabecera) {
        int numero = NumeroDeNombre(l.Nombre);
        const bool usado = std::any_of(Etiquetas.begin(), Etiquetas.end(), [numero](const TEtiquetaImpreso* e) {
            return e->Tag == numero;
        });
        // A label keeps the number in its name unless it has none or another label already uses
        // it. If "Etiqueta3" is taken and the highest number is 5, it becomes "Etiqueta6".
        if (numero == 0 || usado) numero = NEtiquetas + 1;
        // Keeps the counter at the highest number in use, so that the next label added with the
        // text tool does not repeat one.
        NEtiquetas = std::max(NEtiquetas, numero);
        TEtiquetaImpreso* e = NuevaEtiqueta(PanelCabecera, numero);
        e->setText(l.Texto);
        // A negative width or height in the file becomes 0.
        e->setGeometry(l.Left, l.Top, std::max(0, l.Width), std::max(0, l.Height));
        // The new label must look like the others of its band: ready to be chosen if the header is
        // the current band, plain if not.
        if (PanelSeleccionado == PanelCabecera) PrepararEtiquetaBanda(e);
        else ColorNormal(e);
    }
    RefrescarPropiedades();
}

void TVentanaConfiguracionImpresos::NumeroImpresoSalidaconCambio() {
    // A layout is loaded only into an empty header, so changing the number never discards labels
    // already placed. It also means a design on screen can be saved under another number.
    if (!EtiquetasDe(PanelCabecera).empty()) return;
    TAplicacion* a = Aplicacion1 ? Aplicacion1 : ObtenerAplicacion();
    if (!a) return;
    const QString ruta = RutaDisenoImpreso(*a, NumeroImpreso->Ve());
    // No file for this number simply means a new design, so there is no notice.
    if (!QFile::exists(ruta)) return;
    try {
        MostrarDiseno(LeerDisenoImpreso(ruta));
    } catch (const db::ErrorBD& e) {
        // A file that cannot be read or understood leaves the window as it was, because the
        // reading finishes before MostrarDiseno changes anything.
        MostrarAviso(QString::fromUtf8(e.what()), QString());
    }
}

bool TVentanaConfiguracionImpresos::Grabar() {
    TAplicacion* a = Aplicacion1 ? Aplicacion1 : ObtenerAplicacion();
    if (!a) return false;
    try {
        // The number field gives both the file name and the number written inside the file.
        EscribirDisenoImpreso(Diseno(), RutaDisenoImpreso(*a, NumeroImpreso->Ve()));
    } catch (const std::exception& e) {
        MostrarAviso(QString::fromUtf8(e.what()), QString());
        return false;
    }
    return true;
}

report::TDocumento TVentanaConfiguracionImpresos::DocumentoPrueba() const {
    const QString proyecto = os::RutaReal(RutaInformeRave(5));
    // informe and pagina point into p, so p has to live until the page has been copied at the end.
    // The labels are added to this copy in memory and the model's file is not written.
    report::TProyectoModelos p = report::LeerProyectoModelos(proyecto);
    report::TInformeModelo* informe = p.Informe(QStringLiteral("Personalizado"));
    // A missing report and a missing page both leave pagina null and meet in the one error below.
    report::TPagina* pagina = informe ? informe->Pagina(QStringLiteral("Pagina1")) : nullptr;
    if (!pagina)
        throw db::ErrorBD(QStringLiteral("El modelo %1 no tiene el informe Personalizado con la página Pagina1").arg(proyecto));
    // Only the labels of the header band: nothing else of the designer's own
    // goes on the page.
    for (const TEtiquetaImpreso* l : EtiquetasDe(PanelCabecera)) {
        report::TElemento e;
        e.Tipo = report::TipoElemento::Texto;
        e.Nombre = l->objectName();
        // Pixels go to inches and then to millimetres: a label at x = 48 gives 0.5 inches and
        // lands at 12.7 mm.
        const auto mm = [](int px) { return ConvertirUnidades(1, px) * kMmPorPulgada; };
        e.X = mm(l->x());
        e.Y = mm(l->y());
        e.Ancho = mm(l->width());
        e.Alto = mm(l->height());
        e.Texto = l->text();
        e.Visible = true;
        e.Color = Qt::black;
        // Added after the elements the page already has in the model, which are kept.
        pagina->Elementos.push_back(e);
    }
    report::TDocumento d;
    d.Titulo = informe->Nombre;
    d.Paginas.push_back(*pagina);
    return d;
}

bool TVentanaConfiguracionImpresos::VistaPrevia() {
    try {
        const report::TDocumento d = DocumentoPrueba();
        // With no output function the document is still built, so a fault in the model is reported
        // all the same.
        if (SalidaPrueba) SalidaPrueba(d);
    } catch (const std::exception& e) {
        MostrarAviso(QString::fromUtf8(e.what()), QString());
        return false;
    }
    return true;
}

// ---- the wrapper ---------------------------------------------------------------------

bool TFormularioConfiguracionImpresos::Execute() {
    TVentanaConfiguracionImpresos v(QApplication::activeWindow());
    // Set before exec(), because loading, saving and printing look here first and fall back on
    // ObtenerAplicacion() when it is null.
    v.Aplicacion1 = Aplicacion1;
    v.Barra1->Aplicacion = Aplicacion1;
    if (Aplicacion1) Aplicacion1->PintarCampos(&v);
    v.ObjetoSeleccionado = {};
    // The choice was just cleared, so the property fields have to be hidden again.
    v.RefrescarPropiedades();
    int slot = 0;
    db::TTablaMemoria* fic = nullptr;
    if (Aplicacion1)
        fic = Aplicacion1->AbrirFicheroClientDataSet(
            CrearTablaMemoria(QStringLiteral("FicImpresos"), QStringLiteral("I_COD*,S50_NOM,I_Tipo")), slot);
    const bool ok = v.exec() == QDialog::Accepted;
    // The table stays open while the dialog runs and is closed with the slot it was opened in. fic
    // is set only when there is an application, so this check covers both pointers.
    if (fic) Aplicacion1->CerrarFicheroClientDataSet(fic, slot);
    return ok;
}

}  // namespace vkt
