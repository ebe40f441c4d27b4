#include "platform/net/Correo.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>
#include <memory>
#include <mutex>

#include "platform/db/DataSet.h"
#include "platform/net/ClienteCurl.h"

namespace vkt::net {

namespace {

FicheroCA ficheroCA;

bool tieneControl(const QString& t) {
    for (QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    return false;
}

// An ASCII text stays as it is; any other is an RFC 2047 encoded word.
QByteArray cabeceraTexto(const QString& t) {
    bool ascii = true;
    for (QChar c : t)
        if (c.unicode() > 0x7E) ascii = false;
    if (ascii) return t.toLatin1();
    return "=?utf-8?B?" + t.toUtf8().toBase64() + "?=";
}

QByteArray base64EnLineas(const QByteArray& datos) {
    const QByteArray b = datos.toBase64();
    QByteArray r;
    r.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (int i = 0; i < b.size(); i += 76) r += b.mid(i, 76) + "\r\n";
    return r;
}

// The file name of an attachment in its part headers (RFC 2231 when not ASCII).
QByteArray nombreAdjunto(const QString& nombre) {
    bool ascii = true;
    for (QChar c : nombre)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == u'"' || c == u'\\') ascii = false;
    if (ascii) return "filename=\"" + nombre.toLatin1() + "\"";
    return "filename*=utf-8''" + QUrl::toPercentEncoding(nombre);
}

QByteArray tipoAdjunto(const QString& nombre) {
    const QString ext = QFileInfo(nombre).suffix().toLower();
    if (ext == u"pdf") return "application/pdf";
    if (ext == u"xml" || ext == u"xsig") return "application/xml";
    if (ext == u"txt") return "text/plain";
    if (ext == u"jpg" || ext == u"jpeg") return "image/jpeg";
    if (ext == u"png") return "image/png";
    return "application/octet-stream";
}

void comprobarMensaje(const MensajeCorreo& m) {
    if (!DireccionCorreoValida(m.Origen))
        throw db::ErrorBD(QStringLiteral("La dirección de correo origen no es válida: %1").arg(m.Origen));
    if (m.Destinos.isEmpty()) throw db::ErrorBD(QStringLiteral("No se ha indicado la dirección de correo destino"));
    for (const QString& d : m.Destinos)
        if (!DireccionCorreoValida(d))
            throw db::ErrorBD(QStringLiteral("La dirección de correo destino no es válida: %1").arg(d));
    if (tieneControl(m.Asunto))
        throw db::ErrorBD(QStringLiteral("El asunto del mensaje no puede contener saltos de línea"));
}

struct Lectura {
    const QByteArray* datos;
    qsizetype pos = 0;
};

size_t leerDatos(char* destino, size_t tam, size_t n, void* usuario) {
    auto* l = static_cast<Lectura*>(usuario);
    const qsizetype quedan = l->datos->size() - l->pos;
    const qsizetype c = std::min<qsizetype>(quedan, static_cast<qsizetype>(tam * n));
    memcpy(destino, l->datos->constData() + l->pos, static_cast<size_t>(c));
    l->pos += c;
    return static_cast<size_t>(c);
}

QString textoError(CURLcode codigo, long respuesta, const char* detalle) {
    const char* const conectar = "No se ha podido conectar con el servidor de correo";
    const char* const certificado = "El certificado del servidor de correo no es válido";
    const char* const perdida = "Se ha perdido la conexión con el servidor de correo";
    return TextoErrorCurl(codigo,
                          {{CURLE_LOGIN_DENIED, "El servidor de correo ha rechazado el usuario o la contraseña"},
                           {CURLE_COULDNT_RESOLVE_HOST, "No se encuentra el servidor de correo"},
                           {CURLE_COULDNT_CONNECT, conectar},
                           {CURLE_OPERATION_TIMEDOUT, conectar},
                           {CURLE_USE_SSL_FAILED, "El servidor de correo no admite conexión segura (TLS)"},
                           {CURLE_PEER_FAILED_VERIFICATION, certificado},
                           {CURLE_SSL_CACERT_BADFILE, certificado},
                           {CURLE_SSL_CONNECT_ERROR, "No se ha podido establecer la conexión segura con el servidor de correo"},
                           {CURLE_SEND_ERROR, perdida},
                           {CURLE_RECV_ERROR, perdida},
                           {CURLE_GOT_NOTHING, perdida}},
                          "El servidor de correo ha rechazado el mensaje", respuesta, detalle);
}

struct LiberarCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberarLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

void EstablecerFicheroCACorreo(const QString& Fichero) { ficheroCA.Establecer(Fichero); }

QString FicheroCACorreo() { return ficheroCA.Fichero(); }

bool DireccionCorreoValida(const QString& d) {
    if (d.isEmpty() || d.size() > 254) return false;
    for (QChar c : d) {
        const ushort u = c.unicode();
        if (u <= 0x20 || u == 0x7F) return false;
        if (QStringLiteral("<>(),;:\"[]\\").contains(c)) return false;
    }
    const int arroba = d.indexOf(u'@');
    if (arroba <= 0 || arroba != d.lastIndexOf(u'@') || arroba == d.size() - 1) return false;
    const QString dominio = d.mid(arroba + 1);
    return !dominio.startsWith(u'.') && !dominio.endsWith(u'.') && !dominio.contains(QStringLiteral(".."));
}

QByteArray ComponerMensaje(const MensajeCorreo& m) {
    comprobarMensaje(m);
    const QByteArray frontera = "=_vkt_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray r;
    r += "Date: " + QLocale::c().toString(QDateTime::currentDateTime(), u"ddd, dd MMM yyyy hh:mm:ss ").toLatin1();
    {
        const int seg = QDateTime::currentDateTime().offsetFromUtc();
        const int min = std::abs(seg) / 60;
        r += (seg < 0 ? "-" : "+") + QByteArray::number(min / 60).rightJustified(2, '0') +
             QByteArray::number(min % 60).rightJustified(2, '0') + "\r\n";
    }
    r += "From: " + m.Origen.toLatin1() + "\r\n";
    r += "To: " + m.Destinos.join(QStringLiteral(", ")).toLatin1() + "\r\n";
    r += "Subject: " + cabeceraTexto(m.Asunto) + "\r\n";
    const QString dominio = m.Origen.section(u'@', 1);
    r += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + "@" + dominio.toLatin1() + ">\r\n";
    r += "MIME-Version: 1.0\r\n";
    r += "Content-Type: multipart/mixed; boundary=\"" + frontera + "\"\r\n\r\n";
    r += "--" + frontera + "\r\n";
    r += "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    r += base64EnLineas(m.Texto.toUtf8());
    for (const QString& ruta : m.Adjuntos) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            throw db::ErrorBD(QStringLiteral("No se puede leer el fichero adjunto %1").arg(ruta));
        const QByteArray datos = f.readAll();
        const QString nombre = QFileInfo(ruta).fileName();
        r += "--" + frontera + "\r\n";
        r += "Content-Type: " + tipoAdjunto(nombre) + "\r\n";
        r += "Content-Transfer-Encoding: base64\r\n";
        r += "Content-Disposition: attachment; " + nombreAdjunto(nombre) + "\r\n\r\n";
        r += base64EnLineas(datos);
    }
    r += "--" + frontera + "--\r\n";
    return r;
}

ResultadoCorreo EnviarCorreo(const CuentaCorreo& cuenta, const MensajeCorreo& mensaje) {
    ResultadoCorreo res;
    QByteArray datos;
    try {
        if (cuenta.Servidor.isEmpty() || tieneControl(cuenta.Servidor) ||
            cuenta.Servidor.contains(QRegularExpression(QStringLiteral("[\\s/@?#\\\\]"))))
            throw db::ErrorBD(QStringLiteral("El servidor de correo no es válido"));
        if (cuenta.Puerto <= 0 || cuenta.Puerto > 65535)
            throw db::ErrorBD(QStringLiteral("El puerto del servidor de correo no es válido"));
        if (cuenta.Autenticada && (tieneControl(cuenta.Usuario) || tieneControl(cuenta.Clave)))
            throw db::ErrorBD(QStringLiteral("El usuario o la contraseña de correo no son válidos"));
        datos = ComponerMensaje(mensaje);
    } catch (const db::ErrorBD& e) {
        res.Error = e.Mensaje();
        return res;
    }

    IniciarCurl();
    std::unique_ptr<CURL, LiberarCurl> c(curl_easy_init());
    if (!c) {
        res.Error = QStringLiteral("No se ha podido preparar el envío de correo");
        return res;
    }
    const bool implicito = cuenta.Seguro && cuenta.Puerto == 465;
    const QByteArray url = (implicito ? "smtps://" : "smtp://") + cuenta.Servidor.toUtf8() + ":" +
                           QByteArray::number(cuenta.Puerto);
    curl_easy_setopt(c.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Signing in needs TLS whatever the account says.
    if (!implicito)
        curl_easy_setopt(c.get(), CURLOPT_USE_SSL,
                         (cuenta.Seguro || cuenta.Autenticada) ? static_cast<long>(CURLUSESSL_ALL)
                                                               : static_cast<long>(CURLUSESSL_NONE));
    const QByteArray ca = FicheroCACorreo().toLocal8Bit();
    VerificarServidor(c.get(), ca);
    const QByteArray usuario = cuenta.Usuario.toUtf8(), clave = cuenta.Clave.toUtf8();
    if (cuenta.Autenticada) {
        curl_easy_setopt(c.get(), CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c.get(), CURLOPT_PASSWORD, clave.constData());
    }
    const QByteArray origen = "<" + mensaje.Origen.toUtf8() + ">";
    curl_easy_setopt(c.get(), CURLOPT_MAIL_FROM, origen.constData());
    std::unique_ptr<curl_slist, LiberarLista> destinos;
    for (const QString& d : mensaje.Destinos) {
        const QByteArray b = "<" + d.toUtf8() + ">";
        destinos.reset(curl_slist_append(destinos.release(), b.constData()));
    }
    curl_easy_setopt(c.get(), CURLOPT_MAIL_RCPT, destinos.get());
    Lectura lectura{&datos};
    curl_easy_setopt(c.get(), CURLOPT_READFUNCTION, leerDatos);
    curl_easy_setopt(c.get(), CURLOPT_READDATA, &lectura);
    curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::max(1, cuenta.SegundosConexion)));
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, static_cast<long>(std::max(1, cuenta.SegundosEnvio)));
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    char detalle[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, detalle);

    const CURLcode codigo = curl_easy_perform(c.get());
    if (codigo == CURLE_OK) {
        res.Enviado = true;
        return res;
    }
    long respuesta = 0;
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &respuesta);
    QString d = QString::fromUtf8(detalle);
    // libcurl's texts never carry the password; make sure of it all the same.
    if (!cuenta.Clave.isEmpty()) d.replace(cuenta.Clave, QStringLiteral("****"));
    res.Error = textoError(codigo, respuesta, d.toUtf8().constData());
    return res;
}

}  // namespace vkt::net
