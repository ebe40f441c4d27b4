#pragma once
// Secrets the program must be able to use again (the passwords and access
// keys of the company parameters, the cloud-accounting credentials) are kept
// at rest protected with AES-256-GCM, never in the clear. A protected value is
// one text:
//   "$vks1$" + base64url without padding of (nonce, cipher text, tag)
// so that a password of up to 12 bytes of UTF-8 fits a column of 60.
// The key is derived (SHA-256) from a pass phrase that the installation gives
// through its settings; until it gives one the default phrase of the program
// is used, so that every copy can still read what another one saved.
// A value found without the prefix was stored in the clear by an older copy:
// it is used as it is and protected on its next save.
#include <QString>

namespace vkt::security {

// Sets the pass phrase of the key; an empty phrase restores the default one.
void EstablecerClaveSecretos(const QString& frase);

// The protected form of a value (a fresh nonce every time); empty stays empty.
// ErrorBD when the cipher is not available.
QString ProtegerSecreto(const QString& claro);

// Whether a stored text carries the protection of this unit.
bool EsSecretoProtegido(const QString& almacenado);

// The value behind a stored text: a protected one is opened with the current
// key, a text without the protection is returned unchanged. False (and
// `claro` emptied) when a protected text cannot be opened (other key,
// damaged text).
bool DesprotegerSecreto(const QString& almacenado, QString& claro);

// The value behind a stored text; a protected text that cannot be opened is
// returned as it is stored, so that nobody can type it by knowing the
// password that was meant and a gate it guards stays closed.
QString LeerSecreto(const QString& almacenado);

}  // namespace vkt::security
