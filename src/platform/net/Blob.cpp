/*
 * Uploads, downloads, lists and deletes blobs of Azure Blob Storage over its REST interface,
 * signing its requests with the shared key of the account. One account serves the whole process:
 * it is set first, kept behind a mutex and copied when an operation starts, so no lock is held
 * during network traffic. The public functions turn the container name into a valid one, check
 * blob names and pass their requests to Enviar, which builds the URL, the signature and the
 * headers. Failures reach the caller as false or nullopt, without the HTTP status.
 */
#include "platform/net/Blob.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QMutex>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>

#include "platform/net/Http.h"

namespace vkt::net {

namespace {

// Version of the REST interface the requests are written for.
constexpr char VersionServicio[] = "2021-08-06";

// Guards CuentaActual. The mutex is not recursive, so whatever runs while it is held, such as
// Valida when called from Cuenta, must not take it again.
QMutex& Cerrojo() {
    static QMutex m;
    return m;
}
std::optional<CuentaBlob>& CuentaActual() {
    static std::optional<CuentaBlob> c;
    return c;
}

bool EsLocal(const QString& host) {
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1");
}

// The base URL of the account (without trailing "/"); empty when the
// settings cannot give one. Plain http is accepted only on this machine (an
// emulator): the shared key signs a request but does not hide it.
QString BaseServicio(const CuentaBlob& c) {
    QString base = c.Endpoint.trimmed();
    if (base.isEmpty()) return QStringLiteral("https://%1.blob.core.windows.net").arg(c.Cuenta);
    while (base.endsWith(u'/')) base.chop(1);
    const QUrl u(base, QUrl::StrictMode);
    // Enviar appends the container and blob to the path of this base and rebuilds the origin from
    // scheme, host and port. A query or user information in the setting has no place in that, so
    // such a base is refused.
    if (!u.isValid() || u.host().isEmpty() || u.hasQuery() || !u.userInfo().isEmpty()) return {};
    const QString esquema = u.scheme().toLower();
    if (esquema == QLatin1String("https")) return base;
    if (esquema == QLatin1String("http") && EsLocal(u.host())) return base;
    return {};
}

// Gives the raw key bytes for the HMAC. Malformed Base64 gives an empty array, as an empty setting
// does, and callers take empty as "no usable key". Without the abort option, bad characters would
// be skipped and a different key would come out.
QByteArray ClaveDecodificada(const CuentaBlob& c) {
    const auto r = QByteArray::fromBase64Encoding(c.Clave.trimmed().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    return r ? *r : QByteArray();
}

// A blob name the request path can carry as it is: no empty, "." or ".."
// part and no backslash or control character, so that no URL normalisation
// can turn it into another name or container.
bool NombreBlobValido(const QString& nombre) {
    if (nombre.isEmpty() || nombre.size() > 1024) return false;
    for (QChar ch : nombre)
        if (ch.unicode() < 32 || ch == u'\\' || ch.unicode() == 127) return false;
    // Splitting at "/" yields an empty part for a leading, trailing or doubled slash, so "/a",
    // "a/" and "a//b" are all refused, while "a/b.pdf" passes.
    for (const QString& parte : nombre.split(u'/'))
        if (parte.isEmpty() || parte == QLatin1String(".") || parte == QLatin1String("..")) return false;
    return true;
}

using Parametros = QList<QPair<QString, QString>>;

// Returns the 32 raw bytes of HMAC-SHA256, which the caller encodes as Base64. An empty result
// means that the library call failed.
QByteArray Hmac256(const QByteArray& clave, const QByteArray& datos) {
    unsigned char salida[EVP_MAX_MD_SIZE];
    unsigned int longitud = 0;
    if (!HMAC(EVP_sha256(), clave.constData(), static_cast<int>(clave.size()),
              reinterpret_cast<const unsigned char*>(datos.constData()), static_cast<size_t>(datos.size()), salida,
              &longitud))
        return {};
    return QByteArray(reinterpret_cast<const char*>(salida), static_cast<int>(longitud));
}

// One signed request of the Blob service. Ruta is "/container" or
// "/container/blob" (not encoded).
struct Solicitud {
    QByteArray Metodo;
    QString Ruta;
    Parametros Consulta;
    CabecerasHttp Cabeceras;  // besides the date, version and signature
    QByteArray Cuerpo;
};

RespuestaHttp Enviar(const CuentaBlob& cuenta, const Solicitud& s) {
    RespuestaHttp fallo;
    const QString base = BaseServicio(cuenta);
    const QByteArray clave = ClaveDecodificada(cuenta);
    if (base.isEmpty() || clave.isEmpty()) {
        fallo.Error = QStringLiteral("Cuenta de almacenamiento no válida");
        return fallo;
    }
    const QUrl urlBase(base);
    // The path is encoded once and the same text serves the URL and the signature; if the two
    // differed, the service would refuse the request. "/" stays as it is, so "/docs/a b/c.pdf"
    // becomes "/docs/a%20b/c.pdf".
    const QByteArray ruta =
        QUrl::toPercentEncoding(urlBase.path(QUrl::FullyDecoded) + s.Ruta, QByteArrayLiteral("/"));

    QByteArray consulta;
    for (const auto& p : s.Consulta) {
        if (!consulta.isEmpty()) consulta += '&';
        consulta += QUrl::toPercentEncoding(p.first) + '=' + QUrl::toPercentEncoding(p.second);
    }
    QString origen = urlBase.scheme() + QStringLiteral("://") + urlBase.host();
    // port() is -1 when the base names no port, and the URL then carries none.
    if (urlBase.port() > 0) origen += u':' + QString::number(urlBase.port());
    const QString url = origen + QString::fromLatin1(ruta) +
                        (consulta.isEmpty() ? QString() : u'?' + QString::fromLatin1(consulta));

    CabecerasHttp cabeceras = s.Cabeceras;
    // The C locale keeps the day and month names in English whatever the language of the user, as
    // the HTTP date format demands. The time must be UTC, because 'GMT' is only literal text here.
    const QString fecha =
        QLocale::c().toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    cabeceras.append({QByteArray("x-ms-date"), fecha.toLatin1()});
    cabeceras.append({QByteArray("x-ms-version"), QByteArray(VersionServicio)});

    // Looks a header up without regard to case; a missing one gives an empty value. The fields
    // below are recognised by position alone, so an absent header must still contribute its empty
    // line, and the order of the lines must not change.
    auto valor = [&](const char* nombre) {
        for (const auto& c : cabeceras)
            if (c.first.compare(nombre, Qt::CaseInsensitive) == 0) return c.second;
        return QByteArray();
    };
    // String to sign of the shared-key scheme.
    QByteArray firma = s.Metodo + '\n';
    firma += valor("Content-Encoding") + '\n';
    firma += valor("Content-Language") + '\n';
    // A request without a body signs an empty length, not "0", as this version of the interface
    // expects.
    firma += (s.Cuerpo.isEmpty() ? QByteArray() : QByteArray::number(s.Cuerpo.size())) + '\n';
    firma += valor("Content-MD5") + '\n';
    firma += valor("Content-Type") + '\n';
    firma += QByteArray("\n");  // Date: x-ms-date is used
    firma += valor("If-Modified-Since") + '\n';
    firma += valor("If-Match") + '\n';
    firma += valor("If-None-Match") + '\n';
    firma += valor("If-Unmodified-Since") + '\n';
    firma += valor("Range") + '\n';
    QList<QPair<QByteArray, QByteArray>> propias;
    for (const auto& c : cabeceras)
        if (c.first.toLower().startsWith("x-ms-")) propias.append({c.first.toLower(), c.second.trimmed()});
    // The signature takes the x-ms- headers in lower case and sorted by name, for example
    // x-ms-blob-type, x-ms-date, x-ms-version. A header of that kind added after this point would
    // be sent but not signed.
    std::sort(propias.begin(), propias.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& c : propias) firma += c.first + ':' + c.second + '\n';
    // The resource is the account name followed by the encoded path. When the base URL has a path
    // of its own, that path is part of it too.
    firma += '/' + cuenta.Cuenta.toUtf8() + ruta;
    Parametros ordenados;
    for (const auto& p : s.Consulta) ordenados.append({p.first.toLower(), p.second});
    // Parameters are signed sorted and not encoded, one to a line, whereas the URL keeps the order
    // of the caller. A listing is sent as "restype=container&comp=list" and signed as "comp:list"
    // and then "restype:container".
    std::sort(ordenados.begin(), ordenados.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& p : ordenados) firma += '\n' + p.first.toUtf8() + ':' + p.second.toUtf8();

    const QByteArray hmac = Hmac256(clave, firma);
    if (hmac.isEmpty()) {
        fallo.Error = QStringLiteral("No se puede firmar la petición");
        return fallo;
    }
    // Added last, since the signature cannot cover itself.
    cabeceras.append({"Authorization", "SharedKey " + cuenta.Cuenta.toUtf8() + ':' + hmac.toBase64()});

    PeticionHttp p;
    p.Metodo = s.Metodo;
    p.Url = url;
    p.Cabeceras = cabeceras;
    p.Cuerpo = s.Cuerpo;
    p.SegundosConexion = cuenta.SegundosConexion;
    p.SegundosTotal = cuenta.SegundosTotal;
    return EnviarPeticion(p);
}

// The account for one operation; nullopt when none is set or it is not usable.
std::optional<CuentaBlob> Cuenta() {
    // The account is returned as a copy, so the caller can go on without the lock while another
    // thread replaces or clears the account.
    QMutexLocker l(&Cerrojo());
    const auto& c = CuentaActual();
    if (!c || !c->Valida()) return std::nullopt;
    return c;
}

// The container name of a request; empty when the name cannot be one.
QString Contenedor(const QString& nombre) { return NombreContenedorValido(nombre); }

bool PropiedadesContenedor(const CuentaBlob& c, const QString& contenedor) {
    const RespuestaHttp r = Enviar(c, {"GET", u'/' + contenedor, {{"restype", "container"}}, {}, {}});
    return r.Completada && r.Estado == 200;
}

bool CrearContenedorCon(const CuentaBlob& c, const QString& contenedor, bool privado) {
    CabecerasHttp cab;
    if (!privado) cab.append({QByteArray("x-ms-blob-public-access"), QByteArray("container")});
    const RespuestaHttp r = Enviar(c, {"PUT", u'/' + contenedor, {{"restype", "container"}}, cab, {}});
    // 409 is the answer for a container that already exists. It counts as success, so creation can
    // be repeated; the access level of the existing container is not changed by it.
    return r.Completada && (r.Estado == 201 || r.Estado == 409);
}

// Gives the last suffix with its dot and its case unchanged: "a.tar.gz" gives ".gz". A name
// without a suffix gives an empty string, so the result can be appended as it is.
QString Extension(const QString& archivo) {
    const QString sufijo = QFileInfo(archivo).suffix();
    return sufijo.isEmpty() ? QString() : u'.' + sufijo;
}

}  // namespace

bool CuentaBlob::Valida() const {
    // The name becomes part of the default host name, of the signature and of the Authorization
    // header, hence only lower-case ASCII letters and digits.
    if (Cuenta.isEmpty() || Cuenta.size() > 24) return false;
    for (QChar ch : Cuenta)
        if (!((ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9'))) return false;
    return !ClaveDecodificada(*this).isEmpty() && !BaseServicio(*this).isEmpty();
}

void EstablecerCuentaBlob(const CuentaBlob& cuenta) {
    QMutexLocker l(&Cerrojo());
    // Stored without a check: Cuenta tests it at each operation, so an unusable account shows up
    // as failing operations and not here.
    CuentaActual() = cuenta;
}

void OlvidarCuentaBlob() {
    QMutexLocker l(&Cerrojo());
    CuentaActual().reset();
}

std::optional<CuentaBlob> CuentaBlobEstablecida() {
    QMutexLocker l(&Cerrojo());
    return CuentaActual();
}

// Turns any text into a container name. Each run of other characters becomes one hyphen, and none
// is left at either end: "Facturas 2024 (A)" gives "facturas-2024-a". A result put through again
// stays the same, so callers may pass the raw or the converted name. Different texts can give the
// same container, as "a b" and "a_b" do.
QString NombreContenedorValido(const QString& nombre) {
    QString r;
    for (QChar ch : nombre.toLower()) {
        const bool valido = (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9');
        if (valido)
            r += ch;
        else if (!r.isEmpty() && !r.endsWith(u'-'))
            r += u'-';
    }
    // The cut comes before the trailing hyphens are removed, because it can itself leave a hyphen
    // at the end. Short names are then filled with zeros to 3 characters: "A" gives "a00".
    if (r.size() > 63) r.truncate(63);
    while (r.endsWith(u'-')) r.chop(1);
    // Text without a single usable character gives an empty name, which callers must treat as
    // failure; filling it up would send all such texts to one container "000".
    if (r.isEmpty()) return {};
    while (r.size() < 3) r += u'0';
    return r;
}

bool CrearContenedor(const QString& Contenedor_, bool Privado) {
    const auto c = Cuenta();
    const QString contenedor = Contenedor(Contenedor_);
    if (!c || contenedor.isEmpty()) return false;
    return CrearContenedorCon(*c, contenedor, Privado);
}

bool SubirArchivo(const QString& Contenedor_, const QString& Archivo, const QString& NombreBlob, bool Crear) {
    if (!QFileInfo(Archivo).isFile()) return false;
    const auto c = Cuenta();
    const QString contenedor = Contenedor(Contenedor_);
    if (!c || contenedor.isEmpty()) return false;

    QByteArray bytes;
    LeerBytesArchivo(Archivo, bytes);
    QString archivo = Archivo;
    if (Extension(Archivo).toUpper() == QLatin1String(".BMP")) {
        // Bitmaps are kept as JPEG; the conversion stays in memory.
        QImage imagen;
        if (!imagen.loadFromData(bytes, "BMP")) return false;
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        if (!imagen.save(&b, "JPG")) return false;
        bytes = jpeg;
        // Only the name changes, so that the blob extension and the content type below follow the
        // converted bytes: "foto.1.bmp" becomes "foto.1.jpg".
        archivo = QFileInfo(Archivo).completeBaseName() + QStringLiteral(".jpg");
    }
    // LeerBytesArchivo reports no error of its own: an unreadable file and an empty one both
    // arrive here as no bytes, and neither is uploaded.
    if (bytes.isEmpty()) {
        if (Crear) CrearContenedorCon(*c, contenedor, true);
        return false;
    }
    if (Crear && !CrearContenedorCon(*c, contenedor, true)) return false;
    if (!PropiedadesContenedor(*c, contenedor)) return false;

    // NombreBlob comes without an extension, which is taken from the file: "Doc1" with "Foto.BMP"
    // is stored as "doc1.jpg". Blob names are case-sensitive in the service, so they are stored in
    // lower case, and download and deletion lower the name they are given in the same way.
    const QString blob = (NombreBlob + Extension(archivo)).toLower();
    if (!NombreBlobValido(blob)) return false;
    CabecerasHttp cab{{"x-ms-blob-type", "BlockBlob"}};
    for (const QString& par : CabecerasContenido(archivo)) {
        // Split at the first "=" only, since the value can hold more of them, as in
        // attachment;filename="a.xlsx".
        const int igual = par.indexOf(u'=');
        const QString nombre = par.left(igual);
        const QByteArray valor = par.mid(igual + 1).toLatin1();
        if (nombre == QLatin1String("Content-Type"))
            cab.append({"Content-Type", valor});
        else if (nombre == QLatin1String("Content-Disposition"))
            cab.append({"x-ms-blob-content-disposition", valor});
    }
    const RespuestaHttp r = Enviar(*c, {"PUT", u'/' + contenedor + u'/' + blob, {}, cab, bytes});
    return r.Completada && r.Estado == 201;
}

bool DescargarArchivo(const QString& Contenedor_, const QString& NombreBlob, QByteArray& Contenido) {
    // Cleared first, so that after a failure the caller never finds old content. Unlike in
    // SubirArchivo, the blob name here must include its extension.
    Contenido.clear();
    const auto c = Cuenta();
    const QString contenedor = Contenedor(Contenedor_);
    const QString blob = NombreBlob.toLower();
    if (!c || contenedor.isEmpty() || !NombreBlobValido(blob)) return false;
    if (!PropiedadesContenedor(*c, contenedor)) return false;
    const QString ruta = u'/' + contenedor + u'/' + blob;
    const RespuestaHttp propiedades = Enviar(*c, {"HEAD", ruta, {}, {}, {}});
    if (!propiedades.Completada || propiedades.Estado != 200) return false;
    const RespuestaHttp r = Enviar(*c, {"GET", ruta, {}, {}, {}});
    if (!r.Completada || r.Estado != 200) return false;
    Contenido = r.Cuerpo;
    return true;
}

std::optional<QStringList> ListarArchivos(const QString& Contenedor_, const QString& Prefijo) {
    const auto c = Cuenta();
    const QString contenedor = Contenedor(Contenedor_);
    if (!c || contenedor.isEmpty()) return std::nullopt;
    QStringList nombres;
    QString marca;
    // Follow every page of the answer (a marker names the next one).
    for (int pagina = 0; pagina < 10000; ++pagina) {
        Parametros q{{"restype", "container"}, {"comp", "list"}};
        if (!Prefijo.isEmpty()) q.append({"prefix", Prefijo});
        if (!marca.isEmpty()) q.append({"marker", marca});
        const RespuestaHttp r = Enviar(*c, {"GET", u'/' + contenedor, q, {}, {}});
        // A failed page discards the names already collected: the caller gets the full list or
        // nullopt, and a partial list cannot pass for a complete one.
        if (!r.Completada || r.Estado != 200) return std::nullopt;
        QXmlStreamReader xml(r.Cuerpo);
        marca.clear();
        // Names of the elements now open, outermost first. It tells the Name directly inside a
        // Blob from a Name elsewhere in the answer.
        QStringList ruta;
        while (!xml.atEnd()) {
            const auto t = xml.readNext();
            if (t == QXmlStreamReader::StartElement) {
                ruta.append(xml.name().toString());
                if (ruta.size() >= 2 && ruta.last() == QLatin1String("Name") &&
                    ruta.at(ruta.size() - 2) == QLatin1String("Blob")) {
                    nombres.append(xml.readElementText());
                    // readElementText has already consumed the end tag, so no EndElement will
                    // follow for this element and it must be taken off the path here.
                    ruta.removeLast();
                } else if (ruta.size() == 2 && ruta.last() == QLatin1String("NextMarker")) {
                    marca = xml.readElementText();
                    ruta.removeLast();
                }
            } else if (t == QXmlStreamReader::EndElement) {
                if (!ruta.isEmpty()) ruta.removeLast();
            }
        }
        if (xml.hasError()) return std::nullopt;
        // An absent or empty NextMarker means that this was the last page.
        if (marca.isEmpty()) return nombres;
    }
    // The page limit ends a listing whose markers never run out, and that counts as failure.
    return std::nullopt;
}

bool BorrarArchivos(const QString& Contenedor_, const QString& NombreBlob, bool PorPrefijo) {
    const auto c = Cuenta();
    const QString contenedor = Contenedor(Contenedor_);
    if (!c || contenedor.isEmpty()) return false;
    QString prefijo = NombreBlob.toLower();
    if (PorPrefijo) {
        const int punto = prefijo.lastIndexOf(u'.');
        if (punto < 0) return false;  // an empty prefix would select every blob
        // The dot stays in the prefix: "foto1.jpg" gives "foto1.", which selects "foto1.png" but
        // not "foto10.jpg".
        prefijo = prefijo.left(punto + 1);
    }
    if (prefijo.isEmpty()) return false;
    if (!PropiedadesContenedor(*c, contenedor)) return false;
    const auto nombres = ListarArchivos(Contenedor_, prefijo);
    if (!nombres) return false;
    bool todos = true;
    // A failed deletion does not stop the loop; the rest are still tried and the result is false.
    // 404 counts as deleted, because the blob may have gone since the listing. With no matching
    // blob the result is true.
    for (const QString& nombre : *nombres) {
        if (!nombre.startsWith(prefijo) || !NombreBlobValido(nombre)) continue;
        const RespuestaHttp r = Enviar(*c, {"DELETE", u'/' + contenedor + u'/' + nombre, {}, {}, {}});
        if (!r.Completada || (r.Estado != 202 && r.Estado != 404)) todos = false;
    }
    return todos;
}

// Gives "Name=value" texts that SubirArchivo splits again. The type depends only on the extension,
// in any case; an unknown one is plain binary data.
QStringList CabecerasContenido(const QString& Archivo) {
    const QString ext = Extension(Archivo).toUpper();
    QString tipo = QStringLiteral("application/octet-stream");
    bool adjunto = false;
    if (ext == QLatin1String(".PDF"))
        tipo = QStringLiteral("application/pdf");
    else if (ext == QLatin1String(".JPG") || ext == QLatin1String(".JPEG"))
        tipo = QStringLiteral("image/jpeg");
    else if (ext == QLatin1String(".PNG"))
        tipo = QStringLiteral("image/png");
    else if (ext == QLatin1String(".DOC"))
        tipo = QStringLiteral("application/msword");
    else if (ext == QLatin1String(".DOCX")) {
        tipo = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
        adjunto = true;
    } else if (ext == QLatin1String(".XLS")) {
        tipo = QStringLiteral("application/vnd.ms-excel");
        adjunto = true;
    } else if (ext == QLatin1String(".XLSX")) {
        tipo = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        adjunto = true;
    }
    QStringList r{QStringLiteral("Content-Type=") + tipo};
    if (adjunto) {
        // The name goes inside a quoted header value: only printable ASCII
        // without quote or backslash can stand there.
        QString nombre;
        for (QChar ch : QFileInfo(Archivo).fileName()) {
            const ushort u = ch.unicode();
            if (u < 32 || u >= 127 || ch == u'"' || ch == u'\\') {
                // Characters from 127 up leave an underscore, while control characters, quotes and
                // backslashes are dropped: "Año.xlsx" becomes "A_o.xlsx".
                if (u >= 127) nombre += u'_';
                continue;
            }
            nombre += ch;
        }
        r.append(QStringLiteral("Content-Disposition=attachment;filename=\"") + nombre + u'"');
    }
    return r;
}

void LeerBytesArchivo(const QString& Archivo, QByteArray& Bytes) {
    Bytes.clear();
    QFile f(Archivo);
    if (!QFileInfo(Archivo).isFile() || !f.open(QIODevice::ReadOnly)) return;
    Bytes = f.readAll();
}

}  // namespace vkt::net
