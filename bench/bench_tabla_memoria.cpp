// 100,000 rows inserted into the in-memory table and then found by key, beside
// the same work on a std::map of the same rows (key -> row). The program
// prints the ratio of each pair at the end, from the medians of the
// repetitions: "tabla/std::map ratio: X".

#include "data/TablasMemoria.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <iostream>
#include <map>
#include <random>

#include "comun_bench.h"

using namespace vkt;

namespace {

// Measures storing and finding rows in the in-memory table against a std::map holding equal
// values. Datos supplies the same shuffled keys and names to all the benchmarks; TablaLlena and
// MapaLleno build the two containers from them, inside the timed loop for insertion and ahead of
// it for the searches. main then divides each table result by its map counterpart, and both kinds
// of table search share one map search.
constexpr int kFilas = 100000;

struct Filas {
    std::vector<int> claves;  // in a shuffled order
    std::vector<QString> nombres;
    std::vector<int> busqueda;  // the keys in another shuffled order

    Filas() {
        std::mt19937 azar(20240517);
        // Keys run 3, 10, 17 and so on up to 699996 without repeats, so each one identifies a
        // single row. The fixed seed gives the same orders on every run with the same standard
        // library.
        for (int i = 0; i < kFilas; ++i) claves.push_back(i * 7 + 3);
        std::shuffle(claves.begin(), claves.end(), azar);
        // Built after the shuffle, so that nombres[i] belongs to claves[i].
        for (int i = 0; i < kFilas; ++i) nombres.push_back(QStringLiteral("Nombre del registro %1").arg(claves[size_t(i)]));
        busqueda = claves;
        std::shuffle(busqueda.begin(), busqueda.end(), azar);
    }
};

// The rows are made on the first call. The insertion benchmarks call this before their loops, or
// the first iteration would also pay for the shuffles.
const Filas& Datos() {
    static const Filas f;
    return f;
}

std::unique_ptr<db::TTablaMemoria> TablaLlena() {
    const Filas& d = Datos();
    auto t = CrearTablaMemoria(QString(), QStringLiteral("I_COD*,S60_NOM,R_IMP"));
    t->Open();
    for (int i = 0; i < kFilas; ++i) {
        t->Append();
        // Positions follow the specification: 0 is the key, 1 the name and 2 the amount, so i = 3
        // stores 0.75.
        t->SetValor(0, d.claves[size_t(i)]);
        t->SetValor(1, d.nombres[size_t(i)]);
        t->SetValor(2, double(i) / 4);
        t->Post();
    }
    return t;
}

using Mapa = std::map<int, std::vector<QVariant>>;

Mapa MapaLleno() {
    const Filas& d = Datos();
    Mapa m;
    for (int i = 0; i < kFilas; ++i) {
        std::vector<QVariant> fila{QVariant(d.claves[size_t(i)]), QVariant(d.nombres[size_t(i)]), QVariant(double(i) / 4)};
        // emplace refuses a repeated key; stopping here keeps a map with fewer than kFilas rows
        // from being measured.
        if (!m.emplace(d.claves[size_t(i)], std::move(fila)).second) std::abort();
    }
    return m;
}

void BM_Insertar_Tabla(benchmark::State& state) {
    Datos();
    for (auto _ : state) {
        auto t = TablaLlena();
        benchmark::DoNotOptimize(t.get());
        state.PauseTiming();
        // Freed by hand while the clock is stopped: left to the end of the scope, the destructor
        // would run after ResumeTiming and be counted.
        t.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_Insertar_Mapa(benchmark::State& state) {
    Datos();
    for (auto _ : state) {
        auto m = std::make_unique<Mapa>(MapaLleno());
        benchmark::DoNotOptimize(m.get());
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_BuscarClave_Tabla(benchmark::State& state) {
    auto t = TablaLlena();
    const auto& claves = Datos().busqueda;
    for (auto _ : state) {
        // The sum needs 64 bits, as the keys add up to 34,999,950,000.
        qint64 suma = 0;
        for (int c : claves) {
            // FindKey moves the table to the row that Valor then reads. Every key searched was
            // inserted, so a miss ends the program.
            if (!t->FindKey({c})) std::abort();
            suma += t->Valor(0).toInt();
        }
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_BuscarLocate_Tabla(benchmark::State& state) {
    auto t = TablaLlena();
    const auto& claves = Datos().busqueda;
    // Made once outside the loop, so building the list of field names is not timed.
    const QStringList campos{QStringLiteral("COD")};
    for (auto _ : state) {
        qint64 suma = 0;
        for (int c : claves) {
            if (!t->Locate(campos, {c})) std::abort();
            suma += t->Valor(0).toInt();
        }
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_Buscar_Mapa(benchmark::State& state) {
    const Mapa m = MapaLleno();
    const auto& claves = Datos().busqueda;
    for (auto _ : state) {
        qint64 suma = 0;
        for (int c : claves) {
            const auto it = m.find(c);
            if (it == m.end()) std::abort();
            suma += it->second[0].toInt();
        }
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * kFilas);
}

BENCHMARK(BM_Insertar_Tabla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insertar_Mapa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscarClave_Tabla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscarLocate_Tabla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Buscar_Mapa)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Ejecutar<QCoreApplication>(argc, argv, [](const bench::Informe& informe) {
        auto ratio = [&](const char* que, const std::string& tabla, const std::string& mapa) {
            // Nothing is printed when Razon yields no value. The names passed below must match the
            // registered functions exactly.
            if (const auto r = informe.Razon(tabla, mapa))
                std::cout << que << " " << kFilas << " rows, tabla/std::map ratio: " << *r << "\n";
        };
        ratio("insert", "BM_Insertar_Tabla", "BM_Insertar_Mapa");
        ratio("FindKey", "BM_BuscarClave_Tabla", "BM_Buscar_Mapa");
        ratio("Locate", "BM_BuscarLocate_Tabla", "BM_Buscar_Mapa");
    });
}
