#pragma once
// The points ledger of the loyalty club: every movement that earned points on
// a card (the opening points, the manual assignments, the till tickets), each
// with what the redemptions of the card took from it and what is left, and
// the two reports built on it: the points still pending per card and the
// statement of a card with its running balance.
//
// Redemptions draw on the card's oldest unexpired rows (by date, time and
// row), whatever their date; the points a redemption cannot place are
// dropped. A row drawn on by several redemptions keeps in PCAN the sum of
// what they took, and in FCAN and TICCAN the last of them.
#include <QString>
#include <functional>
#include <memory>

namespace vkt {

namespace db {
class TTablaMemoria;
}

// Called with each line the progress window shows; true stops the pass.
using ProgresoPuntos = std::function<bool(const QString& Linea)>;

// The columns of the ledger and of the pending-points summary.
inline constexpr const char* kDefinicionMovimientosPuntos =
    "S13_COD*,I_LIN*,S30_TICKET,I_FEC,I_HORA,R_IMP,R_PCON,I_FCAD,R_PCAN,I_FCAN,S30_TICCAN,R_SALDO,S60_NOM,R_PTEM";
inline constexpr const char* kDefinicionPuntosPendientes = "S13_COD*,R_IMPDTO,R_PCON,I_FCAD,S60_NOM";

// A till ticket named as text: "shop-year.series.number" with several shops,
// "year.series.number" otherwise.
QString ReferenciaTicket(int Tienda, int Ano, const QString& Serie, int Codigo, bool MultiTienda);

// "Desde dd/mm/yyyy", " al dd/mm/yyyy" or "Hasta dd/mm/yyyy" as the dates
// are given; empty with neither.
QString LineaFechas(int Desde, int Hasta);

// Fills the ledger (open, empty, of kDefinicionMovimientosPuntos) for one
// card (Tarjeta, trimmed) or every card with a number (empty), the tickets
// bounded by FechaFinal (0: none). Reads the cardholders, the manual points
// and the tickets once each, in card order. True when Progreso stopped it.
bool CargarMovimientosPuntos(db::TTablaMemoria& Libro, const QString& Tarjeta, int FechaFinal,
                             const ProgresoPuntos& Progreso);

// The pending points of each card (Tarjeta, FechaFinal as for the ledger)
// into Resumen (open, empty, of kDefinicionPuntosPendientes): the ledger
// pass into Libro (open, empty, of kDefinicionMovimientosPuntos) without the
// fully redeemed rows, which leave it as each card's redemptions are placed,
// and for every card left its pending points, the expiry date of its oldest
// row that has one and their worth (EurosPorPunto, 0.01 when 0). The
// progress lines are the ledger pass's, then per card one per row left out
// ("Reorganizando saldo - " and the name) and one per row summed ("Calculado
// saldo - " and the name). True when Progreso stopped it.
bool CargarPuntosPendientes(db::TTablaMemoria& Libro, db::TTablaMemoria& Resumen, const QString& Tarjeta,
                            int FechaFinal, const ProgresoPuntos& Progreso);

// The running balance of a loaded ledger in SALDO; with FechaInicial the
// rows dated before it fold into one "Saldo a Fecha" row per card (LIN 0).
// True when Progreso stopped it.
bool CalcularSaldosPuntos(db::TTablaMemoria& Libro, int FechaInicial, const ProgresoPuntos& Progreso);

}  // namespace vkt
