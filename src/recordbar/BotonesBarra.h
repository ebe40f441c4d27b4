#pragma once
// The buttons of a record bar as a form lists them: which numbers save,
// delete, print and start a new record, and for each button its number (1 to
// 16, the function key of the same number), icon and hint. LineasBotones
// writes the bar's `Botones` lines from it.
#include <QStringList>
#include <vector>

namespace vkt {

struct BotonBarra {
    int Numero;         // 1 to 16
    const char* Icono;  // glyph name ("Diskette", "BAR17")
    const char* Ayuda;  // hint, UTF-8
};

struct BotonesBarra {
    int Grabar = 0;  // button numbers; 0 none
    int Borrar = 0;
    int Imprimir = 0;
    int Nuevo = 0;
    std::vector<BotonBarra> Botones;
};

// The 36 lines of a bar's `Botones`: lines 0 to 3 "<number>*" of the save,
// delete, print and new buttons (empty for none), 4 to 19 empty, and line
// 19 + n "<icon>*<hint>" of button n (empty for a button not listed). A
// number outside 1 to 16, or listed twice, is a fault of the form's table and
// throws std::logic_error.
QStringList LineasBotones(const BotonesBarra& Botones);

}  // namespace vkt
