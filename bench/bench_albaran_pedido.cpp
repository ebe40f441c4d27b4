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

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "platform/db/Dialecto.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "sales/TF15.h"

using namespace vkt;

namespace {

constexpr int kLineasPedido = 1000, kAlbaranes = 20000;

struct AvisosMudos : ui::ServicioAvisos {
    void Aviso(const QString&, const QString&) override {}
    bool Confirmar(const QString&, const QString&, bool si) override { return si; }
    void CerrarMensaje() override {}
};

int Ano() { return QDate::currentDate().year(); }

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool firebird) : EmpresaBench(firebird) {
        if (!firebird) app->SepFicheros = con->Dialecto().DelimitadorTabla();
        for (const int n : {4, 6, 7, 9, 10, 14, 15, 16, 17, 18, 21, 22, 42, 43, 45, 46, 54, 64, 103, 107, 111, 112,
                            113, 117, 124, 125})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(n), bench::CamposDeCatalogo(n)))
                con->Ejecutar(s);
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + app->NombreTabla(4) + " (COD, NOM, FINI1, FFIN1, IVA1) VALUES (1, 'General', 20000101, 0, 21)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(10) + " (COD, NOM, PAG, TAR) VALUES (1, 'Bodega', 1, 1)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(15) + " (COD, NOM, TIP, IVA) VALUES ('A', 'Albaranes', 1, '*')");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(45) + " (COD, NOM) VALUES (1, 'Central')");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(42) + " (ANO, COD, CLI, NOM, FEC, EST) VALUES (?, 7, 1, 'Bodega', 20250310, 1)",
                      {Ano()});
        for (int i = 1; i <= kLineasPedido; ++i) {
            con->Ejecutar("INSERT INTO " + app->NombreTabla(9) + " (COD, NOM, IVA) VALUES (?, ?, 1)",
                          {i, QStringLiteral("Artículo %1").arg(i)});
            con->Ejecutar("INSERT INTO " + app->NombreTabla(43) +
                              " (ANO, COD, LIN, ART, DES, CAN, CANSER, PREBRU, PRENET, PORDTO, IVA) "
                              "VALUES (?, 7, ?, ?, ?, 10, 4, 2.5, 2.25, 10, 1)",
                          {Ano(), i, i, QStringLiteral("Artículo %1").arg(i)});
        }
        for (int i = 1; i <= kAlbaranes; ++i)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(17) +
                              " (ANO, SER, COD, CLI, NOM, FEC, TOT) VALUES (?, 'A', ?, 1, 'Bodega', 20250310, ?)",
                          {Ano(), i, double(i % 97) + 0.5});
        con->Confirmar();
        app->Moneda = MoEuros;
        ui::EstablecerServicioAvisos(&avisos);
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SerieAlbaranesClientes = QStringLiteral("A");
        ParametrosActual().AlmacenDefecto = 1;
        RegistrarAlbaranes();
        forma.reset(static_cast<TF15*>(CrearFormulario(15)));
        forma->show();
        QApplication::processEvents();
    }
    ~Empresa() {
        forma.reset();
        ui::EstablecerServicioAvisos(nullptr);
    }
    AvisosMudos avisos;
    std::unique_ptr<TF15> forma;
};

// One delivery notes form at a time: its work tables have names of their own.
std::unique_ptr<Empresa> empresas[2];

Empresa& EmpresaDe(bool firebird) {
    if (!empresas[firebird]) {
        empresas[!firebird].reset();
        empresas[firebird] = std::make_unique<Empresa>(firebird);
    }
    return *empresas[firebird];
}

void BM_CargarPedido(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    int lineas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.forma->Barra1->HayModificacion = e.forma->Barra2->HayModificacion = false;
        e.forma->Barra1->NuevoMaestro();
        state.ResumeTiming();
        e.forma->CargarPedido(Ano(), 7);
        lineas = e.forma->LineasMemoria() ? e.forma->LineasMemoria()->RecordCount() : 0;
    }
    if (lineas != kLineasPedido + 1) state.SkipWithError("the order was not loaded whole");
}

void BM_LeerLineasPedido(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    QSqlQuery q(e.con->BaseQt());
    q.setForwardOnly(true);
    q.prepare("SELECT LIN, ART, KIT, DES, DESEXT, CAN, CANSER, PREBRU, PRENET, PORDTO, IVA, CODBAR, NUMCLA, PORECO, FIJECO FROM " +
              e.app->NombreTabla(43) + " WHERE ANO = ? AND COD = 7 AND (ALB = '' OR ALB IS NULL) ORDER BY LIN");
    int filas = 0;
    for (auto _ : state) {
        q.bindValue(0, Ano());
        if (!q.exec()) state.SkipWithError("query failed");
        filas = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(5));
            ++filas;
        }
        q.finish();
    }
    state.counters["filas"] = filas;
}

void BM_BusquedaAlbaranes(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    int filas = 0;
    for (auto _ : state) {
        e.forma->BusquedaAlbaranesPulsaBoton();
        filas = e.forma->FicBusqueda ? e.forma->FicBusqueda->RecordCount() : 0;
    }
    if (filas != kAlbaranes) state.SkipWithError("the list is not whole");
}

void BM_ConsultaAlbaranes(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    QSqlQuery q(e.con->BaseQt());
    q.setForwardOnly(true);
    q.prepare("SELECT ANO, SER, COD, FEC, NOM, TOT, OBR FROM " + e.app->NombreTabla(17) +
              " WHERE ANO = ? AND SER = 'A' ORDER BY ANO, SER, COD");
    for (auto _ : state) {
        q.bindValue(0, Ano());
        if (!q.exec()) state.SkipWithError("query failed");
        while (q.next()) benchmark::DoNotOptimize(q.value(4));
        q.finish();
    }
}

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    informe.RazonPorMotor("BM_CargarPedido", "BM_LeerLineasPedido",
                          "Order of " + std::to_string(kLineasPedido) + " pending lines into a delivery note",
                          "carga/consulta");
    informe.RazonPorMotor("BM_BusquedaAlbaranes", "BM_ConsultaAlbaranes",
                          "Search list of " + std::to_string(kAlbaranes) + " delivery notes", "busqueda/consulta");
    for (auto& e : empresas) e.reset();
    benchmark::Shutdown();
    return 0;
}
