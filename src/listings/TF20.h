#pragma once
// TF20 "Informe de Compras": the headers of one kind of purchase document
// (orders, delivery notes, invoices) over a date range, one row per
// document with its totals and the supplier's name, filtered by series and
// state.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF20 : public TFormularioListado {
public:
    explicit TF20(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    void TipoSalidaconCambio();
    void ListarLinea(report::TCelda& Sender, QString& Valor);

    TEntrada *Tipo = nullptr, *Estado = nullptr, *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta* Serie = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
