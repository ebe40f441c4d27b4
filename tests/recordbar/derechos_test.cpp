// Save and delete rights of data file 45013: granted, taken away, and denied
// when the rights file cannot be read.
#include <gtest/gtest.h>

#include "comun/EmpresaPrueba.h"
#include "recordbar/Derechos.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

// Each test runs once per engine, with a new company and common database each time.
class Derechos : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        // The rights are read only with a common database and a user number other than zero, so
        // both are set here and the second test takes them away in turn.
        empresa.App->HayVKTComun = true;
        empresa.App->NumeroUsuario = 7;
        comun = empresa.CrearOtraAplicacion(45, "COM");
    }
    // Called by the one test that needs the table, not by SetUp, because the others depend on its
    // absence. Company 45 and table 13 make data file 45013, stored here as COM013.
    void CrearRestricciones() {
        empresa.CrearTablaOtra(45, 13,
                               {Columna("USU", T::Entero, 0, 1), Columna("PRO", T::Texto, 6, 2),
                                Columna("FIC", T::Entero, 0, 3), Columna("GRA", T::Texto, 1), Columna("BOR", T::Texto, 1)});
        const char* sql = "INSERT INTO COM013 (USU, PRO, FIC, GRA, BOR) VALUES (?, ?, ?, ?, ?)";
        // A mark takes a right away: "*" in GRA forbids saving file 12, while the empty BOR still
        // lets it be deleted.
        comun->Ejecutar(sql, {7, "VKTGES", 12, "*", ""});
        comun->Ejecutar(sql, {7, "VKTGES", 13, "", "*"});
        comun->Ejecutar(sql, {7, "VKTGES", 14, "*", "*"});
        comun->Ejecutar(sql, {8, "VKTGES", 15, "*", "*"});     // another user
        comun->Ejecutar(sql, {7, "VKTCON", 16, "*", "*"});     // another application
        // Null marks must count as no marks.
        comun->Ejecutar(sql, {7, "VKTGES", 17, QVariant(), QVariant()});
    }
    test::EmpresaPrueba empresa;
    std::shared_ptr<db::TConexion> comun;
};

TEST_P(Derechos, LasMarcasQuitanCadaDerechoPorUsuarioAplicacionYFichero) {
    CrearRestricciones();
    struct Caso {
        int fichero;
        bool grabar, borrar;
    };
    // Files 15 and 16 are marked for someone else and 99 has no row, so all three keep both
    // rights.
    for (const Caso& c : {Caso{12, false, true}, Caso{13, true, false}, Caso{14, false, false},
                          Caso{15, true, true}, Caso{16, true, true}, Caso{17, true, true}, Caso{99, true, true}}) {
        SCOPED_TRACE(c.fichero);
        const DerechosFichero d = LeerDerechosFichero(*empresa.App, c.fichero);
        EXPECT_EQ(d.Grabar, c.grabar);
        EXPECT_EQ(d.Borrar, c.borrar);
        EXPECT_FALSE(d.ErrorLectura);
        // The single-right question must agree with the full reading.
        EXPECT_EQ(DerechoPermitido(*empresa.App, c.fichero, OperacionDerecho::Grabar), c.grabar);
        EXPECT_EQ(DerechoPermitido(*empresa.App, c.fichero, OperacionDerecho::Borrar), c.borrar);
    }
}

// With the table missing a real read would deny, as the next test shows, so a granted right proves
// that no read took place. Each condition is put back before the next one is tried.
TEST_P(Derechos, SinUsuarioOSinBaseComunNoSeLeeNada) {
    // No rights table at all: these cases never read it, so they grant.
    empresa.App->NumeroUsuario = 0;
    EXPECT_TRUE(LeerDerechosFichero(*empresa.App, 12).Grabar);
    empresa.App->NumeroUsuario = 7;
    empresa.App->HayVKTComun = false;
    EXPECT_TRUE(LeerDerechosFichero(*empresa.App, 12).Borrar);
    empresa.App->HayVKTComun = true;
    EXPECT_TRUE(LeerDerechosFichero(*empresa.App, 0).Grabar);
}

TEST_P(Derechos, UnErrorDeLecturaDeniegaAmbos) {
    // The common database exists but the rights table does not.
    const DerechosFichero d = LeerDerechosFichero(*empresa.App, 12);
    // This flag tells a denial caused by a failed read from one caused by marks, where it stays
    // false.
    EXPECT_TRUE(d.ErrorLectura);
    EXPECT_FALSE(d.Grabar);
    EXPECT_FALSE(d.Borrar);
    EXPECT_FALSE(DerechoPermitido(*empresa.App, 12, OperacionDerecho::Grabar));
}

INSTANTIATE_TEST_SUITE_P(Motores, Derechos,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido),
                         test::NombreMotorPrueba);

}  // namespace
