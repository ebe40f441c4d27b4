// Sales by representative (TF60) on desktop tables and Firebird: totals per
// representative with the row of documents without one, the state and
// series conditions that only their kinds take, the invoice made from each
// delivery note, and the lines by document with extended descriptions.
#include <gtest/gtest.h>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/Informes.h"
#include "reports/TF60.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class VentasRepresentante : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({9, 10, 15, 17, 18, 19, 20, 21, 42, 43})) GTEST_SKIP() << motivo_;
        RegistrarRepresentantes();
        Fila(21, {{"COD", 2}, {"NOM", "Ana Ruiz"}});
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}});
        int cod = 0;
        for (auto [rep, base, tot, fac] : {std::tuple{2, 10.006, 12.105, 5}, {2, 20.006, 24.205, 0}, {0, 7.0, 8.47, 0}})
            Fila(17, {{"ANO", 2015}, {"SER", "A"}, {"COD", ++cod}, {"FEC", 20150110}, {"CLI", 7}, {"REP", rep},
                      {"TOTBAS", base}, {"TOT", tot}, {"FAC", fac}, {"SERFAC", fac ? "F" : ""},
                      {"BLOCK", fac ? "*" : ""}});
        Fila(42, {{"ANO", 2015}, {"COD", 1}, {"FEC", 20150110}, {"CLI", 7}, {"NOM", "Bazar Luna"}, {"REP", 2}, {"TOT", 30}});
    }
    std::unique_ptr<TF60> Abrir() {
        std::unique_ptr<TF60> f(dynamic_cast<TF60*>(CrearFormulario(60)));
        if (f) Mostrar(*f);
        return f;
    }
    static void Elegir(TF60& f, int tipo, int listado) {
        f.Tipo->SetVe(tipo);
        f.AjustarSeleccion();
        f.TipoListado->SetVe(listado);
        f.AjustarSeleccion();
    }
};

TEST_P(VentasRepresentante, TotalizadoConLaFilaSinRepresentante) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    Elegir(*f, 2, 2);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Titulo, QString::fromUtf8("Relación de Albaranes de Venta por Representante"));
    // COD, NOM, TOTBAS, TOT: each running sum rounded after every addition.
    EXPECT_EQ(runs[0].Tabla, (QStringList{"0||7|8.47", "2|Ana Ruiz|30.02|36.32"}));
}

TEST_P(VentasRepresentante, CondicionesSoloDeSuTipo) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    Elegir(*f, 2, 1);
    f->Estado->SetVe(2);
    f->Serie->SetValor("A");
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Filtrado, (QStringList{"SER='A'", "BLOCK='*'"}));
    EXPECT_EQ(runs[0].Lineas, "|Facturados|Serie: A Serie A|");
    // The invoice made from the delivery note, and the composed number.
    const QStringList filas = FilasCon("2015/A/1");
    ASSERT_EQ(filas.size(), 1) << runs[0].Filas.join("\n").toStdString();
    EXPECT_TRUE(filas[0].endsWith("F/5")) << filas[0].toStdString();
    EXPECT_FALSE(FilasCon("Repre.: 2").isEmpty()) << runs[0].Filas.join("\n").toStdString();
    // Invoices take no state; orders no series.
    Elegir(*f, 3, 1);
    f->Barra1Funcion(1);
    EXPECT_EQ(runs.back().Filtrado, QStringList{"SER='A'"});
    Elegir(*f, 1, 1);
    f->Barra1Funcion(1);
    EXPECT_TRUE(runs.back().Filtrado.isEmpty());
    EXPECT_FALSE(FilasCon("2015/1").isEmpty()) << runs.back().Filas.join("\n").toStdString();
}

TEST_P(VentasRepresentante, LineasPorDocumentoConDescripcionExtendida) {
    ParametrosActual().VentasConMemo = true;
    const QString largo = QString("palabra ").repeated(30).trimmed();  // 239 characters: three lines of 90
    Fila(43, {{"ANO", 2015}, {"COD", 1}, {"LIN", 1}, {"ART", 10}, {"CAN", 4}, {"FEC", 20150110}, {"DES", "Corta"},
              {"DESEXT", largo}});
    Fila(43, {{"ANO", 2015}, {"COD", 1}, {"LIN", 2}, {"ART", 11}, {"CAN", 6}, {"FEC", 20150110}, {"DES", "Otra"}});
    Fila(43, {{"ANO", 2015}, {"COD", 1}, {"LIN", 3}, {"ART", 0}, {"CAN", 1}, {"FEC", 20150110}, {"DES", "Texto"}});
    auto f = Abrir();
    ASSERT_TRUE(f);
    Elegir(*f, 1, 3);
    EXPECT_TRUE(f->Producto->isVisible());
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    const RunListado& r = runs[0];
    ASSERT_EQ(r.Tabla.size(), 4) << r.Tabla.join("\n").toStdString();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.Campo(i, "DOC"), "2015/1");
    EXPECT_EQ(r.Campo(0, "ART"), "10");
    EXPECT_EQ(r.Campo(0, "CAN"), "4");
    EXPECT_EQ(r.Campo(0, "NOM"), "Bazar Luna");
    for (int i : {1, 2}) {
        EXPECT_EQ(r.Campo(i, "ART"), "");
        EXPECT_FALSE(r.Campo(i, "DES").isEmpty());
    }
    // A line without extended text still has its row with article and units.
    EXPECT_EQ(r.Campo(3, "ART"), "11");
    EXPECT_EQ(r.Campo(3, "CAN"), "6");
    EXPECT_FALSE(FilasCon("Pedido: 2015/1").isEmpty()) << r.Filas.join("\n").toStdString();
}

VKT_MOTORES(VentasRepresentante);

}  // namespace
