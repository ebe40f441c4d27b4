#include "platform/net/ClienteCurl.h"

#include <mutex>

namespace vkt::net {

void IniciarCurl() {
    static std::once_flag una;
    std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void VerificarServidor(CURL* c, const QByteArray& ca) {
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
}

void FicheroCA::Establecer(const QString& Fichero) {
    QMutexLocker l(&cerrojo_);
    fichero_ = Fichero;
}

QString FicheroCA::Fichero() const {
    QMutexLocker l(&cerrojo_);
    return fichero_;
}

QString TextoErrorCurl(CURLcode Codigo, std::initializer_list<TextoCodigo> Textos, const char* Otro, long Respuesta,
                       const char* Detalle) {
    QString t = QString::fromUtf8(Otro);
    for (const TextoCodigo& x : Textos)
        if (x.Codigo == Codigo) {
            t = QString::fromUtf8(x.Texto);
            break;
        }
    if (Respuesta > 0) t += QStringLiteral(" (%1)").arg(Respuesta);
    if (Detalle && *Detalle) t += QStringLiteral(": ") + QString::fromUtf8(Detalle).trimmed();
    return t;
}

}  // namespace vkt::net
