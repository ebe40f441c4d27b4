// The article search over 100,000 articles of the catalogue's article table
// (two words, every searched column and the supplier references), made
// through the search window as the user makes it (its progress window, its
// result table and grid), on desktop tables (SQLite) and embedded Firebird.
// The search reads the word index (built before the timing). Beside it, the
// floor: the same articles read by one indexed statement prepared once on
// the same connection, its rows fetched by the bare driver.
// - "tornillo INOX": the articles whose name starts with the first word and
//   holds the second, by the index of the names (the same articles the
//   search finds: no other column holds either word).
// - "M5" (a word shorter than the index's grain, inside the names' last
//   word): the articles the engine's word index gives for it, joined to the
//   articles in code order (the same articles the search finds).
// Prints search/indexed for each, from the medians of the times.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <QVariant>
#include <memory>
#include <string>

#include "app/Aplicacion.h"
#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "controls/Entrada.h"
#include "data/IndiceArticulos.h"
#include "masters/FormularioBusquedaArticulos.h"
#include "platform/ui/Avisos.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"

using namespace vkt;

namespace {

constexpr int kArticulos = 100000;
const char* const kTipos[] = {"Tornillo", "Tuerca", "Arandela", "Bisagra", "Escuadra", "Taco", "Clavo", "Grapa"};
const char* const kMateriales[] = {"inox", "latón", "acero", "zinc", "nylon"};

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool firebird) : EmpresaBench(firebird) {
        for (int f : {9, 27}) {
            const QString tabla = app->NombreTabla(f);
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), tabla, bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        }
        const QString articulos = app->NombreTabla(9), referencias = app->NombreTabla(27);
        con->IniciarTransaccion();
        for (int i = 1; i <= kArticulos; ++i) {
            const QString nombre = QStringLiteral("%1 %2 M%3")
                                       .arg(QString::fromUtf8(kTipos[i % 8]), QString::fromUtf8(kMateriales[i % 5]))
                                       .arg(i % 97);
            con->Ejecutar("INSERT INTO " + articulos + " (COD, NOM, FAM, BAR, REF, NOACT, PVP1) VALUES (?, ?, ?, ?, ?, ?, ?)",
                          {i, nombre, i % 40, QString::number(8400000000000LL + i), QStringLiteral("R-%1").arg(i),
                           i % 7 == 0 ? QStringLiteral("*") : QStringLiteral(""), 0.5 + (i % 1000) * 0.25});
            // One article in four has references at one or two suppliers.
            if (i % 4 == 0)
                for (int p = 1; p <= 1 + (i % 8 == 0); ++p)
                    con->Ejecutar("INSERT INTO " + referencias + " (ART, PRO, REF1) VALUES (?, ?, ?)",
                                  {i, p, QStringLiteral("P%1-%2").arg(p).arg(i)});
        }
        con->Confirmar();
        // The indexes the table check gives the articles (the name's among them).
        CrearIndicesLectura(*con, articulos, 9, bench::CamposDeCatalogo(9));
        if (!firebird) con->Ejecutar("ANALYZE");
        app->AbrirFicheroAplicacion(9);
        app->AbrirFicheroAplicacion(27);
        // The word index, as the first search would build it.
        RehacerIndiceArticulos();
    }
};

bench::AvisosMudos avisos;

// The window on the current company, made once for it (as the user keeps
// it open between searches).
std::unique_ptr<TVentanaBusquedaArticulos>& Ventana() {
    static std::unique_ptr<TVentanaBusquedaArticulos> v;
    return v;
}

TVentanaBusquedaArticulos& VentanaDe(bool firebird) {
    const std::unique_ptr<Empresa>& actual = bench::EmpresaActual<Empresa>();
    // The window lets its result table go on the company it was made on.
    if (Ventana() && (!actual || actual->Firebird != firebird)) Ventana().reset();
    bench::EmpresaDe<Empresa>(firebird);
    if (!Ventana()) {
        ui::EstablecerServicioAvisos(&avisos);
        Ventana() = std::make_unique<TVentanaBusquedaArticulos>();
        Ventana()->FormActivate();
    }
    return *Ventana();
}

void BM_Busqueda(benchmark::State& state, bool firebird, const char* texto) {
    TVentanaBusquedaArticulos& v = VentanaDe(firebird);
    v.TextoABuscar->SetText(QString::fromUtf8(texto));
    int filas = 0;
    for (auto _ : state) {
        v.BuscarArticulos();
        filas = v.FicBarra ? v.FicBarra->RecordCount() : 0;
        benchmark::DoNotOptimize(filas);
    }
    if (filas == 0) state.SkipWithError("nothing found");
    state.counters["filas"] = filas;
}

// Runs the prepared statement and fetches every row.
void Leer(benchmark::State& state, QSqlQuery& q, const QVariantList& valores) {
    int filas = 0;
    for (auto _ : state) {
        for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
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

void BM_ConsultaIndexada(benchmark::State& state, bool firebird) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    const QString a = e.app->NombreTabla(9);
    QSqlQuery q(e.con->BaseQt());
    q.setForwardOnly(true);
    q.prepare("SELECT COD, NOM, REF, NOACT FROM " + a +
              " WHERE NOM >= ? AND NOM < ? AND NOM LIKE ? AND (NOACT = ? OR NOACT IS NULL) ORDER BY NOM");
    Leer(state, q, {QStringLiteral("Tornillo"), QStringLiteral("Tornillp"), QStringLiteral("%inox%"), QString("")});
}

// The engine's word index asked for the short word, as the index keeps it.
void BM_ConsultaIndexadaCorta(benchmark::State& state, bool firebird) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    const QString a = e.app->NombreTabla(9), indice = e.app->NombreTabla(kFicheroIndiceArticulos);
    const db::TDialecto& d = e.con->Dialecto();
    QVariantList valores;
    const QString texto = d.TablaIndiceTexto(indice).Tabla;
    const QString candidatos = d.CandidatosIndice(indice, texto, {}, {PlegarIndice("M5")}, 0, valores);
    valores << QString("");
    QSqlQuery q(e.con->BaseQt());
    q.setForwardOnly(true);
    if (!q.prepare("SELECT A.COD, A.NOM, A.REF, A.NOACT FROM " + a + " A JOIN (" + candidatos +
                   ") IX ON IX.ART = A.COD WHERE (A.NOACT = ? OR A.NOACT IS NULL) ORDER BY A.COD"))
        state.SkipWithError("query refused");
    Leer(state, q, valores);
}

}  // namespace

// In this order each company is built once.
BENCHMARK_CAPTURE(BM_Busqueda, SQLite, false, "tornillo INOX")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, Corta/SQLite, false, "M5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultaIndexada, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultaIndexadaCorta, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, Firebird, true, "tornillo INOX")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Busqueda, Corta/Firebird, true, "M5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultaIndexada, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultaIndexadaCorta, Firebird, true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench::Ejecutar<QApplication>(
        argc, argv,
        [](const bench::Informe& informe) {
            informe.RazonPorMotor("BM_Busqueda", "BM_ConsultaIndexada",
                                  "article search over " + std::to_string(kArticulos) + " articles", "search/indexed");
            informe.RazonPorMotor("BM_Busqueda/Corta", "BM_ConsultaIndexadaCorta",
                                  "short-word article search over " + std::to_string(kArticulos) + " articles",
                                  "search/indexed");
        },
        [] {
            Ventana().reset();
            bench::EmpresaActual<Empresa>().reset();
        });
}
