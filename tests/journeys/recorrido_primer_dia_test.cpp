// A shop's first day on a fresh installation, as a new user does it with the
// keyboard (after each menu choice only keys go to the fields, typed where
// the cursor stands): the company's tax id and the remittances' folder in
// "Parámetros" (the folder made from the field's "..." in the folder of the
// disk behind "C:"), the settings dialogs opening inside the main window
// with their buttons, and the demo company's remittances starting on the
// SEPA XML file; then a bank account, a payment in two instalments, a
// customer with the code the form proposes, its tax id and IBAN, an article,
// an invoice of it for that customer with its prices and two due dates (its
// PDF shows the prices), one receipt collected with F6 and the other
// remitted, its SEPA file written into the folder the user made.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "banking/LectorRemesas.h"
#include "journeys/Cobros.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;
using namespace vkt::recorrido::cobros;

namespace {

class RecorridoPrimerDia : public RecorridosCobros {};

TEST_F(RecorridoPrimerDia, ParametrosConSuCarpetaDeRemesasYSusDialogosDentroDeLaVentana) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->Escribir("N.I.F.", "B12345674"));

    // The remittances' page: the demo company starts on SEPA CORE XML.
    ASSERT_TRUE(r->PulsarPestana("Facturación", f));
    auto* norma = qobject_cast<QComboBox*>(r->Campo("Cuaderno bancario", f));
    ASSERT_NE(norma, nullptr);
    EXPECT_TRUE(norma->currentText().contains("SEPA") && norma->currentText().contains("XML"))
        << norma->currentText().toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "Series de ventas"));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "Series de compras"));

    // The "..." of the norm 19 folder: the disk C: is a folder of this
    // machine, and the user makes "REMESAS" in it.
    QToolButton* puntos = BotonCarpeta(f, "RutaNorma19");
    ASSERT_NE(puntos, nullptr);
    QString ubicacion;
    auto selector = ElegirCarpetaNueva("REMESAS", ubicacion);
    ASSERT_TRUE(r->Pulsar(puntos));
    EXPECT_TRUE(Recorrido::Esperar([&] { return selector->Atendida && !Recorrido::VentanaModal(); }, 8000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(ubicacion, "La unidad C: es la carpeta " + QDir::cleanPath(r->DiscoC()) + " de este equipo");
    EXPECT_TRUE(QFileInfo(r->DiscoC() + "/REMESAS").isDir());
    EXPECT_EQ(TextoDe(r->Campo("Ruta disco cuaderno 19", f)), "C:\\REMESAS\\");
    r->Captura("carpeta de remesas elegida");

    // The Facturae settings: a dialog inside the main window, with its buttons.
    ASSERT_TRUE(r->PulsarPestana("Parametrización", f));
    // A check box is no stop of Enter: it is clicked.
    ASSERT_TRUE(r->Pulsar(r->Campo("Utilización de factura electronica (factura-e)", f)));
    QRect dentro;
    bool botones = false;
    auto facturae = r->CuandoAparezcaTitulo("Parametrización Facturae", [&](QWidget& d) {
        Recorrido::Esperar([&] { return d.isVisible(); }, 2000);
        dentro = d.frameGeometry();
        botones = r->Boton("Aceptar", &d) && r->Boton("Cerrar", &d);
        r->Captura("dialogo facturae");
        r->PulsarBoton("Cerrar", &d);
    });
    ASSERT_TRUE(r->PulsarBoton("Facturae", f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return facturae->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(r->Principal()->geometry().contains(dentro))
        << dentro.x() << "," << dentro.y() << " " << dentro.width() << "x" << dentro.height();
    EXPECT_TRUE(botones) << "the Facturae dialog shows no Aceptar and Cerrar";
    // Unticked again: e-invoices are not this shop's business yet.
    ASSERT_TRUE(r->Pulsar(r->Campo("Utilización de factura electronica (factura-e)", f)));

    r->Tecla(Qt::Key_F1);
    r->Captura("parametros grabados");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();

    // Read again: the tax id and the folder as typed and chosen.
    f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(TextoDe(r->Campo("N.I.F.", f)), "B12345674");
    ASSERT_TRUE(r->PulsarPestana("Facturación", f));
    EXPECT_EQ(TextoDe(r->Campo("Ruta disco cuaderno 19", f)), "C:\\REMESAS\\");
    ASSERT_TRUE(r->Cerrar(f));
}

TEST_F(RecorridoPrimerDia, UnaFacturaConDosVencimientosUnReciboCobradoYOtroRemesado) {
    VKT_REQUIERE_MENU_POR_DEFECTO();

    // The company's tax id and the remittances' folder, made from the "...";
    // the bank account the receipts are collected into and remitted to.
    ASSERT_TRUE(GrabarEmpresa("B12345674", "REMESAS"));
    ASSERT_TRUE(GrabarCuentaBancaria("1", "BANCO DE PRUEBA", "ES7921000813610123456789", "CAIXESBBXXX"));

    // A payment in two instalments, at 30 and 60 days, on the code after the
    // demo company's own.
    ASSERT_TRUE(GrabarFormaPago("3", "30 Y 60 DIAS", {"30", "60"}));

    // The customer on the code the form proposes, its tax id, payment and IBAN.
    const QString cliente = GrabarCliente({"", "FERRETERIA DEL PEZ", "A28000008", "3", "ES2100490001532345678901", {}});
    ASSERT_FALSE(cliente.isEmpty());
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));

    // The invoice: its lines priced from the customer's tariff, two receipts.
    QWidget* f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    const QString factura = TeclearFactura(f, cliente, "77", "10", "151,25");
    ASSERT_FALSE(factura.isEmpty());
    // Read again (Shift+Tab back to its number) and printed to PDF: the
    // prices are on paper.
    ASSERT_TRUE(r->IrA("Nº Factura", f, true));
    ASSERT_TRUE(r->Escribir("Nº Factura", factura));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "12,50") && Recorrido::MuestraTexto(f, "151,25"); },
                                   5000));
    r->Captura("factura con precios");
    const QString pdf = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
    EXPECT_TRUE(pdf.contains("12,50")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("151,25")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("TORNILLO DE PRUEBA")) << pdf.toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // Its two receipts; the first collected in full with F6 into the bank.
    f = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(f, nullptr);
    // The invoice's number among the search conditions: Enter goes down the
    // customer's block of conditions, then on to the dates'.
    ASSERT_TRUE(EscribirAlLlegar("Nº Factura", factura, f->findChild<QWidget*>("Tablero2")));
    ASSERT_TRUE(r->FocoEn("Fecha Vto. Desde", f)) << "the cursor is in " << Recorrido::TituloFoco().toStdString();
    r->Tecla(Qt::Key_F4);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Filas(f, "TablaRecibos") == 2; }, 5000))
        << Filas(f, "TablaRecibos") << " receipts";
    // The arrow down stands on the first line; F6 collects it in full and
    // puts the cursor in its date, Enter goes on to the account.
    r->Tecla(Qt::Key_Down);
    QWidget* recibo = f->findChild<QWidget*>("Recibo");
    ASSERT_NE(recibo, nullptr);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(recibo->findChild<QLineEdit*>()) == "1"; }, 3000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Tecla(Qt::Key_F6);
    ASSERT_TRUE(r->FocoEn("Fecha Cobro", f)) << "the cursor is in " << Recorrido::TituloFoco().toStdString();
    ASSERT_TRUE(EscribirAlLlegar("Cuenta Cobro", "1", f->findChild<QWidget*>("GrupoCobro")));
    r->Captura("cobro completo con F6");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return !Recorrido::VentanaModal() && Filas(f, "TablaRecibos") == 1; }, 10000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The other one remitted, its SEPA XML file written into C:\REMESAS\.
    f = AbrirFormulario("Remesas", "Remesas Bancarias");
    ASSERT_NE(f, nullptr);
    const QString n = GrabarRemesa(f, "1", {"FERRETERIA DEL PEZ"});
    ASSERT_FALSE(n.isEmpty());
    ASSERT_TRUE(GenerarFicheroRemesa(f, n, {"FERRETERIA DEL PEZ"}, "Generada la remesa"));
    const QStringList ficheros = QDir(r->DiscoC() + "/REMESAS").entryList({"*.XML"}, QDir::Files);
    ASSERT_EQ(ficheros.size(), 1) << ficheros.join(", ").toStdString();
    const QString fichero = r->DiscoC() + "/REMESAS/" + ficheros.first();
    EXPECT_EQ(test::ValidarPain008(fichero), QString());
    EXPECT_EQ(test::Textos(fichero, "NbOfTxs").first(), "1");
    r->Captura("remesa generada");
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
