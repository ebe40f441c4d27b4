#include "platform/security/SecretoProtegido.h"

#include <openssl/evp.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>
#include <memory>

#include "platform/db/DataSet.h"

namespace vkt::security {

namespace {

const QString kPrefijo = QStringLiteral("$vks1$");
constexpr int kNonce = 12;
constexpr int kEtiqueta = 16;
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
const QString kFraseDefecto = QStringLiteral("VKTGES-secretos-de-empresa-v1");

QByteArray& Clave() {
    static QByteArray clave = QCryptographicHash::hash(kFraseDefecto.toUtf8(), QCryptographicHash::Sha256);
    return clave;
}

struct LiberarContexto {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Contexto = std::unique_ptr<EVP_CIPHER_CTX, LiberarContexto>;

const unsigned char* U(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* U(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

}  // namespace

void EstablecerClaveSecretos(const QString& frase) {
    Clave() = QCryptographicHash::hash((frase.isEmpty() ? kFraseDefecto : frase).toUtf8(),
                                       QCryptographicHash::Sha256);
}

bool EsSecretoProtegido(const QString& almacenado) { return almacenado.startsWith(kPrefijo); }

QString ProtegerSecreto(const QString& claro) {
    if (claro.isEmpty()) return QString();
    QByteArray nonce(kNonce, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(nonce.data()),
                                         reinterpret_cast<quint32*>(nonce.data() + kNonce));
    const QByteArray datos = claro.toUtf8();
    QByteArray cifrado(datos.size() + kEtiqueta, Qt::Uninitialized);
    Contexto ctx(EVP_CIPHER_CTX_new());
    int n = 0, fin = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, U(Clave()), U(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), U(cifrado), &n, U(datos), int(datos.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), U(cifrado) + n, &fin) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kEtiqueta, U(cifrado) + n + fin) != 1)
        throw db::ErrorBD(QStringLiteral("No se puede proteger el valor: cifrado AES-256-GCM no disponible"));
    cifrado.resize(n + fin + kEtiqueta);
    return kPrefijo + QString::fromLatin1((nonce + cifrado).toBase64(kBase64));
}

bool DesprotegerSecreto(const QString& almacenado, QString& claro) {
    claro.clear();
    if (!EsSecretoProtegido(almacenado)) {
        claro = almacenado;
        return true;
    }
    const auto datos = QByteArray::fromBase64Encoding(almacenado.mid(kPrefijo.size()).toLatin1(),
                                                     kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!datos || datos.decoded.size() < kNonce + kEtiqueta) return false;
    const QByteArray nonce = datos.decoded.left(kNonce);
    const QByteArray todo = datos.decoded.mid(kNonce);
    const int largo = int(todo.size()) - kEtiqueta;
    QByteArray etiqueta = todo.mid(largo);
    QByteArray salida(largo + 16, Qt::Uninitialized);
    Contexto ctx(EVP_CIPHER_CTX_new());
    int n = 0, fin = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, U(Clave()), U(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), U(salida), &n, U(todo), largo) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kEtiqueta, U(etiqueta)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), U(salida) + n, &fin) != 1)
        return false;
    salida.resize(n + fin);
    claro = QString::fromUtf8(salida);
    return true;
}

QString LeerSecreto(const QString& almacenado) {
    QString claro;
    return DesprotegerSecreto(almacenado, claro) ? claro : almacenado;
}

}  // namespace vkt::security
