// An order printed on a built-in order model: model 14 chosen in the print
// parameters, an order typed and saved, and printed to PDF from the order
// form's output choice; the PDF read back. Only keys and clicks on what the
// windows show.

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoPedidoImpreso : public Recorridos {};

TEST_F(RecorridoPedidoImpreso, UnPedidoSeImprimeEnPDFConElModeloElegido) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The print parameters: a model of our own, number 14.
    ASSERT_TRUE(ElegirModeloImpresion(14, [&](QWidget*) {
        if (!r->Pulsar(r->Campo("Pedido Valorado"))) return false;
        r->Captura("modelo de pedidos 14");
        return true;
    }));

    // The order: 10 x 12,50 at 21 %, 151,25.
    int pedido = 0;
    QWidget* f = GrabarPedidoLeido(pedido);
    ASSERT_NE(f, nullptr);

    // F5 and PDF (F3) in "Generación de documentos".
    const QString texto = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
    ASSERT_FALSE(texto.isEmpty());
    for (const char* t : {"Nº PEDIDO:", "TORNILLO DE PRUEBA", "FERRETERIA DEL PEZ", "151,25", "BASE IMPONIBLE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString("/%1").arg(pedido))) << texto.toStdString();
    r->Captura("pedido en pdf");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
