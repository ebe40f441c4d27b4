// Start-up from fixture settings files of an installation on drive C:.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "app/Aplicacion.h"
#include "app/ProgramasFamilia.h"
#include "comun/Entorno.h"
#include "data/Configuracion.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Rutas.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"

using namespace vkt;

namespace {

// Puts itself in place as the notice service when built and sets it back to null when destroyed,
// so no dialog can stop a start-up under test. Confirmar returns the answer it was handed as its
// third argument, and of a notice just the first line is kept.
class AvisosMudos : public ui::ServicioAvisos {
public:
    AvisosMudos() { ui::EstablecerServicioAvisos(this); }
    ~AvisosMudos() override { ui::EstablecerServicioAvisos(nullptr); }
    void Aviso(const QString& l1, const QString&) override { Mensajes << l1; }
    bool Confirmar(const QString&, const QString&, bool si) override { return si; }
    void CerrarMensaje() override {}
    QStringList Mensajes;
};

// Builds a small installation in a temporary folder and maps it as drive C:. The members exist
// before SetUp runs, so the silent notice service is in place before a test starts the
// application.
class Inicializacion : public testing::Test {
protected:
    void SetUp() override {
        raiz = carpeta.Ruta();
        QDir().mkpath(raiz + "/VKT/VKTGES/CONFIG");
        // VKT_DISCOS holds pairs of the form drive=folder. It has to be set before the application
        // turns a path such as C:\VKT into a real folder.
        qputenv("VKT_DISCOS", ("C:=" + raiz).toUtf8());
        qunsetenv("VKT_PROGRAMA");
        // Drops the drive roots remembered from before, so that the mapping just set is the one
        // used. TearDown does the same after clearing the variable; otherwise a later test could
        // still be sent to this test's deleted folder.
        os::OlvidarRaicesDisco();
    }
    void TearDown() override {
        qunsetenv("VKT_DISCOS");
        os::OlvidarRaicesDisco();
    }
    // Writes below the temporary folder directly, without the drive mapping. The text is stored in
    // code page 1252 with CRLF after every line, the last one included, so the ó of "Gestión" is a
    // single byte in the file.
    void Escribir(const QString& relativo, const QStringList& lineas) {
        test::EscribirBytes(raiz + "/" + relativo, os::CodificarCp1252(lineas.join("\r\n") + "\r\n"));
    }
    QString Leer(const QString& relativo) { return os::DecodificarCp1252(test::LeerBytes(raiz + "/" + relativo)); }

    test::CarpetaTemporal carpeta;
    QString raiz;
    AvisosMudos avisos;
};

TEST_F(Inicializacion, LeeLosTresFicherosDeConfiguracion) {
    // The VKTGES_7_ key carries a user number. It takes effect because CONFIG.VKT, written next,
    // makes user 7 the current one.
    Escribir("VKT/INSTALL.VKT", {"TIPOBD=1", "IBASE=*", "PASSWORDSYSDBA=" + CodificarValor("S3CRETA"), "SERVIDOR=srv", "CARPETAPARADOX=DATOS", "TIPOINSTALACION=23",
                                 "DISENOBLANCO=*", "VKTGES_COPIACORREO=*", "VKTGES_7_COPIACORREO=*",
                                 "VKTGES_7_COPIAEMAIL=copia@empresa.es"});
    // USUARIOENTRADA=7 and USUARIOFIJO=3 are both present on purpose: the start must pick 7.
    // MARGEN appears twice to fix which of two equal keys counts.
    Escribir("VKT/CONFIG.VKT", {"MARGEN=25", "OPCIONESLISTADOS=909090", "IGRAFICA=Laser", "SERVIDORCORREO=3",
                                "ORIGENSMTP=ventas@empresa.es", "USUARIOENTRADA=7", "USUARIOFIJO=3", "IDIOMA=0",
                                "FORMATOCOLOR=1", "COLORENTRADA=255", "MARGEN=35"});
    Escribir("VKT/VKTGES/VKTGES.VKT", {"NORIBBON=*", "VERSION=3", "ORVANEFILES="});
    Escribir("VKT/VKTGES/CONFIG/VKTGES_V.VKT", {"Gestión Comercial,15.12.3,x,"});

    // The server's share of the data is a folder of this machine too.
    qputenv("VKT_DISCOS", ("C:=" + raiz + ";\\\\srv\\DATOS=" + raiz + "/srv").toUtf8());
    TAplicacion a;
    EXPECT_FALSE(a.Inicializar());
    // The fixture does not create this folder; the start does. It lands below srv because the data
    // drive is the share and VKT_DISCOS maps the share to that folder.
    EXPECT_TRUE(QDir(raiz + "/srv/VKT/VKTGES/GESDOC").exists());
    EXPECT_EQ(a.DiscoPrograma, "C:");
    EXPECT_EQ(a.RutaRaiz, "\\VKT");
    EXPECT_EQ(a.DiscoLocal, "C:");
    EXPECT_EQ(a.RutaRaizLocal, "\\VKT");
    EXPECT_EQ(a.TipoBD, 12);  // TIPOBD 1 with IBASE
    EXPECT_EQ(a.ServidorClientServer, "srv");
    EXPECT_EQ(a.ClaveInterBase, "S3CRETA");
    // Put together from SERVIDOR=srv and CARPETAPARADOX=DATOS. Without a server the data drive is
    // C:, as the database type test checks.
    EXPECT_EQ(a.DiscoDatos, "\\\\srv\\DATOS");
    EXPECT_EQ(a.Tercero, 23);
    EXPECT_TRUE(a.DisenoBlanco);
    EXPECT_TRUE(a.CopiaCorreo);
    EXPECT_EQ(a.CopiaEmail, "copia@empresa.es");
    EXPECT_EQ(a.MargenInformes, 3);  // the last MARGEN line wins
    EXPECT_EQ(a.OpcionesListados, "909090");
    // The six flags follow the six digits of OPCIONESLISTADOS=909090 in order: a 9 turns one on
    // and a 0 leaves it off, so they alternate from here down to EfectoPijama.
    EXPECT_TRUE(a.FechaListado);
    EXPECT_FALSE(a.HoraListado);
    EXPECT_TRUE(a.LogotipoListado);
    EXPECT_FALSE(a.SombraListado);
    EXPECT_TRUE(a.UsuarioListado);
    EXPECT_FALSE(a.EfectoPijama);
    EXPECT_EQ(a.IListados, "Laser");
    // SERVIDORCORREO=3 brings port, authentication and SSL together; without settings the port is
    // 25. The user name is the part of ORIGENSMTP before the @.
    EXPECT_EQ(a.PuertoSMTP, 587);
    EXPECT_TRUE(a.AutentificadaSMTP);
    EXPECT_TRUE(a.SeguroSSLSMTP);
    EXPECT_EQ(a.UsuarioSMTP, "ventas");
    EXPECT_EQ(a.NumeroUsuario, 7);
    EXPECT_EQ(a.Idioma, 1);
    EXPECT_TRUE(a.FormatoAntiguo);
    EXPECT_EQ(a.ColorEntrada, 255);
    EXPECT_EQ(a.ColorGridActivo, 0x00B1E1FD);
    EXPECT_EQ(a.ColorGridNoActivo, 0x00B0DBD1);
    EXPECT_FALSE(a.MenuoRibbon);
    EXPECT_EQ(a.Version, 3);
    EXPECT_TRUE(a.EsOrvaneFiles);
    EXPECT_FALSE(a.EsOrvane);
    // Comes from 15.12.3 in VKTGES_V.VKT: 15 * 1000 + 12 * 100 + 3 = 16203. A middle number of 10
    // or more runs into the thousands, so the first two digits are not the major version.
    EXPECT_EQ(a.VersionPrograma, 16203);
    EXPECT_EQ(a.NumeroAplicacion, 4);
    EXPECT_EQ(a.NumeroAplicacion921, 21);
    EXPECT_EQ(a.NumeroProgramas, 1);
    // Temporary files stay on the program's own drive, while the document folder checked next
    // follows the data to the share and ends in a backslash.
    EXPECT_EQ(a.RutaTemporales, "C:\\VKT\\VKTGES\\TEMP");
    EXPECT_EQ(a.RutaGesDocumental, "\\\\srv\\DATOS\\VKT\\VKTGES\\GESDOC\\");
    EXPECT_EQ(a.FicherosTemporalesSqlIte, std::vector<int>{0});
    // USUARIOENTRADA acts once.
    EXPECT_FALSE(Leer("VKT/CONFIG.VKT").contains("USUARIOENTRADA"));
    // Taking out the one-time line must leave the rest of the file in place, the fixed user among
    // it.
    EXPECT_TRUE(Leer("VKT/CONFIG.VKT").contains("USUARIOFIJO=3"));
}

// The programs of the family counted are those whose folder is there. A
// folder holding only the copy of the accounting dictionary that earlier
// versions of this program left (VKTCON/CONFIG) is no program, and the
// start-up leaves it as it is; a folder with anything more counts, as a bare
// folder does.
TEST_F(Inicializacion, CuentaSoloLosProgramasQueEstan) {
    // The literal is split after \xff because a hexadecimal escape takes in every hex digit that
    // follows, and the C of "Cuentas" is one.
    const QByteArray diccionario = "8001\xff" "Cuentas\r\n";
    const struct {
        const char* caso;
        std::vector<const char*> ficheros;  // created under VKT/, a trailing "/" a bare folder
        // The count includes this program, whose VKTGES folder the fixture creates, so a row with
        // one more program expects 2.
        int programas;
        bool contabilidad;
    } casos[] = {
        {"solo este programa", {}, 1, false},
        {"copia antigua del diccionario", {"VKTCON/CONFIG/VKTCON_F.VKT", "VKTCON/CONFIG/VKTCON_C.VKT"}, 1, false},
        {"contabilidad con su base", {"VKTCON/CONFIG/VKTCON_F.VKT", "VKTCON/DATOS/EMP.GDB"}, 2, true},
        {"contabilidad con su ajuste", {"VKTCON/VKTCON.VKT"}, 2, true},
        {"nominas como carpeta", {"VKTNOM/"}, 2, false},
        {"tres programas", {"VKTNOM/NOMINAS.EXE", "VKTIMP/IMPRESOS.EXE"}, 3, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // All cases share one root, so the folders of the case before are removed first. VKTGES is
        // left alone, as it must count in every row.
        for (const char* d : {"VKTCON", "VKTNOM", "VKTIMP"}) QDir(raiz + "/VKT/" + d).removeRecursively();
        for (const char* f : c.ficheros) {
            const QString ruta = raiz + "/VKT/" + f;
            // For a path ending in "/" absolutePath() gives that folder itself, so "VKTNOM/"
            // creates the bare folder here and the next line writes no file into it.
            QDir().mkpath(QFileInfo(ruta).absolutePath());
            if (!ruta.endsWith('/')) test::EscribirBytes(ruta, diccionario);
        }
        TAplicacion a;
        EXPECT_FALSE(a.Inicializar());
        EXPECT_EQ(a.NumeroProgramas, c.programas);
        EXPECT_EQ(ProgramaInstalado(a, "VKTCON"), c.contabilidad);
        EXPECT_TRUE(ProgramaInstalado(a, "VKTGES"));
        // Nothing of the folder is deleted.
        for (const char* f : c.ficheros)
            if (!QString(f).endsWith('/')) EXPECT_EQ(test::LeerBytes(raiz + "/VKT/" + f), diccionario) << f;
    }
}

// No settings file exists here, just the empty CONFIG folder of the fixture, so the values below
// are those the application falls back on.
TEST_F(Inicializacion, ValoresPorDefectoSinFicheros) {
    TAplicacion a;
    EXPECT_FALSE(a.Inicializar());
    EXPECT_EQ(a.TipoBD, 11);
    // -1 means that no user was settled. It must stay apart from 0, which is a real user, the one
    // USUARIOFIJO=1000 leads to.
    EXPECT_EQ(a.NumeroUsuario, -1);
    EXPECT_EQ(a.PuertoSMTP, 25);
    EXPECT_EQ(a.ColorEntrada, 0x00FFFFFF);
    EXPECT_EQ(a.Version, 1);
    EXPECT_EQ(a.OpcionesListados, "000000");
    EXPECT_EQ(a.ClaveInterBase, "masterkey");
    EXPECT_TRUE(QDir(raiz + "/VKT/VKTGES/GESDOC").exists());
    EXPECT_TRUE(QDir(raiz + "/VKT/VKTGES").exists());
}

// Without IBASE, types 0 and 1 give 11, 2 gives 12, 3 gives 13, 4 stays 4 and the unknown 9 falls
// back to 11. IBASE lifts type 1 to 12, leaves 3 at 13 and, with no TIPOBD line, gives 12 by
// itself.
TEST_F(Inicializacion, TiposDeBaseDeDatos) {
    const struct {
        const char* tipo;
        bool ibase;
        int esperado;
    } casos[] = {{"0", false, 11}, {"1", false, 11}, {"2", false, 12}, {"3", false, 13}, {"4", false, 4},
                 {"9", false, 11}, {"1", true, 12},  {"3", true, 13},  {"", true, 12}};
    for (const auto& c : casos) {
        QStringList lineas;
        if (*c.tipo) lineas << QString("TIPOBD=") + c.tipo;
        if (c.ibase) lineas << "IBASE=*";
        Escribir("VKT/INSTALL.VKT", lineas.isEmpty() ? QStringList{"X=1"} : lineas);
        TAplicacion a;
        a.Inicializar();
        EXPECT_EQ(a.TipoBD, c.esperado) << c.tipo << " " << c.ibase;
        if (c.ibase) EXPECT_EQ(a.DiscoDatos, "C:");  // no server named
    }
}

// The secrets of the settings are read the way they were written: sealed
// with the installation key (the certificate window, the installation), and
// the scrambled values older copies and the installer wrote still open.
TEST_F(Inicializacion, LosSecretosSeLeenComoSeGuardaron) {
    // The key must be set before the table of cases is built, since sellado seals its values with
    // it, and it must still be in force when Inicializar opens them.
    security::EstablecerClaveInstalacion(QByteArray(security::LongitudClaveInstalacion, 'k'));
    // The settings line holds no "=": the window leaves the padding out.
    auto sellado = [](const QString& claro) {
        // The trailing "=" signs are cut off in the loop below, so the start has to open a sealed
        // value that comes without its padding.
        QString s = security::ProtegerSecreto(claro);
        while (s.endsWith('=')) s.chop(1);
        return s;
    };
    const struct {
        const char* caso;
        QString certificado, sysdba;
    } casos[] = {
        {"sealed", sellado("clave del pfx"), sellado("S3CRETA")},
        {"scrambled", CodificarValor("clave del pfx"), CodificarValor("S3CRETA")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Escribir("VKT/INSTALL.VKT", {"TIPOBD=2", "PASSWORDSYSDBA=" + c.sysdba});
        Escribir("VKT/CONFIG.VKT", {"VKTGES_TIPOCERTIFICADO=2", "VKTGES_FILECERTIFICADO=C:\\CERT\\firma.p12",
                                    "VKTGES_PASSWORDCERTIFICADO=" + c.certificado});
        TAplicacion a;
        a.Inicializar();
        EXPECT_EQ(a.TipoCertificado, 2);
        EXPECT_EQ(a.PassWordCertificado, "clave del pfx");
        EXPECT_EQ(a.ClaveInterBase, "S3CRETA");
    }
    // The key lives outside the fixture and TearDown does not clear it. The checks above are
    // EXPECT and not ASSERT, so a failed one does not skip this line and leave the key to later
    // tests.
    security::EstablecerClaveInstalacion(QByteArray());
}

TEST_F(Inicializacion, UsuarioFijo1000EsElAdministrador) {
    Escribir("VKT/CONFIG.VKT", {"USUARIOFIJO=1000"});
    TAplicacion a;
    a.Inicializar();
    // The number in the file is not taken as it stands: 1000 becomes user 0.
    EXPECT_EQ(a.NumeroUsuario, 0);
}

TEST_F(Inicializacion, TrasUnaActualizacionSeMarcanLasBasesDeDatos) {
    const QChar s(0x00FF);
    // Builds a database entry of twelve items joined by character 0xFF. The tenth is empty here
    // and is the one the start fills with "*".
    auto entrada = [&](const QString& emp) {
        return QStringList{emp, "Calle", "28001", "Madrid", "Madrid", "B1", "CLAVE", "1", "3", "", "2024", ""}.join(s);
    };
    Escribir("VKT/VKTGES/VKTGES.VKT", {"BDEMP=" + entrada("Empresa"), "VERSION=1", "BDOTR=" + entrada("Otra")});
    // The "*" in the fourth item is the update marker that sets off the marking of the databases.
    Escribir("VKT/VKTGES/CONFIG/VKTGES_V.VKT", {"Gestión Comercial,15.2.3,x,*"});
    TAplicacion a;
    a.Inicializar();
    const QString marcada = QStringList{"Empresa", "Calle", "28001", "Madrid", "Madrid", "B1", "CLAVE", "1", "3", "*",
                                        "2024", ""}.join(s);
    const QString fichero = Leer("VKT/VKTGES/VKTGES.VKT");
    // Checks the first entry whole and the order of the lines, so the VERSION line between two
    // databases must survive the rewriting unchanged.
    EXPECT_TRUE(fichero.startsWith("BDEMP=" + marcada + "\r\nVERSION=1\r\nBDOTR=")) << fichero.toStdString();
    // The marker is cleared in the same start, with the rest of the line kept. Were it left, each
    // later start would mark the databases again.
    EXPECT_EQ(Leer("VKT/VKTGES/CONFIG/VKTGES_V.VKT"), "Gestión Comercial,15.2.3,x,\r\n");

    // The marker is gone: a second start changes nothing.
    const QByteArray antes = test::LeerBytes(raiz + "/VKT/VKTGES/VKTGES.VKT");
    TAplicacion b;
    b.Inicializar();
    EXPECT_EQ(test::LeerBytes(raiz + "/VKT/VKTGES/VKTGES.VKT"), antes);
}

}  // namespace
