/*
 * Builds the text that names a delivery note and passes it, with the invoice date and the work, to
 * CopiarLineasNota, which does the copying and whose result is returned.
 */
#include "sales/CopiaAlbaranes.h"

#include "data/FechasHoras.h"
#include "einvoice/FacturaAlbaran.h"

namespace vkt {

QString TextoLineaAlbaran(int AnoAlbaran, const QString& SerieAlbaran, int CodigoAlbaran, int FechaPrimeraLinea) {
    return QStringLiteral("Alb Nº ") + QString::number(AnoAlbaran) + u'/' + SerieAlbaran + u'/' +
           QString::number(CodigoAlbaran) + QStringLiteral(" fecha: ") + FechaTexto(FechaPrimeraLinea);
}

int CopiarLineasAlbaran(int AnoAlbaran, const QString& SerieAlbaran, int CodigoAlbaran, int AnoFactura,
                        const QString& SerieFactura, int CodigoFactura, int FechaFactura, int ObraFacturar) {
    CopiaLineasAlbaran copia;
    copia.Fecha = FechaFactura;
    copia.Obra = ObraFacturar;
    // The lambda captures the arguments by reference, so it is good only while this call runs.
    copia.Texto = [&](int fecha) { return TextoLineaAlbaran(AnoAlbaran, SerieAlbaran, CodigoAlbaran, fecha); };
    return CopiarLineasNota(AnoAlbaran, SerieAlbaran, CodigoAlbaran, AnoFactura, SerieFactura, CodigoFactura, copia);
}

}  // namespace vkt
