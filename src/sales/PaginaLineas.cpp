/*
 * Lays a lines page out as a grid: the bar in column 0, a column of rows ending in the record grid
 * in column 1, and row 1 free for a foot panel. ApilarPaginaLineas must run first, since PonerPie
 * and PonerSobreRejilla work through the pointers it returns.
 */
#include "sales/PaginaLineas.h"

#include <QGridLayout>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace vkt {

namespace {

// The bar stands 4 pixels in from the page's top left and 5 from the grid;
// the grid ends 8 pixels above the page's foot, a panel under it 4 below it.
constexpr int kMargen = 4, kAnchoBarra = 39, kSeparacion = 5, kBajoRejilla = 4, kPie = 8;

}  // namespace

PaginaLineas ApilarPaginaLineas(QWidget* Pagina, QWidget* Barra, int AltoBarra, QWidget* Rejilla, int AnchoRejilla,
                                const QList<std::pair<int, QWidget*>>& Encima, int AltoRejilla) {
    PaginaLineas p;
    p.Rejilla = Rejilla;
    p.Capa = new QGridLayout(Pagina);
    p.Capa->setContentsMargins(kMargen, kMargen, 0, kPie);
    p.Capa->setHorizontalSpacing(kSeparacion);
    p.Capa->setVerticalSpacing(kBajoRejilla);
    Barra->setFixedSize(kAnchoBarra, AltoBarra);
    p.Capa->addWidget(Barra, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    p.Columna = new QVBoxLayout;
    p.Columna->setContentsMargins(0, 0, 0, 0);
    p.Columna->setSpacing(0);
    int arriba = kMargen;
    for (const auto& [distancia, w] : Encima) {
        // The layout's top margin already covers 4 pixels of the first distance: 30 adds a space
        // of 26, and anything under 4 adds none. Later distances count in full.
        p.Columna->addSpacing(std::max(0, distancia - arriba));
        arriba = 0;
        if (w) p.Columna->addWidget(w, 0, Qt::AlignLeft);
    }
    Rejilla->setFixedWidth(AnchoRejilla);
    if (AltoRejilla > 0) Rejilla->setFixedHeight(AltoRejilla);
    p.Columna->addWidget(Rejilla, AltoRejilla > 0 ? 0 : 1, Qt::AlignLeft);
    if (AltoRejilla > 0) p.Columna->addStretch(1);
    p.Capa->addLayout(p.Columna, 0, 1);
    p.Capa->setColumnStretch(1, 1);
    p.Capa->setRowStretch(0, 1);
    return p;
}

void PaginaLineas::PonerPie(QWidget* W) const {
    W->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Capa->addWidget(W, 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
}

void PaginaLineas::PonerSobreRejilla(QWidget* W, bool Reservar) const {
    const int i = Columna->indexOf(Rejilla);
    // The item before the grid is a spacer only when the last entry of Encima had no widget;
    // otherwise no distance is given up.
    QSpacerItem* hueco = Reservar && i > 0 ? Columna->itemAt(i - 1)->spacerItem() : nullptr;
    if (hueco) {
        // Qt needs the layout invalidated after changeSize for the new size to take effect.
        hueco->changeSize(0, 0);
        Columna->invalidate();
    }
    QSizePolicy s = W->sizePolicy();
    s.setRetainSizeWhenHidden(Reservar);
    W->setSizePolicy(s);
    Columna->insertWidget(Columna->indexOf(Rejilla), W, 0, Qt::AlignLeft);
}

}  // namespace vkt
