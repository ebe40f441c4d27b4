#pragma once
// What a sales delivery note's save and delete write besides its header
// (data file 17) and lines (data file 18): the lot lines of data file 113,
// the served state of the customer orders its lines serve (data files 42
// and 43), its collections (data file 103) with the collected amount of the
// note, and, on a delete, the release of the delivery-route lines (data file
// 107) and of the service-fee deliveries (data file 117) made by the note.
//
// None of these asks anything or shows anything. They write on the company
// connection, so they run inside the transaction the record bar holds open
// for the save or the delete (its OnOtrosProcesos and OnBorrar events): a
// failure is a db::ErrorBD that reaches the bar, which rolls back the whole
// save or delete. Values reach the engine as bound parameters.
//
// How the delivery notes form uses them:
// - before a save or a delete, while nothing is written yet (the question
//   phase, OnPreguntasGrabar / OnAntesdeBorrar), PedidosAlbaran gives the
//   orders the stored note serves; the form keeps them. The served state is
//   not recomputed there: a save or delete that is then refused or fails
//   must leave the orders as they were.
// - inside the save (OnOtrosProcesos), ProcesosGrabarAlbaran with the note
//   on screen, the lot work table, the lines the lines bar holds, the orders
//   kept and the pending collection;
// - inside the delete (OnBorrar), ProcesosBorrarAlbaran with the orders kept.
#include <QString>
#include <vector>

namespace vkt {

namespace db {
class TTablaMemoria;
}

// The delivery note as it is being saved: its key and the header values the
// processes copy (the form's fields, not a re-read of data file 17).
struct DatosAlbaranVenta {
    int Ano = 0;
    QString Serie;
    int Codigo = 0;
    int Fecha = 0;      // FEC, yyyymmdd
    int Cliente = 0;    // CLI
    int Almacen = 0;    // ALM, the note's warehouse
    int FormaPago = 0;  // PAG, a payment method of data file 6
    double Total = 0;   // TOT, the note's total (TotalAlbaran)
};

// The collection entered in the collection dialog since the note was read
// (FechaCobroActual, CuentacobroActual, ImporteCobroActual); an amount of 0
// means none.
struct CobroAlbaranPendiente {
    int Fecha = 0;       // date of the collection, yyyymmdd
    int Cuenta = 0;      // the bank account of data file 7 that collects
    double Importe = 0;  // the amount collected
};

// A customer order (data file 42) by year and number.
struct PedidoAlbaran {
    int Ano = 0;
    int Codigo = 0;
    bool operator==(const PedidoAlbaran&) const = default;
};

// The distinct orders (ANOPED, PED) that the stored lines of the note (data
// file 18) refer to, in order; lines that come from no order are left out.
std::vector<PedidoAlbaran> PedidosAlbaran(int Ano, const QString& Serie, int Codigo);

// Rewrites the lot lines of the note in data file 113: every lot line of the
// note is deleted, then each row of the lot work table `Lotes` (fields LIN,
// LOTE, CAN, FCAD, FENT: LotesAlbaran::kEspecificacionTrabajo), walked by
// line and lot, whose LIN is still a line of `Lineas` (the lines the lines
// bar holds, fields LIN and ART; only this note's lines) becomes one lot
// line with the note's date, warehouse and customer, the article of that
// note line, and the row's CAN, FCAD and FENT.
// The lots of a removed line are not written. Both tables are read through
// cursors of their own: their position, order, filter and range are left as
// they were, and every row counts whatever filter or range they hold.
void GrabarLotesAlbaran(const DatosAlbaranVenta& Albaran, const db::TTablaMemoria& Lotes,
                        const db::TTablaMemoria& Lineas);

// Adds one collection of the note to data file 103, numbered one above the
// note's highest collection (1 for the first), with the amount, date and
// account of `Cobro`: CLI the note's customer, CCC the customer's CCC (empty
// when the customer is not found), FVTO the note's date, FPAG the collection
// date, CTACOB the account's CTACON (empty when not found), IMPCOB and TOT the
// amount, IMPPEN 0, COB "*", PAG the note's payment method, OBS empty, REM 0,
// REC the payment method's GIRO, TIP its TIP (0 when not found), MOD "*", BOR,
// NUE and ANT empty, MODIMP "*", BAN the account. Returns the number given.
int GrabarCobroAlbaran(const DatosAlbaranVenta& Albaran, const CobroAlbaranPendiente& Cobro);

// The collection of a save: with an amount in `Cobro`, that collection;
// otherwise, when the note's payment method exists, is collected
// automatically (COB "*"), has a collecting account (BAN) and the note has
// no live collection with an amount yet, the whole note: `Cobro` becomes the
// note's total, date and that account. Either way the row is written
// (GrabarCobroAlbaran) and the note's collected amount recomputed
// (TotalCobradoDocumento). Returns whether a collection was written.
bool GrabarCobrosAlbaran(const DatosAlbaranVenta& Albaran, CobroAlbaranPendiente& Cobro);

// The writes of a save, once the header and lines are stored, in this order:
// - with SiTrazabilidad and a lot work table, GrabarLotesAlbaran;
// - the served state of every order of `PedidosAnteriores` (the orders the
//   note served before this save) and of every order the stored lines serve
//   now, recomputed from all delivery-note lines;
// - with SiCobrosPorAlbaranes, GrabarCobrosAlbaran.
void ProcesosGrabarAlbaran(const DatosAlbaranVenta& Albaran, const db::TTablaMemoria* Lotes,
                           const db::TTablaMemoria& Lineas, const std::vector<PedidoAlbaran>& PedidosAnteriores,
                           CobroAlbaranPendiente& Cobro);

// The writes of a delete, in this order: the note's lot lines of data file
// 113 are deleted; every order of `Pedidos` and of the note's lines still
// stored gets its served state recomputed without this note; with
// SiPanaderias the route lines that point to the note are freed
// (DesvincularRepartoAlbaran); with SiIgualas the service-fee deliveries of
// the note are deleted (BorrarIgualasAlbaran). It may run before or after the
// bar deletes the note's lines.
void ProcesosBorrarAlbaran(int Ano, const QString& Serie, int Codigo, const std::vector<PedidoAlbaran>& Pedidos);

}  // namespace vkt
