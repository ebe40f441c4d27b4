#pragma once
// The lot panel of a delivery-note window (sales or purchases): the lot bar is
// detail 2 of the header's bar, shown in its own grid.
#include "sales/LotesAlbaran.h"

class QWidget;

namespace vkt {

class TBarra;
class TEntrada;
class TTabla;

namespace LotesAlbaran {

// The lots of the line on screen, as the lot bar holds them.
LotesLinea LotesDeLaBarra(const TBarra& Barra1);
// Puts a line's lots into the lot bar and shows them.
void PonerEnLaBarra(TBarra& Barra1, TTabla* Tabla2, const Albaran& Nota, const LotesLinea& Lotes);
// The lot entry is open when lots are in use and the line's article has them.
// (The panel's widgets exist only when lots are in use.)
void HabilitarEntrada(const TEntrada* SiLotes, QWidget* Tablero, QWidget* Barra3, TTabla* Tabla2);

}  // namespace LotesAlbaran
}  // namespace vkt
