#pragma once
// The in-memory reference files 900 to 940 (months, contract types, bank
// entities, countries, provinces, street types, yearly tables, the list of
// company databases...), built by TAplicacion::CrearFichero900 when each is
// first opened, from the text files of the utilities folder
// (DiscoPrograma + RutaRaiz + "\VKTUTIL\FICHEROS\") and, for file 921, from
// the "BD" lines of the settings files of every application of the family.
#include <QString>

namespace vkt {

class TAplicacion;

// Hands the builder to the open-file table (Servicios.CrearFichero900).
void InstalarFicheros900(TAplicacion& Aplicacion);

// The table name and work-table specification of a reference file; false for
// a number without a table.
bool EspecificacionFichero900(int NumeroFichero, QString& Nombre, QString& Especificacion);

}  // namespace vkt
