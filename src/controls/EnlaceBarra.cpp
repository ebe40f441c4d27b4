#include "controls/EnlaceBarra.h"

namespace vkt {

EnlaceBarra* BarraDelControl(const QWidget* control, int numero)
{
    if (!control || numero == 0)
        return nullptr;
    const QString nombre = QStringLiteral("Barra") + QString::number(numero);
    // The owner form is the nearest window; a field on a frame looks further
    // up until a bar of that name appears.
    for (const QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        for (QObject* o : w->findChildren<QObject*>(nombre)) {
            if (auto* barra = dynamic_cast<EnlaceBarra*>(o))
                return barra;
        }
        if (w->isWindow())
            break;
    }
    return nullptr;
}

}  // namespace vkt
