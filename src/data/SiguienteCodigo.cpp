/*
 * Proposes the next code for the last key field of a file, table or in-memory dataset, given
 * values for the leading key fields. For database tables the calls narrow down from a key text to
 * a list, then to the table and its key columns, where the SQL is built; the work store branches
 * off to its own routine. With fewer values than key fields the answer is the highest code plus
 * one, or 1 when there is none. With a value for every field it is the next code already stored.
 * Nothing is reserved: the answer only reflects the rows as read.
 */
#include "data/SiguienteCodigo.h"

#include <climits>
#include <optional>

#include "app/Aplicacion.h"
#include "data/AlmacenTemporal.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaBD.h"

namespace vkt {

namespace {

const QString kSeparador = QString(QChar(0x00FF));
constexpr int kMaxClaves = 7;

TAplicacion& Aplicacion() { return AplicacionObligatoria(); }

bool EsTexto(db::TipoDato t) { return t == db::TipoDato::Texto; }
bool EsEntero(db::TipoDato t) { return t == db::TipoDato::Entero || t == db::TipoDato::EnteroLargo; }
bool EsReal(db::TipoDato t) { return t == db::TipoDato::Real || t == db::TipoDato::Decimal; }

// Keeps an int where the number fits and widens otherwise: the code after 2147483647 comes back as
// the 64-bit 2147483648 and does not wrap.
QVariant Entero(qint64 n) { return n >= INT_MIN && n <= INT_MAX ? QVariant(int(n)) : QVariant(qlonglong(n)); }

// A text key counts by its number.
qint64 NumeroDeTexto(const QVariant& v) { return ValorEntero(v.toString()); }

// The next free value after the value `v` of a key field.
QVariant Mas1(const QVariant& v, db::TipoDato tipo) {
    // The column type decides first, so a real key stays a real (7.0 gives 8.0). For other columns
    // a numeric value is used as it is and anything else counts by the number in its text.
    if (EsReal(tipo)) return v.toDouble() + 1.0;
    if (EsEntero(tipo)) return Entero(v.toLongLong() + 1);
    if (db::EsValorNumerico(v)) return Entero(v.toLongLong() + 1);
    return Entero(NumeroDeTexto(v) + 1);
}

QVariant ComoTipo(const QVariant& v, db::TipoDato tipo) {
    // A stored null becomes an invalid QVariant, the same answer as when no row follows.
    if (db::EsValorNulo(v)) return QVariant();
    if (EsTexto(tipo)) return v.toString();
    if (EsEntero(tipo)) return Entero(v.toLongLong());
    if (EsReal(tipo)) return v.toDouble();
    return v;
}

QStringList ValoresClave(const QString& clave) {
    const QStringList r = DividirElementos(clave, kSeparador);
    if (r.size() > kMaxClaves)
        throw db::ErrorBD(QStringLiteral("Una clave lleva como mucho %1 valores").arg(kMaxClaves));
    return r;
}

}  // namespace

// Example with key fields A and B and rows (5,1), (5,7), (6,9). The values {5} select B where A =
// 5 in descending order, read 7 and give 8. The values {5, 1} select B where A = 5 and B > 1 in
// ascending order and give the stored 7.
void SiguienteCodigoTabla(db::TConexion& Conexion, const QString& Tabla, const std::vector<db::DefColumna>& Claves,
                          const QStringList& Valores, QVariant& Valor) {
    const int m = int(Claves.size());
    const int n = int(Valores.size());
    if (m == 0) throw db::ErrorBD(QStringLiteral("La tabla %1 no tiene campos clave").arg(Tabla));
    if (n > m)
        throw db::ErrorBD(QStringLiteral("Se han dado %1 valores de clave y la tabla %2 tiene %3 campos clave")
                              .arg(n).arg(Tabla).arg(m));
    const db::TDialecto& d = Conexion.Dialecto();
    // The code wanted is always that of the last key column, however many values were given.
    const db::DefColumna& x = Claves[size_t(m - 1)];
    const QString X = d.Identificador(x.Nombre);
    const bool siguienteExistente = n == m;

    QStringList condiciones;
    QVariantList parametros;
    for (int i = 0; i < n; ++i) {
        const db::DefColumna& k = Claves[size_t(i)];
        // A skipped column adds neither condition nor parameter, which keeps marks and values
        // paired.
        if (!EsTexto(k.TipoDato) && !EsEntero(k.TipoDato) && !EsReal(k.TipoDato)) continue;
        const bool ultima = siguienteExistente && i == n - 1;
        condiciones << d.Identificador(k.Nombre) + (ultima ? QStringLiteral(" > ?") : QStringLiteral(" = ?"));
        parametros << ValorClave(Valores[i], k);
    }
    // Codes at or above the bound are kept out of the search, so one of them does not push the
    // next code up. Looking for the next stored code has no such limit.
    if (!siguienteExistente) {
        // The bound of a text key is applied as its rows are read (a bound
        // longer than a short column cannot be bound on every engine).
        if (x.TipoDato == db::TipoDato::EnteroLargo) {
            // A 32-bit column never reaches the bound.
            condiciones << X + QStringLiteral(" < ?");
            parametros << qlonglong(kCotaCodigoNumerico);
        } else if (EsReal(x.TipoDato)) {
            condiciones << X + QStringLiteral(" < ?");
            parametros << double(kCotaCodigoNumerico);
        }
    }
    QString sql = QStringLiteral("SELECT ") + X + QStringLiteral(" FROM ") + d.Identificador(Tabla);
    if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + X + (siguienteExistente ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));

    if (siguienteExistente) {
        QVariantList fila;
        // No row above the given key leaves Valor invalid, which tells the caller the end was
        // reached.
        Valor = Conexion.LeerPrimeraFila(d.Limitar(sql, 1), parametros, fila) ? ComoTipo(fila.value(0), x.TipoDato)
                                                                                 : QVariant();
        return;
    }
    if (EsTexto(x.TipoDato)) {
        // Text keys sort as texts ("9" after "10"): the highest number among
        // the keys of the prefix is the one that counts.
        std::optional<qint64> mayor;
        // Reads every key of the prefix, not just one row: with "9", "10" and "12" the descending
        // text order starts at "9", while the numeric highest is 12 and gives 13.
        for (const QVariantList& fila : Conexion.LeerFilas(sql, parametros)) {
            // The bound is compared as text, character by character, and not as a number.
            if (db::EsValorNulo(fila.value(0)) || fila.value(0).toString() >= kCotaCodigoTexto) continue;
            const qint64 v = NumeroDeTexto(fila.value(0));
            if (!mayor || v > *mayor) mayor = v;
        }
        Valor = mayor ? Entero(*mayor + 1) : QVariant(1);
        return;
    }
    QVariantList fila;
    // No row for the prefix, or a null code, starts the numbering at 1.
    if (!Conexion.LeerPrimeraFila(d.Limitar(sql, 1), parametros, fila) || db::EsValorNulo(fila.value(0))) {
        Valor = 1;
        return;
    }
    Valor = Mas1(fila.value(0), x.TipoDato);
}

void SiguienteCodigo(int NumeroFichero, const QString& Clave, QVariant& Valor) {
    SiguienteCodigoLista(NumeroFichero, ValoresClave(Clave), Valor);
}

void SiguienteCodigoLista(int NumeroFichero, const QStringList& Clave, QVariant& Valor) {
    // Checked again because callers of the list form do not pass through ValoresClave.
    if (Clave.size() > kMaxClaves)
        throw db::ErrorBD(QStringLiteral("Una clave lleva como mucho %1 valores").arg(kMaxClaves));
    TAplicacion& app = Aplicacion();
    // The storage kinds differ here: the work store has its own next code,
    // the other kinds read the highest key of their table object.
    if (app.EsParadox(NumeroFichero, 0) == MfSqlIte) {
        SiguienteCodigoSqlIteLista(NumeroFichero, Clave, Valor);
        return;
    }
    int slot = 0;
    // A file that cannot be opened gives 0 and no exception, so callers have to test for it; the
    // slot must also hold this very file before the lists are indexed.
    if (app.AbrirFicheroAplicacion(NumeroFichero, slot) || slot < 1 || app.IndiceFic[slot] != NumeroFichero) {
        Valor = 0;
        return;
    }
    const int motor = app.EsParadox(NumeroFichero, slot);
    db::TTablaBD* t = nullptr;
    switch (motor) {
    case MfParadox: t = app.Ficheros[slot].get(); break;
    case MfInterBase: t = app.FicherosIB[slot].get(); break;
    case MfSQLServer: t = app.FicherosSQL[slot].get(); break;
    default: return;  // in-memory files: Valor as it was
    }
    if (!t) {
        Valor = 0;
        return;
    }
    // The key columns are gathered in key order, since SiguienteCodigoTabla pairs them with the
    // values by position and takes the last as the code.
    const QStringList nombres = app.Claves[slot].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::vector<db::DefColumna> claves;
    for (const QString& nombre : nombres) {
        const db::DefColumna* c = nullptr;
        for (const db::DefColumna& col : t->Columnas())
            if (col.Nombre.compare(nombre, Qt::CaseInsensitive) == 0) c = &col;
        if (!c) throw db::ErrorBD(QStringLiteral("El fichero %1 no tiene el campo %2").arg(NumeroFichero).arg(nombre));
        claves.push_back(*c);
    }
    SiguienteCodigoTabla(t->Conexion(), t->Tabla(), claves, Clave, Valor);
}

void SiguienteCodigoDataSet(db::TTablaMemoria& DataSet, const QString& Clave, QVariant& Valor) {
    const QStringList valores = DividirElementos(Clave, kSeparador);
    const int n = int(valores.size());
    // A second cursor of its own: the caller's position, filter and range stay.
    std::unique_ptr<db::TTablaMemoria> cursor = DataSet.ClonarCursor();
    // Without values, the last row in the cursor's order supplies the code, read from field 0.
    if (n == 0) {
        cursor->Last();
        Valor = cursor->RecordCount() == 0 ? QVariant(1) : Mas1(cursor->Valor(0), cursor->Campo(0).Tipo);
        return;
    }
    const QStringList indice = cursor->CamposIndiceActivo().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The n values need n index fields to match, and the code is read from field n, so the dataset
    // needs at least n + 1 fields.
    if (n > int(indice.size()) || n >= cursor->FieldCount())
        throw db::ErrorBD(QStringLiteral("Se han dado %1 valores y el índice tiene %2 campos").arg(n).arg(indice.size()));
    QVariantList clave;
    for (int i = 0; i < n; ++i) {
        const int k = cursor->IndiceCampo(indice[i]);
        // Each value is converted to the type of its index field, so the range compares like with
        // like.
        clave << db::ConvertirValor(valores[i], cursor->Campo(k));
    }
    // The filter is lifted so that rows it hides still count and their codes are not proposed
    // again.
    cursor->SetFiltrado(false);
    // Equal start and end keep just the rows whose leading index fields match. With index "A;B",
    // the value 5 and B holding 1 and 7, the last row gives 7 and the result is 8.
    cursor->SetRange(clave, clave);
    cursor->Last();
    // The code is taken by position in the dataset, field n, not by its name in the index.
    Valor = cursor->RecordCount() == 0 ? QVariant(1) : Mas1(cursor->Valor(n), cursor->Campo(n).Tipo);
}

}  // namespace vkt
