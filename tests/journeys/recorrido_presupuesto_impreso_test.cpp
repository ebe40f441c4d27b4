// A quotation printed from the quotation form: typed and saved once, then
// printed to PDF from the form's output choice on the standard layout, the
// built-in models 14, 15, 17 and 19 and the designed model 114 the
// installation brings, each chosen in the print parameters; every PDF read
// back. Only keys and clicks on what the windows show.

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoPresupuestoImpreso : public Recorridos {
protected:
    // F5 on the quotation form and PDF (F3) in "Generación de documentos":
    // the text of the PDF written.
    QString ImprimirEnPdf() {
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        QStringList pdfs;
        QString texto;
        auto documentos = r->CuandoAparezcaTitulo("Generación de documentos", [&](QWidget&) { r->Tecla(Qt::Key_F3); });
        auto visor = r->CuandoAparezca(
            "the PDF viewer",
            [](QWidget& w) { return !Recorrido::EsMensaje(&w) && w.windowTitle() != "Generación de documentos"; },
            [&](QWidget& v) {
                pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
                if (!pdfs.isEmpty()) texto = test::TextoPdf(pdfs.front());
                r->Cerrar(&v);
            });
        r->Tecla(Qt::Key_F5);
        EXPECT_TRUE(Recorrido::Esperar([&] { return documentos->Atendida && !Recorrido::VentanaModal(); }, 20000))
            << r->Imprevistos().join(" | ").toStdString();
        r->Retirar(visor);
        r->Retirar(documentos);
        if (pdfs.isEmpty())
            Recorrido::Esperar([&] { return !(pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes)).isEmpty(); }, 5000);
        if (pdfs.isEmpty()) {
            ADD_FAILURE() << "no PDF was written; " << r->Imprevistos().join(" | ").toStdString();
            return {};
        }
        return texto.isEmpty() ? test::TextoPdf(pdfs.front()) : texto;
    }
};

TEST_F(RecorridoPresupuestoImpreso, UnPresupuestoSeImprimeEnPDFEnCadaModelo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The quotation: four screws, 50,00 + 21 % = 60,50.
    int presupuesto = 0;
    ASSERT_TRUE(GrabarPresupuestoTecleado(presupuesto));

    struct Caso {
        int modelo;
        QStringList textos;
    };
    const QString numeroTexto = QString("/%1").arg(presupuesto);
    const Caso casos[] = {
        {5, {"Nº PRESUP.:", numeroTexto, "TORNILLO DE PRUEBA", "FERRETERIA DEL PEZ", "BASE IMPONIBLE", "60,50",
             "Firma de Aceptación:"}},
        {14, {"PTO. Nº:", numeroTexto, "TORNILLO DE PRUEBA", "60,50", "Firma de Aceptación:"}},
        {15, {"PRESU.Nº", numeroTexto, "TORNILLO DE PRUEBA", "BASE IMPONIBLE", "60,50"}},
        {17, {"PRESUP. Nº:", numeroTexto, "TORNILLO DE PRUEBA", "TOTAL PRESUPUESTO", "60,50"}},
        {19, {"PRESUPUESTO", numeroTexto, "TORNILLO DE PRUEBA", "60,50"}},
        {114, {"PRESUPUESTO", "TORNILLO DE PRUEBA", "60,50"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        ASSERT_TRUE(ElegirModeloImpresion(c.modelo));
        QWidget* f = AbrirFormulario("Presupuestos", "Introducción de Presupuestos a clientes");
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(r->EscribirEn("Nº Presupuesto", QString::number(presupuesto)));
        ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "60,50"); }, 5000));
        const QString texto = ImprimirEnPdf();
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        r->Captura(QString("presupuesto en pdf modelo %1").arg(c.modelo));
        ASSERT_TRUE(r->Cerrar(f));
    }
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
