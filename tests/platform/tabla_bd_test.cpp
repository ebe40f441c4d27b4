/*
 * Runs a keyed table cursor against real databases, repeating the same tests on three engines. The
 * fixture opens a fresh database, creates the table DOC with a three-field key, fills it out of
 * order and opens a cursor on it. Tests then move, search, limit and edit through that cursor,
 * often with a second one on the same connection to see what was really written. Expected orders
 * come from sorting the same keys in memory. Many steps rely on the row where the previous step
 * left the cursor, so their order matters.
 */
#include "platform/BasePrueba.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/TablaBD.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

using namespace vkt::db;

namespace {

using vkt::test::MotorPrueba;

// orden is the column's place in the key, counted from 1; 0 leaves it out of the key, as with NOM
// and IMP in DOC.
DefColumna Col(const QString& nombre, TipoDato tipo, int tamano = 0, int orden = 0) {
    return vkt::db::Columna(nombre, tipo, tamano, orden);
}

// A table as the table check creates it: the table and the indexes its key needs.
void CrearTabla(TConexion& con, const QString& nombre, const std::vector<DefColumna>& columnas) {
    // The table has to exist before its indexes can be created.
    con.Ejecutar(con.Dialecto().CrearTabla(nombre, columnas));
    for (const QString& sql : con.Dialecto().IndicesClave(nombre, columnas)) con.Ejecutar(sql);
}

using Clave = std::tuple<int, QString, int>;  // ANO, SER, COD

// Document headers keyed by year, series and number, written out of order.
const std::vector<Clave> kClaves = {
    {2024, "B", 1}, {2023, "A", 7}, {2024, "A", 10}, {2024, "A", 2}, {2024, "AB", 1}, {2025, "A", 1}, {2024, "A", 9}, {2024, "O'N", 3},
};

// gtest builds a new fixture for each test and engine, so changes made by one test do not reach
// the next.
class TablaBDTest : public ::testing::TestWithParam<MotorPrueba> {
protected:
    void SetUp() override {
        con = vkt::test::AbrirBasePrueba(GetParam(), carpeta, &ficheroServidor);
        // Skipping returns from SetUp with tabla still null. gtest then leaves out the test body
        // but still calls TearDown, which copes with the null pointers.
        if (!con) GTEST_SKIP() << "Firebird server not started (run scripts/peers/firebird.sh start)";
        // NOM is the first column but not part of the key, so column order and key order differ.
        CrearTabla(*con, QStringLiteral("DOC"),
                   {Col("NOM", TipoDato::Texto, 20), Col("ANO", TipoDato::Entero, 0, 1), Col("SER", TipoDato::Texto, 3, 2),
                    Col("COD", TipoDato::Entero, 0, 3), Col("IMP", TipoDato::Real)});
        // NOM spells out the key and IMP is one and a half times COD: the row 2024, A, 2 gets
        // "2024-A-2" and 3.0. Tests use both to recognise a row's original content.
        for (const auto& [ano, ser, cod] : kClaves)
            con->Ejecutar(QStringLiteral("INSERT INTO DOC (NOM, ANO, SER, COD, IMP) VALUES (?, ?, ?, ?, ?)"),
                          {QStringLiteral("%1-%2-%3").arg(ano).arg(ser).arg(cod), ano, ser, cod, cod * 1.5});
        tabla = std::make_unique<TTablaBD>(con, QStringLiteral("DOC"));
        tabla->Open();
    }
    // The order matters: the cursor goes before the connection it uses, and the connection is
    // released before its file is removed. The name is empty when there is no such file to delete.
    void TearDown() override {
        tabla.reset();
        con.reset();
        if (!ficheroServidor.isEmpty()) QFile::remove(ficheroServidor);
    }

    static Clave ClaveDe(const TDataSet& t) { return {t.Entero("ANO"), t.Texto("SER"), t.Entero("COD")}; }
    // Moves the cursor it is given: afterwards it stands on the last row with Eof set, or on none
    // if there are no rows.
    static std::vector<Clave> Recorrer(TTablaBD& t) {
        std::vector<Clave> r;
        for (t.First(); !t.Eof(); t.Next()) r.push_back(ClaveDe(t));
        return r;
    }
    // Tuples compare field by field, numbers as numbers and texts by character code. That gives A,
    // AB, B, O'N within 2024, and 2, 9, 10 within A.
    static std::vector<Clave> Ordenadas(std::vector<Clave> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the
    // connection and the cursor.
    vkt::test::CarpetaTemporal carpeta;
    QString ficheroServidor;
    std::shared_ptr<TConexion> con;
    std::unique_ptr<TTablaBD> tabla;
};

TEST_P(TablaBDTest, WalksBothWaysInKeyOrder) {
    EXPECT_EQ(tabla->Claves(), QStringLiteral("ANO;SER;COD"));
    EXPECT_EQ(tabla->NombresCampos(), (QStringList{"NOM", "ANO", "SER", "COD", "IMP"}));
    const std::vector<Clave> orden = Ordenadas(kClaves);
    EXPECT_EQ(Recorrer(*tabla), orden);
    EXPECT_TRUE(tabla->Eof());
    EXPECT_EQ(ClaveDe(*tabla), orden.back());  // stays on the last row

    std::vector<Clave> atras;
    // Prior on the first row sets Bof without leaving the row. That ends the loop, and the cursor
    // is still on the first key afterwards.
    for (tabla->Last(); !tabla->Bof(); tabla->Prior()) atras.push_back(ClaveDe(*tabla));
    std::reverse(atras.begin(), atras.end());
    EXPECT_EQ(atras, orden);
    EXPECT_EQ(ClaveDe(*tabla), orden.front());
    EXPECT_EQ(tabla->RecordCount(), int(kClaves.size()));
    // The cursor is on 2023, A, 7, and 7 times 1.5 is 10.5.
    EXPECT_EQ(tabla->Real("IMP"), 10.5);
}

TEST_P(TablaBDTest, FindKeyIsExactOnTheLeadingKeyFields) {
    // The cases share one cursor and run in order. For a miss, donde is therefore the row found by
    // the last hit, here 2024, O'N, 3.
    struct Caso {
        QVariantList valores;
        bool encontrado;
        Clave donde;  // where the cursor is afterwards
    };
    tabla->First();
    const Clave primera = ClaveDe(*tabla);
    const Caso casos[] = {
        {{2024, "A", 9}, true, {2024, "A", 9}},
        {{2024, "AB"}, true, {2024, "AB", 1}},  // partial: first row of the prefix
        {{2024}, true, {2024, "A", 2}},
        {{"2024", "O'N", "3"}, true, {2024, "O'N", 3}},  // values taken as the field types
        {{2024, "A", 3}, false, {2024, "O'N", 3}},       // a miss stays put
        {{2024, "a"}, false, {2024, "O'N", 3}},          // case-sensitive
        {{2024, "O'NX"}, false, {2024, "O'N", 3}},       // longer than the field: never cut to fit
        {{2026}, false, {2024, "O'N", 3}},
    };
    EXPECT_EQ(primera, (Clave{2023, "A", 7}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(QVariant(c.valores).toStringList().join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(tabla->FindKey(c.valores), c.encontrado);
        EXPECT_EQ(ClaveDe(*tabla), c.donde);
    }
    // A value that cannot become the field's type is an error, not a miss. So are more values than
    // the key has fields, and no values at all.
    EXPECT_THROW(tabla->FindKey({QStringLiteral("dos mil"), "A"}), ErrorBD);
    EXPECT_THROW(tabla->FindKey({2024, "A", 1, 1}), ErrorBD);
    EXPECT_THROW(tabla->FindKey({}), ErrorBD);

    // COD 3 does not exist under 2024, A, so the cursor goes to the next key up, 9. In the same
    // way AA leads to AB.
    EXPECT_TRUE(tabla->FindNearest({2024, "A", 3}));
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2024, "A", 9}));
    EXPECT_TRUE(tabla->FindNearest({2024, "AA"}));
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2024, "AB", 1}));
    // No key reaches 2030: the answer is false, and the cursor ends on the last row with Eof set.
    EXPECT_FALSE(tabla->FindNearest({2030}));
    EXPECT_TRUE(tabla->Eof());
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2025, "A", 1}));
}

TEST_P(TablaBDTest, RangesLimitNavigationSearchAndCount) {
    // Both ends are inclusive, and a partial bound covers all the rows that begin with it. The
    // upper bound 2024, AB thus takes in AB, 1 but not B, 1.
    tabla->SetRange({2024, "A"}, {2024, "AB"});
    const std::vector<Clave> dentro = {{2024, "A", 2}, {2024, "A", 9}, {2024, "A", 10}, {2024, "AB", 1}};
    EXPECT_EQ(Recorrer(*tabla), dentro);
    EXPECT_EQ(tabla->RecordCount(), 4);
    tabla->Last();
    EXPECT_EQ(ClaveDe(*tabla), dentro.back());
    // The row exists, but outside the range, so the search must not find it. The same holds for
    // COD 7, which belongs to 2023.
    EXPECT_FALSE(tabla->FindKey({2024, "B", 1}));
    EXPECT_FALSE(tabla->Locate({"COD"}, {7}));
    EXPECT_TRUE(tabla->FindKey({2024, "A", 9}));

    tabla->SetRange({2024}, {2024});
    EXPECT_EQ(tabla->RecordCount(), 6);
    // An empty lower bound leaves that end open.
    tabla->SetRange({}, {2023});
    EXPECT_EQ(Recorrer(*tabla), (std::vector<Clave>{{2023, "A", 7}}));
    // With no rows in the range, Eof and Bof hold at the same time.
    tabla->SetRange({2030}, {2031});
    EXPECT_TRUE(tabla->Eof());
    EXPECT_TRUE(tabla->Bof());

    // Setting the range puts the cursor on its first row, here the single row 2024, A, 9, and that
    // is the row CancelRange has to keep.
    tabla->SetRange({2024, "A", 9}, {2024, "A", 9});
    tabla->CancelRange();
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2024, "A", 9}));  // stays on its row
    EXPECT_EQ(tabla->RecordCount(), int(kClaves.size()));
}

TEST_P(TablaBDTest, EditAppendAndDeleteWriteByKey) {
    ASSERT_TRUE(tabla->FindKey({2024, "A", 9}));
    tabla->Edit();
    tabla->SetValor("NOM", QStringLiteral("O'Neil cambiado, más largo que veinte"));
    tabla->SetValor("IMP", 1234.5678901234);
    tabla->Post();
    EXPECT_EQ(tabla->Estado(), EstadoDataSet::Navegando);
    EXPECT_EQ(tabla->Texto("NOM"), QStringLiteral("O'Neil cambiado, más"));  // cut to the field's 20 characters

    // A separate cursor reads the row from the database, so the cut text and the full precision of
    // IMP are checked as stored, not as held by the cursor that wrote them.
    TTablaBD otra(con, QStringLiteral("DOC"));
    otra.Open();
    ASSERT_TRUE(otra.FindKey({2024, "A", 9}));
    EXPECT_EQ(otra.Texto("NOM"), QStringLiteral("O'Neil cambiado, más"));
    EXPECT_EQ(otra.Real("IMP"), 1234.5678901234);

    // Changing a key field moves the row.
    tabla->Edit();
    tabla->SetValor("COD", 99);
    tabla->Post();
    EXPECT_FALSE(otra.FindKey({2024, "A", 9}));
    EXPECT_TRUE(otra.FindKey({2024, "A", 99}));

    // A duplicate key is refused, the row stays in edit and nothing is written.
    tabla->Append();
    tabla->SetValor("ANO", 2024);
    tabla->SetValor("SER", "A");
    tabla->SetValor("COD", 2);
    tabla->SetValor("NOM", "duplicado");
    EXPECT_THROW(tabla->Post(), ErrorBD);
    EXPECT_EQ(tabla->Estado(), EstadoDataSet::Insertando);
    // After the refusal the row is still being inserted with its other values in place, so
    // correcting COD is enough for a second Post.
    tabla->SetValor("COD", 3);
    tabla->Post();
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2024, "A", 3}));
    EXPECT_EQ(tabla->RecordCount(), int(kClaves.size()) + 1);
    // The row that already had the key keeps its own content.
    ASSERT_TRUE(otra.FindKey({2024, "A", 2}));
    EXPECT_EQ(otra.Texto("NOM"), QStringLiteral("2024-A-2"));

    // ANO, SER and COD are left without a value, and a row without its key is refused.
    tabla->Append();
    tabla->SetValor("NOM", "sin clave");
    EXPECT_THROW(tabla->Post(), ErrorBD);
    tabla->Cancel();
    EXPECT_THROW(tabla->SetValor("NOM", "x"), ErrorBD);

    // Delete moves to the next row, or to the previous one at the end.
    ASSERT_TRUE(tabla->FindKey({2024, "A", 3}));
    // The former 9 is now 99, so the next key after 3 is 10.
    tabla->Delete();
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2024, "A", 10}));
    // The last row, 2025, A, 1, has none after it, so the cursor falls back to the one before and
    // Eof stays unset.
    tabla->Last();
    tabla->Delete();
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2024, "O'N", 3}));
    EXPECT_FALSE(tabla->Eof());
    // Eight rows, one added and two deleted, leave seven.
    EXPECT_EQ(tabla->RecordCount(), int(kClaves.size()) - 1);

    // A row deleted behind an edit is reported, not silently lost.
    ASSERT_TRUE(otra.FindKey({2024, "B", 1}));
    ASSERT_TRUE(tabla->FindKey({2024, "B", 1}));
    otra.Delete();
    tabla->Edit();
    tabla->SetValor("NOM", "tarde");
    EXPECT_THROW(tabla->Post(), ErrorBD);
    tabla->Cancel();
    // The cursor's row is gone, so refreshing moves it to the next key after 2024, B, 1.
    tabla->Refrescar();
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2024, "O'N", 3}));

    tabla->Vaciar();
    EXPECT_TRUE(tabla->Eof());
    EXPECT_EQ(otra.RecordCount(), 0);
}

TEST_P(TablaBDTest, TwoCursorsOnOneTableAreIndependent) {
    TTablaBD otra(con, QStringLiteral("DOC"));
    otra.Open();
    tabla->Last();
    // Open leaves a cursor on the first row, and moving the other one does not disturb it.
    EXPECT_EQ(ClaveDe(otra), (Clave{2023, "A", 7}));
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2025, "A", 1}));

    // A row inserted through one is met by the other's next move.
    otra.Append();
    otra.SetValor("ANO", 2023);
    otra.SetValor("SER", "A");
    otra.SetValor("COD", 8);
    otra.Post();
    // The new key 8 sorts right after 2023, A, 7, so a single Next from the first row must meet
    // it.
    tabla->First();
    tabla->Next();
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2023, "A", 8}));

    // Bookmarks are key values; a deleted row's bookmark no longer leads anywhere.
    const TBookmark marca = tabla->Bookmark();
    tabla->Last();
    EXPECT_TRUE(tabla->GotoBookmark(marca));
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2023, "A", 8}));
    ASSERT_TRUE(otra.FindKey({2023, "A", 8}));
    otra.Delete();
    EXPECT_FALSE(tabla->GotoBookmark(marca));

    EXPECT_TRUE(tabla->Locate({"NOM"}, {QStringLiteral("2024-A-10")}));
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2024, "A", 10}));
    // Without regard to case, "o'n" equals O'N, and "2024-o" is the start of "2024-O'N-3".
    EXPECT_TRUE(tabla->Locate({"SER", "NOM"}, {QStringLiteral("o'n"), QStringLiteral("2024-o")}, loSinMayusculas | loParcial));
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2024, "O'N", 3}));
    EXPECT_FALSE(tabla->Locate({"NOM"}, {QStringLiteral("nadie")}));
    EXPECT_EQ(ClaveDe(*tabla), (Clave{2024, "O'N", 3}));
}

TEST_P(TablaBDTest, SixFieldKeysMixingIntegersAndTexts) {
    // Odd positions are integers and even ones are texts of 4 characters, with i + 1 as the place
    // in the key.
    std::vector<DefColumna> columnas;
    const char* nombres[] = {"K1", "K2", "K3", "K4", "K5", "K6"};
    for (int i = 0; i < 6; ++i)
        columnas.push_back(Col(nombres[i], i % 2 == 0 ? TipoDato::Entero : TipoDato::Texto, i % 2 == 0 ? 0 : 4, i + 1));
    columnas.push_back(Col("VAL", TipoDato::Entero));
    CrearTabla(*con, QStringLiteral("SEIS"), columnas);
    // Two values for each of six fields make 64 rows, inserted in exactly descending key order,
    // with VAL counting from 1. As a text "10" sorts before "2", while the integer 9 comes before
    // 10, so comparing either kind the wrong way shows in the result.
    std::vector<QVariantList> filas;
    int valor = 0;
    for (int a : {2, 1})
        for (const char* b : {"b", "a"})
            for (int c : {10, 9})
                for (const char* d : {"y", "x"})
                    for (int e : {1, 0})
                        for (const char* f : {"2", "10"}) filas.push_back({a, b, c, d, e, f, ++valor});
    // One transaction holds all 64 inserts, so they are committed together.
    con->IniciarTransaccion();
    for (const QVariantList& f : filas)
        con->Ejecutar(QStringLiteral("INSERT INTO SEIS (K1, K2, K3, K4, K5, K6, VAL) VALUES (?, ?, ?, ?, ?, ?, ?)"), f);
    con->Confirmar();

    auto clave = [](const QVariantList& f) {
        return std::make_tuple(f[0].toInt(), f[1].toString(), f[2].toInt(), f[3].toString(), f[4].toInt(), f[5].toString());
    };
    std::vector<QVariantList> esperadas = filas;
    std::sort(esperadas.begin(), esperadas.end(), [&](const QVariantList& x, const QVariantList& y) { return clave(x) < clave(y); });

    TTablaBD t(con, QStringLiteral("SEIS"));
    t.Open();
    EXPECT_EQ(t.Claves(), QStringLiteral("K1;K2;K3;K4;K5;K6"));
    std::vector<int> vistos, esperados;
    for (t.First(); !t.Eof(); t.Next()) vistos.push_back(t.Entero("VAL"));
    for (const QVariantList& f : esperadas) esperados.push_back(f[6].toInt());
    EXPECT_EQ(vistos, esperados);
    std::vector<int> atras;
    for (t.Last(); !t.Bof(); t.Prior()) atras.push_back(t.Entero("VAL"));
    std::reverse(atras.begin(), atras.end());
    EXPECT_EQ(atras, esperados);

    // Position 37 is the key 2, a, 9, y, 0, "2" with VAL 27. The next key raises K5 to 1 and takes
    // K6 back to "10", so Next has to step across a change in an earlier field.
    const QVariantList& medio = esperadas[37];
    ASSERT_TRUE(t.FindKey(medio.mid(0, 6)));
    EXPECT_EQ(t.Entero("VAL"), medio[6].toInt());
    t.Next();
    EXPECT_EQ(t.Entero("VAL"), esperadas[38][6].toInt());
    // With the first three fields fixed, the other three give 2 x 2 x 2 = 8 rows.
    t.SetRange(medio.mid(0, 3), medio.mid(0, 3));
    EXPECT_EQ(t.RecordCount(), 8);
}

// With no key the rows come ordered by their columns, nulls first, and a null reads as an empty
// text.
TEST_P(TablaBDTest, TableWithoutKeyReachesRowsWithNulls) {
    CrearTabla(*con, QStringLiteral("LIBRE"), {Col("A", TipoDato::Entero), Col("B", TipoDato::Texto, 5)});
    const QVariantList filas[] = {{2, "x"}, {QVariant(), "y"}, {1, QVariant()}, {1, "z"}, {QVariant(), QVariant()}};
    for (const QVariantList& f : filas) con->Ejecutar(QStringLiteral("INSERT INTO LIBRE (A, B) VALUES (?, ?)"), f);
    TTablaBD t(con, QStringLiteral("LIBRE"));
    t.Open();
    EXPECT_EQ(t.Claves(), QString());
    QStringList vistos;
    for (t.First(); !t.Eof(); t.Next()) vistos << t.Texto("A") + QLatin1Char('/') + t.Texto("B");
    EXPECT_EQ(vistos, (QStringList{"/", "/y", "1/", "1/z", "2/x"}));
    // In SQL a comparison with null by = is never true, so both finding and deleting this row need
    // nulls matched in their own way. Afterwards the cursor is on 1/z, the row that followed.
    ASSERT_TRUE(t.Locate({"A", "B"}, {1, QVariant()}));
    t.Delete();
    EXPECT_EQ(t.Texto("B"), QStringLiteral("z"));
    EXPECT_EQ(t.RecordCount(), 4);
    // Without key fields there is nothing for FindKey to search by, so it is an error, not a miss.
    EXPECT_THROW(t.FindKey({1}), ErrorBD);
}

// Runs each TEST_P above once per engine; the last argument supplies the engine part of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Motores, TablaBDTest,
                         ::testing::Values(MotorPrueba::SQLite, MotorPrueba::FirebirdLocal, MotorPrueba::FirebirdServidor),
                         vkt::test::NombreMotorPrueba);

TEST(TablaBD, MissingTableIsAClearError) {
    vkt::test::CarpetaTemporal carpeta;
    auto con = TConexion::Escritorio(carpeta.Ruta());
    // Naming a table that does not exist is accepted here; the error comes with Open, which leaves
    // the cursor inactive, so moving it fails too.
    TTablaBD t(con, QStringLiteral("EMP009"));
    EXPECT_THROW(t.Open(), ErrorBD);
    EXPECT_FALSE(t.Active());
    EXPECT_THROW(t.First(), ErrorBD);
}

}  // namespace
