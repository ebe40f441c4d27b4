// A listing of 20,000 articles written as a spreadsheet file (the listing
// component's spreadsheet output: its query, row buffer, events and the
// spreadsheet object), beside writing the same cells with the spreadsheet
// library directly; prints "hoja/libxlsxwriter ratio: X" at the end.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "comun_bench.h"
#include "app/ChequeoFicheros.h"
#include "reporting/Informe.h"

using namespace vkt;

namespace {

constexpr int kArticulos = 20000;

struct Empresa : bench::EmpresaBench {
    Empresa() : EmpresaBench(false) {
        for (const QString& s : SentenciasCrearTabla(con->Dialecto(), app->NombreTabla(9), bench::CamposDeCatalogo(9)))
            con->Ejecutar(s);
        con->IniciarTransaccion();
        for (int a = 1; a <= kArticulos; ++a)
            con->Ejecutar("INSERT INTO " + app->NombreTabla(9) + " (COD, NOM, PRE1, PVP1) VALUES (?, ?, ?, ?)",
                          {a, QString("Articulo %1").arg(a), (a % 997) * 1.25, (a % 991) * 1.5});
        con->Confirmar();
        app->RutaTemporalesC = dir.path() + "/";
        app->RutaTemporales = dir.path();
    }
};

// The company of the runs, made at the first; freed before the application goes.
std::unique_ptr<Empresa>& Guardada() {
    static std::unique_ptr<Empresa> e;
    return e;
}
std::unique_ptr<Empresa>& Actual() {
    if (!Guardada()) Guardada() = std::make_unique<Empresa>();
    return Guardada();
}

void BM_Listado_Hoja(benchmark::State& state) {
    Empresa& e = *Actual();
    bench::AvisosMudos mudos;
    ui::EstablecerServicioAvisos(&mudos);
    ServiciosListados().AbrirFichero = [](const QString&) { return true; };
    ServiciosListados().AbrirMensaje = [](const QString&) {};
    for (auto _ : state) {
        TInforme inf;
        inf.Aplicacion = e.app.get();
        inf.Fichero = 9;
        inf.Titulo = "Articulos";
        inf.Cabecera = QStringList{"{1}1{4}COD{5}Codigo{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}100{9}1",
                                   "{1}1{4}PRE1{5}Coste{7}400{9}14{25}*", "{1}1{4}PVP1{5}Precio{7}500{9}14{25}*"};
        inf.Listar(4, "COD");
    }
    state.SetItemsProcessed(state.iterations() * kArticulos);
    ServiciosListados() = ServiciosInforme();
    ui::EstablecerServicioAvisos(nullptr);
}

// The same cells, read by one statement and written with the library: the
// title, the column titles, one row per article and the two sums.
void BM_Libxlsxwriter_Directo(benchmark::State& state) {
    Empresa& e = *Actual();
    const QByteArray ruta = QFile::encodeName(e.dir.path() + "/directo.xlsx");
    for (auto _ : state) {
        lxw_workbook* libro = workbook_new(ruta.constData());
        lxw_worksheet* hoja = workbook_add_worksheet(libro, "Datos");
        lxw_format* numero = workbook_add_format(libro);
        format_set_num_format(numero, "#,##0.00");
        worksheet_write_string(hoja, 1, 0, "Articulos", nullptr);
        const char* titulos[] = {"Codigo", "Nombre", "Coste", "Precio"};
        for (int c = 0; c < 4; ++c) worksheet_write_string(hoja, 3, lxw_col_t(c), titulos[c], nullptr);
        auto q = e.con->Consulta("SELECT COD, NOM, PRE1, PVP1 FROM " + e.app->NombreTabla(9) + " ORDER BY COD", {});
        lxw_row_t f = 5;
        for (q->First(); !q->Eof(); q->Next(), ++f) {
            worksheet_write_number(hoja, f, 0, q->Valor("COD").toDouble(), nullptr);
            worksheet_write_string(hoja, f, 1, q->Valor("NOM").toString().toUtf8().constData(), nullptr);
            worksheet_write_number(hoja, f, 2, q->Valor("PRE1").toDouble(), numero);
            worksheet_write_number(hoja, f, 3, q->Valor("PVP1").toDouble(), numero);
        }
        worksheet_write_formula(hoja, f + 1, 2, "=SUM(C6:C20005)", nullptr);
        worksheet_write_formula(hoja, f + 1, 3, "=SUM(D6:D20005)", nullptr);
        workbook_close(libro);
    }
    state.SetItemsProcessed(state.iterations() * kArticulos);
}

BENCHMARK(BM_Listado_Hoja)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Libxlsxwriter_Directo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench::Ejecutar<QApplication>(
        argc, argv,
        [](const bench::Informe& i) {
            if (const auto r = i.Razon("BM_Listado_Hoja", "BM_Libxlsxwriter_Directo"))
                std::cout << "listing of " << kArticulos << " rows to .xlsx, hoja/libxlsxwriter ratio: " << *r << "\n";
        },
        [] { Guardada().reset(); });
}
