/*
 * Builds the ribbon of the main window from the menu definition and turns clicks on it into calls
 * on the application. ConstruirRibbon filters the entries and hands them in order to
 * CrearOpciondeMenu, which places tabs, groups and options by running pixel offsets kept in
 * members; CerrarBloque fixes a group's width once the next group or tab starts. Plegar then folds
 * into drop-downs the groups the page has no room for, and runs again when the page area is
 * resized. Clicks come in through eventFilter, which reads a number from the widget's "Tag"
 * property and passes it to ClickenOpcion or ClickenBotonSuperior. The last part puts the one
 * ribbon in a tool bar and hooks the navigation windows, by form name, into the application's
 * services.
 */
#include "shell/Cinta.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <set>

#include "app/Aplicacion.h"
#include "data/Configuracion.h"
#include "data/Consultas.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Procesos.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Colores.h"
#include "platform/ui/Iconos.h"
#include "reporting/Informe.h"
#include "shell/FabricaFormularios.h"
#include "shell/Transferencias.h"

namespace vkt {

namespace {

// Pixels a title line may take before PartirTitulo breaks it at a blank. CerrarBloque uses the
// same width to centre a lone large option under a wide title.
constexpr int kAnchoTitulo = 60;
// Stands between the parameters of one query string, as in USU=3, this character, PRO='...'.
const QChar kSeparador(0x00FF);

QColor Bgr(int valor) { return ui::ColorDesdeBGR(valor); }

// A plain child widget shows its parent's background; without autoFillBackground the palette
// colour set here would not be painted.
void Colorear(QWidget* w, const QColor& fondo) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fondo);
    w->setPalette(p);
}

void ColorTexto(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The lists count from 1 and element 0 is not looked at. The count is held to the list's size, so
// a count of 5 on a list of 4 elements tests 1 to 3. On a miss indice is left as it was, so
// callers may use it only after a true result.
bool Contiene(const auto& lista, int cuantos, int numero, int* indice = nullptr) {
    for (int i = 1; i <= cuantos && i < int(lista.size()); ++i)
        if (lista[size_t(i)] == numero) {
            if (indice) *indice = i;
            return true;
        }
    return false;
}

}  // namespace

QPixmap ImagenRecurso(const QString& Nombre, int Lado) { return ui::Dibujo(Nombre, Lado); }

// ---------------------------------------------------------------------------
// Shared actions

std::function<bool(const QStringList&)> AccionesShell::Ejecutar;
// When set, it takes the window's picture and no printer is opened.
std::function<void(const QPixmap&)> AccionesShell::Imprimir;
// When set, it answers for options 1 to 299 in place of AbreVentana.
std::function<bool(int)> AccionesShell::Disponible;

// Numbers outside 1 to 299 count as available without asking: 0 is an entry without an option, and
// the system utilities start above 1000.
bool AccionesShell::OpcionDisponible(int Opcion) {
    if (Opcion <= 0 || Opcion >= 300) return true;
    return Disponible ? Disponible(Opcion) : AbreVentana(Opcion);
}

// These two utilities open a web page, so they are offered only when there is an address to open.
// ConstruirRibbon asks before it adds their options.
bool AccionesShell::UtilidadDisponible(const TAplicacion& a, int Numero) {
    switch (Numero) {
    case 1033: return !a.WebNovedadesVersion.isEmpty();
    case 1051: return !PaginaMarca(a).isEmpty();
    default: return true;
    }
}

// With Ejecutar set the program is not looked for, since Ejecutar takes the command instead. The
// first element can be read without a test because ComandoCalculadora puts in a default when its
// list would be empty.
bool AccionesShell::CalculadoraDisponible() {
    if (Ejecutar) return true;
    return !QStandardPaths::findExecutable(ComandoCalculadora().first()).isEmpty();
}

// The configured command split into program and arguments. A program path with blanks has to be
// quoted in the configuration to stay one element. A value that is empty or cannot be read gives
// the single element "galculator".
QStringList AccionesShell::ComandoCalculadora() {
    QString valor;
    try {
        valor = LeerValorConfiguracionAplicacion(QStringLiteral("CONFIG"), QStringLiteral("CALCULADORA"));
    } catch (const std::exception&) {
        valor.clear();
    }
    QStringList argumentos = QProcess::splitCommand(valor);
    if (argumentos.isEmpty()) argumentos << QStringLiteral("galculator");
    return argumentos;
}

bool AccionesShell::AbrirCalculadora() {
    const QStringList argumentos = ComandoCalculadora();
    if (Ejecutar) return Ejecutar(argumentos);
    // An argument vector: the program and its arguments, no shell between.
    return os::IniciarSeparado(argumentos.first(), argumentos.mid(1));
}

// Builds the path of the manual. The folder takes AplicacionReal when it is set, but the file name
// is made from Aplicacion: RutaRaiz without its first character, then Aplicacion from its fourth
// character on. With RutaRaiz "\ABC" and Aplicacion "ABCNOM" the name is "ABCNOM.pdf"; if the
// version text taken is "12.4", the versioned name is "ABCNOM12.pdf".
QString AccionesShell::FicheroManual(const TAplicacion& a, const bool Versionado) {
    const QString carpeta = a.DiscoPrograma + a.RutaRaiz + QStringLiteral("\\") +
                            (a.AplicacionReal.isEmpty() ? a.Aplicacion : a.AplicacionReal) + QStringLiteral("\\");
    QString nombre = a.RutaRaiz.mid(1) + a.Aplicacion.mid(3);
    if (Versionado) {
        QString version;
        LeerVersionAplicacion(a.DiscoPrograma, a.RutaRaiz, a.Aplicacion, version);
        QString texto;
        ExtraerElemento(version, QStringLiteral(","), 1, texto);
        nombre += texto.left(2);
    }
    return os::RutaReal(carpeta + nombre + QStringLiteral(".pdf"));
}

bool AccionesShell::MostrarManual(TAplicacion& a) {
    // A missing manual is downloaded from the folder "Manuales" of the
    // download server, the versioned name first, then the plain one.
    auto descargar = [&a](const QString& f) {
        // Without a download server there is nothing to try, and MostrarManual goes on to the next
        // name.
        if (a.IPDescargas.isEmpty()) return false;
        IniciarTransferenciaFTP(nullptr, 1, QStringLiteral("Manuales"), false, false, true);
        AnadirFicheroFTP(nullptr, QFileInfo(f).fileName(), f);
        if (EjecutarTransferenciaFTP(nullptr) == 0 && QFileInfo::exists(f)) return true;
        // A failed transfer may leave part of the file behind. It has to go, or the next call
        // would find it with exists and show it as the manual.
        QFile::remove(f);
        return false;
    };
    // Each name is looked for on disk and then downloaded before the next name is tried, so a
    // versioned manual that can be downloaded wins over a plain one already on disk.
    for (bool versionado : {true, false}) {
        const QString f = FicheroManual(a, versionado);
        if (!QFileInfo::exists(f) && !descargar(f)) continue;
        if (a.Servicios.VisualizarPDF) a.Servicios.VisualizarPDF(f);
        else os::AbrirEnEscritorio(QUrl::fromLocalFile(f));
        return true;
    }
    ui::Avisos().Aviso(QStringLiteral("El manual de la aplicación no está disponible"), QString());
    return false;
}

// Returns the picture whether or not it could be printed, and a null picture without a window. Any
// widget will do as Ventana: the picture is of the top-level window that holds it.
QPixmap AccionesShell::ImprimirPantalla(QWidget* Ventana) {
    if (!Ventana) return {};
    // The window's own picture: works on every display, unlike a screen grab.
    const QPixmap pantalla = Ventana->window()->grab();
    if (Imprimir) {
        Imprimir(pantalla);
    } else {
        // The default printer, else the first installed; with none the user
        // is told, as every other print does.
        QString nombre;
        // ImpresoraDocumento reports that there is no printer by throwing, so the name is obtained
        // before any QPrinter or painter is started.
        try {
            nombre = ImpresoraDocumento(QString());
        } catch (const db::ErrorBD& e) {
            ui::Avisos().Aviso(e.Mensaje(), QString());
            return pantalla;
        }
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setPrinterName(nombre);
        // Printer name and orientation must be set before the painter begins, because the page is
        // started with the settings of that moment and the viewport below is measured from it.
        impresora.setPageOrientation(QPageLayout::Landscape);
        QPainter p(&impresora);
        const QRect area = p.viewport();
        // The largest size that fits the page without distortion: a 1600 x 1000 picture on a 3200
        // x 2400 area becomes 3200 x 2000, drawn from the top left corner.
        const QSize tam = pantalla.size().scaled(area.size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRect(area.topLeft(), tam), pantalla);
    }
    return pantalla;
}

// ClickenVentanas gets its number from a sender object, so a temporary one carries it here. It is
// destroyed on return, and its address must not be kept.
void AccionesShell::Utilidad(TAplicacion& a, int Numero) {
    QObject emisor;
    emisor.setProperty("Tag", Numero);
    a.ClickenVentanas(&emisor);
}

// The value "*" under VKT selects the first address; any other value, or a failed read, selects
// the second. The result may be empty, which is why callers test it before they show a button or
// open it.
QString AccionesShell::PaginaMarca(const TAplicacion& a) {
    bool vkt = false;
    try {
        vkt = LeerValorConfiguracionAplicacion(a.Aplicacion, QStringLiteral("VKT")) == QLatin1String("*");
    } catch (const std::exception&) {
        vkt = false;
    }
    return vkt ? a.WebFabricante1 : a.WebFabricante2;
}

void AccionesShell::AbrirPagina(TAplicacion& a, const QString& Url) {
    if (Url.isEmpty()) return;
    if (a.Servicios.AbrirPaginaWeb) a.Servicios.AbrirPaginaWeb(Url);
    else os::AbrirEnEscritorio(QUrl(Url));
}

// ---------------------------------------------------------------------------
// Ribbon

TRibbonVKT::TRibbonVKT(TAplicacion& Aplicacion, QWidget* Padre)
    : QFrame(Padre), aplicacion_(Aplicacion), ribbon_(new QTabWidget(this)), panelArriba_(new QFrame(ribbon_)) {
    // CrearRibbonPrincipal finds the existing ribbon by this name; with another name a second
    // ribbon would be made.
    setObjectName(QStringLiteral("Ribbon"));
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(115);
    // This font is also the one measured when titles are split and options placed, so a change
    // here changes the widths of the groups.
    QFont letra(QStringLiteral("Tahoma"));
    letra.setPointSize(8);
    setFont(letra);
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(ribbon_);
    ribbon_->setObjectName(QStringLiteral("PaginasRibbon"));
    ribbon_->setFocusPolicy(Qt::NoFocus);
    // Nor do the tab bar's scroll buttons: the keyboard stays on the forms.
    ribbon_->tabBar()->setFocusPolicy(Qt::NoFocus);
    for (QAbstractButton* b : ribbon_->tabBar()->findChildren<QAbstractButton*>()) b->setFocusPolicy(Qt::NoFocus);
    ribbon_->setStyleSheet(QStringLiteral("QTabBar::tab { height: 30px; margin: 4px 20px 0 0; }"
                                          "QTabBar::tab:selected { font-weight: bold; }"));
    connect(ribbon_, &QTabWidget::currentChanged, this, &TRibbonVKT::CambiarPestana);
    // The inner stacked widget is the page area. Its resize events reach eventFilter, which folds
    // the groups to the new width.
    if (auto* pila = ribbon_->findChild<QStackedWidget*>()) pila->installEventFilter(this);

    // A child of the tab widget but not one of its pages: it floats over the right end of the tab
    // bar. No layout holds it there, so resizeEvent and ConstruirRibbon move it themselves.
    panelArriba_->setObjectName(QStringLiteral("PanelArriba"));
    panelArriba_->setFrameShape(QFrame::NoFrame);
    auto* tira = new QHBoxLayout(panelArriba_);
    tira->setContentsMargins(0, 0, 0, 0);
    tira->setSpacing(0);
    tira->addStretch();
    // The tag is what ClickenBotonSuperior switches on, and the bitmap is the base name of the
    // picture; tag 0 is an empty place.
    struct B { int tag; const char* pista; const char* bitmap; };
    const B tabla[] = {{11, "Acceso página web SEPE", "SEPE"},
                       {12, "Acceso página web Seguridad Social", "SSOCIAL"},
                       {13, "Acceso página web A.E.A.T.", "AEAT"},
                       {14, "Acceso página web VKT PROGRAMAS", "VKT"},
                       {0, "", ""},
                       {1, "Cambiar Empresa", "CAMBIARBD"},
                       {2, "Manual de la Aplicación", "MANUAL"},
                       {3, "Cerrar Ventanas Abiertas", "VENTANAS"},
                       {4, "Calculadora", "CALCULADORA"},
                       {5, "Imprimir Pantalla", "PANTALLA"}};
    for (const B& b : tabla) tira->addWidget(NuevoBoton(b.tag, QString::fromUtf8(b.pista), QString::fromLatin1(b.bitmap)));
    // A provisional size: ConstruirRibbon sets the width from the buttons that stay visible.
    panelArriba_->setGeometry(0, 0, 300, 32);
}

// A strip button is a label whose clicks and hover go through eventFilter; the empty place, tag 0,
// gets no filter and so does not react. The picture's name is kept in a property because the hover
// picture's name is made from it.
QLabel* TRibbonVKT::NuevoBoton(int Tag, const QString& Pista, const QString& Bitmap) {
    auto* b = new QLabel(panelArriba_);
    b->setObjectName(Tag == 0 ? QStringLiteral("BotonE") : QStringLiteral("Boton%1").arg(Tag));
    b->setFixedSize(30, 30);
    b->setProperty("Tag", Tag);
    b->setProperty("Bitmap", Bitmap);
    b->setToolTip(Pista);
    b->setScaledContents(true);
    if (!Bitmap.isEmpty()) b->setPixmap(ImagenRecurso(Bitmap, 30));
    if (Tag != 0) {
        b->setCursor(Qt::PointingHandCursor);
        b->installEventFilter(this);
    }
    botones_.push_back(b);
    return b;
}

// A missing property also reads as 0, hence the check of the name for tag 0. ConstruirRibbon uses
// the result without testing it, so the tags it asks for must stay in the constructor's table.
QLabel* TRibbonVKT::BotonSuperior(int Tag) const {
    for (QLabel* b : botones_)
        if (b->property("Tag").toInt() == Tag && (Tag != 0 || b->objectName() == QLatin1String("BotonE"))) return b;
    return nullptr;
}

QString TRibbonVKT::PartirTitulo(const QString& Texto, int Linea, const QFontMetrics& m) {
    QString l1 = Texto, l2;
    for (int i = 0; i < 5 && m.horizontalAdvance(l1) > kAnchoTitulo; ++i) {
        const int blanco = l1.lastIndexOf(QLatin1Char(' '));
        if (blanco < 0) break;
        l2 = l1.mid(blanco + 1) + QStringLiteral(" ") + l2;
        l1 = l1.left(blanco);
    }
    return Linea == 1 ? l1 : l2;
}

QString TRibbonVKT::PartirTitulo(int Linea, const QString& Texto) const {
    return PartirTitulo(Texto, Linea, QFontMetrics(font()));
}

// The option numbers that ConstruirRibbon must leave out. The sources are tried in order and the
// first that applies decides alone: the LeerRestricciones hook, the MenuSaaS list of a remote
// version, then the rows stored for this user and program.
std::vector<int> TRibbonVKT::Restricciones(const QString& Programa) {
    if (LeerRestricciones) return LeerRestricciones(Programa);
    std::vector<int> r;
    const TAplicacion& a = aplicacion_;
    if (a.VersionRemota) {
        for (int i = 1; i <= a.MenusSaaS && i < int(a.MenuSaaS.size()); ++i) r.push_back(a.MenuSaaS[size_t(i)]);
        return r;
    }
    if (a.NumeroUsuario <= 0 || !a.HayVKTComun) return r;
    auto filas = AbrirConsultaFichero(45012, QStringLiteral("FIC"), QStringLiteral("FIC"),
                                      QStringLiteral("USU=") + QString::number(a.NumeroUsuario) + kSeparador +
                                          QStringLiteral("PRO='") + Programa + QStringLiteral("'"));
    if (!filas) return r;
    // The list stops at 500 options, and the query is closed after the loop either way.
    for (; !filas->Eof() && r.size() < 500; filas->Next()) r.push_back(filas->Entero(QStringLiteral("FIC")));
    CerrarConsulta(filas);
    return r;
}

// Stores what eventFilter needs later: the option number and whether it may run. A disabled option
// gets no event filter, so a click on it starts nothing, and its tooltip gives the reason instead.
void TRibbonVKT::Conectar(QWidget* w, int Numero, bool Habilitada, const QString& Pista) {
    w->setProperty("Tag", Numero);
    w->setProperty("Habilitada", Habilitada);
    if (Habilitada) {
        w->setCursor(Qt::PointingHandCursor);
        w->installEventFilter(this);
    } else {
        w->setToolTip(Pista);
        // Gray: 8421504 holds 128 in each of its three colour bytes.
        if (auto* l = qobject_cast<QLabel*>(w)) ColorTexto(l, Bgr(8421504));
    }
}

// Ends the open group: sets its final width, moves its separator to its right edge and records it
// for Plegar. It must run before the current tab or group changes. With no group open it does
// little more than settle a half-filled column, so it may be called at any time.
void TRibbonVKT::CerrarBloque() {
    // A column holding a single small option has its right edge in ancho23_ and not yet in
    // anchoTotal_; without this the group would be cut short.
    if (hay23_) {
        anchoTotal_ = ancho23_;
        hay23_ = false;
    }
    if (!bloquePrincipal_) return;
    int ancho;
    if (tamanoNivel2_ < anchoTotal_) {
        ancho = anchoTotal_;
    } else {
        // The title is at least as wide as the options, so it sets the width. With a title of 90
        // pixels over one option of 77 the group is 100 wide, and picture and texts move right by
        // (90 - 60) / 2 = 15.
        ancho = tamanoNivel2_ + 10;
        const int mover = (tamanoNivel2_ - kAnchoTitulo) / 2;
        if (imagen3_) {
            for (QWidget* w : {static_cast<QWidget*>(imagen3_), static_cast<QWidget*>(label3_1_),
                               static_cast<QWidget*>(label3_2_)})
                if (w) w->move(w->x() + mover, w->y());
        }
    }
    bloquePrincipal_->resize(ancho, 72);
    tituloNivel2_->setGeometry(0, tituloNivel2_->y(), ancho, tituloNivel2_->height());
    lineaActual_->move(totalBloques_ + ancho, 0);
    // The 4 is the width of the separator: a group at 4 that is 100 wide has its line at 104, and
    // the next group starts at 108.
    totalBloques_ += ancho + 4;
    // The recorded width is the unfolded one, which PlegarPagina needs to decide what fits. The
    // two null pointers are the button and the drop-down, made the first time the group folds.
    if (!paginas_.empty() && paginas_.back().Pagina == tabActual_)
        paginas_.back().Grupos.push_back({bloquePrincipal_, lineaActual_, nullptr, nullptr, tituloNivel2_->text(), ancho});
    // Cleared so that a second call records nothing twice, and so that an option arriving now
    // opens a group of its own.
    bloquePrincipal_ = nullptr;
    imagen3_ = label3_1_ = label3_2_ = nullptr;
}

// Adds one element after the previous one. Tipo is 1 for a tab, 2 for a group, 3 for a large
// option and 23 for a small one. Position and parent come from members left by earlier calls, so
// the order of calls is the order on screen, and Nivel1 must be advanced by the caller before each
// tab.
void TRibbonVKT::CrearOpciondeMenu(const QString& Titulo, int Tipo, const QString& TextoDesabilitado,
                                   bool Desabilitado, int Grafico, int Numero) {
    // A title that starts with an asterisk makes the element without text.
    const QString titulo = Titulo.startsWith(QLatin1Char('*')) ? QString() : Titulo;
    // The labels are drawn in the ribbon's font, set on each of them; their
    // widths and heights come from it.
    const QFontMetrics m(font());
    if (Tipo == 1) {
        // The last group of the previous tab is closed while tabActual_ still points to that tab,
        // since CerrarBloque files the group there.
        CerrarBloque();
        Nivel2 = 0;
        tabActual_ = new QWidget();
        tabActual_->setObjectName(QStringLiteral("Pestana%1").arg(Nivel1));
        Colorear(tabActual_, Bgr(15385004));
        // A tag other than 0 marks a disabled tab, and CambiarPestana uses it as the index of the
        // message to show.
        tabActual_->setProperty("Tag", Desabilitado ? Nivel1 : 0);
        if (Desabilitado && Nivel1 >= 1 && Nivel1 < int(PestanasDesabilitadas.size()))
            PestanasDesabilitadas[size_t(Nivel1)] = TextoDesabilitado;
        // The page shows its groups side by side; those that do not fit in
        // the window fold into a drop-down of their own (Plegar).
        ribbon_->addTab(tabActual_, QStringLiteral("  ") + titulo + QStringLiteral("     "));
        paginas_.push_back({tabActual_, {}, 0});
        anchoTotal_ = 0;
        totalBloques_ = 0;
        bloquePrincipal_ = nullptr;
        imagen3_ = nullptr;
        // The left border takes the first 4 pixels, so the first group starts at 4 here and in
        // PlegarPagina.
        auto* borde = new QFrame(tabActual_);
        borde->setGeometry(0, 0, 4, 80);
        Colorear(borde, Bgr(16047304));
        return;
    }
    // Groups and options that come before any tab have no page to go on and are dropped.
    if (!tabActual_) return;
    if (Tipo == 2) {
        if (bloquePrincipal_) CerrarBloque();
        else {
            if (hay23_) hay23_ = false;
            totalBloques_ = 4;
        }
        ++Nivel2;
        Nivel3 = 0;
        anchoTotal_ = 0;
        imagen3_ = label3_1_ = label3_2_ = nullptr;
        bloquePrincipal_ = new QFrame(tabActual_);
        bloquePrincipal_->setObjectName(QStringLiteral("Bloque%1_%2").arg(Nivel1).arg(Nivel2));
        // The width stays 0 until CerrarBloque knows how much room the options took.
        bloquePrincipal_->setGeometry(totalBloques_, 0, 0, 72);
        Colorear(bloquePrincipal_, Bgr(15385004));
        lineaActual_ = new QFrame(tabActual_);
        lineaActual_->setObjectName(QStringLiteral("Linea%1_%2").arg(Nivel1).arg(Nivel2));
        lineaActual_->setGeometry(totalBloques_, 0, 4, 80);
        Colorear(lineaActual_, Bgr(16047304));
        tituloNivel2_ = new QLabel(titulo.toUpper(), bloquePrincipal_);
        tituloNivel2_->setFont(font());
        tituloNivel2_->setObjectName(QStringLiteral("Titulo%1_%2").arg(Nivel1).arg(Nivel2));
        tituloNivel2_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        ColorTexto(tituloNivel2_, Bgr(8421504));
        tamanoNivel2_ = m.horizontalAdvance(titulo.toUpper());
        // At 61, or higher when the font is taller than the group leaves room for.
        tituloNivel2_->setGeometry(0, std::min(61, 72 - m.height()), tamanoNivel2_, m.height());
        bloquePrincipal_->show();
        lineaActual_->show();
        return;
    }
    // Options whose group was left out (a restricted group) get a group
    // without title of their own.
    if (!bloquePrincipal_) CrearOpciondeMenu(QString(), 2, QString(), false, 0, 0);
    const QString prefijo = QStringLiteral("Opcion%1").arg(Numero);
    if (Tipo == 3) {
        // A large option does not share a column with small ones: it starts to the right of a
        // half-filled one.
        if (hay23_) {
            anchoTotal_ = ancho23_;
            hay23_ = false;
        }
        ++Nivel3;
        const QString texto1 = PartirTitulo(titulo, 1, m).trimmed(), texto2 = PartirTitulo(titulo, 2, m).trimmed();
        // 70 pixels, or the width of a line that cannot be split any more
        // (one long word) in the font the labels are drawn in; the option
        // then takes that much more room.
        const int ancho = std::max({70, m.horizontalAdvance(texto1), m.horizontalAdvance(texto2)});
        auto* imagen = new QLabel(bloquePrincipal_);
        imagen->setObjectName(prefijo + QStringLiteral("_Imagen"));
        // Centres the 30-pixel picture over the text: with a width of 70 it starts 3 + 20 = 23
        // pixels after the running offset.
        imagen->setGeometry(anchoTotal_ + 3 + (ancho - 30) / 2, 5, 30, 30);
        imagen->setScaledContents(true);
        imagen->setPixmap(ImagenRecurso((Desabilitado ? QStringLiteral("GRI") : QStringLiteral("PNG")) +
                                        QString::number(Grafico), 30));
        auto* l1 = new QLabel(texto1, bloquePrincipal_);
        auto* l2 = new QLabel(texto2, bloquePrincipal_);
        l1->setFont(font());
        l2->setFont(font());
        l1->setObjectName(prefijo + QStringLiteral("_1"));
        l2->setObjectName(prefijo + QStringLiteral("_2"));
        // Line 2 at 45, lower when the font is taller than 13 pixels.
        l1->setGeometry(anchoTotal_ + 3, 34, ancho, m.height());
        l2->setGeometry(anchoTotal_ + 3, 34 + std::max(11, m.height() - 2), ancho, m.height());
        l1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        for (QWidget* w : {static_cast<QWidget*>(imagen), static_cast<QWidget*>(l1), static_cast<QWidget*>(l2)}) {
            Conectar(w, Numero, !Desabilitado, TextoDesabilitado);
            w->show();
        }
        // The first large option of a group is remembered for centring, a
        // second forgets it, a third remembers it again...
        if (imagen3_) {
            imagen3_ = nullptr;
        } else {
            imagen3_ = imagen;
        }
        label3_1_ = l1;
        label3_2_ = l2;
        // The usual 70-pixel option advances 77, the step ConstruirRibbon leaves for an empty
        // favourite slot.
        anchoTotal_ += ancho + 7;
        return;
    }
    if (Tipo == 23) {
        // A small option cancels the centring of a large one placed before it, so CerrarBloque
        // will not shift that one on top of its neighbour.
        imagen3_ = nullptr;
        auto* imagen = new QLabel(bloquePrincipal_);
        imagen->setObjectName(prefijo + QStringLiteral("_Imagen"));
        imagen->setScaledContents(true);
        imagen->setPixmap(ImagenRecurso((Desabilitado ? QStringLiteral("GRI") : QStringLiteral("PNG")) +
                                        QString::number(Grafico), 20));
        auto* etiqueta = new QLabel(titulo, bloquePrincipal_);
        etiqueta->setFont(font());
        etiqueta->setObjectName(prefijo + QStringLiteral("_1"));
        // Auto-sized to its text as the label draws it.
        etiqueta->adjustSize();
        const int ancho = std::max(etiqueta->sizeHint().width(), m.horizontalAdvance(titulo));
        // Small options go in pairs, one above the other, and hay23_ says that the lower place is
        // free. From offset 77, an upper text of 50 pixels ends at 77 + 30 + 50 + 6 = 163 and a
        // lower one of 80 at 193; the wider, 193, becomes the next offset.
        if (!hay23_) {
            hay23_ = true;
            ++Nivel3;
            imagen->setGeometry(anchoTotal_ + 5, 4, 20, 20);
            etiqueta->setGeometry(anchoTotal_ + 30, 9, ancho, m.height());
            ancho23_ = ancho + anchoTotal_ + 30 + 6;
        } else {
            hay23_ = false;
            imagen->setGeometry(anchoTotal_ + 5, 29, 20, 20);
            etiqueta->setGeometry(anchoTotal_ + 30, 34, ancho, m.height());
            ancho24_ = ancho + anchoTotal_ + 30 + 6;
            anchoTotal_ = std::max(ancho24_, ancho23_);
        }
        for (QWidget* w : {static_cast<QWidget*>(imagen), static_cast<QWidget*>(etiqueta)}) {
            Conectar(w, Numero, !Desabilitado, TextoDesabilitado);
            w->show();
        }
    }
}

// Rebuilds the whole ribbon for a program, the application's own when the name is empty. The data
// is read first, then the old pages go, entries are marked hidden, the rest are created, and the
// fixed tabs, the strip and the starting tab follow. It can be called again at any later time.
void TRibbonVKT::ConstruirRibbon(const QString& NombrePrograma) {
    TAplicacion& a = aplicacion_;
    const QString programa = NombrePrograma.isEmpty() ? a.Aplicacion : NombrePrograma;
    // Read first: a definition that cannot be read leaves the old ribbon.
    const std::vector<EntradaMenu> entradas = LeerDefinicionMenu(a, programa);
    const std::vector<int> restringidas = Restricciones(programa);
    const std::set<int> restringida(restringidas.begin(), restringidas.end());

    // Removing and adding tabs changes the current tab and resizes pages. Until this is cleared,
    // CambiarPestana and the resize branch of eventFilter ignore those events and do not work on
    // half-built groups.
    construyendo_ = true;
    ribbon_->hide();
    Nivel1 = Nivel2 = Nivel3 = 0;
    for (int i = 1; i <= 20; ++i) PestanasDesabilitadas[size_t(i)].clear();
    PestanaActiva = 0;
    while (ribbon_->count() > 0) {
        QWidget* w = ribbon_->widget(0);
        ribbon_->removeTab(0);
        // removeTab leaves the page alive. deleteLater waits for the event loop, so a rebuild
        // started by a click on an option does not destroy that option's label inside its own
        // event.
        w->deleteLater();
    }
    tabActual_ = nullptr;
    bloquePrincipal_ = nullptr;
    hay23_ = false;
    // The recorded groups point to widgets of the pages just given up, so they must go before
    // anything can fold them.
    paginas_.clear();

    // Options without their window are left out, and so are the removed
    // entries with everything under them, and the groups and tabs that keep
    // none of the options they had (a tab whose only group the company's
    // modules remove is not shown empty).
    const ListasOpcionesRibbon& o = a.OpcionesRibbon;
    // Number 0 belongs to entries without a program and is not looked up, so a 0 in the list
    // cannot remove them.
    const auto eliminada = [&o](const EntradaMenu& e) {
        return e.NumeroPrograma != 0 && Contiene(o.OpcionesEliminadas, o.NumOpcEliminadas, e.NumeroPrograma);
    };
    std::vector<bool> oculta(entradas.size(), false);
    // First pass: bajo is the level of the removed entry that is open, 0 for none. After a removed
    // group of level 2, the entries of level 3 and deeper are hidden until one of level 2 or 1
    // arrives and is judged on its own.
    for (size_t i = 0, bajo = 0; i < entradas.size(); ++i) {
        const int nivel = entradas[i].NivelMenu;
        if (bajo != 0 && nivel > int(bajo)) {
            oculta[i] = true;
            continue;
        }
        bajo = eliminada(entradas[i]) ? size_t(nivel) : 0;
        oculta[i] = bajo != 0 || (nivel >= 3 && !AccionesShell::OpcionDisponible(entradas[i].NumeroPrograma));
    }
    // Second pass: looks at the options below each group and tab. If options 10 and 11 are hidden
    // and are all it had, it is hidden too; if one remains, it stays. With no options from the
    // start alguna is false and it also stays.
    for (int nivel : {2, 1}) {
        for (size_t i = 0; i < entradas.size(); ++i) {
            if (entradas[i].NivelMenu != nivel) continue;
            bool alguna = false, todas = true;
            for (size_t j = i + 1; j < entradas.size() && entradas[j].NivelMenu > nivel; ++j) {
                if (entradas[j].NivelMenu < 3) continue;
                alguna = true;
                todas = todas && oculta[j];
            }
            oculta[i] = oculta[i] || (alguna && todas);
        }
    }

    int nivelQuitado = 0;  // level of the open removed entry; 0 none
    for (size_t k = 0; k < entradas.size(); ++k) {
        const EntradaMenu& e = entradas[k];
        QString nombre = e.Nombre;
        int i = 0;
        if (Contiene(o.OpcionesCambiadas, o.NumOpcCambiadas, e.NumeroPrograma, &i)) nombre = o.TextoCambiadas[size_t(i)];
        if (nivelQuitado != 0 && e.NivelMenu > nivelQuitado) continue;
        nivelQuitado = 0;
        // Counted before the tab can be skipped, so a removed tab still uses up its number and the
        // later ones keep theirs.
        if (e.NivelMenu == 1) ++Nivel1;
        if (oculta[k] || (e.NumeroPrograma != 0 && Contiene(o.OpcionesEliminadas, o.NumOpcEliminadas, e.NumeroPrograma))) {
            // From here the deeper entries are skipped until one of the same or a higher rank
            // closes the removed one.
            nivelQuitado = e.NivelMenu;
            continue;
        }
        bool desabilitado = false;
        QString texto;
        if (e.NumeroPrograma != 0 && Contiene(o.OpcionesDesabilitadas, o.NumOpcDesabilitadas, e.NumeroPrograma, &i)) {
            desabilitado = true;
            texto = o.TextoDesabilitadas[size_t(i)];
        }
        int tipo = e.NivelMenu;
        // Small buttons exist just for level 3; the definition's mark is ignored at other levels.
        if (tipo == 3 && e.BotonPequeno) tipo = 23;
        // Leaves out this entry alone: nivelQuitado stays 0, so the entries under it are still
        // considered.
        if (e.NumeroPrograma != 0 && restringida.count(e.NumeroPrograma)) continue;
        CrearOpciondeMenu(nombre, tipo, texto, desabilitado, e.GraficoDefecto, e.NumeroPrograma);
    }

    // The system utilities.
    ++Nivel1;
    // This tab is fixed in code. Its options do not go through the removed, renamed, disabled or
    // restricted lists; the conditions written below are what can leave them out.
    CrearOpciondeMenu(QStringLiteral("Procesos"), 1, QString(), false, 0, 0);
    CrearOpciondeMenu(QStringLiteral("Utilidades del Sistema"), 2, QString(), false, 0, 0);
    CrearOpciondeMenu(QStringLiteral("Informes"), 3, QString(), false, 54, 1008);
    CrearOpciondeMenu(QStringLiteral("Base Datos"), 3, QString(), false, 264, 1020);
    if (a.HayVKTComun) CrearOpciondeMenu(QStringLiteral("N.I.F."), 3, QString(), false, 199, 1019);
    if (a.NumeroProgramas > 1 && a.HayVKTComun) CrearOpciondeMenu(QStringLiteral("Empresas"), 3, QString(), false, 315, 1036);
    if (!a.NoHacerCopias) {
        CrearOpciondeMenu(QStringLiteral("Copias de Seguridad"), 2, QString(), false, 0, 0);
        CrearOpciondeMenu(QStringLiteral("Realizar"), 3, QString(), false, 259, 1024);
        // The storage kinds differ here: a SQL Server database is not restored here.
        if (a.MotorDatos() != MfSQLServer) CrearOpciondeMenu(QStringLiteral("Restaurar"), 3, QString(), false, 89, 1025);
    }
    CrearOpciondeMenu(QStringLiteral("CONFIGURACIÓN"), 2, QString(), false, 0, 0);
    CrearOpciondeMenu(QStringLiteral("Puesto"), 3, QString(), false, 204, 1021);
    CrearOpciondeMenu(QStringLiteral("Favoritos"), 3, QString(), false, 205, 1050);
    CrearOpciondeMenu(QStringLiteral("INFORMACIÓN"), 2, QString(), false, 0, 0);
    // The strip's web button opens the same page but is hidden for these two versions, so the page
    // is offered in one place at a time.
    if ((a.VersionRemota || a.Velmora) && AccionesShell::UtilidadDisponible(a, 1051))
        CrearOpciondeMenu(QStringLiteral("Página Web"), 3, QString(), false, 206, 1051);
    CrearOpciondeMenu(QStringLiteral("Acerca de"), 3, QString(), false, 29, 1006);
    if (!a.Velmora && AccionesShell::UtilidadDisponible(a, 1033))
        CrearOpciondeMenu(QStringLiteral("Versiones"), 3, QString(), false, 195, 1033);

    // Favourites: slots 1 to 15 in slot order; an empty slot keeps its place.
    ++Nivel1;
    CrearOpciondeMenu(QStringLiteral("Favoritos"), 1, QString(), false, 0, 0);
    CrearOpciondeMenu(QStringLiteral("Favoritos"), 2, QString(), false, 0, 0);
    const RanurasRapidas ranuras =
        CalcularRanuras(LineasClavesRapidas(programa), programa, entradas, ModoRapido::Ribbon);
    for (int n = 1; n <= 15; ++n) {
        const RanuraRapida& r = ranuras[size_t(n)];
        // With slots 1 and 3 filled by options of usual width, slot 1 starts at 0, the empty slot
        // 2 moves the offset from 77 to 154, and slot 3 starts there.
        if (r.Opcion == 0 || !AccionesShell::OpcionDisponible(r.Opcion)) anchoTotal_ += 77;
        else CrearOpciondeMenu(r.Texto.trimmed(), 3, QString(), false, r.Grafico, r.Opcion);
    }
    // No tab or group follows to close the last one. Without this call it would keep width 0 and
    // Plegar would not know it.
    CerrarBloque();

    // The strip: the public web buttons and the empty place are not used here.
    for (int tag : {11, 12, 13}) BotonSuperior(tag)->hide();
    BotonSuperior(0)->hide();
    BotonSuperior(2)->setVisible(a.Manual);
    // Changing company makes sense with two databases or more. NumeroBD must be set before the
    // build, as ConstruirRibbonPrincipal does.
    BotonSuperior(1)->setVisible(NumeroBD >= 2);
    // The calculator without its program would do nothing; the screen print
    // without a printer says so.
    BotonSuperior(4)->setVisible(AccionesShell::CalculadoraDisponible());
    QLabel* web = BotonSuperior(14);
    web->setVisible(!(a.VersionRemota || a.Velmora || a.Tercero != 0) && !AccionesShell::PaginaMarca(a).isEmpty());
    if (a.Zern) {
        web->setToolTip(QStringLiteral("Acceso página web ZERN SOFTWARE"));
        web->setProperty("Bitmap", QStringLiteral("ZERN"));
        web->setPixmap(ImagenRecurso(QStringLiteral("ZERN")));
    }
    int visibles = 0;
    // isVisibleTo and not isVisible: the tab widget is hidden during the build, so isVisible would
    // be false for each button. Six visible buttons give a strip of 180 pixels.
    for (QLabel* b : botones_) visibles += b->isVisibleTo(panelArriba_) ? 1 : 0;
    panelArriba_->setFixedWidth(30 * visibles);
    panelArriba_->move(std::max(0, width() - panelArriba_->width()), 0);
    panelArriba_->raise();

    // Shown before folding, because AnchoDisponible trusts the width of the page area only when
    // the tab widget is visible.
    ribbon_->show();
    Plegar();
    construyendo_ = false;
    QString favoritos;
    try {
        favoritos = LeerValorConfiguracionAplicacion(QStringLiteral("CONFIG"), QStringLiteral("FAVORITOS") + a.Aplicacion);
    } catch (const std::exception&) {
        favoritos.clear();
    }
    // The favourites tab is the last one added, hence count - 1. The build mark is already
    // cleared, so a first tab that is disabled is handled by CambiarPestana like a click on it.
    if (favoritos == QLatin1String("*") && ribbon_->count() > 0) ribbon_->setCurrentIndex(ribbon_->count() - 1);
    else if (ribbon_->count() > 0) ribbon_->setCurrentIndex(0);
    // Read back from the widget, since CambiarPestana may have refused the tab asked for.
    PestanaActiva = ribbon_->currentIndex();
}

// Refuses a disabled tab: goes back to the last tab accepted and shows the stored reason. An index
// of -1, which Qt sends when no tab is left, is ignored.
void TRibbonVKT::CambiarPestana(int Indice) {
    if (construyendo_ || Indice < 0) return;
    QWidget* pagina = ribbon_->widget(Indice);
    const int tag = pagina ? pagina->property("Tag").toInt() : 0;
    if (tag != 0) {
        {
            // Going back would emit currentChanged again and re-enter this method. The block ends
            // with the inner braces, before the message is shown.
            const QSignalBlocker bloqueo(ribbon_);
            ribbon_->setCurrentIndex(PestanaActiva);
        }
        if (tag < int(PestanasDesabilitadas.size())) ui::Avisos().Aviso(PestanasDesabilitadas[size_t(tag)], QString());
        return;
    }
    PestanaActiva = Indice;
}

// Sends an option by its number: 1050 and 1051 are handled here, lower than 1001 is a program
// option, and the rest are windows of the application. The two special numbers must be tested
// first, or they would fall into the last case.
void TRibbonVKT::ClickenOpcion(int Numero) {
    if (Numero == 0) return;
    TAplicacion& a = aplicacion_;
    if (Numero == 1050) {
        if (a.Servicios.EjecutarFormulario) a.Servicios.EjecutarFormulario(QStringLiteral("TFormularioFavoritos"));
    } else if (Numero == 1051) {
        AccionesShell::AbrirPagina(a, AccionesShell::PaginaMarca(a));
    } else if (Numero < 1001) {
        a.EntrarenOpcion(Numero);
    } else {
        // The ribbon itself is the sender, and its own "Tag" carries the number, as the temporary
        // object does in AccionesShell::Utilidad.
        setProperty("Tag", Numero);
        a.ClickenVentanas(this);
    }
}

// Translates strip numbers into actions; 1 and 3 become the utilities 1007 and 1001. The web
// buttons 11 to 13 have no case here and do nothing.
void TRibbonVKT::ClickenBotonSuperior(int Tag) {
    TAplicacion& a = aplicacion_;
    switch (Tag) {
    case 1: AccionesShell::Utilidad(a, 1007); break;
    case 2: AccionesShell::MostrarManual(a); break;
    case 3: AccionesShell::Utilidad(a, 1001); break;
    case 4: AccionesShell::AbrirCalculadora(); break;
    case 5: AccionesShell::ImprimirPantalla(this); break;
    case 14: AccionesShell::AbrirPagina(a, AccionesShell::PaginaMarca(a)); break;
    default: break;
    }
}

// Receives the events of the page area, the strip buttons and the enabled options. It returns
// false to let an event continue, and true after a left click it has handled.
bool TRibbonVKT::eventFilter(QObject* Objeto, QEvent* Evento) {
    auto* w = qobject_cast<QWidget*>(Objeto);
    if (!w) return false;
    if (qobject_cast<QStackedWidget*>(w)) {
        // The pages take the width of the window: the groups fold to it.
        if (Evento->type() == QEvent::Resize && !construyendo_) Plegar();
        return false;
    }
    // Strip and options both keep their number in "Tag", and the same number means different
    // things in each: 1 in the strip changes company. The parent widget tells them apart.
    const bool tira = w->parentWidget() == panelArriba_;
    if (tira) {
        const QString bitmap = w->property("Bitmap").toString();
        auto* l = qobject_cast<QLabel*>(w);
        // The hover picture has the button's base name plus "OFF"; leaving puts the base picture
        // back.
        if (Evento->type() == QEvent::Enter && l) l->setPixmap(ImagenRecurso(bitmap + QStringLiteral("OFF"), 30));
        else if (Evento->type() == QEvent::Leave && l) l->setPixmap(ImagenRecurso(bitmap, 30));
    }
    if (Evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Evento)->button() == Qt::LeftButton) {
        const int tag = w->property("Tag").toInt();
        // A drop-down closes before its option opens a window.
        if (QWidget* ventana = w->window(); ventana != window() && ventana->windowType() == Qt::Popup) ventana->hide();
        // An error of the action is shown; it never leaves the event.
        try {
            if (tira) ClickenBotonSuperior(tag);
            else if (w->property("Habilitada").toBool()) ClickenOpcion(tag);
        } catch (const std::exception& e) {
            // Qt does not support exceptions that leave an event handler, so the message is shown
            // here.
            ui::Avisos().Aviso(QString::fromUtf8(e.what()), QString());
        }
        return true;
    }
    return false;
}

void TRibbonVKT::resizeEvent(QResizeEvent* Evento) {
    QFrame::resizeEvent(Evento);
    // The strip keeps to the right edge.
    panelArriba_->move(std::max(0, width() - panelArriba_->width()), 0);
}

// Until the tab widget is on screen its page area may not have its real size, so the width is
// estimated from the ribbon's own.
int TRibbonVKT::AnchoDisponible() const {
    const auto* pila = ribbon_->findChild<QStackedWidget*>();
    if (pila && pila->width() > 0 && ribbon_->isVisible()) return pila->width();
    return width() - 4;
}

// Folds the pages that are not in front too, so changing tab needs no new layout. With no width to
// work with, the pages stay as they are.
void TRibbonVKT::Plegar() {
    const int disponible = AnchoDisponible();
    if (disponible <= 0) return;
    for (PaginaCinta& p : paginas_) PlegarPagina(p, disponible);
}

// Decides which groups of a page fold and places them from left to right. It starts afresh each
// time from the recorded widths, so it works both when the window grows and when it shrinks.
void TRibbonVKT::PlegarPagina(PaginaCinta& Pagina, const int Disponible) {
    std::vector<GrupoCinta>& grupos = Pagina.Grupos;
    const int n = int(grupos.size());
    const QFontMetrics m(font());
    // A group button is as wide as its title, never narrower than a large option.
    auto anchoBoton = [&m](const GrupoCinta& g) { return std::max(70, m.horizontalAdvance(g.Titulo) + 16); };
    std::vector<bool> plegar(size_t(n), false);
    // The width of the page with the present choice: 4 for the border, then each group, folded or
    // not, plus 4 for its separator.
    auto total = [&] {
        int x = 4;
        for (int i = 0; i < n; ++i) x += (plegar[size_t(i)] ? anchoBoton(grupos[size_t(i)]) : grupos[size_t(i)].Ancho) + 4;
        return x;
    };
    // From the last group back, fold until the tab fits; then open again,
    // from the first, each folded group that fits as it is.
    for (int i = n - 1; i >= 0 && total() > Disponible; --i) plegar[size_t(i)] = true;
    // Example: groups of 400, 100 and 300, buttons of 80, room for 500. The first loop folds all
    // three. Here the first does not fit open (576), the second does (276), and so does the third
    // (496), which leaves just the first folded.
    for (int i = 0; i < n; ++i) {
        if (!plegar[size_t(i)]) continue;
        plegar[size_t(i)] = false;
        if (total() > Disponible) plegar[size_t(i)] = true;
    }
    Pagina.Plegados = int(std::count(plegar.begin(), plegar.end(), true));
    int x = 4;
    for (int i = 0; i < n; ++i) {
        GrupoCinta& g = grupos[size_t(i)];
        const bool plegado = plegar[size_t(i)];
        int ancho = g.Ancho;
        if (plegado) {
            ancho = anchoBoton(g);
            // Button and drop-down are made on the first fold and then kept, hidden while the
            // group is open. As children of the page they are deleted with it.
            if (!g.Boton) {
                g.Boton = new QToolButton(Pagina.Pagina);
                g.Boton->setObjectName(g.Bloque->objectName().replace(QStringLiteral("Bloque"), QStringLiteral("Desplegable")));
                g.Boton->setFocusPolicy(Qt::NoFocus);  // the keyboard stays on the forms
                g.Boton->setCursor(Qt::PointingHandCursor);
                g.Boton->setAutoRaise(true);
                g.Boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                g.Boton->setText(g.Titulo + QStringLiteral(" \u25BE"));
                g.Boton->setToolTip(g.Titulo);
                g.Boton->setFont(font());
                g.Boton->setIconSize(QSize(30, 30));
                // The picture of the group's first option.
                for (QLabel* l : g.Bloque->findChildren<QLabel*>())
                    if (l->objectName().endsWith(QLatin1String("_Imagen")) && !l->pixmap().isNull()) {
                        g.Boton->setIcon(QIcon(l->pixmap()));
                        break;
                    }
                // The button is captured, not a reference to its group, because the groups live in
                // vectors whose elements can move. The group is looked up at the moment of the
                // click.
                connect(g.Boton, &QToolButton::clicked, this, [this, boton = g.Boton] {
                    for (PaginaCinta& p : paginas_)
                        for (GrupoCinta& h : p.Grupos)
                            if (h.Boton == boton) Desplegar(h);
                });
            }
            // A Popup window closes by itself on a click outside it. eventFilter relies on that
            // window type to hide it when an option inside is clicked.
            if (!g.Desplegable) {
                g.Desplegable = new QFrame(Pagina.Pagina, Qt::Popup);
                g.Desplegable->setObjectName(g.Bloque->objectName().replace(QStringLiteral("Bloque"), QStringLiteral("Grupo")));
                g.Desplegable->setFrameShape(QFrame::Box);
                Colorear(g.Desplegable, Bgr(15385004));
            }
            // The group's own block moves into the drop-down, so its options keep their labels,
            // properties and event filter. setParent hides a widget, hence the show afterwards.
            // The drop-down has one pixel more on each side than the block, 74 for a height of 72.
            if (g.Bloque->parentWidget() != g.Desplegable) {
                g.Bloque->setParent(g.Desplegable);
                g.Bloque->move(1, 1);
                g.Desplegable->resize(g.Ancho + 2, 74);
                g.Bloque->show();
            }
            g.Boton->setGeometry(x, 0, ancho, 72);
            g.Boton->show();
        } else {
            if (g.Boton) g.Boton->hide();
            if (g.Desplegable) g.Desplegable->hide();
            // Brings the block back to the page after a fold; as setParent hides it, the show
            // below is needed.
            if (g.Bloque->parentWidget() != Pagina.Pagina) g.Bloque->setParent(Pagina.Pagina);
            g.Bloque->move(x, 0);
            g.Bloque->show();
        }
        g.Linea->move(x + ancho, 0);
        x += ancho + 4;
    }
}

void TRibbonVKT::Desplegar(GrupoCinta& Grupo) {
    if (!Grupo.Desplegable || !Grupo.Boton) return;
    // Under its button, inside the main window and the screen.
    QRect area = window()->frameGeometry();
    if (const QScreen* pantalla = Grupo.Boton->screen()) area = area.intersected(pantalla->availableGeometry());
    QPoint donde = Grupo.Boton->mapToGlobal(QPoint(0, Grupo.Boton->height()));
    // Holds the left edge inside the area: with an area from 0 to 999, a drop-down of 300 and a
    // button at 850, it opens at 700. If it is wider than the area, the left edge wins.
    donde.setX(std::max(area.left(), std::min(donde.x(), area.right() + 1 - Grupo.Desplegable->width())));
    Grupo.Desplegable->move(donde);
    Grupo.Desplegable->show();
    // The window system may place it a little apart: kept inside.
    const QRect caja = Grupo.Desplegable->frameGeometry();
    if (caja.right() > area.right())
        Grupo.Desplegable->move(std::max(area.left(), Grupo.Desplegable->x() - (caja.right() - area.right())),
                                Grupo.Desplegable->y());
}

// The button to press to reach a widget inside a folded group. Null means that the widget is not
// in a folded group.
QToolButton* TRibbonVKT::DesplegableDe(const QWidget* w) const {
    for (const PaginaCinta& p : paginas_)
        for (const GrupoCinta& g : p.Grupos)
            if (g.Desplegable && g.Bloque->parentWidget() == g.Desplegable && g.Bloque->isAncestorOf(w)) return g.Boton;
    return nullptr;
}

void TRibbonVKT::setVisible(bool Visible) {
    QFrame::setVisible(Visible);
    // In the main window's tool bar the action carries the visibility, and
    // the tool bar shows and hides with it.
    if (auto* barra = qobject_cast<QToolBar*>(parentWidget())) {
        // The action and the tool bar are changed only when they differ from Visible, so a call
        // that comes back here through them ends without going round again.
        for (QAction* accion : barra->actions())
            if (barra->widgetForAction(accion) == this && accion->isVisible() != Visible) accion->setVisible(Visible);
        // isVisibleTo asks whether the bar would show inside its parent, which also holds before
        // the main window itself is on screen.
        if (barra->isVisibleTo(barra->parentWidget()) != Visible) barra->setVisible(Visible);
    }
}

namespace {

// Returns the ribbon of the main window and makes it, with its tool bar, the first time, so that
// installing the windows and building the ribbon work on the same one. Without a main window it
// throws ErrorBD.
TRibbonVKT* CrearRibbonPrincipal(TAplicacion& Aplicacion) {
    auto* principal = qobject_cast<QMainWindow*>(Aplicacion.parent());
    TRibbonVKT* ribbon = principal ? principal->findChild<TRibbonVKT*>(QStringLiteral("Ribbon")) : nullptr;
    if (!ribbon) {
        if (!principal) throw db::ErrorBD(QStringLiteral("No existe la ventana principal de la aplicación"));
        auto* barra = new QToolBar(principal);
        barra->setObjectName(QStringLiteral("BarraRibbon"));
        barra->setMovable(false);
        barra->setFloatable(false);
        ribbon = new TRibbonVKT(Aplicacion, barra);
        ribbon->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        barra->addWidget(ribbon);
        principal->addToolBar(Qt::TopToolBarArea, barra);
        // It has no tabs yet; ConstruirRibbonPrincipal shows it once it is built.
        ribbon->hide();
    }
    return ribbon;
}

}  // namespace

void ConstruirRibbonPrincipal(TAplicacion& Aplicacion, int NumeroBD) {
    TRibbonVKT* ribbon = CrearRibbonPrincipal(Aplicacion);
    // Set before the build, which reads it to decide on the button that changes company.
    ribbon->NumeroBD = NumeroBD;
    ribbon->ConstruirRibbon(QString());
    ribbon->show();
}

}  // namespace vkt

// ---------------------------------------------------------------------------
// The windows of the main window's navigation

#include "reporting/InformesUsuario.h"
#include "shell/AcercaDe.h"
#include "shell/BotonesRapidos.h"
#include "shell/BotonesRapidosParametros.h"
#include "shell/Informacion.h"
#include "shell/Navegador.h"
#include "shell/Puesto.h"
#include "shell/VentanaEmpresas.h"
#include "shell/VentanaNIF.h"

namespace vkt {

// Creates the ribbon and the quick buttons when there is a main window, then puts a new
// EjecutarFormulario in front of the existing one. Names it knows open their window here; other
// names go to the earlier function, or give an empty string if there was none.
void InstalarVentanasNavegacion(TAplicacion& a) {
    if (qobject_cast<QMainWindow*>(a.parent())) {
        CrearRibbonPrincipal(a);
        CrearBotonesPrincipal(a);
    }
    // A copy, captured by value below: a reference would see the new function and call itself
    // without end for an unknown name.
    auto anterior = a.Servicios.EjecutarFormulario;
    a.Servicios.EjecutarFormulario = [&a, anterior](const QString& Formulario) -> QString {
        QWidget* padre = qobject_cast<QWidget*>(a.parent());
        // The windows are temporaries that exist while Execute runs and are destroyed straight
        // after it.
        if (Formulario == QLatin1String("TFormularioParametros")) TFormularioParametros(a).Execute();
        else if (Formulario == QLatin1String("TFormularioFavoritos")) TFormularioFavoritos(a).Execute();
        else if (Formulario == QLatin1String("TFormularioAcercade")) TFormularioAcercade(a).Execute(padre);
        else if (Formulario == QLatin1String("TFormularioAcercadeZern"))
            TFormularioAcercade(a, MarcaAcercade::Zern).Execute(padre);
        else if (Formulario == QLatin1String("TFormularioAcercadeVelmora"))
            TFormularioAcercade(a, MarcaAcercade::Velmora).Execute(padre);
        else if (Formulario == QLatin1String("TFormularioInformacion")) TFormularioInformacion(a).Execute(padre);
        else if (Formulario == QLatin1String("TFormularioNIF")) TFormularioNIF(a).Execute(padre);
        else if (Formulario == QLatin1String("TFormularioPuesto")) TFormularioPuesto(a).Execute();
        else if (Formulario == QLatin1String("TFormularioEmpresa")) TFormularioEmpresa().Execute(a, padre);
        else if (Formulario == QLatin1String("TFormularioInformes")) TFormularioInformes(a).Execute();
        else if (Formulario == QLatin1String("TFormularioWebBrowser")) {
            TFormularioWebBrowser w(a);
            // The page is set before Execute, which returns when the window is done with.
            w.Pagina = AccionesShell::PaginaMarca(a);
            w.Execute(padre);
        } else {
            return anterior ? anterior(Formulario) : QString();
        }
        return QString();
    };
}

}  // namespace vkt
