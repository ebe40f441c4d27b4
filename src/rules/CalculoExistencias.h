#pragma once
// The stock of every article of a run at one date, computed from the
// movements with no stored stock figure: per warehouse, the last inventory
// count is the baseline and the movement lines dated on or after it are added
// or subtracted; per lot the same, grouped by lot. Each source is one result
// set ordered by article first and warehouse second, opened once and read
// forward once over the run, advancing with the caller's loop over the
// articles in ascending code: no query per article (but the three lookups of
// the inventory by lookup). The stock listings, the automatic inventory and
// the write-off of expired lots share it.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "rules/Existencias.h"

namespace vkt {

namespace db {
class TDataSet;
class TTablaMemoria;
}  // namespace db

// One warehouse of a run: Alm, and the results CodInv (lots), FecInv, ExiInv
// (normal) and Exi.
using TExistenciasListado = RExistencias;

// The filters of a run: each 0 (or empty) is no filter.
struct FiltrosExistencias {
    int Articulo = 0, Marca = 0, Familia = 0, Subfamilia = 0;
    int Almacen = 0;                           // one warehouse
    int AlmacenInicial = 0, AlmacenFinal = 0;  // or a range
    int Fecha = 0;                             // upper date bound, yyyymmdd
    int Incluir = 0;                           // 1 active articles, 2 inactive, else all
    bool ConTPV = false;                       // till tickets count
    int DecimalesInventario = 2;               // rounding of the inventory lines
    int DecimalesTraspasos = 2;                // rounding of the transfers
    int DecimalesMovimientos = 2;              // rounding of the other movements
    // The passes in the order of the inventory generation (purchases, entries,
    // sales, till, exits, work materials, transfers) instead of the listings'
    // (entries first).
    bool OrdenGeneracion = false;
    int SalidaExcluida = 0;  // a warehouse exit whose lines do not count (its number)
    // The last inventory of each warehouse looked up per article (latest
    // date on or before FechaInventario, highest number of that date, its
    // lines summed to 4 decimals) instead of read in step with the articles.
    bool InventarioPorConsulta = false;
    int FechaInventario = -1;  // the lookups' upper date: -1 Fecha, 0 none
};

// The conditions of a movement file read through its line's article
// (linked fields "_9_ART"), with its warehouse field named CampoAlmacen.
QStringList CondicionesMovimientos(const FiltrosExistencias& F, const QString& CampoAlmacen);

class TCalculoExistencias {
public:
    TCalculoExistencias();
    ~TCalculoExistencias();
    TCalculoExistencias(const TCalculoExistencias&) = delete;
    TCalculoExistencias& operator=(const TCalculoExistencias&) = delete;

    // Asked at every row a pass reads (but the inventory pass of the normal
    // stock); false stops the run: every pass then stops at its next row and
    // the caller discards what it got.
    std::function<bool()> Seguir;
    bool Cancelado() const { return cancelado_; }

    // Opens the inventory and movement passes of the filters.
    void Abrir(const FiltrosExistencias& F);

    // The listings' names of the run: open, ask per article, rewind, close.
    void AbrirConsultasExistencias(const FiltrosExistencias& F) { Abrir(F); }
    // The stock of Articulo in each element of Existencias (reset first) and
    // their plain sum. Movements dated after Hasta (0: none) do not count.
    // An article lower than the last one asked puts every pass back on its
    // first row first, so any order gives what a fresh run gives; ascending
    // codes read each pass once.
    double CalcularExistenciasArticulo(int Articulo, std::vector<TExistenciasListado>& Existencias, int Hasta = 0);
    // Every open pass back on its first row.
    void ReiniciarConsultasExistencias();
    void CerrarConsultasExistencias() { Cerrar(); }
    // Result sets opened since this engine was made (passes, rewinds not
    // counted, and the lookups of the inventory by lookup).
    long long ConsultasAbiertas() const { return consultas_; }
    // Opens the lot passes (inventory lines and lots, purchase lots, entries,
    // exits, sales lots, till tickets, transfers out and in).
    void AbrirLotes(const FiltrosExistencias& F);
    void Cerrar();

    // The stock of Articulo in each warehouse of Almacenes (ascending codes;
    // each element's dates and quantities are reset first), as above.
    void Calcular(int Articulo, std::vector<TExistenciasListado>& Almacenes) {
        CalcularExistenciasArticulo(Articulo, Almacenes, 0);
    }
    // The stock of every lot of Articulo into Lotes (emptied first; fields
    // ALM, LOTE, EXI, FCAD, FENT, as "I_ALM*,S20_LOTE*,I_FCAD,R_EXI,I_FENT"):
    // one row per warehouse and lot whose stock is not 0; lots with a blank
    // number are left out. Each element gets its last inventory (CodInv,
    // FecInv) and Exi, the sum of its lots. A lower article rewinds as above.
    void CalcularLotes(int Articulo, std::vector<TExistenciasListado>& Almacenes, db::TTablaMemoria& Lotes);

    struct Pasada;

private:
    bool SeguirFila();
    void InventarioConsultado(int Articulo, TExistenciasListado& Almacen);
    std::vector<std::unique_ptr<Pasada>> pasadas_, pasadasLotes_;
    std::unique_ptr<Pasada> inventario_, inventarioLotes_, lotesInventario_;
    FiltrosExistencias filtros_;
    bool cancelado_ = false;
    int ultimo_ = 0, ultimoLotes_ = 0;  // the last article asked (0 none)
    long long consultas_ = 0;
};

// The warehouses of the run: Almacen alone when given (whether or not data
// file 45 holds it), else those of data file 45 in the range, in ascending
// code (every one when both bounds are 0).
std::vector<TExistenciasListado> AlmacenesListado(int Almacen, int Desde, int Hasta);

}  // namespace vkt
