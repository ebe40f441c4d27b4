#pragma once
// Reference lookups of address and bank fields: the town and municipality of
// a postal code (file 45005 of the common users database), the province of a
// postal code (reference file 919, rows of type 1, the province being the
// postal code divided by 1000) and the name of a bank entity (reference file
// 913). A code that is not found gives an empty name; no message is shown.
// A reference file that cannot be read (its text file missing) finds nothing
// either: the lookups never throw.

#include <QString>

namespace vkt {

// Town name and municipality code of a postal code; empty and 0 when it is not
// found or when there is no common users database.
void NombreMunicipio(int CodigoPostal, int& Municipio, QString& Poblacion);

// Name of the province of a postal code (28001 gives province 28).
void NombreProvincia(int CodigoPostal, QString& Provincia);

// The town and the province of a postal code, as an address fills them in
// (empty when the code has none).
struct LugarPostal {
    QString Poblacion, Provincia;
};
LugarPostal PoblacionProvincia(int CodigoPostal);

// Name of a bank entity by its four-digit code.
void NombreEntidadBancaria(int Entidad, QString& Nombre);

// Records the town typed for a postal code in file 45005, so that later
// lookups find it: a municipality code 0 keeps the one already stored. Nothing
// is done without a common users database, for postal code 0 or for an empty
// town name. ErrorBD when the record cannot be written.
void GrabarMunicipio(int CodigoPostal, int Municipio, const QString& Poblacion);

}  // namespace vkt
