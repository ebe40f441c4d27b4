#pragma once
// Stock by batch (traceability code LOTE), with expiry and entry dates, on
// the common rules of the stock routines (Existencias.h). Movements without a
// batch code are left out of the batch figures. Batch codes are compared as
// bound text values: no character of them reaches a statement.
#include <QString>
#include <vector>

#include "platform/db/TablaMemoria.h"
#include "rules/Existencias.h"

namespace vkt {

struct RExistenciasLOTE {
    int Alm = 0;     // warehouse code
    int CodInv = 0;  // last inventory of the warehouse that counted the batch; 0 none
    int FecInv = 0;  // its date
    double Exi = 0;  // stock of the batch in the warehouse
    int FCAD = 0;    // expiry date; 0 unknown
    int FENT = 0;    // entry date; 0 unknown
};
using TExistenciasLOTE = std::vector<RExistenciasLOTE>;

// Stock of every batch of Articulo in every warehouse at Fecha into the
// caller's table (fields ALM, LOTE, EXI, FCAD, FENT, index on ALM and LOTE,
// as "I_ALM*,S20_LOTE*,R_EXI,I_FCAD,I_FENT"): one row per warehouse and batch
// with stock other than 0. Existencias gets per warehouse the last inventory
// (Alm, CodInv, FecInv, ExiInv) and Exi, the sum of its batches. A batch the
// last inventory of its warehouse did not list starts from 0 there. Returns
// the number of warehouses.
int ExistenciasLotes(int Articulo, int Fecha, int Almacen, TExistencias& Existencias, db::TTablaMemoria& TablaLotes);

// Stock of one batch per warehouse, starting from the last inventory that
// counted it; true when some inventory line or movement of the batch counted.
bool ExistenciasLote(int Articulo, int Fecha, int Almacen, TExistenciasLOTE& Lotes, const QString& Lote);

// Every batch code met for the article (inventories, entries, purchases and
// customer returns) into the caller's table, whose first field is LOTE.
void LotesArticulo(int Articulo, db::TTablaMemoria& TablaLotes);

}  // namespace vkt
