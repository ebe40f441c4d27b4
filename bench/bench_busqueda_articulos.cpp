// The article search over 100,000 articles (two words, every searched column
// and the supplier references), beside one indexed query for the same words
// (the first word as a prefix of the indexed name, the second inside it), on
// desktop tables (SQLite) and embedded Firebird. The search reads the word
// index (built before the timing). Prints search/indexed, and the same for a
// search of one short word ("M5", inside the names' last word) beside the
// same indexed query.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <iostream>
#include <memory>

#include "app/Aplicacion.h"
#include "data/IndiceArticulos.h"
#include "comun_bench.h"
#include "masters/FormularioBusquedaArticulos.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"

using namespace vkt;

namespace {

constexpr int kArticulos = 100000;
const char* const kTipos[] = {"Tornillo", "Tuerca", "Arandela", "Bisagra", "Escuadra", "Taco", "Clavo", "Grapa"};
const char* const kMateriales[] = {"inox", "latón", "acero", "zinc", "nylon"};

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool firebird) : EmpresaBench(firebird) {
        using T = db::TipoDato;
        auto col = [](const char* n, T t, int tam = 0, int clave = 0) { return db::Columna(n, t, tam, clave); };
        std::vector<db::DefColumna> articulos{col("COD", T::Entero, 0, 1), col("NOM", T::Texto, 40),
                                              col("FAM", T::Entero), col("SUBFAM", T::Entero),
                                              col("MAR", T::Entero), col("BAR", T::Texto, 16),
                                              col("REF", T::Texto, 20)};
        for (const char* r : {"REF1", "REF2", "REF3", "REF4"}) articulos.push_back(col(r, T::Texto, 20));
        articulos.push_back(col("NOACT", T::Texto, 1));
        con->Ejecutar(con->Dialecto().CrearTabla("EMP009", articulos));
        std::vector<db::DefColumna> referencias{col("ART", T::Entero, 0, 1), col("PRO", T::Entero, 0, 2)};
        for (const char* r : {"REF1", "REF2", "REF3", "REF4"}) referencias.push_back(col(r, T::Texto, 20));
        con->Ejecutar(con->Dialecto().CrearTabla("EMP027", referencias));
        con->IniciarTransaccion();
        for (int i = 1; i <= kArticulos; ++i) {
            const QString nombre = QStringLiteral("%1 %2 M%3")
                                       .arg(QString::fromUtf8(kTipos[i % 8]), QString::fromUtf8(kMateriales[i % 5]))
                                       .arg(i % 97);
            con->Ejecutar("INSERT INTO EMP009 (COD, NOM, FAM, BAR, REF, NOACT) VALUES (?, ?, ?, ?, ?, ?)",
                          {i, nombre, i % 40, QString::number(8400000000000LL + i), QStringLiteral("R-%1").arg(i),
                           i % 7 == 0 ? QStringLiteral("*") : QStringLiteral("")});
            // One article in four has references at one or two suppliers.
            if (i % 4 == 0)
                for (int p = 1; p <= 1 + (i % 8 == 0); ++p)
                    con->Ejecutar("INSERT INTO EMP027 (ART, PRO, REF1) VALUES (?, ?, ?)",
                                  {i, p, QStringLiteral("P%1-%2").arg(p).arg(i)});
        }
        con->Ejecutar("CREATE INDEX EMP009_NOM ON EMP009 (NOM)");
        con->Confirmar();
        // The word index, as the first search would build it.
        RehacerIndiceArticulos();
    }
};

Empresa& EmpresaDe(bool firebird) {
    static Empresa sqlite(false);
    static std::unique_ptr<Empresa> fb;
    if (!firebird) return sqlite;
    if (!fb) fb = std::make_unique<Empresa>(true);
    return *fb;
}

void BM_Busqueda(benchmark::State& state, bool firebird, const char* texto) {
    Empresa& e = EmpresaDe(firebird);
    auto resultado = CrearResultadoBusqueda();
    FiltroBusquedaArticulos f;
    f.Texto = QString::fromUtf8(texto);
    int filas = 0;
    for (auto _ : state) {
        filas = BuscarArticulosEn(f, *resultado);
        benchmark::DoNotOptimize(filas);
    }
    if (filas == 0) state.SkipWithError("nothing found");
    state.counters["filas"] = filas;
    (void)e;
}

void BM_ConsultaIndexada(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    QSqlQuery q(e.con->BaseQt());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT COD, NOM, REF, NOACT FROM EMP009 WHERE NOM >= ? AND NOM < ? AND NOM LIKE ? "
                             "AND (NOACT = ? OR NOACT IS NULL) ORDER BY NOM"));
    int filas = 0;
    for (auto _ : state) {
        q.bindValue(0, QStringLiteral("Tornillo"));
        q.bindValue(1, QStringLiteral("Tornillp"));
        q.bindValue(2, QStringLiteral("%inox%"));
        q.bindValue(3, QStringLiteral(""));
        if (!q.exec()) state.SkipWithError("query failed");
        filas = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(1));
            ++filas;
        }
        q.finish();
    }
    state.counters["filas"] = filas;
}

BENCHMARK_CAPTURE(BM_Busqueda, SQLite, false, "tornillo INOX")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, Corta/SQLite, false, "M5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultaIndexada, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, Firebird, true, "tornillo INOX")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, Corta/Firebird, true, "M5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultaIndexada, Firebird, true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Ejecutar<QCoreApplication>(argc, argv, [](const bench::Informe& informe) {
        informe.RazonPorMotor("BM_Busqueda", "BM_ConsultaIndexada",
                              "article search over " + std::to_string(kArticulos) + " articles", "search/indexed");
        informe.RazonPorMotor("BM_Busqueda/Corta", "BM_ConsultaIndexada",
                              "short-word article search over " + std::to_string(kArticulos) + " articles",
                              "search/indexed");
    });
}
