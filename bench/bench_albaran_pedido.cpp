// Two delivery-note operations beside the one query that reads the same
// rows: loading a customer order of 1,000 pending lines into the note
// (header, text line, each line's pending units and amounts, the articles'
// lot flags) against reading those lines; and the search list of the
// 20,000 notes of a year and series against reading them. Desktop tables
// and embedded Firebird. Prints both ratios per engine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QSqlQuery>

#include "empresa_albaranes.h"
#include "platform/db/Dialecto.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "sales/TF15.h"

using namespace vkt;

namespace {

// Two form operations are timed on a company filled once, when it is built, and never emptied
// between runs. Each is paired with a floor: a statement prepared ahead on the same connection and
// stepped to its last row. The form benchmarks count the rows left in the form's memory table by
// the last run and report an error if any are missing, so a ratio is not drawn from a partial
// load. The constants feed the data, those checks and the printed titles alike.
constexpr int kLineasPedido = 1000, kAlbaranes = 20000;

// The rows are stored under this year and asked for under it, so the inserts and the queries must
// both take it from here.
int Ano() { return QDate::currentDate().year(); }

// An order of 1,000 pending lines of as many articles, and 20,000 notes.
struct Empresa : bench::EmpresaAlbaranes {
    explicit Empresa(bool firebird)
        : EmpresaAlbaranes(
              firebird,
              [](EmpresaAlbaranes& e) {
                  const auto& app = e.app;
                  const auto& con = e.con;
                  // The order's code 7 is written out again in its lines, in the CargarPedido call
                  // and in the floor's query; the four have to agree.
                  con->Ejecutar("INSERT INTO " + app->NombreTabla(42) +
                                    " (ANO, COD, CLI, NOM, FEC, EST) VALUES (?, 7, 1, 'Bodega', 20250310, 1)",
                                {Ano()});
                  for (int i = 1; i <= kLineasPedido; ++i) {
                      // Line i of the order uses article i, so loading the order meets 1,000
                      // different articles instead of one repeated.
                      con->Ejecutar("INSERT INTO " + app->NombreTabla(9) + " (COD, NOM, IVA) VALUES (?, ?, 1)",
                                    {i, QStringLiteral("Artículo %1").arg(i)});
                      // 10 units with 4 served leave 6 pending, and 2.5 less 10% gives the net
                      // price 2.25. ALB is not filled in, and the floor's query picks the lines
                      // where it is empty or null.
                      con->Ejecutar("INSERT INTO " + app->NombreTabla(43) +
                                        " (ANO, COD, LIN, ART, DES, CAN, CANSER, PREBRU, PRENET, PORDTO, IVA) "
                                        "VALUES (?, 7, ?, ?, ?, 10, 4, 2.5, 2.25, 10, 1)",
                                    {Ano(), i, i, QStringLiteral("Artículo %1").arg(i)});
                  }
                  // Totals run from 0.5 to 96.5 and start over each 97 notes: note 96 gets 96.5,
                  // note 97 gets 0.5.
                  for (int i = 1; i <= kAlbaranes; ++i)
                      con->Ejecutar("INSERT INTO " + app->NombreTabla(17) +
                                        " (ANO, SER, COD, CLI, NOM, FEC, TOT) VALUES (?, 'A', ?, 1, 'Bodega', 20250310, ?)",
                                    {Ano(), i, double(i % 97) + 0.5});
              },
              {}) {}
};

Empresa& EmpresaDe(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

void BM_CargarPedido(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    int lineas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The note loaded by the previous run was never saved. Lowering the change marks of both
        // bars first lets NuevoMaestro begin with nothing marked as modified, and all of it stays
        // outside the timing.
        e.forma->Barra1->HayModificacion = e.forma->Barra2->HayModificacion = false;
        e.forma->Barra1->NuevoMaestro();
        state.ResumeTiming();
        e.forma->CargarPedido(Ano(), 7);
        // A missing line table counts as 0 rows, which the check after the loop reports as an
        // error.
        lineas = e.forma->LineasMemoria() ? e.forma->LineasMemoria()->RecordCount() : 0;
    }
    // The loaded note has one text line besides the order's own, so 1,000 pending lines must give
    // 1,001 rows.
    if (lineas != kLineasPedido + 1) state.SkipWithError("the order was not loaded whole");
}

void BM_LeerLineasPedido(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    QSqlQuery q(e.con->BaseQt());
    // Forward-only lets the Qt driver drop rows already passed instead of caching them. It has to
    // be set before the statement runs.
    q.setForwardOnly(true);
    q.prepare("SELECT LIN, ART, KIT, DES, DESEXT, CAN, CANSER, PREBRU, PRENET, PORDTO, IVA, CODBAR, NUMCLA, PORECO, FIJECO FROM " +
              e.app->NombreTabla(43) + " WHERE ANO = ? AND COD = 7 AND (ALB = '' OR ALB IS NULL) ORDER BY LIN");
    int filas = 0;
    for (auto _ : state) {
        // Preparing was done before the loop, so a run costs one bind, one execution and the fetch
        // of the rows.
        q.bindValue(0, Ano());
        if (!q.exec()) state.SkipWithError("query failed");
        filas = 0;
        while (q.next()) {
            // Column 5 is CAN, counting from LIN as 0. Handing it to DoNotOptimize keeps the
            // compiler from discarding the read.
            benchmark::DoNotOptimize(q.value(5));
            ++filas;
        }
        // Closes the result set but keeps the statement prepared, ready for the next run's bind.
        q.finish();
    }
    state.counters["filas"] = filas;
}

void BM_BusquedaAlbaranes(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    int filas = 0;
    for (auto _ : state) {
        // The button's handler is called directly, with no pause, so whatever it does to build the
        // list is in the time.
        e.forma->BusquedaAlbaranesPulsaBoton();
        filas = e.forma->FicBusqueda ? e.forma->FicBusqueda->RecordCount() : 0;
    }
    // The total matches because all the notes share the current year and series 'A'; a list
    // limited to fewer rows would end here as an error.
    if (filas != kAlbaranes) state.SkipWithError("the list is not whole");
}

void BM_ConsultaAlbaranes(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    QSqlQuery q(e.con->BaseQt());
    q.setForwardOnly(true);
    // Same year, series and key order as the stored notes, with the rows read one by one; value(4)
    // below is NOM.
    q.prepare("SELECT ANO, SER, COD, FEC, NOM, TOT, OBR FROM " + e.app->NombreTabla(17) +
              " WHERE ANO = ? AND SER = 'A' ORDER BY ANO, SER, COD");
    for (auto _ : state) {
        q.bindValue(0, Ano());
        if (!q.exec()) state.SkipWithError("query failed");
        while (q.next()) benchmark::DoNotOptimize(q.value(4));
        q.finish();
    }
}

// The SQLite group runs whole before the Firebird one, so the large company is not built again for
// each benchmark.
BENCHMARK_CAPTURE(BM_CargarPedido, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LeerLineasPedido, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusquedaAlbaranes, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultaAlbaranes, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CargarPedido, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LeerLineasPedido, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusquedaAlbaranes, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultaAlbaranes, Firebird, true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Ejecutar<QApplication>(argc, argv, [](const bench::Informe& informe) {
        informe.RazonPorMotor("BM_CargarPedido", "BM_LeerLineasPedido",
                              "Order of " + std::to_string(kLineasPedido) + " pending lines into a delivery note",
                              "carga/consulta");
        informe.RazonPorMotor("BM_BusquedaAlbaranes", "BM_ConsultaAlbaranes",
                              "Search list of " + std::to_string(kAlbaranes) + " delivery notes", "busqueda/consulta");
    }, [] {
        // Lets go of the form and the connection in the closing step, once the benchmarks are
        // done.
        bench::EmpresaActual<Empresa>().reset();
    });
}
