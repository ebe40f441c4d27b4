#pragma once
// TF48, "Tipos de Gasto" (option 48): the expense types of data file 49 that
// the daily expenses are booked against and the results report subtracts.
#include "masters/FormularioTabla.h"

namespace vkt {

// The form's table: code and description, the bar's listing.
const DefTablaPequena& DefinicionTiposGasto();

}  // namespace vkt
