// The receipts list: loading 50,000 receipts into the form's work table and
// re-ordering them in memory, each beside one plain query reading the same
// rows, as ratios.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/ChequeoFicheros.h"
#include "banking/Recibos.h"
#include "comun_bench.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

// Four receipts to an invoice make 12,500 invoices.
constexpr int kRecibos = 50000;

// Fills 50 customers and kRecibos receipts, all of series A and year 2026, which the selection and
// the plain query both ask for.
struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool fb) : EmpresaBench(fb) {
        for (int f : {6, 10, 17, 28, 29, 103})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        con->IniciarTransaccion();
        // Codes 1 to 50 match i % 50 + 1 below, so each receipt has a customer on file.
        for (int c = 1; c <= 50; ++c)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(10) + " (COD, NOM) VALUES (?, ?)",
                          {c, QStringLiteral("Cliente %1").arg(c)});
        const QString sql = "INSERT INTO " + app->NombreTabla(28) +
                            " (ANO, SER, FAC, COD, CLI, TOT, IMPPEN, FVTO, PAG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // Invoice and receipt number together are distinct. For i = 5 the row is invoice 2,
        // receipt 2, customer 6, amount 105, due 20260118 (5 * 37 = 185, and 185 % 28 = 17). Due
        // dates stay within 1 to 28 January and do not follow the order of insertion, so sorting
        // by date has work to do.
        for (int i = 0; i < kRecibos; ++i)
            con->Ejecutar(sql, {2026, "A", i / 4 + 1, i % 4 + 1, i % 50 + 1, 100.0 + i % 7, 100.0 + i % 7,
                                20260101 + (i * 37) % 28, 1});
        con->Confirmar();
    }
};

// Cargar expects this selection to return all the stored receipts, so a narrower one would make it
// report an error.
CondicionesRecibos Pendientes() {
    CondicionesRecibos c;
    c.Ano = 2026;
    c.Condicion = 1;
    return c;
}

void Cargar(benchmark::State& st, bool firebird) {
    bench::EmpresaDe<Empresa>(firebird);
    ParametrosActual() = RParametrosActual{};
    auto t = CrearTablaMemoria(QString(), kEspecificacionRecibos31);
    t->CrearTabla();
    for (auto _ : st) LeerDatosRecibos(*t, Pendientes(), false);
    // The table is created once and loaded on each pass. The exact count therefore also fails if a
    // load adds to the rows of the pass before instead of replacing them.
    if (t->RecordCount() != kRecibos) st.SkipWithError("lista incompleta");
}

void Reordenar(benchmark::State& st, bool firebird) {
    bench::EmpresaDe<Empresa>(firebird);
    auto t = CrearTablaMemoria(QString(), kEspecificacionRecibos31);
    t->CrearTabla();
    // Loaded once outside the loop, so the time is that of the re-ordering alone.
    LeerDatosRecibos(*t, Pendientes(), false);
    int orden = 1;
    for (auto _ : st) {
        // The order goes 2, 3, 1, 2 and so on, so no pass asks for the order the previous one
        // left.
        orden = orden == 3 ? 1 : orden + 1;
        CambiarOrdenacion(*t, orden);
    }
}

// The floor of both ratios: the engine filters by year and sorts, and all the rows are fetched
// into memory.
void Consulta(benchmark::State& st, bool firebird) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    const QString sql = "SELECT ANO, SER, FAC, COD, CLI, CCC, FVTO, TOT, FPAG, IMPCOB, IMPPEN, PAG, OBS, REM, COB, REC, "
                        "TIP, CTACOB, COSDEV, DEV, TORIG, BAN, ANT, PERCON, SERCON, DOCCON, CDEV FROM " +
                        e.app->NombreTabla(28) + " WHERE ANO = ? ORDER BY FVTO, ANO, SER, FAC, COD";
    for (auto _ : st) benchmark::DoNotOptimize(e.con->LeerFilas(sql, {2026}).size());
}

}  // namespace

BENCHMARK_CAPTURE(Cargar, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reordenar, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Consulta, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cargar, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reordenar, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Consulta, Firebird, true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Declared in main before the run, so it outlives the benchmarks that may use the service.
    bench::AvisosMudos mudos;
    ui::EstablecerServicioAvisos(&mudos);
    return bench::Ejecutar<QApplication>(
        argc, argv,
        [](const bench::Informe& i) {
            i.RazonPorMotor("Cargar", "Consulta", "Lista de recibos", "carga/consulta");
            i.RazonPorMotor("Reordenar", "Consulta", "Lista de recibos", "reordenar/consulta");
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
