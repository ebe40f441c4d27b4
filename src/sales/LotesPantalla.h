#pragma once
// The lot panel of a delivery-note window (sales or purchases): the lot bar is
// detail 2 of the header's bar, shown in its own grid.
#include <array>

#include "sales/LotesAlbaran.h"

class QFrame;
class QWidget;

namespace vkt {

class TBarra;
class TEntrada;
class TTabla;

namespace LotesAlbaran {

// The lot panel "TableroLotes" built on Pagina, from the left: the lot bar
// (bar 3, a second detail of Cabecera kept in memory with the fields of the
// workstation's lot file, which the header's save never writes), the entry
// row Entrada (the table's group of the lot's fields) and the grid "Tabla2"
// of the line's lots: lot, quantity and expiry date (TituloCaducidad; shown
// with expiry dates in use). Claves are the bar's keys (year, series,
// number, lot); every field of the row belongs to the bar's lines. The
// quantity takes the bar's focus; the row's last field (the expiry date, or
// the quantity without them) ends the line.
struct TableroLotes {
    QFrame* Tablero = nullptr;
    TBarra* Barra3 = nullptr;
    TTabla* Tabla2 = nullptr;
    TEntrada* Ultimo = nullptr;
};
TableroLotes CrearTableroLotes(QWidget* Pagina, TBarra* Cabecera, QFrame* Entrada, const std::array<TEntrada*, 4>& Claves,
                               TEntrada* Cantidad, TEntrada* Caducidad, const std::vector<TEntrada*>& Otros,
                               const char* TituloCaducidad);

// The lots of the line on screen, as the lot bar holds them.
LotesLinea LotesDeLaBarra(const TBarra& Barra1);
// Puts a line's lots into the lot bar and shows them.
void PonerEnLaBarra(TBarra& Barra1, TTabla* Tabla2, const Albaran& Nota, const LotesLinea& Lotes);
// The lot entry is open when lots are in use and the line's article has them.
// (The panel's widgets exist only when lots are in use.)
void HabilitarEntrada(const TEntrada* SiLotes, QWidget* Tablero, QWidget* Barra3, TTabla* Tabla2);

}  // namespace LotesAlbaran
}  // namespace vkt
