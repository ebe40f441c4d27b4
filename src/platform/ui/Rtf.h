#pragma once
// A small rich-text (RTF) reader and writer: paragraphs of runs in one font
// family, bold, italic, underline, size and colour per run, line breaks
// inside a paragraph, tabs, page breaks and pictures (PNG or JPEG blips).
// Written texts are 7-bit RTF: "\", "{" and "}" escaped, every character
// above 127 as "\uN?" (a signed 16-bit value, "?" for readers without
// Unicode). TextoDeRtf (TextoMemo.h) reads
// the plain texts back; DocumentoDeRtf reads them with their formats into an
// editor's document.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

class QTextDocument;

namespace vkt::ui {

struct TFormatoRtf {
    bool Negrita = false;
    bool Cursiva = false;
    bool Subrayado = false;
    double Tamano = 10;  // points
    QColor Color;        // invalid: the reader's default
};

class TEscritorRtf {
public:
    explicit TEscritorRtf(const QString& Fuente = QStringLiteral("Arial"));
    // A run of text in the current paragraph; "\n" breaks the line, "\t" is
    // a tab.
    void Texto(const QString& Texto, const TFormatoRtf& Formato = {});
    void Tabulador();
    // A picture in the current paragraph, shown Ancho x Alto screen pixels
    // (96 per inch; 0: its own size). Written as a PNG blip, or as the JPEG
    // bytes given in Jpeg (the same picture) when there are any.
    void Imagen(const QImage& Imagen, double Ancho = 0, double Alto = 0, const QByteArray& Jpeg = {});
    // Ends the current paragraph (an empty one too).
    void FinParrafo();
    // Ends the current paragraph and starts a new page.
    void SaltoPagina();
    // The whole document.
    QByteArray Documento() const;

private:
    QString fuente_;
    QVector<QColor> colores_;  // the colour table, from index 1
    QByteArray cuerpo_;
    bool abierto_ = false;  // a paragraph has text not yet ended
};

// A text escaped for an RTF body (no formatting).
QByteArray EscaparRtf(const QString& Texto);

// The rich text of an editor's document: its paragraphs, the bold, italic,
// underline and size of its runs, and its pictures (the document's image
// resources, or the files they name).
QByteArray RtfDeDocumento(const QTextDocument& Documento);

// An editor's document from rich text: one block per paragraph (a page break
// ends one too), "\line" as a line separator (U+2028), and the bold,
// italic, underline, size and colour of each run. Pictures (PNG and JPEG
// blips, device-independent bitmaps, and any other blip whose data is a
// picture file) become image resources of the document shown at their goal
// size; pictures that cannot be read (metafiles) are left out. Font and
// colour tables, style sheets, document information and "\*" groups hold no
// text of the document and are skipped; bytes "\'hh" are Windows-1252.
// Malformed input never fails: what can be read is kept.
void DocumentoDeRtf(const QString& Rtf, QTextDocument& Documento);

}  // namespace vkt::ui
