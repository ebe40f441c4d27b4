// The signer VKTFIR and its client: a real Facturae file signed in place with
// certificates of a test authority made by openssl, checked by xmlsec1 and
// xmllint against the schema, validated back, and the client's failures with
// a stand-in signer.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/Aplicacion.h"
#include "comun/EmpresaPrueba.h"
#include "data/Configuracion.h"
#include "einvoice/FacturaePrueba.h"
#include "einvoice/FirmaFacturae.h"
#include "einvoice/FirmaPrueba.h"
#include "platform/os/Rutas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Drives the signing client through whole requests on an emulated C: drive, and tests two text
// parsers on their own. The fixture builds folders, an authority and two certificates before each
// test; Factura then writes an invoice, Peticion describes how to sign it, and FirmarFacturae
// leaves its answer in that same structure. Tests compare the answer with values SetUp stored and
// with an outside check of the file. The drive mapping is state outside the fixture, so TearDown
// drops it, also after a skipped or failed SetUp.
class Firma : public testing::Test {
protected:
    void SetUp() override {
        VKT_REQUIERE_FIRMA();
        QString motivo;
        if (!empresa.Preparar(MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
        InstalarPaises(*empresa.App);
        raiz = empresa.Carpeta.Ruta();
        // From here C: means the test's own folder, so the DOS style paths set below land inside
        // it: C: plus \VKT is raiz/VKT, where the tests look for the signer.
        os::EstablecerRaizDisco("C:", raiz);
        for (const char* c : {"VKT", "LOCAL/CERTIFICADOS", "TEMP", "CA"}) QDir(raiz).mkpath(c);
        TAplicacion& a = *empresa.App;
        a.DiscoPrograma = a.DiscoLocal = "C:";
        a.RutaRaiz = "\\VKT";
        a.RutaRaizLocal = "\\LOCAL";
        a.RutaTemporalesC = "C:\\TEMP";
        ca.Carpeta = raiz + "/CA";
        QString error;
        ASSERT_TRUE(ca.Crear(error)) << error.toStdString();
        // The subject starts its CN with "NOMBRE " so that the signing test can see that word
        // stripped. The other certificate has a plain CN, which must come back unchanged.
        ASSERT_TRUE(ca.Certificado("fichero", "/C=ES/O=Comercial Iberica SL/CN=NOMBRE PEREZ LOPEZ JUAN - NIF 1X", 90,
                                   "clave secreta", raiz + "/CA/firma.p12", caducidadFichero, error))
            << error.toStdString();
        // Installed on the workstation: a file whose key opens without password.
        ASSERT_TRUE(ca.Certificado("puesto", "/C=ES/CN=EMPRESA PUESTO SL", 45, "",
                                   raiz + "/LOCAL/CERTIFICADOS/puesto.pfx", caducidadPuesto, error))
            << error.toStdString();
        QString serie;
        ASSERT_TRUE(ca.Openssl({"x509", "-in", raiz + "/CA/puesto.pem", "-noout", "-serial"}, error, &serie));
        // Openssl prints a line such as serial=0A1B with a line end. The position of the equals
        // sign is taken from the untrimmed text and used on the trimmed one, which agrees because
        // nothing precedes the word serial; the result is 0A1B.
        seriePuesto = serie.trimmed().mid(serie.indexOf('=') + 1);
    }
    void TearDown() override { os::OlvidarRaicesDisco(); }

    // A complete Facturae file of the fixture records, unsigned.
    QString Factura(const QString& nombre, const QString& version = "3.2") {
        // The generator's errors are checked with EXPECT and not ASSERT because a fatal assertion
        // can't be used in a function that returns a value. A test therefore carries on with the
        // path even when generation reported errors.
        const QString ruta = raiz + "/" + nombre;
        TErrores e;
        GenerarFicheroFacturae(ruta, CabeceraPrueba(version), VendedorPrueba(), CompradorPrueba(Comprador::Particular),
                               {FacturaPrueba()}, e);
        EXPECT_TRUE(e.isEmpty()) << e.join('\n').toStdString();
        return ruta;
    }
    TDatosFirmaFacturaE Peticion(const QString& xml, int tipo) {
        // The structure is initialised before anything is set, and only the fields of the
        // requested kind are filled: the serial number for 1, the file and its password for 2.
        // Tests of missing data start from this complete request and clear fields.
        TDatosFirmaFacturaE d;
        InicializarDatosFirma(d);
        d.FicheroXML = xml;
        d.TipoCertificado = tipo;
        if (tipo == 1) d.NumSerieCertificado = seriePuesto;
        if (tipo == 2) {
            d.FicheroCertificado = raiz + "/CA/firma.p12";
            d.PasswordCertificado = "clave secreta";
        }
        return d;
    }

    EmpresaPrueba empresa;
    QString raiz, seriePuesto;
    AutoridadPrueba ca;
    int caducidadFichero = 0, caducidadPuesto = 0;
};

// Packs the local date into one number, year first: 6 January 2027 gives 20270106.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// Each certificate kind signs the file in place: xmlsec1 verifies it against
// the authority, the schema still takes it, and the answer names the holder
// and the certificate's expiry; the validation reads the same back. The
// signer missing from the program root comes back from the program's copy.
TEST_F(Firma, FirmaEnSuSitioConCadaTipoYValida) {
    const QString firmador = raiz + "/VKT/VKTFIR/VKTFIR";
    // Starting without the signer is what gives the later isExecutable check its meaning: the file
    // can only have appeared during FirmarFacturae.
    ASSERT_FALSE(QFile::exists(firmador));
    struct {
        int tipo;
        const char* version;
        const char* nombre;
        int* caducidad;
    } casos[] = {{2, "3.2", "PEREZ LOPEZ JUAN - NIF 1X", &caducidadFichero},
                 {1, "3.2.1", "EMPRESA PUESTO SL", &caducidadPuesto}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString xml = Factura(QString("F%1.XML").arg(c.tipo), c.version);
        TDatosFirmaFacturaE d = Peticion(xml, c.tipo);
        FirmarFacturae(d);
        ASSERT_EQ(d.NErrores, 0) << d.MensajeError.join('\n').toStdString();
        EXPECT_TRUE(QFileInfo(firmador).isExecutable());
        EXPECT_EQ(d.NombreCertificado, c.nombre);
        EXPECT_EQ(d.FechaValidez, *c.caducidad);
        EXPECT_EQ(d.FechaFirma, Hoy());
        // The intermediate result takes the invoice's base name, so F2.XML goes through
        // TEMP/F2_FIR.XML. It must be gone once the signed content has replaced the invoice.
        EXPECT_FALSE(QFile::exists(raiz + QString("/TEMP/F%1_FIR.XML").arg(c.tipo))) << "result file left";
        // An empty text means that the check passed, here and for the schema; the tampering test
        // expects the opposite, a text that is not empty.
        EXPECT_EQ(VerificarXmlsec(xml, ca.Ca()), QString());
        QString salida;
        VKT_VALIDAR_ESQUEMA(xml, EsquemaFacturae(c.version), salida);
        EXPECT_EQ(salida, QString());

        // A fresh structure keeps the signing answer out of the validation. The request names only
        // the operation and the file, so holder, dates and expiry have to be read from the
        // signature itself.
        TDatosFirmaFacturaE v;
        InicializarDatosFirma(v);
        v.Operacion = tOpfValidar;
        v.FicheroXML = xml;
        FirmarFacturae(v);
        ASSERT_EQ(v.NErrores, 0) << v.MensajeError.join('\n').toStdString();
        EXPECT_EQ(v.NombreCertificado, c.nombre);
        // Validation reports the UTC date, whereas signing above reports the local one. Near
        // midnight the two can differ by a day, so the expectations are not interchangeable.
        EXPECT_EQ(v.FechaFirma, QDateTime::currentDateTimeUtc().date().toString("yyyyMMdd").toInt());
        EXPECT_GT(v.HoraFirma + v.FechaFirma, 0);
        EXPECT_EQ(v.FechaValidez, *c.caducidad);
    }
}

// One changed byte of the signed invoice, or of its signed properties,
// fails the validation with the signer's reason.
TEST_F(Firma, UnByteCambiadoNoValida) {
    const QString xml = Factura("F.XML");
    TDatosFirmaFacturaE d = Peticion(xml, 2);
    FirmarFacturae(d);
    ASSERT_EQ(d.NErrores, 0) << d.MensajeError.join('\n').toStdString();
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray firmado = f.readAll();
    f.close();
    // Both replacements keep the length and leave the tags alone, so the XML stays well formed and
    // only the signature can object. One touches the invoice's content and the other the signed
    // properties.
    struct {
        const char* antes;
        const char* despues;
    } cambios[] = {{"Calle Mayor 1", "Calle Mayor 7"}, {"<xades:ClaimedRole>emisor", "<xades:ClaimedRole>emisoR"}};
    for (const auto& c : cambios) {
        SCOPED_TRACE(c.antes);
        // Each round starts from the intact signed bytes; otherwise the second case would still
        // carry the first change and prove nothing about the properties.
        QByteArray cambiado = firmado;
        // Without this check a text that is no longer in the file would make the replacement do
        // nothing, and the case would be testing an unchanged invoice.
        ASSERT_TRUE(cambiado.contains(c.antes));
        cambiado.replace(c.antes, c.despues);
        EscribirBytes(xml, cambiado);
        TDatosFirmaFacturaE v;
        InicializarDatosFirma(v);
        v.Operacion = tOpfValidar;
        v.FicheroXML = xml;
        FirmarFacturae(v);
        EXPECT_EQ(v.NErrores, 1);
        EXPECT_EQ(v.MensajeError, QStringList{"La firma no es válida"});
        EXPECT_EQ(v.FicheroConError.value(0), os::RutaReal(xml));
        EXPECT_NE(VerificarXmlsec(xml, ca.Ca()), QString());
    }
}

// A stand-in signer that answers nothing: the client gives up after the
// configured wait even when an old "True" answer lay where the result goes,
// and the password reached the program on its input, not its arguments.
TEST_F(Firma, FirmadorQueNoContesta) {
    const QString sustituto = raiz + "/VKT/VKTFIR/VKTFIR";
    QDir(raiz).mkpath("VKT/VKTFIR");
    // The script records its arguments one per line, then copies its input until it is closed,
    // then records its own command line, and only then sleeps. QString fills every %1 with the
    // folder and leaves the %s for the shell's printf.
    EscribirBytes(sustituto, QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/args'\ncat > '%1/entrada'\n"
                                     "ps -o args= -p $$ > '%1/ps'\nsleep 3\n")
                                 .arg(raiz)
                                 .toUtf8());
    QFile::setPermissions(sustituto, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EscribirValorConfiguracionAplicacion("CONFIG", "ESPERAFIRMADOR", "600");
    EscribirValorConfiguracionAplicacion("CONFIG", "MARGENFIRMADOR", "100");
    const QString xml = Factura("F.XML");
    // The name must match the third argument expected below; anywhere else the old answer would
    // not be in the client's way and the test would lose its point.
    EscribirBytes(raiz + "/TEMP/F_FIR.XML",
                  "<Ficheros><Fichero><Nombre>x</Nombre><Correcto>True</Correcto></Fichero></Ficheros>");
    TDatosFirmaFacturaE d = Peticion(xml, 2);
    QElapsedTimer reloj;
    reloj.start();
    FirmarFacturae(d);
    EXPECT_LT(reloj.elapsed(), 2500);
    EXPECT_EQ(d.NErrores, 1);
    EXPECT_EQ(d.MensajeError, QStringList{"Error al generar la firma"});
    EXPECT_EQ(d.FicheroConError, QStringList{""});
    // The last line end would leave an empty element after splitting, hence the skipping of empty
    // parts.
    const QStringList args = QString::fromUtf8(LeerBytes(raiz + "/args")).split('\n', Qt::SkipEmptyParts);
    // The paths arrive already resolved to real ones, and the last argument is a bare dash: the
    // password comes only through the input, ended by a line feed.
    EXPECT_EQ(args, (QStringList{"1", os::RutaReal(xml), os::RutaReal("C:\\TEMP\\F_FIR.XML"),
                                 os::RutaReal(raiz + "/CA/firma.p12"), "-"}));
    EXPECT_EQ(LeerBytes(raiz + "/entrada"), "clave secreta\n");
    EXPECT_FALSE(LeerBytes(raiz + "/ps").contains("secreta"));
}

// The checks before the signer is started, one error each.
TEST_F(Firma, ComprobacionesPrevias) {
    struct {
        const char* caso;
        int tipo;
        bool sinFichero, sinCertificado, sinPrograma;
        const char* mensaje;
    } casos[] = {{"sin programa", 2, false, false, true, "No se puede cargar VKTFIR"},
                 {"sin fichero", 2, true, false, false, "No se ha indicado fichero"},
                 {"tipo 1 sin serie", 1, false, true, false, "No se ha indicado certificado"},
                 {"tipo 2 sin fichero", 2, false, true, false, "No se ha indicado certificado"},
                 {"serie desconocida", 1, false, false, false, "No se encuentra el certificado instalado 0BAD"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Without the signer and without the program's copy to take it from.
        test::CarpetaTemporal sinCopia;
        // Pointing the variable at an empty folder stops the signer from being restored, as
        // happens in the signing test. It is unset at the end of every round so that the later
        // cases get past this check and reach their own.
        if (c.sinPrograma) {
            QFile::remove(raiz + "/VKT/VKTFIR/VKTFIR");
            qputenv("VKT_CATALOGO", sinCopia.Ruta().toUtf8());
        }
        TDatosFirmaFacturaE d = Peticion(Factura("F.XML"), c.tipo);
        if (c.sinFichero) d.FicheroXML.clear();
        if (c.sinCertificado) d.NumSerieCertificado = d.FicheroCertificado = QString();
        // Peticion has already filled in the real serial number; this overwrites it with one no
        // installed certificate has, and the message must repeat it.
        if (QString(c.mensaje).startsWith("No se encuentra")) d.NumSerieCertificado = "0BAD";
        FirmarFacturae(d);
        EXPECT_EQ(d.NErrores, 1);
        EXPECT_EQ(d.MensajeError, QStringList{c.mensaje});
        qunsetenv("VKT_CATALOGO");
    }
}

// The name runs from the first CN= to the next comma, even if that leaves it empty: "CN=,
// CN=SEGUNDO" gives nothing. The leading NOMBRE goes only when a space follows, so NOMBREPEREZ
// stays whole.
TEST(NombreCertificado, DelSujeto) {
    struct {
        const char* sujeto;
        const char* nombre;
    } casos[] = {{"C=ES, O=Empresa, CN=NOMBRE PEREZ JUAN - NIF 1X, SERIALNUMBER=1X", "PEREZ JUAN - NIF 1X"},
                 {"CN=EMPRESA SL,O=X", "EMPRESA SL"},
                 {"O=X,  CN=NOMBREPEREZ", "NOMBREPEREZ"},
                 {"O=X, OU=Y", ""},
                 {"CN=, CN=SEGUNDO", ""},
                 {"", ""}};
    for (const auto& c : casos) {
        // The old content shows that the output is overwritten even when the subject has no CN.
        QString n = "de antes";
        ExtraerNombreCertificado(c.sujeto, n);
        EXPECT_EQ(n, c.nombre) << c.sujeto;
    }
}

// Month in characters 5-7, day 9-10, hour 12-13, minutes 15-16, year 31-34.
TEST(FechaHoraFirmante, PosicionesDelTexto) {
    // The hour is in minutes since midnight, taken as written without applying the offset: 15:35
    // is 15 * 60 + 35 = 935. An unknown month such as Abr makes the date 0 but keeps the time, and
    // so does the shorter CET text, which ends before the year's position.
    struct {
        const char* texto;
        int fecha, hora;
    } casos[] = {{"Tue Jan 06 15:35:40 GMT+01:00 2027", 20270106, 935},
                 {"Sun Dec 27 00:00:00 GMT+00:00 2026", 20261227, 0},
                 {"Mon Abr 01 10:05:00 GMT+02:00 2024", 0, 605},
                 {"Mon Feb 01 10:05:00 CET 2024", 0, 605},
                 {"", 0, 0}};
    for (const auto& c : casos) {
        int f = -1, h = -1;
        FechaHoraFirmante(c.texto, f, h);
        EXPECT_EQ(f, c.fecha) << c.texto;
        EXPECT_EQ(h, c.hora) << c.texto;
    }
}

}  // namespace
