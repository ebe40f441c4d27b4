#pragma once
// VKTFIR, the e-invoice signer: signs a Facturae file in place (an enveloped
// XAdES-EPES signature, RSA-SHA256, with the signing time, the signing
// certificate and the Facturae signature policy 3.1) or validates the
// signature of a received one, and answers in a small result file.
//
// Command line: operation ("1" sign, "2" validate), XML file, result file,
// then the certificate: a serial number (a certificate of the workstation's
// folder, opened without password) or a PKCS #12 file and its password; a
// password "-" is read from the first line of the standard input.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace vkt::firmador {

// One entry of the result file.
struct RResultado {
    QString Nombre;
    bool Correcto = false;
    QString TextoError;
    QString Certificado;     // subject, "CN=...,O=...,C=ES"
    QString FechaFirma;      // validation: "Www Mmm dd hh:mm:ss GMT+00:00 yyyy"
    QString FechaCaducidad;  // signing: "yyyymmdd minutes"; validation: as FechaFirma
};

// The certificate and key of a PKCS #12 file, as the signer uses them.
struct RClave {
    QString Fichero;
    QByteArray Password;
};

// Signs Fichero in place with the key; the answer tells the certificate.
RResultado FirmarFichero(const QString& Fichero, const RClave& Clave);
// Checks the signature of Fichero against the certificate it carries.
RResultado ValidarFichero(const QString& Fichero);

// The text of a date and time for the result file (UTC).
QString TextoFechaHora(const QDateTime& Momento);

// Writes the result file (through a temporary file renamed at the end, so
// that a reader never sees half of it).
bool EscribirResultado(const QString& Fichero, const RResultado& Resultado);

// The whole run of a command line (without the program name); the exit code.
int Ejecutar(const QStringList& Argumentos);

}  // namespace vkt::firmador
