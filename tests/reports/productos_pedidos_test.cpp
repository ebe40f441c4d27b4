// The products of sales orders (TF101) on desktop tables and Firebird: the
// state choices with their title line, lines without article left out, a
// line served in excess, the customer grouping and a subfamily alone.
#include <gtest/gtest.h>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/Informes.h"
#include "reports/TF101.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class ProductosPedidos : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({8, 9, 10, 12, 13, 21, 42, 43})) GTEST_SKIP() << motivo_;
        RegistrarRepresentantes();
        Fila(10, {{"COD", 7}, {"NOM", "Luna SL"}, {"NOMCOM", "Bazar Luna"}});
        Fila(9, {{"COD", 10}, {"NOM", "Tornillo"}, {"FAM", 1}, {"SUBFAM", 4}});
        Fila(9, {{"COD", 11}, {"NOM", "Tuerca"}, {"FAM", 2}, {"SUBFAM", 5}});
        // Orders in states 1, 2 and 3, one line each, and a text line.
        for (int est = 1; est <= 3; ++est) {
            Fila(42, {{"ANO", 2015}, {"COD", est}, {"FEC", 20150110}, {"CLI", 7}, {"EST", est}});
            Fila(43, {{"ANO", 2015}, {"COD", est}, {"LIN", 1}, {"ART", est == 2 ? 11 : 10}, {"FEC", 20150110}, {"CLI", 7},
                      {"CAN", 5}, {"CANSER", est == 3 ? 7 : 0}});
        }
        Fila(43, {{"ANO", 2015}, {"COD", 1}, {"LIN", 2}, {"ART", 0}, {"FEC", 20150110}, {"CLI", 7}, {"DES", "Texto"}});
    }
    std::unique_ptr<TF101> Abrir() {
        std::unique_ptr<TF101> f(dynamic_cast<TF101*>(CrearFormulario(101)));
        if (f) Mostrar(*f);
        return f;
    }
    QStringList Pedidos() const {
        QStringList r;
        for (int i = 0; i < runs.back().Tabla.size(); ++i) r << runs.back().Campo(i, "DOC");
        return r;
    }
};

TEST_P(ProductosPedidos, EstadosYSuLinea) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    struct {
        int estado;
        QStringList pedidos;
        const char* linea4;
    } casos[] = {{1, {"2015/1", "2015/2", "2015/3"}, "Estado: Todos"},
                 {2, {"2015/1", "2015/2"}, "Estado: Pendientes"},
                 {3, {"2015/2"}, "Estado: Servidos Parciales"},
                 {4, {"2015/3"}, "Estado: Servidos"}};
    for (const auto& c : casos) {
        f->Estado->SetVe(c.estado);
        f->Barra1Funcion(1);
        EXPECT_EQ(Pedidos(), c.pedidos) << c.estado;
        EXPECT_EQ(runs.back().Lineas.section('|', 3), c.linea4);
    }
    EXPECT_EQ(runs.back().Lineas.section('|', 0, 0), QString::fromUtf8("Sin Agrupación"));
    // Served in excess: a negative pending quantity.
    EXPECT_EQ(runs.back().Campo(0, "CANPDT"), "-2");
    EXPECT_EQ(runs.back().Campo(0, "NOM"), "Bazar Luna");
    EXPECT_FALSE(FilasCon("Pedido: 2015/3").isEmpty()) << runs.back().Filas.join("\n").toStdString();
}

TEST_P(ProductosPedidos, AgrupadoPorClienteYSubfamiliaSola) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    f->Agrupado->SetVe(6);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Lineas.section('|', 0, 0), "Agrupado por Cliente");
    EXPECT_FALSE(FilasCon("Cliente: 7 Bazar Luna").isEmpty()) << runs[0].Filas.join("\n").toStdString();
    EXPECT_FALSE(FilasCon("Producto: 10 Tornillo").isEmpty()) << runs[0].Filas.join("\n").toStdString();
    // The name column is out of the page in the rows.
    for (const QString& l : FilasCon("2015/1")) EXPECT_FALSE(l.contains("Bazar Luna")) << l.toStdString();
    // A subfamily without family filters by the subfamily alone.
    f->Agrupado->SetVe(1);
    f->Subfamilia->SetValor(4);
    f->Barra1Funcion(1);
    EXPECT_EQ(Pedidos(), (QStringList{"2015/1", "2015/3"}));
}

VKT_MOTORES(ProductosPedidos);

}  // namespace
