#pragma once
// Key search on the table object of a record bar. Before a new master record
// is saved the bar checks on its own table whether another workstation has
// saved the key meanwhile; a desktop bar also positions its table on the
// record before changing or deleting it there. The number at the end of each
// name is the number of key values.
//
// Desktop family (BDE): the given table's cursor moves to the row found (and
// stays put when none is); the file's slot is not touched.
// Server families (IB, SQLServer): the record is read with the given table's
// connection and table, and becomes the record last read of the file (its
// slot's read query), so the field readers read the bar's record afterwards.
// A file that cannot be opened gives false; engine errors reach the caller.

#include <QVariant>
#include <QVariantList>

#include "platform/db/TablaBD.h"

namespace vkt {

bool BuscarClaveTablaBDE(db::TTablaBD& Tabla, int NumeroFichero, const QVariantList& Claves);
bool BuscarClaveTablaIB(db::TTablaBD& Tabla, int NumeroFichero, const QVariantList& Claves);
bool BuscarClaveTablaSQLServer(db::TTablaBD& Tabla, int NumeroFichero, const QVariantList& Claves);

bool BuscarClaveTablaBDE1(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1);
bool BuscarClaveTablaBDE2(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2);
bool BuscarClaveTablaBDE3(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2,
                          const QVariant& Clave3);
bool BuscarClaveTablaBDE4(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2,
                          const QVariant& Clave3, const QVariant& Clave4);
bool BuscarClaveTablaBDE5(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2,
                          const QVariant& Clave3, const QVariant& Clave4, const QVariant& Clave5);
bool BuscarClaveTablaBDE6(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2,
                          const QVariant& Clave3, const QVariant& Clave4, const QVariant& Clave5,
                          const QVariant& Clave6);

bool BuscarClaveTablaIB1(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1);
bool BuscarClaveTablaIB2(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2);
bool BuscarClaveTablaIB3(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2,
                         const QVariant& Clave3);
bool BuscarClaveTablaIB4(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2,
                         const QVariant& Clave3, const QVariant& Clave4);
bool BuscarClaveTablaIB5(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2,
                         const QVariant& Clave3, const QVariant& Clave4, const QVariant& Clave5);
bool BuscarClaveTablaIB6(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1, const QVariant& Clave2,
                         const QVariant& Clave3, const QVariant& Clave4, const QVariant& Clave5,
                         const QVariant& Clave6);

bool BuscarClaveTablaSQLServer1(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1);
bool BuscarClaveTablaSQLServer2(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1,
                                const QVariant& Clave2);
bool BuscarClaveTablaSQLServer3(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1,
                                const QVariant& Clave2, const QVariant& Clave3);
bool BuscarClaveTablaSQLServer4(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1,
                                const QVariant& Clave2, const QVariant& Clave3, const QVariant& Clave4);
bool BuscarClaveTablaSQLServer5(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1,
                                const QVariant& Clave2, const QVariant& Clave3, const QVariant& Clave4,
                                const QVariant& Clave5);
bool BuscarClaveTablaSQLServer6(db::TTablaBD& Tabla, int NumeroFichero, const QVariant& Clave1,
                                const QVariant& Clave2, const QVariant& Clave3, const QVariant& Clave4,
                                const QVariant& Clave5, const QVariant& Clave6);

}  // namespace vkt
