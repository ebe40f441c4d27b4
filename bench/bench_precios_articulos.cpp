// The batch price work on the articles beside its floor, on desktop tables
// and embedded Firebird:
// - the tariff update to the VAT rates of the day over 100,000 articles (one
//   transaction, one update per article) beside one UPDATE statement that
//   sets the same retail prices;
// - matching 50,000 sheet rows by barcode against 100,000 articles (the
//   articles read once and sorted in memory, the rows walked forward) beside
//   one read of the articles sorted by barcode.
// Prints both ratios per engine. VKT_BENCH_ARTICULOS sets the number of
// articles (100,000 by default; their barcodes stay distinct at any number
// that is no multiple of 7919, a million included).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "rules/ImportacionArticulos.h"
#include "rules/ParametrosActual.h"
#include "rules/PreciosIVA.h"

using namespace vkt;

namespace {

const int kArticulos = [] {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VKT_BENCH_ARTICULOS", &ok);
    return ok && n >= 2 ? n : 100000;
}();
constexpr int kFilas = 50000;

QString Barras(qint64 n) { return QStringLiteral("84%1").arg(n, 11, 10, QChar('0')); }
// Article i's barcode: the codes in another order than the articles', each
// once (7919 is prime), in 64 bits at any number of articles.
QString BarrasArticulo(int i) { return Barras(qint64(i) * 7919 % kArticulos); }

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool firebird) : EmpresaBench(firebird) {
        if (!firebird) app->SepFicheros = con->Dialecto().DelimitadorTabla();
        for (const int n : {4, 9})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(n), bench::CamposDeCatalogo(n)))
                con->Ejecutar(s);
        con->Ejecutar("INSERT INTO " + app->NombreTabla(4) + " (COD, NOM, FINI1, FFIN1, IVA1) VALUES (1, 'General', 20000101, 0, 21)");
        con->IniciarTransaccion();
        QSqlQuery q(con->BaseQt());
        q.prepare("INSERT INTO " + app->NombreTabla(9) + " (COD, NOM, IVA, BAR, PRE1, PRE2, DECBRU, DECPVP) VALUES (?, ?, 1, ?, ?, ?, 2, 2)");
        for (int i = 1; i <= kArticulos; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, QStringLiteral("Artículo %1").arg(i));
            q.bindValue(2, BarrasArticulo(i));  // not in code order
            q.bindValue(3, 10.0 + i % 100);
            q.bindValue(4, 12.5);
            if (!q.exec()) throw std::runtime_error("article not stored");
        }
        con->Confirmar();
        QVariantList n;
        con->LeerPrimeraFila("SELECT COUNT(DISTINCT BAR) FROM " + app->NombreTabla(9), {}, n);
        Distintos = n.value(0).toInt();
        ParametrosActual() = RParametrosActual{};
    }
    int Distintos = 0;  // barcodes stored, each counted once
};

std::unique_ptr<Empresa> empresas[2];
Empresa& EmpresaDe(bool firebird) {
    if (!empresas[firebird]) empresas[firebird] = std::make_unique<Empresa>(firebird);
    return *empresas[firebird];
}

void BM_ActualizarTarifas(benchmark::State& state, bool firebird) {
    EmpresaDe(firebird);
    for (auto _ : state) benchmark::DoNotOptimize(ActualizarTarifasIVA(false, 20240601));
}

void BM_UnUpdate(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    for (auto _ : state) {
        e.con->IniciarTransaccion();
        e.con->Ejecutar("UPDATE " + e.app->NombreTabla(9) +
                        " SET PVP1 = ROUND(PRE1 * 1.21, 2), PVP2 = ROUND(PRE2 * 1.21, 2), PVP3 = ROUND(PRE3 * 1.21, 2), "
                        "PVP4 = ROUND(PRE4 * 1.21, 2), PVP5 = ROUND(PRE5 * 1.21, 2), PVP6 = ROUND(PRE6 * 1.21, 2)");
        e.con->Confirmar();
    }
}

void BM_Emparejar(benchmark::State& state, bool firebird) {
    if (EmpresaDe(firebird).Distintos != kArticulos) {
        state.SkipWithError("repeated barcodes");
        return;
    }
    // Every second barcode, as many rows as there are.
    const int filas = std::min(kFilas, (kArticulos + 1) / 2);
    int halladas = 0;
    for (auto _ : state) {
        EmparejadorArticulos m(ChBarras);
        halladas = 0;
        int cod = 0, b = 0, p = 0;
        for (int k = 0; k < filas; ++k) halladas += m.Buscar(Barras(qint64(k) * 2), cod, b, p);
    }
    if (halladas != filas) state.SkipWithError("rows not matched");
}

void BM_LecturaOrdenada(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    for (auto _ : state) {
        QSqlQuery q(e.con->BaseQt());
        q.setForwardOnly(true);
        q.exec("SELECT COD, DECBRU, DECPVP, BAR FROM " + e.app->NombreTabla(9) + " ORDER BY BAR, COD");
        int n = 0;
        while (q.next()) n += q.value(0).toInt() > 0;
        benchmark::DoNotOptimize(n);
    }
}

BENCHMARK_CAPTURE(BM_ActualizarTarifas, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_UnUpdate, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Emparejar, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LecturaOrdenada, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ActualizarTarifas, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_UnUpdate, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Emparejar, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LecturaOrdenada, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench::Ejecutar<QApplication>(argc, argv, [](const bench::Informe& informe) {
        for (const char* motor : {"SQLite", "Firebird"}) {
            const std::string m = std::string("/") + motor;
            if (const auto r = informe.Razon("BM_ActualizarTarifas" + m, "BM_UnUpdate" + m))
                std::cout << "Tariff update of " << kArticulos << " articles (" << motor << "), proceso/update ratio: " << *r
                          << std::endl;
            if (const auto r = informe.Razon("BM_Emparejar" + m, "BM_LecturaOrdenada" + m))
                std::cout << "Matching " << kFilas << " rows against " << kArticulos << " articles (" << motor
                          << "), emparejar/lectura ratio: " << *r << std::endl;
        }
    }, [] {
        for (auto& e : empresas) e.reset();
    });
}
