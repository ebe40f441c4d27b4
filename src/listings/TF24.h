#pragma once
// TF24 "Informe de Ventas por Cliente": one kind of sales document grouped
// by customer and, inside each customer, by work; in detail (one row per
// document with subtotals) or totalized into a work table (one row per
// customer and work).
#include <memory>

#include "reporting/FormularioListado.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
namespace report {
struct TCelda;
}

class TF24 : public TFormularioListado {
public:
    explicit TF24(QWidget* padre = nullptr);
    ~TF24() override;
    static const std::vector<CampoFormulario>& Campos();
    static const char* const kEspecificacion;

    void TipoSalidaconCambio();
    void TipoListadoSalidaconCambio();
    // Before the list of works opens: only the chosen customer's.
    void ObraPulsaBoton();
    // A work of another customer is refused; with no customer chosen the
    // work's customer is taken.
    void ObraSalidaconCambio();
    void ListarLinea(report::TCelda& Sender, QString& Valor);
    // The totals of the selection per customer and work; false when cancelled.
    bool CalcularTotales(db::TTablaMemoria& Tabla);

    TEntrada *Tipo = nullptr, *TipoListado = nullptr, *Estado = nullptr, *Ordenado = nullptr, *FechaInicial = nullptr,
             *FechaFinal = nullptr;
    TEntradaConsulta *Serie = nullptr, *Cliente = nullptr, *Obra = nullptr, *Representante = nullptr;
    int Tipotemp = 1;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
