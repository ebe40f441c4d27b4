/*
 * Converts text to and from Windows-1252 with one table used in both directions. Decoding indexes
 * it by byte, and encoding searches it through ByteDe. The check for encodable text uses ByteDe
 * too, so it agrees with what the encoder can represent.
 */
#include "platform/os/Cp1252.h"

#include <array>

namespace vkt::os {

namespace {

// Characters of the bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kBloque80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The byte of a character, or -1 when the code page has none.
int ByteDe(char16_t c) {
    // U+0080 to U+009F go to the search: U+0081 is found at index 1 and gives 0x81, while U+0080
    // is not in the table and gives -1. The euro sign, at index 0, gives 0x80.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < int(kBloque80.size()); ++i)
        if (kBloque80[i] == c) return 0x80 + i;
    return -1;
}

}  // namespace

QString DecodificarCp1252(const QByteArray& bytes) {
    // One character per byte, so the loop fills every position left uninitialized.
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* destino = texto.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        destino[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kBloque80[b - 0x80]) : QChar(char16_t(b));
    }
    return texto;
}

QByteArray CodificarCp1252(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // A lone surrogate falls through to ByteDe and also gives one "?".
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            bytes.append('?');
            ++i;
            continue;
        }
        const int b = ByteDe(c);
        bytes.append(b < 0 ? '?' : char(b));
    }
    return bytes;
}

bool EsCodificableCp1252(const QString& texto) {
    for (const QChar c : texto)
        if (ByteDe(c.unicode()) < 0) return false;
    return true;
}

}  // namespace vkt::os
