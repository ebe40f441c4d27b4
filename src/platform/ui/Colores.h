#pragma once
// Colours as the program keeps them: Windows integer values, blue in the high
// byte, then green, then red (14805187 is $E1E8C3: red C3, green E8, blue
// E1). A value with the high bit set (0x80000000 + n) names system colour n
// of Windows and is taken from the application palette.
#include <QColor>

namespace vkt::ui {

QColor ColorDesdeBGR(int Valor);

// The Windows integer of a colour (alpha dropped).
int BGRDesdeColor(const QColor& Color);

// The integer of red, green and blue components (0 to 255 each).
constexpr int ColorRGB(int Rojo, int Verde, int Azul) { return (Azul << 16) | (Verde << 8) | Rojo; }

}  // namespace vkt::ui
