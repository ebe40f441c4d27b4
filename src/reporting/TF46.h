#pragma once
// TF46 "Impresión de recibos" (option 46): the customer receipts of a
// selection printed in one run on the program's print model; a receipt that
// printed loses its mark for printing again.
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;

class TF46 : public TFormulario {
public:
    explicit TF46(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    // Function 1 runs ImprimirGrupoRecibos; other codes do nothing.
    void Barra1Funcion(int Funcion);
    void ImprimirGrupoRecibos();
    void SerieSalidaconCambio();

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Ano = nullptr, *FacturaInicial = nullptr, *FacturaFinal = nullptr, *FechaFacturaInicial = nullptr,
             *FechaFacturaFinal = nullptr, *FechaInicial = nullptr, *FechaFinal = nullptr, *Condiciones = nullptr;
    TEntradaConsulta *Serie = nullptr, *Tipo = nullptr, *Cliente = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
};

}  // namespace vkt
