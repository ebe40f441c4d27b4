// The VAT book of the issued invoices (computed, written into its temporary
// file and laid out for the screen) across 10,000 invoices of two series
// with one or two VAT groups each, on desktop tables, beside one grouped SUM
// statement of bases and VAT by operation type and rate (the floor). Prints
// the ratio book/statement.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <memory>

#include "comun_bench.h"
#include "app/ChequeoFicheros.h"
#include "app/Fichero.h"
#include "controls/Entrada.h"
#include "reporting/Informe.h"
#include "reports/TF96.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

// Runs the TF96 listing against a loaded set of invoices and compares it with one grouped query on
// the same table. Both benchmarks share the company held by Actual(), built on first use outside
// the timed loops. The listing also needs a second SQLite store for its temporary file, so the
// constructor prepares both the table and its in-memory definition. main creates the QApplication
// first and destroys the company before it.
constexpr int kFacturas = 10000;

struct Empresa : bench::EmpresaBench {
    Empresa() : EmpresaBench(false) {
        app->Moneda = MoEuros;
        for (int f : {10, 15, 19})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        // The workstation's store of temporary files, with file 401.
        app->ConexionTemporales = db::TConexion::SQLite(dir.filePath("temporales.db3"));
        app->FicherosTemporalesSqlIte.push_back(TF96::kTemporal);
        // The temporary file is described twice from the same catalogue fields: as a definition in
        // the application and as a table in its store. Both must agree in name and columns.
        auto f = std::make_unique<TFichero>();
        f->Numero = TF96::kTemporal;
        f->Nombre = app->NombreTabla(TF96::kTemporal);
        f->Temporal = true;
        for (const CampoCatalogo& c : bench::CamposDeCatalogo(TF96::kTemporal))
            f->AnadirCampo(c.Campo, QString(), c.Tipo, c.Clave, c.Longitud, c.Orden);
        app->DefinicionFichero.push_back(std::move(f));
        // Kept equal to the vector's size; it has to be updated after the push.
        app->NumeroDefinicionesFicheros = int(app->DefinicionFichero.size());
        for (const QString& s : SentenciasCrearTabla(app->ConexionTemporales->Dialecto(), app->NombreTabla(TF96::kTemporal),
                                                     bench::CamposDeCatalogo(TF96::kTemporal)))
            app->ConexionTemporales->Ejecutar(s);
        const QString t19 = app->NombreTabla(19), t15 = app->NombreTabla(15);
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + t15 + " (COD, NOM, TIPFAC) VALUES ('A', 'Interior', 1)");
        con->Ejecutar("INSERT INTO " + t15 + " (COD, NOM, TIPFAC) VALUES ('E', 'Export', 3)");
        // Every third invoice has a second VAT group and every tenth is of series E. Invoice 30
        // has bases 130 and 22, VAT 27.3 and 2.2, and total 181.5. Where there is no second group
        // its base and VAT are zero, though the rate of 10 is still written.
        for (int i = 1; i <= kFacturas; ++i) {
            const bool dos = i % 3 == 0;
            const double b1 = 100 + i % 50, b2 = dos ? 20 + i % 7 : 0;
            con->Ejecutar("INSERT INTO " + t19 +
                              " (ANO, SER, COD, FEC, CLI, NOM, NIF, BIVA1, PIVA1, CIVA1, BIVA2, PIVA2, CIVA2, TOT)"
                              " VALUES (2023, ?, ?, ?, 7, 'Cliente', 'B12345678', ?, 21, ?, ?, 10, ?, ?)",
                          {i % 10 ? "A" : "E", i, 20230101 + i % 28, b1, b1 * 0.21, b2, b2 * 0.1, b1 * 1.21 + b2 * 1.1});
        }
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

void LibroIva(benchmark::State& st) {
    LaEmpresa();
    ParametrosActual() = RParametrosActual{};
    int lineas = 0;
    // An empty preview handler lets the listing run to its end without opening a window. It is
    // cleared after the loop so that it does not outlast this benchmark.
    ServiciosListados().Previsualizar = [&](const report::TDocumento&, TInforme&) {};
    // The form is built and its options set once, before timing, so only the listing itself is
    // measured.
    TF96 f;
    f.TipoFacturas->SetVe(1);
    f.Ordenacion->SetVe(1);
    for (auto _ : st) {
        f.Barra1Funcion(1);
        lineas = int(f.Lineas.size());
    }
    ServiciosListados() = {};
    st.counters["lineas"] = lineas;
}

void SumaAgrupada(benchmark::State& st) {
    Empresa& em = LaEmpresa();
    // Both groups are summed under the first group's rate, so this does less work than the book.
    // With this data it returns two rows, types 1 and 3, both at 21.
    const QString sql = "SELECT S.TIPFAC, F.PIVA1, SUM(F.BIVA1), SUM(F.CIVA1), SUM(F.BIVA2), SUM(F.CIVA2) FROM " +
                        em.app->NombreTabla(19) + " F JOIN " + em.app->NombreTabla(15) +
                        " S ON S.COD = F.SER WHERE (F.BOR = '' OR F.BOR IS NULL) GROUP BY S.TIPFAC, F.PIVA1";
    for (auto _ : st) benchmark::DoNotOptimize(em.con->LeerFilas(sql));
}

}  // namespace

BENCHMARK(LibroIva)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SumaAgrupada)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    // Must precede the QApplication, which reads the variable when it picks its platform. A value
    // already set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    if (auto r = informe.Razon("LibroIva", "SumaAgrupada"))
        std::printf("libro de IVA/suma agrupada a %d facturas: %.2fx\n", kFacturas, *r);
    benchmark::Shutdown();
    // Releases the connections while the QApplication, a local of main, still exists.
    Actual().reset();
    return informe.Salida();
}
