#pragma once
// What the mail, file-transfer and web clients share of libcurl: its start,
// the check of the server's certificate, the file of extra authorities a
// client is told to trust, and the text of a failed transfer.
#include <curl/curl.h>

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <initializer_list>

namespace vkt::net {

// libcurl set up once for the whole program.
void IniciarCurl();

// The server's certificate and name are checked against the system's
// authorities and, when `ca` names a file, against those it holds too.
void VerificarServidor(CURL* c, const QByteArray& ca);

// A file of extra certificate authorities, set once and read by every
// transfer of a client (from any thread).
class FicheroCA {
public:
    void Establecer(const QString& Fichero);
    QString Fichero() const;

private:
    mutable QMutex cerrojo_;
    QString fichero_;
};

// The message of a code, for a client's own table of texts.
struct TextoCodigo {
    CURLcode Codigo;
    const char* Texto;
};

// The text of the code by the table (`Otro` for a code it lacks), then the
// server's reply code when there is one, then libcurl's own detail.
QString TextoErrorCurl(CURLcode Codigo, std::initializer_list<TextoCodigo> Textos, const char* Otro, long Respuesta,
                       const char* Detalle);

}  // namespace vkt::net
