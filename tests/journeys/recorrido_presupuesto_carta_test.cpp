// A quotation printed as a letter: typed and saved once on the quotation
// form, print model 112 chosen in the print parameters, and printed to PDF
// from the form's output choice; the PDF holds the cover letter and the
// quotation, read back; model 112 is the one the installation brings. Only
// keys and clicks on what the windows show.
#include <QRegularExpression>

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoPresupuestoCarta : public Recorridos {};

TEST_F(RecorridoPresupuestoCarta, UnPresupuestoEnCartaSeImprimeEnPDF) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The quotation: four screws, 50,00 + 21 % = 60,50.
    int presupuesto = 0;
    ASSERT_TRUE(GrabarPresupuestoTecleado(presupuesto));

    ASSERT_TRUE(ElegirModeloImpresion(112));

    QWidget* f = AbrirFormulario("Presupuestos", "Introducción de Presupuestos a clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Nº Presupuesto", QString::number(presupuesto)));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "60,50"); }, 5000));
    const QString texto = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
    ASSERT_FALSE(texto.isEmpty());
    // The letter (the customer and the long date) and the quotation with its
    // line, the project number and the total of its lines.
    EXPECT_GE(texto.count("FERRETERIA DEL PEZ"), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(",\\d+ de [A-Z][a-z]+ de \\d{4}"))) << texto.toStdString();
    for (const QString& t : {QString("PRESUPUESTO"), QString("PROYECTO Nº:"), QString("TORNILLO DE PRUEBA"),
                             QString("TOTAL PRESUPUESTO"), QString("50,00 €"), QString("21% de IVA no incluido")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    // Two pages, each closed by a form feed.
    EXPECT_EQ(texto.count(QChar('\f')), 2) << texto.toStdString();
    r->Captura("presupuesto en carta modelo 112");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
