// A delivery note: a customer and an article typed, the note of ten units
// typed in the delivery notes form opened from the menu, saved with F1, the
// window closed and the note opened again by its number with the same line
// and totals. Only keys and clicks on what the windows show.
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoAlbaran : public Recorridos {};

TEST_F(RecorridoAlbaran, UnAlbaranSeGrabaYSeVuelveALeerPorSuNumero) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = TeclearCliente("1", "FERRETERIA DEL PEZ");
    ASSERT_NE(f, nullptr);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));
    ASSERT_TRUE(r->SigueVivo());

    f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
    ASSERT_NE(f, nullptr);
    // Without a default series of the workstation the user types one.
    QWidget* serie = r->Campo("Serie");
    ASSERT_NE(serie, nullptr);
    if (TextoDe(serie).trimmed().isEmpty()) ASSERT_TRUE(r->Escribir("Serie", "A"));
    QWidget* numero = r->Campo("Nº Albarán");
    ASSERT_NE(numero, nullptr);
    const int primero = TextoDe(numero).toInt();
    ASSERT_GT(primero, 0);
    ASSERT_TRUE(r->Escribir("Cliente", "1"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
    ASSERT_TRUE(r->Escribir("Artículo", "77"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 3000));
    ASSERT_TRUE(r->Escribir("Unidades", "10"));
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
    if (TextoDe(r->Campo("Serie")).trimmed() != serieGrabada) ASSERT_TRUE(r->Escribir("Serie", serieGrabada));
    ASSERT_TRUE(r->Escribir("Nº Albarán", QString::number(primero)));
    EXPECT_TRUE(Recorrido::Esperar(totales, 5000)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"));
    r->Captura("albaran leido");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
