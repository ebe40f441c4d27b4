// Printer form 114 of a shop with a line printer: the workstation's
// "IMATRICIAL" printer is the raw queue of the local CUPS server
// (scripts/peers/cups.sh), model 114 is set in "Parámetros", and a delivery
// note, an invoice and a customer order are typed, saved and printed to the
// printer from "Generación de documentos". What the queue's device receives is TEMP.TXT
// byte for byte. Only keys and clicks on what the windows show.
#include <QLockFile>
#include <memory>

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoImpresionTexto : public Recorridos {
protected:
    void Preparar(Recorrido& R) override {
        servidor_ = test::ServidorImpresionPruebas();
        if (!servidor_.Disponible()) return;
        R.ConfigurarPuesto({"IMATRICIAL=" + servidor_.Cola});
        // The printer form is an installed print model like any other.
        const QString carpeta = R.DiscoC() + "/VKT/VKTGES";
        QDir().mkpath(carpeta);
        QFile::copy(QString(VKT_FUENTES) + "/resources/modelos/VKTGES.RAV", carpeta + "/VKTGES114.RAV");
    }
    // The text printed last, and what the queue's device received.
    QByteArray Temp() const { return test::LeerBytes(r->DiscoC() + "/VKT/TEMP.TXT"); }
    QByteArray Recibido() const {
        test::EsperarColaVacia(servidor_.Cola);
        return test::LeerBytes(servidor_.Salida);
    }
    // Prints the document on screen with the form's key, choosing the
    // printer (F2) in "Generación de documentos".
    bool ImprimirEnImpresora(const std::function<void()>& Imprimir) {
        test::EscribirBytes(servidor_.Salida, {});
        auto documentos = r->CuandoAparezcaTitulo("Generación de documentos", [&](QWidget&) {
            r->Captura("salida impresora");
            r->Tecla(Qt::Key_F2);
        });
        Imprimir();
        return Recorrido::Esperar([&] { return documentos->Atendida && !Recorrido::VentanaModal(); }, 20000);
    }
    test::ServidorImpresion servidor_;
};

TEST_F(RecorridoImpresionTexto, ModeloCientoCatorceEnLaImpresoraDeTexto) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/peers/cups.sh start)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);

    ASSERT_TRUE(ElegirModeloImpresion(114));

    // The delivery note: 10 x 12,50 at 21 %, saved, then printed.
    int nota = 0;
    QWidget* f = GrabarAlbaranLeido("FERRETERÍA DEL PEZ", nota);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(ImprimirEnImpresora([&] { r->Pulsar(r->BotonConPista("Imprimir Albarán", f)); }))
        << r->Imprevistos().join(" | ").toStdString();
    const QByteArray albaran = Temp();
    EXPECT_EQ(albaran.count("\r\n"), 48);
    EXPECT_TRUE(albaran.contains("N\xA7 ALBARAN")) << albaran.toStdString();
    // "Í" loses its accent on the printer, "º" becomes its byte 0xA7.
    EXPECT_TRUE(albaran.contains("FERRETERIA DEL PEZ")) << albaran.toStdString();
    EXPECT_TRUE(albaran.contains("TORNILLO DE PRUEBA"));
    EXPECT_TRUE(albaran.contains("151,25"));
    EXPECT_EQ(Recibido(), albaran);
    r->Captura("albaran impreso");
    ASSERT_TRUE(r->Cerrar(f));

    // The invoice: typed, saved, read again and printed.
    for (const OpcionCinta& o : r->OpcionesCinta(kPestanasFijas)) {
        if (o.Texto != "Facturas") continue;
        r->PulsarPestana(o.Pestana);
        for (const OpcionCinta& p : r->OpcionesPestanaActual())
            if (p.Texto == o.Texto) r->PulsarOpcion(p);
        if (r->EsperarFormulario("Introducción de Facturas", 3000)) break;
        if (QWidget* otro = r->FormularioActivo()) r->Cerrar(otro);
    }
    f = r->EsperarFormulario("Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    QWidget* numero = r->Campo("Nº Factura");
    ASSERT_NE(numero, nullptr);
    const int factura = TextoDe(numero).toInt();
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    ASSERT_TRUE(r->EscribirEn("Cantidad", "4"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "60,50"); }, 5000));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == factura + 1; }, 5000));
    // Collected in cash as it was saved: read again, the form says so.
    ASSERT_TRUE(LeerFacturaCobrada(f, QString::number(factura)));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "60,50"); }, 5000));
    ASSERT_TRUE(ImprimirEnImpresora([&] { r->Tecla(Qt::Key_F5); })) << r->Imprevistos().join(" | ").toStdString();
    const QByteArray impresa = Temp();
    EXPECT_EQ(impresa.count("\r\n"), 48);
    EXPECT_TRUE(impresa.contains("N\xA7 FACTURA")) << impresa.toStdString();
    EXPECT_TRUE(impresa.contains("60,50"));
    EXPECT_EQ(Recibido(), impresa);
    r->Captura("factura impresa");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

// A customer order on the same form: typed in the orders form, saved and
// printed to the printer.
TEST_F(RecorridoImpresionTexto, UnPedidoEnElImpresoCientoCatorceLlegaALaCola) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/peers/cups.sh start)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(ElegirModeloImpresion(114));

    // The order: 10 x 12,50 at 21 %, 151,25, saved and read again.
    int pedido = 0;
    QWidget* f = GrabarPedidoLeido(pedido);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(ImprimirEnImpresora([&] { r->Tecla(Qt::Key_F5); })) << r->Imprevistos().join(" | ").toStdString();
    const QByteArray impreso = Temp();
    EXPECT_TRUE(impreso.contains("N\xA7 PEDIDO")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("FERRETERIA DEL PEZ")) << impreso.toStdString();
    // The description between the condensed-print switches.
    EXPECT_TRUE(impreso.contains("\x0f" "TORNILLO DE PRUEBA")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("151,25")) << impreso.toStdString();
    EXPECT_EQ(Recibido(), impreso);
    r->Captura("pedido impreso");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
