#pragma once
// The lines of one delivery note copied into the invoice an invoicing run is
// writing, after the lines it already has.
#include <QString>

namespace vkt {

// The text line that names the note in such an invoice:
// "Alb Nº y/s/n fecha: dd/mm/yyyy" (nothing after "fecha: " for a date of 0).
QString TextoLineaAlbaran(int AnoAlbaran, const QString& SerieAlbaran, int CodigoAlbaran, int FechaPrimeraLinea);

// Copies delivery note (AnoAlbaran, SerieAlbaran, CodigoAlbaran) into invoice
// (AnoFactura, SerieFactura, CodigoFactura): its text line, then each of its
// lines in order, amounts unchanged, with the invoice date FechaFactura and
// the work ObraFacturar on every line and the customer of each line. A note
// without lines adds nothing. Returns the lines written.
int CopiarLineasAlbaran(int AnoAlbaran, const QString& SerieAlbaran, int CodigoAlbaran, int AnoFactura,
                        const QString& SerieFactura, int CodigoFactura, int FechaFactura, int ObraFacturar);

}  // namespace vkt
