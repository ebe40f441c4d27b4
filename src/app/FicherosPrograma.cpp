#include "app/FicherosPrograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <exception>

#include "app/Aplicacion.h"
#include "app/Version.h"
#include "data/Configuracion.h"
#include "platform/db/Conexion.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Rutas.h"

namespace vkt {

namespace {

const QString kListaSumas = QStringLiteral("PROGRAMA.VKT");
const QString kFirmador = QStringLiteral("VKTFIR/VKTFIR");

// Every file of the program's copy, as paths relative to it ("/"-separated).
QStringList Relativos(const QString& carpeta) {
    QStringList lista;
    QDirIterator it(carpeta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relativa = QDir(carpeta).relativeFilePath(it.next());
        if (!relativa.startsWith(QLatin1String(".."))) lista << relativa;
    }
    lista.sort();
    return lista;
}

// A model the user may design again (number 100 or above) or a designed
// report: the installation's own once it differs from what was copied.
bool EsDisenable(const QString& relativa) {
    static const QRegularExpression modelo(QStringLiteral("^[^/]+/[A-Za-z]+[1-9][0-9][0-9]\\.RAV$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return modelo.match(relativa).hasMatch() || relativa.contains(QLatin1String("/REPORTS/"), Qt::CaseInsensitive);
}

QMap<QString, QString> LeerSumas(const QString& raiz) {
    QMap<QString, QString> sumas;
    QFile f(raiz + QLatin1Char('/') + kListaSumas);
    if (!f.open(QIODevice::ReadOnly)) return sumas;
    for (const QByteArray& linea : f.readAll().split('\n')) {
        const QString l = os::DecodificarCp1252(linea).trimmed();
        const int igual = int(l.lastIndexOf(QLatin1Char('=')));
        if (igual > 0) sumas.insert(l.left(igual), l.mid(igual + 1));
    }
    return sumas;
}

void EscribirTodo(const QString& ruta, const QByteArray& datos) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
        throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1").arg(ruta));
}

void EscribirSumas(const QString& raiz, const QMap<QString, QString>& sumas) {
    QByteArray datos;
    for (auto i = sumas.cbegin(); i != sumas.cend(); ++i)
        datos += os::CodificarCp1252(i.key() + QLatin1Char('=') + i.value()) + "\r\n";
    EscribirTodo(raiz + QLatin1Char('/') + kListaSumas, datos);
}

QString RutaVersion(const QString& raiz, const QString& aplicacion) {
    return raiz + QLatin1Char('/') + aplicacion + QStringLiteral("/CONFIG/") + aplicacion + QStringLiteral("_V.VKT");
}

// The line of the version file; empty when there is none.
QString LineaVersion(const QString& raiz, const QString& aplicacion) {
    QFile f(RutaVersion(raiz, aplicacion));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QString linea = os::DecodificarCp1252(f.readLine(4096));
    while (linea.endsWith(QLatin1Char('\n')) || linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
    return linea;
}

void Copiar(const QString& origen, const QString& destino) {
    if (!CopiarFicheroPrograma(origen, destino))
        throw db::ErrorBD(QStringLiteral("No se puede copiar el fichero %1 a %2").arg(origen, destino));
}

}  // namespace

QString VersionFicherosPrograma() { return QStringLiteral("1.0.1"); }

QString CarpetaFicherosPrograma() {
    const QString variable = qEnvironmentVariable("VKT_CATALOGO");
    if (!variable.isEmpty()) return variable;
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& c : {dir + QStringLiteral("/programa"), dir + QStringLiteral("/../programa")})
        if (QFileInfo::exists(c + QStringLiteral("/VKTGES/CONFIG/VKTGES_F.VKT"))) return QDir::cleanPath(c);
    return {};
}

bool CopiarFicheroPrograma(const QString& Origen, const QString& Destino) {
    QFile f(Origen);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray datos = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    QDir().mkpath(QFileInfo(Destino).absolutePath());
    QSaveFile s(Destino);
    if (!s.open(QIODevice::WriteOnly) || s.write(datos) != datos.size()) return false;
    // Before the commit, so the file never appears without them.
    s.setPermissions(f.permissions());
    return s.commit();
}

void CopiarFicherosPrograma(const QString& Carpeta, const QString& Raiz) {
    QMap<QString, QString> sumas;
    for (const QString& relativa : Relativos(Carpeta)) {
        const QString origen = Carpeta + QLatin1Char('/') + relativa;
        Copiar(origen, Raiz + QLatin1Char('/') + relativa);
        sumas.insert(relativa, Sha256Fichero(origen));
    }
    EscribirSumas(Raiz, sumas);
}

bool ActualizarFicherosPrograma(const QString& Carpeta, const QString& Raiz, const QString& Aplicacion) {
    if (Carpeta.isEmpty() || !QFileInfo(Carpeta).isDir()) return false;
    // Without a version file the installation's files are not known to be
    // the program's: nothing is replaced.
    const QString linea = LineaVersion(Raiz, Aplicacion);
    if (linea.isEmpty()) return false;
    QStringList items = linea.split(QLatin1Char(','));
    if (NumeroVersion(items.value(1)) >= NumeroVersion(VersionFicherosPrograma())) return false;

    const QMap<QString, QString> anteriores = LeerSumas(Raiz);
    QMap<QString, QString> sumas = anteriores;
    for (const QString& relativa : Relativos(Carpeta)) {
        const QString origen = Carpeta + QLatin1Char('/') + relativa;
        const QString destino = Raiz + QLatin1Char('/') + relativa;
        const QString nueva = Sha256Fichero(origen);
        if (QFileInfo::exists(destino)) {
            const QString actual = Sha256Fichero(destino);
            if (actual == nueva) {
                sumas.insert(relativa, nueva);
                continue;
            }
            // The user's own design stays, with the sum it was copied with.
            if (EsDisenable(relativa) && anteriores.value(relativa) != actual) continue;
        }
        Copiar(origen, destino);
        sumas.insert(relativa, nueva);
    }
    EscribirSumas(Raiz, sumas);
    // The mark last: a start cut short above tries again.
    while (items.size() < 4) items << QString();
    items[1] = VersionFicherosPrograma();
    EscribirTodo(RutaVersion(Raiz, Aplicacion), os::CodificarCp1252(items.join(QLatin1Char(','))) + "\r\n");
    return true;
}

bool InstalarFirmadorPrograma(const TAplicacion& Aplicacion) {
    const QString carpeta = CarpetaFicherosPrograma();
    if (carpeta.isEmpty()) return false;
    const QString origen = carpeta + QLatin1Char('/') + kFirmador;
    if (!QFileInfo(origen).isFile()) return false;
    QString destino;
    try {
        destino = os::RutaReal(Aplicacion.DiscoPrograma + Aplicacion.RutaRaiz + QStringLiteral("\\VKTFIR\\VKTFIR"));
    } catch (const std::exception&) {
        return false;
    }
    return !destino.isEmpty() && CopiarFicheroPrograma(origen, destino);
}

}  // namespace vkt
