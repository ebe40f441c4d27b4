#pragma once
// TF64 "Listado de vencimientos de Pago" (option 64): the due dates of the
// supplier payments (data file 38) gathered into the workstation's temporary
// data file 402 (emptied at the start of every run) and listed, grouped by
// supplier or by payment account.
#include <array>
#include <memory>
#include <vector>

#include "reporting/ListadoVencimientos.h"

namespace vkt {

class TF64 : public TListadoVencimientos {
public:
    explicit TF64(QWidget* padre = nullptr);
    ~TF64() override;
    static const std::vector<CampoFormulario>& Campos();
    void Barra1Funcion(int Funcion) override;
    // Fills data file 402; false when cancelled (the rows so far stay there
    // until the next run empties it).
    bool LeerVencimientos();
    void InformeListaLinea(report::TCelda& Sender, QString& Valor);

    TEntrada *PagoInicial = nullptr, *PagoFinal = nullptr;
    TEntradaConsulta* Proveedor = nullptr;
    std::array<std::unique_ptr<TInforme>, 3> Informes;
};

}  // namespace vkt
