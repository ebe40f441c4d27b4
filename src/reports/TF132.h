#pragma once
// TF132 "Movimientos de Analitica": the analytic lines of received and
// issued invoices (data files 109 and 110) with their invoice, date,
// account, group and subgroup and distribution table, named from the
// accounting application's database, without grouping or grouped by group,
// by group and subgroup, or by distribution table; computed into a work
// table.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}

class TF132 : public TFormularioListado {
public:
    explicit TF132(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    static const char* const kEspecificacion;

    void GrupoSalidaconCambio();
    // The fill of the work table.
    void CargarMovimientosAnalitica(db::TTablaMemoria& Tabla);
    // "Movimientos Analitica " with the dates given.
    static QString TituloFechas(int Desde, int Hasta);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Ordenacion = nullptr, *Agrupacion = nullptr;
    TEntradaConsulta *Serie = nullptr, *Grupo = nullptr, *Subgrupo = nullptr, *TablaReparto = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
