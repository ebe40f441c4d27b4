// The minimum stock per warehouse listing: every warehouse of the range with
// a minimum for the article, the stock at the date from the last inventory
// and the movements, and the difference; on desktop tables and Firebird.
#include <gtest/gtest.h>

#include <map>

#include "../rules/EmpresaReglas.h"
#include "data/TablasMemoria.h"
#include "masters/TF160.h"
#include "platform/db/TablaMemoria.h"
#include "reporting/Informe.h"

using namespace vkt;

namespace {

class StockMinimo : public test::EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(8, 9, 12, 13, 18, 26, 34, 45, 48, 56, 58, 70, 125, 408);
        empresa.App->RutaTemporalesC = empresa.Carpeta.Fichero("TEMP") + "/";
        for (int a = 1; a <= 7; ++a) Fila(45, {{"COD", a}, {"NOM", QString("Almacen %1").arg(a)}});
        Fila(9, {{"COD", 1}, {"NOM", "Cemento"}, {"SMIN", 5}});
        Fila(9, {{"COD", 2}, {"NOM", "Arena"}, {"SMIN", 0}});  // no minimum of its own
        Fila(9, {{"COD", 3}, {"NOM", "Grava"}, {"SMIN", 1}});
        Fila(9, {{"COD", 4}, {"NOM", "Yeso"}, {"SMIN", 1}});
        for (int a = 1; a <= 7; ++a) Fila(125, {{"COD", 1}, {"ALM", a}, {"SMIN", 10}});
        Fila(125, {{"COD", 2}, {"ALM", 1}, {"SMIN", 10}});
        Fila(125, {{"COD", 3}, {"ALM", 1}, {"SMIN", 10}});
        Fila(125, {{"COD", 4}, {"ALM", 1}, {"SMIN", 10}});
        Fila(125, {{"COD", 4}, {"ALM", 2}, {"SMIN", 10}});
        // Article 1 has 10 in warehouse 1.
        Fila(56, {{"COD", 1}, {"LIN", 1}, {"ART", 1}, {"ALM", 1}, {"FEC", 20240101}, {"UNI", 10}});
        // Article 3: two counts of one day, the higher number counts, and a
        // movement of that day is added.
        Fila(48, {{"COD", 1}, {"NUM", 1}, {"LIN", 1}, {"ART", 3}, {"ALM", 1}, {"FEC", 20240201}, {"UNI", 50}});
        Fila(48, {{"COD", 2}, {"NUM", 1}, {"LIN", 1}, {"ART", 3}, {"ALM", 1}, {"FEC", 20240201}, {"UNI", 7}});
        Fila(56, {{"COD", 2}, {"LIN", 1}, {"ART", 3}, {"ALM", 1}, {"FEC", 20240201}, {"UNI", 1}});
        Fila(58, {{"COD", 1}, {"LIN", 1}, {"ART", 3}, {"ALM", 1}, {"FEC", 20240301}, {"UNI", 2}});
        // Article 4: 0.12346 in by entry in 1, by transfer into 2.
        Fila(56, {{"COD", 3}, {"LIN", 1}, {"ART", 4}, {"ALM", 1}, {"FEC", 20240101}, {"UNI", 0.12346}});
        Fila(34, {{"COD", 1}, {"LIN", 1}, {"ART", 4}, {"ALMO", 5}, {"ALMD", 2}, {"FEC", 20240101}, {"UNI", 0.12346}});
        anterior = ServiciosListados();
        ServiciosListados().Previsualizar = [this](const report::TDocumento&, TInforme& i) { Titulos << i.Titulo; };
    }
    void TearDown() override {
        ServiciosListados() = anterior;
        EmpresaReglas::TearDown();
    }
    ServiciosInforme anterior;
    QStringList Titulos;
};

// Stock and difference by article and warehouse.
std::map<std::pair<int, int>, std::pair<double, double>> Minimos(db::TTablaMemoria& t) {
    std::map<std::pair<int, int>, std::pair<double, double>> r;
    for (t.First(); !t.Eof(); t.Next()) r[{t.Entero("ART"), t.Entero("ALM")}] = {t.Real("EXI"), t.Real("DIF")};
    return r;
}

TEST_P(StockMinimo, CadaAlmacenConMinimoYSuExistencia) {
    TF160 f;
    f.show();
    auto tabla = CrearTablaMemoria(QString(), kEspecificacion160);
    tabla->Open();
    using F = std::pair<double, double>;
    // Below the minimum only: the seven warehouses of article 1 but the one at 10.
    ASSERT_TRUE(f.GenerarListadoStockMinimo(*tabla));
    auto filas = Minimos(*tabla);
    for (int a = 2; a <= 7; ++a) EXPECT_EQ((filas[{1, a}]), F(0, -10)) << a;
    EXPECT_EQ(filas.count(std::pair(1, 1)), 0u);
    EXPECT_EQ(filas.count(std::pair(2, 1)), 0u);  // own minimum 0
    // Every product: at the minimum with difference 0; the same-day counts;
    // the rounding by source.
    tabla->Vaciar();
    f.Incluir->SetVe(2);
    ASSERT_TRUE(f.GenerarListadoStockMinimo(*tabla));
    filas = Minimos(*tabla);
    EXPECT_EQ(filas.size(), 7u + 1 + 2);
    EXPECT_EQ((filas[{1, 1}]), F(10, 0));
    EXPECT_EQ((filas[{3, 1}]), F(6, -4));
    EXPECT_EQ((filas[{4, 1}]), F(0.12, -9.88));
    EXPECT_EQ((filas[{4, 2}]), F(0.1235, -9.877));  // difference to 3 decimals, halves away from zero
    // A date before the exit; a date before every inventory.
    tabla->Vaciar();
    f.Fecha->SetVf(20240215);
    ASSERT_TRUE(f.GenerarListadoStockMinimo(*tabla));
    EXPECT_EQ(Minimos(*tabla)[std::pair(3, 1)], F(8, -2));
    tabla->Vaciar();
    f.Fecha->SetVf(20240131);
    ASSERT_TRUE(f.GenerarListadoStockMinimo(*tabla));
    EXPECT_EQ(Minimos(*tabla).count(std::pair(3, 1)), 1u);
    EXPECT_EQ(Minimos(*tabla)[std::pair(3, 1)], F(0, -10));
    // Stock 0 left out with its box ticked; a range of warehouses.
    tabla->Vaciar();
    f.Fecha->SetVf(0);
    f.NoExistenciasCero->SetText("*");
    f.AlmacenInicial->SetVe(2);
    ASSERT_TRUE(f.GenerarListadoStockMinimo(*tabla));
    filas = Minimos(*tabla);
    EXPECT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas.count(std::pair(4, 2)), 1u);

    f.Fecha->SetVf(20240305);
    if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty())
        f.grab().save(qEnvironmentVariable("VKT_CAPTURAS") + "/tf160.png");
    f.Barra1Funcion(1);
    EXPECT_EQ(Titulos, QStringList{QString::fromUtf8("Stock mínimo por Almacén a 05/03/2024")})
        << avisos.Mensajes.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, StockMinimo,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
