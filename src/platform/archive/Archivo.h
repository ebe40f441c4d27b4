#pragma once
// ZIP archives of the program (backups and their restore): a flat list of
// files taken from one base folder, AES-256 encrypted when a password is
// given, and their extraction into a folder.
//
// Writing never leaves half an archive: the archive is built aside and takes
// the place of an older one of the same name only once it is complete.
// Extraction checks every entry before anything is written: an entry whose
// name would leave the target folder ("../x", "/x", "C:x", "a\..\x") refuses
// the whole archive, and the files are written into the target only after
// every entry has been read and verified (password and checksum).

#include <QString>
#include <QStringList>

namespace vkt::archive {

// Whether this build can write and read AES-256 entries.
bool AesDisponible();

// Writes Archivo with the files Ficheros (names relative to CarpetaBase, no
// subfolders) under their own names; with a non-empty Clave every entry is
// AES-256 encrypted. db::ErrorBD when a file cannot be read or the archive
// cannot be written (an older archive of that name is then left untouched).
void CrearArchivo(const QString& Archivo, const QString& CarpetaBase, const QStringList& Ficheros,
                  const QString& Clave);

// The entry names of an archive, in archive order; db::ErrorBD when it cannot
// be opened.
QStringList EntradasArchivo(const QString& Archivo);

// Whether any entry of the archive is encrypted; db::ErrorBD when it cannot be
// opened.
bool ArchivoProtegido(const QString& Archivo);

// Whether an entry name stays inside the folder it is extracted into.
bool EsEntradaSegura(const QString& Entrada);

enum class ResultadoExtraccion {
    Correcto,         // every entry written into the target
    ClaveIncorrecta,  // an encrypted entry and no password or a wrong one
    Error             // unreadable archive, unsafe entry, damaged data, write failure
};

// Extracts every entry of Archivo into Destino (created when missing);
// existing files of the same names are replaced. On any result but Correcto
// nothing in Destino has changed; Mensaje (when given) receives the reason.
ResultadoExtraccion ExtraerArchivo(const QString& Archivo, const QString& Destino, const QString& Clave,
                                   QString* Mensaje = nullptr);

}  // namespace vkt::archive
