#include "shell/Arranque.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QPointer>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTranslator>
#include <QHash>
#include <csignal>
#include <pthread.h>
#include <thread>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include "app/Aplicacion.h"
#include "platform/ui/AplicacionProtegida.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Iconos.h"
#include "recordbar/Dialogos.h"
#include "shell/InstalacionInicial.h"
#include "shell/Montaje.h"
#include "shell/TF00.h"

namespace vkt {

namespace {

int tuberiaSenales[2] = {-1, -1};

void AvisarSenal() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t escritos = ::write(tuberiaSenales[0], &byte, 1);
}

// Only for a thread that was running before the signals were blocked: one
// write to the pipe, all a signal handler may do.
void AlRecibirSenal(int) { AvisarSenal(); }

// Qt's own texts that its Spanish translations leave in English.
class TraduccionesPropias : public QTranslator {
public:
    QString translate(const char* Contexto, const char* Texto, const char*, int) const override {
        if (qstrcmp(Contexto, "QAbstractFileIconProvider") == 0 || qstrcmp(Contexto, "QFileSystemModel") == 0) {
            static const QHash<QByteArray, QString> textos{{"Folder", QStringLiteral("Carpeta")},
                                                          {"Drive", QStringLiteral("Unidad")},
                                                          {"File", QStringLiteral("Archivo")},
                                                          {"File Folder", QStringLiteral("Carpeta")},
                                                          {"Alias", QStringLiteral("Alias")},
                                                          {"Shortcut", QStringLiteral("Acceso directo")},
                                                          {"Unknown", QStringLiteral("Desconocido")}};
            return textos.value(QByteArray(Texto));
        }
        return {};
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

void PrepararInterfaz() {
    // Numbers, dates, month names and Qt's own dialogs in Spanish even under
    // LANG=C; Qt's translations (qtbase_es) are loaded by the application
    // object, and what they leave in English is ours.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    static TraduccionesPropias propias;
    QCoreApplication::installTranslator(&propias);
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64, 128}) icono.addPixmap(ui::Dibujo(QStringLiteral("VKTGES"), lado));
    QApplication::setWindowIcon(icono);
}

void PrepararSenales() {
    if (tuberiaSenales[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, tuberiaSenales) != 0) return;
    struct sigaction accion = {};
    accion.sa_handler = AlRecibirSenal;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &accion, nullptr);
    ::sigaction(SIGINT, &accion, nullptr);
    // A signal that interrupts the database engine's threads leaves the
    // engine unable to let its files go: the signals are blocked here, so
    // that every thread started from now on has them blocked too, and one
    // thread of our own takes them.
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, SIGTERM);
    sigaddset(&senales, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &senales, nullptr);
    std::thread([senales] {
        for (;;) {
            int senal = 0;
            if (::sigwait(&senales, &senal) == 0) AvisarSenal();
        }
    }).detach();
}

void CerrarAlRecibirSenal(QWidget* Principal) {
    static QPointer<QWidget> principal;
    principal = Principal;
    PrepararSenales();
    static QSocketNotifier* aviso = nullptr;
    if (aviso || tuberiaSenales[1] < 0) return;
    aviso = new QSocketNotifier(tuberiaSenales[1], QSocketNotifier::Read, qApp);
    QObject::connect(aviso, &QSocketNotifier::activated, qApp, [] {
        char byte;
        [[maybe_unused]] const ssize_t leidos = ::read(tuberiaSenales[1], &byte, 1);
        // From the event loop, as a click on the close box: the window
        // asks its forms and lets the database go before it closes.
        if (principal) QMetaObject::invokeMethod(principal, &QWidget::close, Qt::QueuedConnection);
        else QApplication::quit();
    });
}

std::unique_ptr<TF00> ArrancarPrograma(const QStringList& Parametros) {
    QApplication::setApplicationName(QStringLiteral("VKTGES"));
    QApplication::setApplicationDisplayName(QStringLiteral("Gestión Comercial"));
    PrepararInterfaz();
    RegistrarDialogos();
    bool nueva = false;
    try {
        nueva = InstalarSiFalta(CarpetaCatalogoConstruido());
    } catch (const std::exception& e) {
        MostrarAviso(QStringLiteral("Error en proceso: ") + QString::fromUtf8(e.what()), QString());
        return nullptr;
    }
    // Without the key the program goes on: a secret it cannot protect says so
    // when it is saved.
    try {
        CargarClaveSecretosInstalacion();
    } catch (const std::exception& e) {
        MostrarAviso(QStringLiteral("Error en proceso: ") + QString::fromUtf8(e.what()), QString());
    }
    auto programa = std::make_unique<TF00>();
    TF00& principal = *programa;
    principal.Aplicacion1()->ParametrosPrograma = Parametros;
    MontarServiciosAplicacion(*principal.Aplicacion1());
    if (principal.Arrancar() != 0) return nullptr;
    if (!nueva) {
        // A workstation that joins the installation gets the proposals the
        // first one got, for what the company has.
        try {
            ProponerAlPuestoNuevo();
        } catch (const std::exception& e) {
            MostrarAviso(QStringLiteral("Error en proceso: ") + QString::fromUtf8(e.what()), QString());
        }
    }
    if (nueva) {
        try {
            CompletarInstalacionInicial(*principal.Aplicacion1());
        } catch (const std::exception& e) {
            MostrarAviso(QStringLiteral("Error en proceso: ") + QString::fromUtf8(e.what()), QString());
        }
        // The databases are made and open, and the session goes on with them:
        // from here a start keeps them, even when the demonstration data could
        // not be written (it was said above, and nothing of it stayed).
        try {
            TerminarInstalacionInicial();
        } catch (const std::exception& e) {
            MostrarAviso(QStringLiteral("Error en proceso: ") + QString::fromUtf8(e.what()), QString());
        }
    }
    return programa;
}

namespace {

// A line typed at the terminal without showing it (as a password is asked),
// or the first line of what comes in.
QString LeerClaveOculta() {
    const bool terminal = ::isatty(STDIN_FILENO) != 0;
    termios antes {};
    if (terminal && ::tcgetattr(STDIN_FILENO, &antes) == 0) {
        termios sinEco = antes;
        sinEco.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &sinEco);
    }
    QTextStream entrada(stdin);
    const QString linea = entrada.readLine();
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
        QTextStream salida(stderr);
        salida << Qt::endl;
    }
    return linea;
}

// "vktges --clave-sysdba": the password of the database server's
// administrator, typed (or given on the standard input), kept sealed in the
// installation settings. No window opens.
int GuardarClaveServidorDesdeConsola(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VKTGES"));
    QTextStream error(stderr);
    if (::isatty(STDIN_FILENO)) error << QStringLiteral("Contraseña de SYSDBA del servidor: ") << Qt::flush;
    try {
        const QString fichero = GuardarClaveServidor(LeerClaveOculta());
        error << QStringLiteral("Contraseña de SYSDBA guardada, cifrada, en %1").arg(fichero) << Qt::endl;
        return 0;
    } catch (const std::exception& e) {
        error << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
}

}  // namespace

int EjecutarPrograma(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], "--clave-sysdba") == 0) return GuardarClaveServidorDesdeConsola(argc, argv);
    // Before any thread starts: see PrepararSenales.
    PrepararSenales();
    // Qt's file dialog dates its files in the system's locale, which the
    // application object reads from the environment as it is made: it is
    // made under the Spanish name, and the environment of the programs
    // started later is put back as it was.
    const bool habia = qEnvironmentVariableIsSet("LC_ALL");
    const QByteArray antes = qgetenv("LC_ALL");
    qputenv("LC_ALL", "es_ES.UTF-8");
    ui::AplicacionProtegida app(argc, argv);
    (void)QLocale::system();
    if (habia) qputenv("LC_ALL", antes);
    else qunsetenv("LC_ALL");
    const std::unique_ptr<TF00> principal = ArrancarPrograma(QApplication::arguments().mid(1));
    if (!principal) return 1;
    CerrarAlRecibirSenal(principal.get());
    const int codigo = app.exec();
    // A later start-up (a change of database) that failed ends the program too.
    return principal->FalloArranque() ? 1 : codigo;
}

}  // namespace vkt
