// The VAT book of the quarter: two invoices typed in the invoices window,
// then "Libro I.V.A." opened from the "Fiscal" group of the sales tab, the
// quarter's dates typed, and the book sent to a PDF file and to a
// spreadsheet: its summary and totals line carry the invoices' bases and
// VAT. Only keys and clicks.
#include <QDate>

#include "journeys/Listados.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::listados;
using vkt::recorrido::ventas::LineaCon;

namespace {

class RecorridoLibroIva : public RecorridosListados {};

TEST_F(RecorridoLibroIva, LibroDelTrimestreAPdfYHoja) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());
    // 10 x 12,50 and 2 x 12,50 at 21 %: bases 125 and 25, VAT 26,25 and 5,25.
    QWidget* f = AbrirFormulario("Facturas", QString::fromUtf8("Introducción de Facturas"));
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(TeclearFactura(f, "1", "77", "10", "151,25").isEmpty());
    ASSERT_FALSE(TeclearFactura(f, "1", "77", "2", "30,25").isEmpty());
    ASSERT_TRUE(r->Cerrar(f));

    const QDate hoy = QDate::currentDate();
    const QDate desde(hoy.year(), (hoy.month() - 1) / 3 * 3 + 1, 1);
    const QDate hasta = desde.addMonths(3).addDays(-1);
    QWidget* l = AbrirListado("Ventas", QString::fromUtf8("Libro I.V.A."), QString::fromUtf8("Libro I.V.A."));
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(EscribirFechas(l, desde.toString("dd/MM/yyyy"), hasta.toString("dd/MM/yyyy")));
    r->Captura("trimestre del libro");

    const QString pdf = APdf();
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF was written; " << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(pdf.contains("Libro de I.V.A.")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("De " + desde.toString("dd/MM/yyyy") + " A " + hasta.toString("dd/MM/yyyy"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("RESUMEN PERIODO......")) << pdf.toStdString();
    const QString resumen = LineaCon(pdf, "RESUMEN PERIODO......");
    EXPECT_TRUE(resumen.contains("IN.- Op. Interiores")) << resumen.toStdString();
    EXPECT_TRUE(resumen.contains("150,00") && resumen.contains("31,50") && resumen.contains("181,50")) << resumen.toStdString();
    const QString totales = LineaCon(pdf, "TOTALES");
    EXPECT_TRUE(totales.contains("150,00") && totales.contains("31,50") && totales.contains("181,50")) << pdf.toStdString();

    const QString hoja = AHoja();
    ASSERT_FALSE(hoja.isEmpty()) << "no spreadsheet was written; " << r->Imprevistos().join(" | ").toStdString();
    QString fila;
    for (const QString& x : hoja.split('\n'))
        if (x.contains("TOTALES")) fila = x;
    QStringList numeros;
    for (const QString& c : fila.split('|'))
        if (bool ok = false; c.toDouble(&ok), ok) numeros << QString::number(c.toDouble());
    for (const char* v : {"150", "31.5", "181.5"}) EXPECT_TRUE(numeros.contains(v)) << v << ": " << fila.toStdString();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(r->Cerrar(l));
}

}  // namespace
