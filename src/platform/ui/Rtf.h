#pragma once
// A small rich-text (RTF) writer: paragraphs of runs in one font family,
// bold, italic, underline and size per run, line breaks inside a paragraph,
// tabs and page breaks. Texts become 7-bit RTF: "\", "{" and "}" escaped,
// every character above 127 as "\uN?" (a signed 16-bit value, "?" for readers
// without Unicode). TextoDeRtf (TextoMemo.h) reads the texts back.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace vkt::ui {

struct TFormatoRtf {
    bool Negrita = false;
    bool Cursiva = false;
    bool Subrayado = false;
    double Tamano = 10;  // points
};

class TEscritorRtf {
public:
    explicit TEscritorRtf(const QString& Fuente = QStringLiteral("Arial"));
    // A run of text in the current paragraph; "\n" breaks the line, "\t" is
    // a tab.
    void Texto(const QString& Texto, const TFormatoRtf& Formato = {});
    void Tabulador();
    // Ends the current paragraph (an empty one too).
    void FinParrafo();
    // Ends the current paragraph and starts a new page.
    void SaltoPagina();
    // The whole document.
    QByteArray Documento() const;

private:
    QString fuente_;
    QByteArray cuerpo_;
    bool abierto_ = false;  // a paragraph has text not yet ended
};

// A text escaped for an RTF body (no formatting).
QByteArray EscaparRtf(const QString& Texto);

// The rich text of an editor's document: its paragraphs and the bold,
// italic, underline and size of its runs.
QByteArray RtfDeDocumento(const QTextDocument& Documento);

}  // namespace vkt::ui
