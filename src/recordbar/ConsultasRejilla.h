#pragma once
// The grid query of a record bar: composed from the grid's columns (plain
// fields of the bar's table, and linked fields "NAME_file_items" reached by a
// left join on the linked file), the upper key values and the order column.
// It is kept as lines: select, 0 to 10 join lines, condition, filter, order;
// the condition line is always third from the end and the filter line second
// from the end. Every value (key values, join constants, entry values) is a
// bound parameter: the lines hold "?" and each line keeps its own values.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "platform/db/DataSet.h"

namespace vkt {

struct LineaSQL {
    QString Texto;
    QVariantList Parametros;
};

struct ConsultaRejilla {
    std::vector<LineaSQL> Lineas;
    // The statement (lines joined by "\n", empty lines left out) and its
    // parameters in the order of the "?" marks.
    QString Sql() const;
    QVariantList Parametros() const;
    QStringList Textos() const;
    LineaSQL& Condicion() { return Lineas[Lineas.size() - 3]; }
    LineaSQL& Filtro() { return Lineas[Lineas.size() - 2]; }
    const LineaSQL& Condicion() const { return Lineas[Lineas.size() - 3]; }
    const LineaSQL& Filtro() const { return Lineas[Lineas.size() - 2]; }
};

// One bound upper key: the field of the bar's table and its value, written
// by the field's storage type (texts, integers as 64-bit, reals).
struct CondicionClave {
    QString Campo;
    QVariant Valor;
    db::TipoDato Tipo = db::TipoDato::Texto;
};

// What the composer needs to know of the bar and the application.
struct EntornoRejilla {
    QString SepFicheros;  // written around every table name
    QString BDatos;       // the company's table prefix
    QString Tabla;        // the bar's table name
    int Fichero = 0;      // the bar's data file
    QStringList Claves;   // key fields of the bar's file, in key order
    // Key fields of a linked data file (ErrorBD when it cannot be opened).
    std::function<QStringList(int Fichero)> ClavesFichero;
    // Value of the form's entry field of that component name (key items "1...").
    std::function<QVariant(const QString& Componente)> ValorEntrada;
};

// A linked column name split: NAME, file, key items. False for a plain name.
bool DescomponerEnlace(const QString& FieldName, QString& Nombre, int& Fichero, QStringList& Items);

// The select and join lines, an empty condition, an empty filter and the
// order line of the grid columns (FieldNames in grid order). ErrorBD for more
// than 10 linked files, a linked file numbered 1000 or above, or a linked
// column without key items.
ConsultaRejilla ComponerConsultaRejilla(const QStringList& Columnas, int ColumnaOrdenacion, bool Descendente,
                                        const EntornoRejilla& Entorno);
// The table prefix of the conditions and the order: the bar's table and "."
// when the grid has a linked column, else empty.
QString PrefijoRejilla(const QStringList& Columnas, const EntornoRejilla& Entorno);
// The condition line binding the keys ("WHERE P.K1=? AND P.K2=?"); empty
// without keys.
LineaSQL CondicionRejilla(const std::vector<CondicionClave>& Claves, const QString& Prefijo);
// The value as the parameter of its field type; an invalid QVariant when the
// type takes no condition.
QVariant ValorCondicion(const QVariant& Valor, db::TipoDato Tipo);

}  // namespace vkt
