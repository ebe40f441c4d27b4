// An invoice of large amounts on an ordinary screen: typed where the cursor
// goes from the customer to the lines (no withholding field on a series that
// does not withhold), saved with its figures whole, kept on screen through a
// maximise and "Parámetros" opened maximised over it and closed,
// then ticked by a click and by Space in "Impresión de facturas", where its
// stored total reads whole. Only keys and clicks on what the windows show.
#include <QMdiSubWindow>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include "journeys/Marcos.h"
#include "journeys/Ventas.h"
#include "platform/ui/FormularioDe.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::marcos;
using namespace vkt::recorrido::ventas;

namespace {

using RecorridoPantallaCorriente = Recorridos;

TEST_F(RecorridoPantallaCorriente, UnaFacturaGrandeSeTecleaSeConservaYSeMarcaEnLaTanda) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = TeclearCliente("1", "FERRETERIA DEL PEZ");
    ASSERT_NE(f, nullptr);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "4,20"));

    ASSERT_TRUE(r->PulsarOpcion("Facturas"));
    f = r->EsperarFormulario("Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    QWidget* numero = r->Campo("Nº Factura", f);
    ASSERT_NE(numero, nullptr);
    const QString factura = TextoDe(numero);
    // From the customer Enter runs down the header to the first article: the
    // demo company's series withholds nothing, so no withholding field.
    ASSERT_TRUE(EscribirAlLlegar("Cliente", "1", f));
    QStringList pasados;
    for (int i = 0; i < 30 && CampoConFoco() != "ProductoAux"; ++i) {
        pasados << CampoConFoco();
        r->Tecla(Qt::Key_Return);
    }
    ASSERT_EQ(CampoConFoco(), "ProductoAux") << pasados.join(" > ").toStdString();
    for (const char* n : {"TipoRetencion", "PorcentajeRetencion", "BaseRetencion"})
        EXPECT_FALSE(pasados.contains(n)) << pasados.join(" > ").toStdString();
    // A thousand million units at 4,20, and a line of 46,50.
    ASSERT_TRUE(r->Escribir("Artículo", "77", true, f));
    ASSERT_TRUE(r->Escribir("Cantidad", "1000000000", true, f));
    ASSERT_TRUE(EscribirAlLlegar("Artículo", "77", f));
    ASSERT_TRUE(r->Escribir("Cantidad", "1", true, f));
    ASSERT_TRUE(r->Escribir("Precio", "46,50", true, f));
    // Enter to the end of the line stores it; the cursor waits on the next one.
    for (int i = 0; i < 10 && CampoConFoco() != "ProductoAux"; ++i) r->Tecla(Qt::Key_Return);
    ASSERT_EQ(CampoConFoco(), "ProductoAux");
    const QStringList cifras{"4.200.000.046,50", "882.000.009,77", "5.082.000.056,27"};
    const auto muestraCifras = [&] {
        for (const QString& c : cifras)
            if (!Recorrido::MuestraTexto(f, c)) return false;
        return true;
    };
    // The totals strip shows them whole: base, VAT and total.
    ASSERT_TRUE(Recorrido::Esperar(muestraCifras, 5000)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura grande tecleada");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == factura.toInt() + 1; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();

    // Read again (in cash, collected as it was saved, which the form says
    // once), it shows what was typed.
    ASSERT_TRUE(LeerFacturaCobrada(f, factura));
    ASSERT_TRUE(Recorrido::Esperar(muestraCifras, 5000)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    // Maximised, the invoice stays on screen.
    ASSERT_TRUE(DobleClicTitulo(f));
    EXPECT_TRUE(Maximizada(f));
    EXPECT_TRUE(muestraCifras()) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_EQ(TextoDe(numero), factura);
    r->Captura("factura maximizada");
    // "Parámetros" opened over it (maximised too) and closed.
    QWidget* p = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Maximizada(p));
    r->Captura("parametros sobre la factura");
    ASSERT_TRUE(r->Cerrar(p));
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->FormularioActivo() == f; }, 3000));
    EXPECT_TRUE(muestraCifras()) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_EQ(TextoDe(numero), factura);
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The batch window: F1 loads the invoice with its stored total whole; a
    // click ticks it, a second one unticks it, Space ticks it again.
    f = AbrirFormulario("Impresión de facturas", "Impresión de facturas");
    ASSERT_NE(f, nullptr);
    r->Tecla(Qt::Key_F1);
    auto* tabla = f->findChild<QTableView*>("Tabla1");
    ASSERT_NE(tabla, nullptr);
    // The grid holds the stored figure (it paints it as an amount).
    ASSERT_TRUE(Recorrido::Esperar(
        [&] {
            return Recorrido::MuestraTexto(tabla, "5.082.000.056,27") || Recorrido::MuestraTexto(tabla, "5082000056.27");
        },
        5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    const auto marcada = [&] {
        const QVariant v = tabla->model()->index(0, 1).data();
        return v.toString() == "*" || v.toBool();
    };
    const QRect celda = tabla->visualRect(tabla->model()->index(0, 2));
    Recorrido::PulsarEn(tabla->viewport(), celda.center());
    EXPECT_TRUE(Recorrido::Esperar(marcada, 3000));
    r->Captura("factura marcada");
    Recorrido::PulsarEn(tabla->viewport(), celda.center());
    EXPECT_TRUE(Recorrido::Esperar([&] { return !marcada(); }, 3000));
    r->Tecla(Qt::Key_Space);
    EXPECT_TRUE(Recorrido::Esperar(marcada, 3000));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
