#pragma once
// The program's own files in an installation: the copy that ships with the
// program (the folder "programa" of the build: dictionaries, menu definition,
// option lists, print layouts, designed reports, reference lists and the
// e-invoice signer VKTFIR), how they are copied into the installation's root
// and how an installation made by an older version receives this version's.
//
// The version mark is the installation's version file (application folder,
// "\CONFIG\" + application + "_V.VKT", item 2 of its line): written with the
// files, compared with VersionFicherosPrograma. Beside it, the file
// "PROGRAMA.VKT" of the installation's root lists every file copied from the
// program with its SHA-256, so that a designed model or report the user has
// changed since (its sum no longer the one copied) is never replaced.
#include <QString>

namespace vkt {

class TAplicacion;

// The version of the files this program ships ("a.b.c").
QString VersionFicherosPrograma();

// The program's own copy: VKT_CATALOGO when set, otherwise "programa" beside
// or above the running executable (the one holding
// "VKTGES/CONFIG/VKTGES_F.VKT"). Empty when none is found.
QString CarpetaFicherosPrograma();

// Copies a file keeping its permissions (the signer stays executable),
// through a temporary file: the destination is whole or untouched. False
// when it cannot be read or written.
bool CopiarFicheroPrograma(const QString& Origen, const QString& Destino);

// Copies every file of Carpeta (the program's copy) to the same place below
// Raiz (the real path of the installation's root) and writes the list of
// sums. ErrorBD when a file cannot be copied.
void CopiarFicherosPrograma(const QString& Carpeta, const QString& Raiz);

// When the installation at Raiz (real path of disco + root) holds files of a
// version older than VersionFicherosPrograma, replaces them with those of
// Carpeta: every file of the program, except a designed print model (number
// 100 or above) or designed report that the installation has and that is not
// the one the program copied there; then writes the version mark. The
// workstation settings (CONFIG.VKT), the installation settings and the data
// are not program files and stay. True when files were replaced; ErrorBD
// when one cannot be written (the mark stays old, so the next start tries
// again).
bool ActualizarFicherosPrograma(const QString& Carpeta, const QString& Raiz, const QString& Aplicacion);

// Installs the signer VKTFIR at the program root of Aplicacion from the
// program's own copy; false when there is no copy or it cannot be written.
bool InstalarFirmadorPrograma(const TAplicacion& Aplicacion);

}  // namespace vkt
