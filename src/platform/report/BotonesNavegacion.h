#pragma once
// The zoom and page buttons, and the keys, that the report windows share:
// the preview of a laid-out document and the PDF viewer.

#include <QKeyEvent>
#include <QToolButton>

namespace vkt::report {

// A bar button that does not take the focus (the keys stay with the window).
QToolButton* BotonBarra(QWidget* padre, const QString& nombre, const QString& texto, const QString& ayuda);

struct BotonesNavegacion {
    QToolButton *Completo = nullptr, *Cien = nullptr, *Menos = nullptr, *Mas = nullptr;
    QToolButton *Primera = nullptr, *Anterior = nullptr, *Siguiente = nullptr, *Ultima = nullptr;

    // Creates the eight buttons (children of padre, not yet in a layout).
    explicit BotonesNavegacion(QWidget* padre);
    // The page buttons that make sense on page `pagina` of `paginas`.
    void Habilitar(int pagina, int paginas) const;

    // Connects each button to the window's action of the same name.
    template <class V>
    void Conectar(V* v) const {
        QObject::connect(Completo, &QToolButton::clicked, v, &V::ZoomCompleto);
        QObject::connect(Cien, &QToolButton::clicked, v, &V::ZoomA100);
        QObject::connect(Menos, &QToolButton::clicked, v, &V::MenosZoom);
        QObject::connect(Mas, &QToolButton::clicked, v, &V::MasZoom);
        QObject::connect(Primera, &QToolButton::clicked, v, &V::Primera);
        QObject::connect(Anterior, &QToolButton::clicked, v, &V::Anterior);
        QObject::connect(Siguiente, &QToolButton::clicked, v, &V::Siguiente);
        QObject::connect(Ultima, &QToolButton::clicked, v, &V::Ultima);
    }
};

// The keys of a report window: Enter toggles between the full page and 100 %
// (`a100` says the window is at 100 %), Esc closes, the page keys move between
// pages and the keypad's - and + change the zoom. False for any other key.
template <class V>
bool TeclaNavegacion(V& v, QKeyEvent* e, bool a100) {
    const bool teclado = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (a100) v.ZoomCompleto(); else v.ZoomA100();
        return true;
    case Qt::Key_Escape: v.close(); return true;
    case Qt::Key_PageDown: v.Siguiente(); return true;
    case Qt::Key_PageUp: v.Anterior(); return true;
    case Qt::Key_Home: v.Primera(); return true;
    case Qt::Key_End: v.Ultima(); return true;
    case Qt::Key_Minus: if (teclado) { v.MenosZoom(); return true; } return false;
    case Qt::Key_Plus: if (teclado) { v.MasZoom(); return true; } return false;
    default: return false;
    }
}

}  // namespace vkt::report
