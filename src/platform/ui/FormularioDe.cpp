#include "platform/ui/FormularioDe.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "platform/ui/CampoSiguiente.h"

namespace vkt::ui {

QWidget* FormularioDe(const QWidget* w) {
    for (QWidget* p = const_cast<QWidget*>(w); p; p = p->parentWidget()) {
        if (p->isWindow()) return p;
        // The framed widget and the frame's own parts (title, buttons) all
        // belong to the framed form.
        auto* marco = qobject_cast<QMdiSubWindow*>(p);
        if (!marco) marco = qobject_cast<QMdiSubWindow*>(p->parentWidget());
        if (marco) return marco->widget() ? marco->widget() : marco;
        // A form made for the window area and not framed yet (while it is
        // being built) stands on the area itself: it is a form of its own,
        // never the main window with every other form in it.
        if (QWidget* padre = p->parentWidget()) {
            auto* area = qobject_cast<QMdiArea*>(padre);
            if (!area) area = qobject_cast<QMdiArea*>(padre->parentWidget());
            if (area && (padre == area || padre == area->viewport())) return p;
        }
    }
    return nullptr;
}

QWidget* MarcoFormulario(const QWidget* w) {
    QWidget* f = FormularioDe(w);
    if (!f) return nullptr;
    if (auto* marco = qobject_cast<QMdiSubWindow*>(f->parentWidget()); marco && !f->isWindow()) return marco;
    return f;
}

bool EnFormulario(const QWidget* w, const QWidget* formulario) {
    return w && formulario && FormularioDe(w) == formulario;
}

QWidget* FormularioConFoco() { return FormularioDe(QApplication::focusWidget()); }

bool CerrarFormulario(const QWidget* w) {
    QWidget* marco = MarcoFormulario(w);
    return marco && marco->close();
}

QWidget* SiguienteControlFormulario(const QWidget* desde, bool Atras) {
    if (!desde) return nullptr;
    const QWidget* formulario = FormularioDe(desde);
    if (!formulario) return nullptr;
    // The form's own controls only: the frame around a framed form (its
    // title bar) is no field, so after the last control the order goes round
    // to the first one. A widget that hands its focus to another (a notebook
    // to its tab bar) is passed: the other one stands in the order itself.
    const auto paso = [Atras](const QWidget* w) { return Atras ? w->previousInFocusChain() : w->nextInFocusChain(); };
    for (QWidget* w = paso(desde); w && w != desde; w = paso(w))
        if (formulario->isAncestorOf(w) && EnFormulario(w, formulario) && !w->focusProxy() &&
            (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

QWidget* SiguienteCampoFormulario(const QWidget* desde) {
    QWidget* w = SiguienteControlFormulario(desde);
    const QWidget* formulario = FormularioDe(desde);
    if (!w || !formulario || qobject_cast<const QDialog*>(formulario)) return w;
    const auto boton = [](const QWidget* c) { return qobject_cast<const QPushButton*>(c) || qobject_cast<const QToolButton*>(c); };
    for (QWidget* primero = w; w && boton(w);) {
        w = SiguienteControlFormulario(w);
        if (w == primero) return nullptr;  // a form of buttons only
    }
    return w;
}

namespace {
bool dejando = false;

// Takes the focus from the control with no other control taking it: a
// loss of the focus that leaves it, so its exit runs.
void Soltar(QWidget* foco) {
    const bool antes = dejando;
    dejando = true;
    foco->clearFocus();
    dejando = antes;
}
}  // namespace

void DejarControl(QWidget* foco) {
    if (!foco) return;
    if (QWidget* s = SiguienteControlFormulario(foco)) s->setFocus(Qt::TabFocusReason);
    // Nothing else took the focus: the control gives it up all the same, so
    // its exit stores what it holds.
    if (QApplication::focusWidget() == foco) Soltar(foco);
}

bool DejandoControl() { return dejando; }

void ConfirmarControl(QWidget* foco) {
    if (!foco || QApplication::focusWidget() != foco) return;
    QPointer<QWidget> control = foco;
    Soltar(foco);
    // Its exit may have put the cursor somewhere itself.
    if (control && !QApplication::focusWidget() && control->isVisible() && control->isEnabled())
        control->setFocus(Qt::TabFocusReason);
}

}  // namespace vkt::ui
