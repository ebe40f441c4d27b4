// The update offer dialog.
#include "app/OfertaActualizacion.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "app/Aplicacion.h"
#include "app/ServiciosWeb.h"
#include "data/Configuracion.h"
#include "data/Textos.h"
#include "platform/ui/Avisos.h"
#include "platform/os/Procesos.h"

namespace vkt {

// Shows a modal dialog offering a new version and records the user's choice. Execute creates the
// window, fills its labels with the program name and both version numbers, connects the three
// buttons and waits for it to close. The choice is left in Salida, not in the return value. The
// news button opens a web page and keeps the dialog open, while declining further notices is saved
// in the application's configuration.
QString TextoVersion(int Version) {
    // Thousands are the major number, hundreds the minor one and the last two digits the revision:
    // 5107 gives "5.1.07" and 5100 gives "5.1", as a revision of 0 is not shown.
    const int mayor = Version / 1000, menor = (Version / 100) % 10, revision = Version % 100;
    QString t = QString::number(mayor) + QLatin1Char('.') + QString::number(menor);
    if (revision != 0) t += QLatin1Char('.') + QString::number(revision).rightJustified(2, QLatin1Char('0'));
    return t;
}

TVentanaActualizacion::TVentanaActualizacion(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Nueva actualización disponible"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(502, 298);
    // The background draws the whole dialog; the click areas carry their
    // captions here since no picture of the brand ships with the program.
    Imagen = new QLabel(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setGeometry(0, 0, 502, 301);
    Imagen->setStyleSheet(QStringLiteral("background-color: #F4F6F9;"));
    auto boton = [this](const char* nombre, const QString& texto, int x, int y, int w, int h) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(x, y, w, h);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    BotonActualizar = boton("BotonActualizar", QStringLiteral("Actualizar"), 34, 254, 103, 34);
    BotonComprobar = boton("BotonComprobar", QStringLiteral("Novedades"), 146, 254, 131, 34);
    BotonRecordar = boton("BotonRecordar", QStringLiteral("No volver a avisar"), 289, 254, 182, 34);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPixelSize(12);
    auto etiqueta = [&](const char* nombre, int y) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setGeometry(219, y, 222, 18);
        l->setFont(fuente);
        l->setAttribute(Qt::WA_TranslucentBackground);
        return l;
    };
    LabelPrograma = etiqueta("LabelPrograma", 86);
    LabelVersionActual = etiqueta("LabelVersionActual", 117);
    LabelVersionDisponible = etiqueta("LabelVersionDisponible", 149);
    // Centres the dialog by placing its corner half its size away from the middle of the primary
    // screen; without a screen the position is left to the system.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

// The site depends on the brand, with Zern tested before Velmora. Program 10 shares the news page
// of program 1.
QString TFormularioActualizacion::DireccionNovedades() const {
    const TAplicacion& a = AplicacionObligatoria();
    const ConfiguracionServiciosWeb& c = ServiciosWeb();
    const QString sitio = a.Zern ? c.WebFabricante : a.Velmora ? c.WebAsesoria : c.WebFamilia;
    return sitio + QStringLiteral("/areaclientes/novedades.aspx?programa=") + QString::number(NumeroP == 10 ? 1 : NumeroP);
}

bool TFormularioActualizacion::Execute() {
    TAplicacion& a = AplicacionObligatoria();
    auto* ventana = new TVentanaActualizacion(nullptr);
    // The window frees itself on closing, so it must not be used after exec returns.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    // The program label: brand, the code after its prefix, the program name.
    QString version;
    LeerVersionAplicacion(a.DiscoPrograma, a.RutaRaiz, a.Aplicacion, version);
    const QString marca = a.Zern ? QStringLiteral("ZERN") : a.VelmoraVenta ? QStringLiteral("QVO") : QStringLiteral("VKT");
    // The three characters after the prefix follow the brand, so VKTCON under Zern starts
    // "ZERNCON. ". The name is the first comma-separated element of the first line of the version
    // text.
    Programa = marca + a.Aplicacion.mid(3, 3) + QStringLiteral(". ") +
               ExtraerElemento(version.split(QLatin1Char('\n')).value(0), QStringLiteral(","), 0);
    ventana->LabelPrograma->setText(Programa);
    ventana->LabelVersionActual->setText(TextoVersion(a.VersionPrograma));
    ventana->LabelVersionDisponible->setText(TextoVersion(Version));
    // The value that stays when the dialog is closed in any way other than the update button; that
    // button sets 1.
    Salida = 99;
    QObject::connect(ventana->BotonActualizar, &QPushButton::clicked, ventana, [this, ventana] {
        Salida = 1;
        ventana->close();
    });
    QObject::connect(ventana->BotonComprobar, &QPushButton::clicked, ventana, [this, &a] {
        const QString url = DireccionNovedades();
        if (a.Servicios.AbrirPaginaWeb) a.Servicios.AbrirPaginaWeb(url);
        else os::AbrirEnEscritorio(QUrl(url));  // a failure leaves the dialog as it was
    });
    QObject::connect(ventana->BotonRecordar, &QPushButton::clicked, ventana, [this, ventana, &a] {
        const bool avisar = ui::Avisos().Confirmar(QStringLiteral("La actualización no se instalará"),
                                                   QStringLiteral("Confirme si desea que el programa le vuelva a avisar "
                                                                  "de esta actualización"),
                                                   true);
        // Only a refusal to be warned again is stored, under a key holding the offered version, so
        // a later version has a key of its own. For version 5107 the key is NOACT5107, and its "@"
        // form is deleted before it is written.
        if (!avisar) {
            const QString clave = QStringLiteral("NOACT") + QString::number(Version);
            BorrarValorConfiguracionAplicacion(a.Aplicacion, QStringLiteral("@") + clave);
            EscribirValorConfiguracionAplicacion(a.Aplicacion, clave, QStringLiteral("*"));
        }
        ventana->close();
    });
    ventana->exec();
    return false;
}

}  // namespace vkt
