#pragma once
// TF152 "Informe de Puntos Asignados manualmente" (option 152): the points
// given or taken by hand (data file 122), grouped by card with the holder's
// name and a subtotal per card, for a date range and optionally one card.
#include <memory>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TInforme;

class TF152 : public TFormulario {
public:
    explicit TF152(QWidget* padre = nullptr);
    ~TF152() override;
    static const std::vector<CampoFormulario>& Campos();
    void Barra1Funcion(int Funcion);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;
};

}  // namespace vkt
