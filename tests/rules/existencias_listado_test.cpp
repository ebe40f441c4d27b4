// The stock at a date of the listings (walking the inventories in step or
// looking them up per article) and the purchase prices at a date of the
// product listing, the sales reports and the commercial report.
#include <gtest/gtest.h>

#include <map>

#include "MovimientosStock.h"
#include "rules/CalculoExistencias.h"
#include "rules/ParametrosActual.h"
#include "rules/PrecioMedio.h"
#include "rules/PreciosCompra.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Checks two calculations that run over stock movements: the stock of an article per warehouse at
// a date, and its average and last purchase price. Each test stores inventories and movements,
// opens an engine with its filters and asks for articles one after another. The engines may keep a
// position between articles, so the tests also ask for neighbours, repeats and lower article
// numbers and expect the same figures. Stock runs in two modes, walking the inventories or
// querying them per article, and prices run under several policies that differ in which purchases
// count.
const int D = 20240510;

class ExistenciasListado : public EmpresaStock {
protected:
    void SetUp() override {
        VKT_PREPARAR(VKT_FICHEROS_STOCK);
        ParametrosActual() = RParametrosActual{};
        // Warehouse 9 is left out on purpose: some cases move stock in a warehouse that has no
        // record.
        Almacenes({1, 2, 3});
    }
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaStock::TearDown();
    }
    // Transfers keep four decimals and the rest two, so a transfer of 1.2345 counts in full while
    // a sale of 1.234 counts as 1.23. The last argument chooses between the two ways of finding
    // the inventory.
    static FiltrosExistencias Filtros(int fecha, int almacen, bool tpv, bool consulta) {
        FiltrosExistencias f;
        f.Fecha = fecha;
        f.Almacen = almacen;
        f.ConTPV = tpv;
        f.DecimalesInventario = f.DecimalesMovimientos = 2;
        f.DecimalesTraspasos = 4;
        f.OrdenGeneracion = true;
        f.InventarioPorConsulta = consulta;
        return f;
    }
    // The stock per warehouse of each article asked, in the order asked, by
    // one engine; the total is checked against the sum.
    std::vector<std::vector<double>> Stock(const FiltrosExistencias& f, const std::vector<int>& articulos, int hasta = 0) {
        TCalculoExistencias c;
        c.AbrirConsultasExistencias(f);
        std::vector<TExistenciasListado> lista = AlmacenesListado(f.Almacen, 0, 0);
        std::vector<std::vector<double>> r;
        for (int a : articulos) {
            const double total = c.CalcularExistenciasArticulo(a, lista, hasta);
            double suma = 0;
            std::vector<double> v;
            for (const auto& e : lista) {
                v.push_back(e.Exi);
                suma += e.Exi;
            }
            // The returned total must agree with the warehouses, since a caller may use either.
            EXPECT_DOUBLE_EQ(total, suma);
            r.push_back(v);
        }
        c.CerrarConsultasExistencias();
        return r;
    }
};

// The latest inventory up to the date sets the stock, and movements from that day on are added. An
// inventory of 10 and a sale of 3 on the same day give 7, but a sale the day before leaves 10. Of
// two inventories on one day the higher number counts, and lines of the same inventory add up.
TEST_P(ExistenciasListado, CasosPorAlmacenEnLosDosModos) {
    struct Caso {
        const char* nombre;
        std::vector<Mov> movs;
        int fecha, almacen;
        bool tpv;
        // Has one value per warehouse of the run: three when the warehouse is 0, one when it is
        // chosen. For warehouse 9, which has no record, 2 bought less 0.5 sent out gives 1.5.
        std::vector<double> exi;  // article 7 per warehouse of the run
        // An upper limit for movements, apart from the date of the run; 0 sets none. With D - 1
        // the purchase of 8 on day D is left out and the 2 remain.
        int hasta = 0;
    };
    // Dates are compared as yyyymmdd numbers, so D + 30 just has to be later than D and need not
    // be a day of the calendar.
    const std::vector<Caso> casos = {
        {"sin inventario ni movimientos", {}, D, 0, false, {0, 0, 0}},
        {"inventario y venta el mismo día", {{Mov::Inv, 7, 1, D, 10, 0, 5}, {Mov::Venta, 7, 1, D, 3}}, D + 30, 0, false,
         {7, 0, 0}},
        {"venta el día antes del inventario, a la fecha del inventario",
         {{Mov::Venta, 7, 1, D - 1, 3}, {Mov::Inv, 7, 1, D, 10, 0, 5}}, D, 0, false, {10, 0, 0}},
        {"venta el día antes del inventario, el día antes",
         {{Mov::Venta, 7, 1, D - 1, 3}, {Mov::Inv, 7, 1, D, 10, 0, 5}, {Mov::Compra, 7, 1, D - 9, 1}}, D - 1, 0, false,
         {-2, 0, 0}},
        {"inventarios 3 y 5 del mismo día: el 5",
         {{Mov::Inv, 7, 1, D, 4, 0, 5}, {Mov::Inv, 7, 1, D, 6, 0, 3}}, D, 0, false, {4, 0, 0}},
        {"dos líneas de un inventario suman",
         {{Mov::Inv, 7, 2, D, 4, 0, 5, 1}, {Mov::Inv, 7, 2, D, 6, 0, 5, 2}}, D, 0, false, {0, 10, 0}},
        {"fecha 0: todo cuenta", {{Mov::Compra, 7, 3, 20991231, 5}, {Mov::Entrada, 7, 3, D, 1}}, 0, 0, false, {0, 0, 6}},
        {"traspaso de 2.5 en los dos sentidos", {{Mov::Traspaso, 7, 1, D, 2.5, 2}}, D, 0, false, {-2.5, 2.5, 0}},
        {"traspasos con 4 decimales, el resto con 2",
         {{Mov::Traspaso, 7, 1, D, 1.2345, 2}, {Mov::Venta, 7, 3, D, 1.234}}, D, 0, false, {-1.2345, 1.2345, -1.23}},
        {"almacén 2 elegido: solo la entrada del traspaso",
         {{Mov::Traspaso, 7, 1, D, 2.5, 2}, {Mov::Venta, 7, 1, D, 4}}, D, 2, false, {2.5}},
        {"sin TPV los tiques no restan", {{Mov::Tique, 7, 1, D, 2}, {Mov::Salida, 7, 1, D, 1}}, D, 0, false, {-1, 0, 0}},
        {"con TPV restan", {{Mov::Tique, 7, 1, D, 2}, {Mov::Parte, 7, 1, D, 1}}, D, 0, true, {-3, 0, 0}},
        {"inventario posterior a la fecha no cuenta",
         {{Mov::Inv, 7, 1, D + 5, 50, 0, 5}, {Mov::Compra, 7, 1, D - 1, 2}}, D, 0, false, {2, 0, 0}},
        {"movimientos posteriores a Hasta no cuentan",
         {{Mov::Compra, 7, 1, D - 1, 2}, {Mov::Compra, 7, 1, D, 8}}, 0, 0, false, {2, 0, 0}, D - 1},
        {"almacén sin ficha no cuenta", {{Mov::Compra, 7, 9, D, 2}}, D, 0, false, {0, 0, 0}},
        {"almacén sin ficha elegido: sus movimientos cuentan",
         {{Mov::Compra, 7, 9, D, 2}, {Mov::Traspaso, 7, 9, D, 0.5, 1}, {Mov::Venta, 7, 1, D, 4}}, D, 9, false, {1.5}},
    };
    for (const Caso& c : casos) {
        Vaciar({48, 26, 56, 58, 18, 408, 70, 34});
        // Articles 6 and 8 surround article 7, so a walk that stops too early or runs on too far
        // would mix in their quantities of 100.
        Poner({Mov::Venta, 6, 1, D, 100});  // neighbours the walk must pass
        Poner({Mov::Inv, 8, 1, D - 30, 100, 0, 1});
        for (const Mov& m : c.movs) Poner(m);
        for (bool consulta : {false, true}) {
            const auto r = Stock(Filtros(c.fecha, c.almacen, c.tpv, consulta), {6, 7, 8}, c.hasta);
            EXPECT_EQ(r[1], c.exi) << c.nombre << (consulta ? " (consulta)" : " (recorrido)");
            // The inventory of article 8 is in warehouse 1, so it shows when all warehouses are
            // listed and gives 0 when 2 or 9 is chosen.
            EXPECT_EQ(r[2][0], c.almacen == 0 ? 100 : 0) << c.nombre;
        }
    }
}

TEST_P(ExistenciasListado, ArticuloMenorDaLoDeUnMotorNuevo) {
    // Listed by brand: 5 and 7 of one brand, then 3 and 9 of the other.
    Poner({{Mov::Inv, 3, 1, D, 10, 0, 1}, {Mov::Venta, 3, 1, D, 1}, {Mov::Compra, 3, 2, D, 4},
           {Mov::Compra, 5, 1, D, 2}, {Mov::Traspaso, 7, 1, D, 1.5, 3}, {Mov::Venta, 9, 2, D + 1, 3},
           {Mov::Inv, 9, 2, D - 1, 8, 0, 2}});
    // Article 3 after 7, and again after 9, makes the walk go back. Each answer must equal that of
    // a new engine asked for that article alone.
    const std::vector<int> orden{5, 7, 3, 9, 3};
    for (bool consulta : {false, true}) {
        const auto f = Filtros(D + 1, 0, false, consulta);
        const auto juntos = Stock(f, orden);
        for (size_t i = 0; i < orden.size(); ++i) EXPECT_EQ(juntos[i], Stock(f, {orden[i]})[0]) << orden[i];
        // Article 3 has an inventory of 10 less a sale of 1 in warehouse 1 and a purchase of 4 in
        // warehouse 2. Article 9 has 8 less 3 sold on the last day that counts, which leaves 5.
        EXPECT_EQ(juntos[2], (std::vector<double>{9, 4, 0}));
        EXPECT_EQ(juntos[3], (std::vector<double>{0, 5, 0}));
    }
    // An explicit rewind gives the same.
    TCalculoExistencias c;
    c.AbrirConsultasExistencias(Filtros(D + 1, 0, false, false));
    auto lista = AlmacenesListado(0, 0, 0);
    c.CalcularExistenciasArticulo(9, lista);
    c.ReiniciarConsultasExistencias();
    // 9 in the first warehouse and 4 in the second make 13, as in the run above.
    EXPECT_DOUBLE_EQ(c.CalcularExistenciasArticulo(3, lista), 13);
}

TEST_P(ExistenciasListado, ConsultasPorEjecucion) {
    Poner({{Mov::Inv, 3, 1, D, 10, 0, 1}, {Mov::Compra, 4, 1, D, 2}});
    for (bool tpv : {false, true}) {
        TCalculoExistencias c;
        c.AbrirConsultasExistencias(Filtros(D, 0, tpv, false));
        auto lista = AlmacenesListado(0, 0, 0);
        for (int a = 1; a <= 5; ++a) c.CalcularExistenciasArticulo(a, lista);
        // Five articles are asked and the count does not grow with them: the walk opens its result
        // sets once, with one more when the till is included.
        EXPECT_EQ(c.ConsultasAbiertas(), tpv ? 9 : 8);
    }
    // The lookups: at most three per article and warehouse.
    TCalculoExistencias c;
    c.AbrirConsultasExistencias(Filtros(D, 0, true, true));
    auto lista = AlmacenesListado(0, 0, 0);
    for (int a = 1; a <= 5; ++a) c.CalcularExistenciasArticulo(a, lista);
    // The bound is 8 + 45 = 53 for five articles in three warehouses, so looking inventories up
    // costs more queries but stays within a fixed number per pair.
    EXPECT_LE(c.ConsultasAbiertas(), 8 + 3 * 5 * 3);
}

// ---- purchase prices ----

class PreciosFecha : public EmpresaStock {
protected:
    void SetUp() override {
        VKT_PREPARAR(VKT_FICHEROS_STOCK);
        ParametrosActual() = RParametrosActual{};
        // The currency decides the rounding of the averages, which the case with decimals depends
        // on.
        empresa.App->Moneda = MoEuros;
    }
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaStock::TearDown();
    }
    // An inventory line (its header valued or not) and a purchase line.
    void Inventario(int art, int fec, double uni, double pre, bool valorado = true) {
        // The counter is shared with Compra, so rows stored by either helper get different numbers
        // within a test.
        const int cod = ++lin_;
        Fila(47, {{"COD", cod}, {"NUM", 1}, {"FEC", fec}, {"CABPRE", valorado ? "*" : ""}});
        Fila(48, {{"COD", cod}, {"NUM", 1}, {"LIN", 1}, {"ART", art}, {"ALM", 1}, {"FEC", fec}, {"UNI", uni}, {"PRE", pre}});
    }
    void Compra(int art, int fec, double can, double prenet) {
        Fila(26, {{"ANO", 2015}, {"SER", "A"}, {"COD", 1}, {"LIN", ++lin_}, {"ART", art}, {"FEC", fec}, {"ALM", 1},
                  {"CAN", can}, {"PRENET", prenet}});
    }
};

// The day is cut to the last day of the target month: one month before 31 March is 29 February in
// 2016 and 28 February in 2015. Going back over January changes the year, and 0 months leaves the
// date as it is.
TEST(VentanaPrecioMedio, DiaAjustadoAlMes) {
    struct {
        int fecha, meses, inicio;
    } casos[] = {{20160331, 1, 20160229}, {20150331, 1, 20150228}, {20160331, 12, 20150331},
                 {20150331, 12, 20140331}, {20150115, 1, 20141215}, {20150331, 0, 20150331}};
    for (const auto& c : casos) EXPECT_EQ(RetrocederMeses(c.fecha, c.meses), c.inicio) << c.fecha << " " << c.meses;
}

TEST_P(PreciosFecha, TablaDeLasTresPoliticas) {
    using P = PoliticaPrecio;
    struct Caso {
        const char* nombre;
        std::function<void()> datos;
        int fecha, meses;
        // PMedio and PCoste of article 7 for Listado, Ventas, VentasCliente.
        double medio[3], coste[3];
    };
    // Twelve months back the window starts on 31 March 2014, so an inventory of January 2014 is
    // outside it and one of January 2015 inside.
    const int F = 20150331;
    // The average weighs price by quantity: an inventory of 10 at 5 and a purchase of 10 at 7 give
    // 120 / 20 = 6. A return counts with a negative quantity, so 50 - 25 + 35 over 10 units is
    // also 6. In the one month cases Listado still averages the purchase before the window and
    // gives 3, where the other two give 4. With decimals, 11.359 / 7 rounds to 1.62, and just
    // Listado rounds the cost too, from 2.344 to 2.34.
    const std::vector<Caso> casos = {
        {"sin inventario ni compras", [] {}, F, 12, {0, 0, 0}, {0, 0, 0}},
        {"inventario 10 a 5 en la ventana y compra de 10 a 7",
         [&] { Inventario(7, 20150101, 10, 5), Compra(7, 20150201, 10, 7); }, F, 12, {6, 6, 6}, {7, 7, 7}},
        {"el mismo inventario antes de la ventana",
         [&] { Inventario(7, 20140101, 10, 5), Compra(7, 20150201, 10, 7); }, F, 12, {7, 7, 7}, {7, 7, 7}},
        {"inventario antes de la ventana sin compras: su precio",
         [&] { Inventario(7, 20140101, 10, 5); }, F, 12, {5, 5, 5}, {5, 5, 5}},
        {"compra antes de la ventana y ninguna dentro",
         [&] { Compra(7, 20130101, 4, 3), Compra(7, 20140301, 4, 9); }, F, 12, {6, 9, 0}, {9, 9, 0}},
        {"inventario sin precio ignorado: todas las compras",
         [&] { Inventario(7, 20150101, 10, 5, false), Compra(7, 20141201, 10, 4), Compra(7, 20150201, 10, 8); }, F, 12,
         {6, 6, 6}, {8, 8, 8}},
        {"compra sin precio neto no cuenta",
         [&] { Compra(7, 20150201, 10, 4), Compra(7, 20150301, 50, 0); }, F, 12, {4, 4, 4}, {4, 4, 4}},
        {"compras posteriores a la fecha no cuentan",
         [&] { Compra(7, 20150201, 10, 4), Compra(7, 20150401, 10, 10); }, F, 12, {4, 4, 4}, {4, 4, 4}},
        {"compra el día del inventario cuenta con él",
         [&] { Inventario(7, 20150101, 10, 5), Compra(7, 20150101, 30, 9); }, F, 12, {8, 8, 8}, {9, 9, 9}},
        {"ventana de un mes hasta el 28/02: la compra del 27/02 fuera",
         [&] { Compra(7, 20150227, 10, 2), Compra(7, 20150228, 10, 4); }, F, 1, {3, 4, 4}, {4, 4, 4}},
        {"día 31 a febrero bisiesto: el 29/02 entra",
         [&] { Compra(7, 20160228, 10, 2), Compra(7, 20160229, 10, 4); }, 20160331, 1, {3, 4, 4}, {4, 4, 4}},
        {"medio con decimales, redondeado por la moneda",
         [&] { Compra(7, 20150201, 3, 1), Compra(7, 20150202, 3, 2.005), Compra(7, 20150203, 1, 2.344); }, F, 12,
         {1.62, 1.62, 1.62}, {2.34, 2.344, 2.344}},
        {"devolución baja cantidad y valor",
         [&] { Compra(7, 20150201, 10, 5), Compra(7, 20150202, -5, 5), Compra(7, 20150203, 5, 7); }, F, 12,
         {6, 6, 6}, {7, 7, 7}},
    };
    const P politicas[] = {P::Listado, P::Ventas, P::VentasCliente};
    for (const Caso& c : casos) {
        Vaciar({47, 48, 26});
        // The price of 99 is far from the expected ones, so a neighbour's row taken into article 7
        // would be noticed.
        Compra(3, c.fecha - 1, 1, 99);  // a neighbour on each side
        Inventario(9, 20150101, 1, 99);
        c.datos();
        // Set before the engine is created and opened, so that each policy works with the window
        // of its case.
        ParametrosActual().NumMesesPMedio = c.meses;
        for (int i = 0; i < 3; ++i) {
            TPrecioMedio m(politicas[i]);
            FiltrosPrecio f;
            f.Fecha = c.fecha;
            m.Abrir(f);
            // Starting at -1 shows that both prices are written even in the cases that expect 0.
            double medio = -1, coste = -1, otro = 0, otroCoste = 0;
            m.Precios(3, c.fecha, otro, otroCoste);
            m.Precios(7, c.fecha, medio, coste);
            EXPECT_DOUBLE_EQ(medio, c.medio[i]) << c.nombre << " politica " << i;
            EXPECT_DOUBLE_EQ(coste, c.coste[i]) << c.nombre << " politica " << i;
            // Asked again after a later article, and then a lower one: the same.
            m.Precios(9, c.fecha, otro, otroCoste);
            // Going back from 9 to 7, and then to 3, must not depend on how far the engine had
            // already read.
            m.Precios(7, c.fecha, medio, coste);
            EXPECT_DOUBLE_EQ(medio, c.medio[i]) << c.nombre << " otra vez, politica " << i;
            m.Precios(3, c.fecha, otro, otroCoste);
            EXPECT_DOUBLE_EQ(otro, 99) << c.nombre;
        }
    }
}

TEST_P(PreciosFecha, CosteComercialDesdeHoy) {
    // Inventory 10 at 5 after the window start and two purchases since:
    // last price 7, average (50 + 60 + 140) / 40.
    const int hoy = Hoy(), inicio = RetrocederMeses(hoy, 12);
    const int tras = RetrocederMeses(hoy, 6);
    Inventario(7, tras, 10, 5);
    Compra(7, tras, 10, 6);
    Compra(7, hoy, 20, 7);
    // If this purchase were counted, 100 units at 1 would pull the average from 6.25 down to 2.5.
    Compra(7, RetrocederMeses(hoy, 13), 100, 1);  // before the window
    Inventario(8, RetrocederMeses(hoy, 20), 3, 4.5);  // before it and no purchase
    Compra(9, RetrocederMeses(hoy, 13), 10, 2);   // only before the window
    ASSERT_LT(inicio, tras);
    TPrecioMedio m(PoliticaPrecio::Comercial);
    m.Abrir({});
    double ultimo = 0, medio = 0;
    // The last price comes out first and the average second; PrecioMedioFecha below returns them
    // the other way round, so the variables change places there.
    m.CosteArticulo(7, ultimo, medio);
    EXPECT_DOUBLE_EQ(ultimo, 7);
    EXPECT_DOUBLE_EQ(medio, 6.25);
    // With no purchase since, the inventory price serves as both last price and average although
    // the inventory is older than the window.
    m.CosteArticulo(8, ultimo, medio);
    EXPECT_DOUBLE_EQ(ultimo, 4.5);
    EXPECT_DOUBLE_EQ(medio, 4.5);
    m.CosteArticulo(9, ultimo, medio);
    EXPECT_DOUBLE_EQ(ultimo, 0);
    EXPECT_DOUBLE_EQ(medio, 0);
    // The product listing at date 0 counts up to today from the inventory.
    TPrecioMedio l(PoliticaPrecio::Listado);
    l.Abrir({});
    // The valued inventory is the starting point here, which leaves out the older purchase of 100
    // units. Article 9 has no such inventory, so its old purchase counts and gives 2, where the
    // commercial policy gave 0.
    l.PrecioMedioFecha(7, 0, medio, ultimo);
    EXPECT_DOUBLE_EQ(medio, 6.25);
    l.PrecioMedioFecha(9, 0, medio, ultimo);
    EXPECT_DOUBLE_EQ(medio, 2);  // the whole history without a valued inventory
}

VKT_MOTORES(ExistenciasListado);
VKT_MOTORES(PreciosFecha);

}  // namespace
