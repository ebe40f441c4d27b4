// A shop that sends e-invoices: in "Parámetros" the company's data as the
// e-invoice gives them, e-invoicing ticked and its settings (the ".XSIG"
// extension, the folder of the issued files) in its dialog; a customer with
// its e-invoice data and payment typed in its form; its invoice saved, and
// "Generar Factura-e" signs it with the signer the installation brings. The
// files pass xmllint and xmlsec1, and F5 mails them. The workstation's
// certificate file and its choice lie in the workstation's files before the
// start; the rest is keys and clicks.
#include <QDate>
#include <QDir>
#include <QToolButton>

#include "banking/LectorRemesas.h"
#include "einvoice/FacturaePrueba.h"
#include "einvoice/FirmaPrueba.h"
#include "journeys/Ventas.h"
#include "shell/Puesto.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoFacturae : public Recorridos {
protected:
    // The workstation before the start: its mail server, and the
    // certificate file it signs with (kind 2), made by a test authority.
    void Preparar(Recorrido& R) override {
        correo = R.ConfigurarCorreoPruebas("facturae@empresa.example");
        ca.Carpeta = R.Casa() + "/CERTIFICADOS";
        QDir().mkpath(ca.Carpeta);
        const QString fichero = ca.Carpeta + "/firma.p12";
        int caducidad = 0;
        certificado = ca.Crear(error) &&
                      ca.Certificado("firma", "/C=ES/CN=NOMBRE TIENDA DE PRUEBA", 30, "clave", fichero, caducidad, error);
        R.ConfigurarPuesto({"VKTGES_TIPOCERTIFICADO=2", "VKTGES_FILECERTIFICADO=" + fichero,
                            "VKTGES_PASSWORDCERTIFICADO=" + GuardarClavePuesto("clave")});
    }
    // Opens the list box of this caption and takes the item Texto.
    bool Elegir(const QString& Titulo, const QString& Texto, QWidget* f) {
        return ElegirEnLista(qobject_cast<QComboBox*>(r->Campo(Titulo, f)), Texto);
    }
    bool correo = false, certificado = false;
    test::AutoridadPrueba ca;
    QString error;
};

TEST_F(RecorridoFacturae, LaFacturaDeUnClienteConFacturaeSeFirmaYSeEnvia) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    VKT_REQUIERE_FIRMA();
    ASSERT_TRUE(certificado) << error.toStdString();

    // The company as its e-invoices name it, a legal entity resident in Spain.
    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Elegir("Tipo Persona", "Persona jurídica", f));
    ASSERT_TRUE(Elegir("Tipo Residencia", "Residente", f));
    ASSERT_TRUE(r->EscribirEn("Razón social", "TIENDA DE PRUEBA SL"));
    ASSERT_TRUE(r->EscribirEn("Dirección", "Calle Mayor 1"));
    ASSERT_TRUE(r->EscribirEn("Población", "Madrid"));
    ASSERT_TRUE(r->EscribirEn("Provincia", "Madrid"));
    ASSERT_TRUE(r->EscribirEn("País", "ES"));
    r->Captura("datos de la empresa");
    // E-invoicing, and its settings in the dialog of its button.
    ASSERT_TRUE(r->PulsarPestana("Parametrización", f));
    ASSERT_TRUE(r->Pulsar(r->Campo("Utilización de factura electronica (factura-e)", f)));
    QString ruta;
    auto ajustes = r->CuandoAparezcaTitulo("Parametrización Facturae", [&](QWidget& d) {
        Recorrido::Esperar([&] { return d.isVisible(); }, 2000);
        if (auto* xsig = qobject_cast<QCheckBox*>(r->Campo("Utilizar extensión '.XSIG'", &d)); xsig && !xsig->isChecked())
            r->Pulsar(xsig);
        // The folder of the issued files, made from the field's "..." in
        // the folder of drive C:.
        auto selector = r->CuandoAparezca(
            "the folder chooser", [](QWidget& w) { return w.windowTitle().startsWith("Selección de carpeta"); },
            [this](QWidget& v) {
                auto nombre = r->CuandoAparezcaTitulo("Nueva carpeta", [this](QWidget&) {
                    r->Teclear("FACTURAE");
                    r->Tecla(Qt::Key_Return);
                });
                r->PulsarBoton("Nueva carpeta", &v);
                Recorrido::Esperar([&] { return nombre->Atendida && Recorrido::VentanaModal() == &v; }, 3000);
                r->Captura("carpeta facturae creada");
                r->PulsarBoton("Aceptar", &v);
            });
        r->Pulsar(d.findChild<QToolButton*>("RutaFacturaeEmitidasCarpeta"));
        Recorrido::Esperar([&] { return selector->Atendida && Recorrido::VentanaModal() == &d; }, 8000);
        ruta = TextoDe(r->Campo("Ruta fichero facturas emitidas", &d));
        r->Captura("ajustes facturae");
        r->PulsarBoton("Aceptar", &d);
    });
    ASSERT_TRUE(r->PulsarBoton("Facturae", f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return ajustes->Atendida && !Recorrido::VentanaModal(); }, 15000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(ruta, "C:\\FACTURAE\\");
    r->Tecla(Qt::Key_F1);
    r->Captura("parametros facturae grabados");
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();

    // The customer with its e-invoice data: a company resident in Madrid,
    // paid in cash (the payment the e-invoice names) and sent e-invoices.
    f = TeclearCliente("1", "FERRETERIA DEL PEZ");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("N.I.F.", "A28000008"));
    ASSERT_TRUE(TeclearDomicilioCliente(f, "Calle del Pez, 7", "28004", "Madrid", "Madrid"));
    ASSERT_TRUE(Elegir("Tipo Persona", "Persona jurídica", f));
    ASSERT_TRUE(Elegir("Tipo Residencia", "Residente", f));
    ASSERT_TRUE(r->EscribirEn("País", "ES"));
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    ASSERT_TRUE(r->EscribirEn("Forma Pago", "1"));
    auto* enviar = qobject_cast<QCheckBox*>(r->Campo("Enviar factura electrónica", f));
    ASSERT_NE(enviar, nullptr);
    ASSERT_TRUE(r->Pulsar(enviar));
    EXPECT_TRUE(enviar->isChecked());
    r->Captura("cliente con factura electronica");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));

    // The invoice, saved with F1.
    ASSERT_TRUE(r->PulsarOpcion("Introducción de Facturas") || r->PulsarOpcion("Facturas"));
    f = r->EsperarFormulario("Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    QWidget* numero = r->Campo("Nº Factura");
    ASSERT_NE(numero, nullptr);
    const int n = TextoDe(numero).toInt();
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    ASSERT_TRUE(r->EscribirEn("Cantidad", "10"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == n + 1; }, 5000));

    // Read again (collected in cash as it was saved: the form says so), and
    // "Generar Factura-e" on its page.
    ASSERT_TRUE(LeerFacturaCobrada(f, QString::number(n)));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    r->Captura("panel factura electronica");
    auto generada = r->EsperarMensaje("Fichero de factura electrónica generado");
    // An error listing instead fails the journey with its text.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    auto listado = r->CuandoAparezcaTitulo("Visualización de Documento PDF", [&](QWidget& v) {
        const QStringList pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
        ADD_FAILURE() << "error listing: " << (pdfs.isEmpty() ? QString() : test::TextoPdf(pdfs.front())).toStdString();
        r->Cerrar(&v);
    });
    ASSERT_TRUE(r->PulsarBoton("Generar Factura-e", f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return generada->Atendida && !Recorrido::VentanaModal(); }, 40000));
    r->Captura("factura electronica generada");
    r->Retirar(listado);

    // The issued files in the folder typed, under the year.
    const QString ano = QString::number(QDate::currentDate().year());
    const QString carpeta = r->DiscoC() + "/FACTURAE/" + ano;
    const QStringList xml = QDir(carpeta).entryList({"*_E_" + ano + "_A_" + QString::number(n) + ".XML"}, QDir::Files);
    ASSERT_EQ(xml.size(), 1) << QDir(carpeta).entryList(QDir::Files).join(", ").toStdString() << "; "
                             << r->Imprevistos().join('\n').toStdString();
    const QString base = carpeta + "/" + xml.front().chopped(4);
    ASSERT_TRUE(QFile::exists(base + ".XSIG"));
    EXPECT_EQ(test::VerificarXmlsec(base + ".XSIG", ca.Ca()), QString());
    QString salida;
    VKT_VALIDAR_ESQUEMA(base + ".XML", test::EsquemaFacturae("3.2"), salida);
    EXPECT_EQ(salida, QString());
    // What the windows were given, in the file: the company, then the customer.
    const QString fichero = base + ".XML";
    EXPECT_EQ(test::Textos(fichero, "TaxIdentificationNumber"), (QStringList{"B12345674", "A28000008"}));
    EXPECT_EQ(test::Textos(fichero, "CorporateName"), (QStringList{"TIENDA DE PRUEBA SL", "FERRETERIA DEL PEZ"}));
    EXPECT_EQ(test::Textos(fichero, "Address"), (QStringList{"Calle Mayor 1", "Calle del Pez, 7"}));
    EXPECT_EQ(test::Textos(fichero, "PostCode").mid(0, 2), (QStringList{"28013", "28004"}));

    // F5 to e-mail: the PDF, the XML and the XSIG reach the test server.
    ASSERT_TRUE(correo) << "the test mail server is not running (scripts/test.sh starts it)";
    const QString destino = DestinoUnico("facturae");
    auto envio = r->CuandoAparezcaTitulo("Generación de documentos", [&](QWidget& v) {
        r->EscribirEn("E-mail destino", destino, false, &v);
        r->Tecla(Qt::Key_F4);
    });
    auto enviado = r->EsperarMensaje("Se ha enviado correctamente");
    ASSERT_TRUE(LeerFacturaCobrada(f, QString::number(n)));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    r->Tecla(Qt::Key_F5);
    EXPECT_TRUE(Recorrido::Esperar([&] { return envio->Atendida && !Recorrido::VentanaModal(); }, 30000));
    const QString recibido = CorreoRecibido(destino);
    ASSERT_FALSE(recibido.isEmpty()) << "the mail server received nothing for " << destino.toStdString();
    const QString nombre = QFileInfo(base).fileName();
    for (const QString& adjunto : QStringList{nombre + ".XML", nombre + ".XSIG", ".PDF"})
        EXPECT_TRUE(recibido.contains(adjunto)) << adjunto.toStdString();
    EXPECT_TRUE(enviado->Atendida);
}

}  // namespace
