// The stock of every article at a date by the one-pass merge (the automatic
// inventory) and the write-off of expired lots, on desktop tables (SQLite)
// and embedded Firebird, each beside its floor: one grouped SUM statement
// over the same rows, by article and warehouse (by article and lot for the
// write-off).
//
// The company holds 20,000 articles in 5 warehouses with 200,000 movement
// lines spread over every line table the merge reads, a count of every
// article in every warehouse, and 2,000 lot-tracked articles with 40,000 lot
// lines of purchases and sales in warehouse 1, a fifth of them expired.
//
// Prints (from the medians, with --benchmark_repetitions) merge/floor and
// write-off/floor.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Aplicacion.h"
#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "data/TablasMemoria.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "rules/CalculoExistencias.h"
#include "rules/ParametrosActual.h"
#include "stock/LotesCaducados.h"

using namespace vkt;

namespace {

// Times two stock calculations, Fusion and Caducados, and for each a single SQL statement as its
// floor, Agregado and AgregadoLotes. All four get their company through EmpresaDe, which keeps one
// in `actual` and rebuilds it only when the engine changes; that happens before the timed loop, so
// loading is not measured. The rows come from fixed arithmetic on the loop counters, with no
// random numbers, so both engines hold the same data. At the end main pairs the timings by name
// and destroys the company.
constexpr int kAlmacenes = 5;
constexpr int kArticulos = 20000;
constexpr int kLineas = 200000;
constexpr int kConLotes = 2000;
constexpr int kLineasLote = 40000;
constexpr int kFecha = 20201231;
// Has to stay between the two expiry dates given to the lots, 20201115 and 20221231, for some to
// be expired and others not.
constexpr int kHoy = 20210101;
// Every file here is created, indexed and opened, including 47, 114 and 408, which get no rows
// below. A file the constructor inserts into must be listed.
constexpr int kFicheros[] = {9, 45, 47, 48, 114, 26, 56, 58, 18, 408, 70, 34, 112, 113};

struct Empresa : bench::EmpresaBench {
    bool firebird;

    // All rows, over 360,000 inserts, go in under one transaction, because a commit for each would
    // dominate the build. Indexes are made after the load, so they need no upkeep during it.
    explicit Empresa(bool fb) : EmpresaBench(fb), firebird(fb) {
        for (int f : kFicheros)
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        const auto t = [&](int f) { return app->NombreTabla(f); };
        con->IniciarTransaccion();
        for (int a = 1; a <= kAlmacenes; ++a) con->Ejecutar("INSERT INTO " + t(45) + " (COD) VALUES (?)", {a});
        for (int art = 1; art <= kArticulos; ++art) {
            con->Ejecutar("INSERT INTO " + t(9) + " (COD, NOM, SILOTE) VALUES (?,?,?)",
                          {art, QString("Artículo %1").arg(art), art <= kConLotes ? "*" : ""});
            for (int a = 1; a <= kAlmacenes; ++a)
                con->Ejecutar("INSERT INTO " + t(48) + " (COD, NUM, LIN, ART, ALM, FEC, UNI) VALUES (1,?,?,?,?,?,?)",
                              {a, art, art, a, 20200301, 10 + (art + a) % 7});
        }
        // Spreads the lines evenly: 7919 shares no factor with 20,000, so each article gets
        // exactly 10 lines. For i = 100 the result is warehouse 5, date 20201017, article 11901
        // and quantity 21, and i % 7 = 2 sends it to file 18. Days stay within 1 to 28, so each
        // date exists in its month.
        for (int i = 0; i < kLineas; ++i) {
            const int alm = 1 + (i / 7) % kAlmacenes;
            const int fec = 20200101 + 100 * ((i / 3) % 12) + (i % 28);
            const int art = 1 + (i * 7919) % kArticulos;
            const double can = 1 + (i * 37) % 23 + ((i / 5) % 4) * 0.25;
            const int cod = i / 1000, lin = i;
            switch (i % 7) {
            case 0:
                con->Ejecutar("INSERT INTO " + t(26) + " (ANO, SER, COD, LIN, ART, FEC, ALM, CAN) VALUES (2020,'A',?,?,?,?,?,?)",
                              {cod, lin, art, fec, alm, can});
                break;
            case 1:
            case 2:
                con->Ejecutar("INSERT INTO " + t(18) + " (ANO, SER, COD, LIN, ART, FEC, CAN, ALM) VALUES (2020,'A',?,?,?,?,?,?)",
                              {cod, lin, art, fec, can, alm});
                break;
            case 3:
            case 4:
                con->Ejecutar("INSERT INTO " + t(i % 7 == 3 ? 56 : 58) + " (COD, LIN, ART, FEC, UNI, ALM) VALUES (?,?,?,?,?,?)",
                              {cod, lin, art, fec, can, alm});
                break;
            case 5:
                con->Ejecutar("INSERT INTO " + t(70) + " (FEC, OBR, LIN, ART, UNI, ALM) VALUES (?,1,?,?,?,?)",
                              {fec, lin, art, can, alm});
                break;
            case 6:
                // The destination is the next warehouse, wrapping from 5 to 1, so a transfer never
                // has the same origin and destination.
                con->Ejecutar("INSERT INTO " + t(34) + " (COD, LIN, ART, FEC, UNI, ALMO, ALMD) VALUES (?,?,?,?,?,?,?)",
                              {cod, lin, art, fec, can, alm, 1 + (alm % kAlmacenes)});
                break;
            }
        }
        // Each tracked article gets 20 lines. Since 31 leaves remainder 1 when divided by 5, i % 5
        // equals (art - 1) % 5, so an article's lines all share one expiry date: 400 of the 2,000
        // articles are wholly expired.
        for (int i = 0; i < kLineasLote; ++i) {
            const int art = 1 + (i * 31) % kConLotes;
            const QString lote = QString("L%1").arg(i % 9);
            const int fcad = i % 5 == 0 ? 20201115 : 20221231;
            const int fec = 20200401 + 100 * (i % 8) + (i % 27);
            con->Ejecutar("INSERT INTO " + t(i % 3 == 0 ? 113 : 112) +
                              " (ANO, SER, COD, LIN, LOTE, ART, ALM, FEC, CAN, FCAD) VALUES (2020,'A',1,?,?,?,1,?,?,?)",
                          {i, lote, art, fec, 1 + i % 4, fcad});
        }
        con->Confirmar();
        // The company as the table check leaves it.
        for (int f : kFicheros) CrearIndicesLectura(*con, app->NombreTabla(f), f, bench::CamposDeCatalogo(f));
        // ANALYZE is an SQLite statement that gathers the statistics its planner uses to choose
        // indexes, so it runs after the indexes exist and not on Firebird.
        if (!firebird) con->Ejecutar("ANALYZE");
        for (int f : kFicheros) app->AbrirFicheroAplicacion(f);
    }
};

// Reset by main's last callback; otherwise the company would live on until static destruction,
// after main has returned.
std::unique_ptr<Empresa> actual;

Empresa& EmpresaDe(bool firebird) {
    if (!actual || actual->firebird != firebird) {
        // Destroys the old company before the new one is built. Assigning directly would build the
        // second while the first was still alive. References returned earlier dangle from here on.
        actual.reset();
        actual = std::make_unique<Empresa>(firebird);
    }
    return *actual;
}

// The parameters are reset first so that nothing set by another benchmark carries over. Each
// iteration opens a new calculation and asks for the articles in ascending order, reusing one list
// of warehouses that Calcular fills again for each article.
void Fusion(benchmark::State& st, bool firebird) {
    EmpresaDe(firebird);
    ParametrosActual() = RParametrosActual{};
    ParametrosActual().SiMultialmacen = true;
    double total = 0;
    for (auto _ : st) {
        FiltrosExistencias f;
        f.Fecha = kFecha;
        f.DecimalesInventario = f.DecimalesTraspasos = f.DecimalesMovimientos = 4;
        f.OrdenGeneracion = true;
        TCalculoExistencias c;
        c.Abrir(f);
        std::vector<TExistenciasListado> lista = AlmacenesListado(0, 0, 0);
        // Cleared in each iteration so that the counter shows the stock of one pass, not the sum
        // of several.
        total = 0;
        for (int art = 1; art <= kArticulos; ++art) {
            c.Calcular(art, lista);
            for (const auto& e : lista) total += e.Exi;
        }
    }
    st.counters["stock"] = total;
}

// The floor: every line from its warehouse's count on, summed by article
// and warehouse in one statement.
void Agregado(benchmark::State& st, bool firebird) {
    Empresa& em = EmpresaDe(firebird);
    auto t = [&](int f) { return em.app->NombreTabla(f); };
    // Purchases and other entries add, while files 58, 18 and 70 subtract. Transfers are read
    // twice, so 5 units moved from warehouse 2 to 3 give -5 for the first and +5 for the second.
    const QString sql =
        "SELECT ART, ALM, SUM(Q) FROM ("
        "SELECT ART, ALM, CAN AS Q FROM " + t(26) + " WHERE FEC>=? AND FEC<=? UNION ALL "
        "SELECT ART, ALM, UNI AS Q FROM " + t(56) + " WHERE FEC>=? AND FEC<=? UNION ALL "
        "SELECT ART, ALM, -UNI AS Q FROM " + t(58) + " WHERE FEC>=? AND FEC<=? UNION ALL "
        "SELECT ART, ALM, -CAN AS Q FROM " + t(18) + " WHERE FEC>=? AND FEC<=? UNION ALL "
        "SELECT ART, ALM, -UNI AS Q FROM " + t(70) + " WHERE FEC>=? AND FEC<=? UNION ALL "
        "SELECT ART, ALMO AS ALM, -UNI AS Q FROM " + t(34) + " WHERE FEC>=? AND FEC<=? UNION ALL "
        "SELECT ART, ALMD AS ALM, UNI AS Q FROM " + t(34) + " WHERE FEC>=? AND FEC<=? UNION ALL "
        "SELECT ART, ALM, UNI AS Q FROM " + t(48) + " WHERE FEC>=? AND FEC<=?"
        ") X GROUP BY ART, ALM";
    QVariantList p;
    // One pair of dates for each of the eight SELECTs; adding or removing a branch means changing
    // this count. The lower date is the one all counts in file 48 carry, so lines from January and
    // February are left out.
    for (int i = 0; i < 8; ++i) p << 20200301 << kFecha;
    for (auto _ : st) {
        auto filas = em.con->LeerFilas(sql, p);
        benchmark::DoNotOptimize(filas.data());
    }
}

void Caducados(benchmark::State& st, bool firebird) {
    EmpresaDe(firebird);
    ParametrosActual() = RParametrosActual{};
    size_t n = 0;
    for (auto _ : st) n = LotesCaducados(0, kFecha, 1, kHoy).size();
    st.counters["lineas"] = double(n);
}

// Its floor: the lot lines summed by article and lot in one statement.
void AgregadoLotes(benchmark::State& st, bool firebird) {
    Empresa& em = EmpresaDe(firebird);
    auto t = [&](int f) { return em.app->NombreTabla(f); };
    // Expiry does not filter here: MIN(FCAD) is only returned, so the statement sums lots that are
    // still good as well as expired ones.
    const QString sql = "SELECT ART, LOTE, SUM(Q), MIN(FCAD) FROM ("
                        "SELECT ART, LOTE, CAN AS Q, FCAD FROM " + t(112) + " WHERE ALM=1 AND FEC<=? UNION ALL "
                        "SELECT ART, LOTE, -CAN AS Q, FCAD FROM " + t(113) + " WHERE ALM=1 AND FEC<=?"
                        ") X GROUP BY ART, LOTE";
    for (auto _ : st) {
        auto filas = em.con->LeerFilas(sql, {kFecha, kFecha});
        benchmark::DoNotOptimize(filas.data());
    }
}

}  // namespace

// In this order each company is built once.
BENCHMARK_CAPTURE(Fusion, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
// One fixed iteration stops the library from choosing its own count for such long runs; more
// timings come from repetitions.
BENCHMARK_CAPTURE(Agregado, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Caducados, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AgregadoLotes, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Fusion, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Agregado, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Caducados, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AgregadoLotes, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return bench::Ejecutar<QCoreApplication>(
        argc, argv,
        [](const bench::Informe& informe) {
            for (const char* motor : {"SQLite", "Firebird"}) {
                const std::string m = std::string("/") + motor;
                // The names must match the registered function and case, such as "Fusion/SQLite".
                // A pair without a ratio prints nothing. The sizes in the printed text are
                // literals and do not follow the constants.
                if (const auto r = informe.Razon("Fusion" + m, "Agregado" + m))
                    std::printf("%-9s fusión/agregado, 20000 artículos x 5 almacenes, 200000 líneas: %.2fx\n", motor, *r);
                if (const auto r = informe.Razon("Caducados" + m, "AgregadoLotes" + m))
                    std::printf("%-9s lotes caducados/agregado, 40000 líneas de lote: %.2fx\n", motor, *r);
            }
        },
        [] { actual.reset(); });
}
