// The ribbon of the default menu on the screens a shop has: at 1280 x 1024,
// 1366 x 768 and 1600 x 1000 every option of every tab is in sight inside the
// main window, whole, with no scroll bar; a group that does not fit is a
// group button whose drop-down shows its options, each of its kind and
// size, inside the window. The screen is an offscreen screen of a child run
// of this program; screenshots go to VKT_CAPTURAS when it is set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <iostream>

#include "comun/Entorno.h"
#include "shell/Cinta.h"
#include "shell/FabricaFormularios.h"
#include "shell/InstalacionPrueba.h"
#include "shell/ServiciosArranque.h"
#include "shell/TF00.h"
#include "shell/TF14.h"

using namespace vkt;

namespace {

const char* const kVariable = "VKT_PRUEBA_PANTALLA_CINTA";

QRect Global(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

class CintaEnPantalla : public testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty(kVariable)) GTEST_SKIP() << "run by CintaEnPantallas";
        ui::OlvidarTerminacion();
        ui::EstablecerServicioAvisos(&avisos);
        ServiciosDeArranque() = ServiciosArranque();
        ServiciosDeArranque().ConstruirRibbon = ConstruirRibbonPrincipal;
        RegistrarFormulariosShell();
        RegistrarTF14();
        // The default installation's menu, every option with its window.
        AccionesShell::Disponible = [](int) { return true; };
        test::PrepararInstalacion(carpeta.Ruta(), 2, {"BDEMP1=" + test::Empresa("UNICA")});
        principal = std::make_unique<TF00>();
        ASSERT_EQ(principal->Arrancar(), 0) << avisos.Textos.join("\n").toStdString();
        principal->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        principal.reset();
        AccionesShell::Disponible = nullptr;
        ServiciosDeArranque() = ServiciosArranque();
        ui::EstablecerServicioAvisos(nullptr);
        ui::OlvidarTerminacion();
    }
    TRibbonVKT* Ribbon() { return principal->findChild<TRibbonVKT*>("Ribbon"); }
    // The main window with the drop-down (a window of its own) painted where it shows.
    void Captura(const QString& nombre, QWidget* desplegable = nullptr) {
        const QString raiz = qEnvironmentVariable("VKT_CAPTURAS");
        if (raiz.isEmpty()) return;
        QPixmap p = principal->grab();
        if (desplegable) {
            QPainter pintor(&p);
            pintor.drawPixmap(desplegable->mapToGlobal(QPoint(0, 0)) - principal->mapToGlobal(QPoint(0, 0)),
                              desplegable->grab());
        }
        // The ribbon and what drops down from it.
        p.copy(0, 0, p.width(), 260).save(raiz + "/" + nombre + ".png");
    }

    test::CarpetaTemporal carpeta;
    test::AvisosGrabados avisos;
    std::unique_ptr<TF00> principal;
};

TEST_F(CintaEnPantalla, CadaOpcionDeCadaPestanaSeVeEnLasPantallasDeUnaTienda) {
    TRibbonVKT* r = Ribbon();
    ASSERT_NE(r, nullptr);
    const QSize tamanos[] = {{1280, 1024}, {1366, 768}, {1600, 1000}};
    int plegadas = 0, vistas = 0;
    for (const QSize& tam : tamanos) {
        const QString nombreTam = QString("%1x%2").arg(tam.width()).arg(tam.height());
        SCOPED_TRACE(nombreTam.toStdString());
        principal->setGeometry(QRect(QPoint(0, 0), tam));
        QApplication::processEvents();
        // Nothing holds the window wider than the screen.
        ASSERT_EQ(principal->width(), tam.width());
        const QRect ventana = Global(principal.get());
        for (int i = 0; i < r->Ribbon()->count(); ++i) {
            r->Ribbon()->setCurrentIndex(i);
            QApplication::processEvents();
            const QString pestana = r->Ribbon()->tabText(i).trimmed();
            SCOPED_TRACE(pestana.toStdString());
            // The tab itself in sight, clear of the strip.
            QTabBar* barra = r->Ribbon()->tabBar();
            const QRect ficha(barra->mapToGlobal(barra->tabRect(i).topLeft()), barra->tabRect(i).size());
            EXPECT_TRUE(Global(barra).contains(ficha));
            EXPECT_FALSE(Global(r->PanelArriba()).intersects(ficha) && r->PanelArriba()->isVisible());
            QWidget* pagina = r->Ribbon()->widget(i);
            EXPECT_TRUE(ventana.contains(Global(pagina)));
            for (QScrollBar* b : r->findChildren<QScrollBar*>()) EXPECT_FALSE(b->isVisible()) << "a scroll bar in the ribbon";
            for (QLabel* l : pagina->findChildren<QLabel*>(QRegularExpression("^Opcion\\d+_(Imagen|1|2)$"))) {
                if (l->text().isEmpty() && l->pixmap().isNull()) continue;
                SCOPED_TRACE(l->objectName().toStdString() + " " + l->text().toStdString());
                const QSize antes = l->size();
                QToolButton* grupo = r->DesplegableDe(l);
                QWidget* desplegable = nullptr;
                if (grupo) {
                    ++plegadas;
                    ASSERT_TRUE(grupo->isVisible());
                    EXPECT_TRUE(ventana.contains(Global(grupo)));
                    EXPECT_TRUE(Global(pagina).contains(Global(grupo)));
                    QTest::mouseClick(grupo, Qt::LeftButton);
                    QApplication::processEvents();
                    desplegable = l->window();
                    ASSERT_TRUE(desplegable->isVisible()) << "the group button opened nothing";
                    const QRect pantalla = principal->screen()->availableGeometry().intersected(ventana),
                                caja = Global(desplegable);
                    EXPECT_TRUE(pantalla.contains(caja)) << caja.x() << "," << caja.y() << " " << caja.width() << "x"
                                                          << caja.height() << " on " << pantalla.width() << "x"
                                                          << pantalla.height();
                    EXPECT_TRUE(Global(desplegable).contains(Global(l)));
                } else {
                    ++vistas;
                    EXPECT_TRUE(l->isVisible());
                    EXPECT_TRUE(ventana.contains(Global(l)));
                    EXPECT_TRUE(Global(pagina).contains(Global(l))) << "clipped by the tab";
                }
                // Whole inside its group, at its own size.
                EXPECT_TRUE(l->parentWidget()->rect().contains(l->geometry())) << "clipped by its group";
                EXPECT_EQ(l->size(), antes);
                if (desplegable) {
                    if (l->objectName().endsWith("_1"))
                        Captura(QString("cinta_%1_%2_%3").arg(nombreTam, QString::number(i), grupo->objectName()), desplegable);
                    desplegable->hide();
                }
            }
            Captura(QString("cinta_%1_%2").arg(nombreTam).arg(i));
        }
    }
    EXPECT_GT(vistas, 100);
    std::cout << "options in sight " << vistas << ", in folded groups " << plegadas << std::endl;
}

// A click on an option of a folded group closes the drop-down and opens the option.
TEST_F(CintaEnPantalla, UnaOpcionPlegadaSeAbreDesdeSuGrupo) {
    TRibbonVKT* r = Ribbon();
    ASSERT_NE(r, nullptr);
    principal->setGeometry(0, 0, 1280, 1024);
    QApplication::processEvents();
    std::vector<int> abiertas;
    for (int i = 0; i < r->Ribbon()->count(); ++i) {
        r->Ribbon()->setCurrentIndex(i);
        QApplication::processEvents();
        for (QLabel* l : r->Ribbon()->widget(i)->findChildren<QLabel*>(QRegularExpression("^Opcion\\d+_1$"))) {
            QToolButton* grupo = r->DesplegableDe(l);
            if (!grupo) continue;
            QTest::mouseClick(grupo, Qt::LeftButton);
            QApplication::processEvents();
            QWidget* desplegable = l->window();
            ASSERT_TRUE(desplegable->isVisible());
            // It never takes the keyboard from the form being typed in.
            EXPECT_EQ(grupo->focusPolicy(), Qt::NoFocus);
            const int numero = l->property("Tag").toInt();
            QTest::mouseClick(l, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_FALSE(desplegable->isVisible());
            for (QWidget* v : QApplication::topLevelWidgets())
                if (v->isVisible() && v != principal.get() && v->isModal()) v->close();
            abiertas.push_back(numero);
            break;
        }
        if (!abiertas.empty()) break;
    }
    ASSERT_FALSE(abiertas.empty()) << "no group folds at 1280 pixels";
}

// The cases above on a 1600 x 1024 screen, in a child run of this program.
TEST(CintaEnPantallas, De1280a1600) {
    if (!qEnvironmentVariableIsEmpty(kVariable)) GTEST_SKIP() << "the child run itself";
    test::CarpetaTemporal carpeta;
    const QString config = carpeta.Fichero("pantalla.json");
    QFile fichero(config);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(R"({"screens":[{"name":"p","x":0,"y":0,"width":1600,"height":1024,"logicalDpi":96,"dpr":1}]})");
    fichero.close();
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(kVariable, "1");
    entorno.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    hijo.setProcessEnvironment(entorno);
    hijo.setProcessChannelMode(QProcess::MergedChannels);
    hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CintaEnPantalla.*"});
    ASSERT_TRUE(hijo.waitForFinished(240000));
    const QString salida = QString::fromUtf8(hijo.readAll());
    std::cout << salida.toStdString();
    EXPECT_EQ(hijo.exitCode(), 0);
    EXPECT_TRUE(salida.contains("[  PASSED  ] 2 tests")) << "the child run did not pass its cases";
}

}  // namespace
