// The sales-by-work listing by product, detailed, filling its work table 84
// from 10,000 delivery-note lines of 20 customers' works, on desktop tables,
// beside one grouped SUM statement over the same lines (the floor). Prints
// the ratio fill/statement.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <memory>

#include "comun_bench.h"
#include "app/ChequeoFicheros.h"
#include "app/Fichero.h"
#include "controls/Entrada.h"
#include "rules/ParametrosActual.h"
#include "works/TF28.h"

using namespace vkt;

namespace {

// Must be a multiple of 10, as kLineas / 10 = 1000 notes are made and line i goes to note i / 10 +
// 1.
constexpr int kLineas = 10000;

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool firebird) : EmpresaBench(firebird) {
        app->Moneda = MoEuros;
        for (int f : {9, 17, 18, 53})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        // Work table 84 in the workstation's store of temporary files.
        app->ConexionTemporales = db::TConexion::SQLite(dir.filePath("temporales.db3"));
        app->FicherosTemporalesSqlIte.push_back(TF28::kTrabajo);
        auto def = std::make_unique<TFichero>();
        def->Numero = TF28::kTrabajo;
        def->Nombre = app->NombreTabla(TF28::kTrabajo);
        def->Temporal = true;
        for (const CampoCatalogo& c : bench::CamposDeCatalogo(TF28::kTrabajo))
            def->AnadirCampo(c.Campo, QString(), c.Tipo, c.Clave, c.Longitud, c.Orden);
        app->DefinicionFichero.push_back(std::move(def));
        // The count is held apart from the vector, so it is brought up to date after the push.
        app->NumeroDefinicionesFicheros = int(app->DefinicionFichero.size());
        // Made on the temporary connection, not on con, and from the same catalogue fields as the
        // definition above, so that table and definition agree.
        for (const QString& s : SentenciasCrearTabla(app->ConexionTemporales->Dialecto(), app->NombreTabla(TF28::kTrabajo),
                                                     bench::CamposDeCatalogo(TF28::kTrabajo)))
            app->ConexionTemporales->Ejecutar(s);
        auto t = [this](int f) { return app->NombreTabla(f); };
        con->IniciarTransaccion();
        for (int a = 1; a <= 300; ++a)
            con->Ejecutar("INSERT INTO " + t(9) + " (COD, NOM, FAM) VALUES (?, ?, ?)", {a, QString("Articulo %1").arg(a), 1 + a % 7});
        // 5 and 4 share no factor, so the pairs of customer and work repeat only every 20 notes: d
        // = 7 gives customer 3 and work 4.
        for (int d = 0; d < kLineas / 10; ++d)
            con->Ejecutar("INSERT INTO " + t(17) + " (ANO, SER, COD, FEC, CLI, OBR, NOM) VALUES (2023, 'A', ?, ?, ?, ?, 'Cliente')",
                          {d + 1, 20230101 + d % 28, 1 + d % 5, 1 + d % 4});
        for (int i = 0; i < kLineas; ++i) {
            const int d = i / 10;
            con->Ejecutar("INSERT INTO " + t(18) +
                              " (ANO, SER, COD, LIN, ART, FEC, CLI, OBR, DES, CAN, PREBRU, TOT) VALUES (2023, 'A', ?, ?, ?, ?, ?, ?, "
                              "'linea', ?, 2.5, ?)",
                          {d + 1, i % 10 + 1, 1 + (i * 7919) % 300, 20230101 + d % 28, 1 + d % 5, 1 + d % 4, 1 + i % 4,
                           (1 + i % 4) * 2.5});
        }
        con->Confirmar();
    }
};

Empresa& LaEmpresa(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

// The form is built and set up once, so the loop times CargarLineas alone.
void Llenado(benchmark::State& st, bool firebird) {
    Empresa& em = LaEmpresa(firebird);
    ParametrosActual() = RParametrosActual{};
    TF28 f;
    f.TipoListado->SetVe(2);
    f.TipoListadoSalidaconCambio();
    bool hecho = false;
    for (auto _ : st) hecho = f.CargarLineas(false, false);
    // Nothing here empties table 84 between the passes, so the count tells what it holds after the
    // last one; -1 would mean that the query gave no row.
    const auto filas = em.app->ConexionTemporales->LeerFilas("SELECT COUNT(*) FROM " + em.app->NombreTabla(TF28::kTrabajo));
    st.counters["filas"] = filas.empty() ? -1 : filas[0][0].toDouble();
    st.counters["hecho"] = hecho;
}

void Agregado(benchmark::State& st, bool firebird) {
    Empresa& em = LaEmpresa(firebird);
    for (auto _ : st)
        benchmark::DoNotOptimize(em.con->LeerFilas("SELECT CLI, OBR, ART, COUNT(*), SUM(CAN), SUM(TOT) FROM " +
                                                   em.app->NombreTabla(18) + " GROUP BY CLI, OBR, ART"));
}

}  // namespace

BENCHMARK_CAPTURE(Llenado, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Agregado, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    // Qt reads the platform when QApplication is built, so it has to be set before that; a value
    // given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    bench::AvisosMudos avisos;
    ui::EstablecerServicioAvisos(&avisos);
    benchmark::Initialize(&argc, argv);
    bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    informe.RazonPorMotor("Llenado", "Agregado", "Ventas por obra, tabla 84 de 10.000 líneas", "llenado/agregado");
    benchmark::Shutdown();
    bench::EmpresaActual<Empresa>().reset();
    // avisos is destroyed before qapp, so the service lets go of its address first; the company
    // goes earlier still, while both are alive.
    ui::EstablecerServicioAvisos(nullptr);
    return informe.Salida();
}
