#pragma once
// The listing forms of this library, registered with the form factory by
// their option numbers.

namespace vkt {

void RegistrarListados();

}  // namespace vkt
