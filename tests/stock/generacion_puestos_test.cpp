// Workstations (separate processes, each with its own connection to the
// Firebird server) generating inventories at once: every inventory takes a
// number of its own and is stored whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "comun/Puestos.h"
#include "data/TablasFichero.h"
#include "platform/os/Rutas.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "stock/GeneracionInventario.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Has two processes generate inventories at the same time on one Firebird server and checks that
// none shares a number or loses rows. DosPuestosGeneranConNumerosDistintos fills the company and
// starts this same test program again, filtered to PuestoHijo, which connects to that database and
// writes one result line per inventory to its output file. The environment variables named here
// carry the database, the output file and the number of inventories to the child. The first one
// also tells the two roles apart: each test skips itself when it is not its turn.
const char* const kBase = "VKT_PUESTO_BASE_INVENTARIO";
const char* const kSalida = "VKT_PUESTO_SALIDA_INVENTARIO";
const char* const kCuantos = "VKT_PUESTO_INVENTARIOS";
constexpr int kArticulos = 30;

class PuestosInventario : public EmpresaReglas {
protected:
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // Called by both tests, since a child process starts with settings of its own and inherits
    // nothing set in the parent.
    static void Parametros() {
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SiMultialmacen = true;
    }
};

// One workstation: run by the test below as a process of its own.
TEST_P(PuestosInventario, PuestoHijo) {
    const QString base = qEnvironmentVariable(kBase);
    if (base.isEmpty() || GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "run by DosPuestosGeneran";
    QString motivo;
    ASSERT_TRUE(PrepararPuesto(empresa, base, motivo)) << motivo.toStdString();
    Parametros();
    QFile salida(qEnvironmentVariable(kSalida));
    ASSERT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&salida);
    const int n = qEnvironmentVariableIntValue(kCuantos);
    for (int i = 1; i <= n; ++i) {
        try {
            const ResultadoGeneracion r = GenerarInventario({20240301, 3});
            // A failed run is written down as well and the loop goes on, so one error does not
            // hide the results of the remaining inventories.
            out << (r.Inventario != 0 ? "GRABADO " : "NO GRABADO ") << i << "\n";
        } catch (const std::exception& e) {
            out << "ERROR " << e.what() << "\n";
        }
        // Flushed after each inventory, so the lines already written survive if the process dies
        // later.
        out.flush();
    }
}

TEST_P(PuestosInventario, DosPuestosGeneranConNumerosDistintos) {
    if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "needs the Firebird server";
    // Keeps a child from launching workstations in its turn.
    if (!qEnvironmentVariable(kBase).isEmpty()) GTEST_SKIP() << "a workstation runs its own part only";
    Parametros();
    VKT_PREPARAR(9, 16, 45, 47, 48, 114, 26, 56, 58, 18, 408, 70, 34, 112, 113);
    for (int a : {1, 2}) Fila(45, {{"COD", a}});
    for (int a = 1; a <= kArticulos; ++a) Fila(9, {{"COD", a}, {"NOM", QString("Artículo %1").arg(a)}});
    constexpr int kPorPuesto = 4;
    const PuestosALaVez puesto{kBase, kSalida, kCuantos, "*PuestosInventario.PuestoHijo/FirebirdServidor", "GRABADO ",
                               180000};
    // 2 workstations with 4 inventories each: 8 saved in all.
    EXPECT_EQ(LanzarPuestos(puesto, empresa.Conexion->Base(), empresa.Carpeta, "inventarios", 2, kPorPuesto),
              2 * kPorPuesto);
    // Numbers 1 to 8, each with its two introductions and every line.
    EXPECT_EQ(Filas("SELECT COUNT(DISTINCT COD) FROM " + Tabla(47))[0][0].toInt(), 2 * kPorPuesto);
    // 8 distinct numbers with 8 as the highest leave no gap and no repeat.
    EXPECT_EQ(EnteroDe(Filas("SELECT MAX(COD) FROM " + Tabla(47))[0][0]), 2 * kPorPuesto);
    EXPECT_EQ(Contar(47), 2 * 2 * kPorPuesto);
    // 8 inventories x 2 warehouses x 30 articles = 480 lines.
    EXPECT_EQ(Contar(48), 2 * kPorPuesto * 2 * kArticulos);
    // The total alone could hide lines stored under the wrong inventory, so this counts the
    // inventories that do not have exactly 60.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM (SELECT COD FROM " + Tabla(48) + " GROUP BY COD HAVING COUNT(*) <> " +
                    QString::number(2 * kArticulos) + ") X")[0][0]
                  .toInt(),
              0);
}

VKT_MOTORES(PuestosInventario);

}  // namespace
