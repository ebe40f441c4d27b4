// The invoices of a date range printed to PDF and mailed in one run from
// "Impresión de facturas" (the mails reach the test server and the run's
// log is shown), then the due-date listing of collections printed to a PDF.
// Only keys and clicks on what the windows show.
#include <QDate>

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoLotes : public Recorridos {
protected:
    void Preparar(Recorrido& R) override { correo = R.ConfigurarCorreoPruebas("tienda@empresa.example"); }
    bool correo = false;
};

TEST_F(RecorridoLotes, LasFacturasDeUnasFechasSeEnvianEnUnaTandaYSeListanLosVencimientos) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(correo) << "the test mail server is not running (scripts/test.sh starts it)";
    const QString destino = DestinoUnico("lote");
    // A customer with an address and an article.
    QWidget* f = TeclearCliente("1", "FERRETERIA DEL LOTE");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->EscribirEn("Correo Electrónico", destino));
    // Cash payment: the invoice leaves one receipt due today.
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    ASSERT_TRUE(r->EscribirEn("Forma Pago", "1"));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));

    // One invoice of ten units, dated today.
    ASSERT_TRUE(r->PulsarOpcion("Facturas"));
    f = r->EsperarFormulario("Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    ASSERT_TRUE(r->EscribirEn("Cantidad", "10"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    r->Tecla(Qt::Key_F1);
    r->Captura("factura grabada");
    ASSERT_TRUE(r->Cerrar(f));

    // The batch window: today's invoices loaded, all ticked, sent by e-mail.
    f = AbrirFormulario("Impresión de facturas", "Impresión de facturas");
    ASSERT_NE(f, nullptr);
    const QString hoy = QDate::currentDate().toString("dd/MM/yyyy");
    ASSERT_TRUE(r->EscribirEn("Fecha", hoy));
    QWidget* hasta = r->Campo("Fecha", f, 1);
    ASSERT_NE(hasta, nullptr);
    r->Pulsar(hasta);
    r->Teclear(hoy);
    r->Tecla(Qt::Key_Return);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, destino); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->PulsarBoton("Invertir selección", f));
    r->Captura("facturas marcadas");
    bool resultado = false;
    auto vista = r->CuandoAparezca(
        "the log of the run", [](QWidget& w) { return !Recorrido::EsMensaje(&w); },
        [&](QWidget& v) {
            // The log's listing in the preview window.
            resultado = v.windowTitle() == QString::fromUtf8("Previsualización del Informe");
            r->Captura("resultado de envios");
            r->Cerrar(&v);
        });
    ASSERT_TRUE(r->PulsarBoton("Emitir facturas", f));
    ASSERT_TRUE(r->PulsarBoton("Correo electrónico", f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return vista->Atendida && !Recorrido::VentanaModal(); }, 30000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(resultado);
    const QString recibido = CorreoRecibido(destino);
    ASSERT_FALSE(recibido.isEmpty()) << "the mail server received nothing for " << destino.toStdString();
    EXPECT_TRUE(recibido.contains("application/pdf", Qt::CaseInsensitive));
    EXPECT_TRUE(recibido.contains("Factura N", Qt::CaseInsensitive) || recibido.contains("Subject:"));
    ASSERT_TRUE(r->Cerrar(f));

    // The due-date listing of collections, to a PDF shown in the viewer.
    f = AbrirFormulario("Vencimientos de cobro", "Listado de vencimientos de Cobro");
    ASSERT_NE(f, nullptr);
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    QString texto;
    auto visor = r->CuandoAparezca(
        "the PDF viewer", [](QWidget& w) { return !Recorrido::EsMensaje(&w); },
        [&](QWidget& v) {
            const QStringList pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
            if (!pdfs.isEmpty()) texto = test::TextoPdf(pdfs.front());
            r->Captura("vencimientos en pdf");
            r->Cerrar(&v);
        });
    QWidget* pdf = r->BotonConPista("Generación de Fichero PDF", f);
    ASSERT_NE(pdf, nullptr);
    r->Pulsar(pdf);
    Recorrido::Esperar([&] { return visor->Atendida && !Recorrido::VentanaModal(); }, 20000);
    r->Retirar(visor);
    if (texto.isEmpty()) {
        const QStringList pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
        if (!pdfs.isEmpty()) texto = test::TextoPdf(pdfs.front());
    }
    EXPECT_TRUE(texto.contains("Vencimientos de Cobro")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("FERRETERIA DEL LOTE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("151,25")) << texto.toStdString();
    EXPECT_TRUE(r->Cerrar(f));
}

}  // namespace
