#pragma once
// The field tables of the forms: each control of a form is one row (name,
// bound field, bar, page, kind, type, length, caption, key number,
// mandatory, for a lookup field the file it looks up, and for a form laid
// out by hand its place: a line, a pixel point or beside another control)
// and shared code builds, lays out and binds the controls from it; captions
// and push buttons of a form are rows too. The same rows give the columns of
// the data file the bar writes. A form's handlers reach the built controls
// through checked lookups.
#include <QHash>
#include <QPointer>
#include <QString>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "controls/Entrada.h"
#include "platform/db/Dialecto.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace vkt {

class TMemoria;
class TEntradaConsulta;

// Marks of a row (CampoFormulario::Marcas).
enum MarcaCampo : unsigned {
    McOculto = 1,         // built hidden, taking no place; the bar still reads and writes it
    McDesactivado = 2,    // shown disabled: the form's procedures fill it
    McSoloMostrar = 4,    // shown and read but never written by the bar (disabled)
    McTituloArriba = 8,   // the caption stands above the box, as a column heading
    McMayusculas = 16,    // typed in upper case
    McClaveAjena = 32,    // a password another system checks: kept as typed, case and all
};

// What makes a field a lookup on another data file: the code typed is read
// there, its record's shown field stands beside it, an unknown code is
// refused with "<caption> inexistente" and F12 or the button opens the list.
struct ConsultaCampo {
    int Fichero = 0;              // looked-up data file; 0 a plain entry field
    const char* Mostrado = "NOM";  // field shown beside the code
    const char* Columnas = nullptr;  // columns of the list; none: the key and the shown field
    bool Activos = false;         // the list offers only the active records (NOACT empty)
    bool Libre = false;           // a code the file lacks is accepted (a form's own key)
    // Two-key lookups: the control whose value is the first key, and both key
    // fields as "FIRST,SECOND"; one key: the key field.
    const char* Primera = nullptr;
    const char* Claves = "COD";
};

struct CampoFormulario {
    const char* Nombre;    // object name of the control
    const char* Campo;     // field code of the bar's data file
    int Barra;             // bar number
    int Pagina;            // notebook page; -1 the header panel
    TTipoEntrada Clase;  // TeEdit to TeBoton (controls/CampoEnlazado.h)
    TEntradaTipo Tipo;
    int Longitud;          // characters accepted (0: by type)
    const char* Titulo;
    int Clave = 0;         // key number on its bar; 0 none
    bool Obligatorio = false;
    ConsultaCampo Consulta{};  // a lookup field when it names a file

    // Own place on the page, for the forms laid out by hand: with Fila >= 0
    // the row stands at line Fila (lines of kAltoFila pixels), or with Y >= 0
    // Y pixels from the top, and X pixels from the left of its page (or of
    // its group); without either the row follows the page's columns.
    int Fila = -1;
    int X = 0;
    int Ancho = 0;         // box width (a memo's or a caption's width); 0 by length
    int AnchoTitulo = -1;  // caption width beside the box; -1 the builder's
    int AnchoSalida = 0;   // a lookup's description width; 0 what the column leaves, 1 none
    int Alto = 0;          // a memo's height in lines; 0 five
    unsigned Marcas = 0;   // MarcaCampo flags
    // The frame of the page the row stands in: the frame covers its rows,
    // and shows or hides them as one; X and Fila stay those of the page.
    const char* Grupo = nullptr;
    // An explicit top in pixels, in place of line Fila, for a page whose
    // rows do not stand kAltoFila apart (a grid of check boxes).
    int Y = -1;
    // A row that stands beside control Vecino (a row built before it): X and
    // Y pixels from that control's top left, in the same parent.
    const char* Vecino = nullptr;
    // Where a form's own handlers keep the row's value besides, or instead
    // of, the bar's record: record Registro of the form's data file and
    // workstation parameter Puesto (0 none). The builder leaves both to the
    // form.
    struct Guardado {
        int Registro = 0;
        int Puesto = 0;
    };
    Guardado Guarda{};
    // For a row placed by hand on a page of blocks side by side: the block
    // (0 the left one) whose rows Enter and Tab go through, top to bottom,
    // before the next block's; -1 the page is read row by row.
    int BloqueFoco = -1;

    static constexpr int kAltoFila = 25;
    bool Situado() const { return Fila >= 0 || Y >= 0 || Vecino; }
    CampoFormulario En(int fila, int x, int ancho = 0, int anchoTitulo = -1) const {
        CampoFormulario c = *this;
        c.Fila = fila, c.X = x, c.Ancho = ancho, c.AnchoTitulo = anchoTitulo;
        return c;
    }
    CampoFormulario EnPunto(int x, int y, int ancho = 0, int anchoTitulo = -1) const {
        CampoFormulario c = En(0, x, ancho, anchoTitulo);
        c.Fila = -1, c.Y = y;
        return c;
    }
    CampoFormulario JuntoA(const char* vecino, int x, int y = 0, int ancho = 0) const {
        CampoFormulario c = EnPunto(x, y, ancho);
        c.Vecino = vecino;
        return c;
    }
    CampoFormulario Con(unsigned marcas) const {
        CampoFormulario c = *this;
        c.Marcas |= marcas;
        return c;
    }
    CampoFormulario EnGrupo(const char* grupo) const { return Cambiado(&CampoFormulario::Grupo, grupo); }
    CampoFormulario ConSalida(int ancho) const { return Cambiado(&CampoFormulario::AnchoSalida, ancho); }
    CampoFormulario ConTitulo(int anchoTitulo) const { return Cambiado(&CampoFormulario::AnchoTitulo, anchoTitulo); }
    CampoFormulario ConAlto(int lineas) const { return Cambiado(&CampoFormulario::Alto, lineas); }
    CampoFormulario EnBloqueFoco(int bloque) const { return Cambiado(&CampoFormulario::BloqueFoco, bloque); }

private:
    // A copy of the row with one member changed.
    template <class M, class V>
    CampoFormulario Cambiado(M CampoFormulario::*Miembro, V Valor) const {
        CampoFormulario c = *this;
        c.*Miembro = Valor;
        return c;
    }
};

// A control a form's handlers name that its table lacks: a fault of the
// form, raised while the form is built. what() names the form and the control.
class ErrorControlFormulario : public std::logic_error {
public:
    ErrorControlFormulario(const QString& Formulario, const QString& Control);
    QString Formulario, Control;
};

// The controls built for a form from its table, by object name. The lookups
// are checked: a name the table lacks throws ErrorControlFormulario, never
// gives a null pointer. A form resolves every name its handlers use while it
// is built (members, or one Exigir list), so a wrong name fails there.
struct CamposCreados {
    QHash<QString, TEntrada*> Entradas;  // lookup fields too
    QHash<QString, TEntradaConsulta*> Consultas;
    QHash<QString, TMemoria*> Memorias;
    QHash<QString, QLabel*> Etiquetas;  // TeEtiqueta rows, and the captions of placed memos
    QHash<QString, QFrame*> Grupos;     // the frames of the rows' groups
    QHash<QString, QPushButton*> Botones;  // TeBoton rows
    QHash<QString, QRadioButton*> Radios;  // TeRadio rows
    QPointer<QWidget> Formulario;       // the form the controls belong to, named in the faults

    TEntrada* operator[](const QString& n) const { return Buscar(Entradas, n); }
    TEntradaConsulta* Consulta(const QString& n) const { return Buscar(Consultas, n); }
    TMemoria* Memoria(const QString& n) const { return Buscar(Memorias, n); }
    QLabel* Etiqueta(const QString& n) const { return Buscar(Etiquetas, n); }
    QFrame* Grupo(const QString& n) const { return Buscar(Grupos, n); }
    QPushButton* Boton(const QString& n) const { return Buscar(Botones, n); }
    QRadioButton* Radio(const QString& n) const { return Buscar(Radios, n); }
    // Whether n is a control (of any kind) or a group of the table.
    bool Contiene(const QString& n) const;
    // Throws for the first name that is no control or group of the table.
    void Exigir(std::initializer_list<const char*> Nombres) const;
    // Throws ErrorControlFormulario for control n of this form.
    [[noreturn]] void Falta(const QString& n) const;

private:
    template <class T>
    T* Buscar(const QHash<QString, T*>& h, const QString& n) const {
        if (T* w = h.value(n)) return w;
        Falta(n);
    }
};

// Builds every row of Tabla on its page (Cabecera for -1, else page n of
// Cuaderno), in columns of fields from top to bottom, or where the row
// places itself. Pages -2, -3 ... are the further panels Otros of the form.
// The result's Formulario is the maintenance form (else the window) of the
// first page given; a row whose page the form lacks is not built, so its
// name fails the lookups.
// A page laid out by a QGridLayout takes its rows that place themselves
// nowhere into the grid's cells instead, in columns of 18.
CamposCreados CrearCampos(QWidget* Cabecera, QTabWidget* Cuaderno, const std::vector<CampoFormulario>& Tabla,
                          const std::vector<QWidget*>& Otros = {});

// Closes up the rows the builder laid out in columns on the pages below Raiz
// (the form, or one page) behind the ones hidden since, and makes room for
// the ones shown again, a memo's caption moving with it. A page whose column
// flow also holds rows of a group frame or of a grid keeps its places. The
// forms call it after hiding or showing rows by module or by what was typed.
void CerrarHuecos(QWidget* Raiz);

// The columns of the data file of bar Barra as the table describes them.
std::vector<db::DefColumna> ColumnasFichero(const std::vector<CampoFormulario>& Tabla, int Barra);

// The grid filter of a master form by its "NOACT" mark: 1 the active
// records, 2 the inactive ones, 3 all of them (an empty filter).
QString FiltroActivos(int Tipo);

}  // namespace vkt
