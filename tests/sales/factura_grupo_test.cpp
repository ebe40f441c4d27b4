// The invoice of a group of delivery notes: the copied lines, the VAT groups
// merged and sorted, the regimes, freight, withholding and collections, a
// fifth rate refused, and the notes another workstation took left out.
#include <gtest/gtest.h>

#include "einvoice/EmpresaProcesos.h"
#include "sales/CopiaAlbaranes.h"
#include "sales/FacturaGrupo.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// One VAT slot of a delivery note: its base, and the VAT and surcharge rates in percent.
struct Hueco {
    double base, iva, rec;
};

// Nota writes a delivery note with its lines, Escribir invoices a group of them, and listas
// gathers what the runs report. listas is not emptied between calls, so within one test it adds up
// over all the invoices written.
class FacturaGrupo : public EmpresaProcesos {
protected:
    void SetUp() override {
        EmpresaProcesos::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the rows
        // below would be written to a company that was never prepared.
        if (IsSkipped()) return;
        Fila(6, {{"COD", 1}, {"FP1", 30}});
        Fila(10, {{"COD", 7}, {"NOM", "Ordinario"}, {"FACE", "*"}});
        Fila(10, {{"COD", 8}, {"NOM", "Recargo"}, {"REGFIS", 2}});
        Fila(10, {{"COD", 9}, {"NOM", "Sin IVA"}, {"REGFIS", 3}});
        Fila(15, {{"COD", "A"}, {"IVA", "*"}});
    }
    // Note cod of series AL with one line per VAT slot of the note.
    void Nota(int cod, int cli, const std::vector<Hueco>& huecos, const Campos& extra = {}) {
        // The field names of the four slots a note has; huecos must not hold more than four
        // entries, or the index runs past this table.
        static const char* const slot[4][3] = {
            {"BIVA1", "PIVA1", "PREC1"}, {"BIVA2", "PIVA2", "PREC2"},
            {"BIVA3", "PIVA3", "PREC3"}, {"BIVA4", "PIVA4", "PREC4"}};
        double base = 0, cuota = 0;
        Campos c{{"ANO", 2015}, {"SER", "AL"}, {"COD", cod}, {"CLI", cli}, {"PAG", 1}};
        for (size_t k = 0; k < huecos.size(); ++k) {
            base += huecos[k].base;
            // The note's total is not rounded: a base of 100 at 21 and 5.2 gives 26.2 of tax and a
            // TOT of 126.2.
            cuota += huecos[k].base * (huecos[k].iva + huecos[k].rec) / 100;
            c.push_back({slot[k][0], huecos[k].base});
            c.push_back({slot[k][1], huecos[k].iva});
            c.push_back({slot[k][2], huecos[k].rec});
        }
        c.insert(c.end(), {{"IMPBRU", base}, {"IMPNET", base}, {"TOTBAS", base}, {"TOT", base + cuota}});
        // An extra field replaces the one already in the list, so that no column is given twice;
        // QByteArray makes the names compare by their text, not by address.
        for (const auto& e : extra) {
            auto igual = std::find_if(c.begin(), c.end(), [&](const auto& x) { return QByteArray(x.first) == e.first; });
            if (igual != c.end()) igual->second = e.second;
            else c.push_back(e);
        }
        Fila(17, c);
        // Lines are numbered 1, 3, 5, 7, with gaps, so that a test can tell renumbered lines from
        // copied numbers. The date is 10 January plus cod, which stays a real date up to cod 21.
        for (size_t k = 0; k < huecos.size(); ++k)
            Fila(18, {{"ANO", 2015}, {"SER", "AL"}, {"COD", cod}, {"LIN", int(k) * 2 + 1}, {"ART", 1},
                      {"TOT", huecos[k].base}, {"FEC", 20150110 + cod}, {"CLI", cli}});
    }
    // Invoices the given notes of series AL into invoice numero of series A, dated 31 January 2015
    // and with work 4. conIVA replaces whatever the series data brought.
    bool Escribir(int numero, const std::vector<int>& notas, bool conIVA = true, int tipoRet = 0, double porRet = 0) {
        DatosFacturaGrupo d = DatosSerieFacturacion(2015, "A", numero, 20150131, 4);
        d.ConIVA = conIVA;
        d.TipoRetGen = tipoRet;
        d.PorRetGen = porRet;
        std::vector<ClaveAlbaran> claves;
        for (int n : notas) claves.push_back({2015, "AL", n});
        return EscribirFacturaGrupo(d, claves, listas);
    }
    ListasFacturacion listas;
};

TEST_P(FacturaGrupo, GruposDeIVARegimenesPortesRetencionYCobros) {
    ParametrosActual().SiCobrosPorAlbaranes = true;
    struct Caso {
        const char* caso;
        std::vector<std::pair<int, std::vector<Hueco>>> notas;  // customer, slots
        // Matched to notas by position; it may be shorter, and the notes beyond its end get no
        // extra fields.
        std::vector<Campos> extra;
        bool conIVA;
        int tipoRet;
        std::vector<double> biva, piva, civa, crec;
        // recibos is the sum of the receipts the invoice should leave in file 28, that is, what is
        // still to be collected.
        double tot, totiva, totrec, recibos;
    };
    // The 50 at 0 % is a real group with a base, unlike the empty slots after it. Merged with v21
    // the groups come out by falling rate, 21, 10 and 0, whichever note came first: 350 of bases
    // plus 42 and 10 of VAT make 402.
    const std::vector<Hueco> v10y0{{100, 10, 0}, {50, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const std::vector<Hueco> v21{{200, 21, 0}, {0, 0, 0}};
    // The withholding case takes 15 from 121, leaving 106. In the cent cases VAT is worked out on
    // the summed base: 21 % of 0.21 rounds to 0.04, where three notes rounded alone would give
    // 0.03. The invoice is thus 0.25 against 0.24 collected; that cent is dropped when all the
    // notes are marked COB, but stays as a receipt of 0.01 when one was collected through its
    // receipts.
    const Caso casos[] = {
        {"10 y 0 antes que 21", {{7, v10y0}, {7, v21}}, {}, true, 0, {200, 100, 50, 0}, {21, 10, 0, 0}, {42, 10, 0, 0},
         {0, 0, 0, 0}, 402, 52, 0, 402},
        {"21 antes que 10 y 0", {{7, v21}, {7, v10y0}}, {}, true, 0, {200, 100, 50, 0}, {21, 10, 0, 0}, {42, 10, 0, 0},
         {0, 0, 0, 0}, 402, 52, 0, 402},
        {"recargo", {{8, {{100, 21, 5.2}}}}, {}, true, 0, {100, 0, 0, 0}, {21, 0, 0, 0}, {21, 0, 0, 0}, {5.2, 0, 0, 0},
         126.2, 21, 5.2, 126.2},
        {"cliente sin IVA", {{9, {{100, 21, 0}}}}, {}, true, 0, {100, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
         {0, 0, 0, 0}, 100, 0, 0, 100},
        {"serie sin IVA", {{8, {{100, 21, 5.2}}}}, {}, false, 0, {100, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
         {0, 0, 0, 0}, 100, 0, 0, 100},
        {"retención del 15 %", {{7, {{100, 21, 0}}}}, {}, true, 1, {100, 0, 0, 0}, {21, 0, 0, 0}, {21, 0, 0, 0},
         {0, 0, 0, 0}, 106, 21, 0, 106},
        {"cuotas sobre las bases sumadas, todo cobrado", {{7, {{0.07, 21, 0}}}, {7, {{0.07, 21, 0}}}, {7, {{0.07, 21, 0}}}},
         {{{"COB", "*"}, {"TOT", 0.08}}, {{"COB", "*"}, {"TOT", 0.08}}, {{"COB", "*"}, {"TOT", 0.08}}}, true, 0,
         {0.21, 0, 0, 0}, {21, 0, 0, 0}, {0.04, 0, 0, 0}, {0, 0, 0, 0}, 0.25, 0.04, 0, 0},
        {"una nota cobrada por sus recibos fuerza el resto", {{7, {{0.07, 21, 0}}}, {7, {{0.07, 21, 0}}}, {7, {{0.07, 21, 0}}}},
         {{{"COB", "*"}, {"TOT", 0.08}}, {{"COB", "*"}, {"TOT", 0.08}}, {{"IMPCOB", 0.08}}}, true, 0,
         {0.21, 0, 0, 0}, {21, 0, 0, 0}, {0.04, 0, 0, 0}, {0, 0, 0, 0}, 0.25, 0.04, 0, 0.01},
    };
    // Both counters run on through the cases, so no note or invoice key is used twice in the same
    // company.
    int cod = 0, numero = 0;
    for (const Caso& c : casos) {
        ++numero;
        std::vector<int> notas;
        for (size_t i = 0; i < c.notas.size(); ++i) {
            Nota(++cod, c.notas[i].first, c.notas[i].second, i < c.extra.size() ? c.extra[i] : Campos{});
            notas.push_back(cod);
            // Having exactly one extra field is what marks such a note, here IMPCOB alone; any new
            // case with a single extra field would get this receipt too.
            if (i < c.extra.size() && c.extra[i].size() == 1)  // collected through its receipts
                Fila(103, {{"ANO", 2015}, {"SER", "AL"}, {"FAC", cod}, {"COD", 1}, {"IMPCOB", 0.08}});
        }
        std::reverse(notas.begin(), notas.end());  // the order handed over does not matter
        // The 15 % is passed in each case, but withholds nothing while the type is 0, as the
        // CUORET check below confirms.
        ASSERT_TRUE(Escribir(numero, notas, c.conIVA, c.tipoRet, 15)) << c.caso;
        const QVariantList f{2015, "A", numero};
        for (int g = 0; g < 4; ++g) {
            const QByteArray n = QByteArray::number(g + 1);
            EXPECT_DOUBLE_EQ(Real(19, ("BIVA" + n).constData(), f), c.biva[g]) << c.caso << " " << g;
            EXPECT_DOUBLE_EQ(Real(19, ("PIVA" + n).constData(), f), c.piva[g]) << c.caso << " " << g;
            EXPECT_DOUBLE_EQ(Real(19, ("CIVA" + n).constData(), f), c.civa[g]) << c.caso << " " << g;
            EXPECT_DOUBLE_EQ(Real(19, ("CREC" + n).constData(), f), c.crec[g]) << c.caso << " " << g;
        }
        EXPECT_DOUBLE_EQ(Real(19, "TOT", f), c.tot) << c.caso;
        EXPECT_DOUBLE_EQ(Real(19, "TOTIVA", f), c.totiva) << c.caso;
        EXPECT_DOUBLE_EQ(Real(19, "TOTREC", f), c.totrec) << c.caso;
        EXPECT_DOUBLE_EQ(Real(19, "CUORET", f), c.tipoRet ? 15 : 0) << c.caso;
        EXPECT_NEAR(RealDe(Valor("SELECT SUM(TOT) FROM " + Tabla(28) + " WHERE FAC = ?", {numero})), c.recibos, 1e-9)
            << c.caso;
        for (int n : notas) {
            EXPECT_EQ(Texto(17, "BLOCK", {2015, "AL", n}), "*") << c.caso;
            EXPECT_EQ(Real(17, "FAC", {2015, "AL", n}), numero) << c.caso;
        }
    }
    // One entry per case, since each of them wrote its invoice into the same lists.
    EXPECT_EQ(listas.FacImprimir.size(), std::size(casos));
}

TEST_P(FacturaGrupo, LineasCabeceraYPortesDeVariosAlbaranes) {
    // The two notes differ in the header fields to show how each is combined. BULTOS and DTOCLI
    // are added up, M3 is added and rounded to three decimals (1.0004 + 2.0002 gives 3.001), and
    // NIF and ENT come from the note with the lowest number.
    Nota(1, 7, {{100, 21, 0}}, {{"TIPPOR", 2}, {"IMPPOR", 5.0}, {"AGETRA", 3}, {"BULTOS", 2}, {"M3", 1.0004},
                                {"NIF", "B1"}, {"ENT", "Primero"}, {"PORDTO", 5.0}, {"DTOCLI", 1.0}});
    Nota(2, 7, {{50, 21, 0}, {30, 21, 0}}, {{"TIPPOR", 1}, {"IMPPOR", 7.0}, {"BULTOS", 3}, {"M3", 2.0002},
                                              {"NIF", "B2"}, {"ENT", "Segundo"}, {"PORDTO", 5.0}, {"DTOCLI", 2.0}});
    // The line carries customer 5 while its note has 7, so the copy shows that the line's own
    // customer is kept. Its zero date also tests the heading of a note without a date.
    Fila(18, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 3}, {"LIN", 4}, {"ART", 9}, {"FEC", 0}, {"CLI", 5},
              {"DESEXT", "memo"}});
    Fila(17, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 3}, {"CLI", 7}, {"PAG", 1}, {"PORDTO", 5.0}});
    Fila(17, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 4}, {"CLI", 7}, {"PAG", 1}, {"PORDTO", 5.0}});  // no lines
    // E-invoicing is switched on here, so that customer 7, marked in FACE, reaches FacEGenerar.
    ParametrosActual().SiFacturae = true;
    empresa.App->TipoCertificado = 1;
    ASSERT_TRUE(Escribir(1, {4, 2, 3, 1}));
    const QVariantList f{2015, "A", 1};
    EXPECT_EQ(listas.FacImprimir, std::vector<int>{1});
    EXPECT_EQ(listas.FacEGenerar, std::vector<int>{1});      // a customer with e-invoices
    EXPECT_EQ(listas.FacComprobarIVA, std::vector<int>{1});  // no VAT type of 21 % in force
    EXPECT_EQ(Real(19, "IMPPOR", f), 5);      // type-2 freight only
    EXPECT_EQ(Real(19, "TIPPOR", f), 1);      // the last type given
    EXPECT_EQ(Real(19, "AGETRA", f), 3);
    EXPECT_EQ(Real(19, "BULTOS", f), 5);
    EXPECT_DOUBLE_EQ(Real(19, "M3", f), 3.001);
    EXPECT_EQ(Texto(19, "NIF", f), "B1");     // of the first note
    EXPECT_EQ(Texto(19, "ENT", f), "Primero");
    EXPECT_EQ(Real(19, "DTOCLI", f), 3);
    EXPECT_EQ(Real(19, "PORDTO", f), 5);
    EXPECT_EQ(Texto(19, "MOD", f), "*");
    EXPECT_EQ(Texto(19, "NOM", f), "Ordinario");
    EXPECT_EQ(Real(19, "OBR", f), 4);
    EXPECT_EQ(Real(19, "BIVA1", f), 180);
    const auto l = Filas("SELECT LIN, DES, ART, CALB, LALB, FEC, OBR, CLI, DESEXT FROM " + Tabla(20) +
                         " WHERE COD = 1 ORDER BY LIN");
    // Each note with lines opens with a heading line, which has lalb 0 and no customer, followed
    // by its own lines. Note 4 has no lines and gets no heading either.
    const struct {
        const char* des;
        int calb, lalb, cli;
    } esperadas[] = {
        {"Alb Nº 2015/AL/1 fecha: 11/01/2015", 1, 0, 0}, {"", 1, 1, 7},
        {"Alb Nº 2015/AL/2 fecha: 12/01/2015", 2, 0, 0}, {"", 2, 1, 7}, {"", 2, 3, 7},
        {"Alb Nº 2015/AL/3 fecha:", 3, 0, 0},            {"", 3, 4, 5},
    };
    ASSERT_EQ(l.size(), std::size(esperadas));
    for (size_t i = 0; i < l.size(); ++i) {
        // Lines are numbered from 1 without gaps across the whole invoice; the number in the note
        // survives in LALB.
        EXPECT_EQ(EnteroDe(l[i][0]), int(i) + 1);
        EXPECT_EQ(TextoDe(l[i][1]), esperadas[i].des) << i;
        EXPECT_EQ(EnteroDe(l[i][3]), esperadas[i].calb) << i;
        EXPECT_EQ(EnteroDe(l[i][4]), esperadas[i].lalb) << i;
        EXPECT_EQ(EnteroDe(l[i][5]), 20150131) << i;
        EXPECT_EQ(EnteroDe(l[i][6]), 4) << i;
        EXPECT_EQ(EnteroDe(l[i][7]), esperadas[i].cli) << i;
        // A heading repeats its text in DESEXT; of the copied lines, only the last one, from note
        // 3, brings a memo.
        EXPECT_EQ(TextoDe(l[i][8]), esperadas[i].lalb ? (i == 6 ? "memo" : "") : esperadas[i].des) << i;
    }
    // Without a date the text ends in a blank, which is no longer there in the DES read back
    // above.
    EXPECT_EQ(TextoLineaAlbaran(2015, "AL", 3, 0), "Alb Nº 2015/AL/3 fecha: ");
    EXPECT_EQ(Texto(17, "BLOCK", {2015, "AL", 4}), "*");  // invoiced although it had no lines
}

TEST_P(FacturaGrupo, QuintoTipoClaveOcupadaYAlbaranesDeOtroTerminal) {
    Nota(1, 7, {{10, 21, 0}, {10, 10, 0}, {10, 4, 0}, {10, 0, 0}});
    Nota(2, 7, {{10, 5.5, 0}});
    // Packs three counts into one number: invoices, invoice lines and blocked notes. They stay
    // apart while the last two are below 100.
    const auto recuento = [&] { return Contar(19) * 10000 + Contar(20) * 100 + Contar(17, "BLOCK = '*'"); };
    const int antes = recuento();
    EXPECT_FALSE(Escribir(1, {1, 2}));
    EXPECT_EQ(avisos.Mensajes, QStringList{"El documento no admite más de cuatro tipos de I.V.A. distintos: el 5,5% "
                                           "no se puede aplicar / "});
    // The refused group leaves no invoice or line behind and blocks neither note.
    EXPECT_EQ(recuento(), antes);

    // A removed invoice gives its number and its link; a live one refuses the group.
    Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", 5}, {"BOR", "*"}, {"DOCCON", 33}, {"PERCON", 2015}, {"SERCON", "V"}});
    Fila(20, {{"ANO", 2015}, {"SER", "A"}, {"COD", 5}, {"LIN", 9}, {"DES", "vieja"}});
    Nota(3, 7, {{10, 21, 0}});
    Nota(4, 7, {{10, 21, 0}}, {{"BLOCK", "*"}, {"FAC", 77}});  // taken by another workstation
    avisos.Mensajes.clear();
    // One free note is enough for the invoice to be written; note 4 is reported and left out.
    ASSERT_TRUE(Escribir(5, {3, 4}));
    EXPECT_EQ(avisos.Mensajes,
              QStringList{"El albaran Nº 2015.AL.4 no se facturará. / Ha sido facturado desde otro terminal"});
    EXPECT_EQ(Real(19, "DOCCON", {2015, "A", 5}), 33);
    EXPECT_EQ(Texto(19, "SERCON", {2015, "A", 5}), "V");
    EXPECT_EQ(Real(19, "BIVA1", {2015, "A", 5}), 10);
    EXPECT_EQ(Contar(20, "COD = 5"), 2);
    EXPECT_EQ(Real(17, "FAC", {2015, "AL", 4}), 77);

    Nota(6, 7, {{10, 21, 0}});
    avisos.Mensajes.clear();
    // Invoice 5 is live again after the run above, so its number is refused and note 6 stays free.
    EXPECT_FALSE(Escribir(5, {6}));
    EXPECT_EQ(avisos.Mensajes, QStringList{"Error al generar la factura / La factura ya existe"});
    EXPECT_EQ(Texto(17, "BLOCK", {2015, "AL", 6}), "");
    // Every note lost: nothing written, the removed invoice stays as it was.
    Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", 7}, {"BOR", "*"}, {"DOCCON", 34}});
    avisos.Mensajes.clear();
    EXPECT_FALSE(Escribir(7, {4}));
    EXPECT_EQ(avisos.Mensajes,
              QStringList{"El albaran Nº 2015.AL.4 no se facturará. / Ha sido facturado desde otro terminal"});
    EXPECT_EQ(Texto(19, "BOR", {2015, "A", 7}), "*");
    EXPECT_EQ(Real(19, "DOCCON", {2015, "A", 7}), 34);
    // Only the run that succeeded adds its number; the three refused ones leave the lists alone.
    EXPECT_EQ(listas.FacImprimir, std::vector<int>{5});
}

VKT_MOTORES(FacturaGrupo);

}  // namespace
