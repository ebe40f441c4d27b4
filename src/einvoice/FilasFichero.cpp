/*
 * Builds parameterised SELECT, INSERT and UPDATE statements from a table and lists of field names,
 * and runs them on the table's connection with the values bound. Each operation takes its SQL from
 * Sentencia, which keeps finished texts in one map shared by them all and calls the builder passed
 * to it only when the map has no entry. Values travel by position, so their order must follow the
 * order of the names.
 */
#include "einvoice/FilasFichero.h"

#include "platform/db/Conexion.h"
#include "platform/db/Dialecto.h"

#include <QHash>
#include <functional>
#include <typeinfo>

namespace vkt {

namespace {

// The statements these helpers make, by table, columns and keys: a run that
// writes many documents builds each text once (the connection keeps the
// statement itself prepared by its text).
QString Sentencia(char clase, const TablaFichero& t, const QStringList& campos, const QStringList& claves,
                  const std::function<QString()>& construir) {
    static QHash<QString, QString> hechas;
    // The quoting of the names is the engine's.
    QString clave = QLatin1Char(clase) + QLatin1String(typeid(t.Conexion->Dialecto()).name()) + t.Nombre;
    // The control characters keep the lists apart: fields A, B with key C and field A with keys B,
    // C get different entries, though the plain names in a row would read alike.
    clave += QChar(1) + campos.join(QChar(2)) + QChar(1) + claves.join(QChar(2));
    if (const auto it = hechas.constFind(clave); it != hechas.constEnd()) return *it;
    // A full map is emptied whole; the cost is only that later calls build their texts again.
    if (hechas.size() > 4096) hechas.clear();
    const QString sql = construir();
    hechas.insert(clave, sql);
    return sql;
}

QString Lista(const TablaFichero& t, const QStringList& campos, const QString& sufijo, const QString& union_) {
    QStringList c;
    for (const QString& n : campos) c << t.Col(n) + sufijo;
    return c.join(union_);
}

}  // namespace

QString CondicionClave(const TablaFichero& t, const QStringList& Claves) {
    return Lista(t, Claves, QStringLiteral(" = ?"), QStringLiteral(" AND "));
}

bool LeerFila(const TablaFichero& t, const QStringList& Campos, const QStringList& Claves, const QVariantList& Valores,
              ValoresFila& Fila) {
    QVariantList f;
    // Emptied before the query, so after a false return no value of an earlier row is left.
    Fila.clear();
    const QString sql = Sentencia('S', t, Campos, Claves, [&] {
        // A single arg call fills the three places together, so a "%1" inside a name is not taken
        // for a place.
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(Lista(t, Campos, QString(), QStringLiteral(", ")), t.Nombre, CondicionClave(t, Claves));
    });
    if (!t.Conexion->LeerPrimeraFila(sql, Valores, f))
        return false;
    for (int i = 0; i < Campos.size(); ++i) Fila.insert(Campos[i], f.value(i));
    return true;
}

void InsertarFila(const TablaFichero& t, const QStringList& Campos, const QVariantList& Valores) {
    if (Campos.size() != Valores.size())
        throw db::ErrorBD(QStringLiteral("Los campos y los valores de la fila no se corresponden"));
    const QString sql = Sentencia('I', t, Campos, {}, [&] {
        QStringList marcas;
        for (int i = 0; i < Campos.size(); ++i) marcas << QStringLiteral("?");
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(t.Nombre, Lista(t, Campos, QString(), QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    });
    t.Ejecutar(sql, Valores);
}

int ActualizarFila(const TablaFichero& t, const QStringList& Campos, const QVariantList& Valores,
                   const QStringList& Claves, const QVariantList& ValoresClave) {
    if (Campos.size() != Valores.size())
        throw db::ErrorBD(QStringLiteral("Los campos y los valores de la fila no se corresponden"));
    const QString sql = Sentencia('U', t, Campos, Claves, [&] {
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(t.Nombre, Lista(t, Campos, QStringLiteral(" = ?"), QStringLiteral(", ")), CondicionClave(t, Claves));
    });
    // The SET markers stand before the WHERE markers, so the key values go last: fields A, B and
    // key C bind as A, B, C.
    return t.Ejecutar(sql, Valores + ValoresClave);
}

}  // namespace vkt
