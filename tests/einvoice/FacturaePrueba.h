/*
 * Builds in-memory e-invoice data from fixed literals and gives tests the means to check the XML
 * written from it. One builder gives the file header, two give the parties and one gives the
 * invoice with its line, so a test puts these values together itself. The totals are typed in, not
 * calculated, and the file header repeats those of the invoice, so a changed amount has to be
 * carried through by hand. The path from EsquemaFacturae can serve as the schema argument of
 * VKT_VALIDAR_ESQUEMA. That macro can return from the function it expands in, so it belongs in a
 * test body or another void function.
 */
#pragma once
// Complete e-invoice records for the writer and reader tests: a legal-entity
// seller with registry data, the buyer kinds (individual, resident in another
// EU country, public administration with its three centres), one invoice with
// a discounted line, taxes, a withholding, a reimbursable expense and an
// instalment by transfer; the countries table 912 the reader translates
// through; and the schema check by xmllint.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "comun/EmpresaPrueba.h"
#include "comun/Fuentes.h"
#include "data/TablasMemoria.h"
#include "einvoice/ProcesosFacturaE.h"

namespace vkt::test {

// Selects the branch of CompradorPrueba. A value added here needs its own case there, since the
// switch has no default and the party would come back with only its initial values and the
// receiver role.
enum class Comprador { Particular, ResidenteUE, Administracion };

// Only the street varies between callers. The country is the three-letter code, which must match a
// row of the table set up by InstalarPaises for a lookup by that code to succeed.
inline TDireccionEspana DireccionMadrid(const QString& calle) {
    TDireccionEspana d;
    d.Direccion = calle;
    d.Postal = 28001;
    d.Poblacion = QStringLiteral("Madrid");
    d.Provincia = QStringLiteral("Madrid");
    d.Pais = QStringLiteral("ESP");
    return d;
}

// The initialiser runs before any assignment, so the values set here are the ones that remain. The
// tax number also begins the batch identifier in CabeceraPrueba, so the two change together.
inline TParteXMLFacturaE VendedorPrueba() {
    TParteXMLFacturaE p;
    InicializarParte(p);
    p.TipoParte = tpaEmisor;
    p.TipoPersona = tpJuridica;
    p.TipoResidencia = trResidente;
    p.NIF = QStringLiteral("B12345678");
    TPersonaJuridica& j = p.PersonaJuridica;
    j.RazonSocial = QStringLiteral("Comercial Ibérica SL");
    j.NombreComercial = QStringLiteral("Ibérica");
    j.LibroRegistro = QStringLiteral("1");
    j.RegistoMercantil = QStringLiteral("Madrid");
    j.HojaRegistro = QStringLiteral("M-123456");
    j.FolioRegistro = QStringLiteral("45");
    j.SeccionRegistro = QStringLiteral("8");
    j.tomoRegistro = QStringLiteral("1234");
    j.Direccion = DireccionMadrid(QStringLiteral("Calle Mayor 1"));
    j.contacto.Telefono = QStringLiteral("915550000");
    j.contacto.Mail = QStringLiteral("ventas@iberica.example");
    return p;
}

// The description carries the numeric value of the role, which makes the text differ between
// centres of different roles although they share one address.
inline TCentros Centro(const char* codigo, TRolCentrosAdministrativos rol) {
    TCentros c;
    c.Numero = QLatin1String(codigo);
    c.Rol = rol;
    c.Direccion = DireccionMadrid(QStringLiteral("Paseo del Prado 2"));
    c.DescripcionCentro = QStringLiteral("Centro %1").arg(int(rol));
    return c;
}

// Each case fills either the individual's or the legal entity's record, in agreement with
// TipoPersona; the other record stays as InicializarParte left it.
inline TParteXMLFacturaE CompradorPrueba(Comprador tipo) {
    TParteXMLFacturaE p;
    InicializarParte(p);
    p.TipoParte = tpaReceptor;
    switch (tipo) {
    case Comprador::Particular:
        p.TipoPersona = tpFisica;
        p.TipoResidencia = trResidente;
        p.NIF = QStringLiteral("12345678Z");
        p.PersonaFisica.Nombre = QStringLiteral("Lucía");
        p.PersonaFisica.Apellido1 = QStringLiteral("García");
        p.PersonaFisica.Apellido2 = QStringLiteral("Pérez");
        p.PersonaFisica.Direccion = DireccionMadrid(QStringLiteral("Calle Toledo 3"));
        break;
    case Comprador::ResidenteUE:
        p.TipoPersona = tpJuridica;
        p.TipoResidencia = trResidenteUE;
        p.NIF = QStringLiteral("FR12345678901");
        p.PersonaJuridica.RazonSocial = QStringLiteral("Maison Dupont SARL");
        // A buyer from abroad uses DireccionExtranjero instead of Direccion, and there the
        // postcode and town share one text field.
        p.PersonaJuridica.DireccionExtranjero.Direccion = QStringLiteral("12 rue de la Paix");
        p.PersonaJuridica.DireccionExtranjero.PobPostal = QStringLiteral("75002 Paris");
        p.PersonaJuridica.DireccionExtranjero.Provincia = QStringLiteral("Paris");
        p.PersonaJuridica.DireccionExtranjero.Pais = QStringLiteral("FRA");
        break;
    case Comprador::Administracion:
        p.TipoPersona = tpJuridica;
        p.TipoResidencia = trResidente;
        p.NIF = QStringLiteral("S2800000A");
        p.Administracion = true;
        // One centre for each of the three roles, with different codes, so a mix-up of roles or
        // codes shows in a comparison.
        p.Centros = {Centro("L01280796", trolFiscal), Centro("L01280797", trolReceptor),
                     Centro("L01280798", trolPagador)};
        p.PersonaJuridica.RazonSocial = QStringLiteral("Ayuntamiento de Prueba");
        p.PersonaJuridica.Direccion = DireccionMadrid(QStringLiteral("Plaza de la Villa 1"));
        break;
    }
    return p;
}

// The amount is left unrounded: a base of 92.5 gives 19.425, while the invoice total for taxes is
// entered as 19.43. Comparisons have to allow for that difference.
inline TTipoImpuesto Iva(double base) {
    TTipoImpuesto i;
    InicializarImpuesto(i);
    i.TipoImpuesto = 1;
    i.Porcentaje = 21;
    i.Base = base;
    i.Cuota = base * 0.21;
    return i;
}

// One invoice: 2 x 50.00 less 5 and 2.5 (92.50), VAT 21 %, 15 % withheld, a
// reimbursable expense of 10 and one instalment by transfer.
inline TFacturaE FacturaPrueba() {
    TFacturaE f;
    InicializarFactura(f);
    TCabFacturaE& c = f.CabeceraFacturae;
    c.Numero = QStringLiteral("15");
    c.Serie = QStringLiteral("A");
    // Dates are whole numbers as yyyymmdd, so 20150310 is 10 March 2015. The operation falls one
    // day earlier, and both lie inside the billing period of 1 to 31 March.
    c.FechaExpedicion = 20150310;
    c.FechaOperacion = 20150309;
    c.CodigoPostalExpedicion = QStringLiteral("28001");
    c.LugarExpedicion = QStringLiteral("Madrid");
    c.PeriodoFacturacionIni = 20150301;
    c.PeriodoFacturacionFin = 20150331;
    c.Impuesto = {Iva(92.5)};
    TTipoImpuesto irpf;
    InicializarImpuesto(irpf);
    irpf.TipoImpuesto = 4;
    irpf.Porcentaje = 15;
    irpf.Base = 92.5;
    // Here the amount is entered already rounded: 92.5 x 15 % = 13.875, stored as 13.88, the same
    // figure as TotalRetenciones.
    irpf.Cuota = 13.88;
    c.Retencion = {irpf};
    TSuplidos s;
    s.TipoEmisor = tpJuridica;
    s.TipoResidenciaEmisor = trResidente;
    s.IdFiscalEmisor = QStringLiteral("A87654321");
    s.Importe = 10;
    c.Suplidos = {s};
    c.ImporteBruto = 92.5;
    c.ImporteNeto = 92.5;
    c.TotalImpuestos = 19.43;
    c.TotalRetenciones = 13.88;
    c.TotalSuplidos = 10;
    // Net plus taxes less withholding: 92.5 + 19.43 - 13.88 = 98.05. The reimbursable expense is
    // not part of this total; it enters in the amount to pay, 98.05 + 10 = 108.05.
    c.TotalFactura = 98.05;
    c.TotalAPagar = 108.05;
    c.TotalAEjecutar = 108.05;
    TVencimiento v;
    InicializarVencimiento(v);
    v.Fecha = 20150410;
    // The single instalment covers the whole of TotalAEjecutar. With a second one, the amounts
    // would have to be split to keep the same sum.
    v.Importe = 108.05;
    v.FormadePago = QStringLiteral("04");
    v.IBAN = QStringLiteral("ES9121000418450200051332");
    // Bank and branch repeat the digits that follow the check digits of the IBAN, 2100 and 0418,
    // so all three fields change together.
    v.CodigoEntidad = QStringLiteral("2100");
    v.CodigoSucursal = QStringLiteral("0418");
    c.Vencimientos = {v};

    TDetFacturae l;
    InicializarLinea(l);
    l.CodigoArticulo = QStringLiteral("A1");
    l.Descripcion = QStringLiteral("Silla de oficina");
    l.Cantidad = 2;
    l.Precio = 50;
    l.ImporteBruto = 100;
    // Both amounts come off the gross of 100, not one after the other: 100 - 5 - 2.5 = 92.5, which
    // is also the tax base of the line and of the invoice.
    l.Descuento = {{QStringLiteral("Pronto pago"), 5, 5}, {QStringLiteral("Cliente"), 2.5, 2.5}};
    l.ImporteNeto = 92.5;
    l.Impuesto = {Iva(92.5)};
    f.DetalleFacturae = {l};
    return f;
}

inline TCabeceraXMLFacturaE CabeceraPrueba(const QString& version) {
    TCabeceraXMLFacturaE c;
    InicializarCabeceraXML(c);
    c.Version = version;
    c.Modalidad = QStringLiteral("I");
    c.TipoEmisorFactura = QStringLiteral("EM");
    // The seller's tax number, the series and the invoice number joined together: B12345678, A and
    // 15.
    c.IdentificacionLote = QStringLiteral("B12345678A15");
    c.NFacturasIncluidas = 1;
    c.TotalFacturas = 98.05;
    c.TotalAPagar = 108.05;
    c.TotalAEjecutar = 108.05;
    c.Divisa = QStringLiteral("EUR");
    return c;
}

// The countries table of the program: its own codes beside the ISO ones.
inline void InstalarPaises(TAplicacion& app) {
    // Replaces whatever factory the application had, so from here on a request for a table other
    // than 912 gets a null pointer. Each call builds a new table that the caller owns, and changes
    // to one do not reach the next.
    app.Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
        if (n != 912) return nullptr;
        auto t = CrearTablaMemoria(QString(), QStringLiteral("I_COD*,S30_NOM,S2_PAIFIS,S1_PARA,S1_EUR,S3_ISO3"));
        t->Open();
        // The two rows cover the countries used by the parties above, ESP and FRA. A party from
        // another country needs its row here before its code can be translated.
        t->AnadirFila({724, QString::fromUtf8("ESPAÑA"), "ES", "", "*", "ESP"});
        t->AnadirFila({250, "FRANCIA", "FR", "", "*", "FRA"});
        return t;
    };
}

// The schema of a version among the shared schemas beside the source tree.
inline QString EsquemaFacturae(const QString& version) {
    // The replacement works on a copy because it changes the string in place and the argument is
    // constant. Version "3.2.1" gives the file name Facturaev3_2_1.xsd.
    return (Fuentes() + QStringLiteral("/tests/einvoice/esquemas/Facturaev%1.xsd"))
        .arg(QString(version).replace(QLatin1Char('.'), QLatin1Char('_')));
}

// xmllint's verdict on a file against a schema, offline: "" when valid,
// else its output. Skips the test when xmllint or the schema is missing.
#define VKT_VALIDAR_ESQUEMA(fichero, esquema, salida)                                                       \
    do {                                                                                                     \
        const QString xmllint_ = QStandardPaths::findExecutable(QStringLiteral("xmllint"));                 \
        if (xmllint_.isEmpty()) GTEST_SKIP() << "xmllint is not installed (package libxml2-utils)";        \
        if (!QFile::exists(esquema)) GTEST_SKIP() << "no schema at " << (esquema).toStdString();           \
        QProcess p_;                                                                                         \
        p_.setProcessChannelMode(QProcess::MergedChannels);                                                 \
        p_.start(xmllint_, {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), \
                            esquema, fichero});                                                              \
        ASSERT_TRUE(p_.waitForFinished(60000));                                                              \
        salida = p_.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p_.readAll());                     \
    } while (false)

}  // namespace vkt::test
