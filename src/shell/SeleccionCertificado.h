#pragma once
// The digital certificate of the workstation, "Seleccion de certificado":
// a certificate installed on the machine or a certificate exported to a
// PKCS #12 file with its password. The reader of the certificates is
// certificados/Certificados.h, shared with the signer.
//
// The choice goes to CONFIG.VKT under the user prefix of the workstation:
// TIPOCERTIFICADO, NOMCERTIFICADO, NUMSERIECERTIFICADO for an installed one,
// TIPOCERTIFICADO, FILECERTIFICADO, PASSWORDCERTIFICADO (protected) for a file.
#include <QDate>
#include <QDialog>
#include <QString>
#include <vector>

#include "app/Aplicacion.h"
#include "certificados/Certificados.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vkt {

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
