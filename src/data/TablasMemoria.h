#pragma once
// Work-table specifications: the short text that declares the columns and key
// of a work table, such as "I_COD*,S60_NOM" or "I_ALM*,S20_LOTE*,R_EXI".
//
// Items are separated by ","; empty items are ignored. An item is a head, "_",
// the field name and an optional "*" that makes the field a key field. The
// head's first letter gives the type: "I" integer, "S" text of the length
// written after the letter, "R" double, "M" memo; any other letter (lower
// case included) gives no field. The name is the text between the first and
// the second "_" of the item.

#include "platform/db/TablaMemoria.h"

#include <memory>

namespace vkt {

struct EspecificacionTabla {
    std::vector<db::DefCampo> Campos;  // in the order of the specification
    QStringList Claves;                // the key fields, in order
    QString IndiceClave() const { return Claves.join(QLatin1Char(';')); }  // "TIP;COD"
};

// Parses a specification. ErrorBD for a key that names no field (its item had
// another letter), a field without name, a repeated field or a text length
// that is not a number.
EspecificacionTabla AnalizarEspecificacion(const QString& Definicion);

// An in-memory table with the fields of the specification and one unnamed
// primary unique index over its key fields (none when there is no key field),
// returned closed and empty. A non-empty `Nombre` names it: ErrorBD when a live
// table already has that name (it is free again once the table is destroyed).
std::unique_ptr<db::TTablaMemoria> CrearTablaMemoria(const QString& Nombre, const QString& Definicion);

}  // namespace vkt
