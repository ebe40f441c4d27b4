/*
 * Drives a batch file transfer from start to finish in both directions and checks its result code
 * and the files it leaves behind. A test starts a transfer with a mode (0 uploads, 1 downloads), a
 * remote folder and some flags, adds files to the queue, then runs it. Queue, form and disk
 * mapping are reached through free functions rather than a test's own object, so the order start,
 * add, run matters. The form must be looked up before the run, because it is gone afterwards.
 * Tests that need a server skip themselves when its environment variables are empty.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "platform/net/Ftp.h"
#include "platform/os/Rutas.h"
#include "recordbar/Dialogos.h"
#include "shell/Transferencias.h"

using namespace vkt;

namespace {

// Uploads go to the FTP server of scripts/peers/ftp.sh, downloads come from
// the web server of scripts/peers/http.sh; the workstation's temporary folder
// is C:\TEMP of a temporary folder.
class Transferencias : public ::testing::Test {
protected:
    // An environment variable that is not set reads as an empty string, which HayFtp and HayWeb
    // take to mean that there is no server.
    void SetUp() override {
        net::EstablecerFicheroCAFtp(qEnvironmentVariable("VKT_FTP_CA"));
        os::EstablecerRaizDisco("C:", dir.Ruta());
        QDir(dir.Ruta()).mkpath("TEMP");
        app.RutaTemporales = "C:\\TEMP";
        app.IpFtp = qEnvironmentVariable("VKT_FTP_SERVIDOR");
        app.UserFTP = qEnvironmentVariable("VKT_FTP_USUARIO");
        app.PassFTP = qEnvironmentVariable("VKT_FTP_CLAVE");
        app.IPDescargas = qEnvironmentVariable("VKT_HTTP_URL");
        ftpCarpeta = qEnvironmentVariable("VKT_FTP_CARPETA");
        webCarpeta = qEnvironmentVariable("VKT_HTTP_CARPETA");
    }
    // The mapping of C: made in SetUp is not part of the fixture, so it is dropped here, while dir
    // still exists.
    void TearDown() override { os::OlvidarRaicesDisco(); }
    // Each test has remote folders of its own (tests run at the same time):
    // "lote" on the FTP server and "Manuales" on the web server stand for
    // <name>_<test>.
    static QString DeLaPrueba(const char* nombre) {
        return QString(nombre) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // Call it once per test: it appends lote to ftpCarpeta, so a second call would nest one folder
    // in another. The remote folder is removed and made again, so files from an earlier run cannot
    // satisfy a check.
    bool HayFtp() {
        if (app.IpFtp.isEmpty() || ftpCarpeta.isEmpty()) return false;
        QDir(ftpCarpeta + "/" + lote).removeRecursively();
        QDir(ftpCarpeta).mkpath(lote);
        ftpCarpeta += "/" + lote;
        return true;
    }
    // Same contract as HayFtp, for the web server's folder: one call per test, after which
    // webCarpeta points to the test's own empty folder.
    bool HayWeb() {
        if (app.IPDescargas.isEmpty() || webCarpeta.isEmpty()) return false;
        QDir(webCarpeta + "/" + manuales).removeRecursively();
        QDir(webCarpeta).mkpath(manuales);
        webCarpeta += "/" + manuales;
        return true;
    }
    QString lote = DeLaPrueba("lote"), manuales = DeLaPrueba("Manuales");
    QString Local(const QString& n) const { return dir.Fichero(n); }

    test::CarpetaTemporal dir;
    TAplicacion app;
    QString ftpCarpeta, webCarpeta;
};

// An upload keeps the origin path whole and cuts the destination to a file name; a download does
// the reverse. An empty destination takes the origin's name, and a download destination without a
// folder goes to RutaTemporales: "/x/manual.pdf" to "otro.pdf" queues "manual.pdf" and
// "C:\TEMP\otro.pdf".
TEST_F(Transferencias, LaColaTomaNombresSegunElModo) {
    struct {
        int modo;
        const char* origen;
        const char* destino;
        const char* fOrigen;
        const char* fDestino;
    } casos[] = {
        {0, "/datos/a.pdf", "", "/datos/a.pdf", "a.pdf"},
        {0, "C:\\DATOS\\a.pdf", "C:\\OTRO\\b.pdf", "C:\\DATOS\\a.pdf", "b.pdf"},
        {1, "manual.pdf", "", "manual.pdf", "C:\\TEMP\\manual.pdf"},
        {1, "/x/manual.pdf", "otro.pdf", "manual.pdf", "C:\\TEMP\\otro.pdf"},
        {1, "manual.pdf", "D:\\AYUDA\\m.pdf", "manual.pdf", "D:\\AYUDA\\m.pdf"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.origen);
        // No transfer is run between cases, so the size of 1 checked below also proves that
        // starting again empties the queue.
        IniciarTransferenciaFTP(nullptr, c.modo, "/Manuales", false, true, false);
        AnadirFicheroFTP(nullptr, c.origen, c.destino);
        ASSERT_EQ(ColaTransferenciaFTP().size(), 1u);
        EXPECT_EQ(ColaTransferenciaFTP()[0].FicheroOrigen, c.fOrigen);
        EXPECT_EQ(ColaTransferenciaFTP()[0].FicheroDestino, c.fDestino);
    }
    // With a mode that is neither 0 nor 1, added files are not queued.
    IniciarTransferenciaFTP(nullptr, 7, "/x", false, true, false);
    AnadirFicheroFTP(nullptr, "a", "b");
    EXPECT_TRUE(ColaTransferenciaFTP().empty());
    EXPECT_EQ(DireccionDescargaFTP("http://h", "/Manuales", "A.PDF"), "http://h//Manuales//A.PDF");
}

// A failed file does not stop the batch. The result is 1000 plus the file's position in the queue,
// so the missing second file gives 1002 while the first and third still arrive.
TEST_F(Transferencias, SubidaSigueTrasUnFicheroQueFalta) {
    if (!HayFtp()) GTEST_SKIP() << "FTP server not started (run scripts/test.sh)";
    test::EscribirBytes(Local("uno.txt"), "primero");
    test::EscribirBytes(Local("tres.txt"), QByteArray(5000, 't'));
    // The third file already exists on the server with other content, so the upload has to replace
    // it.
    test::EscribirBytes(ftpCarpeta + "/tres.txt", "old");
    IniciarTransferenciaFTP(nullptr, 0, "/" + lote, false, false, false);
    AnadirFicheroFTP(nullptr, Local("uno.txt"), "");
    AnadirFicheroFTP(nullptr, "Z:\\NADA\\dos.txt", "");  // a disk the installation does not know
    AnadirFicheroFTP(nullptr, Local("tres.txt"), "");
    ASSERT_NE(FormularioFTPActual()->Ventana(), nullptr);
    EXPECT_EQ(FormularioFTPActual()->Ventana()->windowTitle(), "Subiendo ...");
    EXPECT_EQ(EjecutarTransferenciaFTP(nullptr), 1002);
    EXPECT_EQ(test::LeerBytes(ftpCarpeta + "/uno.txt"), "primero");
    EXPECT_EQ(test::LeerBytes(ftpCarpeta + "/tres.txt"), QByteArray(5000, 't'));
    EXPECT_FALSE(QFile::exists(ftpCarpeta + "/dos.txt"));
    EXPECT_EQ(FormularioFTPActual(), nullptr);
}

// Failures that concern the whole batch give small codes: 1 when connection or login fails, 2 when
// the remote folder cannot be used.
TEST_F(Transferencias, SubidaConFallosDelServidor) {
    if (!HayFtp()) GTEST_SKIP() << "FTP server not started (run scripts/test.sh)";
    test::EscribirBytes(Local("a.txt"), "a");
    struct {
        const char* caso;
        QString servidor, clave, carpeta;
        int esperado;
    } casos[] = {
        {"no server", "127.0.0.1:1", app.PassFTP, "/" + lote, 1},
        {"wrong password", app.IpFtp, "mala", "/" + lote, 1},
        {"missing folder", app.IpFtp, app.PassFTP, "/no_existe", 2},
        {"folder outside", app.IpFtp, app.PassFTP, "/../..", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The table copied the good server and password when it was built, so overwriting app here
        // does not spoil later rows.
        app.IpFtp = c.servidor;
        app.PassFTP = c.clave;
        IniciarTransferenciaFTP(nullptr, 0, c.carpeta, false, true, false);
        AnadirFicheroFTP(nullptr, Local("a.txt"), "");
        EXPECT_EQ(EjecutarTransferenciaFTP(nullptr), c.esperado);
        EXPECT_FALSE(QFile::exists(ftpCarpeta + "/a.txt"));
    }
}

// A server without TLS gets the password only when the installation says so.
TEST_F(Transferencias, SinTLSSoloConLaClaveDeLaInstalacion) {
    if (!HayFtp() || qEnvironmentVariableIsEmpty("VKT_FTP_SERVIDOR_PLANO"))
        GTEST_SKIP() << "FTP servers not started (run scripts/test.sh)";
    app.IpFtp = qEnvironmentVariable("VKT_FTP_SERVIDOR_PLANO");
    app.DiscoPrograma = "C:";
    app.RutaRaiz = "\\VKT";
    QDir(dir.Ruta()).mkpath("VKT");
    test::EscribirBytes(Local("a.txt"), "a");
    // The refused row must come first: the accepted one leaves a.txt on the server, and the check
    // for its absence would then fail.
    for (const auto& [lineas, esperado] : {std::pair{QByteArray("TIPOBD=2\n"), 1},
                                           {QByteArray("TIPOBD=2\nFTPSINCIFRAR=*\n"), 0}}) {
        SCOPED_TRACE(lineas.toStdString());
        test::EscribirBytes(dir.Ruta() + "/VKT/INSTALL.VKT", lineas);
        IniciarTransferenciaFTP(nullptr, 0, "/" + lote, false, true, false);
        AnadirFicheroFTP(nullptr, Local("a.txt"), "");
        EXPECT_EQ(EjecutarTransferenciaFTP(nullptr), esperado);
        EXPECT_EQ(QFile::exists(ftpCarpeta + "/a.txt"), esperado == 0);
    }
}

TEST_F(Transferencias, CancelarDevuelve3) {
    if (!HayFtp()) GTEST_SKIP() << "FTP server not started (run scripts/test.sh)";
    // The file is large so that the progress passes through values between 0 and 100, where the
    // click is made.
    test::EscribirBytes(Local("grande.bin"), QByteArray(20 * 1024 * 1024, 'g'));
    IniciarTransferenciaFTP(nullptr, 0, lote, false, false, true);
    AnadirFicheroFTP(nullptr, Local("no_existe.bin"), "");  // 1001 is replaced by 3
    AnadirFicheroFTP(nullptr, Local("grande.bin"), "");
    TVentanaFTP* v = FormularioFTPActual()->Ventana();
    ASSERT_NE(v, nullptr);
    ASSERT_FALSE(v->Boton->isHidden());
    // The click comes once the upload has begun.
    QObject::connect(v->BarraProgreso1, &QProgressBar::valueChanged, v, [v](int valor) {
        if (valor > 0 && valor < 100) QTest::mouseClick(v->Boton, Qt::LeftButton);
    });
    EXPECT_EQ(EjecutarTransferenciaFTP(nullptr), 3);
    // The server may not have written any of the bytes it received yet, but
    // it never holds the whole file.
    EXPECT_LT(QFileInfo(ftpCarpeta + "/grande.bin").size(), 20 * 1024 * 1024);
}

// Downloads count like uploads but from 2000, so a fault in the second file gives 2002 and the
// rest still arrive.
TEST_F(Transferencias, DescargaConFallosPorFichero) {
    if (!HayWeb()) GTEST_SKIP() << "web server not started (run scripts/test.sh)";
    test::EscribirBytes(webCarpeta + "/uno.pdf", "%PDF uno");
    test::EscribirBytes(webCarpeta + "/tres.pdf", "%PDF tres");
    // The old content is longer than the new, so a download that did not truncate the file would
    // leave a tail behind.
    test::EscribirBytes(dir.Fichero("TEMP/uno.pdf"), "anterior, más largo que el nuevo");
    QDir(dir.Ruta()).mkpath("TEMP/carpeta.pdf");  // cannot be created as a file
    IniciarTransferenciaFTP(nullptr, 1, "/" + manuales, false, false, false);
    AnadirFicheroFTP(nullptr, "uno.pdf", "");
    AnadirFicheroFTP(nullptr, "uno.pdf", "carpeta.pdf");
    AnadirFicheroFTP(nullptr, "tres.pdf", "");
    EXPECT_EQ(FormularioFTPActual()->Ventana()->windowTitle(), "Descargando ...");
    EXPECT_EQ(EjecutarTransferenciaFTP(nullptr), 2002);
    EXPECT_EQ(test::LeerBytes(dir.Fichero("TEMP/uno.pdf")), "%PDF uno");
    EXPECT_EQ(test::LeerBytes(dir.Fichero("TEMP/tres.pdf")), "%PDF tres");

    // A later failure replaces an earlier one: with the first and third files missing, 2001 gives
    // way to 2003.
    struct {
        const char* caso;
        QStringList remotos;
        int esperado;
    } casos[] = {
        {"404 on the second", {"uno.pdf", "falta.pdf", "tres.pdf"}, 2002},
        {"404 on the last wins", {"falta.pdf", "uno.pdf", "falta.pdf"}, 2003},
        {"remote name leaving the folder", {"uno.pdf", ".."}, 2002},
        {"all present", {"uno.pdf", "tres.pdf"}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        IniciarTransferenciaFTP(nullptr, 1, "/" + manuales, false, true, false);
        for (const QString& r : c.remotos) AnadirFicheroFTP(nullptr, r, "");
        EXPECT_EQ(EjecutarTransferenciaFTP(nullptr), c.esperado);
    }
    // An error page is never kept as the file: the file is left empty.
    EXPECT_EQ(QFileInfo(dir.Fichero("TEMP/falta.pdf")).size(), 0);
    // A folder that could leave the server's tree downloads nothing.
    IniciarTransferenciaFTP(nullptr, 1, "/../etc", false, true, false);
    AnadirFicheroFTP(nullptr, "uno.pdf", "");
    // Unlike an upload, where a bad folder gives 2, here the fault is charged to the first file.
    EXPECT_EQ(EjecutarTransferenciaFTP(nullptr), 2001);
}

// With a single file the second progress bar stays hidden and the process label does not contain
// "Fichero".
TEST_F(Transferencias, UnSoloFicheroOcultaLaBarraDelLote) {
    if (!HayWeb()) GTEST_SKIP() << "web server not started (run scripts/test.sh)";
    test::EscribirBytes(webCarpeta + "/uno.pdf", "%PDF uno");
    IniciarTransferenciaFTP(nullptr, 1, "/" + manuales, false, false, false);
    AnadirFicheroFTP(nullptr, "uno.pdf", "");
    TVentanaFTP* v = FormularioFTPActual()->Ventana();
    QStringList lineas;
    bool barraOculta = false;
    // The window can only be observed during the run, so its state is copied out at each progress
    // change. barraOculta starts false, so the check below also proves that the signal fired.
    QObject::connect(v->BarraProgreso1, &QProgressBar::valueChanged, [&] {
        lineas << v->EtiquetaProceso->text();
        barraOculta = v->BarraProgreso2->isHidden();
    });
    EXPECT_EQ(EjecutarTransferenciaFTP(nullptr), 0);
    EXPECT_TRUE(barraOculta);
    EXPECT_FALSE(lineas.join("").contains("Fichero"));
}

}  // namespace
