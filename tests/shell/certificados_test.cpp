/*
 * Exercises the listing, choosing and saving of a workstation's digital certificate, using PKCS
 * #12 files generated for each test in a temporary folder. The fixture maps drive C: to that
 * folder, loads the installation key and writes good, expired, locked and broken files. The tests
 * then read them through the listing function or drive the selection window, and compare the
 * result with the stored CONFIG values and the fields of the application object. Configuration,
 * notices and drive roots are reached through shared services, so set-up has to come before any
 * window is made.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/Aplicacion.h"
#include "comun/AvisosPrueba.h"
#include "comun/Entorno.h"
#include "data/Configuracion.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "shell/SeleccionCertificado.h"
#include "shell/Puesto.h"

using namespace vkt;

namespace {

using test::AvisosAnotados;

// A PKCS #12 file made with OpenSSL: a certificate issued by a small test
// authority, valid from `desde` to `hasta` days from now.
struct Fixture {
    // Common names of the subject and of the issuer.
    QString nombre, emisor;
    // Read back as hexadecimal text in whole bytes: 0x1A2B is expected as "1A2B" and 0x0C as "0C".
    long serie;
    // Day offsets from the moment of writing, negative for the past: -400 and -2 give a
    // certificate that ended two days ago.
    int desde, hasta;
    QByteArray clave;  // password of the file
    // When false, only the certificate part is left in clear, so name and dates can be read
    // without the password; the private key stays encrypted.
    bool certificadoCifrado;
};

// The authority exists only as an issuer name and a throwaway key that signs; no certificate of
// its own goes into the file, so no chain can be built from it.
void Escribir(const QString& ruta, const Fixture& f) {
    EVP_PKEY* ca = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    EVP_PKEY* k = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* x = X509_new();
    // X.509 versions count from zero: 2 means v3.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), f.serie);
    // The offset is in seconds, hence 86400 per day.
    X509_gmtime_adj(X509_getm_notBefore(x), long(f.desde) * 86400);
    X509_gmtime_adj(X509_getm_notAfter(x), long(f.hasta) * 86400);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(f.nombre.toUtf8().constData()), -1, -1, 0);
    X509_NAME_add_entry_by_txt(X509_get_issuer_name(x), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(f.emisor.toUtf8().constData()), -1, -1, 0);
    X509_set_pubkey(x, k);
    // Signing comes last because the signature covers every field set above.
    X509_sign(x, ca, EVP_sha256());
    // For the certificate's encryption, 0 takes the library's default algorithm and -1 means none.
    // The key's own argument stays 0, so it is encrypted in both cases.
    PKCS12* p12 = PKCS12_create(f.clave.constData(), "vkt", k, x, nullptr, 0,
                                f.certificadoCifrado ? 0 : -1, 0, 0, 0);
    ASSERT_NE(p12, nullptr);
    unsigned char* der = nullptr;
    // With a null pointer OpenSSL allocates the buffer itself, which is why it is released with
    // OPENSSL_free.
    const int n = i2d_PKCS12(p12, &der);
    test::EscribirBytes(ruta, QByteArray(reinterpret_cast<const char*>(der), n));
    OPENSSL_free(der);
    PKCS12_free(p12);
    X509_free(x);
    EVP_PKEY_free(k);
    EVP_PKEY_free(ca);
}

class Certificados : public ::testing::Test {
protected:
    void SetUp() override {
        ui::EstablecerServicioAvisos(&avisos);
        os::EstablecerRaizDisco("C:", dir.Ruta());
        QDir(dir.Ruta()).mkpath("LOCAL/CERTIFICADOS");
        app.DiscoLocal = "C:";
        app.RutaRaizLocal = "\\LOCAL";
        app.DiscoPrograma = "C:";
        app.RutaRaiz = "\\VKT";
        // This number becomes part of the configuration keys the tests check, as in
        // VKTGES_3_TIPOCERTIFICADO.
        app.NumeroUsuario = 3;
        // The key of the installation, as the start-up loads it: the
        // certificate's password is kept sealed with it.
        QDir(dir.Ruta()).mkpath("VKT");
        security::EstablecerClaveInstalacion(security::CargarClaveInstalacion(dir.Fichero("VKT"), QString()));
        const QString c = dir.Fichero("LOCAL/CERTIFICADOS/");
        Escribir(c + "a_valido.pfx", {"EMPRESA PRUEBA SL", "AC PRUEBAS", 0x1A2B, -30, 365, "", true});
        // The upper-case extension is deliberate test data: this file must be listed too.
        Escribir(c + "b_caducado.P12", {"ANTIGUA SA", "AC PRUEBAS", 0x77, -400, -2, "", true});
        // Password-protected, certificate part readable: listed.
        Escribir(c + "c_clave.pfx", {"CON CLAVE SL", "OTRA AC", 0x0C, -1, 30, "secreta", false});
        // Password-protected and wholly encrypted: not listed.
        Escribir(c + "d_cerrado.pfx", {"CERRADO SL", "OTRA AC", 0x0D, -1, 30, "secreta", true});
        // Has the right extension but cannot be parsed, so the list must leave it out.
        test::EscribirBytes(c + "e_roto.pfx", "no es un certificado");
        test::EscribirBytes(c + "nota.txt", "x");
    }
    // The notice recorder is a member of the fixture, so the global pointer to it is cleared
    // before it is destroyed.
    void TearDown() override {
        ui::EstablecerServicioAvisos(nullptr);
        os::OlvidarRaicesDisco();
    }
    QString Config(const QString& clave) { return LeerValorConfiguracionAplicacion("CONFIG", clave); }

    AvisosAnotados avisos;
    test::CarpetaTemporal dir;
    TAplicacion app;
};

// Of the six files written, three are expected, in the order of their file names.
TEST_F(Certificados, ListaLosDeLaCarpetaConSuValidez) {
    const auto lista = CertificadosInstalados(app);
    ASSERT_EQ(lista.size(), 3u);
    const QDate hoy = QDate::currentDate();
    struct {
        const char* nombre;
        const char* emisor;
        const char* serie;
        int hasta;
        bool caducado;
    } esperados[] = {{"EMPRESA PRUEBA SL", "AC PRUEBAS", "1A2B", 365, false},
                     {"ANTIGUA SA", "AC PRUEBAS", "77", -2, true},
                     {"CON CLAVE SL", "OTRA AC", "0C", 30, false}};
    for (size_t i = 0; i < lista.size(); ++i) {
        SCOPED_TRACE(esperados[i].nombre);
        EXPECT_EQ(lista[i].Nombre, esperados[i].nombre);
        EXPECT_EQ(lista[i].Emisor, esperados[i].emisor);
        EXPECT_EQ(lista[i].NumSerie, esperados[i].serie);
        // One day of slack, because the validity is computed from the current UTC time while the
        // expected date starts from the local calendar day.
        EXPECT_LE(std::abs(lista[i].Hasta.daysTo(hoy.addDays(esperados[i].hasta))), 1);
        EXPECT_EQ(lista[i].FecHasta, lista[i].Hasta.toString("dd/MM/yyyy"));
        EXPECT_EQ(CertificadoCaducado(lista[i], hoy), esperados[i].caducado);
    }
    // Valid until today is not expired.
    EXPECT_FALSE(CertificadoCaducado(lista[1], lista[1].Hasta));
    EXPECT_TRUE(CertificadoCaducado(lista[1], lista[1].Hasta.addDays(1)));

    RCertificado c;
    QString error;
    // The file missing from the list is sound: it opens once its password is given.
    EXPECT_TRUE(LeerCertificadoPKCS12(dir.Fichero("LOCAL/CERTIFICADOS/d_cerrado.pfx"), "secreta", c, &error));
    EXPECT_EQ(c.Nombre, "CERRADO SL");
    EXPECT_FALSE(LeerCertificadoPKCS12(dir.Fichero("LOCAL/CERTIFICADOS/d_cerrado.pfx"), "mala", c, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(LeerCertificadoPKCS12(dir.Fichero("LOCAL/CERTIFICADOS/e_roto.pfx"), "", c, &error));
}

TEST_F(Certificados, VentanaPreseleccionaAvisaYGraba) {
    // Type 1 with serial 77 points at the expired certificate, and must be stored before the
    // window opens to be preselected.
    GrabarValoresConfiguracionAplicacion("CONFIG", {"VKTGES_3_TIPOCERTIFICADO", "VKTGES_3_NUMSERIECERTIFICADO"},
                                         {"1", "77"}, false);
    QString nombre;
    TVentanaPuestoCertificado v(app, nombre);
    v.show();
    // The stored one, expired: preselected, warned, its date in red.
    EXPECT_EQ(v.TipoCertificado->currentIndex(), 1);
    EXPECT_FALSE(v.GrupoInstalados->isHidden());
    EXPECT_TRUE(v.GrupoFichero->isHidden());
    // Three certificates plus one extra entry at index 0, so index 1 below is the first
    // certificate.
    EXPECT_EQ(v.Seleccion->count(), 4);
    EXPECT_EQ(v.Seleccion->currentText(), "ANTIGUA SA");
    EXPECT_EQ(avisos.Lineas, QStringList{"El certificado seleccionado esta caducado|"});
    EXPECT_TRUE(v.EtiHasta->styleSheet().contains("#FF0000"));
    EXPECT_EQ(v.EtiHasta->text(), QDate::currentDate().addDays(-2).toString("dd/MM/yyyy"));

    // Emptied so that the next check sees only notices raised by the new choice.
    avisos.Lineas.clear();
    v.Seleccion->setCurrentIndex(1);
    v.SeleccionSalidaconCambio();
    EXPECT_TRUE(avisos.Lineas.isEmpty());
    EXPECT_EQ(v.EtiEmitido->text(), "AC PRUEBAS");
    EXPECT_FALSE(v.EtiHasta->styleSheet().contains("#FF0000"));
    QTest::mouseClick(v.BotonGrabar, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(nombre, "EMPRESA PRUEBA SL");
    EXPECT_EQ(Config("VKTGES_3_TIPOCERTIFICADO"), "1");
    EXPECT_EQ(Config("VKTGES_3_NOMCERTIFICADO"), "EMPRESA PRUEBA SL");
    EXPECT_EQ(Config("VKTGES_3_NUMSERIECERTIFICADO"), "1A2B");
    EXPECT_EQ(app.TipoCertificado, 1);
    EXPECT_EQ(app.NumSerieFicheroCertificado, "1A2B");
}

TEST_F(Certificados, FicheroConClave) {
    const QString fichero = dir.Fichero("LOCAL/CERTIFICADOS/d_cerrado.pfx");
    struct {
        const char* caso;
        QString fichero, clave;
        bool grabado;
    } casos[] = {
        {"wrong password: refused, nothing written", fichero, "mala", false},
        {"empty password: nothing written", fichero, "", false},
        {"right password", fichero, "secreta", true},
    };
    // The refused cases go first: the configuration outlives each turn, and they expect the type
    // key to be still unwritten.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        avisos.Lineas.clear();
        // A value neither refused nor saved cases produce; a successful save must replace it with
        // 2.
        app.TipoCertificado = 5;
        QString nombre = "anterior";
        TVentanaPuestoCertificado v(app, nombre);
        v.show();
        v.TipoCertificado->setCurrentIndex(2);
        v.TipoCertificadoSalidaconCambio();
        EXPECT_TRUE(v.GrupoInstalados->isHidden());
        // Stands in for the file dialog, which would otherwise wait for a user.
        v.ElegirFichero = [&] { return c.fichero; };
        QTest::mouseClick(v.BotonBuscarCertificado, Qt::LeftButton);
        EXPECT_EQ(v.FicheroCertificado->text(), c.fichero);
        v.PasswordCertificado->setText(c.clave);
        v.Barra1Funcion(1);
        EXPECT_EQ(Config("VKTGES_3_TIPOCERTIFICADO"), c.grabado ? "2" : "");
        EXPECT_EQ(nombre, c.grabado ? c.fichero : QString("anterior"));
    }
    EXPECT_EQ(Config("VKTGES_3_FILECERTIFICADO"), fichero);
    // The password is stored sealed, not as typed, and LeerClavePuesto recovers it with the
    // installation key loaded in SetUp.
    const QString guardada = Config("VKTGES_3_PASSWORDCERTIFICADO");
    EXPECT_NE(guardada, "secreta");
    EXPECT_EQ(LeerClavePuesto(guardada), "secreta");
    EXPECT_EQ(app.TipoCertificado, 2);
    EXPECT_EQ(app.PassWordCertificado, "secreta");

    // Opening again shows the stored file and password.
    QString nombre;
    TVentanaPuestoCertificado v(app, nombre);
    v.show();
    EXPECT_EQ(v.TipoCertificado->currentIndex(), 2);
    EXPECT_EQ(v.PasswordCertificado->text(), "secreta");
}

}  // namespace
