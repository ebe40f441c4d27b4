// A purchase invoice typed from the supplier's paper over a received delivery
// note: the supplier history and the supplier's VAT ticked in the
// parameters; a supplier, an article and a delivery note of ten units saved
// from their windows; the invoice with its base, the supplier's VAT rate, a
// 15 % withholding, its expense concept, two due dates and the delivery note,
// saved with F1; the supplier's card then shows both due dates as pending
// payments. Only keys and clicks on what the windows show.
#include <QCheckBox>
#include <QDate>
#include <QTest>

#include "journeys/Compras.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::compras;

namespace {

class RecorridoFacturaCompra : public RecorridosCompras {};

TEST_F(RecorridoFacturaCompra, LosVencimientosDeLaFacturaSonPagosPendientesDelProveedor) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The supplier's card shows its invoices and payments.
    ASSERT_TRUE(MarcarParametro("Visualizar Histórico en la ficha del proveedor", [&](QWidget* f) {
        auto h = r->CuandoAparezcaTitulo("Parametrización del historico", [&](QWidget& v) {
            for (const char* texto : {"Facturas", "Recibos"}) {
                QWidget* campo = r->Campo(QString::fromUtf8(texto), &v);
                QCheckBox* caja = campo ? qobject_cast<QCheckBox*>(campo) : nullptr;
                if (campo && !caja) caja = campo->findChild<QCheckBox*>();
                EXPECT_TRUE(caja && r->Pulsar(caja)) << "no box for " << texto;
            }
            r->Captura("historico de proveedores");
            r->Tecla(Qt::Key_F1);
            r->Cerrar(&v);
        });
        return r->PulsarBoton("Histórico proveedores", f) && h->Atendida;
    }));
    ASSERT_TRUE(MarcarParametro("Aplicar IVA proveedor en compras"));
    ASSERT_TRUE(GrabarProveedor("1", "SUMINISTROS DEL NORTE", "1"));
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));

    // The delivery note received: ten screws at 10,00, series A.
    QWidget* f = AbrirCompras("Albaranes", "Introducción de Albaranes de compra");
    ASSERT_NE(f, nullptr);
    {
        auto serie = r->EsperarMensaje("no es de Tipo Albaranes", "Sí");
        ASSERT_TRUE(r->EscribirEn("Serie", "A", true, f));
    }
    ASSERT_TRUE(r->EscribirEn("Proveedor", "1", true, f));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77", true, f));
    ASSERT_TRUE(r->EscribirEn("Cantidad", "10", true, f));
    ASSERT_TRUE(r->EscribirEn("Precio bruto", "10", true, f));
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "100,00"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("albaran tecleado");
    r->Tecla(Qt::Key_F1);
    r->Captura("albaran grabado");
    ASSERT_TRUE(r->Cerrar(f));

    // The invoice: base 100,00 at the supplier's 21 %, 15 % withheld.
    f = AbrirCompras("Facturas", "Introducción de Facturas de Compra");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Serie", "A", true, f));
    ASSERT_TRUE(r->EscribirEn("Proveedor", "1", true, f));
    ASSERT_TRUE(r->EscribirEn("S/Factura", "N-2026-77", true, f));
    // Leaving the payment method leads to the first base.
    ASSERT_TRUE(r->EscribirEn("Forma de Pago", "1", true, f));
    r->Teclear("100");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "121,00"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Tipo Retención", f)), "Retención 15 %"));
    ASSERT_TRUE(r->EscribirEn("Base Retención", "100", true, f));
    ASSERT_TRUE(r->EscribirEn("% Retención", "15", true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "106,00"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->EscribirEn("Concepto", "600", true, f));
    r->Tecla(Qt::Key_Return);
    r->Captura("factura datos");

    // Two due dates at 30 and 60 days, and the delivery note.
    ASSERT_TRUE(r->PulsarBoton("Vencimiento - Albaranes", f));
    for (const char* dias : {"30", "60"}) ASSERT_TRUE(r->EscribirEn("Días", dias, true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "53,00"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(EscribirEnEl(1, "Serie", "A", f));
    ASSERT_TRUE(r->EscribirEn("Nº Albarán", "1", true, f));
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "100,00"); }, 5000));
    r->Captura("factura vencimientos y albaran");
    r->Tecla(Qt::Key_F1);
    r->Captura("factura grabada");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The supplier's card: both due dates pending on its payments page.
    f = AbrirFormulario("Proveedores", "Proveedores");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Codigo", "1", true, f));
    ASSERT_TRUE(r->PulsarPestana("Historico", f));
    ASSERT_TRUE(r->PulsarPestana("Recibos", f));
    // Due 30 and 60 days from today (today the first of them), 53 each.
    const QDate hoy = QDate::currentDate();
    for (int dias : {29, 59}) {
        const QString vence = hoy.addDays(dias).toString("yyyyMMdd");
        EXPECT_TRUE(Recorrido::Esperar(
            [&] {
                const QStringList t = Recorrido::TextosVisibles(f);
                const int i = int(t.indexOf(vence));
                return i >= 0 && i + 1 < t.size() && t[i + 1] == "53";
            },
            5000))
            << vence.toStdString() << ": " << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    }
    r->Captura("pagos pendientes del proveedor");
}

}  // namespace
