#pragma once
// Where Enter takes the cursor on a form.
class QWidget;

namespace vkt::ui {

// The control Enter moves to from desde: the next one of its form that is a
// field. A form's buttons are pressed, never reached by Enter; a dialog's
// buttons stay in its order (Enter on its last field reaches its button).
QWidget* SiguienteCampoFormulario(const QWidget* desde);

}  // namespace vkt::ui
