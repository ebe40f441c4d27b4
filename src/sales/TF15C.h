#pragma once
// TF15C "Introducción de Cobro del Albarán": one collection of the delivery
// note shown on the delivery notes form. It writes nothing: it fills (or,
// with function 2, clears) the form's pending collection, which the note's
// next save turns into a collection record.
#include <vector>

#include "sales/TF15A.h"

namespace vkt {

class TF15C : public TDialogoAlbaran {
public:
    explicit TF15C(TF15& Albaranes, QWidget* padre = nullptr);
    ~TF15C() override;

    static const std::vector<CampoFormulario>& Campos();

    TEntrada *FechaCobro = nullptr, *ImporteCobrado = nullptr, *CuentaCobro = nullptr, *Entregado = nullptr,
             *Cambio = nullptr;
    CamposCreados Controles;

    // ---- handlers ----
    void FormActivate() override;
    void EntregadoSalidaconCambio();
    // The amount lowered below what is left to collect; never above it.
    void ImporteCobradoSalidaconCambio();
    void Barra1Funcion(int Funcion) override;

    // What the note has left to collect (its total less what it has collected).
    double Pendiente() const;
};

}  // namespace vkt
