#pragma once
// TF38 "Listado de Clientes": the customers with their tax id, address,
// town, postal code and phones, optionally grouped by activity, customer
// type, zone or representative and restricted to one of each.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF38 : public TFormularioListado {
public:
    explicit TF38(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    void ChequeoLinea(bool& SiImprime);
    void ListarLinea(report::TCelda& Sender, QString& Valor);

    TEntrada *Ordenacion = nullptr, *Agrupado = nullptr;
    TEntradaConsulta *Actividad = nullptr, *TipoCliente = nullptr, *Zona = nullptr, *Representante = nullptr;
    QString DirTemp;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
