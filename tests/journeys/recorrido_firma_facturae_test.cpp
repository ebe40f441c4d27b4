// A shop that starts sending e-invoices on a fresh installation, everything
// typed or clicked in the windows: the company's e-invoice settings and their
// folder (made from the field's "..."), the payment's e-invoice means, the
// workstation's certificate chosen in its window (a certificate file the shop
// keeps on this computer), a customer with its e-invoice data and an invoice
// of it; "Generar Factura-e" then signs the invoice with the signer that came
// with the program, and xmlsec1 verifies the file against the authority.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QToolButton>

#include "einvoice/FacturaePrueba.h"
#include "einvoice/FirmaPrueba.h"
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoFirmaFacturae : public Recorridos {
protected:
    // Before the start, only the workstation's own file: the certificate the
    // shop received, in a folder of drive C: outside the program's.
    void Preparar(Recorrido& R) override {
        if (QStandardPaths::findExecutable("openssl").isEmpty() || QStandardPaths::findExecutable("xmlsec1").isEmpty())
            return;
        ca.Carpeta = R.Casa() + "/CA";
        QDir().mkpath(ca.Carpeta);
        QDir().mkpath(R.DiscoC() + "/CERTIFICADOS");
        int caducidad = 0;
        certificado = ca.Crear(error) && ca.Certificado("tienda", "/C=ES/CN=NOMBRE TIENDA DE PRUEBA", 30, "clave",
                                                        R.DiscoC() + "/CERTIFICADOS/tienda.p12", caducidad, error);
    }
    // The folder chooser of a "...": makes Nombre in the disk's root and
    // accepts it.
    Espera ElegirCarpetaNueva(const QString& Nombre) {
        return r->CuandoAparezca(
            "the folder chooser", [](QWidget& w) { return w.windowTitle().startsWith("Selección de carpeta"); },
            [this, Nombre](QWidget& v) {
                auto nombre = r->CuandoAparezcaTitulo("Nueva carpeta", [this, Nombre](QWidget&) {
                    r->Teclear(Nombre);
                    r->Tecla(Qt::Key_Return);
                });
                r->PulsarBoton("Nueva carpeta", &v);
                Recorrido::Esperar([&] { return nombre->Atendida && Recorrido::VentanaModal() == &v; }, 3000);
                r->PulsarBoton("Aceptar", &v);
            });
    }

    // Chooses Texto in the drop-down box of this caption with the arrow keys,
    // as a user does in its open list; whether the box shows it.
    bool Elegir(const QString& Titulo, const QString& Texto, QWidget* Dentro) {
        return ElegirEnLista(qobject_cast<QComboBox*>(r->Campo(Titulo, Dentro)), Texto);
    }
    // A field of this caption that is not the first one on the page (the
    // n-th in reading order), clicked and typed into.
    bool EscribirEnOtro(const QString& Titulo, int n, const QString& Texto, QWidget* Dentro) {
        QWidget* campo = r->Campo(Titulo, Dentro, n);
        if (!campo || !r->Pulsar(campo)) return false;
        return r->Escribir(Titulo, Texto, true, Dentro);
    }

    test::AutoridadPrueba ca;
    bool certificado = false;
    QString error;
};

TEST_F(RecorridoFirmaFacturae, LaFacturaSeFirmaConElFirmadorInstaladoYElCertificadoDelPuesto) {
    VKT_REQUIERE_FIRMA();
    ASSERT_FALSE(PestanasDelMenu().isEmpty()) << "the default menu is empty";
    ASSERT_TRUE(certificado) << error.toStdString();

    // The company: a Spanish legal person, with e-invoices written to
    // C:\FACTURAE\ (made from the folder field's "...").
    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Tipo Persona", "Persona j"));
    ASSERT_TRUE(r->EscribirEn("Tipo Residencia", "Residente"));
    ASSERT_TRUE(r->EscribirEn("País", "ES"));
    ASSERT_TRUE(r->PulsarPestana("Parametrización", f));
    ASSERT_TRUE(r->Pulsar(r->Campo("Utilización de factura electronica (factura-e)", f)));
    auto facturae = r->CuandoAparezcaTitulo("Parametrización Facturae", [&](QWidget& d) {
        Recorrido::Esperar([&] { return d.isVisible(); }, 2000);
        auto selector = ElegirCarpetaNueva("FACTURAE");
        r->Pulsar(d.findChild<QToolButton*>("RutaFacturaeEmitidasCarpeta"));
        Recorrido::Esperar([&] { return selector->Atendida && Recorrido::VentanaModal() == &d; }, 8000);
        r->Captura("carpeta de facturas electronicas");
        r->PulsarBoton("Aceptar", &d);
    });
    ASSERT_TRUE(r->PulsarBoton("Facturae", f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return facturae->Atendida && !Recorrido::VentanaModal(); }, 10000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(QFileInfo(r->DiscoC() + "/FACTURAE").isDir());
    r->Tecla(Qt::Key_F1);
    r->Captura("parametros facturae grabados");
    ASSERT_TRUE(r->Cerrar(f));

    // Cash payments are paid "Al contado" in the e-invoice.
    f = AbrirFormulario("Formas de Pago", "Forma de Pago");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "1"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(r->Campo("Nombre", f)) == "Contado"; }, 3000));
    ASSERT_TRUE(Elegir("Medio de pago FacturaE", "Al contado", f));
    r->Captura("medio de pago");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // The workstation's certificate: the file and its password, in the
    // certificate window of "Puesto".
    QString nombreCertificado;
    auto puesto = r->CuandoAparezcaTitulo("Configuración del puesto de trabajo", [&](QWidget& v) {
        auto eleccion = r->CuandoAparezcaTitulo("Seleccion de certificado", [&](QWidget& c) {
            r->EscribirEn("Tipo de Certificado", "Exportado", true, &c);
            r->EscribirEn("Fichero", "C:\\CERTIFICADOS\\tienda.p12", false, &c);
            r->EscribirEn("Contraseña", "clave", false, &c);
            r->Captura("certificado elegido");
            r->PulsarBoton("Grabar datos", &c);
        });
        r->Pulsar(r->BotonConPista("Seleccion de Certificado digital", &v));
        Recorrido::Esperar([&] { return eleccion->Atendida && Recorrido::VentanaModal() == &v; }, 8000);
        nombreCertificado = Recorrido::TextosVisibles(&v).join(" | ");
        r->PulsarBoton("Grabar configuración del puesto de trabajo", &v);
        if (!Recorrido::Esperar([&] { return Recorrido::VentanaModal() != &v; }, 3000)) r->Cerrar(&v);
    });
    ASSERT_TRUE(r->PulsarOpcion("Procesos", "Puesto"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return puesto->Atendida && !Recorrido::VentanaModal(); }, 15000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(nombreCertificado.contains("C:\\CERTIFICADOS\\tienda.p12")) << nombreCertificado.toStdString();

    // The customer with its e-invoice data, and the article.
    f = TeclearCliente("1", "FERRETERIA DEL PEZ");
    ASSERT_NE(f, nullptr);
    r->Teclear("A28000008");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->EscribirEn("Tipo Persona", "Persona j"));
    ASSERT_TRUE(r->EscribirEn("Tipo Residencia", "Residente"));
    // The fiscal address: the second group of its captions, under the
    // shipping address in reading order.
    ASSERT_TRUE(EscribirEnOtro("Domicilio", 1, "Calle del Pez, 7", f));
    ASSERT_TRUE(EscribirEnOtro("C. Postal", 1, "28004", f));
    ASSERT_TRUE(EscribirEnOtro("Población", 1, "Madrid", f));
    ASSERT_TRUE(EscribirEnOtro("Provincia", 1, "Madrid", f));
    ASSERT_TRUE(r->EscribirEn("País", "ES"));
    r->Captura("cliente datos generales");
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    ASSERT_TRUE(r->Pulsar(r->Campo("Enviar factura electrónica", f)));
    r->Captura("cliente con factura electronica");
    r->Tecla(Qt::Key_F1);
    r->Captura("cliente grabado");
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));

    // The invoice, saved with F1 (collected in cash as it is saved) and read
    // again.
    f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    const QString factura = TeclearFactura(f, "1", "77", "10", "151,25");
    ASSERT_FALSE(factura.isEmpty());
    ASSERT_TRUE(LeerFacturaCobrada(f, factura));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));

    // "Generar Factura-e" on its page.
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    r->Captura("panel factura electronica");
    auto generada = r->EsperarMensaje("Fichero de factura electrónica generado");
    auto listado = r->CuandoAparezcaTitulo("Visualización de Documento PDF", [&](QWidget& v) {
        ADD_FAILURE() << "an error listing instead of the e-invoice";
        r->Captura("listado de errores");
        r->Cerrar(&v);
    });
    ASSERT_TRUE(r->PulsarBoton("Generar Factura-e", f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return generada->Atendida && !Recorrido::VentanaModal(); }, 40000))
        << r->Imprevistos().join(" | ").toStdString();
    r->Captura("factura electronica generada");
    r->Retirar(listado);

    // What the program wrote: the signed Facturae of the invoice, which
    // xmlsec1 verifies and the schema accepts.
    const QString carpeta = r->DiscoC() + "/FACTURAE/" + QString::number(QDate::currentDate().year());
    const QStringList xml = QDir(carpeta).entryList({"*_A_" + factura + ".XML"}, QDir::Files);
    ASSERT_EQ(xml.size(), 1) << QDir(carpeta).entryList(QDir::Files).join(", ").toStdString();
    const QString fichero = carpeta + "/" + xml.first();
    EXPECT_EQ(test::VerificarXmlsec(fichero, ca.Ca()), QString());
    QString salida;
    VKT_VALIDAR_ESQUEMA(fichero, test::EsquemaFacturae("3.2"), salida);
    EXPECT_EQ(salida, QString());
    const QString texto = QString::fromUtf8(test::LeerBytes(fichero));
    EXPECT_TRUE(texto.contains("FERRETERIA DEL PEZ"));
    EXPECT_TRUE(texto.contains("TORNILLO DE PRUEBA"));
    EXPECT_TRUE(texto.contains("A28000008"));
    EXPECT_TRUE(texto.contains("151.25")) << texto.toStdString();
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
