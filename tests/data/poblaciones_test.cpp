// Town, province and bank-entity lookups.
#include <gtest/gtest.h>

#include <QDir>

#include "app/Ficheros900.h"
#include "comun/EmpresaPrueba.h"
#include "data/Poblaciones.h"
#include "data/TablasMemoria.h"
#include "platform/os/Instalacion.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

// Each test owns one EmpresaPrueba, prepared in SetUp for the engine given as parameter. When
// Preparar returns false the test is skipped with the text left in motivo, and its body does not
// run.
class Poblaciones : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        // The tables come from memory, already open and filled. A number other than 919 or 913
        // gives nullptr.
        empresa.App->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
            if (n == 919) {
                // The key is TIP and COD together, so code 28 can stand under both TIP 1 and TIP
                // 2. The second row proves that a province lookup goes by TIP as well as by code.
                auto t = CrearTablaMemoria(QString(), "I_TIP*,I_COD*,S50_NOM,I_PRO");
                t->Open();
                t->AnadirFila({1, 28, "MADRID", 28});
                t->AnadirFila({2, 28, "no es provincia", 28});
                t->AnadirFila({1, 8, "BARCELONA", 8});
                return t;
            }
            if (n == 913) {
                auto t = CrearTablaMemoria(QString(), "I_COD*,S40_NOM");
                t->Open();
                t->AnadirFila({49, "BANCO DE PRUEBAS"});
                return t;
            }
            return nullptr;
        };
    }
    // Call this before storing towns: it sets the common flag and creates application 45 with its
    // table 5, keyed by CP alone, so one postal code holds one town.
    void ConComun() {
        empresa.App->HayVKTComun = true;
        empresa.CrearOtraAplicacion(45, "COM");
        empresa.CrearTablaOtra(45, 5, {Columna("CP", T::Entero, 0, 1), Columna("NOM", T::Texto, 40),
                                       Columna("MUN", T::Entero)});
    }
    test::EmpresaPrueba empresa;
};

TEST_P(Poblaciones, ProvinciaYEntidadBancaria) {
    struct Caso {
        int cp;
        QString provincia;
    };
    // The digits before the last three choose the province: 28001 gives 28 and 8080 gives 8. 999
    // gives 0 and 52001 gives 52, which have no row, so the previous text must be cleared.
    for (const Caso& c : {Caso{28001, "MADRID"}, Caso{8080, "BARCELONA"}, Caso{999, ""}, Caso{52001, ""}}) {
        QString p = "previo";
        NombreProvincia(c.cp, p);
        EXPECT_EQ(p, c.provincia) << c.cp;
    }
    QString nombre = "previo";
    NombreEntidadBancaria(49, nombre);
    EXPECT_EQ(nombre, "BANCO DE PRUEBAS");
    NombreEntidadBancaria(1234, nombre);
    EXPECT_EQ(nombre, "");

    // Without a common users database there are no towns and nothing is stored.
    int mun = 7;
    QString pob = "previo";
    GrabarMunicipio(28001, 79, "Madrid");
    NombreMunicipio(28001, mun, pob);
    EXPECT_EQ(mun, 0);
    EXPECT_EQ(pob, "");
}

TEST_P(Poblaciones, GrabarMunicipioGuardaElNombreYConservaElCodigo) {
    ConComun();
    int mun = 0;
    QString pob;
    // With no earlier row to keep a code from, the name is stored with code 0.
    GrabarMunicipio(28001, 0, "Madrid");
    NombreMunicipio(28001, mun, pob);
    EXPECT_EQ(pob, "Madrid");
    EXPECT_EQ(mun, 0);
    GrabarMunicipio(28001, 79, "Madrid");
    GrabarMunicipio(28001, 0, "Madrid centro");  // a name without code keeps the stored code
    NombreMunicipio(28001, mun, pob);
    EXPECT_EQ(pob, "Madrid centro");
    EXPECT_EQ(mun, 79);
    GrabarMunicipio(28001, 5, "");  // an empty name changes nothing
    // Postal code 0 is not stored, which the last lookup of this test confirms.
    GrabarMunicipio(0, 5, "Nada");
    NombreMunicipio(28001, mun, pob);
    EXPECT_EQ(pob, "Madrid centro");
    EXPECT_EQ(mun, 79);
    NombreMunicipio(0, mun, pob);
    EXPECT_EQ(pob, "");
    EXPECT_EQ(mun, 0);
}

// The reference files built from the installation's text files: without
// them (a folder with no VKTUTIL\FICHEROS) the lookups find nothing and
// never throw; the open fails each time, so a file put in place later is read.
TEST_P(Poblaciones, SinLosFicherosDeReferenciaNoHayNombresNiExcepciones) {
    const QString raiz = empresa.Carpeta.Ruta() + "/unidad";
    QDir().mkpath(raiz + "/VKT");
    qputenv("VKT_DISCOS", ("C:=" + raiz).toUtf8());
    // The drive list is read from VKT_DISCOS, so this call must follow the qputenv.
    os::CargarDiscos();
    empresa.App->DiscoPrograma = "C:";
    empresa.App->RutaRaiz = "\\VKT";
    // This replaces the in-memory tables of SetUp; otherwise bank 49 would be found below.
    InstalarFicheros900(*empresa.App);
    QString p = "previo", banco = "previo";
    EXPECT_NO_THROW(NombreProvincia(28013, p));
    EXPECT_NO_THROW(NombreEntidadBancaria(49, banco));
    EXPECT_EQ(p, "");
    EXPECT_EQ(banco, "");
    QDir().mkpath(raiz + "/VKT/VKTUTIL/FICHEROS");
    test::EscribirBytes(raiz + "/VKT/VKTUTIL/FICHEROS/FICN010.TXT", "49,BANCO DE PRUEBAS\r\n");
    NombreEntidadBancaria(49, banco);
    EXPECT_EQ(banco, "BANCO DE PRUEBAS");
    // The variable belongs to the whole process, so it is removed and the drives are loaded again
    // for the tests that follow.
    qunsetenv("VKT_DISCOS");
    os::CargarDiscos();
}

INSTANTIATE_TEST_SUITE_P(Motores, Poblaciones,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
