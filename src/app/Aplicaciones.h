#pragma once
// The applications of the family and the company databases: the TAplicacion
// members BuscarAplicacion, AsignarAplicacion, LeerBasesdeDatos,
// SalidaBasedeDatos, LeerInstalacionBasedeDatos and ComprobarContrasenaBasedeDatos
// live in Aplicaciones.cpp; these are the pieces they share with their tests.
#include <QString>

namespace vkt {

class TAplicacion;

// The InterBase database name of an application's database on the database
// server (TipoServidor 0 or 1: Windows folders, 2: "/" folders); without a
// server, the local file of this machine. Empty when TipoServidor names no
// form.
QString NombreBaseInterBase(const TAplicacion& Aplicacion, const QString& Disco, const QString& Servidor,
                            const QString& Carpeta, const QString& Candidato, const QString& BD);

// The SQL Server database name of an application's database.
QString NombreBaseSQLServer(const TAplicacion& Aplicacion, const QString& Candidato, const QString& BD);

// TipoBDAplicacion of a slot for the database type it was found with.
int TipoBDRegistrado(const TAplicacion& Aplicacion, int TipoBDApli, bool EnlaceAlojado);

}  // namespace vkt
