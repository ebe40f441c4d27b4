/*
 * Runs a statement and serves its rows through a cursor over a list that grows on demand: LeerFila
 * appends one normalised row at a time and actual_ is the index of the current one. Open takes a
 * prepared query from the connection or prepares one, binds, executes and lands on the first row.
 * Next fetches once the kept rows run out, while Last and RecordCount drain the rest. When the
 * rows end, or on Close or destruction, Liberar hands the query back to the connection. After
 * SoloHaciaDelante a single row is kept, and moves that need earlier rows throw.
 */
#include "platform/db/Consulta.h"

#include "platform/db/Conexion.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>

namespace vkt::db {

namespace {

bool EsNumero(const QVariant& v) { return EsValorNumerico(v); }

// Prefers the engine's own text, then Qt's, then a fixed phrase, so the result is never empty.
QString MensajeError(const QSqlError& e) {
    QString m = e.databaseText().trimmed();
    if (m.isEmpty()) m = e.text().trimmed();
    return m.isEmpty() ? QStringLiteral("Error de la base de datos") : m;
}

}  // namespace

// Does not throw on a value that will not convert: it comes back as the driver gave it.
QVariant NormalizarValor(const QVariant& valor, const DefCampo& campo) {
    if (!valor.isValid() || valor.isNull()) return QVariant();
    switch (campo.Tipo) {
    case TipoDato::Texto:
    case TipoDato::Memo:
        if (valor.typeId() == QMetaType::QByteArray) return QString::fromUtf8(valor.toByteArray());
        // A number in a text column stays a number; other types, such as dates, become their text.
        return valor.typeId() == QMetaType::QString || EsNumero(valor) ? valor : QVariant(valor.toString());
    case TipoDato::Real:
    case TipoDato::Decimal: {
        bool ok = false;
        const double d = valor.toDouble(&ok);
        return ok ? QVariant(d) : valor;
    }
    case TipoDato::Entero:
    case TipoDato::EnteroLargo: {
        // A double or a text passes untouched, so 2.5 in an integer column is not rounded here.
        if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::QString) return valor;
        bool ok = false;
        const qint64 n = valor.toLongLong(&ok);
        if (!ok) return valor;
        // 42 comes out as int; 3000000000 is above the int maximum of 2147483647 and stays
        // qlonglong.
        if (campo.Tipo == TipoDato::Entero && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return QVariant(int(n));
        return QVariant(qlonglong(n));
    }
    case TipoDato::Blob:
        return valor.typeId() == QMetaType::QByteArray ? valor : QVariant(valor.toString().toUtf8());
    case TipoDato::Desconocido:
        break;
    }
    return valor;
}

TConsulta::TConsulta(std::shared_ptr<TConexion> conexion, QString sql, QVariantList parametros)
    : conexion_(std::move(conexion)), sql_(std::move(sql)), parametros_(std::move(parametros)) {
    if (!conexion_) throw ErrorBD(QStringLiteral("Consulta sin conexión"));
    Open();
}

TConsulta::TConsulta(std::shared_ptr<TConexion> conexion, QString sql, QVariantList parametros,
                     std::vector<DefCampo> campos, std::vector<QVariantList> filas)
    : conexion_(std::move(conexion)), sql_(std::move(sql)), parametros_(std::move(parametros)), campos_(std::move(campos)) {
    if (!conexion_) throw ErrorBD(QStringLiteral("Consulta sin conexión"));
    filas_.reserve(filas.size());
    for (const QVariantList& bruta : filas) {
        std::vector<QVariant> fila(campos_.size());
        // A row shorter than the field list leaves its last values null; surplus values are
        // dropped.
        for (size_t i = 0; i < campos_.size() && int(i) < bruta.size(); ++i) fila[i] = NormalizarValor(bruta[int(i)], campos_[i]);
        filas_.push_back(std::move(fila));
    }
    // With no query_ behind it, the result must count as fully read, and activa_ must be set
    // before First, which throws on a closed result.
    agotada_ = true;
    activa_ = true;
    First();
}

TConsulta::~TConsulta() { Liberar(); }

// The cursor is finished before the query goes back, so another result can execute it. With query_
// already null this does nothing, so reaching the end and then closing returns the query once.
void TConsulta::Liberar() {
    if (query_) {
        query_->finish();
        // The next result of the same statement runs it again unprepared.
        conexion_->DevolverPreparada(sql_, std::move(query_), generacion_);
        query_.reset();
    }
}

// Does nothing on an open result: Close has to come first for the statement to run again.
// Parameters are kept in parametros_, so each run binds the same values.
void TConsulta::Open() {
    if (activa_) return;
    if (!conexion_->Conectada())
        throw ErrorBD(QStringLiteral("La conexión con la base de datos %1 no está abierta").arg(conexion_->Base()));
    // generacion_ is filled in here and handed back with the query in Liberar, which lets the
    // connection recognise one prepared before a structure change.
    std::unique_ptr<QSqlQuery> q = conexion_->TomarPreparada(sql_, generacion_);
    bool ok = true;
    if (!q) {
        q = std::make_unique<QSqlQuery>(conexion_->BaseQt());
        // Rows already read are kept in filas_, so the driver need not cache them; Qt needs this
        // set before the query executes.
        q->setForwardOnly(true);
        ok = q->prepare(sql_);
    }
    if (ok) {
        for (int i = 0; i < parametros_.size(); ++i) q->bindValue(i, parametros_[i]);
        ok = q->exec() && !q->lastError().isValid();
    }
    if (!ok) {
        const QString mensaje = MensajeError(q->lastError());
        throw ErrorBD(mensaje + QStringLiteral("\nSentencia: ") + sql_);
    }
    const QSqlRecord registro = q->record();
    campos_.clear();
    for (int i = 0; i < registro.count(); ++i) campos_.push_back(conexion_->Dialecto().CampoResultado(registro.field(i)));
    query_ = std::move(q);
    filas_.clear();
    agotada_ = false;
    // First checks activa_ and fetches the first row, so both flags must be set before it.
    activa_ = true;
    First();
}

// Both ends read true afterwards and forward-only mode is lifted, so a later Open can navigate
// freely. The field list stays until that Open rebuilds it.
void TConsulta::Close() {
    Liberar();
    activa_ = false;
    filas_.clear();
    actual_ = -1;
    eof_ = bof_ = true;
    agotada_ = false;
    soloDelante_ = false;
}

void TConsulta::ExigirActiva() const {
    if (!activa_) throw ErrorBD(QStringLiteral("La consulta no está abierta"));
}

void TConsulta::SoloLectura() const { throw ErrorBD(QStringLiteral("consulta de sólo lectura")); }

const DefCampo& TConsulta::Campo(int indice) const {
    if (indice < 0 || indice >= int(campos_.size())) throw ErrorBD(QStringLiteral("Campo %1 fuera de rango").arg(indice));
    return campos_[size_t(indice)];
}

// Fetches one row into filas_ without moving actual_; callers place the cursor. Once agotada_ is
// set it keeps answering false without touching the engine.
bool TConsulta::LeerFila() {
    if (agotada_ || !query_) return false;
    if (!query_->next()) {
        // A connection closed midway also makes next() answer false; without this check a
        // truncated result would pass for a complete one.
        if (!conexion_->Conectada())
            throw ErrorBD(QStringLiteral("La conexión con la base de datos %1 se ha cerrado antes de leer todas las filas").arg(conexion_->Base()));
        const bool error = query_->lastError().isValid();
        // The error is copied first because the query is destroyed or given back just below.
        const QString mensaje = MensajeError(query_->lastError());
        agotada_ = true;
        if (error) query_.reset();  // not kept for another result
        Liberar();
        if (error) throw ErrorBD(mensaje + QStringLiteral("\nSentencia: ") + sql_);
        return false;
    }
    if (soloDelante_ && !filas_.empty()) {
        // The one row kept takes the new values in place.
        filas_.resize(1);
        std::vector<QVariant>& fila = filas_.front();
        for (size_t i = 0; i < campos_.size(); ++i) fila[i] = NormalizarValor(query_->value(int(i)), campos_[i]);
        return true;
    }
    std::vector<QVariant> fila(campos_.size());
    for (size_t i = 0; i < campos_.size(); ++i) fila[i] = NormalizarValor(query_->value(int(i)), campos_[i]);
    filas_.push_back(std::move(fila));
    return true;
}

std::vector<std::vector<QVariant>> TConsulta::TomarFilas() {
    ExigirActiva();
    ExigirVuelta();
    LeerTodo();
    // Moved out before Close, which clears filas_.
    std::vector<std::vector<QVariant>> r = std::move(filas_);
    Close();
    return r;
}

void TConsulta::SoloHaciaDelante() {
    ExigirActiva();
    if (soloDelante_) return;
    // The current row stays the one kept.
    if (actual_ > 0) {
        std::vector<QVariant> actual = std::move(filas_[size_t(actual_)]);
        filas_.clear();
        filas_.push_back(std::move(actual));
        actual_ = 0;
    } else if (actual_ == 0) {
        filas_.resize(1);
    }
    soloDelante_ = true;
}

void TConsulta::ExigirVuelta() const {
    if (soloDelante_) throw ErrorBD(QStringLiteral("La consulta solo se lee hacia delante\nSentencia: ") + sql_);
}

void TConsulta::LeerTodo() {
    while (LeerFila()) {
    }
}

// Rows already kept are not fetched again; the engine is asked only when there are none. An empty
// result sets both ends and leaves actual_ at -1.
void TConsulta::First() {
    ExigirActiva();
    ExigirVuelta();
    if (filas_.empty()) LeerFila();
    if (filas_.empty()) {
        actual_ = -1;
        eof_ = bof_ = true;
        return;
    }
    actual_ = 0;
    eof_ = false;
    bof_ = true;
}

void TConsulta::Last() {
    ExigirActiva();
    ExigirVuelta();
    LeerTodo();
    if (filas_.empty()) {
        actual_ = -1;
        eof_ = bof_ = true;
        return;
    }
    actual_ = int(filas_.size()) - 1;
    // The cursor is on the last row, not past it: Eof turns true only when a further Next finds
    // nothing.
    eof_ = bof_ = false;
}

void TConsulta::Next() {
    ExigirActiva();
    if (actual_ < 0) {
        eof_ = true;
        return;
    }
    if (soloDelante_) {
        // LeerFila overwrites the single kept row, so actual_ stays 0 while the values under it
        // change.
        if (LeerFila()) eof_ = bof_ = false;
        else eof_ = true;
        return;
    }
    // At the end actual_ does not move: with two rows, the second Next sets Eof with actual_ still
    // 1, and Valor keeps giving the last row.
    if (actual_ + 1 < int(filas_.size()) || LeerFila()) {
        ++actual_;
        eof_ = bof_ = false;
    } else {
        eof_ = true;
    }
}

void TConsulta::Prior() {
    ExigirActiva();
    ExigirVuelta();
    // Bof is raised without moving when already on the first row, and also when there is no row.
    if (actual_ <= 0) {
        bof_ = true;
        return;
    }
    --actual_;
    eof_ = bof_ = false;
}

// Reads the rest of the result into memory, but leaves the current row and the end flags alone.
int TConsulta::RecordCount() {
    ExigirActiva();
    ExigirVuelta();
    LeerTodo();
    return int(filas_.size());
}

QVariant TConsulta::Valor(int indice) const {
    ExigirActiva();
    if (indice < 0 || indice >= int(campos_.size())) throw ErrorBD(QStringLiteral("Campo %1 fuera de rango").arg(indice));
    // With no current row, as in an empty result, the value is null rather than an error; a bad
    // index throws even then.
    if (actual_ < 0) return QVariant();
    return filas_[size_t(actual_)][size_t(indice)];
}

void TConsulta::Append() { SoloLectura(); }
void TConsulta::Edit() { SoloLectura(); }
void TConsulta::SetValor(int, const QVariant&) { SoloLectura(); }
void TConsulta::Post() { SoloLectura(); }
void TConsulta::Delete() { SoloLectura(); }

TBookmark TConsulta::Bookmark() const {
    if (!activa_ || actual_ < 0) return TBookmark();
    return TBookmark(actual_);
}

bool TConsulta::GotoBookmark(const TBookmark& marca) {
    ExigirActiva();
    ExigirVuelta();
    bool ok = false;
    const int fila = marca.toInt(&ok);
    if (!marca.isValid() || !ok || fila < 0) return false;
    // A row not fetched yet is read up to: bookmark 7 with three rows kept fetches five more. If
    // the result ends before it, the answer is false and the cursor has not moved.
    while (fila >= int(filas_.size()) && LeerFila()) {
    }
    if (fila >= int(filas_.size())) return false;
    actual_ = fila;
    eof_ = bof_ = false;
    return true;
}

}  // namespace vkt::db
