// Short account numbers completed to the sub-account digits.
#include <gtest/gtest.h>

#include "accounting/CuentasContables.h"
#include "comun/EmpresaPrueba.h"
#include "platform/db/DataSet.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;

namespace {

// The first three digits are the account and the rest is a number, padded with zeros to the
// requested length: 43012 splits into 430 and 12, giving 43000012. An empty or zero account stays
// empty, and a dotted rest counts as zero. An overlong rest is cut, 430123456 to 43012345, so
// callers must check the length beforehand.
TEST(CuentasContables, CompletarCuenta) {
    for (auto [cuenta, digitos, esperado] :
         {std::tuple{"43012", 8, "43000012"}, std::tuple{"4301", 6, "430001"}, std::tuple{"", 8, ""},
          std::tuple{"0", 8, ""}, std::tuple{"430.12", 8, "43000000"}, std::tuple{"430123456", 8, "43012345"},
          std::tuple{"430", 8, "43000000"}, std::tuple{"5720000000001", 10, "5720000001"}})
        EXPECT_EQ(CompletarCuenta(cuenta, digitos), esperado) << cuenta;
    // Letters in the account part raise an error.
    EXPECT_THROW(CompletarCuenta("A3012", 8), db::ErrorBD);
}

TEST(CuentasContables, GanchosDeLasReglas) {
    // The hooks are global state: emptying them first proves that the registration fills them, and
    // emptying them again keeps them from later tests.
    ServiciosReglas() = ServiciosReglasDef{};
    RegistrarContabilidad();
    ASSERT_TRUE(ServiciosReglas().DigitosContables);
    ASSERT_TRUE(ServiciosReglas().CompletarCuenta);
    ServiciosReglas() = ServiciosReglasDef{};
}

}  // namespace

// The digits of the sub-accounts, from the accounting application's parameters.

namespace {

using namespace vkt::test;

class Digitos : public testing::TestWithParam<MotorPrueba> {
protected:
    EmpresaPrueba empresa;
};

TEST_P(Digitos, DeLosParametrosDeContabilidad) {
    QString motivo;
    // An engine that cannot be prepared skips the test with its reason.
    if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
    auto con = empresa.CrearOtraAplicacion(8, "CON");
    using T = db::TipoDato;
    empresa.CrearTablaOtra(8, 12, {db::Columna("COD", T::Entero, 0, 1), db::Columna("DIG", T::Entero)});
    EXPECT_EQ(DigitosContables(), 0) << "no record 1";
    con->Ejecutar("INSERT INTO CON012 (COD, DIG) VALUES (1, 8)");
    EXPECT_EQ(DigitosContables(), 8);
    // The registered hook takes no digits argument; the 8 comes from record 1 of CON012.
    RegistrarContabilidad();
    EXPECT_EQ(ServiciosReglas().CompletarCuenta("43012"), "43000012");
    ServiciosReglas() = ServiciosReglasDef{};
}

INSTANTIATE_TEST_SUITE_P(Motores, Digitos,
                         testing::Values(MotorPrueba::Escritorio, MotorPrueba::FirebirdEmbebido,
                                         MotorPrueba::FirebirdServidor),
                         NombreMotorPrueba);

}  // namespace
