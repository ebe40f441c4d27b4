// The product listing with stock and yearly sales: the stock per warehouse
// from the last inventory and the movements on or after it, the units sold
// per year summed exactly and rounded once, and the year columns and double
// header of the listing; on desktop tables and Firebird.
#include <gtest/gtest.h>

#include <map>

#include "../rules/EmpresaReglas.h"
#include "data/TablasMemoria.h"
#include "masters/TF172.h"
#include "platform/db/TablaMemoria.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

using namespace vkt;

namespace {

class ListadoProductos : public test::EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(8, 9, 12, 13, 18, 20, 26, 34, 45, 48, 56, 58, 70, 408);
        empresa.App->RutaTemporalesC = empresa.Carpeta.Fichero("TEMP") + "/";
        ParametrosActual().SiMultialmacen = true;
        for (int a : {1, 2}) Fila(45, {{"COD", a}, {"NOM", QString("Almacen %1").arg(a)}});
        Fila(9, {{"COD", 1}, {"NOM", "Cemento"}});
        Fila(9, {{"COD", 2}, {"NOM", "Arena"}});
        Fila(9, {{"COD", 3}, {"NOM", "Grava"}, {"NOACT", "*"}});
        // Article 1, warehouse 1: an older inventory, the later one of two
        // lines, a movement before it (left out) and one on its day.
        Fila(48, {{"COD", 1}, {"NUM", 1}, {"LIN", 1}, {"ART", 1}, {"ALM", 1}, {"FEC", 20240101}, {"UNI", 50}});
        Fila(48, {{"COD", 2}, {"NUM", 1}, {"LIN", 1}, {"ART", 1}, {"ALM", 1}, {"FEC", 20240201}, {"UNI", 5}});
        Fila(48, {{"COD", 2}, {"NUM", 1}, {"LIN", 2}, {"ART", 1}, {"ALM", 1}, {"FEC", 20240201}, {"UNI", 3}});
        Fila(56, {{"COD", 1}, {"LIN", 1}, {"ART", 1}, {"ALM", 1}, {"FEC", 20240115}, {"UNI", 100}});
        Fila(56, {{"COD", 2}, {"LIN", 1}, {"ART", 1}, {"ALM", 1}, {"FEC", 20240201}, {"UNI", 2}});
        // A transfer from 1 to 2.
        Fila(34, {{"COD", 1}, {"LIN", 1}, {"ART", 1}, {"ALMO", 1}, {"ALMD", 2}, {"FEC", 20240301}, {"UNI", 4}});
        // Sales lines: 0.6 x 3 and 0.4 x 3 in 2023, 2.5 in 2024.
        int lin = 0;
        auto venta = [&](int art, int ano, double can) {
            ++lin;
            Fila(18, {{"ANO", ano}, {"SER", "A"}, {"COD", 1}, {"LIN", lin}, {"ART", art}, {"ALM", 1},
                      {"FEC", ano * 10000 + 101}, {"CAN", can}});
        };
        for (int i = 0; i < 3; ++i) venta(1, 2023, 0.6), venta(2, 2023, 0.4);
        venta(2, 2024, 2.5);
        Fila(20, {{"ANO", 2024}, {"SER", "A"}, {"COD", 1}, {"LIN", 1}, {"ART", 1}, {"CAN", 7}});
        anterior = ServiciosListados();
        ServiciosListados().Previsualizar = [this](const report::TDocumento&, TInforme& i) {
            Disenos.push_back({i.DisenoListado, i.TextoDobleCabecera, i.Horizontal});
        };
    }
    void TearDown() override {
        ServiciosListados() = anterior;
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    struct Diseno {
        QStringList Columnas;
        QString DobleCabecera;
        bool Horizontal;
    };
    ServiciosInforme anterior;
    std::vector<Diseno> Disenos;
};

// Stock and the units of each year, per listed article.
std::map<int, std::vector<double>> Datos(db::TTablaMemoria& t) {
    std::map<int, std::vector<double>> r;
    for (t.First(); !t.Eof(); t.Next())
        r[t.Entero("COD")] = {t.Real("EXI"), t.Real("ANO1"), t.Real("ANO2")};
    return r;
}

TEST_P(ListadoProductos, ExistenciasPorInventarioYMovimientosYVentasPorAno) {
    TF172 f;
    f.show();
    auto tabla = CrearTablaMemoria(QString(), kEspecificacion172);
    tabla->Open();
    ASSERT_TRUE(f.GenerarDatosListado(*tabla, {2023, 2024}));
    // 1: 5 + 3 counted, 2 on the count's day, the transfer inside the total;
    // 2: no inventory, the sales out.
    using V = std::vector<double>;
    EXPECT_EQ(Datos(*tabla), (std::map<int, V>{{1, V{10, 2, 0}}, {2, V{-3.7, 1, 3}}}));

    // One warehouse: the transfer counts by its side.
    for (auto [almacen, exi] : {std::pair{1, 6.0}, {2, 4.0}}) {
        tabla->Vaciar();
        f.Almacen->SetVe(almacen);
        ASSERT_TRUE(f.GenerarDatosListado(*tabla, {2023}));
        tabla->First();
        EXPECT_EQ(tabla->Real("EXI"), exi) << almacen;
    }
    f.Almacen->SetVe(0);

    // Options: only negative stock; inactive articles; invoices.
    tabla->Vaciar();
    f.SoloNegativas->SetText("*");
    f.Incluir->SetVe(3);
    ASSERT_TRUE(f.GenerarDatosListado(*tabla, {2023}));
    EXPECT_EQ(Datos(*tabla).size(), 1u);
    EXPECT_EQ(Datos(*tabla).count(2), 1u);
    tabla->Vaciar();
    f.SoloNegativas->SetText("");
    f.NoExistenciasCero->SetText("*");
    ASSERT_TRUE(f.GenerarDatosListado(*tabla, {2023}));
    EXPECT_EQ(Datos(*tabla).count(3), 0u);  // stock 0
    tabla->Vaciar();
    f.NoExistenciasCero->SetText("");
    f.CalcularSobre->SetVe(2);
    ASSERT_TRUE(f.GenerarDatosListado(*tabla, {2024}));
    EXPECT_EQ(Datos(*tabla)[1][1], 7);
    EXPECT_EQ(Datos(*tabla).count(3), 1u);
}

TEST_P(ListadoProductos, LasColumnasDeAnosYLaDobleCabecera) {
    TF172 f;
    f.show();
    for (TEntrada* e : f.Ano) e->SetVe(0);
    f.Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8("Deberá indicar algun año de calculo / ")});
    EXPECT_TRUE(Disenos.empty());

    f.Ano[1]->SetVe(2023);
    f.Barra1Funcion(1);
    ASSERT_EQ(Disenos.size(), 1u) << avisos.Mensajes.join("\n").toStdString();
    const QStringList& c = Disenos[0].Columnas;
    EXPECT_TRUE(c[6].contains("{7}720")) << c[6].toStdString();
    EXPECT_TRUE(c[6].contains("{5}2023")) << c[6].toStdString();
    EXPECT_TRUE(c[7].contains("{7}2000")) << c[7].toStdString();
    EXPECT_FALSE(Disenos[0].Horizontal);
    EXPECT_EQ(Disenos[0].DobleCabecera, QString(175, ' ') + "----------- Total de Ventas -----------");

    for (int k = 0; k < 5; ++k) f.Ano[k]->SetVe(2020 + k);
    f.Barra1Funcion(1);
    ASSERT_EQ(Disenos.size(), 2u);
    EXPECT_TRUE(Disenos[1].Horizontal);
    const QString guiones(31, '-');
    EXPECT_EQ(Disenos[1].DobleCabecera, QString(175, ' ') + guiones + " Total de Ventas " + guiones);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(Disenos[1].Columnas[6 + k].contains(QString("{7}%1").arg(720 + 110 * k))) << k;
}

INSTANTIATE_TEST_SUITE_P(Motores, ListadoProductos,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
