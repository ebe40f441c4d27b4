// Sub-accounts created in the charts of 1990 and 2008, named from reference
// file 907, and the VAT accounts picked from the accounting application's
// table.
#include "accounting/ContabPrueba.h"
#include "accounting/CuentasContables.h"
#include "accounting/CuentasIVA.h"
#include "platform/db/DataSet.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// The refusal of a rest that CompletarCuenta would cut onto another party's
// sub-account.
TEST(CuentasContables, CuentaQueExcedeLosDigitos) {
    for (auto [cuenta, digitos, excede] :
         {std::tuple{"43012", 8, false}, std::tuple{"43012345", 8, false}, std::tuple{"430123456", 8, true},
          std::tuple{"4300000012", 8, false}, std::tuple{"430000123456", 8, true},
          std::tuple{"43012345678901234567890", 8, true}, std::tuple{"430000000000000000000012", 8, false},
          std::tuple{"4301234567", 10, false}, std::tuple{"430.12", 8, false},
          std::tuple{"", 8, false}, std::tuple{"0", 8, false}, std::tuple{"430", 3, false}, std::tuple{"4301", 3, true}})
        EXPECT_EQ(CuentaExcedeDigitos(cuenta, digitos), excede) << cuenta << " " << digitos;
    EXPECT_EQ(TextoCuentaExcedeDigitos("430123456"), "La cuenta 430123456 excede los dígitos contables");
    EXPECT_EQ(CuentaComprobada("4300000012", 8), "43000012");
    try {
        CuentaComprobada("430000123456", 8);
        ADD_FAILURE() << "refused";
    } catch (const db::ErrorBD& e) {
        EXPECT_EQ(e.Mensaje(), "La cuenta 430000123456 excede los dígitos contables");
    }
}

class Subcuentas : public ConContabilidad {};

TEST_P(Subcuentas, PlanDe2008NombradoDesdeLaReferencia) {
    RegistroCuenta c;
    InicializarRegistroCuenta(c);
    c.NCuenta = "43000012";
    c.Nombre = "Cliente Doce";
    c.Nif = "B12345678";
    c.Postal = 28013;
    c.Tipo = ctCliente;
    CrearSubcuenta(false, true, c);
    EXPECT_EQ(con->Tabla(411, "COD, NOM", "COD").at(0)[1].toString().trimmed(),
              "Acreedores y deudores por operaciones comerciales");
    EXPECT_EQ(con->Tabla(412, "COD, NOM", "COD").at(0)[1].toString().trimmed(), "Clientes");
    EXPECT_EQ(con->Tabla(413, "COD, NOM", "COD").at(0)[0].toInt(), 430);
    const auto s = con->Tabla(415, "COD, GRU, SUB, CTA, NOM, NIF, POS, TIP", "COD");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0][0].toString().trimmed(), "43000012");
    EXPECT_EQ(s[0][1].toInt(), 4);
    EXPECT_EQ(s[0][2].toInt(), 43);
    EXPECT_EQ(s[0][3].toInt(), 430);
    EXPECT_EQ(s[0][4].toString().trimmed(), "Cliente Doce");
    EXPECT_EQ(s[0][6].toInt(), 28013);
    EXPECT_EQ(s[0][7].toInt(), 1);
    EXPECT_EQ(Cuantas("CON005"), 0) << "the 1990 chart is untouched";
    // Rewritten with new data; with NoRegrabar nothing changes, not even a
    // missing group.
    c.Nombre = "Cliente Doce SL";
    CrearSubcuenta(false, true, c);
    con->Ejecutar("DELETE FROM CON411");
    c.Nombre = "Otro nombre";
    c.NoRegrabar = true;
    CrearSubcuenta(false, true, c);
    EXPECT_EQ(con->Tabla(415, "NOM", "COD").at(0)[0].toString().trimmed(), "Cliente Doce SL");
    EXPECT_EQ(Cuantas("CON411"), 0);
}

// Without a full number the account and the code make it, with the digits of
// the accounting parameters; an existing group keeps its name.
TEST_P(Subcuentas, CuentaYNumeroEnElPlanDe1990) {
    con->Ejecutar("INSERT INTO CON001 (COD, NOM) VALUES (4, 'Nombre propio')");
    RegistroCuenta c;
    InicializarRegistroCuenta(c);
    c.Cuenta = 400;
    c.Numero = 7;
    c.Tipo = ctProveedor;
    CrearSubcuenta(false, false, c);
    EXPECT_EQ(con->Tabla(5, "COD", "COD").at(0)[0].toString().trimmed(), "40000007");
    EXPECT_EQ(con->Tabla(1, "NOM", "COD").at(0)[0].toString().trimmed(), "Nombre propio");
    EXPECT_EQ(con->Tabla(2, "COD, NOM", "COD").at(0)[1].toString().trimmed(), "Proveedores");
    EXPECT_EQ(con->Tabla(3, "COD, NOM", "COD").at(0)[0].toInt(), 400);
    EXPECT_EQ(con->Tabla(5, "TIP", "COD").at(0)[0].toInt(), 2);
    // A code too long for the digits is never cut onto another sub-account.
    c.Numero = 123456;
    try {
        CrearSubcuenta(false, false, c);
        ADD_FAILURE() << "accepted";
    } catch (const db::ErrorBD& e) {
        EXPECT_EQ(e.Mensaje(), "La cuenta 400123456 excede los dígitos contables");
    }
    EXPECT_EQ(Cuantas("CON005"), 1);
}

VKT_MOTORES_CONTABILIDAD(Subcuentas);

class CuentasIVA : public ConContabilidad {
protected:
    void Filas(std::initializer_list<std::tuple<int, double, const char*>> filas) {
        con->Ejecutar("DELETE FROM CON401");
        int n = 0;
        for (auto [tip, por, cuenta] : filas)
            con->Ejecutar("INSERT INTO CON401 (COD, NUM, TIP, POR, IVASOP, IVAREP) VALUES (1, ?, ?, ?, ?, ?)",
                          {++n, tip, por, QString("S") + cuenta, QString("R") + cuenta});
        CargarCuentasIVA(false);
    }
    QString Cuenta(bool repercutido, int clase, double por) {
        QString c = "previa";
        CuentaIVA(repercutido, clase, c, por);
        return c;
    }
};

TEST_P(CuentasIVA, OrdenDeLasPasadas) {
    Filas({{2, 21, "A"}, {3, 0, "B"}, {1, 0, "C"}});
    const struct {
        bool rep;
        int clase;
        double por;
        const char* cuenta;
    } casos[] = {
        {false, 1, 21, "SB"}, {false, 4, 21, "SA"}, {false, 6, 21, "SC"}, {true, 6, 21, "RC"},
        {false, 5, 21, "SC"}, {false, 5, 10, "SC"}, {true, 99, 21, "RC"},
    };
    for (const auto& c : casos) EXPECT_EQ(Cuenta(c.rep, c.clase, c.por), c.cuenta) << c.clase << " " << c.por;
    // Class 5 takes the kind-1 row with the rate before the one with rate 0.
    Filas({{1, 0, "C"}, {1, 21, "D"}});
    EXPECT_EQ(Cuenta(false, 5, 21), "SD");
    // Class 9: output looks for kind 15; input for 12, then 10.
    Filas({{15, 21, "E"}, {10, 21, "F"}, {1, 0, "C"}});
    EXPECT_EQ(Cuenta(true, 9, 21), "RE");
    EXPECT_EQ(Cuenta(false, 9, 21), "SF");
    Filas({});
    EXPECT_EQ(Cuenta(true, 1, 21), "");
}

// Every row of company 1 is kept, however many there are.
TEST_P(CuentasIVA, SinLimiteDeFilas) {
    con->Ejecutar("DELETE FROM CON401");
    for (int n = 1; n <= 130; ++n)
        con->Ejecutar("INSERT INTO CON401 (COD, NUM, TIP, POR, IVASOP, IVAREP) VALUES (?, ?, ?, 21, ?, ?)",
                      {n == 5 ? 2 : 1, n, n == 130 ? 14 : 20, "S" + QString::number(n), "R" + QString::number(n)});
    CargarCuentasIVA(false);
    EXPECT_EQ(CuentasIVACargadas().size(), 129u) << "company 2 left out";
    EXPECT_EQ(Cuenta(true, 11, 21), "R130");
}

VKT_MOTORES_CONTABILIDAD(CuentasIVA);

}  // namespace
