// The in-memory reference files 900 to 940, from real text and settings files.
#include <gtest/gtest.h>

#include <QDir>

#include "app/Aplicacion.h"
#include "app/Ficheros900.h"
#include "comun/Entorno.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Cp1252.h"

using namespace vkt;

namespace {

// Separates the items of a line in the sources that are not split at commas; in cp1252 it is the
// single byte 0xFF.
const QString Y(QChar(0x00FF));

class Ficheros900 : public testing::Test {
protected:
    // Points the application at a temporary folder, so a source is absent until a test writes it.
    // RutaRaiz has a backslash while the folders are made with slashes, and both have to lead to
    // the same place.
    void SetUp() override {
        app.DiscoPrograma = carpeta.Ruta();
        app.RutaRaiz = "\\VKT";
        QDir().mkpath(carpeta.Ruta() + "/VKT/VKTUTIL/FICHEROS");
        InstalarFicheros900(app);
    }
    // Takes a path relative to the VKT folder and makes its parent folder first. The last line
    // also ends in CR LF, and the text is stored as cp1252 bytes.
    void Escribir(const QString& relativa, const QStringList& lineas) {
        const QString ruta = carpeta.Ruta() + "/VKT/" + relativa;
        QDir().mkpath(QFileInfo(ruta).path());
        test::EscribirBytes(ruta, os::CodificarCp1252(lineas.join("\r\n") + "\r\n"));
    }
    void Utilidad(const QString& fichero, const QStringList& lineas) { Escribir("VKTUTIL/FICHEROS/" + fichero, lineas); }
    // The rows of a table as "key|value" texts of two fields.
    static QStringList Filas(db::TTablaMemoria& t, const QString& a, const QString& b) {
        // Opens the table itself, so callers can pass it as created, and leaves it open and past
        // its last row.
        QStringList r;
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) r << t.Texto(a) + "|" + t.Texto(b);
        return r;
    }

    test::CarpetaTemporal carpeta;
    TAplicacion app;
};

TEST_F(Ficheros900, MesesTieneDoceFilasDeEneroADiciembre) {
    auto t = app.CrearFichero900(901);
    ASSERT_TRUE(t);
    // The table is handed over closed; whoever asked for it has to open it before reading.
    EXPECT_FALSE(t->Active());
    EXPECT_EQ(t->Nombre(), "Meses");
    const QStringList filas = Filas(*t, "COD", "NOM");
    ASSERT_EQ(filas.size(), 12);
    EXPECT_EQ(filas.front(), "1|Enero");
    EXPECT_EQ(filas.back(), "12|Diciembre");
}

TEST_F(Ficheros900, LineasConComaCortanElNombreYLaUltimaDeUnaClaveGana) {
    // "13,CAJA, RURAL" splits into three parts and the name is the second, hence CAJA. The two
    // lines for 14 share a key, so one row remains, with NOM NUEVO.
    Utilidad("FICN008.TXT", {"12,BANCO", "13,CAJA, RURAL", "14,VIEJO", "14,NUEVO"});
    auto t = app.CrearFichero900(911);
    ASSERT_TRUE(t);
    EXPECT_EQ(Filas(*t, "COD", "NOM"), QStringList({"12|BANCO", "13|CAJA", "14|NUEVO"}));
}

TEST_F(Ficheros900, LosCamposSiguenLaDisposicionDeCadaFichero) {
    // 916: item 0 is not stored, EPI is item 1 and CORACT item 55.
    QStringList items;
    // Each item holds its own index as text, so a field read from the wrong position shows which
    // one it took: NOM must be v2.
    for (int i = 0; i <= 55; ++i) items << QString("v%1").arg(i);
    items[1] = "A01";
    items[40] = "4711";
    items[55] = "9";
    items[39] = "M";
    Utilidad("ESTN012.TXT", {items.join(Y)});
    auto t916 = app.CrearFichero900(916);
    t916->Open();
    t916->First();
    EXPECT_EQ(t916->Texto("EPI"), "A01");
    EXPECT_EQ(t916->Texto("NOM"), "v2");
    EXPECT_EQ(t916->Texto("MOD"), "M");
    EXPECT_EQ(t916->Entero("CNAE"), 4711);
    EXPECT_EQ(t916->Entero("CORACT"), 9);
    // 918 takes the same layout: TIPACT 0, EPI 1, NOM 2, MOD 39, CNAE 40.
    items[0] = "2";
    Utilidad("FICN012.TXT", {items.join(Y)});
    auto t918 = app.CrearFichero900(918);
    t918->Open();
    t918->First();
    EXPECT_EQ(t918->Entero("TIPACT"), 2);
    EXPECT_EQ(t918->Texto("MOD"), "M");
    EXPECT_EQ(t918->Entero("CNAE"), 4711);
    // Reals are written with "."; a number that is not one reads 0.
    Utilidad("NOMN016.TXT", {"2024" + Y + "01" + Y + "Agricultura" + Y + "1.5" + Y + "x"});
    auto t922 = app.CrearFichero900(922);
    t922->Open();
    t922->First();
    EXPECT_DOUBLE_EQ(t922->Real("IT"), 1.5);
    EXPECT_DOUBLE_EQ(t922->Real("IMS"), 0.0);
}

TEST_F(Ficheros900, UnFicheroAnualOElDePaisesAusenteDejaLaTablaVaciaYOtroAusenteEsUnError) {
    auto t = app.CrearFichero900(927);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Nombre(), "Fichero927");
    t->Open();
    EXPECT_EQ(t->RecordCount(), 0);
    // The earlier table is dropped and a new one created after the file is written, since its rows
    // are read from the source as it stands then.
    t.reset();
    // Here the code is the second item and the name the third, so "1,2,Tabla" gives the row
    // 2|Tabla.
    Utilidad("NOMN2007.TXT", {"1,2,Tabla"});
    t = app.CrearFichero900(927);
    EXPECT_EQ(Filas(*t, "COD", "NOM"), QStringList({"2|Tabla"}));
    // The error comes from the creation itself, before there is a table to open.
    EXPECT_THROW(app.CrearFichero900(904), db::ErrorBD);
    // Without the countries file the countries table is empty, not an error.
    t = app.CrearFichero900(912);
    ASSERT_TRUE(t);
    t->Open();
    EXPECT_EQ(t->RecordCount(), 0);
    // Numbers without a table give a null pointer and no exception, so a caller has to test the
    // result.
    EXPECT_EQ(app.CrearFichero900(910), nullptr);
    EXPECT_EQ(app.CrearFichero900(941), nullptr);
}

TEST_F(Ficheros900, BasesdeDatosSaleDeLasLineasBDConElFiltroDeUsuarios) {
    auto linea = [](const QString& bd, const QString& emp, const QString& usu) {
        // The ninth item lists the users admitted, joined by underscores: "3_7" admits users 3 and
        // 7, and an empty item admits everybody.
        QStringList v = {emp, "C/ Mayor 1", "39005", "Santander", "Cantabria", "B12345678", "XYZ", "1", usu, "*", "2024", ""};
        return "BD" + bd + "=" + v.join(Y);
    };
    // VERSION=1 does not start with BD and must give no row.
    Escribir("VKTGES/VKTGES.VKT", {"VERSION=1", linea("EMP1", "Uno", "3_7"), linea("EMP2", "Dos", ""),
                                   linea("EMP3", "Tres", "5")});
    Escribir("VKTCON/VKTCON.VKT", {linea("CON", "Contable", "")});
    const struct {
        int usuario;
        QStringList esperadas;
    } casos[] = {
        {0, {"8|CON", "21|EMP1", "21|EMP2", "21|EMP3"}},
        {3, {"8|CON", "21|EMP1", "21|EMP2"}},
        {7, {"8|CON", "21|EMP1", "21|EMP2"}},
        {5, {"8|CON", "21|EMP2", "21|EMP3"}},
    };
    for (const auto& c : casos) {
        // Set before the table is created, because the user decides its rows. User 0 gets all
        // four; user 5 loses EMP1, reserved for 3 and 7, but keeps EMP2, whose list is empty.
        app.NumeroUsuario = c.usuario;
        auto t = app.CrearFichero900(921);
        ASSERT_TRUE(t);
        EXPECT_EQ(Filas(*t, "PRG", "DAT"), c.esperadas) << c.usuario;
        t->Open();
        // The key values follow the order program, database: 21 and EMP2.
        ASSERT_TRUE(t->FindKey({21, "EMP2"}));
        EXPECT_EQ(t->Texto("EMP"), "Dos");
        EXPECT_EQ(t->Entero("POS"), 39005);
        EXPECT_EQ(t->Texto("CON"), "XYZ");
        EXPECT_EQ(t->Entero("MON"), 1);
        EXPECT_EQ(t->Texto("EST"), "*");
        EXPECT_EQ(t->Entero("ANOREN"), 2024);
    }
}

TEST_F(Ficheros900, ElFicheroAbiertoSeLeeComoCualquierOtro) {
    Utilidad("FICN008.TXT", {"12,BANCO"});
    int slot = 0;
    // False means success here; the slot comes back through the second argument.
    EXPECT_FALSE(app.AbrirFicheroAplicacion(911, slot));
    ASSERT_NE(app.DataSetDeSlot(slot), nullptr);
    EXPECT_EQ(app.Claves[slot], "COD");
    // Opening through the application leaves the data set active, so no Open call is needed before
    // First.
    db::TDataSet& d = *app.DataSetDeSlot(slot);
    d.First();
    EXPECT_EQ(d.Texto("NOM"), "BANCO");
    // A missing source reaches the caller and the file stays unopened.
    EXPECT_THROW(app.AbrirFicheroAplicacion(905, slot), db::ErrorBD);
}

}  // namespace
