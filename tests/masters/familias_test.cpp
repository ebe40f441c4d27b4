// Families and their subfamilies over a company on desktop tables and on
// Firebird: the analytic exclusion and the subfamilies of a saved family.
#include <gtest/gtest.h>

#include "comun/EmpresaPrueba.h"
#include "controls/Tabla.h"
#include "masters/TF12.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraPruebaComun.h"

using namespace vkt;

namespace {

using Avisos = test::AvisosFormulario;

TEST(Familias, GrupoYTablaDeRepartoSeExcluyen) {
    Avisos avisos;
    TF12 f(true);
    auto& c = f.Controles;
    // The handler is called directly, as on leaving the field. The field entered last loses: with
    // a table already set, the new group is cleared, and its subgroup 12 goes back to 0 with it.
    c["TablaReparto"]->SetText("T1");
    c["Subgrupo"]->SetVe(12);
    c["Grupo"]->SetText("G1");
    c["Grupo"]->OnSalidaconCambio(nullptr);
    EXPECT_EQ(c["Grupo"]->Text(), "");
    EXPECT_EQ(c["Subgrupo"]->Ve(), 0);
    // The same rule the other way round: with the group set first, the table is the one cleared
    // and the group stays.
    c["TablaReparto"]->SetText("");
    c["Grupo"]->SetText("G1");
    c["TablaReparto"]->SetText("T2");
    c["TablaReparto"]->OnSalidaconCambio(nullptr);
    EXPECT_EQ(c["TablaReparto"]->Text(), "");
    EXPECT_EQ(c["Grupo"]->Text(), "G1");
    EXPECT_EQ(avisos.mensajes, (QStringList{"No se puede indicar un grupo con una tabla de reparto",
                                            "No se puede indicar una tabla de reparto con un grupo"}));
    // Without the accounting application: no sub-account field nor column.
    EXPECT_FALSE(f.Controles["Subcuenta"]->isVisibleTo(&f));
    for (const TColumn& col : f.Barra1->Grid()->Columns()) EXPECT_NE(col.FieldName, "CTA");
    EXPECT_EQ(f.width(), 450);
}

class FamiliasBD : public testing::TestWithParam<test::MotorPrueba> {
protected:
    // An engine that cannot be prepared skips the test with its reason instead of failing it. The
    // tables take their columns from the field lists of the forms, so both agree.
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(12, ColumnasFichero(TF12::Campos(), 1));
        empresa.CrearTabla(13, ColumnasFichero(TF12A::Campos(), 1));
        // A subfamily of another family, which must still be there after the new one is saved.
        empresa.Conexion->Ejecutar("INSERT INTO EMP013 (FAM, SUB, NOM) VALUES (2, 1, 'De otra')");
    }
    test::EmpresaPrueba empresa;
    Avisos avisos;
};

TEST_P(FamiliasBD, SoloUnaFamiliaGrabadaAbreSusSubfamilias) {
    TF12 f(false);
    f.show();
    f.Barra1->Inicializar(false, false);
    // Setting the key and reporting its exit stands for typing the code. Family 1 is not saved
    // yet, so its subfamilies must not open.
    f.Controles["Codigo"]->SetVe(1);
    f.Barra1->SalidaCampoClave(1, f.Controles["Codigo"]);
    EXPECT_EQ(f.Image1Click(false), nullptr);
    EXPECT_EQ(avisos.mensajes, QStringList{"Debe indicar el código de la familia"});
    f.Controles["Nombre"]->SetValor("Tornillería");
    ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
    // The code is entered again after saving so that the form stands on the stored family, which
    // now may open its subfamilies.
    f.Controles["Codigo"]->SetVe(1);
    f.Barra1->SalidaCampoClave(1, f.Controles["Codigo"]);
    TF12A* s = f.Image1Click(false);
    ASSERT_NE(s, nullptr);
    s->show();
    EXPECT_EQ(s->Controles["Familia"]->Ve(), 1);
    s->Controles["Codigo"]->SetVe(5);
    // The key here has two parts, family and code, so the code is reported as field 2. The family
    // was already filled in by the opening form.
    s->Barra1->SalidaCampoClave(2, s->Controles["Codigo"]);
    s->Controles["Nombre"]->SetValor("Inox");
    ASSERT_TRUE(s->Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
    // Ordering by family puts the new row (1, 5) before the existing (2, 1), so filas[0] is the
    // new one.
    const auto filas = empresa.Conexion->LeerFilas("SELECT FAM, SUB FROM EMP013 ORDER BY FAM, SUB");
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0][0].toInt(), 1);
    EXPECT_EQ(filas[0][1].toInt(), 5);
    // The subfamilies form was handed to the test, which has to delete it.
    delete s;
}

// Each FamiliasBD test runs on desktop tables, embedded Firebird and a Firebird server.
INSTANTIATE_TEST_SUITE_P(Motores, FamiliasBD,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
