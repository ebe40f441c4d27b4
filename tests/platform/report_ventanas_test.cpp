// The preview window and the PDF viewer on the offscreen platform.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "comun/Entorno.h"
#include "platform/report/VentanaPreview.h"
#include "platform/report/VentanaVisorPDF.h"

using namespace vkt;
using namespace vkt::report;

namespace {

// Each page has its own number in its text, and a box 10 mm inside the edges of an A4 sheet: 10 +
// 190 = 200 of 210, and 10 + 277 = 287 of 297.
TDocumento Documento(int paginas) {
    TDocumento d;
    for (int i = 1; i <= paginas; ++i) {
        TPagina p;
        TElemento e;
        e.Texto = QString("Hoja %1").arg(i);
        e.X = 20;
        e.Y = 20;
        e.Ancho = 80;
        e.Alto = 10;
        e.Fuente.Tamano = 14;
        TElemento r;
        r.Tipo = TipoElemento::Caja;
        r.X = 10;
        r.Y = 10;
        r.Ancho = 190;
        r.Alto = 277;
        p.Elementos = {e, r};
        d.Paginas.push_back(p);
    }
    return d;
}

// Widgets are found by object name and the result is used unchecked, so nombre must exist in the
// window. The template keyword is needed because the type of w depends on W.
template <class W>
QString Etiqueta(W& w, const char* nombre) {
    return w.template findChild<QLabel*>(nombre)->text();
}

// One digit per button, in the order first, previous, next, last: "0011" is the first page of
// several, "1100" the last, and "0000" a single page.
template <class W>
QString Botones(W& w) {
    QString r;
    for (const char* n : {"BotonPrimera", "BotonAnterior", "BotonSiguiente", "BotonUltima"})
        r += w.template findChild<QToolButton*>(n)->isEnabled() ? '1' : '0';
    return r;
}

template <class W>
void Pulsar(W& w, const char* nombre) {
    QTest::mouseClick(w.template findChild<QToolButton*>(nombre), Qt::LeftButton);
}

// Screenshots go to the folder in VKT_CAPTURAS when it is set; otherwise they go to the test's
// temporary folder.
QString CarpetaCapturas(const test::CarpetaTemporal& dir) {
    const QString e = qEnvironmentVariable("VKT_CAPTURAS");
    return e.isEmpty() ? dir.Ruta() : e;
}

}  // namespace

TEST(VentanaPreview, ZoomYPaginas) {
    test::CarpetaTemporal dir;
    TVentanaPreview v(Documento(3));
    int impresos = 0;
    v.AlImprimir = [&](const TDocumento& d) { impresos += int(d.Paginas.size()); };
    // Called once the print callback is set, so that the buttons take it into account;
    // BotonImprimir is expected to be visible below and BotonEMail hidden.
    v.ActualizarBotones();
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Previsualización del Informe"));
    EXPECT_EQ(Etiqueta(v, "EtiquetaZoom"), "Zoom: 91 %");
    EXPECT_EQ(Etiqueta(v, "EtiquetaPagina"), QString::fromUtf8("Página: 1/3"));
    EXPECT_EQ(Botones(v), "0011");
    Pulsar(v, "BotonSiguiente");
    EXPECT_EQ(Etiqueta(v, "EtiquetaPagina"), QString::fromUtf8("Página: 2/3"));
    EXPECT_EQ(Botones(v), "1111");
    Pulsar(v, "BotonUltima");
    EXPECT_EQ(Botones(v), "1100");
    QTest::keyClick(&v, Qt::Key_PageUp);
    EXPECT_EQ(v.Pagina(), 2);
    QTest::keyClick(&v, Qt::Key_Home);
    EXPECT_EQ(v.Pagina(), 1);

    Pulsar(v, "BotonZoom100");
    EXPECT_EQ(Etiqueta(v, "EtiquetaZoom"), "Zoom: 100 %");
    EXPECT_TRUE(v.Total());
    QTest::keyClick(&v, Qt::Key_Return);  // back to the whole page
    EXPECT_FALSE(v.Total());
    // Return has just left the 100 % view, so the zoom is set again to give the clicks below a
    // known start.
    Pulsar(v, "BotonZoom100");
    for (int i = 0; i < 60; ++i) Pulsar(v, "BotonMasZoom");
    EXPECT_EQ(v.Zoom(), 400);  // plus stops at 400
    // At 10 points a click, going from 400 to 10 takes 39 clicks, so 60 run well past the limit.
    for (int i = 0; i < 60; ++i) Pulsar(v, "BotonMenosZoom");
    EXPECT_EQ(v.Zoom(), 10);   // minus stops at 10
    QTest::keyClick(&v, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(Etiqueta(v, "EtiquetaZoom"), "Zoom: 20 %");

    EXPECT_TRUE(v.findChild<QToolButton*>("BotonImprimir")->isVisible());
    EXPECT_FALSE(v.findChild<QToolButton*>("BotonEMail")->isVisible());
    Pulsar(v, "BotonImprimir");
    // The callback adds up pages, so 3 means the whole document was handed over once, although
    // page 1 was on view.
    EXPECT_EQ(impresos, 3);

    Pulsar(v, "BotonZoom100");
    const QString captura = CarpetaCapturas(dir) + "/preview_listado.png";
    ASSERT_TRUE(v.grab().save(captura));
    std::cout << "screenshot: " << captura.toStdString() << std::endl;
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
}

TEST(VentanaPreview, UnaPaginaDesactivaLosBotonesDePagina) {
    TVentanaPreview v(Documento(1));
    v.show();
    EXPECT_EQ(Botones(v), "0000");
    // Keys do not pass through the disabled buttons, so the page limit has to hold for them
    // separately.
    QTest::keyClick(&v, Qt::Key_PageDown);
    EXPECT_EQ(v.Pagina(), 1);
}

TEST(VisorPDF, CargaPaginasYZoom) {
    test::CarpetaTemporal dir;
    const QString tres = dir.Fichero("tres.pdf"), una = dir.Fichero("una.pdf");
    EscribirPDF(Documento(3), tres);
    EscribirPDF(Documento(1), una);
    TVentanaVisorPDF v;
    v.Impresora = true;
    QString impreso;
    // Unlike the preview, the viewer hands over the path of the loaded file and not a document.
    v.AlImprimir = [&](const QString& f) { impreso = f; };
    ASSERT_TRUE(v.Cargar(tres));
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    EXPECT_EQ(Etiqueta(v, "EtiquetaZoom"), "Zoom: 91 %");
    EXPECT_EQ(Etiqueta(v, "EtiquetaPagina"), QString::fromUtf8("Página: 1/3"));
    EXPECT_EQ(Botones(v), "0011");
    QTest::keyClick(&v, Qt::Key_End);
    EXPECT_EQ(v.Pagina(), 3);
    EXPECT_EQ(Botones(v), "1100");
    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_TRUE(v.ZoomA100Activo());
    EXPECT_EQ(Etiqueta(v, "EtiquetaZoom"), "Zoom: 100 %");
    EXPECT_TRUE(v.findChild<QToolButton*>("BotonImprimir")->isVisible());
    EXPECT_FALSE(v.findChild<QToolButton*>("BotonGuardar")->isVisible());
    Pulsar(v, "BotonImprimir");
    EXPECT_EQ(impreso, tres);
    // The wait serves only the screenshot; no check below depends on the rendered pages.
    QTest::qWait(800);  // the viewer renders its pages in the background
    const QString captura = CarpetaCapturas(dir) + "/visor_pdf.png";
    ASSERT_TRUE(v.grab().save(captura));
    std::cout << "screenshot: " << captura.toStdString() << std::endl;

    // The window was on page 3 of the earlier file, so loading a one-page file has to renew the
    // page count and the buttons.
    ASSERT_TRUE(v.Cargar(una));
    EXPECT_EQ(Botones(v), "0000");

    QString error;
    v.AlError = [&](const QString& t) { error = t; };
    // The file exists but its content is not a PDF, so this tests a failed load and not a missing
    // path. Cargar returns false and also reports the text through AlError.
    test::EscribirBytes(dir.Fichero("roto.pdf"), "no es un pdf");
    EXPECT_FALSE(v.Cargar(dir.Fichero("roto.pdf")));
    EXPECT_EQ(error, "Error al cargar el documento");
}
