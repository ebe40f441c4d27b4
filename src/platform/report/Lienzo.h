#pragma once
// The page canvas of every printed output: pages of positioned elements
// (texts, memos, lines, boxes, pictures, barcodes) measured in millimetres,
// drawn by one painter routine on the screen, the printer and PDF files.

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace vkt::report {

// A section draws nothing: the elements whose Seccion names it print only
// while it is visible.
enum class TipoElemento { Texto, Memo, Linea, Caja, Imagen, CodigoBarras, Seccion };

enum class Alineacion { Izquierda, Centro, Derecha };

struct TFuente {
    QString Familia = QStringLiteral("Arial");
    double Tamano = 8;  // points
    bool Negrita = false;
    bool Cursiva = false;
};

struct TElemento {
    TipoElemento Tipo = TipoElemento::Texto;
    QString Nombre;   // the designer's name ("EtiFecha"); may be empty
    QString Seccion;  // the band or section the element belongs to; may be empty
    double X = 0, Y = 0, Ancho = 0, Alto = 0;  // mm; a line goes from (X, Y) to (X + Ancho, Y + Alto)
    QString Texto;    // text, memo lines (separated by "\n") or barcode data
    TFuente Fuente;
    Alineacion Alin = Alineacion::Izquierda;
    bool AjusteLinea = false;  // word wrap inside the box (memos always wrap)
    double Grosor = 0.2;       // mm, lines and box borders; 0 draws no border
    QColor Color = Qt::black;
    QColor Fondo;              // invalid: transparent
    bool Visible = true;
    QImage Imagen;             // pictures
    bool Jpeg = false;         // a picture element that takes JPEG files (else bitmaps)
    int Simbologia = 20;       // barcodes: zint symbology (20 = Code 128)
    // Sections only. A data band: its box is the first row; the elements of
    // the band repeat once per row of the data the report is given, a row
    // below the other, until Hasta (mm from the top; 0: where the first fixed
    // element below the band begins, or the foot of the page), and then on a
    // further page that carries the page's fixed elements again.
    bool Datos = false;
    double Hasta = 0;
    QString Conexion;  // the data connection of the rows (empty: the one the run attached)
    // A section printed after the rows only: on the last page of a data band.
    bool AlFinal = false;
    // Data texts ("[FIELD]" in a data band): how a numeric value is written,
    // "importe" (an amount), "numero" (its own decimals) or empty (its text).
    QString Formato;
    // A layout that measured Texto in Fuente keeps the text and font measured
    // and the advance (hundredths of a mm), so drawing it does not measure
    // it again.
    QString TextoMedido;
    const void* FuenteMedida = nullptr;
    double AvanceMedido = 0;
};

struct TPagina {
    QString Nombre = QStringLiteral("Pagina1");
    double Ancho = 210, Alto = 297;  // mm
    int Bandeja = 0;                 // paper bin, 0 = the printer's default
    std::vector<TElemento> Elementos;

    TElemento* Buscar(const QString& nombre);
    const TElemento* Buscar(const QString& nombre) const;
    bool Horizontal() const { return Ancho > Alto; }
};

// The pages of a long document kept out of memory as they are laid out:
// each one written to a temporary file of its own and read back when it is
// wanted, so only the page shown is held. ErrorBD when the file cannot be
// made or written.
class TPaginasGuardadas {
public:
    TPaginasGuardadas();
    ~TPaginasGuardadas();
    TPaginasGuardadas(const TPaginasGuardadas&) = delete;
    TPaginasGuardadas& operator=(const TPaginasGuardadas&) = delete;
    void Anadir(const TPagina& pagina);
    int Numero() const { return int(posiciones_.size()); }
    TPagina Leer(int n) const;  // 0-based

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
    std::vector<qint64> posiciones_;
};

struct TDocumento {
    QString Titulo;
    std::vector<TPagina> Paginas;
    // The pages laid out into a page store instead (a long listing's
    // preview); they follow those of Paginas.
    std::shared_ptr<const TPaginasGuardadas> Guardadas;

    int NumeroPaginas() const { return int(Paginas.size()) + (Guardadas ? Guardadas->Numero() : 0); }
    // Page n (0-based), wherever it is kept.
    TPagina Pagina(int n) const;
};

// Draws a page with the painter, whose device has pxPorMm pixels per mm.
void DibujarPagina(QPainter& pintor, const TPagina& pagina, double pxPorMm);
// The page as a picture at ppp dots per inch (white background).
QImage ImagenPagina(const TPagina& pagina, double ppp);
// The PDF file of the document. It is written under a temporary name in the
// same folder and renamed when complete, so a failure leaves no half-written
// file and an existing file is kept. ErrorBD when it cannot be written
// (folder missing, file held open, disk full).
void EscribirPDF(const TDocumento& documento, const QString& ruta);
// The PDF file of a document written a page at a time, as each is laid
// out, so no page needs to be kept once it is written. It is written under a
// temporary name and renamed by Terminar; a writer let go unfinished leaves
// no file and keeps an existing one. ErrorBD as EscribirPDF; a document that
// got no page is one blank page.
class TEscritorPDF {
public:
    TEscritorPDF(const QString& ruta, const QString& titulo);
    ~TEscritorPDF();
    TEscritorPDF(const TEscritorPDF&) = delete;
    TEscritorPDF& operator=(const TEscritorPDF&) = delete;
    void Pagina(const TPagina& pagina);
    void Terminar();

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};
// Prints the pages on a configured printer; ErrorBD when the printer refuses.
void Imprimir(const TDocumento& documento, QPrinter& impresora);
// Width in mm of a text printed in a font.
double AnchoTexto(const TFuente& fuente, const QString& texto);
// Width in mm of the element's text in its font (AnchoTexto), kept in the
// element for its drawing.
double MedirTexto(TElemento& elemento);
// Height in mm of a text word-wrapped into a box Ancho mm wide, as a memo
// prints it.
double AltoTexto(const TFuente& fuente, double ancho, const QString& texto);
// The barcode picture for data in a zint symbology; a null image (and the
// reason) when zint refuses the data.
QImage ImagenCodigoBarras(int simbologia, const QString& datos, QString* error = nullptr);

}  // namespace vkt::report
