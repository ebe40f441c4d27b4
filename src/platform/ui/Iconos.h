#pragma once
// The program's pictures by the names the windows give them: ribbon icon
// "PNG<n>" (greyed "GRI<n>"), quick-access glyph "NUE<n>", record-bar glyph
// "BAR<n>" and the strip's bitmaps ("CAMBIARBD", hover form "CAMBIARBDOFF").
// They are drawn from the SVGs of the Breeze icon theme compiled into the
// resources (":/iconos/breeze/"); an option picture with no icon of its own
// shows a plain document. Any other name is a picture of our own,
// ":/imagenes/<name>.png".
#include <QPixmap>
#include <QString>

namespace vkt::ui {

// The picture drawn Lado x Lado pixels (an own picture at its size); null
// when the name means none.
QPixmap Dibujo(const QString& Nombre, int Lado = 32);
// The theme icon that stands for Nombre ("document-save"); empty for a
// name with no icon of its own (an option picture then shows the generic one).
QString IconoTema(const QString& Nombre);
// Whether Nombre is an option picture (PNG, GRI, NUE): those never stay empty.
bool EsDibujoOpcion(const QString& Nombre);

}  // namespace vkt::ui
