#pragma once
// TF113, "Canje de tickets": a till voucher looked up by shop, year, series
// and number shows whether it may still pay, was spent in a sale or was
// cancelled. A usable voucher is cancelled here when it is exchanged outside
// a sale (with the date, time and remarks of the exchange); undoing a
// cancellation makes it payable again and asks the till password.
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TEntrada;
struct ClaveVale;
class TEntradaConsulta;

class TF113 : public TFormulario {
public:
    explicit TF113(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    void FormActivate();
    void ValeSalidaconCambio();
    void Barra1Funcion(int Funcion);
    void AnularVale();
    void BorrarAnulacion();
    void LimpiarPantalla();

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntradaConsulta *Tienda, *Serie;
    TEntrada *Ano, *Vale, *FechaVale, *HoraVale, *ImporteVale, *FechaCaducidad;
    TEntrada *FechaUtilizacion, *HoraUtilizacion, *Observaciones, *Utilizado, *Anulado;
    bool PrimerPaso = true;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool ValeExiste() const;
    ClaveVale ClaveEnPantalla() const;
    void ValeCambiado();
};

}  // namespace vkt
