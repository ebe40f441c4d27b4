// The write-off of expired lots: which lots of a warehouse become exit
// lines, with what, and in what line order.
#include <gtest/gtest.h>

#include "StockPrueba.h"
#include "rules/ParametrosActual.h"
#include "stock/LotesCaducados.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Dates are yyyymmdd integers ordered by plain comparison. D - 2 gives 20240599, which is no
// calendar day but still sorts before D. HOY is the day expiry is judged against, D the date of
// the exit.
const int HOY = 20240610, D = 20240601;

class Caducados : public EmpresaInventario {
protected:
    // The parameters are global, so they are rebuilt for each test. Otherwise the till switch
    // turned on at the end of the first test would carry over into the next.
    void SetUp() override {
        if (!PrepararInventario()) GTEST_SKIP() << motivo_;
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SiMultialmacen = true;
        ParametrosActual().SiTrazabilidad = true;
        Almacenes({1, 2});
    }
};

TEST_P(Caducados, LotesCaducadosConExistencias) {
    struct Caso {
        const char* nombre;
        std::vector<MovLote> movs;
        std::vector<std::pair<QString, double>> lineas;  // lot and units, article 3
    };
    // A movement reads kind, article, warehouse, lot, date, units, expiry; in a transfer the
    // number after the expiry is the destination. In case "I" the count of 6 replaces the earlier
    // 50, then the same-day sale of 1 and the transfer out of 2 leave 3.
    const std::vector<Caso> casos = {
        {"caducado ayer sí, hoy no",
         {{MovLote::Compra, 3, 1, "AYER", D, 5, HOY - 1}, {MovLote::Compra, 3, 1, "HOY", D, 5, HOY}}, {{"AYER", 5}}},
        {"sin caducidad nunca", {{MovLote::Entrada, 3, 1, "SIN", D, 5, 0}}, {}},
        {"existencias a 0 o negativas no",
         {{MovLote::Compra, 3, 1, "CERO", D, 2, HOY - 5}, {MovLote::Venta, 3, 1, "CERO", D, 2},
          {MovLote::Venta, 3, 1, "NEG", D, 1, HOY - 5}}, {}},
        {"la salida que se está haciendo no cuenta; otras sí",
         {{MovLote::Compra, 3, 1, "L", D, 5, HOY - 5}, MovLote{MovLote::Salida, 3, 1, "L", D, 2, 0, 0, 0, 77},
          MovLote{MovLote::Salida, 3, 1, "L", D, 1, 0, 0, 0, 5}},
         {{"L", 4}}},
        {"otro almacén y movimientos posteriores a la fecha no",
         {{MovLote::Compra, 3, 2, "OTRO", D, 5, HOY - 5}, {MovLote::Compra, 3, 1, "TARDE", D + 1, 5, HOY - 5}}, {}},
        {"inventario y movimientos de su mismo día; los anteriores no",
         {{MovLote::Compra, 3, 1, "I", D - 9, 50, HOY - 5}, {MovLote::Inv, 3, 1, "I", D - 2, 6, HOY - 5, 0, 8},
          {MovLote::Venta, 3, 1, "I", D - 2, 1}, {MovLote::TraspasoOrigen, 3, 1, "I", D, 2, 0, 2}},
         {{"I", 3}}},
        {"traspaso de entrada y tique solo con TPV",
         {{MovLote::TraspasoOrigen, 3, 2, "T", D, 4, HOY - 1, 1}, {MovLote::Tique, 3, 1, "T", D, 1}}, {{"T", 4}}},
        {"lote en blanco no cuenta", {{MovLote::Compra, 3, 1, " ", D, 5, HOY - 1}}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Emptied on every pass, since stock left by one case would add to the next; the article
        // is then created again.
        Vaciar({9, 48, 114, 112, 113, 56, 58, 408, 34});
        ArticuloCompleto(3, true);
        for (const MovLote& m : c.movs) PonerLote(m);
        // 77 is the exit being made: lot "L" has 5 bought, its own 2 are ignored, exit 5 takes 1,
        // and 4 remain.
        const std::vector<LineaCaducada> l = LotesCaducados(77, D, 1, HOY);
        // Must stop here on a mismatch, because the loop indexes both lists with the same i.
        ASSERT_EQ(l.size(), c.lineas.size());
        for (size_t i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].Art, 3);
            EXPECT_EQ(l[i].Lote, c.lineas[i].first);
            EXPECT_DOUBLE_EQ(l[i].Uni, c.lineas[i].second);
            EXPECT_GT(l[i].FCAD, 0);
        }
    }
    // The till in use: its ticket lowers the lot.
    Vaciar({34, 408});
    // Same movements as case "T", on the article the last pass created. With the till off the
    // ticket was ignored and 4 came out; now 4 - 1 = 3.
    PonerLotes({{MovLote::TraspasoOrigen, 3, 2, "T", D, 4, HOY - 1, 1}, {MovLote::Tique, 3, 1, "T", D, 1}});
    ParametrosActual().SiUtilizacionTPV = true;
    const std::vector<LineaCaducada> l = LotesCaducados(77, D, 1, HOY);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_DOUBLE_EQ(l[0].Uni, 3);
}

// Lin runs on across articles instead of restarting. Lot B is stored before A yet comes out after
// it, and article 4, created without lots, gives no line although its X has expired stock.
TEST_P(Caducados, LineasSeguidasEntreArticulosYSoloConLotes) {
    ArticuloCompleto(2, true);
    ArticuloCompleto(4, false);
    ArticuloCompleto(5, true);
    PonerLotes({{MovLote::Compra, 2, 1, "B", D, 1, HOY - 1}, {MovLote::Compra, 2, 1, "A", D, 2, HOY - 1},
                {MovLote::Compra, 4, 1, "X", D, 3, HOY - 1}, {MovLote::Compra, 5, 1, "C", D, 4, HOY - 2}});
    std::vector<QString> progreso;
    const std::vector<LineaCaducada> l = LotesCaducados(1, D, 1, HOY, [&](const QString& t) { progreso.push_back(t); });
    ASSERT_EQ(l.size(), 3u);
    const std::tuple<int, int, QString, double, int> esperadas[] = {
        {1, 2, "A", 2, HOY - 1}, {2, 2, "B", 1, HOY - 1}, {3, 5, "C", 4, HOY - 2}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& [lin, art, lote, uni, fcad] = esperadas[i];
        EXPECT_EQ(l[i].Lin, lin);
        EXPECT_EQ(l[i].Art, art);
        EXPECT_EQ(l[i].Lote, lote);
        EXPECT_DOUBLE_EQ(l[i].Uni, uni);
        EXPECT_EQ(l[i].FCAD, fcad);
    }
    // One notice per article, not per lot: article 2 has two lots but reports once, and article 4
    // not at all.
    EXPECT_EQ(progreso, (std::vector<QString>{"Producto: Artículo 2", "Producto: Artículo 5"}));
}

VKT_MOTORES(Caducados);

}  // namespace
