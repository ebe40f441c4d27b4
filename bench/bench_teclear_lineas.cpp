// Typing a line into the sales-invoice form (the article, its quantity, the
// line stored by leaving its last field, the totals shown again) when the
// invoice already holds 9 lines and when it holds 999: the time of a typed
// line must not grow with the lines before it. Desktop tables and embedded
// Firebird. Prints "linea 1000/linea 10 ratio: X" per engine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <iostream>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/db/Dialecto.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "sales/TF16.h"

using namespace vkt;

namespace {

// Lines typed by each measured repetition.
constexpr int kTecleadas = 20;

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool firebird) : EmpresaBench(firebird) {
        if (!firebird) app->SepFicheros = con->Dialecto().DelimitadorTabla();
        for (const int n : {4, 6, 9, 10, 14, 15, 16, 17, 19, 20, 21, 22, 28, 46, 54, 64, 110, 111, 124})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(n), bench::CamposDeCatalogo(n)))
                con->Ejecutar(s);
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + app->NombreTabla(4) +
                      " (COD, NOM, FINI1, FFIN1, IVA1, REC1) VALUES (1, 'General', 20000101, 0, 21, 5.2)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(4) +
                      " (COD, NOM, FINI1, FFIN1, IVA1, REC1) VALUES (2, 'Reducido', 20000101, 0, 10, 1.4)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(6) + " (COD, NOM, FP1) VALUES (1, 'A 30 dias', 30)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(10) +
                      " (COD, NOM, NIF, PAG, REGFIS, TAR, RIESGO) VALUES (1, 'Ferreteria Sol', 'B12345678', 1, 0, 1, 0)");
        for (int a = 1; a <= 4; ++a)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(9) + " (COD, NOM, PRE1, IVA, DTOVTA) VALUES (?, ?, ?, ?, ?)",
                          {a, QStringLiteral("Articulo %1").arg(a), 2.5 + a * 1.37, 1 + a % 2, a == 3 ? 10.0 : 0.0});
        con->Ejecutar("INSERT INTO " + app->NombreTabla(15) + " (COD, TIP, IVA) VALUES ('A', 2, '*')");
        con->Confirmar();
        app->Moneda = MoEuros;
        ui::EstablecerServicioAvisos(&avisos);
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SerieFacturasClientes = QStringLiteral("A");
        RegistrarVentas();
    }
    ~Empresa() {
        forma.reset();
        ui::EstablecerServicioAvisos(nullptr);
    }
    // A new invoice for the customer, on a form opened afresh.
    void Nueva() {
        forma.reset();
        forma.reset(static_cast<TF16*>(CrearFormulario(16)));
        forma->show();
        QApplication::processEvents();
        forma->Cliente->SetValor(1);
        forma->ClienteSalidaconCambio();
        tecleadas = 0;
    }
    // One line as the user types it: the article, the quantity, the last field left.
    void Teclear() {
        TF16& f = *forma;
        ++tecleadas;
        f.ProductoAux->SetValor(QString::number(1 + tecleadas % 4));
        f.ProductoAuxSalidaconCambio();
        f.Cantidad->SetValor(1 + tecleadas % 7);
        f.CantidadSalidaconCambio();
        f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
    }
    int Lineas() const { return forma->Barra1->FicheroDetalle[1]->RecordCount(); }
    bench::AvisosMudos avisos;
    std::unique_ptr<TF16> forma;
    int tecleadas = 0;
};

Empresa& EmpresaDe(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

// The lines from `linea` on, typed one at a time.
void BM_TeclearLinea(benchmark::State& state, bool firebird, int linea) {
    Empresa& e = EmpresaDe(firebird);
    e.Nueva();
    for (int i = 1; i < linea; ++i) e.Teclear();
    if (e.Lineas() != linea - 1) state.SkipWithError("the lines before were not stored");
    for (auto _ : state) e.Teclear();
    if (e.Lineas() != linea - 1 + int(state.iterations())) state.SkipWithError("a typed line was not stored");
    state.counters["lineas"] = e.Lineas();
}

BENCHMARK_CAPTURE(BM_TeclearLinea, SQLite/10, false, 10)->Iterations(kTecleadas)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TeclearLinea, SQLite/1000, false, 1000)->Iterations(kTecleadas)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TeclearLinea, Firebird/10, true, 10)->Iterations(kTecleadas)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TeclearLinea, Firebird/1000, true, 1000)->Iterations(kTecleadas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Ejecutar<QApplication>(
        argc, argv,
        [](const bench::Informe& informe) {
            for (const char* motor : {"SQLite", "Firebird"}) {
                const std::string m = motor;
                if (const auto r = informe.Razon("BM_TeclearLinea/" + m + "/1000", "BM_TeclearLinea/" + m + "/10"))
                    std::cout << "Typed invoice line (" << m << "), linea 1000/linea 10 ratio: " << *r << std::endl;
            }
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
