/*
 * Turns operations on the temporary files into SQL, with the table and column names taken from
 * each file's description and the values bound as parameters. An operation gets the description
 * through CogerFicheroTratar and the connection through Almacen, converts each value by the data
 * type of its field and runs the statement. Position ties these steps together: key value i
 * belongs to field i, and a row read comes back in the order of the fields. A successful read
 * stores its row in the description, where LeerCampoFicheroSqlIte finds it until the next read of
 * that file replaces it. Errors travel as exceptions, which the insert and update functions that
 * return bool turn into false.
 */
#include "data/AlmacenTemporal.h"

#include <climits>
#include <functional>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/OperacionesCondicion.h"
#include "data/SiguienteCodigo.h"
#include "data/Textos.h"
#include "data/ValoresCampo.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/os/Regional.h"

namespace vkt {

namespace {

// Splits the value lists that arrive as one text. A value that holds this character itself has to
// come through the functions that take a QStringList.
const QChar kSeparador(0x00FF);
// Limits the key values that CondicionesClave turns into conditions, and so also the values the
// insert compares to find an existing record.
constexpr int kMaxClaves = 7;

TAplicacion& Aplicacion() { return AplicacionObligatoria(); }

bool EsNulo(const QVariant& v) { return db::EsValorNulo(v); }

qlonglong EnteroLargo(const QString& texto) { return ValorEnteroLargo(texto); }

// A value of any kind as the parameter of a field of the given data type
// code: text for texts and flags, numbers (0 when not one) for integers and
// reals; nothing for memos and blobs.
QVariant Parametro(const QVariant& v, int tipoDato) {
    switch (tipoDato) {
    case 0:  // a column of another type in the store's schema: taken as text
    case 1:
    case 4: return v.toString();
    case 2:
        // Texts go through ValorEnteroLargo, the same reading the rest of this code uses for typed
        // numbers, and other kinds through QVariant's own conversion, which gives 0 for what it
        // cannot convert.
        if (v.typeId() == QMetaType::QString) return EnteroLargo(v.toString());
        return qlonglong(v.toLongLong());
    case 3: {
        if (v.typeId() == QMetaType::QString) {
            double d = 0;
            return LeerReal(v.toString(), d) ? d : 0.0;
        }
        return v.toDouble();
    }
    // The invalid QVariant is a signal: CondicionesClave, LeerRegistroTextoSqlIte and the insert
    // test for it and leave the field out of the statement.
    default: return QVariant();
    }
}

// An item of a value list as the value of a field; `cortar` cuts texts to
// the field's length and flags to one character.
QVariant ValorTemporal(const QString& item, const TCampo& c, bool cortar) {
    switch (c.TipoDato) {
    // A length of 0 means no limit. With a length of 4 and `cortar`, "ABCDEF" becomes "ABCD";
    // without `cortar` it stays whole.
    case 1: return cortar && c.Tamano > 0 ? item.left(c.Tamano) : item;
    case 4: return cortar ? item.left(1) : item;
    default: return Parametro(item, c.TipoDato);
    }
}

// Connects on first use, so callers need no opening step. They keep the returned shared pointer
// for the whole operation, because the dialect they take from it is a reference into the
// connection.
std::shared_ptr<db::TConexion> Almacen(TAplicacion& app) {
    std::shared_ptr<db::TConexion> con = app.ConexionTemporales;
    if (!con) throw db::ErrorBD(QStringLiteral("No se ha abierto el almacén de ficheros temporales"));
    if (!con->Conectada()) con->Conectar();
    return con;
}

// For the operations that cannot go on without a description: a missing one is an ErrorBD here,
// while LeerRegistroSqlIte asks for it directly and answers false.
TFichero* Descripcion(TAplicacion& app, int numero) {
    int asignado = 0;
    TFichero* def = app.CogerFicheroTratar(numero, asignado, true);
    if (!def) throw db::ErrorBD(QStringLiteral("El fichero temporal %1 no está definido").arg(numero));
    return def;
}

// Must agree with Parametro on which codes are texts, integers and reals, since one gives the
// column type and the other the value bound to it. Desconocido tells CopiarTemporalATablaMemoria
// to keep the type of the result set.
db::TipoDato TipoColumna(int tipoDato) {
    switch (tipoDato) {
    case 0:
    case 1:
    case 4: return db::TipoDato::Texto;
    case 2: return db::TipoDato::EnteroLargo;
    case 3: return db::TipoDato::Real;
    case 5: return db::TipoDato::Memo;
    case 6: return db::TipoDato::Blob;
    default: return db::TipoDato::Desconocido;
    }
}

db::DefColumna Columna(const TCampo& c) {
    db::DefColumna r;
    r.Nombre = c.Nombre;
    r.TipoDato = TipoColumna(c.TipoDato);
    r.Tamano = c.Tamano;
    return r;
}

// The order of this list is what GuardarFila relies on: it pairs the values of the row with the
// fields by position, not by name.
QString ListaSelect(const db::TDialecto& d, const TFichero& def) {
    QStringList lista;
    for (const TCampo& c : def.Campos) lista << d.Identificador(c.Nombre);
    return lista.join(QStringLiteral(", "));
}

// The row of a select over every field of the description, kept in it.
void GuardarFila(TFichero& def, const QVariantList& fila) {
    // Stops at the shorter of the two lists. SetValor counts fields from 1, hence the i + 1.
    for (size_t i = 0; i < def.Campos.size() && int(i) < fila.size(); ++i) {
        const TCampo& c = def.Campos[i];
        const QVariant& v = fila[int(i)];
        switch (c.TipoDato) {
        case 0:
        case 1:
        // Nulls are not kept as such: they become the empty text here, and 0 in the numeric cases
        // below.
        case 4: def.SetValor(int(i) + 1, EsNulo(v) ? QString() : v.toString()); break;
        case 2: {
            const qint64 n = EsNulo(v) ? 0 : v.toLongLong();
            // Keeps an int whenever the number fits: 2147483647 is stored as int, 2147483648 as
            // qlonglong. Code that reads the kept value can meet either type.
            def.SetValor(int(i) + 1, (n >= INT_MIN && n <= INT_MAX) ? QVariant(int(n)) : QVariant(qlonglong(n)));
            break;
        }
        case 3: def.SetValor(int(i) + 1, EsNulo(v) ? 0.0 : v.toDouble()); break;
        default: break;  // memos and blobs keep their old value
        }
    }
}

// Drops one empty piece at the end, so a list may close with its separator: "A,B," gives A and B,
// while "A,B,," gives A, B and an empty text. An empty text gives an empty list.
QStringList Partir(const QString& t, QChar sep) {
    QStringList r = t.split(sep);
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
}

// Keeps the remainder by 1000 of larger numbers: 2015 gives 2015 - 1000 * 2 = 15. Numbers up to
// 1000 stay as they are.
int NumeroReducido(int n) { return n > 1000 ? n - 1000 * (n / 1000) : n; }

}  // namespace

// "field = ?" for each given key value, in field order (empty values skipped).
static void CondicionesClave(const db::TDialecto& d, const TFichero& def, const QVariantList& Claves,
                             QStringList& condiciones, QVariantList& parametros) {
    for (int i = 0; i < Claves.size() && i < kMaxClaves && i < int(def.Campos.size()); ++i) {
        // A skipped value still uses up its place: "A", null, 5 gives conditions on the first and
        // third fields.
        if (EsNulo(Claves[i])) continue;
        const TCampo& c = def.Campos[size_t(i)];
        const QVariant p = Parametro(Claves[i], c.TipoDato);
        if (!p.isValid()) continue;
        // The condition and its parameter are added together, because the "?" marks are bound by
        // position.
        condiciones << d.Identificador(c.Nombre) + QStringLiteral(" = ?");
        parametros << p;
    }
}

// The first row that meets the conditions becomes the record last read of
// the description; false (the record unchanged) when there is none.
static bool LeerPrimeraFilaGuardada(db::TConexion& con, TFichero& def, const QStringList& condiciones,
                                    const QVariantList& parametros) {
    const db::TDialecto& d = con.Dialecto();
    QString sql = QStringLiteral("SELECT ") + ListaSelect(d, def) + QStringLiteral(" FROM ") + d.Identificador(def.Nombre);
    if (!condiciones.isEmpty()) sql += QStringLiteral("\n WHERE ") + condiciones.join(QStringLiteral(" AND "));
    // The row is read into a local list first, so a read that finds nothing leaves the description
    // untouched. The select has no ORDER BY: when several rows meet the conditions, which one
    // comes first is up to the store.
    QVariantList fila;
    if (!con.LeerPrimeraFila(d.Limitar(sql, 1), parametros, fila)) return false;
    GuardarFila(def, fila);
    return true;
}

bool LeerRegistroSqlIte(int NumeroFichero, const QVariantList& Claves) {
    TAplicacion& app = Aplicacion();
    int asignado = 0;
    TFichero* def = app.CogerFicheroTratar(NumeroFichero, asignado, true);
    // A file without description or fields is answered with false, but a store that is missing
    // still throws from Almacen.
    if (!def || def->Campos.empty()) return false;
    std::shared_ptr<db::TConexion> con = Almacen(app);
    const db::TDialecto& d = con->Dialecto();
    QStringList condiciones;
    QVariantList parametros;
    CondicionesClave(d, *def, Claves, condiciones, parametros);
    return LeerPrimeraFilaGuardada(*con, *def, condiciones, parametros);
}

// Works only on the record already kept, without going to the store. The last argument of
// CogerFicheroTratar is false here, unlike in the other operations, and Valor keeps what the
// caller had in it when there is nothing to give.
void LeerCampoFicheroSqlIte(int NumeroFichero, const QString& Campo, QVariant& Valor) {
    TAplicacion& app = Aplicacion();
    int asignado = 0;
    TFichero* def = app.CogerFicheroTratar(NumeroFichero, asignado, false);
    if (!def) return;
    const TCampo c = def->GetCampo(Campo);
    switch (c.TipoDato) {
    case 0:
    case 1:
    case 4: Valor = RecortarTexto(c.Valor.toString()); break;
    case 2:
    case 3: Valor = c.Valor; break;
    default: break;
    }
}

bool LeerRegistroTextoSqlIte(int NumeroFichero, const QString& Indice, const QString& Valores) {
    TAplicacion& app = Aplicacion();
    TFichero* def = Descripcion(app, NumeroFichero);
    QString nombresTexto = Indice;
    // Both separators are reduced to one, and blank names are dropped before the pairing with the
    // values: "A;,B" is the two names A and B, which take the first and second values.
    nombresTexto.replace(QLatin1Char(';'), QLatin1Char(','));
    QStringList nombres;
    for (const QString& n : nombresTexto.split(QLatin1Char(','))) {
        const QString t = n.trimmed();
        if (!t.isEmpty()) nombres << t;
    }
    // Without names there would be no condition, and the read would return whatever row came
    // first.
    if (nombres.isEmpty()) throw db::ErrorBD(QStringLiteral("Lectura sin campos en el fichero %1").arg(NumeroFichero));
    const QStringList valores = Partir(Valores, kSeparador);
    std::shared_ptr<db::TConexion> con = Almacen(app);
    const db::TDialecto& d = con->Dialecto();
    QStringList condiciones;
    QVariantList parametros;
    for (int i = 0; i < nombres.size(); ++i) {
        const TCampo c = def->GetCampo(nombres[i]);
        // GetCampo returns a copy, and an empty Nombre in it is how an unknown field shows.
        if (c.Nombre.isEmpty())
            throw db::ErrorBD(QStringLiteral("El fichero %1 no tiene el campo %2").arg(NumeroFichero).arg(nombres[i]));
        // Values are compared uncut: a text longer than the field is not shortened to find a
        // match.
        const QVariant p = ValorTemporal(i < valores.size() ? valores[i] : QString(), c, false);
        if (!p.isValid()) continue;
        condiciones << d.Identificador(c.Nombre) + QStringLiteral(" = ?");
        parametros << p;
    }
    return LeerPrimeraFilaGuardada(*con, *def, condiciones, parametros);
}

namespace {

// The insert of the values in field order: false when a record with the same
// leading values exists; the engine's error reaches the caller.
bool InsertarElementosSqlIte(int NumeroFichero, const QStringList& items) {
    TAplicacion& app = Aplicacion();
    TFichero* def = Descripcion(app, NumeroFichero);
    const int n = std::min(int(items.size()), int(def->Campos.size()));
    // The existence check compares the key fields (the leading ones); a file
    // described without keys compares the first seven values.
    const int camposClave = int(def->Claves().size());
    // With 3 key fields k is 3; with none, or with more than 7, it is 7.
    const int k = std::min(camposClave > 0 ? camposClave : kMaxClaves, kMaxClaves);
    QVariantList clave;
    // The list has seven places whatever the number of values; those past the values given or past
    // the key are left without a value, which LeerRegistroSqlIte takes as not given.
    for (int i = 0; i < kMaxClaves; ++i)
        clave << (i < n && i < k ? ValorTemporal(items[i], def->Campos[size_t(i)], false) : QVariant());
    // The check is a real read: when it finds the record, that record becomes the one kept in the
    // description. After a successful insert the description still holds the record read before,
    // not the new one.
    if (LeerRegistroSqlIte(NumeroFichero, clave)) return false;
    std::shared_ptr<db::TConexion> con = Almacen(app);
    const db::TDialecto& d = con->Dialecto();
    QStringList nombres, marcas;
    QVariantList parametros;
    for (int i = 0; i < n; ++i) {
        const QVariant v = ValorTemporal(items[i], def->Campos[size_t(i)], false);
        if (!v.isValid()) continue;  // memos and blobs get no value
        // Name, mark and parameter advance together, so skipping a field above removes it from all
        // three and the columns stay in line with their values.
        nombres << d.Identificador(def->Campos[size_t(i)].Nombre);
        marcas << QStringLiteral("?");
        parametros << v;
    }
    con->Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(d.Identificador(def->Nombre), nombres.join(QStringLiteral(", ")),
                           marcas.join(QStringLiteral(", "))),
                  parametros);
    return true;
}

}  // namespace

bool InsertarRegistroSqlIte(int NumeroFichero, const QString& Valores) {
    try {
        // Split without Partir: an empty piece at the end counts as a value of its own, so an
        // empty last field keeps its place.
        return InsertarElementosSqlIte(NumeroFichero, Valores.split(kSeparador));
    } catch (const std::exception&) {
        // Covers a missing description or store as well as a failed statement.
        return false;
    }
}

void InsertarRegistroSqlIteComprobado(int NumeroFichero, const QStringList& Valores) {
    // A record that is already there is the one the caller goes on to fill.
    (void)InsertarElementosSqlIte(NumeroFichero, Valores);
}

namespace {

// The update of the records with the key values: field i of Nombres takes
// Valor(i, its description). The engine's error and a name the file lacks
// reach the caller.
void ActualizarElementosSqlIte(int NumeroFichero, const QStringList& claves, const QStringList& nombres,
                               const std::function<QVariant(int, const TCampo&)>& Valor) {
    TAplicacion& app = Aplicacion();
    TFichero* def = Descripcion(app, NumeroFichero);
    // Nothing to set is not an error, but the file must still have a description, since that is
    // looked up first.
    if (nombres.isEmpty()) return;
    // The loop over the keys below indexes the fields by key position, so a longer list would read
    // past them.
    if (claves.size() > int(def->Campos.size()))
        throw db::ErrorBD(QStringLiteral("Se han dado %1 valores de clave y el fichero %2 tiene %3 campos")
                              .arg(claves.size()).arg(NumeroFichero).arg(def->Campos.size()));
    std::shared_ptr<db::TConexion> con = Almacen(app);
    const db::TDialecto& d = con->Dialecto();
    QStringList asignaciones, condiciones;
    QVariantList parametros;
    // The assignments must be gathered before the conditions: SET comes before WHERE in the
    // statement, and the parameters follow the same order. Setting B where A is 5 gives "SET B = ?
    // WHERE A = ?" with the value of B first and 5 second.
    for (int i = 0; i < nombres.size(); ++i) {
        const TCampo c = def->GetCampo(nombres[i].trimmed());
        if (c.Nombre.isEmpty())
            throw db::ErrorBD(QStringLiteral("El fichero %1 no tiene el campo %2").arg(NumeroFichero).arg(nombres[i]));
        asignaciones << d.Identificador(c.Nombre) + QStringLiteral(" = ?");
        parametros << Valor(i, c);
    }
    for (int i = 0; i < claves.size(); ++i) {
        const TCampo& c = def->Campos[size_t(i)];
        condiciones << d.Identificador(c.Nombre) + QStringLiteral(" = ?");
        // Key values are cut to the field like the values being set.
        parametros << ValorTemporal(claves[i], c, true);
    }
    QString sql = QStringLiteral("UPDATE ") + d.Identificador(def->Nombre) + QStringLiteral(" SET ") +
                  asignaciones.join(QStringLiteral(", "));
    // With no key values the statement has no WHERE and changes every record of the file.
    if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    con->Ejecutar(sql, parametros);
}

bool ActualizarSqlIte(int NumeroFichero, const QString& Clave, const QStringList& nombres,
                      const std::function<QVariant(int, const TCampo&)>& Valor) {
    try {
        ActualizarElementosSqlIte(NumeroFichero, Partir(Clave, kSeparador), nombres, Valor);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool ModificarRegistroSqlIte(int NumeroFichero, const QString& Clave, const QString& Campos, const QString& Valores) {
    const QStringList valores = Partir(Valores, kSeparador);
    // Fields and values are paired by position, and a field left without a value is still written:
    // "A,B,C" with two values sets C to the empty text, or to 0 when it is a number.
    return ActualizarSqlIte(NumeroFichero, Clave, Partir(Campos, QLatin1Char(',')), [&](int i, const TCampo& c) {
        return ValorTemporal(i < valores.size() ? valores[i] : QString(), c, true);
    });
}

void ModificarRegistroSqlIteComprobado(int NumeroFichero, const QStringList& Clave, const QStringList& Campos,
                                       const QStringList& Valores) {
    ActualizarElementosSqlIte(NumeroFichero, Clave, Campos, [&](int i, const TCampo& c) {
        return ValorTemporal(i < Valores.size() ? Valores[i] : QString(), c, true);
    });
}

void ModificarMemoSqlIteComprobado(int NumeroFichero, const QStringList& Clave, const QString& Campo, const QString& Texto) {
    // Returns the text directly because ValorTemporal gives no value for a memo.
    ActualizarElementosSqlIte(NumeroFichero, Clave, {Campo}, [&](int, const TCampo&) { return QVariant(Texto); });
}

void BorrarRegistroSqlIte(int NumeroFichero, const QVariantList& Claves) {
    TAplicacion& app = Aplicacion();
    TFichero* def = Descripcion(app, NumeroFichero);
    std::shared_ptr<db::TConexion> con = Almacen(app);
    const db::TDialecto& d = con->Dialecto();
    QStringList condiciones;
    QVariantList parametros;
    // Values given as null add no condition, so each one left out widens the deletion.
    CondicionesClave(d, *def, Claves, condiciones, parametros);
    QString sql = QStringLiteral("DELETE FROM ") + d.Identificador(def->Nombre);
    if (!condiciones.isEmpty()) sql += QStringLiteral("\n WHERE ") + condiciones.join(QStringLiteral(" AND "));
    con->Ejecutar(sql, parametros);
}

void BorrarRegistrosCondicionSqlIte(int NumeroFichero, const QString& Condiciones) {
    TAplicacion& app = Aplicacion();
    TFichero* def = Descripcion(app, NumeroFichero);
    std::shared_ptr<db::TConexion> con = Almacen(app);
    const db::TDialecto& d = con->Dialecto();
    // The columns of the stored table come first, with their real types; the description stands in
    // when the store reports none, so that the names in the conditions can still be checked.
    std::vector<db::DefColumna> columnas = con->Columnas(def->Nombre);
    if (columnas.empty())
        for (const TCampo& c : def->Campos) columnas.push_back(Columna(c));
    const SentenciaSQL cond = ParteCondicion(Condiciones, columnas);
    QString sql = QStringLiteral("DELETE FROM ") + d.Identificador(def->Nombre);
    // The condition text is appended as it comes, so it has to bring its own WHERE.
    if (!cond.Sql.isEmpty()) sql += QStringLiteral("\n") + cond.Sql;
    con->Ejecutar(sql, cond.Parametros);
}

void SiguienteCodigoSqlIteLista(int NumeroFichero, const QStringList& Clave, QVariant& Valor) {
    TAplicacion& app = Aplicacion();
    TFichero* def = Descripcion(app, NumeroFichero);
    std::shared_ptr<db::TConexion> con = Almacen(app);
    // The key fields lead the file: the i-th key value belongs to field i.
    const int k = std::min<int>(int(def->Claves().size()), int(def->Campos.size()));
    std::vector<db::DefColumna> claves;
    for (int i = 0; i < k; ++i) claves.push_back(Columna(def->Campos[size_t(i)]));
    SiguienteCodigoTabla(*con, def->Nombre, claves, Clave, Valor);
}

std::unique_ptr<db::TDataSet> AbrirConsultaSqlIte(int NumeroFichero, const QString& Orden, const QString& Campos,
                                                  const QString& Condiciones, int Opciones) {
    TAplicacion& app = Aplicacion();
    TFichero* def = Descripcion(app, NumeroFichero);
    std::shared_ptr<db::TConexion> con = Almacen(app);
    const QString principal = def->Nombre;
    // The other files of the store carry the same database prefix.
    const QString prefijo = principal.left(principal.size() - 3);
    EntornoConsulta e;
    // Called for each file the query needs described. It captures the locals of this function by
    // reference, so it must not be kept beyond the call to ComponerConsultaFichero.
    e.Fichero = [&](int n) {
        const QString tabla = n == NumeroFichero ? principal : prefijo + NumeroConCeros(NumeroReducido(n), 3);
        DescripcionFicheroConsulta d{tabla, con->Columnas(tabla), con->ClavePrimaria(tabla)};
        // A table without columns is taken as one that does not exist, and is reported here by
        // name before any statement uses it.
        if (d.Columnas.empty()) throw db::ErrorBD(QStringLiteral("No existe la tabla temporal %1").arg(tabla));
        // Only the main file can fall back on the keys of its description, as no description is
        // looked up for the others.
        if (n == NumeroFichero && d.Claves.isEmpty()) d.Claves = def->Claves();
        return d;
    };
    const SentenciaSQL s = ComponerConsultaFichero(NumeroFichero, Orden, Campos, Condiciones, Opciones, e);
    std::unique_ptr<db::TConsulta> q = con->Consulta(s.Sql, s.Parametros);
    q->First();
    return q;
}

std::unique_ptr<db::TTablaMemoria> CopiarTemporalATablaMemoria(int NumeroFichero, db::TDataSet& DataSet) {
    const TFichero* def = Descripcion(Aplicacion(), NumeroFichero);
    auto copia = std::make_unique<db::TTablaMemoria>();
    for (int i = 0; i < DataSet.FieldCount(); ++i) {
        db::DefCampo c = DataSet.Campo(i);
        for (const TCampo& f : def->Campos) {
            const db::TipoDato tipo = TipoColumna(f.TipoDato);
            // Names are matched without regard to case. A column that matches no field, such as a
            // calculated one, goes into the copy unchanged.
            if (f.Nombre.compare(c.Nombre, Qt::CaseInsensitive) != 0 || tipo == db::TipoDato::Desconocido) continue;
            if (tipo != c.Tipo) {
                c.Tipo = tipo;
                // The scale belonged to the type being replaced, and the length has a meaning only
                // for texts, so neither is carried over to a number.
                c.Escala = 0;
                if (tipo != db::TipoDato::Texto) c.Tamano = 0;
            }
        }
        copia->AnadirCampo(c);
    }
    // The table is created once every field has been added, and only then can it take rows.
    copia->CrearTabla();
    db::TBookmark marca;
    // The source is the caller's and copying reads through its rows, so its position is noted
    // before and restored afterwards when there was one to note.
    GuardarPosicionDataSet(DataSet, marca);
    copia->CopiarDatosDe(DataSet);
    if (marca.isValid()) DataSet.GotoBookmark(marca);
    copia->First();
    return copia;
}

}  // namespace vkt
