// A voucher cancelled and given back in "Canje de tickets": in "Parámetros"
// the till with vouchers in use and a ticket printer; a return at the till
// refunded as voucher 1; the voucher looked up, cancelled with F1 ("Anular
// Ticket") and its question; looked up again it shows as cancelled, and F2
// ("Borrar anulación de Ticket") asks its one question and nothing else, no
// password even with the till's set; looked up once more the voucher is
// usable again: the window proposes today's exchange date for it.
#include <QDate>
#include <QLockFile>

#include "controls/Entrada.h"
#include "journeys/TPV.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::tpv;

namespace {

class RecorridoCanjeVales : public RecorridosTPVImpresora {
protected:
    // The till password in "Parámetros" ("TPV").
    bool ContrasenaTPV(const QString& Clave) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("TPV", f) ||
            !r->EscribirEn(QString::fromUtf8("Contraseña modificación precios/descuentos"), Clave, true, f))
            return false;
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // Series A and voucher 1 typed in the window.
    bool TeclearVale(QWidget* c) {
        return r->EscribirEn("Serie", "A", true, c) && r->Escribir("Nº Vale", "1", true, c);
    }
};

TEST_F(RecorridoCanjeVales, BorrarLaAnulacionSoloPreguntaYDevuelveElVale) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(PrepararTPV("A", servidor_.Cola, true)) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(ContrasenaTPV("4321")) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(GrabarVendedorYTornillo());

    // The return, refunded as voucher 1.
    const auto tpv = AbrirTPV();
    QWidget* const f = tpv.first;
    QWidget* const numero = tpv.second;
    ASSERT_NE(f, nullptr);
    const QString tique = ventas::TextoDe(numero);
    ASSERT_TRUE(DevolverUnidad(f, "8410000000016", "-12,10 €"))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    bool vale = false;
    r->CuandoAparezcaTitulo("Final de Venta", [&](QWidget& w) {
        vale = Recorrido::MuestraTexto(&w, "Datos Vale a generar");
        r->PulsarBoton("Aceptar", &w);
    });
    ASSERT_TRUE(r->PulsarBoton("Cerrar ", f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return vale && ventas::TextoDe(numero) != tique; }, 8000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));
    ASSERT_TRUE(r->Cerrar(f));

    const QString hoy = QDate::currentDate().toString("dd/MM/yyyy");
    QWidget* c = AbrirFormulario("Canje de tickets", "Canje de tickets");
    ASSERT_NE(c, nullptr) << r->Imprevistos().join(" | ").toStdString();
    // Cancelled for cash with F1 and its question.
    ASSERT_TRUE(TeclearVale(c));
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Fecha", c) && Recorrido::MuestraTexto(c, hoy); }, 5000))
        << Recorrido::TextosVisibles(c).join(" | ").toStdString();
    ASSERT_TRUE(r->EscribirEn("Observaciones", "DEVUELTO EN EFECTIVO", true, c));
    {
        const auto anular = r->EsperarMensaje("Confirma Anular el vale", QString::fromUtf8("Sí"));
        r->Tecla(Qt::Key_F1);
        ASSERT_TRUE(Recorrido::Esperar([&] { return anular->Atendida; }, 5000)) << r->Imprevistos().join(" | ").toStdString();
    }
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Nº Vale", c); }, 5000)) << Recorrido::TituloFoco().toStdString();

    // Read again: cancelled, with its remarks, its exchange date not to be
    // changed; F2 asks only its question.
    ASSERT_TRUE(TeclearVale(c));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(c, "DEVUELTO EN EFECTIVO"); }, 5000))
        << Recorrido::TextosVisibles(c).join(" | ").toStdString();
    // The exchange date, the second "Fecha" of the window.
    auto* uso = c->findChild<TEntrada*>("FechaUtilizacion");
    ASSERT_NE(uso, nullptr);
    EXPECT_FALSE(uso->isEnabled());
    r->Captura("vale anulado");
    QStringList otras;
    r->AlVentanaImprevista = [&](QWidget& w) {
        otras << w.windowTitle();
        r->Cerrar(&w);
    };
    const auto borrar = r->EsperarMensaje(QString::fromUtf8("confirma BORRAR la anulación de Vale"), QString::fromUtf8("Sí"));
    r->Tecla(Qt::Key_F2);
    ASSERT_TRUE(Recorrido::Esperar([&] { return borrar->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    Recorrido::Pausa(300);
    EXPECT_TRUE(otras.isEmpty()) << otras.join(" | ").toStdString();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    r->AlVentanaImprevista = nullptr;
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Nº Vale", c); }, 5000)) << Recorrido::TituloFoco().toStdString();

    // Usable again: today's exchange proposed where the cursor waits, the
    // remarks gone.
    ASSERT_TRUE(TeclearVale(c));
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Fecha", c) && uso->isEnabled(); }, 5000))
        << Recorrido::TextosVisibles(c).join(" | ").toStdString();
    EXPECT_EQ(uso->Text().remove(u'/').trimmed(), QString(hoy).remove(u'/'));
    EXPECT_FALSE(Recorrido::MuestraTexto(c, "DEVUELTO EN EFECTIVO"));
    r->Captura("vale devuelto");
    ASSERT_TRUE(r->Cerrar(c));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
