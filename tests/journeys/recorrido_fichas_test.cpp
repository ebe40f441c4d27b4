// From the customers form: F6 saves the customer and shows its record card
// in the PDF viewer; then the customer's SEPA CORE mandate is written as a PDF
// file through the mandate print the program registered at start-up (the
// mandate form that fills it is not in the program yet, so the journey fills
// the mandate as that form would, from the saved customer).
#include <QFile>

#include "comun/Entorno.h"
#include "journeys/Ventas.h"
#include "reporting/MandatoSEPA.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoFichas : public Recorridos {};

TEST_F(RecorridoFichas, DesdeClientesLaFichaYElMandatoSepaEnPdf) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = TeclearCliente("27", "BAR PEPE");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->Escribir("Domicilio", "PLAZA MAYOR 2"));

    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    QString ficha;
    auto visor = r->CuandoAparezca(
        "the PDF viewer", [](QWidget& w) { return !Recorrido::EsMensaje(&w); },
        [&](QWidget& v) {
            const QStringList pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
            if (!pdfs.isEmpty()) ficha = test::TextoPdf(pdfs.front());
            r->Captura("ficha del cliente");
            r->Cerrar(&v);
        });
    r->Tecla(Qt::Key_F6);
    EXPECT_TRUE(Recorrido::Esperar([&] { return visor->Atendida && !Recorrido::VentanaModal(); }, 20000))
        << r->Imprevistos().join(" | ").toStdString();
    for (const char* t : {"FICHA DE CLIENTE", "BAR PEPE", "PLAZA MAYOR 2"})
        EXPECT_TRUE(ficha.contains(QString::fromUtf8(t))) << t << "\n" << ficha.toStdString();
    // The customer was saved before the card showed.
    EXPECT_TRUE(LeerPorCodigo("27", "BAR PEPE"));

    RMandatoImpresionSEPACORE m;
    m.ReferenciaMandato = "27-CORE";
    m.NifAcreedor = "B12345678";
    m.SufijoAcreedor = "000";
    m.NombreAcreedor = "EMPRESA DE PRUEBAS";
    m.Cliente = 27;
    m.NombreDeudor = "BAR PEPE";
    m.PoblacionDeudor = "TOLEDO";
    m.IBAN = "21000418450200051332";
    m.BIC = "CAIXESBBXXX";
    m.Ruta = r->Casa() + "/mandatos";
    EXPECT_FALSE(ImprimirMandatoSEPA(4, m)) << r->Imprevistos().join(" | ").toStdString();
    const QString pdf = r->Casa() + "/mandatos/Mandato_SEPA_00000027.PDF";
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = test::TextoPdf(pdf);
    for (const char* t : {"BAR PEPE", "TOLEDO", "27-CORE", "ESPAÑA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    r->Cerrar(f);
}

}  // namespace
