#pragma once
// TF49, "Introducción de Gastos" (option 49): the expenses of a day (data
// file 51) and their lines by expense type (data file 50), listed to screen
// or printer for the day on screen or for every day.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TInforme;
class TTabla;

class TF49 : public TFormulario {
public:
    explicit TF49(QWidget* padre = nullptr);
    ~TF49() override;

    static const std::vector<CampoFormulario>& Campos();
    // The listing of the day on screen (every day without one) to the
    // screen (function 5) or the listing printer (6).
    void Barra1Funcion(int Funcion);

    TBarra* Barra1 = nullptr;
    TBarra* Barra2 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;

protected:
    // A day is chosen first: the form opens on its date.
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = false;
};

}  // namespace vkt
