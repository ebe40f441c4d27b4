// A shop's first day on a fresh installation, as a new user does it with the
// keyboard: the company's tax id and the remittances' folder in
// "Parámetros" (the folder made from the field's "..." in the folder of the
// disk behind "C:"), the settings dialogs opening inside the main window
// with their buttons, and the demo company's remittances starting on the
// SEPA XML file; then a bank account, a payment in two instalments, a
// customer with the code the form proposes, its tax id and IBAN, an article,
// an invoice of it for that customer with its prices and two due dates (its
// PDF shows the prices), one receipt collected with F6 and the other
// remitted, its SEPA file written into the folder the user made.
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

class RecorridoPrimerDia : public RecorridosCobros {
protected:
    // The "..." inside a path field of a form: the folder button of its box.
    static QToolButton* BotonCarpeta(QWidget* f, const QString& Campo) {
        return f->findChild<QToolButton*>(Campo + "Carpeta");
    }
    // The folder chooser: made the folder Nombre inside the disk's root and
    // accepted it; what its label said of the disk.
    Espera ElegirCarpetaNueva(const QString& Nombre, QString& Ubicacion) {
        return r->CuandoAparezca(
            "the folder chooser", [](QWidget& w) { return w.windowTitle().startsWith("Selección de carpeta"); },
            [this, Nombre, &Ubicacion](QWidget& v) {
                if (auto* l = v.findChild<QLabel*>("Ubicacion")) Ubicacion = l->text();
                r->Captura("selector de carpeta");
                auto nombre = r->CuandoAparezcaTitulo("Nueva carpeta", [this, Nombre](QWidget&) {
                    r->Teclear(Nombre);
                    r->Tecla(Qt::Key_Return);
                });
                r->PulsarBoton("Nueva carpeta", &v);
                Recorrido::Esperar([&] { return nombre->Atendida && Recorrido::VentanaModal() == &v; }, 3000);
                r->Captura("carpeta creada");
                r->PulsarBoton("Aceptar", &v);
            });
    }
};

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
    ASSERT_TRUE(r->Pulsar(r->Campo("Facturación electrónica", f)));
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
    ASSERT_TRUE(r->Pulsar(r->Campo("Facturación electrónica", f)));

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

    // The company's tax id and the remittances' folder, made from the "...".
    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->Escribir("N.I.F.", "B12345674"));
    ASSERT_TRUE(r->PulsarPestana("Facturación", f));
    QString ubicacion;
    auto selector = ElegirCarpetaNueva("REMESAS", ubicacion);
    ASSERT_TRUE(r->Pulsar(BotonCarpeta(f, "RutaNorma19")));
    ASSERT_TRUE(Recorrido::Esperar([&] { return selector->Atendida && !Recorrido::VentanaModal(); }, 8000))
        << r->Imprevistos().join(" | ").toStdString();
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // The bank account the receipts are collected into and remitted to.
    f = AbrirFormulario("Cuentas Bancarias", "Cuentas Bancarias");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "1"));
    // Keys only from the name on: Enter goes name, IBAN, BIC as on the screen.
    r->Teclear("BANCO DE PRUEBA");
    r->Tecla(Qt::Key_Return);
    r->Teclear("ES7921000813610123456789");
    r->Tecla(Qt::Key_Return);
    r->Teclear("CAIXESBBXXX");
    r->Tecla(Qt::Key_Return);
    EXPECT_EQ(TextoDe(r->Campo("Nombre", f)), "BANCO DE PRUEBA");
    EXPECT_EQ(TextoDe(r->Campo("IBAN", f)), "ES7921000813610123456789");
    EXPECT_EQ(TextoDe(r->Campo("BIC / SWIFT", f)), "CAIXESBBXXX");
    r->Captura("cuenta tecleada");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // A payment in two instalments, at 30 and 60 days.
    f = AbrirFormulario("Formas de Pago", "Forma de Pago");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "2"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "30 Y 60 DIAS"));
    QWidget* dias = f->findChild<QWidget*>("PanelDias");
    ASSERT_NE(dias, nullptr);
    ASSERT_TRUE(r->EscribirEn("1", "30", true, dias));
    ASSERT_TRUE(r->EscribirEn("2", "60", true, dias));
    r->Captura("forma de pago tecleada");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // The customer on the code the form proposes, its tax id, payment and IBAN.
    f = AbrirFormulario("Clientes", "Clientes");
    ASSERT_NE(f, nullptr);
    const QString cliente = TextoDe(r->Campo("Código", f));
    ASSERT_FALSE(cliente.isEmpty()) << "no code proposed";
    // Keys only: the form opens on the name (the code is proposed), then the
    // tax id in the order of the screen.
    r->Teclear("FERRETERIA DEL PEZ");
    r->Tecla(Qt::Key_Return);
    r->Teclear("A28000008");
    r->Tecla(Qt::Key_Return);
    EXPECT_EQ(TextoDe(r->Campo("Nombre", f)), "FERRETERIA DEL PEZ");
    EXPECT_EQ(TextoDe(r->Campo("N.I.F.", f)), "A28000008");
    EXPECT_EQ(TextoDe(r->Campo("Código", f)), cliente);
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    ASSERT_TRUE(r->Escribir("Forma Pago", "2"));
    // Enter through the fields between, in the order they stand.
    for (const char* campo : {"Régimen fiscal", "Mes Impago 1º", "Mes Impago 2º"}) {
        ASSERT_TRUE(r->FocoEn(campo, f)) << "the cursor is in " << Recorrido::TituloFoco().toStdString();
        r->Tecla(Qt::Key_Return);
    }
    ASSERT_TRUE(r->Escribir("IBAN", "ES4800490001512345678901"));
    r->Captura("cliente tecleado");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));

    // The invoice: its lines priced from the customer's tariff, two receipts.
    f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    QWidget* numero = r->Campo("Nº Factura");
    ASSERT_NE(numero, nullptr);
    const QString factura = TextoDe(numero);
    ASSERT_TRUE(r->Escribir("Cliente", cliente));
    // Enter through the header as it stands, down to the lines.
    for (const char* campo : {"Forma de Pago", "% Dto.", "Tipo Retención", "% Retención", "Base Retención"}) {
        ASSERT_TRUE(r->FocoEn(campo, f)) << "the cursor is in " << Recorrido::TituloFoco().toStdString();
        r->Tecla(Qt::Key_Return);
    }
    ASSERT_TRUE(r->Escribir("Artículo", "77"));
    ASSERT_TRUE(r->Escribir("Cantidad", "10"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "12,50") && Recorrido::MuestraTexto(f, "151,25"); },
                                   5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura con precios");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == factura.toInt() + 1; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    // Read again and printed to PDF: the prices are on paper.
    ASSERT_TRUE(r->EscribirEn("Nº Factura", factura));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    const QString pdf = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
    EXPECT_TRUE(pdf.contains("12,50")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("151,25")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("TORNILLO DE PRUEBA")) << pdf.toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // Its two receipts; the first collected in full with F6 into the bank.
    f = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Nº Factura", factura, true, f->findChild<QWidget*>("Tablero2")));
    r->Tecla(Qt::Key_F4);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Filas(f, "TablaRecibos") == 2; }, 5000))
        << Filas(f, "TablaRecibos") << " receipts";
    ASSERT_TRUE(PulsarFila(f, "TablaRecibos", 0));
    r->Tecla(Qt::Key_F6);
    ASSERT_TRUE(r->EscribirEn("Cuenta Cobro", "1", true, f->findChild<QWidget*>("GrupoCobro")));
    r->Captura("cobro completo con F6");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return !Recorrido::VentanaModal() && Filas(f, "TablaRecibos") == 1; }, 10000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The other one remitted, its SEPA XML file written into C:\REMESAS\.
    f = AbrirFormulario("Remesas", "Remesas Bancarias");
    ASSERT_NE(f, nullptr);
    QWidget* remesa = r->Campo("Remesa", f);
    ASSERT_NE(remesa, nullptr);
    const QString n = TextoDe(remesa);
    ASSERT_TRUE(r->EscribirEn("Cuenta de Abono", "1", true, f));
    r->Tecla(Qt::Key_F5);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(remesa) != n; }, 5000)) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->EscribirEn("Remesa", n, true, f));
    auto xml = r->EsperarMensaje("Generada la remesa");
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 5000));
    r->Tecla(Qt::Key_F8);
    EXPECT_TRUE(Recorrido::Esperar([&] { return xml->Atendida && !Recorrido::VentanaModal(); }, 10000))
        << r->Imprevistos().join(" | ").toStdString();
    const QStringList ficheros = QDir(r->DiscoC() + "/REMESAS").entryList({"*.XML"}, QDir::Files);
    ASSERT_EQ(ficheros.size(), 1) << ficheros.join(", ").toStdString();
    const QString fichero = r->DiscoC() + "/REMESAS/" + ficheros.first();
    EXPECT_EQ(test::ValidarPain008(fichero), QString());
    EXPECT_EQ(test::Textos(fichero, "NbOfTxs").first(), "1");
    r->Captura("remesa generada");
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
