// The daily expenses (TF49) and their types (TF48) on desktop tables and
// Firebird: a day's lines typed and saved with the day, one line per
// expense type, and the listing of one day or of every day with its totals.
#include <gtest/gtest.h>

#include <QApplication>

#include "controls/Entrada.h"
#include "comun/PiezasPagina.h"
#include "controls/EntradaConsulta.h"
#include "listings/Listados.h"
#include "listings/TF49.h"
#include "masters/FormularioTabla.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class Gastos : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({49, 50, 51})) GTEST_SKIP() << motivo_;
        RegistrarListados();
        Fila(49, {{"COD", 1}, {"NOM", "Alquiler"}});
        Fila(49, {{"COD", 2}, {"NOM", "Luz"}});
    }
    std::unique_ptr<TF49> Abrir() {
        std::unique_ptr<TF49> f(dynamic_cast<TF49*>(CrearFormulario(49)));
        if (f) Mostrar(*f);
        return f;
    }
    // Types Texto where the focus is and leaves the field with Enter.
    static void Teclear(const QString& texto) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        QTest::keyClicks(w, texto);
        QTest::keyClick(w, Qt::Key_Return);
        QApplication::processEvents();
    }
};

// The lines' bar and grid stand on their page beside and under the line's
// fields, covering none of them.
TEST_P(Gastos, LaBarraYLaRejillaDeLasLineasNoTapanSusCampos) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    PiezasSinSolapar(f->Tabla1->parentWidget(), f->Controles, "lines");
    EXPECT_GE(f->Tabla1->y(), f->Controles["Importe"]->geometry().bottom());
}

TEST_P(Gastos, LasLineasDeUnDiaSeTecleanYSeGrabanConElDia) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Introducción de Gastos"));
    // The form opens on the day's date; the lines follow it.
    ASSERT_TRUE(f->Controles["Fecha"]->isAncestorOf(QApplication::focusWidget()));
    Teclear("28122026");
    ASSERT_TRUE(f->Controles["TipoGasto"]->isAncestorOf(QApplication::focusWidget()));
    for (auto [tipo, importe] : {std::pair{"1", "600"}, {"2", "85,40"}}) {
        Teclear(tipo);
        ASSERT_TRUE(f->Controles["Importe"]->isAncestorOf(QApplication::focusWidget()));
        Teclear(importe);
        // The line is stored and the next one starts at its expense type.
        ASSERT_TRUE(f->Controles["TipoGasto"]->isAncestorOf(QApplication::focusWidget()));
    }
    EXPECT_TRUE(f->Barra1->Grabacion()) << avisos.Mensajes.join(" ; ").toStdString();
    EXPECT_EQ(Contar(51, "FEC = 20261228"), 1);
    EXPECT_EQ(Contar(50, "FEC = 20261228"), 2);
    EXPECT_EQ(Contar(50, "FEC = 20261228 AND GAS = 2 AND IMP = 85.4"), 1);
    // An expense type the file lacks is refused by its lookup.
    avisos.Mensajes.clear();
    f->Controles["TipoGasto"]->Foco();
    Teclear("9");
    EXPECT_EQ(avisos.Mensajes.join(" ; "), "Tipo de Gasto inexistente / ");
}

TEST_P(Gastos, ElListadoDeUnDiaODeTodosConSusTotales) {
    for (int dia : {20261227, 20261228}) Fila(51, {{"FEC", dia}});
    Fila(50, {{"FEC", 20261227}, {"GAS", 1}, {"IMP", 600.0}});
    Fila(50, {{"FEC", 20261228}, {"GAS", 1}, {"IMP", 10.0}});
    Fila(50, {{"FEC", 20261228}, {"GAS", 2}, {"IMP", 85.4}});
    auto f = Abrir();
    ASSERT_TRUE(f);
    struct {
        int dia;
        const char* titulo;
        QStringList grupos;
    } casos[] = {{20261228, "Listado de Gastos del Día: 28/12/2026", {"Fecha: 28/12/2026"}},
                 {0, "Listado de Gastos", {"Fecha: 27/12/2026", "Fecha: 28/12/2026"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        f->Controles["Fecha"]->SetValor(c.dia);
        runs.clear();
        f->Barra1Funcion(5);
        ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join(" ; ").toStdString();
        EXPECT_EQ(runs[0].Titulo, QString::fromUtf8(c.titulo));
        QStringList grupos;
        for (const QString& l : runs[0].Filas)
            if (l.startsWith("Fecha: ")) grupos << l.section(" | ", 0, 0);
        EXPECT_EQ(grupos, c.grupos);
        EXPECT_FALSE(FilasCon("Luz").isEmpty());
        // The day's total and, for every day, the grand total.
        EXPECT_FALSE(FilasCon(c.dia ? "95,40" : "695,40").isEmpty()) << runs[0].Filas.join("\n").toStdString();
    }
}

TEST_P(Gastos, LosTiposDeGastoSonUnaTablaConSuListado) {
    std::unique_ptr<TFormularioTabla> f(dynamic_cast<TFormularioTabla*>(CrearFormulario(48)));
    ASSERT_TRUE(f);
    Mostrar(*f);
    EXPECT_EQ(f->windowTitle(), "Tipos de Gasto");
    f->Controles["Codigo"]->SetValor(3);
    f->Barra1->SalidaCampoClave(1, f->Controles["Codigo"]);
    f->Controles["Nombre"]->SetValor(QStringLiteral("Seguros"));
    EXPECT_TRUE(f->Barra1->Grabacion());
    EXPECT_EQ(Contar(49, "COD = 3 AND NOM = 'Seguros'"), 1);
    runs.clear();
    f->Barra1->OnFuncion(f->Barra1, 21);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Titulo, "Listado de Tipos de Gasto");
    EXPECT_EQ(FilasCon("Seguros").size(), 1);
}

VKT_MOTORES(Gastos);

}  // namespace
