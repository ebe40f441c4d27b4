#pragma once
// The keyboard back in a window after a modal window of its own has closed.
class QWidget;

namespace vkt::ui {

// Run once a modal window opened from Ventana has closed and gone. When the
// window system already gives Ventana's window the keyboard but the toolkit
// has no active window (a pop-up of the closed window, as a file dialog's
// list of names completing the one typed, was still up when the keyboard came
// back, and the toolkit let the change pass), that window is made active
// again, the focus where it last stood: else its fields would take neither a
// click's cursor nor the keys. In any other case nothing changes.
void RecuperarActivacion(QWidget* Ventana);

}  // namespace vkt::ui
