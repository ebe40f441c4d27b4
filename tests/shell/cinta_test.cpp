// The ribbon built from the menu definition.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "platform/db/DataSet.h"
#include "shell/BotonesRapidos.h"
#include "shell/Cinta.h"
#include "shell/ServiciosArranque.h"
#include "shell/TF00.h"
#include "shell/menu_comun_test.h"

namespace vkt {
namespace {

class Cinta : public testing::Test {
protected:
    // Every option of the definition has its window here, the calculator its
    // program and the screen print its output; the web buttons their page.
    Cinta() : ribbon((Disponibles(), p.app)) {
        ribbon.resize(1200, 115);
        ribbon.LeerRestricciones = [this](const QString&) { return restringidas; };
        p.app.WebFabricante2 = "https://programas.example/";
    }
    ~Cinta() override {
        AccionesShell::Disponible = nullptr;
        AccionesShell::Ejecutar = nullptr;
        AccionesShell::Imprimir = nullptr;
    }
    static void Disponibles() {
        AccionesShell::Disponible = [](int) { return true; };
        AccionesShell::Ejecutar = [](const QStringList&) { return true; };
        AccionesShell::Imprimir = [](const QPixmap&) {};
    }
    QStringList Pestanas() const {
        QStringList r;
        for (int i = 0; i < ribbon.Ribbon()->count(); ++i) r << ribbon.Ribbon()->tabText(i).trimmed();
        return r;
    }
    QLabel* Imagen(int opcion) const {
        return ribbon.Ribbon()->widget(0)->findChild<QLabel*>(QString("Opcion%1_Imagen").arg(opcion));
    }
    void Quitar(int opcion) {
        auto& o = p.app.OpcionesRibbon;
        o.OpcionesEliminadas[size_t(++o.NumOpcEliminadas)] = opcion;
    }
    test::ProgramaPrueba p;
    test::AvisosPrueba avisos;
    std::vector<int> restringidas;
    TRibbonVKT ribbon;
};

TEST_F(Cinta, QuitarPestanaGrupoUOpcion) {
    ribbon.ConstruirRibbon();
    EXPECT_EQ(Pestanas(), (QStringList{"Ficheros", "Ventas", "Compras", "Procesos", "Favoritos"}));
    EXPECT_EQ(ribbon.Nivel1, 5);

    struct Caso {
        std::vector<int> quitadas, restringidas;
        QStringList pestanas;
        std::vector<int> presentes, ausentes;
    };
    const Caso casos[] = {
        // A removed tab takes all its groups and options; the next tab is built.
        {{303}, {}, {"Ficheros", "Compras", "Procesos", "Favoritos"}, {2, 8}, {7}},
        // A removed group takes its options, not the next group.
        {{301}, {}, {"Ficheros", "Ventas", "Compras", "Procesos", "Favoritos"}, {6, 7}, {2, 3, 1, 4, 5}},
        // A tab whose only group is removed is not shown empty.
        {{304}, {}, {"Ficheros", "Compras", "Procesos", "Favoritos"}, {2, 8}, {7}},
        // A restricted entry goes alone: its options stay.
        {{}, {301, 3}, {"Ficheros", "Ventas", "Compras", "Procesos", "Favoritos"}, {2, 1}, {3}},
    };
    for (const Caso& c : casos) {
        p.app.OpcionesRibbon.NumOpcEliminadas = 0;
        for (int o : c.quitadas) Quitar(o);
        restringidas = c.restringidas;
        ribbon.ConstruirRibbon();
        SCOPED_TRACE(c.pestanas.join(",").toStdString());
        EXPECT_EQ(Pestanas(), c.pestanas);
        // Favourites hold options too: look in the first tabs only.
        auto enMenu = [&](int o) {
            for (int i = 0; i < ribbon.Ribbon()->count() - 1; ++i)
                if (ribbon.Ribbon()->widget(i)->findChild<QLabel*>(QString("Opcion%1_Imagen").arg(o))) return true;
            return false;
        };
        for (int o : c.presentes) EXPECT_TRUE(enMenu(o)) << o;
        for (int o : c.ausentes) EXPECT_FALSE(enMenu(o)) << o;
        // Tab numbers stay stable for skipped tabs.
        EXPECT_EQ(ribbon.Nivel1, 5);
    }
}

TEST_F(Cinta, DisposicionDeLasOpciones) {
    ribbon.ConstruirRibbon();
    QWidget* ficheros = ribbon.Ribbon()->widget(0);
    auto geo = [&](const QString& nombre) {
        auto* w = ficheros->findChild<QWidget*>(nombre);
        EXPECT_NE(w, nullptr) << nombre.toStdString();
        return w ? w->geometry() : QRect();
    };
    // Two large options: 77 pixels each.
    EXPECT_EQ(geo("Opcion2_Imagen"), QRect(23, 5, 30, 30));
    EXPECT_EQ(geo("Opcion3_Imagen"), QRect(77 + 23, 5, 30, 30));
    // Two small options share a column, the third starts the next one.
    EXPECT_EQ(geo("Opcion1_Imagen"), QRect(154 + 5, 4, 20, 20));
    EXPECT_EQ(geo("Opcion4_Imagen"), QRect(154 + 5, 29, 20, 20));
    const QRect l1 = geo("Opcion1_1"), l4 = geo("Opcion4_1");
    EXPECT_EQ(l1.left(), 154 + 30);
    EXPECT_EQ(l4.top(), 34);
    const int columna = std::max(l1.left() + l1.width(), l4.left() + l4.width()) + 6;
    EXPECT_EQ(geo("Opcion5_Imagen"), QRect(columna + 5, 4, 20, 20));
    // The group closes on the lone small option's right edge; the next group
    // starts after the separator.
    const QRect bloque = geo("Bloque1_1");
    const int ancho = columna + 30 + geo("Opcion5_1").width() + 6;
    EXPECT_EQ(bloque, QRect(4, 0, ancho, 72));
    EXPECT_EQ(geo("Linea1_1").left(), 4 + ancho);
    EXPECT_EQ(geo("Bloque1_2").left(), 4 + ancho + 4);

    // A group title wider than its options: the group takes the title width
    // + 10 and the lone large option moves to the centre.
    const QRect proveedores = geo("Bloque1_2");
    const int titulo = QFontMetrics(ribbon.font()).horizontalAdvance("PROVEEDORES");
    if (titulo >= 77) {
        EXPECT_EQ(proveedores.width(), titulo + 10);
        EXPECT_EQ(geo("Opcion6_Imagen").left(), 23 + (titulo - 60) / 2);
    } else {
        EXPECT_EQ(proveedores.width(), 77);
    }
}

TEST_F(Cinta, LosGruposQueNoCabenSePleganEnSuBotonYVuelvenAlEnsanchar) {
    // A ribbon narrower than the first tab's groups: the last groups fold
    // into group buttons, the first stays open; widened again, all open.
    ribbon.resize(200, 115);
    ribbon.ConstruirRibbon();
    ribbon.show();
    QApplication::processEvents();
    QWidget* pagina = ribbon.Ribbon()->widget(0);
    const auto imagenes = pagina->findChildren<QLabel*>(QRegularExpression("^Opcion\\d+_Imagen$"));
    ASSERT_FALSE(imagenes.empty());
    int plegadas = 0;
    for (QLabel* l : imagenes) {
        SCOPED_TRACE(l->objectName().toStdString());
        const QSize tam = l->size();
        if (QToolButton* grupo = ribbon.DesplegableDe(l)) {
            ++plegadas;
            EXPECT_TRUE(grupo->isVisible());
            EXPECT_LE(grupo->mapTo(pagina, QPoint(grupo->width(), 0)).x(), std::max(pagina->width(), grupo->width() + 4));
            // It never takes the keyboard from the form being typed in.
            EXPECT_EQ(grupo->focusPolicy(), Qt::NoFocus);
            QTest::mouseClick(grupo, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_TRUE(l->isVisible());
            EXPECT_EQ(l->size(), tam);  // the option keeps its kind and size
            l->window()->hide();
        } else {
            EXPECT_TRUE(l->isVisible());
        }
    }
    EXPECT_GT(plegadas, 0);
    EXPECT_TRUE(ribbon.findChildren<QScrollBar*>().isEmpty() ||
                std::none_of(ribbon.findChildren<QScrollBar*>().begin(), ribbon.findChildren<QScrollBar*>().end(),
                             [](QScrollBar* b) { return b->isVisible(); }));
    ribbon.resize(3000, 115);
    QApplication::processEvents();
    for (QLabel* l : imagenes) {
        EXPECT_EQ(ribbon.DesplegableDe(l), nullptr) << l->objectName().toStdString();
        EXPECT_TRUE(l->isVisible());
    }
    // The tabs, their scroll buttons and the group buttons never take the keyboard either.
    EXPECT_EQ(ribbon.Ribbon()->tabBar()->focusPolicy(), Qt::NoFocus);
    for (QAbstractButton* b : ribbon.findChildren<QAbstractButton*>())
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->metaObject()->className();
}

TEST_F(Cinta, PartirTituloA60Pixeles) {
    const QFontMetrics m(ribbon.font());
    const QString textos[] = {"Zonas", "Formas de pago del cliente", "Listado general de facturas emitidas por cliente y fecha",
                              "Supercalifragilisticoespialidoso"};
    for (const QString& t : textos) {
        const QString l1 = TRibbonVKT::PartirTitulo(t, 1, m), l2 = TRibbonVKT::PartirTitulo(t, 2, m);
        SCOPED_TRACE(t.toStdString());
        // Nothing is lost, at most five words move, and line 1 fits unless
        // it has no blank left or five moves were made.
        EXPECT_EQ((l1 + " " + l2).trimmed(), t);
        const int movidas = l2.split(' ', Qt::SkipEmptyParts).size();
        EXPECT_LE(movidas, 5);
        if (movidas < 5 && l1.contains(' ')) EXPECT_LE(m.horizontalAdvance(l1), 60);
        if (m.horizontalAdvance(t) <= 60) EXPECT_TRUE(l2.isEmpty());
    }
    // The option labels show both lines.
    ribbon.ConstruirRibbon();
    auto* a = ribbon.findChild<QLabel*>("Opcion4_1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), "Formas de pago del cliente");  // a small option keeps one line
}

TEST_F(Cinta, TiraSuperiorYPestanaDesabilitada) {
    struct Caso { int bd; bool empresa; };
    for (const Caso c : {Caso{1, false}, Caso{2, true}}) {
        ribbon.NumeroBD = c.bd;
        ribbon.ConstruirRibbon();
        EXPECT_EQ(ribbon.BotonSuperior(1)->isVisibleTo(ribbon.PanelArriba()), c.empresa);
        for (int tag : {11, 12, 13}) EXPECT_FALSE(ribbon.BotonSuperior(tag)->isVisibleTo(ribbon.PanelArriba()));
        // 14, 2 (manual), 3, 4, 5 and the company button when shown.
        EXPECT_EQ(ribbon.PanelArriba()->width(), 30 * (c.empresa ? 6 : 5));
    }

    // A disabled tab shows its text and returns to the tab before it; a
    // disabled option is grey and does nothing.
    auto& o = p.app.OpcionesRibbon;
    o.OpcionesDesabilitadas[size_t(++o.NumOpcDesabilitadas)] = 303;
    o.TextoDesabilitadas[size_t(o.NumOpcDesabilitadas)] = "Módulo de ventas no contratado";
    o.OpcionesDesabilitadas[size_t(++o.NumOpcDesabilitadas)] = 3;
    o.TextoDesabilitadas[size_t(o.NumOpcDesabilitadas)] = "Sin permiso";
    ribbon.ConstruirRibbon();
    ribbon.Ribbon()->setCurrentIndex(1);
    EXPECT_EQ(ribbon.Ribbon()->currentIndex(), 0);
    EXPECT_EQ(avisos.Textos, QStringList{"Módulo de ventas no contratado"});
    ribbon.Ribbon()->setCurrentIndex(2);
    EXPECT_EQ(ribbon.PestanaActiva, 2);
    EXPECT_FALSE(Imagen(3)->property("Habilitada").toBool());
    EXPECT_EQ(Imagen(3)->toolTip(), "Sin permiso");
}

TEST_F(Cinta, FavoritosYClicEnOpcion) {
    // Only slot 3 set: the favourites tab shows that option alone, in its place.
    p.EscribirConfig({"VKTGES3=8,17,Mis pedidos", "FAVORITOSVKTGES=*"});
    ribbon.ConstruirRibbon();
    QWidget* fav = ribbon.Ribbon()->widget(ribbon.Ribbon()->count() - 1);
    EXPECT_EQ(ribbon.Ribbon()->currentIndex(), ribbon.Ribbon()->count() - 1);
    const auto imagenes = fav->findChildren<QLabel*>(QRegularExpression("^Opcion\\d+_Imagen$"));
    ASSERT_EQ(imagenes.size(), 1);
    EXPECT_EQ(imagenes[0]->property("Tag").toInt(), 8);
    EXPECT_EQ(imagenes[0]->x(), 2 * 77 + 23);
    EXPECT_EQ(fav->findChild<QLabel*>("Opcion8_1")->text() + " " + fav->findChild<QLabel*>("Opcion8_2")->text(),
              "Mis pedidos");

    // A click on a utility option runs the application's action.
    QString abierto;
    p.app.Servicios.EjecutarFormulario = [&](const QString& f) {
        abierto = f;
        return QString();
    };
    ribbon.show();
    auto* acerca = ribbon.findChild<QLabel*>("Opcion1006_Imagen");
    ASSERT_NE(acerca, nullptr);
    ribbon.Ribbon()->setCurrentIndex(ribbon.Ribbon()->count() - 2);
    QTest::mouseClick(acerca, Qt::LeftButton);
    EXPECT_EQ(abierto, "TFormularioAcercade");
    ribbon.ClickenOpcion(1050);
    EXPECT_EQ(abierto, "TFormularioFavoritos");

    // A picture for review.
    ribbon.Ribbon()->setCurrentIndex(0);
    const QString carpeta = qEnvironmentVariableIsSet("VKT_CAPTURAS") ? qEnvironmentVariable("VKT_CAPTURAS") : p.Raiz();
    const QString fichero = carpeta + "/cinta.png";
    ASSERT_TRUE(ribbon.grab().save(fichero));
    std::printf("ribbon screenshot: %s\n", qPrintable(fichero));
}

TEST_F(Cinta, SinDefinicionNoSeConstruye) {
    ribbon.ConstruirRibbon();
    const int pestanas = ribbon.Ribbon()->count();
    QFile::remove(p.Raiz() + "/VKT/VKTGES/CONFIG/VKTGES_R.VKT");
    EXPECT_THROW(ribbon.ConstruirRibbon(), db::ErrorBD);
    EXPECT_EQ(ribbon.Ribbon()->count(), pestanas);
}

}  // namespace
}  // namespace vkt

namespace vkt {
namespace {

TEST(CintaPrincipal, SeMontaEnLaVentanaPrincipal) {
    test::ProgramaPrueba p;
    TF00 principal;
    TAplicacion& a = *principal.Aplicacion1();
    a.DiscoPrograma = a.DiscoLocal = p.Raiz();
    a.RutaRaiz = a.RutaRaizLocal = "\\VKT";
    InstalarVentanasNavegacion(a);
    auto* ribbon = principal.findChild<TRibbonVKT*>("Ribbon");
    auto* botones = principal.findChild<TBotones*>("Botones1");
    ASSERT_NE(ribbon, nullptr);
    ASSERT_NE(botones, nullptr);
    principal.show();
    // Created hidden; the start-up shows the one of its mode.
    EXPECT_FALSE(ribbon->isVisible());
    EXPECT_FALSE(botones->isVisible());
    ServiciosDeArranque().ConstruirRibbon = ConstruirRibbonPrincipal;
    ServiciosDeArranque().ConstruirRibbon(a, 2);
    ServiciosDeArranque().ConstruirRibbon = nullptr;
    EXPECT_TRUE(ribbon->isVisible());
    EXPECT_TRUE(ribbon->BotonSuperior(1)->isVisible());
    // The opening assigns the buttons by name.
    EXPECT_TRUE(QMetaObject::invokeMethod(botones, "AsignarBotones", Q_ARG(QString, QString())));
    QApplication::processEvents();
    EXPECT_TRUE(botones->isVisible());
    EXPECT_EQ(botones->NumeroBoton[1], 2);
}

}  // namespace
}  // namespace vkt
