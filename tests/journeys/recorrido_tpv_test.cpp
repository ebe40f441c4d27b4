// A till sale: in "Parámetros" the till and loyalty cards in use with the
// workstation's till settings; a seller and two articles with bar codes
// saved in their windows; the till window opens on ticket 1 of the shop and
// series, two bar codes and a loyalty card are scanned, the total shows, the
// sale is closed in the end-of-sale window and the till goes on to ticket 2; ticket 1 is read back.
#include <QLockFile>

#include "journeys/TPV.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::tpv;

namespace {

class RecorridoTPV : public RecorridosTPVImpresora {};

TEST_F(RecorridoTPV, UnTiqueConDosCodigosYUnaTarjeta) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(PrepararTPV("A", servidor_.Cola));
    ASSERT_TRUE(GrabarVendedor("ANA"));
    ASSERT_TRUE(GrabarArticuloConBarras("77", "TORNILLO DE PRUEBA", "10", "8410000000016"));
    ASSERT_TRUE(GrabarArticuloConBarras("78", "TUERCA DE PRUEBA", "2", "8410000000023"));

    QWidget* f = AbrirFormulario("Ventas", "Introducción de ventas TPV");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    QWidget* numero = r->Campo("Nº Ticket", f);
    ASSERT_NE(numero, nullptr);
    EXPECT_EQ(ventas::TextoDe(numero), "1");
    // The cursor waits in the code field; each line ends on its price.
    Escanear("8410000000016");
    r->Tecla(Qt::Key_Return);
    Escanear("8410000000023");
    r->Tecla(Qt::Key_Return);
    Escanear("9999000000015");
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "14,52 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "Tarjeta Cliente"));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "9999000000015"));
    r->Captura("tique tecleado");
    // The end of the sale: paid as it stands.
    bool finalVenta = false;
    r->CuandoAparezcaTitulo("Final de Venta", [&](QWidget& w) {
        finalVenta = true;
        r->PulsarBoton("Aceptar", &w);
    });
    ASSERT_TRUE(r->PulsarBoton("Cerrar ", f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return finalVenta; }, 5000));
    EXPECT_TRUE(Recorrido::Esperar([&] { return ventas::TextoDe(numero) == "2"; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "0,00 €"));
    // The stored ticket, read back with "Anterior".
    ASSERT_TRUE(r->PulsarBoton("Anterior ", f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return ventas::TextoDe(numero) == "1"; }, 5000));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "14,52 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("tique 1 leido");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
