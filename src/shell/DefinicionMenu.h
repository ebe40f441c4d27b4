#pragma once
// The program's menu definition file and the quick-access keys of the
// workstation settings.
//
// Menu definition: Windows path DiscoPrograma + RutaRaiz + "\" + application +
// "\CONFIG\" + program + [Idioma - 1 when Idioma is not 1] + "_R.VKT"; one line
// per menu entry in menu order, Windows-1252 text, fields separated by U+00FF.
//
// Quick-access keys ("CONFIG" settings file): key = program code (6
// characters) + slot 1 to 20, value = option "," graphic [ "," text ].
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace vkt {

class TAplicacion;

// One line of the menu definition (fields 0 to 11).
struct EntradaMenu {
    int Codigo = 0;               // 0
    int NivelMenu = 0;            // 1: 1 tab, 2 group, 3 option, 4 submenu option
    QString Nombre;               // 2: text in the ribbon
    int NumeroPrograma = 0;       // 3: option number
    QString TituloVentana;        // 4
    int CodigoRapidoDefecto = 0;  // 5: default favourite slot (ribbon mode)
    int GraficoDefecto = 0;       // 6: icon (ribbon mode)
    bool BotonPequeno = false;    // 7: "*"
    QString TituloFavorito;       // 8
    QString NombreMenu;           // 9: text in the classic menu
    int BotonClave = 0;           // 10: default quick-access button (menu mode)
    int NumeroGrafico = 0;        // 11: glyph (menu mode)
};

// One line: numbers read as integers (empty or not numeric: 0), missing
// trailing fields empty.
EntradaMenu LeerEntradaMenu(const QString& Linea);

// Windows path of the menu definition of Programa (empty: the active
// sub-application, else the application code).
QString RutaDefinicionMenu(const TAplicacion& Aplicacion, const QString& Programa = QString());
// The program code the menu definition and the quick-access keys belong to.
QString ProgramaMenu(const TAplicacion& Aplicacion, const QString& Programa = QString());

// Reads a menu definition file (a real path); ErrorBD when it cannot be read.
std::vector<EntradaMenu> LeerDefinicionMenu(const QString& RutaReal);
std::vector<EntradaMenu> LeerDefinicionMenu(const TAplicacion& Aplicacion, const QString& Programa = QString());

// The entries that open something and are offered to the settings dialogs
// (the lines of the option table 99000): level 3 in ribbon mode, levels 2, 3
// and 4 in menu mode, only with an enabled menu item of their option.
std::vector<EntradaMenu> OpcionesOfrecidas(const std::vector<EntradaMenu>& Entradas, bool Ribbon,
                                           const std::function<bool(int Opcion)>& Habilitada);

// ---- quick-access slots ----
enum class ModoRapido { Ribbon, Menu };

struct RanuraRapida {
    int Opcion = 0;
    int Grafico = 0;
    QString Texto;
    bool Personalizada = false;  // from the settings file
};
// Slots 1 to 20 (entry 0 unused).
using RanurasRapidas = std::array<RanuraRapida, 21>;

// The slot of a settings line "key=value" when it is a quick-access key of
// Programa (0 when not); Valor gets the value.
int SlotClaveRapida(const QString& Linea, const QString& Programa, QString& Valor);

// The twenty slots from the settings lines of Programa and the menu
// definition: ribbon mode takes the defaults (field 5 slot, 3 option, 6 icon,
// 8 text) only when no key exists; menu mode takes only keys with a comma
// and fills each empty slot from the defaults (field 10 slot, 3 option, 11
// glyph, 4 text).
RanurasRapidas CalcularRanuras(const QStringList& LineasConfiguracion, const QString& Programa,
                               const std::vector<EntradaMenu>& Entradas, ModoRapido Modo);

// The settings lines of the workstation ("CONFIG") whose key begins with Programa.
QStringList LineasClavesRapidas(const QString& Programa);
// CalcularRanuras on the workstation settings and the program's menu definition.
RanurasRapidas CargarRanuras(const TAplicacion& Aplicacion, ModoRapido Modo, const QString& Programa = QString());

// Removes the keys of slots 1 to 20 of Programa and writes Valores (slot ->
// value; empty values are not written), in one rewrite of the file.
void GrabarClavesRapidas(const QString& Programa, const std::array<QString, 21>& Valores);

}  // namespace vkt
