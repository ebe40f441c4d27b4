#pragma once
// TF15C "Introducción de Cobro del Albarán": one collection of the delivery
// note shown on the delivery notes form. It writes nothing: it fills (or,
// with function 2, clears) the form's pending collection, which the note's
// next save turns into a collection record.
#include <QDialog>
#include <vector>

#include "recordbar/CamposFormulario.h"

namespace vkt {

class TBarra;
class TF15;

class TF15C : public QDialog {
public:
    explicit TF15C(TF15& Albaranes, QWidget* padre = nullptr);
    ~TF15C() override;

    static const std::vector<CampoFormulario>& Campos();

    TBarra* Barra1 = nullptr;
    TEntrada *FechaCobro = nullptr, *ImporteCobrado = nullptr, *CuentaCobro = nullptr, *Entregado = nullptr,
             *Cambio = nullptr;
    CamposCreados Controles;
    bool PrimerPaso = true;

    // ---- handlers ----
    void FormActivate();
    void EntregadoSalidaconCambio();
    // The amount lowered below what is left to collect; never above it.
    void ImporteCobradoSalidaconCambio();
    void Barra1Funcion(int Funcion);

    // What the note has left to collect (its total less what it has collected).
    double Pendiente() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TF15& albaranes_;
};

}  // namespace vkt
