// The first day of a fresh installation: the demo company buys and pays with
// what it holds. A purchase delivery note opens on the series the workstation
// proposes, a delivery-note series, with no question about its type; a
// purchase invoice typed on the proposed invoice series is paid in "Acceso a
// Pagos" into the account the company proposes, with no set-up message. Only
// a supplier is typed first, in its window, with its VAT type (the
// supplier's VAT ticked in the parameters).
#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include "journeys/Compras.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::compras;

namespace {

using RecorridoPrimerDiaCompras = RecorridosCompras;

TEST_F(RecorridoPrimerDiaCompras, AlbaranYPagoDeProveedorSinPreparar) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The supplier's own VAT type, the company's choice for its purchases.
    ASSERT_TRUE(MarcarParametro("Aplicar IVA proveedor en compras"));
    ASSERT_TRUE(GrabarProveedor("1", "SUMINISTROS DEL NORTE", "1"));

    // The delivery note: its series proposed, of delivery notes, no question.
    QWidget* f = AbrirCompras("Albaranes", "Introducción de Albaranes de compra");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ventas::TextoDe(r->Campo("Serie", f)).trimmed(), "AL");
    ASSERT_TRUE(r->EscribirEn("Proveedor", "1", true, f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "SUMINISTROS DEL NORTE"); }, 3000));
    r->Captura("albaran de compra en la serie propuesta");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    auto descartar = r->EsperarMensaje("El registro se ha modificado", "Sí");
    ASSERT_TRUE(r->Cerrar(f));
    r->Retirar(descartar);

    // The invoice: base 100,00 at 21 %, one due date at 30 days.
    f = AbrirCompras("Facturas", "Introducción de Facturas de Compra");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ventas::TextoDe(r->Campo("Serie", f)).trimmed(), "A");
    ASSERT_TRUE(r->EscribirEn("Proveedor", "1", true, f));
    ASSERT_TRUE(r->EscribirEn("S/Factura", "N-2026-77", true, f));
    ASSERT_TRUE(r->EscribirEn("Forma de Pago", "1", true, f));
    r->Teclear("100");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "121,00"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->EscribirEn("Concepto", "600", true, f));
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(r->PulsarBoton("Vencimiento - Albaranes", f));
    ASSERT_TRUE(r->EscribirEn("Días", "30", true, f));
    r->Captura("factura con su vencimiento");
    r->Tecla(Qt::Key_F1);
    r->Captura("factura grabada");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The payment: the account proposed, paid in full with F1.
    f = AbrirCompras("Pagos", "Acceso a Pagos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Proveedor", "1", true, f->findChild<QWidget*>("Tablero2")));
    r->Tecla(Qt::Key_F4);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Filas(f, "TablaRecibos") == 1; }, 5000))
        << Filas(f, "TablaRecibos") << " " << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(Recorrido::PulsarFila(f, "TablaRecibos", 0));
    ASSERT_TRUE(r->Pulsar(f->findChild<QRadioButton*>("ReciboCompleto")));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "Cuenta de pagos"); }, 3000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("pago en la cuenta propuesta");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return !Recorrido::VentanaModal() && Filas(f, "TablaRecibos") == 0; }, 5000))
        << Filas(f, "TablaRecibos") << " " << r->Imprevistos().join(" | ").toStdString();
    r->Captura("pagado");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

// An article typed on the first day keeps the VAT type the form proposes
// (the demo company's 21 %): its retail price carries that VAT from the
// tariff typed, 10,00 giving 12,10. Enter goes from the reference on into
// the article's data, past the bar-code buttons.
TEST_F(RecorridoPrimerDiaCompras, UnArticuloConElIVAPropuestoLlevaElIVAEnSuPVP) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The retail prices are those of the till.
    ASSERT_TRUE(MarcarParametro("Utilización de TPV"));
    QWidget* f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->Escribir("Nombre", "TORNILLOS", true, f));
    for (const char* campo : {"CodigoBarras", "RefProveedor"}) {
        ASSERT_EQ(CampoConFoco(), campo);
        r->Tecla(Qt::Key_Return);
    }
    ASSERT_TRUE(Recorrido::Esperar([&] { return CampoConFoco() == "Familia"; }, 3000)) << CampoConFoco().toStdString();
    EXPECT_EQ(ventas::TextoDe(r->Campo("Tipo I.V.A.", f)).trimmed(), "1");
    ASSERT_TRUE(EscribirAlLlegar("Tarifa 1", "10", f));
    const auto pvp = [&] { return ventas::TextoDe(r->Campo("P.V.P. 1", f)).trimmed().replace(',', '.').toDouble(); };
    EXPECT_TRUE(Recorrido::Esperar([&] { return pvp() == 12.1; }, 3000)) << pvp();
    r->Captura("articulo con el iva propuesto");
    auto barras = r->EsperarMensaje("genere automáticamente", "Sí");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
