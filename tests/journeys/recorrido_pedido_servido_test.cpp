// A protective question answered with Enter keeps the document: an order
// served whole through a delivery note is changed on screen and saved with
// F1; "El Pedido esta Servido" / "Desea Modificarlo" proposes No, so Enter
// leaves the stored order as it was. Only keys and clicks on what the
// windows show.
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoPedidoServido : public Recorridos {};

TEST_F(RecorridoPedidoServido, IntroEnDeseaModificarloDejaElPedidoComoEstaba) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());

    // The order of 8 screws.
    QWidget* f = AbrirFormulario("Pedidos", "Introducción de Pedidos de clientes");
    ASSERT_NE(f, nullptr);
    const int pedido = TextoDe(r->Campo("Nº Pedido")).toInt();
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Unidades", "8"));
    for (int i = 0; i < 2; ++i) r->Tecla(Qt::Key_Return);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(r->Campo("Nº Pedido")).toInt() == pedido + 1; }, 5000));
    ASSERT_TRUE(r->Cerrar(f));

    // Served whole by a delivery note that loads it.
    f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
    ASSERT_NE(f, nullptr);
    if (TextoDe(r->Campo("Serie")).trimmed().isEmpty()) {
        ASSERT_TRUE(r->EscribirEn("Serie", "A"));
    }
    const int numero = TextoDe(r->Campo("Nº Albarán")).toInt();
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    ASSERT_TRUE(r->EscribirEn("Nº Pedido", QString::number(pedido)));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "121,00"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(r->Campo("Nº Albarán")).toInt() == numero + 1; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The served order changed on screen and saved: Enter on the question.
    f = AbrirFormulario("Pedidos", "Introducción de Pedidos de clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Nº Pedido", QString::number(pedido)));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "Servido"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->EscribirEn("S/ Pedido", "CAMBIADO"));
    auto pregunta = r->CuandoAparezca(
        "the served-order question",
        [](QWidget& w) {
            return Recorrido::EsMensaje(&w) && Recorrido::MuestraTexto(&w, "El Pedido esta Servido") &&
                   Recorrido::MuestraTexto(&w, "Desea Modificarlo");
        },
        [&](QWidget&) {
            r->Captura("pregunta pedido servido");
            r->Tecla(Qt::Key_Return);
        });
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return pregunta->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    // Not saved: the order stays on screen with the change typed.
    EXPECT_EQ(TextoDe(r->Campo("Nº Pedido")).toInt(), pedido);
    auto cerrar = r->EsperarMensaje("Confirme si desea cerrar la ventana", "Sí");
    ASSERT_TRUE(r->Cerrar(f));

    // Read again: as it was stored.
    f = AbrirFormulario("Pedidos", "Introducción de Pedidos de clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Nº Pedido", QString::number(pedido)));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "Servido"); }, 5000));
    EXPECT_EQ(TextoDe(r->Campo("S/ Pedido")).trimmed(), "");
    r->Captura("pedido servido sin cambios");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
