// The commission listing by representative (TF61) on desktop tables and
// Firebird: per-document commission totalised and detailed, commission by
// conditions on the lines, the collected rule by invoice receipts and by
// delivery note, and the outputs (PDF text, spreadsheet, mail).
#include <gtest/gtest.h>

#include "comun/CorreoPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/Informes.h"
#include "reports/TF61.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Each test fills numbered tables through the row helpers, opens form 61, sets its entries and
// starts a run with Barra1Funcion(1). The base fixture gathers each run in runs, and Filas
// flattens the work rows of the newest one into strings to compare. Functions 3, 4 and 5 take the
// same selection to the PDF, the spreadsheet and the mail. Runs are not cleared between calls, so
// their count grows within a test.
class Comisiones : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({8, 9, 10, 12, 13, 15, 17, 18, 19, 20, 21, 28, 108})) GTEST_SKIP() << motivo_;
        PrepararTemporal(TF61::kTemporal);
        RegistrarRepresentantes();
        // PORCOM is the representative's own percentage. The test on conditions falls back to this
        // 1 % for the article that has no rule.
        Fila(21, {{"COD", 2}, {"NOM", "Ana Ruiz"}, {"PORCOM", 1}});
        Fila(21, {{"COD", 3}, {"NOM", "Luis Gil"}, {"PORCOM", 2}});
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}});
        Fila(9, {{"COD", 10}, {"NOM", "Tornillo"}, {"FAM", 1}});
        Fila(9, {{"COD", 11}, {"NOM", "Tuerca"}, {"FAM", 2}});
    }
    // A null fac leaves the three invoice fields at 0, blank and 0, which means not invoiced yet.
    // The date is built by adding cod to 20150110, so number 1 falls on 20150111 and cod must stay
    // at 21 or below to remain a January date.
    void Albaran(int cod, int rep, double neto, double comrep, const QVariant& fac = QVariant(), const char* cob = "") {
        Fila(17, {{"ANO", 2015}, {"SER", "A"}, {"COD", cod}, {"FEC", 20150110 + cod}, {"CLI", 7}, {"NOM", "Bazar Luna"},
                  {"REP", rep}, {"IMPNET", neto}, {"COMREP", comrep}, {"COB", cob}, {"ANOFAC", fac.isNull() ? 0 : 2015},
                  {"SERFAC", fac.isNull() ? "" : "A"}, {"FAC", fac.isNull() ? 0 : fac.toInt()}});
    }
    void Factura(int cod, int rep, double neto, double comrep, double dto = 0) {
        Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", cod}, {"FEC", 20150120}, {"CLI", 7}, {"NOM", "Bazar Luna"},
                  {"REP", rep}, {"IMPNET", neto}, {"COMREP", comrep}, {"PORDTO", dto}});
    }
    // The line total goes in before the header discount: with PORDTO at 10, a TOT of 200 is
    // expected in the listing as 180.
    void LineaFactura(int cod, int lin, int art, double tot) {
        Fila(20, {{"ANO", 2015}, {"SER", "A"}, {"COD", cod}, {"LIN", lin}, {"ART", art}, {"FEC", 20150120}, {"TOT", tot}});
    }
    // Whether an invoice counts as collected hangs on IMPPEN, the amount still pending, and on the
    // cancel mark, so TOT can stay fixed at 50.
    void Recibo(int fac, int cod, double pendiente, const char* anulado = "") {
        Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", fac}, {"COD", cod}, {"CLI", 7}, {"TOT", 50}, {"IMPPEN", pendiente},
                  {"ANUL", anulado}});
    }
    // The cast gives null when the registry returns nothing or another form, so every test asserts
    // the pointer before using it.
    std::unique_ptr<TF61> Abrir() {
        std::unique_ptr<TF61> f(dynamic_cast<TF61*>(CrearFormulario(61)));
        if (f) Mostrar(*f);
        return f;
    }
    // The work rows of the last run as COD|ART|LIN and the fields asked.
    QStringList Filas(const QStringList& campos) const {
        QStringList r;
        // Without any run there is no back() to read; an empty list makes the comparison fail
        // instead.
        if (runs.empty()) return r;
        const RunListado& run = runs.back();
        for (int i = 0; i < run.Tabla.size(); ++i) {
            QStringList v;
            for (const QString& c : QStringList{"COD", "ART", "LIN"} + campos) v << run.Campo(i, c);
            r << v.join('|');
        }
        return r;
    }
};

TEST_P(Comisiones, PorDocumentoTotalizadoYDetallado) {
    Albaran(1, 2, 100, 5);
    Albaran(2, 2, 50, 10);
    Albaran(3, 0, 70, 10);  // without representative: never counts
    auto f = Abrir();
    ASSERT_TRUE(f);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Titulo, "Comisiones por Representante  (Totalizado)");
    EXPECT_EQ(runs[0].Lineas, "|||Todos los Movimientos");
    // Both documents fall into one row: 5 % of 100 plus 10 % of 50 gives 10, and POR is worked
    // back from the sums, 10 / 150 = 6.67 %.
    EXPECT_EQ(Filas({"TOT", "IMP", "POR", "NOM"}), QStringList{"2|1|1|150|10|6.67|Ana Ruiz"});
    f->Tipo->SetVe(2);
    f->Representante->SetValor(2);
    f->Serie->SetValor("A");
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].Lineas, "|Serie: A Serie A|Rep: 2.Ana Ruiz|Todos los Movimientos");
    // Detailed, each document keeps its own percentage and LIN numbers the rows within the
    // representative.
    EXPECT_EQ(Filas({"TOT", "IMP", "POR", "VEN"}), (QStringList{"2|1|1|100|5|5|2015/A/1", "2|1|2|50|5|10|2015/A/2"}));
    EXPECT_FALSE(FilasCon("Representante: 2").isEmpty()) << runs[1].Filas.join("\n").toStdString();
    // An empty kind is the first listing.
    f->Tipo->SetVe(0);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(Filas({"TOT", "IMP"}), QStringList{"2|1|1|150|10"});
}

TEST_P(Comisiones, PorCondicionesSobreLasLineas) {
    // With kind 2 the percentage comes from table 108 and the invoice lines. The invoice below has
    // a net amount and COMREP of 0, so nothing can come from its header.
    ParametrosActual().TipoComision = 2;
    Factura(1, 2, 0, 0, 10);
    LineaFactura(1, 1, 10, 200);
    LineaFactura(1, 2, 11, 100);
    LineaFactura(1, 3, 0, 999);  // without article: never counts
    // The rule covers article 10 only. Article 11 has none and drops to the representative's
    // PORCOM.
    Fila(108, {{"COD", 2}, {"LIN", 1}, {"ART", 10}, {"POR", 3}});
    auto f = Abrir();
    ASSERT_TRUE(f);
    f->Calculado->SetVe(2);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    // 180 at 3 % and 90 at the representative's own 1 %.
    EXPECT_EQ(Filas({"TOT", "IMP", "POR"}), QStringList{"2|1|1|270|6.3|2.33"});
    f->Tipo->SetVe(2);
    f->Barra1Funcion(1);
    // One row per article, with the representative's totals 270 and 6.3 repeated on each. The 10 %
    // discount turns 200 and 100 into 180 and 90, which earn 5.4 and 0.9.
    EXPECT_EQ(Filas({"NOMART", "TOTART", "IMPART", "PORART", "TOT", "IMP"}),
              (QStringList{"2|10|1|Tornillo|180|5.4|3|270|6.3", "2|11|1|Tuerca|90|0.9|1|270|6.3"}));
    f->Tipo->SetVe(3);
    f->Barra1Funcion(1);
    EXPECT_EQ(Filas({"TOTART", "VEN", "TOTLIN"}),
              (QStringList{"2|10|1|180|2015.A.1|180", "2|11|1|90|2015.A.1|90"}));
    EXPECT_EQ(runs.back().Titulo, "Comisiones por Representante  (Detallado por Documento)");
}

TEST_P(Comisiones, CobradoPorRecibosYPorAlbaran) {
    Factura(1, 2, 100, 5);
    Factura(2, 2, 40, 10);
    // Invoice 1 has one receipt paid and one with 25 pending, so it is not collected. Invoice 2
    // has only a cancelled receipt, so it is, and 10 % of 40 gives 4.
    Recibo(1, 1, 0);
    Recibo(1, 2, 25);
    Recibo(2, 1, 40, "*");  // cancelled: nothing left to collect
    auto f = Abrir();
    ASSERT_TRUE(f);
    f->Calculado->SetVe(2);
    f->Estado->SetVe(2);
    f->Barra1Funcion(1);
    EXPECT_EQ(runs.back().Lineas.section('|', 3), "Movimientos Cobrados");
    EXPECT_EQ(Filas({"TOT", "IMP"}), QStringList{"2|1|1|40|4"});
    // With nothing pending, invoice 1 joins in: 100 + 40 = 140 and 5 + 4 = 9.
    Insertar("UPDATE " + Tabla(28) + " SET IMPPEN = 0 WHERE FAC = 1", {});
    f->Barra1Funcion(1);
    EXPECT_EQ(Filas({"TOT", "IMP"}), QStringList{"2|1|1|140|9"});

    // Delivery notes: through the invoice made from them, or their own flag.
    Albaran(1, 3, 10, 10, 1);
    Albaran(2, 3, 20, 10, QVariant(), "*");
    Albaran(3, 3, 30, 10);
    Insertar("UPDATE " + Tabla(28) + " SET IMPPEN = 5 WHERE FAC = 1 AND COD = 2", {});
    f->Calculado->SetVe(1);
    // With the parameter off, note 1 follows the receipts of invoice 1 and counts only once they
    // are paid. With it on, only the COB mark matters, so note 2 appears whatever the invoice
    // says. Note 3 has neither and never shows.
    struct {
        bool porAlbaran;
        int invoiceCollected;
        QStringList filas;
    } casos[] = {{false, 0, {}}, {false, 1, {"3|1|1|10|1"}}, {true, 0, {"3|1|1|20|2"}}, {true, 1, {"3|1|1|20|2"}}};
    for (const auto& c : casos) {
        ParametrosActual().SiCobrosPorAlbaranes = c.porAlbaran;
        Insertar("UPDATE " + Tabla(28) + " SET IMPPEN = ? WHERE FAC = 1 AND COD = 2", {c.invoiceCollected ? 0 : 5});
        f->Barra1Funcion(1);
        // The run before this loop had rows, so an empty result here also proves that a new run
        // took place with an empty work table.
        EXPECT_EQ(Filas({"TOT", "IMP"}), c.filas) << c.porAlbaran << c.invoiceCollected;
    }
}

TEST_P(Comisiones, SalidasPDFHojaYCorreo) {
    Albaran(1, 2, 100, 5);
    Albaran(2, 3, 50, 10);
    auto f = Abrir();
    ASSERT_TRUE(f);
    f->Tipo->SetVe(2);
    f->Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = TextoPDF(pdf);
    EXPECT_TRUE(texto.contains("Representante: 2")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Representante: 3")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2015/A/2")) << texto.toStdString();
    f->Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList filas = FilasHoja(hoja);
    // The sheet drops the "Representante: " label that the PDF prints, yet keeps the name.
    EXPECT_FALSE(filas.join("\n").contains("Representante: ")) << filas.join("\n").toStdString();
    EXPECT_TRUE(filas.join("\n").contains("Ana Ruiz")) << filas.join("\n").toStdString();

    BuzonPrueba buzon("comisiones");
    // The PDF and spreadsheet checks above have already run by now; only the mail part needs the
    // server.
    if (!buzon.Disponible()) GTEST_SKIP() << "mail server not started (run scripts/test.sh)";
    UsarServidorCorreo(*empresa.App, buzon.Origen);
    QString asunto;
    // Stands in for the mail dialog: it notes the proposed subject, fills in the recipient and
    // returns true to accept the sending.
    ServiciosListados().DialogoCorreo = [&asunto](QString& destino, QString& a, QString&) {
        asunto = a;
        destino = "ventas@vkt.example";
        return true;
    };
    f->Barra1Funcion(5);
    EXPECT_EQ(asunto, "Comisiones por Representante  (Detallado)");
    const QList<QByteArray> m = buzon.Nuevos(0, 1);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains("X-Envelope-To: ventas@vkt.example"));
    EXPECT_TRUE(m[0].contains(".PDF\""));
}

// TEST_P only defines the tests; this line has them run for the fixture on the engines.
VKT_MOTORES(Comisiones);

}  // namespace
