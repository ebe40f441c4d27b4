#pragma once
// Detached signatures of downloaded archives: the file Nombre.zip comes with
// Nombre.zip.sig beside it, the signature of its bytes made with the private
// key of the publisher, and is used only when that signature verifies with
// the public key the installation trusts (PEM, "BEGIN PUBLIC KEY"). RSA and
// EC keys sign a SHA-256 digest; Ed25519 keys sign the bytes themselves.
#include <QByteArray>
#include <QString>

namespace vkt::archive {

// The signature file of an archive: Archivo + ".sig".
QString FicheroFirma(const QString& Archivo);

// Whether Firma (the bytes of the signature file) is a valid signature of the
// bytes of Fichero under ClavePublicaPem. False, with the reason in Motivo
// (when given), for an unreadable file, an unusable key or a bad signature.
bool FirmaValida(const QString& Fichero, const QByteArray& Firma, const QByteArray& ClavePublicaPem,
                 QString* Motivo = nullptr);

}  // namespace vkt::archive
