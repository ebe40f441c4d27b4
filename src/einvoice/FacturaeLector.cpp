// The Facturae reader: a received file into the e-invoice records, with the
// checks of the mandatory elements and of the coded values.
//
// Received files are outside input: the parser loads no DTD, fetches nothing
// from the network and replaces no entity; only the text nodes of an element
// are its value, so an entity reference adds nothing to any field.
#include <QFile>
#include <cstring>
#include <functional>
#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "data/Textos.h"
#include "einvoice/ProcesosFacturaE.h"

namespace vkt {

namespace {

// Deleter for the unique_ptr in LeerFicheroFacturae. xmlFreeDoc releases the document with its
// whole tree, so each return after the parse frees it, and no node pointer or name taken from it
// may be used after that.
struct LiberarDocumento {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// The local name of an element (a prefix the parser could not resolve is cut).
QLatin1String Nombre(const xmlNode* n) {
    // libxml2 splits a resolved prefix off into n->ns and leaves the bare name here; the namespace
    // itself is not compared. With an unresolved prefix the name stays whole, so "fe:Facturae" is
    // cut to "Facturae". The result is a view into the parsed tree, not a copy, and is valid only
    // while the document lives.
    const char* c = reinterpret_cast<const char*>(n->name);
    if (const char* dos = std::strrchr(c, ':')) c = dos + 1;
    return QLatin1String(c);
}

// Calls f for each element child of n, in document order.
void Hijos(const xmlNode* n, const std::function<void(const xmlNode*, QLatin1String)>& f) {
    // A null n gives an empty loop, so callers need no check of their own. The parser keeps the
    // white space between elements as text nodes, and the type test is what skips them. Only
    // direct children are visited: equal names at different depths never mix.
    for (const xmlNode* h = n ? n->children : nullptr; h; h = h->next)
        if (h->type == XML_ELEMENT_NODE) f(h, Nombre(h));
}

// First child element with that name, or null. When a name is repeated the first one wins here,
// whereas the readers built on Hijos assign again at each repetition and so keep the last.
const xmlNode* Hijo(const xmlNode* n, const char* nombre) {
    for (const xmlNode* h = n ? n->children : nullptr; h; h = h->next)
        if (h->type == XML_ELEMENT_NODE && Nombre(h) == QLatin1String(nombre)) return h;
    return nullptr;
}

// The text of an element: its own text and CDATA nodes, nothing else.
QString Texto(const xmlNode* n) {
    // The pieces are joined as bytes and decoded once at the end: a text node "AB" followed by a
    // CDATA node "C" gives "ABC". libxml2 holds content as UTF-8 whatever the encoding of the
    // file. Text inside nested elements is not collected, nothing is trimmed, and a null n gives
    // an empty string, which lets Texto(Hijo(...)) work for an absent child.
    QByteArray t;
    for (const xmlNode* h = n ? n->children : nullptr; h; h = h->next)
        if ((h->type == XML_TEXT_NODE || h->type == XML_CDATA_SECTION_NODE) && h->content)
            t += reinterpret_cast<const char*>(h->content);
    return QString::fromUtf8(t);
}

// Fills the records from the tree, one method per kind of element. Each method initialises its
// record, walks the children with Hijos and picks them by name; unknown elements are ignored. A
// bad value or a missing element is added to the error list and reading goes on, so one pass
// collects the problems of the whole file. The object carries one piece of state between calls,
// the version flag, so the header has to be read before the parties and the invoices, with the
// same object.
class Lector {
public:
    explicit Lector(TErrores& e) : e_(e) {}

    // Must be the first read on a Lector, as it sets the version flag that V uses. Within the
    // header, SchemaVersion has to come before Batch for the batch totals to get the precision of
    // the version.
    void LeerCabeceraFacturae(const xmlNode* n, TCabeceraXMLFacturaE& c) {
        InicializarCabeceraXML(c);
        // One flag per element, set when it is seen and tested at the end by Falta. Presence and
        // value are reported apart: an element with a bad value gives only the "incorrecto" error
        // and an absent one only "no encontrado".
        bool version = false, modalidad = false, emisor = false, tercero = false, lote = false, id = false,
             cuenta = false, total = false, pagar = false, ejecutar = false, divisa = false;
        Hijos(n, [&](const xmlNode* h, QLatin1String nombre) {
            if (nombre == QLatin1String("SchemaVersion")) {
                version = true;
                c.Version = Texto(h);
                // Exact comparison on untrimmed text: "3.2.1" with a space around it is neither
                // version, is reported, and leaves the amounts unrounded.
                version321_ = c.Version == QLatin1String("3.2.1");
                if (c.Version != QLatin1String("3.2") && !version321_)
                    Error("La Version del Fichero no es 3.2 ni 3.2.1");
            } else if (nombre == QLatin1String("Modality")) {
                modalidad = true;
                c.Modalidad = Texto(h);
                // The value is kept even when it is not accepted; the caller gets what the file
                // said together with the error.
                if (c.Modalidad != QLatin1String("I") && c.Modalidad != QLatin1String("L"))
                    Error("Valor \"ModalityType\" incorrecto");
            } else if (nombre == QLatin1String("InvoiceIssuerType")) {
                emisor = true;
                c.TipoEmisorFactura = Texto(h);
                if (c.TipoEmisorFactura != QLatin1String("EM") && c.TipoEmisorFactura != QLatin1String("RE") &&
                    c.TipoEmisorFactura != QLatin1String("TE"))
                    Error("Valor \"InvoiceIssuerType\" incorrecto");
            } else if (nombre == QLatin1String("ThirdParty")) {
                tercero = true;
            } else if (nombre == QLatin1String("Batch")) {
                lote = true;
                Hijos(h, [&](const xmlNode* b, QLatin1String nb) {
                    if (nb == QLatin1String("BatchIdentifier")) {
                        id = true;
                        c.IdentificacionLote = Texto(b);
                        // Trimmed only for the test, so an identifier of blanks counts as empty;
                        // the stored value keeps its spaces.
                        if (c.IdentificacionLote.trimmed().isEmpty()) Error("Valor \"BatchIdentifier\" incorrecto");
                    } else if (nb == QLatin1String("InvoicesCount")) {
                        cuenta = true;
                        c.NFacturasIncluidas = ValorEntero(Texto(b));
                        // Uses the modality read so far, so Modality has to precede Batch in the
                        // file. With "I" a count of 1 passes and 2 is an error; with "L" a count
                        // of 2 passes and 1 is an error. Any other modality skips both tests,
                        // having been reported at its own element.
                        if ((c.Modalidad == QLatin1String("I") && c.NFacturasIncluidas != 1) ||
                            (c.Modalidad == QLatin1String("L") && c.NFacturasIncluidas < 2))
                            Error("Valor \"InvoicesCount\" incorrecto");
                    } else if (nb == QLatin1String("TotalInvoicesAmount")) {
                        total = true;
                        Importe(b, c.TotalFacturas, c.TotalFacturasEuros);
                    } else if (nb == QLatin1String("TotalOutstandingAmount")) {
                        pagar = true;
                        Importe(b, c.TotalAPagar, c.TotalAPagarEuros);
                    } else if (nb == QLatin1String("TotalExecutableAmount")) {
                        ejecutar = true;
                        Importe(b, c.TotalAEjecutar, c.TotalAEjecutarEuros);
                    } else if (nb == QLatin1String("InvoiceCurrencyCode")) {
                        divisa = true;
                        // The code is stored as written; only its presence is checked.
                        c.Divisa = Texto(b);
                    }
                });
            }
        });
        Falta(version, "SchemaVersion");
        Falta(modalidad, "Modality");
        Falta(emisor, "InvoiceIssuerType");
        // A file without Batch gets seven errors from here on, one for Batch and one for each of
        // the six elements expected inside it, because their flags can only be set while walking
        // it.
        Falta(lote, "Batch");
        Falta(id, "BatchIdentifier");
        Falta(cuenta, "InvoicesCount");
        Falta(total, "TotalInvoicesAmount");
        Falta(pagar, "TotalOutstandingAmount");
        Falta(ejecutar, "TotalExecutableAmount");
        Falta(divisa, "InvoiceCurrencyCode");
        // ThirdParty is required only when the issuer type is "TE". Its content is not read, only
        // its presence.
        if (c.TipoEmisorFactura == QLatin1String("TE") && !tercero) Falta(false, "ThirdParty");
    }

    // Serves both the seller and the buyer. The record is initialised at the start, so a repeated
    // party element does not add to what the earlier one left.
    void LeerParteFacturae(const xmlNode* n, TParteXMLFacturaE& p) {
        InicializarParte(p);
        bool persona = false, residencia = false, nif = false, fisica = false, juridica = false;
        // These tell whether the person or entity block had its compulsory children, apart from
        // whether the block was there at all. If a block is repeated, the last one decides.
        bool datosFisica = false, datosJuridica = false;
        Hijos(n, [&](const xmlNode* h, QLatin1String nombre) {
            if (nombre == QLatin1String("TaxIdentification")) {
                Hijos(h, [&](const xmlNode* t, QLatin1String nt) {
                    if (nt == QLatin1String("PersonTypeCode")) {
                        persona = true;
                        p.TipoPersona = TipoPersonaDeCodigo(Texto(t));
                        // tpNone is the answer for a code that is not recognised. It also switches
                        // off both block checks at the end of the method, so a bad code does not
                        // bring a second error about a missing block.
                        if (p.TipoPersona == tpNone) Error("Valor \"PersonTypeCode\" incorrecto");
                    } else if (nt == QLatin1String("ResidenceTypeCode")) {
                        residencia = true;
                        p.TipoResidencia = TipoResidenciaDeCodigo(Texto(t));
                        if (p.TipoResidencia == trNone) Error("Valor \"ResidenceTypeCode\" incorrecto");
                    } else if (nt == QLatin1String("TaxIdentificationNumber")) {
                        nif = true;
                        p.NIF = Texto(t);
                        if (p.NIF.trimmed().isEmpty()) Error("Valor \"TaxIdentificationNumber\" incorrecto");
                    }
                });
            } else if (nombre == QLatin1String("AdministrativeCentres")) {
                // Optional: no flag is kept, and a party without centres raises no error.
                Hijos(h, [&](const xmlNode* c, QLatin1String nc) {
                    if (nc == QLatin1String("AdministrativeCentre")) LeerCentro(c, p);
                });
            } else if (nombre == QLatin1String("Individual")) {
                fisica = true;
                TPersonaFisica& f = p.PersonaFisica;
                bool nom = false, ape = false, dir = false;
                // Children that are not name parts go to Direccion, which must stand on the left
                // of the "or": with dir first, a ContactDetails after the address would be skipped
                // by short-circuit and the contact lost. SecondSurname sets no flag because it is
                // optional.
                Hijos(h, [&](const xmlNode* d, QLatin1String nd) {
                    if (nd == QLatin1String("Name")) nom = true, f.Nombre = Texto(d);
                    else if (nd == QLatin1String("FirstSurname")) ape = true, f.Apellido1 = Texto(d);
                    else if (nd == QLatin1String("SecondSurname")) f.Apellido2 = Texto(d);
                    else dir = Direccion(d, nd, f.Direccion, f.DireccionExtranjero, f.Contacto) || dir;
                });
                // All three are needed: a block with Name and FirstSurname but no address gives
                // the single "Faltan Datos" error, without saying which part is absent.
                datosFisica = nom && ape && dir;
            } else if (nombre == QLatin1String("LegalEntity")) {
                juridica = true;
                TPersonaJuridica& j = p.PersonaJuridica;
                bool nom = false, dir = false;
                // Same scheme as for a person, with CorporateName as the only compulsory name.
                // TradeName and RegistrationData may be missing without an error.
                Hijos(h, [&](const xmlNode* d, QLatin1String nd) {
                    if (nd == QLatin1String("CorporateName")) nom = true, j.RazonSocial = Texto(d);
                    else if (nd == QLatin1String("TradeName")) j.NombreComercial = Texto(d);
                    else if (nd == QLatin1String("RegistrationData")) LeerRegistro(d, j);
                    else dir = Direccion(d, nd, j.Direccion, j.DireccionExtranjero, j.contacto) || dir;
                });
                datosJuridica = nom && dir;
            }
        });
        Falta(persona, "PersonTypeCode");
        Falta(residencia, "ResidenceTypeCode");
        Falta(nif, "TaxIdentificationNumber");
        // The block demanded follows the person type that was read: a physical person needs
        // Individual and a legal one LegalEntity. The completeness tests after these apply to
        // whichever block is present, whatever the type says.
        if (p.TipoPersona == tpFisica && !fisica) Falta(false, "Individual");
        if (p.TipoPersona == tpJuridica && !juridica) Falta(false, "LegalEntity");
        if (fisica && !datosFisica) Error("Faltan Datos del Elemento \"Individual\" no encontrados");
        if (juridica && !datosJuridica) Error("Faltan Datos del Elemento \"LegalEntity\" no encontrados");
    }

    // Reads one Invoice element into f. The header, issue data, taxes, totals and due dates go to
    // f.CabeceraFacturae and the lines to f.DetalleFacturae.
    void LeerFacturaFacturae(const xmlNode* n, TFacturaE& f) {
        InicializarFactura(f);
        TCabFacturaE& c = f.CabeceraFacturae;
        // Only compulsory elements have a flag. The series, the operation date, the place, the
        // period, the exchange rate, the corrective data and the payment details are optional and
        // leave no error when absent.
        bool numero = false, tipo = false, clase = false, fecha = false, moneda = false, monedaImpuesto = false,
             idioma = false, impuestos = false, bruto = false, neto = false, totalImpuestos = false,
             retenciones = false, total = false, pagar = false, ejecutar = false, lineas = false;
        Hijos(n, [&](const xmlNode* h, QLatin1String nombre) {
            if (nombre == QLatin1String("InvoiceHeader")) {
                Hijos(h, [&](const xmlNode* d, QLatin1String nd) {
                    if (nd == QLatin1String("InvoiceNumber")) {
                        numero = true;
                        c.Numero = Texto(d);
                        if (c.Numero.trimmed().isEmpty()) Error("Valor \"InvoiceNumber\" incorrecto");
                    } else if (nd == QLatin1String("InvoiceSeriesCode")) {
                        c.Serie = Texto(d);
                    } else if (nd == QLatin1String("InvoiceDocumentType")) {
                        tipo = true;
                        c.TipoDocumento = TipoFacturaDeCodigo(Texto(d));
                        // The conversion functions signal an unknown code with their "None" value,
                        // which is stored in the record as well as reported.
                        if (c.TipoDocumento == tfacturaNone) Error("Valor \"InvoiceDocumentType\" incorrecto");
                    } else if (nd == QLatin1String("InvoiceClass")) {
                        clase = true;
                        c.ClaseFactura = ClaseFacturaDeCodigo(Texto(d));
                        if (c.ClaseFactura == tcfacNone) Error("Valor \"InvoiceClassType\" incorrecto");
                    } else if (nd == QLatin1String("Corrective")) {
                        LeerRectificativa(d, c);
                    }
                });
            } else if (nombre == QLatin1String("InvoiceIssueData")) {
                Hijos(h, [&](const xmlNode* d, QLatin1String nd) {
                    if (nd == QLatin1String("IssueDate")) {
                        fecha = true;
                        c.FechaExpedicion = FechaDeTextoXML(Texto(d));
                        // A date of 0 stands for text that gave no date. Only the issue date is
                        // tested for it; the other dates of the invoice are stored without a
                        // check.
                        if (c.FechaExpedicion == 0) Error("Valor \"IssueDate\" incorrecto");
                    } else if (nd == QLatin1String("OperationDate")) {
                        c.FechaOperacion = FechaDeTextoXML(Texto(d));
                    } else if (nd == QLatin1String("PlaceOfIssue")) {
                        // Both fields are assigned even when a child is absent: Hijo then gives
                        // null and Texto an empty string. The postcode is kept as text here,
                        // unlike in the Spanish address.
                        c.CodigoPostalExpedicion = Texto(Hijo(d, "PostCode"));
                        c.LugarExpedicion = Texto(Hijo(d, "PlaceOfIssueDescription"));
                    } else if (nd == QLatin1String("InvoicingPeriod")) {
                        Periodo(d, c.PeriodoFacturacionIni, c.PeriodoFacturacionFin);
                    } else if (nd == QLatin1String("InvoiceCurrencyCode")) {
                        moneda = true;
                        c.Moneda = Texto(d);
                    } else if (nd == QLatin1String("ExchangeRateDetails")) {
                        Hijos(d, [&](const xmlNode* x, QLatin1String nx) {
                            if (nx == QLatin1String("ExchangeRate")) c.TipoCambio = V(Texto(x));
                            else if (nx == QLatin1String("ExchangeRateDate")) c.FechaTipoCambio = FechaDeTextoXML(Texto(x));
                        });
                    } else if (nd == QLatin1String("TaxCurrencyCode")) {
                        monedaImpuesto = true;
                        c.MonedaImpuesto = Texto(d);
                    } else if (nd == QLatin1String("LanguageName")) {
                        idioma = true;
                        c.Idioma = Texto(d);
                    }
                });
            } else if (nombre == QLatin1String("TaxesOutputs")) {
                impuestos = true;
                // Entries are appended, so several TaxesOutputs elements add up in one list. The
                // flag marks the container: one with no Tax inside still counts as present.
                LeerImpuestos(h, c.Impuesto);
            } else if (nombre == QLatin1String("TaxesWithheld")) {
                // The withholdings, read like the taxes: the import of a
                // purchase invoice takes its withholding from them.
                LeerImpuestos(h, c.Retencion);
            } else if (nombre == QLatin1String("InvoiceTotals")) {
                Hijos(h, [&](const xmlNode* d, QLatin1String nd) {
                    // Tests one total name against the current child; on a match it marks the
                    // flag, stores the amount at the version's precision and returns true, which
                    // ends the chain of "or" below.
                    const auto importe = [&](const char* e, bool& visto, double& campo) {
                        if (nd != QLatin1String(e)) return false;
                        visto = true;
                        campo = V(Texto(d));
                        return true;
                    };
                    // Receives the flag of TotalGeneralDiscounts, the one total in the chain that
                    // is optional, and is never read.
                    bool otro = false;
                    if (importe("TotalGrossAmount", bruto, c.ImporteBruto) ||
                        importe("TotalGeneralDiscounts", otro, c.TotalDescuentos) ||
                        importe("TotalGrossAmountBeforeTaxes", neto, c.ImporteNeto) ||
                        importe("TotalTaxOutputs", totalImpuestos, c.TotalImpuestos) ||
                        importe("TotalTaxesWithheld", retenciones, c.TotalRetenciones) ||
                        importe("InvoiceTotal", total, c.TotalFactura) ||
                        importe("TotalOutstandingAmount", pagar, c.TotalAPagar) ||
                        importe("TotalExecutableAmount", ejecutar, c.TotalAEjecutar))
                        return;
                    // Reached only when the child is none of the totals above, since a match
                    // returns from the lambda. That return ends this child, not the walk.
                    if (nd == QLatin1String("GeneralDiscounts")) LeerDescuentos(d, c.Descuento);
                });
            } else if (nombre == QLatin1String("Items")) {
                lineas = true;
                Lista(h, "InvoiceLine", f.DetalleFacturae, &Lector::LeerLineaFacturae);
            } else if (nombre == QLatin1String("PaymentDetails")) {
                Lista(h, "Installment", c.Vencimientos, &Lector::LeerVencimientoFacturae);
            }
        });
        // These run after the whole invoice has been walked, so the order of the elements in the
        // file does not matter for them, and the errors come out in this fixed order.
        Falta(numero, "InvoiceNumber");
        Falta(tipo, "InvoiceDocumentType");
        Falta(clase, "InvoiceClass");
        Falta(fecha, "IssueDate");
        Falta(moneda, "InvoiceCurrencyCode");
        Falta(monedaImpuesto, "TaxCurrencyCode");
        Falta(idioma, "LanguageName");
        Falta(impuestos, "TaxesOutputs");
        Falta(bruto, "TotalGrossAmount");
        Falta(neto, "TotalGrossAmountBeforeTaxes");
        Falta(totalImpuestos, "TotalTaxOutputs");
        Falta(retenciones, "TotalTaxesWithheld");
        Falta(total, "InvoiceTotal");
        Falta(pagar, "TotalOutstandingAmount");
        Falta(ejecutar, "TotalExecutableAmount");
        Falta(lineas, "Item");
    }

private:
    // The literals hold UTF-8 text, hence fromUtf8. The error is only recorded: the caller carries
    // on with the next element.
    void Error(const char* texto) { AnadirError(QString::fromUtf8(texto), e_); }
    // Adds an error when visto is false, such as: Elemento "Modality" no encontrado. Calls with a
    // literal false are for elements whose need was already decided by the caller.
    void Falta(bool visto, const char* elemento) {
        if (!visto) AnadirError(QStringLiteral("Elemento \"%1\" no encontrado").arg(QLatin1String(elemento)), e_);
    }
    // An amount at the precision of the version: 4 decimals in 3.2.1, as read
    // in any other.
    double V(const QString& t) const {
        // In 3.2.1 a text of 12.34567 gives 12.3457; in 3.2 it stays 12.34567. The flag is false
        // until the header sets it, so anything read before SchemaVersion is not rounded.
        const double x = RealDeTextoXML(t);
        return version321_ ? Redondear(4, x) : x;
    }
    // TotalAmount at the version's precision and EquivalentInEuros as read.
    void Importe(const xmlNode* n, double& total, double& euros) {
        // A child that is absent leaves its variable untouched, so the caller's initial value
        // remains. No error is raised here for a missing TotalAmount.
        Hijos(n, [&](const xmlNode* h, QLatin1String nh) {
            if (nh == QLatin1String("TotalAmount")) total = V(Texto(h));
            else if (nh == QLatin1String("EquivalentInEuros")) euros = RealDeTextoXML(Texto(h));
        });
    }
    // Each end is set on its own; a period with only StartDate leaves fin as it was.
    void Periodo(const xmlNode* n, int& inicio, int& fin) {
        Hijos(n, [&](const xmlNode* h, QLatin1String nh) {
            if (nh == QLatin1String("StartDate")) inicio = FechaDeTextoXML(Texto(h));
            else if (nh == QLatin1String("EndDate")) fin = FechaDeTextoXML(Texto(h));
        });
    }

    void LeerDireccionEspana(const xmlNode* n, TDireccionEspana& d) {
        // The postcode becomes a number, so a leading zero is not kept: 08001 is held as 8001. An
        // overseas address has postcode and town in one element and keeps them together as text.
        Hijos(n, [&](const xmlNode* h, QLatin1String nh) {
            if (nh == QLatin1String("Address")) d.Direccion = Texto(h);
            else if (nh == QLatin1String("PostCode")) d.Postal = ValorEntero(Texto(h));
            else if (nh == QLatin1String("Town")) d.Poblacion = Texto(h);
            else if (nh == QLatin1String("Province")) d.Provincia = Texto(h);
            else if (nh == QLatin1String("CountryCode")) PaisFiscalDeISO3(Texto(h), d.Pais);
        });
    }
    void LeerDireccionExtranjero(const xmlNode* n, TDireccionExtranjero& d) {
        Hijos(n, [&](const xmlNode* h, QLatin1String nh) {
            if (nh == QLatin1String("Address")) d.Direccion = Texto(h);
            else if (nh == QLatin1String("PostCodeAndTown")) d.PobPostal = Texto(h);
            else if (nh == QLatin1String("Province")) d.Provincia = Texto(h);
            else if (nh == QLatin1String("CountryCode")) PaisFiscalDeISO3(Texto(h), d.Pais);
        });
    }
    void LeerDatosContacto(const xmlNode* n, TDatosContacto& c) {
        Hijos(n, [&](const xmlNode* h, QLatin1String nh) {
            if (nh == QLatin1String("Telephone")) c.Telefono = Texto(h);
            else if (nh == QLatin1String("TeleFax")) c.Fax = Texto(h);
            else if (nh == QLatin1String("WebAddress")) c.Web = Texto(h);
            else if (nh == QLatin1String("ElectronicMail")) c.Mail = Texto(h);
            else if (nh == QLatin1String("ContactPersons")) c.PersonaContacto = Texto(h);
        });
    }
    // The address and contact children of a person or a centre; true for an
    // address element.
    bool Direccion(const xmlNode* n, QLatin1String nombre, TDireccionEspana& e, TDireccionExtranjero& x,
                   TDatosContacto& c) {
        if (nombre == QLatin1String("AddressInSpain")) {
            LeerDireccionEspana(n, e);
            return true;
        }
        if (nombre == QLatin1String("OverseasAddress")) {
            LeerDireccionExtranjero(n, x);
            return true;
        }
        // Contact details are read but answer false, so they cannot stand in for the address that
        // a person or an entity must have. A name that matches nothing also answers false and
        // changes nothing.
        if (nombre == QLatin1String("ContactDetails")) LeerDatosContacto(n, c);
        return false;
    }

    void LeerRegistro(const xmlNode* n, TPersonaJuridica& j) {
        // Table from element name to the field of j that takes its text. The pointers refer to the
        // caller's record and are used only during this call; a new registration element needs
        // just one more row.
        const std::pair<const char*, QString*> campos[] = {
            {"Book", &j.LibroRegistro},      {"RegisterOfCompaniesLocation", &j.RegistoMercantil},
            {"Sheet", &j.HojaRegistro},      {"Folio", &j.FolioRegistro},
            {"Section", &j.SeccionRegistro}, {"Volume", &j.tomoRegistro},
            {"AdditionalRegistrationData", &j.OtrosDatosRegistrales}};
        Hijos(n, [&](const xmlNode* h, QLatin1String nh) {
            for (const auto& [e, campo] : campos)
                if (nh == QLatin1String(e)) *campo = Texto(h);
        });
    }

    // A centre goes into the entry of its role (role n at position n); one
    // without a valid role is left out.
    void LeerCentro(const xmlNode* n, TParteXMLFacturaE& p) {
        // The role is looked up before the walk because it decides which entry the other children
        // are written to, wherever RoleTypeCode stands among them. An absent or unreadable code
        // has to fall outside 1 to 9 to be dropped.
        const int rol = ValorEntero(Texto(Hijo(n, "RoleTypeCode")));
        if (rol < 1 || rol > 9) return;
        // The list grows only when the role lies beyond its end: role 3 in an empty list makes
        // three entries and fills the one at index 2, leaving the first two as empty places. Roles
        // that come later in lower order find their entry already there. A repeated role
        // overwrites only the fields it brings.
        if (p.Centros.size() < std::size_t(rol)) p.Centros.resize(std::size_t(rol));
        TCentros& c = p.Centros[std::size_t(rol - 1)];
        // The result of Direccion is not used, as a centre may come without an address.
        Hijos(n, [&](const xmlNode* h, QLatin1String nh) {
            if (nh == QLatin1String("CentreCode")) c.Numero = Texto(h);
            else if (nh == QLatin1String("Name")) c.NombreResponsable = Texto(h);
            else if (nh == QLatin1String("FirstSurname")) c.Ape1Responsable = Texto(h);
            else if (nh == QLatin1String("SecondSurname")) c.Ape2Responsable = Texto(h);
            else if (nh == QLatin1String("CentreDescription")) c.DescripcionCentro = Texto(h);
            else Direccion(h, nh, c.Direccion, c.DireccionExtranjero, c.Contacto);
        });
    }

    // Data of the invoice being corrected. The number and series have the same element names as
    // those of the invoice itself, but they are children of Corrective and go to fields of their
    // own.
    void LeerRectificativa(const xmlNode* n, TCabFacturaE& c) {
        Hijos(n, [&](const xmlNode* h, QLatin1String nh) {
            if (nh == QLatin1String("InvoiceNumber")) c.NFacRectifica = Texto(h);
            else if (nh == QLatin1String("InvoiceSeriesCode")) c.SerieFacRectifica = Texto(h);
            else if (nh == QLatin1String("ReasonCode")) c.CodigoMotivo = Texto(h);
            else if (nh == QLatin1String("ReasonDescription")) c.DesMotivo = Texto(h);
            else if (nh == QLatin1String("TaxPeriod")) Periodo(h, c.FechaInicialRectifica, c.FechaFinalRectifica);
            else if (nh == QLatin1String("CorrectionMethod")) {
                const int m = ValorEntero(Texto(h));
                // The range is tested before the cast, so no value without a method reaches the
                // enumeration: 4 is converted, while 5 becomes tmrNone and is reported.
                c.CriterioRectificacion = m >= 1 && m <= 4 ? TMetodoRectificacion(m) : tmrNone;
                if (c.CriterioRectificacion == tmrNone) Error("Valor \"CorrectionMethod\" incorrecto");
            }
        });
    }

    // Each child named hijo of n appends an entry to lista, read by leer.
    template <class T>
    void Lista(const xmlNode* n, const char* hijo, std::vector<T>& lista, void (Lector::*leer)(const xmlNode*, T&)) {
        Hijos(n, [&](const xmlNode* h, QLatin1String nh) {
            if (nh != QLatin1String(hijo)) return;
            // The entry is created first and read in place, so it stays in the list even if its
            // content brings errors. The reference from back() holds only while leer does not add
            // to this same list; the readers used here grow only the lists inside their own entry.
            lista.emplace_back();
            (this->*leer)(h, lista.back());
        });
    }
    void LeerImpuestos(const xmlNode* n, std::vector<TTipoImpuesto>& lista) {
        Lista(n, "Tax", lista, &Lector::LeerImpuestoFacturae);
    }

    void LeerImpuestoFacturae(const xmlNode* n, TTipoImpuesto& i) {
        InicializarImpuesto(i);
        Hijos(n, [&](const xmlNode* h, QLatin1String nh) {
            if (nh == QLatin1String("TaxTypeCode")) {
                const int t = ValorEntero(Texto(h));
                // Codes 1 to 5 and 29 are kept and any other number becomes 0, without an error:
                // 29 stays 29 and 7 gives 0. The test comes before the narrowing to 8 bits, so a
                // large number cannot wrap round into a valid code.
                i.TipoImpuesto = std::uint8_t((t >= 1 && t <= 5) || t == 29 ? t : 0);
            } else if (nh == QLatin1String("TaxRate")) {
                i.Porcentaje = V(Texto(h));
            } else if (nh == QLatin1String("TaxableBase")) {
                // TotalAmount goes to Base and EquivalentInEuros to Basedivisa; the tax amount and
                // the surcharge amount below follow the same pairing.
                Importe(h, i.Base, i.Basedivisa);
            } else if (nh == QLatin1String("TaxAmount")) {
                Importe(h, i.Cuota, i.CuotaDivisa);
            } else if (nh == QLatin1String("EquivalenceSurcharge")) {
                // The surcharge rate is stored as read in both versions, while the tax rate above
                // goes through V.
                i.PorRecargo = RealDeTextoXML(Texto(h));
            } else if (nh == QLatin1String("EquivalenceSurchargeAmount")) {
                Importe(h, i.CuotaRecargo, i.CuotaRecargoDivisa);
            }
        });
    }

    // Used for the general discounts of the invoice and for those of a line, which share one
    // record type.
    void LeerDescuentos(const xmlNode* n, std::vector<TDescuentoFactura>& lista) {
        Lista(n, "Discount", lista, &Lector::LeerDescuentoFacturae);
    }

    void LeerDescuentoFacturae(const xmlNode* n, TDescuentoFactura& d) {
        InicializarDescuento(d);
        Hijos(n, [&](const xmlNode* h, QLatin1String nh) {
            if (nh == QLatin1String("DiscountReason")) d.ConceptoDescuento = Texto(h);
            else if (nh == QLatin1String("DiscountRate")) d.Porcentaje = V(Texto(h));
            else if (nh == QLatin1String("DiscountAmount")) d.Importe = V(Texto(h));
        });
    }

    void LeerLineaFacturae(const xmlNode* n, TDetFacturae& l) {
        InicializarLinea(l);
        Hijos(n, [&](const xmlNode* h, QLatin1String nh) {
            if (nh == QLatin1String("ItemDescription")) {
                l.Descripcion = Texto(h);
            } else if (nh == QLatin1String("Quantity")) {
                // The quantity is not rounded in either version; the unit price and the total cost
                // are, in 3.2.1.
                l.Cantidad = RealDeTextoXML(Texto(h));
            } else if (nh == QLatin1String("UnitOfMeasure")) {
                l.UnidadMedida = Texto(h);
            } else if (nh == QLatin1String("UnitPriceWithoutTax")) {
                l.Precio = V(Texto(h));
            } else if (nh == QLatin1String("TotalCost")) {
                // The net amount starts equal to the gross one and the discounts are taken off it
                // afterwards. TotalCost therefore has to come before DiscountsAndRebates in the
                // line; read after it, it would put back the undiscounted amount.
                l.ImporteBruto = l.ImporteNeto = V(Texto(h));
            } else if (nh == QLatin1String("DiscountsAndRebates")) {
                // Position of the first discount this element adds. If the element is repeated,
                // only its own discounts are subtracted and the earlier ones are not taken off
                // twice.
                const std::size_t desde = l.Descuento.size();
                LeerDescuentos(h, l.Descuento);
                double suma = 0;
                // Only the amounts count, not the rates. A TotalCost of 100 with discounts of 10
                // and 5 leaves ImporteNeto at 85 and ImporteBruto at 100.
                for (std::size_t k = desde; k < l.Descuento.size(); ++k) suma += l.Descuento[k].Importe;
                // Rounded to 4 decimals in both versions, which clears the residue of binary
                // subtraction: 0.3 less 0.1 gives 0.19999999999999998 and is stored as 0.2.
                l.ImporteNeto = Redondear(4, l.ImporteNeto - suma);
            } else if (nh == QLatin1String("TaxesOutputs")) {
                LeerImpuestos(h, l.Impuesto);
            }
        });
    }

    // The account is read inside AccountToBeCredited, where the standard puts
    // it; a direct child of the instalment is accepted as well.
    void LeerVencimientoFacturae(const xmlNode* n, TVencimiento& v) {
        InicializarVencimiento(v);
        // Shared by both places where the account may stand, so they accept the same names. Any
        // other child passed to it is ignored.
        const auto cuenta = [&](const xmlNode* h, QLatin1String nh) {
            if (nh == QLatin1String("IBAN")) v.IBAN = Texto(h);
            else if (nh == QLatin1String("AccountNumber")) v.NumeroCuenta = Texto(h);
        };
        // The amount of an instalment is stored as read in both versions. No element is compulsory
        // here: an instalment without a date or an account is still added to the list.
        Hijos(n, [&](const xmlNode* h, QLatin1String nh) {
            if (nh == QLatin1String("InstallmentDueDate")) v.Fecha = FechaDeTextoXML(Texto(h));
            else if (nh == QLatin1String("InstallmentAmount")) v.Importe = RealDeTextoXML(Texto(h));
            else if (nh == QLatin1String("PaymentMeans")) v.FormadePago = Texto(h);
            else if (nh == QLatin1String("AccountToBeCredited")) Hijos(h, cuenta);
            else cuenta(h, nh);
        });
    }

    // The caller's list, not a copy: it has to outlive this object.
    TErrores& e_;
    bool version321_ = false;
};

}  // namespace

void LeerFicheroFacturae(const QString& Fichero, TCabeceraXMLFacturaE& Cabecera, TParteXMLFacturaE& Vendedor,
                         TParteXMLFacturaE& Comprador, TFacturasXMLFacturaE& Facturas, TErrores& Errores) {
    // Everything the caller passed is reset before the first possible return, so a failed load
    // does not leave the data of an earlier file in the records.
    Errores.clear();
    InicializarCabeceraXML(Cabecera);
    InicializarParte(Vendedor);
    InicializarParte(Comprador);
    Facturas.clear();
    const QString noCarga = QStringLiteral("No se puede cargar el fichero XML");
    QFile f(Fichero);
    // A missing file and one that cannot be opened give the same error as one that does not parse;
    // the caller cannot tell them apart from the list.
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        AnadirError(noCarga, Errores);
        return;
    }
    const QByteArray xml = f.readAll();
    // No DTD loading, no entity replacement, no network; parse errors are
    // not printed, a file that is not well formed is one entry of the list.
    const int opciones = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // An empty file skips the parser and takes the same path as a failed parse. The name given is
    // only a label for the document, not a file that gets opened, and the null encoding leaves its
    // detection to the parser.
    std::unique_ptr<xmlDoc, LiberarDocumento> doc(
        xml.isEmpty() ? nullptr : xmlReadMemory(xml.constData(), int(xml.size()), "facturae.xml", nullptr, opciones));
    if (!doc) {
        AnadirError(noCarga, Errores);
        return;
    }
    const xmlNode* raiz = nullptr;
    // Comments and processing instructions may stand beside the root element at this level, so the
    // first child of the document is not always the root.
    for (const xmlNode* n = doc->children; n && !raiz; n = n->next)
        if (n->type == XML_ELEMENT_NODE && Nombre(n) == QLatin1String("Facturae")) raiz = n;
    if (!raiz) {
        AnadirError(QStringLiteral("El fichero XML no tiene farmato Factura-e valido"), Errores);
        return;
    }
    const xmlNode* cabecera = Hijo(raiz, "FileHeader");
    const xmlNode* partes = Hijo(raiz, "Parties");
    const xmlNode* facturas = Hijo(raiz, "Invoices");
    // The three parts are tested separately before returning, so a file lacking two of them gets
    // both errors at once. Nothing is read unless all three are present.
    if (!cabecera) AnadirError(QStringLiteral("No existe etiqueta \"FileHeader\""), Errores);
    if (!partes) AnadirError(QStringLiteral("No existe etiqueta \"Parties\""), Errores);
    if (!facturas) AnadirError(QStringLiteral("No existe etiqueta \"Invoices\""), Errores);
    if (!cabecera || !partes || !facturas) return;

    // One object for the whole file, with the header first: the version found there decides the
    // rounding in every invoice.
    Lector l(Errores);
    l.LeerCabeceraFacturae(cabecera, Cabecera);
    Hijos(partes, [&](const xmlNode* h, QLatin1String n) {
        // A missing SellerParty or BuyerParty adds no error at this point; its record stays as
        // initialised above.
        if (n == QLatin1String("SellerParty")) l.LeerParteFacturae(h, Vendedor);
        else if (n == QLatin1String("BuyerParty")) l.LeerParteFacturae(h, Comprador);
    });
    Hijos(facturas, [&](const xmlNode* h, QLatin1String n) {
        if (n != QLatin1String("Invoice")) return;
        // An invoice with errors still takes its place in the list, so it counts in the comparison
        // below.
        Facturas.emplace_back();
        l.LeerFacturaFacturae(h, Facturas.back());
    });
    // Compares the Invoice elements found with the InvoicesCount of the header: a count of 3 with
    // two invoices present adds this error, and the two invoices stay in the list.
    if (int(Facturas.size()) != Cabecera.NFacturasIncluidas)
        AnadirError(QStringLiteral("Nº de facturas incluidas no coincide con los datos de cabecera"), Errores);
}

}  // namespace vkt
