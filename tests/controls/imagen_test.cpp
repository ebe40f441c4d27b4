/*
 * Follows a picture or document through the control: chosen or scanned it waits in memory,
 * GrabarImagen stores it under a name built from company, field and record keys, and LeerImagen
 * finds it again by the same keys. Emptying a record's picture also waits for the save, while
 * detail lines work in the temporary folder and drop their copy at once. The tests look at the
 * folders, or at the blob container in the remote edition, after each step. They usually read back
 * through a second control, so the result cannot come from the first one's memory.
 */
#include "controls/Imagen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRandomGenerator>

#include "app/Aplicacion.h"
#include "comun/AvisosPrueba.h"
#include "comun/Entorno.h"
#include "platform/db/DataSet.h"
#include "platform/net/Blob.h"
#include "platform/ui/Avisos.h"

namespace vkt {
namespace {

// Compared as a whole list, so the order counts too. A document offers a single entry instead,
// "Inicializar documento".
const QStringList kMenuImagen{"Ampliar imagen", "Escanear imagen", "Imprimir imagen", "Inicializar imagen"};

// A company EMP01 whose attachment folder and temporary folder are folders of
// the test, and pictures the user may choose in a folder of their own.
class Imagen : public testing::Test {
protected:
    void SetUp() override {
        QDir(dir.Ruta()).mkpath("datos");
        QDir(dir.Ruta()).mkpath("temp");
        QDir(dir.Ruta()).mkpath("usuario");
        app.BDatos = "EMP01";
        app.RutaDatos = dir.Fichero("datos");
        // The picture path ends in a backslash on every platform, and the files are still expected
        // inside datos.
        app.RutaImagenes = app.RutaDatos + "\\";
        app.RutaTemporales = dir.Fichero("temp");
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::blue);
        ASSERT_TRUE(img.save(Usuario("Foto.jpg"), "JPG"));
        ASSERT_TRUE(img.save(Usuario("Foto.BMP"), "BMP"));
        // Only a header and a word, not a document a viewer could open: the tests compare its
        // bytes and never render it.
        test::EscribirBytes(Usuario("Contrato.pdf"), "%PDF-1.4 contrato");
        ui::EstablecerServicioAvisos(&avisos);
    }
    // The service points at a member of this fixture, so it is withdrawn before that member is
    // destroyed.
    void TearDown() override { ui::EstablecerServicioAvisos(nullptr); }

    QString Usuario(const QString& n) const { return dir.Fichero("usuario/" + n); }
    QStringList Datos() const { return QDir(dir.Fichero("datos")).entryList(QDir::Files); }
    QStringList Temporales() const { return QDir(dir.Fichero("temp")).entryList(QDir::Files); }

    test::CarpetaTemporal dir;
    TAplicacion app;
    test::AvisosAnotados avisos;
};

// The name must be usable as a single file name whatever the keys hold, and two different keys
// must not end up sharing it by way of the encoding.
TEST(NombreAdjunto, ClavesUnidasYSinSalirDeLaCarpeta) {
    struct Caso {
        QString campo;
        QVariantList claves;
        QString nombre;
    };
    // Null keys are left out together with their separator: 2015, null, "B" gives
    // EMP01_IMG_2015_B. Path separators, the colon and control characters become percent codes,
    // and the percent sign itself becomes %25, so a key that already contains %2F cannot be taken
    // for an encoded slash. Dots and apostrophes stay.
    const Caso casos[] = {
        {"ART", {1234}, "EMP01_ART_1234"},
        {"ART", {2015, QVariant(), QVariant()}, "EMP01_ART_2015"},
        {"ART", {2015, QString(""), QVariant()}, "EMP01_ART_2015_"},
        {"IMG", {2015, "A", 12, 3}, "EMP01_IMG_2015_A_12_3"},
        {"IMG", {2015, QVariant(), "B"}, "EMP01_IMG_2015_B"},
        {"LOGO", {1}, "EMP01_LOGO_1"},
        {"ART", {"../../etc/x"}, "EMP01_ART_..%2F..%2Fetc%2Fx"},
        {"ART", {"a\\b:c"}, "EMP01_ART_a%5Cb%3Ac"},
        {"ART", {"50%", "O'Neil"}, "EMP01_ART_50%25_O'Neil"},
        {"ART", {QString("x\ny")}, "EMP01_ART_x%0Ay"},
    };
    for (const Caso& c : casos) EXPECT_EQ(NombreAdjunto("EMP01", c.campo, c.claves), c.nombre);
}

TEST_F(Imagen, ElegirYGrabarGuardaUnJpegQueSeLeeYSeBorraConElRegistro) {
    for (const QString elegido : {"Foto.jpg", "Foto.BMP"}) {
        SCOPED_TRACE(elegido.toStdString());
        TImagen c;
        c.Field = "ART";
        c.Inicializar();
        // With true the stored file is looked for among the attachments; the detail lines below
        // pass false and find theirs in the temporary folder. Nothing is stored yet, so the
        // control ends up empty.
        c.LeerImagen(true, 1234);
        EXPECT_TRUE(c.Vacia());
        EXPECT_EQ(c.OpcionesMenu(), kMenuImagen);
        EXPECT_FALSE(c.ClicAbreDocumento());

        c.ElegirArchivo(Usuario(elegido));
        EXPECT_TRUE(c.Modificado);
        EXPECT_FALSE(c.Vacia());
        // Remembers that the choice was a bitmap. Both kinds are stored under the same .JPG name,
        // so a bitmap has to be encoded again on saving.
        EXPECT_EQ(c.FicheroBMP, elegido.endsWith("BMP"));
        c.GrabarImagen(1234);
        EXPECT_EQ(Datos(), QStringList{"EMP01_ART_1234.JPG"});
        QImage guardada;
        ASSERT_TRUE(guardada.load(dir.Fichero("datos/EMP01_ART_1234.JPG"), "JPG"));  // JPEG even from a bitmap
        EXPECT_EQ(guardada.size(), QSize(64, 48));
        EXPECT_TRUE(QFileInfo::exists(Usuario(elegido)));  // the user's file stays

        TImagen otra;
        otra.Field = "ART";
        otra.Inicializar();
        otra.LeerImagen(true, 1234);
        EXPECT_FALSE(otra.Vacia());
        EXPECT_EQ(otra.tExtension, ".JPG");
        EXPECT_EQ(otra.Imagen().size(), QSize(64, 48));
        EXPECT_EQ(otra.OpcionesMenu(), kMenuImagen);

        // Deletes the stored file at once, without a later GrabarImagen.
        otra.BorrarImagen(1234);
        EXPECT_EQ(Datos(), QStringList());
    }
}

// Emptying only marks the control as modified. The stored file goes when the record is saved, so a
// user who abandons the edit loses nothing.
TEST_F(Imagen, VaciarYGrabarBorraLoGuardado) {
    struct Caso {
        QString elegido;
        QString guardado;
    };
    for (const Caso& caso : {Caso{"Foto.jpg", "EMP01_ART_7.JPG"}, Caso{"Contrato.pdf", "EMP01_ART_7.PDF"}}) {
        SCOPED_TRACE(caso.elegido.toStdString());
        TImagen c;
        c.Field = "ART";
        c.LeerImagen(true, 7);
        c.ElegirArchivo(Usuario(caso.elegido));
        c.GrabarImagen(7);
        EXPECT_EQ(Datos(), QStringList{caso.guardado});

        TImagen otra;
        otra.Field = "ART";
        otra.Inicializar();
        otra.LeerImagen(true, 7);
        if (caso.elegido.endsWith("pdf")) {
            EXPECT_EQ(otra.OpcionesMenu(), QStringList{"Inicializar documento"});
            EXPECT_TRUE(otra.ClicAbreDocumento());
            EXPECT_EQ(test::LeerBytes(dir.Fichero("datos/" + caso.guardado)), "%PDF-1.4 contrato");
            // Documents and pictures are emptied by separate calls, matching the separate menus
            // they offer.
            otra.VaciarDocumento();
        } else {
            otra.VaciarImagen();
        }
        EXPECT_TRUE(otra.Modificado);
        otra.GrabarImagen(7);
        EXPECT_EQ(Datos(), QStringList());
    }
}

TEST_F(Imagen, UnDocumentoElegidoSeCopiaAlGrabarConElNombreDelRegistro) {
    TImagen c;
    c.Field = "DOC";
    // Leaves key 1 in the control on purpose. The save must go by the key passed to GrabarImagen,
    // 2, and not by the last one read.
    c.LeerImagen(true, 1);  // the previous record
    c.Inicializar();        // a new record, never read
    c.ElegirArchivo(Usuario("Contrato.pdf"));
    EXPECT_EQ(c.OpcionesMenu(), QStringList{"Inicializar documento"});
    EXPECT_TRUE(c.Modificado);
    EXPECT_EQ(Datos(), QStringList());  // nothing attached before the save
    c.GrabarImagen(2);
    EXPECT_EQ(Datos(), QStringList{"EMP01_DOC_2.PDF"});
    EXPECT_EQ(test::LeerBytes(Usuario("Contrato.pdf")), "%PDF-1.4 contrato");  // copied, not moved
}

TEST_F(Imagen, UnaClaveConRutaNoSaleDeLaCarpeta) {
    TImagen c;
    c.Field = "ART";
    c.LeerImagen(true, "../../fuera");
    c.ElegirArchivo(Usuario("Foto.jpg"));
    c.GrabarImagen("../../fuera");
    EXPECT_EQ(Datos(), QStringList{"EMP01_ART_..%2F..%2Ffuera.JPG"});
    // The test's root holds only folders, so a file listed here would be one that had left datos.
    EXPECT_EQ(QDir(dir.Ruta()).entryList(QDir::Files), QStringList());
    c.BorrarImagen("../../fuera");
    EXPECT_EQ(Datos(), QStringList());
}

TEST_F(Imagen, UnaLineaSoloEscribeEnLaCarpetaTemporal) {
    TImagen c;
    c.Field = "IMG";
    // Marks the picture as belonging to a line of a record. Such pictures are saved with
    // GrabarImagenDetalle, and changes are announced through AlCambiarDetalle.
    c.ImgDetalle = true;
    int avisosBarra = 0;
    c.AlCambiarDetalle = [&](TImagen* i) {
        EXPECT_EQ(i, &c);
        ++avisosBarra;
    };
    c.Inicializar();
    c.LeerImagen(false, 2015, "A", 12, 3);
    c.ElegirArchivo(Usuario("Foto.BMP"));
    EXPECT_EQ(avisosBarra, 1);
    // The keys are passed as text here and as numbers when reading. Both must build the same name,
    // or the line would not find its own picture.
    c.GrabarImagenDetalle("2015", "A", "12", "3");
    EXPECT_EQ(Temporales(), QStringList{"EMP01_IMG_2015_A_12_3.JPG"});
    EXPECT_EQ(Datos(), QStringList());

    TImagen otra;
    otra.Field = "IMG";
    otra.LeerImagen(false, 2015, "A", 12, 3);
    EXPECT_FALSE(otra.Vacia());
    otra.ImgDetalle = true;
    otra.VaciarImagen();  // the work copy goes at once
    EXPECT_EQ(Temporales(), QStringList());
}

TEST_F(Imagen, ImprimirImagenDaUnaPaginaYNadaSinImagen) {
    TImagen c;
    c.Field = "ART";
    c.LeerImagen(true, 1);
    {
        // An empty control reports false and draws nothing.
        QPdfWriter pdf(dir.Fichero("vacia.pdf"));
        EXPECT_FALSE(c.ImprimirImagen(pdf));
    }
    c.AmpliarImagen();  // an empty control shows nothing
    EXPECT_EQ(Temporales(), QStringList());

    c.ElegirArchivo(Usuario("Foto.jpg"));
    const QString salida = dir.Fichero("imagen.pdf");
    {
        // The inner block ends the writer's life, so the file is finished before QPdfDocument
        // opens it.
        QPdfWriter pdf(salida);
        ASSERT_TRUE(c.ImprimirImagen(pdf));
    }
    QPdfDocument doc;
    ASSERT_EQ(doc.load(salida), QPdfDocument::Error::None);
    EXPECT_EQ(doc.pageCount(), 1);
    // Choosing and printing leave one work file behind under a fixed name. AmpliarImagen on the
    // empty control had left none.
    EXPECT_EQ(Temporales(), QStringList{"IMGTEMP.JPG"});
}

TEST_F(Imagen, EscanearLlenaElControlOAvisa) {
    // One configuration folder for the test, naming no backend first, then
    // the test backend.
    test::CarpetaTemporal sane;
    // SANE reads the backends to load from dll.conf. With none named there is no device to find,
    // which gives the warning and leaves the control unmodified.
    test::EscribirBytes(sane.Fichero("dll.conf"), "\n");
    const QByteArray ajustes = "mode Color\ndepth 8\nresolution 50.0\n"
                               "test-picture \"Color pattern\"\ngeometry_min 0.0\ngeometry_max 200.0\n"
                               "geometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n"
                               "resolution_min 1.0\nresolution_max 1200.0\nresolution_quant 1.0\n";
    test::EscribirBytes(sane.Fichero("test.conf"), "number_of_devices 1\n" + ajustes);
    // SANE takes its configuration folder from this variable, so it must be set before the first
    // scan.
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(sane.Ruta()));

    TImagen c;
    c.Field = "ART";
    c.LeerImagen(true, 5);
    c.EscanearImagen();
    EXPECT_EQ(avisos.Lineas, QStringList{"El escaner no esta encendido|"});
    EXPECT_TRUE(c.Vacia());
    EXPECT_FALSE(c.Modificado);

    // Names SANE's own test backend, which produces a picture without any hardware, using the
    // settings in test.conf.
    test::EscribirBytes(sane.Fichero("dll.conf"), "test\n");
    c.EscanearImagen();
    // The folder disappears with this test, so later ones must not inherit the variable. The
    // checks up to here are not fatal, so this line is reached even if one of them fails.
    qunsetenv("SANE_CONFIG_DIR");
    EXPECT_EQ(avisos.Lineas.size(), 1);
    EXPECT_FALSE(c.Vacia());
    EXPECT_TRUE(c.Modificado);
    // A scan is held as a bitmap and, like a chosen .BMP, becomes a JPEG only when saved.
    EXPECT_TRUE(c.FicheroBMP);
    EXPECT_EQ(c.tExtension, ".BMP");
    EXPECT_GT(c.Imagen().width(), 10);
    c.GrabarImagen(5);
    EXPECT_EQ(Datos(), QStringList{"EMP01_ART_5.JPG"});
}

TEST_F(Imagen, FiltrosDelDialogoPorTipo) {
    TImagen c;
    EXPECT_EQ(c.TipoArchivo(), Imagenes);
    EXPECT_EQ(c.FiltroDialogo(), "Archivos de imagen (*.jpg;*.bmp) (*.JPG *.jpg *.BMP *.bmp)");
    c.SetTipoArchivo(Office);
    EXPECT_EQ(c.FiltroDialogo(), "Archivos Word (*.doc;*.docx) (*.DOC *.doc *.DOCX *.docx);;"
                                 "Archivos Excel (*.xls;*.xlsx) (*.XLS *.xls *.XLSX *.xlsx)");
    // A file of another kind typed by hand is ignored.
    test::EscribirBytes(Usuario("nota.txt"), "x");
    // The filter only guides the dialog, so the control checks the extension again and keeps its
    // previous state.
    c.ElegirArchivo(Usuario("nota.txt"));
    EXPECT_FALSE(c.Modificado);
    EXPECT_TRUE(c.Vacia());
}

// ---- remote edition, against the blob emulator ------------------------------

class ImagenRemota : public Imagen {
protected:
    void SetUp() override {
        const QString endpoint = qEnvironmentVariable("VKT_AZURITE_ENDPOINT");
        // Decided before the base SetUp, so nothing is prepared for a test that will not run.
        if (endpoint.isEmpty()) GTEST_SKIP() << "blob emulator not started (run scripts/test.sh)";
        Imagen::SetUp();
        cuenta.Cuenta = qEnvironmentVariable("VKT_AZURITE_CUENTA");
        cuenta.Clave = qEnvironmentVariable("VKT_AZURITE_CLAVE");
        cuenta.Endpoint = endpoint;
        net::EstablecerCuentaBlob(cuenta);
        app.VersionRemota = true;
        // A random name gives each test a container of its own, so blobs left by an earlier run
        // cannot enter the listings.
        app.BDatos = QStringLiteral("EMP_%1").arg(QRandomGenerator::global()->generate());  // also the container
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skip as well, so this may run with no account ever
        // set.
        net::OlvidarCuentaBlob();
        Imagen::TearDown();
    }
    // A failed listing gives a marker instead of an empty list, so it cannot pass for a container
    // with no blobs.
    QStringList Blobs() { return net::ListarArchivos(app.BDatos, {}).value_or(QStringList{"(sin lista)"}); }
    // Blobs are listed in lower case, so the expected name is lowered as a whole, company
    // included.
    QString Blob(const QString& clave) { return (app.BDatos + "_ART_" + clave + ".jpg").toLower(); }
    net::CuentaBlob cuenta;
};

TEST_F(ImagenRemota, LaImagenVaAlAlmacenamientoYSeSustituyeSinPerderla) {
    // Another record whose name only starts like this one.
    ASSERT_TRUE(net::SubirArchivo(app.BDatos, Usuario("Foto.jpg"), app.BDatos + "_ART_70", true));

    TImagen c;
    c.Field = "ART";
    c.LeerImagen(true, 7);
    EXPECT_TRUE(c.Vacia());
    c.ElegirArchivo(Usuario("Foto.BMP"));
    c.GrabarImagen(7);
    EXPECT_EQ(Blobs(), (QStringList{Blob("7"), Blob("70")}));
    EXPECT_EQ(Datos(), QStringList());

    TImagen otra;
    otra.Field = "ART";
    otra.LeerImagen(true, 7);
    EXPECT_FALSE(otra.Vacia());
    EXPECT_EQ(otra.Imagen().size(), QSize(64, 48));

    // A failed upload is reported and keeps the stored picture.
    QImage roja(10, 10, QImage::Format_RGB32);
    roja.fill(Qt::red);
    otra.ImagenEscaneada(roja);
    net::CuentaBlob mala = cuenta;
    // Well-formed but not the account's key, so the upload is refused by the service.
    mala.Clave = QByteArray(64, 'k').toBase64();
    net::EstablecerCuentaBlob(mala);
    EXPECT_THROW(otra.GrabarImagen(7), db::ErrorBD);
    // The right account must be back before the check, since the download uses it too.
    net::EstablecerCuentaBlob(cuenta);
    QByteArray guardada;
    ASSERT_TRUE(net::DescargarArchivo(app.BDatos, Blob("7"), guardada));
    EXPECT_EQ(QImage::fromData(guardada).size(), QSize(64, 48));

    // The new picture is written and uploaded before anything stored goes:
    // with no room for the work copy, the stored blob stays.
    const QString temporales = app.RutaTemporales;
    // Points the temporary folder at a file, so no work copy can be created under it and the save
    // fails before any upload.
    app.RutaTemporales = Usuario("Contrato.pdf");
    EXPECT_THROW(otra.GrabarImagen(7), db::ErrorBD);
    app.RutaTemporales = temporales;
    EXPECT_EQ(Blobs(), (QStringList{Blob("7"), Blob("70")}));

    // The same control is saved a third time without choosing again: the two failures left its new
    // picture pending.
    otra.GrabarImagen(7);  // now it goes through
    ASSERT_TRUE(net::DescargarArchivo(app.BDatos, Blob("7"), guardada));
    EXPECT_EQ(QImage::fromData(guardada).size(), QSize(10, 10));

    otra.VaciarImagen();
    otra.GrabarImagen(7);
    EXPECT_EQ(Blobs(), QStringList{Blob("70")});

    TImagen tercera;
    tercera.Field = "ART";
    tercera.LeerImagen(true, 70);
    EXPECT_FALSE(tercera.Vacia());
    // Removes the last blob, the one that had to survive every change to key 7.
    tercera.BorrarImagen(70);
    EXPECT_EQ(Blobs(), QStringList());
}

}  // namespace
}  // namespace vkt
