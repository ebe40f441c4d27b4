#pragma once
// The sign-in, the access log (data file 45006) and the web-upload queue (data
// file 45034) of the common database. The TAplicacion members live in
// Usuarios.cpp; these are the pieces they share with their tests.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vkt {

class TAplicacion;

// Data files of the common database used by the sign-in and the logs.
inline constexpr int FicheroUsuarios = 45002;
inline constexpr int FicheroAdministrador = 45004;
inline constexpr int FicheroRegistroAccesos = 45006;
inline constexpr int FicheroColaWeb = 45034;

// The company a queued record belongs to (0: none) for the application and
// data file, from its key values.
int EmpresaOperacionWeb(const QString& Aplicacion, int Fichero, const QStringList& Claves);

// Appends a record to a log file of the common database under the next free
// value of its single key field, with all its fields in one insert. When
// another workstation takes that key first, the next one is tried, so each
// entry keeps a key of its own and none is written over another. Returns the
// key used. ErrorBD when the file cannot be opened or the engine refuses the
// record for another reason.
qint64 AnadirEntradaRegistro(TAplicacion& Aplicacion, int NumeroFichero, const QStringList& Campos,
                             const QVariantList& Valores);

// HOR of an entry: the time of day in minutes (09:05 gives 545).
int MinutosDelDia(int Horas, int Minutos);

}  // namespace vkt
