#pragma once
// The message service through which the lower layers talk to the user. The
// window framework installs its dialogs here at start-up; until then (and in
// programs without windows) messages go to the standard error output and
// questions are answered with the proposed button.
#include <QString>

namespace vkt::ui {

class ServicioAvisos {
public:
    virtual ~ServicioAvisos() = default;
    virtual void Aviso(const QString& linea1, const QString& linea2) = 0;
    virtual bool Confirmar(const QString& linea1, const QString& linea2, bool siPropuesto) = 0;
    virtual void CerrarMensaje() = 0;
    // The progress window of a wait its user may end (a device's answer):
    // Linea1 above, a cancel button, and no input to the program's other
    // windows while it is open; ActualizarEspera shows Linea2, lets the
    // window paint and be heard, and answers true once the user cancelled.
    // CerrarMensaje closes it. Without windows nothing shows and nothing
    // cancels.
    virtual void AbrirEspera(const QString& Linea1) { (void)Linea1; }
    virtual bool ActualizarEspera(const QString& Linea2) {
        (void)Linea2;
        return false;
    }
    // The program waits for another workstation (its save holds the shared
    // database): the wait cursor and the two lines are shown from Espera to
    // FinEspera. By default nothing is shown.
    virtual void Espera(const QString& linea1, const QString& linea2) {
        (void)linea1;
        (void)linea2;
    }
    virtual void FinEspera() {}
};

// Installs a service (not owned); nullptr restores the default one.
void EstablecerServicioAvisos(ServicioAvisos* servicio);
ServicioAvisos& Avisos();

// The notice of a wait for another workstation's save, shown on the screen's
// thread (elsewhere nothing is shown) from Mostrar until the object goes.
class AvisoEspera {
public:
    AvisoEspera() = default;
    ~AvisoEspera();
    AvisoEspera(const AvisoEspera&) = delete;
    AvisoEspera& operator=(const AvisoEspera&) = delete;
    // Shows "Otro puesto está grabando en la base de datos" (once).
    void Mostrar();
    bool Mostrado() const { return mostrado_; }

private:
    bool mostrado_ = false;
};

// Asks the program to end once control returns to the event loop
// (immediately when no loop runs). Remembered so callers can tell.
void TerminarAplicacion();
bool TerminacionSolicitada();
void OlvidarTerminacion();  // for tests

}  // namespace vkt::ui
