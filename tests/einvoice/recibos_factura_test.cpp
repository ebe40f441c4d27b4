// The receipts of an invoice: day counts, the split of the amount, months
// without due dates, and the receipts written on every engine.
#include <gtest/gtest.h>

#include "EmpresaFacturas.h"
#include "data/TablasFichero.h"
#include "einvoice/RecibosFactura.h"
#include "platform/db/DataSet.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Checks the calculation of receipts first as plain functions and then through the database. The
// functions turn a payment method into day counts, divide an amount and move a date out of barred
// months; GenerarRecibosFactura is then run on stored invoices and its rows are read back. In
// those tests table 19 holds invoices, 6 payment methods, 10 customers and 28 receipts, and the
// payment method, the customer and the invoice must be written before generating.
TEST(RecibosFactura, DiasRepartoYMesesSinVencimiento) {
    // Empty slots are skipped wherever they are, up to the tenth. A zero in the first slot counts
    // as day 1 only when the second is filled, {0, 30} giving {1, 30}, or when all are zero; {0,
    // 0, 30} gives just {30}.
    const struct {
        std::vector<int> fp, dias;
    } dias[] = {
        {{30, 60, 90, 0, 0, 0, 0, 0, 0, 0}, {30, 60, 90}},
        {{0, 30, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 30}},
        {{0, 0, 30, 0, 0, 0, 0, 0, 0, 0}, {30}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1}},
        {{15, 0, 45, 0, 0, 0, 0, 0, 0, 90}, {15, 45, 90}},
    };
    for (const auto& c : dias) EXPECT_EQ(DiasVencimientoFormaPago(c.fp), c.dias);

    // The rounding difference falls on the first receipt. Three times 33.33 is 99.99, so the first
    // becomes 33.34; 0.05 in two rounds to 0.03 each, a cent too much, so the first drops to 0.02.
    // A negative amount mirrors this.
    const struct {
        double pendiente;
        std::vector<double> importes;
    } repartos[] = {
        {100, {33.34, 33.33, 33.33}}, {-100, {-33.34, -33.33, -33.33}}, {0.05, {0.02, 0.03}},
        {0.04, {0.04}},               {10, {5, 5}},
    };
    for (const auto& c : repartos) {
        const std::vector<double> r = RepartirImporteRecibos(c.pendiente, int(c.importes.size()));
        ASSERT_EQ(r.size(), c.importes.size());
        for (size_t i = 0; i < r.size(); ++i) EXPECT_DOUBLE_EQ(r[i], c.importes[i]) << c.pendiente << " #" << i;
    }

    // The first month is tested once and then the second, so their order matters: from 20 August,
    // 8 and 9 lead to October, but 9 and 8 stop in September. The day is cut to the month's length
    // and not recovered: 31 January goes to 28 February and then to 28 March.
    const struct {
        int fecha, mes1, mes2, resultado;
    } meses[] = {
        {20150820, 8, 0, 20150920},  {20150820, 8, 9, 20151020}, {20150820, 9, 8, 20150920},
        {20150820, 0, 0, 20150820},  {20151215, 12, 0, 20160115}, {20150831, 8, 0, 20150930},
        {20160131, 1, 0, 20160229},  {20150131, 1, 2, 20150328},  {20150331, 3, 4, 20150530},
    };
    for (const auto& c : meses)
        EXPECT_EQ(SaltarMesesSinVencimiento(c.fecha, c.mes1, c.mes2), c.resultado) << c.fecha;
}

// Fixes year 2015 and series A in both helpers, so an invoice number is enough to write an invoice
// and find its receipts.
class Recibos : public EmpresaFacturas {
protected:
    struct Recibo {
        double tot;
        int fvto;
    };
    std::vector<Recibo> Leidos(int fac) {
        std::vector<Recibo> r;
        // The order by COD makes the position in the vector match the instalment; without it the
        // engines could return the rows in any order.
        for (const QVariantList& f :
             Filas("SELECT TOT, FVTO FROM " + Tabla(28) + " WHERE ANO = 2015 AND SER = ? AND FAC = ? ORDER BY COD",
                   {"A", fac}))
            r.push_back({RealDe(f[0]), EnteroDe(f[1])});
        return r;
    }
    void Factura(int cod, double tot, int pag, int cli, int fec) {
        Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", cod}, {"TOT", tot}, {"PAG", pag}, {"CLI", cli}, {"FEC", fec}});
    }
};

TEST_P(Recibos, PlazosImportesYVencimientos) {
    struct Caso {
        const char* nombre;
        double tot;
        std::vector<int> fp;
        int fij1, fij2, mes1, mes2, fecha;
        std::vector<Recibo> recibos;
    };
    // Day 1 is the invoice date itself, so a term of 30 adds 29 days: 10 January gives 8 February,
    // and 90 gives 9 April. With pay days 5 and 20, a date of the 8th moves on to the 20th, and
    // one of the 21st to the 5th of the next month.
    const Caso casos[] = {
        {"tres plazos", 100, {30, 60, 90}, 0, 0, 0, 0, 20150110,
         {{33.34, 20150208}, {33.33, 20150310}, {33.33, 20150409}}},
        {"abono", -100, {30, 60, 90}, 0, 0, 0, 0, 20150110,
         {{-33.34, 20150208}, {-33.33, 20150310}, {-33.33, 20150409}}},
        {"cinco céntimos", 0.05, {30, 60}, 0, 0, 0, 0, 20150110, {{0.02, 20150208}, {0.03, 20150310}}},
        {"primer plazo al contado", 50, {0, 30}, 0, 0, 0, 0, 20150110, {{25, 20150110}, {25, 20150208}}},
        {"solo el tercero", 50, {0, 0, 30}, 0, 0, 0, 0, 20150110, {{50, 20150208}}},
        {"sin plazos", 50, {}, 0, 0, 0, 0, 20150110, {{50, 20150110}}},
        {"día fijo del mes", 10, {1}, 5, 20, 0, 0, 20150108, {{10, 20150120}}},
        {"día fijo del mes siguiente", 10, {1}, 5, 20, 0, 0, 20150121, {{10, 20150205}}},
        {"mes sin vencimientos", 10, {1}, 0, 0, 8, 9, 20150820, {{10, 20151020}}},
        {"mes sin vencimientos con día 31", 10, {1}, 0, 0, 8, 0, 20150831, {{10, 20150930}}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        ++n;
        // Each case has its own payment method, customer and invoice, all numbered n, so the cases
        // don't disturb one another.
        Campos pago{{"COD", n}};
        static const char* fps[] = {"FP1", "FP2", "FP3", "FP4", "FP5", "FP6", "FP7", "FP8", "FP9", "FP10"};
        // Only the terms listed are written. The case without terms leaves all ten columns unset
        // and still gets one receipt, due on the invoice date.
        for (size_t i = 0; i < c.fp.size(); ++i) pago.push_back({fps[i], c.fp[i]});
        Fila(6, pago);
        Fila(10, {{"COD", n}, {"FIJ1", c.fij1}, {"FIJ2", c.fij2}, {"MES1", c.mes1}, {"MES2", c.mes2},
                  {"CCC", "ES7620770024003102575766"}});
        Factura(n, c.tot, n, n, c.fecha);
        GenerarRecibosFactura(2015, "A", n, 0, false);
        const std::vector<Recibo> r = Leidos(n);
        // A different count has to stop the test here, since the loop below indexes the expected
        // receipts by position.
        ASSERT_EQ(r.size(), c.recibos.size()) << c.nombre;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_DOUBLE_EQ(r[i].tot, c.recibos[i].tot) << c.nombre << " #" << i;
            EXPECT_EQ(r[i].fvto, c.recibos[i].fvto) << c.nombre << " #" << i;
        }
    }
    const auto f = Filas("SELECT REC, CLI, CCC, PAG, IMPPEN, MODIMP, COB FROM " + Tabla(28) +
                         " WHERE FAC = 1 AND COD = 1");
    ASSERT_EQ(f.size(), 1u);
    // An uncollected receipt takes the customer's CCC, keeps its whole share in IMPPEN and leaves
    // COB blank.
    EXPECT_EQ(EnteroDe(f[0][1]), 1);
    EXPECT_EQ(TextoDe(f[0][2]), "ES7620770024003102575766");
    EXPECT_DOUBLE_EQ(RealDe(f[0][4]), 33.34);
    EXPECT_EQ(TextoDe(f[0][5]), "*");
    EXPECT_EQ(TextoDe(f[0][6]), "");
}

TEST_P(Recibos, CasosSinRecibosYToleranciaDeAlbaranes) {
    Fila(6, {{"COD", 1}, {"FP1", 30}});
    struct Caso {
        const char* nombre;
        double tot, cobrado;
        bool porAlbaranes, forzar;
        int pag;
        std::vector<double> importes;
    };
    // With collections by delivery note, a remainder of 0.04 gives no receipt unless forced, while
    // 0.05 does; without that setting 0.04 is enough. In binary 250 - 249.95 is not exactly 0.05,
    // so the expected amounts also require rounding to cents. A missing payment method gives no
    // receipts, but a missing customer doesn't prevent them.
    const Caso casos[] = {
        {"cobrada entera", 250, 250, false, false, 1, {}},
        {"resto pequeño de albaranes", 250, 249.96, true, false, 1, {}},
        {"resto pequeño forzado", 250, 249.96, true, true, 1, {0.04}},
        {"cinco céntimos sí", 250, 249.95, true, false, 1, {0.05}},
        {"sin cobros por albaranes", 250, 249.96, false, false, 1, {0.04}},
        {"sin forma de pago", 250, 0, false, false, 77, {}},
        {"cliente que no existe", 20, 0, false, false, 1, {20}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        ++n;
        // The setting lives outside the loop's data and persists between calls, so every case sets
        // it, including those that need it off.
        ParametrosActual().SiCobrosPorAlbaranes = c.porAlbaranes;
        Factura(n, c.tot, c.pag, 999, 20150110);
        GenerarRecibosFactura(2015, "A", n, c.cobrado, c.forzar);
        const std::vector<Recibo> r = Leidos(n);
        ASSERT_EQ(r.size(), c.importes.size()) << c.nombre;
        for (size_t i = 0; i < r.size(); ++i) EXPECT_DOUBLE_EQ(r[i].tot, c.importes[i]) << c.nombre;
    }
    GenerarRecibosFactura(2015, "A", 4242, 0, false);  // no invoice: nothing
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + Tabla(28) + " WHERE FAC = 4242").toInt(), 0);
}

TEST_P(Recibos, CobroAutomaticoHeredaElEnlaceContableYBloqueaLaFactura) {
    Fila(7, {{"COD", 3}, {"CTACON", "572000001"}});
    Fila(6, {{"COD", 1}, {"FP1", 1}, {"FP2", 30}, {"COB", "*"}, {"BAN", 3}, {"GIRO", "*"}, {"TIP", 4}});
    Fila(10, {{"COD", 5}});
    Factura(1, 80, 1, 5, 20150110);
    // These earlier receipts are replaced by two of 40. The first has a document number, 7, so its
    // link must pass to the new receipt with the same COD; the second has 0 and passes nothing,
    // although its PERCON is filled.
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 1}, {"COD", 1}, {"BOR", "*"}, {"PERCON", 2015}, {"SERCON", "X"},
              {"DOCCON", 7}, {"TOT", 99.0}});
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 1}, {"COD", 2}, {"PERCON", 2015}, {"DOCCON", 0}});
    GenerarRecibosFactura(2015, "A", 1, 0, false);
    const auto f = Filas("SELECT COD, TOT, IMPCOB, IMPPEN, COB, FPAG, FVTO, CTACOB, BAN, PERCON, SERCON, DOCCON, REC, "
                         "TIP, BOR FROM " + Tabla(28) + " WHERE FAC = 1 ORDER BY COD");
    ASSERT_EQ(f.size(), 2u);
    for (const QVariantList& r : f) {
        // The payment method's COB mark makes each receipt born collected: the full 40 in IMPCOB,
        // nothing pending, and a payment date equal to the due date. CTACOB comes from the table 7
        // row that the method's BAN points to.
        EXPECT_DOUBLE_EQ(RealDe(r[1]), 40);
        EXPECT_DOUBLE_EQ(RealDe(r[2]), 40);
        EXPECT_DOUBLE_EQ(RealDe(r[3]), 0);
        EXPECT_EQ(TextoDe(r[4]), "*");
        EXPECT_EQ(EnteroDe(r[5]), EnteroDe(r[6]));
        EXPECT_EQ(TextoDe(r[7]), "572000001");
        EXPECT_EQ(EnteroDe(r[8]), 3);
        EXPECT_EQ(TextoDe(r[12]), "*");
        EXPECT_EQ(EnteroDe(r[13]), 4);
        EXPECT_EQ(TextoDe(r[14]), "");  // the replaced removed receipt is gone
    }
    EXPECT_EQ(EnteroDe(f[0][9]), 2015);
    EXPECT_EQ(TextoDe(f[0][10]), "X");
    EXPECT_EQ(EnteroDe(f[0][11]), 7);
    EXPECT_EQ(EnteroDe(f[1][9]), 0);  // not posted: no link carried
    EXPECT_EQ(EnteroDe(f[1][11]), 0);
    EXPECT_EQ(TextoDe(Valor("SELECT BLOCK FROM " + Tabla(19) + " WHERE COD = 1")), "*");
}

TEST_P(Recibos, UnErrorNoDejaLaFacturaAMedias) {
    Fila(6, {{"COD", 1}, {"FP1", 30}, {"FP2", 60}});
    Fila(10, {{"COD", 5}, {"FIJ1", 40}});  // a pay day no month has
    Factura(1, 80, 1, 5, 20150110);
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 1}, {"COD", 1}, {"TOT", 80.0}});
    EXPECT_THROW(GenerarRecibosFactura(2015, "A", 1, 0, false), db::ErrorBD);
    const std::vector<Recibo> r = Leidos(1);
    // The surviving 80 is the old receipt, since the new ones would have been two of 40. Its
    // removal must therefore be undone together with the failed generation.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0].tot, 80);

    // Inside the caller's transaction the receipts go with it.
    Fila(10, {{"COD", 6}});
    Factura(2, 10, 1, 6, 20150110);
    // Generating must join the transaction already open and leave its end to the caller; a commit
    // of its own would let the receipts survive the rollback.
    empresa.Conexion->IniciarTransaccion();
    GenerarRecibosFactura(2015, "A", 2, 0, false);
    empresa.Conexion->Deshacer();
    EXPECT_TRUE(Leidos(2).empty());
}

// The TEST_P bodies run only through an instantiation such as this one, so without it they would
// never be executed.
VKT_MOTORES(Recibos);

}  // namespace
