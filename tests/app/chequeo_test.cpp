// The table check and adaptation on desktop tables (SQLite), embedded
// Firebird and the loopback Firebird server, from real catalogue files.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "app/Aplicacion.h"
#include "app/Catalogos.h"
#include "app/ChequeoFicheros.h"
#include "comun/Entorno.h"
#include "comun/EmpresaPrueba.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Cp1252.h"
#include "platform/ui/Avisos.h"

using namespace vkt;

namespace {

const QString Y(QChar(0x00FF));

class AvisosCapturados : public ui::ServicioAvisos {
public:
    // Registers itself on construction and withdraws in the destructor. The service is held by
    // address, so the object must outlive the code that warns.
    AvisosCapturados() { ui::EstablecerServicioAvisos(this); }
    ~AvisosCapturados() override { ui::EstablecerServicioAvisos(nullptr); }
    // Keeps the first line and drops the second, so the message lists compared below contain first
    // lines only.
    void Aviso(const QString& l1, const QString&) override { Mensajes << l1; }
    bool Confirmar(const QString& l1, const QString&, bool si) override { return si; }
    void CerrarMensaje() override {}
    QStringList Mensajes;
};

struct Campo {
    int Fic;
    QString Cam;
    int Tip;
    int Lon;
    bool Clave;
};

// The fixture catalogue: file 9 with every type code, file 50 keyed by an
// amount, file 30 temporary.
std::vector<Campo> CamposFixture() {
    // Type 14 appears twice because the column depends on the key: PVP becomes DECIMAL(15,4) under
    // Firebird, while IMP, which is a key, becomes DOUBLE PRECISION. NADA and DNI have types that
    // produce no column.
    return {{9, "COD", 2, 0, true},   {9, "NOM", 1, 20, false},  {9, "PVP", 14, 0, false}, {9, "OBS", 11, 0, false},
            {9, "FOTO", 12, 0, false}, {9, "DNI", 16, 0, false}, {9, "NADA", 0, 0, false}, {9, "ACT", 5, 0, false},
            {9, "CLA", 7, 0, false},  {9, "FEC", 4, 0, false},   {30, "LIN", 2, 0, true},  {30, "TXT", 1, 20, false},
            {50, "IMP", 14, 0, true}, {50, "NOM", 1, 10, false}};
}

using Motor = test::MotorPrueba;

// Runs the same checks on three engines. SetUp prepares an application with its data in the engine
// of the parameter, writes the catalogue from campos and loads it; the tests then edit campos,
// write and load again, and run the check. Table contents are read through Datos, apart from the
// application's own checks.
class Chequeo : public testing::TestWithParam<Motor> {
protected:
    void SetUp() override {
        app = std::make_unique<TAplicacion>();
        app->BDatos = "EMP";
        app->DiscoPrograma = programa.Ruta();
        app->RutaRaiz = "\\VKT";
        app->RutaDatos = datos.Ruta();
        app->RutaTemporales = temporales.Ruta();
        // Collects the progress labels as number and text. The tests count them to learn which
        // files were treated, which cannot be seen in the finished tables.
        app->Servicios.ProcesarLabelSplash = [this](int n, const QString& t) { Etiquetas << QString::number(n) + ":" + t; };
        switch (GetParam()) {
        case Motor::Escritorio:
            app->TipoBD = 11;
            app->BasedeDatos = datos.Ruta();
            break;
        case Motor::FirebirdEmbebido: {
            app->TipoBD = 12;
            const QString base = datos.Fichero("EMPRESA.FDB");
            db::TConexion::CrearBaseFirebird(base, "SYSDBA", "masterkey");
            app->BasedeDatosIB = db::TConexion::Firebird(base, "SYSDBA", "masterkey");
            break;
        }
        case Motor::FirebirdServidor: {
            const auto s = test::ServidorFirebirdPruebas();
            VKT_REQUIERE_SERVIDOR_FIREBIRD(s);
            app->TipoBD = 12;
            // A fresh identifier in the name gives every test its own database on the shared
            // server, so runs do not meet each other's tables.
            const QString base =
                s.Servidor + ":" + QDir(s.Carpeta).filePath("chequeo-" + QUuid::createUuid().toString(QUuid::Id128) + ".fdb");
            db::TConexion::CrearBaseFirebird(base, s.Usuario, s.Clave);
            app->BasedeDatosIB = db::TConexion::Firebird(base, s.Usuario, s.Clave);
            break;
        }
        }
        campos = CamposFixture();
        EscribirCatalogo();
        Cargar();
    }

    bool Firebird() const { return GetParam() != Motor::Escritorio; }

    void EscribirCatalogo() {
        const QString carpeta = programa.Ruta() + "/VKT/VKTGES/CONFIG";
        QDir().mkpath(carpeta);
        QStringList f = {"9" + Y + "Artículos" + Y + "*", "30" + Y + "Temporal" + Y + Y + Y + "*",
                         "50" + Y + "Importes" + Y + "*"};
        // These two files are listed only after a test has added fields for them, so the catalogue
        // does not announce a file without fields.
        for (const auto& [n, nombre] : {std::pair<int, QString>{17, "Albaranes"}, {18, "Líneas de albaranes"}})
            if (std::any_of(campos.begin(), campos.end(), [n = n](const Campo& x) { return x.Fic == n; }))
                f << QString::number(n) + Y + nombre + Y + "*";
        QStringList c;
        std::map<int, int> orden;
        for (const Campo& x : campos) {
            QStringList items(17);
            items[0] = QString::number(x.Fic);
            // The order starts again at 1 for each file, because a new entry of the map begins at
            // 0 and is raised before use. A field added at the end of campos thus takes the next
            // number of its own file.
            items[1] = QString::number(++orden[x.Fic]);
            items[2] = x.Cam;
            items[7] = QString::number(x.Tip);
            items[8] = QString::number(x.Lon);
            items[13] = x.Clave ? "*" : "";
            c << items.join(Y);
        }
        test::EscribirBytes(carpeta + "/VKTGES_F.VKT", os::CodificarCp1252(f.join("\r\n") + "\r\n"));
        test::EscribirBytes(carpeta + "/VKTGES_C.VKT", os::CodificarCp1252(c.join("\r\n") + "\r\n"));
    }

    void Cargar() {
        // Both datasets must go before their successors are made. A second live dataset with the
        // same name is refused, and a plain assignment would create the new one while the old one
        // still exists.
        app->CDSFicheros.reset();
        app->CDSCampos.reset();
        app->CDSFicheros = app->CrearTemporalFicheros("VKTGES", true);
        // File 0 loads the fields of every file. Fields that the tests append come after those of
        // file 50, so a reading for a single file could stop before it reached them.
        app->CDSCampos = app->CrearTemporalCampos("VKTGES", 0);
        // Must follow each reload, so that the number of files agrees with the catalogue just
        // read.
        app->FicherosAplicacion = app->CDSFicheros->RecordCount();
    }

    // Changes the catalogue and runs the adaptation.
    void Adaptar(int fic, const QString& cam, int tip, int lon) {
        // A name that matches no field changes nothing and the check still runs with the catalogue
        // as it stands.
        for (Campo& x : campos)
            if (x.Fic == fic && x.Cam == cam) x.Tip = tip, x.Lon = lon;
        EscribirCatalogo();
        Cargar();
        app->ChequearEstructura = true;
        // The first step creates missing tables and the second compares the existing ones with the
        // catalogue, so the order matters for a file that is new.
        app->ChequeodeFicheros();
        app->ChequeodeEstructura();
    }

    std::shared_ptr<db::TConexion> Datos() {
        // Firebird tests share the connection of the application, while the desktop case opens a
        // new one on the data folder at each call.
        return Firebird() ? app->BasedeDatosIB : db::TConexion::Escritorio(datos.Ruta());
    }

    // Names are compared without regard to case. A null result means that the column does not
    // exist, which several tests expect.
    const db::DefColumna* Columna(const std::vector<db::DefColumna>& cols, const QString& nombre) {
        for (const auto& c : cols)
            if (c.Nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &c;
        return nullptr;
    }

    // Reads the first row without an order, so it is meaningful only while the table holds a
    // single row. A table with no rows gives an empty text.
    QString Valor(const QString& tabla, const QString& campo) {
        QVariantList fila;
        auto con = Datos();
        con->LeerPrimeraFila("SELECT " + con->Dialecto().Identificador(campo) + " FROM " + con->Dialecto().Identificador(tabla), {}, fila);
        return fila.value(0).toString();
    }

    test::CarpetaTemporal programa, datos, temporales, comun;
    AvisosCapturados avisos;
    std::vector<Campo> campos;
    QStringList Etiquetas;
    // Declared last so that it is destroyed first: its connections and datasets go before the
    // temporary folders and the warning service they depend on.
    std::unique_ptr<TAplicacion> app;
};

TEST_P(Chequeo, CreaLasTablasConLaTablaDeTipos) {
    app->ChequearEstructura = true;
    EXPECT_FALSE(app->ChequeodeFicheros());
    auto con = Datos();
    const auto cols = con->Columnas("EMP009");
    const struct {
        const char* campo;
        const char* firebird;
        const char* escritorio;
    } casos[] = {
        {"COD", "INTEGER", "INTEGER"},         {"NOM", "VARCHAR(20)", "VARCHAR(20)"}, {"PVP", "DECIMAL(15,4)", "REAL"},
        {"OBS", "BLOB SUB_TYPE TEXT", "TEXT"}, {"FOTO", "BLOB", "BLOB"},             {"ACT", "VARCHAR(1)", "VARCHAR(1)"},
        {"CLA", "VARCHAR(6)", "VARCHAR(6)"},   {"FEC", "INTEGER", "INTEGER"},
    };
    // Ten fields less the two without a column leave eight. The size is checked before the names,
    // so an extra column cannot pass unnoticed.
    ASSERT_EQ(cols.size(), std::size(casos));  // no column for the codes 0 and 16
    for (const auto& c : casos) {
        const db::DefColumna* col = Columna(cols, c.campo);
        ASSERT_TRUE(col) << c.campo;
        EXPECT_EQ(col->TipoNativo.toUpper(), Firebird() ? c.firebird : c.escritorio) << c.campo;
    }
    EXPECT_EQ(con->ClavePrimaria("EMP009"), QStringList({"COD"}));
    const db::DefColumna* imp = Columna(con->Columnas("EMP050"), "IMP");
    ASSERT_TRUE(imp);
    EXPECT_FALSE(imp->Nula);
    EXPECT_EQ(imp->TipoNativo, Firebird() ? "DOUBLE PRECISION" : "REAL");
    EXPECT_TRUE(Etiquetas.contains("2:Fichero nº 50"));

    // The temporary file lives in the store of the workstation (kinds above 10).
    EXPECT_EQ(app->FicherosTemporalesSqlIte, std::vector<int>({30}));
    ASSERT_TRUE(app->ConexionTemporales);
    const auto tem = app->ConexionTemporales->Columnas("EMP030");
    ASSERT_EQ(tem.size(), 2u);
    EXPECT_FALSE(tem[0].Nula);
    // The store is this workstation's own; desktop tables sit in a shared folder.
    EXPECT_EQ(app->ConexionTemporales->ModoDiario(), "WAL");
    if (!Firebird()) EXPECT_EQ(con->ModoDiario(), "DELETE");
    EXPECT_FALSE(con->ExisteTabla("EMP030"));
    // Nothing to change: a second run changes nothing and reports nothing.
    app->ChequeodeFicheros();
    // The second run guards against an adaptation that sees a difference where there is none,
    // which would rebuild the tables at every start.
    app->ChequeodeEstructura();
    EXPECT_EQ(con->Columnas("EMP009").size(), std::size(casos));
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("; ").toStdString();
}

TEST_P(Chequeo, UnTextoSeEnsanchaYSeEstrechaSinPerderValores) {
    app->ChequearEstructura = true;
    app->ChequeodeFicheros();
    auto con = Datos();
    // The value has five letters: it fits the widths 30 and 10 used next, but not the 3 tried at
    // the end.
    con->Ejecutar("INSERT INTO " + con->Dialecto().Identificador("EMP009") + " (COD, NOM) VALUES (1, 'corto')");

    Adaptar(9, "NOM", 1, 30);
    EXPECT_EQ(Columna(con->Columnas("EMP009"), "NOM")->Tamano, 30);
    EXPECT_EQ(Valor("EMP009", "NOM"), "corto");

    Adaptar(9, "NOM", 1, 10);
    const auto cols = con->Columnas("EMP009");
    EXPECT_EQ(Columna(cols, "NOM")->Tamano, 10);
    // NOM_1 is the name of the helper column used during a change. It must be gone afterwards,
    // whether the change succeeded or not.
    EXPECT_FALSE(Columna(cols, "NOM_1"));
    EXPECT_EQ(Valor("EMP009", "NOM"), "corto");
    if (Firebird()) EXPECT_EQ(cols[1].Nombre, "NOM");  // back at its place

    // A value that does not fit keeps the column as it was, with the message.
    if (Firebird()) {
        // This part is for Firebird, which rejects a text longer than its column. SQLite does not
        // enforce the length of a VARCHAR, so the same change has nothing to fail on.
        avisos.Mensajes.clear();
        Adaptar(9, "NOM", 1, 3);
        EXPECT_EQ(Columna(con->Columnas("EMP009"), "NOM")->Tamano, 10);
        EXPECT_FALSE(Columna(con->Columnas("EMP009"), "NOM_1"));
        EXPECT_EQ(Valor("EMP009", "NOM"), "corto");
        EXPECT_EQ(avisos.Mensajes, QStringList({"Error al intentar transformar el campo NOM del fichero EMP009"}));
    }
}

TEST_P(Chequeo, LosTiposCambianConSusValoresYLoQueSobraSeQuita) {
    app->ChequearEstructura = true;
    app->ChequeodeFicheros();
    auto con = Datos();
    const auto& d = con->Dialecto();
    // The space in front of 12 is deliberate: the text must still convert when NOM becomes an
    // integer.
    con->Ejecutar("INSERT INTO " + d.Identificador("EMP009") + " (COD, NOM, FEC) VALUES (1, ' 12', 20240131)");
    // VIEJO exists in the table and not in the catalogue, and NUEVO the other way round, so a
    // single run has to remove one column and add another while it also changes a type.
    con->Ejecutar("ALTER TABLE " + d.Identificador("EMP009") + " ADD " + d.Identificador("VIEJO") + " INTEGER");
    campos.push_back({9, "NUEVO", 1, 5, false});
    Adaptar(9, "FEC", 1, 8);  // integer -> text
    Adaptar(9, "NOM", 2, 0);  // text -> integer
    const auto cols = con->Columnas("EMP009");
    EXPECT_FALSE(Columna(cols, "VIEJO"));
    ASSERT_TRUE(Columna(cols, "NUEVO"));
    EXPECT_EQ(Columna(cols, "FEC")->TipoDato, db::TipoDato::Texto);
    EXPECT_EQ(Valor("EMP009", "FEC"), "20240131");
    EXPECT_TRUE(Columna(cols, "NOM")->TipoDato == db::TipoDato::Entero);
    EXPECT_EQ(Valor("EMP009", "NOM").trimmed(), "12");
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("; ").toStdString();
}

TEST_P(Chequeo, ProcesarTxtFuerzaUnaSolaReconstruccion) {
    if (Firebird()) GTEST_SKIP() << "the forced rebuild is of desktop tables";
    app->ChequearEstructura = true;
    app->ChequeodeFicheros();
    auto con = Datos();
    con->Ejecutar("INSERT INTO \"EMP009\" (COD, NOM) VALUES (7, 'siete')");
    const QString procesar = datos.Fichero("PROCESAR.TXT");
    test::EscribirBytes(procesar, "x");
    // Drops the labels written while the tables were created, so that the count below covers the
    // forced run alone.
    Etiquetas.clear();
    app->ChequeodeEstructura();
    EXPECT_FALSE(QFile::exists(procesar));
    // The temporary file 30 is not rebuilt, as it lives in the store and not among the desktop
    // tables.
    EXPECT_EQ(Etiquetas.count("2:Cambiando estructura .........."), 2);  // files 9 and 50
    EXPECT_EQ(Valor("EMP009", "NOM"), "siete");
    Etiquetas.clear();
    app->ChequeodeEstructura();
    // The file was removed by the first run, so the second finds no order to rebuild.
    EXPECT_EQ(Etiquetas.count("2:Cambiando estructura .........."), 0);
}

TEST_P(Chequeo, SinChequeoSoloSeHacenLosTemporalesYElAlmacenEmpiezaVacio) {
    app->ChequearEstructura = false;
    app->ChequeodeFicheros();
    EXPECT_FALSE(Datos()->ExisteTabla("EMP009"));
    // This row must disappear: the store is emptied whenever the files are checked, even with the
    // structure check switched off.
    app->ConexionTemporales->Ejecutar("INSERT INTO EMP030 (LIN, TXT) VALUES (1, 'a')");
    app->ChequeodeFicheros();
    QVariantList fila;
    app->ConexionTemporales->LeerPrimeraFila("SELECT COUNT(*) FROM EMP030", {}, fila);
    EXPECT_EQ(fila.value(0).toInt(), 0);
    EXPECT_TRUE(QFile::exists(temporales.Fichero("EMP.sdb")));
    // After two runs the number is there once, so the list is renewed and does not grow.
    EXPECT_EQ(app->FicherosTemporalesSqlIte, std::vector<int>({30}));
}

// The columns of an index, in order; none when it does not exist.
QStringList ColumnasIndice(db::TConexion& con, const QString& indice) {
    const QString sql = (con.Motor() == MfSqlIte || con.Motor() == MfParadox)
                            ? "SELECT name FROM pragma_index_info(?) ORDER BY seqno"
                            : "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = ? ORDER BY RDB$FIELD_POSITION";
    QStringList r;
    for (const QVariantList& f : con.LeerFilas(sql, {con.Dialecto().NombreCatalogo(indice)})) r << f.value(0).toString().toUpper();
    return r;
}

// A line table gets, besides its key, the index of the stock reads (article,
// warehouse, quantity, date): when it is created, when an existing company opens with
// or without the structure check, and again after a change of one of its
// columns, which the index would otherwise block.
TEST_P(Chequeo, LasLineasTienenElIndiceDeArticuloYFechaSinTocarLaClave) {
    for (const Campo& c : std::initializer_list<Campo>{{18, "ANO", 2, 0, true}, {18, "SER", 1, 2, true}, {18, "COD", 2, 0, true},
                                                       {18, "LIN", 2, 0, true}, {18, "ART", 2, 0, false}, {18, "FEC", 4, 0, false},
                                                       {18, "CAN", 14, 0, false}, {18, "ALM", 2, 0, false}})
        campos.push_back(c);
    EscribirCatalogo();
    Cargar();
    // The order of the columns is part of the expectation: ART comes first because the stock
    // reading asks for one article, and the other columns are there to be read without visiting
    // the table.
    const QStringList indice{"ART", "ALM", "CAN", "FEC"};
    const struct {
        const char* caso;
        bool tablaPrevia;  // the company had the table, made without the index
        bool chequeo;
    } casos[] = {{"empresa nueva", false, true}, {"empresa existente", true, true}, {"existente sin chequeo", true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto con = Datos();
        // Removes the table of the previous row, so that each case really starts with the state it
        // describes.
        if (con->ExisteTabla("EMP018")) con->Ejecutar(con->Dialecto().BorrarTabla("EMP018"));
        if (c.tablaPrevia) {
            std::vector<CampoCatalogo> cat;
            for (const Campo& x : campos)
                if (x.Fic == 18) cat.push_back(CampoCatalogo{int(cat.size()) + 1, x.Cam, x.Tip, x.Lon, x.Clave});
            // Builds the table from the bare statements and so without the index, as an existing
            // company would have it. The check two lines below fails if those statements ever
            // start to create it.
            for (const QString& sql : SentenciasCrearTabla(con->Dialecto(), "EMP018", cat)) con->Ejecutar(sql);
            con->Ejecutar("INSERT INTO EMP018 (ANO, SER, COD, LIN, ART, FEC, CAN, ALM) VALUES (2024, 'A', 1, 1, 7, 20240105, 2, 1)");
            ASSERT_TRUE(ColumnasIndice(*con, "EMP018_ART").isEmpty());
        }
        // The third row switches the structure check off and still expects the index, so
        // ChequeodeFicheros has to add it in both modes.
        app->ChequearEstructura = c.chequeo;
        app->ChequeodeFicheros();
        EXPECT_EQ(ColumnasIndice(*con, "EMP018_ART"), indice);
        EXPECT_EQ(con->ClavePrimaria("EMP018"), QStringList({"ANO", "SER", "COD", "LIN"}));
        app->ChequeodeEstructura();  // a second pass finds it there
        EXPECT_EQ(ColumnasIndice(*con, "EMP018_ART"), indice);
    }
    if (!Firebird()) {
        // The engine answers the stock read from the index alone.
        QString plan;
        // SQLite returns the plan in rows whose fourth column, index 3, holds the description; the
        // pieces are joined because the index may be named in any of them.
        for (const QVariantList& f :
             Datos()->LeerFilas("EXPLAIN QUERY PLAN SELECT ALM, CAN, COUNT(*) FROM EMP018 WHERE ART = 7 AND FEC >= 20240101 GROUP BY ALM, CAN"))
            plan += f.value(3).toString();
        EXPECT_TRUE(plan.contains("COVERING INDEX EMP018_ART")) << plan.toStdString();
    }
    // The date becomes a text of 8: the column changes, its value stays, the index comes back.
    Adaptar(18, "FEC", 1, 8);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("; ").toStdString();
    EXPECT_EQ(Valor("EMP018", "FEC"), "20240105");
    // The index includes FEC and would block the change of type, so it is dropped on the way and
    // must be back when the adaptation ends.
    EXPECT_EQ(ColumnasIndice(*Datos(), "EMP018_ART"), indice);
    EXPECT_EQ(Datos()->ClavePrimaria("EMP018"), QStringList({"ANO", "SER", "COD", "LIN"}));
}

// The articles get an index by name and code, which the record lookup's
// name order reads a screen at a time, and one by barcode; the delivery
// notes one by the invoice that took them. A file keeps its key.
TEST_P(Chequeo, LosArticulosYLosAlbaranesTienenSusIndicesDeLectura) {
    // The indexes depend on columns the basic catalogue lacks: BAR for the articles, and the three
    // invoice fields of file 17. They are added before the tables are created.
    for (const Campo& c : std::initializer_list<Campo>{{9, "BAR", 1, 16, false}, {17, "ANO", 2, 0, true},
                                                       {17, "SER", 1, 2, true}, {17, "COD", 2, 0, true},
                                                       {17, "ANOFAC", 2, 0, false}, {17, "SERFAC", 1, 2, false},
                                                       {17, "FAC", 2, 0, false}})
        campos.push_back(c);
    EscribirCatalogo();
    Cargar();
    app->ChequearEstructura = true;
    app->ChequeodeFicheros();
    // The code follows the name, so that articles with equal names keep a fixed order between one
    // screen and the next.
    EXPECT_EQ(ColumnasIndice(*Datos(), "EMP009_NOM"), QStringList({"NOM", "COD"}));
    EXPECT_EQ(ColumnasIndice(*Datos(), "EMP009_BAR"), QStringList({"BAR"}));
    EXPECT_EQ(ColumnasIndice(*Datos(), "EMP017_FAC"), QStringList({"ANOFAC", "SERFAC", "FAC"}));
    EXPECT_EQ(Datos()->ClavePrimaria("EMP009"), QStringList({"COD"}));
    EXPECT_EQ(Datos()->ClavePrimaria("EMP017"), QStringList({"ANO", "SER", "COD"}));
}

// The shipped catalogue: the common database made from it holds every file
// and field that the program reads.
TEST_P(Chequeo, ElCatalogoDelProgramaDaLosFicherosQueSeLeen) {
    const QString fuentes = QStringLiteral(VKT_FUENTES "/catalog/ficheros");
    GenerarCatalogos(fuentes, programa.Ruta() + "/VKT");
    // The datasets still hold the small fixture catalogue, and they must be released before the
    // generated one can be loaded under the same names.
    app->CDSFicheros.reset();
    app->CDSCampos.reset();
    app->CDSFicheros = app->CrearTemporalFicheros("VKTGES", true);
    app->CDSCampos = app->CrearTemporalCampos("VKTGES", 0);
    app->CDSFicherosVKT = app->CrearTemporalFicheros("VKTVKT", true);
    app->CDSCamposVKT = app->CrearTemporalCampos("VKTVKT", 0);
    app->RutaDatosVKT = comun.Ruta();
    std::shared_ptr<db::TConexion> conComun;
    if (Firebird()) {
        const QString base = comun.Fichero("VKT.FDB");
        db::TConexion::CrearBaseFirebird(base, "SYSDBA", "masterkey");
        // Slot 45 is the one of VKTVKT. The check looks there for the common database, so the
        // connection has to be in place before it runs.
        conComun = app->BasedeDatosIBExt[45] = db::TConexion::Firebird(base, "SYSDBA", "masterkey");
    } else {
        conComun = db::TConexion::Escritorio(comun.Ruta());
    }
    app->ChequearEstructura = true;
    app->ChequeodeFicheros();
    // Names the columns the program reads by table and connection. A field dropped from the
    // shipped sources fails here with the name of its table and column.
    const struct {
        std::shared_ptr<db::TConexion> con;
        const char* tabla;
        QStringList campos;
    } leidos[] = {
        {Datos(), "EMP016", {"COD", "POS"}},
        {conComun, "VKT002", {"COD", "NOM", "CLA", "OPC1"}},
        {conComun, "VKT004", {"COD", "ADMINI", "CLAADM"}},
        {conComun, "VKT005", {"COD", "NOM", "MUN"}},
        {conComun, "VKT006", {"COD", "FEC", "HOR", "USU", "BDAT", "TIP", "APL"}},
        {conComun, "VKT012", {"USU", "PRO", "FIC"}},
        {conComun, "VKT013", {"USU", "PRO", "FIC", "GRA", "BOR"}},
        {conComun, "VKT015", {"COD", "FEC", "HOR", "USU", "BDAT", "OPE", "APL", "FIC", "CLA1", "CLA2", "CLA3", "CLA4", "CLA5", "CLA6"}},
        {conComun, "VKT034", {"COD", "APL", "BDATOS", "FIC", "CLA1", "CLA2", "CLA3", "CLA4", "CLA5", "CLA6", "OPE"}},
    };
    for (const auto& l : leidos) {
        const auto cols = l.con->Columnas(l.tabla);
        for (const QString& c : l.campos) EXPECT_TRUE(Columna(cols, c)) << l.tabla << " " << c.toStdString();
    }
    // The labels of the common application add 500 to the file number, so 500 + 6 = 506 shows that
    // its files are treated as well as the program's own.
    EXPECT_TRUE(Etiquetas.contains("2:Fichero nº 506"));  // file 6 of the common application
    EXPECT_FALSE(Datos()->ExisteTabla("EMP990"));         // the menu options table is its opener's
}

// The statements that create a data file's table, as each dialect writes them
// (SQL Server cannot run here: its text is the test).
TEST(SentenciasCrearTabla, CadaDialectoEscribeLaTablaDeUnFichero) {
    // Keyed by an amount; DNI (type 16) has no column.
    const std::vector<CampoCatalogo> campos = {{1, "IMP", 14, 0, true}, {2, "NOM", 1, 20, false}, {3, "OBS", 11, 0, false},
                                               {4, "FOTO", 12, 0, false}, {5, "DNI", 16, 0, false}, {6, "ACT", 5, 0, true}};
    const struct {
        db::MotorFichero motor;
        QStringList sentencias;
    } casos[] = {
        {MfSQLServer,
         {"CREATE TABLE [EMP050] ([IMP] FLOAT NOT NULL\n,[NOM] VARCHAR(20)\n,[OBS] TEXT\n,[FOTO] IMAGE\n,[ACT] VARCHAR(1)\n)",
          "ALTER TABLE [EMP050] ADD PRIMARY KEY ([IMP],[ACT])"}},
        {MfInterBase,
         {"CREATE TABLE \"EMP050\" (\n\"IMP\" DOUBLE PRECISION NOT NULL,\n\"NOM\" VARCHAR(20),\n\"OBS\" BLOB SUB_TYPE 1,\n"
          "\"FOTO\" BLOB SUB_TYPE 0,\n\"ACT\" VARCHAR(1),\nPRIMARY KEY (\"IMP\",\"ACT\")\n)",
          "CREATE DESCENDING INDEX \"DESC_EMP050\" ON \"EMP050\" (\"IMP\", \"ACT\")"}},
        {MfParadox,
         {"CREATE TABLE \"EMP050\" (\n\"IMP\" REAL NOT NULL, \"NOM\" VARCHAR(20), \"OBS\" TEXT, \"FOTO\" BLOB, "
          "\"ACT\" VARCHAR(1) NOT NULL\n, PRIMARY KEY (\"IMP\", \"ACT\")\n)"}},
        {MfSqlIte,
         {"CREATE TABLE \"EMP050\" (\n\"IMP\" DECIMAL(15,4) NOT NULL, \"NOM\" VARCHAR(20), \"OBS\" TEXT, \"FOTO\" BLOB, "
          "\"ACT\" VARCHAR(1) NOT NULL\n, PRIMARY KEY (\"IMP\", \"ACT\")\n)"}},
    };
    for (const auto& c : casos) {
        // A dialect can be made without a connection, which is what allows engines that are not
        // installed to be covered.
        const auto d = db::CrearDialecto(c.motor);
        SCOPED_TRACE(d->Nombre().toStdString());
        const std::vector<QString> r = SentenciasCrearTabla(*d, "EMP050", campos);
        EXPECT_EQ(QStringList(r.begin(), r.end()), c.sentencias);
    }
}

// Every test of the fixture runs once for each value here. A new engine needs its value in this
// list and its own branch in SetUp.
INSTANTIATE_TEST_SUITE_P(Motores, Chequeo,
                         testing::Values(Motor::Escritorio, Motor::FirebirdEmbebido, Motor::FirebirdServidor), test::NombreMotorPrueba);

}  // namespace
