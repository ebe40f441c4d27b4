// The monthly contract run over 10,000 due contract lines (2,000 customers
// with 5 lines each: 2,000 delivery notes, 10,000 note lines and 10,000 log
// rows, each note in its own transaction) beside the same rows written the
// direct way, one transaction per note. On desktop tables (SQLite) and embedded Firebird;
// each side times only its own work; prints run/floor from the medians.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "platform/db/Conexion.h"
#include "rules/ParametrosActual.h"
#include "works/Igualas.h"

using namespace vkt;

namespace {

// The customer number is also the number of the note that BM_Suelo writes for that customer.
constexpr int kClientes = 2000;
// The header amounts in BM_Suelo are worked out for five lines and have to be redone if this
// changes.
constexpr int kLineas = 5;

double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The test company: customers with their contract lines, ready to be invoiced for one month.
// Tables 17, 18 and 117 start empty and are the ones the measured code fills.
struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool fb) : EmpresaBench(fb) {
        app->Moneda = MoEuros;
        // Created ahead of the transaction, since Firebird cannot insert into a table created in
        // the same uncommitted transaction.
        for (int f : {4, 6, 10, 15, 17, 18, 115, 116, 117})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        con->IniciarTransaccion();
        // VAT code 1 is 21 % and code 2 is 10 %. The service MANT uses the first and LIMP the
        // second.
        con->Ejecutar("INSERT INTO " + app->NombreTabla(4) + " (COD, NOM, FINI1, IVA1) VALUES (1, 'General', 20000101, 21)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(4) + " (COD, NOM, FINI1, IVA1) VALUES (2, 'Reducido', 20000101, 10)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(15) + " (COD, TIP, IVA) VALUES ('A', 1, '*')");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(115) + " (COD, TIT, PRE, IVA) VALUES ('MANT', 'Mantenimiento', 10, 1)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(115) + " (COD, TIT, PRE, IVA) VALUES ('LIMP', 'Limpieza', 10, 2)");
        for (int c = 1; c <= kClientes; ++c) {
            // One customer in four, 500 in all, has a DTO of 5.
            con->Ejecutar("INSERT INTO " + app->NombreTabla(10) + " (COD, NOM, PAG, DTO) VALUES (?, ?, 1, ?)",
                          {c, QStringLiteral("Cliente %1").arg(c), c % 4 == 0 ? 5.0 : 0.0});
            // Odd lines are MANT and even ones LIMP, priced 10, 20, 30, 40 and 50, so a customer
            // adds up to 150. The MES3 mark goes with the month 3 that BM_Proceso selects; change
            // them together.
            for (int l = 1; l <= kLineas; ++l)
                con->Ejecutar("INSERT INTO " + app->NombreTabla(116) +
                                  " (COD, LIN, IGU, TIT, PRE, CAN, TOT, TIPDIA, FECINI, FECFIN, MES3) "
                                  "VALUES (?, ?, ?, 'Servicio', ?, 1, ?, 1, 20250101, 0, '*')",
                              {c, l, l % 2 ? "MANT" : "LIMP", 10.0 * l, 10.0 * l});
        }
        con->Confirmar();
    }
    // Removes the notes, their lines and the log, and leaves customers and contracts alone. With
    // the log emptied, each run starts with no contract line recorded for the month.
    void Limpiar() {
        for (int f : {17, 18, 117}) con->Ejecutar("DELETE FROM " + app->NombreTabla(f));
    }
};

Empresa& EmpresaDe(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

void BM_Proceso(benchmark::State& st, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    ParametrosActual() = RParametrosActual{};
    for (auto _ : st) {
        st.PauseTiming();
        e.Limpiar();
        // The request and the result are new in each iteration and prepared while the clock is
        // paused.
        ProcesoIgualas p;
        p.Seleccion = {2026, 3, QString(), 0};
        p.Ano = 2026;
        p.Serie = "A";
        p.Numero = 1;
        ResultadoIgualas r;
        st.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        GenerarAlbaranesIgualas(p, r);
        st.SetIterationTime(Segundos(std::chrono::steady_clock::now() - t0));
        // Tested after the time is taken. One note per customer means 2,000; the lines are shown
        // by the counter below, not tested.
        if (r.Notas != kClientes) st.SkipWithError("not one note per customer");
    }
    const auto f = e.con->LeerFilas("SELECT COUNT(*) FROM " + e.app->NombreTabla(18));
    st.counters["lineas"] = f.empty() ? 0 : f[0][0].toDouble();
}

// The floor: the same notes written the direct way, one transaction per
// customer: the note's header with its totals, its five lines and the five
// rows of the month's log.
void BM_Suelo(benchmark::State& st, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    // The rates 21 and 10 are fixed in the text, so the values passed skip them. They come from 90
    // * 0.21 = 18.9 and 60 * 0.10 = 6, which make 24.9 of tax and 150 + 24.9 = 174.9 in total.
    const QString cabecera = "INSERT INTO " + e.app->NombreTabla(17) +
                             " (ANO, SER, COD, FEC, CLI, PAG, IMPBRU, IMPNET, TOTBAS, BIVA1, PIVA1, CIVA1, BIVA2, PIVA2, "
                             "CIVA2, TOTIVA, TOT) VALUES (2026, 'A', ?, 20260301, ?, 1, ?, ?, ?, ?, 21, ?, ?, 10, ?, ?, ?)";
    const QString linea = "INSERT INTO " + e.app->NombreTabla(18) +
                          " (ANO, SER, COD, LIN, FEC, CLI, ART, CAN, PREBRU, PRENET, IMPBRU, TOT, IVA, DES, ALM) "
                          "VALUES (2026, 'A', ?, ?, 20260301, ?, 0, 1, ?, ?, ?, ?, ?, 'Servicio', 1)";
    // ANOMES joins year and month in one number, 202603 for March 2026.
    const QString registro = "INSERT INTO " + e.app->NombreTabla(117) +
                             " (CLI, LIN, ANOMES, AALB, SALB, CALB, FEC) VALUES (?, ?, 202603, 2026, 'A', ?, 20260301)";
    for (auto _ : st) {
        st.PauseTiming();
        e.Limpiar();
        st.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int c = 1; c <= kClientes; ++c) {
            // One commit per customer, 2,000 in a pass, all inside the measured time.
            e.con->IniciarTransaccion();
            // Lines 1, 3, 5 at 21 % (10 + 30 + 50), lines 2 and 4 at 10 % (20 + 40).
            e.con->Ejecutar(cabecera, {c, c, 150.0, 150.0, 150.0, 90.0, 18.9, 60.0, 6.0, 24.9, 174.9});
            for (int l = 1; l <= kLineas; ++l) {
                // The quantity is 1, so the same figure serves as both prices and both amounts of
                // the line.
                const double tot = 10.0 * l;
                e.con->Ejecutar(linea, {c, l, c, tot, tot, tot, tot, l % 2 ? 1 : 2});
                // Customer, contract line and note number; the first and the last are the same c.
                e.con->Ejecutar(registro, {c, l, c});
            }
            e.con->Confirmar();
        }
        st.SetIterationTime(Segundos(std::chrono::steady_clock::now() - t0));
    }
}

// A single iteration, so a repetition is one full run on emptied tables.
BENCHMARK_CAPTURE(BM_Proceso, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_Suelo, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_Proceso, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_Suelo, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::Ejecutar<QCoreApplication>(
        argc, argv,
        [](const bench::Informe& informe) {
            // Pairs the two benchmarks by function name, and the text multiplies out to 10,000 due
            // lines.
            informe.RazonPorMotor("BM_Proceso", "BM_Suelo",
                                  "contract run over " + std::to_string(kClientes * kLineas) + " due lines",
                                  "run/direct writes");
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
