#pragma once
// The table check and adaptation of a company database: the tables of the
// data dictionary are created where missing and brought into line with the
// field catalogue at every opening (TAplicacion::ChequeodeFicheros and
// TAplicacion::ChequeodeEstructura, declared in app/Aplicacion.h). Here: the
// column types of the catalogue's type codes and the statements that create
// a table, which the check and its tests share.
#include <QString>
#include <vector>

#include "app/Catalogos.h"

#include <QStringList>

namespace vkt::db {
class TConexion;
class TDialecto;
}

namespace vkt {

class TAplicacion;

// The column type of a catalogue field by its type code (TIP) and length on
// the dialect of the table's connection; empty for the codes that have no
// column (0, 16, above 17).
QString TipoColumnaCatalogo(const db::TDialecto& Dialecto, int Tipo, int Longitud, bool Clave);
// Whether a key column of that type code is declared NOT NULL.
bool ClaveNoNula(const db::TDialecto& Dialecto, int Tipo);

// The statements that create a table with the catalogue fields (names quoted
// by the dialect; fields without column left out), as the dialect writes
// them. ErrorBD for a text field without length or when no field has a
// column.
std::vector<QString> SentenciasCrearTabla(const db::TDialecto& Dialecto, const QString& Tabla,
                                          const std::vector<CampoCatalogo>& Campos);

// An index the table check keeps on a data file's table besides its key.
struct IndiceFichero {
    QString Nombre;
    QStringList Columnas;
    bool Unico = false;
};
// The indexes of the program's hot reads on the table of file `Numero`
// (the movement lines by article and date, the articles by name and by
// barcode, the delivery notes by their invoice), and the
// unique index of the club cards (one holder per card number): none for
// the other files, or when the catalogue fields lack one of the columns.
std::vector<IndiceFichero> IndicesLecturaFichero(const QString& Tabla, int Numero, const std::vector<CampoCatalogo>& Campos);
// Creates those of them that the database does not have yet; the key is
// left as it is. A unique index that the stored rows break (two members
// with one card, kept from before) is left out: the table opens as it was
// and the form's own check still guards new saves; the next check tries
// again.
void CrearIndicesLectura(db::TConexion& Conexion, const QString& Tabla, int Numero, const std::vector<CampoCatalogo>& Campos);
// Drops those that exist (before a change of one of their columns).
void BorrarIndicesLectura(db::TConexion& Conexion, const QString& Tabla, int Numero, const std::vector<CampoCatalogo>& Campos);

// Gives the table of data file `Numero` of the open company the key the
// catalogue names, when its stored key differs: the rows go to a work table
// with the catalogue structure, the table is made anew and takes them back,
// each copy checked by its row count. Every step can be run again after a cut
// (the work table is the copy while the data file's table is missing). True
// when the key was changed. ErrorBD on failure.
bool RehacerClaveFichero(TAplicacion& Aplicacion, int Numero);

}  // namespace vkt
