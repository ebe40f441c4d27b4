#pragma once
// TF18 "Introducción de Pedidos de Proveedores": the purchase orders form.
#include "recordbar/Formularios.h"

namespace vkt {

class TF18 : public TFormulario {
public:
    explicit TF18(QWidget* padre = nullptr);
};

}  // namespace vkt
