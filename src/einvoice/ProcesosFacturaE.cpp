// The e-invoice records: codes of the enumerations, initialisation and the
// value conversions shared by the writer and the reader.
#include "einvoice/ProcesosFacturaE.h"

#include <QVariant>
#include <cmath>

#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"

namespace vkt {

namespace {

constexpr int kPaises = 912;  // countries reference file

// The code of value t in a table indexed by the enumeration ("" out of range).
template <std::size_t N>
QString Codigo(const char* const (&codigos)[N], int t) {
    // The sign test must come first: a negative value cast to size_t becomes huge, and the bounds
    // test then guards the upper end.
    return t >= 0 && std::size_t(t) < N ? QString::fromLatin1(codigos[t]) : QString();
}

// The way back from Codigo. The search starts at 1, so an empty or unknown code ends as 0, the
// none value of the enumerations. The match is exact and case-sensitive.
template <std::size_t N>
int DeCodigo(const char* const (&codigos)[N], const QString& codigo) {
    for (std::size_t i = 1; i < N; ++i)
        if (codigo == QLatin1String(codigos[i])) return int(i);
    return 0;
}

// Position in these tables is the enumerator's value, so their order must follow the enumerations
// in the header. For example tcfacRectificativa is 2 and kClases[2] is "OR", both when writing and
// when reading.
const char* const kPersonas[] = {"", "F", "J"};
const char* const kResidencias[] = {"", "R", "E", "U"};
const char* const kTiposFactura[] = {"", "FC", "FA"};
const char* const kClases[] = {"", "OO", "OR", "OC", "CO", "CR", "CC"};
const char* const kMetodos[] = {"", "01", "02", "03", "04"};

// The first row of file 912 whose field Indice holds Valor, and its field
// Campo; "" when there is none, or when the table cannot answer (a
// conversion never raises).
QString CampoPais(const QString& Indice, const QString& Valor, const QString& Campo) {
    // A blank key never reaches the query, so it cannot match a country row whose field is blank.
    if (Valor.trimmed().isEmpty()) return QString();
    try {
        if (!LeerRegistroTexto(kPaises, Indice, Valor)) return QString();
        QVariant v;
        // This call gets no key: it depends on the record that LeerRegistroTexto has just read, so
        // the two must stay in this order.
        LeerCampoFichero(kPaises, Campo, v);
        return v.toString();
    } catch (const db::ErrorBD&) {
        return QString();
    }
}

}  // namespace

QString CodigoTipoPersona(TTipoPersona t) { return Codigo(kPersonas, t); }
QString CodigoTipoResidencia(TTipoResidencia t) { return Codigo(kResidencias, t); }
QString CodigoTipoFactura(TTipoFactura t) { return Codigo(kTiposFactura, t); }
QString CodigoClaseFactura(TClaseFactura t) { return Codigo(kClases, t); }
QString CodigoMetodoRectificacion(TMetodoRectificacion t) { return Codigo(kMetodos, t); }
// The code is the enumerator's own number after a fixed "0": trolFiscal gives "01" and trolEmisor,
// 9, gives "09". The scheme holds for one-digit values only; a tenth role would come out as "010".
QString CodigoRolCentro(TRolCentrosAdministrativos t) {
    return t > trolNone && t <= trolEmisor ? QStringLiteral("0%1").arg(int(t)) : QString();
}
TTipoPersona TipoPersonaDeCodigo(const QString& c) { return TTipoPersona(DeCodigo(kPersonas, c)); }
TTipoResidencia TipoResidenciaDeCodigo(const QString& c) { return TTipoResidencia(DeCodigo(kResidencias, c)); }
TTipoFactura TipoFacturaDeCodigo(const QString& c) { return TTipoFactura(DeCodigo(kTiposFactura, c)); }
TClaseFactura ClaseFacturaDeCodigo(const QString& c) { return TClaseFactura(DeCodigo(kClases, c)); }

void InicializarCabeceraXML(TCabeceraXMLFacturaE& Cabecera) { Cabecera = TCabeceraXMLFacturaE{}; }
void InicializarDireccionEspana(TDireccionEspana& Direccion) { Direccion = TDireccionEspana{}; }
void InicializarDireccionExtranjero(TDireccionExtranjero& Direccion) { Direccion = TDireccionExtranjero{}; }
void InicializarDatosContacto(TDatosContacto& Contacto) { Contacto = TDatosContacto{}; }

// The assignment already resets the nested records and empties Centros. The calls after it change
// the result only if one of those initialisers comes to set something other than the member
// defaults.
void InicializarParte(TParteXMLFacturaE& Parte) {
    Parte = TParteXMLFacturaE{};
    InicializarDireccionEspana(Parte.PersonaJuridica.Direccion);
    InicializarDireccionExtranjero(Parte.PersonaJuridica.DireccionExtranjero);
    InicializarDatosContacto(Parte.PersonaJuridica.contacto);
    InicializarDireccionEspana(Parte.PersonaFisica.Direccion);
    InicializarDireccionExtranjero(Parte.PersonaFisica.DireccionExtranjero);
    InicializarDatosContacto(Parte.PersonaFisica.Contacto);
}

void InicializarImpuesto(TTipoImpuesto& Impuesto) { Impuesto = TTipoImpuesto{}; }
void InicializarDescuento(TDescuentoFactura& Descuento) { Descuento = TDescuentoFactura{}; }
void InicializarLinea(TDetFacturae& Linea) { Linea = TDetFacturae{}; }
void InicializarVencimiento(TVencimiento& Vencimiento) { Vencimiento = TVencimiento{}; }

// The defaults go in after the assignment, which would otherwise wipe them. The lists of lines,
// taxes and instalments end up empty.
void InicializarFactura(TFacturaE& Factura) {
    Factura = TFacturaE{};
    TCabFacturaE& c = Factura.CabeceraFacturae;
    c.TipoDocumento = tfacturaCompleta;
    c.ClaseFactura = tcfacOriginal;
    c.Moneda = QStringLiteral("EUR");
    c.MonedaImpuesto = QStringLiteral("EUR");
    c.Idioma = QStringLiteral("es");
}

void InicializarDatosFirma(TDatosFirmaFacturaE& Datos) { Datos = TDatosFirmaFacturaE{}; }

void FechaATextoXML(int Fecha, QString& Texto) {
    if (Fecha <= 0) {
        Texto.clear();
        return;
    }
    // The date is split by integer division and padded with zeros: 20240305 gives 2024, 3 and 5,
    // hence "2024-03-05".
    Texto = QStringLiteral("%1-%2-%3")
                .arg(Fecha / 10000, 4, 10, QLatin1Char('0'))
                .arg(Fecha / 100 % 100, 2, 10, QLatin1Char('0'))
                .arg(Fecha % 100, 2, 10, QLatin1Char('0'));
}

// Undoes FechaATextoXML by dropping the separators: "2024-03-05" becomes "20240305" and then the
// integer. The year must come first in the text for the result to be a yyyymmdd date.
int FechaDeTextoXML(const QString& Texto) {
    QString t = Texto.trimmed();
    t.remove(QLatin1Char('/')).remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    return ValorEntero(t);
}

void NumeroATextoXML(int Decimales, QString& Texto, double x) {
    if (Decimales < 0) Decimales = 0;
    // Rounding works on the absolute value so that both signs round alike: -2.5 with 0 decimals
    // becomes 3 and then "-3". It is done before formatting, which leaves QString::number an
    // already rounded value to print.
    const double r = Redondear(Decimales, std::fabs(x));
    Texto = QString::number(r, 'f', Decimales);
    if (x < 0) Texto.prepend(QLatin1Char('-'));
}

double RealDeTextoXML(const QString& Texto) {
    // Read in the C locale, whatever the user's locale is; a "," counts as
    // the decimal mark too, as the program's own conversion takes it.
    bool ok = false;
    const double v = Texto.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// The result can go straight into NombrePaisFiscal: an empty code gives an empty name there
// without a query.
void PaisFiscalDeISO3(const QString& ISO3, QString& Pais) {
    Pais = CampoPais(QStringLiteral("ISO3"), ISO3, QStringLiteral("PAIFIS"));
}

void NombrePaisFiscal(const QString& Pais, QString& Nombre) {
    Nombre = CampoPais(QStringLiteral("PAIFIS"), Pais, QStringLiteral("NOM"));
}

}  // namespace vkt
