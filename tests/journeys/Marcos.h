#pragma once
// The frame of a form in the main window, as a user maximises and restores
// it: by a double click on its title bar.
#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <gtest/gtest.h>

#include "journeys/Recorrido.h"
#include "platform/ui/FormularioDe.h"

namespace vkt::recorrido::marcos {

inline QMdiSubWindow* Marco(QWidget* f) { return qobject_cast<QMdiSubWindow*>(ui::MarcoFormulario(f)); }

inline bool Maximizada(QWidget* f) {
    QMdiSubWindow* m = Marco(f);
    return m && m->isMaximized();
}

// A double click on the title bar of the form's frame, which maximises it or
// restores a maximised one; true when the frame changed so.
inline bool DobleClicTitulo(QWidget* f) {
    QMdiSubWindow* marco = Marco(f);
    if (!marco) {
        ADD_FAILURE() << "the form has no frame";
        return false;
    }
    QStyleOptionTitleBar o;
    o.initFrom(marco);
    const int alto = marco->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, marco);
    const bool antes = marco->isMaximized();
    const QPoint titulo(marco->width() / 3, alto / 2);
    // Apart from the clicks before it, so that no click of them makes one
    // double click with its first one.
    for (int intento = 0; intento < 2; ++intento) {
        Recorrido::Pausa(QApplication::doubleClickInterval() + 50);
        QTest::mouseMove(marco, titulo);
        QTest::mouseDClick(marco, Qt::LeftButton, {}, titulo);
        if (Recorrido::Esperar([&] { return marco->isMaximized() != antes; }, 3000)) return true;
    }
    QWidget* debajo = QApplication::widgetAt(marco->mapToGlobal(titulo));
    ADD_FAILURE() << "the double click on the title bar did not change the frame; under it: "
                  << (debajo ? debajo->metaObject()->className() : "nothing") << " "
                  << (debajo ? debajo->objectName().toStdString() : "");
    return false;
}

}  // namespace vkt::recorrido::marcos
