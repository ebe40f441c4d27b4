#pragma once
// The screens the program must fit, and the window area a desktop leaves its
// forms on each: the main window maximised under a window manager, with the
// manager's title bar on top, then the classic menu and its button bar (on
// a screen narrower than 1280 points) or the ribbon, and the window area
// under them down to the screen's bottom. Measured on the program itself
// on an X server with a window manager (tests/journeys/xvfb.sh with
// VKT_XVFB_GESTOR=1); the journey ArnesPantalla compares them with the
// program's window area on every run, so a taller ribbon is noticed.
#include <QRect>
#include <QSize>

namespace vkt::recorrido {

struct AreaPantalla {
    QSize Pantalla;
    QRect Area;  // the window area on the screen
};

// The height of a maximised window's title bar on that desktop.
inline constexpr int kBarraTituloEscritorio = 19;

inline const AreaPantalla kAreasPantalla[] = {
    {QSize(1024, 768), QRect(0, 95, 1024, 673)},   // a till's screen: the classic menu
    {QSize(1280, 800), QRect(0, 142, 1280, 658)},  // a laptop's: the ribbon
    {QSize(1366, 768), QRect(0, 142, 1366, 626)},  // a shop's usual monitor: the ribbon
};

// The entry of the screen of this size; nullptr for another size.
inline const AreaPantalla* AreaDePantalla(const QSize& Pantalla) {
    for (const AreaPantalla& a : kAreasPantalla)
        if (a.Pantalla == Pantalla) return &a;
    return nullptr;
}

}  // namespace vkt::recorrido
