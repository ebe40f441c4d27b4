#include "sales/LotesPantalla.h"

#include <QLatin1String>

#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "rules/ParametrosActual.h"

namespace vkt::LotesAlbaran {

LotesLinea LotesDeLaBarra(const TBarra& Barra1) {
    db::TTablaMemoria* d = Barra1.FicheroDetalle[2].get();
    return d && d->Active() ? LeerLotesBarra(*d) : LotesLinea{};
}

void PonerEnLaBarra(TBarra& Barra1, TTabla* Tabla2, const Albaran& Nota, const LotesLinea& Lotes) {
    db::TTablaMemoria* d = Barra1.FicheroDetalle[2].get();
    if (!d || !d->Active()) return;
    EscribirLotesBarra(*d, Nota, Lotes);
    Tabla2->Refrescar();
}

void HabilitarEntrada(const TEntrada* SiLotes, QWidget* Tablero, QWidget* Barra3, TTabla* Tabla2) {
    if (!ParametrosActual().SiTrazabilidad) return;
    const bool lotes = SiLotes->Text().trimmed() == QLatin1String("*");
    Tablero->setEnabled(lotes);
    Barra3->setEnabled(lotes);
    Tabla2->viewport()->update();
}

}  // namespace vkt::LotesAlbaran
