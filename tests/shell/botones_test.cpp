// The quick-access buttons and their settings.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/BotonesRapidos.h"
#include "shell/BotonesRapidosParametros.h"
#include "shell/Cinta.h"
#include "shell/TF00.h"
#include "shell/menu_comun_test.h"

namespace vkt {
namespace {

class Botones : public testing::Test {
protected:
    Botones() : botones(p.app) { botones.ContarBasesDatos = [this] { return basesDatos; }; }
    std::vector<int> Opciones() const {
        std::vector<int> r;
        for (int n = 1; n <= 20; ++n) r.push_back(botones.Boton(n)->isEnabled() ? botones.NumeroBoton[size_t(n)] : 0);
        return r;
    }
    ConfiguracionRapida Configuracion(ModoRapido modo) {
        std::vector<EntradaMenu> e;
        for (const QString& l : test::MenuPrueba()) e.push_back(LeerEntradaMenu(l));
        auto ofrecidas = OpcionesOfrecidas(e, modo == ModoRapido::Ribbon, [](int o) { return o != 5; });
        ConfiguracionRapida c(modo, "VKTGES", e, ofrecidas);
        c.Cargar(LineasClavesRapidas("VKTGES"));
        return c;
    }
    test::ProgramaPrueba p;
    test::AvisosPrueba avisos;
    int basesDatos = 1;
    TBotones botones;
};

std::vector<int> Con(std::initializer_list<std::pair<int, int>> ranuras) {
    std::vector<int> r(20, 0);
    for (auto [n, o] : ranuras) r[size_t(n - 1)] = o;
    return r;
}

TEST_F(Botones, ReglasDeLasRanuras) {
    struct Caso {
        QStringList config;
        int anchura, bases;
        std::vector<int> opciones;
        int x21;
        bool boton21;
    };
    const Caso casos[] = {
        // Defaults of the menu definition (field 10).
        {{}, 1280, 1, Con({{1, 2}, {2, 3}, {3, 1}, {5, 6}}), 906, false},
        // A custom key replaces only its slot; a key without comma is not one.
        {{"VKTGES5=8,17", "VKTGES6=7", "VKTGES_2=1,1"}, 1280, 2, Con({{1, 2}, {2, 3}, {3, 1}, {5, 8}}), 906, true},
        // On an 800-pixel screen only buttons 1 to 10 can hold options.
        {{"VKTGES11=7,1", "VKTGES16=8,1"}, 800, 1, Con({{1, 2}, {2, 3}, {3, 1}, {5, 6}}), 462, false},
        {{"VKTGES11=7,1", "VKTGES16=8,1"}, 1024, 3, Con({{1, 2}, {2, 3}, {3, 1}, {5, 6}, {11, 7}}), 692, true},
    };
    for (const Caso& c : casos) {
        p.EscribirConfig(c.config);
        p.app.AnchuraPantalla = c.anchura;
        basesDatos = c.bases;
        botones.AsignarBotones();
        SCOPED_TRACE(c.config.join(" ").toStdString() + " " + std::to_string(c.anchura));
        EXPECT_EQ(Opciones(), c.opciones);
        EXPECT_EQ(botones.Boton(21)->x(), c.x21);
        // With a single company database button 21 stays disabled.
        EXPECT_EQ(botones.Boton(21)->isEnabled(), c.boton21);
        EXPECT_TRUE(botones.isVisible() || !botones.isHidden());
    }
    // The hints: the window title of the option.
    p.EscribirConfig({"VKTGES5=8,17"});
    p.app.AnchuraPantalla = 1280;
    botones.AsignarBotones();
    EXPECT_EQ(botones.Boton(1)->toolTip(), "Fichero de clientes");
    EXPECT_EQ(botones.Boton(5)->toolTip(), "Pedidos a proveedores");
    EXPECT_TRUE(botones.Personalizado[5]);
    EXPECT_EQ(botones.Boton(23)->toolTip(), "Acceso a página Web VKT");
    p.app.SinBotonWeb = true;
    botones.AsignarBotones();
    EXPECT_FALSE(botones.Boton(23)->isEnabled());
}

TEST_F(Botones, SalirPreguntaPorLasVentanasAbiertas) {
    TF00 principal;
    TBotones b(*principal.Aplicacion1(), &principal);
    principal.show();
    // A window with unsaved changes refuses to close.
    struct Editada : QWidget {
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    };
    QMdiSubWindow* v = principal.AreaVentanas()->addSubWindow(new Editada());
    v->show();
    b.ClickenBoton(27);
    EXPECT_TRUE(principal.isVisible());
    EXPECT_EQ(principal.AreaVentanas()->subWindowList().size(), 1);
    // Once it can close, the program ends.
    v->widget()->deleteLater();
    delete v;
    b.ClickenBoton(27);
    EXPECT_FALSE(principal.isVisible());
}

TEST_F(Botones, CalculadoraYPantallaSinShell) {
    std::vector<QStringList> lanzados;
    AccionesShell::Ejecutar = [&](const QStringList& a) {
        lanzados.push_back(a);
        return true;
    };
    QSize impresa;
    AccionesShell::Imprimir = [&](const QPixmap& p) { impresa = p.size(); };
    botones.resize(500, 49);
    botones.show();
    p.EscribirConfig({});
    botones.ClickenBoton(24);
    // The command is an argument vector: quotes group, ";" and "$()" are plain text.
    p.EscribirConfig({"CALCULADORA=qalculate-gtk \"un valor\" ;rm $(x)"});
    botones.ClickenBoton(24);
    botones.ClickenBoton(26);
    AccionesShell::Ejecutar = nullptr;
    AccionesShell::Imprimir = nullptr;
    ASSERT_EQ(lanzados.size(), 2u);
    EXPECT_EQ(lanzados[0], QStringList{"galculator"});
    EXPECT_EQ(lanzados[1], (QStringList{"qalculate-gtk", "un valor", ";rm", "$(x)"}));
    EXPECT_EQ(impresa, botones.window()->size());
}

// A button that would do nothing is not shown: an option without its
// window, the web page without its address, the calculator without its
// program; the manual and the screen print say when they have nothing.
TEST_F(Botones, LosQueNoHaranNadaNoSeVen) {
    p.app.AnchuraPantalla = 1280;
    AccionesShell::Disponible = [](int o) { return o != 3; };
    AccionesShell::Ejecutar = [](const QStringList&) { return true; };
    botones.AsignarBotones();
    AccionesShell::Disponible = nullptr;
    AccionesShell::Ejecutar = nullptr;
    for (int n = 1; n <= 20; ++n) {
        const int o = botones.NumeroBoton[size_t(n)];
        if (o != 0) EXPECT_EQ(botones.Boton(n)->isVisibleTo(&botones), o != 3) << n;
    }
    EXPECT_EQ(botones.NumeroBoton[2], 3);  // the default still known
    EXPECT_FALSE(botones.Boton(23)->isVisibleTo(&botones));
    EXPECT_TRUE(botones.Boton(24)->isVisibleTo(&botones));
    EXPECT_TRUE(botones.Boton(26)->isVisibleTo(&botones));  // says when there is no printer
    p.app.WebFabricante2 = "https://programas.example/";
    botones.AsignarBotones();
    EXPECT_TRUE(botones.Boton(23)->isVisibleTo(&botones));
    EXPECT_EQ(botones.Boton(24)->isVisibleTo(&botones), AccionesShell::CalculadoraDisponible());
    botones.ClickenBoton(25);
    EXPECT_EQ(avisos.Textos.last(), "El manual de la aplicación no está disponible");
}

// The main window given the keyboard back with no field holding it (a
// list's pop-up closed under the desktop's window manager) hands it to the
// form: never to a quick button, where the form's function keys are lost.
TEST_F(Botones, ElTecladoVuelveAlFormularioNoALosBotones) {
    QMainWindow ventana;
    auto* centro = new QWidget(&ventana);
    auto* filas = new QVBoxLayout(centro);
    botones.setParent(centro);
    filas->addWidget(&botones);
    auto* area = new QMdiArea(centro);
    filas->addWidget(area);
    ventana.setCentralWidget(centro);
    auto* formulario = new QWidget;
    auto* campos = new QVBoxLayout(formulario);
    for (int i = 0; i < 2; ++i) campos->addWidget(new QLineEdit(formulario));
    area->addSubWindow(formulario)->show();
    for (int n = 22; n <= 27; ++n) botones.Boton(n)->show();
    botones.show();
    ventana.resize(1024, 700);
    ventana.show();
    // the fixture's buttons are not the window's to delete
    struct Soltar {
        TBotones& b;
        ~Soltar() { b.setParent(nullptr); }
    } soltar{botones};
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    // The window holds the keyboard itself; Tab gives it to the first
    // control that takes it, and on round after round of Tab.
    ventana.setFocus();
    QTest::keyClick(&ventana, Qt::Key_Tab);
    for (int i = 0; i < 4; ++i) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_TRUE(formulario->isAncestorOf(foco)) << foco->metaObject()->className() << " "
                                                   << foco->objectName().toStdString();
        QTest::keyClick(foco, Qt::Key_Tab);
    }
}

TEST_F(Botones, ElegirGrafico) {
    TVentanaIconos v;
    v.show();
    auto* b = v.findChild<QToolButton*>("Boton17");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(v.findChild<QToolButton*>("Boton174"), nullptr);
    b->click();
    EXPECT_EQ(v.Activado, 17);
    EXPECT_EQ(v.result(), QDialog::Accepted);
}

TEST_F(Botones, ParametrosGrabanYRestablecen) {
    // Slot 3 custom; option 1 of slot 3 default.
    p.EscribirConfig({"VKTGES3=8,40", "VKTGES_1=otra"});
    ConfiguracionRapida c = Configuracion(ModoRapido::Menu);
    EXPECT_TRUE(c.Personalizada);
    EXPECT_EQ(c.Slots[3].Codigo, 15);
    EXPECT_EQ(c.Slots[3].Grafico, 40);
    EXPECT_EQ(c.Slots[1].Codigo, 3);
    // An option that is not offered (removed: 5) empties the slot.
    c.CambiarOpcion(2, 7);
    EXPECT_EQ(c.Slots[2].Codigo, 0);
    c.CambiarOpcion(4, 9);
    EXPECT_EQ(c.Slots[4].Grafico, 8);  // the menu-mode glyph (field 11)
    c.CambiarGrafico(4, 99);
    c.Grabar();
    QStringList l = p.LeerConfig();
    l.sort();
    EXPECT_EQ(l, (QStringList{"VKTGES1=2,5", "VKTGES3=8,40", "VKTGES4=6,99", "VKTGES5=6,8", "VKTGES_1=otra"}));

    // Restoring the defaults and saving leaves no quick-access key.
    c.Restablecer();
    EXPECT_TRUE(c.SehaCambiado);
    c.Grabar();
    EXPECT_EQ(p.LeerConfig(), QStringList{"VKTGES_1=otra"});
}

TEST_F(Botones, VentanaDeParametrosPreguntaAntesDeGrabar) {
    p.EscribirConfig({"VKTGES3=8,40"});
    const QStringList antes = p.LeerConfig();
    for (bool confirma : {false, true}) {
        avisos.Respuesta = confirma;
        TVentanaRapidos v(p.app, Configuracion(ModoRapido::Menu));
        v.OpcionMenu(3)->setCurrentIndex(v.OpcionMenu(3)->findData(4));
        EXPECT_TRUE(v.Configuracion.SehaCambiado);
        v.reject();
        if (!confirma) EXPECT_EQ(p.LeerConfig(), antes);  // nothing saved without confirmation
        else EXPECT_TRUE(p.LeerConfig().contains("VKTGES3=3,6"));
    }
    EXPECT_TRUE(avisos.Textos.last().startsWith("Se ha modificado la disposición"));
}

TEST_F(Botones, FavoritosGuardanTresValoresYSoloHasta15) {
    ConfiguracionRapida f = Configuracion(ModoRapido::Ribbon);
    EXPECT_FALSE(f.Personalizada);
    EXPECT_EQ(f.Slots[1].Codigo, 3);  // default of field 5
    f.CambiarOpcion(17, 15);          // slot 17 is not saved
    f.CambiarOpcion(6, 15);
    f.Grabar();
    QStringList l = p.LeerConfig();
    l.sort();
    EXPECT_EQ(l, (QStringList{"VKTGES1=2,10,Clientes fav", "VKTGES2=3,11,Artículos", "VKTGES3=7,16,Facturas",
                              "VKTGES6=8,17,"}));
    // The quick-access buttons read the first two values.
    p.app.AnchuraPantalla = 1280;
    botones.AsignarBotones();
    EXPECT_EQ(botones.NumeroBoton[6], 8);
    EXPECT_EQ(botones.NumeroBoton[3], 7);
    // And the favourites keep them at the next opening.
    EXPECT_EQ(Configuracion(ModoRapido::Ribbon).Slots[6].Codigo, 15);
}

}  // namespace
}  // namespace vkt
