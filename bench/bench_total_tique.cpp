// The totals of a till ticket of 500 lines in four VAT types, with customer,
// card and points discounts, recomputed with CalcularTotalTPV, beside summing
// the same lines' amounts in a plain loop. Prints "tique/suma ratio: X".
#include <benchmark/benchmark.h>

#include <iostream>
#include <vector>

#include "comun_bench.h"
#include "pos/CalculosTPV.h"

using namespace vkt;

namespace {

// Prepares one fixed ticket and times two passes over it: the full calculation of its totals and a
// bare sum of five line amounts. Lineas works out each line's amounts beforehand, outside the
// timed loops, and both benchmarks start from equal copies. main runs them and divides one time by
// the other.
constexpr int kLineas = 500;

std::vector<LineaTPV> Lineas() {
    static const double tipos[] = {21, 10, 4, 5};
    std::vector<LineaTPV> r;
    for (int i = 0; i < kLineas; ++i) {
        LineaTPV l;
        // The type code and the rate advance together: i = 6 gives type 3 at 4 %, quantity 1,
        // price 2.28 and a 2.5 % discount.
        l.IVA = 1 + i % 4;
        l.CAN = 1 + i % 3;
        l.PVP = 1.5 + i * 0.13;
        l.PORDTO = (i % 5) * 2.5;
        CalcularLineaTPV(l, tipos[i % 4], false);
        r.push_back(l);
    }
    return r;
}

// Index 0 is a zero rate, so types 1 to 4 get the rates Lineas used for them; the two tables must
// be changed together. The type must not be negative.
double PorIVA(int tipo) {
    static const double tipos[] = {0, 21, 10, 4, 5};
    return tipos[tipo % 5];
}

void BM_CalcularTotalTPV(benchmark::State& state) {
    const std::vector<LineaTPV> lineas = Lineas();
    DatosTotalTPV d;
    d.PORDTO = 3;
    d.DTOTAR = 5;
    d.IMPPUN = 2.5;
    d.PorIVA = PorIVA;
    for (auto _ : state) {
        TotalesTPV t = CalcularTotalTPV(lineas, d);
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_SumaLineas(benchmark::State& state) {
    const std::vector<LineaTPV> lineas = Lineas();
    for (auto _ : state) {
        double netlin = 0, bruto = 0, dto = 0, eco = 0, base = 0;
        for (const LineaTPV& l : lineas) {
            netlin += l.NETLIN;
            bruto += l.IMPBRU;
            dto += l.IMPDTO;
            eco += l.ECOTAS;
            base += l.TOT;
        }
        // Each sum is handed over separately, since the compiler could drop the additions of one
        // that nobody reads.
        benchmark::DoNotOptimize(netlin);
        benchmark::DoNotOptimize(bruto);
        benchmark::DoNotOptimize(dto);
        benchmark::DoNotOptimize(eco);
        benchmark::DoNotOptimize(base);
    }
    state.SetItemsProcessed(state.iterations() * kLineas);
}

BENCHMARK(BM_CalcularTotalTPV)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SumaLineas)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the library's own options, so anything left over ends the
    // program before measuring.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    vkt::bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    if (const auto r = informe.Razon("BM_CalcularTotalTPV", "BM_SumaLineas"))
        std::cout << kLineas << " lines, tique/suma ratio: " << *r << "\n";
    benchmark::Shutdown();
    return informe.Salida();
}
