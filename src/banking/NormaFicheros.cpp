#include "banking/NormaFicheros.h"

#include <QDate>
#include <cmath>

#include "data/Textos.h"
#include "platform/os/Cp1252.h"

namespace vkt {

RegistroFijo& RegistroFijo::Campo(const QString& Valor, int Ancho) {
    if (Valor.size() > Ancho) cabe_ = false;
    texto_ += Valor.left(Ancho).leftJustified(Ancho, u' ');
    return *this;
}

RegistroFijo& RegistroFijo::Numero(qint64 Valor, int Ancho) {
    const QString t = QString::number(Valor);
    if (Valor < 0 || t.size() > Ancho) cabe_ = false;
    texto_ += t.right(Ancho).rightJustified(Ancho, u'0');
    return *this;
}

RegistroFijo& RegistroFijo::Cantidad(double Importe, int Enteros, int Decimales) {
    qint64 entero = 0;
    int centimos = 0;
    // An amount past any field spoils the record (zeros stand in its place).
    if (!(std::fabs(Importe) < 1e18)) {
        cabe_ = false;
        Numero(0, Enteros);
        if (Decimales > 0) Numero(0, Decimales);
        return *this;
    }
    SepararDecimales(entero, centimos, Importe);
    if (Importe < 0 || entero < 0 || centimos < 0) {
        cabe_ = false;
        entero = std::llabs(entero), centimos = std::abs(centimos);
    }
    Numero(entero, Enteros);
    if (Decimales > 0) Numero(centimos, Decimales);
    return *this;
}

bool RegistroFijo::Terminar(int Largo, QString& Linea) const {
    if (!cabe_ || texto_.size() > Largo) return false;
    Linea = texto_.leftJustified(Largo, u' ');
    return true;
}

QByteArray LineasCp1252(const QStringList& Lineas) {
    QByteArray r;
    for (const QString& l : Lineas) {
        r += os::CodificarCp1252(l);
        r += "\r\n";
    }
    return r;
}

QString LetrasLatinas(const QString& Texto) {
    QString r;
    r.reserve(Texto.size());
    for (const QChar c : Texto) {
        const char16_t u = c.unicode();
        // A control character has no letter to give, and in a file of
        // fixed records a line break would split one.
        if (u < 0x20 || u == 0x7F) continue;
        if (u < 0x80) {
            r += c;
            continue;
        }
        // Letters that no decomposition reduces to ASCII.
        switch (u) {
        case u'ß': r += QLatin1String("ss"); continue;
        case u'ẞ': r += QLatin1String("SS"); continue;
        case u'Æ': r += QLatin1String("AE"); continue;
        case u'æ': r += QLatin1String("ae"); continue;
        case u'Œ': r += QLatin1String("OE"); continue;
        case u'œ': r += QLatin1String("oe"); continue;
        case u'Ø': r += u'O'; continue;
        case u'ø': r += u'o'; continue;
        case u'Đ': case u'Ð': r += u'D'; continue;
        case u'đ': case u'ð': r += u'd'; continue;
        case u'Ł': r += u'L'; continue;
        case u'ł': r += u'l'; continue;
        case u'Þ': r += QLatin1String("TH"); continue;
        case u'þ': r += QLatin1String("th"); continue;
        case u'ı': r += u'i'; continue;
        default: break;
        }
        // The compatibility decomposition splits a letter from its accents
        // ("é" -> "e" and the acute) and gives the plain form of "ª", "º",
        // "ﬁ" or a full-width letter; what stays outside ASCII goes.
        for (const QChar k : QString(c).normalized(QString::NormalizationForm_KD))
            if (k.unicode() >= 0x20 && k.unicode() < 0x7F) r += k;
    }
    return r;
}

QString MayusculasAscii(const QString& Texto) {
    QString r = LetrasLatinas(Texto);
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return r;
}

QString IBANLimpio(const QString& IBAN) {
    QString r;
    for (const QChar c : IBAN)
        if (!c.isSpace()) r += c.toUpper();
    return r;
}

bool IBANValido(const QString& IBAN) {
    const qsizetype n = IBAN.size();
    if (n < 15 || n > 34) return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = IBAN[i].unicode();
        const bool letra = u >= u'A' && u <= u'Z', digito = u >= u'0' && u <= u'9';
        if (i < 2 ? !letra : i < 4 ? !digito : !(letra || digito)) return false;
    }
    if (IBAN.startsWith(QLatin1String("ES"))) {
        if (n != 24) return false;
        for (qsizetype i = 4; i < n; ++i)
            if (!IBAN[i].isDigit()) return false;
    }
    // Modulo 97 of the number read from the fifth character on, then the
    // first four, letters as 10 to 35.
    const QString orden = IBAN.mid(4) + IBAN.left(4);
    int resto = 0;
    for (const QChar c : orden) {
        const char16_t u = c.unicode();
        if (u <= u'9') resto = (resto * 10 + (u - u'0')) % 97;
        else resto = (resto * 100 + (u - u'A' + 10)) % 97;
    }
    return resto == 1;
}

bool BICValido(const QString& BIC) {
    if (BIC.size() != 8 && BIC.size() != 11) return false;
    for (qsizetype i = 0; i < BIC.size(); ++i) {
        const char16_t u = BIC[i].unicode();
        const bool letra = u >= u'A' && u <= u'Z', digito = u >= u'0' && u <= u'9';
        if (i < 6 ? !letra : !(letra || digito)) return false;
        // The place code: its first character is no 0 or 1, its second no "O".
        if (i == 6 && (u == u'0' || u == u'1')) return false;
        if (i == 7 && u == u'O') return false;
    }
    return true;
}

bool FechaValida(int Fecha) {
    const int a = Fecha / 10000, m = Fecha / 100 % 100, d = Fecha % 100;
    return a >= 1900 && a <= 9999 && QDate(a, m, d).isValid();
}

bool CCCValido(const QString& CCC) {
    if (CCC.size() != 20) return false;
    for (const QChar c : CCC)
        if (c.unicode() < u'0' || c.unicode() > u'9') return false;
    // Each control digit: 11 minus the weighted sum modulo 11 (11 gives 0,
    // 10 gives 1), over "00" + entity + office and over the account number.
    const auto digito = [](const QString& diez) {
        static const int pesos[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
        int suma = 0;
        for (int i = 0; i < 10; ++i) suma += (diez[i].unicode() - u'0') * pesos[i];
        const int d = 11 - suma % 11;
        return d == 11 ? 0 : d == 10 ? 1 : d;
    };
    return digito(QStringLiteral("00") + CCC.left(8)) == CCC[8].unicode() - u'0' &&
           digito(CCC.mid(10, 10)) == CCC[9].unicode() - u'0';
}

}  // namespace vkt
