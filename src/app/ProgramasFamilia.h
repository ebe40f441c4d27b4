#pragma once
// Which programs of the family are installed beside this one.
#include <QString>

namespace vkt {

class TAplicacion;

// Whether the program of the family with that code is installed: its folder
// under the program root exists and holds more than a copy of its data
// dictionary (the two catalogue files in CONFIG, which earlier versions of
// this program left in an accounting folder of their own). A bare folder
// counts, as the folder test has always read it.
bool ProgramaInstalado(const TAplicacion& Aplicacion, const QString& Codigo);

}  // namespace vkt
