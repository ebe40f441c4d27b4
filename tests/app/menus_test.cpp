// The main menu from catalogue files and restrictions, the utilities menu, the
// click handlers, the option operations and the option lists.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>

#include "app/Aplicacion.h"
#include "app/Menus.h"
#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "comun/Entorno.h"
#include "data/Escritura.h"
#include "platform/db/DataSet.h"
#include "platform/os/Cp1252.h"
#include "platform/ui/Avisos.h"

using namespace vkt;
using vkt::test::Columna;

namespace {

// Separates the items of a catalogue line. In code page 1252 it is the single byte 0xFF.
const QString S = QString(QChar(0x00FF));

// A catalogue line: item 1 level, 3 option, 4 window title, 9 menu name, 11 graphic.
QString Entrada(int nivel, int opcion, const QString& nombre, const QString& titulo = QString(), int grafico = 0) {
    // The item numbers given above are indexes from 0. The items not filled in below stay empty
    // but keep their separators, so the later ones hold their positions.
    QStringList items(12);
    items[0] = QString::number(opcion);
    items[1] = QString::number(nivel);
    // Differs from item 9 on purpose: a classic menu built from the wrong item would show captions
    // beginning with "ribbon".
    items[2] = "ribbon " + nombre;
    items[3] = QString::number(opcion);
    // Tests that give no title meet this text again as the item's hint and as the title passed to
    // OnCrear, for instance "Ventana Presupuestos".
    items[4] = titulo.isEmpty() ? "Ventana " + nombre : titulo;
    items[9] = nombre;
    items[11] = QString::number(grafico);
    return items.join(S);
}

QStringList Textos(const QList<QAction*>& items) {
    QStringList r;
    for (QAction* a : items) r << a->text();
    return r;
}

// Reads the option number of each action. Separators show up as 0, which the utilities test relies
// on to check where the groups begin and end.
QList<int> Etiquetas(const QList<QAction*>& items) {
    QList<int> r;
    for (QAction* a : items) r << EtiquetaOpcion(a);
    return r;
}

// Gives each test a real main window with a window area and a menu bar, but no start-up: the
// application fields are set by hand. Callbacks write to lists instead of opening anything, so a
// test can compare what was asked for.
class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        principal = new QMainWindow;
        area = new QMdiArea(principal);
        principal->setCentralWidget(area);
        app = new TAplicacion(principal);
        app->DiscoPrograma = carpeta.Ruta();
        app->RutaRaiz = "\\VKT";
        app->MenuAcceso = new QMenuBar(principal);
        app->EntrarenPrincipal = true;
        // Each request for a form is kept as "option|title|help", for example "10|Mantenimiento de
        // clientes|1". The last figure is 1 for options listed in VKTGES_A.VKT.
        app->OnCrear = [this](int f, const QString& n, int a) { creados << QString("%1|%2|%3").arg(f).arg(n).arg(a); };
        // The option arrives as an unsigned char, so numbers above 255 wrap: 260 is noted as 4.
        app->OnEntrar = [this](unsigned char f) { entrados << int(f); };
        app->Servicios.EjecutarFormulario = [this](const QString& f) {
            // Notes the form asked for and plays the user's answer: the database form returns
            // EMP2, the others an empty string.
            formularios << f;
            return f == "TFormularioBD" ? QString("EMP2") : QString();
        };
        ui::EstablecerServicioAvisos(&avisos);
    }
    void TearDown() override {
        // The service is taken out first, because avisos is a member of the fixture and must not
        // stay registered once that is gone. Deleting the main window then takes its child widgets
        // along, such as the window area.
        ui::EstablecerServicioAvisos(nullptr);
        delete principal;
    }
    void Escribir(const QString& nombre, const QStringList& lineas, const QString& carpetaApp = "VKTGES") {
        // Files go to the CONFIG folder of one application below VKT. A test that changes
        // Aplicacion must name the matching folder in the third argument.
        const QString dir = carpeta.Ruta() + "/VKT/" + carpetaApp + "/CONFIG";
        QDir().mkpath(dir);
        test::EscribirBytes(dir + "/" + nombre, os::CodificarCp1252(lineas.join("\r\n") + "\r\n"));
    }
    QList<QAction*> Superiores() const { return app->MenuAcceso->actions(); }
    // Searches the whole tree below the menu bar, so nested items and top entries are found alike.
    // Null means that no item has that number, which the removal tests use as proof that it is
    // gone.
    QAction* Item(int opcion) const {
        for (QAction* a : app->MenuAcceso->findChildren<QAction*>())
            if (EtiquetaOpcion(a) == opcion) return a;
        return nullptr;
    }
    // The name and the Tag go on the inner widget, not on the frame around it, since that is where
    // a window's option number is looked up.
    QMdiSubWindow* Ventana(const QString& nombre, int tag = 0) {
        auto* w = new QWidget;
        w->setObjectName(nombre);
        w->setProperty("Tag", tag);
        auto* sub = area->addSubWindow(w);
        // With this attribute a closed window is deleted and leaves the area's list, so the tests
        // can take an empty subWindowList() as proof of closing.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        return sub;
    }

    test::CarpetaTemporal carpeta;
    QMainWindow* principal = nullptr;
    QMdiArea* area = nullptr;
    TAplicacion* app = nullptr;
    QStringList creados, formularios;
    QList<int> entrados;
    test::AvisosAnotados avisos;
};

TEST_F(Menus, ElCatalogoFormaElArbolConEtiquetasNombresYAyuda) {
    // The level decides the parent: an entry goes under the latest one of the level above it.
    // Level 10 is the exception, placed straight under the current top entry like level 2, so
    // "Cerrar" ends up beside "Clientes" and not below "Tablas".
    Escribir("VKTGES_R.VKT", {Entrada(1, 300, "&Ficheros"), Entrada(2, 10, "Clientes", "Mantenimiento de clientes", 7),
                              Entrada(2, 301, "Tablas"), Entrada(3, 4, "Tipos de IVA"), Entrada(3, 302, "Más"),
                              Entrada(4, 6, "Formas de pago"), Entrada(5, 99, "Nunca visible"),
                              Entrada(3, 7, "Bancos"), Entrada(2, 11, "Proveedores"), Entrada(10, 1001, "Cerrar"),
                              Entrada(1, 310, "&Procesos"), Entrada(2, 17, "Albaranes")});
    // Lists the options that have help. 10 and 7 therefore report 1 further down, and
    // "Proveedores", which is not listed, reports 0.
    Escribir("VKTGES_A.VKT", {"10", "7"});
    app->OpcionesMenu = 41;  // the running count is never reset
    app->ConstruirMenuAcceso("", "");

    ASSERT_EQ(Textos(Superiores()), (QStringList{"&Ficheros", "&Procesos"}));
    // Counts the top entries, not the depth of the tree.
    EXPECT_EQ(app->Nivel1, 2);
    const auto ficheros = Superiores()[0]->menu()->actions();
    EXPECT_EQ(Textos(ficheros), (QStringList{"Clientes", "Tablas", "Proveedores", "Cerrar"}));
    EXPECT_EQ(Etiquetas(ficheros), (QList<int>{10, 301, 11, 1001}));
    // The level-5 entry is not placed, and the level-3 entry after it still
    // goes under "Tablas".
    const auto tablas = ficheros[1]->menu()->actions();
    EXPECT_EQ(Textos(tablas), (QStringList{"Tipos de IVA", "Más", "Bancos"}));
    EXPECT_EQ(Textos(tablas[1]->menu()->actions()), (QStringList{"Formas de pago"}));
    EXPECT_EQ(Item(99), nullptr);

    QAction* clientes = ficheros[0];
    // The name is "xlaMenu", the running count in four digits and a graphic number. Starting from
    // 41, the first item is 0042 and this one 0043, followed by its graphic 7. "Ficheros", with
    // graphic 0 in the catalogue, ends in 1.
    EXPECT_EQ(clientes->objectName(), "xlaMenu00437");
    EXPECT_EQ(Superiores()[0]->objectName(), "xlaMenu00421");
    EXPECT_EQ(PistaOpcion(clientes), "Mantenimiento de clientes");
    EXPECT_EQ(AyudaOpcion(clientes), 1);
    EXPECT_EQ(AyudaOpcion(tablas[2]), 1);
    EXPECT_EQ(AyudaOpcion(ficheros[2]), 0);
    // The window list belongs to the last top menu of the catalogue, here "Procesos".
    EXPECT_EQ(app->MenuVentanas.data(), Superiores()[1]->menu());

    // Clicking an item of a form option asks for the form; a utility item runs its action.
    clientes->trigger();
    EXPECT_EQ(creados, (QStringList{"10|Mantenimiento de clientes|1"}));
    EXPECT_TRUE(clientes->isChecked());
    Ventana("F10");
    // "Cerrar" is a utility, so it closes the open windows instead of asking for its own form.
    // OnCrear is still called, with option 0 and no title.
    ficheros[3]->trigger();
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(creados.last(), "0||0");

    // A rebuild replaces the items; the utilities top entry is not the window list.
    app->ConstruirMenuUtilidades();
    EXPECT_EQ(Superiores().size(), 3);
    EXPECT_EQ(Superiores()[2]->text(), "Procesos");
    EXPECT_EQ(app->MenuVentanas.data(), Superiores()[1]->menu());
    // Building the main menu clears the bar, the utilities entry included, so the utilities have
    // to be built after it each time.
    app->ConstruirMenuAcceso("", "");
    EXPECT_EQ(Superiores().size(), 2);
    EXPECT_TRUE(app->Servicios.OpcionMenuHabilitada(17));
    EXPECT_FALSE(app->Servicios.OpcionMenuHabilitada(310));  // top entries are not options
}

TEST_F(Menus, LosFallosDelCatalogoParanLaApertura) {
    // No catalogue.
    EXPECT_THROW(app->ConstruirMenuAcceso("", ""), db::ErrorBD);
    // The message is set before the catalogue is read, so after the exception it still names the
    // step that failed.
    EXPECT_EQ(app->MensajeProceso, "Construyendo Menú de la Aplicacion");
    // An entry without its parent.
    Escribir("VKTGES_R.VKT", {Entrada(2, 10, "Clientes")});
    EXPECT_THROW(app->ConstruirMenuAcceso("", ""), db::ErrorBD);
    // A skipped level is refused as well: option 10 is at level 3, and the top entry "A" has no
    // level 2 entry to hold it.
    Escribir("VKTGES_R.VKT", {Entrada(1, 300, "A"), Entrada(3, 10, "Clientes")});
    EXPECT_THROW(app->ConstruirMenuAcceso("", ""), db::ErrorBD);
}

TEST_F(Menus, SinMenuPrincipalSoloQuedanLasUtilidadesEnPortuguesConIdioma2) {
    // With Idioma 2 the catalogue comes from VKTGES1_R.VKT. There is no VKTGES_R.VKT here, so
    // reading the usual name would throw.
    Escribir("VKTGES1_R.VKT", {Entrada(1, 300, "Ficheiros"), Entrada(2, 10, "Clientes")});
    app->Idioma = 2;
    app->ConstruirMenuAcceso("", "");
    EXPECT_EQ(Textos(Superiores()), (QStringList{"Ficheiros"}));

    // With this off the catalogue gives no entries at all, and the bar holds just what
    // ConstruirMenuUtilidades adds. NumeroBD 2 brings in the entry for changing database.
    app->EntrarenPrincipal = false;
    app->NumeroBD = 2;
    app->ConstruirMenuAcceso("", "");
    app->ConstruirMenuUtilidades();
    ASSERT_EQ(Textos(Superiores()), (QStringList{"Procedimentos"}));
    QStringList textos;
    // Each text is paired with its hint, since both have to be in Portuguese. Separators are left
    // out; the next test checks their places.
    for (QAction* a : Superiores()[0]->menu()->actions())
        if (!a->isSeparator()) textos << a->text() + "|" + PistaOpcion(a);
    EXPECT_EQ(textos, (QStringList{"Fechar janelas|Fechar janelas", "Mudar B.D.|Mudar B.D.",
                                   "Productor de informaçóes|Productor de informaçóes",
                                   "Informaçao B.D.|Informaçao B.D.",
                                   "Realizar copia de seguridad|Realizar copia de seguridad",
                                   "Restaurar copia de seguridad|Restaurar copia de seguridad",
                                   "Configurar puesto de trabajo|Configurar puesto de trabajo", "Sobre ...|Sobre ..."}));
}

TEST_F(Menus, LasEntradasDeUtilidadesDependenDeLaInstalacion) {
    struct Caso {
        int numeroBD;
        bool comun;
        int programas;
        bool sinCopias;
        int tipoBD;
        QList<int> opciones;  // 0: separator
    };
    // In these rows 1007 comes with a second database and 1019 with the common file, and 1024 goes
    // when copies are turned off. 1025 is there with type 12 but not with 13 or 3, and needs
    // copies too. The separators of a group stay even when the group is empty, hence the two zeros
    // together.
    const Caso casos[] = {
        {1, false, 1, false, 12, {1001, 0, 1008, 1020, 0, 1024, 1025, 0, 0, 1021, 0, 1006}},
        {2, true, 2, false, 13, {1001, 0, 1007, 0, 1008, 1020, 1019, 1036, 0, 1024, 0, 0, 1021, 0, 1006}},
        {1, true, 1, true, 12, {1001, 0, 1008, 1020, 1019, 0, 0, 1021, 0, 1006}},
        {1, false, 3, false, 3, {1001, 0, 1008, 1020, 0, 1024, 0, 0, 1021, 0, 1006}},
    };
    for (const Caso& c : casos) {
        app->NumeroBD = c.numeroBD;
        app->HayVKTComun = c.comun;
        app->NumeroProgramas = c.programas;
        app->NoHacerCopias = c.sinCopias;
        app->TipoBD = c.tipoBD;
        app->EntrarenPrincipal = false;
        // Empties the bar left by the case before, which is why a single top entry is expected in
        // every round.
        app->ConstruirMenuAcceso("", "");
        app->ConstruirMenuUtilidades();
        ASSERT_EQ(Superiores().size(), 1);
        EXPECT_EQ(EtiquetaOpcion(Superiores()[0]), 2000);
        EXPECT_EQ(Etiquetas(Superiores()[0]->menu()->actions()), c.opciones) << c.tipoBD;
    }
    // As the user sees the last menu: a separator is a plain line, and two
    // in a row (a group left empty between them) show as one.
    QMenu* menu = Superiores()[0]->menu();
    // The menu has never been shown. Polishing it applies the style, on which the geometry read
    // below depends.
    menu->ensurePolished();
    bool anterior = true;  // nothing above the first entry
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) EXPECT_TRUE(a->text().isEmpty());
        // A separator folded into the one above takes no space, so its rectangle is empty and it
        // is skipped as something the user does not see.
        if (!a->isVisible() || menu->actionGeometry(a).isEmpty()) continue;
        EXPECT_FALSE(a->isSeparator() && anterior) << "a separator drawn right under another";
        // Remembers the last entry actually drawn. As it starts out true, a separator drawn at the
        // very top would fail as well.
        anterior = a->isSeparator();
    }
    QAction* info = Item(1020);
    EXPECT_EQ(info->text(), "&Información B.D.");
    EXPECT_EQ(PistaOpcion(info), "Información sobre la Base de Datos");
    EXPECT_TRUE(info->objectName().endsWith("1"));
}

// A company of its own: the query on the common file goes through the
// application object of the process.
TEST(MenusRestricciones, LasRestriccionesDelUsuarioQuitanSusOpciones) {
    test::EmpresaPrueba empresa;
    QString motivo;
    // ASSERT stops the test here if the company could not be set up, as everything below uses its
    // database.
    ASSERT_TRUE(empresa.Preparar(test::MotorPrueba::Escritorio, motivo));
    // Opens the common application, number 45 with prefix COM. Its table 12 is the COM012 that the
    // insertions name.
    auto com = empresa.CrearOtraAplicacion(45, "COM");
    empresa.CrearTablaOtra(45, 12, {Columna("USU", db::TipoDato::Entero, 0, 1), Columna("PRO", db::TipoDato::Texto, 6, 2),
                                    Columna("FIC", db::TipoDato::Entero, 0, 3)});
    // One row takes one option of one program away from one user: (3, VKTGES, 17) hides option 17
    // from user 3 in VKTGES.
    auto restringir = [&](int usu, const QString& pro, int fic) {
        com->Ejecutar("INSERT INTO COM012 (USU, PRO, FIC) VALUES (?, ?, ?)", {usu, pro, fic});
    };
    restringir(3, "VKTGES", 17);
    restringir(3, "VKTGES", 43);
    restringir(4, "VKTGES", 5);
    // Belongs to another program, so option 20 must stay in the VKTGES menu of user 3.
    restringir(3, "VKTCON", 20);
    // More than 500 restrictions: every one counts.
    for (int fic = 1000; fic < 1520; ++fic) restringir(3, "VKTGES", fic);

    TAplicacion& a = *empresa.App;
    a.DiscoPrograma = empresa.Carpeta.Ruta();
    // This bar has no parent, so the test deletes it itself at the end.
    a.MenuAcceso = new QMenuBar;
    a.EntrarenPrincipal = true;
    const QString dir = empresa.Carpeta.Ruta() + "/VKT/VKTGES/CONFIG";
    QDir().mkpath(dir);
    // Option 1519 is the last of the 520 rows inserted for 1000 to 1519. It disappears for user 3
    // just if the rows beyond the first 500 are read too.
    test::EscribirBytes(dir + "/VKTGES_R.VKT",
                        os::CodificarCp1252(QStringList{Entrada(1, 300, "Ficheros"), Entrada(2, 5, "Artículos"),
                                                        Entrada(2, 17, "Albaranes"), Entrada(2, 20, "Facturas"),
                                                        Entrada(2, 43, "Obras"), Entrada(10, 1519, "Última")}
                                                .join("\r\n")));
    // User 3 loses 17, 43 and 1519, and user 4 loses 5. In the third row user 3 gets everything
    // back, because without the common file the restrictions do not apply. User 0 has no rows and
    // sees the whole menu.
    const struct {
        int usuario;
        bool comun;
        QList<int> opciones;
    } casos[] = {{3, true, {5, 20}}, {4, true, {17, 20, 43, 1519}}, {3, false, {5, 17, 20, 43, 1519}},
                 {0, true, {5, 17, 20, 43, 1519}}};
    for (const auto& c : casos) {
        a.NumeroUsuario = c.usuario;
        a.HayVKTComun = c.comun;
        a.ConstruirMenuAcceso("", "");
        EXPECT_EQ(Etiquetas(a.MenuAcceso->actions()[0]->menu()->actions()), c.opciones) << c.usuario;
    }
    delete a.MenuAcceso;
}

TEST_F(Menus, ClickenMenuTraeLaVentanaAbiertaODelegaEnLaFabrica) {
    Escribir("VKTGES_R.VKT", {Entrada(1, 300, "Procesos"), Entrada(2, 105, "Obras"), Entrada(2, 12, "Series"),
                              Entrada(2, 260, "Tickets"), Entrada(2, 301, "Grupo"), Entrada(3, 40, "Presupuestos")});
    app->ConstruirMenuAcceso("", "");
    // The option of a window is taken from the digits in its name, wherever they stand: F105A is
    // 105 and ABC12 is 12. "X" has none, so its Tag 260 is used.
    Ventana("F105A");
    Ventana("ABC12");
    Ventana("X", 260);
    Ventana("F");  // cannot be reckoned: skipped

    app->EntrarenOpcion(105);
    app->EntrarenOpcion(12);
    app->EntrarenOpcion(260);
    // 260 does not fit in a byte and arrives as 260 - 256 = 4. The window is still matched on the
    // full number, as the check on the active window shows.
    EXPECT_EQ(entrados, (QList<int>{105, 12, 4}));  // the option as a byte
    EXPECT_TRUE(creados.isEmpty());
    EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), "X");

    // 301 is an entry with items below it, so there is no form to open, and 999 is not in the
    // menu. All three calls must pass without a request.
    app->EntrarenOpcion(301);  // a group item does nothing
    app->EntrarenOpcion(300);  // nor does a top entry
    app->EntrarenOpcion(999);
    EXPECT_TRUE(creados.isEmpty());
    // No open window belongs to option 40, so the form is asked for, with the title from the
    // catalogue.
    app->EntrarenOpcion(40);
    EXPECT_EQ(creados, (QStringList{"40|Ventana Presupuestos|0"}));

    // In VKTG30 a window of option 105 is never brought to the front.
    app->Aplicacion = "VKTG30";
    Escribir("VKTG30_R.VKT", {Entrada(1, 300, "Procesos"), Entrada(2, 105, "Obras")}, "VKTG30");
    app->ConstruirMenuAcceso("", "");
    app->EntrarenOpcion(105);
    EXPECT_EQ(creados.last(), "105|Ventana Obras|0");
    // Still the three entries from before: the open F105A was not entered and a new form was
    // requested instead.
    EXPECT_EQ(entrados.size(), 3);
}

TEST_F(Menus, LasOperacionesDeOpcionActuanSobreMenuYRibbon) {
    Escribir("VKTGES_R.VKT", {Entrada(1, 300, "Ficheros"), Entrada(2, 25, "Clientes"), Entrada(2, 26, "Artículos"),
                              Entrada(2, 301, "Tablas"), Entrada(3, 27, "IVA"), Entrada(4, 28, "Otros")});
    app->ConstruirMenuAcceso("", "");
    // With the ribbon in use each operation does two things: it changes the classic menu item and
    // notes the option in the ribbon's lists.
    app->MenuoRibbon = true;
    // A reference, so the checks below see the lists as they stand after each call.
    const auto& r = app->OpcionesRibbon;

    // The text is meant for the ribbon. The classic item turns grey but keeps its caption and its
    // hint.
    app->DesabilitarOpcionMenu(25, "No disponible");
    EXPECT_FALSE(Item(25)->isEnabled());
    EXPECT_EQ(Item(25)->text(), "Clientes");
    EXPECT_EQ(PistaOpcion(Item(25)), "Ventana Clientes");
    EXPECT_EQ(r.NumOpcDesabilitadas, 1);
    // The lists are filled from index 1, so the counter is also the index of the last entry.
    EXPECT_EQ(r.OpcionesDesabilitadas[1], 25);
    EXPECT_EQ(r.TextoDesabilitadas[1], "No disponible");
    EXPECT_FALSE(app->OpcionMenuHabilitada(25));
    app->HabilitarOpcionMenu(25);
    EXPECT_TRUE(app->OpcionMenuHabilitada(25));

    // Unlike disabling, this replaces both the caption and the hint of the item.
    app->CambiarOpcionMenu(300, "Maestros");  // a top entry too
    EXPECT_EQ(Superiores()[0]->text(), "Maestros");
    EXPECT_EQ(PistaOpcion(Superiores()[0]), "Maestros");
    EXPECT_EQ(r.OpcionesCambiadas[1], 300);

    // Hiding keeps the item in the tree, merely invisible, yet the ribbon notes it in the same
    // list as a removal. That is why 28 is the first of the three entries checked below.
    app->OcultarOpcionMenu(28);
    EXPECT_FALSE(Item(28)->isVisible());
    app->QuitarOpcionMenu(27);  // with its sub-items
    EXPECT_EQ(Item(27), nullptr);
    EXPECT_EQ(Item(28), nullptr);
    app->QuitarOpcionMenu(777);  // no item: the ribbon part only
    // One entry for each call: 28 hidden, 27 removed and 777, which has no item. Option 28 is not
    // noted again when it goes along with its parent 27.
    EXPECT_EQ(r.NumOpcEliminadas, 3);
    EXPECT_EQ((QList<int>{r.OpcionesEliminadas[1], r.OpcionesEliminadas[2], r.OpcionesEliminadas[3]}),
              (QList<int>{28, 27, 777}));
    app->PersonalizarOpcionMenu(26);
    EXPECT_TRUE(Item(26)->property("Personalizada").toBool());

    // The ribbon lists stop at 200; the menu part is still done.
    for (int i = 0; i < 250; ++i) app->DesabilitarOpcionMenu(26, "x");
    // One call earlier and 250 in the loop above are more than the list takes; the excess is
    // dropped without an error.
    EXPECT_EQ(r.NumOpcDesabilitadas, 200);
    EXPECT_FALSE(Item(26)->isEnabled());
    // Without the ribbon nothing is recorded.
    app->MenuoRibbon = false;
    app->CambiarOpcionMenu(25, "Clientes y deudores");
    // The single change counted is the one to option 300. The new caption of 25 reached the
    // classic menu alone.
    EXPECT_EQ(r.NumOpcCambiadas, 1);
    EXPECT_EQ(Item(25)->text(), "Clientes y deudores");
}

// Removing every option of a group removes the group, and a tab left with
// no option goes too (the accounting tab without its link): the classic menu
// shows no empty entry. A tab that keeps an option stays.
TEST_F(Menus, UnGrupoOPestanaSinOpcionesNoSeMuestra) {
    // Three shapes are needed: a tab with one option, a tab whose one entry is a group (390 over
    // 312), and a tab with a group beside a plain option (392 over 393 and 42).
    Escribir("VKTGES_R.VKT", {Entrada(1, 301, "Ficheros"), Entrada(2, 10, "Clientes"), Entrada(1, 390, "Contabilidad"),
                              Entrada(2, 312, "Enlace contable"), Entrada(3, 87, "Traspaso"), Entrada(3, 88, "Emitidas"),
                              Entrada(1, 392, "Listados"), Entrada(2, 393, "Ventas"), Entrada(3, 40, "Uno"),
                              Entrada(3, 41, "Dos"), Entrada(2, 42, "Otro")});
    app->ConstruirMenuAcceso("", "");
    ASSERT_EQ(Textos(Superiores()), (QStringList{"Ficheros", "Contabilidad", "Listados"}));
    // Takes 87 and 88 along. Tab 390 then has nothing left and goes as well, although it was never
    // named.
    app->QuitarOpcionMenu(312);
    EXPECT_EQ(Textos(Superiores()), (QStringList{"Ficheros", "Listados"}));
    EXPECT_EQ(Item(390), nullptr);
    // The last option of a group takes the group, not the tab that keeps another.
    app->QuitarOpcionMenu(40);
    EXPECT_NE(Item(393), nullptr);
    // Group 393 loses its last option and goes, but the clearing stops there, because tab 392
    // still has option 42.
    app->QuitarOpcionMenu(41);
    EXPECT_EQ(Item(393), nullptr);
    EXPECT_NE(Item(392), nullptr);
    EXPECT_NE(Item(42), nullptr);
    app->QuitarOpcionMenu(10);
    EXPECT_EQ(Textos(Superiores()), (QStringList{"Listados"}));
}

TEST_F(Menus, ClickenVentanasEjecutaLasAccionesDeUtilidades) {
    // Plays the click of a utilities item: the action is chosen by the Tag property of the sender.
    // The sender is gone when the lambda returns, so the handler must finish with it within the
    // call.
    auto accion = [&](int tag) {
        QObject emisor;
        emisor.setProperty("Tag", tag);
        app->ClickenVentanas(&emisor);
    };
    struct Caso {
        bool velmora, zern;
        int web;
        QString formulario;
    };
    // With both flags set the first decides. With neither, ProgramaWeb 12 gives the same form as
    // the second flag, while 2 leads to the plain one.
    for (const Caso& c : {Caso{true, true, 6, "TFormularioAcercadeVelmora"}, Caso{false, false, 12, "TFormularioAcercadeZern"},
                          Caso{false, true, 0, "TFormularioAcercadeZern"}, Caso{false, false, 2, "TFormularioAcercade"}}) {
        app->Velmora = c.velmora;
        app->Zern = c.zern;
        app->ProgramaWeb = c.web;
        formularios.clear();
        accion(1006);
        EXPECT_EQ(formularios, QStringList{c.formulario});
    }

    // Backup: the windows are closed first.
    Ventana("F16");
    formularios.clear();
    accion(1024);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(formularios, QStringList{"TFormularioCopias"});

    // Change of database.
    QStringList abiertas;
    // Receives the database to open, which is the answer of the form, EMP2, and not the one that
    // was open before.
    app->OnAbrir = [&](const QString& bd) { abiertas << bd; };
    app->MenuoRibbon = true;
    auto* ribbon = new QWidget(principal);
    ribbon->setObjectName("Ribbon");
    ribbon->show();
    Ventana("F17");
    // A guarded pointer turns null when its object is deleted, so it can tell whether the old bar
    // is really destroyed or just no longer used.
    QPointer<QMenuBar> viejo = app->MenuAcceso;
    accion(1007);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(app->MenuAcceso, nullptr);
    EXPECT_TRUE(ribbon->isHidden());
    EXPECT_EQ(abiertas, QStringList{"EMP2"});
    // No event loop runs in the test, so deletions put off until later are carried out here by
    // hand. Before this line the old bar may still exist, even though MenuAcceso is already null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viejo.isNull());

    // The hosted manual, missing: the warning.
    accion(1029);
    ASSERT_EQ(avisos.Lineas.size(), 1);
    EXPECT_TRUE(avisos.Lineas[0].startsWith("Solicítenos el manual de usuario mediante un e-mail|"));
    QStringList pdfs;
    app->Servicios.VisualizarPDF = [&](const QString& f) { pdfs << f; };
    QDir().mkpath(carpeta.Ruta() + "/VKT/VKTGES");
    // Once the file is there, the same action shows it and gives no second warning.
    test::EscribirBytes(carpeta.Ruta() + "/VKT/VKTGES/SAASGES.PDF", "%PDF");
    accion(1029);
    EXPECT_EQ(pdfs, QStringList{carpeta.Ruta() + "/VKT/VKTGES/SAASGES.PDF"});
    EXPECT_EQ(avisos.Lineas.size(), 1);
    // Short videos by program number.
    QStringList webs;
    app->Servicios.AbrirPaginaWeb = [&](const QString& u) { webs << u; };
    // The index is the number of the program. Program 4 gets v4. With AplicacionReal set to VKTCUE
    // entry 11 is taken, although NumeroAplicacion is still 4. Program 30 opens no page, so two
    // addresses are expected from three calls.
    app->VideosCortos[11] = "v11";
    app->VideosCortos[4] = "v4";
    app->NumeroAplicacion = 4;
    accion(1031);
    app->AplicacionReal = "VKTCUE";
    accion(1031);
    app->NumeroAplicacion = 30;
    app->AplicacionReal.clear();
    accion(1031);
    EXPECT_EQ(webs, (QStringList{"v4", "v11"}));
}

TEST_F(Menus, LasListasDeOpcionesLlenanLaTabla) {
    EXPECT_THROW(app->OpcionesdeCombos(), db::ErrorBD);
    EXPECT_EQ(app->MensajeProceso, "Cargando tabla de Opciones");

    // Row 9 is not in the file written next. It has to keep this text, which shows that the load
    // fills rows without clearing the table first.
    app->Opciones[9][1] = "antes";
    // Item 0 is the row and item 1 is passed over; the options follow from item 2 into columns
    // from 1. The first line gives row 7 the values A and B, and the last one then leaves "Nuevo
    // A" with an empty second column.
    Escribir("VKTGES_O.VKT", {"7" + S + "cualquiera" + S + "A" + S + "B", "150" + S + "x" + S + "Fuera",
                              "3" + S + "x" + S + "Uno", "7" + S + "x" + S + "Nuevo A"});
    app->OpcionesdeCombos();
    EXPECT_EQ(app->Opciones[7][1], "Nuevo A");
    EXPECT_EQ(app->Opciones[7][2], "");  // a later list overwrites the row
    EXPECT_EQ(app->Opciones[3][1], "Uno");
    EXPECT_EQ(app->Opciones[9][1], "antes");
    // A row beyond 100 is not stored and is reported even when it is not the last.
    EXPECT_EQ(avisos.Lineas, QStringList{"La aplicación tiene más de 100 opciones|"});

    // VKTCUE and VKTSOD fall back to the accounting lists.
    app->Aplicacion = "VKTCUE";
    app->AplicacionReal = "VKTCUE";
    // Just the file name changes in the fallback: VKTCON_O.VKT is looked for in the CONFIG folder
    // of VKTCUE itself.
    Escribir("VKTCON_O.VKT", {"2" + S + "x" + S + "Contable"}, "VKTCUE");
    app->OpcionesdeCombos();
    EXPECT_EQ(app->Opciones[2][1], "Contable");
}

TEST_F(Menus, LaEdicionHospedadaTomaMenusYOpcionesDelServicio) {
    app->VersionRemota = true;
    // MenuSaaS lists the options withheld, from index 1 up to this count. With 1, option 11 is
    // left out while 12, in the second place, stays in the menu.
    app->MenusSaaS = 1;
    app->MenuSaaS[1] = 11;
    app->MenuSaaS[2] = 12;  // beyond MenusSaaS: allowed
    // The entries come from the service, and no catalogue file is written in this test. The spaces
    // around some texts are there on purpose, as captions and hints must arrive trimmed.
    app->Servicios.MenusWeb = [] {
        return std::vector<EntradaMenuWeb>{{" Ficheros ", "", 1, 300, 0},
                                           {"Clientes ", " Clientes y más ", 2, 10, 3},
                                           {"Proveedores", "", 2, 11, 0},
                                           {"Series", "", 2, 12, 0}};
    };
    app->ConstruirMenuAcceso("", "");
    ASSERT_EQ(Textos(Superiores()), QStringList{"Ficheros"});
    const auto items = Superiores()[0]->menu()->actions();
    EXPECT_EQ(Etiquetas(items), (QList<int>{10, 12}));
    EXPECT_EQ(PistaOpcion(items[0]), "Clientes y más");
    EXPECT_EQ(items[0]->text(), "Clientes");

    app->Servicios.OpcionesWeb = [] {
        ListaOpcionesWeb l;
        // Codigo is the row of the table and OPC runs from index 1. Index 24 is filled as well, to
        // show that a value that far along is not lost.
        l.Codigo = 5;
        l.OPC[1] = " Sí ";
        l.OPC[24] = "Último";
        return std::vector<ListaOpcionesWeb>{l};
    };
    app->OpcionesdeCombos();
    EXPECT_EQ(app->Opciones[5][1], "Sí");
    EXPECT_EQ(app->Opciones[5][24], "Último");
}

TEST_F(Menus, ElMenuIzquierdoTieneUnaPaginaPorAplicacion) {
    // The tab widget is found by its object name. The page put in beforehand has to go, so the two
    // pages counted later are both new.
    auto* paginas = new QTabWidget(principal);
    paginas->setObjectName("MenuIzquierdoZERN");
    paginas->addTab(new QWidget, "vieja");
    // The first item of this line becomes the tab text of the program's own page, for which no
    // title is passed.
    Escribir("VKTGES_V.VKT", {"Gestión 15,15.2.3"});
    Escribir("VKTGES_R.VKT", {Entrada(1, 300, "Ficheros")});
    int cambios = 0;
    app->Servicios.MenuIzquierdoZERNChange = [&] { ++cambios; };
    app->NumeroNudos = 1;
    app->ConstruirMenuAcceso("", "");
    // Naming another application adds a page with the given title and leaves the main menu alone.
    // No VKTCON catalogue exists here, so an attempt to load one would throw.
    app->ConstruirMenuAcceso("VKTCON", "Contabilidad");
    EXPECT_EQ(app->MenuIzquierdoZERN, paginas);
    ASSERT_EQ(paginas->count(), 2);
    EXPECT_EQ(paginas->widget(0)->objectName(), "PROGRAMAVKTGES");
    EXPECT_EQ(paginas->tabText(0), "Gestión 15");
    EXPECT_EQ(paginas->widget(1)->objectName(), "PROGRAMAVKTCON");
    EXPECT_EQ(paginas->tabText(1), "Contabilidad");
    EXPECT_EQ(Textos(Superiores()), QStringList{"Ficheros"});
    paginas->setCurrentIndex(1);
    // One change in all, the switch from page 0 to page 1. The page changes made while the menu
    // was being built must not reach the callback.
    EXPECT_EQ(cambios, 1);
}

}  // namespace
