#pragma once
// The frame the works' master forms share: the master bar over the header
// panel and the notebook, and the detail bars that stand upright at the left
// of their grids on the notebook's pages.
#include <initializer_list>
#include <vector>

#include "recordbar/Barra.h"
#include "recordbar/BarraLineas.h"
#include "recordbar/BotonesBarra.h"

class QTabWidget;
class QWidget;

namespace vkt {

class TTabla;

// The left of the detail bars on their pages, at the right of the pages' fields.
constexpr int kIzquierdaDetalle = 340;

struct MarcoObra {
    TBarra* Barra = nullptr;
    QWidget* Cabecera = nullptr;  // the header panel, 60 pixels high
    QTabWidget* Cuaderno = nullptr;
};

// Ventana's rows: the master bar on data file Fichero with Botones, the
// header panel and the notebook with Paginas, which takes the rest.
MarcoObra CrearMarcoObra(QWidget* Ventana, int Fichero, const BotonesBarra& Botones,
                         std::initializer_list<const char*> Paginas);

struct DetalleAlLado {
    TBarra* Barra = nullptr;
    TTabla* Tabla = nullptr;
};

// Detail bar Numero of Maestro (kind Tipo, data file Fichero, Botones), AltoBarra
// high, upright on Pagina at the left of its grid: Columnas, shown by Formato,
// AltoTabla high. The caller stacks both in the page's rows.
DetalleAlLado CrearDetalleAlLado(QWidget* Pagina, TBarra* Maestro, int Numero, int Fichero, TiposdeBarra Tipo,
                                 const BotonesBarra& Botones, int AltoBarra, int AltoTabla,
                                 const std::vector<ColumnaLineas>& Columnas, const char* Formato);

}  // namespace vkt
