#pragma once
// The records and enumerations the posting screens fill for the accounting
// link: one sub-account to create, one journal entry (header and line) and
// one invoice to post, with the withholding accounts of the family's own
// numbering.
#include <QString>
#include <array>

namespace vkt {

enum TiposdeCuentas { ctNinguna = 0, ctCliente = 1, ctProveedor = 2 };
enum TiposdeFacturas { tfEmitida = 0, tfRecibida = 1 };
enum GruposdeFacturas {
    gfInterior = 0,
    gfIntracomunitaria = 1,
    gfImporExpor = 2,
    gfBienesInversion = 3,
    gfCertificacion = 4,
    gfIntraServicios = 5,
    gfSujetoPasivo = 6,
    gfIntraBInversion = 7,
    gfImporBInversion = 8,
    gfAgraria = 9
};
enum TiposdeRetencion {
    trNinguna = 0,
    trProfesionales = 1,
    trAlquileres = 2,
    trOtras = 3,
    trAgricultores = 4,
    trModulos = 5,
    trAlquileresNegocio = 6
};

// Withholding accounts used when the accounting tables are addressed by their
// own numbers; nothing in this program fills them.
struct RegistroParametrosCon {
    QString CuentaRetenModulos;
    QString CuentaRetenAlquileresNegEmi;
    QString CuentaRetenAlquileresNegRec;
    QString CuentaRetenProfesionalesEmi;
    QString CuentaRetenProfesionalesRec;
    QString CuentaRetenAlquileresLocEmi;
    QString CuentaRetenAlquileresLocRec;
};
RegistroParametrosCon& ParametrosCon();

// One sub-account to create: NCuenta, or Cuenta (430) followed by Numero.
struct RegistroCuenta {
    QString NCuenta;
    int Cuenta = 0;
    int Numero = 0;
    QString Nombre, Nif, Comercial, Direccion;
    int Postal = 0;
    QString Poblacion, Provincia, Telefono;
    TiposdeCuentas Tipo = ctNinguna;
    bool NoRegrabar = false;
};
void InicializarRegistroCuenta(RegistroCuenta& R);

// One journal-entry header.
struct RegistroMaestro {
    QString Periodo;
    QString Serie;
    int Documento = 0;
    int Fecha = 0;
    QString Concepto;
    double Importe = 0;
    bool Doble = false;
    int Tipo = 0;
    QString Referencia;
    int TipoIntroduccion = 0;
    int CodigoTesoreria = 0;
    int LineasDetalle = 0;
    int LineasAnalitica = 0;
    int LineasObras = 0;
    QString GrupoExplotacion;
    int SubGrupoExplotacion = 0;
    QString TablaExplotacion;
    QString SubcuentaExplotacion;
    double ImporteExplotacion = 0;
    bool Simulacion = false;
    QString TextoIncidencias;
};
void InicializarRegistroMaestro(RegistroMaestro& R);

inline constexpr int kEntradasDetalle = 100;

// One journal-entry line with its analytic and works distribution (entries
// numbered from 0 here; an entry counts when its amount is not zero).
struct RegistroDetalle {
    QString Periodo;
    QString Serie;
    int Documento = 0;
    int Linea = 0;
    int Fecha = 0;
    QString Cuenta;
    QString Concepto;
    double Debe = 0;
    double Haber = 0;
    QString Contra;
    bool Doble = false;
    int Tipo = 0;
    QString Referencia;
    QString Tercero;
    bool CrearCuenta = false;
    QString NombreCuenta;
    std::array<QString, kEntradasDetalle> GrupoAnalitica;
    std::array<int, kEntradasDetalle> SubgrupoAnalitica{};
    std::array<QString, kEntradasDetalle> TablaAnalitica;
    std::array<double, kEntradasDetalle> ImporteAnalitica{};
    std::array<QString, kEntradasDetalle> SociedadObras;
    std::array<int, kEntradasDetalle> ObraObras{};
    std::array<int, kEntradasDetalle> CapituloObras{};
    std::array<int, kEntradasDetalle> SubcapituloObras{};
    std::array<int, kEntradasDetalle> TablaObras{};
    std::array<double, kEntradasDetalle> ImporteObras{};
};
void InicializarRegistroDetalle(RegistroDetalle& R);

// One issued or received invoice to post. The lists are numbered from 1, as
// their callers number them: entry 0 is never read.
struct RegistroFactura {
    TiposdeFacturas Tipo = tfEmitida;
    GruposdeFacturas Grupo = gfInterior;
    bool Anticipos = false;
    bool Rectificativa = false;
    QString Periodo;
    QString Serie;
    int Documento = 0;
    int Fecha = 0;
    QString Factura;
    QString Concepto;
    bool Doble = false;
    QString CuentaCP;
    QString NombreCP, CifCP, ComercialCP, DomicilioCP;
    int PostalCP = 0;
    QString PoblacionCP, ProvinciaCP, TelefonoCP;
    int FechaFactura = 0;
    int ClaveOper = 0;
    bool Intra340 = false;
    bool Prorrata = false;
    bool Metalico = false;
    bool Inmueble = false;
    double ImpProrrata = 0;
    QString ProvAduana;
    QString NumeroDUA;
    double TotalDebe = 0;
    double TotalHaber = 0;
    int NumFacturasAgrupacion = 0;
    QString PrimeraFactura, UltimaFactura;
    double Suplidos = 0;
    double Total = 0;
    bool SoloChequeoAsiento = false;
    bool VienedeFacturas = false;
    bool NoCrearCuenta = false;
    TiposdeRetencion TipoRetencion = trNinguna;
    bool DesglosarRetencion = false;
    QString CuentaRetencion;
    double BaseRetencion = 0, PorcentajeRetencion = 0, CuotaRetencion = 0;
    QString Justificante;
    QString Tercero;
    QString TipoVencimiento;
    QString CuentaCobroPago;
    double ImporteDtoPP = 0;
    QString SubcuentaDtoPP;
    std::array<QString, 101> SubcuentaGI;
    std::array<QString, 101> ConceptoGI;
    std::array<double, 101> ImporteGI{};
    std::array<double, 5> BaseIVA{}, PorcentajeIVA{}, CuotaIVA{};
    std::array<double, 5> BaseRecargo{}, PorcentajeRecargo{}, CuotaRecargo{};
    std::array<QString, 21> GrupoExplotacion;
    std::array<int, 21> SubgrupoExplotacion{};
    std::array<QString, 21> TablaExplotacion;
    std::array<QString, 21> SubcuentaExplotacion;
    std::array<double, 21> ImporteExplotacion{};
    std::array<int, 21> OrganismoJustificacion{}, ProgramaJustificacion{}, SubprogramaJustificacion{},
        EstadoJustificacion{};
    std::array<QString, 21> SubcuentaJustificacion;
    std::array<double, 21> ImporteJustificacion{};
    std::array<int, 31> DiasVencimiento{};
    std::array<int, 31> FechaVencimiento{};
    std::array<double, 31> ImporteVencimiento{};
    double PorIVADeducible = 0;
    bool Simulacion = false;
    QString TextoIncidencias;
};
void InicializarRegistroFactura(RegistroFactura& R);

}  // namespace vkt
