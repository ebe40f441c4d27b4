// Start-up: folders, the installation, workstation and application settings,
// and the start values of the application object.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QPalette>
#include <QToolTip>

#include "app/Aplicacion.h"
#include "app/ProgramasFamilia.h"
#include "app/ServiciosWeb.h"
#include "data/Configuracion.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Impresora.h"
#include "platform/os/Instalacion.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"

namespace vkt {

namespace {

// Items inside one database entry are divided by this character; MarcarBasesdeDatosActualizables
// splits and rebuilds the entries with it.
const QChar kSep(0x00FF);

bool Existe(const QString& rutaWindows) { return os::ExisteRuta(rutaWindows); }

void CrearCarpeta(const QString& rutaWindows) { os::CrearCarpetaRuta(rutaWindows); }

// Valid for drive paths only: "C:\VKT" gives "C:". A network path would give just its two leading
// backslashes, so callers that may hold one test for that first.
QString Unidad(const QString& ruta) { return ruta.left(2); }

// The part of a Windows path after its drive or network share.
QString SinUnidad(const QString& ruta) {
    if (!ruta.startsWith(QLatin1Char('\\'))) return ruta.mid(2);
    // In a network path the fourth backslash ends the share name: "\\SRV\DATOS\VKT\X" gives
    // "\VKT\X". The result keeps its leading backslash, as the drive branch does with "C:\VKT\X".
    int barras = 0;
    for (int i = 0; i < ruta.size(); ++i) {
        if (ruta[i] == QLatin1Char('\\') && ++barras == 4) return ruta.mid(i);
    }
    // With fewer than four backslashes nothing follows the share, so the rest is empty.
    return QString();
}

// The submission servers of the mail presets 1 to 5.
const char* const kServidoresCorreo[] = {"smtp.gmail.com", "smtp.office365.com", "smtp.mail.yahoo.com",
                                         "smtp.zoho.eu", "smtp.ionos.es"};

// Three codes share number 2, so the number cannot be turned back into one code. The comparison is
// exact, including case, and a code outside the table gives 0.
int NumeroPrograma(const QString& codigo) {
    static const struct {
        const char* codigo;
        int numero;
    } tabla[] = {{"VKTNOM", 1}, {"VKTCON", 2}, {"VKTCUE", 2}, {"VKTSOD", 2}, {"VKTIMP", 3},  {"VKTGES", 4},
                 {"VKTEST", 5}, {"VKTREC", 6}, {"VKTSOC", 7}, {"VKTDEP", 11}, {"VKTINT", 150}};
    for (const auto& t : tabla)
        if (codigo == QLatin1String(t.codigo)) return t.numero;
    return 0;
}

// Settings that act as switches are on only when their value is exactly "*"; "1", "S" or an empty
// value count as off.
bool Activa(const QString& valor) { return valor == QLatin1String("*"); }

}  // namespace

// Decides by the contents of the program's folder. A folder holding nothing but its two
// configuration copies does not count as installed, one with any other file does, and one with no
// files at all also counts.
bool ProgramaInstalado(const TAplicacion& Aplicacion, const QString& Codigo) {
    const QString windows = Aplicacion.DiscoPrograma + Aplicacion.RutaRaiz + QStringLiteral("\\") + Codigo;
    if (!Existe(windows)) return false;
    QString carpeta;
    try {
        carpeta = os::RutaReal(windows);
    } catch (const std::exception&) {
        // A path that cannot be resolved is reported as not installed, so the count of programs in
        // Inicializar goes on with the next code.
        return false;
    }
    const QStringList copia = {QStringLiteral("CONFIG/") + Codigo + QStringLiteral("_F.VKT"),
                               QStringLiteral("CONFIG/") + Codigo + QStringLiteral("_C.VKT")};
    bool algunFichero = false;
    // Hidden and system files are listed too, because a single file of that kind beside the
    // configuration copies is enough to count the program as installed.
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relativa = QDir(carpeta).relativeFilePath(it.next());
        algunFichero = true;
        // The path is compared relative to the program folder and without regard to case, so only
        // copies directly inside CONFIG are ignored; a file of the same name deeper down proves an
        // installation.
        if (!copia.contains(relativa, Qt::CaseInsensitive)) return true;
    }
    // Reached when no file other than the copies was seen: true for a folder without files, false
    // when at least one copy was found.
    return !algunFichero;
}

// Gives fixed Windows paths by number: 2 for the programs folder, 3 for the user's roaming data,
// and an empty text for other numbers.
QString CarpetaSistema(int Tipo) {
    switch (Tipo) {
    case 2: return QStringLiteral("C:\\Program Files");
    case 3: {
        QString usuario = qEnvironmentVariable("USER");
        // The name becomes one folder of the path, so an empty name or one refused by
        // EsNombreSeguro is replaced by a fixed one.
        if (usuario.isEmpty() || !os::EsNombreSeguro(usuario)) usuario = QStringLiteral("usuario");
        return QStringLiteral("C:\\Users\\") + usuario + QStringLiteral("\\AppData\\Roaming");
    }
    default: return QString();
    }
}

// ---------------------------------------------------------------------------
// Folders

void TAplicacion::LocalizarDiscoPrograma() {
    // DiscoPrograma becomes a drive such as "C:" or a share such as "\\SRV\DATOS", without a
    // closing backslash in either case. RutaRaiz starts with its own backslash, so the two can be
    // joined directly.
    const QString ruta = os::RutaEjecutable();
    if (!ruta.startsWith(QLatin1Char('\\'))) {
        DiscoPrograma = Unidad(ruta);
        return;
    }
    int barras = 0;
    for (int i = 0; i < ruta.size(); ++i) {
        if (ruta[i] == QLatin1Char('\\') && ++barras == 4) {
            DiscoPrograma = ruta.left(i);
            return;
        }
    }
    DiscoPrograma = ruta;
}

void TAplicacion::BuscarRutaRaiz() {
    // Takes what stands before the application code in the program's folder. For
    // "C:\VKT\VKTGES\VKTGES.EXE" the folder is "\VKT\VKTGES", the code is found at 5, and the
    // first 4 characters give "\VKT".
    const QString ruta = os::RutaEjecutable();
    QString carpeta = SinUnidad(ruta);
    carpeta = carpeta.left(carpeta.lastIndexOf(QLatin1Char('\\')));
    const int p = carpeta.toUpper().indexOf(Aplicacion.toUpper());
    // The result is empty when the code is not in the folder, or when nothing precedes it;
    // Inicializar then falls back to "\VKT".
    RutaRaiz = p > 0 ? carpeta.left(p - 1).toUpper() : QString();
}

void TAplicacion::LocalizarDiscoLocal() {
    // A configured Z: that holds the root folder wins over the other choices. The test uses
    // RutaRaiz, so BuscarRutaRaiz must have run before.
    if (os::DiscoConfigurado(QStringLiteral("Z:")) && Existe(QStringLiteral("Z:") + RutaRaiz)) {
        DiscoLocal = QStringLiteral("Z:");
        return;
    }
    if (Windows7) {
        DiscoLocal = Unidad(CarpetaSistema(EsTerminalServer ? 3 : 2));
        return;
    }
    DiscoLocal = QStringLiteral("C:");
}

void TAplicacion::BuscarRutaRaizLocal() {
    if (Windows7) {
        // The local root moves under a system folder: "\Program Files\VKT" normally, or
        // "\Users\ana\AppData\Roaming\VKT" in a remote session, where each user gets a separate
        // folder. The drive is cut off because DiscoLocal supplies it.
        const QString base = CarpetaSistema(EsTerminalServer ? 3 : 2);
        const QString raiz = base + (RutaRaiz.contains(QStringLiteral("ZERN")) ? QStringLiteral("\\ZERN")
                                                                                : QStringLiteral("\\VKT"));
        RutaRaizLocal = base.isEmpty() ? raiz : SinUnidad(raiz);
    } else {
        RutaRaizLocal = RutaRaiz;
    }
    if (!Existe(DiscoLocal + RutaRaizLocal)) CrearCarpeta(DiscoLocal + RutaRaizLocal);
}

// ---------------------------------------------------------------------------
// Handlers

bool TAplicacion::eventFilter(QObject* objeto, QEvent* evento) {
    // Inicializar installs this filter on the parent object. The exit is recorded as the close
    // event arrives, and the event is then passed on, not consumed.
    if (objeto == parent() && evento->type() == QEvent::Close) CerrarPrincipal();
    return QObject::eventFilter(objeto, evento);
}

void TAplicacion::CerrarPrincipal() {
    // The program is closing: a log that cannot be written must not stop it,
    // but the user learns that the exit was not recorded.
    try {
        RegistrarOperacion(3, QString(), QString());
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido registrar la salida del programa"), e.Mensaje());
    }
}

void TAplicacion::PrepararHint() {
    QFont f(QStringLiteral("Arial"), 8);
    f.setBold(true);
    QToolTip::setFont(f);
    QPalette p = QToolTip::palette();
    // QColor takes red, green, blue, while the number in the note is written blue, green, red;
    // hence FE, FF, C8 here against C8FFFE there.
    p.setColor(QPalette::ToolTipBase, QColor(0xFE, 0xFF, 0xC8));  // $00C8FFFE
    QToolTip::setPalette(p);
}

// ---------------------------------------------------------------------------
// Settings of the workstation

void TAplicacion::AplicarClaveEstacion(const QString& clave, const QString& valor) {
    // Applies one line of the workstation file. Unknown keys are ignored, and when a key is
    // repeated the later line replaces the earlier value.
    const QString app = Aplicacion;
    if (clave == QLatin1String("USUARIOENTRADA")) {
        // This user number serves one start only: the key is deleted as soon as it is read, so the
        // next start falls back to USUARIOFIJO unless the key has been written again.
        NumeroUsuario = ValorEntero(valor);
        BorrarValorConfiguracion(DiscoLocal, RutaRaizLocal, QStringLiteral("CONFIG"), QStringLiteral("USUARIOENTRADA"));
    } else if (clave == QLatin1String("MARGEN")) {
        // Whole division by ten, with negatives raised to zero: 57 gives 5 and -20 gives 0.
        MargenInformes = std::max(0, ValorEntero(valor) / 10);
    } else if (clave == QLatin1String("IMATRICIAL")) {
        IMatricial = valor;
    } else if (clave == QLatin1String("IGRAFICA")) {
        IGrafica = valor;
    } else if (clave == QLatin1String("ILISTADOS")) {
        IListados = valor;
    } else if (clave == QLatin1String("SERVIDORCORREO")) {
        TipoCorreoSMTP = ValorEntero(valor);
    } else if (clave == QLatin1String("SERVIDORSMTP")) {
        ServidorSMTP = valor;
    } else if (clave == QLatin1String("PUERTOSMTP")) {
        PuertoSMTP = ValorEntero(valor);
    } else if (clave == QLatin1String("USUARIOSMTP")) {
        UsuarioSMTP = valor;
    } else if (clave == QLatin1String("ORIGENSMTP")) {
        OrigenSMTP = valor;
    } else if (clave == QLatin1String("PASSWORDSMTP")) {
        PasswordSMTP = valor;
    } else if (clave == QLatin1String("AUTENTIFICACIONSMTP")) {
        AutentificadaSMTP = Activa(valor);
    } else if (clave == QLatin1String("ENCRIPTACIONSSL")) {
        SeguroSSLSMTP = Activa(valor);
    } else if (clave == QLatin1String("IDIOMA")) {
        Idioma = ValorEntero(valor);
    } else if (clave == QLatin1String("OPCIONESLISTADOS")) {
        // Kept as text, not as a number, because Inicializar later tests the options one character
        // position at a time.
        OpcionesListados = NumeroConCeros(ValorEntero(valor), 6);
    } else if (clave == QLatin1String("FORMATOCOLOR")) {
        // The presence of the key is enough and its value is not looked at; OPENOFFICE and
        // NOACTUALIZAR work the same way.
        FormatoAntiguo = true;
    } else if (clave == QLatin1String("COLORENTRADA") || clave == QLatin1String("COLORGRIDACTIVO") ||
               clave == QLatin1String("COLORGRIDNOACTIVO")) {
        // A colour number (decimal, or hexadecimal written "$00BBGGRR").
        bool ok = false;
        // "$00B1E1FD" and "11657725" give the same colour. Text that is no number, or that does
        // not fit an int, leaves ok false.
        int color = valor.startsWith(QLatin1Char('$')) ? valor.mid(1).toInt(&ok, 16) : valor.toInt(&ok);
        // The value 1 means "no colour chosen"; Inicializar replaces it with a default once all
        // lines are read.
        if (!ok) color = 1;
        if (clave == QLatin1String("COLORENTRADA")) ColorEntrada = color;
        else if (clave == QLatin1String("COLORGRIDACTIVO")) ColorGridActivo = color;
        else ColorGridNoActivo = color;
    } else if (clave == QLatin1String("OPENOFFICE")) {
        OpenOffice = true;
    } else if (clave == QStringLiteral("NOACTUALIZAR") + app) {
        // The key ends in the application code, so one workstation file can hold back the updates
        // of one program and not of the others.
        NoActualizar = true;
    } else if (clave == QLatin1String("URLREMOTO")) {
        ServerBDEstruc = valor;
    } else if (clave == QLatin1String("URLWEBSERVER")) {
        URLWebServer = valor;
    } else if (clave == QLatin1String("ENVIO_OUTLOOK")) {
        EnvioOutlook = Activa(valor);
    } else if (clave == QLatin1String("OUTLOOK_AUTOENVIO")) {
        OutlookAutoenvio = Activa(valor);
    } else if (clave == QLatin1String("NOSW")) {
        NoServiciosWeb = Activa(valor);
    } else if (clave == QLatin1String("PDFREADER")) {
        PDFReader = Activa(valor);
    }
}

// ---------------------------------------------------------------------------

bool TAplicacion::Inicializar() {
    // The steps build on each other: the program disc and root give access to the INSTALL
    // settings, these decide the local folder, and the local folder holds the workstation file.
    // Moving a step up can make it read from a path not yet set.
    const QString app = Aplicacion;
    auto instalacion = [&](const char* clave) {
        // The disc and root are read at each call, not when the lambda is created, so it must not
        // be called before LocalizarDiscoPrograma and BuscarRutaRaiz.
        return LeerValorConfiguracion(DiscoPrograma, RutaRaiz, QStringLiteral("INSTALL"), QString::fromLatin1(clave));
    };
    auto instalacionQ = [&](const QString& clave) {
        return LeerValorConfiguracion(DiscoPrograma, RutaRaiz, QStringLiteral("INSTALL"), clave);
    };

    // 1-4
    VersionRemota = false;
    EnlaceRemoto = false;
    BarraConfigurableAbierta = false;
    BarraConfigurableEjecucion = false;
    NombreBarraPanelPropietario.clear();
    if (parent()) parent()->installEventFilter(this);
    // Must be known before the local disc and root are located, since both choose their system
    // folder by it.
    EsTerminalServer = os::EsEscritorioRemoto();
    os::CargarDiscos();
    LocalizarDiscoPrograma();
    BuscarRutaRaiz();
    if (RutaRaiz.isEmpty()) RutaRaiz = QStringLiteral("\\VKT");

    // 5-7
    Windows7 = Activa(instalacion("WINDOWS7"));
    EnRed = Activa(instalacion("RED"));
    // Needs Windows7 from the lines above, and must precede BuscarRutaRaizLocal, which creates the
    // folder on the disc chosen here.
    LocalizarDiscoLocal();
    BuscarRutaRaizLocal();
    PrepararHint();

    // 8-9: the hosted edition, and the database type.
    const QString marcaRemota = DiscoPrograma + RutaRaiz + QStringLiteral("\\") + app + QStringLiteral("\\") + app +
                                QStringLiteral("_CT.VKT");
    // The marker file makes this the hosted edition, unless the first program parameter is NOSAAS.
    if (Existe(marcaRemota) && ParametrosPrograma.value(0) != QLatin1String("NOSAAS")) VersionRemota = true;
    AplicacionActiva = app;
    // Translates the TIPOBD setting into the internal type. Empty, 0 and 1 take the caller's
    // default, which is 11 at first and 12 in the server section below; 2 gives 12, 3 gives 13, 4
    // stays 4, and other numbers give 11.
    auto tipoBD = [](const QString& v, int porDefecto01) {
        if (v.isEmpty()) return porDefecto01;
        const int t = ValorEntero(v);
        switch (t) {
        case 0: case 1: return porDefecto01;
        case 2: return 12;
        case 3: return 13;
        case 4: return 4;
        default: return 11;
        }
    };
    // The installation's database type, read where the start-up differs by it.
    TipoBD = 11;
    if (!VersionRemota) TipoBD = tipoBD(instalacion("TIPOBD"), 11);

    // 10: the desktop-table engine needs no installation here.
    // The database types differ here: only desktop tables need their engine set up.
    if (Tag == 0 && TipoBD <= 11 && !ExisteBDE() && !InstalarBDE()) ConfigurarBDE();

    // 11
    for (int i = 1; i <= TablaFic; ++i)
        if (IndiceFic[i] > 0) CerrarFichero(IndiceFic[i]);
    TablaFic = 0;

    // 12: start values.
    MenuoRibbon = true;
    Idioma = 1;
    // Here -1 means that no user is known yet, as 0 is a valid user number. These start values
    // must stand before the workstation file is read, or they would wipe out its settings.
    NumeroUsuario = -1;
    ColorEntrada = ColorGridActivo = ColorGridNoActivo = 1;
    // An index of -1 means that the printer was not found; the search further down changes it only
    // on a match.
    IMatricialIndice = IGraficaIndice = IListadosIndice = IImpPDFIndice = -1;
    NumeroBotonesGraficos = 362;
    GraficoListado.clear();
    OpcionesListados = QStringLiteral("000000");
    EmpresasenWeb.fill(0);
    NumeroAplicacion = 0;
    NumeroAplicacion921 = 0;

    // 13
    NumeroAplicacion = NumeroPrograma(app);
    if (app == QLatin1String("VKTCON") || app == QLatin1String("VKTCUE") || app == QLatin1String("VKTSOD"))
        NumeroAplicacion921 = 8;
    else
        NumeroAplicacion921 = NumeroDeAplicacion(app);

    // 15: screen.
    AnchuraPantalla = os::AnchuraPantalla();
    AlturaPantalla = os::AlturaPantalla();
    if (AnchuraPantalla < 1024) {
        ui::Avisos().Aviso(QStringLiteral("El programa no trabaja correctamente con resoluciones de pantalla"),
                           QStringLiteral("inferiores a 1024 puntos"));
    } else {
        Tamano1024 = true;
    }

    // 16
    NumeroProgramas = 0;
    // Counts just these eight codes; VKTSOC, VKTDEP and VKTINT have a number in NumeroPrograma but
    // are not counted.
    for (const char* p : {"VKTNOM", "VKTCON", "VKTIMP", "VKTGES", "VKTEST", "VKTSOD", "VKTREC", "VKTCUE"})
        if (ProgramaInstalado(*this, QString::fromLatin1(p))) ++NumeroProgramas;

    // 17
    if (Activa(LeerValorConfiguracion(DiscoPrograma, RutaRaiz, app, QStringLiteral("NORIBBON"))) ||
        AnchuraPantalla < 1280 || AlturaPantalla < 768)
        MenuoRibbon = false;

    // 18: every line of the workstation file, in order.
    const QStringList lineas =
        LeerListaConfiguracion(DiscoLocal, RutaRaizLocal, QStringLiteral("CONFIG"), QString(), QString());
    for (const QString& linea : lineas) {
        // A line without "=" is a key with an empty value, which is all that the presence-only
        // keys need.
        const int igual = linea.indexOf(QLatin1Char('='));
        const QString clave = igual < 0 ? linea : linea.left(igual);
        QString valor = igual < 0 ? QString() : linea.mid(igual + 1);
        // The value ends at a second "=", so "CLAVE=a=b" yields "a".
        const int segundo = valor.indexOf(QLatin1Char('='));
        if (segundo >= 0) valor.truncate(segundo);
        AplicarClaveEstacion(clave, valor);
    }
    if (NumeroUsuario == -1) {
        const int fijo =
            ValorEntero(LeerValorConfiguracion(DiscoLocal, RutaRaizLocal, QStringLiteral("CONFIG"), QStringLiteral("USUARIOFIJO")));
        // Since 0 means that no fixed user is set, user 0 is written as 1000. A setting of 7 gives
        // user 7, 1000 gives user 0, and 0 leaves -1.
        if (fijo == 1000) NumeroUsuario = 0;
        else if (fijo != 0) NumeroUsuario = fijo;
    }
    {
        // The keys belong to a program and, if known, a user: "VKTGES_7_" for user 7, plain
        // "VKTGES_" when NumeroUsuario is still -1. The user must therefore be settled before this
        // point.
        const QString prefijo = app + QStringLiteral("_") +
                                (NumeroUsuario >= 0 ? QString::number(NumeroUsuario) + QStringLiteral("_") : QString());
        auto config = [&](const char* clave) {
            return LeerValorConfiguracion(DiscoLocal, RutaRaizLocal, QStringLiteral("CONFIG"),
                                          prefijo + QString::fromLatin1(clave));
        };
        TipoCertificado = ValorEntero(config("TIPOCERTIFICADO"));
        if (TipoCertificado == 1) {
            // One field serves both kinds of certificate: a serial number for type 1, a file for
            // type 2. Read it together with TipoCertificado.
            NumSerieFicheroCertificado = config("NUMSERIECERTIFICADO");
        } else if (TipoCertificado == 2) {
            NumSerieFicheroCertificado = config("FILECERTIFICADO");
            // Sealed by the certificate window; an older scrambled value still opens.
            PassWordCertificado = LeerValorSecreto(config("PASSWORDCERTIFICADO"));
        }
    }

    // 19: colours.
    if (!FormatoAntiguo) {
        // Without FORMATOCOLOR the colours given in the workstation file are overwritten; with it,
        // only those still at 1 receive a default.
        ColorEntrada = 0x00FFFFFF;
        ColorGridActivo = 0x00B1E1FD;
        ColorGridNoActivo = 0x00FFFFFF;
    } else {
        if (ColorEntrada == 1) ColorEntrada = 0x00E5F1FF;
        if (ColorGridActivo == 1) ColorGridActivo = 0x00B1E1FD;
        if (ColorGridNoActivo == 1) ColorGridNoActivo = 0x00B0DBD1;
    }

    // 20: mail presets.
    if (TipoCorreoSMTP >= 1 && TipoCorreoSMTP <= 5) {
        // Presets count from 1 and the table from 0, so preset 3 takes smtp.mail.yahoo.com. This
        // runs after the workstation file, so a preset replaces the server, port and user given
        // there.
        ServidorSMTP = QString::fromLatin1(kServidoresCorreo[TipoCorreoSMTP - 1]);
        PuertoSMTP = 587;
        AutentificadaSMTP = true;
        SeguroSSLSMTP = TipoCorreoSMTP != 5;
        UsuarioSMTP = TipoCorreoSMTP == 3 ? OrigenSMTP.section(QLatin1Char('@'), 0, 0) : OrigenSMTP;
    }
    if (PuertoSMTP == 0) PuertoSMTP = 25;
    if (Idioma == 0) Idioma = 1;
    // Must come before the printer search, so that a missing listings printer gets the index of
    // the graphic one.
    if (IListados.isEmpty()) IListados = IGrafica;

    // 21: printers.
    const QStringList impresoras = os::ListaImpresoras();
    // Names must match exactly. One printer can fill several roles, and if a name appears twice in
    // the list the last position stays.
    for (int i = 0; i < impresoras.size(); ++i) {
        if (impresoras[i] == IMatricial) IMatricialIndice = i;
        if (impresoras[i] == IGrafica) IGraficaIndice = i;
        if (impresoras[i] == IListados) IListadosIndice = i;
    }

    // 22: listing options.
    auto opcion = [&](int i) { return OpcionesListados.mid(i, 1) == QLatin1String("9"); };
    // Only the digit 9 turns an option on, and a position past the end counts as off. With
    // "009009" just positions 2 and 5 are on: the logo and EfectoPijama.
    FechaListado = opcion(0);
    HoraListado = opcion(1);
    LogotipoListado = opcion(2);
    SombraListado = opcion(3);
    UsuarioListado = opcion(4);
    EfectoPijama = opcion(5);
    if (LogotipoListado) {
        for (const char* logo : {"\\LOGO.JPG", "\\LOGO.BMP"}) {
            const QString ruta = DiscoLocal + RutaRaizLocal + QString::fromLatin1(logo);
            if (Existe(ruta)) {
                // The JPG is tried first and the first file found wins; with neither present
                // GraficoListado stays empty.
                GraficoListado = os::RutaReal(ruta);
                break;
            }
        }
    }

    // 23-24: database server.
    DiscoDatos = DiscoPrograma;
    // Cleared before the test below, so a hosted start or one without IBASE keeps no server data,
    // and DiscoDatos remains the program disc.
    ServidorClientServer.clear();
    InstanciaClientServer.clear();
    UsuarioClientServer.clear();
    PasswordClientServer.clear();
    CarpetaInterbase.clear();
    CarpetaParadox.clear();
    TipoServidor = 0;
    if (!VersionRemota && Activa(instalacion("IBASE"))) {
        ServidorClientServer = instalacion("SERVIDOR");
        InstanciaClientServer = instalacion("INSTANCIA");
        UsuarioClientServer = instalacion("USUARIOBD");
        PasswordClientServer = instalacion("PASSWORDBD");
        CarpetaInterbase = instalacion("CARPETASERVIDOR");
        // This is the shared folder's name on the server: with server "SRV" and folder "DATOS",
        // DiscoDatos becomes "\\SRV\DATOS" for the storage kinds that use files.
        CarpetaParadox = instalacion("CARPETAPARADOX");
        // The installation's database type, read where the start-up differs by it.
        TipoBD = tipoBD(instalacion("TIPOBD"), 12);
        // The storage kinds differ here: the file kinds on a server reach their
        // data through its shared folder.
        if (MotorDatos() != MfSQLServer && !ServidorClientServer.isEmpty())
            DiscoDatos = QStringLiteral("\\\\") + ServidorClientServer + QStringLiteral("\\") + CarpetaParadox;
        TipoServidor = ValorEntero(instalacion("TIPOSERVIDOR"));
    }
    // The password of the database administrator account is an installation
    // setting, sealed like the other secrets of the settings files (a value
    // the installer scrambled still opens); the engine's own default stands
    // when none is given.
    ClaveInterBase = LeerValorSecreto(instalacion("PASSWORDSYSDBA"));
    if (ClaveInterBase.isEmpty()) ClaveInterBase = QStringLiteral("masterkey");

    // 25-27: brand and installation keys.
    if (RutaRaiz.contains(QStringLiteral("ZERN"))) {
        Zern = true;
    } else if (RutaRaiz.contains(QStringLiteral("VELMORA"))) {
        Velmora = true;
        VelmoraVenta = true;
    }
    EmpresaEST = ValorEntero(instalacion("EMPRESAEST"));
    TipoEST = ValorEntero(instalacion("TIPOEST"));
    ProgramaWeb = ValorEntero(instalacion("TIPOINSTALACION"));
    // Unlike the root folder test above, this sets Velmora without VelmoraVenta. The difference
    // decides whether USUARIOWEB is read near the end.
    if (ProgramaWeb == 2 || ProgramaWeb == 4) Velmora = true;
    if (ProgramaWeb >= 21 && ProgramaWeb <= 29) Tercero = ProgramaWeb;
    DisenoBlanco = Activa(instalacion("DISENOBLANCO"));
    {
        const QString prefijo = app + QStringLiteral("_") +
                                (NumeroUsuario >= 0 ? QString::number(NumeroUsuario) + QStringLiteral("_") : QString());
        if (Activa(instalacionQ(prefijo + QStringLiteral("COPIACORREO")))) {
            CopiaEmail = instalacionQ(prefijo + QStringLiteral("COPIAEMAIL"));
            CopiaAsunto = instalacionQ(prefijo + QStringLiteral("COPIAASUNTO"));
            // The copy needs an address: with COPIACORREO on but COPIAEMAIL empty, it stays off.
            CopiaCorreo = !CopiaEmail.isEmpty();
        }
    }
    UsuarioZern = LeerValorConfiguracion(DiscoPrograma, RutaRaiz, app, QStringLiteral("USUZERN"));

    // 28-31: work folders and version.
    RutaTemporales = DiscoLocal + RutaRaizLocal + QStringLiteral("\\") + app + QStringLiteral("\\TEMP");
    // Differs from RutaTemporales in two ways: it uses the program's root instead of the local
    // one, and it ends in a backslash. With Windows7 set that can be "C:\VKT\VKTGES\TEMP\" beside
    // "C:\Program Files\VKT\VKTGES\TEMP".
    RutaTemporalesC = DiscoLocal + RutaRaiz + QStringLiteral("\\") + app + QStringLiteral("\\TEMP\\");
    if (!Existe(DiscoLocal + RutaRaizLocal + QStringLiteral("\\") + app))
        CrearCarpeta(DiscoLocal + RutaRaizLocal + QStringLiteral("\\") + app);
    // Built on DiscoDatos, so it must follow the server section; with a file server the documents
    // folder lies on its share.
    RutaGesDocumental = DiscoDatos + RutaRaiz + QStringLiteral("\\") + app + QStringLiteral("\\GESDOC\\");
    if (!Existe(RutaGesDocumental)) CrearCarpeta(RutaGesDocumental);
    VersionPrograma = NumeroVersionAplicacion(DiscoPrograma, RutaRaiz, app);
    // The addresses and accounts of the family's web services (installation settings).
    LeerConfiguracionServiciosWeb(*this);

    // 32: the temporary store; its file is opened with the company database.
    // The database types differ here: above 10 the temporary files live in the work store.
    if (db::TemporalesSqlIte(TipoBD)) FicherosTemporalesSqlIte = {0};

    // 33: application keys.
    Version = 1;
    if (Tag == 0) {
        const QStringList lineasApp = LeerListaConfiguracion(DiscoPrograma, RutaRaiz, app, QString(), QString());
        for (const QString& linea : lineasApp) {
            // Only VERSION uses its value; the other keys count by being present. ORVANE switches
            // on both flags, ORVANEFILES just the second.
            const QString clave = linea.section(QLatin1Char('='), 0, 0);
            const QString valor = linea.section(QLatin1Char('='), 1, 1);
            if (clave == QLatin1String("VERSION")) Version = ValorEntero(valor);
            else if (clave == QLatin1String("ORVANE")) EsOrvane = EsOrvaneFiles = true;
            else if (clave == QLatin1String("ORVANEFILES")) EsOrvaneFiles = true;
            else if (clave == QLatin1String("NOBOTONES")) SinBotones = true;
        }
    }

    // 34: every supported system is prepared for this program.

    // 35
    if (Velmora && !VelmoraVenta && !VersionRemota) UsuarioVelmora = instalacion("USUARIOWEB");

    // 36
    MensajeProceso = QStringLiteral("Marcando bases de datos como actualizables");
    if (Tag == 0 && !VersionRemota) MarcarBasesdeDatosActualizables();
    // The single return of the method, reached whatever the steps found, so the value tells
    // nothing about their outcome.
    return false;
}

// After an update of the program (marker "*" as item 3 of the version line),
// every company database of the application is marked for a structure check
// (item 9 of its entry), and the marker is cleared. The entries are changed
// in place in one rewrite of the file, so none is lost if it fails.
void TAplicacion::MarcarBasesdeDatosActualizables() {
    const QString app = Aplicacion;
    QString version;
    LeerVersionAplicacion(DiscoPrograma, RutaRaiz, app, version);
    // The items are separated by commas and counted from 0, so "12,3,5,*" carries the marker.
    // Without it nothing is touched, which keeps an ordinary start from marking the databases
    // again.
    if (ExtraerElemento(version, QStringLiteral(","), 3) != QLatin1String("*")) return;
    const QStringList lineas = LeerListaConfiguracion(DiscoPrograma, RutaRaiz, app, QStringLiteral("@BD"), QString());
    QStringList claves, valores;
    for (const QString& linea : lineas) {
        const QString clave = linea.section(QLatin1Char('='), 0, 0);
        const QString valor = linea.section(QLatin1Char('='), 1, 1);
        QString nuevo;
        // Rebuilds the entry as twelve items: 0 to 8 as they were, "*" as item 9, then 10 and 11.
        // The positions must not shift, and items beyond 11 are not carried over.
        for (int i = 0; i <= 8; ++i) nuevo += ExtraerElemento(valor, QString(kSep), i) + kSep;
        nuevo += QStringLiteral("*") + kSep + ExtraerElemento(valor, QString(kSep), 10) + kSep +
                 ExtraerElemento(valor, QString(kSep), 11);
        // The two lists run in parallel: the value at a position belongs to the key at the same
        // position.
        claves << clave;
        valores << nuevo;
    }
    if (!claves.isEmpty()) LeerValoresConfiguracion(DiscoPrograma, RutaRaiz, app, claves, valores, false);
    // Done last, so an exception while the entries are handled leaves the marker for the next
    // start; marking an entry twice gives the same text. The first three items are kept and the
    // fourth is left empty: "12,3,5,*" becomes "12,3,5,".
    GrabarVersionAplicacion(DiscoPrograma, RutaRaiz, app,
                            ExtraerElemento(version, QStringLiteral(","), 0) + QStringLiteral(",") +
                                ExtraerElemento(version, QStringLiteral(","), 1) + QStringLiteral(",") +
                                ExtraerElemento(version, QStringLiteral(","), 2) + QStringLiteral(","));
}

}  // namespace vkt
