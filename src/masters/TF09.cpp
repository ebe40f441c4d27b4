#include "masters/TF09.h"

#include <QLabel>
#include <QPushButton>
#include <QFocusEvent>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/EntradaConsulta.h"
#include "controls/Imagen.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "masters/FormularioBusquedaArticulos.h"
#include "masters/PiezasMaestros.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"

namespace vkt {

std::function<int()> TF09::BusquedaAvanzada = [] {
    TFormularioBusquedaArticulos busqueda;
    busqueda.Execute();
    return busqueda.Articulo;
};

namespace {

const char* const kPaginas[] = {"Relación",       "Datos Generales", "Otros Datos",           "Almacén",
                                "Detalle de Lotes", "Escandallo Kit", "Precios por Proveedor", "Tienda Online",
                                "Observaciones"};

// Save, delete, (no print button: F8 saves first), new.
const BotonesBarra kBotonesArticulos{1, 2, 0, 3,
                                     {{1, "Diskette", "Grabar Artículo"},
                                      {2, "Borrado", "borrar Artículo"},
                                      {3, "Nuevo", "Nuevo Artículo"},
                                      {6, "Lupa", "Busqueda Avanzada"},
                                      {8, "Listado", "Imprimir ficha"}}};

// The till-ticket discount is offered only when the company parameters
// (record 1 of data file 16) have sales discounts on.
bool DescuentosEnVentas() {
    try {
        if (!LeerRegistro1(16, 1)) return false;
        QVariant v;
        LeerCampoFichero(16, QStringLiteral("DES"), v);
        return v.toString() == "*";
    } catch (const db::ErrorBD&) {
        return false;
    }
}

// Runs Entrar when the page tabs take the focus by a forward Tab or Enter
// from the header.
class EntradaPaginas : public QObject {
public:
    EntradaPaginas(QObject* padre, std::function<void()> entrar) : QObject(padre), Entrar(std::move(entrar)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() == Qt::TabFocusReason)
            QTimer::singleShot(0, this, [this] { Entrar(); });
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> Entrar;
};

}  // namespace

const std::vector<CampoFormulario>& TF09::Campos() {
    static const std::vector<CampoFormulario> t = {
        // header
        {"Codigo", "COD", 1, -1, TeEdit, Entero, 8, "Código", 1, true, {9, "NOM", "COD,NOM,REF,BAR", false, true}},
        {"Nombre", "NOM", 1, -1, TeEdit, Texto, 40, "Nombre", 0, true},
        {"CodigoBarras", "BAR", 1, -1, TeEdit, Texto, 16, "Código Barras"},
        {"RefProveedor", "REF", 1, -1, TeEdit, Texto, 20, "Referencia"},
        // "Datos Generales"
        {"Familia", "FAM", 1, 1, TeEdit, Entero, 3, "Familia", 0, false, {12}},
        {"Subfamilia", "SUBFAM", 1, 1, TeEdit, Entero, 3, "Subfamilia", 0, false, {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}},
        {"Marca", "MAR", 1, 1, TeEdit, Entero, 3, "Marca", 0, false, {8}},
        {"TipoIVA", "IVA", 1, 1, TeEdit, Entero, 3, "Tipo I.V.A.", 0, false, {4}},
        {"NoActivo", "NOACT", 1, 1, TeCheck, Texto, 1, "No activo"},
        {"ArticuloManual", "ARTMAN", 1, 1, TeCheck, Texto, 1, "Artículo manual"},
        {"SiArticuloKit", "KIT", 1, 1, TeCheck, Texto, 1, "Artículo Kit"},
        {"SiLotes", "SILOTE", 1, 1, TeCheck, Texto, 1, "Control de lotes"},
        {"SiTiendaOnline", "PROINT", 1, 1, TeCheck, Texto, 1, "Tienda Online"},
        {"RefArticulo1", "REF1", 1, 1, TeEdit, Texto, 20, "Referencia 1"},
        {"RefArticulo2", "REF2", 1, 1, TeEdit, Texto, 20, "Referencia 2"},
        {"RefArticulo3", "REF3", 1, 1, TeEdit, Texto, 20, "Referencia 3"},
        {"RefArticulo4", "REF4", 1, 1, TeEdit, Texto, 20, "Referencia 4"},
        {"Precio1", "PRE1", 1, 1, TeEdit, Numero, 12, "Tarifa 1"},
        {"Precio2", "PRE2", 1, 1, TeEdit, Numero, 12, "Tarifa 2"},
        {"Precio3", "PRE3", 1, 1, TeEdit, Numero, 12, "Tarifa 3"},
        {"Precio4", "PRE4", 1, 1, TeEdit, Numero, 12, "Tarifa 4"},
        {"Precio5", "PRE5", 1, 1, TeEdit, Numero, 12, "Tarifa 5"},
        {"Precio6", "PRE6", 1, 1, TeEdit, Numero, 12, "Tarifa 6"},
        {"NDecimalesBruto", "DECBRU", 1, 1, TeEdit, Entero, 1, "Decimales"},
        {"PVP1", "PVP1", 1, 1, TeEdit, Numero, 12, "P.V.P. 1"},
        {"PVP2", "PVP2", 1, 1, TeEdit, Numero, 12, "P.V.P. 2"},
        {"PVP3", "PVP3", 1, 1, TeEdit, Numero, 12, "P.V.P. 3"},
        {"PVP4", "PVP4", 1, 1, TeEdit, Numero, 12, "P.V.P. 4"},
        {"PVP5", "PVP5", 1, 1, TeEdit, Numero, 12, "P.V.P. 5"},
        {"PVP6", "PVP6", 1, 1, TeEdit, Numero, 12, "P.V.P. 6"},
        {"NDecimalesPVP", "DECPVP", 1, 1, TeEdit, Entero, 1, "Decimales"},
        {"SiCosteManual", "COSMAN", 1, 1, TeCheck, Texto, 1, "Costes manuales"},
        {"PrecioCosteAut", "", 0, 1, TeEdit, Numero, 12, "Precio Coste"},
        {"PrecioMedioAut", "", 0, 1, TeEdit, Numero, 12, "Precio Medio"},
        {"PrecioCosteManual", "COS", 1, 1, TeEdit, Numero, 12, "Precio Coste"},
        {"PrecioMedioManual", "PMED", 1, 1, TeEdit, Numero, 12, "Precio Medio"},
        {"PrecioCosteComerial", "PCOMER", 1, 1, TeEdit, Numero, 12, "Coste Inf. Comercial"},
        {"PorComercial", "POR", 1, 1, TeEdit, Numero, 8, "Porcentaje"},
        {"PorEcotasa", "PORECO", 1, 1, TeEdit, Numero, 8, "% Ecotasa"},
        {"FijoEcotasa", "IMPECO", 1, 1, TeEdit, Numero, 10, "Importe Ecotasa"},
        {"Entrada1", "DTOVTA", 1, 1, TeEdit, Numero, 8, "% Dto. Venta"},
        {"DtoTicket", "DTOTIC", 1, 1, TeEdit, Numero, 8, "% Dto. Ticket"},
        // "Otros Datos"
        {"DescripcionCaracteristicas", "DESCAR", 1, 2, TeMemo, Texto, 0, "Caracteristicas"},
        {"TituloProducto", "TIT", 1, 2, TeEdit, Texto, 50, "Titulo"},
        {"RutaFoto", "FOTO", 1, 2, TeEdit, Texto, 150, ""},
        {"DescripcionExtensa", "DESEXT", 1, 2, TeMemo, Texto, 0, "Descripción extensa"},
        // volume discounts, data file 46 (the lines of the "Descuentos" group)
        {"DescuentoArticulo", "ART", 6, 2, TeEdit, Entero, 8, "Artículo", 1},
        {"DescuentoLinea", "LIN", 6, 2, TeEdit, Entero, 4, "Línea", 2},
        {"DescuentoDesde", "INI", 6, 2, TeEdit, Numero, 10, "Desde"},
        {"DescuentoHasta", "FIN", 6, 2, TeEdit, Numero, 10, "Hasta"},
        {"DescuentoPorcentaje", "POR", 6, 2, TeEdit, Numero, 8, "% Descuento", 0, true},
        // "Almacén"
        {"Ubicacion", "UBICA", 1, 3, TeEdit, Texto, 20, "Ubicación"},
        {"Entrada10", "UNIMED", 1, 3, TeEdit, Texto, 20, "Unidad de medida"},
        {"Existencias", "EXI", 1, 3, TeEdit, Numero, 12, "Existencias"},
        {"StockMinimo", "SMIN", 1, 3, TeEdit, Numero, 12, "Stock mínimo"},
        {"Existenciasinv", "EXIINV", 1, 3, TeEdit, Numero, 12, "Exist. Inventario"},
        {"FechaInv", "FECINV", 1, 3, TeFechaCalendar, Fecha, 8, "Fec. Inventario"},
        // the line of the warehouse table
        {"AlmacenDetalle", "", 0, 3, TeEdit, Entero, 3, "Almacén", 0, false, {45}},
        {"Entrada3", "", 0, 3, TeEdit, Numero, 12, "Existencias"},
        {"StockMinimoDetalle", "", 0, 3, TeEdit, Numero, 12, "Stock mínimo"},
        {"Entrada6", "", 0, 3, TeEdit, Numero, 12, "Exist. Inventario"},
        {"Entrada7", "", 0, 3, TeFechaCalendar, Fecha, 8, "Fec. Inventario"},
        // "Escandallo Kit": kit components, data file 102
        {"KitArticulo", "ART", 4, 5, TeEdit, Entero, 8, "Kit", 1},
        {"ArticuloKit", "AKIT", 4, 5, TeEdit, Entero, 8, "Artículo", 2, true, {9, "NOM", "COD,NOM,BAR,REF"}},
        {"CantidadKit", "CAN", 4, 5, TeEdit, Numero, 10, "Cantidad", 0, true},
        // "Precios por Proveedor": data file 27
        {"ProveedorArticulo", "ART", 2, 6, TeEdit, Entero, 8, "Artículo", 1},
        // The supplier's name as far as the grid beside it.
        CampoFormulario{"Proveedor", "PRO", 2, 6, TeEdit, Entero, 8, "Proveedor", 2, true, {11, "NOM", "COD,NOM,NOMCOM", true}}
            .ConSalida(200),
        {"PrecioCompra", "PRE", 2, 6, TeEdit, Numero, 12, "Precio Compra"},
        {"FechaUltimaCompra", "FECULT", 2, 6, TeFechaCalendar, Fecha, 8, "Fec.ult.Compra"},
        {"PrecioMedio", "PREMED", 2, 6, TeEdit, Numero, 12, "Precio medio"},
        {"UnidadesUltimaCompra", "UNIULT", 2, 6, TeEdit, Numero, 12, "Uni.ult.Compra"},
        {"PrecioBrutoCompra", "PREBRU", 2, 6, TeEdit, Numero, 12, "Precio Bruto"},
        {"DescuentoCompra", "DTO", 2, 6, TeEdit, Numero, 8, "%Descuento"},
        {"ReferenciaProveedor1", "REF1", 2, 6, TeEdit, Texto, 20, "Referencia 1"},
        {"ReferenciaProveedor2", "REF2", 2, 6, TeEdit, Texto, 20, "Referencia 2"},
        {"ReferenciaProveedor3", "REF3", 2, 6, TeEdit, Texto, 20, "Referencia 3"},
        {"ReferenciaProveedor4", "REF4", 2, 6, TeEdit, Texto, 20, "Referencia 4"},
        // "Tienda Online"
        {"ExistenciasTiendaOnline", "EXIINT", 1, 7, TeEdit, Numero, 8, "Existencias"},
        {"CategoriaTiendaOnline", "CAT", 1, 7, TeEdit, Entero, 10, "Categoría", 0, false, {130}},
        {"IDTiendaOnline", "IDART", 1, 7, TeEdit, Entero, 8, "ID"},
        // the article's shop features, data file 133
        {"CaracteristicaArticulo", "COD", 7, 7, TeEdit, Entero, 8, "Artículo", 1},
        {"CaracteristicaLinea", "LIN", 7, 7, TeEdit, Entero, 4, "Línea", 2},
        {"Caracteristica", "CAR", 7, 7, TeEdit, Entero, 3, "Caracteristica", 0, true, {131}},
        {"ValorCaracteristica", "VCAR", 7, 7, TeEdit, Entero, 3, "Valor caracteristica", 0, true,
         {132, "NOM", nullptr, false, false, "Caracteristica", "CAR,COD"}},
        // "Observaciones"
        {"Observaciones", "OBS", 1, 8, TeMemo, Texto, 0, ""},
    };
    return t;
}

TF09::TF09(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QString::fromUtf8("Artículos"));
    ActualizarProgreso = [](const QString& linea) { return ActualizarMensaje(linea); };
    Construir();
    ConstruirDetalles();
    EnlazarReglas();
}

TF09::~TF09() {
    // The grids let go of the work tables before they are freed.
    if (Tabla3) Tabla3->SetDataSet(nullptr);
    if (Tabla5) Tabla5->SetDataSet(nullptr);
}

void TF09::Construir() {
    const RParametrosActual& p = ParametrosActual();
    // The height of its window layout for the screen and the ribbon, so
    // that it fits the main window's area; 640 when there is no
    // application to ask.
    const int alto = AlturaVentana(0, 0);
    setFixedSize(994, alto > 0 ? alto : 640);
    const MarcoMaestro marco = CrearMarcoMaestro(this, 9, kBotonesArticulos, kPaginas);
    Barra1 = marco.Barra;
    Cuaderno = marco.Cuaderno;
    QWidget* cabecera = marco.Cabecera;
    Barra1->Ultimo = true;
    // Enter or Tab after "Referencia" goes on into the article's data: the
    // page shown, or "Datos Generales" from the list, with the focus where
    // that page puts it.
    Cuaderno->tabBar()->installEventFilter(new EntradaPaginas(this, [this] {
        if (Cuaderno->tabBar()->hasFocus()) Barra1Cuaderno(nullptr, Cuaderno->currentIndex() == 0 ? 1 : Cuaderno->currentIndex());
    }));
    TTabla* g = marco.Lista;
    // The list fills its page down to a small margin.
    g->setMaximumHeight(std::min(460, height() - 39 - 60 - 48));
    g->AnadirColumna("COD", QString::fromUtf8("Código"), 80);
    g->AnadirColumna("NOM", QStringLiteral("Nombre"), 400);
    g->AnadirColumna("BAR", QString::fromUtf8("Código Barras"), p.SiKIT ? 150 : 180);
    g->AnadirColumna("REF", QStringLiteral("Referencia"), 150);
    if (p.SiKIT) g->AnadirColumna("KIT", QStringLiteral("Kit"), 30);
    Barra1->SetGrid(g);
    // The filter images: active, inactive and all articles (their tag),
    // left of the list.
    AspectoFiltroActivos aspecto;
    aspecto.Nombres = {"BotonActivas", "BotonNoActivos", "BotonTodos"};
    aspecto.Textos = {"Activos", "No Activos", "Todos"};
    aspecto.ConMarcas = false;
    aspecto.AnchoBoton = 52;
    aspecto.AltoBoton = 44;
    aspecto.Separacion = 6;
    aspecto.Izquierda = 4;
    aspecto.AntesLista = 4;
    CrearFiltroActivos(Cuaderno->widget(0), g, [this](int Tipo) { FiltrarArticulos(Tipo); }, aspecto);

    Controles = CrearCampos(cabecera, Cuaderno, Campos());
    // The controls the handlers reach, checked while the form is built.
    Controles.Exigir({"Codigo", "Nombre", "ArticuloKit", "DescripcionExtensa", "TituloProducto", "StockMinimo",
                      "NDecimalesPVP", "DtoTicket", "SiArticuloKit", "SiLotes", "SiTiendaOnline", "CodigoBarras",
                      "NDecimalesBruto", "TipoIVA", "PorEcotasa", "FijoEcotasa", "SiCosteManual", "PrecioBrutoCompra",
                      "RefProveedor", "StockMinimoDetalle", "Proveedor", "Familia", "DescripcionCaracteristicas", "Ubicacion",
                      "Observaciones", "ArticuloManual", "Existencias", "Existenciasinv", "FechaInv", "PrecioCosteAut",
                      "PrecioMedioAut", "AlmacenDetalle", "Entrada3", "Entrada6", "Entrada7", "PrecioCompra",
                      "DescuentoCompra", "FechaUltimaCompra", "UnidadesUltimaCompra", "KitArticulo", "ProveedorArticulo",
                      "DescuentoArticulo", "RutaFoto", "IDTiendaOnline", "ReferenciaProveedor4", "CantidadKit",
                      "DescuentoPorcentaje", "PrecioCosteManual", "PrecioMedioManual", "PrecioMedio",
                      "ExistenciasTiendaOnline", "CategoriaTiendaOnline", "CaracteristicaArticulo",
                      "CaracteristicaLinea", "Caracteristica", "ValorCaracteristica"});
    Barra1->SetCampoClave(1, C("Codigo"));
    Barra1->CampoFoco = C("Nombre");
    // The advanced search belongs to the 2015 interface.
    if (EsVersion2015())
        Barra1->ActivarIcono(6);
    else
        Barra1->DesactivarIcono(6);

    // The bar-code buttons, one under the other, left of the observations picture.
    auto* codigos = new QWidget(cabecera);
    BotonBarras = new QPushButton(QStringLiteral("Generar codigo de Barras EAN13"), codigos);
    botonCBTodos = new QPushButton(QStringLiteral("Generar C.B. Todos los productos"), codigos);
    auto* capaCodigos = new QVBoxLayout(codigos);
    capaCodigos->setContentsMargins(0, 0, 0, 0);
    capaCodigos->setSpacing(4);
    // Clicked, never reached by Enter or Tab: after "Referencia" the keys go
    // on to the fields of the page.
    for (QPushButton* b : {BotonBarras, botonCBTodos}) {
        b->setFixedSize(250, 22);
        b->setFocusPolicy(Qt::ClickFocus);
        capaCodigos->addWidget(b);
    }
    GraficoObservaciones = CrearGraficoObservaciones(cabecera, QStringLiteral("Existen Observaciones para el Articulo"),
                                                     50, 48, [this] { Barra1Cuaderno(nullptr, 8); }, codigos);

    // The photo, an attachment of the article.
    // It stands in the second column of the page, under the rows of the
    // field table that flow into it (laid out with the discounts' grid).
    auto* foto = new TImagen(Cuaderno->widget(2));
    foto->setObjectName(QStringLiteral("Fotografia"));
    foto->Field = QStringLiteral("ART");
    foto->Barra = 1;
    foto->setFixedWidth(320);
    foto->setMaximumHeight(300);
    Foto = foto;

    // The kit lists only active articles that are no kits.
    Controles.Consulta("ArticuloKit")->SQLGrid =
        QStringLiteral("(KIT='' OR KIT IS NULL) AND (NOACT='' OR NOACT IS NULL)");

    // Read-only figures.
    for (const char* n : {"PrecioCosteAut", "PrecioMedioAut", "Existencias", "Existenciasinv", "FechaInv",
                          "AlmacenDetalle", "Entrada3", "Entrada6", "Entrada7", "PrecioCompra", "FechaUltimaCompra",
                          "UnidadesUltimaCompra"})
        C(n)->setEnabled(false);
    for (const char* n : {"KitArticulo", "ProveedorArticulo", "DescuentoArticulo", "RutaFoto", "IDTiendaOnline",
                          "CaracteristicaArticulo", "CaracteristicaLinea"})
        C(n)->hide();

    // Parameters.
    const bool memo = p.VentasConMemo || p.ComprasConMemo;
    Controles.Memoria("DescripcionExtensa")->setEnabled(memo);
    C("TituloProducto")->setVisible(p.PresupuestoConFotoGen);
    C("StockMinimo")->setEnabled(!p.SiMultialmacen);
    for (const char* n : {"Existenciasinv", "FechaInv"}) C(n)->setVisible(!p.SiMultialmacen);
    for (const char* n : {"AlmacenDetalle", "Entrada3", "StockMinimoDetalle", "Entrada6", "Entrada7"})
        C(n)->setVisible(p.SiMultialmacen);
    if (!p.SiUtilizacionTPV)
        for (int i = 1; i <= 6; ++i) C(QStringLiteral("PVP%1").arg(i).toUtf8().constData())->hide();
    if (!p.SiUtilizacionTPV) C("NDecimalesPVP")->hide();
    C("DtoTicket")->setVisible(p.SiUtilizacionTPV && DescuentosEnVentas());
    C("SiArticuloKit")->setVisible(p.SiKIT);
    for (const char* n : {"PorEcotasa", "FijoEcotasa"}) C(n)->setVisible(p.SiEcotasa);
    C("SiLotes")->setVisible(p.SiTrazabilidad);
    C("SiTiendaOnline")->setVisible(p.SiTiendaOnline);
    // Without the online-shop module its lookups read nothing.
    if (!p.SiTiendaOnline)
        for (const char* n : {"CategoriaTiendaOnline", "Caracteristica", "ValorCaracteristica"})
            Controles.Consulta(n)->FicheroSalida = 0;
    CerrarHuecos(Cuaderno);
    C("CodigoBarras")->SetLongitudEdit(16);

    // The work tables of the stock per warehouse and per lot.
    tablaAlm = CrearTablaMemoria(QString(), QStringLiteral("I_ALM*,R_EXI,R_EXIINV,I_FECINV,R_SMIN"));
    tablaLotes = CrearTablaMemoria(QString(), QStringLiteral("I_ALM*,S20_LOTE*,R_EXI,I_FCAD,I_FENT,S10_CADU"));
    tablaAlm->Open();
    tablaLotes->Open();
    FicDetalleAlm = tablaAlm.get();
    FicDetalleLotes = tablaLotes.get();
    // The stock per warehouse right of the page's fields.
    Tabla3 = new TTabla(Cuaderno->widget(3));
    Tabla3->setFixedWidth(600);
    Tabla3->setMaximumHeight(300);
    ApilarColumnas(Cuaderno->widget(3), 380, 0, {{Tabla3}});
    Tabla3->AnadirColumna("ALM", QString::fromUtf8("Almacén"), 70);
    Tabla3->AnadirColumna("ALM", QString::fromUtf8("Descripción"), 150);
    Tabla3->AnadirColumna("EXI", QStringLiteral("Existencias"), 100, taRightJustify);
    Tabla3->AnadirColumna("EXIINV", QStringLiteral("Exist. Inventario"), 110, taRightJustify);
    Tabla3->AnadirColumna("FECINV", QStringLiteral("Fec. Inventario"), 100, taRightJustify);
    Tabla3->AnadirColumna("SMIN", QString::fromUtf8("Stock mínimo"), 100, taRightJustify);
    // The work table has no data file: the columns show stock, date and
    // minimum as the article's fields do.
    Tabla3->Columnas = QStringLiteral("1,C(45-NOM),2,N1,3,N1,4,F,5,N1");
    Tabla3->SetDataSet(FicDetalleAlm);
    Tabla3->setVisible(p.SiMultialmacen);
    QObject::connect(Tabla3, &QAbstractItemView::clicked, this,
                     [this](const QModelIndex& i) { SeleccionarAlmacen(i.row()); });
    Tabla5 = new TTabla(Cuaderno->widget(4));
    Tabla5->setFixedWidth(900);
    Tabla5->setMaximumHeight(400);
    ApilarColumnas(Cuaderno->widget(4), 8, 0, {{Tabla5}});
    if (p.SiTrazabilidad) {
        // Formats by column index: dates, the stock as a number and the
        // warehouse name; the work table has no data file to type them.
        QStringList formatos;
        const auto formato = [&](const char* f) {
            formatos << QString::number(Tabla5->Columns().back().Index) << QString::fromLatin1(f);
        };
        Tabla5->AnadirColumna("ALM", QStringLiteral("Almacen"), p.SiMultialmacen ? 60 : 1);
        if (p.SiMultialmacen) {
            Tabla5->AnadirColumna("ALM", QString(), 200);
            formato("C(45-NOM)");
        }
        Tabla5->AnadirColumna("FENT", QStringLiteral("Fecha Entrada"), 90, taRightJustify);
        formato("F");
        Tabla5->AnadirColumna("LOTE", QString::fromUtf8("Nº de Lote"), 200);
        if (p.SiFechaCadLotes) {
            Tabla5->AnadirColumna("FCAD", QStringLiteral("Fecha Caducidad"), 100, taRightJustify);
            formato("F");
        }
        Tabla5->AnadirColumna("EXI", QStringLiteral("Existencias"), 80, taRightJustify);
        formato("N1");
        if (p.SiFechaCadLotes) Tabla5->AnadirColumna("CADU", QString(), 90);
        Tabla5->Columnas = formatos.join(QLatin1Char(','));
        Tabla5->SetDataSet(FicDetalleLotes);
    }
}

void TF09::ConstruirDetalles() {
    Barra2 = new TBarra(this, 2);
    Barra4 = new TBarra(this, 4);
    Barra6 = new TBarra(this, 6);
    Barra7 = new TBarra(this, 7);
    const std::pair<TBarra*, int> detalles[] = {{Barra2, 27}, {Barra4, 102}, {Barra6, 46}, {Barra7, 133}};
    int n = 0;
    for (auto [b, fichero] : detalles) {
        b->hide();
        b->Aplicacion = ObtenerAplicacion();
        // The shop features belong to the online-shop module: without it the
        // article's lines of file 133 are neither read nor written.
        if (b == Barra7 && !ParametrosActual().SiTiendaOnline) continue;
        b->Fichero = fichero;
        b->SetTipoBarra(TiposdeBarra(int(Detalle1) + n));
        b->BarraRelacionada[1] = Barra1;
        // Only the volume discounts and the shop features number their
        // lines; a supplier or a component is typed.
        b->Ultimo = b == Barra6 || b == Barra7;
        Barra1->BarraRelacionada[size_t(++n)] = b;
    }
    // Each grid right of the fields of its page, Izquierda from the page's
    // left; the photo of "Otros Datos" stands before the discounts' grid.
    const auto rejilla = [this](int pagina, int Izquierda, QSize caja, QList<std::pair<const char*, const char*>> cols,
                                QWidget* antes = nullptr) {
        auto* g = new TTabla(Cuaderno->widget(pagina));
        g->setFixedWidth(caja.width());
        g->setMaximumHeight(caja.height());
        for (auto [campo, titulo] : cols) g->AnadirColumna(campo, QString::fromUtf8(titulo), 110);
        if (antes) ApilarColumnas(Cuaderno->widget(pagina), Izquierda, 10, {{antes, 82}, {g}});
        else ApilarColumnas(Cuaderno->widget(pagina), Izquierda, 0, {{g}});
        return g;
    };
    Barra2->SetGrid(rejilla(6, 460, {520, 300},
                            {{"PRO", "Proveedor"}, {"FECULT", "F.Ult.Compra"}, {"UNIULT", "Uni.ult.Compra"},
                             {"DTO", "% Dto."}, {"PRE", "Precio Compra"}, {"PREMED", "Precio Medio"}}));
    Barra4->SetGrid(rejilla(5, 460, {520, 300},
                            {{"AKIT", "Artículo"}, {"NOM_9_AKIT", "Descripción"}, {"CAN", "Cantidad"}}));
    // The component's stock, computed at each read, beside its line.
    Barra4->Grid()->AnadirColumna("AKIT", QStringLiteral("Existencias"), 110, taRightJustify);
    Barra4->Grid()->Columnas = QStringLiteral("3,X");
    Barra4->Grid()->OnEscritura = [this](TColumn&, QString& texto) {
        texto = QString::number(ExistenciasComponentes.value(texto.toInt()), 'f', 1).replace('.', ',');
    };
    Barra6->SetGrid(rejilla(2, 340, {300, 200}, {{"INI", "Desde"}, {"FIN", "Hasta"}, {"POR", "% Descuento"}},
                            Foto));
    Barra7->SetGrid(rejilla(7, 420, {540, 300},
                            {{"CAR", "Código"}, {"NOM_131_CAR", "Caracteristica"}, {"VCAR", "Valor"},
                             {"NOM_132_CAR_VCAR", "Valor caracteristica"}}));
    for (const CampoFormulario& c : Campos()) {
        if (!c.Clave) continue;
        TBarra* b = c.Barra == 1 ? Barra1 : c.Barra == 2 ? Barra2 : c.Barra == 4 ? Barra4 : c.Barra == 6 ? Barra6 : Barra7;
        b->SetCampoClave(c.Clave, Controles[c.Nombre]);
    }
    for (const char* n : {"ReferenciaProveedor4", "CantidadKit", "DescuentoPorcentaje", "ValorCaracteristica"})
        C(n)->UltimoDetalle = true;
}

void TF09::EnlazarReglas() {
    Barra1->OnCuaderno = [this](QObject* s, unsigned char pagina) { Barra1Cuaderno(s, pagina); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnBorrar = [this](QObject*) { Barra1Borrar(); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& no) { Barra1AntesdeBorrar(no); };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { RefrescarFiltro(); };
    Barra1->OnDespuesdeBorrar = [this](QObject*) { RefrescarFiltro(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char funcion) { Barra1Funcion(funcion); };

    for (int i = 1; i <= 6; ++i) {
        C(QStringLiteral("Precio%1").arg(i).toUtf8().constData())->OnSalidaconCambio = [this, i](QObject*) {
            Precio1SalidaconCambio(i);
        };
        C(QStringLiteral("PVP%1").arg(i).toUtf8().constData())->OnSalidaconCambio = [this, i](QObject*) {
            PVP1SalidaconCambio(i);
        };
    }
    C("NDecimalesBruto")->OnSalidaconCambio = [this](QObject*) { NDecimalesBrutoSalidaconCambio(); };
    C("NDecimalesPVP")->OnSalidaconCambio = [this](QObject*) { CalcularPVP(); };
    C("TipoIVA")->OnSalidaconCambio = [this](QObject*) { TipoIVASalidaconCambio(); };
    C("PorEcotasa")->OnSalidaconCambio = [this](QObject*) { CalcularPVP(); };
    C("FijoEcotasa")->OnSalidaconCambio = [this](QObject*) { CalcularPVP(); };
    C("PorEcotasa")->OnExit = [this](QObject*) { PorEcotasaExit(); };
    C("FijoEcotasa")->OnExit = [this](QObject*) { FijoEcotasaExit(); };
    C("SiCosteManual")->OnSalidaconCambio = [this](QObject*) { SiCosteManualChange(); };
    C("SiArticuloKit")->OnSalidaconCambio = [this](QObject*) { AplicarIndicadores(); };
    C("SiLotes")->OnSalidaconCambio = [this](QObject*) { AplicarIndicadores(); };
    C("SiTiendaOnline")->OnSalidaconCambio = [this](QObject*) { SiTiendaOnlineChange(); };
    C("PrecioBrutoCompra")->OnSalidaconCambio = [this](QObject*) { PrecioBrutoCompraSalidaconCambio(); };

    C("CodigoBarras")->OnExit = [this](QObject*) { CodigoBarrasExit(); };
    C("CodigoBarras")->OnSalidaconCambio = [this](QObject*) { CodigoBarrasSalidaconCambio(); };
    C("RefProveedor")->OnSalidaconCambio = [this](QObject*) { RefProveedorSalidaconCambio(); };
    QObject::connect(BotonBarras, &QPushButton::clicked, this, [this] { BotonCBClick(); });
    QObject::connect(botonCBTodos, &QPushButton::clicked, this, [this] { BotonTODOSCBClick(); });

    C("StockMinimoDetalle")->OnSalidaconCambio = [this](QObject*) { StockMinimoDetalleSalidaconCambio(); };
    C("ArticuloKit")->OnSalidaconCambio = [this](QObject*) { ArticuloKitSalidaconCambio(); };
    C("Proveedor")->OnSalidaconCambio = [this](QObject*) { ProveedorSalidaconCambio(); };
    C("Proveedor")->OnExit = [this](QObject*) { ProveedorExit(); };
}

void TF09::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) return;
    PrimerPaso = true;
    ActivarTiendaOnline();
    FiltrarArticulos(1);
}

void TF09::FiltrarArticulos(int Tipo) {
    if (Tipo == 4) {
        Barra1Funcion(6);
        return;
    }
    if (Tipo < 1 || Tipo > 3) return;
    filtro = Tipo;
    Barra1->AnadirFiltroTabla(FiltroActivos(Tipo));
    // The image of the filter on is marked, as its banner shows it.
    const char* const imagenes[] = {"BotonActivas", "BotonNoActivos", "BotonTodos"};
    for (int tag = 1; tag <= 3; ++tag)
        if (auto* b = findChild<QLabel*>(imagenes[tag - 1]))
            b->setStyleSheet(tag == Tipo ? QStringLiteral("background-color: #C3E8E1; font-weight: bold;") : QString());
}

void TF09::RefrescarFiltro() { FiltrarArticulos(filtro); }

void TF09::Barra1Funcion(int Funcion) {
    if (Funcion == 6) {
        const int codigo = BusquedaAvanzada ? BusquedaAvanzada() : 0;
        if (codigo == 0) return;
        C("Codigo")->SetVe(codigo);
        Barra1->SalidaCampoClave(1, C("Codigo"));
    } else if (Funcion == 8) {
        // The card is printed once the save has been committed, so that it
        // shows what was written; a refused save prints nothing.
        const int codigo = C("Codigo")->Ve();
        Listado = true;
        const bool grabado = Barra1->Grabacion();
        Listado = false;
        if (grabado) ImprimirFicha(NumeroFormulario, codigo);
    } else if (Funcion == 12 && C("Nombre")->isAncestorOf(focusWidget())) {
        // F12 in the name: the list of the articles' codes; the one chosen is
        // read as a code typed in Codigo.
        Controles.Consulta(QStringLiteral("Codigo"))->ClickenBoton();
    }
}

int TF09::PaginaSaltada(int Pagina, int Anterior, bool Lotes, bool Kit, bool Tienda) {
    switch (Pagina) {
    case 4:
        if (Lotes) return 4;
        if (Anterior > 3) return 3;
        return Kit ? 5 : 6;
    case 5:
        if (Kit) return 5;
        if (Anterior > 4) return Lotes ? 4 : 3;
        return 6;
    case 7:
        if (Tienda) return 7;
        return Anterior > 6 ? 6 : 8;
    default:
        return Pagina;
    }
}

void TF09::Barra1Cuaderno(QObject*, int Pagina) {
    if (Pagina < 0 || Pagina > 8) return;
    const RParametrosActual& p = ParametrosActual();
    const bool lotes = p.SiTrazabilidad && C("SiLotes")->Text() == "*";
    const bool kit = p.SiKIT && C("SiArticuloKit")->Text() == "*";
    PaginaAnterior = PaginaSaltada(Pagina, PaginaAnterior, lotes, kit, PaginaTiendaVisible());
    Cuaderno->setCurrentIndex(PaginaAnterior);
    switch (PaginaAnterior) {
    case 1: C("Familia")->setFocus(); break;
    case 2:
        if (p.VentasConMemo || p.ComprasConMemo) Controles.Memoria("DescripcionExtensa")->setFocus();
        else Controles.Memoria("DescripcionCaracteristicas")->setFocus();
        break;
    case 3: C("Ubicacion")->setFocus(); break;
    case 5: C("ArticuloKit")->setFocus(); break;
    case 6: C("Proveedor")->setFocus(); break;
    case 7: C("CategoriaTiendaOnline")->setFocus(); break;
    case 8: Controles.Memoria("Observaciones")->setFocus(); break;
    default: break;
    }
}

// The tabs follow the article's marks: lots, kit and shop pages only when
// the article uses them.
void TF09::AplicarIndicadores() {
    const RParametrosActual& p = ParametrosActual();
    Cuaderno->setTabVisible(4, p.SiTrazabilidad && C("SiLotes")->Text() == "*");
    Cuaderno->setTabVisible(5, p.SiKIT && C("SiArticuloKit")->Text() == "*");
    SiTiendaOnlineChange();
    SiCosteManualChange();
}

void TF09::VaciarTablasStock() {
    Tabla3->ColumnaOrdenacion = 0;
    Tabla5->ColumnaOrdenacion = 0;
    FicDetalleAlm->Vaciar();
    FicDetalleLotes->Vaciar();
    ExistenciasComponentes.clear();
    Tabla3->Refrescar();
    Tabla5->Refrescar();
}

void TF09::Barra1Nuevo() {
    VaciarTablasStock();
    AplicarIndicadores();
    const int iva = ParametrosActual().TipoIVADefecto;
    C("TipoIVA")->SetVe(iva);
    // The name of the proposed VAT type beside its code; a type the company
    // does not have shows none and is reported only when the user types it.
    if (auto* consulta = dynamic_cast<TEntradaConsulta*>(C("TipoIVA"))) {
        QString nombre;
        try {
            QVariant v;
            if (iva != 0 && LeerRegistro1(4, iva)) {
                LeerCampoFichero(4, QStringLiteral("NOM"), v);
                nombre = v.toString();
            }
        } catch (const db::ErrorBD& e) {
            MostrarAviso(e.Mensaje(), QString());
        }
        consulta->AsignarCampoSalida(nombre.trimmed());
    }
    GraficoObservaciones->hide();
    // The proposed VAT type brings its rate at once, as leaving the field
    // with a change does: the retail prices typed from the tariffs carry
    // their VAT from the first one (a type the company lacks gives 0).
    CargarPorcentajesIVA();
    for (const char* n : {"PrecioCosteAut", "PrecioMedioAut"}) C(n)->SetV(0);
}

}  // namespace vkt
