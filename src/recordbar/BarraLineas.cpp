/*
 * Builds the usual frame of a document window with Qt layouts. CrearMarcoDocumento stacks header
 * bar, header panel, optional strip of tabs, notebook and foot in a grid, then has
 * CrearBarraLineas make the linked lines' bar and its grid on the first page. Both come back
 * without a place on that page: ColocarLineas gives them one and returns a CapaLineas, whose
 * pointers let a window later move the grid or add panels around it. The widgets and layouts
 * belong to their Qt parents, so copying the returned structs duplicates nothing.
 */
#include "recordbar/BarraLineas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "app/Aplicacion.h"
#include "controls/Tabla.h"
#include "recordbar/Barra.h"

namespace vkt {

// Cabecera must already have its Aplicacion, since the new bar copies it here. Slot 1 of
// BarraRelacionada is overwritten on both bars.
TBarra* CrearBarraLineas(QWidget* Pagina, TBarra* Cabecera, int Fichero, const std::vector<ColumnaLineas>& Columnas,
                         TTabla*& Tabla) {
    auto* lineas = new TBarra(Pagina, 2);
    lineas->Aplicacion = Cabecera->Aplicacion;
    lineas->Fichero = Fichero;
    lineas->SetTipoBarra(Detalle1);
    lineas->Ultimo = true;
    Cabecera->BarraRelacionada[1] = lineas;
    lineas->BarraRelacionada[1] = Cabecera;
    Tabla = new TTabla(Pagina);
    Tabla->setObjectName(QStringLiteral("Tabla1"));
    for (const ColumnaLineas& c : Columnas)
        Tabla->AnadirColumna(QString::fromLatin1(c.Campo), QString::fromUtf8(c.Titulo), c.Ancho);
    lineas->SetGrid(Tabla);
    return lineas;
}

namespace {

// The lines' page: its margins, the bar's width and the gaps beside and under the grid.
constexpr int kMargen = 4, kFondo = 8, kAnchoBarra = 39, kLado = 5, kBajo = 4;

}  // namespace

void CapaLineas::SituarTabla(int Arriba) {
    // The page's top margin already gives kMargen pixels, so Arriba 60 needs a spacer of 56; an
    // Arriba under 4 gives 0 instead of a negative height.
    Hueco->changeSize(0, std::max(0, Arriba - kMargen), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A spacer doesn't tell its layout that its size changed, so the old positions would stay
    // without this.
    Columna->invalidate();
}

void CapaLineas::PonerBajo(QWidget* Bajo, bool BajoTabla) const {
    // A hidden panel takes neither its place nor the gap over it; a panel
    // whose children stand by their points keeps its size.
    if (!Bajo->layout()) Bajo->setFixedSize(Bajo->size());
    // Inserting right after the grid, or at index 1 just after the bar's row, keeps the panel
    // above the stretch that ends the layout when the grid has a fixed height.
    if (BajoTabla) Columna->insertWidget(Columna->indexOf(Tabla) + 1, Bajo, 0, Qt::AlignLeft | Qt::AlignTop);
    else Capa->insertWidget(1, Bajo, 0, Qt::AlignLeft | Qt::AlignTop);
}

void CapaLineas::PonerSobreTabla(QWidget* W, bool Reservar) const {
    const int i = Columna->indexOf(Tabla);
    QLayoutItem* antes = i > 0 ? Columna->itemAt(i - 1) : nullptr;
    // Only a bare distance directly over the grid is given up, which happens when the last row of
    // Encima has a null widget. Hueco is a spacer too, but is left alone because SituarTabla
    // governs it.
    if (QSpacerItem* distancia = Reservar && antes && antes != Hueco ? antes->spacerItem() : nullptr) {
        distancia->changeSize(0, 0);
        Columna->invalidate();
    }
    QSizePolicy s = W->sizePolicy();
    s.setRetainSizeWhenHidden(Reservar);
    W->setSizePolicy(s);
    Columna->insertWidget(i, W, 0, Qt::AlignLeft);
}

CapaLineas ColocarLineas(QWidget* Pagina, TBarra* Barra, TTabla* Tabla, const SitioLineas& s) {
    CapaLineas c;
    c.Tabla = Tabla;
    c.Capa = new QVBoxLayout(Pagina);
    c.Capa->setContentsMargins(kMargen, kMargen, 0, kFondo);
    c.Capa->setSpacing(kBajo);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(kLado);
    Barra->setFixedSize(kAnchoBarra, s.AltoBarra);
    fila->addWidget(Barra, 0, Qt::AlignLeft | Qt::AlignTop);
    c.Columna = new QVBoxLayout;
    c.Columna->setSpacing(s.Separacion);
    c.Hueco = new QSpacerItem(0, 0);
    c.Columna->addItem(c.Hueco);
    // SituarTabla uses both Hueco and Columna, so they must be set by now.
    c.SituarTabla(s.Arriba);
    for (const auto& [distancia, w] : s.Encima) {
        c.Columna->addSpacing(distancia);
        if (w) c.Columna->addWidget(w, 0, Qt::AlignLeft);
    }
    Tabla->setFixedWidth(s.Ancho);
    // With a fixed height the grid gets no stretch and the added stretches take the spare room
    // below; with Alto 0 the grid and its row take it all.
    if (s.Alto > 0) Tabla->setFixedHeight(s.Alto);
    c.Columna->addWidget(Tabla, s.Alto > 0 ? 0 : 1, Qt::AlignLeft);
    if (s.Alto > 0) c.Columna->addStretch(1);
    fila->addLayout(c.Columna);
    fila->addStretch(1);
    c.Capa->addLayout(fila, s.Alto > 0 ? 0 : 1);
    if (s.Alto > 0) c.Capa->addStretch(1);
    // Comes last because PonerBajo looks for the grid in Columna and expects the bar's row at
    // index 0 of Capa.
    if (s.Bajo) c.PonerBajo(s.Bajo, s.BajoTabla);
    return c;
}

MarcoDocumento CrearMarcoDocumento(QWidget* Ventana, int FicheroCabecera, int FicheroLineas,
                                   const std::vector<ColumnaLineas>& Columnas, const OpcionesMarco& o) {
    // The empty braces null the pointers; Tira and Detalle are tested below before they may have
    // been set.
    MarcoDocumento m{};
    m.Capa = new QGridLayout(Ventana);
    m.Capa->setContentsMargins(0, 0, 0, 0);
    m.Capa->setSpacing(0);
    m.Cabecera = new TBarra(Ventana, 1);
    m.Cabecera->setFixedHeight(39);
    m.PanelPrincipal = new QWidget(Ventana);
    m.PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
    QHBoxLayout* capaTira = nullptr;
    if (!o.Paginas.empty()) {
        m.Tira = new QWidget(Ventana);
        m.Tira->setObjectName(QStringLiteral("TiraPestanas"));
        m.Tira->setFixedHeight(26);
        capaTira = new QHBoxLayout(m.Tira);
        capaTira->setContentsMargins(4, 2, 0, 2);
        capaTira->setSpacing(5);
    }
    m.Cuaderno = new QTabWidget(Ventana);
    m.Cuaderno->setObjectName(QStringLiteral("Cuaderno"));
    m.Cuaderno->tabBar()->hide();

    // Rows: bar, header, strip (with pages), notebook, foot; a notebook of a
    // set width has the foot beside it from the strip down.
    const bool lado = o.AnchoCuaderno > 0;
    const int columnas = lado && o.Pie ? 2 : 1;
    const int filaTira = 2, filaCuaderno = m.Tira ? 3 : 2;
    m.Capa->addWidget(m.Cabecera, 0, 0, 1, columnas);
    m.Capa->addWidget(m.PanelPrincipal, 1, 0, 1, columnas);
    if (m.Tira) m.Capa->addWidget(m.Tira, filaTira, 0);
    if (lado) m.Cuaderno->setFixedWidth(o.AnchoCuaderno);
    m.Capa->addWidget(m.Cuaderno, filaCuaderno, 0);
    if (o.Pie && lado) {
        // With pages the foot starts at row 2 and spans 3 - 2 + 1 = 2 rows, strip and notebook;
        // without them it spans only row 2.
        const int desde = m.Tira ? filaTira : filaCuaderno;
        m.Capa->addWidget(o.Pie, desde, 1, filaCuaderno - desde + 1, 1);
        m.Capa->setColumnStretch(1, 1);
    } else if (o.Pie) {
        m.Capa->addWidget(o.Pie, filaCuaderno + 1, 0);
    }
    m.Capa->setRowStretch(filaCuaderno, 1);

    m.Cabecera->Aplicacion = ObtenerAplicacion();
    m.Cabecera->Fichero = FicheroCabecera;
    m.Cabecera->SetTipoBarra(TbMaestro);
    m.Cabecera->Ultimo = true;
    if (o.Paginas.empty()) {
        m.Detalle = new QWidget(m.Cuaderno);
        m.Detalle->setObjectName(QStringLiteral("Pagina0"));
        m.Cuaderno->addTab(m.Detalle, QStringLiteral("Detalle"));
    }
    for (size_t i = 0; i < o.Paginas.size(); ++i) {
        const QString titulo = QString::fromUtf8(o.Paginas[i]);
        auto* pagina = new QWidget(m.Cuaderno);
        pagina->setObjectName(QStringLiteral("Pagina%1").arg(i));
        m.Cuaderno->addTab(pagina, titulo);
        auto* b = new QPushButton(titulo, m.Tira);
        b->setObjectName(QStringLiteral("Pestana%1OFF").arg(i));
        // Tag holds the index of the notebook page added in the same turn, so the third button
        // carries 2 and is named Pestana2OFF.
        b->setProperty("Tag", int(i));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(125, 22);
        capaTira->addWidget(b);
        m.Pestanas.push_back(b);
    }
    if (capaTira) capaTira->addStretch(1);
    if (!m.Detalle) m.Detalle = m.Cuaderno->widget(0);
    m.Cabecera->SetCuaderno(m.Cuaderno);
    m.Cabecera->Pagina = m.Detalle;
    // Needs the header's Aplicacion and the first page, both set above; it also fills m.Tabla
    // through the reference.
    m.Lineas = CrearBarraLineas(m.Detalle, m.Cabecera, FicheroLineas, Columnas, m.Tabla);
    return m;
}

MarcoDocumento CrearMarcoDocumento(QWidget* Ventana, int FicheroCabecera, int FicheroLineas,
                                   const std::vector<ColumnaLineas>& Columnas, QWidget* Pie) {
    OpcionesMarco o;
    o.Pie = Pie;
    return CrearMarcoDocumento(Ventana, FicheroCabecera, FicheroLineas, Columnas, o);
}

void AjustarAltoPanel(QWidget* Panel) {
    int fondo = 0;
    // Only direct children count, as their geometry is in the panel's own coordinates. isHidden,
    // unlike isVisible, also works before the window is shown. A lowest child at y 40, 22 high,
    // has its bottom at 61 and gives a height of 69; with no shown child it is 8.
    for (QWidget* w : Panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) fondo = std::max(fondo, w->geometry().bottom());
    Panel->setFixedHeight(fondo + 8);
}

}  // namespace vkt
