/*
 * Checks a detached signature over a whole file with OpenSSL, using a public key given as PEM
 * text. FirmaValida goes through file, signature, key and verification in that order and stops at
 * the first failure, which Falla turns into false plus a reason.
 */
#include "platform/archive/FirmaArchivo.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <QFile>
#include <memory>

namespace vkt::archive {

namespace {

bool Falla(QString* motivo, const QString& texto) {
    if (motivo) *motivo = texto;
    return false;
}

}  // namespace

QString FicheroFirma(const QString& Archivo) { return Archivo + QStringLiteral(".sig"); }

bool FirmaValida(const QString& Fichero, const QByteArray& Firma, const QByteArray& ClavePublicaPem, QString* Motivo) {
    QFile f(Fichero);
    if (!f.open(QIODevice::ReadOnly)) return Falla(Motivo, QStringLiteral("No se puede leer el fichero ") + Fichero);
    const QByteArray datos = f.readAll();
    // readAll returns what it got even after an error, so a partial read is told apart here.
    if (f.error() != QFileDevice::NoError)
        return Falla(Motivo, QStringLiteral("No se puede leer el fichero ") + Fichero);
    if (Firma.isEmpty()) return Falla(Motivo, QStringLiteral("El fichero no viene firmado"));

    // The BIO reads the caller's bytes in place, so ClavePublicaPem must outlive it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(ClavePublicaPem.constData(), int(ClavePublicaPem.size())),
                                                 BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> clave(
        bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    if (!clave) return Falla(Motivo, QStringLiteral("La clave pública de la instalación no es válida"));

    // Ed25519 and Ed448 take the message itself; the others a SHA-256 digest.
    const int tipo = EVP_PKEY_get_base_id(clave.get());
    const EVP_MD* resumen = (tipo == EVP_PKEY_ED25519 || tipo == EVP_PKEY_ED448) ? nullptr : EVP_sha256();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, resumen, nullptr, clave.get()) != 1)
        return Falla(Motivo, QStringLiteral("La clave pública de la instalación no es válida"));
    // Done in one call over the complete data, as the Ed25519 and Ed448 keys require.
    const int r = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(Firma.constData()), size_t(Firma.size()),
                                   reinterpret_cast<const unsigned char*>(datos.constData()), size_t(datos.size()));
    // 0 means a mismatch and a negative value another error; only 1 is accepted.
    if (r != 1) return Falla(Motivo, QStringLiteral("La firma del fichero %1 no es válida").arg(Fichero));
    return true;
}

}  // namespace vkt::archive
