#pragma once
// TF108, "Salidas de Caja." (option 108): money taken out of a shop's till
// drawer, data file 411 keyed by shop and number; the seller who took it
// gives his password. While new, the time follows a 10-second clock. A
// withdrawal a cash closing has counted (CIE set) is neither changed nor
// deleted until that closing is deleted.
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QTimer;

namespace vkt {

class TBarra;
class TTabla;

class TF108 : public TFormulario {
public:
    explicit TF108(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    void FormActivate();
    void Barra1Nuevo();
    void Barra1DespuesdeLeer();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1AntesdeBorrar(bool& NoBorrar);
    void VendedorSalidaconCambio();
    void Timer1Timer();

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    QTimer* Timer1 = nullptr;  // every 10 seconds
    CamposCreados Controles;
    bool PrimerPaso = true;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace vkt
