#pragma once
// Passwords kept as salted, slow hashes (PBKDF2 with HMAC-SHA-256), never in
// the clear. A stored hash is one text:
//   "$pbkdf2-sha256$<iterations>$<salt, base64>$<derived key, base64>"
// so the cost can grow later and older hashes still verify.
#include <QByteArray>
#include <QString>

namespace vkt::security {

// Iterations used for new hashes.
inline constexpr int IteracionesClave = 100000;
// Longest text a stored hash takes (the password fields are at least this long).
inline constexpr int LongitudMaximaHash = 120;

// PBKDF2-HMAC-SHA-256 of a password and a salt (RFC 8018); `longitud` bytes.
QByteArray DerivarClave(const QByteArray& clave, const QByteArray& sal, int iteraciones, int longitud);

// A new stored hash of the password, with a fresh random salt. An empty
// password gives an empty text: "no password".
QString CifrarClave(const QString& clave);

// Whether a stored text is a hash of this unit (otherwise it is an older
// password kept in the clear, or empty).
bool EsClaveCifrada(const QString& almacenada);

// Whether the typed password matches the stored one. A stored hash is checked
// by deriving again (compared in constant time); an older password kept in
// the clear is compared as it is and `enClaro` is set, so that the caller can
// store it hashed. An empty stored text matches only an empty password.
bool ComprobarClave(const QString& clave, const QString& almacenada, bool& enClaro);
bool ComprobarClave(const QString& clave, const QString& almacenada);

}  // namespace vkt::security
