#pragma once
// A guard asked before every message and question of the message service
// (Avisos): when it returns a reason, the message is not shown and a question
// takes its proposed answer. The test programs set one that refuses any
// dialog while a database is inside a transaction.
#include <QString>

namespace vkt::ui {

using GuardaAvisos = QString (*)(const QString& linea1, const QString& linea2);
// nullptr: no guard.
void EstablecerGuardaAvisos(GuardaAvisos guarda);

}  // namespace vkt::ui
