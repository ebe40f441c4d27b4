/*
 * Writes the SQL whose wording differs between SQLite, Firebird and SQL Server, and reads table
 * structures back into one common form. The base class gives the default wording, and the engine
 * classes replace what their engine says differently; CrearDialecto chooses the class. Most
 * methods just return text, which the caller runs, and a default that has nothing to run comes
 * back empty. Columnas and ClavePrimaria do run queries, on the connection they are given. Names
 * pass through Identificador and Comillas where a statement quotes them, and invalid input ends in
 * ErrorBD.
 */
#include "platform/db/Dialecto.h"

#include "platform/db/Conexion.h"
#include "platform/db/Firebird.h"

#include <QRegularExpression>
#include <QSqlField>
#include <algorithm>

namespace vkt::db {

namespace {

// The type name is placed first and the number second, so `tipo` must hold no %n mark of its own.
// VARCHAR with 30 gives VARCHAR(30).
QString TextoLongitud(const QString& tipo, int n) { return QStringLiteral("%1(%2)").arg(tipo).arg(n); }

// Only text is checked; the other types pass with any size. Each TipoColumna calls it before its
// switch, so a VARCHAR(0) is refused here and not by the engine.
void ExigirLongitud(TipoDato tipo, int tamano) {
    if (tipo == TipoDato::Texto && tamano <= 0)
        throw ErrorBD(QStringLiteral("Una columna de texto necesita su longitud"));
}

// Being noreturn, it can close a function after its switch with no return behind it. The number in
// the message is the place in TipoDato counted from 0, so Blob shows as 7.
[[noreturn]] void TipoNoSoportado(TipoDato tipo) {
    throw ErrorBD(QStringLiteral("Tipo de columna no soportado (%1)").arg(int(tipo)));
}

// When the text at `pos` is `palabra` followed by blanks, the position after them.
int TrasPalabra(const QString& texto, int pos, QLatin1String palabra) {
    // mid() stops at the end of the text, so a text shorter than the word compares as different
    // instead of reading past the end.
    if (QStringView(texto).mid(pos, palabra.size()).compare(palabra, Qt::CaseInsensitive) != 0) return -1;
    int p = pos + int(palabra.size());
    // The blank is required so that a longer word is not mistaken for this one: SELECTED is not
    // SELECT. A word that ends the text, or one followed by a sign as in SELECT*, also answers -1.
    if (p >= texto.size() || !texto.at(p).isSpace()) return -1;
    while (p < texto.size() && texto.at(p).isSpace()) ++p;
    // For "SELECT  A" and the word SELECT this is 8: six letters and two blanks.
    return p;
}

// Position of the first word after SELECT (and after DISTINCT when `saltarDistinct`).
int PosicionTrasSelect(const QString& select, bool saltarDistinct) {
    // Blanks before SELECT are accepted, but nothing else is: a statement that opens with a
    // parenthesis, a comment or WITH ends in the error below.
    int inicio = 0;
    while (inicio < select.size() && select.at(inicio).isSpace()) ++inicio;
    int pos = TrasPalabra(select, inicio, QLatin1String("SELECT"));
    if (pos < 0) throw ErrorBD(QStringLiteral("No es una sentencia SELECT: %1").arg(select));
    // In "SELECT DISTINCT A" the position is 7 without this step and 16 with it. Firebird wants
    // its FIRST before DISTINCT and SQL Server its TOP after it, so the two ask for different
    // positions.
    if (saltarDistinct) {
        int p = TrasPalabra(select, pos, QLatin1String("DISTINCT"));
        // ALL stands in the same place as DISTINCT and is skipped likewise. When neither is there,
        // p stays -1 and the position right after SELECT holds.
        if (p < 0) p = TrasPalabra(select, pos, QLatin1String("ALL"));
        if (p >= 0) pos = p;
    }
    return pos;
}

// Makes an SQL text literal, for a value that has to be written inside the statement instead of
// bound to it. A quote within is doubled, so D'OR becomes 'D''OR'.
QString Apostrofos(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Field definition from the Qt type of a result column, for engines whose
// driver describes its results well.
DefCampo CampoPorTipoQt(const QSqlField& f) {
    // Tamano and Escala stay 0 for the types that do not set them below. The CampoResultado of
    // each engine starts from this result and corrects what its driver reports differently.
    DefCampo c;
    c.Nombre = f.name();
    // Qt also has an "unknown" status; it counts as not required.
    c.Requerido = f.requiredStatus() == QSqlField::Required;
    switch (f.metaType().id()) {
    // Types of up to 32 bits whose values all fit in a signed 32-bit integer.
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::UChar:
    case QMetaType::SChar:
        c.Tipo = TipoDato::Entero;
        break;
    // An unsigned 32-bit value can pass 2147483647, so it needs the wide type. Long goes here too
    // because its size depends on the platform.
    case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::ULong:
        c.Tipo = TipoDato::EnteroLargo;
        break;
    case QMetaType::Double: case QMetaType::Float:
        // Qt calls "precision" the number of decimals, which is Escala here, while its "length" is
        // the total of digits, kept in Tamano. A length of 15 and a precision of 4 give a decimal
        // (15,4); with no decimals the column is a plain real.
        c.Tipo = f.precision() > 0 ? TipoDato::Decimal : TipoDato::Real;
        if (c.Tipo == TipoDato::Decimal) {
            // Without a length from the driver, 18 digits are assumed.
            c.Tamano = f.length() > 0 ? f.length() : 18;
            c.Escala = f.precision();
        }
        break;
    case QMetaType::QString:
        c.Tipo = TipoDato::Texto;
        // A size of 0 means that the driver gave no length. SQL Server's CampoResultado turns such
        // a field into a memo.
        c.Tamano = f.length() > 0 ? f.length() : 0;
        break;
    case QMetaType::QByteArray:
        c.Tipo = TipoDato::Blob;
        break;
    // Dates, times and booleans end here, among others: the field keeps its name but has no known
    // type.
    default:
        c.Tipo = TipoDato::Desconocido;
        break;
    }
    return c;
}

// Marks the key columns with their position in the key.
void MarcarClave(std::vector<DefColumna>& columnas, const QStringList& clave) {
    // Positions count from 1, and 0 means outside the key. With the key B, A the column B gets 1
    // and A gets 2, wherever they stand in the table. Old marks are cleared first, and names match
    // whatever their case.
    for (DefColumna& c : columnas) {
        c.OrdenClave = 0;
        for (int i = 0; i < clave.size(); ++i) {
            if (clave[i].compare(c.Nombre, Qt::CaseInsensitive) == 0) c.OrdenClave = i + 1;
        }
    }
}

}  // namespace

// Shorthand for a column in a table definition. The members not given here keep the defaults of
// DefColumna.
DefColumna Columna(const QString& nombre, TipoDato tipo, int tamano, int clave) {
    DefColumna c;
    c.Nombre = nombre;
    c.TipoDato = tipo;
    c.Tamano = tamano;
    c.OrdenClave = clave;
    return c;
}

// The reduced form that datasets use: the key position and the native type are left behind.
// Requerido comes from Nula alone, so being part of the key does not by itself make a field
// required.
DefCampo DefColumna::Campo() const {
    DefCampo c;
    c.Nombre = Nombre;
    c.Tipo = TipoDato;
    c.Tamano = Tamano;
    c.Escala = Escala;
    c.Requerido = !Nula;
    return c;
}

TDialecto::~TDialecto() = default;

// Only the closing mark has to be doubled, as it is the one that could end the name early: A]B
// between brackets becomes [A]]B]. Case is left alone; an engine that needs another case changes
// it before calling.
QString TDialecto::Comillas(const QString& nombre, QChar abre, QChar cierra) {
    if (nombre.isEmpty()) throw ErrorBD(QStringLiteral("Nombre de tabla o campo vacío"));
    QString n = nombre;
    n.replace(cierra, QString(cierra) + cierra);
    return abre + n + cierra;
}

// The name as the engine's catalogue stores it. Firebird's Columnas and ClavePrimaria pass the
// table through it, since they compare it with stored names.
QString TDialecto::NombreCatalogo(const QString& nombre) const { return nombre; }

QString TDialecto::ForUpdate() const { return QString(); }

QString TDialecto::IniciarEscritura() const { return QString(); }
// The savepoint name goes in unquoted, here and in the two methods below, so it must be a plain
// identifier, written the same way in all three.
QString TDialecto::PuntoRetorno(const QString& nombre) const { return QStringLiteral("SAVEPOINT ") + nombre; }
QString TDialecto::VolverAPuntoRetorno(const QString& nombre) const {
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + nombre;
}
// Releasing forgets the savepoint and keeps the work done since. An engine without such a
// statement returns an empty text, so the result must be tested before it is run.
QString TDialecto::LiberarPuntoRetorno(const QString& nombre) const {
    return QStringLiteral("RELEASE SAVEPOINT ") + nombre;
}

// `desde` is the number of rows to skip, so it counts from 0: 40 and 20 give LIMIT 20 OFFSET 40,
// the rows 41 to 60. The clause is appended, so the select must come with its ORDER BY and with no
// limit of its own.
QString TDialecto::Paginar(const QString& select, int desde, int filas) const {
    return select + QStringLiteral(" LIMIT %1 OFFSET %2").arg(filas).arg(desde);
}

// Columns are written in the order given and the key as a clause at the end, which lets a key of
// several columns have an order of its own. The types come from TipoColumna; CrearTablaFichero
// instead takes each column's native type as it stands.
QString TDialecto::CrearTabla(const QString& tabla, const std::vector<DefColumna>& columnas) const {
    if (columnas.empty()) throw ErrorBD(QStringLiteral("La tabla %1 no tiene columnas").arg(tabla));
    QStringList partes;
    // Pointers into `columnas`, which does not change during the call, so they stay valid through
    // the sort.
    std::vector<const DefColumna*> clave;
    for (const DefColumna& c : columnas) {
        QString linea = Identificador(c.Nombre) + QLatin1Char(' ') + TipoColumna(c.TipoDato, c.Tamano, c.Escala);
        // A key column is written NOT NULL even when its Nula says otherwise, because a primary
        // key admits no nulls.
        if (!c.Nula || c.OrdenClave > 0) linea += QStringLiteral(" NOT NULL");
        partes << linea;
        if (c.OrdenClave > 0) clave.push_back(&c);
    }
    // The key follows OrdenClave and not the place in the table: A with 2 and B with 1 give
    // PRIMARY KEY (B, A). The stable sort leaves columns with equal numbers in their table order.
    std::stable_sort(clave.begin(), clave.end(), [](const DefColumna* a, const DefColumna* b) { return a->OrdenClave < b->OrdenClave; });
    if (!clave.empty()) {
        QStringList nombres;
        for (const DefColumna* c : clave) nombres << Identificador(c->Nombre);
        partes << QStringLiteral("PRIMARY KEY (%1)").arg(nombres.join(QStringLiteral(", ")));
    }
    // Both texts are given in one arg() call, which replaces the marks in a single pass. With two
    // chained calls, a %2 inside a table name would be taken for a mark.
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(Identificador(tabla), partes.join(QStringLiteral(", ")));
}

// Nula and OrdenClave are not used: the statement says nothing about nulls or keys, so rows
// already in the table need no value for the new column.
QString TDialecto::AnadirColumna(const QString& tabla, const DefColumna& columna) const {
    return AnadirColumnaTipo(tabla, columna.Nombre, TipoColumna(columna.TipoDato, columna.Tamano, columna.Escala));
}

// `tipo` is written as it stands, so it must already be a type in the engine's own words.
QString TDialecto::AnadirColumnaTipo(const QString& tabla, const QString& columna, const QString& tipo) const {
    return QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(Identificador(tabla), Identificador(columna), tipo);
}

// The default refuses; Firebird and SQL Server replace it with their own ALTER.
QString TDialecto::CambiarTipoColumna(const QString& tabla, const QString& columna, const QString&) const {
    throw ErrorBD(QStringLiteral("%1 no puede cambiar el tipo de la columna %2 de la tabla %3").arg(Nombre(), columna, tabla));
}

// Each entry pairs a statement with the values to bind to it, none in this case. It is a list
// because Firebird needs two statements for the same change.
std::vector<SentenciaBD> TDialecto::RenombrarColumna(const QString& tabla, const QString& de, const QString& a, int) const {
    // The column keeps its place: the position is not changed.
    return {{QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(Identificador(tabla), Identificador(de), Identificador(a)), {}}};
}

QString TDialecto::DelimitadorTabla() const { return QString(); }

// An empty list means that no trigger is made for the mark rows.
QStringList TDialecto::CrearDisparadorMarca(const QString&, const QString&, const QString&, const QString&) const {
    return {};
}

// The name is not quoted, just as the CREATE TRIGGER statements write it, so both refer to the
// same trigger.
QStringList TDialecto::BorrarDisparador(const QString& Nombre) const { return {QStringLiteral("DROP TRIGGER ") + Nombre}; }

QString TDialecto::SentenciaExisteDisparador() const { return QString(); }

// With no text table, the names and statements in the result are empty. SQLite's CandidatosIndice
// goes back to the trigram rows when it gets an empty table name.
TDialecto::IndiceTexto TDialecto::TablaIndiceTexto(const QString&) const { return {}; }

QString TDialecto::TextoIndice(const QStringList& Palabras) const { return Palabras.join(QLatin1Char(' ')); }

bool TDialecto::InSubconsultaIndexado() const { return false; }

// Tells how to tie the candidate codes in `Seleccion` to the main query. Exactly one of Union and
// Condicion is filled: the first is a join to put after FROM, the second a test for WHERE.
// `Seleccion` must name its column ART, since the join refers to IX.ART; `Codigo` is the code
// column of the main query as written there.
TDialecto::UnionIndice TDialecto::UnirCandidatosIndice(bool TablaTexto, const QString& Seleccion,
                                                       const QString& Codigo) const {
    UnionIndice u;
    // As a condition the engine walks the rows in code order itself, with
    // no sort of the joined rows. The engine's text table gives its codes in
    // order already: joined and ordered by it, the rows are found by their
    // key with no list of the candidates built first.
    u.Orden = Codigo;
    const QString union_ = QStringLiteral("JOIN (") + Seleccion + QStringLiteral(") IX ON IX.ART = ") + Codigo;
    if (TablaTexto) {
        u.Union = union_;
        // The join makes IX.ART equal to the code in each row, so the order of the result is the
        // same as by `Codigo`.
        u.Orden = QStringLiteral("IX.ART");
    } else if (InSubconsultaIndexado()) {
        u.Condicion = Codigo + QStringLiteral(" IN (") + Seleccion + QLatin1Char(')');
    } else {
        // Without a text table or an indexed IN, the candidates are joined too, but the order is
        // still taken from the code column.
        u.Union = union_;
    }
    return u;
}

// Builds a query for the ART values that have all the given trigrams and short words. Values are
// appended to `Parametros` in the same order as their ? marks appear in the text, so the two must
// grow together. The two lists must hold at least one entry between them, and no short word may be
// empty, since its last character is read.
QString TDialecto::CandidatosIndice(const QString& Indice, const QString&, const QStringList& Trigramas,
                                    const QStringList& Cortas, int Proveedor, QVariantList& Parametros) const {
    // The first trigram's rows lead (or the first short word's); each
    // further one is an indexed probe of the candidates so far. A short word
    // is the start of a row: from it to the same text with its last
    // character the next one.
    const auto fila = [&](const QString& alias, int n) {
        // Writes the test of entry n for one alias and appends its values. It must be called once
        // for each alias and in the order of the text, or the values would no longer match their
        // marks.
        QString r;
        if (n < Trigramas.size()) {
            Parametros << Trigramas[n];
            r = alias + QStringLiteral(".TRI = ?");
        } else {
            // Numbering runs on from one list to the other: with two trigrams, n = 2 is the first
            // short word.
            const QString corta = Cortas[n - Trigramas.size()];
            Parametros << corta;
            r = alias + QStringLiteral(".TRI >= ?");
            // For AB the range is TRI >= 'AB' AND TRI < 'AC', which an index on TRI can follow.
            // The character 0xFFFF has no next one, so in that case the range stays open at the
            // top.
            if (const QChar u = corta.back(); u.unicode() < 0xFFFF) {
                Parametros << corta.left(corta.size() - 1) + QChar(char16_t(u.unicode() + 1));
                r += QStringLiteral(" AND %1.TRI < ?").arg(alias);
            }
        }
        // 0 means no supplier was asked for. Otherwise the rows with PRO 0 pass too, as they are
        // not tied to one supplier.
        if (Proveedor != 0) {
            r += QStringLiteral(" AND %1.PRO IN (0, ?)").arg(alias);
            Parametros << Proveedor;
        }
        return r;
    };
    // DISTINCT is needed because the same ART can match through several rows, for instance with
    // different suppliers or several keys within a short word's range.
    QString r = QStringLiteral("SELECT DISTINCT I0.ART FROM %1 I0 WHERE ").arg(Indice) + fila(QStringLiteral("I0"), 0);
    // Each further entry gets an alias of its own (I1, I2...) and an EXISTS tied to I0.ART. They
    // are joined by AND, so a candidate has to have them all.
    for (int n = 1; n < Trigramas.size() + Cortas.size(); ++n) {
        const QString x = QStringLiteral("I%1").arg(n);
        r += QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 %2 WHERE ").arg(Indice, x) + fila(x, n) +
             QStringLiteral(" AND %1.ART = I0.ART)").arg(x);
    }
    return r;
}

// A second set of types, separate from TipoColumna: decimals have a fixed DECIMAL(15,4), while
// EnteroLargo and Real are refused. The unnamed last argument tells whether the column is in the
// key; Firebird and SQL Server use it for decimals.
QString TDialecto::TipoColumnaFichero(TipoDato tipo, int longitud, bool) const {
    switch (tipo) {
    case TipoDato::Texto:
        if (longitud <= 0) throw ErrorBD(QStringLiteral("Una columna de texto necesita su longitud"));
        return TextoLongitud(QStringLiteral("VARCHAR"), longitud);
    case TipoDato::Entero: return QStringLiteral("INTEGER");
    case TipoDato::Decimal: return QStringLiteral("DECIMAL(15,4)");
    case TipoDato::Memo: return QStringLiteral("TEXT");
    case TipoDato::Blob: return QStringLiteral("BLOB");
    default: break;
    }
    TipoNoSoportado(tipo);
}

bool TDialecto::ClaveSiempreNoNula() const { return false; }

// The common part of the CrearTablaFichero methods: one line for each column and the quoted key
// names in key order. TipoNativo is copied as it is, so it must be filled beforehand. The lists
// must come in empty, since the test for a table without columns looks at `lineas`.
void TDialecto::PartesTablaFichero(const std::vector<DefColumna>& columnas, QStringList& lineas, QStringList& claves) const {
    std::vector<const DefColumna*> clave;
    for (const DefColumna& c : columnas) {
        // Here NOT NULL depends on Nula alone. Unlike in CrearTabla, belonging to the key adds
        // nothing, so the definition must already have Nula false for key columns.
        lineas << Identificador(c.Nombre) + QLatin1Char(' ') + c.TipoNativo + (c.Nula ? QString() : QStringLiteral(" NOT NULL"));
        if (c.OrdenClave > 0) clave.push_back(&c);
    }
    if (lineas.isEmpty()) throw ErrorBD(QStringLiteral("La tabla no tiene columnas"));
    std::stable_sort(clave.begin(), clave.end(), [](const DefColumna* x, const DefColumna* y) { return x->OrdenClave < y->OrdenClave; });
    for (const DefColumna* c : clave) claves << Identificador(c->Nombre);
}

// One statement is enough here, key included. The result is a list because Firebird adds an index
// and SQL Server sets the key apart; the statements are to be run in list order.
QStringList TDialecto::CrearTablaFichero(const QString& tabla, const std::vector<DefColumna>& columnas) const {
    QStringList lineas, claves;
    PartesTablaFichero(columnas, lineas, claves);
    QString s = QStringLiteral("CREATE TABLE ") + Identificador(tabla) + QStringLiteral(" (\n") + lineas.join(QStringLiteral(", "));
    if (!claves.isEmpty()) s += QStringLiteral("\n, PRIMARY KEY (") + claves.join(QStringLiteral(", ")) + QLatin1Char(')');
    return {s + QStringLiteral("\n)")};
}

// `expresion` is not quoted, so it can be a column with its alias or any other SQL expression.
QString TDialecto::Recortar(const QString& expresion) const { return QStringLiteral("TRIM(%1)").arg(expresion); }

QString TDialecto::SentenciaCopiaFichero() const { return QString(); }

// Only the old name appears in the message. SQLite replaces this method with its own ALTER TABLE.
QString TDialecto::RenombrarTabla(const QString& de, const QString&) const {
    throw ErrorBD(QStringLiteral("%1 no puede cambiar el nombre de la tabla %2").arg(Nombre(), de));
}

QString TDialecto::NumeroFila() const { return QString(); }

// To be asked before CopiarBase or RestaurarBase: with an answer of false, the defaults of those
// two end in ErrorBD.
bool TDialecto::CopiaPorMotor(const QString&) const { return false; }

void TDialecto::CopiarBase(const QString&, const QString&, const QString&, const QString&) const {
    throw ErrorBD(QStringLiteral("El motor %1 no hace copias de seguridad propias").arg(Nombre()));
}

void TDialecto::RestaurarBase(const QString&, const QString&, const QString&, const QString&) const {
    throw ErrorBD(QStringLiteral("El motor %1 no hace copias de seguridad propias").arg(Nombre()));
}

// Firebird takes DROP followed by the bare column name; SQL Server needs the word COLUMN and has
// its own version.
QString TDialecto::BorrarColumna(const QString& tabla, const QString& columna) const {
    return QStringLiteral("ALTER TABLE %1 DROP %2").arg(Identificador(tabla), Identificador(columna));
}

// A plain ascending index that admits repeated values. The order of `columnas` matters, since an
// index serves searches by its leading columns.
QString TDialecto::CrearIndice(const QString& tabla, const QString& indice, const QStringList& columnas) const {
    QStringList nombres;
    for (const QString& c : columnas) nombres << Identificador(c);
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(Identificador(indice), Identificador(tabla), nombres.join(QStringLiteral(", ")));
}

// Extra indexes on the key, beyond the one the engine makes for it. None by default; Firebird asks
// for one.
QStringList TDialecto::IndicesClave(const QString&, const std::vector<DefColumna>&) const { return {}; }

QString TDialecto::BorrarTabla(const QString& tabla) const {
    return QStringLiteral("DROP TABLE %1").arg(Identificador(tabla));
}

// ---------------------------------------------------------------- SQLite

QString TDialectoSQLite::Identificador(const QString& nombre) const { return Comillas(nombre, QLatin1Char('"'), QLatin1Char('"')); }

// SQLite stores the declared type as text and does not enforce its length, but TipoDeclarado reads
// that text back. These words are therefore chosen to return the same type: VARCHAR(30) comes back
// as text of 30, BIGINT as EnteroLargo and NUMERIC(15,4) as a decimal (15,4).
QString TDialectoSQLite::TipoColumna(TipoDato tipo, int tamano, int escala) const {
    ExigirLongitud(tipo, tamano);
    switch (tipo) {
    case TipoDato::Entero: return QStringLiteral("INTEGER");
    case TipoDato::EnteroLargo: return QStringLiteral("BIGINT");
    case TipoDato::Real: return QStringLiteral("REAL");
    case TipoDato::Decimal:
        // Without a precision the word stands alone and reads back as a decimal with size and
        // scale 0.
        return tamano > 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(tamano).arg(escala) : QStringLiteral("NUMERIC");
    case TipoDato::Texto: return TextoLongitud(QStringLiteral("VARCHAR"), tamano);
    case TipoDato::Memo: return QStringLiteral("TEXT");
    case TipoDato::Blob: return QStringLiteral("BLOB");
    case TipoDato::Desconocido: break;
    }
    TipoNoSoportado(tipo);
}

QString TDialectoSQLite::AnadirColumnaTipo(const QString& tabla, const QString& columna, const QString& tipo) const {
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(Identificador(tabla), Identificador(columna), tipo);
}

// The path of the copy is bound as a parameter. VACUUM INTO writes a compact copy of the open
// database; it cannot run inside a transaction, and the target must be a new or empty file.
QString TDialectoSQLite::SentenciaCopiaFichero() const { return QStringLiteral("VACUUM INTO ?"); }

QString TDialectoSQLite::RenombrarTabla(const QString& de, const QString& a) const {
    return QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Identificador(de), Identificador(a));
}

QString TDialectoEscritorio::DelimitadorTabla() const { return QStringLiteral("\""); }

QString TDialectoEscritorio::TipoColumnaFichero(TipoDato tipo, int longitud, bool clave) const {
    // Desktop tables keep decimals as floating-point numbers.
    if (tipo == TipoDato::Decimal) return QStringLiteral("REAL");
    return TDialectoSQLite::TipoColumnaFichero(tipo, longitud, clave);
}

QString TDialectoSQLite::EnsancharTexto(const QString& tabla, const DefColumna& columna) const {
    throw ErrorBD(QStringLiteral("SQLite no puede cambiar el tipo de la columna %1 de la tabla %2: hay que rehacer la tabla")
                      .arg(columna.Nombre, tabla));
}

// The position is not used: the call is there for its check, which refuses anything but a SELECT.
// LIMIT goes at the end of the statement, so `select` must not already carry one.
QString TDialectoSQLite::Limitar(const QString& select, int filas) const {
    PosicionTrasSelect(select, false);
    return select + QStringLiteral(" LIMIT %1").arg(filas);
}

// SQLite treats names that differ only in the case of ASCII letters as the same, and NOCASE makes
// the search agree with that.
QString TDialectoSQLite::SentenciaExisteIndice() const {
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE");
}

// The table is not needed because index names are unique in the whole database. SQL Server's are
// unique only within a table, so its version names both.
QString TDialectoSQLite::BorrarIndice(const QString&, const QString& indice) const {
    return QStringLiteral("DROP INDEX %1").arg(Identificador(indice));
}

// There is no statement to run: SQLite creates the file when the database is opened.
QString TDialectoSQLite::CrearBaseDatos(const QString&) const { return QString(); }

// In LIKE an underscore matches any character, so it is escaped. Only names that begin with
// sqlite_, the prefix SQLite reserves for itself, are left out.
QString TDialectoSQLite::SentenciaTablas() const {
    return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
}

QString TDialectoSQLite::SentenciaExisteTabla() const {
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
}

// A SQLite trigger serves one event, hence three triggers with the suffixes _I, _U and _D. Each
// adds rows to `Indice` with the code of the changed row and PRO 0. The name, the table and the
// index go in unquoted; only the column is quoted.
QStringList TDialectoSQLite::CrearDisparadorMarca(const QString& Nombre, const QString& Tabla, const QString& Columna,
                                                  const QString& Indice) const {
    const QString c = Identificador(Columna);
    // `fila` is NEW or OLD, the row after or before the change. An insert has only NEW and a
    // delete only OLD.
    const auto marca = [&](const char* fila) {
        return QStringLiteral("INSERT INTO %1 (TRI, ART, PRO) VALUES ('', %2.%3, 0);").arg(Indice, QLatin1String(fila), c);
    };
    const auto disparador = [&](const char* sufijo, const char* suceso, const QString& cuerpo) {
        return QStringLiteral("CREATE TRIGGER %1%2 AFTER %3 ON %4 BEGIN %5 END")
            .arg(Nombre, QLatin1String(sufijo), QLatin1String(suceso), Tabla, cuerpo);
    };
    // An update writes both codes: changing X1 to X2 leaves a row for X1 and another for X2, so
    // neither code goes unnoticed. If the code stays the same, it is written twice.
    return {disparador("_I", "INSERT", marca("NEW")), disparador("_U", "UPDATE", marca("OLD") + QLatin1Char(' ') + marca("NEW")),
            disparador("_D", "DELETE", marca("OLD"))};
}

// The suffixes must be the ones CrearDisparadorMarca uses. IF EXISTS lets the drop go on when some
// of the three are not there.
QStringList TDialectoSQLite::BorrarDisparador(const QString& Nombre) const {
    QStringList r;
    for (const char* s : {"_I", "_U", "_D"}) r << QStringLiteral("DROP TRIGGER IF EXISTS ") + Nombre + QLatin1String(s);
    return r;
}

// The query joins the one bound name to the three suffixes and counts the triggers found. The
// division is between integers: 3 / 3 gives 1, while 2 / 3 gives 0, so an incomplete set counts as
// not existing.
QString TDialectoSQLite::SentenciaExisteDisparador() const {
    // The three triggers of one name (insert, update, delete) count as one.
    return QStringLiteral("SELECT COUNT(*) / 3 FROM sqlite_master WHERE type = 'trigger' AND name IN "
                          "(SELECT n || s FROM (SELECT ? AS n) CROSS JOIN "
                          "(SELECT '_I' AS s UNION ALL SELECT '_U' UNION ALL SELECT '_D'))");
}

namespace {

// The mark that opens each short key of the SQLite text table: no folded
// word holds it, so a trigram that starts with it is only ever one of those
// keys.
constexpr char16_t kMarcaCorta = 0x0001;

// An FTS5 query term: the text quoted, its quotes doubled.
QString TerminoTexto(QString t) {
    // Between quotes FTS5 reads signs and words such as AND as plain text and not as operators.
    // A"B becomes "A""B". `t` is a copy, so the caller's text does not change.
    return QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

}  // namespace

// Gives the name of the FTS5 table and the statements to make, fill and clean it. The rowid is the
// code that CandidatosIndice returns as ART, so codes must be integers.
TDialecto::IndiceTexto TDialectoSQLite::TablaIndiceTexto(const QString& Indice) const {
    // The text comes folded already: the tokenizer keeps it as it is. The
    // table of an older kind (named "_TXT", without the short keys) is
    // dropped when this one is made: a company that still has only that one
    // builds its index anew.
    IndiceTexto t;
    t.Tabla = Indice + QStringLiteral("_TX2");
    // The drops come first, so running the list again starts from an empty table. With detail =
    // none FTS5 keeps no positions and cannot search phrases: a query term must be exactly one
    // trigram, which is why the short keys are three characters long.
    t.Crear = {QStringLiteral("DROP TABLE IF EXISTS ") + Indice + QStringLiteral("_TXT"),
               QStringLiteral("DROP TABLE IF EXISTS ") + t.Tabla,
               QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(TXT, tokenize = 'trigram case_sensitive 1', "
                              "detail = none, columnsize = 0)")
                   .arg(t.Tabla)};
    // The values are bound in this order: the code, then the text made by TextoIndice.
    t.Insertar = QStringLiteral("INSERT INTO %1 (rowid, TXT) VALUES (?, ?)").arg(t.Tabla);
    t.Borrar = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(t.Tabla);
    return t;
}

QString TDialectoSQLite::TextoIndice(const QStringList& Palabras) const {
    // The words, then the short keys a trigram index cannot hold otherwise:
    // every pair of characters inside a word and every single character,
    // each one once, each after the mark ("\1AB\1A\1B\1"). A trigram
    // starting with the mark and followed by two characters is a pair; the
    // mark, one character and the mark is a single one.
    QStringList cortas;
    // CASA gives the pairs CA, AS, SA and the characters C, A, S, A; the second A goes away with
    // the duplicates. The index is signed and tested as i + 2 <= size, so a word of one character
    // gives no pair.
    for (const QString& p : Palabras) {
        for (qsizetype i = 0; i + 2 <= p.size(); ++i) cortas << p.mid(i, 2);
        for (QChar c : p) cortas << QString(c);
    }
    cortas.removeDuplicates();
    QString r = Palabras.join(QLatin1Char(' '));
    // Happens only when there are no words or all of them are empty; there are then no short keys
    // to add.
    if (cortas.isEmpty()) return r;
    const QChar marca(kMarcaCorta);
    r += QLatin1Char(' ');
    for (const QString& c : cortas) r += marca + c;
    // The closing mark is needed by the last key, since a single character is recognised by the
    // marks on both its sides. Writing the mark as #, the word AB ends up as "AB #AB#A#B#".
    return r + marca;
}

QString TDialectoSQLite::CandidatosIndice(const QString& Indice, const QString& Texto, const QStringList& Trigramas,
                                          const QStringList& Cortas, int Proveedor, QVariantList& Parametros) const {
    // Without a text table the search uses the trigram rows, supplier included.
    if (Texto.isEmpty()) return TDialecto::CandidatosIndice(Indice, Texto, Trigramas, Cortas, Proveedor, Parametros);
    // One bound query of quoted trigrams (each one token), all required. The
    // text table holds every supplier's references: with a supplier the
    // candidates are a superset, which the search's own test narrows. A
    // short word is one more trigram: its short key (TextoIndice).
    const QChar marca(kMarcaCorta);
    // Entries of `Cortas` must have one or two characters, so that with the marks each term has
    // three: #A# or #AB, writing the mark as #.
    QStringList terminos;
    for (const QString& t : Trigramas) terminos << TerminoTexto(t);
    for (const QString& c : Cortas) terminos << TerminoTexto(c.size() == 1 ? marca + c + marca : marca + c);
    // The whole search is one bound value. The trigrams CAS and ASA with the short word AB give
    // "CAS" AND "ASA" AND "#AB", where # is the mark.
    Parametros << terminos.join(QStringLiteral(" AND "));
    return QStringLiteral("SELECT rowid AS ART FROM %1 WHERE %1 MATCH ?").arg(Texto);
}

// Finds the field type from the words of a column's declaration, which SQLite lets be almost
// anything. The tests go from particular to general, so their order matters. The native type keeps
// the text as declared.
DefColumna TDialectoSQLite::TipoDeclarado(const QString& declarado) {
    DefColumna c;
    c.TipoNativo = declarado;
    const QString t = declarado.trimmed().toUpper();
    // Takes (n) or (n,m), with blanks allowed. It is static so that the expression is compiled
    // once and not for each column.
    static const QRegularExpression reArgs(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const QRegularExpressionMatch m = reArgs.match(t);
    // NUMERIC(15, 4) gives a = 15 and b = 4, VARCHAR(30) gives 30 and 0, and a type without
    // parentheses gives 0 and 0.
    const int a = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int b = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : 0;
    const QString base = t.section(QLatin1Char('('), 0, 0).trimmed();
    // Must come before the test for INT, which BIGINT and UNSIGNED BIG INT would also pass and so
    // end up as 32-bit integers.
    if (base == QLatin1String("BIGINT") || base == QLatin1String("INT8") || base == QLatin1String("UNSIGNED BIG INT")) {
        c.TipoDato = TipoDato::EnteroLargo;
    } else if (base.contains(QLatin1String("INT"))) {
        c.TipoDato = TipoDato::Entero;
    } else if (base.contains(QLatin1String("CHAR")) || base.contains(QLatin1String("CLOB")) || base.contains(QLatin1String("TEXT"))) {
        // A length makes it a sized text: VARCHAR(30) is Texto, VARCHAR alone is Memo. TEXT and
        // CLOB are Memo even with a number, as in TEXT(30).
        c.TipoDato = a > 0 && !base.contains(QLatin1String("TEXT")) && !base.contains(QLatin1String("CLOB")) ? TipoDato::Texto : TipoDato::Memo;
        c.Tamano = c.TipoDato == TipoDato::Texto ? a : 0;
    } else if (base.contains(QLatin1String("BLOB")) || base.isEmpty()) {
        // A column declared without a type is left as unknown instead of being taken for bytes.
        c.TipoDato = base.isEmpty() ? TipoDato::Desconocido : TipoDato::Blob;
    } else if (base.contains(QLatin1String("REAL")) || base.contains(QLatin1String("FLOA")) || base.contains(QLatin1String("DOUB"))) {
        c.TipoDato = TipoDato::Real;
    } else if (base.contains(QLatin1String("NUMERIC")) || base.contains(QLatin1String("DECIMAL"))) {
        c.TipoDato = TipoDato::Decimal;
        c.Tamano = a;
        c.Escala = b;
    } else {
        // DATE or BOOLEAN, for example: the type is unknown, but TipoNativo still holds the
        // declared words.
        c.TipoDato = TipoDato::Desconocido;
    }
    return c;
}

std::vector<DefColumna> TDialectoSQLite::Columnas(TConexion& conexion, const QString& tabla) const {
    std::vector<DefColumna> r;
    const auto filas = conexion.LeerFilas(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"), {tabla});
    for (const QVariantList& f : filas) {
        DefColumna c = TipoDeclarado(f.value(1).toString());
        c.Nombre = f.value(0).toString();
        c.Nula = f.value(2).toInt() == 0;
        // pk is already the position in the key counted from 1, or 0 outside it, so it needs no
        // conversion.
        c.OrdenClave = f.value(3).toInt();
        r.push_back(c);
    }
    return r;
}

// Here the key comes out of Columnas, while in Firebird and SQL Server it is Columnas that calls
// ClavePrimaria. Calling back from SQLite's Columnas would never end.
QStringList TDialectoSQLite::ClavePrimaria(TConexion& conexion, const QString& tabla) const {
    std::vector<std::pair<int, QString>> clave;
    for (const DefColumna& c : Columnas(conexion, tabla))
        if (c.OrdenClave > 0) clave.emplace_back(c.OrdenClave, c.Nombre);
    std::sort(clave.begin(), clave.end());
    QStringList r;
    for (const auto& [orden, nombre] : clave) r << nombre;
    return r;
}

DefCampo TDialectoSQLite::CampoResultado(const QSqlField& f) const {
    // The driver types a column by its declared type when it knows it and
    // gives the storage class of the first row (1 integer, 2 real, 3 text,
    // 4 blob, 5 null) as its native type.
    DefCampo c = CampoPorTipoQt(f);
    // The sizes from the driver are not used, and without them a decimal makes no sense, so it
    // becomes a real.
    c.Tamano = 0;
    c.Escala = 0;
    if (c.Tipo == TipoDato::Decimal) c.Tipo = TipoDato::Real;
    // A computed column such as COUNT(*) has no declared type and comes as a text; the storage
    // class corrects it, 1 giving EnteroLargo. Classes 3 and 5 leave it as Texto with size 0.
    if (f.metaType().id() == QMetaType::QString) {
        if (f.typeID() == 1) c.Tipo = TipoDato::EnteroLargo;
        else if (f.typeID() == 2) c.Tipo = TipoDato::Real;
        else if (f.typeID() == 4) c.Tipo = TipoDato::Blob;
    }
    return c;
}

// ---------------------------------------------------------------- Firebird

QString TDialectoFirebird::Identificador(const QString& nombre) const {
    // Firebird stores unquoted names in capitals and compares quoted ones exactly. With capitals
    // and quotes, "clientes" finds a table that was created as CLIENTES or without quotes.
    return Comillas(nombre.toUpper(), QLatin1Char('"'), QLatin1Char('"'));
}

QString TDialectoFirebird::TipoColumna(TipoDato tipo, int tamano, int escala) const {
    ExigirLongitud(tipo, tamano);
    switch (tipo) {
    case TipoDato::Entero: return QStringLiteral("INTEGER");
    case TipoDato::EnteroLargo: return QStringLiteral("BIGINT");
    case TipoDato::Real: return QStringLiteral("DOUBLE PRECISION");
    case TipoDato::Decimal:
        // Eighteen digits are what a 64-bit integer can hold in full. (15,4) passes; (4,6) does
        // not, having more decimals than digits.
        if (tamano <= 0 || tamano > 18 || escala < 0 || escala > tamano)
            throw ErrorBD(QStringLiteral("Precisión decimal no válida (%1,%2)").arg(tamano).arg(escala));
        return QStringLiteral("NUMERIC(%1,%2)").arg(tamano).arg(escala);
    case TipoDato::Texto: return TextoLongitud(QStringLiteral("VARCHAR"), tamano);
    case TipoDato::Memo: return QStringLiteral("BLOB SUB_TYPE TEXT");
    case TipoDato::Blob: return QStringLiteral("BLOB");
    case TipoDato::Desconocido: break;
    }
    TipoNoSoportado(tipo);
}

// Only the type is given: Firebird keeps the column's NOT NULL, so it need not be repeated as in
// SQL Server.
QString TDialectoFirebird::EnsancharTexto(const QString& tabla, const DefColumna& columna) const {
    return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
        .arg(Identificador(tabla), Identificador(columna.Nombre), TipoColumna(TipoDato::Texto, columna.Tamano));
}

QString TDialectoFirebird::CambiarTipoColumna(const QString& tabla, const QString& columna, const QString& tipo) const {
    return QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(Identificador(tabla), Identificador(columna), tipo);
}

// The second statement already uses the new name, so the two must run in this order. `posicion`
// counts from 0 and Firebird from 1: the first column, 0, is written as POSITION 1.
std::vector<SentenciaBD> TDialectoFirebird::RenombrarColumna(const QString& tabla, const QString& de, const QString& a,
                                                             int posicion) const {
    return {{QStringLiteral("ALTER TABLE %1 ALTER %2 TO %3").arg(Identificador(tabla), Identificador(de), Identificador(a)), {}},
            {QStringLiteral("ALTER TABLE %1 ALTER %2 POSITION %3").arg(Identificador(tabla), Identificador(a)).arg(posicion + 1), {}}};
}

QString TDialectoFirebird::TipoColumnaFichero(TipoDato tipo, int longitud, bool clave) const {
    switch (tipo) {
    // A decimal key is a floating-point column of double precision, so that
    // whole numbers of up to 15 digits stay exact.
    case TipoDato::Decimal: return clave ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("DECIMAL(15,4)");
    // Subtype 1 is text and 0 is plain bytes; when the table is read back, Columnas tells Memo
    // from Blob by this number.
    case TipoDato::Memo: return QStringLiteral("BLOB SUB_TYPE 1");
    case TipoDato::Blob: return QStringLiteral("BLOB SUB_TYPE 0");
    default: return TDialecto::TipoColumnaFichero(tipo, longitud, clave);
    }
}

QStringList TDialectoFirebird::CrearTablaFichero(const QString& tabla, const std::vector<DefColumna>& columnas) const {
    QStringList lineas, claves;
    PartesTablaFichero(columnas, lineas, claves);
    // The key is added as one more line, so the join below puts its comma too.
    if (!claves.isEmpty()) lineas << QStringLiteral("PRIMARY KEY (") + claves.join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList r{QStringLiteral("CREATE TABLE ") + Identificador(tabla) + QStringLiteral(" (\n") + lineas.join(QStringLiteral(",\n")) +
                  QStringLiteral("\n)")};
    // The engine's own index for walking the key backwards.
    r << IndicesClave(tabla, columnas);
    // The table comes first and its index after it, as the index cannot be made before the table
    // exists.
    return r;
}

// ROWS counts from 1 and includes both ends: 40 and 20 give ROWS 41 TO 60. The sums are done in 64
// bits so that large positions do not overflow an int.
QString TDialectoFirebird::Paginar(const QString& select, int desde, int filas) const {
    return select + QStringLiteral(" ROWS %1 TO %2").arg(qint64(desde) + 1).arg(qint64(desde) + filas);
}

// FIRST goes right after SELECT, before any DISTINCT: with 5 rows, SELECT DISTINCT A becomes
// SELECT FIRST 5 DISTINCT A.
QString TDialectoFirebird::Limitar(const QString& select, int filas) const {
    QString r = select;
    r.insert(PosicionTrasSelect(select, false), QStringLiteral("FIRST %1 ").arg(filas));
    return r;
}

QStringList TDialectoFirebird::IndicesClave(const QString& tabla, const std::vector<DefColumna>& columnas) const {
    // Firebird walks an index in one direction only: moving backwards in key
    // order (previous row, last row) needs a descending index on the key.
    std::vector<const DefColumna*> clave;
    for (const DefColumna& c : columnas)
        if (c.OrdenClave > 0) clave.push_back(&c);
    if (clave.empty()) return {};
    std::stable_sort(clave.begin(), clave.end(), [](const DefColumna* a, const DefColumna* b) { return a->OrdenClave < b->OrdenClave; });
    QStringList nombres;
    for (const DefColumna* c : clave) nombres << Identificador(c->Nombre);
    // The prefix takes 5 characters and the table at most 26, 31 in all, the traditional limit for
    // a Firebird name. Identificador then puts it in capitals.
    const QString indice = QStringLiteral("DESC_") + tabla.left(26);
    return {QStringLiteral("CREATE DESCENDING INDEX %1 ON %2 (%3)")
                .arg(Identificador(indice), Identificador(tabla), nombres.join(QStringLiteral(", ")))};
}

// The comparison is exact, so the name must be given as the catalogue holds it, in capitals for
// what this class creates. The same goes for tables and triggers below.
QString TDialectoFirebird::SentenciaExisteIndice() const {
    return QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?");
}

QString TDialectoFirebird::BorrarIndice(const QString&, const QString& indice) const {
    return QStringLiteral("DROP INDEX %1").arg(Identificador(indice));
}

// The path is written as a text literal, with its quotes doubled by Apostrofos.
QString TDialectoFirebird::CrearBaseDatos(const QString& base) const {
    return QStringLiteral("CREATE DATABASE %1 PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8").arg(Apostrofos(base));
}

// User tables have 0 or null as system flag, and views are told apart by their VIEW_BLR. The names
// are stored padded with blanks, hence the TRIM.
QString TDialectoFirebird::SentenciaTablas() const {
    return QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
        "ORDER BY 1");
}

QString TDialectoFirebird::SentenciaExisteTabla() const {
    return QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?");
}

// One Firebird trigger can serve the three events. NEW has no row to show in a delete nor OLD in
// an insert, so each insertion is guarded by its test; an update passes both and writes the old
// and the new code.
QStringList TDialectoFirebird::CrearDisparadorMarca(const QString& Nombre, const QString& Tabla, const QString& Columna,
                                                    const QString& Indice) const {
    const QString c = Identificador(Columna);
    return {QStringLiteral("CREATE TRIGGER %1 FOR %2 ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0 AS BEGIN "
                           "IF (NOT DELETING) THEN INSERT INTO %3 (TRI, ART, PRO) VALUES ('', NEW.%4, 0); "
                           "IF (NOT INSERTING) THEN INSERT INTO %3 (TRI, ART, PRO) VALUES ('', OLD.%4, 0); END")
                .arg(Nombre, Tabla, Indice, c)};
}

QString TDialectoFirebird::SentenciaExisteDisparador() const {
    return QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?");
}

// The answer depends on the base and not just on the engine, so it must be asked for each one.
bool TDialectoFirebird::CopiaPorMotor(const QString& base) const { return EsBaseServidorFirebird(base); }

void TDialectoFirebird::CopiarBase(const QString& base, const QString& usuario, const QString& clave,
                                   const QString& fichero) const {
    CopiarBaseFirebird(base, usuario, clave, fichero);
}

// Here the file goes first, while in CopiarBase it goes last. All four arguments are texts, so the
// compiler would not notice a swap.
void TDialectoFirebird::RestaurarBase(const QString& fichero, const QString& base, const QString& usuario,
                                      const QString& clave) const {
    RestaurarBaseFirebird(fichero, base, usuario, clave);
}

// Reads the columns from the system tables: RDB$RELATION_FIELDS has the column and RDB$FIELDS its
// type. NOT NULL can be set in either, and the column's own flag is looked at first. The values
// are read by position, so the SELECT list and the indexes below must change together.
std::vector<DefColumna> TDialectoFirebird::Columnas(TConexion& conexion, const QString& tabla) const {
    static const QString sql = QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
        "COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(F.RDB$FIELD_PRECISION, 0), COALESCE(F.RDB$FIELD_SCALE, 0), "
        "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION");
    std::vector<DefColumna> r;
    for (const QVariantList& f : conexion.LeerFilas(sql, {NombreCatalogo(tabla)})) {
        DefColumna c;
        c.Nombre = f.value(0).toString();
        const int tipo = f.value(1).toInt(), subtipo = f.value(2).toInt(), caracteres = f.value(3).toInt();
        int precision = f.value(4).toInt();
        // Firebird stores the scale as a negative number: -4 means four decimals.
        const int escala = -f.value(5).toInt();
        c.Nula = f.value(6).toInt() == 0;
        // NUMERIC and DECIMAL are kept as scaled integers, with subtype 1 or 2. Looking at the
        // subtype too makes a NUMERIC(9,0) a decimal although its scale is 0.
        const bool escalado = escala > 0 || ((tipo == 7 || tipo == 8 || tipo == 16) && (subtipo == 1 || subtipo == 2));
        switch (tipo) {
        case 7: case 8: case 16:
            if (escalado) {
                // When the catalogue has no precision, the digits that surely fit are used: 4 in
                // 16 bits, 9 in 32 and 18 in 64.
                if (precision <= 0) precision = tipo == 7 ? 4 : (tipo == 8 ? 9 : 18);
                c.TipoDato = TipoDato::Decimal;
                c.Tamano = precision;
                c.Escala = escala;
                c.TipoNativo = QStringLiteral("%1(%2,%3)").arg(subtipo == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC")).arg(precision).arg(escala);
            } else {
                c.TipoDato = tipo == 16 ? TipoDato::EnteroLargo : TipoDato::Entero;
                c.TipoNativo = tipo == 7 ? QStringLiteral("SMALLINT") : (tipo == 8 ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT"));
            }
            break;
        case 10: c.TipoDato = TipoDato::Real; c.TipoNativo = QStringLiteral("FLOAT"); break;
        case 27: c.TipoDato = TipoDato::Real; c.TipoNativo = QStringLiteral("DOUBLE PRECISION"); break;
        // The length is in characters and not in bytes, which differ in a UTF8 column.
        case 14: case 37:
            c.TipoDato = TipoDato::Texto;
            c.Tamano = caracteres;
            c.TipoNativo = TextoLongitud(tipo == 14 ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR"), caracteres);
            break;
        case 261:
            c.TipoDato = subtipo == 1 ? TipoDato::Memo : TipoDato::Blob;
            c.TipoNativo = subtipo == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT") : QStringLiteral("BLOB");
            break;
        // Dates, times and booleans record only their native name; no field type is assigned to
        // them here.
        case 12: c.TipoNativo = QStringLiteral("DATE"); break;
        case 13: c.TipoNativo = QStringLiteral("TIME"); break;
        case 35: c.TipoNativo = QStringLiteral("TIMESTAMP"); break;
        case 23: c.TipoNativo = QStringLiteral("BOOLEAN"); break;
        default: c.TipoNativo = QStringLiteral("TIPO %1").arg(tipo); break;
        }
        r.push_back(c);
    }
    // Without columns the table does not exist, so the second query is spared.
    if (!r.empty()) MarcarClave(r, ClavePrimaria(conexion, tabla));
    return r;
}

// Goes from the PRIMARY KEY constraint to the index behind it and reads that index's columns in
// key order. A table without a primary key gives an empty list.
QStringList TDialectoFirebird::ClavePrimaria(TConexion& conexion, const QString& tabla) const {
    static const QString sql = QStringLiteral(
        "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY S.RDB$FIELD_POSITION");
    QStringList r;
    for (const QVariantList& f : conexion.LeerFilas(sql, {NombreCatalogo(tabla)})) r << f.value(0).toString();
    return r;
}

DefCampo TDialectoFirebird::CampoResultado(const QSqlField& f) const {
    // The native type is the Firebird SQL type of the column (448 VARCHAR,
    // 452 CHAR, 520 BLOB, 500/496/580 integers, scaled when Precision > 0).
    DefCampo c = CampoPorTipoQt(f);
    const int nativo = f.typeID();
    // Text and binary blobs share this number; the Qt type tells them apart, since text arrives as
    // a QString.
    if (nativo == 520) {
        c.Tipo = f.metaType().id() == QMetaType::QString ? TipoDato::Memo : TipoDato::Blob;
        c.Tamano = 0;
    } else if (c.Tipo == TipoDato::Decimal) {
        // The digits come from the integer that holds the value: 580 is 64 bits, 496 is 32 and the
        // rest 16. A NUMERIC(15,4) in 64 bits therefore comes out with size 18 and scale 4, not
        // with its declared precision.
        c.Tamano = nativo == 580 ? 18 : (nativo == 496 ? 9 : 4);
    } else if (c.Tipo == TipoDato::Real || c.Tipo == TipoDato::Entero || c.Tipo == TipoDato::EnteroLargo) {
        // For these types a length from the driver is not a size the field uses.
        c.Tamano = 0;
    }
    return c;
}

// ---------------------------------------------------------------- SQL Server

QString TDialectoSQLServer::Identificador(const QString& nombre) const { return Comillas(nombre, QLatin1Char('['), QLatin1Char(']')); }

QString TDialectoSQLServer::TipoColumna(TipoDato tipo, int tamano, int escala) const {
    ExigirLongitud(tipo, tamano);
    switch (tipo) {
    case TipoDato::Entero: return QStringLiteral("INT");
    case TipoDato::EnteroLargo: return QStringLiteral("BIGINT");
    case TipoDato::Real: return QStringLiteral("FLOAT");
    case TipoDato::Decimal:
        // SQL Server admits up to 38 digits, against the 18 accepted for Firebird.
        if (tamano <= 0 || tamano > 38 || escala < 0 || escala > tamano)
            throw ErrorBD(QStringLiteral("Precisión decimal no válida (%1,%2)").arg(tamano).arg(escala));
        return QStringLiteral("NUMERIC(%1,%2)").arg(tamano).arg(escala);
    case TipoDato::Texto: return TextoLongitud(QStringLiteral("VARCHAR"), tamano);
    case TipoDato::Memo: return QStringLiteral("VARCHAR(MAX)");
    case TipoDato::Blob: return QStringLiteral("VARBINARY(MAX)");
    case TipoDato::Desconocido: break;
    }
    TipoNoSoportado(tipo);
}

// Without the word COLUMN, SQL Server would take the name for that of a constraint.
QString TDialectoSQLServer::BorrarColumna(const QString& tabla, const QString& columna) const {
    return QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(Identificador(tabla), Identificador(columna));
}

// Nothing is added about nulls: if the column has to stay NOT NULL, that must come inside `tipo`.
QString TDialectoSQLServer::CambiarTipoColumna(const QString& tabla, const QString& columna, const QString& tipo) const {
    return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3").arg(Identificador(tabla), Identificador(columna), tipo);
}

// The names are bound as values. The new one must come without brackets, because sp_rename would
// make them part of the name.
std::vector<SentenciaBD> TDialectoSQLServer::RenombrarColumna(const QString& tabla, const QString& de, const QString& a,
                                                              int) const {
    // The server renames in place; its column order is not changed.
    return {{QStringLiteral("EXEC sp_rename ?, ?, 'COLUMN'"), {tabla + QLatin1Char('.') + de, a}}};
}

QString TDialectoSQLServer::TipoColumnaFichero(TipoDato tipo, int longitud, bool clave) const {
    switch (tipo) {
    // As in Firebird, a key uses double precision, which keeps whole numbers of up to 15 digits
    // exact.
    case TipoDato::Decimal: return clave ? QStringLiteral("FLOAT") : QStringLiteral("DECIMAL(15,4)");
    case TipoDato::Blob: return QStringLiteral("IMAGE");
    default: return TDialecto::TipoColumnaFichero(tipo, longitud, clave);
    }
}

// The key is set by a second statement once the table exists. The server accepts it only on NOT
// NULL columns, so Nula must be false for them in the definition.
QStringList TDialectoSQLServer::CrearTablaFichero(const QString& tabla, const std::vector<DefColumna>& columnas) const {
    QStringList lineas, claves;
    PartesTablaFichero(columnas, lineas, claves);
    const QString nombre = Identificador(tabla);
    QStringList r{QStringLiteral("CREATE TABLE ") + nombre + QStringLiteral(" (") + lineas.join(QStringLiteral("\n,")) + QStringLiteral("\n)")};
    if (!claves.isEmpty()) r << QStringLiteral("ALTER TABLE ") + nombre + QStringLiteral(" ADD PRIMARY KEY (") + claves.join(QLatin1Char(',')) + QLatin1Char(')');
    return r;
}

// Trims both ends with the two older functions, so it does not depend on the server having TRIM.
QString TDialectoSQLServer::Recortar(const QString& expresion) const { return QStringLiteral("LTRIM(RTRIM(%1))").arg(expresion); }

QString TDialectoSQLServer::EnsancharTexto(const QString& tabla, const DefColumna& columna) const {
    // ALTER COLUMN restates the nullability; without it the column would admit null.
    return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3%4")
        .arg(Identificador(tabla), Identificador(columna.Nombre), TipoColumna(TipoDato::Texto, columna.Tamano),
             columna.Nula && columna.OrdenClave == 0 ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
}

// In SQL Server, OFFSET and FETCH are part of ORDER BY, so `select` must end in one. 40 and 20
// skip 40 rows and give the next 20.
QString TDialectoSQLServer::Paginar(const QString& select, int desde, int filas) const {
    return select + QStringLiteral(" OFFSET %1 ROWS FETCH NEXT %2 ROWS ONLY").arg(desde).arg(filas);
}

QString TDialectoSQLServer::PuntoRetorno(const QString& nombre) const { return QStringLiteral("SAVE TRANSACTION ") + nombre; }
// With the name, only the work since the savepoint is undone and the transaction goes on. Without
// it, the whole transaction would be undone.
QString TDialectoSQLServer::VolverAPuntoRetorno(const QString& nombre) const {
    return QStringLiteral("ROLLBACK TRANSACTION ") + nombre;
}
// A savepoint of SQL Server ends with its transaction.
QString TDialectoSQLServer::LiberarPuntoRetorno(const QString&) const { return QString(); }

// TOP goes after DISTINCT: with 5 rows, SELECT DISTINCT A becomes SELECT DISTINCT TOP 5 A.
QString TDialectoSQLServer::Limitar(const QString& select, int filas) const {
    QString r = select;
    r.insert(PosicionTrasSelect(select, true), QStringLiteral("TOP %1 ").arg(filas));
    return r;
}

// Looks by name alone, so an index with that name on any table of the database counts.
QString TDialectoSQLServer::SentenciaExisteIndice() const {
    return QStringLiteral("SELECT 1 FROM sys.indexes WHERE name = ?");
}

QString TDialectoSQLServer::BorrarIndice(const QString& tabla, const QString& indice) const {
    return QStringLiteral("DROP INDEX %1 ON %2").arg(Identificador(indice), Identificador(tabla));
}

QString TDialectoSQLServer::CrearBaseDatos(const QString& base) const {
    return QStringLiteral("CREATE DATABASE %1").arg(Identificador(base));
}

namespace {

// The base name becomes part of the BACKUP or RESTORE text, so it is checked first and then
// quoted. 128 characters is the longest name SQL Server admits; blank names and control characters
// such as a line break are refused.
QString NombreBaseComprobado(const TDialectoSQLServer& d, const QString& base) {
    if (base.trimmed().isEmpty() || base.size() > 128)
        throw ErrorBD(QStringLiteral("Nombre de base de datos no válido: %1").arg(base));
    for (const QChar c : base)
        if (c.category() == QChar::Other_Control)
            throw ErrorBD(QStringLiteral("Nombre de base de datos no válido: %1").arg(base));
    return d.Identificador(base);
}

}  // namespace

// The file path is bound as the one parameter. INIT overwrites the backups already in the file
// instead of adding another to them.
QString TDialectoSQLServer::SentenciaCopiaSeguridad(const QString& base) {
    return QStringLiteral("BACKUP DATABASE %1 TO DISK = ? WITH INIT").arg(NombreBaseComprobado(TDialectoSQLServer(), base));
}

// REPLACE lets the restore overwrite an existing database of that name, even when the copy was
// made from a different one.
QString TDialectoSQLServer::SentenciaRestaurarCopia(const QString& base) {
    return QStringLiteral("RESTORE DATABASE %1 FROM DISK = ? WITH REPLACE").arg(NombreBaseComprobado(TDialectoSQLServer(), base));
}

QString TDialectoSQLServer::SentenciaTablas() const {
    return QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME");
}

QString TDialectoSQLServer::SentenciaExisteTabla() const {
    return QStringLiteral("SELECT 1 FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME = ?");
}

// Columnas reads these values by position, from 0 for the name to 5 for IS_NULLABLE, so the order
// of the list must not change on its own.
QString TDialectoSQLServer::SentenciaColumnas() {
    return QStringLiteral(
        "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE, IS_NULLABLE "
        "FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = ? ORDER BY ORDINAL_POSITION");
}

QString TDialectoSQLServer::SentenciaIndices() { return QStringLiteral("EXEC sp_helpindex ?"); }

// sp_helpindex gives the columns in one text and marks the descending ones with (-): "COD,
// FECHA(-)" gives COD and FECHA. The direction is lost, as only the names are wanted.
QStringList TDialectoSQLServer::CamposIndice(const QString& indexKeys) {
    QStringList r;
    for (QString campo : indexKeys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        campo.remove(QStringLiteral("(-)"));
        campo.remove(QLatin1Char(' '));
        if (!campo.isEmpty()) r << campo;
    }
    return r;
}

QString TDialectoSQLServer::CadenaConexion(const QString& servidor, const QString& base, const QString& usuario,
                                           const QString& clave) {
    // Between braces a value can hold the ; and = that otherwise separate the parts of the
    // connection string. A closing brace within is doubled: a;b} becomes {a;b}}}.
    auto llaves = [](const QString& v) {
        QString t = v;
        t.replace(QLatin1Char('}'), QLatin1String("}}"));
        return QLatin1Char('{') + t + QLatin1Char('}');
    };
    QString host = servidor.trimmed();
    QString puerto;
    // The port may follow a comma or a colon, as in srv,1433 or srv:1433, and the last of either
    // counts. With neither, sep is -1 and the whole text is the host.
    const int sep = std::max(host.lastIndexOf(QLatin1Char(',')), host.lastIndexOf(QLatin1Char(':')));
    if (sep > 0) {
        puerto = host.mid(sep + 1).trimmed();
        host = host.left(sep).trimmed();
        bool ok = false;
        const int p = puerto.toInt(&ok);
        // Rejects an empty port, one that is not a number and one outside 1 to 65535.
        if (!ok || p <= 0 || p > 65535) throw ErrorBD(QStringLiteral("Puerto no válido en %1").arg(servidor));
    }
    QString r = QStringLiteral("DRIVER={FreeTDS};SERVER=%1;").arg(llaves(host));
    // Without a port the part is left out, and the driver uses its own default.
    if (!puerto.isEmpty()) r += QStringLiteral("PORT=%1;").arg(puerto);
    // The three values go in with one arg() call, so a % followed by a digit in the password is
    // not taken for a mark.
    r += QStringLiteral("DATABASE=%1;UID=%2;PWD=%3;TDS_Version=7.4;ClientCharset=UTF-8")
             .arg(llaves(base), llaves(usuario), llaves(clave));
    return r;
}

std::vector<DefColumna> TDialectoSQLServer::Columnas(TConexion& conexion, const QString& tabla) const {
    std::vector<DefColumna> r;
    for (const QVariantList& f : conexion.LeerFilas(SentenciaColumnas(), {tabla})) {
        DefColumna c;
        c.Nombre = f.value(0).toString();
        const QString tipo = f.value(1).toString().toLower();
        const int longitud = f.value(2).toInt();
        c.Nula = f.value(5).toString().compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
        // The bare type in capitals is the default; the branches for decimals and sized texts add
        // their numbers to it. A type that no branch knows, such as datetime, keeps just this
        // name.
        c.TipoNativo = tipo.toUpper();
        if (tipo == QLatin1String("int") || tipo == QLatin1String("smallint") || tipo == QLatin1String("tinyint")) {
            c.TipoDato = TipoDato::Entero;
        } else if (tipo == QLatin1String("bigint")) {
            c.TipoDato = TipoDato::EnteroLargo;
        } else if (tipo == QLatin1String("float") || tipo == QLatin1String("real")) {
            c.TipoDato = TipoDato::Real;
        } else if (tipo == QLatin1String("numeric") || tipo == QLatin1String("decimal") || tipo == QLatin1String("money")) {
            c.TipoDato = TipoDato::Decimal;
            c.Tamano = f.value(3).toInt();
            c.Escala = f.value(4).toInt();
            c.TipoNativo = QStringLiteral("%1(%2,%3)").arg(tipo.toUpper()).arg(c.Tamano).arg(c.Escala);
        } else if (tipo.endsWith(QLatin1String("char"))) {
            // The test covers char, varchar, nchar and nvarchar. A (MAX) column reports -1 as its
            // length, so it has no size and becomes a memo.
            c.TipoDato = longitud > 0 ? TipoDato::Texto : TipoDato::Memo;
            c.Tamano = longitud > 0 ? longitud : 0;
            c.TipoNativo = longitud > 0 ? TextoLongitud(tipo.toUpper(), longitud) : tipo.toUpper() + QStringLiteral("(MAX)");
        } else if (tipo == QLatin1String("text") || tipo == QLatin1String("ntext")) {
            c.TipoDato = TipoDato::Memo;
        } else if (tipo.contains(QLatin1String("binary")) || tipo == QLatin1String("image")) {
            c.TipoDato = TipoDato::Blob;
        }
        r.push_back(c);
    }
    // With no columns there is no table whose key could be looked up.
    if (!r.empty()) MarcarClave(r, ClavePrimaria(conexion, tabla));
    return r;
}

QStringList TDialectoSQLServer::ClavePrimaria(TConexion& conexion, const QString& tabla) const {
    // sp_helpindex lists index_name, index_description, index_keys; the
    // primary key is the index whose description says so.
    const auto filas = conexion.LeerFilas(SentenciaIndices(), {tabla});
    for (const QVariantList& f : filas) {
        if (f.value(1).toString().contains(QLatin1String("primary key"), Qt::CaseInsensitive))
            return CamposIndice(f.value(2).toString());
    }
    // When no index is described as the primary key, the first one listed stands in for it;
    // without indexes the key is empty.
    return filas.empty() ? QStringList() : CamposIndice(filas.front().value(2).toString());
}

DefCampo TDialectoSQLServer::CampoResultado(const QSqlField& f) const {
    DefCampo c = CampoPorTipoQt(f);
    // VARCHAR(n) goes up to 8000, so a greater length, or none, means a text without a limit of
    // its own.
    if (c.Tipo == TipoDato::Texto && (c.Tamano <= 0 || c.Tamano > 8000)) {
        c.Tipo = TipoDato::Memo;
        c.Tamano = 0;
    }
    return c;
}

// Each call makes a new object that belongs to the caller. Desktop tables use a variant of the
// SQLite dialect. The switch has no default, so the compiler can warn when a new engine lacks its
// case.
std::unique_ptr<TDialecto> CrearDialecto(MotorFichero motor) {
    switch (motor) {
    case MfParadox: return std::make_unique<TDialectoEscritorio>();
    case MfSqlIte: return std::make_unique<TDialectoSQLite>();
    case MfInterBase: return std::make_unique<TDialectoFirebird>();
    case MfSQLServer: return std::make_unique<TDialectoSQLServer>();
    case MfMemoria: throw ErrorBD(QStringLiteral("Los ficheros en memoria no tienen base de datos"));
    }
    // Reached only with a number that is none of the engines above, for example one converted from
    // a stored setting.
    throw ErrorBD(QStringLiteral("Motor de base de datos desconocido"));
}

}  // namespace vkt::db
