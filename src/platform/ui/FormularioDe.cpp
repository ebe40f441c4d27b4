#include "platform/ui/FormularioDe.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace vkt::ui {

QWidget* FormularioDe(const QWidget* w) {
    for (QWidget* p = const_cast<QWidget*>(w); p; p = p->parentWidget()) {
        if (p->isWindow()) return p;
        // The framed widget and the frame's own parts (title, buttons) all
        // belong to the framed form.
        auto* marco = qobject_cast<QMdiSubWindow*>(p);
        if (!marco) marco = qobject_cast<QMdiSubWindow*>(p->parentWidget());
        if (marco) return marco->widget() ? marco->widget() : marco;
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

QWidget* SiguienteControlFormulario(const QWidget* desde) {
    if (!desde) return nullptr;
    const QWidget* formulario = FormularioDe(desde);
    for (QWidget* w = desde->nextInFocusChain(); w && w != desde; w = w->nextInFocusChain())
        if (EnFormulario(w, formulario) && w != formulario && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled())
            return w;
    return nullptr;
}

}  // namespace vkt::ui
