#pragma once
// The loopback mail server of scripts/peers/smtp.sh, as the tests reach it.
#include <QString>

#include "app/Aplicacion.h"
#include "platform/net/Correo.h"
#include "platform/security/SecretoProtegido.h"

namespace vkt::test {

// True when the mail server runs (its port is known to the tests).
inline bool HayServidorCorreo() { return !qEnvironmentVariable("VKT_SMTP_PUERTO").isEmpty(); }

// Points the application's mail settings at that server: signed in over TLS,
// its test authority trusted, the password kept protected as the workstation
// settings store it, and Origen as the sender.
inline void UsarServidorCorreo(TAplicacion& app, const QString& Origen) {
    net::EstablecerFicheroCACorreo(qEnvironmentVariable("VKT_SMTP_CA"));
    app.ServidorSMTP = qEnvironmentVariable("VKT_SMTP_SERVIDOR");
    app.PuertoSMTP = qEnvironmentVariableIntValue("VKT_SMTP_PUERTO");
    app.UsuarioSMTP = qEnvironmentVariable("VKT_SMTP_USUARIO");
    app.PasswordSMTP = security::ProtegerSecreto(qEnvironmentVariable("VKT_SMTP_CLAVE"));
    app.AutentificadaSMTP = true;
    app.SeguroSSLSMTP = true;
    app.OrigenSMTP = Origen;
}

}  // namespace vkt::test
