// The posting run of issued invoices over 2,000 invoices of one month (each a
// three-line entry with its VAT-book data and its link written back) beside
// inserting the same entry lines with one prepared statement in one
// transaction, as a ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "accounting/TF88.h"
#include "app/ChequeoFicheros.h"
#include "app/Ficheros900.h"
#include "comun_bench.h"
#include "controls/Entrada.h"
#include "platform/os/Cp1252.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

constexpr int kFacturas = 2000;
const int kTablasContables[] = {1, 2, 3, 5, 6, 7, 12, 19, 20, 25, 27, 59, 67, 76, 78, 80, 401, 411, 412, 413, 415};

struct Empresa : bench::EmpresaBench {
    std::shared_ptr<db::TConexion> contab;
    explicit Empresa(bool fb) : EmpresaBench(fb) {
        app->Moneda = MoEuros;
        for (int f : {3, 7, 9, 10, 12, 15, 16, 19, 20, 28, 29, 30, 103, 110, 415, 416, 417, 460})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        // The accounting application's database beside the company's.
        app->ExisteAplicacion[8] = true;
        app->BDAPlicacion[8] = "CON";
        app->RutaRaiz = "\\VKT";
        app->DiscoPrograma = dir.path();
        if (fb) {
            const QString base = dir.filePath("CON.FDB");
            db::TConexion::CrearBaseFirebird(base, "SYSDBA", "masterkey");
            contab = db::TConexion::Firebird(base, "SYSDBA", "masterkey");
            app->TipoBDAplicacion[8] = 12;
            app->BasedeDatosIBExt[8] = contab;
        } else {
            app->TipoBDAplicacion[8] = 11;
            app->DiscoAplicacion[8] = dir.path();
            const QString carpeta = dir.path() + "/VKT/" + app->Aplicaciones[8] + "/DATOS/CON";
            QDir().mkpath(carpeta);
            contab = db::TConexion::Escritorio(carpeta);
        }
        for (int n : kTablasContables) {
            for (const QString& s : SentenciasCrearTabla(contab->Dialecto(), QStringLiteral("CON%1").arg(n, 3, 10, QLatin1Char('0')),
                                                         bench::CamposDeCatalogo(8000 + n)))
                contab->Ejecutar(s);
        }
        contab->Ejecutar("INSERT INTO CON012 (COD, DIG) VALUES (1, 8)");
        contab->Ejecutar("INSERT INTO CON020 (COD, NOM, INI, FIN, CER, MES, DEF) VALUES ('2026', 'Ejercicio 2026', "
                         "20260101, 20261231, '', '', '*')");
        contab->Ejecutar("INSERT INTO CON401 (COD, NUM, TIP, POR, IVASOP, IVAREP) VALUES (1, 1, 3, 21, '4720000021', "
                         "'4770000021')");
        QFile fuente(QStringLiteral(VKT_FUENTES "/catalog/referencia/CONN002.TXT"));
        fuente.open(QIODevice::ReadOnly);
        QStringList lineas;
        for (const QString& l : QString::fromUtf8(fuente.readAll()).split('\n'))
            if (!l.startsWith('#') && !l.trimmed().isEmpty()) lineas << l.trimmed();
        const QString carpeta900 = dir.path() + "/VKT/VKTUTIL/FICHEROS";
        QDir().mkpath(carpeta900);
        QFile destino(carpeta900 + "/CONN002.TXT");
        destino.open(QIODevice::WriteOnly);
        destino.write(os::CodificarCp1252(lineas.join("\r\n")));
        destino.close();
        InstalarFicheros900(*app);

        con->Ejecutar("INSERT INTO " + app->NombreTabla(16) + " (COD, NOM, SERREM, SERCOB) VALUES (1, 'Empresa', 'R', 'C')");
        con->Ejecutar("INSERT INTO " + app->NombreTabla(15) + " (COD, SER, CTA, TIPFAC) VALUES ('A', 'V', '700', 1)");
        con->IniciarTransaccion();
        for (int c = 1; c <= 50; ++c)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(10) + " (COD, NOM, NIF, CTA) VALUES (?, ?, ?, '')",
                          {c, QStringLiteral("Cliente %1").arg(c), QStringLiteral("B%1").arg(c, 8, 10, QLatin1Char('0'))});
        for (int f = 1; f <= kFacturas; ++f) {
            const double base = 100 + f % 50;
            con->Ejecutar("INSERT INTO " + app->NombreTabla(19) +
                              " (ANO, SER, COD, FEC, CLI, NOM, NIF, BIVA1, PIVA1, CIVA1, TOT, DOCCON, BOR, MOD) VALUES "
                              "(2026, 'A', ?, ?, ?, ?, '', ?, 21, ?, ?, 0, '', '')",
                          {f, 20260301 + f % 28, f % 50 + 1, QStringLiteral("Cliente %1").arg(f % 50 + 1), base,
                           base * 0.21, base * 1.21});
            con->Ejecutar("INSERT INTO " + app->NombreTabla(20) + " (ANO, SER, COD, LIN, ART, TOT) VALUES (2026, 'A', ?, 1, 0, ?)",
                          {f, base});
        }
        con->Confirmar();
    }
    // Every invoice unposted again and the journal empty.
    void Reiniciar() {
        con->Ejecutar("UPDATE " + app->NombreTabla(19) + " SET DOCCON = 0, PERCON = NULL, SERCON = ''");
        for (const char* t : {"CON006", "CON007", "CON025", "CON027", "CON076", "CON078", "CON080", "CON059", "CON067"})
            contab->Ejecutar(QStringLiteral("DELETE FROM %1").arg(t));
    }
};

void Contabilizacion(benchmark::State& st, bool firebird) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    ServiciosListados().Previsualizar = [](const report::TDocumento&, TInforme&) {};
    TF88 f;
    f.show();
    QApplication::processEvents();
    f.Remesas->SetText("");
    f.Cobros->SetText("");
    for (auto _ : st) {
        st.PauseTiming();
        e.Reiniciar();
        st.ResumeTiming();
        f.Barra1Funcion(1);
    }
    if (e.contab->LeerFilas("SELECT COUNT(*) FROM CON006").front()[0].toInt() != kFacturas)
        st.SkipWithError("no se contabilizaron todas las facturas");
}

void Insercion(benchmark::State& st, bool firebird) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    const QString sql = "INSERT INTO CON007 (EJE, SER, COD, LIN, FEC, CTA, DEB, HAB, DES) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    for (auto _ : st) {
        st.PauseTiming();
        e.Reiniciar();
        st.ResumeTiming();
        e.contab->IniciarTransaccion();
        for (int f = 1; f <= kFacturas; ++f) {
            const double base = 100 + f % 50;
            const int fecha = 20260301 + f % 28;
            const QString cliente = QStringLiteral("430%1").arg(f % 50 + 1, 5, 10, QLatin1Char('0'));
            e.contab->Ejecutar(sql, {"2026", "V", f, 1, fecha, "70000000", 0.0, base, "Factura"});
            e.contab->Ejecutar(sql, {"2026", "V", f, 2, fecha, "4770000021", 0.0, base * 0.21, "Factura"});
            e.contab->Ejecutar(sql, {"2026", "V", f, 3, fecha, cliente, base * 1.21, 0.0, "Factura"});
        }
        e.contab->Confirmar();
    }
}

}  // namespace

BENCHMARK_CAPTURE(Contabilizacion, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Insercion, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Contabilizacion, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Insercion, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    bench::AvisosMudos mudos;
    ui::EstablecerServicioAvisos(&mudos);
    return bench::Ejecutar<QApplication>(
        argc, argv,
        [](const bench::Informe& i) {
            i.RazonPorMotor("Contabilizacion", "Insercion", "Contabilizacion de 2.000 facturas emitidas",
                            "contabilizacion/insercion de las lineas");
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
