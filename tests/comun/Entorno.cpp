#include "comun/Entorno.h"

#include <QFile>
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

QByteArray LeerBytes(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void EscribirBytes(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write test file");
    f.write(datos);
}

}  // namespace vkt::test
