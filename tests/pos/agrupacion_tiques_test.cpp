// The grouping of a closing's tickets into simplified invoices (data files
// 415 to 417) on desktop tables and Firebird: the limit, customer tickets,
// VAT groups, payments and change, income accounts, and the posted
// groupings whose numbers and accounting links a new grouping takes over.
#include <gtest/gtest.h>

#include "pos/CierreCaja.h"
#include "pos/CierrePrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class AgrupacionTiques : public EmpresaCierre {
protected:
    void SetUp() override {
        if (!PrepararCierre()) GTEST_SKIP() << motivo_;
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}, {"CTA", "7000000001"}});
        Fila(15, {{"COD", "B"}, {"NOM", "Serie B"}, {"CTA", "7000000002"}});
    }
    // A ticket stamped with the closing, with one VAT group of 21 % unless
    // other fields say otherwise, paid in cash.
    void Sellado(int Cod, double Tot, std::vector<std::pair<const char*, QVariant>> Otros = {}, const char* Ser = "A") {
        std::vector<std::pair<const char*, QVariant>> c = {
            {"CIE", kDia}, {"BIVA1", Tot / 1.21}, {"PIVA1", 21}, {"CIVA1", Tot - Tot / 1.21}, {"IMPNET", Tot / 1.21}};
        for (const auto& o : Otros) {
            bool cambiado = false;
            for (auto& x : c)
                if (QByteArray(x.first) == o.first) x.second = o.second, cambiado = true;
            if (!cambiado) c.push_back(o);
        }
        Tique(Cod, Tot, {{Tot, 1}}, c, 1, Ser);
    }
    ParametrosAgrupacion Parametros(double Limite) {
        ParametrosAgrupacion p;
        p.Tienda = 1;
        p.FechaCierre = kDia;
        p.Limite = Limite;
        p.ClienteDefecto = 1;
        return p;
    }
    // The groupings as "TICINI-TICFIN:TOT", in number order.
    QStringList Agrupaciones() {
        QStringList r;
        for (const auto& f : Filas("SELECT TICINI, TICFIN, TOT FROM " + Tabla(415) + " ORDER BY COD"))
            r << f[0].toString().trimmed() + "-" + f[1].toString().trimmed() + ":" + QString::number(f[2].toDouble());
        return r;
    }
    void Vaciar() {
        for (int n : {407, 408, 415, 416, 417}) Insertar("DELETE FROM " + Tabla(n), {});
    }
};

TEST_P(AgrupacionTiques, LimiteClientesYSeries) {
    struct Caso {
        const char* nombre;
        double limite;
        std::function<void()> tiques;
        QStringList esperadas;
    };
    const std::vector<Caso> casos = {
        {"límite 100: 40 y 50 juntos, 30 aparte", 100,
         [this] { Sellado(1, 40), Sellado(2, 50), Sellado(3, 30); },
         {"2026.A/1-2026.A/2:90", "2026.A/3-2026.A/3:30"}},
        {"un tique con cliente va solo", 100,
         [this] { Sellado(1, 40), Sellado(2, 25, {{"CLI", 7}}), Sellado(3, 10); },
         {"2026.A/1-2026.A/1:40", "2026.A/2-2026.A/2:25", "2026.A/3-2026.A/3:10"}},
        {"con contabilidad y sin límite: una devolución que anula se une", LimiteAgrupacion(0, true),
         [this] { Sellado(1, 40), Sellado(2, -40), Sellado(3, 10); },
         {"2026.A/1-2026.A/2:0", "2026.A/3-2026.A/3:10"}},
        {"sin contabilidad ni límite: todo junto", LimiteAgrupacion(0, false),
         [this] { Sellado(1, 40), Sellado(2, 50), Sellado(3, 30); }, {"2026.A/1-2026.A/3:120"}},
        {"dos series por separado, en orden", 1000,
         [this] { Sellado(1, 10, {}, "B"), Sellado(1, 20), Sellado(2, 30, {}, "B"); },
         {"2026.A/1-2026.A/1:20", "2026.B/1-2026.B/2:40"}},
        // A fifth VAT rate closes the grouping before its ticket.
        {"un quinto tipo de IVA cierra la agrupación", 1000,
         [this] {
             Sellado(1, 10, {{"BIVA2", 1}, {"PIVA2", 10}, {"CIVA2", 0.1}, {"BIVA3", 1}, {"PIVA3", 4}, {"CIVA3", 0.04}});
             Sellado(2, 10, {{"BIVA2", 1}, {"PIVA2", 5}, {"CIVA2", 0.05}});
             Sellado(3, 10, {{"BIVA2", 1}, {"PIVA2", 2}, {"CIVA2", 0.02}});
         },
         {"2026.A/1-2026.A/2:23.19", "2026.A/3-2026.A/3:11.02"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Vaciar();
        c.tiques();
        AgruparTiquesCierre(Parametros(c.limite));
        EXPECT_EQ(Agrupaciones().join(" ").toStdString(), c.esperadas.join(" ").toStdString());
    }
    // The customer grouping carries the ticket's customer data.
    Vaciar();
    Sellado(1, 25, {{"CLI", 7}, {"FIS", "Ferretería Sur"}, {"NOM", "Juan"}, {"CIF", "B12345678"}, {"POS", 46001}});
    Sellado(2, 10);
    AgruparTiquesCierre(Parametros(100));
    const auto f = Filas("SELECT CLI, NFAC, FIS, NIF, POS, DES FROM " + Tabla(415) + " ORDER BY COD");
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0][0].toInt(), 7);
    EXPECT_EQ(f[0][1].toString().trimmed(), "2026.A/1");
    EXPECT_EQ(f[0][2].toString().trimmed(), "Ferretería Sur");
    EXPECT_EQ(f[0][3].toString().trimmed(), "B12345678");
    EXPECT_EQ(f[0][4].toInt(), 46001);
    EXPECT_EQ(f[1][0].toInt(), 1);
    EXPECT_EQ(f[1][2].toString().trimmed(), "Cliente contado");
    EXPECT_EQ(f[1][5].toString().trimmed(), "Venta Tiques 2026.A/2 al 2");
}

TEST_P(AgrupacionTiques, IVAOrdenadoCobrosEIngresos) {
    // Rates 21 and 10, and a 0 % group: ordered 10, 21, 0.
    Sellado(1, 12.1, {{"BIVA1", 10}, {"PIVA1", 21}, {"CIVA1", 2.1}, {"BIVA2", 5}, {"PIVA2", 0}, {"CIVA2", 0}});
    Sellado(2, 11, {{"BIVA1", 10}, {"PIVA1", 10}, {"CIVA1", 1}});
    // Paid 30 for 25 with change 5 by card, and a method without a bank.
    Tique(3, 25, {{30, 2}}, {{"CIE", kDia}, {"CAM", 5}, {"BIVA1", 25}, {"PIVA1", 0}});
    Fila(6, {{"COD", 4}, {"NOM", "Cheque"}, {"CAJ", 0}});
    Tique(4, 8, {{8, 4}}, {{"CIE", kDia}, {"BIVA1", 8}, {"PIVA1", 0}});
    // Families: one with its own income account, one without.
    Fila(12, {{"COD", 1}, {"NOM", "Tornillos"}, {"CTA", "7000000099"}});
    Fila(12, {{"COD", 2}, {"NOM", "Sueltos"}, {"CTA", "0"}});
    Fila(9, {{"COD", 1}, {"FAM", 1}});
    Fila(9, {{"COD", 2}, {"FAM", 2}});
    LineaTique(1, 1, 1, 0, 10);
    LineaTique(1, 2, 2, 0, 5);
    LineaTique(2, 1, 1, 0, 10);
    // The company's default collection account takes the methods without a bank.
    Fila(7, {{"COD", 9}, {"CTACON", "5720000009"}});
    Fila(16, {{"COD", 1}, {"BANCOB", 9}});
    ParametrosAgrupacion p = Parametros(1000);
    p.BancoDef = BancoPorDefecto();
    ASSERT_EQ(AgruparTiquesCierre(p), 1);
    const auto g = Filas("SELECT PIVA1, PIVA2, PIVA3, BIVA1, BIVA2, BIVA3, IMPNET, TOT, NTIC, MOD FROM " + Tabla(415)).at(0);
    EXPECT_EQ(g[0].toDouble(), 10);
    EXPECT_EQ(g[1].toDouble(), 21);
    EXPECT_EQ(g[2].toDouble(), 0);
    EXPECT_EQ(g[3].toDouble(), 10);
    EXPECT_EQ(g[4].toDouble(), 10);
    EXPECT_EQ(g[5].toDouble(), 38);
    EXPECT_EQ(g[6].toDouble(), 58);
    EXPECT_NEAR(g[7].toDouble(), 61.1, 1e-9);
    EXPECT_EQ(g[8].toInt(), 4);
    EXPECT_EQ(g[9].toString().trimmed(), "*");
    QStringList cobros;
    for (const auto& f : Filas("SELECT PAG, TOT, CTACOB, FPAG FROM " + Tabla(416) + " ORDER BY LIN"))
        cobros << f[0].toString() + ":" + QString::number(f[1].toDouble()) + ":" + f[2].toString().trimmed() + ":" +
                      f[3].toString();
    // Cash of tickets 1 and 2; the card less its change, by bank 3; the
    // cheque by the company's default collection account.
    EXPECT_EQ(cobros.join(" ").toStdString(), QStringList({"1:23.1:5720000009:20260105", "2:25:5720000003:20260105",
                                   "4:8:5720000009:20260105"}).join(" ").toStdString());
    QStringList ingresos;
    for (const auto& f : Filas("SELECT CTAING, IMP FROM " + Tabla(417) + " ORDER BY LIN"))
        ingresos << f[0].toString().trimmed() + ":" + QString::number(f[1].toDouble());
    // Family 1 to its account; family 2 and the tickets without lines to the
    // series account, which takes the rounding up to the base sum.
    EXPECT_EQ(ingresos.join(" ").toStdString(), "7000000099:20 7000000001:38");
}

TEST_P(AgrupacionTiques, TodasLasFormasDePagoTienenSuCobro) {
    for (int m = 10; m < 31; ++m) Fila(6, {{"COD", m}, {"NOM", "Forma " + QString::number(m)}, {"CAJ", 0}});
    for (int t = 0; t < 7; ++t)
        Tique(t + 1, 3, {{1, 10 + 3 * t}, {1, 11 + 3 * t}, {1, 12 + 3 * t}}, {{"CIE", kDia}, {"BIVA1", 3}, {"PIVA1", 0}});
    AgruparTiquesCierre(Parametros(1000));
    EXPECT_EQ(Contar(416), 21);
    EXPECT_DOUBLE_EQ(Filas("SELECT SUM(TOT) FROM " + Tabla(416))[0][0].toDouble(), 21);
}

// A posted grouping undone is kept marked; the next grouping takes its
// number, its accounting link and those of its collection lines, marked
// changed for the accounting link.
TEST_P(AgrupacionTiques, UnaAgrupacionContabilizadaConservaSuNumeroYEnlace) {
    Sellado(1, 40);
    Sellado(2, 30, {{"CLI", 7}});
    AgruparTiquesCierre(Parametros(100));
    ASSERT_EQ(Contar(415), 2);
    Insertar("UPDATE " + Tabla(415) + " SET SERCON = 'CT', PERCON = '2026', DOCCON = 55, MOD = '' WHERE COD = 2", {});
    Insertar("UPDATE " + Tabla(416) + " SET SERCON = 'CT', PERCON = '2026', DOCCON = 55, MOD = '' WHERE COD = 2", {});
    BorrarAgrupacionesCierre(1, kDia);
    EXPECT_EQ(Filas("SELECT COD, BOR FROM " + Tabla(415)).size(), 1u);
    EXPECT_EQ(Filas("SELECT BOR FROM " + Tabla(415))[0][0].toString().trimmed(), "*");
    EXPECT_EQ(Contar(416), 1);
    EXPECT_EQ(Contar(417), 0);
    EXPECT_EQ(SiguienteAgrupacion(1, kDia), 2);

    AgruparTiquesCierre(Parametros(100));
    const auto g = Filas("SELECT COD, SERCON, PERCON, DOCCON, MOD, BOR, TICINI FROM " + Tabla(415) + " ORDER BY COD");
    ASSERT_EQ(g.size(), 2u);
    // Number 2, freed by the posted one, goes to the first new grouping
    // with its link; the next one is numbered after the highest.
    EXPECT_EQ(g[0][0].toInt(), 2);
    EXPECT_EQ(g[0][6].toString().trimmed(), "2026.A/1");
    EXPECT_EQ(g[0][1].toString().trimmed(), "CT");
    EXPECT_EQ(g[0][2].toString().trimmed(), "2026");
    EXPECT_EQ(g[0][3].toInt(), 55);
    EXPECT_EQ(g[0][4].toString().trimmed(), "*");
    EXPECT_TRUE(g[0][5].toString().trimmed().isEmpty());
    EXPECT_EQ(g[1][0].toInt(), 3);
    EXPECT_EQ(g[1][3].toInt(), 0);
    const auto c = Filas("SELECT DOCCON, MOD, BOR, TOT FROM " + Tabla(416) + " WHERE COD = 2");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0][0].toInt(), 55);
    EXPECT_EQ(c[0][1].toString().trimmed(), "*");
    EXPECT_TRUE(c[0][2].toString().trimmed().isEmpty());
    EXPECT_EQ(c[0][3].toDouble(), 40);
}

VKT_MOTORES(AgrupacionTiques);

}  // namespace
