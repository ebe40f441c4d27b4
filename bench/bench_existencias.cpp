// Stock of one article by warehouse, computed from the last count and the
// movement lines, on desktop tables (SQLite) and embedded Firebird, beside a
// single aggregate statement over the same lines (the floor). Prints the
// ratio routine/floor at 100,000 lines in 20 warehouses, and the growth of
// the routine from 10,000 to 100,000 lines (10x lines: linear is 10x time).
// For diagnosis it also times the floor at 10,000 lines, on the same company
// as the routine, and prints the floor's own growth: what the engine itself
// adds beyond linear (its sort for the grouping, its page cache) is there too.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/Aplicacion.h"
#include "comun_bench.h"
#include "app/ChequeoFicheros.h"
#include "platform/db/Conexion.h"
#include "rules/Existencias.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

constexpr int kAlmacenes = 20;
constexpr int kArticulo = 7;

struct Empresa : bench::EmpresaBench {
    bool firebird;
    int lineas;

    Empresa(bool fb, int n) : EmpresaBench(fb), firebird(fb), lineas(n) {
        for (int f : {45, 48, 26, 56, 58, 18, 408, 70, 34, 102})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        con->IniciarTransaccion();
        for (int a = 1; a <= kAlmacenes; ++a) {
            con->Ejecutar("INSERT INTO " + app->NombreTabla(45) + " (COD) VALUES (?)", {a});
            con->Ejecutar("INSERT INTO " + app->NombreTabla(48) +
                              " (COD, NUM, LIN, ART, ALM, FEC, UNI) VALUES (?,1,1,?,?,?,100)",
                          {a, kArticulo, a, 20200101 + a});
        }
        // Lines of the article spread over the sources and warehouses, and as
        // many of another article that the queries must pass over.
        for (int i = 0; i < n; ++i) {
            const int alm = 1 + i % kAlmacenes;
            const int fec = 20200201 + (i % 28);
            const int art = (i % 10 == 9) ? 8 : kArticulo;
            switch (i % 5) {
            case 0:
                con->Ejecutar("INSERT INTO " + app->NombreTabla(26) +
                                  " (ANO, SER, COD, LIN, ART, FEC, ALM, CAN) VALUES (2020,'A',?,?,?,?,?,3)",
                              {i / 1000, i, art, fec, alm});
                break;
            case 1:
            case 2:
                con->Ejecutar("INSERT INTO " + app->NombreTabla(18) +
                                  " (ANO, SER, COD, LIN, ART, FEC, CAN, ALM) VALUES (2020,'A',?,?,?,?,1,?)",
                              {i / 1000, i, art, fec, alm});
                break;
            case 3:
                con->Ejecutar("INSERT INTO " + app->NombreTabla(i % 2 ? 56 : 58) +
                                  " (COD, LIN, ART, FEC, UNI, ALM) VALUES (?,?,?,?,2,?)",
                              {i / 1000, i, art, fec, alm});
                break;
            case 4:
                con->Ejecutar("INSERT INTO " + app->NombreTabla(34) +
                                  " (COD, LIN, ART, FEC, UNI, ALMO, ALMD) VALUES (?,?,?,?,1,?,?)",
                              {i / 1000, i, art, fec, alm, 1 + (alm % kAlmacenes)});
                break;
            }
        }
        con->Confirmar();
        for (int f : {45, 48, 26, 56, 58, 18, 70, 34}) app->AbrirFicheroAplicacion(f);
    }
};

// One company at a time is the application's current one; main lets it go
// before the program ends, while the database drivers are still there.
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

// The floor: one aggregate statement over the same lines, by warehouse.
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

class Informe : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) tiempos_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto t = [&](const std::string& n) {
            const auto it = tiempos_.find(n);
            return it == tiempos_.end() ? 0.0 : it->second;
        };
        for (const char* motor : {"SQLite", "Firebird"}) {
            const std::string m = motor;
            const double rutina = t("Existencias/" + m + "/100000"), suelo = t("Agregado/" + m + "/100000"),
                         pequeno = t("Existencias/" + m + "/10000");
            if (suelo > 0) std::printf("%-9s rutina/agregado a 100000 líneas: %.2fx\n", motor, rutina / suelo);
            if (pequeno > 0)
                std::printf("%-9s crecimiento 10000 -> 100000 líneas: %.2fx (lineal: 10x)\n", motor, rutina / pequeno);
            const double sueloPequeno = t("Agregado/" + m + "/10000");
            if (sueloPequeno > 0 && suelo > 0)
                std::printf("%-9s (diagnóstico) agregado: crecimiento 10000 -> 100000 líneas: %.2fx\n", motor,
                            suelo / sueloPequeno);
        }
    }

private:
    std::map<std::string, double> tiempos_;
};

}  // namespace

// In this order each company is built once: the floor at 10,000 lines runs
// on the routine's small company, between the routine's two runs.
BENCHMARK_CAPTURE(Existencias, SQLite, false)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Agregado, SQLite, false)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Existencias, SQLite, false)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Agregado, SQLite, false)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Existencias, Firebird, true)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Agregado, Firebird, true)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Existencias, Firebird, true)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Agregado, Firebird, true)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    actual.reset();
    benchmark::Shutdown();
    return 0;
}
