#pragma once
// The e-invoice records of one Facturae file (header, seller, buyer, invoices
// with their lines, taxes, discounts and instalments, the signer's request and
// answer), their initialisation, the value conversions shared by the writer
// and the reader, the writer GenerarFicheroFacturae and the reader
// LeerFicheroFacturae. Every operation appends its remarks to a TErrores list
// and never raises.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "einvoice/ErroresFacturae.h"

namespace vkt {

enum TTipoParte { tpaNone, tpaEmisor, tpaReceptor };
enum TTipoFirma { tfNone, tfIndividual, tfGrupo };
enum TOperacionFirma { tOpfFirmar, tOpfValidar };
enum TTipoPersona { tpNone, tpFisica, tpJuridica };
enum TTipoResidencia { trNone, trResidente, trExtranjero, trResidenteUE };
enum TTipoFactura { tfacturaNone, tfacturaCompleta, tfacturaSimplificada };
enum TClaseFactura {
    tcfacNone,
    tcfacOriginal,
    tcfacRectificativa,
    tcfacRecapitulativa,
    tcfacOriginalCopia,
    tcfacRectificativaCopia,
    tcfacRecapitulativaCopia
};
enum TMetodoRectificacion { tmrNone, tmrIntegra, tmrDiferencias, tmrDescuentoVolumen, tmrAutorizadas };
enum TExtensionFichero { textXML, textXSIG };
enum TRolCentrosAdministrativos {
    trolNone,
    trolFiscal,
    trolReceptor,
    trolPagador,
    trolComprador,
    trolCobrador,
    trolVendedor,
    trolReceptorpago,
    trolReceptorcobro,
    trolEmisor
};

// The Facturae code of each value ("" for the none values); and back, the
// value of a code (none for a code that is not one of them).
QString CodigoTipoPersona(TTipoPersona t);
QString CodigoTipoResidencia(TTipoResidencia t);
QString CodigoTipoFactura(TTipoFactura t);
QString CodigoClaseFactura(TClaseFactura t);
QString CodigoMetodoRectificacion(TMetodoRectificacion t);
QString CodigoRolCentro(TRolCentrosAdministrativos t);
TTipoPersona TipoPersonaDeCodigo(const QString& Codigo);
TTipoResidencia TipoResidenciaDeCodigo(const QString& Codigo);
TTipoFactura TipoFacturaDeCodigo(const QString& Codigo);
TClaseFactura ClaseFacturaDeCodigo(const QString& Codigo);

struct TDireccionEspana {
    QString Direccion;
    int Postal = 0;
    QString Poblacion;
    QString Provincia;
    QString Pais;
};

struct TDireccionExtranjero {
    QString Direccion;
    QString PobPostal;
    QString Provincia;
    QString Pais;
};

struct TDatosContacto {
    QString Telefono;
    QString Fax;
    QString Web;
    QString Mail;
    QString PersonaContacto;
};

struct TCentros {
    QString Numero;
    TRolCentrosAdministrativos Rol = trolNone;
    QString NombreResponsable;
    QString Ape1Responsable;
    QString Ape2Responsable;
    TDireccionEspana Direccion;
    TDireccionExtranjero DireccionExtranjero;
    TDatosContacto Contacto;
    QString DescripcionCentro;
};

struct TPersonaJuridica {
    QString RazonSocial;
    QString NombreComercial;
    QString LibroRegistro;
    QString RegistoMercantil;
    QString HojaRegistro;
    QString FolioRegistro;
    QString SeccionRegistro;
    QString tomoRegistro;
    QString OtrosDatosRegistrales;
    TDireccionEspana Direccion;
    TDireccionExtranjero DireccionExtranjero;
    TDatosContacto contacto;
};

struct TPersonaFisica {
    QString Nombre;
    QString Apellido1;
    QString Apellido2;
    TDireccionEspana Direccion;
    TDireccionExtranjero DireccionExtranjero;
    TDatosContacto Contacto;
};

struct TParteXMLFacturaE {
    TTipoParte TipoParte = tpaNone;
    TTipoPersona TipoPersona = tpNone;
    TTipoResidencia TipoResidencia = trNone;
    QString NIF;
    bool Administracion = false;
    std::vector<TCentros> Centros;
    TPersonaJuridica PersonaJuridica;
    TPersonaFisica PersonaFisica;
};

struct TCabeceraXMLFacturaE {
    QString Version;
    QString Modalidad;
    QString TipoEmisorFactura;
    QString IdentificacionLote;
    int NFacturasIncluidas = 0;
    double TotalFacturas = 0;
    double TotalFacturasEuros = 0;
    double TotalAPagar = 0;
    double TotalAPagarEuros = 0;
    double TotalAEjecutar = 0;
    double TotalAEjecutarEuros = 0;
    QString Divisa;
};

struct TTipoImpuesto {
    std::uint8_t TipoImpuesto = 0;
    double Porcentaje = 0;
    double Base = 0;
    double Basedivisa = 0;
    double Cuota = 0;
    double CuotaDivisa = 0;
    double PorRecargo = 0;
    double CuotaRecargo = 0;
    double CuotaRecargoDivisa = 0;
    bool Exenta = false;
    QString TxtExenta;
};

struct TDescuentoFactura {
    QString ConceptoDescuento;
    double Porcentaje = 0;
    double Importe = 0;
};

struct TRetencionNoFiscal {
    QString Motivo;
    double Porcentaje = 0;
    double Importe = 0;
};

struct TSuplidos {
    TTipoPersona TipoEmisor = tpNone;
    TTipoResidencia TipoResidenciaEmisor = trNone;
    QString IdFiscalEmisor;
    TTipoPersona TipoReceptor = tpNone;
    TTipoResidencia TipoResidenciaReceptor = trNone;
    QString IdFiscalReceptor;
    double Importe = 0;
};

struct TVencimiento {
    int Fecha = 0;
    double Importe = 0;
    QString FormadePago;
    QString IBAN;
    QString NumeroCuenta;
    QString CodigoEntidad;
    QString CodigoSucursal;
    QString SWIFT;
};

struct TDetFacturae {
    QString CodigoArticulo;
    QString Descripcion;
    double Cantidad = 0;
    QString UnidadMedida;
    double Precio = 0;
    double ImporteBruto = 0;
    std::vector<TDescuentoFactura> Descuento;
    double ImporteNeto = 0;
    std::vector<TTipoImpuesto> Impuesto;
    std::vector<TTipoImpuesto> Retencion;
};

struct TCabFacturaE {
    QString Numero;
    QString Serie;
    TTipoFactura TipoDocumento = tfacturaNone;
    TClaseFactura ClaseFactura = tcfacNone;
    QString NFacRectifica;
    QString SerieFacRectifica;
    QString CodigoMotivo;
    QString DesMotivo;
    int FechaInicialRectifica = 0;
    int FechaFinalRectifica = 0;
    TMetodoRectificacion CriterioRectificacion = tmrNone;
    int FechaExpedicion = 0;
    int FechaOperacion = 0;
    QString CodigoPostalExpedicion;
    QString LugarExpedicion;
    int PeriodoFacturacionIni = 0;
    int PeriodoFacturacionFin = 0;
    QString Moneda;
    double TipoCambio = 0;
    int FechaTipoCambio = 0;
    QString MonedaImpuesto;
    QString Idioma;
    std::vector<TTipoImpuesto> Impuesto;
    std::vector<TTipoImpuesto> Retencion;
    std::vector<TDescuentoFactura> Descuento;
    std::vector<TSuplidos> Suplidos;
    double ImporteBruto = 0;
    double TotalDescuentos = 0;
    double ImporteNeto = 0;
    double TotalImpuestos = 0;
    double TotalRetenciones = 0;
    double TotalSuplidos = 0;
    double TotalFactura = 0;
    double TotalAPagar = 0;
    double TotalAEjecutar = 0;
    TRetencionNoFiscal RetencionNoFiscal;
    std::vector<TVencimiento> Vencimientos;
};

struct TFacturaE {
    TCabFacturaE CabeceraFacturae;
    std::vector<TDetFacturae> DetalleFacturae;
};

using TFacturasXMLFacturaE = std::vector<TFacturaE>;

struct TDatosFirmaFacturaE {
    TOperacionFirma Operacion = tOpfFirmar;
    TTipoFirma TipoFirma = tfIndividual;
    TExtensionFichero Extension = textXML;
    QString FicheroXML;
    int TipoCertificado = 0;
    QString NumSerieCertificado;
    QString FicheroCertificado;
    QString PasswordCertificado;
    int NErrores = 0;
    QStringList FicheroConError;
    QStringList MensajeError;
    QString NombreCertificado;
    int FechaFirma = 0;
    int HoraFirma = 0;
    int FechaValidez = 0;
    int HoraValidez = 0;
};

void InicializarCabeceraXML(TCabeceraXMLFacturaE& Cabecera);
void InicializarDireccionEspana(TDireccionEspana& Direccion);
void InicializarDireccionExtranjero(TDireccionExtranjero& Direccion);
void InicializarDatosContacto(TDatosContacto& Contacto);
void InicializarParte(TParteXMLFacturaE& Parte);
void InicializarImpuesto(TTipoImpuesto& Impuesto);
void InicializarDescuento(TDescuentoFactura& Descuento);
void InicializarLinea(TDetFacturae& Linea);
void InicializarVencimiento(TVencimiento& Vencimiento);
// Every field empty or 0, except a complete ordinary invoice in euros, in
// Spanish.
void InicializarFactura(TFacturaE& Factura);
void InicializarDatosFirma(TDatosFirmaFacturaE& Datos);

// A yyyymmdd date as "yyyy-mm-dd"; "" for 0 or less.
void FechaATextoXML(int Fecha, QString& Texto);
// The text trimmed, without any "/", "." or "-", as an integer (0 when it is
// not a number). The parts are not reordered.
int FechaDeTextoXML(const QString& Texto);
// x with exactly Decimales decimals after a ".", its absolute value rounded
// halves away from zero; "-" in front when x is negative, even when it rounds
// to zero.
void NumeroATextoXML(int Decimales, QString& Texto, double x);
// An XML number ("." decimals, "," taken as well), whatever the user's
// locale; 0 when empty or not a number.
double RealDeTextoXML(const QString& Texto);
// The program's country code of an ISO alpha-3 code, through the countries
// file 912; "" for an empty code or one the file does not hold.
void PaisFiscalDeISO3(const QString& ISO3, QString& Pais);
// The name of a program country code in the countries file 912; "" when not
// there.
void NombrePaisFiscal(const QString& Pais, QString& Nombre);

// Writes Fichero (overwritten) from the records, Facturae version
// Cabecera.Version, checking the data as it goes: every problem is a message
// in Errores (emptied first) and the file is written all the same.
void GenerarFicheroFacturae(const QString& Fichero, const TCabeceraXMLFacturaE& Cabecera,
                            const TParteXMLFacturaE& Vendedor, const TParteXMLFacturaE& Comprador,
                            const TFacturasXMLFacturaE& Facturas, TErrores& Errores);

// Reads a received Facturae file into the records; Errores (emptied first)
// lists every problem met. Outside input: no DTD is loaded, no entity is
// expanded and nothing is fetched from the network.
void LeerFicheroFacturae(const QString& Fichero, TCabeceraXMLFacturaE& Cabecera, TParteXMLFacturaE& Vendedor,
                         TParteXMLFacturaE& Comprador, TFacturasXMLFacturaE& Facturas, TErrores& Errores);

}  // namespace vkt
