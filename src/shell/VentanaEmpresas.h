#pragma once
// The companies window ("Empresas", utilities action 1036): the common
// companies file 45009 and, for each installed application of the family, the
// database and company code the company has there. A code typed must belong
// to the same tax id there; "+" proposes the next free code, and the company
// is created in that application when the record is saved.
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <array>
#include <functional>

#include "controls/Entrada.h"
#include "recordbar/CamposFormulario.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vkt {

class TAplicacion;
class TBarra;
class TIban;

// One linked application of the window.
struct AplicacionEmpresa {
    QString Codigo;            // "VKTNOM" ...
    int Numero = 0;            // application number (PRG, open-flag index)
    int Fichero = 0;           // company file (0: none)
    QString CampoNombre, CampoNIF;
    QGroupBox* Panel = nullptr;
    TEntrada* BD = nullptr;
    TEntrada* CodigoEmpresa = nullptr;  // null for accounting
    QLabel* TituloCodigo = nullptr;  // "Código Empresa", over the code and the name
    QLabel* Descripcion = nullptr;
    QPushButton* Mas = nullptr;
    int NumeroBD = 0;
    QString PrimeraBD;
    // The company list of its database: code -> (name, tax id).
    QHash<int, std::pair<QString, QString>> Lista;
};

class TVentanaEmpresa : public QDialog {
public:
    explicit TVentanaEmpresa(TAplicacion& a, QWidget* padre = nullptr);

    enum { Nominas, Contabilidad, Estimaciones, Despachos, Impresos };
    std::array<AplicacionEmpresa, 5> Aplicaciones;
    CamposCreados Campos;  // the bound fields by control name
    TBarra* Barra1 = nullptr;
    TIban* CCC = nullptr;  // the bank account, bound to CCC
    QTabWidget* Cuaderno = nullptr;
    QStringList CamposModificados;

    // Installed: the application codes whose folder exists; Bases: the
    // database codes of each application (data file 921, in order).
    void PrepararAplicaciones(const QStringList& Instaladas, const QHash<QString, QStringList>& Bases);
    void PrepararAplicaciones();  // from the installation
    void OcultarNuevaEmpresa();

    void BDSalidaconCambio(int i);
    void CodigoSalidaconCambio(int i);
    void MasClick(int i);
    void SalidadeCampo(QObject* Sender);
    void SalidadeDireccion(QObject* Sender);
    void NombreSalidaconCambio();
    // The postal code fills town and province from the shared lists; a town
    // typed is kept for its postal code there.
    void PostalSalidaconCambio();
    void PoblacionSalidaconCambio();
    // The epigraph list offers the epigraphs of the activity type chosen; a
    // CNAE code found names the activity.
    void TipoActividadSalidaconCambio(QObject* Sender);
    void CNAEActividadSalidaconCambio(QObject* Sender);
    void Barra1DespuesdeLeer();
    void Barra1AntesdeGrabar();
    void Barra1OtrosProcesos();
    bool EstaModificado(const QString& Nombre) const { return CamposModificados.contains(Nombre); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TAplicacion& a_;
    void AnchoDescripcion(int i, bool ConMas);
};

// The modal wrapper: true only when the window closed with result 1.
class TFormularioEmpresa {
public:
    bool Execute(TAplicacion& a, QWidget* padre = nullptr);
};

}  // namespace vkt
