// The sales-order delivery forecast (TF100) on desktop tables and Firebird:
// the title lines of the date ranges, the grouping choices without
// representatives, remarks wrapped and justified, descriptions wrapped with
// the quantity on their last row, and a line without text kept.
#include <gtest/gtest.h>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/Informes.h"
#include "reports/TF100.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Runs the forecast form on a small set of orders and compares the rows, title lines and printed
// lines it yields. SetUp loads two orders of customer 7: order 1 has a planned date, remarks and
// two lines, order 2 just one line. Abrir fixes the representatives parameter before it creates
// the form. Barra1Funcion(1) adds an entry to runs, which the tests then read. The expected row
// counts follow from the text lengths in SetUp, so changing those texts shifts them.
class PrevisionPedidos : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so no row is loaded and the test body does not run.
        if (!PrepararListado({9, 10, 21, 42, 43})) GTEST_SKIP() << motivo_;
        RegistrarRepresentantes();
        Fila(10, {{"COD", 7}, {"NOM", "Bazar Luna"}});
        Fila(21, {{"COD", 2}, {"NOM", "Ana Ruiz"}});
        // One paragraph of 150 characters.
        QString obs;
        while (obs.size() < 150) obs += QStringLiteral("entrega ");
        // The loop stops at 152, 19 words of 8 characters with their blank, so the cut leaves 18
        // whole words and a final "entreg".
        obs = obs.left(150);
        Fila(42, {{"ANO", 2015}, {"COD", 1}, {"FEC", 20150105}, {"CLI", 7}, {"REP", 2}, {"FENTP", 20150120},
                  {"HENTP", 600}, {"TOT", 100}, {"OBSENT", obs}});
        Fila(42, {{"ANO", 2015}, {"COD", 2}, {"FEC", 20150106}, {"CLI", 7}, {"REP", 2}, {"TOT", 0}});
        // Twelve words take 71 characters and a thirteenth would make 77, so the 30 words fall
        // into rows of 12, 12 and 6.
        const QString larga = QString("pieza ").repeated(30).trimmed();  // 179 characters: three lines of 75
        // (the extended description; the second line has none)
        Fila(43, {{"ANO", 2015}, {"COD", 1}, {"LIN", 1}, {"ART", 10}, {"DES", "Pieza"}, {"DESEXT", larga}, {"CAN", 4}});
        Fila(43, {{"ANO", 2015}, {"COD", 1}, {"LIN", 2}, {"ART", 11}, {"DES", "Tornillo"}, {"CAN", 6}});
        Fila(43, {{"ANO", 2015}, {"COD", 2}, {"LIN", 1}, {"ART", 12}, {"DES", "Tuerca"}, {"CAN", 1}});
    }
    std::unique_ptr<TF100> Abrir(bool representantes = true) {
        ParametrosActual().SIRepresentantes = representantes;
        std::unique_ptr<TF100> f(dynamic_cast<TF100*>(CrearFormulario(100)));
        if (f) Mostrar(*f);
        return f;
    }
};

TEST_P(PrevisionPedidos, LineasDeTituloYAgrupacionesSinRepresentantes) {
    auto f = Abrir(false);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Informe de Previsión de Pedidos de Venta"));
    EXPECT_EQ(f->height(), 274);
    EXPECT_FALSE(f->Representante->isVisible());
    EXPECT_EQ(f->Agrupado->Items(), (QStringList{"Sin agrupar", "Por cliente"}));
    // Destroyed first, because the assignment alone would build the second form while the first
    // still existed.
    f.reset();
    f = Abrir(true);
    EXPECT_EQ(f->Agrupado->Items().size(), 3);
    EXPECT_EQ(f->height(), 313);
    EXPECT_TRUE(f->Representante->isVisible());
    f->FecPrevistaIni->SetValor(20150101);
    f->FecPrevistaFin->SetValor(20150131);
    // Both order dates pass this limit, so it is the planned range that tells the two orders
    // apart.
    f->FecPedidoFin->SetValor(20150110);
    f->Cliente->SetValor(7);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Lineas, "Fecha Pedido A 10/01/2015|Fecha Prevista De 01/01/2015 A 31/01/2015|Cliente: 7 Bazar Luna|");
    // The order without a planned date is left out by the range.
    EXPECT_EQ(runs[0].Tabla.size(), 1);
    f->FecPrevistaIni->SetValor(0);
    f->Barra1Funcion(1);
    EXPECT_EQ(runs.back().Lineas.section('|', 1, 1), "Fecha Prevista A 31/01/2015");
}

TEST_P(PrevisionPedidos, ObservacionesEnDosFilasJustificadas) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    f->SiObservaciones->SetText("*");
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    const RunListado& r = runs[0];
    // Order 1, the heading, two rows of remarks, and order 2, which has no remarks to add.
    ASSERT_EQ(r.Tabla.size(), 5) << r.Tabla.join("\n").toStdString();
    EXPECT_EQ(r.Campo(0, "DOC"), "2015/1");
    EXPECT_EQ(r.Campo(0, "LIN"), "0");
    EXPECT_EQ(r.Campo(1, "OBS"), "Observaciones:");
    EXPECT_EQ(r.Campo(1, "DOC"), "");
    const QString primera = r.Campo(2, "OBS");
    // Eleven words take 87 characters and a twelfth would reach 95, so justifying adds three
    // blanks between words to fill 90 and the last word ends flush at the edge.
    EXPECT_EQ(primera.size(), 90) << primera.toStdString();
    EXPECT_TRUE(primera.startsWith("entrega")) << primera.toStdString();
    EXPECT_TRUE(primera.endsWith("entrega")) << primera.toStdString();
    EXPECT_FALSE(r.Campo(3, "OBS").isEmpty());
    EXPECT_EQ(r.Campo(4, "DOC"), "2015/2");
}

TEST_P(PrevisionPedidos, DetalladoConCantidadEnLaUltimaFila) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    ParametrosActual().VentasConMemo = true;
    f->TipoListado->SetVe(2);
    f->Agrupado->SetVe(2);
    f->SiObservaciones->SetText("*");
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    const RunListado& r = runs[0];
    // Order 1: three rows of the long text, the empty line, then its remarks.
    QStringList orden1;
    // Remark rows have no article or quantity but still carry COD, so they are picked up here with
    // their order.
    for (int i = 0; i < r.Tabla.size(); ++i)
        if (r.Campo(i, "COD") == "1") orden1 << r.Campo(i, "ART") + "/" + r.Campo(i, "CAN") + "/" + (r.Campo(i, "OBS").isEmpty() ? "" : "obs");
    ASSERT_EQ(orden1.size(), 7) << r.Tabla.join("\n").toStdString();
    // The article goes on the first row and the quantity on the last; a line of one row, such as
    // article 11, shows both together.
    EXPECT_EQ(orden1.mid(0, 4), (QStringList{"10//", "//", "/4/", "11/6/"}));
    EXPECT_EQ(orden1.mid(4), (QStringList{"//obs", "//obs", "//obs"}));
    EXPECT_FALSE(FilasCon("Cliente: 7  Bazar Luna").isEmpty()) << r.Filas.join("\n").toStdString();
    EXPECT_FALSE(FilasCon("Ped:2015/1").isEmpty()) << r.Filas.join("\n").toStdString();
}

VKT_MOTORES(PrevisionPedidos);

}  // namespace
