#pragma once
// The three listings of the works' master data: the customers' own special
// conditions (TF40, option 40, data file 14), the special conditions of the
// works (TF41, option 41, data file 54) and the works of the customers
// (TF42, option 42, data file 53), each one listing bounded by customer
// (and, in TF41, by work within one customer).
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TListadoObras : public TFormularioListado {
public:
    // Numero: 40, 41 or 42.
    TListadoObras(int Numero, QWidget* padre = nullptr);
    ~TListadoObras() override;

    static const std::vector<CampoFormulario>& Campos(int Numero);
    void FormatearLineaInforme(report::TCelda& Sender, QString& Texto);

    const int Numero;

protected:
    void Listado(int Funcion) override;
};

}  // namespace vkt
