#include "platform/net/Ftp.h"

#include <curl/curl.h>

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <mutex>

#include "platform/net/ClienteCurl.h"
#include "platform/os/Rutas.h"

namespace vkt::net {

namespace {

size_t descartar(char*, size_t tam, size_t n, void*) { return tam * n; }

size_t leerFichero(char* destino, size_t tam, size_t n, void* usuario) {
    auto* f = static_cast<QFile*>(usuario);
    const qint64 leidos = f->read(destino, static_cast<qint64>(tam * n));
    return leidos < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(leidos);
}

struct EstadoProgreso {
    const ProgresoFtp* progreso = nullptr;
    bool cancelado = false;
};

int progresoCurl(void* usuario, curl_off_t, curl_off_t, curl_off_t totalSubida, curl_off_t subidos) {
    auto* e = static_cast<EstadoProgreso*>(usuario);
    if (e->progreso && *e->progreso && !(*e->progreso)(subidos, totalSubida)) {
        e->cancelado = true;
        return 1;
    }
    return 0;
}

size_t escribirFichero(char* origen, size_t tam, size_t n, void* usuario) {
    auto* f = static_cast<QFile*>(usuario);
    const qint64 escritos = f->write(origen, static_cast<qint64>(tam * n));
    return escritos < 0 ? 0 : static_cast<size_t>(escritos);
}

int progresoBajada(void* usuario, curl_off_t totalBajada, curl_off_t bajados, curl_off_t, curl_off_t) {
    auto* e = static_cast<EstadoProgreso*>(usuario);
    if (e->progreso && *e->progreso && !(*e->progreso)(bajados, totalBajada)) {
        e->cancelado = true;
        return 1;
    }
    return 0;
}

FicheroCA ficheroCA;

QString textoError(CURLcode c, const char* detalle) {
    const char* const conectar = "No se ha podido conectar con el servidor FTP";
    return TextoErrorCurl(c,
                          {{CURLE_USE_SSL_FAILED, "El servidor FTP no admite conexión segura"},
                           {CURLE_LOGIN_DENIED, "El servidor FTP ha rechazado el usuario o la contraseña"},
                           {CURLE_COULDNT_RESOLVE_HOST, conectar},
                           {CURLE_COULDNT_CONNECT, conectar},
                           {CURLE_OPERATION_TIMEDOUT, conectar},
                           {CURLE_REMOTE_ACCESS_DENIED, "No se puede acceder a la carpeta del servidor FTP"},
                           {CURLE_REMOTE_FILE_NOT_FOUND, "El fichero no existe en el servidor FTP"},
                           {CURLE_ABORTED_BY_CALLBACK, "Transferencia cancelada"}},
                          "Error en la transferencia FTP", 0, detalle);
}

// Why a transfer of the remote file nombre cannot start; empty when it can.
QString rechazo(bool conectado, const QString& nombre) {
    if (!conectado) return QStringLiteral("No hay conexión con el servidor FTP");
    if (!os::EsNombreSeguro(nombre)) return QStringLiteral("El nombre del fichero remoto no es válido: %1").arg(nombre);
    return QString();
}

QStringList componentes(const QString& carpeta) {
    return carpeta.split(u'/', Qt::SkipEmptyParts);
}

}  // namespace

void EstablecerFicheroCAFtp(const QString& Fichero) { ficheroCA.Establecer(Fichero); }

QString FicheroCAFtp() { return ficheroCA.Fichero(); }

bool CarpetaRemotaValida(const QString& carpeta) {
    for (const QString& c : componentes(carpeta))
        if (!os::EsNombreSeguro(c)) return false;
    return true;
}

struct TClienteFtp::Datos {
    ServidorFtp servidor;
    CURL* curl = nullptr;
    QByteArray base;     // "ftp://host:port/"
    QByteArray carpeta;  // encoded folder path with trailing "/", or empty
    QByteArray usuario, clave;
    QByteArray ca;  // the extra authorities' file, or empty
    char detalle[CURL_ERROR_SIZE] = {0};

    void preparar() {
        curl_easy_reset(curl);
        detalle[0] = 0;
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, clave.constData());
        // A password goes only over TLS, unless the installation allows the clear.
        const bool exigir = !clave.isEmpty() && !servidor.SinCifrar;
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(exigir ? CURLUSESSL_ALL : CURLUSESSL_TRY));
        VerificarServidor(curl, ca);
        // TLS 1.2 at most: under 1.3 the server sends its session tickets after
        // the handshake, and an upload never reads its data connection; closing
        // it with them unread resets the connection, and the server may lose
        // the last bytes it had not yet read while still answering 226.
        curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_DEFAULT | CURL_SSLVERSION_MAX_TLSv1_2));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::max(1, servidor.SegundosConexion)));
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(1, servidor.SegundosInactividad)));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detalle);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, descartar);
    }

    // Runs the transfer of the remote file nombre of the current folder
    // prepared by the caller, with the progress it reports.
    CURLcode transferir(const QString& nombre, EstadoProgreso& estado, curl_xferinfo_callback funcion) {
        const QByteArray url = base + carpeta + QUrl::toPercentEncoding(nombre);
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, funcion);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &estado);
        return curl_easy_perform(curl);
    }

    // The size of the remote file nombre of the current folder, as the
    // server tells it; -1 when it does not.
    qint64 tamanoRemoto(const QString& nombre) {
        preparar();
        const QByteArray url = base + carpeta + QUrl::toPercentEncoding(nombre);
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_off_t tam = -1;
        if (curl_easy_perform(curl) != CURLE_OK ||
            curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tam) != CURLE_OK)
            return -1;
        return static_cast<qint64>(tam);
    }
};

TClienteFtp::TClienteFtp(const ServidorFtp& servidor) : d_(std::make_unique<Datos>()) {
    IniciarCurl();
    d_->servidor = servidor;
    d_->curl = curl_easy_init();
    d_->base = "ftp://" + servidor.Servidor.toUtf8() + "/";
    d_->usuario = servidor.Usuario.toUtf8();
    d_->clave = servidor.Clave.toUtf8();
    d_->ca = QFile::encodeName(FicheroCAFtp());
}

TClienteFtp::~TClienteFtp() {
    if (d_->curl) curl_easy_cleanup(d_->curl);
}

bool TClienteFtp::Conectar() {
    Error.clear();
    conectado_ = false;
    const QString s = d_->servidor.Servidor;
    if (!d_->curl || s.isEmpty() || s.contains(QRegularExpression(QStringLiteral("[\\s/@?#\\\\]")))) {
        Error = QStringLiteral("El servidor FTP no es válido");
        return false;
    }
    d_->preparar();
    curl_easy_setopt(d_->curl, CURLOPT_URL, d_->base.constData());
    curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 1L);
    const CURLcode c = curl_easy_perform(d_->curl);
    if (c != CURLE_OK) {
        Error = textoError(c, d_->detalle);
        return false;
    }
    conectado_ = true;
    d_->carpeta.clear();
    return true;
}

bool TClienteFtp::CambiarCarpeta(const QString& carpeta) {
    Error.clear();
    if (!conectado_) {
        Error = QStringLiteral("No hay conexión con el servidor FTP");
        return false;
    }
    if (!CarpetaRemotaValida(carpeta)) {
        Error = QStringLiteral("La carpeta del servidor FTP no es válida: %1").arg(carpeta);
        return false;
    }
    QByteArray ruta;
    for (const QString& c : componentes(carpeta)) ruta += QUrl::toPercentEncoding(c) + "/";
    d_->preparar();
    const QByteArray url = d_->base + ruta;
    curl_easy_setopt(d_->curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 1L);
    const CURLcode c = curl_easy_perform(d_->curl);
    if (c != CURLE_OK) {
        Error = textoError(c, d_->detalle);
        return false;
    }
    d_->carpeta = ruta;
    return true;
}

void TClienteFtp::Borrar(const QString& nombre) {
    if (!conectado_ || !os::EsNombreSeguro(nombre)) return;
    d_->preparar();
    const QByteArray url = d_->base + d_->carpeta;
    const QByteArray orden = "DELE " + nombre.toUtf8();
    curl_slist* lista = curl_slist_append(nullptr, orden.constData());
    curl_easy_setopt(d_->curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(d_->curl, CURLOPT_QUOTE, lista);
    curl_easy_perform(d_->curl);
    curl_easy_setopt(d_->curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(lista);
}

bool TClienteFtp::Subir(const QString& local, const QString& nombre, const ProgresoFtp& progreso) {
    cancelado_ = false;
    Error = rechazo(conectado_, nombre);
    if (!Error.isEmpty()) return false;
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly)) {
        Error = QStringLiteral("No se puede leer el fichero %1").arg(local);
        return false;
    }
    d_->preparar();
    EstadoProgreso estado{&progreso};
    curl_easy_setopt(d_->curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(d_->curl, CURLOPT_READFUNCTION, leerFichero);
    curl_easy_setopt(d_->curl, CURLOPT_READDATA, &f);
    curl_easy_setopt(d_->curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(f.size()));
    const CURLcode c = d_->transferir(nombre, estado, progresoCurl);
    cancelado_ = estado.cancelado;
    if (c != CURLE_OK) {
        Error = textoError(c, d_->detalle);
        return false;
    }
    // The server's 226 is not proof: a file it holds shorter than ours was
    // not sent, and it is removed rather than left truncated.
    const qint64 remoto = d_->tamanoRemoto(nombre);
    if (remoto >= 0 && remoto != f.size()) {
        Borrar(nombre);
        Error = QStringLiteral("El fichero %1 no ha llegado entero al servidor FTP").arg(nombre);
        return false;
    }
    return true;
}

bool TClienteFtp::Bajar(const QString& nombre, const QString& local, const ProgresoFtp& progreso) {
    cancelado_ = false;
    Error = rechazo(conectado_, nombre);
    if (!Error.isEmpty()) return false;
    QFile::remove(local);
    QFile f(local);
    if (!f.open(QIODevice::WriteOnly)) {
        Error = QStringLiteral("No se puede escribir el fichero %1").arg(local);
        return false;
    }
    d_->preparar();
    EstadoProgreso estado{&progreso};
    curl_easy_setopt(d_->curl, CURLOPT_WRITEFUNCTION, escribirFichero);
    curl_easy_setopt(d_->curl, CURLOPT_WRITEDATA, &f);
    CURLcode c = d_->transferir(nombre, estado, progresoBajada);
    // A transfer quicker than the library's progress calls still hears a
    // stop asked at its last byte.
    if (c == CURLE_OK && progreso && !estado.cancelado && !progreso(f.size(), f.size())) {
        estado.cancelado = true;
        c = CURLE_ABORTED_BY_CALLBACK;
    }
    cancelado_ = estado.cancelado;
    const bool escrito = f.flush() && f.error() == QFileDevice::NoError;
    f.close();
    if (c != CURLE_OK || !escrito) {
        Error = c != CURLE_OK ? textoError(c, d_->detalle) : QStringLiteral("No se puede escribir el fichero %1").arg(local);
        QFile::remove(local);
        return false;
    }
    return true;
}

void TClienteFtp::Desconectar() {
    if (!d_->curl) return;
    // A fresh handle drops the cached connection (QUIT is sent on cleanup).
    curl_easy_cleanup(d_->curl);
    d_->curl = curl_easy_init();
    conectado_ = false;
    d_->carpeta.clear();
}

}  // namespace vkt::net
