#pragma once
// Field values of the current row of a dataset the caller holds (a result set,
// an in-memory work table), and saving and restoring a dataset's position
// around a walk. The readers of the record last read of a data file are in
// LecturaClave.h.

#include <QString>
#include <optional>
#include <QVariant>

#include "platform/db/DataSet.h"

namespace vkt {

// A value read from a field as the readers of the layer give it: texts as
// they are (or trimmed of blanks and control characters when `Recortar`),
// integers as integers (64-bit ones included), reals and decimals rounded to
// 12 significant digits (so the double nearest to 0.1 + 0.2 reads as 0.3).
// False, and `Valor` untouched, for any other type of field (dates, flags,
// memos, blobs). A null value gives an empty text, 0 or 0.0 by the type.
bool ValorLeidoDeCampo(const QVariant& Almacenado, const db::DefCampo& Campo, bool Recortar, QVariant& Valor);

// x rounded to 12 significant digits (written in general format and read back).
double Redondear12(double x);

// The text with its leading and trailing blanks and control characters removed.
QString RecortarTexto(const QString& Texto);

// A value written as text (a value list item) as the value of a field of the
// given type: texts cut to Tamano when it is above 0, integers, reals with "."
// or the workstation's decimal mark (ErrorBD when not a number); nothing for
// blobs, unknown types and, unless admitted, memos.
std::optional<QVariant> ValorDeTexto(const QString& Texto, db::TipoDato Tipo, int Tamano, const QString& Campo,
                                     bool AdmitirMemo);

// The field named Campo of the current row: texts unchanged, integers, reals
// rounded to 12 significant digits; any other type leaves Valor as it was.
// ErrorBD when the dataset has no such field.
void LeerCampoDataSet(const db::TDataSet& DataSet, const QString& Campo, QVariant& Valor);

// The plain text of a memo field of the current row, as the memo control shows
// it (a memo stored as rich text gives its plain text). ErrorBD when the
// dataset has no such field.
void LeerCampoMemoDataSet(const db::TDataSet& DataSet, const QString& Campo, QString& Texto);

// The position token of the current row, and the move back to it (ErrorBD when
// the row no longer exists). The token stays valid and may be used again.
void GuardarPosicionDataSet(const db::TDataSet& DataSet, db::TBookmark& Marca);
void RestaurarPosicionDataSet(db::TDataSet& DataSet, const db::TBookmark& Marca);

}  // namespace vkt
