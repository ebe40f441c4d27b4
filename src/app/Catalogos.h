#pragma once
// The data dictionary on disk: reading the catalogue files of an application
// (one record per line, items separated by "ÿ", Windows-1252) and making the
// shipped catalogue of this program from its sources under catalog/.
//
// Sources: one file per data file (or group), catalog/ficheros/NNNNN.tsv,
// UTF-8, items separated by tabs; a line "F" with the items of the file
// catalogue, lines "C" with those of the field catalogue, "#" comments. A file
// number above 1000 belongs to another application of the family (number div
// 1000 is its slot, number mod 1000 its file), which gets a catalogue of its
// own.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace vkt::db {
class TTablaMemoria;
}

namespace vkt {

// Items of the file catalogue "_F" and of the field catalogue "_C".
inline constexpr int ElementosCatalogoFicheros = 11;
inline constexpr int ElementosCatalogoCampos = 17;

// The lines of a catalogue file, decoded, without line ends and without empty
// lines. False when the file does not exist.
bool LeerLineasCatalogo(const QString& ruta, QStringList& Lineas);

// One field of a data file as the table check reads it from the field dataset.
struct CampoCatalogo {
    int Orden = 0;
    QString Campo;   // CAM
    int Tipo = 0;    // TIP
    int Longitud = 0;
    bool Clave = false;
};

// The fields of every file of a field dataset (FIC, ORD, CAM, TIP, LON, CLA),
// by file number, each list in ORD order.
std::map<int, std::vector<CampoCatalogo>> CamposPorFichero(db::TTablaMemoria& Campos);

// The shipped catalogue made from the sources: for each application, its
// file and field catalogues in Raiz + "/" + code + "/CONFIG/" (code + "_F.VKT",
// code + "_C.VKT"), written whole or not at all. ErrorBD naming the source
// file and line for anything inconsistent (see ComprobarFuentesCatalogo).
// Returns the files written.
QStringList GenerarCatalogos(const QString& Fuentes, const QString& Raiz);

// The faults of the sources, one text per fault (empty when none): a file
// without its "F" line or with two, a number that differs from the source's
// name, a number used twice, field lines of another file, orders that do not
// run 1, 2, 3..., field codes that are empty, longer than 6 characters, not
// upper-case letters, digits and "_" or repeated, unknown type codes, texts
// without length, key fields that do not lead, a file without key, flags
// other than "*" or empty, texts longer than their catalogue column or
// outside the code page.
QStringList ComprobarFuentesCatalogo(const QString& Fuentes);

}  // namespace vkt
