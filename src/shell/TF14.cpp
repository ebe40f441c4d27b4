#include "shell/TF14.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/Aplicacion.h"
#include "data/Configuracion.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/Poblaciones.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Impresora.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosEmpresa.h"
#include "controls/Ruta.h"
#include "shell/DialogosParametros.h"
#include "shell/DisenadorImpresos.h"
#include "shell/TF00.h"

namespace vkt {

namespace {

const QChar kSep(0x00FF);
constexpr int kFicheroArticulos = 9;

const BotonesBarra kBotonesParametros{1, 0, 0, 0, {{1, "Diskette", "Grabar registro"}}};

// A row that the form's handlers keep in record N of the parameters file.
CampoFormulario Registro(int N, CampoFormulario c) {
    c.Guarda.Registro = N;
    return c;
}
// A row kept in workstation parameter N (the record's value stands while
// the workstation has none, when the row is also bound to the bar).
CampoFormulario Puesto(int N, CampoFormulario c) {
    c.Guarda.Puesto = N;
    return c;
}
// Every row of the pages with the captions of the parameters, and a text
// box as long as its text within the 190 pixels the caption leaves: a
// company name is read whole, not from its middle.
std::vector<CampoFormulario> Pagina14(std::vector<CampoFormulario> t) {
    for (CampoFormulario& c : t) {
        c.AnchoTitulo = std::max(c.AnchoTitulo, 220);
        if (c.Clase == TeEdit) c.Ancho = std::clamp(c.Longitud * 7 + 8, 40, 190);
    }
    return t;
}

// The switches whose change rebuilds the menus.
constexpr const char* kCambianMenu[] = {
    "UltVtasPresupuesto", "UltVentaCliente", "DesExtensaVentas", "DesExtensaCompras", "SIKit", "SIPanaderias",
    "SiUtilizacionIgualas", "SiFacturasComerciales", "ImpresoPorSerie", "SiMultialmacen", "SiRepresentantes", "TipoComision",
    "SiutilizacionTPV", "ControlRiesgos", "SiCobroPorAlbaranes", "SiEcotasa", "CalculoEcotasa", "TasaCarnica",
    "SIUtilizarEDI", "SIAnalitica", "SiUtilizacionTarjetaFidelizacion", "SiMultitienda", "Vales", "SiTiendaOnline"};

const std::pair<const char*, QStringList> kOpciones[] = {
    {"TipoPersona", {QStringLiteral("Persona física"), QStringLiteral("Persona jurídica")}},
    {"TipoResidencia",
     {QStringLiteral("Residente"), QStringLiteral("Residente en la Unión Europea"), QStringLiteral("Extranjero")}},
    {"ModeloImpresion", {QStringLiteral("Modelo Estandar"), QStringLiteral("Modelo Personalizado")}},
    {"TipoComision", {QStringLiteral("Sobre documento"), QStringLiteral("Por condiciones")}},
    {"CalculoEcotasa", {QStringLiteral("Por unidad"), QStringLiteral("Por peso")}},
    {"PlataformaTiendaOnline", {QStringLiteral("Genérica")}},
    {"ProveedorEDI", {QStringLiteral("Proveedor 1"), QStringLiteral("Proveedor 2")}},
    {"TipoBDConta", {QStringLiteral("Normal"), QStringLiteral("B.D. Cloud"), QStringLiteral("B.D. Local")}},
};

// The printer combos of the peripherals page (caption and combo), in the
// grid rows under its twelve fields.
struct ImpresoraPagina {
    const char* Titulo;
    const char* Combo;
    int Fila;
};
constexpr std::array<ImpresoraPagina, 4> kImpresoras{{
    {"Facturas simplificadas / tiques", "ComboImpresorasTicket", 12},
    {"Tarjetas de fidelización", "ComboImpresorasTarjetasFidelizacion", 13},
    {"Etiquetas de productos", "ComboImpresorasEtiquetasProductos", 14},
    {"Etiquetas postales", "ComboImpresorasEtiquetasPostales", 15},
}};
constexpr int kFilaNombreBD = 13;  // under the thirteen fields of the accounting page

// The buttons that open the parameter dialogs: page and grid cell.
struct BotonPagina {
    QPushButton* TF14::*Boton;
    const char* Nombre;
    const char* Texto;
    int Pagina, Fila, Columna;
};
const BotonPagina kBotonesPaginas[] = {
    {&TF14::BotonRegistroMercantil, "BotonRegistroMercantil", "Registro mercantil", 0, 19, 0},
    {&TF14::BotonConfiguracion, "BotonConfiguracion", "CONFIGURACION", 0, 19, 1},
    {&TF14::BotonHistoricoCli, "BotonHistoricoCli", "Histórico clientes", 3, 19, 0},
    {&TF14::BotonHistoricoPro, "BotonHistoricoPro", "Histórico proveedores", 3, 19, 1},
    {&TF14::BotonTrazabilidad, "BotonTrazabilidad", "Trazabilidad", 3, 20, 0},
    {&TF14::Botonfacturae, "Botonfacturae", "Facturae", 3, 20, 1},
};

// The machine's printers (a test may give its own list).
QStringList ListaImpresoras() {
    if (ServiciosCargaParametros().ListaImpresoras) return ServiciosCargaParametros().ListaImpresoras();
    return os::ListaImpresoras();
}

}  // namespace

const char* const TF14::Paginas[9] = {"Datos Generales", "Parámetros de Impresión", "Facturación",
                                      "Parametrización", "TPV",  "Tienda Online",
                                      "Configuración EDI", "Periféricos", "Contabilidad"};

const std::vector<CampoFormulario>& TF14::Campos() {
    static const std::vector<CampoFormulario> t = Pagina14({
        // "Datos Generales"
        {"NIF", "NIF", 1, 0, TeEdit, NIF, 14, "N.I.F."},
        Registro(2, {"TipoPersona", "COR3", 0, 0, TeOpciones, Entero, 0, "Tipo Persona"}),
        Registro(2, {"TipoResidencia", "FUN3", 0, 0, TeOpciones, Entero, 0, "Tipo Residencia"}),
        {"Nombre", "NOM", 1, 0, TeEdit, Texto, 50, "Razón social"},
        Registro(2, {"Apellido1", "DIR", 0, 0, TeEdit, Texto, 40, "Apellido 1º"}),
        Registro(2, {"Apellido2", "POB", 0, 0, TeEdit, Texto, 40, "Apellido 2º"}),
        {"NombreComercial", "NCOM", 1, 0, TeEdit, Texto, 50, "Nombre comercial"},
        {"Direccion", "DIR", 1, 0, TeEdit, Texto, 40, "Dirección"},
        {"Postal", "POS", 1, 0, TeEdit, Entero, 5, "C.Postal"},
        {"Poblacion", "POB", 1, 0, TeEdit, Texto, 40, "Población"},
        {"Provincia", "PRO", 1, 0, TeEdit, Texto, 30, "Provincia"},
        Registro(2, {"Pais", "PAIS", 0, 0, TeEdit, Texto, 3, "País"}),
        {"Telefonos", "TEL", 1, 0, TeEdit, Texto, 40, "Teléfonos"},
        {"Fax", "FAX", 1, 0, TeEdit, Texto, 30, "Fax"},
        {"Mail", "MAIL", 1, 0, TeEdit, Texto, 80, "Mail"},
        {"Web", "WEB", 1, 0, TeEdit, Texto, 80, "Página web"},
        {"RegistroMercantil", "REG", 1, 0, TeEdit, Texto, 130, "Registro mercantil"},
        // "Parámetros de Impresión"
        {"ModeloImpresion", "MODIMP", 1, 1, TeOpciones, Entero, 0, "Modelo impresión"},
        {"NumeroImpreso", "NIMP", 1, 1, TeEdit, Entero, 4, "Nº impreso"},
        {"CopiasPresupuestos", "COPPRE", 1, 1, TeEdit, Entero, 2, "Nº copias presupuestos"},
        {"CopiasPedidos", "COPPED", 1, 1, TeEdit, Entero, 2, "Nº copias de pedidos"},
        {"CopiasAlbaranes", "COPALB", 1, 1, TeEdit, Entero, 2, "Nº copias de albaranes"},
        {"CopiasFacturas", "COPFAC", 1, 1, TeEdit, Entero, 2, "Nº copias de facturas"},
        {"PedidoValorado", "PEDVAL", 1, 1, TeCheck, Texto, 1, "Pedido valorado"},
        {"AlbaranValorado", "ALBVAL", 1, 1, TeCheck, Texto, 1, "Albarán valorado"},
        {"NoCabecera", "NOCAB", 1, 1, TeCheck, Texto, 1, "No Imprimir Membrete"},
        {"EnvioOutlook", "SIOUT", 1, 1, TeCheck, Texto, 1, "Envíos a través de OutLook"},
        {"AutoEnviar", "AUTENV", 1, 1, TeCheck, Texto, 1, "AutoEnviar mensaje"},
        {"ImprimirLotesenFactura", "ILOTF", 1, 1, TeCheck, Texto, 1, "Imprimir Nº lotes en factura"},
        {"NoImpCantidadLotes", "NCANL", 1, 1, TeCheck, Texto, 1, "No imprimir cantidad de lotes"},
        {"ImprimirRepresentante", "IREPRE", 1, 1, TeCheck, Texto, 1, "Imprimir representante"},
        // "Facturación"
        {"TituloSeriesVentas", "", 0, 2, TeEtiqueta, Texto, 0, "Series de ventas"},
        Puesto(1, {"SerieAlbaranesClientes", "", 0, 2, TeEdit, Texto, 2, "Serie Albaranes"}),
        Puesto(2, {"SerieFacturasClientes", "", 0, 2, TeEdit, Texto, 2, "Serie facturas"}),
        {"TituloSeriesCompras", "", 0, 2, TeEtiqueta, Texto, 0, "Series de compras"},
        Puesto(3, {"SerieAlbaranesProveedores", "", 0, 2, TeEdit, Texto, 2, "Serie Albaranes"}),
        Puesto(4, {"SerieFacturasProveedores", "", 0, 2, TeEdit, Texto, 2, "Serie facturas"}),
        Puesto(6, {"Almacen", "", 0, 2, TeEdit, Entero, 4, "Almacén Por defecto"}),
        {"Norma", "NOR", 1, 2, TeOpciones, Entero, 0, "Cuaderno bancario"},
        {"RutaNorma19", "RUTN19", 1, 2, TeEdit, Texto, 80, "Ruta disco cuaderno 19"},
        {"RutaNorma58", "RUTN58", 1, 2, TeEdit, Texto, 80, "Ruta disco cuaderno 58"},
        {"LugarLibramiento", "LIB", 1, 2, TeEdit, Texto, 50, "Lugar libramiento de recibos"},
        {"TipoIVA", "IVA", 1, 2, TeEdit, Entero, 2, "Tipo de I.V.A. por defecto"},
        {"BancoPago", "BANPAG", 1, 2, TeEdit, Entero, 4, "Cuenta de pago por defecto"},
        {"BancoCobro", "BANCOB", 1, 2, TeEdit, Entero, 4, "Cuenta de cobro por defecto"},
        {"SiFacturasComerciales", "SIFCOM", 1, 2, TeCheck, Texto, 1, "Utilización de facturas comerciales"},
        // "Parametrización"
        {"NDecimalesBruto", "DECBRU", 1, 3, TeEdit, Entero, 1, "Decimales precio bruto"},
        {"NDecimalesPVP", "DECPVP", 1, 3, TeEdit, Entero, 1, "Decimales P.V.P."},
        {"MesesPrecioMedio", "MESPM", 1, 3, TeEdit, Entero, 2, "Nº meses cálculo precio medio"},
        {"PorcentajeComercial", "POR", 1, 3, TeEdit, Numero, 8, "% Informe comercial"},
        {"SIHistoricoClientes", "HISCLI", 1, 3, TeCheck, Texto, 1, "Histórico en la ficha del cliente"},
        {"SIHistoricoProveedor", "HISPRO", 1, 3, TeCheck, Texto, 1, "Histórico en la ficha del proveedor"},
        {"AvisoExistencias", "AVIEXI", 1, 3, TeCheck, Texto, 1, "Aviso de ventas bajo existencias"},
        {"AvisoStockMinimo", "AVISMI", 1, 3, TeCheck, Texto, 1, "Aviso de ventas bajo stock mínimo"},
        CampoFormulario{"ValoracionNegativa", "VALNEG", 1, 3, TeCheck, Texto, 1, "Incluir valoraciones negativa en informes"}
            .ConTitulo(240),
        {"UltVtasPresupuesto", "ULTVP", 1, 3, TeCheck, Texto, 1, "Precio último presupuesto"},
        {"UltVentaCliente", "ULTVEN", 1, 3, TeCheck, Texto, 1, "Última venta al cliente en albaranes"},
        {"DesExtensaVentas", "DEXTV", 1, 3, TeCheck, Texto, 1, "Descripción extensa en ventas"},
        {"DesExtensaCompras", "DEXTC", 1, 3, TeCheck, Texto, 1, "Descripción extensa en compras"},
        {"IVAProveedor", "IVAPRO", 1, 3, TeCheck, Texto, 1, "Aplicar IVA proveedor en compras"},
        {"SoloDesExtensa", "SOLEXT", 1, 3, TeCheck, Texto, 1, "Solo descripción extensa en movimientos"},
        {"SIKit", "SIKIT", 1, 3, TeCheck, Texto, 1, "Utilización de productos KIT"},
        {"SIPanaderias", "SIPAN", 1, 3, TeCheck, Texto, 1, "Reparto panadería"},
        {"SiUtilizacionIgualas", "SIIGU", 1, 3, TeCheck, Texto, 1, "Utilización de igualas de servicios"},
        {"ImpresoPorSerie", "IMPSER", 1, 3, TeCheck, Texto, 1, "Formato de impreso por serie"},
        {"SiMultialmacen", "SIALM", 1, 3, TeCheck, Texto, 1, "Existencias por almacén"},
        {"SiRepresentantes", "SIREP", 1, 3, TeCheck, Texto, 1, "Representantes en ventas"},
        {"TipoComision", "TIPCOM", 1, 3, TeOpciones, Entero, 0, "Cálculo de comisión de representante"},
        {"SiutilizacionTPV", "SITPV", 1, 3, TeCheck, Texto, 1, "Utilización de TPV"},
        {"SITrazabilidad", "SILOT", 1, 3, TeCheck, Texto, 1, "Utilización de trazabilidad"},
        {"ControlRiesgos", "SIRIES", 1, 3, TeCheck, Texto, 1, "Control de riesgos"},
        Registro(2, {"ContrasenaRiesgo", "CLACIE", 0, 3, TeEdit, Contrasena, 20, "Contraseña"}),
        {"SiCobroPorAlbaranes", "COBALB", 1, 3, TeCheck, Texto, 1, "Cobros por albaranes"},
        {"SiEcotasa", "SIECO", 1, 3, TeCheck, Texto, 1, "Utilización de ecotasa"},
        {"CalculoEcotasa", "IPECO", 1, 3, TeOpciones, Entero, 0, "Cálculo ecotasa"},
        Registro(2, {"TasaCarnica", "SIECO", 0, 3, TeCheck, Texto, 1, "Tasa cárnica"}),
        {"Sitransporte", "SITRA", 1, 3, TeCheck, Texto, 1, "Costes transporte y etiquetas de bultos"},
        {"SIUtilizarEDI", "SIEDI", 1, 3, TeCheck, Texto, 1, "Utilización de EDI"},
        {"SIAnalitica", "SIANA", 1, 3, TeCheck, Texto, 1, "Contabilidad analítica"},
        Registro(2, {"SiFacturae", "SIANA", 0, 3, TeCheck, Texto, 1, "Facturación electrónica"}),
        Registro(2,
                 {"VisualizarExistenciasVentas", "AVIEXI", 0, 3, TeCheck, Texto, 1, "Visualizar existencias en ventas"}),
        // "TPV"
        Puesto(7, {"SerieTPV", "", 0, 4, TeEdit, Texto, 2, "Serie"}),
        Puesto(8, {"Cliente", "", 0, 4, TeEdit, Entero, 8, "Cliente"}),
        Puesto(10, {"Vendedor", "", 0, 4, TeEdit, Entero, 4, "Vendedor"}),
        Puesto(21, {"FormaPago", "", 0, 4, TeEdit, Texto, 3, "Forma Pago"}),
        Puesto(13, {"TiendaDefecto", "", 0, 4, TeEdit, Entero, 4, "Tienda"}),
        Puesto(9, {"TipoApertura", "TIPCAJ", 1, -2, TeEdit, Entero, 2, "T. Apertura"}),
        {"SiUtilizacionTarjetaFidelizacion", "TARFID", 1, 4, TeCheck, Texto, 1, "Tarjetas de fidelización"},
        {"SiMultitienda", "SIMTIE", 1, 4, TeCheck, Texto, 1, "Multitienda"},
        {"Vales", "VALES", 1, 4, TeCheck, Texto, 1, "Vales"},
        {"CopiasDeVales", "CVALES", 1, 4, TeEdit, Entero, 2, "Copias de vales"},
        {"MesesValidez", "MVVAL", 1, 4, TeEdit, Entero, 2, "Meses validez"},
        {"ClaveCierre", "CLACIE", 1, 4, TeEdit, Contrasena, 20, "Contraseña borrado cierre"},
        CampoFormulario{"ImporteMaximoAgrupacion", "IMPAGR", 1, 4, TeEdit, Importe, 10,
                        "Importe Maximo agrupación de tiques para contabilizar"}
            .ConTitulo(330),
        {"ContrasenaTPV", "CONTPV", 1, 4, TeEdit, Contrasena, 20, "Contraseña modificación precios"},
        {"TarifaTPV", "TARTPV", 1, 4, TeEdit, Entero, 1, "Tarifa TPV"},
        {"UnidadesUno", "UNO", 1, 4, TeCheck, Texto, 1, "Unidades 1 por defecto"},
        {"FacturaFormatoTique", "FACTIC", 1, 4, TeCheck, Texto, 1, "Factura formato tique"},
        Registro(2, {"VendedorEnTicket", "TELTIC", 0, 4, TeCheck, Texto, 1, "Vendedor en ticket"}),
        Registro(2, {"CopiasTicket", "COPFAC", 0, 4, TeEdit, Entero, 2, "Copias ticket"}),
        Registro(2, {"CierreConjunto", "ALBVAL", 0, 4, TeCheck, Texto, 1, "Cobros en el cierre"}),
        {"CaducidadPuntos", "CADPUN", 1, 4, TeEdit, Entero, 3, "Caducidad puntos"},
        {"PuntosIniciales", "PUNINI", 1, 4, TeEdit, Numero, 8, "Puntos iniciales"},
        {"PuntosPorEuro", "PUNEUR", 1, 4, TeEdit, Numero, 8, "Puntos por euro"},
        {"EurosPorPunto", "EURPUN", 1, 4, TeEdit, Importe, 8, "Euros por punto"},
        // "Tienda Online"
        Registro(2, {"SiTiendaOnline", "SITPV", 0, 3, TeCheck, Texto, 1, "Tienda online"}),
        Registro(2, {"PlataformaTiendaOnline", "FUN1", 0, 5, TeOpciones, Entero, 0, "Plataforma"}),
        Registro(2, {"UrlTiendaOnline", "RUTPED", 0, 5, TeEdit, Texto, 200, "URL"}),
        Registro(2, {"ApiKeyTiendaOnline", "RUTFAC", 0, 5, TeEdit, Contrasena, 200, "Api Key"}),
        Registro(2, {"HTTPTiendaOnline", "HTTINT", 0, 5, TeCheck, Texto, 1, "Conexión sin cifrar (HTTP)"}),
        Registro(2, {"SubidaAutomaticaTiendaOnline", "AUTENV", 0, 5, TeCheck, Texto, 1, "Subida automática"}),
        Registro(2, {"SerieAlbaranesTiendaOnline", "SERCOB", 0, 5, TeEdit, Texto, 2, "Serie albaranes"}),
        Registro(2, {"SerieFacturasTiendaOnline", "SERREM", 0, 5, TeEdit, Texto, 2, "Serie facturas"}),
        Registro(2, {"ExistenciasRealesTiendaOnline", "DEXTV", 0, 5, TeCheck, Texto, 1, "Existencias reales"}),
        Registro(2, {"PorcentajeExistenciasTiendaOnline", "POR", 0, 5, TeEdit, Numero, 6, "% existencias"}),
        Registro(2, {"TarifaTiendaOnline", "TARTPV", 0, 5, TeEdit, Entero, 1, "Tarifa"}),
        // "Configuración EDI"
        {"ProveedorEDI", "PROEDI", 1, 6, TeOpciones, Entero, 0, "Proveedor EDI"},
        {"EANVendedor", "EANVEN", 1, 6, TeEdit, Texto, 13, "EAN vendedor"},
        {"EANEmisor", "EANEMI", 1, 6, TeEdit, Texto, 13, "EAN emisor"},
        {"RutaFacturasEDI", "RUTFAC", 1, 6, TeEdit, Texto, 200, "Ruta facturas"},
        {"RutaPedidosEDI", "RUTPED", 1, 6, TeEdit, Texto, 200, "Ruta pedidos"},
        {"RutaImpresosEDI", "RPIMP", 1, 6, TeEdit, Texto, 200, "Ruta impresos"},
        // "Periféricos"
        Puesto(18, {"Corte1", "", 0, 7, TeEdit, Entero, 3, "Codigos de Corte"}),
        Puesto(18, {"Corte2", "", 0, 7, TeEdit, Entero, 3, ""}),
        Puesto(18, {"Corte3", "", 0, 7, TeEdit, Entero, 3, ""}),
        Puesto(19, {"Cajon1", "", 0, 7, TeEdit, Entero, 3, "Códigos de apertura"}),
        Puesto(19, {"Cajon2", "", 0, 7, TeEdit, Entero, 3, ""}),
        Puesto(19, {"Cajon3", "", 0, 7, TeEdit, Entero, 3, ""}),
        Puesto(19, {"Cajon4", "", 0, 7, TeEdit, Entero, 3, ""}),
        Puesto(19, {"Cajon5", "", 0, 7, TeEdit, Entero, 3, ""}),
        {"SiUtilizarVisor", "VIS", 1, 7, TeCheck, Texto, 1, "Visor"},
        Puesto(20, {"PuertoVisor", "VISCOM", 1, 7, TeEdit, Entero, 2, "Puerto "}),
        Puesto(11, {"Linea1", "", 0, 7, TeEdit, Texto, 20, "Texto Visor"}),
        Puesto(12, {"Linea2", "", 0, 7, TeEdit, Texto, 20, ""}),
        // "Contabilidad"
        {"TipoBDConta", "TIPBDC", 1, 8, TeOpciones, Entero, 0, "Tipo de enlace"},
        {"Unidad", "UNID", 1, 8, TeEdit, Texto, 1, "Unidad"},
        {"BdCon", "BDCON", 1, 8, TeEdit, Texto, 6, "Base de datos"},
        {"UsuarioBDCloud", "USUSAS", 1, 8, TeEdit, Texto, 6, "Usuario"},
        {"PasswordBDCloud", "PASSAS", 1, 8, TeEdit, Contrasena, 20, "Contraseña"},
        {"BDCloud", "BDSAS", 1, 8, TeEdit, Texto, 6, "Base de datos"},
        {"SerieAsientosPago", "SERPAG", 1, 8, TeEdit, Texto, 10, "Serie asientos pagos"},
        {"SerieAsientosCobro", "SERCOB", 1, 8, TeEdit, Texto, 10, "Serie asientos cobros"},
        {"SerieConRemesas", "SERREM", 1, 8, TeEdit, Texto, 10, "Serie remesas"},
        {"SerieCobrosTPV", "CTATPV", 1, 8, TeEdit, Texto, 10, "Agrupación TPV"},
        {"ctaRetCertificaciones", "CTARET", 1, 8, TeEdit, Texto, 10, "Retenciones certificaciones"},
        {"CtaEcotasa", "CTAECO", 1, 8, TeEdit, Texto, 10, "Contabilización de ECOTASA"},
        {"CtaPortes", "CTAPOR", 1, 8, TeEdit, Texto, 10, "Contabilización de portes"},
        // hidden: printers (keys 14-17), Facturae folders (22, 23), register (record 3), dialogs' record-1 fields
        Puesto(14, {"NombreImpresoraTicket", "", 0, -2, TeEdit, Texto, 200, ""}),
        Puesto(15, {"NombreImpresoraTarjetaFidelizacion", "", 0, -2, TeEdit, Texto, 200, ""}),
        Puesto(16, {"NombreImpresoraEtiquetasProductos", "", 0, -2, TeEdit, Texto, 200, ""}),
        Puesto(17, {"NombreImpresoraEtiquetasPostales", "", 0, -2, TeEdit, Texto, 200, ""}),
        Puesto(22, {"RutaFacturaeEmitidas", "", 0, -2, TeEdit, Texto, 200, ""}),
        Puesto(23, {"RutafacturaeRecibidas", "", 0, -2, TeEdit, Texto, 200, ""}),
        Registro(2, {"ExtensionXSIG", "NCANL", 0, -2, TeCheck, Texto, 1, ""}),
        Registro(2, {"FormatoFacturae", "FUN5", 0, -2, TeEdit, Entero, 1, ""}),
        Registro(3, {"Registro", "DIR", 0, -2, TeEdit, Texto, 20, ""}),
        Registro(3, {"Libro", "NOT1", 0, -2, TeEdit, Texto, 20, ""}),
        Registro(3, {"Hoja", "NOT2", 0, -2, TeEdit, Texto, 20, ""}),
        Registro(3, {"Folio", "NOT3", 0, -2, TeEdit, Texto, 20, ""}),
        Registro(3, {"Seccion", "TEL", 0, -2, TeEdit, Texto, 20, ""}),
        Registro(3, {"Tomo", "POB", 0, -2, TeEdit, Texto, 20, ""}),
        {"FechaCaducidadLotes", "SIFLOT", 1, -2, TeEdit, Texto, 1, ""},
        {"LotesAutomaticos", "LOTAUT", 1, -2, TeEdit, Texto, 1, ""},
        {"MetodoAsignacionLotes", "ASILOT", 1, -2, TeEdit, Entero, 1, ""},
        {"DiasMinimosCaducidad", "DIACAD", 1, -2, TeEdit, Entero, 4, ""},
        {"VisualizarCliente", "VCLI", 1, -2, TeEdit, Texto, 5, ""},
        {"VisualizarProveedor", "VPRO", 1, -2, TeEdit, Texto, 5, ""},
        // the bar's key: the record read is always record 1
        {"Codigo", "COD", 1, -2, TeEdit, Entero, 0, "", 1},
    });
    return t;
}

TF14::TF14(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F14"));
    setWindowTitle(QStringLiteral("Parámetros"));
    Construir();
}

TF14::~TF14() = default;

void TF14::Construir() {
    // The height of the program's forms, so that it fits the window area of
    // a 768-pixel screen under the ribbon.
    setFixedSize(900, TF00::CalcularAlturaPantalla(1));
    auto* capa = new QVBoxLayout(this);
    Barra1 = new TBarra(this, 1);
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = FicheroParametros;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotonesParametros);
    Barra1->SetConstruir(true);
    // The bar's height, so that the layout leaves its buttons in sight.
    Barra1->setFixedHeight(40);
    capa->addWidget(Barra1);

    auto* fila = new QGridLayout();
    fila->setVerticalSpacing(2);
    filaPestanas_ = fila;
    for (int i = 0; i < 9; ++i) {
        Pestanas[size_t(i)] = new QPushButton(QString::fromUtf8(Paginas[i]), this);
        Pestanas[size_t(i)]->setObjectName(QStringLiteral("Pestana%1OFF").arg(i));
        Pestanas[size_t(i)]->setCheckable(true);
        Pestanas[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        connect(Pestanas[size_t(i)], &QPushButton::clicked, this, [this, i] { Barra1Cuaderno(i); });
        fila->addWidget(Pestanas[size_t(i)], 0, i);
    }
    capa->addLayout(fila);
    Cuaderno = new QTabWidget(this);
    Cuaderno->setObjectName(QStringLiteral("Cuaderno"));
    Cuaderno->tabBar()->hide();
    capa->addWidget(Cuaderno, 1);
    // Each page lays its fields out in a grid, so that a hidden field leaves no gap
    // (but on the till's pages, below).
    for (int i = 0; i < 9; ++i) {
        auto* p = new QWidget(Cuaderno);
        auto* rejilla = new QGridLayout(p);
        rejilla->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        rejilla->setVerticalSpacing(0);
        Cuaderno->addTab(p, QString::fromUtf8(Paginas[i]));
    }
    auto* ocultos = new QWidget(this);
    ocultos->hide();
    Controles = CrearCampos(nullptr, Cuaderno, Campos(), {ocultos});
    Codigo = Controles["Codigo"];
    Barra1->SetCampoClave(1, Codigo);
    for (const CampoFormulario& c : Campos()) {
        if (c.Clase == TeEtiqueta) continue;  // a group's caption
        TEntrada* e = Controles[c.Nombre];
        e->setMinimumSize(420, 22);
        // Secrets of record 1 are written protected by the save, never by the bar.
        if (c.Barra == 1 && EsColumnaSecreta(1, e->Field)) e->NoGrabar = true;
    }
    for (const char* n : kCambianMenu)
        Controles[n]->OnSalidaconCambio = Controles[n]->OnChange = [this](QObject*) {
            if (!leyendo) SiCambioMenu = true;
        };
    for (const auto& [nombre, items] : kOpciones) {
        TEntrada* e = Controles[nombre];
        e->SetItems(items);
        e->EntradaenCombo();
        e->SetComboWidth(200);
    }
    // The remittance norms are those of the remittance form (option list 5 of
    // the options catalogue, 1 norm 58 to 6 SEPA COR1 XML): the value stored
    // here is the norm a new remittance starts on.
    {
        QStringList normas;
        const TAplicacion* app = ObtenerAplicacion();
        for (int i = 1; i <= 6; ++i) {
            const QString t = app ? app->Opciones[5][size_t(i)] : QString();
            normas << (t.isEmpty() ? QString::number(i) : t);
        }
        TEntrada* e = Controles["Norma"];
        e->SetItems(normas);
        e->EntradaenCombo();
        e->SetComboWidth(200);
    }

    // the printers, beside the fields of the peripherals page
    for (size_t i = 0; i < kImpresoras.size(); ++i) {
        const ImpresoraPagina& d = kImpresoras[i];
        auto* rejilla = static_cast<QGridLayout*>(Cuaderno->widget(7)->layout());
        auto* combo = new QComboBox(Cuaderno->widget(7));
        combo->setObjectName(QString::fromLatin1(d.Combo));
        combo->addItem(QString());
        combo->addItems(ListaImpresoras());
        ComboImpresoras[i] = combo;
        auto* titulo = new QLabel(QString::fromUtf8(d.Titulo), combo->parentWidget());
        titulo->setObjectName(QString::fromLatin1(d.Combo) + QStringLiteral("Titulo"));
        rejilla->addWidget(titulo, d.Fila, 2);
        rejilla->addWidget(combo, d.Fila, 3);
    }
    NombreBD = new QLineEdit(Cuaderno->widget(8));
    NombreBD->setObjectName(QStringLiteral("NombreBD"));
    NombreBD->setReadOnly(true);
    static_cast<QGridLayout*>(Cuaderno->widget(8)->layout())->addWidget(NombreBD, kFilaNombreBD, 0);

    // the captions of the sales and purchase series pairs, as group captions
    for (const char* n : {"TituloSeriesVentas", "TituloSeriesCompras"}) {
        QLabel* l = Controles.Etiqueta(QString::fromLatin1(n));
        QFont letra = l->font();
        letra.setBold(true);
        l->setFont(letra);
        l->adjustSize();
    }
    // the folder fields' "..." open the folder chooser
    for (const char* n : {"RutaNorma19", "RutaNorma58", "RutaFacturasEDI", "RutaPedidosEDI", "RutaImpresosEDI"})
        AnadirBotonCarpeta(Campo(QString::fromLatin1(n)), [this] { MarcarModificado(); });

    // the dialog buttons, in rows under the fields
    for (const BotonPagina& d : kBotonesPaginas) {
        QPushButton*& b = this->*d.Boton;
        b = new QPushButton(QString::fromUtf8(d.Texto), Cuaderno->widget(d.Pagina));
        b->setObjectName(QString::fromLatin1(d.Nombre));
        static_cast<QGridLayout*>(Cuaderno->widget(d.Pagina)->layout())->addWidget(b, d.Fila, d.Columna);
    }
    connect(BotonHistoricoCli, &QPushButton::clicked, this, [this] { TF14Historico(this, 1).exec(); });
    connect(BotonHistoricoPro, &QPushButton::clicked, this, [this] { TF14Historico(this, 2).exec(); });
    connect(BotonTrazabilidad, &QPushButton::clicked, this, [this] { TF14Trazabilidad(this).exec(); });
    connect(Botonfacturae, &QPushButton::clicked, this, [this] { TF14Facturae(this).exec(); });
    connect(BotonRegistroMercantil, &QPushButton::clicked, this, [this] { TF14Registro(this).exec(); });
    connect(BotonConfiguracion, &QPushButton::clicked, this, [] {
        TFormularioConfiguracionImpresos d;
        d.Aplicacion1 = ObtenerAplicacion();
        d.Execute();
    });

    // handlers
    for (const char* n : {"SIHistoricoClientes", "SIHistoricoProveedor", "SiFacturae", "ControlRiesgos",
                          "SiRepresentantes", "SITrazabilidad", "SiEcotasa", "EnvioOutlook", "ImpresoPorSerie",
                          "Sitransporte", "TasaCarnica", "SiTiendaOnline", "ExistenciasRealesTiendaOnline",
                          "DesExtensaVentas", "DesExtensaCompras", "SiMultialmacen", "PlataformaTiendaOnline"}) {
        TEntrada* e = Campo(QString::fromLatin1(n));
        auto previo = e->OnChange;
        e->OnChange = [this, previo](QObject* s) {
            if (previo) previo(s);
            if (!leyendo) ActualizarParametrizacion();
        };
    }
    for (const char* n : {"SiutilizacionTPV", "SiMultitienda", "SiUtilizacionTarjetaFidelizacion", "Vales",
                          "SiUtilizarVisor"}) {
        TEntrada* e = Campo(QString::fromLatin1(n));
        auto previo = e->OnChange;
        e->OnChange = [this, previo](QObject* s) {
            if (previo) previo(s);
            if (!leyendo) ActualizarPaginaTPV();
        };
    }
    Campo(QStringLiteral("NDecimalesBruto"))->OnSalidaconCambio = [this](QObject*) { SiCambioRedondeosBru = true; };
    Campo(QStringLiteral("NDecimalesPVP"))->OnSalidaconCambio = [this](QObject*) { SiCambioRedondeosPVP = true; };
    Campo(QStringLiteral("TipoPersona"))->OnChange = [this](QObject*) { TipoPersonaCambio(); };
    Campo(QStringLiteral("TipoResidencia"))->OnChange = [this](QObject*) {
        if (!leyendo && Campo(QStringLiteral("TipoResidencia"))->Ve() == 1)
            Campo(QStringLiteral("Pais"))->SetText(QStringLiteral("ES"));
    };
    for (const char* n : {"ClaveCierre", "ContrasenaRiesgo", "ContrasenaTPV"}) {
        TEntrada* e = Campo(QString::fromLatin1(n));
        e->OnSalidaconCambio = [this, e](QObject*) { ProtegerContrasena(e, contrasenasAnt.value(e->objectName())); };
    }

    // A postcode shows its five digits, 08001 with its zero.
    Campo(QStringLiteral("Postal"))->Ceros = true;
    Campo(QStringLiteral("Postal"))->OnSalidaconCambio = [this](QObject*) { PostalSalidaconCambio(); };
    Campo(QStringLiteral("Poblacion"))->OnSalidaconCambio = [this](QObject*) { PoblacionSalidaconCambio(); };
    Campo(QStringLiteral("TipoBDConta"))->OnSalidaconCambio = [this](QObject*) { TipoBDContaSalidaconCambio(); };
    Campo(QStringLiteral("Unidad"))->OnSalidaconCambio = [this](QObject*) { CargarBasesDatosContabilidad(); };
    for (const char* n : {"BdCon", "BDCloud"}) {
        TEntrada* e = Campo(QString::fromLatin1(n));
        e->OnSalidaconCambio = [this, e](QObject*) { BdConSalidaconCambio(e); };
    }

    Campo(QStringLiteral("ModeloImpresion"))->OnChange = [this](QObject*) {
        if (!leyendo) ModeloImpresionChange();
    };
    Campo(QStringLiteral("NumeroImpreso"))->OnSalidaconCambio = [this](QObject*) { NumeroImpresoSalidaconCambio(); };

    Barra1->OnDespuesdeLeer = [this](QObject*) { DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { OtrosProcesos(); };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { DespuesdeGrabar(); };

    // On the till's pages (its parameters and the peripherals) a field the
    // till's boxes hide keeps its cell: ticking a box moves none of the
    // others, so the next click lands where the eye saw it.
    for (int i : {4, 7})
        if (QLayout* capaPagina = Cuaderno->widget(i)->layout())
            for (int k = 0; k < capaPagina->count(); ++k)
                if (QWidget* w = capaPagina->itemAt(k)->widget()) {
                    QSizePolicy politica = w->sizePolicy();
                    politica.setRetainSizeWhenHidden(true);
                    w->setSizePolicy(politica);
                }

    const RParametrosActual& p = ParametrosActual();
    Mostrar("Almacen", p.SiMultialmacen);
    Cuaderno->setTabVisible(6, p.SIUtilizarEDI);
    Cuaderno->setTabVisible(5, p.SiTiendaOnline);
    ActualizarParametrizacion();
    ActualizarPaginaTPV();
    OnShow = [this](QWidget* s) {
        MostrarVentana(s);
        if (PrimerPaso) {
            Activar();
            // The record read, the cursor where the form opens.
            ColocarFocoInicial(s);
        }
    };
}

bool TF14::Marcado(const char* nombre) const {
    const TEntrada* e = Campo(QString::fromLatin1(nombre));
    return e && e->Text() == QStringLiteral("*");
}

void TF14::Mostrar(const char* nombre, bool visible) {
    if (TEntrada* e = Campo(QString::fromLatin1(nombre))) e->setVisible(visible);
}

void TF14::Activar() {
    if (!PrimerPaso) return;
    PrimerPaso = false;
    LeerRegistro();
    ActualizarPaginaTPV();
    PrepararPestanas();
}

void TF14::LeerRegistro() {
    Codigo->SetVe(RegistroParametros);
    Barra1->SalidaCampoClave(1, Codigo);
}

bool TF14::Grabar() { return Barra1->Grabacion(); }

void TF14::MarcarModificado() { Barra1->HayModificacion = true; }

void TF14::DespuesdeLeer() {
    leyendo = true;
    // Records 2 and 3 are shown as stored, whatever the module switches say,
    // so that a later save never replaces them by defaults.
    for (const CampoFormulario& c : Campos()) {
        const int reg = c.Guarda.Registro;
        if (!reg) continue;
        TEntrada* e = Campo(QString::fromLatin1(c.Nombre));
        const QString v = LeerCampoParametros(reg, QString::fromLatin1(c.Campo));
        if (c.Clase == TeCheck) e->SetText(v == QStringLiteral("*") ? QStringLiteral("*") : QString());
        else if (c.Tipo == Entero) e->SetVe(v.toInt());
        else if (c.Tipo == Numero) e->SetV(v.toDouble());
        else e->SetText(v);
    }
    // The secrets of record 1, unprotected.
    for (const CampoFormulario& c : Campos())
        if (c.Barra == 1 && EsColumnaSecreta(1, QString::fromLatin1(c.Campo)))
            Campo(QString::fromLatin1(c.Nombre))->SetText(LeerCampoParametros(1, QString::fromLatin1(c.Campo)));
    if (!Marcado("ExistenciasRealesTiendaOnline")) Campo(QStringLiteral("PorcentajeExistenciasTiendaOnline"))->SetV(0);
    SiCambioRedondeosBru = SiCambioRedondeosPVP = false;
    contrasenasAnt.clear();
    for (const char* n : {"ClaveCierre", "ContrasenaRiesgo", "ContrasenaTPV"})
        contrasenasAnt.insert(QString::fromLatin1(n), Campo(QString::fromLatin1(n))->Text());
    MostrarValoresPuesto();
    const QStringList impresoras = ListaImpresoras();
    const char* const nombres[4] = {"NombreImpresoraTicket", "NombreImpresoraTarjetaFidelizacion",
                                    "NombreImpresoraEtiquetasProductos", "NombreImpresoraEtiquetasPostales"};
    for (int i = 0; i < 4; ++i) {
        const QString nombre = Campo(QString::fromLatin1(nombres[i]))->Text();
        int k = 0;
        for (int j = 0; j < impresoras.size(); ++j)
            if (!nombre.isEmpty() && impresoras[j] == nombre) k = j + 1;
        ComboImpresoras[size_t(i)]->setCurrentIndex(k < ComboImpresoras[size_t(i)]->count() ? k : 0);
    }
    leyendo = false;
    SiCambioMenu = false;
    ActualizarParametrizacion();
    ActualizarPaginaTPV();
    Mostrar("NDecimalesPVP", Marcado("SiutilizacionTPV"));
    TipoPersonaCambio();
    TipoBDContaSalidaconCambio();
    {
        // the model's visibility, its number kept as read
        const int numero = Campo(QStringLiteral("NumeroImpreso"))->Ve();
        ModeloImpresionChange();
        if (Campo(QStringLiteral("ModeloImpresion"))->Ve() == 2) Campo(QStringLiteral("NumeroImpreso"))->SetVe(numero);
    }
    Barra1->HayModificacion = false;
}

namespace {
bool ModeloConCorreoEnVigor(int n) { return n == 5 || n == 7 || n == 8 || (n >= 14 && n <= 17) || n == 19 || n >= 100; }
}  // namespace

void TF14::ModeloImpresionChange() {
    const int modelo = Campo(QStringLiteral("ModeloImpresion"))->Ve();
    TEntrada* numero = Campo(QStringLiteral("NumeroImpreso"));
    RParametrosActual& p = ParametrosActual();
    if (modelo == 0) {
        Mostrar("NoCabecera", false);
        numero->hide();
        numero->SetVe(0);
        p.SiMail = false;
    } else if (modelo == 1) {
        Mostrar("NoCabecera", true);
        numero->hide();
        numero->SetVe(0);
        p.SiMail = true;
    } else if (modelo == 2) {
        numero->show();
        const int n = numero->Ve();
        Mostrar("NoCabecera", n == 19 || n >= 100);
        p.SiMail = ModeloConCorreoEnVigor(p.ModeloImpreso);
    }
    ActualizarParametrizacion();
}

void TF14::PostalSalidaconCambio() {
    const auto [poblacion, provincia] = PoblacionProvincia(Campo(QStringLiteral("Postal"))->Ve());
    Campo(QStringLiteral("Poblacion"))->SetText(poblacion);
    Campo(QStringLiteral("Provincia"))->SetText(provincia);
}

void TF14::PoblacionSalidaconCambio() {
    try {
        GrabarMunicipio(Campo(QStringLiteral("Postal"))->Ve(), 0, Campo(QStringLiteral("Poblacion"))->Text().trimmed());
    } catch (const db::ErrorBD& e) {
        // The parameters keep the town typed; only the shared list misses it.
        MostrarAviso(QString::fromUtf8("No se ha podido grabar la población"), e.Mensaje());
    }
}

void TF14::NumeroImpresoSalidaconCambio() {
    TEntrada* numero = Campo(QStringLiteral("NumeroImpreso"));
    const int n = numero->Ve();
    if (n != 0 && n != 2 && n < 6) {
        MostrarAviso(QStringLiteral("Numero impreso no valido"), QString());
        numero->SetVe(0);
        ActualizarParametrizacion();
        return;
    }
    if (n != 0) {
        bool foto = false;
        if (!LeerCodigoModeloRave(n, SiPreimpreso, foto, SiPresupuestoCarta)) {
            MostrarAviso(QStringLiteral("El impreso indicado no está instalado."),
                         QStringLiteral("Póngase en contacto con su proveedor"));
            numero->SetVe(0);
        } else {
            const bool modelo18 = n == 18;
            Mostrar("NoCabecera", !modelo18 && (n == 19 || n >= 100));
            const bool correo = !modelo18 && ModeloConCorreoEnVigor(ParametrosActual().ModeloImpreso);
            ActualizarParametrizacion();
            Mostrar("EnvioOutlook", correo);
            Mostrar("AutoEnviar", correo);
            return;
        }
    }
    ActualizarParametrizacion();
}

void TF14::TipoBDContaSalidaconCambio() {
    const int tipo = Campo(QStringLiteral("TipoBDConta"))->Ve();
    if (tipo < 0 || tipo > 3) return;
    FicBdConta.clear();
    NombreBD->clear();
    const bool nube = tipo == 2;
    for (const char* n : {"UsuarioBDCloud", "PasswordBDCloud", "BDCloud"}) Mostrar(n, nube);
    Mostrar("Unidad", !nube);
    Mostrar("BdCon", !nube);
    if (!nube) {
        CargarBasesDatosContabilidad();
        const QString codigo = Campo(QStringLiteral("BdCon"))->Text().trimmed();
        for (const auto& [c, n] : FicBdConta)
            if (c == codigo) NombreBD->setText(n);
    }
}

void TF14::CargarBasesDatosContabilidad() {
    FicBdConta.clear();
    const QString unidad = Campo(QStringLiteral("Unidad"))->Text().trimmed();
    QStringList lineas;
    const TAplicacion* a = ObtenerAplicacion();
    if (unidad.isEmpty())
        lineas = LeerListaConfiguracionAplicacion(QStringLiteral("VKTCON"), QStringLiteral("@BD"), QString());
    else if (a)
        lineas = LeerListaConfiguracion(unidad + QLatin1Char(':'), a->RutaRaiz, QStringLiteral("VKTCON"),
                                        QStringLiteral("@BD"), QString());
    for (const QString& l : lineas) {
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        if (igual < 0) continue;
        const QString codigo = l.left(igual).trimmed().mid(2);
        const QString nombre = l.mid(igual + 1).section(kSep, 0, 0);
        bool existe = false;
        for (const auto& fila : FicBdConta) existe = existe || fila.first == codigo;
        if (!existe && !codigo.isEmpty()) FicBdConta.append({codigo, nombre});
    }
}

void TF14::BdConSalidaconCambio(TEntrada* e) {
    const QString codigo = e->Text().trimmed();
    if (codigo.isEmpty()) {
        NombreBD->clear();
        return;
    }
    for (const auto& [c, n] : FicBdConta)
        if (c == codigo) {
            NombreBD->setText(n);
            return;
        }
    if (!Confirmar(QStringLiteral("La base de Datos de Contabilidad indicada no existe"),
                   QStringLiteral("¿Desea indicarla de todos modos?"), false)) {
        e->SetText(QString());
        NombreBD->clear();
        e->Foco();
    }
}

void TF14::MostrarValoresPuesto() {
    for (const CampoFormulario& c : Campos()) {
        const int clave = c.Guarda.Puesto;
        if (!clave || clave == 18 || clave == 19) continue;
        TEntrada* e = Campo(QString::fromLatin1(c.Nombre));
        const QString v = LeerParametroPuesto(clave);
        if (c.Barra == 1 && v.isEmpty()) continue;  // the record's value stands
        if (c.Tipo == Entero) e->SetVe(v.toInt());
        else e->SetText(v);
    }
    const QStringList corte = LeerParametroPuesto(18).split(QLatin1Char('|'));
    const QStringList cajon = LeerParametroPuesto(19).split(QLatin1Char('|'));
    for (int i = 0; i < 3; ++i) Campo(QStringLiteral("Corte%1").arg(i + 1))->SetVe(corte.value(i).toInt());
    for (int i = 0; i < 5; ++i) Campo(QStringLiteral("Cajon%1").arg(i + 1))->SetVe(cajon.value(i).toInt());
}

void TF14::GrabarValoresPuesto() {
    QHash<int, QString> valores;
    for (const CampoFormulario& c : Campos()) {
        const int clave = c.Guarda.Puesto;
        if (!clave || clave == 18 || clave == 19) continue;
        const TEntrada* e = Campo(QString::fromLatin1(c.Nombre));
        valores[clave] = c.Tipo == Entero ? QString::number(e->Ve()) : e->Text();
    }
    QStringList corte, cajon;
    for (int i = 1; i <= 3; ++i) corte << QString::number(Campo(QStringLiteral("Corte%1").arg(i))->Ve());
    for (int i = 1; i <= 5; ++i) cajon << QString::number(Campo(QStringLiteral("Cajon%1").arg(i))->Ve());
    valores[18] = corte.join(QLatin1Char('|'));
    valores[19] = cajon.join(QLatin1Char('|'));
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
        EscribirParametroPuesto(n, valores.value(n));
}

void TF14::AntesdeGrabar(bool& NoGrabar) {
    if (Campo(QStringLiteral("TipoBDConta"))->Ve() == 2 && Campo(QStringLiteral("BDCloud"))->Text().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("Se debe de especificar el nombre de la base de datos"),
                     QStringLiteral("en el enlace remoto a Contabilidad"));
        NoGrabar = true;
        return;
    }
    // A link kind other than the cloud keeps no cloud database.
    if (Campo(QStringLiteral("TipoBDConta"))->Ve() != 2) Campo(QStringLiteral("BDCloud"))->SetText(QString());
    const char* const nombres[4] = {"NombreImpresoraTicket", "NombreImpresoraTarjetaFidelizacion",
                                    "NombreImpresoraEtiquetasProductos", "NombreImpresoraEtiquetasPostales"};
    for (int i = 0; i < 4; ++i) {
        QComboBox* combo = ComboImpresoras[size_t(i)];
        const int k = combo->currentIndex();
        Campo(QString::fromLatin1(nombres[i]))->SetText(k > 0 ? combo->itemText(k) : QString());
    }
    GrabarValoresPuesto();
}

void TF14::OtrosProcesos() {
    // record 1's secrets, protected
    QStringList secretos, valoresSecretos;
    for (const CampoFormulario& c : Campos())
        if (c.Barra == 1 && EsColumnaSecreta(1, QString::fromLatin1(c.Campo))) {
            secretos << QString::fromLatin1(c.Campo);
            valoresSecretos << Campo(QString::fromLatin1(c.Nombre))->Text();
        }
    GrabarCamposParametros(1, secretos.join(QLatin1Char(',')), valoresSecretos.join(kSep));
    for (int reg : {2, 3}) {
        const QStringList columnas = (reg == 2 ? ColumnasRegistro2 : ColumnasRegistro3).split(QLatin1Char(','));
        QStringList valores;
        for (const QString& col : columnas) {
            QString v;
            for (const CampoFormulario& c : Campos()) {
                if (c.Guarda.Registro != reg || col != QLatin1String(c.Campo)) continue;
                const TEntrada* e = Campo(QString::fromLatin1(c.Nombre));
                if (c.Clase == TeCheck) v = e->Text() == QStringLiteral("*") ? QStringLiteral("*") : QString();
                else if (c.Tipo == Entero) v = QString::number(e->Ve());
                else if (c.Tipo == Numero) v = QString::number(e->V(), 'f', 2);
                else v = e->Text();
            }
            valores << v;
        }
        GrabarCamposParametros(reg, columnas.join(QLatin1Char(',')), valores.join(kSep));
    }
}

void TF14::DespuesdeGrabar() {
    CargarParametrosPrograma();
    if (SiCambioMenu) {
        if (TAplicacion* a = ObtenerAplicacion()) a->NumeroNudos = 0;
        if (ReconstruirMenusParametros()) ReconstruirMenusParametros()();
        SiCambioMenu = false;
    }
    if (SiCambioRedondeosBru || SiCambioRedondeosPVP) {
        if (Confirmar(QStringLiteral("se ha modificado los redondeos de las tarifas de ventas"),
                      QStringLiteral("¿Desea ajustar las tarifas?"), true))
            AjustarRedondeoTarifas();
    }
    LeerRegistro();
}

void TF14::AjustarRedondeoTarifas() {
    AbrirMensaje(QStringLiteral("Ajustando Tarifas..."), false);
    const QString columnas = QStringLiteral("NOM,PRE1,PRE2,PRE3,PRE4,PRE5,PRE6,PVP1,PVP2,PVP3,PVP4,PVP5,PVP6,DECBRU,DECPVP");
    const int defBru = Campo(QStringLiteral("NDecimalesBruto"))->Ve();
    const int defPvp = Campo(QStringLiteral("NDecimalesPVP"))->Ve();
    struct Cambio {
        QString Codigo, Campos;
        QStringList Valores;
    };
    std::vector<Cambio> cambios;
    std::unique_ptr<db::TDataSet> consulta;
    bool conDecimales = true;
    try {
        consulta = AbrirConsultaFichero(kFicheroArticulos, QStringLiteral("COD"), QStringLiteral("COD,") + columnas,
                                        QString());
    } catch (const db::ErrorBD&) {
        // An article file without its own decimals: the defaults apply to all.
        conDecimales = false;
        consulta = AbrirConsultaFichero(kFicheroArticulos, QStringLiteral("COD"),
                                        QStringLiteral("COD,") + columnas.left(columnas.size() - 14), QString());
    }
    for (; consulta && !consulta->Eof(); consulta->Next()) {
        const int decBru = conDecimales ? consulta->Valor(QStringLiteral("DECBRU")).toInt() : 0;
        const int decPvp = conDecimales ? consulta->Valor(QStringLiteral("DECPVP")).toInt() : 0;
        const int bru = decBru ? decBru : defBru ? defBru : 2;
        const int pvp = decPvp ? decPvp : defPvp ? defPvp : 2;
        QStringList cs, vs;
        auto redondear = [&](const QString& prefijo, int dec) {
            for (int i = 1; i <= 6; ++i) {
                const QString campo = prefijo + QString::number(i);
                const double v = consulta->Valor(campo).toDouble();
                if (v == 0) continue;
                const double r = Redondear(dec, v);
                if (r == v) continue;
                cs << campo;
                vs << QString::number(r, 'f', dec);
            }
        };
        if (SiCambioRedondeosBru) redondear(QStringLiteral("PRE"), bru);
        if (SiCambioRedondeosPVP) redondear(QStringLiteral("PVP"), pvp);
        if (!cs.isEmpty())
            cambios.push_back({consulta->Valor(QStringLiteral("COD")).toString(), cs.join(QLatin1Char(',')), vs});
    }
    CerrarConsulta(consulta);
    for (const Cambio& c : cambios) ModificarRegistroComprobado(kFicheroArticulos, {c.Codigo}, c.Campos, c.Valores);
    SiCambioRedondeosBru = SiCambioRedondeosPVP = false;
    CerrarMensaje();
}

int TF14::PaginaDestino(int P, int Ant, bool Serie, bool TPV, bool Tienda, bool EDI) {
    if (P == 1 && Serie) return Ant > 0 ? 0 : 2;
    if (P == 4 && !TPV) return Ant > 3 ? 3 : Tienda ? 5 : EDI ? 6 : 7;
    if (P == 5 && !Tienda) {
        if (Ant > 4) return TPV ? 4 : 3;
        return EDI ? 6 : 7;
    }
    if (P == 6 && !EDI) {
        if (Ant > 5) return Tienda ? 5 : TPV ? 4 : 3;
        return 7;
    }
    return P;
}

void TF14::Barra1Cuaderno(int P) {
    const int destino = PaginaDestino(P, PaginaAnt, Marcado("ImpresoPorSerie"), Marcado("SiutilizacionTPV"),
                                      Marcado("SiTiendaOnline"), Marcado("SIUtilizarEDI"));
    Cuaderno->setCurrentIndex(destino);
    PaginaAnt = destino;
    PrepararPestanas();
}

void TF14::PrepararPestanas() {
    std::vector<QPushButton*> visibles;
    int ancho = 0;
    for (int i = 0; i < 9; ++i) {
        QPushButton* b = Pestanas[size_t(i)];
        b->setVisible(Cuaderno->isTabVisible(i));
        b->setChecked(Cuaderno->currentIndex() == i);
        if (!Cuaderno->isTabVisible(i)) continue;
        visibles.push_back(b);
        ancho += b->sizeHint().width() + filaPestanas_->horizontalSpacing();
    }
    // One row while every caption fits in it, else two.
    const int porFila = ancho <= width() - 20 ? int(visibles.size()) : int(visibles.size() + 1) / 2;
    for (QPushButton* b : Pestanas) filaPestanas_->removeWidget(b);
    for (int k = 0; k < int(visibles.size()); ++k)
        filaPestanas_->addWidget(visibles[size_t(k)], k / std::max(1, porFila), k % std::max(1, porFila));
    for (int i = 0; i < 9; ++i)
        if (!Cuaderno->isTabVisible(i)) filaPestanas_->addWidget(Pestanas[size_t(i)], 2, i);
}

void TF14::ActualizarParametrizacion() {
    BotonHistoricoCli->setVisible(Marcado("SIHistoricoClientes"));
    BotonHistoricoPro->setVisible(Marcado("SIHistoricoProveedor"));
    Botonfacturae->setVisible(Marcado("SiFacturae"));
    Campo(QStringLiteral("TipoComision"))->setEnabled(Marcado("SiRepresentantes"));
    Campo(QStringLiteral("ContrasenaRiesgo"))->setEnabled(Marcado("ControlRiesgos"));
    BotonTrazabilidad->setVisible(Marcado("SITrazabilidad"));
    const bool plataforma = Campo(QStringLiteral("PlataformaTiendaOnline"))->Ve() != 0;
    for (const char* n : {"UrlTiendaOnline", "ApiKeyTiendaOnline", "HTTPTiendaOnline", "SubidaAutomaticaTiendaOnline",
                          "ExistenciasRealesTiendaOnline", "PorcentajeExistenciasTiendaOnline",
                          "SerieAlbaranesTiendaOnline", "SerieFacturasTiendaOnline", "TarifaTiendaOnline"})
        Mostrar(n, plataforma);
    Campo(QStringLiteral("PorcentajeExistenciasTiendaOnline"))->setEnabled(Marcado("ExistenciasRealesTiendaOnline"));
    Cuaderno->setTabVisible(5, Marcado("SiTiendaOnline"));
    Cuaderno->setTabVisible(6, Marcado("SIUtilizarEDI"));
    Mostrar("SoloDesExtensa", Marcado("DesExtensaVentas") || Marcado("DesExtensaCompras"));
    Mostrar("Almacen", Marcado("SiMultialmacen"));
    TEntrada* calculo = Campo(QStringLiteral("CalculoEcotasa"));
    calculo->setVisible(Marcado("SiEcotasa"));
    if (Marcado("SiEcotasa") && calculo->Ve() == 0 && !leyendo) calculo->SetVe(1);
    const bool serie = Marcado("ImpresoPorSerie");
    Cuaderno->setTabVisible(1, !serie);
    if (!serie) {
        const bool mail = ParametrosActual().SiMail;
        Mostrar("EnvioOutlook", mail);
        Mostrar("AutoEnviar", mail && Marcado("EnvioOutlook"));
    }
    Mostrar("ImprimirRepresentante", Marcado("SiRepresentantes"));
    Mostrar("ImprimirLotesenFactura", Marcado("SITrazabilidad"));
    Mostrar("NoImpCantidadLotes", Marcado("SITrazabilidad"));
    PrepararPestanas();
}

void TF14::ActualizarPaginaTPV() {
    const bool tpv = Marcado("SiutilizacionTPV");
    Cuaderno->setTabVisible(4, tpv);
    for (const char* n : {"Corte1", "Corte2", "Corte3", "Cajon1", "Cajon2", "Cajon3", "Cajon4", "Cajon5",
                          "SiUtilizarVisor", "PuertoVisor", "Linea1", "Linea2"})
        Mostrar(n, tpv);
    // A printer list and its caption show and hide together.
    const auto impresora = [this](size_t i, bool ver) {
        ComboImpresoras[i]->setVisible(ver);
        if (auto* t = ComboImpresoras[i]->parentWidget()->findChild<QLabel*>(ComboImpresoras[i]->objectName() + "Titulo"))
            t->setVisible(ver);
    };
    impresora(0, tpv);
    impresora(1, tpv && Marcado("SiUtilizacionTarjetaFidelizacion"));
    if (tpv) {
        Mostrar("TiendaDefecto", Marcado("SiMultitienda"));
        const bool puntos = Marcado("SiUtilizacionTarjetaFidelizacion");
        for (const char* n : {"CaducidadPuntos", "PuntosIniciales", "PuntosPorEuro", "EurosPorPunto"}) Mostrar(n, puntos);
        Mostrar("CopiasDeVales", Marcado("Vales"));
        Mostrar("MesesValidez", Marcado("Vales"));
        const bool visor = Marcado("SiUtilizarVisor");
        for (const char* n : {"PuertoVisor", "Linea1", "Linea2"}) Mostrar(n, visor);
    }
    PrepararPestanas();
}

void TF14::TipoPersonaCambio() {
    const int t = Campo(QStringLiteral("TipoPersona"))->Ve();
    const bool fisica = t == 1;
    Campo(QStringLiteral("Nombre"))->SetTitulo(fisica ? QStringLiteral("Nombre") : QStringLiteral("Razón social"));
    Campo(QStringLiteral("Nombre"))->SetLongitudEdit(fisica ? 40 : 50);
    Mostrar("Apellido1", fisica);
    Mostrar("Apellido2", fisica);
    Mostrar("RegistroMercantil", !fisica);
    BotonRegistroMercantil->setVisible(t == 2 && ParametrosActual().SiFacturae);
}

void TF14::ProtegerContrasena(TEntrada* e, const QString& Anterior) {
    if (Anterior.isEmpty() || e->Text() == Anterior) return;
    TAplicacion* a = ObtenerAplicacion();
    std::optional<QString> respuesta;
    if (a && a->Servicios.FormularioContrasena) respuesta = a->Servicios.FormularioContrasena(2);
    if (!respuesta || *respuesta != Anterior) e->SetText(Anterior);
}

std::function<void()>& ReconstruirMenusParametros() {
    static std::function<void()> hook = [] {
        TAplicacion* a = ObtenerAplicacion();
        if (!a || !a->MenuAcceso) return;
        a->ConstruirMenuAcceso(QString(), QString());
        a->ConstruirMenuUtilidades();
    };
    return hook;
}

void RegistrarTF14() {
    RegistrarFormulario(14, [](QWidget* p) -> QWidget* { return new TF14(p); });
}

}  // namespace vkt
