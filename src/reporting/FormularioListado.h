#pragma once
// The frame every listing form stands on: a small fixed window with the
// listing bar across its top (five output buttons, F1 to F5: screen,
// printer, PDF, spreadsheet, e-mail), the groups of selection fields under
// it and the listing components (TInforme) that carry its layouts. A form
// gives its field table, its groups, its layouts and one handler, Listado,
// that turns the selection into one run of one component; the frame keeps
// the run's flags (SiExcel, NoSeguir), the component chosen (InformeTratar),
// the work tables, the progress window with its cancel button, and the line
// conventions of the handlers (composed document numbers, prefixes left out
// of spreadsheets). See "How a listing form is written" in the README.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "recordbar/BotonesBarra.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "platform/report/Salida.h"

class QGroupBox;

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TInforme;
namespace db {
class TTablaMemoria;
}

// The five output buttons with their usual hints (function code = position).
extern const BotonesBarra kBotonesListado;
// The same five buttons with the form's own hints for screen and printer.
BotonesBarra BotonesListado(const char* Pantalla, const char* Impresora);

// The text of the progress window of the computations.
inline constexpr const char* kCalculandoDatos = "Calculando datos....";

// A group of selection fields: the rows of the field table whose page is
// Pagina (-2, -3 ...) stand in it, at their own points; Alto is its height.
struct GrupoListado {
    const char* Nombre;  // object name ("Opciones")
    const char* Titulo;  // caption ("Opciones", "Acotación", "Selección Individual")
    int Pagina;
    int Alto;
};

// The usual three groups' captions and pages.
inline constexpr int kPaginaOpciones = -2, kPaginaAcotacion = -3, kPaginaSeleccion = -4;

class TFormularioListado : public TFormulario {
public:
    // The window of option Numero ("F" + Numero) with caption Titulo, Ancho
    // pixels wide: the bar, then the groups one under another, sized to them.
    TFormularioListado(QWidget* padre, int Numero, const QString& Titulo, int Ancho,
                       const std::vector<CampoFormulario>& Campos, const std::vector<GrupoListado>& Grupos,
                       const BotonesBarra& Botones = kBotonesListado);
    ~TFormularioListado() override;

    // The bar's function: codes 1 to 5 run the listing to that output, every
    // other code does nothing. Errors of the data are shown in the message
    // dialog; nothing half-listed stays behind.
    void Barra1Funcion(int Funcion);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    // Informe1, Informe2 ... (index 0, 1 ...), made with NuevoInforme.
    std::vector<std::unique_ptr<TInforme>> Informes;
    TInforme* InformeTratar = nullptr;
    // The output of the run under way, chosen on the bar (screen, printer, PDF,
    // spreadsheet, e-mail); SiExcel tells the spreadsheet.
    report::Salida SalidaElegida = report::Salida::Ninguna;
    bool SiExcel = false;
    bool NoSeguir = false;

    // ---- what a handler needs of the selection (static: no form needed) ----
    // "Del dd/mm/yyyy " and "Al dd/mm/yyyy", each only for a date that is set.
    static QString LineaFechas(int Desde, int Hasta);
    // Prefijo + code + " " + NOM of the record of data file Fichero, only for
    // a code that is set and exists; empty otherwise.
    static QString LineaSeleccion(const QString& Prefijo, int Fichero, const QVariant& Codigo);
    // Conditions of Filtrado: a number or date only when not 0 ("FEC>=20150101"),
    // a text only when not blank, as a literal bound by the data layer.
    static void CondicionNumero(QStringList& Filtrado, const QString& Campo, const char* Operador, long long Valor);
    static void CondicionCadena(QStringList& Filtrado, const QString& Campo, const QString& Valor);
    // A text searched for inside field Campo as plain characters: a LIKE
    // condition whose "%", "_" and escape characters are escaped (the value
    // bound). Engines differ on the case of LIKE: a form that wants the case
    // to count checks Contiene on each row as well.
    static void CondicionContiene(QStringList& Filtrado, const QString& Campo, const QString& Texto);
    static bool Contiene(const QString& Valor, const QString& Texto) { return Valor.contains(Texto, Qt::CaseSensitive); }

    // ---- line conventions of the handlers ----
    // Year + "/" + series + "/" + number, or year + "/" + number with no
    // series; with SiExcel an apostrophe in front. Empty when Numero is 0.
    QString Documento(int Ano, const QString& Serie, int Numero) const;
    QString Documento(int Ano, int Numero) const;
    // Documento of the row being listed by InformeTratar, from its fields
    // Ano, Serie and Numero (empty for number 0).
    QString DocumentoFila(const char* Ano, const char* Serie, const char* Numero) const;
    // A descriptive prefix of a paper listing: empty under SiExcel.
    QString Prefijo(const QString& Texto) const { return SiExcel ? QString() : Texto; }

    // A new component, Informe1 first, on data file Fichero.
    TInforme& NuevoInforme(int Fichero, const QString& Titulo, const QStringList& Cabecera, bool Horizontal = false,
                           int TamanoLetra = 7, const QString& TipoLetra = QStringLiteral("Arial"));
    // The run's component: InformeTratar, initialised (filters, title lines
    // and mail settings cleared), Titulo set when given, and the mail set to
    // open with the title as subject.
    TInforme& Preparar(TInforme& Informe, const QString& Titulo = QString());
    // An option field's choices, shown as a list.
    static void Opciones(TEntrada* Campo, const QStringList& Items);

    // ---- work tables ----
    // An in-memory table for this run only (freed when the run ends).
    db::TTablaMemoria& TablaTrabajo(const QString& Nombre, const QString& Especificacion);
    // The workstation's numbered temporary file opened empty, and emptied
    // again; ErrorBD when the workstation's store cannot be reached. A form
    // opens it as its run starts (a window opens even where the store is
    // missing, and the run reports it).
    static void AbrirTemporal(int Fichero);
    static void VaciarTemporal(int Fichero);
    // The progress window with its cancel button.
    void AbrirCalculo(const QString& Texto = QString::fromLatin1(kCalculandoDatos));
    // The row being computed shown; false (and NoSeguir set) once cancelled.
    bool Avanzar(const QString& Texto);
    void CerrarCalculo();
    // Adds Importes (rounded by the company currency after each addition) to
    // the fields CamposImporte of the work row whose fields CamposClave hold
    // Clave, creating it with the values Textos in CamposTexto when it is new.
    static void Acumular(db::TTablaMemoria& Tabla, const QStringList& CamposClave, const QVariantList& Clave, const QStringList& CamposImporte,
                         const QList<double>& Importes, const QStringList& CamposTexto = {},
                         const QVariantList& Textos = {});

protected:
    // One run, for output Funcion (1 to 5): choose the component (Preparar),
    // fill the title lines and conditions, set groupings, events and the
    // ordering, fill a work table when the listing needs one, and Listar.
    virtual void Listado(int Funcion) = 0;
    // The first activation, after every option field took its first choice:
    // the form's own defaults and layout handlers.
    virtual void PrimeraActivacion() {}
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
    std::unique_ptr<db::TTablaMemoria> tablaRun_;
    bool calculando_ = false;
};

}  // namespace vkt
