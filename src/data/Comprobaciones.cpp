#include "data/Comprobaciones.h"

#include <array>
#include <cmath>

#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"

namespace vkt {

namespace {

bool EsDigito(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
bool EsLetraAZ(QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z'; }
QChar MayusculaAZ(QChar c) {
    return (c.unicode() >= u'a' && c.unicode() <= u'z') ? QChar(char16_t(c.unicode() - u'a' + u'A')) : c;
}
bool SoloDigitos(QStringView t) {
    for (QChar c : t)
        if (!EsDigito(c)) return false;
    return !t.isEmpty();
}

const QString kLongitudNIF = QStringLiteral("La longitud del N.I.F. debe ser de 9 caracteres");
const QString kNIFErroneo = QStringLiteral("El N.I.F. introducido es erroneo");

// Control letters of the national identity document, by number mod 23.
const QString kLetrasDNI = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");

// Control digit of a group of digits of a bank account code: weights from the
// rightmost digit leftwards, sum mod 11.
int DigitoControlCCC(QStringView cifras) {
    static constexpr std::array<int, 10> pesos = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
    int suma = 0;
    int p = 0;
    for (qsizetype i = cifras.size() - 1; i >= 0; --i, ++p) suma += (cifras[i].unicode() - u'0') * pesos[p];
    const int r = suma % 11;
    return r == 0 ? 0 : r == 1 ? 1 : 11 - r;
}

// Whether a stored account field holds an IBAN: it begins with a letter
// (of either case).
bool EmpiezaPorLetra(const QString& Cuenta) { return !Cuenta.isEmpty() && EsLetraAZ(MayusculaAZ(Cuenta[0])); }
bool EmpiezaPorES(const QString& Cuenta) {
    return Cuenta.size() >= 2 && MayusculaAZ(Cuenta[0]) == QLatin1Char('E') && MayusculaAZ(Cuenta[1]) == QLatin1Char('S');
}

// ---- amounts in words ----

constexpr std::array<const char*, 16> kUnidades = {"",      "uno",    "dos",   "tres",   "cuatro", "cinco",
                                                   "seis",  "siete",  "ocho",  "nueve",  "diez",   "once",
                                                   "doce",  "trece",  "catorce", "quince"};
constexpr std::array<const char*, 10> kCentenas = {"",            "ciento",       "doscientos",  "trescientos",
                                                   "cuatrocientos", "quinientos", "seiscientos", "setecientos",
                                                   "ochocientos", "novecientos"};
constexpr std::array<const char*, 10> kCentenasF = {"",            "ciento",       "doscientas",  "trescientas",
                                                    "cuatrocientas", "quinientas", "seiscientas", "setecientas",
                                                    "ochocientas", "novecientas"};
constexpr std::array<const char*, 10> kDecenas = {"",        "dieci",   "veinti",  "treinta", "cuarenta",
                                                  "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};

// The word for 1 to 15. Before "mil" and "millones" (apocope) the masculine
// "uno" is "un".
QString Unidad(int v, bool masculino, bool apocope) {
    if (v == 1) return !masculino ? QStringLiteral("una") : apocope ? QStringLiteral("un") : QStringLiteral("uno");
    return QString::fromLatin1(kUnidades[v]);
}

// A group of three digits (1 to 999) in words, with the blanks the whole
// text later folds. With apocope the group stands before "mil" or
// "millones": 21 is "veintiún", 101 "ciento un" (masculine only).
QString CentenasEnLetra(int v, bool masculino, bool apocope) {
    if (v == 100) return QStringLiteral(" cien ");
    QString t;
    const int h = v / 100;
    if (h != 0) t += QString::fromLatin1(masculino ? kCentenas[h] : kCentenasF[h]) + QLatin1Char(' ');
    const int r = v % 100;
    if (r == 20) {
        t += QStringLiteral(" veinte ");
    } else if (r >= 1 && r <= 15) {
        t += Unidad(r, masculino, apocope);
    } else if (r >= 16) {
        const int dec = r / 10, uni = r % 10;
        if (dec == 2 && uni == 1 && masculino && apocope) return t + QStringLiteral(" veintiún");
        t += QLatin1Char(' ') + QString::fromLatin1(kDecenas[dec]);
        if (dec > 2 && uni != 0) t += QStringLiteral(" y ");
        if (uni != 0) t += Unidad(uni, masculino, apocope);
    }
    return t;
}

}  // namespace

bool ComprobarNIF(QString& NIF, QString& Mensaje) {
    Mensaje.clear();
    if (NIF.isEmpty()) return false;
    // A letter or digit outside 0-9 and A-Z (Ñ, Ç, accented letters) is
    // refused: dropping it would turn the id into someone else's.
    for (const QChar ch : NIF) {
        const QChar c = MayusculaAZ(ch);
        if (ch.isLetterOrNumber() && !EsDigito(c) && !EsLetraAZ(c)) {
            Mensaje = kNIFErroneo;
            return true;
        }
    }
    QString t = FiltrarCaracteres(NIF, 2, 0);
    if (t.isEmpty()) return false;

    if (EsDigito(t[0]) && t.size() < 9 && EsLetraAZ(t.back())) {
        t.prepend(QString(9 - t.size(), QLatin1Char('0')));
        NIF = t;
    }
    if (t.size() >= 2 && EsLetraAZ(t[0]) && EsLetraAZ(t[1])) return false;

    if (QStringLiteral("ABCDEFGHJUV").contains(t[0])) {
        if (t.size() != 9) {
            Mensaje = kLongitudNIF;
            return true;
        }
        // The seven characters after the kind letter are digits.
        if (!SoloDigitos(QStringView(t).mid(1, 7))) {
            Mensaje = kNIFErroneo;
            return true;
        }
        std::array<int, 7> d{};
        for (int i = 0; i < 7; ++i) d[i] = t[i + 1].unicode() - u'0';
        int s = 0;
        for (int v : d) s += v;
        for (int i : {0, 2, 4, 6}) s += d[i] + (d[i] > 4 ? 1 : 0);
        int control = 10 - s % 10;
        if (control == 10) control = 0;
        // These kinds may carry the control as the letter at the digit's
        // place in "JABCDEFGHI" instead of the digit.
        const bool letraPermitida = QStringLiteral("CDFGJUV").contains(t[0]);
        const bool bien = QString::number(control) == t[8] ||
                          (letraPermitida && QStringLiteral("JABCDEFGHI")[control] == t[8]);
        if (!bien) {
            Mensaje = kNIFErroneo;
            return true;
        }
        return false;
    }

    if (EsDigito(t[0])) {
        if (t.size() > 9) {
            Mensaje = kLongitudNIF;
            return true;
        }
        if (t.size() == 9) {
            // A letter among the first eight characters leaves no number.
            if (!SoloDigitos(QStringView(t).left(8)) || kLetrasDNI[t.left(8).toInt() % 23] != t[8]) {
                Mensaje = kNIFErroneo;
                return true;
            }
            return false;
        }
        // Shorter and ending with a digit: the number gets its letter.
        if (!SoloDigitos(t)) {
            Mensaje = kNIFErroneo;
            return true;
        }
        const int numero = t.toInt();
        NIF = NumeroConCeros(numero, 8) + kLetrasDNI[numero % 23];
        return false;
    }
    return false;
}

bool ComprobarCCC(const QString& CCC, bool Preguntar) {
    if (CCC.isEmpty()) return true;
    if (CCC.size() != 20 || !SoloDigitos(CCC)) {
        ui::Avisos().Aviso(QStringLiteral("Formato de CCC incorrecto (20 dígitos)"), QString());
        return false;
    }
    const QStringView c(CCC);
    const int control = c.mid(8, 2).toInt();
    const int calculado = DigitoControlCCC(c.left(8)) * 10 + DigitoControlCCC(c.mid(10, 10));
    if (calculado == control) return true;
    if (!Preguntar) return false;
    return ui::Avisos().Confirmar(QStringLiteral("El CCC no es correcto"),
                                  QStringLiteral("Confirme si desea mantener el dato introducido"), false);
}

bool ValidarCCC(const QString& CCC) { return ComprobarCCC(CCC, true); }

int DigitosControlIBAN(const QString& CCC) {
    if (CCC.size() != 20 || !SoloDigitos(CCC)) return 0;
    // ISO 7064 mod 97-10 over the account followed by "ES" as 14 28 and "00",
    // in pieces small enough for a 64-bit integer.
    const QString n = CCC + QStringLiteral("142800");
    qint64 r = n.left(9).toLongLong() % 97;
    r = (QString::number(r) + n.mid(9, 7)).toLongLong() % 97;
    r = (QString::number(r) + n.mid(16, 7)).toLongLong() % 97;
    r = (QString::number(r) + n.mid(23, 3)).toLongLong() % 97;
    return int(98 - r);
}

void NormalizarIBAN(const QString& Cuenta, bool Agrupar, QString& IBAN) {
    IBAN.clear();
    if (Cuenta.isEmpty()) return;
    QString r;
    if (EmpiezaPorLetra(Cuenta)) {
        r = EmpiezaPorES(Cuenta) ? FiltrarCaracteres(Cuenta, 2, 24) : Cuenta;
    } else {
        const QString ccc = FiltrarCaracteres(Cuenta, 2, 0);
        const int digitos = DigitosControlIBAN(ccc);
        // Without 20 digits no IBAN can be formed: the field stays as stored.
        r = digitos == 0 ? Cuenta : QStringLiteral("ES") + NumeroConCeros(digitos, 2) + ccc;
    }
    if (Agrupar) {
        QString letras = r;
        letras.remove(QLatin1Char(' '));
        r.clear();
        for (qsizetype i = 0; i < letras.size(); i += 4) {
            if (i > 0) r += QLatin1Char(' ');
            r += letras.mid(i, 4);
        }
    }
    IBAN = r;
}
QString NormalizarIBAN(const QString& Cuenta, bool Agrupar) {
    QString r;
    NormalizarIBAN(Cuenta, Agrupar, r);
    return r;
}

void ExtraerCCC(const QString& Cuenta, bool Puntos, QString& CCC) {
    CCC.clear();
    if (Cuenta.isEmpty()) return;
    if (!EmpiezaPorLetra(Cuenta)) {
        CCC = FiltrarCaracteres(Cuenta, 2, 20);
    } else {
        if (!EmpiezaPorES(Cuenta)) return;
        // Letters and digits first, so blanks anywhere in the stored IBAN do
        // not shift the account.
        CCC = FiltrarCaracteres(FiltrarCaracteres(Cuenta, 2, 0).mid(4), 2, 20);
    }
    if (Puntos)
        CCC = CCC.mid(0, 4) + QLatin1Char('.') + CCC.mid(4, 4) + QLatin1Char('.') + CCC.mid(8, 2) +
              QLatin1Char('.') + CCC.mid(10);
}
QString ExtraerCCC(const QString& Cuenta, bool Puntos) {
    QString r;
    ExtraerCCC(Cuenta, Puntos, r);
    return r;
}

bool ComprobarCaracteresEmail(const QString& Texto) {
    for (QChar c : Texto) {
        const char16_t u = c.unicode();
        const bool valido = u == u'-' || u == u'.' || u == u'_' || (u >= u'0' && u <= u'9') ||
                            (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (!valido) return false;
    }
    return true;
}

bool ComprobarEmail(const QString& Texto) {
    const qsizetype arroba = Texto.indexOf(QLatin1Char('@'));
    if (arroba < 0 || Texto.contains(QLatin1String(".."))) return false;
    const QString local = Texto.left(arroba);
    const QString dominio = Texto.mid(arroba + 1);
    const qsizetype n = dominio.size();
    return n >= 4 && dominio.contains(QLatin1Char('.')) && dominio[0] != QLatin1Char('.') &&
           dominio[n - 1] != QLatin1Char('.') && dominio[n - 2] != QLatin1Char('.') &&
           ComprobarCaracteresEmail(local) && ComprobarCaracteresEmail(dominio);
}

void ImporteEnLetra(int Opcion1, int Opcion2, QString& Texto, double x) {
    if (!std::isfinite(x)) throw db::ErrorBD(QStringLiteral("Importe no válido para escribirlo en letra"));
    const bool masculino = Opcion2 != 0;
    // The amount as the program holds it: rounded to the currency's precision.
    const double redondeado = RedondearImporte(x);
    if (std::fabs(redondeado) >= 1e12)
        throw db::ErrorBD(QStringLiteral("Importe demasiado grande para escribirlo en letra"));
    qint64 entero = 0;
    int d = 0;
    SepararDecimales(entero, d, redondeado);
    const qint64 n = entero < 0 ? -entero : entero;

    QString t;
    if (redondeado == 0)
        t = QStringLiteral("cero");
    else if (redondeado < 0)
        t = QStringLiteral("menos ");
    // Cents alone still say the zero units: "cero con cincuenta".
    if (redondeado != 0 && n == 0) t += QStringLiteral("cero");

    const qint64 m = n / 1000000;
    const int k = int((n % 1000000) / 1000);
    const int c = int(n % 1000);
    // "millón" is masculine: the millions keep the masculine words in both forms.
    if (m >= 1000) {
        const int miles = int(m / 1000), resto = int(m % 1000);
        t += miles == 1 ? QStringLiteral(" mil ") : CentenasEnLetra(miles, true, true) + QStringLiteral(" mil ");
        if (resto > 0) t += CentenasEnLetra(resto, true, true);
        t += QStringLiteral(" millones ");
    } else if (m == 1) {
        t += QStringLiteral(" un millon ");
    } else if (m > 1) {
        t += CentenasEnLetra(int(m), true, true) + QStringLiteral(" millones ");
    }
    if (k == 1)
        t += QStringLiteral(" mil ");
    else if (k > 1)
        t += CentenasEnLetra(k, masculino, true) + QStringLiteral(" mil ");
    if (c > 0) t += CentenasEnLetra(c, masculino, false);
    if (d > 0) {
        // Two decimal digits: below 10 the first is a zero that is said.
        t += masculino ? QStringLiteral(" con ") : QStringLiteral(" coma ");
        if (d < 10) t += QStringLiteral("cero ");
        t += CentenasEnLetra(d, masculino, false);
    }

    while (t.contains(QLatin1String("  "))) t.replace(QLatin1String("  "), QLatin1String(" "));
    if (t.startsWith(QLatin1Char(' '))) t.remove(0, 1);
    if (Opcion1 == 1)
        t = t.toUpper();  // the accented letters too: "VEINTIÚN"
    else if (!t.isEmpty())
        t[0] = t[0].toUpper();
    Texto = t;
}
QString ImporteEnLetra(int Opcion1, int Opcion2, double x) {
    QString t;
    ImporteEnLetra(Opcion1, Opcion2, t, x);
    return t;
}

void LetrasANumeros(const QString& Texto, QString& Resultado) {
    QString r;
    r.reserve(Texto.size() * 2);
    for (const QChar c : Texto) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            r += QString::number(int(u - u'A') + 10);
        else
            r += c;
    }
    Resultado = r;
}
QString LetrasANumeros(const QString& Texto) {
    QString r;
    LetrasANumeros(Texto, r);
    return r;
}

void IdentificadorAcreedorSEPA(const QString& NIF, const QString& Sufijo, QString& Identificador) {
    const QString nif = FiltrarCaracteres(NIF, 2, 0);
    const QString cifras = LetrasANumeros(nif) + QStringLiteral("142800");
    // The remainder by 97 taken in chunks, so no number outgrows 64 bits.
    QString resto;
    for (const QChar c : cifras) {
        resto += c;
        if (resto.size() > 8) resto = QString::number(resto.toLongLong() % 97);
    }
    const int digitos = 98 - int(resto.toLongLong() % 97);
    Identificador = QStringLiteral("ES") + QStringLiteral("%1").arg(digitos, 2, 10, QLatin1Char('0')) + Sufijo + nif;
}
QString IdentificadorAcreedorSEPA(const QString& NIF, const QString& Sufijo) {
    QString r;
    IdentificadorAcreedorSEPA(NIF, Sufijo, r);
    return r;
}

}  // namespace vkt
