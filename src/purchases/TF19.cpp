#include "purchases/TF19.h"

namespace vkt {

TF19::TF19(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F19"));
    setWindowTitle(QStringLiteral("Introducción de Albaranes de compra"));
}

}  // namespace vkt
