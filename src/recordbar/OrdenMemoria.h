#pragma once
// Re-ordering a work table of a list screen in memory, with no new reading.
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <vector>

namespace vkt::db {
class TTablaMemoria;
}

namespace vkt {

// Sorts the rows of `Tabla` by the fields `Campos` (their positions), in
// turn; rows that compare equal keep their line order (field LIN). The rows
// are written back numbered again from 1 in LIN, and `Paso` (when given) is
// told each row just before it is written. `Comparar(campo, a, b)` compares
// two values of one field: less than, equal to or greater than zero.
void ReordenarTablaMemoria(db::TTablaMemoria& Tabla, const std::vector<int>& Campos,
                           const std::function<int(int, const QVariant&, const QVariant&)>& Comparar,
                           const std::function<void(const QVariantList&)>& Paso);

}  // namespace vkt
