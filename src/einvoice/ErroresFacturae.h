#pragma once
// The error list every e-invoice operation fills: one message per entry, in
// the order the problems were found. An empty list after a call is success.
#include <QString>
#include <QStringList>

namespace vkt {

using TErrores = QStringList;

// Appends one message to the list.
inline void AnadirError(const QString& Texto, TErrores& Errores) { Errores.append(Texto); }

}  // namespace vkt
