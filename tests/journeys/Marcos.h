#pragma once
// The frame of a form in the main window, as a user maximises and restores
// it: by a double click on its title bar, or by its title bar's buttons.
// Under the classic menu a maximised frame has no title bar: its buttons
// stand at the menu bar's right corner, where the user finds them.
#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <gtest/gtest.h>

#include "comun/BarraTitulo.h"
#include "journeys/Recorrido.h"
#include "platform/ui/FormularioDe.h"

namespace vkt::recorrido::marcos {

inline QMdiSubWindow* Marco(QWidget* f) { return qobject_cast<QMdiSubWindow*>(ui::MarcoFormulario(f)); }

inline bool Maximizada(QWidget* f) {
    QMdiSubWindow* m = Marco(f);
    return m && m->isMaximized();
}

// The buttons of a maximised frame at the classic menu bar's corner, or
// nullptr (the ribbon, a frame not maximised).
inline QWidget* BotonesEnMenu(QMdiSubWindow* m) {
    auto* principal = m ? qobject_cast<QMainWindow*>(m->window()) : nullptr;
    auto* barra = principal ? qobject_cast<QMenuBar*>(principal->menuWidget()) : nullptr;
    if (!barra || !barra->isVisible() || !m->isMaximized()) return nullptr;
    QWidget* esquina = barra->cornerWidget(Qt::TopRightCorner);
    return esquina && esquina->isVisible() ? esquina : nullptr;
}

// A click on a button of the frame (minimise, maximise, restore, close):
// on its title bar, or, maximised under the classic menu, at the bar's corner.
inline void PulsarBotonMarco(QMdiSubWindow* m, QStyle::SubControl Boton) {
    if (QWidget* esquina = BotonesEnMenu(m)) {
        QStyleOptionComplex o;
        o.initFrom(esquina);
        o.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        const QStyle::SubControl boton = Boton == QStyle::SC_TitleBarCloseButton ? QStyle::SC_MdiCloseButton
                                         : Boton == QStyle::SC_TitleBarMinButton ? QStyle::SC_MdiMinButton
                                                                                 : QStyle::SC_MdiNormalButton;
        const QRect r = esquina->style()->subControlRect(QStyle::CC_MdiControls, &o, boton, esquina);
        Recorrido::PulsarEn(esquina, r.center());
        Recorrido::Pausa(300);
        return;
    }
    const QRect r = test::RectanguloBotonTitulo(m, Boton);
    const QPoint global = m->mapToGlobal(r.center());
    if (QWidget* debajo = Recorrido::DebajoDe(global, m)) QTest::mouseMove(debajo, debajo->mapFromGlobal(global));
    // The frame takes the click on the button the pointer is over: it is
    // given the time to see the pointer there (an X server reports the move
    // a little later), and the click stands apart from the one before it.
    // The title bar is the frame's own: the click at the button's point of
    // the screen must reach the frame itself, not a widget lying over it.
    Recorrido::Pausa(QApplication::doubleClickInterval() + 50);
    Recorrido::PulsarEn(m, r.center(), Qt::LeftButton, 1, true);
    Recorrido::Pausa(300);
}

// A double click on the title bar of the form's frame, which maximises it or
// restores a maximised one; true when the frame changed so. A maximised
// frame under the classic menu shows no title bar: its restore button at
// the menu bar's corner is clicked instead.
inline bool DobleClicTitulo(QWidget* f) {
    QMdiSubWindow* marco = Marco(f);
    if (!marco) {
        ADD_FAILURE() << "the form has no frame";
        return false;
    }
    if (BotonesEnMenu(marco)) {
        PulsarBotonMarco(marco, QStyle::SC_TitleBarNormalButton);
        if (Recorrido::Esperar([&] { return !marco->isMaximized(); }, 3000)) return true;
        ADD_FAILURE() << "the restore button at the menu bar's corner did not restore the frame";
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
        if (!Recorrido::PulsarEn(marco, titulo, Qt::LeftButton, 2, true)) return false;
        if (Recorrido::Esperar([&] { return marco->isMaximized() != antes; }, 3000)) return true;
    }
    QWidget* debajo = QApplication::widgetAt(marco->mapToGlobal(titulo));
    ADD_FAILURE() << "the double click on the title bar did not change the frame; under it: "
                  << (debajo ? debajo->metaObject()->className() : "nothing") << " "
                  << (debajo ? debajo->objectName().toStdString() : "");
    return false;
}

}  // namespace vkt::recorrido::marcos
