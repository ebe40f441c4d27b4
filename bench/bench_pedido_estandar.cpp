// A customer order of 10,000 lines printed on the standard order layout to a
// PDF file, beside writing the same text lines (27 rows a page, a header per
// page) with QPdfWriter directly; prints "pedido/QPdfWriter ratio: X".
#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "app/ChequeoFicheros.h"
#include "comun_bench.h"
#include "platform/os/Rutas.h"
#include "printing/ImpresionPedido.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;

namespace {

// Both benchmarks draw this many lines and count them as items processed. Drawn by hand at 27 rows
// a page, 10,000 lines take 371 pages, the last with 10 rows.
constexpr int kLineas = 10000;

// Everything the standard order needs is set up in the constructor: the tables, one order with its
// lines, the folders and the global services. The benchmark then only has to ask for order 1 of
// 2024.
struct EmpresaPedido : bench::EmpresaBench {
    explicit EmpresaPedido(bool firebird) : EmpresaBench(firebird) {
        if (!firebird) app->SepFicheros = con->Dialecto().DelimitadorTabla();
        for (const int n : {6, 10, 16, 21, 42, 43, 64, 124})
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(n), bench::CamposDeCatalogo(n)))
                con->Ejecutar(s);
        // One transaction holds all the inserts, so the 10,000 lines are not committed one at a
        // time.
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + app->NombreTabla(16) + " (COD, NOM, NIF) VALUES (1, 'Ferreteria Ejemplo SL', 'B1')");
        // The totals are literals that agree with kLineas: 10,000 lines of 1 x 1 make 10,000 net,
        // 21 % of that is 2,100, and the order comes to 12,100. A change to kLineas has to be
        // carried here by hand.
        con->Ejecutar("INSERT INTO " + app->NombreTabla(42) +
                      " (ANO, COD, FEC, CLI, NOM, IMPBRU, IMPNET, BIVA1, PIVA1, CIVA1, TOT) VALUES "
                      "(2024, 1, 20240310, 1, 'Cliente', 10000, 10000, 10000, 21, 2100, 12100)");
        for (int l = 1; l <= kLineas; ++l)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(43) +
                              " (ANO, COD, LIN, ART, DES, CAN, PREBRU, TOT) VALUES (2024, 1, ?, ?, ?, 1, 1, 1)",
                          {l, l, QStringLiteral("Articulo numero %1").arg(l)});
        con->Confirmar();
        // The drive C: stands for the temporary directory, so C:\TEMP below is the TEMP folder
        // made here, and the benchmark looks for the PDF there.
        os::EstablecerRaizDisco("C:", dir.path());
        QDir(dir.path()).mkpath("VKT/VKTGES");
        QDir(dir.path()).mkpath("TEMP");
        app->DiscoPrograma = app->DiscoLocal = app->DiscoDatos = "C:";
        app->RutaRaiz = "\\VKT";
        app->RutaRaizLocal = "\\VKT";
        app->RutaTemporales = app->RutaTemporalesC = "C:\\TEMP";
        app->RutaDatos = "C:\\DATOS";
        app->Moneda = MoEuros;
        app->Aplicacion = "VKTGES";
        // The service is given the address of a member, which is already constructed when this
        // body runs.
        ui::EstablecerServicioAvisos(&avisos);
        ParametrosActual() = RParametrosActual{};
        // Set after the reset above, which would otherwise put it back to its default.
        ParametrosActual().EnvioOutLook = true;
        // The printing goes through these hooks, which lead to the report functions. The lambdas
        // capture nothing, so they hold no reference to this object.
        ServiciosReglas().EstablecerProyectoModelos = [](const QString& f) { EstablecerProyectoModelos(f); };
        ServiciosReglas().OperacionModelo = [](int o, const QString& n, const QString& v) { ImprimirModeloRave(o, n, v); };
        // The PDF is written; nothing is handed to a mail client.
        ServiciosModelosImpresion().EnviarEMailOutlook = [](const QString&, const QString&, const QString&,
                                                            const QStringList&, bool) {};
    }
    // The body of a destructor runs before the members are destroyed, so the service lets go of
    // avisos while it still exists.
    ~EmpresaPedido() { ui::EstablecerServicioAvisos(nullptr); }
    // Keeps the messages, so that a run that printed nothing says why.
    struct Avisos : bench::AvisosMudos {
        QStringList Mensajes;
        void Aviso(const QString& a, const QString& b) override { Mensajes << a + " " + b; }
    } avisos;
};

// The company is fetched before the loop, so building it stays out of the measured time.
void BM_PedidoEstandar_PDF(benchmark::State& state) {
    EmpresaPedido& e = bench::EmpresaDe<EmpresaPedido>(false);
    // Output by mail writes the PDF and then reaches the empty EnviarEMailOutlook hook, so the
    // time is that of making the file.
    for (auto _ : state) ImprimirPedidoEstandar(2024, 1, true, report::Salida::Correo, "a@b.example", "Pedido", QString());
    const QString pdf = QDir(e.dir.path()).filePath("TEMP/EMP_2024-1.PDF");
    // The text is static because c_str() points into it and the storage must outlast this call.
    static std::string fallo;
    fallo = "no PDF written: " + e.avisos.Mensajes.join(" | ").toStdString();
    if (!QFileInfo::exists(pdf)) state.SkipWithError(fallo.c_str());
    state.SetItemsProcessed(state.iterations() * kLineas);
}

// The same rows placed by hand: a header, then the code, description,
// quantity, price and amount of each line, 27 lines a page.
void BM_QPdfWriter_Directo(benchmark::State& state) {
    QTemporaryDir d;
    for (auto _ : state) {
        // The painter is declared after the writer and so is destroyed first, which ends the
        // document inside the timed pass. The next pass writes over the same file.
        QPdfWriter pdf(d.filePath("directo.pdf"));
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter p(&pdf);
        // Dots per millimetre, about 23.62 at 600 dpi. Positions below are in millimetres times k,
        // so k must follow the resolution set above.
        const double k = 600 / 25.4;
        QFont f("Arial");
        // 8 points are 2.82 mm, or 66.67 dots, cut to 66.
        f.setPixelSize(int(8 * 25.4 / 72 * k));
        p.setFont(f);
        for (int l = 0; l < kLineas; ++l) {
            const int fila = l % 27;
            if (fila == 0) {
                if (l > 0) pdf.newPage();
                p.drawText(QPointF(12 * k, 15 * k), QStringLiteral("Ferreteria Ejemplo SL"));
                p.drawText(QPointF(12 * k, 81 * k), QStringLiteral("Nº PEDIDO:  2024/1"));
            }
            // Baselines run from 90 mm in steps of 5 mm; the last row of a page, 26, falls at 220
            // mm, within the 297 mm of an A4 sheet.
            const double y = (90 + fila * 5) * k;
            p.drawText(QPointF(12 * k, y), QString::number(l + 1));
            p.drawText(QPointF(35 * k, y), QStringLiteral("Articulo numero %1").arg(l + 1));
            p.drawText(QPointF(125 * k, y), QStringLiteral("1"));
            p.drawText(QPointF(145 * k, y), QStringLiteral("1,00"));
            p.drawText(QPointF(185 * k, y), QStringLiteral("1,00"));
        }
    }
    state.SetItemsProcessed(state.iterations() * kLineas);
}

BENCHMARK(BM_PedidoEstandar_PDF)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_QPdfWriter_Directo)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::Ejecutar<QApplication>(
        argc, argv,
        [](const bench::Informe& i) {
            // The line is printed only when Razon returns a value, since r is dereferenced below.
            if (const auto r = i.Razon("BM_PedidoEstandar_PDF", "BM_QPdfWriter_Directo"))
                std::cout << "order of " << kLineas << " lines on the standard layout to PDF, pedido/QPdfWriter ratio: "
                          << *r << "\n";
        },
        [] { bench::EmpresaActual<EmpresaPedido>().reset(); });
}
