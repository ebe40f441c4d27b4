#pragma once
// Result sets on numbered data files: the caller names the file, the fields it
// wants (linked fields of other files included: "NOM_9_ART" is the name of the
// article whose key is the field ART of the row), the order and the
// conditions, and gets a dataset on its first row that it walks and closes
// with CerrarConsulta.
//
// Conditions are written as the callers have always written them ("COD=5",
// "SER='A'", "(COD>5 OR NOM_9_ART='X')") and travel in a value list (items
// separated by "ÿ") whose items must all hold. They are read here, never
// pasted into a statement: every name must be a field of its file, every
// number or text is bound as a parameter, and anything else (a stray quote,
// an unknown word, a ";") is refused with ErrorBD. Statements keep the shape
// callers and tests know, with "?" in place of each value.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Consulta.h"
#include "platform/db/DataSet.h"
#include "platform/db/Dialecto.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"

namespace vkt {

// Query options (flags of one byte).
enum OpcionConsulta : int {
    ocDescendente = 1,  // every order field descending
    ocDistinto = 2,     // repeated rows once (SELECT DISTINCT)
    ocCargarTodo = 4,   // every row fetched before returning (server kinds)
    ocAgrupar = 8       // database kinds: grouped by the items that are no SUM/COUNT/MIN/MAX
};

// A statement with its parameters in the order of the "?" marks.
struct SentenciaSQL {
    QString Sql;
    QVariantList Parametros;
};

// What the composer needs to know of a data file.
struct DescripcionFicheroConsulta {
    QString Tabla;                        // table name ("EMP018")
    std::vector<db::DefColumna> Columnas; // its columns
    QStringList Claves;                   // key fields in key order
};

// Where a statement is composed for.
struct EntornoConsulta {
    QString Comilla;        // quote around table names ("" or "\"")
    bool AliasCorto = false;  // desktop kind: a linked column named by its text keeps 25 characters
    // The engine's quoting of column names (aliases); nullptr quotes with '"'.
    const db::TDialecto* Dialecto = nullptr;
    // The description of data file n (the queried one and each linked one);
    // ErrorBD when it cannot be opened.
    std::function<DescripcionFicheroConsulta(int NumeroFichero)> Fichero;
};

// The statement of AbrirConsultaFichero for file NumeroFichero; its lines are
// separated by "\n". Every item of the field and order lists is "*", a field
// of the file, a linked field or SUM/COUNT/MIN/MAX of one of them ("COUNT(*)"
// too), optionally followed by " AS " and a name of letters, digits and "_";
// names are quoted by the engine and the constants of linked fields are bound.
// ErrorBD for anything else, a malformed condition, or the limits of one query
// (200 select items, 20 joined files, 7 parts in a linked field).
SentenciaSQL ComponerConsultaFichero(int NumeroFichero, const QString& Orden, const QString& Campos,
                                     const QString& Condiciones, int Opciones, const EntornoConsulta& Entorno);

// One condition read against the fields of a table: names qualified with
// `Prefijo` (when not empty), values as parameters. `Enlazado` resolves a
// linked field to its qualified column (nullptr: linked fields are refused).
struct CondicionSQL {
    QString Sql;
    QVariantList Parametros;
    bool TieneOr = false;  // holds an OR outside parentheses
};
CondicionSQL TraducirCondicion(
    const QString& Condicion, const std::vector<db::DefColumna>& Columnas, const QString& Prefijo,
    const std::function<bool(const QString& Texto, QString& Columna, db::DefColumna& Def)>& Enlazado = nullptr);

// A text as a quoted literal of a condition ("O'B" -> "'O''B'"), which
// TraducirCondicion reads back and binds as a parameter.
QString TextoCondicion(const QString& Texto);

// Opens a result set on a data file for its storage kind, on its first row.
// In-memory files give an in-memory copy (AbrirConsultaMemoria); nullptr for a
// storage kind without queries. ErrorBD when the file cannot be opened or the
// statement is refused.
std::unique_ptr<db::TDataSet> AbrirConsultaFichero(int NumeroFichero, const QString& Orden, const QString& Campos,
                                                   const QString& Condiciones, int Opciones = 0);

// Result sets on files of the temporary store: AbrirConsultaSqlIte (AlmacenTemporal.h).

// Whether the rows of a data file can be read a screen at a time
// (AbrirPaginaFichero): the database kinds; not in-memory files nor the
// temporary store.
bool FicheroPaginable(int NumeroFichero);
// Filas rows of AbrirConsultaFichero from row Desde (0-based) of its order,
// which the engine pages; Orden should end in the file's key so that every
// row has one place. ErrorBD as AbrirConsultaFichero, and for a file that
// cannot be paged.
std::unique_ptr<db::TDataSet> AbrirPaginaFichero(int NumeroFichero, const QString& Orden, const QString& Campos,
                                                 const QString& Condiciones, int Opciones, int Desde, int Filas);

// An independent in-memory copy of a dataset with every field, filtered by the
// conditions (in-memory filter expressions), ordered by an index "Indice" on
// the fields of Orden (case-insensitive; descending with ocDescendente), on its
// first row. Campos is not used. The source keeps its current row.
std::unique_ptr<db::TTablaMemoria> AbrirConsultaMemoria(db::TDataSet& Tabla, const QString& Orden,
                                                        const QString& Campos, const QString& Condiciones,
                                                        int Opciones = 0);
// The filtered copy without an order.
std::unique_ptr<db::TTablaMemoria> CopiarATablaMemoria(db::TDataSet& DataSet, const QString& Condiciones);

// A simple query on one table object (no linked fields): the fields, then the
// order fields not among them; conditions joined by AND; one " DESC" after the
// whole order with ocDescendente.
SentenciaSQL ComponerConsultaTabla(const db::TTablaBD& Tabla, const QString& Orden, const QString& Campos,
                                   const QString& Condiciones, int Opciones);
std::unique_ptr<db::TConsulta> AbrirConsultaTabla(db::TTablaBD& Tabla, const QString& Orden, const QString& Campos,
                                                  const QString& Condiciones, int Opciones = 0);

// The field named Campo of the current row, by its type: texts unchanged,
// integers, reals rounded to 12 significant digits, memos whole; any other
// type leaves Valor as it was. ErrorBD when the dataset lacks the field.
void ValorCampoDataSet(const db::TDataSet& DataSet, const QString& Campo, QVariant& Valor);

// Closes and frees a result set.
template <class T>
void CerrarConsulta(std::unique_ptr<T>& DataSet) {
    if (DataSet) {
        DataSet->Close();
        DataSet.reset();
    }
}

}  // namespace vkt
