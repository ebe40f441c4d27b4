#pragma once
// TInforme, the listing component: a listing of one data file described once
// as a column design (Cabecera) and, at run time, conditions, titles, column
// markers and an ordering. Listar composes the query for the storage kind of
// the file, lays the report out with its groups, subtotals and totals, formats
// every printed cell and sends the result to the preview, the printer, a PDF
// file, an e-mail with the PDF attached or a spreadsheet file.
//
// A design line is a sequence of markers "{n}value" ("{1}1{4}TOT{5}Importe{7}395
// {9}14{16}*"); column numbers are 1-based in the run and in the events,
// 0-based line indexes in PonerMarca, QuitarMarca and AsignarTitulo.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

#include "data/Consultas.h"
#include "platform/report/Bandas.h"
#include "platform/report/Salida.h"
#include "reporting/ConsultaInforme.h"

namespace vkt {

class TAplicacion;
class TInforme;
namespace db {
class TDataSet;
class TTablaMemoria;
}  // namespace db

enum TInterlineados { IINormal, IIDobleEspacio };

// What a listing run produces: the output, and which buttons its preview
// window offers beside printing.
struct SalidaInforme {
    report::Salida Destino = report::Salida::Ninguna;
    bool BotonesPDF = false;   // save, mail and open the PDF
    bool BotonHoja = false;    // export to a spreadsheet
};
// The listing component's output number, as its callers give it to Listar:
// 1 and 21 the preview with printing only, 10 the preview with every button,
// 2 and 22 the printer, 3 and 23 a PDF shown, 4 and 25 a spreadsheet,
// 5, 24 and 27 a PDF mailed, 26 a PDF written to RutaPDF; any other number
// builds the report and discards it.
SalidaInforme SalidaDeNumeroListado(int Tipo);
// A listing asked for on a record bar (its buttons: screen, printer, PDF,
// spreadsheet, e-mail; a PDF file from a test or a batch): the preview of the
// screen only prints, a PDF's keeps every button but the spreadsheet.
SalidaInforme SalidaDeListado(report::Salida Destino);

enum TMonedaInforme { MiDefecto, MiPesetas, MiEuros, MiaEuros };

// The printed cell is the Sender of the calculation events: its Tag tells the
// column (Tag i, i + 100 ...), and a detail cell may be switched off (Activa).
using TEventoCalculo = std::function<void(report::TCelda& Sender, QString& Value)>;
using TEventoChequeo = std::function<void(bool& SiImprime)>;
using TEventoChequeoCabecera = std::function<void(int NumeroCabecera, bool& SiImprime)>;
using TEventoAviso = std::function<void()>;

// What a listing run hands to the subsystems above this one. Each hook has a
// default (noted); tests and the shell replace them.
struct ServiciosInforme {
    // Spreadsheet output (kinds 4 and 25). Default: TInforme::GenerarExcel.
    std::function<void(TInforme& Informe, const QString& Indice)> GenerarExcel;
    // Opens a file the listing wrote (the spreadsheet) with the desktop's
    // program for it; false when none took it. Default: the spreadsheet
    // object's opener (see office::ServiciosHoja).
    std::function<bool(const QString& Fichero)> AbrirFichero;
    // The names of the printers installed. Default: the print system's list.
    std::function<QStringList()> ImpresorasInstaladas;
    // The e-mail dialog: shows recipient, subject and text and may change
    // them; true when the user confirmed. Default: true (send as it is).
    std::function<bool(QString& EMail, QString& Asunto, QString& Mensaje)> DialogoCorreo;
    // Sends a mail with one attachment; true when it was NOT sent. Default:
    // EnviarEMail, on the workstation's mail settings.
    std::function<bool(const QString& Destino, const QString& Asunto, const QString& Mensaje, const QString& Adjunto)>
        EnviarEMail;
    // The preview of a laid-out listing. Default: the preview window, modal.
    std::function<void(const report::TDocumento& Documento, TInforme& Informe)> Previsualizar;
    // Printing on the workstation's listing printer. Default: ImprimirListado.
    std::function<void(const report::TDocumento& Documento, const QString& Impresora)> Imprimir;
    // A PDF shown to the user. Default: VisualizarPDF of the viewer.
    std::function<void(const QString& FicheroPDF, const QString& Titulo)> MostrarPDF;
    // The progress message opened and closed around PDF output. Default: none.
    std::function<void(const QString& Texto)> AbrirMensaje;
    std::function<void()> CerrarMensaje;
};
ServiciosInforme& ServiciosListados();

// Prints a laid-out listing on the named printer; on the system's default
// printer when the name is empty or names no installed printer. ErrorBD
// "No hay ninguna impresora instalada" when there is none at all.
void ImprimirListado(const report::TDocumento& Documento, const QString& Impresora);
// The printer a listing for Impresora goes to among the installed ones
// (Default: the system's default printer, may be empty); empty when none.
QString ImpresoraListado(const QString& Impresora, const QStringList& Instaladas, const QString& Defecto);
// The printer a document goes to: the one named, or with none named the
// default printer (else the first installed); with no printer installed at
// all vkt::db::ErrorBD "No hay ninguna impresora instalada".
QString ImpresoraDocumento(const QString& Impresora);
inline constexpr const char* kSinImpresora = "No hay ninguna impresora instalada";

class TInforme {
public:
    TInforme();
    ~TInforme();
    TInforme(const TInforme&) = delete;
    TInforme& operator=(const TInforme&) = delete;

    // ---- design ----
    TAplicacion* Aplicacion = nullptr;  // nullptr: the application object
    int Fichero = 0;
    bool Horizontal = false;
    QString TipoLetra = QStringLiteral("Arial");
    int TamanoLetra = 8;
    TInterlineados Interlineado = IINormal;
    TMonedaInforme Moneda = MiDefecto;
    bool SiLineasGrupos = false;
    bool NoLineasTotal = false;
    QString Fecha;
    int Pagina1 = 0;
    int SeparaciondeLineas = 0;
    int FormAcotacion = 0;
    QStringList Cabecera;
    QString Titulo;
    QString Linea1, Linea2, Linea3, Linea4;
    bool DobleCabecera = false;
    bool DobleTotal = false;
    bool DobleTotal1 = false, DobleTotal2 = false, DobleTotal3 = false, DobleTotal4 = false;
    QString TextoDobleCabecera;
    QString Nombre;
    bool SaltoGrupo = false;
    bool CabeceraenTodas = false;
    bool Acotar = false;

    // ---- run-time ----
    QStringList Filtrado;
    QString Filtro;
    bool Avanzado = false;
    QStringList DisenoListado;
    db::TTablaMemoria* FicheroDataSet = nullptr;  // not owned
    QString TituloEmpresa, TituloDireccion, TituloPoblacion, TituloProvincia, TituloCIF;
    bool NoImprimirDetalle = false, NoBotonesImpresion = false;
    int NumLineas = 0, NumLineasGrupo1 = 0, NumLineasGrupo2 = 0, NumLineasGrupo3 = 0, NumLineasGrupo4 = 0;
    bool Inicializado = false;
    bool SaltodePagina = false;
    QString RutaPDF;
    QString EMail, Asunto, Mensaje;
    bool VentanaCorreo = true;
    int TotalPaginas = 0;
    // The output of the run under way (a spreadsheet takes its values from
    // the spreadsheet's row buffer).
    report::Salida TipoSalida = report::Salida::Ninguna;

    // ---- events ----
    TEventoCalculo OnListaLinea, OnListaTotales;
    TEventoChequeo OnInicioInforme;
    TEventoAviso OnFinalInforme;
    TEventoChequeo OnChequeoLinea, OnChequeoTotales;
    TEventoChequeoCabecera OnChequeoCabecera1, OnChequeoCabecera2, OnChequeoCabecera3, OnChequeoCabecera4;
    TEventoChequeo OnChequeoPie1, OnChequeoPie2, OnChequeoPie3, OnChequeoPie4;

    // ---- set-up ----
    void Inicializar();
    void PonerMarca(int Columna, int Numero, const QString& Valor);
    void QuitarMarca(int Columna, int Numero);
    void AsignarTitulo(int Columna, const QString& Titulo);
    void AsignarCabecera(int Grupo, const QString& CabecerasinOrden, const QString& CabeceraconOrden);
    void AcotarCampo(const QString& NombreCampo, const QVariant& Desde, const QVariant& Hasta);

    // Value of marker Numero of column Columna (1-based) of the working
    // design, typed by the marker: text, integer or Boolean ("*").
    QVariant ValorMarca(int Columna, int Numero) const;
    QString MarcaTexto(int Columna, int Numero) const;
    int MarcaEntero(int Columna, int Numero) const;
    bool MarcaLogica(int Columna, int Numero) const;
    int NumeroColumnas() const { return int(DisenoListado.size()); }

    // ---- run ----
    // Runs the listing to output kind Tipo, ordered by Indice (a comma list
    // of fields; "-FIELD" descending over FicheroDataSet):
    //   1, 21, 10  the preview window
    //   2, 22      the workstation's listing printer
    //   3, 23      a PDF in the temporary folder named after the title, shown
    //              in the PDF viewer (the user's reader with PDFReader)
    //   4, 25      a spreadsheet file (GenerarExcel), opened on the desktop
    //   5, 24, 27  that PDF sent by e-mail (the mail dialog first unless
    //              VentanaCorreo is off)
    //   26         a PDF written to RutaPDF, nothing shown
    // A PDF, spreadsheet or print that fails is shown in the message dialog;
    // query errors reach the caller as ErrorBD.
    // The number is the callers' boundary: it is read once, into the output
    // and the preview's buttons, and nothing below reads it.
    void Listar(int Tipo, const QString& Indice);
    void Listar(report::Salida Destino, const QString& Indice) { Listar(SalidaDeListado(Destino), Indice); }
    // The listing as a spreadsheet file: sheet "Datos" with the header lines
    // in column F from row 1, the title two rows below them, the column
    // titles two rows further, one row per record from the second row after
    // the titles (numbers and amounts as numbers, dates as dates, options,
    // times and linked names as texts) and, two rows below the last record,
    // the sums of the summed columns as formulas. The progress message's
    // cancel button stops it and nothing is written. Written to
    // FicheroHojaTemporal() and opened on the desktop (reported when no
    // program takes it). ErrorBD when the data or the file fail.
    void GenerarExcel(const QString& Clave);
    QString FicheroHojaTemporal() const;
    // The statement of the listing for the listed file (opens the files it
    // names in the application). ErrorBD for a name that is not a field.
    SentenciaListado ComponerSQL(const QString& Indice);
    // The laid-out report of the run without any output (what Listar sends).
    report::TDocumento Componer(const QString& Indice);
    // The same document with its pages kept out of memory as they are laid
    // out (a preview of a long listing holds only the page shown).
    report::TDocumento ComponerGuardado(const QString& Indice);
    // Values of the row being printed.
    QVariant CampoSQL(const QString& Campo) const;
    QVariant CampoInforme(const QString& Campo) const;
    // The PDF file a listing of this title is written to in the temporary
    // folder (the title filtered to at most 20 characters, ".PDF").
    QString FicheroPDFTemporal() const;

    // Handler every printed cell passes through (public for the spreadsheet output).
    void FormatearValorColumna(report::TCelda& Sender, QString& Value);

    int RegistrosInforme = 0;
    int EsParadox = 0;
    int NumAplicacion = 0;

private:
    TAplicacion& App() const;
    void Preparar();
    bool Unido(int columna) const;  // marker 28
    void ConstruirInforme(report::TReportBandas& r, const QString& Indice);
    void ConstruirColumnas(report::TReportBandas& r);
    void AbrirDatos(const QString& Indice);
    void CerrarDatos();
    bool EscribirPDFSalida(const report::TDocumento& doc, const QString& ruta);
    // The run laid out straight into the PDF file `ruta`, each page written
    // as it is laid out (aside, then renamed over an older file of that name);
    // Empezar runs once OnInicioInforme has let the run go on. False when
    // OnInicioInforme cancelled it: nothing is written.
    bool ComponerPDF(const QString& Indice, const QString& ruta, const std::function<void()>& Empezar);
    // Prepares the run and, unless OnInicioInforme cancels it (false), lays
    // it out with Generar; its data are closed after.
    bool ComponerCon(const QString& Indice, const std::function<void(report::TReportBandas&)>& Generar);
    void SalidaHoja(const QString& Indice);
    void Listar(const SalidaInforme& Eleccion, const QString& Indice);
    // The row buffer of the spreadsheet output: field and value of each entry.
    std::vector<std::pair<QString, QVariant>> filaHoja_;
    std::vector<report::TBanda*> BandasDatos();
    int ficheroReducido_ = -1;

    struct Metricas {
        int Banda = 0, Numero = 0, NumeroCorto = 0;
    } met_;
    int asignado_ = 0;
    std::unique_ptr<db::TDataSet> consulta_;
    db::TDataSet* datos_ = nullptr;  // the dataset of the run
    report::TReportBandas* report_ = nullptr;
    int tablaFichero_ = 0;  // file whose table the query reads (mod 1000)
    bool lecturaUnica_ = false;  // the run reads its query once, forward only
};

}  // namespace vkt
