#pragma once
// The main form "Gestión Comercial": the window area of the child forms, the
// application object "Aplicacion1" and the splash. It runs the start-up of the
// program (FormCreate, FormShow, IniciarPrograma: opening, the one-shot data
// conversions, the program parameters, the options they switch off, the
// user's restrictions and the VAT in force) and is the form factory
// (CrearFormulario) of every option once the start-up has succeeded.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "shell/ServiciosArranque.h"
#include "shell/VentanaSplash.h"

class QLabel;
class QMdiArea;
class QTabWidget;

namespace vkt {

class TAplicacion;

class TF00 : public QMainWindow {
    Q_OBJECT
public:
    explicit TF00(QWidget* parent = nullptr);
    ~TF00() override;
    TAplicacion* Aplicacion1() const { return aplicacion_; }
    QMdiArea* AreaVentanas() const { return area_; }
    TFSplash* Splash() const { return splash_; }

    // ---- start-up ----
    // TAplicacion::Inicializar and the background picture; true when the
    // program must end.
    bool FormCreate();
    // Sign-in and choice of database, then the start-up sequence; true when
    // the program ends.
    bool FormShow();
    // The OnAbrir handler (also the change of database): selects the
    // database and runs the start-up sequence; true when the program ends.
    bool Aplicacion1Abrir(const QString& BD);
    // The start-up sequence on the selected database. On a failed step shows
    // "Error en proceso: " + MensajeProceso (when set) and "La Aplicación se
    // cerrará", asks the program to end and answers true.
    bool IniciarPrograma();
    // Conversions 11 to 13; true when one failed (its messages shown).
    bool ConvertirDatos();
    bool Conversion11();
    bool Conversion12();
    bool Conversion13();
    bool Conversion14();
    bool Conversion15();
    bool Conversion16();
    void CargarOpcionesPrograma();
    void DesactivarOpciones();
    // After a parameters save that changed a module switch: the menus are
    // built again and the options the switches now leave out are removed,
    // without a restart. The main form installs it as the parameters form's
    // menu hook while it lives.
    void ReconstruirMenusOpciones();
    void CargarRestricciones();
    bool ComprobarRestricciones(int Ficha) const;
    static int CalcularAlturaPantalla(int Tipo);
    // The whole start of the program after the main form exists: FormCreate,
    // show, FormShow. The exit code: 0 when the program goes on, 1 when it
    // ended during the start-up.
    int Arrancar();
    // True once a start-up (first or after a change of database) has failed.
    bool FalloArranque() const { return falloArranque_; }

    // ---- form factory ----
    // Creates the window of option Formulario as a child window with caption
    // Nombre; nullptr (nothing shown) for a number without a window. An error
    // of the window's own creation reaches the caller.
    QWidget* CrearFormulario(int Formulario, const QString& Nombre, int Ayuda);

    // ---- state ----
    std::vector<int> RestriccionesUsuario;
    int NRestricciones = 0;
    bool ExisteF95 = false, ExisteF18 = false, ExisteF19 = false, ExisteF54 = false, ExisteF43 = false,
         ExisteF17 = false, ExisteF15 = false, ExisteF16 = false, ExisteF31 = false, ExisteF55 = false,
         ExisteF138 = false;
    // The switches of the parameters loaded by the last start-up.
    InterruptoresPrograma ParametrosActuales;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    bool Terminar();
    bool MostrarFormulario();
    void MostrarSplash();
    bool Conversion(int Numero, const QString& Texto, const std::function<void()>& Convertir);
    TAplicacion* aplicacion_;
    QMdiArea* area_;
    QPointer<TFSplash> splash_;
    QLabel* imagenFondo_ = nullptr;
    bool falloArranque_ = false;
    std::function<void()> menusAnteriores_;  // the parameters form's hook before this form
};

// Key of operation kind 340 in its new numbering: Tipo 1 issued invoices,
// any other value received invoices; keys without a new value give 0.
int NuevaClaveOperacion(int Tipo, int Clave);

}  // namespace vkt
