#pragma once
// TF90 "Listado de Existencias por Almacén": the articles with their stock at
// a date in up to six warehouses side by side and a total column, grouped by
// brand, family or family and subfamily; warehouses of the range beyond the
// sixth are named in a notice.
#include <vector>

#include "reporting/FormularioListado.h"
#include "rules/CalculoExistencias.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF90 : public TFormularioListado {
public:
    explicit TF90(QWidget* padre = nullptr);
    ~TF90() override;
    static const std::vector<CampoFormulario>& Campos();

    void ChequeoLinea(bool& SiImprime);
    void ListaLinea(report::TCelda& Sender, QString& Valor);
    void ListaTotales(report::TCelda& Sender, QString& Valor);

    TEntradaConsulta *Familia = nullptr, *Subfamilia = nullptr, *Marca = nullptr, *Producto = nullptr,
                     *AlmacenInicial = nullptr, *AlmacenFinal = nullptr;
    TEntrada *Agrupado = nullptr, *Fecha = nullptr, *NoExistenciasCero = nullptr;

    std::vector<TExistenciasListado> DatosExistencias;  // the NAlmacenes of the run
    int NAlmacenes = 0;
    // Per warehouse column (6 to 11): listing, group 1 and group 2 totals;
    // the same three of the total column.
    double TotalListado[6][3] = {};
    double TotalAux = 0, TotalAux1 = 0, TotalAux2 = 0;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    TCalculoExistencias calculo_;
};

}  // namespace vkt
