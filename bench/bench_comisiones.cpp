// The commission listing by conditions (totalised, over invoices) across
// 10,000 invoice lines of 5 representatives and 200 articles, on desktop
// tables, beside one grouped SUM statement of the same lines (the floor).
// Prints the ratio listing/statement.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <memory>

#include "comun_bench.h"
#include "app/ChequeoFicheros.h"
#include "app/Fichero.h"
#include "controls/Entrada.h"
#include "reports/TF61.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

// Times CalcularComisionCondiciones on data where a line's article can meet a condition by
// article, by family, by brand, by several or by none. The company is built at the first call of
// LaEmpresa, ahead of either loop, and both benchmarks share it. The listing also needs a
// temporary table, which lives on a connection apart from the company's. The floor only joins and
// adds the same lines, so the ratio shows what working out the commissions costs on top.
constexpr int kArticulos = 200;
constexpr int kLineas = 10000;
constexpr int kRepresentantes = 5;

struct Empresa : bench::EmpresaBench {
    Empresa() : EmpresaBench(false) {
        app->Moneda = MoEuros;
        for (int f : {9, 19, 20, 21, 108})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        // The workstation's store of temporary files, with file 74.
        app->ConexionTemporales = db::TConexion::SQLite(dir.filePath("temporales.db3"));
        // The temporary file has to be known in three places: this list of numbers, the
        // definitions in memory and, further down, the table itself.
        app->FicherosTemporalesSqlIte.push_back(TF61::kTemporal);
        auto f = std::make_unique<TFichero>();
        f->Numero = TF61::kTemporal;
        f->Nombre = app->NombreTabla(TF61::kTemporal);
        f->Temporal = true;
        for (const CampoCatalogo& c : bench::CamposDeCatalogo(TF61::kTemporal))
            f->AnadirCampo(c.Campo, QString(), c.Tipo, c.Clave, c.Longitud, c.Orden);
        app->DefinicionFichero.push_back(std::move(f));
        // The count is kept apart from the vector, so it is refreshed after adding the definition.
        app->NumeroDefinicionesFicheros = int(app->DefinicionFichero.size());
        // Created with the dialect of the temporary connection, since the table goes there and not
        // among the company's.
        for (const QString& s : SentenciasCrearTabla(app->ConexionTemporales->Dialecto(), app->NombreTabla(TF61::kTemporal),
                                                     bench::CamposDeCatalogo(TF61::kTemporal)))
            app->ConexionTemporales->Ejecutar(s);
        auto t = [this](int f) { return app->NombreTabla(f); };
        con->IniciarTransaccion();
        for (int r = 1; r <= kRepresentantes; ++r) {
            con->Ejecutar("INSERT INTO " + t(21) + " (COD, NOM, PORCOM) VALUES (?, ?, ?)", {r, QString("Rep %1").arg(r), 1});
            int lin = 0;
            for (int a = 1; a <= 20; ++a)
                con->Ejecutar("INSERT INTO " + t(108) + " (COD, LIN, ART, POR) VALUES (?, ?, ?, ?)", {r, ++lin, a * 7, 4});
            // The rates go 1, 2, 0 and round again, so families 3 and 6 have a condition that pays
            // 0.
            for (int fam = 1; fam <= 7; ++fam)
                con->Ejecutar("INSERT INTO " + t(108) + " (COD, LIN, FAM, POR) VALUES (?, ?, ?, ?)", {r, ++lin, fam, fam % 3});
            con->Ejecutar("INSERT INTO " + t(108) + " (COD, LIN, MAR, POR) VALUES (?, ?, 2, 2.5)", {r, ++lin});
        }
        // Article 7 meets all three kinds: it is a multiple of 7, of family 7 and brand 2. Article
        // 8, of family 8 and brand 3, meets none.
        for (int a = 1; a <= kArticulos; ++a)
            con->Ejecutar("INSERT INTO " + t(9) + " (COD, NOM, FAM, SUBFAM, MAR) VALUES (?, ?, ?, ?, ?)",
                          {a, QString("Articulo %1").arg(a), a % 9, a % 4, a % 5});
        // 1,000 invoices, 200 per representative, one in three with a 5% discount. Days stay
        // between 1 and 28, so the integer dates are always real ones.
        for (int d = 0; d < kLineas / 10; ++d)
            con->Ejecutar("INSERT INTO " + t(19) +
                              " (ANO, SER, COD, FEC, CLI, NOM, REP, PORDTO) VALUES (2023, 'A', ?, ?, 7, 'Cliente', ?, ?)",
                          {d + 1, 20230101 + d % 28, 1 + d % kRepresentantes, d % 3 ? 0 : 5});
        for (int i = 0; i < kLineas; ++i)
            con->Ejecutar("INSERT INTO " + t(20) + " (ANO, SER, COD, LIN, ART, FEC, TOT) VALUES (2023, 'A', ?, ?, ?, ?, ?)",
                          {i / 10 + 1, i % 10 + 1, 1 + (i * 7919) % kArticulos, 20230101 + (i / 10) % 28, 10 + i % 13});
        con->Confirmar();
    }
};

std::unique_ptr<Empresa>& Actual() {
    static std::unique_ptr<Empresa> e;
    return e;
}
Empresa& LaEmpresa() {
    if (!Actual()) Actual() = std::make_unique<Empresa>();
    return *Actual();
}

void ComisionesPorCondiciones(benchmark::State& st) {
    // Called for its effect: the company must exist before the form is made, and building it here
    // keeps it out of the timing.
    LaEmpresa();
    ParametrosActual() = RParametrosActual{};
    ParametrosActual().TipoComision = 2;
    TF61 f;
    f.Tipo->SetVe(1);
    f.Calculado->SetVe(2);
    f.Estado->SetVe(1);
    bool hecho = false;
    for (auto _ : st) hecho = f.CalcularComisionCondiciones();
    // Shows the last run's outcome beside the time; a 0 means that the listing was not produced.
    st.counters["hecho"] = hecho ? 1 : 0;
}

void SumaAgrupada(benchmark::State& st) {
    Empresa& em = LaEmpresa();
    // The representative is in the invoice header, so the lines are joined to it by year, series
    // and code.
    const QString sql = "SELECT C.REP, SUM(L.TOT) FROM " + em.app->NombreTabla(20) + " L JOIN " + em.app->NombreTabla(19) +
                        " C ON C.ANO = L.ANO AND C.SER = L.SER AND C.COD = L.COD WHERE L.ART > 0 GROUP BY C.REP";
    for (auto _ : st) benchmark::DoNotOptimize(em.con->LeerFilas(sql));
}

}  // namespace

BENCHMARK(ComisionesPorCondiciones)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SumaAgrupada)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    // Set before QApplication, which reads it when it is made. It lets the form work without a
    // screen, and a value already given by the user is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    if (auto r = informe.Razon("ComisionesPorCondiciones", "SumaAgrupada"))
        std::printf("comisiones/suma agrupada a %d líneas: %.2fx\n", kLineas, *r);
    benchmark::Shutdown();
    // Done by hand while qapp is alive; otherwise the static would be destroyed after main, with
    // the Qt application already gone.
    Actual().reset();
    return informe.Salida();
}
