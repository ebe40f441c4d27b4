// Importing an EANCOM order file into the customer orders form (key 7: the
// customer by GLN, every line's article by its barcode, the lines into the
// form's data set, the totals, the file moved), at 5,000 and at 25,000
// lines over a catalogue of as many articles, beside the same barcode
// look-ups, each the plain read by the barcode's index with one prepared
// statement in a loop (the floor), on desktop tables and embedded Firebird.
// The company's tables and indexes are those the table check makes.
// Prints per engine "importacion/consultas ratio: X" at each size and the
// growth of the import from 5,000 to 25,000 lines ("crecimiento ratio: X";
// linear is 5).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <iostream>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "platform/db/Dialecto.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "sales/TF17.h"

using namespace vkt;

namespace {

constexpr int kPequena = 5000, kGrande = 25000;

QString Barras(int i) { return QString::number(8400000000000LL + i); }


// A company with as many articles as the order has lines, one customer with
// its GLN, the EDI folders and the orders form open.
struct Empresa : bench::EmpresaBench {
    Empresa(bool firebird, int lineas) : EmpresaBench(firebird), Lineas(lineas) {
        if (!firebird) app->SepFicheros = con->Dialecto().DelimitadorTabla();
        for (const int n : {4, 6, 9, 10, 14, 15, 16, 17, 18, 21, 22, 40, 41, 42, 43, 45, 46, 54, 64, 111, 124})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(n), bench::CamposDeCatalogo(n)))
                con->Ejecutar(s);
        const QString t9 = app->NombreTabla(9);
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + app->NombreTabla(4) + " (COD, NOM, FINI1, FFIN1, IVA1) VALUES (1, 'General', 20000101, 0, 21)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(10) + " (COD, NOM, PAG, TAR) VALUES (1, 'Cadena', 1, 1)");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(22) + " (CLI, COD, DES, EANCOM) VALUES (1, 1, 'Plataforma', ?)",
                      {QStringLiteral("8400000000001")});
        con->Ejecutar("INSERT INTO " + app->NombreTabla(16) + " (COD, PROEDI, RUTPED, RPIMP) VALUES (1, 1, ?, ?)",
                      {QStringLiteral("C:\\EDI\\ENTRADA"), QStringLiteral("C:\\EDI\\IMPORTADOS")});
        for (int i = 1; i <= Lineas; ++i)
            con->Ejecutar("INSERT INTO " + t9 + " (COD, NOM, BAR, IVA) VALUES (?, ?, ?, 1)",
                          {i, QStringLiteral("Artículo %1").arg(i), Barras(i)});
        con->Confirmar();
        for (const int n : {9, 22, 42, 43}) CrearIndicesLectura(*con, app->NombreTabla(n), n, bench::CamposDeCatalogo(n));
        QDir(dir.path()).mkpath("EDI/ENTRADA");
        QDir(dir.path()).mkpath("EDI/IMPORTADOS");
        os::EstablecerRaizDisco("C:", dir.path());
        app->Moneda = MoEuros;

        // The file: header, then per line its barcode, quantity and price.
        QStringList l{"ORDERS_D_96A_UN_EAN008", "ORD|4500012|220|9", "DTM|20250131|202502031000", "NADBY|8400000000001",
                      "CUX|EUR"};
        for (int i = 1; i <= Lineas; ++i)
            l << "LIN|" + Barras(i) << "QTYLIN|21|" + QString::number(i % 7 + 1) << "PRILIN|AAA|" + QString::number(i % 50) + ".25";
        contenido = (l.join("\r\n") + "\r\n").toUtf8();
        fichero = dir.filePath("EDI/ENTRADA/PEDIDO.PLA");
        importado = dir.filePath("EDI/IMPORTADOS/PEDIDO.PLA");

        ui::EstablecerServicioAvisos(&avisos);
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SIUtilizarEDI = true;
        RegistrarPedidos();
        forma.reset(static_cast<TF17*>(CrearFormulario(17)));
        forma->show();
        forma->DialogoFicheroEDI = [this](const QString&) { return fichero; };
    }
    ~Empresa() {
        forma.reset();
        ui::EstablecerServicioAvisos(nullptr);
        os::OlvidarRaicesDisco();
    }
    int Lineas = 0;
    QByteArray contenido;
    QString fichero, importado;
    bench::AvisosMudos avisos;
    std::unique_ptr<TF17> forma;
};

// The one company of the run, for the engine and size asked for.
Empresa& EmpresaDe(bool firebird, int lineas) {
    std::unique_ptr<Empresa>& e = bench::EmpresaActual<Empresa>();
    if (!e || e->Firebird != firebird || e->Lineas != lineas) {
        e.reset();
        e = std::make_unique<Empresa>(firebird, lineas);
    }
    return *e;
}

void BM_ImportarPedido(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird, int(state.range(0)));
    int lineas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(e.importado);
        QFile f(e.fichero);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(e.contenido);
        f.close();
        // The order of the previous round is let go unsaved.
        e.forma->Barra1->HayModificacion = e.forma->Barra2->HayModificacion = false;
        state.ResumeTiming();
        e.forma->Barra1Funcion(7);
        lineas = e.forma->LineasMemoria() ? e.forma->LineasMemoria()->RecordCount() : 0;
    }
    if (lineas < e.Lineas || !QFile::exists(e.importado)) state.SkipWithError("the order was not loaded");
    state.counters["lineas"] = lineas;
}

void BM_ConsultasBarras(benchmark::State& state, bool firebird) {
    Empresa& e = EmpresaDe(firebird, int(state.range(0)));
    const QString t9 = e.app->NombreTabla(9);
    QSqlQuery q(e.con->BaseQt());
    q.setForwardOnly(true);
    q.prepare("SELECT COD, NOM, IVA FROM " + t9 + " WHERE BAR = ?");
    int halladas = 0;
    for (auto _ : state) {
        halladas = 0;
        for (int i = 1; i <= e.Lineas; ++i) {
            q.bindValue(0, Barras(i));
            if (!q.exec()) state.SkipWithError("query failed");
            if (q.next()) {
                benchmark::DoNotOptimize(q.value(1));
                ++halladas;
            }
            q.finish();
        }
    }
    if (halladas != e.Lineas) state.SkipWithError("barcodes not found");
    state.counters["halladas"] = halladas;
}

// In this order each company is built once.
BENCHMARK_CAPTURE(BM_ImportarPedido, SQLite, false)->Arg(kPequena)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultasBarras, SQLite, false)->Arg(kPequena)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportarPedido, SQLite, false)->Arg(kGrande)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultasBarras, SQLite, false)->Arg(kGrande)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportarPedido, Firebird, true)->Arg(kPequena)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultasBarras, Firebird, true)->Arg(kPequena)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportarPedido, Firebird, true)->Arg(kGrande)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsultasBarras, Firebird, true)->Arg(kGrande)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Ejecutar<QApplication>(argc, argv, [](const bench::Informe& informe) {
        for (const char* motor : {"SQLite", "Firebird"}) {
            const std::string m = std::string("/") + motor + "/";
            for (const int n : {kPequena, kGrande})
                if (const auto r = informe.Razon("BM_ImportarPedido" + m + std::to_string(n),
                                                 "BM_ConsultasBarras" + m + std::to_string(n)))
                    std::cout << "EDI order of " << n << " lines (" << motor << "), importacion/consultas ratio: " << *r
                              << std::endl;
            if (const auto r = informe.Razon("BM_ImportarPedido" + m + std::to_string(kGrande),
                                             "BM_ImportarPedido" + m + std::to_string(kPequena)))
                std::cout << "EDI order of " << kPequena << " -> " << kGrande << " lines (" << motor
                          << "), crecimiento ratio: " << *r << std::endl;
        }
    }, [] {
        bench::EmpresaActual<Empresa>().reset();
    });
}
