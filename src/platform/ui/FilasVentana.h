#pragma once
// A window laid out as rows from top to bottom: the record bar, the groups
// and the grids of its field table, each row at its distance below the one
// above. The rows of the field table that stand by their own point keep it.
#include <QList>

class QWidget;

namespace vkt {

struct FilaVentana {
    int Arriba = 0;           // pixels below the row above
    QList<QWidget*> Widgets;  // side by side, from the left
    int Izquierda = 0, Derecha = 0;  // the row's margins
    int Separacion = 0;              // between the widgets of the row
};

// Lays Ventana out as Filas. A row of fixed-width widgets keeps them at the
// left; a row with one that may grow gives it the width the margins leave.
// A hidden widget leaves its place to the next one of its row.
void ApilarFilas(QWidget* Ventana, const QList<FilaVentana>& Filas);

// Widens each of Grupos (frames laid out by ApilarFilas) to hold its widest
// child with Margen to spare; the width their window needs to hold them with
// Margen to spare, never less than Ancho.
int EnsancharGrupos(const QList<QWidget*>& Grupos, int Ancho, int Margen);

}  // namespace vkt
