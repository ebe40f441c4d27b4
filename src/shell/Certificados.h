#pragma once
// The digital certificate of the workstation, "Seleccion de certificado":
// a certificate installed on the machine or a certificate exported to a
// PKCS #12 file with its password. The certificates installed on the machine
// are the PKCS #12 files (".PFX", ".P12") of the workstation's certificate
// folder, DiscoLocal + RutaRaizLocal + "\CERTIFICADOS"; their certificate is
// read without a password when the file keeps it readable (no password, or
// the certificate part not encrypted). Validity dates come from the
// certificate itself.
//
// The choice goes to CONFIG.VKT under the user prefix of the workstation:
// TIPOCERTIFICADO, NOMCERTIFICADO, NUMSERIECERTIFICADO for an installed one,
// TIPOCERTIFICADO, FILECERTIFICADO, PASSWORDCERTIFICADO (protected) for a file.
#include <QDate>
#include <QDialog>
#include <QString>
#include <vector>

#include "app/Aplicacion.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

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

class TVentanaPuestoCertificado : public QDialog {
public:
    // NomCertificado: the certificate name field of the workstation window,
    // set on saving.
    TVentanaPuestoCertificado(TAplicacion& Aplicacion, QString& NomCertificado, QWidget* padre = nullptr);

    void FormActivate();
    void CargarCertificados();
    void TipoCertificadoSalidaconCambio();
    void SeleccionSalidaconCambio();
    void BotonBuscarCertificadoClick();
    void Barra1Funcion(int Funcion);

    std::vector<RCertificado> Certificados;
    QString NumSerieAux;

    QComboBox *TipoCertificado, *Seleccion;
    QGroupBox *GrupoInstalados, *GrupoFichero;
    QLabel *EtiEmitido, *EtiDesde, *EtiHasta;
    QLineEdit *FicheroCertificado, *PasswordCertificado;
    QPushButton *BotonBuscarCertificado, *BotonGrabar;
    // The file dialog, replaceable.
    std::function<QString()> ElegirFichero;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TAplicacion& app_;
    QString& nomCertificado_;
    bool primerPaso_ = false;
};

}  // namespace vkt
