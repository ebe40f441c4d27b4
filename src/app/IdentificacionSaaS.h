#pragma once
// The sign-in of the hosted edition: user, password and, when the account has
// several company databases, which one to open; checked by the family's
// account service, which answers the connection data of the hosted database
// and the data of the account holder.
#include <QDialog>
#include <QObject>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vkt {

struct DatosIdentificacionSaaS;

namespace db {
class TTablaMemoria;
}

// Family program number of an application code (VKTGES 4 ...; 0 unknown).
int NumeroProgramaFamilia(const QString& Aplicacion);

// The window "Identificación de usuario".
class TVentanaSaaS : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaSaaS(QWidget* parent = nullptr);
    QGroupBox* Grupo1;
    QLineEdit* CampoUsuario;
    QLineEdit* CampoPassword;
    QCheckBox* Guardar;
    QLabel* TituloBD;
    QComboBox* CampoBD;  // the database code, typed or chosen from the list (names as tips)
    QWidget* Grupo2;
    QPushButton* BotonAcceso;
    // The two layouts: with or without the database row.
    void FilaBasesdeDatos(bool Visible);
    bool FilaBDVisible() const { return filaBD_; }
    QString CodigoBD() const;
    void FijarCodigoBD(const QString& Codigo);

private:
    bool filaBD_ = false;
};

class TFormularioSaaS : public QObject {
    Q_OBJECT
public:
    explicit TFormularioSaaS(QObject* owner = nullptr) : QObject(owner) {}
    ~TFormularioSaaS() override;

    db::TTablaMemoria* FicheroBD = nullptr;  // work table "BDSaaS" (COD, NOM)
    int NumFicheroBD = 0;
    int NumeroPrograma = 0;
    QString Aplicacion;
    QString Usuario, Password;
    int Valido = 0;  // 0 refused, 1 signed in, 3 signed in and the updater started
    QString Nombre, NIF, Direccion;
    int Postal = 0;
    QString Poblacion, Provincia;
    QString BDatos;
    QString Servidor, UserBD, PasswordBD;
    bool NoVentana = false;
    QString UsuarioPr;
    bool GuardarPs = false;
    int NumeroMenus = 0;
    std::array<int, 500> Menus{};
    bool NoMensaje = false;

    // Runs the sign-in (with its window unless NoVentana); the outcome is
    // Valido and the outputs.
    bool Execute();
    // Exit with change of the user and password fields (also run by Execute).
    void CargarBasesdeDatos();
    // Click of "Acceder".
    void Acceder();
    // The window while Execute runs.
    TVentanaSaaS* Ventana() const { return ventana_; }

private:
    TVentanaSaaS* ventana_ = nullptr;
};

// The hook of the application object (Servicios.FormularioSaaS).
void EjecutarIdentificacionSaaS(DatosIdentificacionSaaS& Datos);

}  // namespace vkt
