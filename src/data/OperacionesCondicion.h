#pragma once
// Operations on every record of a data file that meets a list of conditions,
// inserts with memo fields, and statements the program composes itself, run
// on the connection of their data file.
//
// Lists travel as in the rest of the layer: field names separated by ",",
// values and conditions by "ÿ". Conditions are read by TraducirCondicion
// (Consultas.h): every name must be a column of the file, every number or
// text in them is bound as a parameter, and anything else is refused with
// ErrorBD. Values are bound as parameters too, converted by the type of their
// field: texts as given (cut to the field's size), integers by their digits (0
// when empty or not a number), reals as decimal numbers ("." or the
// workstation's decimal mark; ErrorBD, before anything is sent, when not one).
//
// Statement texts handed in by callers (AbrirConsultaSentencia,
// EjecutarSentenciaFichero) must be the program's own composed statements: one
// statement, no comments, and no text literals (every value, typed or not, is
// a "?" parameter given beside the text). A text that breaks those rules is
// refused before it reaches the engine.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

#include "data/Consultas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Dialecto.h"

namespace vkt {

// The condition part of a statement: "WHERE " + the conditions of the "ÿ"
// list joined by " AND " (an empty trailing item is no condition; a condition
// holding an OR of its own is kept whole in parentheses), with its
// parameters; empty for an empty list. ErrorBD for a condition that cannot be
// read or names a column not in `Columnas`.
SentenciaSQL ParteCondicion(const QString& Condiciones, const std::vector<db::DefColumna>& Columnas);

// Deletes every record of the file that meets all conditions (with none,
// every record). Records of company files (numbers below 1000) are queued for
// the web upload one by one, as single deletes are. Desktop files delete
// record by record through BorrarRegistro; temporary files go to
// BorrarRegistrosCondicionSqlIte; in-memory files are not changed. ErrorBD
// for a condition that is refused, and on desktop files with no key or more
// than six key fields (nothing is deleted then).
void BorrarRegistrosCondicion(int NumeroFichero, const QString& Condiciones);

// Sets the fields Campos to Valores in every record that meets all conditions,
// in one statement. In-memory and temporary files are not changed. ErrorBD for
// a name that is not a field of the file or a field that cannot be written
// this way (memos, blobs), or a real that is not a number.
void ModificarRegistrosCondicion(int NumeroFichero, const QString& Campos, const QString& Valores,
                                 const QString& Condiciones);

// Inserts one record from key values (the i-th for the i-th column; columns
// without a value are left out), field values and memo texts (one memo field
// takes the whole of ValoresMemo; several take its "ÿ" items), each memo
// stored as the memo control shows it. Key texts keep their apostrophes and
// are cut to their column's size. No check that the key is free: a duplicate
// key is an ErrorBD from the engine. Records of company files are queued for
// the web upload. In-memory and temporary files are not served.
void InsertarRegistroMemo(int NumeroFichero, const QString& Clave, const QString& Campos, const QString& Valores,
                          const QString& CamposMemo, const QString& ValoresMemo);
void InsertarRegistroCampos(int NumeroFichero, const QString& Clave, const QString& Campos, const QString& Valores);
// The same with key, field and memo values as lists (one per key field,
// named field and memo field; a value may hold "ÿ").
void InsertarRegistroMemoLista(int NumeroFichero, const QStringList& Clave, const QString& Campos,
                               const QStringList& Valores, const QString& CamposMemo, const QStringList& ValoresMemo);

// Opens the SELECT made of Lineas (in order, joined by line breaks) with the
// parameters on the connection of the file, on its first row; the caller
// owns it and closes it with CerrarConsulta. With ocCargarTodo on a server
// file every row is fetched at once. nullptr for in-memory and temporary
// files. ErrorBD when the text is refused or the engine fails.
std::unique_ptr<db::TDataSet> AbrirConsultaSentencia(int NumeroFichero, const QStringList& Lineas, int Opciones = 0,
                                                     const QVariantList& Parametros = {});

// Runs Sentencia on the connection of the file with its first "**" replaced by
// the file's table (further ones stay as written). The statement must act on
// that table: it opens with "UPDATE **", "DELETE FROM **" or "INSERT INTO **".
// True when it ran; false when it was refused or failed (nothing is changed
// then), or for in-memory and temporary files.
[[nodiscard]] bool EjecutarSentenciaFichero(int NumeroFichero, const QString& Sentencia,
                                            const QVariantList& Parametros = {});
// The checked form, for saves, processes and runs: the rows the statement
// changed; ErrorBD when it was refused, with the engine's reason when the
// engine failed (a lock or update conflict keeps the engine's text).
int EjecutarSentenciaFicheroComprobada(int NumeroFichero, const QString& Sentencia,
                                       const QVariantList& Parametros = {});

// Data files of the catalogue (and of the common catalogue when there is a
// common users database) of a kind: 0 all, 1 temporary, 2 not of the brand
// variant, 3 temporary and not of the brand variant; any other kind gives 0.
int ContarFicherosCatalogo(int Tipo);

}  // namespace vkt
