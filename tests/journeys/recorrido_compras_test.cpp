// A purchase from the menu: a series of delivery notes, lots and the
// supplier's VAT switched on in the parameters, an article with lots and a
// supplier, all in their windows; then a purchase order typed, received on a
// delivery note with its lot and saved with F1; the article's stock and the
// stock of its lot in the articles form have risen. Only keys and clicks on
// what the windows show.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDate>
#include <QLineEdit>
#include <QTest>

#include "journeys/Compras.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::compras;
using ventas::TextoDe;

namespace {

class RecorridoCompras : public RecorridosCompras {};

TEST_F(RecorridoCompras, UnPedidoSeRecibeConSuLoteYSubenLasExistencias) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarSerieAlbaranes("C", "COMPRAS"));
    ASSERT_TRUE(MarcarParametro("Utilización de trazabilidad", [&](QWidget* f) {
        QWidget* iva = r->Campo("Aplicar IVA proveedor en compras", f);
        if (!iva) {
            ADD_FAILURE() << "no box \"Aplicar IVA proveedor en compras\"";
            return false;
        }
        return r->Pulsar(iva);
    }));
    ASSERT_TRUE(GrabarProveedor("1", "SUMINISTROS DEL NORTE", "1"));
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

    // The order: 5 units at 2,00 (purchases without VAT data: no VAT on the lines).
    const int pedido = GrabarPedidoCompra("SUMINISTROS DEL NORTE", {{"78", "YOGUR DE PRUEBA", "5", "2,00"}}, "10,00");
    ASSERT_GT(pedido, 0);

    // The delivery note: the order's line comes with its 5 units; its lot typed.
    f = AbrirCompras("Albaranes", "Introducción de Albaranes de compra");
    ASSERT_NE(f, nullptr);
    if (TextoDe(r->Campo("Serie", f)).trimmed().isEmpty()) ASSERT_TRUE(r->EscribirEn("Serie", "C"));
    const int nota = TextoDe(r->Campo("Nº Albaran", f)).toInt();
    ASSERT_GT(nota, 0);
    ASSERT_TRUE(r->EscribirEn("Proveedor", "1"));
    ASSERT_TRUE(r->EscribirEn("Nº Pedido", QString::number(pedido)));
    auto* lineas = f->findChild<QAbstractItemView*>("Tabla1");
    ASSERT_NE(lineas, nullptr);
    ASSERT_TRUE(Recorrido::Esperar([&] { return lineas->model() && lineas->model()->rowCount() == 1; }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    Recorrido::PulsarEn(lineas->viewport(), lineas->visualRect(lineas->model()->index(0, 1)).center());
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "YOGUR DE PRUEBA"); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Nº de Lote", "L1"));
    // The lot proposes the line's 5 units; its expiry date closes the row.
    r->Tecla(Qt::Key_Return);
    r->Teclear(QDate::currentDate().addYears(1).toString("dd/MM/yyyy"));
    r->Tecla(Qt::Key_Return);
    auto* lotes = f->findChild<QAbstractItemView*>("Tabla2");
    ASSERT_NE(lotes, nullptr);
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(lotes, "L1"); }, 3000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("albaran de compra con su lote");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(r->Campo("Nº Albaran", f)).toInt() == nota + 1; }, 5000))
        << r->Imprevistos().join(" | ").toStdString() << " | " << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // Five units in, in lot L1.
    f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(LeerPorCodigo("78", "YOGUR DE PRUEBA"));
    ASSERT_TRUE(r->PulsarPestana("Almacén", f));
    auto* existencias = f->findChild<QLineEdit*>("Existencias");
    if (!existencias)
        if (QWidget* e = f->findChild<QWidget*>("Existencias")) existencias = e->findChild<QLineEdit*>();
    ASSERT_NE(existencias, nullptr);
    EXPECT_TRUE(Recorrido::Esperar([&] { return existencias->text().replace(',', '.').toDouble() == 5; }, 5000))
        << existencias->text().toStdString();
    ASSERT_TRUE(r->PulsarPestana("Detalle de Lotes", f));
    // The lots grid of the page shows the lot with its five units.
    const auto loteVisible = [&] {
        for (QAbstractItemView* v : f->findChildren<QAbstractItemView*>())
            if (v->isVisible() && Recorrido::MuestraTexto(v, "L1") && Recorrido::MuestraTexto(v, "5")) return true;
        return false;
    };
    EXPECT_TRUE(Recorrido::Esperar(loteVisible, 5000)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("existencias del lote");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

// An unknown article on a purchase delivery note says so, and the cursor
// stays in the article.
TEST_F(RecorridoCompras, ArticuloDesconocidoEnUnAlbaran) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarSerieAlbaranes("C", "COMPRAS"));
    ASSERT_TRUE(MarcarParametro("Aplicar IVA proveedor en compras"));
    ASSERT_TRUE(GrabarProveedor("1", "SUMINISTROS DEL NORTE", "1"));
    QWidget* f = AbrirCompras("Albaranes", "Introducción de Albaranes de compra");
    ASSERT_NE(f, nullptr);
    if (TextoDe(r->Campo("Serie", f)).trimmed().isEmpty()) ASSERT_TRUE(r->EscribirEn("Serie", "C"));
    ASSERT_TRUE(r->EscribirEn("Proveedor", "1"));
    ASSERT_TRUE(r->IrA("Artículo", f));
    auto aviso = r->EsperarMensaje("Producto no codificado");
    ASSERT_TRUE(r->Escribir("Artículo", "779", true, f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return aviso->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Artículo", f); }, 3000)) << Recorrido::TituloFoco().toStdString();
    auto cerrar = r->EsperarMensaje("Confirme si desea cerrar la ventana", "Sí");
    ASSERT_TRUE(r->Cerrar(f));
    r->Retirar(cerrar);
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
