// The end of a till sale: in "Parámetros" the till with vouchers in use; a
// payment method through the card terminal in "Formas de Pago"; a sale paid
// part in cash, part by card, with change, validated twice (the terminal's
// approval) and its ticket printed on the till's printer queue; a return
// refunded as a voucher; a third sale paid with that voucher; the voucher,
// looked up in "Canje de tickets", names the sale that spent it.
#include <QDate>
#include <QFile>
#include <QLockFile>

#include "journeys/TPV.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::tpv;

namespace {

class RecorridoFinalVenta : public RecorridosTPVImpresora {
protected:
    // Return, as the cashier goes through the end-of-sale window (a modal
    // window of its own), until the cursor is in the field of this caption.
    bool IrEnVentana(const QString& Titulo, QWidget* w) {
        for (int i = 0; i < 12; ++i) {
            if (Recorrido::Esperar([&] { return r->FocoEn(Titulo, w); }, 300)) return true;
            r->Tecla(Qt::Key_Return);
        }
        ADD_FAILURE() << "the cursor did not reach " << Titulo.toStdString() << "; it is in "
                      << Recorrido::TituloFoco().toStdString();
        return false;
    }
};

TEST_F(RecorridoFinalVenta, EfectivoTarjetaYCambioYUnValeEmitidoYCanjeado) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(PrepararTPV("A", servidor_.Cola, true));
    ASSERT_TRUE(GrabarFormaPagoTarjeta("3", "TARJETA"));
    ASSERT_TRUE(GrabarVendedorYTornillo());

    const auto tpv = AbrirTPV();
    QWidget* const f = tpv.first;
    QWidget* const numero = tpv.second;
    ASSERT_NE(f, nullptr);

    // Ticket 1: 12,10 paid with 10 in cash and 5 by card, 2,90 back.
    Escanear("8410000000016");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "12,10 €"); }, 5000));
    QFile::resize(servidor_.Salida, 0);
    bool cambio = false, dosValidaciones = false;
    r->CuandoAparezcaTitulo("Final de Venta", [&](QWidget& w) {
        if (!r->Escribir("Importe", "10", true, &w) || !IrEnVentana("Importe", &w) || !r->Escribir("Importe", "5", true, &w) ||
            !r->Escribir("Forma de Pago", "3", true, &w))
            return;
        cambio = Recorrido::Esperar([&] { return Recorrido::MuestraTexto(&w, "2,90 €"); }, 3000);
        r->Captura("efectivo y tarjeta");
        r->PulsarBoton("Aceptar", &w);
        dosValidaciones = Recorrido::MuestraTexto(&w, "Validar (F8)");
        r->Captura("tarjeta a validar");
        r->PulsarBoton("Aceptar", &w);
    });
    ASSERT_TRUE(r->PulsarBoton("Cerrar ", f));
    EXPECT_TRUE(cambio) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(dosValidaciones);
    ASSERT_TRUE(Recorrido::Esperar([&] { return ventas::TextoDe(numero) == "2"; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(Recorrido::Esperar([&] { return QFileInfo(servidor_.Salida).size() > 0; }, 20000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));
    const QByteArray tique = test::LeerBytes(servidor_.Salida);
    EXPECT_TRUE(tique.contains("TORNILLO DE PRUEBA")) << tique.toStdString();
    EXPECT_TRUE(tique.contains("12,10")) << tique.toStdString();

    // Ticket 2: the same article given back, refunded as voucher 1.
    // The units first (one back), then the code.
    ASSERT_TRUE(DevolverUnidad(f, "8410000000016", "-12,10 €"))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    bool vale = false;
    r->CuandoAparezcaTitulo("Final de Venta", [&](QWidget& w) {
        vale = Recorrido::MuestraTexto(&w, "Datos Vale a generar");
        r->Captura("vale a generar");
        r->PulsarBoton("Aceptar", &w);
    });
    ASSERT_TRUE(r->PulsarBoton("Cerrar ", f));
    EXPECT_TRUE(vale);
    ASSERT_TRUE(Recorrido::Esperar([&] { return ventas::TextoDe(numero) == "3"; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();

    // Ticket 3 paid with voucher 1.
    Escanear("8410000000016");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "12,10 €"); }, 5000));
    bool pagado = false;
    r->CuandoAparezcaTitulo("Final de Venta", [&](QWidget& w) {
        if (!IrEnVentana("Serie", &w) || !r->Escribir("Serie", "A", true, &w) || !r->Escribir("Nº Vale", "1", true, &w))
            return;
        pagado = Recorrido::Esperar([&] { return Recorrido::MuestraTexto(&w, "0,00 €"); }, 3000);
        r->Captura("pago con vale");
        r->PulsarBoton("Aceptar", &w);
    });
    ASSERT_TRUE(r->PulsarBoton("Cerrar ", f));
    EXPECT_TRUE(pagado) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(Recorrido::Esperar([&] { return ventas::TextoDe(numero) == "4"; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));
    ASSERT_TRUE(r->Cerrar(f));

    // The voucher names the sale that spent it.
    QWidget* c = AbrirFormulario("Canje de tickets", "Canje de tickets");
    ASSERT_NE(c, nullptr) << r->Imprevistos().join(" | ").toStdString();
    r->EsperarMensaje(QString::fromUtf8("El vale ya está utilizado"));
    ASSERT_TRUE(r->Escribir("Serie", "A", true, c));
    ASSERT_TRUE(r->Escribir("Nº Vale", "1", true, c));
    const QString venta = QString("Canjeado en venta: %1.A.3").arg(QDate::currentDate().year());
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(c, venta); }, 5000))
        << Recorrido::TextosVisibles(c).join(" | ").toStdString();
    r->Captura("vale canjeado");
    ASSERT_TRUE(r->Cerrar(c));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
