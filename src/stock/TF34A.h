#pragma once
// TF34A "Generación Automática de inventario": the selection of the
// automatic inventory (date, valuation, warehouse, brand, family and
// subfamily), opened modally by the inventory window, which gets the new
// inventory back when the run ends.
#include <functional>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;

class TF34A : public TFormulario {
public:
    explicit TF34A(QWidget* Propietario = nullptr);
    ~TF34A() override;
    static const std::vector<CampoFormulario>& Campos();
    static const std::vector<CampoFormulario>& Campos(bool Multialmacen);

    void FormActivate();
    void Barra1Funcion(int Funcion);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    bool PrimerPaso = true;
    bool NoSeguir = false;
    int Inventario = 0;
    // The hand-over of the inventory written (the inventory window's).
    std::function<void(int Inventario)> Entregar;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace vkt
