#pragma once

namespace vkt {

// Registers the point-of-sale and loyalty-club windows by option number.
void RegistrarTPV();

}  // namespace vkt
