// The record-lookup window on 100,000 articles of the catalogue's article
// table, on desktop tables (SQLite) and embedded Firebird, with the indexes
// the table check gives the file: opening it ordered by code and re-sorting
// it between name and code, beside the floor: the first screen of the same
// columns read straight from the engine in the same order by its index (one
// statement prepared once on the connection, its rows fetched by the bare
// driver) and shown in the same kind of grid (made anew for each opening,
// the same one for the re-sorts).
//
// Prints, from the medians, window/floor for opening and for re-sorting, and
// the times of the window (goal: both ratios <= 2, under 50 ms); and, as a
// diagnostic, the opening beside the same window on the first 100 articles
// only, which shows what the file's size adds to the window's own cost.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <cstdio>
#include <memory>

#include "app/Aplicacion.h"
#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "controls/Tabla.h"
#include "platform/db/Conexion.h"
#include "recordbar/VentanaConsulta.h"

using namespace vkt;

namespace {

constexpr int kArticulos = 100000;
const char* const kTipos[] = {"TORNILLO", "TUERCA", "ARANDELA", "BISAGRA", "ESCUADRA", "TACO", "CLAVO", "GRAPA"};
const char* const kMateriales[] = {"INOX", "LATON", "ACERO", "ZINC", "NYLON"};

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool firebird) : EmpresaBench(firebird) {
        const QString tabla = app->NombreTabla(9);
        for (const QString& s : SentenciasCrearTabla(con->Dialecto(), tabla, bench::CamposDeCatalogo(9)))
            con->Ejecutar(s);
        con->IniciarTransaccion();
        for (int i = 1; i <= kArticulos; ++i) {
            // Names in no order of the codes.
            const int k = (i * 7919) % kArticulos;
            con->Ejecutar("INSERT INTO " + tabla + " (COD, NOM, FAM, PVP1) VALUES (?, ?, ?, ?)",
                          {i, QStringLiteral("%1 %2 M%3 %4").arg(kTipos[k % 8], kMateriales[k % 5]).arg(k % 97).arg(k),
                           i % 40, 0.5 + (i % 1000) * 0.25});
        }
        con->Confirmar();
        CrearIndicesLectura(*con, tabla, 9, bench::CamposDeCatalogo(9));
        if (!firebird) con->Ejecutar("ANALYZE");
        app->AbrirFicheroAplicacion(9);
    }
};

DatosVentanaConsulta Datos(Empresa& e) {
    DatosVentanaConsulta d;
    d.Aplicacion = e.app.get();
    d.Fichero = 9;
    d.Campos = QStringLiteral("COD(60/Código),NOM(300/Nombre),PVP1(80/Precio)");
    d.CampoClavePrimera = QStringLiteral("COD");
    d.TipoPrimero = 1;
    d.Columna = 1;
    return d;
}

// Primera: the window on the first screen's articles only (a base condition).
void Abrir(benchmark::State& st, bool firebird, bool primera) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    DatosVentanaConsulta d = Datos(e);
    if (primera) d.Filtro = QStringLiteral("COD<=100");
    for (auto _ : st) {
        TVentanaConsulta v(d);
        benchmark::DoNotOptimize(v.TablaDatos->ValorCelda(0, 1));
    }
}

void Reordenar(benchmark::State& st, bool firebird) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    DatosVentanaConsulta d = Datos(e);
    TVentanaConsulta v(d);
    int columna = 1;
    for (auto _ : st) {
        columna = columna == 1 ? 2 : 1;
        v.SituarColumnaOrden(columna);
        benchmark::DoNotOptimize(v.TablaDatos->ValorCelda(0, 1));
    }
}

// The first screen (the window's block of rows) by the order's index.
QString PrimeraPantalla(Empresa& e, const QString& orden) {
    return e.con->Dialecto().Paginar("SELECT COD, NOM, PVP1 FROM " + e.app->NombreTabla(9) + " ORDER BY " + orden, 0, 100);
}

// The rows read, as the grid asks for them.
class FilasLeidas : public TFuenteFilas {
public:
    std::vector<std::vector<QVariant>> filas;
    int Filas() const override { return int(filas.size()); }
    bool HayMas() const override { return false; }
    void LeerMas() override {}
    QVariant Valor(int f, int c) override { return filas[size_t(f)][size_t(c)]; }
};

// A grid like the window's: its colours, font and the three columns.
std::unique_ptr<TTabla> Rejilla() {
    auto t = std::make_unique<TTabla>();
    t->AplicarEstilo(0xA5CD9C);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    t->AnadirColumna("COD", QString::fromUtf8("Código"), 60);
    t->AnadirColumna("NOM", "Nombre", 300);
    t->AnadirColumna("PVP1", "Precio", 80);
    t->Columnas = "2,M";
    return t;
}

// Reads the screen into the grid.
void Mostrar(QSqlQuery& q, TTabla& t, FilasLeidas& fuente) {
    q.exec();
    fuente.filas.clear();
    while (q.next()) fuente.filas.push_back({q.value(0), q.value(1), q.value(2)});
    q.finish();
    t.SetFuente(&fuente);
    benchmark::DoNotOptimize(t.ValorCelda(0, 1));
}

QSqlQuery Preparada(Empresa& e, const QString& sql) {
    QSqlQuery q(e.con->BaseQt());
    q.setForwardOnly(true);
    q.prepare(sql);
    return q;
}

void SueloAbrir(benchmark::State& st, bool firebird) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    QSqlQuery q = Preparada(e, PrimeraPantalla(e, "COD"));
    for (auto _ : st) {
        FilasLeidas fuente;
        std::unique_ptr<TTabla> t = Rejilla();
        Mostrar(q, *t, fuente);
        t->SetFuente(nullptr);
    }
}

void SueloReordenar(benchmark::State& st, bool firebird) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    QSqlQuery porNombre = Preparada(e, PrimeraPantalla(e, "NOM, COD")), porCodigo = Preparada(e, PrimeraPantalla(e, "COD"));
    std::unique_ptr<TTabla> t = Rejilla();
    FilasLeidas fuentes[2];
    bool nombre = false;
    for (auto _ : st) {
        nombre = !nombre;
        Mostrar(nombre ? porNombre : porCodigo, *t, fuentes[nombre]);
    }
    t->SetFuente(nullptr);
}

}  // namespace

// In this order each company is built once.
BENCHMARK_CAPTURE(Abrir, SQLite, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Abrir, PrimeraPantalla/SQLite, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SueloAbrir, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reordenar, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SueloReordenar, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Abrir, Firebird, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Abrir, PrimeraPantalla/Firebird, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SueloAbrir, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reordenar, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SueloReordenar, Firebird, true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench::Ejecutar<QApplication>(
        argc, argv,
        [](const bench::Informe& informe) {
            for (const char* motor : {"SQLite", "Firebird"}) {
                const std::string m = motor;
                for (const char* que : {"Abrir", "Reordenar"}) {
                    const std::string a = std::string(que) + "/" + m, b = "Suelo" + std::string(que) + "/" + m;
                    if (const auto r = informe.Razon(a, b))
                        std::printf("%-9s %s 100000 artículos / primera pantalla por el índice ratio: %.2fx "
                                    "(objetivo <= 2), ventana %.2f ms\n",
                                    motor, que, *r, informe.tiempos.at(a));
                }
                if (const auto r = informe.Razon("Abrir/" + m, "Abrir/PrimeraPantalla/" + m))
                    std::printf("%-9s (diagnóstico) abrir 100000 artículos / la ventana sobre los 100 primeros: %.2fx\n",
                                motor, *r);
            }
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
