// The Facturae writer: the element tree of one file in document order, each
// amount with its decimals, each text with its cut, and one message per
// missing or wrong item (the element is written all the same).
#include <QFile>
#include <QXmlStreamWriter>

#include "einvoice/ProcesosFacturaE.h"
#include "platform/os/Ficheros.h"

namespace vkt {

namespace {

// Namespaces of the two supported versions and of XML signatures. GenerarFicheroFacturae picks one
// of the first two from the header's version and declares the third on the root as well.
const QString kEspacio32 = QStringLiteral("http://www.facturae.es/Facturae/2009/v3.2/Facturae");
const QString kEspacio321 = QStringLiteral("http://www.facturae.es/Facturae/2014/v3.2.1/Facturae");
const QString kEspacioFirma = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

// Text made only of spaces counts as missing. The checks that give messages and the optional
// elements share this test, except where the code uses isEmpty directly.
bool Vacio(const QString& t) { return t.trimmed().isEmpty(); }

// Dates are integers in yyyymmdd form and this gives the form shown in messages: for 20240307, the
// remainder by 100 is 07, the next two digits are 03 and the division by 10000 is 2024, so
// "07/03/2024". The XML dates go through Fecha instead.
QString FechaBarras(int f) {
    if (f == 0) return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(f % 100, 2, 10, QLatin1Char('0'))
        .arg(f / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(f / 10000, 4, 10, QLatin1Char('0'));
}

// Writes the parts of the file straight to the stream writer, which only moves forward: the order
// of the calls is the order of the elements, and each method closes what it opens, or everything
// after it would end up nested in the wrong place. A missing item adds a message to the shared
// list and writing goes on, so one run reports all the problems it finds.
class Escritor {
public:
    Escritor(QXmlStreamWriter& w, TErrores& e) : w_(w), e_(e) {}

    // The batch sits inside the file header. Its count comes from NFacturasIncluidas, the same
    // field that limits how many invoices are written later, and each of its three amounts is
    // wrapped by Total in an inner TotalAmount.
    void EscribirCabeceraFichero(const TCabeceraXMLFacturaE& c) {
        w_.writeStartElement(QStringLiteral("FileHeader"));
        Texto("SchemaVersion", c.Version);
        Texto("Modality", c.Modalidad);
        Texto("InvoiceIssuerType", c.TipoEmisorFactura);
        w_.writeStartElement(QStringLiteral("Batch"));
        Texto("BatchIdentifier", c.IdentificacionLote);
        Texto("InvoicesCount", QString::number(c.NFacturasIncluidas));
        Total("TotalInvoicesAmount", c.TotalFacturas);
        Total("TotalOutstandingAmount", c.TotalAPagar);
        Total("TotalExecutableAmount", c.TotalAEjecutar);
        Texto("InvoiceCurrencyCode", c.Divisa);
        w_.writeEndElement();
        w_.writeEndElement();
    }

    // Writes seller or buyer in a fixed order: tax identification, administrative centres, then
    // the person or company. The element name comes from the caller, but the wording of the
    // messages comes from p.TipoParte, so both have to name the same side.
    void EscribirParte(const char* elemento, const TParteXMLFacturaE& p) {
        const QString etiqueta = Etiqueta(p.TipoParte);
        w_.writeStartElement(QLatin1String(elemento));
        w_.writeStartElement(QStringLiteral("TaxIdentification"));
        if (p.TipoPersona == tpNone)
            Error(p.TipoParte, "No se ha indicado si la parte es persona fisica o juridica",
                  "No se ha indicado si el emisor es persona fisica o juridica",
                  "No se ha indicado si el cliente es persona fisica o juridica");
        Texto("PersonTypeCode", CodigoTipoPersona(p.TipoPersona));
        if (p.TipoResidencia == trNone)
            Error(p.TipoParte, "No se ha indicado el tipo de residencia en la parte",
                  "No se ha indicado el tipo de residencia en el emisor",
                  "No se ha indicado el tipo de residencia en el cliente");
        Texto("ResidenceTypeCode", CodigoTipoResidencia(p.TipoResidencia));
        Texto("TaxIdentificationNumber", p.NIF);
        w_.writeEndElement();

        // Decides the address form of the party and also of each of its centres, which have no
        // residence of their own here.
        const bool residente = p.TipoResidencia == trResidente;
        QString ultimaEtiqueta;
        // Indexed directly by role, so entry 0 is unused. Only roles from trolFiscal to
        // trolPagador are marked, and the range test keeps any higher role from writing past the
        // array.
        bool roles[4] = {false, false, false, false};
        if (!p.Centros.empty()) {
            w_.writeStartElement(QStringLiteral("AdministrativeCentres"));
            for (std::size_t i = 0; i < p.Centros.size(); ++i) {
                const TCentros& c = p.Centros[i];
                // A centre without a number is left out completely, and its role does not count as
                // present either.
                if (c.Numero.isEmpty()) continue;
                // The label shows the position in the list, counting the centres left out: the
                // third entry is "[03]" even if the second was skipped. It is declared outside the
                // loop because the check after it uses the label of the last centre written.
                ultimaEtiqueta = (etiqueta.isEmpty() ? QString() : etiqueta + QStringLiteral(" - ")) +
                                 QStringLiteral("Centro Administrativos [%1]").arg(int(i + 1), 2, 10, QLatin1Char('0'));
                if (c.Rol >= trolFiscal && c.Rol <= trolPagador) roles[c.Rol] = true;
                w_.writeStartElement(QStringLiteral("AdministrativeCentre"));
                Texto("CentreCode", c.Numero);
                if (c.Rol == trolNone)
                    AnadirError(QStringLiteral("el Centro Administrativo ") + c.Numero + QStringLiteral(" no tiene indicado Rol"),
                                e_);
                Texto("RoleTypeCode", CodigoRolCentro(c.Rol));
                // The cuts keep each name within 40 characters. They are made silently, without a
                // message, and a part that is blank is omitted.
                TextoSi("Name", c.NombreResponsable.left(40));
                TextoSi("FirstSurname", c.Ape1Responsable.left(40));
                TextoSi("SecondSurname", c.Ape2Responsable.left(40));
                Direccion(residente, c.Direccion, c.DireccionExtranjero, ultimaEtiqueta);
                EscribirDatosContacto(c.Contacto);
                TextoSi("CentreDescription", c.DescripcionCentro);
                w_.writeEndElement();
            }
            w_.writeEndElement();
        }
        // A buyer marked as public administration needs all three roles: centres for roles 1 and 2
        // alone still give the message. It is checked after the loop because the roles may come in
        // any order and be spread over several centres. The text starts with the last centre's
        // label, or with nothing when no centre was written.
        if (p.TipoParte == tpaReceptor && p.Administracion && !(roles[1] && roles[2] && roles[3]))
            AnadirError(ultimaEtiqueta +
                            QStringLiteral("No se ha indicado los centros administrativos obligatorias para la "
                                           "administración pública, (Oficina contable, Organo gestor y Unidad "
                                           "Tramitadora)"),
                        e_);

        // With tpNone neither branch runs, so the party has no name or address; the message about
        // the missing person type was already added above.
        if (p.TipoPersona == tpFisica) {
            const TPersonaFisica& f = p.PersonaFisica;
            w_.writeStartElement(QStringLiteral("Individual"));
            if (Vacio(f.Nombre)) AnadirError(QStringLiteral("No se ha indicado Nombre del ") + etiqueta, e_);
            Texto("Name", f.Nombre);
            if (Vacio(f.Apellido1)) AnadirError(QStringLiteral("No se ha indicado el 1º apellido del ") + etiqueta, e_);
            Texto("FirstSurname", f.Apellido1);
            TextoSi("SecondSurname", f.Apellido2);
            Direccion(residente, f.Direccion, f.DireccionExtranjero, etiqueta);
            EscribirDatosContacto(f.Contacto);
            w_.writeEndElement();
        } else if (p.TipoPersona == tpJuridica) {
            const TPersonaJuridica& j = p.PersonaJuridica;
            w_.writeStartElement(QStringLiteral("LegalEntity"));
            if (Vacio(j.RazonSocial)) AnadirError(QStringLiteral("No se ha indicado nombre fiscal del ") + etiqueta, e_);
            Texto("CorporateName", j.RazonSocial);
            TextoSi("TradeName", j.NombreComercial);
            // Pairs each element name with a pointer to its field, in document order. The fields
            // belong to p, which outlives the array, so nothing is copied. A new registry item is
            // added here once and serves both the test and the writing.
            const std::pair<const char*, const QString*> registro[] = {
                {"Book", &j.LibroRegistro},   {"RegisterOfCompaniesLocation", &j.RegistoMercantil},
                {"Sheet", &j.HojaRegistro},   {"Folio", &j.FolioRegistro},
                {"Section", &j.SeccionRegistro}, {"Volume", &j.tomoRegistro},
                {"AdditionalRegistrationData", &j.OtrosDatosRegistrales}};
            bool hayRegistro = false;
            for (const auto& [n, v] : registro) hayRegistro = hayRegistro || !Vacio(*v);
            // The block is opened only if at least one item has text, since TextoSi skips the
            // blank ones and would otherwise leave an empty element.
            if (hayRegistro) {
                w_.writeStartElement(QStringLiteral("RegistrationData"));
                for (const auto& [n, v] : registro) TextoSi(n, *v);
                w_.writeEndElement();
            }
            Direccion(residente, j.Direccion, j.DireccionExtranjero, etiqueta);
            EscribirDatosContacto(j.contacto);
            w_.writeEndElement();
        }
        w_.writeEndElement();
    }

    // Writes one invoice: header, issue data, taxes, totals, lines and payments, in that order.
    // The amounts are printed as they arrive and nothing is added up or compared, so agreement
    // between lines, taxes and totals is up to whoever fills the record.
    void EscribirFactura(const TFacturaE& f) {
        const TCabFacturaE& c = f.CabeceraFacturae;
        w_.writeStartElement(QStringLiteral("Invoice"));
        w_.writeStartElement(QStringLiteral("InvoiceHeader"));
        Texto("InvoiceNumber", c.Numero);
        // Left out when empty, as for issued invoices, whose number already carries the series.
        if (!c.Serie.isEmpty()) Texto("InvoiceSeriesCode", c.Serie);
        Texto("InvoiceDocumentType", CodigoTipoFactura(c.TipoDocumento));
        Texto("InvoiceClass", CodigoClaseFactura(c.ClaseFactura));
        // Both the corrective invoice and its copy need the reference to the invoice they correct;
        // it belongs inside the header, so it is written before that element is closed.
        if (c.ClaseFactura == tcfacRectificativa || c.ClaseFactura == tcfacRectificativaCopia) EscribirRectificativa(c);
        w_.writeEndElement();

        w_.writeStartElement(QStringLiteral("InvoiceIssueData"));
        // The date element is written even for 0; the message is what stops the file from being
        // signed. The operation date is optional and simply left out.
        if (c.FechaExpedicion == 0) AnadirError(QStringLiteral("La factura no tiene Fecha"), e_);
        Fecha("IssueDate", c.FechaExpedicion);
        if (c.FechaOperacion != 0) Fecha("OperationDate", c.FechaOperacion);
        // The postal code decides whether the place is written at all. Its description goes with
        // it even when empty, and a description without a postal code is not written.
        if (!Vacio(c.CodigoPostalExpedicion)) {
            w_.writeStartElement(QStringLiteral("PlaceOfIssue"));
            Texto("PostCode", c.CodigoPostalExpedicion);
            Texto("PlaceOfIssueDescription", c.LugarExpedicion);
            w_.writeEndElement();
        }
        // One date is enough to open the period, and then both ends are written.
        if (c.PeriodoFacturacionIni != 0 || c.PeriodoFacturacionFin != 0) {
            w_.writeStartElement(QStringLiteral("InvoicingPeriod"));
            Fecha("StartDate", c.PeriodoFacturacionIni);
            Fecha("EndDate", c.PeriodoFacturacionFin);
            w_.writeEndElement();
        }
        Texto("InvoiceCurrencyCode", c.Moneda);
        // A rate of 0 means there is no currency exchange, and the date of the rate is then
        // ignored.
        if (c.TipoCambio != 0) {
            w_.writeStartElement(QStringLiteral("ExchangeRateDetails"));
            Numero("ExchangeRate", 2, c.TipoCambio);
            Fecha("ExchangeRateDate", c.FechaTipoCambio);
            w_.writeEndElement();
        }
        Texto("TaxCurrencyCode", c.MonedaImpuesto);
        Texto("LanguageName", c.Idioma);
        w_.writeEndElement();

        // Opened even when there is no tax to write, unlike the withheld taxes below, which
        // disappear with an empty list. Entries of type 0 are skipped in both.
        w_.writeStartElement(QStringLiteral("TaxesOutputs"));
        for (const TTipoImpuesto& i : c.Impuesto)
            if (i.TipoImpuesto != 0) EscribirImpuesto(i);
        w_.writeEndElement();
        Bloque("TaxesWithheld", c.Retencion, [&](const TTipoImpuesto& i) {
            if (i.TipoImpuesto != 0) EscribirImpuesto(i);
        });

        w_.writeStartElement(QStringLiteral("InvoiceTotals"));
        Numero("TotalGrossAmount", 2, c.ImporteBruto);
        // Each optional list goes between two fixed totals, so moving one of these calls changes
        // the document order. The fixed totals are written even when 0; the totals of discounts
        // and of reimbursable expenses only when they are not.
        Bloque("GeneralDiscounts", c.Descuento, [&](const TDescuentoFactura& d) { EscribirDescuento(d); });
        if (c.TotalDescuentos != 0) Numero("TotalGeneralDiscounts", 2, c.TotalDescuentos);
        Numero("TotalGrossAmountBeforeTaxes", 2, c.ImporteNeto);
        Numero("TotalTaxOutputs", 2, c.TotalImpuestos);
        Numero("TotalTaxesWithheld", 2, c.TotalRetenciones);
        Numero("InvoiceTotal", 2, c.TotalFactura);
        Bloque("ReimbursableExpenses", c.Suplidos, [&](const TSuplidos& s) { EscribirSuplido(s); });
        Numero("TotalOutstandingAmount", 2, c.TotalAPagar);
        // A withholding that is not a tax, such as a guarantee, kept apart from TaxesWithheld. The
        // amount alone decides: with 0 the reason and the rate are not written. The rate has 4
        // decimals and the amount 2.
        if (c.RetencionNoFiscal.Importe != 0) {
            w_.writeStartElement(QStringLiteral("AmountsWithheld"));
            Texto("WithholdingReason", c.RetencionNoFiscal.Motivo);
            Numero("WithholdingRate", 4, c.RetencionNoFiscal.Porcentaje);
            Numero("WithholdingAmount", 2, c.RetencionNoFiscal.Importe);
            w_.writeEndElement();
        }
        Numero("TotalExecutableAmount", 2, c.TotalAEjecutar);
        if (c.TotalSuplidos != 0) Numero("TotalReimbursableExpenses", 2, c.TotalSuplidos);
        w_.writeEndElement();

        w_.writeStartElement(QStringLiteral("Items"));
        for (const TDetFacturae& l : f.DetalleFacturae) EscribirLineaFactura(l);
        w_.writeEndElement();
        // The instalments are stored in the invoice header but are written after the lines, and
        // the whole block is omitted when there are none.
        Bloque("PaymentDetails", c.Vencimientos, [&](const TVencimiento& v) { EscribirVencimiento(v); });
        w_.writeEndElement();
    }

private:
    // The word that ends the messages about names and addresses. Any other kind of party gives an
    // empty text, and the messages then end without one.
    static QString Etiqueta(TTipoParte t) {
        return t == tpaEmisor ? QStringLiteral("emisior") : t == tpaReceptor ? QStringLiteral("cliente") : QString();
    }
    // Takes the three wordings and uses the one for the seller, the buyer or, for any other value,
    // the general one.
    void Error(TTipoParte t, const char* parte, const char* emisor, const char* cliente) {
        AnadirError(QString::fromUtf8(t == tpaEmisor ? emisor : t == tpaReceptor ? cliente : parte), e_);
    }
    // The element, holding what escribir writes for each entry, when the list
    // has entries.
    template <class T, class F>
    void Bloque(const char* elemento, const std::vector<T>& lista, F escribir) {
        if (lista.empty()) return;
        w_.writeStartElement(QLatin1String(elemento));
        for (const T& x : lista) escribir(x);
        w_.writeEndElement();
    }
    // The stream writer escapes the characters that XML reserves, so values are passed as they
    // are; escaping them earlier would do it twice. Names carry no prefix or namespace. An empty
    // value still writes its element.
    void Texto(const char* elemento, const QString& valor) { w_.writeTextElement(QLatin1String(elemento), valor); }
    // The spaces are ignored only for the test: the value is written as received, untrimmed.
    void TextoSi(const char* elemento, const QString& valor) {
        if (!Vacio(valor)) Texto(elemento, valor);
    }
    // Every amount, rate and quantity passes through here, so the caller only chooses the
    // decimals: 2 for totals, 3 for quantities, 4 for discount rates and 6 for the amounts of a
    // line.
    void Numero(const char* elemento, int decimales, double x) {
        QString t;
        NumeroATextoXML(decimales, t, x);
        Texto(elemento, t);
    }
    // Writes the element for any date, 0 included. A caller for which the date is optional has to
    // test it before calling.
    void Fecha(const char* elemento, int f) {
        QString t;
        FechaATextoXML(f, t);
        Texto(elemento, t);
    }
    // An element holding one TotalAmount of 2 decimals.
    void Total(const char* elemento, double x) {
        w_.writeStartElement(QLatin1String(elemento));
        Numero("TotalAmount", 2, x);
        w_.writeEndElement();
    }
    // TotalAmount and, when given, EquivalentInEuros, both of 2 decimals.
    void Importe(const char* elemento, double total, bool conEuros, double euros) {
        w_.writeStartElement(QLatin1String(elemento));
        Numero("TotalAmount", 2, total);
        if (conEuros) Numero("EquivalentInEuros", 2, euros);
        w_.writeEndElement();
    }

    // The residence alone chooses the form. Whether the chosen one was filled in is not looked at
    // here; the method called reports each blank field.
    void Direccion(bool residente, const TDireccionEspana& e, const TDireccionExtranjero& x, const QString& etiqueta) {
        if (residente)
            EscribirDireccionEspana(e, etiqueta);
        else
            EscribirDireccionExtranjero(x, etiqueta);
    }

    // Joins the text and the label without adding a space, so every text passed has to end in one.
    void Falta(bool falta, const char* texto, const QString& etiqueta) {
        if (falta) AnadirError(QString::fromUtf8(texto) + etiqueta, e_);
    }

    // Reports each missing field by itself and then writes the whole address. The checks look at
    // the full values, while the elements take at most 80 characters of street, 50 of town and 20
    // of province.
    void EscribirDireccionEspana(const TDireccionEspana& d, const QString& etiqueta) {
        Falta(Vacio(d.Direccion), "No se ha indicado direccion del ", etiqueta);
        Falta(d.Postal == 0, "No se ha indicado el codigo postal del ", etiqueta);
        Falta(Vacio(d.Poblacion), "No se ha indicado la poblacion del ", etiqueta);
        Falta(Vacio(d.Provincia), "No se ha indicado la provincia del ", etiqueta);
        Falta(Vacio(d.Pais), "No se ha indicado el pais del ", etiqueta);
        w_.writeStartElement(QStringLiteral("AddressInSpain"));
        Texto("Address", d.Direccion.left(80));
        // Pads to five digits with zeros on the left, so 8001 is written "08001". The last
        // argument also cuts a longer number to its first five digits: 123456 would give "12345".
        Texto("PostCode", QString::number(d.Postal).rightJustified(5, QLatin1Char('0'), true));
        Texto("Town", d.Poblacion.left(50));
        Texto("Province", d.Provincia.left(20));
        Texto("CountryCode", d.Pais);
        w_.writeEndElement();
    }

    // Town and postal code are a single text here, so only a wholly blank one is reported. The
    // country must come as its code, since it is written unchanged.
    void EscribirDireccionExtranjero(const TDireccionExtranjero& d, const QString& etiqueta) {
        Falta(Vacio(d.Direccion), "No se ha indicado direccion del ", etiqueta);
        Falta(Vacio(d.PobPostal), "No se ha indicado el codigo postal - poblacion del ", etiqueta);
        Falta(Vacio(d.Provincia), "No se ha indicado la provincia del ", etiqueta);
        Falta(Vacio(d.Pais), "No se ha indicado el pais del ", etiqueta);
        w_.writeStartElement(QStringLiteral("OverseasAddress"));
        Texto("Address", d.Direccion.left(80));
        Texto("PostCodeAndTown", d.PobPostal.left(50));
        Texto("Province", d.Provincia.left(20));
        Texto("CountryCode", d.Pais);
        w_.writeEndElement();
    }

    void EscribirDatosContacto(const TDatosContacto& c) {
        // Contact data are optional: with all five blank there is no element and no message.
        // Otherwise only the items with text are written, telephone and fax cut to 15 characters.
        if (Vacio(c.Telefono) && Vacio(c.Fax) && Vacio(c.Web) && Vacio(c.Mail) && Vacio(c.PersonaContacto)) return;
        w_.writeStartElement(QStringLiteral("ContactDetails"));
        TextoSi("Telephone", c.Telefono.left(15));
        TextoSi("TeleFax", c.Fax.left(15));
        TextoSi("WebAddress", c.Web);
        TextoSi("ElectronicMail", c.Mail);
        TextoSi("ContactPersons", c.PersonaContacto);
        w_.writeEndElement();
    }

    void EscribirRectificativa(const TCabFacturaE& c) {
        w_.writeStartElement(QStringLiteral("Corrective"));
        // The number of the corrected invoice is demanded only for full correction and correction
        // by differences. The other criteria can go without it, and then TextoSi leaves the
        // element out with no message.
        if (c.NFacRectifica.trimmed().isEmpty() &&
            (c.CriterioRectificacion == tmrIntegra || c.CriterioRectificacion == tmrDiferencias))
            AnadirError(QStringLiteral("No se ha indicado el nº de factura rectificada"), e_);
        TextoSi("InvoiceNumber", c.NFacRectifica);
        TextoSi("InvoiceSeriesCode", c.SerieFacRectifica);
        if (Vacio(c.CodigoMotivo)) AnadirError(QStringLiteral("No se ha indicado el codigo motivo de la rectificación"), e_);
        TextoSi("ReasonCode", c.CodigoMotivo);
        if (Vacio(c.DesMotivo))
            AnadirError(QStringLiteral("No se ha indicado la descripcion del motivo de la rectificación"), e_);
        TextoSi("ReasonDescription", c.DesMotivo);
        // One missing end of the period is enough for the message; the element is still written
        // with both dates.
        if (c.FechaInicialRectifica == 0 || c.FechaFinalRectifica == 0)
            AnadirError(QStringLiteral("No se ha indicado el período natural en el que se produjeron los efectos "
                                       "fiscales de la factura a rectificar"),
                        e_);
        w_.writeStartElement(QStringLiteral("TaxPeriod"));
        Fecha("StartDate", c.FechaInicialRectifica);
        Fecha("EndDate", c.FechaFinalRectifica);
        w_.writeEndElement();
        // Indexed by the criterion, so the order has to follow the values of its enumeration: 1
        // full, 2 by differences, 3 volume discount, 4 authorised by the tax agency. A new
        // criterion needs its text here, or the index would run past the end.
        static const char* const kDescripciones[] = {
            "", "Rectificación íntegra", "Rectificación por diferencias",
            "Rectificación por descuento por volumen de operaciones durante un periodo",
            "Autorizadas por la Agencia Tributaria"};
        // Without a criterion neither code nor description is written, so the empty first text is
        // never used.
        if (c.CriterioRectificacion == tmrNone) {
            AnadirError(QStringLiteral("No se ha indicado el codigo del criterio empleado en la rectificación"), e_);
        } else {
            Texto("CorrectionMethod", CodigoMetodoRectificacion(c.CriterioRectificacion));
            Texto("CorrectionMethodDescription", QString::fromUtf8(kDescripciones[c.CriterioRectificacion]));
        }
        w_.writeEndElement();
    }

    // Shared by output and withheld taxes, both of the invoice and of its lines; only the
    // enclosing element tells them apart. The type is printed with two digits, so 1 gives "01" and
    // 4 gives "04".
    void EscribirImpuesto(const TTipoImpuesto& i) {
        w_.writeStartElement(QStringLiteral("Tax"));
        Texto("TaxTypeCode", QStringLiteral("%1").arg(int(i.TipoImpuesto), 2, 10, QLatin1Char('0')));
        Numero("TaxRate", 2, i.Porcentaje);
        // The base in the other currency decides for both elements, so the equivalents of base and
        // tax amount appear together or not at all. The surcharge amount below has a test of its
        // own.
        Importe("TaxableBase", i.Base, i.Basedivisa != 0, i.Basedivisa);
        Importe("TaxAmount", i.Cuota, i.Basedivisa != 0, i.CuotaDivisa);
        // The rate decides whether the surcharge is written: with a rate of 0 its amount is
        // ignored.
        if (i.PorRecargo != 0) {
            Numero("EquivalenceSurcharge", 2, i.PorRecargo);
            Importe("EquivalenceSurchargeAmount", i.CuotaRecargo, i.CuotaRecargoDivisa != 0, i.CuotaRecargoDivisa);
        }
        w_.writeEndElement();
    }

    // Used for the general discounts of the invoice and for those of a line. The amount keeps 6
    // decimals in both cases, although the invoice totals have 2.
    void EscribirDescuento(const TDescuentoFactura& d) {
        w_.writeStartElement(QStringLiteral("Discount"));
        Texto("DiscountReason", d.ConceptoDescuento);
        Numero("DiscountRate", 4, d.Porcentaje);
        Numero("DiscountAmount", 6, d.Importe);
        w_.writeEndElement();
    }

    // The parties of a reimbursable expense are optional: with no person type the element is left
    // out, and no message is added.
    void ParteSuplido(const char* elemento, TTipoPersona tipo, TTipoResidencia residencia, const QString& id) {
        if (tipo == tpNone) return;
        w_.writeStartElement(QLatin1String(elemento));
        Texto("PersonTypeCode", CodigoTipoPersona(tipo));
        Texto("ResidenceTypeCode", CodigoTipoResidencia(residencia));
        Texto("TaxIdentificationNumber", id);
        w_.writeEndElement();
    }

    // The list and each of its entries have the same element name: Bloque opens the outer one and
    // this method writes one inner element per expense.
    void EscribirSuplido(const TSuplidos& s) {
        w_.writeStartElement(QStringLiteral("ReimbursableExpenses"));
        ParteSuplido("ReimbursableExpensesSellerParty", s.TipoEmisor, s.TipoResidenciaEmisor, s.IdFiscalEmisor);
        ParteSuplido("ReimbursableExpensesBuyerParty", s.TipoReceptor, s.TipoResidenciaReceptor, s.IdFiscalReceptor);
        Numero("ReimbursableExpensesAmount", 2, s.Importe);
        w_.writeEndElement();
    }

    // TotalCost is the amount before the line's discounts and GrossAmount the one after them: 3
    // units at 10 with a discount of 3 give 30 and 27. The withheld taxes come before the output
    // taxes here, the reverse of the order in the invoice, and both blocks are omitted when empty.
    void EscribirLineaFactura(const TDetFacturae& l) {
        w_.writeStartElement(QStringLiteral("InvoiceLine"));
        Texto("ItemDescription", l.Descripcion);
        Numero("Quantity", 3, l.Cantidad);
        Numero("UnitPriceWithoutTax", 6, l.Precio);
        Numero("TotalCost", 6, l.ImporteBruto);
        Bloque("DiscountsAndRebates", l.Descuento, [&](const TDescuentoFactura& d) { EscribirDescuento(d); });
        Numero("GrossAmount", 6, l.ImporteNeto);
        Bloque("TaxesWithheld", l.Retencion, [&](const TTipoImpuesto& i) { EscribirImpuesto(i); });
        Bloque("TaxesOutputs", l.Impuesto, [&](const TTipoImpuesto& i) { EscribirImpuesto(i); });
        w_.writeEndElement();
    }

    void EscribirVencimiento(const TVencimiento& v) {
        w_.writeStartElement(QStringLiteral("Installment"));
        // An instalment without a date also changes the next message, which names the date only
        // when there is one to show.
        if (v.Fecha == 0) AnadirError(QStringLiteral("hay vencimientos sin fecha"), e_);
        if (v.FormadePago.isEmpty())
            AnadirError(v.Fecha != 0 ? QStringLiteral("El vencimiento de fecha ") + FechaBarras(v.Fecha) +
                                           QStringLiteral(" no tiene indicado medio de pago")
                                     : QStringLiteral("El vencimiento no tiene indicado medio de pago"),
                        e_);
        // Means "04" pays into the seller's account, so it is the one that demands an IBAN. The
        // comparison is with the two-digit text: a plain "4" would pass without the check.
        if (v.FormadePago == QLatin1String("04") && v.IBAN.isEmpty())
            AnadirError(QStringLiteral("El vencimiento de fecha ") + FechaBarras(v.Fecha) +
                            QStringLiteral(" no tiene indicado IBAN"),
                        e_);
        Fecha("InstallmentDueDate", v.Fecha);
        Numero("InstallmentAmount", 2, v.Importe);
        Texto("PaymentMeans", v.FormadePago);
        // The IBAN alone decides whether the account is written. Bank and branch codes without it
        // are ignored.
        if (!v.IBAN.isEmpty()) EscribirCuentaAbono(v);
        w_.writeEndElement();
    }

    // Only the IBAN and, when known, the bank and branch codes go into the file; NumeroCuenta is
    // not written.
    void EscribirCuentaAbono(const TVencimiento& v) {
        w_.writeStartElement(QStringLiteral("AccountToBeCredited"));
        Texto("IBAN", v.IBAN);
        if (!v.CodigoEntidad.isEmpty()) Texto("BankCode", v.CodigoEntidad);
        if (!v.CodigoSucursal.isEmpty()) Texto("BranchCode", v.CodigoSucursal);
        w_.writeEndElement();
    }

    // References, not owned: the stream writer and the list must outlive this object, and the
    // messages land directly in the caller's list.
    QXmlStreamWriter& w_;
    TErrores& e_;
};

}  // namespace

// Writes the complete, still unsigned document. Errores is emptied at the start, so it holds only
// the messages of this call, and a message about the data does not prevent the file from being
// saved: the caller has to look at the list before using it.
void GenerarFicheroFacturae(const QString& Fichero, const TCabeceraXMLFacturaE& Cabecera,
                            const TParteXMLFacturaE& Vendedor, const TParteXMLFacturaE& Comprador,
                            const TFacturasXMLFacturaE& Facturas, TErrores& Errores) {
    Errores.clear();
    // The document is built in memory and saved in one write.
    QByteArray xml;
    // The stream writer keeps a pointer to xml and fills it as elements are written, so the array
    // must live as long as the writer and is complete only after writeEndDocument.
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    // The version's namespace under the prefix "fe" on the root only: the
    // children are in no namespace. A version without a namespace gets an
    // unprefixed root, since a prefix needs its declaration.
    const QString espacio = Cabecera.Version == QLatin1String("3.2")     ? kEspacio32
                            : Cabecera.Version == QLatin1String("3.2.1") ? kEspacio321
                                                                         : QString();
    if (espacio.isEmpty()) {
        w.writeStartElement(QStringLiteral("Facturae"));
    } else {
        // Declared before the element it belongs to: with no element open, Qt applies the
        // declaration to the next one started, so the root comes out with the prefix "fe".
        w.writeNamespace(espacio, QStringLiteral("fe"));
        w.writeStartElement(espacio, QStringLiteral("Facturae"));
    }
    // Here the root is already open, so this declaration is added to it. It has to come before the
    // first child, while the start tag can still take declarations.
    w.writeNamespace(kEspacioFirma, QStringLiteral("ds"));
    Escritor e(w, Errores);
    e.EscribirCabeceraFichero(Cabecera);
    w.writeStartElement(QStringLiteral("Parties"));
    // Seller first, then buyer. The names only set the elements; each party's own type chooses the
    // wording of its messages.
    e.EscribirParte("SellerParty", Vendedor);
    e.EscribirParte("BuyerParty", Comprador);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("Invoices"));
    // Never beyond the entries there are, whatever the count says.
    const std::size_t n = std::min<std::size_t>(std::size_t(std::max(0, Cabecera.NFacturasIncluidas)), Facturas.size());
    // With a count of 3 and two entries, two invoices are written; a negative count has become 0
    // and writes none. The batch header still shows the count as given.
    for (std::size_t i = 0; i < n; ++i) e.EscribirFactura(Facturas[i]);
    // Closes Invoices, and the next call closes the root; every element opened above has to be
    // closed before the document ends.
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // Written aside and renamed over the target: a failure leaves the file
    // that was there.
    if (w.hasError() || !os::GrabarFichero(Fichero, xml))
        AnadirError(QStringLiteral("Error al generar el fichero xml"), Errores);
}

}  // namespace vkt
