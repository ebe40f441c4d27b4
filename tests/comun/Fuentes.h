#pragma once
// The source tree of this checkout, for the tests that read the dictionary
// sources, schemas and goldens. Headers reach it through this function so
// that the path stays out of the objects that include them.
#include <QString>

namespace vkt::test {

QString Fuentes();

}  // namespace vkt::test
