#pragma once
// Stock services of the customer orders: the stock an article has for a sale
// at a date, the warnings while a line's units are typed (below the stock,
// below the minimum stock) and the needs report of a stored order
// ("Informe de necesidad de Productos"), kits broken down into components.
#include <QString>

#include "platform/report/Salida.h"

namespace vkt {

// Stock of Articulo at Fecha for a sales line: for a kit the whole kits its
// components make up (ExistenciasKit), otherwise the sum over every warehouse,
// each addition rounded to 4 decimals.
double ExistenciasVenta(int Articulo, int Fecha, bool Kit);

// The units of Articulo in the stored lines of customer order (Ano, Codigo)
// (data file 43), each addition rounded to 4 decimals.
double UnidadesGuardadasPedido(int Ano, int Codigo, int Articulo);

// The outcome of the stock check of a line.
struct AvisoExistencias {
    bool BajoExistencias = false;  // stock minus the units taken is below 0
    bool BajoMinimo = false;       // ... below the article's SMIN
};

// Stock S of the article at Fecha (ExistenciasVenta) against the units P this
// edit takes: UnidadesDocumento (the document's lines in memory with this
// article) minus UnidadesGuardadas (its stored lines). Stock checks S - P < 0,
// Minimo checks S - P < SMIN (0 for an article not found). Nothing is read
// when neither is asked, or for article 0.
AvisoExistencias ComprobarExistenciasLinea(int Articulo, int Fecha, bool Kit, double UnidadesDocumento,
                                           double UnidadesGuardadas, bool Stock, bool Minimo);

// The needs report of the stored customer order (Ano, Codigo) to output
// Salida (the screen or the document's preview, the printer, PDF, a
// spreadsheet; none lists nothing).
// With kits in use (SiKIT) each kit shows its components. Returns false when
// the order is not stored (nothing is listed).
bool InformeNecesidades(int Ano, int Codigo, report::Salida Salida);

}  // namespace vkt
