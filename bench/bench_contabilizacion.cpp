// The posting run of issued invoices over 2,000 invoices of one month (each a
// three-line entry with its VAT-book data and its link written back, one
// transaction per invoice) beside the same rows written the direct way with
// one transaction per invoice, as a ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "accounting/TF88.h"
#include "app/ChequeoFicheros.h"
#include "app/Ficheros900.h"
#include "comun_bench.h"
#include "controls/Entrada.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/os/Cp1252.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

// Sets how many invoices are created, how many entries the floor writes and how many the posting
// run is checked against.
constexpr int kFacturas = 2000;
// Each number serves twice: it names the table, padded to three digits, and plus 8000 it finds the
// fields in the catalogue. So 6 gives CON006 with the fields of 8006.
const int kTablasContables[] = {1, 2, 3, 5, 6, 7, 12, 19, 20, 25, 27, 59, 67, 76, 78, 80, 401, 411, 412, 413, 415};

// Joins two databases: the company's, with the invoices to post, and the accounting one in contab,
// which receives the entries. The benchmarks use contab directly to empty the journal, count
// entries and write the floor's rows.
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
        // These two settings place the program under the temporary folder, and the paths built
        // below repeat them: dir, then VKT, then the subfolder.
        app->RutaRaiz = "\\VKT";
        app->DiscoPrograma = dir.path();
        if (fb) {
            const QString base = dir.filePath("CON.FDB");
            db::TConexion::CrearBaseFirebird(base, "SYSDBA", "masterkey");
            contab = db::TConexion::Firebird(base, "SYSDBA", "masterkey");
            app->TipoBDAplicacion[8] = 12;
            // The application shares this very connection on Firebird, while in the desktop branch
            // it is given a disk and contab is opened on the folder built from it.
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
        // The year spans all of 2026, so it covers the invoice dates, which run from 20260301 to
        // 20260328.
        contab->Ejecutar("INSERT INTO CON020 (COD, NOM, INI, FIN, CER, MES, DEF) VALUES ('2026', 'Ejercicio 2026', "
                         "20260101, 20261231, '', '', '*')");
        // The 21 % rate matches the PIVA1 of the invoices, and 4770000021 is the account the floor
        // credits with the tax.
        contab->Ejecutar("INSERT INTO CON401 (COD, NUM, TIP, POR, IVASOP, IVAREP) VALUES (1, 1, 3, 21, '4720000021', "
                         "'4770000021')");
        QFile fuente(QStringLiteral(VKT_FUENTES "/catalog/referencia/CONN002.TXT"));
        fuente.open(QIODevice::ReadOnly);
        QStringList lineas;
        // Comment lines and blank ones are dropped and the rest trimmed; the result is written
        // below as CP1252 with CRLF between lines.
        for (const QString& l : QString::fromUtf8(fuente.readAll()).split('\n'))
            if (!l.startsWith('#') && !l.trimmed().isEmpty()) lineas << l.trimmed();
        const QString carpeta900 = dir.path() + "/VKT/VKTUTIL/FICHEROS";
        QDir().mkpath(carpeta900);
        QFile destino(carpeta900 + "/CONN002.TXT");
        destino.open(QIODevice::WriteOnly);
        destino.write(os::CodificarCp1252(lineas.join("\r\n")));
        // Closing flushes the buffered text to disk, which has to happen before
        // InstalarFicheros900 runs.
        destino.close();
        InstalarFicheros900(*app);

        con->Ejecutar("INSERT INTO " + app->NombreTabla(16) + " (COD, NOM, SERREM, SERCOB) VALUES (1, 'Empresa', 'R', 'C')");
        // Invoice series A is tied here to V and 700, which the floor mirrors with entries in
        // series V and a sales line on 70000000.
        con->Ejecutar("INSERT INTO " + app->NombreTabla(15) + " (COD, SER, CTA, TIPFAC) VALUES ('A', 'V', '700', 1)");
        con->IniciarTransaccion();
        for (int c = 1; c <= 50; ++c)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(10) + " (COD, NOM, NIF, CTA) VALUES (?, ?, ?, '')",
                          {c, QStringLiteral("Cliente %1").arg(c), QStringLiteral("B%1").arg(c, 8, 10, QLatin1Char('0'))});
        // Customers cycle through the 50 created above, since f % 50 + 1 stays within 1 to 50.
        // Invoice 1 goes to customer 2 on 20260302 with base 101, tax 21.21 and total 122.21.
        // DOCCON starts at 0, the unposted state that Reiniciar restores.
        for (int f = 1; f <= kFacturas; ++f) {
            const double base = 100 + f % 50;
            con->Ejecutar("INSERT INTO " + app->NombreTabla(19) +
                              " (ANO, SER, COD, FEC, CLI, NOM, NIF, BIVA1, PIVA1, CIVA1, TOT, DOCCON, BOR, MOD) VALUES "
                              "(2026, 'A', ?, ?, ?, ?, '', ?, 21, ?, ?, 0, '', '')",
                          {f, 20260301 + f % 28, f % 50 + 1, QStringLiteral("Cliente %1").arg(f % 50 + 1), base,
                           base * 0.21, base * 1.21});
            // The single line carries the whole base, so lines and header agree.
            con->Ejecutar("INSERT INTO " + app->NombreTabla(20) + " (ANO, SER, COD, LIN, ART, TOT) VALUES (2026, 'A', ?, 1, 0, ?)",
                          {f, base});
        }
        con->Confirmar();
    }
    // Every invoice unposted again and the journal empty.
    void Reiniciar() {
        // Both sides must be reset together: the links on the invoices and the rows in the
        // accounting tables. The masters, such as the year and the tax rate, are left in place for
        // the next pass.
        con->Ejecutar("UPDATE " + app->NombreTabla(19) + " SET DOCCON = 0, PERCON = NULL, SERCON = ''");
        for (const char* t : {"CON006", "CON007", "CON025", "CON027", "CON076", "CON078", "CON080", "CON059", "CON067"})
            contab->Ejecutar(QStringLiteral("DELETE FROM %1").arg(t));
    }
};

void Contabilizacion(benchmark::State& st, bool firebird) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    // An empty preview handler keeps any report preview from opening during the run.
    ServiciosListados().Previsualizar = [](const report::TDocumento&, TInforme&) {};
    TF88 f;
    // The form is shown and its pending events are handled before the loop, which keeps that work
    // out of the measured time.
    f.show();
    QApplication::processEvents();
    f.Remesas->SetText("");
    f.Cobros->SetText("");
    for (auto _ : st) {
        // Clearing the earlier entries is kept out of the time; the posting itself is started
        // through the form's own handler.
        st.PauseTiming();
        e.Reiniciar();
        st.ResumeTiming();
        f.Barra1Funcion(1);
    }
    // A run that posted too few invoices would look fast, so a wrong number of entry headers marks
    // the benchmark as failed. The check sees the state after the last iteration.
    if (e.contab->LeerFilas("SELECT COUNT(*) FROM CON006").front()[0].toInt() != kFacturas)
        st.SkipWithError("no se contabilizaron todas las facturas");
}

// The floor: the same entries written the direct way, as the run keeps them,
// one transaction per invoice on both databases: the entry's header with its
// VAT-book data in one row, its three lines, its due date, and the invoice's
// link written back.
void Insercion(benchmark::State& st, bool firebird) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    // The statement texts are built once, outside the timed loop; just the values change for each
    // invoice.
    const QString cabecera =
        "INSERT INTO CON006 (EJE, SER, COD, FEC, DES, ASITIP, TIPFAC, CLIPRO, FAC, TOTFAC, NOMCLI, BIVA1, PIVA1, CIVA1, "
        "TOTBAS, TOTCUO, DEB, HAB) VALUES (?, 'V', ?, ?, 'Factura', 1, 1, ?, ?, ?, ?, ?, 21, ?, ?, ?, ?, ?)";
    const QString linea = "INSERT INTO CON007 (EJE, SER, COD, LIN, FEC, CTA, DEB, HAB, DES) VALUES (?, 'V', ?, ?, ?, ?, ?, ?, 'Factura')";
    const QString vencimiento =
        "INSERT INTO CON027 (EJE, SER, DOC, NUM, CLIPRO, FEC, FAC, VEN, IMP, TIP) VALUES (?, 'V', ?, 1, ?, ?, ?, ?, ?, 1)";
    const QString enlace = "UPDATE " + e.app->NombreTabla(19) +
                           " SET DOCCON = ?, PERCON = '2026', SERCON = 'V' WHERE ANO = 2026 AND SER = 'A' AND COD = ?";
    for (auto _ : st) {
        st.PauseTiming();
        e.Reiniciar();
        st.ResumeTiming();
        for (int f = 1; f <= kFacturas; ++f) {
            // Repeats the formulas used when the invoices were created, so both benchmarks handle
            // the same amounts.
            const double base = 100 + f % 50, cuota = base * 0.21, total = base * 1.21;
            const int fecha = 20260301 + f % 28;
            // Pads the customer to five digits after 430, giving eight characters: invoice 1
            // belongs to customer 2 and yields 43000002.
            const QString cliente = QStringLiteral("430%1").arg(f % 50 + 1, 5, 10, QLatin1Char('0'));
            const QString factura = QStringLiteral("A/%1").arg(f);
            // The unit is created inside the loop and joined by the company's connection, so each
            // invoice has its own transaction across both databases, closed by Confirmar after the
            // link is written.
            db::UnidadTrabajo unidad(*e.contab);
            unidad.Unir(e.con.get());
            e.contab->Ejecutar(cabecera, {"2026", f, fecha, cliente, factura, total, QStringLiteral("Cliente %1").arg(f % 50 + 1),
                                          base, cuota, base, cuota, total, total});
            // The three lines balance: for invoice 1, credits of 101 and 21.21 against a debit of
            // 122.21 on the customer, the same total the header holds in DEB and HAB.
            e.contab->Ejecutar(linea, {"2026", f, 1, fecha, "70000000", 0.0, base});
            e.contab->Ejecutar(linea, {"2026", f, 2, fecha, "4770000021", 0.0, cuota});
            e.contab->Ejecutar(linea, {"2026", f, 3, fecha, cliente, total, 0.0});
            // The invoice date is also passed as VEN, so there is one due date for the full total.
            e.contab->Ejecutar(vencimiento, {"2026", f, cliente, fecha, factura, fecha, total});
            // The entry takes the invoice's number, so f is passed twice: first as the link, then
            // as the invoice to update.
            e.con->Ejecutar(enlace, {f, f});
            unidad.Confirmar();
        }
    }
}

}  // namespace

// The benchmarks are grouped by engine so that the posting run and its floor follow each other on
// one company. One iteration already covers 2,000 transactions.
BENCHMARK_CAPTURE(Contabilizacion, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Insercion, SQLite, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Contabilizacion, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Insercion, Firebird, true)->Unit(benchmark::kMillisecond)->Iterations(1);

// The mute notice object is declared here, outside Ejecutar, so it outlives the benchmarks and the
// release of the company in the last lambda.
int main(int argc, char** argv) {
    bench::AvisosMudos mudos;
    ui::EstablecerServicioAvisos(&mudos);
    return bench::Ejecutar<QApplication>(
        argc, argv,
        [](const bench::Informe& i) {
            i.RazonPorMotor("Contabilizacion", "Insercion", "Contabilizacion de 2.000 facturas emitidas",
                            "contabilizacion/escritura directa");
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
