/*
 * Composes a grid's SELECT from its column names, together with the values bound to its question
 * marks. Plain names are read from the grid's own table, while names with underscores are split by
 * DescomponerEnlace and read from a left-joined table. ComponerConsultaRejilla returns the pieces
 * as lines in SQL order, leaving two empty ones where a condition, such as CondicionRejilla
 * builds, and a filter fit. Each line carries its own parameters, so text and values stay in step
 * when Sql and Parametros walk the lines.
 */
#include "recordbar/ConsultasRejilla.h"

#include <QSet>

#include "data/Textos.h"

namespace vkt {

QString ConsultaRejilla::Sql() const {
    QStringList t;
    for (const LineaSQL& l : Lineas)
        if (!l.Texto.isEmpty()) t << l.Texto;
    return t.join(QLatin1Char('\n'));
}

// Lines with empty text are not skipped here as they are in Sql, so such a line must hold no
// parameters or the later values would shift.
QVariantList ConsultaRejilla::Parametros() const {
    QVariantList p;
    for (const LineaSQL& l : Lineas) p += l.Parametros;
    return p;
}

// Keeps the empty lines, so an index here is the same index in Lineas.
QStringList ConsultaRejilla::Textos() const {
    QStringList t;
    for (const LineaSQL& l : Lineas) t << l.Texto;
    return t;
}

// "NOM_12_CLI" gives name NOM, file 12 and the single link CLI. Without an underscore the outputs
// are left untouched.
bool DescomponerEnlace(const QString& FieldName, QString& Nombre, int& Fichero, QStringList& Items) {
    if (!FieldName.contains(QLatin1Char('_'))) return false;
    const QStringList partes = FieldName.split(QLatin1Char('_'));
    Nombre = partes.value(0);
    Fichero = ValorEntero(partes.value(1));
    Items = partes.mid(2);
    return true;
}

namespace {

QString Q(const EntornoRejilla& e, const QString& tabla) { return e.SepFicheros + tabla + e.SepFicheros; }
QString L(const EntornoRejilla& e, int fichero) {
    return e.SepFicheros + e.BDatos + NumeroConCeros(fichero, 3) + e.SepFicheros;
}

}  // namespace

QString PrefijoRejilla(const QStringList& Columnas, const EntornoRejilla& Entorno) {
    // Any linked column means a join: every name of the bar's table is then
    // qualified, or the engines find the key names of both tables ambiguous.
    for (const QString& c : Columnas)
        if (c.contains(QLatin1Char('_'))) return Entorno.BDatos + NumeroConCeros(Entorno.Fichero, 3) + ".";
    return QString();
}

// Null becomes empty text or zero, still a valid variant, so the key keeps its condition; other
// types give an invalid one, which CondicionRejilla skips.
QVariant ValorCondicion(const QVariant& Valor, db::TipoDato Tipo) {
    switch (Tipo) {
    case db::TipoDato::Texto:
    case db::TipoDato::Memo: return db::EsValorNulo(Valor) ? QString() : Valor.toString();
    case db::TipoDato::Entero:
    case db::TipoDato::EnteroLargo: return QVariant(qlonglong(db::EsValorNulo(Valor) ? 0 : Valor.toLongLong()));
    case db::TipoDato::Real:
    case db::TipoDato::Decimal: return QVariant(db::EsValorNulo(Valor) ? 0.0 : Valor.toDouble());
    default: return QVariant();
    }
}

LineaSQL CondicionRejilla(const std::vector<CondicionClave>& Claves, const QString& Prefijo) {
    LineaSQL l;
    for (const CondicionClave& c : Claves) {
        const QVariant v = ValorCondicion(c.Valor, c.Tipo);
        if (!v.isValid()) continue;  // a type that takes no condition
        // WHERE depends on the text being empty, not on the key's position, so skipping the first
        // key still gives a well-formed clause.
        l.Texto += (l.Texto.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral(" AND ")) + Prefijo + c.Campo + "=?";
        l.Parametros << v;
    }
    return l;
}

ConsultaRejilla ComponerConsultaRejilla(const QStringList& Columnas, int ColumnaOrdenacion, bool Descendente,
                                        const EntornoRejilla& e) {
    const QString qt = Q(e, e.Tabla);
    LineaSQL select;
    select.Texto = QStringLiteral("SELECT ");
    QSet<QString> vistos;
    for (const QString& c : Columnas) {
        if (c.contains(QLatin1Char('_')) || vistos.contains(c)) continue;
        vistos.insert(c);
        select.Texto += qt + "." + c + ", ";
    }
    // Keys the grid does not show are selected too, so each row can be identified.
    for (const QString& k : e.Claves) {
        if (Columnas.contains(k)) continue;
        select.Texto += qt + "." + k + ", ";
    }
    // Drops the last ", ", which relies on at least one plain column or key having been added.
    select.Texto.chop(2);

    std::vector<LineaSQL> uniones;
    std::vector<int> unidos;
    for (const QString& c : Columnas) {
        QString nombre;
        int fichero = 0;
        QStringList items;
        if (!DescomponerEnlace(c, nombre, fichero, items)) continue;
        if (fichero <= 0 || fichero >= 1000)
            throw db::ErrorBD(QStringLiteral("Columna enlazada sin fichero válido: ") + c);
        if (items.isEmpty()) throw db::ErrorBD(QStringLiteral("Columna enlazada sin campos de enlace: ") + c);
        select.Texto += "," + L(e, fichero) + "." + nombre + " AS " + c;
        // A file is joined once, on the links of its first column; later columns only add their
        // field.
        if (std::find(unidos.begin(), unidos.end(), fichero) != unidos.end()) continue;
        if (unidos.size() == 10) throw db::ErrorBD(QStringLiteral("La rejilla enlaza más de 10 ficheros"));
        unidos.push_back(fichero);
        const QStringList claves = e.ClavesFichero ? e.ClavesFichero(fichero) : QStringList();
        LineaSQL u;
        u.Texto = "LEFT JOIN " + L(e, fichero) + " ON ";
        for (int i = 0; i < items.size(); ++i) {
            // Links pair with the file's keys by position: fewer links than keys are accepted,
            // more are refused.
            if (i >= claves.size())
                throw db::ErrorBD(QStringLiteral("La columna ") + c + QStringLiteral(" tiene más enlaces que claves"));
            const QString& item = items[i];
            QString valor;
            // The first character picks the source: "0A1" binds the constant A1, "1COD" binds what
            // ValorEntrada returns for COD, and anything else is a field of the grid's table.
            if (item.startsWith(QLatin1Char('0'))) {
                valor = QStringLiteral("?");
                u.Parametros << item.mid(1);
            } else if (item.startsWith(QLatin1Char('1'))) {
                valor = QStringLiteral("?");
                const QVariant v = e.ValorEntrada ? e.ValorEntrada(item.mid(1)) : QVariant();
                u.Parametros << (db::EsValorNulo(v) ? QString() : v.toString());
            } else {
                valor = qt + "." + item;
            }
            u.Texto += (i ? QStringLiteral(" AND ") : QString()) + L(e, fichero) + "." + claves[i] + "=" + valor;
        }
        uniones.push_back(u);
    }
    select.Texto += " FROM " + qt;

    LineaSQL orden;
    // An index outside the columns, such as -1, leaves this line empty and the query unordered.
    if (ColumnaOrdenacion >= 0 && ColumnaOrdenacion < Columnas.size()) {
        const QString& c = Columnas[ColumnaOrdenacion];
        QString nombre;
        int fichero = 0;
        QStringList items;
        if (DescomponerEnlace(c, nombre, fichero, items))
            orden.Texto = "ORDER BY " + L(e, fichero) + "." + nombre;
        else
            orden.Texto = "ORDER BY " + PrefijoRejilla(Columnas, e) + c;
        if (Descendente) orden.Texto += " DESC";
    }

    ConsultaRejilla r;
    r.Lineas.push_back(select);
    for (const LineaSQL& u : uniones) r.Lineas.push_back(u);
    r.Lineas.push_back(LineaSQL{});  // condition
    r.Lineas.push_back(LineaSQL{});  // filter
    r.Lineas.push_back(orden);
    return r;
}

}  // namespace vkt
