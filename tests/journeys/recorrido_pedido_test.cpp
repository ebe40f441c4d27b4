// A customer's order: two articles and a customer typed, the order of both
// articles typed line by line, saved with F1, the window closed and the
// order opened again by its number with the same lines and totals; F5 offers
// the output choice. Only keys and clicks on what the windows show.
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QTabWidget>

#include "journeys/Ventas.h"
#include "platform/os/Rutas.h"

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
        ASSERT_TRUE(r->EscribirEn("Artículo", Codigo));
        EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, Nombre); }, 3000));
        ASSERT_TRUE(r->EscribirEn("Unidades", Unidades));
        for (int i = 0; i < Campos; ++i) r->Tecla(Qt::Key_Return);
    }
};

TEST_F(RecorridoPedido, UnPedidoSeGrabaYSeVuelveALeerConSusLineasYTotales) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());
    ASSERT_TRUE(GrabarArticulo("78", "ARANDELA DE PRUEBA", "2,00"));
    ASSERT_TRUE(r->SigueVivo());

    QWidget* f = AbrirFormulario("Pedidos", "Introducción de Pedidos de clientes");
    ASSERT_NE(f, nullptr);
    QWidget* numero = r->Campo("Nº Pedido");
    ASSERT_NE(numero, nullptr);
    const int primero = TextoDe(numero).toInt();
    ASSERT_GT(primero, 0);
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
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
    ASSERT_TRUE(r->EscribirEn("Nº Pedido", QString::number(primero)));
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
    ASSERT_TRUE(GrabarClienteYTornillo());

    // The quotation: four screws, 50,00 + 21 % = 60,50.
    QWidget* f = AbrirFormulario("Presupuestos", "Introducción de Presupuestos a clientes");
    ASSERT_NE(f, nullptr);
    QWidget* numero = r->Campo("Nº Presupuesto");
    ASSERT_NE(numero, nullptr);
    const int presupuesto = TextoDe(numero).toInt();
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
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
    ASSERT_TRUE(r->EscribirEn("Nº", QString::number(presupuesto)));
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

TEST_F(RecorridoPedido, UnPedidoEDISeCargaSeGrabaYSeEncuentraConLaBusqueda) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The company's EDI: the provider and the two folders, and EDI in use.
    // Saved, the parameters show the EDI page.
    ASSERT_TRUE(MarcarParametro("Generación de Facturas en formato EDI"));
    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Configuración EDI", f));
    auto* proveedor = qobject_cast<QComboBox*>(r->Campo("Proveedor de servicios EDI"));
    ASSERT_NE(proveedor, nullptr);
    r->Pulsar(proveedor);
    r->Tecla(Qt::Key_Down);
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(r->EscribirEn("Ruta importación de pedidos", "C:\\EDI\\ENTRADA"));
    ASSERT_TRUE(r->EscribirEn("Ruta Pedidos Importados", "C:\\EDI\\IMPORTADOS"));
    r->Captura("parametros EDI");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // The customer, with the buyer's location code on its delivery address.
    f = TeclearCliente("1", "FERRETERIA DEL PEZ");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Otras Direcciones", f));
    ASSERT_TRUE(r->EscribirEn("Numero", "1"));
    // The address's own name: the second "Nombre" of the window.
    QWidget* nombre = r->Campo("Nombre", nullptr, 1);
    ASSERT_NE(nombre, nullptr);
    r->Pulsar(nombre);
    r->Teclear("TIENDA DEL CENTRO");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(r->EscribirEn("Comprador", "8400000000017"));
    for (int i = 0; i < 3; ++i) r->Tecla(Qt::Key_Return);  // the other codes: the address is stored
    r->Captura("direccion con su codigo EDI");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    // The article with its bar code.
    f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "77"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "TORNILLO DE PRUEBA"));
    ASSERT_TRUE(r->EscribirEn("Código Barras", "8412345678905"));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->EscribirEn("Tipo I.V.A.", "1"));
    ASSERT_TRUE(r->EscribirEn("Tarifa 1", "12,50"));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // The provider leaves an order of six screws in the incoming folder.
    const QString entrada = os::RutaReal("C:\\EDI\\ENTRADA"), importados = os::RutaReal("C:\\EDI\\IMPORTADOS");
    ASSERT_TRUE(QDir().mkpath(entrada) && QDir().mkpath(importados));
    const QString fichero = entrada + "/PEDIDO1.PLA";
    {
        QFile pla(fichero);
        ASSERT_TRUE(pla.open(QIODevice::WriteOnly));
        pla.write(("ORDERS_D_96A_UN_EAN008\r\nORD|PED-77|220|9\r\nDTM|" +
                   QDate::currentDate().toString("yyyyMMdd").toLatin1() +
                   "\r\nNADBY|8400000000017\r\nLIN|8412345678905\r\nQTYLIN|21|6\r\nPRILIN|AAA|12.5\r\n"));
    }

    // F7 on the orders form: the file is chosen in the file dialog.
    f = AbrirFormulario("Pedidos", "Introducción de Pedidos de clientes");
    ASSERT_NE(f, nullptr);
    QWidget* pedido = r->Campo("Nº Pedido");
    const int primero = TextoDe(pedido).toInt();
    auto dialogo = r->CuandoAparezca(
        "the file dialog", [](QWidget& w) { return qobject_cast<QFileDialog*>(&w) != nullptr; },
        [&](QWidget& w) {
            auto* nombre = w.findChild<QLineEdit*>("fileNameEdit");
            if (nombre) {
                r->Pulsar(nombre);
                r->Teclear("PEDIDO1.PLA");
            }
            r->Captura("fichero EDI elegido");
            r->Tecla(Qt::Key_Return);
        });
    r->Tecla(Qt::Key_F7);
    // 6 x 12,50 = 75,00, 15,75 VAT, 90,75.
    EXPECT_TRUE(Recorrido::Esperar(
        [&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA") && Recorrido::MuestraTexto(f, "90,75"); }, 10000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_TRUE(dialogo->Atendida) << "no file dialog";
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "PED-77"));
    r->Captura("pedido EDI cargado");
    EXPECT_TRUE(QFile::exists(importados + "/PEDIDO1.PLA")) << "the file was not moved";
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(pedido).toInt() == primero + 1; }, 5000))
        << "shown: " << TextoDe(pedido).toStdString();

    // F6 finds it among the year's orders.
    auto busqueda = r->CuandoAparezcaTitulo("Localización de registros", [&](QWidget& w) {
        // The order goes out under its delivery address's name.
        EXPECT_TRUE(Recorrido::MuestraTexto(&w, "TIENDA DEL CENTRO")) << Recorrido::TextosVisibles(&w).join(" | ").toStdString();
        r->Captura("busqueda de pedidos");
        r->Tecla(Qt::Key_Return);
    });
    r->Tecla(Qt::Key_F6);
    EXPECT_TRUE(Recorrido::Esperar([&] { return busqueda->Atendida && !Recorrido::VentanaModal(); }, 10000));
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(pedido).toInt() == primero; }, 5000))
        << "shown: " << TextoDe(pedido).toStdString();
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "90,75"); }, 5000));
    r->Captura("pedido encontrado");
    ASSERT_TRUE(r->SigueVivo());
}

}  // namespace
