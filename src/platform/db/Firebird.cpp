/*
 * Implements a Qt SQL driver on the Firebird client C API. The driver holds the connection, an
 * optional explicit write transaction and a shared read transaction; a result holds one prepared
 * statement and walks its rows forward only. A statement goes through prepare, which describes
 * columns and parameters, then exec, which picks a transaction, binds the values and runs it, then
 * fetchNext, which copies a row out of the engine's buffers. Results register themselves with the
 * driver, so that the end of a transaction or of the connection reaches the cursors that depend on
 * it. The functions at the end classify and check database names, recognise a held database by its
 * error text and create the driver.
 */
#include "platform/db/Firebird.h"
#include "platform/db/FirebirdCliente.h"

#include "platform/db/DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>
#include <QTimer>

#include <ibase.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace vkt::db {

namespace {

using namespace firebird;

// Used in every prepare, describe, execute and fetch call. In this dialect double quotes delimit
// identifiers, which escapeIdentifier relies on.
constexpr unsigned short kDialecto = SQL_DIALECT_V6;
// Page buffers of a database opened by the engine inside the program (of
// 8 KB each: at most 256 MB, taken as pages are read).
constexpr qint32 kPaginasCacheLocal = 32768;
// Text columns in this character set hold raw bytes: they are handed over as QByteArray and are
// not decoded as UTF-8.
constexpr short kCharsetOctets = 1;
// Subtracted when binding a date and added when reading one, so both directions must use the same
// base. For example 1 Jan 2000 is Julian day 2451545 and travels as 51544.
constexpr qint64 kDiaJulianoBase = 2400001;  // Julian day of 17 Nov 1858, day 0 of Firebird dates

// Transactions: read committed, reading the latest committed version of a row,
// failing at once on a lock conflict instead of waiting.
// A write transaction keeps no undo log: rolled back, it is marked rolled back
// and its rows are left to the engine's garbage collection. Undone row by row
// and then marked committed, as the engine does with the log, a save that
// crowded workstations made roll back and write again was seen to leave its
// first header row behind, committed beside the second: two documents with
// one number. A transaction marked rolled back leaves nothing any reader sees.
const char kTpbEscritura[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                              isc_tpb_nowait, isc_tpb_no_auto_undo};
const char kTpbLectura[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                            isc_tpb_nowait};
// Structure changes wait a little for the locks they need: right after rows
// of a table were updated or deleted, the engine's garbage collection holds
// the table for a moment and a no-wait transaction would fail.
const char kTpbDefinicion[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_wait, isc_tpb_lock_timeout, 4, 10, 0, 0, 0};

// Each kind selects one of the parameter blocks above in IniciarLocal. exec derives the kind from
// the statement; it only counts when no explicit transaction is open.
enum class TipoTransaccion { Lectura, Escritura, Definicion };

// Null as Qt's drivers take it: no value, or a null text, bytes, date or time.
bool EsNulo(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    // In Qt 6 a QVariant holding a null QString or QDate does not report itself as null, so the
    // value inside has to be asked. An empty text that is not null stays a value and is bound with
    // length 0.
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QDate: return v.toDate().isNull();
    case QMetaType::QTime: return v.toTime().isNull();
    case QMetaType::QDateTime: return v.toDateTime().isNull();
    default: return false;
    }
}

// The SQLCODE goes into the native error code as decimal text, apart from the message, so a caller
// can tell errors apart without reading the text.
QSqlError ErrorMotor(const QString& accion, const ISC_STATUS* estado, QSqlError::ErrorType tipo) {
    return QSqlError(accion, TextoEstado(estado), tipo, QString::number(isc_sqlcode(estado)));
}

// An XSQLDA with room for n variables.
class TSqlda {
public:
    // Discards the previous descriptors, so references obtained from Var and pointers from da stop
    // being valid. The block is zeroed and sqld is 0, which makes Cuenta return 0 until the engine
    // has described the statement.
    void Reservar(int n) {
        if (n < 1) n = 1;
        memoria_.assign(XSQLDA_LENGTH(n), 0);
        da()->version = SQLDA_VERSION1;
        da()->sqln = short(n);
        da()->sqld = 0;
    }
    XSQLDA* da() { return reinterpret_cast<XSQLDA*>(memoria_.data()); }
    // Before the first Reservar there is no block to look into, hence the test for empty memory.
    int Cuenta() { return memoria_.empty() ? 0 : da()->sqld; }
    // The engine writes in sqld the number of variables it needs, even when they do not fit. With
    // room for 20 and a query of 35 columns, sqld is 35 and sqln 20: the caller reserves 35 and
    // describes again.
    bool Completo() { return da()->sqld <= da()->sqln; }
    XSQLVAR& Var(int i) { return da()->sqlvar[i]; }

private:
    std::vector<char> memoria_;
};

// The lowest bit of sqltype only says whether nulls are allowed, so it is masked off before
// comparing. A VARYING value carries a two-byte length in front of its text. The default branch
// gives at least 8 bytes, enough for a 64-bit integer, a double, a timestamp or a blob identifier.
int LongitudBuffer(const XSQLVAR& v) {
    switch (v.sqltype & ~1) {
    case SQL_VARYING: return v.sqllen + 2;
    case SQL_TEXT: return v.sqllen;
    case SQL_SHORT: return 2;
    case SQL_LONG: case SQL_FLOAT: case SQL_TYPE_DATE: case SQL_TYPE_TIME: return 4;
    case SQL_BOOLEAN: return 1;
    case SQL_NULL: return 0;
    default: return v.sqllen > 8 ? v.sqllen : 8;
    }
}

// The low byte of the subtype is the character set; the rest is the collation and is ignored.
// sqllen counts bytes, so a VARCHAR(10) in UTF8 arrives as 40, and 40 / 4 gives back the 10
// characters.
int BytesPorCaracter(short charset) {
    switch (charset & 0xFF) {
    case 4: return 4;   // UTF8
    case 3: return 3;   // UNICODE_FSS
    default: return 1;
    }
}

// Has to agree with the types LeerFila produces: this one is announced in the record and given to
// null values, the other is what a row really carries. Integers with a negative scale are NUMERIC
// or DECIMAL columns and become Double.
QMetaType TipoQt(const XSQLVAR& v) {
    switch (v.sqltype & ~1) {
    case SQL_VARYING: case SQL_TEXT:
        return (v.sqlsubtype & 0xFF) == kCharsetOctets ? QMetaType(QMetaType::QByteArray) : QMetaType(QMetaType::QString);
    case SQL_SHORT: case SQL_LONG:
        return v.sqlscale < 0 ? QMetaType(QMetaType::Double) : QMetaType(QMetaType::Int);
    case SQL_INT64:
        return v.sqlscale < 0 ? QMetaType(QMetaType::Double) : QMetaType(QMetaType::LongLong);
    case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: return QMetaType(QMetaType::Double);
    case SQL_TYPE_DATE: return QMetaType(QMetaType::QDate);
    case SQL_TYPE_TIME: return QMetaType(QMetaType::QTime);
    case SQL_TIMESTAMP: return QMetaType(QMetaType::QDateTime);
    case SQL_BLOB: return v.sqlsubtype == 1 ? QMetaType(QMetaType::QString) : QMetaType(QMetaType::QByteArray);
    case SQL_BOOLEAN: return QMetaType(QMetaType::Bool);
    default: return QMetaType();
    }
}

// Turns a scaled integer into its decimal value: 12345 with scale -2 is 12345 / 100 = 123.45. The
// scale is zero or negative; with zero the value is divided by 1.
double Escalar(qint64 valor, int escala) {
    // One correctly rounded division: exact for every value of up to 15 digits.
    double divisor = 1.0;
    // Powers of ten up to 10^22 are exact in a double, so building the divisor adds no rounding
    // error of its own. Multiplying by 0.1 at each step would, as 0.1 has no exact binary form.
    for (int i = 0; i < -escala; ++i) divisor *= 10.0;
    return double(valor) / divisor;
}

class TResultadoFirebird;

// Owns the connection handle and the two transaction handles; a handle of 0 means there is none.
// An explicit transaction takes precedence: while trans_ is set, statements are prepared and
// executed in it and the kept read transaction is left aside.
class TDriverFirebird : public QSqlDriver {
public:
    TDriverFirebird() = default;
    ~TDriverFirebird() override { close(); }

    // Features not listed are refused, so Qt does not expect a row count of a query (size returns
    // -1) or a last insert id, and it turns named placeholders into positional ones before calling
    // prepare.
    bool hasFeature(DriverFeature f) const override {
        switch (f) {
        case Transactions: case PreparedQueries: case PositionalPlaceholders: case Unicode: case BLOB:
            return true;
        default:
            return false;
        }
    }

    bool open(const QString& db, const QString& user, const QString& password, const QString& host, int port,
              const QString& opciones) override;
    void close() override;
    QSqlResult* createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;

    QString escapeIdentifier(const QString& identificador, IdentifierType tipo) const override {
        // A name already quoted is returned as it is, since quoting it twice would make the quotes
        // part of the name. Otherwise inner quotes are doubled: A"B becomes "A""B".
        if (isIdentifierEscaped(identificador, tipo)) return identificador;
        QString r = identificador;
        r.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + r + QLatin1Char('"');
    }
    // The variant holds a quintptr, whatever the client library's own handle type is, so it must
    // be read back as quintptr. It is 0 while the connection is closed.
    QVariant handle() const override { return QVariant::fromValue<quintptr>(quintptr(bd_)); }

    // Starts a transaction of our own (autocommit of one statement).
    bool IniciarLocal(isc_tr_handle* t, TipoTransaccion tipo, QSqlError* error);

    isc_db_handle* Base() { return &bd_; }
    isc_tr_handle Transaccion() const { return trans_; }
    // The read-only, read-committed transaction kept for the reads made
    // outside an explicit one: each statement sees the latest committed
    // rows, as one of its own would, without starting and ending one per
    // statement. Started at the first such read of a run; the run ends when
    // the event loop takes over again with no cursor left open in it (a
    // transaction that has read a table holds back a change of its
    // structure, on any connection), or with the connection. 0 (and the
    // error) when it cannot be started.
    isc_tr_handle TransaccionLectura(QSqlError* error);
    // Ends the kept read transaction (a cursor still open in it is lost):
    // a change of structure waits for no transaction that has read the
    // tables it changes.
    void TerminarLectura();
    // The end of a run of reads: the kept transaction ends, unless a cursor
    // is still open in it (then it is tried again a little later).
    void FinDeRonda();

    // Live results, not owned. Each one inserts itself when built and erases itself when
    // destroyed, so the driver has to outlive its results.
    std::set<TResultadoFirebird*> resultados;

private:
    void FinTransaccionExplicita();

    isc_db_handle bd_ = 0;
    isc_tr_handle trans_ = 0;
    isc_tr_handle lectura_ = 0;
    // True while a timer for FinDeRonda is queued, so that there is never more than one.
    bool rondaPendiente_ = false;
    void EsperarFinDeRonda(int ms);
};

// One statement at a time and rows forward only. transEjec_ is the transaction of the current
// execution and local_ tells whether this object started it: only then may it commit or roll it
// back; otherwise the handle is a borrowed copy of one of the driver's.
class TResultadoFirebird : public QSqlResult {
public:
    explicit TResultadoFirebird(TDriverFirebird* driver) : QSqlResult(driver), drv_(driver) { drv_->resultados.insert(this); }
    ~TResultadoFirebird() override {
        Liberar();
        drv_->resultados.erase(this);
    }

    // The connection is closing: an open cursor is lost (its next fetch says so).
    void Desconectar() {
        // Noted before Liberar, which clears cursorAbierto_. Otherwise a reader halfway through
        // would take the closing for the normal end of the rows.
        if (cursorAbierto_) perdido_ = true;
        Liberar();
    }

    // Releases the statement and ends our own transaction.
    void Liberar() {
        // The cursor goes first, then the transaction it was reading in, and the statement last.
        // Each step does nothing when there is nothing to release, so this can be called
        // repeatedly.
        CerrarCursor();
        FinLocal(true);
        if (stmt_) {
            ISC_STATUS_ARRAY st;
            isc_dsql_free_statement(st, &stmt_, DSQL_drop);
            stmt_ = 0;
        }
        filaPendiente_ = false;
        setActive(false);
    }

    // Whether its cursor is open in transaction t.
    bool LeeEn(isc_tr_handle t) const { return cursorAbierto_ && transEjec_ == t; }

    // The explicit (or kept read) transaction this result ran in is ending:
    // its cursor dies with it.
    void TransaccionTerminada(isc_tr_handle t) {
        // A transaction started by this result is left to FinLocal. For a borrowed one the copy of
        // the handle must be forgotten, because after the end it no longer names a live
        // transaction. The statement stays prepared and can be executed again in another
        // transaction.
        if (!local_ && transEjec_ == t) {
            if (cursorAbierto_) perdido_ = true;
            CerrarCursor();
            transEjec_ = 0;
        }
    }

protected:
    QVariant data(int i) override { return i >= 0 && i < int(fila_.size()) ? fila_[size_t(i)] : QVariant(); }
    bool isNull(int i) override {
        const QVariant v = data(i);
        return !v.isValid() || v.isNull();
    }
    bool reset(const QString& sql) override { return prepare(sql) && exec(); }
    // Only the row after the current one can be reached. Before the first row at() is -1, so
    // fetch(0) is accepted at the start, and fetch(2) only from row 1.
    bool fetch(int i) override { return i == at() + 1 ? fetchNext() : false; }
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow ? fetchNext() : false; }
    // Gets there by reading all the remaining rows, blobs included, so it costs as much as walking
    // the query. The last complete row is kept apart because LeerFila clears fila_ before filling
    // it. With no rows left to read it returns false.
    bool fetchLast() override {
        int ultima = QSql::BeforeFirstRow;
        std::vector<QVariant> fila;
        while (fetchNext()) {
            ultima = at();
            fila = fila_;
        }
        if (ultima == QSql::BeforeFirstRow) return false;
        fila_ = fila;
        setAt(ultima);
        return true;
    }
    bool fetchPrevious() override { return false; }
    bool fetchNext() override;
    int size() override { return -1; }
    int numRowsAffected() override { return filasAfectadas_; }
    QSqlRecord record() const override { return registro_; }
    bool prepare(const QString& sql) override;
    bool exec() override;
    // Gives up the cursor but keeps the prepared statement, so exec can follow without another
    // prepare.
    void detachFromResultSet() override {
        CerrarCursor();
        FinLocal(true);
    }

private:
    bool Error(const QString& accion, const ISC_STATUS* st, QSqlError::ErrorType tipo = QSqlError::StatementError) {
        setLastError(ErrorMotor(accion, st, tipo));
        return false;
    }
    void CerrarCursor() {
        // DSQL_close ends only the cursor; DSQL_drop, used in Liberar, would also destroy the
        // prepared statement.
        if (cursorAbierto_ && stmt_) {
            ISC_STATUS_ARRAY st;
            isc_dsql_free_statement(st, &stmt_, DSQL_close);
        }
        cursorAbierto_ = false;
    }
    // Ends the transaction we started for this execution, if any.
    bool FinLocal(bool confirmar, QSqlError* error = nullptr) {
        // For a borrowed transaction this only forgets the handle and returns true: ending it is
        // the driver's business. Callers pass true after success and false to undo what a failed
        // execution did.
        bool ok = true;
        if (local_ && transEjec_) {
            ISC_STATUS_ARRAY st;
            if (confirmar) isc_commit_transaction(st, &transEjec_);
            else isc_rollback_transaction(st, &transEjec_);
            if (HayError(st)) {
                ok = false;
                if (error) *error = ErrorMotor(QStringLiteral("No se ha podido confirmar la transacción"), st, QSqlError::TransactionError);
                ISC_STATUS_ARRAY st2;
                // A commit that fails leaves the transaction open with its handle set. It is
                // rolled back here, since the handle is cleared just below and nobody could end it
                // afterwards. A second status array keeps the first error intact.
                if (transEjec_) isc_rollback_transaction(st2, &transEjec_);
            }
        }
        transEjec_ = 0;
        local_ = false;
        return ok;
    }
    bool Vincular(const QVariantList& valores);
    bool LeerFila();
    bool LeerBlob(const ISC_QUAD& id, QByteArray& datos);
    bool EscribirBlob(const QByteArray& datos, ISC_QUAD& id);
    int ContarFilas();
    int TipoSentencia();

    TDriverFirebird* drv_;
    isc_stmt_handle stmt_ = 0;
    TSqlda salida_, entrada_;
    // Parameters as the engine described them. Vincular overwrites type, scale and length with
    // those of the value, so each execution starts again from this copy. Otherwise a DATE
    // parameter once bound with an integer would look like a 64-bit integer the next time.
    std::vector<XSQLVAR> entradaDescrita_;
    // The descriptors in salida_ and entrada_ point into these buffers and indicators. They must
    // not be resized between setting those pointers and the engine's last use of them.
    std::vector<std::vector<char>> bufSalida_;
    std::vector<short> indSalida_;
    std::vector<QByteArray> bufEntrada_;
    std::vector<short> indEntrada_;
    int tipo_ = 0;
    isc_tr_handle transEjec_ = 0;
    bool local_ = false;
    bool cursorAbierto_ = false;
    bool filaPendiente_ = false;  // a row returned by EXECUTE PROCEDURE / RETURNING, not yet fetched
    bool perdido_ = false;        // the cursor ended with its transaction or connection, rows unread
    std::vector<QVariant> fila_;
    int filasAfectadas_ = -1;
    QSqlRecord registro_;
};

bool TDriverFirebird::open(const QString& db, const QString& user, const QString& password, const QString& host,
                           int port, const QString&) {
    if (isOpen()) close();
    QString cadena = db;
    // Builds the client's remote form: host srv, port 3051 and /datos/a.fdb give
    // srv/3051:/datos/a.fdb. With port 0 the port is left out and the client uses its default.
    // Without a host the name is passed as given, and it may itself name a server.
    if (!host.isEmpty()) cadena = host + (port > 0 ? QStringLiteral("/%1").arg(port) : QString()) + QLatin1Char(':') + db;
    const QByteArray ruta = cadena.toUtf8();
    // Qt expects open to report failure through its return value and lastError, so an ErrorBD
    // raised while preparing the connection is turned into that and does not leave the function.
    try {
        TBloqueParametros dpb = BloqueConexion(user, password);
        // The engine inside the program keeps its own page cache: sized so
        // that the lines of one article, spread over the pages of a large
        // movement table, stay in memory from one read to the next instead of
        // being read again from the file. A server's cache is its own.
        if (!EsBaseServidorFirebird(cadena)) dpb.Texto(isc_dpb_config, QByteArrayLiteral("DefaultDbCachePages = ") + QByteArray::number(kPaginasCacheLocal));
        ISC_STATUS_ARRAY st;
        isc_attach_database(st, short(ruta.size()), ruta.constData(), &bd_, dpb.Longitud(), dpb.Datos());
        if (HayError(st)) {
            bd_ = 0;
            setLastError(ErrorMotor(QStringLiteral("No se ha podido abrir la base de datos %1").arg(cadena), st,
                                    QSqlError::ConnectionError));
            setOpenError(true);
            return false;
        }
    } catch (const ErrorBD& e) {
        setLastError(QSqlError(QStringLiteral("No se ha podido abrir la base de datos"), e.Mensaje(), QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

isc_tr_handle TDriverFirebird::TransaccionLectura(QSqlError* error) {
    if (!lectura_) {
        if (!IniciarLocal(&lectura_, TipoTransaccion::Lectura, error)) {
            lectura_ = 0;
            return 0;
        }
        EsperarFinDeRonda(0);
    }
    return lectura_;
}

void TDriverFirebird::EsperarFinDeRonda(int ms) {
    // A timer already queued is enough: when it fires it looks at whichever read transaction is
    // open then, even if the one it was queued for has ended and another has begun. The driver is
    // the timer's context object, so the call is dropped if the driver is destroyed first.
    if (rondaPendiente_) return;
    rondaPendiente_ = true;
    QTimer::singleShot(ms, this, [this] {
        // Cleared before the call because FinDeRonda may queue the next attempt; with the flag
        // still set that request would be ignored and the transaction would stay open.
        rondaPendiente_ = false;
        FinDeRonda();
    });
}

void TDriverFirebird::FinDeRonda() {
    if (!lectura_) return;
    for (const TResultadoFirebird* r : resultados) {
        if (r->LeeEn(lectura_)) {
            EsperarFinDeRonda(1000);
            return;
        }
    }
    TerminarLectura();
}

void TDriverFirebird::TerminarLectura() {
    if (!lectura_) return;
    // The results close their cursors while the handle is still valid, and they recognise their
    // transaction by its value, so this has to come before the commit clears it.
    for (TResultadoFirebird* r : resultados) r->TransaccionTerminada(lectura_);
    ISC_STATUS_ARRAY st;
    isc_commit_transaction(st, &lectura_);
    // After a failed commit the transaction is still open, so it is rolled back. It only reads, so
    // nothing is lost by it.
    if (HayError(st) && lectura_) isc_rollback_transaction(st, &lectura_);
    lectura_ = 0;
}

void TDriverFirebird::close() {
    // The order matters: results let go of cursors and statements, then the read transaction ends,
    // then an explicit transaction is rolled back with its uncommitted changes, and the connection
    // is detached last, as the engine refuses to detach while transactions are open.
    for (TResultadoFirebird* r : std::set<TResultadoFirebird*>(resultados)) r->Desconectar();
    ISC_STATUS_ARRAY st;
    TerminarLectura();
    if (trans_) {
        FinTransaccionExplicita();
        isc_rollback_transaction(st, &trans_);
        trans_ = 0;
    }
    if (bd_) {
        isc_detach_database(st, &bd_);
        bd_ = 0;
    }
    setOpen(false);
    setOpenError(false);
}

QSqlResult* TDriverFirebird::createResult() const {
    // Qt declares this method const, but the result registers itself in the driver and starts
    // transactions through it, so it needs a modifiable one. The caller owns the new result.
    return new TResultadoFirebird(const_cast<TDriverFirebird*>(this));
}

// On failure the handle is left at 0, which the callers read as no transaction. The parameter
// blocks are arrays, not pointers, so sizeof gives their length in bytes.
bool TDriverFirebird::IniciarLocal(isc_tr_handle* t, TipoTransaccion tipo, QSqlError* error) {
    ISC_STATUS_ARRAY st;
    *t = 0;
    switch (tipo) {
    case TipoTransaccion::Lectura:
        isc_start_transaction(st, t, 1, &bd_, (unsigned short)sizeof kTpbLectura, kTpbLectura);
        break;
    case TipoTransaccion::Escritura:
        isc_start_transaction(st, t, 1, &bd_, (unsigned short)sizeof kTpbEscritura, kTpbEscritura);
        break;
    case TipoTransaccion::Definicion:
        isc_start_transaction(st, t, 1, &bd_, (unsigned short)sizeof kTpbDefinicion, kTpbDefinicion);
        break;
    }
    if (HayError(st)) {
        *t = 0;
        if (error) *error = ErrorMotor(QStringLiteral("No se ha podido iniciar la transacción"), st, QSqlError::TransactionError);
        return false;
    }
    return true;
}

bool TDriverFirebird::beginTransaction() {
    if (!isOpen()) return false;
    // One explicit transaction at a time and no nesting. It is always a write transaction, even if
    // only queries follow, since what will run in it is not known yet.
    if (trans_) {
        setLastError(QSqlError(QStringLiteral("Ya hay una transacción en curso"), QString(), QSqlError::TransactionError));
        return false;
    }
    QSqlError e;
    if (!IniciarLocal(&trans_, TipoTransaccion::Escritura, &e)) {
        setLastError(e);
        return false;
    }
    return true;
}

// Must run while trans_ still holds the handle: each result compares it with its own copy to know
// whether its cursor is affected.
void TDriverFirebird::FinTransaccionExplicita() {
    for (TResultadoFirebird* r : resultados) r->TransaccionTerminada(trans_);
}

bool TDriverFirebird::commitTransaction() {
    if (!trans_) return false;
    // Open cursors are closed before the commit is tried, so they are lost even when it fails.
    // Reading on from one of them then gives an error and not a silent end.
    FinTransaccionExplicita();
    ISC_STATUS_ARRAY st;
    isc_commit_transaction(st, &trans_);
    if (HayError(st)) {
        // The transaction stays open: the caller rolls it back.
        setLastError(ErrorMotor(QStringLiteral("No se ha podido confirmar la transacción"), st, QSqlError::TransactionError));
        return false;
    }
    trans_ = 0;
    return true;
}

bool TDriverFirebird::rollbackTransaction() {
    if (!trans_) return false;
    FinTransaccionExplicita();
    ISC_STATUS_ARRAY st;
    isc_rollback_transaction(st, &trans_);
    // The handle is dropped even when the engine reports an error, so that a new transaction can
    // be started; this differs from a failed commit.
    trans_ = 0;
    if (HayError(st)) {
        setLastError(ErrorMotor(QStringLiteral("No se ha podido deshacer la transacción"), st, QSqlError::TransactionError));
        return false;
    }
    return true;
}

// The reply is the item code, a two-byte length with the low byte first, and the value. After the
// code, the bytes 4 0 1 0 0 0 mean length 4 and value 1, a SELECT. Returns 0 when the engine gives
// no usable answer, which no real statement kind uses.
int TResultadoFirebird::TipoSentencia() {
    const char item = isc_info_sql_stmt_type;
    char buffer[16] = {};
    ISC_STATUS_ARRAY st;
    isc_dsql_sql_info(st, &stmt_, 1, &item, sizeof buffer, buffer);
    if (HayError(st) || buffer[0] != isc_info_sql_stmt_type) return 0;
    const short longitud = short(isc_vax_integer(buffer + 1, 2));
    return int(isc_vax_integer(buffer + 3, longitud));
}

int TResultadoFirebird::ContarFilas() {
    const char item = isc_info_sql_records;
    char buffer[64] = {};
    ISC_STATUS_ARRAY st;
    isc_dsql_sql_info(st, &stmt_, 1, &item, sizeof buffer, buffer);
    if (HayError(st) || buffer[0] != isc_info_sql_records) return -1;
    int total = 0;
    // Skips the code and length of the whole reply. What follows is a list of entries, each with a
    // class byte, a two-byte length and a count, closed by isc_info_end.
    const char* p = buffer + 3;
    const char* fin = buffer + sizeof buffer;
    while (p < fin && *p != isc_info_end) {
        const char clase = *p++;
        const short longitud = short(isc_vax_integer(p, 2));
        p += 2;
        const int n = int(isc_vax_integer(p, longitud));
        p += longitud;
        // Rows merely read are reported too and are left out: an UPDATE that reads 5 rows and
        // changes 3 counts 3. A statement that inserts 2 and updates 3 counts 5.
        if (clase == isc_info_req_insert_count || clase == isc_info_req_update_count || clase == isc_info_req_delete_count)
            total += n;
    }
    return total;
}

bool TResultadoFirebird::prepare(const QString& sql) {
    // Drops any earlier statement with its cursor and transaction. From here on each failure
    // leaves the object without a statement, and exec refuses to run.
    Liberar();
    perdido_ = false;
    setAt(QSql::BeforeFirstRow);
    fila_.clear();
    registro_.clear();
    filasAfectadas_ = -1;
    if (!drv_->isOpen()) {
        setLastError(QSqlError(QStringLiteral("La conexión no está abierta"), QString(), QSqlError::ConnectionError));
        return false;
    }
    ISC_STATUS_ARRAY st;
    isc_dsql_allocate_statement(st, drv_->Base(), &stmt_);
    if (HayError(st)) {
        stmt_ = 0;
        return Error(QStringLiteral("No se ha podido preparar la sentencia"), st);
    }
    // Preparing needs a transaction: the explicit one, or the kept read one.
    isc_tr_handle t = drv_->Transaccion();
    if (!t) {
        QSqlError e;
        t = drv_->TransaccionLectura(&e);
        if (!t) {
            setLastError(e);
            Liberar();
            return false;
        }
    }
    // Room for 20 columns saves the second call for ordinary queries; a wider one is described
    // again with the exact number. The parameters below follow the same pattern with 10.
    salida_.Reservar(20);
    const QByteArray texto = sql.toUtf8();
    isc_dsql_prepare(st, &t, &stmt_, 0, texto.constData(), kDialecto, salida_.da());
    bool ok = !HayError(st);
    if (ok && !salida_.Completo()) {
        salida_.Reservar(salida_.da()->sqld);
        isc_dsql_describe(st, &stmt_, kDialecto, salida_.da());
        ok = !HayError(st);
    }
    if (ok) {
        entrada_.Reservar(10);
        isc_dsql_describe_bind(st, &stmt_, kDialecto, entrada_.da());
        ok = !HayError(st);
        if (ok && !entrada_.Completo()) {
            entrada_.Reservar(entrada_.da()->sqld);
            isc_dsql_describe_bind(st, &stmt_, kDialecto, entrada_.da());
            ok = !HayError(st);
        }
    }
    if (!ok) {
        Error(QStringLiteral("No se ha podido preparar la sentencia"), st);
        Liberar();
        return false;
    }
    // Without its kind a query would run as a command and read as no rows.
    tipo_ = TipoSentencia();
    if (tipo_ == 0) {
        setLastError(QSqlError(QStringLiteral("No se ha podido preparar la sentencia"),
                               QStringLiteral("El servidor no ha dicho qué clase de sentencia es"), QSqlError::StatementError));
        Liberar();
        return false;
    }

    const int n = salida_.Cuenta();
    bufSalida_.assign(size_t(n), {});
    indSalida_.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = salida_.Var(i);
        // The extra byte gives a column of length 0 an address as well. These buffers last as long
        // as the prepared statement and every fetch writes to the same addresses, so the pointers
        // are set only once.
        bufSalida_[size_t(i)].assign(size_t(LongitudBuffer(v)) + 1, 0);
        v.sqldata = bufSalida_[size_t(i)].data();
        v.sqlind = &indSalida_[size_t(i)];
        const QString nombre = QString::fromUtf8(v.aliasname, v.aliasname_length);
        QSqlField campo(nombre, TipoQt(v), QString::fromUtf8(v.relname, v.relname_length).trimmed());
        const short base = v.sqltype & ~1;
        if (base == SQL_VARYING || base == SQL_TEXT) campo.setLength(v.sqllen / BytesPorCaracter(v.sqlsubtype));
        else campo.setLength(v.sqllen);
        campo.setPrecision(v.sqlscale < 0 ? -v.sqlscale : 0);
        // The lowest bit set means the column may be null, so a column without it is reported as
        // required.
        campo.setRequired((v.sqltype & 1) == 0);
        campo.setSqlType(base);
        registro_.append(campo);
    }
    const int m = entrada_.Cuenta();
    entradaDescrita_.assign(size_t(m), XSQLVAR{});
    for (int i = 0; i < m; ++i) entradaDescrita_[size_t(i)] = entrada_.Var(i);
    // A procedure that returns values, or an INSERT with RETURNING, which the engine reports as
    // the same kind, has a row to read. Qt only lets next() through for a result marked as a
    // select.
    setSelect(tipo_ == isc_info_sql_stmt_select || tipo_ == isc_info_sql_stmt_select_for_upd ||
              (tipo_ == isc_info_sql_stmt_exec_procedure && n > 0));
    return true;
}

// The blob is created in transEjec_, so the transaction must already be chosen, and the statement
// that stores the identifier must run in that same one. Empty data creates an empty blob, not a
// null.
bool TResultadoFirebird::EscribirBlob(const QByteArray& datos, ISC_QUAD& id) {
    ISC_STATUS_ARRAY st;
    isc_blob_handle blob = 0;
    isc_create_blob2(st, drv_->Base(), &transEjec_, &blob, &id, 0, nullptr);
    if (HayError(st)) return Error(QStringLiteral("No se ha podido escribir un blob"), st);
    const char* p = datos.constData();
    qsizetype resto = datos.size();
    while (resto > 0) {
        // The length of a segment is a 16-bit number, so the data goes in pieces: 70000 bytes are
        // written as 32000, 32000 and 6000.
        const unsigned short trozo = (unsigned short)(resto > 32000 ? 32000 : resto);
        isc_put_segment(st, &blob, trozo, p);
        if (HayError(st)) {
            Error(QStringLiteral("No se ha podido escribir un blob"), st);
            ISC_STATUS_ARRAY st2;
            isc_cancel_blob(st2, &blob);
            return false;
        }
        p += trozo;
        resto -= trozo;
    }
    isc_close_blob(st, &blob);
    if (HayError(st)) return Error(QStringLiteral("No se ha podido escribir un blob"), st);
    return true;
}

// Needs the transaction of the execution still open. That is why exec reads the row of a procedure
// before ending its own transaction.
bool TResultadoFirebird::LeerBlob(const ISC_QUAD& id, QByteArray& datos) {
    ISC_STATUS_ARRAY st;
    isc_blob_handle blob = 0;
    ISC_QUAD copia = id;
    isc_open_blob2(st, drv_->Base(), &transEjec_, &blob, &copia, 0, nullptr);
    if (HayError(st)) return Error(QStringLiteral("No se ha podido leer un blob"), st);
    datos.clear();
    char buffer[32768];
    for (;;) {
        unsigned short leidos = 0;
        const ISC_STATUS r = isc_get_segment(st, &blob, &leidos, sizeof buffer, buffer);
        // isc_segment is not a failure: the segment is larger than the buffer and its rest comes
        // with the next call. The bytes received are added in both cases.
        if (r == 0 || st[1] == isc_segment) {
            datos.append(buffer, leidos);
        } else if (st[1] == isc_segstr_eof) {
            break;
        } else {
            Error(QStringLiteral("No se ha podido leer un blob"), st);
            ISC_STATUS_ARRAY st2;
            isc_close_blob(st2, &blob);
            return false;
        }
    }
    isc_close_blob(st, &blob);
    return true;
}

bool TResultadoFirebird::Vincular(const QVariantList& valores) {
    const int n = entrada_.Cuenta();
    // The count must match exactly. With fewer values, some descriptors would keep pointers to
    // data of an earlier execution.
    if (valores.size() != n) {
        setLastError(QSqlError(QStringLiteral("La sentencia espera %1 parámetros y se han dado %2").arg(n).arg(valores.size()),
                               QString(), QSqlError::StatementError));
        return false;
    }
    // Both vectors get their final size before the loop, because the descriptors keep addresses
    // inside them and a later growth would move them.
    bufEntrada_.assign(size_t(n), QByteArray());
    indEntrada_.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = entrada_.Var(i);
        v = entradaDescrita_[size_t(i)];
        const short descrito = v.sqltype & ~1;
        const QVariant& valor = valores[i];
        QByteArray& buf = bufEntrada_[size_t(i)];
        short& ind = indEntrada_[size_t(i)];
        v.sqlind = &ind;
        // Only the indicator at -1 marks the null. The described type is kept and made nullable,
        // even for a column that refuses nulls, so that the engine itself reports the violation.
        if (EsNulo(valor)) {
            ind = -1;
            v.sqltype = short(descrito | 1);
            buf = QByteArray(LongitudBuffer(v) + 1, '\0');
            v.sqldata = buf.data();
            continue;
        }
        v.sqltype = short(descrito | 1);
        const int tipoValor = valor.typeId();
        // A blob parameter carries just the 8-byte identifier; the content is written first as a
        // separate object. Anything other than a QByteArray is stored as UTF-8 text.
        if (descrito == SQL_BLOB) {
            const QByteArray datos = tipoValor == QMetaType::QByteArray ? valor.toByteArray() : valor.toString().toUtf8();
            ISC_QUAD id{};
            if (!EscribirBlob(datos, id)) return false;
            buf = QByteArray(reinterpret_cast<const char*>(&id), sizeof id);
            v.sqllen = sizeof id;
        } else if (tipoValor == QMetaType::Bool && descrito == SQL_BOOLEAN) {
            buf = QByteArray(1, valor.toBool() ? '\1' : '\0');
            v.sqllen = 1;
        } else if (tipoValor == QMetaType::Int || tipoValor == QMetaType::LongLong || tipoValor == QMetaType::UInt ||
                   tipoValor == QMetaType::Short || tipoValor == QMetaType::UShort || tipoValor == QMetaType::Long ||
                   tipoValor == QMetaType::ULong || tipoValor == QMetaType::ULongLong || tipoValor == QMetaType::Bool ||
                   tipoValor == QMetaType::Char || tipoValor == QMetaType::UChar || tipoValor == QMetaType::SChar) {
            // All integer types travel as 64-bit with scale 0, and the engine converts them to the
            // column's type: 5 for a NUMERIC(10,2) arrives as 5.00. A Bool for a parameter that is
            // not BOOLEAN takes this way as 1 or 0.
            const qint64 entero = valor.toLongLong();
            buf = QByteArray(reinterpret_cast<const char*>(&entero), sizeof entero);
            v.sqltype = SQL_INT64 | 1;
            v.sqlscale = 0;
            v.sqlsubtype = 0;
            v.sqllen = sizeof entero;
        } else if (tipoValor == QMetaType::Double || tipoValor == QMetaType::Float) {
            const double real = valor.toDouble();
            buf = QByteArray(reinterpret_cast<const char*>(&real), sizeof real);
            v.sqltype = SQL_DOUBLE | 1;
            v.sqlscale = 0;
            v.sqlsubtype = 0;
            v.sqllen = sizeof real;
        } else if (tipoValor == QMetaType::QDate) {
            const ISC_DATE fecha = ISC_DATE(valor.toDate().toJulianDay() - kDiaJulianoBase);
            buf = QByteArray(reinterpret_cast<const char*>(&fecha), sizeof fecha);
            v.sqltype = SQL_TYPE_DATE | 1;
            v.sqlscale = 0;
            v.sqllen = sizeof fecha;
        } else if (tipoValor == QMetaType::QTime) {
            // The engine counts time in ten-thousandths of a second: 12:00:00.500 is 43200500 ms
            // and travels as 432005000. LeerFila divides by 10 to undo it.
            const ISC_TIME hora = ISC_TIME(valor.toTime().msecsSinceStartOfDay()) * 10;
            buf = QByteArray(reinterpret_cast<const char*>(&hora), sizeof hora);
            v.sqltype = SQL_TYPE_TIME | 1;
            v.sqlscale = 0;
            v.sqllen = sizeof hora;
        } else if (tipoValor == QMetaType::QDateTime) {
            const QDateTime dt = valor.toDateTime();
            ISC_TIMESTAMP ts;
            ts.timestamp_date = ISC_DATE(dt.date().toJulianDay() - kDiaJulianoBase);
            ts.timestamp_time = ISC_TIME(dt.time().msecsSinceStartOfDay()) * 10;
            buf = QByteArray(reinterpret_cast<const char*>(&ts), sizeof ts);
            v.sqltype = SQL_TIMESTAMP | 1;
            v.sqlscale = 0;
            v.sqllen = sizeof ts;
        } else {
            const bool texto = descrito == SQL_VARYING || descrito == SQL_TEXT;
            const QByteArray bytes = tipoValor == QMetaType::QByteArray ? valor.toByteArray() : valor.toString().toUtf8();
            // The limit applies to UTF-8 bytes, not characters, so a text with accented letters
            // reaches it sooner. It also keeps the length within the signed two-byte prefix
            // written below.
            if (bytes.size() > 32765) {
                setLastError(QSqlError(QStringLiteral("Valor demasiado largo para el parámetro %1").arg(i + 1), QString(),
                                       QSqlError::StatementError));
                return false;
            }
            const short longitud = short(bytes.size());
            buf = QByteArray(reinterpret_cast<const char*>(&longitud), 2) + bytes;
            v.sqltype = SQL_VARYING | 1;
            v.sqlscale = 0;
            // A text parameter keeps its described character set. For other types the subtype
            // means something else, so it is cleared and the engine converts the text to, say, a
            // number or a date.
            if (!texto) v.sqlsubtype = 0;
            v.sqllen = longitud;
        }
        // Taken last, once buf holds its final bytes: assigning to a QByteArray can change the
        // address of its data.
        v.sqldata = buf.data();
    }
    return true;
}

// Copies the values out of the shared buffers, so a row in fila_ survives the next fetch. Numbers,
// dates and identifiers are copied with memcpy because the char buffer is not an object of their
// type. Returns false only when a blob cannot be read, with the error already set.
bool TResultadoFirebird::LeerFila() {
    const int n = salida_.Cuenta();
    fila_.assign(size_t(n), QVariant());
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = salida_.Var(i);
        const short base = v.sqltype & ~1;
        if ((v.sqltype & 1) && *v.sqlind == -1) {
            // A null keeps the type of its column, so a reader can still tell a null date from a
            // null number.
            fila_[size_t(i)] = QVariant(TipoQt(v));
            continue;
        }
        const char* d = v.sqldata;
        QVariant r;
        switch (base) {
        case SQL_VARYING: {
            short longitud;
            std::memcpy(&longitud, d, 2);
            const QByteArray bytes(d + 2, longitud);
            r = (v.sqlsubtype & 0xFF) == kCharsetOctets ? QVariant(bytes) : QVariant(QString::fromUtf8(bytes));
            break;
        }
        case SQL_TEXT: {
            const QByteArray bytes(d, v.sqllen);
            if ((v.sqlsubtype & 0xFF) == kCharsetOctets) {
                r = bytes;
            } else {
                // CHAR(n) comes padded to its length in bytes: keep n characters.
                QString texto = QString::fromUtf8(bytes);
                // A CHAR(3) in UTF8 has sqllen 12: 'AB' arrives followed by 10 spaces, and 12 / 4
                // leaves 3 characters, "AB ". The blanks that belong to the declared width stay.
                const int caracteres = v.sqllen / BytesPorCaracter(v.sqlsubtype);
                if (texto.size() > caracteres) texto.truncate(caracteres);
                r = texto;
            }
            break;
        }
        case SQL_SHORT: {
            qint16 x;
            std::memcpy(&x, d, sizeof x);
            r = v.sqlscale < 0 ? QVariant(Escalar(x, v.sqlscale)) : QVariant(int(x));
            break;
        }
        case SQL_LONG: {
            qint32 x;
            std::memcpy(&x, d, sizeof x);
            r = v.sqlscale < 0 ? QVariant(Escalar(x, v.sqlscale)) : QVariant(int(x));
            break;
        }
        case SQL_INT64: {
            qint64 x;
            std::memcpy(&x, d, sizeof x);
            r = v.sqlscale < 0 ? QVariant(Escalar(x, v.sqlscale)) : QVariant(qlonglong(x));
            break;
        }
        case SQL_FLOAT: {
            float x;
            std::memcpy(&x, d, sizeof x);
            r = double(x);
            break;
        }
        case SQL_DOUBLE: case SQL_D_FLOAT: {
            double x;
            std::memcpy(&x, d, sizeof x);
            r = x;
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, d, sizeof x);
            r = QDate::fromJulianDay(qint64(x) + kDiaJulianoBase);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, d, sizeof x);
            r = QTime::fromMSecsSinceStartOfDay(int(x / 10));
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, d, sizeof x);
            r = QDateTime(QDate::fromJulianDay(qint64(x.timestamp_date) + kDiaJulianoBase),
                          QTime::fromMSecsSinceStartOfDay(int(x.timestamp_time / 10)));
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, d, sizeof id);
            QByteArray datos;
            if (!LeerBlob(id, datos)) return false;
            // Subtype 1 is text and is decoded as UTF-8; other subtypes are handed over as bytes.
            r = v.sqlsubtype == 1 ? QVariant(QString::fromUtf8(datos)) : QVariant(datos);
            break;
        }
        case SQL_BOOLEAN:
            r = bool(*d != 0);
            break;
        default:
            break;
        }
        fila_[size_t(i)] = r;
    }
    return true;
}

bool TResultadoFirebird::exec() {
    perdido_ = false;
    // Ends the previous execution first: the statement cannot be executed again with its cursor
    // open, and a transaction started for it would otherwise stay open once transEjec_ is
    // replaced.
    CerrarCursor();
    FinLocal(true);
    fila_.clear();
    filasAfectadas_ = -1;
    filaPendiente_ = false;
    setAt(QSql::BeforeFirstRow);
    setActive(false);
    if (!stmt_) {
        setLastError(QSqlError(QStringLiteral("La sentencia no está preparada"), QString(), QSqlError::StatementError));
        return false;
    }
    // A SELECT FOR UPDATE falls into the write kind, as it is not a plain select. Outside an
    // explicit transaction it gets one of its own, which stays open with the cursor until the rows
    // run out or the result is released.
    const TipoTransaccion tipo = tipo_ == isc_info_sql_stmt_select ? TipoTransaccion::Lectura
                                 : tipo_ == isc_info_sql_stmt_ddl  ? TipoTransaccion::Definicion
                                                                   : TipoTransaccion::Escritura;
    if (tipo == TipoTransaccion::Definicion) drv_->TerminarLectura();
    transEjec_ = drv_->Transaccion();
    local_ = false;
    if (!transEjec_ && tipo == TipoTransaccion::Lectura) {
        // A read outside an explicit transaction runs in the kept one.
        QSqlError e;
        transEjec_ = drv_->TransaccionLectura(&e);
        if (!transEjec_) {
            setLastError(e);
            return false;
        }
    } else if (!transEjec_) {
        QSqlError e;
        if (!drv_->IniciarLocal(&transEjec_, tipo, &e)) {
            setLastError(e);
            return false;
        }
        local_ = true;
    }
    // Comes after choosing the transaction because binding may write blobs in it. On failure our
    // own transaction is rolled back and takes those blobs with it; an explicit one is left for
    // its owner to decide.
    if (!Vincular(boundValues())) {
        FinLocal(false);
        return false;
    }
    ISC_STATUS_ARRAY st;
    const bool conFilaUnica = tipo_ == isc_info_sql_stmt_exec_procedure && salida_.Cuenta() > 0;
    // isc_dsql_execute2 writes the single output row straight into the buffers of salida_ and
    // opens no cursor, so there is nothing to fetch from the engine later.
    if (conFilaUnica) isc_dsql_execute2(st, &transEjec_, &stmt_, kDialecto, entrada_.da(), salida_.da());
    else isc_dsql_execute(st, &transEjec_, &stmt_, kDialecto, entrada_.Cuenta() > 0 ? entrada_.da() : nullptr);
    if (HayError(st)) {
        Error(QStringLiteral("No se ha podido ejecutar la sentencia"), st);
        FinLocal(false);
        return false;
    }
    if (isSelect() && !conFilaUnica) {
        cursorAbierto_ = true;
        setActive(true);
        return true;
    }
    if (conFilaUnica) {
        if (!LeerFila()) {
            FinLocal(false);
            return false;
        }
        // The row already sits decoded in fila_; the first fetchNext only has to announce it. This
        // way it can be read although the transaction ends below.
        filaPendiente_ = true;
    }
    filasAfectadas_ = ContarFilas();
    QSqlError e;
    // Outside an explicit transaction the statement counts as done only once its commit succeeds,
    // so a failure at this point makes exec fail as well.
    if (!FinLocal(true, &e)) {
        setLastError(e);
        return false;
    }
    setActive(true);
    return true;
}

bool TResultadoFirebird::fetchNext() {
    // The single row of a procedure is delivered once as row 0. The next call finds no cursor open
    // and returns false.
    if (filaPendiente_) {
        filaPendiente_ = false;
        setAt(0);
        return true;
    }
    // Reported once, so the caller learns the rows were cut short. The flag is then cleared and
    // later calls just return false, as at a normal end.
    if (perdido_) {
        perdido_ = false;
        setLastError(QSqlError(QStringLiteral("La consulta se ha cerrado antes de leer todas sus filas (fin de la transacción o de la conexión)"),
                               QString(), QSqlError::StatementError));
        return false;
    }
    if (!cursorAbierto_) return false;
    ISC_STATUS_ARRAY st;
    const ISC_STATUS r = isc_dsql_fetch(st, &stmt_, kDialecto, salida_.da());
    // 100 is the API's code for no more rows, not an error. The cursor is closed at once, which
    // lets the kept read transaction end at the next check, and a transaction of our own is
    // committed.
    if (r == 100) {
        CerrarCursor();
        FinLocal(true);
        return false;
    }
    if (HayError(st)) {
        Error(QStringLiteral("No se ha podido leer la fila"), st);
        CerrarCursor();
        FinLocal(false);
        return false;
    }
    if (!LeerFila()) {
        CerrarCursor();
        FinLocal(false);
        return false;
    }
    // at() is negative before the first row, so the first fetch gives position 0 and the following
    // ones 1, 2 and so on.
    setAt(at() < 0 ? 0 : at() + 1);
    return true;
}

}  // namespace

// Decides by the form of the name alone, without connecting. srv:/datos/a.fdb is a server name;
// /datos/a:b.fdb is local because it starts with a slash; a.fdb has no colon and a name starting
// with a colon has no host, so neither counts as a server.
bool EsBaseServidorFirebird(const QString& base) {
    if (base.startsWith(QLatin1String("inet://"), Qt::CaseInsensitive) ||
        base.startsWith(QLatin1String("inet4://"), Qt::CaseInsensitive) ||
        base.startsWith(QLatin1String("inet6://"), Qt::CaseInsensitive))
        return true;
    // "host:path" or "host/port:path"; a local name is an absolute path.
    return !base.startsWith(QLatin1Char('/')) && base.indexOf(QLatin1Char(':')) > 0;
}

// Recognised by the wording of the engine's message, compared in lower case, so it depends on the
// message reaching the ErrorBD untranslated.
bool EsBaseRetenida(const ErrorBD& Error) {
    const QString m = Error.Mensaje().toLower();
    return m.contains(QLatin1String("database already opened with engine instance")) ||
           m.contains(QLatin1String("i/o error during \"lock\" operation"));
}

// Returns normally for an acceptable name and throws otherwise. /datos/a.fdb and srv:a.fdb pass,
// while a.fdb is refused because a relative path would depend on the working directory. It checks
// only the form of the name, not whether the database exists.
void ComprobarBaseFirebird(const QString& base) {
    if (base.trimmed().isEmpty()) throw ErrorBD(QStringLiteral("No se ha indicado la base de datos"));
    if (base.contains(QChar(0))) throw ErrorBD(QStringLiteral("Nombre de base de datos no válido"));
    if (!EsBaseServidorFirebird(base) && !base.startsWith(QLatin1Char('/')))
        throw ErrorBD(QStringLiteral("La base de datos %1 debe indicarse con su ruta completa").arg(base));
}

// The driver is returned unopened and belongs to the caller.
QSqlDriver* CrearDriverFirebird() { return new TDriverFirebird(); }

}  // namespace vkt::db
