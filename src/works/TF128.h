#pragma once
// TF128 "Listado de Reparto del clientes" (option 128): the customers'
// standing delivery schedule (data file 106), one column per weekday, for
// one customer or article or all of them.
#include "reporting/FormularioListado.h"

namespace vkt {

class TF128 : public TFormularioListado {
public:
    explicit TF128(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    TEntradaConsulta *Cliente = nullptr, *Articulo = nullptr;

protected:
    void Listado(int Funcion) override;
};

}  // namespace vkt
