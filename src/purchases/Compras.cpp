#include "purchases/Compras.h"

#include "purchases/TF54.h"
#include "recordbar/RegistroFormularios.h"

namespace vkt {

void RegistrarCompras() {
    RegistrarFormulario(54, [](QWidget* p) { return new TF54(p); });
}

}  // namespace vkt
