/*
 * Drives the FTP client against a local server whose address, account and home folder come from
 * the environment; without them the tests are skipped. The tests connect, change to ftp_test and
 * transfer or delete files, then look at the server's folder directly on disk through inicio. The
 * certificate authority is set apart from the client and its server data, so it has to be in place
 * before connecting. Failed operations return false and leave their reason in Error.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "comun/Entorno.h"
#include "platform/net/Ftp.h"

using namespace vkt;

namespace {

// The local FTP server of scripts/peers/ftp.sh (TLS required, under the
// tests' certificate authority).
class Ftp : public ::testing::Test {
protected:
    // Sets the authority again before each test, since SinTLSNoSeEnviaLaClave ends by clearing it.
    void SetUp() override {
        net::EstablecerFicheroCAFtp(qEnvironmentVariable("VKT_FTP_CA"));
        servidor.Servidor = qEnvironmentVariable("VKT_FTP_SERVIDOR");
        servidor.Usuario = qEnvironmentVariable("VKT_FTP_USUARIO");
        servidor.Clave = qEnvironmentVariable("VKT_FTP_CLAVE");
        servidor.SegundosConexion = 5;
        inicio = qEnvironmentVariable("VKT_FTP_CARPETA");
        if (servidor.Servidor.isEmpty() || inicio.isEmpty())
            GTEST_SKIP() << "FTP server not started (run scripts/test.sh)";
        QDir(inicio).mkpath("ftp_test");
    }
    // The working account; tests that need a wrong password or another address change a copy.
    net::ServidorFtp servidor;
    // The server's home folder as a local path, so a result can be checked without trusting the
    // client's own answer.
    QString inicio;
    test::CarpetaTemporal dir;
};

// A password goes only over TLS: the same account on a server that does not
// offer it is refused unless the installation allows the clear; an
// authority the client does not trust refuses the TLS server too.
TEST_F(Ftp, SinTLSNoSeEnviaLaClave) {
    const QString plano = qEnvironmentVariable("VKT_FTP_SERVIDOR_PLANO");
    if (plano.isEmpty()) GTEST_SKIP() << "FTP server without TLS not started (run scripts/test.sh)";
    // An empty error means the text is not checked, as for the untrusted certificate, where only
    // the refusal matters.
    struct {
        const char* caso;
        QString servidor;
        bool sinCifrar;
        QString ca;
        bool conecta;
        const char* error;
    } casos[] = {
        {"TLS server", servidor.Servidor, false, qEnvironmentVariable("VKT_FTP_CA"), true, ""},
        {"plain server", plano, false, qEnvironmentVariable("VKT_FTP_CA"), false,
         "El servidor FTP no admite conexión segura"},
        {"plain server allowed", plano, true, qEnvironmentVariable("VKT_FTP_CA"), true, ""},
        {"untrusted certificate", servidor.Servidor, false, QString(), false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Must come before the client connects, or the row would run with the authority of the
        // previous one.
        net::EstablecerFicheroCAFtp(c.ca);
        net::ServidorFtp s = servidor;
        s.Servidor = c.servidor;
        s.SinCifrar = c.sinCifrar;
        net::TClienteFtp cliente(s);
        EXPECT_EQ(cliente.Conectar(), c.conecta) << cliente.Error.toStdString();
        if (*c.error) {
            EXPECT_TRUE(cliente.Error.startsWith(QString::fromUtf8(c.error))) << cliente.Error.toStdString();
        }
        // Changing folder shows that the session is usable and not merely open.
        if (cliente.Conectado()) {
            EXPECT_TRUE(cliente.CambiarCarpeta("ftp_test"));
        }
    }
    net::EstablecerFicheroCAFtp(QString());
}

TEST_F(Ftp, SubeSobrescribeYBorra) {
    QByteArray datos;
    // The values run from 0 to 250 and so include zero, CR and LF, which a text-mode transfer
    // could alter. A period of 251 does not line up with power-of-two blocks, so a lost or
    // repeated block shows.
    for (int i = 0; i < 300000; ++i) datos += char(i % 251);
    test::EscribirBytes(dir.Fichero("a.bin"), datos);
    test::EscribirBytes(QDir(inicio).filePath("ftp_test/a.bin"), "old contents, longer than nothing");

    net::TClienteFtp c(servidor);
    ASSERT_TRUE(c.Conectar()) << c.Error.toStdString();
    ASSERT_TRUE(c.CambiarCarpeta("/ftp_test")) << c.Error.toStdString();
    qint64 ultimo = -1, total = 0;
    // The progress function gets the bytes sent and the total, and returns true to go on. The last
    // call must report the whole size, or ultimo would differ from 300000.
    ASSERT_TRUE(c.Subir(dir.Fichero("a.bin"), "a.bin", [&](qint64 h, qint64 t) {
        ultimo = h;
        total = t;
        return true;
    })) << c.Error.toStdString();
    EXPECT_EQ(test::LeerBytes(QDir(inicio).filePath("ftp_test/a.bin")), datos);
    EXPECT_EQ(ultimo, datos.size());
    EXPECT_EQ(total, datos.size());

    c.Borrar("a.bin");
    EXPECT_FALSE(QFile::exists(QDir(inicio).filePath("ftp_test/a.bin")));
    c.Borrar("a.bin");  // a missing file is no error
    // An empty progress function is accepted and the upload runs to its end.
    EXPECT_TRUE(c.Subir(dir.Fichero("a.bin"), "b.bin", {}));

    // The test server keeps half of a "truncado..." file and still answers
    // 226: the upload fails and leaves no truncated file behind.
    EXPECT_FALSE(c.Subir(dir.Fichero("a.bin"), "truncado.bin", {}));
    EXPECT_TRUE(c.Error.contains("no ha llegado entero")) << c.Error.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(inicio).filePath("ftp_test/truncado.bin")));
}

TEST_F(Ftp, ElProgresoPuedeDetenerLaSubida) {
    // Eight megabytes leave plenty to send when the progress function returns false at 100000
    // bytes.
    test::EscribirBytes(dir.Fichero("grande.bin"), QByteArray(8 * 1024 * 1024, 'x'));
    net::TClienteFtp c(servidor);
    ASSERT_TRUE(c.Conectar());
    ASSERT_TRUE(c.CambiarCarpeta("ftp_test"));
    EXPECT_FALSE(c.Subir(dir.Fichero("grande.bin"), "grande.bin", [](qint64 h, qint64) { return h < 100000; }));
    // Tells a stop that was asked for from a failed transfer, as Subir returns false for both.
    EXPECT_TRUE(c.Cancelado());
}

TEST_F(Ftp, FallosDeConexionCarpetaYNombres) {
    {
        auto s = servidor;
        s.Clave = "mala";
        net::TClienteFtp c(s);
        EXPECT_FALSE(c.Conectar());
        EXPECT_TRUE(c.Error.contains("usuario o la contraseña")) << c.Error.toStdString();
        // The message may name the cause but must not repeat the password.
        EXPECT_FALSE(c.Error.contains("mala"));
    }
    {
        auto s = servidor;
        s.Servidor = "127.0.0.1:1";
        net::TClienteFtp c(s);
        EXPECT_FALSE(c.Conectar());
    }
    net::TClienteFtp c(servidor);
    ASSERT_TRUE(c.Conectar());
    test::EscribirBytes(dir.Fichero("x.txt"), "x");
    struct {
        const char* carpeta;
        bool valida;
    } carpetas[] = {{"/no_existe", false}, {"../..", false}, {"ftp_test/../..", false},
                    {"//ftp_test//", true}, {"", true}};
    // One connection serves all the rows, so a refused folder must leave it usable for the next.
    // "ftp_test/../.." starts in a valid folder but ends above the home folder, and is refused.
    for (const auto& k : carpetas) {
        SCOPED_TRACE(k.carpeta);
        EXPECT_EQ(c.CambiarCarpeta(k.carpeta), k.valida);
    }
    // A name must be a plain file name. In the last one the CR LF would end the FTP command and
    // start a DELE as a second one.
    for (const char* nombre : {"../fuera.txt", "sub/x.txt", "..", "a\r\nDELE b"}) {
        SCOPED_TRACE(nombre);
        EXPECT_FALSE(c.Subir(dir.Fichero("x.txt"), nombre, {}));
    }
    EXPECT_FALSE(QFile::exists(QDir(inicio).filePath("../fuera.txt")));
    c.Desconectar();
    // After Desconectar the client does not connect again by itself; the upload just fails.
    EXPECT_FALSE(c.Subir(dir.Fichero("x.txt"), "x.txt", {}));
}

TEST_F(Ftp, BajaUnFicheroYUnFalloNoDejaNada) {
    QByteArray datos;
    for (int i = 0; i < 200000; ++i) datos += char(i % 253);
    test::EscribirBytes(QDir(inicio).filePath("ftp_test/bajada.bin"), datos);
    net::TClienteFtp c(servidor);
    ASSERT_TRUE(c.Conectar());
    ASSERT_TRUE(c.CambiarCarpeta("ftp_test"));
    const QString local = dir.Fichero("bajada.bin");
    // Old local contents show that the download replaces the file and does not add to it.
    test::EscribirBytes(local, "contenido anterior que debe desaparecer");
    ASSERT_TRUE(c.Bajar("bajada.bin", local, {})) << c.Error.toStdString();
    EXPECT_EQ(test::LeerBytes(local), datos);

    // Its own big file: the upload test stops a "grande.bin" half-way in the same folder.
    // A missing remote file, a stop asked by the progress, a name leaving the folder.
    struct Caso {
        const char* nombre;
        net::ProgresoFtp progreso;
    } casos[] = {{"no_existe.bin", {}}, {"grande_bajada.bin", [](qint64 h, qint64) { return h < 100000; }}, {"../fuera.bin", {}}};
    // Large enough for the progress function to stop it half-way.
    test::EscribirBytes(QDir(inicio).filePath("ftp_test/grande_bajada.bin"), QByteArray(8 * 1024 * 1024, 'x'));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Written again in each round, because a failed transfer removes the file and the next
        // case needs it present to show whether it was touched.
        test::EscribirBytes(local, "anterior");
        EXPECT_FALSE(c.Bajar(k.nombre, local, k.progreso));
        EXPECT_FALSE(c.Error.isEmpty());
        // A refused name changes nothing; a failed transfer leaves no file.
        EXPECT_EQ(QFile::exists(local), QString(k.nombre) == "../fuera.bin");
    }
}

}  // namespace
