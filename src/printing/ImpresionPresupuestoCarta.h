#pragma once
// The label fillers of the letter-style quotation layouts: they follow the
// conventions of the designed quotation layout on the records the letter
// layout has read (company, customer, document, footer).
#include <QString>

#include "printing/DisenoConfigurableInterno.h"

namespace vkt {

// Company, customer, date, number and document texts; the first document
// text reads "PROYECTO Nº: " and the text, and a proforma keeps its number.
void CabeceraCartaPresupuesto(const disenado::TEjecucion& e);
// The observations of the letter: the quotation's own, else four standard
// lines (the first VAT rate not included, validity, installation time,
// payment), joined by CR LF.
QString ObservacionesCartaPresupuesto(const TDatosPie& Pie);
// Sets those observations into Pie and into the memo "PiePreObservaciones".
void PieCartaPresupuesto(TDatosPie& Pie);

}  // namespace vkt
