#pragma once
// What the shop forms share: whether the shop is on for them, their
// connection from the program parameters, and the synchronisation of a local
// table of shop objects (categories, features, values) with the ids the shop
// lists.
#include <QString>
#include <functional>
#include <memory>

#include "shop/Prestashop.h"

namespace vkt {

// The shop is on for the shop maintenance forms: shop platform 1 with
// automatic upload.
bool TiendaActivaFormularios();

// Whether the shop's key may travel as the parameters say: always over
// HTTPS; over plain HTTP only when the installation settings hold
// "TIENDASINCIFRAR=*". A refusal is shown ("La conexión con la tienda online
// no está cifrada (HTTP)") and gives false.
bool ConexionTiendaPermitida();

// The connection of the shop forms from the program parameters: HTTPS unless
// the plain-HTTP flag is set, the key from the protected parameters, the
// given language; nullptr when the address or the key is missing, or when
// ConexionTiendaPermitida refuses it (its message shown).
std::unique_ptr<shop::TPrestashop> ConexionTiendaParametros(int Idioma);

// One local table of shop objects. Its records are read whole (those marked
// deleted too) before any is changed.
struct TablaSincronizada {
    int Fichero = 0;
    QString Claves;        // the key fields, "COD" or "CAR,COD"
    QString CampoId;       // the field holding the shop id
    QString Condicion;     // the records walked; empty all
    QString TextoActualizar;  // progress line before the record's name
    // Reads the shop object of an id: its status (Error, HTTP status), name.
    struct Lectura {
        int Error = 0;
        int EstadoHttp = 0;
        QString Nombre;
        bool Admitido = true;  // false: the shop object is not this table's
    };
    std::function<Lectura(int Id)> Leer;
    // The key of a new record (values joined by U+00FF); empty on failure.
    std::function<QString()> NuevaClave;
    QString TextoCrear;    // progress line before the new object's name; empty none
    bool Anadir = true;    // false: the listed ids are not added nor shown again
};

// Walks the local records: a record without shop id, or whose object the shop
// answers "not found", is marked deleted; another failure stops the walk with
// the error flag. Then each listed id missing locally is added, and a record
// marked deleted whose id the shop lists again is shown again. True when no
// error occurred. The failure marker as list sets the error flag and touches
// nothing.
bool SincronizarTabla(const shop::ArrayOfInteger& Ids, const TablaSincronizada& Tabla);

}  // namespace vkt
