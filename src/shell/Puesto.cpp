#include "shell/Puesto.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <cmath>

#include "data/Configuracion.h"
#include "platform/db/DataSet.h"
#include "data/Textos.h"
#include "platform/os/Impresora.h"
#include "platform/os/Ficheros.h"
#include "platform/os/Rutas.h"
#include "platform/security/ClaveSegura.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Colores.h"
#include "shell/SeleccionCertificado.h"

namespace vkt {

namespace {

const QString kSep = QString(QChar(0xFF));

struct NombreColor {
    const char* nombre;
    int valor;
};
const NombreColor kColores[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000},      {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},       {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},       {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};

// The keys every save removes from CONFIG.VKT before writing its own.
QStringList clavesConfig(const QString& app) {
    return {"FONDOMONOCROMO", "IMATRICIAL",  "IGRAFICA",       "ILISTADOS",        "IPDF",
            "SERVIDORCORREO", "SERVIDORSMTP", "PUERTOSMTP",    "USUARIOSMTP",      "ORIGENSMTP",
            "AUTENTIFICACIONSMTP", "ENCRIPTACIONSSL", "PASSWORDSMTP", "OPCIONESLISTADOS", "MARGEN",
            "PDFREADER",      "FORMATOCOLOR", "COLORENTRADA",  "COLORGRIDACTIVO",  "COLORGRIDNOACTIVO",
            "OPENOFFICE",     "UPLOADER",     "NOACTUALIZAR" + app, "FAVORITOS" + app};
}

// key -> value of every line of a settings file (the first line of a key wins).
QHash<QString, QString> lineas(const QString& fichero) {
    QHash<QString, QString> r;
    for (const QString& l : LeerListaConfiguracionAplicacion(fichero, QString(), QString())) {
        const int igual = l.indexOf(u'=');
        if (igual < 0) continue;
        const QString clave = l.left(igual);
        if (!r.contains(clave)) r.insert(clave, l.mid(igual + 1).section(u'=', 0, 0));
    }
    return r;
}

QString localRaiz(const TAplicacion& a) { return a.DiscoLocal + a.RutaRaizLocal; }

// A path on a drive the installation does not map does not exist.
bool existe(const QString& rutaWindows) { return os::ExisteRuta(rutaWindows); }

// Whole millimetres of a margin in centimetres (truncated).
int milimetros(double cm) { return static_cast<int>(std::trunc(Redondear(6, cm * 10.0))); }

}  // namespace

// ---------------------------------------------------------------------------
// Colours, keys, providers, passwords

QString ColorATexto(int Color) {
    for (const auto& c : kColores)
        if (c.valor == Color) return QString::fromLatin1(c.nombre);
    return QStringLiteral("$") + QStringLiteral("%1").arg(static_cast<quint32>(Color), 8, 16, QLatin1Char('0')).toUpper();
}

bool TextoAColor(const QString& Texto, int& Color) {
    const QString t = Texto.trimmed();
    for (const auto& c : kColores)
        if (t.compare(QLatin1String(c.nombre), Qt::CaseInsensitive) == 0) {
            Color = c.valor;
            return true;
        }
    bool ok = false;
    const qint64 v = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok);
    if (!ok || t.isEmpty() || v < INT32_MIN || v > UINT32_MAX) return false;
    Color = static_cast<int>(static_cast<quint32>(v));
    return true;
}

QString PrefijoUsuario(const TAplicacion& a) {
    QString p = a.Aplicacion + QStringLiteral("_");
    if (a.NumeroUsuario >= 0) p += QString::number(a.NumeroUsuario) + QStringLiteral("_");
    return p;
}

QStringList NombresServidoresCorreo() {
    return {QStringLiteral("Hotmail"),          QStringLiteral("Gmail"), QStringLiteral("Yahoo (España)"),
            QStringLiteral("Yahoo (Internacional)"), QStringLiteral("Terra"), QStringLiteral("Personalizado")};
}

QString ServidorCorreoProveedor(int Tipo) {
    static const char* const hosts[] = {"smtp-mail.outlook.com", "smtp.gmail.com", "smtp.correo.yahoo.es",
                                        "smtp.mail.yahoo.com", "smtp.terra.es"};
    return Tipo >= 1 && Tipo <= 5 ? QString::fromLatin1(hosts[Tipo - 1]) : QString();
}

void AplicarServidorCorreo(TAplicacion& a, int Tipo, const QString& Servidor, int Puerto, const QString& Usuario,
                           const QString& Origen, bool Autentificada, bool Seguro) {
    a.TipoCorreoSMTP = Tipo;
    a.OrigenSMTP = Origen;
    if (Tipo >= 1 && Tipo <= 5) {
        a.ServidorSMTP = ServidorCorreoProveedor(Tipo);
        a.PuertoSMTP = 587;
        a.AutentificadaSMTP = true;
        a.SeguroSSLSMTP = Tipo != 5;
        a.UsuarioSMTP = Tipo == 3 ? Origen.section(u'@', 0, 0) : Origen;
    } else {
        a.ServidorSMTP = Servidor;
        a.PuertoSMTP = Puerto == 0 ? 25 : Puerto;
        a.AutentificadaSMTP = Autentificada;
        a.SeguroSSLSMTP = Seguro;
        a.UsuarioSMTP = Usuario;
    }
}

QString GuardarClavePuesto(const QString& Claro) {
    // The settings line cannot hold "=": the base64 padding is left out (the
    // reader does without it).
    QString p = security::ProtegerSecreto(Claro);
    while (p.endsWith(u'=')) p.chop(1);
    return p;
}

QString LeerClavePuesto(const QString& Guardada) { return LeerValorSecreto(Guardada); }

QString TextoOpcionesListados(const DatosPuesto& d) {
    QString t;
    for (bool b : {d.Fecha, d.Hora, d.Logotipo, d.Sombreado, d.VerUsuario, d.EfectoPijama})
        t += b ? QLatin1Char('9') : QLatin1Char('8');
    return t;
}

QString FicheroLogoPuesto(const TAplicacion& a) {
    for (const char* n : {"\\LOGO.JPG", "\\LOGO.BMP"}) {
        const QString r = localRaiz(a) + QString::fromLatin1(n);
        if (existe(r)) return os::RutaReal(r);
    }
    return QString();
}

void BorrarLogoPuesto(const TAplicacion& a) {
    for (const char* n : {"\\LOGO.JPG", "\\LOGO.BMP"}) {
        const QString r = localRaiz(a) + QString::fromLatin1(n);
        if (existe(r)) QFile::remove(os::RutaReal(r));
    }
}

ServiciosCorreoPuesto& ServiciosPuesto() {
    static ServiciosCorreoPuesto s;
    return s;
}

// ---------------------------------------------------------------------------
// Load and save

DatosPuesto LeerDatosPuesto(TAplicacion& a) {
    DatosPuesto d;
    const QString pre = PrefijoUsuario(a);
    const auto install = lineas(QStringLiteral("INSTALL"));
    d.CopiaCorreo = install.contains(pre + "COPIACORREO");
    d.CopiaEmail = install.value(pre + "COPIAEMAIL");
    d.CopiaAsunto = install.value(pre + "COPIAASUNTO");

    const auto config = lineas(QStringLiteral("CONFIG"));
    d.Margen = ValorReal(config.value("MARGEN")) / 100.0;
    d.ImpGrafica = config.value("IGRAFICA");
    d.ImpListados = config.value("ILISTADOS");
    d.ImpMatricial = config.value("IMATRICIAL");
    d.ServidorCorreo = ValorEntero(config.value("SERVIDORCORREO"));
    d.ServidorSMTP = config.value("SERVIDORSMTP");
    d.UsuarioSMTP = config.value("USUARIOSMTP");
    d.DireccionCorreo = config.value("ORIGENSMTP");
    d.PuertoSMTP = ValorEntero(config.value("PUERTOSMTP"));
    d.PasswordCorreo = LeerClavePuesto(config.value("PASSWORDSMTP"));
    d.Autentificada = !config.value("AUTENTIFICACIONSMTP").isEmpty();
    d.EncriptacionSSL = !config.value("ENCRIPTACIONSSL").isEmpty();
    d.Color = !config.value("FORMATOCOLOR").isEmpty();
    auto color = [&](const char* clave, int& destino) {
        int c = 0;
        if (config.contains(clave) && TextoAColor(config.value(clave), c)) destino = c;
    };
    color("COLORENTRADA", d.ColorEntrada);
    color("COLORGRIDACTIVO", d.ColorGridActivo);
    color("COLORGRIDNOACTIVO", d.ColorGridNoActivo);
    d.OpenOffice = config.contains("OPENOFFICE");
    d.Uploader = config.contains("UPLOADER");
    d.NoActualizar = config.contains("NOACTUALIZAR" + a.Aplicacion);
    d.FijarFavoritos = config.contains("FAVORITOS" + a.Aplicacion);
    d.PDFReader = config.contains("PDFREADER");
    d.NomCertificado = config.value(pre + "NOMCERTIFICADO");
    const QString opciones = config.value("OPCIONESLISTADOS", QStringLiteral("888888"));
    bool* marcas[] = {&d.Fecha, &d.Hora, &d.Logotipo, &d.Sombreado, &d.VerUsuario, &d.EfectoPijama};
    for (int k = 0; k < 6; ++k) *marcas[k] = opciones.mid(k, 1) == QLatin1String("9");

    const QString bd = LeerValorConfiguracionAplicacion(a.Aplicacion, QStringLiteral("BD") + a.BDatos);
    if (!bd.isEmpty()) {
        d.Empresa = ExtraerElemento(bd, kSep, 0);
        d.Direccion = ExtraerElemento(bd, kSep, 1);
        d.Postal = NumeroConCeros(ValorEntero(ExtraerElemento(bd, kSep, 2)), 5);
        d.Poblacion = ExtraerElemento(bd, kSep, 3);
        d.Provincia = ExtraerElemento(bd, kSep, 4);
        d.NIF = ExtraerElemento(bd, kSep, 5);
        d.ClaveAnterior = DecodificarValor(ExtraerElemento(bd, kSep, 6));
        // A password kept as a hash cannot be shown: the field starts empty.
        d.Contrasena = security::EsClaveCifrada(d.ClaveAnterior) ? QString() : d.ClaveAnterior;
    }
    d.Menu = LeerValorConfiguracionAplicacion(a.Aplicacion, QStringLiteral("NORIBBON")) == QLatin1String("*");
    return d;
}

void GrabarDatosPuesto(TAplicacion& a, const DatosPuesto& d, bool HayDatosInstalacion) {
    const QString app = a.Aplicacion;
    const QString pre = PrefijoUsuario(a);

    // Logo.
    if (!d.LogoElegido.isEmpty() && QFileInfo(d.LogoElegido).isFile()) {
        const QString destino =
            os::RutaReal(localRaiz(a) + QStringLiteral("\\LOGO.") + QFileInfo(d.LogoElegido).suffix().toUpper());
        // The new logo replaces the old one in one step; a logo of the other
        // kind goes only once the new one is in place.
        QString error;
        if (!os::CopiarFichero(d.LogoElegido, destino, &error))
            throw db::ErrorBD(QStringLiteral("No se ha podido copiar el logotipo a %1: %2").arg(destino, error));
        for (const char* n : {"\\LOGO.JPG", "\\LOGO.BMP"}) {
            const QString r = localRaiz(a) + QString::fromLatin1(n);
            if (existe(r) && os::RutaReal(r) != destino) QFile::remove(os::RutaReal(r));
        }
    }
    a.GraficoListado = d.Logotipo ? FicheroLogoPuesto(a) : QString();

    // CONFIG.VKT, in one rewrite: a value back at its default leaves no key.
    a.FechaListado = d.Fecha;
    a.HoraListado = d.Hora;
    a.LogotipoListado = d.Logotipo;
    a.SombraListado = d.Sombreado;
    a.UsuarioListado = d.VerUsuario;
    a.EfectoPijama = d.EfectoPijama;
    QStringList claves, valores;
    auto poner = [&](const QString& c, const QString& v) {
        claves << c;
        valores << v;
    };
    if (!d.ImpMatricial.isEmpty()) poner("IMATRICIAL", d.ImpMatricial);
    if (!d.ImpGrafica.isEmpty()) poner("IGRAFICA", d.ImpGrafica);
    if (!d.ImpListados.isEmpty()) poner("ILISTADOS", d.ImpListados);
    if (d.ServidorCorreo != 0) poner("SERVIDORCORREO", QString::number(d.ServidorCorreo));
    if (!d.ServidorSMTP.isEmpty()) poner("SERVIDORSMTP", d.ServidorSMTP);
    if (d.PuertoSMTP != 0) poner("PUERTOSMTP", QString::number(d.PuertoSMTP));
    if (!d.UsuarioSMTP.isEmpty()) poner("USUARIOSMTP", d.UsuarioSMTP);
    if (!d.DireccionCorreo.isEmpty()) poner("ORIGENSMTP", d.DireccionCorreo);
    if (!d.PasswordCorreo.isEmpty()) poner("PASSWORDSMTP", GuardarClavePuesto(d.PasswordCorreo));
    if (d.Autentificada) poner("AUTENTIFICACIONSMTP", "*");
    if (d.EncriptacionSSL) poner("ENCRIPTACIONSSL", "*");
    if (d.Color) poner("FORMATOCOLOR", "*");
    if (d.ColorEntrada != ColorEntradaDefecto) poner("COLORENTRADA", ColorATexto(d.ColorEntrada));
    if (d.ColorGridActivo != ColorGridActivoDefecto) poner("COLORGRIDACTIVO", ColorATexto(d.ColorGridActivo));
    if (d.ColorGridNoActivo != ColorGridNoActivoDefecto) poner("COLORGRIDNOACTIVO", ColorATexto(d.ColorGridNoActivo));
    if (d.OpenOffice) poner("OPENOFFICE", "*");
    if (d.Uploader) poner("UPLOADER", "*");
    if (d.NoActualizar) poner("NOACTUALIZAR" + app, "*");
    if (d.PDFReader) poner("PDFREADER", "*");
    if (d.FijarFavoritos) poner("FAVORITOS" + app, "*");
    poner("OPCIONESLISTADOS", TextoOpcionesListados(d));
    const int margen = static_cast<int>(std::lround(d.Margen * 100.0));
    if (margen != 0) poner("MARGEN", QString::number(margen));
    CambiarValoresConfiguracionAplicacion(QStringLiteral("CONFIG"), clavesConfig(app), claves, valores);

    // Application object.
    AplicarServidorCorreo(a, d.ServidorCorreo, d.ServidorSMTP, d.PuertoSMTP, d.UsuarioSMTP, d.DireccionCorreo,
                          d.Autentificada, d.EncriptacionSSL);
    a.PasswordSMTP = d.PasswordCorreo;
    a.FormatoAntiguo = d.Color;
    if (d.Color) {
        if (d.ColorEntrada != ColorEntradaDefecto) a.ColorEntrada = d.ColorEntrada;
        if (d.ColorGridActivo != ColorGridActivoDefecto) a.ColorGridActivo = d.ColorGridActivo;
        if (d.ColorGridNoActivo != ColorGridNoActivoDefecto) a.ColorGridNoActivo = d.ColorGridNoActivo;
    }
    a.OpenOffice = d.OpenOffice;
    a.NoActualizar = d.NoActualizar;
    a.PDFReader = d.PDFReader;
    a.MargenInformes = milimetros(d.Margen);
    a.IGrafica = d.ImpGrafica;
    a.IListados = d.ImpListados.isEmpty() ? d.ImpGrafica : d.ImpListados;
    a.IMatricial = d.ImpMatricial;
    const QStringList impresoras = os::ListaImpresoras();
    a.IGraficaIndice = a.IGrafica.isEmpty() ? -1 : static_cast<int>(impresoras.lastIndexOf(a.IGrafica));
    a.IListadosIndice = a.IListados.isEmpty() ? -1 : static_cast<int>(impresoras.lastIndexOf(a.IListados));
    a.IMatricialIndice = a.IMatricial.isEmpty() ? -1 : static_cast<int>(impresoras.lastIndexOf(a.IMatricial));

    // Mail copy, in one rewrite of INSTALL.VKT.
    const QStringList copia{pre + "COPIACORREO", pre + "COPIAEMAIL", pre + "COPIAASUNTO"};
    CambiarValoresConfiguracionAplicacion(QStringLiteral("INSTALL"), copia,
                                          d.CopiaCorreo ? copia : QStringList(),
                                          d.CopiaCorreo ? QStringList{"*", d.CopiaEmail, d.CopiaAsunto} : QStringList());
    a.CopiaCorreo = false;
    if (d.CopiaCorreo) {
        if (!d.CopiaEmail.isEmpty()) {
            a.CopiaCorreo = true;
            a.CopiaEmail = d.CopiaEmail;
            a.CopiaAsunto = d.CopiaAsunto;
        }
    }

    // The application's file, in one rewrite: the company entry and the
    // classic-menu key.
    QStringList clavesAplicacion, valoresAplicacion;
    if (HayDatosInstalacion && !a.BDatos.isEmpty()) {
        const QString clave = QStringLiteral("BD") + a.BDatos;
        const QString anterior = LeerValorConfiguracionAplicacion(a.Aplicacion, clave);
        QStringList items = anterior.isEmpty() ? QStringList() : anterior.split(kSep);
        // A password unchanged keeps its stored form (it may be a hash).
        const QString con = (d.Contrasena == d.ClaveAnterior || (d.Contrasena.isEmpty() &&
                                                                  security::EsClaveCifrada(d.ClaveAnterior)))
                                ? ExtraerElemento(anterior, kSep, 6)
                                : CodificarValor(d.Contrasena);
        const QStringList primeros{d.Empresa, d.Direccion, QString::number(ValorEntero(d.Postal)), d.Poblacion,
                                   d.Provincia, d.NIF, con};
        if (items.isEmpty()) items = primeros + QStringList{"0", "0", ""};
        while (items.size() < 7) items << QString();
        for (int i = 0; i < 7; ++i) items[i] = primeros[i];
        clavesAplicacion << clave;
        valoresAplicacion << items.join(kSep);
        a.Empresa = d.Empresa;
        a.Direccion = d.Direccion;
        a.Provincia = d.Provincia;
        a.Cif = d.NIF;
        a.Contrasena = DecodificarValor(con);
        const int postal = ValorEntero(d.Postal);
        a.Poblacion = postal != 0 ? NumeroConCeros(postal, 5) + QStringLiteral(" ") + d.Poblacion : d.Poblacion;
    }

    if (d.Menu) {
        clavesAplicacion << QStringLiteral("NORIBBON");
        valoresAplicacion << QStringLiteral("*");
    }
    CambiarValoresConfiguracionAplicacion(a.Aplicacion, {QStringLiteral("NORIBBON")}, clavesAplicacion,
                                          valoresAplicacion);
}

// ---------------------------------------------------------------------------
// Window

namespace {
QLineEdit* campo(QWidget* padre, int longitud) {
    auto* e = new QLineEdit(padre);
    e->setMaxLength(longitud);
    return e;
}
}  // namespace

TVentanaPuesto::TVentanaPuesto(TAplicacion& Aplicacion, QWidget* padre) : QDialog(padre), app_(Aplicacion) {
    setWindowTitle(QStringLiteral("Configuración del puesto de trabajo"));
    // Three columns, so the window fits a 1366 x 768 screen.
    auto* raiz = new QGridLayout(this);

    // Mail.
    GrupoCorreo = new QGroupBox(QStringLiteral("Parámetros e-mail"), this);
    auto* gc = new QGridLayout(GrupoCorreo);
    ServidorCorreo = new QComboBox(GrupoCorreo);
    ServidorCorreo->addItem(QString());
    ServidorCorreo->addItems(NombresServidoresCorreo());
    DireccionCorreo = campo(GrupoCorreo, 50);
    PasswordCorreo = campo(GrupoCorreo, 30);
    PasswordCorreo->setEchoMode(QLineEdit::Password);
    ServidorSMTP = campo(GrupoCorreo, 30);
    UsuarioSMTP = campo(GrupoCorreo, 40);
    PuertoSMTP = new QSpinBox(GrupoCorreo);
    // Five digits: submission ports such as 2525 do not fit in three.
    PuertoSMTP->setRange(0, 65535);
    Autentificada = new QCheckBox(QStringLiteral("Cuenta autentificada"), GrupoCorreo);
    EncriptacionSSL = new QCheckBox(QStringLiteral("Conexión Segura (SSL)"), GrupoCorreo);
    CopiaCorreo = new QCheckBox(QStringLiteral("Correo con copia"), GrupoCorreo);
    CopiaEmail = campo(GrupoCorreo, 60);
    CopiaAsunto = campo(GrupoCorreo, 40);
    BotonNominas = new QPushButton(QStringLiteral("Prueba"), GrupoCorreo);
    BotonNominas->setToolTip(QStringLiteral("Enviar correo electrónico de prueba"));
    int f = 0;
    auto fila = [&](QGridLayout* g, const QString& t, QWidget* w) {
        g->addWidget(new QLabel(t, w->parentWidget()), f, 0);
        g->addWidget(w, f++, 1);
    };
    fila(gc, QStringLiteral("Servidor de correo"), ServidorCorreo);
    fila(gc, QStringLiteral("Dirección de correo origen"), DireccionCorreo);
    fila(gc, QStringLiteral("Contraseña"), PasswordCorreo);
    fila(gc, QStringLiteral("Servidor SMTP"), ServidorSMTP);
    fila(gc, QStringLiteral("Usuario SMTP"), UsuarioSMTP);
    fila(gc, QStringLiteral("Puerto SMTP"), PuertoSMTP);
    gc->addWidget(Autentificada, f, 0);
    gc->addWidget(EncriptacionSSL, f++, 1);
    gc->addWidget(CopiaCorreo, f++, 0);
    fila(gc, QStringLiteral("Dirección de correo de la copia"), CopiaEmail);
    fila(gc, QStringLiteral("Prefijo asunto copia"), CopiaAsunto);
    gc->addWidget(BotonNominas, f++, 1, Qt::AlignRight);
    raiz->addWidget(GrupoCorreo, 0, 0, 3, 1);

    // Installation data.
    f = 0;
    GrupoInstalacion = new QGroupBox(QStringLiteral("Datos instalación"), this);
    auto* gi = new QGridLayout(GrupoInstalacion);
    Empresa = campo(GrupoInstalacion, 40);
    Direccion = campo(GrupoInstalacion, 40);
    Postal = campo(GrupoInstalacion, 5);
    Postal->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), Postal));
    Poblacion = campo(GrupoInstalacion, 30);
    Provincia = campo(GrupoInstalacion, 30);
    NIF = campo(GrupoInstalacion, 10);
    Contrasena = campo(GrupoInstalacion, 6);
    Contrasena->setEchoMode(QLineEdit::Password);
    for (QLineEdit* e : {Empresa, Direccion, Poblacion, Provincia, NIF, Contrasena})
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                const int p = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(p);
            }
        });
    OpenOffice = new QCheckBox(QStringLiteral("Open Office"), GrupoInstalacion);
    Uploader = new QCheckBox(QStringLiteral("Uploader"), GrupoInstalacion);
    fila(gi, QStringLiteral("Empresa"), Empresa);
    fila(gi, QStringLiteral("Dirección"), Direccion);
    fila(gi, QStringLiteral("Postal"), Postal);
    fila(gi, QStringLiteral("Población"), Poblacion);
    fila(gi, QStringLiteral("Provincia"), Provincia);
    fila(gi, QStringLiteral("NIF"), NIF);
    fila(gi, QStringLiteral("Contraseña"), Contrasena);
    gi->addWidget(OpenOffice, f, 0);
    gi->addWidget(Uploader, f++, 1);
    raiz->addWidget(GrupoInstalacion, 0, 1);

    // Printers.
    f = 0;
    auto* gp = new QGroupBox(QStringLiteral("Impresora"), this);
    auto* gpl = new QGridLayout(gp);
    ImpGrafica = new QComboBox(gp);
    ImpListados = new QComboBox(gp);
    ImpMatricial = new QComboBox(gp);
    fila(gpl, QStringLiteral("Impresora Grafica (para formularios, certificados, etc.)"), ImpGrafica);
    fila(gpl, QStringLiteral("Impresora de Listados (para informes de la aplicación)"), ImpListados);
    fila(gpl, QStringLiteral("Impresora Matricial"), ImpMatricial);
    raiz->addWidget(gp, 1, 1);

    // Others and look.
    auto* go = new QGroupBox(QStringLiteral("Otros parámetros"), this);
    auto* gol = new QVBoxLayout(go);
    Menu = new QCheckBox(QStringLiteral("Utilizar Menú Clásico"), go);
    NoActualizar = new QCheckBox(QStringLiteral("No chequear actualizaciones"), go);
    FijarFavoritos = new QCheckBox(QStringLiteral("Fijar pestaña favoritos"), go);
    for (QWidget* w : {static_cast<QWidget*>(Menu), static_cast<QWidget*>(NoActualizar),
                       static_cast<QWidget*>(FijarFavoritos)})
        gol->addWidget(w);
    raiz->addWidget(go, 2, 1);

    f = 0;
    auto* gz = new QGroupBox(QStringLiteral("Personalización"), this);
    auto* gzl = new QGridLayout(gz);
    Color = new QCheckBox(QStringLiteral("Utilizar formato color"), gz);
    BotonColorEntrada = new QPushButton(gz);
    BotonColorGridActivo = new QPushButton(gz);
    BotonColorGridNoActivo = new QPushButton(gz);
    gzl->addWidget(Color, f++, 0, 1, 2);
    fila(gzl, QStringLiteral("Campos Entrada"), BotonColorEntrada);
    fila(gzl, QStringLiteral("Tabla columna activa"), BotonColorGridActivo);
    fila(gzl, QStringLiteral("Tabla columna no activa"), BotonColorGridNoActivo);
    raiz->addWidget(gz, 0, 2);

    f = 0;
    auto* gl = new QGroupBox(QStringLiteral("Opciones de informes"), this);
    auto* gll = new QGridLayout(gl);
    Fecha = new QCheckBox(QStringLiteral("Visualizar fecha"), gl);
    Hora = new QCheckBox(QStringLiteral("Visualizar hora"), gl);
    Logotipo = new QCheckBox(QStringLiteral("Visualizar logotipo"), gl);
    VerUsuario = new QCheckBox(QStringLiteral("Visualizar usuario"), gl);
    Sombreado = new QCheckBox(QStringLiteral("Sombrear cabeceras"), gl);
    EfectoPijama = new QCheckBox(QStringLiteral("Efecto papel pijama"), gl);
    PDFReader = new QCheckBox(QStringLiteral("Abrir PDF externo"), gl);
    Margen = new QDoubleSpinBox(gl);
    Margen->setRange(0, 99.99);
    Margen->setDecimals(2);
    Margen->setSingleStep(0.25);
    ImagenLogo = new QLabel(gl);
    ImagenLogo->setFixedSize(222, 127);
    ImagenLogo->setScaledContents(true);
    ImagenLogo->setFrameShape(QFrame::Box);
    ImagenLogo->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* borrar = new QAction(QStringLiteral("Borrar gráfico"), ImagenLogo);
    ImagenLogo->addAction(borrar);
    QObject::connect(borrar, &QAction::triggered, this, [this] { Borrargrfico1Click(); });
    int k = 0;
    for (QCheckBox* c : {Fecha, Hora, Logotipo, VerUsuario, Sombreado, EfectoPijama, PDFReader}) gll->addWidget(c, k++, 0);
    gll->addWidget(new QLabel(QStringLiteral("Cm. margen"), gl), k, 0);
    gll->addWidget(Margen, k, 1);
    gll->addWidget(new QLabel(QStringLiteral("Logotipo (222 x 127)"), gl), 0, 1);
    gll->addWidget(ImagenLogo, 1, 1, 6, 1);
    raiz->addWidget(gl, 1, 2, 2, 1);

    auto* gcert = new QGroupBox(QStringLiteral("Certificado digital"), this);
    auto* gcl = new QHBoxLayout(gcert);
    NombreCertificado = campo(gcert, 40);
    NombreCertificado->setReadOnly(true);
    Botonfacturae = new QPushButton(QStringLiteral("..."), gcert);
    Botonfacturae->setToolTip(QStringLiteral("Seleccion de Certificado digital"));
    gcl->addWidget(NombreCertificado);
    gcl->addWidget(Botonfacturae);
    raiz->addWidget(gcert, 3, 0);

    BotonGrabar = new QPushButton(QStringLiteral("Grabar configuración del puesto de trabajo"), this);
    BotonGrabar->setAutoDefault(false);
    raiz->addWidget(BotonGrabar, 3, 1, 1, 2, Qt::AlignRight);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);

    // Handlers.
    QObject::connect(BotonGrabar, &QPushButton::clicked, this, [this] { Barra1Funcion(1); });
    QObject::connect(f1, &QShortcut::activated, this, [this] { Barra1Funcion(1); });
    QObject::connect(ServidorCorreo, &QComboBox::currentIndexChanged, this, [this] { ServidorCorreoSalidaconCambio(); });
    QObject::connect(Margen, &QDoubleSpinBox::editingFinished, this, [this] { MargenSalidaconCambio(); });
    QObject::connect(ImpGrafica, &QComboBox::currentIndexChanged, this, [this] { ImpGraficaSalidaconCambio(); });
    QObject::connect(Contrasena, &QLineEdit::editingFinished, this, [this] { ContrasenaSalidaconCambio(); });
    QObject::connect(BotonColorEntrada, &QPushButton::clicked, this, [this] { BotonColorClick(1); });
    QObject::connect(BotonColorGridActivo, &QPushButton::clicked, this, [this] { BotonColorClick(2); });
    QObject::connect(BotonColorGridNoActivo, &QPushButton::clicked, this, [this] { BotonColorClick(3); });
    QObject::connect(Botonfacturae, &QPushButton::clicked, this, [this] { BotonfacturaeClick(); });
    QObject::connect(BotonNominas, &QPushButton::clicked, this, [this] { BotonNominasClick(); });
    ImagenLogo->installEventFilter(this);

    ElegirImagen = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("Archivos de imágenes (*.BMP *.JPG *.bmp *.jpg)"));
    };
    ElegirColor = [this](int actual) {
        const QColor c = QColorDialog::getColor(ui::ColorDesdeBGR(actual), this);
        return c.isValid() ? ui::BGRDesdeColor(c) : actual;
    };

    // Printers installed, by position from 1 (at most 50).
    Impresoras = os::ListaImpresoras().mid(0, 50);
    for (QComboBox* c : {ImpGrafica, ImpListados, ImpMatricial}) {
        c->addItem(QString());
        c->addItems(Impresoras);
    }
    GrupoInstalacion->setVisible(!app_.VersionRemota);
    Uploader->setVisible(app_.SubiraWeb);
}

void TVentanaPuesto::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!cargada_) FormActivate();
}

void TVentanaPuesto::PintarColor(QPushButton* b, int color) {
    b->setStyleSheet(QStringLiteral("background-color: %1").arg(ui::ColorDesdeBGR(color).name()));
    b->setProperty("Color", color);
}

DatosPuesto TVentanaPuesto::Datos() const {
    DatosPuesto d;
    auto impresora = [this](const QComboBox* c) {
        const int i = c->currentIndex();
        return i >= 1 && i <= Impresoras.size() ? Impresoras[i - 1] : QString();
    };
    d.ImpGrafica = impresora(ImpGrafica);
    d.ImpListados = impresora(ImpListados);
    d.ImpMatricial = impresora(ImpMatricial);
    d.ServidorCorreo = ServidorCorreo->currentIndex();
    d.DireccionCorreo = DireccionCorreo->text();
    d.PasswordCorreo = PasswordCorreo->text();
    d.ServidorSMTP = ServidorSMTP->text();
    d.UsuarioSMTP = UsuarioSMTP->text();
    d.PuertoSMTP = PuertoSMTP->value();
    d.Autentificada = Autentificada->isChecked();
    d.EncriptacionSSL = EncriptacionSSL->isChecked();
    d.CopiaCorreo = CopiaCorreo->isChecked();
    d.CopiaEmail = CopiaEmail->text();
    d.CopiaAsunto = CopiaAsunto->text();
    d.Empresa = Empresa->text();
    d.Direccion = Direccion->text();
    d.Postal = Postal->text();
    d.Poblacion = Poblacion->text();
    d.Provincia = Provincia->text();
    d.NIF = NIF->text();
    d.Contrasena = Contrasena->text();
    d.ClaveAnterior = ClaveAnterior;
    d.OpenOffice = OpenOffice->isChecked();
    d.Uploader = Uploader->isChecked();
    d.Menu = Menu->isChecked();
    d.NoActualizar = NoActualizar->isChecked();
    d.FijarFavoritos = FijarFavoritos->isChecked();
    d.Color = Color->isChecked();
    d.ColorEntrada = colores_[0];
    d.ColorGridActivo = colores_[1];
    d.ColorGridNoActivo = colores_[2];
    d.Fecha = Fecha->isChecked();
    d.Hora = Hora->isChecked();
    d.Logotipo = Logotipo->isChecked();
    d.Sombreado = Sombreado->isChecked();
    d.VerUsuario = VerUsuario->isChecked();
    d.EfectoPijama = EfectoPijama->isChecked();
    d.Margen = Margen->value();
    d.PDFReader = PDFReader->isChecked();
    d.LogoElegido = logoElegido_;
    d.NomCertificado = NomCertificado;
    return d;
}

void TVentanaPuesto::PonerDatos(const DatosPuesto& d) {
    auto impresora = [this](QComboBox* c, const QString& nombre) {
        const int i = nombre.isEmpty() ? -1 : Impresoras.indexOf(nombre);
        c->setCurrentIndex(i + 1);  // not installed: empty
    };
    impresora(ImpGrafica, d.ImpGrafica);
    impresora(ImpListados, d.ImpListados);
    impresora(ImpMatricial, d.ImpMatricial);
    ServidorCorreo->setCurrentIndex(d.ServidorCorreo >= 0 && d.ServidorCorreo <= 6 ? d.ServidorCorreo : 0);
    DireccionCorreo->setText(d.DireccionCorreo);
    PasswordCorreo->setText(d.PasswordCorreo);
    ServidorSMTP->setText(d.ServidorSMTP);
    UsuarioSMTP->setText(d.UsuarioSMTP);
    PuertoSMTP->setValue(d.PuertoSMTP);
    Autentificada->setChecked(d.Autentificada);
    EncriptacionSSL->setChecked(d.EncriptacionSSL);
    CopiaCorreo->setChecked(d.CopiaCorreo);
    CopiaEmail->setText(d.CopiaEmail);
    CopiaAsunto->setText(d.CopiaAsunto);
    Empresa->setText(d.Empresa);
    Direccion->setText(d.Direccion);
    Postal->setText(d.Postal);
    Poblacion->setText(d.Poblacion);
    Provincia->setText(d.Provincia);
    NIF->setText(d.NIF);
    Contrasena->setText(d.Contrasena);
    contrasenaCargada_ = d.Contrasena;
    ClaveAnterior = d.ClaveAnterior;
    OpenOffice->setChecked(d.OpenOffice);
    Uploader->setChecked(d.Uploader);
    Menu->setChecked(d.Menu);
    NoActualizar->setChecked(d.NoActualizar);
    FijarFavoritos->setChecked(d.FijarFavoritos);
    Color->setChecked(d.Color);
    colores_[0] = d.ColorEntrada;
    colores_[1] = d.ColorGridActivo;
    colores_[2] = d.ColorGridNoActivo;
    PintarColor(BotonColorEntrada, colores_[0]);
    PintarColor(BotonColorGridActivo, colores_[1]);
    PintarColor(BotonColorGridNoActivo, colores_[2]);
    Fecha->setChecked(d.Fecha);
    Hora->setChecked(d.Hora);
    Logotipo->setChecked(d.Logotipo);
    VerUsuario->setChecked(d.VerUsuario);
    Sombreado->setChecked(d.Sombreado);
    EfectoPijama->setChecked(d.EfectoPijama);
    Margen->setValue(d.Margen);
    PDFReader->setChecked(d.PDFReader);
    NomCertificado = d.NomCertificado;
    NombreCertificado->setText(d.NomCertificado);
    logoElegido_ = d.LogoElegido;
}

void TVentanaPuesto::FormActivate() {
    cargada_ = true;
    PonerDatos(LeerDatosPuesto(app_));
    const QString logo = FicheroLogoPuesto(app_);
    ImagenLogo->setPixmap(logo.isEmpty() ? QPixmap() : QPixmap(logo));
    ServidorCorreoSalidaconCambio();
    Empresa->setFocus();
}

void TVentanaPuesto::ServidorCorreoSalidaconCambio() {
    const bool propio = ServidorCorreo->currentIndex() == 6;
    for (QWidget* w : {static_cast<QWidget*>(ServidorSMTP), static_cast<QWidget*>(UsuarioSMTP),
                       static_cast<QWidget*>(PuertoSMTP), static_cast<QWidget*>(Autentificada),
                       static_cast<QWidget*>(EncriptacionSSL)}) {
        w->setVisible(propio);
        // their captions follow
        if (auto* g = qobject_cast<QGridLayout*>(GrupoCorreo->layout())) {
            const int i = g->indexOf(w);
            int fila = 0, col = 0, rs = 0, cs = 0;
            if (i >= 0) g->getItemPosition(i, &fila, &col, &rs, &cs);
            if (i >= 0 && col == 1)
                if (auto* item = g->itemAtPosition(fila, 0))
                    if (auto* l = qobject_cast<QLabel*>(item->widget())) l->setVisible(propio);
        }
    }
}

void TVentanaPuesto::MargenSalidaconCambio() {
    if (Margen->value() > 1.5) {
        ui::Avisos().Aviso(QStringLiteral("El valor máximo a asignar para el margen de los informes es de 1,5 cm."),
                           QString());
        Margen->setValue(0);
        Margen->setFocus();
    }
}

void TVentanaPuesto::ImpGraficaSalidaconCambio() {
    if (ImpListados->currentIndex() == 0) ImpListados->setCurrentIndex(ImpGrafica->currentIndex());
}

void TVentanaPuesto::ContrasenaSalidaconCambio() {
    if (ClaveAnterior.isEmpty() || Contrasena->text() == contrasenaCargada_) return;
    bool bien = false;
    if (app_.Servicios.FormularioContrasena) {
        const std::optional<QString> t = app_.Servicios.FormularioContrasena(2);
        bien = t && security::ComprobarClave(*t, ClaveAnterior);
    }
    if (!bien) Contrasena->setText(contrasenaCargada_);
}

void TVentanaPuesto::ImagenLogoClick() {
    const QString f = ElegirImagen ? ElegirImagen() : QString();
    if (f.isEmpty()) return;
    logoElegido_ = f;
    ImagenLogo->setPixmap(QPixmap(f));
}

void TVentanaPuesto::Borrargrfico1Click() {
    ImagenLogo->setPixmap(QPixmap());
    logoElegido_.clear();
    BorrarLogoPuesto(app_);
}

void TVentanaPuesto::BotonColorClick(int cual) {
    if (cual < 1 || cual > 3) return;
    int& c = colores_[cual - 1];
    if (ElegirColor) c = ElegirColor(c);
    PintarColor(cual == 1 ? BotonColorEntrada : cual == 2 ? BotonColorGridActivo : BotonColorGridNoActivo, c);
}

void TVentanaPuesto::BotonfacturaeClick() {
    TVentanaPuestoCertificado v(app_, NomCertificado, this);
    v.exec();
    NombreCertificado->setText(NomCertificado);
}

void TVentanaPuesto::Barra1Funcion(int Funcion) {
    if (Funcion != 1) return;
    focusNextChild();
    MargenSalidaconCambio();
    try {
        GrabarDatosPuesto(app_, Datos(), GrupoInstalacion->isVisibleTo(this));
        logoElegido_.clear();
        if (Contrasena->text() != contrasenaCargada_) ClaveAnterior = Contrasena->text();
        contrasenaCargada_ = Contrasena->text();
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido grabar la configuración del puesto de trabajo"), e.Mensaje());
    }
}

void TVentanaPuesto::BotonNominasClick() {
    Barra1Funcion(1);
    ServiciosCorreoPuesto& s = ServiciosPuesto();
    QString mail, asunto = QStringLiteral("Mensaje de prueba"), mensaje;
    if (!s.FormularioEMail || !s.FormularioEMail(mail, asunto, mensaje)) return;
    if (app_.EnvioOutlook) {
        if (s.EnviarEMailOutlook)
            s.EnviarEMailOutlook(asunto, mensaje, QString(), QString(), mail, QString(), app_.OutlookAutoenvio);
        QEventLoop espera;
        QTimer::singleShot(5000, &espera, &QEventLoop::quit);
        espera.exec();
    } else if (s.EnviarEMail) {
        s.EnviarEMail(mail, asunto, mensaje, QString());
    }
}

bool TVentanaPuesto::eventFilter(QObject* o, QEvent* e) {
    if (o == ImagenLogo && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        ImagenLogoClick();
    return QDialog::eventFilter(o, e);
}

void TVentanaPuesto::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFormularioPuesto::Execute() {
    TVentanaPuesto v(app_);
    return v.exec() == QDialog::Accepted;
}

}  // namespace vkt
