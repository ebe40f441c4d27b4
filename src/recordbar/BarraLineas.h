#pragma once
// The lines of a document window: the bar of its lines (the header's first
// detail) and the grid that shows them, on the page that holds both.
#include <utility>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QPushButton;
class QSpacerItem;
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

// Where the lines stand on their page: the lines' bar upright at the top
// left, AltoBarra high; beside it the grid from Arriba down, Ancho wide and
// Alto high (0: down to the page's foot); under the grid the panel Bajo
// while it is shown, from the page's left or, with BajoTabla, from the
// grid's. Encima are rows between Arriba and the grid, each its distance
// (first) under the one above, a null widget being only the distance. The
// column's pieces (those rows, the grid, a panel under it) stand Separacion
// apart while shown. The page's field rows keep their own places.
struct SitioLineas {
    int AltoBarra = 110;
    int Arriba = 60;
    int Ancho = 900;
    int Alto = 0;
    QWidget* Bajo = nullptr;
    bool BajoTabla = false;
    std::vector<std::pair<int, QWidget*>> Encima = {};
    int Separacion = 4;
};
struct CapaLineas {
    QBoxLayout* Capa = nullptr;     // the page's
    QBoxLayout* Columna = nullptr;  // the grid's, beside the bar
    QSpacerItem* Hueco = nullptr;   // from the page's top to Arriba
    QWidget* Tabla = nullptr;
    // The grid's top from now on, for a page whose rows over it change.
    void SituarTabla(int Arriba);
    // The panel under the grid, for one made after the page.
    void PonerBajo(QWidget* Bajo, bool BajoTabla = false) const;
    // Puts W right over the grid. With Reservar its room, in place of the
    // last distance of Encima, stays while W is hidden; else W takes room
    // only while it is shown.
    void PonerSobreTabla(QWidget* W, bool Reservar = false) const;
};
CapaLineas ColocarLineas(QWidget* Pagina, TBarra* Barra, TTabla* Tabla, const SitioLineas& Sitio);

// What a document window adds to the plain frame.
struct OpcionesMarco {
    // The notebook's pages "Pagina0", "Pagina1"... with these captions, each
    // with its image tab ("Pestana<n>OFF", 125 x 22, checkable, never taking
    // the focus) in the strip "TiraPestanas" over the notebook; the lines
    // stand on the first. Empty: the one page "Detalle" and no strip.
    std::vector<const char*> Paginas;
    // The last row (totals, buttons), or none.
    QWidget* Pie = nullptr;
    // A notebook of this width leaves the foot beside it, as a block from the
    // strip down, taking the rest of the window's width; 0: the notebook
    // takes the window's width and the foot stands under it.
    int AnchoCuaderno = 0;
};

// The frame of a document window, top to bottom: the master bar on file
// `FicheroCabecera`, the header panel "PanelPrincipal", the strip of image
// tabs (with pages), the notebook "Cuaderno" (tabs hidden) with the lines'
// bar and grid on its first page, and the foot. Only the notebook's row
// stretches.
struct MarcoDocumento {
    QGridLayout* Capa;
    TBarra* Cabecera;
    QWidget* PanelPrincipal;
    QTabWidget* Cuaderno;
    QWidget* Detalle;  // the first page
    TBarra* Lineas;
    TTabla* Tabla;
    QWidget* Tira;  // the strip of tabs; null without pages
    std::vector<QPushButton*> Pestanas;
};
MarcoDocumento CrearMarcoDocumento(QWidget* Ventana, int FicheroCabecera, int FicheroLineas,
                                   const std::vector<ColumnaLineas>& Columnas, const OpcionesMarco& Opciones);
MarcoDocumento CrearMarcoDocumento(QWidget* Ventana, int FicheroCabecera, int FicheroLineas,
                                   const std::vector<ColumnaLineas>& Columnas, QWidget* Pie = nullptr);

// The header panel as tall as its shown rows, with a small margin under the
// lowest one: for a panel whose rows the parameters show or hide.
void AjustarAltoPanel(QWidget* Panel);

}  // namespace vkt
