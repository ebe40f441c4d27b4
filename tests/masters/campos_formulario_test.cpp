// The field builder's placed rows: a row at its own line and left edge, the
// caption above or beside the box, a group's frame fitted to its shown rows,
// display-only and hidden rows, captions of their own and further panels,
// next to the rows that still follow the page's columns.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <QTabWidget>
#include <QWidget>

#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "masters/PiezasMaestros.h"

using namespace vkt;

TEST(CamposFormulario, FilasSituadasGruposYPanelesJuntoALasColumnas) {
    QWidget forma;
    auto* cabecera = new QWidget(&forma);
    auto* cuaderno = new QTabWidget(&forma);
    cuaderno->addTab(new QWidget, "Datos");
    auto* panel = new QWidget(&forma);
    using C = CampoFormulario;
    constexpr int f = C::kAltoFila;
    const std::vector<C> tabla = {
        // Rows that follow the columns: the hidden one takes no place.
        C{"Primero", "UNO", 1, 0, TeEdit, Texto, 10, "Primero"},
        C{"Oculto", "OCU", 1, 0, TeEdit, Texto, 1, ""}.Con(McOculto),
        C{"Segundo", "DOS", 1, 0, TeEdit, Texto, 10, "Segundo"},
        // Placed rows, two of them in a group.
        C{"Arriba", "ARR", 1, 0, TeEdit, Importe, 0, "Importe"}.En(0, 400, 90).Con(McTituloArriba),
        C{"EnGrupoA", "GRA", 1, 0, TeEdit, Texto, 5, "A"}.En(3, 400, 50, 20).EnGrupo("Grupo"),
        C{"EnGrupoB", "GRB", 1, 0, TeEdit, Entero, 4, "B"}.En(4, 500, 40, 20).EnGrupo("Grupo"),
        C{"Mostrado", "MOS", 1, -2, TeEdit, Importe, 0, "Mostrado"}.En(1, 8, 80, 70).Con(McSoloMostrar),
        C{"Cabeza", "", 1, -2, TeEtiqueta, Texto, 0, "Cabeza"}.En(0, 8, 150),
        C{"Busca", "BUS", 1, -1, TeEdit, Entero, 3, "Busca", 0, false, {6}}.En(0, 8, 30, 50).ConSalida(120),
        // A row at a pixel top, and a button beside another control, in its parent.
        C{"Marca", "", 0, -2, TeCheck, Texto, 0, ""}.EnPunto(110, 32),
        C{"Enviar", "", 0, 0, TeBoton, Texto, 0, "Enviar"}.JuntoA("Primero", 300, -1, 28),
    };
    const CamposCreados r = CrearCampos(cabecera, cuaderno, tabla, {panel});

    EXPECT_EQ(r["Primero"]->pos(), QPoint(8, 8));
    EXPECT_EQ(r["Segundo"]->pos(), QPoint(8, 8 + 23));
    EXPECT_TRUE(r["Oculto"]->isHidden());

    TEntrada* arriba = r["Arriba"];
    EXPECT_EQ(arriba->pos(), QPoint(400, 8));
    EXPECT_EQ(arriba->TituloPos(), Arriba);
    EXPECT_EQ(arriba->EdicionWidth(), 90);

    // The frame covers its rows; they keep their places on the page.
    QFrame* grupo = r.Grupos.value("Grupo");
    ASSERT_TRUE(grupo);
    EXPECT_EQ(grupo->parentWidget(), cuaderno->widget(0));
    EXPECT_EQ(grupo->pos(), QPoint(400, 8 + 3 * f));
    EXPECT_EQ(r["EnGrupoA"]->parentWidget(), grupo);
    EXPECT_EQ(r["EnGrupoA"]->mapTo(cuaderno->widget(0), QPoint()), QPoint(400, 8 + 3 * f));
    EXPECT_EQ(r["EnGrupoB"]->mapTo(cuaderno->widget(0), QPoint()), QPoint(500, 8 + 4 * f));
    EXPECT_EQ(grupo->geometry().bottomRight(),
              r["EnGrupoB"]->geometry().translated(grupo->pos()).bottomRight());

    // Further panels; a display-only row is shown, never written.
    TEntrada* mostrado = r["Mostrado"];
    EXPECT_EQ(mostrado->parentWidget(), panel);
    EXPECT_TRUE(mostrado->NoGrabar);
    EXPECT_FALSE(mostrado->isEnabled());
    QLabel* cabeza = r.Etiquetas.value("Cabeza");
    ASSERT_TRUE(cabeza);
    EXPECT_EQ(cabeza->parentWidget(), panel);
    EXPECT_EQ(cabeza->text(), "Cabeza");
    EXPECT_EQ(cabeza->font(), r["Primero"]->Etiqueta->font());

    // A placed lookup keeps the caption and description widths it asks for.
    TEntradaConsulta* busca = r.Consultas.value("Busca");
    ASSERT_TRUE(busca);
    EXPECT_EQ(busca->parentWidget(), cabecera);
    EXPECT_EQ(busca->TituloEsp(), 50);
    EXPECT_EQ(busca->WidthSalida(), 120);
    EXPECT_EQ(busca->FicheroSalida, 6);

    EXPECT_EQ(r["Marca"]->pos(), QPoint(110, 32));
    EXPECT_EQ(r["Marca"]->parentWidget(), panel);
    QPushButton* enviar = r.Boton("Enviar");
    EXPECT_EQ(enviar->parentWidget(), cuaderno->widget(0));
    EXPECT_EQ(enviar->text(), "Enviar");
    EXPECT_EQ(enviar->width(), 28);
    EXPECT_EQ(enviar->pos(), QPoint(308, 7));
}

// The lookups are checked: a name the table lacks, of whatever kind, throws
// naming the form and the control, never gives a null pointer.
TEST(CamposFormulario, UnNombreQueLaTablaNoTieneLanzaConFormularioYControl) {
    QWidget forma;
    forma.setObjectName("F77");
    auto* cuaderno = new QTabWidget(&forma);
    cuaderno->addTab(new QWidget, "Datos");
    const std::vector<CampoFormulario> tabla = {{"Codigo", "COD", 1, 0, TeEdit, Entero, 3, "Código"},
                                                {"Notas", "OBS", 1, 0, TeMemo, Texto, 0, "Notas"}};
    const CamposCreados r = CrearCampos(nullptr, cuaderno, tabla);
    EXPECT_NO_THROW(r.Exigir({"Codigo", "Notas"}));
    const std::pair<std::function<void()>, const char*> casos[] = {
        {[&] { r["Notas"]; }, "Notas"},  // a memo is no entry field
        {[&] { r.Memoria("Codigo"); }, "Codigo"},
        {[&] { r.Consulta("Codigo"); }, "Codigo"},
        {[&] { r.Boton("Falta"); }, "Falta"},
        {[&] { r.Radio("Codigo"); }, "Codigo"},
        {[&] { r.Exigir({"Codigo", "Falta"}); }, "Falta"},
    };
    for (const auto& [caso, control] : casos) {
        SCOPED_TRACE(control);
        try {
            caso();
            ADD_FAILURE() << "no fault";
        } catch (const ErrorControlFormulario& e) {
            EXPECT_EQ(e.Formulario, "F77");
            EXPECT_EQ(e.Control, control);
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(e.Control));
        }
    }
}

// The options of one panel exclude each other, as the user chooses them; a
// panel's options are apart from another's; placed and flowing rows stand
// where the table says.
TEST(CamposFormulario, LasOpcionesDeUnPanelSeExcluyenEntreSi) {
    QWidget forma;
    auto* a = new QWidget(&forma);
    auto* b = new QWidget(&forma);
    using C = CampoFormulario;
    const std::vector<C> tabla = {
        C{"Uno", "", 0, -2, TeRadio, Texto, 0, "Uno (F-6)"}.EnPunto(6, 20, 180),
        C{"Dos", "", 0, -2, TeRadio, Texto, 0, "Dos (F-7)"}.EnPunto(6, 50, 180),
        C{"Otra", "", 0, -3, TeRadio, Texto, 0, "Otra"},
        C{"Oculta", "", 0, -3, TeRadio, Texto, 0, "Oculta"}.Con(McOculto),
    };
    forma.resize(400, 300);
    const CamposCreados r = CrearCampos(nullptr, nullptr, tabla, {a, b});
    forma.show();
    QRadioButton *uno = r.Radio("Uno"), *dos = r.Radio("Dos"), *otra = r.Radio("Otra");
    EXPECT_TRUE(r.Contiene("Dos"));
    EXPECT_EQ(uno->parentWidget(), a);
    EXPECT_EQ(otra->parentWidget(), b);
    EXPECT_EQ(dos->text(), "Dos (F-7)");
    EXPECT_EQ(dos->geometry().topLeft(), QPoint(6, 50));
    EXPECT_EQ(dos->width(), 180);
    EXPECT_EQ(otra->pos(), QPoint(8, 8));
    EXPECT_TRUE(r.Radio("Oculta")->isHidden());

    QTest::mouseClick(uno, Qt::LeftButton, {}, QPoint(8, uno->height() / 2));
    QTest::mouseClick(otra, Qt::LeftButton, {}, QPoint(8, otra->height() / 2));
    QTest::mouseClick(dos, Qt::LeftButton, {}, QPoint(8, dos->height() / 2));
    EXPECT_FALSE(uno->isChecked());
    EXPECT_TRUE(dos->isChecked());
    EXPECT_TRUE(otra->isChecked());
}

// Rows hidden after the build (a module the company lacks) leave no gap once
// the form closes up its pages, a memo's caption moving with it, and come
// back to their places when shown again; a page whose flow also holds rows
// of a group frame keeps its places.
TEST(CamposFormulario, CerrarHuecosJuntaLasFilasTrasLasOcultas) {
    QWidget forma;
    auto* cuaderno = new QTabWidget(&forma);
    cuaderno->addTab(new QWidget, "Flujo");
    cuaderno->addTab(new QWidget, "Con grupo");
    using C = CampoFormulario;
    const std::vector<C> tabla = {
        C{"Uno", "UNO", 1, 0, TeEdit, Texto, 10, "Uno"},
        C{"Modulo", "MOD", 1, 0, TeEdit, Texto, 10, "Módulo"},
        C{"Dos", "DOS", 1, 0, TeCheck, Texto, 1, "Dos"},
        C{"Nota", "NOT", 1, 0, TeMemo, Texto, 0, "Nota"},
        C{"Fijo1", "FI1", 1, 1, TeEdit, Texto, 10, "Fijo 1"},
        C{"Fijo2", "FI2", 1, 1, TeEdit, Texto, 10, "Fijo 2"}.EnGrupo("G"),
        C{"Fijo3", "FI3", 1, 1, TeEdit, Texto, 10, "Fijo 3"},
    };
    const CamposCreados r = CrearCampos(nullptr, cuaderno, tabla);
    const QPoint modulo = r["Modulo"]->pos(), dos = r["Dos"]->pos();
    const QWidget* nota = r.Memoria("Nota");
    const QPoint memo = nota->pos();
    const auto titulo = [&] {
        for (const QLabel* l : cuaderno->widget(0)->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (l->text() == "Nota") return l->pos();
        return QPoint(-1, -1);
    };
    const QPoint tituloAntes = titulo();
    const QPoint fijo3 = r["Fijo3"]->pos();

    r["Modulo"]->hide();
    r["Fijo1"]->hide();
    CerrarHuecos(&forma);
    EXPECT_EQ(r["Dos"]->pos(), modulo);
    EXPECT_EQ(nota->pos(), memo - (dos - modulo));
    EXPECT_EQ(titulo(), tituloAntes - (dos - modulo));
    EXPECT_EQ(r["Fijo3"]->pos(), fijo3);  // the page with a group keeps its places

    r["Modulo"]->show();
    CerrarHuecos(&forma);
    EXPECT_EQ(r["Modulo"]->pos(), modulo);
    EXPECT_EQ(r["Dos"]->pos(), dos);
    EXPECT_EQ(nota->pos(), memo);
}
