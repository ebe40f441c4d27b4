#pragma once
// TF98, "Informe de Agrupaciones de Recibos" (option 98): every group
// receipt with the receipts it absorbed, one block per customer and one per
// group receipt, for a due-date range, a customer, a series and a payment
// method of the group receipt.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "platform/report/Salida.h"

namespace vkt {

class TBarra;
class TInforme;

class TF98 : public TFormulario {
public:
    explicit TF98(QWidget* padre = nullptr);
    ~TF98() override;
    static const std::vector<CampoFormulario>& Campos();

    void Barra1Funcion(int Funcion);
    // Runs the report to output Salida; false when nothing was listed.
    bool Listar(report::Salida Salida);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;
    bool NoSeguir = false, siExcel = false;
};

}  // namespace vkt
