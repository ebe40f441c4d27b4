#pragma once
// TF83, "Actualización de tarifas de precios" (option 83): the sales
// tariffs of many articles changed in one run. The articles of a family,
// subfamily and brand are loaded into the workstation's work list (data
// file 95), where the new gross prices are computed, for the six tariffs by
// their own or a general percentage (kind 1) or for one tariff from another
// (kind 2); they are adjusted for the whole list or row by row, and written
// into the articles with the retail prices recomputed from the VAT rate of
// the day. The write is one transaction: a failure leaves every article as
// it was and is reported. Kind 2 is refused without a base tariff, so no
// tariff is ever overwritten with an empty price.
#include <functional>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TTabla;

class TF83 : public TFormulario {
public:
    static constexpr int kLista = 95;
    explicit TF83(QWidget* padre = nullptr);
    ~TF83() override;
    static const std::vector<CampoFormulario>& Campos();

    // The first activation: the work list opened empty, kind 1 laid out.
    void FormActivate();
    void Barra1Funcion(int Funcion);
    // Function 6: the articles of the selection loaded into the work list.
    void CargarArticulos();
    // Function 8: the new prices written into the articles; false when
    // nothing was written (refused, answered No, or failed and undone).
    bool ActualizarTarifas();
    // Function 7, after its question: the window back to a new selection.
    void Reinicializar(bool TodoElFormulario);

    void TipoActualizacionChange();
    void IncGeneralSalidaconCambio(int Tarifa);
    void PorcentajeGeneralSalidaconCambio();
    void IncrementootraTarifaSalidaconCambio();
    void IncrementoSalidaconCambio(int Tarifa);
    void IncrementoDetalleSalidaconCambio();
    void ProductoSalidaconCambio();
    void TarifaBaseSalidaconCambio();
    void TarifaActualizarSalidaconCambio();

    // Whether the work list holds a row.
    bool HayFilas() const;

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    int Hoy = 0;  // the day whose VAT rates apply (yyyymmdd); 0 today

protected:
    void showEvent(QShowEvent* e) override;

private:
    void DisponerTipo(int Tipo);
    void RecalcularTarifa(int Tarifa, double Porcentaje);
    // Asks Pregunta; when confirmed runs Calculo (a data error shown) and
    // repaints the list. False when not confirmed.
    bool Recalcular(const QString& Pregunta, const std::function<void()>& Calculo);
    bool Marcada(int Tarifa) const;

    bool PrimerPaso = true;
    bool NoSeguir = false;
    int TipoAnt = 0;
    bool cambiandoTipo_ = false;
};

}  // namespace vkt
