#pragma once
// Backups of the open company database into a ZIP archive and their restore
// ("Realización de copia de seguridad", "Recuperación de copia de seguridad").
//
// What a backup holds, by storage kind:
//  - desktop tables (TipoBD 1/11): the files of the database folder
//    DATOS\<code>\; its table store VKTTABLAS.DB3 is taken as a consistent
//    copy made by SQLite itself (VACUUM INTO), so the copy never catches a
//    write half done; SQLite's side files (-wal, -shm, -journal) are not part
//    of it.
//  - Firebird (TipoBD 2/12): the database file <code>.GDB (and any other file
//    named exactly <code>.<extension>) of the DATOS folder, copied while every
//    connection of this workstation to it is closed. Files of other databases
//    whose code merely begins with the same letters are never taken.
//  - Firebird on a server ("host:path"): the client cannot reach the files,
//    so the engine's own backup (services manager, streamed to this
//    workstation) travels as <code>.FBK, and a restore hands it back to the
//    engine, which replaces the database; the current database is first
//    copied the same way into the safety folder and put back if that fails.
//  - both: the company file <code>DAT.TXT with the settings entry of the
//    database, so that a restore elsewhere can register it.
// A restore puts exactly those files back into the database folder, after the
// current ones have been moved into the dated safety folder; if anything goes
// wrong they are moved back and the safety folder removed. An archive entry
// that is not a file of this database (another database's file, a path that
// leaves the folder) refuses the whole archive.
//
// Another workstation is one that holds a lock file "*.lck" in the data folder
// RutaDatos (QLockFile, as every workstation keeps one while it has the
// database open); a lock left by a process that has ended does not count.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace vkt {

class TAplicacion;

// Three letters of the application code from its fourth character ("GES").
QString CodigoCopia(const TAplicacion& a);
// The database folder (Windows path with final "\"): DATOS\<code>\ for the
// desktop-table kind, DATOS\ for the others. db::ErrorBD for a code that
// could leave its folder.
QString CarpetaBaseDatosCopia(const TAplicacion& a);
// The archive name of a file database: GES + code + ".zip".
QString NombreArchivoCopia(const TAplicacion& a);
// The name, inside the archive, of the engine's copy of a database on a
// Firebird server: code + ".FBK".
QString FicheroCopiaServidor(const TAplicacion& a);
// The names of the database's own files in its folder.
QStringList FicherosBaseDatosCopia(const TAplicacion& a);

// Closes every table of the company database and its connections (also the
// other applications' on Firebird); AbrirConexionesCopia connects again
// whatever it closed.
void CerrarBaseDatosCopia(TAplicacion& a);
void AbrirConexionesCopia(TAplicacion& a);

// Whether another workstation holds a lock file in the data folder.
bool HayOtroPuestoTrabajo(const TAplicacion& a);

// Makes the backup of the open company database into the folder RutaFichero
// (Windows path or path of this machine), with every message of the window;
// true when the archive was written (its path in Archivo).
bool RealizarCopiaSeguridad(TAplicacion& a, const QString& RutaFichero, QString* Archivo = nullptr);

// The restore of a database on a Firebird server from the archive (real
// path) whose password is `clave`, once the restore has closed the database
// and checked the archive's entries.
bool RestaurarCopiaServidor(TAplicacion& a, const QString& archivo, const QString& clave);

// Moves the database's current files into a new safety folder (database
// folder + code + "ddmm" [+ 2, 3, ...]) and answers its Windows path; empty
// when the database folder did not exist (it is created). On a failure part
// way the files already moved go back and db::ErrorBD is raised.
QString GuardarDatosAnteriores(TAplicacion& a);

// Whether an archive entry may be put into the database folder on restore:
// a plain file name (no folder part, nothing that leaves the folder) of this
// database's files (its company file, its tables or database files).
bool EntradaCopiaDeLaBase(const TAplicacion& a, const QString& Entrada);

// Restores the archive NombreFichero into the open company database with the
// window's messages and its password prompt (Servicios.FormularioContrasena,
// type 3); true when the files of the archive are in place.
bool RestaurarCopiaSeguridad(TAplicacion& a, const QString& NombreFichero);

// ---- windows ----

class TVentanaCopias : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaCopias(TAplicacion& a, QWidget* parent = nullptr);
    QLineEdit* RutaFichero;
    QPushButton* Image2;  // folder chooser
    QPushButton* Image3;  // makes the copy
    void RutaFicheroSalidaconCambio();
    void Image3Click();

private:
    TAplicacion& a_;
};

class TFormularioCopias {
public:
    explicit TFormularioCopias(TAplicacion& a) : a_(a) {}
    bool Execute();

private:
    TAplicacion& a_;
};

class TVentanaRestaurar : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaRestaurar(TAplicacion& a, QWidget* parent = nullptr);
    QLineEdit* NombreFichero;
    QPushButton* Image2;  // file dialog
    QPushButton* Image3;  // restores
    void NombreFicheroSalidaconCambio();
    void Image3Click();

private:
    TAplicacion& a_;
};

class TFormularioRestaurar {
public:
    explicit TFormularioRestaurar(TAplicacion& a) : a_(a) {}
    bool Execute();

private:
    TAplicacion& a_;
};

// Whether a child window of the main form is still open.
bool QuedanVentanasAbiertas(const TAplicacion& a);

// Routes the wrappers "TFormularioCopias" and "TFormularioRestaurar" of the
// window menu (items 1024 and 1025) through Servicios.EjecutarFormulario.
// Neither window opens while a child window is still open (the menu has asked
// them all to close first): a message says so and nothing is closed.
void RegistrarVentanasCopias(TAplicacion& a);

}  // namespace vkt
