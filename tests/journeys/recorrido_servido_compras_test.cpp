// A supplier order received in parts, by keys and clicks: an order of 50
// sacks of flour and 20 of sugar; a first delivery note loaded from it
// receives 30 and 10; a second note loaded from the same order shows in its
// grid "Cant.Servida" 30 and 10 beside "Cant.Pedida" 50 and 20, and receives
// the 20 sacks of flour left and 5 of sugar; a third note then loads only the
// sugar, served 15, the flour being served whole. Only keys where the focus
// is and clicks on what the windows show.
#include <QAbstractItemView>
#include <QTest>

#include "controls/Tabla.h"
#include "journeys/Compras.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::compras;
using ventas::TextoDe;

namespace {

class RecorridoServidoCompras : public RecorridosCompras {
protected:
    // The texts of a column of the lines' grid, as its cells show them.
    static QStringList Columna(TTabla* t, int c) {
        QStringList r;
        for (int i = 0; i < t->NumeroFilas(); ++i) r << t->TextoCelda(i, c);
        return r;
    }
    // The note on screen loaded from the order: its supplier and order typed.
    TTabla* CargarPedido(QWidget* f, int Pedido, int Lineas) {
        if (!r->EscribirEn("Proveedor", "1", true, f) || !r->EscribirEn("Nº Pedido", QString::number(Pedido), true, f))
            return nullptr;
        auto* t = f->findChild<TTabla*>("Tabla1");
        if (!t || !Recorrido::Esperar([&] { return t->NumeroFilas() == Lineas; }, 5000)) {
            ADD_FAILURE() << "the order's " << Lineas << " lines did not come: "
                          << Recorrido::TextosVisibles(f).join(" | ").toStdString();
            return nullptr;
        }
        return t;
    }
    // Row Fila of the note's lines clicked and its quantity typed; the line
    // ends with Enter through its price and discount.
    bool Recibir(QWidget* f, int Fila, const QString& Cantidad) {
        if (!Recorrido::PulsarFila(f, "Tabla1", Fila) || !r->EscribirEn("Cantidad", Cantidad, true, f)) return false;
        for (int i = 0; i < 2; ++i) r->Tecla(Qt::Key_Return);
        return true;
    }
    // F1 saves the note: the next number is ready.
    bool Grabar(QWidget* f) {
        const int nota = TextoDe(r->Campo("Nº Albaran", f)).toInt();
        r->Tecla(Qt::Key_F1);
        const bool hecho = Recorrido::Esperar([&] { return TextoDe(r->Campo("Nº Albaran", f)).toInt() == nota + 1; }, 5000);
        if (!hecho) ADD_FAILURE() << "the note was not saved: " << r->Imprevistos().join(" | ").toStdString();
        return hecho;
    }
};

TEST_F(RecorridoServidoCompras, LaSegundaNotaDelPedidoMuestraLoYaServido) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarProveedor("1", "HARINERA DEL SUR", ""));
    ASSERT_TRUE(GrabarArticulo("81", "HARINA DE TRIGO", "30,00"));
    ASSERT_TRUE(GrabarArticulo("82", "AZUCAR BLANCO", "25,00"));

    // The order: 50 sacks of flour and 20 of sugar.
    const int pedido = GrabarPedidoCompra(
        "HARINERA DEL SUR", {{"81", "HARINA DE TRIGO", "50", "20,00"}, {"82", "AZUCAR BLANCO", "20", "20,00"}}, "1.400,00");
    ASSERT_GT(pedido, 0);

    // The first note: 30 sacks of flour and 10 of sugar.
    QWidget* f = AbrirCompras("Albaranes", "Introducción de Albaranes de compra");
    ASSERT_NE(f, nullptr);
    TTabla* lineas = CargarPedido(f, pedido, 2);
    ASSERT_NE(lineas, nullptr);
    ASSERT_TRUE(Recibir(f, 0, "30"));
    ASSERT_TRUE(Recibir(f, 1, "10"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Columna(lineas, 4) == QStringList{"30", "10"}; }, 3000))
        << Columna(lineas, 4).join(" | ").toStdString();
    r->Captura("primera nota de 30 y 10");
    ASSERT_TRUE(Grabar(f));

    // The second note of the same order: what the first served, beside
    // what was ordered and what is left to receive.
    lineas = CargarPedido(f, pedido, 2);
    ASSERT_NE(lineas, nullptr);
    EXPECT_EQ(lineas->model()->headerData(2, Qt::Horizontal).toString(), "Cant.Servida");
    EXPECT_FALSE(lineas->isColumnHidden(2));
    EXPECT_EQ(Columna(lineas, 2), (QStringList{"30", "10"}));
    EXPECT_EQ(Columna(lineas, 3), (QStringList{"50", "20"}));
    EXPECT_EQ(Columna(lineas, 4), (QStringList{"20", "10"}));
    r->Captura("segunda nota con lo servido");
    ASSERT_TRUE(Recibir(f, 1, "5"));
    ASSERT_TRUE(Grabar(f));

    // The flour is served whole: the third note loads the sugar alone.
    lineas = CargarPedido(f, pedido, 1);
    ASSERT_NE(lineas, nullptr);
    EXPECT_TRUE(Recorrido::MuestraTexto(lineas, "AZUCAR BLANCO"));
    EXPECT_FALSE(Recorrido::MuestraTexto(lineas, "HARINA DE TRIGO"));
    EXPECT_EQ(Columna(lineas, 2), QStringList{"15"});
    EXPECT_EQ(Columna(lineas, 4), QStringList{"5"});
    r->Captura("tercera nota sin la harina servida");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    auto descartar = r->EsperarMensaje("El registro se ha modificado", "Sí");
    ASSERT_TRUE(r->Cerrar(f));
    r->Retirar(descartar);
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
