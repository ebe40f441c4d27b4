// Stock of an article by warehouse and of kits, computed from the last count
// and the movements on every call.
#include <gtest/gtest.h>

#include "MovimientosStock.h"
#include "rules/ConsultasReglas.h"
#include "rules/Existencias.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Checks an article's stock per warehouse, and how many kits its components allow, against figures
// worked out by hand. The table-driven tests empty the movement tables, define kit components, set
// the shared switches, store the movements and only then call the rules, which work from those
// rows. Kit figures build on the same kind of stock: what is left of each component, after sales
// of the kits that contain it, divided by its quantity per kit. Other checks count the queries
// opened, so that more warehouses do not mean more reads.
class Existencias : public EmpresaStock {
protected:
    void SetUp() override {
        VKT_PREPARAR(VKT_FICHEROS_STOCK);
        ParametrosActual() = RParametrosActual{};
        Almacenes({1, 2, 3});
    }
    // The parameters are a shared object that outlives a test, so switches turned on here are put
    // back before the next one runs.
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaStock::TearDown();
    }
};

struct Esperado {
    int alm;
    double exi;
    int fecInv = 0;
    double exiInv = 0;
};

TEST_P(Existencias, ArticuloPorAlmacen) {
    struct Caso {
        const char* nombre;
        std::vector<Mov> movs;
        // Date 0 sets no limit, so even a count dated 20301231 is the last one; warehouse 0 asks
        // for all of them.
        int fecha, almacen;
        bool kit, tpv;
        std::vector<Esperado> esperado;
    };
    const int D = 20240510;
    // Among counts of the same day the higher number wins: number 9 with 4 beats number 3 with 6.
    // Two lines that share number 5 are added instead, 4 + 6 = 10. Movements of the count's own
    // day still apply: 10 counted on D less a sale of 3 on D leaves 7, while the sale of 100 on D
    // - 1 is dropped.
    const std::vector<Caso> casos = {
        {"sin inventario ni movimientos", {}, 0, 0, false, false, {{1, 0}, {2, 0}, {3, 0}}},
        {"compra, entrada, salida, venta y parte",
         {{Mov::Compra, 7, 1, D, 10}, {Mov::Entrada, 7, 1, D, 2.5}, {Mov::Salida, 7, 1, D, 1},
          {Mov::Venta, 7, 2, D, 4}, {Mov::Parte, 7, 3, D, 1.5}, {Mov::Venta, 8, 1, D, 99}},
         0, 0, false, false, {{1, 11.5}, {2, -4}, {3, -1.5}}},
        {"venta del día del inventario resta; la del día antes no",
         {{Mov::Inv, 7, 1, D, 10, 0, 5}, {Mov::Venta, 7, 1, D, 3}, {Mov::Venta, 7, 1, D - 1, 100}},
         0, 0, false, false, {{1, 7, D, 10}, {2, 0}, {3, 0}}},
        {"dos inventarios el mismo día: gana el número mayor",
         {{Mov::Inv, 7, 1, D, 4, 0, 9, 1}, {Mov::Inv, 7, 1, D, 6, 0, 3, 7}},
         0, 0, false, false, {{1, 4, D, 4}, {2, 0}, {3, 0}}},
        {"inventario en dos entradas suma ambas",
         {{Mov::Inv, 7, 1, D, 4, 0, 5, 1}, {Mov::Inv, 7, 1, D, 6, 0, 5, 2}, {Mov::Inv, 7, 2, D - 9, 1, 0, 1}},
         0, 0, false, false, {{1, 10, D, 10}, {2, 1, D - 9, 1}, {3, 0}}},
        {"inventario posterior a la fecha pedida no cuenta",
         {{Mov::Inv, 7, 1, D + 5, 50, 0, 5}, {Mov::Compra, 7, 1, D - 1, 2}, {Mov::Compra, 7, 1, D + 1, 8}},
         D, 0, false, false, {{1, 2}, {2, 0}, {3, 0}}},
        {"fecha 0: inventario futuro es el último",
         {{Mov::Inv, 7, 1, 20301231, 50, 0, 5}, {Mov::Compra, 7, 1, D, 2}},
         0, 0, false, false, {{1, 50, 20301231, 50}, {2, 0}, {3, 0}}},
        {"traspaso 5 del 1 al 2", {{Mov::Compra, 7, 1, D, 8}, {Mov::Traspaso, 7, 1, D, 5, 2}},
         0, 0, false, false, {{1, 3}, {2, 5}, {3, 0}}},
        {"un almacén dado: los otros no cuentan; código desconocido aceptado",
         {{Mov::Compra, 7, 1, D, 8}, {Mov::Venta, 7, 2, D, 1}, {Mov::Inv, 7, 2, D, 3, 0, 1}},
         0, 2, false, false, {{2, 2, D, 3}}},
        {"almacén que no existe", {{Mov::Compra, 7, 1, D, 8}}, 0, 77, false, false, {{77, 0}}},
        {"tiques solo con la TPV en uso",
         {{Mov::Tique, 7, 1, D, 2}}, 0, 0, false, false, {{1, 0}, {2, 0}, {3, 0}}},
        {"tiques con la TPV", {{Mov::Tique, 7, 1, D, 2}}, 0, 0, false, true, {{1, -2}, {2, 0}, {3, 0}}},
        {"redondeo a 4 decimales en cada suma",
         {{Mov::Compra, 7, 1, D, 0.1}, {Mov::Compra, 7, 1, D, 0.2}, {Mov::Venta, 7, 1, D, 0.3}},
         0, 0, false, false, {{1, 0}, {2, 0}, {3, 0}}},
        {"kits activos: venta de 2 kits de 3 unidades, también en partes",
         {{Mov::Venta, 50, 1, D, 2}, {Mov::Venta, 50, 1, D, 2}, {Mov::Parte, 50, 2, D, 1}, {Mov::Venta, 51, 1, D, 1}},
         0, 0, true, false, {{1, -14}, {2, -3}, {3, 0}}},
        {"kits apagados: la venta del kit no toca el artículo",
         {{Mov::Venta, 50, 1, D, 2}}, 0, 0, false, false, {{1, 0}, {2, 0}, {3, 0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The kit components in table 102 are emptied too, since they are stored again for each
        // case; the three warehouses from SetUp stay.
        Vaciar({48, 26, 56, 58, 18, 408, 70, 34, 102});
        Componente(50, 7, 3);
        Componente(51, 6, 1);
        // With kits on, one kit 51 lowers article 7 by 2. Two sales of 2 kits 50 take 2 * 3 each,
        // so warehouse 1 ends at -12 - 2 = -14.
        Componente(51, 7, 2);
        ParametrosActual().SiKIT = c.kit;
        ParametrosActual().SiUtilizacionTPV = c.tpv;
        for (const Mov& m : c.movs) Poner(m);
        TExistencias e;
        // A warehouse asked for by code gets an entry even if it is not on the list: 77 returns 1,
        // with stock 0.
        ASSERT_EQ(ExistenciasArticulo(7, c.fecha, c.almacen, e), int(c.esperado.size()));
        ASSERT_EQ(e.size(), c.esperado.size());
        for (size_t i = 0; i < e.size(); ++i) {
            EXPECT_EQ(e[i].Alm, c.esperado[i].alm);
            // In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which this comparison does not
            // accept as 0, so the case passes only if the sums are rounded on the way.
            EXPECT_DOUBLE_EQ(e[i].Exi, c.esperado[i].exi) << "almacén " << e[i].Alm;
            EXPECT_EQ(e[i].FecInv, c.esperado[i].fecInv) << "almacén " << e[i].Alm;
            EXPECT_DOUBLE_EQ(e[i].ExiInv, c.esperado[i].exiInv) << "almacén " << e[i].Alm;
        }
    }
}

TEST_P(Existencias, SinAlmacenesNoLeeNadaMas) {
    Vaciar({45});
    Poner({{Mov::Compra, 7, 1, 20240101, 3}});
    // The list starts with one entry, so the check below shows that the call empties it and does
    // not merely leave it alone.
    TExistencias e{RExistencias{9}};
    const long long antes = ConsultasReglasAbiertas();
    EXPECT_EQ(ExistenciasArticulo(7, 0, 0, e), 0);
    EXPECT_TRUE(e.empty());
    // The one query is the warehouse list; with no warehouses the stored purchase is not looked
    // up.
    EXPECT_EQ(ConsultasReglasAbiertas() - antes, 1);
}

// The number of queries does not grow with the number of warehouses.
TEST_P(Existencias, ConsultasFijasSeaCualSeaElNumeroDeAlmacenes) {
    ParametrosActual().SiKIT = true;
    ParametrosActual().SiUtilizacionTPV = true;
    Componente(50, 7, 3);
    auto consultas = [&](int almacenes) {
        Vaciar({45, 48, 26, 18});
        for (int a = 1; a <= almacenes; ++a) {
            Almacenes({a});
            // Count dates differ by warehouse and stay inside January up to a = 25, before the
            // purchase and the sale. Each warehouse ends at 10 + 1 - 1 * 3 = 8.
            Poner({{Mov::Inv, 7, a, 20240101 + a, 10, 0, a}, {Mov::Compra, 7, a, 20240301, 1},
                   {Mov::Venta, 50, a, 20240302, 1}});
        }
        TExistencias e;
        const long long antes = ConsultasReglasAbiertas();
        ExistenciasArticulo(7, 0, 0, e);
        EXPECT_EQ(int(e.size()), almacenes);
        for (const RExistencias& x : e) EXPECT_DOUBLE_EQ(x.Exi, 8);
        return ConsultasReglasAbiertas() - antes;
    };
    const long long con2 = consultas(2);
    EXPECT_EQ(consultas(25), con2);
    EXPECT_LE(con2, 11);  // nine sources at most, the warehouse list and the kit list
    TExistencias e;
    Vaciar({45});
    Almacenes({1, 2, 3, 4, 5, 6, 7, 8});
    TExistencias x;
    int n = 0, m = 0;
    double total = 0;
    TExistenciasKit kit;
    Componente(50, 8, 1);
    const long long antes = ConsultasReglasAbiertas();
    ExistenciasKit(50, 0, 0, n, m, total, x, kit);
    const long long conKit8 = ConsultasReglasAbiertas() - antes;
    // These are added to the first 8, so the second measurement runs over 20 warehouses with the
    // same two components.
    Almacenes({9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    const long long antes2 = ConsultasReglasAbiertas();
    ExistenciasKit(50, 0, 0, n, m, total, x, kit);
    EXPECT_EQ(ConsultasReglasAbiertas() - antes2, conKit8);
}

struct EsperadoKit {
    std::vector<double> porAlmacen;
    // Worked out from each component's stock over all warehouses, not by adding porAlmacen: 4 of
    // one component in warehouse 1 and 4 of the other in warehouse 2 give 0 kits in each and 4 in
    // total.
    double total;
};

TEST_P(Existencias, Kits) {
    struct Caso {
        const char* nombre;
        std::vector<std::tuple<int, double>> componentes;  // of kit 50
        std::vector<Mov> movs;
        int fecha;
        bool tpv;
        EsperadoKit esperado;
    };
    const int D = 20240510;
    // The scarcest component decides and fractions are dropped: 5 of A at 2 per kit is 2.5, so 2
    // kits, though 3 of B would allow 3. Where 5 kits have gone out, 20 - 5 * 2 = 10 of component
    // 1 gives 5, below the 15 that component 2 allows. Negative stock gives 0: -4 and 1 make a
    // total of -3, hence 0 kits overall but 1 in warehouse 2.
    const std::vector<Caso> casos = {
        {"2 de A y 1 de B; 5 A y 3 B en el almacén 1", {{1, 2}, {2, 1}},
         {{Mov::Compra, 1, 1, D, 5}, {Mov::Compra, 2, 1, D, 3}}, 0, false, {{2, 0, 0}, 2}},
        {"componentes en almacenes distintos: 0 y 0, total 4", {{1, 1}, {2, 1}},
         {{Mov::Compra, 1, 1, D, 4}, {Mov::Compra, 2, 2, D, 4}}, 0, false, {{0, 0, 0}, 4}},
        {"existencias negativas dan 0 kits", {{1, 1}},
         {{Mov::Venta, 1, 1, D, 4}, {Mov::Compra, 1, 2, D, 1}}, 0, false, {{0, 1, 0}, 0}},
        {"7,5 unidades de un componente que va 2 veces: 3 kits", {{1, 2}},
         {{Mov::Compra, 1, 1, D, 7.5}}, 0, false, {{3, 0, 0}, 3}},
        {"componente de cantidad 0 ignorado, primero o no", {{1, 0}, {2, 1}, {3, 0}},
         {{Mov::Compra, 2, 1, D, 5}}, 0, false, {{5, 0, 0}, 5}},
        {"vender 3 kits resta 3 veces la cantidad, también tiques y partes", {{1, 2}, {2, 1}},
         {{Mov::Compra, 1, 1, D, 20}, {Mov::Compra, 2, 1, D, 20}, {Mov::Venta, 50, 1, D, 3},
          {Mov::Tique, 50, 1, D, 1}, {Mov::Parte, 50, 1, D, 1}},
         0, true, {{5, 0, 0}, 5}},
        {"otro kit que comparte componente lo reduce", {{1, 1}},
         {{Mov::Compra, 1, 1, D, 10}, {Mov::Venta, 60, 1, D, 2}}, 0, false, {{4, 0, 0}, 4}},
        {"traspaso de componentes en cualquier orden", {{1, 1}, {2, 1}},
         {{Mov::Traspaso, 2, 1, D, 3, 2}, {Mov::Compra, 1, 2, D, 3}, {Mov::Compra, 2, 1, D, 3},
          {Mov::Traspaso, 1, 2, D, 1, 3}},
         0, false, {{0, 2, 0}, 3}},
        {"inventario de un componente posterior a la fecha no cuenta", {{1, 1}},
         {{Mov::Compra, 1, 1, D, 2}, {Mov::Inv, 1, 1, D + 10, 50, 0, 4}}, D + 1, false, {{2, 0, 0}, 2}},
        {"inventario de un componente y venta del mismo día", {{1, 1}},
         {{Mov::Compra, 1, 1, D - 5, 99}, {Mov::Inv, 1, 1, D, 6, 0, 4}, {Mov::Venta, 1, 1, D, 1}}, 0, false,
         {{5, 0, 0}, 5}},
        {"compras e inventarios del propio kit no cuentan", {{1, 1}},
         {{Mov::Compra, 50, 1, D, 9}, {Mov::Inv, 50, 1, D, 9, 0, 8}, {Mov::Compra, 1, 1, D, 1}}, 0, false,
         {{1, 0, 0}, 1}},
    };
    Articulo(1, "Tornillo");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Vaciar({48, 26, 56, 58, 18, 408, 70, 34, 102});
        for (auto [comp, can] : c.componentes) Componente(50, comp, can);
        Componente(60, 1, 3);  // another kit sharing a component
        ParametrosActual().SiUtilizacionTPV = c.tpv;
        for (const Mov& m : c.movs) Poner(m);
        // No case expects -1, so a value the call did not write would show, even where 0 is
        // expected.
        int n = -1, m = -1;
        double total = -1;
        TExistencias e;
        TExistenciasKit kit;
        ExistenciasKit(50, c.fecha, 0, n, m, total, e, kit);
        // Components with quantity 0 are still counted here, though they put no limit on the kits.
        EXPECT_EQ(n, int(c.componentes.size()));
        EXPECT_EQ(m, 3);
        ASSERT_EQ(e.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(e[i].Exi, c.esperado.porAlmacen[i]) << "almacén " << i + 1;
        EXPECT_DOUBLE_EQ(total, c.esperado.total);
    }
    // Components come in code order, with their name and quantity.
    Vaciar({102});
    Componente(50, 2, 1);
    Componente(50, 1, 4);
    int n = 0, m = 0;
    double total = 0;
    TExistencias e;
    TExistenciasKit kit;
    ExistenciasKit(50, 0, 2, n, m, total, e, kit);
    ASSERT_EQ(kit.size(), 2u);
    EXPECT_EQ(kit[0].Art, 1);
    EXPECT_EQ(kit[0].NOM, "Tornillo");
    EXPECT_DOUBLE_EQ(kit[0].CanUni, 4);
    EXPECT_EQ(m, 1);
    ASSERT_EQ(kit[0].Alm.size(), 1u);
    EXPECT_EQ(kit[0].Alm[0].Alm, 2);
    // A kit without components.
    ExistenciasKit(99, 0, 0, n, m, total, e, kit);
    EXPECT_EQ(n, 0);
    EXPECT_DOUBLE_EQ(total, 0);
    for (const RExistencias& x : e) EXPECT_DOUBLE_EQ(x.Exi, 0);
}

VKT_MOTORES(Existencias);

}  // namespace
