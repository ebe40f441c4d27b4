#pragma once
// Selection fields bound to no bar (the contract windows' selections): a
// lookup typed in shows the name of its code as the cursor leaves it, and
// refuses a code that does not exist, as a bound one does.
#include <initializer_list>

namespace vkt {

class TEntradaConsulta;

void LeerAlSalir(std::initializer_list<TEntradaConsulta*> Campos);

}  // namespace vkt
