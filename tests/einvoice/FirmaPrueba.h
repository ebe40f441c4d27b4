#pragma once
// Signing support for the tests: a small certificate authority and RSA
// certificates made by the openssl program, and the checks of a signed file
// by xmlsec1. The signer VKTFIR is the program's own: signing installs it
// from the build's copy of the program files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {

// Runs a program with arguments; its exit code (-1 when it did not run) and
// its merged output.
inline int Ejecutar(const QString& programa, const QStringList& argumentos, QString* salida = nullptr,
                    const QByteArray& entrada = {}) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForStarted(10000)) return -1;
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) return -1;
    if (salida) *salida = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A test authority in Carpeta and the certificates it issues.
struct AutoridadPrueba {
    QString Carpeta;
    bool Crear(QString& error) {
        return Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", Carpeta + "/ca.key", "-out",
                        Ca(), "-days", "60", "-subj", "/CN=AC PRUEBAS VKT/O=Pruebas"},
                       error);
    }
    QString Ca() const { return Carpeta + "/ca.pem"; }
    // A PKCS #12 file of a certificate for Sujeto valid Dias days; an empty
    // password gives a file whose key opens without one. Its notAfter date
    // as yyyymmdd in Caducidad.
    bool Certificado(const QString& nombre, const QString& sujeto, int dias, const QString& password,
                     const QString& destino, int& caducidad, QString& error) {
        const QString base = Carpeta + "/" + nombre;
        if (!Openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", base + ".key", "-out", base + ".csr", "-subj",
                      sujeto},
                     error) ||
            !Openssl({"x509", "-req", "-in", base + ".csr", "-CA", Ca(), "-CAkey", Carpeta + "/ca.key",
                      "-CAcreateserial", "-out", base + ".pem", "-days", QString::number(dias)},
                     error) ||
            !Openssl({"pkcs12", "-export", "-inkey", base + ".key", "-in", base + ".pem", "-out", destino,
                      "-passout", "pass:" + password},
                     error))
            return false;
        QString fin;
        if (!Openssl({"x509", "-in", base + ".pem", "-noout", "-enddate", "-dateopt", "iso_8601"}, error, &fin))
            return false;
        // "notAfter=2027-01-06 15:35:40Z"
        caducidad = fin.mid(fin.indexOf('=') + 1, 10).remove('-').toInt();
        return caducidad > 0;
    }
    bool Openssl(const QStringList& a, QString& error, QString* salida = nullptr) {
        QString s;
        const int rc = Ejecutar(QStringLiteral("openssl"), a, &s);
        if (salida) *salida = s;
        if (rc != 0) error = "openssl " + a.join(' ') + ": " + s;
        return rc == 0;
    }
};

// A test authority in Raiz + "/CA" and a certificate file for Sujeto with Password that the application signs with
// (kind 2); its expiry in Caducidad. False with Error when a step fails.
inline bool PrepararFirma(TAplicacion& app, const QString& raiz, AutoridadPrueba& ca, const QString& sujeto,
                          const QString& password, int& caducidad, QString& error) {
    ca.Carpeta = raiz + QStringLiteral("/CA");
    QDir().mkpath(ca.Carpeta);
    const QString fichero = ca.Carpeta + QStringLiteral("/firma.p12");
    if (!ca.Crear(error) || !ca.Certificado(QStringLiteral("firma"), sujeto, 30, password, fichero, caducidad, error))
        return false;
    app.TipoCertificado = 2;
    app.NumSerieFicheroCertificado = fichero;
    app.PassWordCertificado = password;
    return true;
}

// The issuing company of the tests: a legal entity resident in Madrid.
inline void EmpresaEmisora(RDatosEmpresa& e, const QString& nif, const QString& nombre) {
    e.NIF = nif;
    e.Nombre = nombre;
    e.TipoPersona = 2;
    e.TipoResidencia = 1;
    e.Direccion = QStringLiteral("Calle Mayor 1");
    e.Postal = 28001;
    e.Poblacion = e.Provincia = QStringLiteral("Madrid");
    e.Pais = QStringLiteral("ES");
}

// xmlsec1's verdict on a signed file against the authority: "" when the
// signature verifies, else its output.
inline QString VerificarXmlsec(const QString& fichero, const QString& ca) {
    QString s;
    const int rc = Ejecutar(QStringLiteral("xmlsec1"),
                            {"--verify", "--trusted-pem", ca, "--id-attr:Id",
                             "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", fichero},
                            &s);
    return rc == 0 ? QString() : (s.isEmpty() ? QStringLiteral("xmlsec1 failed") : s);
}

#define VKT_REQUIERE_FIRMA()                                                                                    \
    do {                                                                                                        \
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())                               \
            GTEST_SKIP() << "openssl is not installed";                                                         \
        if (QStandardPaths::findExecutable(QStringLiteral("xmlsec1")).isEmpty())                               \
            GTEST_SKIP() << "xmlsec1 is not installed (package xmlsec1)";                                       \
    } while (false)

}  // namespace vkt::test
