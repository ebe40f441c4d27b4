#pragma once
// The next value of a key: the next document number of a series and year, the
// next line of a document, the next code of a master file. The value is
// computed, not reserved: two workstations asking at once get the same one,
// and the second insert of that key finds the record present.
//
// Key values travel as a value list ("ÿ" between items; a trailing separator
// adds no value), one per leading key field, in key order.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/db/Dialecto.h"
#include "platform/db/TablaMemoria.h"

namespace vkt {
namespace db {
class TConexion;
}

// Numbers at or above this bound, and texts at or above "zzzzzzzzzzzz", are
// never taken as the highest value of a key.
inline constexpr qint64 kCotaCodigoNumerico = 999999999999LL;
inline const QString kCotaCodigoTexto = QStringLiteral("zzzzzzzzzzzz");

// For file NumeroFichero, whose key fields are K1..Km and whose last one is X:
// - fewer values than key fields: the highest X (below the bound) among the
//   records whose leading key fields equal the values, plus 1; 1 when there is
//   none. A text X is taken by its number (ValorEntero: "00125" gives 126,
//   "ABC" counts as 0), and the highest number wins whatever the text order
//   ("9" and "10" give 11);
// - as many values as key fields: X of the first record after the given one
//   (same leading values, X greater than the last value), as text, integer or
//   real by X's type; an invalid QVariant when there is none.
// A file that cannot be opened gives 0; in-memory files leave Valor as it was;
// temporary files are answered by SiguienteCodigoSqlIteLista. ErrorBD for more
// values than key fields and for a value that does not suit its key field.
void SiguienteCodigo(int NumeroFichero, const QString& Clave, QVariant& Valor);
// The same with the key values as a list (a value may hold "ÿ": a series or
// a card is the user's text).
void SiguienteCodigoLista(int NumeroFichero, const QStringList& Clave, QVariant& Valor);

// The next free value of an indexed in-memory table: with n values, the rows
// whose first n fields of the current index equal them; Valor is the field
// after the n leading ones (field position n, 0-based) in the last of those
// rows, in index order, plus 1, or 1 when there is none. With no values, the
// first field of the last row plus 1, or 1 for an empty table. The table's
// position, filter and range are left as they were. ErrorBD for more values
// than index fields or a value that does not suit its field.
void SiguienteCodigoDataSet(db::TTablaMemoria& DataSet, const QString& Clave, QVariant& Valor);

// The computation on one table of a connection, shared by every storage kind:
// `Claves` are the key columns K1..Km in key order, `Valores` the given values.
void SiguienteCodigoTabla(db::TConexion& Conexion, const QString& Tabla, const std::vector<db::DefColumna>& Claves,
                          const QStringList& Valores, QVariant& Valor);

}  // namespace vkt
