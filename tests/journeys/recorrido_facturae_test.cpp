// A shop that sends e-invoices: its invoice of an e-invoice customer is
// saved, "Generar Factura-e" signs it with the signer shipped beside the
// program, the files pass xmllint and xmlsec1, and F5 mails them. The
// company's e-invoice settings and certificate are those an installer would
// have left; the rest is keys and clicks.
#include <QDate>

#include "app/Aplicacion.h"
#include "data/TablasFichero.h"
#include "einvoice/FacturaePrueba.h"
#include "einvoice/FirmaPrueba.h"
#include "journeys/Ventas.h"
#include "platform/os/Rutas.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoFacturae : public Recorridos {
protected:
    void Preparar(Recorrido& R) override { correo = R.ConfigurarCorreoPruebas("facturae@empresa.example"); }
    bool correo = false;
};

TEST_F(RecorridoFacturae, LaFacturaDeUnClienteConFacturaeSeFirmaYSeEnvia) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    VKT_REQUIERE_FIRMA();
    TAplicacion* app = ObtenerAplicacion();
    ASSERT_NE(app, nullptr);
    // The installation: the signer under the program root, a certificate
    // file of the workstation, the company's e-invoice settings.
    const QString raiz = os::RutaReal(app->DiscoPrograma + "\\");
    ASSERT_EQ(app->RutaRaiz.toUpper(), "\\VKT");
    test::AutoridadPrueba ca;
    QString error;
    int caducidad = 0;
    ASSERT_TRUE(test::PrepararFirma(*app, raiz, ca, "/C=ES/CN=NOMBRE TIENDA DE PRUEBA", "clave", caducidad, error))
        << error.toStdString();
    RParametrosActual& p = ParametrosActual();
    p.SiFacturae = p.SiExtensionXSIG = true;
    p.RutaFacturaeEmitidas = "C:\\FACTURAE\\";
    QDir().mkpath(raiz + "/FACTURAE");
    test::EmpresaEmisora(p.DatosEmpresa, "B87654321", "Tienda de Prueba SL");

    // The customer and the article, typed.
    QWidget* f = TeclearCliente("1", "FERRETERIA DEL PEZ");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->EscribirEn("Domicilio", "Calle del Pez, 7"));
    ASSERT_TRUE(r->EscribirEn("C. Postal", "28004"));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    // Its e-invoice data, as the customer's e-invoice page leaves them.
    const TablaFichero clientes = AbrirTablaFichero(10);
    clientes.Ejecutar("UPDATE " + clientes.Nombre +
                          " SET FACE = '*', TIPPER = 2, TIPRES = 1, NIF = 'B12345678', DIR = 'Calle del Pez, 7', POS = 28004, "
                          "POB = 'Madrid', PRO = 'Madrid', "
                          "PAIS = 'ES' WHERE COD = 1");
    const TablaFichero formas = AbrirTablaFichero(6);
    formas.Ejecutar("UPDATE " + formas.Nombre + " SET PAGFAE = 1");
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

    // Read again, and "Generar Factura-e" on its page.
    ASSERT_TRUE(r->EscribirEn("Nº Factura", QString::number(n)));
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

    const QString ano = QString::number(QDate::currentDate().year());
    const QString base = raiz + "/FACTURAE/" + ano + "/" + app->BDatos + "_E_" + ano + "_A_" + QString::number(n);
    ASSERT_TRUE(QFile::exists(base + ".XML")) << r->Imprevistos().join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(base + ".XSIG"));
    EXPECT_EQ(test::VerificarXmlsec(base + ".XSIG", ca.Ca()), QString());
    QString salida;
    VKT_VALIDAR_ESQUEMA(base + ".XML", test::EsquemaFacturae("3.2"), salida);
    EXPECT_EQ(salida, QString());

    // F5 to e-mail: the PDF, the XML and the XSIG reach the test server.
    ASSERT_TRUE(correo) << "the test mail server is not running (scripts/test.sh starts it)";
    const QString destino = DestinoUnico("facturae");
    auto envio = r->CuandoAparezcaTitulo("Generación de documentos", [&](QWidget& v) {
        r->EscribirEn("E-mail destino", destino, false, &v);
        r->Tecla(Qt::Key_F4);
    });
    auto enviado = r->EsperarMensaje("Se ha enviado correctamente");
    ASSERT_TRUE(r->EscribirEn("Nº Factura", QString::number(n)));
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
