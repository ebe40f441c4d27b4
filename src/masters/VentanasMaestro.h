#pragma once
// The windows a small master form opens of its own (the families with their
// subfamilies, the shop's features with their values): the window of its
// lines and its listing window (the bar of the five outputs across its top,
// the kind of list, and the group "Acotación" with a range of the master's
// codes), and the master form's bar that opens it.
#include <vector>

#include "recordbar/BotonesBarra.h"
#include "recordbar/CamposFormulario.h"

class QString;
class QWidget;

namespace vkt {

class TBarra;
class TFormulario;
class TInforme;

// The master form's bar: save, delete, new, and function 4, which opens the
// listing window of its own rather than the output choice.
extern const BotonesBarra kBotonesMaestroListado;
// The listing window's bar: one button for each output (function codes 1 to 5).
extern const BotonesBarra kBotonesVentanaListado;

// Ventana, made by a form with the form as its parent, opened as a window of
// its own that is freed when it closes; with Modal shown at once, modal.
void AbrirVentanaPropia(QWidget* Ventana, bool Modal);

// Ventana as the listing window: the bar Barra on data file Fichero, and
// under it, past the kind of list standing by its own point in the window
// (page -1), the group "Acotación" that holds the rows of page -2. The
// controls built from Campos.
CamposCreados CrearVentanaListadoRango(TFormulario* Ventana, TBarra*& Barra, int Fichero,
                                       const std::vector<CampoFormulario>& Campos);

// The range Desde to Hasta (0 open at that end) of the codes in Campo as
// conditions of Informe, and its title lines De + code and A + code, each
// with the name (NOM) of the master's record of data file Fichero when it
// exists.
void AcotarListadoRango(TInforme& Informe, const QString& Campo, int Desde, int Hasta, int Fichero, const char* De,
                        const char* A);

}  // namespace vkt
