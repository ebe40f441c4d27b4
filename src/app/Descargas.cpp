// The downloadable components: list line, presence check, signed download and
// unpacking.
#include "app/Descargas.h"

#include <openssl/crypto.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

#include "app/Aplicacion.h"
#include "app/FicherosPrograma.h"
#include "app/ServicioUtiles.h"
#include "data/Configuracion.h"
#include "platform/archive/Archivo.h"
#include "platform/archive/FirmaArchivo.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Rutas.h"
#include "platform/pdf/ProteccionPDF.h"
#include "platform/ui/Avisos.h"

namespace vkt {

namespace {

const QString kCarpetaRemota = QStringLiteral("/descargas");

QString RaizPrograma(const TAplicacion& a) { return a.DiscoPrograma + a.RutaRaiz; }

// A path of the program (Windows form) or of this machine; empty when it
// names a disk the installation does not know.
QString RutaLocal(const QString& ruta) {
    if (ruta.isEmpty()) return QString();
    if (ruta.startsWith(QLatin1Char('/')) && !ruta.contains(QLatin1Char('\\'))) return QDir::cleanPath(ruta);
    try {
        return QDir::cleanPath(os::RutaReal(ruta));
    } catch (const std::exception&) {
        return QString();
    }
}

// Whether a folder of the program lies inside the program root (or is it).
bool DentroDeLaRaiz(const TAplicacion& a, const QString& carpeta) {
    const QString raiz = RutaLocal(RaizPrograma(a));
    const QString real = RutaLocal(carpeta);
    if (raiz.isEmpty() || real.isEmpty()) return false;
    return real == raiz || real.startsWith(raiz + QLatin1Char('/'));
}

// The "\"-separated pieces of a relative folder or file name; false when one
// could leave its folder ("..", a disk, "/", control characters).
bool Piezas(const QString& ruta, QStringList& piezas) {
    piezas = ruta.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& p : piezas)
        if (!os::EsNombreSeguro(p)) return false;
    return true;
}

void Avisar(const QString& linea1, const QString& linea2) {
    if (!DescargaSilenciosa()) ui::Avisos().Aviso(linea1, linea2);
}

void Borrar(const QString& archivo) {
    QFile::remove(archivo);
    QFile::remove(archive::FicheroFirma(archivo));
}

// Fetches Nombre.zip and its signature into the local archive path; false
// (nothing left behind) when either transfer fails.
bool Transferir(const ConfiguracionDescargas& c, const QString& nombre, const QString& archivo) {
    net::TClienteFtp cliente(c.Servidor);
    const QString zip = nombre + QStringLiteral(".zip");
    bool ok = cliente.Conectar() && cliente.CambiarCarpeta(kCarpetaRemota) &&
              cliente.Bajar(zip, archivo, {}) &&
              cliente.Bajar(archive::FicheroFirma(zip), archive::FicheroFirma(archivo), {});
    if (!ok) {
        Borrar(archivo);
        Avisar(QStringLiteral("No se ha podido descargar el fichero ") + zip, cliente.Error);
    }
    if (cliente.Conectado()) cliente.Desconectar();
    return ok;
}

// Whether the downloaded archive verifies with the installation's key.
bool Verificado(const ConfiguracionDescargas& c, const QString& archivo) {
    QString motivo;
    QFile clave(c.ClavePublica), firma(archive::FicheroFirma(archivo));
    const bool ok = clave.open(QIODevice::ReadOnly) && firma.open(QIODevice::ReadOnly) &&
                    archive::FirmaValida(archivo, firma.readAll(), clave.readAll(), &motivo);
    if (!ok)
        Avisar(QStringLiteral("El fichero descargado no se puede comprobar"),
               motivo.isEmpty() ? QStringLiteral("Falta su firma o la clave pública de la instalación") : motivo);
    return ok;
}

}  // namespace

bool& DescargaSilenciosa() {
    static bool v = false;
    return v;
}

bool& MensajeGenerandoPDF() {
    static bool v = false;
    return v;
}

ConfiguracionDescargas LeerConfiguracionDescargas(const TAplicacion& a) {
    ConfiguracionDescargas c;
    auto leer = [&](const char* clave) {
        return LeerValorConfiguracion(a.DiscoPrograma, a.RutaRaiz, QStringLiteral("INSTALL"), QString::fromLatin1(clave));
    };
    const QString servidor = leer("FTPDESCARGAS"), usuario = leer("USUARIOFTPDESCARGAS"),
                  clave = leer("PASSWORDFTPDESCARGAS");
    c.Servidor.Servidor = servidor.isEmpty() ? a.IpFtp : servidor;
    c.Servidor.Usuario = usuario.isEmpty() ? a.UserFTP : usuario;
    c.Servidor.Clave = clave.isEmpty() ? a.PassFTP : LeerValorSecreto(clave);
    c.ClavePublica = RutaLocal(leer("CLAVEDESCARGAS"));
    c.Servidor.SinCifrar = FtpSinCifrar(a);
    return c;
}

bool FtpSinCifrar(const TAplicacion& a) {
    return LeerValorConfiguracion(a.DiscoPrograma, a.RutaRaiz, QStringLiteral("INSTALL"), QStringLiteral("FTPSINCIFRAR"))
               .trimmed() == QLatin1String("*");
}

ServiciosDescargasDef& ServiciosDescargas() {
    static ServiciosDescargasDef s;
    return s;
}

bool EsComponenteSistema(const QString& Codigo) {
    return Codigo == QLatin1String("PDFTK") || Codigo == QLatin1String("MAILSSL") || Codigo == QLatin1String("VKTFIR");
}

bool ComponenteSistemaInstalado(const QString& Codigo) {
    if (Codigo == QLatin1String("PDFTK")) return !pdf::VersionBibliotecaPDF().isEmpty();
    if (Codigo == QLatin1String("MAILSSL")) return OpenSSL_version_num() >= 0x10101000L;
    if (Codigo == QLatin1String("VKTFIR")) {
        const TAplicacion* a = ObtenerAplicacion();
        if (!a) return false;
        const QString base = RaizPrograma(*a) + QStringLiteral("\\VKTFIR\\VKTFIR");
        for (const QString& ruta : {base + QStringLiteral(".EXE"), base}) {
            const QFileInfo f(RutaLocal(ruta));
            if (f.isFile() && f.isExecutable()) return true;
        }
    }
    return false;
}

QString LineaDescarga(TAplicacion& a, const QString& Codigo) {
    if (a.VersionRemota) {
        QString linea;
        try {
            if (BuscarDescargaServicio(a, Codigo, linea)) return linea;
        } catch (const std::exception&) {
            // A service that cannot be reached is a list that cannot be
            // read: no line, and the caller reports the component missing.
        }
        return QString();
    }
    QFile f(RutaLocal(RaizPrograma(a) + QStringLiteral("\\VKTUTIL\\FICHEROS\\FICN017.TXT")));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    while (!f.atEnd()) {
        QString linea = os::DecodificarCp1252(f.readLine());
        while (linea.endsWith(QLatin1Char('\n')) || linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
        if (linea.section(QLatin1Char(','), 0, 0).trimmed() == Codigo) return linea;
    }
    return QString();
}

bool ComprobarFicherosDescarga(const QString& Codigo, bool Forzar) {
    if (EsComponenteSistema(Codigo)) {
        const auto& instalado = ServiciosDescargas().ComponenteInstalado;
        if (instalado) return instalado(Codigo);
        if (ComponenteSistemaInstalado(Codigo) && !Forzar) return true;
        // The signer comes with the program: a missing one is put back from
        // the program's own copy.
        if (Codigo == QLatin1String("VKTFIR")) {
            const TAplicacion* a = ObtenerAplicacion();
            if (a) InstalarFirmadorPrograma(*a);
        }
        return ComponenteSistemaInstalado(Codigo);
    }
    TAplicacion* a = ObtenerAplicacion();
    if (!a) return false;
    // 1: the line, its items trimmed.
    const QString linea = LineaDescarga(*a, Codigo);
    if (linea.isEmpty()) return false;
    QStringList items = linea.split(QLatin1Char(','));
    for (QString& i : items) i = i.trimmed();
    bool numero = false;
    const int n = items.size() > 3 ? items[3].toInt(&numero) : 0;
    if (!numero || n < 0 || items.size() < 4 + n) return false;
    // 2: the target folder and the levels to create.
    QString carpeta, niveles;
    const QString ruta = items[2];
    if (!ruta.startsWith(QLatin1Char('$'))) {
        QStringList piezas;
        if (!Piezas(ruta, piezas)) return false;
        carpeta = RaizPrograma(*a) + QLatin1Char('\\') + piezas.join(QLatin1Char('\\')) + QLatin1Char('\\');
        niveles = piezas.join(QLatin1Char(';'));
    } else if (ruta == QLatin1String("$PROGRAMA")) {
        carpeta = RaizPrograma(*a) + QLatin1Char('\\') + a->Aplicacion + QLatin1Char('\\');
    }
    // 3: the files of the component.
    bool presentes = true;
    for (int i = 0; i < n && presentes; ++i) {
        QStringList piezas;
        if (!Piezas(items[4 + i], piezas) || piezas.isEmpty()) return false;
        const QString fichero = RutaLocal(carpeta + piezas.join(QLatin1Char('\\')));
        presentes = !carpeta.isEmpty() && !fichero.isEmpty() && QFileInfo(fichero).isFile();
    }
    if (presentes && !Forzar) return true;
    // 4
    return !DescomprimirDescarga(items[1], carpeta, niveles);
}

bool ComprobarDescarga(const QString& Codigo) { return ComprobarFicherosDescarga(Codigo, false); }

bool DescomprimirDescarga(const QString& Nombre, const QString& Carpeta, const QString& Subcarpetas) {
    TAplicacion* a = ObtenerAplicacion();
    if (!a) return true;
    // Where it may go: checked before anything is fetched or written.
    QStringList niveles;
    if (!os::EsNombreSeguro(Nombre) || !DentroDeLaRaiz(*a, Carpeta) ||
        !Piezas(QString(Subcarpetas).replace(QLatin1Char(';'), QLatin1Char('\\')), niveles)) {
        Avisar(QStringLiteral("La descarga no es válida"),
               QStringLiteral("Su fichero o su carpeta quedan fuera de la carpeta del programa"));
        return true;
    }
    const ConfiguracionDescargas c = LeerConfiguracionDescargas(*a);
    if (c.ClavePublica.isEmpty()) {
        Avisar(QStringLiteral("El fichero descargado no se puede comprobar"),
               QStringLiteral("La instalación no indica la clave pública de las descargas"));
        return true;
    }
    // 1
    const QString temporal = RutaLocal(a->DiscoLocal + a->RutaRaiz + QLatin1Char('\\') + a->Aplicacion +
                                       QStringLiteral("\\TEMP"));
    if (temporal.isEmpty() || !QDir().mkpath(temporal)) {
        Avisar(QStringLiteral("No se puede crear la carpeta ") + temporal, QString());
        return true;
    }
    const QString archivo = temporal + QLatin1Char('/') + Nombre + QStringLiteral(".zip");
    // 2-3
    if (!Transferir(c, Nombre, archivo)) return true;
    if (!Verificado(c, archivo)) {
        Borrar(archivo);
        return true;
    }
    // An entry that would leave the target refuses the archive before any
    // folder is made.
    bool seguras = true;
    try {
        for (const QString& e : archive::EntradasArchivo(archivo)) seguras = seguras && archive::EsEntradaSegura(e);
    } catch (const std::exception&) {
        // An archive whose entries cannot be listed is refused like one with
        // an unsafe entry.
        seguras = false;
    }
    if (!seguras) {
        Avisar(QStringLiteral("Se ha producido un error al descomprimir el fichero descargado"), QString());
        Borrar(archivo);
        return true;
    }
    // 4
    QString nivel = RaizPrograma(*a);
    for (const QString& n : niveles) {
        nivel += QLatin1Char('\\') + n;
        QDir().mkpath(RutaLocal(nivel));
    }
    // 5-7
    const ServiciosDescargasDef& s = ServiciosDescargas();
    const bool mensaje = !DescargaSilenciosa() && s.AbrirMensaje;
    if (mensaje) s.AbrirMensaje(QStringLiteral("Descomprimiendo fichero de actualizacion"));
    const bool fallo = archive::ExtraerArchivo(archivo, RutaLocal(Carpeta), QString()) !=
                       archive::ResultadoExtraccion::Correcto;
    if (mensaje && s.CerrarMensaje) s.CerrarMensaje();
    if (fallo) Avisar(QStringLiteral("Se ha producido un error al descomprimir el fichero descargado"), QString());
    // 8
    Borrar(archivo);
    return fallo;
}

}  // namespace vkt
