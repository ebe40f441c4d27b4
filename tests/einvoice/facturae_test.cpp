// The Facturae writer and reader on real files: the fixtures of both versions
// against the official schemas with xmllint, the messages of incomplete
// records, the round trip through the reader, the messages of malformed
// received files, and a received file with a DOCTYPE that tries to pull a
// local file in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <functional>

#include "FacturaePrueba.h"
#include "comun/Entorno.h"
#include "platform/os/Ficheros.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// A file that cannot be opened gives an empty text, the same as an empty file, so callers that
// look for content in it fail on their own check.
QString Contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The destructor of the QFile closes it, so the text is on disk when this returns. A failed ASSERT
// leaves this function only; the test that called it goes on.
void Guardar(const QString& ruta, const QString& texto) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

// Each test gets a new object of this class, hence its own company and empty records. Escribir
// works on records passed in, while Leer fills the members below, where the tests look at the
// result. A second Leer in the same test works on members that still hold the first result.
class Facturae : public testing::Test {
protected:
    // GTEST_SKIP returns from here and the test body is not run, so App is dereferenced only after
    // Preparar has succeeded. The countries table has to be installed before any reading, because
    // the reader turns country codes into the program's own through it.
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
        InstalarPaises(*empresa.App);
    }
    QString Ruta(const char* nombre) const { return empresa.Carpeta.Fichero(QLatin1String(nombre)); }
    TErrores Escribir(const QString& ruta, const TCabeceraXMLFacturaE& c, const TParteXMLFacturaE& v,
                      const TParteXMLFacturaE& p, const TFacturasXMLFacturaE& f) {
        // The list starts with an old message. A test that expects an empty list, or exact
        // messages, therefore also checks that the writer clears the list before adding its own.
        TErrores e = {QStringLiteral("de antes")};
        GenerarFicheroFacturae(ruta, c, v, p, f, e);
        return e;
    }
    TErrores Leer(const QString& ruta) {
        // The same old message as in Escribir, here to check that the reader clears the list too.
        TErrores e = {QStringLiteral("de antes")};
        LeerFicheroFacturae(ruta, cabecera, vendedor, comprador, facturas, e);
        return e;
    }
    EmpresaPrueba empresa;
    // Filled by Leer and overwritten by the next call, so a test that reads twice must check the
    // first result before the second reading.
    TCabeceraXMLFacturaE cabecera;
    TParteXMLFacturaE vendedor, comprador;
    TFacturasXMLFacturaE facturas;
};

// Every buyer kind in both versions is a valid Facturae file with no remark.
TEST_F(Facturae, FicherosValidosParaElEsquema) {
    const struct {
        const char* nombre;
        Comprador tipo;
    } compradores[] = {{"particular", Comprador::Particular},
                       {"residente_ue", Comprador::ResidenteUE},
                       {"administracion", Comprador::Administracion}};
    for (const char* version : {"3.2", "3.2.1"}) {
        for (const auto& c : compradores) {
            SCOPED_TRACE(std::string(version) + " " + c.nombre);
            // The version and the buyer make up the name, so no combination overwrites another.
            // The last check of this test depends on it: it takes "3.2.1_particular.xml" as this
            // loop left it.
            const QString ruta = empresa.Carpeta.Fichero(QStringLiteral("%1_%2.xml").arg(version, c.nombre));
            EXPECT_EQ(Escribir(ruta, CabeceraPrueba(version), VendedorPrueba(), CompradorPrueba(c.tipo),
                               {FacturaPrueba()}),
                      TErrores{});
            QString salida;
            VKT_VALIDAR_ESQUEMA(ruta, EsquemaFacturae(version), salida);
            // No output means that the file is valid. When there is some, the whole file is
            // printed with it, since the validator's message alone may not be enough to find the
            // element.
            EXPECT_EQ(salida, QString()) << Contenido(ruta).toStdString();
        }
    }
    // The check bites: a 3.2.1 file is not a 3.2 one.
    QString salida;
    // Here the salida must hold the validator's failure text. Without this check, a validation
    // that accepted everything would let the loop above pass.
    VKT_VALIDAR_ESQUEMA(empresa.Carpeta.Fichero("3.2.1_particular.xml"), EsquemaFacturae("3.2"), salida);
    EXPECT_TRUE(salida.contains("fails to validate")) << salida.toStdString();
}

// The root carries the version's namespace under "fe" and the signature's
// under "ds"; the children no prefix. A version without a namespace gives a
// plain root with the signature namespace only.
TEST_F(Facturae, RaizYEspaciosDeNombres) {
    const struct {
        const char* version;
        const char* raiz;
    } casos[] = {{"3.2", "<fe:Facturae xmlns:fe=\"http://www.facturae.es/Facturae/2009/v3.2/Facturae\" "
                         "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\">"},
                 {"3.2.1", "<fe:Facturae xmlns:fe=\"http://www.facturae.es/Facturae/2014/v3.2.1/Facturae\" "
                           "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\">"},
                 {"3.0", "<Facturae xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\">"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.version);
        const QString ruta = Ruta("raiz.xml");
        // The messages are ignored on purpose of the case "3.0", as only the text of the root
        // matters in this test.
        Escribir(ruta, CabeceraPrueba(c.version), VendedorPrueba(), CompradorPrueba(Comprador::Particular),
                 {FacturaPrueba()});
        const QString texto = Contenido(ruta);
        EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"));
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.raiz))) << texto.left(300).toStdString();
        // The character at index 2 is the digit after the first dot: '0' for "3.0" and '2' for the
        // other versions. It picks the plain root, which has one namespace declaration instead of
        // two.
        EXPECT_EQ(texto.count("xmlns"), c.version[2] == '0' ? 1 : 2);
        EXPECT_TRUE(texto.trimmed().endsWith(c.version[2] == '0' ? "</Facturae>" : "</fe:Facturae>"));
        // Only an opening tag can match "<fe:", because the closing one starts with "</fe:". A
        // count of 1 thus means that the root alone carries the prefix.
        EXPECT_EQ(texto.count("<fe:"), c.version[2] == '0' ? 0 : 1);
        // Children are indented by four spaces, and the tag is matched without a prefix.
        EXPECT_TRUE(texto.contains("\n    <FileHeader>"));
    }
}

// What is written or left out, the cuts and the decimals of each element.
TEST_F(Facturae, ArbolEscrito) {
    // The records of the fixture are changed where a rule of the writer shows: a town that is too
    // long, a short postal code, a long telephone, a tax with no code, and a price with more
    // decimals than the file takes.
    TParteXMLFacturaE c = CompradorPrueba(Comprador::Particular);
    c.PersonaFisica.Direccion.Poblacion = QString(60, QLatin1Char('P'));
    // The postal code is a number, so its leading zeros are lost in the record and the writer puts
    // them back: 123 becomes "00123".
    c.PersonaFisica.Direccion.Postal = 123;
    // The telephone is cut to 15 characters, which is the length of "+34 600 000 000"; the
    // extension is lost without a message.
    c.PersonaFisica.Contacto.Telefono = QStringLiteral("+34 600 000 000 ext 12");
    TFacturaE f = FacturaPrueba();
    f.CabeceraFacturae.Impuesto = {TTipoImpuesto{}};  // code 0: not written
    // Rate and amount have different decimals: 5 is written as "5.0000" and -0.004 as "-0.00",
    // with the sign kept as in the number conversion.
    f.CabeceraFacturae.RetencionNoFiscal = {QStringLiteral("Garantía"), 5, -0.004};
    f.CabeceraFacturae.ClaseFactura = tcfacRectificativa;
    // With this criterion the corrected invoice's number may be left out: no message is expected
    // and the Corrective element starts with its reason. With tmrDiferencias the same gap is
    // reported, as the incomplete records further down show.
    f.CabeceraFacturae.CriterioRectificacion = tmrDescuentoVolumen;
    f.CabeceraFacturae.CodigoMotivo = QStringLiteral("80");
    f.CabeceraFacturae.DesMotivo = QStringLiteral("Descuentos por volumen");
    f.CabeceraFacturae.FechaInicialRectifica = 20150101;
    f.CabeceraFacturae.FechaFinalRectifica = 20150131;
    // The price is rounded to six decimals, 1.123457, while the line's total stays at 100.000000.
    // The writer puts down the amounts stored in the record and does not work them out again from
    // quantity and price.
    f.DetalleFacturae[0].Precio = 1.1234567;
    EXPECT_EQ(Escribir(Ruta("arbol.xml"), CabeceraPrueba("3.2"), VendedorPrueba(), c, {f}), TErrores{});
    QString t = Contenido(Ruta("arbol.xml"));
    // Line breaks and indentation go, so that a fragment with several nested elements can be
    // matched as one string. Spaces inside the texts stay, as they do not follow a line break.
    t.remove(QRegularExpression("\n *"));
    // The fragments hold accents and are decoded as UTF-8. Each one fixes the order of its
    // elements as well as their values, so moving an element in the writer breaks the match even
    // if nothing is lost.
    for (const char* esperado :
         {"<Town>PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP</Town>", "<PostCode>00123</PostCode>",
          "<Telephone>+34 600 000 000</Telephone>", "<TaxesOutputs/>",
          "<AmountsWithheld><WithholdingReason>Garantía</WithholdingReason><WithholdingRate>5.0000</WithholdingRate>"
          "<WithholdingAmount>-0.00</WithholdingAmount></AmountsWithheld>",
          "<Corrective><ReasonCode>80</ReasonCode><ReasonDescription>Descuentos por volumen</ReasonDescription>"
          "<TaxPeriod><StartDate>2015-01-01</StartDate><EndDate>2015-01-31</EndDate></TaxPeriod>"
          "<CorrectionMethod>03</CorrectionMethod><CorrectionMethodDescription>Rectificación por descuento por "
          "volumen de operaciones durante un periodo</CorrectionMethodDescription></Corrective>",
          "<Quantity>2.000</Quantity><UnitPriceWithoutTax>1.123457</UnitPriceWithoutTax>"
          "<TotalCost>100.000000</TotalCost><DiscountsAndRebates><Discount><DiscountReason>Pronto pago"
          "</DiscountReason><DiscountRate>5.0000</DiscountRate><DiscountAmount>5.000000</DiscountAmount>",
          "<GrossAmount>92.500000</GrossAmount>",
          "<Installment><InstallmentDueDate>2015-04-10</InstallmentDueDate><InstallmentAmount>108.05"
          "</InstallmentAmount><PaymentMeans>04</PaymentMeans><AccountToBeCredited><IBAN>ES9121000418450200051332"
          "</IBAN><BankCode>2100</BankCode><BranchCode>0418</BranchCode></AccountToBeCredited></Installment>",
          "<Batch><BatchIdentifier>B12345678A15</BatchIdentifier><InvoicesCount>1</InvoicesCount>"
          "<TotalInvoicesAmount><TotalAmount>98.05</TotalAmount></TotalInvoicesAmount>"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // Optional blocks with no data are left out whole, and the tax with code 0 leaves no Tax
    // element behind. The TaxesOutputs block is the exception: it stays as an empty element, as
    // expected above.
    for (const char* ausente : {"AdministrativeCentres", "<Corrective><InvoiceNumber>", "TotalGeneralDiscounts",
                                "ExchangeRateDetails", "<Tax><TaxTypeCode>00"})
        EXPECT_FALSE(t.contains(QLatin1String(ausente))) << ausente;

    // The invoices written are the first ones of the header's count, never
    // more than the entries there are.
    for (const int cuenta : {0, 1, 2}) {
        TCabeceraXMLFacturaE cab = CabeceraPrueba("3.2");
        cab.NFacturasIncluidas = cuenta;
        Escribir(Ruta("cuenta.xml"), cab, VendedorPrueba(), c, {f});
        // The list holds a single invoice, so a count of 0 writes none, 1 writes it, and 2 still
        // writes just one.
        EXPECT_EQ(Contenido(Ruta("cuenta.xml")).count("<Invoice>"), std::min(cuenta, 1)) << cuenta;
    }
    // A text the file cannot hold is a failure, not a file that reads wrong.
    c.PersonaFisica.Nombre = QStringLiteral("Luc\x01ía");
    EXPECT_EQ(Escribir(Ruta("control.xml"), CabeceraPrueba("3.2"), VendedorPrueba(), c, {f}),
              TErrores{"Error al generar el fichero xml"});
}

// Incomplete records: exactly the messages, in document order, and the file
// is written all the same.
TEST_F(Facturae, MensajesDeDatosIncompletos) {
    using Cambio = std::function<void(TParteXMLFacturaE&, TParteXMLFacturaE&, TFacturaE&)>;
    // Each case changes correct records through a function that takes the seller, the buyer and
    // the invoice, in that order; a parameter without a name is left as the fixture gives it. The
    // messages are compared as a whole list, so an extra one, a missing one or a different order
    // fails.
    const struct {
        const char* caso;
        Cambio cambio;
        QStringList mensajes;
    } casos[] = {
        {"parte sin tipo",
         [](auto& v, auto&, auto&) {
             // The kind of party only chooses the words of the messages. Without it they speak of
             // "la parte"; in the next case, where it is kept, they say "el emisor" and "el
             // cliente".
             v.TipoParte = tpaNone;
             v.TipoPersona = tpNone;
             v.TipoResidencia = trNone;
         },
         {"No se ha indicado si la parte es persona fisica o juridica",
          "No se ha indicado el tipo de residencia en la parte"}},
        {"emisor y cliente sin tipo",
         [](auto& v, auto& c, auto&) {
             v.TipoPersona = c.TipoPersona = tpNone;
             v.TipoResidencia = c.TipoResidencia = trNone;
         },
         {"No se ha indicado si el emisor es persona fisica o juridica",
          "No se ha indicado el tipo de residencia en el emisor",
          "No se ha indicado si el cliente es persona fisica o juridica",
          "No se ha indicado el tipo de residencia en el cliente"}},
        {"emisor sin nombre ni direccion, cliente sin nombre",
         [](auto& v, auto& c, auto&) {
             // A name of blanks counts as missing. The default address that follows gives five
             // messages, one per field, and the seller's all come before the buyer's.
             v.PersonaJuridica.RazonSocial = " ";
             v.PersonaJuridica.Direccion = TDireccionEspana{};
             c.PersonaFisica.Nombre.clear();
             c.PersonaFisica.Apellido1.clear();
         },
         {"No se ha indicado nombre fiscal del emisior", "No se ha indicado direccion del emisior",
          "No se ha indicado el codigo postal del emisior", "No se ha indicado la poblacion del emisior",
          "No se ha indicado la provincia del emisior", "No se ha indicado el pais del emisior",
          "No se ha indicado Nombre del cliente", "No se ha indicado el 1º apellido del cliente"}},
        {"cliente de otro pais sin direccion",
         [](auto&, auto& c, auto&) {
             // The buyer is replaced by a company abroad, whose address has postal code and town
             // in one field. An empty address gives four messages here, against five for a Spanish
             // one.
             c = CompradorPrueba(Comprador::ResidenteUE);
             c.PersonaJuridica.DireccionExtranjero = TDireccionExtranjero{};
         },
         {"No se ha indicado direccion del cliente", "No se ha indicado el codigo postal - poblacion del cliente",
          "No se ha indicado la provincia del cliente", "No se ha indicado el pais del cliente"}},
        {"administracion con los centros 1 y 2",
         [](auto&, auto& c, auto&) {
             // An administration needs three centres: accounting office, managing body and
             // processing unit. The fixture has them all, so taking the last one away is enough
             // for the message, which carries the number of the last centre left, "[02]".
             c = CompradorPrueba(Comprador::Administracion);
             c.Centros.pop_back();
         },
         {"cliente - Centro Administrativos [02]No se ha indicado los centros administrativos obligatorias para la "
          "administración pública, (Oficina contable, Organo gestor y Unidad Tramitadora)"}},
        {"centro sin codigo cuenta en las posiciones; centro sin rol ni direccion",
         [](auto&, auto& c, auto&) {
             // The second centre loses its code but keeps its place in the list, so X9 is still
             // numbered "[04]". The lack of a code gives no message that names that centre,
             // whereas X9 is named for its missing role and then reported for its address.
             c = CompradorPrueba(Comprador::Administracion);
             c.Centros[1].Numero.clear();
             c.Centros.push_back(Centro("X9", trolNone));
             c.Centros.back().Direccion.Direccion.clear();
         },
         {"el Centro Administrativo X9 no tiene indicado Rol",
          "No se ha indicado direccion del cliente - Centro Administrativos [04]",
          "cliente - Centro Administrativos [04]No se ha indicado los centros administrativos obligatorias para la "
          "administración pública, (Oficina contable, Organo gestor y Unidad Tramitadora)"}},
        {"administracion sin centros",
         [](auto&, auto& c, auto&) {
             c = CompradorPrueba(Comprador::Administracion);
             // With no centre at all there is no position to show, so the message comes without
             // the "cliente - Centro Administrativos" prefix.
             c.Centros.clear();
         },
         {"No se ha indicado los centros administrativos obligatorias para la administración pública, (Oficina "
          "contable, Organo gestor y Unidad Tramitadora)"}},
        {"rectificativa vacia",
         [](auto&, auto&, auto& f) { f.CabeceraFacturae.ClaseFactura = tcfacRectificativaCopia; },
         {"No se ha indicado el codigo motivo de la rectificación",
          "No se ha indicado la descripcion del motivo de la rectificación",
          "No se ha indicado el período natural en el que se produjeron los efectos fiscales de la factura a "
          "rectificar",
          "No se ha indicado el codigo del criterio empleado en la rectificación"}},
        {"rectificativa por diferencias sin numero",
         [](auto&, auto&, auto& f) {
             // Correcting by differences needs the number of the corrected invoice, which the
             // fixture does not have. Only the start of the period is set, and a period without
             // its end is reported as if it were missing altogether.
             TCabFacturaE& c = f.CabeceraFacturae;
             c.ClaseFactura = tcfacRectificativa;
             c.CriterioRectificacion = tmrDiferencias;
             c.CodigoMotivo = "01";
             c.DesMotivo = "Número";
             c.FechaInicialRectifica = 20150101;
         },
         {"No se ha indicado el nº de factura rectificada",
          "No se ha indicado el período natural en el que se produjeron los efectos fiscales de la factura a "
          "rectificar"}},
        {"factura sin fecha y vencimientos incompletos",
         [](auto&, auto&, auto& f) {
             TCabFacturaE& c = f.CabeceraFacturae;
             c.FechaExpedicion = 0;
             // The fixture's one instalment is copied until there are four, and each then loses
             // something different. They are reported in list order, and those without a date give
             // that message before the one for the other missing value.
             c.Vencimientos.resize(4, c.Vencimientos[0]);
             c.Vencimientos[0].IBAN.clear();
             c.Vencimientos[1].FormadePago.clear();
             c.Vencimientos[2].Fecha = 0;
             c.Vencimientos[2].FormadePago.clear();
             // A date of 0 turns into an empty text, which is why the IBAN message expected for
             // this instalment has two spaces in a row. The message for a missing means of payment
             // has a separate wording without the date.
             c.Vencimientos[3].Fecha = 0;
             c.Vencimientos[3].IBAN.clear();
         },
         {"La factura no tiene Fecha", "El vencimiento de fecha 10/04/2015 no tiene indicado IBAN",
          "El vencimiento de fecha 10/04/2015 no tiene indicado medio de pago", "hay vencimientos sin fecha",
          "El vencimiento no tiene indicado medio de pago", "hay vencimientos sin fecha",
          "El vencimiento de fecha  no tiene indicado IBAN"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The records are built again for every case, so the changes of one case do not reach the
        // next.
        TParteXMLFacturaE v = VendedorPrueba(), p = CompradorPrueba(Comprador::Particular);
        TFacturaE f = FacturaPrueba();
        c.cambio(v, p, f);
        const QString ruta = Ruta("incompleto.xml");
        // All cases use the same path. The old file is removed so that the check of the ending
        // below cannot pass on what the previous case wrote.
        QFile::remove(ruta);
        EXPECT_EQ(Escribir(ruta, CabeceraPrueba("3.2"), v, p, {f}), c.mensajes);
        // The closing tag of the root at the end shows that the writer went through to the end of
        // the document in spite of the messages.
        EXPECT_TRUE(Contenido(ruta).trimmed().endsWith("</fe:Facturae>"));
    }
}

// A file that cannot be written, or put in place, is reported and leaves
// the one that was there whole and nothing beside it.
TEST_F(Facturae, RutaNoEscribible) {
    // The folder does not exist and the writer does not create it; the failure comes back as a
    // message in the list.
    EXPECT_EQ(Escribir(Ruta("no_existe/f.xml"), CabeceraPrueba("3.2"), VendedorPrueba(),
                       CompradorPrueba(Comprador::Particular), {FacturaPrueba()}),
              TErrores{"Error al generar el fichero xml"});
    const QString ruta = Ruta("anterior.xml");
    Guardar(ruta, "<anterior/>");
    // From here on, putting the new file in place fails for this path alone. It shows the case in
    // which the content can be written but the last step, replacing the old file, cannot be done.
    os::SimularFalloReemplazo([&](const QString& d) { return d == ruta; });
    EXPECT_EQ(Escribir(ruta, CabeceraPrueba("3.2"), VendedorPrueba(), CompradorPrueba(Comprador::Particular),
                       {FacturaPrueba()}),
              TErrores{"Error al generar el fichero xml"});
    // The simulated failure has to be taken away before the test ends: its function holds a
    // reference to ruta, which is destroyed on return, and the other tests need replacements to
    // work. The checks before it are EXPECT, which do not return early, so this line is reached
    // even if they fail.
    os::SimularFalloReemplazo(nullptr);
    EXPECT_EQ(Contenido(ruta), "<anterior/>");
    // The pattern also matches names that continue after ".xml", so a temporary file left with
    // such a name would appear in the list.
    EXPECT_EQ(QDir(QFileInfo(ruta).path()).entryList({"anterior.xml*"}, QDir::Files), QStringList{"anterior.xml"});
}

// Writer then reader: the same numbers in 3.2, four decimals in 3.2.1, the
// program's country codes, and what the reader does not read as initialised.
TEST_F(Facturae, IdaYVuelta) {
    TFacturaE escrita = FacturaPrueba();
    TDetFacturae segunda = escrita.DetalleFacturae[0];
    // The second line has no discounts, so gross and net are equal: 3 x 1.123456 = 3.370368. Those
    // six decimals are what tells the two versions apart when the file is read back.
    segunda.Descuento.clear();
    segunda.Cantidad = 3;
    segunda.Precio = 1.123456;
    segunda.ImporteBruto = segunda.ImporteNeto = 3.370368;
    segunda.Impuesto = {Iva(3.370368)};
    // This tax type is not given back: the line is read with type 0, as checked at the end, and
    // without a message.
    segunda.Impuesto[0].TipoImpuesto = 6;
    escrita.DetalleFacturae.push_back(segunda);
    const TParteXMLFacturaE v = VendedorPrueba(), p = CompradorPrueba(Comprador::Administracion);

    for (const char* version : {"3.2", "3.2.1"}) {
        SCOPED_TRACE(version);
        // Version 3.2 keeps six decimals in the line amounts and 3.2.1 keeps four, so 1.123456
        // comes back as 1.1235 and 3.370368 as 3.3704.
        const bool exacta = QLatin1String(version) == QLatin1String("3.2");
        const QString ruta = Ruta("ida_vuelta.xml");
        // ASSERT stops the test here, since the checks that follow mean nothing if the file was
        // not written or read.
        ASSERT_EQ(Escribir(ruta, CabeceraPrueba(version), v, p, {escrita}), TErrores{});
        ASSERT_EQ(Leer(ruta), TErrores{});

        EXPECT_EQ(cabecera.Version, version);
        EXPECT_EQ(cabecera.Modalidad, "I");
        EXPECT_EQ(cabecera.IdentificacionLote, "B12345678A15");
        EXPECT_EQ(cabecera.NFacturasIncluidas, 1);
        EXPECT_EQ(cabecera.TotalAPagar, 108.05);
        EXPECT_EQ(cabecera.Divisa, "EUR");

        // The file does not say which role a party plays in the program, so the reader leaves this
        // at its initial value. The kind of person does come from the file.
        EXPECT_EQ(vendedor.TipoParte, tpaNone);
        EXPECT_EQ(vendedor.TipoPersona, tpJuridica);
        EXPECT_EQ(vendedor.NIF, "B12345678");
        EXPECT_EQ(vendedor.PersonaJuridica.RazonSocial, QString::fromUtf8("Comercial Ibérica SL"));
        EXPECT_EQ(vendedor.PersonaJuridica.tomoRegistro, "1234");
        EXPECT_EQ(vendedor.PersonaJuridica.Direccion.Postal, 28001);
        EXPECT_EQ(vendedor.PersonaJuridica.Direccion.Pais, "ES");
        EXPECT_EQ(vendedor.PersonaJuridica.contacto.Mail, "ventas@iberica.example");
        EXPECT_TRUE(vendedor.Centros.empty());
        // The size is asserted before indexing, because an index past the end of the vector is
        // undefined behaviour and not a failed check.
        ASSERT_EQ(comprador.Centros.size(), 3u);
        EXPECT_EQ(comprador.Centros[2].Numero, "L01280798");
        // The role is not read back, although the code, address and description of the centre are.
        // The Administracion mark is likewise false after reading, even for this buyer.
        EXPECT_EQ(comprador.Centros[2].Rol, trolNone);
        EXPECT_EQ(comprador.Centros[2].Direccion.Pais, "ES");
        EXPECT_EQ(comprador.Centros[2].DescripcionCentro, "Centro 3");
        EXPECT_FALSE(comprador.Administracion);

        ASSERT_EQ(facturas.size(), 1u);
        const TCabFacturaE& c = facturas[0].CabeceraFacturae;
        EXPECT_EQ(c.Numero, "15");
        EXPECT_EQ(c.Serie, "A");
        EXPECT_EQ(c.FechaExpedicion, 20150310);
        EXPECT_EQ(c.FechaOperacion, 20150309);
        EXPECT_EQ(c.PeriodoFacturacionFin, 20150331);
        EXPECT_EQ(c.CodigoPostalExpedicion, "28001");
        // The total fits the other amounts: 92.50 net plus 19.43 of tax less 13.88 withheld is
        // 98.05.
        EXPECT_EQ(c.TotalFactura, 98.05);
        EXPECT_EQ(c.TotalRetenciones, 13.88);
        ASSERT_EQ(c.Impuesto.size(), 1u);
        EXPECT_EQ(c.Impuesto[0].TipoImpuesto, 1);
        EXPECT_EQ(c.Impuesto[0].Cuota, 19.43);
        // The withholding comes back: the purchase import takes it.
        ASSERT_EQ(c.Retencion.size(), 1u);
        EXPECT_EQ(c.Retencion[0].Porcentaje, 15);
        EXPECT_EQ(c.Retencion[0].Base, 92.5);
        EXPECT_EQ(c.Retencion[0].Cuota, 13.88);
        EXPECT_TRUE(c.Suplidos.empty());
        EXPECT_EQ(c.TotalSuplidos, 0);
        ASSERT_EQ(c.Vencimientos.size(), 1u);
        EXPECT_EQ(c.Vencimientos[0].Fecha, 20150410);
        EXPECT_EQ(c.Vencimientos[0].IBAN, "ES9121000418450200051332");
        // The bank and branch codes are written inside the account, as the written tree shows with
        // 2100 and 0418, but the reader leaves them empty and takes the IBAN.
        EXPECT_EQ(c.Vencimientos[0].CodigoEntidad, "");
        EXPECT_EQ(c.Vencimientos[0].CodigoSucursal, "");

        const TCabFacturaE& e = escrita.CabeceraFacturae;
        const auto& l = facturas[0].DetalleFacturae;
        ASSERT_EQ(l.size(), 2u);
        ASSERT_EQ(l[0].Descuento.size(), 2u);
        ASSERT_EQ(l[0].Impuesto.size(), 1u);
        // Pairs of value read and value expected. They have few enough decimals to survive both
        // versions, so they are compared with exact equality and not with a tolerance.
        const std::pair<double, double> iguales[] = {
            {cabecera.TotalFacturas, 98.05},    {cabecera.TotalAEjecutar, 108.05},
            {c.ImporteBruto, e.ImporteBruto},   {c.ImporteNeto, e.ImporteNeto},
            {c.TotalImpuestos, e.TotalImpuestos}, {c.TotalAPagar, e.TotalAPagar},
            {c.TotalAEjecutar, e.TotalAEjecutar}, {c.Vencimientos[0].Importe, e.Vencimientos[0].Importe},
            {c.Impuesto[0].Porcentaje, 21},     {c.Impuesto[0].Base, 92.5},
            {l[0].Cantidad, 2},                 {l[0].Precio, 50},
            {l[0].Descuento[0].Porcentaje, 5},  {l[0].Impuesto[0].Cuota, 19.43}};
        for (const auto& [leido, escrito] : iguales) EXPECT_EQ(leido, escrito);
        EXPECT_EQ(l[0].ImporteBruto, 100);
        // The two discounts, 5 and 2.5, take the gross 100 down to 92.5.
        EXPECT_EQ(l[0].ImporteNeto, 92.5);
        EXPECT_EQ(l[0].Descuento[1].Importe, 2.5);
        // Withholdings are read for the invoice as a whole, as checked above, and not for this
        // line.
        EXPECT_TRUE(l[0].Retencion.empty());
        EXPECT_EQ(l[1].Cantidad, 3);
        EXPECT_EQ(l[1].Precio, exacta ? 1.123456 : 1.1235);
        EXPECT_EQ(l[1].ImporteBruto, exacta ? 3.370368 : 3.3704);
        EXPECT_EQ(l[1].Impuesto[0].TipoImpuesto, 0);
        // The tax base has two decimals in both versions, unlike the line amounts, so 3.370368
        // comes back as 3.37 even where the price is exact.
        EXPECT_EQ(l[1].Impuesto[0].Base, 3.37);
    }
}

// Country codes go through the countries table both ways; a code it lacks
// gives an empty one.
TEST_F(Facturae, PaisesPorLaTabla) {
    // PRT is a real ISO code that the table of the tests does not have, so it ends up empty just
    // like a blank one.
    const struct {
        const char* iso3;
        const char* pais;
    } casos[] = {{"FRA", "FR"}, {"ESP", "ES"}, {"PRT", ""}, {"  ", ""}, {"", ""}};
    for (const auto& c : casos) {
        // The old value must go: a lookup that finds nothing has to clear the text instead of
        // leaving "x" in it.
        QString pais = QStringLiteral("x");
        PaisFiscalDeISO3(QLatin1String(c.iso3), pais);
        EXPECT_EQ(pais, QLatin1String(c.pais)) << c.iso3;
    }
    QString nombre;
    NombrePaisFiscal(QStringLiteral("ES"), nombre);
    EXPECT_EQ(nombre, QString::fromUtf8("ESPAÑA"));
    // The variable still holds the name found just before, so this also checks that a failed
    // search clears it.
    NombrePaisFiscal(QStringLiteral("PT"), nombre);
    EXPECT_EQ(nombre, "");

    TParteXMLFacturaE v = VendedorPrueba();
    // The record to write carries the three-letter code. The reader looks it up, finds no row and
    // leaves the country empty, with no message, so a missing country has to be noticed by whoever
    // uses the record.
    v.PersonaJuridica.Direccion.Pais = QStringLiteral("PRT");
    const QString ruta = Ruta("paises.xml");
    ASSERT_EQ(Escribir(ruta, CabeceraPrueba("3.2.1"), v, CompradorPrueba(Comprador::ResidenteUE), {FacturaPrueba()}),
              TErrores{});
    ASSERT_EQ(Leer(ruta), TErrores{});
    EXPECT_EQ(vendedor.PersonaJuridica.Direccion.Pais, "");
    EXPECT_EQ(comprador.TipoResidencia, trResidenteUE);
    EXPECT_EQ(comprador.PersonaJuridica.DireccionExtranjero.Pais, "FR");
    // Postal code and town abroad stay together in one text; they are not split into separate
    // fields.
    EXPECT_EQ(comprador.PersonaJuridica.DireccionExtranjero.PobPostal, "75002 Paris");
}

// A countries table that cannot answer the question gives no code, and the
// reading goes on.
TEST_F(Facturae, TablaDePaisesSinISO3) {
    // Replaces the service that gives the reader its countries table, on this test's own App only.
    // Number 912 is the countries file, and any other number gets no table. The columns are code,
    // name and fiscal country, with none for the three-letter code that the reader has to search
    // by.
    empresa.App->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
        if (n != 912) return nullptr;
        auto t = CrearTablaMemoria(QString(), QStringLiteral("I_COD*,S30_NOM,S2_PAIFIS"));
        // The table is opened before the row is added.
        t->Open();
        t->AnadirFila({724, "ESPAÑA", "ES"});
        return t;
    };
    const QString ruta = Ruta("paises.xml");
    Escribir(ruta, CabeceraPrueba("3.2"), VendedorPrueba(), CompradorPrueba(Comprador::Particular), {FacturaPrueba()});
    ASSERT_EQ(Leer(ruta), TErrores{});
    // The row for Spain is there, but it cannot be found without the three-letter column, so the
    // country is left empty. The town of the same address is read all the same.
    EXPECT_EQ(vendedor.PersonaJuridica.Direccion.Pais, "");
    EXPECT_EQ(vendedor.PersonaJuridica.Direccion.Poblacion, "Madrid");
}

// The account of an instalment as a direct child is still read.
TEST_F(Facturae, CuentaHijaDelVencimiento) {
    const QString ruta = Ruta("cuenta.xml");
    Escribir(ruta, CabeceraPrueba("3.2"), VendedorPrueba(), CompradorPrueba(Comprador::Particular), {FacturaPrueba()});
    QString t = Contenido(ruta);
    // The element spans several lines, so the dot must match line breaks too. The match runs to
    // the last closing tag in the text, which is right only because the fixture has a single
    // instalment; with two, everything between them would go as well.
    t.replace(QRegularExpression("<AccountToBeCredited>.*</AccountToBeCredited>",
                                 QRegularExpression::DotMatchesEverythingOption),
              "<IBAN>ES7620770024003102575766</IBAN><AccountNumber>0024003102575766</AccountNumber>");
    Guardar(ruta, t);
    ASSERT_EQ(Leer(ruta), TErrores{});
    // The IBAN differs from the fixture's, so it can only come from the elements put in by hand.
    EXPECT_EQ(facturas[0].CabeceraFacturae.Vencimientos[0].IBAN, "ES7620770024003102575766");
    EXPECT_EQ(facturas[0].CabeceraFacturae.Vencimientos[0].NumeroCuenta, "0024003102575766");
}

// A received file changed one way at a time: the messages of each stop and
// check, in their order.
TEST_F(Facturae, FicherosRecibidosMalFormados) {
    // A change: "<...>" text replaced (first occurrence), or a bare name: that
    // element removed whole (first occurrence).
    struct Cambio {
        // Text to find, or name of the element to remove. The second member is used only when the
        // first starts with "<".
        const char* de;
        const char* a;
    };
    // Takes the text by value and returns the changed copy. The changes are applied in order, each
    // on the result of the one before, so a later change can depend on text that an earlier one
    // put in or took out.
    const auto cambiar = [](QString t, const std::vector<Cambio>& cambios) {
        for (const Cambio& c : cambios) {
            const QString de = QString::fromUtf8(c.de);
            if (de.startsWith('<')) {
                const qsizetype i = t.indexOf(de);
                // A text that is not found fails the test. Otherwise a change in the fixture or in
                // the writer would leave the file untouched, and a case that expects no messages
                // would still pass.
                if (i >= 0) t.replace(i, de.size(), QString::fromUtf8(c.a));
                else ADD_FAILURE() << "no " << c.de;
            } else {
                // The name is followed directly by ">", so "Batch" does not match BatchIdentifier,
                // nor "Invoices" InvoicesCount. The match ends at the first closing tag of that
                // name, and the blanks in front go with it. An element with attributes would not
                // be found.
                const QRegularExpression e("\\s*<" + de + ">.*?</" + de + ">",
                                           QRegularExpression::DotMatchesEverythingOption);
                if (!e.match(t).hasMatch()) ADD_FAILURE() << "no " << c.de;
                t.replace(t.indexOf(e), e.match(t).capturedLength(), QString());
            }
        }
        return t;
    };
    // Builds the message for a missing element, which has the same form for all of them.
    const auto falta = [](const char* e) { return QStringLiteral("Elemento \"%1\" no encontrado").arg(e); };
    // A file that is not well formed, or has another root, gives a single message and nothing more
    // is checked. Missing main blocks are each reported. Inside a block, a wrong value does not
    // stop the others from being checked. As only the first occurrence is changed, the changes to
    // tags that both parties have fall on the seller, who comes first.
    const struct {
        const char* caso;
        Comprador tipo;
        std::vector<Cambio> cambios;
        // The invoice count is checked in two ways. Against the modality: "L" with a count of 1 is
        // a wrong value. Against the contents: "L" with a count of 2 passes that check, but the
        // file holds one invoice, so the mismatch is reported. An empty list, as for the unknown
        // tax and payment codes, means that the file is accepted.
        QStringList mensajes;
    } casos[] = {
        {"no bien formado", Comprador::Particular, {{"</Parties>", ""}}, {"No se puede cargar el fichero XML"}},
        {"otra raiz", Comprador::Particular, {{"<fe:Facturae", "<fe:Factura"}, {"</fe:Facturae>", "</fe:Factura>"}},
         {"El fichero XML no tiene farmato Factura-e valido"}},
        {"sin bloques", Comprador::Particular, {{"FileHeader", ""}, {"Parties", ""}, {"Invoices", ""}},
         {"No existe etiqueta \"FileHeader\"", "No existe etiqueta \"Parties\"", "No existe etiqueta \"Invoices\""}},
        {"sin facturas", Comprador::Particular, {{"Invoices", ""}}, {"No existe etiqueta \"Invoices\""}},
        {"valores de cabecera", Comprador::Particular,
         {{"<SchemaVersion>3.2<", "<SchemaVersion>3.0<"},
          {"<Modality>I<", "<Modality>X<"},
          {"<InvoiceIssuerType>EM<", "<InvoiceIssuerType>XX<"},
          {"<BatchIdentifier>B12345678A15<", "<BatchIdentifier>  <"}},
         {"La Version del Fichero no es 3.2 ni 3.2.1", "Valor \"ModalityType\" incorrecto",
          "Valor \"InvoiceIssuerType\" incorrecto", "Valor \"BatchIdentifier\" incorrecto"}},
        {"lote de una factura", Comprador::Particular, {{"<Modality>I<", "<Modality>L<"}},
         {"Valor \"InvoicesCount\" incorrecto"}},
        {"cabecera sin elementos", Comprador::Particular,
         {{"SchemaVersion", ""}, {"Modality", ""}, {"InvoiceIssuerType", ""}, {"Batch", ""}},
         {falta("SchemaVersion"), falta("Modality"), falta("InvoiceIssuerType"), falta("Batch"),
          falta("BatchIdentifier"), falta("InvoicesCount"), falta("TotalInvoicesAmount"),
          falta("TotalOutstandingAmount"), falta("TotalExecutableAmount"), falta("InvoiceCurrencyCode"),
          "Nº de facturas incluidas no coincide con los datos de cabecera"}},
        {"tercero sin ThirdParty", Comprador::Particular, {{"<InvoiceIssuerType>EM<", "<InvoiceIssuerType>TE<"}},
         {falta("ThirdParty")}},
        {"cuenta de facturas distinta", Comprador::Particular,
         {{"<Modality>I<", "<Modality>L<"}, {"<InvoicesCount>1<", "<InvoicesCount>2<"}},
         {"Nº de facturas incluidas no coincide con los datos de cabecera"}},
        {"valores de las partes", Comprador::Particular,
         {{"<PersonTypeCode>J<", "<PersonTypeCode>X<"},
          {"<ResidenceTypeCode>R<", "<ResidenceTypeCode>Z<"},
          {"<TaxIdentificationNumber>B12345678<", "<TaxIdentificationNumber> <"}},
         {"Valor \"PersonTypeCode\" incorrecto", "Valor \"ResidenceTypeCode\" incorrecto",
          "Valor \"TaxIdentificationNumber\" incorrecto"}},
        {"parte sin identificacion", Comprador::Particular, {{"TaxIdentification", ""}},
         {falta("PersonTypeCode"), falta("ResidenceTypeCode"), falta("TaxIdentificationNumber")}},
        {"sin persona", Comprador::Particular,
         {{"<LegalEntity>", "<Otra>"}, {"</LegalEntity>", "</Otra>"}, {"Individual", ""}},
         {falta("LegalEntity"), falta("Individual")}},
        {"personas incompletas", Comprador::Particular,
         {{"<AddressInSpain>", "<Direccion>"}, {"</AddressInSpain>", "</Direccion>"}, {"FirstSurname", ""}},
         {"Faltan Datos del Elemento \"LegalEntity\" no encontrados",
          "Faltan Datos del Elemento \"Individual\" no encontrados"}},
        {"valores de la factura", Comprador::Particular,
         {{"<InvoiceNumber>15<", "<InvoiceNumber> <"},
          {"<InvoiceDocumentType>FC<", "<InvoiceDocumentType>FX<"},
          {"<InvoiceClass>OO<", "<InvoiceClass>OR<"},
          {"</InvoiceClass>", "</InvoiceClass><Corrective><CorrectionMethod>05</CorrectionMethod></Corrective>"},
          {"<IssueDate>2015-03-10<", "<IssueDate>marzo<"}},
         {"Valor \"InvoiceNumber\" incorrecto", "Valor \"InvoiceDocumentType\" incorrecto",
          "Valor \"CorrectionMethod\" incorrecto", "Valor \"IssueDate\" incorrecto"}},
        {"clase desconocida", Comprador::Particular, {{"<InvoiceClass>OO<", "<InvoiceClass>XX<"}},
         {"Valor \"InvoiceClassType\" incorrecto"}},
        {"factura sin elementos", Comprador::Particular,
         {{"InvoiceHeader", ""}, {"InvoiceIssueData", ""}, {"Items", ""}, {"TaxesOutputs", ""}, {"InvoiceTotals", ""}},
         {falta("InvoiceNumber"), falta("InvoiceDocumentType"), falta("InvoiceClass"), falta("IssueDate"),
          falta("InvoiceCurrencyCode"), falta("TaxCurrencyCode"), falta("LanguageName"), falta("TaxesOutputs"),
          falta("TotalGrossAmount"), falta("TotalGrossAmountBeforeTaxes"), falta("TotalTaxOutputs"),
          falta("TotalTaxesWithheld"), falta("InvoiceTotal"), falta("TotalOutstandingAmount"),
          falta("TotalExecutableAmount"), falta("Item")}},
        {"codigos desconocidos sin mensaje", Comprador::Particular,
         {{"<TaxTypeCode>01<", "<TaxTypeCode>07<"}, {"<PaymentMeans>04<", "<PaymentMeans>99<"}},
         {}},
    };
    const QString base = Ruta("base.xml"), ruta = Ruta("recibido.xml");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The base is written again for each case with the case's buyer, and the changes go to a
        // second file, so they do not pile up from one case to the next.
        Escribir(base, CabeceraPrueba("3.2"), VendedorPrueba(), CompradorPrueba(c.tipo), {FacturaPrueba()});
        Guardar(ruta, cambiar(Contenido(base), c.cambios));
        EXPECT_EQ(Leer(ruta), c.mensajes);
    }
    // A file that does not exist and an empty one give the same message as one that is not well
    // formed.
    EXPECT_EQ(Leer(Ruta("no_existe.xml")), TErrores{"No se puede cargar el fichero XML"});
    Guardar(ruta, QString());
    EXPECT_EQ(Leer(ruta), TErrores{"No se puede cargar el fichero XML"});
}

// A received file whose DOCTYPE declares entities on a local file and inline:
// nothing is loaded or expanded into any field.
TEST_F(Facturae, DoctypeNoFiltraNada) {
    // Both files really exist beside the received one, so an entity that was loaded would bring
    // "SECRETO" into a field and fail the comparisons below.
    Guardar(Ruta("secreto.txt"), "SECRETO");
    Guardar(Ruta("secreto.dtd"), "<!ENTITY oculto \"SECRETO\">");
    const QString base = Ruta("base.xml"), ruta = Ruta("recibido.xml");
    Escribir(base, CabeceraPrueba("3.2"), VendedorPrueba(), CompradorPrueba(Comprador::Particular), {FacturaPrueba()});
    QString t = Contenido(base);
    const QString url = QUrl::fromLocalFile(Ruta("secreto.txt")).toString();
    const QString dtd = QUrl::fromLocalFile(Ruta("secreto.dtd")).toString();
    // The opening tag of the root appears once, so the DOCTYPE lands between the XML declaration
    // and the root, where XML requires it. It declares one entity on a file, one with its text
    // inline, and a parameter entity whose use asks the parser for the external declarations.
    t.replace("<fe:Facturae", "<!DOCTYPE fe:Facturae [\n<!ENTITY fuera SYSTEM \"" + url +
                                  "\">\n<!ENTITY dentro \"INTERNO\">\n<!ENTITY % externo SYSTEM \"" + dtd +
                                  "\">\n%externo;\n]>\n<fe:Facturae");
    // Letters on both sides of the reference show that it disappears alone and that the text
    // around it is kept: "A&fuera;B" is read as "AB".
    t.replace("<CorporateName>Comercial Ibérica SL<", "<CorporateName>A&fuera;B<");
    // The inline entity needs no file at all, and it is left out in the same way: the name is read
    // as "CD" without "INTERNO".
    t.replace("<TradeName>Ibérica<", "<TradeName>C&dentro;D<");
    t.replace("<InvoiceNumber>15<", "<InvoiceNumber>15&fuera;<");
    Guardar(ruta, t);
    EXPECT_EQ(Leer(ruta), TErrores{});
    EXPECT_EQ(vendedor.PersonaJuridica.RazonSocial, "AB");
    EXPECT_EQ(vendedor.PersonaJuridica.NombreComercial, "CD");
    ASSERT_EQ(facturas.size(), 1u);
    EXPECT_EQ(facturas[0].CabeceraFacturae.Numero, "15");
    // The entity of the external declarations is never declared, since they
    // are not loaded: the file is refused whole.
    t.replace("<ItemDescription>Silla de oficina<", "<ItemDescription>E&oculto;F<");
    Guardar(ruta, t);
    EXPECT_EQ(Leer(ruta), TErrores{"No se puede cargar el fichero XML"});
    // The members still held "AB" and one invoice from the first reading. A file that cannot be
    // loaded must leave them empty, so that old data is not taken for the contents of the new
    // file.
    EXPECT_EQ(vendedor.PersonaJuridica.RazonSocial, "");
    EXPECT_TRUE(facturas.empty());
}

}  // namespace
