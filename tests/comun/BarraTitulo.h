#pragma once
// Where a button of a frame's title bar stands, in the frame's own
// coordinates, as its style draws it.
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace vkt::test {

inline QRect RectanguloBotonTitulo(const QMdiSubWindow* m, QStyle::SubControl Boton) {
    QStyleOptionTitleBar o;
    o.initFrom(m);
    o.rect = QRect(0, 0, m->width(), m->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m));
    o.subControls = QStyle::SC_All;
    o.titleBarFlags = m->windowFlags();
    o.titleBarState = int(m->windowState());
    return m->style()->subControlRect(QStyle::CC_TitleBar, &o, Boton, m);
}

}  // namespace vkt::test
