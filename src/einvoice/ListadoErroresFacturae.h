#pragma once
// The listing of an e-invoice error list: one numbered row per message under
// the caller's title, shown as a PDF.
#include <QString>

#include "einvoice/ErroresFacturae.h"

namespace vkt {

void ListarErroresFacturae(const QString& Titulo, const TErrores& Errores);

}  // namespace vkt
