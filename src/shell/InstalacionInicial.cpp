#include "shell/InstalacionInicial.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/Aplicacion.h"
#include "app/Usuarios.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Instalacion.h"
#include "platform/os/Rutas.h"

namespace vkt {

namespace {

const QChar kSep(0x00FF);

// Disk and root folder of the program, from its Windows path
// ("C:\VKT\VKTGES\VKTGES.EXE" gives "C:" and "\VKT").
void DiscoYRaiz(QString& Disco, QString& Raiz) {
    const QString ruta = os::RutaEjecutable();
    Disco = ruta.size() > 1 && ruta[1] == QLatin1Char(':') ? ruta.left(2) : QStringLiteral("C:");
    QString carpeta = ruta.mid(Disco.size());
    carpeta = carpeta.left(carpeta.lastIndexOf(QLatin1Char('\\')));  // \VKT\VKTGES
    Raiz = carpeta.left(carpeta.lastIndexOf(QLatin1Char('\\')));     // \VKT
    if (Raiz.isEmpty()) Raiz = QStringLiteral("\\VKT");
}

// Writes a whole file (Windows-1252, CRLF lines) or nothing.
void Escribir(const QString& ruta, const QStringList& lineas) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QSaveFile f(ruta);
    QByteArray datos;
    for (const QString& l : lineas) datos += os::CodificarCp1252(l) + "\r\n";
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
        throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1").arg(ruta));
}

void Copiar(const QString& origen, const QString& destino) {
    QFile f(origen);
    if (!f.open(QIODevice::ReadOnly)) throw db::ErrorBD(QStringLiteral("No se puede leer el fichero %1").arg(origen));
    const QByteArray datos = f.readAll();
    QDir().mkpath(QFileInfo(destino).absolutePath());
    QSaveFile s(destino);
    if (!s.open(QIODevice::WriteOnly) || s.write(datos) != datos.size() || !s.commit())
        throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1").arg(destino));
}

}  // namespace

QString CarpetaCatalogoConstruido() {
    const QString variable = qEnvironmentVariable("VKT_CATALOGO");
    if (!variable.isEmpty()) return variable;
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& c : {dir + QStringLiteral("/programa"), dir + QStringLiteral("/../programa")})
        if (QFileInfo::exists(c + QStringLiteral("/VKTGES/CONFIG/VKTGES_F.VKT"))) return QDir::cleanPath(c);
    return {};
}

bool InstalarSiFalta(const QString& CarpetaCatalogo) {
    os::CargarDiscos();
    QString disco, raiz;
    DiscoYRaiz(disco, raiz);
    const QString base = os::RutaReal(disco + raiz);
    const QString app = QStringLiteral("VKTGES");
    if (QFileInfo::exists(base + QStringLiteral("/INSTALL.VKT"))) return false;

    // The catalogue first: without it there is nothing to open.
    if (!CarpetaCatalogo.isEmpty()) {
        QDirIterator it(CarpetaCatalogo, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString origen = it.next();
            const QString relativa = QDir(CarpetaCatalogo).relativeFilePath(origen);
            if (relativa.startsWith(QLatin1String(".."))) continue;
            Copiar(origen, base + QStringLiteral("/") + relativa);
        }
    }
    const QString config = base + QStringLiteral("/") + app + QStringLiteral("/CONFIG/");
    // Menus and option lists start empty: the utilities menu is always built.
    for (const char* fichero : {"VKTGES_R.VKT", "VKTGES_O.VKT"})
        if (!QFileInfo::exists(config + QString::fromLatin1(fichero))) Escribir(config + QString::fromLatin1(fichero), {});
    Escribir(config + app + QStringLiteral("_V.VKT"), {QStringLiteral("Gestión Comercial,1.0.0,,")});

    // The demonstration company: name, address, postal code, town, province,
    // tax id, password, currency (0 euros), users, structure check, year,
    // withdrawn.
    QStringList items = {QStringLiteral("Empresa de demostración"), QString(), QStringLiteral("0"), QString(), QString(),
                         QString(), QString(), QStringLiteral("0"), QString(), QStringLiteral("*"), QString(), QString()};
    Escribir(base + QStringLiteral("/") + app + QStringLiteral("/") + app + QStringLiteral(".VKT"),
             {QStringLiteral("BD") + QString::fromLatin1(CodigoEmpresaInicial) + QStringLiteral("=") + items.join(kSep)});
    const QString configuracion = base + QStringLiteral("/CONFIG.VKT");
    if (!QFileInfo::exists(configuracion)) Escribir(configuracion, {});
    // Last, so a failure above leaves no installation that looks complete.
    Escribir(base + QStringLiteral("/INSTALL.VKT"), {QStringLiteral("TIPOBD=2")});
    return true;
}

void CompletarInstalacionInicial(TAplicacion& Aplicacion) {
    if (!Aplicacion.HayVKTComun) return;
    if (LeerRegistro1(FicheroAdministrador, 1)) return;
    InsertarRegistro(FicheroAdministrador, QStringLiteral("1") + kSep + QStringLiteral("ADMINISTRADOR") + kSep + kSep +
                                               QStringLiteral("0"));
    Aplicacion.CerrarFichero(FicheroAdministrador);
}

}  // namespace vkt
