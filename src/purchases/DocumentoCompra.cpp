/*
 * Runs the entry window shared by purchase orders and delivery notes, which differ by the
 * Configuracion given to the constructor. Construir must come first: it creates the bars, fields
 * and grid, keeps pointers to them and connects the handlers. An article then flows from
 * ProductoAux or Producto through CargarArticulo into the line fields, CalcularLinea works out the
 * line's amounts, and AntesdeGrabarLinea decides whether the line may be saved. CalcularTotales
 * works from the rows of the lines table in memory, not from the fields being typed, and fills the
 * header amounts.
 */
#include "purchases/DocumentoCompra.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "masters/FormularioBusquedaArticulos.h"
#include "masters/SeleccionArticulo.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraLineas.h"
#include "rules/AyudasDocumento.h"
#include "rules/IVAFecha.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/TF16Comun.h"

namespace vkt {

namespace {

// The page of the lines: the grid's top under the line entry (and under its
// memo), its width, and the lines bar's height.
constexpr int kArribaLineas = 80, kArribaLineasMemo = 108, kAnchoLineas = 940, kAltoBarraLineas = 110;

}  // namespace

using f16::TextoLeido;

// Descripcion and DescripcionExtensa share one place, since Construir shows just one of them. The
// two fields without a title are hidden and carry the line's gross and discount amounts, so that
// they are stored with the line and can be summed later.
std::vector<CampoFormulario> FilasLineaCompra(int Pagina, int LargoDescripcion, int AnchoDescripcion, int XCantidad) {
    using C = CampoFormulario;
    constexpr unsigned arriba = McTituloArriba;
    // The columns to the right follow the width of the description: with 300 the VAT type stands
    // at 585, the quantity at 660 and the gross price at 738.
    const int iva = 276 + AnchoDescripcion + 9;
    // With a column before the quantity (the ordered one) the row moves on.
    const int x = XCantidad != 0 ? XCantidad : iva + 75;
    return {
        C{"ProductoAux", "NUMCLA", 2, Pagina, TeEdit, Texto, 20, "Artículo"}.En(0, 48, 110).Con(arriba | McMayusculas),
        C{"Producto", "ART", 2, Pagina, TeEdit, Entero, 6, "Código", 0, false, {9, "NOM", "COD,NOM,BAR,REF"}}
            .En(0, 184, 55)
            .Con(arriba)
            .ConSalida(1),
        C{"Descripcion", "DES", 2, Pagina, TeEdit, Texto, LargoDescripcion, "Descripción"}.En(0, 276, AnchoDescripcion).Con(arriba),
        C{"DescripcionExtensa", "DESEXT", 2, Pagina, TeMemo, Texto, 0, "Descripción"}.En(0, 276, AnchoDescripcion).Con(arriba).ConAlto(3),
        C{"IVA", "IVA", 2, Pagina, TeEdit, Entero, 3, "I.V.A.", 0, false, {4, "NOM", "COD,NOM,IGRID"}}
            .En(0, iva, 35)
            .Con(arriba)
            .ConSalida(1),
        C{"Cantidad", "CAN", 2, Pagina, TeEdit, Numero, 12, "Cantidad"}.En(0, x, 70).Con(arriba),
        C{"PrecioBruto", "PREBRU", 2, Pagina, TeEdit, Numero, 12, "Precio bruto"}.En(0, x + 78, 80).Con(arriba),
        C{"Descuento1", "DTO1", 2, Pagina, TeEdit, Numero, 6, "Dto."}.En(0, x + 166, 45).Con(arriba),
        C{"PrecioNeto", "PRENET", 2, Pagina, TeEdit, Numero, 0, "Precio neto"}.En(0, x + 219, 80).Con(arriba | McDesactivado),
        C{"TotalDetalle", "TOT", 2, Pagina, TeEdit, Importe, 0, "Importe"}.En(0, x + 307, 80).Con(arriba | McDesactivado),
        C{"ImporteBrutoDetalle", "IMPBRU", 2, Pagina, TeEdit, Numero, 0, ""}.Con(McOculto),
        C{"ImporteDtoDetalle", "IMPDTO", 2, Pagina, TeEdit, Numero, 0, ""}.Con(McOculto),
    };
}

BotonesBarra BotonesCabeceraCompra(int Borrar, const char* Imprimir, const char* Anterior, const char* Siguiente) {
    return {1, Borrar, 0, 3,
            {{1, "Diskette", "Grabar registro"},
             {2, "Borrado", "Borrar registro"},
             {3, "Nuevo", "Insertar nuevo registro"},
             {5, "Impresora", Imprimir},
             {6, "Buscar", "Busqueda de Pedidos"},
             {9, "Anterior", Anterior},
             {11, "Siguiente", Siguiente}}};
}

BotonesBarra BotonesLineasCompra() {
    return {0, 1, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}};
}

// Total is the name of the control, not its caption. It must be "Total" for an order and
// "TotalAlbaran" otherwise, because Construir looks the field up by that name.
std::vector<CampoFormulario> FilasTotalesCompra(int Pagina, const char* Total, const char* Titulo) {
    using C = CampoFormulario;
    std::vector<C> t = {C{"ImporteBruto", "IMPBRU", 1, Pagina, TeEdit, Importe, 0, "Importe Bruto"},
                        C{"ImporteDescuento", "IMPDTO", 1, Pagina, TeEdit, Importe, 0, "Importe Dto."},
                        C{"ImporteNeto", "IMPNET", 1, Pagina, TeEdit, Importe, 0, "Importe Neto"},
                        C{"TotalIVA", "TOTIVA", 1, Pagina, TeEdit, Importe, 0, "Total I.V.A."},
                        C{Total, "TOT", 1, Pagina, TeEdit, Importe, 0, Titulo}};
    // Fields 105 wide at steps of 113 leave a gap of 8: the five start at 420, 533, 646, 759 and
    // 872.
    int x = 420;
    for (C& c : t) {
        c = c.En(0, x, 105).Con(McTituloArriba | McDesactivado);
        x += 113;
    }
    // The base, rate and quota of each VAT group are hidden fields that CalcularTotales fills, so
    // they belong to the header record without being shown. Both tables have four rows, so a
    // larger MaxGruposIVA needs more rows in each.
    for (int g = 1; g <= MaxGruposIVA; ++g) {
        // Names and fields of the four groups, kept for the whole run.
        static const char* const nombres[][3] = {{"BaseImponible1", "PorIVA1", "CuotaIVA1"},
                                                 {"BaseImponible2", "PorIVA2", "CuotaIVA2"},
                                                 {"BaseImponible3", "PorIVA3", "CuotaIVA3"},
                                                 {"BaseImponible4", "PorIVA4", "CuotaIVA4"}};
        static const char* const campos[][3] = {{"BIVA1", "PIVA1", "CIVA1"},
                                                {"BIVA2", "PIVA2", "CIVA2"},
                                                {"BIVA3", "PIVA3", "CIVA3"},
                                                {"BIVA4", "PIVA4", "CIVA4"}};
        // The middle column is the rate, a plain number; the base and the quota are amounts.
        for (int k = 0; k < 3; ++k)
            t.push_back(C{nombres[g - 1][k], campos[g - 1][k], 1, Pagina, TeEdit, k == 1 ? Numero : Importe, 0, ""}.Con(McOculto));
    }
    return t;
}

TDocumentoCompra::TDocumentoCompra(QWidget* padre, ConfiguracionCompra c)
    : TFormulario(padre), Configuracion(std::move(c)) {}

TDocumentoCompra::~TDocumentoCompra() {
    // The filter was installed on the application, not on a child of this window. qApp is null
    // once the application object is gone.
    if (qApp) qApp->removeEventFilter(this);
}

// The open table with the document's lines, or null before the bars exist or while the table is
// closed, so callers must test the result. The bar keeps the ownership.
db::TTablaMemoria* TDocumentoCompra::LineasMemoria() const {
    db::TTablaMemoria* d = Barra1 ? Barra1->FicheroDetalle[1].get() : nullptr;
    return d && d->Active() ? d : nullptr;
}

// Cuts a text to its first line, without the carriage return of a "\r\n" ending, and then to
// Longitud characters: "Bolt M8\r\nzinc" with 4 gives "Bolt".
QString TDocumentoCompra::PrimeraLinea(const QString& Texto, int Longitud) {
    return Texto.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')).trimmed().left(Longitud);
}

// The order matters: the frame creates the bars and the notebook, CrearCampos puts the fields in
// them, and the field pointers are taken before a handler can use them. Campos must hold the names
// looked up below, as several are used at once without a test for null.
void TDocumentoCompra::Construir(const std::vector<CampoFormulario>& Campos) {
    const RParametrosActual& p = ParametrosActual();
    TableroTotales = new QFrame(this);
    TableroTotales->setObjectName(QStringLiteral("TableroTotales"));
    TableroTotales->setFrameShape(QFrame::StyledPanel);
    TableroTotales->setFixedHeight(52);
    const MarcoDocumento m = CrearMarcoDocumento(this, Configuracion.FicheroCabecera, Configuracion.FicheroLineas,
                                                 Configuracion.Columnas, TableroTotales);
    Barra1 = m.Cabecera, PanelPrincipal = m.PanelPrincipal, Cuaderno = m.Cuaderno;
    Barra2 = m.Lineas, Tabla1 = m.Tabla;
    QWidget* detalle = m.Detalle;

    Controles = CrearCampos(PanelPrincipal, Cuaderno, Campos, {TableroTotales});
    for (const CampoFormulario& c : Campos) {
        TEntrada* e = Controles.Entradas.value(QString::fromLatin1(c.Nombre));
        if (e && (c.Barra == 1 || c.Barra == 2)) e->TipodeBarra = c.Barra == 1 ? Maestro : Detalle;
    }
    // Clave is the number of the field within its bar's key, and 0 means it is no key field. The
    // bars get their key fields before SetConstruir.
    for (const CampoFormulario& c : Campos)
        if (c.Clave && (c.Barra == 1 || c.Barra == 2))
            (c.Barra == 1 ? Barra1 : Barra2)->SetCampoClave(c.Clave, Controles[c.Nombre]);

    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    Ano = e("Ano"), Codigo = e("Codigo"), Fecha = e("Fecha"), Proveedor = e("Proveedor");
    ImporteBruto = e("ImporteBruto"), ImporteDescuento = e("ImporteDescuento"), ImporteNeto = e("ImporteNeto");
    // The total goes by another name in each class of document, but the rest of the code uses the
    // one pointer.
    TotalIVA = e("TotalIVA"), Total = e(Configuracion.Clase == ClaseCompra::Pedido ? "Total" : "TotalAlbaran");
    for (int g = 0; g < MaxGruposIVA; ++g) {
        const QString n = QString::number(g + 1);
        BaseImponible[g] = Controles["BaseImponible" + n];
        PorIVA[g] = Controles["PorIVA" + n];
        CuotaIVA[g] = Controles["CuotaIVA" + n];
    }
    Linea = e("Linea"), ProductoAux = e("ProductoAux"), Producto = e("Producto"), Descripcion = e("Descripcion");
    Cantidad = e("Cantidad"), PrecioBruto = e("PrecioBruto"), Descuento1 = e("Descuento1");
    PrecioNeto = e("PrecioNeto"), TotalDetalle = e("TotalDetalle"), IVA = e("IVA");
    ImporteBrutoDetalle = e("ImporteBrutoDetalle"), ImporteDtoDetalle = e("ImporteDtoDetalle");
    DescripcionExtensa = Controles.Memoria(QStringLiteral("DescripcionExtensa"));
    DescripcionExtensa->TipodeBarra = TMemoria::meDetalle;

    Descuento1->UltimoDetalle = true;
    // The grid under the line entry, which is higher with descriptions as memos.
    DisposicionLineas = ColocarLineas(detalle, Barra2, Tabla1,
                                      {kAltoBarraLineas, p.ComprasConMemo ? kArribaLineasMemo : kArribaLineas, kAnchoLineas});
    BotonBusquedaAvanzadaArticulos = new QPushButton(QStringLiteral("..."), detalle);
    BotonBusquedaAvanzadaArticulos->setObjectName(QStringLiteral("BotonBusquedaAvanzadaArticulos"));
    BotonBusquedaAvanzadaArticulos->setToolTip(QStringLiteral("Búsqueda avanzada de artículos"));
    // Without focus of its own, a click on the button does not take the cursor out of the field
    // being typed, so it sets off no exit handler.
    BotonBusquedaAvanzadaArticulos->setFocusPolicy(Qt::NoFocus);
    // The button is placed from the geometry of ProductoAux, so that field must already have its
    // final position and size.
    BotonBusquedaAvanzadaArticulos->setGeometry(ProductoAux->x() + ProductoAux->width() + 1, ProductoAux->y(), 22,
                                                ProductoAux->height());
    connect(BotonBusquedaAvanzadaArticulos, &QPushButton::clicked, this, [this] { BotonBusquedaAvanzadaArticulosClick(); });

    // Suppliers: the active ones; articles: active ones and no kits.
    const QString activos = FiltroActivos(1);
    auto* proveedor = Controles.Consulta(QStringLiteral("Proveedor"));
    // The condition is set each time the lookup button is pressed, just before the list is used.
    // The supplier filter was worked out once, when the window was built.
    proveedor->OnPulsaBoton = [proveedor, activos](QObject*) { proveedor->SQLGrid = activos; };
    auto* producto = Controles.Consulta(QStringLiteral("Producto"));
    producto->OnPulsaBoton = [producto](QObject*) { producto->SQLGrid = FiltroArticulosCompra(); };
    SeleccionArticulo = CrearSeleccionArticulo(this);

    Barra1->CampoFoco = Proveedor;
    Barra2->CampoFoco = ProductoAux;
    Barra1->Botones = LineasBotones(Configuracion.Botones1);
    Barra2->Botones = LineasBotones(Configuracion.Botones2);
    Barra1->SetConstruir(true);
    Barra2->SetConstruir(true);

    Proveedor->OnSalidaconCambio = [this](QObject*) { ProveedorSalidaconCambio(); };
    Fecha->OnSalidaconCambio = [this](QObject*) { FechaSalidaconCambio(); };
    ProductoAux->OnSalidaconCambio = [this](QObject*) { ProductoAuxSalidaconCambio(); };
    // Leaving the field with a new text raises articuloPorLeer_, and the change handler lowers it
    // when it reads the article. AntesdeGrabarLinea refuses a line while the flag is up, so a save
    // cannot slip in between with the old article's data.
    ProductoAux->OnExit = [this](QObject*) {
        articuloPorLeer_ = ProductoAux->Cambiado() && !ProductoAux->Text().trimmed().isEmpty();
    };
    Producto->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };
    // The same mark for an article typed by its number; 0 counts as nothing to read.
    Producto->OnExit = [this](QObject*) { articuloPorLeer_ = Producto->Cambiado() && Producto->Valor().toInt() != 0; };
    for (TEntrada* c : {PrecioBruto, PrecioNeto, Descuento1})
        c->OnExit = [this](QObject*) {
            CalcularLinea();
            CalcularTotales();
        };
    // The VAT type does not alter the line's own amounts, so the totals alone are worked out
    // again.
    IVA->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    DescripcionExtensa->OnExit = [this](QObject*) { DescripcionExtensaExit(); };
    Barra2->OnAntesdeGrabar = [this](QObject*, bool& no) { AntesdeGrabarLinea(no); };
    // A new or deleted line changes the rows that are summed, so the header totals follow at once.
    Barra2->OnNuevo = [this](QObject*) { CalcularTotales(); };
    Barra2->OnBorrar = [this](QObject*) { CalcularTotales(); };
    // Installed on the whole application, so eventFilter is offered the events of other windows
    // too and has to let through what does not concern this one. The destructor takes it off
    // again.
    if (qApp) qApp->installEventFilter(this);

    // What the parameters show.
    Descripcion->setVisible(!p.ComprasConMemo);
    // Both description fields exist whatever the parameter says, and Descripcion is filled even
    // while hidden: it takes the first line of the memo.
    DescripcionExtensa->setVisible(p.ComprasConMemo);
    Controles.Etiqueta(QStringLiteral("DescripcionExtensa"))->setVisible(p.ComprasConMemo);
    IVA->setVisible(p.ComprasConIVA);
    ImporteNeto->setVisible(p.ComprasConIVA);
    TotalIVA->setVisible(p.ComprasConIVA);
    BotonBusquedaAvanzadaArticulos->setVisible(EsVersion2015());
    AjustarAltoPanel(PanelPrincipal);
}

void TDocumentoCompra::showEvent(QShowEvent* ev) {
    TFormulario::showEvent(ev);
    // FormActivate runs on the first show alone, when the derived window is fully constructed. The
    // flag is lowered before the call, so another show event during it does not start it twice.
    if (PrimerPaso) {
        PrimerPaso = false;
        FormActivate();
    }
}

// Looks for a stored document with the same reference and offers to go to it. Claves and
// ClavesPantalla must match in length and order, and Pregunta needs one numbered placeholder for
// each key. An empty reference, no match or a refusal leaves the screen as it is.
void TDocumentoCompra::IrAReferenciaRepetida(const char* Campo, const QString& Referencia, const QStringList& Claves,
                                             const QString& Aviso, const QString& Pregunta,
                                             const QList<TEntrada*>& ClavesPantalla) {
    if (Referencia.isEmpty()) return;
    const TablaFichero t = AbrirTablaFichero(Configuracion.FicheroCabecera);
    QStringList columnas;
    for (const QString& c : Claves) columnas << t.Col(c);
    // Column and table names come from the file's definition, while the reference and the supplier
    // are bound as values and never become part of the SQL text.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columnas.join(QStringLiteral(", ")), t.Nombre, t.Col(Campo));
    QVariantList v{Referencia};
    // With a supplier on screen just that supplier's documents count, as two suppliers may use the
    // same reference. Without one, all are searched.
    if (const int pro = Proveedor->Valor().toInt(); pro != 0) {
        sql += QStringLiteral(" AND ") + t.Col("PRO") + QStringLiteral(" = ?");
        v << pro;
    }
    sql += QStringLiteral(" ORDER BY ") + columnas.join(QStringLiteral(", "));
    const auto filas = t.Filas(sql, v);
    // The rows are sorted by key, so of several matches the one with the lowest key is offered.
    if (filas.empty()) return;
    QString pregunta = Pregunta;
    for (int i = 0; i < Claves.size(); ++i) {
        const QVariant k = filas.front().value(i);
        // Each arg() call fills the lowest placeholder still left, so the keys go in one by one:
        // "%1/%2" with 2024 and 15 becomes "2024/15".
        pregunta = pregunta.arg(ClavesPantalla[i]->Tipo() == Texto ? TextoDe(k) : QString::number(EnteroDe(k)));
    }
    if (!ui::Avisos().Confirmar(Aviso, pregunta, true)) return;
    for (int i = 0; i < ClavesPantalla.size(); ++i) {
        TEntrada* c = ClavesPantalla[i];
        const QVariant k = filas.front().value(i);
        c->SetValor(c->Tipo() == Texto ? QVariant(TextoDe(k)) : QVariant(EnteroDe(k)));
        // Each key is reported to the bar as soon as it is set, in key order and counted from 1,
        // as if the user had left the field. Setting the values alone would not tell the bar that
        // the key has changed.
        Barra1->SalidaCampoClave(i + 1, c);
    }
}

// False as well before Construir has created the bar.
bool TDocumentoCompra::Modificado() const { return Barra1 && Barra1->HayModificacion; }

// True means go on: either nothing is pending, and no question is asked, or the user agrees to
// leave the changes unsaved.
bool TDocumentoCompra::SeguirSinGrabar() const {
    return !Modificado() ||
           ui::Avisos().Confirmar(QStringLiteral("El registro se ha modificado pero no se ha realizado la grabación"),
                                  QStringLiteral("Desea Continuar"), false);
}

void TDocumentoCompra::ConsultarArticuloLinea() {
    AbrirConsultaDesde(ProductoAux, Controles.Consulta(QStringLiteral("Producto")));
}

// ---------------------------------------------------------------- header

void TDocumentoCompra::ProveedorSalidaconCambio() {
    const int pro = Proveedor->Valor().toInt();
    // No supplier, an unknown one and an active one all pass without a question. For an inactive
    // one a refusal clears the field and puts the cursor back in it.
    if (pro == 0 || !LeerRegistro1(11, pro) || TextoLeido(11, QStringLiteral("NOACT")) != QLatin1String("*")) return;
    if (!ui::Avisos().Confirmar(QStringLiteral("El proveedor seleccionado no se encuentra activo"),
                                QStringLiteral("¿Desea seleccionarlo de todos modos?"), false)) {
        Proveedor->SetValor(0);
        Proveedor->setFocus();
    }
}

void TDocumentoCompra::FechaSalidaconCambio() {
    const int fecha = Fecha->Valor().toInt();
    if (fecha == 0) return;
    // Dates are whole numbers in the form yyyymmdd, so 20240315 / 10000 gives 2024, which must
    // equal the year in the document's key.
    if (fecha / 10000 != Ano->Valor().toInt()) {
        ui::Avisos().Aviso(QStringLiteral("La fecha no se encuentra dentro del año indicado"), QString());
        Fecha->SetValor(0);
        Fecha->setFocus();
        return;
    }
    // CalcularTotalesCompra takes the date as well as the lines, so a new date may change the
    // totals though no line has changed.
    CalcularTotales();
}

// ---------------------------------------------------------------- article

void TDocumentoCompra::ProductoAuxSalidaconCambio() {
    // The text is being dealt with now, so the line may be saved again, even if the text turns out
    // to be blank.
    articuloPorLeer_ = false;
    const QString texto = ProductoAux->Text().trimmed();
    if (texto.isEmpty()) return;
    bool noCodificado = false, elegido = false;
    // One text may be resolved as a code or by a choice from a list. A result of 0 also covers the
    // case without noCodificado, where the fields are cleared but no message is shown.
    const int art = ArticuloDelTexto(texto, *SeleccionArticulo, FicSeleccionArt,
                                     QString::fromLatin1(Configuracion.SeleccionArticulos), noCodificado, elegido,
                                     Proveedor->Valor().toInt(), true);
    if (art == 0) {
        if (noCodificado) ui::Avisos().Aviso(QStringLiteral("Producto no codificado"), QString());
        Producto->SetValor(0);
        ProductoAux->SetValor(QString());
        ProductoAux->setFocus();
        return;
    }
    Producto->SetValor(art);
    // After a choice from the list the typed text no longer stands for the article, so its number
    // takes its place; otherwise the text stays as typed.
    if (elegido) ProductoAux->SetValor(QString::number(art));
    CargarArticulo(art);
}

void TDocumentoCompra::ProductoSalidaconCambio() {
    articuloPorLeer_ = false;
    const int art = Producto->Valor().toInt();
    if (art != 0 && LeerRegistro1(9, art)) {
        // Kits must be stopped here, before CargarArticulo, which does not look at the Kit flag of
        // the data it receives.
        if (!TextoLeido(9, QStringLiteral("KIT")).isEmpty()) {
            ui::Avisos().Aviso(QStringLiteral("Producto tipo \"kit\", no se puede hacer pedidos de compra"),
                               QStringLiteral("de este tipo de producto"));
            Producto->SetValor(0);
            ProductoAux->setFocus();
            return;
        }
        ProductoAux->SetValor(QString::number(art));
        CargarArticulo(art);
        return;
    }
    // Reached with number 0 or one not in file 9. If ProductoAux is blank too, the user has just
    // emptied the line and no message is due.
    if (!ProductoAux->Text().trimmed().isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("Producto no codificado"), QString());
        ProductoAux->setFocus();
    }
}

void TDocumentoCompra::BotonBusquedaAvanzadaArticulosClick() {
    TFormularioBusquedaArticulos b;
    b.Execute();
    if (b.Articulo == 0) return;
    Producto->SetValor(b.Articulo);
    // Called directly so that an article found by the search goes through the same kit check and
    // loading as a typed number.
    ProductoSalidaconCambio();
}

// Supplier and date should be on screen first, since the price, the discount and the VAT type
// depend on them; a later change of supplier does not reload the lines. An article that does not
// exist leaves the fields alone, and a refused inactive one clears them.
void TDocumentoCompra::CargarArticulo(int Articulo) {
    const ArticuloCompra a = DatosArticuloCompra(Articulo, Proveedor->Valor().toInt(), Fecha->Valor().toInt());
    if (!a.Existe) return;
    if (a.Inactivo && !ui::Avisos().Confirmar(QStringLiteral("El artículo seleccionado no se encuentra activo"),
                                              QStringLiteral("¿Desea seleccionarlo de todos modos?"), false)) {
        Producto->SetValor(0);
        ProductoAux->SetValor(QString());
        Descripcion->SetValor(QString());
        DescripcionExtensa->SetText(QString());
        ProductoAux->setFocus();
        return;
    }
    const RParametrosActual& p = ParametrosActual();
    Descripcion->SetValor(a.Descripcion.left(Configuracion.LargoDescripcion));
    if (p.ComprasConMemo) DescripcionExtensa->SetText(a.Memo);
    // The price is always replaced, but the VAT type and the discount only when the data supplies
    // them; otherwise the fields keep what they hold.
    if (a.ConIVA) IVA->SetValor(a.TipoIVA);
    PrecioBruto->SetValor(a.PrecioBruto);
    if (a.ConDescuento) Descuento1->SetValor(a.Descuento);
    // Runs before CalcularLinea, so whatever it puts in the quantity, price or discount takes part
    // in the amounts.
    ArticuloCargado(a);
    CalcularLinea();
    // An article marked as manual has its description typed on the line, so the cursor goes to
    // whichever description field is visible instead of the quantity.
    if (a.Manual) (p.ComprasConMemo ? static_cast<QWidget*>(DescripcionExtensa) : Descripcion)->setFocus();
    else Cantidad->setFocus();
}

void TDocumentoCompra::DescripcionExtensaExit() {
    Descripcion->SetValor(PrimeraLinea(DescripcionExtensa->Text(), Configuracion.LargoDescripcion));
}

void TDocumentoCompra::AntesdeGrabarLinea(bool& NoGrabar) {
    // The article's data are not on the line yet, so this save is dropped without a message.
    // Lowering the flag lets the next attempt through.
    if (articuloPorLeer_) {
        articuloPorLeer_ = false;
        NoGrabar = true;
        return;
    }
    // A blank line is no mistake: it is skipped silently, before the check that would complain
    // about missing data.
    if (ComprobarLineaTecleada(ProductoAux, Producto, Descripcion, Cantidad, PrecioBruto) == EstadoLinea::Vacia) {
        NoGrabar = true;
        return;
    }
    // With memos the user does not see Descripcion, so it is taken from the memo before the line
    // is judged again. The first result cannot be reused, as this step may have supplied the
    // missing description.
    if (ParametrosActual().ComprasConMemo && Descripcion->Text().trimmed().isEmpty()) DescripcionExtensaExit();
    if (ComprobarLineaTecleada(ProductoAux, Producto, Descripcion, Cantidad, PrecioBruto) == EstadoLinea::SinDescripcion) {
        ui::Avisos().Aviso(QStringLiteral("Faltan datos para grabar la línea"), QString());
        NoGrabar = true;
        Descripcion->setFocus();
        return;
    }
    // A last calculation, so the stored amounts match the quantity, price and discount even if no
    // handler has run since they were typed.
    CalcularLinea();
}

// ---------------------------------------------------------------- amounts

void TDocumentoCompra::CalcularLinea() {
    LineaCompra l;
    l.Cantidad = Cantidad->Valor().toDouble();
    l.PrecioBruto = PrecioBruto->Valor().toDouble();
    l.Descuento = Descuento1->Valor().toDouble();
    // An untouched line stays blank instead of filling with zeros. Once a net price is shown the
    // calculation goes on even with all values at 0, so that old amounts do not remain.
    if (l.Cantidad == 0 && l.PrecioBruto == 0 && Producto->Valor().toInt() == 0 && PrecioNeto->Text().isEmpty()) return;
    CalcularLineaCompra(l);
    PrecioNeto->SetValor(l.PrecioNeto);
    ImporteBrutoDetalle->SetValor(l.ImporteBruto);
    ImporteDtoDetalle->SetValor(l.ImporteDescuento);
    TotalDetalle->SetValor(l.Total);
}

// Reads the amounts already stored in each row and does not work them out again; without an open
// table the result is empty, which gives the totals of a document without lines.
std::vector<LineaCompra> TDocumentoCompra::LineasTotales() const {
    std::vector<LineaCompra> r;
    db::TTablaMemoria* d = LineasMemoria();
    if (!d) return r;
    // A cursor of its own leaves the grid and the line being edited on their row. The filter is
    // turned off on it so that hidden rows count too, and the rows come in LIN order.
    auto c = d->ClonarCursor();
    c->SetFiltrado(false);
    c->SetCamposIndice(QStringLiteral("LIN"));
    for (c->First(); !c->Eof(); c->Next()) {
        LineaCompra l;
        l.Cantidad = RealDe(c->Valor(QStringLiteral("CAN")));
        l.PrecioBruto = RealDe(c->Valor(QStringLiteral("PREBRU")));
        l.Descuento = RealDe(c->Valor(QStringLiteral("DTO1")));
        l.TipoIVA = EnteroDe(c->Valor(QStringLiteral("IVA")));
        l.PrecioNeto = RealDe(c->Valor(QStringLiteral("PRENET")));
        l.ImporteBruto = RealDe(c->Valor(QStringLiteral("IMPBRU")));
        l.ImporteDescuento = RealDe(c->Valor(QStringLiteral("IMPDTO")));
        l.Total = RealDe(c->Valor(QStringLiteral("TOT")));
        r.push_back(l);
    }
    return r;
}

// Replaces all the header amounts from one result, which also stays in Totales. It writes to every
// VAT group, so a group no longer in use does not keep the figures of an earlier calculation.
void TDocumentoCompra::CalcularTotales() {
    Totales = CalcularTotalesCompra(LineasTotales(), Fecha->Valor().toInt(), Configuracion.Clase, SerieConIVA());
    ImporteBruto->SetValor(Totales.ImporteBruto);
    ImporteDescuento->SetValor(Totales.ImporteDescuento);
    ImporteNeto->SetValor(Totales.ImporteNeto);
    for (int g = 0; g < MaxGruposIVA; ++g) {
        BaseImponible[g]->SetValor(Totales.Grupos[size_t(g)].Base);
        PorIVA[g]->SetValor(Totales.Grupos[size_t(g)].PorcentajeIVA);
        CuotaIVA[g]->SetValor(Totales.Grupos[size_t(g)].CuotaIVA);
    }
    TotalIVA->SetValor(Totales.TotalIVA);
    Total->SetValor(Totales.Total);
}

// ---------------------------------------------------------------- navigation

bool TDocumentoCompra::LeerDocumentoVecino(bool Siguiente) {
    // Taking the focus away from the field being typed lets its exit handler run before the
    // question about unsaved changes is decided.
    Proveedor->setFocus();
    if (Modificado() &&
        !ui::Avisos().Confirmar(QStringLiteral("El Registro se ha modificado y no ha realizar la grabación"),
                                Siguiente ? QStringLiteral("¿Confirma ir al registro Siguiente?")
                                          : QStringLiteral("¿Confirma ir al registro anterior?"),
                                false))
        return false;
    // Null when the document has no series. The key is then year and number, so the number is key
    // field 2; with a series it is field 3.
    TEntrada* serie = Serie();
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = serie ? serie->Text().trimmed() : QString();
    // Nothing before: number 1 of a series (an order stays where it is);
    // nothing after: the same number.
    const int otro = DocumentoVecino(Configuracion.FicheroCabecera, ano, serie ? &ser : nullptr, cod, Siguiente);
    Codigo->SetValor(otro);
    // The number is set by code, so the bar has to be told that the key was left. The result true
    // means the move was made, even if DocumentoVecino gave back the same number.
    Barra1->SalidaCampoClave(serie ? 3 : 2, Codigo);
    return true;
}

}  // namespace vkt
