#pragma once
// TF141 "Listado de Clientes" (option 141): the contract lines of the
// customers, grouped by customer or by service concept, filtered by the
// customer's activity, type, zone and representative, a concept or a
// customer.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF141 : public TFormularioListado {
public:
    static constexpr int NumeroFormulario = 141;
    explicit TF141(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    void ListaLineaClientesIgualas(report::TCelda& Sender, QString& Valor);

    TEntrada* Agrupado = nullptr;
    TEntradaConsulta *Cliente = nullptr, *Actividad = nullptr, *TipoCliente = nullptr, *Zona = nullptr,
                     *Representante = nullptr, *Concepto = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
