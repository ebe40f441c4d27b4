/*
 * Exercises an application object with no folders or databases behind it: the code tables its
 * constructor fills, the lookup from code to number, the process-wide pointer, the storage kind of
 * a file and the naming of tables. Tests build their own TAplicacion on the stack, and the pointer
 * test needs that, since it begins by requiring that no object is registered. The storage-kind
 * test keeps one object for a whole table of rows, so it sets the fields it depends on again
 * before reading each result.
 */
#include <gtest/gtest.h>

#include "app/Aplicacion.h"

using namespace vkt;

TEST(Aplicacion, ConstruccionLlenaLaFamiliaDeAplicaciones) {
    TAplicacion a;
    EXPECT_EQ(a.objectName(), "Aplicacion1");
    // This is the highest slot in use, not a count of codes: slot 15 is empty and yet VKTEXP sits
    // at 46.
    EXPECT_EQ(a.NumeroAplicaciones, 46);
    EXPECT_EQ(a.Aplicaciones[1], "VKTNOM");
    EXPECT_EQ(a.Aplicaciones[8], "VKTCON");
    EXPECT_EQ(a.Aplicaciones[21], "VKTGES");
    EXPECT_EQ(a.Aplicaciones[45], "VKTVKT");
    EXPECT_EQ(a.Aplicaciones[46], "VKTEXP");
    EXPECT_TRUE(a.Aplicaciones[15].isEmpty());
    EXPECT_EQ(a.NumeroSubAplicaciones2, 34);
    EXPECT_EQ(a.NumeroSubAplicaciones3, 2);
    EXPECT_EQ(a.NumeroSubAplicaciones7, 4);
    EXPECT_EQ(a.NumeroSubAplicaciones21, 7);
    EXPECT_EQ(a.SubAplicaciones21[1], "VKTGES");
    EXPECT_EQ(a.SubAplicaciones2[34], "VKTG20");
    EXPECT_FALSE(a.YaAbierta);
    EXPECT_EQ(a.Aplicacion, "VKTGES");
    EXPECT_EQ(a.Moneda, MoPesetas);
    EXPECT_TRUE(a.Manual);
}

// A code from a sublist gives the number of its parent, so VKTG19 answers 21 just as VKTGES does.
// A code found nowhere, such as VKTXXX, gives 0.
TEST(Aplicacion, NumeroDeAplicacionBuscaEnLasSublistas) {
    TAplicacion a;
    const struct {
        const char* codigo;
        int numero;
    } casos[] = {
        {"VKTGES", 21}, {"VKTG19", 21}, {"VKTOB8", 3}, {"VKTOB1", 3}, {"VKTGC5", 2}, {"VKTCS2", 7},
        {"VKTCON", 8},  {"VKTVKT", 45}, {"VKTEXP", 46}, {"VKTXXX", 0}, {"", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(a.NumeroDeAplicacion(c.codigo), c.numero) << c.codigo;
    // The thousands of a file number are the application: 45006 / 1000 = 45, and 8012 / 1000 = 8.
    EXPECT_EQ(TAplicacion::AplicacionDeFichero(45006), 45);
    EXPECT_EQ(TAplicacion::AplicacionDeFichero(8012), 8);
}

TEST(Aplicacion, ObtenerAplicacionSoloMientrasExiste) {
    ASSERT_EQ(ObtenerAplicacion(), nullptr);
    {
        TAplicacion a;
        EXPECT_EQ(ObtenerAplicacion(), &a);
    }
    EXPECT_EQ(ObtenerAplicacion(), nullptr);
}

// The storage kind of a data file.
TEST(Aplicacion, EsParadoxSigueLaReglaDeTipos) {
    TAplicacion a;
    struct Caso {
        int tipoBD;
        int tipoApli21;
        bool remota;
        bool temporal45;
        int fichero;
        int esperado;
    };
    // For the program's own files the last digit of TipoBD decides: 12 and 2 both mean InterBase,
    // 11 and 1 Paradox, 13 and 3 SQL Server. A type with no rule comes back as it is, which is why
    // 7 is expected for 21005.
    const Caso casos[] = {
        {12, 0, false, false, 99000, MfParadox},
        {12, 0, false, false, 905, MfMemoria},
        {12, 0, false, false, 950, MfMemoria},
        {12, 0, false, false, 9, MfInterBase},
        {2, 0, false, false, 9, MfInterBase},
        {11, 0, false, false, 9, MfParadox},
        {1, 0, false, false, 9, MfParadox},
        {13, 0, false, false, 9, MfSQLServer},
        {3, 0, false, false, 9, MfSQLServer},
        {4, 0, false, false, 9, MfSQLServer},
        // A file of another application follows that application's type...
        {12, 13, false, false, 21005, MfSQLServer},
        {12, 3, false, false, 21005, MfSQLServer},
        {13, 2, false, false, 21005, MfInterBase},
        {13, 12, false, false, 21005, MfInterBase},
        {12, 1, false, false, 21005, MfParadox},
        {12, 11, false, false, 21005, MfParadox},
        // ... or this one's when it is 0, except in the hosted edition.
        {11, 0, false, false, 21005, MfParadox},
        {13, 0, false, false, 21005, MfSQLServer},
        {13, 0, true, false, 21005, MfInterBase},
        {12, 7, false, false, 21005, 7},
        // Files of the SQLite temporary store.
        {13, 0, false, true, 45, MfSqlIte},
        {11, 0, false, true, 45, MfSqlIte},
    };
    for (const Caso& c : casos) {
        a.TipoBD = c.tipoBD;
        a.TipoBDAplicacion[21] = c.tipoApli21;
        a.VersionRemota = c.remota;
        a.FicherosTemporalesSqlIte.clear();
        // The list is searched for the number, so its order and the repeated 45 make no
        // difference.
        if (c.temporal45) a.FicherosTemporalesSqlIte = {7, 45, 45};
        EXPECT_EQ(a.EsParadox(c.fichero, 0), c.esperado)
            << "TipoBD " << c.tipoBD << " apli21 " << c.tipoApli21 << " remota " << c.remota << " fichero " << c.fichero;
    }
    // A slot holding a local temporary table is a desktop table whatever TipoBD says.
    a.TipoBD = 12;
    a.FicherosTemporalesSqlIte.clear();
    a.TipoFic[4] = 2;
    EXPECT_EQ(a.EsParadox(30, 4), MfParadox);
    EXPECT_EQ(a.EsParadox(30, 5), MfInterBase);
}

TEST(Aplicacion, ElFicheroTemporalSqliteNoOcupaSlot) {
    TAplicacion a;
    a.TipoBD = 13;
    a.FicherosTemporalesSqlIte = {45};
    // 77 is a marker: it must survive the failed opening, which shows that the slot argument is
    // left alone when no slot is taken.
    int slot = 77;
    EXPECT_FALSE(a.AbrirFicheroAplicacion(45, slot));
    EXPECT_EQ(slot, 77);
    EXPECT_EQ(a.TablaFic, 0);
    EXPECT_EQ(a.EsParadox(45, 0), MfSqlIte);
}

// Own files are padded to three digits after BDatos. For 8012 the prefix comes from slot 8 and the
// remainder 12 becomes 012; 99000 keeps its whole number behind a T.
TEST(Aplicacion, NombresDeTabla) {
    TAplicacion a;
    a.BDatos = "EMP";
    a.BDAPlicacion[8] = "CON";
    EXPECT_EQ(a.NombreTabla(9), "EMP009");
    EXPECT_EQ(a.NombreTabla(16), "EMP016");
    EXPECT_EQ(a.NombreTabla(8012), "CON012");
    EXPECT_EQ(a.NombreTabla(99000), "T99000");
}
