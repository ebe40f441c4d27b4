#pragma once
// Outgoing mail over SMTP (libcurl with OpenSSL).
//
// Security rules of this layer:
// - TLS is either explicit (STARTTLS, required once asked for) or implicit
//   (port 465); the server's certificate and name are always verified,
//   against the system's authorities or the file given with
//   EstablecerFicheroCACorreo.
// - An account that signs in with user and password never talks in the clear:
//   STARTTLS is then required even when the account does not ask for TLS.
// - A subject, sender or recipient with a line break or another control
//   character is refused before connecting, so nothing typed can add headers
//   or SMTP commands.
// - The password is handed to libcurl only; it never appears in an error
//   text, and no protocol trace is written.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vkt::net {

struct CuentaCorreo {
    QString Servidor;  // host name or address, without scheme
    int Puerto = 25;
    bool Autenticada = false;
    QString Usuario, Clave;
    bool Seguro = false;  // TLS: implicit on port 465, STARTTLS on the others
    int SegundosConexion = 30;
    int SegundosEnvio = 300;
};

struct MensajeCorreo {
    QString Origen;            // sender address (From)
    QStringList Destinos;      // recipient addresses (To)
    QString Asunto;
    QString Texto;             // body, sent as one UTF-8 text part
    QStringList Adjuntos;      // paths of the files attached, in order
};

struct ResultadoCorreo {
    bool Enviado = false;
    QString Error;  // Spanish text for the user when not sent
};

// Certificate authorities trusted for the mail server (a PEM file); empty
// uses the system's. Tests point it at the authority of their local server.
void EstablecerFicheroCACorreo(const QString& Fichero);
QString FicheroCACorreo();

// Whether an address is acceptable in an envelope and a header: one "@",
// a non-empty local part and domain, no blanks, control characters or
// characters of the header syntax (<>(),;:"[]\).
bool DireccionCorreoValida(const QString& Direccion);

// The message as sent (RFC 5322 + MIME): headers, a text part and one base64
// part per attachment. Refuses (vkt::db::ErrorBD) a subject or an address
// with control characters, an invalid address and an unreadable attachment.
QByteArray ComponerMensaje(const MensajeCorreo& Mensaje);

// Sends the message; never throws. Checks every input before connecting.
ResultadoCorreo EnviarCorreo(const CuentaCorreo& Cuenta, const MensajeCorreo& Mensaje);

}  // namespace vkt::net
