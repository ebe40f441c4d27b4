#pragma once
// The record events of a document window's header bar, handed to the
// window's handlers of the same names: a new record, after a read, the
// questions and the checks before a save, the processes within it and what
// follows it, the checks before a delete, the delete itself and what follows
// it, and the bar's functions.
#include "recordbar/Barra.h"

namespace vkt {

template <class Formulario>
void ConectarEventosCabecera(TBarra* Barra1, Formulario* F) {
    Barra1->OnNuevo = [F](QObject*) { F->Barra1Nuevo(); };
    Barra1->OnDespuesdeLeer = [F](QObject*) { F->Barra1DespuesdeLeer(); };
    Barra1->OnPreguntasGrabar = [F](QObject*, bool& no) { F->Barra1PreguntasGrabar(no); };
    Barra1->OnAntesdeGrabar = [F](QObject*, bool& no) { F->Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [F](QObject*) { F->Barra1OtrosProcesos(); };
    Barra1->OnDespuesdeGrabar = [F](QObject*) { F->Barra1DespuesdeGrabar(); };
    Barra1->OnAntesdeBorrar = [F](QObject*, bool& no) { F->Barra1AntesdeBorrar(no); };
    Barra1->OnBorrar = [F](QObject*) { F->Barra1Borrar(); };
    Barra1->OnDespuesdeBorrar = [F](QObject*) { F->Barra1DespuesdeBorrar(); };
    Barra1->OnFuncion = [F](QObject*, unsigned char f) { F->Barra1Funcion(f); };
}

}  // namespace vkt
