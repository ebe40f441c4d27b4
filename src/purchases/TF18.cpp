#include "purchases/TF18.h"

namespace vkt {

TF18::TF18(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F18"));
    setWindowTitle(QStringLiteral("Introducción de Pedidos de Proveedores"));
}

}  // namespace vkt
