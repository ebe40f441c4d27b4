// The SQL statement of a listing: the columns of its design, the conditions
// of its filter (every value bound), the order it was asked for and the joins
// of the linked files whose names it shows. The layout is in Informe.cpp.
#include "reporting/Informe.h"

#include "app/Aplicacion.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaBD.h"

namespace vkt {

namespace {

// Three digits are the width that the table names and aliases below count on: 7 gives "007".
QString Ceros3(int n) { return NumeroConCeros(n, 3); }

// The working state of one statement. ComponerSQL fills M, P, Q, sep and columnas first, because
// Campo, T and Enlace read them; the select list, the joins and the two counters then grow through
// all its steps, so a file joined for a condition is not joined again for the ordering or for a
// linked name.
struct Compositor {
    explicit Compositor(TAplicacion& a) : app(a) {}
    TAplicacion& app;
    QString sep, M, P, Q;
    std::vector<db::DefColumna> columnas;
    QStringList seleccion;   // items of the select list
    QStringList nombresSel;  // their names (plain field or alias) for repeats
    QStringList joins;
    QList<int> ficherosUnidos;
    QStringList enlacesVistos;
    int terminosEnlazados = 0;

    // The quoted table name of file f, with the application part dropped: with P "EMP", both 12
    // and 2012 give EMP012 between the delimiters.
    QString T(int f) const { return sep + P + Ceros3(f % 1000) + sep; }

    // Opens file f and describes its table. AbrirFicheroAplicacion answers true on failure, and a
    // slot below 1 counts as failure too. A dataset that is not a database table throws, since it
    // cannot take part in a join.
    DescripcionFicheroConsulta Abrir(int f) {
        int slot = 0;
        if (app.AbrirFicheroAplicacion(f, slot) || slot < 1)
            throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(f));
        auto* t = dynamic_cast<db::TTablaBD*>(app.DataSetDeSlot(slot));
        if (!t) throw db::ErrorBD(QStringLiteral("El fichero %1 no se puede consultar con SQL").arg(f));
        return {t->Tabla(), t->Columnas(), app.Claves[slot].split(QLatin1Char(';'), Qt::SkipEmptyParts)};
    }

    // The pointer returned points into cs, so it must not outlive that vector; Enlace copies the
    // definition out for this reason.
    static const db::DefColumna* Columna(const std::vector<db::DefColumna>& cs, const QString& n) {
        for (const auto& c : cs)
            if (c.Nombre.compare(n, Qt::CaseInsensitive) == 0) return &c;
        return nullptr;
    }

    // Names cannot be bound as values, so a field of the listed file goes into the SQL text only
    // after it is found among its columns. The result is trimmed and in upper case, which lets
    // Seleccionar recognise repeats by plain comparison.
    QString Campo(const QString& nombre) const {
        const QString n = nombre.trimmed().toUpper();
        if (!Columna(columnas, n))
            throw db::ErrorBD(QStringLiteral("%1 no es un campo del fichero %2").arg(nombre, M));
        return n;
    }

    // A repeated name is dropped before the limit is checked, so it never throws; the 201st
    // different name does.
    void Seleccionar(const QString& item, const QString& nombre) {
        if (nombresSel.contains(nombre)) return;
        if (nombresSel.size() >= 200) throw db::ErrorBD(QStringLiteral("Demasiadas columnas en el listado"));
        seleccion << item;
        nombresSel << nombre;
    }

    // A linked term "FIELD_f_KEY1_KEY2...": the join of file f (the first
    // time), the qualified column and its definition.
    QString Enlace(const QString& termino, db::DefColumna& def) {
        // Between 2 and 11 parts: the field, the file number and up to nine key fields. With P
        // "EMP", "NOM_12_CODCLI" returns EMP012.NOM and joins EMP012 on its first key being equal
        // to CODCLI of the listed file.
        const QStringList partes = termino.split(QLatin1Char('_'));
        if (partes.size() < 2 || partes.size() > 11)
            throw db::ErrorBD(QStringLiteral("Campo enlazado no válido: %1").arg(termino));
        bool ok = false;
        const int f = partes[1].toInt(&ok);
        if (!ok || f <= 0) throw db::ErrorBD(QStringLiteral("Campo enlazado no válido: %1").arg(termino));
        // Counts terms and not files, so a term used both in a condition and in the ordering
        // counts twice.
        if (++terminosEnlazados > 20) throw db::ErrorBD(QStringLiteral("Demasiados campos enlazados en el listado"));
        const DescripcionFicheroConsulta d = Abrir(f);
        const db::DefColumna* c = Columna(d.Columnas, partes[0]);
        if (!c) throw db::ErrorBD(QStringLiteral("%1 no es un campo del fichero %2").arg(partes[0], d.Tabla));
        def = *c;
        // Only the first term that brings keys writes the join of a file; later terms reuse it,
        // and a term without keys adds none.
        if (!ficherosUnidos.contains(f % 1000) && partes.size() > 2) {
            if (partes.size() - 2 > d.Claves.size())
                throw db::ErrorBD(QStringLiteral("Campo enlazado no válido: %1").arg(termino));
            QString j = QStringLiteral("LEFT JOIN ") + T(f) + QStringLiteral(" ON ");
            // Parts from the third on pair by position with the keys of the linked file, which is
            // why there cannot be more parts than keys.
            for (int k = 2; k < partes.size(); ++k) {
                if (k > 2) j += QStringLiteral(" AND ");
                j += T(f) + QLatin1Char('.') + d.Claves[k - 2] + QLatin1Char('=') + sep + M + sep + QLatin1Char('.') +
                     Campo(partes[k]);
            }
            Unir(f, j);
        }
        return T(f) + QLatin1Char('.') + c->Nombre;
    }

    // Both sources of joins, the terms and the linked columns of the design, end here, so the
    // limit of 20 files holds for the two together.
    void Unir(int f, const QString& linea) {
        if (ficherosUnidos.size() >= 20) throw db::ErrorBD(QStringLiteral("Demasiados ficheros enlazados en el listado"));
        ficherosUnidos << f % 1000;
        joins << linea;
    }
};

}  // namespace

SentenciaListado TInforme::ComponerSQL(const QString& Indice) {
    Preparar();
    TAplicacion& app = App();
    int slot = 0;
    if (app.AbrirFicheroAplicacion(Fichero + NumAplicacion * 1000, slot) || slot < 1)
        throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(Fichero));
    asignado_ = slot;
    // The storage kind of the listed file, where the listing differs by kind.
    EsParadox = app.EsParadox(Fichero + NumAplicacion * 1000, slot);
    auto* tabla = dynamic_cast<db::TTablaBD*>(app.DataSetDeSlot(slot));
    if (!tabla) throw db::ErrorBD(QStringLiteral("El fichero %1 no se puede consultar con SQL").arg(Fichero));

    Compositor c(app);
    // Table names are quoted as the dialect of the file's connection quotes
    // them in composed statements (desktop tables) or go bare.
    c.sep = tabla->Conexion().Dialecto().DelimitadorTabla();
    c.M = tabla->Tabla();
    c.columnas = tabla->Columnas();
    // The prefix is the table name less its three final digits: "EMP005" leaves "EMP". Without
    // BDatos both prefix and qualifier are empty and the columns of the listed file are written
    // bare.
    c.P = app.BDatos.isEmpty() ? QString() : c.M.left(c.M.size() - 3);
    c.Q = app.BDatos.isEmpty() ? QString() : c.sep + c.M + c.sep + QLatin1Char('.');

    SentenciaListado s;
    // 1. Plain fields of the design.
    for (int i = 1; i <= NumeroColumnas(); ++i) {
        if (MarcaEntero(i, 1) != 1) continue;
        const QString f = c.Campo(MarcaTexto(i, 4));
        c.Seleccionar(c.Q + f, f);
    }
    // 2. Conditions, every value bound.
    QStringList condiciones;
    for (const QString& linea : Filtrado) {
        if (linea.trimmed().isEmpty()) continue;
        // The callback resolves the linked terms found in the line, so translating a condition can
        // also add a join and note the column as seen.
        const CondicionSQL cond = TraducirCondicion(
            linea, c.columnas, c.Q, [&c](const QString& texto, QString& columna, db::DefColumna& def) {
                columna = c.Enlace(texto, def);
                c.enlacesVistos << columna;
                return true;
            });
        // The conditions are joined by AND, which binds tighter than OR: without the parentheses,
        // "a OR b" followed by "c" would read as a OR (b AND c).
        condiciones << (cond.TieneOr ? QLatin1Char('(') + cond.Sql + QLatin1Char(')') : cond.Sql);
        s.Parametros << cond.Parametros;
    }
    // 3. Ordering.
    QStringList orden;
    for (const QString& bruto : Indice.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = bruto.trimmed();
        // An underscore marks a linked term; an item without one must be a field of the listed
        // file.
        if (item.contains(QLatin1Char('_'))) {
            db::DefColumna def;
            const QString col = c.Enlace(item.toUpper(), def);
            if (!c.enlacesVistos.contains(col)) {
                const QStringList partes = item.toUpper().split(QLatin1Char('_'));
                const QString alias = c.P + Ceros3(partes[1].toInt() % 1000) + def.Nombre;
                // The alias puts prefix, file number and field together, as in EMP012NOM, the same
                // form step 4 uses, so a column wanted by both is selected once.
                c.Seleccionar(col + QStringLiteral(" AS ") + alias, alias);
                c.enlacesVistos << col;
            }
            orden << col;
        } else {
            const QString f = c.Campo(item);
            c.Seleccionar(c.Q + f, f);
            orden << c.Q + f;
        }
    }
    // 4. Linked names joined in the query.
    QVariantList parametrosJoin;
    int unidas = 0;
    for (int i = 1; i <= NumeroColumnas(); ++i) {
        if (!Unido(i)) continue;
        if (++unidas > 20) throw db::ErrorBD(QStringLiteral("Demasiados campos enlazados en el listado"));
        // The number without the application part names the table and marks the join, while Abrir
        // needs the full number.
        const int f = MarcaEntero(i, 13) % 1000;
        const DescripcionFicheroConsulta d = c.Abrir(MarcaEntero(i, 13));
        const QString campoEnlazado = MarcaTexto(i, 14).trimmed().toUpper();
        if (!Compositor::Columna(d.Columnas, campoEnlazado))
            throw db::ErrorBD(QStringLiteral("%1 no es un campo del fichero %2").arg(campoEnlazado, d.Tabla));
        const QString alias = c.P + Ceros3(f) + campoEnlazado;
        c.Seleccionar(c.T(f) + QLatin1Char('.') + campoEnlazado + QStringLiteral(" AS ") + alias, alias);
        // The column is already selected at this point; a second column of the same file needs
        // only its alias, not another join.
        if (c.ficherosUnidos.contains(f)) continue;
        if (d.Claves.isEmpty()) throw db::ErrorBD(QStringLiteral("El fichero %1 no tiene clave").arg(f));
        const QString propio = c.Campo(MarcaTexto(i, 4));
        const QString m15 = MarcaTexto(i, 15).trimmed();
        QString on;
        // With mark 15 empty, the column's own field matches the first key. Otherwise the first
        // key comes from mark 15, as a constant after "_" ("_A" binds "A") or as a field of the
        // listed file, and the own field matches the second key.
        if (m15.isEmpty()) {
            on = c.Q + propio + QLatin1Char('=') + c.T(f) + QLatin1Char('.') + d.Claves[0];
        } else {
            if (d.Claves.size() < 2) throw db::ErrorBD(QStringLiteral("El fichero %1 no tiene dos claves").arg(f));
            if (m15.startsWith(QLatin1Char('_'))) {
                on = c.T(f) + QLatin1Char('.') + d.Claves[0] + QStringLiteral("=?");
                parametrosJoin << m15.mid(1);  // the constant is bound like any value
            } else {
                on = c.Q + c.Campo(m15) + QLatin1Char('=') + c.T(f) + QLatin1Char('.') + d.Claves[0];
            }
            on += QStringLiteral(" AND ") + c.Q + propio + QLatin1Char('=') + c.T(f) + QLatin1Char('.') + d.Claves[1];
        }
        c.Unir(f, QStringLiteral("LEFT JOIN ") + c.T(f) + QStringLiteral(" ON ") + on);
    }
    const QString from = QStringLiteral(" FROM ") + c.sep + c.M + c.sep;
    if (c.seleccion.isEmpty()) throw db::ErrorBD(QStringLiteral("El listado no tiene columnas"));
    QStringList lineas;
    lineas << QStringLiteral("SELECT ") + c.seleccion.join(QLatin1Char(',')) + from;
    lineas << c.joins;
    if (!condiciones.isEmpty()) lineas << QStringLiteral("WHERE ") + condiciones.join(QStringLiteral(" AND "));
    if (!orden.isEmpty()) lineas << QStringLiteral("ORDER BY ") + orden.join(QLatin1Char(','));
    s.Sql = lineas.join(QLatin1Char('\n'));
    // The join lines come before the WHERE line, and so do their values.
    s.Parametros = parametrosJoin + s.Parametros;
    return s;
}

}  // namespace vkt
