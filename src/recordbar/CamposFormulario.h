#pragma once
// The field tables of the forms: each control of a form is one row (name,
// bound field, bar, page, kind, type, length, caption, key number,
// mandatory, for a lookup field the file it looks up, and for a form laid
// out by hand its place) and shared code builds, lays out and binds the
// controls from it. The same rows give the columns of the data file the bar
// writes.
#include <QHash>
#include <QString>
#include <vector>

#include "controls/Entrada.h"
#include "platform/db/Dialecto.h"

class QFrame;
class QLabel;
class QTabWidget;
class QWidget;

namespace vkt {

class TMemoria;
class TEntradaConsulta;

// CcEtiqueta: a caption of its own (a column heading), bound to nothing.
enum ClaseCampo { CcEdit, CcOpcion, CcCheck, CcFecha, CcMemo, CcEtiqueta };

// Marks of a row (CampoFormulario::Marcas).
enum MarcaCampo : unsigned {
    McOculto = 1,         // built hidden, taking no place; the bar still reads and writes it
    McDesactivado = 2,    // shown disabled: the form's procedures fill it
    McSoloMostrar = 4,    // shown and read but never written by the bar (disabled)
    McTituloArriba = 8,   // the caption stands above the box, as a column heading
    McMayusculas = 16,    // typed in upper case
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
    ClaseCampo Clase;
    TEntradaTipo Tipo;
    int Longitud;          // characters accepted (0: by type)
    const char* Titulo;
    int Clave = 0;         // key number on its bar; 0 none
    bool Obligatorio = false;
    ConsultaCampo Consulta{};  // a lookup field when it names a file

    // Own place on the page, for the forms laid out by hand: with Fila >= 0
    // the row stands at line Fila (lines of kAltoFila pixels) and X pixels
    // from the left of its page (or of its group); without it the row follows
    // the page's columns.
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
    // Where a form's own handlers keep the row's value besides, or instead
    // of, the bar's record: record Registro of the form's data file and
    // workstation parameter Puesto (0 none). The builder leaves both to the
    // form.
    struct Guardado {
        int Registro = 0;
        int Puesto = 0;
    };
    Guardado Guarda{};

    static constexpr int kAltoFila = 25;
    CampoFormulario En(int fila, int x, int ancho = 0, int anchoTitulo = -1) const {
        CampoFormulario c = *this;
        c.Fila = fila, c.X = x, c.Ancho = ancho, c.AnchoTitulo = anchoTitulo;
        return c;
    }
    CampoFormulario Con(unsigned marcas) const {
        CampoFormulario c = *this;
        c.Marcas |= marcas;
        return c;
    }
    CampoFormulario EnGrupo(const char* grupo) const {
        CampoFormulario c = *this;
        c.Grupo = grupo;
        return c;
    }
    CampoFormulario ConSalida(int ancho) const {
        CampoFormulario c = *this;
        c.AnchoSalida = ancho;
        return c;
    }
    CampoFormulario ConAlto(int lineas) const {
        CampoFormulario c = *this;
        c.Alto = lineas;
        return c;
    }
};

// The controls built for a form from its table, by object name.
struct CamposCreados {
    QHash<QString, TEntrada*> Entradas;  // lookup fields too
    QHash<QString, TEntradaConsulta*> Consultas;
    QHash<QString, TMemoria*> Memorias;
    QHash<QString, QLabel*> Etiquetas;  // CcEtiqueta rows, and the captions of placed memos
    QHash<QString, QFrame*> Grupos;     // the frames of the rows' groups
    TEntrada* operator[](const QString& n) const { return Entradas.value(n); }
};

// Builds every row of Tabla on its page (Cabecera for -1, else page n of
// Cuaderno), in columns of fields from top to bottom, or where the row
// places itself. Pages -2, -3 ... are the further panels Otros of the form.
// A page laid out by a QGridLayout takes its rows that place themselves
// nowhere into the grid's cells instead, in columns of 18.
CamposCreados CrearCampos(QWidget* Cabecera, QTabWidget* Cuaderno, const std::vector<CampoFormulario>& Tabla,
                          const std::vector<QWidget*>& Otros = {});

// The columns of the data file of bar Barra as the table describes them.
std::vector<db::DefColumna> ColumnasFichero(const std::vector<CampoFormulario>& Tabla, int Barra);

// The grid filter of a master form by its "NOACT" mark: 1 the active
// records, 2 the inactive ones, 3 all of them (an empty filter).
QString FiltroActivos(int Tipo);

}  // namespace vkt
