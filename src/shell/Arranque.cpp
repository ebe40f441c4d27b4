#include "shell/Arranque.h"

#include <QApplication>

#include "recordbar/Dialogos.h"
#include "shell/TF00.h"

namespace vkt {

int EjecutarPrograma(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VKTGES"));
    QApplication::setApplicationDisplayName(QStringLiteral("Gestión Comercial"));
    RegistrarDialogos();
    TF00 principal;
    principal.show();
    return app.exec();
}

}  // namespace vkt
