#pragma once
// The widgets a form lays out beside the rows of its field table (grids,
// bars, pictures, columns of buttons), checked as the form shows them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <string>
#include <vector>

#include "controls/Entrada.h"
#include "controls/Memoria.h"
#include "recordbar/CamposFormulario.h"

namespace vkt::test {

inline std::string NombrePieza(const QWidget* w) {
    const QString n = w->objectName();
    const QRect g = w->geometry();
    return (n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n).toStdString() + " (" +
           std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
           std::to_string(g.height()) + ")";
}

// On Panel as it is shown: every widget standing on it that the field table
// did not place is whole inside it and covers neither another of them nor a
// control of its field table Campos (an entry with its caption, a memo, a
// caption, a group, a button).
inline void PiezasSinSolapar(QWidget* Panel, const CamposCreados& Campos, const std::string& Donde) {
    SCOPED_TRACE(Donde);
    std::vector<QWidget*> piezas, campos;
    for (QWidget* w : Panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isVisibleTo(Panel) || w->isWindow()) continue;
        const QString n = w->objectName();
        const bool campo = Campos.Contiene(n) || dynamic_cast<TEntrada*>(w) || dynamic_cast<TMemoria*>(w) ||
                           w->metaObject() == &QLabel::staticMetaObject || w->metaObject() == &QFrame::staticMetaObject;
        (campo ? campos : piezas).push_back(w);
    }
    for (size_t i = 0; i < piezas.size(); ++i) {
        const QRect r = piezas[i]->geometry();
        EXPECT_TRUE(Panel->rect().contains(r)) << NombrePieza(piezas[i]) << " outside its panel of "
                                               << Panel->width() << "x" << Panel->height();
        for (size_t j = i + 1; j < piezas.size(); ++j)
            EXPECT_FALSE(r.intersects(piezas[j]->geometry())) << NombrePieza(piezas[i]) << " covers "
                                                              << NombrePieza(piezas[j]);
        for (QWidget* c : campos)
            EXPECT_FALSE(r.intersects(c->geometry())) << NombrePieza(piezas[i]) << " covers " << NombrePieza(c);
    }
}

// Each page of Cuaderno that can be shown, shown in turn and checked so.
inline void PaginasSinSolapar(QTabWidget* Cuaderno, const CamposCreados& Campos) {
    for (int i = 0; i < Cuaderno->count(); ++i) {
        if (!Cuaderno->isTabVisible(i)) continue;
        Cuaderno->setCurrentIndex(i);
        QApplication::processEvents();
        PiezasSinSolapar(Cuaderno->widget(i), Campos, "page " + Cuaderno->tabText(i).toStdString());
    }
}

}  // namespace vkt::test
