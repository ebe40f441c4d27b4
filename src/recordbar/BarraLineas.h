#pragma once
// The lines of a document window: the bar of its lines (the header's first
// detail) and the grid that shows them, on the page that holds both.
#include <vector>

class QGridLayout;
class QTabWidget;
class QWidget;

namespace vkt {

class TBarra;
class TTabla;

// A column of the lines' grid.
struct ColumnaLineas {
    const char* Campo;
    const char* Titulo;
    int Ancho;
};

// Makes the lines' bar on file `Fichero`, related both ways with `Cabecera`,
// and its grid "Tabla1" with `Columnas`; the grid is returned in `Tabla`.
TBarra* CrearBarraLineas(QWidget* Pagina, TBarra* Cabecera, int Fichero, const std::vector<ColumnaLineas>& Columnas,
                         TTabla*& Tabla);

// The frame of a document window, top to bottom: the master bar on file
// `FicheroCabecera`, the header panel "PanelPrincipal", the notebook
// "Cuaderno" (tabs hidden) with its one page "Pagina0" ("Detalle") holding
// the lines' bar and grid, and `Pie` (when given) in a last row. Only the
// notebook's row stretches.
struct MarcoDocumento {
    QGridLayout* Capa;
    TBarra* Cabecera;
    QWidget* PanelPrincipal;
    QTabWidget* Cuaderno;
    QWidget* Detalle;
    TBarra* Lineas;
    TTabla* Tabla;
};
MarcoDocumento CrearMarcoDocumento(QWidget* Ventana, int FicheroCabecera, int FicheroLineas,
                                   const std::vector<ColumnaLineas>& Columnas, QWidget* Pie = nullptr);

}  // namespace vkt
