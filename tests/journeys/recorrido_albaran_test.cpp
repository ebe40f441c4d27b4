// A delivery note: a customer and an article typed, the note of ten units
// typed in the delivery notes form opened from the menu, saved with F1, the
// window closed and the note opened again by its number with the same line
// and totals. Only keys and clicks on what the windows show.
#include "journeys/Ventas.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QTest>

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoAlbaran : public Recorridos {};

TEST_F(RecorridoAlbaran, UnAlbaranSeGrabaYSeVuelveALeerPorSuNumero) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());
    ASSERT_TRUE(r->SigueVivo());

    QWidget* f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
    ASSERT_NE(f, nullptr);
    // Without a default series of the workstation the user types one.
    QWidget* serie = r->Campo("Serie");
    ASSERT_NE(serie, nullptr);
    if (TextoDe(serie).trimmed().isEmpty()) {
        ASSERT_TRUE(r->EscribirEn("Serie", "A"));
    }
    QWidget* numero = r->Campo("Nº Albarán");
    ASSERT_NE(numero, nullptr);
    const int primero = TextoDe(numero).toInt();
    ASSERT_GT(primero, 0);
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Unidades", "10"));
    for (int i = 0; i < 2; ++i) r->Tecla(Qt::Key_Return);
    // 10 x 12,50 at 21 %: base 125,00, VAT 26,25, total 151,25.
    const auto totales = [&] {
        return Recorrido::MuestraTexto(f, "125,00") && Recorrido::MuestraTexto(f, "26,25") &&
               Recorrido::MuestraTexto(f, "151,25");
    };
    EXPECT_TRUE(Recorrido::Esperar(totales, 5000)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("albaran con una linea");

    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == primero + 1; }, 5000))
        << "shown: " << TextoDe(numero).toStdString();
    r->Captura("albaran grabado");
    const QString serieGrabada = TextoDe(r->Campo("Serie")).trimmed();
    ASSERT_TRUE(r->Cerrar(f));

    // The note again, from the menu, by its series and number.
    f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
    ASSERT_NE(f, nullptr);
    if (TextoDe(r->Campo("Serie")).trimmed() != serieGrabada) {
        ASSERT_TRUE(r->EscribirEn("Serie", serieGrabada));
    }
    ASSERT_TRUE(r->EscribirEn("Nº Albarán", QString::number(primero)));
    EXPECT_TRUE(Recorrido::Esperar(totales, 5000)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"));
    r->Captura("albaran leido");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

// Lots from the menu: traceability switched on in the parameters with
// lots assigned first in, first out; an article managed by lots; a return
// of five units naming its lot by hand; a note of three units whose lot the
// form assigns; the note read again shows the lot of its line, and the
// article's stock in the articles form is what is left of the lot.
TEST_F(RecorridoAlbaran, LosLotesSalenConElAlbaranYBajanLasExistencias) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(MarcarParametro("Utilización de trazabilidad", [&](QWidget* f) {
        bool lotes = false;
        r->CuandoAparezcaTitulo("Parametrización trazabiliidad", [&](QWidget& d) {
            if (QWidget* automaticos = r->Campo("Asignación automática de lotes en ventas", &d)) r->Pulsar(automaticos);
            if (QWidget* metodo = r->Campo("Método de asignación", &d)) {
                r->Pulsar(metodo);
                r->Tecla(Qt::Key_Down);
                r->Tecla(Qt::Key_Return);
            }
            r->Captura("parametros de lotes");
            r->Tecla(Qt::Key_F1);
            r->Cerrar(&d);
            lotes = true;
        });
        return r->PulsarBoton("Trazabilidad", f) &&
               Recorrido::Esperar([&] { return lotes && !Recorrido::VentanaModal(); }, 8000);
    }));

    QWidget* f = TeclearCliente("1", "FERRETERIA DEL PEZ");
    ASSERT_NE(f, nullptr);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "78"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "VINO DE PRUEBA"));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->EscribirEn("Tipo I.V.A.", "1"));
    ASSERT_TRUE(r->EscribirEn("Tarifa 1", "8,00"));
    QWidget* conLotes = r->Campo("Control de lotes");
    ASSERT_NE(conLotes, nullptr);
    r->Pulsar(conLotes);
    auto codigoBarras = r->EsperarMensaje("genere automáticamente", "Sí");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // One note: the customer, the article and its units; the lot is the
    // form's (a sale) or the user's (a return).
    const auto nota = [&](const QString& Unidades, const QString& LoteAMano) -> int {
        QWidget* n = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
        if (!n) return 0;
        if (TextoDe(r->Campo("Serie")).trimmed().isEmpty()) r->EscribirEn("Serie", "A");
        const int numero = TextoDe(r->Campo("Nº Albarán")).toInt();
        r->EscribirEn("Cliente", "1");
        Recorrido::Esperar([&] { return Recorrido::MuestraTexto(n, "FERRETERIA DEL PEZ"); }, 3000);
        r->EscribirEn("Artículo", "78");
        Recorrido::Esperar([&] { return Recorrido::MuestraTexto(n, "VINO DE PRUEBA"); }, 3000);
        r->EscribirEn("Unidades", Unidades);
        if (!LoteAMano.isEmpty()) {
            // The focus waits on the lot code.
            r->Teclear(LoteAMano);
            r->Tecla(Qt::Key_Return);
            r->Teclear(Unidades);
            r->Tecla(Qt::Key_Return);
        }
        Recorrido::Pausa(200);
        r->Captura("albaran de " + Unidades + " con su lote");
        for (int i = 0; i < 2; ++i) r->Tecla(Qt::Key_Return);
        r->Tecla(Qt::Key_F1);
        const bool grabado = Recorrido::Esperar(
            [&] { return TextoDe(r->Campo("Nº Albarán")).toInt() == numero + 1; }, 5000);
        r->Cerrar(n);
        return grabado ? numero : 0;
    };
    ASSERT_GT(nota("-5", "L1"), 0) << r->Imprevistos().join(" | ").toStdString();
    const int venta = nota("3", QString());
    ASSERT_GT(venta, 0) << r->Imprevistos().join(" | ").toStdString();

    // The sale read again: its line chosen in the grid shows its lot.
    f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Nº Albarán", QString::number(venta)));
    auto* lineas = f->findChild<QAbstractItemView*>("Tabla1");
    ASSERT_NE(lineas, nullptr);
    ASSERT_TRUE(Recorrido::Esperar([&] { return lineas->model() && lineas->model()->rowCount() == 1; }, 5000));
    Recorrido::PulsarEn(lineas->viewport(), lineas->visualRect(lineas->model()->index(0, 1)).center());
    auto* lotesLinea = f->findChild<QAbstractItemView*>("Tabla2");
    ASSERT_NE(lotesLinea, nullptr);
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(lotesLinea, "L1"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("albaran leido con su lote");
    ASSERT_TRUE(r->Cerrar(f));

    // Five in, three out: two left of lot L1.
    f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(LeerPorCodigo("78", "VINO DE PRUEBA"));
    ASSERT_TRUE(r->PulsarPestana("Almacén", f));
    // The stock is shown, not typed: the box beside its caption is read-only.
    auto* existencias = f->findChild<QLineEdit*>("Existencias");
    if (!existencias)
        if (QWidget* e = f->findChild<QWidget*>("Existencias")) existencias = e->findChild<QLineEdit*>();
    ASSERT_NE(existencias, nullptr);
    EXPECT_TRUE(Recorrido::Esperar([&] { return existencias->text().replace(',', '.').toDouble() == 2; }, 5000))
        << existencias->text().toStdString();
    r->Captura("existencias del articulo");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

// A customer order typed in the orders form, then loaded into a delivery
// note by its number in the group "Pedido": its line comes with the units
// still to serve; saved with F1, the order shows as served.
TEST_F(RecorridoAlbaran, UnPedidoSeCargaEnElAlbaranYQuedaServido) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());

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

    f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
    ASSERT_NE(f, nullptr);
    if (TextoDe(r->Campo("Serie")).trimmed().isEmpty()) {
        ASSERT_TRUE(r->EscribirEn("Serie", "A"));
    }
    const int numero = TextoDe(r->Campo("Nº Albarán")).toInt();
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    ASSERT_TRUE(r->EscribirEn("Nº Pedido", QString::number(pedido)));
    // 8 x 12,50 at 21 %: 100,00 and 121,00.
    EXPECT_TRUE(Recorrido::Esperar([&] {
        return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA") && Recorrido::MuestraTexto(f, "121,00");
    }, 5000)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    const QStringList textos = Recorrido::TextosVisibles(f);
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const QString& t) { return t.startsWith("Pedido Nº"); }))
        << textos.join(" | ").toStdString();
    r->Captura("pedido cargado en el albaran");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(r->Campo("Nº Albarán")).toInt() == numero + 1; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The order again: served whole.
    f = AbrirFormulario("Pedidos", "Introducción de Pedidos de clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Nº Pedido", QString::number(pedido)));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "Servido"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("pedido servido");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
