#pragma once
// TF27, "Obras" (option 27): the works and sites of each customer, data file
// 53 keyed by customer and work number, with the special prices and
// discounts of each work (data file 54) on a detail bar.
#include <QTabWidget>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;

class TF27 : public TFormulario {
public:
    explicit TF27(QWidget* padre = nullptr);
    ~TF27() override;

    static const std::vector<CampoFormulario>& Campos();

    void ClienteSalidaconCambio();
    void CPostalSalidaconCambio();
    void PoblacionSalidaconCambio();
    void ArticuloPulsaBoton();
    void ArticuloSalidaconCambio();
    void ArticuloExit();
    void FamiliaSalidaconCambio();
    void FamiliaExit();
    void SubfamiliaExit();
    void MarcaExit();
    // Takes the discount, else the price, the first time one is not 0.
    void AsignarValorCampoOculto();

    TBarra* Barra1 = nullptr;  // works, data file 53
    TBarra* Barra2 = nullptr;  // conditions, data file 54
    QTabWidget* Cuaderno = nullptr;
    CamposCreados Controles;

private:
    void AvisoConProducto(const char* Campo, const char* Mensaje);
};

}  // namespace vkt
