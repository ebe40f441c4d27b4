#pragma once
// What the master forms share beyond their field tables (recordbar/
// CamposFormulario.h): the active-records filter, the listing of a bar, the
// opening of a document's form, the history pages; and what the forms above
// them share: the frames of the master forms, of the receipts and payments
// forms and of the forms that tick lines of a grid, and a form's work table.
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/DisposicionMaestro.h"

class QBoxLayout;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class QTabWidget;
class QUrl;

namespace vkt {

class TMemoria;
class BotonImagen;
class TBarra;
namespace db {
class TTablaMemoria;
}
class TInforme;
class TTabla;

struct BotonesBarra;

// Hands the mail address typed in Campo to the desktop's mail program (or to
// Abrir when given); nothing for an empty one.
void EnviarCorreoA(const TEntrada& Campo, const std::function<void(const QUrl&)>& Abrir);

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
// BotonTodos) with a marker beside the chosen one, one under another in the
// column Tira.
struct FiltroActivosPagina {
    QWidget* Tira = nullptr;
    std::array<BotonImagen*, 3> Botones{};
    std::array<QLabel*, 3> Marcas{};
    // Shows the marker of filter Tipo (1 to 3).
    void Mostrar(int Tipo) const;
};
// How a form's strip looks: its buttons' names and captions, whether it has
// the markers, the buttons' box and the room between them; the room at the
// page's left and between the strip and the list.
struct AspectoFiltroActivos {
    std::array<const char*, 3> Nombres{"BotonActivos", "BotonNoActivos", "BotonTodos"};
    std::array<const char*, 3> Textos{"Activos", "No activos", "Todos"};
    bool ConMarcas = true;
    int AnchoBoton = 46, AltoBoton = 56, Separacion = 4;
    int Izquierda = 2, AntesLista = 0;
};
// The strip on the list page Pagina, laid out with the list Grid beside it:
// Grid keeps its width and takes the page's height, 8 from its top and its
// bottom, up to its maximum height.
FiltroActivosPagina CrearFiltroActivos(QWidget* Pagina, TTabla* Grid, const std::function<void(int Tipo)>& AlElegir,
                                       const AspectoFiltroActivos& Aspecto = {});

// A page whose pieces stand beside the rows of its field table, side by side
// from Izquierda, Separacion apart, 8 from the page's top: each piece
// (Widget) Arriba below that, keeping its width and taking the page's height
// down to 8 from its bottom, up to its maximum height.
struct ColumnaPagina {
    QWidget* Widget;
    int Arriba = 0;
};
void ApilarColumnas(QWidget* Pagina, int Izquierda, int Separacion, const QList<ColumnaPagina>& Columnas);

// The picture at the right end of a master form's header telling that the
// record has observations (object name GraficoObservaciones), hidden until a
// read finds some; Antes, when given, stands left of it. Clicking it runs
// AlPulsar.
BotonImagen* CrearGraficoObservaciones(QWidget* Cabecera, const QString& Texto, int Ancho, int Alto,
                                       const std::function<void()>& AlPulsar, QWidget* Antes = nullptr);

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

// The frame of the articles, customers and suppliers forms: their bold
// "MS Sans Serif" font; from the top the record bar of data file Fichero with
// Botones, reaching the pages, the header panel and the notebook of Paginas,
// in Capa; the list grid, 900 pixels wide, on the first page.
struct MarcoMaestro {
    TBarra* Barra = nullptr;
    QWidget* Cabecera = nullptr;
    QTabWidget* Cuaderno = nullptr;
    TTabla* Lista = nullptr;
    QBoxLayout* Capa = nullptr;
};
MarcoMaestro CrearMarcoMaestro(QWidget* Forma, int Fichero, const BotonesBarra& Botones,
                               std::span<const char* const> Paginas);
// The same frame without the font and the list grid (Lista stays null), for
// master forms whose first page is no list.
MarcoMaestro CrearMarcoCuaderno(QWidget* Forma, int Fichero, const BotonesBarra& Botones,
                                std::span<const char* const> Paginas);

// A form's work table: an in-memory table of the specification, kept in the
// application's table of in-memory files (its slot in Slot) and released
// with the form; without an application object the form keeps it itself.
class TablaTrabajo {
public:
    TablaTrabajo(const QString& Nombre, const char* Especificacion);
    ~TablaTrabajo();
    TablaTrabajo(const TablaTrabajo&) = delete;
    TablaTrabajo& operator=(const TablaTrabajo&) = delete;
    db::TTablaMemoria* Tabla = nullptr;
    int Slot = 0;

private:
    std::unique_ptr<db::TTablaMemoria> propia_;
};

// The frame of the forms that list receipts or payments in a work table and
// act on one line of it: from the top the record bar with Botones (no
// sorting by the grid's titles), the search panel (its rows stand by their
// own points), the grid taking what the window leaves, and the panels of
// the line side by side, Alto pixels high.
struct PanelLineaRecibos {
    const char* Nombre;  // object name
    const char* Titulo;
    int Ancho;
};
struct MarcoRecibos {
    TBarra* Barra = nullptr;
    QWidget* Busqueda = nullptr;
    TTabla* Tabla = nullptr;
    std::vector<QGroupBox*> Paneles;
};
MarcoRecibos CrearMarcoRecibos(QWidget* Forma, const BotonesBarra& Botones,
                               const std::vector<PanelLineaRecibos>& Paneles, int Alto);
// The bar of such a frame on its work table: key field Linea, which takes the
// focus; the bar initialised.
void EnlazarMarcoRecibos(TBarra& Barra, const TablaTrabajo& Trabajo, TEntrada* Linea);

// The pieces of a form that ticks the lines of a work table in a grid (the
// receipts to group, the delivery notes to hold back): its record bar with
// Botones, writing data files Ficheros; the grid "Tabla1" with Columnas
// (field, title, width) and the grid's column kinds, Space ticking the
// current row and AlEntrar run on entering a cell; the flat "*" button
// "Invertir selección" beside it, which runs AlPulsar.
struct ColumnaMarcas {
    const char* Campo;
    const char* Titulo;
    int Ancho;
};
TBarra* CrearBarraMarcas(QWidget* Forma, const BotonesBarra& Botones, std::vector<int> Ficheros);
TTabla* CrearTablaMarcas(QWidget* Forma, const std::vector<ColumnaMarcas>& Columnas, const QString& Clases,
                         const std::function<void()>& AlEntrar);
QPushButton* CrearBotonInvertir(QWidget* Forma, const std::function<void()>& AlPulsar);

}  // namespace vkt
