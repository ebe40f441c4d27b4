#pragma once
// Rows of a data file read and written by field name, with bound values, for
// the invoice processes that copy documents field by field.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "data/TablasFichero.h"

namespace vkt {

using ValoresFila = QHash<QString, QVariant>;

// "A = ? AND B = ?" over the fields named.
QString CondicionClave(const TablaFichero& t, const QStringList& Claves);
// The fields Campos of the row whose Claves equal Valores; false when none.
bool LeerFila(const TablaFichero& t, const QStringList& Campos, const QStringList& Claves, const QVariantList& Valores,
              ValoresFila& Fila);
// INSERT of the fields named with their values (same count).
void InsertarFila(const TablaFichero& t, const QStringList& Campos, const QVariantList& Valores);
// UPDATE of the fields named on the row of the key; the rows changed.
int ActualizarFila(const TablaFichero& t, const QStringList& Campos, const QVariantList& Valores,
                   const QStringList& Claves, const QVariantList& ValoresClave);

}  // namespace vkt
