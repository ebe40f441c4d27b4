#pragma once
// The windows of the entry into the program: the sign-in "Identificación de
// entrada en el sistema", the chooser of the company database "Selección de
// Empresa" and the password prompt "Contraseña". InstalarVentanasEntrada puts
// them into the hooks of the application object that are still empty.
//
// Passwords are never compared in the clear here: a typed password is checked
// against the stored salted hash (TAplicacion::ComprobarClaveEntrada for the
// sign-in, security::ComprobarClave for the prompt; an older value kept in the
// clear is still accepted), and a changed password is stored hashed.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/Aplicacion.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace vkt {

namespace db {
class TTablaMemoria;
}

// ---- sign-in --------------------------------------------------------------

class TVentanaUsuario : public QDialog {
    Q_OBJECT
public:
    TVentanaUsuario(const EntradaFormularioUsuario& Entrada, QWidget* parent = nullptr);
    ~TVentanaUsuario() override;

    QLineEdit *Fecha = nullptr, *Hora = nullptr;
    QGroupBox* PanelAdministrador = nullptr;
    QCheckBox* CheckAdministrador = nullptr;
    QLineEdit* ContrasenaAdministrador = nullptr;
    QGroupBox* PanelUsuarios = nullptr;
    QLineEdit* CampoUsuario = nullptr;
    QLineEdit* ContrasenaUsuario = nullptr;
    QGroupBox* PanelCambioClave = nullptr;
    QLineEdit *NuevaContrasena = nullptr, *RepetirContrasena = nullptr;

    // The user signed in (0 the administrator); -1 when none.
    int Usuario() const;

    // Field-exit logic, also run by the fields when left changed.
    void CheckAdministradorChange();
    void ContrasenaAdministradorSalidaconCambio();
    void CampoUsuarioSalidaconCambio();
    void ContrasenaUsuarioSalidaconCambio();
    void RepetirContrasenaSalidaconCambio();

    // After this many wrong passwords in a row, every further one makes the
    // window wait EsperaRechazos milliseconds before the next try.
    static constexpr int RechazosSinEspera = 5;
    int EsperaRechazos = 5000;
    // Whether the window is waiting after repeated wrong passwords.
    bool Esperando() const { return esperando_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void Entrar(int usuario, bool avisar);
    // A wrong password for user Tecleado (0 the administrator): written to
    // the access log, counted, and shown; the field is emptied and focused.
    void Rechazar(int Tecleado, QLineEdit* Campo);
    // The refused sign-ins of user Tecleado (0 the administrator) in the
    // access log since the user's last entry, the one just refused included.
    int RechazosSeguidos(int Tecleado) const;
    TAplicacion* aplicacion_;
    bool hayUsuarios_, hayAdministrador_;
    int usuarioEntrada_;
    bool salidaCorrecta_ = false;
    bool activada_ = false;
    bool claveAdministrador_ = false;  // the administrator has a password
    int diasCaducidad_ = 0;
    int caducidad_ = 0, cambio_ = 0;
    int usuarioLeido_ = 0;
    QString nombreUsuario_;
    int rechazos_ = 0;
    bool esperando_ = false;
};

// The wrapper the application object runs: Usuario is the result.
class TFormularioUsuario {
public:
    TAplicacion* Aplicacion = nullptr;
    int Usuario = -1;
    bool HayUsuarios = false, HayAdministrador = false;
    int UsuarioEntrada = -1;
    bool PanelUsuarios = false;  // administrator-only sign-in
    QWidget* Padre = nullptr;
    bool Execute();
};

// The expiry date of a password changed on Hoy (yyyymmdd) that stays valid
// Dias days; 0 for a date that is not one.
int FechaCaducidad(int Hoy, int Dias);

// ---- company-database chooser --------------------------------------------

class TVentanaBD : public QDialog {
    Q_OBJECT
public:
    enum FiltroBD { Activas, NoActivas, ActivasNoActivas };
    TVentanaBD(TAplicacion& Aplicacion, QWidget* parent = nullptr);
    ~TVentanaBD() override;

    QTableWidget* TablaBD = nullptr;
    QTimer* Timer1 = nullptr;
    QString CadenaCaracteres;
    QString BDLeida;

    // Record-bar function codes: 31/34 ten rows back/forward, 41/42 order by
    // the previous/next column, 43/44 previous/next row; 32, 46 and 48 to 255
    // type ahead with that character.
    void Barra1Funcion(int Codigo);
    void VisualizarBD(FiltroBD Filtro);
    // The code of the current row becomes BDLeida and the window closes.
    void ElegirBaseDatos();
    // The column the grid is ordered by (a field code).
    QString ColumnaOrden() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Llenar();
    void Ordenar(int columna);
    std::unique_ptr<db::TTablaMemoria> tabla_;
    FiltroBD filtro_ = Activas;
    int orden_ = 0;
};

class TFormularioBD {
public:
    explicit TFormularioBD(TAplicacion& Aplicacion) : aplicacion_(Aplicacion) {}
    QString BDLeida;
    QWidget* Padre = nullptr;
    // Runs the chooser; always false: callers read BDLeida.
    bool Execute();

private:
    TAplicacion& aplicacion_;
};

// ---- password prompt ------------------------------------------------------

// The explanation text of a kind of prompt and the second line of its
// failure message (kind 3 has none).
QString TextoContrasena(int Tipo, const QString& TextoEtiqueta);
QString SegundaLineaContrasena(int Tipo);

class TVentanaContrasena : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaContrasena(QWidget* parent = nullptr);
    QLabel* Texto = nullptr;
    QLineEdit* CampoContrasena = nullptr;
    QPushButton* BotonAcceso = nullptr;
};

class TFormularioContrasena {
public:
    // In: the stored password expected (a salted hash, or an older value kept
    // in the clear); out, kind 3 only: the text typed.
    QString Contrasena;
    // In, optional: checks the typed text in place of Contrasena (for secrets
    // kept elsewhere).
    std::function<bool(const QString& Tecleada)> Comprobar;
    int Tipo = 0;
    QString TextoEtiqueta;
    bool Valido = false;
    QWidget* Padre = nullptr;
    // True when the window closed with "Acceder"; callers decide by Valido.
    bool Execute();
};

// Fills the empty hooks FormularioUsuario, FormularioBD and
// FormularioContrasena of the application, and "TFormularioBD" of
// EjecutarFormulario, with these windows.
void InstalarVentanasEntrada(TAplicacion& Aplicacion);

}  // namespace vkt
