#pragma once
// TF12, "Familias" (option 12): the article families, data file 12, with the
// analytic group or distribution table (never both); and TF12A,
// "Subfamilias", data file 13, opened from a saved family.
#include <memory>

#include "masters/PiezasMaestros.h"
#include "recordbar/Formularios.h"

class QPushButton;

namespace vkt {

class TBarra;
class TInforme;

// TF12B, "Listado de Familias / Subfamilias": the families or the
// subfamilies within a range of families, to the five outputs.
class TF12B : public TFormulario {
public:
    explicit TF12B(QWidget* padre = nullptr);
    explicit TF12B(bool Contabilidad, QWidget* padre = nullptr);
    ~TF12B() override;
    // The list for output Tipo (1 screen, 2 printer, 3 PDF, 4 spreadsheet,
    // 5 e-mail); other codes do nothing.
    void Barra1Funcion(int Tipo);
    void FormActivate();

    TBarra* Barra1 = nullptr;
    TEntrada* TipoListado = nullptr;
    TEntrada* FamiliaInicial = nullptr;
    TEntrada* FamiliaFinal = nullptr;
    std::unique_ptr<TInforme> Informe1;  // families, data file 12
    std::unique_ptr<TInforme> Informe2;  // subfamilies, data file 13

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool contabilidad = false;
    bool PrimerPaso = false;
};

// Opens the families listing window over Propietario; modal unless Modal is
// false (then the caller shows it).
TF12B* AbrirListadoFamilias(QWidget* Propietario, bool Modal = true);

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
