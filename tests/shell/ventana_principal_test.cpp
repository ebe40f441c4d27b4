// The main window as the user meets it on a 1366 x 768 screen: the forms sit
// at the origin of their frames and close through their close hook from the
// frame's close box, the ribbon's captions fit, the utilities of "Procesos"
// either work or are not offered, the strip's manual button says when there
// is no manual, and the parameters form saves with F1 on a new company and
// asks before closing with unsaved changes; the utilities' windows fit the
// screen. The screen of 1366 x 768 is an offscreen screen of a child run of
// this program.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <iostream>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Formularios.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"
#include "rules/ParametrosEmpresa.h"
#include "shell/Cinta.h"
#include "shell/FabricaFormularios.h"
#include "shell/InstalacionPrueba.h"
#include "shell/menu_comun_test.h"
#include "shell/Puesto.h"
#include "shell/TF00.h"
#include "shell/TF14.h"

using namespace vkt;
using test::Empresa;

namespace {

const char* const kVariablePantalla = "VKT_PRUEBA_PANTALLA_1366";

// A maintenance form of fixed size that places itself through the shared
// show hook and counts its closes through the shared close hook.
struct FormularioPrueba : TFormulario {
    explicit FormularioPrueba(QWidget* p) : TFormulario(p) {
        setObjectName("F02");
        setFixedSize(640, 420);
        OnClose = [this](QWidget* s, TCloseAction& a) {
            ++Cierres;
            CerrarVentana(s, a);
        };
    }
    // A form that lays itself out in its first show, as a listing does with
    // its options: it takes this height then (0: it keeps its own).
    void showEvent(QShowEvent* e) override {
        TFormulario::showEvent(e);
        if (AltoAlMostrar && !mostrado_) setFixedHeight(AltoAlMostrar);
        mostrado_ = true;
    }
    inline static int Cierres = 0;
    inline static int AltoAlMostrar = 0;

private:
    bool mostrado_ = false;
};

class VentanaPrincipal : public testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty(kVariablePantalla)) GTEST_SKIP() << "run by VentanaPrincipalEnPantalla";
        ui::OlvidarTerminacion();
        ui::EstablecerServicioAvisos(&avisos);
        ServiciosDeArranque() = ServiciosArranque();
        ServiciosDeArranque().ConstruirRibbon = ConstruirRibbonPrincipal;
        RegistrarFormulariosShell();
        RegistrarTF14();
        RegistrarFormulario(2, [](QWidget* p) -> QWidget* { return new FormularioPrueba(p); });
        test::PrepararInstalacion(carpeta.Ruta(), 2, {"BDEMP1=" + Empresa("UNICA")});  // embedded Firebird
        // A menu with built windows (1, 14), windows not built here, long
        // titles and single long words.
        using test::LineaMenu;
        const QStringList menu = {
            LineaMenu({"1", "1", "Ficheros", "300"}),
            LineaMenu({"2", "2", "Configuración general", "301"}),
            LineaMenu({"3", "3", "Zonas", "1", "Zonas", "", "12"}),
            LineaMenu({"4", "3", "Parámetros de la empresa", "14", "Parámetros", "", "13"}),
            LineaMenu({"5", "3", "Representantes", "59", "Representantes", "", "14"}),
            LineaMenu({"6", "3", "Categorías profesionales", "36", "Categorías", "", "15", "*"}),
            LineaMenu({"7", "3", "Actividades", "2", "Actividades", "", "16", "*"}),
            LineaMenu({"8", "1", "Ventas", "303"}),
            LineaMenu({"9", "2", "Documentos", "304"}),
            LineaMenu({"10", "3", "Introducción de Presupuestos a clientes", "43", "Presupuestos", "", "17"}),
            LineaMenu({"11", "3", "Listado general de facturas emitidas por cliente", "170", "Listado", "", "18"}),
            LineaMenu({"12", "3", "Facturación", "32", "Facturación", "", "19"}),
        };
        test::EscribirBytes(carpeta.Ruta() + "/VKT/VKTGES/CONFIG/VKTGES_R.VKT",
                            os::CodificarCp1252(menu.join("\r\n") + "\r\n"));
        principal = std::make_unique<TF00>();
        ASSERT_EQ(principal->Arrancar(), 0) << avisos.Textos.join("\n").toStdString();
        principal->showMaximized();
        QApplication::setActiveWindow(principal.get());
        QApplication::processEvents();
    }
    void TearDown() override {
        principal.reset();
        RegistrarFormulario(2, nullptr);
        ServiciosDeArranque() = ServiciosArranque();
        ui::EstablecerServicioAvisos(nullptr);
        ui::OlvidarTerminacion();
    }
    TAplicacion& App() { return *principal->Aplicacion1(); }
    QMdiArea* Area() { return principal->AreaVentanas(); }
    // Opens option n as the menu does; its frame.
    QMdiSubWindow* Abrir(int n, const QString& titulo) {
        QAction opcion;
        opcion.setData(n);
        opcion.setStatusTip(titulo);
        App().ClickenMenu(&opcion);
        QApplication::processEvents();
        for (QMdiSubWindow* m : Area()->subWindowList())
            if (m->widget() && m->widget()->objectName() == NombreFormulario(n)) return m;
        return nullptr;
    }
    TRibbonVKT* Ribbon() { return principal->findChild<TRibbonVKT*>("Ribbon"); }
    // What a click shows: the title of the modal window that came up (closed
    // again at once) or the message shown; empty when nothing at all.
    QString AlPulsar(QWidget* w) {
        QString visto;
        QTimer reloj;
        reloj.setInterval(20);
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                visto = d->windowTitle();
                const QSize pantalla = d->screen()->availableGeometry().size();
                if (d->frameGeometry().width() > pantalla.width() || d->frameGeometry().height() > pantalla.height())
                    noCaben << QString("%1 (%2 x %3)").arg(visto).arg(d->frameGeometry().width()).arg(d->frameGeometry().height());
                d->reject();
            }
        });
        reloj.start();
        const qsizetype antes = avisos.Textos.size();
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
        if (visto.isEmpty() && avisos.Textos.size() > antes) visto = avisos.Textos.last();
        return visto;
    }
    QString Captura(const QString& nombre) {
        const QString carpetaCapturas =
            qEnvironmentVariableIsSet("VKT_CAPTURAS") ? qEnvironmentVariable("VKT_CAPTURAS") : carpeta.Ruta();
        const QString f = carpetaCapturas + "/" + nombre;
        principal->grab().save(f);
        std::cout << "screenshot: " << f.toStdString() << std::endl;
        return f;
    }

    test::CarpetaTemporal carpeta;
    test::AvisosGrabados avisos;
    std::unique_ptr<TF00> principal;
    QStringList noCaben;  // the windows opened by AlPulsar that are larger than the screen
};

TEST_F(VentanaPrincipal, ElFormularioLlenaSuMarcoYLaCruzLoCierraConSuGancho) {
    ASSERT_EQ(principal->screen()->geometry().size(), QSize(1366, 768));
    ASSERT_TRUE(principal->isMaximized());
    for (auto [n, titulo] : {std::pair{2, "Prueba"}, {14, "Parámetros"}, {1, "Zonas"}}) {
        QMdiSubWindow* marco = Abrir(n, titulo);
        ASSERT_NE(marco, nullptr) << n;
        QWidget* forma = marco->widget();
        SCOPED_TRACE(forma->objectName().toStdString());
        // At the origin of the frame's content, the frame as large as the
        // form and its frame, and the frame inside the window area.
        EXPECT_EQ(forma->pos(), marco->contentsRect().topLeft());
        EXPECT_EQ(marco->contentsRect().size(), forma->size());
        EXPECT_TRUE(marco->contentsRect().contains(forma->geometry()));
        const QRect area = Area()->viewport()->rect();
        if (marco->width() <= area.width()) {
            EXPECT_GE(marco->x(), 0);
            EXPECT_LE(marco->geometry().right(), area.right());
        }
        EXPECT_GE(marco->y(), 0);
        if (marco->height() <= area.height()) EXPECT_LE(marco->geometry().bottom(), area.bottom());
    }
    Captura("principal_formularios.png");

    // The close box of the frame's title bar closes the form through its hook.
    QMdiSubWindow* marco = Abrir(2, "Prueba");
    Area()->setActiveSubWindow(marco);
    QStyleOptionTitleBar op;
    op.initFrom(marco);
    op.subControls = QStyle::SC_All;
    op.titleBarFlags = marco->windowFlags();
    op.titleBarState = Qt::WindowActive;
    op.state |= QStyle::State_Active;
    const int borde = marco->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, marco);
    const int alto = marco->style()->pixelMetric(QStyle::PM_TitleBarHeight, &op, marco);
    op.rect = QRect(borde, borde, marco->width() - 2 * borde, alto);
    const QRect cruz = marco->style()->subControlRect(QStyle::CC_TitleBar, &op, QStyle::SC_TitleBarCloseButton, marco);
    ASSERT_TRUE(cruz.isValid());
    const QPointer<QMdiSubWindow> vigilado(marco);
    const int cierres = FormularioPrueba::Cierres;
    // The title bar knows the button under the pointer from its moves.
    QTest::mouseMove(marco, cruz.center() - QPoint(2, 0));
    QTest::mouseMove(marco, cruz.center());
    QTest::mouseClick(marco, Qt::LeftButton, {}, cruz.center());
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FormularioPrueba::Cierres, cierres + 1);
    EXPECT_TRUE(vigilado.isNull());

    // A form that closes itself takes its frame with it.
    marco = Abrir(2, "Prueba");
    const QPointer<QMdiSubWindow> otro(marco);
    EXPECT_TRUE(marco->widget()->close());
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(otro.isNull());
    EXPECT_TRUE(Area()->subWindowList().size() == 2);  // the parameters and the zones
}

// The frame is made around the size the form has after its first show,
// and a later change of that size takes the frame with it: nothing of the
// form lies beyond the frame's edge, nor does the frame leave a gap.
TEST_F(VentanaPrincipal, ElMarcoTomaElTamanoDelFormularioTrasMostrarseYLoSigue) {
    FormularioPrueba::AltoAlMostrar = 480;
    QMdiSubWindow* marco = Abrir(2, "Prueba");
    FormularioPrueba::AltoAlMostrar = 0;
    ASSERT_NE(marco, nullptr);
    QWidget* forma = marco->widget();
    for (int alto : {480, 530, 390}) {
        SCOPED_TRACE(alto);
        if (alto != 480) forma->setFixedHeight(alto);
        QApplication::processEvents();
        EXPECT_EQ(forma->size(), QSize(640, alto));
        EXPECT_EQ(marco->contentsRect().size(), forma->size());
        EXPECT_EQ(forma->pos(), marco->contentsRect().topLeft());
        EXPECT_LE(marco->geometry().bottom(), Area()->viewport()->rect().bottom());
    }
}

TEST_F(VentanaPrincipal, LosTitulosDeLaCintaCabenEnSusBotones) {
    TRibbonVKT* r = Ribbon();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->isVisible());
    // Every option of the menu definition, as if all its windows were built.
    AccionesShell::Disponible = [](int) { return true; };
    r->ConstruirRibbon();
    AccionesShell::Disponible = nullptr;
    QApplication::processEvents();
    int vistos = 0;
    for (int i = 0; i < r->Ribbon()->count(); ++i) {
        r->Ribbon()->setCurrentIndex(i);
        QApplication::processEvents();
        // The tab's caption with the font it is drawn in (bold when active).
        QFont negrita = r->Ribbon()->tabBar()->font();
        negrita.setBold(true);
        const QString pestana = r->Ribbon()->tabText(i).trimmed();
        EXPECT_LE(QFontMetrics(negrita).horizontalAdvance(pestana), r->Ribbon()->tabBar()->tabRect(i).width())
            << pestana.toStdString();
        for (QLabel* l : r->Ribbon()->widget(i)->findChildren<QLabel*>()) {
            if (l->text().isEmpty() || !(l->objectName().startsWith("Opcion") || l->objectName().startsWith("Titulo")))
                continue;
            ++vistos;
            const QFontMetrics m(l->font());
            SCOPED_TRACE(l->objectName().toStdString() + " \"" + l->text().toStdString() + "\"");
            EXPECT_LE(m.horizontalAdvance(l->text()), l->contentsRect().width());
            EXPECT_GE(l->height(), m.height());
            // Nothing of it below its group.
            EXPECT_LE(l->geometry().bottom(), l->parentWidget()->height() - 1);
        }
    }
    EXPECT_GT(vistos, 25);
    // The strip stands clear of the tabs.
    const QRect tira(r->PanelArriba()->mapTo(r, QPoint(0, 0)), r->PanelArriba()->size());
    QTabBar* barra = r->Ribbon()->tabBar();
    const QRect ultima = barra->tabRect(barra->count() - 1).translated(barra->mapTo(r, QPoint(0, 0)));
    EXPECT_FALSE(tira.intersects(ultima));
    r->Ribbon()->setCurrentIndex(0);
    Captura("principal_cinta.png");
}

TEST_F(VentanaPrincipal, LasUtilidadesDeProcesosFuncionanONoEstan) {
    TRibbonVKT* r = Ribbon();
    ASSERT_NE(r, nullptr);
    QWidget* procesos = nullptr;
    for (int i = 0; i < r->Ribbon()->count(); ++i)
        if (r->Ribbon()->tabText(i).trimmed() == "Procesos") procesos = r->Ribbon()->widget(i);
    ASSERT_NE(procesos, nullptr);
    r->Ribbon()->setCurrentWidget(procesos);
    QApplication::processEvents();
    Captura("principal_procesos.png");
    auto opcion = [&](int n) { return procesos->findChild<QLabel*>(QString("Opcion%1_Imagen").arg(n)); };
    // What each utility shows; "" : not offered on this installation.
    const std::pair<int, QString> casos[] = {
        {1008, "Informes generados"},
        {1020, "Información de la Base de Datos"},
        {1021, "Configuración del puesto de trabajo"},
        {1024, "Realización de copia de seguridad"},
        {1025, "Recuperación de copia de seguridad"},
        {1050, "Configuración de Favoritos"},
        {1006, "Acerca de ..."},
        {1051, ""},  // no web page of the brand
        {1033, ""},  // no address of the version news
    };
    for (const auto& [n, esperado] : casos) {
        SCOPED_TRACE(n);
        QLabel* l = opcion(n);
        if (esperado.isEmpty()) {
            EXPECT_EQ(l, nullptr);
            continue;
        }
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(AlPulsar(l), esperado);
    }
    // N.I.F. and companies come with the common users database: offered
    // only when something opens.
    for (int n : {1019, 1036})
        if (QLabel* l = opcion(n)) EXPECT_FALSE(AlPulsar(l).isEmpty()) << n;
    EXPECT_TRUE(noCaben.isEmpty()) << noCaben.join(", ").toStdString();

    // The strip: every button shown does something; the manual says there is none.
    EXPECT_EQ(AlPulsar(r->BotonSuperior(2)), "El manual de la aplicación no está disponible");
    EXPECT_EQ(r->BotonSuperior(4)->isVisibleTo(r), AccionesShell::CalculadoraDisponible());
    // The screen print with no printer installed says so, as every print does.
    ServiciosListados().ImpresorasInstaladas = [] { return QStringList(); };
    EXPECT_TRUE(r->BotonSuperior(5)->isVisibleTo(r));
    EXPECT_EQ(AlPulsar(r->BotonSuperior(5)), QString::fromUtf8(kSinImpresora));
    ServiciosListados().ImpresorasInstaladas = nullptr;
    EXPECT_FALSE(r->BotonSuperior(14)->isVisibleTo(r));  // no web page of the maker
    // Options whose window is not built are not offered.
    for (QLabel* l : r->findChildren<QLabel*>(QRegularExpression("^Opcion\\d+_Imagen$"))) {
        const int n = l->property("Tag").toInt();
        if (n < 300) EXPECT_TRUE(AbreVentana(n)) << n;
    }
}

TEST_F(VentanaPrincipal, ParametrosGrabaConF1EnUnaEmpresaNuevaYPreguntaAlCerrar) {
    // A new company has no parameter records yet.
    ASSERT_EQ(App().TipoBD, 12);
    auto registros = [&] {
        int n = 0;
        for (int r : {1, 2, 3}) n += LeerRegistro1(FicheroParametros, r) ? 1 : 0;
        return n;
    };
    ASSERT_EQ(registros(), 0);
    QMdiSubWindow* marco = Abrir(14, "Parámetros");
    ASSERT_NE(marco, nullptr);
    auto* f = dynamic_cast<TF14*>(marco->widget());
    ASSERT_NE(f, nullptr);
    Area()->setActiveSubWindow(marco);
    // The save button of its record bar is there to be seen.
    QToolButton* grabar = f->Barra1->Iconos[1];
    EXPECT_TRUE(grabar->isVisibleTo(f));
    EXPECT_FALSE(grabar->icon().isNull());
    EXPECT_TRUE(QRect(QPoint(0, 0), f->size()).contains(QRect(grabar->mapTo(f, QPoint(0, 0)), grabar->size())));
    EXPECT_EQ(f->childAt(grabar->mapTo(f, grabar->rect().center())), grabar);  // not covered
    f->grab().save(QFileInfo(Captura("principal_tf14.png")).path() + "/tf14.png");

    // Typed and saved with F1.
    f->Campo("Nombre")->Foco();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget()->window(), principal.get());
    QTest::keyClicks(QApplication::focusWidget(), "FERRETERIA SUR");
    EXPECT_TRUE(f->Barra1->HayModificacion);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(registros(), 3) << avisos.Textos.join("\n").toStdString();
    EXPECT_EQ(LeerCampoParametros(1, "NOM").trimmed(), "FERRETERIA SUR") << avisos.Textos.join("\n").toStdString();
    EXPECT_FALSE(f->Barra1->HayModificacion);

    // Closed and opened again: read back.
    marco->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Area()->subWindowList().isEmpty());
    marco = Abrir(14, "Parámetros");
    ASSERT_NE(marco, nullptr);
    f = dynamic_cast<TF14*>(marco->widget());
    EXPECT_EQ(f->Campo("Nombre")->Text().trimmed(), "FERRETERIA SUR");

    // A change not saved: the frame's close asks, and "no" keeps it open.
    Area()->setActiveSubWindow(marco);
    f->Campo("Direccion")->Foco();
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), "MAYOR 1");
    avisos.Respuesta = false;
    avisos.Textos.clear();
    EXPECT_FALSE(marco->close());
    EXPECT_TRUE(avisos.Textos.contains("El registro se ha modificado pero no se ha realizado la grabación"));
    EXPECT_EQ(Area()->subWindowList().size(), 1);
    avisos.Respuesta = true;
    EXPECT_TRUE(marco->close());
}

// The cases above on a 1366 x 768 screen, in a child run of this program.
TEST(VentanaPrincipalEnPantalla, De1366x768) {
    if (!qEnvironmentVariableIsEmpty(kVariablePantalla)) GTEST_SKIP() << "the child run itself";
    test::CarpetaTemporal carpeta;
    const QString config = carpeta.Fichero("pantalla.json");
    QFile fichero(config);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.write(R"({"screens":[{"name":"p","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96,"dpr":1}]})");
    fichero.close();
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(kVariablePantalla, "1");
    entorno.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    hijo.setProcessEnvironment(entorno);
    hijo.setProcessChannelMode(QProcess::MergedChannels);
    hijo.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=VentanaPrincipal.*"});
    ASSERT_TRUE(hijo.waitForFinished(240000));
    const QString salida = QString::fromUtf8(hijo.readAll());
    std::cout << salida.toStdString();
    EXPECT_EQ(hijo.exitCode(), 0);
    // Its cases ran there, none of them skipped.
    EXPECT_TRUE(salida.contains("[       OK ] VentanaPrincipal.")) << "the child run ran no case";
    EXPECT_FALSE(salida.contains("[  SKIPPED ]")) << "the child run skipped a case";
}

}  // namespace
