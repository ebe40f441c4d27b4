#pragma once
// What the dialects answer when a table is rebuilt under its own name: the
// statement that gives a table another name, and the select item that numbers
// its rows. Code above platform/db asks these of the connection's dialect.
#include <QString>

namespace vkt::db {

class TDialecto;

// The table `de` takes the name `a` (ErrorBD where the engine cannot).
QString RenombrarTabla(const TDialecto& Dialecto, const QString& de, const QString& a);
// A select item on a table giving each of its rows a number of its own
// (empty where the engine keeps none).
QString NumeroFila(const TDialecto& Dialecto);

}  // namespace vkt::db
