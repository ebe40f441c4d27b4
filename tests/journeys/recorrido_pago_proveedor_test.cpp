// One due date of a purchase invoice paid from the ribbon: a bank account and
// a supplier saved in their windows, the supplier's VAT ticked in the
// parameters; the invoice typed with a base of 100,00 and two due dates at 30
// and 60 days, saved with F1; in "Acceso a Pagos" the supplier's pending
// payments found with F4, the first paid in full into the account with F1;
// the pending list then holds only the second, and the paid list the first.
// Only keys and clicks on what the windows show.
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

using RecorridoPagoProveedor = RecorridosCompras;

TEST_F(RecorridoPagoProveedor, UnVencimientoDeLaFacturaSePagaEnAccesoAPagos) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(MarcarParametro("Aplicar IVA proveedor en compras"));
    ASSERT_TRUE(GrabarCuentaBancaria("1", "BANCO DE PAGOS"));
    ASSERT_TRUE(GrabarProveedor("1", "SUMINISTROS DEL NORTE", "1"));

    // The invoice: base 100,00 at the supplier's 21 %, due at 30 and 60 days.
    QWidget* f = AbrirCompras("Facturas", "Introducción de Facturas de Compra");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Serie", "A", true, f));
    ASSERT_TRUE(r->EscribirEn("Proveedor", "1", true, f));
    ASSERT_TRUE(r->EscribirEn("S/Factura", "N-2026-55", true, f));
    // Leaving the payment method leads to the first base.
    ASSERT_TRUE(r->EscribirEn("Forma de Pago", "1", true, f));
    r->Teclear("100");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "121,00"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->EscribirEn("Concepto", "600", true, f));
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(r->PulsarBoton("Vencimiento - Albaranes", f));
    for (const char* dias : {"30", "60"}) ASSERT_TRUE(r->EscribirEn("Días", dias, true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "60,50"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura con dos vencimientos");
    r->Tecla(Qt::Key_F1);
    r->Captura("factura grabada");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The supplier's pending payments: the two due dates.
    f = AbrirCompras("Pagos", "Acceso a Pagos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Proveedor", "1", true, f->findChild<QWidget*>("Tablero2")));
    r->Tecla(Qt::Key_F4);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Filas(f, "TablaRecibos") == 2; }, 5000))
        << Filas(f, "TablaRecibos") << " " << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "SUMINISTROS DEL NORTE"));
    r->Captura("pagos pendientes");

    // The first paid in full into the bank account.
    ASSERT_TRUE(Recorrido::PulsarFila(f, "TablaRecibos", 0));
    ASSERT_TRUE(r->Pulsar(f->findChild<QRadioButton*>("ReciboCompleto")));
    ASSERT_TRUE(r->EscribirEn("Cuenta Pago", "1", true, f->findChild<QGroupBox*>("GrupoPago")));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "BANCO DE PAGOS"));
    r->Captura("pago completo");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return !Recorrido::VentanaModal() && Filas(f, "TablaRecibos") == 1; }, 5000))
        << Filas(f, "TablaRecibos") << " " << r->Imprevistos().join(" | ").toStdString();
    r->Captura("un pago pendiente");

    // The paid list holds the one paid.
    auto* vista = qobject_cast<QComboBox*>(r->Campo("Visualización", f));
    ASSERT_NE(vista, nullptr);
    ASSERT_TRUE(ElegirEnLista(vista, "Pagados"));
    r->Tecla(Qt::Key_Tab);
    // Paid today.
    const QString hoy = QDate::currentDate().toString("yyyyMMdd");
    EXPECT_TRUE(Recorrido::Esperar([&] { return Filas(f, "TablaRecibos") == 1 && Recorrido::MuestraTexto(f, hoy); }, 5000))
        << Filas(f, "TablaRecibos") << " " << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("pago pagado");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
