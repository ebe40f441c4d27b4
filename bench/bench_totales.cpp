// Totals of a sales invoice of 1,000 lines in four VAT types, with customer
// discount, surcharge and eco-tax, recomputed with CalcularTotales, beside
// summing the same lines' amounts in a plain loop (the floor). Prints
// "totales/suma ratio: X".
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "sales/TotalesFactura.h"

using namespace vkt;

namespace {

constexpr int kLineas = 1000;

std::vector<LineaTotales> Lineas() {
    std::vector<LineaTotales> r;
    for (int i = 0; i < kLineas; ++i)
        r.push_back({10.0 + i * 0.37, (i % 7) * 0.11, (i % 3) * 0.05, 1 + i % 4});
    return r;
}

void Tasas(int tipo, int, double& iva, double& rec) {
    static const double tipos[] = {0, 21, 10, 4, 0};
    iva = tipos[tipo % 5];
    rec = iva / 4;
}

void BM_CalcularTotales(benchmark::State& state) {
    const std::vector<LineaTotales> lineas = Lineas();
    DatosTotales d;
    d.RegimenFiscal = 2;
    d.DescuentoCliente = 3.5;
    d.SiEcotasa = true;
    d.TipoEcotasa = 2;
    for (auto _ : state) {
        TotalesFactura t = CalcularTotales(lineas, d, Tasas);
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_SumaLineas(benchmark::State& state) {
    const std::vector<LineaTotales> lineas = Lineas();
    for (auto _ : state) {
        double bruto = 0, dto = 0, eco = 0;
        for (const LineaTotales& l : lineas) {
            bruto += l.ImporteBruto;
            dto += l.ImporteDescuento;
            eco += l.Ecotasa;
        }
        benchmark::DoNotOptimize(bruto);
        benchmark::DoNotOptimize(dto);
        benchmark::DoNotOptimize(eco);
    }
    state.SetItemsProcessed(state.iterations() * kLineas);
}

BENCHMARK(BM_CalcularTotales)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SumaLineas)->Unit(benchmark::kMicrosecond);

class Informe : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) tiempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> tiempos;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    const auto a = informe.tiempos.find("BM_CalcularTotales"), b = informe.tiempos.find("BM_SumaLineas");
    if (a != informe.tiempos.end() && b != informe.tiempos.end() && b->second > 0)
        std::cout << kLineas << " lines, totales/suma ratio: " << a->second / b->second << "\n";
    benchmark::Shutdown();
    return 0;
}
