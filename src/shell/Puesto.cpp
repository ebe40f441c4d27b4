/*
 * Reads, edits and writes the settings of one workstation. LeerDatosPuesto gathers a DatosPuesto
 * from three settings files; the window spreads it over its controls with PonerDatos, collects it
 * again with Datos, and GrabarDatosPuesto writes the files and brings the running TAplicacion up
 * to date. The controls come from the table in Campos and are found by name in the constructor,
 * before any handler is bound. Colours and a chosen logo wait in the window until Barra1Funcion
 * saves them, while deleting the logo acts at once. The test mail goes through the hooks in
 * ServiciosPuesto, which must be filled beforehand.
 */
#include "shell/Puesto.h"

#include <QColorDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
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

// Separates the items of the company entry in the application's file. Reading and saving split on
// the same character, so changing it would make stored entries unreadable.
const QString kSep = QString(QChar(0xFF));

struct NombreColor {
    const char* nombre;
    int valor;
};
// Values are in blue-green-red order, the low byte being red: clRed is 0x0000FF and clBlue
// 0xFF0000. Both conversions below use this table, so a name written by one is understood by the
// other.
const NombreColor kColores[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000},      {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},       {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},       {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};

// The keys every save removes from CONFIG.VKT before writing its own.
QStringList clavesConfig(const QString& app) {
    // A key that the save may write has to be listed here as well: a setting back at its default
    // is not written, and it is this removal that makes its old line disappear. Two keys carry the
    // application's name because they are kept per application.
    return {"FONDOMONOCROMO", "IMATRICIAL",  "IGRAFICA",       "ILISTADOS",        "IPDF",
            "SERVIDORCORREO", "SERVIDORSMTP", "PUERTOSMTP",    "USUARIOSMTP",      "ORIGENSMTP",
            "AUTENTIFICACIONSMTP", "ENCRIPTACIONSSL", "PASSWORDSMTP", "OPCIONESLISTADOS", "MARGEN",
            "PDFREADER",      "FORMATOCOLOR", "COLORENTRADA",  "COLORGRIDACTIVO",  "COLORGRIDNOACTIVO",
            "OPENOFFICE",     "UPLOADER",     "NOACTUALIZAR" + app, "FAVORITOS" + app};
}

// key -> value of every line of a settings file (the first line of a key wins).
QHash<QString, QString> lineas(const QString& fichero) {
    // Built once per file so that the many lookups of LeerDatosPuesto need not read it again.
    QHash<QString, QString> r;
    for (const QString& l : LeerListaConfiguracionAplicacion(fichero, QString(), QString())) {
        const int igual = l.indexOf(u'=');
        // Lines without "=" are skipped, as they hold no key.
        if (igual < 0) continue;
        const QString clave = l.left(igual);
        // The value ends at a second "=", if there is one: "A=b=c" gives "b". Whatever is stored
        // must therefore be free of that character, which is why GuardarClavePuesto trims its
        // text.
        if (!r.contains(clave)) r.insert(clave, l.mid(igual + 1).section(u'=', 0, 0));
    }
    return r;
}

// Common base of the logo paths, in Windows form; callers pass the result through the os functions
// before touching the disk.
QString localRaiz(const TAplicacion& a) { return a.DiscoLocal + a.RutaRaizLocal; }

// A path on a drive the installation does not map does not exist.
bool existe(const QString& rutaWindows) { return os::ExisteRuta(rutaWindows); }

// Whole millimetres of a margin in centimetres (truncated).
int milimetros(double cm) { return static_cast<int>(std::trunc(Redondear(6, cm * 10.0))); }

}  // namespace

// ---------------------------------------------------------------------------
// Colours, keys, providers, passwords

QString ColorATexto(int Color) {
    // A colour with a name is stored by name, and the first match wins.
    for (const auto& c : kColores)
        if (c.valor == Color) return QString::fromLatin1(c.nombre);
    // Otherwise "$" and eight upper-case hex digits: 0x123456 becomes "$00123456". The unsigned
    // cast gives a negative colour its 32-bit pattern, so -1 is written as "$FFFFFFFF".
    return QStringLiteral("$") + QStringLiteral("%1").arg(static_cast<quint32>(Color), 8, 16, QLatin1Char('0')).toUpper();
}

bool TextoAColor(const QString& Texto, int& Color) {
    // Accepts what ColorATexto writes, and plain decimal numbers too. On failure it returns false
    // and leaves Color untouched, so a caller can keep its default.
    const QString t = Texto.trimmed();
    for (const auto& c : kColores)
        if (t.compare(QLatin1String(c.nombre), Qt::CaseInsensitive) == 0) {
            Color = c.valor;
            return true;
        }
    bool ok = false;
    // Parsed in 64 bits because "$FFFFFFFF" does not fit a signed 32-bit integer.
    const qint64 v = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok);
    // The range covers signed and unsigned 32-bit notation: -1 and 4294967295 are both accepted
    // and end up as the same colour.
    if (!ok || t.isEmpty() || v < INT32_MIN || v > UINT32_MAX) return false;
    Color = static_cast<int>(static_cast<quint32>(v));
    return true;
}

QString PrefijoUsuario(const TAplicacion& a) {
    // Start of the keys kept per user. With application "APP" and user 3 it is "APP_3_"; a
    // negative user number leaves just "APP_". Load and save must build it alike to find the same
    // lines.
    QString p = a.Aplicacion + QStringLiteral("_");
    if (a.NumeroUsuario >= 0) p += QString::number(a.NumeroUsuario) + QStringLiteral("_");
    return p;
}

QStringList NombresServidoresCorreo() {
    // The position in this list, counted from 1, is the stored server type. Reordering it would
    // change the meaning of saved settings and break the match with ServidorCorreoProveedor and
    // with type 6, the own server.
    return {QStringLiteral("Hotmail"),          QStringLiteral("Gmail"), QStringLiteral("Yahoo (España)"),
            QStringLiteral("Yahoo (Internacional)"), QStringLiteral("Terra"), QStringLiteral("Personalizado")};
}

QString ServidorCorreoProveedor(int Tipo) {
    static const char* const hosts[] = {"smtp-mail.outlook.com", "smtp.gmail.com", "smtp.correo.yahoo.es",
                                        "smtp.mail.yahoo.com", "smtp.terra.es"};
    // Types count from 1 and the array from 0. Type 0 and type 6 have no host here and give an
    // empty string.
    return Tipo >= 1 && Tipo <= 5 ? QString::fromLatin1(hosts[Tipo - 1]) : QString();
}

void AplicarServidorCorreo(TAplicacion& a, int Tipo, const QString& Servidor, int Puerto, const QString& Usuario,
                           const QString& Origen, bool Autentificada, bool Seguro) {
    // Type and sender address are set for all types. The remaining fields depend on whether the
    // type is a known provider.
    a.TipoCorreoSMTP = Tipo;
    a.OrigenSMTP = Origen;
    // For types 1 to 5 the server, port, user and security arguments are ignored and replaced by
    // fixed values, so leftovers in the hidden fields of the window have no effect.
    if (Tipo >= 1 && Tipo <= 5) {
        a.ServidorSMTP = ServidorCorreoProveedor(Tipo);
        a.PuertoSMTP = 587;
        a.AutentificadaSMTP = true;
        // Type 5 is the one provider used without SSL.
        a.SeguroSSLSMTP = Tipo != 5;
        // Type 3 signs in with the part of the address before the "@", the others with the whole
        // address.
        a.UsuarioSMTP = Tipo == 3 ? Origen.section(u'@', 0, 0) : Origen;
    } else {
        a.ServidorSMTP = Servidor;
        // Port 0 means none was entered; 25 is then used, the standard SMTP port.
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
    // Trimming at the end is enough: in base64 the "=" appears as final padding and nowhere else.
    return p;
}

QString LeerClavePuesto(const QString& Guardada) { return LeerValorSecreto(Guardada); }

QString TextoOpcionesListados(const DatosPuesto& d) {
    // Six marks in fixed order, "9" for on and "8" for off: with just Fecha and Logotipo on, the
    // text is "989888". LeerDatosPuesto decodes by position, so both lists must keep the same
    // order.
    QString t;
    for (bool b : {d.Fecha, d.Hora, d.Logotipo, d.Sombreado, d.VerUsuario, d.EfectoPijama})
        t += b ? QLatin1Char('9') : QLatin1Char('8');
    return t;
}

QString FicheroLogoPuesto(const TAplicacion& a) {
    // The JPG is tried first and wins if both files exist. The result is the real path on this
    // system, or empty when there is no logo.
    for (const char* n : {"\\LOGO.JPG", "\\LOGO.BMP"}) {
        const QString r = localRaiz(a) + QString::fromLatin1(n);
        if (existe(r)) return os::RutaReal(r);
    }
    return QString();
}

void BorrarLogoPuesto(const TAplicacion& a) {
    // Removes both kinds, so that FicheroLogoPuesto does not fall back to the other one after a
    // deletion.
    for (const char* n : {"\\LOGO.JPG", "\\LOGO.BMP"}) {
        const QString r = localRaiz(a) + QString::fromLatin1(n);
        if (existe(r)) QFile::remove(os::RutaReal(r));
    }
}

ServiciosCorreoPuesto& ServiciosPuesto() {
    // One shared object for the whole program, created on the first call. Its functions are filled
    // at start-up, and BotonNominasClick tests each before calling it.
    static ServiciosCorreoPuesto s;
    return s;
}

// ---------------------------------------------------------------------------
// Load and save

DatosPuesto LeerDatosPuesto(TAplicacion& a) {
    DatosPuesto d;
    // The mail copy is kept per user in INSTALL, hence the prefix; the presence of the key alone
    // turns the copy on.
    const QString pre = PrefijoUsuario(a);
    const auto install = lineas(QStringLiteral("INSTALL"));
    d.CopiaCorreo = install.contains(pre + "COPIACORREO");
    d.CopiaEmail = install.value(pre + "COPIAEMAIL");
    d.CopiaAsunto = install.value(pre + "COPIAASUNTO");

    const auto config = lineas(QStringLiteral("CONFIG"));
    // Stored in hundredths of a centimetre to avoid a decimal separator in the file: "150" is 1.5
    // cm.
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
    // For these three the value must not be empty. The flags further down are on as soon as their
    // key exists.
    d.Autentificada = !config.value("AUTENTIFICACIONSMTP").isEmpty();
    d.EncriptacionSSL = !config.value("ENCRIPTACIONSSL").isEmpty();
    d.Color = !config.value("FORMATOCOLOR").isEmpty();
    // A colour whose key is absent or unreadable leaves the default that DatosPuesto brought.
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
    // Without the key all six options are off. A text that is too short gives empty pieces for the
    // last positions, which also count as off.
    const QString opciones = config.value("OPCIONESLISTADOS", QStringLiteral("888888"));
    // Pointers in the order in which TextoOpcionesListados writes its marks.
    bool* marcas[] = {&d.Fecha, &d.Hora, &d.Logotipo, &d.Sombreado, &d.VerUsuario, &d.EfectoPijama};
    for (int k = 0; k < 6; ++k) *marcas[k] = opciones.mid(k, 1) == QLatin1String("9");

    // The company entry is found by the database in use, so several databases can keep their own
    // data in the same file.
    const QString bd = LeerValorConfiguracionAplicacion(a.Aplicacion, QStringLiteral("BD") + a.BDatos);
    // With no entry the company fields stay as DatosPuesto starts them, and the previous password
    // with them.
    if (!bd.isEmpty()) {
        d.Empresa = ExtraerElemento(bd, kSep, 0);
        d.Direccion = ExtraerElemento(bd, kSep, 1);
        // The save writes the postal code as a plain number, so its five-digit form has to be
        // rebuilt here.
        d.Postal = NumeroConCeros(ValorEntero(ExtraerElemento(bd, kSep, 2)), 5);
        d.Poblacion = ExtraerElemento(bd, kSep, 3);
        d.Provincia = ExtraerElemento(bd, kSep, 4);
        d.NIF = ExtraerElemento(bd, kSep, 5);
        // Kept apart from the editable password: the save compares the two to know whether the
        // user changed it, and the window checks the old password against it.
        d.ClaveAnterior = DecodificarValor(ExtraerElemento(bd, kSep, 6));
        // A password kept as a hash cannot be shown: the field starts empty.
        d.Contrasena = security::EsClaveCifrada(d.ClaveAnterior) ? QString() : d.ClaveAnterior;
    }
    // Set when the classic menu replaces the ribbon; any value other than "*" counts as off.
    d.Menu = LeerValorConfiguracionAplicacion(a.Aplicacion, QStringLiteral("NORIBBON")) == QLatin1String("*");
    return d;
}

void GrabarDatosPuesto(TAplicacion& a, const DatosPuesto& d, bool HayDatosInstalacion) {
    const QString app = a.Aplicacion;
    const QString pre = PrefijoUsuario(a);

    // Logo.
    if (!d.LogoElegido.isEmpty() && QFileInfo(d.LogoElegido).isFile()) {
        // The logo goes first because its failure throws: nothing has been written to the settings
        // or to the application object by then. The upper-case extension makes "foto.jpg" end up
        // as LOGO.JPG, one of the names FicheroLogoPuesto looks for.
        const QString destino =
            os::RutaReal(localRaiz(a) + QStringLiteral("\\LOGO.") + QFileInfo(d.LogoElegido).suffix().toUpper());
        // The new logo replaces the old one in one step; a logo of the other
        // kind goes only once the new one is in place.
        QString error;
        // The error type is the one Barra1Funcion catches to show the message.
        if (!os::CopiarFichero(d.LogoElegido, destino, &error))
            throw db::ErrorBD(QStringLiteral("No se ha podido copiar el logotipo a %1: %2").arg(destino, error));
        for (const char* n : {"\\LOGO.JPG", "\\LOGO.BMP"}) {
            const QString r = localRaiz(a) + QString::fromLatin1(n);
            // The comparison with the destination protects the file just copied.
            if (existe(r) && os::RutaReal(r) != destino) QFile::remove(os::RutaReal(r));
        }
    }
    // Looked up after the copy so that a logo chosen in this save is already found. Without the
    // option the listings get no graphic, though the file stays on disk.
    a.GraficoListado = d.Logotipo ? FicheroLogoPuesto(a) : QString();

    // CONFIG.VKT, in one rewrite: a value back at its default leaves no key.
    a.FechaListado = d.Fecha;
    a.HoraListado = d.Hora;
    a.LogotipoListado = d.Logotipo;
    a.SombraListado = d.Sombreado;
    a.UsuarioListado = d.VerUsuario;
    a.EfectoPijama = d.EfectoPijama;
    // Two parallel lists: the value at a position belongs to the key at the same position. Adding
    // through poner keeps them level.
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
    // Colours that differ from the default are stored even with the colour format off, so the
    // choice survives until it is turned on again.
    if (d.ColorEntrada != ColorEntradaDefecto) poner("COLORENTRADA", ColorATexto(d.ColorEntrada));
    if (d.ColorGridActivo != ColorGridActivoDefecto) poner("COLORGRIDACTIVO", ColorATexto(d.ColorGridActivo));
    if (d.ColorGridNoActivo != ColorGridNoActivoDefecto) poner("COLORGRIDNOACTIVO", ColorATexto(d.ColorGridNoActivo));
    if (d.OpenOffice) poner("OPENOFFICE", "*");
    if (d.Uploader) poner("UPLOADER", "*");
    if (d.NoActualizar) poner("NOACTUALIZAR" + app, "*");
    if (d.PDFReader) poner("PDFREADER", "*");
    if (d.FijarFavoritos) poner("FAVORITOS" + app, "*");
    // Written always, unlike its neighbours, even when all six options are off.
    poner("OPCIONESLISTADOS", TextoOpcionesListados(d));
    // Rounded rather than truncated: 0.29 * 100 comes out slightly below 29 in binary, and a plain
    // cast would store 28.
    const int margen = static_cast<int>(std::lround(d.Margen * 100.0));
    if (margen != 0) poner("MARGEN", QString::number(margen));
    // Removal and writing go in one call, with the full list of keys to remove and the ones that
    // apply now.
    CambiarValoresConfiguracionAplicacion(QStringLiteral("CONFIG"), clavesConfig(app), claves, valores);

    // Application object.
    AplicarServidorCorreo(a, d.ServidorCorreo, d.ServidorSMTP, d.PuertoSMTP, d.UsuarioSMTP, d.DireccionCorreo,
                          d.Autentificada, d.EncriptacionSSL);
    // In the application object the password is held as typed; the protected form is for the file.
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
    // The file keeps hundredths of a centimetre, the running program whole millimetres: 1.25 cm is
    // stored as 125 and used here as 12.
    a.MargenInformes = milimetros(d.Margen);
    a.IGrafica = d.ImpGrafica;
    // Without a listing printer the graphic one is used for listings. This applies to the running
    // program alone; the file keeps no ILISTADOS key, so a later change of the graphic printer
    // carries over.
    a.IListados = d.ImpListados.isEmpty() ? d.ImpGrafica : d.ImpListados;
    a.IMatricial = d.ImpMatricial;
    const QStringList impresoras = os::ListaImpresoras();
    // Position in the list of installed printers, counted from 0. It is -1 both when no printer
    // was chosen and when the chosen one is not installed.
    a.IGraficaIndice = a.IGrafica.isEmpty() ? -1 : static_cast<int>(impresoras.lastIndexOf(a.IGrafica));
    a.IListadosIndice = a.IListados.isEmpty() ? -1 : static_cast<int>(impresoras.lastIndexOf(a.IListados));
    a.IMatricialIndice = a.IMatricial.isEmpty() ? -1 : static_cast<int>(impresoras.lastIndexOf(a.IMatricial));

    // Mail copy, in one rewrite of INSTALL.VKT.
    const QStringList copia{pre + "COPIACORREO", pre + "COPIAEMAIL", pre + "COPIAASUNTO"};
    // The three keys are removed in any case and written again if the copy is on, so turning it
    // off also forgets the address and the prefix.
    CambiarValoresConfiguracionAplicacion(QStringLiteral("INSTALL"), copia,
                                          d.CopiaCorreo ? copia : QStringList(),
                                          d.CopiaCorreo ? QStringList{"*", d.CopiaEmail, d.CopiaAsunto} : QStringList());
    // The running program copies mail when there is an address to copy to. A copy ticked without
    // one is stored but stays off here.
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
    // The caller says whether the installation group was on view. When it was not, neither the
    // company entry nor the company fields of the application object are touched.
    if (HayDatosInstalacion && !a.BDatos.isEmpty()) {
        const QString clave = QStringLiteral("BD") + a.BDatos;
        const QString anterior = LeerValorConfiguracionAplicacion(a.Aplicacion, clave);
        // The old entry is split and not rebuilt, because items after the seventh are not edited
        // here and must come through unchanged.
        QStringList items = anterior.isEmpty() ? QStringList() : anterior.split(kSep);
        // A password unchanged keeps its stored form (it may be a hash).
        const QString con = (d.Contrasena == d.ClaveAnterior || (d.Contrasena.isEmpty() &&
                                                                  security::EsClaveCifrada(d.ClaveAnterior)))
                                ? ExtraerElemento(anterior, kSep, 6)
                                : CodificarValor(d.Contrasena);
        // The seven items edited here, in the order in which LeerDatosPuesto extracts them. The
        // postal code is reduced to a number, so "08001" is stored as "8001".
        const QStringList primeros{d.Empresa, d.Direccion, QString::number(ValorEntero(d.Postal)), d.Poblacion,
                                   d.Provincia, d.NIF, con};
        // A new entry gets three more items after the seven, so it starts with ten. An old entry
        // with fewer than seven is padded, since the loop below writes by index.
        if (items.isEmpty()) items = primeros + QStringList{"0", "0", ""};
        while (items.size() < 7) items << QString();
        for (int i = 0; i < 7; ++i) items[i] = primeros[i];
        clavesAplicacion << clave;
        valoresAplicacion << items.join(kSep);
        a.Empresa = d.Empresa;
        a.Direccion = d.Direccion;
        a.Provincia = d.Provincia;
        a.Cif = d.NIF;
        // Taken from the stored form, so after an unchanged save it may be a hash and not readable
        // text.
        a.Contrasena = DecodificarValor(con);
        const int postal = ValorEntero(d.Postal);
        // The application object holds code and town as one text, "08001 TOWN"; a postal code of
        // zero leaves the town alone.
        a.Poblacion = postal != 0 ? NumeroConCeros(postal, 5) + QStringLiteral(" ") + d.Poblacion : d.Poblacion;
    }

    // Written when ticked. The call below names the key for removal each time, so clearing the
    // tick brings the ribbon back.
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
// The groups of the window, by the page number their rows name.
enum PaginaPuesto {
    PgCorreo = -2, PgInstalacion = -3, PgImpresora = -4, PgOtros = -5, PgPersonalizacion = -6, PgInformes = -7,
    PgCertificado = -8, PgGrabar = -9
};
constexpr int kTituloCorreo = 178;  // the mail group's captions are the longest
// The mail group's entries and the installation's, narrower than their
// lengths: the three columns of groups fit a screen 1024 pixels wide.
constexpr int kAnchoCorreo = 150, kAnchoInstalacion = 165;
// Every row at its line of its group, from the group's left edge; a colour
// swatch beside its caption.
constexpr int kX = 8, kFila = CampoFormulario::kAltoFila, kXMuestra = 160;
// Widths in pixels of the printer lists and of the certificate name; the button beside the name is
// placed 4 pixels after that width.
constexpr int kAnchoImpresora = 300, kAnchoCertificado = 250;

// A check field holds "*" when ticked. These two helpers are the bridge between that text and the
// booleans of DatosPuesto, and reading treats any other text as not ticked.
bool marcado(const TEntrada* e) { return e->Text() == QLatin1String("*"); }
void marcar(TEntrada* e, bool si) { e->SetText(si ? QStringLiteral("*") : QString()); }
}  // namespace

// Describes the controls as data: name, group, kind, type, length and caption, then the line
// within the group. The constructor looks the names up again, so renaming a row means changing its
// lookup as well.
const std::vector<CampoFormulario>& TVentanaPuesto::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        // "Parámetros e-mail": the own server's rows last, so that the
        // group grows when they show.
        C{"ServidorCorreo", "", 0, PgCorreo, TeOpciones, Entero, 0, "Servidor de correo"}.En(0, kX, kAnchoCorreo, kTituloCorreo),
        C{"DireccionCorreo", "", 0, PgCorreo, TeEdit, Texto, 50, "Dirección de correo origen"}.En(1, kX, kAnchoCorreo, kTituloCorreo),
        C{"PasswordCorreo", "", 0, PgCorreo, TeEdit, vkt::Contrasena, 30, "Contraseña"}.En(2, kX, kAnchoCorreo, kTituloCorreo).Con(McClaveAjena),
        C{"CopiaCorreo", "", 0, PgCorreo, TeCheck, Texto, 1, "Correo con copia"}.En(3, kX, 0, kTituloCorreo),
        C{"CopiaEmail", "", 0, PgCorreo, TeEdit, Texto, 60, "Dirección de correo de la copia"}.En(4, kX, kAnchoCorreo, kTituloCorreo),
        C{"CopiaAsunto", "", 0, PgCorreo, TeEdit, Texto, 40, "Prefijo asunto copia"}.En(5, kX, kAnchoCorreo, kTituloCorreo),
        C{"BotonNominas", "", 0, PgCorreo, TeBoton, Texto, 0, "Prueba"}.En(6, kX + kTituloCorreo, 80),
        C{"ServidorSMTP", "", 0, PgCorreo, TeEdit, Texto, 30, "Servidor SMTP"}.En(7, kX, kAnchoCorreo, kTituloCorreo),
        C{"UsuarioSMTP", "", 0, PgCorreo, TeEdit, Texto, 40, "Usuario SMTP"}.En(8, kX, kAnchoCorreo, kTituloCorreo),
        // Five digits: submission ports such as 2525 do not fit in three.
        C{"PuertoSMTP", "", 0, PgCorreo, TeEdit, Entero, 5, "Puerto SMTP"}.En(9, kX, 0, kTituloCorreo),
        C{"Autentificada", "", 0, PgCorreo, TeCheck, Texto, 1, "Cuenta autentificada"}.En(10, kX, 0, kTituloCorreo),
        C{"EncriptacionSSL", "", 0, PgCorreo, TeCheck, Texto, 1, "Conexión Segura (SSL)"}.En(11, kX, 0, kTituloCorreo),
        // "Datos instalación"
        C{"Empresa", "", 0, PgInstalacion, TeEdit, Texto, 40, "Empresa"}.En(0, kX, kAnchoInstalacion).Con(McMayusculas),
        C{"Direccion", "", 0, PgInstalacion, TeEdit, Texto, 40, "Dirección"}.En(1, kX, kAnchoInstalacion).Con(McMayusculas),
        C{"Postal", "", 0, PgInstalacion, TeEdit, Entero, 5, "Postal"}.En(2, kX),
        C{"Poblacion", "", 0, PgInstalacion, TeEdit, Texto, 30, "Población"}.En(3, kX, kAnchoInstalacion).Con(McMayusculas),
        C{"Provincia", "", 0, PgInstalacion, TeEdit, Texto, 30, "Provincia"}.En(4, kX, kAnchoInstalacion).Con(McMayusculas),
        C{"NIF", "", 0, PgInstalacion, TeEdit, Texto, 10, "NIF"}.En(5, kX).Con(McMayusculas),
        C{"Contrasena", "", 0, PgInstalacion, TeEdit, vkt::Contrasena, 6, "Contraseña"}.En(6, kX).Con(McMayusculas),
        C{"OpenOffice", "", 0, PgInstalacion, TeCheck, Texto, 1, "Open Office"}.En(7, kX),
        C{"Uploader", "", 0, PgInstalacion, TeCheck, Texto, 1, "Uploader"}.En(8, kX),
        // "Impresora": each list under its caption
        C{"TituloImpGrafica", "", 0, PgImpresora, TeEtiqueta, Texto, 0,
          "Impresora Grafica (para formularios, certificados, etc.)"}.En(0, kX),
        C{"ImpGrafica", "", 0, PgImpresora, TeOpciones, Entero, 0, ""}.En(1, kX, kAnchoImpresora),
        C{"TituloImpListados", "", 0, PgImpresora, TeEtiqueta, Texto, 0,
          "Impresora de Listados (para informes de la aplicación)"}.En(2, kX),
        C{"ImpListados", "", 0, PgImpresora, TeOpciones, Entero, 0, ""}.En(3, kX, kAnchoImpresora),
        C{"TituloImpMatricial", "", 0, PgImpresora, TeEtiqueta, Texto, 0, "Impresora Matricial"}.En(4, kX),
        C{"ImpMatricial", "", 0, PgImpresora, TeOpciones, Entero, 0, ""}.En(5, kX, kAnchoImpresora),
        // "Otros parámetros"
        C{"Menu", "", 0, PgOtros, TeCheck, Texto, 1, "Utilizar Menú Clásico"}.En(0, kX, 0, 200),
        C{"NoActualizar", "", 0, PgOtros, TeCheck, Texto, 1, "No chequear actualizaciones"}.En(1, kX, 0, 200),
        C{"FijarFavoritos", "", 0, PgOtros, TeCheck, Texto, 1, "Fijar pestaña favoritos"}.En(2, kX, 0, 200),
        // "Personalización": each colour swatch beside its caption
        C{"Color", "", 0, PgPersonalizacion, TeCheck, Texto, 1, "Utilizar formato color"}.En(0, kX),
        C{"TituloColorEntrada", "", 0, PgPersonalizacion, TeEtiqueta, Texto, 0, "Campos Entrada"}.En(1, kX),
        C{"BotonColorEntrada", "", 0, PgPersonalizacion, TeBoton, Texto, 0, ""}.JuntoA("Color", kXMuestra, kFila, 60),
        C{"TituloColorGridActivo", "", 0, PgPersonalizacion, TeEtiqueta, Texto, 0, "Tabla columna activa"}.En(2, kX),
        C{"BotonColorGridActivo", "", 0, PgPersonalizacion, TeBoton, Texto, 0, ""}.JuntoA("Color", kXMuestra, 2 * kFila,
                                                                                        60),
        C{"TituloColorGridNoActivo", "", 0, PgPersonalizacion, TeEtiqueta, Texto, 0, "Tabla columna no activa"}.En(3, kX),
        C{"BotonColorGridNoActivo", "", 0, PgPersonalizacion, TeBoton, Texto, 0, ""}.JuntoA("Color", kXMuestra,
                                                                                          3 * kFila, 60),
        // "Opciones de informes"
        C{"Fecha", "", 0, PgInformes, TeCheck, Texto, 1, "Visualizar fecha"}.En(0, kX),
        C{"Hora", "", 0, PgInformes, TeCheck, Texto, 1, "Visualizar hora"}.En(1, kX),
        C{"Logotipo", "", 0, PgInformes, TeCheck, Texto, 1, "Visualizar logotipo"}.En(2, kX),
        C{"VerUsuario", "", 0, PgInformes, TeCheck, Texto, 1, "Visualizar usuario"}.En(3, kX),
        C{"Sombreado", "", 0, PgInformes, TeCheck, Texto, 1, "Sombrear cabeceras"}.En(4, kX),
        C{"EfectoPijama", "", 0, PgInformes, TeCheck, Texto, 1, "Efecto papel pijama"}.En(5, kX),
        C{"PDFReader", "", 0, PgInformes, TeCheck, Texto, 1, "Abrir PDF externo"}.En(6, kX),
        C{"Margen", "", 0, PgInformes, TeEdit, Numero, 5, "Cm. margen"}.En(7, kX),
        C{"TituloLogo", "", 0, PgInformes, TeEtiqueta, Texto, 0, "Logotipo (222 x 127)"}.En(8, kX),
        C{"ImagenLogo", "", 0, PgInformes, TeEtiqueta, Texto, 0, ""}.En(9, kX),
        // "Certificado digital"
        C{"NombreCertificado", "", 0, PgCertificado, TeEdit, Texto, 40, ""}.En(0, kX, kAnchoCertificado),
        C{"Botonfacturae", "", 0, PgCertificado, TeBoton, Texto, 0, "..."}.JuntoA("NombreCertificado",
                                                                                 kAnchoCertificado + 4, 0, 30),
        C{"BotonGrabar", "", 0, PgGrabar, TeBoton, Texto, 0, "Grabar configuración del puesto de trabajo"}.En(0, kX),
    };
    return t;
}

// Builds groups, controls, handlers and printer lists, in that order, and loads no settings: that
// waits for the first showing. The reference to the application object is kept, so it must outlive
// the window.
TVentanaPuesto::TVentanaPuesto(TAplicacion& Aplicacion, QWidget* padre) : QDialog(padre), app_(Aplicacion) {
    setWindowTitle(QStringLiteral("Configuración del puesto de trabajo"));
    // The groups in three columns, so the window fits a 1366 x 768 screen;
    // each group holds the panel its rows are built on. The save button
    // below them.
    auto* raiz = new QVBoxLayout(this);
    auto* columnasCapa = new QHBoxLayout;
    raiz->addLayout(columnasCapa);
    QVBoxLayout* columnas[3];
    // Iterates over references to the pointers, since each one is assigned here.
    for (QVBoxLayout*& c : columnas) {
        c = new QVBoxLayout;
        columnasCapa->addLayout(c);
    }
    std::vector<QWidget*> paneles;
    // Creates a titled group with an empty panel inside and records the panel. The order of the
    // calls, and not the column, decides which page number the panel answers to.
    const auto grupo = [&](const QString& titulo, int columna) {
        auto* g = new QGroupBox(titulo, this);
        auto* capa = new QVBoxLayout(g);
        auto* panel = new QWidget(g);
        capa->addWidget(panel);
        columnas[columna]->addWidget(g);
        paneles.push_back(panel);
        return g;
    };
    // In the order of the pages the rows name.
    GrupoCorreo = grupo(QStringLiteral("Parámetros e-mail"), 0);
    GrupoInstalacion = grupo(QStringLiteral("Datos instalación"), 1);
    grupo(QStringLiteral("Impresora"), 1);
    grupo(QStringLiteral("Otros parámetros"), 1);
    grupo(QStringLiteral("Personalización"), 2);
    grupo(QStringLiteral("Opciones de informes"), 2);
    grupo(QStringLiteral("Certificado digital"), 0);
    // The stretch at the foot of each column takes the spare height, so the groups stay at the top
    // with their own sizes.
    for (QVBoxLayout* c : columnas) c->addStretch();
    auto* pie = new QWidget(this);
    raiz->addWidget(pie, 0, Qt::AlignRight);
    // Added last because PgGrabar is the last page number.
    paneles.push_back(pie);
    Controles = CrearCampos(nullptr, nullptr, Campos(), paneles);

    // The members below are shortcuts to controls owned by the window's widgets; CrearCampos must
    // have run before this point.
    const CamposCreados& c = Controles;
    ServidorCorreo = c["ServidorCorreo"];
    DireccionCorreo = c["DireccionCorreo"];
    PasswordCorreo = c["PasswordCorreo"];
    ServidorSMTP = c["ServidorSMTP"];
    UsuarioSMTP = c["UsuarioSMTP"];
    PuertoSMTP = c["PuertoSMTP"];
    Autentificada = c["Autentificada"];
    EncriptacionSSL = c["EncriptacionSSL"];
    CopiaCorreo = c["CopiaCorreo"];
    CopiaEmail = c["CopiaEmail"];
    CopiaAsunto = c["CopiaAsunto"];
    BotonNominas = c.Boton("BotonNominas");
    Empresa = c["Empresa"];
    Direccion = c["Direccion"];
    Postal = c["Postal"];
    Poblacion = c["Poblacion"];
    Provincia = c["Provincia"];
    NIF = c["NIF"];
    Contrasena = c["Contrasena"];
    OpenOffice = c["OpenOffice"];
    Uploader = c["Uploader"];
    ImpGrafica = c["ImpGrafica"];
    ImpListados = c["ImpListados"];
    ImpMatricial = c["ImpMatricial"];
    Menu = c["Menu"];
    NoActualizar = c["NoActualizar"];
    FijarFavoritos = c["FijarFavoritos"];
    Color = c["Color"];
    BotonColorEntrada = c.Boton("BotonColorEntrada");
    BotonColorGridActivo = c.Boton("BotonColorGridActivo");
    BotonColorGridNoActivo = c.Boton("BotonColorGridNoActivo");
    Fecha = c["Fecha"];
    Hora = c["Hora"];
    Logotipo = c["Logotipo"];
    VerUsuario = c["VerUsuario"];
    Sombreado = c["Sombreado"];
    EfectoPijama = c["EfectoPijama"];
    PDFReader = c["PDFReader"];
    Margen = c["Margen"];
    ImagenLogo = c.Etiqueta("ImagenLogo");
    NombreCertificado = c["NombreCertificado"];
    Botonfacturae = c.Boton("Botonfacturae");
    BotonGrabar = c.Boton("BotonGrabar");

    ServidorCorreo->SetItems(NombresServidoresCorreo());
    ServidorCorreo->EntradaenCombo();
    Postal->Ceros = true;
    // The name can be changed through the certificate window alone, so that it is not typed by
    // hand.
    NombreCertificado->Edicion->setReadOnly(true);
    BotonNominas->setToolTip(QStringLiteral("Enviar correo electrónico de prueba"));
    Botonfacturae->setToolTip(QStringLiteral("Seleccion de Certificado digital"));
    // Keeps the dialog from treating it as an automatic default button, so pressing Enter in a
    // field does not save.
    BotonGrabar->setAutoDefault(false);
    for (QPushButton* b : {BotonColorEntrada, BotonColorGridActivo, BotonColorGridNoActivo, Botonfacturae})
        b->setFixedHeight(21);
    ImagenLogo->setFixedSize(222, 127);
    ImagenLogo->setScaledContents(true);
    ImagenLogo->setFrameShape(QFrame::Box);
    // The menu of the right button is made from the label's own actions, here the one that deletes
    // the logo. The left button is handled in eventFilter.
    ImagenLogo->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* borrar = new QAction(QStringLiteral("Borrar gráfico"), ImagenLogo);
    ImagenLogo->addAction(borrar);
    QObject::connect(borrar, &QAction::triggered, this, [this] { Borrargrfico1Click(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);

    // Handlers. A choice in a list applies at once; the typed fields on leaving them changed.
    QObject::connect(BotonGrabar, &QPushButton::clicked, this, [this] { Barra1Funcion(1); });
    QObject::connect(f1, &QShortcut::activated, this, [this] { Barra1Funcion(1); });
    // The rows of the own server have to appear or vanish the moment the type changes, without
    // waiting for the field to lose focus.
    ServidorCorreo->OnChange = [this](QObject*) { ServidorCorreoSalidaconCambio(); };
    ImpGrafica->OnChange = [this](QObject*) { ImpGraficaSalidaconCambio(); };
    Margen->OnSalidaconCambio = [this](QObject*) { MargenSalidaconCambio(); };
    Contrasena->OnSalidaconCambio = [this](QObject*) { ContrasenaSalidaconCambio(); };
    QObject::connect(BotonColorEntrada, &QPushButton::clicked, this, [this] { BotonColorClick(1); });
    QObject::connect(BotonColorGridActivo, &QPushButton::clicked, this, [this] { BotonColorClick(2); });
    QObject::connect(BotonColorGridNoActivo, &QPushButton::clicked, this, [this] { BotonColorClick(3); });
    QObject::connect(Botonfacturae, &QPushButton::clicked, this, [this] { BotonfacturaeClick(); });
    QObject::connect(BotonNominas, &QPushButton::clicked, this, [this] { BotonNominasClick(); });
    // A QLabel has no signal for a click, so the window watches the events of the label itself.
    ImagenLogo->installEventFilter(this);

    // Held in a replaceable function, as is the colour picker below, so the handlers do not depend
    // on a dialog. An empty result means nothing was chosen.
    ElegirImagen = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("Archivos de imágenes (*.BMP *.JPG *.bmp *.jpg)"));
    };
    // Converts between the blue-green-red integer of the settings and QColor both ways. A
    // cancelled dialog gives an invalid colour, and the current one is returned unchanged.
    ElegirColor = [this](int actual) {
        const QColor c = QColorDialog::getColor(ui::ColorDesdeBGR(actual), this);
        return c.isValid() ? ui::BGRDesdeColor(c) : actual;
    };

    // Printers installed, by position from 1 (at most 50).
    Impresoras = os::ListaImpresoras().mid(0, 50);
    for (TEntrada* e : {ImpGrafica, ImpListados, ImpMatricial}) {
        e->SetItems(Impresoras);
        e->EntradaenCombo();
    }
    // Hiding the group has an effect on saving too: Barra1Funcion passes its visibility on, and a
    // hidden group leaves the company data alone.
    GrupoInstalacion->setVisible(!app_.VersionRemota);
    Uploader->setVisible(app_.SubiraWeb);
    AjustarGrupos();
}

void TVentanaPuesto::AjustarGrupos() {
    // Visits the groups that are direct children and fixes each panel to the area its controls
    // take. childrenRect leaves hidden widgets out, so the mail group shrinks without the own
    // server's rows and grows with them.
    for (QGroupBox* g : findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
        if (auto* capa = g->layout(); capa && capa->count() > 0)
            if (QWidget* panel = capa->itemAt(0)->widget()) {
                const QRect r = panel->childrenRect();
                panel->setFixedSize(r.right() + 8, r.bottom() + 4);
                // Recalculated straight away, so the group's size is already right when the
                // window's layout is activated at the end.
                capa->activate();
            }
    // The panel of the save button has no member of its own, so it is recognised by the button it
    // directly contains.
    for (QWidget* pie : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (pie->findChild<QPushButton*>(QStringLiteral("BotonGrabar"), Qt::FindDirectChildrenOnly)) {
            const QRect r = pie->childrenRect();
            pie->setFixedSize(r.right() + 8, r.bottom() + 4);
        }
    // The window follows its groups at once: the own server's rows show
    // whole, and nothing moves over the group under them.
    if (layout()) layout()->activate();
}

void TVentanaPuesto::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window can be shown more than once; loading again would overwrite what the user has typed.
    if (!cargada_) FormActivate();
}

void TVentanaPuesto::PintarColor(QPushButton* b, int color) {
    b->setStyleSheet(QStringLiteral("background-color: %1").arg(ui::ColorDesdeBGR(color).name()));
    // Leaves the number on the button as a property, because the style sheet holds the colour only
    // as text.
    b->setProperty("Color", color);
}

DatosPuesto TVentanaPuesto::Datos() const {
    DatosPuesto d;
    // Turns a list position, counted from 1, into a printer name. Position 0, an empty list field,
    // gives an empty name, and so does a position past the end.
    auto impresora = [this](const TEntrada* c) {
        const int i = c->Ve();
        return i >= 1 && i <= Impresoras.size() ? Impresoras[i - 1] : QString();
    };
    d.ImpGrafica = impresora(ImpGrafica);
    d.ImpListados = impresora(ImpListados);
    d.ImpMatricial = impresora(ImpMatricial);
    d.ServidorCorreo = ServidorCorreo->Ve();
    d.DireccionCorreo = DireccionCorreo->Text();
    d.PasswordCorreo = PasswordCorreo->Text();
    d.ServidorSMTP = ServidorSMTP->Text();
    d.UsuarioSMTP = UsuarioSMTP->Text();
    d.PuertoSMTP = PuertoSMTP->Ve();
    d.Autentificada = marcado(Autentificada);
    d.EncriptacionSSL = marcado(EncriptacionSSL);
    d.CopiaCorreo = marcado(CopiaCorreo);
    d.CopiaEmail = CopiaEmail->Text();
    d.CopiaAsunto = CopiaAsunto->Text();
    d.Empresa = Empresa->Text();
    d.Direccion = Direccion->Text();
    d.Postal = Postal->Text();
    d.Poblacion = Poblacion->Text();
    d.Provincia = Provincia->Text();
    d.NIF = NIF->Text();
    d.Contrasena = Contrasena->Text();
    // Not on any control: it travels from load to save so that GrabarDatosPuesto can tell a
    // changed password from an untouched one.
    d.ClaveAnterior = ClaveAnterior;
    d.OpenOffice = marcado(OpenOffice);
    d.Uploader = marcado(Uploader);
    d.Menu = marcado(Menu);
    d.NoActualizar = marcado(NoActualizar);
    d.FijarFavoritos = marcado(FijarFavoritos);
    d.Color = marcado(Color);
    // Colours come from the pending values of the window and not from the buttons, which merely
    // display them.
    d.ColorEntrada = colores_[0];
    d.ColorGridActivo = colores_[1];
    d.ColorGridNoActivo = colores_[2];
    d.Fecha = marcado(Fecha);
    d.Hora = marcado(Hora);
    d.Logotipo = marcado(Logotipo);
    d.Sombreado = marcado(Sombreado);
    d.VerUsuario = marcado(VerUsuario);
    d.EfectoPijama = marcado(EfectoPijama);
    d.Margen = Margen->V();
    d.PDFReader = marcado(PDFReader);
    // Empty unless an image was picked since the last save, so an ordinary save leaves the logo
    // file alone.
    d.LogoElegido = logoElegido_;
    d.NomCertificado = NomCertificado;
    return d;
}

void TVentanaPuesto::PonerDatos(const DatosPuesto& d) {
    auto impresora = [this](TEntrada* c, const QString& nombre) {
        // indexOf gives -1 for a name not in the list, as does the empty name, and adding 1 turns
        // that into 0. The first printer is position 1.
        const int i = nombre.isEmpty() ? -1 : Impresoras.indexOf(nombre);
        c->SetVe(i + 1);  // not installed: empty
    };
    impresora(ImpGrafica, d.ImpGrafica);
    impresora(ImpListados, d.ImpListados);
    impresora(ImpMatricial, d.ImpMatricial);
    // A stored type outside 0 to 6 is shown as none, since the list has six entries.
    ServidorCorreo->SetVe(d.ServidorCorreo >= 0 && d.ServidorCorreo <= 6 ? d.ServidorCorreo : 0);
    DireccionCorreo->SetText(d.DireccionCorreo);
    PasswordCorreo->SetText(d.PasswordCorreo);
    ServidorSMTP->SetText(d.ServidorSMTP);
    UsuarioSMTP->SetText(d.UsuarioSMTP);
    PuertoSMTP->SetVe(d.PuertoSMTP);
    marcar(Autentificada, d.Autentificada);
    marcar(EncriptacionSSL, d.EncriptacionSSL);
    marcar(CopiaCorreo, d.CopiaCorreo);
    CopiaEmail->SetText(d.CopiaEmail);
    CopiaAsunto->SetText(d.CopiaAsunto);
    Empresa->SetText(d.Empresa);
    Direccion->SetText(d.Direccion);
    Postal->SetText(d.Postal);
    Poblacion->SetText(d.Poblacion);
    Provincia->SetText(d.Provincia);
    NIF->SetText(d.NIF);
    Contrasena->SetText(d.Contrasena);
    // Reference for later comparisons: the text as loaded, empty when the stored password is a
    // hash. It has to be set together with the field, or ContrasenaSalidaconCambio would see a
    // change nobody made.
    contrasenaCargada_ = d.Contrasena;
    ClaveAnterior = d.ClaveAnterior;
    marcar(OpenOffice, d.OpenOffice);
    marcar(Uploader, d.Uploader);
    marcar(Menu, d.Menu);
    marcar(NoActualizar, d.NoActualizar);
    marcar(FijarFavoritos, d.FijarFavoritos);
    marcar(Color, d.Color);
    colores_[0] = d.ColorEntrada;
    colores_[1] = d.ColorGridActivo;
    colores_[2] = d.ColorGridNoActivo;
    PintarColor(BotonColorEntrada, colores_[0]);
    PintarColor(BotonColorGridActivo, colores_[1]);
    PintarColor(BotonColorGridNoActivo, colores_[2]);
    marcar(Fecha, d.Fecha);
    marcar(Hora, d.Hora);
    marcar(Logotipo, d.Logotipo);
    marcar(VerUsuario, d.VerUsuario);
    marcar(Sombreado, d.Sombreado);
    marcar(EfectoPijama, d.EfectoPijama);
    Margen->SetV(d.Margen);
    marcar(PDFReader, d.PDFReader);
    NomCertificado = d.NomCertificado;
    NombreCertificado->SetText(d.NomCertificado);
    logoElegido_ = d.LogoElegido;
}

void TVentanaPuesto::FormActivate() {
    // Set before loading, so that a further show event does not start a second load.
    cargada_ = true;
    PonerDatos(LeerDatosPuesto(app_));
    const QString logo = FicheroLogoPuesto(app_);
    ImagenLogo->setPixmap(logo.isEmpty() ? QPixmap() : QPixmap(logo));
    // Called explicitly once the type is loaded, so the own server's rows match it and the groups
    // take their final size from the start.
    ServidorCorreoSalidaconCambio();
    Empresa->Foco();
}

void TVentanaPuesto::ServidorCorreoSalidaconCambio() {
    // Type 6 is the last name in the list, the server the user describes. The hidden rows keep
    // their contents, so going back to it loses nothing.
    const bool propio = ServidorCorreo->Ve() == 6;
    for (TEntrada* e : {ServidorSMTP, UsuarioSMTP, PuertoSMTP, Autentificada, EncriptacionSSL}) e->setVisible(propio);
    AjustarGrupos();
}

void TVentanaPuesto::MargenSalidaconCambio() {
    // Exactly 1.5 is accepted. Anything above goes back to 0, with the focus on the field so it
    // can be entered again.
    if (Margen->V() > 1.5) {
        ui::Avisos().Aviso(QStringLiteral("El valor máximo a asignar para el margen de los informes es de 1,5 cm."),
                           QString());
        Margen->SetV(0);
        Margen->Foco();
    }
}

void TVentanaPuesto::ImpGraficaSalidaconCambio() {
    // Proposes the graphic printer for listings while no other was chosen. An existing choice is
    // respected.
    if (ImpListados->Ve() == 0) ImpListados->SetVe(ImpGrafica->Ve());
}

void TVentanaPuesto::ContrasenaSalidaconCambio() {
    // Nothing to check if there was no password before, or if the text is back to what was loaded.
    if (ClaveAnterior.isEmpty() || Contrasena->Text() == contrasenaCargada_) return;
    // Starts as false, so a change is refused unless the old password is proved, including when
    // the application offers no password form.
    bool bien = false;
    if (app_.Servicios.FormularioContrasena) {
        const std::optional<QString> t = app_.Servicios.FormularioContrasena(2);
        // An empty optional means no password was given. Otherwise it is compared with the earlier
        // one, which may be a hash, by ComprobarClave.
        bien = t && security::ComprobarClave(*t, ClaveAnterior);
    }
    // A refused change restores the loaded text, so a later save sees the password as unchanged.
    if (!bien) Contrasena->SetText(contrasenaCargada_);
}

void TVentanaPuesto::ImagenLogoClick() {
    const QString f = ElegirImagen ? ElegirImagen() : QString();
    // An empty name leaves picture and pending choice as they were.
    if (f.isEmpty()) return;
    // Only a preview so far: the file is copied when the settings are saved, and closing the
    // window first discards the choice.
    logoElegido_ = f;
    ImagenLogo->setPixmap(QPixmap(f));
}

void TVentanaPuesto::Borrargrfico1Click() {
    ImagenLogo->setPixmap(QPixmap());
    // Forgets a pending image as well; otherwise the next save would copy it in and the logo would
    // be back.
    logoElegido_.clear();
    // Acts on the disk at once, without waiting for a save, and cannot be undone by closing the
    // window.
    BorrarLogoPuesto(app_);
}

void TVentanaPuesto::BotonColorClick(int cual) {
    // The buttons pass 1 to 3; the check guards the index into the three colours.
    if (cual < 1 || cual > 3) return;
    // A reference, so the chosen colour goes straight into the pending values that Datos reads.
    // Files and application object follow on saving.
    int& c = colores_[cual - 1];
    if (ElegirColor) c = ElegirColor(c);
    PintarColor(cual == 1 ? BotonColorEntrada : cual == 2 ? BotonColorGridActivo : BotonColorGridNoActivo, c);
}

void TVentanaPuesto::BotonfacturaeClick() {
    TVentanaPuestoCertificado v(app_, NomCertificado, this);
    v.exec();
    // Refreshed however the window was closed; without a new choice the same name is shown again.
    NombreCertificado->SetText(NomCertificado);
}

void TVentanaPuesto::Barra1Funcion(int Funcion) {
    // Function 1 is saving, reached from the button, from F1 and from the test mail; other numbers
    // do nothing. The window stays open afterwards.
    if (Funcion != 1) return;
    // F1 can be pressed with a field still being edited. Moving the focus makes that field lose
    // it, so its leaving handlers can run before Datos reads the controls.
    focusNextChild();
    // Checked again here because the save does not depend on the user having left the field: a
    // margin over the limit is reset to 0, and that 0 is saved.
    MargenSalidaconCambio();
    try {
        // isVisibleTo asks whether the group would show if its window did, so the answer does not
        // depend on the window being on screen.
        GrabarDatosPuesto(app_, Datos(), GrupoInstalacion->isVisibleTo(this));
        // Reached only after a successful save. After an error the chosen logo stays pending, and
        // the next attempt copies it.
        logoElegido_.clear();
        // The comparison must come before the line below: once the loaded text is updated both are
        // equal, and the new password would never become the reference. An unchanged one keeps its
        // hash.
        if (Contrasena->Text() != contrasenaCargada_) ClaveAnterior = Contrasena->Text();
        contrasenaCargada_ = Contrasena->Text();
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido grabar la configuración del puesto de trabajo"), e.Mensaje());
    }
}

void TVentanaPuesto::BotonNominasClick() {
    // Saving first puts the account on screen into the application object before the test mail is
    // sent.
    Barra1Funcion(1);
    ServiciosCorreoPuesto& s = ServiciosPuesto();
    QString mail, asunto = QStringLiteral("Mensaje de prueba"), mensaje;
    // Stops if there is no dialog to ask with, or if the user decides not to send. The subject is
    // a proposal that can be edited.
    if (!s.FormularioEMail || !s.FormularioEMail(mail, asunto, mensaje)) return;
    if (app_.EnvioOutlook) {
        if (s.EnviarEMailOutlook)
            s.EnviarEMailOutlook(asunto, mensaje, QString(), QString(), mail, QString(), app_.OutlookAutoenvio);
        // Waits five seconds in a local event loop, so the window goes on repainting and
        // answering; a plain sleep would freeze it.
        QEventLoop espera;
        QTimer::singleShot(5000, &espera, &QEventLoop::quit);
        espera.exec();
    } else if (s.EnviarEMail) {
        s.EnviarEMail(mail, asunto, mensaje, QString());
    }
}

bool TVentanaPuesto::eventFilter(QObject* o, QEvent* e) {
    // Reacts to the release of the left button over the logo. The type is tested before the cast,
    // which holds for mouse events alone.
    if (o == ImagenLogo && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        ImagenLogoClick();
    // The event is passed on in every case, so the label's context menu still works.
    return QDialog::eventFilter(o, e);
}

void TVentanaPuesto::keyPressEvent(QKeyEvent* e) {
    // Escape closes the window without saving; unsaved changes in the fields are lost.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFormularioPuesto::Execute() {
    // The window lives on the stack for this one run, so each opening loads the settings afresh
    // from the files.
    TVentanaPuesto v(app_);
    return v.exec() == QDialog::Accepted;
}

}  // namespace vkt
