/*
 * Turns a Qt key and its modifiers into a Windows virtual key code, trying the ranges of
 * consecutive keys first and a table of single keys after them.
 */
#include "controls/CodigosTecla.h"

namespace vkt {

int CodigoTeclaWindows(int k, Qt::KeyboardModifiers m) {
    const bool teclado = m & Qt::KeypadModifier;
    // The keypad flag moves the base: 5 on the keypad gives 96 + 5 = 101, on the main row 48 + 5 =
    // 53.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return (teclado ? 96 : 48) + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Off the keypad, * and + give the same code 187, so a caller cannot tell them apart by it.
    case Qt::Key_Asterisk: return teclado ? 106 : 187;
    case Qt::Key_Plus: return teclado ? 107 : 187;
    case Qt::Key_Minus: return teclado ? 109 : 189;
    case Qt::Key_Slash: return teclado ? 111 : 191;
    case Qt::Key_Period: return teclado ? 110 : 190;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Ntilde: return 192;
    default: return 0;
    }
}

}  // namespace vkt
