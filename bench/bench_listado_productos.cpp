// The product listing with stock and yearly sales over 20,000 articles, on
// desktop tables, beside one GROUP BY statement giving the same stock and
// units per year (the floor). Prints the ratio listing/statement at 200,000
// movement and sales lines, and the growth of the listing from 20,000 to
// 200,000 lines (10x lines: linear is 10x time, the articles staying 20,000).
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
#include "masters/TF172.h"
#include "platform/db/TablaMemoria.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

constexpr int kArticulos = 20000;

struct Empresa : bench::EmpresaBench {
    int lineas;
    explicit Empresa(int n) : EmpresaBench(false), lineas(n) {
        for (int f : {9, 45, 48, 26, 56, 58, 18, 20, 408, 70, 34})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        auto t = [this](int f) { return app->NombreTabla(f); };
        con->IniciarTransaccion();
        for (int a = 1; a <= 3; ++a) con->Ejecutar("INSERT INTO " + t(45) + " (COD) VALUES (?)", {a});
        for (int a = 1; a <= kArticulos; ++a)
            con->Ejecutar("INSERT INTO " + t(9) + " (COD, NOM) VALUES (?, ?)", {a, QString("Articulo %1").arg(a)});
        for (int i = 0; i < n; ++i) {
            const int art = 1 + (i * 7919) % kArticulos, alm = 1 + i % 3, fec = 20230101 + (i % 28);
            switch (i % 5) {
            case 0:
                con->Ejecutar("INSERT INTO " + t(26) + " (ANO, SER, COD, LIN, ART, FEC, ALM, CAN) VALUES (2023,'A',?,?,?,?,?,3)",
                              {i / 1000, i, art, fec, alm});
                break;
            case 1:
            case 2:
                con->Ejecutar("INSERT INTO " + t(18) +
                                  " (ANO, SER, COD, LIN, ART, FEC, CAN, ALM) VALUES (?,'A',?,?,?,?,0.4,?)",
                              {2022 + i % 2, i / 1000, i, art, fec, alm});
                break;
            case 3:
                con->Ejecutar("INSERT INTO " + t(56) + " (COD, LIN, ART, FEC, UNI, ALM) VALUES (?,?,?,?,2,?)",
                              {i / 1000, i, art, fec, alm});
                break;
            case 4:
                con->Ejecutar("INSERT INTO " + t(34) + " (COD, LIN, ART, FEC, UNI, ALMO, ALMD) VALUES (?,?,?,?,1,?,?)",
                              {i / 1000, i, art, fec, alm, 1 + alm % 3});
                break;
            }
        }
        con->Confirmar();
    }
};

// The company of the runs; freed before the application object goes.
std::unique_ptr<Empresa>& Actual() {
    static std::unique_ptr<Empresa> e;
    return e;
}

Empresa& EmpresaDe(int lineas) {
    std::unique_ptr<Empresa>& actual = Actual();
    if (!actual || actual->lineas != lineas) {
        actual.reset();
        actual = std::make_unique<Empresa>(lineas);
    }
    return *actual;
}

// Stock and units of 2022 and 2023 by article.
using Cifras = std::map<int, std::array<double, 3>>;

Cifras Listado(TF172& f) {
    auto tabla = CrearTablaMemoria(QString(), kEspecificacion172);
    tabla->Open();
    f.GenerarDatosListado(*tabla, {2022, 2023});
    Cifras r;
    for (tabla->First(); !tabla->Eof(); tabla->Next())
        r[tabla->Entero("COD")] = {tabla->Real("EXI"), tabla->Real("ANO1"), tabla->Real("ANO2")};
    return r;
}

Cifras Agregado(Empresa& em) {
    auto t = [&](int f) { return em.app->NombreTabla(f); };
    Cifras r;
    for (const QVariantList& f : em.con->LeerFilas(
             "SELECT ART, SUM(Q) FROM (SELECT ART, CAN AS Q FROM " + t(26) + " UNION ALL SELECT ART, UNI FROM " + t(56) +
             " UNION ALL SELECT ART, -CAN FROM " + t(18) + ") X GROUP BY ART"))
        r[f[0].toInt()][0] = std::round(f[1].toDouble() * 100) / 100;
    for (const QVariantList& f : em.con->LeerFilas("SELECT ART, ANO, SUM(CAN) FROM " + t(18) + " GROUP BY ART, ANO"))
        r[f[0].toInt()][f[1].toInt() == 2022 ? 1 : 2] = std::round(f[2].toDouble());
    return r;
}

void ListadoProductos(benchmark::State& st) {
    Empresa& em = EmpresaDe(int(st.range(0)));
    ParametrosActual() = RParametrosActual{};
    TF172 f;
    f.Incluir->SetVe(3);
    Cifras c;
    for (auto _ : st) c = Listado(f);
    // The same figures as the statement, for every article with movements.
    const Cifras a = Agregado(em);
    int distintas = 0;
    for (const auto& [art, v] : a) {
        const auto it = c.find(art);
        if (it == c.end() || std::abs(it->second[0] - v[0]) > 1e-6 || it->second[1] != v[1] || it->second[2] != v[2])
            ++distintas;
    }
    st.counters["distintas"] = distintas;
}

void AgregadoGroupBy(benchmark::State& st) {
    Empresa& em = EmpresaDe(int(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(Agregado(em));
}

}  // namespace

BENCHMARK(ListadoProductos)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AgregadoGroupBy)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    if (auto r = informe.Razon("ListadoProductos/200000", "AgregadoGroupBy/200000"))
        std::printf("listado/agregado a 200000 líneas: %.2fx\n", *r);
    if (auto r = informe.Razon("ListadoProductos/200000", "ListadoProductos/20000"))
        std::printf("crecimiento 20000 -> 200000 líneas: %.2fx (lineal: 10x)\n", *r);
    benchmark::Shutdown();
    Actual().reset();
    return 0;
}
