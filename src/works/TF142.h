#pragma once
// TF142 "Actualización Precios" (option 142): the prices of the service
// concepts ("Tarifa General") or of the customers' contract lines ("Tarifas
// de Clientes") loaded into a work table, raised by one percentage or row by
// row, and written back on confirmation.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TTabla;
namespace db {
class TTablaMemoria;
}

class TF142 : public TFormulario {
public:
    static constexpr int NumeroFormulario = 142;
    explicit TF142(QWidget* padre = nullptr);
    ~TF142() override;
    static const std::vector<CampoFormulario>& Campos();

    // 5 empties the screen, 6 loads, 8 confirms the new prices; 1 to 3 are
    // the bar's own on the work table.
    void Barra1Funcion(int Funcion);
    void TipoActualizacionSalidaconCambio();
    void IncrementoGeneralSalidaconCambio();
    void IncrementoSalidaconCambio();
    void Barra1DespuesdeLeer();

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    TEntrada *TipoActualizacion = nullptr, *IncrementoGeneral = nullptr, *Incremento = nullptr,
             *NuevoPrecio = nullptr, *PrecioAnterior = nullptr;
    TEntradaConsulta *IgualaBusqueda = nullptr, *ClienteBusqueda = nullptr, *cliente = nullptr;
    db::TTablaMemoria* FIcBarra = nullptr;
    int NFIcBarra = 0;
    double IncrementoAnterior = 0;
    int TipoAnterior = 0;
    bool NoSeguir = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Inicializar();
    void Cargar();
    void Confirmar();
    void Disponer(int Tipo);
    void RefrescarGrid();
    bool PrimerPaso = true;
    std::unique_ptr<db::TTablaMemoria> propia_;
};

}  // namespace vkt
