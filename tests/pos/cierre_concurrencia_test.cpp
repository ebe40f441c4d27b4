// A ticket another workstation saves on its own Firebird connection while
// the closing runs: it ends stamped and grouped, or still pending, never
// stamped without its grouping.
#include <gtest/gtest.h>

#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "platform/db/UnidadTrabajo.h"
#include "pos/CierrePrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class CierreConcurrente : public EmpresaCierre {
protected:
    void SetUp() override {
        if (!PrepararCierre()) GTEST_SKIP() << motivo_;
    }
    void TiqueDeOtroPuesto(db::TConexion& otro, int Cod, double Tot) {
        db::Transaccion t(otro);
        otro.Ejecutar("INSERT INTO " + Tabla(407) + " (TIE, ANO, SER, COD, FEC, TOT, IMP1, PAG1) VALUES (1, 2026, 'A', ?, ?, ?, ?, 1)",
                      {Cod, kDia, Tot, Tot});
        t.Confirmar();
    }
};

TEST_P(CierreConcurrente, UnTiqueDeOtroPuestoQuedaSelladoYAgrupadoOPendiente) {
    auto otro = OtroPuesto();
    ASSERT_TRUE(otro);
    Tique(1, 10, {{10, 1}});
    TF109& f = Cierre(1, kDia, kDia, 0);
    {
        // The closing's steps in one transaction, as its save runs them.
        db::UnidadTrabajo t(*empresa.Conexion);
        Fila(412, {{"TIE", 1}, {"FEC", kDia}, {"FECAPE", kDia}, {"IMP", 0}});
        TiqueDeOtroPuesto(*otro, 2, 20);  // saved before the closing reads the tickets
        f.GenerarCierre(false);
        TiqueDeOtroPuesto(*otro, 3, 30);  // saved after they were read and stamped
        f.AgruparTickets();
        t.Confirmar();
    }
    const auto tiques = Filas("SELECT COD, CIE FROM " + Tabla(407) + " ORDER BY COD");
    ASSERT_EQ(tiques.size(), 3u);
    // Whatever the first read saw is stamped; the ticket saved after it is pending.
    EXPECT_EQ(tiques[2][1].toInt(), 0);
    int sellados = 0;
    for (const auto& t : tiques) sellados += t[1].toInt() == kDia;
    EXPECT_GE(sellados, 1);
    // Every stamped ticket is in a grouping, and no other.
    EXPECT_EQ(Filas("SELECT SUM(NTIC) FROM " + Tabla(415))[0][0].toInt(), sellados);
    const auto total = Filas("SELECT SUM(TOT) FROM " + Tabla(415))[0][0].toDouble();
    double suma = 0;
    for (const auto& t : Filas("SELECT TOT FROM " + Tabla(407) + " WHERE CIE = ?", {kDia})) suma += t[0].toDouble();
    EXPECT_DOUBLE_EQ(total, suma);
    EXPECT_TRUE(LineasGuardadas(1, kDia).contains("TOTAL DE VENTAS TPV|" + QString::number(suma) + "|" +
                                                   QString::number(sellados)));
}

INSTANTIATE_TEST_SUITE_P(Firebird, CierreConcurrente,
                         testing::Values(MotorPrueba::FirebirdEmbebido, MotorPrueba::FirebirdServidor),
                         NombreMotorPrueba);

}  // namespace
