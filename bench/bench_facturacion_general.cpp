// The general invoicing run over 10,000 delivery notes of 2,000 customers
// (five notes each, one line each: 2,000 invoices with their receipts),
// beside the floor: one GROUP BY query summing the same notes by customer,
// work, payment method and discount. On desktop tables (SQLite) and
// embedded Firebird. Prints run/floor.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <iostream>
#include <memory>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "platform/db/Conexion.h"
#include "rules/ParametrosActual.h"
#include "sales/TF32.h"

using namespace vkt;

namespace {

constexpr int kClientes = 2000;
constexpr int kNotasCliente = 5;

double tiempoRun[2], tiempoSuelo[2];

double Segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool fb) : EmpresaBench(fb) {
        app->Moneda = MoEuros;
        for (int f : {4, 6, 9, 10, 12, 15, 17, 18, 19, 20, 28, 103, 110})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + app->NombreTabla(6) + " (COD, FP1) VALUES (1, 30)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(15) + " (COD, TIP, IVA) VALUES ('A', 2, '*')");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(15) + " (COD, SERFAC) VALUES ('AL', 'A')");
        int cod = 0;
        for (int c = 1; c <= kClientes; ++c) {
            con->Ejecutar("INSERT INTO " + app->NombreTabla(10) + " (COD, NOM) VALUES (?, 'Cliente')", {c});
            for (int n = 0; n < kNotasCliente; ++n) {
                ++cod;
                con->Ejecutar("INSERT INTO " + app->NombreTabla(17) +
                                  " (ANO, SER, COD, CLI, PAG, FEC, IMPBRU, IMPNET, TOTBAS, BIVA1, PIVA1, TOT) "
                                  "VALUES (2020, 'AL', ?, ?, 1, 20200110, 100, 100, 100, 100, 21, 121)",
                              {cod, c});
                con->Ejecutar("INSERT INTO " + app->NombreTabla(18) +
                                  " (ANO, SER, COD, LIN, ART, DES, CAN, PREBRU, PRENET, IMPBRU, TOT, IVA, FEC, CLI) "
                                  "VALUES (2020, 'AL', ?, 1, 1, 'Artículo', 1, 100, 100, 100, 100, 1, 20200110, ?)",
                              {cod, c});
            }
        }
        con->Confirmar();
    }
    void Limpiar() {
        con->Ejecutar("UPDATE " + app->NombreTabla(17) + " SET ANOFAC = 0, SERFAC = '', FAC = 0, BLOCK = ''");
        for (int f : {19, 20, 28}) con->Ejecutar("DELETE FROM " + app->NombreTabla(f));
    }
};

Empresa& EmpresaDe(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

void BM_Facturacion(benchmark::State& st, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    ParametrosActual() = RParametrosActual{};
    SeleccionFacturacion s;
    s.Ano = 2020;
    s.Serie = "A";
    s.FacturaInicial = 1;
    s.FechaFactura = 20200131;
    double total = 0;
    size_t facturas = 0;
    for (auto _ : st) {
        st.PauseTiming();
        e.Limpiar();
        st.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        facturas = GenerarFacturasGeneral(s).Listas.FacImprimir.size();
        total += Segundos(std::chrono::steady_clock::now() - t0);
    }
    if (facturas != size_t(kClientes)) st.SkipWithError("not one invoice per customer");
    tiempoRun[firebird] = total / double(st.iterations());
    st.counters["facturas"] = double(facturas);
}

void BM_Suelo(benchmark::State& st, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    const QString t17 = e.app->NombreTabla(17);
    double total = 0;
    for (auto _ : st) {
        const auto t0 = std::chrono::steady_clock::now();
        auto sumas = e.con->LeerFilas("SELECT CLI, OBR, PAG, PORDTO, SUM(IMPBRU), SUM(IMPNET), SUM(TOTBAS), SUM(BIVA1) "
                                      "FROM " + t17 + " WHERE SER = 'AL' AND COALESCE(BLOCK, '') IN ('', ' ') "
                                      "GROUP BY CLI, OBR, PAG, PORDTO");
        benchmark::DoNotOptimize(sumas.data());
        total += Segundos(std::chrono::steady_clock::now() - t0);
    }
    tiempoSuelo[firebird] = total / double(st.iterations());
}

BENCHMARK_CAPTURE(BM_Facturacion, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Suelo, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Facturacion, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Suelo, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // The run shows its progress window: widgets on the offscreen platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (int m = 0; m < 2; ++m)
        if (tiempoRun[m] > 0 && tiempoSuelo[m] > 0)
            std::cout << "general run over " << kClientes * kNotasCliente << " notes of " << kClientes
                      << " customers (" << (m ? "Firebird" : "SQLite") << "), run/floor ratio: "
                      << tiempoRun[m] / tiempoSuelo[m] << std::endl;
    bench::EmpresaActual<Empresa>().reset();
    benchmark::Shutdown();
    return 0;
}
