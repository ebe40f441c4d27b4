// Printing a delivery note of 5,000 lines on plain-text model 1 (header
// loading, the lines read, every line composed by columns, converted to the
// printer's bytes and written, the file handed to the spooler and moved
// onto TEMP.TXT), beside the floor: the same bytes written to a file with
// QFile. The spooler is one that cannot be reached, so the send is the
// refused call of lp only. Desktop tables and embedded Firebird.
// Prints "modelo1/qfile ratio: X" per engine.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "platform/db/Dialecto.h"
#include "platform/os/Rutas.h"
#include "printing/ImpresionTexto.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

constexpr int kLineas = 5000;

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool firebird) : EmpresaBench(firebird) {
        if (!firebird) app->SepFicheros = con->Dialecto().DelimitadorTabla();
        for (const int n : {4, 6, 7, 9, 10, 15, 16, 17, 18, 21, 28, 53, 64, 113, 124, 135})
            for (const QString& s :
                 SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(n), bench::CamposDeCatalogo(n)))
                con->Ejecutar(s);
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + app->NombreTabla(6) + " (COD, NOM) VALUES (1, 'Contado')");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(17) +
                      " (ANO, SER, COD, FEC, CLI, NOM, DIR, POS, POB, PRO, NIF, PAG, IMPBRU, IMPNET, BIVA1, PIVA1, "
                      "CIVA1, TOT) VALUES (2024, 'A', 1, 20240310, 1, 'Droguería Núñez', 'Calle Mayor 1', 8001, "
                      "'Barcelona', 'Barcelona', 'B12345678', 1, 50000, 50000, 50000, 21, 10500, 60500)");
        for (int i = 1; i <= kLineas; ++i)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(18) +
                              " (ANO, SER, COD, LIN, ART, DES, CAN, PREBRU, PORDTO, TOT) "
                              "VALUES (2024, 'A', 1, ?, 1, ?, 4, 2.5, 0, 10)",
                          {i, QStringLiteral("Artículo de ferretería nº %1").arg(i)});
        con->Confirmar();
        app->Moneda = MoEuros;
        os::EstablecerRaizDisco("C:", dir.path());
        QDir(dir.path()).mkpath("VKT");
        app->DiscoLocal = "C:";
        app->RutaRaiz = "\\VKT";
        app->IMatricialIndice = -1;
        ui::EstablecerServicioAvisos(&avisos);
        ParametrosActual() = RParametrosActual{};
    }
    ~Empresa() { ui::EstablecerServicioAvisos(nullptr); }
    QString Temp() const { return dir.filePath("VKT/TEMP.TXT"); }
    // A message would tell why a run did not print: shown on the error output.
    struct Avisos : bench::AvisosMudos {
        void Aviso(const QString& a, const QString& b) override {
            if (!b.contains(QStringLiteral("lp:"))) std::cerr << a.toStdString() << ": " << b.toStdString() << "\n";
        }
    } avisos;
};

Empresa& EmpresaDe(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

void BM_Modelo1(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    for (auto _ : state) ImprimirAlbaranModelo1(2024, "A", 1, true);
    QFile f(e.Temp());
    f.open(QIODevice::ReadOnly);
    const QByteArray impreso = f.readAll();
    if (impreso.count("\r\n") < kLineas) state.SkipWithError("the note was not printed whole");
    state.counters["bytes"] = double(impreso.size());
}

void BM_QFile(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird);
    ImprimirAlbaranModelo1(2024, "A", 1, true);
    QFile origen(e.Temp());
    origen.open(QIODevice::ReadOnly);
    const QList<QByteArray> lineas = origen.readAll().split('\n');
    const QString destino = e.dir.filePath("VKT/COPIA.TXT");
    for (auto _ : state) {
        QFile f(destino);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int i = 0; i < lineas.size(); ++i) {
            f.write(lineas[i]);
            if (i + 1 < lineas.size()) f.write("\n");
        }
        f.close();
    }
}

BENCHMARK_CAPTURE(BM_Modelo1, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QFile, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Modelo1, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QFile, Firebird, true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("CUPS_SERVER", "127.0.0.1:1");
    return bench::Ejecutar<QCoreApplication>(
        argc, argv,
        [](const bench::Informe& informe) {
            informe.RazonPorMotor("BM_Modelo1", "BM_QFile",
                                  "Delivery note of " + std::to_string(kLineas) + " lines on model 1",
                                  "modelo1/qfile");
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
