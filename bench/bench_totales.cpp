// Totals of a sales invoice of 1,000 lines in four VAT types, with customer
// discount, surcharge and eco-tax, recomputed with CalcularTotales, beside the
// same arithmetic on plain doubles (line sums, customer discount, four groups
// by rate, surcharge, rounding) and beside summing the lines' amounts alone;
// and the totals of a customer order of 1,000 lines (groups by base), beside
// the same arithmetic on plain doubles. Prints "factura/aritmetica ratio: X",
// "totales/suma ratio: S" and "pedido/aritmetica ratio: Y".
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "comun_bench.h"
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

// The order's settings: customer discount, surcharge, eco-tax in the base.
DatosTotales DatosPedido() {
    DatosTotales d;
    d.RegimenFiscal = 2;
    d.DescuentoCliente = 3.5;
    d.SiEcotasa = true;
    d.TipoEcotasa = 2;
    d.GruposPorBase = true;
    return d;
}

void BM_CalcularTotalesPedido(benchmark::State& state) {
    const std::vector<LineaTotales> lineas = Lineas();
    const DatosTotales d = DatosPedido();
    for (auto _ : state) {
        TotalesFactura t = CalcularTotales(lineas, d, Tasas);
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations() * kLineas);
}

// The same work with nothing around it: the sums, each line's base
// (customer discount, eco-tax in the base) into the group of its type, the
// groups by descending rate (invoices) or base (orders), the cent adjustment
// of the first group, VAT and surcharge quotas and the total.
void Aritmetica(benchmark::State& state, bool porBase) {
    const std::vector<LineaTotales> lineas = Lineas();
    const double dtoCliente = 3.5;
    const auto centimos = [](double x) { return std::round(x * 100) / 100; };
    const auto r4 = [](double x) { return std::round(x * 10000) / 10000; };
    for (auto _ : state) {
        double bruto = 0, dto = 0, eco = 0;
        std::array<double, 5> base{}, iva{}, rec{};
        for (const LineaTotales& l : lineas) {
            bruto += l.ImporteBruto;
            dto += l.ImporteDescuento;
            eco += l.Ecotasa;
            const double neto = l.ImporteBruto - l.ImporteDescuento;
            const int g = l.TipoIVA % 5;
            base[g] = r4(base[g] + r4(r4(neto - r4(neto * dtoCliente / 100)) + l.Ecotasa));
        }
        const double netoTotal = centimos(centimos(bruto) - centimos(dto) -
                                          centimos((centimos(bruto) - centimos(dto)) * dtoCliente / 100));
        std::array<double, 5> pi{}, pr{};
        std::array<int, 4> orden{1, 2, 3, 4};
        for (int g : orden) Tasas(g, 0, pi[g], pr[g]);
        const std::array<double, 5>& clave = porBase ? base : pi;
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 4; ++j)
                if (clave[orden[i]] < clave[orden[j]]) std::swap(orden[i], orden[j]);
        double suma = 0;
        for (int g : orden) suma += base[g];
        base[orden[0]] = centimos(base[orden[0]] + centimos(centimos(netoTotal + centimos(eco)) - centimos(suma)));
        double totalBase = 0, totalIVA = 0, totalRec = 0;
        for (int g : orden) {
            iva[g] = centimos(base[g] * pi[g] / 100);
            rec[g] = centimos(base[g] * pr[g] / 100);
            totalBase += centimos(base[g]);
            totalIVA += iva[g];
            totalRec += rec[g];
        }
        const double total = centimos(centimos(totalBase) + centimos(totalIVA) + centimos(totalRec));
        benchmark::DoNotOptimize(base);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kLineas);
}

BENCHMARK(BM_CalcularTotales)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Aritmetica, Factura, false)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SumaLineas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalcularTotalesPedido)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Aritmetica, Pedido, true)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    vkt::bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    if (const auto r = informe.Razon("BM_CalcularTotales", "Aritmetica/Factura"))
        std::cout << kLineas << " lines, factura/aritmetica ratio: " << *r << "\n";
    if (const auto r = informe.Razon("BM_CalcularTotales", "BM_SumaLineas"))
        std::cout << kLineas << " lines, totales/suma ratio: " << *r << "\n";
    if (const auto r = informe.Razon("BM_CalcularTotalesPedido", "Aritmetica/Pedido"))
        std::cout << kLineas << " order lines, pedido/aritmetica ratio: " << *r << "\n";
    benchmark::Shutdown();
    return informe.Salida();
}
