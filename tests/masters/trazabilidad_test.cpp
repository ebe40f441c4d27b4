// The lot traceability listing: the movements of an article's lots from the
// lot files of inventories, warehouse entries and exits, purchase and sales
// delivery notes, listed by lot with its running balance; on desktop tables
// and Firebird, to the preview and to a spreadsheet read back with openpyxl.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <map>

#include "../rules/EmpresaReglas.h"
#include "ListadosPrueba.h"
#include "controls/EntradaConsulta.h"
#include "data/TablasMemoria.h"
#include "masters/TF135.h"
#include "platform/db/TablaMemoria.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using vkt::test::LineasListado;

namespace {

// Checks the movements gathered by CargarMovimientosLotes and then the TF135 form that lists them.
// The fixture gives article 1 two lots, with movements in five lot files, and replaces the global
// listing services so that previews end up in Previstos and spreadsheet paths in Hojas. The tests
// read those two lists instead of a window or another program. The services and the parameters
// must be put back after each test.
class Trazabilidad : public test::EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(9, 10, 11, 17, 25, 56, 58, 112, 113, 114, 407, 408);
        empresa.App->RutaTemporalesC = empresa.Carpeta.Fichero("TEMP") + "/";
        ParametrosActual().SiFechaCadLotes = true;
        // The mark in SILOTE is what makes an article use lots; article 2 below lacks it and the
        // form refuses it.
        Fila(9, {{"COD", 1}, {"NOM", "Yogur"}, {"SILOTE", "*"}});
        Fila(9, {{"COD", 2}, {"NOM", "Sal"}});
        Fila(10, {{"COD", 7}, {"NOM", "Ana Ruiz"}});
        Fila(11, {{"COD", 3}, {"NOM", "Lacteos SA"}});
        // The quote would end a text literal if the code were pasted into an SQL statement, so the
        // lot is found only when its value is passed on correctly.
        const QString lote = "L'1";  // a lot code with a quote
        Fila(56, {{"COD", 1}, {"LIN", 1}, {"ART", 1}, {"FEC", 20240101}, {"UNI", 10}, {"LOTE", lote}, {"FCAD", 20240301}, {"OBS", "Inicial"}});
        Fila(17, {{"ANO", 2024}, {"SER", "A"}, {"COD", 5}, {"CLI", 7}});
        Fila(113, {{"ANO", 2024}, {"SER", "A"}, {"COD", 5}, {"LIN", 1}, {"LOTE", lote}, {"ART", 1}, {"FEC", 20240105}, {"CAN", 3}, {"FCAD", 20240301}});
        // A negative quantity on a sales line is a return, which the listing must show as 2 in and
        // not as -2 out.
        Fila(113, {{"ANO", 2024}, {"SER", "A"}, {"COD", 5}, {"LIN", 2}, {"LOTE", lote}, {"ART", 1}, {"FEC", 20240106}, {"CAN", -2}, {"FCAD", 20240301}});
        Fila(25, {{"ANO", 2024}, {"SER", "C"}, {"COD", 9}, {"PRO", 3}});
        // This lot has a single purchase, dated between movements of the other lot, so a balance
        // carried from one lot to the other would show.
        Fila(112, {{"ANO", 2024}, {"SER", "C"}, {"COD", 9}, {"LIN", 1}, {"ART", 1}, {"LOTE", "L2"}, {"FEC", 20240102}, {"CAN", 4}, {"FCAD", 20240401}});
        Fila(114, {{"COD", 3}, {"NUM", 1}, {"LIN", 1}, {"ART", 1}, {"FEC", 20240110}, {"LOTE", lote}, {"CAN", 20}, {"FCAD", 20240301}});
        Fila(58, {{"COD", 4}, {"LIN", 1}, {"ART", 1}, {"FEC", 20240111}, {"UNI", 1}, {"LOTE", lote}, {"FCAD", 20240301}});
        anterior = ServiciosListados();
        ServiciosListados().Previsualizar = [this](const report::TDocumento& d, TInforme&) { Previstos.push_back(d); };
        ServiciosListados().AbrirFichero = [this](const QString& f) {
            Hojas << f;
            return true;
        };
    }
    // The replaced services hold a pointer to this fixture, so they must go before it is
    // destroyed. The parameters return to their defaults.
    void TearDown() override {
        ServiciosListados() = anterior;
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    ServiciosInforme anterior;
    std::vector<report::TDocumento> Previstos;
    QStringList Hojas;
};

TEST_P(Trazabilidad, CadaLoteLlevaSusMovimientosYSuSaldo) {
    auto tabla = CrearTablaMemoria(QString(), kEspecificacion421);
    tabla->Open();
    ASSERT_TRUE(CargarMovimientosLotes(1, "L'1", *tabla, false));
    std::vector<QStringList> filas;
    // Sorts by date first, so the balance can be followed from row to row. COD here tells the
    // kinds of movement apart: a sale is 5 and a return 6, though both come from the same delivery
    // note.
    tabla->SetCamposIndice("FEC;COD;LIN");
    for (tabla->First(); !tabla->Eof(); tabla->Next())
        filas.push_back({tabla->Texto("COD"), tabla->Texto("DES"), tabla->Texto("TXT"), QString::number(tabla->Real("ENT")),
                         QString::number(tabla->Real("SAL")), QString::number(tabla->Real("EXI"))});
    // The balance runs 10, then 10 - 3 = 7, then 7 + 2 = 9. The count of 20 replaces the 9 instead
    // of being added to it, and the last exit leaves 20 - 1 = 19.
    const std::vector<QStringList> esperadas = {
        {"2", "Entrada almacen Nº : 1", "Obs: Inicial", "10", "0", "10"},
        {"5", "Alb. Venta:  2024/A/5", "Cliente: 7 Ana Ruiz", "0", "3", "7"},
        // A sales return comes in.
        {"6", "Alb. Venta:  2024/A/5", "Cliente: 7 Ana Ruiz", "2", "0", "9"},
        // The inventory count resets the balance.
        {"1", "INVENTARIO Nº: 3", "", "20", "0", "20"},
        {"11", "Salida almacen Nº : 4", "", "0", "1", "19"},
    };
    EXPECT_EQ(filas, esperadas);

    // Every lot of the article: the purchase lot is its own group.
    tabla->Vaciar();
    // An empty lot selects all lots of the article: the five movements above and the one purchase
    // make 6.
    ASSERT_TRUE(CargarMovimientosLotes(1, QString(), *tabla, false));
    EXPECT_EQ(tabla->RecordCount(), 6);
    ASSERT_TRUE(tabla->Locate({"LOT"}, {"L2"}));
    EXPECT_EQ(tabla->Texto("TXT"), "Proveedor: 3 Lacteos SA");
    // The balance of L2 starts from nothing and equals its own purchase of 4, although the other
    // lot already had 10 in stock the day before.
    EXPECT_EQ(tabla->Real("EXI"), 4);
}

TEST_P(Trazabilidad, ElFormularioListaPorLoteConSusPrefijos) {
    test::AvisosEnLista& a = avisos;
    TF135 f;
    f.show();
    // An article without lots is refused; listing without one too.
    f.Producto->SetText("2");
    // The refusal empties the product field, which is why the listing asked for next complains of
    // a missing product and previews nothing.
    f.ProductoSalidaconCambio();
    EXPECT_EQ(f.Producto->Ve(), 0);
    f.Barra1Funcion(1);
    EXPECT_TRUE(Previstos.empty());
    EXPECT_EQ(a.Mensajes, (QStringList{"El producto indicado no utiliza lotes / ", "Debe introducir un producto / "}));

    f.Producto->SetText("1");
    f.ProductoSalidaconCambio();
    // The lots list offers the article's lots; the one chosen is the lot.
    QStringList ofrecidos;
    // Stands in for the lookup window: it notes the lots on offer and answers with one of them.
    // The hook is static and captures local variables, so it has to be cleared before the test
    // ends.
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) {
        for (d.FicheroDataSet->First(); !d.FicheroDataSet->Eof(); d.FicheroDataSet->Next())
            ofrecidos << d.FicheroDataSet->Valor("LOTE").toString();
        d.CodigoLeido = "L'1";
    };
    f.BotonAyudaLotes->click();
    TEntradaConsulta::VentanaConsulta = nullptr;
    // The order of the offered lots is not part of the check.
    ofrecidos.sort();
    EXPECT_EQ(ofrecidos, (QStringList{"L'1", "L2"}));
    EXPECT_EQ(f.Lote->Text(), "L'1");
    if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty())
        f.grab().save(qEnvironmentVariable("VKT_CAPTURAS") + "/tf135.png");
    f.Barra1Funcion(1);
    ASSERT_EQ(Previstos.size(), 1u) << a.Mensajes.join("\n").toStdString();
    const QStringList lineas = LineasListado(Previstos[0]);
    const QString todo = lineas.join("\n");
    for (const char* t : {"Informe de trazabilidad de lotes", "Producto: 1 Yogur", "Lote: L'1", "Nº Lote: L'1",
                          "Fecha Caducidad: 01/03/2024", "INVENTARIO Nº: 3"})
        EXPECT_TRUE(todo.contains(QString::fromUtf8(t))) << t << "\n" << todo.toStdString();
    // Quantities in and out, the balance after each.
    bool devolucion = false;
    // The bars separate the printed columns, so this looks for the return with 2 in and a balance
    // of 9.
    for (const QString& l : lineas)
        if (l.contains("Alb. Venta") && l.contains("| 2 | 9")) devolucion = true;
    EXPECT_TRUE(devolucion) << todo.toStdString();

    // The spreadsheet carries the bare values.
    f.Barra1Funcion(4);
    ASSERT_EQ(Hojas.size(), 1) << a.Mensajes.join("\n").toStdString();
    QProcess p;
    // Prints one text line per sheet row with the cells joined by bars, and an empty cell as
    // nothing between two bars.
    p.start("/usr/bin/python3", {"-c",
                                 "import sys, openpyxl\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                 "for r in ws.iter_rows(values_only=True): print('|'.join('' if v is None else str(v) for v in r))\n",
                                 Hojas[0]});
    ASSERT_TRUE(p.waitForFinished(60000));
    // Without openpyxl the test is skipped from here on; the form and preview checks above have
    // already run.
    if (p.exitCode() != 0) GTEST_SKIP() << "openpyxl: " << p.readAllStandardError().toStdString();
    const QString hoja = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(hoja.contains("L'1")) << hoja.toStdString();
    // "Producto: " only in the header line (column F of the first row), not
    // before the product's code in the records' first column.
    EXPECT_TRUE(hoja.startsWith("|||||Producto: 1 Yogur")) << hoja.toStdString();
    EXPECT_FALSE(hoja.contains("\nProducto: ")) << hoja.toStdString();
    // The preview prints these labels before the values, while the sheet must hold the values
    // alone.
    EXPECT_FALSE(hoja.contains("Nº Lote")) << hoja.toStdString();
    EXPECT_FALSE(hoja.contains("Fecha Caducidad: ")) << hoja.toStdString();
}

// Each test of the fixture runs once per engine, and the engine's name becomes part of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Motores, Trazabilidad,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
