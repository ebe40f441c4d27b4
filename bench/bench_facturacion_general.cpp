// The general invoicing run over 10,000 delivery notes of 2,000 customers
// (five notes each, one line each: 2,000 invoices with their receipts),
// beside the floor: the same rows written the direct way, one transaction per
// invoice (its header, its notes marked, its lines copied, its receipt) with
// statements prepared once. On desktop tables (SQLite) and embedded
// Firebird. Each side times only its own work (manual time), each
// repetition on a database cleaned of the one before; prints run/floor from
// the medians of the repetitions.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <iostream>
#include <memory>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "platform/db/Conexion.h"
#include "rules/ParametrosActual.h"
#include "sales/TF32.h"

using namespace vkt;

namespace {

constexpr int kClientes = 2000;
constexpr int kNotasCliente = 5;

double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool fb) : EmpresaBench(fb) {
        app->Moneda = MoEuros;
        for (int f : {4, 6, 9, 10, 12, 15, 17, 18, 19, 20, 28, 103, 110})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + app->NombreTabla(6) + " (COD, FP1) VALUES (1, 30)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(15) + " (COD, TIP, IVA) VALUES ('A', 2, '*')");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(15) + " (COD, SERFAC) VALUES ('AL', 'A')");
        int cod = 0;
        for (int c = 1; c <= kClientes; ++c) {
            con->Ejecutar("INSERT INTO " + app->NombreTabla(10) + " (COD, NOM) VALUES (?, 'Cliente')", {c});
            for (int n = 0; n < kNotasCliente; ++n) {
                ++cod;
                con->Ejecutar("INSERT INTO " + app->NombreTabla(17) +
                                  " (ANO, SER, COD, CLI, PAG, FEC, IMPBRU, IMPNET, TOTBAS, BIVA1, PIVA1, TOT) "
                                  "VALUES (2020, 'AL', ?, ?, 1, 20200110, 100, 100, 100, 100, 21, 121)",
                              {cod, c});
                con->Ejecutar("INSERT INTO " + app->NombreTabla(18) +
                                  " (ANO, SER, COD, LIN, ART, DES, CAN, PREBRU, PRENET, IMPBRU, TOT, IVA, FEC, CLI) "
                                  "VALUES (2020, 'AL', ?, 1, 1, 'Artículo', 1, 100, 100, 100, 100, 1, 20200110, ?)",
                              {cod, c});
            }
        }
        con->Confirmar();
    }
    // The rows of the invoices written, beside each run's time.
    void Contar(benchmark::State& st) {
        for (int f : {19, 20, 28}) {
            const auto r = con->LeerFilas("SELECT COUNT(*) FROM " + app->NombreTabla(f));
            st.counters["filas" + std::to_string(f)] = r.empty() ? 0 : r[0][0].toDouble();
        }
    }
    // Back to the notes not invoiced. Every run, and every floor, starts on a
    // clean database: the rows removed or changed are read through once, so
    // that the engine collects their old versions now and not while the next
    // one is measured, after the event loop has had its turn (as it has
    // between two runs of the user's, ending the reads kept open meanwhile).
    void Limpiar() {
        con->Ejecutar("UPDATE " + app->NombreTabla(17) + " SET ANOFAC = 0, SERFAC = '', FAC = 0, BLOCK = ''");
        for (int f : {19, 20, 28}) con->Ejecutar("DELETE FROM " + app->NombreTabla(f));
        QCoreApplication::processEvents();
        for (int f : {17, 18, 19, 20, 28}) con->LeerFilas("SELECT COUNT(*) FROM " + app->NombreTabla(f));
        QCoreApplication::processEvents();
    }
};

Empresa& EmpresaDe(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

void BM_Facturacion(benchmark::State& st, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    ParametrosActual() = RParametrosActual{};
    SeleccionFacturacion s;
    s.Ano = 2020;
    s.Serie = "A";
    s.FacturaInicial = 1;
    s.FechaFactura = 20200131;
    size_t facturas = 0;
    for (auto _ : st) {
        st.PauseTiming();
        e.Limpiar();
        st.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        facturas = GenerarFacturasGeneral(s).Listas.FacImprimir.size();
        st.SetIterationTime(Segundos(std::chrono::steady_clock::now() - t0));
    }
    if (facturas != size_t(kClientes)) st.SkipWithError("not one invoice per customer");
    st.counters["facturas"] = double(facturas);
    e.Contar(st);
}

// The floor: per customer, in one transaction, the invoice header, each of
// its five notes marked as invoiced by its key with its heading line and its
// line copied into the invoice, and one receipt.
void BM_Suelo(benchmark::State& st, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    const QString t17 = e.app->NombreTabla(17), t18 = e.app->NombreTabla(18), t19 = e.app->NombreTabla(19),
                  t20 = e.app->NombreTabla(20), t28 = e.app->NombreTabla(28);
    const QString cabecera = "INSERT INTO " + t19 +
                             " (ANO, SER, COD, FEC, CLI, PAG, IMPBRU, IMPNET, TOTBAS, BIVA1, PIVA1, TOTIVA, TOT) "
                             "VALUES (2020, 'A', ?, 20200131, ?, 1, 500, 500, 500, 500, 21, 105, 605)";
    const QString nota = "UPDATE " + t17 + " SET ANOFAC = 2020, SERFAC = 'A', FAC = ? WHERE ANO = 2020 AND SER = 'AL' AND COD = ?";
    const QString titulo = "INSERT INTO " + t20 + " (ANO, SER, COD, LIN, DES, ANOALB, SERALB, CALB) "
                           "VALUES (2020, 'A', ?, ?, 'Albarán', 2020, 'AL', ?)";
    const QString lineas = "INSERT INTO " + t20 +
                           " (ANO, SER, COD, LIN, ART, DES, CAN, PREBRU, PRENET, IMPBRU, TOT, IVA, FEC, CLI, ANOALB, SERALB, "
                           "CALB, LALB) SELECT 2020, 'A', ?, ? + LIN, ART, DES, CAN, PREBRU, PRENET, IMPBRU, TOT, IVA, 20200131, "
                           "CLI, ANO, SER, COD, LIN FROM " + t18 + " WHERE ANO = 2020 AND SER = 'AL' AND COD = ?";
    const QString recibo = "INSERT INTO " + t28 + " (ANO, SER, FAC, COD, CLI, FVTO, TOT, IMPPEN) VALUES (2020, 'A', ?, 1, ?, 20200301, 605, 605)";
    for (auto _ : st) {
        st.PauseTiming();
        e.Limpiar();
        st.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int c = 1; c <= kClientes; ++c) {
            e.con->IniciarTransaccion();
            e.con->Ejecutar(cabecera, {c, c});
            for (int n = 0; n < kNotasCliente; ++n) {
                const int cod = (c - 1) * kNotasCliente + n + 1, lin = n * 100;
                e.con->Ejecutar(nota, {c, cod});
                e.con->Ejecutar(titulo, {c, lin + 1, cod});
                e.con->Ejecutar(lineas, {c, lin + 1, cod});
            }
            e.con->Ejecutar(recibo, {c, c});
            e.con->Confirmar();
        }
        st.SetIterationTime(Segundos(std::chrono::steady_clock::now() - t0));
    }
    e.Contar(st);
}

BENCHMARK_CAPTURE(BM_Facturacion, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_Suelo, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_Facturacion, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_Suelo, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    // The run shows its progress window: widgets on the offscreen platform.
    return bench::Ejecutar<QApplication>(
        argc, argv,
        [](const bench::Informe& informe) {
            informe.RazonPorMotor("BM_Facturacion", "BM_Suelo",
                                  "general run over " + std::to_string(kClientes * kNotasCliente) + " notes of " +
                                      std::to_string(kClientes) + " customers",
                                  "run/floor");
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
