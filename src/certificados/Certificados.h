#pragma once
// The certificates of the workstation, read from PKCS #12 files: the program
// and the signer share this one reader. The certificates installed on the
// machine are the PKCS #12 files (".PFX", ".P12") of the workstation's
// certificate folder, DiscoLocal + RutaRaizLocal + "\CERTIFICADOS"; their
// certificate is read without a password when the file keeps it readable (no
// password, or the certificate part not encrypted). Validity dates come from
// the certificate itself.
#include <QDate>
#include <QString>
#include <vector>

#include "app/Aplicacion.h"

namespace vkt {

struct RCertificado {
    QString NumSerie;  // hexadecimal, upper case
    QString Nombre;    // subject's simple name
    QString FecDesde, FecHasta;  // dd/mm/yyyy
    QString Emisor;    // issuer's simple name
    QDate Desde, Hasta;
    QString Fichero;   // the file it was read from
};

// The Windows path of the certificate folder of the workstation.
QString CarpetaCertificadosPuesto(const TAplicacion& Aplicacion);

// The certificate of a PKCS #12 file (the one with the private key, else the
// first); false with Error set when the file cannot be read with Password.
// With an empty password the file is also read when only its certificate
// part is unencrypted.
bool LeerCertificadoPKCS12(const QString& Fichero, const QString& Password, RCertificado& Certificado,
                           QString* Error = nullptr);

// The certificates of the workstation's folder, in file-name order; files
// that cannot be read without password are left out.
std::vector<RCertificado> CertificadosInstalados(const TAplicacion& Aplicacion);

// Whether the certificate is no longer valid on Hoy (valid until Hoy is not).
bool CertificadoCaducado(const RCertificado& Certificado, const QDate& Hoy);

}  // namespace vkt
