/*
 * Runs one set of connection tests against SQLite, embedded Firebird and a Firebird server, then
 * checks what belongs to a single engine or dialect. The parameterised tests share a fixture that
 * opens an empty base, creates PRUEBA from ColumnasPrueba and fills it through kInsertar, so the
 * column order in those two and in the expected catalogue has to agree. Statement texts are
 * compared as strings with no server behind them, while locking is tested with a second connection
 * on its own thread. The fixture must let go of its connection before the database file is
 * deleted, and the tests that need the server are skipped when it is not running.
 */
#include "platform/BasePrueba.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialecto.h"
#include "platform/db/Firebird.h"
#include "platform/db/MotorFichero.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/Avisos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace vkt::db;

namespace vkt::test {

// Gives the suffix gtest adds to each parameterised test. The names must differ from one another
// and hold letters and digits only, or gtest refuses to register the suite.
std::string NombreMotorPrueba(const ::testing::TestParamInfo<MotorPrueba>& info) {
    switch (info.param) {
    case MotorPrueba::SQLite: return "SQLite";
    case MotorPrueba::FirebirdLocal: return "FirebirdEmbebido";
    case MotorPrueba::FirebirdServidor: return "FirebirdServidor";
    }
    return "?";
}

// Makes a new, empty base for the engine and returns an open connection to it. Null means that the
// Firebird server is not available; other failures come out as exceptions. ficheroServidor may be
// null and is written for the server engine only, because the other two keep their file inside the
// temporary folder, which needs no separate clean-up.
std::shared_ptr<TConexion> AbrirBasePrueba(MotorPrueba motor, const CarpetaTemporal& carpeta, QString* ficheroServidor) {
    switch (motor) {
    case MotorPrueba::SQLite:
        return TConexion::SQLite(carpeta.Fichero(QStringLiteral("prueba.db3")));
    case MotorPrueba::FirebirdLocal: {
        const QString fichero = carpeta.Fichero(QStringLiteral("prueba.fdb"));
        // Creating the base and connecting to it are two steps here, and opening a Firebird file
        // that does not exist is an error, so this one must come first. The embedded engine checks
        // no password, which is why an empty one will do.
        TConexion::CrearBaseFirebird(fichero, QStringLiteral("SYSDBA"), QString());
        return TConexion::Firebird(fichero, QStringLiteral("SYSDBA"), QString());
    }
    case MotorPrueba::FirebirdServidor: {
        const ServidorFirebird s = ServidorFirebirdPruebas();
        if (!s.Disponible()) return nullptr;
        // Runs may share the server's folder, so the name is a random UUID written as 32
        // hexadecimal digits, without braces or dashes. The same path is used by the server to
        // create the file and by this process to delete it, so both must see the folder under that
        // path.
        const QString fichero = QDir(s.Carpeta).filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".fdb"));
        // Handed over before the base is created, so that TearDown can still remove the file if
        // creating or opening it throws.
        if (ficheroServidor) *ficheroServidor = fichero;
        const QString base = s.Servidor + QLatin1Char(':') + fichero;
        TConexion::CrearBaseFirebird(base, s.Usuario, s.Clave);
        return TConexion::Firebird(base, s.Usuario, s.Clave);
    }
    }
    return nullptr;
}

}  // namespace vkt::test

namespace {

using vkt::test::MotorPrueba;

// Builds a column definition from the fields the tests vary and leaves the rest, such as Nula and
// TipoNativo, at their defaults. An orden of 0 keeps the column out of the key; from 1 up it is
// the position in the key. Col("SER", TipoDato::Texto, 10, 0, 1) is a text of 10 characters that
// comes first in the key.
DefColumna Col(const QString& nombre, TipoDato tipo, int tamano = 0, int escala = 0, int orden = 0) {
    DefColumna c;
    c.Nombre = nombre;
    c.TipoDato = tipo;
    c.Tamano = tamano;
    c.Escala = escala;
    c.OrdenClave = orden;
    return c;
}

// A table keyed by SER then COD (the key order differs from the column order).
std::vector<DefColumna> ColumnasPrueba() {
    // SER is the second column but the first key field, and COD the other way round. Code that
    // took the key in column order would give COD, SER and fail the catalogue test.
    return {Col("COD", TipoDato::Entero, 0, 0, 2),  Col("SER", TipoDato::Texto, 10, 0, 1), Col("NOM", TipoDato::Texto, 40),
            Col("IMP", TipoDato::Real),             Col("CAN", TipoDato::EnteroLargo),     Col("PRE", TipoDato::Decimal, 15, 4),
            Col("OBS", TipoDato::Memo),             Col("DAT", TipoDato::Blob)};
}

// Values are bound by position, so callers pass eight of them in exactly this order. Using the
// same text everywhere also lets the tests run one prepared statement again after errors,
// transactions and changes of structure.
const QString kInsertar = QStringLiteral(
    "INSERT INTO PRUEBA (COD, SER, NOM, IMP, CAN, PRE, OBS, DAT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

// Gives each test its own folder, connection and empty PRUEBA table, so no rows pass from one test
// to the next and the counts in the tests can be exact.
class ConexionTest : public ::testing::TestWithParam<MotorPrueba> {
protected:
    void SetUp() override {
        con = vkt::test::AbrirBasePrueba(GetParam(), carpeta, &ficheroServidor);
        // The skip leaves SetUp at once and the test body is not run. TearDown still is, with con
        // null and ficheroServidor empty, so it has to cope with both.
        if (!con) GTEST_SKIP() << "Firebird server not started (run scripts/peers/firebird.sh start)";
        con->Ejecutar(con->Dialecto().CrearTabla(QStringLiteral("PRUEBA"), ColumnasPrueba()));
    }
    void TearDown() override {
        // The connection goes first: the server would otherwise still have the file open when it
        // is deleted.
        con.reset();
        if (!ficheroServidor.isEmpty()) QFile::remove(ficheroServidor);
    }
    // Takes the connection as an argument so that a test can count from the second one too, and
    // see what that one sees.
    int Cuenta(TConexion& c) {
        QVariantList fila;
        c.LeerPrimeraFila(QStringLiteral("SELECT COUNT(*) FROM PRUEBA"), {}, fila);
        return fila.value(0).toInt();
    }
    // Fills in the key and perhaps the name, and leaves the other columns null. With nom left out
    // a null QString is bound, and the tests expect that to be stored as NULL and not as an empty
    // text.
    void Insertar(int cod, const QString& ser, const QString& nom = QString()) {
        con->Ejecutar(kInsertar, {cod, ser, nom, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    }
    QString Fichero() const { return con->Base(); }

    // Declared before con, so it is destroyed after it: the folder must outlast a connection that
    // has a file open inside it.
    vkt::test::CarpetaTemporal carpeta;
    QString ficheroServidor;
    std::shared_ptr<TConexion> con;
};

TEST_P(ConexionTest, BoundValuesAreStoredAndReadBackExactly) {
    // The quote, the semicolon, the comment dashes and the line break would end or change the
    // statement if the value were pasted into the SQL. It comes back whole only when it travels as
    // a bound parameter.
    const QString nombre = QStringLiteral("O'Neil; DROP TABLE PRUEBA --\nñ  ");  // trailing blanks kept
    // Mixes both kinds of line ending and runs past 5000 characters, so a memo that is cut at a
    // buffer's size or has its line ends converted does not compare equal.
    const QString memo = QStringLiteral("línea 1 con 'apóstrofo'\r\nlínea 2\n") + QString(5000, QLatin1Char('x'));
    // The length is given because the first byte is zero: taken as a C string this would be an
    // empty array.
    const QByteArray bytes("\x00\x01\xff\x7f", 4);
    // 12345678901 is beyond the 32-bit limit of 2147483647, so it survives only as a 64-bit
    // integer. 12.3456 has just the four decimals PRE can hold, so nothing is rounded away. The
    // result is the number of rows written.
    EXPECT_EQ(con->Ejecutar(kInsertar, {7, QStringLiteral("A"), nombre, 1234.5678901234, qlonglong(12345678901LL), 12.3456, memo, bytes}), 1);

    auto q = con->Consulta(QStringLiteral("SELECT COD, SER, NOM, IMP, CAN, PRE, OBS, DAT FROM PRUEBA WHERE SER = ?"), {QStringLiteral("A")});
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->Entero("COD"), 7);
    EXPECT_EQ(q->Texto("NOM"), nombre);
    EXPECT_EQ(q->Valor("IMP").toDouble(), 1234.5678901234);
    EXPECT_EQ(q->EnteroLargo("CAN"), 12345678901LL);
    // A decimal column must be handed over as a double whatever form the engine stores it in, and
    // a memo as text and not as bytes. Callers can then read a column in the same way on the three
    // engines.
    EXPECT_EQ(q->Valor("PRE").typeId(), QMetaType::Double);
    EXPECT_EQ(q->Real("PRE"), 12.3456);
    EXPECT_EQ(q->Valor("OBS").typeId(), QMetaType::QString);
    EXPECT_EQ(q->Texto("OBS"), memo);
    EXPECT_EQ(q->Valor("DAT").toByteArray(), bytes);
    q->Next();
    EXPECT_TRUE(q->Eof());
    EXPECT_TRUE(con->ExisteTabla(QStringLiteral("PRUEBA")));

    // Nulls go in and come out as nulls.
    Insertar(8, QStringLiteral("A"));
    auto n = con->Consulta(QStringLiteral("SELECT NOM, IMP, OBS FROM PRUEBA WHERE COD = ?"), {8});
    EXPECT_TRUE(n->EsNulo("NOM"));
    EXPECT_TRUE(n->EsNulo("IMP"));
    EXPECT_TRUE(n->EsNulo("OBS"));
}

// One prepared statement run row after row: values left as they were, turned
// null and back, or of another type each reach their own row.
TEST_P(ConexionTest, AStatementRunAgainWritesEachRowsOwnValues) {
    struct Fila {
        QVariant Nombre, Importe;
    };
    // The order matters, as each row is a change from the one before: the same values again, then
    // both null, then values again with the amount as the integer 2, then 2.0 as a double, then a
    // null amount beside a text. A parameter left over from the previous run would show up in the
    // next row.
    const std::vector<Fila> filas{{QStringLiteral("Uno"), 1.5},
                                  {QStringLiteral("Uno"), 1.5},
                                  {QVariant(), QVariant()},
                                  {QStringLiteral("Uno"), 2},
                                  {QStringLiteral("Tres"), 2.0},
                                  {QStringLiteral("Dos"), QVariant()}};
    // COD is i + 1, so ordering by it gives the rows back in the order of the vector, and the loop
    // below can walk both together.
    for (int i = 0; i < int(filas.size()); ++i)
        con->Ejecutar(kInsertar, {i + 1, QStringLiteral("B"), filas[size_t(i)].Nombre, filas[size_t(i)].Importe,
                                  QVariant(), QVariant(), QVariant(), QVariant()});
    auto q = con->Consulta(QStringLiteral("SELECT COD, NOM, IMP FROM PRUEBA WHERE SER = ? ORDER BY COD"), {QStringLiteral("B")});
    for (const Fila& f : filas) {
        ASSERT_FALSE(q->Eof());
        SCOPED_TRACE(q->Entero("COD"));
        EXPECT_EQ(q->EsNulo("NOM"), f.Nombre.isNull());
        if (!f.Nombre.isNull()) EXPECT_EQ(q->Texto("NOM").trimmed(), f.Nombre.toString());
        EXPECT_EQ(q->EsNulo("IMP"), f.Importe.isNull());
        if (!f.Importe.isNull()) EXPECT_EQ(q->Real("IMP"), f.Importe.toDouble());
        q->Next();
    }
    EXPECT_TRUE(q->Eof());
}

TEST_P(ConexionTest, DuplicateKeyIsRefusedAndNothingIsWritten) {
    Insertar(1, QStringLiteral("A"), QStringLiteral("primero"));
    try {
        Insertar(1, QStringLiteral("A"), QStringLiteral("segundo"));
        // Reached only when the second insert did not throw. FAIL records the error and leaves the
        // test.
        FAIL() << "duplicate key accepted";
    } catch (const ErrorBD& e) {
        EXPECT_FALSE(e.Mensaje().isEmpty());
    }
    EXPECT_EQ(Cuenta(*con), 1);
    // The same prepared statement keeps working after the failure.
    Insertar(2, QStringLiteral("A"));
    // Rows 1 and 2 are both in series A, so two are updated. The delete after it finds no row with
    // COD 99, which is a result of 0 and not an error.
    EXPECT_EQ(con->Ejecutar(QStringLiteral("UPDATE PRUEBA SET NOM = ? WHERE SER = ?"), {QStringLiteral("x"), QStringLiteral("A")}), 2);
    EXPECT_EQ(con->Ejecutar(QStringLiteral("DELETE FROM PRUEBA WHERE COD = ?"), {99}), 0);
}

TEST_P(ConexionTest, CatalogueGivesTypesSizesAndKeyOrder) {
    const std::vector<DefColumna> c = con->Columnas(QStringLiteral("prueba"));
    // Must stop the test when it fails, because the loop uses the index of c to read the eight
    // entries of esperados.
    ASSERT_EQ(c.size(), 8u);
    struct Esperado {
        const char* nombre;
        TipoDato tipo;
        int tamano, escala, orden;
        bool nula;
    };
    // Size and scale are 0 for types that have none, even if the engine's catalogue reports a
    // storage size for them. COD and SER come back as not nullable because they form the key,
    // although ColumnasPrueba did not say so.
    const Esperado esperados[] = {
        {"COD", TipoDato::Entero, 0, 0, 2, false},     {"SER", TipoDato::Texto, 10, 0, 1, false},
        {"NOM", TipoDato::Texto, 40, 0, 0, true},      {"IMP", TipoDato::Real, 0, 0, 0, true},
        {"CAN", TipoDato::EnteroLargo, 0, 0, 0, true}, {"PRE", TipoDato::Decimal, 15, 4, 0, true},
        {"OBS", TipoDato::Memo, 0, 0, 0, true},        {"DAT", TipoDato::Blob, 0, 0, 0, true},
    };
    for (size_t i = 0; i < c.size(); ++i) {
        SCOPED_TRACE(esperados[i].nombre);
        EXPECT_EQ(c[i].Nombre, QString::fromLatin1(esperados[i].nombre));
        EXPECT_EQ(c[i].TipoDato, esperados[i].tipo);
        EXPECT_EQ(c[i].Tamano, esperados[i].tamano);
        EXPECT_EQ(c[i].Escala, esperados[i].escala);
        EXPECT_EQ(c[i].OrdenClave, esperados[i].orden);
        EXPECT_EQ(c[i].Nula, esperados[i].nula);
    }
    // The key is listed by position in the key, so SER comes before COD although it is the later
    // column. The lower-case names used around here show that the lookup ignores case.
    EXPECT_EQ(con->ClavePrimaria(QStringLiteral("PRUEBA")), (QStringList{"SER", "COD"}));
    EXPECT_TRUE(con->ExisteTabla(QStringLiteral("prueba")));
    EXPECT_FALSE(con->ExisteTabla(QStringLiteral("NOEXISTE")));
    // An unknown table gives an empty list instead of an exception, so a caller has to check for
    // that.
    EXPECT_TRUE(con->Columnas(QStringLiteral("NOEXISTE")).empty());
    // The engine's own system tables must be left out, or the list would hold more than PRUEBA.
    EXPECT_EQ(con->Tablas(), QStringList{"PRUEBA"});
}

TEST_P(ConexionTest, RollbackLeavesNothingAndStatementsSurviveTransactions) {
    Insertar(1, QStringLiteral("A"));  // prepared and kept before the transaction
    con->IniciarTransaccion();
    Insertar(2, QStringLiteral("A"));
    Insertar(3, QStringLiteral("A"));
    con->Ejecutar(QStringLiteral("UPDATE PRUEBA SET NOM = ?"), {QStringLiteral("cambiado")});
    // Row 1 was there before and rows 2 and 3 are not committed yet: a connection reads its own
    // pending writes.
    EXPECT_EQ(Cuenta(*con), 3);
    con->Deshacer();
    EXPECT_FALSE(con->EnTransaccion());
    EXPECT_EQ(Cuenta(*con), 1);
    // Row 1 was written without a name and the UPDATE that set it was undone, so it must be null
    // again.
    EXPECT_TRUE(con->Consulta(QStringLiteral("SELECT NOM FROM PRUEBA"))->EsNulo("NOM"));

    // The statements used inside the transaction run again outside it, and a
    // second connection sees what was committed.
    Insertar(4, QStringLiteral("A"));
    con->IniciarTransaccion();
    Insertar(5, QStringLiteral("A"));
    con->Confirmar();
    Insertar(6, QStringLiteral("A"));
    QString otroFichero;
    auto otra = GetParam() == MotorPrueba::SQLite ? TConexion::SQLite(Fichero())
                                                  : TConexion::Firebird(Fichero(), vkt::test::ServidorFirebirdPruebas().Usuario,
                                                                        vkt::test::ServidorFirebirdPruebas().Clave);
    // Rows 1, 4, 5 and 6 are left. Of these only 5 was written in an explicit transaction, so 4
    // and 6 must have been committed by themselves to be seen from here.
    EXPECT_EQ(Cuenta(*otra), 4);

    // A query kept prepared sees rows the other connection commits later.
    otra->Ejecutar(kInsertar, {7, QStringLiteral("B"), QString(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    EXPECT_EQ(Cuenta(*con), 5);
    EXPECT_THROW(con->Confirmar(), ErrorBD);  // none in progress
}

TEST_P(ConexionTest, QueryFetchesLazilyAndIsReadOnly) {
    con->IniciarTransaccion();
    for (int i = 1; i <= 50; ++i) Insertar(i, QStringLiteral("S"), QStringLiteral("N%1").arg(i));
    con->Confirmar();

    auto q = con->Consulta(QStringLiteral("SELECT COD, NOM FROM PRUEBA ORDER BY COD"));
    // Opening already reads the first row, which is how Eof can be known before the first Next.
    // Three calls to Next then take the count to 4, on COD 4.
    EXPECT_EQ(q->FilasLeidas(), 1);
    EXPECT_TRUE(q->Bof());
    q->Next();
    q->Next();
    q->Next();
    EXPECT_EQ(q->Entero("COD"), 4);
    EXPECT_EQ(q->FilasLeidas(), 4);
    const TBookmark marca = q->Bookmark();
    // Going back is served from the rows already read, which a query keeps unless it is made
    // forward only.
    q->Prior();
    EXPECT_EQ(q->Entero("COD"), 3);
    q->First();
    EXPECT_EQ(q->Entero("COD"), 1);
    // Prior on the first row raises Bof but stays on that row, so its fields can still be read.
    // Next on the last row does the same with Eof further down.
    q->Prior();
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->Entero("COD"), 1);
    // Only four of the 50 rows have been fetched, and moving about among them must not have read
    // more.
    EXPECT_FALSE(q->Completa());
    EXPECT_TRUE(q->GotoBookmark(marca));
    EXPECT_EQ(q->Texto("NOM"), QStringLiteral("N4"));
    // N20 lies beyond the rows read so far, so the search has to go on fetching until it finds it.
    // The option makes the lower-case n20 match.
    EXPECT_TRUE(q->Locate({QStringLiteral("NOM")}, {QStringLiteral("n20")}, loSinMayusculas));
    EXPECT_EQ(q->Entero("COD"), 20);

    q->Last();
    EXPECT_EQ(q->Entero("COD"), 50);
    // Going to the last row has to fetch them all, and only then is the query complete.
    EXPECT_TRUE(q->Completa());
    EXPECT_EQ(q->RecordCount(), 50);
    q->Next();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->Entero("COD"), 50);

    EXPECT_THROW(q->Edit(), ErrorBD);
    EXPECT_THROW(q->Append(), ErrorBD);
    EXPECT_THROW(q->Delete(), ErrorBD);
    EXPECT_EQ(Cuenta(*con), 50);

    // Reopening runs the query again; an empty result is at both ends.
    auto vacia = con->Consulta(QStringLiteral("SELECT COD FROM PRUEBA WHERE COD > ?"), {1000});
    EXPECT_TRUE(vacia->Eof());
    EXPECT_TRUE(vacia->Bof());
    EXPECT_EQ(vacia->RecordCount(), 0);

    // The place of the limit depends on the dialect: Firebird wants FIRST 1 before DISTINCT, SQL
    // Server wants TOP 1 after it. Running the text shows that the engine accepts it.
    const QString primera = con->Dialecto().Limitar(QStringLiteral("SELECT DISTINCT SER FROM PRUEBA ORDER BY SER"));
    EXPECT_EQ(con->Consulta(primera)->RecordCount(), 1);
}

// Read forward only: every row comes once, in order, from the current one
// on; the rows passed are not kept and going back is refused. Closed and
// opened again it is an ordinary query.
TEST_P(ConexionTest, AForwardOnlyQueryGivesEveryRowOnceAndKeepsNone) {
    con->IniciarTransaccion();
    for (int i = 1; i <= 30; ++i) Insertar(i, QStringLiteral("S"), QStringLiteral("N%1").arg(i));
    con->Confirmar();
    auto q = con->Consulta(QStringLiteral("SELECT COD, NOM FROM PRUEBA ORDER BY COD"));
    q->Next();
    q->Next();
    // Called while standing on the third row. That row is still delivered, so the loop below
    // collects 3 to 30, and the two rows passed before are dropped.
    q->SoloHaciaDelante();
    std::vector<int> leidos;
    for (; !q->Eof(); q->Next()) {
        leidos.push_back(q->Entero("COD"));
        EXPECT_EQ(q->Texto("NOM"), QStringLiteral("N%1").arg(leidos.back()));
        // The row in use is the only one held, however far the reading has got, so memory does not
        // grow with the result.
        EXPECT_EQ(q->FilasLeidas(), 1);
    }
    std::vector<int> esperados;
    for (int i = 3; i <= 30; ++i) esperados.push_back(i);
    EXPECT_EQ(leidos, esperados);
    EXPECT_THROW(q->Prior(), ErrorBD);
    EXPECT_THROW(q->First(), ErrorBD);
    // The number of rows cannot be asked for in this mode. A caller that needs it has to count
    // while reading.
    EXPECT_THROW(q->RecordCount(), ErrorBD);
    // Closing ends the forward-only mode, and opening runs the query from the start. It gives all
    // 30 rows, including those passed over before.
    q->Close();
    q->Open();
    EXPECT_EQ(q->RecordCount(), 30);
    q->First();
    EXPECT_EQ(q->Entero("COD"), 1);
}

// Reads outside a transaction, beside a second connection: each read sees
// what the other has committed and nothing it has not, before and after
// the event loop turns (where a run of reads ends); on Firebird a cursor
// opened before the other's commit reads on.
TEST_P(ConexionTest, ReadsSeeTheOthersCommitsOnly) {
    std::shared_ptr<TConexion> otra;
    if (GetParam() == MotorPrueba::SQLite) otra = TConexion::SQLite(Fichero());
    else if (GetParam() == MotorPrueba::FirebirdLocal) otra = TConexion::Firebird(Fichero(), QStringLiteral("SYSDBA"), QString());
    else GTEST_SKIP() << "a second connection to the server's database is not made here";
    // Same order of values as kInsertar. The rows share series A and differ in cod, so no key is
    // repeated.
    const auto fila = [](int cod) {
        return QVariantList{cod, QStringLiteral("A"), QString(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    };
    Insertar(1, QStringLiteral("A"));
    Insertar(2, QStringLiteral("A"));
    EXPECT_EQ(Cuenta(*con), 2);
    std::unique_ptr<TConsulta> cursor;
    // Opened while there are two rows and left standing on the first. After the other connection
    // has committed rows 3 and 4, Next must still deliver COD 2.
    if (GetParam() != MotorPrueba::SQLite) cursor = con->Consulta(QStringLiteral("SELECT COD FROM PRUEBA ORDER BY COD"));
    otra->Ejecutar(kInsertar, fila(3));
    EXPECT_EQ(Cuenta(*con), 3);
    otra->IniciarTransaccion();
    otra->Ejecutar(kInsertar, fila(4));
    EXPECT_EQ(Cuenta(*con), 3) << "nothing uncommitted is read";
    otra->Confirmar();
    EXPECT_EQ(Cuenta(*con), 4);
    if (cursor) {
        cursor->Next();
        EXPECT_EQ(cursor->Entero("COD"), 2);
        cursor.reset();
    }
    // Turning the event loop lets the connection end its run of reads. The count must be right
    // both in the run that starts afterwards and in the one after the second turn.
    QCoreApplication::processEvents();
    otra->Ejecutar(kInsertar, fila(5));
    EXPECT_EQ(Cuenta(*con), 5);
    QCoreApplication::processEvents();
    EXPECT_EQ(Cuenta(*con), 5);
}

TEST_P(ConexionTest, AQueryCutShortByItsTransactionOrConnectionSaysSo) {
    con->IniciarTransaccion();
    for (int i = 1; i <= 50; ++i) Insertar(i, QStringLiteral("S"));
    // Opened inside the transaction with one row read, so the other 49 have to be fetched after
    // Confirmar has ended it.
    auto q = con->Consulta(QStringLiteral("SELECT COD FROM PRUEBA ORDER BY COD"));
    con->Confirmar();
    // Either the rows keep coming or the reader is told: never a short result.
    try {
        EXPECT_EQ(q->RecordCount(), 50);
    } catch (const ErrorBD&) {
    }
    auto r = con->Consulta(QStringLiteral("SELECT COD FROM PRUEBA ORDER BY COD"));
    con->Desconectar();
    // One row had been read before the connection closed. A count of 1 would pass for a complete
    // answer, so it must throw.
    EXPECT_THROW(r->RecordCount(), ErrorBD);
    EXPECT_THROW(con->Ejecutar(QStringLiteral("DELETE FROM PRUEBA")), ErrorBD);
    // The same object can be connected again. The 50 rows are still there, so the DELETE refused
    // above did nothing.
    con->Conectar();
    EXPECT_EQ(Cuenta(*con), 50);
}

TEST_P(ConexionTest, StructureChangesWhileStatementsArePrepared) {
    Insertar(1, QStringLiteral("A"));
    QVariantList fila;
    // Leaves a SELECT on PRUEBA prepared beside the INSERT, so the changes of structure that
    // follow happen with statements on the table still held.
    ASSERT_TRUE(con->LeerPrimeraFila(QStringLiteral("SELECT NOM FROM PRUEBA WHERE COD = ?"), {1}, fila));

    con->Ejecutar(con->Dialecto().AnadirColumna(QStringLiteral("PRUEBA"), Col("EXTRA", TipoDato::Texto, 5)));
    DefColumna ancha = Col("EXTRA", TipoDato::Texto, 30);
    if (con->Dialecto().PuedeEnsancharTexto()) {
        con->Ejecutar(con->Dialecto().EnsancharTexto(QStringLiteral("PRUEBA"), ancha));
        // A new column goes at the end, which is why back() is EXTRA. Its size is read from the
        // catalogue again and must not be the 5 it was created with.
        EXPECT_EQ(con->Columnas(QStringLiteral("PRUEBA")).back().Tamano, 30);
    } else {
        // A dialect that cannot widen a column must refuse to give a statement, so callers ask
        // PuedeEnsancharTexto first.
        EXPECT_THROW(con->Dialecto().EnsancharTexto(QStringLiteral("PRUEBA"), ancha), ErrorBD);
    }
    con->Ejecutar(QStringLiteral("UPDATE PRUEBA SET EXTRA = ? WHERE COD = ?"), {QStringLiteral("abc"), 1});
    // The insert names its columns, so it stays valid with EXTRA added and leaves that one null.
    Insertar(2, QStringLiteral("A"));
    EXPECT_EQ(Cuenta(*con), 2);

    con->Ejecutar(con->Dialecto().BorrarTabla(QStringLiteral("PRUEBA")));
    EXPECT_FALSE(con->ExisteTabla(QStringLiteral("PRUEBA")));
    // The insert had been prepared and used while the table existed. Now it must fail with ErrorBD
    // like any other statement on a missing table.
    EXPECT_THROW(Insertar(3, QStringLiteral("A")), ErrorBD);
    EXPECT_THROW(con->Ejecutar(QStringLiteral("SELEC mal escrita")), ErrorBD);
}

// The test names end in the engine, as in
// Motores/ConexionTest.QueryFetchesLazilyAndIsReadOnly/SQLite, so a filter can pick out one
// engine.
INSTANTIATE_TEST_SUITE_P(Motores, ConexionTest,
                         ::testing::Values(MotorPrueba::SQLite, MotorPrueba::FirebirdLocal, MotorPrueba::FirebirdServidor),
                         vkt::test::NombreMotorPrueba);

TEST(ConexionEscritorio, OneSharedConnectionPerFolder) {
    vkt::test::CarpetaTemporal carpeta;
    auto a = TConexion::Escritorio(carpeta.Ruta());
    // The same folder written in another way. The path must be normalised before the lookup, or
    // one folder would get two connections.
    auto b = TConexion::Escritorio(carpeta.Ruta() + QStringLiteral("/./"));
    EXPECT_EQ(a.get(), b.get());
    EXPECT_TRUE(QFile::exists(QDir(carpeta.Ruta()).filePath(TConexion::FicheroEscritorio)));
    EXPECT_EQ(a->Motor(), MfParadox);

    vkt::test::CarpetaTemporal otra;
    EXPECT_NE(TConexion::Escritorio(otra.Ruta()).get(), a.get());
    // A folder that does not exist is an error and is not created.
    EXPECT_THROW(TConexion::Escritorio(carpeta.Fichero(QStringLiteral("no-existe"))), ErrorBD);
    // The table is the file name without folder or extension. Backslashes count as separators on
    // every platform, and the extension may be in either case.
    EXPECT_EQ(TConexion::TablaEscritorio(QStringLiteral("C:\\VKT\\DATOS\\EMP018.DB")), QStringLiteral("EMP018"));
    EXPECT_EQ(TConexion::TablaEscritorio(QStringLiteral("T99000.db")), QStringLiteral("T99000"));

    // The dialect's copy statement writes a consistent copy of the tables.
    a->Ejecutar("CREATE TABLE EMP009 (COD INTEGER PRIMARY KEY)");
    a->Ejecutar("INSERT INTO EMP009 (COD) VALUES (7)");
    const QString copia = otra.Fichero("copia.db3");
    // The target path is bound as a parameter. The copy is then opened as a database of its own,
    // which shows that it can be read without the original.
    a->Ejecutar(a->Dialecto().SentenciaCopiaFichero(), {copia});
    EXPECT_EQ(TConexion::SQLite(copia)->LeerFilas("SELECT COD FROM EMP009").at(0).value(0).toInt(), 7);
}

// A second connection that writes while the first holds a write transaction
// waits for it instead of failing at once: the temporary store (this
// workstation only) with a write-ahead log, the desktop tables of a shared
// folder with a rollback journal.
TEST(ConexionSQLite, AWriterWaitsForTheOtherWithinTheBusyTimeout) {
    using Abrir = std::function<std::shared_ptr<TConexion>(const QString& carpeta)>;
    const struct {
        const char* nombre;
        // Both must reach the same file over separate connections. For the desktop tables the
        // second one opens the file directly, because Escritorio would return the connection the
        // first already has and there would be nobody to wait for.
        Abrir primera, segunda;
        QString diario;
        int sincronia;  // the store made anew at each opening waits for no disk; the data waits until a commit survives a power cut
    } casos[] = {
        {"almacén temporal", [](const QString& c) { return TConexion::AlmacenTemporal(c + "/EMP.sdb"); },
         [](const QString& c) { return TConexion::AlmacenTemporal(c + "/EMP.sdb"); }, "WAL", 0},
        {"tablas de escritorio", [](const QString& c) { return TConexion::Escritorio(c); },
         [](const QString& c) { return TConexion::SQLite(c + "/" + TConexion::FicheroEscritorio); }, "DELETE", 3},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        vkt::test::CarpetaTemporal carpeta;
        auto a = caso.primera(carpeta.Ruta());
        EXPECT_EQ(a->ModoDiario(), caso.diario);
        EXPECT_EQ(a->NivelSincronia(), caso.sincronia);
        a->Ejecutar("CREATE TABLE T (COD INTEGER PRIMARY KEY)");

        // These put the two threads in step: listo says that the second connection is open,
        // adelante that the first holds the write lock, intentando that the second is about to
        // write, and terminado that it is done, well or badly.
        std::atomic<bool> listo{false}, adelante{false}, intentando{false}, terminado{false};
        // Plain strings, written by the thread and read here only after terminado has been seen
        // true or after join. The atomic flags and the join give the order that makes this valid.
        QString diarioOtra, error;
        std::thread otra([&] {
            try {
                auto b = caso.segunda(carpeta.Ruta());
                diarioOtra = b->ModoDiario();
                listo = true;
                while (!adelante) std::this_thread::yield();
                intentando = true;
                b->Ejecutar("INSERT INTO T (COD) VALUES (2)");
            } catch (const ErrorBD& e) {
                error = e.Mensaje();
                // Set here as well, because the main thread spins on listo and would never go on
                // if the second connection failed to open.
                listo = true;
            }
            terminado = true;
        });
        while (!listo) std::this_thread::yield();
        a->IniciarTransaccion();
        // The write makes sure that the lock is really held before adelante lets the other thread
        // try.
        a->Ejecutar("INSERT INTO T (COD) VALUES (1)");
        adelante = true;
        while (!intentando && !terminado) std::this_thread::yield();
        // Gives the insert time to reach the lock. If the second writer failed at once, terminado
        // would already be true by the end of this pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(terminado) << "the second writer did not wait: " << error.toStdString();
        a->Confirmar();
        otra.join();
        EXPECT_EQ(error, QString());
        // Both connections must find the same journal mode, including the one that opened the
        // desktop file without going through Escritorio.
        EXPECT_EQ(diarioOtra, caso.diario);
        EXPECT_EQ(a->LeerFilas("SELECT COD FROM T ORDER BY COD").size(), 2u);
    }
}

// A save on a shared desktop file while another workstation holds the
// file's write lock: its transaction takes the lock as it begins, so one
// that reads before it writes waits too (a held lock is never a refusal half
// way through); after a second the user is told that another workstation is
// saving, with the wait cursor, until the wait ends; a lock kept past the
// whole wait is an error that says so, never a taken key.
TEST(ConexionSQLite, UnaGrabacionEsperaAlOtroPuestoYAvisaSiTarda) {
    // Stands in for the notices of the user interface: it keeps the texts shown, and abiertas goes
    // up with Espera and down with FinEspera, so 0 at the end means that every notice opened was
    // closed.
    struct Esperas : vkt::ui::ServicioAvisos {
        QStringList vistas;
        int abiertas = 0;
        void Aviso(const QString&, const QString&) override {}
        bool Confirmar(const QString&, const QString&, bool si) override { return si; }
        void CerrarMensaje() override {}
        void Espera(const QString& l1, const QString& l2) override {
            vistas << l1 + " / " + l2;
            ++abiertas;
        }
        void FinEspera() override { --abiertas; }
    } esperas;
    // The service gets a pointer to a local object, so it has to be taken away again before the
    // test returns.
    vkt::ui::EstablecerServicioAvisos(&esperas);
    const struct {
        const char* nombre;
        int retencionMs;
        // Says whether the save goes through and whether the user is told of the wait. 300 ms is
        // below the one second of patience, so it saves in silence; 1500 ms passes it, so it warns
        // and then saves; 6500 ms outlasts the whole wait, so it warns and then fails.
        bool graba, avisa;
    } casos[] = {{"300 ms", 300, true, false}, {"1.5 s", 1500, true, true}, {"past the wait", 6500, false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        vkt::test::CarpetaTemporal carpeta;
        auto a = TConexion::Escritorio(carpeta.Ruta());
        a->Ejecutar("CREATE TABLE T (COD INTEGER PRIMARY KEY)");
        a->Ejecutar("INSERT INTO T (COD) VALUES (1)");
        auto b = TConexion::SQLite(carpeta.Fichero(TConexion::FicheroEscritorio));
        std::promise<void> dentro;
        std::thread otro([&] {
            b->IniciarTransaccion();
            b->Ejecutar("INSERT INTO T (COD) VALUES (100)");
            // Signalled after the insert, when the lock is certainly held. The save below waits
            // for this, so it cannot slip in first.
            dentro.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(c.retencionMs));
            // Undone and not committed, so row 100 never counts. MAX(COD) is still 1 for the save,
            // which therefore writes 2.
            b->Deshacer();
        });
        dentro.get_future().wait();
        esperas.vistas.clear();
        QString error;
        try {
            // The wait belongs here, at the start. Once this returns the lock is held, and nobody
            // can write between reading the maximum and inserting the next number.
            a->IniciarTransaccion();
            QVariantList fila;
            a->LeerPrimeraFila("SELECT MAX(COD) FROM T", {}, fila);
            a->Ejecutar("INSERT INTO T (COD) VALUES (?)", {fila.value(0).toInt() + 1});
            a->Confirmar();
        } catch (const ErrorBD& e) {
            error = e.Mensaje();
            EXPECT_TRUE(EsEsperaAgotada(e)) << error.toStdString();
            EXPECT_TRUE(EsBloqueoDeOtro(e));
            // An exhausted wait and a taken key are different failures and must not be confused:
            // here no row with the same key was ever found.
            EXPECT_FALSE(EsClaveOcupada(e));
            EXPECT_TRUE(error.contains("Otro puesto está grabando en la base de datos")) << error.toStdString();
        }
        otro.join();
        EXPECT_EQ(error.isEmpty(), c.graba) << error.toStdString();
        // Compares the whole list, so a notice repeated during the wait would fail as much as a
        // missing one.
        EXPECT_EQ(esperas.vistas, c.avisa ? QStringList{"Otro puesto está grabando en la base de datos / Espere un momento, por favor"}
                                          : QStringList{});
        EXPECT_EQ(esperas.abiertas, 0);
        // After a wait that failed, no transaction may be left open, or the next save on this
        // connection could not start its own.
        EXPECT_FALSE(a->EnTransaccion());
        EXPECT_EQ(a->LeerFilas("SELECT COD FROM T ORDER BY COD").size(), c.graba ? 2u : 1u);
    }
    vkt::ui::EstablecerServicioAvisos(nullptr);
}

// The database type of an installation gives the kind of its company files,
// where its temporary files live and the dialect its tables are written in.
TEST(MotorFichero, TheDatabaseTypeGivesTheKindTheStoreAndTheDialect) {
    const struct {
        // Adding 10 keeps the engine and moves the temporary files to SQLite: 2 and 12 are both
        // MfInterBase. 0 and 4 name no engine and give an empty optional.
        int tipoBD;
        std::optional<MotorFichero> motor;
        bool temporalesSqlIte;
        // The same decimal column may have another type when it is part of the key: for
        // MfInterBase DECIMAL(15,4) becomes DOUBLE PRECISION. The last argument of
        // TipoColumnaFichero makes that choice.
        QString dialecto, delimitador, decimal, claveDecimal;
    } casos[] = {
        {1, MfParadox, false, "Escritorio", "\"", "REAL", "REAL"},
        {11, MfParadox, true, "Escritorio", "\"", "REAL", "REAL"},
        {2, MfInterBase, false, "Firebird", "", "DECIMAL(15,4)", "DOUBLE PRECISION"},
        {12, MfInterBase, true, "Firebird", "", "DECIMAL(15,4)", "DOUBLE PRECISION"},
        {3, MfSQLServer, false, "SQL Server", "", "DECIMAL(15,4)", "FLOAT"},
        {13, MfSQLServer, true, "SQL Server", "", "DECIMAL(15,4)", "FLOAT"},
        {4, std::nullopt, false, "", "", "", ""},
        {0, std::nullopt, false, "", "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipoBD);
        EXPECT_EQ(MotorDeTipoBD(c.tipoBD), c.motor);
        EXPECT_EQ(TemporalesSqlIte(c.tipoBD), c.temporalesSqlIte);
        if (!c.motor) continue;
        // The way back: MfInterBase with temporaries in SQLite must give 12 again, so an
        // installation's type can be rebuilt from the two parts.
        EXPECT_EQ(TipoBDDe(*c.motor, c.temporalesSqlIte), c.tipoBD);
        const auto d = CrearDialecto(*c.motor);
        EXPECT_EQ(d->Motor(), *c.motor);
        EXPECT_EQ(d->Nombre(), c.dialecto);
        EXPECT_EQ(d->DelimitadorTabla(), c.delimitador);
        EXPECT_EQ(d->TipoColumnaFichero(TipoDato::Decimal, 0, false), c.decimal);
        EXPECT_EQ(d->TipoColumnaFichero(TipoDato::Decimal, 0, true), c.claveDecimal);
    }
    // The temporary store is SQLite with the column types of the servers.
    const auto almacen = CrearDialecto(MfSqlIte);
    EXPECT_EQ(almacen->DelimitadorTabla(), QString());
    // Unlike the servers, the temporary store keeps DECIMAL(15,4) for a key column too.
    EXPECT_EQ(almacen->TipoColumnaFichero(TipoDato::Decimal, 0, true), QStringLiteral("DECIMAL(15,4)"));
    EXPECT_THROW(CrearDialecto(MfMemoria), ErrorBD);
    vkt::test::CarpetaTemporal escritorio;
    const auto tablas = TConexion::Escritorio(escritorio.Ruta());
    EXPECT_EQ(tablas->Dialecto().Nombre(), QStringLiteral("Escritorio"));
    // The desktop tables are an SQLite file all the same.
    EXPECT_EQ(tablas->Motor(), MfParadox);
    EXPECT_FALSE(tablas->ModoDiario().isEmpty());
    // Only a database on a Firebird server is copied by its own engine.
    EXPECT_TRUE(CrearDialecto(MfInterBase)->CopiaPorMotor(QStringLiteral("127.0.0.1/3051:/datos/x.fdb")));
    EXPECT_FALSE(CrearDialecto(MfInterBase)->CopiaPorMotor(QStringLiteral("/datos/x.fdb")));
    EXPECT_FALSE(CrearDialecto(MfParadox)->CopiaPorMotor(QStringLiteral("servidor:/datos/x")));
    EXPECT_FALSE(CrearDialecto(MfSQLServer)->CopiaPorMotor(QStringLiteral("servidor:/datos/x")));
    // Asking for the copy from a dialect that does not make it throws, and must do so before it
    // creates the target file.
    EXPECT_THROW(CrearDialecto(MfSQLServer)->CopiarBase(QStringLiteral("x"), QString(), QString(),
                                                         escritorio.Fichero(QStringLiteral("x.fbk"))),
                 ErrorBD);
    EXPECT_FALSE(QFileInfo::exists(escritorio.Fichero(QStringLiteral("x.fbk"))));
}

TEST(ConexionFirebird, RefusesBareNamesAndNeverOverwritesADatabase) {
    // Firebird would look up a name without a folder as an alias or from some working folder, so
    // opening and creating both insist on a full path.
    EXPECT_THROW(TConexion::Firebird(QStringLiteral("employee"), QStringLiteral("SYSDBA"), QString()), ErrorBD);
    EXPECT_THROW(TConexion::CrearBaseFirebird(QStringLiteral("relativa.fdb"), QStringLiteral("SYSDBA"), QString()), ErrorBD);
    EXPECT_TRUE(EsBaseServidorFirebird(QStringLiteral("127.0.0.1/3051:/datos/x.fdb")));
    EXPECT_TRUE(EsBaseServidorFirebird(QStringLiteral("servidor:/datos/x.fdb")));
    // A colon does not make a server by itself: this path begins with a slash, so the colon is
    // part of the file name.
    EXPECT_FALSE(EsBaseServidorFirebird(QStringLiteral("/datos/x:y.fdb")));

    vkt::test::CarpetaTemporal carpeta;
    const QString fichero = carpeta.Fichero(QStringLiteral("existe.fdb"));
    // Any existing file counts, not just a database. Creating must fail and leave these bytes as
    // they are.
    vkt::test::EscribirBytes(fichero, QByteArray("no es una base de datos"));
    EXPECT_THROW(TConexion::CrearBaseFirebird(fichero, QStringLiteral("SYSDBA"), QString()), ErrorBD);
    EXPECT_EQ(vkt::test::LeerBytes(fichero), QByteArray("no es una base de datos"));
    EXPECT_THROW(TConexion::Firebird(carpeta.Fichero(QStringLiteral("falta.fdb")), QStringLiteral("SYSDBA"), QString()), ErrorBD);
}

// The engine inside the program reads a large company through a page cache
// of its own size, not the engine's small default, which it would not hold.
TEST(ConexionFirebird, AnEmbeddedDatabaseIsReadThroughTheProgramsPageCache) {
    vkt::test::CarpetaTemporal carpeta;
    const QString fichero = carpeta.Fichero(QStringLiteral("cache.fdb"));
    TConexion::CrearBaseFirebird(fichero, QStringLiteral("SYSDBA"), QString());
    auto con = TConexion::Firebird(fichero, QStringLiteral("SYSDBA"), QString());
    QVariantList fila;
    // Asks the engine itself how many pages its cache has for this database, so the figure is the
    // one in force and not the one requested.
    ASSERT_TRUE(con->LeerPrimeraFila(QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE"), {}, fila));
    // Counted in pages, not bytes. With pages of 8192 bytes, the size in the dialect's CREATE
    // DATABASE text, this comes to 256 MB.
    EXPECT_EQ(fila.value(0).toLongLong(), 32768);
}

TEST(ConexionFirebird, ServerRefusesAWrongPassword) {
    const vkt::test::ServidorFirebird s = vkt::test::ServidorFirebirdPruebas();
    VKT_REQUIERE_SERVIDOR_FIREBIRD(s);
    const QString fichero = QDir(s.Carpeta).filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".fdb"));
    const QString base = s.Servidor + QLatin1Char(':') + fichero;
    EXPECT_THROW(TConexion::CrearBaseFirebird(base, s.Usuario, s.Clave + QStringLiteral("x")), ErrorBD);
    // Uses the path of the attempt just refused, so that attempt must not have left a database
    // there.
    TConexion::CrearBaseFirebird(base, s.Usuario, s.Clave);
    EXPECT_THROW(TConexion::Firebird(base, s.Usuario, s.Clave + QStringLiteral("x")), ErrorBD);
    // The connection is a temporary and is released at the end of this statement, before the file
    // is removed.
    EXPECT_TRUE(TConexion::Firebird(base, s.Usuario, s.Clave)->Conectada());
    QFile::remove(fichero);
}

TEST(DialectoSQLServer, StatementTexts) {
    const auto d = CrearDialecto(MfSQLServer);
    const std::vector<DefColumna> columnas = {Col("ANO", TipoDato::Entero, 0, 0, 1), Col("COD", TipoDato::Texto, 10, 0, 2),
                                              Col("LAR", TipoDato::EnteroLargo), Col("IMP", TipoDato::Real),
                                              Col("PRE", TipoDato::Decimal, 15, 4), Col("OBS", TipoDato::Memo),
                                              Col("DAT", TipoDato::Blob)};
    // The key fields are written NOT NULL although Col does not ask for it, and the key clause
    // follows OrdenClave. The other columns say nothing about nulls.
    EXPECT_EQ(d->CrearTabla(QStringLiteral("EMP018"), columnas),
              QStringLiteral("CREATE TABLE [EMP018] ([ANO] INT NOT NULL, [COD] VARCHAR(10) NOT NULL, [LAR] BIGINT, [IMP] FLOAT, "
                             "[PRE] NUMERIC(15,4), [OBS] VARCHAR(MAX), [DAT] VARBINARY(MAX), PRIMARY KEY ([ANO], [COD]))"));
    const struct {
        // Pairs of the text obtained and the text expected. An empty text means that SQL Server
        // has no statement for that step, as with releasing a savepoint. Limitar puts TOP after
        // DISTINCT and keeps the caller's lower case, Paginar with 200 and 100 gives rows 201 to
        // 300, and a closing bracket inside a name is doubled so that it cannot end the name.
        QString obtenido, esperado;
    } casos[] = {
        {d->Limitar(QStringLiteral("SELECT * FROM [T] ORDER BY [A]")), QStringLiteral("SELECT TOP 1 * FROM [T] ORDER BY [A]")},
        // A number tried and undone inside the save's transaction.
        {d->PuntoRetorno(QStringLiteral("P")), QStringLiteral("SAVE TRANSACTION P")},
        {d->VolverAPuntoRetorno(QStringLiteral("P")), QStringLiteral("ROLLBACK TRANSACTION P")},
        {d->LiberarPuntoRetorno(QStringLiteral("P")), QString()},
        {d->IniciarEscritura(), QString()},
        {d->Limitar(QStringLiteral("select distinct A from T"), 5), QStringLiteral("select distinct TOP 5 A from T")},
        {d->Paginar(QStringLiteral("SELECT A FROM T ORDER BY A"), 200, 100),
         QStringLiteral("SELECT A FROM T ORDER BY A OFFSET 200 ROWS FETCH NEXT 100 ROWS ONLY")},
        {d->BorrarIndice(QStringLiteral("T"), QStringLiteral("IX")), QStringLiteral("DROP INDEX [IX] ON [T]")},
        {d->BorrarColumna(QStringLiteral("T"), QStringLiteral("C")), QStringLiteral("ALTER TABLE [T] DROP COLUMN [C]")},
        {d->EnsancharTexto(QStringLiteral("T"), Col("COD", TipoDato::Texto, 20, 0, 1)),
         QStringLiteral("ALTER TABLE [T] ALTER COLUMN [COD] VARCHAR(20) NOT NULL")},
        {d->EnsancharTexto(QStringLiteral("T"), Col("NOM", TipoDato::Texto, 60)), QStringLiteral("ALTER TABLE [T] ALTER COLUMN [NOM] VARCHAR(60) NULL")},
        {d->CrearBaseDatos(QStringLiteral("VKT]x")), QStringLiteral("CREATE DATABASE [VKT]]x]")},
        {d->Identificador(QStringLiteral("a]b")), QStringLiteral("[a]]b]")},
        {d->CambiarTipoColumna("EMP018", "NOM", "VARCHAR(60)"), QStringLiteral("ALTER TABLE [EMP018] ALTER COLUMN [NOM] VARCHAR(60)")},
        {d->AnadirColumnaTipo("EMP018", "OBS", "TEXT"), QStringLiteral("ALTER TABLE [EMP018] ADD [OBS] TEXT")},
        {d->Recortar("[COD]"), QStringLiteral("LTRIM(RTRIM([COD]))")},
        {d->RenombrarColumna("EMP018", "COD_1", "COD", 2).at(0).Sql, QStringLiteral("EXEC sp_rename ?, ?, 'COLUMN'")},
        {d->TipoColumnaFichero(TipoDato::Memo, 0, false), QStringLiteral("TEXT")},
        {d->TipoColumnaFichero(TipoDato::Blob, 0, false), QStringLiteral("IMAGE")},
        {d->SentenciaCopiaFichero(), QString()},
    };
    for (const auto& c : casos) EXPECT_EQ(c.obtenido, c.esperado);
    // The table of a data file: the key is added by a second statement; the
    // rename binds the qualified old name and the new one.
    DefColumna clave = Col("COD", TipoDato::Entero, 0, 0, 1), nombre = Col("NOM", TipoDato::Texto, 40);
    // The native type wins over the one derived from TipoDato: this integer column is written
    // INTEGER, where CrearTabla above writes INT.
    clave.TipoNativo = "INTEGER";
    // Needed for the NOT NULL in the first statement, since SQL Server does not add a primary key
    // over a nullable column.
    clave.Nula = false;
    nombre.TipoNativo = "VARCHAR(40)";
    EXPECT_EQ(d->CrearTablaFichero("EMP009", {clave, nombre}),
              (QStringList{"CREATE TABLE [EMP009] ([COD] INTEGER NOT NULL\n,[NOM] VARCHAR(40)\n)",
                           "ALTER TABLE [EMP009] ADD PRIMARY KEY ([COD])"}));
    // The new name goes without brackets because sp_rename takes it literally and would make them
    // part of the name.
    EXPECT_EQ(d->RenombrarColumna("EMP018", "COD_1", "COD", 2).at(0).Parametros, (QVariantList{"EMP018.COD_1", "COD"}));
    EXPECT_FALSE(d->ExisteForUpdate());
    EXPECT_THROW(d->Limitar(QStringLiteral("UPDATE T SET A = 1")), ErrorBD);
    // A text column needs a length, so 0 is refused and not turned into some default size.
    EXPECT_THROW(d->TipoColumna(TipoDato::Texto, 0), ErrorBD);

    // The index list binds the table name; the key fields come from index_keys.
    EXPECT_EQ(TDialectoSQLServer::SentenciaIndices(), QStringLiteral("EXEC sp_helpindex ?"));
    // sp_helpindex marks a descending field with (-) after its name. The mark and the blanks after
    // the commas have to go to leave plain column names.
    EXPECT_EQ(TDialectoSQLServer::CamposIndice(QStringLiteral("ANO, SER, COD(-)")), (QStringList{"ANO", "SER", "COD"}));

    // Every value of the ODBC connection text is braced: none can add attributes.
    EXPECT_EQ(TDialectoSQLServer::CadenaConexion(QStringLiteral("srv,1433"), QStringLiteral("EMP"), QStringLiteral("sa"),
                                                 QStringLiteral("a};UID=otro;PWD={b")),
              QStringLiteral("DRIVER={FreeTDS};SERVER={srv};PORT=1433;DATABASE={EMP};UID={sa};PWD={a}};UID=otro;PWD={b};"
                             "TDS_Version=7.4;ClientCharset=UTF-8"));
    // The port is split off at a comma, as in srv,1433 above. A colon is not accepted in its
    // place.
    EXPECT_THROW(TDialectoSQLServer::CadenaConexion(QStringLiteral("srv:x"), QStringLiteral("EMP"), QString(), QString()), ErrorBD);
}

TEST(DialectoFirebird, StatementTextsThatCarryNames) {
    const auto d = CrearDialecto(MfInterBase);
    EXPECT_EQ(d->Limitar(QStringLiteral("SELECT DISTINCT A FROM T")), QStringLiteral("SELECT FIRST 1 DISTINCT A FROM T"));
    // The name is put in upper case before it is quoted, because Firebird stores unquoted names
    // that way and a quoted one must match exactly. The inner quote is doubled.
    EXPECT_EQ(d->Identificador(QStringLiteral("nom\"x")), QStringLiteral("\"NOM\"\"X\""));
    // The path goes into the text as a literal, so its apostrophe is doubled.
    EXPECT_EQ(d->CrearBaseDatos(QStringLiteral("/datos/o'neil.fdb")),
              QStringLiteral("CREATE DATABASE '/datos/o''neil.fdb' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8"));
    // Begins with a blank so that it can be added straight to the end of a SELECT.
    EXPECT_EQ(d->ForUpdate(), QStringLiteral(" FOR UPDATE WITH LOCK"));
    // An SQLite database comes into being when its file is opened, so there is no statement to
    // give.
    EXPECT_EQ(CrearDialecto(MfSqlIte)->CrearBaseDatos(QStringLiteral("x")), QString());
}

}  // namespace
