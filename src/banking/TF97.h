#pragma once
// TF97, "Informe de Liquidaciones de clientes" (option 97): the receipts of
// the customer settlements, by customer and by settlement, for a range of
// settlement dates and optionally one customer.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "platform/report/Salida.h"

namespace vkt {

class TBarra;
class TInforme;

class TF97 : public TFormulario {
public:
    explicit TF97(QWidget* padre = nullptr);
    ~TF97() override;
    static const std::vector<CampoFormulario>& Campos();

    void Barra1Funcion(int Funcion);
    // Runs the report to output Salida; false when nothing was listed.
    bool Listar(report::Salida Salida);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;
    bool siExcel = false;
};

}  // namespace vkt
