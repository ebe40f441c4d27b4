// The version check, the update offer dialog and the start of the external
// updater, against a loopback account service and a real updater script.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include "app/Aplicacion.h"
#include "app/OfertaActualizacion.h"
#include "app/ServiciosWeb.h"
#include "app/Version.h"
#include "app/servicio_simulado_test.h"
#include "comun/AvisosPrueba.h"
#include "comun/Entorno.h"
#include "data/Configuracion.h"
#include "platform/ui/Avisos.h"

using namespace vkt;

namespace {

using test::AvisosGrabados;

// Each test gets a temporary program tree, an application object pointing into it and a loopback
// service that answers from the members disponible, actualizador and falla. A test sets those
// members, calls ComprobarNuevaVersion and reads what was recorded in avisos, paginas and
// descargas. The notice service, the web service settings and the download hook are shared by the
// whole process, so SetUp replaces them and TearDown puts them back.
class Version : public ::testing::Test {
protected:
    void SetUp() override {
        raiz = carpeta.Ruta() + "/VKT";
        QDir().mkpath(raiz + "/VKTGES/CONFIG");
        QDir().mkpath(raiz + "/VKTPDF/ACTUALIZA");
        // The text 15.0.12 must stay the same version as VersionPrograma 15012 below, and the name
        // after it is the one the dialog test expects in LabelPrograma.
        test::EscribirBytes(raiz + "/VKTGES/CONFIG/VKTGES_V.VKT", "Gestion Comercial,15.0.12\r\n");
        // Disk plus root must name the same folder as raiz, or the application would look for its
        // files outside the temporary tree.
        app.DiscoPrograma = carpeta.Ruta();
        app.RutaRaiz = "\\VKT";
        app.VersionPrograma = 15012;
        app.UsuarioSaaS = "USR1";
        app.Servicios.AbrirPaginaWeb = [this](const QString& u) { paginas << u; };
        ui::EstablecerServicioAvisos(&avisos);
        // Starting from default settings drops a checksum left by another test; only the address
        // of the user service is then filled in.
        ServiciosWeb() = ConfiguracionServiciosWeb();
        ServiciosWeb().UrlUsuarios = servicio.Url("/Usuarios.svc/SoapUsuariosService");
        // Records the component asked for, with an asterisk when the download is forced. It
        // fetches nothing, so the updater a test has put in place is the one that gets checked.
        DescargaComponentes() = [this](const QString& c, bool forzar) {
            descargas << c + (forzar ? "*" : "");
            return true;
        };
        InicializarDatosActualizacion(datos);
        datos.Empresa = "VKT";
        datos.Programa = 4;
        // A marker no test expects as a result: still 99 means no update was started, and an
        // accepted one changes it to 1.
        datos.Mantenimiento = 99;
    }
    // The hook captures this fixture and the notice service is one of its members, so both must be
    // unset before the fixture is destroyed.
    void TearDown() override {
        ui::EstablecerServicioAvisos(nullptr);
        ServiciosWeb() = ConfiguracionServiciosWeb();
        DescargaComponentes() = nullptr;
    }
    // The updater: a script that writes its arguments beside itself.
    void Actualizador(const QByteArray& extra = QByteArray()) {
        const QString ruta = raiz + "/VKTPDF/ACTUALIZA/ACTUALIZA.EXE";
        // Prints one argument per line, so an argument that was split would show up as an extra
        // line in argumentos.txt.
        test::EscribirBytes(ruta, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/argumentos.txt\"\n" + extra);
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The hash is taken from the finished file, extra lines included. Any byte changed after
        // this call makes the checksum wrong, which the checksum test relies on.
        ServiciosWeb().Sha256Actualizador =
            QString::fromLatin1(QCryptographicHash::hash(test::LeerBytes(ruta), QCryptographicHash::Sha256).toHex());
    }
    // The updater runs as a separate process, so its file may appear late. The wait is at most 500
    // times 10 ms, about 5 seconds, and the result is empty if the file never comes.
    QString Argumentos() {
        QFile f(raiz + "/VKTPDF/ACTUALIZA/argumentos.txt");
        for (int i = 0; i < 500 && !f.exists(); ++i) QThread::msleep(10);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // The count covers the whole life of the fixture; a test of one call has to compare it before
    // and after.
    int Peticiones() const { return int(servicio.Peticiones().size()); }

    test::CarpetaTemporal carpeta;
    QString raiz;
    TAplicacion app;
    AvisosGrabados avisos;
    QStringList paginas, descargas;
    TDatosChequearActualizacion datos;
    // By default the service offers 15200, newer than the installed 15012, and reports updater
    // version 0, which is above no installed version.
    int disponible = 15200, actualizador = 0;
    bool falla = false;
    // Declared last, so it is destroyed first, while the members its handler reads still exist.
    // The handler reads them at each request, so a test can change the answer between two calls.
    test::ServicioSimulado servicio{[this](const test::PeticionRecibida&) {
        if (falla) return test::RespuestaSimulada{500, test::Fallo("Caído")};
        return test::RespuestaSimulada{
            200, test::RespuestaOperacion("ComprobarActualizacion",
                                          QString("<VersionDisponible>%1</VersionDisponible>"
                                                  "<VersionProgramaActualiza>%2</VersionProgramaActualiza>")
                                              .arg(disponible)
                                              .arg(actualizador))};
    }};
};

// The number is major * 1000 + minor * 100 + revision: 15110 splits into 15, 1 and 10. The
// revision is written with two digits, as in 9.3.05 for 9305, and left out when it is 0.
TEST(TextoVersion, MajorMinorAndRevisionWhenNotZero) {
    struct Caso {
        int version;
        const char* texto;
    } casos[] = {{15000, "15.0"}, {15012, "15.0.12"}, {15110, "15.1.10"}, {15100, "15.1"}, {9305, "9.3.05"}};
    for (const Caso& c : casos) EXPECT_EQ(TextoVersion(c.version), c.texto) << c.version;
}

TEST_F(Version, NothingIsOfferedWhenTheCheckMustEnd) {
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        // Only switched-off web services stop the check before it asks. The other cases, disabled
        // updates and a stored decline among them, are decided after one request.
        int peticiones;
    } casos[] = {
        {"web services off", [&] { app.NoServiciosWeb = true; }, 0},
        {"same version", [&] { disponible = 15012; }, 1},
        {"older version", [&] { disponible = 14900; }, 1},
        {"none offered", [&] { disponible = 0; }, 1},
        {"updates off", [&] { app.NoActualizar = true; }, 1},
        {"service down", [&] { falla = true; }, 1},
        {"declined", [&] { EscribirValorConfiguracionAplicacion("VKTGES", "NOACT15200", "*"); }, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case starts again from a state in which the update would be offered, so the one
        // change made by preparar is what ends the check. The file is removed before preparar
        // runs, or the removal could undo what the case prepares.
        app.NoServiciosWeb = app.NoActualizar = falla = false;
        disponible = 15200;
        QFile::remove(raiz + "/VKTGES/VKTGES.VKT");
        c.preparar();
        const int antes = Peticiones();
        // Closes a dialog that opens against expectation; Vistas then counts it and the check
        // below fails.
        test::AlAbrirse<TVentanaActualizacion> al([](TVentanaActualizacion* v) { v->close(); });
        EXPECT_FALSE(ComprobarNuevaVersion(datos));
        EXPECT_EQ(al.Vistas(), 0);
        EXPECT_EQ(Peticiones() - antes, c.peticiones);
        EXPECT_EQ(datos.Mantenimiento, 99);
    }
    // The request names the account user, the program and the channel.
    const xml::ElementoXml e = servicio.Peticiones().back().Elemento().Hijos[0];
    // USR1 and 4 are the UsuarioSaaS and Programa values set in SetUp.
    EXPECT_EQ(e.TextoHijo("Usuario"), "USR1");
    EXPECT_EQ(e.TextoHijo("Programa"), "4");
    EXPECT_EQ(e.TextoHijo("Tipo"), "VKT");
}

// One handler serves all the calls and always presses BotonRecordar; what changes is
// avisos.respuesta, the answer to the question that follows. The decline is stored under a key
// holding the version number, NOACT15200, so it cannot silence 15300.
TEST_F(Version, DialogShowsTheVersionsAndADeclineIsKeptForThatVersionOnly) {
    QStringList etiquetas;
    test::AlAbrirse<TVentanaActualizacion> al([&](TVentanaActualizacion* v) {
        etiquetas = QStringList{v->windowTitle(), v->LabelPrograma->text(), v->LabelVersionActual->text(),
                                v->LabelVersionDisponible->text()};
        v->BotonComprobar->click();  // the window stays open
        v->BotonRecordar->click();
    });
    // "Yes, remind me": nothing is stored, the version is offered again.
    EXPECT_FALSE(ComprobarNuevaVersion(datos));
    // 15200 has revision 0 and is shown as 15.2, while 15012 keeps its revision.
    EXPECT_EQ(etiquetas, (QStringList{QString::fromUtf8("Nueva actualización disponible"), "VKTGES. Gestion Comercial",
                                      "15.0.12", "15.2"}));
    // The handler has run once so far, so exactly one page and one question are recorded.
    EXPECT_EQ(paginas, QStringList{"https://www.vkt.example/areaclientes/novedades.aspx?programa=4"});
    EXPECT_EQ(avisos.preguntas, QStringList{QString::fromUtf8("La actualización no se instalará|Confirme si desea que "
                                                              "el programa le vuelva a avisar de esta actualización")});
    EXPECT_EQ(LeerValorConfiguracionAplicacion("VKTGES", "NOACT15200"), "");
    // "No": declined for good.
    avisos.respuesta = false;
    EXPECT_FALSE(ComprobarNuevaVersion(datos));
    EXPECT_EQ(al.Vistas(), 2);
    EXPECT_EQ(datos.Mantenimiento, 99);
    EXPECT_EQ(LeerValorConfiguracionAplicacion("VKTGES", "NOACT15200"), "*");
    EXPECT_FALSE(ComprobarNuevaVersion(datos));
    // The count stays at 2: with the decline stored, the call returns without opening the window.
    EXPECT_EQ(al.Vistas(), 2);
    // A later version is offered.
    disponible = 15300;
    // The result is still false because the window opens but the update is not accepted; the third
    // opening is what shows that it was offered.
    EXPECT_FALSE(ComprobarNuevaVersion(datos));
    EXPECT_EQ(al.Vistas(), 3);
    EXPECT_TRUE(descargas.isEmpty());
}

// The form is never shown; the address is asked for directly. Program 10 leads to the page of
// program 1, and Zern wins when both brand flags are set.
TEST_F(Version, NewsPageOfEachBrand) {
    TFormularioActualizacion f;
    struct Caso {
        int programa;
        bool zern, velmora;
        const char* url;
    } casos[] = {
        {10, false, false, "https://www.vkt.example/areaclientes/novedades.aspx?programa=1"},
        {4, true, true, "https://www.zern.example/areaclientes/novedades.aspx?programa=4"},
        {2, false, true, "https://www.velmora.example/areaclientes/novedades.aspx?programa=2"},
    };
    for (const Caso& c : casos) {
        f.NumeroP = c.programa;
        app.Zern = c.zern;
        app.Velmora = c.velmora;
        EXPECT_EQ(f.DireccionNovedades(), c.url);
    }
}

TEST_F(Version, AcceptedUpdateStartsTheCheckedUpdaterWithItsArguments) {
    Actualizador();
    test::EscribirBytes(raiz + "/VKTPDF/ACTUALIZA/ACTUALIZA.VKT", "VERSION=3\r\n");
    // The installed version file says 3 and the service reports 5, so the updater is fetched
    // again, with the download forced, before it starts.
    actualizador = 5;
    test::AlAbrirse<TVentanaActualizacion> al([](TVentanaActualizacion* v) { v->BotonActualizar->click(); });
    EXPECT_TRUE(ComprobarNuevaVersion(datos));
    EXPECT_EQ(datos.Mantenimiento, 1);
    // Each argument arrives whole: no shell splits or expands them.
    EXPECT_EQ(Argumentos(), "VKTGES15200\n4\n");
    EXPECT_EQ(descargas, QStringList{"ACTUALIZA*"});
    EXPECT_TRUE(avisos.avisos.isEmpty());
}

TEST_F(Version, UpdaterWithAWrongOrUnknownChecksumIsNotStarted) {
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        QString aviso;
    } casos[] = {
        {"changed after the checksum was taken",
         [&] {
             // The checksum is taken first and the file is changed afterwards. The added line is
             // only a shell comment, so the script would still write argumentos.txt if it were
             // started, and the absence of that file proves something.
             Actualizador();
             const QString ruta = raiz + "/VKTPDF/ACTUALIZA/ACTUALIZA.EXE";
             QFile f(ruta);
             f.open(QIODevice::Append);
             f.write("# otro\n");
         },
         QString::fromUtf8("El programa de actualización no es válido|Su suma de comprobación no coincide; no se ejecutará")},
        {"no checksum in the installation",
         [&] {
             Actualizador();
             // The updater itself is intact here; only the expected value is missing, which has a
             // notice of its own.
             ServiciosWeb().Sha256Actualizador.clear();
         },
         QString::fromUtf8("No se puede comprobar el programa de actualización|La instalación no indica su suma de "
                           "comprobación")},
        {"missing program",
         [&] {
             // The updater is created first so that a checksum is set; without one this would
             // repeat the previous case. A file that is not there gives the same notice as a
             // changed one.
             Actualizador();
             QFile::remove(raiz + "/VKTPDF/ACTUALIZA/ACTUALIZA.EXE");
         },
         QString::fromUtf8("El programa de actualización no es válido|Su suma de comprobación no coincide; no se ejecutará")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.avisos.clear();
        c.preparar();
        test::AlAbrirse<TVentanaActualizacion> al([](TVentanaActualizacion* v) { v->BotonActualizar->click(); });
        EXPECT_FALSE(ComprobarNuevaVersion(datos));
        EXPECT_EQ(avisos.avisos, QStringList{c.aviso});
        // A process started by mistake would need a moment to write its file, so the check for its
        // absence waits.
        QThread::msleep(100);
        EXPECT_FALSE(QFile::exists(raiz + "/VKTPDF/ACTUALIZA/argumentos.txt"));
    }
}

// The version is the number after the equals sign in the first line; the second line of the first
// file is ignored. No file, no equals sign, an empty or non-numeric value and a second equals sign
// all give 0.
TEST_F(Version, InstalledUpdaterVersionFromItsVersionFile) {
    struct Caso {
        const char* contenido;  // nullptr: no file
        int version;
    } casos[] = {{nullptr, 0}, {"VERSION=7\r\nOTRA=9\r\n", 7}, {"SIN IGUAL\r\n", 0}, {"V=\r\n", 0}, {"V=x\r\n", 0},
                 {"V=12=3\r\n", 0}};
    for (const Caso& c : casos) {
        const QString ruta = raiz + "/VKTPDF/ACTUALIZA/ACTUALIZA.VKT";
        QFile::remove(ruta);
        if (c.contenido) test::EscribirBytes(ruta, c.contenido);
        EXPECT_EQ(VersionActualizadorInstalada(app), c.version) << (c.contenido ? c.contenido : "none");
    }
    // With no version file every reported updater version above 0 is fetched.
    Actualizador();
    descargas.clear();
    // The file left by the last case reads as version 0, and the reported 1 is above it, so the
    // download is forced before the updater starts.
    EXPECT_TRUE(IniciarActualizador(app, 1, {"VKTGES"}));
    EXPECT_EQ(descargas, QStringList{"ACTUALIZA*"});
    EXPECT_EQ(Argumentos(), "VKTGES\n");
}

}  // namespace
