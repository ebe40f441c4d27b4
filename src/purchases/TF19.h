#pragma once
// TF19 "Introducción de Albaranes de compra": the purchase delivery notes form.
#include "recordbar/Formularios.h"

namespace vkt {

class TF19 : public TFormulario {
public:
    explicit TF19(QWidget* padre = nullptr);
};

}  // namespace vkt
