/*
 * Reads PKCS #12 certificate files with OpenSSL and lets the user choose the one this workstation
 * uses. LeerCertificadoPKCS12 is the common reader: it lists the files of the workstation folder
 * without a password, and it tests a file and its password before they are saved. The window loads
 * the stored choice when first shown, keeps the selected serial number in NumSerieAux, and on
 * saving writes both the CONFIG settings and the fields of the application. OpenSSL objects are
 * held by unique_ptr types that call the matching free function, so an early return releases them.
 */
#include "shell/Certificados.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <ctime>
#include <memory>

#include "data/Configuracion.h"
#include "platform/db/DataSet.h"
#include "data/Textos.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "shell/Puesto.h"

namespace vkt {

namespace {

// Deleter that takes the free function as a template argument, so the smart pointers carry no
// extra data and need no deleter at construction.
template <class T, void (*F)(T*)>
struct Liberar {
    void operator()(T* p) const { F(p); }
};
using P12 = std::unique_ptr<PKCS12, Liberar<PKCS12, PKCS12_free>>;
using Cert = std::unique_ptr<X509, Liberar<X509, X509_free>>;
using Clave = std::unique_ptr<EVP_PKEY, Liberar<EVP_PKEY, EVP_PKEY_free>>;
// These three wrappers free a stack together with its elements. They exist because Liberar needs a
// function with a single argument, while the pop_free calls take two.
void liberarCadena(STACK_OF(X509) * s) { sk_X509_pop_free(s, X509_free); }
void liberarBolsas(STACK_OF(PKCS12_SAFEBAG) * s) { sk_PKCS12_SAFEBAG_pop_free(s, PKCS12_SAFEBAG_free); }
void liberarSeguros(STACK_OF(PKCS7) * s) { sk_PKCS7_pop_free(s, PKCS7_free); }

// Returns the first readable name part in this order: common name, organisation, unit, e-mail. A
// certificate without a common name is thus shown by its organisation; with none of the four the
// result is empty.
QString nombreSimple(const X509_NAME* n) {
    if (!n) return QString();
    for (int nid : {NID_commonName, NID_organizationName, NID_organizationalUnitName, NID_pkcs9_emailAddress}) {
        const int i = X509_NAME_get_index_by_NID(n, nid, -1);
        if (i < 0) continue;
        unsigned char* utf8 = nullptr;
        const int largo = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(n, i)));
        // A negative length means the conversion failed and there is no text to release, so the
        // next kind of name is tried.
        if (largo < 0) continue;
        const QString r = QString::fromUtf8(reinterpret_cast<const char*>(utf8), largo);
        OPENSSL_free(utf8);
        return r;
    }
    return QString();
}

// The null test comes first because ASN1_TIME_to_tm takes a null time as the current moment. The
// tm fields count years from 1900 and months from 0, so 124 and 0 become January 2024. The time of
// day is dropped.
QDate fecha(const ASN1_TIME* t) {
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return QDate();
    return QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// Fills the descriptive fields and leaves ownership of x with the caller. The serial number
// becomes upper-case hexadecimal text with two digits per byte, so 2587 gives "0A1B". That exact
// text is stored and later compared to find the certificate again, so changing its form would lose
// saved selections. Dates that cannot be read give empty texts.
void describir(X509* x, RCertificado& c) {
    c.Nombre = nombreSimple(X509_get_subject_name(x));
    c.Emisor = nombreSimple(X509_get_issuer_name(x));
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(x), nullptr);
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
        // Only parts of plain data type can be unpacked without a password; encrypted ones are
        // passed over.
        if (OBJ_obj2nid(p7->type) != NID_pkcs7_data) continue;
        std::unique_ptr<STACK_OF(PKCS12_SAFEBAG), Liberar<STACK_OF(PKCS12_SAFEBAG), liberarBolsas>> bolsas(
            PKCS12_unpack_p7data(p7));
        if (!bolsas) continue;
        for (int j = 0; j < sk_PKCS12_SAFEBAG_num(bolsas.get()); ++j) {
            const PKCS12_SAFEBAG* b = sk_PKCS12_SAFEBAG_value(bolsas.get(), j);
            if (PKCS12_SAFEBAG_get_nid(b) != NID_certBag) continue;
            // get1 hands over a certificate of its own, which stays valid after the bags are
            // freed.
            Cert x(PKCS12_SAFEBAG_get1_cert(b));
            if (!x) continue;
            // The certificate of the key carries its local key id.
            if (PKCS12_SAFEBAG_get0_attr(b, NID_localKeyID)) return x;
            // Remembered as second choice, in case no certificate in the file has a key id.
            if (!primero) primero = std::move(x);
        }
    }
    return primero;
}

QString prefijo(const TAplicacion& a) { return PrefijoUsuario(a); }

}  // namespace

// Gives a path with backslashes in the program's own form; it has to go through os::RutaReal
// before the disk is accessed, as CertificadosInstalados does.
QString CarpetaCertificadosPuesto(const TAplicacion& a) {
    return a.DiscoLocal + a.RutaRaizLocal + QStringLiteral("\\CERTIFICADOS");
}

// Opens the file and fills c, which is left untouched on failure. Error may be null. With an empty
// Password the certificate may still be found in the unencrypted parts; with a wrong one the call
// fails. Fichero must be a path that QFile can open directly.
bool LeerCertificadoPKCS12(const QString& Fichero, const QString& Password, RCertificado& c, QString* Error) {
    // Every failure after this point leaves through here, so the OpenSSL error queue is emptied
    // and old errors do not show up in later calls on the same thread.
    auto error = [&](const QString& t) {
        if (Error) *Error = t;
        ERR_clear_error();
        return false;
    };
    QFile f(Fichero);
    if (!f.open(QIODevice::ReadOnly)) return error(QStringLiteral("No se puede leer el fichero %1").arg(Fichero));
    // Reads at most 1 MiB (1 << 20 bytes), which bounds the memory used for a file that is no
    // certificate.
    const QByteArray datos = f.read(1 << 20);
    // d2i_PKCS12 moves the pointer it is given, so it gets this copy.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(datos.constData());
    P12 p12(d2i_PKCS12(nullptr, &p, datos.size()));
    if (!p12) return error(QStringLiteral("El fichero no es un certificado PKCS #12"));
    const QByteArray clave = Password.toUtf8();
    EVP_PKEY* k = nullptr;
    X509* x = nullptr;
    STACK_OF(X509)* cadena = nullptr;
    bool abierto = PKCS12_parse(p12.get(), clave.constData(), &k, &x, &cadena) == 1;
    // An empty password can be encoded as an empty string or as no password at all, so the second
    // attempt passes null.
    if (!abierto && Password.isEmpty()) abierto = PKCS12_parse(p12.get(), nullptr, &k, &x, &cadena) == 1;
    // Ownership is taken after the last attempt, because PKCS12_parse writes to the raw pointers.
    // From here on the key, certificate and chain are freed on every return.
    Clave claveP(k);
    Cert cert(x);
    std::unique_ptr<STACK_OF(X509), Liberar<STACK_OF(X509), liberarCadena>> cad(cadena);
    if (!abierto) {
        // The unencrypted parts are tried only if no password was given; otherwise a mistyped
        // password would look correct.
        if (!Password.isEmpty()) return error(QStringLiteral("La contraseña del certificado no es correcta"));
        cert = certificadoSinClave(p12.get());
    }
    // A file without a private key yields no main certificate, just the additional ones. The first
    // is duplicated because cad frees its own elements.
    if (!cert && cad && sk_X509_num(cad.get()) > 0) cert.reset(X509_dup(sk_X509_value(cad.get(), 0)));
    if (!cert) return error(QStringLiteral("No se puede leer el certificado sin su contraseña"));
    c = RCertificado{};
    describir(cert.get(), c);
    c.Fichero = Fichero;
    ERR_clear_error();
    return true;
}

// Lists the readable .pfx and .p12 files in order of file name. Files that cannot be read without
// a password are skipped silently, and a folder path that cannot be resolved gives an empty list.
std::vector<RCertificado> CertificadosInstalados(const TAplicacion& a) {
    std::vector<RCertificado> r;
    QString carpeta;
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

// The last day still counts as valid: a certificate ending on 31/12/2024 is expired from
// 01/01/2025. An unreadable end date is never reported as expired.
bool CertificadoCaducado(const RCertificado& c, const QDate& hoy) { return c.Hasta.isValid() && c.Hasta < hoy; }

// ---------------------------------------------------------------------------
// Window

TVentanaPuestoCertificado::TVentanaPuestoCertificado(TAplicacion& Aplicacion, QString& NomCertificado,
                                                     QWidget* padre)
    : QDialog(padre), app_(Aplicacion), nomCertificado_(NomCertificado) {
    // nomCertificado_ is a reference to the caller's string, which must therefore live as long as
    // the window.
    setWindowTitle(QStringLiteral("Seleccion de certificado"));
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    TipoCertificado = new QComboBox(this);
    TipoCertificado->addItems({QString(), QStringLiteral("Instalado en el equipo"), QStringLiteral("Exportado en un fichero")});
    arriba->addWidget(new QLabel(QStringLiteral("Tipo de Certificado"), this));
    arriba->addWidget(TipoCertificado);
    raiz->addLayout(arriba);

    GrupoInstalados = new QGroupBox(QStringLiteral("Certificados instalados"), this);
    auto* gi = new QGridLayout(GrupoInstalados);
    Seleccion = new QComboBox(GrupoInstalados);
    EtiEmitido = new QLabel(GrupoInstalados);
    EtiDesde = new QLabel(GrupoInstalados);
    EtiHasta = new QLabel(GrupoInstalados);
    gi->addWidget(new QLabel(QStringLiteral("Selección"), GrupoInstalados), 0, 0);
    gi->addWidget(Seleccion, 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("EMITIDO POR: "), GrupoInstalados), 1, 0);
    gi->addWidget(EtiEmitido, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("FECHA EMISIÓN:"), GrupoInstalados), 2, 0);
    gi->addWidget(EtiDesde, 2, 1);
    gi->addWidget(new QLabel(QStringLiteral("FECHA EXPIRACIÓN:"), GrupoInstalados), 3, 0);
    gi->addWidget(EtiHasta, 3, 1);
    raiz->addWidget(GrupoInstalados);

    GrupoFichero = new QGroupBox(QStringLiteral("Datos fichero certificado"), this);
    auto* gf = new QGridLayout(GrupoFichero);
    FicheroCertificado = new QLineEdit(GrupoFichero);
    FicheroCertificado->setMaxLength(200);
    BotonBuscarCertificado = new QPushButton(QStringLiteral("..."), GrupoFichero);
    PasswordCertificado = new QLineEdit(GrupoFichero);
    PasswordCertificado->setMaxLength(100);
    PasswordCertificado->setEchoMode(QLineEdit::Password);
    gf->addWidget(new QLabel(QStringLiteral("Fichero"), GrupoFichero), 0, 0);
    gf->addWidget(FicheroCertificado, 0, 1);
    gf->addWidget(BotonBuscarCertificado, 0, 2);
    gf->addWidget(new QLabel(QStringLiteral("Contraseña"), GrupoFichero), 1, 0);
    gf->addWidget(PasswordCertificado, 1, 1);
    raiz->addWidget(GrupoFichero);

    BotonGrabar = new QPushButton(QStringLiteral("Grabar datos"), this);
    // Keeps Enter in a text field from triggering the save.
    BotonGrabar->setAutoDefault(false);
    raiz->addWidget(BotonGrabar, 0, Qt::AlignRight);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);

    EtiEmitido->clear();
    EtiDesde->clear();
    EtiHasta->clear();
    // The activated signal comes from user choices, not from setCurrentIndex, so code that sets an
    // index has to call the handler itself, as FormActivate and CargarCertificados do.
    QObject::connect(TipoCertificado, &QComboBox::activated, this, [this] { TipoCertificadoSalidaconCambio(); });
    QObject::connect(Seleccion, &QComboBox::activated, this, [this] { SeleccionSalidaconCambio(); });
    QObject::connect(BotonBuscarCertificado, &QPushButton::clicked, this, [this] { BotonBuscarCertificadoClick(); });
    QObject::connect(BotonGrabar, &QPushButton::clicked, this, [this] { Barra1Funcion(1); });
    QObject::connect(f1, &QShortcut::activated, this, [this] { Barra1Funcion(1); });
    // Held in a replaceable function; an empty result means that no file was chosen.
    ElegirFichero = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("Ficheros certificados (*.PFX *.P12 *.pfx *.p12)"));
    };
}

void TVentanaPuestoCertificado::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!primerPaso_) FormActivate();
}

// Runs once, so showing the window again does not overwrite what the user has entered. The
// settings are read before CargarCertificados because the list uses NumSerieAux to find the stored
// certificate.
void TVentanaPuestoCertificado::FormActivate() {
    if (primerPaso_) return;
    primerPaso_ = true;
    const QString pre = prefijo(app_);
    int tipo = 0;
    for (const QString& l : LeerListaConfiguracionAplicacion(QStringLiteral("CONFIG"), "@" + pre, QString())) {
        const QString clave = l.section(u'=', 0, 0), valor = l.section(u'=', 1, 1);
        if (clave == pre + "TIPOCERTIFICADO") tipo = ValorEntero(valor);
        else if (clave == pre + "NUMSERIECERTIFICADO") NumSerieAux = valor;
        else if (clave == pre + "FILECERTIFICADO") FicheroCertificado->setText(valor);
        else if (clave == pre + "PASSWORDCERTIFICADO") PasswordCertificado->setText(LeerClavePuesto(valor));
    }
    // Values outside 0 to 2 count as no type. After the list is loaded, no type becomes 1, so that
    // one of the two groups is visible.
    TipoCertificado->setCurrentIndex(tipo >= 0 && tipo <= 2 ? tipo : 0);
    CargarCertificados();
    if (TipoCertificado->currentIndex() == 0) TipoCertificado->setCurrentIndex(1);
    TipoCertificadoSalidaconCambio();
}

void TVentanaPuestoCertificado::CargarCertificados() {
    Seleccion->clear();
    Seleccion->addItem(QString());
    Certificados = CertificadosInstalados(app_);
    // Entry 0 of the list is blank, so certificate i is entry i + 1: the first certificate found
    // is entry 1. If no serial number matches, the blank entry stays selected.
    int elegido = 0;
    for (size_t i = 0; i < Certificados.size(); ++i) {
        Seleccion->addItem(Certificados[i].Nombre);
        if (!NumSerieAux.isEmpty() && NumSerieAux == Certificados[i].NumSerie) elegido = static_cast<int>(i) + 1;
    }
    Seleccion->setCurrentIndex(elegido);
    SeleccionSalidaconCambio();
}

// Shows the chosen certificate and takes over its serial number. The blank entry clears the labels
// but leaves NumSerieAux as it was. An expired certificate causes a notice and a red date, yet
// remains selected.
void TVentanaPuestoCertificado::SeleccionSalidaconCambio() {
    EtiEmitido->clear();
    EtiDesde->clear();
    EtiHasta->clear();
    EtiHasta->setStyleSheet(QStringLiteral("color: #000080"));  // clNavy
    const int s = Seleccion->currentIndex();
    if (s < 1 || s > static_cast<int>(Certificados.size())) return;
    const RCertificado& c = Certificados[static_cast<size_t>(s - 1)];
    EtiEmitido->setText(c.Emisor);
    EtiDesde->setText(c.FecDesde);
    EtiHasta->setText(c.FecHasta);
    NumSerieAux = c.NumSerie;
    if (CertificadoCaducado(c, QDate::currentDate())) {
        ui::Avisos().Aviso(QStringLiteral("El certificado seleccionado esta caducado"), QString());
        EtiHasta->setStyleSheet(QStringLiteral("color: #FF0000"));  // clRed
    }
}

// Type 0 hides both groups.
void TVentanaPuestoCertificado::TipoCertificadoSalidaconCambio() {
    const int t = TipoCertificado->currentIndex();
    GrupoInstalados->setVisible(t == 1);
    GrupoFichero->setVisible(t == 2);
}

// A cancelled search keeps the path already entered and returns to its field; a chosen file leads
// on to the password.
void TVentanaPuestoCertificado::BotonBuscarCertificadoClick() {
    const QString f = ElegirFichero ? ElegirFichero() : QString();
    if (!f.isEmpty()) {
        FicheroCertificado->setText(f);
        PasswordCertificado->setFocus();
    } else {
        FicheroCertificado->setFocus();
    }
}

void TVentanaPuestoCertificado::Barra1Funcion(int Funcion) {
    if (Funcion != 1) return;
    // Moves the focus off the field being edited before its value is read.
    focusNextChild();
    const int tipo = TipoCertificado->currentIndex();
    const int s = Seleccion->currentIndex();
    // The upper limit guards the access to Certificados[s - 1] below.
    const bool instalado = tipo == 1 && s >= 1 && s <= static_cast<int>(Certificados.size());
    const QString fichero = FicheroCertificado->text(), clave = PasswordCertificado->text();
    // A file needs both path and password; otherwise nothing is stored, the application's type
    // becomes 0 and the window closes.
    const bool enFichero = tipo == 2 && !fichero.isEmpty() && !clave.isEmpty();
    if (enFichero) {
        // A file that its password does not open would only fail when signing.
        RCertificado c;
        QString error;
        QString real = fichero;
        try {
            // Paths that begin with a slash are used as they are; others are translated, which can
            // throw. The settings later receive the path as entered, not the translated one.
            if (!fichero.startsWith(u'/')) real = os::RutaReal(fichero);
        } catch (const std::exception& e) {
            ui::Avisos().Aviso(QStringLiteral("No se puede abrir el fichero del certificado"), QString::fromUtf8(e.what()));
            return;
        }
        if (!LeerCertificadoPKCS12(real, clave, c, &error)) {
            ui::Avisos().Aviso(QStringLiteral("No se puede abrir el fichero del certificado"), error);
            return;
        }
    }
    const QString pre = prefijo(app_);
    auto grabar = [&](const char* clave, const QString& valor) {
        const QString k = pre + QString::fromLatin1(clave);
        GrabarValoresConfiguracionAplicacion(QStringLiteral("CONFIG"), {k}, {valor}, false);
    };
    // Stays 0 until all keys of the chosen type have been written, so the application does not
    // work with a type whose settings failed to save.
    app_.TipoCertificado = 0;
    try {
        if (instalado) {
            const RCertificado& c = Certificados[static_cast<size_t>(s - 1)];
            nomCertificado_ = c.Nombre;
            grabar("TIPOCERTIFICADO", QStringLiteral("1"));
            grabar("NOMCERTIFICADO", c.Nombre);
            grabar("NUMSERIECERTIFICADO", NumSerieAux);
            app_.TipoCertificado = 1;
            // The same field holds the serial number for type 1 and the file path for type 2, so
            // TipoCertificado decides how to read it.
            app_.NumSerieFicheroCertificado = NumSerieAux;
        } else if (enFichero) {
            nomCertificado_ = fichero;
            grabar("TIPOCERTIFICADO", QStringLiteral("2"));
            grabar("FILECERTIFICADO", fichero);
            // The stored value passes through GuardarClavePuesto, and FormActivate reads it back
            // with LeerClavePuesto; the application keeps the password as typed.
            grabar("PASSWORDCERTIFICADO", GuardarClavePuesto(clave));
            app_.TipoCertificado = 2;
            app_.NumSerieFicheroCertificado = fichero;
            app_.PassWordCertificado = clave;
        }
    } catch (const db::ErrorBD& e) {
        // After a database error the window stays open with its entries, so the user can try
        // again.
        app_.TipoCertificado = 0;
        ui::Avisos().Aviso(QStringLiteral("No se ha podido grabar el certificado"), e.Mensaje());
        return;
    }
    close();
}

}  // namespace vkt
