#pragma once
// Stock of an article by warehouse and of kits. Stock is never stored: every
// figure is computed from the last stock count (inventory) of each warehouse
// and the movement lines dated on or after it, with one query per source for
// the whole article, whatever the number of warehouses.
//
// Rules every stock routine shares:
// - warehouse list: the warehouse asked for alone (not looked up), or every
//   warehouse of data file 45 in code order;
// - the last inventory of a warehouse is the one with the latest date and, on
//   one date, the highest number; its quantity is the sum of its lines;
// - a movement counts for a warehouse when it is dated on or after that
//   warehouse's inventory date (a movement of the count's day counts after
//   the count); the queries are narrowed by the lowest inventory date and the
//   requested date (0: no limit);
// - every addition is rounded at once to 4 decimals.
#include <QString>
#include <vector>

namespace vkt {

struct RExistencias {
    int Alm = 0;        // warehouse code
    int CodInv = 0;     // number of the last inventory (batch routines)
    int FecInv = 0;     // date of the last inventory at or before the date; 0 none
    double ExiInv = 0;  // quantity counted in it
    double Exi = 0;     // stock at the date
    int INV = 0;        // kit components: the number of the last inventory
};
using TExistencias = std::vector<RExistencias>;

// Stock of Articulo at Fecha (0: no limit) in warehouse Almacen (0: every
// warehouse of data file 45): one element per warehouse; returns their number.
// Sales, till tickets (with the till in use) and work-report materials of the
// kits that hold the article lower it too when kits are in use.
int ExistenciasArticulo(int Articulo, int Fecha, int Almacen, TExistencias& Existencias);

// The date whose stock a count dated Fecha replaces: the day before, as the
// movements of the count's own day count after it (0 stays 0, no limit).
// Proposing the stock at the end of Fecha would count that day twice.
int InicioDiaInventario(int Fecha);

struct RComponenteKit {
    int Art = 0;        // component article
    QString NOM;        // its name
    double CanUni = 0;  // units of it in one kit
    TExistencias Alm;   // its stock per warehouse (Alm, FecInv, Exi, INV)
};
using TExistenciasKit = std::vector<RComponenteKit>;

// Stock of a kit: per warehouse, the whole kits its components make up there
// (Existencias[i].Exi); Total, the whole kits all listed warehouses together
// make up; Kit, the components in code order with their stock. A component
// whose quantity per kit is 0 takes no part. Lines of every kit holding a
// component (sales, till tickets, work reports) lower that component.
void ExistenciasKit(int Articulo, int Fecha, int Almacen, int& NumComponentes, int& NumAlmacenes, double& Total,
                    TExistencias& Existencias, TExistenciasKit& Kit);

// ---- shared by the stock routines ----

// The warehouse list (one query on data file 45 when Almacen is 0).
TExistencias ListaAlmacenes(int Almacen);
// The lowest inventory date of the list (0 when a warehouse has none).
int FechaInferiorInventario(const TExistencias& Existencias);
// Reads the last inventory of each warehouse of the list (data file 48) into
// FecInv, ExiInv and Exi (and CodInv when ConCodigo); true when some
// warehouse has one.
bool UltimoInventarioAlmacenes(int Articulo, int Fecha, TExistencias& Existencias, bool ConCodigo);

}  // namespace vkt
