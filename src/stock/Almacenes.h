#pragma once

namespace vkt {

// Registers the stock windows by option number.
void RegistrarAlmacenes();

}  // namespace vkt
