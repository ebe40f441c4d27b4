#pragma once
// The parameters every part of the program decides its behaviour by: one
// record per process, filled by CargarParametrosPrograma from the workstation
// parameter keys and records 1 to 3 of the company parameters (data file 16).
// Readers read its fields directly; only the loader (and the two writers the
// parameters form and the loyalty points are) change it.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/ServicioUsuarios.h"

namespace vkt {

// Till-ticket print options.
struct RImpresionTicket {
    bool Telefono = false;
    bool NArticulos = false;
    bool CodigoBarras = false;
    bool VendedorTicket = false;
    std::array<QString, 3> Notas;
    int Copias = 1;
};

// The company's identity.
struct RDatosEmpresa {
    QString NIF, Nombre, Apellido1, Apellido2, NombreComercial;
    int TipoPersona = 0;
    int TipoResidencia = 0;
    QString Direccion;
    int Postal = 0;
    QString Poblacion, Provincia, Pais, Telefono, Fax, Web, Mail, RegistroTexto;
    QString Registro, Libro, Hoja, Folio, Seccion, Tomo;
};

struct RParametrosActual {
    // ---- workstation ----
    QString SerieAlbaranesClientes, SerieFacturasClientes, SerieAlbaranesProveedores, SerieFacturasProveedores;
    QString SerieTpv;
    int AlmacenDefecto = 0;
    // ---- history pages ----
    bool SiHistoricoCli = false;
    bool VPresupuestosCli = false, VPedidosCli = false, VAlbaranesCli = false, VFActurasCli = false,
         VRecibosCli = false;
    bool SiHistoricoPro = false;
    bool VPedidosPro = false, VAlbaranesPro = false, VFActurasPro = false, VRecibosPro = false;
    // ---- documents ----
    int TipoIVADefecto = 0;
    bool ComprasConIVA = false;
    bool IVAProveedorCompras = false;  // the supplier's VAT type applies to purchase lines
    bool VentasConMemo = false, ComprasConMemo = false, SoloDesExtensa = false;
    bool VisualizarUltimasVentas = false, VisualizarUltimasVentasPresupuesto = false;
    bool VisualizarPedPendienteEnCompras = false, VisualizarExistenciasVentas = false;
    int TipoComision = 0;
    int NumMesesPMedio = 12;
    // ---- accounting link ----
    bool NuevoEnlace = false;
    QString BaseContabilidad;
    QString DiscoContabilidad;
    bool EnlaceContabilidadWeb = false;
    int TipoEnlaceContable = 1;
    // ----
    int MetodoAsignacionLotes = 0;
    bool ProformasNumeradas = false;
    int DecimalesBrutoDefecto = 2;
    int DecimalesPVPDefecto = 2;
    int TipoEcotasa = 1;
    bool SiCriteriodeCaja = false;
    QString ContrasenaRiesgo;
    int CopiasAlb = 1, CopiasFac = 1, CopiasPRE = 1, CopiasPED = 1;
    int ModeloImpreso = 0;
    bool PedidoValorado = false, AlbaranValorado = false;
    bool PresupuestoConFotoGen = false;
    bool SIPDF = false, SiMail = false;
    bool ImprimirCabecera = true;
    bool SiimpRepresentante = false;
    bool ImpLotesEnFacturas = false, NoImpCantidadLotes = false;
    bool EnvioOutLook = false, AutoEnviar = false;
    // ---- printers and till peripherals (workstation) ----
    QString NomImpresoraTicket;
    int IndiceimpresoraTicket = -1;
    QString NomImpresoraTarjetaFidelizacion;
    int IndiceImpresoraTarjetaFidelizacion = -1;
    QString NomImpresoraEtiquetasProductos;
    int IndiceImpresoraEtiquetasProductos = -1;
    QString NomImpresoraEtiquetasClientes;
    int IndiceImpresoraEtiquetasClientes = -1;
    std::array<int, 3> CaracterEscapeCorte{};
    std::array<int, 5> CaracterEscapeAperturaCajon{};
    QString CaracteresEscapeCorte;
    QString CaracteresEscapeAperturaCajon;
    int PuertoVisor = 0;
    QString TextoLineaVisor1, TextoLineaVisor2;
    // ---- modules ----
    bool SIRepresentantes = false, SiMultialmacen = false, SiUtilizacionTPV = false;
    bool SiUtilizacionTarjetaFidelizacion = false, SiMultiTienda = false, SiCobrosPorAlbaranes = false;
    bool SiKIT = false, SiPanaderias = false, SiFacturasComerciales = false, SiAnalitica = false;
    bool SiRiesgos = false, SiEcotasa = false, SiTasaCarnica = false, SiTransporte = false;
    bool SiTrazabilidad = false, SiIgualas = false, SIUtilizarEDI = false;
    bool SiLotesAutomaticos = false, SiFechaCadLotes = false, SIImpresoPorSerie = false;
    bool SiTiendaOnline = false, SiFacturae = false, SiExtensionXSIG = false;
    int FormatoFacturae = 0;
    // ---- till ----
    int TiendaDefecto = 0;
    int ClienteDefectoTPV = 0;
    int CodigosCajon = 0;
    int VendedorDefecto = 0;
    int FormaPagoTPV = 0;
    // ---- online shop ----
    int PlataformaTiendaOnline = 0;
    QString URLTiendaOnline;
    QString ApikeyTiendaOnline;
    // The shop is reached by plain HTTP (the key then travels in the clear);
    // HTTPS otherwise.
    bool HTTPTiendaOnline = false;
    bool SubidaAutomaticaTiendaOnline = false;
    bool ExistenciasRealesTiendaOnline = false;
    double PorExitenciasTiendaOnline = 0;
    QString SerieAlbaranesTiendaOnline, SerieFacturasTiendaOnline;
    int TarifaTiendaOnline = 0;
    // ---- till options ----
    QString ContrasenaCierre;
    QString ContrasenaTPV;
    bool DirectoTPV = false;
    bool CodigoBarrasTicket = false;
    bool IncluirCobroEnCierre = false;
    double ImporteMaximoAgrupacion = 0;
    bool SiVales = false;
    int CopiasVales = 0, ValidezVales = 0;
    int CaducidadPuntos = 0;
    double PuntosIniciales = 0, PuntosPorEuro = 0, EurosPorPunto = 0;
    // ---- Facturae folders (workstation) ----
    QString RutaFacturaeEmitidas, RutafacturaeRecibidas;
    RImpresionTicket ImpresionTicket;
    RDatosEmpresa DatosEmpresa;
};

// The one record of the process.
RParametrosActual& ParametrosActual();

// ---- the account service of the family (cloud accounting link) ----

// The client the cloud sign-in of the accounting link asks (not owned);
// nullptr, the default, takes the service client of the installation.
void EstablecerClienteCuentas(IUsuarios* Cliente);
// The client to ask: the one set, else a new client of the installation,
// kept in Propio while the caller uses it.
IUsuarios* ClienteCuentas(std::unique_ptr<IUsuarios>& Propio);

// ---- what the loader asks of the rest of the system ----

struct ServiciosParametros {
    // The printer names of the system, in order (unset: the print spooler's).
    std::function<QStringList()> ListaImpresoras;
    // The photo flag of the layout file of a print model; nothing when the
    // file does not exist (unset: no print-model files are known).
    std::function<std::optional<bool>(int Modelo)> FotoModeloImpreso;
};
ServiciosParametros& ServiciosCargaParametros();

// Recomputes the whole record from the workstation keys and data file 16;
// creates records 2 and 3 of data file 16, warehouse 1 and shop 1 when
// missing, and links the accounting application.
void CargarParametrosPrograma();

// The characters of an escape sequence: a code is taken when it is not 0 or
// when the next one is not 0; the last only when it is not 0.
QString SecuenciaEscape(const int* Codigos, int n);

}  // namespace vkt
