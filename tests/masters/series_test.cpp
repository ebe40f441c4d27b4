// The series form over a company on desktop tables and on Firebird: the
// series-type layout, an invoicing series of the wrong type refused, and the
// fields a save clears by type.
#include <gtest/gtest.h>

#include "comun/EmpresaPrueba.h"
#include "controls/Entrada.h"
#include "masters/TF13.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraPruebaComun.h"

#include <QApplication>
#include <QTest>

using namespace vkt;

namespace {

using Avisos = test::AvisosFormulario;

// Type, modules, then: invoicing series, invoice type, accounting, analytic.
struct Caso {
    int tipo;
    ModulosSeries m;
    // Expected results, in the order in which the rows of kCasos give them. The rows are filled by
    // position, so moving a field here changes their meaning without an error.
    bool serfac, tipfac, conta, anal;
};
// The three sets of modules: none, accounting alone, and all three together.
const ModulosSeries kSin{}, kConta{.Contabilidad = true}, kTodo{.Contabilidad = true, .Analitica = true, .CobrosPorAlbaranes = true};
// Type 0 shows nothing even with all the modules. Type 1 needs more than accounting to show the
// accounting part: it is false with kConta and true with kTodo. The analytic part appears for type
// 1 and not for type 2, even with kTodo.
const Caso kCasos[] = {
    {0, kTodo, false, false, false, false}, {1, kSin, true, false, false, false}, {1, kConta, true, false, false, false},
    {1, kTodo, true, false, true, true},    {2, kSin, false, true, false, false}, {2, kTodo, false, true, true, false},
    {3, kConta, false, false, true, false},
};

TEST(Series, LaDisposicionSigueAlTipo) {
    for (const Caso& c : kCasos) {
        const DisposicionSerie d = TF13::Disposicion(c.tipo, c.m);
        // Comparing the four flags as one tuple makes a failure print them all together, next to
        // the type.
        EXPECT_EQ(std::tuple(d.SerieFacturacion, d.TipoFacturas, d.Contabilidad, d.Analitica),
                  std::tuple(c.serfac, c.tipfac, c.conta, c.anal))
            << "type " << c.tipo;
    }
    // On the form: type 2 shows the invoice type, type 1 the invoicing series.
    TF13 f(kSin);
    f.show();
    // Goes from type 1 to type 2 on the same form, so the second round also checks that the field
    // shown by the first is hidden again.
    for (auto [tipo, serfac] : {std::pair{1, true}, {2, false}}) {
        f.Controles["TipoSerie"]->SetVe(tipo);
        f.Controles["TipoSerie"]->OnSalidaconCambio(nullptr);
        EXPECT_EQ(f.Controles["SerieFacturacion"]->isVisible(), serfac);
        EXPECT_EQ(f.Controles["TipoFacturas"]->isVisible(), !serfac);
    }
    EXPECT_FALSE(f.Controles["NoMembrete"]->isVisibleTo(&f));  // print model 0
    EXPECT_EQ(f.Controles["TipoSerie"]->Items(), (QStringList{"Albaranes", "Facturas"}));
}

// With the accounting application an invoice series shows its accounting
// panel beside the grid, inside a window that fits a 768-pixel screen, and
// Tab reaches "Subcuenta Ingresos" going down the fields on the left, then
// down the panels on the right.
TEST(Series, ElPanelContableSeVeYSeAlcanzaConTab) {
    const ModulosSeries conta{.Contabilidad = true};
    TF13 f(conta);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    // Keyboard focus goes to the active window, so the Tab presses below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Controles["TipoSerie"]->SetVe(2);
    f.Controles["TipoSerie"]->OnSalidaconCambio(nullptr);
    TEntrada* cuenta = f.Controles["SubcuentaIngresos"];
    ASSERT_TRUE(cuenta->isVisibleTo(&f));
    // Leaves 150 pixels of the screen height free: the form may be at most 618 pixels high.
    EXPECT_LE(f.height(), 768 - 150);
    // Translates the field's position into the form's coordinates, since its own are relative to
    // the panel that holds it.
    const QRect sitio(cuenta->mapTo(&f, QPoint(0, 0)), cuenta->size());
    EXPECT_TRUE(f.rect().contains(sitio)) << sitio.x() << "," << sitio.y();
    // beside the grid, not under it
    EXPECT_LT(sitio.top(), f.Panel->mapTo(&f, QPoint(0, 0)).y());

    f.Controles["Nombre"]->Foco();
    // The focus may be on a widget inside an entry, so this climbs through the parents until it
    // meets the entry. Returns null when the focus is not in one.
    const auto campo = [] {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto* e = dynamic_cast<TEntrada*>(w)) return e;
        return static_cast<TEntrada*>(nullptr);
    };
    std::vector<TEntrada*> recorridos{campo()};
    ASSERT_EQ(recorridos.back(), f.Controles["Nombre"]);
    // Stops after 20 presses, so a field that Tab never reaches gives a failure below and not an
    // endless loop.
    for (int i = 0; i < 20 && recorridos.back() != cuenta; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Records an entry just when the focus has moved to a different one; stops on other
        // widgets, or inside the same entry, add nothing.
        if (TEntrada* e = campo(); e && e != recorridos.back()) recorridos.push_back(e);
    }
    ASSERT_EQ(recorridos.back(), cuenta);
    // Screen order: down the left column, then down the right one.
    for (size_t i = 1; i < recorridos.size(); ++i) {
        const QPoint a = recorridos[i - 1]->mapTo(&f, QPoint(0, 0)), b = recorridos[i]->mapTo(&f, QPoint(0, 0));
        // Positions up to 100 pixels apart count as one column. A step is right if it goes down
        // within the column or more than 100 pixels to the right: from (10, 300) to (400, 20)
        // passes, and the way back fails.
        EXPECT_TRUE(b.x() > a.x() + 100 || (std::abs(b.x() - a.x()) <= 100 && b.y() > a.y()))
            << recorridos[i - 1]->objectName().toStdString() << " -> " << recorridos[i]->objectName().toStdString();
    }
}

// Starts each test with one series of each type, A of type 1 and F of type 2, so a valid and an
// invalid invoicing series are both at hand.
class SeriesBD : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(15, ColumnasFichero(TF13::Campos(), 1));
        // The print models the series' model lookup reads.
        empresa.CrearTabla(124, {test::Columna("COD", db::TipoDato::Entero, 0, 1), test::Columna("DES", db::TipoDato::Texto, 40)});
        empresa.Conexion->Ejecutar("INSERT INTO EMP015 (COD, NOM, TIP) VALUES ('A', 'Albaranes A', 1)");
        empresa.Conexion->Ejecutar("INSERT INTO EMP015 (COD, NOM, TIP) VALUES ('F', 'Facturas F', 2)");
    }
    test::EmpresaPrueba empresa;
    Avisos avisos;
};

TEST_P(SeriesBD, LaSerieDeFacturacionDebeSerDeFacturas) {
    TF13 f(ModulosSeries{});
    f.show();
    f.Barra1->Inicializar(false, false);
    // A exists but has the wrong type, F is right and Z does not exist. The last value contains
    // quotes and must be looked up as one literal code; if it became part of the condition, it
    // would match a row.
    const std::pair<const char*, bool> series[] = {{"A", false}, {"F", true}, {"Z", false}, {"F' OR '1'='1", false}};
    for (auto [serie, valida] : series) {
        avisos.mensajes.clear();
        f.Controles["SerieFacturacion"]->SetText(serie);
        f.Controles["SerieFacturacion"]->OnSalidaconCambio(nullptr);
        // A refused series is wiped from the field and gives a notice; an accepted one stays and
        // gives none.
        EXPECT_EQ(f.Controles["SerieFacturacion"]->Text(), valida ? serie : "") << serie;
        EXPECT_EQ(avisos.mensajes.isEmpty(), valida) << serie;
    }
}

TEST_P(SeriesBD, AlGrabarSeLimpiaLoQueNoCorrespondeAlTipo) {
    struct G {
        int tipo, tipfac;
        double porret;  // stored withholding
        QString serfac;
    };
    // Type 1 keeps the invoicing series and loses the withholding, 15 becoming 0. Type 2 with
    // invoice type 1 keeps the 15 and loses the series.
    const G casos[] = {{1, 0, 0, "F"}, {2, 1, 15, ""}};
    for (const G& g : casos) {
        TF13 f(ModulosSeries{});
        f.show();
        f.Barra1->Inicializar(false, false);
        f.Controles["Codigo"]->SetValor("N");
        f.Barra1->SalidaCampoClave(1, f.Controles["Codigo"]);
        f.Controles["Nombre"]->SetValor("Nueva");
        f.Controles["TipoSerie"]->SetVe(g.tipo);
        f.Controles["TipoFacturas"]->SetVe(g.tipfac);
        // Both cases enter the same withholding and series whatever their type, so a difference in
        // the stored row comes from the save itself.
        f.Controles["PorcentajeRetencion"]->SetV(15);
        f.Controles["SerieFacturacion"]->SetText("F");
        ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
        // Reads the row from the table, because the form could still show values that were not
        // stored. at() throws if the row is not there.
        const auto fila = empresa.Conexion->LeerFilas("SELECT PORRET, SERFAC FROM EMP015 WHERE COD = 'N'").at(0);
        EXPECT_DOUBLE_EQ(fila[0].toDouble(), g.porret) << g.tipo;
        EXPECT_EQ(fila[1].toString().trimmed(), g.serfac) << g.tipo;
        // Removes the series so that code N is new again in the next round and not an existing
        // record to be edited.
        empresa.Conexion->Ejecutar("DELETE FROM EMP015 WHERE COD = 'N'");
    }
}

// Applies to the SeriesBD tests; the Series tests above use no database and run once.
INSTANTIATE_TEST_SUITE_P(Motores, SeriesBD,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
