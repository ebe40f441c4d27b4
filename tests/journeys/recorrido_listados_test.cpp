// The general sales listing opened from the ribbon, a date range typed in
// its selection, and the same selection sent to the screen, a PDF file and
// a spreadsheet with F1, F3 and F4. Only keys and clicks.
#include "journeys/Listados.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::listados;

namespace {

class RecorridoListados : public RecorridosListados {};

TEST_F(RecorridoListados, InformeGeneralDeVentasAPantallaPdfYHoja) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = AbrirListado(QStringLiteral("Ventas"), QStringLiteral("General de ventas"),
                              QStringLiteral("Informe General de Ventas"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(EscribirFechas(f, QStringLiteral("01/01/2015"), QStringLiteral("31/12/2015")));
    r->Captura("fechas del informe");
    EXPECT_TRUE(APantalla()) << r->Imprevistos().join(" | ").toStdString();
    const QString pdf = APdf();
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("Relación General de Presupuestos de Venta"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Del 01/01/2015 Al 31/12/2015"))) << pdf.toStdString();
    const QString hoja = AHoja();
    EXPECT_TRUE(hoja.contains(QString::fromUtf8("Relación General de Presupuestos de Venta"))) << hoja.toStdString();
    EXPECT_TRUE(hoja.contains(QStringLiteral("Del 01/01/2015 Al 31/12/2015"))) << hoja.toStdString();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(r->Cerrar(f));
}

}  // namespace
