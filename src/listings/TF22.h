#pragma once
// TF22 "Informe de Compras por Producto": purchase order lines (units
// ordered, served and pending) or purchase delivery-note lines (price,
// discount and total) by article, optionally grouped by family, family and
// subfamily, brand or supplier, gathered into the workstation's temporary
// file 80 and listed from it.
#include "reporting/FormularioListado.h"

namespace vkt {

class TF22 : public TFormularioListado {
public:
    static constexpr int kTemporal = 80;
    explicit TF22(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    void TipoSalidaconCambio();
    void SerieSalidaconCambio();
    void FamiliaSalidaconCambio();
    // File 80 filled from the order or delivery-note lines of the selection;
    // false when cancelled.
    bool LlenarPedidos();
    bool LlenarAlbaranes();

    TEntrada *Tipo = nullptr, *Estado = nullptr, *Orden = nullptr, *Agrupado = nullptr, *FechaInicial = nullptr,
             *FechaFinal = nullptr, *PedidoInicial = nullptr, *PedidoFinal = nullptr;
    TEntradaConsulta *Serie = nullptr, *Proveedor = nullptr, *Producto = nullptr, *Familia = nullptr,
                     *Subfamilia = nullptr, *Marca = nullptr;
    double UnidadesPendientes = 0;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    QStringList CondicionesComunes() const;
};

}  // namespace vkt
