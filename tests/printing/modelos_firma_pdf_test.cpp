// The firm models drawn on the page canvas: each invoice and delivery note
// model written to PDF shows its lines and totals to pdftotext, and a
// picture of each first page is kept (VKT_CAPTURAS) for review.
#include <QProcess>
#include <QRegularExpression>

#include "EmpresaPedidos.h"
#include "printing/Despachadores.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Returns a std::string because gtest prints that readably in a failure message.
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// The canvas backend that lists the PDF files it writes.
class LienzoPdf : public TMotorModelosLienzo {
public:
    // Output paths in the order they were written; the tests check the count and then open entry
    // 0.
    QStringList Pdfs;
    // Calls the base class first, so a path is listed once the base call has returned.
    void EjecutarPDF(const QString& i, const QString& f) override {
        TMotorModelosLienzo::EjecutarPDF(i, f);
        Pdfs << f;
    }
};

// Adds nothing to the base fixture; it gives these tests a suite name of their own to instantiate.
class ModelosFirmaPdf : public EmpresaPedidos {};

TEST_P(ModelosFirmaPdf, CadaModeloSeDibujaConLineasYTotales) {
    // The header stores its own totals: base 100 at 21% is 21, total 121. The three lines below
    // add up to 57, so 121,00 on the page has to come from this row.
    Fila(19, "ANO, SER, COD, FEC, CLI, NOM, DIR, POS, POB, NIF, PAG, IMPBRU, IMPNET, BIVA1, PIVA1, CIVA1, TOTIVA, TOT",
         {2024, "A", 1, 20240315, 42, "Construcciones Lopez SA", "Avenida Sol 5", 45001, "Toledo", "A87654321", 1,
          100, 100, 100, 21, 21, 21, 121});
    Fila(17, "ANO, SER, COD, FEC, CLI, NOM, DIR, POS, POB, NIF, PAG, IMPBRU, IMPNET, BIVA1, PIVA1, CIVA1, TOTIVA, TOT",
         {2024, "A", 1, 20240310, 42, "Construcciones Lopez SA", "Avenida Sol 5", 45001, "Toledo", "A87654321", 1,
          100, 100, 100, 21, 21, 21, 121});
    // Same three lines for both documents: 2 x 10 less 5% is 19.
    for (int l = 1; l <= 3; ++l) {
        Fila(20, "ANO, SER, COD, LIN, ART, DES, IVA, CAN, PREBRU, PORDTO, TOT",
             {2024, "A", 1, l, 7, QString("Linea %1").arg(l), 1, 2, 10, 5, 19});
        Fila(18, "ANO, SER, COD, LIN, ART, DES, IVA, CAN, PREBRU, PORDTO, TOT",
             {2024, "A", 1, l, 7, QString("Linea %1").arg(l), 1, 2, 10, 5, 19});
    }
    const QString capturas = qEnvironmentVariable("VKT_CAPTURAS");
    struct Caso {
        int modelo;
        bool factura;
        const char* titulo;
    };
    // Models 16 and 17 appear twice, once as invoice and once as delivery note, told apart by the
    // title.
    const Caso casos[] = {{14, true, "FACTURA"}, {15, true, "FRA. Nº"}, {16, true, "FACTURA"}, {17, true, "FACTURA"},
                          {19, true, "FACTURA"}, {16, false, "ALBARAN"}, {17, false, "ALBARAN"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo * 10 + c.factura);
        auto m = std::make_unique<LienzoPdf>();
        // The raw pointer is taken before the move, which leaves m null. A new engine per case
        // means Pdfs starts empty.
        LienzoPdf* lienzo = m.get();
        EstablecerMotorModelos(std::move(m));
        if (c.factura)
            ProcesosFactura::ImprimirFactura(2024, "A", 1, c.modelo, 1, report::Salida::PDF, {}, {}, {});
        else
            ProcesosAlbaran::ImprimirAlbaran(2024, "A", 1, c.modelo, 1, true, report::Salida::PDF, {}, {}, {});
        // Must stop the test here, since the next line reads entry 0.
        ASSERT_EQ(lienzo->Pdfs.size(), 1) << S(avisos.Mensajes);
        const QString texto = TextoPdf(lienzo->Pdfs[0]);
        for (const char* t : {"Linea 1", "Linea 3", "19,00", "121,00"})
            EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        // Without VKT_CAPTURAS the pictures go to the test's own folder. The fac/alb suffix keeps
        // the two model 16 pictures from overwriting each other.
        const QString png = QDir(capturas.isEmpty() ? Ruta("") : capturas)
                                .filePath(QString("firma_modelo%1_%2").arg(c.modelo).arg(c.factura ? "fac" : "alb"));
        QProcess p;
        // With -singlefile, pdftoppm converts one page and adds just ".png" to the name, with no
        // page number; the check below relies on that.
        p.start("pdftoppm", {"-png", "-r", "50", "-singlefile", lienzo->Pdfs[0], png});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_TRUE(QFileInfo::exists(png + ".png"));
    }
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// A delivery note at two VAT rates on model 16: its footer shows a row per
// group under the total of both.
TEST_P(ModelosFirmaPdf, Modelo16MuestraCadaGrupoDeIVA) {
    // Two groups: 100 at 21% gives 21 and 50 at 10% gives 5, so VAT is 26 and the total 176.
    Fila(17, "ANO, SER, COD, FEC, CLI, NOM, DIR, POS, POB, NIF, PAG, IMPBRU, IMPNET, BIVA1, PIVA1, CIVA1, BIVA2, "
             "PIVA2, CIVA2, TOTIVA, TOT",
         {2024, "A", 2, 20240310, 42, "Construcciones Lopez SA", "Avenida Sol 5", 45001, "Toledo", "A87654321", 1,
          150, 150, 100, 21, 21, 50, 10, 5, 26, 176});
    Fila(18, "ANO, SER, COD, LIN, ART, DES, IVA, CAN, PREBRU, PORDTO, TOT", {2024, "A", 2, 1, 7, "Tornillo", 1, 10, 10, 0, 100});
    Fila(18, "ANO, SER, COD, LIN, ART, DES, IVA, CAN, PREBRU, PORDTO, TOT", {2024, "A", 2, 2, 8, "Libro", 2, 5, 10, 0, 50});
    auto m = std::make_unique<LienzoPdf>();
    LienzoPdf* lienzo = m.get();
    EstablecerMotorModelos(std::move(m));
    ProcesosAlbaran::ImprimirAlbaran(2024, "A", 2, 16, 1, true, report::Salida::PDF, {}, {}, {});
    ASSERT_EQ(lienzo->Pdfs.size(), 1) << S(avisos.Mensajes);
    const QStringList filas = TextoPdf(lienzo->Pdfs[0]).split('\n');
    // True when at least one line of the extracted text matches; \s+ absorbs whatever column
    // spacing pdftotext leaves.
    const auto fila = [&](const QString& patron) {
        const QRegularExpression re(patron);
        return !filas.filter(re).isEmpty();
    };
    EXPECT_TRUE(fila(R"(100,00\s+21\s+21,00)")) << S(filas);
    // Anchored at both ends, so the second group must stand alone on its line and 150,00 cannot
    // pass for 50,00.
    EXPECT_TRUE(fila(R"(^\s*50,00\s+10\s+5,00\s*$)")) << S(filas);
    EXPECT_TRUE(fila(R"(TOTAL\s+176,00)")) << S(filas);
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

}  // namespace

VKT_MOTORES(ModelosFirmaPdf);
