#pragma once
// What differs between the database engines, and nothing else: how to quote a
// name, the column type of each data type (also for the data files of the
// dictionary), the statements that create and alter tables, how to ask for
// the first rows only, how to copy a database, and how to read a table's
// structure from the engine's catalogue. One small class per engine (and one
// for the desktop tables, which are SQLite with types of their own) behind
// CrearDialecto; code above platform/db never asks which engine it talks to.

#include "platform/db/DataSet.h"
#include "platform/db/MotorFichero.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

class QSqlField;

namespace vkt::db {

class TConexion;

// A column of a table as the engine describes it.
struct DefColumna {
    QString Nombre;
    vkt::db::TipoDato TipoDato = vkt::db::TipoDato::Desconocido;
    int Tamano = 0;      // characters of a text column, precision of a decimal one
    int Escala = 0;      // decimals of a decimal column
    bool Nula = true;    // the column admits null
    int OrdenClave = 0;  // 1-based position in the primary key, 0 when not a key column
    QString TipoNativo;  // the engine's own name of the type ("VARCHAR(40)")

    DefCampo Campo() const;  // as a dataset field definition
};

// A column by name, type, length and 1-based key position (0: not a key).
DefColumna Columna(const QString& nombre, TipoDato tipo, int tamano = 0, int clave = 0);

// A statement with the values bound to its parameters.
struct SentenciaBD {
    QString Sql;
    QVariantList Parametros;
};

class TDialecto {
public:
    virtual ~TDialecto();

    // The storage kind whose files the dialect addresses.
    virtual MotorFichero Motor() const = 0;
    virtual QString Nombre() const = 0;  // "SQLite", "Firebird", "SQL Server"

    // A table or column name quoted for statements.
    virtual QString Identificador(const QString& nombre) const = 0;
    // The name as the catalogue stores it (Firebird keeps names in upper case).
    virtual QString NombreCatalogo(const QString& nombre) const;

    // Column type for a data type; `tamano` is the length of a text, the
    // precision of a decimal; `escala` the decimals of a decimal.
    virtual QString TipoColumna(TipoDato tipo, int tamano = 0, int escala = 0) const = 0;

    // Change marks: a trigger named Nombre on Tabla that, after every insert,
    // update or delete, adds a row ('', article, 0) to the index table Indice
    // for the old and the new value of the article column Columna, in the
    // writer's own transaction. Empty when the engine keeps no such index
    // (the article search then scans).
    virtual QStringList CrearDisparadorMarca(const QString& Nombre, const QString& Tabla, const QString& Columna,
                                             const QString& Indice) const;
    virtual QStringList BorrarDisparador(const QString& Nombre) const;
    // Counts the triggers of that name (one "?" for the name as created).
    virtual QString SentenciaExisteDisparador() const;
    // The word index's text table, where the engine keeps one of its own
    // (searched by trigram): one row per article, its rowid the article code,
    // holding the folded words of the article's searched columns and of all
    // its supplier references. The index table Indice then only keeps the
    // change marks. Empty (no Tabla) where the engine has none: Indice holds
    // one row (trigram, article, supplier) per trigram.
    struct IndiceTexto {
        QString Tabla;
        QStringList Crear;  // makes it anew, empty (and drops an older kind's table)
        QString Insertar;   // one article: (code, text)
        QString Borrar;     // one article: (code)
    };
    virtual IndiceTexto TablaIndiceTexto(const QString& Indice) const;
    // The text the text table keeps for an article of these folded words
    // (each once): whatever its own search needs to find a word, short
    // words included, through its index.
    virtual QString TextoIndice(const QStringList& Palabras) const;
    // The select of the articles (column ART, each once) holding every
    // trigram of the list and every short word (one or two characters) of
    // Cortas inside one of their words, in their own columns or in the
    // references of supplier Proveedor (0: of any supplier), on the index
    // table Indice or, when Texto is given, on that text table; a superset
    // of them where the index cannot tell the suppliers apart. The index
    // table holds, beside the trigrams, the last two and the last character
    // of each word, so a short word is found as the start of one of its
    // rows. Its values are appended to Parametros.
    virtual QString CandidatosIndice(const QString& Indice, const QString& Texto, const QStringList& Trigramas,
                                     const QStringList& Cortas, int Proveedor, QVariantList& Parametros) const;
    // Whether "column IN (SELECT ...)" reads the select once and finds each
    // of its values through the column's index, in the index's order
    // (rather than running the select again for every row).
    virtual bool InSubconsultaIndexado() const;
    // How a statement over a table takes the index's candidates (Seleccion:
    // a select of the column ART, each code once) for the rows whose code is
    // Codigo: a line joining them (Union) or else a condition on Codigo
    // (Condicion), and the column to order by to walk the rows in code order
    // (Orden). TablaTexto tells that the select reads the engine's own text
    // table, which gives its codes in order.
    struct UnionIndice {
        QString Union, Condicion, Orden;
    };
    UnionIndice UnirCandidatosIndice(bool TablaTexto, const QString& Seleccion, const QString& Codigo) const;

    // CREATE TABLE with every column, NOT NULL where the column admits no null
    // or is part of the key, and the primary key in OrdenClave order.
    QString CrearTabla(const QString& tabla, const std::vector<DefColumna>& columnas) const;
    // Statements to run after CrearTabla so that moving through the table in
    // either direction of its key uses an index (empty when the primary key
    // serves both ways).
    virtual QStringList IndicesClave(const QString& tabla, const std::vector<DefColumna>& columnas) const;
    // ALTER TABLE ... ADD; the new column admits null.
    QString AnadirColumna(const QString& tabla, const DefColumna& columna) const;
    // The same with the column type as the engine names it.
    virtual QString AnadirColumnaTipo(const QString& tabla, const QString& columna, const QString& tipo) const;
    virtual QString BorrarColumna(const QString& tabla, const QString& columna) const;
    // The table `de` takes the name `a` (ErrorBD where the engine cannot).
    virtual QString RenombrarTabla(const QString& de, const QString& a) const;
    // A select item on a table giving each of its rows a number of its own
    // (empty where the engine keeps none).
    virtual QString NumeroFila() const;
    // A column's type changed in place (ErrorBD where the engine cannot).
    virtual QString CambiarTipoColumna(const QString& tabla, const QString& columna, const QString& tipo) const;
    // Column `de` takes the name `a` and goes back to the 0-based position
    // `posicion` where the engine orders columns.
    virtual std::vector<SentenciaBD> RenombrarColumna(const QString& tabla, const QString& de, const QString& a,
                                                      int posicion) const;

    // Text written before and after a table name in statements composed from
    // parts (the installation's table-name quote): empty where names go bare.
    virtual QString DelimitadorTabla() const;
    // The columns of the data files of the dictionary: `tipo` is Texto (of
    // `longitud` characters), Entero, Decimal, Memo or Blob.
    virtual QString TipoColumnaFichero(TipoDato tipo, int longitud, bool clave) const;
    // Whether every key column of a data file is NOT NULL; where not, only
    // the key columns the caller marks (Nula false) are.
    virtual bool ClaveSiempreNoNula() const;
    // The statements that create the table of a data file: the type of each
    // column is its TipoNativo, Nula false adds NOT NULL and the key columns
    // (OrdenClave > 0) make the primary key.
    virtual QStringList CrearTablaFichero(const QString& tabla, const std::vector<DefColumna>& columnas) const;
    // An expression without its leading and trailing blanks.
    virtual QString Recortar(const QString& expresion) const;
    QString BorrarTabla(const QString& tabla) const;

    // Whether a text column can be widened in place, and the statement that
    // does it (ErrorBD when the engine cannot). `columna` carries the new size.
    virtual bool PuedeEnsancharTexto() const = 0;
    virtual QString EnsancharTexto(const QString& tabla, const DefColumna& columna) const = 0;

    // A SELECT statement restricted to its first `filas` rows.
    virtual QString Limitar(const QString& select, int filas = 1) const = 0;
    // An ordered SELECT statement restricted to `filas` rows from row `desde`
    // (0-based) of its order.
    virtual QString Paginar(const QString& select, int desde, int filas) const;
    // Whether SELECT ... FOR UPDATE exists, and the clause to append.
    virtual bool ExisteForUpdate() const = 0;
    virtual QString ForUpdate() const;

    // The statement that begins a transaction that will write, taking the
    // database's write lock at once where the engine locks the whole file
    // (the wait for another workstation's lock then comes first, before any
    // read); empty where the driver's own begin serves.
    virtual QString IniciarEscritura() const;
    // Savepoints inside a transaction: set one, undo back to it (it stays
    // set), and release it (empty where the engine has no release).
    virtual QString PuntoRetorno(const QString& nombre) const;
    virtual QString VolverAPuntoRetorno(const QString& nombre) const;
    virtual QString LiberarPuntoRetorno(const QString& nombre) const;

    virtual QString BorrarIndice(const QString& tabla, const QString& indice) const = 0;
    // CREATE INDEX `indice` ON `tabla` over `columnas`, in that order
    // (an ordinary, non-unique index).
    QString CrearIndice(const QString& tabla, const QString& indice, const QStringList& columnas) const;
    // Whether an index of that name exists: takes NombreCatalogo(indice) as
    // its only parameter and returns a row when it does.
    virtual QString SentenciaExisteIndice() const = 0;
    // The statement that creates a database; empty when the engine creates it
    // by opening it (SQLite).
    virtual QString CrearBaseDatos(const QString& base) const = 0;
    // The statement that writes a consistent copy of the open database into
    // the file given as its only parameter; empty where the engine copies
    // through a service of its own.
    virtual QString SentenciaCopiaFichero() const;
    // Whether the engine itself makes and puts back the copy of the database
    // `base`, whose files are then out of the workstation's reach (a server
    // database): CopiarBase writes the engine's copy to the local file
    // `fichero`, RestaurarBase puts one back over the database. ErrorBD where
    // the engine has no such service.
    virtual bool CopiaPorMotor(const QString& base) const;
    virtual void CopiarBase(const QString& base, const QString& usuario, const QString& clave,
                            const QString& fichero) const;
    virtual void RestaurarBase(const QString& fichero, const QString& base, const QString& usuario,
                               const QString& clave) const;

    // The catalogue. SentenciaExisteTabla takes NombreCatalogo(tabla) as its only parameter.
    virtual QString SentenciaTablas() const = 0;
    virtual QString SentenciaExisteTabla() const = 0;
    virtual std::vector<DefColumna> Columnas(TConexion& conexion, const QString& tabla) const = 0;
    virtual QStringList ClavePrimaria(TConexion& conexion, const QString& tabla) const = 0;

    // The field definition of a column of a query result.
    virtual DefCampo CampoResultado(const QSqlField& campo) const = 0;

protected:
    static QString Comillas(const QString& nombre, QChar abre, QChar cierra);
    // The column lines and the quoted key names of a data file's table.
    void PartesTablaFichero(const std::vector<DefColumna>& columnas, QStringList& lineas, QStringList& claves) const;
};

class TDialectoSQLite : public TDialecto {
public:
    MotorFichero Motor() const override { return MfSqlIte; }
    QString Nombre() const override { return QStringLiteral("SQLite"); }
    QString Identificador(const QString& nombre) const override;
    QString TipoColumna(TipoDato tipo, int tamano = 0, int escala = 0) const override;
    QString AnadirColumnaTipo(const QString& tabla, const QString& columna, const QString& tipo) const override;
    QString RenombrarTabla(const QString& de, const QString& a) const override;
    QString NumeroFila() const override { return QStringLiteral("rowid"); }
    bool ClaveSiempreNoNula() const override { return true; }
    QString SentenciaCopiaFichero() const override;
    bool PuedeEnsancharTexto() const override { return false; }
    QString EnsancharTexto(const QString& tabla, const DefColumna& columna) const override;
    QString Limitar(const QString& select, int filas = 1) const override;
    bool ExisteForUpdate() const override { return false; }
    QString IniciarEscritura() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString BorrarIndice(const QString& tabla, const QString& indice) const override;
    QString SentenciaExisteIndice() const override;
    QString CrearBaseDatos(const QString& base) const override;
    QString SentenciaTablas() const override;
    QString SentenciaExisteTabla() const override;
    std::vector<DefColumna> Columnas(TConexion& conexion, const QString& tabla) const override;
    QStringList ClavePrimaria(TConexion& conexion, const QString& tabla) const override;
    DefCampo CampoResultado(const QSqlField& campo) const override;
    QStringList CrearDisparadorMarca(const QString& Nombre, const QString& Tabla, const QString& Columna,
                                     const QString& Indice) const override;
    QStringList BorrarDisparador(const QString& Nombre) const override;
    QString SentenciaExisteDisparador() const override;
    IndiceTexto TablaIndiceTexto(const QString& Indice) const override;
    QString TextoIndice(const QStringList& Palabras) const override;
    QString CandidatosIndice(const QString& Indice, const QString& Texto, const QStringList& Trigramas,
                             const QStringList& Cortas, int Proveedor,
                             QVariantList& Parametros) const override;
    bool InSubconsultaIndexado() const override { return true; }

    // Data type, size and scale of a declared column type ("VARCHAR(40)").
    static DefColumna TipoDeclarado(const QString& declarado);
};

// The desktop tables of a database folder: SQLite, with table names quoted in
// composed statements and decimals kept as floating-point columns.
class TDialectoEscritorio : public TDialectoSQLite {
public:
    MotorFichero Motor() const override { return MfParadox; }
    QString Nombre() const override { return QStringLiteral("Escritorio"); }
    QString DelimitadorTabla() const override;
    QString TipoColumnaFichero(TipoDato tipo, int longitud, bool clave) const override;
};

class TDialectoFirebird : public TDialecto {
public:
    MotorFichero Motor() const override { return MfInterBase; }
    QString Nombre() const override { return QStringLiteral("Firebird"); }
    QString Identificador(const QString& nombre) const override;
    QString NombreCatalogo(const QString& nombre) const override { return nombre.toUpper(); }
    QString TipoColumna(TipoDato tipo, int tamano = 0, int escala = 0) const override;
    bool PuedeEnsancharTexto() const override { return true; }
    QString EnsancharTexto(const QString& tabla, const DefColumna& columna) const override;
    QString CambiarTipoColumna(const QString& tabla, const QString& columna, const QString& tipo) const override;
    std::vector<SentenciaBD> RenombrarColumna(const QString& tabla, const QString& de, const QString& a,
                                              int posicion) const override;
    QString TipoColumnaFichero(TipoDato tipo, int longitud, bool clave) const override;
    QStringList CrearTablaFichero(const QString& tabla, const std::vector<DefColumna>& columnas) const override;
    QString Limitar(const QString& select, int filas = 1) const override;
    QString Paginar(const QString& select, int desde, int filas) const override;
    bool ExisteForUpdate() const override { return true; }
    QString ForUpdate() const override { return QStringLiteral(" FOR UPDATE WITH LOCK"); }
    QStringList IndicesClave(const QString& tabla, const std::vector<DefColumna>& columnas) const override;
    QString BorrarIndice(const QString& tabla, const QString& indice) const override;
    QString SentenciaExisteIndice() const override;
    QString CrearBaseDatos(const QString& base) const override;
    QString SentenciaTablas() const override;
    QString SentenciaExisteTabla() const override;
    std::vector<DefColumna> Columnas(TConexion& conexion, const QString& tabla) const override;
    QStringList ClavePrimaria(TConexion& conexion, const QString& tabla) const override;
    DefCampo CampoResultado(const QSqlField& campo) const override;
    QStringList CrearDisparadorMarca(const QString& Nombre, const QString& Tabla, const QString& Columna,
                                     const QString& Indice) const override;
    QString SentenciaExisteDisparador() const override;
    bool CopiaPorMotor(const QString& base) const override;
    void CopiarBase(const QString& base, const QString& usuario, const QString& clave,
                    const QString& fichero) const override;
    void RestaurarBase(const QString& fichero, const QString& base, const QString& usuario,
                       const QString& clave) const override;
};

class TDialectoSQLServer : public TDialecto {
public:
    MotorFichero Motor() const override { return MfSQLServer; }
    QString Nombre() const override { return QStringLiteral("SQL Server"); }
    QString Identificador(const QString& nombre) const override;
    QString TipoColumna(TipoDato tipo, int tamano = 0, int escala = 0) const override;
    QString BorrarColumna(const QString& tabla, const QString& columna) const override;
    QString CambiarTipoColumna(const QString& tabla, const QString& columna, const QString& tipo) const override;
    std::vector<SentenciaBD> RenombrarColumna(const QString& tabla, const QString& de, const QString& a,
                                              int posicion) const override;
    QString TipoColumnaFichero(TipoDato tipo, int longitud, bool clave) const override;
    QStringList CrearTablaFichero(const QString& tabla, const std::vector<DefColumna>& columnas) const override;
    QString Recortar(const QString& expresion) const override;
    bool PuedeEnsancharTexto() const override { return true; }
    QString EnsancharTexto(const QString& tabla, const DefColumna& columna) const override;
    QString Limitar(const QString& select, int filas = 1) const override;
    QString Paginar(const QString& select, int desde, int filas) const override;
    bool ExisteForUpdate() const override { return false; }
    QString PuntoRetorno(const QString& nombre) const override;
    QString VolverAPuntoRetorno(const QString& nombre) const override;
    QString LiberarPuntoRetorno(const QString& nombre) const override;
    QString BorrarIndice(const QString& tabla, const QString& indice) const override;
    QString SentenciaExisteIndice() const override;
    QString CrearBaseDatos(const QString& base) const override;
    QString SentenciaTablas() const override;
    QString SentenciaExisteTabla() const override;
    std::vector<DefColumna> Columnas(TConexion& conexion, const QString& tabla) const override;
    QStringList ClavePrimaria(TConexion& conexion, const QString& tabla) const override;
    DefCampo CampoResultado(const QSqlField& campo) const override;

    // The columns query; the table name is its only parameter.
    static QString SentenciaColumnas();
    // The index list of a table ("EXEC sp_helpindex ?"); the table name is bound.
    static QString SentenciaIndices();
    // The key fields of an index_keys text of sp_helpindex ("ANO, SER, COD(-)").
    static QStringList CamposIndice(const QString& indexKeys);
    // ODBC connection text for FreeTDS; every value is braced, so that none can
    // add attributes of its own. `servidor` is "host", "host:port" or "host,port".
    static QString CadenaConexion(const QString& servidor, const QString& base, const QString& usuario,
                                  const QString& clave);
    // The server's own backup of a whole database into a file of the server
    // (replacing an earlier one), and its restore over the database. The file
    // is the statement's only parameter; the database name is checked and
    // quoted (ErrorBD for an empty name or one with control characters).
    static QString SentenciaCopiaSeguridad(const QString& base);
    static QString SentenciaRestaurarCopia(const QString& base);
};

// The dialect of the files of a kind: desktop tables and the SQLite store
// differ in a few column types although both are SQLite. ErrorBD for the
// in-memory files, which have no database.
std::unique_ptr<TDialecto> CrearDialecto(MotorFichero motor);

}  // namespace vkt::db
