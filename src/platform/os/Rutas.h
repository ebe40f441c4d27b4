#pragma once
// Windows paths of the program ("C:\VKT\INSTALL.VKT", DiscoPrograma + RutaRaiz
// + "\VKTGES\DATOS\...") turned into paths of this machine.
//
// A disk is a drive letter ("C:") or a network share ("\\SRV\APPS"); each one
// the installation uses is given a root folder with EstablecerRaizDisco. A
// "disk" that already is a folder of this machine ("/srv/vkt") is used as it
// is, and a path without disk ("\VKT\...") is taken from the root of the
// disk "" when one is set, otherwise from "/".

#include <QString>

namespace vkt::os {

// Gives a disk its root folder; an empty root forgets the disk. Disks are
// compared without regard to case ("c:" is "C:").
void EstablecerRaizDisco(const QString& disco, const QString& raiz);
void OlvidarRaicesDisco();
bool DiscoConfigurado(const QString& disco);

// The path of this machine for a Windows path: the disk replaced by its root,
// "\" turned into "/", repeated separators folded, a trailing separator kept.
// When the exact path does not exist, each component that exists with other
// letter case is taken with the case it has on disk (the first in name order
// when several differ only in case); the components from the first missing
// one on are kept as given. A drive or share without a root is refused with
// vkt::db::ErrorBD.
QString RutaReal(const QString& rutaWindows);

// Whether the file or folder of a Windows path exists (false for a drive or
// share without a root folder).
bool ExisteRuta(const QString& rutaWindows);
// Creates the folder of a Windows path with its parents; vkt::db::ErrorBD
// when it cannot be made.
void CrearCarpetaRuta(const QString& rutaWindows);

// Whether a name typed by the user (a company code, a record key) can be a
// file or folder name inside a folder: not empty, not "." or "..", and without
// "\", "/", ":" or control characters.
bool EsNombreSeguro(const QString& nombre);

// carpeta + separator + nombre, in the style of carpeta ("\" for a Windows
// path, "/" otherwise); a name that could leave the folder is refused with
// vkt::db::ErrorBD.
QString RutaDentroDe(const QString& carpeta, const QString& nombre);

}  // namespace vkt::os
