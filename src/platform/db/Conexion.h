#pragma once
// A connection to one database: an SQLite file, the desktop tables of a
// database folder, a Firebird database (embedded or on a server) or a SQL
// Server database over ODBC. Statements take their values as bound
// parameters only; engine errors reach the caller as ErrorBD with the engine's
// message. Outside an explicit transaction each statement commits on its own.
//
// Connections are shared: query results and table objects keep the
// connection they were made on alive.

#include "platform/db/DataSet.h"
#include "platform/db/Dialecto.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class QSqlError;
class QSqlQuery;

namespace vkt::db {

class TConsulta;

class TConexion : public std::enable_shared_from_this<TConexion> {
public:
    // File that holds the desktop tables of a database folder.
    static inline const QString FicheroEscritorio = QStringLiteral("VKTTABLAS.DB3");

    // How long a statement waits for a lock another connection holds on an
    // SQLite file before it fails, and after how long of that wait the user
    // is told that another workstation is saving (on a file workstations
    // share).
    static constexpr int kEsperaBloqueoMs = 5000;
    static constexpr int kAvisoEsperaMs = 1000;

    // An SQLite database file, created when missing, with a rollback journal.
    static std::shared_ptr<TConexion> SQLite(const QString& fichero);
    // The workstation's own SQLite store of temporary files, with a
    // write-ahead log.
    static std::shared_ptr<TConexion> AlmacenTemporal(const QString& fichero);
    // The desktop tables of a database folder (one table per desktop file name
    // without ".DB", all in FicheroEscritorio inside the folder). The same
    // folder gives the same connection while someone holds it.
    static std::shared_ptr<TConexion> Escritorio(const QString& carpeta);
    // The table that holds a desktop file: its name without folder and ".DB"
    // ("EMP018.DB" gives EMP018).
    static QString TablaEscritorio(const QString& fichero);
    // A Firebird database: an absolute path (embedded engine) or
    // "host:path" / "host/port:path" (server).
    static std::shared_ptr<TConexion> Firebird(const QString& base, const QString& usuario, const QString& clave);
    // A SQL Server database through ODBC and FreeTDS; `servidor` is "host",
    // "host:port" or "host,port".
    static std::shared_ptr<TConexion> SQLServer(const QString& servidor, const QString& base, const QString& usuario,
                                                const QString& clave);
    // Creates an empty Firebird database file (embedded or through a server).
    static void CrearBaseFirebird(const QString& base, const QString& usuario, const QString& clave);

    ~TConexion();
    TConexion(const TConexion&) = delete;
    TConexion& operator=(const TConexion&) = delete;

    void Conectar();
    void Desconectar();  // an open transaction is rolled back
    bool Conectada() const;

    // Runs a statement; returns the rows it changed (0 when the engine does not say).
    int Ejecutar(const QString& sql, const QVariantList& parametros = {});
    // Opens a read-only result positioned on its first row.
    std::unique_ptr<TConsulta> Consulta(const QString& sql, const QVariantList& parametros = {});
    // The first row of a query (false when it has none), or all of its rows.
    // Values come as the engine's driver gives them.
    bool LeerPrimeraFila(const QString& sql, const QVariantList& parametros, QVariantList& fila);
    std::vector<QVariantList> LeerFilas(const QString& sql, const QVariantList& parametros = {});

    // One explicit transaction at a time. On a file several workstations
    // share, the transaction takes the file's write lock as it begins: the
    // wait for another workstation's save comes there, never half-way.
    void IniciarTransaccion();
    void Confirmar();  // on failure the transaction stays open: call Deshacer
    void Deshacer();
    bool EnTransaccion() const { return enTransaccion_; }
    // A savepoint of the open transaction (a plain name): set, undo back to
    // it (it stays set) and release it.
    void PuntoRetorno(const QString& nombre);
    void VolverAPuntoRetorno(const QString& nombre);
    void LiberarPuntoRetorno(const QString& nombre);

    // The catalogue. Names compare as the engine compares them (SQLite and
    // Firebird: case-insensitively for names created through the dialect).
    bool ExisteTabla(const QString& tabla);
    QStringList Tablas();
    std::vector<DefColumna> Columnas(const QString& tabla);
    QStringList ClavePrimaria(const QString& tabla);

    // The journal of an SQLite file ("DELETE", "WAL"); empty for other engines.
    QString ModoDiario();
    // The synchronous level of an SQLite file (0 OFF … 3 EXTRA); -1 for other engines.
    int NivelSincronia();

    // Whether the engine makes and puts back this database's copy itself (a
    // server database, whose files are out of reach), and that copy written
    // to the local file `fichero` or put back from it, with this
    // connection's user (see TDialecto::CopiaPorMotor).
    bool CopiaPorMotor() const { return dialecto_->CopiaPorMotor(base_); }
    void CopiarPorMotor(const QString& fichero) const;
    void RestaurarPorMotor(const QString& fichero) const;

    MotorFichero Motor() const { return dialecto_->Motor(); }
    const TDialecto& Dialecto() const { return *dialecto_; }
    QString Base() const { return base_; }  // the file, folder or database name
    QString NombreConexion() const { return nombre_; }
    // The Qt connection under this one (for code that needs the bare driver).
    QSqlDatabase BaseQt() const { return bd_; }

    // The prepared query a finished result of this statement left (null
    // when none), taken out for a new result, and given back when that one
    // is done with it; Generacion tells a query prepared before the
    // structure changed, which is not taken back.
    std::unique_ptr<QSqlQuery> TomarPreparada(const QString& sql, quint64& Generacion);
    void DevolverPreparada(const QString& sql, std::unique_ptr<QSqlQuery> Query, quint64 Generacion);

private:
    // A prepared statement kept for reuse, with the number of its result columns.
    struct TSentencia {
        std::unique_ptr<QSqlQuery> Query;
        int Columnas = -1;
    };

    TConexion(MotorFichero motor, QString base);
    static std::shared_ptr<TConexion> Crear(MotorFichero motor, const QString& base);
    static std::shared_ptr<TConexion> AbrirSQLite(const QString& fichero, const QString& diario);

    void ExigirConectada() const;
    TSentencia& Preparada(const QString& sql);
    TSentencia& Ejecutada(const QString& sql, const QVariantList& parametros);
    void VaciarCache();
    [[noreturn]] void Fallo(const QSqlQuery& q, const QString& sql);
    static void Vincular(QSqlQuery& q, const QVariantList& parametros);

    // Runs one try of a step that may be tried again (a statement outside
    // a transaction, a transaction's begin or its commit); on a shared
    // SQLite file a lock another workstation holds is waited for, telling
    // the user after kAvisoEsperaMs, up to kEsperaBloqueoMs. The step answers
    // false with the engine's error.
    void Reintentando(const std::function<bool(QSqlError&)>& Paso, const QString& sql);

public:
    // How long the engine's own wait for a lock may last (see Reintentando).
    struct EsperaBloqueo {
        QDeadlineTimer Plazo;
        bool Fijo = false;  // set by Reintentando; otherwise each wait takes kEsperaBloqueoMs
    };

private:
    std::unique_ptr<TDialecto> dialecto_;
    bool compartida_ = false;  // an SQLite file other workstations may write
    EsperaBloqueo espera_;
    QString base_;
    QString nombre_;
    QString diario_;  // SQLite journal mode set at every connection
    bool enTransaccion_ = false;
    QSqlDatabase bd_;
    QHash<QString, TSentencia*> cache_;
    QHash<QString, QSqlQuery*> libres_;  // prepared queries of finished results
    quint64 generacion_ = 0;
};

// Whether a statement changes the structure of the database (CREATE, ALTER,
// DROP, RECREATE): such statements release the prepared statements first.
bool EsSentenciaDefinicion(const QString& sql);

}  // namespace vkt::db
