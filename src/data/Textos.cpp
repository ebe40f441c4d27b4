/*
 * Cuts, pads, splits and joins texts, rounds amounts, and converts numbers to text and back. Many
 * functions come in pairs: one writes into an argument and the other calls it and returns the
 * result. For number output, FormatoGeneral gives plain digits, PartirNumero separates whole part
 * and decimals, and padding and grouping work on the unsigned whole part before the sign is put
 * back. Redondear goes first where an amount must be settled to its decimals. The regional marks
 * are read at the time of each call, so the same number can give another text after those settings
 * change.
 */
#include "data/Textos.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/db/DataSet.h"
#include "platform/os/Regional.h"

namespace vkt {

namespace {

const QChar kProtegido(0x00FF);

// Non-overlapping occurrences of sep in texto, left to right.
QList<qsizetype> Posiciones(const QString& texto, const QString& sep) {
    QList<qsizetype> r;
    // An empty separator would match at every position without moving forward, and the loop below
    // would not end. Callers therefore see an empty separator as one that does not occur.
    if (sep.isEmpty()) return r;
    qsizetype i = texto.indexOf(sep);
    while (i >= 0) {
        r.append(i);
        // The search resumes after the whole match: "aa" in "aaa" is found at 0 only.
        i = texto.indexOf(sep, i + sep.size());
    }
    return r;
}

// Digits left-padded with "0" to n characters, or cut to their first n.
QString CerosIzquierda(const QString& digitos, int n) {
    if (n <= 0) return digitos;
    if (digitos.size() > n) return digitos.left(n);
    return QString(n - digitos.size(), QLatin1Char('0')) + digitos;
}

// Splits a number text (without sign) at the first mark.
void PartirNumero(const QString& texto, QChar marca, QString& entero, QString& decimales) {
    const qsizetype p = texto.indexOf(marca);
    if (p < 0) {
        entero = texto;
        decimales.clear();
    } else {
        entero = texto.left(p);
        decimales = texto.mid(p + 1);
    }
}

// A real written with the given mark: blanks around, optional sign, digits
// with optional decimals, optional exponent.
bool LeerReal(const QString& texto, QChar marca, double& valor) {
    // The text is rewritten with "." as its mark while its form is checked, and valor is written
    // only on success, so a caller's default survives a failure.
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    QString normal;
    normal.reserve(t.size());
    qsizetype i = 0;
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) normal.append(t[i++]);
    int digitos = 0;
    while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) normal.append(t[i++]), ++digitos;
    if (i < t.size() && t[i] == marca) {
        normal.append(QLatin1Char('.'));
        ++i;
        while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) normal.append(t[i++]), ++digitos;
    }
    // Digits on either side of the mark are enough, so ",5" passes this test; a sign or a mark
    // alone does not.
    if (digitos == 0) return false;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        normal.append(QLatin1Char('e'));
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) normal.append(t[i++]);
        int exp = 0;
        while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) normal.append(t[i++]), ++exp;
        if (exp == 0) return false;
    }
    // Anything left over rejects the whole text: "12 kg" fails, and so does "1.234,5" read with
    // ",", because grouping marks are not accepted.
    if (i != t.size()) return false;
    bool ok = false;
    const double v = normal.toDouble(&ok);  // fixed "." format, independent of any locale
    if (!ok || !std::isfinite(v)) return false;
    valor = v;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- texts

void RellenarDerecha(const QString& Texto, int n, QString& Resultado) {
    // The result is exactly n characters long, as fixed-width fields need: "AB" with 4 gives "AB"
    // and two blanks, and "ABCDE" with 4 gives "ABCD".
    if (n <= 0)
        Resultado.clear();
    else if (Texto.size() >= n)
        Resultado = Texto.left(n);
    else
        Resultado = Texto + QString(n - Texto.size(), QLatin1Char(' '));
}
QString RellenarDerecha(const QString& Texto, int n) {
    QString r;
    RellenarDerecha(Texto, n, r);
    return r;
}

void CopiaIzquierda(const QString& Texto, int n, QString& Resultado) {
    Resultado = n <= 0 ? QString() : Texto.left(n);
}
QString CopiaIzquierda(const QString& Texto, int n) {
    QString r;
    CopiaIzquierda(Texto, n, r);
    return r;
}

void CopiaDesde(const QString& Texto, int Desde, int n, QString& Resultado) {
    // Positions count from 1, and anything lower is taken as 1. A length of 0 means up to the end:
    // from "ABCDE", start 2 gives "BCD" with length 3 and "BCDE" with length 0. A negative length
    // gives "".
    const qsizetype inicio = Desde < 1 ? 0 : qsizetype(Desde) - 1;
    if (n < 0 || inicio >= Texto.size())
        Resultado.clear();
    else
        Resultado = n == 0 ? Texto.mid(inicio) : Texto.mid(inicio, n);
}
QString CopiaDesde(const QString& Texto, int Desde, int n) {
    QString r;
    CopiaDesde(Texto, Desde, n, r);
    return r;
}

void AnadirEspacios(int n, QString& Texto) { AnadirCaracteres(QLatin1Char(' '), n, Texto); }

void AnadirCaracteres(QChar Caracter, int n, QString& Texto) {
    // Texto is replaced, not extended: whatever it held before is lost, and n of 0 or less leaves
    // it empty.
    Texto = n <= 0 ? QString() : QString(n, Caracter);
}

void QuitarSeparadores(const QString& Texto, QString& Resultado) {
    // The result is built apart, so Texto and Resultado may be the same string.
    QString r;
    r.reserve(Texto.size());
    for (const QChar c : Texto)
        if (c != QLatin1Char('/') && c != QLatin1Char('.') && c != QLatin1Char('-')) r.append(c);
    Resultado = r;
}
QString QuitarSeparadores(const QString& Texto) {
    QString r;
    QuitarSeparadores(Texto, r);
    return r;
}

void ReemplazarTexto(const QString& Texto, const QString& Buscado, const QString& Nuevo, QString& Resultado) {
    if (Buscado.isEmpty()) {
        Resultado = Texto;
        return;
    }
    QString r;
    qsizetype desde = 0;
    // All positions come from the original text, so what Nuevo brings in is not searched again:
    // replacing "a" by "ab" in "aa" gives "abab" and ends.
    for (const qsizetype p : Posiciones(Texto, Buscado)) {
        r += QStringView(Texto).mid(desde, p - desde);
        r += Nuevo;
        desde = p + Buscado.size();
    }
    r += QStringView(Texto).mid(desde);
    Resultado = r;
}
QString ReemplazarTexto(const QString& Texto, const QString& Buscado, const QString& Nuevo) {
    QString r;
    ReemplazarTexto(Texto, Buscado, Nuevo, r);
    return r;
}

void AnadirBarraFinal(const QString& Ruta, QString& Resultado) {
    // An empty path stays empty; with a bar added it would turn into the root of the drive.
    if (Ruta.isEmpty() || Ruta.endsWith(QLatin1Char('\\')))
        Resultado = Ruta;
    else
        Resultado = Ruta + QLatin1Char('\\');
}
QString AnadirBarraFinal(const QString& Ruta) {
    QString r;
    AnadirBarraFinal(Ruta, r);
    return r;
}

int ContarElementos(const QString& Texto, const QString& Separador, bool ContarVacio) {
    const auto pos = Posiciones(Texto, Separador);
    // Separators inside the text always count, so "a;;b" has three items. Only the item after the
    // last separator is in doubt: "a;b;" has two, or three with ContarVacio, and an empty text has
    // none, or one with ContarVacio.
    const qsizetype finUltimo = pos.isEmpty() ? 0 : pos.last() + Separador.size();
    const bool ultimoLleno = finUltimo < Texto.size();
    return int(pos.size()) + ((ultimoLleno || ContarVacio) ? 1 : 0);
}

void ExtraerElemento(const QString& Texto, const QString& Separador, int i, QString& Resultado) {
    // Resultado is cleared before Texto is read, so the two must not be the same string.
    Resultado.clear();
    if (i < 0) return;
    const auto pos = Posiciones(Texto, Separador);
    // Items count from 0, and n separators make n + 1 items. A position past the last gives "",
    // which the caller cannot tell from an empty item.
    if (i > pos.size()) return;
    // Item i lies between separators i - 1 and i. In "a;b;c" the separators are at 1 and 3, so
    // item 1 starts at 2, ends before 3 and is "b".
    const qsizetype inicio = i == 0 ? 0 : pos[i - 1] + Separador.size();
    const qsizetype fin = i < pos.size() ? pos[i] : Texto.size();
    Resultado = Texto.mid(inicio, fin - inicio);
}
QString ExtraerElemento(const QString& Texto, const QString& Separador, int i) {
    QString r;
    ExtraerElemento(Texto, Separador, i, r);
    return r;
}

void DividirElementos(const QString& Texto, const QString& Separador, const QString& Comillas, QStringList& Lista) {
    Lista.clear();
    // Quote marks: each opening one with a closing partner protects what lies
    // between them; every quote mark is removed, an unpaired last one too.
    const auto comillas = Posiciones(Texto, Comillas);
    QString pieza;
    qsizetype q = 0;  // next quote mark
    qsizetype i = 0;
    while (i < Texto.size()) {
        // Quote marks are looked at before separators, so a separator between two marks stays in
        // the piece: a;"b;c";d split at ";" gives a, then b;c, then d.
        if (q < comillas.size() && i == comillas[q]) {
            const bool abre = q % 2 == 0;
            i += Comillas.size();
            if (abre && q + 1 < comillas.size()) {
                // Copy up to the closing mark untouched.
                const qsizetype cierre = comillas[q + 1];
                pieza += QStringView(Texto).mid(i, cierre - i);
                i = cierre + Comillas.size();
                q += 2;
            } else {
                // A mark without a partner is dropped and protects nothing; the separators after
                // it split as usual.
                ++q;
            }
            continue;
        }
        if (!Separador.isEmpty() && QStringView(Texto).mid(i).startsWith(Separador)) {
            Lista.append(pieza);
            pieza.clear();
            i += Separador.size();
            // Quote marks inside a separator are not marks.
            while (q < comillas.size() && comillas[q] < i) ++q;
            continue;
        }
        pieza.append(Texto[i]);
        ++i;
    }
    // An empty last piece is not added, so "a;b;" gives two items, as ContarElementos counts them
    // without ContarVacio. Empty pieces before a separator are kept.
    if (!pieza.isEmpty()) Lista.append(pieza);
}
QStringList DividirElementos(const QString& Texto, const QString& Separador, const QString& Comillas) {
    QStringList r;
    DividirElementos(Texto, Separador, Comillas, r);
    return r;
}

void DividirTextoLineas(const QString& Texto, int Ancho, int n, QStringList& Lineas) {
    Lineas.clear();
    if (n <= 0) return;
    // The list has n entries whatever the length of the text, so callers can index all n lines;
    // unused ones stay empty.
    for (int k = 0; k < n; ++k) Lineas.append(QString());
    const qsizetype ancho = qMax(0, Ancho);
    QString resto = Texto;
    // Text still left after n lines is dropped. The bound on k also ends the loop when the width
    // is 0 and nothing can be cut from resto.
    for (int k = 0; k < n && !resto.isEmpty(); ++k) {
        if (resto.size() <= ancho) {
            Lineas[k] = resto;
            return;
        }
        // The search starts at position ancho, one past the last character that fits, so a word
        // ending exactly at the width stays whole: "uno dos tres" at width 7 gives "uno dos" and
        // "tres".
        const qsizetype blanco = resto.lastIndexOf(QLatin1Char(' '), ancho);
        if (blanco >= 0) {
            Lineas[k] = resto.left(blanco);
            // The blank at the break belongs to neither line.
            resto = resto.mid(blanco + 1);
        } else {
            Lineas[k] = resto.left(ancho);
            // A word longer than the width is cut at the width, with nothing removed.
            resto = resto.mid(ancho);
        }
    }
}

void AnteponerPrefijoCondicion(const QString& Condicion, const QString& Prefijo, QString& Resultado) {
    if (Condicion.isEmpty()) {
        Resultado.clear();
        return;
    }
    // Prefijo after each occurrence of marca not followed by "(".
    auto tras = [&](const QString& texto, const QString& marca) {
        QString r;
        qsizetype desde = 0;
        for (const qsizetype p : Posiciones(texto, marca)) {
            const qsizetype fin = p + marca.size();
            r += QStringView(texto).mid(desde, fin - desde);
            // Before another "(" the prefix waits for the innermost one, so "((A=1" becomes
            // "((T.A=1" and not "(T.(T.A=1".
            if (fin >= texto.size() || texto[fin] != QLatin1Char('(')) r += Prefijo;
            desde = fin;
        }
        r += QStringView(texto).mid(desde);
        return r;
    };
    // The three passes run one on the result of the other. With prefix "T.", "(COD=1 AND TIP=2) OR
    // ALM=3" gets it after "(", then after " OR ", then after "AND ", and ends as "(T.COD=1 AND
    // T.TIP=2) OR T.ALM=3". The search is case-sensitive, so the operators must be in capitals.
    QString r = tras(Condicion, QStringLiteral("("));
    r = tras(r, QStringLiteral(" OR "));
    r = tras(r, QStringLiteral("AND "));
    // A condition that does not open with "(" has its first field name at the very start, where no
    // pass has put the prefix.
    if (!r.startsWith(QLatin1Char('('))) r.prepend(Prefijo);
    Resultado = r;
}
QString AnteponerPrefijoCondicion(const QString& Condicion, const QString& Prefijo) {
    QString r;
    AnteponerPrefijoCondicion(Condicion, Prefijo, r);
    return r;
}

QString EnumerarTextos(const QStringList& Elementos, int Maximo) {
    // Three texts with a Maximo of 2 read "a, b y 1 más"; a Maximo of 0 or less sets no limit and
    // gives "a, b y c".
    if (Elementos.size() > Maximo && Maximo > 0)
        return Elementos.mid(0, Maximo).join(QStringLiteral(", ")) +
               QString::fromUtf8(" y %1 más").arg(Elementos.size() - Maximo);
    if (Elementos.size() <= 1) return Elementos.join(QString());
    return Elementos.mid(0, Elementos.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + Elementos.last();
}

bool TieneValor(const QVariant& Valor) {
    if (!Valor.isValid() || Valor.isNull()) return false;
    switch (Valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // Zero counts as no value for the integer types listed here only; a real 0.0 falls to the
        // default case and counts as a value.
        return Valor.toLongLong() != 0;
    case QMetaType::QString: {
        // Blanks and control characters alone are no value.
        for (const QChar c : Valor.toString())
            if (c.unicode() > 0x20) return true;
        return false;
    }
    default:
        return true;
    }
}

// ---------------------------------------------------------------- numbers

void NumeroConCeros(int Valor, int n, QString& Texto) {
    const QString plano = QString::number(Valor);
    // A number that is too long keeps its first n characters, so 12345 in 3 gives "123"; n of 0 or
    // less gives the plain number.
    if (n <= 0 || plano.size() >= n) {
        Texto = n <= 0 ? plano : plano.left(n);
        return;
    }
    // The zeros go between the sign and the digits, and the sign takes one of the n places: -5 in
    // 4 is "-005".
    if (Valor < 0)
        Texto = QLatin1Char('-') + QString(n - plano.size(), QLatin1Char('0')) + plano.mid(1);
    else
        Texto = QString(n - plano.size(), QLatin1Char('0')) + plano;
}
QString NumeroConCeros(int Valor, int n) {
    QString r;
    NumeroConCeros(Valor, n, r);
    return r;
}

int ValorEntero(const QString& Texto) {
    qsizetype i = 0;
    while (i < Texto.size() && Texto[i] == QLatin1Char(' ')) ++i;
    qsizetype inicio = i;
    if (i < Texto.size() && (Texto[i] == QLatin1Char('+') || Texto[i] == QLatin1Char('-'))) ++i;
    const qsizetype primerDigito = i;
    while (i < Texto.size() && Texto[i] >= QLatin1Char('0') && Texto[i] <= QLatin1Char('9')) ++i;
    // The whole text must be the number. Leading blanks are allowed but trailing ones are not, so
    // "12 " and "12A" both give 0, as does a lone sign.
    if (i == primerDigito || i != Texto.size()) return 0;
    bool ok = false;
    const qlonglong v = QStringView(Texto).mid(inicio).toLongLong(&ok);
    // A number outside the range of int gives 0 instead of a wrapped value.
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return 0;
    return int(v);
}

double ValorReal(const QString& Texto) {
    double v = 0;
    // Unreadable text and a written zero both give 0; a caller that must tell them apart needs
    // LeerReal.
    return LeerReal(Texto, os::Regional().SeparadorDecimal, v) ? v : 0.0;
}

double ValorDecimalSOAP(const QVariant& Valor) {
    if (!Valor.isValid() || Valor.isNull()) return 0;
    switch (Valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const double v = Valor.toDouble();
        return std::isfinite(v) ? v : 0.0;
    }
    default: {
        double v = 0;
        // Text is read with "." whatever the regional mark is, so "12.5" gives 12.5 and "12,5"
        // gives 0.
        return LeerReal(Valor.toString(), QLatin1Char('.'), v) ? v : 0.0;
    }
    }
}

namespace {

// The rounding of values far from the plain case, through their shortest
// decimal text; kept apart so that the common path stays a leaf.
[[gnu::noinline]] double RedondearPorTexto(int n, double x) {
    // The decimal value the user sees is the shortest text that reads back as
    // x; that text is rounded digit by digit, so a binary form just below a
    // half (1.005 is 1.00499999...) still rounds as the half it stands for.
    char buffer[400];
    // The fixed form of any finite double fits the buffer: the largest has 309 whole digits and
    // the smallest take fewer than 350 characters.
    const auto fin = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::fixed);
    if (fin.ec != std::errc()) return x;
    const std::string texto(buffer, fin.ptr);
    const std::size_t punto = texto.find('.');
    if (punto == std::string::npos) return x;  // already whole
    const std::size_t nDecimales = texto.size() - punto - 1;
    // This test also guarantees that the digit read below, at position n after the point, exists.
    if (nDecimales <= std::size_t(n)) return x;  // no more decimals than asked
    // The digits are kept without the point so that a carry crosses it freely. For 1.005 and n = 2
    // they are "100", the next digit is "5", and the result is "101", read back as 1.01.
    std::string cifras = texto.substr(0, punto) + texto.substr(punto + 1, std::size_t(n));
    const bool sube = texto[punto + 1 + std::size_t(n)] >= '5';
    if (sube) {
        std::size_t i = cifras.size();
        while (i > 0) {
            --i;
            if (cifras[i] == '9') {
                cifras[i] = '0';
            } else {
                ++cifras[i];
                break;
            }
            // A carry out of the first digit makes the number one digit longer: 9.995 to two
            // decimals goes from "999" through "000" to "1000".
            if (i == 0) cifras.insert(cifras.begin(), '1');
        }
    }
    // The point is placed by counting n digits from the right, so the extra digit of a carry falls
    // in the whole part: "1000" with n = 2 is 10.00.
    std::string resultado = cifras.substr(0, cifras.size() - std::size_t(n));
    if (n > 0) resultado += '.' + cifras.substr(cifras.size() - std::size_t(n));
    double r = 0;
    std::from_chars(resultado.data(), resultado.data() + resultado.size(), r);  // correctly rounded
    if (r == 0) return 0.0;  // never a negative zero
    return x < 0 ? -r : r;
}

}  // namespace

double Redondear(int n, double x) {
    // Infinities and NaN come back unchanged, and a negative zero becomes a plain one.
    if (!std::isfinite(x) || x == 0) return x == 0 ? 0.0 : x;
    if (n < 0) n = 0;
    // Most values are far from a half at the digit asked for: scaled, their
    // rounding is plain, and the quotient of the whole result by the power of
    // ten is the double nearest to the decimal, as the text path reads it.
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    // The table of powers ends at 1e8, so this bound must move together with it.
    if (n <= 8) {
        const double y = std::fabs(x) * kPotencias[n];
        // Below 1e9 neighbouring doubles lie about 1.2e-7 apart or closer, so the error of scaling
        // stays well inside the 1e-6 margin tested below. A higher limit would need a wider
        // margin.
        if (y < 1e9) {
            const double entero = std::floor(y), resto = y - entero;
            if (std::fabs(resto - 0.5) > 1e-6) {
                // For 2.346 and n = 2, y is 234.6 and the remainder 0.6, so the result is 235 /
                // 100 = 2.35. The sign is put back afterwards, so halves round away from zero on
                // both sides.
                const double r = (resto > 0.5 ? entero + 1 : entero) / kPotencias[n];
                if (r == 0) return 0.0;  // never a negative zero
                return x < 0 ? -r : r;
            }
            // Near a half: the decimal the user sees is the half itself when
            // the double nearest to it is x, and lies on the side of the half
            // x lies on otherwise (the quotients of whole numbers below 2^53
            // by a power of ten are the doubles nearest to those decimals).
            const double mitad = (2 * entero + 1) / (2 * kPotencias[n]);
            // For 1.005 and n = 2, entero is 100 and mitad is 201 / 200, the same double as x, so
            // it rounds up to 1.01 although x scaled may fall just short of 100.5.
            const double r = (std::fabs(x) >= mitad ? entero + 1 : entero) / kPotencias[n];
            if (r == 0) return 0.0;
            return x < 0 ? -r : r;
        }
    }
    // Values with more than 8 decimals asked for, or too large once scaled, take the slower path
    // through text.
    return RedondearPorTexto(n, x);
}

int RedondearArriba(double x) {
    // Only NaN differs from itself; it gives 0.
    if (!(x == x)) return 0;
    const double c = std::ceil(x);
    // The limits are applied before the conversion, because converting a double outside the range
    // of int is undefined. Within range, 2.1 gives 3 and -2.7 gives -2.
    if (c >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (c <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(c);
}

void SepararDecimales(qint64& Entero, int& Decimales, double x) {
    // Both parts come from the amount rounded to cents, so 1.995 is 2 and 0,
    // never 2 and 99.
    const double r = Redondear(2, x);
    // Past 2^63 (or not a number) there is no integer part to give.
    if (!(std::fabs(r) < 9223372036854775808.0))
        throw db::ErrorBD(QString::fromUtf8("Importe fuera de rango"));
    // Entero carries the sign and Decimales does not: -12.5 gives -12 and 50. For -0.5 the parts
    // are 0 and 50, so a caller that needs the sign must take it from the amount, as
    // ImporteFormatoFijo does.
    Entero = qint64(std::trunc(r));
    QString entero, decimales;
    QString texto = FormatoGeneral(r, 15, QLatin1Char(','));
    texto.remove(QLatin1Char('-'));
    // The mark is a fixed "," used in both steps, so the regional settings play no part here.
    PartirNumero(texto, QLatin1Char(','), entero, decimales);
    if (decimales.isEmpty()) {
        Decimales = 0;
        return;
    }
    // A single decimal digit stands for tenths: "5" must become "50" before it is read as cents.
    if (decimales.size() == 1) decimales += QLatin1Char('0');
    Decimales = decimales.left(2).toInt();
}

QString FormatoGeneral(double x, int digitos, QChar marca) {
    if (!std::isfinite(x)) return QString::number(x);
    if (digitos < 1) digitos = 1;
    if (digitos > 17) digitos = 17;
    if (x == 0) return QStringLiteral("0");
    // d.ddd...e±X, correctly rounded to the significant digits.
    const QString e = QString::number(std::fabs(x), 'e', digitos - 1);
    const qsizetype pe = e.indexOf(QLatin1Char('e'));
    QString cifras = e.left(pe);
    cifras.remove(QLatin1Char('.'));
    const int exponente = e.mid(pe + 1).toInt();
    const QString signo = x < 0 ? QStringLiteral("-") : QString();
    // Values that stay below 0.00001 after rounding to the digits asked are written as "0",
    // without sign.
    if (exponente < -5) return QStringLiteral("0");
    // A whole part longer than the digits asked is written in full, rounded to a whole number, and
    // not in exponent form: 123456.7 with 3 digits gives "123457".
    if (exponente + 1 > digitos) return signo + QString::number(std::fabs(x), 'f', 0);
    while (cifras.size() > 1 && cifras.endsWith(QLatin1Char('0'))) cifras.chop(1);
    QString entero, decimales;
    if (exponente >= 0) {
        const int nEntero = exponente + 1;
        // The exponent tells where the mark goes. 1234.5 has digits "12345" and exponent 3, so
        // four of them are whole; 1200 is left with "12" and gets its two zeros back.
        if (cifras.size() <= nEntero) {
            entero = cifras + QString(nEntero - cifras.size(), QLatin1Char('0'));
        } else {
            entero = cifras.left(nEntero);
            decimales = cifras.mid(nEntero);
        }
    } else {
        entero = QStringLiteral("0");
        // 0.05 has digit "5" and exponent -2, so one zero goes before it.
        decimales = QString(-exponente - 1, QLatin1Char('0')) + cifras;
    }
    while (decimales.endsWith(QLatin1Char('0'))) decimales.chop(1);
    return decimales.isEmpty() ? signo + entero : signo + entero + marca + decimales;
}

QString AgruparMiles(const QString& digitos, QChar separador) {
    // The text must be bare digits, since a sign would be counted as one; callers take it off
    // first.
    if (separador.isNull() || digitos.size() <= 3) return digitos;
    QString r;
    r.reserve(digitos.size() + digitos.size() / 3);
    // The first group takes what is left over from groups of three, or three when nothing is, so
    // that no separator comes first: "1234567" starts with "1" and "123456" with "123".
    const qsizetype primero = digitos.size() % 3 == 0 ? 3 : digitos.size() % 3;
    r += QStringView(digitos).left(primero);
    for (qsizetype i = primero; i < digitos.size(); i += 3) {
        r += separador;
        r += QStringView(digitos).mid(i, 3);
    }
    return r;
}

namespace {

bool TodoCeros(const QString& cifras) {
    for (const QChar c : cifras)
        if (c != QLatin1Char('0')) return false;
    return true;
}

// The number format with the given significant digits for the first step.
void FormatearNumeroCifras(int cifras, int Decimales, const QString& Separador, bool Miles, QString& Texto, int Ceros,
                           double x) {
    const os::TRegional& reg = os::Regional();
    QString texto = FormatoGeneral(x, cifras, reg.SeparadorDecimal);
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    texto.remove(QLatin1Char('-'));
    QString entero, decimales;
    PartirNumero(texto, reg.SeparadorDecimal, entero, decimales);
    decimales = decimales.left(5);
    // 99 asks for the decimals the value has, which are at most five after the cut above.
    if (Decimales == 99) Decimales = int(decimales.size());
    // Zeros go in before grouping, so they are grouped too: 1234 with Ceros 7 becomes "0001234"
    // and then seven digits in groups. A whole part longer than Ceros is cut to its first digits.
    if (Ceros != 0) entero = CerosIzquierda(entero, Ceros);
    if (Miles) entero = AgruparMiles(entero, reg.SeparadorMiles);
    QString marca;
    // An empty Separador means the regional mark and "0" means no mark at all: 12.5 with two
    // decimals is then "1250".
    if (Separador.isEmpty())
        marca = reg.SeparadorDecimal;
    else if (Separador != QLatin1String("0"))
        marca = Separador;
    QString parteDecimal;
    if (Decimales > 0) {
        // Extra decimals are cut, not rounded: 1.239 with two decimals shows 23. A caller that
        // wants rounding passes a value already rounded.
        if (decimales.size() >= Decimales)
            decimales = decimales.left(Decimales);
        else
            decimales += QString(Decimales - decimales.size(), QLatin1Char('0'));
        parteDecimal = marca + decimales;
    }
    // A value whose written digits are all zeros has no sign: never "-0,00".
    const QString escritas = QString(entero).remove(reg.SeparadorMiles) + (Decimales > 0 ? decimales : QString());
    const bool conSigno = negativo && !TodoCeros(escritas);
    Texto = (conSigno ? QStringLiteral("-") : QString()) + entero + parteDecimal;
}

}  // namespace

void FormatearNumero(int Decimales, const QString& Separador, bool Miles, QString& Texto, int Ceros, double x) {
    // Twelve significant digits hide the noise of binary arithmetic, so 0.1 + 0.2 is written as
    // 0.3 with the regional mark.
    FormatearNumeroCifras(12, Decimales, Separador, Miles, Texto, Ceros, x);
}
QString FormatearNumero(int Decimales, const QString& Separador, bool Miles, int Ceros, double x) {
    QString r;
    FormatearNumero(Decimales, Separador, Miles, r, Ceros, x);
    return r;
}

void FormatearImporte(QString& Texto, double x) { FormatearNumero(99, QString(), true, Texto, 0, x); }
QString FormatearImporte(double x) {
    QString r;
    FormatearImporte(r, x);
    return r;
}

// Fifteen significant digits (all a double holds exactly) so that amounts of
// ten thousand million and more keep their cents.
void FormatearImporteDecimales(int n, QString& Texto, double x) {
    FormatearNumeroCifras(15, n, QString(), true, Texto, 0, x);
}
QString FormatearImporteDecimales(int n, double x) {
    QString r;
    FormatearImporteDecimales(n, r, x);
    return r;
}

void ImporteFormatoFijo(int n, int d, QChar Signo, QString& Texto, double x) {
    qint64 entero = 0;
    int centimos = 0;
    SepararDecimales(entero, centimos, x);
    // The sign of the amount as written: an amount that rounds to zero has none.
    const bool negativo = Redondear(2, x) < 0;
    QString cifras = QString::number(entero < 0 ? -entero : entero);
    // The sign takes one of the n places. For -12.5 with n = 6, d = 2 and "-", "12" is filled to
    // "00012", the sign goes in front and the cents follow without a mark: "-0001250". A whole
    // part longer than n is not cut, so the field grows.
    const int ancho = negativo ? n - 1 : n;
    if (cifras.size() < ancho) cifras.prepend(QString(ancho - cifras.size(), QLatin1Char('0')));
    if (negativo) cifras.prepend(Signo);
    if (d > 0) {
        // The cents as two digits, then completed with "0" or cut to d.
        QString dec = QStringLiteral("%1").arg(centimos, 2, 10, QLatin1Char('0'));
        if (dec.size() >= d)
            dec = dec.left(d);
        else
            dec += QString(d - dec.size(), QLatin1Char('0'));
        cifras += dec;
    }
    Texto = cifras;
}
QString ImporteFormatoFijo(int n, int d, QChar Signo, double x) {
    QString r;
    ImporteFormatoFijo(n, d, Signo, r, x);
    return r;
}

void EurosDePesetasTexto(int n, bool Miles, QString& Texto, double x) {
    const os::TRegional& reg = os::Regional();
    // 166.386 is the fixed number of pesetas in one euro. Rounding comes before the sign is looked
    // at, so an amount that rounds to zero has none.
    const double v = Redondear(n, x / 166.386);
    QString texto = FormatoGeneral(v, 15, reg.SeparadorDecimal);
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    texto.remove(QLatin1Char('-'));
    QString entero, decimales;
    PartirNumero(texto, reg.SeparadorDecimal, entero, decimales);
    if (Miles) entero = AgruparMiles(entero, reg.SeparadorMiles);
    // Zeros are completed only for two or three decimals: 1664 pesetas give "10" and two zero
    // decimals with n = 2, but plain "10" with n = 1.
    if ((n == 2 || n == 3) && decimales.size() < n) decimales += QString(n - decimales.size(), QLatin1Char('0'));
    QString r = negativo ? QStringLiteral("-") : QString();
    r += entero;
    if (!decimales.isEmpty()) r += reg.SeparadorDecimal + decimales;
    Texto = r;
}
QString EurosDePesetasTexto(int n, bool Miles, double x) {
    QString r;
    EurosDePesetasTexto(n, Miles, r, x);
    return r;
}

bool LeerReal(const QString& Texto, double& Valor) {
    QString t = Texto.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    // The form with "." is tried first, so "1.5" reads alike under any regional setting; the
    // regional mark is tried only when that fails. Valor is overwritten even when the reading
    // fails, except for a blank text, which leaves it as it was.
    Valor = t.toDouble(&ok);
    if (ok) return true;
    t.replace(os::Regional().SeparadorDecimal, QLatin1Char('.'));
    Valor = t.toDouble(&ok);
    return ok;
}

qlonglong ValorEnteroLargo(const QString& Texto) {
    bool ok = false;
    // Blanks are removed at both ends, so "12 " gives 12 here although ValorEntero gives 0 for it.
    // Unreadable or overflowing text gives 0.
    const qlonglong n = Texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

}  // namespace vkt
