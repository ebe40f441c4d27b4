// The supplier payments list: loading 50,000 payments into the payments
// screen's work table and re-ordering them in memory, each beside one plain
// query reading the same rows, as ratios.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "purchases/PagosProveedor.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

// Loads, re-orders and queries the same generated payments on each engine, sharing one company
// between the three benchmarks. Cargar also uses this number to check that the list came out
// complete.
constexpr int kPagos = 50000;

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool fb) : EmpresaBench(fb) {
        for (int f : {11, 38})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        con->IniciarTransaccion();
        for (int c = 1; c <= 50; ++c)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(11) + " (COD, NOM) VALUES (?, ?)",
                          {c, QStringLiteral("Proveedor %1").arg(c)});
        // TOT and IMPPEN are equal, so every payment is wholly outstanding.
        const QString sql = "INSERT INTO " + app->NombreTabla(38) +
                            " (ANO, SER, FAC, COD, PRO, TOT, IMPPEN, FVTO, PAG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // Four payments per invoice and suppliers 1 to 50 in rotation, so every row finds its
        // supplier's name. Stepping by 37 modulo 28 scatters the due dates: the first four rows
        // fall on 1, 10, 19 and 28 January, which leaves real sorting to do.
        for (int i = 0; i < kPagos; ++i)
            con->Ejecutar(sql, {2026, "A", i / 4 + 1, i % 4 + 1, i % 50 + 1, 100.0 + i % 7, 100.0 + i % 7,
                                20260101 + (i * 37) % 28, 1});
        con->Confirmar();
    }
};

// The year must match the one inserted above, and the conditions must let all the rows through, or
// Cargar reports an incomplete list.
CondicionesPagos Pendientes() {
    CondicionesPagos c;
    c.Ano = 2026;
    c.Condicion = 1;
    return c;
}

void Cargar(benchmark::State& st, bool firebird) {
    // Called for its effect: LeerDatosPagos receives no connection, so the company has to be in
    // place first.
    bench::EmpresaDe<Empresa>(firebird);
    ParametrosActual() = RParametrosActual{};
    auto t = CrearTablaMemoria(QString(), kEspecificacionPagos55);
    t->CrearTabla();
    for (auto _ : st) LeerDatosPagos(*t, Pendientes());
    // The table is reused between passes, so this also requires each load to replace the rows;
    // appending would give 100,000 after two.
    if (t->RecordCount() != kPagos) st.SkipWithError("lista incompleta");
}

// The load stays outside the timing.
void Reordenar(benchmark::State& st, bool firebird) {
    bench::EmpresaDe<Empresa>(firebird);
    auto t = CrearTablaMemoria(QString(), kEspecificacionPagos55);
    t->CrearTabla();
    LeerDatosPagos(*t, Pendientes());
    int orden = 1;
    for (auto _ : st) {
        // Runs through 2, 3, 1, 2 and so on, so no pass asks for the order that the previous one
        // set.
        orden = orden == 3 ? 1 : orden + 1;
        CambiarOrdenacionPagos(*t, orden);
    }
}

// Reads every row into memory in due date order, with the supplier's name joined, as the base for
// both ratios.
void Consulta(benchmark::State& st, bool firebird) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    const QString p = e.app->NombreTabla(38), s = e.app->NombreTabla(11);
    const QString sql = "SELECT r.ANO, r.SER, r.FAC, r.COD, r.PRO, r.FVTO, r.TOT, r.FPAG, r.IMPCOB, r.IMPPEN, r.PAG, "
                        "r.OBS, r.COB, r.REC, r.CTAPAG, r.BAN, r.SERCON, r.PERCON, r.DOCCON, s.NOM, r.NUE FROM " +
                        p + " r LEFT JOIN " + s + " s ON s.COD = r.PRO WHERE r.ANO = ? ORDER BY r.FVTO, r.ANO, r.SER, r.FAC, r.COD";
    for (auto _ : st) benchmark::DoNotOptimize(e.con->LeerFilas(sql, {2026}).size());
}

}  // namespace

// The runs of an engine stay together because only one company is held at a time.
BENCHMARK_CAPTURE(Cargar, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reordenar, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Consulta, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cargar, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reordenar, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Consulta, Firebird, true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Declared before the runs so that it outlives them; the service is given only its address.
    bench::AvisosMudos mudos;
    ui::EstablecerServicioAvisos(&mudos);
    return bench::Ejecutar<QApplication>(
        argc, argv,
        [](const bench::Informe& i) {
            i.RazonPorMotor("Cargar", "Consulta", "Lista de pagos", "carga/consulta");
            i.RazonPorMotor("Reordenar", "Consulta", "Lista de pagos", "reordenar/consulta");
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
