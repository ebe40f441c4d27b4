// A listing of 100,000 rows with groups, subtotals and a total laid out as a
// banded report and written to PDF, beside writing the same text lines with
// QPdfWriter directly; prints "listado/QPdfWriter ratio: X" at the end.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <iostream>

#include "comun_bench.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"

using namespace vkt;

namespace {

// Lays out one in-memory table through the banded report, with or without PDF output, and draws
// similar lines by hand with QPainter as the baseline. All three benchmarks walk the table
// returned by Datos(), whose rows are already in client order, as group breaks need. Only the PDF
// version and the baseline enter the printed ratio; the layout-only run shows how much of the time
// is composition.
constexpr int kFilas = 100000;
constexpr int kGrupo = 50;  // rows per group

db::TTablaMemoria& Datos() {
    // Built once, on the first call, and then shared. Dividing i by 50 gives 2,000 consecutive
    // clients: rows 0 to 49 belong to client 0 and row 120 to client 2.
    static std::unique_ptr<db::TTablaMemoria> t = [] {
        auto m = std::make_unique<db::TTablaMemoria>();
        m->AnadirCampo("CLI", db::TipoDato::Entero);
        m->AnadirCampo("NOM", db::TipoDato::Texto, 40);
        m->AnadirCampo("IMP", db::TipoDato::Real);
        m->CrearTabla();
        for (int i = 0; i < kFilas; ++i)
            m->AnadirFila({i / kGrupo, QStringLiteral("Cliente número %1").arg(i), (i % 997) * 1.25});
        return m;
    }();
    return *t;
}

// The PDFs go to a temporary folder, or to VKT_BENCH_CARPETA when set (to
// compare their text between builds).
QString Carpeta() {
    // Static, so the folder lasts until the program exits and is then removed with its PDFs.
    static QTemporaryDir d;
    const QString propia = qEnvironmentVariable("VKT_BENCH_CARPETA");
    return propia.isEmpty() ? d.path() : propia;
}

report::TCelda Celda(report::ClaseCelda clase, const QString& campo, double izq) {
    report::TCelda c;
    c.Clase = clase;
    c.Campo = campo;
    c.Izquierda = izq;
    // Sums keep their fixed width. Only data other than IMP aligns left, so amounts and their sums
    // line up on the right.
    c.AutoAjuste = clase != report::ClaseCelda::Suma;
    c.Ancho = 110;
    c.Alin = clase == report::ClaseCelda::Dato && campo != "IMP" ? report::Alineacion::Izquierda
                                                                 : report::Alineacion::Derecha;
    return c;
}

// The banded report of the listing (layout only when the state's range is 0).
void Listado(benchmark::State& state, bool pdf) {
    // Building the report falls inside the timed loop, but it is a handful of cells against
    // 100,000 rows.
    db::TTablaMemoria& t = Datos();
    for (auto _ : state) {
        report::TReportBandas r;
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
        r.Pies[0].Alto = 35;
        auto sub = Celda(report::ClaseCelda::Suma, "IMP", 500);
        // Makes the sum start over after each group footer. The first group prints 1531.25, and
        // without this the second would include it. The summary cell below leaves it unset and so
        // accumulates the whole listing.
        sub.ReiniciarTrasImprimir = true;
        r.Pies[0].Anadir(sub);
        r.Resumen.Activa = true;
        r.Resumen.Alto = 35;
        r.Resumen.Anadir(Celda(report::ClaseCelda::Suma, "IMP", 500));
        r.PiePagina.Activa = true;
        r.PiePagina.Alto = 30;
        report::TCelda pagina;
        pagina.Nombre = "LPagina";
        pagina.Izquierda = 950;
        r.PiePagina.Anadir(pagina);
        // Rewrites the footer cell at the start of each page, finding it by name, so this name and
        // the one given to the cell must stay the same.
        r.AlIniciarPagina = [&r](int n) { r.PiePagina.Buscar("LPagina")->Texto = QStringLiteral("Página %1").arg(n); };
        if (pdf) {
            // Each page written as it is laid out.
            report::TEscritorPDF escritor(Carpeta() + "/listado.pdf", r.Titulo);
            // The callback hands each page to the writer as soon as it is composed; Terminar may
            // only follow once Generar has delivered the last one.
            r.Generar(&t, [&escritor](const report::TPagina& p) { escritor.Pagina(p); });
            escritor.Terminar();
        } else {
            r.Generar(&t);
        }
        state.counters["paginas"] = double(r.PaginaActual());
    }
    state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_Listado_PDF(benchmark::State& state) { Listado(state, true); }
void BM_Listado_SoloComposicion(benchmark::State& state) { Listado(state, false); }

// The same lines (a group header, the rows, a footer per group, the page
// number), placed by hand and written straight through QPdfWriter.
void BM_QPdfWriter_Directo(benchmark::State& state) {
    db::TTablaMemoria& t = Datos();
    for (auto _ : state) {
        QPdfWriter pdf(Carpeta() + "/directo.pdf");
        // Resolution and page layout are set before the painter starts, so they hold from the
        // first page. With zero margins, coordinates are measured from the paper's edge.
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter p(&pdf);
        // Dots per millimetre, about 23.6 at 600 dpi. The 8-point font therefore becomes 66 pixels
        // after truncation.
        const double k = 600 / 25.4;
        QFont f("Arial");
        f.setPixelSize(int(8 * 25.4 / 72 * k));
        p.setFont(f);
        // Uses the detail band's height of 25 units, so a page holds about as many rows as in the
        // report.
        const double fila = 25 * report::kMmPorUnidad * k;
        const double fin = (297 - 15 - 30 * report::kMmPorUnidad) * k;
        double y = 10 * k;
        int pagina = 1;
        double suma = 0;
        auto linea = [&](const QString& texto, double x) {
            // Checks the room before drawing: a line that would cross the limit first numbers the
            // current page, then opens another and starts at the top.
            if (y + fila > fin) {
                p.drawText(QPointF(180 * k, (297 - 12) * k), QStringLiteral("Página %1").arg(pagina++));
                pdf.newPage();
                y = 10 * k;
            }
            p.drawText(QPointF(x * k, y + fila * 0.8), texto);
            y += fila;
        };
        // Clients start at 0, so -1 cannot match one and the first row opens a group without
        // printing a subtotal before it.
        int anterior = -1;
        // First() rewinds the shared table, which an earlier run may have left at its end.
        for (t.First(); !t.Eof(); t.Next()) {
            const int cli = t.Entero("CLI");
            if (cli != anterior) {
                if (anterior >= 0) linea(QString::number(suma, 'f', 2), 100);
                linea(QString::number(cli), 10);
                anterior = cli;
                suma = 0;
            }
            suma += t.Real("IMP");
            linea(t.Texto("NOM") + QStringLiteral("   ") + QString::number(t.Real("IMP")), 28);
        }
        // Inside the loop a subtotal is printed only when the client changes, so the last group's
        // is written here. The last page's number follows for the same reason, as `linea` numbers
        // only the pages it leaves.
        linea(QString::number(suma, 'f', 2), 100);
        p.drawText(QPointF(180 * k, (297 - 12) * k), QStringLiteral("Página %1").arg(pagina));
        // Finishes the document within the timed iteration, so the baseline also pays for
        // completing its file.
        p.end();
    }
    state.SetItemsProcessed(state.iterations() * kFilas);
}

BENCHMARK(BM_Listado_PDF)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Listado_SoloComposicion)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_QPdfWriter_Directo)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Fills the table up front, before any benchmark starts.
    Datos();
    bench::Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    if (const auto r = informe.Razon("BM_Listado_PDF", "BM_QPdfWriter_Directo"))
        std::cout << "listing of " << kFilas << " rows to PDF, listado/QPdfWriter ratio: " << *r << "\n";
    benchmark::Shutdown();
    return informe.Salida();
}
