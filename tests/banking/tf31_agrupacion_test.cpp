// The receipts form and what hangs from it: "Ver Agrupación" on a group
// receipt opens its breakdown, "Ver Liquidación" on a settled receipt opens
// its settlement read with its lines, the collection account shows its
// bank's name, and the work table's own columns stay empty after a load.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "banking/Liquidacion.h"
#include "banking/TF31.h"
#include "banking/TF31A.h"
#include "banking/TF95.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/TablasMemoria.h"
#include "einvoice/DocumentoNumeros.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {
namespace {

// Value that sets a flag column, here ANT, COB and INCLU.
const QString S = QStringLiteral("*");

// Every test starts from the same five receipts of customer 7 with the form already on screen. A
// test loads the list, reads one line of it and then works the form as a user would.
class TF31Agrupacion : public EmpresaReglas {
protected:
    void SetUp() override {
        // The parameters are shared and outlive the test, so they are reset here and again in
        // TearDown.
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(6, 7, 10, 15, 16, 17, 19, 28, 29, 99, 103);
        empresa.App->Moneda = MoEuros;
        Fila(16, {{"COD", 1}, {"BANCOB", 3}});
        Fila(7, {{"COD", 3}, {"NOM", "Banco del Puerto"}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}, {"TIP", 2}});
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}});
        Fila(10, {{"COD", 7}, {"NOM", "Ana Ruiz"}, {"PAG", 1}});
        Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", 1}, {"CLI", 7}, {"FEC", 20260101}});
        // Invoice 1: two pending receipts grouped under 2026/A/0/1, a
        // pending one and a collected advance to settle.
        Recibo(0, 1, 130, {});
        // The two members add up to their group receipt: 60 + 70 = 130.
        Recibo(1, 1, 60, {{"TEXTO", ClaveAgrupacionRecibo(2026, "A", 0, 1)}});
        Recibo(1, 2, 70, {{"TEXTO", ClaveAgrupacionRecibo(2026, "A", 0, 1)}});
        Recibo(1, 3, 40, {});
        // IMPPEN is given because Recibo would otherwise leave the whole 30 pending on a collected
        // advance.
        Recibo(1, 4, 30, {{"ANT", S}, {"COB", S}, {"IMPPEN", 0.0}});
        RegistrarRecibos();
        forma.reset(static_cast<TF31*>(CrearFormulario(31)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    void TearDown() override {
        // The windows opened by the buttons are not held by `forma`, so they are deleted here,
        // before the form and the base fixture go.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<TF31A*>(w) || dynamic_cast<TF95*>(w)) delete w;
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // Adds a receipt whose pending amount equals its total unless `mas` brings its own IMPPEN. The
    // due date follows the number: receipt 3 falls due on 20260303.
    void Recibo(int fac, int cod, double tot, std::vector<std::pair<const char*, QVariant>> mas) {
        std::vector<std::pair<const char*, QVariant>> c{{"ANO", 2026}, {"SER", "A"}, {"FAC", fac}, {"COD", cod},
                                                        {"CLI", 7},    {"TOT", tot}, {"FVTO", 20260300 + cod},
                                                        {"PAG", 1},    {"CODLIQ", 0}, {"ANOLIQ", 0}};
        bool pen = false;
        for (auto& m : mas) pen |= QString(m.first) == "IMPPEN", c.push_back(m);
        if (!pen) c.push_back({"IMPPEN", tot});
        Fila(28, c);
    }
    TEntrada* E(const char* n) { return forma->Controles[n]; }
    void Cargar() {
        forma->Busqueda.Ano = 2026;
        forma->Busqueda.Condicion = 5;
        forma->VisualizarRecibos();
    }
    // Reads the line of receipt (Factura, Recibo).
    void Leer(int fac, int cod) {
        // Searches the loaded list, so Cargar has to run first. A failed ASSERT leaves this helper
        // only, not the test that called it.
        ASSERT_TRUE(forma->FicBarra->Locate({"FAC", "COD"}, {fac, cod}));
        // The line number is looked up, not assumed, so the tests don't depend on the order of the
        // list.
        E("Linea")->SetVe(forma->FicBarra->Valor("LIN").toInt());
        forma->Barra1->SalidaCampoClave(1, E("Linea"));
    }
    // Returns the first visible top-level window of type F, or null when there is none.
    template <class F>
    F* Abierta() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<F*>(w); f && f->isVisible()) return f;
        return nullptr;
    }
    std::unique_ptr<TF31> forma;
};

TEST_P(TF31Agrupacion, VerAgrupacionAbreElDesgloseDelReciboAgrupado) {
    Cargar();
    // The members are not listed; the work table's own columns stay empty.
    ASSERT_EQ(forma->FicBarra->RecordCount(), 3);
    for (forma->FicBarra->First(); !forma->FicBarra->Eof(); forma->FicBarra->Next())
        for (const char* c : {"FEC", "CLAVE", "NUE", "PAR", "REP", "TEXTO", "DOC", "TEXBAN"})
            EXPECT_TRUE(forma->FicBarra->Valor(c).toString().trimmed().isEmpty() ||
                        forma->FicBarra->Valor(c).toString() == "0")
                << c;
    // Receipt 1/3 belongs to no group, which proves the button is hidden before 0/1 brings it up.
    Leer(1, 3);
    EXPECT_FALSE(forma->Boton->isVisible());
    Leer(0, 1);
    ASSERT_TRUE(forma->Boton->isVisible());
    forma->Boton->click();
    auto* d = Abierta<TF31A>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isModal());
    EXPECT_EQ(d->Label1->text(), QString::fromUtf8("Desglose del recibo Nº: 2026/A/1"));
    EXPECT_EQ(d->FicTemporal->RecordCount(), 2);
}

TEST_P(TF31Agrupacion, VerLiquidacionAbreLaLiquidacionDelReciboConSusLineas) {
    auto t = CrearTablaMemoria(QString(), QString::fromLatin1(kEspecificacionLiquidacion));
    t->CrearTabla();
    LeerCandidatosLiquidacion(*t, 7);
    // Marks invoice 1's candidates only, which keeps the group receipt, stored with FAC 0, out of
    // the settlement.
    for (t->First(); !t->Eof(); t->Next())
        if (t->Valor("FAC").toInt() == 1) t->Edit(), t->SetValor("INCLU", S), t->Post();
    // The settlement goes in with number 0 and is expected back as number 1.
    DatosLiquidacion d{2026, 0, 20260420, 7};
    ASSERT_FALSE(ComprobarLiquidacion(*t, 2026, 0));
    ASSERT_FALSE(GrabarLiquidacion(d, *t));
    // Loaded after saving, so that the line read already carries its settlement.
    Cargar();
    Leer(1, 3);
    ASSERT_TRUE(forma->Boton2->isVisible());
    forma->Boton2->click();
    auto* f = Abierta<TF95>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Controles["CodLiquidacion"]->Ve(), 1);
    EXPECT_EQ(f->Controles["Cliente"]->Ve(), 7);
    EXPECT_EQ(f->FicTemporal->RecordCount(), 2);
    // The pending 40 less the advance of 30 leaves 10.
    EXPECT_DOUBLE_EQ(f->Controles["Saldo"]->V(), 10.0);
}

TEST_P(TF31Agrupacion, LaCuentaDeCobroPuestaMuestraElNombreDelBanco) {
    Cargar();
    Leer(1, 3);
    // Function 6 chooses full collection, which fills in the account without typing; the bank's
    // name must appear all the same.
    forma->Barra1Funcion(6);
    EXPECT_EQ(E("CuentaCobro")->Ve(), 3);
    EXPECT_EQ(forma->Controles.Consulta("CuentaCobro")->Salida->text().trimmed(), "Banco del Puerto");
}

VKT_MOTORES(TF31Agrupacion);

}  // namespace
}  // namespace vkt::test
