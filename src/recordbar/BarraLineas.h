#pragma once
// The lines of a document window: the bar of its lines (the header's first
// detail) and the grid that shows them, on the page that holds both.
#include <vector>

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

}  // namespace vkt
