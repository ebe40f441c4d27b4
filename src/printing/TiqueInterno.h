#pragma once
// What the designed till documents share: the work table of printed rows
// made from rows of field texts.
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "data/TablasMemoria.h"

namespace vkt {

// The work table "FicTemporal_Impresion" holding Filas in order (row n has
// key LIN n; empty texts left empty), on its first row.
std::unique_ptr<db::TTablaMemoria> TablaFilasTique(const std::vector<QHash<QString, QString>>& Filas);

}  // namespace vkt
