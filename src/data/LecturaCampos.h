#pragma once
// Finding a record by fields named at run time: the names in a text
// ("CODBAR", "ANO,SER,NUMPRO" or "ANO;SER;NUMPRO"), their values in a value
// list (items separated by "ÿ", a trailing separator optional).
//
// Each value text is converted by the type of the field it is compared with:
// texts unchanged; integers by ValorEntero (0 when empty or not a number);
// reals and decimals read as decimal numbers ("." or the workstation's
// decimal mark), ErrorBD when the text is not a number. A field of any other
// type gives no condition. A name the searched table lacks is an ErrorBD.
// A list holds at most 10 names.

#include <QString>

#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"

namespace vkt {

// Reads the first record of file NumeroFichero whose listed fields equal the
// values; true when found, and it is then the record last read of the file
// (LeerCampoFichero reads its fields). Names are cut at the commas first,
// then at the semicolons; with one name the whole value text is its value.
// In-memory reference files take the names separated by ";" only; temporary
// files go to LeerRegistroTextoSqlIte. A file that cannot be opened gives
// false. On the server kinds the read query of the file is replaced (empty
// after a miss); on the others a miss leaves the record last read as it was.
bool LeerRegistroTexto(int NumeroFichero, const QString& Indice, const QString& Valores);

// The same search on a table object the caller holds. The desktop variant
// moves the cursor of Tabla (a miss leaves it where it was) and does not use
// the open-file table; the server variants replace the read query of file
// NumeroFichero with one run on the connection of Tabla, over its table.
bool LeerRegistroTextoTablaBDE(db::TTablaBD& Tabla, const QString& Indice, const QString& Valores);
bool LeerRegistroTextoTablaIB(db::TTablaBD& Tabla, int NumeroFichero, const QString& Indice, const QString& Valores);
bool LeerRegistroTextoTablaSQLServer(db::TTablaBD& Tabla, int NumeroFichero, const QString& Indice,
                                     const QString& Valores);

// Positions an indexed in-memory table on the row whose leading fields of the
// current index equal the values (1 to 10 of them, each converted by the type
// of its index field); false, and the table untouched, otherwise.
bool LocalizarValores(db::TTablaMemoria& DataSet, const QString& Valores);

// Positions any dataset on the first row, in its current order, whose fields
// named in Campos (comma-separated, 1 to 10) equal the values; exact and
// case-sensitive. False, and the cursor where it was, otherwise.
bool AsignarCamposTexto(db::TDataSet& DataSet, const QString& Campos, const QString& Valores);

}  // namespace vkt
