// A quotation printed as a letter: typed and saved once on the quotation
// form, print model 112 chosen in the print parameters with the letter's
// text and signer typed on its page "Carta Presupuesto", and printed to PDF
// from the form's output choice; the PDF holds the cover letter with that
// text and signer, and the quotation, read back; model 112 is the one the
// installation brings. And the standard model with a logo chosen in the
// same page: an invoice printed to PDF shows it. Only keys and clicks on
// what the windows show.
#include <QFileDialog>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoPresupuestoCarta : public Recorridos {};

TEST_F(RecorridoPresupuestoCarta, UnPresupuestoEnCartaSeImprimeEnPDF) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The quotation: four screws, 50,00 + 21 % = 60,50.
    int presupuesto = 0;
    ASSERT_TRUE(GrabarPresupuestoTecleado(presupuesto));

    // The letter's text and signer, typed on the page the model's letter brings.
    const QString cuerpo = QStringLiteral("Atendiendo a su solicitud le remitimos nuestra mejor oferta");
    const QString firma = QStringLiteral("ANA PEREZ GARCIA");
    ASSERT_TRUE(ElegirModeloImpresion(112, [&](QWidget* f) {
        if (!r->PulsarPestana("Carta Presupuesto", f) || !r->Pulsar(r->Campo("Descripción", f))) return false;
        r->Teclear(cuerpo);
        return r->EscribirEn("Firma Presupuesto", firma, true, f);
    })) << r->Imprevistos().join(" | ").toStdString();

    QWidget* f = AbrirFormulario("Presupuestos", "Introducción de Presupuestos a clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Nº Presupuesto", QString::number(presupuesto)));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "60,50"); }, 5000));
    const QString texto = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
    ASSERT_FALSE(texto.isEmpty());
    // The letter (the customer, the long date, the text and the signer typed
    // in Parámetros) and the quotation with its line, the project number and
    // the total of its lines.
    EXPECT_GE(texto.count("FERRETERIA DEL PEZ"), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(",\\d+ de [A-Z][a-z]+ de \\d{4}"))) << texto.toStdString();
    EXPECT_TRUE(texto.simplified().contains(cuerpo)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(firma)) << texto.toStdString();
    for (const QString& t : {QString("PRESUPUESTO"), QString("PROYECTO Nº:"), QString("TORNILLO DE PRUEBA"),
                             QString("TOTAL PRESUPUESTO"), QString("50,00 €"), QString("21% de IVA no incluido")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    // Two pages, each closed by a form feed.
    EXPECT_EQ(texto.count(QChar('\f')), 2) << texto.toStdString();
    r->Captura("presupuesto en carta modelo 112");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

// The pixels of page 1 of a PDF, rendered, that are the logo's red.
int PixelesRojos(const QString& Pdf, const QString& Carpeta) {
    QProcess p;
    p.start("pdftoppm", {"-r", "50", "-png", "-f", "1", "-l", "1", "-singlefile", Pdf, Carpeta + "/pagina_logo"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return -1;
    QImage pagina(Carpeta + "/pagina_logo.png");
    if (pagina.isNull()) return -1;
    int rojos = 0;
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x) {
            const QColor c = pagina.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++rojos;
        }
    return rojos;
}

TEST_F(RecorridoPresupuestoCarta, UnaFacturaDelModeloEstandarLlevaElLogoElegidoEnParametros) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The shop's logo, a red picture of 270 x 120 of its own.
    const QString logo = r->Casa() + "/logo_tienda.jpg";
    {
        QImage rojo(270, 120, QImage::Format_RGB32);
        rojo.fill(QColor(230, 0, 0));
        ASSERT_TRUE(rojo.save(logo, "JPG"));
    }
    // Chosen in "Parámetros de Impresión": a click on the logo's picture opens
    // the file chooser, where its name is typed.
    ASSERT_TRUE(ElegirModeloImpresion(5, [&](QWidget* f) {
        QWidget* imagen = f->findChild<QWidget*>("ImagenLogo");
        if (!imagen || !imagen->isVisible()) {
            ADD_FAILURE() << "no logo picture on the print page";
            return false;
        }
        auto dialogo = r->CuandoAparezca(
            "the file dialog", [](QWidget& w) { return qobject_cast<QFileDialog*>(&w) != nullptr; },
            [&](QWidget& w) {
                if (auto* nombre = w.findChild<QLineEdit*>("fileNameEdit")) {
                    r->Pulsar(nombre);
                    r->Teclear(logo);
                }
                r->Captura("logo elegido");
                r->Tecla(Qt::Key_Return);
            });
        r->Pulsar(imagen);
        const bool elegido = Recorrido::Esperar([&] { return dialogo->Atendida && !Recorrido::VentanaModal(); }, 10000);
        r->Retirar(dialogo);
        if (!elegido) ADD_FAILURE() << "no file dialog; " << r->Imprevistos().join(" | ").toStdString();
        // Back in the window: a click on its invoices' copies puts the cursor
        // there, and the keys typed go into it.
        if (!elegido || !r->EscribirEn("Nº Copias de Facturas", "2", false, f)) return false;
        return Recorrido::Esperar([&] { return TextoDe(r->Campo("Nº Copias de Facturas", f)) == "2"; }, 3000);
    })) << r->Imprevistos().join(" | ").toStdString();

    // An invoice of ten screws, saved, read again and printed to PDF.
    ASSERT_TRUE(GrabarClienteYTornillo());
    QWidget* f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    const QString factura = TeclearFactura(f, "1", "77", "10", "151,25");
    ASSERT_FALSE(factura.isEmpty());
    ASSERT_TRUE(LeerFacturaCobrada(f, factura));
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    const QString texto = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains("TORNILLO DE PRUEBA")) << texto.toStdString();
    const QStringList pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
    ASSERT_FALSE(pdfs.isEmpty());
    // The logo stands on the page: a block of its red (at 50 dpi a logo of a
    // few centimetres is hundreds of pixels; nothing else on an invoice is red).
    EXPECT_GT(PixelesRojos(pdfs.front(), r->Casa()), 200) << pdfs.front().toStdString();
    r->Captura("factura con el logo");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
