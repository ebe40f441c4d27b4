// The monthly sales chart after two invoices typed by keys: the window opened
// from its menu option draws the totals of the last four years on delivery
// notes (none yet: an empty chart), and choosing "Facturas" in "Calcular s/"
// draws the year's invoices, the current year's series and its month's
// figure on screen. Only keys and clicks.
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QLabel>

#include "controls/Entrada.h"
#include "journeys/Ventas.h"
#include "reports/TF136.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoGraficaMensual : public Recorridos {};

TEST_F(RecorridoGraficaMensual, DosFacturasEnLaGraficaDeVentas) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());
    QWidget* f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(TeclearFactura(f, "1", "77", "10", "151,25").isEmpty());
    ASSERT_FALSE(TeclearFactura(f, "1", "77", "2", "30,25").isEmpty());
    ASSERT_TRUE(r->Cerrar(f));

    // On opening, the totals on delivery notes: there are none, the window
    // says so and the chart stays empty.
    auto sinDatos = r->EsperarMensaje("No hay datos que Mostrar");
    QWidget* g = AbrirFormulario("Ventas mensuales", "Ventas Mensuales");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(Recorrido::Esperar([&] { return sinDatos->Atendida; }, 5000));
    auto* grafica = dynamic_cast<TF136*>(g);
    ASSERT_NE(grafica, nullptr);
    EXPECT_FALSE(grafica->Grafica->isVisible());

    ASSERT_TRUE(ElegirEnLista(grafica->Calcular->ComboBox, "Facturas"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return grafica->Grafica->isVisible(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    r->Captura("grafica de ventas mensuales");
    const int ano = QDate::currentDate().year();
    EXPECT_EQ(grafica->EtiTitulo->text(),
              QString::fromUtf8("TOTAL VENTAS - Años: %1, %2, %3, %4").arg(ano - 3).arg(ano - 2).arg(ano - 1).arg(ano));
    // One series per year; the two invoices (125,00 and 25,00 before VAT) in this month.
    EXPECT_EQ(grafica->SeriesDibujadas(), 4);
    EXPECT_EQ(grafica->Grafica->chart()->series().size(), 1);  // one bar series holds the four years
    const int mes = QDate::currentDate().month();
    EXPECT_EQ(grafica->Mensual[4][size_t(mes)]->text(), "150,00");
    EXPECT_EQ(grafica->Mensual[4][13]->text(), "150,00");
    EXPECT_EQ(grafica->Mensual[4][0]->text(), QString::number(ano));
    EXPECT_TRUE(grafica->TableroMensual->isVisible());
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(r->Cerrar(g));
}

}  // namespace
