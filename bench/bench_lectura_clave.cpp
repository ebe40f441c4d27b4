// Reading and inserting by key through the data access layer, beside the same
// operation done with a statement prepared once on the same connection, on
// desktop tables (SQLite) and embedded Firebird. Each insert run starts on a
// company of its own, so that neither side pays for the other's rows. Prints
// the ratio layer/direct of the medians of the repetitions.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/Aplicacion.h"
#include "comun_bench.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "platform/db/Conexion.h"

using namespace vkt;

namespace {

// Compares the data layer's keyed reads and inserts with hand-prepared Qt queries on table EMP009.
// Reads share one loaded company per engine and cycle through its keys, while each insert function
// asks EmpresaDe for a new company and takes keys from its `siguiente` counter. Statements and
// companies are prepared ahead of the timed loops, and main divides each layer timing by its
// direct counterpart.
constexpr int kFilas = 2000;
// Separates the field values in the single string that InsertarRegistro receives.
const QString S = QString(QChar(0x00FF));

struct Empresa : bench::EmpresaBench {
    // Starts far above the loaded keys, 1 to 2,000, so new rows cannot collide with them. A new
    // company starts again from here.
    int siguiente = 1000000;

    explicit Empresa(bool firebird) : EmpresaBench(firebird) {
        auto col = [](const char* n, db::TipoDato t, int tam = 0, int clave = 0) { return db::Columna(n, t, tam, clave); };
        con->Ejecutar(con->Dialecto().CrearTabla(
            "EMP009", {col("COD", db::TipoDato::Entero, 0, 1), col("NOM", db::TipoDato::Texto, 40),
                       col("PRE", db::TipoDato::Real)}));
        con->IniciarTransaccion();
        for (int i = 1; i <= kFilas; ++i)
            con->Ejecutar("INSERT INTO EMP009 (COD, NOM, PRE) VALUES (?, ?, ?)",
                          {i, QString("Artículo %1").arg(i), i * 1.25});
        con->Confirmar();
        app->AbrirFicheroAplicacion(9);
    }
};

std::unique_ptr<Empresa> empresa;

// The company of the engine; `nueva`, a fresh one.
Empresa& EmpresaDe(bool firebird, bool nueva = false) {
    // The library may call a benchmark function several times while settling its iteration count,
    // and `nueva` forces a rebuild on each call, so earlier inserts never enlarge the table.
    if (nueva || !empresa || empresa->Firebird != firebird) {
        empresa.reset();
        empresa = std::make_unique<Empresa>(firebird);
    }
    return *empresa;
}

void LeerCapa(benchmark::State& st, bool firebird) {
    EmpresaDe(firebird);  // the company exists and its application is current
    int i = 0;
    for (auto _ : st) {
        // Cycles through the loaded keys: i = 0 gives 1, i = 1999 gives 2000 and i = 2000 gives 1
        // again, so every read should find a row.
        const int cod = 1 + (i++ % kFilas);
        if (!LeerRegistro1(9, cod)) st.SkipWithError("no encontrado");
        QVariant nom, pre;
        // No key is passed here: the fields come from the record LeerRegistro1 has just read, so
        // that call must come first.
        LeerCampoFichero(9, "NOM", nom);
        LeerCampoFichero(9, "PRE", pre);
        benchmark::DoNotOptimize(nom);
        benchmark::DoNotOptimize(pre);
    }
}

void LeerDirecto(benchmark::State& st, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    QSqlQuery q(e.con->BaseQt());
    // Has to be set before the query is prepared; it spares Qt from caching rows for backward
    // movement.
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM \"EMP009\" WHERE \"COD\" = ?"));
    int i = 0;
    for (auto _ : st) {
        q.bindValue(0, qlonglong(1 + (i++ % kFilas)));
        if (!q.exec() || !q.next()) st.SkipWithError("no encontrado");
        // Positions follow the column order of the table's creation, 1 for NOM and 2 for PRE. They
        // are taken before the next call to next(), which moves off the row.
        QVariant nom = q.value(1), pre = q.value(2);
        while (q.next()) {
        }
        // Ends the active result but keeps the prepared statement, so the next pass only binds and
        // executes.
        q.finish();
        benchmark::DoNotOptimize(nom);
        benchmark::DoNotOptimize(pre);
    }
}

void InsertarCapa(benchmark::State& st, bool firebird) {
    Empresa& e = EmpresaDe(firebird, true);
    for (auto _ : st) {
        const int cod = e.siguiente++;
        // The values follow the column order COD, NOM, PRE and travel as text, whereas the direct
        // version binds typed values.
        if (!InsertarRegistro(9, QString::number(cod) + S + "Nuevo" + S + "12.5")) st.SkipWithError("no insertado");
    }
}

void InsertarDirecto(benchmark::State& st, bool firebird) {
    // The same operation: check that the key is free, then insert.
    Empresa& e = EmpresaDe(firebird, true);
    QSqlQuery existe(e.con->BaseQt()), inserta(e.con->BaseQt());
    existe.setForwardOnly(true);
    existe.prepare(QStringLiteral("SELECT * FROM \"EMP009\" WHERE \"COD\" = ?"));
    inserta.prepare(QStringLiteral("INSERT INTO \"EMP009\" (\"COD\", \"NOM\", \"PRE\") VALUES (?, ?, ?)"));
    for (auto _ : st) {
        const int cod = e.siguiente++;
        existe.bindValue(0, qlonglong(cod));
        existe.exec();
        if (existe.next()) st.SkipWithError("ya existe");
        // Closes the key lookup before the insert runs on the same connection, so no read stays
        // open on the table being written.
        existe.finish();
        inserta.bindValue(0, qlonglong(cod));
        inserta.bindValue(1, QStringLiteral("Nuevo"));
        inserta.bindValue(2, 12.5);
        if (!inserta.exec()) st.SkipWithError("no insertado");
    }
}

}  // namespace

BENCHMARK_CAPTURE(LeerCapa, SQLite, false);
BENCHMARK_CAPTURE(LeerDirecto, SQLite, false);
BENCHMARK_CAPTURE(LeerCapa, Firebird, true);
BENCHMARK_CAPTURE(LeerDirecto, Firebird, true);
BENCHMARK_CAPTURE(InsertarCapa, SQLite, false);
BENCHMARK_CAPTURE(InsertarDirecto, SQLite, false);
BENCHMARK_CAPTURE(InsertarCapa, Firebird, true);
BENCHMARK_CAPTURE(InsertarDirecto, Firebird, true);

int main(int argc, char** argv) {
    return bench::Ejecutar<QCoreApplication>(
        argc, argv,
        [](const bench::Informe& informe) {
            std::printf("\nRatio capa/directo (objetivo <= 1.5):\n");
            for (const char* op : {"Leer", "Insertar"})
                for (const char* motor : {"SQLite", "Firebird"}) {
                    // Builds names such as "LeerCapa/SQLite" and "LeerDirecto/SQLite", which must
                    // match the registrations above. The 1.5 target is only printed, and nothing
                    // here enforces it.
                    const std::string capa = std::string(op) + "Capa/" + motor;
                    if (const auto r = informe.Razon(capa, std::string(op) + "Directo/" + motor))
                        std::printf("  %-32s %.2fx\n", capa.c_str(), *r);
                }
        },
        [] { empresa.reset(); });
}
