#pragma once
// Replacing files without ever leaving half a file or none: the new content
// is written whole beside the target (same folder, so the same file system)
// and then renamed over it in one step. Until that rename the old file is
// whole; after it the new one is. A failure on the way removes what was
// written aside and leaves the target as it was. Nothing removes the target
// before the new one is in place.
//
// Files shared by several processes (the settings files of a program folder
// that several workstations use) are rewritten under a lock file beside them,
// so that two read-modify-write cycles never overlap and neither change is
// lost.

#include <QByteArray>
#include <QString>
#include <functional>

namespace vkt::os {

// Renames Aparte over Destino (replacing it when it exists); false, with the
// reason in Error, when that is not possible (both left as they were).
bool ReemplazarFichero(const QString& Aparte, const QString& Destino, QString* Error = nullptr);

// Writes Datos into Destino by way of a file aside; false (Destino untouched,
// nothing left aside) when it cannot be written. An existing target keeps its
// permissions.
bool GrabarFichero(const QString& Destino, const QByteArray& Datos, QString* Error = nullptr);

// Copies Origen onto Destino by way of a file aside; false as GrabarFichero.
bool CopiarFichero(const QString& Origen, const QString& Destino, QString* Error = nullptr);

// A free name beside Destino for a file written aside ("<name>.<random>.nuevo"
// in the same folder).
QString NombreAparte(const QString& Destino);

// Runs Cambio while holding the lock file Fichero + ".bloqueo" (waiting up to
// Espera milliseconds for another process to let it go; a lock whose process
// has ended is taken over). False, with the reason in Error, when the lock
// could not be had: Cambio has then not run.
bool ConBloqueo(const QString& Fichero, const std::function<void()>& Cambio, QString* Error = nullptr,
                int Espera = 20000);

// For tests: a predicate that makes ReemplazarFichero fail for the targets it
// accepts, as a process killed between the write and the rename would; an
// empty function restores the normal behaviour.
void SimularFalloReemplazo(std::function<bool(const QString& Destino)> Fallo);

}  // namespace vkt::os
