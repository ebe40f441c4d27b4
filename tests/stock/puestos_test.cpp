// Workstations (separate processes, each with its own connection to the
// Firebird server) saving new warehouse entries at once: every entry takes a
// number of its own and is stored whole, its lines with the header's date
// and warehouse.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextStream>
#include <utility>

#include "comun/Puestos.h"
#include "data/TablasFichero.h"
#include "platform/os/Rutas.h"
#include "stock/MovimientosPrueba.h"
#include "stock/TF51.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// The launching test hands these three names to LanzarPuestos, and PuestoHijo reads them back. A
// non-empty kBase also marks the process as a workstation: PuestoHijo skips without it, and
// DosPuestosGrabanEntradas skips with it.
const char* const kBase = "VKT_PUESTO_BASE_ENTRADA";
const char* const kSalida = "VKT_PUESTO_SALIDA_ENTRADA";
const char* const kEntradas = "VKT_PUESTO_ENTRADAS";

class PuestosEntradas : public EmpresaReglas {
protected:
    void TearDown() override {
        // The window is destroyed first, while the parameters and the company are still in place.
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    static void Parametros() {
        ParametrosActual() = RParametrosActual{};
        // The workstation types no warehouse, so this default is where the ALM = 1 checked at the
        // end comes from. The parameters belong to the process, so each workstation sets them
        // again.
        ParametrosActual().AlmacenDefecto = 1;
    }
    std::unique_ptr<QWidget> forma;
};

// One workstation: run by the test below as a process of its own.
TEST_P(PuestosEntradas, PuestoHijo) {
    const QString base = qEnvironmentVariable(kBase);
    if (base.isEmpty() || GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "run by DosPuestosGrabanEntradas";
    QString motivo;
    ASSERT_TRUE(PrepararPuesto(empresa, base, motivo)) << motivo.toStdString();
    Parametros();
    AvisosDelPuesto av;
    ui::EstablecerServicioAvisos(&av);
    RegistrarAlmacenes();
    forma.reset(CrearFormulario(51));
    ASSERT_TRUE(forma);
    forma->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    QFile salida(qEnvironmentVariable(kSalida));
    ASSERT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&salida);
    const int n = qEnvironmentVariableIntValue(kEntradas);
    auto& f = *static_cast<TF51*>(forma.get());
    for (int i = 1; i <= n; ++i) {
        f.Barra2->NuevoDetalle(true);
        f.ProductoAux->SetValor("1");
        f.ProductoAuxSalidaconCambio();
        f.Unidades->SetValor(2.0);
        f.Barra2->SalidaCampoDetalle(f.Observaciones, false);
        const bool hecho = f.Barra1->Grabacion();
        // Taking the messages out empties the list, so each one is written once, ahead of the
        // result of its own entry.
        for (const QString& m : std::exchange(av.mensajes, {})) out << m << "\n";
        out << (hecho ? "GRABADO " : "NO GRABADO ") << i << "\n";
        // Flushed per entry, so the results so far are in the file even if the process ends early.
        out.flush();
    }
    // av is local to this test, so the service must stop pointing at it before it is destroyed.
    ui::EstablecerServicioAvisos(&avisos);
}

TEST_P(PuestosEntradas, DosPuestosGrabanEntradas) {
    if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "needs the Firebird server";
    if (!qEnvironmentVariable(kBase).isEmpty()) GTEST_SKIP() << "a workstation runs its own part only";
    Parametros();
    VKT_PREPARAR(9, 16, 45, 55, 56);
    Fila(45, {{"COD", 1}, {"NOM", "Central"}});
    Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}});
    constexpr int kPorPuesto = 10;
    // The "GRABADO " here must match the text PuestoHijo writes for a saved entry.
    const PuestosALaVez puesto{kBase, kSalida, kEntradas, "*PuestosEntradas.PuestoHijo/FirebirdServidor", "GRABADO ",
                               120000};
    EXPECT_EQ(LanzarPuestos(puesto, empresa.Conexion->Base(), empresa.Carpeta, "entradas", 2, kPorPuesto),
              2 * kPorPuesto);
    EXPECT_EQ(Contar(55), 2 * kPorPuesto);
    const auto max = Filas("SELECT MAX(COD) FROM " + Tabla(55));
    // With 20 headers, a highest number of 20 means none was skipped: a gap would push it to 21 or
    // more.
    EXPECT_EQ(EnteroDe(max[0][0]), 2 * kPorPuesto);
    // Each entry whole: one line of its own, with its header's date and warehouse.
    EXPECT_EQ(Contar(56), 2 * kPorPuesto);
    EXPECT_EQ(Contar(56, "LIN = 1 AND UNI = 2 AND ALM = 1 AND FEC = " + QString::number(Hoy())), 2 * kPorPuesto);
    // The line counts alone would still hold if a line carried a number that no header has.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(56) + " l WHERE NOT EXISTS (SELECT 1 FROM " + Tabla(55) +
                    " c WHERE c.COD = l.COD)")[0][0]
                  .toInt(),
              0);
}

VKT_MOTORES(PuestosEntradas);

}  // namespace
