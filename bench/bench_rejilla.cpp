// Painting 1,000 rows of the grid with two computed columns (the name of the
// customer read from its file, and the subfamily read by family and code),
// beside painting the same rows with no computed columns. The program prints
// "computed/plain ratio: X" at the end.

#include "controls/Tabla.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <iostream>

#include "app/Aplicacion.h"
#include "comun_bench.h"
#include "platform/db/Conexion.h"
#include "platform/db/Dialecto.h"
#include "platform/db/TablaMemoria.h"

using namespace vkt;
using T = db::TipoDato;

namespace {

// Also the number of customers, so the customer codes of the grid rows all exist.
constexpr int kFilas = 1000;

// A company on desktop tables with 1,000 customers and 50 subfamilies, and
// the in-memory rows the grid shows.
struct Empresa {
    Empresa() {
        const QString carpeta = dir.filePath("EMP");
        QDir().mkpath(carpeta);
        auto con = db::TConexion::Escritorio(carpeta);
        // The table names join the prefix in BDatos with the file number in three digits; the
        // computed columns refer to these files as 10 and 13.
        con->Ejecutar(con->Dialecto().CrearTabla(
            "EMP010", {db::Columna("COD", T::Entero, 0, 1), db::Columna("NOM", T::Texto, 50)}));
        con->Ejecutar(con->Dialecto().CrearTabla("EMP013", {db::Columna("FAM", T::Entero, 0, 1),
                                                            db::Columna("SUB", T::Entero, 0, 2),
                                                            db::Columna("NOM", T::Texto, 30)}));
        con->IniciarTransaccion();
        {
            for (int i = 1; i <= kFilas; ++i)
                con->Ejecutar("INSERT INTO EMP010 (COD, NOM) VALUES (?, ?)", {i, QString("Cliente %1").arg(i)});
            // Families 1 to 5 with subfamilies 1 to 10 cover the codes used by the grid rows.
            for (int f = 1; f <= 5; ++f)
                for (int s = 1; s <= 10; ++s)
                    con->Ejecutar("INSERT INTO EMP013 (FAM, SUB, NOM) VALUES (?, ?, ?)",
                                  {f, s, QString("Subfamilia %1-%2").arg(f).arg(s)});
        }
        // Committed before the application is pointed at the same folder, so that the rows can be
        // read from there.
        con->Confirmar();
        app = std::make_unique<TAplicacion>();
        app->BDatos = "EMP";
        app->TipoBD = 11;
        app->BasedeDatos = carpeta;
        app->SepFicheros = "'";
        filas.AnadirCampo("COD", T::Entero);
        filas.AnadirCampo("CLI", T::Entero);
        filas.AnadirCampo("FAM", T::Entero);
        filas.AnadirCampo("SUB", T::Entero);
        filas.AnadirCampo("IMP", T::Real);
        filas.CrearTabla();
        // As 37 and 1000 share no factor, the 1,000 rows name 1,000 different customers: row 1 has
        // customer 38, row 1000 customer 1. The family and subfamily repeat every 10 rows, so just
        // 10 of the 50 pairs occur; row 1 has (2, 2) and row 6 has (2, 7).
        for (int i = 1; i <= kFilas; ++i) filas.AnadirFila({i, (i * 37) % kFilas + 1, i % 5 + 1, i % 10 + 1, i * 1.25});
    }
    // Declared first and so destroyed last, after the application and the rows, which keeps the
    // folder in place while they close.
    QTemporaryDir dir;
    std::unique_ptr<TAplicacion> app;
    db::TTablaMemoria filas;
};

// Built on the first call and shared by both benchmarks, so they paint the same rows.
Empresa& Datos() {
    static Empresa e;
    return e;
}

void Pintar(benchmark::State& state, const QString& columnas) {
    Empresa& e = Datos();
    TTabla grid;
    grid.AnadirColumna("COD", "Número", 60, taRightJustify);
    grid.AnadirColumna("CLI", "Cliente", 200);
    grid.AnadirColumna("FAM", "Familia", 60, taRightJustify);
    grid.AnadirColumna("SUB", "Subfamilia", 200);
    grid.AnadirColumna("IMP", "Importe", 90, taRightJustify);
    grid.Columnas = columnas;
    grid.SetDataSet(&e.filas);
    // At 17 pixels a row plus 40 the grid is 17,040 pixels high. With a lower one, rows out of
    // view would not be painted while still being counted as items.
    grid.resize(640, 17 * kFilas + 40);  // every row on screen
    grid.show();
    // Sized from the viewport once the grid is shown, and reused by all passes so that its
    // allocation is not timed.
    QImage imagen(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.viewport()->render(&imagen);
        benchmark::DoNotOptimize(imagen.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kFilas);
}

// Column positions count from 0 and are followed by their formula: 1 is CLI, shown as NOM from
// file 10, and 3 is SUB, shown as NOM from file 13, with /2/ giving the FAM column as the first
// part of the key.
void BM_Pintar_Calculadas(benchmark::State& state) { Pintar(state, "1,C(10-NOM),3,R(13-/2/-NOM)"); }
void BM_Pintar_Simples(benchmark::State& state) { Pintar(state, QString()); }

BENCHMARK(BM_Pintar_Calculadas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pintar_Simples)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Ejecutar<QApplication>(argc, argv, [](const bench::Informe& informe) {
        // With either benchmark filtered out there is no ratio to print.
        if (const auto r = informe.Razon("BM_Pintar_Calculadas", "BM_Pintar_Simples"))
            std::cout << "painting " << kFilas << " rows, computed/plain ratio: " << *r << "\n";
    });
}
