#pragma once
// TF15A "Facturación de Albarán": the invoice of the delivery note shown on
// the delivery notes form. The user gives the invoice's year, series, number
// and date and whether to print it; function 1 saves the note through the
// delivery notes form's bar, writes the invoice from it, checks its VAT
// rates, prints it when asked and closes.
#include <QDialog>
#include <vector>

#include "recordbar/CamposFormulario.h"

namespace vkt {

class TBarra;
class TF15;

class TF15A : public QDialog {
public:
    explicit TF15A(TF15& Albaranes, QWidget* padre = nullptr);
    ~TF15A() override;

    static const std::vector<CampoFormulario>& Campos();

    TBarra* Barra1 = nullptr;
    TEntrada *AnoAux = nullptr, *SerAux = nullptr, *FacturaAux = nullptr, *FechaAux = nullptr,
             *ImprimirFactura = nullptr, *AnoAlb = nullptr, *SerAlb = nullptr, *CodigoAlb = nullptr;
    CamposCreados Controles;
    bool NoFacturar = false;
    bool PrimerPaso = true;

    // ---- handlers ----
    void FormActivate();
    void SerAuxSalidaconCambio();
    void AnoAuxSalidaconCambio();
    void FacturaAuxSalidaconCambio();
    void FechaAuxSalidaconCambio();
    void Barra1Funcion(int Funcion);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Generar();
    // Whether invoice (year, series, number) on screen exists and is not removed.
    bool FacturaViva() const;
    void ProponerNumero();
    // The invoice just written printed on the printer with the model in use.
    void ImprimirFacturaGenerada(int Ano, const QString& Serie, int Codigo);
    TF15& albaranes_;
};

}  // namespace vkt
