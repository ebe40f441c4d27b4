#pragma once
// The layout of the small master forms, top to bottom: the master bar on
// data file Fichero with its buttons, the grid of its records (the form sets
// its columns and hands it to the bar) and a one-page panel of AltoPanel
// pixels for the fields, its tab hidden.
class QTabWidget;
class QWidget;

namespace vkt {

class TBarra;
class TTabla;
struct BotonesBarra;

struct DisposicionMaestro {
    TBarra* Barra;
    TTabla* Tabla;
    QTabWidget* Panel;
};
DisposicionMaestro DisponerMaestro(QWidget* Forma, int Fichero, const BotonesBarra& Botones, int AltoPanel);

}  // namespace vkt
