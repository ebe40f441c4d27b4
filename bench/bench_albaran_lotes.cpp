// Saving a delivery note of 1,000 lines with two lots per line through the
// delivery notes form (the questions, the header, the lines, the lots into
// their lot lines, all in the bar's one transaction), beside the floor: the
// same header, 1,000 line rows and 2,000 lot rows written with one prepared
// statement each in one transaction. Desktop tables and embedded Firebird.
// Prints "grabacion/inserciones ratio: X" per engine (from the medians, with
// --benchmark_repetitions).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <iostream>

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

// Times one Grabacion of a filled TF15 form against plain inserts of the same amount of data. Both
// benchmarks take their company from EmpresaDe and begin a run by emptying the note tables with
// the clock stopped. The form run then fills the form's memory tables, still unclocked, so the
// timed part is the save alone. The floor times its whole transaction, from start to commit. After
// the runs main asks for the ratio of the two and lets the company go.
constexpr int kLineas = 1000;

// Packs the date into one integer whose numeric order is date order: 5 March 2024 becomes
// 20240305.
int Hoy() { return QDate::currentDate().toString("yyyyMMdd").toInt(); }

struct Empresa : bench::EmpresaAlbaranes {
    // Article 1 is stored with SILOTE '*' and SiTrazabilidad is switched on; the lines made in
    // Teclear use that article and carry the same mark.
    explicit Empresa(bool firebird)
        : EmpresaAlbaranes(
              firebird,
              [](EmpresaAlbaranes& e) {
                  e.con->Ejecutar("INSERT INTO " + e.app->NombreTabla(9) +
                                  " (COD, NOM, IVA, SILOTE) VALUES (1, 'Vino', 1, '*')");
              },
              [](RParametrosActual& p) { p.SiTrazabilidad = true; }) {}
    void Vaciar() {
        // Tables 17, 18 and 113 take the header, the lines and the lots. The floor writes the key
        // 'A', 1 again in each run, so rows left from the run before would collide with it or
        // swell the lot count.
        for (const int n : {17, 18, 113}) con->Ejecutar("DELETE FROM " + app->NombreTabla(n));
    }
    // The note typed: its customer, its lines and their lots, as the form
    // holds them before F1.
    void Teclear() {
        TF15& f = *forma;
        f.Barra1->NuevoMaestro();
        f.Cliente->SetValor(1);
        f.ClienteSalidaconCambio();
        db::TTablaMemoria& d = *f.LineasMemoria();
        // Year and code are read back from the form after NuevoMaestro, so the lines carry the key
        // of the note being made and not a fixed one.
        const int ano = f.Ano->Valor().toInt(), cod = f.Codigo->Valor().toInt();
        for (int i = 1; i <= kLineas; ++i) {
            d.Append();
            // Fields that the form's line table lacks are passed over. The amounts agree with each
            // other: 4 units at 2.5 make the TOT of 10.
            for (const auto& [campo, valor] :
                 std::initializer_list<std::pair<const char*, QVariant>>{{"ANO", ano}, {"SER", "A"}, {"COD", cod}, {"LIN", i},
                                                                        {"ART", 1}, {"DES", "Vino"}, {"CAN", 4.0},
                                                                        {"PREBRU", 2.5}, {"PRENET", 2.5}, {"TOT", 10.0},
                                                                        {"IVA", 1}, {"SILOTE", "*"}})
                if (d.ExisteCampo(campo)) d.SetValor(campo, valor);
            d.Post();
            // Two lots of 2 units add up to the line's CAN of 4. LIN is what ties a lot to its
            // line here, as no note key is set.
            for (const int k : {1, 2}) {
                f.FicTempGeneral->Append();
                f.FicTempGeneral->SetValor("LIN", i);
                f.FicTempGeneral->SetValor("LOTE", QStringLiteral("L%1").arg(k));
                f.FicTempGeneral->SetValor("CAN", 2.0);
                f.FicTempGeneral->SetValor("FCAD", 0);
                f.FicTempGeneral->SetValor("ART", 1);
                f.FicTempGeneral->SetValor("FENT", 20240101);
                f.FicTempGeneral->Post();
            }
        }
        f.LinAnterior = 0;
        // The rows went straight into the memory tables instead of through the form's controls, so
        // the change mark is raised by hand before Grabacion.
        f.Barra1->HayModificacion = true;
    }
};

Empresa& EmpresaDe(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

void BM_GrabarAlbaran(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    bool grabado = false;
    for (auto _ : state) {
        state.PauseTiming();
        e.Vaciar();
        e.Teclear();
        state.ResumeTiming();
        grabado = e.forma->Barra1->Grabacion();
    }
    // Counted once after the loop: Vaciar runs before each save, so the table holds the last run's
    // lots, 2 x 1,000 = 2,000 if all were written. A refused save or another count turns the
    // result into an error instead of a time.
    const int lotes = e.con->LeerFilas("SELECT COUNT(*) FROM " + e.app->NombreTabla(113)).front().value(0).toInt();
    if (!grabado || lotes != 2 * kLineas) state.SkipWithError("the note was not saved whole");
    state.counters["lotes"] = lotes;
}

void BM_Inserciones(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    const int ano = QDate::currentDate().year(), fecha = Hoy();
    for (auto _ : state) {
        state.PauseTiming();
        e.Vaciar();
        state.ResumeTiming();
        // The transaction, both prepares and the commit fall inside the timing, since the form's
        // save pays for its own transaction too.
        e.con->IniciarTransaccion();
        e.con->Ejecutar("INSERT INTO " + e.app->NombreTabla(17) + " (ANO, SER, COD, CLI, FEC, ALM, TOT) VALUES (?, 'A', 1, 1, ?, 1, 12100)",
                        {ano, fecha});
        QSqlQuery l(e.con->BaseQt());
        // Values that don't change are written into the SQL, leaving three to bind per line.
        // Positions count the question marks from 0: year, line, date.
        l.prepare("INSERT INTO " + e.app->NombreTabla(18) +
                  " (ANO, SER, COD, LIN, ART, DES, CAN, PREBRU, PRENET, TOT, IVA, SILOTE, FEC, CLI, ALM) "
                  "VALUES (?, 'A', 1, ?, 1, 'Vino', 4, 2.5, 2.5, 10, 1, '*', ?, 1, 1)");
        QSqlQuery t(e.con->BaseQt());
        // Here the lot name comes third, which moves the date to position 3.
        t.prepare("INSERT INTO " + e.app->NombreTabla(113) +
                  " (ANO, SER, COD, LIN, LOTE, FEC, ALM, ART, CLI, CAN, FCAD, FENT) VALUES (?, 'A', 1, ?, ?, ?, 1, 1, 1, 2, 0, 20240101)");
        for (int i = 1; i <= kLineas; ++i) {
            l.bindValue(0, ano);
            l.bindValue(1, i);
            l.bindValue(2, fecha);
            if (!l.exec()) state.SkipWithError("line insert failed");
            for (const int k : {1, 2}) {
                t.bindValue(0, ano);
                t.bindValue(1, i);
                t.bindValue(2, QStringLiteral("L%1").arg(k));
                t.bindValue(3, fecha);
                if (!t.exec()) state.SkipWithError("lot insert failed");
            }
        }
        e.con->Confirmar();
    }
}

// Both SQLite runs come before the Firebird ones, so the company need not be rebuilt between a
// benchmark and its floor.
BENCHMARK_CAPTURE(BM_GrabarAlbaran, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Inserciones, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GrabarAlbaran, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Inserciones, Firebird, true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Ejecutar<QApplication>(argc, argv, [](const bench::Informe& informe) {
        // These are the registered function names without the engine; renaming a benchmark means
        // changing them here too.
        informe.RazonPorMotor("BM_GrabarAlbaran", "BM_Inserciones",
                              "Delivery note of " + std::to_string(kLineas) + " lines with two lots each",
                              "grabacion/inserciones");
    }, [] {
        bench::EmpresaActual<Empresa>().reset();
    });
}
