// The automatic inventory: its introductions and lines, the selection, the
// prices, and a cancel or a failure that leave nothing written.
#include <gtest/gtest.h>

#include <QTest>

#include "StockPrueba.h"
#include "controls/Entrada.h"
#include "rules/ParametrosActual.h"
#include "stock/GeneracionInventario.h"
#include "stock/TF34A.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Generates inventories in a test company, directly with GenerarInventario and through the window
// TF34A, and reads files 47 (introductions), 48 (lines) and 114 (lots) back by SQL to check what
// was stored. The tests stage purchases, lots and older inventories, pick a date, a valuation and
// filters, and compare rows; TPreciosInventario is also run by itself for the cost and average
// prices. ParametrosActual() is shared state that decides whether several warehouses and lots are
// handled, so it must be set before a run. A returned Inventario of 0 means that nothing was
// generated.
const int D = 20240331;
const int DiaAntes = 20240330;  // the movements the count of D holds

class Generacion : public EmpresaInventario {
protected:
    void SetUp() override {
        if (!PrepararInventario()) GTEST_SKIP() << motivo_;
        // The settings outlive a single test: SiTrazabilidad left on by an earlier one would
        // change what is written here. The whole reset must come before SiMultialmacen is set, or
        // it would wipe that flag too.
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SiMultialmacen = true;
        Almacenes({1, 2});
    }

public:
    // Public because the price cases call it through a Generacion& from lambdas in a test body,
    // where C++ refuses access to a protected member.
    void Compra(int art, int fec, double can, double precio) {
        // The counter becomes the document number COD while LIN stays 1, so two purchases of one
        // article on the same day are still two different documents.
        const int k = ++lin_;
        Insertar("INSERT INTO " + Tabla(26) +
                     " (ANO, SER, COD, LIN, ART, FEC, ALM, CAN, PRENET) VALUES (2024,'A',1,?,?,?,1,?,?)",
                 {k, art, fec, can, precio});
    }
    // A valued inventory line (its introduction marked as a change of price).
    void Valorado(int inv, int art, int fec, double uni, double pre) {
        // The introduction and its line share COD and NUM (inv and 1), so each call within a test
        // needs an inv not used before.
        Insertar("INSERT INTO " + Tabla(47) + " (COD, NUM, FEC, CABPRE) VALUES (?,1,?,'*')", {inv, fec});
        Insertar("INSERT INTO " + Tabla(48) + " (COD, NUM, LIN, ART, ALM, FEC, UNI, PRE) VALUES (?,1,?,?,1,?,?,?)",
                 {inv, ++lin_, art, fec, uni, pre});
    }
};

TEST_P(Generacion, UnaIntroduccionPorAlmacenYUnaLineaPorArticuloAunACero) {
    ArticuloCompleto(1, false);
    ArticuloCompleto(2, false);
    ArticuloCompleto(3, false, 0, true);  // a kit
    // The inventory holds the stock at the start of D: a purchase of D
    // itself counts after it.
    Poner({{Mov::Compra, 1, 2, DiaAntes, 5}, {Mov::Compra, 3, 1, DiaAntes, 5}, {Mov::Compra, 1, 1, D, 7}});
    // The first two fields are the date and the valuation. Valuation 3 writes every price as 0 and
    // is itself kept in TIPPRE.
    const ResultadoGeneracion r = GenerarInventario({D, 3});
    EXPECT_EQ(r.Inventario, 1);
    EXPECT_FALSE(r.Cancelado);
    const auto intro = Filas("SELECT NUM, ALM, FEC, TIPPRE, CABPRE FROM " + Tabla(47) + " ORDER BY NUM");
    ASSERT_EQ(intro.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(intro[size_t(i)][1].toInt(), i + 1);
        EXPECT_EQ(intro[size_t(i)][2].toInt(), D);
        EXPECT_EQ(intro[size_t(i)][3].toInt(), 3);
        EXPECT_TRUE(intro[size_t(i)][4].toString().trimmed().isEmpty());
    }
    const auto lineas = Filas("SELECT LIN, NUM, ART, ALM, UNI, PRE, NUMCLA, FEC FROM " + Tabla(48) + " ORDER BY LIN");
    ASSERT_EQ(lineas.size(), 4u);
    const int esperadas[4][4] = {{1, 1, 1, 1}, {2, 2, 1, 2}, {3, 1, 2, 1}, {4, 2, 2, 2}};
    for (size_t i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(lineas[i][size_t(k)].toInt(), esperadas[i][k]) << i << "," << k;
        EXPECT_DOUBLE_EQ(lineas[i][5].toDouble(), 0);
        EXPECT_EQ(lineas[i][7].toInt(), D);
    }
    EXPECT_DOUBLE_EQ(lineas[1][4].toDouble(), 5);
    // In warehouse 1 article 1 has only the 7 units bought on D, so its line is still written,
    // with 0 units.
    EXPECT_DOUBLE_EQ(lineas[0][4].toDouble(), 0);
    EXPECT_EQ(lineas[2][6].toString().trimmed(), "2");

    // The next run takes the next number; one warehouse gives one introduction.
    EXPECT_EQ(GenerarInventario({D, 3, 2}).Inventario, 2);
    EXPECT_EQ(Contar(47, "COD = 2"), 1);
    EXPECT_EQ(Contar(48, "COD = 2 AND ALM = 2"), 2);
}

TEST_P(Generacion, LaSeleccionDejaFueraOtrasFamilias) {
    ArticuloCompleto(1, false, 5);
    ArticuloCompleto(2, false, 6);
    SeleccionInventario s{D, 3};
    s.Familia = 6;
    ASSERT_EQ(GenerarInventario(s).Inventario, 1);
    EXPECT_EQ(Contar(48), 2);
    EXPECT_EQ(Contar(48, "ART = 1"), 0);
    // No article matches: nothing is written.
    s.Familia = 9;
    const ResultadoGeneracion r = GenerarInventario(s);
    EXPECT_EQ(r.Inventario, 0);
    // Both introductions belong to the first run, one per warehouse.
    EXPECT_EQ(Contar(47), 2);
}

// A lot number holding the list separator ("L7ÿ24") is stored whole under
// its article, beside the others.
TEST_P(Generacion, LotesDeLosArticulosConLotes) {
    const QString conSeparador = QString::fromUtf8("L7ÿ24");
    ParametrosActual().SiTrazabilidad = true;
    ArticuloCompleto(1, true);
    PonerLotes({{MovLote::Compra, 1, 1, "L1", DiaAntes, 4, 20250101}, {MovLote::Compra, 1, 1, conSeparador, DiaAntes, 2},
                {MovLote::Compra, 1, 2, "L2", DiaAntes, 3}, {MovLote::Venta, 1, 2, "L2", DiaAntes, 3}});
    ASSERT_EQ(GenerarInventario({D, 3}).Inventario, 1);
    const auto lineas = Filas("SELECT ALM, UNI, SILOTE FROM " + Tabla(48) + " ORDER BY LIN");
    ASSERT_EQ(lineas.size(), 2u);
    // 4 units of L1 plus 2 of the lot with the separator.
    EXPECT_DOUBLE_EQ(lineas[0][1].toDouble(), 6);
    EXPECT_EQ(lineas[0][2].toString().trimmed(), "*");
    EXPECT_DOUBLE_EQ(lineas[1][1].toDouble(), 0);
    const auto lotes = Filas("SELECT NUM, LIN, LOTE, CAN, FCAD, ALM, FEC, ART FROM " + Tabla(114) + " ORDER BY LOTE");
    // L2 was bought and sold for 3 units, so it nets to 0 and gets no lot row, while the article's
    // line in warehouse 2 stays with 0 units.
    ASSERT_EQ(lotes.size(), 2u);
    EXPECT_EQ(lotes[0][0].toInt(), 1);
    EXPECT_EQ(lotes[0][2].toString().trimmed(), "L1");
    EXPECT_DOUBLE_EQ(lotes[0][3].toDouble(), 4);
    EXPECT_EQ(lotes[0][4].toInt(), 20250101);
    EXPECT_EQ(lotes[0][6].toInt(), D);
    EXPECT_EQ(lotes[1][2].toString().trimmed(), conSeparador);
    EXPECT_DOUBLE_EQ(lotes[1][3].toDouble(), 2);
    EXPECT_EQ(lotes[1][1].toInt(), 1);
    EXPECT_EQ(lotes[1][5].toInt(), 1);
    EXPECT_EQ(lotes[1][7].toInt(), 1);

    // With lot traceability off the same article is written without lots.
    ParametrosActual().SiTrazabilidad = false;
    ASSERT_EQ(GenerarInventario({D, 3}).Inventario, 2);
    EXPECT_EQ(Contar(114, "COD = 2"), 0);
    EXPECT_EQ(Contar(48, "COD = 2 AND (SILOTE = '' OR SILOTE IS NULL)"), 2);
}

TEST_P(Generacion, CancelarOFallarNoDejaNada) {
    ArticuloCompleto(1, false);
    ArticuloCompleto(2, false);
    int filas = 0;
    const ResultadoGeneracion r = GenerarInventario({D, 3}, [&](const QString& linea) {
        if (filas == 0) EXPECT_EQ(linea, "Producto: 1  Artículo 1");
        // Returning false cancels the run. The first call raises filas to 1 and goes on; the
        // second raises it to 2 and stops.
        return ++filas < 2;
    });
    EXPECT_TRUE(r.Cancelado);
    EXPECT_EQ(r.Inventario, 0);
    EXPECT_EQ(Contar(47), 0);
    EXPECT_EQ(Contar(48), 0);

    // A line refused by the engine: the error reaches the caller, nothing stays.
    RechazarEscritura(48, "INSERT", "NEW.ART = 2");
    // The condition lets article 1 through and refuses article 2, so the empty counts below also
    // prove that nothing of article 1 is kept.
    EXPECT_THROW(GenerarInventario({D, 3}), db::ErrorBD);
    EXPECT_EQ(Contar(47), 0);
    EXPECT_EQ(Contar(48), 0);
}

// A write refused at any file the window's run writes (introductions, lines,
// lots): the company database is exactly as before, the window stays open and
// the user sees one message saying the inventory was not generated, with the
// engine's reason and the file's statement.
TEST_P(Generacion, UnaEscrituraRechazadaEnLaVentanaNoDejaNada) {
    ParametrosActual().SiTrazabilidad = true;
    ArticuloCompleto(1, true);
    ArticuloCompleto(2, false);
    // Inventory 1 already stands, with a lot.
    Insertar("INSERT INTO " + Tabla(47) + " (COD, NUM, FEC, ALM) VALUES (1, 1, ?, 1)", {DiaAntes - 10});
    // Subtracting from a yyyymmdd number works here because the day stays within the month:
    // 20240330 - 10 is 20240320.
    PonerLotes({{MovLote::Inv, 1, 1, "L0", DiaAntes - 10, 2, 0, 0, 1}, {MovLote::Compra, 1, 1, "L1", DiaAntes, 4, 20250101}});
    Poner({{Mov::Compra, 2, 2, DiaAntes, 5}});
    // Every row of the files the run writes and reads, in a fixed order.
    const auto foto = [this] {
        std::vector<QVariantList> r;
        for (const auto& [fichero, orden] : std::vector<std::pair<int, QString>>{
                 {47, "COD, NUM"}, {48, "COD, NUM, LIN"}, {114, "COD, NUM, LIN, LOTE"}, {9, "COD"}}) {
            // A row holding only the file number separates the files in the snapshot. Together
            // with SELECT * and a fixed order, two snapshots are equal only if every column of
            // every row is.
            r.push_back({fichero});
            for (const auto& f : Filas("SELECT * FROM " + Tabla(fichero) + " ORDER BY " + orden)) r.push_back(f);
        }
        return r;
    };
    struct Caso {
        const char* caso;
        int fichero;
        const char* condicion;
    };
    const Caso casos[] = {
        {"second warehouse's introduction", 47, "NEW.NUM = 2"},
        {"line of the article without lots", 48, "NEW.ART = 2"},
        {"lot", 114, "NEW.LOTE = 'L1'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        RechazarEscritura(c.fichero, "INSERT", c.condicion);
        // Taken again for each case, after the refusal is in place, so the comparison covers only
        // what the run itself does.
        const auto antes = foto();
        TF34A f;
        int entregado = 0;
        // Entregar receives the number of the generated inventory; entregado still at 0 shows that
        // a failed run handed none over.
        f.Entregar = [&](int n) { entregado = n; };
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.Controles["Fecha"]->SetVf(D);
        f.Controles["Valoracion"]->SetVe(3);
        // Messages pile up from case to case, and the check below expects exactly one.
        avisos.Mensajes.clear();
        f.Barra1Funcion(1);
        EXPECT_EQ(foto(), antes);
        EXPECT_EQ(entregado, 0);
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(avisos.Mensajes.size(), 1) << avisos.Mensajes.join(" ; ").toStdString();
        // The engine's reason and the statement on the file that refused it.
        const QString& m = avisos.Mensajes[0];
        EXPECT_TRUE(m.startsWith("No se ha podido generar el inventario / ")) << m.toStdString();
        EXPECT_TRUE(m.contains("rechazada")) << m.toStdString();
        EXPECT_TRUE(m.contains("INSERT INTO \"" + Tabla(c.fichero) + "\"")) << m.toStdString();
        // Without lifting the refusal, the one on file 47 would also stop the next case, which
        // expects the error to name file 48.
        AdmitirEscritura(c.fichero, "INSERT");
    }
    // Taken back, the same run writes the inventory whole.
    TF34A f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Controles["Fecha"]->SetVf(D);
    f.Controles["Valoracion"]->SetVe(3);
    f.Barra1Funcion(1);
    // Inventory 1 was there before, so this one is 2: the three refused runs used up no number.
    EXPECT_EQ(f.Inventario, 2) << avisos.Mensajes.join(" ; ").toStdString();
    EXPECT_EQ(Contar(47, "COD = 2"), 2);
    // 2 articles in 2 warehouses, with or without lots.
    EXPECT_EQ(Contar(48, "COD = 2"), 4);
    EXPECT_EQ(Contar(114, "COD = 2 AND LOTE = 'L1'"), 1);
}

TEST_P(Generacion, PreciosDeCosteYMedio) {
    struct Caso {
        const char* nombre;
        std::function<void(Generacion&)> datos;
        // Length of the price window in months, counted back from D.
        int meses;
        double coste, medio;
    };
    const std::vector<Caso> casos = {
        {"sin compras ni inventario valorado", [](Generacion&) {}, 12, 0, 0},
        {"última compra hasta la fecha; la posterior no",
         [](Generacion& g) {
             // The cost is the latest price up to D, 4. The average is weighted by units: (1 x 2 +
             // 3 x 4) / 4 = 3.5. The purchase of 1 April counts in neither.
             g.Compra(1, 20240101, 1, 2);
             g.Compra(1, 20240301, 3, 4);
             g.Compra(1, 20240401, 1, 9);
         },
         12, 4, 3.5},
        {"ventana de un mes el 31 de marzo: desde el 29 de febrero",
         [](Generacion& g) {
             // One day before the window opens. Were it counted, its price of 100 would pull the
             // average far from (2 + 4) / 2 = 3.
             g.Compra(1, 20240228, 1, 100);
             g.Compra(1, 20240229, 1, 2);
             g.Compra(1, 20240330, 1, 4);
         },
         1, 4, 3},
        {"sin compras en la ventana: el precio de la última",
         [](Generacion& g) { g.Compra(1, 20230101, 1, 7); }, 1, 7, 7},
        {"inventario valorado en la ventana y compras desde su fecha",
         [](Generacion& g) {
             // Older than the valued inventory, so it is left out even though it lies within the
             // 12 months. The average starts from the inventory's units: (2 x 3 + 2 x 5) / 4 = 4.
             g.Compra(1, 20240110, 10, 50);
             g.Valorado(10, 1, 20240201, 2, 3);
             g.Compra(1, 20240301, 2, 5);
         },
         12, 5, 4},
        {"inventario valorado sin compras: su precio",
         [](Generacion& g) { g.Valorado(10, 1, 20240201, 2, 3); }, 12, 3, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // All cases use article 1 in the same company, so rows left by one would enter the next
        // one's prices.
        Vaciar({47, 48, 26});
        c.datos(*this);
        TPreciosInventario p;
        p.AbrirConsultasPrecio({D, 0, 0, 0, c.meses});
        // Starting at -1 exposes a result that was never assigned, even in the case that expects
        // 0.
        double coste = -1, medio = -1;
        p.CalcularPrecios(1, D, coste, medio);
        EXPECT_DOUBLE_EQ(coste, c.coste);
        EXPECT_DOUBLE_EQ(medio, c.medio);
    }
}

TEST_P(Generacion, ValoracionYPreciosAMano) {
    ArticuloCompleto(1, false);
    // The last two arguments are the article's own cost and average prices, 11 and 12. They win
    // over its purchase at 6.
    ArticuloCompleto(2, false, 0, false, true, 11, 12);
    Compra(1, 20240301, 1, 4);
    Compra(1, 20240302, 1, 6);
    Compra(2, 20240302, 1, 6);
    ParametrosActual().SiMultialmacen = false;
    // Valuation 1 takes the cost, 2 the average and 3 no price. Article 1 gets 6 from its last
    // purchase, or (4 + 6) / 2 = 5.
    for (auto [valoracion, p1, p2] : {std::tuple{1, 6.0, 11.0}, {2, 5.0, 12.0}, {3, 0.0, 0.0}}) {
        const int inv = GenerarInventario({D, valoracion}).Inventario;
        const auto l = Filas("SELECT ART, PRE, ALM FROM " + Tabla(48) + " WHERE COD = ? ORDER BY LIN", {inv});
        ASSERT_EQ(l.size(), 2u) << valoracion;
        EXPECT_DOUBLE_EQ(l[0][1].toDouble(), p1) << valoracion;
        EXPECT_DOUBLE_EQ(l[1][1].toDouble(), p2) << valoracion;
        EXPECT_EQ(l[0][2].toInt(), 1);  // one warehouse: warehouse 1
    }
}

VKT_MOTORES(Generacion);

}  // namespace
