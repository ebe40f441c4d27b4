// The table of open data files, on desktop tables (SQLite), embedded Firebird
// and the loopback Firebird server.
#include <gtest/gtest.h>

#include <QDir>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "comun/EmpresaPrueba.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Cp1252.h"
#include "platform/ui/Avisos.h"

using namespace vkt;

namespace {

// Installs itself as the notice service while it lives and keeps the texts for the tests to
// compare. The service is shared by the whole process, so two of these must not overlap. The
// termination request is forgotten at both ends, or a test that provokes it would affect the next.
class AvisosCapturados : public ui::ServicioAvisos {
public:
    AvisosCapturados() {
        ui::EstablecerServicioAvisos(this);
        ui::OlvidarTerminacion();
    }
    ~AvisosCapturados() override {
        ui::EstablecerServicioAvisos(nullptr);
        ui::OlvidarTerminacion();
    }
    // Two-line notices are joined with " / ", so one notice is one entry in Mensajes and its size
    // counts notices.
    void Aviso(const QString& l1, const QString& l2) override { Mensajes << (l2.isEmpty() ? l1 : l1 + " / " + l2); }
    bool Confirmar(const QString& l1, const QString& l2, bool si) override {
        // Questions are recorded like notices and answered at once with the default passed in, so
        // no test waits for a user.
        Aviso(l1, l2);
        return si;
    }
    void CerrarMensaje() override {}
    QStringList Mensajes;
};

using test::Columna;

void CrearTablaCodigoNombre(db::TConexion& con, const QString& tabla) {
    // The dialect writes the statement, which lets the same helper serve the different engines.
    // The last argument of Columna is the place in the primary key, so COD is the key and NOM,
    // which has none, is not.
    con.Ejecutar(con.Dialecto().CrearTabla(
        tabla, {Columna("COD", db::TipoDato::Entero, 0, 1), Columna("NOM", db::TipoDato::Texto, 40)}));
}

// An in-memory table of code and name, as the reference files build them.
std::unique_ptr<db::TTablaMemoria> TablaReferencia(const QString& nombre = QString()) {
    auto t = std::make_unique<db::TTablaMemoria>(nombre);
    t->AnadirCampo("COD", db::TipoDato::Entero);
    t->AnadirCampo("NOM", db::TipoDato::Texto, 40);
    t->AnadirIndice("", "COD", db::ixPrimario | db::ixUnico);
    return t;
}

// Runs its tests once per database engine, on a company prepared anew for each test. The
// application belongs to empresa; app is a plain pointer to it.
class FicherosAbiertos : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        // An engine that cannot be prepared skips the test with its reason. GTEST_SKIP returns
        // from SetUp, so app stays null and the test body does not run.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        app = empresa.App.get();
        conexion = empresa.Conexion;
        // File 20 is left out on purpose: a test below needs a table that does not exist.
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16}) CrearTablaCodigoNombre(*conexion, app->NombreTabla(n));
        empresa.CrearTabla(19, {Columna("ANO", db::TipoDato::Entero, 0, 1), Columna("SER", db::TipoDato::Texto, 2, 2),
                                Columna("COD", db::TipoDato::Entero, 0, 3), Columna("TOT", db::TipoDato::Real)});
        // Memory files get an empty code and name table here, without any source on disk. Above
        // 936 the answer is null, which the test with 937, 941 and 950 depends on.
        app->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
            if (n > 936) return nullptr;
            return TablaReferencia();
        };
    }

    // Opens a file that is expected to succeed, where false is the good result, and returns its
    // slot. A failure is reported with the file number but does not stop the test.
    int Abrir(int fichero) {
        int slot = 0;
        EXPECT_FALSE(app->AbrirFicheroAplicacion(fichero, slot)) << fichero;
        return slot;
    }

    // Looks for the full name, prefix included: F and five digits of the file number for database
    // tables, FCDS and three digits of the slot for memory tables.
    bool TieneCampo(const QString& nombre) const {
        for (const auto& c : app->Campos)
            if (c.Nombre == nombre) return true;
        return false;
    }

    // Declared before empresa, so it is destroyed after it and still receives notices given while
    // the company closes.
    AvisosCapturados avisos;
    test::EmpresaPrueba empresa;
    std::shared_ptr<db::TConexion> conexion;
    TAplicacion* app = nullptr;
};

TEST_P(FicherosAbiertos, UnFicheroAbiertoDosVecesConservaSuSlot) {
    const int slot = Abrir(9);
    ASSERT_GE(slot, 1);
    EXPECT_EQ(app->IndiceFic[slot], 9);
    EXPECT_EQ(app->TipoFic[slot], 1);
    EXPECT_EQ(app->Claves[slot], "COD");
    // Kept to compare after the second opening, which must add no fields and take no new slot.
    const int campos = app->NumerodeCampos;
    EXPECT_EQ(campos, 2);
    EXPECT_TRUE(TieneCampo("F00009COD"));
    EXPECT_TRUE(TieneCampo("F00009NOM"));
    EXPECT_EQ(Abrir(9), slot);
    EXPECT_EQ(app->NumerodeCampos, campos);
    EXPECT_EQ(app->TablaFic, 1);
    ASSERT_NE(app->DataSetDeSlot(slot), nullptr);
    EXPECT_TRUE(app->DataSetDeSlot(slot)->Active());
}

TEST_P(FicherosAbiertos, LosSlotsLibresSeReutilizanSalvoParaLosFicheros11y909) {
    // With no gaps, files take slots in the order they are opened, so file n lands in slot n.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Abrir(n), n);
    EXPECT_EQ(app->TablaFic, 10);
    app->CerrarFichero(3);
    EXPECT_EQ(app->IndiceFic[3], 0);
    EXPECT_EQ(Abrir(12), 3);
    app->CerrarFichero(12);
    // Slot 3 is free again, yet 11 and 909 go to new slots at the end, 11 and 12. File 16 then
    // fills slot 3, and TablaFic stays at 12, the highest slot given out.
    EXPECT_EQ(Abrir(11), 11);
    EXPECT_EQ(Abrir(909), 12);
    EXPECT_EQ(Abrir(16), 3);
    EXPECT_EQ(app->TablaFic, 12);
}

TEST_P(FicherosAbiertos, UnNumeroFueraDeLosRangosNoAbreNada) {
    Abrir(9);
    int slot = 0;
    // The call reports no failure although nothing was opened: slot 2 is returned with IndiceFic
    // at 0. A false result alone does not prove there is a data set in the slot.
    EXPECT_FALSE(app->AbrirFicheroAplicacion(600, slot));
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(app->IndiceFic[2], 0);
    EXPECT_EQ(app->TablaFic, 2);
    EXPECT_EQ(app->DataSetDeSlot(2), nullptr);
    EXPECT_EQ(Abrir(16), 2);  // the slot is free for the next file
}

TEST_P(FicherosAbiertos, LasClavesSiguenElOrdenDeLaClavePrimaria) {
    const int slot = Abrir(19);
    // The names are joined with ";" in key order, and TOT, which is not part of the key, stays
    // out.
    EXPECT_EQ(app->Claves[slot], "ANO;SER;COD");
    EXPECT_EQ(app->NumerodeCampos, 4);
}

TEST_P(FicherosAbiertos, CerrarQuitaSoloLosCamposDeSuFichero) {
    Abrir(9);
    Abrir(16);
    int slotMemoria = 0;
    // The table is moved into the application, which keeps it in TablasRegistradas. It has no file
    // number, so -1 marks its slot as taken, and its fields are named after the slot.
    ASSERT_NE(app->AbrirFicheroClientDataSet(TablaReferencia(), slotMemoria), nullptr);
    EXPECT_EQ(slotMemoria, 3);
    EXPECT_EQ(app->IndiceFic[3], -1);
    EXPECT_TRUE(TieneCampo("FCDS003COD"));
    const int slot905 = Abrir(905);
    EXPECT_TRUE(TieneCampo(QString("FCDS%1NOM").arg(slot905, 3, 10, QChar('0'))));
    // Four open files of two fields each; every close below must take away exactly two.
    EXPECT_EQ(app->NumerodeCampos, 8);

    // File 16 sits between others in the field list, so its removal must not touch the fields
    // before or after it.
    app->CerrarFichero(16);
    EXPECT_FALSE(TieneCampo("F00016COD"));
    EXPECT_TRUE(TieneCampo("F00009COD"));
    EXPECT_EQ(app->NumerodeCampos, 6);

    // Both memory tables use the FCDS prefix, so only the slot digits tell their fields apart;
    // those of slot 3 must survive.
    app->CerrarFichero(905);
    EXPECT_EQ(app->IndiceFic[slot905], 0);
    EXPECT_TRUE(TieneCampo("FCDS003COD"));
    EXPECT_EQ(app->NumerodeCampos, 4);

    // Without a file number to search for, the table is closed by its pointer and slot, and the
    // registry entry becomes null.
    app->CerrarFicheroClientDataSet(app->TablasRegistradas[3].get(), 3);
    EXPECT_EQ(app->IndiceFic[3], 0);
    EXPECT_EQ(app->TablasRegistradas[3], nullptr);
    EXPECT_EQ(app->NumerodeCampos, 2);
    // The counter is kept apart from the list, and the two must agree after the closes.
    EXPECT_EQ(int(app->Campos.size()), app->NumerodeCampos);
}

TEST_P(FicherosAbiertos, CerrarUnFicheroNoAbiertoLoDejaCerrado) {
    app->CerrarFichero(16);
    // Closing a file that was not open still leaves TablaFic at 1, though slot 1 remains free.
    EXPECT_EQ(app->TablaFic, 1);
    EXPECT_EQ(app->IndiceFic[1], 0);
    EXPECT_EQ(app->NumerodeCampos, 0);
}

TEST_P(FicherosAbiertos, UnaTablaQueFaltaLlegaComoErrorYDejaElSlotLibre) {
    int slot = 0;
    EXPECT_THROW(app->AbrirFicheroAplicacion(20, slot), db::ErrorBD);
    // The slot number has already been written when the error is thrown. It must be marked free,
    // with no fields left behind, so that file 9 can take it next.
    EXPECT_EQ(app->IndiceFic[slot], 0);
    EXPECT_EQ(app->NumerodeCampos, 0);
    EXPECT_EQ(Abrir(9), slot);
}

TEST_P(FicherosAbiertos, ElCampo2501DetieneElPrograma) {
    // Fills the list to one short of the limit. The counter has to be set by hand because
    // push_back does not touch it. COD then becomes field 2500 and NOM would be 2501.
    for (int i = 0; i < 2499; ++i) app->Campos.push_back({QString("X%1").arg(i), 0, "X"});
    app->NumerodeCampos = 2499;
    int slot = 0;
    EXPECT_TRUE(app->AbrirFicheroAplicacion(9, slot));
    EXPECT_EQ(app->NumerodeCampos, 2500);
    ASSERT_EQ(avisos.Mensajes.size(), 1);
    EXPECT_EQ(avisos.Mensajes[0],
              "El programa ha consumido toda la memoria disponible / Vuelva a entrar en el programa para liberar memoria");
    // The stop is only requested, so the test goes on and can check that the slot was not assigned
    // to file 9.
    EXPECT_TRUE(ui::TerminacionSolicitada());
    EXPECT_NE(app->IndiceFic[slot], 9);
}

TEST_P(FicherosAbiertos, ElSlot301SeRechazaConUnMensaje) {
    // Marks the slots from 1 to the last as taken without opening anything; TablaFic has to be set
    // to match, as the highest slot in use.
    for (int i = 1; i <= TAplicacion::MaxSlots; ++i) app->IndiceFic[i] = -1;
    app->TablaFic = TAplicacion::MaxSlots;
    int slot = 0;
    EXPECT_TRUE(app->AbrirFicheroAplicacion(9, slot));
    EXPECT_EQ(app->TablaFic, TAplicacion::MaxSlots);
    EXPECT_EQ(avisos.Mensajes.size(), 1);
    int asignado = 0;
    // The same limit shows differently here: a null pointer, the slot argument left at 0 and a
    // second notice.
    EXPECT_EQ(app->AbrirFicheroClientDataSet(TablaReferencia(), asignado), nullptr);
    EXPECT_EQ(asignado, 0);
    EXPECT_EQ(avisos.Mensajes.size(), 2);
}

TEST_P(FicherosAbiertos, LosFicherosDeMemoriaSinTablaSeRechazan) {
    for (int n : {937, 941, 950}) {
        int slot = 0;
        EXPECT_TRUE(app->AbrirFicheroAplicacion(n, slot)) << n;
        EXPECT_EQ(app->IndiceFic[slot], 0) << n;
    }
    EXPECT_EQ(avisos.Mensajes.size(), 3);
    // Each rejected number adds one notice, so index 1 belongs to 941, the second in the loop.
    EXPECT_EQ(avisos.Mensajes[1], "El fichero 941 no está definido");
}

// Runs each TEST_P above once per engine, with a readable engine name in the test name.
INSTANTIATE_TEST_SUITE_P(Motores, FicherosAbiertos,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

// ---------------------------------------------------------------------------
// Local files of the workstation and files of other applications (desktop tables)

class FicherosLocales : public testing::Test {
protected:
    // Builds an application without a company database, only folders on disk. TipoBD is left to
    // the tests, since it decides where temporary files live.
    void SetUp() override {
        app = std::make_unique<TAplicacion>();
        app->BDatos = "EMP";
        app->DiscoPrograma = carpeta.Ruta();
        app->DiscoLocal = carpeta.Ruta();
        app->RutaRaiz = "\\VKT";
        app->RutaTemporales = carpeta.Ruta() + "\\VKT\\VKTGES\\TEMP";
        QDir().mkpath(carpeta.Ruta() + "/VKT/VKTGES/TEMP");
        QDir().mkpath(carpeta.Ruta() + "/VKT/VKTGES/CONFIG");
    }
    test::CarpetaTemporal carpeta;
    AvisosCapturados avisos;
    // Declared last, so it is destroyed first, while the folder with its tables and the notice
    // service still exist.
    std::unique_ptr<TAplicacion> app;
};

TEST_F(FicherosLocales, ElFicheroTemporalLocalSeAbreVacioYSeVacia) {
    app->TipoBD = 2;
    auto con = db::TConexion::Escritorio(carpeta.Ruta() + "/VKT/VKTGES/TEMP");
    CrearTablaCodigoNombre(*con, "EMP050");
    // An old row is needed to show that opening a temporary file empties it.
    con->Ejecutar("INSERT INTO EMP050 (COD, NOM) VALUES (?, ?)", {1, "viejo"});

    app->AbrirFicheroTemporal(50);
    // AbrirFicheroTemporal is not asked for a slot; TablaFic tells which one it used.
    const int slot = app->TablaFic;
    EXPECT_EQ(app->IndiceFic[slot], 50);
    EXPECT_EQ(app->TipoFic[slot], 2);
    EXPECT_EQ(app->EsParadox(50, slot), MfParadox);
    db::TDataSet* t = app->DataSetDeSlot(slot);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->RecordCount(), 0);
    t->Append();
    t->SetValor("COD", 2);
    t->Post();
    EXPECT_EQ(t->RecordCount(), 1);

    // Opened again it reuses its slot and is empty.
    app->AbrirFicheroTemporal(50);
    EXPECT_EQ(app->TablaFic, slot);
    EXPECT_EQ(app->DataSetDeSlot(slot)->RecordCount(), 0);

    app->DataSetDeSlot(slot)->Append();
    app->DataSetDeSlot(slot)->SetValor("COD", 3);
    app->DataSetDeSlot(slot)->Post();
    // Empties the file in place: the slot stays open and its data set can be read straight away.
    app->InicializarFicheroTemporal(50);
    EXPECT_EQ(app->DataSetDeSlot(slot)->RecordCount(), 0);
    EXPECT_TRUE(avisos.Mensajes.isEmpty());

    // File 51 was not opened, which produces a notice instead of an exception.
    app->InicializarFicheroTemporal(51);
    EXPECT_EQ(avisos.Mensajes, QStringList{"No se ha creado el fichero temporal"});
}

TEST_F(FicherosLocales, ElFicheroTemporalDelAlmacenSqliteSeVaciaConUnaSentencia) {
    app->TipoBD = 12;
    app->ConexionTemporales = db::TConexion::SQLite(carpeta.Fichero("temporales.db3"));
    CrearTablaCodigoNombre(*app->ConexionTemporales, "EMP050");
    app->ConexionTemporales->Ejecutar("INSERT INTO EMP050 (COD, NOM) VALUES (?, ?)", {1, "x"});
    app->AbrirFicheroTemporal(50);
    // With this TipoBD the temporary table lives in ConexionTemporales and takes no slot, so the
    // emptying is checked with a query on that connection.
    EXPECT_EQ(app->TablaFic, 0);
    QVariantList fila;
    ASSERT_TRUE(app->ConexionTemporales->LeerPrimeraFila("SELECT COUNT(*) FROM EMP050", {}, fila));
    EXPECT_EQ(fila[0].toInt(), 0);
}

TEST_F(FicherosLocales, UnFicheroDeOtraAplicacionSeAbreEnSuCarpeta) {
    app->TipoBD = 12;
    // The arrays are indexed by application number. File 8012 splits into application 8 and file
    // 12, which leads to table CON012 in the folder DATOS/CON. The type set for application 8
    // applies, not the TipoBD of this one.
    app->ExisteAplicacion[8] = true;
    app->BDAPlicacion[8] = "CON";
    app->DiscoAplicacion[8] = carpeta.Ruta();
    app->TipoBDAplicacion[8] = 11;
    QDir().mkpath(carpeta.Ruta() + "/VKT/VKTCON/DATOS/CON");
    auto con = db::TConexion::Escritorio(carpeta.Ruta() + "/VKT/VKTCON/DATOS/CON");
    CrearTablaCodigoNombre(*con, "CON012");

    int slot = 0;
    EXPECT_FALSE(app->AbrirFicheroAplicacion(8012, slot));
    EXPECT_EQ(app->IndiceFic[slot], 8012);
    EXPECT_NE(app->Ficheros[slot], nullptr);
    EXPECT_EQ(app->Claves[slot], "COD");
    EXPECT_EQ(app->Campos.front().Nombre, "F08012COD");

    // A missing table of another application is a failure, and the slot stays free.
    int otro = 0;
    // Unlike a missing table of the company itself, which throws, this one is reported by
    // returning true.
    EXPECT_TRUE(app->AbrirFicheroAplicacion(8020, otro));
    EXPECT_EQ(app->IndiceFic[otro], 0);

    // An application that was not found opens nothing.
    app->ExisteAplicacion[8] = false;
    int ninguno = 0;
    // Returns false with nothing opened, so IndiceFic is what shows that the slot is empty.
    EXPECT_FALSE(app->AbrirFicheroAplicacion(8006, ninguno));
    EXPECT_EQ(app->IndiceFic[ninguno], 0);
}

TEST_F(FicherosLocales, ElFichero99000SeLlenaDelCatalogoDeMenus) {
    app->TipoBD = 12;
    const QChar s(0x00FF);
    auto linea = [&](QStringList items) { return items.join(s); };
    // Counting items from 0: the code is 0, the level 1 and the menu option 3. Name and RAPDEF
    // come from items 9 and 10 with the menu, but from 2 and 5 with the ribbon, so for 101 RAPDEF
    // is 7 or 5.
    const QString texto =
        linea({"101", "3", "Facturas", "16", "Facturas de venta", "5", "12", "", "Fact.", "Facturas (menú)", "7", "8"}) +
        "\r\n" +
        linea({"102", "2", "Albaranes", "15", "Albaranes de venta", "6", "13", "", "Alb.", "Albaranes (menú)", "9", "10"}) +
        "\r\n" + linea({"103", "3", "Cerrada", "17", "Pedidos", "1", "1", "", "Ped.", "Pedidos", "1", "1"}) + "\r\n";
    test::EscribirBytes(carpeta.Ruta() + "/VKT/VKTGES/CONFIG/VKTGES_R.VKT", os::CodificarCp1252(texto));
    // Entry 103 has option 17, which is not enabled, so it is left out despite its level 3.
    app->Servicios.OpcionMenuHabilitada = [](int opcion) { return opcion == 15 || opcion == 16; };

    int slot = 0;
    EXPECT_FALSE(app->AbrirFicheroAplicacion(99000, slot));
    EXPECT_EQ(app->IndiceFic[slot], 99000);
    EXPECT_EQ(app->TipoFic[slot], 2);
    EXPECT_EQ(app->Claves[slot], "COD");
    db::TDataSet* t = app->DataSetDeSlot(slot);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->RecordCount(), 2);
    t->First();
    EXPECT_EQ(t->Entero("COD"), 101);
    EXPECT_EQ(t->Texto("NOM"), "Facturas (menú)");
    EXPECT_EQ(t->Entero("RAPDEF"), 7);
    EXPECT_EQ(t->Entero("GRADEF"), 8);
    EXPECT_EQ(t->Texto("TITFAV"), "Fact.");
    t->Next();
    EXPECT_EQ(t->Entero("COD"), 102);
    EXPECT_TRUE(app->Campos.front().Nombre.startsWith("F99000"));

    // With the ribbon only level 3 is offered, with the ribbon's texts; the
    // table is made anew.
    app->CerrarFichero(99000);
    // Set before opening again because the rows are chosen while the table is filled. Entry 102
    // has level 2 and drops out, leaving 101 alone.
    app->MenuoRibbon = true;
    EXPECT_FALSE(app->AbrirFicheroAplicacion(99000, slot));
    t = app->DataSetDeSlot(slot);
    ASSERT_EQ(t->RecordCount(), 1);
    t->First();
    EXPECT_EQ(t->Texto("NOM"), "Facturas");
    EXPECT_EQ(t->Entero("RAPDEF"), 5);
}

}  // namespace
