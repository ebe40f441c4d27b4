// The preview of a listing of 1,000,000 rows (groups, subtotals, a total).
// The real path: a listing of a company's data file (receipts grouped by
// customer) through TInforme to its preview window, on desktop tables
// (SQLite) and embedded Firebird. Beside it, the same kind of listing laid
// out from an in-memory table straight into kept pages, and the whole
// document held in memory. Each runs in a child process of its own, which
// measures the growth of its peak memory from the moment its rows are ready
// (in the database, or in the table) to the preview window showing the first
// and the last page. Prints every peak (goal: the real path under 200 MB)
// and the time ratio of the kept pages against the whole document, the same
// layout both.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <iostream>
#include <map>

#include <QTimer>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "platform/report/VentanaPreview.h"
#include "reporting/Informe.h"

using namespace vkt;

namespace {

constexpr int kFilas = 1000000;
constexpr int kGrupo = 50;  // rows per group

// The peak of the resident memory of this process in kB, and its reset.
long PicoKB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QRegularExpression re(QStringLiteral("VmHWM:\\s+(\\d+)"));
    const auto m = re.match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}
void ReiniciarPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

report::TCelda Celda(report::ClaseCelda clase, const QString& campo, double izq) {
    report::TCelda c;
    c.Clase = clase;
    c.Campo = campo;
    c.Izquierda = izq;
    c.AutoAjuste = clase != report::ClaseCelda::Suma;
    c.Ancho = 110;
    c.Alin = clase == report::ClaseCelda::Dato && campo != "IMP" ? report::Alineacion::Izquierda
                                                                 : report::Alineacion::Derecha;
    return c;
}

void Montar(report::TReportBandas& r) {
    r.Titulo = "Clientes";
    r.Cabecera.Activa = true;
    r.Cabecera.Alto = 37;
    report::TCelda titulo;
    titulo.Texto = "Cliente";
    r.Cabecera.Anadir(titulo);
    r.Grupos[0].Activa = true;
    r.Grupos[0].Alto = 31;
    r.Grupos[0].Clave = {"CLI"};
    r.Grupos[0].Anadir(Celda(report::ClaseCelda::Dato, "CLI", 1));
    r.Detalle.Activa = true;
    r.Detalle.Alto = 25;
    r.Detalle.Anadir(Celda(report::ClaseCelda::Dato, "NOM", 100));
    auto imp = Celda(report::ClaseCelda::Dato, "IMP", 500);
    imp.AutoAjuste = false;
    r.Detalle.Anadir(imp);
    r.Pies[0].Activa = true;
    r.Pies[0].Alto = 25;
    auto sub = Celda(report::ClaseCelda::Suma, "IMP", 500);
    sub.ReiniciarTrasImprimir = true;
    r.Pies[0].Anadir(sub);
    r.Resumen.Activa = true;
    r.Resumen.Alto = 25;
    r.Resumen.Anadir(Celda(report::ClaseCelda::Suma, "IMP", 500));
    r.PiePagina.Activa = true;
    r.PiePagina.Alto = 30;
    report::TCelda pagina;
    pagina.Nombre = "LPagina";
    pagina.Izquierda = 950;
    r.PiePagina.Anadir(pagina);
    r.AlIniciarPagina = [&r](int n) { r.PiePagina.Buscar("LPagina")->Texto = QStringLiteral("Página %1").arg(n); };
}

// The real path: the receipts of a company (file 28), 50 per customer,
// listed by TInforme grouped by customer with a subtotal and a total, to the
// preview window of the listings, which is shown on its first page, taken to
// the last one and closed.
int HijoInforme(bool firebird) {
    bench::EmpresaBench e(firebird);
    e.app->Moneda = MoEuros;
    e.app->RutaTemporales = e.dir.filePath("temp");
    const auto campos = bench::CamposDeCatalogo(28);
    for (const QString& s : SentenciasCrearTabla(e.con->Dialecto(), e.app->NombreTabla(28), campos)) e.con->Ejecutar(s);
    const QString alta = "INSERT INTO " + e.app->NombreTabla(28) +
                         " (ANO, SER, FAC, COD, CLI, FVTO, TOT, TEXTO) VALUES (2020, 'A', ?, 1, ?, ?, ?, ?)";
    e.con->IniciarTransaccion();
    for (int i = 0; i < kFilas; ++i)
        e.con->Ejecutar(alta, {i + 1, i / kGrupo, 20200101 + i % 28, (i % 997) * 1.25, QStringLiteral("Recibo %1").arg(i)});
    e.con->Confirmar();
    e.app->AbrirFicheroAplicacion(28);
    ReiniciarPico();
    const long antes = PicoKB();
    QElapsedTimer reloj;
    reloj.start();
    TInforme inf;
    inf.Aplicacion = e.app.get();
    inf.Fichero = 28;
    inf.Titulo = QStringLiteral("Recibos por cliente");
    inf.Cabecera = QStringList{QStringLiteral("{1}1{4}CLI{5}Cliente{7}1{9}2"), QStringLiteral("{1}1{4}FAC{5}Factura{7}150{9}2"),
                               QStringLiteral("{1}1{4}FVTO{5}Vencimiento{7}300{9}4"),
                               QStringLiteral("{1}1{4}TEXTO{5}Texto{7}450{9}1"),
                               QStringLiteral("{1}1{4}TOT{5}Importe{7}800{9}14{25}*")};
    inf.Inicializar();
    inf.AsignarCabecera(1, QString(), QStringLiteral("CLI"));
    int paginas = -1;
    // The preview is modal: looked for until it is up.
    std::function<void()> ver = [&] {
        auto* v = qobject_cast<report::TVentanaPreview*>(QApplication::activeModalWidget());
        if (!v) {
            QTimer::singleShot(10, ver);
            return;
        }
        v->Ultima();
        QCoreApplication::processEvents();
        paginas = v->Paginas();
        v->close();
    };
    QTimer::singleShot(0, ver);
    inf.Listar(10, QStringLiteral("CLI,FAC"));
    const qint64 ms = reloj.elapsed();
    std::cout << "kb " << PicoKB() - antes << " ms " << ms << " paginas " << paginas << std::endl;
    return paginas > 0 ? 0 : 1;
}

// The child: lays the listing out one way, shows it, prints
// "kb <growth of the peak> ms <time> paginas <pages>".
int Hijo(const QString& modo, int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    if (modo.startsWith(QLatin1String("informe"))) return HijoInforme(modo.endsWith(QLatin1String("Firebird")));
    db::TTablaMemoria t;
    t.AnadirCampo("CLI", db::TipoDato::Entero);
    t.AnadirCampo("NOM", db::TipoDato::Texto, 40);
    t.AnadirCampo("IMP", db::TipoDato::Real);
    t.CrearTabla();
    for (int i = 0; i < kFilas; ++i) t.AnadirFila({i / kGrupo, QStringLiteral("Cliente número %1").arg(i), (i % 997) * 1.25});
    ReiniciarPico();
    const long antes = PicoKB();
    QElapsedTimer reloj;
    reloj.start();
    report::TReportBandas r;
    Montar(r);
    report::TDocumento d;
    if (modo == QLatin1String("entero")) {
        d = r.Generar(&t);
    } else {
        auto paginas = std::make_shared<report::TPaginasGuardadas>();
        d = r.Generar(&t, [&paginas](const report::TPagina& p) { paginas->Anadir(p); });
        d.Guardadas = std::move(paginas);
    }
    report::TVentanaPreview v(d);
    v.show();
    QCoreApplication::processEvents();
    v.Ultima();
    QCoreApplication::processEvents();
    const qint64 ms = reloj.elapsed();
    std::cout << "kb " << PicoKB() - antes << " ms " << ms << " paginas " << d.NumeroPaginas() << std::endl;
    return 0;
}

std::map<std::string, double> megas;

void BM_VistaPrevia(benchmark::State& state, const char* modo) {
    for (auto _ : state) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hijo=") + QString::fromLatin1(modo)});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError("the child did not finish");
            return;
        }
        const QStringList v = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(' ');
        if (v.size() < 6) {
            state.SkipWithError("the child said nothing");
            return;
        }
        state.SetIterationTime(v[3].toDouble() / 1000.0);
        megas[modo] = v[1].toDouble() / 1024.0;
        state.counters["MB"] = megas[modo];
        state.counters["paginas"] = v[5].toDouble();
    }
}

BENCHMARK_CAPTURE(BM_VistaPrevia, informe/SQLite, "informeSQLite")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VistaPrevia, informe/Firebird, "informeFirebird")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VistaPrevia, guardadas, "guardadas")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VistaPrevia, entero, "entero")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (qstrncmp(argv[i], "--hijo=", 7) == 0) return Hijo(QString::fromLatin1(argv[i] + 7), argc, argv);
    return bench::Ejecutar<QCoreApplication>(argc, argv, [](const bench::Informe& informe) {
        for (const char* motor : {"SQLite", "Firebird"})
            if (megas.count(std::string("informe") + motor))
                std::cout << "Preview of " << kFilas << " rows through the listing (" << motor
                          << "), peak memory: " << megas[std::string("informe") + motor] << " MB (goal: under 200 MB)"
                          << std::endl;
        if (megas.count("guardadas") && megas.count("entero"))
            std::cout << "Preview of " << kFilas << " rows, peak memory: pages kept " << megas["guardadas"]
                      << " MB, whole document " << megas["entero"] << " MB (goal: under 200 MB)" << std::endl;
        if (const auto r = informe.Razon("BM_VistaPrevia/guardadas", "BM_VistaPrevia/entero"))
            std::cout << "Preview of " << kFilas << " rows, guardadas/entero ratio: " << *r << std::endl;
    });
}
