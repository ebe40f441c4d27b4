#pragma once
// Which databases this process holds inside a transaction right now.
#include <QStringList>

namespace vkt::db {

// The databases (TConexion::Base) of the live connections that are inside a
// transaction begun on the calling thread, the workstation's temporary
// stores left out.
QStringList BasesEnTransaccion();

}  // namespace vkt::db
