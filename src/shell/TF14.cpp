/*
 * Edits the program's parameters on nine pages described by one field table, Campos, whose rows
 * say which control to build and where its value is kept. Construir builds the window once; the
 * first show reads record 1 through the bar, and DespuesdeLeer adds records 2 and 3, the secrets
 * and the workstation's values. A save passes through AntesdeGrabar, OtrosProcesos and
 * DespuesdeGrabar, which reloads the program's parameters and reads the record again. Handlers
 * that test leyendo do nothing while the fields are being filled. The ticks on the form decide
 * which pages, fields and buttons are visible.
 */
#include "shell/TF14.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/Aplicacion.h"
#include "app/ServicioUsuarios.h"
#include "controls/EntradaConsulta.h"
#include "data/Configuracion.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Impresora.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosEmpresa.h"
#include "controls/EntradaConsulta.h"
#include "controls/Imagen.h"
#include "controls/Ruta.h"
#include "shell/DialogosParametros.h"
#include "shell/DisenadorImpresos.h"
#include "shell/TF00.h"

namespace vkt {

namespace {

// Separates the values of a joined list given to GrabarCamposParametros, and the parts of a
// database line in CargarBasesDatosContabilidad. A plain comma or bar could occur inside an
// address or a note.
const QChar kSep(0x00FF);
constexpr int kFicheroArticulos = 9;
// The page of the quotation letter in the print page's notebook (a further
// panel of the field table).
constexpr int kPaginaCarta = -3;

// The lookups of the accounting database: the form's own in-memory list
// of databases (code and name), whose slot they take once the form has
// registered it with the application object (CrearListaBasesContables); a
// code the list lacks is the form's question, not a refusal.
constexpr int kListaBasesContables = -1;
// The file number -1 only marks the row as a lookup; CrearListaBasesContables replaces it with the
// slot the list really gets.
constexpr ConsultaCampo kConsultaBasesContables{kListaBasesContables, "NOM", "COD(80/Código),NOM(320/Nombre)",
                                                false, true};
constexpr int kAnchoNombreBD = 300;

const BotonesBarra kBotonesParametros{1, 0, 0, 0, {{1, "Diskette", "Grabar registro"}}};

// A row that the form's handlers keep in record N of the parameters file.
CampoFormulario Registro(int N, CampoFormulario c) {
    // Rows wrapped here have bar 0, so the form itself loads them in DespuesdeLeer and saves them
    // in OtrosProcesos. A column name means something else in each record: SITPV is
    // SiutilizacionTPV in record 1 and SiTiendaOnline in record 2, so a column must be looked up
    // together with its record number.
    c.Guarda.Registro = N;
    return c;
}
// A row kept in workstation parameter N (the record's value stands while
// the workstation has none, when the row is also bound to the bar).
CampoFormulario Puesto(int N, CampoFormulario c) {
    // One key holds one row's value, except 18 and 19: three and five rows share them, and their
    // numbers are stored in one text joined by a bar character. A new row that shares a key needs
    // the same special treatment in MostrarValoresPuesto and GrabarValoresPuesto.
    c.Guarda.Puesto = N;
    return c;
}
// A lookup on the data file of Consulta: its list on F12 and, Nombre pixels
// wide, the name of the record beside the code.
CampoFormulario Consulta(CampoFormulario c, ConsultaCampo Consulta, int Nombre) {
    // A lookup with bar 0 is later picked out by Construir, which makes it read its file without
    // the bar.
    c.Consulta = Consulta;
    c.AnchoSalida = Nombre;
    return c;
}
// The name boxes of the lookups: on the invoicing and shop pages, and on the
// till's, where three columns share the width.
constexpr int kNombreFacturacion = 250, kNombreTienda = 220, kNombreTPV = 170;
// The series, the list of a bank account's code and name.
const ConsultaCampo kSeries{15};
const ConsultaCampo kCuentas{7, "NOM", "COD(100),NOM(300)"};

// A text box of the pages as long as its text within 190 pixels: a company
// name is read whole, not from its middle. (The captions of a column share
// the width of the longest, ColocarColumnas.)
std::vector<CampoFormulario> Pagina14(std::vector<CampoFormulario> t) {
    // Seven pixels a character plus 8, kept between 40 and 190: length 3 gives 29 and so 40,
    // length 14 gives 106, length 40 gives 288 and so 190. Rows placed by coordinates keep the
    // width they ask for.
    for (CampoFormulario& c : t)
        if (c.Clase == TeEdit && !c.Situado()) c.Ancho = std::clamp(c.Longitud * 7 + 8, 40, 190);
    return t;
}

// The switches whose change rebuilds the menus.
constexpr const char* kCambianMenu[] = {
    "UltVtasPresupuesto", "UltVentaCliente", "DesExtensaVentas", "DesExtensaCompras", "SIKit", "SIPanaderias",
    "SiUtilizacionIgualas", "SiFacturasComerciales", "ImpresoPorSerie", "SiMultialmacen", "SiRepresentantes", "TipoComision",
    "SiutilizacionTPV", "ControlRiesgos", "SiCobroPorAlbaranes", "SiEcotasa", "CalculoEcotasa", "TasaCarnica",
    "SIUtilizarEDI", "SIAnalitica", "SiUtilizacionTarjetaFidelizacion", "SiMultitienda", "Vales", "SiTiendaOnline"};

// The position of a text is the value stored, counted from 1, with 0 for no choice: "B.D. Cloud"
// is 2, and the handlers compare TipoBDConta with 2. Putting texts in another order would change
// the meaning of the records already saved, so new ones go at the end.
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
    {"PuertoVisor",
     {QStringLiteral("COM1:"), QStringLiteral("COM2:"), QStringLiteral("COM3:"), QStringLiteral("COM4:"),
      QStringLiteral("COM5:")}},
};
// The lists of the options catalogue: field and list number.
const std::pair<const char*, int> kListasOpciones[] = {{"Norma", 5}, {"TarifaTPV", 21}, {"TarifaTiendaOnline", 21}};

// The printer combos of the peripherals page (caption and combo), in rows
// under its fields.
struct ImpresoraPagina {
    const char* Titulo;
    // The object name of the combo; with "Titulo" added it is also the name of its caption, by
    // which ActualizarPaginaTPV finds the label.
    const char* Combo;
};
// The order is shared with the two lists of hidden fields in DespuesdeLeer and AntesdeGrabar, and
// with the indexes 0 and 1 in ActualizarPaginaTPV. A change of order here without the same change
// there would store a printer under another use.
constexpr std::array<ImpresoraPagina, 4> kImpresoras{{
    {"Facturas simplificadas / tiques", "ComboImpresorasTicket"},
    {"Tarjetas de fidelización", "ComboImpresorasTarjetasFidelizacion"},
    {"Etiquetas de productos", "ComboImpresorasEtiquetasProductos"},
    {"Etiquetas postales", "ComboImpresorasEtiquetasPostales"},
}};

// The buttons that open the parameter dialogs, in rows under their page's fields.
struct BotonPagina {
    // The member that receives the button; Construir creates it and the rest of the form reaches
    // it by that member.
    QPushButton* TF14::*Boton;
    const char* Nombre;
    const char* Texto;
    // Index of the page in Paginas. The button takes the next free row after that page's fields,
    // in the order of the table below.
    int Pagina;
};
const BotonPagina kBotonesPaginas[] = {
    {&TF14::BotonRegistroMercantil, "BotonRegistroMercantil", "Registro mercantil", 0},
    {&TF14::BotonConfiguracion, "BotonConfiguracion", "CONFIGURACION", 0},
    {&TF14::BotonHistoricoCli, "BotonHistoricoCli", "Histórico clientes", 3},
    {&TF14::BotonHistoricoPro, "BotonHistoricoPro", "Histórico proveedores", 3},
    {&TF14::BotonTrazabilidad, "BotonTrazabilidad", "Trazabilidad", 3},
    {&TF14::Botonfacturae, "Botonfacturae", "Facturae", 3},
};

// Rows a page's column holds, and where each page's fields stand.
constexpr int kFilasColumna = 20;
// The captions longer than their column's, on two lines beside their box
// (a caption above its box would stand beside the next column's boxes).
constexpr const char* kTitulosDosLineas[] = {"ClaveCierre",   "ImporteMaximoAgrupacion", "CierreConjunto",
                                             "ContrasenaTPV", "PuntosPorEuro",           "EurosPorPunto",
                                             "ctaRetCertificaciones"};
// The rows that start a column of their own: the till page's groups.
constexpr const char* kInicioColumna[] = {"ClaveCierre", "TelefonoTicket"};
constexpr int kAltoFila = 21;
// The panel of the print page that holds the logo and the notebook of the
// backgrounds and the quotation letter, beside the page's fields.
constexpr QRect kLugarImagenes(410, 4, 520, 440);

// The narrowest width that holds a caption in two lines, broken at a blank.
int AnchoDosLineas(const QLabel& Titulo) {
    // Tries each blank as the breaking point and keeps the smallest width of the longer half.
    // Counting one unit a letter, "aaa bb cccc" is 11 wide whole, 7 when broken after "aaa" and 6
    // when broken after "bb", so 6 is chosen. A caption without a blank keeps its full width.
    const QFontMetrics m = Titulo.fontMetrics();
    const QString texto = Titulo.text();
    int ancho = m.horizontalAdvance(texto);
    for (qsizetype i = texto.indexOf(QLatin1Char(' ')); i >= 0; i = texto.indexOf(QLatin1Char(' '), i + 1))
        ancho = std::min(ancho, std::max(m.horizontalAdvance(texto.left(i)), m.horizontalAdvance(texto.mid(i + 1))));
    // the label's own margins
    return ancho + 2 * Titulo.margin() + 4;
}

// The machine's printers (a test may give its own list).
QStringList ListaImpresoras() {
    if (ServiciosCargaParametros().ListaImpresoras) return ServiciosCargaParametros().ListaImpresoras();
    return os::ListaImpresoras();
}

}  // namespace

// The index is the page number used across the form: in Campos, in kBotonesPaginas, in
// PaginaDestino and in the setTabVisible calls. The tests on 1, 4, 5, 6 and 7 depend on this
// order.
const char* const TF14::Paginas[9] = {"Datos Generales", "Parámetros de Impresión", "Facturación",
                                      "Parametrización", "TPV",  "Tienda Online",
                                      "Configuración EDI", "Periféricos", "Contabilidad"};

// The third value of a row is the bar: 1 for a column of record 1 that the bar binds, 0 for a
// value the form or the workstation keeps. The fourth is the page, where -2 sends the field to a
// hidden widget. Such a field has no place on screen but still carries a value for the printer
// combos and the dialogs. The table is built on first use and shared by all instances.
const std::vector<CampoFormulario>& TF14::Campos() {
    // Each page in the order of its parameters; a page laid out in columns
    // fills them from top to bottom (ColocarColumnas).
    static const std::vector<CampoFormulario> t = Pagina14({
        // "Datos Generales"
        {"NIF", "NIF", 1, 0, TeEdit, NIF, 14, "N.I.F."},
        Registro(2, {"TipoPersona", "COR3", 0, 0, TeOpciones, Entero, 0, "Tipo Persona"}),
        Registro(2, {"TipoResidencia", "FUN3", 0, 0, TeOpciones, Entero, 0, "Tipo Residencia"}),
        // "Nombre" for a natural person (TipoPersonaCambio)
        {"Nombre", "NOM", 1, 0, TeEdit, Texto, 50, "Razón social"},
        Registro(2, {"Apellido1", "DIR", 0, 0, TeEdit, Texto, 40, "Primer apellido"}),
        Registro(2, {"Apellido2", "POB", 0, 0, TeEdit, Texto, 40, "Segundo apellido"}),
        {"NombreComercial", "NCOM", 1, 0, TeEdit, Texto, 50, "Nombre Comercial"},
        {"Direccion", "DIR", 1, 0, TeEdit, Texto, 40, "Dirección"},
        {"Postal", "POS", 1, 0, TeEdit, Entero, 5, "C.Postal"},
        {"Poblacion", "POB", 1, 0, TeEdit, Texto, 40, "Población"},
        {"Provincia", "PRO", 1, 0, TeEdit, Texto, 30, "Provincia"},
        Registro(2, CampoFormulario{"Pais", "PAIS", 0, 0, TeEdit, Texto, 2, "País"}.Con(McMayusculas)),
        {"Telefonos", "TEL", 1, 0, TeEdit, Texto, 40, "Telefonos"},
        {"Fax", "FAX", 1, 0, TeEdit, Texto, 30, "Fax"},
        {"Mail", "MAIL", 1, 0, TeEdit, Texto, 80, "Mail"},
        {"Web", "WEB", 1, 0, TeEdit, Texto, 80, "Página Web"},
        {"RegistroMercantil", "REG", 1, 0, TeEdit, Texto, 130, "Registro Mercantil"},
        // "Parámetros de Impresión"; the logo, the backgrounds and the
        // quotation letter stand beside its fields (the letter's text and
        // signer are rows of the letter's page, kPaginaCarta)
        {"ModeloImpresion", "MODIMP", 1, 1, TeOpciones, Entero, 0, "Modelo Impresión"},
        {"NumeroImpreso", "NIMP", 1, 1, TeEdit, Entero, 3, "Nº Impreso"},
        {"CopiasPresupuestos", "COPPRE", 1, 1, TeEdit, Entero, 2, "Nº Copias Presupuestos"},
        {"CopiasPedidos", "COPPED", 1, 1, TeEdit, Entero, 2, "Nº Copias de Pedidos"},
        {"CopiasAlbaranes", "COPALB", 1, 1, TeEdit, Entero, 2, "Nº Copias de Albaranes"},
        {"CopiasFacturas", "COPFAC", 1, 1, TeEdit, Entero, 2, "Nº Copias de Facturas"},
        {"PedidoValorado", "PEDVAL", 1, 1, TeCheck, Texto, 1, "Pedido Valorado"},
        {"AlbaranValorado", "ALBVAL", 1, 1, TeCheck, Texto, 1, "Albaran Valorado"},
        {"NoCabecera", "NOCAB", 1, 1, TeCheck, Texto, 1, "No Imprimir Membrete"},
        {"EnvioOutlook", "SIOUT", 1, 1, TeCheck, Texto, 1, "Envios a traves de OutLook"},
        {"AutoEnviar", "AUTENV", 1, 1, TeCheck, Texto, 1, "AutoEnviar mensaje"},
        {"NoImpCantidadLotes", "NCANL", 1, 1, TeCheck, Texto, 1, "No Imprimir Cantidad de Lotes"},
        {"ImprimirLotesenFactura", "ILOTF", 1, 1, TeCheck, Texto, 1, "Imprimir Nº Lotes en Factura"},
        {"ImprimirRepresentante", "IREPRE", 1, 1, TeCheck, Texto, 1, "Imprimir Representante"},
        {"ProformasNumeradas", "NUMFP", 1, 1, TeCheck, Texto, 1, "Pro formas Numeradas"},
        CampoFormulario{"DesCartaPresupuesto", "DESPRE", 1, kPaginaCarta, TeMemo, Texto, 0, "Descripción"}
            .En(0, 8, 300)
            .Con(McTituloArriba)
            .ConAlto(7),
        CampoFormulario{"NombreFirma", "NOMFIR", 1, kPaginaCarta, TeEdit, Texto, 40, "Firma Presupuesto"}
            .En(8, 8, 190, 110),
        // "Facturación"
        {"TituloSeriesVentas", "", 0, 2, TeEtiqueta, Texto, 0, "Series de ventas"},
        Puesto(1, Consulta({"SerieAlbaranesClientes", "", 0, 2, TeEdit, Texto, 2, "Serie Albaranes"}, kSeries,
                           kNombreFacturacion)),
        Puesto(2, Consulta({"SerieFacturasClientes", "", 0, 2, TeEdit, Texto, 2, "Serie facturas"}, kSeries,
                           kNombreFacturacion)),
        {"TituloSeriesCompras", "", 0, 2, TeEtiqueta, Texto, 0, "Series de compras"},
        Puesto(3, Consulta({"SerieAlbaranesProveedores", "", 0, 2, TeEdit, Texto, 2, "Serie Albaranes"}, kSeries,
                           kNombreFacturacion)),
        Puesto(4, Consulta({"SerieFacturasProveedores", "", 0, 2, TeEdit, Texto, 2, "Serie facturas"}, kSeries,
                           kNombreFacturacion)),
        Puesto(6, Consulta({"Almacen", "", 0, 2, TeEdit, Entero, 4, "Almacén Por defecto"}, {45},
                           kNombreFacturacion)),
        {"Norma", "NOR", 1, 2, TeOpciones, Entero, 0, "Cuaderno bancario"},
        {"RutaNorma19", "RUTN19", 1, 2, TeEdit, Texto, 80, "Ruta disco cuaderno 19"},
        {"RutaNorma58", "RUTN58", 1, 2, TeEdit, Texto, 80, "Ruta disco cuaderno 58"},
        {"LugarLibramiento", "LIB", 1, 2, TeEdit, Texto, 50, "Lugar libramiento de recibos"},
        Consulta({"TipoIVA", "IVA", 1, 2, TeEdit, Entero, 2, "Tipo de I.V.A. por defecto"}, {4}, kNombreFacturacion),
        Consulta({"BancoPago", "BANPAG", 1, 2, TeEdit, Entero, 4, "Cuenta de Pago por defecto"}, kCuentas,
                 kNombreFacturacion),
        Consulta({"BancoCobro", "BANCOB", 1, 2, TeEdit, Entero, 4, "Cuenta de Cobro por defecto"}, kCuentas,
                 kNombreFacturacion),
        // "Parametrización"
        {"TituloRedondeo", "", 0, 3, TeEtiqueta, Texto, 0, "Redondeo de tarifas (2 decimales por defecto)"},
        {"NDecimalesBruto", "DECBRU", 1, 3, TeEdit, Entero, 1, "Precio Bruto"},
        {"NDecimalesPVP", "DECPVP", 1, 3, TeEdit, Entero, 1, "P.V.P."},
        {"MesesPrecioMedio", "MESPM", 1, 3, TeEdit, Entero, 5, "Nº meses cálculo precio medio"},
        {"PorcentajeComercial", "POR", 1, 3, TeEdit, Numero, 8, "% Informe comercial"},
        {"SIHistoricoClientes", "HISCLI", 1, 3, TeCheck, Texto, 1, "Visualizar histórico en la ficha del cliente"},
        {"SIHistoricoProveedor", "HISPRO", 1, 3, TeCheck, Texto, 1, "Visualizar Histórico en la ficha del proveedor"},
        {"AvisoExistencias", "AVIEXI", 1, 3, TeCheck, Texto, 1, "Aviso de ventas debajo de existencias"},
        {"ValoracionNegativa", "VALNEG", 1, 3, TeCheck, Texto, 1, "Incluir valoraciones negativa en informes"},
        {"SoloDesExtensa", "SOLEXT", 1, 3, TeCheck, Texto, 1, "Solo descripción extensa del artículo en movimientos"},
        {"SiFacturasComerciales", "SIFCOM", 1, 3, TeCheck, Texto, 1, "Utilización de facturas comerciales"},
        {"UltVtasPresupuesto", "ULTVP", 1, 3, TeCheck, Texto, 1, "Visualizar precio último presupuesto del producto"},
        {"UltVentaCliente", "ULTVEN", 1, 3, TeCheck, Texto, 1, "Visualizar última venta al cliente en albaranes"},
        {"DesExtensaVentas", "DEXTV", 1, 3, TeCheck, Texto, 1, "Descripción extensa en ventas"},
        {"PedidosPendientesCompras", "PEDVTA", 1, 3, TeCheck, Texto, 1,
         "Visualizar pedidos vtas. pendientes en introd. compra"},
        {"DesExtensaCompras", "DEXTC", 1, 3, TeCheck, Texto, 1, "Descripción extensa en compras"},
        {"IVAProveedor", "IVAPRO", 1, 3, TeCheck, Texto, 1, "Aplicar IVA proveedor en compras"},
        {"PrecioCompraSinDescuento", "SINDTO", 1, 3, TeCheck, Texto, 1, "Precio compra sin descuento"},
        {"ComprasConIVA", "COMIVA", 1, 3, TeCheck, Texto, 1, "Datos de I.V.A. en compras"},
        {"Sitransporte", "SITRA", 1, 3, TeCheck, Texto, 1, "Costes transporte y emisión etiquetas de bultos"},
        {"SIKit", "SIKIT", 1, 3, TeCheck, Texto, 1, "Utilización de productos KIT"},
        {"SIPanaderias", "SIPAN", 1, 3, TeCheck, Texto, 1, "Utilización de gestión de reparto panadería"},
        {"SiUtilizacionIgualas", "SIIGU", 1, 3, TeCheck, Texto, 1, "Utilización de igualas de servicios"},
        {"AvisoStockMinimo", "AVISMI", 1, 3, TeCheck, Texto, 1, "Aviso de ventas debajo de stock mínimo"},
        {"ImpresoPorSerie", "IMPSER", 1, 3, TeCheck, Texto, 1, "Formato de impreso por serie"},
        {"CriterioCaja", "CRICAJ", 1, 3, TeCheck, Texto, 1, "Acogido al Criterio de Caja"},
        {"SiMultialmacen", "SIALM", 1, 3, TeCheck, Texto, 1, "Control de existencias con desglose de almacén"},
        {"SiRepresentantes", "SIREP", 1, 3, TeCheck, Texto, 1, "Utilización de representantes en ventas"},
        CampoFormulario{"TipoComision", "TIPCOM", 1, 3, TeOpciones, Entero, 0, "Cálculo de comisión de representante"}
            .Con(McTituloArriba),
        {"SiutilizacionTPV", "SITPV", 1, 3, TeCheck, Texto, 1, "Utilización de TPV"},
        {"SITrazabilidad", "SILOT", 1, 3, TeCheck, Texto, 1, "Utilización de trazabilidad"},
        {"ControlRiesgos", "SIRIES", 1, 3, TeCheck, Texto, 1, "Control de riesgos"},
        Registro(2, {"ContrasenaRiesgo", "CLACIE", 0, 3, TeEdit, Contrasena, 6, "Contraseña para continuar"}),
        {"SiCobroPorAlbaranes", "COBALB", 1, 3, TeCheck, Texto, 1, "Gestion de Cobros de albaranes"},
        {"SiEcotasa", "SIECO", 1, 3, TeCheck, Texto, 1, "Utilización de Ecotasa o Punto Verde"},
        {"CalculoEcotasa", "IPECO", 1, 3, TeOpciones, Entero, 0, "Cálculo Ecotasa"},
        Registro(2, {"TasaCarnica", "SIECO", 0, 3, TeCheck, Texto, 1, "Utilización de tasa cárnica"}),
        {"SIUtilizarEDI", "SIEDI", 1, 3, TeCheck, Texto, 1, "Generación de Facturas en formato EDI"},
        Registro(2, {"VisualizarExistenciasVentas", "AVIEXI", 0, 3, TeCheck, Texto, 1,
                     "Visualizar existencias en la introducción de ventas"}),
        Registro(2, {"SiTiendaOnline", "SITPV", 0, 3, TeCheck, Texto, 1, "Conexión con tienda Online"}),
        Registro(2,
                 {"SiFacturae", "SIANA", 0, 3, TeCheck, Texto, 1, "Utilización de factura electronica (factura-e)"}),
        // "TPV", in the groups of its page, a column each: the till's
        // switches and its defaults (this workstation's and the tariff); the
        // closing, the till's passwords and the function keys; the ticket's
        // print options, the vouchers and the loyalty points
        {"SiUtilizacionTarjetaFidelizacion", "TARFID", 1, 4, TeCheck, Texto, 1, "Utilización tarjeta fidelización"},
        {"SiMultitienda", "SIMTIE", 1, 4, TeCheck, Texto, 1, "Varios Puntos de venta"},
        {"Vales", "VALES", 1, 4, TeCheck, Texto, 1, "Utilización de Vales"},
        {"UnidadesUno", "UNO", 1, 4, TeCheck, Texto, 1, "Unidades 1 por defecto"},
        {"DescripcionFamilia", "DESFAM", 1, 4, TeCheck, Texto, 1, "Descripción por familia"},
        {"AperturaCajon", "CAJ", 1, 4, TeCheck, Texto, 1, "Apertura Cajón tras venta"},
        {"DescuentosVentas", "DES", 1, 4, TeCheck, Texto, 1, "Descuentos en Ventas"},
        {"EntradaDirectaVentas", "DIRVEN", 1, 4, TeCheck, Texto, 1, "Entrada directa a ventas"},
        {"EspecificarVendedor", "ENTVEN", 1, 4, TeCheck, Texto, 1, "Especificar vendedor"},
        {"NoModificarVentas", "NOMOD", 1, 4, TeCheck, Texto, 1, "No modificar ventas"},
        {"SiUtilizarVisor", "VIS", 1, 4, TeCheck, Texto, 1, "Utilización de Visor"},
        {"FacturaFormatoTique", "FACTIC", 1, 4, TeCheck, Texto, 1, "Factura formato tique"},
        Puesto(7, Consulta({"SerieTPV", "", 0, 4, TeEdit, Texto, 2, "Serie"}, kSeries, kNombreTPV)),
        // its list offers the active customers (ClientePulsaBoton)
        Puesto(8, Consulta({"Cliente", "", 0, 4, TeEdit, Entero, 8, "Cliente"}, {10}, kNombreTPV)),
        Puesto(10, Consulta({"Vendedor", "", 0, 4, TeEdit, Entero, 4, "Vendedor"}, {409}, kNombreTPV)),
        Puesto(21, Consulta({"FormaPago", "", 0, 4, TeEdit, Entero, 3, "Forma Pago"}, {6}, kNombreTPV)),
        Puesto(13, Consulta({"TiendaDefecto", "", 0, 4, TeEdit, Entero, 4, "Tienda"}, {101, "DES"}, kNombreTPV)),
        Puesto(9, {"TipoApertura", "TIPCAJ", 1, -2, TeEdit, Entero, 2, "T. Apertura"}),
        {"TarifaTPV", "TARTPV", 1, 4, TeOpciones, Entero, 0, "Tarifa TPV"},
        // the long captions of this column and the next on two lines
        // beside their boxes (kTitulosDosLineas)
        {"ClaveCierre", "CLACIE", 1, 4, TeEdit, Contrasena, 6, "Clave Borrado y estimación de Cierre"},
        {"ImporteMaximoAgrupacion", "IMPAGR", 1, 4, TeEdit, Importe, 10,
         "Importe Maximo agrupación de tiques para contabilizar"},
        Registro(2, {"CierreConjunto", "ALBVAL", 0, 4, TeCheck, Texto, 1,
                     "Incluir en el cierre de caja la gestion de cobro"}),
        {"ContrasenaTPV", "CONTPV", 1, 4, TeEdit, Contrasena, 6, "Contraseña modificación precios/descuentos"},
        {"Funcion1", "FUN1", 1, 4, TeEdit, Entero, 2, "Inicializar Venta"},
        {"Funcion2", "FUN2", 1, 4, TeEdit, Entero, 2, "Terminar venta"},
        {"Funcion3", "FUN3", 1, 4, TeEdit, Entero, 2, "Abrir cajón"},
        {"Funcion4", "FUN4", 1, 4, TeEdit, Entero, 2, "Venta anterior"},
        {"Funcion5", "FUN5", 1, 4, TeEdit, Entero, 2, "Venta siguiente"},
        {"Funcion6", "FUN6", 1, 4, TeEdit, Entero, 2, "Listado de  Artículos"},
        {"Funcion7", "FUN7", 1, 4, TeEdit, Entero, 2, "Cambiar Modo Pago"},
        {"Funcion8", "FUN8", 1, 4, TeEdit, Entero, 2, "Borrar Venta"},
        {"Funcion9", "FUN9", 1, 4, TeEdit, Entero, 2, "Cambiar Vendedor"},
        {"Funcion10", "FUN10", 1, 4, TeEdit, Entero, 2, "Apertura de Caja"},
        {"Funcion11", "FUN11", 1, 4, TeEdit, Entero, 2, "Cierre de Caja"},
        {"FuncionCanje", "FUN12", 1, 4, TeEdit, Entero, 2, "Canje de Puntos"},
        {"TelefonoTicket", "TELTIC", 1, 4, TeCheck, Texto, 1, "Incluir Teléfono"},
        {"NumeroArticulosTicket", "NUMART", 1, 4, TeCheck, Texto, 1, "Incluir Nº de artículos"},
        {"CodigoBarrasTicket", "BARTIC", 1, 4, TeCheck, Texto, 1, "Incluir Código de barras"},
        Registro(2, {"VendedorEnTicket", "TELTIC", 0, 4, TeCheck, Texto, 1, "Incluir Vendedor"}),
        Registro(2, {"CopiasTicket", "COPFAC", 0, 4, TeEdit, Entero, 2, "Nº Copias de Facturas Simplificada"}),
        CampoFormulario{"NotasTicket1", "NOT1", 1, 4, TeEdit, Texto, 40, "Notas"}.Con(McTituloArriba),
        CampoFormulario{"NotasTicket2", "NOT2", 1, 4, TeEdit, Texto, 40, "Notas Ticket 2"}.Con(McTituloArriba),
        CampoFormulario{"NotasTicket3", "NOT3", 1, 4, TeEdit, Texto, 40, "Notas Ticket 3"}.Con(McTituloArriba),
        {"TituloVales", "", 0, 4, TeEtiqueta, Texto, 0, "Configuración de Vales"},
        {"CopiasDeVales", "CVALES", 1, 4, TeEdit, Entero, 2, "Copias de Vales"},
        {"MesesValidez", "MVVAL", 1, 4, TeEdit, Entero, 3, "Meses validez"},
        {"CaducidadPuntos", "CADPUN", 1, 4, TeEdit, Entero, 5, "Caducidad de los puntos (Meses)"},
        {"PuntosIniciales", "PUNINI", 1, 4, TeEdit, Numero, 8, "Puntos Iniciales"},
        {"PuntosPorEuro", "PUNEUR", 1, 4, TeEdit, Numero, 8, "Puntos por € de compra (defecto 1 punto por €)"},
        {"EurosPorPunto", "EURPUN", 1, 4, TeEdit, Importe, 12, "Euros por Punto (defecto 0,01 € por punto)"},
        // "Tienda Online"
        Registro(2, {"PlataformaTiendaOnline", "FUN1", 0, 5, TeOpciones, Entero, 0, "Plataforma de tienda online"}),
        Registro(2, {"UrlTiendaOnline", "RUTPED", 0, 5, TeEdit, Texto, 100, "Url tienda online"}),
        Registro(2, CampoFormulario{"ApiKeyTiendaOnline", "RUTFAC", 0, 5, TeEdit, Contrasena, 100, "Api Key tienda online"}
                        .Con(McClaveAjena)),
        Registro(2, {"HTTPTiendaOnline", "HTTINT", 0, 5, TeCheck, Texto, 1, "Conexión sin cifrar (HTTP)"}),
        Registro(2, {"SubidaAutomaticaTiendaOnline", "AUTENV", 0, 5, TeCheck, Texto, 1,
                     "Actualización automática de datos"}),
        Registro(2, Consulta({"SerieAlbaranesTiendaOnline", "SERCOB", 0, 5, TeEdit, Texto, 2, "Serie Albaranes"},
                             kSeries, kNombreTienda)),
        Registro(2, Consulta({"SerieFacturasTiendaOnline", "SERREM", 0, 5, TeEdit, Texto, 2, "Serie facturas"},
                             kSeries, kNombreTienda)),
        Registro(2, {"ExistenciasRealesTiendaOnline", "DEXTV", 0, 5, TeCheck, Texto, 1,
                     "Existencias reales del producto"}),
        Registro(2, {"PorcentajeExistenciasTiendaOnline", "POR", 0, 5, TeEdit, Numero, 8, "%"}),
        Registro(2, {"TarifaTiendaOnline", "TARTPV", 0, 5, TeOpciones, Entero, 0,
                     "Tarifa de venta para tienda online"}),
        // "Configuración EDI"
        {"ProveedorEDI", "PROEDI", 1, 6, TeOpciones, Entero, 0, "Proveedor de servicios EDI"},
        {"EANVendedor", "EANVEN", 1, 6, TeEdit, Texto, 13, "Codigo EAN vendedor"},
        {"EANEmisor", "EANEMI", 1, 6, TeEdit, Texto, 13, "Codigo EAN emisor de la factura"},
        {"RutaFacturasEDI", "RUTFAC", 1, 6, TeEdit, Texto, 200, "Ruta Generación Facturas"},
        {"RutaPedidosEDI", "RUTPED", 1, 6, TeEdit, Texto, 200, "Ruta importación de pedidos"},
        {"RutaImpresosEDI", "RPIMP", 1, 6, TeEdit, Texto, 200, "Ruta Pedidos Importados"},
        // "Periféricos"
        Puesto(18, {"Corte1", "", 0, 7, TeEdit, Entero, 3, "Codigos de Corte"}),
        Puesto(18, {"Corte2", "", 0, 7, TeEdit, Entero, 3, ""}),
        Puesto(18, {"Corte3", "", 0, 7, TeEdit, Entero, 3, ""}),
        Puesto(19, {"Cajon1", "", 0, 7, TeEdit, Entero, 3, "Códigos de apertura"}),
        Puesto(19, {"Cajon2", "", 0, 7, TeEdit, Entero, 3, ""}),
        Puesto(19, {"Cajon3", "", 0, 7, TeEdit, Entero, 3, ""}),
        Puesto(19, {"Cajon4", "", 0, 7, TeEdit, Entero, 3, ""}),
        Puesto(19, {"Cajon5", "", 0, 7, TeEdit, Entero, 3, ""}),
        Puesto(20, {"PuertoVisor", "VISCOM", 1, 7, TeOpciones, Entero, 0, "Puerto "}),
        Puesto(11, {"Linea1", "", 0, 7, TeEdit, Texto, 20, "Texto Visor"}),
        Puesto(12, {"Linea2", "", 0, 7, TeEdit, Texto, 20, ""}),
        // "Contabilidad"
        {"TipoBDConta", "TIPBDC", 1, 8, TeOpciones, Entero, 0, "Tipo B.D."},
        {"Unidad", "UNID", 1, 8, TeEdit, Texto, 1, "Unidad"},
        CampoFormulario{"BdCon", "BDCON", 1, 8, TeEdit, Texto, 6, "B. Datos", 0, false, kConsultaBasesContables}
            .ConSalida(kAnchoNombreBD),
        {"UsuarioBDCloud", "USUSAS", 1, 8, TeEdit, Texto, 6, "Usuario"},
        CampoFormulario{"PasswordBDCloud", "PASSAS", 1, 8, TeEdit, Contrasena, 6, "Password"}.Con(McClaveAjena),
        CampoFormulario{"BDCloud", "BDSAS", 1, 8, TeEdit, Texto, 6, "B.D. Cloud", 0, false, kConsultaBasesContables}
            .ConSalida(kAnchoNombreBD),
        {"SerieAsientosPago", "SERPAG", 1, 8, TeEdit, Texto, 10, "Serie para asiento de pago"},
        {"SerieAsientosCobro", "SERCOB", 1, 8, TeEdit, Texto, 10, "Serie para asiento de cobro"},
        {"SerieConRemesas", "SERREM", 1, 8, TeEdit, Texto, 10, "Serie para asiento de remesas bancarias"},
        // the series of the postings of the grouped till tickets
        {"SerieCobrosTPV", "CTATPV", 1, 8, TeEdit, Texto, 10, "Serie para asiento de cobro"},
        // its caption on two lines beside its box (kTitulosDosLineas)
        {"ctaRetCertificaciones", "CTARET", 1, 8, TeEdit, Texto, 10,
         "Subcuenta Retencion despues de base imponible en facturas de Certificaciones"},
        {"CtaEcotasa", "CTAECO", 1, 8, TeEdit, Texto, 10, "Cta Ingresos ECOTASA"},
        {"CtaPortes", "CTAPOR", 1, 8, TeEdit, Texto, 10, "Cta Ingresos Portes"},
        {"SIAnalitica", "SIANA", 1, 8, TeCheck, Texto, 1, "Utilizar Analitica"},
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
        {"DiasMinimosCaducidad", "DIACAD", 1, -2, TeEdit, Entero, 3, ""},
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

// The list is released here, while the lookups that point at it are still alive; the base class
// destroys the child widgets only after this body has run.
TF14::~TF14() { LiberarListaBasesContables(); }

// The order of the steps matters. The image panel comes before the fields, because the letter's
// fields are created on one of its sheets; the fields come before the handlers, the columns and
// the database list, which look them up by name. The handlers are set before the first read, since
// reading record 1 ends in DespuesdeLeer.
void TF14::Construir() {
    // The width of the program's widest forms and their height, so that it
    // fits the document area of a 1024 x 768 screen under the menu.
    setFixedSize(994, TF00::CalcularAlturaPantalla(2));
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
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
    // Kept because PrepararPestanas deals the buttons out again each time the visible pages
    // change.
    filaPestanas_ = fila;
    for (int i = 0; i < 9; ++i) {
        Pestanas[size_t(i)] = new QPushButton(QString::fromUtf8(Paginas[i]), this);
        Pestanas[size_t(i)]->setObjectName(QStringLiteral("Pestana%1OFF").arg(i));
        Pestanas[size_t(i)]->setCheckable(true);
        Pestanas[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        // The button asks for its page through Barra1Cuaderno, which may open another one when
        // that page is switched off.
        connect(Pestanas[size_t(i)], &QPushButton::clicked, this, [this, i] { Barra1Cuaderno(i); });
        fila->addWidget(Pestanas[size_t(i)], 0, i);
    }
    capa->addLayout(fila);
    Cuaderno = new QTabWidget(this);
    Cuaderno->setObjectName(QStringLiteral("Cuaderno"));
    // The row of buttons takes the place of the notebook's own tabs. The notebook still keeps
    // which pages are visible, and PrepararPestanas copies that to the buttons.
    Cuaderno->tabBar()->hide();
    capa->addWidget(Cuaderno, 1);
    // Each page lays its fields out in a grid, so that a hidden field leaves no gap
    // (but on the till's pages, below).
    for (int i = 0; i < 9; ++i) {
        auto* p = new QWidget(Cuaderno);
        auto* rejilla = new QGridLayout(p);
        rejilla->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        rejilla->setContentsMargins(8, 6, 8, 6);
        rejilla->setVerticalSpacing(0);
        rejilla->setHorizontalSpacing(14);
        Cuaderno->addTab(p, QString::fromUtf8(Paginas[i]));
    }
    // Must run before CrearCampos, which needs the second sheet of CuadernoImpresion as a parent.
    ConstruirImagenes();
    auto* ocultos = new QWidget(this);
    ocultos->hide();
    // The two extra panels serve the negative pages of the table: the hidden widget takes page -2
    // and the letter's sheet takes kPaginaCarta, which is -3. Their order in this list therefore
    // matters.
    Controles = CrearCampos(nullptr, Cuaderno, Campos(), {ocultos, CuadernoImpresion->widget(1)});
    Codigo = Controles["Codigo"];
    Barra1->SetCampoClave(1, Codigo);
    // The lookups kept outside record 1 read their file as the bar's do.
    for (const CampoFormulario& c : Campos())
        if (c.Consulta.Fichero && c.Barra == 0) {
            TEntradaConsulta* q = Controles.Consulta(QString::fromLatin1(c.Nombre));
            // These lookups have no bar to read through. They are also collected so that
            // DespuesdeLeer can silence their missing-record message while it loads stored codes.
            q->LeerSinBarra = true;
            consultasSinBarra_.push_back(q);
        }
    for (const CampoFormulario& c : Campos()) {
        if (c.Clase == TeEtiqueta || c.Clase == TeMemo) continue;
        TEntrada* e = Controles[c.Nombre];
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
        // The texts are set before the entry becomes a combo, so that the combo is created with
        // its list.
        e->EntradaenCombo();
        e->SetComboWidth(nombre == QLatin1String("PuertoVisor") ? 90 : 200);
    }
    // The remittance norms are those of the remittance form (option list 5 of
    // the options catalogue, 1 norm 58 to 6 SEPA COR1 XML): the value stored
    // here is the norm a new remittance starts on. The tariffs are those of
    // list 21.
    for (const auto& [nombre, lista] : kListasOpciones) {
        QStringList textos;
        const TAplicacion* app = ObtenerAplicacion();
        // Six positions are filled even where the catalogue has no text: the number itself stands
        // in. With text 3 empty the list shows "3" in third place, and the positions after it keep
        // their values.
        for (int i = 1; i <= 6; ++i) {
            const QString t = app ? app->Opciones[size_t(lista)][size_t(i)] : QString();
            textos << (t.isEmpty() ? QString::number(i) : t);
        }
        TEntrada* e = Controles[nombre];
        e->SetItems(textos);
        e->EntradaenCombo();
        e->SetComboWidth(lista == 5 ? 200 : 110);
    }

    // the captions of the sales and purchase series pairs, as group captions
    for (const char* n : {"TituloSeriesVentas", "TituloSeriesCompras", "TituloRedondeo", "TituloVales"}) {
        QLabel* l = Controles.Etiqueta(QString::fromLatin1(n));
        QFont letra = l->font();
        letra.setBold(true);
        l->setFont(letra);
        l->adjustSize();
    }
    // the folder fields' "..." open the folder chooser
    for (const char* n : {"RutaNorma19", "RutaNorma58", "RutaFacturasEDI", "RutaPedidosEDI", "RutaImpresosEDI"})
        AnadirBotonCarpeta(Campo(QString::fromLatin1(n)), [this] { MarcarModificado(); });

    // Each page's fields in columns, the page's buttons and lists under them.
    for (const BotonPagina& d : kBotonesPaginas) {
        // A reference to the form's own member, so the assignment below fills BotonHistoricoCli
        // and the others directly.
        QPushButton*& b = this->*d.Boton;
        b = new QPushButton(QString::fromUtf8(d.Texto), Cuaderno->widget(d.Pagina));
        b->setObjectName(QString::fromLatin1(d.Nombre));
    }
    // Runs after the buttons exist, since they take rows below the fields, and before the printer
    // lists, which need to know what columns the page already has.
    for (int i = 0; i < 9; ++i) ColocarColumnas(i);
    {
        QWidget* perifericos = Cuaderno->widget(7);
        std::vector<QWidget*> filas;
        for (size_t i = 0; i < kImpresoras.size(); ++i) {
            const ImpresoraPagina& d = kImpresoras[i];
            auto* titulo = new QLabel(QString::fromUtf8(d.Titulo), perifericos);
            titulo->setObjectName(QString::fromLatin1(d.Combo) + QStringLiteral("Titulo"));
            auto* combo = new QComboBox(perifericos);
            combo->setObjectName(QString::fromLatin1(d.Combo));
            // Index 0 is the blank entry that stands for no printer chosen, so printer j of the
            // machine's list sits at index j + 1. DespuesdeLeer and AntesdeGrabar both count on
            // it.
            combo->addItem(QString());
            combo->addItems(ListaImpresoras());
            combo->setMinimumWidth(260);
            ComboImpresoras[i] = combo;
            filas.push_back(titulo);
            filas.push_back(combo);
        }
        // The lists get a column of their own: four captions and four combos take 8 of its 20
        // rows.
        AnadirFilas(7, filas, true);
    }
    // The lookups BdCon and BDCloud must exist by now, since they are pointed at the list here.
    CrearListaBasesContables();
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
        // Several of these switches already carry the handler that marks the menus as changed. It
        // is kept and called first; a plain assignment would lose it, and a save would leave the
        // menus as they were.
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
    TEntradaConsulta* cliente = Controles.Consulta(QStringLiteral("Cliente"));
    // The filter is set when the button is pressed, just before the list opens.
    cliente->OnPulsaBoton = [this](QObject*) { ClientePulsaBoton(); };
    cliente->OnSalidaconCambio = [this](QObject*) { ClienteSalidaconCambio(); };
    // Only notes that the rounding was touched; DespuesdeGrabar asks about the tariffs once the
    // new number of decimals is saved.
    Campo(QStringLiteral("NDecimalesBruto"))->OnSalidaconCambio = [this](QObject*) { SiCambioRedondeosBru = true; };
    Campo(QStringLiteral("NDecimalesPVP"))->OnSalidaconCambio = [this](QObject*) { SiCambioRedondeosPVP = true; };
    // Not held back by leyendo: the caption and the length of the name follow the value however it
    // was set.
    Campo(QStringLiteral("TipoPersona"))->OnChange = [this](QObject*) { TipoPersonaCambio(); };
    Campo(QStringLiteral("TipoResidencia"))->OnChange = [this](QObject*) {
        // Value 1 is a resident, so the country is filled in as ES. This does not happen on
        // reading, where the stored country must stand.
        if (!leyendo && Campo(QStringLiteral("TipoResidencia"))->Ve() == 1)
            Campo(QStringLiteral("Pais"))->SetText(QStringLiteral("ES"));
    };
    for (const char* n : {"ClaveCierre", "ContrasenaRiesgo", "ContrasenaTPV"}) {
        TEntrada* e = Campo(QString::fromLatin1(n));
        // The value to compare with is looked up when the field is left, under the entry's object
        // name. DespuesdeLeer stores it under the field's name in Campos, so the two must stay
        // equal.
        e->OnSalidaconCambio = [this, e](QObject*) { ProtegerContrasena(e, contrasenasAnt.value(e->objectName())); };
    }

    // A postcode shows its five digits, 08001 with its zero.
    Campo(QStringLiteral("Postal"))->Ceros = true;
    Campo(QStringLiteral("Postal"))->OnSalidaconCambio = [this](QObject*) { PostalSalidaconCambio(); };
    Campo(QStringLiteral("Poblacion"))->OnSalidaconCambio = [this](QObject*) { PoblacionSalidaconCambio(); };
    // Leaving any field of the accounting link loads the list of databases again for the new kind,
    // user or unit. The two database fields check the typed code against that list.
    Campo(QStringLiteral("TipoBDConta"))->OnSalidaconCambio = [this](QObject*) { TipoBDContaSalidaconCambio(); };
    for (const char* n : {"UsuarioBDCloud", "PasswordBDCloud"})
        Campo(QString::fromLatin1(n))->OnSalidaconCambio = [this](QObject*) { UsuarioBDCloudSalidaconCambio(); };
    Campo(QStringLiteral("Unidad"))->OnSalidaconCambio = [this](QObject*) { CargarBasesDatosContabilidad(); };
    for (const char* n : {"BdCon", "BDCloud"}) {
        TEntrada* e = Campo(QString::fromLatin1(n));
        e->OnSalidaconCambio = [this, e](QObject*) { BdConSalidaconCambio(e); };
    }

    // On reading, DespuesdeLeer calls ModeloImpresionChange itself at the right moment, so the
    // event is ignored until then.
    Campo(QStringLiteral("ModeloImpresion"))->OnChange = [this](QObject*) {
        if (leyendo) return;
        ModeloImpresionChange();
        // an own model: its number is typed next
        if (Campo(QStringLiteral("ModeloImpresion"))->Ve() == 2 && isVisible())
            Campo(QStringLiteral("NumeroImpreso"))->Foco();
    };
    Campo(QStringLiteral("NumeroImpreso"))->OnSalidaconCambio = [this](QObject*) { NumeroImpresoSalidaconCambio(); };

    // The bar does the work on record 1, and these four events add what it does not know about.
    // AntesdeGrabar can stop the save through its second argument.
    Barra1->OnDespuesdeLeer = [this](QObject*) { DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { OtrosProcesos(); };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { DespuesdeGrabar(); };

    // On the till's pages (its parameters and the peripherals) a field the
    // till's boxes hide keeps its cell: ticking a box moves none of the
    // others, so the next click lands where the eye saw it.
    for (int i : {4, 7})
        for (QVBoxLayout* columna : columnas_[size_t(i)])
            for (int k = 0; k < columna->count(); ++k)
                if (QWidget* w = columna->itemAt(k)->widget()) {
                    QSizePolicy politica = w->sizePolicy();
                    // Hiding a widget normally closes up its row. With this set, the empty cell
                    // stays and the rows below it do not move.
                    politica.setRetainSizeWhenHidden(true);
                    w->setSizePolicy(politica);
                }

    // The record has not been read yet, so the first look of the pages follows the parameters
    // already loaded. The two calls after it use the ticks, still empty at this point, and
    // DespuesdeLeer settles everything once the record is in.
    const RParametrosActual& p = ParametrosActual();
    Mostrar("Almacen", p.SiMultialmacen);
    Cuaderno->setTabVisible(6, p.SIUtilizarEDI);
    Cuaderno->setTabVisible(5, p.SiTiendaOnline);
    ActualizarParametrizacion();
    ActualizarPaginaTPV();
    OnClose = [this](QWidget* s, TCloseAction& Accion) {
        // A picture chosen and not saved is a change the close asks about.
        for (const TImagen* i : Imagenes())
            if (i->Modificado) MarcarModificado();
        CerrarVentana(s, Accion);
    };
    OnShow = [this](QWidget* s) {
        MostrarVentana(s);
        // Activar clears PrimerPaso, so a window hidden and shown again keeps what was typed and
        // does not read the record a second time.
        if (PrimerPaso) {
            Activar();
            // The record read, the cursor where the form opens.
            ColocarFocoInicial(s);
        }
    };
}

// A ticked box holds "*" as its text, the same mark the record stores. A name that is not in the
// field table counts as not ticked.
bool TF14::Marcado(const char* nombre) const {
    const TEntrada* e = Campo(QString::fromLatin1(nombre));
    return e && e->Text() == QStringLiteral("*");
}

// An unknown name is ignored, so a caller need not check that the field exists.
void TF14::Mostrar(const char* nombre, bool visible) {
    if (TEntrada* e = Campo(QString::fromLatin1(nombre))) e->setVisible(visible);
}

// The logo, the letter's signature and the five backgrounds together, so that the close can ask
// each of them whether it was changed.
std::vector<TImagen*> TF14::Imagenes() const {
    std::vector<TImagen*> r{ImagenLogo, ImagenFirmaPresupuesto};
    r.insert(r.end(), Fondos.begin(), Fondos.end());
    return r;
}

// Builds the picture panel of the print page: the logo above, and below it a notebook with the
// backgrounds and the quotation letter. Only the containers and images are made here; the letter's
// text and signer are fields that CrearCampos adds later to the second sheet.
void TF14::ConstruirImagenes() {
    // The logo, the backgrounds and the signature are the company's image
    // files that the print processes read ("<database>_LOGO_1.JPG" ...):
    // attachments of record 1 through the bar.
    const auto imagen = [](QWidget* padre, const char* nombre, const char* campo) {
        auto* i = new TImagen(padre);
        i->setObjectName(QString::fromLatin1(nombre));
        // The column name ties the image to record 1 together with the bar number below, so the
        // pictures are read and saved along with the record.
        i->Field = QString::fromLatin1(campo);
        i->Barra = 1;
        i->setMinimumSize(90, 60);
        return i;
    };
    auto* panel = new QWidget(Cuaderno->widget(1));
    panel->setObjectName(QStringLiteral("PanelImagenes"));
    // The panel has a fixed place and is not part of the page's grid, so columns that open or
    // close do not push it.
    panel->setGeometry(kLugarImagenes);
    GrupoLogo = new QGroupBox(QStringLiteral("Logotipo (270 x 120 pixeles)"), panel);
    GrupoLogo->setObjectName(QStringLiteral("GrupoLogo"));
    GrupoLogo->setFixedSize(300, 150);
    ImagenLogo = imagen(GrupoLogo, "ImagenLogo", "LOGO");
    (new QVBoxLayout(GrupoLogo))->addWidget(ImagenLogo);
    CuadernoImpresion = new QTabWidget(panel);
    CuadernoImpresion->setObjectName(QStringLiteral("CuadernoImpresion"));
    auto* fondos = new QWidget;
    fondos->setObjectName(QStringLiteral("HojaFondos"));
    auto* carta = new QWidget;
    carta->setObjectName(QStringLiteral("HojaCarta"));
    // The sheets are addressed by number elsewhere: 0 is the backgrounds and 1 the letter, in
    // ReglaPaginasModelo and in the call to CrearCampos.
    CuadernoImpresion->addTab(fondos, QStringLiteral("Fondos"));
    CuadernoImpresion->addTab(carta, QStringLiteral("Carta Presupuesto"));
    auto* filaFondos = new QHBoxLayout(fondos);
    // Caption and column of each background. The order gives the index in Fondos, and the column
    // also serves as the object name of the image.
    const std::array<std::pair<const char*, const char*>, 5> kFondos{{{"Presupuesto", "FONPRE"},
                                                                      {"Pedido", "FONPED"},
                                                                      {"Albarán", "FONALB"},
                                                                      {"Factura", "FONFAC"},
                                                                      {"Pedido de Compra", "FONPEDC"}}};
    for (size_t i = 0; i < kFondos.size(); ++i) {
        const auto [titulo, campo] = kFondos[i];
        auto* columna = new QVBoxLayout;
        auto* etiqueta = new QLabel(QString::fromUtf8(titulo), fondos);
        etiqueta->setObjectName(QStringLiteral("Titulo") + QString::fromLatin1(campo));
        columna->addWidget(etiqueta);
        Fondos[i] = imagen(fondos, campo, campo);
        columna->addWidget(Fondos[i], 1);
        filaFondos->addLayout(columna);
    }
    GrupoFirma = new QGroupBox(QStringLiteral("Grafico firma"), carta);
    GrupoFirma->setObjectName(QStringLiteral("GrupoFirma"));
    GrupoFirma->setGeometry(324, 8, 180, 130);
    ImagenFirmaPresupuesto = imagen(GrupoFirma, "ImagenFirmaPresupuesto", "FIRPRE");
    (new QVBoxLayout(GrupoFirma))->addWidget(ImagenFirmaPresupuesto);
    auto* columna = new QVBoxLayout(panel);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(GrupoLogo, 0, Qt::AlignLeft);
    columna->addWidget(CuadernoImpresion, 1);
}

// Takes the page's fields and buttons out of the grid where CrearCampos left them and deals them
// into columns of at most kFilasColumna rows, in table order. It then lines up the boxes of each
// column and fixes minimum sizes. It leaves in filasLibres_ the room that AnadirFilas may still
// use in the last column.
void TF14::ColocarColumnas(int Pagina) {
    auto* rejilla = static_cast<QGridLayout*>(Cuaderno->widget(Pagina)->layout());
    struct Fila {
        QWidget* Control;
        TEntrada* Entrada;  // nullptr for a caption or a button
        bool Arriba;        // its caption above its box: two rows
        bool DosLineas;     // its caption on two lines beside its box: two rows
    };
    std::vector<Fila> filas;
    // Runs parallel to filas, one entry for each row, so both must be filled together.
    std::vector<bool> inicios;  // the row starts a column of its own
    const auto en = [](const auto& Lista, const char* Nombre) {
        return std::any_of(std::begin(Lista), std::end(Lista), [&](const char* d) { return qstrcmp(d, Nombre) == 0; });
    };
    for (const CampoFormulario& c : Campos()) {
        // Hidden fields and fields placed by coordinates take no row of a column.
        if (c.Pagina != Pagina || (c.Marcas & McOculto) || c.Situado()) continue;
        const QString n = QString::fromLatin1(c.Nombre);
        if (c.Clase == TeEtiqueta) filas.push_back({Controles.Etiqueta(n), nullptr, false, false});
        else filas.push_back({Controles[n], Controles[n], (c.Marcas & McTituloArriba) != 0, en(kTitulosDosLineas, c.Nombre)});
        inicios.push_back(en(kInicioColumna, c.Nombre));
    }
    for (const BotonPagina& d : kBotonesPaginas)
        if (d.Pagina == Pagina) filas.push_back({this->*d.Boton, nullptr, false, false}), inicios.push_back(false);
    // A widget must leave the grid before it enters a column's layout, or two layouts would hold
    // it.
    for (const Fila& f : filas) rejilla->removeWidget(f.Control);
    // Each column a layout of its own, so that a row hidden closes up its
    // column only.
    std::vector<std::vector<Fila>> columnas;
    // Starting as if a column were full makes the first row open one. A page without rows opens
    // none and ends with no free rows.
    int fila = kFilasColumna;
    for (size_t i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        const int alto = f.Arriba || f.DosLineas ? 2 : 1;
        // A row never splits between columns: with 19 rows taken, a two-row field would reach 21,
        // more than 20, so it opens the next column and leaves the last row empty. The rows in
        // kInicioColumna open one whatever room is left.
        if (fila + alto > kFilasColumna || inicios[i]) {
            NuevaColumna(Pagina);
            columnas.emplace_back();
            fila = 0;
        }
        // The last item of a column is its stretch, so the widget goes in just before it and the
        // rows stay packed at the top.
        columnas_[size_t(Pagina)].back()->insertWidget(columnas_[size_t(Pagina)].back()->count() - 1, f.Control);
        columnas.back().push_back(f);
        fila += alto;
    }
    // When AnadirFilas adds rows later, it goes on filling from here.
    filasLibres_[size_t(Pagina)] = kFilasColumna - fila;
    // The boxes of a column stand at one distance from its left, past the
    // longest caption (a caption on two lines, past its longer line); its
    // check boxes at theirs.
    for (const std::vector<Fila>& columna : columnas) {
        int cajas = 0, casillas = 0;
        for (const Fila& f : columna)
            if (f.Entrada && !f.Arriba) {
                // Check boxes and edit boxes are measured apart, since a long check box caption
                // would otherwise push every edit box of the column to the right. Captions that
                // stand above their box do not count.
                int& ancho = f.Entrada->TipoEntrada() == TeCheck ? casillas : cajas;
                const QLabel* t = f.Entrada->Etiqueta;
                ancho = std::max(ancho, f.DosLineas ? AnchoDosLineas(*t) : t->sizeHint().width());
            }
        for (const Fila& f : columna) {
            if (!f.Entrada || f.Arriba) continue;
            const int ancho = f.Entrada->TipoEntrada() == TeCheck ? casillas : cajas;
            if (f.DosLineas) {
                QLabel* t = f.Entrada->Etiqueta;
                t->setWordWrap(true);
                // The width is that of the column and the height is two lines of the font, so the
                // wrapped text cannot grow into the row below.
                t->setFixedSize(ancho, 2 * t->fontMetrics().lineSpacing() + 2);
            }
            // Puts the box 8 pixels past the longest caption. With captions of 90 and 130 pixels
            // in a column, both boxes start at 138.
            f.Entrada->SetTituloEsp(ancho + 8);
            // a lookup's button and name follow its box at once
            if (auto* q = dynamic_cast<TEntradaConsulta*>(f.Entrada)) q->ColocarControles();
        }
    }
    for (const Fila& f : filas) {
        if (!f.Entrada) {
            // Captions and buttons have no entry to measure, so their own size hint becomes the
            // minimum.
            f.Control->setMinimumSize(f.Control->sizeHint());
            continue;
        }
        // A caption above its box may be wider than the box.
        const int ancho = f.Arriba ? std::max(f.Entrada->width(), f.Entrada->Etiqueta->sizeHint().width())
                                   : f.Entrada->width();
        // Keeps the layout from squeezing a field below its size. A caption on two lines takes 2 x
        // 21 = 42 pixels; other fields take their own height, but at least one row of 21.
        f.Entrada->setMinimumSize(ancho, f.DosLineas ? 2 * kAltoFila : std::max(f.Entrada->height(), kAltoFila));
    }
}

// Opens an empty column to the right of the page's last one and makes its 20 rows free. The
// stretch added at once is what the callers insert in front of, so it must stay the last item.
QVBoxLayout* TF14::NuevaColumna(int Pagina) {
    auto* rejilla = static_cast<QGridLayout*>(Cuaderno->widget(Pagina)->layout());
    auto* columna = new QVBoxLayout;
    columna->setSpacing(0);
    columna->addStretch(1);
    rejilla->addLayout(columna, 0, int(columnas_[size_t(Pagina)].size()), Qt::AlignTop);
    columnas_[size_t(Pagina)].push_back(columna);
    filasLibres_[size_t(Pagina)] = kFilasColumna;
    return columna;
}

// Adds widgets under what ColocarColumnas has placed, and opens further columns when the rows run
// out. ColumnaNueva forces a fresh column even when there is room.
void TF14::AnadirFilas(int Pagina, const std::vector<QWidget*>& Filas, bool ColumnaNueva) {
    std::vector<QVBoxLayout*>& columnas = columnas_[size_t(Pagina)];
    if (ColumnaNueva || columnas.empty()) NuevaColumna(Pagina);
    for (QWidget* w : Filas) {
        if (filasLibres_[size_t(Pagina)] <= 0) NuevaColumna(Pagina);
        w->setMinimumHeight(kAltoFila);
        // columnas refers to the form's own list, so back() is already the new column when
        // NuevaColumna has just opened one.
        columnas.back()->insertWidget(columnas.back()->count() - 1, w);
        --filasLibres_[size_t(Pagina)];
    }
}

// Shows what a print model allows, from the two flags LeerOpcionesModelo has filled; these must be
// up to date before the call. Model 18 is a case apart: no logo, no pictures and no mail options.
void TF14::ReglaPaginasModelo(int N) {
    if (N == 18) {
        CuadernoImpresion->hide();
        GrupoLogo->hide();
        Mostrar("EnvioOutlook", false);
        Mostrar("AutoEnviar", false);
        return;
    }
    CuadernoImpresion->setTabVisible(0, SiPreimpreso);
    CuadernoImpresion->setTabVisible(1, SiPresupuestoCarta);
    // With neither sheet allowed, the whole notebook goes, not just its sheets.
    CuadernoImpresion->setVisible(SiPreimpreso || SiPresupuestoCarta);
    GrupoLogo->show();
    // The option to leave out the letterhead exists for model 19 and for numbers from 100 up: 19
    // and 120 show it, 20 and 99 do not.
    Mostrar("NoCabecera", N == 19 || N >= 100);
    const bool correo = ModeloConCorreo(ParametrosActual().ModeloImpreso);
    Mostrar("EnvioOutlook", correo);
    Mostrar("AutoEnviar", correo);
}

// Does the first read, once only. The flag is cleared before reading, so a show that comes in the
// middle cannot start a second read.
void TF14::Activar() {
    if (!PrimerPaso) return;
    PrimerPaso = false;
    LeerRegistro();
    ActualizarPaginaTPV();
    PrepararPestanas();
}

// Puts the fixed record number in the key field and acts as if the user had left it, which makes
// the bar read the record. DespuesdeGrabar uses the same path after a save.
void TF14::LeerRegistro() {
    Codigo->SetVe(RegistroParametros);
    Barra1->SalidaCampoClave(1, Codigo);
}

bool TF14::Grabar() { return Barra1->Grabacion(); }

// For changes the bar cannot see by itself, such as a picture or a folder picked from the chooser;
// with this set the close asks before leaving.
void TF14::MarcarModificado() { Barra1->HayModificacion = true; }

// Completes the form after the bar has filled record 1. The values come first, with leyendo set;
// the rules that show and hide fields are run afterwards, once everything they look at is in
// place. The form then counts as unmodified.
void TF14::DespuesdeLeer() {
    leyendo = true;
    // A stored code whose record has gone stays as stored, with no name and
    // no message.
    for (TEntradaConsulta* q : consultasSinBarra_) q->NoExiste = true;
    // Records 2 and 3 are shown as stored, whatever the module switches say,
    // so that a later save never replaces them by defaults.
    for (const CampoFormulario& c : Campos()) {
        const int reg = c.Guarda.Registro;
        if (!reg) continue;
        TEntrada* e = Campo(QString::fromLatin1(c.Nombre));
        const QString v = LeerCampoParametros(reg, QString::fromLatin1(c.Campo));
        // Anything other than "*" is shown as not ticked. In the numeric branches below, an empty
        // column becomes 0.
        if (c.Clase == TeCheck) e->SetText(v == QStringLiteral("*") ? QStringLiteral("*") : QString());
        else if (c.Tipo == Entero) e->SetVe(v.toInt());
        else if (c.Tipo == Numero) e->SetV(v.toDouble());
        else e->SetText(v);
    }
    // The secrets of record 1, unprotected.
    for (const CampoFormulario& c : Campos())
        if (c.Barra == 1 && EsColumnaSecreta(1, QString::fromLatin1(c.Campo)))
            Campo(QString::fromLatin1(c.Nombre))->SetText(LeerCampoParametros(1, QString::fromLatin1(c.Campo)));
    // The percentage applies only to real stock, so without that tick it is shown as 0, whatever
    // was stored.
    if (!Marcado("ExistenciasRealesTiendaOnline")) Campo(QStringLiteral("PorcentajeExistenciasTiendaOnline"))->SetV(0);
    SiCambioRedondeosBru = SiCambioRedondeosPVP = false;
    // These are the passwords as read. ProtegerContrasena compares against them, so they must be
    // taken before the user can type.
    contrasenasAnt.clear();
    for (const char* n : {"ClaveCierre", "ContrasenaRiesgo", "ContrasenaTPV"})
        contrasenasAnt.insert(QString::fromLatin1(n), Campo(QString::fromLatin1(n))->Text());
    // Comes after the record, since a workstation value takes precedence over the record's in the
    // fields that have both.
    MostrarValoresPuesto();
    // The names of the records the lookups hold, read again even where the
    // code shown has not changed.
    for (TEntradaConsulta* q : consultasSinBarra_) {
        q->LeerFichero();
        // Back to normal: from here on, a code typed by the user that has no record gives its
        // message again.
        q->NoExiste = false;
    }
    const QStringList impresoras = ListaImpresoras();
    const char* const nombres[4] = {"NombreImpresoraTicket", "NombreImpresoraTarjetaFidelizacion",
                                    "NombreImpresoraEtiquetasProductos", "NombreImpresoraEtiquetasPostales"};
    for (int i = 0; i < 4; ++i) {
        const QString nombre = Campo(QString::fromLatin1(nombres[i]))->Text();
        int k = 0;
        for (int j = 0; j < impresoras.size(); ++j)
            if (!nombre.isEmpty() && impresoras[j] == nombre) k = j + 1;
        // The printers were asked for again just now, while the combo was filled when the form was
        // built. If the machine has gained one since, the index could lie past the combo's end,
        // and the blank entry is shown instead.
        ComboImpresoras[size_t(i)]->setCurrentIndex(k < ComboImpresoras[size_t(i)]->count() ? k : 0);
    }
    // From here the handlers work again. Those that were held back are made good by the direct
    // calls below, which need the flag cleared.
    leyendo = false;
    SiCambioMenu = false;
    ActualizarParametrizacion();
    ActualizarPaginaTPV();
    // Sale prices with tax are rounded only where the till is in use, so their decimals are
    // offered only then.
    Mostrar("NDecimalesPVP", Marcado("SiutilizacionTPV"));
    TipoPersonaCambio();
    {
        // The link kind's fields and list; a cloud database is put back as
        // stored (the kind's handler clears it) and its name looked for.
        const QString nube = Campo(QStringLiteral("BDCloud"))->Text().trimmed();
        // The argument true tells the handlers that the value comes from the record: no focus is
        // moved, no message is shown and no stored setting is emptied.
        TipoBDContaSalidaconCambio(true);
        if (Campo(QStringLiteral("TipoBDConta"))->Ve() == 2) {
            Campo(QStringLiteral("BDCloud"))->SetText(nube);
            // its name when the list holds it; as read, the code stands as
            // stored and nothing is asked (the question is for a code typed)
            PonerNombreBD(NombreBaseContable(nube));
        }
    }
    {
        // the model's visibility, its number kept as read, and the pages its
        // layout file declares
        const int numero = Campo(QStringLiteral("NumeroImpreso"))->Ve();
        ModeloImpresionChange();
        if (Campo(QStringLiteral("ModeloImpresion"))->Ve() == 2) Campo(QStringLiteral("NumeroImpreso"))->SetVe(numero);
        const int n = Campo(QStringLiteral("NumeroImpreso"))->Ve();
        // Both flags are cleared first, so that a model of 0 or one whose layout cannot be read
        // leaves no sheet allowed by an earlier read.
        SiPreimpreso = SiPresupuestoCarta = false;
        if (n != 0 && LeerOpcionesModelo(n)) ReglaPaginasModelo(n);
    }
    ConservarLongitudes();
    // Stays last: the fields set above are not changes made by the user.
    Barra1->HayModificacion = false;
}

void TF14::ConservarLongitudes() {
    // A text or password stored longer than its field now takes (by an older
    // copy, whose fields were longer) is shown and kept whole: passing
    // through the field never cuts it, only a new value typed is held to
    // the field's length.
    for (const CampoFormulario& c : Campos()) {
        if (c.Clase != TeEdit || (c.Tipo != Texto && c.Tipo != Contrasena) || c.Longitud <= 0) continue;
        if (qstrcmp(c.Nombre, "Nombre") == 0) continue;  // its length is the person's (TipoPersonaCambio)
        TEntrada* e = Campo(QString::fromLatin1(c.Nombre));
        const QString valor = e->Text();
        // The longer of the two counts: a field of 10 holding 12 characters takes 12, and when a
        // later read brings 4 characters it goes back to 10.
        const int longitud = std::max(c.Longitud, int(valor.size()));
        if (longitud == e->LongitudEdit()) continue;
        e->SetLongitudEdit(longitud);
        // The text is emptied and put back, so that it is taken in whole under the new length.
        e->SetText(QString());
        e->SetText(valor);
    }
}

// Applies the kind of model: 0 none, 1 the standard one, 2 an own model with its number. For 0 and
// 1 the number is hidden and set to 0. SiMail is set before the closing call, because
// ActualizarParametrizacion reads it to show the mail options. The notebook is hidden at first;
// ReglaPaginasModelo brings it back when a layout allows it.
void TF14::ModeloImpresionChange() {
    const int modelo = Campo(QStringLiteral("ModeloImpresion"))->Ve();
    TEntrada* numero = Campo(QStringLiteral("NumeroImpreso"));
    RParametrosActual& p = ParametrosActual();
    CuadernoImpresion->hide();
    if (modelo == 0) {
        GrupoLogo->hide();
        Mostrar("NoCabecera", false);
        numero->hide();
        numero->SetVe(0);
        p.SiMail = false;
    } else if (modelo == 1) {
        GrupoLogo->show();
        Mostrar("NoCabecera", true);
        numero->hide();
        numero->SetVe(0);
        p.SiMail = true;
    } else if (modelo == 2) {
        GrupoLogo->show();
        numero->show();
        const int n = numero->Ve();
        Mostrar("NoCabecera", n == 19 || n >= 100);
        p.SiMail = ModeloConCorreo(p.ModeloImpreso);
    }
    ActualizarParametrizacion();
}

// Town and province are replaced by those found for the postcode, including when either comes back
// empty.
void TF14::PostalSalidaconCambio() {
    const auto [poblacion, provincia] = PoblacionProvincia(Campo(QStringLiteral("Postal"))->Ve());
    Campo(QStringLiteral("Poblacion"))->SetText(poblacion);
    Campo(QStringLiteral("Provincia"))->SetText(provincia);
}

// Stores the town typed for the current postcode in the shared list, where PoblacionProvincia can
// find it later. A database error gives a notice and nothing more.
void TF14::PoblacionSalidaconCambio() {
    try {
        GrabarMunicipio(Campo(QStringLiteral("Postal"))->Ve(), 0, Campo(QStringLiteral("Poblacion"))->Text().trimmed());
    } catch (const db::ErrorBD& e) {
        // The parameters keep the town typed; only the shared list misses it.
        MostrarAviso(QString::fromUtf8("No se ha podido grabar la población"), e.Mensaje());
    }
}

// Checks the number of an own model in two steps: first the range, then whether its layout can be
// read. A number that fails either goes back to 0, so the form never keeps a model it could not
// read.
void TF14::NumeroImpresoSalidaconCambio() {
    TEntrada* numero = Campo(QStringLiteral("NumeroImpreso"));
    const int n = numero->Ve();
    // Lets 0, 2 and everything from 6 up through; 1, 3, 4, 5 and negative numbers are refused.
    if (n != 0 && n != 2 && n < 6) {
        MostrarAviso(QStringLiteral("Numero impreso no valido"), QString());
        numero->SetVe(0);
        ActualizarParametrizacion();
        return;
    }
    if (n != 0) {
        if (!LeerOpcionesModelo(n)) {
            MostrarAviso(QStringLiteral("El impreso indicado no está instalado."),
                         QStringLiteral("Póngase en contacto con su proveedor"));
            numero->SetVe(0);
            CuadernoImpresion->hide();
        } else {
            // Hidden first, because ReglaPaginasModelo returns early for model 18 without touching
            // this field. The general rules also run before the model's, so that the model has the
            // last word on the mail options.
            Mostrar("NoCabecera", false);
            ActualizarParametrizacion();
            ReglaPaginasModelo(n);
            return;
        }
    }
    ActualizarParametrizacion();
}

// Fills SiPreimpreso and SiPresupuestoCarta from the model's layout and answers false when it
// cannot be read. The photo flag that comes with them is not used by this form.
bool TF14::LeerOpcionesModelo(int N) {
    bool foto = false;
    return LeerCodigoModeloRave(N, SiPreimpreso, foto, SiPresupuestoCarta);
}

// Creates the in-memory list of accounting databases, code as key and name, and ties both lookups
// to it. Normally the application object holds the list and gives it a slot; without that, the
// form owns it in basesPropias_.
void TF14::CrearListaBasesContables() {
    std::unique_ptr<db::TTablaMemoria> tabla;
    try {
        tabla = CrearTablaMemoria(QStringLiteral("BDCota_14"), QStringLiteral("S6_COD*,S80_NOM"));
    } catch (const db::ErrorBD&) {
        // another window holds the name: a list of its own, unnamed
        tabla = CrearTablaMemoria(QString(), QStringLiteral("S6_COD*,S80_NOM"));
    }
    tabla->CrearTabla();
    // The slot number comes back in NFicBdConta. It is needed again to close the list.
    if (TAplicacion* a = ObtenerAplicacion()) FicBdConta = a->AbrirFicheroClientDataSet(std::move(tabla), NFicBdConta);
    if (!FicBdConta) {
        // Slot 0 marks a list of the form's own, which LiberarListaBasesContables must not try to
        // close through the application.
        NFicBdConta = 0;
        basesPropias_ = tabla ? std::move(tabla)
                              : CrearTablaMemoria(QString(), QStringLiteral("S6_COD*,S80_NOM"));
        // A table that came through the attempt above is already created; only a new one still
        // needs it.
        if (!basesPropias_->Active()) basesPropias_->CrearTabla();
        FicBdConta = basesPropias_.get();
    }
    for (const char* n : {"BdCon", "BDCloud"}) {
        TEntradaConsulta* c = Controles.Consulta(QString::fromLatin1(n));
        c->FicheroDataSet = FicBdConta;
        c->FicheroSalida = NFicBdConta;
        c->RefrescarFicherosTemporales();
        c->Salida->setObjectName(QStringLiteral("NombreBD"));
    }
    // NombreBD is the name box in use. It starts on the local field and TipoBDContaSalidaconCambio
    // moves it to the cloud field when that kind is chosen.
    NombreBD = Controles.Consulta(QStringLiteral("BdCon"))->Salida;
}

// The lookups let go of the list before it is closed, so that none keeps a pointer to a closed
// dataset. It may run when no list was ever created, and a second call finds nothing left to do.
void TF14::LiberarListaBasesContables() {
    for (const char* n : {"BdCon", "BDCloud"})
        if (TEntradaConsulta* c = Controles.Consultas.value(QString::fromLatin1(n))) c->FicheroDataSet = nullptr;
    if (TAplicacion* a = ObtenerAplicacion(); a && FicBdConta && NFicBdConta)
        a->CerrarFicheroClientDataSet(FicBdConta, NFicBdConta);
    FicBdConta = nullptr;
    NFicBdConta = 0;
    basesPropias_.reset();
}

// Adds a database only if its code is not in the list yet: of two with the same code, the first
// name stays. An empty code is ignored.
void TF14::AnadirBaseContable(const QString& Codigo, const QString& Nombre) {
    if (!FicBdConta || Codigo.isEmpty() || FicBdConta->FindKey({Codigo})) return;
    FicBdConta->Append();
    FicBdConta->SetValor(QStringLiteral("COD"), Codigo);
    FicBdConta->SetValor(QStringLiteral("NOM"), Nombre);
    FicBdConta->Post();
}

// Gives an empty text for an empty code or one the list lacks; the callers take that as not found.
QString TF14::NombreBaseContable(const QString& Codigo) const {
    if (!FicBdConta || Codigo.isEmpty() || !FicBdConta->FindKey({Codigo})) return QString();
    return FicBdConta->Valor(QStringLiteral("NOM")).toString().trimmed();
}

// Writes the name only beside the field in use. The other lookup keeps what it shows, so whoever
// changes fields has to clear both.
void TF14::PonerNombreBD(const QString& Nombre) {
    for (const char* n : {"BdCon", "BDCloud"}) {
        TEntradaConsulta* c = Controles.Consulta(QString::fromLatin1(n));
        if (c->Salida == NombreBD) c->AsignarCampoSalida(Nombre);
    }
}

// Switches the page between the local link, with its unit, and the cloud link, with its user and
// password, and loads the matching list. With Leyendo true it is silent and leaves the focus
// alone.
void TF14::TipoBDContaSalidaconCambio(bool Leyendo) {
    const int tipo = Campo(QStringLiteral("TipoBDConta"))->Ve();
    // The kinds are 1 to 3, and 0 when none was chosen, which is treated like a local one. Any
    // other value changes nothing.
    if (tipo < 0 || tipo > 3) return;
    const bool nube = tipo == 2;
    if (FicBdConta) FicBdConta->Vaciar();
    // Clears the name of the field in use so far; the second call clears the one that takes over.
    // One call would leave an old name beside the other field.
    PonerNombreBD(QString());
    NombreBD = Controles.Consulta(QString::fromLatin1(nube ? "BDCloud" : "BdCon"))->Salida;
    PonerNombreBD(QString());
    for (const char* n : {"UsuarioBDCloud", "PasswordBDCloud", "BDCloud"}) Mostrar(n, nube);
    Mostrar("Unidad", !nube);
    Mostrar("BdCon", !nube);
    if (nube) {
        UsuarioBDCloudSalidaconCambio(Leyendo);
        return;
    }
    CargarBasesDatosContabilidad();
    PonerNombreBD(NombreBaseContable(Campo(QStringLiteral("BdCon"))->Text().trimmed()));
    if (!Leyendo && isVisible()) Campo(QStringLiteral("Unidad"))->Foco();
}

// Fills the list from the accounting program's configuration: this machine's own when no unit is
// given, else the one under the root path on that unit. Without an application object a given unit
// yields an empty list.
void TF14::CargarBasesDatosContabilidad() {
    if (FicBdConta) FicBdConta->Vaciar();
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
        // The two characters before the code are dropped, and the name ends at the first
        // separator: a line "BD01=Demo" gives code 01 and name Demo. Lines without an equals sign
        // are skipped above.
        AnadirBaseContable(l.left(igual).trimmed().mid(2), l.mid(igual + 1).section(kSep, 0, 0).trimmed());
    }
}

// Another user or password means other databases, so the chosen one is cleared before the list is
// asked for. DespuesdeLeer saves the stored code beforehand for this reason.
void TF14::UsuarioBDCloudSalidaconCambio(bool Leyendo) {
    Campo(QStringLiteral("BDCloud"))->SetText(QString());
    PonerNombreBD(QString());
    CargarBasesDatosCloud(Leyendo);
}

// Asks the account service which databases the user may open and fills the list with them. On a
// change by the user, an empty answer clears user, password and database and returns to the user
// field; on reading, everything stays as stored.
void TF14::CargarBasesDatosCloud(bool Leyendo) {
    TEntrada* usuario = Campo(QStringLiteral("UsuarioBDCloud"));
    TEntrada* password = Campo(QStringLiteral("PasswordBDCloud"));
    TEntrada* nube = Campo(QStringLiteral("BDCloud"));
    // With either of them missing there is nothing to ask, and the fields stay as they are. The
    // password is tested and sent untrimmed, since blanks may belong to it.
    if (usuario->Text().trimmed().isEmpty() || password->Text().isEmpty()) return;
    if (FicBdConta) FicBdConta->Vaciar();
    DatosBasesdeDatos2 bases;
    try {
        std::unique_ptr<IUsuarios> propio;
        IUsuarios* servicio = ClienteCuentas(propio);
        if (servicio) bases = servicio->CodigoBasesdeDatos(usuario->Text().trimmed(), password->Text(), 2);
    } catch (const std::exception&) {
        // What failed is not shown: the request holds the password.
        bases = DatosBasesdeDatos2();
    }
    // The smallest of the three sizes keeps the loops in range: a count of 3 with two codes and
    // three names uses 2.
    const int cuantas = std::min<int>(bases.NumeroBD, int(std::min(bases.Codigos.size(), bases.Nombres.size())));
    if (cuantas <= 0) {
        // Shown as stored: a service out of reach loses no setting.
        if (Leyendo) return;
        MostrarAviso(QStringLiteral("El usuario indicado no tiene acceso a ninguna base de datos"), QString());
        for (TEntrada* e : {usuario, password, nube}) e->SetText(QString());
        PonerNombreBD(QString());
        usuario->Foco();
        return;
    }
    for (int i = 0; i < cuantas; ++i) AnadirBaseContable(bases.Codigos[i].trimmed(), bases.Nombres[i].trimmed());
    if (!nube->Text().trimmed().isEmpty()) {
        PonerNombreBD(NombreBaseContable(nube->Text().trimmed()));
    } else if (cuantas == 1) {
        // With a single database there is nothing to choose, so it is taken at once. When a record
        // is being read, DespuesdeLeer then puts the stored code back over it.
        nube->SetText(bases.Codigos[0].trimmed());
        PonerNombreBD(bases.Nombres[0].trimmed());
    }
}

// Shows the name of the code typed. An unknown code is allowed if the user insists, for a database
// this machine cannot list; otherwise the field is emptied and takes the focus again.
void TF14::BdConSalidaconCambio(TEntrada* e) {
    const QString codigo = e->Text().trimmed();
    const QString nombre = NombreBaseContable(codigo);
    if (codigo.isEmpty() || !nombre.isEmpty()) {
        PonerNombreBD(nombre);
        return;
    }
    PonerNombreBD(QString());
    if (!Confirmar(QStringLiteral("La base de Datos de Contabilidad indicada no existe"),
                   QStringLiteral("¿Desea indicarla de todos modos?"), false)) {
        e->SetText(QString());
        e->Foco();
    }
}

// Loads the values this workstation keeps for itself. Keys 18 and 19 are left to the end, because
// each is spread over several fields.
void TF14::MostrarValoresPuesto() {
    for (const CampoFormulario& c : Campos()) {
        const int clave = c.Guarda.Puesto;
        if (!clave || clave == 18 || clave == 19) continue;
        TEntrada* e = Campo(QString::fromLatin1(c.Nombre));
        const QString v = LeerParametroPuesto(clave);
        // This concerns TipoApertura and PuertoVisor, which are columns of record 1 as well.
        if (c.Barra == 1 && v.isEmpty()) continue;  // the record's value stands
        if (c.Tipo == Entero) e->SetVe(v.toInt());
        else e->SetText(v);
    }
    const QStringList corte = LeerParametroPuesto(18).split(QLatin1Char('|'));
    const QStringList cajon = LeerParametroPuesto(19).split(QLatin1Char('|'));
    // A missing part reads as 0: a stored "5|6" gives 5, 6 and 0, and a key never written gives
    // zeros in every field.
    for (int i = 0; i < 3; ++i) Campo(QStringLiteral("Corte%1").arg(i + 1))->SetVe(corte.value(i).toInt());
    for (int i = 0; i < 5; ++i) Campo(QStringLiteral("Cajon%1").arg(i + 1))->SetVe(cajon.value(i).toInt());
}

// The counterpart of MostrarValoresPuesto: gathers the fields by key and writes them together. The
// hidden printer fields must have been filled from their combos before this.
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
    // Written in the order in which they are read back, zeros included, so each number keeps its
    // place: 5, 6 and 0 become "5|6|0".
    valores[18] = corte.join(QLatin1Char('|'));
    valores[19] = cajon.join(QLatin1Char('|'));
    // The list names the keys this form owns; 5 is absent because no field uses it. A new row with
    // a new key must be added here too, or its value would be read but not saved.
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
        EscribirParametroPuesto(n, valores.value(n));
}

// Checks the form and moves values into the fields that are saved. The check comes first, so that
// a refused save has changed nothing. A cloud link without a database is the one case it refuses.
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
        // The blank entry is stored as an empty name.
        Campo(QString::fromLatin1(nombres[i]))->SetText(k > 0 ? combo->itemText(k) : QString());
    }
    // Must follow the loop above, since it reads the printer names from the hidden fields just
    // set.
    GrabarValoresPuesto();
}

// Saves what the bar leaves out: the secrets of record 1 and the whole of records 2 and 3. Each
// call passes the columns and the values as two lists that must match by position.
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
        // All columns of the record are written each time. One without a field in Campos is
        // written empty, so a new column added to the list needs its row in the table.
        const QStringList columnas = (reg == 2 ? ColumnasRegistro2 : ColumnasRegistro3).split(QLatin1Char(','));
        QStringList valores;
        for (const QString& col : columnas) {
            QString v;
            for (const CampoFormulario& c : Campos()) {
                // The record is compared as well as the column, because names such as DIR or POB
                // occur in more than one record.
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

// Brings the running program up to date after a save. The parameters are loaded first, because the
// menus are built from them. The record is read last, since that clears the marks of change tested
// here.
void TF14::DespuesdeGrabar() {
    CargarParametrosPrograma();
    if (SiCambioMenu) {
        if (TAplicacion* a = ObtenerAplicacion()) a->NumeroNudos = 0;
        // The hook is called only if it is set; the main form may have put its own in place of the
        // default.
        if (ReconstruirMenusParametros()) ReconstruirMenusParametros()();
        SiCambioMenu = false;
    }
    if (SiCambioRedondeosBru || SiCambioRedondeosPVP) {
        // When the user declines, the prices stay as they are, and the read below clears both
        // marks, so the question does not come back until the decimals change again.
        if (Confirmar(QStringLiteral("se ha modificado los redondeos de las tarifas de ventas"),
                      QStringLiteral("¿Desea ajustar las tarifas?"), true))
            AjustarRedondeoTarifas();
    }
    LeerRegistro();
}

// Rounds the six net prices, the six with tax, or both, according to which number of decimals was
// changed. Changes are collected while the articles are read and written only after the query is
// closed, so no record is altered under the open cursor.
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
        // Cuts the 14 characters of ",DECBRU,DECPVP" off the end of the list. Those two columns
        // must stay last in it, and the 14 must follow if they change.
        consulta = AbrirConsultaFichero(kFicheroArticulos, QStringLiteral("COD"),
                                        QStringLiteral("COD,") + columnas.left(columnas.size() - 14), QString());
    }
    for (; consulta && !consulta->Eof(); consulta->Next()) {
        const int decBru = conDecimales ? consulta->Valor(QStringLiteral("DECBRU")).toInt() : 0;
        const int decPvp = conDecimales ? consulta->Valor(QStringLiteral("DECPVP")).toInt() : 0;
        // The article's own decimals come first, then the form's, then 2. An article with 0 and a
        // form with 3 uses 3; both at 0 use 2. Since 0 means not set, prices cannot be rounded to
        // whole units this way.
        const int bru = decBru ? decBru : defBru ? defBru : 2;
        const int pvp = decPvp ? decPvp : defPvp ? defPvp : 2;
        QStringList cs, vs;
        auto redondear = [&](const QString& prefijo, int dec) {
            for (int i = 1; i <= 6; ++i) {
                const QString campo = prefijo + QString::number(i);
                const double v = consulta->Valor(campo).toDouble();
                // Empty prices are skipped, and so are prices already rounded, which keeps
                // untouched articles out of the writing.
                if (v == 0) continue;
                const double r = Redondear(dec, v);
                if (r == v) continue;
                cs << campo;
                // Written with exactly that many decimals: 1.23456 with 3 decimals becomes 1.235.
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
    // Cleared so that one save adjusts the tariffs once.
    SiCambioRedondeosBru = SiCambioRedondeosPVP = false;
    CerrarMensaje();
}

// Finds the page to open when the one asked for, P, is switched off: it goes on in the direction
// of travel from Ant, the page shown before. With till, shop and EDI all off, asking for 4 from 3
// gives 7, and asking for 6 from 7 gives 3. The print page is off when each series has its own
// form; it gives 0 when coming from a later page, else 2.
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
    // The switches are the ticks on the form and not the saved parameters, so a page just ticked
    // can be opened before saving.
    const int destino = PaginaDestino(P, PaginaAnt, Marcado("ImpresoPorSerie"), Marcado("SiutilizacionTPV"),
                                      Marcado("SiTiendaOnline"), Marcado("SIUtilizarEDI"));
    Cuaderno->setCurrentIndex(destino);
    PaginaAnt = destino;
    PrepararPestanas();
}

// Shows a button for each visible page, marks the current one and deals the buttons out in one or
// two rows. It has to run after any change of page or of page visibility; the functions that make
// such changes end with it.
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
    // With no visible page porFila is 0, and the maximum with 1 avoids a division by zero.
    for (int k = 0; k < int(visibles.size()); ++k)
        filaPestanas_->addWidget(visibles[size_t(k)], k / std::max(1, porFila), k % std::max(1, porFila));
    // The hidden buttons stay in the layout, on a third row, out of the way of the visible ones.
    for (int i = 0; i < 9; ++i)
        if (!Cuaderno->isTabVisible(i)) filaPestanas_->addWidget(Pestanas[size_t(i)], 2, i);
}

// Applies to the whole form the rules that depend on its switches: buttons, dependent fields and
// the pages for printing, shop and EDI. It works from the current ticks, can be repeated at any
// time and finishes by arranging the page buttons again.
void TF14::ActualizarParametrizacion() {
    BotonHistoricoCli->setVisible(Marcado("SIHistoricoClientes"));
    BotonHistoricoPro->setVisible(Marcado("SIHistoricoProveedor"));
    Botonfacturae->setVisible(Marcado("SiFacturae"));
    Campo(QStringLiteral("TipoComision"))->setEnabled(Marcado("SiRepresentantes"));
    Campo(QStringLiteral("ContrasenaRiesgo"))->setEnabled(Marcado("ControlRiesgos"));
    BotonTrazabilidad->setVisible(Marcado("SITrazabilidad"));
    // Without a platform chosen, the shop page shows only the platform field.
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
    // When the eco-tax is switched on with no way of calculating it, the first one, by unit, is
    // set. On reading, the stored value is left alone.
    if (Marcado("SiEcotasa") && calculo->Ve() == 0 && !leyendo) calculo->SetVe(1);
    const bool serie = Marcado("ImpresoPorSerie");
    // When the print form is chosen by series, the general print page does not apply and is
    // hidden. Its mail options are then left as they were.
    Cuaderno->setTabVisible(1, !serie);
    if (!serie) {
        const bool mail = ParametrosActual().SiMail;
        Mostrar("EnvioOutlook", mail);
        // Automatic sending depends on sending through Outlook, so it needs both the model's mail
        // support and that tick.
        Mostrar("AutoEnviar", mail && Marcado("EnvioOutlook"));
    }
    Mostrar("ImprimirRepresentante", Marcado("SiRepresentantes"));
    Mostrar("ImprimirLotesenFactura", Marcado("SITrazabilidad"));
    Mostrar("NoImpCantidadLotes", Marcado("SITrazabilidad"));
    PrepararPestanas();
}

// Applies the till's switches to its page and to the peripherals page. Without the till its page
// is hidden whole, so the finer rules for the fields on it are skipped.
void TF14::ActualizarPaginaTPV() {
    const bool tpv = Marcado("SiutilizacionTPV");
    Cuaderno->setTabVisible(4, tpv);
    for (const char* n : {"Corte1", "Corte2", "Corte3", "Cajon1", "Cajon2", "Cajon3", "Cajon4", "Cajon5",
                          "SiUtilizarVisor", "PuertoVisor", "Linea1", "Linea2"})
        Mostrar(n, tpv);
    // A printer list and its caption show and hide together.
    const auto impresora = [this](size_t i, bool ver) {
        ComboImpresoras[i]->setVisible(ver);
        // The caption is found by the name Construir gave it, that of the combo plus "Titulo".
        if (auto* t = ComboImpresoras[i]->parentWidget()->findChild<QLabel*>(ComboImpresoras[i]->objectName() + "Titulo"))
            t->setVisible(ver);
    };
    impresora(0, tpv);
    // The last two printers, for product and postal labels, are not touched: they serve without
    // the till too.
    impresora(1, tpv && Marcado("SiUtilizacionTarjetaFidelizacion"));
    if (tpv) {
        Mostrar("TiendaDefecto", Marcado("SiMultitienda"));
        const bool puntos = Marcado("SiUtilizacionTarjetaFidelizacion");
        for (const char* n : {"CaducidadPuntos", "PuntosIniciales", "PuntosPorEuro", "EurosPorPunto", "FuncionCanje"})
            Mostrar(n, puntos);
        // the vouchers' group
        Controles.Etiqueta(QStringLiteral("TituloVales"))->setVisible(Marcado("Vales"));
        Mostrar("CopiasDeVales", Marcado("Vales"));
        Mostrar("MesesValidez", Marcado("Vales"));
        const bool visor = Marcado("SiUtilizarVisor");
        // Narrows what the first loop showed: the port and the two lines of the display need both
        // the till and the display switched on.
        for (const char* n : {"PuertoVisor", "Linea1", "Linea2"}) Mostrar(n, visor);
    }
    PrepararPestanas();
}

// Adapts the name fields to a natural person, with two surnames, or to a company, with its
// register entry. A value of 0 is treated as a company, but without the register button.
void TF14::TipoPersonaCambio() {
    const int t = Campo(QStringLiteral("TipoPersona"))->Ve();
    const bool fisica = t == 1;
    TEntrada* nombre = Campo(QStringLiteral("Nombre"));
    nombre->SetTitulo(fisica ? QStringLiteral("Nombre") : QStringLiteral("Razón social"));
    nombre->setToolTip(fisica ? QStringLiteral("Nombre") : QStringLiteral("Razón Social"));
    // 40 characters for a person and 50 for a company, but never fewer than the text already
    // there: a company name of 47 stays whole when the kind changes to a person.
    nombre->SetLongitudEdit(std::max(fisica ? 40 : 50, int(nombre->Text().size())));
    Mostrar("Apellido1", fisica);
    Mostrar("Apellido2", fisica);
    Mostrar("RegistroMercantil", !fisica);
    // The register dialog is offered only for a company, and only when the loaded parameters have
    // electronic invoicing on.
    BotonRegistroMercantil->setVisible(t == 2 && ParametrosActual().SiFacturae);
}

void TF14::ClientePulsaBoton() {
    Controles.Consulta(QStringLiteral("Cliente"))->SQLGrid = FiltroActivos(1);
}

// Warns when the till's default customer is marked as not active, and clears the field unless the
// user insists. A read error leaves the code as typed, after a notice.
void TF14::ClienteSalidaconCambio() {
    TEntradaConsulta* cliente = Controles.Consulta(QStringLiteral("Cliente"));
    const int codigo = cliente->Ve();
    bool inactivo = false;
    try {
        // The mark is looked at only after a successful read, since it belongs to the record just
        // read. Code 0 and a code without a record pass as not inactive.
        inactivo = codigo != 0 && LeerRegistro1(10, codigo) && campo::Marca(10, "NOACT");
    } catch (const db::ErrorBD& e) {
        MostrarAviso(QStringLiteral("Error al leer Cliente"), e.Mensaje());
        return;
    }
    if (!inactivo || Confirmar(QStringLiteral("El cliente seleccionado no se encuentra activo"),
                               QStringLiteral("¿Desea seleccionarlo de todos modos?"), false))
        return;
    cliente->SetVe(0);
    cliente->Foco();
}

// Lets a password be changed only by someone who knows the one read from the record. A first
// password, or one put back to its old value, needs no question.
void TF14::ProtegerContrasena(TEntrada* e, const QString& Anterior) {
    if (Anterior.isEmpty() || e->Text() == Anterior) return;
    TAplicacion* a = ObtenerAplicacion();
    std::optional<QString> respuesta;
    if (a && a->Servicios.FormularioContrasena) respuesta = a->Servicios.FormularioContrasena(2);
    // No password form, a cancelled one and a wrong answer all end the same way: the old password
    // returns to the field.
    if (!respuesta || *respuesta != Anterior) e->SetText(Anterior);
}

// Holds the function that rebuilds the menus after a save. It returns a reference, so another part
// of the program can put its own function in place and restore the previous one later. The default
// does nothing until an access menu exists.
std::function<void()>& ReconstruirMenusParametros() {
    static std::function<void()> hook = [] {
        TAplicacion* a = ObtenerAplicacion();
        if (!a || !a->MenuAcceso) return;
        a->ConstruirMenuAcceso(QString(), QString());
        a->ConstruirMenuUtilidades();
    };
    return hook;
}

// Ties option number 14 to this form. The parent passed in owns the new window.
void RegistrarTF14() {
    RegistrarFormulario(14, [](QWidget* p) -> QWidget* { return new TF14(p); });
}

}  // namespace vkt
