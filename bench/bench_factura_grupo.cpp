// One invoice of an invoicing run made from 1,000 delivery notes of 10 lines
// each (every note claimed, summed into the VAT groups and copied line by
// line, all in one transaction), beside two floors: one aggregate query over
// the same note headers and one INSERT ... SELECT of the same lines; and the
// same rows written the direct way note by note (prepared once, the
// invoice's one transaction). On
// desktop tables (SQLite) and embedded Firebird. Each side times only its own
// work (manual time); prints writer/floor from the medians of the repetitions.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <chrono>
#include <iostream>
#include <memory>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "platform/db/Conexion.h"
#include "rules/ParametrosActual.h"
#include "sales/FacturaGrupo.h"

using namespace vkt;

namespace {

// The COD of the delivery notes runs from 1 to kNotas, and the same keys go into notas.
constexpr int kNotas = 1000;
constexpr int kLineas = 10;

// Gives fractional seconds, the unit SetIterationTime expects.
double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Empresa : bench::EmpresaBench {
    std::vector<ClaveAlbaran> notas;

    // The tables are created before the transaction opens, because Firebird does not let a
    // transaction insert into a table it has created itself and not yet committed.
    explicit Empresa(bool fb) : EmpresaBench(fb) {
        app->Moneda = MoEuros;
        for (int f : {4, 6, 9, 10, 12, 15, 17, 18, 19, 20, 28, 103, 110})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        // One transaction covers the 1,000 headers and 10,000 lines, so that filling the tables
        // does not pay for a commit per row.
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + app->NombreTabla(6) + " (COD, FP1, FP2) VALUES (1, 30, 60)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(10) + " (COD, NOM) VALUES (7, 'Cliente')");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(15) + " (COD, IVA) VALUES ('A', '*')");
        for (int n = 1; n <= kNotas; ++n) {
            // Every third note carries 10 % and the others 21 %, which gives 333 notes of one rate
            // and 667 of the other in the first VAT slot; the second slot is 4 % on all of them.
            // The bases 90 + 10 add up to the TOTBAS of 100.
            const double iva = n % 3 == 0 ? 10 : 21;
            con->Ejecutar("INSERT INTO " + app->NombreTabla(17) +
                              " (ANO, SER, COD, CLI, PAG, IMPBRU, IMPNET, TOTBAS, BIVA1, PIVA1, BIVA2, PIVA2, TOT) "
                              "VALUES (2020, 'AL', ?, 7, 1, 100, 100, 100, 90, ?, 10, 4, 120)",
                          {n, iva});
            // Ten lines of 10 make the 100 of the header's IMPBRU. The line number serves as the
            // article code too.
            for (int l = 1; l <= kLineas; ++l)
                con->Ejecutar("INSERT INTO " + app->NombreTabla(18) +
                                  " (ANO, SER, COD, LIN, ART, DES, CAN, PREBRU, PRENET, IMPBRU, TOT, IVA, FEC, CLI) "
                                  "VALUES (2020, 'AL', ?, ?, ?, 'Artículo', 1, 10, 10, 10, 10, 1, 20200105, 7)",
                              {n, l, l});
            notas.push_back({2020, "AL", n});
        }
        con->Confirmar();
    }
    // The notes free again and the invoice gone, for the next run.
    void Limpiar() {
        // Runs before each measured pass. The claim in BM_SueloDirecto matches just the notes
        // whose FAC is 0 or null, so without this update a second pass would claim nothing;
        // without the deletes it would write invoice 2020/A/1 over again beside the first one.
        con->Ejecutar("UPDATE " + app->NombreTabla(17) + " SET ANOFAC = 0, SERFAC = '', FAC = 0, BLOCK = ''");
        for (int f : {19, 20, 28}) con->Ejecutar("DELETE FROM " + app->NombreTabla(f));
    }
};

Empresa& EmpresaDe(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

void BM_Escritor(benchmark::State& st, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    // Default parameters, so that the result does not depend on what was set before.
    ParametrosActual() = RParametrosActual{};
    for (auto _ : st) {
        // The reported time is the one given to SetIterationTime; the pause keeps the cleaning out
        // of the CPU time as well.
        st.PauseTiming();
        e.Limpiar();
        ListasFacturacion listas;
        st.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // Year, series, number and date are the ones both floors write by hand. A false return
        // marks the benchmark as failed, so that a run that wrote nothing does not pass for a fast
        // one.
        if (!EscribirFacturaGrupo(DatosSerieFacturacion(2020, "A", 1, 20200131, 0), e.notas, listas))
            st.SkipWithError("the invoice was not written");
        st.SetIterationTime(Segundos(std::chrono::steady_clock::now() - t0));
    }
    // Counted after the loop and so not timed: the invoice lines left by the last iteration.
    const auto f = e.con->LeerFilas("SELECT COUNT(*) FROM " + e.app->NombreTabla(20));
    st.counters["lineas"] = f.empty() ? 0 : f[0][0].toDouble();
}

// The floor: the sums of the notes in one statement and their lines copied in another.
void BM_Suelo(benchmark::State& st, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    const QString t17 = e.app->NombreTabla(17), t18 = e.app->NombreTabla(18), t20 = e.app->NombreTabla(20);
    for (auto _ : st) {
        st.PauseTiming();
        e.Limpiar();
        st.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        e.con->IniciarTransaccion();
        // Gives two rows, one per first rate: at 21 % the 667 notes sum 66,700 of IMPBRU, 60,030
        // of BIVA1 and 6,670 of BIVA2; at 10 % the 333 notes sum 33,300, 29,970 and 3,330. No note
        // is claimed and no invoice header is written in this floor.
        auto sumas = e.con->LeerFilas("SELECT PIVA1, SUM(IMPBRU), SUM(IMPNET), SUM(TOTBAS), SUM(BIVA1), SUM(BIVA2) FROM " +
                                      t17 + " WHERE ANO = 2020 AND SER = 'AL' GROUP BY PIVA1");
        benchmark::DoNotOptimize(sumas.data());
        e.con->Ejecutar("INSERT INTO " + t20 +
                        " (ANO, SER, COD, LIN, ART, DES, CAN, PREBRU, PRENET, IMPBRU, TOT, IVA, FEC, CLI, ANOALB, "
                        "SERALB, CALB, LALB) SELECT 2020, 'A', 1, COD * 100 + LIN, ART, DES, CAN, PREBRU, PRENET, "
                        "IMPBRU, TOT, IVA, 20200131, CLI, ANO, SER, COD, LIN FROM " + t18 +
                        " WHERE ANO = 2020 AND SER = 'AL'");
        // The commit falls inside the measured span, as its cost is part of the write.
        e.con->Confirmar();
        st.SetIterationTime(Segundos(std::chrono::steady_clock::now() - t0));
    }
}

// The fair floor: the same rows written the direct way, in the invoice's one
// transaction, with statements prepared once: each note claimed and its
// header read, its lines copied into the invoice, then the invoice header
// and its two due dates.
void BM_SueloDirecto(benchmark::State& st, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    const QString t17 = e.app->NombreTabla(17), t18 = e.app->NombreTabla(18), t19 = e.app->NombreTabla(19),
                  t20 = e.app->NombreTabla(20), t28 = e.app->NombreTabla(28);
    for (auto _ : st) {
        st.PauseTiming();
        e.Limpiar();
        st.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        e.con->IniciarTransaccion();
        // The queries are created and prepared after t0, so each iteration pays once for preparing
        // them.
        QSqlQuery reclamar(e.con->BaseQt()), leer(e.con->BaseQt()), copiar(e.con->BaseQt()), cabecera(e.con->BaseQt()),
            vencimiento(e.con->BaseQt());
        // Has to be set before the query runs; the driver then need not keep rows already read.
        leer.setForwardOnly(true);
        reclamar.prepare("UPDATE " + t17 + " SET ANOFAC = 2020, SERFAC = 'A', FAC = 1 WHERE ANO = ? AND SER = ? AND COD = ? "
                         "AND (FAC = 0 OR FAC IS NULL)");
        leer.prepare("SELECT CLI, IMPBRU, IMPNET, TOTBAS, BIVA1, PIVA1, BIVA2, PIVA2, TOT FROM " + t17 +
                     " WHERE ANO = ? AND SER = ? AND COD = ?");
        copiar.prepare("INSERT INTO " + t20 +
                       " (ANO, SER, COD, LIN, ART, DES, CAN, PREBRU, PRENET, IMPBRU, TOT, IVA, FEC, CLI, ANOALB, SERALB, "
                       "CALB, LALB) SELECT 2020, 'A', 1, COD * 100 + LIN, ART, DES, CAN, PREBRU, PRENET, IMPBRU, TOT, IVA, "
                       "20200131, CLI, ANO, SER, COD, LIN FROM " + t18 + " WHERE ANO = ? AND SER = ? AND COD = ?");
        double total = 0;
        bool bien = true;
        for (const ClaveAlbaran& n : e.notas) {
            // The three statements end in the same key with its placeholders in the same order, so
            // one set of binds serves them all. exec() stands before bien in the condition: the
            // other way round, one failure would stop the remaining statements from running.
            for (QSqlQuery* q : {&reclamar, &leer, &copiar}) {
                q->bindValue(0, n.Ano);
                q->bindValue(1, n.Serie);
                q->bindValue(2, n.Codigo);
                bien = q->exec() && bien;
            }
            // Column 8, counted from 0, is TOT: 1,000 notes of 120 give 120,000.
            if (leer.next()) total += leer.value(8).toDouble();
            // Ends the read of this note before the query is bound and run again for the next one.
            leer.finish();
        }
        cabecera.prepare("INSERT INTO " + t19 + " (ANO, SER, COD, CLI, FEC, IMPBRU, IMPNET, TOTBAS, TOT) "
                         "VALUES (2020, 'A', 1, 7, 20200131, ?, ?, ?, ?)");
        for (int i = 0; i < 4; ++i) cabecera.bindValue(i, total);
        bien = cabecera.exec() && bien;
        vencimiento.prepare("INSERT INTO " + t28 + " (ANO, SER, FAC, COD, CLI, FVTO, TOT, IMPPEN) "
                            "VALUES (2020, 'A', 1, ?, 7, ?, ?, ?)");
        // Two halves of 60,000, due 30 and 60 days after 20200131. As 2020 is a leap year, those
        // days are 1 and 31 March, in line with the 30 and 60 of the payment row in the test data.
        for (int v = 1; v <= 2; ++v) {
            vencimiento.bindValue(0, v);
            vencimiento.bindValue(1, v == 1 ? 20200301 : 20200331);
            vencimiento.bindValue(2, total / 2);
            vencimiento.bindValue(3, total / 2);
            bien = vencimiento.exec() && bien;
        }
        e.con->Confirmar();
        st.SetIterationTime(Segundos(std::chrono::steady_clock::now() - t0));
        // Checked once the time is taken; bien gathers the result of every exec of the pass.
        if (!bien) st.SkipWithError("a direct write failed");
    }
}

// UseManualTime is what makes the SetIterationTime values count. The iterations are fixed at
// three, so the library does not look for a number of its own.
BENCHMARK_CAPTURE(BM_Escritor, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK_CAPTURE(BM_Suelo, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK_CAPTURE(BM_SueloDirecto, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK_CAPTURE(BM_Escritor, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK_CAPTURE(BM_Suelo, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK_CAPTURE(BM_SueloDirecto, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::Ejecutar<QCoreApplication>(
        argc, argv,
        [](const bench::Informe& informe) {
            // The names must stay equal to those of the benchmark functions, as they are passed as
            // plain text.
            informe.RazonPorMotor("BM_Escritor", "BM_Suelo",
                                  "one invoice from " + std::to_string(kNotas) + " notes x " + std::to_string(kLineas) + " lines",
                                  "writer/floor");
            informe.RazonPorMotor("BM_Escritor", "BM_SueloDirecto",
                                  "one invoice from " + std::to_string(kNotas) + " notes x " + std::to_string(kLineas) + " lines",
                                  "writer/direct writes");
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
