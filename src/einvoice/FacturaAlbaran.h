#pragma once
// The invoice of one sales delivery note, and the pieces every process that
// invoices delivery notes shares: the claim of a note, the key of a new
// invoice header and the copy of a note's lines into an invoice.
#include <QString>
#include <functional>

#include "einvoice/ErroresFacturae.h"

namespace vkt::db {
class ErrorBD;
}

namespace vkt {

// Writes invoice (AnoFactura, SerieFactura, CodigoFactura) of date Fecha
// (yyyymmdd) from delivery note (AnoAlbaran, SerieAlbaran, CodigoAlbaran):
// header from the note and the invoice series, a text line naming the note
// and its lines, its receipts, the link both ways and, with analytic
// accounting, its analytic split. The key of a removed invoice is reused
// (its accounting link goes to the new one). All of it is one transaction:
// written whole or not at all. Returns whether the invoice was written; a
// live invoice on the key, a note invoiced from another workstation or a
// database error are shown (after the rollback) and give false. Errores is
// emptied.
bool GenerarFacturaAlbaran(int AnoAlbaran, const QString& SerieAlbaran, int CodigoAlbaran, int AnoFactura,
                           const QString& SerieFactura, int CodigoFactura, int Fecha, TErrores& Errores);

// Marks delivery note (Ano, Serie, Codigo) invoiced by the invoice given
// (ANOFAC, SERFAC, FAC and BLOCK "*") only while its BLOCK is still empty.
// False when the note is no longer free: another workstation invoiced it, or
// holds it in a claim not yet committed.
bool ReclamarAlbaran(int Ano, const QString& Serie, int Codigo, int AnoFactura, const QString& SerieFactura,
                     int CodigoFactura);
// "El albaran Nº y.s.n no se facturará." / "Ha sido facturado desde otro terminal".
void AvisoAlbaranNoFacturado(int Ano, const QString& Serie, int Codigo);
// Deletes the invoice kept only as removed (BOR "*") on the key, with its
// lines; a live invoice there is left alone. Returns whether there was one.
// Meant to run inside the transaction that writes the new invoice.
bool BorrarFacturaBorrada(int Ano, const QString& Serie, int Codigo);
// Inserts the key of a new invoice header (data file 19); false when the key
// is already there (or held by another workstation's open insert).
bool InsertarClaveFactura(int Ano, const QString& Serie, int Codigo);
// Whether an engine error on an insert means the key is taken: a duplicate
// key, or a row another workstation holds in an insert not yet committed.
bool EsClaveRepetida(const db::ErrorBD& e);

// How the lines of a delivery note go into an invoice.
struct CopiaLineasAlbaran {
    int Fecha = 0;           // FEC of every line written
    int Obra = 0;            // OBR of every line written
    int ClienteTexto = 0;    // CLI of the text line (0: none)
    int ClienteLineas = -1;  // CLI of the copied lines; -1: each line's own
    // The text line from the date of the note's first line.
    std::function<QString(int FechaPrimeraLinea)> Texto;
};

// Copies the lines of the delivery note after the last line of the invoice
// (the header need not exist): a text line, then every line of the note in
// its order, amounts unchanged, LALB the note's line number. Nothing for a
// note without lines. Returns the lines written.
int CopiarLineasNota(int AnoAlbaran, const QString& SerieAlbaran, int CodigoAlbaran, int AnoFactura,
                     const QString& SerieFactura, int CodigoFactura, const CopiaLineasAlbaran& Copia);

}  // namespace vkt
