/*
 * Converts between Windows colour integers and QColor, reading system colours from the application
 * palette at each call, so a changed palette shows in the next conversion.
 */
#include "platform/ui/Colores.h"

#include <QGuiApplication>
#include <QPalette>

namespace vkt::ui {

namespace {

// The system colours the program uses, by their Windows index.
QColor ColorSistema(int indice) {
    const QPalette p = QGuiApplication::palette();
    switch (indice) {
    case 5: return p.color(QPalette::Base);            // window background
    case 8: return p.color(QPalette::Text);            // window text
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);         // button face
    case 18: return p.color(QPalette::ButtonText);
    case 16: return p.color(QPalette::Dark);           // button shadow
    case 20: return p.color(QPalette::Light);          // button highlight
    case 24: return p.color(QPalette::ToolTipBase);
    case 23: return p.color(QPalette::ToolTipText);
    default: return p.color(QPalette::Window);
    }
}

}  // namespace

QColor ColorDesdeBGR(int Valor) {
    const auto v = static_cast<unsigned int>(Valor);
    // Only the low byte names the system colour: 0x8000000F gives index 15, the button face.
    if (v & 0x80000000u) return ColorSistema(int(v & 0xFFu));
    // 14805187 is 0xE1E8C3, which gives red 195, green 232 and blue 225.
    return QColor(int(v & 0xFFu), int((v >> 8) & 0xFFu), int((v >> 16) & 0xFFu));
}

// A system colour does not come back as its index, only as the plain RGB it had.
int BGRDesdeColor(const QColor& Color) {
    const QColor c = Color.toRgb();
    return ColorRGB(c.red(), c.green(), c.blue());
}

}  // namespace vkt::ui
