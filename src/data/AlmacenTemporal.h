#pragma once
// The files of the workstation's temporary store (SQLite, storage kind
// MfSqlIte). They have no open-file slot: each operation works from the
// file's description (TFichero, found or loaded by CogerFicheroTratar), and
// the record last read of such a file is kept in the Valor of the fields of
// its description. The key fields are the leading fields, in key order.
//
// Values travel as in the rest of the layer: value lists separated by "ÿ",
// field names by ",". Every value is a bound parameter; conditions written by
// callers go through the condition reader of Consultas.h (names checked
// against the table's columns, values bound).

#include <QString>
#include <QVariant>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"

namespace vkt {

// Reads the first record whose leading fields equal the given key values (a
// null value counts as not given; none given: the first record of the table)
// and keeps it in the description. False when there is none: the description
// keeps the record read before.
bool LeerRegistroSqlIte(int NumeroFichero, const QVariantList& Claves);

// A field of the record kept in the description: texts and flags trimmed,
// numbers as kept; nothing when the description is not loaded or the field
// is of another type.
void LeerCampoFicheroSqlIte(int NumeroFichero, const QString& Campo, QVariant& Valor);

// Reads the first record whose listed fields (Indice: names separated by ","
// or ";", mixed) equal the values ("ÿ" list; a missing value is the empty
// text or 0 by the field's type, a number that is not one counts as 0) and
// keeps it in the description. ErrorBD for a name the file lacks.
bool LeerRegistroTextoSqlIte(int NumeroFichero, const QString& Indice, const QString& Valores);

// Inserts from values in field order; false when a record with the same
// leading values exists (it is then the record last read) or the insert failed.
[[nodiscard]] bool InsertarRegistroSqlIte(int NumeroFichero, const QString& Valores);
// The same from a list of values (a value may hold "ÿ"); a record that exists
// is left as it is. ErrorBD with the engine's reason when the insert failed.
void InsertarRegistroSqlIteComprobado(int NumeroFichero, const QStringList& Valores);

// Sets the named fields of the records with the key values (texts cut to the
// field's length, flags to one character); false when the statement failed
// or names a field the file lacks.
[[nodiscard]] bool ModificarRegistroSqlIte(int NumeroFichero, const QString& Clave, const QString& Campos,
                                           const QString& Valores);
// The same from lists; ErrorBD with the engine's reason, or for a name the
// file lacks.
void ModificarRegistroSqlIteComprobado(int NumeroFichero, const QStringList& Clave, const QStringList& Campos,
                                       const QStringList& Valores);

// Sets memo field Campo of the records with the key values (a list) to
// Texto as given (no length cut, no separators); ErrorBD when it could not
// be written or the file lacks the field.
void ModificarMemoSqlIteComprobado(int NumeroFichero, const QStringList& Clave, const QString& Campo, const QString& Texto);

// Deletes the records whose leading fields equal the given key values (null:
// not given; none given: every record).
void BorrarRegistroSqlIte(int NumeroFichero, const QVariantList& Claves);

// Deletes the records that meet every condition of the "ÿ" list (none: every
// record). ErrorBD for a condition that names a column the table lacks or
// cannot be read.
void BorrarRegistrosCondicionSqlIte(int NumeroFichero, const QString& Condiciones);

// With fewer values than key fields, the next free value of the last key
// field under the leading values: the highest value below 999999999999 (texts:
// below "zzzzzzzzzzzz", taken by their number) plus 1, or 1 when there is none.
// With every key value given, the value of the last key field in the next
// record after the given one, or an invalid QVariant after the last. ErrorBD
// for more values than key fields.
void SiguienteCodigoSqlIteLista(int NumeroFichero, const QStringList& Clave, QVariant& Valor);

// A result set on a temporary file (the query of AbrirConsultaFichero with
// the tables of the temporary store, unquoted), on its first row.
std::unique_ptr<db::TDataSet> AbrirConsultaSqlIte(int NumeroFichero, const QString& Orden, const QString& Campos,
                                                  const QString& Condiciones, int Opciones = 0);

// A copy in memory of a result set on a temporary file, on its first row.
// Each column of a field of the file takes the type of that field (texts and
// flags as texts, integers and dates as long integers, amounts and other
// decimals as reals), not the storage the store gave its first row: a whole
// amount such as 21 is kept as an integer and would make the column one of
// integers. Other columns keep the type of the result set.
std::unique_ptr<db::TTablaMemoria> CopiarTemporalATablaMemoria(int NumeroFichero, db::TDataSet& DataSet);

}  // namespace vkt
