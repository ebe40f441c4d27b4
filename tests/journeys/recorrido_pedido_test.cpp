// A customer's order: two articles and a customer typed, the order of both
// articles typed line by line, saved with F1, the window closed and the
// order opened again by its number with the same lines and totals; F5 offers
// the output choice. Only keys and clicks on what the windows show.
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoPedido : public Recorridos {
protected:
    // One line: the article, its units, and the price and discount left as
    // the article gives them (the discount is the line's last field).
    // Campos: the fields after the units, left with Enter (an order: price
    // and discount; a quotation: price, cost and discount).
    void Linea(const QString& Codigo, const QString& Unidades, const QString& Nombre, QWidget* f, int Campos = 2) {
        ASSERT_TRUE(r->Escribir("Artículo", Codigo));
        EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, Nombre); }, 3000));
        ASSERT_TRUE(r->Escribir("Unidades", Unidades));
        for (int i = 0; i < Campos; ++i) r->Tecla(Qt::Key_Return);
    }
};

TEST_F(RecorridoPedido, UnPedidoSeGrabaYSeVuelveALeerConSusLineasYTotales) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = TeclearCliente("1", "FERRETERIA DEL PEZ");
    ASSERT_NE(f, nullptr);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));
    ASSERT_TRUE(GrabarArticulo("78", "ARANDELA DE PRUEBA", "2,00"));
    ASSERT_TRUE(r->SigueVivo());

    f = AbrirFormulario("Pedidos", "Introducción de Pedidos de clientes");
    ASSERT_NE(f, nullptr);
    QWidget* numero = r->Campo("Nº Pedido");
    ASSERT_NE(numero, nullptr);
    const int primero = TextoDe(numero).toInt();
    ASSERT_GT(primero, 0);
    ASSERT_TRUE(r->Escribir("Cliente", "1"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
    Linea("77", "10", "TORNILLO DE PRUEBA", f);
    Linea("78", "5", "ARANDELA DE PRUEBA", f);
    // 10 x 12,50 and 5 x 2,00 at 21 %: base 135,00, VAT 28,35, total 163,35.
    const auto totales = [&] {
        return Recorrido::MuestraTexto(f, "135,00") && Recorrido::MuestraTexto(f, "28,35") &&
               Recorrido::MuestraTexto(f, "163,35");
    };
    EXPECT_TRUE(Recorrido::Esperar(totales, 5000)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("pedido con dos lineas");

    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == primero + 1; }, 5000))
        << "shown: " << TextoDe(numero).toStdString();
    r->Captura("pedido grabado");
    ASSERT_TRUE(r->Cerrar(f));

    // The order again, from the menu, by its number.
    f = AbrirFormulario("Pedidos", "Introducción de Pedidos de clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->Escribir("Nº Pedido", QString::number(primero)));
    EXPECT_TRUE(Recorrido::Esperar(totales, 5000)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "ARANDELA DE PRUEBA"));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"));
    r->Captura("pedido leido");

    // F5 offers the output choice; closed without a choice, nothing is output.
    auto documentos = r->CuandoAparezcaTitulo("Generación de documentos", [&](QWidget& v) {
        r->Captura("salida del pedido");
        r->Cerrar(&v);
    });
    r->Tecla(Qt::Key_F5);
    EXPECT_TRUE(Recorrido::Esperar([&] { return documentos->Atendida && !Recorrido::VentanaModal(); }, 10000));
    ASSERT_TRUE(r->SigueVivo());
}

TEST_F(RecorridoPedido, UnPresupuestoPasaAUnPedidoConSusLineas) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = TeclearCliente("1", "FERRETERIA DEL PEZ");
    ASSERT_NE(f, nullptr);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));

    // The quotation: four screws, 50,00 + 21 % = 60,50.
    f = AbrirFormulario("Presupuestos", "Introducción de Presupuestos a clientes");
    ASSERT_NE(f, nullptr);
    QWidget* numero = r->Campo("Nº Presupuesto");
    ASSERT_NE(numero, nullptr);
    const int presupuesto = TextoDe(numero).toInt();
    ASSERT_TRUE(r->Escribir("Cliente", "1"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
    Linea("77", "4", "TORNILLO DE PRUEBA", f, 3);
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "60,50"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("presupuesto tecleado");
    // F1 saves it; the quotation stays on screen, read back.
    r->Tecla(Qt::Key_F1);
    r->Captura("presupuesto grabado");
    ASSERT_TRUE(r->Cerrar(f));

    // The order takes it: the pending quotation is accepted on the way.
    f = AbrirFormulario("Pedidos", "Introducción de Pedidos de clientes");
    ASSERT_NE(f, nullptr);
    QWidget* pedido = r->Campo("Nº Pedido");
    const int primero = TextoDe(pedido).toInt();
    auto aceptar = r->EsperarMensaje("No esta Aceptado", "Sí");
    ASSERT_TRUE(r->Escribir("Nº", QString::number(presupuesto)));
    EXPECT_TRUE(Recorrido::Esperar(
        [&] {
            return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA") && Recorrido::MuestraTexto(f, "60,50") &&
                   Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ");
        },
        5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_TRUE(aceptar->Atendida) << "no question about the pending quotation";
    const QStringList textos = Recorrido::TextosVisibles(f);
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(),
                            [&](const QString& t) { return t.startsWith("Presupuesto Nº"); }))
        << textos.join(" | ").toStdString();
    r->Captura("pedido del presupuesto");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(pedido).toInt() == primero + 1; }, 5000))
        << "shown: " << TextoDe(pedido).toStdString();
    ASSERT_TRUE(r->SigueVivo());
}

}  // namespace
