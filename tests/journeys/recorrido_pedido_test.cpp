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
    // An article typed and saved in the articles form (the bar code the
    // program offers is taken).
    void Articulo(const QString& Codigo, const QString& Nombre, const QString& Precio) {
        QWidget* f = AbrirFormulario("Artículos", "Artículos");
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(r->Escribir("Código", Codigo));
        ASSERT_TRUE(r->Escribir("Nombre", Nombre));
        ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
        ASSERT_TRUE(r->Escribir("Tipo I.V.A.", "1"));
        ASSERT_TRUE(r->Escribir("Tarifa 1", Precio));
        auto codigoBarras = r->EsperarMensaje("genere automáticamente", "Sí");
        r->Tecla(Qt::Key_F1);
        r->Captura("articulo " + Codigo + " grabado");
        ASSERT_TRUE(r->Cerrar(f));
    }
    // One line: the article, its units, and the price and discount left as
    // the article gives them (the discount is the line's last field).
    void Linea(const QString& Codigo, const QString& Unidades, const QString& Nombre, QWidget* f) {
        ASSERT_TRUE(r->Escribir("Artículo", Codigo));
        EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, Nombre); }, 3000));
        ASSERT_TRUE(r->Escribir("Unidades", Unidades));
        r->Tecla(Qt::Key_Return);  // the gross price
        r->Tecla(Qt::Key_Return);  // the discount: the line is stored and a new one starts
    }
};

TEST_F(RecorridoPedido, UnPedidoSeGrabaYSeVuelveALeerConSusLineasYTotales) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = TeclearCliente("1", "FERRETERIA DEL PEZ");
    ASSERT_NE(f, nullptr);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    Articulo("77", "TORNILLO DE PRUEBA", "12,50");
    Articulo("78", "ARANDELA DE PRUEBA", "2,00");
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

}  // namespace
