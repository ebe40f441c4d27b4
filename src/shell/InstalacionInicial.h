#pragma once
// The installation the program writes on a machine that has none: when the
// installation settings file INSTALL.VKT is missing at the program's disk and
// root folder, the InterBase-kind installation (TIPOBD=2: company and common
// databases as embedded Firebird files, temporary files in SQLite), the
// workstation file CONFIG.VKT, the application file with one demonstration
// company (code CodigoEmpresaInicial), the version file and the catalogue
// files shipped with the build, and the installation key of the secrets
// (CLAVESECRETOS.VKT, private to the owner and the group). The databases
// themselves are made by the first opening; the administrator of the common
// database is added after it, without a password, so the first sign-in asks
// nothing.
#include <QString>

namespace vkt {

class TAplicacion;

inline constexpr const char* CodigoEmpresaInicial = "EMP1";

// The folder with the catalogue files of the build ("<build>/programa", one
// folder per application with its CONFIG folder): VKT_CATALOGO when set,
// otherwise "programa" beside or above the running executable. Empty when
// none is found.
QString CarpetaCatalogoConstruido();

// The mark of an installation under way, beside INSTALL.VKT: written before
// anything else of a new installation and removed by TerminarInstalacionInicial.
inline constexpr const char* FicheroInstalacionPendiente = "INSTALANDO.VKT";

// Writes the default installation when INSTALL.VKT is missing, or when the
// mark of an installation under way is still there (a first start cut short:
// the data folders it was making, DATOS of the program and of the common
// database, are removed first); the disks are loaded first. True when it was
// written now. An existing installation of an older version gets this
// version's program files instead (ActualizarFicherosPrograma; a failure is
// shown and the start goes on). ErrorBD when a file cannot be written (nothing half-written
// stays in place of a file).
bool InstalarSiFalta(const QString& CarpetaCatalogo);

// The installation written by InstalarSiFalta is complete (its databases
// made and filled by the first opening): its mark goes. ErrorBD when the mark
// cannot be removed.
void TerminarInstalacionInicial();

// Makes the key of the secrets of the program's installation the one in
// use: read from its file beside INSTALL.VKT, or made there now when the
// installation has none (security::CargarClaveInstalacion). Nothing without
// an installation. ErrorBD when the key file cannot be read or written.
void CargarClaveSecretosInstalacion();

// The password of the database server's administrator (SYSDBA) kept in the
// installation settings of the program's disk and root folder (key
// PASSWORDSYSDBA, every workstation of the installation reads it there),
// sealed with the installation's key of secrets, never in the clear; the
// disks are loaded first. The settings file as it lies on this machine (for
// the command's message). ErrorBD when there is no installation, the
// password is empty, or the key or the settings cannot be read or written.
QString GuardarClaveServidor(const QString& Clave);

// After the first opening of a new installation: the administrator record of
// the common database (code 1, no password) when there is none, and the
// demonstration data of the open company (EscribirDatosDemostracion).
void CompletarInstalacionInicial(TAplicacion& Aplicacion);

// The demonstration company ready to invoice, written in one transaction when
// it has no VAT type yet: VAT types 1 to 3 (21 %, 10 %, 4 % with surcharges
// 5.2, 1.4 and 0.5), the cash payment method 1 "Contado", invoice series "A",
// warehouse 1, the company data and the standard print layout (MODIMP 1) in
// record 1 of the parameters; then the workstation proposes series A and
// warehouse 1 and the session's parameters are loaded again. ErrorBD when a
// record cannot be written (nothing of it stays).
void EscribirDatosDemostracion(TAplicacion& Aplicacion);

// The workstation's proposals for the open company, the ones a new
// installation makes: the delivery-note series AL and the invoice series A
// (sales and purchases), warehouse 1, and at the till series T, customer 1,
// seller 1 and payment method 1; each written only when its workstation key
// is empty and the record it names exists in the company. How many were
// written. ErrorBD when the workstation settings cannot be written.
int ProponerParametrosPuesto();
// A workstation that opens the company for the first time (no workstation
// key of that company in its settings yet), as one that joins an existing
// installation does: its proposals (ProponerParametrosPuesto), and the
// session's parameters loaded again when any was written. True then.
bool ProponerAlPuestoNuevo();

}  // namespace vkt
