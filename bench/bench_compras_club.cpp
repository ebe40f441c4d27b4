// The purchase loader of the automatic points window (the club members with
// their purchases in a period, and the same by an article family), walking
// the members beside the tickets and their lines in sorted order, on desktop
// tables (SQLite) and embedded Firebird, each beside its floor: one grouped
// SUM statement over the same rows, by card.
//
// The company holds 20,000 members with a card, 2,000 articles in 10
// families, 200,000 tickets over two years (one in twenty without card) and
// 600,000 ticket lines, three per ticket.
//
// Prints (from the medians, with --benchmark_repetitions) loader/floor for each
// selection and engine.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Aplicacion.h"
#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "platform/db/Conexion.h"
#include "pos/TF150A.h"

using namespace vkt;

namespace {

constexpr int kSocios = 20000;
constexpr int kArticulos = 2000;
constexpr int kFamilias = 10;
constexpr int kTiques = 200000;
constexpr int kLineasTique = 3;
constexpr int kDesde = 20200101, kHasta = 20201231;
constexpr int kFamilia = 3;
constexpr int kFicheros[] = {9, 120, 407, 408};

QString Tarjeta(int socio) { return QStringLiteral("9999%1").arg(socio, 9, 10, QLatin1Char('0')); }

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool fb) : EmpresaBench(fb) {
        for (int f : kFicheros)
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        const auto t = [&](int f) { return app->NombreTabla(f); };
        con->IniciarTransaccion();
        for (int a = 1; a <= kArticulos; ++a)
            con->Ejecutar("INSERT INTO " + t(9) + " (COD, NOM, FAM, SUBFAM) VALUES (?,?,?,?)",
                          {a, QString("Artículo %1").arg(a), 1 + a % kFamilias, 1 + a % 3});
        for (int s = 1; s <= kSocios; ++s)
            con->Ejecutar("INSERT INTO " + t(120) + " (COD, BAR, NOMCOM, NAC, SEXO, FEC) VALUES (?,?,?,?,?,?)",
                          {s, Tarjeta(s), QString("Socio %1").arg(s), 19500101 + 10000 * (s % 50) + 100 * (s % 12) + s % 28,
                           1 + s % 2, 20180101});
        for (int i = 0; i < kTiques; ++i) {
            // Tickets of a card spread over the file, as they come in time.
            const int socio = 1 + (i * 7919) % kSocios;
            const QString club = i % 20 == 0 ? QString() : Tarjeta(socio);
            const int fec = 20190101 + 10000 * (i % 2) + 100 * ((i / 2) % 12) + (i % 28);
            const int tie = 1 + i % 3, ano = 2019 + i % 2, cod = i;
            double tot = 0;
            for (int l = 1; l <= kLineasTique; ++l) {
                const double imp = 0.5 + ((i * 37 + l * 11) % 400) * 0.25;
                tot += imp;
                con->Ejecutar("INSERT INTO " + t(408) +
                                  " (TIE, ANO, SER, COD, LIN, ART, FEC, CAN, NETLIN, TOT) VALUES (?,?,'A',?,?,?,?,1,?,?)",
                              {tie, ano, cod, l, 1 + (i * 13 + l * 101) % kArticulos, fec, imp, imp});
            }
            con->Ejecutar("INSERT INTO " + t(407) + " (TIE, ANO, SER, COD, FEC, CCLUB, TOT) VALUES (?,?,'A',?,?,?,?)",
                          {tie, ano, cod, fec, club, tot});
        }
        con->Confirmar();
        // The company as the table check leaves it.
        for (int f : kFicheros) CrearIndicesLectura(*con, app->NombreTabla(f), f, bench::CamposDeCatalogo(f));
        if (!fb) con->Ejecutar("ANALYZE");
        for (int f : kFicheros) app->AbrirFicheroAplicacion(f);
    }
};

Empresa& EmpresaDe(bool firebird) { return bench::EmpresaDe<Empresa>(firebird); }

CriteriosClub Criterios(bool porFamilia) {
    CriteriosClub c;
    c.Ano = 2020;
    c.FecIniCompras = kDesde;
    c.FecFinCompras = kHasta;
    if (porFamilia) c.Familia = kFamilia;
    return c;
}

void Cargador(benchmark::State& st, bool firebird, bool porFamilia) {
    EmpresaDe(firebird);
    const CriteriosClub c = Criterios(porFamilia);
    size_t n = 0;
    double total = 0;
    for (auto _ : st) {
        const std::vector<SocioSeleccionado> l = CargarClientesConCompras(c, nullptr);
        n = l.size();
        total = 0;
        for (const SocioSeleccionado& s : l) total += s.Importe;
    }
    st.counters["socios"] = double(n);
    st.counters["importe"] = total;
}
void CompraPeriodo(benchmark::State& st, bool firebird) { Cargador(st, firebird, false); }
void CompraFamilia(benchmark::State& st, bool firebird) { Cargador(st, firebird, true); }

// The floors: the members' tickets (their lines of the family) in the
// period summed by card in one statement.
void Agregado(benchmark::State& st, bool firebird, bool porFamilia) {
    Empresa& em = EmpresaDe(firebird);
    auto t = [&](int f) { return em.app->NombreTabla(f); };
    const QString sql =
        porFamilia
            ? "SELECT S.COD, SUM(L.NETLIN) FROM " + t(120) + " S JOIN " + t(407) + " T ON T.CCLUB = S.BAR JOIN " +
                  t(408) + " L ON L.TIE = T.TIE AND L.ANO = T.ANO AND L.SER = T.SER AND L.COD = T.COD JOIN " + t(9) +
                  " A ON A.COD = L.ART WHERE T.FEC >= ? AND T.FEC <= ? AND L.FEC >= ? AND L.FEC <= ? AND A.FAM = ? "
                  "GROUP BY S.COD"
            : "SELECT S.COD, SUM(T.TOT) FROM " + t(120) + " S JOIN " + t(407) +
                  " T ON T.CCLUB = S.BAR WHERE T.FEC >= ? AND T.FEC <= ? GROUP BY S.COD";
    const QVariantList p = porFamilia ? QVariantList{kDesde, kHasta, kDesde, kHasta, kFamilia}
                                      : QVariantList{kDesde, kHasta};
    size_t n = 0;
    for (auto _ : st) {
        auto filas = em.con->LeerFilas(sql, p);
        n = filas.size();
        benchmark::DoNotOptimize(filas.data());
    }
    st.counters["socios"] = double(n);
}
void AgregadoPeriodo(benchmark::State& st, bool firebird) { Agregado(st, firebird, false); }
void AgregadoFamilia(benchmark::State& st, bool firebird) { Agregado(st, firebird, true); }

}  // namespace

// In this order each company is built once.
BENCHMARK_CAPTURE(CompraPeriodo, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AgregadoPeriodo, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(CompraFamilia, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AgregadoFamilia, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(CompraPeriodo, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AgregadoPeriodo, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(CompraFamilia, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(AgregadoFamilia, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return bench::Ejecutar<QCoreApplication>(
        argc, argv,
        [](const bench::Informe& informe) {
            for (const char* motor : {"SQLite", "Firebird"}) {
                const std::string m = std::string("/") + motor;
                if (const auto r = informe.Razon("CompraPeriodo" + m, "AgregadoPeriodo" + m))
                    std::printf("%-9s compras del periodo/agregado, 20000 socios, 200000 tiques: %.2fx\n", motor, *r);
                if (const auto r = informe.Razon("CompraFamilia" + m, "AgregadoFamilia" + m))
                    std::printf("%-9s compras de una familia/agregado, 200000 tiques, 600000 líneas: %.2fx\n", motor,
                                *r);
            }
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
