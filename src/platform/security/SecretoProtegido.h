#pragma once
// Secrets the program must be able to use again (the passwords and access
// keys of the company parameters, the cloud-accounting credentials, the mail
// password of the workstation) are kept at rest protected with AES-256-GCM,
// never in the clear. A protected value is one text:
//   "$vks2$" + base64url without padding of (nonce, cipher text, tag)
// sealed with the installation key: 256 random bits made when the
// installation is written (or at the first start of one that has none) and
// kept in a file of their own beside the installation settings, readable by
// the owner (and the group, when the settings are) only.
//
// Older copies sealed with a pass phrase ("$vks1$": the phrase of the
// installation settings when one was given, otherwise the program's own):
// those values are still opened, and take the installation key on their next
// save because every save seals again. A value found without a prefix was
// stored in the clear by an older copy: it is used as it is and protected on
// its next save.
#include <QByteArray>
#include <QString>

namespace vkt::security {

// Bytes of the installation key.
inline constexpr int LongitudClaveInstalacion = 32;
// The file of the installation key, in the installation's root folder.
inline constexpr const char* FicheroClaveInstalacion = "CLAVESECRETOS.VKT";

// Length of the protected text of a value of at most `caracteres` UTF-16
// units, whatever they are (a unit takes at most 3 bytes of UTF-8): the width
// a column needs to take any value a field of that size accepts.
constexpr int LongitudProtegida(int caracteres) {
    const int bytes = 12 + 3 * caracteres + 16;  // nonce, text, tag
    return 6 + (4 * bytes + 2) / 3;              // prefix, base64 without padding
}

// The key that seals from now on (LongitudClaveInstalacion bytes); an empty
// one forgets it, and then nothing can be sealed. False (nothing changed)
// for a key of another length.
bool EstablecerClaveInstalacion(const QByteArray& clave);
bool HayClaveInstalacion();

// The installation key of the root folder `carpeta`: read from its file, or
// made and written when the file is missing. The new file takes the
// permissions of `modelo` (the installation settings file; 0600 when it does
// not exist) without any right for others and without execution, so 0600 or
// 0640; an existing file readable by others loses that right. Two starts at
// once end with the same key (the file is put in place only when none is
// there). ErrorBD when the file cannot be read or written or holds no key (a
// damaged key file is never replaced: what it sealed would be lost).
QByteArray CargarClaveInstalacion(const QString& carpeta, const QString& modelo);

// The pass phrase an older copy of this installation sealed with (from the
// installation settings); empty: the program's own phrase only.
void EstablecerFraseAnterior(const QString& frase);

// The protected form of a value (a fresh nonce every time); empty stays
// empty. ErrorBD when there is no installation key or the cipher is missing.
QString ProtegerSecreto(const QString& claro);

// Whether a stored text carries a protection of this unit (of either kind).
bool EsSecretoProtegido(const QString& almacenado);

// Whether a stored, non-empty text is not yet sealed with the installation
// key (in the clear, or sealed with a pass phrase): its next save seals it.
bool PendienteDeProteger(const QString& almacenado);

// The value behind a stored text: a protected one is opened with the key of
// its kind, a text without the protection is returned unchanged. False (and
// `claro` emptied) when a protected text cannot be opened (other key, no
// key, damaged text).
bool DesprotegerSecreto(const QString& almacenado, QString& claro);

// The value behind a stored text; a protected text that cannot be opened is
// returned as it is stored, so that nobody can type it by knowing the
// password that was meant and a gate it guards stays closed.
QString LeerSecreto(const QString& almacenado);

}  // namespace vkt::security
