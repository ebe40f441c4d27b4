// An order printed on a designed model: the designed model 114 the
// installation brings, chosen in the print parameters; an order typed and
// saved, printed to PDF from the order form's output choice and the PDF read
// back. Only keys and clicks on what the windows show.

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoPedidoDisenado : public Recorridos {};

TEST_F(RecorridoPedidoDisenado, UnPedidoSeImprimeEnPDFSobreSuDiseno) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The print parameters: the designed model 114, orders valued.
    ASSERT_TRUE(ElegirModeloImpresion(114, [&](QWidget*) {
        if (!r->Pulsar(r->Campo("Pedido Valorado"))) return false;
        r->Captura("modelo de pedidos 114");
        return true;
    }));

    // The order: 10 x 12,50 at 21 %, 151,25.
    int pedido = 0;
    QWidget* f = GrabarPedidoLeido(pedido);
    ASSERT_NE(f, nullptr);

    // F5 and PDF (F3) in "Generación de documentos".
    const QString texto = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
    ASSERT_FALSE(texto.isEmpty());
    // The design's own labels and the order's row; the titles of the other
    // kinds and the band of unvalued orders left out.
    for (const char* t : {"PEDIDO", "TORNILLO DE PRUEBA", "FERRETERIA DEL PEZ", "TOTAL PEDIDO", "151,25 €", "IVA 21%"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("PRESUPUESTO")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Pedido sin valorar")) << texto.toStdString();
    r->Captura("pedido disenado en pdf");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
