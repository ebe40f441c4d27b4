// Two workstations (separate processes, each with its own named connection
// to the Firebird server) saving commercial invoices of one series at once:
// every invoice is stored once under its own number, with its line; a number
// the other workstation took moves on to the next free one.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTest>
#include <QTextStream>
#include <memory>
#include <set>

#include "comun/Puestos.h"
#include "controls/Entrada.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reports/TF104.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// The names of environment variables, given to PuestosALaVez by the launching test and read back
// by the workstation process. The first has a second role: when it is not empty the process is a
// workstation, so PuestoHijo runs and the launching test skips.
const char* const kBase = "VKT_PUESTO_BASE";
const char* const kSalida = "VKT_PUESTO_SALIDA";
const char* const kFacturas = "VKT_PUESTO_FACTURAS";
constexpr int kPorPuesto = 30;

class PuestosComercial : public EmpresaReglas {
protected:
    void TearDown() override {
        // The form is destroyed before the base class tears down the company, and the parameters
        // go back to their defaults so that no later test inherits them.
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    std::unique_ptr<TF104> forma;
};

// One workstation: run by the test below as a process of its own.
TEST_P(PuestosComercial, PuestoHijo) {
    const QString base = qEnvironmentVariable(kBase);
    if (base.isEmpty() || GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "run by the crowded saves below";
    QString motivo;
    ASSERT_TRUE(PrepararPuesto(empresa, base, motivo)) << motivo.toStdString();
    empresa.App->Moneda = MoEuros;
    ParametrosActual() = RParametrosActual{};
    RegistrarFacturasComerciales();
    AvisosDelPuesto av;
    ui::EstablecerServicioAvisos(&av);
    forma.reset(static_cast<TF104*>(CrearFormulario(104)));
    ASSERT_TRUE(forma);
    forma->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    TF104& f = *forma;
    QFile salida(qEnvironmentVariable(kSalida));
    ASSERT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&salida);
    const int n = qEnvironmentVariableIntValue(kFacturas);
    for (int i = 1; i <= n; ++i) {
        f.Serie->SetValor("A");
        f.Barra1->SalidaCampoClave(2, f.Serie);
        f.Cliente->SetValor(1);
        f.ClienteSalidaconCambio();
        f.Descripcion->SetValor("Portes");
        // The quantity is the loop counter, so the invoices differ: the third is 3 at 2.0, a gross
        // of 6.
        f.Cantidad->SetValor(i);
        f.PrecioBruto->SetValor(2.0);
        f.CalcularLinea();
        f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
        const bool hecho = f.Barra1->Grabacion();
        // Emptying the messages at each turn keeps the notices of one save from being written
        // again under the next.
        for (const QString& m : std::exchange(av.mensajes, {})) out << m << "\n";
        // The launching test hands the same "GRABADA " text to PuestosALaVez, so the wording must
        // change in both places or in neither.
        out << (hecho ? "GRABADA " : "NO GRABADA ") << i << "\n";
        // Flushed at each invoice, so the results so far are out of the stream's buffer even if a
        // later save ends the process.
        out.flush();
    }
    // av is local to this test, so the service must stop pointing at it before it goes out of
    // scope.
    ui::EstablecerServicioAvisos(&avisos);
}

TEST_P(PuestosComercial, DosPuestosGrabanFacturasDeUnaSerie) {
    if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "needs the Firebird server";
    // Keeps a workstation from launching workstations of its own.
    if (!qEnvironmentVariable(kBase).isEmpty()) GTEST_SKIP() << "a workstation runs its own part only";
    VKT_PREPARAR(6, 7, 9, 10, 14, 15, 16, 19, 20, 22, 46, 54, 124, 404, 405);
    Insertar("INSERT INTO " + Tabla(10) + " (COD, NOM) VALUES (1, 'Ferretería Sol')", {});
    Insertar("INSERT INTO " + Tabla(15) + " (COD, TIP) VALUES ('A', 2)", {});
    const PuestosALaVez puesto{kBase, kSalida, kFacturas, "*PuestosComercial.PuestoHijo/FirebirdServidor", "GRABADA "};
    const int total = 2 * kPorPuesto;
    EXPECT_EQ(LanzarPuestos(puesto, empresa.Conexion->Base(), empresa.Carpeta, "comercial", 2, kPorPuesto), total);
    // A set drops repeated numbers, so its size is the count of distinct ones: with 2 x 30 = 60
    // saves, 60 distinct numbers from 1 to 60 leave no gap.
    std::set<int> numeros;
    for (const QVariantList& r : Filas("SELECT COD FROM " + Tabla(404) + " WHERE ANO = ? AND SER = 'A'",
                                       {QDate::currentDate().year()}))
        numeros.insert(r[0].toInt());
    EXPECT_EQ(int(numeros.size()), total);
    EXPECT_EQ(Contar(404), total);
    EXPECT_EQ(Contar(405), total);
    // The size check above does not stop the test, and begin() of an empty set must not be
    // dereferenced.
    if (!numeros.empty()) {
        EXPECT_EQ(*numeros.begin(), 1);
        EXPECT_EQ(*numeros.rbegin(), total);
    }
}

VKT_MOTORES(PuestosComercial);

}  // namespace
