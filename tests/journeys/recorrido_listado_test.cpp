// A listing of the suppliers to a PDF file, a spreadsheet and an e-mail,
// from the output bar of the record bar (the customers' form has no listing
// on its bar: only the card of one customer). Only keys and clicks.
#include <QRegularExpression>

#include "journeys/Ventas.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {
// ---------------------------------------------------------------------------
// 5. The suppliers' listing to a PDF file, a spreadsheet and an e-mail

class RecorridoListado : public Recorridos {
protected:
    void Preparar(Recorrido& R) override { correo = R.ConfigurarCorreoPruebas("tienda@empresa.example"); }
    // Opens the output bar under the record bar's print button and chooses
    // Salida on it.
    void Listar(QWidget* Formulario, const QString& Salida) {
        r->PulsarPestana("Relación", Formulario);
        QWidget* imprimir = r->BotonConPista("Emisión de Informes", Formulario);
        if (!imprimir) {
            ADD_FAILURE() << "the record bar has no listing button";
            return;
        }
        r->Pulsar(imprimir);
        // The output bar drops down from the button, over the main window.
        if (!Recorrido::Esperar([&] { return r->Boton(Salida, r->Principal()) != nullptr; }, 3000)) {
            ADD_FAILURE() << "the output bar offers no " << Salida.toStdString();
            return;
        }
        r->Captura("barra de salida " + Salida);
        r->PulsarBoton(Salida, r->Principal());
    }
    bool correo = false;
};

TEST_F(RecorridoListado, ElListadoDeProveedoresSaleAPDFAHojaDeCalculoYACorreo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = AbrirFormulario("Proveedores", "Proveedores");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Codigo", "701"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "PROVEEDOR DEL LISTADO"));
    r->Tecla(Qt::Key_F1);

    // PDF: shown in the viewer, which is closed again.
    QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    QStringList pdfs;
    // The file the viewer shows may be a temporary one: read while it is shown.
    QString textoPDF;
    auto visor = r->CuandoAparezca(
        "the PDF viewer", [](QWidget& w) { return !Recorrido::EsMensaje(&w); },
        [&](QWidget& v) {
            pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
            if (!pdfs.isEmpty()) textoPDF = test::TextoPdf(pdfs.front());
            r->Cerrar(&v);
        });
    Listar(f, "Fichero PDF");
    Recorrido::Esperar([&] { return visor->Atendida && !Recorrido::VentanaModal(); }, 10000);
    r->Retirar(visor);
    if (pdfs.isEmpty())
        Recorrido::Esperar([&] { return !(pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes)).isEmpty(); }, 5000);
    if (textoPDF.isEmpty() && !pdfs.isEmpty()) textoPDF = test::TextoPdf(pdfs.front());
    ASSERT_FALSE(pdfs.isEmpty()) << "no PDF was written";
    EXPECT_TRUE(textoPDF.contains("PROVEEDOR DEL LISTADO")) << textoPDF.toStdString();

    // Spreadsheet: a file another program reads.
    antes = QDateTime::currentDateTime().addSecs(-1);
    // The sheet is written to the program's temporary folder and opened with
    // the desktop's spreadsheet program; where the desktop has none, the
    // program says where the file is.
    auto generada = r->EsperarMensaje("Se ha generado la hoja de cálculo");
    Listar(f, "Fichero Excel");
    Recorrido::Esperar([&] { return generada->Atendida && !Recorrido::VentanaModal(); }, 3000);
    r->Retirar(generada);
    QStringList hojas;
    Recorrido::Esperar([&] { return !(hojas = FicherosNuevos(r->Casa(), {".xlsx"}, antes)).isEmpty(); }, 10000);
    ASSERT_FALSE(hojas.isEmpty()) << "no spreadsheet was written";
    QString error;
    const QString celdas = TextoHoja(hojas.front(), error);
    EXPECT_TRUE(celdas.contains("PROVEEDOR DEL LISTADO")) << celdas.toStdString() << error.toStdString();

    // E-mail: the test server receives the listing.
    ASSERT_TRUE(correo) << "the test mail server is not running (scripts/test.sh starts it)";
    const QString destino = DestinoUnico("listado");
    auto envio = r->CuandoAparezca(
        "the mail to send",
        [](QWidget& w) { return !Recorrido::EsMensaje(&w) && w.findChild<QLineEdit*>() != nullptr; },
        [&](QWidget& v) { EnviarCorreoListado(v, destino); });
    auto enviado = r->EsperarMensaje("Se ha enviado correctamente");
    Listar(f, "Correo Electrónico");
    EXPECT_TRUE(Recorrido::Esperar([&] { return envio->Atendida && !Recorrido::VentanaModal(); }, 30000));
    const QString recibido = CorreoRecibido(destino);
    ASSERT_FALSE(recibido.isEmpty()) << "the mail server received nothing for " << destino.toStdString();
    EXPECT_TRUE(recibido.contains("application/pdf", Qt::CaseInsensitive));
    EXPECT_TRUE(enviado->Atendida) << "the program did not say the mail was sent";
}

}  // namespace
