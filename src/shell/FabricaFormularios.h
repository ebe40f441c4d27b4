#pragma once
// The form factory: option number n opens the window class "TF" + n, whose
// object name is "F" + n ("F01" ... "F09" below 10). The creators come from
// the table of forms by number (recordbar/RegistroFormularios.h), which each
// subsystem fills at start-up (its Registrar... function, called from
// main.cpp), so that the main form creates them without linking upwards.
// Numbers 300 to 999 are menu groups and 1001 and above utility actions: the
// factory never creates anything for them.
#include <QString>

#include "recordbar/RegistroFormularios.h"

namespace vkt {

// The object name of the window of an option: "F01" ... "F09", "F10" ...
// "F999"; empty above 999 and below 1.
QString NombreFormulario(int Formulario);

// Whether option Formulario opens a window (below 300, with a creator).
bool AbreVentana(int Formulario);

// The windows of the shell (the zones window TF01).
void RegistrarFormulariosShell();

}  // namespace vkt
