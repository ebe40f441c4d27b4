// The due-date listing of collections: gathering 20,000 invoice receipts and
// 2,000 unpaid delivery notes into the form's work table (with the next free
// receipt number of each note), beside one plain query reading the same
// rows, as a ratio.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "controls/Entrada.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "reporting/TF63.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

// kRecibos has to be a multiple of 4: the invoices made are kRecibos / 4 = 5000 and receipt i
// belongs to invoice i / 4 + 1, so with a remainder the last receipts would point to an invoice
// that isn't there.
constexpr int kRecibos = 20000, kNotas = 2000;

// Builds all its data in the constructor, so that Reunir and Consulta work on the same rows of the
// same tables.
struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool fb) : EmpresaBench(fb) {
        for (int f : {1, 5, 6, 7, 10, 15, 17, 19, 28, 103})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + app->NombreTabla(6) + " (COD, NOM, TIP) VALUES (?, ?, ?)", {1, "Contado", 1});
        for (int c = 1; c <= 50; ++c)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(10) + " (COD, NOM) VALUES (?, ?)",
                          {c, QStringLiteral("Cliente %1").arg(c)});
        // Each invoice totals 400, the sum of its four receipts of 100. f % 28 keeps the dates
        // between 1 and 28 January.
        for (int f = 1; f <= kRecibos / 4; ++f)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(19) + " (ANO, SER, COD, CLI, FEC, TOT) VALUES (?, ?, ?, ?, ?, ?)",
                          {2026, "A", f, f % 50 + 1, 20260101 + f % 28, 400.0});
        const QString sql = "INSERT INTO " + app->NombreTabla(28) +
                            " (ANO, SER, FAC, COD, CLI, TOT, IMPPEN, FVTO, TIP, BAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // Receipt i = 5 is number 2 of invoice 2, for customer 2, due 20260201 + 185 % 28 =
        // 20260218. The step of 37 shares no factor with 28, so neighbouring receipts fall due on
        // different days and the due dates don't follow the order of insertion.
        for (int i = 0; i < kRecibos; ++i)
            con->Ejecutar(sql, {2026, "A", i / 4 + 1, i % 4 + 1, (i / 4) % 50 + 1, 100.0, 100.0,
                                20260201 + (i * 37) % 28, 1, 1});
        for (int n = 1; n <= kNotas; ++n)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(17) +
                              " (ANO, SER, COD, CLI, FEC, TOT, PAG, IMPCOB) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                          {2026, "AL", n, n % 50 + 1, 20260101 + n % 28, 80.0, 1, 0.0});
        con->Confirmar();
    }
};

void Reunir(benchmark::State& st, bool firebird) {
    bench::EmpresaDe<Empresa>(firebird);
    // Assigning a fresh structure first drops any settings left by earlier code; collection by
    // delivery notes is then switched on, as the final check counts the notes too.
    ParametrosActual() = RParametrosActual{};
    ParametrosActual().SiCobrosPorAlbaranes = true;
    TF63 forma;
    forma.Estado->SetVe(1);
    int filas = 0;
    for (auto _ : st) {
        forma.NoSeguir = false;
        // A new table for each pass, since rows kept from the pass before would swell the count.
        // Making and freeing it falls inside the measured time.
        forma.FicListado = CrearTablaMemoria(QStringLiteral("FicTemp_63"), QString::fromLatin1(TF63::kEspecificacion));
        forma.FicListado->CrearTabla();
        forma.FicListado->Open();
        forma.LeerVencimientos();
        filas = forma.FicListado->RecordCount();
        forma.FicListado.reset();
    }
    // Only the last pass is checked: 20,000 + 2,000 = 22,000 rows. Any other count marks the run
    // as an error, so a short listing can't pass for a quick one.
    if (filas != kRecibos + kNotas) st.SkipWithError("lista incompleta");
}

void Consulta(benchmark::State& st, bool firebird) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    // The left joins keep a receipt even when its invoice or its customer has no row.
    const QString recibos = "SELECT R.ANO, R.SER, R.FAC, R.COD, R.CLI, R.OBS, R.IMPCOB, R.IMPPEN, R.FVTO, R.FPAG, R.ANUL, "
                            "R.TIP, R.BAN, F.FEC, R.DEV, R.ANT, C.NOM FROM " +
                            e.app->NombreTabla(28) + " R LEFT JOIN " + e.app->NombreTabla(19) +
                            " F ON F.ANO = R.ANO AND F.SER = R.SER AND F.COD = R.FAC LEFT JOIN " +
                            e.app->NombreTabla(10) + " C ON C.COD = R.CLI ORDER BY R.ANO, R.SER, R.FAC, R.COD";
    const QString notas = "SELECT N.ANO, N.SER, N.COD, N.CLI, N.FEC, N.TOT, N.PAG, P.TIP, C.NOM, N.IMPCOB FROM " +
                          e.app->NombreTabla(17) + " N LEFT JOIN " + e.app->NombreTabla(6) + " P ON P.COD = N.PAG " +
                          "LEFT JOIN " + e.app->NombreTabla(10) + " C ON C.COD = N.CLI ORDER BY N.ANO, N.SER, N.COD";
    for (auto _ : st) {
        benchmark::DoNotOptimize(e.con->LeerFilas(recibos, {}).size());
        benchmark::DoNotOptimize(e.con->LeerFilas(notas, {}).size());
    }
}

}  // namespace

BENCHMARK_CAPTURE(Reunir, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Consulta, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reunir, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Consulta, Firebird, true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::AvisosMudos mudos;
    ui::EstablecerServicioAvisos(&mudos);
    return bench::Ejecutar<QApplication>(
        argc, argv,
        [](const bench::Informe& i) {
            // An engine for which no ratio comes back is passed over without printing a line.
            for (const char* motor : {"SQLite", "Firebird"})
                if (const auto r = i.Razon(std::string("Reunir/") + motor, std::string("Consulta/") + motor))
                    std::cout << "Vencimientos de cobro (" << motor << "), reunir/consulta ratio: " << *r << std::endl;
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
