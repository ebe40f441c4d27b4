// From the customers form: F6 saves the customer and shows its record card
// in the PDF viewer; then "Mandato SEPA" opens the mandate form, which saves
// the customer and shows its SEPA CORE mandate as a PDF on screen.
#include <QFile>

#include "comun/Entorno.h"
#include "data/TablasFichero.h"
#include "einvoice/FilasFichero.h"
#include "journeys/Ventas.h"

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
    // The fiscal, shipping and invoice addresses share their captions: the
    // fiscal one leads the first column.
    const auto fiscal = [&](const QString& titulo, const QString& texto) {
        for (int n = 0; n < 3; ++n)
            if (QWidget* c = r->Campo(titulo, f, n); c && c->mapTo(f, QPoint()).x() < 300)
                return r->Pulsar(c) && (r->Teclear(texto), true);
        return false;
    };
    ASSERT_TRUE(fiscal("Domicilio", "PLAZA MAYOR 2"));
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
    for (const char* t : {"FICHA DE CLIENTE", "BAR PEPE", "PLAZA MAYOR 2"})
        EXPECT_TRUE(ficha.contains(QString::fromUtf8(t))) << t << "\n" << ficha.toStdString();
    // The customer was saved before the card showed.
    EXPECT_TRUE(LeerPorCodigo("27", "BAR PEPE"));

    // The shop's bank account the debits are credited to (the bank accounts
    // form is not in the program: the account is set up as an installer would).
    InsertarFila(AbrirTablaFichero(7), {"COD", "NOM", "CCC", "SWIFT", "SUF"},
                 {9, "BANCO DE PRUEBA", "ES7921000813610123456789", "CAIXESBBXXX", 1});
    AbrirTablaFichero(16).Ejecutar("UPDATE " + AbrirTablaFichero(16).Nombre + " SET NIF = 'B12345678' WHERE COD = 1");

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
    ASSERT_TRUE(r->PulsarBoton("Mandato SEPA", f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return formulario->Atendida && visorMandato->Atendida && !Recorrido::VentanaModal(); },
                                   20000))
        << r->Imprevistos().join(" | ").toStdString();
    for (const char* t : {"BAR PEPE", "PLAZA MAYOR 2", "TOLEDO", "000000000027", "ES97001B12345678", "Pago recurrente"})
        EXPECT_TRUE(mandato.contains(QString::fromUtf8(t))) << t << "\n" << mandato.toStdString();
    r->Cerrar(f);
}

}  // namespace
