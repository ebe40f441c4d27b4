#pragma once
// The main form "Gestión Comercial". It owns the application object
// "Aplicacion1", the window area of the child forms and the splash form, and
// runs the start-up: FormCreate, FormShow and the start-up sequence.
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "shell/Splash.h"

class QMdiArea;

namespace vkt {

class TAplicacion;


class TF00 : public QMainWindow {
    Q_OBJECT
public:
    explicit TF00(QWidget* parent = nullptr);
    ~TF00() override;
    TAplicacion* Aplicacion1() const { return aplicacion_; }
    QMdiArea* AreaVentanas() const { return area_; }
    TSplash* Splash() const { return splash_; }

    // Start-up settings (TAplicacion::Inicializar); true when the program
    // must end.
    bool FormCreate();
    // Sign-in and choice of database, then the start-up sequence; true when
    // the program ends.
    bool FormShow();
    // Opens the chosen database and runs the remaining start-up steps; on a
    // failure shows "Error en proceso: " + MensajeProceso and "La Aplicación
    // se cerrará", asks the program to end and answers true.
    bool SecuenciaArranque();
    // The OnAbrir handler: a change of database reopens with the new one.
    void Aplicacion1Abrir(const QString& BD);

    // The start-up steps of other subsystems after the opening (parameters,
    // conversions, version check); true ends the program.
    std::function<bool(TF00&)> PasosArranque;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    bool Terminar();
    bool MostrarFormulario();
    TAplicacion* aplicacion_;
    QMdiArea* area_;
    QPointer<TSplash> splash_;
};

}  // namespace vkt
