#pragma once
// TF21 "Informe de Compras por Proveedor": one kind of purchase document
// grouped by supplier, in detail (one row per document with subtotals) or
// totalized into a work table (one row per supplier).
#include "reporting/FormularioListado.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
namespace report {
struct TCelda;
}

class TF21 : public TFormularioListado {
public:
    explicit TF21(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    static const char* const kEspecificacion;

    void TipoSalidaconCambio();
    void ListarLinea(report::TCelda& Sender, QString& Valor);
    // The totals of the selection per supplier; false when cancelled.
    bool CalcularTotales(db::TTablaMemoria& Tabla);
    // The state condition of the kind and choice (empty for none).
    static QString CondicionEstado(int Tipo, int Estado);

    TEntrada *Tipo = nullptr, *TipoListado = nullptr, *Estado = nullptr, *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta *Serie = nullptr, *Proveedor = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
