#pragma once
// TF12, "Familias" (option 12): the article families, data file 12, with the
// analytic group or distribution table (never both); and TF12A,
// "Subfamilias", data file 13, opened from a saved family.
#include "masters/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QPushButton;

namespace vkt {

class TBarra;

class TF12A : public TFormulario {
public:
    // The subfamilies of family Familia.
    explicit TF12A(int Familia, QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    // First activation: the family into its key field and its subfamilies read.
    void FormActivate();
    TBarra* Barra1 = nullptr;
    CamposCreados Controles;

protected:
    void showEvent(QShowEvent* e) override;

private:
    int familia = 0;
    bool PrimerPaso = false;
};

class TF12 : public TFormulario {
public:
    explicit TF12(QWidget* padre = nullptr);
    explicit TF12(bool Analitica, QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    void GrupoSalidaconCambio();
    void TablaRepartoSalidaconCambio();
    // Opens the subfamilies of the family on screen; nullptr (with its
    // message) for a family code 0 or a family not saved yet. Modal unless
    // Modal is false.
    TF12A* Image1Click(bool Modal = true);

    TBarra* Barra1 = nullptr;
    QPushButton* Image1 = nullptr;
    CamposCreados Controles;
};

}  // namespace vkt
