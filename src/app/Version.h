#pragma once
// The version check at start-up: asks the account service for the newest
// released version, offers it, and starts the external updater when the user
// accepts. The updater is started only when its SHA-256 matches the one the
// installation expects (setting SHA256ACTUALIZA), with an argument vector.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace vkt {

class TAplicacion;

struct TDatosChequearActualizacion {
    QString Empresa;       // sent as Tipo: the installation's distribution channel
    int Programa = 0;      // family program number of the running application
    int Mantenimiento = 0; // the dialog's Salida when it was shown
    bool BDenWeb = false;
    std::array<int, 101> EmpresasenWeb{};  // 1..100
};

void InicializarDatosActualizacion(TDatosChequearActualizacion& Datos);

// True when the updater was started: the caller then ends the program at once.
bool ComprobarNuevaVersion(TDatosChequearActualizacion& Datos);

// The updater "\VKTPDF\ACTUALIZA\ACTUALIZA.EXE" and its version file
// "ACTUALIZA.VKT" beside it, as real paths.
QString ProgramaActualizador(const TAplicacion& Aplicacion);
QString VersionFicheroActualizador(const TAplicacion& Aplicacion);
// The installed updater version: the integer after the first "=" of the
// version file's first line; 0 when the file, the line or the number is missing.
int VersionActualizadorInstalada(const TAplicacion& Aplicacion);

// Starting the updater (shared with the hosted sign-in): fetches the component
// "ACTUALIZA" when the program is missing or older than VersionActualiza,
// checks its SHA-256 and starts it with Argumentos. False, after a warning,
// when the checksum is unknown or does not match, or the program cannot be
// started.
bool IniciarActualizador(TAplicacion& Aplicacion, int VersionActualiza, const QStringList& Argumentos);

// The download of a component of the family: ComprobarFicherosDescarga
// (Codigo, Forzar) of app/Descargas.h, the one signature-checked road (tests
// may replace it); unset: nothing is fetched.
std::function<bool(const QString& Codigo, bool Forzar)>& DescargaComponentes();

// The SHA-256 of a file as lower-case hex; empty when it cannot be read.
QString Sha256Fichero(const QString& Ruta);

}  // namespace vkt
