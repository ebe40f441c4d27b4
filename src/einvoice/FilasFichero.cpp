#include "einvoice/FilasFichero.h"

#include "platform/db/Conexion.h"

namespace vkt {

namespace {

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
    Fila.clear();
    if (!t.Conexion->LeerPrimeraFila(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                         .arg(Lista(t, Campos, QString(), QStringLiteral(", ")), t.Nombre,
                                              CondicionClave(t, Claves)),
                                     Valores, f))
        return false;
    for (int i = 0; i < Campos.size(); ++i) Fila.insert(Campos[i], f.value(i));
    return true;
}

void InsertarFila(const TablaFichero& t, const QStringList& Campos, const QVariantList& Valores) {
    if (Campos.size() != Valores.size())
        throw db::ErrorBD(QStringLiteral("Los campos y los valores de la fila no se corresponden"));
    QStringList marcas;
    for (int i = 0; i < Campos.size(); ++i) marcas << QStringLiteral("?");
    t.Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(t.Nombre, Lista(t, Campos, QString(), QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
               Valores);
}

int ActualizarFila(const TablaFichero& t, const QStringList& Campos, const QVariantList& Valores,
                   const QStringList& Claves, const QVariantList& ValoresClave) {
    if (Campos.size() != Valores.size())
        throw db::ErrorBD(QStringLiteral("Los campos y los valores de la fila no se corresponden"));
    return t.Ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(t.Nombre, Lista(t, Campos, QStringLiteral(" = ?"), QStringLiteral(", ")),
                               CondicionClave(t, Claves)),
                      Valores + ValoresClave);
}

}  // namespace vkt
