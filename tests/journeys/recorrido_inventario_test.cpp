// An inventory from the menu: an article typed in its window, then the
// automatic generation from the "Almacén" tab writes an inventory at today's
// date with a line for it; its count is typed differently on its line and
// saved with F1; the articles window then shows that count as its stock.
// Only keys and clicks on what the windows show.
#include <QAbstractItemView>
#include <QDate>
#include <QTest>
#include <cmath>

#include "journeys/Inventario.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::inventario;
using ventas::TextoDe;

namespace {

class RecorridoInventario : public RecorridosInventario {};

TEST_F(RecorridoInventario, ElInventarioGeneradoYContadoFijaLasExistencias) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarArticulo("78", "TORNILLO DE PRUEBA"));
    EXPECT_DOUBLE_EQ(ExistenciasArticulo("78", "TORNILLO DE PRUEBA"), 0);

    // The generation opens over the inventory window with today's date and
    // the cost price; F1 runs it.
    bool generado = false;
    auto generacion = r->CuandoAparezcaTitulo("Generación Automática de inventario", [&](QWidget& v) {
        EXPECT_FALSE(TextoDe(r->Campo("Fec. Inventario", &v)).trimmed().isEmpty());
        r->Captura("generación automática");
        r->Tecla(Qt::Key_F1);
        generado = Recorrido::Esperar([&] { return !Recorrido::VentanaModal(); }, 20000);
    });
    QWidget* f = AbrirAlmacen("Generar inventario", "Introducción de Inventarios");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Recorrido::Esperar([&] { return generacion->Atendida && generado; }, 25000))
        << r->Imprevistos().join(" | ").toStdString();
    const int inventario = TextoDe(r->Campo("Nº Inventario", f)).toInt();
    ASSERT_GT(inventario, 0);
    auto* lineas = f->findChild<QAbstractItemView*>("Tabla1");
    ASSERT_NE(lineas, nullptr);
    const auto celdas = [&] {
        QStringList t;
        for (int i = 0; lineas->model() && i < lineas->model()->rowCount(); ++i)
            for (int c = 0; c < lineas->model()->columnCount(); ++c) t << lineas->model()->index(i, c).data().toString();
        return t.join(" | ").toStdString();
    };
    // The grid shows the article as typed (its name is drawn from its code).
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(lineas, "78"); }, 5000))
        << celdas() << " // " << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("inventario generado");

    // The article's line: counted 7 instead of 0.
    int fila = -1;
    for (int i = 0; i < lineas->model()->rowCount(); ++i)
        for (int c = 0; c < lineas->model()->columnCount(); ++c)
            if (c == 0 && lineas->model()->index(i, c).data().toString().trimmed() == "78") fila = i;
    ASSERT_GE(fila, 0);
    Recorrido::PulsarEn(lineas->viewport(), lineas->visualRect(lineas->model()->index(fila, 0)).center());
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 3000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->EscribirEn("Unidades", "7"));
    r->Tecla(Qt::Key_Return);
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(lineas, "7,00") || Recorrido::MuestraTexto(lineas, "7"); }, 3000));
    r->Captura("recuento tecleado");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(r->Campo("Nº Inventario", f)).toInt() == inventario + 1; }, 8000))
        << r->Imprevistos().join(" | ").toStdString() << " | " << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    EXPECT_DOUBLE_EQ(ExistenciasArticulo("78", "TORNILLO DE PRUEBA"), 7);
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
