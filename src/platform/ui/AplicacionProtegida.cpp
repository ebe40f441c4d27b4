#include "platform/ui/AplicacionProtegida.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <exception>

#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"

namespace vkt::ui {

AplicacionProtegida::AplicacionProtegida(int& argc, char** argv) : QApplication(argc, argv) {
    CargarTraduccionesQt();
}

bool AplicacionProtegida::notify(QObject* receptor, QEvent* evento) {
    QString error;
    try {
        return QApplication::notify(receptor, evento);
    } catch (const db::ErrorBD& e) {
        error = e.Mensaje().isEmpty() ? QString::fromUtf8(e.what()) : e.Mensaje();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("Error desconocido");
    }
    // Shown once the handler's frames are gone; the dialog runs its own loop.
    MostrarErrorNoTratado(error);
    return false;
}

void MostrarErrorNoTratado(const QString& Texto) {
    // An error while showing the error must not escape either.
    try {
        Avisos().Aviso(QStringLiteral("Error en proceso"), Texto);
    } catch (...) {
    }
}

bool CargarTraduccionesQt() {
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (!qt->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

}  // namespace vkt::ui
