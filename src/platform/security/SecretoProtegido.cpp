/*
 * Seals secrets into text with AES-256-GCM, opens them again, and keeps the installation key in
 * its file. At start-up the caller gets the key from CargarClaveInstalacion and hands it to
 * EstablecerClaveInstalacion, since loading alone does not put it in use; ProtegerSecreto throws
 * until that is done. The key and the earlier phrase are held once for the whole process. The
 * prefix of a stored text decides how DesprotegerSecreto treats it: installation key, phrase keys,
 * or returned as it is.
 */
#include "platform/security/SecretoProtegido.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/db/DataSet.h"

namespace vkt::security {

namespace {

const QString kPrefijoClave = QStringLiteral("$vks2$");  // sealed with the installation key
const QString kPrefijoFrase = QStringLiteral("$vks1$");  // sealed with a pass phrase by older copies
// Sealed bytes are laid out as nonce, cipher text, tag. A 5-byte secret gives 12 + 5 + 16 = 33
// bytes, 44 base64 characters and 50 with the prefix.
constexpr int kNonce = 12;
constexpr int kEtiqueta = 16;
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
// Only to open what older copies sealed with it; nothing new is sealed with it.
const QString kFraseAnteriorPrograma = QStringLiteral("VKTGES-secretos-de-empresa-v1");

// A static inside the function is built on first use, so the order in which global objects start
// does not matter.
QByteArray& ClaveInstalacion() {
    static QByteArray clave;
    return clave;
}

QByteArray& ClaveFraseInstalacion() {
    static QByteArray clave;
    return clave;
}

// SHA-256 gives 32 bytes, just the key length Abrir demands.
QByteArray ClaveDeFrase(const QString& frase) {
    return QCryptographicHash::hash(frase.toUtf8(), QCryptographicHash::Sha256);
}

// Frees the OpenSSL context on every way out, including the exceptions of ProtegerSecreto.
struct LiberarContexto {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Contexto = std::unique_ptr<EVP_CIPHER_CTX, LiberarContexto>;

const unsigned char* U(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* U(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

QByteArray Aleatorio(int n) {
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator* g = QRandomGenerator::system();
    for (int i = 0; i < n; ++i) b[i] = char(g->bounded(256));
    return b;
}

// Fails on a key of the wrong length, which covers a key never set (empty), and on data shorter
// than nonce plus tag, 28 bytes. `claro` is written only once the tag has been verified.
bool Abrir(const QByteArray& clave, const QByteArray& datos, QString& claro) {
    if (clave.size() != LongitudClaveInstalacion || datos.size() < kNonce + kEtiqueta) return false;
    const QByteArray nonce = datos.left(kNonce);
    const QByteArray todo = datos.mid(kNonce);
    const int largo = int(todo.size()) - kEtiqueta;
    QByteArray etiqueta = todo.mid(largo);
    QByteArray salida(largo + 16, Qt::Uninitialized);
    Contexto ctx(EVP_CIPHER_CTX_new());
    int n = 0, fin = 0;
    // The order matters: cipher first, then nonce length, then key and nonce. The tag must be set
    // before the final call, which checks it; until that succeeds the bytes in `salida` are
    // unverified and are dropped on failure.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, U(clave), U(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), U(salida), &n, U(todo), largo) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kEtiqueta, U(etiqueta)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), U(salida) + n, &fin) != 1)
        return false;
    salida.resize(n + fin);
    claro = QString::fromUtf8(salida);
    return true;
}

// ---- the key file ----

[[noreturn]] void FalloFichero(const QString& que, const QString& ruta, int error) {
    // Takes the error number as an argument because a close() in between may change errno. The
    // three texts go in one arg() call, so a %1 inside the path is not replaced in its turn.
    throw db::ErrorBD(QStringLiteral("%1 la clave de secretos de la instalación (%2): %3")
                          .arg(que, ruta, QString::fromLocal8Bit(std::strerror(error))));
}

// The permissions of a new key file: those of the model without any right
// for others and without execution.
mode_t ModoClave(const QString& modelo) {
    struct stat s {};
    mode_t modo = S_IRUSR | S_IWUSR;
    // Only the group's read right is carried over: a model of 0664 gives 0640, one of 0600 gives
    // 0600.
    if (!modelo.isEmpty() && ::stat(QFile::encodeName(modelo).constData(), &s) == 0 && (s.st_mode & S_IRGRP))
        modo |= S_IRGRP;
    return modo;
}

QByteArray LeerFicheroClave(const QString& ruta) {
    const QByteArray nativa = QFile::encodeName(ruta);
    const int fd = ::open(nativa.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) FalloFichero(QStringLiteral("No se puede leer"), ruta, errno);
    struct stat s {};
    // Works on the open descriptor, so the file changed is the file read. The mask also removes
    // execution: 0755 becomes 0640.
    if (::fstat(fd, &s) == 0 && (s.st_mode & (S_IROTH | S_IWOTH | S_IXOTH)))
        ::fchmod(fd, s.st_mode & (S_IRWXU | S_IRWXG) & ~mode_t(S_IXUSR | S_IXGRP));  // never for others
    QByteArray texto;
    char bloque[256];
    for (;;) {
        const ssize_t n = ::read(fd, bloque, sizeof bloque);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept before close(), which may overwrite errno.
            const int e = errno;
            ::close(fd);
            FalloFichero(QStringLiteral("No se puede leer"), ruta, e);
        }
        if (n == 0) break;
        texto.append(bloque, n);
        // A key file holds 64 digits and a line end, so there is no use in reading a huge one to
        // its end.
        if (texto.size() > 4096) break;
    }
    ::close(fd);
    const QByteArray clave = QByteArray::fromHex(texto.trimmed());
    // fromHex skips characters that are not hex digits, so the key length alone is not enough: 64
    // digits with stray characters among them would still decode to 32 bytes.
    if (texto.trimmed().size() != 2 * LongitudClaveInstalacion || clave.size() != LongitudClaveInstalacion)
        throw db::ErrorBD(QStringLiteral("La clave de secretos de la instalación está dañada (%1)").arg(ruta));
    return clave;
}

// Writes a new key into a file aside and puts it in place only when no file
// is there yet; false when another start put its own first.
bool CrearFicheroClave(const QString& ruta, const QByteArray& clave, mode_t modo) {
    // The side file lies in the same folder because link() cannot cross file systems; the random
    // ending keeps two starts from sharing it.
    const QString aparte = ruta + QStringLiteral(".") + QString::fromLatin1(Aleatorio(8).toHex());
    const QByteArray nativaAparte = QFile::encodeName(aparte), nativa = QFile::encodeName(ruta);
    // Created for the owner alone; the final permissions come once the key is complete.
    const int fd = ::open(nativaAparte.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) FalloFichero(QStringLiteral("No se puede crear"), ruta, errno);
    const QByteArray texto = clave.toHex() + '\n';
    qsizetype escrito = 0;
    int error = 0;
    while (escrito < texto.size()) {
        // write() may take only part of the text, so the loop goes on from what was written.
        const ssize_t n = ::write(fd, texto.constData() + escrito, size_t(texto.size() - escrito));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno; EIO stands in for it, and the loop cannot spin.
            error = n < 0 ? errno : EIO;
            break;
        }
        escrito += n;
    }
    // fchmod is not subject to the umask, so the mode is exactly `modo`. fsync comes before the
    // link so that the final name does not appear before its content is on disk.
    if (!error && (::fchmod(fd, modo) != 0 || ::fsync(fd) != 0)) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    // link() fails with EEXIST when the name is taken, where rename() would replace the other key.
    // After success the content stays under the final name when the side name is removed.
    if (!error && ::link(nativaAparte.constData(), nativa.constData()) != 0) error = errno;
    ::unlink(nativaAparte.constData());
    if (error == EEXIST) return false;
    if (error) FalloFichero(QStringLiteral("No se puede crear"), ruta, error);
    return true;
}

}  // namespace

bool EstablecerClaveInstalacion(const QByteArray& clave) {
    if (!clave.isEmpty() && clave.size() != LongitudClaveInstalacion) return false;
    ClaveInstalacion() = clave;
    return true;
}

bool HayClaveInstalacion() { return !ClaveInstalacion().isEmpty(); }

QByteArray CargarClaveInstalacion(const QString& carpeta, const QString& modelo) {
    const QString ruta = QDir(carpeta).filePath(QString::fromLatin1(FicheroClaveInstalacion));
    if (!QFileInfo::exists(ruta)) {
        const QByteArray nueva = Aleatorio(LongitudClaveInstalacion);
        // False means another start won the race; its file is then read below and this new key is
        // discarded.
        if (CrearFicheroClave(ruta, nueva, ModoClave(modelo))) return nueva;
    }
    return LeerFicheroClave(ruta);
}

void EstablecerFraseAnterior(const QString& frase) {
    // An empty phrase leaves an empty key, which Abrir refuses by its length, so
    // DesprotegerSecreto goes on to the program's phrase.
    ClaveFraseInstalacion() = frase.isEmpty() ? QByteArray() : ClaveDeFrase(frase);
}

bool EsSecretoProtegido(const QString& almacenado) {
    return almacenado.startsWith(kPrefijoClave) || almacenado.startsWith(kPrefijoFrase);
}

bool PendienteDeProteger(const QString& almacenado) {
    // True for a "$vks1$" value as well as for one in the clear.
    return !almacenado.isEmpty() && !almacenado.startsWith(kPrefijoClave);
}

QString ProtegerSecreto(const QString& claro) {
    if (claro.isEmpty()) return QString();
    const QByteArray& clave = ClaveInstalacion();
    if (clave.size() != LongitudClaveInstalacion)
        throw db::ErrorBD(QStringLiteral("No se puede proteger el valor: la instalación no tiene clave de secretos"));
    // A new nonce for every call: repeating one under the same key would break GCM. It also makes
    // two seals of the same value differ, so stored texts cannot be compared for equality.
    const QByteArray nonce = Aleatorio(kNonce);
    const QByteArray datos = claro.toUtf8();
    QByteArray cifrado(datos.size() + kEtiqueta, Qt::Uninitialized);
    Contexto ctx(EVP_CIPHER_CTX_new());
    int n = 0, fin = 0;
    // The tag exists only after the final call, and is then written straight behind the cipher
    // text.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, U(clave), U(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), U(cifrado), &n, U(datos), int(datos.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), U(cifrado) + n, &fin) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kEtiqueta, U(cifrado) + n + fin) != 1)
        throw db::ErrorBD(QStringLiteral("No se puede proteger el valor: cifrado AES-256-GCM no disponible"));
    cifrado.resize(n + fin + kEtiqueta);
    return kPrefijoClave + QString::fromLatin1((nonce + cifrado).toBase64(kBase64));
}

bool DesprotegerSecreto(const QString& almacenado, QString& claro) {
    // `claro` must not be the same string as `almacenado`, which is still to be read after this.
    claro.clear();
    if (!EsSecretoProtegido(almacenado)) {
        claro = almacenado;
        return true;
    }
    // One cut serves both kinds because the two prefixes have the same length; a prefix of another
    // length would need its own.
    const auto datos = QByteArray::fromBase64Encoding(almacenado.mid(kPrefijoClave.size()).toLatin1(),
                                                     kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!datos) return false;
    if (almacenado.startsWith(kPrefijoClave)) return Abrir(ClaveInstalacion(), datos.decoded, claro);
    // The text does not say which phrase sealed it, so both are tried, the installation's first;
    // the tag check rejects the wrong one.
    for (const QByteArray& clave : {ClaveFraseInstalacion(), ClaveDeFrase(kFraseAnteriorPrograma)})
        if (Abrir(clave, datos.decoded, claro)) return true;
    return false;
}

QString LeerSecreto(const QString& almacenado) {
    QString claro;
    return DesprotegerSecreto(almacenado, claro) ? claro : almacenado;
}

}  // namespace vkt::security
