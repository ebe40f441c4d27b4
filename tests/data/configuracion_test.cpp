/*
 * Checks the reading, appending, rewriting and removal of key=value settings lines, the version
 * file and a reversible text coding, mostly by comparing exact bytes on disk. The fixture maps
 * disk C: to a temporary folder and holds the application object whose roots the ...Aplicacion
 * functions use; some cases move those roots to force a failure. Failure cases compare the old
 * bytes and, in most, the folder listing, so that a half-done rewrite shows up. One case starts
 * this same program again as a second process, and the two meet through mark files in the shared
 * folder. The coding alphabet is shared by the whole process, so a case that changes it has to put
 * it back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <functional>
#include <csignal>
#include <sys/resource.h>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "data/Configuracion.h"
#include "platform/db/DataSet.h"
#include "platform/os/Ficheros.h"
#include "platform/os/Rutas.h"

using namespace vkt;
using vkt::test::EscribirBytes;
using vkt::test::LeerBytes;

namespace {

// C: is a temporary folder: program root \VKT, workstation root \LOCAL.
class Configuracion : public ::testing::Test {
protected:
    // The folders are made up front because the settings functions do not create missing ones; the
    // NOEXISTE cases below depend on that.
    void SetUp() override {
        os::EstablecerRaizDisco("C:", dir.Ruta());
        for (const char* c : {"VKT/VKTGES/DATOS", "VKT/VKTGES/CONFIG", "LOCAL"}) QDir(dir.Ruta()).mkpath(c);
        app.DiscoPrograma = "C:";
        app.RutaRaiz = "\\VKT";
        app.DiscoLocal = "C:";
        app.RutaRaizLocal = "\\LOCAL";
    }
    // The disk mapping is not held in the fixture, so it would outlive the case and keep sending
    // C: to this case's folder.
    void TearDown() override { os::OlvidarRaicesDisco(); }

    QString F(const QString& relativa) const { return dir.Fichero(relativa); }
    // The files of a folder, to see that no file was left aside.
    QStringList Contenido(const QString& relativa) const {
        // Hidden entries are listed too, so a leftover with a dot name is seen, and sorting by
        // name lets the result be compared with a fixed list.
        return QDir(F(relativa)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Declared before app, so the folder is destroyed after the application object.
    test::CarpetaTemporal dir;
    // Merely being alive makes this the current application: the ...Aplicacion functions take no
    // object and throw when there is none.
    TAplicacion app;
};

// Every awkward line at once: RED2 ahead of RED catches a match by prefix, RED comes twice, KEY
// differs by a blank and by case, one line has no equals sign and one is empty. The BD literals
// are split after \xFF because a hex escape would otherwise take the C that follows as another
// digit.
const QByteArray kEjemplo =
    "RED2=1\r\n"
    "RED=a=b\r\n"
    "KEY =blank\r\n"
    "KEY=plain\r\n"
    "key=lower\r\n"
    "sin igual\r\n"
    "\r\n"
    "BD01=Empresa uno\xFF" "C:\\DATOS\xFF\r\n"
    "BD02=Empresa dos\xFF\r\n"
    "RED=second\r\n";

// Each file stores its own path as the value of K, so the value read back tells which file was
// opened.
TEST_F(Configuracion, CadaNombreTieneSuFichero) {
    struct {
        const char* nombre;
        const char* ruta;
    } casos[] = {
        {"CONFIG", "LOCAL/CONFIG.VKT"},
        {"INSTALL", "VKT/INSTALL.VKT"},
        {"INSTALLEMP", "VKT/VKTGES/DATOS/INSTALLEMP.VKT"},
        {"VKTGES", "VKT/VKTGES/VKTGES.VKT"},
        {"VKTGES_CT", "VKT/VKTGES/VKTGES_CT.VKT"},
        {"config", "VKT/config/config.VKT"},
    };
    // Names are told apart by case: CONFIG lies at the workstation root, while config gets a
    // folder of its own name under the program root.
    QDir(dir.Ruta()).mkpath("VKT/config");
    for (const auto& c : casos) EscribirBytes(F(c.ruta), QByteArray("K=") + c.ruta + "\r\n");
    for (const auto& c : casos) EXPECT_EQ(LeerValorConfiguracionAplicacion(c.nombre, "K"), c.ruta) << c.nombre;
    // Given disk and root: CONFIG lies at that root too.
    EXPECT_EQ(LeerValorConfiguracion("C:", "\\VKT", "CONFIG", "K"), "");
    // Until this file exists the read above gives an empty text, although LOCAL/CONFIG.VKT already
    // has a K.
    EscribirBytes(F("VKT/CONFIG.VKT"), "K=raiz\r\n");
    EXPECT_EQ(LeerValorConfiguracion("C:", "\\VKT", "CONFIG", "K"), "raiz");
    EXPECT_EQ(LeerValorConfiguracion("C:", "\\VKT", "INSTALLEMP", "K"), "VKT/VKTGES/DATOS/INSTALLEMP.VKT");
}

// A value ends at a second equals sign, so RED=a=b reads as a, and of two RED lines the first
// counts. Keys match whole, with case and trailing blanks: RE finds nothing. An unknown key, an
// empty key, a line without equals sign and a missing file all read as empty text.
TEST_F(Configuracion, LecturaPorClave) {
    EscribirBytes(F("VKT/INSTALL.VKT"), kEjemplo);
    struct {
        const char* clave;
        QString valor;
    } casos[] = {
        {"RED", "a"},          {"RED2", "1"},  {"KEY ", "blank"}, {"KEY", "plain"}, {"key", "lower"},
        {"sin igual", ""},     {"RE", ""},     {"", ""},
        {"BD01", QString("Empresa uno") + QChar(0xFF) + "C:\\DATOS" + QChar(0xFF)},
    };
    for (const auto& c : casos) EXPECT_EQ(LeerValorConfiguracionAplicacion("INSTALL", c.clave), c.valor) << c.clave;
    EXPECT_EQ(LeerValorConfiguracionAplicacion("VKTGES", "RED"), "");  // missing file
}

// A list returns whole lines, uncut, so RED=a=b comes back entire although the single read gives
// a. A leading @ matches the start of the key, without it the key must be equal: @BD finds BD01
// and BD02, BD finds none. The last argument narrows by value.
TEST_F(Configuracion, Listas) {
    EscribirBytes(F("VKT/INSTALL.VKT"), kEjemplo);
    const QString y(QChar(0xFF));
    const QString bd1 = "BD01=Empresa uno" + y + "C:\\DATOS" + y;
    const QString bd2 = "BD02=Empresa dos" + y;
    EXPECT_EQ(LeerListaConfiguracionAplicacion("INSTALL", "@BD", ""), QStringList({bd1, bd2}));
    EXPECT_EQ(LeerListaConfiguracionAplicacion("INSTALL", "BD", ""), QStringList());
    EXPECT_EQ(LeerListaConfiguracionAplicacion("INSTALL", "@BD", "Empresa d"), QStringList({bd2}));
    EXPECT_EQ(LeerListaConfiguracionAplicacion("INSTALL", "RED", ""), QStringList({"RED=a=b", "RED=second"}));
    // An empty key with an empty value filter returns all ten lines, the blank one and the one
    // without equals sign included.
    EXPECT_EQ(LeerListaConfiguracionAplicacion("INSTALL", "", "").size(), 10);
    // @KEY fits both KEY =blank and KEY=plain, and the value filter b leaves the first; key=lower
    // is out by its case.
    EXPECT_EQ(LeerListaConfiguracion("C:", "\\VKT", "INSTALL", "@KEY", "b"), QStringList({"KEY =blank"}));
    EXPECT_TRUE(LeerListaConfiguracionAplicacion("VKTGES", "", "").isEmpty());
}

TEST_F(Configuracion, AnadirUnaLinea) {
    // Only the ...Aplicacion form creates the file.
    EscribirValorConfiguracion("C:", "\\VKT", "VKTGES", "A", "1");
    EXPECT_FALSE(QFile::exists(F("VKT/VKTGES/VKTGES.VKT")));
    EscribirValorConfiguracionAplicacion("VKTGES", "A", "1");
    EXPECT_EQ(LeerBytes(F("VKT/VKTGES/VKTGES.VKT")), "A=1\r\n");
    // Appending does not look for the key, so A gets a second line instead of a new value.
    EscribirValorConfiguracion("C:", "\\VKT", "VKTGES", "A", "2");
    EXPECT_EQ(LeerBytes(F("VKT/VKTGES/VKTGES.VKT")), "A=1\r\nA=2\r\n");
    EXPECT_EQ(LeerValorConfiguracionAplicacion("VKTGES", "A"), "1");  // the first line wins

    // A last line without line end is closed first; nothing else changes.
    EscribirBytes(F("VKT/INSTALL.VKT"), "X=a=b\r\nsin igual\r\nY=\xFF");
    // The character U+00FF goes to disk as the single byte FF, which is also how the untouched Y
    // line keeps it.
    EscribirValorConfiguracionAplicacion("INSTALL", "Z", QString("v") + QChar(0xFF));
    EXPECT_EQ(LeerBytes(F("VKT/INSTALL.VKT")), "X=a=b\r\nsin igual\r\nY=\xFF\r\nZ=v\xFF\r\n");
    EXPECT_EQ(Contenido("VKT/VKTGES"), QStringList({"CONFIG", "DATOS", "VKTGES.VKT"}));
}

// A removal rewrites the file from parsed lines, so lines that stay may change too: RED=a=b
// becomes RED=a, the line without equals sign gains one, and the empty line becomes a lone equals
// sign.
TEST_F(Configuracion, BorrarLineas) {
    // The lines that survive when RED goes, already in their rewritten form.
    const QByteArray resto =
        "KEY =blank\r\nKEY=plain\r\nkey=lower\r\nsin igual=\r\n=\r\nBD01=Empresa uno\xFF" "C:\\DATOS\xFF\r\n"
        "BD02=Empresa dos\xFF\r\n";
    struct {
        // Without @ this is compared with the start of the whole line, equals sign included: KEY=
        // removes KEY=plain but keeps KEY =blank, and BD removes both BD01 and BD02.
        const char* clave;
        // Chooses between the ...Aplicacion form and the one given disk and root, which treat @
        // differently.
        bool aplicacion;
        QByteArray esperado;
    } casos[] = {
        // line prefix: RED removes RED=... and RED2=1
        {"RED", true, resto},
        // exact key: only the lines of RED; every kept line is rewritten as key=value
        {"@RED", true, "RED2=1\r\n" + resto},
        // the form with disk and root has no exact-key mode
        {"@RED", false, "RED2=1\r\nRED=a\r\n" + resto + "RED=second\r\n"},
        {"BD", false, "RED2=1\r\nRED=a\r\nKEY =blank\r\nKEY=plain\r\nkey=lower\r\nsin igual=\r\n=\r\nRED=second\r\n"},
        {"KEY=", true, "RED2=1\r\nRED=a\r\nKEY =blank\r\nkey=lower\r\nsin igual=\r\n=\r\nBD01=Empresa uno\xFF"
                       "C:\\DATOS\xFF\r\nBD02=Empresa dos\xFF\r\nRED=second\r\n"},
    };
    for (const auto& c : casos) {
        EscribirBytes(F("VKT/INSTALL.VKT"), kEjemplo);
        if (c.aplicacion)
            BorrarValorConfiguracionAplicacion("INSTALL", c.clave);
        else
            BorrarValorConfiguracion("C:", "\\VKT", "INSTALL", c.clave);
        EXPECT_EQ(LeerBytes(F("VKT/INSTALL.VKT")), c.esperado) << c.clave << " " << c.aplicacion;
    }
    // A missing file is left behind empty.
    BorrarValorConfiguracionAplicacion("VKTGES", "A");
    EXPECT_TRUE(QFile::exists(F("VKT/VKTGES/VKTGES.VKT")));
    EXPECT_EQ(LeerBytes(F("VKT/VKTGES/VKTGES.VKT")), "");
}

// With opcion false a pair replaces the first line of its key where it stands, and a key not found
// is added at the end, once, with its last value: D given as 5 and then 6 ends as D=6, and the
// second A=3 stays. With opcion true nothing is replaced and all pairs are appended in the order
// given.
TEST_F(Configuracion, GrabarVariosValores) {
    // The second equals sign in B and the missing last line end show that even an empty list of
    // pairs rewrites the file: B=2=x becomes B=2 and C=4 gets its line end.
    const QByteArray antes = "A=1\r\nB=2=x\r\nA=3\r\nC=4";
    struct {
        bool opcion;
        QStringList claves, valores;
        QByteArray esperado;
    } casos[] = {
        {false, {"B", "D", "A", "D"}, {"20", "5", "10", "6"}, "A=10\r\nB=20\r\nA=3\r\nC=4\r\nD=6\r\n"},
        {true, {"B", "A", "A"}, {"20", "7", "8"}, "A=1\r\nB=2\r\nA=3\r\nC=4\r\nB=20\r\nA=7\r\nA=8\r\n"},
        {false, {}, {}, "A=1\r\nB=2\r\nA=3\r\nC=4\r\n"},
    };
    for (const auto& c : casos) {
        EscribirBytes(F("VKT/VKTGES/VKTGES.VKT"), antes);
        GrabarValoresConfiguracionAplicacion("VKTGES", c.claves, c.valores, c.opcion);
        EXPECT_EQ(LeerBytes(F("VKT/VKTGES/VKTGES.VKT")), c.esperado) << c.opcion;
    }
    // The form with disk and root, on a missing file: created with the pairs.
    LeerValoresConfiguracion("C:", "\\VKT", "INSTALLEMP", {"X", "Y"}, {"1", ""}, false);
    // An empty value is still stored, as a key with nothing after the equals sign.
    EXPECT_EQ(LeerBytes(F("VKT/VKTGES/DATOS/INSTALLEMP.VKT")), "X=1\r\nY=\r\n");
}

// Removal comes before setting, so a key in both lists loses all its lines and returns as one line
// at the end, while a key that is just set keeps its place. A key to remove that is not there,
// such as NADA, is ignored.
TEST_F(Configuracion, CambiarVariosValoresEnUnaReescritura) {
    // K_1 stands twice with other lines between, and K_10 begins with the same text, to tell an
    // exact match from a prefix.
    const QByteArray antes = "K_1=a\r\nK_10=b\r\nX=1\r\nK_1=c\r\nY=2\r\n";
    struct {
        QStringList quitar, claves, valores;
        QByteArray esperado;
    } casos[] = {
        // one key set again: its lines go (not those of K_10), the new one is last
        {{"K_1"}, {"K_1"}, {"z"}, "K_10=b\r\nX=1\r\nY=2\r\nK_1=z\r\n"},
        // keys removed and others replaced in place
        {{"K_1", "K_10"}, {"Y", "N"}, {"3", "4"}, "X=1\r\nY=3\r\nN=4\r\n"},
        // only removing
        {{"X", "NADA"}, {}, {}, "K_1=a\r\nK_10=b\r\nK_1=c\r\nY=2\r\n"},
    };
    for (const auto& c : casos) {
        EscribirBytes(F("LOCAL/CONFIG.VKT"), antes);
        CambiarValoresConfiguracionAplicacion("CONFIG", c.quitar, c.claves, c.valores);
        EXPECT_EQ(LeerBytes(F("LOCAL/CONFIG.VKT")), c.esperado) << c.quitar.join(",").toStdString();
    }
    // Works on what the last case of the loop left behind: K_10=b goes and K_10=n is added as the
    // last line, so reordering the cases changes the bytes expected here.
    ReemplazarValorConfiguracionAplicacion("CONFIG", "K_10", "n");
    EXPECT_EQ(LeerBytes(F("LOCAL/CONFIG.VKT")), "K_1=a\r\nK_1=c\r\nY=2\r\nK_10=n\r\n");
    // A file that cannot be written is reported, unlike a removal.
    app.RutaRaizLocal = "\\NOEXISTE";
    // The root is taken from the application at the time of the call, so changing it above is
    // enough to send the write to a missing folder.
    EXPECT_THROW(ReemplazarValorConfiguracionAplicacion("CONFIG", "A", "1"), db::ErrorBD);
    EXPECT_THROW(CambiarValoresConfiguracionAplicacion("CONFIG", {}, {"A"}, {"1"}), db::ErrorBD);
    EXPECT_FALSE(QFile::exists(F("NOEXISTE")));
}

// A line break in a value would start a line of its own, here ADMIN=1, and an equals sign would
// move the split between key and value or cut the value on reading. The check mark has no byte in
// the one-byte encoding of the files, while the euro sign does.
TEST_F(Configuracion, EntradasQueElFormatoNoPuedeGuardarSeRechazan) {
    const QByteArray antes = "A=1\r\n";
    EscribirBytes(F("VKT/INSTALL.VKT"), antes);
    struct {
        QString clave, valor;
    } casos[] = {
        {"A", "x\r\nADMIN=1"}, {"A", "x\n"}, {"A=B", "1"}, {"A", "a=b"}, {"A", QString::fromUtf8("€ ok ✓")},
    };
    for (const auto& c : casos) {
        // The append and the grouped write have to refuse the same entries, as both put text into
        // the file.
        EXPECT_THROW(EscribirValorConfiguracionAplicacion("INSTALL", c.clave, c.valor), db::ErrorBD);
        EXPECT_THROW(GrabarValoresConfiguracionAplicacion("INSTALL", {c.clave}, {c.valor}, false), db::ErrorBD);
    }
    // Keys and values are paired by position, so lists of different length are refused.
    EXPECT_THROW(GrabarValoresConfiguracionAplicacion("INSTALL", {"A", "B"}, {"1"}, false), db::ErrorBD);
    // A name cannot take the file out of its folder.
    for (const char* nombre : {"..", "INSTALL\\..\\..\\X", "VKT/../X", ""})
        EXPECT_THROW(EscribirValorConfiguracionAplicacion(nombre, "A", "1"), db::ErrorBD) << nombre;
    // After all the refusals the bytes and the listing are unchanged, so the checks must run
    // before anything is written.
    EXPECT_EQ(LeerBytes(F("VKT/INSTALL.VKT")), antes);
    EXPECT_EQ(Contenido("VKT"), QStringList({"INSTALL.VKT", "VKTGES"}));
    EscribirValorConfiguracionAplicacion("INSTALL", "E", QString::fromUtf8("€"));
    // The euro sign is stored as the byte 80, its place in Windows-1252.
    EXPECT_EQ(LeerBytes(F("VKT/INSTALL.VKT")), "A=1\r\nE=\x80\r\n");
}

TEST_F(Configuracion, UnaReescrituraFallidaDejaElFicheroComoEstaba) {
    // A folder that does not exist: nothing is created, nothing escapes.
    app.RutaRaiz = "\\NOEXISTE";
    // These three calls give up silently: an exception from one of them would end the case as
    // failed. The append below reports the same missing folder by throwing.
    BorrarValorConfiguracionAplicacion("INSTALL", "A");
    GrabarValoresConfiguracionAplicacion("VKTGES", {"A"}, {"1"}, false);
    GrabarVersionAplicacion("C:", "\\NOEXISTE", "VKTGES", "X,1.0");
    EXPECT_THROW(EscribirValorConfiguracionAplicacion("INSTALL", "A", "1"), db::ErrorBD);
    EXPECT_FALSE(QFile::exists(F("NOEXISTE")));
    // The steps that follow need the real program root again.
    app.RutaRaiz = "\\VKT";

    // The target is a folder: it cannot be replaced, and nothing is left aside.
    QDir(dir.Ruta()).mkpath("VKT/VKTGES/CONFIG/VKTGES_V.VKT");
    GrabarVersionAplicacion("C:", "\\VKT", "VKTGES", "X,1.0");
    EXPECT_TRUE(QFileInfo(F("VKT/VKTGES/CONFIG/VKTGES_V.VKT")).isDir());
    EXPECT_EQ(Contenido("VKT/VKTGES/CONFIG"), QStringList({"VKTGES_V.VKT"}));

    // The disk refuses the write half way (file size limit): the old bytes stay.
    const QByteArray antes = "A=1\r\nB=2\r\n";
    EscribirBytes(F("VKT/INSTALL.VKT"), antes);
    rlimit previo{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previo), 0);
    // Going past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error that the code under test can handle.
    auto senal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = previo;
    // Enough for the 10 old bytes but not for a value of 200 characters, so the write fails part
    // way. Just the soft limit is lowered, which lets the process raise it again afterwards.
    limite.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const QString largo(200, QLatin1Char('x'));
    GrabarValoresConfiguracionAplicacion("INSTALL", {"A"}, {largo}, false);
    // The outcome is kept in a flag and checked once the limit is lifted, since the limit would
    // also apply to a test report written to a file.
    bool lanzado = false;
    try {
        EscribirValorConfiguracionAplicacion("INSTALL", "C", largo);
    } catch (const db::ErrorBD&) {
        lanzado = true;
    }
    // Limit and signal handler belong to the whole process and would otherwise reach the cases
    // that run later.
    setrlimit(RLIMIT_FSIZE, &previo);
    std::signal(SIGXFSZ, senal);
    EXPECT_TRUE(lanzado);
    EXPECT_EQ(LeerBytes(F("VKT/INSTALL.VKT")), antes);
    EXPECT_EQ(Contenido("VKT"), QStringList({"INSTALL.VKT", "VKTGES"}));
}

// A process killed between writing the new file and renaming it over the
// old one (here: a rename that fails) leaves the old file whole and nothing
// beside it, whatever the change.
TEST_F(Configuracion, UnRenombradoFallidoDejaElFicheroAnterior) {
    // Written again before each change, so every case starts from the same 10 bytes.
    const QByteArray antes = "A=1\r\nB=2\r\n";
    struct {
        const char* nombre;
        std::function<void()> cambio;
        bool informa;  // appending and setting report the failure; removals give up silently
    } casos[] = {
        {"anadir", [] { EscribirValorConfiguracionAplicacion("INSTALL", "C", "3"); }, true},
        {"reemplazar", [] { ReemplazarValorConfiguracionAplicacion("INSTALL", "A", "9"); }, true},
        {"cambiar", [] { CambiarValoresConfiguracionAplicacion("INSTALL", {"B"}, {"A"}, {"9"}); }, true},
        {"borrar", [] { BorrarValorConfiguracionAplicacion("INSTALL", "A"); }, false},
        {"grabar", [] { GrabarValoresConfiguracionAplicacion("INSTALL", {"A"}, {"9"}, false); }, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EscribirBytes(F("VKT/INSTALL.VKT"), antes);
        // Makes the replacement fail just for targets ending in /INSTALL.VKT, after the new
        // content has been prepared.
        os::SimularFalloReemplazo([](const QString& d) { return d.endsWith("/INSTALL.VKT"); });
        bool lanzado = false;
        try {
            c.cambio();
        } catch (const db::ErrorBD&) {
            lanzado = true;
        }
        // The simulated failure is global, so it is switched off before the checks and the next
        // case.
        os::SimularFalloReemplazo(nullptr);
        EXPECT_EQ(lanzado, c.informa);
        EXPECT_EQ(LeerBytes(F("VKT/INSTALL.VKT")), antes);
        // The listing shows that the file with the new content was removed after the failed
        // rename.
        EXPECT_EQ(Contenido("VKT"), QStringList({"INSTALL.VKT", "VKTGES"}));
    }
}

// Two processes rewriting one settings file at once: every change of both
// is in the file at the end. The second process is this test program run
// again on the disabled case below.
TEST_F(Configuracion, DosProcesosALaVezConservanLosCambiosDeAmbos) {
    // Must equal the 150 written out in the other process's loop: the checks at the end look for
    // H0 to H149 and for 300 lines in total.
    constexpr int kCambios = 150;
    QProcess otro;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // The other process has no fixture and learns the temporary folder from this variable.
    entorno.insert("VKT_CONFIGURACION_RAIZ", dir.Ruta());
    otro.setProcessEnvironment(entorno);
    otro.setProcessChannelMode(QProcess::MergedChannels);
    otro.start(QCoreApplication::applicationFilePath(),
               {"--gtest_also_run_disabled_tests", "--gtest_filter=ConfiguracionOtroProceso.DISABLED_Escribe"});
    ASSERT_TRUE(otro.waitForStarted());
    // Both start together: each waits for the other's mark.
    EscribirBytes(F("VKT/listo.padre"), "");
    // Waits at most 3000 times 5 ms, about 15 seconds, and then goes on without the mark; the wait
    // in the other process has the same bound.
    for (int espera = 0; !QFile::exists(F("VKT/listo.hijo")) && espera < 3000; ++espera) QThread::msleep(5);
    // Odd numbers use the grouped write and even ones the replacement, so both kinds of rewrite
    // compete with the other process. Each key is used once, so a lost update shows as a missing
    // line.
    for (int i = 0; i < kCambios; ++i) {
        if (i % 2) GrabarValoresConfiguracionAplicacion("INSTALL", {QString("P%1").arg(i)}, {"p"}, false);
        else ReemplazarValorConfiguracionAplicacion("INSTALL", QString("P%1").arg(i), "p");
    }
    ASSERT_TRUE(otro.waitForFinished(120000));
    const QString salida = QString::fromLocal8Bit(otro.readAll());
    ASSERT_EQ(otro.exitCode(), 0) << salida.toStdString();
    // A run whose filter matches no test also exits with 0, so the mark of a passed test is looked
    // for in the output.
    ASSERT_TRUE(salida.contains("[       OK ]")) << salida.toStdString();
    const QStringList lineas = LeerListaConfiguracionAplicacion("INSTALL", "", "");
    for (int i = 0; i < kCambios; ++i) {
        EXPECT_TRUE(lineas.contains(QString("P%1=p").arg(i))) << i;
        EXPECT_TRUE(lineas.contains(QString("H%1=h").arg(i))) << i;
    }
    // The exact total also rules out lines written twice or left over.
    EXPECT_EQ(lineas.size(), 2 * kCambios);
    EXPECT_FALSE(QFile::exists(F("VKT/INSTALL.VKT.bloqueo")));
}

// The other process of the case above.
TEST(ConfiguracionOtroProceso, DISABLED_Escribe) {
    const QString raiz = qEnvironmentVariable("VKT_CONFIGURACION_RAIZ");
    // Started without the parent there is no folder to work in, so the case stops before it maps
    // the disk.
    ASSERT_FALSE(raiz.isEmpty());
    os::EstablecerRaizDisco("C:", raiz);
    // Does by hand what the fixture does, with the program root alone, since that is where INSTALL
    // lies.
    TAplicacion app;
    app.DiscoPrograma = "C:";
    app.RutaRaiz = "\\VKT";
    EscribirBytes(raiz + "/VKT/listo.hijo", "");
    for (int espera = 0; !QFile::exists(raiz + "/VKT/listo.padre") && espera < 3000; ++espera) QThread::msleep(5);
    for (int i = 0; i < 150; ++i) {
        // Appends on odd numbers and grouped writes on even ones; together with the parent, three
        // ways of changing the file are mixed.
        if (i % 2) EscribirValorConfiguracionAplicacion("INSTALL", QString("H%1").arg(i), "h");
        else GrabarValoresConfiguracionAplicacion("INSTALL", {QString("H%1").arg(i)}, {"h"}, false);
    }
    os::OlvidarRaicesDisco();
}

// The number is first part * 1000 + second * 100 + third, taken from the text after the first
// comma of the first line: 15.2.3 gives 15000 + 200 + 3 = 15203. A second part above 9 carries
// into the thousands, so 15.12.3 gives 16203. Missing or non-numeric parts count as 0, and a
// fourth part is ignored.
TEST_F(Configuracion, FicheroDeVersion) {
    struct {
        QByteArray contenido;
        int numero;
    } casos[] = {
        {"Gestion Comercial,15.2.3,x,*\r\n15.9.9\r\n", 15203},
        {"G,15.12.3", 16203},
        {"G,15.2\r\n", 15200},
        {"G,15\r\n", 15000},
        {"G,15.2.\r\n", 15200},
        {"G,15.2.3.9\r\n", 15203},
        {"G,a.2\r\n", 200},
        {"G,,x\r\n", 0},
        {"G\r\n", 0},
        {"", 0},
    };
    const QString ruta = F("VKT/VKTGES/CONFIG/VKTGES_V.VKT");
    EXPECT_EQ(NumeroVersionAplicacion("C:", "\\VKT", "VKTGES"), 0);  // missing file
    for (const auto& c : casos) {
        EscribirBytes(ruta, c.contenido);
        EXPECT_EQ(NumeroVersionAplicacion("C:", "\\VKT", "VKTGES"), c.numero) << c.contenido.constData();
    }
    // The byte F3 is read as an accented o, and just the first line is returned, without its line
    // end.
    EscribirBytes(ruta, "Gesti\xF3n,15.2\r\nsegunda\r\n");
    QString texto;
    LeerVersionAplicacion("C:", "\\VKT", "VKTGES", texto);
    EXPECT_EQ(texto, QString::fromUtf8("Gestión,15.2"));
    GrabarVersionAplicacion("C:", "\\VKT", "VKTGES", QString::fromUtf8("Gestión,16.0,,"));
    // The text is stored as given, trailing commas included, and replaces the whole file: the
    // second line is gone.
    EXPECT_EQ(LeerBytes(ruta), "Gesti\xF3n,16.0,,\r\n");
    // Only an existing file is replaced.
    GrabarVersionAplicacion("C:", "\\VKT", "VKTCON", "X,1.0");
    EXPECT_FALSE(QFile::exists(F("VKT/VKTCON")));
}

// Runs without the fixture because a living application object would let these calls go ahead; the
// first check makes sure that there is none.
TEST(ConfiguracionSinAplicacion, LasOperacionesDeLaAplicacionLaNecesitan) {
    ASSERT_EQ(ObtenerAplicacion(), nullptr);
    EXPECT_THROW(LeerValorConfiguracionAplicacion("INSTALL", "A"), db::ErrorBD);
    EXPECT_THROW(EscribirValorConfiguracionAplicacion("INSTALL", "A", "1"), db::ErrorBD);
}

// Goes through every length from 0 to twice the sample, as the coding depends on position.
// Capitals A to Z and digits are the characters that may change; blanks, lower case, accents and
// signs must come out as they went in.
TEST(Codificacion, IdaYVuelta) {
    const QString muestra =
        QString::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ñÑáé-_.,;abcz9Z0A Contraseña:1234 ÿ€");
    const QString largo = muestra + muestra;  // past 36 positions, every length
    for (int n = 0; n <= largo.size(); ++n) {
        const QString texto = largo.left(n);
        const QString codificado = CodificarValor(texto);
        // The loop below uses one index for both texts, so a difference in length has to stop the
        // case here.
        ASSERT_EQ(codificado.size(), texto.size());
        EXPECT_EQ(DecodificarValor(codificado), texto) << n;
        for (int i = 0; i < texto.size(); ++i) {
            if (!QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").contains(texto[i])) {
                EXPECT_EQ(codificado[i], texto[i]) << n << " " << i;
            }
        }
    }
}

TEST(Codificacion, LaPosicionDesplazaCada36) {
    // Equal letters leave position as the sole difference: neighbours differ, while positions 36
    // apart, such as 3 and 39, agree. Forty letters are enough to reach index 39.
    const QString a(40, QLatin1Char('A'));
    const QString c = CodificarValor(a);
    EXPECT_NE(c[0], c[1]);
    EXPECT_EQ(c[0], c[36]);
    EXPECT_EQ(c[3], c[39]);
    // Pinned: files already written depend on the default alphabet.
    EXPECT_EQ(CodificarValor("AB1 x"), "MSK x");
}

// A valid alphabet is some order of the 36 capitals and digits. Refused here are one too short,
// one with Y twice and no Z, one in lower case, and one with a 37th character.
TEST(Codificacion, AlfabetoConfigurable) {
    const QString porDefecto = AlfabetoCodificacionPorDefecto();
    ASSERT_EQ(AlfabetoCodificacion(), porDefecto);
    for (const QString& malo : {QString("ABC"), QString("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYY"),
                                QString("0123456789abcdefghijklmnopqrstuvwxyz"), porDefecto + "A"})
        EXPECT_FALSE(EstablecerAlfabetoCodificacion(malo)) << malo.toStdString();
    // A refused alphabet leaves the current one in force.
    EXPECT_EQ(AlfabetoCodificacion(), porDefecto);
    const QString otro = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const QString antes = CodificarValor("CLAVE99");
    ASSERT_TRUE(EstablecerAlfabetoCodificacion(otro));
    const QString despues = CodificarValor("CLAVE99");
    EXPECT_NE(despues, antes);
    EXPECT_EQ(DecodificarValor(despues), "CLAVE99");
    // The alphabet is global, and the pinned result in the case above holds just for the default
    // one.
    ASSERT_TRUE(EstablecerAlfabetoCodificacion(porDefecto));
}

}  // namespace
