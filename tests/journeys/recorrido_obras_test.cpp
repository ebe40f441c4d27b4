// A customer's work with a special price: the work typed in "Obras" with
// its condition, its number typed in a new invoice's "Obra", the line priced
// by the condition, and the sales by work listed to PDF. Only keys and
// clicks on what the windows show.
#include "journeys/Listados.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::listados;

namespace {

class RecorridoObras : public RecorridosListados {};

TEST_F(RecorridoObras, ElPrecioDeLaObraLlegaALaFacturaYAlListadoPorObra) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());

    // The customer's work 1, "NAVE DEL PUERTO", with the screw at 9,75.
    QWidget* f = AbrirFormulario("Obras", "Obras");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Cliente", "1", true, f));
    ASSERT_TRUE(r->EscribirEn("Obra", "1", true, f));
    ASSERT_TRUE(r->EscribirEn("Descripción", "NAVE DEL PUERTO", true, f));
    ASSERT_TRUE(r->PulsarPestana("Condiciones", f));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77", true, f));
    ASSERT_TRUE(r->EscribirEn("Precio", "9,75", true, f));
    r->Captura("condicion de la obra");
    r->Tecla(Qt::Key_F1);
    r->Captura("obra grabada");
    ASSERT_TRUE(r->Cerrar(f));

    // The invoice for that work: the condition prices the line.
    f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Cliente", "1", true, f));
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    ASSERT_TRUE(r->EscribirEn("Obra", "1", true, f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "NAVE DEL PUERTO"); }, 3000))
        << "the work is not shown: " << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(ventas::TextoDe(r->Campo("Obra", f)), "1") << "the customer's own work was refused";
    ASSERT_TRUE(r->PulsarPestana("Detalle Factura", f));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77", true, f));
    ASSERT_TRUE(r->EscribirEn("Cantidad", "2", true, f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "19,50"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura de la obra");
    r->Tecla(Qt::Key_F1);
    Recorrido::Pausa(500);
    ASSERT_TRUE(r->Cerrar(f));

    // The sales by work, from the invoices, to a PDF.
    f = AbrirListado("Ficheros", "Ventas por obra", "Informe de Ventas por Obra");
    ASSERT_NE(f, nullptr);
    QWidget* seleccion = r->Campo(QString::fromUtf8("Selección"), f);
    ASSERT_NE(seleccion, nullptr);
    r->Pulsar(seleccion);
    r->Tecla(Qt::Key_Down);
    r->Tecla(Qt::Key_Return);
    const QString texto = APdf();
    ASSERT_FALSE(texto.isEmpty()) << "no PDF was written";
    EXPECT_TRUE(texto.contains("Cliente: 1")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("NAVE DEL PUERTO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Facturas de venta")) << texto.toStdString();
}

}  // namespace
