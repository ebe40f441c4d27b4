/*
 * Builds the zoom and page buttons through one factory function, so all share the same focus
 * policy, and later enables or disables the four page buttons from a page number and a page count;
 * the zoom buttons are left as they are.
 */
#include "platform/report/BotonesNavegacion.h"

namespace vkt::report {

QToolButton* BotonBarra(QWidget* padre, const QString& nombre, const QString& texto, const QString& ayuda) {
    auto* b = new QToolButton(padre);
    // Not shown to the user: findChild and style sheet selectors can find the button by this name.
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The members are plain pointers and padre deletes the buttons, so they must not be used once
// padre is gone.
BotonesNavegacion::BotonesNavegacion(QWidget* padre)
    : Completo(BotonBarra(padre, QStringLiteral("BotonZoomCompleto"), QStringLiteral("[ ]"),
                          QStringLiteral("Zoom vista Completa"))),
      Cien(BotonBarra(padre, QStringLiteral("BotonZoom100"), QStringLiteral("100"), QStringLiteral("Zoom vista 100%"))),
      Menos(BotonBarra(padre, QStringLiteral("BotonMenosZoom"), QStringLiteral("-"), QStringLiteral("Menos Zoom"))),
      Mas(BotonBarra(padre, QStringLiteral("BotonMasZoom"), QStringLiteral("+"), QStringLiteral("Mas Zoom"))),
      Primera(BotonBarra(padre, QStringLiteral("BotonPrimera"), QStringLiteral("|<"),
                         QStringLiteral("Ir a la primera Página"))),
      Anterior(BotonBarra(padre, QStringLiteral("BotonAnterior"), QStringLiteral("<"),
                          QStringLiteral("Ir a la Página anterior"))),
      Siguiente(BotonBarra(padre, QStringLiteral("BotonSiguiente"), QStringLiteral(">"),
                           QStringLiteral("Ir a la siguiente Página"))),
      Ultima(BotonBarra(padre, QStringLiteral("BotonUltima"), QStringLiteral(">|"),
                        QStringLiteral("Ir a la ultima Página"))) {}

void BotonesNavegacion::Habilitar(int pagina, int paginas) const {
    // Pages count from 1: page 1 of 3 enables only Siguiente and Ultima, page 3 of 3 only Primera
    // and Anterior.
    Primera->setEnabled(paginas > 1 && pagina > 1);
    Anterior->setEnabled(paginas > 1 && pagina > 1);
    // With no pages or just one, paginas > 1 keeps all four off, even for page 0 of 1, where 0 < 1
    // would pass.
    Siguiente->setEnabled(paginas > 1 && pagina < paginas);
    Ultima->setEnabled(paginas > 1 && pagina < paginas);
}

}  // namespace vkt::report
