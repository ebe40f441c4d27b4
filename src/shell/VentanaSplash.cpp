/*
 * Builds the splash window and dresses it in the look chosen by the icon files of the program
 * folder. The constructor creates one hidden label per picture and the progress panel, then
 * applies the look without a folder so that the window is complete from the start. A later
 * FormShow with the real folder replaces size, picture, colours and application icon, and may run
 * more than once because it sets each of them anew. The progress itself is written from outside,
 * through the public gauge and labels.
 */
#include "shell/VentanaSplash.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>

#include "app/Aplicacion.h"
#include "platform/os/Instalacion.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Colores.h"
#include "platform/ui/FilasVentana.h"

namespace vkt {

namespace {

// The object names of the picture labels. The imagen of a look must be one of them; with any other
// name FormShow would hide all the pictures and show none.
const char* const kImagenes[] = {"ImagenVKT", "ImagenZERN", "ImagenVelmora", "ImagenOrvane", "ImagenSaaS", "ImagenTercero"};

// A file of the folder by its name, matched without regard to case; empty
// when there is none.
QString BuscarFichero(const QString& carpeta, const QString& nombre) {
    // QDir takes an empty path as the working directory, so without this check an icon lying there
    // could decide the look.
    if (carpeta.isEmpty()) return {};
    const QDir dir(carpeta);
    // The entries are compared one by one because a case-sensitive file system would not find
    // "vkt.ico" under the name "VKT.ICO". The path returned has the spelling found on disk.
    for (const QString& f : dir.entryList(QDir::Files))
        if (f.compare(nombre, Qt::CaseInsensitive) == 0) return dir.filePath(f);
    return {};
}

// The picture of a look: its file when there is one, otherwise the design
// picture drawn here (a gradient with the program's name).
QPixmap Dibujo(const QSize& tamano, const QColor& fondo, const QString& fichero) {
    QPixmap p;
    // A file that cannot be loaded falls through to the drawn picture. A loaded one is stretched
    // to the window without keeping its proportions.
    if (!fichero.isEmpty() && p.load(fichero)) return p.scaled(tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A new pixmap has undefined contents; the gradient has to cover all of it before the text is
    // drawn.
    p = QPixmap(tamano);
    QPainter g(&p);
    QLinearGradient degradado(0, 0, 0, tamano.height());
    degradado.setColorAt(0, fondo.lighter(130));
    degradado.setColorAt(1, fondo.darker(160));
    g.fillRect(p.rect(), degradado);
    QFont letra(QStringLiteral("DejaVu Sans"), 22, QFont::Bold);
    g.setFont(letra);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 40, tamano.width(), 80), Qt::AlignCenter, QStringLiteral("Gestión Comercial"));
    return p;
}

}  // namespace

TFSplash::TFSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FSplash"));
    setWindowOpacity(0.97);
    setFixedSize(493, 288);
    Tablero1 = new QFrame(this);
    Tablero1->setObjectName(QStringLiteral("Tablero1"));
    Tablero1->setGeometry(rect());
    for (const char* nombre : kImagenes) {
        auto* l = new QLabel(Tablero1);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setGeometry(Tablero1->rect());
        l->setScaledContents(true);
        l->hide();
    }
    // Over the picture: the progress bar and the two lines of the step under it.
    PanelProceso = new QWidget(Tablero1);
    PanelProceso->setObjectName(QStringLiteral("PanelProceso"));
    Barra = new QProgressBar(PanelProceso);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setRange(0, 100);
    Barra->setValue(0);
    Barra->setTextVisible(false);
    Barra->setFixedSize(360, 16);
    LabelProceso1 = new QLabel(PanelProceso);
    LabelProceso1->setObjectName(QStringLiteral("LabelProceso1"));
    LabelProceso2 = new QLabel(PanelProceso);
    LabelProceso2->setObjectName(QStringLiteral("LabelProceso2"));
    for (QLabel* l : {LabelProceso1, LabelProceso2}) l->setFixedHeight(15);
    ApilarFilas(PanelProceso, {{0, {Barra}}, {4, {LabelProceso1}}, {0, {LabelProceso2}}});
    FormShow(QString());
}

QLabel* TFSplash::imagen(const char* nombre) { return Tablero1->findChild<QLabel*>(QLatin1String(nombre)); }

QString TFSplash::CarpetaPrograma() {
    const QString ruta = os::RutaEjecutable();
    try {
        // Cuts the path at its last backslash: "C:\Prog\app.exe" gives "C:\Prog".
        return os::RutaReal(ruta.left(ruta.lastIndexOf(QLatin1Char('\\'))));
    } catch (const std::exception&) {
        return {};  // the drives are not known yet: the plain look
    }
}

AspectoSplash TFSplash::FormShow(const QString& Carpeta) {
    struct Look {
        const char* icono;
        AspectoSplash aspecto;
        const char* imagen;
        int fondo, barra, etiquetas;
    };
    // The order is the priority: with both VKT.ICO and ZERN.ICO in the folder, the product look
    // wins. The numbers are colours for ColorDesdeBGR: fondo for the empty gauge, barra for its
    // filled part and for the drawn picture, etiquetas for the label text.
    static const Look looks[] = {
        {"Velmora.ICO", AspectoSplash::Velmora, "ImagenVelmora", 14275532, 10311680, 9409683},
        {"VKT.ICO", AspectoSplash::Producto, "ImagenVKT", 14275532, 10311680, 8618883},
        {"SAAS.ICO", AspectoSplash::SaaS, "ImagenSaaS", 14211288, 8618883, 0},
        {"Orvane.ICO", AspectoSplash::Orvane, "ImagenOrvane", 13816530, 46983, 8618883},
        {"ZERN.ICO", AspectoSplash::Fabricante, "ImagenZERN", 11237084, 6684869, 8618883},
        {"TERCERO.ICO", AspectoSplash::Tercero, "ImagenTercero", 14275532, 10311680, 8618883},
    };
    // Stays in force when the loop finds no icon. Then icono also ends empty, which leaves the
    // application icon alone further down. 16777215 is 0xFFFFFF, the white of the labels.
    Look elegido{nullptr, AspectoSplash::SinIcono, "ImagenVKT", 14275532, 10311680, 16777215};
    QString icono;
    for (const Look& l : looks) {
        icono = BuscarFichero(Carpeta, QString::fromLatin1(l.icono));
        if (!icono.isEmpty()) {
            elegido = l;
            break;
        }
    }
    aspecto_ = elegido.aspecto;
    const bool grande = aspecto_ == AspectoSplash::Velmora;
    // The size comes first, since the panel, the picture labels and the drawn picture all take
    // their measures from it.
    setFixedSize(grande ? QSize(689, 443) : QSize(493, 288));
    Tablero1->setGeometry(rect());
    Tablero1->setFrameStyle(grande ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    Tablero1->setLineWidth(grande ? 2 : 0);
    // Only two looks have a picture file. For the others the name stays empty and Dibujo paints
    // the gradient.
    QString ficheroImagen;
    if (aspecto_ == AspectoSplash::Velmora) ficheroImagen = BuscarFichero(Carpeta, QStringLiteral("QVOCAR.jpg"));
    if (aspecto_ == AspectoSplash::Tercero) ficheroImagen = BuscarFichero(Carpeta, QStringLiteral("TERSPLASH.jpg"));
    for (const char* nombre : kImagenes) {
        QLabel* l = imagen(nombre);
        const bool visible = qstrcmp(nombre, elegido.imagen) == 0;
        // Also hides the picture of an earlier call, so that one look is seen at a time.
        l->setVisible(visible);
        if (visible) {
            l->setGeometry(Tablero1->rect());
            l->setPixmap(Dibujo(size(), ui::ColorDesdeBGR(elegido.barra), ficheroImagen));
        }
    }
    // The progress panel where each look leaves it room over the picture.
    struct LugarProceso {
        int Izquierda, Arriba;
    };
    const LugarProceso lugar = grande ? LugarProceso{163, 48} : LugarProceso{63, 216};
    // The panel runs to 10 pixels from the right edge: 493 - 63 - 10 = 420 wide in the small
    // window and 689 - 163 - 10 = 516 in the large one, both enough for the gauge of 360.
    PanelProceso->setGeometry(lugar.Izquierda, lugar.Arriba, width() - lugar.Izquierda - 10, 50);
    const QString colorFondo = ui::ColorDesdeBGR(elegido.fondo).name();
    const QString colorBarra = ui::ColorDesdeBGR(elegido.barra).name();
    Barra->setStyleSheet(QStringLiteral("QProgressBar{background:%1;border:0;color:white}"
                                        "QProgressBar::chunk{background:%2}")
                             .arg(colorFondo, colorBarra));
    const QString colorEtiquetas = ui::ColorDesdeBGR(elegido.etiquetas).name();
    for (QLabel* l : {LabelProceso1, LabelProceso2}) {
        l->setStyleSheet(QStringLiteral("color:%1;background:transparent").arg(colorEtiquetas));
        QFont f = l->font();
        f.setBold(grande);
        l->setFont(f);
        l->raise();
    }
    Barra->raise();
    if (!icono.isEmpty()) QApplication::setWindowIcon(QIcon(icono));
    return aspecto_;
}

void TFSplash::Preparar(TAplicacion& Aplicacion) { Aplicacion.EstablecerSplash(this); }

}  // namespace vkt
