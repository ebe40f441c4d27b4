/*
 * Signs an XML invoice in place with the key of a PKCS #12 file, or checks the signature it
 * carries, and reports the outcome in a small XML file. Ejecutar chooses the operation and the
 * certificate from the arguments, calls FirmarFichero or ValidarFichero, and turns the result into
 * an exit code. The helpers stop at the first failure by throwing Error through Fallo; the two
 * operations catch it and put its text in the result. Iniciar has to come before the xmlsec calls.
 * Signing and checking share the namespace, the certificate digest and the time format, so a
 * change to one side needs the other.
 */
#include "firmador/Firmador.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTimeZone>
#include <QXmlStreamWriter>
#include <ctime>
#include <memory>

#include "certificados/Certificados.h"

namespace vkt::firmador {

namespace {

const xmlChar* const kXades = BAD_CAST "http://uri.etsi.org/01903/v1.3.2#";
// The address, the digest below and the description written by FirmarFichero describe one policy
// document; they change together or not at all.
const char* const kPolitica =
    "http://www.facturae.es/politica_de_firma_formato_facturae/politica_de_firma_formato_facturae_v3_1.pdf";
// The SHA-1 digest of the policy document, as the policy publishes it.
const char* const kHuellaPolitica = "Ohixl6upD6av8N7pEvDABhEL6hM=";

// A type of its own, so that the catch blocks turn only these failures into result text and let
// other exceptions through.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The text travels as UTF-8 and is read back with fromStdString, which keeps the accents. Being
// noreturn, it lets callers use the checked value right after the test.
[[noreturn]] void Fallo(const QString& t) { throw Error(t.toStdString()); }

// This deleter and the ones below release the library objects when Fallo throws halfway through an
// operation.
struct LibDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct LibX509 {
    void operator()(X509* x) const { X509_free(x); }
};
struct LibClave {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct LibCtx {
    void operator()(xmlSecDSigCtx* c) const { xmlSecDSigCtxDestroy(c); }
};
struct LibMngr {
    void operator()(xmlSecKeysMngr* m) const { xmlSecKeysMngrDestroy(m); }
};
using Doc = std::unique_ptr<xmlDoc, LibDoc>;
using Cert = std::unique_ptr<X509, LibX509>;
using Clave = std::unique_ptr<EVP_PKEY, LibClave>;

// The library set-up, once per run.
void Iniciar() {
    static bool hecho = false;
    // The mark is set only after every step has succeeded, so a failed start is tried again on the
    // next call.
    if (hecho) return;
    xmlInitParser();
    if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
        Fallo(QStringLiteral("No se puede iniciar la librería de firma"));
    hecho = true;
}

// The file as a document: no DTD, no entities, nothing from the network.
Doc Cargar(const QString& Fichero) {
    QFile f(Fichero);
    if (!f.open(QIODevice::ReadOnly)) Fallo(QStringLiteral("No se puede leer el fichero ") + Fichero);
    const QByteArray datos = f.readAll();
    // XML_PARSE_NOENT and XML_PARSE_DTDLOAD are left out on purpose of the rule above: passing
    // them would expand entities and load external DTDs, changing the tree that is signed or
    // checked.
    Doc d(xmlReadMemory(datos.constData(), int(datos.size()), nullptr, nullptr, XML_PARSE_NONET));
    if (!d || !xmlDocGetRootElement(d.get())) Fallo(QStringLiteral("El fichero no es un documento XML"));
    return d;
}

// The name in RFC 2253 form, last component first. Without ESC_MSB an "ñ" stays a letter; with it
// the text would read "\C3\B1".
QString Nombre(const X509_NAME* n) {
    BIO* b = BIO_new(BIO_s_mem());
    X509_NAME_print_ex(b, n, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char* p = nullptr;
    // p points into the buffer of the BIO and has no closing zero: the length is needed, and the
    // text must be copied before BIO_free.
    const long largo = BIO_get_mem_data(b, &p);
    const QString r = QString::fromUtf8(p, int(largo));
    BIO_free(b);
    return r;
}

// A null or unreadable time gives an invalid QDateTime. The struct counts years from 1900 and
// months from 0, so 127 and 0 mean January 2027.
QDateTime Momento(const ASN1_TIME* t) {
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return {};
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

QString Base64(const unsigned char* p, unsigned n) {
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(p), int(n)).toBase64());
}

// SHA-256 of the encoded certificate, 32 bytes or 44 Base64 characters. FirmarFichero writes it
// and ValidarFichero compares it, so the algorithm must stay the one named in DigestMethod.
QString HuellaCertificado(X509* x) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned n = 0;
    X509_digest(x, EVP_sha256(), md, &n);
    return Base64(md, n);
}

// Serial numbers can be longer than any built-in integer, hence the BIGNUM. The bytes 01 00 give
// "256".
QString SerieDecimal(X509* x) {
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(x), nullptr);
    char* dec = BN_bn2dec(bn);
    const QString r = QString::fromLatin1(dec);
    OPENSSL_free(dec);
    BN_free(bn);
    return r;
}

// Opens the PKCS #12 file: its key and the certificate of that key.
void AbrirPKCS12(const RClave& c, Clave& k, Cert& x) {
    QFile f(c.Fichero);
    if (!f.open(QIODevice::ReadOnly)) Fallo(QStringLiteral("No se puede leer el certificado ") + c.Fichero);
    // At most 1 MiB is read; a longer file is cut there.
    const QByteArray datos = f.read(1 << 20);
    // d2i_PKCS12 moves the pointer it is given, so it gets a separate one and not the start of the
    // buffer.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(datos.constData());
    std::unique_ptr<PKCS12, void (*)(PKCS12*)> p12(d2i_PKCS12(nullptr, &p, long(datos.size())), PKCS12_free);
    if (!p12) Fallo(QStringLiteral("El fichero no es un certificado PKCS #12"));
    EVP_PKEY* clave = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* cadena = nullptr;
    bool abierto = PKCS12_parse(p12.get(), c.Password.constData(), &clave, &cert, &cadena) == 1;
    // PKCS #12 tells an empty password from no password at all, and files exist with either. An
    // empty one is therefore tried both ways.
    if (!abierto && c.Password.isEmpty()) abierto = PKCS12_parse(p12.get(), nullptr, &clave, &cert, &cadena) == 1;
    sk_X509_pop_free(cadena, X509_free);
    // Ownership is taken before the checks, so the key and the certificate are freed whichever
    // Fallo is reached.
    k.reset(clave);
    x.reset(cert);
    ERR_clear_error();
    if (!abierto) Fallo(QStringLiteral("La contraseña del certificado no es correcta"));
    if (!k || !x) Fallo(QStringLiteral("El certificado no tiene clave privada"));
    // The signature template is fixed to RSA with SHA-256, so a key of another type could not be
    // used with it.
    if (EVP_PKEY_base_id(k.get()) != EVP_PKEY_RSA) Fallo(QStringLiteral("La clave del certificado no es RSA"));
}

// xmlNewTextChild escapes the text, which matters for issuer names with an "&". A null QString
// makes an element without content, the form used for the containers.
xmlNode* Hijo(xmlNode* padre, xmlNs* ns, const char* nombre, const QString& texto = QString()) {
    const QByteArray t = texto.toUtf8();
    return xmlNewTextChild(padre, ns, BAD_CAST nombre, texto.isNull() ? nullptr : BAD_CAST t.constData());
}

// Every attribute "Id" of the document is an ID, so that "#..." references
// reach the signed properties.
void RegistrarIds(xmlDoc* d, xmlNode* n) {
    // Covers n, its following siblings and, by recursion, all their descendants.
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        for (xmlAttr* a = n->properties; a; a = a->next) {
            if (xmlStrEqual(a->name, BAD_CAST "Id")) {
                xmlChar* v = xmlNodeListGetString(d, a->children, 1);
                // xmlAddID refuses a repeated value, so one already registered is left with its
                // first element.
                if (v && !xmlGetID(d, v)) xmlAddID(nullptr, d, v, a);
                xmlFree(v);
            }
        }
        RegistrarIds(d, n->children);
    }
}

// Depth first: n itself, its descendants, then its following siblings. A null start gives null, so
// searches can be nested without checking the inner one.
xmlNode* Buscar(xmlNode* n, const xmlChar* ns, const char* nombre) {
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nombre) && n->ns &&
            xmlStrEqual(n->ns->href, ns))
            return n;
        if (xmlNode* r = Buscar(n->children, ns, nombre)) return r;
    }
    return nullptr;
}

QString Texto(xmlNode* n) {
    if (!n) return QString();
    xmlChar* c = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(c)).trimmed();
    xmlFree(c);
    return r;
}

// Date and minutes since midnight: 31 December 2027 at 23:59 gives "20271231 1439". ValidarFichero
// fills the same result field in the form of TextoFechaHora instead.
QString TextoCaducidadFirma(const QDateTime& m) {
    return m.date().toString(QStringLiteral("yyyyMMdd")) + u' ' +
           QString::number(m.time().hour() * 60 + m.time().minute());
}

// The dump adds no indentation, since new white space would change the signed content. QSaveFile
// replaces the target only on commit, so a failed write leaves the earlier file as it was.
void Guardar(const QString& Fichero, xmlDoc* d) {
    xmlChar* mem = nullptr;
    int n = 0;
    xmlDocDumpMemoryEnc(d, &mem, &n, "UTF-8");
    QSaveFile f(Fichero);
    const bool ok = mem && f.open(QIODevice::WriteOnly) && f.write(reinterpret_cast<const char*>(mem), n) == n &&
                    f.commit();
    xmlFree(mem);
    if (!ok) Fallo(QStringLiteral("No se puede escribir el fichero firmado ") + Fichero);
}

}  // namespace

// The C locale keeps day and month names in English on any workstation: "Fri Jan 05 09:30:00
// GMT+00:00 2024".
QString TextoFechaHora(const QDateTime& m) {
    const QDateTime u = m.toUTC();
    const QLocale c = QLocale::c();
    return c.toString(u, QStringLiteral("ddd MMM dd HH:mm:ss")) + QStringLiteral(" GMT+00:00 ") +
           QString::number(u.date().year());
}

// Builds the signature template in the tree, lets xmlsec fill in digests, signature value and
// certificate, and overwrites Fichero. A failure before the save leaves the file untouched.
RResultado FirmarFichero(const QString& Fichero, const RClave& c) {
    RResultado r;
    r.Nombre = Fichero;
    try {
        Iniciar();
        Clave k;
        Cert x;
        AbrirPKCS12(c, k, x);
        Doc d = Cargar(Fichero);
        xmlNode* raiz = xmlDocGetRootElement(d.get());
        // The search covers the whole tree, so a signature at any depth makes the file refused.
        if (xmlSecFindNode(raiz, xmlSecNodeSignature, xmlSecDSigNs))
            Fallo(QStringLiteral("El fichero ya está firmado"));

        // One random number, 0 to 99999999, ends the four Ids, which the references below repeat.
        const QString sufijo = QString::number(QRandomGenerator::global()->bounded(100000000u));
        const QByteArray idFirma = ("Signature" + sufijo).toLatin1(), idPropiedades = ("SignedProperties" + sufijo).toLatin1(),
                         idReferencia = ("Reference" + sufijo).toLatin1(), idClave = ("KeyInfo" + sufijo).toLatin1();

        xmlNode* firma = xmlSecTmplSignatureCreateNsPref(d.get(), xmlSecTransformInclC14NId, xmlSecTransformRsaSha256Id,
                                                        BAD_CAST idFirma.constData(), BAD_CAST "ds");
        if (!firma) Fallo(QStringLiteral("No se puede preparar la firma"));
        xmlAddChild(raiz, firma);
        // The empty URI stands for the whole document.
        xmlNode* ref = xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha256Id, BAD_CAST idReferencia.constData(),
                                                       BAD_CAST "", nullptr);
        // Takes the signature element out of its own digest; otherwise writing the digest and the
        // signature value would change what had just been hashed.
        xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
        const QByteArray uriPropiedades = "#" + idPropiedades;
        // The second reference signs the XAdES properties, so the signing time, certificate digest
        // and policy cannot change without breaking the signature.
        xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha256Id, nullptr, BAD_CAST uriPropiedades.constData(),
                                        BAD_CAST "http://uri.etsi.org/01903#SignedProperties");
        xmlNode* info = xmlSecTmplSignatureEnsureKeyInfo(firma, BAD_CAST idClave.constData());
        // Only an empty place for the certificate; xmlsec fills it on signing from the X509 data
        // attached to the key.
        xmlSecTmplX509DataAddCertificate(xmlSecTmplKeyInfoAddX509Data(info));
        xmlNode* objeto = xmlSecTmplSignatureAddObject(firma, nullptr, nullptr, nullptr);

        xmlNs* ds = xmlSearchNsByHref(d.get(), firma, xmlSecDSigNs);
        xmlNode* cualidades = xmlNewChild(objeto, nullptr, BAD_CAST "QualifyingProperties", nullptr);
        xmlNs* xa = xmlNewNs(cualidades, kXades, BAD_CAST "xades");
        // The node takes the ds namespace of its parent when created, and xades can be declared
        // only on an existing node, hence the correction afterwards.
        xmlSetNs(cualidades, xa);
        xmlSetProp(cualidades, BAD_CAST "Target", BAD_CAST("#" + idFirma).constData());
        xmlNode* propiedades = Hijo(cualidades, xa, "SignedProperties");
        xmlAttr* id = xmlSetProp(propiedades, BAD_CAST "Id", BAD_CAST idPropiedades.constData());
        // libxml2 does not treat a plain "Id" attribute as an ID. Without this registration the
        // "#SignedProperties..." reference would not resolve on signing.
        xmlAddID(nullptr, d.get(), BAD_CAST idPropiedades.constData(), id);
        xmlNode* firmadas = Hijo(propiedades, xa, "SignedSignatureProperties");
        Hijo(firmadas, xa, "SigningTime", QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        xmlNode* cert = Hijo(Hijo(firmadas, xa, "SigningCertificate"), xa, "Cert");
        xmlNode* huella = Hijo(cert, xa, "CertDigest");
        xmlSetProp(Hijo(huella, ds, "DigestMethod"), BAD_CAST "Algorithm",
                   BAD_CAST "http://www.w3.org/2001/04/xmlenc#sha256");
        Hijo(huella, ds, "DigestValue", HuellaCertificado(x.get()));
        xmlNode* emisor = Hijo(cert, xa, "IssuerSerial");
        Hijo(emisor, ds, "X509IssuerName", Nombre(X509_get_issuer_name(x.get())));
        Hijo(emisor, ds, "X509SerialNumber", SerieDecimal(x.get()));
        xmlNode* politica = Hijo(Hijo(firmadas, xa, "SignaturePolicyIdentifier"), xa, "SignaturePolicyId");
        xmlNode* idPolitica = Hijo(politica, xa, "SigPolicyId");
        Hijo(idPolitica, xa, "Identifier", QString::fromLatin1(kPolitica));
        Hijo(idPolitica, xa, "Description", QStringLiteral("Política de Firma FacturaE v3.1"));
        xmlNode* hPolitica = Hijo(politica, xa, "SigPolicyHash");
        // SHA-1 here belongs to the policy digest alone; the document, the properties and the
        // certificate use SHA-256.
        xmlSetProp(Hijo(hPolitica, ds, "DigestMethod"), BAD_CAST "Algorithm",
                   BAD_CAST "http://www.w3.org/2000/09/xmldsig#sha1");
        Hijo(hPolitica, ds, "DigestValue", QString::fromLatin1(kHuellaPolitica));
        Hijo(Hijo(Hijo(firmadas, xa, "SignerRole"), xa, "ClaimedRoles"), xa, "ClaimedRole", QStringLiteral("emisor"));
        xmlNode* formato = Hijo(Hijo(propiedades, xa, "SignedDataObjectProperties"), xa, "DataObjectFormat");
        // Ties the description and MIME type to the reference over the invoice, not to the one
        // over the properties.
        xmlSetProp(formato, BAD_CAST "ObjectReference", BAD_CAST("#" + idReferencia).constData());
        Hijo(formato, xa, "Description", QStringLiteral("Factura electrónica"));
        Hijo(formato, xa, "MimeType", QStringLiteral("text/xml"));

        xmlSecKeyPtr clave = xmlSecKeyCreate();
        // release hands the private key over to xmlsec; k is empty from here on.
        xmlSecKeyDataPtr valor = xmlSecOpenSSLEvpKeyAdopt(k.release());
        xmlSecKeyDataPtr datosX509 = clave && valor && xmlSecKeySetValue(clave, valor) == 0
                                         ? xmlSecKeyEnsureData(clave, xmlSecOpenSSLKeyDataX509Id)
                                         : nullptr;
        // Each adopt call takes ownership of its certificate, so both get a duplicate and x
        // remains usable for the result below.
        if (!datosX509 || xmlSecOpenSSLKeyDataX509AdoptKeyCert(datosX509, X509_dup(x.get())) < 0 ||
            xmlSecOpenSSLKeyDataX509AdoptCert(datosX509, X509_dup(x.get())) < 0) {
            // The key is not in a context yet, so nothing else would free it before the throw.
            if (clave) xmlSecKeyDestroy(clave);
            Fallo(QStringLiteral("No se puede preparar la clave del certificado"));
        }
        std::unique_ptr<xmlSecDSigCtx, LibCtx> ctx(xmlSecDSigCtxCreate(nullptr));
        ctx->signKey = clave;  // the context frees it
        // References may point only to the document itself or to a part of it, which is all that
        // the template above needs.
        ctx->enabledReferenceUris = xmlSecTransformUriTypeEmpty | xmlSecTransformUriTypeSameDocument;
        // Every node must be in place by now: a change to the tree between signing and saving
        // would invalidate the digests.
        if (xmlSecDSigCtxSign(ctx.get(), firma) < 0) Fallo(QStringLiteral("No se ha podido firmar el fichero"));
        Guardar(Fichero, d.get());

        // Set after Guardar, so a correct result means that the signed file has been written.
        r.Correcto = true;
        r.Certificado = Nombre(X509_get_subject_name(x.get()));
        r.FechaCaducidad = TextoCaducidadFirma(Momento(X509_get0_notAfter(x.get())));
    } catch (const Error& e) {
        r.TextoError = QString::fromStdString(e.what());
    }
    ERR_clear_error();
    return r;
}

// Checks in order that the signature verifies, that it covers the whole document, and that its
// certificate is the one named in the signed properties. The first check that fails gives the
// error text.
RResultado ValidarFichero(const QString& Fichero) {
    RResultado r;
    r.Nombre = Fichero;
    try {
        Iniciar();
        Doc d = Cargar(Fichero);
        xmlNode* raiz = xmlDocGetRootElement(d.get());
        xmlNode* firma = xmlSecFindNode(raiz, xmlSecNodeSignature, xmlSecDSigNs);
        if (!firma) Fallo(QStringLiteral("El fichero no está firmado"));
        // Has to precede the verification, which looks up the "#..." references among the
        // registered IDs.
        RegistrarIds(d.get(), raiz);
        std::unique_ptr<xmlSecKeysMngr, LibMngr> mngr(xmlSecKeysMngrCreate());
        if (!mngr || xmlSecCryptoAppDefaultKeysMngrInit(mngr.get()) < 0)
            Fallo(QStringLiteral("No se puede iniciar la librería de firma"));
        std::unique_ptr<xmlSecDSigCtx, LibCtx> ctx(xmlSecDSigCtxCreate(mngr.get()));
        // The certificate is taken from the signature itself: who signed is
        // reported, not judged against an authority here.
        ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
        ctx->enabledReferenceUris = xmlSecTransformUriTypeEmpty | xmlSecTransformUriTypeSameDocument;
        // Both tests are needed: a negative return means the check could not be carried out, while
        // a wrong digest or signature shows only in the status.
        if (xmlSecDSigCtxVerify(ctx.get(), firma) < 0 || ctx->status != xmlSecDSigStatusSucceeded)
            Fallo(QStringLiteral("La firma no es válida"));
        // The signature must cover the whole document.
        bool entero = false;
        // A verified signature may cover just a fragment, so the references are searched for one
        // that takes in the document.
        for (xmlSecSize i = 0; i < xmlSecPtrListGetSize(&ctx->signedInfoReferences); ++i) {
            auto* ref = static_cast<xmlSecDSigReferenceCtxPtr>(xmlSecPtrListGetItem(&ctx->signedInfoReferences, i));
            if (ref && ref->uri && xmlStrlen(ref->uri) == 0 && ref->status == xmlSecDSigStatusSucceeded) entero = true;
            if (ref && !ref->uri) entero = true;
        }
        if (!entero) Fallo(QStringLiteral("La firma no abarca el documento"));
        xmlSecKeyDataPtr datos = ctx->signKey ? xmlSecKeyGetData(ctx->signKey, xmlSecOpenSSLKeyDataX509Id) : nullptr;
        // The certificate belongs to the key data inside the context and is not freed here.
        X509* x = datos ? xmlSecOpenSSLKeyDataX509GetKeyCert(datos) : nullptr;
        if (!x) Fallo(QStringLiteral("La firma no lleva el certificado del firmante"));
        // Compares the certificate that verified the signature with the digest stored under
        // CertDigest; an absent digest is refused as well.
        const QString huella = Texto(Buscar(Buscar(firma, kXades, "CertDigest"), xmlSecDSigNs, "DigestValue"));
        if (huella.isEmpty() || huella != HuellaCertificado(x))
            Fallo(QStringLiteral("El certificado firmante no coincide con el de la firma"));
        const QDateTime momento = QDateTime::fromString(Texto(Buscar(firma, kXades, "SigningTime")), Qt::ISODate);
        r.Correcto = true;
        r.Certificado = Nombre(X509_get_subject_name(x));
        // A missing or unreadable signing time leaves the field empty without making the signature
        // invalid.
        if (momento.isValid()) r.FechaFirma = TextoFechaHora(momento);
        r.FechaCaducidad = TextoFechaHora(Momento(X509_get0_notAfter(x)));
    } catch (const Error& e) {
        r.TextoError = QString::fromStdString(e.what());
    }
    ERR_clear_error();
    return r;
}

bool EscribirResultado(const QString& Fichero, const RResultado& r) {
    QSaveFile f(Fichero);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QXmlStreamWriter w(&f);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Ficheros"));
    w.writeStartElement(QStringLiteral("Fichero"));
    w.writeTextElement(QStringLiteral("Nombre"), r.Nombre);
    w.writeTextElement(QStringLiteral("Correcto"), r.Correcto ? QStringLiteral("True") : QStringLiteral("False"));
    w.writeTextElement(QStringLiteral("TextoError"), r.TextoError);
    w.writeTextElement(QStringLiteral("Certificado"), r.Certificado);
    w.writeTextElement(QStringLiteral("FechaFirma"), r.FechaFirma);
    w.writeTextElement(QStringLiteral("FechaCaducidad"), r.FechaCaducidad);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // Without the commit QSaveFile discards its temporary file, so a half-written result never
    // replaces an earlier one.
    return !w.hasError() && f.commit();
}

// Arguments: operation, file, result file and, for signing, a serial number or a PKCS #12 file
// with its password. Returns 0 when correct, 1 when the failure is told in the result file, and 2
// when there are too few arguments or the result could not be written.
int Ejecutar(const QStringList& a) {
    if (a.size() < 3) return 2;
    const QString operacion = a[0], fichero = a[1], resultado = a[2];
    RResultado r;
    r.Nombre = fichero;
    if (operacion == u"2") {
        r = ValidarFichero(fichero);
    } else if (operacion != u"1") {
        r.TextoError = QStringLiteral("Operación desconocida");
    } else if (a.size() == 4) {
        // A certificate of the workstation's folder, by serial number; its
        // key opens without password. The folder is the program's (its
        // local disk and root reach the signer in the environment).
        TAplicacion app;
        app.DiscoLocal = qEnvironmentVariable("VKT_DISCOLOCAL");
        app.RutaRaizLocal = qEnvironmentVariable("VKT_RUTARAIZLOCAL");
        // Serial numbers are compared without case or leading zeros: "00a1f" becomes "A1F", and
        // "000" keeps one "0".
        auto sinCeros = [](QString s) {
            s = s.trimmed().toUpper();
            while (s.size() > 1 && s.startsWith(u'0')) s.remove(0, 1);
            return s;
        };
        QString encontrado;
        // The loop runs to the end, so the last of several matches is used.
        for (const RCertificado& c : CertificadosInstalados(app))
            if (sinCeros(c.NumSerie) == sinCeros(a[3])) encontrado = c.Fichero;
        if (encontrado.isEmpty())
            r.TextoError = QStringLiteral("No se encuentra el certificado instalado ") + a[3];
        else
            r = FirmarFichero(fichero, RClave{encontrado, QByteArray()});
    } else if (a.size() >= 5) {
        QByteArray password = a[4].toUtf8();
        // "-" takes the password from the first line of standard input, which keeps it off the
        // command line. The line ending is cut, so "abc\r\n" gives "abc".
        if (a[4] == u"-") {
            QFile entrada;
            password.clear();
            if (entrada.open(stdin, QIODevice::ReadOnly)) password = entrada.readLine();
            while (password.endsWith('\n') || password.endsWith('\r')) password.chop(1);
        }
        r = FirmarFichero(fichero, RClave{a[3], password});
        // The temporary RClave is gone by now, so the bytes are overwritten in place and not in a
        // detached copy.
        password.fill('\0');
    } else {
        r.TextoError = QStringLiteral("No se ha indicado certificado");
    }
    return EscribirResultado(resultado, r) ? (r.Correcto ? 0 : 1) : 2;
}

}  // namespace vkt::firmador
