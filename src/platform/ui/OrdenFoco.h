#pragma once
// The focus order of a form's own controls as they are seen: the page or
// panel that holds them first (top to bottom, left to right; the pages of one
// notebook by their number), then on each page row by row, left to right;
// a page whose rows flow in columns is read column by column, each row by
// row.
// Enter and Tab follow it. The controls of a form's field table take part,
// with the buttons put by hand on their pages; other widgets keep their
// places in Qt's focus chain.
class QWidget;

namespace vkt::ui {

// Marks Control as one of its form's own controls, on page Pagina (the
// widget it was laid out on) with Orden the place that page takes among the
// form's pages while the window has no geometry yet, and Columna the column
// of the page's flow it stands in (-1: placed by its own point).
void MarcarOrdenFoco(QWidget* Control, QWidget* Pagina, int Orden, int Columna = -1);
// Sets the focus order of the marked controls on form Raiz (not those of a
// window or sub-window inside it).
void OrdenarFocoComoSeVe(QWidget* Raiz);

}  // namespace vkt::ui
