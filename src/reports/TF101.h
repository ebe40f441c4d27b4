#pragma once
// TF101 "Informe de Productos de Pedidos de Venta": the article lines of
// customer orders with the quantity ordered, served and pending, by order
// or grouped by product, family, family and subfamily, brand or customer,
// limited by order state; computed into a work table.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
namespace report {
struct TCelda;
}

class TF101 : public TFormularioListado {
public:
    explicit TF101(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    static const char* const kEspecificacion;

    // The fill of the work table; false when cancelled.
    bool CargarProductosPedidos(db::TTablaMemoria& Tabla);
    void InformeTratarChequeoCabecera1(bool& SiImprime);
    void InformeTratarListaLinea(report::TCelda& Sender, QString& Valor);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Agrupado = nullptr, *Estado = nullptr;
    TEntradaConsulta *Producto = nullptr, *Familia = nullptr, *Subfamilia = nullptr, *Marca = nullptr, *Cliente = nullptr,
                     *Representante = nullptr;
    QString TxtCliente;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    int agrupado_ = 1;
};

}  // namespace vkt
