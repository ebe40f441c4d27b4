// The sales-by-product listing totalized by article over 10,000 delivery-
// note lines of 500 articles, on desktop tables, beside one grouped SUM
// statement giving the same units and amounts (the floor). Prints the ratio
// listing/statement.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "comun_bench.h"
#include "app/ChequeoFicheros.h"
#include "controls/Entrada.h"
#include "data/TablasMemoria.h"
#include "listings/TF25.h"
#include "platform/db/TablaMemoria.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

constexpr int kArticulos = 500;
constexpr int kLineas = 10000;

struct Empresa : bench::EmpresaBench {
    Empresa() : EmpresaBench(false) {
        app->Moneda = MoEuros;
        for (int f : {9, 17, 18})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        auto t = [this](int f) { return app->NombreTabla(f); };
        con->IniciarTransaccion();
        for (int a = 1; a <= kArticulos; ++a)
            con->Ejecutar("INSERT INTO " + t(9) + " (COD, NOM, FAM) VALUES (?, ?, ?)",
                          {a, QString("Articulo %1").arg(a), 1 + a % 7});
        for (int d = 0; d < kLineas / 10; ++d)
            con->Ejecutar("INSERT INTO " + t(17) + " (ANO, SER, COD, FEC, CLI, NOM) VALUES (2023, 'A', ?, ?, 7, 'Cliente')",
                          {d + 1, 20230101 + d % 28});
        for (int i = 0; i < kLineas; ++i)
            con->Ejecutar("INSERT INTO " + t(18) +
                              " (ANO, SER, COD, LIN, ART, FEC, CLI, DES, CAN, PREBRU, TOT) VALUES (2023, 'A', ?, ?, ?, ?, 7, "
                              "'linea', ?, 2.5, ?)",
                          {i / 10 + 1, i % 10 + 1, 1 + (i * 7919) % kArticulos, 20230101 + (i / 10) % 28, 1 + i % 4,
                           (1 + i % 4) * 2.5});
        con->Confirmar();
    }
};

std::unique_ptr<Empresa>& Actual() {
    static std::unique_ptr<Empresa> e;
    return e;
}
// Built on first use, before the caller's timed loop starts, and shared by both benchmarks.
Empresa& LaEmpresa() {
    if (!Actual()) Actual() = std::make_unique<Empresa>();
    return *Actual();
}

using Cifras = std::map<int, std::pair<double, double>>;

// Fills a new memory table and gathers its rows by article; a second row for an article would
// replace the first, not add to it.
Cifras Listado(TF25& f) {
    auto tabla = CrearTablaMemoria(QString(), QString::fromLatin1(TF25::kEspecificacion));
    tabla->CrearTabla();
    f.Llenar(*tabla, true);
    Cifras r;
    for (tabla->First(); !tabla->Eof(); tabla->Next())
        r[tabla->Valor("ART").toInt()] = {tabla->Valor("CAN").toDouble(), tabla->Valor("TOT").toDouble()};
    return r;
}

// Totals are rounded to cents so that the remains of adding doubles don't count as a difference
// from the listing. Article 47 gives 20 * 3 = 60 units and 150.00.
Cifras Agregado(Empresa& em) {
    Cifras r;
    for (const QVariantList& f :
         em.con->LeerFilas("SELECT ART, SUM(CAN), SUM(TOT) FROM " + em.app->NombreTabla(18) + " WHERE ART <> 0 GROUP BY ART"))
        r[f[0].toInt()] = {f[1].toDouble(), std::round(f[2].toDouble() * 100) / 100};
    return r;
}

void VentasPorProducto(benchmark::State& st) {
    Empresa& em = LaEmpresa();
    ParametrosActual() = RParametrosActual{};
    TF25 f;
    f.TipoListado->SetVe(3);
    f.TipoListadoSalidaconCambio();
    // Tipo is set after the handler of the list type has run, so whatever that handler does to the
    // form can't undo this choice.
    f.Tipo->SetVe(2);
    f.TipoSalidaconCambio();
    Cifras c;
    for (auto _ : st) c = Listado(f);
    // The same figures as the statement, article by article.
    const Cifras a = Agregado(em);
    // Starts at 1 when the sizes differ, which catches an article found only in the listing, one
    // that the loop over the statement's figures can't see. A single article missing from the
    // listing therefore counts 2; full agreement is 0.
    int distintas = int(a.size() != c.size());
    for (const auto& [art, v] : a) {
        const auto it = c.find(art);
        // The missing article is tested first, since the end iterator can't be read.
        if (it == c.end() || std::abs(it->second.first - v.first) > 1e-6 || std::abs(it->second.second - v.second) > 1e-6)
            ++distintas;
    }
    st.counters["distintas"] = distintas;
}

// Times the building of the map too, as the listing's side does.
void AgregadoSuma(benchmark::State& st) {
    Empresa& em = LaEmpresa();
    for (auto _ : st) benchmark::DoNotOptimize(Agregado(em));
}

}  // namespace

BENCHMARK(VentasPorProducto)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AgregadoSuma)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    if (auto r = informe.Razon("VentasPorProducto", "AgregadoSuma"))
        std::printf("listado/agregado a %d líneas: %.2fx\n", kLineas, *r);
    benchmark::Shutdown();
    // The company sits in a function static and would otherwise be destroyed after main returns,
    // when qapp is already gone.
    Actual().reset();
    return informe.Salida();
}
