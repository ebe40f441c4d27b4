#pragma once
// One HTTP(S) request, blocking, on libcurl. Shared by every network client of
// the program (blob storage, plain downloads ...).
//
//   net::PeticionHttp p;
//   p.Metodo = "PUT";
//   p.Url = "https://host/path?x=1";
//   p.Cabeceras.append({"Content-Type", "image/jpeg"});
//   p.Cuerpo = bytes;                  // or p.FicheroCuerpo = "/path/file"
//   p.FicheroRespuesta = "/path/out";  // optional: the body goes to a file
//   net::RespuestaHttp r = net::EnviarPeticion(p);
//   if (r.Completada && r.Estado == 201) ...
//
// Rules the layer keeps for every caller:
// - Only http and https URLs (also after redirects, which are followed only
//   when asked, at most 5). TLS certificates and host names are always
//   verified; FicheroCA may name extra trusted certificates (a test server).
// - Connect and total time-outs are always set (15 s and 120 s unless given).
// - Nothing is logged and no request header value is ever copied into an
//   error text, so a key or password in a header cannot leak through here.
//   Error texts also leave out the URL's query and user part.
// - A body sent from memory or from a file is sent with its exact length and
//   no "Expect: 100-continue"; curl adds no Content-Type of its own.
// - The body of a 2xx answer asked for a file is written to a file aside in
//   the same folder and put in place only when the whole answer arrived: a
//   failed or cut transfer leaves an earlier file untouched and no partial one.
//   The body of other answers stays in memory (Cuerpo) for diagnosis.
// - A body in memory larger than LimiteCuerpo ends the transfer with an error.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace vkt::net {

using CabecerasHttp = QList<QPair<QByteArray, QByteArray>>;

struct PeticionHttp {
    QByteArray Metodo = "GET";  // GET, HEAD, PUT, POST, DELETE ...
    QString Url;
    CabecerasHttp Cabeceras;    // sent in this order, as given
    QByteArray Cuerpo;          // the body, unless FicheroCuerpo is set
    QString FicheroCuerpo;      // send this file as the body
    QString FicheroRespuesta;   // write a 2xx answer's body to this file
    int SegundosConexion = 15;  // connect time-out
    int SegundosTotal = 120;    // whole-request time-out
    bool SeguirRedirecciones = false;
    QString FicheroCA;          // extra trusted certificates (PEM), optional
    qint64 LimiteCuerpo = 256LL * 1024 * 1024;
};

struct RespuestaHttp {
    bool Completada = false;  // an answer arrived whole (any status)
    int Estado = 0;           // HTTP status of the last answer
    QString Error;            // why it did not complete (empty when it did)
    CabecerasHttp Cabeceras;  // of the last answer, names as received
    QByteArray Cuerpo;        // the body, when not written to a file

    // The first header of that name (compared without case); empty when none.
    QByteArray Cabecera(const QByteArray& nombre) const;
    bool Correcta() const { return Completada && Estado >= 200 && Estado < 300; }
};

RespuestaHttp EnviarPeticion(const PeticionHttp& peticion);

// The URL without its user part, query and fragment, for error texts.
QString UrlSinDatos(const QString& url);

}  // namespace vkt::net
