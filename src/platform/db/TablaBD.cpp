/*
 * Presents one SQL table as a cursor that holds a single row in memory and gets each other row
 * with a one-row query built from key values. Open reads the column definitions and prepares the
 * SQL pieces that later queries reuse. Moves go through Mover, directly or by way of Buscar, and
 * each carries the active range as an extra condition. Append and Edit fill a separate buffer that
 * SetValor changes and Post writes. Navigation and search methods post a pending edit first, while
 * Delete, Vaciar and Refrescar drop it.
 */
#include "platform/db/TablaBD.h"

#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"

#include <algorithm>

namespace vkt::db {

namespace {

bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A text longer than its column, which no stored value can equal: `cortado`
// receives it cut to the column's size. Keys that fit the column compare
// with such a value as with its cut form: k >= v exactly when k > cut, and
// k <= v exactly when k <= cut.
bool Excede(const QVariant& v, const DefColumna& c, QVariant* cortado) {
    if (c.TipoDato != TipoDato::Texto || c.Tamano <= 0 || Nulo(v) || v.typeId() != QMetaType::QString) return false;
    const QString t = v.toString();
    // With Tamano 4, "ABCDE" is over-long and `cortado` receives "ABCD"; "ABCD" itself fits and
    // leaves `cortado` untouched, which Comparacion relies on when it fills its limit beforehand.
    if (t.size() <= c.Tamano) return false;
    if (cortado) *cortado = t.left(c.Tamano);
    return true;
}


}  // namespace

TTablaBD::TTablaBD(std::shared_ptr<TConexion> conexion, QString tabla) : conexion_(std::move(conexion)), tabla_(std::move(tabla)) {
    // The member is tested because the parameter has already been moved from.
    if (!conexion_) throw ErrorBD(QStringLiteral("Tabla %1 sin conexión").arg(tabla_));
}

TTablaBD::~TTablaBD() = default;

// ------------------------------------------------------------ lifetime

void TTablaBD::Open() {
    // Opening an open table changes nothing: position, range and pending edit stay as they are.
    if (activa_) return;
    std::vector<DefColumna> columnas = conexion_->Columnas(tabla_);
    if (columnas.empty()) throw ErrorBD(QStringLiteral("La tabla %1 no existe").arg(tabla_));
    const TDialecto& d = conexion_->Dialecto();

    // Sorting the pairs puts the columns in key order, which may differ from table order: columns
    // A, B with key (B, A) give clave_ = {1, 0}.
    std::vector<std::pair<int, int>> orden;  // (position in key, column)
    for (int i = 0; i < int(columnas.size()); ++i)
        if (columnas[size_t(i)].OrdenClave > 0) orden.emplace_back(columnas[size_t(i)].OrdenClave, i);
    std::sort(orden.begin(), orden.end());

    columnas_ = std::move(columnas);
    campos_.clear();
    for (const DefColumna& c : columnas_) campos_.push_back(c.Campo());
    clavePrimaria_.clear();
    clave_.clear();
    for (const auto& [pos, col] : orden) {
        clavePrimaria_ << columnas_[size_t(col)].Nombre;
        clave_.push_back(col);
    }
    claveReal_ = !clave_.empty();
    // Without a declared key, every column except memos and blobs acts as the key, so that
    // ordering and row lookup still work. claveReal_ stays false, and FindKey, FindNearest and
    // SetRange refuse such a table.
    if (!claveReal_) {
        for (int i = 0; i < int(columnas_.size()); ++i) {
            const TipoDato t = columnas_[size_t(i)].TipoDato;
            if (t != TipoDato::Memo && t != TipoDato::Blob) clave_.push_back(i);
        }
    }

    QStringList nombres, asc, desc;
    for (const DefColumna& c : columnas_) nombres << d.Identificador(c.Nombre);
    for (int k : clave_) {
        asc << d.Identificador(columnas_[size_t(k)].Nombre);
        desc << d.Identificador(columnas_[size_t(k)].Nombre) + QStringLiteral(" DESC");
    }
    sqlTabla_ = d.Identificador(tabla_);
    // The columns are listed in the order of columns_ and campos_, so position i of a result row
    // is field i. LeerFila and Locate depend on this.
    sqlSelect_ = QStringLiteral("SELECT %1 FROM %2").arg(nombres.join(QStringLiteral(", ")), sqlTabla_);
    sqlAsc_ = asc.join(QStringLiteral(", "));
    sqlDesc_ = desc.join(QStringLiteral(", "));

    // The state must be set before First, which rejects an inactive table and would post a pending
    // edit. An old range must be gone too, or First would apply it.
    activa_ = true;
    estado_ = EstadoDataSet::Navegando;
    rango_ = false;
    desde_.clear();
    hasta_.clear();
    First();
}

// A pending edit is discarded, not posted.
void TTablaBD::Close() {
    activa_ = false;
    estado_ = EstadoDataSet::Inactivo;
    buffer_.clear();
    modificado_.clear();
    SinFila();
    rango_ = false;
    desde_.clear();
    hasta_.clear();
}

void TTablaBD::ExigirActiva() const {
    if (!activa_) throw ErrorBD(QStringLiteral("La tabla %1 no está abierta").arg(tabla_));
}

const DefCampo& TTablaBD::Campo(int indice) const {
    if (indice < 0 || indice >= int(campos_.size()))
        throw ErrorBD(QStringLiteral("Campo %1 fuera de rango en la tabla %2").arg(indice).arg(tabla_));
    return campos_[size_t(indice)];
}

// ------------------------------------------------------------ positioning

void TTablaBD::SinFila() {
    // Both ends are true at once when there is no row, so loops in either direction stop
    // immediately.
    hayFila_ = false;
    fila_.clear();
    eof_ = bof_ = true;
}

// Clears both end flags, so a caller that wants bof_ or eof_ set must do it after the move.
void TTablaBD::Situar(std::vector<QVariant> fila) {
    fila_ = std::move(fila);
    hayFila_ = true;
    eof_ = bof_ = false;
}

// Post throws when the pending edit cannot be written; the move that called this then does not
// take place and the edit stays open.
void TTablaBD::AsegurarNavegacion() {
    if (estado_ == EstadoDataSet::Insertando || estado_ == EstadoDataSet::Editando) Post();
}

// Values come out in key order, not column order, matching clave_ element by element as Igualdad
// and Buscar expect.
QVariantList TTablaBD::ClaveDe(const std::vector<QVariant>& fila) const {
    QVariantList r;
    for (int k : clave_) r << fila[size_t(k)];
    return r;
}

// Converts a value to be searched for, as opposed to one to be stored, which goes through
// ConvertirValor with the field's own definition.
QVariant TTablaBD::ValorBusqueda(const QVariant& valor, int campo) const {
    if (Nulo(valor)) return QVariant();
    DefCampo c = campos_[size_t(campo)];
    switch (c.Tipo) {
    case TipoDato::Texto:
    case TipoDato::Memo:
        // A searched text is never cut to the field's size: a longer text finds nothing.
        return valor.typeId() == QMetaType::Double ? QVariant(QString::number(valor.toDouble(), 'g', 15))
                                                    : QVariant(valor.toString());
    case TipoDato::Entero:
        // The value is converted as the wider integer type; `c` is a copy, so the field's own
        // definition does not change.
        c.Tipo = TipoDato::EnteroLargo;
        return ConvertirValor(valor, c);
    default:
        return ConvertirValor(valor, c);
    }
}

// Pairs value i with key field i. Callers must have checked that there are no more values than key
// fields, since clave_ is indexed without a test.
QVariantList TTablaBD::ValoresClave(const QVariantList& valores) const {
    QVariantList r;
    for (int i = 0; i < valores.size(); ++i) r << ValorBusqueda(valores[i], clave_[size_t(i)]);
    return r;
}

// Builds the condition that each field equals its value. Fields (A, B) with values (5, null) give
// "A = ? AND B IS NULL" and the single parameter 5. No fields give an empty piece, which LeerFila
// skips.
TTablaBD::TTrozo TTablaBD::Igualdad(const std::vector<int>& campos, const QVariantList& valores) const {
    const TDialecto& d = conexion_->Dialecto();
    TTrozo r;
    QStringList partes;
    for (size_t i = 0; i < campos.size(); ++i) {
        const QString c = d.Identificador(columnas_[size_t(campos[i])].Nombre);
        if (Excede(valores[int(i)], columnas_[size_t(campos[i])], nullptr)) {
            // A condition that is always false keeps the statement valid without adding a
            // parameter.
            partes << QStringLiteral("1 = 0");
        } else if (Nulo(valores[int(i)])) {
            // In SQL "= ?" bound to null matches no row, so null needs its own test.
            partes << c + QStringLiteral(" IS NULL");
        } else {
            partes << c + QStringLiteral(" = ?");
            r.Parametros << valores[int(i)];
        }
    }
    r.Sql = partes.join(QStringLiteral(" AND "));
    return r;
}

// (k[i] .. k[n-1]) compared with (v[i] .. v[n-1]) in key order, null first:
// greater (or less) than the values, or equal to them as well when `incluido`.
TTablaBD::TTrozo TTablaBD::ComparacionDesde(int i, int n, bool mayor, bool incluido, const QVariantList& v) const {
    const DefColumna& col = columnas_[size_t(clave_[size_t(i)])];
    const QString c = conexion_->Dialecto().Identificador(col.Nombre);
    // SQL comparisons with a null column are not true, so "less than" must add IS NULL where nulls
    // can occur. "Greater than" needs no such addition because null sorts first.
    const bool puedeSerNulo = !claveReal_ && col.Nula;
    // For key (A, B), values (1, 2), greater and `incluido`, the result is "(A > ? OR (A = ? AND
    // (B > ? OR B = ?)))" with parameters 1, 1, 2, 2.
    TTrozo estricto, igual;
    QVariant cortado;
    if (Excede(v[i], col, &cortado)) {
        // Nothing equals it, so the fields after it do not matter.
        if (mayor) estricto.Sql = c + QStringLiteral(" > ?");
        else estricto.Sql = puedeSerNulo ? QStringLiteral("(%1 <= ? OR %1 IS NULL)").arg(c) : c + QStringLiteral(" <= ?");
        estricto.Parametros << cortado;
        return estricto;
    }
    if (Nulo(v[i])) {
        if (mayor) estricto.Sql = c + QStringLiteral(" IS NOT NULL");  // nothing sorts below null
        igual.Sql = c + QStringLiteral(" IS NULL");
    } else {
        if (mayor) estricto.Sql = c + QStringLiteral(" > ?");
        else estricto.Sql = puedeSerNulo ? QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(c) : c + QStringLiteral(" < ?");
        estricto.Parametros << v[i];
        igual.Sql = c + QStringLiteral(" = ?");
        igual.Parametros << v[i];
    }
    auto o = [](const TTrozo& a, const TTrozo& b) {
        // Placeholders are positional, so the parameters must be joined in the same order as the
        // texts.
        return TTrozo{QStringLiteral("(%1 OR %2)").arg(a.Sql, b.Sql), a.Parametros + b.Parametros};
    };
    if (i == n - 1) {
        if (incluido) return estricto.Sql.isEmpty() ? igual : o(estricto, igual);
        // An empty strict part means "less than null", which no row satisfies. It must become a
        // false condition, because an empty text would be skipped and let every row through.
        return estricto.Sql.isEmpty() ? TTrozo{QStringLiteral("1 = 0"), {}} : estricto;
    }
    // This field being equal, the remaining key fields decide.
    const TTrozo resto = ComparacionDesde(i + 1, n, mayor, incluido, v);
    const TTrozo y{QStringLiteral("(%1 AND %2)").arg(igual.Sql, resto.Sql), igual.Parametros + resto.Parametros};
    return estricto.Sql.isEmpty() ? y : o(estricto, y);
}

TTablaBD::TTrozo TTablaBD::Comparacion(int n, bool mayor, bool incluido, const QVariantList& valores) const {
    // Turns the leading n values into one condition on the whole key prefix; no values means no
    // restriction.
    if (n <= 0) return {};
    TTrozo r = ComparacionDesde(0, n, mayor, incluido, valores);
    if (claveReal_ && n > 1 && !Nulo(valores[0])) {
        // A bound on the first key field lets the engine start from the index.
        const DefColumna& col = columnas_[size_t(clave_[0])];
        const QString c = conexion_->Dialecto().Identificador(col.Nombre);
        QVariant limite = valores[0];
        Excede(valores[0], col, &limite);
        // The added bound excludes no row the full comparison accepts. Values (5, 7), greater and
        // `incluido`, give "A >= ? AND (A > ? OR ...)" with parameters 5, 5, 5, 7, 7; the limit
        // goes in front because its placeholder comes first.
        r.Sql = c + (mayor ? QStringLiteral(" >= ? AND ") : QStringLiteral(" <= ? AND ")) + r.Sql;
        r.Parametros.prepend(limite);
    }
    return r;
}

// An end without values is open. An end with fewer values than key fields takes in the whole
// prefix: on key (A, B), `hasta` = (5) includes (5, 9), so the same single value at both ends
// selects every row with A = 5.
TTablaBD::TTrozo TTablaBD::Rango() const {
    if (!rango_) return {};
    TTrozo r;
    QStringList partes;
    if (!desde_.isEmpty()) {
        const TTrozo t = Comparacion(int(desde_.size()), true, true, desde_);
        partes << t.Sql;
        r.Parametros << t.Parametros;
    }
    if (!hasta_.isEmpty()) {
        const TTrozo t = Comparacion(int(hasta_.size()), false, true, hasta_);
        partes << t.Sql;
        r.Parametros << t.Parametros;
    }
    r.Sql = partes.join(QStringLiteral(" AND "));
    return r;
}

// Reads the first row that meets all the conditions. `fila` is written only when a row is found.
bool TTablaBD::LeerFila(const std::vector<TTrozo>& condiciones, bool descendente, std::vector<QVariant>& fila) {
    QString sql = sqlSelect_;
    QVariantList parametros;
    QStringList donde;
    for (const TTrozo& t : condiciones) {
        if (t.Sql.isEmpty()) continue;
        donde << t.Sql;
        parametros << t.Parametros;
    }
    if (!donde.isEmpty()) sql += QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND "));
    const QString& orden = descendente ? sqlDesc_ : sqlAsc_;
    // The order is empty when the table has only memos and blobs and no declared key.
    if (!orden.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orden;
    sql = conexion_->Dialecto().Limitar(sql, 1);
    QVariantList bruta;
    if (!conexion_->LeerPrimeraFila(sql, parametros, bruta)) return false;
    fila.assign(campos_.size(), QVariant());
    for (size_t i = 0; i < campos_.size() && int(i) < bruta.size(); ++i) fila[i] = NormalizarValor(bruta[int(i)], campos_[i]);
    return true;
}

// When nothing matches, the current row and the end flags stay untouched. Next, Prior, FindKey,
// Locate and GotoBookmark rely on this to keep their place.
bool TTablaBD::Mover(const std::vector<TTrozo>& condiciones, bool descendente) {
    std::vector<QVariant> fila;
    if (!LeerFila(condiciones, descendente, fila)) return false;
    Situar(std::move(fila));
    return true;
}

// The first row, in key order (or in reverse order for `mayor` false), whose
// leading n key fields come after (before) the values, or equal them too when
// `incluido`. One query per level, most specific first: the leading fields
// equal and the next one greater, then one field fewer, and so on; each is an
// equality on a key prefix plus a bound on the following field, which the
// engine answers from the key's index, and the first row found is the answer.
bool TTablaBD::Buscar(int n, bool mayor, bool incluido, const QVariantList& valores) {
    // For key (A, B) and the row after (1, 2), level 1 asks for A = 1 AND B > 2, and only if that
    // finds nothing does level 0 ask for A > 1. At most n queries run.
    const TDialecto& d = conexion_->Dialecto();
    // A text longer than its field equals no stored value: levels that need it
    // equal cannot match.
    int ultimo = n - 1;
    for (int i = 0; i < n; ++i) {
        if (Excede(valores[i], columnas_[size_t(clave_[size_t(i)])], nullptr)) {
            // Levels deeper than the first over-long value would need it equal, so the search
            // starts at that field.
            ultimo = i;
            break;
        }
    }
    const TTrozo rango = Rango();
    for (int nivel = ultimo; nivel >= 0; --nivel) {
        const DefColumna& col = columnas_[size_t(clave_[size_t(nivel)])];
        const QString c = d.Identificador(col.Nombre);
        const bool puedeSerNulo = !claveReal_ && col.Nula;
        const QVariant& v = valores[nivel];
        TTrozo limite;
        QVariant cortado;
        if (Excede(v, col, &cortado)) {
            // k >= v exactly when k > cut; k <= v exactly when k <= cut.
            limite.Sql = mayor ? c + QStringLiteral(" > ?")
                               : (puedeSerNulo ? QStringLiteral("(%1 <= ? OR %1 IS NULL)").arg(c) : c + QStringLiteral(" <= ?"));
            limite.Parametros << cortado;
        } else {
            // Equality counts only at the deepest level. Allowing it higher up would be wrong:
            // from (1, 2), A >= 1 at level 0 could return (1, 0), which sorts before the values
            // sought.
            const bool inclusivo = incluido && nivel == n - 1;
            // Going up with null included leaves the limit empty: every row under the equal prefix
            // qualifies.
            if (Nulo(v)) {
                // Null sorts first.
                if (mayor && !inclusivo) limite.Sql = c + QStringLiteral(" IS NOT NULL");
                else if (!mayor && inclusivo) limite.Sql = c + QStringLiteral(" IS NULL");
                else if (!mayor) continue;  // nothing sorts before null
            } else {
                const QString op = mayor ? (inclusivo ? QStringLiteral(" >= ?") : QStringLiteral(" > ?"))
                                         : (inclusivo ? QStringLiteral(" <= ?") : QStringLiteral(" < ?"));
                limite.Sql = !mayor && puedeSerNulo ? QStringLiteral("(%1%2 OR %1 IS NULL)").arg(c, op) : c + op;
                limite.Parametros << v;
            }
        }
        const std::vector<int> prefijo(clave_.begin(), clave_.begin() + nivel);
        const TTrozo igual = nivel > 0 ? Igualdad(prefijo, valores.mid(0, nivel)) : TTrozo{};
        // Searching backwards reads in descending order, so the closest row before the values
        // comes first.
        if (Mover({rango, igual, limite}, !mayor)) return true;
    }
    return false;
}

// Places the cursor when the row with this key is gone: on the following row, else on the
// preceding one, else on none. Both searches exclude the key itself.
void TTablaBD::SituarCerca(const QVariantList& clave) {
    const int n = int(clave_.size());
    if (Buscar(n, true, false, clave)) return;
    if (Buscar(n, false, false, clave)) return;
    SinFila();
}

// ------------------------------------------------------------ navigation

void TTablaBD::First() {
    ExigirActiva();
    AsegurarNavegacion();
    // With a lower end, Buscar starts from its values; the upper end still holds because Buscar
    // adds the whole range to each query.
    const bool hay = rango_ && !desde_.isEmpty() ? Buscar(int(desde_.size()), true, true, desde_) : Mover({Rango()}, false);
    // Set after the move because Situar has just cleared it.
    if (hay) bof_ = true;
    else SinFila();
}

void TTablaBD::Last() {
    ExigirActiva();
    AsegurarNavegacion();
    const bool hay = rango_ && !hasta_.isEmpty() ? Buscar(int(hasta_.size()), false, true, hasta_) : Mover({Rango()}, true);
    if (!hay) SinFila();
}

// Steps from the key of the current row, not from a row count, so rows inserted or deleted
// meanwhile do not shift the position. If an edit was just posted, the step starts from the posted
// key.
void TTablaBD::Next() {
    ExigirActiva();
    AsegurarNavegacion();
    if (!hayFila_) {
        eof_ = true;
        return;
    }
    const QVariantList clave = ClaveDe(fila_);
    // At the end the last row stays current and only the flag changes.
    if (!Buscar(int(clave_.size()), true, false, clave)) eof_ = true;
}

void TTablaBD::Prior() {
    ExigirActiva();
    AsegurarNavegacion();
    if (!hayFila_) {
        bof_ = true;
        return;
    }
    const QVariantList clave = ClaveDe(fila_);
    if (!Buscar(int(clave_.size()), false, false, clave)) bof_ = true;
}

// Counts the rows of the active range with a fresh query on each call; a pending insert is not
// included because nothing is posted here.
int TTablaBD::RecordCount() {
    ExigirActiva();
    const TTrozo r = Rango();
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + sqlTabla_;
    if (!r.Sql.isEmpty()) sql += QStringLiteral(" WHERE ") + r.Sql;
    QVariantList fila;
    if (!conexion_->LeerPrimeraFila(sql, r.Parametros, fila) || fila.isEmpty()) return 0;
    return fila.front().toInt();
}

QVariant TTablaBD::Valor(int indice) const {
    ExigirActiva();
    if (indice < 0 || indice >= int(campos_.size()))
        throw ErrorBD(QStringLiteral("Campo %1 fuera de rango en la tabla %2").arg(indice).arg(tabla_));
    // While editing, the unposted values are what the caller reads.
    if (estado_ == EstadoDataSet::Insertando || estado_ == EstadoDataSet::Editando) return buffer_[size_t(indice)];
    return hayFila_ ? fila_[size_t(indice)] : QVariant();
}

// ------------------------------------------------------------ key search and ranges

bool TTablaBD::FindKey(const QVariantList& valores) {
    ExigirActiva();
    AsegurarNavegacion();
    if (!claveReal_) throw ErrorBD(QStringLiteral("La tabla %1 no tiene clave").arg(tabla_));
    if (valores.isEmpty() || valores.size() > int(clave_.size()))
        throw ErrorBD(QStringLiteral("La clave de la tabla %1 tiene %2 campos y se han dado %3 valores")
                          .arg(tabla_).arg(clave_.size()).arg(valores.size()));
    const QVariantList v = ValoresClave(valores);
    // Fewer values than key fields are accepted: the search then lands on the first row, in key
    // order, with that prefix.
    const std::vector<int> campos(clave_.begin(), clave_.begin() + v.size());
    return Mover({Rango(), Igualdad(campos, v)}, false);
}

// True means a row at or after the values, not necessarily equal. With keys 10 and 20, seeking 15
// lands on 20 and returns true; seeking 25 also shows 20 but returns false with eof_ set.
bool TTablaBD::FindNearest(const QVariantList& valores) {
    ExigirActiva();
    AsegurarNavegacion();
    if (!claveReal_) throw ErrorBD(QStringLiteral("La tabla %1 no tiene clave").arg(tabla_));
    if (valores.isEmpty() || valores.size() > int(clave_.size()))
        throw ErrorBD(QStringLiteral("La clave de la tabla %1 tiene %2 campos y se han dado %3 valores")
                          .arg(tabla_).arg(clave_.size()).arg(valores.size()));
    const QVariantList v = ValoresClave(valores);
    if (Buscar(int(v.size()), true, true, v)) return true;
    Last();
    // Last leaves eof_ false, so it is set here to tell that the row shown lies before the values
    // sought.
    if (hayFila_) eof_ = true;
    return false;
}

void TTablaBD::SetRange(const QVariantList& desde, const QVariantList& hasta) {
    ExigirActiva();
    AsegurarNavegacion();
    if (!claveReal_) throw ErrorBD(QStringLiteral("La tabla %1 no tiene clave").arg(tabla_));
    // Must precede ValoresClave, which indexes the key fields by value position. Either list may
    // be empty.
    if (desde.size() > int(clave_.size()) || hasta.size() > int(clave_.size()))
        throw ErrorBD(QStringLiteral("El rango de la tabla %1 tiene más valores que campos su clave").arg(tabla_));
    desde_ = ValoresClave(desde);
    hasta_ = ValoresClave(hasta);
    rango_ = true;
    First();
}

void TTablaBD::CancelRange() {
    ExigirActiva();
    AsegurarNavegacion();
    rango_ = false;
    desde_.clear();
    hasta_.clear();
    // The current row is kept, since it is still in the table; only an empty range needs a new
    // position.
    if (!hayFila_) First();
}

// ------------------------------------------------------------ editing

void TTablaBD::Append() {
    ExigirActiva();
    AsegurarNavegacion();
    // fila_ is left alone, so Cancel returns to the row that was current before.
    buffer_.assign(campos_.size(), QVariant());
    modificado_.assign(campos_.size(), false);
    estado_ = EstadoDataSet::Insertando;
}

void TTablaBD::Edit() {
    ExigirActiva();
    if (estado_ == EstadoDataSet::Insertando || estado_ == EstadoDataSet::Editando) return;
    if (!hayFila_) throw ErrorBD(QStringLiteral("La tabla %1 no tiene registro que modificar").arg(tabla_));
    buffer_ = fila_;
    modificado_.assign(campos_.size(), false);
    // SetValor may change key fields, so the old key is kept to find the stored row: changing K
    // from 5 to 7 updates the row where K is 5.
    claveOriginal_ = ClaveDe(fila_);
    estado_ = EstadoDataSet::Editando;
}

void TTablaBD::SetValor(int indice, const QVariant& valor) {
    ExigirActiva();
    if (estado_ != EstadoDataSet::Insertando && estado_ != EstadoDataSet::Editando)
        throw ErrorBD(QStringLiteral("La tabla %1 no está en edición").arg(tabla_));
    // Campo throws on a bad index, which protects the buffer accesses below.
    const DefCampo& c = Campo(indice);
    buffer_[size_t(indice)] = ConvertirValor(valor, c);
    modificado_[size_t(indice)] = true;
}

// Writes the pending insert or edit; in navigation it does nothing. The state changes only after
// the engine accepts the statement, so on an error the buffer remains and the caller can correct
// it and post again, or cancel.
void TTablaBD::Post() {
    ExigirActiva();
    const TDialecto& d = conexion_->Dialecto();
    if (estado_ == EstadoDataSet::Insertando) {
        if (claveReal_) {
            for (int k : clave_)
                if (Nulo(buffer_[size_t(k)]))
                    throw ErrorBD(QStringLiteral("Falta el valor del campo clave %1 de la tabla %2").arg(campos_[size_t(k)].Nombre, tabla_));
        }
        // Once any field is set, unset ones are left out of the INSERT so that the engine applies
        // its column defaults. With none set, all columns are listed, because an empty column list
        // would not be a valid statement.
        const bool alguno = std::find(modificado_.begin(), modificado_.end(), true) != modificado_.end();
        QStringList columnas, marcas;
        QVariantList parametros;
        for (size_t i = 0; i < campos_.size(); ++i) {
            const bool esClave = std::find(clave_.begin(), clave_.end(), int(i)) != clave_.end() && claveReal_;
            if (alguno && !modificado_[i] && !esClave) continue;
            columnas << d.Identificador(campos_[i].Nombre);
            marcas << QStringLiteral("?");
            parametros << buffer_[i];
        }
        conexion_->Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(sqlTabla_, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                            parametros);
        estado_ = EstadoDataSet::Navegando;
        // The buffer becomes the current row without being read back; Refrescar fetches what the
        // engine stored.
        Situar(std::move(buffer_));
        buffer_.clear();
        return;
    }
    if (estado_ == EstadoDataSet::Editando) {
        QStringList asignaciones;
        QVariantList parametros;
        for (size_t i = 0; i < campos_.size(); ++i) {
            if (!modificado_[i]) continue;
            asignaciones << d.Identificador(campos_[i].Nombre) + QStringLiteral(" = ?");
            parametros << buffer_[i];
        }
        // An edit in which no field was set sends no statement.
        if (!asignaciones.isEmpty()) {
            const TTrozo donde = Igualdad(clave_, claveOriginal_);
            // The SET parameters go before those of the WHERE, as their placeholders do.
            const int n = conexion_->Ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                  .arg(sqlTabla_, asignaciones.join(QStringLiteral(", ")), donde.Sql),
                                              parametros + donde.Parametros);
            if (n == 0) throw ErrorBD(QStringLiteral("El registro ya no existe en la tabla %1").arg(tabla_));
        }
        estado_ = EstadoDataSet::Navegando;
        Situar(std::move(buffer_));
        buffer_.clear();
    }
}

// Returns to the row held in fila_, which editing never touches; outside an edit the state does
// not change.
void TTablaBD::Cancel() {
    if (estado_ == EstadoDataSet::Insertando || estado_ == EstadoDataSet::Editando) estado_ = EstadoDataSet::Navegando;
    buffer_.clear();
    modificado_.clear();
}

void TTablaBD::Delete() {
    ExigirActiva();
    // A row being inserted is not in the table yet, so dropping the buffer is enough.
    if (estado_ == EstadoDataSet::Insertando) {
        Cancel();
        return;
    }
    if (estado_ == EstadoDataSet::Editando) Cancel();
    if (!hayFila_) throw ErrorBD(QStringLiteral("La tabla %1 no tiene registro que borrar").arg(tabla_));
    // Taken before the deletion because SituarCerca searches from it once the row is gone.
    const QVariantList clave = ClaveDe(fila_);
    const TTrozo donde = Igualdad(clave_, clave);
    conexion_->Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(sqlTabla_, donde.Sql), donde.Parametros);
    SituarCerca(clave);
}

// Deletes every row of the table, whatever range is set.
void TTablaBD::Vaciar() {
    ExigirActiva();
    Cancel();
    conexion_->Ejecutar(QStringLiteral("DELETE FROM ") + sqlTabla_);
    SinFila();
}

void TTablaBD::Refrescar() {
    ExigirActiva();
    Cancel();
    if (!hayFila_) {
        First();
        return;
    }
    const QVariantList clave = ClaveDe(fila_);
    // The row is reread by its key; if it was deleted or has left the range, the cursor moves to a
    // neighbour.
    if (Mover({Rango(), Igualdad(clave_, clave)}, false)) return;
    SituarCerca(clave);
}

// ------------------------------------------------------------ search and bookmarks

bool TTablaBD::Locate(const QStringList& campos, const QVariantList& valores, int opciones) {
    ExigirActiva();
    AsegurarNavegacion();
    if (campos.size() != valores.size()) throw ErrorBD(QStringLiteral("Locate: campos y valores no se corresponden"));
    std::vector<int> indices;
    for (const QString& c : campos) indices.push_back(IndiceCampoObligatorio(c));
    // Exact searches are left to the engine, which returns the first match in key order.
    if (opciones == loNinguna) {
        QVariantList v;
        for (size_t k = 0; k < indices.size(); ++k) v << ValorBusqueda(valores[int(k)], indices[k]);
        return Mover({Rango(), Igualdad(indices, v)}, false);
    }
    // Case-insensitive or partial: compared here, as every dataset compares,
    // over the rows in key order.
    const TTrozo r = Rango();
    QString sql = sqlSelect_;
    if (!r.Sql.isEmpty()) sql += QStringLiteral(" WHERE ") + r.Sql;
    if (!sqlAsc_.isEmpty()) sql += QStringLiteral(" ORDER BY ") + sqlAsc_;
    TConsulta consulta(conexion_, sql, r.Parametros);
    const bool sinMay = (opciones & loSinMayusculas) != 0;
    const bool parcial = (opciones & loParcial) != 0;
    // Rows are read and compared one by one until the first match, so a search without a match
    // reads the whole range.
    for (; !consulta.Eof(); consulta.Next()) {
        bool igual = true;
        for (size_t k = 0; k < indices.size() && igual; ++k) {
            const QVariant v = NormalizarValor(consulta.Valor(indices[k]), campos_[size_t(indices[k])]);
            const QVariant& buscado = valores[int(k)];
            // Partial matching applies to text values only; a number is compared whole even with
            // loParcial.
            if (parcial && buscado.typeId() == QMetaType::QString)
                igual = v.toString().startsWith(buscado.toString(), sinMay ? Qt::CaseInsensitive : Qt::CaseSensitive);
            else
                igual = CompararValores(v, buscado, sinMay) == 0;
        }
        if (igual) {
            // The matching row is copied out of the query, so no second read is needed.
            std::vector<QVariant> fila(campos_.size());
            for (size_t i = 0; i < campos_.size(); ++i) fila[i] = NormalizarValor(consulta.Valor(int(i)), campos_[i]);
            Situar(std::move(fila));
            return true;
        }
    }
    return false;
}

// A bookmark holds the key values of the row, so it survives changes to other rows.
TBookmark TTablaBD::Bookmark() const {
    if (!activa_ || !hayFila_) return TBookmark();
    return TBookmark(ClaveDe(fila_));
}

bool TTablaBD::GotoBookmark(const TBookmark& marca) {
    ExigirActiva();
    AsegurarNavegacion();
    // Without a row, Bookmark gives an invalid mark, and it is refused here.
    if (!marca.isValid() || marca.typeId() != QMetaType::QVariantList) return false;
    const QVariantList clave = marca.toList();
    // A mark from a table with another number of key fields would make Igualdad index past its
    // values.
    if (clave.size() != int(clave_.size())) return false;
    return Mover({Rango(), Igualdad(clave_, clave)}, false);
}

}  // namespace vkt::db
