#pragma once
// The first windows of the sign-in: the sign-in "Identificación de entrada en
// el sistema", the database chooser "Selección de Empresa" and the company
// password prompt "Contraseña". InstalarVentanasEntrada puts them into the
// hooks of the application object that are still empty.
#include <QDialog>
#include <QString>
#include <optional>

#include "app/Aplicacion.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace vkt {

// The sign-in: the administrator (code 0) or a user of data file 45002 and
// its password, checked by TAplicacion::ComprobarClaveEntrada.
class TFormularioUsuario : public QDialog {
    Q_OBJECT
public:
    explicit TFormularioUsuario(const EntradaFormularioUsuario& Entrada, QWidget* parent = nullptr);
    // The user signed in; -1 when the window was left without a valid sign-in.
    int Execute();
    QComboBox* Usuarios = nullptr;
    QLineEdit* Clave = nullptr;

private:
    void Aceptar();
    TAplicacion* aplicacion_;
    QLabel* aviso_ = nullptr;
    int usuario_ = -1;
};

// The chooser over the company databases of this application (data file 921).
class TFormularioBD : public QDialog {
    Q_OBJECT
public:
    explicit TFormularioBD(TAplicacion& Aplicacion, QWidget* parent = nullptr);
    // The code of the chosen database, empty when none was chosen.
    QString Execute();
    QListWidget* Lista = nullptr;
};

// The password prompt; the expected password never reaches it.
class TFormularioContrasena : public QDialog {
    Q_OBJECT
public:
    explicit TFormularioContrasena(int Tipo, QWidget* parent = nullptr);
    // The typed text, or nothing when cancelled.
    std::optional<QString> Execute();
    QLineEdit* Clave = nullptr;
};

// Fills the empty hooks FormularioUsuario, FormularioBD and
// FormularioContrasena of the application with these windows.
void InstalarVentanasEntrada(TAplicacion& Aplicacion);

}  // namespace vkt
