#pragma once
// The show and close hooks every maintenance form shares, and the base form
// class that installs them. On show the form's bound controls are painted,
// its master record bars are initialised and the form is placed at the top
// of the screen, centred. On close the user is asked before unsaved changes
// are lost, the form's menu entries are unticked and the master bars close.
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vkt {

enum TCloseAction { caNone, caHide, caFree, caMinimize };

void MostrarVentana(QWidget* Sender);
// The cursor a form opens with, unless a visible field of it holds it:
// where its master bar puts it, else its first entry. MostrarVentana runs
// it; a form that reads its record after the show runs it again.
void ColocarFocoInicial(QWidget* Formulario);
void CerrarVentana(QWidget* Sender, TCloseAction& Action);

// A maintenance form: a window whose show runs OnShow (MostrarVentana by
// default) and whose close runs OnClose (CerrarVentana by default); the
// window closes, and is freed, only when the action comes back caFree.
class TFormulario : public QWidget {
public:
    explicit TFormulario(QWidget* padre = nullptr);
    std::function<void(QWidget* Sender)> OnShow;
    std::function<void(QWidget* Sender, TCloseAction& Action)> OnClose;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Tab and Shift+Tab go round the form's own controls, as Enter does.
    bool focusNextPrevChild(bool next) override;
    // A click on the form where no control takes the focus (a button that
    // takes none, the form's ground) gives the form the focus, never its
    // frame: the control the cursor was in is left for its own form, and the
    // cursor goes back to it. The form takes the focus from its frame the
    // same way, and hands it to that control too.
    void focusInEvent(QFocusEvent* e) override;

private:
    QPointer<QWidget> ultimoControl_;  // the control of this form that last held the focus
};

}  // namespace vkt
