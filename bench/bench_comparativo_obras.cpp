// The comparative report of works filling its work table 88 for one work with
// 20 chapters of 5 subchapters, 40 budgeted materials, 6 categories and
// 10,000 work-report hour lines (and 500 material lines), on desktop tables,
// beside one grouped SUM statement over the same hour lines (the floor).
// Prints the ratio fill/statement.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <memory>

#include "comun_bench.h"
#include "app/ChequeoFicheros.h"
#include "app/Fichero.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "rules/ParametrosActual.h"
#include "works/TF74.h"

using namespace vkt;

namespace {

// The hour lines take this count as it stands and the material lines take a twentieth of it, 10000
// / 20 = 500, so changing it scales both loads together.
constexpr int kLineas = 10000;

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool firebird) : EmpresaBench(firebird) {
        app->Moneda = MoEuros;
        for (int f : {9, 10, 18, 31, 32, 59, 62, 63, 64, 65, 66, 69, 70})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        // Work table 88 in the workstation's store of temporary files.
        app->ConexionTemporales = db::TConexion::SQLite(dir.filePath("temporales.db3"));
        // Table 88 needs three things: its number in this list, a definition in the application
        // and the physical table in the temporary store. The definition and the table both come
        // from the same catalogue fields, so their columns agree.
        app->FicherosTemporalesSqlIte.push_back(TF74::kTrabajo);
        auto def = std::make_unique<TFichero>();
        def->Numero = TF74::kTrabajo;
        def->Nombre = app->NombreTabla(TF74::kTrabajo);
        def->Temporal = true;
        for (const CampoCatalogo& c : bench::CamposDeCatalogo(TF74::kTrabajo))
            def->AnadirCampo(c.Campo, QString(), c.Tipo, c.Clave, c.Longitud, c.Orden);
        app->DefinicionFichero.push_back(std::move(def));
        // The count is kept beside the vector, so it is taken again after the push to include the
        // new definition.
        app->NumeroDefinicionesFicheros = int(app->DefinicionFichero.size());
        for (const QString& s : SentenciasCrearTabla(app->ConexionTemporales->Dialecto(), app->NombreTabla(TF74::kTrabajo),
                                                     bench::CamposDeCatalogo(TF74::kTrabajo)))
            app->ConexionTemporales->Ejecutar(s);
        auto t = [this](int f) { return app->NombreTabla(f); };
        // One transaction holds all the rows, which spares a commit for each of the more than
        // 10,000 inserts.
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + t(64) + " (COD, NOM, CLI, TIP) VALUES (1, 'Obra', 1, 1)", {});
        for (int a = 1; a <= 40; ++a)
            con->Ejecutar("INSERT INTO " + t(9) + " (COD, NOM, PRE1) VALUES (?, ?, ?)", {a, QString("Articulo %1").arg(a), 1.5 * a});
        for (int c = 1; c <= 6; ++c) {
            con->Ejecutar("INSERT INTO " + t(59) + " (COD, NOM, IMP) VALUES (?, ?, ?)", {c, QString("Categoria %1").arg(c), 10.0 + c});
            con->Ejecutar("INSERT INTO " + t(66) + " (OBR, CAT, HORA) VALUES (1, ?, 100)", {c});
        }
        // Chapters 3, 6, 9, 12, 15 and 18 get a zero IMPHOR, as do subchapters 2 and 4 below, so
        // the data holds both priced and zero rows.
        for (int c = 1; c <= 20; ++c) {
            con->Ejecutar("INSERT INTO " + t(31) + " (OBR, CAP, NOM, HOR, IMPHOR) VALUES (1, ?, 'Capitulo', 50, ?)",
                          {c, c % 3 == 0 ? 0.0 : 18.0});
            for (int s = 1; s <= 5; ++s)
                con->Ejecutar("INSERT INTO " + t(32) + " (OBR, CAP, SUB, NOM, HOR, IMPHOR) VALUES (1, ?, ?, 'Sub', 10, ?)",
                              {c, s, s % 2 == 0 ? 0.0 : 21.0});
        }
        for (int a = 1; a <= 40; ++a)
            con->Ejecutar("INSERT INTO " + t(65) + " (OBR, LIN, ART, DES, UNI) VALUES (1, ?, ?, 'Material', 4)", {a, a});
        // The cycles run one past the masters on purpose of coverage: CAT reaches 7 with 6
        // categories, CAP reaches 21 with 20 chapters, and SUB starts at 0, which has no row. For
        // i = 20 the line is dated 20230121 with CAT 7, CAP 21, SUB 2 and 0.5 hours. CAT follows
        // from CAP, since 21 is a multiple of 7, so the lines form 42 groups of CAP, SUB and CAT.
        for (int i = 0; i < kLineas; ++i)
            con->Ejecutar("INSERT INTO " + t(69) +
                              " (FEC, OBR, LIN, TRA, CAT, CAP, SUB, HOR) VALUES (?, 1, ?, 1, ?, ?, ?, ?)",
                          {20230101 + i % 28, i + 1, 1 + i % 7, 1 + i % 21, i % 6, 0.5 + i % 4});
        // ART runs from 1 to 45, so articles 41 to 45 are used on the work without being budgeted
        // or having an article row.
        for (int i = 0; i < kLineas / 20; ++i)
            con->Ejecutar("INSERT INTO " + t(70) + " (FEC, OBR, LIN, ART, DES, UNI) VALUES (?, 1, ?, ?, 'Material', 2)",
                          {20230101 + i % 28, i + 1, 1 + i % 45});
        con->Confirmar();
    }
};

Empresa& LaEmpresa(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

// The company, the parameters and the form's selection are set up before the loop, so the time
// covers the report's fill alone.
void Llenado(benchmark::State& st, bool firebird) {
    Empresa& em = LaEmpresa(firebird);
    ParametrosActual() = RParametrosActual{};
    TF74 f;
    for (TEntrada* e : {f.Capitulos, f.Materiales, f.Horas}) e->SetValor(QStringLiteral("*"));
    f.Obra->SetValor(1);
    bool hecho = false;
    for (auto _ : st) hecho = f.GenerarComparativoObras();
    const auto filas = em.app->ConexionTemporales->LeerFilas("SELECT COUNT(*) FROM " + em.app->NombreTabla(TF74::kTrabajo));
    // The row count is read after timing and shows how much the last fill left in the table; -1
    // marks a query that gave no row.
    st.counters["filas"] = filas.empty() ? -1 : filas[0][0].toDouble();
    st.counters["hecho"] = hecho;
}

// Groups the hour lines alone, without names, budgets or materials, and hands the rows to
// DoNotOptimize so that the reading is not optimised away.
void Agregado(benchmark::State& st, bool firebird) {
    Empresa& em = LaEmpresa(firebird);
    for (auto _ : st)
        benchmark::DoNotOptimize(em.con->LeerFilas("SELECT CAP, SUB, CAT, COUNT(*), SUM(HOR) FROM " + em.app->NombreTabla(69) +
                                                   " WHERE OBR = 1 GROUP BY CAP, SUB, CAT"));
}

}  // namespace

BENCHMARK_CAPTURE(Llenado, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Agregado, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the QApplication is built, so this has to come first. A
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    bench::AvisosMudos avisos;
    ui::EstablecerServicioAvisos(&avisos);
    benchmark::Initialize(&argc, argv);
    bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    // The first two names must match the benchmark functions registered above.
    informe.RazonPorMotor("Llenado", "Agregado", "Comparativo de obras, 10.000 horas de partes", "llenado/agregado");
    benchmark::Shutdown();
    // The company is released while the QApplication still lives, and the notice service is
    // detached before the local object it points to goes out of scope.
    bench::EmpresaActual<Empresa>().reset();
    ui::EstablecerServicioAvisos(nullptr);
    return informe.Salida();
}
