/*
 * Exercises mailing documents from the call down to the message that reaches the test mailbox, and
 * the dialogs that ask for recipient, subject and text. The fixture maps drive C: to a temporary
 * folder, records user notices and points the application at the mailbox. Delivery tests count the
 * messages before a send, then check the ones that came after, the return value and the notices.
 * The send functions return true on failure; false also covers a refusal or a cancelled dialog, so
 * arrival is checked separately. Delivery tests skip without a mail server, while the dialog tests
 * run anyway.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include "comun/CorreoPrueba.h"
#include "app/Aplicacion.h"
#include "app/Descargas.h"
#include "comun/AvisosPrueba.h"
#include "comun/Entorno.h"
#include "platform/net/Correo.h"
#include "platform/os/Rutas.h"
#include "platform/pdf/ProteccionPDF.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/EjecutorModelos.h"

using namespace vkt;

namespace {

using test::AvisosAnotados;


// A mail body breaks base64 into lines, while toBase64() gives one unbroken string. Removing the
// CRLF pairs lets a test look for the whole encoded file in the message.
QByteArray SinSaltos(QByteArray b) { return b.replace("\r\n", ""); }
QByteArray AsuntoCodificado(const QString& s) { return "=?utf-8?B?" + s.toUtf8().toBase64() + "?="; }

// Each test gets its own fixture object, so changes to app end with the test. The notice service,
// the disk roots, EnvioSilencioso and the CA file live outside the fixture and have to be reset in
// TearDown.
class EnvioCorreo : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EstablecerServicioAvisos(&avisos);
        // Paths written as C:\ENVIOS in the tests then resolve inside the temporary folder.
        os::EstablecerRaizDisco("C:", dir.Ruta());
        EnvioSilencioso = false;
        hayServidor = buzon.Disponible();
        test::UsarServidorCorreo(app, buzon.Origen);
    }
    // The notice service holds a pointer to the avisos member, so it must be cleared here, before
    // the fixture is destroyed.
    void TearDown() override {
        ui::EstablecerServicioAvisos(nullptr);
        net::EstablecerFicheroCACorreo(QString());
        os::OlvidarRaicesDisco();
        EnvioSilencioso = false;
    }
    // A one-page PDF listing, as the listing engine writes it.
    QString Listado(const QString& nombre) {
        const QString ruta = dir.Fichero(nombre);
        QPdfWriter w(ruta);
        QPainter p(&w);
        p.drawText(200, 200, "Listado de clientes");
        // Ending the painter finishes the PDF, so the file is complete before its path is used as
        // an attachment.
        p.end();
        return ruta;
    }

    // Each notice is one string, the message and its detail joined by "|"; a notice without detail
    // ends in the bar.
    AvisosAnotados avisos;
    test::CarpetaTemporal dir;
    TAplicacion app;
    test::BuzonPrueba buzon{"empresa"};
    bool hayServidor = false;
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave only the helper and the test would go on.
#define VKT_REQUIERE_SMTP() \
    if (!hayServidor) GTEST_SKIP() << "mail server not started (run scripts/test.sh)"

// One call produces two messages, the mail itself and the copy set up in app, both carrying the
// full attachment.
TEST_F(EnvioCorreo, ListadoEnPdfLlegaConSuAdjuntoYSuCopia) {
    VKT_REQUIERE_SMTP();
    const QString pdf = Listado("Documento.PDF");
    app.CopiaCorreo = true;
    app.CopiaEmail = "copias@vkt.example";
    app.CopiaAsunto = "COPIA";
    // Taken before sending, so that Nuevos looks only at messages that arrive after this point.
    const int antes = buzon.Mensajes().size();
    EXPECT_FALSE(EnviarEMail("cliente@uno.example, otro@dos.example", "Listado de clientes", "Adjunto el listado.", pdf));
    const auto nuevos = buzon.Nuevos(antes, 2);
    ASSERT_EQ(nuevos.size(), 2);
    EXPECT_TRUE(nuevos[0].contains("X-Envelope-To: cliente@uno.example,otro@dos.example"));
    EXPECT_TRUE(nuevos[0].contains("Subject: Listado de clientes\r\n"));
    EXPECT_TRUE(nuevos[0].contains("filename=\"Documento.PDF\""));
    EXPECT_TRUE(SinSaltos(nuevos[0]).contains(test::LeerBytes(pdf).toBase64()));
    EXPECT_TRUE(nuevos[1].contains("X-Envelope-To: copias@vkt.example\r\n"));
    // The copy's subject is CopiaAsunto, a space and the original subject: "COPIA" plus "Listado
    // de clientes".
    EXPECT_TRUE(nuevos[1].contains("Subject: COPIA Listado de clientes\r\n"));
    EXPECT_TRUE(SinSaltos(nuevos[1]).contains(test::LeerBytes(pdf).toBase64()));
    // Only the main mail is announced, with the recipients as the caller typed them, although the
    // envelope lists them without the space.
    EXPECT_EQ(avisos.Lineas, QStringList{"Se ha enviado correctamente el correo electrónico a la cuenta|"
                                         "cliente@uno.example, otro@dos.example"});
}

// An attachment that starts with an asterisk names a folder, and the files directly in it are
// attached one by one. The folder must work with and without a trailing backslash.
TEST_F(EnvioCorreo, AsteriscoYCarpetaAdjuntaCadaFichero) {
    VKT_REQUIERE_SMTP();
    QDir(dir.Ruta()).mkpath("ENVIOS");
    test::EscribirBytes(dir.Fichero("ENVIOS/F1.PDF"), "%PDF uno");
    test::EscribirBytes(dir.Fichero("ENVIOS/F1.XSIG"), "<xml/>");
    test::EscribirBytes(dir.Fichero("ENVIOS/F2.PDF"), "%PDF dos");
    QDir(dir.Ruta()).mkpath("ENVIOS/SUB");  // folders are not attached
    for (const char* adjunto : {"*C:\\ENVIOS", "*C:\\ENVIOS\\"}) {
        SCOPED_TRACE(adjunto);
        const int antes = buzon.Mensajes().size();
        EXPECT_FALSE(EnviarEMail("cliente@uno.example", "Facturas", "", adjunto));
        const auto nuevos = buzon.Nuevos(antes, 1);
        ASSERT_EQ(nuevos.size(), 1);
        for (const char* f : {"F1.PDF", "F1.XSIG", "F2.PDF"})
            EXPECT_TRUE(nuevos[0].contains(QByteArray("filename=\"") + f + "\"")) << f;
        // The search is case sensitive, so the "Subject:" header does not count as a match.
        EXPECT_FALSE(nuevos[0].contains("SUB"));
    }
}

// Each case spoils one thing and expects true, no message and an exact list of notices. Silent
// mode drops the notices of a failed send or a missing attachment, but a missing server
// configuration is still reported.
TEST_F(EnvioCorreo, FallosSeAvisanYDevuelvenNoEnviado) {
    VKT_REQUIERE_SMTP();
    const QString pdf = Listado("L.PDF");
    struct {
        const char* caso;
        std::function<void(TAplicacion&)> cambio;
        QString destino, asunto, adjunto;
        bool silencioso;
        QStringList esperados;  // messages; "*" stands for the server's error text
    } casos[] = {
        {"wrong password", [](TAplicacion& a) { a.PasswordSMTP = security::ProtegerSecreto("mala"); },
         "c@uno.example", "Listado", pdf, false,
         {"*", "Se ha producido un error al enviar el correo electrónico|"}},
        {"wrong password, silent", [](TAplicacion& a) { a.PasswordSMTP = "mala"; }, "c@uno.example", "Listado", pdf,
         true, {}},
        {"no server configured, even silent", [](TAplicacion& a) { a.ServidorSMTP.clear(); }, "c@uno.example",
         "Listado", pdf, true, {"No se han configurado los parámetros para realizar envíos por e-mail|"}},
        {"missing attachment", [](TAplicacion&) {}, "c@uno.example", "Listado", "C:\\NO\\EXISTE.PDF", false,
         {"El documento adjunto no existe|No se ha enviado el mensaje"}},
        {"missing attachment, silent", [](TAplicacion&) {}, "c@uno.example", "Listado", "C:\\NO\\EXISTE.PDF", true, {}},
        {"line break in subject", [](TAplicacion&) {}, "c@uno.example", "Listado\r\nBcc: x@y.example", pdf, false,
         {"*", "Se ha producido un error al enviar el correo electrónico|"}},
        {"line break in address", [](TAplicacion&) {}, "c@uno.example\r\nRCPT TO:<x@y.example>", "Listado", pdf, false,
         {"*", "Se ha producido un error al enviar el correo electrónico|"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The change made by a case may touch these two settings; they are put back at the end of
        // the loop so the next case fails only for its own reason.
        const QString servidor = app.ServidorSMTP, clave = app.PasswordSMTP;
        c.cambio(app);
        app.CopiaCorreo = true;  // a failed main mail sends no copy
        app.CopiaEmail = "copias@vkt.example";
        EnvioSilencioso = c.silencioso;
        avisos.Lineas.clear();
        const int antes = buzon.Mensajes().size();
        EXPECT_TRUE(EnviarEMail(c.destino, c.asunto, "texto", c.adjunto));
        EXPECT_TRUE(buzon.Nuevos(antes, 0).isEmpty());
        // Must be an ASSERT, since the loop below uses one index for both lists. An empty expected
        // list means that no notice at all may appear.
        ASSERT_EQ(avisos.Lineas.size(), c.esperados.size()) << avisos.Lineas.join(" / ").toStdString();
        for (int i = 0; i < c.esperados.size(); ++i) {
            if (c.esperados[i] == "*") {
                EXPECT_FALSE(avisos.Lineas[i].isEmpty());
                // The server's wording is left open, but the wrong password from the first case
                // must not show up in it.
                EXPECT_FALSE(avisos.Lineas[i].contains("mala"));
            } else {
                EXPECT_EQ(avisos.Lineas[i], c.esperados[i]);
            }
        }
        app.ServidorSMTP = servidor;
        app.PasswordSMTP = clave;
    }
}

// The copy goes to an invalid address: the result stays false, only the main mail arrives, and the
// success notice still comes, as the second of two.
TEST_F(EnvioCorreo, CopiaFallidaNoCambiaElResultado) {
    VKT_REQUIERE_SMTP();
    app.CopiaCorreo = true;
    app.CopiaEmail = "no es una dirección";
    app.CopiaAsunto = "COPIA";
    const int antes = buzon.Mensajes().size();
    EXPECT_FALSE(EnviarEMail("c@uno.example", "Sin adjunto", "texto", ""));
    EXPECT_EQ(buzon.Nuevos(antes, 1).size(), 1);
    ASSERT_EQ(avisos.Lineas.size(), 2);
    EXPECT_TRUE(avisos.Lineas[1].startsWith("Se ha enviado correctamente"));
}

TEST_F(EnvioCorreo, ModeloEnPdfPorCorreo) {
    VKT_REQUIERE_SMTP();
    app.DiscoLocal = "C:";
    app.RutaRaiz = "\\VKT";
    auto* motor = new TMotorModelosGrabacion;
    // The engine is owned by the module from here on; motor is only a way to look into it and is
    // valid until another engine is installed at the end of the test.
    EstablecerMotorModelos(std::unique_ptr<TMotorModelos>(motor));
    QString protegido;
    bool protegerBien = false;
    // The hook captures locals by reference, so it must be removed before the test returns.
    // Reading protegerBien at call time lets each case choose the answer.
    ServiciosModelosImpresion().EncriptarPDF = [&](const QString& f, const QString& p) {
        protegido = QFileInfo(f).fileName() + ":" + p;
        return protegerBien;
    };
    motor->FallaPDF = [](const QString& f) { return f.contains("NO_SE_PUEDE"); };
    const QString pdf = dir.Fichero("VKT/VKTGES/TEMP/Documento.PDF");
    // The result and the arrival are separate columns because they do not follow each other: a
    // refused protection returns false yet sends nothing, while a bad file name or an unwritten
    // PDF returns true.
    struct {
        const char* caso;
        QString nombre, password;
        bool proteger;
        bool resultado;
        bool llega;
        const char* adjunto;
    } casos[] = {
        {"default name", "", "", false, false, true, "Documento.PDF"},
        {"own name", "Factura 12", "", false, false, true, "Factura 12.PDF"},
        {"protection refused", "", "clave", false, false, false, ""},
        {"protected", "", "clave", true, false, true, "Documento.PDF"},
        {"name leaving the folder", "..\\..\\fuera", "", false, true, false, ""},
        {"name with a folder", "sub/x", "", false, true, false, ""},
        {"PDF not written", "NO_SE_PUEDE", "", false, true, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        protegerBien = c.proteger;
        protegido.clear();
        motor->Operaciones.clear();
        const int antes = buzon.Mensajes().size();
        EXPECT_EQ(EnviarModeloRaveEMail("Factura", "P1, P2", c.nombre, "cliente@uno.example", c.password, "Su factura",
                                        "Adjunta.", false),
                  c.resultado);
        const auto nuevos = buzon.Nuevos(antes, c.llega ? 1 : 0);
        ASSERT_EQ(nuevos.size(), c.llega ? 1 : 0);
        // The pages "P1, P2" are trimmed and prefixed with the report name. This is expected even
        // for rejected names, so the page list reaches the engine in failing cases too.
        EXPECT_TRUE(motor->Operaciones.contains("ListaPaginas Factura Factura.P1,Factura.P2"));
        if (!c.password.isEmpty()) EXPECT_EQ(protegido, "Documento.PDF:clave");
        if (c.llega) {
            EXPECT_TRUE(nuevos[0].contains(QByteArray("filename=\"") + c.adjunto + "\""));
            // A document with its own name is written to the same temporary folder as the default
            // one.
            const QString escrito = QFileInfo(pdf).dir().filePath(c.adjunto);
            EXPECT_TRUE(SinSaltos(nuevos[0]).contains(test::LeerBytes(escrito).toBase64()));
        }
    }
    EXPECT_FALSE(QFile::exists(dir.Fichero("fuera.PDF")));
    // The program's own protection: the document mailed is the protected
    // one; without the PDF library sending it unprotected is refused (the
    // proposal) and nothing is sent.
    ServiciosModelosImpresion().EncriptarPDF = nullptr;
    int previos = buzon.Mensajes().size();
    EXPECT_FALSE(EnviarModeloRaveEMail("Factura", "", "", "cliente@uno.example", "clave\\", "Su factura", "", false));
    const auto protegidos = buzon.Nuevos(previos, 1);
    ASSERT_EQ(protegidos.size(), 1);
    EXPECT_TRUE(pdf::PDFCifrado(pdf));
    EXPECT_TRUE(SinSaltos(protegidos[0]).contains(test::LeerBytes(pdf).toBase64()));
    // Reports only PDFTK as not installed, which makes the protection of the next call impossible.
    ServiciosDescargas().ComponenteInstalado = [](const QString& c) { return c != "PDFTK"; };
    previos = buzon.Mensajes().size();
    EXPECT_FALSE(EnviarModeloRaveEMail("Factura", "", "", "cliente@uno.example", "clave", "Su factura", "", false));
    ServiciosDescargas().ComponenteInstalado = nullptr;
    EXPECT_TRUE(buzon.Nuevos(previos, 0).isEmpty());
    // Asked first and cancelled: nothing is made or sent.
    motor->Operaciones.clear();
    // The dialog blocks the call below in its own event loop, so the key press must be queued
    // first; it runs once the dialog is the active modal window.
    QTimer::singleShot(0, [] {
        auto* v = dynamic_cast<VentanaEMailBase*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        QTest::keyClick(v, Qt::Key_Escape);
    });
    const int antes = buzon.Mensajes().size();
    EXPECT_FALSE(EnviarModeloRaveEMail("Factura", "", "", "cliente@uno.example", "", "Su factura", "", true));
    // The recorded operations were cleared before the call, so an empty list proves that the model
    // was not even started.
    EXPECT_TRUE(motor->Operaciones.isEmpty());
    EXPECT_TRUE(buzon.Nuevos(antes, 0).isEmpty());
    // Replacing the engine destroys the recording one, and motor must not be used after this.
    EstablecerMotorModelos(std::make_unique<TMotorModelosLienzo>());
    ServiciosModelosImpresion() = {};
}

// ---- dialogs --------------------------------------------------------------

TEST_F(EnvioCorreo, VentanaCompruebaAntesDeEnviar) {
    // Checks the validation behind the send button. A subject of blanks counts as missing, and a
    // missing server and a missing sender give the same notice.
    app.EMailEnvioDefecto = "defecto@vkt.example";
    struct {
        const char* caso;
        QString mail, asunto, servidor, origen;
        QString aviso;  // empty: accepted
    } casos[] = {
        {"no recipient", "", "Factura", "smtp.x", "a@b.example", "Debe indicar la dirección de Correo Electrónico|"},
        {"no subject", "c@d.example", " ", "smtp.x", "a@b.example",
         "No se ha indicado el asunto del mensaje de correo electrónico|"},
        {"no server", "c@d.example", "Factura", "", "a@b.example",
         "No se han configurado correctamente los parámetros de envío de correos|Debe configurarlo en "
         "'Procesos','Configurar puesto de trabajo'"},
        {"no sender", "c@d.example", "Factura", "smtp.x", "",
         "No se han configurado correctamente los parámetros de envío de correos|Debe configurarlo en "
         "'Procesos','Configurar puesto de trabajo'"},
        {"all given", "c@d.example", "Factura", "smtp.x", "a@b.example", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Set before the window is built, because its constructor already fills in the sender.
        app.ServidorSMTP = c.servidor;
        app.OrigenSMTP = c.origen;
        avisos.Lineas.clear();
        TFormularioEMail_2015 datos;
        TVentanaEMail_2015 v(datos);
        EXPECT_EQ(v.Mail->text(), "defecto@vkt.example");  // empty recipient: the workstation's default
        EXPECT_EQ(v.Origen->text(), c.origen);
        EXPECT_FALSE(v.Origen->isEnabled());
        v.Mail->setText(c.mail);
        v.Asunto->setText(c.asunto);
        // The window has to be shown, or the visibility check below would prove nothing: a refused
        // send keeps it open, an accepted one closes it.
        v.show();
        QTest::mouseClick(v.BotonEnviar, Qt::LeftButton);
        EXPECT_EQ(v.Enviar, c.aviso.isEmpty());
        EXPECT_EQ(avisos.Lineas.join(""), c.aviso);
        EXPECT_EQ(v.isVisible(), !c.aviso.isEmpty());
    }
}

TEST_F(EnvioCorreo, DialogoDevuelveLoEscritoYCancelarNoEnvia) {
    app.ServidorSMTP = "smtp.x";
    // Typed and sent.
    {
        TFormularioEMail datos;
        datos.Mail = "c@d.example";
        datos.Asunto = "Mensaje de prueba";
        // The message comes back wrapped at 60 characters and cut to 10 lines. Here 70 letters
        // become lines of 60 and 10, followed by 12 empty lines and "fin", 15 in all, so the last
        // five, "fin" among them, are lost.
        datos.Mensaje = QString(70, 'x') + "\n" + QString(12, '\n') + "fin";
        QTimer::singleShot(0, [] {
            auto* v = dynamic_cast<TVentanaEMail*>(QApplication::activeModalWidget());
            ASSERT_NE(v, nullptr);
            v->Asunto->setFocus();
            QTest::keyClick(v->Asunto, Qt::Key_Return);  // Enter moves to the next field
            EXPECT_EQ(v->focusWidget(), v->Mensaje);
            v->Asunto->setText("Otro asunto");
            QTest::mouseClick(v->BotonEnviar, Qt::LeftButton);
        });
        EXPECT_FALSE(datos.Execute());  // closing never sets OK: callers read Enviar
        EXPECT_TRUE(datos.Enviar);
        EXPECT_EQ(datos.Asunto, "Otro asunto");
        const QStringList lineas = datos.Mensaje.split('\n');
        EXPECT_EQ(lineas.size(), 10);
        EXPECT_EQ(lineas[0].size(), 60);
        EXPECT_EQ(lineas[1], QString(10, 'x'));
    }
    // Escape: not sent, the edits come back all the same.
    {
        TFormularioEMail_2015 datos;
        datos.Mail = "c@d.example";
        QTimer::singleShot(0, [] {
            auto* v = dynamic_cast<TVentanaEMail_2015*>(QApplication::activeModalWidget());
            ASSERT_NE(v, nullptr);
            v->Asunto->setText("Escrito");
            QTest::keyClick(v, Qt::Key_Escape);
        });
        datos.Execute();
        EXPECT_FALSE(datos.Enviar);
        // The fields are copied back on cancel as well, so changed data does not mean the user
        // agreed to send; only Enviar tells.
        EXPECT_EQ(datos.Asunto, "Escrito");
        EXPECT_EQ(datos.Mail, "c@d.example");
    }
}

}  // namespace
