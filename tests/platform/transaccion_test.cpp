/*
 * Checks on each database engine that a transaction guard keeps its rows only when confirmed, and
 * that a guard joined to an open transaction leaves the outcome to the caller. The fixture opens a
 * fresh database with one table, and Bloque writes two rows under a guard and ends in one of four
 * ways. The test body then compares the connection's transaction state and row count with the case
 * table. A second test drives the guard by hand, from empty to joined to rolled back.
 */
#include "platform/BasePrueba.h"
#include "platform/db/Conexion.h"
#include "platform/db/Dialecto.h"
#include "platform/db/Transaccion.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vkt::db;
using vkt::test::MotorPrueba;

namespace {

// How the guarded block ends.
enum class Final { Confirma, ErrorBase, OtraExcepcion, SinConfirmar };

struct Caso {
    const char* nombre;
    Final final;
    bool exterior;        // the connection is inside a transaction of its caller
    int filasAlSalir;     // rows seen right after the guard is left
    bool transaccionAlSalir;
};

const Caso kCasos[] = {
    {"confirma", Final::Confirma, false, 2, false},
    {"error de la base", Final::ErrorBase, false, 0, false},
    {"otra excepcion", Final::OtraExcepcion, false, 0, false},
    {"sin confirmar", Final::SinConfirmar, false, 0, false},
    // Joined to the caller's transaction: nothing is committed nor undone;
    // the caller's transaction stays open and decides.
    {"confirma dentro de otra", Final::Confirma, true, 2, true},
    {"otra excepcion dentro de otra", Final::OtraExcepcion, true, 2, true},
};

class TransaccionTest : public ::testing::TestWithParam<MotorPrueba> {
protected:
    void SetUp() override {
        // A null connection skips the test, so the bodies can use con unchecked. TearDown still
        // runs after a skip, and there resetting a null pointer does nothing.
        con = vkt::test::AbrirBasePrueba(GetParam(), carpeta, &ficheroServidor);
        if (!con) GTEST_SKIP() << "Firebird server not started (run scripts/peers/firebird.sh start)";
        con->Ejecutar(con->Dialecto().CrearTabla(QStringLiteral("PRUEBA"), {Columna(QStringLiteral("COD"), TipoDato::Entero, 0, 1)}));
    }
    void TearDown() override {
        // The connection is let go before the file is removed, so this fixture no longer holds the
        // database open at that point.
        con.reset();
        if (!ficheroServidor.isEmpty()) QFile::remove(ficheroServidor);
    }
    int Cuenta() {
        QVariantList fila;
        con->LeerPrimeraFila(QStringLiteral("SELECT COUNT(*) FROM PRUEBA"), {}, fila);
        return fila.value(0).toInt();
    }
    // Writes two rows under a guard and ends as the case says.
    void Bloque(Final final) {
        // The guard lives exactly as long as this call, so its destructor has run, by return or by
        // unwinding, before the caller looks at the connection.
        Transaccion tr(*con);
        con->Ejecutar(QStringLiteral("INSERT INTO PRUEBA (COD) VALUES (?)"), {1});
        con->Ejecutar(QStringLiteral("INSERT INTO PRUEBA (COD) VALUES (?)"), {2});
        switch (final) {
        case Final::Confirma: tr.Confirmar(); break;
        // The table doesn't exist, so the statement itself throws ErrorBD and the break is not
        // reached.
        case Final::ErrorBase: con->Ejecutar(QStringLiteral("INSERT INTO NOEXISTE (COD) VALUES (1)")); break;
        case Final::OtraExcepcion: throw std::runtime_error("fallo ajeno a la base");
        case Final::SinConfirmar: break;
        }
    }

    vkt::test::CarpetaTemporal carpeta;
    QString ficheroServidor;
    std::shared_ptr<TConexion> con;
};

TEST_P(TransaccionTest, CommitsOnlyWhenConfirmedAndLeavesTheOuterTransactionToItsOwner) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        // Opened before Bloque so that the guard inside finds a transaction already running and
        // joins it.
        if (c.exterior) con->IniciarTransaccion();
        switch (c.final) {
        case Final::ErrorBase: EXPECT_THROW(Bloque(c.final), ErrorBD); break;
        case Final::OtraExcepcion: EXPECT_THROW(Bloque(c.final), std::runtime_error); break;
        default: EXPECT_NO_THROW(Bloque(c.final));
        }
        EXPECT_EQ(con->EnTransaccion(), c.transaccionAlSalir);
        // Counted on the same connection, so uncommitted rows show too: a joined block that throws
        // still gives 2 here, until the caller's Deshacer below.
        EXPECT_EQ(Cuenta(), c.filasAlSalir);
        if (c.exterior) con->Deshacer();
        EXPECT_FALSE(con->EnTransaccion());
        // Empties the table for the next case; after a plain confirmed block the two rows are
        // really committed.
        con->Ejecutar(QStringLiteral("DELETE FROM PRUEBA"));
    }
}

TEST_P(TransaccionTest, JoiningTwiceBeginsOnceAndARolledBackGuardCanBeLeftSafely) {
    {
        Transaccion tr;
        tr.Unir(nullptr);
        EXPECT_TRUE(tr.Vacia());
        tr.Unir(con.get());
        // Joining the same connection again must not nest: the one Deshacer below has to end the
        // transaction completely.
        tr.Unir(con.get());
        EXPECT_FALSE(tr.Vacia());
        con->Ejecutar(QStringLiteral("INSERT INTO PRUEBA (COD) VALUES (?)"), {1});
        tr.Deshacer();
        EXPECT_TRUE(tr.Vacia());
        EXPECT_FALSE(con->EnTransaccion());
        // Outside the guard's transaction now: this row stays.
        con->Ejecutar(QStringLiteral("INSERT INTO PRUEBA (COD) VALUES (?)"), {2});
    }
    // Row 1 went with the rollback. Row 2 was written after it and survives the guard's
    // destructor, which has nothing left to undo.
    EXPECT_EQ(Cuenta(), 1);
}

INSTANTIATE_TEST_SUITE_P(Motores, TransaccionTest,
                         ::testing::Values(MotorPrueba::SQLite, MotorPrueba::FirebirdLocal, MotorPrueba::FirebirdServidor),
                         vkt::test::NombreMotorPrueba);

}  // namespace
