#include "platform/ui/Rtf.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>
#include <vector>

#include "platform/os/Cp1252.h"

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
    if (f.Color.isValid()) {
        qsizetype i = colores_.indexOf(f.Color.toRgb());
        if (i < 0) {
            colores_ << f.Color.toRgb();
            i = colores_.size() - 1;
        }
        g += "\\cf" + QByteArray::number(i + 1);
    }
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
    d += ";}}\n";
    if (!colores_.isEmpty()) {
        // Index 0 is the reader's default colour.
        d += "{\\colortbl;";
        for (const QColor& c : colores_)
            d += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                 QByteArray::number(c.blue()) + ';';
        d += "}\n";
    }
    d += "\\pard\\plain\\f0\\fs20\n";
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
            if (cf.foreground().style() != Qt::NoBrush) f.Color = cf.foreground().color();
            // The editor's line separator inside a paragraph is a line break.
            QString t = fr.text();
            t.replace(QChar(0x2028), QLatin1Char('\n'));
            w.Texto(t, f);
        }
        w.FinParrafo();
    }
    return w.Documento();
}

// ---------------------------------------------------------------------------
// Reading into an editor's document

namespace {

// One token of rich text.
struct TToken {
    enum Tipo { Fin, Abre, Cierra, Control, Simbolo, Byte, Caracter } Tipo = Fin;
    QString Palabra;  // control word
    bool HayParametro = false;
    int Parametro = 0;
    QChar Car;  // symbol or character
    int Valor = 0;  // \'hh byte
};

class TTokensRtf {
public:
    explicit TTokensRtf(const QString& t) : t_(t) {}

    TToken Siguiente() {
        TToken k;
        if (i_ >= t_.size()) return k;
        const QChar c = t_[i_++];
        if (c == QLatin1Char('{')) k.Tipo = TToken::Abre;
        else if (c == QLatin1Char('}')) k.Tipo = TToken::Cierra;
        else if (c != QLatin1Char('\\')) {
            k.Tipo = TToken::Caracter;
            k.Car = c;
        } else if (i_ < t_.size() && EsLetra(t_[i_])) {
            Palabra(k);
        } else {
            k.Tipo = TToken::Simbolo;
            k.Car = i_ < t_.size() ? t_[i_++] : QChar();
            if (k.Car == QLatin1Char('\'')) {
                const int a = Hex(0), b = Hex(1);
                if (a >= 0 && b >= 0) {
                    i_ += 2;
                    k.Tipo = TToken::Byte;
                    k.Valor = a * 16 + b;
                }
            }
        }
        return k;
    }
    // Skips n characters (binary data).
    void Saltar(int n) { i_ = std::min<qsizetype>(t_.size(), i_ + std::max(0, n)); }

private:
    static bool EsLetra(QChar c) { return c.unicode() < 0x80 && c.isLetter(); }
    int Hex(int d) const {
        if (i_ + d >= t_.size()) return -1;
        bool ok = false;
        const int v = QString(t_[i_ + d]).toInt(&ok, 16);
        return ok ? v : -1;
    }
    void Palabra(TToken& k) {
        k.Tipo = TToken::Control;
        const qsizetype inicio = i_;
        while (i_ < t_.size() && EsLetra(t_[i_])) ++i_;
        k.Palabra = t_.mid(inicio, i_ - inicio);
        const qsizetype num = i_;
        if (i_ < t_.size() && t_[i_] == QLatin1Char('-')) ++i_;
        while (i_ < t_.size() && t_[i_].isDigit() && t_[i_].unicode() < 0x80) ++i_;
        if (i_ > num && t_[i_ - 1] != QLatin1Char('-')) {
            k.HayParametro = true;
            k.Parametro = t_.mid(num, std::min<qsizetype>(i_ - num, 10)).toInt();
        } else {
            i_ = num;
        }
        if (i_ < t_.size() && t_[i_] == QLatin1Char(' ')) ++i_;  // the delimiting blank
    }

    const QString& t_;
    qsizetype i_ = 0;
};

bool MismoFormato(const TFormatoRtf& a, const TFormatoRtf& b) {
    return a.Negrita == b.Negrita && a.Cursiva == b.Cursiva && a.Subrayado == b.Subrayado && a.Tamano == b.Tamano &&
           a.Color == b.Color;
}

QTextCharFormat FormatoTexto(const TFormatoRtf& f) {
    QTextCharFormat c;
    c.setFontWeight(f.Negrita ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.Cursiva);
    c.setFontUnderline(f.Subrayado);
    c.setFontPointSize(f.Tamano);
    if (f.Color.isValid()) c.setForeground(f.Color);
    return c;
}

// Groups whose contents are no text of the document.
bool SinTexto(const QString& palabra) {
    static const QSet<QString> d = [] {
        QSet<QString> r;
        for (const QString& p : QStringLiteral("fonttbl stylesheet info pict object header headerl headerr headerf "
                                               "footer footerl footerr footerf footnote listtable listoverridetable "
                                               "rsidtbl generator xmlnstbl themedata colorschememapping latentstyles "
                                               "datastore fldinst filetbl revtbl pntext pntxta pntxtb")
                                    .split(QLatin1Char(' ')))
            r.insert(p);
        return r;
    }();
    return d.contains(palabra);
}

class TLectorDocumento {
public:
    TLectorDocumento(const QString& rtf, QTextDocument& doc) : tokens_(rtf), cursor_(&doc) {}

    void Leer() {
        bool inicioGrupo = false;
        for (TToken k = tokens_.Siguiente(); k.Tipo != TToken::Fin; k = tokens_.Siguiente()) {
            const bool eraInicio = inicioGrupo;
            inicioGrupo = k.Tipo == TToken::Abre;
            switch (k.Tipo) {
            case TToken::Abre: pila_.push_back(pila_.back()); saltar_ = 0; break;
            case TToken::Cierra:
                if (pila_.size() > 1) pila_.pop_back();
                saltar_ = 0;
                break;
            case TToken::Control: PalabraControl(k, eraInicio); break;
            case TToken::Simbolo: Simbolo(k.Car, eraInicio); break;
            case TToken::Byte:
                if (!Saltado()) Texto(os::DecodificarCp1252(QByteArray(1, char(k.Valor))));
                break;
            case TToken::Caracter:
                if (pila_.back().Colores) Color(k.Car);
                else if (k.Car != QLatin1Char('\r') && k.Car != QLatin1Char('\n') && !Saltado()) Texto(QString(k.Car));
                break;
            case TToken::Fin: break;
            }
        }
        Volcar();
    }

private:
    struct TEstado {
        TFormatoRtf Formato;
        bool Omitir = false;
        bool Colores = false;  // inside the colour table
        int Uc = 1;
    };

    bool EnDocumento() const { return pila_.size() >= 2 && !pila_.back().Omitir; }
    bool Saltado() {
        if (saltar_ <= 0) return false;
        --saltar_;
        return true;
    }

    void Texto(const QString& t) {
        if (!EnDocumento()) return;
        if (!pendiente_.isEmpty() && !MismoFormato(formato_, pila_.back().Formato)) Volcar();
        while (parrafos_ > 0) {
            Volcar();
            cursor_.insertBlock();
            --parrafos_;
        }
        formato_ = pila_.back().Formato;
        pendiente_ += t;
    }
    void Volcar() {
        if (pendiente_.isEmpty()) return;
        cursor_.insertText(pendiente_, FormatoTexto(formato_));
        pendiente_.clear();
    }
    // A paragraph mark: the next text starts a new block; a last one adds
    // no empty block.
    void Parrafo() {
        if (EnDocumento()) ++parrafos_;
    }

    void Color(QChar c) {
        if (c != QLatin1Char(';')) return;
        colores_ << (hayColor_ ? QColor(rojo_, verde_, azul_) : QColor());
        rojo_ = verde_ = azul_ = 0;
        hayColor_ = false;
    }

    void PalabraControl(const TToken& k, bool inicio) {
        TEstado& e = pila_.back();
        const QString& p = k.Palabra;
        const bool activa = !k.HayParametro || k.Parametro != 0;
        if (inicio && p == QLatin1String("colortbl")) {
            e.Colores = e.Omitir = true;
        } else if (inicio && SinTexto(p)) {
            e.Omitir = true;
        } else if (e.Colores) {
            const int v = std::clamp(k.Parametro, 0, 255);
            if (p == QLatin1String("red")) rojo_ = v;
            else if (p == QLatin1String("green")) verde_ = v;
            else if (p == QLatin1String("blue")) azul_ = v;
            hayColor_ = true;
        } else if (p == QLatin1String("b")) {
            e.Formato.Negrita = activa;
        } else if (p == QLatin1String("i")) {
            e.Formato.Cursiva = activa;
        } else if (p == QLatin1String("ul")) {
            e.Formato.Subrayado = activa;
        } else if (p == QLatin1String("ulnone")) {
            e.Formato.Subrayado = false;
        } else if (p == QLatin1String("fs") && k.Parametro > 0) {
            e.Formato.Tamano = k.Parametro / 2.0;
        } else if (p == QLatin1String("cf")) {
            e.Formato.Color = colores_.value(k.Parametro);
        } else if (p == QLatin1String("plain")) {
            e.Formato = TFormatoRtf();
        } else if (p == QLatin1String("par") || p == QLatin1String("page") || p == QLatin1String("sect")) {
            Parrafo();
        } else if (p == QLatin1String("line")) {
            Texto(QString(QChar(0x2028)));
        } else if (p == QLatin1String("tab")) {
            Texto(QStringLiteral("\t"));
        } else if (p == QLatin1String("u") && k.HayParametro) {
            Texto(QString(QChar(char16_t(k.Parametro < 0 ? k.Parametro + 65536 : k.Parametro))));
            saltar_ = e.Uc;
        } else if (p == QLatin1String("uc") && k.HayParametro) {
            e.Uc = std::max(0, k.Parametro);
        } else if (p == QLatin1String("bin") && k.HayParametro) {
            tokens_.Saltar(k.Parametro);  // binary data is never text
        }
    }

    void Simbolo(QChar s, bool inicio) {
        if (s == QLatin1Char('*')) {
            if (inicio) pila_.back().Omitir = true;
            return;
        }
        if (Saltado()) return;
        if (s == QLatin1Char('\\') || s == QLatin1Char('{') || s == QLatin1Char('}')) Texto(QString(s));
        else if (s == QLatin1Char('~')) Texto(QString(QChar(0x00A0)));
        else if (s == QLatin1Char('_')) Texto(QStringLiteral("-"));
        else if (s == QLatin1Char('\n') || s == QLatin1Char('\r')) Parrafo();
    }

    TTokensRtf tokens_;
    QTextCursor cursor_;
    std::vector<TEstado> pila_{TEstado{}};
    QVector<QColor> colores_;
    int rojo_ = 0, verde_ = 0, azul_ = 0;
    bool hayColor_ = false;
    int saltar_ = 0;     // fallback characters still to skip after \uN
    int parrafos_ = 0;   // paragraph marks not yet followed by text
    QString pendiente_;  // text of one format not yet inserted
    TFormatoRtf formato_;
};

}  // namespace

void DocumentoDeRtf(const QString& Rtf, QTextDocument& Documento) {
    Documento.clear();
    TLectorDocumento(Rtf, Documento).Leer();
}

}  // namespace vkt::ui
