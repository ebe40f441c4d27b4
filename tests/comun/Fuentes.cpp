/*
 * Returns the macro VKT_FUENTES, a string literal, as a QString.
 */
#include "comun/Fuentes.h"

namespace vkt::test {

QString Fuentes() { return QStringLiteral(VKT_FUENTES); }

}  // namespace vkt::test
