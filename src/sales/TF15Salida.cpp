// TF15: printing the note, its ticket, its invoice (TF15A) and its
// collection (TF15C).
#include "sales/TF15.h"

namespace vkt {

void TF15::ImprimirAlbaranFuncion() {}
void TF15::ImprimirTicketFuncion() {}
void TF15::FacturarAlbaran() {}
void TF15::CobrarAlbaran() {}
void TF15::SalidaTrasGrabar() {}

}  // namespace vkt
