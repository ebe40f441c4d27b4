#pragma once
// The print-model runner: every document of the system is printed on a print
// model that the print processes fill through numbered operations of
// ImprimirModeloRave (open the model and its page, set texts, memos and
// pictures by name, show or hide elements, printer, copies, duplex, and one
// output: the printer, a PDF in the viewer, or a PDF file in a folder).
//
// The operations reach the model through a backend (TMotorModelos): the real
// one draws the models of our layout files on the page canvas; the recording
// one lists every call, for tests.

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/report/Modelo.h"

namespace vkt {

// Result of loading a picture into an element.
enum class ResultadoGrafico { Cargado, SinElemento, Colapsado };

class TMotorModelos {
public:
    virtual ~TMotorModelos();
    // Opens the project file (errors reach the caller as ErrorBD) and gives
    // its reports the printer named.
    virtual void AbrirProyecto(const QString& Fichero, const QString& Impresora) = 0;
    virtual bool ProyectoAbierto() const = 0;
    // The current page becomes page Pagina of report Informe; false when
    // either does not exist.
    virtual bool SeleccionarPagina(const QString& Informe, const QString& Pagina) = 0;
    // Element operations on the current page; false when the element is
    // missing or of another kind.
    virtual bool AsignarTexto(const QString& Elemento, const QString& Texto) = 0;
    virtual bool AsignarMemo(const QString& Elemento, const QString& Texto) = 0;
    // Every text element whose name begins with Prefijo (all when empty).
    virtual void AsignarTextosPrefijo(const QString& Prefijo, const QString& Texto) = 0;
    virtual ResultadoGrafico CargarGrafico(const QString& Elemento, const QString& Fichero, bool Jpeg) = 0;
    virtual void ColapsarGraficos(const QString& Elemento) = 0;  // JPEG and bitmap of that name
    // A rectangle, horizontal line, vertical line or section, in that order.
    virtual bool VisibleGrafico(const QString& Elemento, bool Visible) = 0;
    virtual bool OcultarBanda(const QString& Banda) = 0;
    // The font colour of a text element; false when the element is missing
    // (a backend that draws no colours has none).
    virtual bool ColorTexto(const QString& Elemento, const QColor& Color);
    virtual void Duplex(const QString& Informe) = 0;
    virtual void ImpresoraInforme(const QString& Informe, const QString& Impresora) = 0;
    virtual void Copias(const QString& Informe, int Copias) = 0;
    virtual void BandejaPagina(int Bandeja) = 0;
    virtual void ListaPaginas(const QString& Informe, const QStringList& Paginas) = 0;
    // Outputs: they run the report and close the project. ErrorBD on failure.
    virtual void EjecutarImpresora(const QString& Informe) = 0;
    virtual void EjecutarPDF(const QString& Informe, const QString& Fichero) = 0;
};

namespace db {
class TDataSet;
}

// The data connections the models' data bands print from, by name
// ("Conexion6"): a print process attaches its work table to its connection
// while the output runs, and the library that owns the connection registers
// it here at start-up (an empty function removes it). Names ignore letter
// case.
void RegistrarConexionDatos(const QString& Nombre, std::function<db::TDataSet*()> DataSet);
// The data set attached to connection Nombre now; an empty name: the one
// attached to any registered connection. nullptr when none is.
db::TDataSet* DataSetConexion(const QString& Nombre);

// The backend over our layout files, drawn on the page canvas. Its outputs
// print the rows of each data band from the band's data connection.
class TMotorModelosLienzo : public TMotorModelos {
public:
    void AbrirProyecto(const QString& Fichero, const QString& Impresora) override;
    bool ProyectoAbierto() const override { return abierto_; }
    bool SeleccionarPagina(const QString& Informe, const QString& Pagina) override;
    bool AsignarTexto(const QString& Elemento, const QString& Texto) override;
    bool AsignarMemo(const QString& Elemento, const QString& Texto) override;
    void AsignarTextosPrefijo(const QString& Prefijo, const QString& Texto) override;
    ResultadoGrafico CargarGrafico(const QString& Elemento, const QString& Fichero, bool Jpeg) override;
    void ColapsarGraficos(const QString& Elemento) override;
    bool VisibleGrafico(const QString& Elemento, bool Visible) override;
    bool OcultarBanda(const QString& Banda) override;
    bool ColorTexto(const QString& Elemento, const QColor& Color) override;
    void Duplex(const QString& Informe) override;
    void ImpresoraInforme(const QString& Informe, const QString& Impresora) override;
    void Copias(const QString& Informe, int Copias) override;
    void BandejaPagina(int Bandeja) override;
    void ListaPaginas(const QString& Informe, const QStringList& Paginas) override;
    void EjecutarImpresora(const QString& Informe) override;
    void EjecutarPDF(const QString& Informe, const QString& Fichero) override;

    // The model as it has been filled so far (tests, the preview).
    const report::TProyectoModelos& Proyecto() const { return proyecto_; }
    const report::TPagina* PaginaActual() const { return pagina_; }
    // The pages report Informe prints now, its data bands filled; ErrorBD
    // when it has none to print (a page list naming no page of the model).
    report::TDocumento Documento(const QString& Informe);

protected:
    report::TElemento* Elemento(const QString& nombre, report::TipoElemento tipo);
    report::TInformeModelo& Informe(const QString& nombre);

    report::TProyectoModelos proyecto_;
    report::TPagina* pagina_ = nullptr;
    bool abierto_ = false;
};

// The backend for tests: lists every call ("AsignarTexto EtiFecha=01/02/2024")
// and answers from the elements it is told exist ("texto:EtiFecha",
// "memo:MemoPie", "imagen:Logo", "jpeg:Logo", "caja:R1", "lineah:L1",
// "lineav:L2", "seccion:S1", "banda:B1"); a colour is listed as
// "ColorTexto EtiTotal #008000". EjecutarPDF writes a small PDF,
// or fails for the paths FallaPDF accepts.
class TMotorModelosGrabacion : public TMotorModelos {
public:
    QStringList Operaciones;
    QStringList Elementos;
    QStringList Paginas{QStringLiteral("Pagina1")};
    std::function<bool(const QString& Fichero)> FallaPDF;

    void AbrirProyecto(const QString& Fichero, const QString& Impresora) override;
    bool ProyectoAbierto() const override { return abierto_; }
    bool SeleccionarPagina(const QString& Informe, const QString& Pagina) override;
    bool AsignarTexto(const QString& Elemento, const QString& Texto) override;
    bool AsignarMemo(const QString& Elemento, const QString& Texto) override;
    void AsignarTextosPrefijo(const QString& Prefijo, const QString& Texto) override;
    ResultadoGrafico CargarGrafico(const QString& Elemento, const QString& Fichero, bool Jpeg) override;
    void ColapsarGraficos(const QString& Elemento) override;
    bool VisibleGrafico(const QString& Elemento, bool Visible) override;
    bool OcultarBanda(const QString& Banda) override;
    bool ColorTexto(const QString& Elemento, const QColor& Color) override;
    void Duplex(const QString& Informe) override;
    void ImpresoraInforme(const QString& Informe, const QString& Impresora) override;
    void Copias(const QString& Informe, int Copias) override;
    void BandejaPagina(int Bandeja) override;
    void ListaPaginas(const QString& Informe, const QStringList& Paginas) override;
    void EjecutarImpresora(const QString& Informe) override;
    void EjecutarPDF(const QString& Informe, const QString& Fichero) override;

protected:
    bool Hay(const QString& tipo, const QString& nombre) const;
    bool abierto_ = false;
};

// The runner's protection and joining of the documents it mails: those of
// the PDF library (reporting/PDFProteccion.h), Ficheros joined in their order.
bool EncriptarPDF(const QString& Fichero, const QString& Password);
bool UnirPDF(const QStringList& Ficheros, const QString& Destino);

// The print values of an output: the value-list text the print processes
// hand the runners (items separated by ";") read once, where the model is
// run, into the values the output's steps read by name; a folder's drive
// letter is converted to its real path here and nowhere after. The items
// of each operation:
//   3          the pages (a comma list);
//   4, 5, 9    pages; mail address, subject, window title, document name;
//              for designed models also the keep and prepared flags (5, 6);
//   12, 32     pages, folder, document name, password; for designed models
//              the keep and prepared flags (4, 5);
//   14, 15     mail address, subject, password (15), message;
//   33         pages, keep flag.
// The keep flag "*" adds the run to the previous result instead of
// replacing it; the prepared flag "*" outputs the result as it is.
struct ValoresImpresion {
    bool Vacio = true;     // no text was given
    QStringList Paginas;   // none: as chosen before
    QString Correo, Asunto, Titulo, Documento, Clave, Mensaje;
    QString Carpeta;       // a real folder path, ending in "/"; empty when none
    bool Conservar = false, Preparado = false;
};
ValoresImpresion LeerValoresImpresion(int Tipo, const QString& Valor, bool Disenado);

// What both model runners do with a PDF they wrote: the viewer of output
// Tipo (4 mail, 5 screen, else a saved document) opened on Fichero with the
// mail address, subject, window title and document name of the values; and
// a mailed document protected with its password (through the runner's
// service when one is set).
void AbrirVisorModelo(int Tipo, const QString& Fichero, const ValoresImpresion& Valores);
bool ProtegerPDFModelo(const QString& Fichero, const QString& Clave);

// The services of the runner above this subsystem (tests replace them);
// unset, the functions of this unit serve.
struct ServiciosModelos {
    // Protects a PDF with a password; false when the protection was refused.
    std::function<bool(const QString& Fichero, const QString& Password)> EncriptarPDF;
    // Joins the PDF files of a folder (sorted by name) into one file.
    std::function<void(const QStringList& Ficheros, const QString& Destino)> UnirPDF;
    // Hands a mail with attachments to the desktop mail client.
    std::function<void(const QString& Destino, const QString& Asunto, const QString& Mensaje,
                       const QStringList& Adjuntos, bool AutoEnvio)>
        EnviarEMailOutlook;
    // Waits (seconds) while the interface keeps running.
    std::function<void(int Segundos)> Esperar;
};
ServiciosModelos& ServiciosModelosImpresion();

// The backend the runner uses (default: the canvas backend). Takes ownership.
void EstablecerMotorModelos(std::unique_ptr<TMotorModelos> Motor);
TMotorModelos& MotorModelos();
// The project file of the model chosen for the next document (set when the
// print process chooses its model).
void EstablecerProyectoModelos(const QString& Fichero);
QString ProyectoModelos();

// Runs operation Tipo (0 to 24). True only for operations 14 and 15 whose
// mail was not sent through SMTP; false otherwise.
bool ImprimirModeloRave(int Tipo, const QString& Nombre, const QString& Valor);
bool ImprimirModeloRave(int Tipo, const QString& Nombre, const QString& Valor, bool Mostrar);

}  // namespace vkt
