/*
 * Turns a data file number and a list of field names into SQL, runs it on that file's table and
 * hands the rows back by name. LeerUna narrows Leer to one row, while the key conditions of
 * ExisteAsiento, Modificar and Borrar come from Igual. Nothing here opens or confirms a unit of
 * work: a caller whose statements must stand or fall together has to hold one itself.
 */
#include "accounting/LecturaContable.h"

#include "platform/db/DataSet.h"

namespace vkt::contab {

// Campos and Orden are split at bare commas, without trimming, and each piece goes through Col.
// Donde enters the statement as written, so its names and its number of "?" are the caller's
// responsibility.
std::vector<Fila> Leer(int Fichero, const QString& Campos, const QString& Donde, const QVariantList& v,
                       const QString& Orden) {
    const TablaFichero t = AbrirTablaFichero(Fichero);
    const QStringList nombres = Campos.split(QLatin1Char(','));
    QStringList cols;
    for (const QString& c : nombres) cols << t.Col(c);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), t.Nombre);
    if (!Donde.isEmpty()) sql += QStringLiteral(" WHERE ") + Donde;
    if (!Orden.isEmpty()) {
        QStringList o;
        for (const QString& c : Orden.split(QLatin1Char(','))) o << t.Col(c);
        sql += QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
    }
    std::vector<Fila> r;
    // nombres keeps the order of the SELECT list, which lets Fila find a value by the position of
    // its name.
    for (auto& f : t.Filas(sql, v)) r.push_back(Fila{nombres, f});
    return r;
}

Fila LeerUna(int Fichero, const QString& Campos, const QString& Donde, const QVariantList& v) {
    auto r = Leer(Fichero, Campos, Donde, v);
    // With no row, the empty Fila answers any name with an invalid QVariant, because indexOf gives
    // -1.
    return r.empty() ? Fila{} : r.front();
}

QString Igual(const TablaFichero& t, std::initializer_list<const char*> campos) {
    QStringList r;
    for (const char* c : campos) r << t.Col(QLatin1String(c)) + QStringLiteral(" = ?");
    return r.join(QStringLiteral(" AND "));
}

QString Referencia(const QString& Periodo, const QString& Serie, int Documento) {
    return Periodo + QLatin1Char('.') + Serie + QLatin1Char('.') + QString::number(Documento);
}

bool EnlaceAsiento(const Fila& Enlazado, QString& Periodo, QString& Serie, int& Documento, QString& Referencia) {
    if (Enlazado.E("DOCCON") == 0) return false;
    Periodo = Enlazado.T("PERCON");
    Serie = Enlazado.T("SERCON");
    Documento = Enlazado.E("DOCCON");
    // Qualified because the parameter Referencia hides the function.
    Referencia = vkt::contab::Referencia(Periodo, Serie, Documento);
    return true;
}

bool ExisteAsiento(const QString& Periodo, const QString& Serie, int Documento) {
    const TablaFichero cab = AbrirTablaFichero(8006);
    const auto f = cab.Filas(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(cab.Nombre, Igual(cab, {"EJE", "SER", "COD"})),
        {Periodo, Serie, Documento});
    return !f.empty() && f.front().value(0).toInt() > 0;
}

void Modificar(int Fichero, const QStringList& Campos, const QVariantList& Valores,
               std::initializer_list<const char*> CamposClave, const QVariantList& Clave) {
    const TablaFichero t = AbrirTablaFichero(Fichero);
    QStringList s;
    for (const QString& c : Campos) s << t.Col(c) + QStringLiteral(" = ?");
    // The marks of SET come before those of WHERE, so Valores must precede Clave.
    const int n = t.Ejecutar(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(t.Nombre, s.join(QStringLiteral(", ")), Igual(t, CamposClave)),
        Valores + Clave);
    // A document deleted meanwhile by another workstation: its run is undone.
    if (n == 0) throw db::ErrorBD(QStringLiteral("El registro ya no existe en el fichero %1").arg(Fichero));
}

void Borrar(int Fichero, std::initializer_list<const char*> CamposClave, const QVariantList& Clave) {
    const TablaFichero t = AbrirTablaFichero(Fichero);
    // Unlike in Modificar, finding no row is not an error.
    t.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.Nombre, Igual(t, CamposClave)), Clave);
}

}  // namespace vkt::contab
