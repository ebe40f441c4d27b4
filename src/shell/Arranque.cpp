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

std::unique_ptr<TF00> ArrancarPrograma(const QStringList& Parametros) {
    QApplication::setApplicationName(QStringLiteral("VKTGES"));
    QApplication::setApplicationDisplayName(QStringLiteral("Gestión Comercial"));
    RegistrarDialogos();
    bool nueva = false;
    try {
        nueva = InstalarSiFalta(CarpetaCatalogoConstruido());
    } catch (const std::exception& e) {
        MostrarAviso(QStringLiteral("Error en proceso: ") + QString::fromUtf8(e.what()), QString());
        return nullptr;
    }
    // Without the key the program goes on: a secret it cannot protect says so
    // when it is saved.
    try {
        CargarClaveSecretosInstalacion();
    } catch (const std::exception& e) {
        MostrarAviso(QStringLiteral("Error en proceso: ") + QString::fromUtf8(e.what()), QString());
    }
    auto programa = std::make_unique<TF00>();
    TF00& principal = *programa;
    principal.Aplicacion1()->ParametrosPrograma = Parametros;
    MontarServiciosAplicacion(*principal.Aplicacion1());
    if (principal.Arrancar() != 0) return nullptr;
    if (nueva) {
        try {
            CompletarInstalacionInicial(*principal.Aplicacion1());
        } catch (const std::exception& e) {
            MostrarAviso(QStringLiteral("Error en proceso: ") + QString::fromUtf8(e.what()), QString());
        }
        // The databases are made and open, and the session goes on with them:
        // from here a start keeps them, even when the demonstration data could
        // not be written (it was said above, and nothing of it stayed).
        try {
            TerminarInstalacionInicial();
        } catch (const std::exception& e) {
            MostrarAviso(QStringLiteral("Error en proceso: ") + QString::fromUtf8(e.what()), QString());
        }
    }
    return programa;
}

int EjecutarPrograma(int argc, char** argv) {
    ui::AplicacionProtegida app(argc, argv);
    const std::unique_ptr<TF00> principal = ArrancarPrograma(QApplication::arguments().mid(1));
    if (!principal) return 1;
    const int codigo = app.exec();
    // A later start-up (a change of database) that failed ends the program too.
    return principal->FalloArranque() ? 1 : codigo;
}

}  // namespace vkt
