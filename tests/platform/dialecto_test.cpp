// What the dialects answer for the table rebuild of the structure check: a
// number of each row and a table that takes another name.
#include "platform/BasePrueba.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialecto.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace vkt::db;

namespace {

using vkt::test::MotorPrueba;

// Runs each test once per engine on a fresh table VIEJA. SQLite must do what is asked, while both
// Firebird variants must answer that they can't, so the tests branch on EsSQLite.
class DialectoTest : public ::testing::TestWithParam<MotorPrueba> {
protected:
    void SetUp() override {
        con = vkt::test::AbrirBasePrueba(GetParam(), carpeta, &ficheroServidor);
        if (!con) GTEST_SKIP() << "Firebird server not started (run scripts/peers/firebird.sh start)";
        con->Ejecutar(con->Dialecto().CrearTabla(QStringLiteral("VIEJA"),
                                                 {Columna(QStringLiteral("NOM"), TipoDato::Texto, 10)}));
        // The repeated "A" matters: two rows with nothing to tell them apart show whether the row
        // number comes from the engine and not from the data.
        for (const char* n : {"A", "A", "B"}) con->Ejecutar(QStringLiteral("INSERT INTO VIEJA (NOM) VALUES (?)"), {n});
    }
    void TearDown() override {
        // The connection is let go before its database file is removed. After a skip it is already
        // null and reset does nothing.
        con.reset();
        if (!ficheroServidor.isEmpty()) QFile::remove(ficheroServidor);
    }
    bool EsSQLite() const { return GetParam() == MotorPrueba::SQLite; }

    vkt::test::CarpetaTemporal carpeta;
    QString ficheroServidor;
    std::shared_ptr<TConexion> con;
};

// Rows equal in every column still get numbers of their own, so a key column
// the old table lacks can be filled from it.
TEST_P(DialectoTest, EachRowGetsANumberOfItsOwnWhereTheEngineKeepsOne) {
    const QString numero = con->Dialecto().NumeroFila();
    if (!EsSQLite()) {
        EXPECT_TRUE(numero.isEmpty());
        return;
    }
    ASSERT_FALSE(numero.isEmpty());
    auto q = con->Consulta(QStringLiteral("SELECT %1 FROM VIEJA").arg(numero));
    // A set drops repeats, so three entries prove three different numbers; 1, 1, 2 would leave a
    // size of 2.
    QSet<qint64> numeros;
    for (q->First(); !q->Eof(); q->Next()) numeros.insert(q->Valor(0).toLongLong());
    EXPECT_EQ(numeros.size(), 3);
}

TEST_P(DialectoTest, ATableTakesANewNameWithItsRowsOrTheEngineSaysItCannot) {
    if (!EsSQLite()) {
        // The refusal comes while the statement is being built, before anything is executed, so
        // the table must still be there under its old name.
        EXPECT_THROW((void)con->Dialecto().RenombrarTabla(QStringLiteral("VIEJA"), QStringLiteral("NUEVA")), ErrorBD);
        EXPECT_TRUE(con->ExisteTabla(QStringLiteral("VIEJA")));
        return;
    }
    con->Ejecutar(con->Dialecto().RenombrarTabla(QStringLiteral("VIEJA"), QStringLiteral("NUEVA")));
    EXPECT_FALSE(con->ExisteTabla(QStringLiteral("VIEJA")));
    ASSERT_TRUE(con->ExisteTabla(QStringLiteral("NUEVA")));
    QVariantList fila;
    con->LeerPrimeraFila(QStringLiteral("SELECT COUNT(*) FROM NUEVA"), {}, fila);
    // value(0) gives an invalid QVariant, read as 0, if no row was fetched, so the check fails
    // instead of indexing out of range.
    EXPECT_EQ(fila.value(0).toInt(), 3);
}

INSTANTIATE_TEST_SUITE_P(Motores, DialectoTest,
                         ::testing::Values(MotorPrueba::SQLite, MotorPrueba::FirebirdLocal, MotorPrueba::FirebirdServidor),
                         vkt::test::NombreMotorPrueba);

}  // namespace
