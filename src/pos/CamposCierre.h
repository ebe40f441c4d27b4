#pragma once
// The rows the till's closing window and the shop's closing window share:
// the closing's head, the breakdown boxes of its report and the count of
// the drawer, in the same places on both.
#include <vector>

#include "recordbar/CamposFormulario.h"

namespace vkt {

// Tab goes through the closing's own fields, then the notes and the coins of
// the count, then the bounds and breakdowns of the report: the last block of
// the focus order, which a form's own rows of the report join.
constexpr int kBloqueFocoDetallesCierre = 3;

// Shop, closing date, opening date, amount and remarks, rows 0 to 4.
void FilasCabeceraCierre(std::vector<CampoFormulario>& Filas);
// The six breakdowns of the report from row Fila of group Grupo, and the
// hidden entries box.
void FilasDetallesCierre(std::vector<CampoFormulario>& Filas, int Fila, const char* Grupo);
// The notes E1..E9 and coins C1..C6 of the drawer's count.
void FilasRecuentoCierre(std::vector<CampoFormulario>& Filas);

}  // namespace vkt
