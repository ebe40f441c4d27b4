// A bank remittance of 10,000 receipts: the search of the pending receipts
// into the form's work table beside one plain query over the same rows, and
// its SEPA XML file (each debtor with an account of its own, valid check
// digits and a mandate date) beside writing the same bytes with QFile, as
// ratios. VKT_BENCH_IBAN, when set, is every debtor's IBAN: one whose check
// fails has the writer refuse the file, and the bench then fails.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "app/ChequeoFicheros.h"
#include "banking/Remesas.h"
#include "banking/NormaFicheros.h"
#include "banking/SEPA.h"
#include "comun_bench.h"
#include "data/Comprobaciones.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"

using namespace vkt;

namespace {

constexpr int kRecibos = 10000;

// A Spanish account's control digit over ten digits (the bank and branch
// after "00", or the account number).
int DigitoCCC(const QString& Diez) {
    static const int pesos[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    int suma = 0;
    for (int i = 0; i < 10; ++i) suma += (Diez[i].unicode() - u'0') * pesos[i];
    const int d = 11 - suma % 11;
    return d == 11 ? 0 : d == 10 ? 1 : d;
}

// The IBAN of customer n's account at a bank of the fixture: its control
// digits and check digits worked out (or VKT_BENCH_IBAN when set).
QString IbanCliente(int n) {
    if (qEnvironmentVariableIsSet("VKT_BENCH_IBAN")) return qEnvironmentVariable("VKT_BENCH_IBAN");
    const QString oficina = QStringLiteral("0049") + QString::number(1000 + n % 90).rightJustified(4, u'0');
    const QString cuenta = QString::number(1000000 + n * 7919LL).rightJustified(10, u'0');
    const QString ccc = oficina + QString::number(DigitoCCC("00" + oficina)) + QString::number(DigitoCCC(cuenta)) + cuenta;
    return QStringLiteral("ES") + QString::number(DigitosControlIBAN(ccc)).rightJustified(2, u'0') + ccc;
}

// The pending receipts of 2026 for remittance n.
BusquedaRemesa Pendientes(int n) {
    BusquedaRemesa b;
    b.Remesa = n;
    b.Ano = 2026;
    return b;
}

struct Empresa : bench::EmpresaBench {
    explicit Empresa(bool fb) : EmpresaBench(fb) {
        for (int f : {10, 19, 28, 29, 30})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(f), bench::CamposDeCatalogo(f)))
                con->Ejecutar(s);
        con->IniciarTransaccion();
        for (int c = 1; c <= 50; ++c)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(10) + " (COD, NOM) VALUES (?, ?)",
                          {c, QStringLiteral("Cliente %1").arg(c)});
        for (int f = 1; f <= kRecibos / 4; ++f)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(19) + " (ANO, SER, COD, CLI, FEC, NOM) VALUES (2026, 'A', ?, ?, ?, ?)",
                          {f, f % 50 + 1, 20260101 + f % 28, QStringLiteral("Cliente %1").arg(f % 50 + 1)});
        const QString sql = "INSERT INTO " + app->NombreTabla(28) +
                            " (ANO, SER, FAC, COD, CLI, TOT, IMPPEN, FVTO, TIP, CCC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?)";
        for (int i = 0; i < kRecibos; ++i)
            con->Ejecutar(sql, {2026, "A", i / 4 + 1, i % 4 + 1, i % 50 + 1, 100.0 + i % 7, 100.0 + i % 7,
                                20260201 + (i * 37) % 28, IbanCliente(i % 50 + 1)});
        con->Confirmar();
    }
};

void Busqueda(benchmark::State& st, bool firebird) {
    bench::EmpresaDe<Empresa>(firebird);
    auto t = CrearTablaMemoria(QString(), kEspecificacionRemesa73);
    t->CrearTabla();
    for (auto _ : st) BuscarRecibosPendientes(*t, Pendientes(1));
    if (t->RecordCount() != kRecibos) st.SkipWithError("búsqueda incompleta");
}

void Consulta(benchmark::State& st, bool firebird) {
    Empresa& e = bench::EmpresaDe<Empresa>(firebird);
    const QString sql = "SELECT ANO, SER, FAC, COD, TOT, FVTO, CLI, CCC, TIP FROM " + e.app->NombreTabla(28) +
                        " WHERE ANO = ? ORDER BY ANO, SER, FAC, COD";
    for (auto _ : st) benchmark::DoNotOptimize(e.con->LeerFilas(sql, {2026}).size());
}

RNorma19SEPA Remesa(const QString& fichero) {
    RNorma19SEPA r;
    InicializarNorma19SEPA(r);
    r.NombreFichero = fichero;
    r.TipoFechaCobro = 2;
    r.IdFichero = 1;
    r.IBAN = "ES7921000813610123456789";
    r.BIC = "CAIXESBBXXX";
    r.Acreedor.NIf = "B12345678";
    r.Acreedor.Nombre = "MI EMPRESA";
    for (int i = 0; i < kRecibos; ++i) {
        RDeudorNorma19SEPA d;
        InicializarDeudorNorma19SEPA(d);
        d.RefAdeudo = QStringLiteral("2026.A.%1.%2").arg(i / 4 + 1).arg(i % 4 + 1);
        d.RefMandato = QString::number(i % 50 + 1).rightJustified(12, u'0');
        d.IBAN = IbanCliente(i % 50 + 1);
        d.FechaMandato = 20240101 + (i % 50) % 28;
        d.Importe = 100.0 + i % 7;
        d.FechaVto = 20260201 + (i * 37) % 28;
        d.NIF = "12345678Z";
        d.Nombre = QStringLiteral("Cliente %1").arg(i % 50 + 1);
        d.Concepto = QString::fromUtf8("MI EMPRESA - FACTURA Nº: 2026.A.%1").arg(i / 4 + 1);
        AnadirDeudorNorma19SEPA(r, d);
    }
    return r;
}

QTemporaryDir& Carpeta() {
    static QTemporaryDir d;
    return d;
}

void XML(benchmark::State& st) {
    RNorma19SEPA r = Remesa(Carpeta().filePath("REMESA.XML"));
    for (auto _ : st)
        if (!GenerarXMLNorma19SEPA(r)) {
            st.SkipWithError(("XML no escrito: " + r.Errores.join("; ")).toStdString().c_str());
            break;
        }
}

// The floor: the same bytes written by QFile.
void Bytes(benchmark::State& st) {
    RNorma19SEPA r = Remesa(Carpeta().filePath("REMESA.XML"));
    QFile::remove(r.NombreFichero);
    QByteArray bytes;
    if (GenerarXMLNorma19SEPA(r)) {
        QFile f(r.NombreFichero);
        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    }
    if (bytes.isEmpty()) {
        st.SkipWithError("sin fichero XML que copiar");
        return;
    }
    const QString copia = Carpeta().filePath("COPIA.XML");
    for (auto _ : st) {
        QFile g(copia);
        g.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(g.write(bytes));
    }
    st.counters["bytes"] = double(bytes.size());
}

}  // namespace

BENCHMARK_CAPTURE(Busqueda, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Consulta, SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Busqueda, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Consulta, Firebird, true)->Unit(benchmark::kMillisecond);
BENCHMARK(XML)->Unit(benchmark::kMillisecond);
BENCHMARK(Bytes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::AvisosMudos mudos;
    ui::EstablecerServicioAvisos(&mudos);
    return bench::Ejecutar<QApplication>(
        argc, argv,
        [](const bench::Informe& i) {
            i.RazonPorMotor("Busqueda", "Consulta", "Remesa de 10.000 recibos", "busqueda/consulta");
            if (const auto r = i.Razon("XML", "Bytes"))
                std::cout << "Remesa de 10.000 recibos, XML SEPA/escritura de los mismos bytes ratio: " << *r
                          << std::endl;
        },
        [] { bench::EmpresaActual<Empresa>().reset(); });
}
