// Downloadable components against the local FTP server of scripts/peers/ftp.sh:
// signed archives fetched from "/descargas" and unpacked below the program root.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <map>

#include "app/Aplicacion.h"
#include "app/Descargas.h"
#include "app/ServiciosWeb.h"
#include "app/Version.h"
#include "app/servicio_simulado_test.h"
#include "comun/AvisosPrueba.h"
#include "comun/Entorno.h"
#include "platform/ClavesPrueba.h"
#include "platform/net/Ftp.h"
#include "platform/security/SecretoProtegido.h"
#include "reporting/EnvioCorreo.h"

using namespace vkt;

namespace {

using Entradas = std::vector<std::pair<QString, QByteArray>>;

// A ZIP archive with the entries as named (python's zipfile keeps "../x").
void Zip(const QString& ruta, const Entradas& entradas) {
    QJsonArray lista;
    // Latin-1 maps each byte to one character, and the script encodes it back the same way, so
    // binary content survives the trip through JSON.
    for (const auto& [nombre, datos] : entradas) lista.append(QJsonArray{nombre, QString::fromLatin1(datos)});
    QProcess p;
    p.start("python3", {"-c",
                        "import sys, json, zipfile\n"
                        "d = json.load(sys.stdin)\n"
                        "with zipfile.ZipFile(d['ruta'], 'w') as z:\n"
                        "    for n, c in d['entradas']: z.writestr(n, c.encode('latin-1'))\n"});
    p.write(QJsonDocument(QJsonObject{{"ruta", ruta}, {"entradas", lista}}).toJson());
    // The script reads its input to the end before it starts. Without closing the channel it would
    // keep waiting until the 30 second limit below.
    p.closeWriteChannel();
    // A fatal check in a helper leaves only the helper. The test that called it is marked as
    // failed but carries on.
    ASSERT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
}

// Every file and folder below a folder, relative to it.
QStringList Arbol(const QString& carpeta) {
    QStringList r;
    // Hidden files are included so that nothing written below the folder goes unnoticed. The
    // iterator promises no order, so the list is sorted before two snapshots are compared.
    QDirIterator it(carpeta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) r << QDir(carpeta).relativeFilePath(it.next());
    r.sort();
    return r;
}

// The server's folder is also reachable on disk: Publicar writes archives straight into it, and
// the code under test fetches them over FTP. Program root and local temporary folder are separate,
// so tests can check apart what was installed and what was left behind.
class Descargas : public ::testing::Test {
protected:
    void SetUp() override {
        net::EstablecerFicheroCAFtp(qEnvironmentVariable("VKT_FTP_CA"));
        servidor.Servidor = qEnvironmentVariable("VKT_FTP_SERVIDOR");
        servidor.Usuario = qEnvironmentVariable("VKT_FTP_USUARIO");
        servidor.Clave = qEnvironmentVariable("VKT_FTP_CLAVE");
        const QString inicio = qEnvironmentVariable("VKT_FTP_CARPETA");
        // Skipping ends SetUp here, but TearDown still runs. It has to cope with a half-prepared
        // fixture, which it does because publicados is then empty.
        if (servidor.Servidor.isEmpty() || inicio.isEmpty())
            GTEST_SKIP() << "FTP server not started (run scripts/test.sh)";
        remoto = inicio + "/descargas";
        QDir().mkpath(remoto);
        // The archives of one test carry its name: the tests share the server.
        prefijo = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).left(20);
        raiz = programa.Ruta() + "/VKT";
        // Must come before the first Ajuste and Lista, which write their files into these folders.
        QDir().mkpath(raiz + "/VKTUTIL/FICHEROS");
        app.DiscoPrograma = programa.Ruta();
        app.RutaRaiz = "\\VKT";
        app.DiscoLocal = local.Ruta();
        // The matching private key stays in claves and signs what Publicar uploads. CLAVEDESCARGAS
        // below tells the program where to find this public half.
        test::EscribirBytes(raiz + "/CLAVE.PEM", claves.Publica);
        Ajuste("FTPDESCARGAS", servidor.Servidor);
        Ajuste("USUARIOFTPDESCARGAS", servidor.Usuario);
        // Kept protected, as the installation keeps it.
        if (!security::HayClaveInstalacion()) security::EstablecerClaveInstalacion(QByteArray(32, 'k'));
        Ajuste("PASSWORDFTPDESCARGAS", security::ProtegerSecreto(servidor.Clave));
        Ajuste("CLAVEDESCARGAS", raiz + "/CLAVE.PEM");
        // Both hooks hold a pointer to this fixture, so TearDown must reset them before it is
        // destroyed. They write to one list, which lets a test check that the message was opened
        // before it was closed.
        ServiciosDescargas().AbrirMensaje = [this](const QString& t) { mensajes << t; };
        ServiciosDescargas().CerrarMensaje = [this] { mensajes << "cerrado"; };
    }
    void TearDown() override {
        ServiciosDescargas() = ServiciosDescargasDef();
        DescargaSilenciosa() = false;
        // The server folder outlives the test, unlike the temporary ones, so the published files
        // are removed by hand.
        for (const QString& f : publicados) QFile::remove(f);
    }
    // The installation settings file, written whole.
    void Ajuste(const QString& clave, const QString& valor) {
        // The map remembers every setting given so far. Changing one key rewrites the file with
        // the others intact, and giving a key twice replaces its value.
        ajustes[clave] = valor;
        QByteArray texto;
        for (const auto& [k, v] : ajustes) texto += (k + "=" + v + "\r\n").toUtf8();
        test::EscribirBytes(raiz + "/INSTALL.VKT", texto);
    }
    void Lista(const QStringList& lineas) {
        // A line holds the component code, the archive name without extension, the target folder,
        // the number of files and then their names. Each call replaces the whole list.
        test::EscribirBytes(raiz + "/VKTUTIL/FICHEROS/FICN017.TXT", lineas.join("\r\n").toLatin1() + "\r\n");
    }
    QString Nombre(const QString& n) const { return prefijo + n; }
    // Puts the archive n.zip on the server with the signature of `firmado`
    // (the archive itself when empty); no signature file when firma is false.
    void Publicar(const QString& n, const Entradas& entradas, bool firma = true, const QByteArray& firmado = {}) {
        const QString zip = remoto + "/" + Nombre(n) + ".zip";
        Zip(zip, entradas);
        // The signature is noted even when none gets written, because removing a missing file does
        // no harm.
        publicados << zip << zip + ".sig";
        // An empty firmado means "sign the archive itself". Passing other bytes gives a genuine
        // signature that does not belong to this archive.
        if (firma) test::EscribirBytes(zip + ".sig", test::Firmar(claves, firmado.isEmpty() ? test::LeerBytes(zip) : firmado));
    }
    // The files downloaded into the local temporary folder and left there.
    QStringList Temporales() const { return Arbol(local.Ruta()).filter(".zip"); }

    net::ServidorFtp servidor;
    QString remoto, prefijo, raiz;
    test::CarpetaTemporal programa, local;
    TAplicacion app;
    // A new pair for every test, so a signature made in one test does not verify in another.
    test::ParClaves claves = test::NuevasClaves();
    test::EnServicio<test::AvisosGrabados> avisos;
    QStringList mensajes, publicados;
    std::map<QString, QString> ajustes;
};

TEST_F(Descargas, PresentFilesAreNotFetchedUnlessForced) {
    // The line for another code comes first, so the search has to go past it to reach COMP.
    Lista({"OTRO,X,VKTX,1,X.TXT", "COMP," + Nombre("COMP") + ",VKTNOM\\MODELOS,2,A.TXT,B.TXT"});
    Publicar("COMP", {{"A.TXT", "nuevo A"}, {"B.TXT", "nuevo B"}});
    const QString carpeta = raiz + "/VKTNOM/MODELOS/";
    QDir().mkpath(carpeta);
    // The old text shows what counts: without forcing, a file that exists is enough, whatever it
    // contains.
    test::EscribirBytes(carpeta + "A.TXT", "viejo");
    test::EscribirBytes(carpeta + "B.TXT", "viejo");

    EXPECT_TRUE(ComprobarDescarga("COMP"));
    EXPECT_EQ(test::LeerBytes(carpeta + "A.TXT"), "viejo");
    EXPECT_TRUE(mensajes.isEmpty());

    // The second argument forces the download although both files are present. The old contents
    // must be replaced and the archive removed from the temporary folder.
    EXPECT_TRUE(ComprobarFicherosDescarga("COMP", true)) << avisos.avisos.join("\n").toStdString();
    EXPECT_EQ(test::LeerBytes(carpeta + "A.TXT"), "nuevo A");
    EXPECT_EQ(test::LeerBytes(carpeta + "B.TXT"), "nuevo B");
    EXPECT_EQ(mensajes, (QStringList{"Descomprimiendo fichero de actualizacion", "cerrado"}));
    EXPECT_TRUE(Temporales().isEmpty());

    // One file missing is fetched again without being asked to.
    QFile::remove(carpeta + "B.TXT");
    EXPECT_TRUE(ComprobarDescarga("COMP"));
    EXPECT_EQ(test::LeerBytes(carpeta + "B.TXT"), "nuevo B");
    EXPECT_TRUE(avisos.avisos.isEmpty()) << avisos.avisos.join("\n").toStdString();
}

TEST_F(Descargas, TheTargetFolderOfTheLine) {
    // The entry in SUB shows that folders inside the archive are kept: with target VKTNOM\A\B it
    // ends up as VKTNOM/A/B/SUB/OTRO.DAT.
    Publicar("PROG", {{"PROG.DAT", "datos"}, {"SUB/OTRO.DAT", "otro"}});
    struct Caso {
        const char* nombre;
        QString ruta;
        bool correcto;
        QString fichero;  // below the program root
    } casos[] = {
        {"the application's own folder", "$PROGRAMA", true, "VKTGES/PROG.DAT"},
        {"levels below the root", "VKTNOM\\A\\B", true, "VKTNOM/A/B/SUB/OTRO.DAT"},
        {"another $ value", "$OTRA", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case names a different target where PROG.DAT does not exist yet, so a plain check
        // is enough to start the download again.
        Lista({"PROG," + Nombre("PROG") + "," + c.ruta + ",1,PROG.DAT"});
        EXPECT_EQ(ComprobarDescarga("PROG"), c.correcto);
        if (c.correcto) {
            EXPECT_TRUE(QFile::exists(raiz + "/" + c.fichero)) << Arbol(raiz).join(" ").toStdString();
        }
    }
}

TEST_F(Descargas, AFailedExtractionIsShownUnlessQuiet) {
    // Signed, so that it passes the check, but no ZIP archive.
    const QString zip = remoto + "/" + Nombre("ROTO") + ".zip";
    test::EscribirBytes(zip, "esto no es un archivo zip");
    test::EscribirBytes(zip + ".sig", test::Firmar(claves, "esto no es un archivo zip"));
    publicados << zip << zip + ".sig";
    Lista({"ROTO," + Nombre("ROTO") + ",VKTROTO,1,R.TXT"});
    for (bool silenciosa : {true, false}) {
        SCOPED_TRACE(silenciosa);
        // The recorder collects over the whole test, so it is emptied before each pass. Otherwise
        // the two runs could not be told apart.
        avisos.avisos.clear();
        DescargaSilenciosa() = silenciosa;
        EXPECT_FALSE(ComprobarDescarga("ROTO"));
        EXPECT_EQ(avisos.avisos, silenciosa ? QStringList()
                                            : QStringList{"Se ha producido un error al descomprimir el fichero descargado|"});
        // The downloaded archive has to go in both modes, also when unpacking fails.
        EXPECT_TRUE(Temporales().isEmpty());
    }
}

TEST_F(Descargas, WhatCannotBeTrustedWritesNothing) {
    const Entradas buenas{{"C.TXT", "c"}};
    struct Caso {
        const char* nombre;
        // An empty line stands for the normal one built in the loop, so a case spells out its line
        // only when the line itself is what differs.
        QString linea;
        std::function<void()> preparar;
    } casos[] = {
        {"code missing from the list", "OTRA," + Nombre("C") + ",VKTC,1,C.TXT", [&] { Publicar("C", buenas); }},
        {"bad signature", "", [&] { Publicar("C", buenas, true, "otros bytes"); }},
        {"signed by another key", "",
         [&] {
             Publicar("C", buenas);
             const QString sig = remoto + "/" + Nombre("C") + ".zip.sig";
             // Replaces the good signature with one over the same bytes from a new key pair. Only
             // the key is wrong, which separates this case from the one with other bytes.
             test::EscribirBytes(sig, test::Firmar(test::NuevasClaves(), test::LeerBytes(remoto + "/" + Nombre("C") + ".zip")));
         }},
        {"no signature on the server", "", [&] { Publicar("C", buenas, false); }},
        {"no archive on the server", "", [] {}},
        {"an entry leaving the folder", "", [&] { Publicar("C", {{"C.TXT", "c"}, {"../x", "fuera"}}); }},
        {"an absolute entry", "", [&] { Publicar("C", {{"/tmp/" + Nombre("abs"), "fuera"}}); }},
        {"target above the root", "C," + Nombre("C") + ",..\\FUERA,1,C.TXT", [&] { Publicar("C", buenas); }},
        {"target on a disk", "C," + Nombre("C") + ",C:\\VKTC,1,C.TXT", [&] { Publicar("C", buenas); }},
        {"absolute target", "C," + Nombre("C") + "," + local.Ruta() + ",1,C.TXT", [&] { Publicar("C", buenas); }},
        {"archive name leaving the folder", "C,../" + Nombre("C") + ",VKTC,1,C.TXT", [&] { Publicar("C", buenas); }},
        {"no public key", "", [&] { Publicar("C", buenas); Ajuste("CLAVEDESCARGAS", raiz + "/NO.PEM"); }},
        {"too few file names", "C," + Nombre("C") + ",VKTC,2,C.TXT", [&] { Publicar("C", buenas); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears what earlier cases published. Without this, "no archive on the server" would find
        // the previous archive and succeed.
        for (const QString& f : publicados) QFile::remove(f);
        // One case points this setting at a missing file. It is restored before preparar runs, so
        // that case can still change it and the following ones start from the real key.
        Ajuste("CLAVEDESCARGAS", raiz + "/CLAVE.PEM");
        Lista({c.linea.isEmpty() ? "C," + Nombre("C") + ",VKTC,1,C.TXT" : c.linea});
        c.preparar();
        // Taken after preparar, which may itself write the settings file. The snapshot starts one
        // level above the program root, so a folder created beside the root shows up as well.
        const QStringList antes = Arbol(programa.Ruta());
        EXPECT_FALSE(ComprobarFicherosDescarga("C", true));
        EXPECT_EQ(Arbol(programa.Ruta()), antes);
        EXPECT_TRUE(Temporales().isEmpty());
        // This path lies outside both temporary folders, so the tree comparison cannot see it and
        // it needs its own check.
        EXPECT_FALSE(QFile::exists("/tmp/" + Nombre("abs")));
        EXPECT_FALSE(QFile::exists(programa.Ruta() + "/FUERA"));
    }
}

TEST_F(Descargas, ComponentsOfTheInstallationAnswerWhetherInstalled) {
    // With nothing in the list, the answers for these codes cannot come from a download line.
    Lista({});
    // A program without its own copy of the signer to put back.
    test::CarpetaTemporal sinCopia;
    qputenv("VKT_CATALOGO", sinCopia.Ruta().toUtf8());
    struct Caso {
        const char* codigo;
        bool instalado;
    } casos[] = {{"PDFTK", true}, {"MAILSSL", true}, {"VKTFIR", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(ComprobarFicherosDescarga(c.codigo, true), c.instalado);
    }
    QDir().mkpath(raiz + "/VKTFIR");
    test::EscribirBytes(raiz + "/VKTFIR/VKTFIR", "#!/bin/sh\n");
    QFile::setPermissions(raiz + "/VKTFIR/VKTFIR", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(ComprobarDescarga("VKTFIR"));
    // The check the tests turn off.
    QStringList preguntados;
    // The hook takes the place of the real check: it answers no even for the components found
    // above. It refers to a local list, and TearDown resets it before another test can call it.
    ServiciosDescargas().ComponenteInstalado = [&](const QString& c) {
        preguntados << c;
        return false;
    };
    for (const Caso& c : casos) EXPECT_FALSE(ComprobarDescarga(c.codigo));
    EXPECT_EQ(preguntados, (QStringList{"PDFTK", "MAILSSL", "VKTFIR"}));
    // The variable belongs to the process and would reach later tests. The checks above are all
    // non-fatal, so this line is reached even when one fails.
    qunsetenv("VKT_CATALOGO");
    EXPECT_TRUE(Temporales().isEmpty());
    EXPECT_TRUE(avisos.avisos.isEmpty());
}

TEST_F(Descargas, TheUpdaterComesThroughTheSameRoad) {
    Lista({"ACTUALIZA," + Nombre("ACT") + ",VKTPDF\\ACTUALIZA,2,ACTUALIZA.EXE,ACTUALIZA.VKT"});
    Publicar("ACT", {{"ACTUALIZA.EXE", "programa"}, {"ACTUALIZA.VKT", "VERSION=7"}});
    // The updater calls the download through this hook, so it must be set before the next line
    // calls it.
    ASSERT_TRUE(DescargaComponentes());
    EXPECT_TRUE(DescargaComponentes()("ACTUALIZA", true)) << avisos.avisos.join("\n").toStdString();
    // The 7 comes from "VERSION=7" in the unpacked ACTUALIZA.VKT, which shows that the file landed
    // where the version is read.
    EXPECT_EQ(VersionActualizadorInstalada(app), 7);
}

TEST_F(Descargas, TheHostedEditionTakesTheLineFromTheService) {
    // Answers with a full record for COMP and a nil result for other codes. The archive name
    // carries a trailing space, while the published file has none, so it must be trimmed before
    // the download.
    test::ServicioSimulado servicio{[this](const test::PeticionRecibida& p) {
        const bool comp = p.Elemento().TextoHijo("codigo") == "COMP";
        return test::RespuestaSimulada{
            200, comp ? test::RespuestaOperacion("GetDatoDescargas",
                                                 "<Codigo>COMP</Codigo><Ficheros>A.TXT</Ficheros><NombreZip>" + Nombre("WEB") +
                                                     " </NombreZip><NumeroFicheros>1</NumeroFicheros><Ruta>VKTWEB</Ruta>")
                      : test::Sobre("<GetDatoDescargasResponse xmlns=\"http://tempuri.org/\"><GetDatoDescargasResult "
                                    "i:nil=\"true\"/></GetDatoDescargasResponse>")};
    }};
    ServiciosWeb() = ConfiguracionServiciosWeb();
    app.VersionRemota = true;
    app.UrlServicioEstructuraUtiles = servicio.Url("/ServicioUtiles.svc");
    Lista({"COMP,NADA,VKTLISTA,1,A.TXT"});  // not read in the hosted edition
    Publicar("WEB", {{"A.TXT", "web"}});
    EXPECT_TRUE(ComprobarDescarga("COMP")) << avisos.avisos.join("\n").toStdString();
    EXPECT_EQ(test::LeerBytes(raiz + "/VKTWEB/A.TXT"), "web");
    EXPECT_FALSE(ComprobarDescarga("NADA"));
    // The local list gives the same code another target. That this folder does not exist shows the
    // service's line was used instead.
    EXPECT_FALSE(QDir(raiz + "/VKTLISTA").exists());
}

TEST(DescargasCorreo, ASecureMailWithoutTheTlsLibrariesIsNotSent) {
    TAplicacion app;
    test::EnServicio<test::AvisosGrabados> avisos;
    app.ServidorSMTP = "127.0.0.1:1";
    app.SeguroSSLSMTP = true;
    QStringList preguntados;
    // Notes the quiet flag at the moment of the question. The flag must be on during the check
    // and, as tested below, off again afterwards.
    ServiciosDescargas().ComponenteInstalado = [&](const QString& c) {
        preguntados << c + (DescargaSilenciosa() ? " (silenciosa)" : "");
        return false;
    };
    EXPECT_TRUE(EnviarEMail("a@b.example", "Asunto", "Texto", QString()));  // true: not sent
    EXPECT_EQ(preguntados, QStringList{"MAILSSL (silenciosa)"});
    EXPECT_FALSE(DescargaSilenciosa());
    EXPECT_TRUE(avisos.avisos.isEmpty()) << avisos.avisos.join("\n").toStdString();  // no connection tried
    // There is no fixture here to reset the hook, and it refers to a local variable, so it has to
    // be cleared before the test ends.
    ServiciosDescargas().ComponenteInstalado = nullptr;
}

}  // namespace
