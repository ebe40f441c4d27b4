// Several workstations (separate processes, each with its own connection to
// the Firebird server) receiving one purchase-order line on delivery notes at
// once: every note is stored once and the line's served quantity is the sum
// of the notes' quantities.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTextStream>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <utility>

#include "comun/Puestos.h"
#include "controls/Entrada.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "purchases/Compras.h"
#include "purchases/TF19.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// These three variables carry the parent's orders to a child process: the database to open, the
// file to report to and the number of notes to save. kBase also tells the roles apart: PuestoHijo
// skips itself when it is empty, and the other two tests skip themselves when it is set.
const char* const kBase = "VKT_PUESTO_BASE_COMPRA";
const char* const kSalida = "VKT_PUESTO_SALIDA_COMPRA";
const char* const kNotas = "VKT_PUESTO_NOTAS_COMPRA";

// The form is not opened in a SetUp: each test creates it after its own company data and
// parameters are in place, so forma stays null in a test that skips early.
class PuestosAlbaranCompra : public EmpresaReglas {
protected:
    // The form goes first, while the company it works on is still there; the parameters are global
    // to the process and would otherwise reach the next test.
    void TearDown() override {
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // Needed in parent and child alike: these settings live in process memory, so a child does not
    // get them from the parent.
    static void Parametros() {
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SerieAlbaranesProveedores = QStringLiteral("C");
        ParametrosActual().AlmacenDefecto = 1;
    }
    // The company with supplier 7's order 7 of this year: one line of
    // Cantidad screws, none served. False when its files cannot be made.
    bool PedidoDeTornillos(double Cantidad) {
        Parametros();
        if (!Preparar({4, 9, 11, 15, 16, 23, 24, 25, 26, 27, 45, 47, 48, 56, 58, 18, 408, 70, 34, 102, 112, 113, 114, 124}))
            return false;
        empresa.App->Moneda = MoEuros;
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}});
        Fila(15, {{"COD", "C"}, {"NOM", "Compras"}, {"TIP", 1}, {"IVA", "*"}});
        Fila(45, {{"COD", 1}, {"NOM", "Central"}});
        Fila(11, {{"COD", 7}, {"NOM", "Suministros Norte"}});
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"IVA", 1}});
        Fila(23, {{"ANO", AnoActual()}, {"COD", 7}, {"PRO", 7}, {"FEC", Hoy()}});
        // CANSER starts at 0, so whatever is served later comes from the notes of the test alone.
        Fila(24, {{"ANO", AnoActual()}, {"COD", 7}, {"LIN", 1}, {"ART", 1}, {"DES", "Tornillo"}, {"CAN", Cantidad},
                  {"CANSER", 0.0}, {"PREBRU", 2.5}, {"PRENET", 2.5}, {"IVA", 1}});
        return true;
    }
    // 1,25 of that line typed on the note of f, as a user receives it.
    static void RecibirLinea(TF19& f) {
        f.Proveedor->SetValor(7);
        f.AnoPedido->SetValor(AnoActual());
        f.Pedido->SetValor(7);
        f.PedidoSalidaconCambio();
        f.Linea->SetValor(1);
        f.Barra2->SalidaCampoClave(4, f.Linea);
        f.Cantidad->SetValor(1.25);
        // Puts the edited line back in the note on screen; the tables change only when the caller
        // runs Barra1->Grabacion.
        f.Barra2->SalidaCampoDetalle(f.Cantidad, false);
    }
    std::unique_ptr<TF19> forma;
};

// One workstation: run by the test below as a process of its own.
TEST_P(PuestosAlbaranCompra, PuestoHijo) {
    const QString base = qEnvironmentVariable(kBase);
    if (base.isEmpty() || GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "run by VariosPuestosRecibenUnaLinea";
    QString motivo;
    // The child works on the parent's database, where order 7 is already stored, so it does not
    // call PedidoDeTornillos.
    ASSERT_TRUE(PrepararPuesto(empresa, base, motivo)) << motivo.toStdString();
    empresa.App->Moneda = MoEuros;
    Parametros();
    AvisosDelPuesto av;
    ui::EstablecerServicioAvisos(&av);
    RegistrarCompras();
    forma.reset(static_cast<TF19*>(CrearFormulario(19)));
    ASSERT_TRUE(forma);
    forma->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    QFile salida(qEnvironmentVariable(kSalida));
    ASSERT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&salida);
    const int n = qEnvironmentVariableIntValue(kNotas);
    TF19& f = *forma;
    for (int i = 1; i <= n; ++i) {
        RecibirLinea(f);
        const bool hecho = f.Barra1->Grabacion();
        // The exchange empties the list, so each message is written once, ahead of the result of
        // its own note.
        for (const QString& m : std::exchange(av.mensajes, {})) out << m << "\n";
        // A stored note gives "GRABADO 3", a refused one "NO GRABADO 3"; the first begins with the
        // mark the parent hands to LanzarPuestos. A refusal does not stop the loop.
        out << (hecho ? "GRABADO " : "NO GRABADO ") << i << "\n";
        out.flush();
    }
    // av ends with this body but the form lives until TearDown, so notices must stop pointing at
    // av here.
    ui::EstablecerServicioAvisos(&avisos);
}

TEST_P(PuestosAlbaranCompra, VariosPuestosRecibenUnaLinea) {
    if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "needs the Firebird server";
    if (!qEnvironmentVariable(kBase).isEmpty()) GTEST_SKIP() << "a workstation runs its own part only";
    // 10000 is far above the 175 served in the end (140 notes of 1.25), so the ordered quantity
    // never limits a note.
    if (!PedidoDeTornillos(10000.0)) GTEST_SKIP() << motivo_;
    const int ano = AnoActual();
    constexpr int kPorPuesto = 10;
    int total = 0;
    // The rounds share one order and their notes pile up: total goes 20, 60, 140.
    for (const int puestos : {2, 4, 8}) {
        SCOPED_TRACE(puestos);
        const PuestosALaVez puesto{kBase, kSalida, kNotas, "*PuestosAlbaranCompra.PuestoHijo/FirebirdServidor",
                                   "GRABADO ", 120000};
        EXPECT_EQ(LanzarPuestos(puesto, empresa.Conexion->Base(), empresa.Carpeta, "compras", puestos, kPorPuesto),
                  puestos * kPorPuesto);
        total += puestos * kPorPuesto;
        EXPECT_EQ(Contar(25), total);
        const auto servido = Filas("SELECT CANSER FROM " + Tabla(24) + " WHERE ANO = ? AND COD = 7 AND LIN = 1", {ano});
        const auto suma = Filas("SELECT SUM(CAN), COUNT(*) FROM " + Tabla(26) + " WHERE CODPED = 7 AND LINPED = 1");
        ASSERT_EQ(servido.size(), 1u);
        // Catches a lost update: if two saves started from the same CANSER and each added its
        // 1.25, the line would end below the sum of the notes. Expected after each round: 25, 75,
        // 175.
        EXPECT_DOUBLE_EQ(RealDe(servido[0][0]), 1.25 * total);
        EXPECT_DOUBLE_EQ(RealDe(suma[0][0]), 1.25 * total);
        EXPECT_EQ(EnteroDe(suma[0][1]), total);
    }
}

// Another workstation's save holds the number this note is about to take
// (its insert not yet committed) for 3 s: rolled back, the note takes that
// number; committed, it keeps the other's note and takes the next one. The
// save is never refused and asks at most once.
TEST_P(PuestosAlbaranCompra, NumeroRetenidoPorOtroPuesto) {
    if (GetParam() == MotorPrueba::Escritorio) GTEST_SKIP() << "one workstation on a desktop file";
    if (!qEnvironmentVariable(kBase).isEmpty()) GTEST_SKIP() << "a workstation runs its own part only";
    if (!PedidoDeTornillos(100.0)) GTEST_SKIP() << motivo_;
    // A second supplier, so that the other workstation's note can be told from this one by PRO.
    Fila(11, {{"COD", 8}, {"NOM", "Otro Proveedor"}});
    const int ano = AnoActual();
    RegistrarCompras();
    forma.reset(static_cast<TF19*>(CrearFormulario(19)));
    ASSERT_TRUE(forma);
    forma->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    TF19& f = *forma;
    avisos.Respuesta = true;
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "committed" : "rolled back");
        RecibirLinea(f);
        const auto maximo = Filas("SELECT MAX(COD) FROM " + Tabla(25) + " WHERE ANO = ? AND SER = 'C'", {ano});
        // MAX over no rows gives a null, read as 0: the first round uses number 1. With that note
        // stored as 1, the second round uses 2 and expects the form's note at 3.
        const int numero = (maximo.empty() ? 0 : maximo[0][0].toInt()) + 1;
        auto otro = OtroPuesto();
        otro->Conectar();
        std::promise<void> insertado;
        std::thread puesto = RetenerInsercion(*otro, "INSERT INTO " + Tabla(25) + " (ANO, SER, COD, PRO) VALUES (?, 'C', ?, 8)",
                                              {ano, numero}, confirma, insertado);
        // The save must start after the other insert has run; otherwise it could take the number
        // first and meet no conflict.
        insertado.get_future().wait();
        avisos.Mensajes.clear();
        const bool hecho = f.Barra1->Grabacion();
        // Joined before any check: the commit or rollback is then finished when the table is read,
        // and a thread still joinable at its destruction would end the program.
        puesto.join();
        EXPECT_TRUE(hecho) << avisos.Mensajes.join("|").toStdString();
        for (const QString& m : avisos.Mensajes) EXPECT_FALSE(m.contains("Deberá asignar")) << m.toStdString();
        EXPECT_LE(avisos.Mensajes.filter("Desea que el programa localice otro").size(), 1);
        const auto notas = Filas("SELECT COD, PRO FROM " + Tabla(25) + " WHERE ANO = ? AND SER = 'C' AND COD >= ? ORDER BY COD",
                                 {ano, numero});
        if (confirma) {
            ASSERT_EQ(notas.size(), 2u);
            EXPECT_EQ(notas[0][1].toInt(), 8);  // the other's note, as it wrote it
            EXPECT_EQ(notas[1][0].toInt(), numero + 1);
            EXPECT_EQ(notas[1][1].toInt(), 7);
        } else {
            ASSERT_EQ(notas.size(), 1u);
            // After a rollback either the held number or the next one passes.
            EXPECT_LE(notas[0][0].toInt(), numero + 1);
            EXPECT_EQ(notas[0][1].toInt(), 7);
        }
        // The last note is the form's own; its line must be stored under the number finally taken,
        // also when that changed during the save.
        EXPECT_EQ(Contar(26, "CODPED = 7 AND COD = " + QString::number(notas.back()[0].toInt())), 1);
    }
}

VKT_MOTORES(PuestosAlbaranCompra);

}  // namespace
