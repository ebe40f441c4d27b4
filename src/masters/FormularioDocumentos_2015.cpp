#include "masters/FormularioDocumentos_2015.h"

namespace vkt {

bool TFormularioDocumentos_2015::Execute() {
    TipoSalida = 0;
    return false;
}

}  // namespace vkt
