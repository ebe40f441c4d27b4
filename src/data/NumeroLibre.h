#pragma once
// A new record under the next free number of its key, when several
// workstations may be numbering in the same data file at once.
#include <QString>
#include <functional>

namespace vkt {

// Inserts the record under the first number free: Siguiente reads the next
// free one as the file stands, Insertar writes the record under a number and
// throws db::ErrorBD when the file refuses it. A number another workstation
// holds, uncommitted, is never tried twice. The number written; after
// Intentos refusals db::ErrorBD with Fallo followed by the last refusal.
int InsertarConNumeroLibre(int Intentos, const std::function<int()>& Siguiente,
                           const std::function<void(int Numero)>& Insertar, const QString& Fallo);

}  // namespace vkt
