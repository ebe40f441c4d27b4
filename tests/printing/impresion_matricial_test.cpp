// Customer orders on the dot-matrix printer form of model 114, byte for byte
// against the golden print files.
#include <QLockFile>

#include "ImpresionTextoPrueba.h"
#include "printing/ImpresionMatricial.h"
#include "printing/ImpresionPedido.h"
#include "printing/Despachadores.h"
#include "platform/os/Impresora.h"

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
    // Whether the row after the last one holding Texto is blank (the rest of
    // the page is fed, and the lines go on on the next page).
    bool BlancaTras(const QByteArray& Texto) const {
        const QList<QByteArray> filas = Impreso().split('\n');
        for (qsizetype i = filas.size() - 2; i >= 0; --i)
            if (filas[i].contains(Texto)) return filas[i + 1].trimmed().isEmpty();
        ADD_FAILURE() << "no row holds " << Texto.toStdString();
        return false;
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
    EXPECT_TRUE(ProcesosPedido::ImprimirPedido(2024, 2, 114, 3, true, report::Salida::Impresora, {}, {}, {}));
    EXPECT_FALSE(QFileInfo::exists(Temp()));
    const QStringList otros = OtrosAvisos();
    ASSERT_EQ(otros.size(), 1) << otros.join(" | ").toStdString();
    EXPECT_TRUE(otros[0].startsWith("El modelo de impreso 114 sólo admite 2 tipos de I.V.A.")) << otros[0].toStdString();
}

TEST_P(Matricial, Pedido18ConYSinValorar) {
    // Unvalued: 38 lines a page and no totals block, so 39 lines break the
    // page. A line without text keeps its quantity on a row of its own.
    Pedido(3, {{100, 21, 5.2}});
    for (int l = 1; l <= 38; ++l) Linea(43, 3, l, QString("Artículo número %1").arg(l), l, 2.5);
    Linea(43, 3, 39, "", 4, 3);
    avisos.Mensajes.clear();
    EXPECT_TRUE(ProcesosPedido::ImprimirPedido(2024, 3, 18, 1, false, report::Salida::PDF, {}, {}, {}));
    Golden("P18_PED_SIN_VALORAR");
    ASSERT_EQ(OtrosAvisos().size(), 1);
    EXPECT_TRUE(OtrosAvisos()[0].startsWith("El modelo de impreso 18 sólo se imprime en la impresora"));
    const QByteArray sinValorar = Impreso();
    EXPECT_FALSE(sinValorar.contains("TOTAL PEDIDO"));
    EXPECT_TRUE(sinValorar.contains("Hoja N\xA7 : 2"));

    // Valued, one VAT group with surcharge and a total: 6 totals lines, 32
    // lines a page; the same 39 lines make two pages.
    ImprimirPedidoModelo18(2024, 3, true);
    Golden("P18_PED_VALORADO");
    EXPECT_TRUE(BlancaTras("Art\xA1" "culo n\xA3mero 32")) << "line 33 belongs to page 2";
    EXPECT_TRUE(Impreso().contains("TOTAL PEDIDO"));
}

TEST_P(Matricial, Presupuesto18DosGruposConRecargoYSinIva) {
    // Two VAT groups with surcharge and a total: 9 totals lines, 29 lines a
    // page, so 30 lines break the page; line 30 has no text but its figures.
    CabeceraTexto c;
    c.Fichero = 40;
    c.Codigo = 4;
    c.Grupos = {{100, 21, 5.2}, {50, 10, 1.4}};
    Cabecera(c);
    for (int l = 1; l <= 29; ++l) Linea(41, 4, l, QString("Artículo número %1").arg(l), l, 2.5);
    Linea(41, 4, 30, "", 4, 3);
    EXPECT_TRUE(ProcesosPresupuesto::ImprimirPresupuesto(2024, 4, 18, 1, 0, report::Salida::Impresora, {}, {}, {}));
    Golden("P18_PRE_DOS_GRUPOS");
    EXPECT_TRUE(BlancaTras("Art\xA1" "culo n\xA3mero 29")) << "line 30 belongs to page 2";
    EXPECT_TRUE(Impreso().contains("TOTAL PRESUPUESTO"));
    EXPECT_TRUE(OtrosAvisos().isEmpty()) << OtrosAvisos().join(" | ").toStdString();

    // Without VAT: the net amount is the total, under its caption.
    c.Codigo = 5;
    c.SinIva = true;
    Cabecera(c);
    Linea(41, 5, 1, "Pintura plástica", 3, 12);
    EXPECT_TRUE(ProcesosPresupuesto::ImprimirPresupuesto(2024, 5, 18, 1, 1, report::Salida::PDF, {}, {}, {}));
    Golden("P18_PRE_SIN_IVA");
    EXPECT_TRUE(Impreso().contains("Precios IVA no incluido"));
    EXPECT_FALSE(Impreso().contains("BASE IMPONIBLE"));
    ASSERT_EQ(OtrosAvisos().size(), 1);
    EXPECT_TRUE(OtrosAvisos()[0].startsWith("El modelo de impreso 18 sólo se imprime en la impresora"));
}

TEST_P(Matricial, Pedido114LlegaALaColaTalCual) {
    // The order on 114 reaches the workstation's dot-matrix queue as one raw
    // job holding the bytes of TEMP.TXT.
    const ServidorImpresion servidor = ServidorImpresionPruebas();
    if (!servidor.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start)";
    const auto cerrojo = test::ReservarCola(servidor.Cola);
    ASSERT_TRUE(cerrojo);
    empresa.App->IMatricialIndice = int(os::ListaImpresoras().indexOf(servidor.Cola));
    ASSERT_GE(empresa.App->IMatricialIndice, 0);
    EscribirBytes(servidor.Salida, {});
    Pedido(6, {{100, 21}});
    Linea(43, 6, 1, "Tornillo de cabeza hexagonal", 10, 1.25);
    EXPECT_TRUE(ProcesosPedido::ImprimirPedido(2024, 6, 114, 1, true, report::Salida::Impresora, {}, {}, {}));
    ASSERT_TRUE(EsperarColaVacia(servidor.Cola));
    EXPECT_EQ(LeerBytes(servidor.Salida), Impreso());
    EXPECT_TRUE(Impreso().contains("N\xA7 PEDIDO"));
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join(" | ").toStdString();
}

VKT_MOTORES(Matricial);

}  // namespace
