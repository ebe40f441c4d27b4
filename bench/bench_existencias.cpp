// Stock of one article by warehouse, computed from the last count and the
// movement lines, on desktop tables (SQLite) and embedded Firebird, beside
// the floor: one aggregate statement over the same lines of the article,
// through the same indexes, on the same company.
//
// The companies hold 100,000 and 1,000,000 movement lines of 5,000 articles
// over 20 warehouses, with varied quantities, spread over every line table
// the routine reads; the indexes are those the table check gives an existing
// company. The measured article has 10,000 of them in both (1 % of the large
// company): the growth from 100,000 to 1,000,000 lines is what the other
// articles' lines cost the routine, which the index keeps away.
//
// Prints, from the median of the repetitions, routine/floor at 1,000,000
// lines and the routine's growth from 100,000 to 1,000,000 lines.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Aplicacion.h"
#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "platform/db/Conexion.h"
#include "rules/Existencias.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

constexpr int kAlmacenes = 20;
constexpr int kArticulo = 7;
constexpr int kArticulos = 5000;
constexpr int kLineasArticulo = 10000;
constexpr int kFicheros[] = {45, 48, 26, 56, 58, 18, 408, 70, 34, 102};

struct Empresa : bench::EmpresaBench {
    bool firebird;
    int lineas;

    Empresa(bool fb, int n) : EmpresaBench(fb), firebird(fb), lineas(n) {
        for (int f : kFicheros)
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        con->IniciarTransaccion();
        for (int a = 1; a <= kAlmacenes; ++a) {
            con->Ejecutar("INSERT INTO " + app->NombreTabla(45) + " (COD) VALUES (?)", {a});
            // A count of the article and of another in every warehouse.
            for (int art : {kArticulo, 8})
                con->Ejecutar("INSERT INTO " + app->NombreTabla(48) +
                                  " (COD, NUM, LIN, ART, ALM, FEC, UNI) VALUES (?,1,?,?,?,?,?)",
                              {a, art, art, a, 20200101 + a, 100 + a});
        }
        // The lines go round the line tables six at a time; every `paso`-th
        // round is the article's, the others go round the other articles.
        // Quantities vary by line, dates over the year.
        const int paso = n / kLineasArticulo;
        for (int i = 0; i < n; ++i) {
            const int alm = 1 + (i / 7) % kAlmacenes;
            const int fec = 20200200 + 100 * ((i / 3) % 11) + 1 + (i % 28);
            const int art = (i / 6) % paso == 0 ? kArticulo : 10 + (i * 7919) % kArticulos;
            const double can = 1 + (i * 37) % 23 + ((i / 5) % 4) * 0.25;
            const int cod = i / 1000, lin = i;
            switch (i % 6) {
            case 0:
                con->Ejecutar("INSERT INTO " + app->NombreTabla(26) +
                                  " (ANO, SER, COD, LIN, ART, FEC, ALM, CAN) VALUES (2020,'A',?,?,?,?,?,?)",
                              {cod, lin, art, fec, alm, can});
                break;
            case 1:
            case 2:
                con->Ejecutar("INSERT INTO " + app->NombreTabla(18) +
                                  " (ANO, SER, COD, LIN, ART, FEC, CAN, ALM) VALUES (2020,'A',?,?,?,?,?,?)",
                              {cod, lin, art, fec, can, alm});
                break;
            case 3:
                con->Ejecutar("INSERT INTO " + app->NombreTabla(i % 4 == 1 ? 56 : 58) +
                                  " (COD, LIN, ART, FEC, UNI, ALM) VALUES (?,?,?,?,?,?)",
                              {cod, lin, art, fec, can, alm});
                break;
            case 4:
                con->Ejecutar("INSERT INTO " + app->NombreTabla(70) + " (FEC, OBR, LIN, ART, UNI, ALM) VALUES (?,1,?,?,?,?)",
                              {fec, lin, art, can, alm});
                break;
            case 5:
                con->Ejecutar("INSERT INTO " + app->NombreTabla(34) +
                                  " (COD, LIN, ART, FEC, UNI, ALMO, ALMD) VALUES (?,?,?,?,?,?,?)",
                              {cod, lin, art, fec, can, alm, 1 + (alm % kAlmacenes)});
                break;
            }
        }
        con->Confirmar();
        // The company as the table check leaves it.
        for (int f : kFicheros) CrearIndicesLectura(*con, app->NombreTabla(f), f, bench::CamposDeCatalogo(f));
        if (!firebird) con->Ejecutar("ANALYZE");
        for (int f : kFicheros) app->AbrirFicheroAplicacion(f);
    }
};

std::unique_ptr<Empresa> actual;

Empresa& EmpresaDe(bool firebird, int lineas) {
    if (!actual || actual->firebird != firebird || actual->lineas != lineas) {
        actual.reset();
        actual = std::make_unique<Empresa>(firebird, lineas);
    }
    return *actual;
}

void Existencias(benchmark::State& st, bool firebird) {
    EmpresaDe(firebird, int(st.range(0)));
    ParametrosActual() = RParametrosActual{};
    TExistencias e;
    for (auto _ : st) {
        ExistenciasArticulo(kArticulo, 0, 0, e);
        benchmark::DoNotOptimize(e.data());
    }
    double total = 0;
    for (const RExistencias& x : e) total += x.Exi;
    st.counters["stock"] = total;
}

// The floor: the same lines of the article summed by warehouse in one
// statement, each warehouse from its count's date.
void Agregado(benchmark::State& st, bool firebird) {
    Empresa& em = EmpresaDe(firebird, int(st.range(0)));
    auto t = [&](int f) { return em.app->NombreTabla(f); };
    const QString sql =
        "SELECT ALM, SUM(Q) FROM ("
        "SELECT ALM, CAN AS Q FROM " + t(26) + " WHERE ART=? AND FEC>=? UNION ALL "
        "SELECT ALM, UNI AS Q FROM " + t(56) + " WHERE ART=? AND FEC>=? UNION ALL "
        "SELECT ALM, -UNI AS Q FROM " + t(58) + " WHERE ART=? AND FEC>=? UNION ALL "
        "SELECT ALM, -CAN AS Q FROM " + t(18) + " WHERE ART=? AND FEC>=? UNION ALL "
        "SELECT ALM, -UNI AS Q FROM " + t(70) + " WHERE ART=? AND FEC>=? UNION ALL "
        "SELECT ALMO AS ALM, -UNI AS Q FROM " + t(34) + " WHERE ART=? AND FEC>=? UNION ALL "
        "SELECT ALMD AS ALM, UNI AS Q FROM " + t(34) + " WHERE ART=? AND FEC>=?"
        ") X GROUP BY ALM";
    QVariantList p;
    for (int i = 0; i < 7; ++i) p << kArticulo << 20200102;
    for (auto _ : st) {
        auto filas = em.con->LeerFilas(sql, p);
        benchmark::DoNotOptimize(filas.data());
    }
}

}  // namespace

// In this order each company is built once.
BENCHMARK_CAPTURE(Existencias, SQLite, false)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Agregado, SQLite, false)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Existencias, SQLite, false)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Agregado, SQLite, false)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Existencias, Firebird, true)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Agregado, Firebird, true)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Existencias, Firebird, true)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Agregado, Firebird, true)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench::Ejecutar<QCoreApplication>(
        argc, argv,
        [](const bench::Informe& informe) {
            for (const char* motor : {"SQLite", "Firebird"}) {
                const std::string m = std::string("/") + motor;
                if (const auto r = informe.Razon("Existencias" + m + "/1000000", "Agregado" + m + "/1000000"))
                    std::printf("%-9s rutina/agregado a 1000000 líneas: %.2fx (objetivo <= 2)\n", motor, *r);
                if (const auto r = informe.Razon("Existencias" + m + "/1000000", "Existencias" + m + "/100000"))
                    std::printf("%-9s crecimiento 100000 -> 1000000 líneas: %.2fx (objetivo <= 1.5)\n", motor, *r);
                if (const auto r = informe.Razon("Agregado" + m + "/1000000", "Agregado" + m + "/100000"))
                    std::printf("%-9s (diagnóstico) agregado: crecimiento 100000 -> 1000000 líneas: %.2fx\n", motor, *r);
            }
        },
        [] { actual.reset(); });
}
