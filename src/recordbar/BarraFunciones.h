#pragma once
// The record bar of a process window: no record to browse, only the function
// buttons the window lists (a process, its listing), over the top of it.
class QWidget;

namespace vkt {

class TBarra;
struct BotonesBarra;

// A record bar over the top of Forma whose only buttons are Botones (its
// functions), on data file Fichero (0 none).
TBarra* CrearBarraFunciones(QWidget* Forma, int Ancho, int Fichero, const BotonesBarra& Botones);

}  // namespace vkt
