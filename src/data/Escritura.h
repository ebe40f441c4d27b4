#pragma once
// Writing numbered data files by key: insert a record from its values, delete
// by key, update fields by key, write a memo field; and the same on an
// indexed in-memory table the caller holds.
//
// Values travel as value lists (items separated by "ÿ"), each item converted
// by the type of the field it belongs to: texts as given (cut to the field's
// size), integers by their digits (0 when empty or not a number), reals as
// decimal numbers with "." or the workstation's decimal mark, stored exactly.
// Every value reaches the engine as a bound parameter; texts keep their
// apostrophes.
//
// Inserts and deletes of company-database files (numbers below 1000, on a
// database kind) are queued for the web upload; updates are not.

#include <QString>
#include <QVariant>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "platform/db/TablaMemoria.h"

namespace vkt {

// Inserts the record whose values (at most 10, from the first field on) are
// given, unless a record with its leading values already exists: then nothing
// is written, nothing is queued and the answer is true. False when the engine
// failed (a duplicate key met meanwhile, a value out of range...). ErrorBD,
// before anything is read or written, for a real that is not a number or for
// more than 10 values.
[[nodiscard]] bool InsertarRegistro(int NumeroFichero, const QString& Valores);
// The checked form, for document saves, processes and posting runs: the
// values as a list (a value may hold "ÿ"); a record that exists is left as it
// is. ErrorBD when nothing could be written: the engine's own (its reason, and
// a lock or update conflict as the engine's conflict) or one naming the file.
void InsertarRegistroComprobado(int NumeroFichero, const QStringList& Valores);
// A new record, values as a list: a record with its key already stored (or
// held by another workstation's save not yet committed) is the engine's
// conflict (ErrorBD, seen by db::EsConflictoConcurrencia), never done; any
// other failure as InsertarRegistroComprobado.
void InsertarRegistroNuevo(int NumeroFichero, const QStringList& Valores);
// A new record whose last key value is a number taken as the next free one:
// Clave holds the key values before it, Siguiente reads the next free number
// now (its first answer is the number tried first). A number another
// workstation has stored, or whose insert its save holds uncommitted, is
// passed for the first free one above it (InsertarConNumeroLibre: a block
// of held numbers at once); the other values follow in Resto. The number
// stored; ErrorBD for any other failure (a lock another workstation keeps
// past the wait is such a failure: no number is passed for it).
int InsertarRegistroNumerado(int NumeroFichero, const QStringList& Clave, const std::function<int()>& Siguiente,
                             const QStringList& Resto = {});

// Deletes the record with the key values (1 to 6); nothing happens when it
// does not exist. In-memory files are never changed.
void BorrarRegistro(int NumeroFichero, const QVariantList& Claves);
void BorrarRegistro1(int NumeroFichero, const QVariant& Clave1);
void BorrarRegistro2(int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2);
void BorrarRegistro3(int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2, const QVariant& Clave3);
void BorrarRegistro4(int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2, const QVariant& Clave3,
                     const QVariant& Clave4);
void BorrarRegistro5(int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2, const QVariant& Clave3,
                     const QVariant& Clave4, const QVariant& Clave5);
void BorrarRegistro6(int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2, const QVariant& Clave3,
                     const QVariant& Clave4, const QVariant& Clave5, const QVariant& Clave6);

// Sets the fields Campos (comma-separated) of the record with the key values
// Clave (one per key field, "ÿ"-separated) to Valores (with one field the whole
// text is its value; with several a value list). Memo fields named here are
// left unchanged (ModificarCampoMemo writes them). A record that does not exist
// is not an error: nothing changes and the answer is true. The fields change
// together or not at all. ErrorBD for a name that is not a field of the file,
// a value that does not suit its field, or more key values than key fields.
[[nodiscard]] bool ModificarRegistro(int NumeroFichero, const QString& Clave, const QString& Campos,
                                     const QString& Valores);
// The checked form: key values and field values as lists (one value per
// field named); ErrorBD with the engine's reason when the update failed, and
// when the record is not there.
void ModificarRegistroComprobado(int NumeroFichero, const QStringList& Clave, const QString& Campos,
                                 const QStringList& Valores);

// Writes the memo field Campo of the record with the key values: the text
// as the memo control shows it (rich text becomes its plain text), whole, line
// breaks and apostrophes included. In-memory and temporary files are not written.
void ModificarCampoMemo(int NumeroFichero, const QString& Clave, const QString& Campo, const QString& Texto);
// The same with the key values as a list (a value may hold "ÿ").
void ModificarCampoMemoLista(int NumeroFichero, const QStringList& Clave, const QString& Campo, const QString& Texto);

// ---- on an indexed in-memory table (the leading fields of its current index) ----

// Appends the row unless one with the same leading index values exists (true
// then, nothing added); false when the row could not be added.
[[nodiscard]] bool InsertarSiNoExiste(db::TTablaMemoria& DataSet, const QString& Valores);
// Deletes the row whose leading index fields equal the key values, if any.
void BorrarRegistroDataSet(db::TTablaMemoria& DataSet, const QString& Valores);
// Sets fields of the row with the key values (true when there is none). On an
// error the row is left unchanged, the message "Error al Grabar el Campo" with
// the field's name is shown and the answer is false.
[[nodiscard]] bool ModificarCamposDataSet(db::TTablaMemoria& DataSet, const QString& Clave, const QString& Campos,
                            const QString& Valores);
void ModificarCampoMemoDataSet(db::TTablaMemoria& DataSet, const QString& Clave, const QString& Campo,
                               const QString& Texto);

}  // namespace vkt
