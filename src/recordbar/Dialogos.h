#pragma once
#include <QElapsedTimer>
// The shared dialogs of every window: the progress window (with an optional
// cancel button that the process polls), the two-line warning, the yes/no
// question and the help-text window. Callers use the class-less helpers; the
// wrappers and windows are public so that a window can be built without
// showing it modally.
#include <QDialog>
#include <QPointer>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>

namespace vkt {

namespace ui {
class EntradaExclusiva;
}

// A picture that acts as a button: a press of the left button runs AlPulsar,
// the mouse entering it runs AlEntrar. The picture's name is kept in the
// dynamic property "Imagen".
class BotonImagen : public QLabel {
public:
    explicit BotonImagen(QWidget* padre);
    void PonerImagen(const QString& nombre);
    QString Imagen() const { return imagen; }
    std::function<void()> AlPulsar, AlEntrar;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;

private:
    QString imagen;
};

// The picture of a button by its name ("TIPO3SION", "SIOFF", "OK" ...).
QPixmap ImagenBoton(const QString& nombre);

// ---- progress window ------------------------------------------------------

class TVentanaMensaje;

class TFormularioMensaje {
public:
    TFormularioMensaje();
    ~TFormularioMensaje();
    QString Mensaje1, Mensaje2;
    int Tamano = 0;  // 0 designed size, 1 medium, 2 wide
    bool BotonCancelar = false;
    bool ProcesoCancelado = false;
    // While it is open the user's input reaches this window only.
    bool EntradaExclusiva = false;

    void Execute();
    bool Actualizar(const QString& Mensaje2);
    void Cerrar();
    void CancelacionPulsada();
    TVentanaMensaje* Ventana() const { return ventana; }

private:
    TVentanaMensaje* ventana = nullptr;
    // When the window was last painted: a loop over many rows repaints it a
    // few times a second, not once per row.
    QElapsedTimer pintado_;
    // The window that was active when the message opened: it gets the keys
    // back when the message closes.
    QPointer<QWidget> anterior_;
    std::unique_ptr<ui::EntradaExclusiva> exclusiva_;
};

class TVentanaMensaje : public QDialog {
public:
    explicit TVentanaMensaje(TFormularioMensaje& datos);
    QLabel *Image1, *EtiquetaMensaje, *EtiquetaProceso;
    BotonImagen* Boton;

    // Escape and the window's close button: the cancel button's press when
    // the window has one.
    void reject() override;

protected:
    void changeEvent(QEvent* e) override;  // FormDeactivate

private:
    TFormularioMensaje& datos_;
};

// ---- two-line warning -----------------------------------------------------

class TFormularioAviso2 {
public:
    QString Mensaje1, Mensaje2;
    bool VerLabel = false;
    QString TituloLabel, DireccionLabel;
    void Execute();
};

class TVentanaAviso2 : public QDialog {
public:
    explicit TVentanaAviso2(const TFormularioAviso2& datos, QWidget* padre = nullptr);
    QLabel *Image1, *EtiquetaMensaje1, *EtiquetaMensaje2, *EtiquetaDireccion;
    BotonImagen* BotonOK;

protected:
    void keyPressEvent(QKeyEvent* e) override;  // FormKeyDown
};

// ---- yes/no question ------------------------------------------------------

class TFormularioConfirmar {
public:
    QString Mensaje1, Mensaje2;
    bool VerLabel = false;
    QString TituloLabel, DireccionLabel;
    bool Salida = false;
    bool EsBotonSI = false;
    int Tipo = 0;  // 0 designed images, 1 to 4 the image styles
    void Execute();
};

class TVentanaConfirmar : public QDialog {
public:
    explicit TVentanaConfirmar(TFormularioConfirmar& datos, QWidget* padre = nullptr);
    QLabel *Image1, *EtiquetaMensaje1, *EtiquetaMensaje2, *EtiquetaDireccion;
    BotonImagen *BotonSI, *BotonSIActivo, *BotonNo, *BotonNOActivo;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Resaltar(bool si);
    void Responder(bool si);
    TFormularioConfirmar& datos;
};

// ---- help text ------------------------------------------------------------

class TFormularioAyuda {
public:
    QString Mensaje;
    int Ancho = 0;   // 0 = designed width
    int Lineas = 0;  // 0 = designed height
    bool BotonCancelar = false, ProcesoCancelado = false;
    void Execute();
};

class TVentanaAyuda : public QDialog {
public:
    explicit TVentanaAyuda(const TFormularioAyuda& datos, QWidget* padre = nullptr);
    QFrame* PanelGeneral;
    QLabel *ProgramIcon, *EtiquetaMensaje;
    void BotonClick() { close(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;  // FormKeyDown
};

// ---- helpers --------------------------------------------------------------

// Opens the progress window (closing one still open) with Mensaje as first
// line; with EntradaExclusiva the user's input reaches only it meanwhile.
void AbrirMensaje(const QString& Mensaje, bool BotonCancelar, bool EntradaExclusiva = false);
// Shows the second line; true once the cancel button has been pressed.
bool ActualizarMensaje(const QString& Mensaje2);
// Closes the open progress message, if any.
void CerrarMensaje();
// The progress window's wrapper while one is open.
TFormularioMensaje* MensajeAbierto();

// Two-line information dialog, caption "Mensaje informativo".
void MostrarAviso(const QString& Mensaje1, const QString& Mensaje2);
void MostrarAvisoEnlace(const QString& Mensaje1, const QString& Mensaje2, const QString& TituloLabel,
                        const QString& DireccionLabel);
void MostrarAyuda(const QString& Mensaje, int Ancho, int Lineas);
// Yes/no question; EsBotonSI proposes Yes. True when the user answered Yes.
bool Confirmar(const QString& Mensaje1, const QString& Mensaje2, bool EsBotonSI);
bool ConfirmarTipo(int Tipo, const QString& Mensaje1, const QString& Mensaje2, bool EsBotonSI);

// Installs these dialogs as the message service that the lower layers use.
void RegistrarDialogos();

}  // namespace vkt
