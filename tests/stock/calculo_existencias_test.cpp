// The stock of every article at a date by one forward merge of the stock
// sources, per warehouse and per lot: its cases, and the same figures as the
// per-article stock routines on a random company.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <map>

#include "StockPrueba.h"
#include "rules/CalculoExistencias.h"
#include "rules/ExistenciasLote.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Fixture for both ways of calculating: Normal wraps the run per warehouse, while the lot tests
// open the calculation themselves. Both take their filters from Filtros.
class Fusion : public EmpresaInventario {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once, so nothing below touches a company that was not
        // prepared, and the test body does not run.
        if (!PrepararInventario()) GTEST_SKIP() << motivo_;
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SiMultialmacen = true;
        Almacenes({1, 2});
    }
    // The till setting is read at the moment of the call, so a test has to set SiUtilizacionTPV
    // before it asks for the filters. Warehouse 0 means all of them.
    static FiltrosExistencias Filtros(int fecha, int almacen = 0) {
        FiltrosExistencias f;
        f.Fecha = fecha;
        f.Almacen = almacen;
        f.ConTPV = ParametrosActual().SiUtilizacionTPV;
        f.DecimalesInventario = f.DecimalesTraspasos = f.DecimalesMovimientos = 4;
        f.OrdenGeneracion = true;
        return f;
    }
    // Per article: the stock of warehouses 1 and 2 (or only the one chosen).
    std::map<int, std::vector<double>> Normal(std::vector<int> articulos, int fecha, int almacen = 0) {
        // A fresh calculation per call, opened after the test has stored its rows. Articles are
        // asked in the order given, not sorted, which lets a test ask for them backwards. The list
        // is reused, so Calcular has to replace the figures of the previous article rather than
        // add to them.
        TCalculoExistencias c;
        c.Abrir(Filtros(fecha, almacen));
        std::vector<TExistenciasListado> lista = AlmacenesListado(almacen, 0, 0);
        std::map<int, std::vector<double>> r;
        for (int a : articulos) {
            c.Calcular(a, lista);
            for (const auto& e : lista) r[a].push_back(e.Exi);
        }
        return r;
    }
};

// Dates are whole numbers as year, month and day, so D - 5 to D + 1 stay real days (20240505 to
// 20240511) only because D is mid-month.
const int D = 20240510;

TEST_P(Fusion, CasosPorAlmacen) {
    struct Caso {
        const char* nombre;
        std::vector<Mov> movs;
        int fecha;
        int almacen;
        std::vector<double> exi;  // article 7 in warehouses 1 and 2 (or the one chosen)
    };
    // In the first case warehouse 1 gets 10 + 2 - 3 - 1 - 0.5 = 7.5 and warehouse 2, with only an
    // exit, goes to -1. In the last, each 0.00004 is rounded away as it is added, leaving 1;
    // rounding only the final 1.00008 would give 1.0001.
    const std::vector<Caso> casos = {
        {"sin inventario: la suma de los movimientos",
         {{Mov::Compra, 7, 1, D, 10}, {Mov::Entrada, 7, 1, D, 2}, {Mov::Venta, 7, 1, D, 3}, {Mov::Tique, 7, 1, D, 1},
          {Mov::Salida, 7, 2, D, 1}, {Mov::Parte, 7, 1, D, 0.5}},
         D, 0, {7.5, -1}},
        {"inventario de 10 y venta de 3 el mismo día", {{Mov::Inv, 7, 1, D, 10, 0, 1}, {Mov::Venta, 7, 1, D, 3}}, D, 0, {7, 0}},
        {"movimientos anteriores al inventario no cuentan",
         {{Mov::Compra, 7, 1, D - 1, 50}, {Mov::Inv, 7, 1, D, 10, 0, 1}}, D, 0, {10, 0}},
        {"el inventario más reciente manda; uno posterior a la fecha no",
         {{Mov::Inv, 7, 1, D - 5, 100, 0, 1}, {Mov::Inv, 7, 1, D - 2, 4, 0, 2}, {Mov::Inv, 7, 1, D + 1, 70, 0, 3},
          {Mov::Compra, 7, 1, D - 3, 6}},
         D, 0, {4, 0}},
        {"dos introducciones del mismo inventario se suman",
         {{Mov::Inv, 7, 1, D, 4, 0, 5, 1}, {Mov::Inv, 7, 1, D, 6, 0, 5, 2}}, D, 0, {10, 0}},
        {"traspaso de 5 del almacén 1 al 2", {{Mov::Traspaso, 7, 1, D, 5, 2}}, D, 0, {-5, 5}},
        {"traspaso con un almacén elegido: solo su lado", {{Mov::Traspaso, 7, 1, D, 5, 2}}, D, 2, {5}},
        {"movimientos posteriores a la fecha no cuentan", {{Mov::Compra, 7, 1, D + 1, 5}}, D, 0, {0, 0}},
        {"redondeo a 4 decimales en cada paso",
         {{Mov::Compra, 7, 1, D, 0.00004}, {Mov::Compra, 7, 1, D, 0.00004}, {Mov::Compra, 7, 1, D, 1}}, D, 0, {1, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one company, so each must start without the movements of the one before.
        Vaciar({48, 26, 56, 58, 18, 408, 70, 34});
        ParametrosActual().SiUtilizacionTPV = true;
        for (const Mov& m : c.movs) Poner(m);
        // Article 6 before and 8 after share the cursors.
        Poner({{Mov::Compra, 6, 1, D, 1}, {Mov::Compra, 8, 2, D, 1}});
        const auto r = Normal({6, 7, 8}, c.fecha, c.almacen);
        // Checked before indexing: a run for one chosen warehouse returns a single figure, not
        // two.
        ASSERT_EQ(r.at(7).size(), c.exi.size());
        for (size_t i = 0; i < c.exi.size(); ++i) EXPECT_DOUBLE_EQ(r.at(7)[i], c.exi[i]) << "almacén " << i;
        // Article 8 has its only unit in warehouse 2, which is the last figure when all warehouses
        // or that one are asked for. It shows that working out article 7 did not use up the rows
        // of the next article.
        EXPECT_DOUBLE_EQ(r.at(8).back(), c.almacen == 0 || c.almacen == 2 ? 1 : 0);
    }
}

// The cursors only move forward: an article asked after a later one finds
// its rows gone, and the till tickets count only with the till in use.
TEST_P(Fusion, ArticulosEnOrdenYTiquesSoloConTPV) {
    Poner({{Mov::Compra, 5, 1, D, 3}, {Mov::Compra, 9, 1, D, 4}, {Mov::Tique, 9, 1, D, 1}});
    // An article lower than the last one asked starts the passes again: it
    // gets what a fresh run gives.
    EXPECT_DOUBLE_EQ(Normal({9, 5}, D).at(5)[0], 3);
    EXPECT_DOUBLE_EQ(Normal({5, 9}, D).at(5)[0], 3);
    EXPECT_DOUBLE_EQ(Normal({9}, D).at(9)[0], 4);
    // The ticket of 1 was ignored in the line above; with the till in use the same rows give 4 - 1
    // = 3.
    ParametrosActual().SiUtilizacionTPV = true;
    EXPECT_DOUBLE_EQ(Normal({9}, D).at(9)[0], 3);
}

TEST_P(Fusion, CasosPorLote) {
    struct Fila {
        int alm;
        QString lote;
        double exi;
        int fcad;
    };
    struct Caso {
        const char* nombre;
        std::vector<MovLote> movs;
        std::vector<Fila> filas;
        std::vector<double> totales;
    };
    // Rounding matters in the second case, because 0.1 + 0.2 - 0.3 is not exactly 0 in binary
    // floating point. In the fourth, the purchase before the count is ignored, and 8 - 3 - 1
    // leaves 4 in warehouse 1 while the transfer puts 1 in warehouse 2.
    const std::vector<Caso> casos = {
        {"vendido sin haber entrado: negativo", {{MovLote::Venta, 7, 1, "L1", D, 2}}, {{1, "L1", -2, 0}}, {-2, 0}},
        {"a 0 exacto sale de la tabla; el negativo queda y resta",
         {{MovLote::Compra, 7, 1, "L1", D, 0.1}, {MovLote::Compra, 7, 1, "L1", D, 0.2}, {MovLote::Salida, 7, 1, "L1", D, 0.3},
          {MovLote::Entrada, 7, 1, "L2", D, 5, 20250101}, {MovLote::Tique, 7, 1, "L3", D, 1}},
         {{1, "L2", 5, 20250101}}, {5, 0}},
        {"lote en blanco no crea lote", {{MovLote::Compra, 7, 1, "  ", D, 5}, {MovLote::Entrada, 7, 2, "", D, 5}}, {}, {0, 0}},
        {"inventario de lotes y movimientos desde su fecha",
         {{MovLote::Compra, 7, 1, "L1", D - 3, 50}, {MovLote::Inv, 7, 1, "L1", D - 1, 8, 20260101, 0, 4},
          {MovLote::Venta, 7, 1, "L1", D - 1, 3}, {MovLote::TraspasoOrigen, 7, 1, "L1", D, 1, 0, 2}},
         {{1, "L1", 4, 20260101}, {2, "L1", 1, 0}}, {4, 1}},
        {"la caducidad: la primera no nula del grupo",
         {{MovLote::Compra, 7, 1, "L1", D - 2, 1}, {MovLote::Compra, 7, 1, "L1", D - 1, 1, 20270101},
          {MovLote::Compra, 7, 1, "L1", D, 1, 20280101}},
         {{1, "L1", 3, 20270101}}, {3, 0}},
    };
    // One table serves all the cases, so CalcularLotes has to empty it first: the blank lot case
    // expects no rows right after a case that leaves one.
    auto lotes = TablaLotes();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both 48 and 114 are emptied because a lot inventory writes a line in each.
        Vaciar({48, 114, 112, 113, 56, 58, 408, 34});
        // With the till off, the ticket of lot L3 in the second case leaves no row and the total
        // stays at 5.
        ParametrosActual().SiUtilizacionTPV = false;
        for (const MovLote& m : c.movs) PonerLote(m);
        PonerLotes({{MovLote::Compra, 8, 1, "X", D, 1}});
        TCalculoExistencias calculo;
        calculo.AbrirLotes(Filtros(D));
        std::vector<TExistenciasListado> lista = AlmacenesListado(0, 0, 0);
        calculo.CalcularLotes(7, lista, *lotes);
        // The rows are copied out before the table is used again for article 8 below. They are
        // compared by position, so the expected rows must be listed by warehouse and then by lot.
        std::vector<Fila> filas;
        for (lotes->First(); !lotes->Eof(); lotes->Next())
            filas.push_back({lotes->Entero("ALM"), lotes->Texto("LOTE"), lotes->Real("EXI"), lotes->Entero("FCAD")});
        ASSERT_EQ(filas.size(), c.filas.size());
        for (size_t i = 0; i < filas.size(); ++i) {
            EXPECT_EQ(filas[i].alm, c.filas[i].alm);
            EXPECT_EQ(filas[i].lote, c.filas[i].lote);
            EXPECT_DOUBLE_EQ(filas[i].exi, c.filas[i].exi) << filas[i].lote.toStdString();
            EXPECT_EQ(filas[i].fcad, c.filas[i].fcad) << filas[i].lote.toStdString();
        }
        // CalcularLotes also leaves in the list the total of the lots of each warehouse.
        EXPECT_DOUBLE_EQ(lista[0].Exi, c.totales[0]);
        EXPECT_DOUBLE_EQ(lista[1].Exi, c.totales[1]);
        // The next article still finds its rows.
        calculo.CalcularLotes(8, lista, *lotes);
        EXPECT_DOUBLE_EQ(lista[0].Exi, 1);
    }
}

// A cancel stops every pass but the inventory pass at its next row.
TEST_P(Fusion, CancelarParaLasPasadas) {
    Poner({{Mov::Inv, 7, 1, D, 10, 0, 1}, {Mov::Compra, 7, 1, D, 5}});
    TCalculoExistencias c;
    // Refuses from the first question on, so the purchase of 5 is not added and the stock stays at
    // the 10 counted instead of 15.
    c.Seguir = [] { return false; };
    c.Abrir(Filtros(D));
    std::vector<TExistenciasListado> lista = AlmacenesListado(0, 0, 0);
    c.Calcular(7, lista);
    EXPECT_TRUE(c.Cancelado());
    EXPECT_DOUBLE_EQ(lista[0].Exi, 10);
}

// On a random company with every movement file: articles without lots get
// the per-article stock routine's figures in every warehouse, lot-tracked
// ones its lot figures per warehouse and lot.
TEST_P(Fusion, IgualQueLasRutinasPorArticulo) {
    ParametrosActual().SiUtilizacionTPV = true;
    Almacenes({3});
    // A fixed seed, and draws made inside braces, which C++ evaluates from left to right, give the
    // same company on every run.
    QRandomGenerator azar(79);
    const auto can = [&] { return double(azar.bounded(1, 2000)) / 100.0; };
    // Days 1 to 28, as the upper bound is excluded, so each date exists.
    const auto fec = [&] { return 20240101 + azar.bounded(0, 28); };
    const auto alm = [&] { return azar.bounded(1, 4); };
    const QString lotes[] = {"A", "B", "C", " "};
    int inventario = 0;
    for (int art = 1; art <= 12; ++art) {
        const bool conLotes = art % 3 == 0;
        ArticuloCompleto(art, conLotes);
        for (int k = 0; k < 25; ++k) {
            const Mov::Tipo t = Mov::Tipo(azar.bounded(0, 8));
            if (t == Mov::Inv) {
                // Lot-tracked articles get their inventories only through PonerLote below, which
                // writes the plain line together with the lot line.
                if (conLotes) continue;
                // A new number for each inventory, entered as introduction 1 or 2.
                Poner(Mov{t, art, alm(), fec(), can(), 0, ++inventario, azar.bounded(1, 3)});
            } else {
                Poner(Mov{t, art, alm(), fec(), can(), alm()});
            }
        }
        if (!conLotes) continue;
        for (int k = 0; k < 25; ++k) {
            const MovLote::Tipo t = MovLote::Tipo(azar.bounded(0, 7));
            const int inv = t == MovLote::Inv ? ++inventario : 0;
            // The expiry is either 0 or 20250101, so lines with and without a date mix in one lot.
            // A transfer may draw the same warehouse as origin and destination.
            PonerLote(MovLote{t, art, alm(), lotes[azar.bounded(0, 4)], fec(), can(), azar.bounded(0, 2) * 20250101,
                              alm(), inv});
        }
    }
    // The first date cuts the history in the middle, so later rows must be left out; the second
    // lies after the last possible movement and takes them all.
    for (int fecha : {20240115, 20240131}) {
        SCOPED_TRACE(fecha);
        TCalculoExistencias c;
        c.Abrir(Filtros(fecha));
        // One object runs both calculations, with the articles taking turns between them in rising
        // order.
        c.AbrirLotes(Filtros(fecha));
        auto tabla = TablaLotes();
        auto referencia = CrearTablaMemoria("", "I_ALM*,S20_LOTE*,R_EXI,I_FCAD,I_FENT");
        std::vector<TExistenciasListado> lista = AlmacenesListado(0, 0, 0);
        ASSERT_EQ(lista.size(), 3u);
        for (int art = 1; art <= 12; ++art) {
            SCOPED_TRACE(art);
            TExistencias e;
            if (art % 3 != 0) {
                c.Calcular(art, lista);
                ExistenciasArticulo(art, fecha, 0, e);
                for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(lista[i].Exi, e[i].Exi, 1e-9) << "almacén " << lista[i].Alm;
                continue;
            }
            c.CalcularLotes(art, lista, *tabla);
            ExistenciasLotes(art, fecha, 0, e, *referencia);
            for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(lista[i].Exi, e[i].Exi, 1e-9) << "almacén " << lista[i].Alm;
            // Keyed by warehouse and lot, so the row order of the two tables does not matter. A
            // lot absent from a reads as 0 and fails against its reference quantity.
            std::map<std::pair<int, QString>, double> a, b;
            for (tabla->First(); !tabla->Eof(); tabla->Next()) a[{tabla->Entero("ALM"), tabla->Texto("LOTE")}] = tabla->Real("EXI");
            for (referencia->First(); !referencia->Eof(); referencia->Next())
                b[{referencia->Entero("ALM"), referencia->Texto("LOTE")}] = referencia->Real("EXI");
            ASSERT_EQ(a.size(), b.size());
            for (const auto& [k, v] : b) EXPECT_NEAR(a[k], v, 1e-9) << k.first << " " << k.second.toStdString();
        }
    }
}

// With kits in use the kits' sales lower the component in the per-article
// routine; the merge counts only the article's own lines.
TEST_P(Fusion, LaVentaDeUnKitNoTocaAlComponente) {
    ParametrosActual().SiKIT = true;
    ArticuloCompleto(4, false);
    ArticuloCompleto(50, false, 0, true);
    // Each kit 50 takes 2 units of article 4, so selling one kit brings the routine per article
    // from 10 to 8, while the merge stays at 10.
    Componente(50, 4, 2);
    Poner({{Mov::Compra, 4, 1, D, 10}});
    const double antes = Normal({4}, D).at(4)[0];
    Poner({{Mov::Venta, 50, 1, D, 1}});
    EXPECT_DOUBLE_EQ(Normal({4}, D).at(4)[0], antes);
    EXPECT_DOUBLE_EQ(antes, 10);
    TExistencias e;
    ExistenciasArticulo(4, D, 1, e);
    EXPECT_DOUBLE_EQ(e[0].Exi, 8);
}

// GoogleTest runs TEST_P cases only for an instantiated suite.
VKT_MOTORES(Fusion);

}  // namespace
