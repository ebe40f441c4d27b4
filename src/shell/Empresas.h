#pragma once
// The company databases of the running application ("Mantenimiento de
// empresas", option 102): each entry is the settings line "BD" + code of the
// application's settings file and its record of data file 921. Saving an
// entry whose database does not exist creates the database for the
// installation's storage kind and switches the program to it; deleting one
// moves exactly that database's files into BORRADAS\<code>.
//
// A typed code is used in paths only when it is a plain name of up to six
// characters beginning with a letter: it can never reach a folder outside the
// data folder. A database's files are told apart by their whole name
// (<code>.<extension>), so deleting ABC never takes ABC2.GDB.
//
// The password of an entry is written scrambled, the form that the opening
// and the backups read (the backup needs the password itself for the
// archive). An entry that keeps a hash of ClaveSegura instead is shown
// without its password and keeps it until it is changed.
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "app/Aplicacion.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QLineEdit;
class QPushButton;
class QGroupBox;
class QTabWidget;

namespace vkt {

class TBarra;
class TTabla;
namespace db {
class TTablaMemoria;
}

// One entry of the form (the in-memory table "F102_Empresas").
struct EntradaEmpresa {
    QString Codigo;       // COD
    QString NIF;          // CIFEMP
    QString RazonSocial;  // NOMEMP
    QString Direccion;    // DIREMP
    int Postal = 0;       // POSEMP
    QString Poblacion;    // POBEMP
    QString Provincia;    // PROEMP
    // The password as stored (CON, scrambled); NuevaContrasena, when set,
    // replaces it on saving (an empty text removes it).
    QString ContrasenaAlmacenada;
    std::optional<QString> NuevaContrasena;
    std::array<int, 31> Usuario{};  // USU1..USU30 (index 0 unused)
};

// The entries of data file 921 of the program's own application number.
std::vector<EntradaEmpresa> CargarEmpresas(TAplicacion& a);

// The users list of the settings line: the non-zero numbers joined with "_";
// empty and a user signed in: that user alone.
QString ListaUsuariosEmpresa(const std::array<int, 31>& Usuario, int NumeroUsuario);
// The thirty slots of a users list (items after the thirtieth dropped).
std::array<int, 31> SlotsUsuariosEmpresa(const QString& Lista);

// Whether a code can be a company database code; the message when not.
bool CodigoEmpresaValido(const QString& Codigo, QString* Mensaje = nullptr);

// Whether the database of a code exists for the installation's storage kind.
bool ExisteBaseDatosEmpresa(const TAplicacion& a, const QString& Codigo);

// Whether an entry can be saved: a valid code, a name and no item holding
// the separator of the settings line; the message when not.
bool ComprobarEmpresa(const EntradaEmpresa& Entrada, QString* Mensaje = nullptr);

// Writes the settings line of a checked entry and, when its database does
// not exist, creates it and makes it the open company database. True when
// a database was created. A failure throws db::ErrorBD with the message to
// show. The hosted edition writes nothing.
bool GuardarEmpresa(TAplicacion& a, const EntradaEmpresa& Entrada);

// After a database was created: the access log gets type 3, every child
// window of the main window closes and OnAbrir switches the program to it.
void PasarAEmpresaCreada(TAplicacion& a, const QString& Codigo);

// Saves the entry (settings line and data file 921). When its database does
// not exist it is created and made the open company database, the access log
// gets type 3, every child window of the main window closes and OnAbrir
// switches the program to it. Answers false (after the message) when the
// entry was refused; Creada tells whether a database was created.
bool GrabarEmpresa(TAplicacion& a, const EntradaEmpresa& Entrada, bool* Creada = nullptr);

// Deletes the entry of Codigo: its settings line and its files, moved into
// BORRADAS\<code> of the application. The open company cannot be deleted.
bool BorrarEmpresa(TAplicacion& a, const QString& Codigo);

// The list filter of the security dialog's user lookups: the users
// registered on or before today who have not left before today.
QString FiltroUsuariosSeguridad();
// The users that filter lets through (code, name), from data file 45002.
std::vector<std::pair<int, QString>> UsuariosSeguridad(TAplicacion& a);

// ---- windows ----

// The companies form: its master bar Barra1 works on the in-memory table
// "F102_Empresas" (one row per entry, loaded from data file 921), the grid
// Tabla lists the entries and the field table Campos gives the controls;
// the users allowed, Usuario1 to Usuario30, are hidden fields of the row
// that the security dialog edits. Saving an entry writes its settings line
// (and creates its database when missing); deleting one moves its files
// aside. The form opens on the company in use.
class TF102 : public TFormulario {
public:
    static const std::vector<CampoFormulario>& Campos();

    explicit TF102(QWidget* parent = nullptr);
    ~TF102() override;

    TBarra* Barra1 = nullptr;
    TTabla* Tabla = nullptr;
    QTabWidget* Panel = nullptr;
    QGroupBox* PanelUsuario = nullptr;  // "Seguridad"
    QPushButton* BotonUsuariosSI = nullptr;
    CamposCreados Controles;
    TEntrada *Codigo = nullptr, *NIF = nullptr, *RazonSocial = nullptr, *Direccion = nullptr, *Postal = nullptr,
             *Poblacion = nullptr, *Provincia = nullptr, *Contrasena = nullptr;
    std::array<TEntrada*, 31> Usuario{};  // 1..30
    db::TTablaMemoria* FicheroTabla = nullptr;  // registered with the application object
    int NumFicheroTabla = 0;
    bool PrimerPaso = false;
    QString BDAnterior;

    void CargarEmpresas();
    void CodigoSalidaconCambio();
    // The postal code fills town and province from the shared lists; a town
    // typed is kept for its postal code there.
    void PostalSalidaconCambio();
    void PoblacionSalidaconCambio();
    void BotonUsuariosSIClick();
    // The users of the fields Usuario1 to Usuario30 (index 0 unused).
    std::array<int, 31> Usuarios() const;
    void PonerUsuarios(const std::array<int, 31>& Valores);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void Barra1DespuesdeLeer();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void Barra1DespuesdeGrabar();
    void Barra1AntesdeBorrar(bool& NoBorrar);
    void Barra1DespuesdeBorrar();
    // Hosted edition: only the company in use; true when it was put back.
    bool SoloEmpresaActual(const QString& Aviso);
    EntradaEmpresa EntradaPantalla() const;

    QPointer<TAplicacion> aplicacion_;
    QHash<QString, QString> almacenadas_;  // code -> the password as stored (CON)
    bool creada_ = false;
    QString codigoCreado_;
};

class TF102Seguridad : public QDialog {
public:
    explicit TF102Seguridad(TAplicacion& a, std::array<int, 31>& Usuarios, QWidget* parent = nullptr);
    std::array<QLineEdit*, 31> Usuario{};
    // The users the lookups offer (code, name).
    std::vector<std::pair<int, QString>> Ofrecidos;
    bool NoCerrar = false;
    void done(int r) override;

protected:
    bool event(QEvent* e) override;

private:
    std::array<int, 31>& destino_;
};

// Option 102 in the table of forms by number.
void RegistrarFormularioEmpresas();

}  // namespace vkt
