#pragma once
// The bounding rows the works' reports share on their "Acotaciones" page:
// the period at the top, the work, and its chapter and subchapter. Their
// lookups accept a code the file lacks: it still bounds the report.
#include <vector>

#include "recordbar/CamposFormulario.h"

namespace vkt {

// The bounding row Nombre (Titulo, a code of Longitud digits in a box Ancho
// wide) Y pixels from the top, looking up Fichero and showing its Mostrado.
CampoFormulario FilaAcotacion(const char* Nombre, const char* Titulo, int Longitud, int Ancho, int Y, int Fichero,
                              const char* Mostrado, const char* Columnas);

// FechaInicial and FechaFinal ("Fecha", "A") on the page's first line.
std::vector<CampoFormulario> FilasPeriodoObra();
// Obra, Y pixels from the top of the page.
CampoFormulario FilaObra(int Y);
// Capitulo at Y and SubCapitulo (the chapter's) on the line below.
std::vector<CampoFormulario> FilasCapituloObra(int Y);

}  // namespace vkt
