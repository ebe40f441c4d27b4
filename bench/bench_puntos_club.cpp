// The loyalty club's reports over a large club, on desktop tables (SQLite)
// and embedded Firebird, each beside its floor:
//  - the pending points listing (every card's points ledger, its movements
//    with its redemptions placed on the oldest points, then the pending
//    points of each card) over 20,000 cards with 60 movements each (10
//    manual assignments and 50 tickets, one in five redeeming), against the
//    same rows read as the ledger reads them (cardholders, manual points and
//    tickets in card order) and written, one ledger row each, to the same
//    kind of work table: the ledger the listing must build, without its
//    logic (a grouped query cannot place redemptions on the oldest unexpired
//    points, so no engine answers the listing in one statement);
//  - the members' purchases by product over 500,000 ticket lines, against
//    the lines summed by card and article in one join.
//
// Prints (from the medians, with --benchmark_repetitions) report/floor for each report
// and engine.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/Aplicacion.h"
#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "data/Consultas.h"
#include "data/TablasMemoria.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "pos/MovimientosPuntos.h"
#include "pos/TF157.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

constexpr int kTarjetas = 20000;
constexpr int kManuales = 10, kTiques = 50;  // movements of a card
constexpr int kLineas = 500000;              // ticket lines, two per ticket of the first tickets
constexpr int kArticulos = 1000;
constexpr int kFicheros[] = {9, 120, 122, 407, 408};

QString Tarjeta(int n) { return QStringLiteral("9999%1").arg(n, 9, 10, QLatin1Char('0')); }

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool fb) : EmpresaBench(fb) {
        for (int f : kFicheros)
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        const auto t = [&](int f) { return app->NombreTabla(f); };
        const QString socio = "INSERT INTO " + t(120) + " (COD, BAR, NOMCOM, FEC) VALUES (?,?,?,?)";
        const QString manual = "INSERT INTO " + t(122) + " (CLI, LIN, FEC, HOR, IMP, PUN) VALUES (?,?,?,?,?,?)";
        const QString tique =
            "INSERT INTO " + t(407) + " (TIE, ANO, SER, COD, FEC, HOR, CCLUB, TOT, PCON, PCAN) VALUES (?,?,'A',?,?,?,?,?,?,?)";
        const QString linea = "INSERT INTO " + t(408) +
                              " (TIE, ANO, SER, COD, LIN, ART, FEC, CAN, NETLIN, TOT) VALUES (?,?,'A',?,?,?,?,?,?,?)";
        con->IniciarTransaccion();
        for (int a = 1; a <= kArticulos; ++a)
            con->Ejecutar("INSERT INTO " + t(9) + " (COD, NOM, FAM, SUBFAM) VALUES (?,?,?,?)",
                          {a, QString("Artículo %1").arg(a), 1 + a % 10, 1 + a % 3});
        int cod = 0, lineas = 0;
        for (int s = 1; s <= kTarjetas; ++s) {
            const QString bar = Tarjeta(s);
            con->Ejecutar(socio, {s, bar, QString("Socio %1").arg(s), 20180101});
            for (int m = 1; m <= kManuales; ++m)
                con->Ejecutar(manual, {bar, m, 20180101 + 100 * (m % 12), 600, 0, m % 7 == 0 ? -5 : 20});
            for (int k = 0; k < kTiques; ++k) {
                const int fec = 20180101 + 10000 * (k / 20) + 100 * (k % 12) + k % 28;
                const bool canje = k % 5 == 4;
                const double tot = 5 + (s * 7 + k * 3) % 90;
                ++cod;
                con->Ejecutar(tique, {1 + s % 3, 2018 + k / 20, cod, fec, 540 + k, bar, tot, canje ? 0 : int(tot),
                                      canje ? 60 : 0});
                for (int l = 1; l <= 2 && lineas < kLineas; ++l, ++lineas)
                    con->Ejecutar(linea, {1 + s % 3, 2018 + k / 20, cod, l, 1 + (cod * 13 + l) % kArticulos, fec,
                                          1 + l % 2, tot / 2, tot / 2});
            }
        }
        con->Confirmar();
        for (int f : kFicheros) CrearIndicesLectura(*con, app->NombreTabla(f), f, bench::CamposDeCatalogo(f));
        if (!fb) con->Ejecutar("ANALYZE");
        for (int f : kFicheros) app->AbrirFicheroAplicacion(f);
        ParametrosActual().PuntosIniciales = 10;
        ParametrosActual().CaducidadPuntos = 12;
        ParametrosActual().EurosPorPunto = 0.01;
    }
};

Empresa& EmpresaDe(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

void Pendientes(benchmark::State& st, bool firebird) {
    EmpresaDe(firebird);
    int tarjetas = 0;
    for (auto _ : st) {
        auto libro = CrearTablaMemoria(QString(), kDefinicionMovimientosPuntos);
        libro->CrearTabla();
        auto resumen = CrearTablaMemoria(QString(), kDefinicionPuntosPendientes);
        resumen->CrearTabla();
        CargarPuntosPendientes(*libro, *resumen, QString(), 0, nullptr);
        tarjetas = resumen->RecordCount();
    }
    if (tarjetas == 0) st.SkipWithError("no card in the listing");
    st.counters["tarjetas"] = tarjetas;
}

// The floor: each row of the three sources, read in the ledger's order,
// written as one ledger row.
void LibroPuntos(benchmark::State& st, bool firebird) {
    EmpresaDe(firebird);
    int filas = 0;
    for (auto _ : st) {
        auto libro = CrearTablaMemoria(QString(), kDefinicionMovimientosPuntos);
        libro->CrearTabla();
        int lin = 0;
        const auto leer = [&](int fichero, const char* orden, const char* campos, const char* condicion,
                              const std::function<QVariantList(const db::TDataSet&)>& Fila) {
            auto q = AbrirConsultaFichero(fichero, orden, campos, condicion);
            for (; q && !q->Eof(); q->Next()) libro->AnadirFila(Fila(*q));
            CerrarConsulta(q);
        };
        leer(120, "BAR", "BAR,NOMCOM,FEC", "(BAR<>'' AND BAR IS NOT NULL)", [&](const db::TDataSet& q) {
            return QVariantList{q.Valor(0).toString().trimmed(), ++lin, QStringLiteral("Saldo Inicial "), q.Valor(2),
                                0, 0.0, 10.0, 0, 0.0, 0, QString(), QVariant(), q.Valor(1).toString().trimmed(), 10.0};
        });
        leer(122, "CLI,FEC,HOR,LIN", "CLI,FEC,HOR,LIN,IMP,PUN", "(CLI<>'' AND CLI IS NOT NULL)",
             [&](const db::TDataSet& q) {
                 return QVariantList{q.Valor(0).toString().trimmed(), ++lin, QString::fromUtf8("Asignación manual"),
                                     q.Valor(1), q.Valor(2), q.Valor(4), q.Valor(5), 0, 0.0, 0, QString(), QVariant(),
                                     QString(), q.Valor(5)};
             });
        leer(407, "CCLUB,FEC,HOR,TIE,ANO,SER,COD", "CCLUB,FEC,HOR,TIE,ANO,SER,COD,TOT,PCON,PCAN",
             "(CCLUB<>'' AND CCLUB IS NOT NULL)", [&](const db::TDataSet& q) {
                 return QVariantList{q.Valor(0).toString().trimmed(), ++lin,
                                     ReferenciaTicket(q.Valor(3).toInt(), q.Valor(4).toInt(),
                                                      q.Valor(5).toString().trimmed(), q.Valor(6).toInt(), false),
                                     q.Valor(1), q.Valor(2), q.Valor(7), q.Valor(8), 0, q.Valor(9), 0, QString(),
                                     QVariant(), QString(), q.Valor(8)};
             });
        filas = libro->RecordCount();
    }
    st.counters["filas"] = filas;
}

void Compras(benchmark::State& st, bool firebird) {
    EmpresaDe(firebird);
    int grupos = 0;
    for (auto _ : st) {
        auto tabla = CrearTablaMemoria(QString(), kDefinicionComprasClub);
        tabla->CrearTabla();
        CargarComprasClub(*tabla, SeleccionComprasClub{}, nullptr);
        grupos = tabla->RecordCount();
    }
    st.counters["grupos"] = grupos;
}

void AgregadoCompras(benchmark::State& st, bool firebird) {
    Empresa& em = EmpresaDe(firebird);
    const QString sql = "SELECT T.CCLUB, L.ART, SUM(L.CAN), SUM(L.NETLIN) FROM " + em.app->NombreTabla(408) + " L JOIN " +
                        em.app->NombreTabla(407) +
                        " T ON T.TIE = L.TIE AND T.ANO = L.ANO AND T.SER = L.SER AND T.COD = L.COD "
                        "WHERE L.ART > 0 AND T.CCLUB <> '' GROUP BY T.CCLUB, L.ART";
    size_t n = 0;
    for (auto _ : st) {
        auto filas = em.con->LeerFilas(sql, {});
        n = filas.size();
        benchmark::DoNotOptimize(filas.data());
    }
    st.counters["grupos"] = double(n);
}

}  // namespace

// In this order each company is built once.
BENCHMARK_CAPTURE(Pendientes, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(LibroPuntos, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Compras, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AgregadoCompras, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Pendientes, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(LibroPuntos, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Compras, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AgregadoCompras, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return bench::Ejecutar<QCoreApplication>(
        argc, argv,
        [](const bench::Informe& informe) {
            for (const char* motor : {"SQLite", "Firebird"}) {
                const std::string m = std::string("/") + motor;
                if (const auto r = informe.Razon("Pendientes" + m, "LibroPuntos" + m))
                    std::printf("%-9s puntos pendientes/libro en tabla de trabajo, 20000 tarjetas x 60 movimientos: "
                                "%.2fx\n",
                                motor, *r);
                if (const auto r = informe.Razon("Compras" + m, "AgregadoCompras" + m))
                    std::printf("%-9s compras por producto/agregado, 500000 líneas de tique: %.2fx\n", motor, *r);
            }
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
