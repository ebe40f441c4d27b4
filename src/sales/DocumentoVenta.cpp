// The shared layout and rules of the sales document forms.
#include "sales/DocumentoVenta.h"

#include <algorithm>
#include <tuple>

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "data/TablasFichero.h"
#include "masters/FormularioBusquedaArticulos.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraLineas.h"
#include "rules/AyudasDocumento.h"
#include "rules/DatosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"
#include "sales/AyudasVenta.h"
#include "sales/EventosDocumento.h"
#include "sales/FormularioAvisos.h"
#include "sales/LineasVenta.h"
#include "sales/NecesidadesPedido.h"
#include "sales/TF16Comun.h"

namespace vkt {

namespace {

// The stock label over the lines grid, and the gap under it; the last-sale
// panel stands from the label's foot to the grid, which starts lower then.
constexpr int kAnchoExistencias = 400, kAltoExistencias = 18, kBajoExistencias = 4;
// The panel takes over the 4 pixel gap under the label and 50 more, 54 in all, so a change to
// kBajoExistencias moves its height too.
constexpr int kAltoUltimaVenta = kBajoExistencias + 50;

}  // namespace

using f16::EnteroLeido;
using f16::RealLeido;
using f16::TextoLeido;
using f16::CampoLeido;

// The configuration is moved in and no control is made here. Construir makes them from it, so a
// method that touches a control needs Construir to have run first.
TDocumentoVenta::TDocumentoVenta(QWidget* padre, ConfiguracionDocumento c)
    : TFormulario(padre), Configuracion(std::move(c)) {}

// Construir installs the form as an event filter on the whole application, so it is taken off
// before the members eventFilter reads are destroyed. qApp is null once the application object has
// gone.
TDocumentoVenta::~TDocumentoVenta() {
    if (qApp) qApp->removeEventFilter(this);
}

// The key is the database field, such as "TOT", not the control's name. Null comes back for a
// field the form does not have, which callers use to tell whether a document keeps, say, a series.
TEntrada* TDocumentoVenta::CampoCabecera(const QString& c) const {
    const auto i = cabecera_.find(c);
    return i == cabecera_.end() ? nullptr : i->second;
}
std::vector<ConfiguracionDocumento::Columna> ColumnasLineasDocumento(int AnchoDescripcion, bool ConCoste) {
    std::vector<ConfiguracionDocumento::Columna> c = {
        {"NUMCLA", "Artículo", 140}, {"DES", "Descripción", AnchoDescripcion}, {"CAN", "Unidades", 70},
        {"PREBRU", "Precio Bruto", 80}, {"PORDTO", "% Dto.", 60},           {"PRENET", "Precio Neto", 80}};
    // The cost column goes in between the net price and the amount, so "TOT" is the last column
    // both with it (8 columns) and without it (7).
    if (ConCoste) c.push_back({"COS", "Precio Coste", 80});
    c.push_back({"TOT", "Importe", 80});
    return c;
}

BotonesBarra BotonesCabeceraDocumento(std::vector<BotonBarra> Propios) {
    BotonesBarra b{1, 2, 0, 3, {{1, "Diskette", "Grabar registro"}, {2, "Borrado", "Borrar registro"},
                                {3, "Nuevo", "Insertar nuevo registro"}}};
    // The form's own buttons follow the three standard ones, which hold the numbers 1 to 3; own
    // buttons numbered from 4 up stay distinct from them.
    b.Botones.insert(b.Botones.end(), Propios.begin(), Propios.end());
    return b;
}

// Button 3 goes with the OnFuncion handler set in Construir, which calls InsertarLinea for
// function 3. Change one number and the other has to follow.
BotonesBarra BotonesLineasDocumento(const char* PistaInsertar) {
    return {0, 1, 0, 2,
            {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}, {3, "Insertar", PistaInsertar}}};
}

// Fills what the sales forms have in common. Members not set here, such as AnchoCuaderno or
// SeriePropuesta, keep the defaults of ConfiguracionDocumento until the caller sets them. Paginas
// carries bare pointers, so its texts must outlive the configuration, as literals do.
ConfiguracionDocumento ConfiguracionVenta(int FicheroCabecera, int FicheroLineas, int PosicionAviso,
                                          const char* SeleccionArticulos, std::vector<const char*> Paginas,
                                          int AnchoDescripcion, bool ConCoste, std::vector<BotonBarra> Botones1,
                                          const char* PistaInsertar) {
    ConfiguracionDocumento c;
    c.FicheroCabecera = FicheroCabecera;
    c.FicheroLineas = FicheroLineas;
    c.PosicionAviso = PosicionAviso;
    c.SeleccionArticulos = SeleccionArticulos;
    c.Paginas = std::move(Paginas);
    c.Columnas = ColumnasLineasDocumento(AnchoDescripcion, ConCoste);
    c.Botones1 = BotonesCabeceraDocumento(std::move(Botones1));
    c.Botones2 = BotonesLineasDocumento(PistaInsertar);
    return c;
}

// The counterpart of CampoCabecera for the fields of the detail bar, also keyed by database field
// and null when there is none.
TEntrada* TDocumentoVenta::CampoLinea(const QString& c) const {
    const auto i = lineas_.find(c);
    return i == lineas_.end() ? nullptr : i->second;
}

// The table belongs to Barra1, so the pointer is for immediate use and not to be kept. Null covers
// three cases, no bar yet, no table and a table not open, and callers take it as a document
// without lines.
db::TTablaMemoria* TDocumentoVenta::LineasMemoria() const {
    db::TTablaMemoria* d = Barra1 ? Barra1->FicheroDetalle[1].get() : nullptr;
    return d && d->Active() ? d : nullptr;
}

// Works in a fixed order: the frame and bars, the controls out of the table of fields, the member
// pointers to them, the placing of the line entry, the events, and last what the modules show.
// Later steps use the pointers set by earlier ones, so a new control has to be fetched before it
// is placed or connected.
void TDocumentoVenta::Construir(const std::vector<CampoFormulario>& Campos) {
    const RParametrosActual& p = ParametrosActual();
    resize(Configuracion.Ancho, std::max(Configuracion.AltoMinimo, AlturaVentana(8, 1) - 28));
    // The document frame with the image tabs of the pages over the notebook
    // and the totals: a strip at the bottom, or a block beside a notebook of
    // a set width.
    TableroTotales = new QFrame(this);
    TableroTotales->setObjectName(QStringLiteral("TableroTotales"));
    TableroTotales->setFrameShape(QFrame::StyledPanel);
    if (Configuracion.AnchoCuaderno <= 0) TableroTotales->setFixedHeight(52);
    OpcionesMarco marco;
    marco.Paginas = Configuracion.Paginas;
    marco.Pie = TableroTotales;
    marco.AnchoCuaderno = Configuracion.AnchoCuaderno;
    const MarcoDocumento m = CrearMarcoDocumento(this, Configuracion.FicheroCabecera, Configuracion.FicheroLineas,
                                                 Configuracion.Columnas, marco);
    Barra1 = m.Cabecera, PanelPrincipal = m.PanelPrincipal, Cuaderno = m.Cuaderno;
    Barra2 = m.Lineas, Tabla1 = m.Tabla, Pestanas = m.Pestanas;
    for (QPushButton* b : Pestanas) {
        // The page number is read from the button now and captured by value, so the click needs
        // neither the loop variable nor the property later. Clicks and the bar's own page changes
        // both end in Barra1Cuaderno.
        const int n = b->property("Tag").toInt();
        connect(b, &QPushButton::clicked, this, [this, n] { Barra1Cuaderno(n); });
    }
    Barra1->OnCuaderno = [this](QObject*, unsigned char pg) { Barra1Cuaderno(pg); };
    QWidget* detalle = m.Detalle;

    Controles = CrearCampos(PanelPrincipal, Cuaderno, Campos, {TableroTotales});
    // The field of a code is the one the bar writes; a second display that
    // only repeats it is no field of the code.
    for (const bool segundas : {false, true})
        for (const CampoFormulario& c : Campos) {
            // The maps keep the first control stored for a field, since emplace does not replace.
            // Fields that take input go in on the first pass and show-only ones on the second, so
            // with two controls on one field the input one wins, whatever their order in Campos.
            TEntrada* e = Controles.Entradas.value(QString::fromLatin1(c.Nombre));
            if (!e || bool(c.Marcas & McSoloMostrar) != segundas) continue;
            // Bar 1 is the header; any other number, further bars of the form included, is marked
            // as detail.
            e->TipodeBarra = c.Barra == 1 ? Maestro : Detalle;
            // The rows of a form's own further bars are the form's business.
            if (c.Barra <= 2) (c.Barra == 1 ? cabecera_ : lineas_).emplace(e->Field, e);
        }
    // A Clave of 0 means the field is no key. The others are given to their bar under that number,
    // the same numbering SalidaCampoClave is called with further down.
    for (const CampoFormulario& c : Campos)
        if (c.Clave && (c.Barra == 1 || c.Barra == 2))
            (c.Barra == 1 ? Barra1 : Barra2)->SetCampoClave(c.Clave, Controles[c.Nombre]);

    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    Ano = e("Ano"), Codigo = e("Codigo"), Fecha = e("Fecha"), Cliente = e("Cliente"), FormaPago = e("FormaPago");
    DescuentoCliente = e("DescuentoCliente"), Obra = e("Obra");
    // A document without delivery addresses, representative or carriage
    // (quotations) has no such controls in its table.
    const auto opcional = [this](const char* n) { return Controles.Entradas.value(QString::fromLatin1(n)); };
    // Controls fetched through opcional are null when the form's table lacks them. Code that uses
    // them tests the pointer, or is connected only where the control exists, as with the year and
    // series handlers.
    NDireccion = opcional("NDireccion"), Serie = opcional("Serie");
    NIFCliente = e("NIFCliente"), NombreCliente = e("NombreCliente"), DireccionCliente = e("DireccionCliente");
    DireccionCliente2 = e("DireccionCliente2"), PostalCliente = e("PostalCliente");
    PoblacionCliente = e("PoblacionCliente"), ProvinciaCliente = e("ProvinciaCliente");
    Telefono = e("Telefono"), Fax = e("Fax");
    DireccionExtensa = Controles.Memoria(QStringLiteral("DireccionExtensa"));
    Representante = opcional("Representante"), Comision = opcional("Comision");
    TipoPortes = opcional("TipoPortes"), ImportePortes = opcional("ImportePortes"), IVAPortes = opcional("IVAPortes");
    TotalPortes = opcional("TotalPortes");
    GrupoRepresentante = Controles.Grupos.value(QStringLiteral("GrupoRepresentante"));
    GrupoPortes = Controles.Grupos.value(QStringLiteral("GrupoPortes"));
    // The carriage and the representative are whole or absent.
    if (Representante) Controles.Exigir({"Comision", "GrupoRepresentante"});
    // Later code tests TipoPortes alone before it touches the carriage amount and its VAT type,
    // and that rests on this line.
    if (TipoPortes) Controles.Exigir({"ImportePortes", "IVAPortes", "TotalPortes", "GrupoPortes"});
    ImporteBruto = e("ImporteBruto"), DescuentoLineas = e("DescuentoLineas"), DescuentoCte = e("DescuentoCte");
    ImporteNeto = e("ImporteNeto"), TotalEcotasa = e("TotalEcotasa");
    BaseImponibletotal = e("BaseImponibletotal"), TotalIVA = e("TotalIVA"), TotalRecargo = e("TotalRecargo");
    for (int g = 0; g < MaxGruposIVA; ++g) {
        const QString n = QString::number(g + 1);
        Base[g] = Controles["Base" + n];
        // Groups count from 0 here and from 1 in the control names, and the fourth is spelt
        // differently: g = 0 gives "PorcentajeIVA1", g = 3 gives "PorcentajeIva4". The same goes
        // for the CuotaIVA names below.
        PorcentajeIVA[g] = Controles[(g == 3 ? "PorcentajeIva" : "PorcentajeIVA") + n];
        CuotaIVA[g] = Controles[(g == 3 ? "CuotaIva" : "CuotaIVA") + n];
        PorcentajeRecargo[g] = Controles["PorcentajeRecargo" + n];
        CuotaRecargo[g] = Controles["CuotaRecargo" + n];
    }
    // Found by its field and not by its control name, so the maps must be filled by now. A form
    // without a total is refused with an exception instead of failing later on a null pointer.
    TotalDocumento = CampoCabecera(QStringLiteral("TOT"));
    if (!TotalDocumento) throw ErrorControlFormulario(objectName(), QStringLiteral("TOT"));
    Linea = e("Linea"), ProductoAux = e("ProductoAux"), Producto = e("Producto"), Descripcion = e("Descripcion");
    TipoIVA = e("TipoIVA"), Cantidad = e("Cantidad"), PrecioBruto = e("PrecioBruto");
    DescuentoDetalle = e("DescuentoDetalle"), PrecioNeto = e("PrecioNeto"), TotalDetalle = e("TotalDetalle");
    BrutoDetalle = e("BrutoDetalle"), ImporteDescuentoDetalle = e("ImporteDescuentoDetalle");
    // Kits are sold on the delivery notes, orders and quotations only.
    CodigoBarras = e("CodigoBarras"), ProductoKit = opcional("ProductoKit"), PorEcotasa = e("PorEcotasa");
    FijoEcotasa = e("FijoEcotasa"), Ecotasa = e("Ecotasa"), FechaDetalle = e("FechaDetalle");
    ClienteDetalle = e("ClienteDetalle");
    DescripcionExtensa = Controles.Memoria(QStringLiteral("DescripcionExtensa"));
    DescripcionExtensa->TipodeBarra = TMemoria::meDetalle;
    if (TipoPortes) {
        TipoPortes->TabladeOpciones = 14;
        TipoPortes->EntradaenCombo();
    }

    // The line entry panel: the detail bar at its left, the line's fields in
    // one row with their captions above, the grid under them.
    DescuentoDetalle->UltimoDetalle = true;
    EtiExistencias = new QLabel(detalle);
    EtiExistencias->setObjectName(QStringLiteral("EtiExistencias"));
    EtiExistencias->setFixedSize(kAnchoExistencias, kAltoExistencias);
    EtiExistencias->setCursor(Qt::PointingHandCursor);
    {
        // Its line keeps its room while it is hidden.
        QSizePolicy s = EtiExistencias->sizePolicy();
        s.setRetainSizeWhenHidden(true);
        EtiExistencias->setSizePolicy(s);
    }
    EtiExistencias->setVisible(false);
    // The stock label stands right over the grid.
    const int arribaGrid = ArribaRejilla();
    // The label's 18 pixels and the 4 under it come off the height given to the entry row and are
    // put back by Encima. With the grid at 150, the row gets 128, the label ends at 146 and the
    // grid still starts at 150.
    SitioLineas sitio{Configuracion.AltoBarraLineas, arribaGrid - kAltoExistencias - kBajoExistencias,
                      Configuracion.AnchoLineas};
    sitio.Encima = {{0, EtiExistencias}, {kBajoExistencias, nullptr}}, sitio.Separacion = 0;
    DisposicionLineas = ColocarLineas(detalle, Barra2, Tabla1, sitio);
    if (Configuracion.BusquedaAvanzada) {
        BotonBusquedaAvanzadaArticulos = new QPushButton(QStringLiteral("..."), detalle);
        BotonBusquedaAvanzadaArticulos->setObjectName(QStringLiteral("BotonBusquedaAvanzadaArticulos"));
        BotonBusquedaAvanzadaArticulos->setToolTip(QStringLiteral("Búsqueda avanzada de artículos"));
        // A click on a button that takes no focus leaves the cursor in the field being typed, so
        // that field's exit rules do not run before the search opens.
        BotonBusquedaAvanzadaArticulos->setFocusPolicy(Qt::NoFocus);
        // Position and height are copied from ProductoAux, one pixel to its right, so this has to
        // come after ColocarLineas has laid out the line.
        BotonBusquedaAvanzadaArticulos->setGeometry(ProductoAux->x() + ProductoAux->width() + 1, ProductoAux->y(), 22,
                                                    ProductoAux->height());
        connect(BotonBusquedaAvanzadaArticulos, &QPushButton::clicked, this,
                [this] { BotonBusquedaAvanzadaArticulosClick(); });
    }

    // The customer and the article lists offer the active ones.
    const QString activos = FiltroActivos(1);
    for (TEntradaConsulta* c : {Controles.Consulta(QStringLiteral("Cliente")), Controles.Consulta(QStringLiteral("Producto"))})
        c->OnPulsaBoton = [c, activos](QObject*) { c->SQLGrid = activos; };
    static_cast<TEntradaConsulta*>(Obra)->OnPulsaBoton = [this](QObject*) { ObraPulsaBoton(); };

    SeleccionArticulo = CrearSeleccionArticulo(this);

    Barra1->CampoFoco = Cliente;
    Barra2->CampoFoco = ProductoAux;
    Barra1->Botones = LineasBotones(Configuracion.Botones1);
    Barra2->Botones = LineasBotones(Configuracion.Botones2);
    Barra1->SetConstruir(true);
    Barra2->SetConstruir(true);

    // shared events
    ConectarEventosCabecera(Barra1, this);
    // AnoSalidaconCambio and SerieSalidaconCambio use Serie without testing it; connecting them
    // inside this condition is what makes that hold.
    if (Serie) {
        Ano->OnSalidaconCambio = [this](QObject*) { AnoSalidaconCambio(); };
        Serie->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(); };
    }
    Cliente->OnSalidaconCambio = [this](QObject*) { ClienteSalidaconCambio(); };
    if (Configuracion.ClienteConIntro) Cliente->OnExit = [this](QObject*) { ClienteExit(); };
    Fecha->OnSalidaconCambio = [this](QObject*) { FechaSalidaconCambio(); };
    DescuentoCliente->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    if (NDireccion) NDireccion->OnSalidaconCambio = [this](QObject*) { NDireccionSalidaconCambio(); };
    PostalCliente->OnSalidaconCambio = [this](QObject*) { PostalClienteSalidaconCambio(); };
    PoblacionCliente->OnSalidaconCambio = [this](QObject*) { PoblacionClienteSalidaconCambio(); };
    if (Representante) Representante->OnSalidaconCambio = [this](QObject*) { RepresentanteSalidaconCambio(); };
    Obra->OnSalidaconCambio = [this](QObject*) { ObraSalidaconCambio(); };
    if (TipoPortes) {
        TipoPortes->OnSalidaconCambio = [this](QObject*) { TipoPortesSalidaconCambio(); };
        ImportePortes->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
        IVAPortes->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    }
    ProductoAux->OnSalidaconCambio = [this](QObject*) { ProductoAuxSalidaconCambio(); };
    ProductoAux->OnExit = [this](QObject*) { ProductoAuxExit(); };
    Producto->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };
    // Leaving the field marks the article as typed but not yet read. AntesdeGrabarLinea holds back
    // a store while the mark stands, and ProductoSalidaconCambio clears it when it reads the
    // article.
    Producto->OnExit = [this](QObject*) { articuloPorLeer_ = Producto->Cambiado() && Producto->Valor().toInt() != 0; };
    // Leaving the quantity recalculates the line even if it did not change; a change also checks
    // the stock, looks up the discount again and redoes the totals.
    Cantidad->OnExit = [this](QObject*) { CalcularLinea(); };
    Cantidad->OnSalidaconCambio = [this](QObject*) { CantidadSalidaconCambio(); };
    DescuentoDetalle->OnExit = [this](QObject*) {
        CalcularLinea();
        CalcularTotales();
    };
    TipoIVA->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    DescripcionExtensa->OnExit = [this](QObject*) { DescripcionExtensaExit(); };
    Barra2->OnAntesdeGrabar = [this](QObject*, bool& no) { AntesdeGrabarLinea(no); };
    Barra2->OnNuevo = [this](QObject*) { Barra2Nuevo(); };
    Barra2->OnBorrar = [this](QObject*) { Barra2Borrar(); };
    Barra2->OnDespuesdeLeer = [this](QObject*) { Barra2DespuesdeLeer(); };
    Barra2->OnFuncion = [this](QObject*, unsigned char f) {
        if (f == 3) InsertarLinea();
    };
    // Seen before the bar's own key handling.
    if (qApp) qApp->installEventFilter(this);

    // What the modules in use show.
    if (Representante) {
        GrupoRepresentante->setVisible(p.SIRepresentantes);
        // The commission box needs both the representatives module and TipoComision 1. In that
        // type the name beside the representative is 60 narrower, 250 against 310.
        Comision->setVisible(p.SIRepresentantes && p.TipoComision == 1);
        static_cast<TEntradaConsulta*>(Representante)->SetWidthSalida(p.TipoComision == 1 ? 250 : 310);
    }
    if (TipoPortes) {
        if (!p.SiTransporte) GrupoPortes->setVisible(false);
        // The amount and its VAT type start hidden even with the transport module on;
        // TipoPortesSalidaconCambio shows them when the carriage type is 2.
        ImportePortes->setVisible(false);
        IVAPortes->setVisible(false);
        TotalPortes->setVisible(p.SiTransporte);
    }
    TotalEcotasa->setVisible(p.SiEcotasa);
    ImporteNeto->setVisible(p.SiEcotasa || (TipoPortes && p.SiTransporte));
    // One of the two descriptions is on screen, never both. The hidden short one is still in use
    // with the memo, as DescripcionExtensaExit fills it from the memo's first line.
    Descripcion->setVisible(!p.VentasConMemo);
    DescripcionExtensa->setVisible(p.VentasConMemo);
    Controles.Etiqueta(QStringLiteral("DescripcionExtensa"))->setVisible(p.VentasConMemo);
    // Stays hidden but is not idle: CopiarDatosCliente and CargarCabeceraDocumento still load the
    // extended address into it.
    DireccionExtensa->setVisible(false);
    // The header is as high as the rows the modules leave in it.
    AjustarAltoPanel(PanelPrincipal);
}

// Follows the same parameter that swaps the short description for the memo in Construir, so the
// grid's top always fits the description shown.
int TDocumentoVenta::ArribaRejilla() const {
    return ParametrosActual().VentasConMemo ? Configuracion.ArribaLineasMemo : Configuracion.ArribaLineas;
}

// Needs Construir to have run, since DisposicionLineas is assigned there. The panel starts hidden
// and keeps its width, but its height is forced to kAltoUltimaVenta.
void TDocumentoVenta::ColocarUltimasVentas(QWidget* G, bool Reservar) {
    G->setVisible(false);
    G->setFixedSize(G->width(), kAltoUltimaVenta);
    DisposicionLineas.PonerSobreTabla(G, Reservar);
}

void TDocumentoVenta::PonerBajoLineas(QWidget* Panel) { DisposicionLineas.PonerBajo(Panel); }

// Packs the total boxes against the right edge, keeping their left to right order. Only direct
// children of the strip count, and fewer than two are left where they are. Hidden boxes are
// resized but neither moved nor given room, so this must run after the modules have settled what
// is shown.
void TDocumentoVenta::CerrarTotales() {
    QList<TEntrada*> cajas = TableroTotales->findChildren<TEntrada*>(QString(), Qt::FindDirectChildrenOnly);
    if (cajas.size() < 2) return;
    std::sort(cajas.begin(), cajas.end(), [](TEntrada* a, TEntrada* b) { return a->x() > b->x(); });
    // Each box shows its largest amount whole; only when the modules show
    // more boxes than the window holds at that width do they narrow.
    const int mostradas = int(std::count_if(cajas.begin(), cajas.end(), [](TEntrada* c) { return !c->isHidden(); }));
    // With a width of 1008 and 10 boxes shown, (1008 - 8) / 10 allows steps of 100; the step is
    // the smaller of that and kAnchoTotal + 4. A step narrowed to 100 gives an edit of at most 98.
    // The max with 1 avoids a division by zero when every box is hidden.
    const int paso = std::min(kAnchoTotal + 4, (width() - 8) / std::max(1, mostradas));
    int x = width() - 8;
    for (TEntrada* c : cajas) {
        c->SetEdicionWidth(std::min(kAnchoTotal, paso - 2));
        if (!c->isHidden()) {
            x -= paso;
            c->move(x, c->y());
        }
    }
}

// Asunto and Mail are handed over as they stand, so they must be set before the call. Copias is
// passed on by reference to ElegirSalidaDocumento, whose result is returned.
report::Salida TDocumentoVenta::ElegirSalida(TFormularioDocumentos_2015& d, int& Copias) {
    d.Asunto = Asunto;
    d.Mail = Mail;
    d.NoCopias = true;
    return ElegirSalidaDocumento(d, DialogoSalida, Copias);
}

// The search control is never shown itself. It looks in the form's header file by year and number
// and gives the name. The form is its parent and so deletes it. Construir must have run, because
// the year is taken from the Ano field.
TEntradaConsulta* TDocumentoVenta::CrearBusqueda(const char* Nombre, const char* Titulo, const QString& Columnas) {
    auto* b = new TEntradaConsulta(this);
    b->setObjectName(QString::fromLatin1(Nombre));
    b->SetTitulo(QString::fromUtf8(Titulo));
    b->FicheroSalida = Configuracion.FicheroCabecera;
    b->CampoEntrada1 = QStringLiteral("ANO");
    b->CampoEntrada2 = QStringLiteral("COD");
    b->CampoSalida1 = QStringLiteral("NOM");
    b->EntradaSegundaCampo = Ano;
    b->CamposGrid = Columnas;
    b->setVisible(false);
    return b;
}

// Moves to the next or previous document and tells whether one was loaded. False means that the
// user chose to stay with unsaved changes, or that there was nothing stored to go to; the number
// on screen is then untouched.
bool TDocumentoVenta::LeerDocumentoVecino(bool Siguiente, bool Modificado) {
    if (Modificado &&
        !ui::Avisos().Confirmar(QStringLiteral("El Registro se ha modificado y no ha realizar la grabación"),
                                Siguiente ? QStringLiteral("¿Confirma ir al registro Siguiente?")
                                          : QStringLiteral("¿Confirma ir al registro anterior?"),
                                false))
        return false;
    // Documents kept by series look within the series on screen.
    TEntrada* serie = CampoCabecera(QStringLiteral("SER"));
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = serie ? serie->Text().trimmed() : QString();
    // Nothing before: number 1 of the series (a document without series
    // stays on its own); nothing after: the same number.
    const int otro = DocumentoVecino(Configuracion.FicheroCabecera, ano, serie ? &ser : nullptr, cod, Siguiente);
    // An unchanged number is ambiguous: the last stored document, or a number typed and never
    // stored. On 7 with nothing after it, 7 is read to find out; if it is stored it is loaded
    // again, if not the result is false. A different number needs no such check.
    const int fichero = Configuracion.FicheroCabecera;
    if (otro == cod && !(serie ? LeerRegistro3(fichero, ano, ser, cod) : LeerRegistro2(fichero, ano, cod)))
        return false;  // nothing stored there
    Codigo->SetValor(otro);
    // The number is key 3 where a series stands between it and the year, and key 2 otherwise.
    Barra1->SalidaCampoClave(serie ? 3 : 2, Codigo);
    return true;
}

void TDocumentoVenta::showEvent(QShowEvent* ev) {
    TFormulario::showEvent(ev);
    // The flag is lowered before FormActivate so that another show event raised meanwhile does not
    // run the start twice. The tabs are prepared last because FormActivate may still change which
    // pages are visible.
    if (PrimerPaso) {
        PrimerPaso = false;
        FormActivate();
        PrepararPestanas();
    }
}

// The filter sits on the application and so sees the events of every window; hence the checks that
// the focus is in this one. A click on the stock label works out the figure, which
// Barra2DespuesdeLeer leaves as a question mark.
bool TDocumentoVenta::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Evento->type() == QEvent::MouseButtonPress && Objeto == EtiExistencias) MostrarExistencias();
    // Only an Enter typed in the article code (and, where the form asks, the
    // customer) keeps the focus on it when empty.
    if (Evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(Evento)->key();
        QWidget* foco = QApplication::focusWidget();
        const bool campo = foco && ProductoAux &&
                           (ProductoAux->isAncestorOf(foco) ||
                            (Configuracion.ClienteConIntro && Cliente && Cliente->isAncestorOf(foco)));
        const bool intro = k == Qt::Key_Return || k == Qt::Key_Enter;
        // Assigned at every key press, not just raised, so a Tab typed after an Enter clears it.
        // ClienteExit and ProductoAuxExit then know whether the last key was an Enter in their
        // field.
        salidaConIntro_ = intro && campo && foco->window() == window();
        // Returning true swallows the Enter, so the field does not handle it a second time after
        // IntroEnTipoIVA has dealt with it.
        if (intro && foco && foco->window() == window() && IntroEnTipoIVA()) return true;
    } else if (Evento->type() == QEvent::MouseButtonPress) {
        // Leaving a field with the mouse must not hold the cursor there, even if an Enter came
        // before.
        salidaConIntro_ = false;
    }
    return TFormulario::eventFilter(Objeto, Evento);
}

// ---------------------------------------------------------------- pages

void TDocumentoVenta::Barra1Cuaderno(int Pagina) {
    // Changing the page or moving the focus can lead back here through the bar's OnCuaderno, and
    // cambiandoPagina_ stops that second call. Page numbers outside the notebook are ignored.
    if (cambiandoPagina_ || Pagina < 0 || Pagina >= Cuaderno->count()) return;
    // A page the modules in use leave out shows the customer's page.
    if (!Cuaderno->isTabVisible(Pagina) && Pagina != 1 && Cuaderno->count() > 1) Pagina = 1;
    cambiandoPagina_ = true;
    Cuaderno->setCurrentIndex(Pagina);
    PaginaAnt = Pagina;
    // The first page puts the cursor on the article once a customer is set, and on the customer
    // before that. Pages from the third on go to the field FENTP if the header has one and
    // otherwise leave the focus alone.
    if (Pagina == 0) (Cliente->Valor().toInt() != 0 ? static_cast<QWidget*>(ProductoAux) : Cliente)->setFocus();
    else if (Pagina == 1) NIFCliente->setFocus();
    else if (TEntrada* f = CampoCabecera(QStringLiteral("FENTP"))) f->setFocus();
    cambiandoPagina_ = false;
    PrepararPestanas();
}

void TDocumentoVenta::PrepararPestanas() {
    for (size_t i = 0; i < Pestanas.size(); ++i) {
        Pestanas[i]->setVisible(Cuaderno->isTabVisible(int(i)));
        Pestanas[i]->setChecked(Cuaderno->currentIndex() == int(i));
        // The object name carries the state: with the first of three pages open they are
        // Pestana0ON, Pestana1OFF and Pestana2OFF. A search for a tab by name has to allow for
        // both endings.
        Pestanas[i]->setObjectName(QStringLiteral("Pestana%1%2").arg(i).arg(
            Cuaderno->currentIndex() == int(i) ? QStringLiteral("ON") : QStringLiteral("OFF")));
    }
}

// ---------------------------------------------------------------- customer

void TDocumentoVenta::CopiarDatosCliente() {
    // The qualifier is needed because this method hides the free function of the same name. No
    // customer number is passed; both callers read the customer in file 10 just before. The tax
    // regime returned is kept for CalcularTotales.
    RegimenFiscal = vkt::CopiarDatosCliente({DireccionCliente, DireccionCliente2, PostalCliente, PoblacionCliente,
                                             ProvinciaCliente, NIFCliente, NombreCliente, Telefono, Fax,
                                             DescuentoCliente, FormaPago, DireccionExtensa});
}

void TDocumentoVenta::ClienteSalidaconCambio() {
    const int cli = Cliente->Valor().toInt();
    // An unknown customer also drops the tax regime of the previous one, and the totals are redone
    // at once so that they do not go on using it.
    if (!LeerRegistro1(10, cli)) {
        ui::Avisos().Aviso(QStringLiteral("Cliente no codificado"), QString());
        Cliente->SetValor(0);
        Cliente->setFocus();
        RegimenFiscal = 0;
        CalcularTotales();
        return;
    }
    // An asterisk in NOACT marks a customer that is not active. Declining it empties the field and
    // ends here, before any of its data is copied.
    if (TextoLeido(10, "NOACT") == QLatin1String("*") &&
        !ui::Avisos().Confirmar(QStringLiteral("El cliente seleccionado no se encuentra activo"),
                                QStringLiteral("¿Desea seleccionarlo de todos modos?"),
                                Configuracion.ContinuarPropuesto)) {
        Cliente->SetValor(0);
        Cliente->setFocus();
        return;
    }
    // Everything of the customer is taken before the notice window can read
    // other records.
    const QString avi = TextoLeido(10, "AVI");
    QString txtavi;
    LeerCampoMemo(10, QStringLiteral("TXTAVI"), txtavi);
    // Delivery addresses are numbered within their customer, so the number chosen for the previous
    // one would mean a different address now.
    if (NDireccion) NDireccion->SetValor(0);
    CopiarDatosCliente();
    if (Representante && ParametrosActual().SIRepresentantes) {
        // The commission proposed here is the customer's own, COMISI. If the representative is
        // changed by hand, RepresentanteSalidaconCambio replaces it with the PORCOM of that
        // representative.
        Representante->SetValor(EnteroLeido(10, "REP"));
        Comision->SetValor(RealLeido(10, "COMISI"));
    }
    MostrarAvisoCliente(this, avi, Configuracion.PosicionAviso, txtavi);
    CalcularTotales();
}

void TDocumentoVenta::NDireccionSalidaconCambio() {
    if (!NDireccion) return;
    const int cli = Cliente->Valor().toInt(), centro = NDireccion->Valor().toInt();
    if (centro != 0) {
        CopiarDireccionEntrega({DireccionCliente, DireccionCliente2, PostalCliente, PoblacionCliente, ProvinciaCliente,
                                NIFCliente, NombreCliente, Telefono, Fax, DescuentoCliente, FormaPago, DireccionExtensa},
                               cli, centro);
        return;
    }
    // Number 0 stands for the customer's own address. The customer is read again so that
    // everything a delivery address had replaced is put back, the discount included, which is why
    // the totals follow.
    if (LeerRegistro1(10, cli)) {
        CopiarDatosCliente();
        CalcularTotales();
    }
}

void TDocumentoVenta::PostalClienteSalidaconCambio() {
    // The postcode travels as an integer, so 08001 is looked up as 8001. Town and province are
    // both overwritten, whatever was typed in them.
    const auto [poblacion, provincia] = PoblacionProvincia(PostalCliente->Valor().toInt());
    PoblacionCliente->SetValor(poblacion);
    ProvinciaCliente->SetValor(provincia);
}

void TDocumentoVenta::PoblacionClienteSalidaconCambio() {
    try {
        GrabarMunicipio(PostalCliente->Valor().toInt(), 0, PoblacionCliente->Text().trimmed());
    } catch (const db::ErrorBD& e) {
        // The document keeps the town typed; only the shared list misses it.
        ui::Avisos().Aviso(QStringLiteral("No se ha podido grabar la población"), e.Mensaje());
    }
}

void TDocumentoVenta::ObraPulsaBoton() {
    // The customer's number is an integer of the screen: only ever a number.
    const int cli = Cliente->Valor().toInt();
    auto* obra = static_cast<TEntradaConsulta*>(Obra);
    // For customer 25 the filter is "CLI=25"; with no customer it is empty and the list is not
    // narrowed.
    obra->SQLGrid = cli != 0 ? QStringLiteral("CLI=") + QString::number(cli) : QString();
    // A customer with works and sites of its own (data file 53, the file of
    // its special conditions) chooses among them; the others among the works
    // of data file 64.
    if (cli == 0 || !TEntradaConsulta::VentanaConsulta) return;
    try {
        std::unique_ptr<db::TDataSet> q =
            AbrirConsultaFichero(53, QStringLiteral("CLI,COD"), QStringLiteral("COD"), QStringLiteral("CLI=%1").arg(cli));
        // The query serves only to learn whether the customer has rows in file 53, and is closed
        // before any window opens. No rows, or a database error, ends the method and leaves the
        // button to its usual list.
        const bool propias = q && !q->Eof();
        CerrarConsulta(q);
        if (!propias) return;
    } catch (const db::ErrorBD&) {
        return;
    }
    // Set only on this path, where the selection window is opened from here; the returns above do
    // not reach it.
    obra->NoEntrarBoton = true;
    DatosVentanaConsulta d;
    d.Aplicacion = ObtenerAplicacion();
    d.Fichero = 53;
    d.Campos = QStringLiteral("COD(80),NOM(300),CLI(-1)");
    d.CampoClavePrimera = QStringLiteral("CLI");
    d.CampoClaveSegunda = QStringLiteral("COD");
    d.TipoPrimero = int(ecEntero);
    d.TipoSegundo = int(ecEntero);
    d.ValorPrimero = cli;
    d.CodigoLeido = obra->Valor();
    TEntradaConsulta::VentanaConsulta(*obra, d);
    // The key has two parts, customer and number, so the number chosen is looked for in the second
    // code first and in the first one after that. With nothing chosen, or 0, the work already on
    // screen stays.
    const QVariant elegida = d.Codigo2.isValid() && !d.Codigo2.isNull() ? d.Codigo2 : d.Codigo1;
    if (!elegida.isValid() || elegida.isNull() || elegida.toInt() == 0) return;
    obra->SetValor(elegida.toInt());
    ObraSalidaconCambio();
}

void TDocumentoVenta::ObraSalidaconCambio() {
    // Two numberings meet in the document's work: the works and sites of the
    // customer (data file 53, keyed by customer and number, whose special
    // conditions price the lines) and the works run as projects (data file
    // 64, numbered on their own). A number the customer has in 53 is its
    // work, whatever 64 holds under it; otherwise it must be a 64 work of
    // that customer.
    auto* obra = static_cast<TEntradaConsulta*>(Obra);
    const int numero = Obra->Valor().toInt(), cli = Cliente->Valor().toInt();
    // Zero means a document without a work and passes with no message.
    if (numero == 0) return;
    bool propia = false;
    try {
        // The customer's own file is tried first: for customer 25 and work 3, a row (25, 3) in
        // file 53 settles it and file 64 is not read. Without a customer that key cannot be formed
        // and the file is skipped.
        propia = cli != 0 && LeerRegistro2(53, cli, numero);
    } catch (const db::ErrorBD&) {
        propia = false;  // an installation without customers' works
    }
    if (propia) {
        // The name is put in by hand from file 53, since file 64 may hold another work under the
        // same number.
        obra->AsignarCampoSalida(TextoLeido(53, "NOM").trimmed());
        return;
    }
    try {
        if (!LeerRegistro1(64, numero)) {
            ui::Avisos().Aviso(QStringLiteral("Obra inexistente"), QString());
            Obra->SetValor(0);
            Obra->setFocus();
            return;
        }
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
        return;
    }
    // With no customer to compare against, any work that exists in file 64 is accepted.
    if (cli == 0) return;
    if (EnteroLeido(64, "CLI") != cli) {
        ui::Avisos().Aviso(QStringLiteral("La obra indicada no pertenece al cliente"), QString());
        Obra->SetValor(0);
        Obra->setFocus();
    }
}

void TDocumentoVenta::RepresentanteSalidaconCambio() {
    if (!Representante) return;
    const int rep = Representante->Valor().toInt();
    // Clearing the representative clears the commission; a number not found in file 21 leaves the
    // commission as it was.
    if (rep == 0) Comision->SetValor(0.0);
    else if (LeerRegistro1(21, rep)) Comision->SetValor(RealLeido(21, "PORCOM"));
}

void TDocumentoVenta::AnoSalidaconCambio() {
    // SeriePropuesta is a pointer to a member of the parameters: it says which of them holds the
    // usual series for this kind of document. When it is null or that parameter is blank, the user
    // types the series.
    const QString serie =
        Configuracion.SeriePropuesta ? (ParametrosActual().*Configuracion.SeriePropuesta).trimmed() : QString();
    if (serie.isEmpty()) {
        Serie->setFocus();
        return;
    }
    Serie->SetValor(serie);
    Barra1->SalidaCampoClave(2, Serie);
    Barra1Nuevo();
    // FechaSalidaconCambio refuses a date outside the document's year, so for a year other than
    // the current one the cursor goes to the date.
    if (Ano->Valor().toInt() != QDate::currentDate().year()) Fecha->setFocus();
}

void TDocumentoVenta::SerieSalidaconCambio() {
    // The question is asked only for a series that is on file with another type; a series missing
    // from file 15 passes this step without it.
    if (LeerRegistro1(15, Serie->Text().trimmed()) && EnteroLeido(15, "TIP") != Configuracion.TipoSerie &&
        !ui::Avisos().Confirmar(QString::fromUtf8(Configuracion.AvisoOtraSerie), QStringLiteral("¿Desea Continuar?"),
                                Configuracion.ContinuarPropuesto)) {
        Serie->SetValor(QString());
        Serie->setFocus();
    }
}

void TDocumentoVenta::FechaSalidaconCambio() {
    const int f = Fecha->Valor().toInt();
    // Dates are integers that end in month and day, so 20240315 / 10000 gives 2024, to be compared
    // with the year field. A date of 0 is an empty one and is accepted.
    if (f != 0 && f / 10000 != Ano->Valor().toInt()) {
        ui::Avisos().Aviso(QStringLiteral("La fecha no se encuentra dentro del año indicado"), QString());
        Fecha->SetValor(0);
        Fecha->setFocus();
    } else {
        // The date is among the data the totals are worked out from, so an accepted change
        // recalculates them.
        CalcularTotales();
    }
    // Read back from the field, so after a refusal it holds 0 and not the date that was turned
    // down.
    FechaAnt = Fecha->Valor().toInt();
}

void TDocumentoVenta::TipoPortesSalidaconCambio() {
    if (!TipoPortes) return;
    const RParametrosActual& p = ParametrosActual();
    // Type 2 is the one that carries a typed amount; CalcularTotales tests the same number. For
    // the other types the boxes are hidden and their values are left to the totals.
    const bool portes = p.SiTransporte && TipoPortes->Valor().toInt() == 2;
    ImportePortes->setVisible(portes);
    IVAPortes->setVisible(portes);
    if (portes) {
        if (IVAPortes->Valor().toInt() == 0) IVAPortes->SetValor(p.TipoIVADefecto);
        ImportePortes->setFocus();
    }
    CalcularTotales();
}

// Fills the header on screen from a stored document of another kind; the lines are not touched. It
// returns false, with nothing changed, when the class has no header file or the document is not
// found.
bool TDocumentoVenta::CargarCabeceraDocumento(ClaseDocumento Clase, int AnoOrigen, int CodigoOrigen) {
    const int fichero = FicherosDe(Clase).Cabecera;
    if (fichero == 0 || !LeerRegistro2(fichero, AnoOrigen, CodigoOrigen)) return false;
    const auto leido = [fichero](const char* c, const QVariant& d) { return CampoLeido(fichero, c, d); };
    // Every value is taken before a lookup shows its name (and reads its file).
    const std::pair<TEntrada*, QVariant> cabecera[] = {
        {Cliente, leido("CLI", 0)},
        {NIFCliente, leido("NIF", QString())},
        {NombreCliente, leido("NOM", QString())},
        {DireccionCliente, leido("DIR", QString())},
        {DireccionCliente2, leido("DIR2", QString())},
        {PostalCliente, leido("POS", 0)},
        {PoblacionCliente, leido("POB", QString())},
        {ProvinciaCliente, leido("PRO", QString())},
        {Telefono, leido("TEL", QString())},
        {Fax, leido("FAX", QString())},
        {DescuentoCliente, leido("PORDTO", 0.0)},
        {FormaPago, leido("PAG", 0)},
        {Obra, leido("OBR", 0)}};
    QString direccion;
    LeerCampoMemo(fichero, QStringLiteral("DIREXT"), direccion);
    std::vector<std::pair<TEntrada*, QVariant>> pedido;
    // Carriage is taken over from orders only, and only if this form has the controls and the
    // transport module is on. The representative below also comes only from orders, but does not
    // depend on a module.
    const bool portes = Clase == tdPedido && TipoPortes && ParametrosActual().SiTransporte;
    if (Clase == tdPedido && Representante)
        pedido = {{Representante, leido("REP", 0)}, {Comision, leido("COMREP", 0.0)}};
    if (portes)
        for (const auto& [control, campo, defecto] :
             {std::tuple<const char*, const char*, QVariant>{"AgenciaTransporte", "AGETRA", 0},
              {"Bultos", "BULTOS", 0},
              {"Cubicos", "M3", 0.0},
              {"TipoPortes", "TIPPOR", 0},
              {"ImportePortes", "IMPPOR", 0.0},
              {"IVAPortes", "IVAPOR", 0}})
            pedido.emplace_back(Controles[QString::fromLatin1(control)], leido(campo, defecto));
    // Set without the fields' own exit rules.
    for (const auto& [e, v] : cabecera) e->PonerValorControl(v);
    for (const auto& [e, v] : pedido) e->PonerValorControl(v);
    DireccionExtensa->SetText(direccion);
    // PonerValorControl skipped the exit rule of the carriage type, so it is run here to show or
    // hide the amount and redo the totals. It must come after the amount and its VAT type have
    // been set.
    if (portes) TipoPortesSalidaconCambio();
    const int cli = Cliente->Valor().toInt();
    // The tax regime comes from the customer's present record and not from the document copied; it
    // is 0 without a customer or when the record is missing.
    RegimenFiscal = cli != 0 && LeerRegistro1(10, cli) ? EnteroLeido(10, "REGFIS") : 0;
    return true;
}

// ---------------------------------------------------------------- lines

void TDocumentoVenta::ClienteExit() {
    // The flag is read and cleared in one go, so that a later exit by another route does not send
    // the cursor back.
    const bool intro = salidaConIntro_;
    salidaConIntro_ = false;
    if (intro && Cliente->Valor().toInt() == 0) Cliente->setFocus();
}

void TDocumentoVenta::ProductoAuxExit() {
    // Works as for Producto: with "A100" typed, leaving the field raises the mark, a store tried
    // at that moment is held back, and ProductoAuxSalidaconCambio lowers the mark before it looks
    // the code up.
    articuloPorLeer_ = ProductoAux->Cambiado() && !ProductoAux->Text().trimmed().isEmpty();
    const bool intro = salidaConIntro_;
    salidaConIntro_ = false;
    if (intro && ProductoAux->Text().trimmed().isEmpty()) ProductoAux->setFocus();
}

void TDocumentoVenta::ProductoAuxSalidaconCambio() {
    articuloPorLeer_ = false;
    // ArticuloTecleado turns the code typed into an article, with the selection list as a help.
    // The line is filled only if it reports success.
    if (ArticuloTecleado(ProductoAux, Producto, Descripcion, DescripcionExtensa, *SeleccionArticulo, FicSeleccionArt,
                         QString::fromLatin1(Configuracion.SeleccionArticulos),
                         Configuracion.NoCodificadoBorraDescripcion))
        CargarDatosArticulo();
}

void TDocumentoVenta::ProductoSalidaconCambio() {
    articuloPorLeer_ = false;
    if (ArticuloDelNumero(ProductoAux, Producto)) CargarDatosArticulo();
}

void TDocumentoVenta::BotonBusquedaAvanzadaArticulosClick() {
    // An article picked in the advanced search follows the same path as a number typed in
    // Producto, so prices and the question about inactive articles apply to it too.
    if (ArticuloBuscado(Producto)) ProductoSalidaconCambio();
}

// Price and discount depend on customer, work, date and quantity, so those fields are read at the
// moment of the call. False means the line must not be filled: either there is no such article, or
// the user declined an inactive one and the article and its descriptions were emptied.
bool TDocumentoVenta::ArticuloLinea(DatosArticuloVenta& d) {
    d = DatosArticuloLinea(Producto->Valor().toInt(), Cliente->Valor().toInt(), Obra->Valor().toInt(),
                           Fecha->Valor().toInt(), Cantidad->Valor().toDouble());
    if (!d.Existe) return false;
    if (d.Inactivo && !ui::Avisos().Confirmar(QStringLiteral("El artículo seleccionado no se encuentra activo"),
                                              QStringLiteral("¿Desea seleccionarlo de todos modos?"),
                                              Configuracion.ContinuarPropuesto)) {
        Producto->SetValor(0);
        ProductoAux->SetValor(QString());
        Descripcion->SetValor(QString());
        DescripcionExtensa->SetText(QString());
        ProductoAux->setFocus();
        return false;
    }
    return true;
}

void TDocumentoVenta::CargarDatosArticulo() {
    DatosArticuloVenta d;
    if (!ArticuloLinea(d)) return;
    Descripcion->SetValor(d.Descripcion);
    DescripcionExtensa->SetText(d.DescripcionExtensa);
    CodigoBarras->SetValor(d.CodigoBarras);
    // The asterisk is what MostrarExistencias later reads to ask for the stock of a kit.
    if (ProductoKit) ProductoKit->SetValor(d.Kit ? QStringLiteral("*") : QString());
    TipoIVA->SetValor(d.TipoIVA);
    PorEcotasa->SetValor(d.PorEcotasa);
    FijoEcotasa->SetValor(d.FijoEcotasa);
    PrecioBruto->SetValor(d.PrecioBruto);
    // A discount of 0 means that no condition applies and leaves the one on the line alone, so one
    // typed by hand is not wiped. RecalcularDescuento keeps the same rule.
    if (d.Descuento != 0) DescuentoDetalle->SetValor(d.Descuento);
    // Has to follow the price, the discount and the ecotax fields, because the line's amounts are
    // worked out from what the controls hold.
    CalcularLinea();
    const RParametrosActual& p = ParametrosActual();
    // A manual article has no stock to show and its text is the user's to write, so the cursor
    // goes to whichever description is visible instead of the quantity.
    if (d.Manual) {
        EtiExistencias->setVisible(false);
        (p.VentasConMemo ? static_cast<QWidget*>(DescripcionExtensa) : Descripcion)->setFocus();
        return;
    }
    if (p.VisualizarExistenciasVentas) MostrarExistencias();
    Cantidad->setFocus();
}

void TDocumentoVenta::DescripcionExtensaExit() {
    // Keeps the first line of the memo, trimmed and cut to 50 characters: "Mesa roble", a line
    // break and "con cajones" gives "Mesa roble".
    Descripcion->SetValor(DescripcionExtensa->Text().section(u'\n', 0, 0).trimmed().left(50));
}

void TDocumentoVenta::RecalcularDescuento() {
    const double d = DescuentoLineaVenta(Cliente->Valor().toInt(), Obra->Valor().toInt(), Fecha->Valor().toInt(),
                                         Producto->Valor().toInt(), Cantidad->Valor().toDouble());
    if (d != 0) DescuentoDetalle->SetValor(d);
    CalcularLinea();
}

void TDocumentoVenta::CantidadSalidaconCambio() {
    // The order matters: RecalcularDescuento sets the discount for the new quantity and ends in
    // CalcularLinea, so the totals come after the line has its new amounts.
    ComprobarExistencias();
    RecalcularDescuento();
    CalcularTotales();
}

void TDocumentoVenta::CalcularLinea() {
    // A line counts as empty only with no quantity, price, article or net price on screen. If the
    // quantity of a calculated line is cleared, the net price still has text, so the amounts are
    // worked out again instead of keeping old figures.
    const double q = Cantidad->Valor().toDouble(), bruto = PrecioBruto->Valor().toDouble();
    // An empty line stays empty: nothing is written into it.
    if (q == 0 && bruto == 0 && Producto->Valor().toInt() == 0 && PrecioNeto->Text().isEmpty()) return;
    const bool eco = ParametrosActual().SiEcotasa;
    const ImportesLinea i = CalcularImportesLinea(bruto, q, DescuentoDetalle->Valor().toDouble(),
                                                  PorEcotasa->Valor().toDouble(), FijoEcotasa->Valor().toDouble(), eco);
    const std::pair<TEntrada*, double> campos[] = {{PrecioNeto, i.PrecioNeto},
                                                   {BrutoDetalle, i.ImporteBruto},
                                                   {ImporteDescuentoDetalle, i.ImporteDescuento},
                                                   {TotalDetalle, i.Total}};
    // The bar stores them with the line when the line is left.
    for (const auto& [c, v] : campos) c->SetValor(v);
    if (eco) Ecotasa->SetValor(i.Ecotasa);
}

void TDocumentoVenta::MostrarExistencias() {
    // Hidden first, so a line without an article does not keep the stock of the previous one.
    EtiExistencias->setVisible(false);
    const int art = Producto->Valor().toInt();
    if (art == 0) return;
    const bool kit = ProductoKit && ProductoKit->Text().trimmed() == QLatin1String("*");
    const double s = ExistenciasVenta(art, Fecha->Valor().toInt(), kit);
    // The Spanish locale writes the figure with a decimal comma, so 12.5 shows as "12,50". Zero is
    // shown in red like a shortage.
    EtiExistencias->setText(QStringLiteral("Existencias actuales: ") + QLocale(QLocale::Spanish, QLocale::Spain).toString(s, 'f', 2));
    EtiExistencias->setStyleSheet(s <= 0 ? QStringLiteral("color: red;") : QStringLiteral("color: navy;"));
    EtiExistencias->setVisible(true);
}

void TDocumentoVenta::Barra2DespuesdeLeer() {
    EtiExistencias->setVisible(false);
    const int art = Producto->Valor().toInt();
    if (!ParametrosActual().VisualizarExistenciasVentas || art == 0 || !LeerRegistro1(9, art) ||
        TextoLeido(9, "ARTMAN") == QLatin1String("*"))
        return;
    // Reading a line does not work out its stock; the question mark tells that a click on the
    // label will, through eventFilter. Manual articles, marked by an asterisk in ARTMAN, and lines
    // without an article show no label.
    EtiExistencias->setText(QStringLiteral("Existencias actuales: ?"));
    EtiExistencias->setStyleSheet(QStringLiteral("color: navy;"));
    EtiExistencias->setVisible(true);
}

// Both conditions are needed: a type already chosen is respected, and a line with an article keeps
// the type of its article even if that is 0.
void TDocumentoVenta::ProponerTipoIVALinea() {
    if (TipoIVA->Valor().toInt() == 0 && Producto->Valor().toInt() == 0)
        TipoIVA->SetValor(ParametrosActual().TipoIVADefecto);
}

// True means that nothing stands in the way. That covers a series without the asterisk in IVA and
// a document with no open lines table. A series that cannot be read does not skip the check of the
// lines.
bool TDocumentoVenta::ComprobarTiposIVALineas() {
    // A series that applies no VAT carries no VAT groups.
    if (Serie && LeerRegistro1(15, Serie->Text().trimmed()) && TextoLeido(15, "IVA") != QLatin1String("*")) return true;
    db::TTablaMemoria* d = LineasMemoria();
    if (!d) return true;
    const std::optional<LineaSinTipoIVA> l = LineaConTipoIVAInexistente(*d);
    if (!l) return true;
    ui::Avisos().Aviso(MensajeTipoIVAInexistente(*l), QStringLiteral("Indique en la línea un tipo de I.V.A. existente"));
    return false;
}

bool TDocumentoVenta::IntroEnTipoIVA() {
    QWidget* foco = QApplication::focusWidget();
    // Applies only when the VAT type stands to the right of the discount and so ends the row. The
    // x positions can be compared only between controls of the same parent, hence the last test.
    if (!foco || !TipoIVA->isAncestorOf(foco) || TipoIVA->x() < DescuentoDetalle->x() ||
        TipoIVA->parentWidget() != DescuentoDetalle->parentWidget())
        return false;
    // A type the VAT file lacks is refused as its lookup refuses it, and
    // the cursor stays for another one.
    const QString tecleado = (TipoIVA->Edicion ? TipoIVA->Edicion->text() : TipoIVA->Text()).trimmed();
    // An empty type or 0 passes; any other has to exist in file 4. With an unknown one the key is
    // still reported as handled, which keeps the cursor here.
    if (!tecleado.isEmpty() && tecleado.toInt() != 0 && !LeerRegistro1(4, tecleado.toInt())) {
        ui::Avisos().Aviso(TipoIVA->Titulo() + QStringLiteral(" inexistente"), QString());
        TipoIVA->VaciarControl();
        TipoIVA->Foco();
        return true;
    }
    // Left as the last field is left: the line is stored and the next one
    // prepared; a line that is not stored stays for the user to complete.
    TipoIVA->UltimoDetalle = true;
    ProductoAux->setFocus(Qt::TabFocusReason);
    TipoIVA->UltimoDetalle = false;
    return true;
}

void TDocumentoVenta::Barra2Nuevo() {
    EtiExistencias->setVisible(false);
    // The VAT type is proposed only now, when the new line is on screen, and the label hidden
    // above belonged to the line before.
    ProponerTipoIVALinea();
    // The line just stored counts in the totals.
    CalcularTotales();
}

void TDocumentoVenta::Barra2Borrar() {
    CalcularTotales();
    EtiExistencias->setVisible(false);
}

// NoGrabar is only ever set to true here, so a refusal made earlier is kept. LineaIncompleta is
// raised in the one case where something was typed but the description is missing, which tells it
// apart from an empty line.
void TDocumentoVenta::AntesdeGrabarLinea(bool& NoGrabar) {
    LineaIncompleta = false;
    // An article code just typed is read after this store: the line waits
    // for it, and the search tells when the code is unknown.
    if (articuloPorLeer_) {
        // The mark holds back one store; lowered here, it does not block the next attempt.
        articuloPorLeer_ = false;
        NoGrabar = true;
        return;
    }
    if (ComprobarLineaTecleada(ProductoAux, Producto, Descripcion, Cantidad, PrecioBruto) == EstadoLinea::Vacia) {
        NoGrabar = true;  // nothing typed: not a line
        return;
    }
    // A line stored without an article nor VAT type owes the default one.
    ProponerTipoIVALinea();
    // The memo may not have been left yet, so its first line is copied now. That is why the line
    // is checked again below: it may have gained its description.
    if (ParametrosActual().VentasConMemo && Descripcion->Text().trimmed().isEmpty()) DescripcionExtensaExit();
    if (ComprobarLineaTecleada(ProductoAux, Producto, Descripcion, Cantidad, PrecioBruto) == EstadoLinea::SinDescripcion) {
        ui::Avisos().Aviso(QStringLiteral("Faltan datos para grabar la línea"), QString());
        LineaIncompleta = true;
        NoGrabar = true;
        Descripcion->setFocus();
        return;
    }
    // Done last, so the line is stored with amounts that match the quantity, price and discount on
    // screen.
    CalcularLinea();
}

void TDocumentoVenta::InsertarLinea() {
    if (NoInsertarLineas) return;
    db::TTablaMemoria* d = LineasMemoria();
    if (!d) return;
    // Taken before the bar calls below, which change the line on screen.
    const int l = Linea->Valor().toInt();
    Barra2->SalidaCampoClave(Barra2->NumeroClaves(), Linea);
    Barra2->NuevoDetalle(false);
    const bool movidas = l != 0 && RenumerarLineasInsercion(*d, l);
    Barra2->NuevoDetalle(false);
    if (!movidas) return;
    d->Append();
    ClaveLinea(*d);
    d->SetValor("LIN", l);
    // The blank line must be in the table before its number is given to the bar, so that the bar
    // finds it as a stored line.
    d->Post();
    Linea->SetValor(l);
    Barra2->SalidaCampoClave(Barra2->NumeroClaves(), Linea);
    ProductoAux->SetValor(QString());
}

// ---------------------------------------------------------------- totals

void TDocumentoVenta::CalcularTotales() {
    const RParametrosActual& p = ParametrosActual();
    DatosTotales datos;
    datos.DescuentoCliente = DescuentoCliente->Valor().toDouble();
    datos.Fecha = Fecha->Valor().toInt();
    datos.RegimenFiscal = RegimenFiscal;
    datos.SiEcotasa = p.SiEcotasa;
    datos.TipoEcotasa = p.TipoEcotasa;
    datos.SiTransporte = p.SiTransporte && TipoPortes;
    if (TipoPortes) {
        datos.TipoPortes = TipoPortes->Valor().toInt();
        datos.ImportePortes = ImportePortes->Valor().toDouble();
        datos.IVAPortes = IVAPortes->Valor().toInt();
    }
    datos.GruposPorBase = true;
    PrepararTotales(datos);
    if (db::TTablaMemoria* d = LineasMemoria())
        Totales = TotalesLineas.Calcular(*d, datos);
    else
        Totales = vkt::CalcularTotales({}, datos);
    // The totals come keyed by database field, so "TOT" reaches TotalDocumento through
    // CampoCabecera; those for which the form has no header control are passed over.
    const QVariantMap campos = CamposTotales(Totales);
    for (auto i = campos.begin(); i != campos.end(); ++i)
        if (TEntrada* c = CampoCabecera(i.key())) {
            // A typed carriage amount is the user's while its type carries one.
            if (i.key() == QLatin1String("IMPPOR") && datos.SiTransporte && datos.TipoPortes == 2) continue;
            c->SetValor(i.value());
        }
    // Copied after the loop, which may just have written the carriage amount.
    if (TotalPortes) TotalPortes->SetValor(ImportePortes->Valor());
}

void TDocumentoVenta::CopiarCabeceraEnLineas() {
    // Date and customer are read from the screen at this moment, so this has to run after their
    // last change. Without an open table it does nothing.
    if (db::TTablaMemoria* d = LineasMemoria()) CopiarCabeceraLineas(*d, Fecha->Valor(), Cliente->Valor());
}

}  // namespace vkt
