#pragma once
// TF91 "Listado de Observaciones" (option 91): the observations of the
// customers or the suppliers of a code range, one block per customer or
// supplier that has any, printed on the report "Observaciones" of the
// standard model file from a work table (code, name, observations).
#include <vector>

#include "reporting/FormularioListado.h"

namespace vkt {

class TF91 : public TFormularioListado {
public:
    explicit TF91(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    // Empties the four range fields and shows the pair of the chosen kind.
    void TipoDatoSalidaconCambio();

    TEntrada* TipoDato = nullptr;
    TEntradaConsulta *ClienteInicial = nullptr, *ClienteFinal = nullptr, *ProveedorInicial = nullptr,
                     *ProveedorFinal = nullptr;

protected:
    // 1 screen, 2 printer, 3 PDF.
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
