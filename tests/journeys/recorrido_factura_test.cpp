// A shop's first sale: an article and a customer typed, an invoice of the
// article that is totalled, numbered, printed to PDF and mailed. Only keys
// and clicks on what the windows show.
#include <QDate>
#include <QRegularExpression>

#include "journeys/Ventas.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {
// ---------------------------------------------------------------------------
// 2. An article, an invoice of it, its totals and number, its PDF and its mail

class RecorridoFactura : public Recorridos {
protected:
    void Preparar(Recorrido& R) override { correo = R.ConfigurarCorreoPruebas("tienda@empresa.example"); }
    bool correo = false;
};

TEST_F(RecorridoFactura, UnArticuloSeFacturaSeImprimeEnPDFYSeEnviaPorCorreo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    const QString articulo = QStringLiteral("TORNILLO DE PRUEBA");
    const QString cliente1 = QStringLiteral("FERRETERIA DEL PEZ");

    // The shop's first customer: the demonstration company has none.
    QWidget* f = TeclearCliente("1", cliente1);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearDomicilioCliente(f, "Calle del Pez, 7", "28004", "Madrid", "Madrid"));
    r->Captura("cliente tecleado");
    r->Tecla(Qt::Key_F1);
    r->Captura("cliente grabado");
    ASSERT_TRUE(r->Cerrar(f));

    // The article at 12,50 with VAT 21 %.
    f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "77"));
    ASSERT_TRUE(r->EscribirEn("Nombre", articulo));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->EscribirEn("Tipo I.V.A.", "1"));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "21")) << "the VAT type 1 of the demo company is 21 %";
    ASSERT_TRUE(r->EscribirEn("Tarifa 1", "12,50"));
    r->Captura("articulo tecleado");
    // No bar code typed: the program offers to make one, and the shop takes it.
    auto codigoBarras = r->EsperarMensaje("genere automáticamente", "Sí");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(codigoBarras->Atendida) << "no question about the bar code";
    r->Captura("articulo grabado");
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(r->SigueVivo());

    // The invoice: customer 1, ten units.
    if (!r->PulsarOpcion("Introducción de Facturas")) {
        // A short caption on the ribbon: the option whose window is the invoice form.
        for (const OpcionCinta& o : r->OpcionesCinta(kPestanasFijas)) {
            if (o.Texto != "Facturas") continue;
            r->PulsarPestana(o.Pestana);
            for (const OpcionCinta& p : r->OpcionesPestanaActual())
                if (p.Texto == o.Texto) r->PulsarOpcion(p);
            if (r->EsperarFormulario("Introducción de Facturas", 3000)) break;
            if (QWidget* otro = r->FormularioActivo()) r->Cerrar(otro);
        }
    }
    f = r->EsperarFormulario("Introducción de Facturas");
    ASSERT_NE(f, nullptr) << "no option opens \"Introducción de Facturas\"";
    r->Captura("factura nueva");
    QWidget* numero = r->Campo("Nº Factura");
    ASSERT_NE(numero, nullptr);
    const int primera = TextoDe(numero).toInt();
    const QStringList antesDelCliente = Recorrido::TextosVisibles(f);
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    // What the customer's code brought to the form: its name, its address.
    QStringList cliente;
    Recorrido::Esperar(
        [&] {
            cliente.clear();
            for (const QString& t : Recorrido::TextosVisibles(f))
                if (t.size() > 3 && !antesDelCliente.contains(t) && t.contains(QRegularExpression("[A-Za-z]"))) cliente << t;
            return !cliente.isEmpty();
        },
        3000);
    EXPECT_FALSE(cliente.isEmpty()) << "customer 1 shows nothing on the invoice";
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, articulo); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Cantidad", "10"));
    EXPECT_TRUE(Recorrido::Esperar(
        [&] {
            return Recorrido::MuestraTexto(f, "125,00") && Recorrido::MuestraTexto(f, "26,25") &&
                   Recorrido::MuestraTexto(f, "151,25");
        },
        5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura con su linea");

    // F1 saves it and the form offers the next number.
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == primera + 1; }, 5000))
        << "shown: " << TextoDe(numero).toStdString() << ", saved: " << primera;
    r->Captura("siguiente numero");

    // The saved invoice again (in cash, collected as it was saved, which the
    // form says), printed to PDF from "Generación de documentos".
    ASSERT_TRUE(LeerFacturaCobrada(f, QString::number(primera)));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    const QString texto = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
    ASSERT_FALSE(texto.isEmpty());
    // Its line, its total and its customer, each line as printed.
    EXPECT_EQ(LineaCon(texto, articulo), "77 TORNILLO DE PRUEBA 10 12,50 125,00") << texto.toStdString();
    EXPECT_EQ(LineaCon(texto, "SUMA"), "SUMA DESCUENTOS BASE IMPONIBLE I.V.A. RECARGO IMPORTE") << texto.toStdString();
    EXPECT_EQ(LineaCon(texto, "151,25"), "125,00 151,25") << texto.toStdString();
    EXPECT_EQ(LineaCon(texto, "21%"), "125,00 21% 26,25") << texto.toStdString();
    EXPECT_EQ(LineaCon(texto, "CLIENTE:"), "CLIENTE: 1") << texto.toStdString();
    EXPECT_EQ(LineaCon(texto, cliente1), "Nº FACTURA: A/1 " + cliente1) << texto.toStdString();
    EXPECT_EQ(LineaCon(texto, "Calle del Pez"),
              "Fecha: " + QDate::currentDate().toString("dd/MM/yyyy") + " Calle del Pez, 7")
        << texto.toStdString();
    EXPECT_EQ(LineaCon(texto, "28004"), "28004 Madrid") << texto.toStdString();
    r->Captura("pdf generado");

    // F5 again, to e-mail: the test server receives the invoice's PDF.
    ASSERT_TRUE(correo) << "the test mail server is not running (scripts/test.sh starts it)";
    const QString destino = DestinoUnico("factura");
    auto envio = r->CuandoAparezcaTitulo("Generación de documentos", [&](QWidget& v) {
        r->EscribirEn("E-mail destino", destino, false, &v);
        r->Captura("correo preparado");
        r->Tecla(Qt::Key_F4);
    });
    auto enviado = r->EsperarMensaje("Se ha enviado correctamente");
    // Printing left the form on a new invoice: the saved one is read again.
    ASSERT_TRUE(LeerFacturaCobrada(f, QString::number(primera)));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    r->Tecla(Qt::Key_F5);
    EXPECT_TRUE(Recorrido::Esperar([&] { return envio->Atendida && !Recorrido::VentanaModal(); }, 30000));
    const QString recibido = CorreoRecibido(destino);
    ASSERT_FALSE(recibido.isEmpty()) << "the mail server received nothing for " << destino.toStdString();
    EXPECT_TRUE(recibido.contains("application/pdf", Qt::CaseInsensitive));
    EXPECT_TRUE(enviado->Atendida) << "the program did not say the mail was sent";
}


}  // namespace
