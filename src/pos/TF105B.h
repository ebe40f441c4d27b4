#pragma once
// TF105B, "Idenficación de la venta": the series and number of the sale a
// card refund gives money back for. Confirming hands the sale's code
// ("series.number") and date back to the end-of-sale window; until then the
// dialog counts as cancelled. The sale is read under the till's shop and
// year.
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TF105A;
class TBarra;
class TEntrada;

class TF105B : public TFormulario {
public:
    explicit TF105B(TF105A* Final);
    static const std::vector<CampoFormulario>& Campos();
    void BotonOKClick();
    void BotonCancelarClick();

    TF105A* Final = nullptr;
    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Serie, *Numero;
};

}  // namespace vkt
