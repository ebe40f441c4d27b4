/*
 * Runs one SQL statement with its parameters and hands out the rows one at a time, forward only.
 * The TLectorFilas constructor chooses a Motor: MotorSqlite steps the statement directly on the
 * SQLite handle of the connection, and MotorQt goes through QSqlQuery for the rest. The statement
 * is prepared and its values bound during construction, so bad SQL fails there. Siguiente must
 * return true before columns are read; once it has returned false, both engines answer as if the
 * columns were null. Failures arrive as ErrorBD with the statement appended.
 */
#include "platform/db/LectorFilas.h"

#include "platform/db/Conexion.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>
#include <sqlite3.h>

namespace vkt::db {

namespace {

QString MensajeSqlite(sqlite3* bd) {
    const QString m = QString::fromUtf8(sqlite3_errmsg(bd)).trimmed();
    return m.isEmpty() ? QStringLiteral("Error de la base de datos") : m;
}

// Prefers the engine's own text, then Qt's, then a fixed one, so that an error never has a blank
// message.
QString MensajeQt(const QSqlError& e) {
    QString m = e.databaseText().trimmed();
    if (m.isEmpty()) m = e.text().trimmed();
    return m.isEmpty() ? QStringLiteral("Error de la base de datos") : m;
}

}  // namespace

// What both engines must provide. Column numbers start at 0, and one out of range reads as null, 0
// or empty instead of failing.
struct TLectorFilas::Motor {
    virtual ~Motor() = default;
    virtual bool Siguiente() = 0;
    virtual int Columnas() const = 0;
    virtual bool EsNulo(int c) const = 0;
    virtual qint64 Entero(int c) const = 0;
    virtual QString Texto(int c) const = 0;
    virtual QVariant Valor(int c) const = 0;
};

namespace {

// The engine's statement on the connection's own handle: it takes part in
// the connection's transaction and waits for locks as the connection does.
class MotorSqlite : public TLectorFilas::Motor {
public:
    MotorSqlite(sqlite3* bd, const QString& sql, const QVariantList& parametros) : bd_(bd), sql_(sql) {
        const QByteArray texto = sql.toUtf8();
        if (sqlite3_prepare_v2(bd_, texto.constData(), int(texto.size()), &st_, nullptr) != SQLITE_OK) Fallo();
        // Checked here because SQLite treats an unbound parameter as NULL without complaint: two
        // values for three markers would otherwise run with a silent NULL.
        if (sqlite3_bind_parameter_count(st_) != parametros.size())
            Fallo(QStringLiteral("La sentencia espera %1 valores y recibe %2")
                      .arg(sqlite3_bind_parameter_count(st_))
                      .arg(parametros.size()));
        for (int i = 0; i < parametros.size(); ++i)
            if (Vincular(i + 1, parametros[i]) != SQLITE_OK) Fallo();
        columnas_ = sqlite3_column_count(st_);
    }
    ~MotorSqlite() override { Liberar(); }

    bool Siguiente() override {
        if (!st_) return false;
        const int r = sqlite3_step(st_);
        if (r == SQLITE_ROW) return true;
        if (r != SQLITE_DONE) Fallo();
        // Finalizing at the last row releases the statement's read locks without waiting for the
        // destructor. It also matters for later calls: SQLite would restart a finished statement
        // if it were stepped again, while a null st_ simply returns false.
        Liberar();
        return false;
    }
    int Columnas() const override { return columnas_; }
    bool EsNulo(int c) const override { return Fuera(c) || sqlite3_column_type(st_, c) == SQLITE_NULL; }
    qint64 Entero(int c) const override { return Fuera(c) ? 0 : sqlite3_column_int64(st_, c); }
    QString Texto(int c) const override {
        if (Fuera(c)) return QString();
        const void* p = sqlite3_column_text16(st_, c);
        if (!p) return QString();
        // The byte count is asked after the text, once the value is in UTF-16. It is in bytes, so
        // 10 bytes make 5 QChar; taking the length this way also keeps embedded zero characters.
        return QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(st_, c) / int(sizeof(QChar)));
    }
    QVariant Valor(int c) const override {
        if (Fuera(c)) return {};
        // SQLite types each value, not the column, so the same column can yield a different
        // QVariant type from one row to the next.
        switch (sqlite3_column_type(st_, c)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st_, c)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st_, c));
        case SQLITE_TEXT: return QVariant(Texto(c));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, c)), sqlite3_column_bytes(st_, c)));
        default: return {};
        }
    }

private:
    bool Fuera(int c) const { return !st_ || c < 0 || c >= columnas_; }

    // Returns SQLite's result code and leaves the error to the constructor. Types without a case
    // of their own, such as dates, are bound as the text QVariant gives them.
    int Vincular(int i, const QVariant& v) {
        if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st_, i);
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::UShort: return sqlite3_bind_int64(st_, i, v.toLongLong());
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            // SQLite integers are signed 64-bit. 9223372036854775808, one above the maximum, would
            // turn negative, so it is bound as a double, which may lose low digits for other
            // values.
            if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max())) return sqlite3_bind_double(st_, i, v.toDouble());
            return sqlite3_bind_int64(st_, i, v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float: return sqlite3_bind_double(st_, i, v.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy, needed because b is destroyed on
            // return, long before the statement is stepped.
            return sqlite3_bind_blob(st_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        default: {
            const QString t = v.toString();
            return sqlite3_bind_text16(st_, i, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        }
        }
    }

    // The message is read first, while it still describes the failed call. Liberar must be called
    // here because a throw from the constructor skips the destructor.
    [[noreturn]] void Fallo(const QString& mensaje = QString()) {
        const QString m = mensaje.isEmpty() ? MensajeSqlite(bd_) : mensaje;
        Liberar();
        throw ErrorBD(m + QStringLiteral("\nSentencia: ") + sql_);
    }
    void Liberar() {
        if (st_) sqlite3_finalize(st_);
        st_ = nullptr;
    }

    // Borrowed from the connection and not closed here, so the connection must stay open while the
    // reader is in use.
    sqlite3* bd_;
    QString sql_;
    sqlite3_stmt* st_ = nullptr;
    int columnas_ = 0;
};

// Any other engine: the driver's forward-only query.
class MotorQt : public TLectorFilas::Motor {
public:
    MotorQt(const QSqlDatabase& bd, const QString& sql, const QVariantList& parametros) : q_(bd), sql_(sql) {
        // Has to precede prepare and exec to take effect; it spares the driver from keeping rows
        // already read.
        q_.setForwardOnly(true);
        bool ok = q_.prepare(sql);
        if (ok) {
            for (int i = 0; i < parametros.size(); ++i) q_.bindValue(i, parametros[i]);
            ok = q_.exec() && !q_.lastError().isValid();
        }
        if (!ok) Fallo();
        columnas_ = q_.record().count();
    }
    ~MotorQt() override { q_.finish(); }

    bool Siguiente() override {
        if (fin_) return false;
        if (q_.next()) return true;
        // next() returns false both at the end and on failure, and only lastError tells them
        // apart. It is read before finish().
        const bool error = q_.lastError().isValid();
        fin_ = true;
        if (error) Fallo();
        // Frees the statement as soon as the rows run out, even if the reader lives on.
        q_.finish();
        return false;
    }
    int Columnas() const override { return columnas_; }
    bool EsNulo(int c) const override { return Fuera(c) || q_.isNull(c); }
    qint64 Entero(int c) const override { return Fuera(c) ? 0 : q_.value(c).toLongLong(); }
    QString Texto(int c) const override {
        if (Fuera(c)) return QString();
        const QVariant v = q_.value(c);
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    }
    QVariant Valor(int c) const override {
        if (Fuera(c)) return {};
        const QVariant v = q_.value(c);
        // A driver may return a null that still carries a type; it becomes an invalid QVariant,
        // the same as MotorSqlite gives.
        return v.isNull() ? QVariant() : v;
    }

private:
    bool Fuera(int c) const { return fin_ || c < 0 || c >= columnas_; }
    [[noreturn]] void Fallo() {
        const QString m = MensajeQt(q_.lastError());
        q_.finish();
        fin_ = true;
        throw ErrorBD(m + QStringLiteral("\nSentencia: ") + sql_);
    }

    QSqlQuery q_;
    QString sql_;
    int columnas_ = 0;
    bool fin_ = false;
};

// The engine's own handle under a connection to an SQLite file; null for
// any other engine.
sqlite3* HandleSqlite(const TConexion& con) {
    if (con.Motor() != MfSqlIte && con.Motor() != MfParadox) return nullptr;
    const QSqlDatabase bd = con.BaseQt();
    if (!bd.driver()) return nullptr;
    const QVariant h = bd.driver()->handle();
    // The type name is checked because the cast below is valid only if the variant really holds a
    // sqlite3*. With any other content the caller falls back to MotorQt.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    // constData points at the stored pointer, not at the database, hence the extra level of
    // indirection.
    return *static_cast<sqlite3* const*>(h.constData());
}

}  // namespace

TLectorFilas::TLectorFilas(TConexion& Conexion, const QString& Sql, const QVariantList& Parametros) {
    if (!Conexion.Conectada())
        throw ErrorBD(QStringLiteral("La conexión con la base de datos %1 no está abierta").arg(Conexion.Base()));
    if (sqlite3* h = HandleSqlite(Conexion)) m_ = std::make_unique<MotorSqlite>(h, Sql, Parametros);
    else m_ = std::make_unique<MotorQt>(Conexion.BaseQt(), Sql, Parametros);
}

// Defaulted here because destroying the Motor needs its complete type, which is defined in this
// file.
TLectorFilas::~TLectorFilas() = default;

// The constructor either sets m_ or throws, so the calls below forward without checking it.
bool TLectorFilas::Siguiente() { return m_->Siguiente(); }
int TLectorFilas::Columnas() const { return m_->Columnas(); }
bool TLectorFilas::EsNulo(int c) const { return m_->EsNulo(c); }
qint64 TLectorFilas::Entero(int c) const { return m_->Entero(c); }
QString TLectorFilas::Texto(int c) const { return m_->Texto(c); }
QVariant TLectorFilas::Valor(int c) const { return m_->Valor(c); }

}  // namespace vkt::db
