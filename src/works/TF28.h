#pragma once
// TF28, "Informe de Ventas por Obra" (option 28): what was sold to each
// customer and work of data file 53, from the delivery notes or the invoices:
// one line per document ("General"), or the document lines by product
// ("Por Producto", detailed or totalised) gathered in work table 84.
// Invoices kept only until their posting is removed (BOR "*") are left out.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF28 : public TFormularioListado {
public:
    explicit TF28(QWidget* padre = nullptr);
    ~TF28() override;

    static constexpr int kTrabajo = 84;
    static const std::vector<CampoFormulario>& Campos();

    void SeleccionSalidaconCambio();
    void TipoListadoSalidaconCambio();
    void TipoSalidaconCambio();
    void PrepararListadoGeneral();
    void PrepararListadoProducto();
    // Work table 84 from the lines of the notes (Facturas false) or of the
    // invoices, one row per line (Totalizado false) or per product; false
    // when it could not be filled.
    bool CargarLineas(bool Facturas, bool Totalizado);
    void FormatearLineaInforme(report::TCelda& Sender, QString& Texto);

    TEntrada *Seleccion, *TipoListado, *Tipo, *Agrupado, *Estado, *Ordenado, *FechaInicial, *FechaFinal;
    TEntradaConsulta *Serie, *Cliente, *Obra, *Producto, *Familia, *Subfamilia, *Marca;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
