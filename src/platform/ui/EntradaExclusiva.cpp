#include "platform/ui/EntradaExclusiva.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace vkt::ui {

namespace {

bool EsEntrada(const QEvent& e) {
    switch (e.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        // The window system's close button; the program's own closes are
        // not spontaneous.
        case QEvent::Close:
            return e.spontaneous();
        default:
            return false;
    }
}

}  // namespace

EntradaExclusiva::EntradaExclusiva(QWidget* Ventana) : ventana_(Ventana) {
    if (QCoreApplication* a = QCoreApplication::instance()) a->installEventFilter(this);
}

EntradaExclusiva::~EntradaExclusiva() {
    if (QCoreApplication* a = QCoreApplication::instance()) a->removeEventFilter(this);
}

bool EntradaExclusiva::eventFilter(QObject* Objeto, QEvent* Evento) {
    // Each event reaches the window system's window first and then the
    // widget: the widget is where it is judged.
    if (!ventana_ || !Objeto->isWidgetType() || !EsEntrada(*Evento)) return false;
    if (static_cast<QWidget*>(Objeto)->window() == ventana_.data()) return false;
    // A key refused here takes no shortcut of the window either: the widget
    // "overrides" it.
    if (Evento->type() == QEvent::ShortcutOverride) Evento->accept();
    return true;
}

}  // namespace vkt::ui
