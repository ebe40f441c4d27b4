#pragma once
// The runner of designed models (SEPA mandates, loyalty-card letters and
// cards): ImprimirModeloFastReport takes the operation codes of the print
// model runner (ModelosImpresion.h) wherever both have the operation, so a
// print process drives either with the same calls, and adds its own: data
// sets, rich-text and spreadsheet exports, pages appended as copies of a
// template's or of a registered page, rich-text objects, tag-driven
// visibility and check boxes.
//
// A designed model is one report of pages (a ".fr3" file in our layout
// format, Modelo.h). Beside the layout's own keys its elements may carry
//   "casilla": true   a check box (a text that prints "X" when checked),
//   "rtf": true       a rich-text object (a memo that prints the text of its
//                     rich text),
//   "etiqueta": "..." the tag text operation 30 chooses elements by.
// Memos are the layout's texts and memos alike.
//
// The operations reach the report through a backend: TMotorModelos for what
// both runners share and TMotorFastReport for the rest. The canvas backend
// draws our layout files; the recording one lists every call, for tests.

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/report/Lienzo.h"
#include "reporting/EjecutorModelos.h"

namespace vkt {

enum class FormatoExportacion { PDF, RTF, XLSX };

// What designed reports do beyond the operations both runners share. The
// report is one: the report names of TMotorModelos are ignored (empty).
class TMotorFastReport {
public:
    virtual ~TMotorFastReport();
    // The report loses its pages (the prepared result stays).
    virtual void Limpiar() = 0;
    // The report is cleared and loaded from the template file; ErrorBD when
    // it cannot be read.
    virtual void CargarPlantilla(const QString& Fichero) = 0;
    // Adds page Nueva as a copy of page Origen of template file Plantilla,
    // or of this report when Plantilla is empty: its settings and every
    // object, each named Prefijo + its name. False (nothing added) when that
    // page is missing; ErrorBD when the template cannot be read.
    virtual bool CopiarPagina(const QString& Plantilla, const QString& Origen, const QString& Nueva,
                              const QString& Prefijo) = 0;
    virtual void QuitarPagina(const QString& Pagina) = 0;
    // The data set registered under that name (RegistrarConexionDatos)
    // joins the report's data sets; ErrorBD when there is none.
    virtual void ActivarDatos(const QString& Nombre) = 0;
    // A rich-text object's text: rich text or plain. False when missing.
    virtual bool AsignarTextoRico(const QString& Elemento, const QString& Texto) = 0;
    // Every object of the current page whose name begins with PrefijoNombre
    // and whose tag begins with Etiqueta (empty: any) is shown or hidden.
    virtual void VisibleEtiqueta(const QString& PrefijoNombre, const QString& Etiqueta, bool Visible) = 0;
    // Every check box of the current page whose name begins with Prefijo.
    virtual void MarcarCasillas(const QString& Prefijo, bool Marcada) = 0;
    // Renders the report's pages, as the page choice leaves them, into the
    // prepared result: replacing it (Limpiar) or after it. ErrorBD on failure.
    virtual void Preparar(bool Limpiar) = 0;
    // The prepared result on the printer, or to a file. ErrorBD on failure;
    // a file is written whole or not at all.
    virtual void ImprimirPreparado(const QString& Impresora) = 0;
    virtual void Exportar(FormatoExportacion Formato, const QString& Fichero) = 0;
};

// The canvas backend.
class TMotorFastReportLienzo : public TMotorModelosLienzo, public TMotorFastReport {
public:
    TMotorFastReportLienzo();

    void AbrirProyecto(const QString& Fichero, const QString& Impresora) override;
    bool SeleccionarPagina(const QString& Informe, const QString& Pagina) override;
    bool AsignarMemo(const QString& Elemento, const QString& Texto) override;
    bool AsignarTexto(const QString& Elemento, const QString& Texto) override;
    void AsignarTextosPrefijo(const QString& Prefijo, const QString& Texto) override;
    ResultadoGrafico CargarGrafico(const QString& Elemento, const QString& Fichero, bool Jpeg) override;
    bool VisibleGrafico(const QString& Elemento, bool Visible) override;
    void Duplex(const QString& Informe) override;
    void ImpresoraInforme(const QString& Informe, const QString& Impresora) override;
    void Copias(const QString& Informe, int Copias) override;
    void ListaPaginas(const QString& Informe, const QStringList& Paginas) override;

    void Limpiar() override;
    void CargarPlantilla(const QString& Fichero) override;
    bool CopiarPagina(const QString& Plantilla, const QString& Origen, const QString& Nueva,
                      const QString& Prefijo) override;
    void QuitarPagina(const QString& Pagina) override;
    void ActivarDatos(const QString& Nombre) override;
    bool AsignarTextoRico(const QString& Elemento, const QString& Texto) override;
    void VisibleEtiqueta(const QString& PrefijoNombre, const QString& Etiqueta, bool Visible) override;
    void MarcarCasillas(const QString& Prefijo, bool Marcada) override;
    void Preparar(bool Limpiar) override;
    void ImprimirPreparado(const QString& Impresora) override;
    void Exportar(FormatoExportacion Formato, const QString& Fichero) override;

    const report::TDocumento& Preparado() const { return preparado_; }
    const QStringList& DatosActivos() const { return datos_; }

private:
    // What the layout's elements carry for designed reports, by page and
    // element name.
    struct TExtra {
        bool Casilla = false;
        bool Rtf = false;
        QString Etiqueta;
    };
    using Extras = QMap<QString, TExtra>;  // "page/element"
    static Extras LeerExtras(const QString& Fichero);
    static QString Clave(const QString& pagina, const QString& elemento);
    report::TInformeModelo& Unico();
    report::TElemento* Buscar(const QString& nombre, const std::function<bool(const report::TElemento&)>& admite);
    TExtra ExtraDe(const QString& elemento) const;

    Extras extras_;
    QStringList datos_;
    report::TDocumento preparado_;
};

// The recording backend: besides the calls of TMotorModelosGrabacion it
// answers for check boxes ("casilla:C1") and rich-text objects ("rico:R1")
// and for the data sets in Datos, and copies pages of this report (Paginas)
// or of the templates in Plantillas (file name -> its pages). Preparing fails
// while FallaPreparar says so; exports (real small files) fail for the paths
// FallaPDF accepts.
class TMotorFastReportGrabacion : public TMotorModelosGrabacion, public TMotorFastReport {
public:
    QStringList Datos;
    QMap<QString, QStringList> Plantillas;
    std::function<bool()> FallaPreparar;

    TMotorFastReportGrabacion();
    void Limpiar() override;
    void CargarPlantilla(const QString& Fichero) override;
    bool CopiarPagina(const QString& Plantilla, const QString& Origen, const QString& Nueva,
                      const QString& Prefijo) override;
    void QuitarPagina(const QString& Pagina) override;
    void ActivarDatos(const QString& Nombre) override;
    bool AsignarTextoRico(const QString& Elemento, const QString& Texto) override;
    void VisibleEtiqueta(const QString& PrefijoNombre, const QString& Etiqueta, bool Visible) override;
    void MarcarCasillas(const QString& Prefijo, bool Marcada) override;
    void Preparar(bool Limpiar) override;
    void ImprimirPreparado(const QString& Impresora) override;
    void Exportar(FormatoExportacion Formato, const QString& Fichero) override;
};

// The exports of a rendered document, written whole or not at all (ErrorBD).
// Both lay the texts and memos of each page out in reading order: the
// objects at one height make a row, left to right. The rich text gives a
// paragraph per row (tabs between the objects, their bold, italics and
// sizes) and a page break between pages; the spreadsheet a sheet row per
// row, a column per distinct left edge, the pages one below the other.
void EscribirRtf(const report::TDocumento& Documento, const QString& Fichero);
void EscribirXlsx(const report::TDocumento& Documento, const QString& Fichero);

// The backend the runner uses (default: the canvas backend). The object must
// be both a TMotorModelos and a TMotorFastReport; ownership is taken.
void EstablecerMotorFastReport(std::unique_ptr<TMotorModelos> Motor);
TMotorModelos& MotorFastReport();

// Loads a designed model's template into the runner's report and starts a
// new page table; true when loaded, otherwise the reason in Error (the
// caller tells the user).
bool CargarPlantillaFastReport(const QString& Fichero, QString* Error = nullptr);

// The registered pages of the current run, in order.
struct TPaginaFastReport {
    QString Pagina;   // its name in the report
    int Numero = 0;   // from 1
    QString Origen;   // the registered page it copies, or empty
    bool Anadida = false;
    QString Prefijo;  // "P" + number + "_" for appended pages
};
const std::vector<TPaginaFastReport>& PaginasFastReport();

// The chosen pages (comma list; empty: as chosen before) of the loaded
// report into the PDF file Fichero: prepared first unless YaPreparado,
// clearing the previous result when Limpiar. ErrorBD on failure.
void ExportarPDFFastReport(const QString& Paginas, const QString& Fichero, bool Limpiar, bool YaPreparado);

// Runs operation Tipo (0 to 33). The result: for 14 and 15 whether the mail
// was not sent; for 16 and 21 whether the memo was found; for 27 whether the
// page was appended; false otherwise. Operation 3 prints on the printer
// operation 17 chose since the template was loaded, else on the
// workstation's graphic printer.
bool ImprimirModeloFastReport(int Tipo, const QString& Nombre, const QString& Valor);

}  // namespace vkt
