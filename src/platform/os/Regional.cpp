/*
 * Holds one settings object, built on the first call and shared by reference.
 */
#include "platform/os/Regional.h"

namespace vkt::os {

TRegional& Regional() {
    static TRegional regional;
    return regional;
}

}  // namespace vkt::os
