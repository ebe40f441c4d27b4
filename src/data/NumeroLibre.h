#pragma once
// A new record under the next free number of its key, when several
// workstations may be numbering in the same data file at once.
#include <QString>
#include <functional>

namespace vkt {

namespace db {
class TConexion;
}

// Inserts a new record under Numero or, when the engine refuses that key,
// under the first number free above it. Insertar writes the record under a
// number (db::ErrorBD when the engine refuses it); Siguiente reads the next
// free number as the stored rows stand. A number stored by another
// workstation sends the record to Siguiente; a number whose insert another
// workstation's save holds, not yet committed, sends it to the next number,
// and past a block of such numbers at once (PrimerNumeroLibre on Conexion;
// without a connection, numbers are tried one by one). Any other refusal (a
// lock, a value the engine refuses) reaches the caller, and so does a key
// refused at every number tried (a uniqueness rule of another field). The
// number stored.
int InsertarConNumeroLibre(db::TConexion* Conexion, int Numero, const std::function<int()>& Siguiente,
                           const std::function<void(int Numero)>& Insertar);

// The lowest number above Retenido (a number whose insert another save
// holds) that Insertar is taken under now: numbers are tried doubling the
// step until one is taken and then halving back between the last refused
// and the first taken. Each try is undone at once (a savepoint of the open
// transaction on Conexion, or of one of its own, rolled back at the end),
// and the work it queued for after the commit is dropped. db::ErrorBD with
// the engine's last refusal when none is taken within 2^24 numbers; any
// other refusal of a try reaches the caller.
int PrimerNumeroLibre(db::TConexion& Conexion, int Retenido, const std::function<void(int Numero)>& Insertar);

}  // namespace vkt
