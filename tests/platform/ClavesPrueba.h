#pragma once
// Key pairs of the tests and the detached signatures made with them, as the
// publisher of the downloadable archives makes them.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <QByteArray>
#include <memory>
#include <stdexcept>

namespace vkt::test {

struct ParClaves {
    std::shared_ptr<EVP_PKEY> Privada;
    QByteArray Publica;  // PEM
};

// A new pair of the type "ED25519", "RSA" (2048 bits) or "EC" (P-256).
inline ParClaves NuevasClaves(const char* tipo = "ED25519") {
    EVP_PKEY* k = nullptr;
    if (std::string(tipo) == "RSA") k = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(2048));
    else if (std::string(tipo) == "EC") k = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    else k = EVP_PKEY_Q_keygen(nullptr, nullptr, tipo);
    if (!k) throw std::runtime_error("cannot make a key pair");
    ParClaves p{std::shared_ptr<EVP_PKEY>(k, EVP_PKEY_free), {}};
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_PUBKEY(bio.get(), k);
    char* datos = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &datos);
    p.Publica = QByteArray(datos, int(n));
    return p;
}

// The signature of datos (SHA-256 for RSA and EC, the bytes themselves for Ed25519).
inline QByteArray Firmar(const ParClaves& p, const QByteArray& datos) {
    const int tipo = EVP_PKEY_get_base_id(p.Privada.get());
    const EVP_MD* resumen = tipo == EVP_PKEY_ED25519 ? nullptr : EVP_sha256();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t n = 0;
    const auto* d = reinterpret_cast<const unsigned char*>(datos.constData());
    if (EVP_DigestSignInit(ctx.get(), nullptr, resumen, nullptr, p.Privada.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &n, d, size_t(datos.size())) != 1)
        throw std::runtime_error("cannot sign");
    QByteArray firma(int(n), '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(firma.data()), &n, d, size_t(datos.size())) != 1)
        throw std::runtime_error("cannot sign");
    firma.resize(int(n));
    return firma;
}

}  // namespace vkt::test
