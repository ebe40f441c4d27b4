// The product listing with stock and yearly sales over 20,000 articles, on
// desktop tables, beside one GROUP BY statement giving the same stock and
// units per year (the floor). Prints the ratio listing/statement at 200,000
// movement and sales lines, and the growth of the listing from 20,000 to
// 200,000 lines (10x lines: linear is 10x time, the articles staying 20,000).
// Then the stock at a date of the listings over 10,000 articles and 200,000
// movement lines (every article asked in turn) beside one grouped SUM per
// source, and the sales by product and customer over 20,000 sales lines,
// each line valued at its date, beside one grouped SUM of the lines.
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
#include "listings/TF80.h"
#include "masters/TF172.h"
#include "controls/EntradaConsulta.h"
#include "rules/CalculoExistencias.h"
#include "platform/db/TablaMemoria.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

// Times each listing against plain SQL over the same rows and, outside the timed loop, puts the
// disagreement between the two in a counter, distintas, which is 0 when they match. The companies
// live in function statics and the accessors free earlier ones, so the cost of a run depends on
// the order in which the benchmarks are registered. Rows come from arithmetic on the line number,
// so each run fills the same data. main turns the gathered times into ratios and then frees the
// companies.
constexpr int kArticulos = 20000;

struct Empresa : bench::EmpresaBench {
    // The size the tables were filled with; EmpresaDe compares it with the size asked for to
    // decide whether this company can be reused.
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
        // 7919 shares no factor with 20,000, so 20,000 consecutive lines touch every article once:
        // one line each at 20,000 lines, ten at 200,000. The product i * 7919 fits a 32-bit int up
        // to about 271,000 lines, which bounds the sizes that can be passed here.
        for (int i = 0; i < n; ++i) {
            const int art = 1 + (i * 7919) % kArticulos, alm = 1 + i % 3, fec = 20230101 + (i % 28);
            switch (i % 5) {
            case 0:
                con->Ejecutar("INSERT INTO " + t(26) + " (ANO, SER, COD, LIN, ART, FEC, ALM, CAN) VALUES (2023,'A',?,?,?,?,?,3)",
                              {i / 1000, i, art, fec, alm});
                break;
            case 1:
            case 2:
                // ANO alternates between 2022 and 2023 while FEC stays in January 2023, so the
                // yearly units have to be grouped by ANO. Ten lines of 0.4 add up to 4 units, and
                // a single one rounds to 0.
                con->Ejecutar("INSERT INTO " + t(18) +
                                  " (ANO, SER, COD, LIN, ART, FEC, CAN, ALM) VALUES (?,'A',?,?,?,?,0.4,?)",
                              {2022 + i % 2, i / 1000, i, art, fec, alm});
                break;
            case 3:
                con->Ejecutar("INSERT INTO " + t(56) + " (COD, LIN, ART, FEC, UNI, ALM) VALUES (?,?,?,?,2,?)",
                              {i / 1000, i, art, fec, alm});
                break;
            case 4:
                // The destination is the next warehouse in the ring 1, 2, 3, 1, so it always
                // differs from the origin and a transfer leaves the article's total unchanged.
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

// Keeps one company at a time and rebuilds it only when the size changes. A reference obtained
// earlier dangles after a call with another size.
Empresa& EmpresaDe(int lineas) {
    std::unique_ptr<Empresa>& actual = Actual();
    if (!actual || actual->lineas != lineas) {
        // Frees the old company before the new one is constructed; the assignment alone would
        // build the second while the first was still alive.
        actual.reset();
        actual = std::make_unique<Empresa>(lineas);
    }
    return *actual;
}

// Stock and units of 2022 and 2023 by article.
using Cifras = std::map<int, std::array<double, 3>>;

// Fills a new memory table on each call, so creating it and copying its rows into the map are part
// of the measured time. ANO1 and ANO2 follow the order of the years passed, 2022 and then 2023.
Cifras Listado(TF172& f) {
    auto tabla = CrearTablaMemoria(QString(), kEspecificacion172);
    tabla->Open();
    f.GenerarDatosListado(*tabla, {2022, 2023});
    Cifras r;
    for (tabla->First(); !tabla->Eof(); tabla->Next())
        r[tabla->Entero("COD")] = {tabla->Real("EXI"), tabla->Real("ANO1"), tabla->Real("ANO2")};
    return r;
}

// Gives the same shape of result as Listado with two statements. Transfers are left out of the
// union because over all warehouses they cancel. Stock is rounded to two decimals and units to
// whole numbers, which matters because ListadoProductos compares the units exactly.
Cifras Agregado(Empresa& em) {
    auto t = [&](int f) { return em.app->NombreTabla(f); };
    Cifras r;
    for (const QVariantList& f : em.con->LeerFilas(
             "SELECT ART, SUM(Q) FROM (SELECT ART, CAN AS Q FROM " + t(26) + " UNION ALL SELECT ART, UNI FROM " + t(56) +
             " UNION ALL SELECT ART, -CAN FROM " + t(18) + ") X GROUP BY ART"))
        r[f[0].toInt()][0] = std::round(f[1].toDouble() * 100) / 100;
    // An article missing from the first statement would start here with zeros, since the map
    // value-initializes a new entry.
    for (const QVariantList& f : em.con->LeerFilas("SELECT ART, ANO, SUM(CAN) FROM " + t(18) + " GROUP BY ART, ANO"))
        r[f[0].toInt()][f[1].toInt() == 2022 ? 1 : 2] = std::round(f[2].toDouble());
    return r;
}

// The company must exist before the form is built and the parameters go back to their defaults, so
// that nothing set by an earlier run changes the figures. Only the loop is timed; the check below
// it uses the result of the last pass.
void ListadoProductos(benchmark::State& st) {
    Empresa& em = EmpresaDe(int(st.range(0)));
    ParametrosActual() = RParametrosActual{};
    TF172 f;
    f.Incluir->SetVe(3);
    Cifras c;
    for (auto _ : st) c = Listado(f);
    // The same figures as the statement, for every article with movements.
    const Cifras a = Agregado(em);
    // Stock gets a tolerance of 1e-6 because it is a sum of fractions, while units must be equal.
    // An article that the statement has and the listing lacks also counts as different.
    int distintas = 0;
    for (const auto& [art, v] : a) {
        const auto it = c.find(art);
        if (it == c.end() || std::abs(it->second[0] - v[0]) > 1e-6 || it->second[1] != v[1] || it->second[2] != v[2])
            ++distintas;
    }
    st.counters["distintas"] = distintas;
}

// Building the map is timed here too, as it is in Listado, so both sides of the ratio pay for it.
void AgregadoGroupBy(benchmark::State& st) {
    Empresa& em = EmpresaDe(int(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(Agregado(em));
}


// ---- the stock engine ----

constexpr int kArticulosMotor = 10000, kLineasMotor = 200000;

// Every article starts with a count of 5 units on 20221231, before the first movement line. That
// is what lets a plain sum of count and movements stand as the stock at the date; a line dated
// before the count would break the comparison.
struct EmpresaMotor : bench::EmpresaBench {
    EmpresaMotor() : EmpresaBench(false) {
        for (int f : {9, 45, 47, 48, 26, 56, 58, 18, 408, 70, 34})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        auto t = [this](int f) { return app->NombreTabla(f); };
        con->IniciarTransaccion();
        for (int a = 1; a <= 3; ++a) con->Ejecutar("INSERT INTO " + t(45) + " (COD) VALUES (?)", {a});
        for (int a = 1; a <= kArticulosMotor; ++a) {
            con->Ejecutar("INSERT INTO " + t(9) + " (COD, NOM) VALUES (?, ?)", {a, QString("Articulo %1").arg(a)});
            // A count before every movement, in one warehouse.
            con->Ejecutar("INSERT INTO " + t(48) + " (COD, NUM, LIN, ART, ALM, FEC, UNI) VALUES (1, 1, ?, ?, ?, 20221231, 5)",
                          {a, a, 1 + a % 3});
        }
        for (int i = 0; i < kLineasMotor; ++i) {
            // The same scheme as in Empresa with 10,000 articles: 20 lines for each, all of one
            // kind, spread over the three warehouses because 10,000 is not a multiple of 3.
            const int art = 1 + (i * 7919) % kArticulosMotor, alm = 1 + i % 3, fec = 20230101 + (i % 28);
            switch (i % 5) {
            case 0:
                con->Ejecutar("INSERT INTO " + t(26) + " (ANO, SER, COD, LIN, ART, FEC, ALM, CAN) VALUES (2023,'A',?,?,?,?,?,3)",
                              {i / 1000, i, art, fec, alm});
                break;
            case 1:
                con->Ejecutar("INSERT INTO " + t(18) + " (ANO, SER, COD, LIN, ART, FEC, CAN, ALM) VALUES (2023,'A',?,?,?,?,0.4,?)",
                              {i / 1000, i, art, fec, alm});
                break;
            case 2:
                con->Ejecutar("INSERT INTO " + t(58) + " (COD, LIN, ART, FEC, UNI, ALM) VALUES (?,?,?,?,1,?)",
                              {i / 1000, i, art, fec, alm});
                break;
            case 3:
                con->Ejecutar("INSERT INTO " + t(56) + " (COD, LIN, ART, FEC, UNI, ALM) VALUES (?,?,?,?,2,?)",
                              {i / 1000, i, art, fec, alm});
                break;
            case 4:
                con->Ejecutar("INSERT INTO " + t(34) + " (COD, LIN, ART, FEC, UNI, ALMO, ALMD) VALUES (?,?,?,?,1.5,?,?)",
                              {i / 1000, i, art, fec, alm, 1 + alm % 3});
                break;
            }
        }
        con->Confirmar();
    }
};

std::unique_ptr<EmpresaMotor>& ActualMotor() {
    static std::unique_ptr<EmpresaMotor> e;
    return e;
}
// Frees the product listing's company first, so the two large sets of tables are not held
// together.
EmpresaMotor& LaEmpresaMotor() {
    Actual().reset();
    if (!ActualMotor()) ActualMotor() = std::make_unique<EmpresaMotor>();
    return *ActualMotor();
}

// Stock per article and warehouse (1..3).
using Stocks = std::map<int, std::array<double, 3>>;

// Asks the stock engine for each article in turn, then recomputes the figures with grouped sums
// outside the timing. Opening and closing the engine's queries happens inside the loop, so it is
// part of the cost.
void MotorExistencias(benchmark::State& st) {
    EmpresaMotor& em = LaEmpresaMotor();
    ParametrosActual() = RParametrosActual{};
    Stocks r;
    long long consultas = 0;
    for (auto _ : st) {
        TCalculoExistencias c;
        FiltrosExistencias f;
        // Later than the last generated line, 20230128, so every movement enters the stock and the
        // sums need no date condition.
        f.Fecha = 20231231;
        f.DecimalesInventario = f.DecimalesMovimientos = 2;
        f.DecimalesTraspasos = 4;
        f.OrdenGeneracion = true;
        c.AbrirConsultasExistencias(f);
        // The list must hold warehouses 1, 2 and 3 in that order, because positions 0 to 2 are
        // compared with ALM - 1 below. It is reused for all articles, so its figures are copied
        // out before the next call.
        std::vector<TExistenciasListado> lista = AlmacenesListado(0, 0, 0);
        for (int a = 1; a <= kArticulosMotor; ++a) {
            c.CalcularExistenciasArticulo(a, lista);
            r[a] = {lista[0].Exi, lista[1].Exi, lista[2].Exi};
        }
        // Read before the queries are closed, while the engine still has them open.
        consultas = c.ConsultasAbiertas();
        c.CerrarConsultasExistencias();
    }
    // The floor's figures, warehouse by warehouse.
    auto t = [&](int f) { return em.app->NombreTabla(f); };
    Stocks s;
    // Each source carries the sign of its effect on stock. Transfers appear twice, subtracted at
    // ALMO and added at ALMD.
    const std::pair<QString, double> fuentes[] = {
        {"SELECT ART, ALM, SUM(UNI) FROM " + t(48) + " GROUP BY ART, ALM", 1},
        {"SELECT ART, ALM, SUM(CAN) FROM " + t(26) + " GROUP BY ART, ALM", 1},
        {"SELECT ART, ALM, SUM(UNI) FROM " + t(56) + " GROUP BY ART, ALM", 1},
        {"SELECT ART, ALM, SUM(CAN) FROM " + t(18) + " GROUP BY ART, ALM", -1},
        {"SELECT ART, ALM, SUM(UNI) FROM " + t(58) + " GROUP BY ART, ALM", -1},
        {"SELECT ART, ALMO, SUM(UNI) FROM " + t(34) + " GROUP BY ART, ALMO", -1},
        {"SELECT ART, ALMD, SUM(UNI) FROM " + t(34) + " GROUP BY ART, ALMD", 1}};
    // The warehouse code minus one indexes an array of three, so the generated codes must stay
    // within 1 to 3.
    for (const auto& [sql, signo] : fuentes)
        for (const QVariantList& f : em.con->LeerFilas(sql)) s[f[0].toInt()][size_t(f[1].toInt() - 1)] += signo * f[2].toDouble();
    int distintas = 0;
    for (const auto& [art, v] : s)
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(r[art][k] - v[k]) > 1e-6) {
                // Counts articles, not warehouses: the first difference ends the inner loop.
                ++distintas;
                break;
            }
    st.counters["distintas"] = distintas;
    st.counters["consultas"] = double(consultas);
}

// Repeats the sources and signs of MotorExistencias. The two lists have to change together, or the
// floor would no longer measure the figures being checked.
void SumaPorFuente(benchmark::State& st) {
    EmpresaMotor& em = LaEmpresaMotor();
    auto t = [&](int f) { return em.app->NombreTabla(f); };
    for (auto _ : st) {
        Stocks s;
        for (const auto& [sql, signo] : std::initializer_list<std::pair<QString, double>>{
                 {"SELECT ART, ALM, SUM(UNI) FROM " + t(48) + " GROUP BY ART, ALM", 1},
                 {"SELECT ART, ALM, SUM(CAN) FROM " + t(26) + " GROUP BY ART, ALM", 1},
                 {"SELECT ART, ALM, SUM(UNI) FROM " + t(56) + " GROUP BY ART, ALM", 1},
                 {"SELECT ART, ALM, SUM(CAN) FROM " + t(18) + " GROUP BY ART, ALM", -1},
                 {"SELECT ART, ALM, SUM(UNI) FROM " + t(58) + " GROUP BY ART, ALM", -1},
                 {"SELECT ART, ALMO, SUM(UNI) FROM " + t(34) + " GROUP BY ART, ALMO", -1},
                 {"SELECT ART, ALMD, SUM(UNI) FROM " + t(34) + " GROUP BY ART, ALMD", 1}})
            for (const QVariantList& f : em.con->LeerFilas(sql))
                s[f[0].toInt()][size_t(f[1].toInt() - 1)] += signo * f[2].toDouble();
        benchmark::DoNotOptimize(s);
    }
}

// ---- sales by product and customer ----

constexpr int kArticulosVentas = 2000, kLineasVentas = 20000;

// Gives each article a count of 5 units at 1.5 and purchases of 10 units at 2 on 20230105 and at 3
// on 20230115, so its cost depends on the date of the sale.
struct EmpresaVentas : bench::EmpresaBench {
    EmpresaVentas() : EmpresaBench(false) {
        app->Moneda = MoEuros;
        for (int f : {9, 10, 12, 13, 15, 17, 18, 26, 47, 48})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        auto t = [this](int f) { return app->NombreTabla(f); };
        con->IniciarTransaccion();
        for (int a = 1; a <= kArticulosVentas; ++a) {
            con->Ejecutar("INSERT INTO " + t(9) + " (COD, NOM, FAM) VALUES (?, ?, ?)", {a, QString("Articulo %1").arg(a), 1 + a % 7});
            // Two purchases per article and a valued count.
            for (int k = 0; k < 2; ++k)
                con->Ejecutar("INSERT INTO " + t(26) +
                                  " (ANO, SER, COD, LIN, ART, FEC, ALM, CAN, PRENET) VALUES (2023,'A',?,?,?,?,1,10,?)",
                              {a, k + 1, a, 20230105 + 10 * k, 2.0 + k});
            con->Ejecutar("INSERT INTO " + t(48) + " (COD, NUM, LIN, ART, ALM, FEC, UNI, PRE) VALUES (1, 1, ?, ?, 1, 20230101, 5, 1.5)",
                          {a, a});
        }
        // The header of the count; its COD 1 and NUM 1 are the keys carried by all the count lines
        // inserted above.
        con->Ejecutar("INSERT INTO " + t(47) + " (COD, NUM, FEC, CABPRE) VALUES (1, 1, 20230101, '*')");
        // One header for every ten sales lines. Discounts run through 0, 5 and 10 per cent.
        for (int d = 0; d < kLineasVentas / 10; ++d)
            con->Ejecutar("INSERT INTO " + t(17) + " (ANO, SER, COD, FEC, CLI, PORDTO) VALUES (2023, 'A', ?, ?, ?, ?)",
                          {d + 1, 20230101 + d % 28, 1 + d % 50, double(d % 3) * 5});
        for (int i = 0; i < kLineasVentas; ++i)
            con->Ejecutar("INSERT INTO " + t(18) +
                              " (ANO, SER, COD, LIN, ART, FEC, DES, CAN, TOT) VALUES (2023, 'A', ?, ?, ?, ?, 'linea', ?, ?)",
                          {i / 10 + 1, i % 10 + 1, 1 + (i * 7919) % kArticulosVentas, 20230101 + (i / 10) % 28, 1 + i % 4,
                           (1 + i % 4) * 2.5});
        con->Confirmar();
    }
};

std::unique_ptr<EmpresaVentas>& ActualVentas() {
    static std::unique_ptr<EmpresaVentas> e;
    return e;
}
// Frees both earlier companies before building its own, and relies on the sales benchmarks running
// last.
EmpresaVentas& LaEmpresaVentas() {
    Actual().reset();
    ActualMotor().reset();
    if (!ActualVentas()) ActualVentas() = std::make_unique<EmpresaVentas>();
    return *ActualVentas();
}

// Fills a new table in each pass and keeps the row count of the last one.
void VentasProductoCliente(benchmark::State& st) {
    EmpresaVentas& em = LaEmpresaVentas();
    ParametrosActual() = RParametrosActual{};
    TF80 f;
    for (TEntrada* e : {f.Agrupacion, f.CalcularSobre, f.Valoracion, f.CalculoMargen}) e->SetVe(1);
    int filas = 0;
    for (auto _ : st) {
        auto tabla = CrearTablaMemoria(QString(), QString::fromLatin1(TF80::kEspecificacion));
        tabla->Open();
        f.Llenar(*tabla);
        filas = tabla->RecordCount();
    }
    // The check compares the number of rows with the number of article and customer pairs; it does
    // not compare amounts.
    const auto grupos = em.con->LeerFilas("SELECT COUNT(*) FROM (SELECT L.ART, C.CLI FROM " + em.app->NombreTabla(18) + " L JOIN " +
                                          em.app->NombreTabla(17) +
                                          " C ON C.ANO = L.ANO AND C.SER = L.SER AND C.COD = L.COD GROUP BY L.ART, C.CLI) X");
    st.counters["distintas"] = std::abs(filas - grupos[0][0].toInt());
}

// Takes the header's discount off each line in SQL, so 5.00 at 10 per cent adds 4.50. It works out
// no cost.
void SumaVentas(benchmark::State& st) {
    EmpresaVentas& em = LaEmpresaVentas();
    for (auto _ : st)
        benchmark::DoNotOptimize(em.con->LeerFilas(
            "SELECT L.ART, C.CLI, SUM(L.CAN), SUM(L.TOT - L.TOT * C.PORDTO / 100) FROM " + em.app->NombreTabla(18) + " L JOIN " +
            em.app->NombreTabla(17) + " C ON C.ANO = L.ANO AND C.SER = L.SER AND C.COD = L.COD GROUP BY L.ART, C.CLI"));
}

}  // namespace

// Registration order is running order. AgregadoGroupBy reuses the 200,000-line company left by the
// last listing; a run of another size in between would make EmpresaDe build it again.
BENCHMARK(ListadoProductos)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AgregadoGroupBy)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MotorExistencias)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SumaPorFuente)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(VentasProductoCliente)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SumaVentas)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // Must come before QApplication, which chooses its platform plugin when constructed. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    // The names must match the registered function and its argument. A line is printed only when
    // Razon yields a value.
    if (auto r = informe.Razon("ListadoProductos/200000", "AgregadoGroupBy/200000"))
        std::printf("listado/agregado a 200000 líneas: %.2fx\n", *r);
    if (auto r = informe.Razon("ListadoProductos/200000", "ListadoProductos/20000"))
        std::printf("crecimiento 20000 -> 200000 líneas: %.2fx (lineal: 10x)\n", *r);
    if (auto r = informe.Razon("MotorExistencias", "SumaPorFuente"))
        std::printf("existencias a fecha/suma por fuente (%d artículos, %d líneas): %.2fx\n", kArticulosMotor, kLineasMotor, *r);
    if (auto r = informe.Razon("VentasProductoCliente", "SumaVentas"))
        std::printf("ventas por producto y cliente/suma agrupada (%d líneas): %.2fx\n", kLineasVentas, *r);
    benchmark::Shutdown();
    // Function statics would otherwise be destroyed after main returns, when qapp no longer
    // exists.
    Actual().reset();
    ActualMotor().reset();
    ActualVentas().reset();
    return informe.Salida();
}
