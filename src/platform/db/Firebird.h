#pragma once
// Firebird through its client library (libfbclient): the Qt SQL driver that
// TConexion uses for Firebird databases (Firebird.cpp), and the creation, copy
// and restore of databases through the engine (FirebirdServicios.cpp).
//
// A database is named the way Firebird names it: an absolute path opens the
// file with the embedded engine (no server needed); "host:path" or
// "host/port:path" talks to a server. Embedded names must be absolute paths, so
// that a bare name is never resolved through the aliases of the system's
// configuration.
//
// The driver speaks UTF8 and SQL dialect 3. Outside an explicit transaction
// every statement runs in its own read-committed transaction that is committed
// as soon as the statement has run (for a SELECT, when its rows have been read
// or the query is finished), so a prepared statement can be executed again and
// again and always sees committed data. Values come back as: texts as QString
// (trailing blanks kept), text blobs as QString, binary blobs as QByteArray,
// NUMERIC/DECIMAL as the nearest double, SMALLINT/INTEGER as int, BIGINT as
// qlonglong. Conflicting writes fail at once (no lock wait); structure changes
// wait up to 10 seconds for the locks they need.

#include <QString>

class QSqlDriver;

namespace vkt::db {

// True when the name addresses a server ("host:path", "host/port:path",
// "inet://...") rather than a file opened by the embedded engine.
bool EsBaseServidorFirebird(const QString& base);

// ErrorBD unless `base` is an acceptable database name: a server name, or an
// absolute path for the embedded engine.
void ComprobarBaseFirebird(const QString& base);

// Creates a new, empty database (UTF8, dialect 3, 8 KB pages), embedded or
// through a server. ErrorBD with the engine's message when it cannot be
// created; an existing database is never overwritten.
void CrearBaseFirebird(const QString& base, const QString& usuario, const QString& clave);

// A consistent copy of a database made by the engine itself (its backup
// format) through the services manager that serves the database, written to
// the local file `fichero` (replaced only when the copy is complete). For a
// server the copy travels through the connection. ErrorBD on failure.
void CopiarBaseFirebird(const QString& base, const QString& usuario, const QString& clave, const QString& fichero);

// Puts a copy made by CopiarBaseFirebird back into `base` through the engine,
// replacing the database (which nobody may have open). ErrorBD with the
// engine's complaint on failure.
void RestaurarBaseFirebird(const QString& fichero, const QString& base, const QString& usuario, const QString& clave);

class ErrorBD;

// The embedded engine refused to open a database file that another program
// holds open (its own engine, or a server, has the file locked): the error of
// opening a connection, not of a statement.
bool EsBaseRetenida(const ErrorBD& Error);

// A new instance of the Firebird driver, for QSqlDatabase::addDatabase(driver, name).
QSqlDriver* CrearDriverFirebird();

}  // namespace vkt::db
