#include "platform/ui/Rtf.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>

namespace vkt::ui {

QByteArray EscaparRtf(const QString& Texto) {
    QByteArray r;
    r.reserve(Texto.size());
    for (const QChar c : Texto) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            r += '\\';
            r += char(u);
        } else if (u == '\n') {
            r += "\\line ";
        } else if (u == '\t') {
            r += "\\tab ";
        } else if (u == '\r') {
            // "\r\n" breaks once
        } else if (u < 0x20) {
            // other control characters have no place in the text
        } else if (u < 0x80) {
            r += char(u);
        } else {
            r += "\\u" + QByteArray::number(int(short(u))) + '?';
        }
    }
    return r;
}

TEscritorRtf::TEscritorRtf(const QString& Fuente) : fuente_(Fuente) {}

void TEscritorRtf::Texto(const QString& Texto, const TFormatoRtf& f) {
    QByteArray g = "{";
    if (f.Negrita) g += "\\b";
    if (f.Cursiva) g += "\\i";
    if (f.Subrayado) g += "\\ul";
    g += "\\fs" + QByteArray::number(int(std::lround(f.Tamano * 2))) + ' ';
    g += EscaparRtf(Texto);
    g += '}';
    cuerpo_ += g;
    abierto_ = true;
}

void TEscritorRtf::Tabulador() {
    cuerpo_ += "\\tab ";
    abierto_ = true;
}

void TEscritorRtf::FinParrafo() {
    cuerpo_ += "\\par\n";
    abierto_ = false;
}

void TEscritorRtf::SaltoPagina() {
    if (abierto_) FinParrafo();
    cuerpo_ += "\\page\n";
}

QByteArray TEscritorRtf::Documento() const {
    QByteArray d = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss ";
    d += EscaparRtf(fuente_);
    d += ";}}\n\\pard\\plain\\f0\\fs20\n";
    d += cuerpo_;
    if (abierto_) d += "\\par\n";
    d += "}\n";
    return d;
}

QByteArray RtfDeDocumento(const QTextDocument& Documento) {
    const QString familia = Documento.defaultFont().family();
    TEscritorRtf w(familia.isEmpty() ? QStringLiteral("Arial") : familia);
    for (QTextBlock b = Documento.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid()) continue;
            const QTextCharFormat cf = fr.charFormat();
            TFormatoRtf f;
            f.Negrita = cf.fontWeight() >= QFont::Bold;
            f.Cursiva = cf.fontItalic();
            f.Subrayado = cf.fontUnderline();
            const double pt = cf.fontPointSize();
            f.Tamano = pt > 0 ? pt : (Documento.defaultFont().pointSizeF() > 0 ? Documento.defaultFont().pointSizeF() : 10);
            // The editor's line separator inside a paragraph is a line break.
            QString t = fr.text();
            t.replace(QChar(0x2028), QLatin1Char('\n'));
            w.Texto(t, f);
        }
        w.FinParrafo();
    }
    return w.Documento();
}

}  // namespace vkt::ui
