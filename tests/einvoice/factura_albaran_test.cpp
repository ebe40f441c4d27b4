// The invoice of one delivery note: header from the note and the invoice
// series, the text line and the copied lines, receipts less what the note
// collected, the key of a removed invoice reused, and nothing at all written
// when the key is live or the note was taken by another workstation.
#include <gtest/gtest.h>

#include "EmpresaProcesos.h"
#include "einvoice/FacturaAlbaran.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Turns seeded delivery notes into invoices and checks both sides of the link, the amounts, the
// copied lines and the receipts. The fixture supplies the customer, three invoice series that
// differ in VAT and withholding, and a helper that writes a note with its lines. The first test
// follows successful runs; the second reuses the key of a removed invoice and then tries requests
// that must be refused. For those, the row counts of the tables involved are taken before and
// after, since a refusal must write nothing.
class FacturaDeAlbaran : public EmpresaProcesos {
protected:
    void SetUp() override {
        EmpresaProcesos::SetUp();
        // A skip inside the base SetUp only returns from that function, so without this check the
        // inserts below would run with no engine prepared.
        if (IsSkipped()) return;
        Fila(6, {{"COD", 1}, {"FP1", 30}});
        Fila(10, {{"COD", 7}, {"NOM", "Cliente Siete"}, {"DIR", "Calle 1"}, {"POB", "Soria"}, {"EXTFIS", "Memo fiscal"}});
        // The three invoice series cover the tax variants: A with VAT, R with VAT and 15 %
        // withheld, N without VAT.
        Fila(15, {{"COD", "A"}, {"IVA", "*"}, {"CTA", "7000001"}});
        Fila(15, {{"COD", "R"}, {"IVA", "*"}, {"TIPRET", 1}, {"PORRET", 15.0}});
        Fila(15, {{"COD", "N"}});  // no VAT
        Fila(15, {{"COD", "AL"}, {"GRU", "G1"}});
    }
    // Delivery note cod of series AL with three lines (the third numbered 7).
    void Nota(int cod, double impnet, double iva, const Campos& extra = {}) {
        // The extra fields are appended to the list and replace nothing, so they are meant for
        // columns not already named here, such as IMPCOB, COB or BLOCK.
        Campos c{{"ANO", 2015}, {"SER", "AL"}, {"COD", cod}, {"CLI", 7}, {"PAG", 1}, {"IMPBRU", impnet},
                 {"IMPNET", impnet}, {"TOTBAS", impnet}, {"TOTIVA", iva}, {"TOTREC", 0.0}, {"TOT", impnet + iva},
                 {"BIVA1", impnet}, {"PIVA1", 21.0}, {"CIVA1", iva}, {"OBR", 3}, {"NIF", "12345678Z"}, {"REP", 2},
                 {"COMREP", 5.0}, {"ENT", "Entregado"}, {"TIPPOR", 2}, {"IMPPOR", 4.0}};
        c.insert(c.end(), extra.begin(), extra.end());
        Fila(17, c);
        int k = 0;
        // The jump from 2 to 7 lets the test tell the invoice's own numbering from the note's line
        // number. Braced lists are evaluated left to right, so CAN uses k before FEC advances it.
        // Customer 99 differs from the header's 7 to show which of them is copied.
        for (int lin : {1, 2, 7})
            Fila(18, {{"ANO", 2015}, {"SER", "AL"}, {"COD", cod}, {"LIN", lin}, {"ART", 10 + lin}, {"CAN", 1.0 + k},
                      {"TOT", impnet / 3}, {"DES", "Art " + QString::number(lin)}, {"FEC", 20150203 + k++},
                      {"DESEXT", lin == 2 ? QVariant("larga") : QVariant()}, {"CLI", 99}, {"SILOTE", "*"}});
    }
    // Packs five row counts into one number, two digits each: 3, 1, 4, 1 and 0 give 301040100. It
    // serves for comparing before and after, and needs counts below 100, with the first no higher
    // than 20 to fit an int.
    int Recuento() {
        int n = 0;
        for (int f : {17, 19, 20, 28, 110}) n = n * 100 + Contar(f);
        return n;
    }
};

TEST_P(FacturaDeAlbaran, CabeceraLineasRecibosYEnlaces) {
    ParametrosActual().SiAnalitica = true;
    ParametrosActual().SiCobrosPorAlbaranes = true;
    ParametrosActual().SiCriteriodeCaja = true;
    struct Caso {
        const char* caso;
        const char* serie;
        double impnet, iva;
        Campos extra;
        double tot, cuoret, piva1, recibos;
    };
    // Withholding: 1000 + 210 - 150 = 1060. Series N drops the note's VAT, so 363 becomes 300 and
    // the rate 0. With 40 collected the invoice still totals 100, but its receipts add up to 60.
    // In the last case the COB mark outweighs the amount: 50 of 100 is noted as collected, yet
    // nothing is left to claim.
    const Caso casos[] = {
        {"con IVA", "A", 300, 63, {}, 363, 0, 21, 363},
        {"retención del 15 % sobre 1000", "R", 1000, 210, {}, 1060, 150, 21, 1060},
        {"serie sin IVA", "N", 300, 63, {}, 300, 0, 0, 300},
        {"cobrados 40 de 100", "A", 100, 0, {{"IMPCOB", 40.0}}, 100, 0, 21, 60},
        {"cobrado entero", "A", 100, 0, {{"IMPCOB", 50.0}, {"COB", "*"}}, 100, 0, 21, 0},
    };
    // The list starts with an old message to show that the call empties it.
    TErrores errores{"de antes"};
    int cod = 0;
    for (const Caso& c : casos) {
        ++cod;
        Nota(cod, c.impnet, c.iva, c.extra);
        ASSERT_TRUE(GenerarFacturaAlbaran(2015, "AL", cod, 2015, c.serie, 50 + cod, 20150301, errores)) << c.caso;
        EXPECT_TRUE(errores.isEmpty());
        const QVariantList f{2015, c.serie, 50 + cod};
        EXPECT_DOUBLE_EQ(Real(19, "TOT", f), c.tot) << c.caso;
        EXPECT_DOUBLE_EQ(Real(19, "CUORET", f), c.cuoret) << c.caso;
        EXPECT_DOUBLE_EQ(Real(19, "BASRET", f), c.cuoret ? c.impnet : 0) << c.caso;
        EXPECT_DOUBLE_EQ(Real(19, "PIVA1", f), c.piva1) << c.caso;
        EXPECT_DOUBLE_EQ(Real(19, "BIVA1", f), c.impnet) << c.caso;
        EXPECT_DOUBLE_EQ(Real(19, "TOTIVA", f), c.piva1 ? c.iva : 0) << c.caso;
        EXPECT_NEAR(RealDe(Valor("SELECT SUM(TOT) FROM " + Tabla(28) + " WHERE SER = ? AND FAC = ?", {c.serie, 50 + cod})),
                    c.recibos, 1e-9)
            << c.caso;
        EXPECT_EQ(Texto(19, "NOM", f), "Cliente Siete");
        EXPECT_EQ(Texto(19, "DIREXT", f), "Memo fiscal");
        EXPECT_EQ(Texto(19, "CRICAJ", f), "*");
        EXPECT_EQ(Real(19, "CLAOP", f), 1);
        EXPECT_EQ(Real(19, "FEC", f), 20150301);
        EXPECT_EQ(Real(19, "IMPPOR", f), 4);
        EXPECT_EQ(Real(19, "ALB", f), cod);
        EXPECT_EQ(Texto(19, "SERALB", f), "AL");
        const QVariantList a{2015, "AL", cod};
        // The link is stored on both sides: the invoice names the note in ALB and SERALB, and the
        // note names the invoice and is blocked.
        EXPECT_EQ(Texto(17, "BLOCK", a), "*");
        EXPECT_EQ(Texto(17, "SERFAC", a), c.serie);
        EXPECT_EQ(Real(17, "FAC", a), 50 + cod);
    }
    // The lines of the first one: the text line, then the note's lines in order.
    const auto l = Filas("SELECT LIN, DES, DESEXT, ART, LALB, FEC, OBR, CLI, CALB, SILOTE FROM " + Tabla(20) +
                         " WHERE SER = 'A' AND COD = 51 ORDER BY LIN");
    ASSERT_EQ(l.size(), 4u);
    // The helper sets no date on the note's header; 03/02/2015 is the date of its first line.
    EXPECT_EQ(TextoDe(l[0][1]), "Alb Nº AL/1 Fecha: 03/02/2015");
    EXPECT_EQ(TextoDe(l[0][2]), "Alb Nº AL/1 Fecha: 03/02/2015");
    EXPECT_EQ(EnteroDe(l[0][3]), 0);
    // Invoice lines are renumbered 1 to 4, while LALB keeps the number in the note: 7 for the last
    // one and 0 for the text line, which comes from no line.
    const int lalb[] = {0, 1, 2, 7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(EnteroDe(l[i][0]), i + 1);
        EXPECT_EQ(EnteroDe(l[i][4]), lalb[i]);
        EXPECT_EQ(EnteroDe(l[i][5]), 20150301);
        EXPECT_EQ(EnteroDe(l[i][6]), 3);
        EXPECT_EQ(EnteroDe(l[i][7]), 7);  // the note's customer
        EXPECT_EQ(EnteroDe(l[i][8]), 1);
    }
    EXPECT_EQ(TextoDe(l[2][2]), "larga");
    EXPECT_EQ(TextoDe(l[1][1]), "Art 1");
    EXPECT_EQ(TextoDe(l[3][9]), "*");
    EXPECT_EQ(Contar(110, "SER = 'A' AND COD = 51"), 1);
}

TEST_P(FacturaDeAlbaran, ClaveReutilizadaOcupadaOAlbaranYaFacturado) {
    TErrores errores;
    // A removed invoice posted to accounting, with two lines and a receipt.
    Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", 8}, {"BOR", "*"}, {"PERCON", 2015}, {"SERCON", "V"},
              {"DOCCON", 12}, {"TOT", 999.0}});
    for (int lin : {1, 2, 3, 4, 5}) Fila(20, {{"ANO", 2015}, {"SER", "A"}, {"COD", 8}, {"LIN", lin}, {"DES", "vieja"}});
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 8}, {"COD", 2}, {"TOT", 999.0}});
    Nota(1, 300, 63);
    ASSERT_TRUE(GenerarFacturaAlbaran(2015, "AL", 1, 2015, "A", 8, 20150301, errores));
    const QVariantList f{2015, "A", 8};
    // The reused key keeps the accounting reference of the removed invoice while the mark and the
    // total are renewed.
    EXPECT_EQ(Real(19, "DOCCON", f), 12);
    EXPECT_EQ(Real(19, "PERCON", f), 2015);
    EXPECT_EQ(Texto(19, "SERCON", f), "V");
    EXPECT_EQ(Texto(19, "BOR", f), "");
    EXPECT_EQ(Real(19, "TOT", f), 363);
    EXPECT_EQ(Contar(20, "COD = 8"), 4);
    EXPECT_EQ(Contar(20, "DES = 'vieja'"), 0);
    EXPECT_EQ(Contar(28, "FAC = 8"), 1);
    EXPECT_EQ(Real(28, "TOT", {2015, "A", 8, 1}), 363);

    // Nothing changes anywhere, and the user is told why.
    Nota(2, 100, 21);
    Nota(3, 100, 21, {{"BLOCK", "*"}});
    // Invoice 8 counts as live now because the run above revived it. A note that does not exist is
    // refused without a message, unlike the other two.
    const struct {
        const char* caso;
        int nota, factura;
        const char* linea1;
        const char* linea2;
    } rechazos[] = {
        {"factura viva", 2, 8, "Error al generar la factura", "La factura ya existe"},
        {"albarán ya facturado", 3, 9, "El albaran Nº 2015.AL.3 no se facturará.", "Ha sido facturado desde otro terminal"},
        {"albarán que no existe", 4, 9, nullptr, nullptr},
    };
    for (const auto& r : rechazos) {
        avisos.Mensajes.clear();
        const int antes = Recuento();
        EXPECT_FALSE(GenerarFacturaAlbaran(2015, "AL", r.nota, 2015, "A", r.factura, 20150302, errores)) << r.caso;
        EXPECT_EQ(Recuento(), antes) << r.caso;
        // Row counts would not reveal an invoice overwritten in place, so the total of invoice 8
        // must still be that of note 1.
        EXPECT_EQ(Real(19, "TOT", f), 363) << r.caso;
        EXPECT_EQ(Texto(17, "SERFAC", {2015, "AL", r.nota}), "") << r.caso;
        if (r.linea1) {
            EXPECT_EQ(avisos.Mensajes, QStringList{QString(r.linea1) + " / " + r.linea2}) << r.caso;
        } else {
            EXPECT_TRUE(avisos.Mensajes.empty()) << r.caso;
        }
    }
}

VKT_MOTORES(FacturaDeAlbaran);

}  // namespace
