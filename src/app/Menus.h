#pragma once
// Reading the menu items that TAplicacion builds (ConstruirMenuAcceso,
// ConstruirMenuUtilidades): every item is a QAction; a group is an action with
// a submenu; a top entry is the menu action of a QMenu of the menu bar.
//
//   data()          the option number ("Tag")
//   statusTip()     the window title ("Hint")
//   objectName()    "xlaMenu" + four-digit count + graphic number
//   "HelpContext"   property, 1 when the option has a help page
//   "Personalizada" property, true for items drawn in grey
#include <QString>

class QAction;
class QObject;

namespace vkt {

int EtiquetaOpcion(const QObject* Item);
QString PistaOpcion(const QAction* Item);
int AyudaOpcion(const QAction* Item);

// The option number of an open window: its "Tag" property when not 0,
// otherwise from its object name ("F105A" -> 105, "ABC12" -> 12); 0 when it
// cannot be reckoned.
int NumeroVentana(const QObject* Ventana);

}  // namespace vkt
