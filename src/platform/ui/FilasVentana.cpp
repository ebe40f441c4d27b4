/*
 * Stacks rows of widgets in a vertical layout, and widens groups by measuring where their children
 * ended up. The measuring reads real geometry, so the groups' layouts must have been applied
 * before it.
 */
#include "platform/ui/FilasVentana.h"

#include <QBoxLayout>
#include <QWidget>
#include <algorithm>

namespace vkt {

void ApilarFilas(QWidget* Ventana, const QList<FilaVentana>& Filas) {
    auto* capa = new QVBoxLayout(Ventana);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    for (const FilaVentana& f : Filas) {
        capa->addSpacing(f.Arriba);
        auto* fila = new QHBoxLayout;
        fila->setContentsMargins(f.Izquierda, 0, f.Derecha, 0);
        fila->setSpacing(f.Separacion);
        for (QWidget* w : f.Widgets) fila->addWidget(w, 0, Qt::AlignTop);
        // Equal minimum and maximum width means fixed; without the stretch the row's spare width
        // would spread between such widgets.
        const bool fijos = std::all_of(f.Widgets.begin(), f.Widgets.end(),
                                       [](const QWidget* w) { return w->minimumWidth() == w->maximumWidth(); });
        if (fijos) fila->addStretch(1);
        capa->addLayout(fila);
    }
    capa->addStretch(1);
}

int EnsancharGrupos(const QList<QWidget*>& Grupos, int Ancho, int Margen) {
    int ancho = Ancho;
    for (QWidget* g : Grupos) {
        if (!g) continue;
        int derecha = 0;
        for (QWidget* h : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            derecha = std::max(derecha, h->geometry().right() + 1);
        // With a child ending at 300 and Margen 8, a group 290 wide becomes 308; at x 10 it asks
        // for a window of 326.
        if (derecha + Margen > g->width()) g->setFixedWidth(derecha + Margen);
        ancho = std::max(ancho, g->x() + g->width() + Margen);
    }
    return ancho;
}

}  // namespace vkt
