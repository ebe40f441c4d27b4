#pragma once
// The online-shop product features and their values, kept locally and in the
// shop: TF166, "Caracteristicas" (option 166), the features, data file 131;
// TF166A, "Valores Caracteristicas Tienda online", the values of one feature,
// data file 132, opened from a saved feature; TF166B, "Listado de
// Caracteristicas", the listing of features or features with their values.
// Each maintenance form brings its table into step with the shop when it
// opens; with the shop on, a save or delete goes to the shop first and a
// refusal there vetoes the local one.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "shop/FormularioTienda.h"

namespace vkt {

class TBarra;
class TInforme;
class TTabla;

class TF166A;
class TF166B;

class TF166 : public TFormularioTienda {
public:
    explicit TF166(QWidget* padre = nullptr);
    ~TF166() override;
    static const std::vector<CampoFormulario>& Campos();

    // Brings file 131 into step with the shop's features.
    void LeerDatosTienda() override;
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1AntesdeBorrar(bool& NoBorrar);
    // Opens the values of the feature on screen; nullptr (with its message)
    // for a code 0 or a feature not saved yet. Modal unless Modal is false.
    TF166A* Image1Click(bool Modal = true);

};

class TF166A : public TFormularioTienda {
public:
    // The values of the feature on screen in Caracteristicas.
    explicit TF166A(TF166* Caracteristicas);
    ~TF166A() override;
    static const std::vector<CampoFormulario>& Campos();

    // Brings the values of the current feature in file 132 into step with
    // the shop's values of that feature.
    void LeerDatosTienda() override;
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1AntesdeBorrar(bool& NoBorrar);
    // Function 4 opens the listing window; modal unless Modal is false.
    TF166B* Barra1Funcion(int Funcion, bool Modal = true);


protected:
    // Under the features' window, the feature's values in step with the
    // shop, from a new value.
    bool Activar() override;

private:
    int CaracteristicaActual() const;
    int IdCaracteristicaTienda() const;
    TF166* caracteristicas = nullptr;
};

class TF166B : public TFormulario {
public:
    explicit TF166B(QWidget* padre = nullptr);
    ~TF166B() override;
    static const std::vector<CampoFormulario>& Campos();
    void FormActivate();
    // The listing for output Funcion (1 screen, 2 printer, 3 PDF, 4
    // spreadsheet, 5 e-mail); other codes do nothing.
    void Barra1Funcion(int Funcion);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;  // features, data file 131
    std::unique_ptr<TInforme> Informe2;  // values, data file 132
    TInforme* InformeTratar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = false;
};

}  // namespace vkt
