#pragma once
// How the main window frames a form in its window area: the frame takes the
// size the form has once it is shown (a form may give itself another height
// in its first show, as a listing that lays out its options does) and
// follows every later change of it; the form stays at the origin of its
// frame, and the frame inside the area, where the form asked to stand.
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace vkt {

// Frames Ventana in Area and shows it: AntesDeMostrar runs on the frame
// before it is shown (its title). A form taller than the area is brought to
// the area's height when it can shrink. Returns the frame (deleted on close).
QMdiSubWindow* EnmarcarFormulario(QMdiArea* Area, QWidget* Ventana,
                                  const std::function<void(QMdiSubWindow*)>& AntesDeMostrar = {});

}  // namespace vkt
