/*
 * Turns one stored sales invoice into a signed Facturae file and records the signature on the
 * invoice. CargarDatosFacturaeEmitida reads the tables through Leer into four groups of records
 * (header, seller, buyer, invoices) and knows nothing of files. GenerarFacturaeEmitida checks
 * settings and folders, has those records written as XML under a temporary name, signs that file,
 * moves it over the final name and only then calls GrabarCampos. Keep that order: until the move,
 * the previous file and the invoice's fields are still the ones in force. Problems gather in
 * Errores, and a message before the move ends the run after the temporary files are deleted.
 */
#include "einvoice/FacturaeEmitida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

#include "app/Aplicacion.h"
#include "data/Comprobaciones.h"
#include "data/Importes.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "einvoice/BorradoFacturas.h"
#include "einvoice/FirmaFacturae.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/os/Ficheros.h"
#include "platform/os/Rutas.h"
#include "recordbar/Dialogos.h"
#include "rules/IVAFecha.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using Fila = QVariantList;

// Builds a SELECT whose names go through t.Col and whose key values are bound to the question
// marks, so claves and valores must have the same length and order. Each row comes back in the
// order of campos, and callers that index a row by number depend on that list: insert a column in
// the middle and their indexes shift. claves must not be empty, as WHERE would have no condition.
std::vector<Fila> Leer(const TablaFichero& t, const QStringList& campos, const QStringList& claves,
                       const QVariantList& valores, const QStringList& orden = {}) {
    QStringList cols, cond, ord;
    for (const QString& c : campos) cols << t.Col(c);
    for (const QString& c : claves) cond << t.Col(c) + QStringLiteral(" = ?");
    for (const QString& c : orden) ord << t.Col(c);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                      .arg(cols.join(QStringLiteral(", ")), t.Nombre, cond.join(QStringLiteral(" AND ")));
    if (!ord.isEmpty()) sql += QStringLiteral(" ORDER BY ") + ord.join(QStringLiteral(", "));
    return t.Filas(sql, valores);
}

// Case does not matter for the words. Any text that reads as a non-zero integer is true as well,
// so "1" and "-1" count; "N", "0" and an empty value are false, because toInt gives 0 for text
// that is not a number.
bool Verdadero(const QVariant& v) {
    const QString t = TextoDe(v).toUpper();
    return t == u"S" || t == u"T" || t == u"TRUE" || t == u"*" || t == u"SI" || (t.toInt() != 0);
}

// Looks the country up in file 912 by its PAIFIS value and then reads ISO3, so the record has to
// be found before the field is asked for. An empty result is not an error here: the address keeps
// an empty country, which the writer reports.
QString ISO3(const QString& pais) {
    if (pais.trimmed().isEmpty()) return QString();
    try {
        if (!LeerRegistroTexto(912, QStringLiteral("PAIFIS"), pais)) return QString();
        QVariant v;
        LeerCampoFichero(912, QStringLiteral("ISO3"), v);
        return v.toString().trimmed();
    } catch (const db::ErrorBD&) {
        // A countries file that cannot be read gives no code, as a country
        // that is not in it does.
        return QString();
    }
}

// Restores the leading zeros an integer cannot hold: 8001 gives "08001". A postal code of 0 gives
// "00000", so a caller that wants nothing in that case has to test for 0 first.
QString Cinco(int postal) { return QStringLiteral("%1").arg(postal, 5, 10, QLatin1Char('0')); }

// An unknown or empty code becomes trNone instead of a default residence, and the writer then
// reports the residence as missing.
TTipoResidencia Residencia(int t) {
    switch (t) {
    case 1: return trResidente;
    case 2: return trResidenteUE;
    case 3: return trExtranjero;
    default: return trNone;
    }
}

// 1 is an individual and 2 a company. Any other code gives tpNone, with which neither personal nor
// company data are filled in and the writer reports the party.
TTipoPersona Persona(int t) { return t == 1 ? tpFisica : t == 2 ? tpJuridica : tpNone; }

// The e-invoice fields of the invoice set to these values.
void GrabarCampos(int Ano, const QString& Serie, int Codigo, const QString& Fichero, int Fecha, const QString& Nombre,
                  int Validez) {
    const TablaFichero t = AbrirTablaFichero(19);
    // The first arg call takes nine strings and fills %1 to %9; %10 is read as a two-digit marker,
    // stays in place and is filled by the second call. The bound values follow the order of the
    // question marks: six fields, then the three key values. MODFE is emptied and SIFACE set to 0
    // with every new signature.
    t.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ?, %6 = ?, %7 = ? WHERE %8 = ? AND %9 = ? AND %10 = ?")
                   .arg(t.Nombre, t.Col("FICEDI"), t.Col("FECEDI"), t.Col("MODFE"), t.Col("NOMFIR"), t.Col("FECVAL"),
                        t.Col("SIFACE"), t.Col("ANO"), t.Col("SER"))
                   .arg(t.Col("COD")),
               {Fichero, Fecha, QString(), Nombre, Validez, 0, Ano, Serie, Codigo});
}

// Sets the country to "ESP" whatever the data say. A caller whose address has its own country must
// overwrite Pais afterwards, as the administrative centres do.
void Direccion(TDireccionEspana& d, const QString& dir, int pos, const QString& pob, const QString& pro) {
    d.Direccion = dir;
    d.Postal = pos;
    d.Poblacion = pob;
    d.Provincia = pro;
    d.Pais = QStringLiteral("ESP");
}

// A resident party has its Spanish address, any other its overseas one.
template <class Persona>
void Domicilio(Persona& p, bool residente, const TDireccionEspana& d, const TDireccionExtranjero& x) {
    if (residente) p.Direccion = d;
    else p.DireccionExtranjero = x;
}

}  // namespace

QString NombreFacturae(int Ano, const QString& Serie, int Codigo) { return NombreFicheroFacturae(1, Ano, Serie, Codigo); }

// The year is appended directly, so the configured path has to end in its own separator: "C:\Fac\"
// gives "C:\Fac\2024", while "C:\Fac" would give "C:\Fac2024".
QString CarpetaFacturaeEmitidas(int Ano) {
    return ParametrosActual().RutaFacturaeEmitidas.trimmed() + QString::number(Ano);
}

// Returns 1 before touching the four output records when the invoice is not found. Otherwise they
// are all reset first, so whatever the caller had in them is lost. A customer that is not found
// does not change the result: the buyer stays as initialised and 0 is returned.
int CargarDatosFacturaeEmitida(int Ano, const QString& Serie, int Codigo, TCabeceraXMLFacturaE& Cab,
                               TParteXMLFacturaE& Vendedor, TParteXMLFacturaE& Comprador,
                               TFacturasXMLFacturaE& Facturas) {
    const RParametrosActual& p = ParametrosActual();
    const TablaFichero fac = AbrirTablaFichero(19);
    QStringList campos = {"CLI", "FEC", "IMPBRU", "DTOART", "PORDTO", "DTOCLI", "TOTBAS", "TOTIVA", "TOTREC", "TOT",
                          "PORRET", "BASRET", "CUORET"};
    // Adds the four VAT groups as BIVA1, PIVA1, CIVA1, PREC1, CREC1 and so on up to 4, which makes
    // 33 columns with the 13 above.
    for (int i = 1; i <= 4; ++i)
        for (const char* c : {"BIVA", "PIVA", "CIVA", "PREC", "CREC"}) campos << QString::fromLatin1(c) + QString::number(i);
    const auto filas = Leer(fac, campos, {"ANO", "SER", "COD"}, {Ano, Serie, Codigo});
    if (filas.empty()) return 1;
    const Fila& f = filas[0];
    // Fields are found by name, so the order of campos is free here. A name missing from the list
    // gives index -1 and value() then returns an empty QVariant, not a failure: add a column to
    // campos before reading it.
    auto V = [&](const char* c) { return f.value(int(campos.indexOf(QString::fromLatin1(c)))); };
    auto R = [&](const QString& c) { return RealDe(f.value(int(campos.indexOf(c)))); };

    InicializarCabeceraXML(Cab);
    InicializarParte(Vendedor);
    InicializarParte(Comprador);
    Facturas.assign(1, TFacturaE{});
    // The reference stays valid because the list is not resized after this point; adding another
    // invoice below could leave it dangling.
    TFacturaE& factura = Facturas[0];
    InicializarFactura(factura);
    const double total = RealDe(V("TOT"));

    // The writer compares these two exact texts to choose the XML namespace. Any other text would
    // give a root element without one.
    Cab.Version = p.FormatoFacturae == 2 ? QStringLiteral("3.2.1") : QStringLiteral("3.2");
    Cab.Modalidad = QStringLiteral("I");
    Cab.TipoEmisorFactura = QStringLiteral("EM");
    // Joined without separators: company tax number, year, series and number, so year 2024, series
    // "A" and number 15 end in "2024A15".
    Cab.IdentificacionLote = p.DatosEmpresa.NIF + QString::number(Ano) + Serie + QString::number(Codigo);
    Cab.NFacturasIncluidas = 1;
    // The batch holds this single invoice, so its three totals are all the invoice's own TOT.
    Cab.TotalFacturas = Cab.TotalAPagar = Cab.TotalAEjecutar = total;
    Cab.Divisa = QStringLiteral("EUR");

    // Seller: the company.
    const RDatosEmpresa& e = p.DatosEmpresa;
    Vendedor.TipoParte = tpaEmisor;
    Vendedor.NIF = e.NIF;
    Vendedor.TipoPersona = Persona(e.TipoPersona);
    Vendedor.TipoResidencia = Residencia(e.TipoResidencia);
    // Only trResidente uses the Spanish address; a resident of another EU country takes the
    // overseas form like any foreigner. Both forms are prepared and Domicilio copies the one that
    // applies.
    const bool residente = Vendedor.TipoResidencia == trResidente;
    TDireccionEspana dirV;
    Direccion(dirV, e.Direccion, e.Postal, e.Poblacion, e.Provincia);
    // The overseas form has one field for town and postal code, so the code follows the town after
    // a space. With no postal code the town stands alone, which avoids a false "00000".
    TDireccionExtranjero extV{e.Direccion,
                              e.Postal != 0 ? e.Poblacion + u' ' + Cinco(e.Postal) : e.Poblacion, e.Provincia,
                              ISO3(e.Pais)};
    const TDatosContacto contactoV{e.Telefono, e.Fax, e.Web, e.Mail, QString()};
    if (Vendedor.TipoPersona == tpFisica) {
        TPersonaFisica& pf = Vendedor.PersonaFisica;
        pf.Nombre = e.Nombre;
        pf.Apellido1 = e.Apellido1;
        pf.Apellido2 = e.Apellido2;
        pf.Contacto = contactoV;
        Domicilio(pf, residente, dirV, extV);
    } else if (Vendedor.TipoPersona == tpJuridica) {
        TPersonaJuridica& pj = Vendedor.PersonaJuridica;
        pj.RazonSocial = e.Nombre;
        pj.NombreComercial = e.NombreComercial;
        pj.LibroRegistro = e.Libro;
        pj.RegistoMercantil = e.Registro;
        pj.HojaRegistro = e.Hoja;
        pj.FolioRegistro = e.Folio;
        pj.SeccionRegistro = e.Seccion;
        pj.tomoRegistro = e.Tomo;
        pj.contacto = contactoV;
        Domicilio(pj, residente, dirV, extV);
    }

    // Buyer: the customer, with its administrative centres.
    const int cliente = EnteroDe(V("CLI"));
    const TablaFichero cli = AbrirTablaFichero(10);
    const QStringList camposCli = {"COD", "TIPPER", "TIPRES", "NIF", "NOMBRE", "APE1", "APE2", "NOM", "NOMCOM", "DIR",
                                   "POS", "POB", "PRO", "PAIS", "TEL", "FAX", "MAIL", "PER1", "ADMPUB"};
    const auto clientes = Leer(cli, camposCli, {"COD"}, {cliente});
    if (!clientes.empty()) {
        const Fila& c = clientes[0];
        auto C = [&](const char* n) { return c.value(int(camposCli.indexOf(QString::fromLatin1(n)))); };
        Comprador.TipoParte = tpaReceptor;
        Comprador.TipoPersona = Persona(EnteroDe(C("TIPPER")));
        Comprador.TipoResidencia = Residencia(EnteroDe(C("TIPRES")));
        Comprador.NIF = TextoDe(C("NIF"));
        // This flag makes the writer demand centres with roles 1, 2 and 3 for the buyer.
        Comprador.Administracion = Verdadero(C("ADMPUB"));
        TDireccionEspana dir;
        Direccion(dir, TextoDe(C("DIR")), EnteroDe(C("POS")), TextoDe(C("POB")), TextoDe(C("PRO")));
        const TDireccionExtranjero ext{TextoDe(C("DIR")), TextoDe(C("POB")) + u' ' + Cinco(EnteroDe(C("POS"))),
                                       TextoDe(C("PRO")), ISO3(TextoDe(C("PAIS")))};
        const TDatosContacto contacto{TextoDe(C("TEL")), TextoDe(C("FAX")), QString(), TextoDe(C("MAIL")),
                                      TextoDe(C("PER1"))};
        const bool res = Comprador.TipoResidencia == trResidente;
        if (Comprador.TipoPersona == tpFisica) {
            TPersonaFisica& pf = Comprador.PersonaFisica;
            pf.Nombre = TextoDe(C("NOMBRE"));
            pf.Apellido1 = TextoDe(C("APE1"));
            pf.Apellido2 = TextoDe(C("APE2"));
            pf.Contacto = contacto;
            Domicilio(pf, res, dir, ext);
        } else if (Comprador.TipoPersona == tpJuridica) {
            TPersonaJuridica& pj = Comprador.PersonaJuridica;
            pj.RazonSocial = TextoDe(C("NOM"));
            pj.NombreComercial = TextoDe(C("NOMCOM"));
            pj.contacto = contacto;
            Domicilio(pj, res, dir, ext);
        }
        const TablaFichero cen = AbrirTablaFichero(135);
        // The rows are read below by position, r[0] being CEN and r[10] being PAI, so this column
        // list and the indexes have to change together.
        for (const Fila& r : Leer(cen, {"CEN", "ROL", "NOM", "NOMRES", "APE1", "APE2", "DIR", "POS", "POB", "PRO", "PAI"},
                                  {"CLI"}, {cliente}, {"CLI", "ROL"})) {
            TCentros centro;
            centro.Numero = TextoDe(r[0]);
            const int rol = EnteroDe(r[1]);
            // The range is checked before the cast so that a stored number outside the enumeration
            // never becomes a role; such a centre keeps the role it was created with.
            if (rol >= 1 && rol <= 9) centro.Rol = TRolCentrosAdministrativos(rol);
            centro.DescripcionCentro = TextoDe(r[2]);
            centro.NombreResponsable = TextoDe(r[3]);
            centro.Ape1Responsable = TextoDe(r[4]);
            centro.Ape2Responsable = TextoDe(r[5]);
            Direccion(centro.Direccion, TextoDe(r[6]), EnteroDe(r[7]), TextoDe(r[8]), TextoDe(r[9]));
            // Replaces the "ESP" that Direccion has just set, so it must come after that call.
            centro.Direccion.Pais = ISO3(TextoDe(r[10]));
            Comprador.Centros.push_back(centro);
        }
    }

    // Invoice header.
    TCabFacturaE& h = factura.CabeceraFacturae;
    // The series travels inside the number, as in "2024.A.15", and h.Serie is not set here.
    h.Numero = QString::number(Ano) + u'.' + Serie + u'.' + QString::number(Codigo);
    h.TipoDocumento = tfacturaCompleta;
    h.ClaseFactura = tcfacOriginal;
    h.FechaExpedicion = h.FechaOperacion = EnteroDe(V("FEC"));
    if (e.Postal != 0) h.CodigoPostalExpedicion = Cinco(e.Postal);
    bool recargo = false;
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        // A group counts as unused when its base is 0, whatever its rate or amount holds.
        if (R("BIVA" + n) == 0) continue;
        TTipoImpuesto t;
        InicializarImpuesto(t);
        t.TipoImpuesto = 1;
        t.Porcentaje = R("PIVA" + n);
        t.Base = R("BIVA" + n);
        t.Cuota = R("CIVA" + n);
        t.PorRecargo = R("PREC" + n);
        t.CuotaRecargo = R("CREC" + n);
        // One group with a surcharge turns it on for the whole invoice. The line loop below reads
        // this flag, so the groups must be processed before the lines.
        if (t.PorRecargo != 0) recargo = true;
        h.Impuesto.push_back(t);
    }
    if (h.Impuesto.empty()) {
        // The file needs one tax entry: with no VAT group, one of rate 0.
        TTipoImpuesto t;
        InicializarImpuesto(t);
        t.TipoImpuesto = 1;
        t.Base = RealDe(V("TOTBAS"));
        h.Impuesto.push_back(t);
    }
    // The gross amount is already net of the line discounts: IMPBRU 1000 with DTOART 50 gives 950.
    // The general discount is not taken off here; it goes in Descuento and TotalDescuentos.
    h.ImporteBruto = RedondearImporte(RealDe(V("IMPBRU")) - RealDe(V("DTOART")));
    const double pordto = RealDe(V("PORDTO"));
    if (pordto != 0) h.Descuento.push_back({QStringLiteral("Descuento Comercial"), pordto, RealDe(V("DTOCLI"))});
    h.TotalDescuentos = RealDe(V("DTOCLI"));
    h.ImporteNeto = RealDe(V("TOTBAS"));
    // The equivalence surcharge is part of the tax total: TOTIVA 210 and TOTREC 52 give 262. It is
    // rounded because a sum of doubles can carry stray decimals.
    h.TotalImpuestos = RedondearImporte(RealDe(V("TOTIVA")) + RealDe(V("TOTREC")));
    const double cuotaRet = RealDe(V("CUORET"));
    if (cuotaRet != 0) {
        // The withholding of the invoice, as income tax.
        TTipoImpuesto r;
        InicializarImpuesto(r);
        // The writer prints this type as "04", as it prints the VAT type 1 as "01".
        r.TipoImpuesto = 4;
        r.Porcentaje = RealDe(V("PORRET"));
        r.Base = RealDe(V("BASRET"));
        r.Cuota = cuotaRet;
        h.Retencion.push_back(r);
        h.TotalRetenciones = cuotaRet;
    }
    h.TotalFactura = h.TotalAPagar = h.TotalAEjecutar = total;

    // Lines.
    const TablaFichero lin = AbrirTablaFichero(20);
    const auto lineas = Leer(lin, {"ART", "DES", "DESEXT", "CAN", "PREBRU", "PORDTO", "IMPDTO", "TOT", "IVA", "IMPBRU"},
                             {"ANO", "SER", "COD"}, {Ano, Serie, Codigo}, {"ANO", "SER", "COD", "LIN"});
    // The first line with a VAT type lends it to the lines without one, such as text lines. With
    // types 0, 2 and 1 the default is 2 and the first line is written with it. If no line has a
    // type it stays 0 and every rate is 0.
    int ivaDefecto = 0;
    for (const Fila& l : lineas)
        if (EnteroDe(l[8]) != 0) {
            ivaDefecto = EnteroDe(l[8]);
            break;
        }
    for (const Fila& l : lineas) {
        TDetFacturae d;
        InicializarLinea(d);
        d.CodigoArticulo = TextoDe(l[0]);
        d.Descripcion = p.VentasConMemo ? TextoDe(l[2]) : TextoDe(l[1]);
        d.Cantidad = RealDe(l[3]);
        d.Precio = RealDe(l[4]);
        d.ImporteBruto = RealDe(l[9]);
        d.ImporteNeto = RealDe(l[7]);
        if (RealDe(l[5]) != 0) d.Descuento.push_back({QStringLiteral("Descuento Producto"), RealDe(l[5]), RealDe(l[6])});
        TTipoImpuesto t;
        InicializarImpuesto(t);
        t.TipoImpuesto = 1;
        double iva = 0, rec = 0;
        const int tipo = EnteroDe(l[8]) != 0 ? EnteroDe(l[8]) : ivaDefecto;
        // The rates are asked for with the issue date, so an old invoice that is generated again
        // does not take today's. iva and rec start at 0 for the case where this call is skipped.
        if (tipo != 0) IVAFecha(tipo, h.FechaExpedicion, iva, rec);
        t.Porcentaje = iva;
        // A line with no amount still gets its tax entry, with the rate but without base or
        // amount. Otherwise the amount is the rate on the line's net: 21 on 200 gives 42.
        if (d.ImporteNeto != 0) {
            t.Base = d.ImporteNeto;
            t.Cuota = RedondearImporte(t.Porcentaje / 100 * d.ImporteNeto);
            if (recargo) {
                t.PorRecargo = rec;
                t.CuotaRecargo = RedondearImporte(rec / 100 * d.ImporteNeto);
            }
        }
        d.Impuesto.push_back(t);
        factura.DetalleFacturae.push_back(d);
    }

    // Instalments.
    const TablaFichero rec = AbrirTablaFichero(28);
    const TablaFichero pag = AbrirTablaFichero(6);
    // In the receipts file the invoice number is FAC; COD only orders the receipts of the invoice.
    for (const Fila& r : Leer(rec, {"FVTO", "TOT", "CCC", "PAG"}, {"ANO", "SER", "FAC"}, {Ano, Serie, Codigo},
                              {"ANO", "SER", "FAC", "COD"})) {
        TVencimiento v;
        InicializarVencimiento(v);
        v.Fecha = EnteroDe(r[0]);
        v.Importe = RealDe(r[1]);
        const auto formas = Leer(pag, {"PAGFAE"}, {"COD"}, {EnteroDe(r[3])});
        const int medio = formas.empty() ? 0 : EnteroDe(formas[0].value(0));
        // Payment means are two-digit codes, so 4 becomes "04", the text the writer compares when
        // it demands an IBAN. A payment form that is not found, or has 0, leaves the field empty
        // and the writer reports it.
        if (medio != 0) v.FormadePago = QStringLiteral("%1").arg(medio, 2, 10, QLatin1Char('0'));
        const QString ccc = TextoDe(r[2]);
        if (!ccc.isEmpty()) {
            v.IBAN = NormalizarIBAN(ccc, false);
            // The account has 20 digits: 4 of bank, 4 of branch, 2 check digits, which are
            // skipped, and 10 of account. 12345678901234567890 gives "1234", "5678" and
            // "1234567890". With a shorter text mid returns what there is, possibly nothing.
            const QString c20 = ExtraerCCC(ccc, false);
            v.CodigoEntidad = c20.mid(0, 4);
            v.CodigoSucursal = c20.mid(4, 4);
            v.NumeroCuenta = c20.mid(10, 10);
        }
        h.Vencimientos.push_back(v);
    }
    return 0;
}

void GenerarFacturaeEmitida(int Ano, const QString& Serie, int Codigo, TErrores& Errores, bool Copia) {
    Errores.clear();
    const RParametrosActual& p = ParametrosActual();
    TAplicacion* app = ObtenerAplicacion();
    if (!p.SiFacturae || !app || app->TipoCertificado == 0) return;
    auto esCarpeta = [](const QString& c) {
        try {
            return QFileInfo(os::RutaReal(c)).isDir();
        } catch (const std::exception&) {
            // A drive this machine does not map holds no folder: reported as
            // a missing one.
            return false;
        }
    };
    const QString raiz = p.RutaFacturaeEmitidas.trimmed();
    if (raiz.isEmpty() || !esCarpeta(raiz))
        return AnadirError(QStringLiteral("Error. Deberá configurar en parámetros la ruta para facturas emitidas"),
                           Errores);
    const QString carpeta = CarpetaFacturaeEmitidas(Ano);
    if (!esCarpeta(carpeta)) {
        try {
            os::CrearCarpetaRuta(carpeta);
        } catch (const std::exception&) {
            // Checked just below: a folder that is not there is reported.
        }
        if (!esCarpeta(carpeta))
            return AnadirError(QStringLiteral("Error. No se puede crear la carpeta ") + carpeta, Errores);
    }
    // The series becomes part of a file name: it must stay inside the folder.
    if (Serie.contains(u'/') || Serie.contains(u'\\') || Serie.contains(QStringLiteral("..")))
        return AnadirError(QStringLiteral("Error. La serie \"") + Serie + QStringLiteral("\" no es válida para un nombre de fichero"),
                           Errores);
    // The "C" gives a copy its own file name, so making one leaves the original's files alone. The
    // invoice's fields are updated in both cases and name the file generated last.
    const QString base = NombreFacturae(Ano, Serie, Codigo) + (Copia ? QStringLiteral("C") : QString());
    const QString real = os::RutaReal(carpeta);
    const QString xml = QDir(real).filePath(base + QStringLiteral(".XML"));
    const QString xsig = QDir(real).filePath(base + QStringLiteral(".XSIG"));
    const QString bloqueadoXml =
        QStringLiteral("Error. El fichero ") + base + QStringLiteral("\".XML\" esta bloqueado por otro programa");
    const QString bloqueadoXsig =
        QStringLiteral("Error. El fichero ") + base + QStringLiteral("\".XSIG\" esta bloqueado por otro programa");
    // A name taken by something that is not a file cannot be replaced.
    auto ocupado = [](const QString& f) { return QFileInfo::exists(f) && !QFileInfo(f).isFile(); };
    // Tested before any work so that nothing is generated or signed for a name that cannot be
    // written. The ".XSIG" name matters only when that file is wanted.
    if (ocupado(xml)) return AnadirError(bloqueadoXml, Errores);
    if (p.SiExtensionXSIG && ocupado(xsig)) return AnadirError(bloqueadoXsig, Errores);

    // The new file is written and signed beside the old one, which, with the
    // invoice's fields, stays as it is until the new one is signed: a failed
    // run never leaves an invoice without the signed file it had.
    const QString nuevoXml = os::NombreAparte(xml) + QStringLiteral(".XML");
    const QString nuevoXsig = os::NombreAparte(xsig);
    // Can be called at any stage, since removing a file that does not exist only returns false.
    auto limpiar = [&] {
        QFile::remove(nuevoXml);
        QFile::remove(nuevoXsig);
    };

    // The progress window of the caller, when one is open, tells the step.
    if (MensajeAbierto()) ActualizarMensaje(QStringLiteral("Generando datos"));
    TCabeceraXMLFacturaE cab;
    TParteXMLFacturaE vendedor, comprador;
    TFacturasXMLFacturaE facturas;
    const int r = CargarDatosFacturaeEmitida(Ano, Serie, Codigo, cab, vendedor, comprador, facturas);
    if (r != 0) {
        AnadirError(QStringLiteral("Error al carga datos (code Error: ") + QString::number(r), Errores);
    } else {
        // The copy differs inside the file too: its class becomes the copy of an original or of a
        // corrective invoice, and any other class is left as it is.
        if (Copia)
            for (TFacturaE& f : facturas) {
                TClaseFactura& c = f.CabeceraFacturae.ClaseFactura;
                if (c == tcfacOriginal) c = tcfacOriginalCopia;
                else if (c == tcfacRectificativa) c = tcfacRectificativaCopia;
            }
        // GenerarFicheroFacturae empties the list it is given, so it gets its own and the messages
        // are added to Errores afterwards.
        TErrores escritos;
        GenerarFicheroFacturae(nuevoXml, cab, vendedor, comprador, facturas, escritos);
        Errores << escritos;
    }
    // A message about missing data is enough to stop here: the XML was written all the same, but
    // it must not be signed.
    if (!Errores.isEmpty()) return limpiar();

    if (MensajeAbierto()) ActualizarMensaje(QStringLiteral("Firmando factura electrónica"));
    TDatosFirmaFacturaE d;
    InicializarDatosFirma(d);
    d.FicheroXML = nuevoXml;
    d.TipoCertificado = app->TipoCertificado;
    // One application field serves both cases: for type 1 it is the serial number of the
    // certificate, for the other types the name of its file, which also needs the password.
    if (d.TipoCertificado == 1) {
        d.NumSerieCertificado = app->NumSerieFicheroCertificado;
    } else {
        d.FicheroCertificado = app->NumSerieFicheroCertificado;
        d.PasswordCertificado = app->PassWordCertificado;
    }
    FirmarFacturae(d);
    if (d.NErrores > 0) {
        // Bounded by the size of the list as well as by the count, because the two are separate
        // fields and the index must stay inside the list.
        for (int i = 0; i < d.NErrores && i < d.MensajeError.size(); ++i) AnadirError(d.MensajeError[i], Errores);
        return limpiar();
    }
    // The copy has to be taken before the next step moves the signed file away. A failed copy does
    // not stop the ".XML"; it is remembered and dealt with at the end.
    const bool conXsig = p.SiExtensionXSIG && os::CopiarFichero(nuevoXml, nuevoXsig);
    if (!os::ReemplazarFichero(nuevoXml, xml)) {
        limpiar();
        return AnadirError(bloqueadoXml, Errores);
    }
    // The signed file is in place: the invoice records it.
    try {
        // Dates and holder name come from the signing result, so this cannot run earlier. If the
        // update fails the signed file stays in place, the error is reported and the ".XSIG" step
        // still runs.
        GrabarCampos(Ano, Serie, Codigo, base + QStringLiteral(".XML"), d.FechaFirma, d.NombreCertificado,
                     d.FechaValidez);
    } catch (const db::ErrorBD& e) {
        AnadirError(QStringLiteral("Error al grabar en la factura los datos de la firma: ") + e.Mensaje(), Errores);
    }
    if (!p.SiExtensionXSIG) return;
    // Without its copy the invoice is signed without ".XSIG": an older copy
    // would hold another signature than the ".XML" file.
    if (!conXsig || !os::ReemplazarFichero(nuevoXsig, xsig)) {
        QFile::remove(nuevoXsig);
        QFile::remove(xsig);
        AnadirError(QStringLiteral("Error al generar el fichero \".XSIG\""), Errores);
    }
}

}  // namespace vkt
