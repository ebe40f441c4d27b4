#include "shell/TF00.h"

#include "app/Aplicacion.h"

namespace vkt {

TF00::TF00(QWidget* parent) : QMainWindow(parent), aplicacion_(new TAplicacion(this)) {
    setObjectName(QStringLiteral("F00"));
    setWindowTitle(QStringLiteral("Gestión Comercial"));
    resize(1024, 700);
}

}  // namespace vkt
