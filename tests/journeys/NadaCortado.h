#pragma once
// What a user cannot see whole on a window as it shows: a control cut by the
// window or by the panel it stands on, two controls over each other, a
// caption wider than its room, a grid whose columns run past its right edge.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTableView>
#include <vector>

#include "recordbar/Barra.h"

namespace vkt::test {

inline QString NombreControl(const QWidget* w, const QWidget* Ventana) {
    const QPoint p = w->mapTo(Ventana, QPoint(0, 0));
    QString texto;
    if (auto* l = qobject_cast<const QLabel*>(w)) texto = l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) texto = b->text().isEmpty() ? b->toolTip() : b->text();
    QString n = w->objectName();
    for (const QWidget* p = w->parentWidget(); n.isEmpty() && p && p != Ventana; p = p->parentWidget())
        n = p->objectName();
    return QStringLiteral("%1 \"%2\" (%3,%4 %5x%6)")
        .arg(n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n, texto)
        .arg(p.x())
        .arg(p.y())
        .arg(w->width())
        .arg(w->height());
}

// What a user cannot see whole on Ventana as it shows now; with Rejillas,
// grids whose columns run past their right edge too. The record bar's own
// buttons are its business (laid out by the bar, tested with it).
inline QStringList Cortado(QWidget* Ventana, bool Rejillas) {
    QStringList r;
    std::vector<QWidget*> controles;
    for (QWidget* w : Ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(Ventana) || w->isWindow()) continue;
        // The parts inside a grid, a list, a memo or a spin box are theirs.
        bool interior = false;
        for (QWidget* p = w->parentWidget(); p && p != Ventana && !interior; p = p->parentWidget())
            interior = qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p) ||
                       qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QTabBar*>(p) || dynamic_cast<TBarra*>(p);
        if (interior) continue;
        auto* etiqueta = qobject_cast<QLabel*>(w);
        if (etiqueta && etiqueta->text().isEmpty() && etiqueta->pixmap().isNull() && etiqueta->frameShape() == QFrame::NoFrame)
            continue;
        if (!etiqueta && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w) &&
            !qobject_cast<QAbstractScrollArea*>(w))
            continue;
        const QRect g(w->mapTo(Ventana, QPoint(0, 0)), w->size());
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            const QRect pg = p == Ventana ? Ventana->rect() : QRect(p->mapTo(Ventana, QPoint(0, 0)), p->size());
            // A list box one pixel taller than its row is no cut.
            if (!pg.adjusted(0, 0, 0, qobject_cast<QComboBox*>(w) ? 1 : 0).contains(g)) {
                r << NombreControl(w, Ventana) + " cut by " + NombreControl(p, Ventana);
                break;
            }
            if (p == Ventana) break;
        }
        if (etiqueta && !etiqueta->wordWrap() && etiqueta->pixmap().isNull() && !etiqueta->text().contains('<') &&
            etiqueta->fontMetrics().horizontalAdvance(etiqueta->text()) > etiqueta->contentsRect().width())
            r << NombreControl(w, Ventana) + " wider than its room";
        if (auto* t = qobject_cast<QTableView*>(w); t && Rejillas) {
            const int columnas = t->horizontalHeader()->length() - t->horizontalHeader()->offset();
            if (t->horizontalHeader()->offset() > 0 || columnas > t->viewport()->width())
                r << NombreControl(w, Ventana) + QStringLiteral(" shows %1 of %2 pixels of columns")
                                              .arg(t->viewport()->width())
                                              .arg(t->horizontalHeader()->length());
        }
        controles.push_back(w);
    }
    for (size_t i = 0; i < controles.size(); ++i)
        for (size_t j = i + 1; j < controles.size(); ++j) {
            QWidget* a = controles[i];
            QWidget* b = controles[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            const QRect ga(a->mapTo(Ventana, QPoint(0, 0)), a->size()), gb(b->mapTo(Ventana, QPoint(0, 0)), b->size());
            if (ga.intersects(gb)) r << NombreControl(a, Ventana) + " and " + NombreControl(b, Ventana) + " overlap";
        }
    return r;
}

}  // namespace vkt::test
