#pragma once
// TF37 "Listado de Productos": the articles with their stock at a date,
// general, abridged, valued or valued by warehouse, in code order (computed
// as each row is listed) or in name order (a work table filled walking the
// articles by code first).
#include <memory>
#include <vector>

#include "reporting/FormularioListado.h"
#include "rules/CalculoExistencias.h"
#include "rules/PrecioMedio.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF37 : public TFormularioListado {
public:
    explicit TF37(QWidget* padre = nullptr);
    ~TF37() override;
    static const std::vector<CampoFormulario>& Campos();

    // Shared by Tipo and Incluir: the price option by the kind.
    void TipoChange();
    void ChequeoLinea(bool& SiImprime);
    void ListaLinea(report::TCelda& Sender, QString& Valor);
    void ListaTotales(report::TCelda& Sender, QString& Valor);

    TEntrada *Tipo = nullptr, *Incluir = nullptr, *Ordenacion = nullptr, *Agrupado = nullptr,
             *FechaValoracion = nullptr, *PrecioValoracion = nullptr, *NoExistenciasCero = nullptr,
             *SoloNegativas = nullptr;
    TEntradaConsulta *Marca = nullptr, *Familia = nullptr, *Subfamilia = nullptr, *Almacen = nullptr;

    bool SiValoracionNegativa = false;
    double PrecioVal = 0, ExiTotales = 0, ImpVal = 0;
    double TotalExiListado = 0, TotalExiGrupo1 = 0, TotalExiGrupo2 = 0;
    double TotalListado = 0, TotalGrupo1 = 0, TotalGrupo2 = 0;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    FiltrosExistencias Filtros() const;
    // The price of an article by the kind and the price option.
    double Precio(int Articulo, bool Manual, double Cos, double Pmed);
    bool FiltroExistencias(double Exi) const;
    void Acumular(double Exi, double Valor);
    // Fills the work table walking the articles by code; false when cancelled.
    bool Llenar(db::TTablaMemoria& Tabla, bool PorAlmacen);
    TCalculoExistencias calculo_;
    TPrecioMedio precios_{PoliticaPrecio::Listado};
    std::vector<TExistenciasListado> almacenes_;
};

}  // namespace vkt
