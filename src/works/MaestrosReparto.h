#pragma once
// The two code-and-name masters of the delivery routes: TF122 "Definición de
// Rutas de Reparto" (routes, data file 104) and TF123 "Repartidores"
// (deliverers, data file 105), plain reference-table forms.
#include <vector>

#include "masters/FormularioTabla.h"

namespace vkt {

const std::vector<DefTablaPequena>& TablasReparto();

}  // namespace vkt
