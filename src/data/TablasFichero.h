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
