// Two workstations (separate processes, each on its own connection to the
// Firebird server) running the monthly contract run for the same month at
// once: every due line lands on exactly one delivery note, and every note is
// whole (its lines, its log rows and its totals agree).
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include "comun/Puestos.h"
#include "works/EmpresaIgualas.h"
#include "works/Igualas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

const char* const kBase = "VKT_IGUALAS_BASE";
const char* const kSalida = "VKT_IGUALAS_SALIDA";
const char* const kCuantos = "VKT_IGUALAS_CUANTOS";
constexpr int kClientes = 300, kLineas = 3;

class IgualasDosPuestos : public EmpresaIgualas {
protected:
    // A workstation prepares its own company, on the other one's database.
    void SetUp() override {
        if (qEnvironmentVariable(kBase).isEmpty()) EmpresaIgualas::SetUp();
    }
};

// One workstation: run by the test below as a process of its own.
TEST_P(IgualasDosPuestos, PuestoHijo) {
    const QString base = qEnvironmentVariable(kBase);
    if (base.isEmpty() || GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "run by the test below";
    QString motivo;
    ASSERT_TRUE(PrepararPuesto(empresa, base, motivo)) << motivo.toStdString();
    empresa.App->Moneda = MoEuros;
    ParametrosActual() = RParametrosActual{};
    QFile salida(qEnvironmentVariable(kSalida));
    ASSERT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&salida);
    ProcesoIgualas p;
    p.Seleccion = {2026, 3, QString(), 0};
    p.Ano = 2026;
    p.Serie = "A";
    p.Numero = 1;
    ResultadoIgualas r;
    try {
        GenerarAlbaranesIgualas(p, r);
    } catch (const db::ErrorBD& e) {
        out << "ERROR " << e.Mensaje() << "\n";
    }
    for (int i = 0; i < r.Notas; ++i) out << "GRABADA\n";
}

TEST_P(IgualasDosPuestos, DosPuestosElMismoMes) {
    if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "needs the Firebird server";
    if (!qEnvironmentVariable(kBase).isEmpty()) GTEST_SKIP() << "a workstation runs its own part only";
    TiposIVA();
    Fila(15, {{"COD", "A"}, {"TIP", 1}, {"IVA", "*"}});
    Fila(115, {{"COD", "MANT"}, {"TIT", "Mantenimiento"}, {"PRE", 10.0}, {"IVA", 1}});
    Fila(115, {{"COD", "LIMP"}, {"TIT", "Limpieza"}, {"PRE", 10.0}, {"IVA", 2}});
    for (int c = 1; c <= kClientes; ++c) {
        Fila(10, {{"COD", c}, {"NOM", QString("Cliente %1").arg(c)}, {"PAG", 1}, {"ALBIGU", c % 5 == 0 ? "*" : ""}});
        for (int l = 1; l <= kLineas; ++l)
            Fila(116, {{"COD", c}, {"LIN", l}, {"IGU", l == 2 ? "LIMP" : "MANT"}, {"TIT", "Servicio"}, {"PRE", 10.0 * l},
                       {"CAN", 1.0}, {"TOT", 10.0 * l}, {"TIPDIA", 1}, {"FECINI", 20250101}, {"MES3", "*"}});
    }
    const PuestosALaVez puesto{kBase, kSalida, kCuantos, "*IgualasDosPuestos.PuestoHijo/FirebirdServidor", "GRABADA"};
    const int notas = LanzarPuestos(puesto, empresa.Conexion->Base(), empresa.Carpeta, "igualas", 2, 1);
    EXPECT_EQ(notas, Contar(17));

    const int total = kClientes * kLineas;
    EXPECT_EQ(Contar(117), total);
    EXPECT_EQ(Contar(18), total);
    // Each log row names a note of its customer holding a line of its amount.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + Tabla(117) + " g JOIN " + Tabla(17) +
                    " n ON n.ANO = g.AALB AND n.SER = g.SALB AND n.COD = g.CALB AND n.CLI = g.CLI")
                  .toInt(),
              total);
    // Every note whole: as many lines as log rows, its gross amount theirs.
    for (const QVariantList& n : Filas("SELECT COD, IMPBRU, TOT FROM " + Tabla(17))) {
        const int cod = EnteroDe(n[0]);
        SCOPED_TRACE(cod);
        const auto l = Filas("SELECT COUNT(*), SUM(IMPBRU) FROM " + Tabla(18) + " WHERE COD = ?", {cod});
        EXPECT_GT(EnteroDe(l[0][0]), 0);
        EXPECT_EQ(EnteroDe(l[0][0]), Contar(117, "CALB = " + QString::number(cod)));
        EXPECT_DOUBLE_EQ(RealDe(n[1]), RealDe(l[0][1]));
        EXPECT_GT(RealDe(n[2]), RealDe(n[1]));
    }
    EXPECT_DOUBLE_EQ(RealDe(Valor("SELECT SUM(IMPBRU) FROM " + Tabla(17))), kClientes * 60.0);
    // Customers with one note per line got one per line.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + Tabla(17) + " WHERE MOD(CLI, 5) = 0").toInt(), kClientes / 5 * kLineas);
}

VKT_MOTORES(IgualasDosPuestos);

}  // namespace
