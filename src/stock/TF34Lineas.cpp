// TF34 "Introducción de Inventarios": the article of a line, its proposed
// price and units, and the lots of the lines.
#include <QTimer>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "masters/SeleccionArticulo.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "rules/Existencias.h"
#include "rules/ExistenciasLote.h"
#include "rules/ParametrosActual.h"
#include "rules/PreciosCompra.h"
#include "sales/LotesAlbaran.h"
#include "sales/LotesPantalla.h"
#include "stock/TF34.h"

namespace vkt {

using campo::Marca;
using campo::Rea;
using campo::Txt;

// Turns what was typed, which need not be a code, into an article code in Producto and then
// continues in ArticuloElegido. An empty text changes nothing.
void TF34::ProductoAuxSalidaconCambio() {
    const QString texto = ProductoAux->Text().trimmed();
    if (texto.isEmpty()) return;
    bool noCodificado = false, elegido = false;
    int art = 0;
    try {
        // The typed text is only ever a bound value of the search.
        art = ArticuloDelTexto(texto, *SeleccionArticulo, FicSeleccionArt, QStringLiteral("FicSeleccionArt_34"),
                               noCodificado, elegido, 0, true);
    } catch (const db::ErrorBD& e) {
        // After a database error art is still 0, so the branch below clears both article fields
        // and returns the focus.
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    if (art == 0) {
        if (noCodificado) MostrarAviso(QStringLiteral("Producto no codificado"), QString());
        Producto->SetValor(0);
        ProductoAux->SetValor(QString());
        ProductoAux->setFocus();
        return;
    }
    Producto->SetValor(art);
    // When the article was picked from a selection, the typed text may not identify it, so its
    // code replaces the text.
    if (elegido) ProductoAux->SetValor(QString::number(art));
    ArticuloElegido(true);
}

// The counterpart of ProductoAuxSalidaconCambio for a change made in the code field: it brings the
// visible text into line with the code. The false it passes on makes a refused article return the
// focus here rather than to ProductoAux.
void TF34::ProductoSalidaconCambio() {
    if (Producto->Valor().toInt() == 0) {
        ProductoAux->SetValor(QString());
        return;
    }
    ProductoAux->SetValor(QString::number(Producto->Valor().toInt()));
    ArticuloElegido(false);
}

// Gives the price to propose under the chosen valuation: 3 gives 0, 2 the average price, and the
// rest the last cost. The article's record of file 9 must already be loaded, as ArticuloElegido
// does, because the COSMAN branch takes PMED or COS straight from it. Otherwise the price is
// worked out as of the inventory date.
double TF34::PrecioPropuesto(int Articulo) const {
    const int valoracion = Valoracion->Ve();
    if (valoracion == 3) return 0;
    if (Marca(9, "COSMAN")) return valoracion == 2 ? Rea(9, "PMED") : Rea(9, "COS");
    double ultimo = 0, medio = 0;
    PrecioCompraFecha(Articulo, Fecha->Valor().toInt(), valoracion == 2 ? 2 : 1, ultimo, medio);
    return valoracion == 2 ? medio : ultimo;
}

// Completes the line once an article is known: it jumps to an existing line of the same article,
// asks about inactive ones, and then proposes price, lots and units. Tecleado says which of the
// two article fields gets the focus back after a refusal.
void TF34::ArticuloElegido(bool Tecleado) {
    const int art = Producto->Valor().toInt();
    try {
        // An article has at most one line per introduction.
        if (db::TTablaMemoria* l = Barra1->FicheroDetalle[1].get(); l && l->Active()) {
            // A cloned cursor without the filter sees the lines the filter hides and leaves the
            // position of the table itself alone.
            auto c = l->ClonarCursor();
            c->SetFiltrado(false);
            for (c->First(); !c->Eof(); c->Next()) {
                const int lin = c->Entero(QStringLiteral("LIN"));
                if (c->Entero(QStringLiteral("ART")) == art && lin != Linea->Valor().toInt()) {
                    Linea->SetValor(lin);
                    Barra2->SalidaCampoClave(3, Linea);
                    Cantidad->setFocus();
                    return;
                }
            }
        }
        if (!LeerRegistro1(9, art)) return;
        if (Marca(9, "NOACT") &&
            !Confirmar(QString::fromUtf8("El artículo seleccionado no se encuentra activo"),
                       QString::fromUtf8("¿Desea seleccionarlo de todos modos?"), false)) {
            Producto->SetValor(0);
            if (Tecleado) {
                ProductoAux->SetValor(QString());
                ProductoAux->setFocus();
            } else {
                Producto->setFocus();
            }
            return;
        }
        // Marca and PrecioPropuesto below work on the loaded record of file 9, so it has to be
        // this article's.
        LeerRegistro1(9, art);
        const bool lotes = Marca(9, "SILOTE");
        SiLotes->SetValor(lotes ? QStringLiteral("*") : QString());
        Precio->SetValor(PrecioPropuesto(art));
        // Stock belongs to a warehouse, so without one no units or lots are proposed. The price
        // and lot flag set above stay, and the user can still enter the quantity by hand.
        if (ParametrosActual().SiMultialmacen && Almacen->Valor().toInt() == 0) {
            MostrarAviso(QStringLiteral("No se puede calcular las existencias actuales."),
                         QString::fromUtf8("Deberá indicar primero el almacen"));
            Cantidad->setFocus();
            LinAnterior = Linea->Valor().toInt();
            return;
        }
        // The lots of the article shown before must go, even when the new one has none.
        PonerLotesBarra({});
        TExistencias existencias;
        // The count is dated: what the inventory replaces is the stock at the
        // start of its day, since the movements of that day count after it.
        const int inicio = InicioDiaInventario(Fecha->Valor().toInt());
        if (lotes && ParametrosActual().SiTrazabilidad) {
            ExistenciasLotes(art, inicio, Almacen->Valor().toInt(), existencias, *FicLotesAux);
            std::vector<std::tuple<QString, double, int, int>> pre;
            auto c = FicLotesAux->ClonarCursor();
            c->SetCamposIndice(QStringLiteral("LOTE"));
            // Lots without positive stock are not proposed: with stocks of 5, 0 and -2 just the
            // first reaches the lot table.
            for (c->First(); !c->Eof(); c->Next())
                if (c->Real(QStringLiteral("EXI")) > 0)
                    pre.emplace_back(c->Texto(QStringLiteral("LOTE")), c->Real(QStringLiteral("EXI")),
                                     c->Entero(QStringLiteral("FCAD")), c->Entero(QStringLiteral("FENT")));
            PonerLotesBarra(pre);
            ActivarLotes();
        } else {
            ExistenciasArticulo(art, inicio, Almacen->Valor().toInt(), existencias);
        }
        // No stock rows at all means a proposal of 0 units.
        Cantidad->SetValor(existencias.empty() ? 0.0 : existencias.front().Exi);
        Cantidad->setFocus();
        // Remembers which line the lots on screen belong to; ComprobarLotes stores them under this
        // number.
        LinAnterior = Linea->Valor().toInt();
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

// ---------------------------------------------------------------- lots

std::vector<std::tuple<QString, double, int, int>> TF34::LotesBarra() const {
    std::vector<std::tuple<QString, double, int, int>> r;
    db::TTablaMemoria* d = Barra1->FicheroDetalle[2].get();
    if (!d || !d->Active()) return r;
    for (const LotesAlbaran::LoteLinea& l : LotesAlbaran::LeerLotesBarra(*d)) r.emplace_back(l.Lote, l.Cantidad, l.FCAD, l.FENT);
    return r;
}

// Replaces the whole content of the lot table, so an empty list simply clears it. Each row is
// written with the keys of the current inventory and introduction.
void TF34::PonerLotesBarra(const std::vector<std::tuple<QString, double, int, int>>& Lotes) {
    db::TTablaMemoria* d = Barra1->FicheroDetalle[2].get();
    if (!d || !d->Active()) return;
    d->First();
    while (!d->Eof()) d->Delete();
    for (const auto& [lote, can, fcad, fent] : Lotes) {
        d->Append();
        d->SetValor(QStringLiteral("COD"), Codigo->Valor().toInt());
        d->SetValor(QStringLiteral("NUM"), NIntroduccion->Valor().toInt());
        d->SetValor(QStringLiteral("LOTE"), lote);
        d->SetValor(QStringLiteral("CAN"), can);
        d->SetValor(QStringLiteral("FCAD"), fcad);
        d->SetValor(QStringLiteral("FENT"), fent);
        d->Post();
    }
    d->First();
    if (Tabla2) Tabla2->Refrescar();
}

// Copies the lots on screen to the temporary table under line Lin. The article is looked up among
// the unfiltered lines and stays 0 when the line is not there yet.
void TF34::GuardarLotesLinea(int Lin) {
    if (Lin == 0 || !ParametrosActual().SiTrazabilidad) return;
    int art = 0;
    if (db::TTablaMemoria* l = Barra1->FicheroDetalle[1].get(); l && l->Active()) {
        auto c = l->ClonarCursor();
        c->SetFiltrado(false);
        for (c->First(); !c->Eof(); c->Next())
            if (c->Entero(QStringLiteral("LIN")) == Lin) art = c->Entero(QStringLiteral("ART"));
    }
    LotesAlbaran::LotesLinea barra;
    for (const auto& [lote, can, fcad, fent] : LotesBarra()) barra.push_back({lote, can, fcad, fent});
    LotesAlbaran::GuardarLotesLinea(*FicTempGeneral, Lin, art, barra);
}

void TF34::ActivarLotes() {
    if (!ParametrosActual().SiTrazabilidad || !TableroLotes) return;
    LotesAlbaran::HabilitarEntrada(SiLotes, Controles.Grupo(QStringLiteral("TableroEntradaLote")), Barra3, Tabla2);
}

bool TF34::ComprobarLotes() {
    // The lots of the last line may still be just on screen, so they are stored first; otherwise
    // the check would compare against old ones.
    if (LinAnterior != 0) GuardarLotesLinea(LinAnterior);
    std::vector<LotesAlbaran::LineaConLotes> conLotes;
    if (db::TTablaMemoria* l = Barra1->FicheroDetalle[1].get(); l && l->Active()) {
        auto c = l->ClonarCursor();
        c->SetFiltrado(false);
        c->SetCamposIndice(QStringLiteral("LIN"));
        for (c->First(); !c->Eof(); c->Next()) {
            // Lines whose article has no lot control have no lots to add up and are left out of
            // the check.
            if (c->Texto(QStringLiteral("SILOTE")).trimmed() != QLatin1String("*")) continue;
            // The message names the article.
            const int art = c->Entero(QStringLiteral("ART"));
            const QString nombre = LeerRegistro1(9, art) ? Txt(9, "NOM").trimmed() : QString::number(art);
            conLotes.push_back({c->Entero(QStringLiteral("LIN")), c->Real(QStringLiteral("UNI")), nombre});
        }
    }
    return LotesAlbaran::ComprobarCantidadLotes(conLotes, *FicTempGeneral);
}

}  // namespace vkt
