// The till's cash closing (GenerarCierre of TF109: openings, withdrawals,
// 20,000 tickets with their payments and, with the families ticked, their
// 60,000 lines, stamped and written as report lines, in a transaction rolled
// back after each run) beside its floor: one SUM statement over the same
// tickets. On desktop tables (SQLite) and embedded Firebird.
//
// Prints (from the medians, with --benchmark_repetitions) closing/SUM for each engine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <memory>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "controls/Entrada.h"
#include "platform/db/Conexion.h"
#include "platform/db/Transaccion.h"
#include "pos/TF109.h"
#include "recordbar/Barra.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

// Fills a shop with one day of sales, opens the closing form on that day and times GenerarCierre
// against a SUM of the same tickets. The tickets must be still unclosed whenever a run starts, so
// the closing works inside a transaction that is undone afterwards with the clock stopped. The
// form, its notice service and the global parameters belong to the company's set-up and are reused
// by the runs.
constexpr int kTiques = 20000;
constexpr int kLineasTique = 3;
constexpr int kArticulos = 2000;
constexpr int kFamilias = 10;
constexpr int kDia = 20260105;
// This list drives the creation of the tables, their indexes and their opening in the application,
// so a table used by the data below must appear in it.
constexpr int kFicheros[] = {6, 9, 12, 101, 134, 407, 408, 409, 410, 411, 412, 413, 28, 103};

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool fb) : EmpresaBench(fb) {
        app->Moneda = MoEuros;
        for (int f : kFicheros)
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        const auto t = [&](int f) { return app->NombreTabla(f); };
        // One transaction for more than 80,000 inserts; committing them one by one would make the
        // set-up far slower.
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + t(6) + " (COD, NOM, CAJ) VALUES (1, 'Efectivo', 1)");
        con->Ejecutar("INSERT INTO " + t(6) + " (COD, NOM, CAJ) VALUES (2, 'Tarjeta', 0)");
        for (int v = 1; v <= 5; ++v)
            con->Ejecutar("INSERT INTO " + t(409) + " (COD, NOM) VALUES (?, ?)", {v, QString("Vendedor %1").arg(v)});
        for (int f = 1; f <= kFamilias; ++f)
            con->Ejecutar("INSERT INTO " + t(12) + " (COD, NOM) VALUES (?, ?)", {f, QString("Familia %1").arg(f)});
        // Families go from 0 to 10 while only 1 to 10 have a row, so some articles have none:
        // article 11 gets 0 and article 12 gets 1.
        for (int a = 1; a <= kArticulos; ++a)
            con->Ejecutar("INSERT INTO " + t(9) + " (COD, NOM, FAM) VALUES (?, ?, ?)",
                          {a, QString("Artículo %1").arg(a), a % (kFamilias + 1)});
        con->Ejecutar("INSERT INTO " + t(410) + " (TIE, FEC, IMP) VALUES (1, ?, 100)", {kDia});
        con->Ejecutar("INSERT INTO " + t(412) + " (TIE, FEC, FECAPE, IMP) VALUES (1, ?, ?, 0)", {kDia, kDia});
        for (int s = 1; s <= 50; ++s)
            con->Ejecutar("INSERT INTO " + t(411) + " (TIE, COD, FEC, IMP, RAZ, VEN) VALUES (1, ?, ?, 2.5, ?, 1)",
                          {s, kDia, QString("Salida %1").arg(s)});
        for (int i = 1; i <= kTiques; ++i) {
            double tot = 0;
            for (int l = 1; l <= kLineasTique; ++l) {
                // Amounts lie between 0.5 and 100.25 in steps of 0.25, which a double holds
                // exactly, so the ticket total gathers no rounding. Ticket 1 has lines of 12.5,
                // 15.25 and 18, total 45.75.
                const double imp = 0.5 + ((i * 37 + l * 11) % 400) * 0.25;
                tot += imp;
                con->Ejecutar("INSERT INTO " + t(408) +
                                  " (TIE, ANO, SER, COD, LIN, ART, NETLIN, TOT) VALUES (1, 2026, 'A', ?, ?, ?, ?, ?)",
                              {i, l, 1 + (i * 13 + l * 101) % kArticulos, imp, imp / 1.21});
            }
            // Every third ticket is paid by card for the exact total; the others hand over 5 more
            // in cash, so ticket 1 stores 50.75 against 45.75. The seller, i % 6, is 0 for one
            // ticket in six, a code with no row in the sellers' table.
            const int pag = i % 3 == 0 ? 2 : 1;
            con->Ejecutar("INSERT INTO " + t(407) +
                              " (TIE, ANO, SER, COD, FEC, HOR, TOT, IMP1, PAG1, VEN, DOCEMI) VALUES (1, 2026, 'A', ?, ?, 600, ?, ?, ?, ?, 1)",
                          {i, kDia, tot, tot + (pag == 1 ? 5 : 0), pag, i % 6});
        }
        con->Confirmar();
        // Indexes are made after the load, which spares the inserts from keeping them up to date.
        for (int f : kFicheros) CrearIndicesLectura(*con, app->NombreTabla(f), f, bench::CamposDeCatalogo(f));
        // Gives SQLite's planner statistics on the loaded rows; the Firebird company skips this
        // statement.
        if (!fb) con->Ejecutar("ANALYZE");
        for (int f : kFicheros) app->AbrirFicheroAplicacion(f);
        // The parameters are global, so they go back to their defaults before the two needed here
        // are set, and all before the form is made.
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().ClienteDefectoTPV = 1;
        ParametrosActual().NomImpresoraTicket = "TICKET";
        ui::EstablecerServicioAvisos(&avisos);
        forma = std::make_unique<TF109>();
        // Shop and dates must equal those of the inserted rows, or the closing would find no
        // tickets to work on.
        forma->Controles["Tienda"]->SetValor(1);
        forma->Controles["Fecha"]->SetValor(kDia);
        forma->Controles["FechaApertura"]->SetValor(kDia);
        for (const char* n : {"FormasPago", "Familias", "Vendedores", "EspecificarSalidas", "EspecificarDevoluciones"})
            forma->Controles[n]->SetText("*");
    }
    ~Empresa() {
        // The form goes first, while the notices, the connection and the application still exist.
        // The service pointer is then cleared because avisos dies with this object and the pointer
        // would be left dangling.
        forma.reset();
        ui::EstablecerServicioAvisos(nullptr);
    }
    bench::AvisosMudos avisos;
    std::unique_ptr<TF109> forma;
};

Empresa& EmpresaDe(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

void Cierre(benchmark::State& st, bool firebird) {
    Empresa& em = EmpresaDe(firebird);
    for (auto _ : st) {
        db::Transaccion t(*em.con);
        em.forma->GenerarCierre(false);
        st.PauseTiming();
        // Takes back the stamps and the report lines, so the next run, and the SUM after it, find
        // the 20,000 tickets open again.
        t.Deshacer();
        st.ResumeTiming();
    }
}

void Suma(benchmark::State& st, bool firebird) {
    Empresa& em = EmpresaDe(firebird);
    // Tickets are inserted without a CIE, so the condition covers them all as long as the closings
    // were rolled back.
    const QString sql = "SELECT SUM(TOT), COUNT(*) FROM " + em.app->NombreTabla(407) +
                        " WHERE TIE = 1 AND (CIE = 0 OR CIE IS NULL)";
    for (auto _ : st) {
        auto filas = em.con->LeerFilas(sql);
        benchmark::DoNotOptimize(filas.data());
    }
}

}  // namespace

// One iteration per repetition; the medians come from asking for several repetitions on the
// command line.
BENCHMARK_CAPTURE(Cierre, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Suma, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Cierre, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Suma, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return bench::Ejecutar<QApplication>(
        argc, argv,
        [](const bench::Informe& informe) {
            for (const char* motor : {"SQLite", "Firebird"}) {
                const std::string m = std::string("/") + motor;
                // Razon gives an empty result when it has no ratio, and then nothing is printed
                // for that engine.
                if (const auto r = informe.Razon("Cierre" + m, "Suma" + m))
                    std::printf("%-9s cierre de caja/SUM, 20000 tiques con familias: %.2fx\n", motor, *r);
            }
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
