#pragma once
// The options the start-up removes from the menus and the ribbon by the
// program parameters, row by row in the order they are applied: what each
// row removes (a group number takes everything under it), when, and which
// parameters show those options. The main form applies it; the option index
// of the sources (OPCIONES.md) reads what shows each option from it.
#include <vector>

#include "shell/ServiciosArranque.h"

namespace vkt {

struct OpcionesQuitadas {
    std::vector<int> Opciones;
    // What shows them: the parameters (as Parámetros names them) or the
    // installation; nullptr for the options removed always.
    const char* Muestra;
    // Whether the row removes its options, from the switches and whether the
    // accounting application is installed.
    bool (*Quitar)(const InterruptoresPrograma& Parametros, bool Contabilidad);
};

const std::vector<OpcionesQuitadas>& TablaOpcionesQuitadas();

}  // namespace vkt
