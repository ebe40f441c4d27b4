#include "controls/EnlaceBarra.h"

#include "platform/ui/FormularioDe.h"

namespace vkt {

EnlaceBarra* BarraDelControl(const QWidget* control, int numero)
{
    if (!control || numero == 0)
        return nullptr;
    const QString nombre = QStringLiteral("Barra") + QString::number(numero);
    // A field on a frame looks further up until a bar of that name appears,
    // never past its owner form (a window, or the widget that a sub-window
    // of the main window frames): another form's bar is not its bar.
    for (const QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        for (QObject* o : w->findChildren<QObject*>(nombre)) {
            if (auto* barra = dynamic_cast<EnlaceBarra*>(o))
                return barra;
        }
        if (w == ui::FormularioDe(w))
            break;
    }
    return nullptr;
}

}  // namespace vkt
