#include "comun/Entorno.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <stdexcept>

namespace vkt::test {

CarpetaTemporal::CarpetaTemporal() : dir_(std::make_unique<QTemporaryDir>()) {
    if (!dir_->isValid()) throw std::runtime_error("cannot create a temporary folder");
}

ServidorFirebird ServidorFirebirdPruebas() {
    ServidorFirebird s;
    s.Servidor = qEnvironmentVariable("VKT_FB_SERVIDOR");
    s.Usuario = qEnvironmentVariable("VKT_FB_USUARIO", "SYSDBA");
    s.Clave = qEnvironmentVariable("VKT_FB_CLAVE");
    s.Carpeta = qEnvironmentVariable("VKT_FB_CARPETA");
    return s;
}

ServidorImpresion ServidorImpresionPruebas() {
    ServidorImpresion s;
    if (qEnvironmentVariable("CUPS_SERVER").isEmpty()) return s;
    s.Cola = qEnvironmentVariable("VKT_CUPS_COLA");
    s.Salida = qEnvironmentVariable("VKT_CUPS_SALIDA");
    return s;
}

std::unique_ptr<QLockFile> ReservarCola(const QString& cola) {
    auto c = std::make_unique<QLockFile>(QDir::temp().filePath("vkt-cups-" + cola + ".lock"));
    c->setStaleLockTime(0);
    return c->lock() ? std::move(c) : nullptr;
}

bool EsperarColaVacia(const QString& cola) {
    const QDeadlineTimer limite(60000);
    while (!limite.hasExpired()) {
        QProcess p;
        p.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), cola});
        if (p.waitForFinished(30000) && p.exitCode() == 0 && p.readAllStandardOutput().trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

QByteArray LeerBytes(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString TextoPdf(const QString& ruta) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

void EscribirBytes(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write test file");
    f.write(datos);
}

}  // namespace vkt::test
