/*
 * Sends one blocking HTTP or HTTPS request through a libcurl easy handle and gathers the answer.
 * EnviarPeticion checks the URL, method and headers before any connection, sets the handle up and
 * runs curl_easy_perform, which calls AlRecibirCabecera, AlRecibir and AlEnviar as data moves. The
 * callbacks share one Transferencia: the header callback resets it at every status line, and the
 * body callback picks memory or file when the first bytes arrive. Failures are returned in
 * RespuestaHttp::Error, and a response file is committed only after curl reports success.
 */
#include "platform/net/Http.h"

#include <curl/curl.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <memory>
#include <mutex>

#include "platform/net/ClienteCurl.h"

namespace vkt::net {

namespace {

// CR or LF would end the header line early and let the rest pass as another header, and a NUL
// would cut the C string handed to curl.
bool ValorDeCabeceraValido(const QByteArray& v) {
    for (char c : v)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

// Accepts printable ASCII without spaces or colons, and at least one character. EnviarPeticion
// applies it to the method as well, since that word goes into the request line as given.
bool NombreDeCabeceraValido(const QByteArray& n) {
    if (n.isEmpty()) return false;
    for (char c : n) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 32 || u >= 127 || c == ':') return false;
    }
    return true;
}

// State the curl callbacks share through their user pointer. It lives on the stack of
// EnviarPeticion, and its raw pointers are borrowed from there, so it must not outlast that call.
struct Transferencia {
    CURL* curl = nullptr;
    const PeticionHttp* peticion = nullptr;
    RespuestaHttp* respuesta = nullptr;
    QFile* origen = nullptr;
    // Writes to a temporary file; destroying it without commit() discards what was written.
    std::unique_ptr<QSaveFile> destino;
    bool aFichero = false;  // this answer's body goes to the file
    // The destination is chosen once per answer; a new status line clears this so that the next
    // answer chooses again.
    bool decidido = false;
    QString fallo;          // our own reason to stop the transfer
};

long EstadoActual(CURL* c) {
    long estado = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &estado);
    return estado;
}

size_t AlRecibir(char* datos, size_t tam, size_t n, void* usuario) {
    auto* t = static_cast<Transferencia*>(usuario);
    // Any return value other than this total makes curl abort with a write error, which is how the
    // failures below stop the transfer.
    const size_t total = tam * n;
    if (!t->decidido) {
        t->decidido = true;
        // The headers come before the body, so the status is already known at the first body
        // bytes. A 404 therefore goes to memory even when a file was asked for.
        const long estado = EstadoActual(t->curl);
        t->aFichero = !t->peticion->FicheroRespuesta.isEmpty() && estado >= 200 && estado < 300;
        if (t->aFichero) {
            t->destino = std::make_unique<QSaveFile>(t->peticion->FicheroRespuesta);
            if (!t->destino->open(QIODevice::WriteOnly)) {
                t->fallo = QStringLiteral("No se puede escribir el fichero %1").arg(t->peticion->FicheroRespuesta);
                return 0;
            }
        }
    }
    if (t->aFichero) {
        if (t->destino->write(datos, static_cast<qint64>(total)) != static_cast<qint64>(total)) {
            t->fallo = QStringLiteral("No se puede escribir el fichero %1").arg(t->peticion->FicheroRespuesta);
            return 0;
        }
        return total;
    }
    // Tested before appending, so the body never grows past the limit: with a limit of 10, 8 bytes
    // held and 4 arriving give 12 and stop the transfer, while 2 arriving are accepted.
    if (t->respuesta->Cuerpo.size() + static_cast<qint64>(total) > t->peticion->LimiteCuerpo) {
        t->fallo = QStringLiteral("La respuesta supera el tamaño admitido");
        return 0;
    }
    t->respuesta->Cuerpo.append(datos, static_cast<qsizetype>(total));
    return total;
}

size_t AlRecibirCabecera(char* datos, size_t tam, size_t n, void* usuario) {
    auto* t = static_cast<Transferencia*>(usuario);
    const size_t total = tam * n;
    // curl passes one header line per call without a terminating NUL, so the text is built from
    // the length.
    QByteArray linea(datos, static_cast<qsizetype>(total));
    linea = linea.trimmed();
    if (linea.startsWith("HTTP/")) {
        // A new answer (after a redirect or a 100 Continue): start again.
        t->respuesta->Cabeceras.clear();
        t->respuesta->Cuerpo.clear();
        t->destino.reset();  // never committed: nothing reaches the file
        t->decidido = false;
        return total;
    }
    const int dos = linea.indexOf(':');
    if (dos > 0) t->respuesta->Cabeceras.append({linea.left(dos).trimmed(), linea.mid(dos + 1).trimmed()});
    return total;
}

size_t AlEnviar(char* destino, size_t tam, size_t n, void* usuario) {
    auto* t = static_cast<Transferencia*>(usuario);
    // Reading 0 bytes at the end of the file is what tells curl that the body is over; only a
    // negative result is an error.
    const qint64 leidos = t->origen->read(destino, static_cast<qint64>(tam * n));
    if (leidos < 0) {
        t->fallo = QStringLiteral("No se puede leer el fichero %1").arg(t->peticion->FicheroCuerpo);
        return CURL_READFUNC_ABORT;
    }
    return static_cast<size_t>(leidos);
}

}  // namespace

QByteArray RespuestaHttp::Cabecera(const QByteArray& nombre) const {
    for (const auto& c : Cabeceras)
        if (c.first.compare(nombre, Qt::CaseInsensitive) == 0) return c.second;
    return {};
}

QString UrlSinDatos(const QString& url) {
    QUrl u(url);
    // The text itself is not returned here, because a URL that cannot be parsed cannot have its
    // user part or query removed.
    if (!u.isValid()) return QStringLiteral("(URL no válida)");
    return u.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

RespuestaHttp EnviarPeticion(const PeticionHttp& p) {
    RespuestaHttp r;
    const QUrl url(p.Url, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")) ||
        url.host().isEmpty()) {
        r.Error = QStringLiteral("Dirección no válida: %1").arg(UrlSinDatos(p.Url));
        return r;
    }
    if (!NombreDeCabeceraValido(p.Metodo)) {
        r.Error = QStringLiteral("Método no válido");
        return r;
    }
    // Remembers whether the caller gave a Content-Type; if not, curl's own is suppressed further
    // down.
    bool conTipo = false;
    for (const auto& c : p.Cabeceras) {
        // The value is never shown: it may be a key.
        if (!NombreDeCabeceraValido(c.first) || !ValorDeCabeceraValido(c.second)) {
            r.Error = QStringLiteral("Cabecera no válida: %1").arg(QString::fromLatin1(c.first.left(64)));
            return r;
        }
        if (c.first.compare("Content-Type", Qt::CaseInsensitive) == 0) conTipo = true;
    }

    IniciarCurl();
    // The deleter closes the handle on every early return below.
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        r.Error = QStringLiteral("No se puede iniciar la conexión");
        return r;
    }
    CURL* c = curl.get();
    Transferencia t;
    t.curl = c;
    t.peticion = &p;
    t.respuesta = &r;

    QFile origen;
    const QByteArray direccion = url.toEncoded();
    curl_easy_setopt(c, CURLOPT_URL, direccion.constData());
    // Keeps curl from using signals for its time-outs, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leaves TLS once it was asked for.
    const bool segura = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, segura ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, p.SeguirRedirecciones ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // curl reads 0 as its own default here and as no limit at all for the total time, so zero or
    // negative settings become 1 second (1000 ms).
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(qMax(1, p.SegundosConexion)) * 1000L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(qMax(1, p.SegundosTotal)) * 1000L);
    const QByteArray ca = QFile::encodeName(p.FicheroCA);
    VerificarServidor(c, ca);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AlRecibir);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, AlRecibirCabecera);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    char textoError[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, textoError);

    const QByteArray metodo = p.Metodo.toUpper();
    // A body file takes precedence over Cuerpo, which is then ignored.
    if (!p.FicheroCuerpo.isEmpty()) {
        origen.setFileName(p.FicheroCuerpo);
        if (!origen.open(QIODevice::ReadOnly)) {
            r.Error = QStringLiteral("No se puede leer el fichero %1").arg(p.FicheroCuerpo);
            return r;
        }
        t.origen = &origen;
        // Upload mode alone would send PUT; the custom request below puts the caller's method in
        // its place.
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, AlEnviar);
        curl_easy_setopt(c, CURLOPT_READDATA, &t);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(origen.size()));
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, metodo.constData());
    } else if (metodo == "GET" && p.Cuerpo.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else if (metodo == "HEAD") {
        // Tells curl that no body follows the headers; replacing only the method word would leave
        // it waiting for one.
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else {
        // Methods that carry a body send it, even an empty one, with its
        // length (a server may refuse a PUT without Content-Length).
        if (!p.Cuerpo.isEmpty() || metodo == "PUT" || metodo == "POST" || metodo == "PATCH") {
            // The explicit size lets the body hold NUL bytes. curl does not copy the data given by
            // POSTFIELDS, so p.Cuerpo must stay unchanged until the transfer ends.
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(p.Cuerpo.size()));
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, p.Cuerpo.constData());
        }
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, metodo.constData());
    }

    curl_slist* lista = nullptr;
    bool sinMemoria = false;
    auto anadir = [&](const QByteArray& linea) {
        // A failed append returns null and leaves the old list intact, so the old head is kept for
        // freeing.
        curl_slist* nueva = curl_slist_append(lista, linea.constData());
        if (nueva) lista = nueva; else sinMemoria = true;
    };
    // In curl's syntax "Name;" sends a header with an empty value, whereas "Name:" would remove
    // the header.
    for (const auto& cab : p.Cabeceras)
        anadir(cab.second.isEmpty() ? cab.first + ";" : cab.first + ": " + cab.second);
    // A name with nothing after the colon removes the header curl would add by itself. For a body
    // set with POSTFIELDS that would be a form Content-Type.
    anadir("Expect:");
    if (!conTipo) anadir("Content-Type:");
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> guardaLista(lista, curl_slist_free_all);
    if (sinMemoria) {
        r.Error = QStringLiteral("No hay memoria para la petición");
        return r;
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista);

    const CURLcode codigo = curl_easy_perform(c);
    // Read even after a failure: a transfer cut halfway still reports its status, and 0 means that
    // no answer came.
    r.Estado = static_cast<int>(EstadoActual(c));
    if (codigo != CURLE_OK) {
        r.Completada = false;
        // Our own reason goes first, since curl would report only a generic read or write error
        // for a stop made by a callback.
        r.Error = !t.fallo.isEmpty() ? t.fallo
                  : QStringLiteral("%1: %2")
                        .arg(UrlSinDatos(p.Url),
                             textoError[0] ? QString::fromUtf8(textoError).trimmed()
                                           : QString::fromUtf8(curl_easy_strerror(codigo)));
        if (t.destino) t.destino->cancelWriting();
        return r;
    }
    // An error status such as 404 also counts as completed; callers tell success apart with
    // Correcta().
    r.Completada = true;
    if (!p.FicheroRespuesta.isEmpty() && r.Estado >= 200 && r.Estado < 300) {
        if (!t.destino) {
            // A 2xx answer without a body: the file is written empty.
            t.destino = std::make_unique<QSaveFile>(p.FicheroRespuesta);
            if (!t.destino->open(QIODevice::WriteOnly)) {
                r.Completada = false;
                r.Error = QStringLiteral("No se puede escribir el fichero %1").arg(p.FicheroRespuesta);
                return r;
            }
        }
        // commit() puts the temporary file in place of the target, so an earlier file stays until
        // this point.
        if (!t.destino->commit()) {
            r.Completada = false;
            r.Error = QStringLiteral("No se puede escribir el fichero %1").arg(p.FicheroRespuesta);
        }
    }
    return r;
}

}  // namespace vkt::net
