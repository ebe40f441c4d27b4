#pragma once
// The small masters of one line a field, on the layout of DisposicionMaestro.h.
#include <initializer_list>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/DisposicionMaestro.h"

namespace vkt {

// A column of a master's grid: its field, caption and width.
struct ColumnaMaestro {
    const char* Campo;
    const char* Titulo;
    int Ancho;
};

// The master laid out by DisponerMaestro: its panel holds a line for each
// row of Campos, built there; its grid (Tabla1) shows Columnas, as the
// grid's column list ColumnasTabla says, and is the bar's; the row Entrada1
// is the bar's key and Entrada2 the field it puts the focus in.
struct MaestroLineas : DisposicionMaestro {
    CamposCreados Controles;
};
MaestroLineas DisponerMaestroLineas(QWidget* Forma, int Fichero, const BotonesBarra& Botones,
                                    const std::vector<CampoFormulario>& Campos,
                                    std::initializer_list<ColumnaMaestro> Columnas, const QString& ColumnasTabla);

}  // namespace vkt
