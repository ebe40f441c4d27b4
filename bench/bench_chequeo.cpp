// The table check and adaptation of a 300-file catalogue on an up-to-date
// database (nothing to change), beside one bare read of each table's
// structure from the engine's catalogue, on desktop tables (SQLite) and
// embedded Firebird; prints check/baseline per engine from the medians of
// the repetitions.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <string>

#include "comun_bench.h"

#include "app/Aplicacion.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Cp1252.h"

namespace {

// Writes a made-up catalogue to a temporary folder, loads it into an application object and runs
// the check once so that the tables get created. The timed check then meets a database that
// already matches its catalogue. The order in the constructor matters: catalogue files, paths,
// connection, loaded catalogue, first check. Both benchmarks use the scenario of their engine, and
// its building happens before their loops, out of the timing.
constexpr int kFicheros = 300;

struct Escenario {
    // Declared first so that it is destroyed last: the application and the connection are released
    // before the folder with the database is deleted.
    QTemporaryDir carpeta;
    std::unique_ptr<vkt::TAplicacion> app;
    std::shared_ptr<vkt::db::TConexion> con;

    bool Firebird = false;

    explicit Escenario(bool firebird) : Firebird(firebird) {
        // Field separator of the catalogue files. Windows-1252 stores U+00FF as the single byte
        // 0xFF, hence the encoding step when the files are written.
        const QString y(QChar(0x00FF));
        const QString config = carpeta.path() + "/VKT/VKTGES/CONFIG";
        QDir().mkpath(config);
        QDir().mkpath(carpeta.path() + "/datos");
        QDir().mkpath(carpeta.path() + "/temp");
        QStringList f, c;
        // One type for each of the ten columns, taken by position. Columns of type 1 (C1, C5 and
        // C9) get length 30 below, the rest 0.
        const int tipos[] = {2, 1, 14, 4, 5, 1, 3, 11, 2, 1};
        for (int n = 1; n <= kFicheros; ++n) {
            f << QString::number(n) + y + "Fichero" + y + "*";
            for (int i = 0; i < 10; ++i) {
                // All 17 positions are joined even when empty, since a field is known by its
                // place: dropping one would shift those after it.
                QStringList items(17);
                items[0] = QString::number(n);
                items[1] = QString::number(i + 1);
                items[2] = QString("C%1").arg(i);
                items[7] = QString::number(tipos[i]);
                items[8] = tipos[i] == 1 ? "30" : "0";
                items[13] = i == 0 ? "*" : "";
                c << items.join(y);
            }
        }
        QFile ff(config + "/VKTGES_F.VKT"), fc(config + "/VKTGES_C.VKT");
        ff.open(QIODevice::WriteOnly);
        ff.write(vkt::os::CodificarCp1252(f.join("\r\n") + "\r\n"));
        fc.open(QIODevice::WriteOnly);
        fc.write(vkt::os::CodificarCp1252(c.join("\r\n") + "\r\n"));
        // Closing flushes the buffered text to disk, which has to happen before the application
        // reads the catalogue further down.
        ff.close();
        fc.close();

        app = std::make_unique<vkt::TAplicacion>();
        app->BDatos = "EMP";
        app->DiscoPrograma = carpeta.path();
        app->RutaRaiz = "\\VKT";
        app->RutaDatos = carpeta.path() + "/datos";
        app->RutaTemporales = carpeta.path() + "/temp";
        if (firebird) {
            const QString base = carpeta.path() + "/datos/EMPRESA.FDB";
            vkt::db::TConexion::CrearBaseFirebird(base, "SYSDBA", "masterkey");
            // The same connection is shared by the application and by con, so the check and the
            // bare reads go through one link to the engine.
            app->BasedeDatosIB = con = vkt::db::TConexion::Firebird(base, "SYSDBA", "masterkey");
            app->TipoBD = 12;
        } else {
            con = vkt::db::TConexion::Escritorio(app->RutaDatos);
            app->TipoBD = 11;
        }
        // The catalogue is loaded with paths and connection already set, and Chequear needs both
        // lists in place.
        app->CDSFicheros = app->CrearTemporalFicheros("VKTGES", true);
        app->CDSCampos = app->CrearTemporalCampos("VKTGES", 0);
        app->FicherosAplicacion = kFicheros;
        app->ChequearEstructura = true;
        Chequear();  // creates every table
    }

    void Chequear() {
        // Files first, then their structure; a timed run repeats the same two steps that created
        // the tables.
        app->ChequeodeFicheros();
        app->ChequeodeEstructura();
    }

    void LeerEstructuras() {
        // Builds the table name from the BDatos prefix and the number padded to three digits: file
        // 7 is read as EMP007.
        for (int n = 1; n <= kFicheros; ++n) benchmark::DoNotOptimize(con->Columnas("EMP" + vkt::NumeroConCeros(n, 3)));
    }
};

Escenario& EscenarioDe(bool firebird) { return vkt::bench::EmpresaDe<Escenario>(firebird); }

// The check of a database already up to date.
void Chequeo(benchmark::State& state, bool firebird) {
    Escenario& e = EscenarioDe(firebird);
    for (auto _ : state) e.Chequear();
}

// The floor: each table's structure read once from the engine's catalogue.
void Estructuras(benchmark::State& state, bool firebird) {
    Escenario& e = EscenarioDe(firebird);
    for (auto _ : state) e.LeerEstructuras();
}

}  // namespace

// In this order each database is built once.
BENCHMARK_CAPTURE(Chequeo, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(5);
// Fewer runs than the check is no distortion, as the reported times are per iteration.
BENCHMARK_CAPTURE(Estructuras, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Chequeo, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Estructuras, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    return vkt::bench::Ejecutar<QCoreApplication>(
        argc, argv,
        [](const vkt::bench::Informe& informe) {
            // Function names without the engine, which is the part after the slash in the captured
            // names.
            informe.RazonPorMotor("Chequeo", "Estructuras", "Table check of " + std::to_string(kFicheros) + " files up to date",
                                  "chequeo/estructuras");
        },
        [] { vkt::bench::EmpresaActual<Escenario>().reset(); });
}
