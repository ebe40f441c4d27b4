#pragma once
// The storage kind of a data file and of an installation. An installation's
// database type `TipoBD` names the kind of its company files (1 or 11 desktop
// tables, 2 or 12 InterBase on Firebird, 3 or 13 SQL Server) and, above 10,
// keeps its temporary files in the workstation's SQLite store. Every answer
// that depends on the database type is derived here and nowhere else; the
// dialect of each kind (platform/db/Dialecto.h) answers what its engine does.

#include <optional>

namespace vkt::db {

enum MotorFichero : int { MfInterBase = 0, MfParadox = 1, MfMemoria = 2, MfSQLServer = 3, MfSqlIte = 10 };

// The kind of the company files of a database type; none for a type without
// a company database connection (0, 4, ...).
std::optional<MotorFichero> MotorDeTipoBD(int TipoBD);
// Whether the temporary files of a database type live in the SQLite store.
bool TemporalesSqlIte(int TipoBD);
// The database type of a kind of company files (MfParadox, MfInterBase or
// MfSQLServer), with or without the SQLite store; 0 for any other kind.
int TipoBDDe(MotorFichero Motor, bool ConTemporalesSqlIte);

}  // namespace vkt::db
