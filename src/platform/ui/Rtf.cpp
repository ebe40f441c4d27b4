/*
 * Writes rich text from runs and pictures, and reads rich text back into a QTextDocument. On the
 * writing side RtfDeDocumento feeds blocks and fragments to TEscritorRtf, which gathers a body and
 * a colour list; Documento() puts the header and tables in front only when asked, since colours
 * are still being found while runs are added. On the reading side TTokensRtf cuts the text into
 * tokens and TLectorDocumento acts on them with a stack holding one state per open brace. Text and
 * paragraph marks are held back there and reach the document through the cursor only when a later
 * token or the end forces them out.
 */
#include "platform/ui/Rtf.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <cctype>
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
            // The blank ends the control word; without it a following letter would be read as part
            // of the word.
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

// Each run is a group of its own, so its format ends with the closing brace and nothing has to be
// switched off for the next run.
void TEscritorRtf::Texto(const QString& Texto, const TFormatoRtf& f) {
    QByteArray g = "{";
    if (f.Negrita) g += "\\b";
    if (f.Cursiva) g += "\\i";
    if (f.Subrayado) g += "\\ul";
    if (f.Color.isValid()) {
        // Colours are compared and stored in their RGB form, so that equal ones share an entry.
        // The number written is the position plus one because entry 0 of the table is left empty.
        qsizetype i = colores_.indexOf(f.Color.toRgb());
        if (i < 0) {
            colores_ << f.Color.toRgb();
            i = colores_.size() - 1;
        }
        g += "\\cf" + QByteArray::number(i + 1);
    }
    // "\fs" counts half points: 10 points give 20, 10.5 give 21. The blank keeps digits at the
    // start of the text out of the number.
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

// A null picture, or one that cannot be encoded as PNG, leaves the body and the paragraph state
// untouched. With Jpeg given, those bytes are written as they are, and imagen supplies only the
// pixel size.
void TEscritorRtf::Imagen(const QImage& imagen, double ancho, double alto, const QByteArray& jpeg) {
    if (imagen.isNull()) return;
    QByteArray datos = jpeg;
    const bool esJpeg = !datos.isEmpty();
    if (!esJpeg) {
        QBuffer b(&datos);
        b.open(QIODevice::WriteOnly);
        if (!imagen.save(&b, "PNG")) return;
    }
    if (ancho <= 0) ancho = imagen.width();
    if (alto <= 0) alto = imagen.height();
    // Goal sizes in twips: 15 to a screen pixel of 96 per inch.
    QByteArray g = esJpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
    g += "\\picw" + QByteArray::number(imagen.width()) + "\\pich" + QByteArray::number(imagen.height());
    // A width of 100 pixels gives a goal of 1500 twips. The line break after the last number is
    // needed: hex digits directly behind it would be read as part of that number.
    g += "\\picwgoal" + QByteArray::number(std::lround(ancho * 15)) + "\\pichgoal" +
         QByteArray::number(std::lround(alto * 15)) + '\n';
    const QByteArray hex = datos.toHex();
    // Lines of 128 digits hold 64 bytes each; the breaks carry no data, and the reader below drops
    // them.
    for (qsizetype i = 0; i < hex.size(); i += 128) g += hex.mid(i, 128) + '\n';
    g += '}';
    cuerpo_ += g;
    abierto_ = true;
}

void TEscritorRtf::FinParrafo() {
    cuerpo_ += "\\par\n";
    abierto_ = false;
}

// Only an open paragraph is ended first, so a page break right after FinParrafo() adds no empty
// paragraph.
void TEscritorRtf::SaltoPagina() {
    if (abierto_) FinParrafo();
    cuerpo_ += "\\page\n";
}

// Changes no member, so it may be called at any moment and more runs added afterwards. The tables
// must stand before the body, whose "\cfN" words refer to them.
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
    // Sets 10 points for what lies outside the run groups, such as tabs and paragraph marks.
    d += "\\pard\\plain\\f0\\fs20\n";
    d += cuerpo_;
    // Closes a paragraph still open in the output only; abierto_ stays true, so later runs
    // continue that paragraph.
    if (abierto_) d += "\\par\n";
    d += "}\n";
    return d;
}

namespace {

// The picture an image format names: the document's resource, else the file.
// Jpeg gets the file's bytes when the picture comes from a JPEG file.
QImage ImagenDeFormato(const QTextDocument& d, const QTextImageFormat& f, QByteArray& jpeg) {
    jpeg.clear();
    const QUrl url(f.name());
    const QVariant r = d.resource(QTextDocument::ImageResource, url);
    QImage i;
    // A resource may be held as an image or as the undecoded bytes of a picture file, so both
    // forms are tried before the disk.
    if (r.canConvert<QImage>()) i = r.value<QImage>();
    if (i.isNull() && r.typeId() == QMetaType::QByteArray) i.loadFromData(r.toByteArray());
    // A "file:" URL is turned into a path; any other name is tried as a path just as it stands.
    const QString fichero = url.isLocalFile() ? url.toLocalFile() : f.name();
    if (i.isNull() && !fichero.isEmpty()) i.load(fichero);
    if (!i.isNull() && !fichero.isEmpty()) {
        QFile a(fichero);
        if (a.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = a.readAll();
            QImage deFichero;
            // Only the very picture shown: a file changed since is written from the document.
            if (bytes.startsWith("\xFF\xD8\xFF") && deFichero.loadFromData(bytes, "JPG") && deFichero.size() == i.size())
                jpeg = bytes;
        }
    }
    return i;
}

}  // namespace

// Each block becomes one paragraph, an empty block included, because FinParrafo() runs even when
// the block has no fragments.
QByteArray RtfDeDocumento(const QTextDocument& Documento) {
    const QString familia = Documento.defaultFont().family();
    TEscritorRtf w(familia.isEmpty() ? QStringLiteral("Arial") : familia);
    for (QTextBlock b = Documento.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.isValid()) continue;
            const QTextCharFormat cf = fr.charFormat();
            if (cf.isImageFormat()) {
                const QTextImageFormat imf = cf.toImageFormat();
                QByteArray jpeg;
                const QImage imagen = ImagenDeFormato(Documento, imf, jpeg);
                // Qt stores an inline image as one object character and joins neighbours of equal
                // format in one fragment, so the fragment's length is the number of pictures to
                // write.
                for (int k = 0; k < fr.length(); ++k) w.Imagen(imagen, imf.width(), imf.height(), jpeg);
                continue;
            }
            TFormatoRtf f;
            f.Negrita = cf.fontWeight() >= QFont::Bold;
            f.Cursiva = cf.fontItalic();
            f.Subrayado = cf.fontUnderline();
            const double pt = cf.fontPointSize();
            // A run without a point size of its own takes the default font's. That is not positive
            // when the font is sized in pixels, and then 10 is used.
            f.Tamano = pt > 0 ? pt : (Documento.defaultFont().pointSizeF() > 0 ? Documento.defaultFont().pointSizeF() : 10);
            // Without a brush the colour stays invalid and no "\cf" is written, which leaves the
            // run in the reader's default colour.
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
    // Fin is the initial value, so a token returned at the end of the text already says so.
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

    // Takes one token and moves past it: "\b0 x" gives the control word "b" with parameter 0, then
    // the character "x". A backslash at the very end gives a symbol with a null character, which
    // the reader ignores.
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
                // "\'e9" gives 14 * 16 + 9 = 233. Without two hex digits the position stays just
                // after the quote, and what follows is read as ordinary text.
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
    // The next n characters as bytes (binary data), skipped.
    QByteArray Tomar(int n) {
        // A negative count takes nothing and one too large stops at the end of the text. Each
        // character gives one byte, so the data is exact only if every byte was brought into the
        // string as the character of the same number.
        const qsizetype m = std::min<qsizetype>(t_.size() - i_, std::max(0, n));
        QByteArray r = t_.mid(i_, m).toLatin1();
        i_ += m;
        return r;
    }

private:
    static bool EsLetra(QChar c) { return c.unicode() < 0x80 && c.isLetter(); }
    // Looks d characters ahead without moving; -1 means the end of the text or no hex digit.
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
        // A "-" with no digit behind it is no parameter: the position goes back so that the dash
        // is read as text.
        if (i_ > num && t_[i_ - 1] != QLatin1Char('-')) {
            k.HayParametro = true;
            // All digits are consumed but only the first ten characters count, sign included. A
            // value beyond int, such as 9999999999, gives 0.
            k.Parametro = t_.mid(num, std::min<qsizetype>(i_ - num, 10)).toInt();
        } else {
            i_ = num;
        }
        // Just one blank belongs to the word; a second one is text.
        if (i_ < t_.size() && t_[i_] == QLatin1Char(' ')) ++i_;  // the delimiting blank
    }

    // A reference, not a copy: the string must outlive the tokenizer.
    const QString& t_;
    qsizetype i_ = 0;
};

// Comparing sizes exactly works here because those read are whole numbers of half points, which a
// double holds without rounding.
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
        for (const QString& p : QStringLiteral("fonttbl stylesheet info object header headerl headerr headerf "
                                               "footer footerl footerr footerf footnote listtable listoverridetable "
                                               "rsidtbl generator xmlnstbl themedata colorschememapping latentstyles "
                                               "datastore fldinst filetbl revtbl pntext pntxta pntxtb nonshppict")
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
        // True only for the token right after "{" (or after "{\*"), since words such as "pict" or
        // "fonttbl" name a group's contents only in that place.
        bool inicioGrupo = false;
        for (TToken k = tokens_.Siguiente(); k.Tipo != TToken::Fin; k = tokens_.Siguiente()) {
            const bool eraInicio = inicioGrupo;
            // "{\*\word": the word still opens its group.
            inicioGrupo = k.Tipo == TToken::Abre ||
                          (eraInicio && k.Tipo == TToken::Simbolo && k.Car == QLatin1Char('*'));
            switch (k.Tipo) {
            // The new group starts as a copy of the one around it, so formats are inherited and
            // changes vanish at its "}". A brace also ends any skipping of fallback characters.
            case TToken::Abre: pila_.push_back(pila_.back()); saltar_ = 0; break;
            case TToken::Cierra:
                // The bottom entry is never popped, so pila_.back() stays valid even with more "}"
                // than "{".
                if (pila_.size() > 1) pila_.pop_back();
                saltar_ = 0;
                // Tested after the pop: a picture opened at depth 3 is finished when the depth
                // falls to 2, and TerminarImagen() then sees the state of the group around it.
                if (imagen_.Nivel > pila_.size()) TerminarImagen();
                break;
            case TToken::Control: PalabraControl(k, eraInicio); break;
            case TToken::Simbolo: Simbolo(k.Car, eraInicio); break;
            case TToken::Byte:
                if (!Saltado()) Texto(os::DecodificarCp1252(QByteArray(1, char(k.Valor))));
                break;
            case TToken::Caracter:
                if (EnImagen()) {
                    // Line breaks and other separators between the digits are dropped. Characters
                    // above 127 are passed as 0, because isxdigit accepts only values of an
                    // unsigned char.
                    if (std::isxdigit(k.Car.unicode() < 0x80 ? k.Car.unicode() : 0)) imagen_.Hex += char(k.Car.unicode());
                } else if (pila_.back().Colores) Color(k.Car);
                else if (k.Car != QLatin1Char('\r') && k.Car != QLatin1Char('\n') && !Saltado()) Texto(QString(k.Car));
                break;
            case TToken::Fin: break;
            }
        }
        if (imagen_.Nivel) TerminarImagen();  // a picture cut short keeps what it holds
        // Inserts the last run. Paragraph marks still waiting are dropped, so a final "\par"
        // leaves no empty block.
        Volcar();
    }

private:
    struct TEstado {
        TFormatoRtf Formato;
        bool Omitir = false;
        bool Colores = false;  // inside the colour table
        int Uc = 1;
    };
    // The picture group being read.
    struct TImagen {
        size_t Nivel = 0;  // depth of its group; 0: none
        QByteArray Tipo;   // blip kind: "pngblip", "jpegblip", "dibitmap", ...
        QByteArray Hex, Binario;
        int Ancho = 0, Alto = 0, AnchoMeta = 0, AltoMeta = 0, EscalaX = 100, EscalaY = 100;
    };

    // Depth 2 is the inside of the outermost group; text outside all braces is not part of the
    // document.
    bool EnDocumento() const { return pila_.size() >= 2 && !pila_.back().Omitir; }
    // Counts one fallback character off as a side effect, so it must be asked once per character.
    // Line breaks in the source are filtered out before the call and do not use up the count.
    bool Saltado() {
        if (saltar_ <= 0) return false;
        --saltar_;
        return true;
    }

    // The order matters. For "a\par b" the "a" is still pending when "b" arrives: NuevosParrafos()
    // inserts it, then the block, and only then does "b" become the pending text.
    void Texto(const QString& t) {
        if (!EnDocumento()) return;
        if (!pendiente_.isEmpty() && !MismoFormato(formato_, pila_.back().Formato)) Volcar();
        NuevosParrafos();
        formato_ = pila_.back().Formato;
        pendiente_ += t;
    }
    void NuevosParrafos() {
        while (parrafos_ > 0) {
            Volcar();
            cursor_.insertBlock();
            --parrafos_;
        }
    }
    // True only at the picture's own depth, so digits in a group nested inside it do not mix with
    // its data.
    bool EnImagen() const { return imagen_.Nivel != 0 && pila_.size() == imagen_.Nivel; }

    void EmpezarImagen() {
        // Inside a group left out (a fallback copy, a header) it is no picture of the document.
        const bool fuera = pila_.size() < 2 || pila_[pila_.size() - 2].Omitir;
        // Set whether or not the picture is kept, so that nothing in its group passes as text. The
        // test above looks at the parent's flag because "\*" may already have set this group's
        // own.
        pila_.back().Omitir = true;
        if (fuera || imagen_.Nivel) return;
        imagen_ = TImagen();
        imagen_.Nivel = pila_.size();
    }
    // The picture read, at the cursor when its group lies in the document.
    void TerminarImagen() {
        // The picture is moved out and the member reset first, so every early return below leaves
        // the reader ready for the next picture.
        TImagen im = std::move(imagen_);
        imagen_ = TImagen();
        if (!EnDocumento()) return;
        // Binary data takes precedence; hex digits are used only when there was none.
        QByteArray datos = im.Binario.isEmpty() ? QByteArray::fromHex(im.Hex) : im.Binario;
        QImage i;
        if (im.Tipo == "dibitmap") {
            // A bitmap without its file header: give it one.
            if (datos.size() >= 40) {
                const quint32 cabecera = quint8(datos[0]) | quint8(datos[1]) << 8 | quint8(datos[2]) << 16 |
                                         quint32(quint8(datos[3])) << 24;
                const quint32 colores = datos.size() >= 36 ? (quint8(datos[32]) | quint8(datos[33]) << 8) : 0;
                const quint16 bits = quint8(datos[14]) | quint8(datos[15]) << 8;
                // With no colour count given, up to 8 bits per pixel imply a full palette of
                // 4-byte entries: 8 bits give 256 * 4 = 1024 bytes.
                const quint32 paleta = (colores ? colores : (bits <= 8 ? 1u << bits : 0u)) * 4;
                // Pixels start after the 14-byte file header, the info header and the palette: 14
                // + 40 + 1024 = 1078 for 8 bits, 54 for 24 bits without a palette. The cap keeps a
                // huge header size from overflowing the sum.
                const quint32 desplazamiento = 14 + std::min<quint32>(cabecera, 1024) + paleta;
                QByteArray f("BM");
                // Writes the low byte first, as the BMP format requires, whatever the byte order
                // of the machine.
                auto n32 = [&f](quint32 v) {
                    for (int b = 0; b < 4; ++b) f += char((v >> (8 * b)) & 0xFF);
                };
                n32(quint32(14 + datos.size()));
                n32(0);
                n32(desplazamiento);
                i.loadFromData(f + datos, "BMP");
            }
        } else if (im.Tipo == "pngblip") {
            i.loadFromData(datos, "PNG");
        } else if (im.Tipo == "jpegblip") {
            i.loadFromData(datos, "JPG");
        }
        if (i.isNull()) i.loadFromData(datos);  // any other blip that is a picture file
        if (i.isNull()) return;
        // Needed besides NuevosParrafos(), which flushes only when a paragraph mark is waiting;
        // without it the picture would land before the text that precedes it.
        Volcar();
        NuevosParrafos();
        const QString nombre = QStringLiteral("rtf-imagen:%1").arg(++imagenes_);
        cursor_.document()->addResource(QTextDocument::ImageResource, QUrl(nombre), i);
        QTextImageFormat f;
        f.setName(nombre);
        const int goalW = im.AnchoMeta > 0 ? im.AnchoMeta : 0, goalH = im.AltoMeta > 0 ? im.AltoMeta : 0;
        // A goal of 1500 twips at a scale of 50 gives 1500 / 15 * 50 / 100 = 50 pixels. With
        // neither goal nor scale the width stays unset and the picture keeps its own.
        if (goalW > 0 || im.EscalaX != 100) f.setWidth((goalW > 0 ? goalW / 15.0 : i.width()) * im.EscalaX / 100.0);
        if (goalH > 0 || im.EscalaY != 100) f.setHeight((goalH > 0 ? goalH / 15.0 : i.height()) * im.EscalaY / 100.0);
        cursor_.insertImage(f);
    }
    void PalabraImagen(const TToken& k) {
        const QString& p = k.Palabra;
        const int v = k.Parametro;
        if (p == QLatin1String("picw")) imagen_.Ancho = v;
        else if (p == QLatin1String("pich")) imagen_.Alto = v;
        else if (p == QLatin1String("picwgoal")) imagen_.AnchoMeta = v;
        else if (p == QLatin1String("pichgoal")) imagen_.AltoMeta = v;
        else if (p == QLatin1String("picscalex") && v > 0) imagen_.EscalaX = v;
        else if (p == QLatin1String("picscaley") && v > 0) imagen_.EscalaY = v;
        else if (p == QLatin1String("bin") && k.HayParametro) imagen_.Binario += tokens_.Tomar(v);
        else if (p.endsWith(QLatin1String("blip")) || p == QLatin1String("dibitmap") || p == QLatin1String("wbitmap") ||
                 p == QLatin1String("wmetafile") || p == QLatin1String("macpict"))
            imagen_.Tipo = p.toLatin1();
    }

    void Volcar() {
        if (pendiente_.isEmpty()) return;
        // Uses the format noted when the text was gathered; the current group's may have changed
        // since.
        cursor_.insertText(pendiente_, FormatoTexto(formato_));
        pendiente_.clear();
    }
    // A paragraph mark: the next text starts a new block; a last one adds
    // no empty block.
    void Parrafo() {
        // Marks are only counted here. "a\par\par b" makes two blocks when "b" arrives, which
        // leaves one empty paragraph between them.
        if (EnDocumento()) ++parrafos_;
    }

    void Color(QChar c) {
        if (c != QLatin1Char(';')) return;
        // Each ";" closes an entry. In "{\colortbl;\red255\green0\blue0;}" the first adds an
        // invalid colour as entry 0 and the second adds red as entry 1, the one "\cf1" picks.
        colores_ << (hayColor_ ? QColor(rojo_, verde_, azul_) : QColor());
        rojo_ = verde_ = azul_ = 0;
        hayColor_ = false;
    }

    // The order of the tests is part of the logic: a picture's words first, then words that open a
    // group, then colour components, and formats last. So a format word inside a picture changes
    // no text format.
    void PalabraControl(const TToken& k, bool inicio) {
        TEstado& e = pila_.back();
        const QString& p = k.Palabra;
        // A toggle word alone switches on, and with parameter 0 off: "\b" and "\b0".
        const bool activa = !k.HayParametro || k.Parametro != 0;
        if (EnImagen()) {
            PalabraImagen(k);
        } else if (inicio && p == QLatin1String("pict")) {
            EmpezarImagen();
        } else if (inicio && p == QLatin1String("shppict")) {
            // "{\*\shppict{\pict ...}}": the picture itself, the "\*" notwithstanding.
            e.Omitir = pila_.size() < 2 || pila_[pila_.size() - 2].Omitir;
        } else if (inicio && p == QLatin1String("colortbl")) {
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
            // An index outside the table gives an invalid colour, which means the default. The
            // table must have been read before the text that uses it.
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
            // Undoes the signed form: -3 becomes 65533. The two halves of a surrogate pair come as
            // two words and join again in the pending text.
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
            // Leaves the group out for now; "shppict" as its next word takes this back.
            if (inicio) pila_.back().Omitir = true;
            return;
        }
        // An escaped symbol counts as one fallback character. A backslash before "\r\n" makes one
        // paragraph, not two: the "\r" is the symbol, and the "\n" then comes as a plain character
        // and is ignored.
        if (Saltado()) return;
        if (s == QLatin1Char('\\') || s == QLatin1Char('{') || s == QLatin1Char('}')) Texto(QString(s));
        else if (s == QLatin1Char('~')) Texto(QString(QChar(0x00A0)));
        else if (s == QLatin1Char('_')) Texto(QStringLiteral("-"));
        else if (s == QLatin1Char('\n') || s == QLatin1Char('\r')) Parrafo();
    }

    TTokensRtf tokens_;
    QTextCursor cursor_;
    // Starts with one state, so there is a current one before the first "{".
    std::vector<TEstado> pila_{TEstado{}};
    QVector<QColor> colores_;
    int rojo_ = 0, verde_ = 0, azul_ = 0;
    bool hayColor_ = false;
    TImagen imagen_;
    int imagenes_ = 0;   // pictures read, naming their resources
    int saltar_ = 0;     // fallback characters still to skip after \uN
    int parrafos_ = 0;   // paragraph marks not yet followed by text
    QString pendiente_;  // text of one format not yet inserted
    // The format of pendiente_, which may differ from that of the current group.
    TFormatoRtf formato_;
};

}  // namespace

void DocumentoDeRtf(const QString& Rtf, QTextDocument& Documento) {
    Documento.clear();
    // The reader keeps a reference to Rtf but lives only for this statement, so the string
    // outlasts it.
    TLectorDocumento(Rtf, Documento).Leer();
}

}  // namespace vkt::ui
