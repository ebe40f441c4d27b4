// TF104 "Introducción de Facturas Comerciales": layout, set-up, the header
// and customer rules, the line entry and the totals.
#include "reports/TF104.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/Comprobaciones.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "masters/FormularioBusquedaArticulos.h"
#include "masters/FormularioDireccion.h"
#include "masters/SeleccionArticulo.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraLineas.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/DocumentoVenta.h"
#include "sales/FormularioAvisos.h"
#include "sales/LineasVenta.h"
#include "sales/TF16Comun.h"

namespace vkt {

using f16::EnteroLeido;
using f16::RealLeido;
using f16::TextoLeido;
using namespace filas_venta;

namespace {

// These values are the positions of the texts in marco.Paginas and also the page numbers used in
// Campos(), so the three have to change together.
constexpr int kDetalle = 0, kOtros = 1;  // pages of the notebook
constexpr int kPaso = 125;               // between the boxes of the totals strip
// The window, at the least; the page of the lines: the grid's top under the
// line entry (and under its memo), its width, and the lines bar's height.
constexpr int kAnchoFormulario = 1004, kAltoFormulario = 540;
// The grid starts 28 lower when the description is entered in a memo, which is taller than the
// one-line box it replaces. Construir picks the value from VentasConMemo.
constexpr int kArribaLineas = 80, kArribaLineasMemo = 108, kAnchoLineas = 940, kAltoBarraLineas = 110;
const QString kSeguir = QStringLiteral("¿Desea seleccionarlo de todos modos?");

// A text without its trailing empty (or blank) lines.
QString SinLineasFinales(const QString& Texto) {
    // Line ends are unified first so that a text with Windows line ends splits cleanly. "A", an
    // empty line and a line of blanks give "A"; a text of blank lines alone gives an empty text.
    // Blank lines in the middle stay.
    QStringList l = QString(Texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    while (!l.isEmpty() && l.last().trimmed().isEmpty()) l.removeLast();
    return l.join(u'\n');
}

}  // namespace

// One static table describes every control of the form, both for CrearCampos and for the two loops
// in Construir that hand controls to their bars. The third value is the bar: 1 for the invoice
// header, 2 for the line on screen. The number after the label is the position in that bar's key,
// and 0 means no key field.
const std::vector<CampoFormulario>& TF104::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        std::vector<C> t = {
            // ---- header: the invoice's key, customer, discount and payment ----
            C{"Ano", "ANO", 1, kCabecera, TeEdit, Entero, 4, "Año", 1, true}.En(0, 8, 45, 35),
            C{"Serie", "SER", 1, kCabecera, TeEdit, Texto, 5, "Serie", 2, true, {15, "NOM", "COD(50),NOM(290)"}}
                .En(0, 96, 45, 40).ConSalida(1).Con(kMayusculas),
            C{"Codigo", "COD", 1, kCabecera, TeEdit, Entero, 8, "Nº Factura", 3, true}.En(0, 215, 75, 78),
            C{"Fecha", "FEC", 1, kCabecera, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha", 0, true}.En(0, 380, 85, 45),
            // A code the file lacks is refused by the form's own rule.
            C{"Cliente", "CLI", 1, kCabecera, TeEdit, Entero, 6, "Cliente", 0, true,
              {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)", false, true}}
                .En(1, 8, 55, 55).ConSalida(300),
            C{"DescuentoCliente", "PORDTO", 1, kCabecera, TeEdit, Numero, 8, "% Descuento"}.En(1, 600, 55, 85),
            C{"FormaPago", "PAG", 1, kCabecera, TeEdit, Entero, 3, "Forma Pago", 0, false, {6, "NOM", "COD(60),NOM(290)"}}
                .En(0, 600, 35, 80).ConSalida(200),

            // ---- page "Detalle Factura": the line on screen over the lines grid ----
            C{"AnoDetalle", "ANO", 2, kDetalle, TeEdit, Entero, 4, "", 1}.Con(kOculto),
            C{"SerieDetalle", "SER", 2, kDetalle, TeEdit, Texto, 5, "", 2}.Con(kOculto),
            C{"CodigoDetalle", "COD", 2, kDetalle, TeEdit, Entero, 8, "", 3}.Con(kOculto),
            C{"Linea", "LIN", 2, kDetalle, TeEdit, Entero, 3, "", 4}.Con(kOculto),
            C{"ProductoAux", "NUMCLA", 2, kDetalle, TeEdit, Texto, 20, "Artículo"}.En(0, 48, 110).Con(kArriba | kMayusculas),
            C{"Producto", "ART", 2, kDetalle, TeEdit, Entero, 6, "Código", 0, false,
              {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)", false, true}}
                .En(0, 186, 50).Con(kArriba).ConSalida(1),
            // The description is required by the line check before the line
            // is stored (AntesdeGrabarLinea): an empty line is no line.
            C{"Descripcion", "DES", 2, kDetalle, TeEdit, Texto, 50, "Descripción"}.En(0, 272, 290).Con(kArriba),
            C{"DescripcionExtensa", "DESEXT", 2, kDetalle, TeMemo, Texto, 0, "Descripción"}
                .En(0, 272, 290).Con(kArriba).ConAlto(3),
            C{"Cantidad", "CAN", 2, kDetalle, TeEdit, Numero, 10, "Unidades"}.En(0, 566, 70).Con(kArriba),
            C{"PrecioBruto", "PREBRU", 2, kDetalle, TeEdit, Importe, 10, "Precio Bruto"}.En(0, 640, 80).Con(kArriba),
            C{"DescuentoDetalle", "PORDTO", 2, kDetalle, TeEdit, Numero, 6, "% Dto"}.En(0, 724, 50).Con(kArriba),
            C{"PrecioNeto", "PRENET", 2, kDetalle, TeEdit, Importe, 10, "Precio Neto"}.En(0, 778, 80).Con(kArriba | kDesactivado),
            C{"TotalDetalle", "TOT", 2, kDetalle, TeEdit, Importe, 12, "Importe"}.En(0, 862, 88).Con(kArriba | kDesactivado),
            C{"FechaDetalle", "FEC", 2, kDetalle, TeEdit, TEntradaTipo::Fecha, 0, ""}.Con(kOculto),
            C{"ClienteDetalle", "CLI", 2, kDetalle, TeEdit, Entero, 6, ""}.Con(kOculto),
            C{"BrutoDetalle", "IMPBRU", 2, kDetalle, TeEdit, Numero, 0, ""}.Con(kOculto),
            C{"ImporteDescuentoDetalle", "IMPDTO", 2, kDetalle, TeEdit, Numero, 0, ""}.Con(kOculto),

            // ---- page "Otros Datos" ----
            C{"EtiDatosCliente", "", 1, kOtros, TeEtiqueta, Texto, 0, "Datos Cliente"}.En(0, 8, 200),
            C{"NIFCliente", "NIF", 1, kOtros, TeEdit, Texto, 15, "N.I.F."}.En(1, 8, 115, 100),
            C{"NombreCliente", "NOM", 1, kOtros, TeEdit, Texto, 40, "Nombre"}.En(2, 8, 300, 100),
            C{"DireccionCliente", "DIR", 1, kOtros, TeEdit, Texto, 40, "Dirección"}.En(3, 8, 300, 100),
            C{"PostalCliente", "POS", 1, kOtros, TeEdit, Entero, 5, "C. Postal"}.En(4, 8, 55, 100),
            C{"PoblacionCliente", "POB", 1, kOtros, TeEdit, Texto, 30, "Población"}.En(5, 8, 230, 100),
            C{"ProvinciaCliente", "PRO", 1, kOtros, TeEdit, Texto, 30, "Provincia"}.En(6, 8, 230, 100),
            C{"Telefono", "TEL", 1, kOtros, TeEdit, Texto, 30, "Telefono"}.En(7, 8, 230, 100),
            C{"Fax", "FAX", 1, kOtros, TeEdit, Texto, 15, "Nº de Fax"}.En(8, 8, 115, 100),
            C{"DireccionExtensa", "DIREXT", 1, kOtros, TeMemo, Texto, 0, ""}.En(0, 0).Con(kOculto),
            C{"BotonDireccion", "", 1, kOtros, TeBoton, Texto, 0, "..."}.En(3, 412, 24),
            C{"EtiObservaciones", "", 1, kOtros, TeEtiqueta, Texto, 0, "Observaciones"}.En(0, kDerecha, 200),
            C{"Observaciones", "OBS", 1, kOtros, TeMemo, Texto, 0, ""}.En(1, kDerecha, 400).ConAlto(5),
            C{"Banco", "BAN", 1, kOtros, TeEdit, Entero, 6, "Banco", 0, false, {7, "NOM", "COD,NOM"}}
                .En(7, kDerecha, 55, 90).ConSalida(250),
            C{"IBAN", "IBAN", 1, kOtros, TeEdit, Texto, 34, "IBAN"}.En(8, kDerecha, 260, 90),
            C{"Swift", "SWIFT", 1, kOtros, TeEdit, Texto, 20, "BIC / SWIFT"}.En(9, kDerecha, 160, 90),
            C{"EtiDatosFactura", "", 1, kOtros, TeEtiqueta, Texto, 0, "Datos Factura"}.En(10, 8, 200),
            C{"AnoFactura", "AFAC", 1, kOtros, TeEdit, Entero, 4, "Año"}.En(11, 8, 45, 100).Con(kDesactivado),
            C{"SerieFactura", "SFAC", 1, kOtros, TeEdit, Texto, 5, "Serie"}.En(11, 170, 45, 45).Con(kDesactivado),
            C{"CodigoFactura", "CFAC", 1, kOtros, TeEdit, Entero, 8, "Albaran"}.En(11, 280, 75, 60).Con(kDesactivado),
        };
        // ---- the totals strip: no VAT, the total is the net amount ----
        int x = 8;
        // The strip is added in a loop because only the horizontal position changes: the five
        // boxes stand at 8, 133, 258, 383 and 508. They are disabled, since CalcularTotales writes
        // them.
        for (C c : {C{"ImporteBruto", "IMPBRU", 1, kTotales, TeEdit, Importe, 0, "Importe Bruto"},
                    C{"DescuentoLineas", "DTOART", 1, kTotales, TeEdit, Importe, 0, "Descuento"},
                    C{"DescuentoCte", "DTOCLI", 1, kTotales, TeEdit, Importe, 0, " Descuento Cte."},
                    C{"ImporteNeto", "IMPNET", 1, kTotales, TeEdit, Importe, 0, "Importe Neto"},
                    C{"Totalfactura", "TOT", 1, kTotales, TeEdit, Importe, 0, "TOTAL FACTURA"}}) {
            t.push_back(c.En(0, x, kAnchoTotal).Con(kArriba | kDesactivado));
            x += kPaso;
        }
        return t;
    }();
    return t;
}

TF104::TF104(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F104"));
    setWindowTitle(QStringLiteral("Introducción de Facturas Comerciales"));
    // The height follows AlturaVentana but never falls below kAltoFormulario, so the smallest
    // layout still fits.
    resize(kAnchoFormulario, std::max(kAltoFormulario, AlturaVentana(14, 1) - 28));
    Construir();
}

// Construir puts this object on the application as an event filter, and it is taken off again
// here. qApp is null once the application object is gone, hence the test.
TF104::~TF104() {
    if (qApp) qApp->removeEventFilter(this);
}

// Builds the window in an order its steps depend on: the frame gives the panels, CrearCampos fills
// them, the members are then looked up by name, and only after that can buttons, bars and events
// refer to them. The visibility of the description box and its memo comes last, once both exist.
void TF104::Construir() {
    const RParametrosActual& p = ParametrosActual();
    // Created ahead of the frame because it is needed twice: as the foot of the document frame and
    // as the extra panel on which CrearCampos places the totals.
    TableroTotales = new QFrame(this);
    TableroTotales->setObjectName(QStringLiteral("TableroTotales"));
    TableroTotales->setFrameShape(QFrame::StyledPanel);
    TableroTotales->setFixedHeight(52);
    OpcionesMarco marco;
    marco.Paginas = {"Detalle Factura", "Otros Datos"};
    marco.Pie = TableroTotales;
    const MarcoDocumento m = CrearMarcoDocumento(this, 404, 405,
                                                 {{"NUMCLA", "Artículo", 91},
                                                  {"DES", "Descripción", 371},
                                                  {"CAN", "Unidades", 70},
                                                  {"PREBRU", "Precio Bruto", 80},
                                                  {"PORDTO", "% Dto.", 60},
                                                  {"PRENET", "Precio Neto", 80},
                                                  {"TOT", "Importe", 88}},
                                                 marco);
    Barra1 = m.Cabecera, Cuaderno = m.Cuaderno, Barra2 = m.Lineas, Tabla1 = m.Tabla, Pestanas = m.Pestanas;
    Tabla1->Columnas = QStringLiteral("2,N1,3,M1,4,N1,5,M1,6,M1");
    for (QPushButton* b : Pestanas) {
        // The page number is read once and copied into the handler, so a click on a tab and a page
        // change asked for by the bar both end in Barra1Cuaderno.
        const int n = b->property("Tag").toInt();
        connect(b, &QPushButton::clicked, this, [this, n] { Barra1Cuaderno(n); });
    }
    Barra1->OnCuaderno = [this](QObject*, unsigned char pg) { Barra1Cuaderno(pg); };

    Controles = CrearCampos(m.PanelPrincipal, Cuaderno, Campos(), {TableroTotales});
    // Labels, memos and buttons are in Campos() too, but value() gives null for a name that is no
    // entry, and the test skips it. The description memo has its own kind of bar value and is set
    // further down.
    for (const CampoFormulario& c : Campos())
        if (TEntrada* e = Controles.Entradas.value(QString::fromLatin1(c.Nombre)))
            e->TipodeBarra = c.Barra == 1 ? Maestro : Detalle;
    // Bar 1 receives year, series and number as key fields 1 to 3. Bar 2 receives its hidden
    // copies of those three plus the line number as field 4, which is how a line is tied to its
    // invoice.
    for (const CampoFormulario& c : Campos())
        if (c.Clave) (c.Barra == 1 ? Barra1 : Barra2)->SetCampoClave(c.Clave, Controles[c.Nombre]);

    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    Ano = e("Ano"), Serie = e("Serie"), Codigo = e("Codigo"), Fecha = e("Fecha"), Cliente = e("Cliente");
    DescuentoCliente = e("DescuentoCliente"), FormaPago = e("FormaPago");
    NIFCliente = e("NIFCliente"), NombreCliente = e("NombreCliente"), DireccionCliente = e("DireccionCliente");
    PostalCliente = e("PostalCliente"), PoblacionCliente = e("PoblacionCliente");
    ProvinciaCliente = e("ProvinciaCliente"), Telefono = e("Telefono"), Fax = e("Fax");
    DireccionExtensa = Controles.Memoria(QStringLiteral("DireccionExtensa"));
    Observaciones = Controles.Memoria(QStringLiteral("Observaciones"));
    BotonDireccion = Controles.Boton(QStringLiteral("BotonDireccion"));
    BotonDireccion->setToolTip(QStringLiteral("introduccion de datos de dirección manualmente"));
    // Without focus on click, pressing the button does not take the cursor out of the box being
    // edited, so no exit event runs just because of the press.
    BotonDireccion->setFocusPolicy(Qt::NoFocus);
    Banco = e("Banco"), IBAN = e("IBAN"), Swift = e("Swift");
    AnoFactura = e("AnoFactura"), SerieFactura = e("SerieFactura"), CodigoFactura = e("CodigoFactura");
    ImporteBruto = e("ImporteBruto"), DescuentoLineas = e("DescuentoLineas"), DescuentoCte = e("DescuentoCte");
    ImporteNeto = e("ImporteNeto"), Totalfactura = e("Totalfactura");
    AnoDetalle = e("AnoDetalle"), SerieDetalle = e("SerieDetalle"), CodigoDetalle = e("CodigoDetalle");
    Linea = e("Linea"), ProductoAux = e("ProductoAux"), Producto = e("Producto"), Descripcion = e("Descripcion");
    Cantidad = e("Cantidad"), PrecioBruto = e("PrecioBruto"), DescuentoDetalle = e("DescuentoDetalle");
    PrecioNeto = e("PrecioNeto"), TotalDetalle = e("TotalDetalle"), FechaDetalle = e("FechaDetalle");
    ClienteDetalle = e("ClienteDetalle"), BrutoDetalle = e("BrutoDetalle");
    ImporteDescuentoDetalle = e("ImporteDescuentoDetalle");
    DescripcionExtensa = Controles.Memoria(QStringLiteral("DescripcionExtensa"));
    DescripcionExtensa->TipodeBarra = TMemoria::meDetalle;
    Controles.Exigir({"EtiObservaciones", "EtiDatosFactura"});

    // The line entry: the detail bar at the left, the grid under the line.
    DescuentoDetalle->UltimoDetalle = true;
    ColocarLineas(m.Detalle, Barra2, Tabla1, {kAltoBarraLineas, p.VentasConMemo ? kArribaLineasMemo : kArribaLineas, kAnchoLineas});
    BotonBusquedaAvanzadaArticulos = new QPushButton(QStringLiteral("..."), m.Detalle);
    BotonBusquedaAvanzadaArticulos->setObjectName(QStringLiteral("BotonBusquedaAvanzadaArticulos"));
    BotonBusquedaAvanzadaArticulos->setToolTip(QStringLiteral("Busqueda avanzada de productos"));
    BotonBusquedaAvanzadaArticulos->setFocusPolicy(Qt::NoFocus);
    BotonBusquedaAvanzadaArticulos->setGeometry(ProductoAux->x() + ProductoAux->width() + 1, ProductoAux->y(), 22,
                                                ProductoAux->height());
    connect(BotonBusquedaAvanzadaArticulos, &QPushButton::clicked, this, [this] { BotonBusquedaAvanzadaArticulosClick(); });
    connect(BotonDireccion, &QPushButton::clicked, this, [this] { BotonDireccionClick(); });

    // The customer and article lists offer the active ones; the series
    // list, the invoice series.
    const QString activos = FiltroActivos(1);
    for (TEntradaConsulta* c : {Controles.Consulta(QStringLiteral("Cliente")), Controles.Consulta(QStringLiteral("Producto"))})
        c->OnPulsaBoton = [c, activos](QObject*) { c->SQLGrid = activos; };
    TEntradaConsulta* series = Controles.Consulta(QStringLiteral("Serie"));
    // The list offers only type 2 series, the type SerieSalidaconCambio tests for. Another series
    // can still be typed, and then that method asks.
    series->OnPulsaBoton = [series](QObject*) { series->SQLGrid = QStringLiteral("TIP=2"); };

    SeleccionArticulo = CrearSeleccionArticulo(
        this, QStringLiteral("LIN(1),ART(80/Codigo),REF(150/Ref. Proveedor),BAR(115/Cod. Barras),NOM(340/Descripcion) "));
    SeleccionArticulo->SetTitulo(QStringLiteral("Seleccion de articulo"));
    BusquedaFacturas = new TEntradaConsulta(this);
    BusquedaFacturas->setObjectName(QStringLiteral("BusquedaFacturas"));
    BusquedaFacturas->SetTitulo(QStringLiteral("Busqueda"));
    BusquedaFacturas->CampoEntrada1 = QStringLiteral("LIN");
    BusquedaFacturas->CamposGrid = QStringLiteral(
        "LIN(1),ANO(40/Año),SER(60/Serie),COD(70/Nº Factura),FEC(75/Fecha),CLI(280/Cliente),TOT(80/Total)");
    BusquedaFacturas->FormatosGrid = QStringLiteral("4,F,6,M1");
    BusquedaFacturas->OnPulsaBoton = [this](QObject*) { BusquedaFacturasPulsaBoton(); };
    BusquedaFacturas->setVisible(false);

    Barra1->CampoFoco = Cliente;
    Barra2->CampoFoco = ProductoAux;
    Barra1->Ultimo = true;
    Barra1->Botones = LineasBotones(BotonesCabeceraDocumento({{5, "Impresora", "Imprimir Factura"},
                                                              {6, "Buscar", "Busqueda de Facturas"},
                                                              {8, "Cargar", "Cargar una factura existente"},
                                                              {9, "Anterior", "Factura Anterior"},
                                                              {11, "Siguiente", "Factura Siguiente"}}));
    Barra2->Botones = LineasBotones(BotonesBarra{0, 1, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}});
    Barra1->SetConstruir(true);
    Barra2->SetConstruir(true);

    // ---- events ----
    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    // Runs after each read, but FechaNuevaFactura changes nothing unless the bar is inserting, so
    // a stored invoice keeps its date.
    Barra1->OnDespuesdeLeer = [this](QObject*) { FechaNuevaFactura(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // A refusal that is already set stands and skips the rest. The month check comes before the
    // header is copied into the lines, so a blocked save leaves the lines as they were.
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& NoGrabar) {
        if (NoGrabar) return;
        if (ComprobarMesBloqueado(7, Fecha->Valor().toInt(), 1)) {
            NoGrabar = true;
            return;
        }
        // Every line takes the invoice's date and customer with the save.
        if (db::TTablaMemoria* d = Barra1->FicheroDetalle[1].get(); d && d->Active())
            CopiarCabeceraLineas(*d, Fecha->Valor(), Cliente->Valor());
    };
    Barra1->OnOtrosProcesos = [this](QObject*) {
        if (!Listado) return;
        // What is printed is what is stored: once the save is committed.
        const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
        // The key is copied to locals because printing is deferred, while OnDespuesdeGrabar clears
        // the form for a new invoice. Reading the boxes inside the deferred call could find
        // another key or none.
        const QString ser = Serie->Text().trimmed();
        TrasConfirmar(QStringLiteral("No se ha podido imprimir la factura comercial"),
                      [this, ano, ser, cod] { ImprimirFacturaActual(ano, ser, cod); });
    };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { Barra1->NuevoMaestro(); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& NoBorrar) {
        if (ComprobarMesBloqueado(7, Fecha->Valor().toInt(), 1)) NoBorrar = true;
    };
    Barra1->OnDespuesdeBorrar = [this](QObject*) { Barra1->NuevoMaestro(); };
    Ano->OnSalidaconCambio = [this](QObject*) { Serie->setFocus(); };
    Serie->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(); };
    Fecha->OnSalidaconCambio = [this](QObject*) { FechaSalidaconCambio(); };
    Cliente->OnSalidaconCambio = [this](QObject*) { ClienteSalidaconCambio(); };
    DescuentoCliente->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    Banco->OnSalidaconCambio = [this](QObject*) { BancoSalidaconCambio(); };
    // Leaving a changed postal code replaces town and province with what the lookup returns,
    // including names typed by hand before.
    PostalCliente->OnSalidaconCambio = [this](QObject*) {
        const auto [poblacion, provincia] = PoblacionProvincia(PostalCliente->Valor().toInt());
        PoblacionCliente->SetValor(poblacion);
        ProvinciaCliente->SetValor(provincia);
    };
    // A changed town is also written to the shared list under the current postal code. A database
    // error there becomes a notice and does not stop the entry of the invoice.
    PoblacionCliente->OnSalidaconCambio = [this](QObject*) {
        try {
            GrabarMunicipio(PostalCliente->Valor().toInt(), 0, PoblacionCliente->Text().trimmed());
        } catch (const db::ErrorBD& e) {
            // The invoice keeps the town typed; only the shared list misses it.
            ui::Avisos().Aviso(QStringLiteral("No se ha podido grabar la población"), e.Mensaje());
        }
    };
    ProductoAux->OnSalidaconCambio = [this](QObject*) { ProductoAuxSalidaconCambio(); };
    // Marks a code that was typed but whose article has not been loaded yet.
    // ProductoAuxSalidaconCambio clears the mark, and AntesdeGrabarLinea turns down a store that
    // comes in between. Without it, a line could be stored with the new code beside the old
    // description and price. Producto follows the same scheme below, with a number other than zero
    // as its test.
    ProductoAux->OnExit = [this](QObject*) {
        articuloPorLeer_ = ProductoAux->Cambiado() && !ProductoAux->Text().trimmed().isEmpty();
    };
    Producto->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };
    Producto->OnExit = [this](QObject*) { articuloPorLeer_ = Producto->Cambiado() && Producto->Valor().toInt() != 0; };
    Cantidad->OnSalidaconCambio = [this](QObject*) { CantidadSalidaconCambio(); };
    // The line is recalculated on every exit, changed or not. The discount lookup and the totals,
    // which cost more, run only from the handler for a changed quantity.
    Cantidad->OnExit = [this](QObject*) { CalcularLinea(); };
    PrecioBruto->OnExit = [this](QObject*) { CalcularLinea(); };
    PrecioBruto->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    DescuentoDetalle->OnExit = [this](QObject*) {
        CalcularLinea();
        CalcularTotales();
    };
    DescripcionExtensa->OnExit = [this](QObject*) {
        // The one-line description follows the memo: its first line, trimmed and cut to the 50
        // characters of the field. A memo with "Mesa roble" over "120 x 80" gives "Mesa roble".
        Descripcion->SetValor(DescripcionExtensa->Text().section(u'\n', 0, 0).trimmed().left(50));
    };
    Barra2->OnAntesdeGrabar = [this](QObject*, bool& no) { AntesdeGrabarLinea(no); };
    // The line just stored, or deleted, counts in the totals.
    Barra2->OnNuevo = [this](QObject*) { CalcularTotales(); };
    Barra2->OnBorrar = [this](QObject*) { CalcularTotales(); };
    if (qApp) qApp->installEventFilter(this);

    // The description is the memo with descriptions as memos.
    Descripcion->setVisible(!p.VentasConMemo);
    DescripcionExtensa->setVisible(p.VentasConMemo);
    Controles.Etiqueta(QStringLiteral("DescripcionExtensa"))->setVisible(p.VentasConMemo);
    DireccionExtensa->setVisible(false);
    Cuaderno->setCurrentIndex(0);
    // The header panel holds exactly the two rows, 0 and 1, used by the kCabecera fields; a field
    // on a third row needs a larger factor.
    m.PanelPrincipal->setFixedHeight(2 * CampoFormulario::kAltoFila + 12);
}

void RegistrarFacturasComerciales() {
    RegistrarFormulario(104, [](QWidget* p) { return new TF104(p); });
}

// ---------------------------------------------------------------- life

void TF104::showEvent(QShowEvent* ev) {
    // Qt sends a show event each time the window appears, so PrimerPaso limits the start-up to the
    // first one. It is cleared before FormActivate, so another show event arriving during that
    // call does not start it again.
    TFormulario::showEvent(ev);
    if (PrimerPaso) {
        PrimerPaso = false;
        FormActivate();
    }
}

// Proposes the current year and then calls SalidaCampoClave itself, as if the user had left the
// year box, so that the bar takes the key field. The cursor then waits in the series, the next
// part of the key.
void TF104::FormActivate() {
    Listado = false;
    Ano->SetValor(QDate::currentDate().year());
    Barra1->SalidaCampoClave(1, Ano);
    Serie->setFocus();
    BancoDefecto();
    PrepararPestanas();
}

// Puts a new invoice in its starting state: no print request left over from the previous one, a
// proposed date, the default bank, and totals recalculated from the current lines.
void TF104::Barra1Nuevo() {
    Listado = false;
    FechaNuevaFactura();
    BancoDefecto();
    CalcularTotales();
}

// Changing the page can lead back into this method through the bar's page event; cambiandoPagina_
// ends such a nested call, and page numbers out of range are ignored too. On the lines page the
// cursor goes to the article only if there is a customer, because prices and discounts depend on
// it; otherwise it goes to the customer.
void TF104::Barra1Cuaderno(int Pagina) {
    if (cambiandoPagina_ || Pagina < 0 || Pagina >= Cuaderno->count()) return;
    cambiandoPagina_ = true;
    Cuaderno->setCurrentIndex(Pagina);
    if (Pagina == kDetalle) (Cliente->Valor().toInt() != 0 ? static_cast<QWidget*>(ProductoAux) : Cliente)->setFocus();
    else NIFCliente->setFocus();
    cambiandoPagina_ = false;
    PrepararPestanas();
}

void TF104::PrepararPestanas() {
    for (size_t i = 0; i < Pestanas.size(); ++i) {
        const bool actual = Cuaderno->currentIndex() == int(i);
        Pestanas[i]->setChecked(actual);
        // The object name carries the state as well as the position: with page 1 in front the tabs
        // are called "Pestana0OFF" and "Pestana1ON". Code that looks a tab up by name has to allow
        // for both endings.
        Pestanas[i]->setObjectName(QStringLiteral("Pestana%1%2").arg(i).arg(actual ? QStringLiteral("ON") : QStringLiteral("OFF")));
    }
}

// ---------------------------------------------------------------- header

void TF104::FechaNuevaFactura() {
    const int ano = Ano->Valor().toInt();
    // A stored invoice is the one the bar read: a number another workstation
    // stores after it was proposed here is still a new invoice on this
    // screen (its save moves it to the next free number), and it is dated.
    if (!Barra1->Insertar) return;
    // Today is proposed only if it falls in the invoice's year. For any other year the date is
    // emptied, since FechaSalidaconCambio would not accept today there.
    Fecha->SetValor(ano == QDate::currentDate().year() ? f16::Hoy() : 0);
}

// Takes the bank number from record 1 of file 16. If the record is missing or holds no bank, the
// boxes stay as they are. The exit rule is called directly so that IBAN and BIC are filled
// together with the bank.
void TF104::BancoDefecto() {
    if (!LeerRegistro1(16, 1)) return;
    const int banco = EnteroLeido(16, "BANCOB");
    if (banco == 0) return;
    Banco->SetValor(banco);
    BancoSalidaconCambio();
}

void TF104::BancoSalidaconCambio() {
    // An empty or unknown bank leaves IBAN and BIC untouched. Choosing a customer later overwrites
    // both with the customer's own account, so the order of entry decides which account stays.
    const int banco = Banco->Valor().toInt();
    if (banco == 0 || !LeerRegistro1(7, banco)) return;
    // The account is kept in CCC, as the bank accounts form shows it.
    const QString ccc = TextoLeido(7, "CCC"), swift = TextoLeido(7, "SWIFT");
    IBAN->SetValor(NormalizarIBAN(ccc, false));
    Swift->SetValor(swift);
}

void TF104::SerieSalidaconCambio() {
    const QString serie = Serie->Text().trimmed();
    // The question comes up only for a series that exists and is not of type 2; an unknown one
    // passes without it. If the user declines, the series is emptied and gets the cursor back.
    // Date and bank are proposed again in either case.
    if (LeerRegistro1(15, serie) && EnteroLeido(15, "TIP") != 2 &&
        !ui::Avisos().Confirmar(QStringLiteral("La Serie Indicada no es de Tipo Facturas"), QStringLiteral("¿Desea Continuar?"),
                                false)) {
        Serie->SetValor(QString());
        Serie->setFocus();
    }
    FechaNuevaFactura();
    BancoDefecto();
}

void TF104::FechaSalidaconCambio() {
    const int f = Fecha->Valor().toInt();
    // Dates are whole numbers with the year in front: 20240315 / 10000 gives 2024, which must
    // equal the year in the key. An empty date (0) passes.
    if (f != 0 && f / 10000 != Ano->Valor().toInt()) {
        ui::Avisos().Aviso(QStringLiteral("La Fecha no se encuentra dentro del año indicado"), QString());
        Fecha->SetValor(0);
        Fecha->setFocus();
    }
}

// Copies the customer's data into the invoice, where they can be edited. The order matters: read
// everything, ask about an inactive customer, show the customer's notice, and only then write. A
// refusal therefore leaves the address and payment boxes unchanged. An empty code also leaves them
// and only refreshes the totals.
void TF104::ClienteSalidaconCambio() {
    const int cli = Cliente->Valor().toInt();
    if (cli == 0) {
        CalcularTotales();
        return;
    }
    if (!LeerRegistro1(10, cli)) {
        ui::Avisos().Aviso(QStringLiteral("Cliente no codificado"), QString());
        Cliente->SetValor(0);
        Cliente->setFocus();
        CalcularTotales();
        return;
    }
    // Every value is taken before a lookup shows its name (and reads its file).
    const bool inactivo = TextoLeido(10, "NOACT") == QLatin1String("*");
    const QString avi = TextoLeido(10, "AVI");
    QString txtavi, extfis;
    LeerCampoMemo(10, QStringLiteral("TXTAVI"), txtavi);
    LeerCampoMemo(10, QStringLiteral("EXTFIS"), extfis);
    // Pairs each box with a value already read, so the loop below no longer depends on which
    // record of file 10 is current. Setting the payment method, for example, can show a name from
    // another file.
    const std::pair<TEntrada*, QVariant> datos[] = {
        {DireccionCliente, TextoLeido(10, "DIR")},  {PostalCliente, EnteroLeido(10, "POS")},
        {PoblacionCliente, TextoLeido(10, "POB")},  {ProvinciaCliente, TextoLeido(10, "PRO")},
        {NIFCliente, TextoLeido(10, "NIF")},        {NombreCliente, TextoLeido(10, "NOM")},
        {Telefono, TextoLeido(10, "TEL")},          {Fax, TextoLeido(10, "FAX")},
        {DescuentoCliente, RealLeido(10, "DTO")},   {FormaPago, EnteroLeido(10, "PAG")},
        // The customer's account is its CCC, shown as "IBAN" on the
        // customers form.
        {IBAN, NormalizarIBAN(TextoLeido(10, "CCC"), false)}, {Swift, TextoLeido(10, "SWIFT")}};
    if (inactivo && !ui::Avisos().Confirmar(QStringLiteral("El cliente seleccionado no se encuentra activo"), kSeguir, false)) {
        Cliente->SetValor(0);
        Cliente->setFocus();
        return;
    }
    MostrarAvisoCliente(this, avi, daFacturas, txtavi);
    // Overwrites whatever the boxes held, including data typed by hand; an empty value from the
    // customer empties its box.
    for (const auto& [c, v] : datos) c->SetValor(v);
    DireccionExtensa->SetText(extfis);
    // The customer's discount has just been set by code, and the totals depend on it.
    CalcularTotales();
}

// Edits the free-form address. It starts from the text already stored, or from one composed of the
// separate address boxes if that is blank. DialogoDireccion, when set, takes the place of the
// window, and both ways end in the same acceptance test.
void TF104::BotonDireccionClick() {
    QString texto = SinLineasFinales(DireccionExtensa->Text());
    if (texto.trimmed().isEmpty())
        texto = ComponerDireccion(DireccionCliente->Text(), PostalCliente->Valor().toInt(), PoblacionCliente->Text(),
                                  ProvinciaCliente->Text());
    bool aceptado = false;
    if (DialogoDireccion) {
        aceptado = DialogoDireccion(texto);
    } else {
        // The window has no buttons: Esc leaves it without taking the text,
        // closing it takes what it holds.
        TVentanaDireccion v(this);
        if (TAplicacion* app = ObtenerAplicacion()) app->PintarCampos(&v);
        v.Direccion->SetText(texto);
        v.setWindowTitle(QStringLiteral("Datos dirección"));
        // Only notes that Esc was pressed and returns false, so the key still reaches the window
        // and closes it. The filter sits on both window and memo because a key press goes first to
        // the widget with the focus, normally the memo.
        struct Esc : QObject {
            bool pulsado = false;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) pulsado = true;
                return false;
            }
        } esc;
        v.installEventFilter(&esc);
        v.Direccion->installEventFilter(&esc);
        v.exec();
        texto = v.Direccion->Text();
        aceptado = !esc.pulsado;
    }
    // If the edit was not accepted the stored address stays as it was. An accepted blank text
    // empties it, and the next click then composes an address again.
    if (aceptado) DireccionExtensa->SetText(SinLineasFinales(texto));
}

// ---------------------------------------------------------------- lines

void TF104::LimpiarArticulo() {
    // Clears the article and both forms of its description, but leaves quantity, price and
    // discount alone. Used when the user declines an inactive article.
    Producto->SetValor(0);
    ProductoAux->SetValor(QString());
    Descripcion->SetValor(QString());
    DescripcionExtensa->SetText(QString());
    ProductoAux->setFocus();
}

void TF104::ProductoAuxSalidaconCambio() {
    // The mark set on leaving the box is cleared whether or not an article is found; otherwise a
    // wrong code would also hold back the next store. The article is loaded only if
    // ArticuloTecleado returns true.
    articuloPorLeer_ = false;
    if (ArticuloTecleado(ProductoAux, Producto, Descripcion, DescripcionExtensa, *SeleccionArticulo, FicSeleccionArt,
                         QStringLiteral("FicSeleccionArt_104"), true))
        CargarArticulo();
}

void TF104::ProductoSalidaconCambio() {
    articuloPorLeer_ = false;
    if (ArticuloDelNumero(ProductoAux, Producto)) CargarArticulo();
}

void TF104::BotonBusquedaAvanzadaArticulosClick() {
    // An article picked in the search window follows the same path as a number typed in Producto,
    // so the loading rules exist once.
    if (ArticuloBuscado(Producto)) ProductoSalidaconCambio();
}

void TF104::CargarArticulo() {
    // Customer, date and quantity go into the lookup along with the article, so they should be
    // entered before it; changing the customer or date later does not reload lines already
    // entered.
    const DatosArticuloVenta d = DatosArticuloLinea(Producto->Valor().toInt(), Cliente->Valor().toInt(), 0,
                                                    Fecha->Valor().toInt(), Cantidad->Valor().toDouble());
    if (!d.Existe) return;
    if (d.Inactivo && !ui::Avisos().Confirmar(QStringLiteral("El artículo seleccionado no se encuentra activo"), kSeguir, false)) {
        LimpiarArticulo();
        return;
    }
    Descripcion->SetValor(d.Descripcion);
    DescripcionExtensa->SetText(d.DescripcionExtensa);
    PrecioBruto->SetValor(d.PrecioBruto);
    // A discount of zero counts as "none found" and leaves what the box holds, so one typed
    // earlier survives. RecalcularDescuento applies the same rule.
    if (d.Descuento != 0) DescuentoDetalle->SetValor(d.Descuento);
    CalcularLinea();
    // An article marked Manual sends the cursor to the description, or to the memo if that is in
    // use; any other goes straight to the quantity. The cast gives both branches of the choice a
    // common pointer type.
    if (d.Manual)
        (ParametrosActual().VentasConMemo ? static_cast<QWidget*>(DescripcionExtensa) : Descripcion)->setFocus();
    else
        Cantidad->setFocus();
}

void TF104::RecalcularDescuento() {
    // Looks only for the discount again, because it can vary with the quantity; the gross price
    // stays as loaded or typed. The line is recalculated even if no discount was found, since the
    // quantity itself has changed.
    const double d = DescuentoLineaVenta(Cliente->Valor().toInt(), 0, Fecha->Valor().toInt(), Producto->Valor().toInt(),
                                         Cantidad->Valor().toDouble());
    if (d != 0) DescuentoDetalle->SetValor(d);
    CalcularLinea();
}

void TF104::CantidadSalidaconCambio() {
    RecalcularDescuento();
    CalcularTotales();
}

void TF104::CalcularLinea() {
    const double q = Cantidad->Valor().toDouble(), bruto = PrecioBruto->Valor().toDouble();
    // An empty line stays empty: nothing is written into it.
    if (q == 0 && bruto == 0 && Producto->Valor().toInt() == 0 && PrecioNeto->Text().isEmpty()) return;
    const ImportesLinea i = CalcularImportesLinea(bruto, q, DescuentoDetalle->Valor().toDouble(), 0, 0, false);
    PrecioNeto->SetValor(i.PrecioNeto);
    // Gross amount and discount go into hidden fields of the line, which CalcularTotales adds up
    // over the whole invoice. The net price and total are the visible part of the same
    // calculation.
    BrutoDetalle->SetValor(i.ImporteBruto);
    ImporteDescuentoDetalle->SetValor(i.ImporteDescuento);
    TotalDetalle->SetValor(i.Total);
}

void TF104::CalcularTotales() {
    double bruto = 0, dto = 0;
    // Without an open table of lines both sums stay at zero, so the strip shows zeros and not the
    // figures of the invoice before.
    if (db::TTablaMemoria* d = Barra1->FicheroDetalle[1].get(); d && d->Active()) {
        bruto = Barra1->Calculo(1, BrutoDetalle);
        dto = Barra1->Calculo(1, ImporteDescuentoDetalle);
    }
    // Each step is rounded before the next uses it, so the boxes agree with each other to the cent
    // shown. With 200 gross, 20 of line discounts and 5 % for the customer, the customer's
    // discount is 5 % of 180, or 9, and the net amount is 171. The percentage applies after the
    // line discounts, not to the gross.
    const double impbru = RedondearImporte(bruto), dtoart = RedondearImporte(dto);
    const double dtocli = RedondearImporte((impbru - dtoart) * DescuentoCliente->Valor().toDouble() / 100);
    const double neto = RedondearImporte(impbru - dtoart - dtocli);
    ImporteBruto->SetValor(impbru);
    DescuentoLineas->SetValor(dtoart);
    DescuentoCte->SetValor(dtocli);
    ImporteNeto->SetValor(neto);
    Totalfactura->SetValor(RedondearImporte(neto));
}

void TF104::AntesdeGrabarLinea(bool& NoGrabar) {
    // An article code just typed is read after this store: the line waits.
    if (articuloPorLeer_) {
        // The mark is dropped with the refusal, so it holds back one store only and the next
        // attempt goes on to the checks below.
        articuloPorLeer_ = false;
        NoGrabar = true;
        return;
    }
    // An empty line is refused without a message, because storing can be triggered by merely
    // passing through the entry. It is tested before the missing description, which does bring up
    // a notice.
    if (ComprobarLineaTecleada(ProductoAux, Producto, Descripcion, Cantidad, PrecioBruto) == EstadoLinea::Vacia) {
        NoGrabar = true;  // nothing typed: not a line
        return;
    }
    if (ParametrosActual().VentasConMemo && Descripcion->Text().trimmed().isEmpty())
        Descripcion->SetValor(DescripcionExtensa->Text().section(u'\n', 0, 0).trimmed().left(50));
    if (ComprobarLineaTecleada(ProductoAux, Producto, Descripcion, Cantidad, PrecioBruto) == EstadoLinea::SinDescripcion) {
        ui::Avisos().Aviso(QStringLiteral("Faltan datos para grabar la línea"), QString());
        NoGrabar = true;
        Descripcion->setFocus();
        return;
    }
    // Recalculates once more, so the amounts stored, hidden ones included, match the quantity,
    // price and discount now on screen even if the last box was not left.
    CalcularLinea();
}

}  // namespace vkt
