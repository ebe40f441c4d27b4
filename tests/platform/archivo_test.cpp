// ZIP archives: written archives are accepted by 7z (with the password when
// set, AES-256), extraction round-trips the bytes, a wrong or missing
// password and entries that leave the target change nothing, and a failed
// write (or a rename that fails, as when the process is killed before it)
// keeps the older archive and the older files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "comun/Entorno.h"
#include "platform/archive/Archivo.h"
#include "platform/db/DataSet.h"
#include "platform/os/Ficheros.h"

using namespace vkt;
using archive::ResultadoExtraccion;

namespace {

struct Salida {
    int codigo;
    QString texto;
};

Salida Ejecutar(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000)) return {-1, "timeout"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

class Archivo : public testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(base());
        QByteArray datos;  // data that does not compress, so that its bytes fill the archive
        quint32 x = 12345;
        for (int i = 0; i < 200000; ++i) datos.append(char((x = x * 1103515245u + 12345u) >> 24));
        test::EscribirBytes(base() + "/EMP01.GDB", datos);
        test::EscribirBytes(base() + "/EMP01DAT.TXT", "EMPEMPRESA, S.L.\r\nCIF\r\n");
        test::EscribirBytes(base() + "/OTRO.GDB", "otro");
    }
    QString base() const { return carpeta.Ruta() + "/base"; }
    QString zip() const { return carpeta.Ruta() + "/GESEMP01.zip"; }
    test::CarpetaTemporal carpeta;
};

TEST_F(Archivo, SeEscribeComoZipEstandarYSeRecuperaIgual) {
    ASSERT_TRUE(archive::AesDisponible());
    for (const QString clave : {QString(), QString("cl@ve 1")}) {
        SCOPED_TRACE(clave.toStdString());
        archive::CrearArchivo(zip(), base(), {"EMP01.GDB", "EMP01DAT.TXT"}, clave);
        EXPECT_EQ(archive::EntradasArchivo(zip()), QStringList({"EMP01.GDB", "EMP01DAT.TXT"}));
        EXPECT_EQ(archive::ArchivoProtegido(zip()), !clave.isEmpty());

        const Salida t = Ejecutar("7z", {"t", "-p" + clave, zip()});
        EXPECT_EQ(t.codigo, 0) << t.texto.toStdString();
        const Salida l = Ejecutar("7z", {"l", "-slt", "-p" + clave, zip()});
        EXPECT_EQ(l.texto.contains("AES-256"), !clave.isEmpty()) << l.texto.toStdString();
        if (!clave.isEmpty()) {
            EXPECT_NE(Ejecutar("7z", {"t", "-potra", zip()}).codigo, 0);
        }

        const QString destino = carpeta.Ruta() + "/destino";
        QString mensaje;
        ASSERT_EQ(archive::ExtraerArchivo(zip(), destino, clave, &mensaje), ResultadoExtraccion::Correcto)
            << mensaje.toStdString();
        EXPECT_EQ(test::LeerBytes(destino + "/EMP01.GDB"), test::LeerBytes(base() + "/EMP01.GDB"));
        EXPECT_EQ(test::LeerBytes(destino + "/EMP01DAT.TXT"), test::LeerBytes(base() + "/EMP01DAT.TXT"));
        EXPECT_EQ(QDir(destino).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
        QDir(destino).removeRecursively();
    }
}

TEST_F(Archivo, UnaClaveMalaOAusenteNoCambiaNadaEnElDestino) {
    archive::CrearArchivo(zip(), base(), {"EMP01.GDB", "EMP01DAT.TXT"}, "buena");
    const QString destino = carpeta.Ruta() + "/destino";
    QDir().mkpath(destino);
    test::EscribirBytes(destino + "/EMP01.GDB", "actual");
    for (const QString clave : {QString(), QString("mala"), QString("buena2")}) {
        EXPECT_EQ(archive::ExtraerArchivo(zip(), destino, clave), ResultadoExtraccion::ClaveIncorrecta) << clave.toStdString();
        EXPECT_EQ(test::LeerBytes(destino + "/EMP01.GDB"), "actual");
        EXPECT_EQ(QDir(destino).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"EMP01.GDB"});
    }
}

TEST_F(Archivo, LasEntradasQueSalenDelDestinoRechazanElArchivoEntero) {
    // Archives made by another tool, as one could arrive from outside.
    const QString destino = carpeta.Ruta() + "/a/destino";
    for (const QString malo : {QString("../fuera.txt"), QString("/tmp/absoluta.txt"), QString("sub/../../fuera2.txt"),
                               QString("C:evil.txt"), QString("..\\\\fuera3.txt")}) {
        SCOPED_TRACE(malo.toStdString());
        const QString z = carpeta.Ruta() + "/malo.zip";
        QFile::remove(z);
        const Salida py = Ejecutar("python3", {"-c",
                                               "import sys,zipfile\n"
                                               "with zipfile.ZipFile(sys.argv[1],'w') as z:\n"
                                               "  z.writestr('bueno.txt','b')\n"
                                               "  z.writestr(zipfile.ZipInfo(sys.argv[2]),'m')\n",
                                               z, malo});
        ASSERT_EQ(py.codigo, 0) << py.texto.toStdString();
        EXPECT_EQ(archive::ExtraerArchivo(z, destino, QString()), ResultadoExtraccion::Error);
        EXPECT_FALSE(QFile::exists(destino + "/bueno.txt"));
        EXPECT_FALSE(QFile::exists(carpeta.Ruta() + "/a/fuera.txt"));
        EXPECT_FALSE(QFile::exists(carpeta.Ruta() + "/a/fuera2.txt"));
    }
    EXPECT_FALSE(QFile::exists("/tmp/absoluta.txt"));
    for (const QString bueno : {"EMP01.GDB", "sub/dentro.txt", "a..b.txt"}) EXPECT_TRUE(archive::EsEntradaSegura(bueno));
}

TEST_F(Archivo, UnFicheroIlegibleOUnArchivoDanadoFallanSinDejarMedioArchivo) {
    archive::CrearArchivo(zip(), base(), {"OTRO.GDB"}, QString());
    const QByteArray anterior = test::LeerBytes(zip());
    EXPECT_THROW(archive::CrearArchivo(zip(), base(), {"EMP01.GDB", "NOEXISTE.GDB"}, "x"), db::ErrorBD);
    EXPECT_THROW(archive::CrearArchivo(zip(), base(), {"../fuera"}, QString()), db::ErrorBD);
    EXPECT_EQ(test::LeerBytes(zip()), anterior);
    EXPECT_EQ(QDir(carpeta.Ruta()).entryList(QDir::Files), QStringList{"GESEMP01.zip"});

    // A damaged archive (bytes of the data changed) is refused on extraction.
    archive::CrearArchivo(zip(), base(), {"EMP01.GDB"}, QString());
    QByteArray datos = test::LeerBytes(zip());
    datos[datos.size() / 2] = char(datos[datos.size() / 2] ^ 0x55);
    test::EscribirBytes(zip(), datos);
    const QString destino = carpeta.Ruta() + "/destino";
    EXPECT_EQ(archive::ExtraerArchivo(zip(), destino, QString()), ResultadoExtraccion::Error);
    EXPECT_FALSE(QFile::exists(destino + "/EMP01.GDB"));
    EXPECT_EQ(archive::ExtraerArchivo(carpeta.Ruta() + "/ninguno.zip", destino, QString()), ResultadoExtraccion::Error);
}

TEST_F(Archivo, UnEnlaceOUnaEntradaQueNoSePuedeEscribirNoCambianNada) {
    const QString destino = carpeta.Ruta() + "/destino";
    const QString fuera = carpeta.Ruta() + "/fuera";
    QDir().mkpath(fuera);
    QDir().mkpath(destino);
    test::EscribirBytes(destino + "/a.txt", "anterior");
    test::EscribirBytes(fuera + "/ajeno.txt", "ajeno");
    const QString z = carpeta.Ruta() + "/tres.zip";
    auto archivo = [&](const QStringList& nombres) {
        QFile::remove(z);
        QStringList args{"-c",
                         "import sys,zipfile\n"
                         "with zipfile.ZipFile(sys.argv[1],'w') as z:\n"
                         "  for n in sys.argv[2:]: z.writestr(n, 'nuevo '+n)\n",
                         z};
        args << nombres;
        ASSERT_EQ(Ejecutar("python3", args).codigo, 0);
    };
    auto igual = [&] {
        EXPECT_EQ(test::LeerBytes(destino + "/a.txt"), "anterior");
        EXPECT_EQ(test::LeerBytes(fuera + "/ajeno.txt"), "ajeno");
        EXPECT_EQ(QDir(fuera).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"ajeno.txt"});
    };
    QString mensaje;

    // The second entry has a folder in its place.
    QDir().mkpath(destino + "/b.txt");
    archivo({"a.txt", "b.txt"});
    EXPECT_EQ(archive::ExtraerArchivo(z, destino, QString(), &mensaje), ResultadoExtraccion::Error);
    EXPECT_TRUE(mensaje.contains("b.txt")) << mensaje.toStdString();
    igual();
    QDir(destino + "/b.txt").removeRecursively();

    // A folder of the target that is a link to another folder.
    ASSERT_TRUE(QFile::link(fuera, destino + "/sub"));
    archivo({"a.txt", "sub/x.txt"});
    EXPECT_EQ(archive::ExtraerArchivo(z, destino, QString(), &mensaje), ResultadoExtraccion::Error);
    EXPECT_TRUE(mensaje.contains("enlace")) << mensaje.toStdString();
    igual();
    QFile::remove(destino + "/sub");

    // A file of the target that is a link to a file elsewhere.
    ASSERT_TRUE(QFile::link(fuera + "/ajeno.txt", destino + "/c.txt"));
    archivo({"a.txt", "c.txt"});
    EXPECT_EQ(archive::ExtraerArchivo(z, destino, QString(), &mensaje), ResultadoExtraccion::Error);
    igual();
    EXPECT_TRUE(QFileInfo(destino + "/c.txt").isSymLink());
    QFile::remove(destino + "/c.txt");

    // Without them the same archive replaces and adds, folders included.
    archivo({"a.txt", "sub/x.txt"});
    EXPECT_EQ(archive::ExtraerArchivo(z, destino, QString(), &mensaje), ResultadoExtraccion::Correcto)
        << mensaje.toStdString();
    EXPECT_EQ(test::LeerBytes(destino + "/a.txt"), "nuevo a.txt");
    EXPECT_EQ(test::LeerBytes(destino + "/sub/x.txt"), "nuevo sub/x.txt");
    EXPECT_EQ(QDir(destino).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"a.txt", "sub"}));
}

// The rename that puts a new archive or an extracted file in place fails
// (a process killed between the write and the rename): the older archive
// and the older files stay whole, and nothing is left beside them.
TEST_F(Archivo, UnRenombradoFallidoDejaLoAnteriorEntero) {
    archive::CrearArchivo(zip(), base(), {"OTRO.GDB"}, QString());
    const QByteArray anterior = test::LeerBytes(zip());
    os::SimularFalloReemplazo([&](const QString& d) { return d == zip(); });
    EXPECT_THROW(archive::CrearArchivo(zip(), base(), {"EMP01.GDB", "EMP01DAT.TXT"}, QString()), db::ErrorBD);
    os::SimularFalloReemplazo(nullptr);
    EXPECT_EQ(test::LeerBytes(zip()), anterior);
    EXPECT_EQ(QDir(carpeta.Ruta()).entryList(QDir::Files | QDir::Hidden), QStringList{"GESEMP01.zip"});

    // Extraction over older files: the second entry cannot be put in place,
    // so the first goes back to its older bytes and the new third one (whose
    // turn never came) is not there.
    archive::CrearArchivo(zip(), base(), {"EMP01DAT.TXT", "EMP01.GDB", "OTRO.GDB"}, QString());
    const QString destino = carpeta.Ruta() + "/destino";
    QDir().mkpath(destino);
    test::EscribirBytes(destino + "/EMP01DAT.TXT", "empresa anterior");
    test::EscribirBytes(destino + "/EMP01.GDB", "base anterior");
    os::SimularFalloReemplazo([&](const QString& d) { return d.endsWith("/EMP01.GDB"); });
    QString mensaje;
    EXPECT_EQ(archive::ExtraerArchivo(zip(), destino, QString(), &mensaje), ResultadoExtraccion::Error);
    os::SimularFalloReemplazo(nullptr);
    EXPECT_TRUE(mensaje.contains("EMP01.GDB")) << mensaje.toStdString();
    EXPECT_EQ(test::LeerBytes(destino + "/EMP01DAT.TXT"), "empresa anterior");
    EXPECT_EQ(test::LeerBytes(destino + "/EMP01.GDB"), "base anterior");
    EXPECT_EQ(QDir(destino).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"EMP01.GDB", "EMP01DAT.TXT"}));
}

// One damaged entry among good ones: nothing of the archive is extracted.
TEST_F(Archivo, UnaEntradaDanadaNoExtraeNinguna) {
    const QString z = carpeta.Ruta() + "/danado.zip";
    // Stored entries, so the bytes of the second are found in the file.
    const Salida py = Ejecutar("python3", {"-c",
                                           "import sys,zipfile\n"
                                           "with zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_STORED) as z:\n"
                                           "  z.writestr('a.txt','primera entrada buena')\n"
                                           "  z.writestr('b.txt','SEGUNDA ENTRADA DANADA')\n",
                                           z});
    ASSERT_EQ(py.codigo, 0) << py.texto.toStdString();
    QByteArray datos = test::LeerBytes(z);
    const qsizetype donde = datos.indexOf("DANADA");
    ASSERT_GT(donde, 0);
    datos[donde] = 'X';
    test::EscribirBytes(z, datos);
    const QString destino = carpeta.Ruta() + "/destino";
    QDir().mkpath(destino);
    test::EscribirBytes(destino + "/a.txt", "anterior");
    QString mensaje;
    EXPECT_EQ(archive::ExtraerArchivo(z, destino, QString(), &mensaje), ResultadoExtraccion::Error);
    EXPECT_TRUE(mensaje.contains("b.txt")) << mensaje.toStdString();
    EXPECT_EQ(test::LeerBytes(destino + "/a.txt"), "anterior");
    EXPECT_EQ(QDir(destino).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"a.txt"});
}

}  // namespace
