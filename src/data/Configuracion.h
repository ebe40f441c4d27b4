#pragma once
// Settings files of the installation, the workstation and the applications of
// the family: one "key=value" per line, CRLF line ends, Windows-1252 bytes.
// The key is the text before the first "=", the value the text between the
// first and the second "="; nothing is trimmed, keys are compared exactly and
// the first line of a key is the one read.
//
// Where each file lies (Disco + Ruta is a disk and root folder such as "C:" +
// "\VKT", turned into a real path by os::RutaReal):
//   "CONFIG"          Disco + Ruta + "\CONFIG.VKT"  (the workstation's disk
//                     and root, DiscoLocal + RutaRaizLocal, for the
//                     ...Aplicacion operations)
//   "INSTALL"         Disco + Ruta + "\INSTALL.VKT"
//   "INSTALL" + more  Disco + Ruta + "\" + application + "\DATOS\" + name + ".VKT"
//   any other name    Disco + Ruta + "\" + first six characters + "\" + name + ".VKT"
// The ...Aplicacion operations take the disks and roots from the application
// object (DiscoPrograma + RutaRaiz for all but "CONFIG"), the others from the
// caller. A name must be a plain file name (no separators, not "..").
//
// Every change is written to a file aside and then put in place of the old
// one, so a failed write leaves the file as it was and a reader never sees
// half a file. Each read-modify-write runs under the lock file beside the
// settings file (name + ".bloqueo"), so two processes or workstations changing
// one file at once both keep their change. Removing lines and writing several values give up silently when
// the file cannot be written; reading and appending report input/output
// errors with db::ErrorBD. Keys and values with a line break, keys and values
// with "=" (which the line format cannot hold) and characters the code page
// lacks are refused with db::ErrorBD.

#include <QString>
#include <QStringList>

namespace vkt {

// Value of the first line with the key Clave; empty when the file or the key
// is missing.
void LeerValorConfiguracionAplicacion(const QString& Fichero, const QString& Clave, QString& Valor);
void LeerValorConfiguracion(const QString& Disco, const QString& Ruta, const QString& Fichero, const QString& Clave,
                            QString& Valor);
QString LeerValorConfiguracionAplicacion(const QString& Fichero, const QString& Clave);
QString LeerValorConfiguracion(const QString& Disco, const QString& Ruta, const QString& Fichero,
                               const QString& Clave);

// The whole lines (key, "=", value, as read) whose key equals Clave (or
// begins with it when Clave begins with "@"; every line for an empty Clave)
// and whose value begins with PrefijoValor (when given), in file order.
QStringList LeerListaConfiguracionAplicacion(const QString& Fichero, const QString& Clave,
                                             const QString& PrefijoValor);
QStringList LeerListaConfiguracion(const QString& Disco, const QString& Ruta, const QString& Fichero,
                                   const QString& Clave, const QString& PrefijoValor);

// Appends the line Clave=Valor. The ...Aplicacion form creates a missing file,
// the other does nothing then. A last line without line end gets one first.
void EscribirValorConfiguracionAplicacion(const QString& Fichero, const QString& Clave, const QString& Valor);
void EscribirValorConfiguracion(const QString& Disco, const QString& Ruta, const QString& Fichero,
                                const QString& Clave, const QString& Valor);

// Removes every line that begins with the text Clave; for the ...Aplicacion
// form a Clave beginning with "@" removes the lines of exactly that key
// instead. The file is rewritten (a missing one is created empty).
void BorrarValorConfiguracionAplicacion(const QString& Fichero, const QString& Clave);
void BorrarValorConfiguracion(const QString& Disco, const QString& Ruta, const QString& Fichero,
                              const QString& Clave);

// Sets one setting in one rewrite: the lines of exactly the key Clave go and
// Clave=Valor is appended (a missing file is created). The same as removing
// "@" + Clave and appending, without a moment where the key is missing.
// db::ErrorBD when the file cannot be written.
void ReemplazarValorConfiguracionAplicacion(const QString& Fichero, const QString& Clave, const QString& Valor);
// Several changes of one file in one rewrite: the lines whose key is exactly
// one of Quitar go, then each pair of Claves and Valores takes the place of
// the first line of its key or is appended (as GrabarValores... with Opcion
// false). db::ErrorBD when the file cannot be written.
void CambiarValoresConfiguracionAplicacion(const QString& Fichero, const QStringList& Quitar,
                                           const QStringList& Claves, const QStringList& Valores);

// Writes several settings in one rewrite: with Opcion false each key takes
// the place of its first line (or is appended), with Opcion true every pair is
// appended. Claves and Valores are parallel lists of the same length.
void GrabarValoresConfiguracionAplicacion(const QString& Fichero, const QStringList& Claves,
                                          const QStringList& Valores, bool Opcion);
void LeerValoresConfiguracion(const QString& Disco, const QString& Ruta, const QString& Fichero,
                              const QStringList& Claves, const QStringList& Valores, bool Opcion);

// The version file of an application, Disco + Ruta + "\" + Aplicacion +
// "\CONFIG\" + Aplicacion + "_V.VKT": its first line (empty when missing),
// the version number of item 1 ("15.2.3" -> 15203; 0 when missing), and its
// replacement by one line (only when the file exists).
void LeerVersionAplicacion(const QString& Disco, const QString& Ruta, const QString& Aplicacion, QString& Texto);
int NumeroVersionAplicacion(const QString& Disco, const QString& Ruta, const QString& Aplicacion);
void GrabarVersionAplicacion(const QString& Disco, const QString& Ruta, const QString& Aplicacion,
                             const QString& Texto);

// The version number of a version text "a.b.c": a*1000 + b*100 + c.
int NumeroVersion(const QString& Version);

// The reversible scrambling of values kept in settings files and in the list
// of company databases. It only hides a value from a casual look: anyone with
// the program can undo it, so it is no protection of a secret. It keeps the
// length and changes only A-Z and 0-9, by a substitution alphabet shifted by
// the position of the character.
void CodificarValor(const QString& Texto, QString& Resultado);
void DecodificarValor(const QString& Texto, QString& Resultado);
QString CodificarValor(const QString& Texto);
QString DecodificarValor(const QString& Texto);
// A secret value of a settings file: sealed by this program (opened with the
// installation's key) or scrambled by an older copy (unscrambled).
QString LeerValorSecreto(const QString& Guardado);

// The substitution alphabet: a permutation of "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789".
// The installation may give its own (the family's); a text that is not such a
// permutation is refused (false) and the alphabet in use is kept.
QString AlfabetoCodificacionPorDefecto();
QString AlfabetoCodificacion();
bool EstablecerAlfabetoCodificacion(const QString& Alfabeto);

}  // namespace vkt
