#pragma once
// The built-in print models of the program, made in our layout format: the
// project file of the main window's models (application code + ".RAV") with
// the reports "ImpresionGraficos" (the JPEG picture "Imagen", used to print a
// picture of an image field) and "ImpresionPantalla" (the bitmap picture
// "Pantalla", used to print the screen).

#include <QString>

#include "platform/report/Modelo.h"

namespace vkt {

report::TProyectoModelos ModelosDelPrograma();
// Writes them to the file (whole or not at all); ErrorBD on failure.
void EscribirModelosDelPrograma(const QString& Ruta);

}  // namespace vkt
