// The till's cash openings TF107 and withdrawals TF108 on desktop tables and
// Firebird: today's record of the shop, the next withdrawal number, the time
// that follows the clock, the seller's password, and the records a closing
// counted, which stay as they are until that closing is deleted.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QTime>
#include <QTimer>

#include "controls/Entrada.h"
#include "platform/security/ClaveSegura.h"
#include "pos/CierrePrueba.h"
#include "pos/TF107.h"
#include "pos/TF108.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class MovimientosCaja : public EmpresaCierre {
protected:
    void SetUp() override {
        if (!PrepararCierre()) GTEST_SKIP() << motivo_;
    }
    template <class F>
    std::unique_ptr<F> Abrir() {
        auto f = std::make_unique<F>();
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    }
    static int Ahora() { return QTime::currentTime().hour() * 60 + QTime::currentTime().minute(); }
};

TEST_P(MovimientosCaja, LaAperturaDeHoyDeLaTienda) {
    Fila(410, {{"TIE", 1}, {"FEC", Hoy()}, {"IMP", 120}});
    auto f = Abrir<TF107>();
    EXPECT_EQ(f->windowTitle(), "Apertura de Caja");
    EXPECT_FALSE(f->Controles["Tienda"]->isVisible());  // one shop: shop 1
    EXPECT_EQ(f->Controles["Tienda"]->Valor().toInt(), 1);
    EXPECT_EQ(f->Controles["Fecha"]->Valor().toInt(), Hoy());
    EXPECT_EQ(f->Controles["Importe"]->Valor().toDouble(), 120);
    EXPECT_FALSE(f->Barra1->Insertar);
    // Another date of the shop, then the shop left changed: back to today.
    f->Controles["Fecha"]->SetValor(kDia);
    f->Barra1->SalidaCampoClave(2, f->Controles["Fecha"]);
    EXPECT_TRUE(f->Barra1->Insertar);
    f->TiendaSalidaconCambio();
    EXPECT_EQ(f->Controles["Fecha"]->Valor().toInt(), Hoy());
    EXPECT_EQ(f->Controles["Importe"]->Valor().toDouble(), 120);
}

// An opening or a withdrawal a closing has counted is neither changed nor
// deleted; once its closing is undone it is again.
TEST_P(MovimientosCaja, LoIncluidoEnUnCierreNoSeCambiaNiSeBorra) {
    Fila(410, {{"TIE", 1}, {"FEC", kDia}, {"IMP", 100}, {"CIE", kDia}});
    Fila(411, {{"TIE", 1}, {"COD", 1}, {"FEC", kDia}, {"IMP", 5}, {"VEN", 1}, {"CIE", kDia}});
    Fila(409, {{"COD", 1}, {"NOM", "Ana"}});
    const QString aviso = "Incluida en el cierre de caja del 05/01/2026 / ";
    {
        auto f = Abrir<TF107>();
        f->Controles["Fecha"]->SetValor(kDia);
        f->Barra1->SalidaCampoClave(2, f->Controles["Fecha"]);
        f->Controles["Importe"]->SetValor(999);
        EXPECT_FALSE(f->Barra1->Grabacion());
        EXPECT_FALSE(f->Barra1->BorradoMaestro(false));
        EXPECT_EQ(avisos.Mensajes, QStringList({aviso, aviso}));
        EXPECT_EQ(Filas("SELECT IMP FROM " + Tabla(410))[0][0].toDouble(), 100);
        Insertar("UPDATE " + Tabla(410) + " SET CIE = 0", {});
        f->Barra1->SalidaCampoClave(2, f->Controles["Fecha"]);
        f->Controles["Importe"]->SetValor(999);
        ASSERT_TRUE(f->Barra1->Grabacion()) << Mensajes().toStdString();
        EXPECT_EQ(Filas("SELECT IMP FROM " + Tabla(410))[0][0].toDouble(), 999);
    }
    avisos.Mensajes.clear();
    auto f = Abrir<TF108>();
    f->Controles["Codigo"]->SetValor(1);
    f->Barra1->SalidaCampoClave(2, f->Controles["Codigo"]);
    ASSERT_FALSE(f->Barra1->Insertar);
    f->Controles["Importe"]->SetValor(50);
    EXPECT_FALSE(f->Barra1->Grabacion());
    EXPECT_FALSE(f->Barra1->BorradoMaestro(false));
    EXPECT_EQ(avisos.Mensajes, QStringList({aviso, aviso}));
    EXPECT_EQ(Contar(411, "IMP = 5"), 1);
}

TEST_P(MovimientosCaja, UnaSalidaNuevaSigueElRelojYPideLaContrasenaDelVendedor) {
    Fila(411, {{"TIE", 1}, {"COD", 1}, {"FEC", 0}, {"HOR", 0}, {"IMP", 5}, {"VEN", 1}});
    Fila(411, {{"TIE", 1}, {"COD", 2}, {"FEC", kDia}, {"HOR", 600}, {"IMP", 5}, {"VEN", 1}});
    Fila(409, {{"COD", 1}, {"NOM", "Ana"}});
    Fila(409, {{"COD", 2}, {"NOM", "Luis"}, {"CONTRA", security::CifrarClave("1234")}});
    auto f = Abrir<TF108>();
    EXPECT_EQ(f->windowTitle(), "Salidas de Caja.");
    EXPECT_EQ(f->Timer1->interval(), 10000);
    // One shop: the next withdrawal number of shop 1, today and now.
    EXPECT_EQ(f->Controles["Codigo"]->Valor().toInt(), 3);
    EXPECT_TRUE(f->Barra1->Insertar);
    EXPECT_EQ(f->Controles["Fecha"]->Valor().toInt(), Hoy());
    EXPECT_LE(std::abs(f->Controles["Hora"]->Valor().toInt() - Ahora()), 1);
    f->Controles["Hora"]->SetValor(1);
    f->Timer1Timer();
    EXPECT_LE(std::abs(f->Controles["Hora"]->Valor().toInt() - Ahora()), 1);

    // A protected seller must give his password to stay in the field.
    TEntrada* vendedor = f->Controles["Vendedor"];
    for (const auto& [dada, queda] : {std::pair{std::optional<QString>("9999"), 0}, {std::nullopt, 0},
                                      {std::optional<QString>("1234"), 2}}) {
        respuesta = dada;
        vendedor->SetValor(2);
        f->VendedorSalidaconCambio();
        EXPECT_EQ(vendedor->Valor().toInt(), queda);
    }
    EXPECT_EQ(preguntas, (std::vector<int>{5, 5, 5}));
    f->Controles["Importe"]->SetValor(7.5);
    f->Controles["Razon"]->SetValor("Cambio");
    ASSERT_TRUE(f->Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Contar(411, "COD = 3 AND VEN = 2 AND IMP = 7.5"), 1);

    // A stored withdrawal: the clock leaves it; a date and time of 0 show
    // today and now.
    f->Controles["Codigo"]->SetValor(2);
    f->Barra1->SalidaCampoClave(2, f->Controles["Codigo"]);
    f->Timer1Timer();
    EXPECT_EQ(f->Controles["Hora"]->Valor().toInt(), 600);
    f->Controles["Codigo"]->SetValor(1);
    f->Barra1->SalidaCampoClave(2, f->Controles["Codigo"]);
    EXPECT_EQ(f->Controles["Fecha"]->Valor().toInt(), Hoy());
    EXPECT_LE(std::abs(f->Controles["Hora"]->Valor().toInt() - Ahora()), 1);
}

VKT_MOTORES(MovimientosCaja);

}  // namespace
