// The version check and the start of the external updater.
#include "app/Version.h"

#include <openssl/evp.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <memory>

#include "app/Aplicacion.h"
#include "app/Descargas.h"
#include "app/OfertaActualizacion.h"
#include "app/ServicioUsuarios.h"
#include "app/ServiciosWeb.h"
#include "data/Configuracion.h"
#include "data/Textos.h"
#include "platform/os/Procesos.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"

namespace vkt {

namespace {

// Ends in a backslash, so the two callers append a bare file name. The result is not yet a path to
// open: both pass it through os::RutaReal first.
QString CarpetaActualizador(const TAplicacion& a) {
    return a.DiscoPrograma + a.RutaRaiz + QStringLiteral("\\VKTPDF\\ACTUALIZA\\");
}

}  // namespace

// Sets each field back by hand, so a structure used for an earlier check carries nothing over. A
// field added to the type needs its line here too.
void InicializarDatosActualizacion(TDatosChequearActualizacion& d) {
    d.Empresa.clear();
    d.Programa = 0;
    d.Mantenimiento = 0;
    d.BDenWeb = false;
    d.EmpresasenWeb.fill(0);
}

QString ProgramaActualizador(const TAplicacion& a) {
    return os::RutaReal(CarpetaActualizador(a) + QStringLiteral("ACTUALIZA.EXE"));
}

QString VersionFicheroActualizador(const TAplicacion& a) {
    return os::RutaReal(CarpetaActualizador(a) + QStringLiteral("ACTUALIZA.VKT"));
}

// Each failure ends in 0, which is below any positive version, so IniciarActualizador then fetches
// the component again. A first line "V= 12" gives 12, while "V=12b" or a line without "=" gives 0.
int VersionActualizadorInstalada(const TAplicacion& a) {
    QFile f(VersionFicheroActualizador(a));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // The limit keeps a file without line breaks from being read whole into memory.
    QString linea = QString::fromLatin1(f.readLine(4096));
    while (linea.endsWith(QLatin1Char('\n')) || linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
    const int igual = linea.indexOf(QLatin1Char('='));
    if (igual < 0) return 0;
    bool ok = false;
    // The number is trimmed because blanks may stand around it; ok separates a true 0 from text
    // that is no number, though both end as 0.
    const int v = linea.mid(igual + 1).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Hands out a reference to one function object that lives as long as the program, so an assignment
// through it changes the download for all later calls. It can be set to empty, which is why the
// caller tests it first.
std::function<bool(const QString&, bool)>& DescargaComponentes() {
    // The signed download road of the components.
    static std::function<bool(const QString&, bool)> f = ComprobarFicherosDescarga;
    return f;
}

// Reads in pieces of 64 KiB, so the size of the file does not matter for memory. An empty result
// means failure and nothing else: a file of no bytes still has a digest of 64 characters.
QString Sha256Fichero(const QString& Ruta) {
    QFile f(Ruta);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    // The owner frees the context on each of the early returns below.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return QString();
    while (!f.atEnd()) {
        const QByteArray trozo = f.read(1 << 16);
        // An empty piece is an error only when the file reports one. Without this test a failed
        // read could end in the digest of half a file.
        if (trozo.isEmpty() && f.error() != QFileDevice::NoError) return QString();
        if (EVP_DigestUpdate(ctx.get(), trozo.constData(), size_t(trozo.size())) != 1) return QString();
    }
    unsigned char suma[EVP_MAX_MD_SIZE];
    unsigned int largo = 0;
    if (EVP_DigestFinal_ex(ctx.get(), suma, &largo) != 1) return QString();
    // SHA-256 gives 32 bytes, hence 64 characters. toHex writes lower case, and the expected value
    // is lowered to match.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(suma), int(largo)).toHex());
}

bool IniciarActualizador(TAplicacion& a, int VersionActualiza, const QStringList& Argumentos) {
    const QString programa = ProgramaActualizador(a);
    const bool falta = !QFileInfo::exists(programa);
    // With version 3 installed, a wanted 5 fetches and a wanted 3 does not. An unreadable version
    // file counts as 0.
    if (falta || VersionActualizadorInstalada(a) < VersionActualiza) {
        // Its outcome is not tested: the checksum below decides.
        if (DescargaComponentes()) DescargaComponentes()(QStringLiteral("ACTUALIZA"), true);
    }
    const QString esperada = ServiciosWeb().Sha256Actualizador.trimmed().toLower();
    if (esperada.isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("No se puede comprobar el programa de actualización"),
                           QStringLiteral("La instalación no indica su suma de comprobación"));
        return false;
    }
    // Taken after the possible download, so it covers the file now on disk, whether just fetched
    // or there before.
    const QString suma = Sha256Fichero(programa);
    if (suma.isEmpty() || suma != esperada) {
        ui::Avisos().Aviso(QStringLiteral("El programa de actualización no es válido"),
                           QStringLiteral("Su suma de comprobación no coincide; no se ejecutará"));
        return false;
    }
    if (!os::IniciarSeparado(programa, Argumentos, QFileInfo(programa).absolutePath())) {
        ui::Avisos().Aviso(QStringLiteral("No se puede ejecutar el programa de actualización"), programa);
        return false;
    }
    return true;
}

// Runs from the cheap refusals to the costly steps: no call to the service when web services are
// off, and no dialog until the version has passed the tests below.
bool ComprobarNuevaVersion(TDatosChequearActualizacion& d) {
    TAplicacion& a = AplicacionObligatoria();
    // 1
    if (a.NoServiciosWeb) return false;
    // 2: the account user.
    QString usuario;
    // The order decides: with Velmora set and VelmoraVenta not, its user is taken even if empty,
    // and the other names are not tried.
    if (a.Velmora && !a.VelmoraVenta) usuario = a.UsuarioVelmora;
    else if (!a.UsuarioSaaS.isEmpty()) usuario = a.UsuarioSaaS;
    else if (!a.UsuarioZern.isEmpty()) usuario = a.UsuarioZern;
    // 3: any failure of the call means no new version.
    DatosEntradaAcceso2 entrada;
    entrada.Usuario = usuario;
    entrada.Programa = d.Programa;
    entrada.Tipo = d.Empresa;
    DatosComprobarActualizacion2 respuesta;
    try {
        respuesta = GetServicioUsuarios()->ComprobarActualizacion(entrada);
    } catch (const std::exception&) {
        respuesta = DatosComprobarActualizacion2();
    }
    const int disponible = respuesta.VersionDisponible;
    // 4-7
    if (disponible == 0) return false;
    // The key holds the version number, so a value stored under NOACT512 silences version 512 and
    // a later 513 is offered again.
    if (!LeerValorConfiguracionAplicacion(a.Aplicacion, QStringLiteral("NOACT") + QString::number(disponible)).isEmpty())
        return false;
    if (a.NoActualizar) return false;
    if (a.VersionPrograma >= disponible) return false;
    // 8
    TFormularioActualizacion dialogo;
    dialogo.NumeroP = d.Programa;
    dialogo.Version = disponible;
    dialogo.Execute();
    // Stored before the answer is tested, so the caller also sees a refusal. The returns above
    // leave the field as it came.
    d.Mantenimiento = dialogo.Salida;
    if (dialogo.Salida != 1) return false;
    // 9-10: the command line "<code><version> <program>" as two arguments.
    return IniciarActualizador(a, respuesta.VersionProgramaActualiza,
                               {a.Aplicacion + QString::number(disponible), QString::number(d.Programa)});
}

}  // namespace vkt
