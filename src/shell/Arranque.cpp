#include "shell/Arranque.h"

#include <QApplication>

#include "app/Aplicacion.h"
#include "platform/ui/AplicacionProtegida.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"
#include "shell/InstalacionInicial.h"
#include "shell/Montaje.h"
#include "shell/TF00.h"

namespace vkt {

int EjecutarPrograma(int argc, char** argv) {
    ui::AplicacionProtegida app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VKTGES"));
    QApplication::setApplicationDisplayName(QStringLiteral("Gestión Comercial"));
    RegistrarDialogos();
    bool nueva = false;
    try {
        nueva = InstalarSiFalta(CarpetaCatalogoConstruido());
    } catch (const std::exception& e) {
        MostrarAviso(QStringLiteral("Error en proceso: ") + QString::fromUtf8(e.what()), QString());
        return 1;
    }
    TF00 principal;
    principal.Aplicacion1()->ParametrosPrograma = QApplication::arguments().mid(1);
    MontarServiciosAplicacion(*principal.Aplicacion1());
    if (principal.Arrancar() != 0) return 1;
    if (nueva) {
        try {
            CompletarInstalacionInicial(*principal.Aplicacion1());
        } catch (const std::exception& e) {
            MostrarAviso(QStringLiteral("Error en proceso: ") + QString::fromUtf8(e.what()), QString());
        }
    }
    const int codigo = app.exec();
    // A later start-up (a change of database) that failed ends the program too.
    return principal.FalloArranque() ? 1 : codigo;
}

}  // namespace vkt
