#pragma once

namespace vkt {

// Registers the purchase windows by option number.
void RegistrarCompras();

}  // namespace vkt
