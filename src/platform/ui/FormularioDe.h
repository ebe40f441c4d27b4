#pragma once
// Which form a widget is on. A form is either a window of its own or the
// widget that a sub-window of the main window's document area frames. In the
// second case the widget's top-level window (QWidget::window()) is the main
// window, which every open form shares, so it never stands for "my form":
// the keys, the controls, the focus moves and the close of a form are all
// reckoned on the form these helpers answer.
class QWidget;

namespace vkt::ui {

// The form `w` lies on (`w` itself when it is one); nullptr for nullptr. A
// widget made on the window area before its frame is the form.
QWidget* FormularioDe(const QWidget* w);
// The window that frames that form and closes with it: its sub-window when
// it has one, otherwise the form itself.
QWidget* MarcoFormulario(const QWidget* w);
// True when `w` lies on `formulario`.
bool EnFormulario(const QWidget* w, const QWidget* formulario);
// The form that holds the keyboard focus; nullptr when no form does.
QWidget* FormularioConFoco();
// Closes the form `w` lies on through its frame; the form's own close
// handling runs first and may keep it open. True when it closed.
bool CerrarFormulario(const QWidget* w);
// The control after `desde` (before it with Atras) in the focus order that
// lies on the same form, is visible and enabled and takes the focus by Tab
// (after the last one the first one again; never the frame around the form);
// nullptr when none.
QWidget* SiguienteControlFormulario(const QWidget* desde, bool Atras = false);
// Leaves the control that holds the focus, as Enter does, so that its exit
// handling runs (and what is being typed there is stored): the focus moves to
// the form's next control, or is cleared when no other control takes it.
void DejarControl(QWidget* foco);
// True while DejarControl takes the focus from a control that no other
// control took it from: that focus loss, with no focus anywhere after it,
// leaves the control. Any other loss of the focus to nowhere (the window
// area deactivating a form's frame) leaves nothing.
bool DejandoControl();
// Leaves the control that holds the focus and puts the cursor back on it
// (unless its exit placed it elsewhere): its exit runs as when it is left,
// for the one field of a form that Enter has no other field to go on to.
void ConfirmarControl(QWidget* foco);

}  // namespace vkt::ui
