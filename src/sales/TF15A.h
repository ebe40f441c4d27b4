#pragma once
// TF15A "Facturación de Albarán": the invoice of the delivery note shown on
// the delivery notes form. The user gives the invoice's year, series, number
// and date and whether to print it; function 1 saves the note through the
// delivery notes form's bar, writes the invoice from it, checks its VAT
// rates, prints it when asked and closes.
#include <QDialog>
#include <QSize>
#include <vector>

#include "recordbar/BotonesBarra.h"
#include "recordbar/CamposFormulario.h"

namespace vkt {

class TBarra;
class TF15;

// A dialog the delivery notes form opens for one modal call (TF15A, TF15C):
// a bar of function buttons over the panel of its fields; the first
// activation runs FormActivate. Grupo, when given, is the caption of the
// panel's frame.
class TDialogoAlbaran : public QDialog {
public:
    TDialogoAlbaran(TF15& Albaranes, const char* Nombre, const QString& Titulo, QSize Tamano,
                    const BotonesBarra& Botones, const QString& Grupo, QWidget* padre);
    ~TDialogoAlbaran() override;

    TBarra* Barra1 = nullptr;
    bool PrimerPaso = true;
    virtual void FormActivate() = 0;
    virtual void Barra1Funcion(int Funcion) = 0;

protected:
    void showEvent(QShowEvent* e) override;
    QWidget* Panel = nullptr;
    TF15& albaranes_;
};

class TF15A : public TDialogoAlbaran {
public:
    explicit TF15A(TF15& Albaranes, QWidget* padre = nullptr);
    ~TF15A() override;

    static const std::vector<CampoFormulario>& Campos();

    TEntrada *AnoAux = nullptr, *SerAux = nullptr, *FacturaAux = nullptr, *FechaAux = nullptr,
             *ImprimirFactura = nullptr, *AnoAlb = nullptr, *SerAlb = nullptr, *CodigoAlb = nullptr;
    CamposCreados Controles;
    bool NoFacturar = false;

    // ---- handlers ----
    void FormActivate() override;
    void SerAuxSalidaconCambio();
    void AnoAuxSalidaconCambio();
    void FacturaAuxSalidaconCambio();
    void FechaAuxSalidaconCambio();
    void Barra1Funcion(int Funcion) override;

private:
    void Generar();
    // Whether invoice (year, series, number) on screen exists and is not removed.
    bool FacturaViva() const;
    void ProponerNumero();
    // The invoice just written printed on the printer with the model in use.
    void ImprimirFacturaGenerada(int Ano, const QString& Serie, int Codigo);
};

}  // namespace vkt
