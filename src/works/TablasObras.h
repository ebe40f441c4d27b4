#pragma once
// The small tables of works: vehicles (option 26), professional categories
// (36), concepts of the work reports (62), work types (65), predefined
// chapters (66) with their predefined subchapters (TF66A) and workers (68).
// Each is a reference-table form (masters/FormularioTabla); a row still used
// by a work, a worker or a work report is not deleted.
#include <QString>
#include <vector>

#include "masters/FormularioTabla.h"

namespace vkt {

// The forms above, in option order (TF66A is not among them: TF66 opens it).
const std::vector<DefTablaPequena>& TablasObras();

// Why row Codigo of reference file Fichero (59, 60, 61, 67) cannot be
// deleted: the notice naming the work, worker or work report that still uses
// it; empty when nothing does. A file that the installation does not hold
// uses nothing. ErrorBD when a file cannot be read.
QString MotivoEnUso(int Fichero, int Codigo);

// The predefined subchapters of the chapter shown in TF66: owned by it, it
// shows that chapter's subchapters each time it is activated and closes
// itself when another window is.
class TF66A : public TFormularioTabla {
public:
    explicit TF66A(TFormularioTabla& Capitulos);
    static const DefTablaPequena& Definicion66A();
    TFormularioTabla& Capitulos;

protected:
    void changeEvent(QEvent* e) override;
};

// The button "Subcapítulos" of TF66: a chapter not yet stored shows
// "Deberá indicar el código del capítulo"; otherwise the subchapter window
// opens (the one already open when there is one). The window, or nullptr.
TF66A* AbrirSubcapitulos(TFormularioTabla& Capitulos);

}  // namespace vkt
