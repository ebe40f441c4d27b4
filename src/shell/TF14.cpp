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
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosEmpresa.h"
#include "shell/DialogosParametros.h"
#include "shell/DisenadorImpresos.h"
#include "shell/TF00.h"

namespace vkt {

namespace {

const QChar kSep(0x00FF);
constexpr int kFicheroArticulos = 9;

using G = GuardaTF14;

QStringList ListaImpresoras() {
    if (ServiciosCargaParametros().ListaImpresoras) return ServiciosCargaParametros().ListaImpresoras();
    return {};
}

}  // namespace

const char* const TF14::Paginas[9] = {"Datos Generales", "Parámetros de Impresión", "Facturación",
                                      "Parametrización", "TPV",  "Tienda Online",
                                      "Configuración EDI", "Periféricos", "Contabilidad"};

const std::vector<CampoTF14>& TF14::Campos() {
    static const std::vector<CampoTF14> t = {
        // "Datos Generales"
        {"NIF", "NIF", G::Registro1, 0, TeEdit, Texto, 14, "N.I.F."},
        {"TipoPersona", "COR3", G::Registro2, 0, TeOpciones, Entero, 0, "Tipo Persona"},
        {"TipoResidencia", "FUN3", G::Registro2, 0, TeOpciones, Entero, 0, "Tipo Residencia"},
        {"Nombre", "NOM", G::Registro1, 0, TeEdit, Texto, 50, "Razón social"},
        {"Apellido1", "DIR", G::Registro2, 0, TeEdit, Texto, 40, "Apellido 1º"},
        {"Apellido2", "POB", G::Registro2, 0, TeEdit, Texto, 40, "Apellido 2º"},
        {"NombreComercial", "NCOM", G::Registro1, 0, TeEdit, Texto, 50, "Nombre comercial"},
        {"Direccion", "DIR", G::Registro1, 0, TeEdit, Texto, 40, "Dirección"},
        {"Poblacion", "POB", G::Registro1, 0, TeEdit, Texto, 40, "Población"},
        {"Provincia", "PRO", G::Registro1, 0, TeEdit, Texto, 30, "Provincia"},
        {"Pais", "PAIS", G::Registro2, 0, TeEdit, Texto, 3, "País"},
        {"Telefonos", "TEL", G::Registro1, 0, TeEdit, Texto, 40, "Teléfonos"},
        {"Fax", "FAX", G::Registro1, 0, TeEdit, Texto, 30, "Fax"},
        {"Mail", "MAIL", G::Registro1, 0, TeEdit, Texto, 80, "Mail"},
        {"Web", "WEB", G::Registro1, 0, TeEdit, Texto, 80, "Página web"},
        {"RegistroMercantil", "REG", G::Registro1, 0, TeEdit, Texto, 130, "Registro mercantil"},
        // "Parámetros de Impresión"
        {"ModeloImpresion", "MODIMP", G::Registro1, 1, TeOpciones, Entero, 0, "Modelo impresión"},
        {"NumeroImpreso", "NIMP", G::Registro1, 1, TeEdit, Entero, 4, "Nº impreso"},
        {"CopiasPresupuestos", "COPPRE", G::Registro1, 1, TeEdit, Entero, 2, "Nº copias presupuestos"},
        {"CopiasPedidos", "COPPED", G::Registro1, 1, TeEdit, Entero, 2, "Nº copias de pedidos"},
        {"CopiasAlbaranes", "COPALB", G::Registro1, 1, TeEdit, Entero, 2, "Nº copias de albaranes"},
        {"CopiasFacturas", "COPFAC", G::Registro1, 1, TeEdit, Entero, 2, "Nº copias de facturas"},
        {"PedidoValorado", "PEDVAL", G::Registro1, 1, TeCheck, Texto, 1, "Pedido valorado"},
        {"AlbaranValorado", "ALBVAL", G::Registro1, 1, TeCheck, Texto, 1, "Albarán valorado"},
        {"NoCabecera", "NOCAB", G::Registro1, 1, TeCheck, Texto, 1, "No Imprimir Membrete"},
        {"EnvioOutlook", "SIOUT", G::Registro1, 1, TeCheck, Texto, 1, "Envíos a través de OutLook"},
        {"AutoEnviar", "AUTENV", G::Registro1, 1, TeCheck, Texto, 1, "AutoEnviar mensaje"},
        {"ImprimirLotesenFactura", "ILOTF", G::Registro1, 1, TeCheck, Texto, 1, "Imprimir Nº lotes en factura"},
        {"NoImpCantidadLotes", "NCANL", G::Registro1, 1, TeCheck, Texto, 1, "No imprimir cantidad de lotes"},
        {"ImprimirRepresentante", "IREPRE", G::Registro1, 1, TeCheck, Texto, 1, "Imprimir representante"},
        // "Facturación"
        {"SerieAlbaranesClientes", "", G::Puesto, 2, TeEdit, Texto, 2, "Serie Albaranes", 1},
        {"SerieFacturasClientes", "", G::Puesto, 2, TeEdit, Texto, 2, "Serie facturas", 2},
        {"SerieAlbaranesProveedores", "", G::Puesto, 2, TeEdit, Texto, 2, "Serie Albaranes", 3},
        {"SerieFacturasProveedores", "", G::Puesto, 2, TeEdit, Texto, 2, "Serie facturas", 4},
        {"Almacen", "", G::Puesto, 2, TeEdit, Entero, 4, "Almacén Por defecto", 6},
        {"Norma", "NOR", G::Registro1, 2, TeOpciones, Entero, 0, "Cuaderno bancario"},
        {"RutaNorma19", "RUTN19", G::Registro1, 2, TeEdit, Texto, 80, "Ruta disco cuaderno 19"},
        {"RutaNorma58", "RUTN58", G::Registro1, 2, TeEdit, Texto, 80, "Ruta disco cuaderno 58"},
        {"LugarLibramiento", "LIB", G::Registro1, 2, TeEdit, Texto, 50, "Lugar libramiento de recibos"},
        {"TipoIVA", "IVA", G::Registro1, 2, TeEdit, Entero, 2, "Tipo de I.V.A. por defecto"},
        {"BancoPago", "BANPAG", G::Registro1, 2, TeEdit, Entero, 4, "Cuenta de pago por defecto"},
        {"BancoCobro", "BANCOB", G::Registro1, 2, TeEdit, Entero, 4, "Cuenta de cobro por defecto"},
        // "Parametrización"
        {"NDecimalesBruto", "DECBRU", G::Registro1, 3, TeEdit, Entero, 1, "Decimales precio bruto"},
        {"NDecimalesPVP", "DECPVP", G::Registro1, 3, TeEdit, Entero, 1, "Decimales P.V.P."},
        {"MesesPrecioMedio", "MESPM", G::Registro1, 3, TeEdit, Entero, 2, "Nº meses cálculo precio medio"},
        {"SIHistoricoClientes", "HISCLI", G::Registro1, 3, TeCheck, Texto, 1, "Histórico en la ficha del cliente"},
        {"SIHistoricoProveedor", "HISPRO", G::Registro1, 3, TeCheck, Texto, 1, "Histórico en la ficha del proveedor"},
        {"UltVtasPresupuesto", "ULTVP", G::Registro1, 3, TeCheck, Texto, 1, "Precio último presupuesto", 0, true},
        {"UltVentaCliente", "ULTVEN", G::Registro1, 3, TeCheck, Texto, 1, "Última venta al cliente en albaranes", 0, true},
        {"DesExtensaVentas", "DEXTV", G::Registro1, 3, TeCheck, Texto, 1, "Descripción extensa en ventas", 0, true},
        {"DesExtensaCompras", "DEXTC", G::Registro1, 3, TeCheck, Texto, 1, "Descripción extensa en compras", 0, true},
        {"SoloDesExtensa", "SOLEXT", G::Registro1, 3, TeCheck, Texto, 1, "Solo descripción extensa en movimientos"},
        {"SIKit", "SIKIT", G::Registro1, 3, TeCheck, Texto, 1, "Utilización de productos KIT", 0, true},
        {"SIPanaderias", "SIPAN", G::Registro1, 3, TeCheck, Texto, 1, "Reparto panadería", 0, true},
        {"SiUtilizacionIgualas", "SIIGU", G::Registro1, 3, TeCheck, Texto, 1, "Utilización de igualas de servicios", 0, true},
        {"ImpresoPorSerie", "IMPSER", G::Registro1, 3, TeCheck, Texto, 1, "Formato de impreso por serie", 0, true},
        {"SiMultialmacen", "SIALM", G::Registro1, 3, TeCheck, Texto, 1, "Existencias por almacén", 0, true},
        {"SiRepresentantes", "SIREP", G::Registro1, 3, TeCheck, Texto, 1, "Representantes en ventas", 0, true},
        {"TipoComision", "TIPCOM", G::Registro1, 3, TeOpciones, Entero, 0, "Cálculo de comisión de representante", 0, true},
        {"SiutilizacionTPV", "SITPV", G::Registro1, 3, TeCheck, Texto, 1, "Utilización de TPV", 0, true},
        {"SITrazabilidad", "SILOT", G::Registro1, 3, TeCheck, Texto, 1, "Utilización de trazabilidad"},
        {"ControlRiesgos", "SIRIES", G::Registro1, 3, TeCheck, Texto, 1, "Control de riesgos", 0, true},
        {"ContrasenaRiesgo", "CLACIE", G::Registro2, 3, TeEdit, Contrasena, 20, "Contraseña"},
        {"SiCobroPorAlbaranes", "COBALB", G::Registro1, 3, TeCheck, Texto, 1, "Cobros por albaranes", 0, true},
        {"SiEcotasa", "SIECO", G::Registro1, 3, TeCheck, Texto, 1, "Utilización de ecotasa", 0, true},
        {"CalculoEcotasa", "IPECO", G::Registro1, 3, TeOpciones, Entero, 0, "Cálculo ecotasa", 0, true},
        {"TasaCarnica", "SIECO", G::Registro2, 3, TeCheck, Texto, 1, "Tasa cárnica", 0, true},
        {"Sitransporte", "SITRA", G::Registro1, 3, TeCheck, Texto, 1, "Costes transporte y etiquetas de bultos"},
        {"SIUtilizarEDI", "SIEDI", G::Registro1, 3, TeCheck, Texto, 1, "Utilización de EDI", 0, true},
        {"SIAnalitica", "SIANA", G::Registro1, 3, TeCheck, Texto, 1, "Contabilidad analítica", 0, true},
        {"SiFacturae", "SIANA", G::Registro2, 3, TeCheck, Texto, 1, "Facturación electrónica"},
        {"VisualizarExistenciasVentas", "AVIEXI", G::Registro2, 3, TeCheck, Texto, 1, "Visualizar existencias en ventas"},
        // "TPV"
        {"SerieTPV", "", G::Puesto, 4, TeEdit, Texto, 2, "Serie", 7},
        {"Cliente", "", G::Puesto, 4, TeEdit, Entero, 8, "Cliente", 8},
        {"Vendedor", "", G::Puesto, 4, TeEdit, Entero, 4, "Vendedor", 10},
        {"FormaPago", "", G::Puesto, 4, TeEdit, Texto, 3, "Forma Pago", 21},
        {"TiendaDefecto", "", G::Puesto, 4, TeEdit, Entero, 4, "Tienda", 13},
        {"TipoApertura", "TIPCAJ", G::Registro1, -1, TeEdit, Entero, 2, "T. Apertura", 9},
        {"SiUtilizacionTarjetaFidelizacion", "TARFID", G::Registro1, 4, TeCheck, Texto, 1, "Tarjetas de fidelización", 0, true},
        {"SiMultitienda", "SIMTIE", G::Registro1, 4, TeCheck, Texto, 1, "Multitienda", 0, true},
        {"Vales", "VALES", G::Registro1, 4, TeCheck, Texto, 1, "Vales", 0, true},
        {"CopiasDeVales", "CVALES", G::Registro1, 4, TeEdit, Entero, 2, "Copias de vales"},
        {"MesesValidez", "MVVAL", G::Registro1, 4, TeEdit, Entero, 2, "Meses validez"},
        {"ClaveCierre", "CLACIE", G::Registro1, 4, TeEdit, Contrasena, 20, "Contraseña borrado cierre"},
        {"ContrasenaTPV", "CONTPV", G::Registro1, 4, TeEdit, Contrasena, 20, "Contraseña modificación precios"},
        {"VendedorEnTicket", "TELTIC", G::Registro2, 4, TeCheck, Texto, 1, "Vendedor en ticket"},
        {"CopiasTicket", "COPFAC", G::Registro2, 4, TeEdit, Entero, 2, "Copias ticket"},
        {"CierreConjunto", "ALBVAL", G::Registro2, 4, TeCheck, Texto, 1, "Cobros en el cierre"},
        {"CaducidadPuntos", "CADPUN", G::Registro1, 4, TeEdit, Entero, 3, "Caducidad puntos"},
        {"PuntosIniciales", "PUNINI", G::Registro1, 4, TeEdit, Numero, 8, "Puntos iniciales"},
        {"PuntosPorEuro", "PUNEUR", G::Registro1, 4, TeEdit, Numero, 8, "Puntos por euro"},
        {"EurosPorPunto", "EURPUN", G::Registro1, 4, TeEdit, Importe, 8, "Euros por punto"},
        // "Tienda Online"
        {"SiTiendaOnline", "SITPV", G::Registro2, 3, TeCheck, Texto, 1, "Tienda online", 0, true},
        {"PlataformaTiendaOnline", "FUN1", G::Registro2, 5, TeOpciones, Entero, 0, "Plataforma"},
        {"UrlTiendaOnline", "RUTPED", G::Registro2, 5, TeEdit, Texto, 200, "URL"},
        {"ApiKeyTiendaOnline", "RUTFAC", G::Registro2, 5, TeEdit, Contrasena, 200, "Api Key"},
        {"SubidaAutomaticaTiendaOnline", "AUTENV", G::Registro2, 5, TeCheck, Texto, 1, "Subida automática"},
        {"SerieAlbaranesTiendaOnline", "SERCOB", G::Registro2, 5, TeEdit, Texto, 2, "Serie albaranes"},
        {"SerieFacturasTiendaOnline", "SERREM", G::Registro2, 5, TeEdit, Texto, 2, "Serie facturas"},
        {"ExistenciasRealesTiendaOnline", "DEXTV", G::Registro2, 5, TeCheck, Texto, 1, "Existencias reales"},
        {"PorcentajeExistenciasTiendaOnline", "POR", G::Registro2, 5, TeEdit, Numero, 6, "% existencias"},
        {"TarifaTiendaOnline", "TARTPV", G::Registro2, 5, TeEdit, Entero, 1, "Tarifa"},
        // "Configuración EDI"
        {"ProveedorEDI", "PROEDI", G::Registro1, 6, TeOpciones, Entero, 0, "Proveedor EDI"},
        {"EANVendedor", "EANVEN", G::Registro1, 6, TeEdit, Texto, 13, "EAN vendedor"},
        {"EANEmisor", "EANEMI", G::Registro1, 6, TeEdit, Texto, 13, "EAN emisor"},
        {"RutaFacturasEDI", "RUTFAC", G::Registro1, 6, TeEdit, Texto, 200, "Ruta facturas"},
        {"RutaPedidosEDI", "RUTPED", G::Registro1, 6, TeEdit, Texto, 200, "Ruta pedidos"},
        {"RutaImpresosEDI", "RPIMP", G::Registro1, 6, TeEdit, Texto, 200, "Ruta impresos"},
        // "Periféricos"
        {"Corte1", "", G::Puesto, 7, TeEdit, Entero, 3, "Codigos de Corte", 18},
        {"Corte2", "", G::Puesto, 7, TeEdit, Entero, 3, "", 18},
        {"Corte3", "", G::Puesto, 7, TeEdit, Entero, 3, "", 18},
        {"Cajon1", "", G::Puesto, 7, TeEdit, Entero, 3, "Códigos de apertura", 19},
        {"Cajon2", "", G::Puesto, 7, TeEdit, Entero, 3, "", 19},
        {"Cajon3", "", G::Puesto, 7, TeEdit, Entero, 3, "", 19},
        {"Cajon4", "", G::Puesto, 7, TeEdit, Entero, 3, "", 19},
        {"Cajon5", "", G::Puesto, 7, TeEdit, Entero, 3, "", 19},
        {"SiUtilizarVisor", "VIS", G::Registro1, 7, TeCheck, Texto, 1, "Visor", 0, false},
        {"PuertoVisor", "VISCOM", G::Registro1, 7, TeEdit, Entero, 2, "Puerto ", 20},
        {"Linea1", "", G::Puesto, 7, TeEdit, Texto, 20, "Texto Visor", 11},
        {"Linea2", "", G::Puesto, 7, TeEdit, Texto, 20, "", 12},
        // "Contabilidad"
        {"TipoBDConta", "TIPBDC", G::Registro1, 8, TeOpciones, Entero, 0, "Tipo de enlace"},
        {"Unidad", "UNID", G::Registro1, 8, TeEdit, Texto, 1, "Unidad"},
        {"BdCon", "BDCON", G::Registro1, 8, TeEdit, Texto, 6, "Base de datos"},
        {"UsuarioBDCloud", "USUSAS", G::Registro1, 8, TeEdit, Texto, 6, "Usuario"},
        {"PasswordBDCloud", "PASSAS", G::Registro1, 8, TeEdit, Contrasena, 20, "Contraseña"},
        {"BDCloud", "BDSAS", G::Registro1, 8, TeEdit, Texto, 6, "Base de datos"},
        {"SerieAsientosPago", "SERPAG", G::Registro1, 8, TeEdit, Texto, 10, "Serie asientos pagos"},
        {"SerieAsientosCobro", "SERCOB", G::Registro1, 8, TeEdit, Texto, 10, "Serie asientos cobros"},
        {"SerieConRemesas", "SERREM", G::Registro1, 8, TeEdit, Texto, 10, "Serie remesas"},
        {"SerieCobrosTPV", "CTATPV", G::Registro1, 8, TeEdit, Texto, 10, "Agrupación TPV"},
        {"ctaRetCertificaciones", "CTARET", G::Registro1, 8, TeEdit, Texto, 10, "Retenciones certificaciones"},
        {"CtaEcotasa", "CTAECO", G::Registro1, 8, TeEdit, Texto, 10, "Contabilización de ECOTASA"},
        {"CtaPortes", "CTAPOR", G::Registro1, 8, TeEdit, Texto, 10, "Contabilización de portes"},
        // hidden: printers (keys 14-17), Facturae folders (22, 23), register (record 3), dialogs' record-1 fields
        {"NombreImpresoraTicket", "", G::Puesto, -1, TeEdit, Texto, 200, "", 14},
        {"NombreImpresoraTarjetaFidelizacion", "", G::Puesto, -1, TeEdit, Texto, 200, "", 15},
        {"NombreImpresoraEtiquetasProductos", "", G::Puesto, -1, TeEdit, Texto, 200, "", 16},
        {"NombreImpresoraEtiquetasPostales", "", G::Puesto, -1, TeEdit, Texto, 200, "", 17},
        {"RutaFacturaeEmitidas", "", G::Puesto, -1, TeEdit, Texto, 200, "", 22},
        {"RutafacturaeRecibidas", "", G::Puesto, -1, TeEdit, Texto, 200, "", 23},
        {"ExtensionXSIG", "NCANL", G::Registro2, -1, TeCheck, Texto, 1, ""},
        {"FormatoFacturae", "FUN5", G::Registro2, -1, TeEdit, Entero, 1, ""},
        {"Registro", "DIR", G::Registro3, -1, TeEdit, Texto, 20, ""},
        {"Libro", "NOT1", G::Registro3, -1, TeEdit, Texto, 20, ""},
        {"Hoja", "NOT2", G::Registro3, -1, TeEdit, Texto, 20, ""},
        {"Folio", "NOT3", G::Registro3, -1, TeEdit, Texto, 20, ""},
        {"Seccion", "TEL", G::Registro3, -1, TeEdit, Texto, 20, ""},
        {"Tomo", "POB", G::Registro3, -1, TeEdit, Texto, 20, ""},
        {"FechaCaducidadLotes", "SIFLOT", G::Oculto, -1, TeEdit, Texto, 1, ""},
        {"LotesAutomaticos", "LOTAUT", G::Oculto, -1, TeEdit, Texto, 1, ""},
        {"MetodoAsignacionLotes", "ASILOT", G::Oculto, -1, TeEdit, Entero, 1, ""},
        {"DiasMinimosCaducidad", "DIACAD", G::Oculto, -1, TeEdit, Entero, 4, ""},
        {"VisualizarCliente", "VCLI", G::Oculto, -1, TeEdit, Texto, 5, ""},
        {"VisualizarProveedor", "VPRO", G::Oculto, -1, TeEdit, Texto, 5, ""},
    };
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
    // Line 1 names the save button (button 1, F1); buttons start at line 21.
    QStringList b;
    b << QStringLiteral("1*");
    while (b.size() < 20) b << QString();
    b << QStringLiteral("Diskette*Grabar registro");
    Barra1->Botones = b;
    Barra1->SetConstruir(true);
    // The bar's height, so that the layout leaves its buttons in sight.
    Barra1->setFixedHeight(40);
    capa->addWidget(Barra1);
    Codigo = new TEntrada(this);
    Codigo->setObjectName(QStringLiteral("Codigo"));
    Codigo->SetTipo(Entero);
    Codigo->Field = QStringLiteral("COD");
    Codigo->Barra = 1;
    Codigo->hide();
    Barra1->SetCampoClave(1, Codigo);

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
    std::array<QGridLayout*, 9> rejillas{};
    std::array<int, 9> filas{};
    for (int i = 0; i < 9; ++i) {
        auto* p = new QWidget(Cuaderno);
        rejillas[size_t(i)] = new QGridLayout(p);
        rejillas[size_t(i)]->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        rejillas[size_t(i)]->setVerticalSpacing(0);
        Cuaderno->addTab(p, QString::fromUtf8(Paginas[i]));
    }
    auto* ocultos = new QWidget(this);
    ocultos->hide();
    for (const CampoTF14& c : Campos()) {
        QWidget* padre = c.Pagina >= 0 ? Cuaderno->widget(c.Pagina) : ocultos;
        auto* e = new TEntrada(padre);
        e->setObjectName(QString::fromLatin1(c.Nombre));
        e->SetTipoEntrada(c.Clase);
        e->SetTipo(c.Tipo);
        if (c.Longitud > 0 && c.Clase == TeEdit) e->SetLongitudEdit(c.Longitud);
        e->SetTitulo(QString::fromUtf8(c.Titulo));
        e->SetTituloEsp(220);
        // A box as long as its text, within the room the caption leaves: a
        // company name is read whole, not from its middle.
        if (c.Longitud > 0 && c.Clase == TeEdit) e->SetEdicionWidth(std::clamp(c.Longitud * 7 + 8, 40, 190));
        const bool enlazado = c.Guarda == G::Registro1 || c.Guarda == G::Oculto;
        if (enlazado) {
            e->Barra = 1;
            e->Field = QString::fromLatin1(c.Campo);
        }
        // Secrets of record 1 are written protected by the save, never by the bar.
        if (enlazado && EsColumnaSecreta(1, e->Field)) e->NoGrabar = true;
        if (c.Pagina >= 0) {
            const int k = filas[size_t(c.Pagina)]++;
            rejillas[size_t(c.Pagina)]->addWidget(e, k % 18, k / 18);
        }
        e->setMinimumSize(420, 22);
        campos.insert(e->objectName(), e);
        if (c.Menu) e->OnSalidaconCambio = e->OnChange = [this](QObject*) {
            if (!leyendo) SiCambioMenu = true;
        };
    }
    auto opciones = [this](const char* n, const QStringList& items) {
        TEntrada* e = Campo(QString::fromLatin1(n));
        e->SetItems(items);
        e->EntradaenCombo();
        e->SetComboWidth(200);
    };
    opciones("TipoPersona", {QStringLiteral("Persona física"), QStringLiteral("Persona jurídica")});
    opciones("TipoResidencia", {QStringLiteral("Residente"), QStringLiteral("Residente en la Unión Europea"),
                                QStringLiteral("Extranjero")});
    opciones("ModeloImpresion", {QStringLiteral("Modelo Estandar"), QStringLiteral("Modelo Personalizado")});
    opciones("Norma", {QStringLiteral("Cuaderno 19"), QStringLiteral("Cuaderno 58")});
    opciones("TipoComision", {QStringLiteral("Sobre base imponible"), QStringLiteral("Sobre beneficio")});
    opciones("CalculoEcotasa", {QStringLiteral("Por unidad"), QStringLiteral("Por peso")});
    opciones("PlataformaTiendaOnline", {QStringLiteral("Genérica")});
    opciones("ProveedorEDI", {QStringLiteral("Proveedor 1"), QStringLiteral("Proveedor 2")});
    opciones("TipoBDConta", {QStringLiteral("Normal"), QStringLiteral("B.D. Cloud"), QStringLiteral("B.D. Local")});

    // printers
    const char* const titulos[4] = {"Facturas simplificadas / tiques", "Tarjetas de fidelización",
                                    "Etiquetas de productos", "Etiquetas postales"};
    const char* const nombres[4] = {"ComboImpresorasTicket", "ComboImpresorasTarjetasFidelizacion",
                                    "ComboImpresorasEtiquetasProductos", "ComboImpresorasEtiquetasPostales"};
    for (int i = 0; i < 4; ++i) {
        auto* combo = new QComboBox(Cuaderno->widget(7));
        combo->setObjectName(QString::fromLatin1(nombres[i]));
        combo->addItem(QString());
        combo->addItems(ListaImpresoras());
        ComboImpresoras[size_t(i)] = combo;
        const int k = filas[7]++;
        rejillas[7]->addWidget(new QLabel(QString::fromUtf8(titulos[i]), combo->parentWidget()), k % 18, 2);
        rejillas[7]->addWidget(combo, k % 18, 3);
    }
    NombreBD = new QLineEdit(Cuaderno->widget(8));
    NombreBD->setObjectName(QStringLiteral("NombreBD"));
    NombreBD->setReadOnly(true);
    rejillas[8]->addWidget(NombreBD, filas[8]++, 0);

    std::array<int, 9> enFila{};
    auto boton = [&](QPushButton*& b, const char* nombre, const QString& texto, int pagina) {
        b = new QPushButton(texto, Cuaderno->widget(pagina));
        b->setObjectName(QString::fromLatin1(nombre));
        // the dialog buttons stand in rows under the fields
        const int k = enFila[size_t(pagina)]++;
        rejillas[size_t(pagina)]->addWidget(b, 19 + k / 2, k % 2);
    };
    boton(BotonRegistroMercantil, "BotonRegistroMercantil", QStringLiteral("Registro mercantil"), 0);
    boton(BotonHistoricoCli, "BotonHistoricoCli", QStringLiteral("Histórico clientes"), 3);
    boton(BotonHistoricoPro, "BotonHistoricoPro", QStringLiteral("Histórico proveedores"), 3);
    boton(BotonTrazabilidad, "BotonTrazabilidad", QStringLiteral("Trazabilidad"), 3);
    boton(Botonfacturae, "Botonfacturae", QStringLiteral("Facturae"), 3);
    boton(BotonConfiguracion, "BotonConfiguracion", QStringLiteral("CONFIGURACION"), 0);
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
                          "DesExtensaVentas", "DesExtensaCompras", "SiMultialmacen"}) {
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

    const RParametrosActual& p = ParametrosActual();
    Mostrar("Almacen", p.SiMultialmacen);
    Cuaderno->setTabVisible(6, p.SIUtilizarEDI);
    Cuaderno->setTabVisible(5, p.SiTiendaOnline);
    ActualizarParametrizacion();
    ActualizarPaginaTPV();
    OnShow = [this](QWidget* s) {
        MostrarVentana(s);
        if (PrimerPaso) Activar();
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
    for (const CampoTF14& c : Campos()) {
        const int reg = c.Guarda == G::Registro2 ? 2 : c.Guarda == G::Registro3 ? 3 : 0;
        if (!reg) continue;
        TEntrada* e = Campo(QString::fromLatin1(c.Nombre));
        const QString v = LeerCampoParametros(reg, QString::fromLatin1(c.Campo));
        if (c.Clase == TeCheck) e->SetText(v == QStringLiteral("*") ? QStringLiteral("*") : QString());
        else if (c.Tipo == Entero) e->SetVe(v.toInt());
        else if (c.Tipo == Numero) e->SetV(v.toDouble());
        else e->SetText(v);
    }
    // The secrets of record 1, unprotected.
    for (const CampoTF14& c : Campos())
        if ((c.Guarda == G::Registro1) && EsColumnaSecreta(1, QString::fromLatin1(c.Campo)))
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
    for (const CampoTF14& c : Campos()) {
        if (c.Guarda != G::Puesto && !(c.Clave && c.Guarda == G::Registro1)) continue;
        if (c.Clave == 18 || c.Clave == 19) continue;
        TEntrada* e = Campo(QString::fromLatin1(c.Nombre));
        const QString v = LeerParametroPuesto(c.Clave);
        if (c.Guarda == G::Registro1 && v.isEmpty()) continue;  // the record's value stands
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
    for (const CampoTF14& c : Campos()) {
        if (!c.Clave || c.Clave == 18 || c.Clave == 19) continue;
        const TEntrada* e = Campo(QString::fromLatin1(c.Nombre));
        valores[c.Clave] = c.Tipo == Entero ? QString::number(e->Ve()) : e->Text();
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
    for (const CampoTF14& c : Campos())
        if (c.Guarda == G::Registro1 && EsColumnaSecreta(1, QString::fromLatin1(c.Campo))) {
            secretos << QString::fromLatin1(c.Campo);
            valoresSecretos << Campo(QString::fromLatin1(c.Nombre))->Text();
        }
    GrabarCamposParametros(1, secretos.join(QLatin1Char(',')), valoresSecretos.join(kSep));
    for (int reg : {2, 3}) {
        const QStringList columnas = (reg == 2 ? ColumnasRegistro2 : ColumnasRegistro3).split(QLatin1Char(','));
        QStringList valores;
        for (const QString& col : columnas) {
            QString v;
            for (const CampoTF14& c : Campos()) {
                if (c.Guarda != (reg == 2 ? G::Registro2 : G::Registro3) || col != QLatin1String(c.Campo)) continue;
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
        QString Codigo, Campos, Valores;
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
            cambios.push_back({consulta->Valor(QStringLiteral("COD")).toString(), cs.join(QLatin1Char(',')), vs.join(kSep)});
    }
    CerrarConsulta(consulta);
    for (const Cambio& c : cambios) ModificarRegistro(kFicheroArticulos, c.Codigo, c.Campos, c.Valores);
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
    for (const char* n : {"UrlTiendaOnline", "ApiKeyTiendaOnline", "SubidaAutomaticaTiendaOnline",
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
    ComboImpresoras[0]->setVisible(tpv);
    ComboImpresoras[1]->setVisible(tpv && Marcado("SiUtilizacionTarjetaFidelizacion"));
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
