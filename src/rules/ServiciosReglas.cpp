/*
 * Holds the one set of hooks, created empty on the first call and shared by all callers.
 */
#include "rules/ServiciosReglas.h"

namespace vkt {

ServiciosReglasDef& ServiciosReglas() {
    static ServiciosReglasDef s;
    return s;
}

}  // namespace vkt
