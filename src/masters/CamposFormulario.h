#pragma once
// The field tables of the maintenance forms: each entry field of a form is
// one row (name, bound field, bar, page, type, length, caption, key number,
// mandatory, for a lookup field the file it looks up, and for a form laid
// out by hand its place) and shared code builds, lays out and binds the
// fields from it.
// The same rows give the columns of the data file the bar writes.
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controls/Entrada.h"
#include "platform/db/Dialecto.h"

class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class QTabWidget;

namespace vkt {

class TMemoria;
class BotonImagen;
class TBarra;
namespace db {
class TTablaMemoria;
}
class TInforme;
class TTabla;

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

class TEntradaConsulta;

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
CamposCreados CrearCampos(QWidget* Cabecera, QTabWidget* Cuaderno, const std::vector<CampoFormulario>& Tabla,
                          const std::vector<QWidget*>& Otros = {});

// The columns of the data file of bar Barra as the table describes them.
std::vector<db::DefColumna> ColumnasFichero(const std::vector<CampoFormulario>& Tabla, int Barra);

// The grid filter of a master form by its "NOACT" mark: 1 the active
// records, 2 the inactive ones, 3 all of them (an empty filter).
QString FiltroActivos(int Tipo);

// The code of the record of data file Fichero (keyed by "COD") holding the
// tax id Nif when it is not the record Actual; nothing when there is none or
// the text is no tax id the file can hold.
std::optional<int> OtroConMismoNIF(int Fichero, const QString& Nif, int Actual);

// Runs a form's listing for the output its master bar's listing choice gave
// (21 screen, 22 printer, 23 PDF, 24 e-mail, 25 spreadsheet), ordered by the
// field of the grid's sorting column when it is one of the listed file's own
// fields, else by Orden. A failed query is shown, not thrown. False for any
// other function code.
bool ListarSalidaBarra(TInforme& Informe, int Funcion, const TTabla* Grid, const QString& Orden);

// The open window of form Numero (object name "F" + the number); nullptr
// when none is open.
QWidget* FormularioAbierto(int Numero);
// Opens a document in its own form: the open window of form Formulario, or a
// new one owned by Propietario; its master bar's key fields take Claves and
// the bar reads with key field ClaveLeida. The form shown, or nullptr when
// no such form is registered.
QWidget* AbrirFormularioDocumento(int Formulario, const QVariantList& Claves, int ClaveLeida, QWidget* Propietario);

// Expands the short account typed in Campo ("430.12") to the accounting
// application's number of sub-account digits. When that number cannot be
// had, the typed text stays and, unless Aviso is empty, Aviso is shown with
// "La cuenta indicada no sera ajustada, deberá ajustarla manualmente".
void CompletarCuentaCampo(TEntrada& Campo, const QString& Aviso);

// The analytic group (with its subgroup) and the distribution table of a
// form exclude each other: leaving "Grupo" (DesdeGrupo) or "TablaReparto"
// changed while the other is set empties the one left, with its message, and
// puts the focus back on it; leaving the group also resets the subgroup.
void ExclusionAnalitica(const CamposCreados& Controles, bool DesdeGrupo);

// The active / inactive / all strip at the left of a master form's list page:
// three buttons "Activos", "No activos", "Todos" (BotonActivos, BotonNoActivos,
// BotonTodos) with a marker beside the chosen one.
struct FiltroActivosPagina {
    std::array<BotonImagen*, 3> Botones{};
    std::array<QLabel*, 3> Marcas{};
    // Shows the marker of filter Tipo (1 to 3).
    void Mostrar(int Tipo) const;
};
FiltroActivosPagina CrearFiltroActivos(QWidget* Pagina, const std::function<void(int Tipo)>& AlElegir);

// One tab of a history page: its caption, the number of its hidden bar, the
// name and specification of its in-memory table, its grid columns (field,
// caption) with their formats, and the date column the list is sorted by.
struct PestanaHistorico {
    const char* Titulo;
    int Barra;
    const char* Tabla;
    const char* Especificacion;
    std::vector<std::pair<const char*, const char*>> Columnas;
    const char* Formato;
    int ColumnaFecha;
};

// The history page of a master form: a strip with the year between the
// buttons "Ejercicio anterior" and "Ejercicio siguiente", and a notebook with
// its tabs on the right, each an in-memory table shown by a grid through a
// hidden bar keyed by the running line number LIN.
class PaginaHistorico {
public:
    PaginaHistorico() = default;
    ~PaginaHistorico();  // the tables go back to the application object
    PaginaHistorico(const PaginaHistorico&) = delete;
    PaginaHistorico& operator=(const PaginaHistorico&) = delete;

    // Builds the page on Pagina; choosing a row of tab t runs AlElegir(t, LIN).
    void Construir(QWidget* Pagina, const std::vector<PestanaHistorico>& Pestanas,
                   const std::function<void(int Tab, int Lin)>& AlElegir);
    // The hidden bars show their tables in their grids (at the form's first activation).
    void Inicializar();
    // Fills tab Tab: with the progress message "Cargando Historico...", the
    // grid sorted back by its first column, the table emptied and its rows
    // added by Filas; then sorted by its date column on its last row. A
    // failed query is shown and leaves the list as it got; false then.
    bool Cargar(int Tab, const std::function<void(db::TTablaMemoria& Tabla)>& Filas);
    // Empties every table.
    void Vaciar();
    // A cursor on the row of tab Tab whose LIN is Lin; nullptr when none is.
    std::unique_ptr<db::TTablaMemoria> Fila(int Tab, int Lin) const;

    QTabWidget* Cuaderno = nullptr;
    QLabel* Etiqueta = nullptr;
    QPushButton *Atras = nullptr, *Adelante = nullptr;
    std::vector<TBarra*> Barras;
    std::vector<TTabla*> Grids;
    std::vector<db::TTablaMemoria*> Tablas;

private:
    std::vector<PestanaHistorico> pestanas;
    std::vector<int> asignados;
    std::vector<std::unique_ptr<db::TTablaMemoria>> propias;
};

}  // namespace vkt
