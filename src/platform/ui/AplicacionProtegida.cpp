#include "platform/ui/AplicacionProtegida.h"

#include <QLibraryInfo>
#include <QTimer>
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
    // A window must not open in the middle of painting or laying out: that
    // error is shown as soon as the event loop is back.
    switch (evento->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Move:
        QTimer::singleShot(0, this, [error] { MostrarErrorNoTratado(error); });
        break;
    default: MostrarErrorNoTratado(error);
    }
    return false;
}

void MostrarErrorNoTratado(const QString& Texto) {
    // The same error while its message is still open (a window that fails
    // each time it is painted) is not shown once more on top of it.
    static QStringList abiertos;
    if (abiertos.contains(Texto)) return;
    abiertos << Texto;
    // An error while showing the error must not escape either: both go to
    // the program's error output.
    try {
        Avisos().Aviso(QStringLiteral("Error en proceso"), Texto);
    } catch (const std::exception& e) {
        qCritical("Error en proceso: %s (%s)", qUtf8Printable(Texto), e.what());
    } catch (...) {
        qCritical("Error en proceso: %s", qUtf8Printable(Texto));
    }
    abiertos.removeOne(Texto);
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
