/*
 * Sends messages and questions through one fixed front object that asks the guard and then
 * forwards to the installed service. Avisos() returns that front object, so a reference to it
 * stays good when the service or guard changes behind it. A separate flag remembers a request to
 * end the program.
 */
#include "platform/ui/Avisos.h"

#include "platform/ui/GuardaAvisos.h"

#include <QCoreApplication>
#include <QThread>
#include <QTextStream>

namespace vkt::ui {
namespace {

class AvisosConsola : public ServicioAvisos {
public:
    void Aviso(const QString& l1, const QString& l2) override {
        QTextStream err(stderr);
        err << l1;
        if (!l2.isEmpty()) err << " / " << l2;
        err << Qt::endl;
    }
    bool Confirmar(const QString& l1, const QString& l2, bool si) override {
        Aviso(l1, l2);
        return si;
    }
    void CerrarMensaje() override {}
};

AvisosConsola porDefecto;
ServicioAvisos* actual = &porDefecto;
GuardaAvisos guardaActual = nullptr;
bool terminacion = false;

// The installed service, each call asked of the guard first.
class AvisosGuardados : public ServicioAvisos {
public:
    void Aviso(const QString& l1, const QString& l2) override {
        if (Permitido(l1, l2)) actual->Aviso(l1, l2);
    }
    bool Confirmar(const QString& l1, const QString& l2, bool si) override {
        return Permitido(l1, l2) ? actual->Confirmar(l1, l2, si) : si;
    }
    // Closing and the wait calls go straight to the service; only messages and questions are put
    // to the guard.
    void CerrarMensaje() override { actual->CerrarMensaje(); }
    void AbrirEspera(const QString& l1) override { actual->AbrirEspera(l1); }
    bool ActualizarEspera(const QString& l2) override { return actual->ActualizarEspera(l2); }
    void Espera(const QString& l1, const QString& l2) override { actual->Espera(l1, l2); }
    void FinEspera() override { actual->FinEspera(); }

private:
    // An empty answer lets the message through; any other text refuses it and is itself dropped.
    static bool Permitido(const QString& l1, const QString& l2) { return !guardaActual || guardaActual(l1, l2).isEmpty(); }
};

AvisosGuardados guardados;

}  // namespace

// The pointer is only stored, so a service must be uninstalled before it is destroyed.
void EstablecerServicioAvisos(ServicioAvisos* servicio) { actual = servicio ? servicio : &porDefecto; }
ServicioAvisos& Avisos() { return guardados; }
void EstablecerGuardaAvisos(GuardaAvisos guarda) { guardaActual = guarda; }

void AvisoEspera::Mostrar() {
    if (mostrado_) return;
    // Windows belong to the screen's thread: another thread waits unseen.
    const QCoreApplication* app = QCoreApplication::instance();
    // mostrado_ stays false on this return, so the destructor calls FinEspera only when Espera was
    // called.
    if (!app || QThread::currentThread() != app->thread()) return;
    mostrado_ = true;
    Avisos().Espera(QString::fromUtf8("Otro puesto está grabando en la base de datos"),
                    QString::fromUtf8("Espere un momento, por favor"));
}

AvisoEspera::~AvisoEspera() {
    if (mostrado_) Avisos().FinEspera();
}

void TerminarAplicacion() {
    // Set before the check, so the request is remembered even with no application object to quit.
    terminacion = true;
    if (QCoreApplication::instance()) QCoreApplication::quit();
}
bool TerminacionSolicitada() { return terminacion; }
void OlvidarTerminacion() { terminacion = false; }

}  // namespace vkt::ui
