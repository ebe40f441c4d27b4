// The catalogue readers, the descriptions of temporary-store files and the
// shipped catalogue of the program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "app/Aplicacion.h"
#include "app/Catalogos.h"
#include "comun/Entorno.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Cp1252.h"

using namespace vkt;

namespace {

// Field separator of the catalogue lines. In Windows-1252 it is the single byte FF.
const QString Y(QChar(0x00FF));

// The source folder comes from a macro that the build must define, so the tests do not depend on
// the directory they are started from.
QString FuentesDelPrograma() { return QStringLiteral(VKT_FUENTES "/catalog/ficheros"); }

class Catalogos : public testing::Test {
protected:
    void SetUp() override {
        app.DiscoPrograma = carpeta.Ruta();
        app.RutaRaiz = "\\VKT";
        app.BDatos = "EMP";
    }
    // Writes the file where the reader looks for it, in Windows-1252 and with CRLF line ends.
    // Accented names such as Artículos would not come back intact from another encoding.
    void Catalogo(const QString& fichero, const QStringList& lineas) {
        const QString dir = carpeta.Ruta() + "/VKT/VKTGES/CONFIG";
        QDir().mkpath(dir);
        test::EscribirBytes(dir + "/" + fichero, os::CodificarCp1252(lineas.join("\r\n") + "\r\n"));
    }
    // Walks the dataset from its first row and leaves the cursor at the end, so a caller that
    // wants a record afterwards has to position it again.
    static QList<int> Columna(db::TTablaMemoria& t, const QString& campo) {
        QList<int> r;
        for (t.First(); !t.Eof(); t.Next()) r << t.Entero(campo);
        return r;
    }
    static QString Linea(QStringList items) { return items.join(Y); }

    test::CarpetaTemporal carpeta;
    TAplicacion app;
};

TEST_F(Catalogos, ElCatalogoDeFicherosFiltraPorMarcas) {
    //              COD   NOM         VIS  MAE  TEM  excl ORVANE TIT    DET  FICMAE MODU
    Catalogo("VKTGES_F.VKT", {Linea({"9", "Artículos", "*", "*", "", "", "", "Artículos", "", " 0 ", " 3 "}),
                              Linea({"10", "Clientes", "", "*"}),
                              Linea({"11", "Excluido", "*", "", "", "*"}),
                              Linea({"12", "Temporal", "*", "", "*"}),
                              Linea({"13", "Marca", "*", "", "", "", "*"})});
    const struct {
        bool todos, orvane;
        QList<int> codigos;
    } casos[] = {{true, false, {9, 10, 12}}, {false, false, {9}}, {true, true, {9, 10, 12, 13}}, {false, true, {9, 13}}};
    for (const auto& c : casos) {
        app.EsOrvaneFiles = c.orvane;
        // The dataset dies at the end of each turn and frees its name. If it lived longer, the
        // next turn would be refused, as the check after the loop shows.
        auto t = app.CrearTemporalFicheros("VKTGES", c.todos);
        EXPECT_EQ(t->Nombre(), "FicherosVKTGES");
        EXPECT_EQ(Columna(*t, "COD"), c.codigos) << c.todos << c.orvane;
        ASSERT_TRUE(t->FindKey({9}));
        EXPECT_EQ(t->Texto("TIT"), "Artículos");
        // The catalogue line holds this number with spaces around it, and they must not spoil the
        // conversion.
        EXPECT_EQ(t->Entero("MODU"), 3);
    }
    // A second live dataset of the same application is refused by its name.
    auto primero = app.CrearTemporalFicheros("VKTGES", true);
    EXPECT_THROW(app.CrearTemporalFicheros("VKTGES", true), db::ErrorBD);
    // No catalogue: an empty dataset.
    EXPECT_EQ(app.CrearTemporalFicheros("VKTNOM", true)->RecordCount(), 0);
}

// The reader takes the file to be in ascending order and stops at the first number above the one
// requested. For file 9 it takes COD and NOM, meets file 10 and stops, so TARDE, placed after it,
// is not seen: two rows.
TEST_F(Catalogos, ElCatalogoDeCamposParaEnElPrimerFicheroMayor) {
    auto campo = [](const char* fic, const char* ord, const char* cam) { return Linea({fic, ord, cam, "Nombre", "", "", "", "2"}); };
    Catalogo("VKTGES_C.VKT", {campo("0", "1", "CERO"), campo("9", "1", "COD"), campo("9", "2", "NOM"), campo("10", "1", "COD"),
                              campo("9", "3", "TARDE")});
    // File 0 asks for the fields of every file. Four of the five lines come back, because the line
    // whose own file number is 0 is left out.
    const struct {
        int fichero;
        int filas;
    } casos[] = {{9, 2}, {10, 1}, {0, 4}, {8, 0}};
    for (const auto& c : casos) {
        auto t = app.CrearTemporalCampos("VKTGES", c.fichero);
        // The name includes the file number padded to three digits, as in CamposVKTGES009, so
        // datasets of different files do not collide.
        EXPECT_EQ(t->Nombre(), "CamposVKTGES" + QString("%1").arg(c.fichero, 3, 10, QChar('0')));
        EXPECT_EQ(t->RecordCount(), c.filas) << c.fichero;
        EXPECT_EQ(t->FieldCount(), ElementosCatalogoCampos);
    }
    EXPECT_EQ(app.MensajeProceso, "Abriendo fichero de campos (midas)");
}

// A missing menu catalogue is an error, unlike the missing file catalogue, which gives an empty
// dataset. With false the reader leaves out the entry 600 and keeps 16.
TEST_F(Catalogos, ElCatalogoDeMenusEsObligatorio) {
    EXPECT_THROW(app.CrearTemporalMenus("VKTGES", true), db::ErrorBD);
    auto menu = [](const char* cod, const char* nom) { return Linea({cod, "1", "cinta", "16", "Facturas", "", "", "", "", nom, "5", "7"}); };
    Catalogo("VKTGES_R.VKT", {menu("16", "Facturas"), menu("600", "Grupo")});
    auto todos = app.CrearTemporalMenus("VKTGES", true);
    EXPECT_EQ(Columna(*todos, "COD"), QList<int>({16, 600}));
    auto opciones = app.CrearTemporalMenus("VKTGES", false);
    ASSERT_EQ(opciones->RecordCount(), 1);
    opciones->First();
    EXPECT_EQ(opciones->Texto("NOM"), "Facturas");
    EXPECT_EQ(opciones->Entero("RAPDEF"), 5);
    EXPECT_EQ(opciones->Entero("GRADEF"), 7);
}

TEST_F(Catalogos, LasDescripcionesDelAlmacenTemporal) {
    // Fills the positions the reader uses: the type is item 7, the length item 8 and the key mark
    // item 13, counted from 0.
    auto campo = [](const char* ord, const char* cam, const char* tip, const char* lon, const char* cla) {
        return Linea({"30", ord, cam, QString("Campo ") + cam, "", "", "", tip, lon, "", "", "", "", cla});
    };
    Catalogo("VKTGES_C.VKT", {campo("1", "LIN", "2", "0", "*"), campo("2", "TXT", "1", "20", ""), campo("3", "IMP", "17", "0", "")});
    app.CDSCampos = app.CrearTemporalCampos("VKTGES", 0);
    app.TipoBD = 12;
    app.ConexionTemporales = db::TConexion::SQLite(carpeta.Fichero("EMP.sdb"));
    // The table has two columns that the catalogue does not list, ANO and OBS. They let the test
    // tell which source a description was built from.
    app.ConexionTemporales->Ejecutar(
        "CREATE TABLE EMP030 (ANO INTEGER NOT NULL, LIN INTEGER NOT NULL, TXT VARCHAR(20), IMP DECIMAL(15,4), OBS TEXT, "
        "PRIMARY KEY (ANO, LIN))");

    // A file that is not in the store has no description, and the cache stays as it was.
    int indice = -7;
    // The table already exists in the store, but file 30 is not yet in the list of temporary
    // files, and the list is what decides. The index keeps its marker of -7.
    EXPECT_EQ(app.CogerFicheroTratar(30, indice, true), nullptr);
    EXPECT_EQ(indice, -7);
    EXPECT_EQ(app.NumeroDefinicionesFicheros, 0);

    app.FicherosTemporalesSqlIte = {30};
    TFichero* f = app.CogerFicheroTratar(30, indice, true);
    ASSERT_TRUE(f);
    EXPECT_EQ(indice, 0);
    EXPECT_EQ(f->Nombre, "EMP030");
    // Three fields, the ones in the catalogue: this description does not look at the table, which
    // has five columns.
    ASSERT_EQ(f->NumeroCampos, 3);
    EXPECT_TRUE(f->GetCampo("LIN").EsClave);
    EXPECT_EQ(f->GetCampo("TXT").Tamano, 20);
    EXPECT_EQ(f->GetCampo("IMP").TipoCampo, tcNumero);  // type 17 is a decimal column
    // The same pointer comes back and the number of entries stays at 1, so the description is
    // built once and then served from the cache.
    EXPECT_EQ(app.CogerFicheroTratar(30, indice, true), f);
    EXPECT_EQ(app.NumeroDefinicionesFicheros, 1);

    // With 2 as the last argument the description is read from the table itself, so ANO and OBS
    // appear and the keys are those of its primary key. With 3 there is no description.
    auto e = app.CargarDefinicionFichero(30, 0, 2);
    ASSERT_TRUE(e);
    const struct {
        const char* campo;
        TiposDeCampos tipo;
        int tamano;
        bool clave;
    } casos[] = {{"ANO", tcEntero, 0, true}, {"LIN", tcEntero, 0, true}, {"TXT", tcTexto, 20, false},
                 {"IMP", tcNumero, 0, false}, {"OBS", tcTexto, 0, false}};
    ASSERT_EQ(e->NumeroCampos, int(std::size(casos)));
    for (const auto& c : casos) {
        const TCampo campo = e->GetCampo(c.campo);
        EXPECT_EQ(campo.TipoCampo, c.tipo) << c.campo;
        EXPECT_EQ(campo.Tamano, c.tamano) << c.campo;
        EXPECT_EQ(campo.EsClave, c.clave) << c.campo;
    }
    // Positions count from 1 in the order of the table: ANO, LIN, TXT.
    EXPECT_EQ(e->GetCampo("TXT").Posicion, 3);
    EXPECT_EQ(app.CargarDefinicionFichero(30, 0, 3), nullptr);

    // An emptied cache loads the description again into its first entry.
    app.NumeroDefinicionesFicheros = 0;
    EXPECT_TRUE(app.CogerFicheroTratar(30, indice, true));
    EXPECT_EQ(indice, 0);
    EXPECT_EQ(app.NumeroDefinicionesFicheros, 1);
}

TEST(CatalogoDelPrograma, SusFuentesSonCoherentesYSeLeenTrasGenerarlas) {
    // The sources are checked first, so a mistake in one is reported by its own text and not as a
    // strange failure in the readers below.
    const QStringList faltas = ComprobarFuentesCatalogo(FuentesDelPrograma());
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join("\n").toStdString();
    test::CarpetaTemporal raiz;
    const QStringList escritos = GenerarCatalogos(FuentesDelPrograma(), raiz.Ruta() + "/VKT");
    EXPECT_TRUE(escritos.contains(raiz.Ruta() + "/VKT/VKTVKT/CONFIG/VKTVKT_C.VKT"));
    TAplicacion app;
    app.DiscoPrograma = raiz.Ruta();
    app.RutaRaiz = "\\VKT";
    auto ficheros = app.CrearTemporalFicheros("VKTVKT", true);
    ASSERT_TRUE(ficheros->FindKey({34}));
    EXPECT_EQ(ficheros->Texto("NOM"), "Cola de envíos a la web");
    auto campos = app.CrearTemporalCampos("VKTVKT", 34);
    EXPECT_EQ(campos->RecordCount(), 11);
    // The key of a field is the pair of file and order. Being the eleventh of eleven, this field
    // also shows that the list was read to its end.
    ASSERT_TRUE(campos->FindKey({34, 11}));
    EXPECT_EQ(campos->Texto("CAM"), "OPE");
    // The accounting application's dictionary is the program's own copy, in
    // its folder: no folder of that application is made, a copy an earlier
    // run left there goes, and the link reads the fields from the copy.
    EXPECT_TRUE(escritos.contains(raiz.Ruta() + "/VKT/VKTGES/CONFIG/VKTCON_C.VKT"));
    EXPECT_FALSE(QFileInfo::exists(raiz.Ruta() + "/VKT/VKTCON"));
    QDir().mkpath(raiz.Ruta() + "/VKT/VKTCON/CONFIG");
    // Stands for the copy an earlier run left. The second generation must remove the file and its
    // folder too.
    test::EscribirBytes(raiz.Ruta() + "/VKT/VKTCON/CONFIG/VKTCON_F.VKT", "antiguo");
    GenerarCatalogos(FuentesDelPrograma(), raiz.Ruta() + "/VKT");
    EXPECT_FALSE(QFileInfo::exists(raiz.Ruta() + "/VKT/VKTCON"));
    // The current application decides where the dictionary of VKTCON is sought: with VKTGES it is
    // the copy in the folder of VKTGES.
    app.Aplicacion = "VKTGES";
    auto contables = app.CrearTemporalCampos("VKTCON", 0);
    EXPECT_GT(contables->RecordCount(), 0);
    auto tablas = app.CrearTemporalFicheros("VKTCON", true);
    EXPECT_TRUE(tablas->FindKey({7})) << "the journal lines";
}

TEST(CatalogoDelPrograma, LasFaltasDeUnaFuenteSeNombran) {
    test::CarpetaTemporal fuentes;
    auto fuente = [&](const QString& nombre, const QString& texto) { test::EscribirBytes(fuentes.Fichero(nombre), texto.toUtf8()); };
    fuente("00009.tsv",
           "F\t9\tArtículos\n"
           "C\t9\t1\tCOD\tCódigo\t\t\t\t2\t0\t\t\t\t\t*\n"
           "C\t9\t3\tnom\tNombre\t\t\t\t1\t0\n"
           "C\t9\t4\tCODIGO7\tLargo\t\t\t\t99\t0\n"
           "C\t9\t5\tANO\tAño\t\t\t\t2\t0\t\t\t\t\t*\n");
    fuente("00010.tsv", "F\t11\tClientes\n");
    fuente("00012.tsv", "C\t12\t1\tCOD\n");
    const QString faltas = ComprobarFuentesCatalogo(fuentes.Ruta()).join("\n");
    for (const char* f : {"00009.tsv:3: el orden ha de ser 2", "código de campo no válido \"nom\"", "el texto nom no tiene longitud",
                          "código de campo no válido \"CODIGO7\"", "tipo de campo 99 desconocido", "la clave ANO no va al principio",
                          "00010.tsv: el fichero 11 no corresponde", "00010.tsv: el fichero 11 no tiene campos",
                          "00012.tsv: falta la línea F"})
        EXPECT_TRUE(faltas.contains(QString::fromUtf8(f))) << f << "\n" << faltas.toStdString();
    // Generation runs the same check and throws when there are faults, so a bad source does not
    // become a catalogue.
    EXPECT_THROW(GenerarCatalogos(fuentes.Ruta(), fuentes.Ruta()), db::ErrorBD);
}

}  // namespace
