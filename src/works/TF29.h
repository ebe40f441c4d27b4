#pragma once
// TF29, "Informe de Ventas por Matrícula" (option 29): the sales delivery
// notes by vehicle registration (data file 52): one line per note
// ("General"), the notes by customer (detailed, or their totals per vehicle
// and customer in work table 82) or the note lines by product (work table
// 83, detailed or totalised).
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF29 : public TFormularioListado {
public:
    explicit TF29(QWidget* padre = nullptr);
    ~TF29() override;

    static constexpr int kClientes = 82, kProductos = 83;
    static const std::vector<CampoFormulario>& Campos();

    void TipoListadoSalidaconCambio();
    void TipoSalidaconCambio();
    // Work table 83 from the note lines, one row per line or per product.
    bool CargarLineas(bool Totalizado);
    // Work table 82: the note totals per vehicle and customer.
    void TotalizarAlbaranesCliente();
    void FormatearLineaInforme(report::TCelda& Sender, QString& Texto);

    TEntrada *TipoListado, *Tipo, *Agrupado, *Estado, *Ordenado, *FechaInicial, *FechaFinal;
    TEntradaConsulta *Serie, *Matricula, *Cliente, *Producto, *Familia, *Subfamilia, *Marca;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    void OrdenadoSegunTipo();
    QStringList CondicionesCabecera() const;
};

}  // namespace vkt
