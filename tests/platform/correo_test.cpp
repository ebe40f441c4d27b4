/*
 * Sends real messages with net::EnviarCorreo to an SMTP server named by environment variables and
 * checks both the returned result and what reached the server's mailbox. The fixture prepares an
 * account and a message that should be accepted, and the tests spoil one detail at a time.
 * Messages pile up in the mailbox, so a test counts them before sending: an unchanged count means
 * nothing was delivered, and a higher one marks where the new message starts. The CA file is set
 * apart from the account, so it stays in force between sends until it is set again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QUuid>

#include "comun/CorreoPrueba.h"
#include "comun/Entorno.h"
#include "platform/db/DataSet.h"
#include "platform/net/Correo.h"

using namespace vkt;

namespace {

// The local mail server of scripts/peers/smtp.sh, and this test's messages on it.
struct ServidorCorreo : test::BuzonPrueba {
    QString Servidor = qEnvironmentVariable("VKT_SMTP_SERVIDOR");
    int Puerto = qEnvironmentVariableIntValue("VKT_SMTP_PUERTO");
    QString Usuario = qEnvironmentVariable("VKT_SMTP_USUARIO");
    QString Clave = qEnvironmentVariable("VKT_SMTP_CLAVE");
    QString CA = qEnvironmentVariable("VKT_SMTP_CA");
    ServidorCorreo() : BuzonPrueba(QStringLiteral("origen")) {}
    // An unset or non-numeric port variable reads as 0, so it counts as no server. User, password
    // and CA are not looked at here.
    bool Disponible() const { return !Servidor.isEmpty() && Puerto > 0 && !Carpeta.isEmpty(); }
};

// A macro because GTEST_SKIP returns from the function it is written in; inside a helper function
// it would leave just the helper and the rest of SetUp would go on.
#define VKT_REQUIERE_SMTP(s) \
    if (!(s).Disponible()) GTEST_SKIP() << "mail server not started (run scripts/test.sh)"

// Base64 bodies are broken into lines in a message; with the CR LF pairs gone, the encoded content
// can be searched as one run. The parameter is a copy, so the caller's message keeps its line
// breaks.
QByteArray SinSaltos(QByteArray b) { return b.replace("\r\n", ""); }

class Correo : public ::testing::Test {
protected:
    void SetUp() override {
        VKT_REQUIERE_SMTP(srv);
        net::EstablecerFicheroCACorreo(srv.CA);
        cuenta.Servidor = srv.Servidor;
        cuenta.Puerto = srv.Puerto;
        cuenta.Autenticada = true;
        cuenta.Usuario = srv.Usuario;
        cuenta.Clave = srv.Clave;
        cuenta.Seguro = true;
        cuenta.SegundosConexion = 5;
        mensaje.Origen = srv.Origen;
        mensaje.Destinos = {"uno@cliente.example", "dos@cliente.example"};
        mensaje.Asunto = "Factura nº 12";
        mensaje.Texto = "Adjuntamos su factura.\nUn saludo.";
    }
    // Runs after a skipped SetUp too. Tests leave different CA files set, and that setting would
    // otherwise outlive the fixture.
    void TearDown() override { net::EstablecerFicheroCACorreo(QString()); }
    ServidorCorreo srv;
    net::CuentaCorreo cuenta;
    net::MensajeCorreo mensaje;
    test::CarpetaTemporal dir;
};

TEST_F(Correo, EnviaPorTlsConAdjuntoYCuenta) {
    QByteArray pdf = "%PDF-1.4\n";
    // As 7 and 256 share no factor, 256 steps go through every byte value (0, 7, 14, ... and 259
    // wraps to 3), so 5000 bytes hold them all many times.
    for (int i = 0; i < 5000; ++i) pdf += char(i * 7);  // binary, with "\r\n.\r\n"-like bytes
    // A line with a single dot ends the data of an SMTP message; sent raw, this attachment would
    // be cut before "fin".
    pdf += "\r\n.\r\nfin";
    test::EscribirBytes(dir.Fichero("Listado ñ.PDF"), pdf);
    mensaje.Adjuntos = {dir.Fichero("Listado ñ.PDF")};
    const int antes = srv.Mensajes().size();
    const auto r = net::EnviarCorreo(cuenta, mensaje);
    ASSERT_TRUE(r.Enviado) << r.Error.toStdString();
    const auto nuevos = srv.Nuevos(antes, 1);
    ASSERT_EQ(nuevos.size(), 1);
    const QByteArray m = nuevos[0];
    EXPECT_TRUE(m.contains("X-Envelope-To: uno@cliente.example,dos@cliente.example"));
    EXPECT_TRUE(m.contains("X-Auth: " + srv.Usuario.toUtf8()));
    EXPECT_TRUE(m.contains("Subject: =?utf-8?B?" + QString("Factura nº 12").toUtf8().toBase64() + "?="));
    // The name travels as percent-encoded UTF-8: the space is %20 and the ñ its two bytes C3 B1.
    // The upper-case extension must still give the PDF type checked next.
    EXPECT_TRUE(m.contains("filename*=utf-8''Listado%20%C3%B1.PDF"));
    EXPECT_TRUE(m.contains("Content-Type: application/pdf"));
    EXPECT_TRUE(SinSaltos(m).contains(pdf.toBase64()));
    EXPECT_TRUE(SinSaltos(m).contains(QString("Adjuntamos su factura.\nUn saludo.").toUtf8().toBase64()));
}

TEST_F(Correo, FallosDelServidorSeExplicanSinLaClave) {
    struct {
        const char* caso;
        std::function<void(net::CuentaCorreo&)> cambio;
        const char* texto;
    } casos[] = {
        {"wrong password", [](net::CuentaCorreo& c) { c.Clave = "mala-clave"; }, "usuario o la contraseña"},
        {"untrusted certificate", [](net::CuentaCorreo&) { net::EstablecerFicheroCACorreo("/etc/ssl/certs/ca-certificates.crt"); },
         "certificado"},
        {"no server", [](net::CuentaCorreo& c) { c.Puerto = 1; }, "No se ha podido conectar"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        net::CuentaCorreo c = cuenta;
        // The certificate case replaces this setting, which is not part of the copied account, so
        // each round puts the good one back before its change.
        net::EstablecerFicheroCACorreo(srv.CA);
        caso.cambio(c);
        const int antes = srv.Mensajes().size();
        const auto r = net::EnviarCorreo(c, mensaje);
        EXPECT_FALSE(r.Enviado);
        EXPECT_TRUE(r.Error.contains(caso.texto)) << r.Error.toStdString();
        // Looks for the password of the changed copy, the one really used: "mala-clave" in the
        // first case, the configured one in the others.
        EXPECT_FALSE(r.Error.contains(c.Clave)) << "the password must never reach an error text";
        EXPECT_EQ(srv.Mensajes().size(), antes);
    }
}

TEST_F(Correo, LaCuentaAutenticadaNuncaVaEnClaro) {
    // The account asks for no TLS, yet it signs in: STARTTLS is required all
    // the same, so with an untrusted server certificate nothing is sent...
    cuenta.Seguro = false;
    net::EstablecerFicheroCACorreo("/etc/ssl/certs/ca-certificates.crt");
    const int antes = srv.Mensajes().size();
    EXPECT_FALSE(net::EnviarCorreo(cuenta, mensaje).Enviado);
    EXPECT_EQ(srv.Mensajes().size(), antes);
    // ...and with the trusted one it goes over TLS.
    net::EstablecerFicheroCACorreo(srv.CA);
    // The account is the same as in the refused send and just the CA file differs, so the
    // certificate check is what stopped the first one.
    EXPECT_TRUE(net::EnviarCorreo(cuenta, mensaje).Enviado);
    // Without sign-in and without TLS the server takes plain mail.
    cuenta.Autenticada = false;
    // The TLS send has added a message since the first count; reusing that count would make
    // nuevos[0] the signed-in message.
    const int antes2 = srv.Mensajes().size();
    EXPECT_TRUE(net::EnviarCorreo(cuenta, mensaje).Enviado);
    const auto nuevos = srv.Nuevos(antes2, 1);
    ASSERT_EQ(nuevos.size(), 1);
    EXPECT_TRUE(nuevos[0].contains("X-Auth: \r\n"));
}

TEST_F(Correo, EntradasPeligrosasSeRechazanAntesDeConectar) {
    struct {
        const char* caso;
        std::function<void(net::MensajeCorreo&, net::CuentaCorreo&)> cambio;
    } casos[] = {
        {"CR LF in subject", [](auto& m, auto&) { m.Asunto = "Hola\r\nBcc: otro@x.example"; }},
        {"LF in subject", [](auto& m, auto&) { m.Asunto = "Hola\nX: y"; }},
        {"LF in recipient", [](auto& m, auto&) { m.Destinos = {"a@b.example\nRCPT TO:<c@d.example>"}; }},
        {"CR in sender", [](auto& m, auto&) { m.Origen = "a@b.example\r"; }},
        {"two addresses in one", [](auto& m, auto&) { m.Destinos = {"a@b.example,c@d.example"}; }},
        {"angle brackets", [](auto& m, auto&) { m.Destinos = {"a@b.example> <c@d.example"}; }},
        {"no recipient", [](auto& m, auto&) { m.Destinos.clear(); }},
        {"no at sign", [](auto& m, auto&) { m.Destinos = {"cliente.example"}; }},
        {"missing attachment", [](auto& m, auto&) { m.Adjuntos = {"/no/existe.pdf"}; }},
        {"host with path", [](auto&, auto& c) { c.Servidor = "127.0.0.1/x"; }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Message and account are both copied anew, so a case fails for its own change and not for
        // one left by the case before.
        net::MensajeCorreo m = mensaje;
        net::CuentaCorreo c = cuenta;
        caso.cambio(m, c);
        const int antes = srv.Mensajes().size();
        const auto r = net::EnviarCorreo(c, m);
        EXPECT_FALSE(r.Enviado);
        EXPECT_FALSE(r.Error.isEmpty());
        EXPECT_EQ(srv.Mensajes().size(), antes);
    }
    // Composing a message directly reports a bad subject by throwing, where EnviarCorreo returns
    // it in Error. The lambda spoils a copy, leaving the fixture's message as it was.
    EXPECT_THROW(net::ComponerMensaje([&] {
                     auto m = mensaje;
                     m.Asunto = "a\r\nb";
                     return m;
                 }()),
                 db::ErrorBD);
}

}  // namespace
