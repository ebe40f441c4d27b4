/*
 * Supplies Fuentes() from VKT_FUENTES, which must be a string literal at compile time.
 */
#include <QString>

namespace vkt::bench {

QString Fuentes() { return QStringLiteral(VKT_FUENTES); }

}  // namespace vkt::bench
