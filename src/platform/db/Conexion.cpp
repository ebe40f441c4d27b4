#include "platform/db/Conexion.h"

#include "platform/db/Consulta.h"
#include "platform/db/Firebird.h"
#include "platform/db/MotorFichero.h"
#include "platform/db/TransaccionesAbiertas.h"
#include "platform/ui/Avisos.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlDriver>
#include <QVarLengthArray>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <sqlite3.h>

namespace vkt::db {

namespace {

constexpr int kMaximoSentencias = 256;

// The desktop tables and the temporary store are both SQLite files.
bool EsFicheroSQLite(MotorFichero m) { return m == MfSqlIte || m == MfParadox; }

std::atomic<int> contadorConexiones{0};

std::mutex mutexEscritorio;
std::map<QString, std::weak_ptr<TConexion>>& RegistroEscritorio() {
    static std::map<QString, std::weak_ptr<TConexion>> registro;
    return registro;
}

// Every connection alive, and those that are temporary stores, for
// BasesEnTransaccion.
std::mutex mutexVivas;
std::set<const TConexion*>& Vivas() {
    static std::set<const TConexion*> vivas;
    return vivas;
}
std::set<const TConexion*>& Temporales() {
    static std::set<const TConexion*> temporales;
    return temporales;
}
// The thread that began each connection's transaction: another thread's is
// another workstation's work, not this one's.
std::map<const TConexion*, std::thread::id>& HilosTransaccion() {
    static std::map<const TConexion*, std::thread::id> hilos;
    return hilos;
}

// SQLite's answer when another connection's lock outlasted the wait.
bool EsOcupada(const QSqlError& e) {
    return e.nativeErrorCode() == QLatin1String("5") ||
           e.databaseText().contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
}

QString MensajeError(const QSqlError& e) {
    QString m = e.databaseText().trimmed();
    if (m.isEmpty()) m = e.text().trimmed();
    if (m.isEmpty()) m = QStringLiteral("Error de la base de datos");
    // The engine's own words stay (they tell a lock from a taken key).
    if (EsOcupada(e))
        m = QString::fromUtf8("Otro puesto está grabando en la base de datos y no ha terminado a tiempo (%1)").arg(m);
    return m;
}

// The engine's wait for another connection's lock on an SQLite file: short
// sleeps until the deadline of the wait.
int EsperarBloqueo(void* datos, int veces) {
    auto& e = *static_cast<TConexion::EsperaBloqueo*>(datos);
    if (!e.Fijo && veces == 0) e.Plazo = QDeadlineTimer(TConexion::kEsperaBloqueoMs);
    const qint64 resta = e.Plazo.remainingTime();
    if (resta <= 0) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(resta, std::min(1 + veces, 20))));
    return 1;
}

sqlite3* ManejadorSQLite(const QSqlDatabase& bd) {
    if (!bd.driver()) return nullptr;
    const QVariant h = bd.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

}  // namespace

bool EsSentenciaDefinicion(const QString& sql) {
    int i = 0;
    while (i < sql.size() && sql.at(i).isSpace()) ++i;
    int j = i;
    while (j < sql.size() && sql.at(j).isLetter()) ++j;
    const QStringView palabra = QStringView(sql).mid(i, j - i);
    for (const char* p : {"CREATE", "ALTER", "DROP", "RECREATE"})
        if (palabra.compare(QLatin1String(p), Qt::CaseInsensitive) == 0) return true;
    return false;
}

TConexion::TConexion(MotorFichero motor, QString base)
    : dialecto_(CrearDialecto(motor)), base_(std::move(base)), nombre_(QStringLiteral("vkt_bd_%1").arg(++contadorConexiones)) {
    std::lock_guard<std::mutex> bloqueo(mutexVivas);
    Vivas().insert(this);
}

QStringList BasesEnTransaccion() {
    QStringList bases;
    std::lock_guard<std::mutex> bloqueo(mutexVivas);
    const std::thread::id hilo = std::this_thread::get_id();
    for (const TConexion* c : Vivas()) {
        if (!c->EnTransaccion() || Temporales().count(c)) continue;
        const auto h = HilosTransaccion().find(c);
        if (h != HilosTransaccion().end() && h->second == hilo) bases << c->Base();
    }
    return bases;
}

std::shared_ptr<TConexion> TConexion::Crear(MotorFichero motor, const QString& base) {
    return std::shared_ptr<TConexion>(new TConexion(motor, base));
}

TConexion::~TConexion() {
    {
        std::lock_guard<std::mutex> bloqueo(mutexVivas);
        Vivas().erase(this);
        Temporales().erase(this);
        HilosTransaccion().erase(this);
    }
    VaciarCache();
    if (bd_.isValid()) {
        if (bd_.isOpen()) {
            if (enTransaccion_) bd_.rollback();
            bd_.close();
        }
        bd_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombre_);
    }
}

std::shared_ptr<TConexion> TConexion::AbrirSQLite(const QString& fichero, const QString& diario) {
    if (fichero.trimmed().isEmpty()) throw ErrorBD(QStringLiteral("No se ha indicado el fichero de la base de datos"));
    auto c = Crear(MfSqlIte, fichero);
    c->diario_ = diario;
    c->bd_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->nombre_);
    c->bd_.setDatabaseName(fichero);
    // A statement that finds the file locked by another connection waits for
    // it this long before it fails.
    c->bd_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kEsperaBloqueoMs));
    c->Conectar();
    return c;
}

std::shared_ptr<TConexion> TConexion::SQLite(const QString& fichero) {
    // A rollback journal: the file may sit in a folder that several
    // workstations share, where a write-ahead log is not safe.
    auto c = AbrirSQLite(fichero, QStringLiteral("DELETE"));
    c->compartida_ = true;
    // Another workstation's lock is waited for as Reintentando says.
    if (sqlite3* h = ManejadorSQLite(c->bd_)) sqlite3_busy_handler(h, EsperarBloqueo, &c->espera_);
    return c;
}

std::shared_ptr<TConexion> TConexion::AlmacenTemporal(const QString& fichero) {
    // Only this workstation opens its store: a write-ahead log lets readers
    // go on while a writer works.
    auto c = AbrirSQLite(fichero, QStringLiteral("WAL"));
    std::lock_guard<std::mutex> bloqueo(mutexVivas);
    Temporales().insert(c.get());
    return c;
}

std::shared_ptr<TConexion> TConexion::Escritorio(const QString& carpeta) {
    const QFileInfo info(carpeta);
    if (carpeta.trimmed().isEmpty() || !info.isDir())
        throw ErrorBD(QStringLiteral("No existe la carpeta de la base de datos %1").arg(carpeta));
    const QString clave = info.canonicalFilePath();
    std::lock_guard<std::mutex> bloqueo(mutexEscritorio);
    auto& registro = RegistroEscritorio();
    if (auto it = registro.find(clave); it != registro.end()) {
        if (auto existente = it->second.lock()) {
            if (!existente->Conectada()) existente->Conectar();
            return existente;
        }
    }
    auto c = SQLite(QDir(clave).filePath(FicheroEscritorio));
    c->base_ = clave;
    c->dialecto_ = CrearDialecto(MfParadox);
    registro[clave] = c;
    // Drop entries of folders nobody holds any more.
    for (auto it = registro.begin(); it != registro.end();) it = it->second.expired() ? registro.erase(it) : std::next(it);
    return c;
}

QString TConexion::TablaEscritorio(const QString& fichero) {
    QString nombre = QFileInfo(QString(fichero).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (nombre.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive)) nombre.chop(3);
    return nombre;
}

std::shared_ptr<TConexion> TConexion::Firebird(const QString& base, const QString& usuario, const QString& clave) {
    ComprobarBaseFirebird(base);
    auto c = Crear(MfInterBase, base);
    c->bd_ = QSqlDatabase::addDatabase(CrearDriverFirebird(), c->nombre_);
    c->bd_.setDatabaseName(base);
    c->bd_.setUserName(usuario);
    c->bd_.setPassword(clave);
    c->Conectar();
    return c;
}

std::shared_ptr<TConexion> TConexion::SQLServer(const QString& servidor, const QString& base, const QString& usuario,
                                                const QString& clave) {
    auto c = Crear(MfSQLServer, base);
    c->bd_ = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), c->nombre_);
    c->bd_.setDatabaseName(TDialectoSQLServer::CadenaConexion(servidor, base, usuario, clave));
    c->Conectar();
    return c;
}

void TConexion::CrearBaseFirebird(const QString& base, const QString& usuario, const QString& clave) {
    vkt::db::CrearBaseFirebird(base, usuario, clave);
}

void TConexion::Conectar() {
    if (!bd_.isValid()) throw ErrorBD(QStringLiteral("El motor de base de datos no está disponible"));
    if (bd_.isOpen()) return;
    if (!bd_.open()) {
        const QString mensaje = MensajeError(bd_.lastError());
        throw ErrorBD(QStringLiteral("No se ha podido conectar con la base de datos %1: %2").arg(base_, mensaje));
    }
    enTransaccion_ = false;
    if (compartida_)
        if (sqlite3* h = ManejadorSQLite(bd_)) sqlite3_busy_handler(h, EsperarBloqueo, &espera_);
    if (EsFicheroSQLite(Motor())) {
        // A company's line tables outgrow SQLite's default 2 MB page cache
        // long before they are large; the cache only takes memory as pages
        // are read, so a small company keeps a small one.
        QSqlQuery q(bd_);
        q.exec(QStringLiteral("PRAGMA cache_size=-32768"));
    }
    if (!diario_.isEmpty()) {
        // How often the engine waits for the disk. With a rollback journal a
        // commit ends by deleting the journal; at FULL that deletion is not
        // itself flushed, so a power cut just after a commit can leave the
        // journal on disk and the next opening rolls the committed document
        // back. EXTRA flushes the folder after the deletion: the committed
        // document stays, and nothing further is flushed. The temporary store
        // is made anew at every opening, so nothing in it has to outlive a
        // power cut: OFF (a crash of the program alone still loses nothing
        // the engine has been handed).
        const QString sincronia = diario_ == QLatin1String("WAL") ? QStringLiteral("OFF") : QStringLiteral("EXTRA");
        QSqlQuery q(bd_);
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=") + diario_) || !q.exec(QStringLiteral("PRAGMA synchronous=") + sincronia)) {
            const QString mensaje = MensajeError(q.lastError());
            bd_.close();
            throw ErrorBD(QStringLiteral("No se ha podido conectar con la base de datos %1: %2").arg(base_, mensaje));
        }
    }
}

int TConexion::NivelSincronia() {
    QVariantList fila;
    if ((Motor() != MfSqlIte && Motor() != MfParadox) || !LeerPrimeraFila(QStringLiteral("PRAGMA synchronous"), {}, fila)) return -1;
    return fila.value(0).toInt();
}

QString TConexion::ModoDiario() {
    QVariantList fila;
    if (!EsFicheroSQLite(Motor()) || !LeerPrimeraFila(QStringLiteral("PRAGMA journal_mode"), {}, fila)) return QString();
    return fila.value(0).toString().toUpper();
}

void TConexion::CopiarPorMotor(const QString& fichero) const {
    dialecto_->CopiarBase(base_, bd_.userName(), bd_.password(), fichero);
}

void TConexion::RestaurarPorMotor(const QString& fichero) const {
    dialecto_->RestaurarBase(fichero, base_, bd_.userName(), bd_.password());
}

void TConexion::Desconectar() {
    VaciarCache();
    if (bd_.isOpen()) {
        if (enTransaccion_) bd_.rollback();
        bd_.close();
    }
    enTransaccion_ = false;
}

bool TConexion::Conectada() const { return bd_.isOpen(); }

void TConexion::ExigirConectada() const {
    if (!bd_.isOpen()) throw ErrorBD(QStringLiteral("La conexión con la base de datos %1 no está abierta").arg(base_));
}

void TConexion::VaciarCache() {
    for (TSentencia* s : std::as_const(cache_)) delete s;
    cache_.clear();
    for (QSqlQuery* q : std::as_const(libres_)) delete q;
    libres_.clear();
    ++generacion_;
}

std::unique_ptr<QSqlQuery> TConexion::TomarPreparada(const QString& sql, quint64& Generacion) {
    Generacion = generacion_;
    return std::unique_ptr<QSqlQuery>(libres_.take(sql));
}

void TConexion::DevolverPreparada(const QString& sql, std::unique_ptr<QSqlQuery> Query, quint64 Generacion) {
    // Only an SQLite file keeps them: its statements hold no lock once
    // finished and are prepared again by the engine when the structure
    // changes; elsewhere a prepared statement may hold the tables it reads.
    if (!Query || !EsFicheroSQLite(Motor()) || Generacion != generacion_ || !bd_.isOpen() || libres_.contains(sql))
        return;
    if (libres_.size() >= kMaximoSentencias) {
        for (QSqlQuery* q : std::as_const(libres_)) delete q;
        libres_.clear();
    }
    libres_.insert(sql, Query.release());
}

void TConexion::Fallo(const QSqlQuery& q, const QString& sql) {
    const QString mensaje = MensajeError(q.lastError());
    throw ErrorBD(mensaje + QStringLiteral("\nSentencia: ") + sql);
}

void TConexion::Vincular(QSqlQuery& q, const QVariantList& parametros) {
    // A prepared statement keeps its values from one run to the next: a
    // value the same as the last one's (same type, same value) is left bound.
    // The values held are compared first and the changed ones bound after,
    // so the statement's list is read once and never copied.
    QVarLengthArray<int, 64> cambiados;
    {
        const QVariantList anteriores = q.boundValues();
        const bool previos = anteriores.size() == parametros.size();
        for (int i = 0; i < parametros.size(); ++i) {
            if (previos) {
                const QVariant& v = parametros[i];
                const QVariant& anterior = anteriores[i];
                if (anterior.metaType() == v.metaType()) {
                    const bool nulo = v.isNull();
                    if (anterior.isNull() == nulo && (nulo || anterior == v)) continue;
                }
            }
            cambiados.append(i);
        }
    }
    for (const int i : cambiados) q.bindValue(i, parametros[i]);
}

TConexion::TSentencia& TConexion::Preparada(const QString& sql) {
    if (TSentencia* s = cache_.value(sql)) return *s;
    ExigirConectada();
    auto q = std::make_unique<QSqlQuery>(bd_);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) Fallo(*q, sql);
    if (cache_.size() >= kMaximoSentencias) VaciarCache();
    auto* s = new TSentencia{std::move(q), -1};
    cache_.insert(sql, s);
    return *s;
}

void TConexion::Reintentando(const std::function<bool(QSqlError&)>& Paso, const QString& sql) {
    const auto fallo = [&](const QSqlError& e) {
        throw ErrorBD(sql.isEmpty() ? MensajeError(e) : MensajeError(e) + QStringLiteral("\nSentencia: ") + sql);
    };
    QSqlError e;
    if (!compartida_) {
        if (!Paso(e)) fallo(e);
        return;
    }
    // The first try waits until the user is told; the next ones until the
    // whole wait is over.
    const QDeadlineTimer total(kEsperaBloqueoMs);
    ui::AvisoEspera aviso;
    struct Fin {
        EsperaBloqueo& e;
        ~Fin() { e.Fijo = false; }
    } fin{espera_};
    espera_.Plazo = QDeadlineTimer(kAvisoEsperaMs);
    espera_.Fijo = true;
    while (!Paso(e)) {
        if (!EsOcupada(e) || total.hasExpired()) fallo(e);
        aviso.Mostrar();
        espera_.Plazo = total;
    }
}

TConexion::TSentencia& TConexion::Ejecutada(const QString& sql, const QVariantList& parametros) {
    ExigirConectada();
    TSentencia& s = Preparada(sql);
    Vincular(*s.Query, parametros);
    const auto paso = [&](QSqlError& e) {
        if (s.Query->exec() && !s.Query->lastError().isValid()) return true;
        e = s.Query->lastError();
        s.Query->finish();
        return false;
    };
    // Inside a transaction a statement is not tried twice: the lock was taken
    // at its begin.
    if (enTransaccion_) {
        QSqlError e;
        if (!paso(e)) throw ErrorBD(MensajeError(e) + QStringLiteral("\nSentencia: ") + sql);
    } else {
        Reintentando(paso, sql);
    }
    return s;
}

int TConexion::Ejecutar(const QString& sql, const QVariantList& parametros) {
    ExigirConectada();
    if (!cache_.contains(sql) && EsSentenciaDefinicion(sql)) {
        // Statements kept prepared would hold the tables this one changes.
        VaciarCache();
        QSqlQuery q(bd_);
        if (!q.prepare(sql)) Fallo(q, sql);
        Vincular(q, parametros);
        if (!q.exec() || q.lastError().isValid()) Fallo(q, sql);
        return std::max(0, q.numRowsAffected());
    }
    TSentencia& s = Ejecutada(sql, parametros);
    const int n = s.Query->numRowsAffected();
    s.Query->finish();
    return std::max(0, n);
}

std::unique_ptr<TConsulta> TConexion::Consulta(const QString& sql, const QVariantList& parametros) {
    ExigirConectada();
    return std::make_unique<TConsulta>(shared_from_this(), sql, parametros);
}

bool TConexion::LeerPrimeraFila(const QString& sql, const QVariantList& parametros, QVariantList& fila) {
    TSentencia& s = Ejecutada(sql, parametros);
    QSqlQuery& q = *s.Query;
    fila.clear();
    if (!q.next()) {
        const bool error = q.lastError().isValid();
        const QString mensaje = MensajeError(q.lastError());
        q.finish();
        if (error) throw ErrorBD(mensaje + QStringLiteral("\nSentencia: ") + sql);
        return false;
    }
    if (s.Columnas < 0) s.Columnas = q.record().count();
    fila.reserve(s.Columnas);
    for (int i = 0; i < s.Columnas; ++i) fila << q.value(i);
    q.finish();
    return true;
}

std::vector<QVariantList> TConexion::LeerFilas(const QString& sql, const QVariantList& parametros) {
    TSentencia& s = Ejecutada(sql, parametros);
    QSqlQuery& q = *s.Query;
    std::vector<QVariantList> filas;
    while (q.next()) {
        if (s.Columnas < 0) s.Columnas = q.record().count();
        QVariantList fila;
        fila.reserve(s.Columnas);
        for (int i = 0; i < s.Columnas; ++i) fila << q.value(i);
        filas.push_back(std::move(fila));
    }
    const bool error = q.lastError().isValid();
    const QString mensaje = MensajeError(q.lastError());
    q.finish();
    if (error) throw ErrorBD(mensaje + QStringLiteral("\nSentencia: ") + sql);
    return filas;
}

void TConexion::IniciarTransaccion() {
    ExigirConectada();
    if (enTransaccion_) throw ErrorBD(QStringLiteral("Ya hay una transacción en curso"));
    const QString inicio = dialecto_->IniciarEscritura();
    try {
        Reintentando(
            [&](QSqlError& e) {
                if (inicio.isEmpty()) {
                    if (bd_.transaction()) return true;
                    e = bd_.lastError();
                    return false;
                }
                QSqlQuery q(bd_);
                if (q.exec(inicio)) return true;
                e = q.lastError();
                return false;
            },
            QString());
    } catch (const ErrorBD& e) {
        throw ErrorBD(QStringLiteral("No se ha podido iniciar la transacción: %1").arg(e.Mensaje()));
    }
    enTransaccion_ = true;
    std::lock_guard<std::mutex> bloqueo(mutexVivas);
    HilosTransaccion()[this] = std::this_thread::get_id();
}

void TConexion::Confirmar() {
    if (!enTransaccion_) throw ErrorBD(QStringLiteral("No hay ninguna transacción en curso"));
    // A commit that waited in vain for the readers of a shared file leaves
    // the transaction open: it is tried again.
    try {
        Reintentando(
            [&](QSqlError& e) {
                if (bd_.commit()) return true;
                e = bd_.lastError();
                return false;
            },
            QString());
    } catch (const ErrorBD& e) {
        throw ErrorBD(QStringLiteral("No se ha podido confirmar la transacción: %1").arg(e.Mensaje()));
    }
    enTransaccion_ = false;
}

void TConexion::PuntoRetorno(const QString& nombre) {
    if (!enTransaccion_) throw ErrorBD(QStringLiteral("No hay ninguna transacción en curso"));
    Ejecutar(dialecto_->PuntoRetorno(nombre));
}

void TConexion::VolverAPuntoRetorno(const QString& nombre) { Ejecutar(dialecto_->VolverAPuntoRetorno(nombre)); }

void TConexion::LiberarPuntoRetorno(const QString& nombre) {
    const QString sql = dialecto_->LiberarPuntoRetorno(nombre);
    if (!sql.isEmpty()) Ejecutar(sql);
}

void TConexion::Deshacer() {
    if (!enTransaccion_) return;
    enTransaccion_ = false;
    if (!bd_.rollback())
        throw ErrorBD(QStringLiteral("No se ha podido deshacer la transacción: %1").arg(MensajeError(bd_.lastError())));
}

bool TConexion::ExisteTabla(const QString& tabla) {
    QVariantList fila;
    return LeerPrimeraFila(dialecto_->SentenciaExisteTabla(), {dialecto_->NombreCatalogo(tabla)}, fila);
}

QStringList TConexion::Tablas() {
    QStringList r;
    for (const QVariantList& f : LeerFilas(dialecto_->SentenciaTablas())) r << f.value(0).toString();
    return r;
}

std::vector<DefColumna> TConexion::Columnas(const QString& tabla) {
    ExigirConectada();
    return dialecto_->Columnas(*this, tabla);
}

QStringList TConexion::ClavePrimaria(const QString& tabla) {
    ExigirConectada();
    return dialecto_->ClavePrimaria(*this, tabla);
}

}  // namespace vkt::db
