#pragma once
// The page of a document's lines, laid out by rows: the lines bar at the
// left; beside it, under the line entry the table places, the rows over the
// grid and the grid down to the page's foot; under both, a panel of the form
// (the lots of a line) the grid makes room for while it is shown. The same
// layout serves a page of a further detail (a bar and its grid).
#include <QList>
#include <utility>

class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace vkt {

struct PaginaLineas {
    QGridLayout* Capa = nullptr;
    // The column beside the bar, top down: the rows over the grid, then the grid.
    QVBoxLayout* Columna = nullptr;
    QWidget* Rejilla = nullptr;
    // Puts W under the bar and the grid (once): while W is shown the grid ends
    // above it.
    void PonerPie(QWidget* W) const;
    // Puts W right over the grid. With Reservar its room, in place of the
    // last distance over the grid, stays while W is hidden; else W takes room
    // only while it is shown.
    void PonerSobreRejilla(QWidget* W, bool Reservar) const;
};

// Lays Pagina out: Barra (39 x AltoBarra) at its top left; beside it the rows
// Encima, each its distance (first) under the one above (from the page's
// top), a null widget being only the distance; then Rejilla, AnchoRejilla
// wide and AltoRejilla high (0: to the page's foot).
PaginaLineas ApilarPaginaLineas(QWidget* Pagina, QWidget* Barra, int AltoBarra, QWidget* Rejilla, int AnchoRejilla,
                                const QList<std::pair<int, QWidget*>>& Encima, int AltoRejilla = 0);

}  // namespace vkt
