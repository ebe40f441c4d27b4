/*
 * Exercises the blob storage functions against an emulator: containers, uploads, downloads,
 * deletion by prefix and the stored headers. The fixture takes the account from the environment,
 * sets it for the whole process before a test and forgets it afterwards; without an account its
 * tests are skipped. The last test calls only the functions that derive names and headers, so it
 * runs without the emulator.
 */
#include "platform/net/Blob.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>

#include "comun/Entorno.h"
#include "platform/net/Http.h"

namespace vkt {
namespace {

// The emulator of scripts/peers/azurite.sh.
std::optional<net::CuentaBlob> CuentaEmulador() {
    // All three variables are needed: with one unset or empty there is no account, and the fixture
    // skips.
    const QString endpoint = qEnvironmentVariable("VKT_AZURITE_ENDPOINT");
    const QString cuenta = qEnvironmentVariable("VKT_AZURITE_CUENTA");
    const QString clave = qEnvironmentVariable("VKT_AZURITE_CLAVE");
    if (endpoint.isEmpty() || cuenta.isEmpty() || clave.isEmpty()) return std::nullopt;
    net::CuentaBlob c;
    c.Cuenta = cuenta;
    c.Clave = clave;
    c.Endpoint = endpoint;
    c.SegundosTotal = 30;
    return c;
}

// The account lives outside the fixture, so a test that replaces it must set it back before
// relying on it again. TearDown also runs after a skip, when no account was set.
class Blob : public testing::Test {
protected:
    void SetUp() override {
        cuenta = CuentaEmulador();
        // The skip leaves SetUp and keeps the test body from running, so the bodies can
        // dereference cuenta unchecked.
        if (!cuenta) GTEST_SKIP() << "blob emulator not started (run scripts/test.sh)";
        net::EstablecerCuentaBlob(*cuenta);
        // A container of its own for every test, named as a company database
        // would be (upper case and "_": mapped to a valid name).
        contenedor = QStringLiteral("VKT_Prueba_%1").arg(QRandomGenerator::global()->generate());
    }
    void TearDown() override { net::OlvidarCuentaBlob(); }

    QString Fichero(const QString& nombre, const QByteArray& datos) {
        const QString r = dir.Fichero(nombre);
        test::EscribirBytes(r, datos);
        return r;
    }
    // The marker text keeps a failed listing from passing for an empty container when a test
    // compares with an empty list.
    QStringList Blobs() { return net::ListarArchivos(contenedor, {}).value_or(QStringList{"(sin lista)"}); }
    // An anonymous read of a public container: the headers the blob was stored with.
    net::RespuestaHttp LecturaPublica(const QString& blob) {
        net::PeticionHttp p;
        // The URL is built by hand here, so the container name has to be mapped first, as in
        // "VKT_Prueba_7" to "vkt-prueba-7".
        p.Url = cuenta->Endpoint + u'/' + net::NombreContenedorValido(contenedor) + u'/' + blob;
        return net::EnviarPeticion(p);
    }

    std::optional<net::CuentaBlob> cuenta;
    QString contenedor;
    test::CarpetaTemporal dir;
};

TEST_F(Blob, CrearContenedorNuevoOExistenteEsCorrecto) {
    EXPECT_TRUE(net::CrearContenedor(contenedor, true));
    EXPECT_TRUE(net::CrearContenedor(contenedor, true));
    EXPECT_TRUE(net::CrearContenedor(contenedor.toUpper(), false));  // the same container
    EXPECT_EQ(Blobs(), QStringList());

    // A wrong key is refused by the service: the signature is what counts.
    net::CuentaBlob mala = *cuenta;
    // Well-formed Base64, so the key can be decoded and only the signature made with it is wrong.
    mala.Clave = QByteArray(64, 'k').toBase64();
    net::EstablecerCuentaBlob(mala);
    EXPECT_FALSE(net::CrearContenedor(contenedor + "x", true));
    EXPECT_FALSE(net::ListarArchivos(contenedor, {}).has_value());
    // The right key goes back first, so the empty answer below means that the refused creation
    // left no container, not that the key was refused again.
    net::EstablecerCuentaBlob(*cuenta);
    EXPECT_FALSE(net::ListarArchivos(contenedor + "x", {}).has_value());
}

TEST_F(Blob, SubirYDescargarConvierteLosBitmapsYGuardaElTipo) {
    QImage imagen(40, 30, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    const QString bmp = dir.Fichero("Foto.BMP");
    ASSERT_TRUE(imagen.save(bmp, "BMP"));
    const QString docx = Fichero("Informe final.DOCX", "documento");
    const QString vacio = Fichero("vacio.pdf", {});

    // The container does not exist yet: the final true has the upload create it, while false needs
    // it to be there.
    ASSERT_TRUE(net::SubirArchivo(contenedor, docx, "EMP01_ART_7", true));
    ASSERT_TRUE(net::SubirArchivo(contenedor, bmp, "EMP01_ART_7", false));
    EXPECT_FALSE(net::SubirArchivo(contenedor, vacio, "EMP01_ART_8", false));
    EXPECT_FALSE(net::SubirArchivo(contenedor, dir.Fichero("no.jpg"), "EMP01_ART_9", false));
    // A blob is named by the given name plus the file's extension, in lower case, with bmp turned
    // into jpg. The empty file and the missing one left nothing behind.
    EXPECT_EQ(Blobs(), (QStringList{"emp01_art_7.docx", "emp01_art_7.jpg"}));

    QByteArray contenido;
    ASSERT_TRUE(net::DescargarArchivo(contenedor, "EMP01_ART_7.JPG", contenido));
    QImage leida;
    ASSERT_TRUE(leida.loadFromData(contenido, "JPG"));
    // JPEG loses detail, so only the 40x30 size is compared; the document must come back byte for
    // byte.
    EXPECT_EQ(leida.size(), imagen.size());
    ASSERT_TRUE(net::DescargarArchivo(contenedor, "emp01_art_7.docx", contenido));
    EXPECT_EQ(contenido, "documento");
    EXPECT_FALSE(net::DescargarArchivo(contenedor, "emp01_art_70.jpg", contenido));
    // The buffer still held "documento" from the download before, so a failed download has to
    // clear it.
    EXPECT_TRUE(contenido.isEmpty());

    // The stored content headers, seen through a public container.
    ASSERT_TRUE(net::CrearContenedor(contenedor + "pub", false));
    ASSERT_TRUE(net::SubirArchivo(contenedor + "pub", bmp, "EMP01_ART_7", false));
    ASSERT_TRUE(net::SubirArchivo(contenedor + "pub", docx, "EMP01_ART_7", false));
    // From here LecturaPublica reads the public container; the lines above still needed the old
    // name to append "pub" to.
    contenedor += "pub";
    const net::RespuestaHttp jpg = LecturaPublica("emp01_art_7.jpg");
    EXPECT_EQ(jpg.Estado, 200);
    EXPECT_EQ(jpg.Cabecera("Content-Type"), "image/jpeg");
    const net::RespuestaHttp doc = LecturaPublica("emp01_art_7.docx");
    // The download name is that of the uploaded file, with its capitals and space, not the blob's.
    EXPECT_EQ(doc.Cabecera("Content-Disposition"), "attachment;filename=\"Informe final.DOCX\"");
}

TEST_F(Blob, BorrarPorPrefijoSoloQuitaLasPartesEnteras) {
    const QString jpg = Fichero("a.jpg", "jpg");
    const QString pdf = Fichero("a.pdf", "pdf");
    ASSERT_TRUE(net::SubirArchivo(contenedor, jpg, "EMP01_ART_7", true));
    ASSERT_TRUE(net::SubirArchivo(contenedor, pdf, "EMP01_ART_7", true));
    ASSERT_TRUE(net::SubirArchivo(contenedor, jpg, "EMP01_ART_70", true));
    ASSERT_TRUE(net::SubirArchivo(contenedor, jpg, "EMP01_ART_7_1", true));

    EXPECT_FALSE(net::BorrarArchivos(contenedor, "EMP01_ART_7", true));  // no dot: nothing is selected
    EXPECT_EQ(Blobs().size(), 4);
    // With true, the part up to the dot selects and the extension does not count: "emp01_art_7."
    // takes both the jpg and the pdf, but not "emp01_art_70.jpg" or "emp01_art_7_1.jpg", where
    // another character follows the 7.
    EXPECT_TRUE(net::BorrarArchivos(contenedor, "EMP01_ART_7.JPG", true));
    EXPECT_EQ(Blobs(), (QStringList{"emp01_art_70.jpg", "emp01_art_7_1.jpg"}));
    EXPECT_TRUE(net::BorrarArchivos(contenedor, "emp01_art_70.jpg", false));
    EXPECT_EQ(Blobs(), QStringList{"emp01_art_7_1.jpg"});
}

// Nothing creates this test's container, so the first three calls fail for lack of it.
TEST_F(Blob, SinContenedorOSinCuentaTodoEsFalso) {
    const QString jpg = Fichero("a.jpg", "jpg");
    QByteArray contenido;
    EXPECT_FALSE(net::SubirArchivo(contenedor, jpg, "x", false));
    EXPECT_FALSE(net::DescargarArchivo(contenedor, "x.jpg", contenido));
    EXPECT_FALSE(net::BorrarArchivos(contenedor, "x.jpg", true));
    EXPECT_FALSE(net::CrearContenedor("__", true));  // no letter or digit: no container name
    net::OlvidarCuentaBlob();
    EXPECT_FALSE(net::CrearContenedor(contenedor, true));
    // True would create the container, so the missing account is what makes this fail.
    EXPECT_FALSE(net::SubirArchivo(contenedor, jpg, "x", true));
}

// Names go to lower case and each run of other characters becomes one hyphen, with none left at
// the ends. Short names are filled with zeros to 3 characters and long ones cut at 63. The cut
// comes before the last trim: 62 x plus "_y" is cut to 62 x and a hyphen, and the hyphen then
// goes.
TEST(BlobNombres, ContenedoresValidosYCabecerasPorExtension) {
    const std::pair<QString, QString> contenedores[] = {
        {"EMP01", "emp01"},
        {"EMP_01", "emp-01"},
        {"_Emp__01_", "emp-01"},
        {"ab", "ab0"},
        {"a", "a00"},
        {"Año 2024", "a-o-2024"},
        {QString(70, 'x'), QString(63, 'x')},
        {QString(62, 'x') + "_y", QString(62, 'x')},
        {"__", ""},
    };
    for (const auto& [nombre, esperado] : contenedores)
        EXPECT_EQ(net::NombreContenedorValido(nombre), esperado) << nombre.toStdString();

    // The extension is matched without regard to case, and an unknown or absent one gives the
    // generic type. Where a file name is sent, the folder is dropped, and so are quotes and line
    // breaks, which would end the quoted value or start another header.
    const std::pair<QString, QStringList> cabeceras[] = {
        {"C:/x/a.pdf", {"Content-Type=application/pdf"}},
        {"a.JPEG", {"Content-Type=image/jpeg"}},
        {"a.png", {"Content-Type=image/png"}},
        {"a.doc", {"Content-Type=application/msword"}},
        {"/tmp/Carta.docx",
         {"Content-Type=application/vnd.openxmlformats-officedocument.wordprocessingml.document",
          "Content-Disposition=attachment;filename=\"Carta.docx\""}},
        {"h.XLS", {"Content-Type=application/vnd.ms-excel", "Content-Disposition=attachment;filename=\"h.XLS\""}},
        {"h.xlsx",
         {"Content-Type=application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
          "Content-Disposition=attachment;filename=\"h.xlsx\""}},
        {"raro\"\r\nX: 1.xls",
         {"Content-Type=application/vnd.ms-excel", "Content-Disposition=attachment;filename=\"raroX: 1.xls\""}},
        {"a.zip", {"Content-Type=application/octet-stream"}},
        {"sin", {"Content-Type=application/octet-stream"}},
    };
    for (const auto& [archivo, esperado] : cabeceras)
        EXPECT_EQ(net::CabecerasContenido(archivo), esperado) << archivo.toStdString();
}

}  // namespace
}  // namespace vkt
