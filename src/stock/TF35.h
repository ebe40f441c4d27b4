#pragma once
// TF35 "Listado de Inventarios de productos": the counted lines of the
// inventories (data file 48) by inventory, by product or by warehouse,
// general or valued at the price stored on each line.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF35 : public TFormularioListado {
public:
    explicit TF35(QWidget* padre = nullptr);
    ~TF35() override;
    static const std::vector<CampoFormulario>& Campos();

    // Before each detail row: the row's price and value, added to the
    // group and end accumulators ("Valorado" only).
    void InformeChequeoLinea(bool& SiImprime);
    // Group heading captions and the price and value cells.
    void InformeListaLinea(report::TCelda& Sender, QString& Value);
    // The value column's subtotals and total, from the accumulators.
    void InformeListaTotales(report::TCelda& Sender, QString& Value);

    TEntrada *Tipo = nullptr, *Clasificacion = nullptr, *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta *Articulo = nullptr, *Almacen = nullptr;
    bool SiValoracionNegativa = false;
    double Precio = 0, ValorLinea = 0, ValorGrupo1 = 0, ValorGrupo2 = 0, ValorTotal = 0;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
