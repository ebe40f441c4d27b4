#pragma once
// TF131 "Listado de Riesgos": the credit risk of customers, either the risk
// granted (amount and validity dates of the customer record) or the risk
// used beside it: the customer's pending delivery notes and receipts, by
// the same rule the documents check when they are saved (RiesgoCliente),
// totalled or document by document.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
namespace report {
struct TCelda;
}

class TF131 : public TFormularioListado {
public:
    explicit TF131(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    static const char* const kEspecificacion;

    void TipoListadoSalidaconCambio();
    void IncluirTipo1SalidaconCambio();
    // The fill of the used-risk work table; false when cancelled.
    bool CalcularRiesgoConsumido(db::TTablaMemoria& Tabla);
    void InformeTratarListaLinea(report::TCelda& Sender, QString& Valor);

    TEntrada *TipoListado = nullptr, *IncluirTipo1 = nullptr, *AfechaTipo1 = nullptr, *IncluirTipo2 = nullptr,
             *AFechaTipo2 = nullptr, *Detallar = nullptr;
    TEntradaConsulta *ClienteInicial = nullptr, *clienteFinal = nullptr, *Actividad = nullptr, *TipoCliente = nullptr,
                     *Zona = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
