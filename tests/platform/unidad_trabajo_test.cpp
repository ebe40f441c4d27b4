// The unit of work: nested units share the outermost transaction, and the
// work registered runs only after the outermost commit, never after a
// rollback; a failing step is reported on its own.
#include "comun/Entorno.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/UnidadTrabajo.h"

#include <gtest/gtest.h>

using namespace vkt::db;

namespace {

// Two separate SQLite files let one unit of work span two connections, while the two lists record
// what was reported and which steps ran, in order.
class UnidadTrabajoTest : public ::testing::Test {
protected:
    void SetUp() override {
        empresa = TConexion::SQLite(carpeta.Fichero(QStringLiteral("empresa.db3")));
        comun = TConexion::SQLite(carpeta.Fichero(QStringLiteral("comun.db3")));
        for (auto* c : {empresa.get(), comun.get()}) c->Ejecutar(QStringLiteral("CREATE TABLE T (COD INTEGER PRIMARY KEY)"));
        // The report handler is static and captures this fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        UnidadTrabajo::SetInforme([this](const QString& a, const QString& b) { avisos << a + " | " + b; });
    }
    void TearDown() override { UnidadTrabajo::SetInforme({}); }
    static int Filas(TConexion& c) {
        QVariantList f;
        c.LeerPrimeraFila(QStringLiteral("SELECT COUNT(*) FROM T"), {}, f);
        return f.value(0).toInt();
    }
    vkt::test::CarpetaTemporal carpeta;
    std::shared_ptr<TConexion> empresa, comun;
    QStringList avisos;
    QStringList hechos;
};

TEST_F(UnidadTrabajoTest, WorkWaitsForTheOutermostCommitAndNeverFollowsARollback) {
    // The same body runs with and without the outer commit, so only that call can account for the
    // different results.
    for (const bool confirmar : {true, false}) {
        SCOPED_TRACE(confirmar);
        hechos.clear();
        empresa->Ejecutar(QStringLiteral("DELETE FROM T"));
        comun->Ejecutar(QStringLiteral("DELETE FROM T"));
        {
            UnidadTrabajo documento(*empresa);
            empresa->Ejecutar(QStringLiteral("INSERT INTO T VALUES (1)"));
            {
                // A helper's own unit, on another connection: joined to the
                // outer one, its commit and its work wait.
                UnidadTrabajo ayudante(*comun);
                // The helper names another connection but still isn't the outermost unit, because
                // documento is already open.
                EXPECT_FALSE(ayudante.Exterior());
                comun->Ejecutar(QStringLiteral("INSERT INTO T VALUES (7)"));
                ayudante.Despues([&] { hechos << "cola"; });
                UnidadTrabajo::DespuesDeConfirmar([&] { hechos << "registro"; });
                ayudante.Confirmar();
                // The helper's Confirmar commits nothing yet: row 7 stays pending in comun until
                // documento ends.
                EXPECT_TRUE(comun->EnTransaccion());
            }
            EXPECT_TRUE(hechos.isEmpty());
            // Without this call documento leaves its scope unconfirmed, which rolls back both
            // connections and drops both registered steps.
            if (confirmar) documento.Confirmar();
        }
        EXPECT_FALSE(UnidadTrabajo::Abierta());
        EXPECT_FALSE(empresa->EnTransaccion());
        EXPECT_FALSE(comun->EnTransaccion());
        EXPECT_EQ(Filas(*empresa), confirmar ? 1 : 0);
        EXPECT_EQ(Filas(*comun), confirmar ? 1 : 0);
        // Steps run in the order they were registered, whether through the unit or through the
        // static call, which joins the same queue.
        EXPECT_EQ(hechos, confirmar ? (QStringList{"cola", "registro"}) : QStringList{});
    }
}

TEST_F(UnidadTrabajoTest, AnAbandonedInnerUnitDropsItsWorkAndNoUnitRunsAtOnce) {
    {
        UnidadTrabajo documento(*empresa);
        try {
            UnidadTrabajo ayudante;
            ayudante.Despues([&] { hechos << "perdido"; });
            // Unwinding destroys ayudante unconfirmed before the handler is entered, so its step
            // is discarded there.
            throw ErrorBD(QStringLiteral("fallo"));
        } catch (const ErrorBD&) {
        }
        // The abandoned inner unit doesn't spoil the outer one, which can still take work and
        // commit.
        documento.Despues([&] { hechos << "documento"; });
        documento.Confirmar();
    }
    EXPECT_EQ(hechos, QStringList{"documento"});
    // With no unit open the step runs at once.
    UnidadTrabajo::DespuesDeConfirmar([&] { hechos << "suelto"; });
    EXPECT_EQ(hechos.last(), "suelto");
}

TEST_F(UnidadTrabajoTest, EachFailedStepIsReportedOnceAndTheOthersStillRun) {
    {
        UnidadTrabajo documento(*empresa);
        documento.SetHecho(QStringLiteral("La factura se ha grabado, pero "));
        empresa->Ejecutar(QStringLiteral("INSERT INTO T VALUES (1)"));
        // Steps run after the commit, so this exception can't undo the invoice row; it only
        // becomes a report.
        const auto falla = [] { throw ErrorBD(QStringLiteral("sin conexión")); };
        documento.Despues(falla, QStringLiteral("no se ha podido anotar para la web"));
        // Registered twice on purpose: both steps fail with the same text and the same error, and
        // a single report is expected.
        documento.Despues(falla, QStringLiteral("no se ha podido anotar para la web"));
        documento.Despues([&] { hechos << "impreso"; }, QStringLiteral("no se ha podido imprimir"));
        documento.Confirmar();
    }
    EXPECT_EQ(Filas(*empresa), 1);
    EXPECT_EQ(hechos, QStringList{"impreso"});
    // The report's first part is the SetHecho text followed by the step's own text; the second is
    // the error's message. The fixture's handler joins them with " | ".
    EXPECT_EQ(avisos, QStringList{"La factura se ha grabado, pero no se ha podido anotar para la web | sin conexión"});
}

}  // namespace
