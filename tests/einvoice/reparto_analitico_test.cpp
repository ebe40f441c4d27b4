// The analytic split of an invoice: net amounts after the header discount,
// the family and delivery-note series that decide each combination, sums of
// lines that are not next to each other, and no rows left from before.
#include <gtest/gtest.h>

#include "EmpresaProcesos.h"
#include "einvoice/RepartoAnalitico.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Runs the analytic split over a table of small invoices and compares the rows it stores with the
// expected ones. Series, families and articles are stored once and shared by the cases. Each case
// adds its own invoice, lines and stale result rows before the call, since the split gets only
// year, series and number and must find the rest in the database.
class Analitica : public EmpresaProcesos {};

TEST_P(Analitica, CombinacionesSumadasPorGrupoSubgrupoTablaYCuenta) {
    Fila(15, {{"COD", "A"}, {"CTA", "7000001"}});
    Fila(15, {{"COD", "AL"}, {"GRU", "G1"}, {"SUB", "1"}, {"TABREP", "T1"}});
    Fila(15, {{"COD", "AM"}, {"GRU", "G2"}, {"SUB", "2"}, {"TABREP", "T2"}});
    Fila(15, {{"COD", "SC"}});  // an invoice series without sub-account
    Fila(12, {{"COD", 1}});
    Fila(12, {{"COD", 2}, {"CTA", "7000002"}});
    // A family with a group or a table replaces all three split values, blanks included: article
    // 30 on AL gives G3, 3 and an empty table, not T1.
    Fila(12, {{"COD", 3}, {"GRU", "G3"}, {"SUB", "3"}});
    Fila(12, {{"COD", 4}, {"TABREP", "T4"}, {"SUB", "4"}});
    // Family 0 and family 99 have no row, so articles 40 and 50 fall back to the series values.
    for (auto [art, familia] : {std::pair{10, 1}, {20, 2}, {30, 3}, {40, 0}, {50, 99}, {60, 4}})
        Fila(9, {{"COD", art}, {"FAM", familia}});

    struct Linea {
        int art;
        double tot;
        const char* seralb;
    };
    struct Fila110 {
        const char* gru;
        int sub;
        const char* tabrep;
        const char* cta;
        double imp;
    };
    const struct {
        const char* caso;
        const char* serie;
        double dto;
        std::vector<Linea> lineas;
        // In LIN order, which follows the combination and not the first line met: amounts 1, 2, 4,
        // 8 and 16 give 2 + 16 = 18 and 8 for G1, then 1 + 4 = 5 for G2, though a G2 line came
        // first.
        std::vector<Fila110> filas;
    } casos[] = {
        {"100 y 50 con un 10 %", "A", 10, {{10, 100, "AL"}, {0, 0, "AL"}, {10, 50, "AL"}}, {{"G1", 1, "T1", "7000001", 135}}},
        {"la cuenta de la familia con los datos de la serie del albarán", "A", 0, {{20, 80, "AM"}},
         {{"G2", 2, "T2", "7000002", 80}}},
        {"grupo de la familia con tabla vacía", "A", 0, {{30, 70, "AL"}}, {{"G3", 3, "", "7000001", 70}}},
        {"tabla de la familia sin grupo", "A", 0, {{60, 10, "AL"}}, {{"", 4, "T4", "7000001", 10}}},
        {"combinaciones no seguidas", "A", 0, {{10, 1, "AM"}, {40, 2, "AL"}, {50, 4, "AM"}, {20, 8, "AL"}, {40, 16, "AL"}},
         {{"G1", 1, "T1", "7000001", 18}, {"G1", 1, "T1", "7000002", 8}, {"G2", 2, "T2", "7000001", 5}}},
        {"cuatro decimales", "A", 33.333, {{10, 10, "AL"}, {10, 10, "AL"}}, {{"G1", 1, "T1", "7000001", 13.3334}}},
        {"solo líneas de texto", "A", 0, {{0, 100, "AL"}, {0, 50, "AL"}}, {}},
        {"sin subcuenta ni importe", "SC", 0, {{10, 100, "AL"}, {20, 0, "AL"}, {20, 30, "AL"}},
         {{"G1", 1, "T1", "7000002", 30}}},
    };
    int cod = 0;
    for (const auto& c : casos) {
        ++cod;
        Fila(19, {{"ANO", 2015}, {"SER", c.serie}, {"COD", cod}, {"PORDTO", c.dto}});
        int lin = 0;
        for (const Linea& l : c.lineas)
            Fila(20, {{"ANO", 2015}, {"SER", c.serie}, {"COD", cod}, {"LIN", ++lin}, {"ART", l.art}, {"TOT", l.tot},
                      {"SERALB", l.seralb}});
        // Rows of an earlier invoice of the same number.
        for (int k = 1; k <= 4; ++k)
            Fila(110, {{"ANO", 2015}, {"SER", c.serie}, {"COD", cod}, {"LIN", k}, {"GRU", "OLD"}, {"IMP", 1.0}});
        // A neighbour the clearing must spare; numbers 101 to 108 never meet the cases' own 1 to
        // 8.
        Fila(110, {{"ANO", 2015}, {"SER", c.serie}, {"COD", cod + 100}, {"LIN", 1}, {"GRU", "OTR"}});

        RepartoAnaliticoFactura(2015, c.serie, cod);

        const auto r = Filas("SELECT LIN, GRU, SUB, TABREP, CTA, IMP FROM " + Tabla(110) +
                                 " WHERE ANO = 2015 AND SER = ? AND COD = ? ORDER BY LIN",
                             {c.serie, cod});
        // Must be fatal, as the loop indexes c.filas with the same i. It also catches leftovers:
        // the text-only case expects no rows where four old ones stood.
        ASSERT_EQ(r.size(), c.filas.size()) << c.caso;
        for (size_t i = 0; i < r.size(); ++i) {
            const Fila110& e = c.filas[i];
            EXPECT_EQ(EnteroDe(r[i][0]), int(i) + 1) << c.caso;
            EXPECT_EQ(TextoDe(r[i][1]), e.gru) << c.caso;
            EXPECT_EQ(EnteroDe(r[i][2]), e.sub) << c.caso;
            EXPECT_EQ(TextoDe(r[i][3]), e.tabrep) << c.caso;
            EXPECT_EQ(TextoDe(r[i][4]), e.cta) << c.caso;
            // At 33.333 % each 10 becomes 6.6667 and the sum 13.3334; rounding to cents would give
            // 13.34 and fail.
            EXPECT_NEAR(RealDe(r[i][5]), e.imp, 1e-9) << c.caso;
        }
        EXPECT_EQ(Contar(110, "COD = " + QString::number(cod + 100)), 1) << c.caso;
    }
}

VKT_MOTORES(Analitica);

}  // namespace
