// Customer orders on the dot-matrix printer form of model 114, byte for byte
// against the golden print files.
#include "ImpresionTextoPrueba.h"
#include "printing/ImpresionPedido.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class Matricial : public ImpresionTextoPrueba {
protected:
    void SetUp() override {
        ImpresionTextoPrueba::SetUp();
        if (IsSkipped()) return;
        ParametrosActual().VentasConMemo = true;
    }
    void Pedido(int Codigo, const std::vector<GrupoIva>& Grupos) {
        CabeceraTexto c;
        c.Fichero = 42;
        c.Codigo = Codigo;
        c.Grupos = Grupos;
        Cabecera(c);
    }
};

TEST_P(Matricial, Pedido114DosPaginasValoradoONo) {
    // 20 description lines: 18 on page 1, 11 feed lines, the header of page
    // 2, 2 lines, 16 blank lines up to the footer. The last line has no text
    // and still prints its figures.
    Pedido(1, {{100, 21, 5.2}, {50, 10}});
    for (int l = 1; l <= 19; ++l) Linea(43, 1, l, QString("Artículo número %1").arg(l), l, 2.5);
    Linea(43, 1, 20, "", 4, 3);
    ImprimirPedidoTexto(2024, 1, true);
    EXPECT_EQ(Lineas(Impreso()), 96);
    Golden("P114_PED_20");
    const QByteArray valorado = Impreso();
    ImprimirPedidoTexto(2024, 1, false);  // prices and amounts print all the same
    EXPECT_EQ(Impreso(), valorado);
    EXPECT_TRUE(OtrosAvisos().isEmpty()) << OtrosAvisos().join(" | ").toStdString();
}

TEST_P(Matricial, Pedido114NoAdmiteTresGruposDeIva) {
    Pedido(2, {{100, 21}, {50, 10}, {20, 4}});
    Linea(43, 2, 1, "Cemento", 1, 5);
    QFile::remove(Temp());
    // Three copies asked: the form is tried once and told once.
    EXPECT_TRUE(ProcesosPedido::ImprimirPedido(2024, 2, 114, 3, true, 2, {}, {}, {}));
    EXPECT_FALSE(QFileInfo::exists(Temp()));
    const QStringList otros = OtrosAvisos();
    ASSERT_EQ(otros.size(), 1) << otros.join(" | ").toStdString();
    EXPECT_TRUE(otros[0].startsWith("El modelo de impreso 114 sólo admite 2 tipos de I.V.A.")) << otros[0].toStdString();
}

VKT_MOTORES(Matricial);

}  // namespace
