// Warehouse movements from the menu: stock per warehouse and lots switched on
// in the parameters, a second warehouse and an article with lots typed in
// their windows; then an entry of ten units of a lot into warehouse 1, an
// exit of three and a transfer of four to warehouse 2, each saved with F1;
// after each, the articles form shows the stock of every warehouse as it now
// stands. Only keys and clicks on what the windows show.
#include <QAbstractItemView>

#include "journeys/Almacen.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::almacen;
using ventas::TextoDe;

namespace {

class RecorridoAlmacen : public RecorridosAlmacen {
protected:
    // A line of the movement window f: the article, its units and its lot,
    // typed where the cursor goes; the line shows in the grid.
    bool TeclearLinea(QWidget* f, const QString& Articulo, const QString& Unidades, const QString& Cantidad,
                      const QString& Lote) {
        if (!r->EscribirEn(Articulo, "78", true, f)) return false;
        if (!r->Escribir(Cantidad, Unidades, true, f) || !r->Escribir("Nº Lote", Lote, true, f)) return false;
        auto* lineas = f->findChild<QAbstractItemView*>("Tabla1");
        if (!lineas || !Recorrido::Esperar([&] { return Recorrido::MuestraTexto(lineas, Lote); }, 5000)) {
            ADD_FAILURE() << "the line of lot " << Lote.toStdString() << " is not in the grid: "
                          << Recorrido::TextosVisibles(f).join(" | ").toStdString();
            return false;
        }
        return true;
    }
};

TEST_F(RecorridoAlmacen, EntradaSalidaYTraspasoDeUnLoteMuevenLasExistencias) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(MarcarParametro("Control de existencias con desglose de almacén", [&](QWidget* f) {
        QWidget* lotes = r->Campo("Utilización de trazabilidad", f);
        if (!lotes) {
            ADD_FAILURE() << "no box \"Utilización de trazabilidad\"";
            return false;
        }
        return r->Pulsar(lotes);
    }));
    ASSERT_TRUE(GrabarAlmacen("2", "NORTE"));
    QWidget* f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "78"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "YOGUR DE PRUEBA"));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->EscribirEn("Tipo I.V.A.", "2"));
    QWidget* conLotes = r->Campo("Control de lotes");
    ASSERT_NE(conLotes, nullptr);
    r->Pulsar(conLotes);
    auto codigoBarras = r->EsperarMensaje("genere automáticamente", "Sí");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // Ten units of lot L1 into warehouse 1.
    f = AbrirAlmacen("Entradas", "Introducción de Entradas de Almacén");
    ASSERT_NE(f, nullptr);
    int numero = Numero(f, "Nº Entrada");
    ASSERT_GT(numero, 0);
    ASSERT_TRUE(r->EscribirEn("Almacén", "1"));
    ASSERT_TRUE(TeclearLinea(f, "Artículo", "10", "Unidades", "L1"));
    ASSERT_TRUE(GrabarMovimiento(f, "Nº Entrada", numero));
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_EQ(ExistenciasPorAlmacen("78", "YOGUR DE PRUEBA"), (QStringList{"1=10", "2=0"}));

    // Three of them out of warehouse 1.
    f = AbrirAlmacen("Salidas", "Introducción de Salidad de Almacén");
    ASSERT_NE(f, nullptr);
    numero = Numero(f, "Nº Salida");
    ASSERT_TRUE(r->EscribirEn("Almacén", "1"));
    ASSERT_TRUE(TeclearLinea(f, "Artículo", "3", "Unidades", "L1"));
    ASSERT_TRUE(GrabarMovimiento(f, "Nº Salida", numero));
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_EQ(ExistenciasPorAlmacen("78", "YOGUR DE PRUEBA"), (QStringList{"1=7", "2=0"}));

    // Four of them moved to warehouse 2.
    f = AbrirAlmacen("Traspasos", "Traspaso entre Almacenes");
    ASSERT_NE(f, nullptr);
    numero = Numero(f, "Nº Traspaso");
    ASSERT_TRUE(r->Escribir("Almacen Origen", "1", true, f));
    ASSERT_TRUE(r->Escribir("Almacen Destino", "2", true, f));
    ASSERT_TRUE(TeclearLinea(f, "Articulo", "4", "Cantidad", "L1"));
    ASSERT_TRUE(GrabarMovimiento(f, "Nº Traspaso", numero));
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_EQ(ExistenciasPorAlmacen("78", "YOGUR DE PRUEBA"), (QStringList{"1=3", "2=4"}));
    EXPECT_TRUE(r->SigueVivo());
}

// On a fresh installation (one warehouse), Enter from the date of an entry
// reaches the line's article; an unknown code there says so, and the cursor
// stays in the article.
TEST_F(RecorridoAlmacen, ArticuloDesconocidoEnUnaEntrada) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = AbrirAlmacen("Entradas", "Introducción de Entradas de Almacén");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->IrA("Fecha", f));
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Artículo", f); }, 3000)) << Recorrido::TituloFoco().toStdString();
    auto aviso = r->EsperarMensaje("Producto no codificado");
    ASSERT_TRUE(r->Escribir("Artículo", "779", true, f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return aviso->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Artículo", f); }, 3000)) << Recorrido::TituloFoco().toStdString();
    // Keys were typed: closing asks first.
    auto cerrar = r->EsperarMensaje("Confirme si desea cerrar la ventana", "Sí");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(cerrar->Atendida);
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
