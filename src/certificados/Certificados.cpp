/*
 * Reads certificates out of PKCS #12 files with OpenSSL and lists those of the workstation's
 * folder. LeerCertificadoPKCS12 decodes one file, opens it with the password or, given an empty
 * one, falls back to its unencrypted parts, and describir then copies the certificate's data into
 * an RCertificado. CertificadosInstalados runs that same reader over the folder with an empty
 * password and drops the files it refuses. OpenSSL objects sit in unique_ptr holders, so an early
 * return frees them.
 */
#include "certificados/Certificados.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ctime>
#include <memory>

#include "platform/os/Rutas.h"

namespace vkt {

namespace {

// Deleter with the OpenSSL free function as a template argument, so a holder needs no function
// pointer of its own. unique_ptr does not call it for a null pointer.
template <class T, void (*F)(T*)>
struct Liberar {
    void operator()(T* p) const { F(p); }
};
using P12 = std::unique_ptr<PKCS12, Liberar<PKCS12, PKCS12_free>>;
using Cert = std::unique_ptr<X509, Liberar<X509, X509_free>>;
using Clave = std::unique_ptr<EVP_PKEY, Liberar<EVP_PKEY, EVP_PKEY_free>>;
// Liberar needs a function of one argument, hence these wrappers; each frees the elements as well
// as the stack, so an element kept for longer must be a copy or hold its own reference.
void liberarCadena(STACK_OF(X509) * s) { sk_X509_pop_free(s, X509_free); }
void liberarBolsas(STACK_OF(PKCS12_SAFEBAG) * s) { sk_PKCS12_SAFEBAG_pop_free(s, PKCS12_SAFEBAG_free); }
void liberarSeguros(STACK_OF(PKCS7) * s) { sk_PKCS7_pop_free(s, PKCS7_free); }

// Takes the first of common name, organization, unit and e-mail that is present and converts to
// UTF-8; with none of them the name is empty. QString copies the text, so OpenSSL's buffer is
// freed before returning.
QString nombreSimple(const X509_NAME* n) {
    if (!n) return QString();
    for (int nid : {NID_commonName, NID_organizationName, NID_organizationalUnitName, NID_pkcs9_emailAddress}) {
        const int i = X509_NAME_get_index_by_NID(n, nid, -1);
        if (i < 0) continue;
        unsigned char* utf8 = nullptr;
        const int largo = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(n, i)));
        if (largo < 0) continue;
        const QString r = QString::fromUtf8(reinterpret_cast<const char*>(utf8), largo);
        OPENSSL_free(utf8);
        return r;
    }
    return QString();
}

// The tm structure counts years from 1900 and months from 0: 9 March 2025 arrives as 125, 2, 9.
// The time of day is dropped, and a null or unreadable time gives an invalid date.
QDate fecha(const ASN1_TIME* t) {
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return QDate();
    return QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

void describir(X509* x, RCertificado& c) {
    c.Nombre = nombreSimple(X509_get_subject_name(x));
    c.Emisor = nombreSimple(X509_get_issuer_name(x));
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(x), nullptr);
    // When the serial number cannot be converted, NumSerie keeps the value it had, which is empty
    // for the fresh record the reader passes.
    if (bn) {
        char* hex = BN_bn2hex(bn);
        c.NumSerie = QString::fromLatin1(hex).toUpper();
        OPENSSL_free(hex);
        BN_free(bn);
    }
    c.Desde = fecha(X509_get0_notBefore(x));
    c.Hasta = fecha(X509_get0_notAfter(x));
    c.FecDesde = c.Desde.toString(QStringLiteral("dd/MM/yyyy"));
    c.FecHasta = c.Hasta.toString(QStringLiteral("dd/MM/yyyy"));
}

// The certificates of the unencrypted parts of a file (no MAC check: the
// certificate is public; nothing secret is read this way).
Cert certificadoSinClave(PKCS12* p12) {
    std::unique_ptr<STACK_OF(PKCS7), Liberar<STACK_OF(PKCS7), liberarSeguros>> seguros(PKCS12_unpack_authsafes(p12));
    if (!seguros) return nullptr;
    Cert primero;
    for (int i = 0; i < sk_PKCS7_num(seguros.get()); ++i) {
        PKCS7* p7 = sk_PKCS7_value(seguros.get(), i);
        // Encrypted parts have another content type and are skipped, since no password is at hand
        // here.
        if (OBJ_obj2nid(p7->type) != NID_pkcs7_data) continue;
        std::unique_ptr<STACK_OF(PKCS12_SAFEBAG), Liberar<STACK_OF(PKCS12_SAFEBAG), liberarBolsas>> bolsas(
            PKCS12_unpack_p7data(p7));
        if (!bolsas) continue;
        for (int j = 0; j < sk_PKCS12_SAFEBAG_num(bolsas.get()); ++j) {
            const PKCS12_SAFEBAG* b = sk_PKCS12_SAFEBAG_value(bolsas.get(), j);
            if (PKCS12_SAFEBAG_get_nid(b) != NID_certBag) continue;
            Cert x(PKCS12_SAFEBAG_get1_cert(b));
            if (!x) continue;
            // The certificate of the key carries its local key id.
            if (PKCS12_SAFEBAG_get0_attr(b, NID_localKeyID)) return x;
            // Kept only as a fallback: a later certificate with a local key id still wins over it.
            if (!primero) primero = std::move(x);
        }
    }
    return primero;
}

}  // namespace

QString CarpetaCertificadosPuesto(const TAplicacion& a) {
    return a.DiscoLocal + a.RutaRaizLocal + QStringLiteral("\\CERTIFICADOS");
}

bool LeerCertificadoPKCS12(const QString& Fichero, const QString& Password, RCertificado& c, QString* Error) {
    auto error = [&](const QString& t) {
        if (Error) *Error = t;
        ERR_clear_error();
        return false;
    };
    QFile f(Fichero);
    if (!f.open(QIODevice::ReadOnly)) return error(QStringLiteral("No se puede leer el fichero %1").arg(Fichero));
    // At most 1,048,576 bytes are read, so a larger PKCS #12 structure arrives cut short and fails
    // to decode below.
    const QByteArray datos = f.read(1 << 20);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(datos.constData());
    P12 p12(d2i_PKCS12(nullptr, &p, datos.size()));
    if (!p12) return error(QStringLiteral("El fichero no es un certificado PKCS #12"));
    const QByteArray clave = Password.toUtf8();
    EVP_PKEY* k = nullptr;
    X509* x = nullptr;
    STACK_OF(X509)* cadena = nullptr;
    bool abierto = PKCS12_parse(p12.get(), clave.constData(), &k, &x, &cadena) == 1;
    // PKCS #12 tells an empty password from none at all, so an empty one is tried both ways.
    if (!abierto && Password.isEmpty()) abierto = PKCS12_parse(p12.get(), nullptr, &k, &x, &cadena) == 1;
    // The holders take ownership after both attempts and before any return. The private key is
    // held just to be freed.
    Clave claveP(k);
    Cert cert(x);
    std::unique_ptr<STACK_OF(X509), Liberar<STACK_OF(X509), liberarCadena>> cad(cadena);
    if (!abierto) {
        // The fallback to the unencrypted parts is for an empty password; a typed password that
        // does not open the file is reported instead.
        if (!Password.isEmpty()) return error(QStringLiteral("La contraseña del certificado no es correcta"));
        cert = certificadoSinClave(p12.get());
    }
    // PKCS12_parse hands over a certificate of its own only when it matches the private key; the
    // others land in the chain. The chain frees its elements, so the first one is duplicated.
    if (!cert && cad && sk_X509_num(cad.get()) > 0) cert.reset(X509_dup(sk_X509_value(cad.get(), 0)));
    if (!cert) return error(QStringLiteral("No se puede leer el certificado sin su contraseña"));
    // The caller's record is overwritten from here on, so a failed read leaves it as it was.
    c = RCertificado{};
    describir(cert.get(), c);
    c.Fichero = Fichero;
    ERR_clear_error();
    return true;
}

std::vector<RCertificado> CertificadosInstalados(const TAplicacion& a) {
    std::vector<RCertificado> r;
    QString carpeta;
    // A folder whose path cannot be resolved counts as one without certificates.
    try {
        carpeta = os::RutaReal(CarpetaCertificadosPuesto(a));
    } catch (const std::exception&) {
        return r;
    }
    const QDir d(carpeta);
    for (const QString& f : d.entryList(QDir::Files, QDir::Name)) {
        const QString ext = QFileInfo(f).suffix().toUpper();
        if (ext != u"PFX" && ext != u"P12") continue;
        RCertificado c;
        if (LeerCertificadoPKCS12(d.filePath(f), QString(), c)) r.push_back(c);
    }
    return r;
}

// A certificate whose end date could not be read is not reported as expired.
bool CertificadoCaducado(const RCertificado& c, const QDate& hoy) { return c.Hasta.isValid() && c.Hasta < hoy; }

}  // namespace vkt
