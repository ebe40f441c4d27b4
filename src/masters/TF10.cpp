/*
 * Builds the customer form and carries out its page changes, reads and saves. Campos() is the
 * table the controls are made from; Construir then ties them to the record bars, applies the
 * module switches in Modulos and links the rules. Page requests go through Barra1Cuaderno, which
 * replaces a closed page and remembers the result in PaginaAnt. Reading a customer unpacks the
 * stored notice marks into five boxes and computes the risk figures; saving packs the boxes again.
 * Tab visibility has to be settled before PrepararPestanas copies it to the strip of buttons.
 */
#include "masters/TF10.h"
#include "masters/TF145.h"

#include <QHash>
#include <QPair>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/Importes.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"

namespace vkt {

// Shared by every instance of the form and empty until something is assigned. Calling an empty
// std::function throws, so it has to be tested first.
std::function<void(const QUrl&)> TF10::AbrirDireccion;
// Also a shared, replaceable function, but this one has a default that creates a TF145 with the
// given parent.
std::function<QWidget*(QWidget*)> TF10::CrearTarifaPersonal = [](QWidget* p) -> QWidget* { return new TF145(p); };

namespace {

// The position in this list is the page number used across the form: in the field table, in
// PaginaSaltada, in the focus list and in the setTabVisible calls. Moving a page means changing
// them all together. The texts are UTF-8 and have to be converted with fromUtf8.
const char* const kPaginas[] = {"Relación", "Datos Generales", "Otros Datos", "Otras Direcciones",
                                "Centros Administrativos", "Condiciones", "Escandallo Reparto",
                                "Igualas de servicios", "Avisos/Observaciones", "Historico"};
// The order is the stored format: the box at index i matches character i of the Avisos field, so
// reordering the list would give the marks of existing customers another meaning.
const char* const kAvisos[] = {"AvisoPresupuestos", "AvisoPedidos", "AvisoAlbaranes", "AvisoFacturas", "AvisoTicket"};

const BotonesBarra kBotonesClientes{1, 2, 0, 3,
                                    {{1, "Diskette", "Grabar registro"},
                                     {2, "Borrado", "Borrar registro"},
                                     {3, "Nuevo", "Insertar nuevo registro"},
                                     {6, "Listado", "Imprimir ficha"}}};

// Takes a copy of the company settings, so the form works from Modulos and can also be built with
// a set of modules passed by the caller.
ModulosClientes ModulosParametros() {
    const RParametrosActual& p = ParametrosActual();
    ModulosClientes m;
    m.Facturae = p.SiFacturae;
    m.Panaderias = p.SiPanaderias;
    m.Igualas = p.SiIgualas;
    m.Historico = p.SiHistoricoCli;
    m.Riesgos = p.SiRiesgos;
    m.Representantes = p.SIRepresentantes;
    m.TPV = p.SiUtilizacionTPV;
    m.EDI = p.SIUtilizarEDI;
    m.VentasConMemo = p.VentasConMemo;
    // The order follows the tabs of the history page: Barra1DespuesdeLeer looks up the switch by
    // the current tab's index.
    m.Historicos = {p.VPresupuestosCli, p.VPedidosCli, p.VAlbaranesCli, p.VFActurasCli, p.VRecibosCli};
    return m;
}

// Shows or hides a memo with the caption the field table put above it.
void MostrarMemoria(TMemoria* Memoria, bool Visible) {
    // The caption is not linked to the memo, so it is found by place: a label with the same
    // parent, exactly 18 pixels above. If the layout distance changes, or a memo moves without its
    // label, the memo is hidden but its caption stays behind.
    Memoria->setVisible(Visible);
    for (QLabel* l : Memoria->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->pos() == Memoria->pos() - QPoint(0, 18)) l->setVisible(Visible);
}

}  // namespace

// One entry per control. The numbers after the field name are the record bar and the notebook
// page, with page -1 for the header and bar 0 for controls that belong to no bar. The number after
// the caption, when not zero, is the field's position in the bar's key. The names are how the rest
// of the code reaches the controls, so renaming one means searching for its text.
const std::vector<CampoFormulario>& TF10::Campos() {
    static const std::vector<CampoFormulario> t = {
        // header
        {"Codigo", "COD", 1, -1, TeEdit, Entero, 8, "Código", 1, true, {10, "NOM", "COD,NOM,NOMCOM,NIF", false, true}},
        {"Nombre", "NOM", 1, -1, TeEdit, Texto, 40, "Nombre", 0, true},
        {"NIF", "NIF", 1, -1, TeEdit, NIF, 15, "N.I.F."},
        {"NombreComercial", "NOMCOM", 1, -1, TeEdit, Texto, 40, "Nombre Comercial"},
        // "Datos Generales"
        {"TipoPersona", "TIPPER", 1, 1, TeOpciones, Entero, 0, "Tipo Persona"},
        {"TipoResidencia", "TIPRES", 1, 1, TeOpciones, Entero, 0, "Tipo Residencia"},
        {"NombrePersona", "NOMBRE", 1, 1, TeEdit, Texto, 40, "Nombre"},
        {"Apellido1", "APE1", 1, 1, TeEdit, Texto, 40, "Apellido 1º"},
        {"Apellido2", "APE2", 1, 1, TeEdit, Texto, 40, "Apellido 2º"},
        {"Domicilio", "DIR", 1, 1, TeEdit, Texto, 40, "Domicilio"},
        {"Domicilio2", "DIR2", 1, 1, TeEdit, Texto, 40, ""},
        {"Postal", "POS", 1, 1, TeEdit, Entero, 5, " C. Postal"},
        {"Poblacion", "POB", 1, 1, TeEdit, Texto, 30, "Población"},
        {"Provincia", "PRO", 1, 1, TeEdit, Texto, 30, "Provincia"},
        {"Pais", "PAIS", 1, 1, TeEdit, Texto, 2, "País"},
        {"Telefonos", "TEL", 1, 1, TeEdit, Texto, 40, "Telefonos"},
        {"Fax", "FAX", 1, 1, TeEdit, Texto, 14, "Numero de Fax"},
        {"Contacto", "PER1", 1, 1, TeEdit, Texto, 40, "Personas de Contacto"},
        {"NumeroProveedor", "NPRO", 1, 1, TeEdit, Texto, 15, "Nº Proveedor"},
        {"NoActivo", "NOACT", 1, 1, TeCheck, Texto, 1, "No activo"},
        {"email", "MAIL", 1, 1, TeEdit, email, 60, "Correo Electrónico"},
        // The other two addresses stand in the second column under their
        // panel captions; the fiscal one leads the first column.
        {"HuecoDirecciones", "", 1, 1, TeEtiqueta, Texto, 0, ""},
        {"TituloEnvio", "", 1, 1, TeEtiqueta, Texto, 0, "Dirección de envío material (si es diferente)"},
        {"DomicilioEnvio", "DIRENV", 1, 1, TeEdit, Texto, 40, "Domicilio"},
        {"DomicilioEnvio2", "DENV2", 1, 1, TeEdit, Texto, 40, ""},
        {"PostalEnvio", "POSENV", 1, 1, TeEdit, Entero, 5, " C. Postal"},
        {"PoblacionEnvio", "POBENV", 1, 1, TeEdit, Texto, 30, "Población"},
        {"ProvinciaEnvio", "PROENV", 1, 1, TeEdit, Texto, 30, "Provincia"},
        {"TituloCobro", "", 1, 1, TeEtiqueta, Texto, 0, " Dirección de envío de factura (si es diferente)"},
        {"DomicilioCobro", "DIRCOB", 1, 1, TeEdit, Texto, 40, "Domicilio"},
        {"DomicilioCobro2", "DCOB2", 1, 1, TeEdit, Texto, 40, ""},
        {"PostalCobro", "POSCOB", 1, 1, TeEdit, Entero, 5, " C. Postal"},
        {"PoblacionCobro", "POBCOB", 1, 1, TeEdit, Texto, 30, "Población"},
        {"ProvinciaCobro", "PROCOB", 1, 1, TeEdit, Texto, 30, "Provincia"},
        {"Actividad", "ACT", 1, 1, TeEdit, Entero, 5, "Actividad", 0, false, {2}},
        {"TipoCliente", "TIP", 1, 1, TeEdit, Entero, 3, "Tipo Cliente", 0, false, {3}},
        {"Zona", "ZON", 1, 1, TeEdit, Entero, 3, "Zona", 0, false, {1}},
        {"Representante", "REP", 1, 1, TeEdit, Entero, 3, "Representante", 0, false, {21}},
        {"Ruta", "RUTA", 1, 1, TeEdit, Entero, 3, "Ruta"},
        {"Repartidor", "REPAR", 1, 1, TeEdit, Entero, 3, "Repartidor"},
        {"Comision", "COMISI", 1, 1, TeEdit, Numero, 6, "% Comisión"},
        // "Otros Datos"
        {"Descuento", "DTO", 1, 2, TeEdit, Numero, 8, "% Dto."},
        {"TituloFijos", "", 1, 2, TeEtiqueta, Texto, 0, "Días vencimiento fijo"},
        {"Fijo1", "FIJ1", 1, 2, TeEdit, Entero, 2, "   1"},
        {"Fijo2", "FIJ2", 1, 2, TeEdit, Entero, 2, "   2"},
        {"Fijo3", "FIJ3", 1, 2, TeEdit, Entero, 2, "   3"},
        {"NTarifa", "TAR", 1, 2, TeOpciones, Entero, 0, "Nº tarifa"},
        {"FormaPago", "PAG", 1, 2, TeEdit, Entero, 3, "Forma Pago", 0, false, {6}},
        {"RegimenFiscal", "REGFIS", 1, 2, TeOpciones, Entero, 0, "Régimen fiscal"},
        {"MesImpago1", "MES1", 1, 2, TeEdit, Entero, 2, "Mes Impago 1º"},
        {"MesImpago2", "MES2", 1, 2, TeEdit, Entero, 2, "Mes Impago 2º"},
        {"AlbaranesReparto", "ALBPAN", 1, 2, TeOpciones, Entero, 0, "Albaranes de reparto"},
        {"AlbaranIguala", "ALBIGU", 1, 2, TeCheck, Texto, 1, "Realizar Albaran por Iguala"},
        {"Facturae", "FACE", 1, 2, TeCheck, Texto, 1, "Enviar factura electrónica"},
        {"Administracionpublica", "ADMPUB", 1, 2, TeCheck, Texto, 1, "Administración Pública"},
        {"CuentaBancaria", "CCC", 1, 2, TeEdit, Texto, 34, "IBAN"},
        {"IBAN", "IBAN", 1, 2, TeEdit, Texto, 34, "IBAN"},
        {"SWIFT", "SWIFT", 1, 2, TeEdit, Texto, 11, "código BIC/SWIFT"},
        {"AlbaranValorado", "ALBVAL", 1, 2, TeCheck, Texto, 1, "Albarán Valorado"},
        {"CopiasAlbaran", "COPALB", 1, 2, TeEdit, Entero, 1, "Copias Albarán"},
        {"CopiasFactura", "COPFAC", 1, 2, TeEdit, Entero, 1, "Copias Factura"},
        {"CopiasPresupuestos", "COPPRE", 1, 2, TeEdit, Entero, 2, "Copias Presupuestos"},
        {"CopiasPedidos", "COPPED", 1, 2, TeEdit, Entero, 2, "Copias Pedidos"},
        {"PedidoValorado", "PEDVAL", 1, 2, TeCheck, Texto, 1, "Pedido Valorado"},
        {"NumerarProforma", "NUMPF", 1, 2, TeCheck, Texto, 1, "Numerar Pro forma"},
        {"FacturacionEDI", "FACEDI", 1, 2, TeCheck, Texto, 1, "Facturación EDI"},
        {"Plataformas", "PLATA", 1, 2, TeCheck, Texto, 1, "consideran plataformas"},
        {"CodigoEAN", "CODEAN", 1, 2, TeEdit, Texto, 13, "Codigo EAN"},
        {"EANComprador", "EANCOM", 1, 2, TeEdit, Texto, 13, "Comprador"},
        {"EANReceptor", "EANRM", 1, 2, TeEdit, Texto, 13, "Receptor mercancia"},
        {"EANReceptorFactura", "EANRF", 1, 2, TeEdit, Texto, 13, "Receptor de factura"},
        {"EANPagador", "EANPAG", 1, 2, TeEdit, Texto, 13, "Emisor del pago"},
        {"Riesgo", "RIESGO", 1, 2, TeEdit, Importe, 10, "Contratado"},
        {"InicioRiesgo", "INIRIE", 1, 2, TeFechaCalendar, Fecha, 8, "Fecha Concesión"},
        {"FinalRiesgo", "FINRIE", 1, 2, TeFechaCalendar, Fecha, 8, "Fec. Finalización"},
        {"PolizaRiesgo", "NRIE", 1, 2, TeEdit, Texto, 30, "Nº Poliza Riesgo"},
        {"RiesgoUtilizado", "", 0, 2, TeEdit, Importe, 10, "Utilizado"},
        {"RiesgoDisponible", "", 0, 2, TeEdit, Importe, 10, "Disponible"},
        {"CuentaContable", "CTA", 1, 2, TeEdit, Texto, 10, "Cuenta Contable"},
        // "Otras Direcciones": delivery addresses, data file 22
        {"DireccionCliente", "CLI", 3, 3, TeEdit, Entero, 8, "Cliente", 1},
        {"DireccionCodigo", "COD", 3, 3, TeEdit, Entero, 6, "Numero", 2, true},
        {"DireccionNombre", "DES", 3, 3, TeEdit, Texto, 40, "Nombre", 0, true},
        {"DireccionDomicilio", "DIR", 3, 3, TeEdit, Texto, 40, "Dirección"},
        CampoFormulario{"DireccionDomicilio2", "DIR2", 3, 3, TeEdit, Texto, 40, "Dirección (Continuación)"}.ConTitulo(140),
        {"DireccionPostal", "POS", 3, 3, TeEdit, Entero, 5, "C. Postal"},
        {"DireccionPoblacion", "POB", 3, 3, TeEdit, Texto, 30, "Población"},
        {"DireccionProvincia", "PRO", 3, 3, TeEdit, Texto, 30, "Provincia"},
        {"DireccionTelefono", "TEL", 3, 3, TeEdit, Texto, 40, "Telefono"},
        {"DireccionFax", "FAX", 3, 3, TeEdit, Texto, 14, "Nº Fax"},
        {"DireccionComprador", "EANCOM", 3, 3, TeEdit, Texto, 13, "Comprador"},
        {"DireccionReceptor", "EANRM", 3, 3, TeEdit, Texto, 13, "Receptor mercancia"},
        {"DireccionReceptorFactura", "EANRF", 3, 3, TeEdit, Texto, 13, "Receptor de factura"},
        {"DireccionPagador", "EANPAG", 3, 3, TeEdit, Texto, 13, "Emisor del pago"},
        // "Centros Administrativos": administrative centres, data file 135
        {"CentroCliente", "CLI", 11, 4, TeEdit, Entero, 8, "Cliente", 1},
        {"CentroRol", "ROL", 11, 4, TeOpciones, Entero, 0, "Rol", 2, true},
        {"NumeroCentro", "CEN", 11, 4, TeEdit, Texto, 10, "Nº Centro", 0, true},
        {"CentroNombre", "NOM", 11, 4, TeEdit, Texto, 120, "Nombre"},
        {"CentroDomicilio", "DIR", 11, 4, TeEdit, Texto, 40, "Domicilio", 0, true},
        {"CentroPostal", "POS", 11, 4, TeEdit, Entero, 5, " C. Postal", 0, true},
        {"CentroPoblacion", "POB", 11, 4, TeEdit, Texto, 30, "Población", 0, true},
        {"CentroProvincia", "PRO", 11, 4, TeEdit, Texto, 30, "Provincia", 0, true},
        {"CentroPais", "PAI", 11, 4, TeEdit, Texto, 2, "País", 0, true},
        {"CentroResponsable", "NOMRES", 11, 4, TeEdit, Texto, 40, "Nombre"},
        {"CentroApellido1", "APE1", 11, 4, TeEdit, Texto, 40, "Apellido 1º"},
        {"CentroApellido2", "APE2", 11, 4, TeEdit, Texto, 40, "Apellido 2º"},
        {"CentroTelefono", "TEL", 11, 4, TeEdit, Texto, 40, "Teléfono"},
        // "Condiciones": special conditions, data file 14
        {"CondicionCliente", "COD", 2, 5, TeEdit, Entero, 8, "Cliente", 1},
        {"CondicionLinea", "LIN", 2, 5, TeEdit, Entero, 4, "Línea", 2},
        {"Articulo", "ART", 2, 5, TeEdit, Entero, 8, "Artículo", 0, false, {9, "NOM", nullptr, true}},
        {"Familia", "FAM", 2, 5, TeEdit, Entero, 3, "Familia", 0, false, {12}},
        {"Subfamilia", "SUB", 2, 5, TeEdit, Entero, 3, "Subfamilia", 0, false, {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}},
        {"Marca", "MAR", 2, 5, TeEdit, Entero, 3, "Marca", 0, false, {8}},
        {"CondicionDescuento", "DTO", 2, 5, TeEdit, Numero, 6, "% Descuento"},
        {"CondicionPrecio", "PRE", 2, 5, TeEdit, Importe, 10, "Precio"},
        {"CondicionInicio", "INI", 2, 5, TeFechaCalendar, Fecha, 8, "Fecha inicial"},
        {"CondicionFinal", "FIN", 2, 5, TeFechaCalendar, Fecha, 8, "Fecha final"},
        {"CondicionTexto", "TEX", 2, 5, TeEdit, Texto, 100, ""},
        {"Obligatorio", "", 2, 5, TeEdit, Numero, 12, "Obligatorio", 0, true},
        // "Escandallo Reparto": weekday quantities, data file 106
        {"EscandalloCliente", "CLI", 8, 6, TeEdit, Entero, 8, "Cliente", 1},
        {"ArticuloDetalle3", "ART", 8, 6, TeEdit, Entero, 8, "Artículo", 2, true, {9, "NOM", nullptr, true}},
        {"Lunes", "LUN", 8, 6, TeEdit, Numero, 8, "Lunes"},
        {"Martes", "MAR", 8, 6, TeEdit, Numero, 8, "Martes"},
        {"Miercoles", "MIE", 8, 6, TeEdit, Numero, 8, "Miércoles"},
        {"Jueves", "JUE", 8, 6, TeEdit, Numero, 8, "Jueves"},
        {"Viernes", "VIE", 8, 6, TeEdit, Numero, 8, "Viernes"},
        {"Sabado", "SAB", 8, 6, TeEdit, Numero, 8, "Sábado"},
        {"Domingo", "DOM", 8, 6, TeEdit, Numero, 8, "Domingo"},
        {"CampoOcultoDetalle3", "", 8, 6, TeEdit, Numero, 12, "Campo Oculto detalle 3", 0, true},
        // "Igualas de servicios": service flat fees, data file 116
        {"IgualaCliente", "COD", 10, 7, TeEdit, Entero, 8, "Cliente", 1},
        {"IgualaLinea", "LIN", 10, 7, TeEdit, Entero, 4, "Línea", 2},
        {"Servicio", "IGU", 10, 7, TeEdit, Texto, 6, "Concepto", 0, true, {115, "TIT", "COD,TIT"}},
        {"DescripcionServicio", "TIT", 10, 7, TeEdit, Texto, 50, "Descripción", 0, true},
        {"DescripcionServicioMemo", "DES", 10, 7, TeMemo, Texto, 0, "Descripción"},
        {"PrecioIguala", "PRE", 10, 7, TeEdit, Importe, 10, "Precio"},
        {"CantidadIguala", "CAN", 10, 7, TeEdit, Numero, 8, "Cantidad"},
        {"TotalIguala", "TOT", 10, 7, TeEdit, Importe, 10, "Importe"},
        {"FechaInicioIguala", "FECINI", 10, 7, TeFechaCalendar, Fecha, 8, "Fecha Inicio"},
        {"FechaFinIguala", "FECFIN", 10, 7, TeFechaCalendar, Fecha, 8, "Fec. finalización"},
        {"OpcionesFacturacion", "TIPDIA", 10, 7, TeOpciones, Entero, 0, "Opciones facturación"},
        {"DiaFacturacion", "DIAFAC", 10, 7, TeEdit, Entero, 2, "Día"},
        {"FormaPagoIguala", "PAG", 10, 7, TeEdit, Entero, 3, "Forma Pago", 0, false, {6}},
        {"Mes1", "MES1", 10, 7, TeCheck, Texto, 1, "Enero"},
        {"Mes2", "MES2", 10, 7, TeCheck, Texto, 1, "Febrero"},
        {"Mes3", "MES3", 10, 7, TeCheck, Texto, 1, "Marzo"},
        {"Mes4", "MES4", 10, 7, TeCheck, Texto, 1, "Abril"},
        {"Mes5", "MES5", 10, 7, TeCheck, Texto, 1, "Mayo"},
        {"Mes6", "MES6", 10, 7, TeCheck, Texto, 1, "Junio"},
        {"Mes7", "MES7", 10, 7, TeCheck, Texto, 1, "Julio"},
        {"Mes8", "MES8", 10, 7, TeCheck, Texto, 1, "Agosto"},
        {"Mes9", "MES9", 10, 7, TeCheck, Texto, 1, "Septiembre"},
        {"Mes10", "MES10", 10, 7, TeCheck, Texto, 1, "Octubre"},
        {"Mes11", "MES11", 10, 7, TeCheck, Texto, 1, "Noviembre"},
        {"Mes12", "MES12", 10, 7, TeCheck, Texto, 1, "Diciembre"},
        // "Avisos/Observaciones"
        {"Avisos", "AVI", 1, 8, TeEdit, Texto, 5, ""},
        {"AvisoPresupuestos", "", 0, 8, TeCheck, Texto, 1, "Presupuestos"},
        {"AvisoPedidos", "", 0, 8, TeCheck, Texto, 1, "Pedidos"},
        {"AvisoAlbaranes", "", 0, 8, TeCheck, Texto, 1, "Albaranes"},
        {"AvisoFacturas", "", 0, 8, TeCheck, Texto, 1, "Facturas"},
        {"AvisoTicket", "", 0, 8, TeCheck, Texto, 1, "Ticket"},
        {"TextoAviso", "TXTAVI", 1, 8, TeMemo, Texto, 0, "Texto Aviso"},
        {"Observaciones", "OBS", 1, 8, TeMemo, Texto, 0, "OBSERVACIONES"},
        // The extended addresses: kept with the record, never shown.
        {"DireccionExtendidaFiscal", "EXTFIS", 1, 8, TeMemo, Texto, 0, ""},
        {"DireccionExtendidaEnvio", "EXTENV", 1, 8, TeMemo, Texto, 0, ""},
        {"DireccionExtendidaFactura", "EXTFAC", 1, 8, TeMemo, Texto, 0, ""},
        {"DireccionExtendida", "DIREXT", 3, 8, TeMemo, Texto, 0, ""},
        // The buttons of the pages: mail beside the address, the SEPA mandate
        // and the personal tariff level with the IBAN, right of the page's
        // two columns, the FACe directory under the centre's fields.
        CampoFormulario{"EnlaceMail", "", 0, 1, TeBoton, Texto, 0, "@"}.JuntoA("email", 312, 0, 28),
        CampoFormulario{"ImagenMandatoSEPA", "", 0, 2, TeBoton, Texto, 0, "Mandato SEPA"}.JuntoA("CuentaBancaria", 692, -1),
        CampoFormulario{"ImagenAccesoTarifaPersonalizada", "", 0, 2, TeBoton, Texto, 0, "Tarifa personal"}
            .JuntoA("CuentaBancaria", 812, -1),
        CampoFormulario{"AccesoPaginaFace", "", 0, 4, TeBoton, Texto, 0, "FACe"}.JuntoA("CentroTelefono", 0, 46),
    };
    // The table is built on the first call and lives until the program ends, so callers may hold
    // the reference.
    return t;
}

// Normal entry: the modules come from the company settings and the other constructor does the
// work.
TF10::TF10(QWidget* padre) : TF10(ModulosParametros(), padre) {}

// Modulos is set in the initialiser list because Construir reads it to decide which fields and
// pages are shown.
TF10::TF10(const ModulosClientes& m, QWidget* padre) : TFormulario(padre), Modulos(m) {
    setObjectName(QStringLiteral("F10"));
    setWindowTitle(QStringLiteral("Clientes"));
    Construir();
}

TF10::~TF10() {
    // Nothing shows the work table any more once it goes back to the
    // application object that holds it (the history page lets go of its own).
    if (VerAlbaranesIgualasConsulta) VerAlbaranesIgualasConsulta->FicheroDataSet = nullptr;
    TAplicacion* app = ObtenerAplicacion();
    // The form may outlive the application object, or be used without one; there is then nobody to
    // give the table back to.
    if (!app) return;
    if (FicTemp && nFicTemp) app->CerrarFicheroClientDataSet(FicTemp, nFicTemp);
}

// The steps depend on each other: frame, strip of tabs, controls, detail bars, keys, buttons and
// history, then visibility, and the rules last. Code that looks up a control by name has to come
// after CrearCampos, and code that uses a detail bar after ConstruirDetalles.
void TF10::Construir() {
    setFixedSize(994, 595);
    const MarcoMaestro marco = CrearMarcoMaestro(this, 10, kBotonesClientes, kPaginas);
    Barra1 = marco.Barra;
    Cuaderno = marco.Cuaderno;
    QWidget* cabecera = marco.Cabecera;
    // The notebook's own tabs give way to the strip of page tabs, which goes
    // through the page logic.
    Cuaderno->tabBar()->setFixedSize(1, 1);
    auto* tira = new QWidget(this);
    QFont fuenteTira = font();
    fuenteTira.setBold(false);
    tira->setFont(fuenteTira);
    auto* capaTira = new QHBoxLayout(tira);
    capaTira->setContentsMargins(4, 0, 4, 2);
    capaTira->setSpacing(2);
    for (int i = 0; i < 10; ++i) {
        auto* b = new QToolButton(tira);
        b->setObjectName(QStringLiteral("Pestana%1").arg(i));
        b->setText(QString::fromUtf8(kPaginas[i]));
        // Qt toggles a checkable button on each click, so pressing the current page's button would
        // leave it unchecked. PrepararPestanas, called at the end of Barra1Cuaderno, sets the
        // checks again from the page really shown.
        b->setCheckable(true);
        b->setAutoRaise(true);
        // The index is captured by value because the loop variable is gone when the click arrives.
        // The click asks for a page instead of setting it, so closed pages are skipped.
        connect(b, &QToolButton::clicked, this, [this, b, i] { Barra1Cuaderno(b, i); });
        capaTira->addWidget(b);
        Pestanas[size_t(i)] = b;
    }
    capaTira->addStretch(1);
    marco.Capa->addWidget(tira);
    // The mark is a shortcut as well: clicking it asks for page 8, where the observations are.
    GraficoObservaciones = CrearGraficoObservaciones(cabecera, QStringLiteral("!"), 30, 30,
                                                     [this] { Barra1Cuaderno(GraficoObservaciones, 8); });
    GraficoObservaciones->setToolTip(QStringLiteral("Existen Observaciones para el Cliente"));

    TTabla* g = marco.Lista;
    g->setMaximumHeight(460);
    for (auto [campo, titulo] : {std::pair{"COD", "Código"}, {"NOM", "Nombre"}, {"NOMCOM", "Nombre Comercial"},
                                 {"NIF", "N.I.F."}})
        g->AnadirColumna(campo, QString::fromUtf8(titulo), 150);
    Barra1->SetGrid(g);
    FiltroLista = CrearFiltroActivos(Cuaderno->widget(0), g, [this](int Tipo) { FiltrarActivos(Tipo); });
    BotonesFiltro = FiltroLista.Botones;
    BarrasFiltro = FiltroLista.Marcas;

    Controles = CrearCampos(cabecera, Cuaderno, Campos());
    // A check box's caption is read whole: the boxes of a column of checks
    // move right of its longest caption, all at one place.
    {
        // Boxes form one column when they have the same parent and the same left edge, so equal
        // positions on different pages are not mixed.
        QHash<QPair<QWidget*, int>, QList<TEntrada*>> columnas;
        for (const CampoFormulario& c : Campos()) {
            // Boxes with a place of their own, or with a caption width given in the table, keep
            // what the table says.
            if (c.Clase != TeCheck || c.Situado() || c.AnchoTitulo >= 0) continue;
            TEntrada* e = Controles[c.Nombre];
            columnas[{e->parentWidget(), e->x()}] << e;
        }
        for (const QList<TEntrada*>& col : std::as_const(columnas)) {
            int ancho = 0;
            // The widest caption plus 10 pixels decides for the column. Captions 60, 110 and 90
            // wide give 120, and a box that already has more room than that is not narrowed.
            for (TEntrada* e : col) ancho = std::max(ancho, e->Etiqueta->fontMetrics().horizontalAdvance(e->Etiqueta->text()) + 10);
            for (TEntrada* e : col)
                if (ancho > e->TituloEsp()) e->SetTituloEsp(ancho);
        }
    }
    // The controls the handlers reach, checked while the form is built.
    Controles.Exigir({"Nombre", "Articulo", "DireccionNombre", "ArticuloDetalle3", "Servicio", "CentroRol", "SWIFT",
                      "AlbaranesReparto", "Representante", "AlbaranIguala", "AvisoTicket", "DescripcionServicio",
                      "DescripcionServicioMemo", "CuentaContable", "AlbaranValorado", "PedidoValorado", "NumerarProforma",
                      "email", "CuentaBancaria", "Facturae", "Observaciones", "RiesgoUtilizado", "RiesgoDisponible",
                      "NTarifa", "Avisos", "Riesgo", "Codigo", "NumeroCentro", "Familia", "Subfamilia", "Marca",
                      "Obligatorio", "OpcionesFacturacion", "DiaFacturacion", "DireccionFax", "Plataformas",
                      "DireccionReceptor", "DireccionPagador", "CondicionTexto", "CondicionDescuento", "CondicionPrecio",
                      "CampoOcultoDetalle3", "PrecioIguala", "CantidadIguala", "TotalIguala", "IgualaCliente", "IgualaLinea",
                      "FormaPagoIguala", "FechaInicioIguala", "FechaFinIguala", "NombreComercial", "NIF", "TipoPersona",
                      "TipoResidencia", "Administracionpublica", "InicioRiesgo", "FinalRiesgo", "Pais", "Comision",
                      "AvisoPresupuestos", "AvisoPedidos", "AvisoAlbaranes", "AvisoFacturas", "CondicionFinal", "Domingo",
                      "Mes12", "CentroTelefono", "DireccionCliente", "CentroCliente", "CondicionCliente", "CondicionLinea",
                      "EscandalloCliente", "DireccionExtendidaFiscal", "DireccionExtendidaEnvio", "DireccionExtendidaFactura",
                      "DireccionExtendida", "Postal", "PostalEnvio", "PostalCobro", "DireccionPostal", "CentroPostal",
                      "CentroPais", "CodigoEAN", "EANComprador", "EANReceptor", "EANReceptorFactura", "EANPagador",
                      "DireccionComprador", "DireccionReceptorFactura", "RegimenFiscal", "PolizaRiesgo", "Ruta", "Repartidor",
                      "FacturacionEDI", "Domicilio", "FormaPago", "Mes1", "Mes2", "Mes3", "Mes4", "Mes5", "Mes6", "Mes7",
                      "Mes8", "Mes9", "Mes10", "Mes11", "Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado",
                      "CondicionInicio", "CentroNombre", "CentroResponsable", "CentroApellido1", "CentroApellido2",
                      "CentroDomicilio", "CentroPoblacion", "CentroProvincia", "Poblacion", "Provincia", "PoblacionEnvio",
                      "ProvinciaEnvio", "PoblacionCobro", "ProvinciaCobro", "DireccionPoblacion", "DireccionProvincia",
                      "Fijo1", "Fijo2", "Fijo3", "NombrePersona", "Apellido1", "Apellido2"});
    // The loop below dereferences the detail bars, so they have to exist by now.
    ConstruirDetalles();
    for (const CampoFormulario& c : Campos())
        if (c.Clave) {
            // Finds the bar that owns a key field; CondicionLinea, bar 2 and key position 2,
            // becomes the second key of Barra2. Barra11 is the last choice, so a key field added
            // under a new bar number would end up there unless this chain is extended.
            TBarra* b = c.Barra == 1 ? Barra1 : c.Barra == 2 ? Barra2 : c.Barra == 3 ? Barra3 : c.Barra == 8 ? Barra8
                      : c.Barra == 10 ? Barra10 : Barra11;
            b->SetCampoClave(c.Clave, Controles[c.Nombre]);
        }
    // Each bar is given the control it uses as its focus field, and for all but Barra1 the same
    // control takes the focus when Barra1Cuaderno opens that bar's page.
    Barra1->CampoFoco = Controles["Nombre"];
    Barra2->CampoFoco = Controles["Articulo"];
    Barra3->CampoFoco = Controles["DireccionNombre"];
    Barra8->CampoFoco = Controles["ArticuloDetalle3"];
    Barra10->CampoFoco = Controles["Servicio"];
    Barra11->CampoFoco = Controles["CentroRol"];
    for (const char* n : {"CondicionFinal", "Domingo", "FechaFinIguala", "Mes12", "CentroTelefono"})
        Controles[n]->UltimoDetalle = true;

    // Hidden fields: the notice flags (kept by the five boxes), the hidden IBAN
    // (written back unchanged), the detail keys and the helper values.
    for (const char* n : {"Avisos", "IBAN", "DireccionCliente", "CentroCliente", "CondicionCliente", "CondicionLinea",
                          "CondicionTexto", "Obligatorio", "EscandalloCliente", "CampoOcultoDetalle3", "IgualaCliente",
                          "IgualaLinea"})
        Controles[n]->hide();
    // The memos go through MostrarMemoria because their captions are separate labels that have to
    // disappear with them.
    for (const char* n : {"DireccionExtendidaFiscal", "DireccionExtendidaEnvio", "DireccionExtendidaFactura",
                          "DireccionExtendida"})
        MostrarMemoria(Controles.Memoria(n), false);
    // Shown but not typed in: the two risk figures are filled by CalcularRiesgo and are not part
    // of the stored record.
    for (const char* n : {"RiesgoUtilizado", "RiesgoDisponible", "TotalIguala"}) Controles[n]->setEnabled(false);
    // Postal codes are five-digit whole numbers here, and a Spanish one may begin with zero, as
    // 08001 does.
    for (const char* n : {"Postal", "PostalEnvio", "PostalCobro", "DireccionPostal", "CentroPostal"})
        Controles[n]->Ceros = true;
    // SWIFT appears here and in the next line on purpose: its permitted characters contain no
    // lower-case letters, so the two settings belong together.
    for (const char* n : {"Pais", "CentroPais", "SWIFT", "Servicio"}) Controles[n]->SetMayusculas(true);
    Controles["SWIFT"]->SetCaracteres(QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // These codes are text fields restricted to digits. As text, a leading zero remains part of
    // the code.
    for (const char* n : {"CodigoEAN", "EANComprador", "EANReceptor", "EANReceptorFactura", "EANPagador",
                          "DireccionComprador", "DireccionReceptor", "DireccionReceptorFactura", "DireccionPagador"})
        Controles[n]->SetCaracteres(QStringLiteral("0123456789"));
    // Option lists of the installation's catalogue; the route notes list is the form's own.
    for (auto [n, lista] : {std::pair{"TipoPersona", 24}, {"TipoResidencia", 25}, {"NTarifa", 21},
                            {"RegimenFiscal", 2}, {"CentroRol", 28}, {"OpcionesFacturacion", 34}})
        Controles[n]->TabladeOpciones = lista;
    Controles["AlbaranesReparto"]->SetItems({QStringLiteral("Diario"), QStringLiteral("Semanal"),
                                             QStringLiteral("Quincenal"), QStringLiteral("Mensual")});
    for (TEntrada* e : Controles.Entradas)
        if (e->TipoEntrada() == TeOpciones) e->EntradaenCombo();
    // Every representative is listed, not only the first page of them.
    Controles.Consulta("Representante")->TodosRegistros = true;

    ConstruirBotones();
    ConstruirHistorico();

    // Module switches.
    for (const char* n : {"Riesgo", "InicioRiesgo", "FinalRiesgo", "PolizaRiesgo", "RiesgoUtilizado", "RiesgoDisponible"})
        Controles[n]->setVisible(Modulos.Riesgos);
    for (const char* n : {"Representante", "Comision"}) Controles[n]->setVisible(Modulos.Representantes);
    for (const char* n : {"Ruta", "Repartidor", "AlbaranesReparto"}) Controles[n]->setVisible(Modulos.Panaderias);
    Controles["AlbaranIguala"]->setVisible(Modulos.Igualas);
    for (const char* n : {"Facturae", "Administracionpublica"}) Controles[n]->setVisible(Modulos.Facturae);
    for (const char* n : {"FacturacionEDI", "Plataformas", "CodigoEAN", "EANComprador", "EANReceptor",
                          "EANReceptorFactura", "EANPagador"})
        Controles[n]->setVisible(Modulos.EDI);
    Controles["AvisoTicket"]->setVisible(Modulos.TPV);
    // The one-line description of a flat fee, or its memo.
    Controles["DescripcionServicio"]->setVisible(!Modulos.VentasConMemo);
    MostrarMemoria(Controles.Memoria("DescripcionServicioMemo"), Modulos.VentasConMemo);
    // The accounting account only with the companion accounting application.
    TAplicacion* app = ObtenerAplicacion();
    // Without an application object the account field is hidden too, because the test stops before
    // it looks at the array.
    const bool contabilidad = app && app->ExisteAplicacion[8];
    Controles["CuentaContable"]->setVisible(contabilidad);
    // Called once the fields of the switched-off modules are hidden; a visibility change added to
    // the form's construction belongs above it.
    CerrarHuecos(Cuaderno);
    const RParametrosActual& p = ParametrosActual();
    // When the company's default is already the marked behaviour, the customer's box means the
    // exception and its caption is reversed. The stored mark is the same character either way, so
    // its meaning depends on the company setting. The next two lines follow the same rule.
    if (p.AlbaranValorado) Controles["AlbaranValorado"]->SetTitulo(QString::fromUtf8("Albarán no valorado"));
    if (p.PedidoValorado) Controles["PedidoValorado"]->SetTitulo(QStringLiteral("Pedido no valorado"));
    if (p.ProformasNumeradas) Controles["NumerarProforma"]->SetTitulo(QStringLiteral("No Numerar Pro Forma"));
    // These three pages depend only on the modules. Page 4 also depends on the customer's own
    // mark, so AplicarFacturae handles it, and its call below brings the strip of buttons up to
    // date for all of them.
    Cuaderno->setTabVisible(6, Modulos.Panaderias);
    Cuaderno->setTabVisible(7, Modulos.Igualas);
    Cuaderno->setTabVisible(9, Modulos.Historico);
    AplicarFacturae();

    // The rules are linked last, when the controls, bars and option lists they refer to are in
    // place.
    EnlazarReglas();
    EnlazarReglasDetalles();
}

// The buttons themselves come from the field table and CrearCampos; this step fetches them by
// name, gives them their hints and connects their clicks. Passing the form as context makes Qt
// drop the connections when the form is destroyed.
void TF10::ConstruirBotones() {
    EnlaceMail = Controles.Boton("EnlaceMail");
    EnlaceMail->setToolTip(QStringLiteral("Enviar Correo al Cliente"));
    ImagenMandatoSEPA = Controles.Boton("ImagenMandatoSEPA");
    ImagenMandatoSEPA->setToolTip(QStringLiteral("Generar Mandato SEPA CORE"));
    ImagenAccesoTarifaPersonalizada = Controles.Boton("ImagenAccesoTarifaPersonalizada");
    ImagenAccesoTarifaPersonalizada->setToolTip(QStringLiteral("Informe de tarifas personal de cliente"));
    AccesoPaginaFace = Controles.Boton("AccesoPaginaFace");
    connect(EnlaceMail, &QPushButton::clicked, this, [this] { EnlaceMailClick(); });
    connect(ImagenMandatoSEPA, &QPushButton::clicked, this, [this] { ImagenMandatoSEPAClick(); });
    connect(ImagenAccesoTarifaPersonalizada, &QPushButton::clicked, this,
            [this] { ImagenAccesoTarifaPersonalizadaClick(); });
    connect(AccesoPaginaFace, &QPushButton::clicked, this, [this] { AccesoPaginaFaceClick(); });
}

// Tells which page to open when Pagina is requested from Anterior. A closed page is passed over in
// the direction of travel, so stepping with either direction never gets stuck on it. The function
// touches no state, and its result is always a page that these switches leave open.
int TF10::PaginaSaltada(int Pagina, int Anterior, const ModulosClientes& m, bool Face) {
    switch (Pagina) {
    case 4:
        // The administrative centres need both the module and the customer's electronic invoice
        // mark. When closed, coming from page 5 leads back to 3, and coming from 3 leads on to 5.
        if (m.Facturae && Face) return 4;
        return Anterior > 4 ? 3 : 5;
    case 6:
        if (m.Panaderias) return 6;
        // Going back from a later page lands on 5. Going forward has to look at page 7 as well:
        // from 5 with both modules off, asking for 6 opens 8.
        if (Anterior > 5) return 5;
        return m.Igualas ? 7 : 8;
    case 7:
        if (m.Igualas) return 7;
        // The mirror case: from 8 with both modules off, asking for 7 opens 5, while with only the
        // delivery module on it opens 6.
        if (Anterior <= 6) return 8;
        return m.Panaderias ? 6 : 5;
    case 9:
        // There is no page after the history, so a closed one falls back to 8 whatever the
        // direction.
        return m.Historico ? 9 : 8;
    default:
        return Pagina;
    }
}

void TF10::Barra1Cuaderno(QObject*, int Pagina) {
    // Other numbers are ignored; beyond this point the page is used as an index into the focus
    // list.
    if (Pagina < 0 || Pagina > 9) return;
    // PaginaAnt goes in as the page being left and is replaced by the page really opened. The next
    // request takes its direction from it, so code that changes the notebook's page directly would
    // leave it out of date.
    PaginaAnt = PaginaSaltada(Pagina, PaginaAnt, Modulos, Controles["Facturae"]->Text() == "*");
    Cuaderno->setCurrentIndex(PaginaAnt);
    if (PaginaAnt == 3) ConfigurarCentros();
    // One entry for each page, in page order. The two null entries are the pages treated
    // separately below: 8, whose first control is a memo and not an entry, and 9, which has no
    // field to focus.
    static const char* const foco[] = {"Nombre",           "Domicilio",        "FormaPago", "DireccionNombre",
                                       "CentroRol",        "Articulo",         "ArticuloDetalle3",
                                       "Servicio",         nullptr,            nullptr};
    if (const char* n = foco[PaginaAnt]) {
        Controles[n]->setFocus();
    } else if (PaginaAnt == 8) {
        Controles.Memoria("Observaciones")->setFocus();
    } else if (PaginaAnt == 9) {
        // Opening the history page asks for the list of its current tab, with no need to load the
        // others.
        CargarHistorico(CuadernoHistorico->currentIndex());
    }
    PrepararPestanas();
}

// Copies the notebook's state to the strip of buttons, one way only. It has to run after each
// change of page or of tab visibility, otherwise a button could stay for a page that is closed.
void TF10::PrepararPestanas() {
    for (int i = 0; i < 10; ++i) {
        Pestanas[size_t(i)]->setVisible(Cuaderno->isTabVisible(i));
        Pestanas[size_t(i)]->setChecked(Cuaderno->currentIndex() == i);
    }
}

double TF10::RiesgoDisponible(double Riesgo, double Utilizado) {
    // Never negative: 1000 contracted with 250 used leaves 750, and with 1200 used leaves 0, so
    // the excess itself is not visible in this figure.
    return Riesgo >= Utilizado ? RedondearImporte(Riesgo - Utilizado) : 0.0;
}

std::array<bool, 5> TF10::RepartirAvisos(const QString& Avi) {
    // Padding to five characters makes the indexing below valid for a short or empty text: "*-"
    // marks only the first box. Characters after the fifth are ignored, and anything other than an
    // asterisk counts as unmarked.
    const QString a = Avi.leftJustified(5, '-');
    std::array<bool, 5> r{};
    for (int i = 0; i < 5; ++i) r[size_t(i)] = a.at(i) == '*';
    return r;
}

// The reverse of RepartirAvisos. The result has one character for each box, so the first and
// fourth marked give "*--*-".
QString TF10::ComponerAvisos(const std::array<bool, 5>& Marcas) {
    QString r;
    for (bool m : Marcas) r += m ? '*' : '-';
    return r;
}

void TF10::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // Qt sends this event each time the window is shown again. The flag limits the preparation to
    // the first time, so a later show does not put the list filter back to its initial choice.
    if (PrimerPaso) return;
    PrimerPaso = true;
    Barra1->DesactivarIcono(4);
    FiltrarActivos(1);
    // The hidden bars of the history lists show their tables in their grids.
    Historial.Inicializar();
    MostrarAnoHistorico();
    AplicarFacturae();
    TipoPersonaSalidaconCambio();
}

void TF10::FiltrarActivos(int Tipo) {
    // Values other than 1, 2 and 3 leave the present filter in place.
    if (Tipo < 1 || Tipo > 3) return;
    filtro = Tipo;
    // The filter goes to the bar's list and the chosen option is then marked on the filter's
    // buttons, so both show the same choice. Change it through this method and not in only one of
    // them.
    Barra1->AnadirFiltroTabla(FiltroActivos(Tipo));
    FiltroLista.Mostrar(Tipo);
}

void TF10::AplicarFacturae() {
    // The page of centres opens only with the module on and the customer's box marked, so this has
    // to be repeated whenever another customer is shown or a new one begins. It also refreshes the
    // strip of buttons.
    Cuaderno->setTabVisible(4, Modulos.Facturae && Controles["Facturae"]->Text() == "*");
    PrepararPestanas();
}

// A new customer sells at tariff 1 and pays by payment method 1, however its
// code came (typed, or the one the bar proposes): its documents then carry
// prices and its invoices receipts. No payment method is set when the
// company has none of code 1.
void TF10::ValoresClienteNuevo() {
    // This also runs after a read, so the test is what protects existing customers from having
    // their tariff and payment method replaced.
    if (!Barra1->Insertar) return;
    Controles["NTarifa"]->SetVe(1);
    bool pago = false;
    try {
        // File 6 is the one the FormaPago field looks up. A failed read is treated like a missing
        // record: the field is left alone and the new customer can still be entered.
        pago = LeerRegistro1(6, 1);
    } catch (const db::ErrorBD&) {
        pago = false;
    }
    if (pago) Controles.Consulta("FormaPago")->SetVe(1);
}

void TF10::Barra1Nuevo() {
    ValoresClienteNuevo();
    // The risk figures and the five notice boxes belong to no bar, so they are cleared by hand
    // here; otherwise they would still show the previous customer's data.
    RiesgoUtilizado = 0;
    Controles["RiesgoUtilizado"]->SetV(0);
    Controles["RiesgoDisponible"]->SetV(0);
    for (const char* n : kAvisos) Controles[n]->SetText(QString());
    GraficoObservaciones->hide();
    MarcarHistoricoNoCargado(true);
    // The customer's mark may have changed with the new record, so the page of centres is opened
    // or closed again.
    AplicarFacturae();
    TipoPersonaSalidaconCambio();
}

// Brings everything that is not a stored field into line with the customer just read: observations
// mark, notice boxes, history, risk and page visibility. A new derived value has to be refreshed
// here and cleared in Barra1Nuevo.
void TF10::Barra1DespuesdeLeer() {
    ValoresClienteNuevo();
    bool observaciones = false;
    for (const QString& l : Controles.Memoria("Observaciones")->Lines())
        if (!l.trimmed().isEmpty()) observaciones = true;
    GraficoObservaciones->setVisible(observaciones);
    // The hidden Avisos field holds the stored marks; the boxes are only a view of it until the
    // save.
    const auto marcas = RepartirAvisos(Controles["Avisos"]->Text());
    for (int i = 0; i < 5; ++i) Controles[kAvisos[i]]->SetText(marcas[size_t(i)] ? QStringLiteral("*") : QString());
    if (Modulos.Historico) {
        // The history of the previous customer is marked as not loaded before the present tab is
        // requested; the other tabs are not loaded here.
        MarcarHistoricoNoCargado(false);
        const int tab = CuadernoHistorico->currentIndex();
        // The index is -1 when there is no tab, and a tab whose own switch is off is not loaded.
        if (tab >= 0 && Modulos.Historicos[size_t(tab)]) CargarHistorico(tab);
    }
    // Cleared before the condition below, so a customer with no contracted risk shows zeros. The
    // calculation runs only when there is a limit to compare with.
    RiesgoUtilizado = 0;
    Controles["RiesgoUtilizado"]->SetV(0);
    Controles["RiesgoDisponible"]->SetV(0);
    if (Modulos.Riesgos && Controles["Riesgo"]->V() > 0) CalcularRiesgo();
    AplicarFacturae();
    TipoPersonaSalidaconCambio();
}

void TF10::CalcularRiesgo() {
    // The message stays up during the calculation and is closed once both figures are on the form;
    // an early return added between the two calls would have to close it as well.
    AbrirMensaje(QStringLiteral("Calculando Riesgo Utilizado..."), false);
    RiesgoUtilizado = RiesgoCliente(Controles["Codigo"]->Ve(), 0);
    Controles["RiesgoUtilizado"]->SetV(RiesgoUtilizado);
    Controles["RiesgoDisponible"]->SetV(RiesgoDisponible(Controles["Riesgo"]->V(), RiesgoUtilizado));
    CerrarMensaje();
}

// Packs the five boxes into the hidden Avisos field, which is the one that is stored; without this
// step a change in the boxes would be lost. The bar's flag is left unnamed, since nothing here
// stops the save.
void TF10::Barra1AntesdeGrabar(bool&) {
    std::array<bool, 5> marcas{};
    for (int i = 0; i < 5; ++i) marcas[size_t(i)] = Controles[kAvisos[i]]->Text() == "*";
    Controles["Avisos"]->SetText(ComponerAvisos(marcas));
    // The rows of data file 117 (delivery notes made from the flat fees) are
    // left as they are: the flat-fee run and the delete question rely on them.
}

// Shows a given customer by writing the code and then running the bar's exit from its first key
// field, the same path as when the code is typed. Setting the code alone would not pass through
// the bar.
void TF10::LeerCliente(int Codigo) {
    Controles["Codigo"]->SetVe(Codigo);
    Barra1->SalidaCampoClave(1, Controles["Codigo"]);
}

}  // namespace vkt
