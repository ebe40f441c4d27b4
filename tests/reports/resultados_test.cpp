// The results report (TF50) on desktop tables and Firebird: the result of
// each article from its purchases, sales, stock value and the period's
// expenses, the grand totals counting those expenses once, the articles
// listed with and without expenses, and the detailed lines under each
// article with its stock and result rows.
#include <gtest/gtest.h>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Importes.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/Informes.h"
#include "reports/TF50.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class Resultados : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({9, 10, 11, 18, 26, 47, 48, 49, 50, 56, 58})) GTEST_SKIP() << motivo_;
        PrepararTemporal(TF50::kTemporal);
        RegistrarInformesGestion();
        // 1: 100 in the inventory, 300 bought for 600 and sold for 1000, at 2 each: 200 in stock.
        // 2: sold for 500 with no stock (negative at the end: valued 0).
        // 3: an inventory after the end date and no lines.
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"COSMAN", "*"}, {"PMED", 2.0}, {"EXIINV", 100.0}, {"FECINV", 20150101}});
        Fila(9, {{"COD", 2}, {"NOM", "Tuerca"}, {"COSMAN", "*"}, {"PMED", 3.0}, {"EXIINV", 0.0}, {"FECINV", 20150101}});
        Fila(9, {{"COD", 3}, {"NOM", "Arandela"}, {"COSMAN", "*"}, {"PMED", 1.0}, {"EXIINV", 5.0}, {"FECINV", 20160101}});
        Fila(11, {{"COD", 4}, {"NOM", "Maderas Norte"}});
        Fila(10, {{"COD", 7}, {"NOM", "Ferretería Sol"}});
        Fila(26, {{"ANO", 2015}, {"SER", "A"}, {"COD", 1}, {"LIN", 1}, {"ART", 1}, {"PRO", 4}, {"FEC", 20150110},
                  {"CAN", 300.0}, {"PRENET", 2.0}, {"TOT", 600.0}});
        Fila(18, {{"ANO", 2015}, {"SER", "A"}, {"COD", 1}, {"LIN", 1}, {"ART", 1}, {"CLI", 7}, {"FEC", 20150115},
                  {"CAN", 300.0}, {"PRENET", 3.3333}, {"TOT", 1000.0}});
        Fila(18, {{"ANO", 2015}, {"SER", "A"}, {"COD", 2}, {"LIN", 1}, {"ART", 2}, {"CLI", 9}, {"FEC", 20150115},
                  {"CAN", 10.0}, {"PRENET", 50.0}, {"TOT", 500.0}});
        // A sale after the period, which the stock at the end date leaves out.
        Fila(18, {{"ANO", 2015}, {"SER", "A"}, {"COD", 3}, {"LIN", 1}, {"ART", 1}, {"CLI", 7}, {"FEC", 20150301},
                  {"CAN", 50.0}, {"TOT", 100.0}});
        Fila(49, {{"COD", 1}, {"NOM", "Alquiler"}});
        Fila(50, {{"FEC", 20150120}, {"GAS", 1}, {"IMP", 30.0}});
        Fila(50, {{"FEC", 20150120}, {"GAS", 2}, {"IMP", 20.0}});  // a type that no longer exists
    }
    std::unique_ptr<TF50> Abrir() {
        std::unique_ptr<TF50> f(dynamic_cast<TF50*>(CrearFormulario(50)));
        if (f) Mostrar(*f);
        return f;
    }
    void Periodo(TF50& f, int desde, int hasta, int tipo, int producto = 0) {
        f.FechaInicial->SetValor(desde);
        f.FechaFinal->SetValor(hasta);
        f.Tipo->SetVe(tipo);
        f.ProductoUnico->SetValor(producto);
    }
    // COD|IMPVEN|IMPCOM|IMPEXI|IMPGAS|PORBEN|IMPBEN of each row listed.
    QStringList Totalizado() const {
        QStringList r;
        const RunListado& run = runs.back();
        for (int i = 0; i < run.Tabla.size(); ++i) {
            QStringList c;
            for (const char* n : {"COD", "IMPVEN", "IMPCOM", "IMPEXI", "IMPGAS", "PORBEN", "IMPBEN"})
                c << QString::number(run.Campo(i, n).toDouble());
            r << c.join('|');
        }
        return r;
    }
};

TEST_P(Resultados, SeAbreConSuTituloYPideLasFechas) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Informe de Resultados"));
    EXPECT_EQ(f->Tipo->Ve(), 2);
    f->Barra1Funcion(1);
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(avisos.Mensajes.join("|").contains("Deberá indicar una fecha inicial y final para el calcualo del listado"));
}

// 1000 - (600 + 200) - 50 gives 150 and 15 %; with expenses every article is
// listed with all of them, and the totals count them once; without, only
// the articles with lines.
TEST_P(Resultados, TotalizadoCuentaLosGastosUnaVez) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    struct Caso {
        int hasta;
        QStringList filas;
        double gastos, beneficio, porcentaje;
    } casos[] = {
        {20150131, {"1|1000|600|200|50|15|150", "2|500|0|0|50|90|450", "3|0|0|0|50|0|-50"}, 50, 650, 43.33},
        {20150116, {"1|1000|600|200|0|20|200", "2|500|0|0|0|100|500"}, 0, 700, 46.67},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hasta);
        Periodo(*f, 20150101, c.hasta, 1);
        runs.clear();
        f->Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("|").toStdString();
        EXPECT_EQ(Totalizado(), c.filas);
        EXPECT_EQ(f->TGASTOS, c.gastos);
        EXPECT_EQ(f->TBENEFICIO, c.beneficio);
        EXPECT_EQ(runs.back().Titulo,
                  QStringLiteral("Informe Resultados Totalizado  del 01/01/2015 a %1/01/2015").arg(c.hasta % 100));
        // The grand totals' line: expenses once, and the result of the whole.
        const QStringList total = FilasCon(ImporteTexto(true, c.beneficio));
        ASSERT_FALSE(total.isEmpty()) << runs.back().Filas.join("\n").toStdString();
        EXPECT_TRUE(total.back().contains(QString::number(c.porcentaje).replace('.', ','))) << total.back().toStdString();
        if (c.gastos != 0) EXPECT_TRUE(total.back().contains(ImporteTexto(true, c.gastos))) << total.back().toStdString();
    }
}

// The stock is valued at the article's PMED, whether kept by hand or not.
TEST_P(Resultados, ExistenciasAlPrecioMedioDelArticulo) {
    Insertar("UPDATE " + Tabla(9) + " SET COSMAN = '', PMED = 2.5 WHERE COD = 1", {});
    auto f = Abrir();
    ASSERT_TRUE(f);
    Periodo(*f, 20150101, 20150116, 1, 1);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(Totalizado(), QStringList{"1|1000|600|250|0|15|150"});
}

TEST_P(Resultados, DetalladoDeUnProducto) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    Periodo(*f, 20150101, 20150131, 2, 1);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("|").toStdString();
    const RunListado& r = runs.back();
    QStringList filas;
    for (int i = 0; i < r.Tabla.size(); ++i)
        filas << r.Campo(i, "COD") + "|" + r.Campo(i, "TIP") + "|" + r.Campo(i, "LIN") + "|" +
                     QString::number(r.Campo(i, "TOT").toDouble()) + "|" + r.Campo(i, "DES");
    EXPECT_EQ(filas, (QStringList{"1|1|1|600|Maderas Norte", "1|2|1|1000|Ferretería Sol", "1|3|1|30|Alquiler",
                                  "1|3|2|20|INEXISTENTE", "1|4|1|200|EXISTENCIAS A FECHA 31/01/2015",
                                  "1|5|1|150|1.000,00 - (600,00 + 200,00) - 50,00"}));
    EXPECT_EQ(r.Titulo, QStringLiteral("Informe Resultados Detallado del 01/01/2015 a 31/01/2015"));
    const QString impreso = r.Filas.join("\n");
    for (const char* t : {"Producto: ", "-----  COMPRAS  -----", "-----  RESULTADO  -----"})
        EXPECT_TRUE(impreso.contains(QString::fromUtf8(t))) << t << "\n" << impreso.toStdString();

    // An inventory after the end date gives no stock.
    Periodo(*f, 20150101, 20150131, 2, 3);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs.back().Tabla.join("\n").contains("NO SE PUEDE CALCULAR EXISTENCIAS FINALES"));
}

TEST_P(Resultados, ExistenciasDesdeElInventario) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    Fila(56, {{"COD", 1}, {"LIN", 1}, {"ART", 1}, {"FEC", 20150101}, {"UNI", 4.0}});  // the inventory day counts
    Fila(58, {{"COD", 1}, {"LIN", 1}, {"ART", 1}, {"FEC", 20141231}, {"UNI", 9.0}});  // before it: left out
    EXPECT_EQ(f->ExistenciasAFecha(1, 20150131, 20150101, 100), 104);
    EXPECT_EQ(f->ExistenciasAFecha(1, 20150228, 20150101, 100), 104);
    EXPECT_EQ(f->ExistenciasAFecha(1, 20150331, 20150101, 100), 54);
}

VKT_MOTORES(Resultados);

}  // namespace
