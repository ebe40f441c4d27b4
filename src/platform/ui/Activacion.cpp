/*
 * Compares two records of the focus, the native focus window and the widget layer's active window,
 * and acts only when the first is set and the second empty.
 */
#include "platform/ui/Activacion.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace vkt::ui {

void RecuperarActivacion(QWidget* Ventana) {
    if (!Ventana) return;
    QWidget* ventana = Ventana->window();
    const QWindow* nativa = ventana->windowHandle();
    if (!nativa || !ventana->isVisible() || QApplication::activeWindow() || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget())
        return;
    if (QGuiApplication::focusWindow() == nativa) QApplication::setActiveWindow(ventana);
}

}  // namespace vkt::ui
