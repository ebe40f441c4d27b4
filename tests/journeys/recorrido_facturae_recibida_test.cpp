// A supplier sends its invoice as a signed Facturae file: in "Parámetros"
// the company's tax id, e-invoicing ticked and the folder of received
// e-invoices made from its chooser; on the purchase invoices form "Importar
// factura electrónica" takes the file from the file dialog, the unknown
// supplier is created after the question, and the invoice appears with its
// VAT group, withholding, total and due date. The supplier's file (written
// and signed with a throwaway certificate by the signer the installation
// brings) lies in a folder before the start; the rest is keys and clicks.
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QToolButton>

#include "einvoice/FirmaPrueba.h"
#include "journeys/Compras.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::compras;
using namespace vkt::recorrido::ventas;

namespace {

// The supplier's invoice to the journeys' company (B12345674): 1000,00 at
// 21 %, 15 % withheld, due in one instalment of 1060,00.
const char* const kFactura = R"(<?xml version="1.0" encoding="UTF-8"?>
<fe:Facturae xmlns:fe="http://www.facturae.es/Facturae/2009/v3.2/Facturae" xmlns:ds="http://www.w3.org/2000/09/xmldsig#">
  <FileHeader>
    <SchemaVersion>3.2</SchemaVersion>
    <Modality>I</Modality>
    <InvoiceIssuerType>EM</InvoiceIssuerType>
    <Batch>
      <BatchIdentifier>B11223344F101</BatchIdentifier>
      <InvoicesCount>1</InvoicesCount>
      <TotalInvoicesAmount><TotalAmount>1060.00</TotalAmount></TotalInvoicesAmount>
      <TotalOutstandingAmount><TotalAmount>1060.00</TotalAmount></TotalOutstandingAmount>
      <TotalExecutableAmount><TotalAmount>1060.00</TotalAmount></TotalExecutableAmount>
      <InvoiceCurrencyCode>EUR</InvoiceCurrencyCode>
    </Batch>
  </FileHeader>
  <Parties>
    <SellerParty>
      <TaxIdentification>
        <PersonTypeCode>J</PersonTypeCode>
        <ResidenceTypeCode>R</ResidenceTypeCode>
        <TaxIdentificationNumber>B11223344</TaxIdentificationNumber>
      </TaxIdentification>
      <LegalEntity>
        <CorporateName>SUMINISTROS ATLANTICO SL</CorporateName>
        <AddressInSpain>
          <Address>Calle del Puerto 4</Address>
          <PostCode>36201</PostCode>
          <Town>Vigo</Town>
          <Province>Pontevedra</Province>
          <CountryCode>ESP</CountryCode>
        </AddressInSpain>
      </LegalEntity>
    </SellerParty>
    <BuyerParty>
      <TaxIdentification>
        <PersonTypeCode>J</PersonTypeCode>
        <ResidenceTypeCode>R</ResidenceTypeCode>
        <TaxIdentificationNumber>B12345674</TaxIdentificationNumber>
      </TaxIdentification>
      <LegalEntity>
        <CorporateName>TIENDA DE PRUEBA SL</CorporateName>
        <AddressInSpain>
          <Address>Calle Mayor 1</Address>
          <PostCode>28013</PostCode>
          <Town>Madrid</Town>
          <Province>Madrid</Province>
          <CountryCode>ESP</CountryCode>
        </AddressInSpain>
      </LegalEntity>
    </BuyerParty>
  </Parties>
  <Invoices>
    <Invoice>
      <InvoiceHeader>
        <InvoiceNumber>101</InvoiceNumber>
        <InvoiceSeriesCode>F</InvoiceSeriesCode>
        <InvoiceDocumentType>FC</InvoiceDocumentType>
        <InvoiceClass>OO</InvoiceClass>
      </InvoiceHeader>
      <InvoiceIssueData>
        <IssueDate>@FECHA@</IssueDate>
        <InvoiceCurrencyCode>EUR</InvoiceCurrencyCode>
        <TaxCurrencyCode>EUR</TaxCurrencyCode>
        <LanguageName>es</LanguageName>
      </InvoiceIssueData>
      <TaxesOutputs>
        <Tax>
          <TaxTypeCode>01</TaxTypeCode>
          <TaxRate>21.00</TaxRate>
          <TaxableBase><TotalAmount>1000.00</TotalAmount></TaxableBase>
          <TaxAmount><TotalAmount>210.00</TotalAmount></TaxAmount>
        </Tax>
      </TaxesOutputs>
      <TaxesWithheld>
        <Tax>
          <TaxTypeCode>04</TaxTypeCode>
          <TaxRate>15.00</TaxRate>
          <TaxableBase><TotalAmount>1000.00</TotalAmount></TaxableBase>
          <TaxAmount><TotalAmount>150.00</TotalAmount></TaxAmount>
        </Tax>
      </TaxesWithheld>
      <InvoiceTotals>
        <TotalGrossAmount>1000.00</TotalGrossAmount>
        <TotalGrossAmountBeforeTaxes>1000.00</TotalGrossAmountBeforeTaxes>
        <TotalTaxOutputs>210.00</TotalTaxOutputs>
        <TotalTaxesWithheld>150.00</TotalTaxesWithheld>
        <InvoiceTotal>1060.00</InvoiceTotal>
        <TotalOutstandingAmount>1060.00</TotalOutstandingAmount>
        <TotalExecutableAmount>1060.00</TotalExecutableAmount>
      </InvoiceTotals>
      <Items>
        <InvoiceLine>
          <ItemDescription>Portes del mes</ItemDescription>
          <Quantity>1.000</Quantity>
          <UnitPriceWithoutTax>1000.000000</UnitPriceWithoutTax>
          <TotalCost>1000.000000</TotalCost>
          <GrossAmount>1000.000000</GrossAmount>
          <TaxesOutputs>
            <Tax>
              <TaxTypeCode>01</TaxTypeCode>
              <TaxRate>21.00</TaxRate>
              <TaxableBase><TotalAmount>1000.00</TotalAmount></TaxableBase>
              <TaxAmount><TotalAmount>210.00</TotalAmount></TaxAmount>
            </Tax>
          </TaxesOutputs>
        </InvoiceLine>
      </Items>
      <PaymentDetails>
        <Installment>
          <InstallmentDueDate>@VENCE@</InstallmentDueDate>
          <InstallmentAmount>1060.00</InstallmentAmount>
          <PaymentMeans>01</PaymentMeans>
        </Installment>
      </PaymentDetails>
    </Invoice>
  </Invoices>
</fe:Facturae>
)";

// An amount on screen, with or without the thousands separator.
bool MuestraImporte(QWidget* f, const QString& importe) {
    return Recorrido::MuestraTexto(f, importe) || Recorrido::MuestraTexto(f, QString(importe).remove('.'));
}

class RecorridoFacturaeRecibida : public RecorridosCompras {
protected:
    // The supplier's file, signed in place by the signer program with a
    // certificate of a test authority, in a folder of its own.
    void Preparar(Recorrido& R) override {
        ca.Carpeta = R.Casa() + "/CA";
        QDir().mkpath(ca.Carpeta);
        QDir().mkpath(R.Casa() + "/PROVEEDOR");
        int caducidad = 0;
        if (!ca.Crear(error) ||
            !ca.Certificado("prov", "/C=ES/CN=NOMBRE SUMINISTROS ATLANTICO", 30, "clave", ca.Carpeta + "/prov.p12",
                            caducidad, error))
            return;
        const QDate hoy = QDate::currentDate();
        fichero = R.Casa() + "/PROVEEDOR/FACTURA_F101.XML";
        test::EscribirBytes(fichero, QString::fromUtf8(kFactura)
                                         .replace("@FECHA@", hoy.toString("yyyy-MM-dd"))
                                         .replace("@VENCE@", hoy.addDays(30).toString("yyyy-MM-dd"))
                                         .toUtf8());
        QString salida;
        const int rc = test::Ejecutar(QStringLiteral(VKT_FIRMADOR),
                                      {"1", fichero, R.Casa() + "/CA/resultado.xml", ca.Carpeta + "/prov.p12", "-"},
                                      &salida, "clave\n");
        firmado = rc == 0 && test::VerificarXmlsec(fichero, ca.Ca()).isEmpty();
        if (!firmado) error = "signer: " + salida + test::LeerBytes(R.Casa() + "/CA/resultado.xml");
    }
    test::AutoridadPrueba ca;
    QString fichero, error;
    bool firmado = false;
};

TEST_F(RecorridoFacturaeRecibida, LaFacturaeDelProveedorSeImportaComoFacturaDeCompra) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    VKT_REQUIERE_FIRMA();
    ASSERT_TRUE(firmado) << error.toStdString();

    // The company's tax id, e-invoicing and the folder of received files.
    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("N.I.F.", "B12345674", true, f));
    ASSERT_TRUE(r->PulsarPestana("Parametrización", f));
    ASSERT_TRUE(r->Pulsar(r->Campo("Utilización de factura electronica (factura-e)", f)));
    QString ruta;
    auto ajustes = r->CuandoAparezcaTitulo("Parametrización Facturae", [&](QWidget& d) {
        Recorrido::Esperar([&] { return d.isVisible(); }, 2000);
        auto selector = r->CuandoAparezca(
            "the folder chooser", [](QWidget& w) { return w.windowTitle().startsWith("Selección de carpeta"); },
            [this](QWidget& v) {
                auto nombre = r->CuandoAparezcaTitulo("Nueva carpeta", [this](QWidget&) {
                    r->Teclear("RECIBIDAS");
                    r->Tecla(Qt::Key_Return);
                });
                r->PulsarBoton("Nueva carpeta", &v);
                Recorrido::Esperar([&] { return nombre->Atendida && Recorrido::VentanaModal() == &v; }, 3000);
                r->Captura("carpeta de recibidas creada");
                r->PulsarBoton("Aceptar", &v);
            });
        r->Pulsar(d.findChild<QToolButton*>("RutaFacturaeRecibidasCarpeta"));
        Recorrido::Esperar([&] { return selector->Atendida && Recorrido::VentanaModal() == &d; }, 8000);
        ruta = TextoDe(r->Campo("Ruta ficheros facturas recibidas", &d));
        r->Captura("ajustes facturae recibidas");
        r->PulsarBoton("Aceptar", &d);
    });
    ASSERT_TRUE(r->PulsarBoton("Facturae", f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return ajustes->Atendida && !Recorrido::VentanaModal(); }, 15000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(ruta, "C:\\RECIBIDAS\\");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();

    // The purchase invoice form on a new invoice of series A; the import
    // takes the file from the dialog and asks about the unknown supplier.
    f = AbrirCompras("Facturas", "Introducción de Facturas de Compra");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Serie", "A", true, f));
    QWidget* numero = r->Campo("Nº Factura", f);
    ASSERT_NE(numero, nullptr);
    const QString n = TextoDe(numero);
    auto dialogo = r->CuandoAparezca(
        "the file dialog", [](QWidget& w) { return qobject_cast<QFileDialog*>(&w) != nullptr; },
        [&](QWidget& w) {
            if (auto* nombre = w.findChild<QLineEdit*>("fileNameEdit")) {
                r->Pulsar(nombre);
                r->Teclear(fichero);
            }
            r->Captura("fichero facturae elegido");
            r->Tecla(Qt::Key_Return);
        });
    auto proveedor = r->EsperarMensaje("No se puede localizar el proveedor SUMINISTROS ATLANTICO SL", "Sí");
    // An error listing instead fails the journey with its text.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    auto listado = r->CuandoAparezcaTitulo("Visualización de Documento PDF", [&](QWidget& v) {
        const QStringList pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
        ADD_FAILURE() << "error listing: " << (pdfs.isEmpty() ? QString() : test::TextoPdf(pdfs.front())).toStdString();
        r->Cerrar(&v);
    });
    ASSERT_TRUE(r->PulsarBoton("Importar factura electrónica", f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return proveedor->Atendida && dialogo->Atendida; }, 40000))
        << r->Imprevistos().join(" | ").toStdString();

    // The invoice read back on the form: the supplier's number, the group,
    // the withholding and the total; its due date on the second page.
    EXPECT_TRUE(Recorrido::Esperar(
        [&] { return Recorrido::MuestraTexto(f, "F101") && MuestraImporte(f, "1.060,00"); }, 15000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_EQ(TextoDe(numero), n);
    for (const char* texto : {"1.000,00", "210,00", "150,00", "SUMINISTROS ATLANTICO SL"})
        EXPECT_TRUE(MuestraImporte(f, texto)) << texto << ": " << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura importada");
    ASSERT_TRUE(r->PulsarBoton("Vencimiento - Albaranes", f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return MuestraImporte(f, "1.060,00"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("vencimiento importado");
    r->Retirar(listado);

    // The copy of the file and the invoice's PDF in the year folder.
    const QString ano = QString::number(QDate::currentDate().year());
    const QStringList recibidos = QDir(r->DiscoC() + "/RECIBIDAS/" + ano).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(recibidos.filter("_R_" + ano + "_A_" + n + ".").size(), 2) << recibidos.join(", ").toStdString();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
