/*
 * Turns a password into a self-describing hash text and checks typed passwords against stored
 * ones. CifrarClave draws a salt, derives a key and writes iterations, salt and key into the text;
 * ComprobarClave has LeerHash take them out again, derives with the same values and compares.
 * Because the cost comes from the stored text, changing IteracionesClave does not affect hashes
 * already kept.
 */
#include "platform/security/ClaveSegura.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace vkt::security {

namespace {

const QString kPrefijo = QStringLiteral("$pbkdf2-sha256$");
// Must stay a multiple of 4: CifrarClave fills the salt as 32-bit words, here 16 / 4 = 4 of them.
constexpr int kLongitudSal = 16;
constexpr int kLongitudDerivada = 32;
constexpr int kIteracionesMaximas = 10000000;  // a stored text cannot make a check run for ever

bool IgualesTiempoConstante(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diferencia = 0;
    // Differences are gathered over the whole length, with no early exit, so the time taken does
    // not tell where the first differing byte is.
    for (qsizetype i = 0; i < a.size(); ++i) diferencia |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diferencia == 0;
}

struct HashLeido {
    int Iteraciones = 0;
    QByteArray Sal;
    QByteArray Derivada;
};

// On false `h` may be partly filled, so it is to be used only after true.
bool LeerHash(const QString& almacenada, HashLeido& h) {
    if (!almacenada.startsWith(kPrefijo)) return false;
    const QStringList partes = almacenada.mid(kPrefijo.size()).split(QLatin1Char('$'));
    if (partes.size() != 3) return false;
    bool ok = false;
    h.Iteraciones = partes[0].toInt(&ok);
    if (!ok || h.Iteraciones < 1 || h.Iteraciones > kIteracionesMaximas) return false;
    // Without the abort option the decoder would skip invalid characters and a damaged salt or key
    // would pass as a different one.
    const auto sal = QByteArray::fromBase64Encoding(partes[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto der = QByteArray::fromBase64Encoding(partes[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sal || !der || sal.decoded.isEmpty() || der.decoded.isEmpty()) return false;
    h.Sal = sal.decoded;
    h.Derivada = der.decoded;
    return true;
}

}  // namespace

// Builds the key from 32-byte blocks and cuts the last: a `longitud` of 40 computes two blocks, 64
// bytes, and keeps 40. Every block costs the full number of iterations.
QByteArray DerivarClave(const QByteArray& clave, const QByteArray& sal, int iteraciones, int longitud) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, clave);
    const int tamanoBloque = QCryptographicHash::hashLength(QCryptographicHash::Sha256);
    QByteArray resultado;
    resultado.reserve(longitud);
    for (quint32 bloque = 1; resultado.size() < longitud; ++bloque) {
        QByteArray entrada = sal;
        // The block number follows the salt as four bytes, highest first, counting from 1; another
        // order or start would invalidate every stored hash.
        entrada.append(char((bloque >> 24) & 0xFF)).append(char((bloque >> 16) & 0xFF));
        entrada.append(char((bloque >> 8) & 0xFF)).append(char(bloque & 0xFF));
        // reset() clears the message but keeps the key, so one object serves all rounds.
        mac.reset();
        mac.addData(entrada);
        QByteArray u = mac.result();
        QByteArray t = u;
        // Starts at 1 because the HMAC above was the first iteration.
        for (int i = 1; i < iteraciones; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int j = 0; j < tamanoBloque; ++j) t[j] = char(t[j] ^ u[j]);
        }
        resultado.append(t);
    }
    resultado.truncate(longitud);
    return resultado;
}

QString CifrarClave(const QString& clave) {
    if (clave.isEmpty()) return {};
    QByteArray sal(kLongitudSal, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sal.data()), kLongitudSal / 4);
    const QByteArray derivada = DerivarClave(clave.toUtf8(), sal, IteracionesClave, kLongitudDerivada);
    // With 100000 iterations the text has 15 + 6 + 1 + 24 + 1 + 44 = 91 characters, within
    // LongitudMaximaHash.
    return kPrefijo + QString::number(IteracionesClave) + QLatin1Char('$') + QString::fromLatin1(sal.toBase64()) +
           QLatin1Char('$') + QString::fromLatin1(derivada.toBase64());
}

bool EsClaveCifrada(const QString& almacenada) {
    HashLeido h;
    return LeerHash(almacenada, h);
}

bool ComprobarClave(const QString& clave, const QString& almacenada, bool& enClaro) {
    enClaro = false;
    if (almacenada.isEmpty()) return clave.isEmpty();
    HashLeido h;
    if (LeerHash(almacenada, h)) {
        // Derives as many bytes as the stored key has, so hashes with another key length still
        // verify.
        const QByteArray derivada = DerivarClave(clave.toUtf8(), h.Sal, h.Iteraciones, int(h.Derivada.size()));
        return IgualesTiempoConstante(derivada, h.Derivada);
    }
    // Without this line a damaged hash would fall through to the plain comparison, and typing the
    // stored text itself would match.
    if (almacenada.startsWith(kPrefijo)) return false;  // a damaged hash never matches
    // Set before comparing, so it is true for a wrong password too; the caller must also look at
    // the result before storing a new hash.
    enClaro = true;
    return IgualesTiempoConstante(clave.toUtf8(), almacenada.toUtf8());
}

bool ComprobarClave(const QString& clave, const QString& almacenada) {
    bool enClaro = false;
    return ComprobarClave(clave, almacenada, enClaro);
}

}  // namespace vkt::security
