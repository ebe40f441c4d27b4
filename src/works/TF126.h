#pragma once
// TF126 "Informe Reparto" (option 126): the daily deliveries (data file 107)
// filtered by period, route, deliverer, customer, article or family, by
// state (on a delivery note or not) and by what they hold (deliveries,
// returns), grouped by date, route and deliverer, by customer or by article.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF126 : public TFormularioListado {
public:
    explicit TF126(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    // The caption of a group heading: by grouping and heading level.
    void ListarLinea(report::TCelda& Sender, QString& Valor);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Agrupado = nullptr, *Estado = nullptr,
             *Incluir = nullptr;
    TEntradaConsulta *Ruta = nullptr, *Repartidor = nullptr, *Cliente = nullptr, *Articulo = nullptr,
                     *Familia = nullptr, *Subfamilia = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    int grupo_ = 1;
};

}  // namespace vkt
