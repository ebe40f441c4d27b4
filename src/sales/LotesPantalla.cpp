/*
 * Builds the lot panel of a document window and moves a line's lots in and out of it.
 * CrearTableroLotes ties a new bar to the header's bar as its detail 2 and reparents the entry row
 * into the panel. LotesDeLaBarra and PonerEnLaBarra then reach those lots through
 * FicheroDetalle[2] of the bar they are given, and HabilitarEntrada opens or closes the panel for
 * the current line.
 */
#include "sales/LotesPantalla.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLatin1String>

#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "rules/ParametrosActual.h"

namespace vkt::LotesAlbaran {

namespace {

// The lot panel: its bar (two buttons of 35), the row being entered and the
// lots grid 15 pixels to its right, as wide as its columns.
constexpr int kAltoTablero = 100, kAltoBarra = 74, kAnchoCaducidad = 105, kAnchoTabla = 362;
constexpr int kArriba = 4, kSeparacionEntrada = 5, kSeparacionTabla = 15, kDerecha = 2;

}  // namespace

TableroLotes CrearTableroLotes(QWidget* Pagina, TBarra* Cabecera, QFrame* Entrada, const std::array<TEntrada*, 4>& Claves,
                               TEntrada* Cantidad, TEntrada* Caducidad, const std::vector<TEntrada*>& Otros,
                               const char* TituloCaducidad) {
    // Read once here: the grid's width, its third column, the expiry field and the field that ends
    // the line all follow this value, so a panel already built does not react to a later change of
    // the parameter.
    const bool caducidad = ParametrosActual().SiFechaCadLotes;
    TableroLotes t;
    t.Tablero = new QFrame(Pagina);
    t.Tablero->setObjectName(QStringLiteral("TableroLotes"));
    Entrada->setParent(t.Tablero);
    Entrada->show();
    t.Barra3 = new TBarra(t.Tablero, 3);
    TBarra* b = t.Barra3;
    b->Aplicacion = Cabecera->Aplicacion;
    b->EspecificacionMemoria = QStringLiteral("I_ANO*,S5_SER*,I_COD*,S20_LOTE*,R_CAN,I_FCAD,I_FENT");
    b->SetTipoBarra(Detalle2);
    // The last key is the lot the user types, not a number of the bar's.
    b->Ultimo = false;
    b->NoGrabarDetalle = true;
    b->BarraRelacionada[1] = Cabecera;
    Cabecera->BarraRelacionada[2] = b;
    for (TEntrada* c : Claves) c->TipodeBarra = Detalle;
    for (TEntrada* c : {Cantidad, Caducidad}) c->TipodeBarra = Detalle;
    for (TEntrada* c : Otros) c->TipodeBarra = Detalle;
    // Bar keys count from 1 and the array from 0: key 1 is Claves[0], the year, and key 4 is
    // Claves[3], the lot.
    for (int n = 1; n <= 4; ++n) b->SetCampoClave(n, Claves[size_t(n - 1)]);
    t.Tabla2 = new TTabla(t.Tablero);
    t.Tabla2->setObjectName(QStringLiteral("Tabla2"));
    t.Tabla2->AnadirColumna(QStringLiteral("LOTE"), QStringLiteral("Nº de Lote"), 160);
    t.Tabla2->AnadirColumna(QStringLiteral("CAN"), QStringLiteral("Cantidad"), 75);
    t.Tabla2->AnadirColumna(QStringLiteral("FCAD"), QString::fromUtf8(TituloCaducidad), kAnchoCaducidad);
    t.Tabla2->Columnas = QStringLiteral("1,N1,2,F");
    b->SetGrid(t.Tabla2);
    b->CampoFoco = Cantidad;
    b->Botones = LineasBotones(
        BotonesBarra{0, 1, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}});
    b->SetConstruir(true);
    b->setFixedSize(39, kAltoBarra);

    // Without expiry dates the grid is as wide as its two columns, and the
    // quantity ends the lot row.
    Entrada->setFixedSize(Entrada->size());
    // With expiry dates the grid is 362 by 96; without them it is 362 - 105 = 257 wide.
    t.Tabla2->setFixedSize(caducidad ? kAnchoTabla : kAnchoTabla - kAnchoCaducidad, kAltoTablero - kArriba);
    auto* fila = new QHBoxLayout(t.Tablero);
    fila->setContentsMargins(0, kArriba, kDerecha, 0);
    fila->setSpacing(0);
    fila->addWidget(b, 0, Qt::AlignTop);
    fila->addSpacing(kSeparacionEntrada);
    fila->addWidget(Entrada, 0, Qt::AlignTop);
    fila->addSpacing(kSeparacionTabla);
    fila->addWidget(t.Tabla2, 0, Qt::AlignTop);
    // The width is taken once the layout holds all its parts. Entrada was fixed at the size the
    // caller gave it, so hiding Caducidad afterwards does not narrow the panel.
    t.Tablero->setFixedSize(t.Tablero->sizeHint().width(), kAltoTablero);
    Caducidad->setVisible(caducidad);
    t.Tabla2->setColumnHidden(2, !caducidad);
    t.Ultimo = caducidad ? Caducidad : Cantidad;
    t.Ultimo->UltimoDetalle = true;
    return t;
}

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
    // Leaves before any pointer is used, so the widgets may be null while lots are not in use.
    if (!ParametrosActual().SiTrazabilidad) return;
    const bool lotes = SiLotes->Text().trimmed() == QLatin1String("*");
    Tablero->setEnabled(lotes);
    // In Qt, enabling a parent does not re-enable a child that was disabled explicitly, so the bar
    // is set along with the panel.
    Barra3->setEnabled(lotes);
    Tabla2->viewport()->update();
}

}  // namespace vkt::LotesAlbaran
