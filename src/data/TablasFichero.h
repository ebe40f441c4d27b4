#pragma once
// The database table behind a numbered company data file, for the processes
// that write several rows of it in one transaction on its connection, and
// the values of a row as the drivers give them.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace vkt {
namespace db {
class TConexion;
class TTablaBD;
}  // namespace db

struct TablaFichero {
    int Numero = 0;
    db::TConexion* Conexion = nullptr;
    db::TTablaBD* Tabla = nullptr;
    QString Nombre;  // the quoted table name for statements
    QString Col(const QString& campo) const;  // a quoted column name
    // Runs a statement with bound values.
    int Ejecutar(const QString& sql, const QVariantList& v = {}) const;
    std::vector<QVariantList> Filas(const QString& sql, const QVariantList& v = {}) const;
    // The few rows of a look-up by a column the engine reads by its index
    // (a barcode, a card, an invoice), in the order of their first Claves
    // columns, sorted here: sql has no ORDER BY, since an order by the key
    // would have an engine walk the key's index over the whole table and use
    // the filter's index only to sift it. Nulls first, numbers by value,
    // texts as they stand, as the engines order them.
    std::vector<QVariantList> FilasPorClave(const QString& sql, const QVariantList& v, int Claves) const;
    // Queues an insert (1) or delete (2) of a company file for the web upload.
    void Encolar(int tipo, const QVariantList& claves) const;
};

// The table of a data file kept in the company database (desktop, Firebird or
// SQL Server kinds). ErrorBD when the file cannot be opened or is not kept in
// a database (in-memory and temporary files).
TablaFichero AbrirTablaFichero(int Numero);

// Values as the drivers give them.
QString TextoDe(const QVariant& v);  // trimmed; "" for null
double RealDe(const QVariant& v);
int EnteroDe(const QVariant& v);

}  // namespace vkt
