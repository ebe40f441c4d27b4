#pragma once
// Reading one record of a numbered data file by its key, and the fields of the
// record last read. Each open data file has one record last read: a read that
// finds its record replaces it; the field readers take values from it. By
// storage kind it is the slot's read query (server kinds), the current row of
// the slot's table object (desktop kind) or of the in-memory table, or the
// values kept in the file's description (temporary store).
//
// The i-th key value is compared with the i-th column of the file's table
// (key fields lead every table), exactly: texts are case-sensitive and whole.
// A read that finds nothing leaves the record last read of the desktop and
// in-memory kinds and of the temporary store as it was; on the server kinds
// the read query of the slot is then empty.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

#include "platform/db/Dialecto.h"

namespace vkt {
namespace db {
class TConexion;
class TConsulta;
}  // namespace db

// Reads the record of file NumeroFichero whose first key fields equal the
// values (1 to 7 of them); true when it exists and is now the record last read.
// A file that cannot be opened gives false. Engine errors and values that do
// not suit their columns reach the caller as ErrorBD.
bool LeerRegistro(int NumeroFichero, const QVariantList& Claves);
bool LeerRegistro1(int NumeroFichero, const QVariant& Clave1);
bool LeerRegistro2(int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2);
bool LeerRegistro3(int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2, const QVariant& Clave3);
bool LeerRegistro4(int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2, const QVariant& Clave3,
                   const QVariant& Clave4);
bool LeerRegistro5(int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2, const QVariant& Clave3,
                   const QVariant& Clave4, const QVariant& Clave5);
bool LeerRegistro6(int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2, const QVariant& Clave3,
                   const QVariant& Clave4, const QVariant& Clave5, const QVariant& Clave6);
bool LeerRegistro7(int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2, const QVariant& Clave3,
                   const QVariant& Clave4, const QVariant& Clave5, const QVariant& Clave6, const QVariant& Clave7);

// The field Campo of the record last read of the file: texts (trimmed of
// blanks and control characters on the server kinds only), integers, reals
// rounded to 12 significant digits; other types, a file that cannot be opened
// or a file not read yet leave Valor as it was. ErrorBD for a field the file
// lacks.
void LeerCampoFichero(int NumeroFichero, const QString& Campo, QVariant& Valor);

// The same field as a value, for the record loaders that read many fields
// of the record last read: the QVariant, its text, integer and real, and
// whether it holds the mark "*".
namespace campo {
inline QVariant Valor(int NumeroFichero, const QString& Campo) {
    QVariant v;
    LeerCampoFichero(NumeroFichero, Campo, v);
    return v;
}
inline QString Txt(int f, const char* c) { return Valor(f, QString::fromLatin1(c)).toString(); }
inline int Ent(int f, const char* c) { return Valor(f, QString::fromLatin1(c)).toInt(); }
inline double Rea(int f, const char* c) { return Valor(f, QString::fromLatin1(c)).toDouble(); }
inline bool Marca(int f, const char* c) { return Txt(f, c).trimmed() == QLatin1String("*"); }
}  // namespace campo

// The memo field Campo of the record last read: the stored text on the server
// kinds (any error gives the empty text), the plain text as the memo control
// shows it on the desktop kind; in-memory and temporary files leave Texto as
// it was.
void LeerCampoMemo(int NumeroFichero, const QString& Campo, QString& Texto);

// ---- shared by the reads and writes by key ----

// A key value as the parameter compared with a column: text for text columns,
// a 64-bit integer for integer columns (a text read as its number), a double
// for real and decimal columns. ErrorBD when the value does not suit.
QVariant ValorClave(const QVariant& Valor, const db::DefColumna& Columna);

// The read query of a record: every column of the table, the i-th column
// equal to the i-th value. Replaces `Destino` (the slot's read query) with the
// open result; true when it holds a row.
bool LeerConsultaClave(std::unique_ptr<db::TConsulta>& Destino, db::TConexion& Conexion, const QString& Tabla,
                       const std::vector<db::DefColumna>& Columnas, const QVariantList& Valores);

}  // namespace vkt
