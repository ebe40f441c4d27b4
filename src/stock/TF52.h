#pragma once
// TF52 "Introducción de Salidad de Almacén" (option 52): goods that leave a
// warehouse outside sales, on the layout of the entries window (headers in
// data file 57, lines in 58). The lot of a lot-tracked article is mandatory
// and must have stock in the exit's warehouse, counting what this exit
// already stored and what its other lines on screen take; the units are
// compared with the stock and the minimum stock when the company parameters
// (AVIEXI, AVISMI of record 1 of data file 16) ask for it. Function 7 loads
// the expired lots through the hook CargarLotesCaducados.
#include <functional>

#include "stock/TF51.h"

namespace vkt {

class TF52 : public TF51 {
public:
    explicit TF52(QWidget* padre = nullptr);
    ~TF52() override;

    bool ComprobarStock = false;     // AVIEXI: warn on exits beyond the stock
    bool ComprobarStockMIN = false;  // AVISMI: warn on exits below the minimum stock

    // Fills the exit on screen with the expired lots that still have stock
    // (function 7); empty until the write-off of expired lots sets it.
    std::function<void(TF52&)> CargarLotesCaducados;

    void ActivarLotes() override;
    void LoteSalidaconCambio() override;
    void UnidadesSalidaconCambio();
    void Barra1Funcion(int Funcion) override;

protected:
    void FormActivate() override;

private:
    void LimpiarLote();
    void AnularUnidades();
};

}  // namespace vkt
