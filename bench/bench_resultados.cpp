// The totalled results report over 5,000 articles (20,000 sales lines,
// 10,000 purchase lines, warehouse entries and exits and a month of
// expenses), filling its work table 86 on desktop tables, beside one
// grouped SUM statement per source over the same lines (the floor). Prints
// the ratio report/statements from the medians.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "comun_bench.h"
#include "app/ChequeoFicheros.h"
#include "app/Fichero.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "reports/TF50.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

// Loads a company with articles and their movements, plus a work table kept in a separate SQLite
// store, then times two ways of totalling January 2023 over it. Calculo drives the report form,
// which leaves its rows in the work table; Agregado sends plain sums to the company's own
// connection and stores nothing. main prepares Qt and the notice receiver before either runs and
// releases the company afterwards.
constexpr int kArticulos = 5000;

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool firebird) : EmpresaBench(firebird) {
        app->Moneda = MoEuros;
        for (int f : {9, 10, 11, 18, 26, 47, 48, 49, 50, 56, 58})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        // Work table 86 in the workstation's store of temporary files.
        app->ConexionTemporales = db::TConexion::SQLite(dir.filePath("temporales.db3"));
        app->FicherosTemporalesSqlIte.push_back(TF50::kTemporal);
        // The application needs a definition of the work table besides the table itself; both take
        // their fields from the same catalogue, so they agree. def is empty once moved into the
        // list, and the count is taken after that.
        auto def = std::make_unique<TFichero>();
        def->Numero = TF50::kTemporal;
        def->Nombre = app->NombreTabla(TF50::kTemporal);
        def->Temporal = true;
        for (const CampoCatalogo& c : bench::CamposDeCatalogo(TF50::kTemporal))
            def->AnadirCampo(c.Campo, QString(), c.Tipo, c.Clave, c.Longitud, c.Orden);
        app->DefinicionFichero.push_back(std::move(def));
        app->NumeroDefinicionesFicheros = int(app->DefinicionFichero.size());
        for (const QString& s : SentenciasCrearTabla(app->ConexionTemporales->Dialecto(), app->NombreTabla(TF50::kTemporal),
                                                     bench::CamposDeCatalogo(TF50::kTemporal)))
            app->ConexionTemporales->Ejecutar(s);
        auto t = [this](int f) { return app->NombreTabla(f); };
        con->IniciarTransaccion();
        for (int a = 1; a <= kArticulos; ++a)
            con->Ejecutar("INSERT INTO " + t(9) + " (COD, NOM, COSMAN, PMED, EXIINV, FECINV) VALUES (?, ?, '*', ?, ?, 20230101)",
                          {a, QString("Articulo %1").arg(a), 1.0 + a % 9, double(a % 50)});
        for (int i = 0; i < 20000; ++i)
            con->Ejecutar("INSERT INTO " + t(18) +
                              " (ANO, SER, COD, LIN, ART, FEC, CLI, CAN, PRENET, TOT) VALUES (2023, 'A', ?, ?, ?, ?, 1, ?, 3, ?)",
                          {i / 10 + 1, i % 10 + 1, 1 + (i * 7919) % kArticulos, 20230102 + i % 27, 1 + i % 4, (1 + i % 4) * 3.0});
        // Two lines to an article, by the same reasoning: i = 1 gives article 4730, quantity 3,
        // total 6. The product i * 104729 fits in an int only up to i = 20505, which limits how
        // far this loop can grow.
        for (int i = 0; i < 10000; ++i)
            con->Ejecutar("INSERT INTO " + t(26) +
                              " (ANO, SER, COD, LIN, ART, FEC, PRO, CAN, PRENET, TOT) VALUES (2023, 'A', ?, ?, ?, ?, 1, ?, 2, ?)",
                          {i / 10 + 1, i % 10 + 1, 1 + (i * 104729) % kArticulos, 20230102 + i % 27, 2 + i % 3, (2 + i % 3) * 2.0});
        // Both tables receive identical rows of one unit, spread over 2,000 different articles.
        for (int f : {56, 58})
            for (int i = 0; i < 2000; ++i)
                con->Ejecutar("INSERT INTO " + t(f) + " (COD, LIN, ART, FEC, UNI) VALUES (?, ?, ?, ?, 1)",
                              {i / 10 + 1, i % 10 + 1, 1 + (i * 31) % kArticulos, 20230105 + i % 20});
        for (int d = 1; d <= 28; ++d)
            con->Ejecutar("INSERT INTO " + t(50) + " (FEC, GAS, IMP) VALUES (?, 1, 10)", {20230100 + d});
        con->Confirmar();
    }
};

Empresa& LaEmpresa(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

void Calculo(benchmark::State& st, bool firebird) {
    Empresa& em = LaEmpresa(firebird);
    // Default parameters and a form built once, ahead of the loop, leave only CalcularTotalizado
    // in the measured time.
    ParametrosActual() = RParametrosActual{};
    TF50 f;
    f.FechaInicial->SetValor(20230101);
    f.FechaFinal->SetValor(20230131);
    for (auto _ : st) f.CalcularTotalizado();
    // Read through the temporary connection because work table 86 lives there, not in con. The
    // count shows what the last run left; -1 means the query gave no row.
    const auto filas = em.app->ConexionTemporales->LeerFilas("SELECT COUNT(*) FROM " + em.app->NombreTabla(TF50::kTemporal));
    st.counters["filas"] = filas.empty() ? -1 : filas[0][0].toDouble();
}

void Agregado(benchmark::State& st, bool firebird) {
    Empresa& em = LaEmpresa(firebird);
    const auto t = [&](int f) { return em.app->NombreTabla(f); };
    for (auto _ : st) {
        for (int f : {18, 26})
            benchmark::DoNotOptimize(em.con->LeerFilas("SELECT ART, COUNT(*), SUM(CAN), SUM(TOT) FROM " + t(f) +
                                                       " WHERE FEC >= 20230101 AND FEC <= 20230131 GROUP BY ART"));
        // These sums have no lower date, unlike the others; the fixture's movements start on 5
        // January, so the result is the same here.
        for (int f : {56, 58})
            benchmark::DoNotOptimize(
                em.con->LeerFilas("SELECT ART, SUM(UNI) FROM " + t(f) + " WHERE FEC <= 20230131 GROUP BY ART"));
        benchmark::DoNotOptimize(
            em.con->LeerFilas("SELECT SUM(IMP) FROM " + t(50) + " WHERE FEC >= 20230101 AND FEC <= 20230131"));
    }
}

}  // namespace

// Iteration counts are fixed, and times are reported per iteration, so 3 runs and 5 runs stay
// comparable.
BENCHMARK_CAPTURE(Calculo, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Agregado, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    // Qt reads this variable while the QApplication is being built, so it has to be set first; a
    // value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    bench::AvisosMudos avisos;
    ui::EstablecerServicioAvisos(&avisos);
    benchmark::Initialize(&argc, argv);
    bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    informe.RazonPorMotor("Calculo", "Agregado", "Informe de resultados totalizado, 5.000 artículos", "informe/sumas");
    benchmark::Shutdown();
    // The company goes while qapp and avisos still exist, and the notice service is cleared before
    // avisos leaves scope.
    bench::EmpresaActual<Empresa>().reset();
    ui::EstablecerServicioAvisos(nullptr);
    return informe.Salida();
}
