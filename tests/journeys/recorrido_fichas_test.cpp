// The company's tax id in "Parámetros" and the bank account the debits are
// credited to, typed in their windows; then, from the customers form, F6
// saves the customer and shows its record card in the PDF viewer, and
// "Mandato SEPA" opens the mandate form, which saves the customer and shows
// its SEPA CORE mandate as a PDF on screen.
#include <QFile>

#include "comun/Entorno.h"
#include "journeys/Maestros.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;
using namespace vkt::recorrido::maestros;

namespace {

class RecorridoFichas : public RecorridosMaestros {};

TEST_F(RecorridoFichas, DesdeClientesLaFichaYElMandatoSepaEnPdf) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarEmpresa("B12345674"));
    ASSERT_TRUE(GrabarCuentaBancaria("9", "BANCO DE PRUEBA", "ES7921000813610123456789", "CAIXESBBXXX", "1"));
    QWidget* f = TeclearCliente("27", "BAR PEPE");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->Escribir("N.I.F.", "12345678Z"));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    // The fiscal, shipping and invoice addresses share their captions: the
    // fiscal one leads the first column.
    const auto fiscal = [&](const QString& titulo, const QString& texto) {
        for (int n = 0; n < 3; ++n)
            if (QWidget* c = r->Campo(titulo, f, n); c && c->mapTo(f, QPoint()).x() < 300)
                return r->Pulsar(c) && (r->Teclear(texto), true);
        return false;
    };
    ASSERT_TRUE(fiscal("Domicilio", "PLAZA MAYOR 2"));
    ASSERT_TRUE(fiscal("C. Postal", "45001"));
    ASSERT_TRUE(fiscal("Población", "TOLEDO"));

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
    const QStringList lineasFicha = LineasDe(ficha);
    for (const char* l : {"FICHA DE CLIENTE", "Código: 27 N.I.F.: 12345678Z", "Nombre: BAR PEPE",
                          "Dirección: PLAZA MAYOR 2", "C. Postal: 45001 Población: TOLEDO"})
        EXPECT_TRUE(lineasFicha.contains(QString::fromUtf8(l))) << l << "\n" << lineasFicha.join("\n").toStdString();
    // The customer was saved before the card showed.
    EXPECT_TRUE(LeerPorCodigo("27", "BAR PEPE"));

    // "Mandato SEPA" beside the customer's account opens the mandate form; its
    // account is typed and the mandate asked as a PDF on screen.
    const QDateTime antesMandato = QDateTime::currentDateTime().addSecs(-1);
    QString mandato;
    auto visorMandato = r->CuandoAparezcaTitulo(QString::fromUtf8("Visualización de Documento PDF"), [&](QWidget& v) {
        const QStringList pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antesMandato);
        if (!pdfs.isEmpty()) mandato = test::TextoPdf(pdfs.front());
        r->Captura("mandato SEPA");
        r->Cerrar(&v);
    });
    auto formulario = r->CuandoAparezcaTitulo("Generar Mandato SEPA CORE", [&](QWidget& w) {
        r->Captura("generar mandato");
        r->EscribirEn("Cuenta de Abono", "9", true, &w);
        r->Pulsar(r->BotonConPista("Generar mandato en formato PDF", &w));
    });
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    ASSERT_TRUE(r->EscribirEn("IBAN", "ES9121000418450200051332", true, f));
    ASSERT_TRUE(r->EscribirEn("código BIC/SWIFT", "CAIXESBBXXX", true, f));
    ASSERT_TRUE(r->PulsarBoton("Mandato SEPA", f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return formulario->Atendida && visorMandato->Atendida && !Recorrido::VentanaModal(); },
                                   20000))
        << r->Imprevistos().join(" | ").toStdString();
    // The creditor's id is made of the company's tax id and the account's suffix.
    const QStringList lineasMandato = LineasDe(mandato);
    for (const char* l :
         {"Referencia de la orden de domiciliación: 000000000027", "Identificador del acreedor: ES11001B12345674",
          "Nombre del deudor/es: BAR PEPE", "Dirección del deudor: PLAZA MAYOR 2",
          "Código postal - Población - Provincia: 45001 - TOLEDO - Toledo",
          "Swift BIC (puede contener 8 u 11 posiciones):", "C A I X E S B B X X X",
          "E S 9 1 2 1 0 0 0 4 1 8 4 5 0 2 0 0 0 5 1 3 3 2", "Tipo de pago: Pago recurrente"})
        EXPECT_TRUE(lineasMandato.contains(QString::fromUtf8(l))) << l << "\n" << lineasMandato.join("\n").toStdString();
    r->Cerrar(f);
}

}  // namespace
