#pragma once
// TF115 "Listado General de Ventas Ticket": the till tickets (data file
// 407), one line each, without grouping or grouped by customer or seller,
// by number or by date, with the sale total per group and in total.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF115 : public TFormularioListado {
public:
    explicit TF115(QWidget* padre = nullptr);
    ~TF115() override;
    // The field table: with several shops the shop stands above the series.
    static const std::vector<CampoFormulario>& Campos(bool MultiTienda);

    // Group heading captions and the composed ticket number.
    void InformeListaLinea(report::TCelda& Sender, QString& Value);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Agrupado = nullptr, *Ordenado = nullptr;
    TEntradaConsulta *Serie = nullptr, *Cliente = nullptr, *Vendedor = nullptr, *Tienda = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
