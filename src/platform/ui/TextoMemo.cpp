/*
 * Turns a stored memo into plain text by reading rich text once from left to right, with no syntax
 * tree. A stack of group states follows the braces, and its top entry decides whether what is read
 * counts as text. Characters go straight to the output, while hexadecimal bytes wait in a buffer
 * that must be emptied before anything else is appended, or the order of the text would change.
 * TextoPlanoMemo is the entry that chooses between this reading and returning the memo untouched.
 */
#include "platform/ui/TextoMemo.h"

#include "platform/os/Cp1252.h"

#include <QSet>
#include <vector>

namespace vkt::ui {

namespace {

// Destinations whose contents are not text of the document.
const QSet<QString>& DestinosOmitidos() {
    static const QSet<QString> d = {
        QStringLiteral("fonttbl"),     QStringLiteral("colortbl"),     QStringLiteral("stylesheet"),
        QStringLiteral("info"),        QStringLiteral("pict"),         QStringLiteral("object"),
        QStringLiteral("header"),      QStringLiteral("headerl"),      QStringLiteral("headerr"),
        QStringLiteral("headerf"),     QStringLiteral("footer"),       QStringLiteral("footerl"),
        QStringLiteral("footerr"),     QStringLiteral("footerf"),      QStringLiteral("footnote"),
        QStringLiteral("listtable"),   QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"),
        QStringLiteral("generator"),   QStringLiteral("xmlnstbl"),     QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"), QStringLiteral("datastore"),
        QStringLiteral("fldinst"),     QStringLiteral("filetbl"),      QStringLiteral("revtbl"),
        QStringLiteral("author"),      QStringLiteral("operator"),     QStringLiteral("title"),
        QStringLiteral("subject"),     QStringLiteral("keywords"),     QStringLiteral("comment"),
        QStringLiteral("doccomm"),     QStringLiteral("bkmkstart"),    QStringLiteral("bkmkend"),
        QStringLiteral("pntext"),      QStringLiteral("pntxta"),       QStringLiteral("pntxtb"),
        QStringLiteral("mmathPr"),     QStringLiteral("wgrffmtfilter"), QStringLiteral("pgdsctbl"),
    };
    return d;
}

// Only ASCII letters form control words. QChar::isLetter would also take accented letters, so text
// right after a word could be swallowed into its name.
bool EsLetra(QChar c) { return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')); }
bool EsDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int ValorHex(QChar c) {
    if (EsDigito(c)) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return -1;
}

// State of one open group. An opening brace copies it, so inner groups inherit both values, and
// the closing brace drops the copy, which brings back the outer group's values.
struct Estado {
    bool Omitir = false;  // inside a destination that is not text
    int Uc = 1;           // fallback characters after \uN
};

}  // namespace

// The comparison is case-sensitive and looks only at the start; a memo with this mark further on
// counts as plain text.
bool EsTextoRtf(const QString& Texto) {
    qsizetype i = 0;
    while (i < Texto.size() && Texto[i].isSpace()) ++i;
    return QStringView(Texto).mid(i).startsWith(QLatin1String("{\\rtf"));
}

QString TextoDeRtf(const QString& Rtf) {
    QString salida;
    QByteArray bytes;  // \'hh bytes waiting to be decoded together
    auto volcarBytes = [&] {
        if (!bytes.isEmpty()) {
            salida += os::DecodificarCp1252(bytes);
            bytes.clear();
        }
    };
    // The base state stands for what lies outside any group and is never popped, so back() is
    // always valid and a size of 2 or more means that a group is open.
    std::vector<Estado> pila{Estado{}};
    auto emitir = [&](const QString& t, const Estado& e) {
        if (e.Omitir || pila.size() < 2) return;  // nothing outside the document's group is text
        volcarBytes();
        salida += t;
    };

    int saltar = 0;  // fallback characters still to skip after \uN
    const qsizetype n = Rtf.size();
    qsizetype i = 0;
    bool inicioGrupo = false;  // the previous token opened a group
    while (i < n) {
        const QChar c = Rtf[i];
        // Taken again on each turn, because push_back may move the states and leave an older
        // reference dangling.
        Estado& e = pila.back();
        if (c == QLatin1Char('{')) {
            volcarBytes();
            pila.push_back(pila.back());
            inicioGrupo = true;
            // A brace ends the skipping of fallback characters, even if fewer than announced were
            // found.
            saltar = 0;
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            volcarBytes();
            // An unmatched closing brace leaves the base state in place.
            if (pila.size() > 1) pila.pop_back();
            inicioGrupo = false;
            saltar = 0;
            ++i;
            continue;
        }
        // Remembers whether this token comes right after the opening brace, since the flag is
        // cleared for the next one. Destination words and \* count only in that position.
        const bool eraInicio = inicioGrupo;
        inicioGrupo = false;
        if (c == QLatin1Char('\\')) {
            // A lone backslash at the very end has no symbol to read; the bytes still pending are
            // decoded after the loop.
            if (i + 1 >= n) break;
            const QChar s = Rtf[i + 1];
            if (EsLetra(s)) {
                qsizetype j = i + 1;
                while (j < n && EsLetra(Rtf[j])) ++j;
                const QString palabra = Rtf.mid(i + 1, j - i - 1);
                bool hayParametro = false;
                int parametro = 0;
                qsizetype k = j;
                bool negativo = false;
                if (k < n && Rtf[k] == QLatin1Char('-')) {
                    negativo = true;
                    ++k;
                }
                qsizetype inicioNum = k;
                while (k < n && EsDigito(Rtf[k])) ++k;
                // j moves past the number only if there are digits, so in "\par-x" the hyphen
                // stays as text. Nine digits at most are converted, because 999999999 still fits
                // in an int; the remaining digits are consumed but ignored.
                if (k > inicioNum) {
                    hayParametro = true;
                    parametro = Rtf.mid(inicioNum, k - inicioNum).left(9).toInt();
                    if (negativo) parametro = -parametro;
                    j = k;
                }
                // Just one blank is taken: in "\b  x" the second one is text.
                if (j < n && Rtf[j] == QLatin1Char(' ')) ++j;  // the delimiting blank belongs to the word
                i = j;

                if (palabra == QLatin1String("u") && hayParametro) {
                    int cp = parametro < 0 ? parametro + 65536 : parametro;
                    if (!e.Omitir && pila.size() >= 2) {
                        volcarBytes();
                        salida += QChar(char16_t(cp));
                    }
                    saltar = e.Uc;
                    continue;
                }
                if (palabra == QLatin1String("uc") && hayParametro) {
                    e.Uc = parametro < 0 ? 0 : parametro;
                    continue;
                }
                // Skipping lasts until this group closes and covers the groups nested in it. The
                // same word in the middle of a group is treated as an ordinary one and adds
                // nothing.
                if (DestinosOmitidos().contains(palabra) && eraInicio) {
                    e.Omitir = true;
                    continue;
                }
                // Control words not listed here add nothing, so formatting disappears while the
                // text around it stays.
                if (palabra == QLatin1String("par") || palabra == QLatin1String("line") ||
                    palabra == QLatin1String("sect") || palabra == QLatin1String("page"))
                    emitir(QStringLiteral("\n"), e);
                else if (palabra == QLatin1String("tab"))
                    emitir(QStringLiteral("\t"), e);
                else if (palabra == QLatin1String("emdash"))
                    emitir(QString(QChar(0x2014)), e);
                else if (palabra == QLatin1String("endash"))
                    emitir(QString(QChar(0x2013)), e);
                else if (palabra == QLatin1String("bullet"))
                    emitir(QString(QChar(0x2022)), e);
                else if (palabra == QLatin1String("lquote"))
                    emitir(QString(QChar(0x2018)), e);
                else if (palabra == QLatin1String("rquote"))
                    emitir(QString(QChar(0x2019)), e);
                else if (palabra == QLatin1String("ldblquote"))
                    emitir(QString(QChar(0x201C)), e);
                else if (palabra == QLatin1String("rdblquote"))
                    emitir(QString(QChar(0x201D)), e);
                else if (palabra == QLatin1String("bin") && hayParametro)
                    i = qMin(n, i + qMax(0, parametro));  // binary data is never text
                continue;
            }
            // Control symbols.
            i += 2;
            if (s == QLatin1Char('\'')) {
                const int a = i < n ? ValorHex(Rtf[i]) : -1;
                const int b = i + 1 < n ? ValorHex(Rtf[i + 1]) : -1;
                if (a >= 0 && b >= 0) {
                    i += 2;
                    if (saltar > 0)
                        --saltar;
                    else if (!e.Omitir && pila.size() >= 2)
                        bytes.append(char(a * 16 + b));
                }
                continue;
            }
            if (s == QLatin1Char('*')) {
                if (eraInicio) e.Omitir = true;
                continue;
            }
            // A control symbol also counts as one fallback character, so it is consumed here
            // before it can add text.
            if (saltar > 0) {
                --saltar;
                continue;
            }
            if (s == QLatin1Char('\\') || s == QLatin1Char('{') || s == QLatin1Char('}'))
                emitir(QString(s), e);
            else if (s == QLatin1Char('~'))
                emitir(QString(QChar(0x00A0)), e);
            else if (s == QLatin1Char('_'))
                emitir(QStringLiteral("-"), e);
            else if (s == QLatin1Char('\n') || s == QLatin1Char('\r'))
                emitir(QStringLiteral("\n"), e);  // "\" before a line end is \par
            // \- (optional hyphen), \| and \: add nothing.
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {  // line ends of the source are not text
            ++i;
            continue;
        }
        if (saltar > 0) {
            --saltar;
            ++i;
            continue;
        }
        emitir(QString(c), e);
        ++i;
    }
    // Input cut off before its closing brace can still have bytes waiting.
    volcarBytes();
    // Removes a single line break: "uno\par\par" inside a group ends as "uno" and one "\n", so
    // blank lines at the end are kept except for the last mark.
    if (salida.endsWith(QLatin1Char('\n'))) salida.chop(1);
    return salida;
}

QString TextoPlanoMemo(const QString& Almacenado) {
    return EsTextoRtf(Almacenado) ? TextoDeRtf(Almacenado) : Almacenado;
}

}  // namespace vkt::ui
