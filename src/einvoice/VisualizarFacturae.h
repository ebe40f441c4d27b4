#pragma once
// The view of one invoice of a received Facturae file as a PDF: the issuer,
// the purchase invoice created from it (file 35), its lines and instalments
// and the signature data, on the report "VisualizacionFacturaE" of the
// general report project, saved as Nombre + ".PDF" in the year folder of the
// received files.
#include <QString>

#include "einvoice/ProcesosFacturaE.h"

namespace vkt {

// True when the PDF was produced.
bool VisualizarFacturae(const QString& Nombre, int Ano, const QString& Serie, int Codigo,
                        const TParteXMLFacturaE& Emisor, const TFacturaE& Factura, const TDatosFirmaFacturaE& Firma);

}  // namespace vkt
