#pragma once
// TF156 "Extracto de puntos del club cliente" (option 156): every movement
// that earned points on a card with the redemption that drew on it and the
// running balance, grouped by card, between two dates; the points of before
// the first date brought forward as one "Saldo a Fecha" row.
#include "pos/TF155.h"

namespace vkt {

class TF156 : public TListadoPuntos {
public:
    explicit TF156(QWidget* padre = nullptr);
    ~TF156() override;
    std::unique_ptr<TInforme> Informe1;

protected:
    void Listar(int Funcion) override;
};

}  // namespace vkt
