// The company databases of the program on real installations in temporary
// folders (desktop tables in SQLite and embedded Firebird): saving a new code
// creates its database and switches the program to it, saving an existing
// one only rewrites its own settings line, deleting moves exactly that
// database's files aside, typed codes never reach another folder, and the
// security dialog offers the users valid today. The company data carried
// into the payroll, estimations and office-management applications, whose
// databases are real fixtures of each engine: a new company gets every
// field, an existing one only the changed ones, the company type is
// converted, and an application not linked gets nothing.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTest>
#include <QApplication>
#include <QPointer>

#include "app/Aplicacion.h"
#include "comun/EmpresaPrueba.h"
#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "recordbar/Barra.h"
#include "data/Configuracion.h"
#include "data/Escritura.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/Conexion.h"
#include "platform/os/Rutas.h"
#include "shell/Empresas.h"
#include "shell/EmpresasFamilia.h"
#include "shell/FabricaFormularios.h"
#include "shell/InstalacionPrueba.h"
#include "shell/TF00.h"

using namespace vkt;
using test::Empresa;

namespace {

// Separator between the items of a settings line and between the fields of a record text. U+00FF
// is also the letter ÿ, so a typed name can contain it; the test with "Maÿor SL" relies on that.
const QChar S(0x00FF);

// Each test runs once per engine: parameter 11 is the desktop database and 12 embedded Firebird.
// The installation starts with EMP1 and EMP12, two codes where one is the beginning of the other,
// so a match by prefix would touch the wrong company.
class Empresas : public testing::TestWithParam<int> {
protected:
    // The order matters: the notice recorder and the clean start-up services are in place before
    // Arrancar, and the installation is on disk before the main form starts on it.
    void SetUp() override {
        // The request to end the program is held outside the main form, so one left by an earlier
        // test would otherwise carry over to this one.
        ui::OlvidarTerminacion();
        ui::EstablecerServicioAvisos(&avisos);
        ServiciosDeArranque() = ServiciosArranque();
        RegistrarFormulariosShell();
        test::PrepararInstalacion(carpeta.Ruta(), GetParam(),
                                  {"BDEMP1=" + Empresa("EMPRESA UNO"), "BDEMP12=" + Empresa("EMPRESA DOCE")});
        // For Firebird the installation file asks for type 2, and the started program is then
        // expected to report type 12. It has to be written before Arrancar.
        if (GetParam() == 12) test::EscribirLineas(carpeta.Ruta() + "/VKT/INSTALL.VKT", {"TIPOBD=2", "IBASE=*"});
        principal = std::make_unique<TF00>();
        // Two databases would bring up the chooser window; this answer picks EMP1, so every test
        // of the fixture begins with EMP1 open.
        App().Servicios.FormularioBD = [] { return QString("EMP1"); };
        // Answers any password prompt with ABC1, whatever its type number, so that no modal window
        // stops a test.
        App().Servicios.FormularioContrasena = [](int) -> std::optional<QString> { return QString("ABC1"); };
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // program that did not start.
        ASSERT_EQ(principal->Arrancar(), 0) << avisos.Textos.join("\n").toStdString();
        ASSERT_EQ(App().TipoBD, GetParam());
        // Messages of the start are dropped because several tests compare the complete list of
        // notices with an exact one.
        avisos.Textos.clear();
    }
    void TearDown() override {
        // The form goes while the recorder is still installed, so a notice given during its
        // destruction still has somewhere to go. The service is then set to null because `avisos`
        // is destroyed with the fixture.
        principal.reset();
        ServiciosDeArranque() = ServiciosArranque();
        ui::EstablecerServicioAvisos(nullptr);
        ui::OlvidarTerminacion();
    }
    TAplicacion& App() { return *principal->Aplicacion1(); }
    // Worked out at each call from the application's current disc and root, with the Windows
    // separators turned into a real path by RutaReal.
    QString Datos() { return os::RutaReal(App().DiscoDatos + App().RutaRaiz + "\\VKTGES\\DATOS"); }
    QString Borradas() { return os::RutaReal(App().DiscoDatos + App().RutaRaiz + "\\VKTGES\\BORRADAS"); }
    // Reads the settings again at each call, so a test sees what has been written since. The lines
    // come with their key, as in "BDEMP1=EMPRESA UNO...".
    QStringList LineasBD() {
        return LeerListaConfiguracionAplicacion("VKTGES", "@BD", QString());
    }
    // The files of a database: its folder (desktop) or DATOS\<code>.* (Firebird).
    void CrearFicherosBase(const QString& codigo) {
        // The files are not real databases: their content is the code itself, so that after a move
        // the test can tell whose file it is reading.
        if (GetParam() == 12) {
            test::EscribirBytes(Datos() + "/" + codigo + ".GDB", codigo.toUtf8());
        } else {
            QDir().mkpath(Datos() + "/" + codigo);
            test::EscribirBytes(Datos() + "/" + codigo + "/VKTTABLAS.DB3", codigo.toUtf8());
        }
    }
    // Members are destroyed in reverse order, so the folder declared first outlives the recorder
    // and the form. Keep it first when adding members.
    test::CarpetaTemporal carpeta;
    test::AvisosGrabados avisos;
    std::unique_ptr<TF00> principal;
};

// Calls GrabarEmpresa directly, without the form, and follows all its effects: the open database,
// the child windows, the file on disk, its tables and the settings line.
TEST_P(Empresas, UnCodigoNuevoCreaSuBaseYElProgramaPasaAElla) {
    // A child window open before the save.
    auto* hija = principal->AreaVentanas()->addSubWindow(new QWidget);
    hija->show();
    EntradaEmpresa e;
    e.Codigo = "NUEVA";
    e.RazonSocial = "NUEVA EMPRESA, S.L.";
    e.NIF = "B87654321";
    e.Postal = 28001;
    e.NuevaContrasena = "ABC1";
    // Slots 2 and 7 are filled and the ones between left at 0, to show that the stored list closes
    // the gaps: it is expected as "5_12".
    e.Usuario[2] = 5;
    e.Usuario[7] = 12;
    // Starts as false so that the true checked below can only have been set by the call.
    bool creada = false;
    ASSERT_TRUE(GrabarEmpresa(App(), e, &creada)) << avisos.Textos.join("\n").toStdString();
    EXPECT_TRUE(creada);
    EXPECT_EQ(App().BDatos, "NUEVA");
    EXPECT_TRUE(App().YaAbierta);
    // The child window belonged to EMP1; none may stay open once the program works on another
    // database.
    EXPECT_TRUE(principal->AreaVentanas()->subWindowList().isEmpty());
    const QString base = GetParam() == 12 ? Datos() + "/NUEVA.GDB" : Datos() + "/NUEVA/VKTTABLAS.DB3";
    EXPECT_TRUE(QFile::exists(base));
    // The tables of the catalogue exist in it.
    auto c = GetParam() == 12 ? App().BasedeDatosIB : db::TConexion::Escritorio(os::RutaReal(App().RutaDatos));
    // The file existing does not prove that it is usable, so a table is looked for. Firebird is
    // asked through the application's own connection, the desktop engine through a new one on the
    // data folder, which by now is that of NUEVA.
    EXPECT_TRUE(c->ExisteTabla(App().NombreTabla(16)));
    const QStringList lineas = LineasBD();
    // The two companies of SetUp and the new one; the assertion also protects the index 2 used
    // below.
    ASSERT_EQ(lineas.size(), 3);
    // Items 1 to 9 of the line (the start-up keeps the tenth, the state, itself).
    const QStringList items{"NUEVA EMPRESA, S.L.", "", "28001", "", "", "B87654321", CodificarValor("ABC1"),
                            "0", "5_12"};
    // Splitting at S leaves the key joined to the first item, "BDNUEVA=NUEVA EMPRESA, S.L.". Of
    // the nine items compared, the postcode is third, the NIF sixth, the encoded password seventh
    // and the users ninth; items not given stay empty but keep their place.
    EXPECT_EQ(lineas[2].split(S).mid(0, 9).join(S), "BDNUEVA=" + items.join(S));
    // The form shows the entries and opens on the company in use.
    TF102 f;
    f.show();
    EXPECT_EQ(f.Codigo->Text(), "NUEVA");
    EXPECT_EQ(f.RazonSocial->Text(), "NUEVA EMPRESA, S.L.");
    // The settings line holds the encoded password; the form shows it decoded again.
    EXPECT_EQ(f.Contrasena->Text(), "ABC1");
    EXPECT_EQ(f.Tabla->model()->rowCount(), 3);
    // Users saved from slots 2 and 7 come back in slots 1 and 2, since the stored list "5_12"
    // keeps their order but not their positions.
    EXPECT_EQ(f.Usuario[1]->Ve(), 5);
    EXPECT_EQ(f.Usuario[2]->Ve(), 12);
}

// The form as the user drives it: the code typed and left reads the entry,
// F1 saves it, F2 deletes it; a new code creates its database and the
// program moves to it, closing the open windows.
TEST_P(Empresas, ElFormularioGrabaYBorraConSuBarra) {
    // Gives EMP12 a file, so that deleting it further down has something to move aside.
    CrearFicherosBase("EMP12");
    QMdiArea* area = principal->AreaVentanas();
    // A QPointer turns null when its object is destroyed. The form is expected to disappear when
    // the program moves to another company, and a plain pointer could not show that.
    QPointer<TF102> f = new TF102;
    area->addSubWindow(f)->show();
    // The main window active again (the progress messages take it away
    // where no window manager gives it back).
    auto activar = [&] {
        // Keys go to the widget with the focus, which needs an active window. Index 0 is the
        // company form, the one child window of this test.
        principal->show();
        principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
        area->setActiveSubWindow(area->subWindowList()[0]);
        QApplication::processEvents();
    };
    activar();
    auto teclear = [&](TEntrada* campo, const QString& texto) {
        // Return leaves the field, and leaving is what makes the form act on it: for the code,
        // reading the company's entry.
        campo->Foco();
        QTest::keyClicks(campo->Edicion, texto);
        QTest::keyClick(campo->Edicion, Qt::Key_Return);
    };
    auto codigo = [&](const QString& c) { teclear(f->Codigo, c); };
    // A key pressed where the focus is, as the user does.
    auto tecla = [&](Qt::Key k) {
        // Sends the key to whatever has the focus instead of to a chosen widget, so the bar must
        // receive it the way it would from a user. Pending events then run before the next check.
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents();
    };
    // It opens on the company in use.
    EXPECT_EQ(f->Codigo->Text(), "EMP1");
    EXPECT_EQ(f->RazonSocial->Text(), "EMPRESA UNO");
    // Saves a picture just when the environment names a folder; an ordinary run writes nothing.
    if (const QString capturas = qEnvironmentVariable("VKT_CAPTURAS"); !capturas.isEmpty())
        f->grab().save(capturas + "/empresas.png");

    // An existing code: only its own line is rewritten.
    teclear(f->RazonSocial, "EMPRESA UNO BIS");
    tecla(Qt::Key_F1);
    // Saving must give no notice at all; if there is one, its text is printed as the reason.
    ASSERT_TRUE(avisos.Textos.isEmpty()) << avisos.Textos.join("\n").toStdString();
    QStringList lineas = LineasBD();
    ASSERT_EQ(lineas.size(), 2);
    // EMP1 is read back second, after EMP12, although it was installed first. The first item is
    // compared with its key.
    EXPECT_EQ(lineas[1].section(S, 0, 0), "BDEMP1=EMPRESA UNO BIS");
    EXPECT_EQ(App().BDatos, "EMP1");

    // A code that begins with a digit is refused and the screen cleared.
    codigo("1AB");
    // The list is compared whole, so a second notice for the same mistake would also fail.
    EXPECT_EQ(avisos.Textos, QStringList{"El código de la empresa debe comenzar con una letra"});
    EXPECT_EQ(f->Codigo->Text(), "");

    // The open company is never deleted; another one moves its files aside.
    avisos.Textos.clear();
    codigo("EMP1");
    // Answers yes to questions. The refusal that follows therefore comes from the rule about the
    // open company and not from an unconfirmed delete.
    avisos.Respuesta = true;
    tecla(Qt::Key_F2);
    // Looks for the text among the notices instead of comparing the list, which may also hold the
    // question asked first.
    EXPECT_TRUE(avisos.Textos.contains("No se puede eliminar la empresa activa")) << avisos.Textos.join("\n").toStdString();
    EXPECT_EQ(LineasBD().size(), 2);
    codigo("EMP12");
    EXPECT_EQ(f->RazonSocial->Text(), "EMPRESA DOCE");
    tecla(Qt::Key_F2);
    ASSERT_EQ(LineasBD().size(), 1);
    // The deletion has to reach the form's own list too: both its record file and the grid on
    // screen are left with EMP1 alone.
    EXPECT_EQ(f->FicheroTabla->RecordCount(), 1);
    EXPECT_EQ(f->Tabla->model()->rowCount(), 1);
    // Firebird moves the file DATOS/EMP12.GDB into the folder BORRADAS/EMP12; on the desktop
    // engine the tables file appears directly in that folder.
    const QString apartado = GetParam() == 12 ? Borradas() + "/EMP12/EMP12.GDB" : Borradas() + "/EMP12/VKTTABLAS.DB3";
    EXPECT_TRUE(QFile::exists(apartado));

    // A new code with its name: its database is created and the program
    // moves to it.
    avisos.Textos.clear();
    activar();
    codigo("NUEVA");
    teclear(f->RazonSocial, "nueva s.l.");
    tecla(Qt::Key_F1);
    EXPECT_EQ(App().BDatos, "NUEVA") << avisos.Textos.join("\n").toStdString();
    EXPECT_TRUE(QFile::exists(GetParam() == 12 ? Datos() + "/NUEVA.GDB" : Datos() + "/NUEVA/VKTTABLAS.DB3"));
    // The name was typed as "nueva s.l." and is stored in capitals.
    EXPECT_EQ(LineasBD().last().section(S, 0, 0), "BDNUEVA=NUEVA S.L.");
    // Events still queued by the closing run first, so that a form whose deletion is pending is
    // gone when the pointer is looked at.
    QApplication::processEvents();
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

// The counterpart of the new code: the program stays in EMP1 and the flag says that nothing was
// created.
TEST_P(Empresas, UnCodigoExistenteSoloReescribeSuLinea) {
    EntradaEmpresa e;
    e.Codigo = "EMP1";
    e.RazonSocial = "EMPRESA UNO CAMBIADA";
    App().NumeroUsuario = 3;
    // Starts as true so that the false checked below has to come from the call.
    bool creada = true;
    ASSERT_TRUE(GrabarEmpresa(App(), e, &creada));
    EXPECT_FALSE(creada);
    EXPECT_EQ(App().BDatos, "EMP1");
    const QStringList lineas = LineasBD();
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_TRUE(lineas[0].startsWith("BDEMP12=EMPRESA DOCE"));  // the neighbour keeps its line
    // EMP1 is the company open at that moment, so rewriting the line of the database in use is
    // covered too.
    EXPECT_EQ(lineas[1].section(S, 0, 0), "BDEMP1=EMPRESA UNO CAMBIADA");
    EXPECT_EQ(lineas[1].section(S, 8, 8), "3");  // no user chosen: the one signed in
}

// EMP1, EMP12 and EMP123 share their beginning. Deleting the middle one shows that neither a
// shorter nor a longer code is caught: a pattern such as EMP12* would also take EMP123.
TEST_P(Empresas, BorrarApartaSoloLosFicherosDeEsaBase) {
    CrearFicherosBase("EMP12");
    CrearFicherosBase("EMP123");
    // Remains of an earlier deletion of the same code. They must not mix with the new ones: the
    // folder is expected to hold the new file and no other.
    QDir().mkpath(Borradas() + "/EMP12");
    test::EscribirBytes(Borradas() + "/EMP12/ANTERIOR.GDB", "vieja");
    ASSERT_TRUE(BorrarEmpresa(App(), "EMP12")) << avisos.Textos.join("\n").toStdString();
    const QStringList esperados = GetParam() == 12 ? QStringList{"EMP12.GDB"} : QStringList{"VKTTABLAS.DB3"};
    EXPECT_EQ(QDir(Borradas() + "/EMP12").entryList(QDir::Files), esperados);
    // The content is the code written by CrearFicherosBase, which proves that the file set aside
    // is the one of EMP12.
    EXPECT_EQ(test::LeerBytes(Borradas() + "/EMP12/" + esperados[0]), "EMP12");
    if (GetParam() == 12) {
        EXPECT_FALSE(QFile::exists(Datos() + "/EMP12.GDB"));
        EXPECT_TRUE(QFile::exists(Datos() + "/EMP123.GDB"));
        // EMP1 gets no made-up file in this test; the one looked for here comes from the set-up of
        // the fixture.
        EXPECT_TRUE(QFile::exists(Datos() + "/EMP1.GDB"));
    } else {
        // On the desktop engine the database is a folder, and the folder itself has to go, not
        // just its tables file.
        EXPECT_FALSE(QFileInfo::exists(Datos() + "/EMP12"));
        EXPECT_TRUE(QFile::exists(Datos() + "/EMP123/VKTTABLAS.DB3"));
        EXPECT_TRUE(QFile::exists(Datos() + "/EMP1/VKTTABLAS.DB3"));
    }
    ASSERT_EQ(LineasBD().size(), 1);
    EXPECT_TRUE(LineasBD()[0].startsWith("BDEMP1=EMPRESA UNO"));

    // The open company is never deleted.
    avisos.Textos.clear();
    // The refusal must leave the settings line in place as well, which the count below checks.
    EXPECT_FALSE(BorrarEmpresa(App(), "EMP1"));
    EXPECT_EQ(avisos.Textos, QStringList{"No se puede eliminar la empresa activa"});
    EXPECT_EQ(LineasBD().size(), 1);
}

// Gives each bad code to both saving and deleting, which must refuse it with the same message and
// leave settings, open company and folders as they were.
TEST_P(Empresas, UnCodigoTecleadoNuncaSaleDeSuCarpeta) {
    struct Caso {
        QString codigo;
        QString mensaje;
    };
    // A slash, a backslash, a colon or ".." would turn the code into a path, and "=" would end the
    // key early in a line such as "BDA=B=...". A leading digit and an empty code have messages of
    // their own; "../X" and the rest share the general one.
    const std::vector<Caso> casos{{"1ABC", "El código de la empresa debe comenzar con una letra"},
                                  {"../X", "El código de la empresa no es válido"},
                                  {"A/B", "El código de la empresa no es válido"},
                                  {"A\\B", "El código de la empresa no es válido"},
                                  {"C:X", "El código de la empresa no es válido"},
                                  {"ABCDEFG", "El código de la empresa no es válido"},
                                  {"A=B", "El código de la empresa no es válido"},
                                  {"", "Debe indicar el código de la empresa"}};
    // The complete lines are kept, not their number, so a line altered by a refused code would be
    // noticed.
    const QStringList antes = LineasBD();
    for (const Caso& c : casos) {
        // Names the code in any failure inside the loop, where the line number alone would not
        // tell the cases apart.
        SCOPED_TRACE(c.codigo.toStdString());
        EntradaEmpresa e;
        e.Codigo = c.codigo;
        // The name is filled in so that the code is the one thing left to refuse.
        e.RazonSocial = "X";
        avisos.Textos.clear();
        EXPECT_FALSE(GrabarEmpresa(App(), e));
        EXPECT_EQ(avisos.Textos, QStringList{c.mensaje});
        avisos.Textos.clear();
        EXPECT_FALSE(BorrarEmpresa(App(), c.codigo));
        EXPECT_EQ(avisos.Textos, QStringList{c.mensaje});
    }
    EXPECT_EQ(LineasBD(), antes);
    EXPECT_EQ(App().BDatos, "EMP1");
    // Taken from DATOS, "../X" would land in VKTGES\X. The line after this one makes the same
    // check starting from BORRADAS.
    EXPECT_FALSE(QFileInfo::exists(os::RutaReal(App().DiscoDatos + App().RutaRaiz + "\\VKTGES\\X")));
    EXPECT_FALSE(QFileInfo::exists(Borradas() + "/../X"));
}

// Checks both ends of the validity period, then how the dialog hands the chosen users back.
TEST_P(Empresas, ElDialogoDeSeguridadOfreceLosUsuariosDeHoy) {
    // Dates are kept as numbers in the form yyyyMMdd, for example 20240215, so comparing the
    // numbers compares the dates.
    const int hoy = QDate::currentDate().toString("yyyyMMdd").toInt();
    const int manana = QDate::currentDate().addDays(1).toString("yyyyMMdd").toInt();
    const int ayer = QDate::currentDate().addDays(-1).toString("yyyyMMdd").toInt();
    struct Usuario {
        int cod;
        const char* nom;
        // First and last day of validity; 0 in `baja` means that no end is set, as in user 1.
        int alta, baja;
    };
    for (const Usuario& u : {Usuario{1, "ANTIGUO", 20100101, 0}, Usuario{2, "DE BAJA AYER", 20100101, ayer},
                             Usuario{3, "DE BAJA HOY", 20100101, hoy}, Usuario{4, "ALTA MANANA", manana, 0},
                             Usuario{5, "ALTA HOY", hoy, 0}})
        ASSERT_TRUE(InsertarRegistro(45002, QStringList{QString::number(u.cod), u.nom, "", "", "", "0", "0",
                                                        QString::number(u.alta), QString::number(u.baja)}
                                                .join(S)));
    std::vector<int> ofrecidos;
    for (const auto& [cod, nom] : UsuariosSeguridad(App())) ofrecidos.push_back(cod);
    // User 2 ended yesterday and user 4 begins tomorrow, so both are out. User 3 is still valid on
    // the last day and user 5 already on the first: both limits are included.
    EXPECT_EQ(ofrecidos, (std::vector<int>{1, 3, 5}));
    // The dialog copies the users back into the form when it closes.
    std::array<int, 31> usuarios{};
    // Slots count from 1; this one gives the dialog something to show in its first field.
    usuarios[1] = 3;
    TF102Seguridad d(App(), usuarios);
    EXPECT_EQ(d.Usuario[1]->text(), "3");
    d.Usuario[2]->setText("5");
    // Closing with reject, not accept, still passes the change on: the dialog has no way out that
    // discards what was typed.
    d.reject();
    EXPECT_EQ(usuarios[2], 5);
    EXPECT_EQ(d.Ofrecidos.size(), 3u);
}

TEST_P(Empresas, ElCodigoPostalTecleadoDaPoblacionYProvincia) {
    // The province list holds Madrid; every other reference list is the
    // installation's.
    auto previo = App().Servicios.CrearFichero900;
    // Replaces file 919 and hands any other number to the earlier hook, captured by value because
    // this assignment overwrites it. Without an earlier hook the answer is null.
    App().Servicios.CrearFichero900 = [previo](int n) -> std::unique_ptr<db::TTablaMemoria> {
        if (n != 919) return previo ? previo(n) : nullptr;
        auto t = CrearTablaMemoria(QString(), "I_TIP*,I_COD*,S50_NOM,I_PRO");
        t->Open();
        // The province carries code 28, the first two digits of the postcode 28001 typed below.
        t->AnadirFila({1, 28, "MADRID", 28});
        return t;
    };
    ASSERT_TRUE(App().HayVKTComun);
    // Postcode, municipality code and town: the entry that the typed postcode must find.
    GrabarMunicipio(28001, 79, "MADRID");
    TF102 f;
    f.show();
    f.activateWindow();
    // Foco and the typed keys need the form to be the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto teclear = [](TEntrada* campo, const QString& texto) {
        campo->Foco();
        QTest::keyClicks(campo->Edicion, texto);
        QTest::keyClick(campo->Edicion, Qt::Key_Return);
    };
    // The user types the code and leaves it: town and province follow.
    teclear(f.Postal, "28001");
    EXPECT_EQ(f.Poblacion->Text(), "MADRID");
    EXPECT_EQ(f.Provincia->Text(), "MADRID");
    // A town typed for the code is kept in the shared list.
    teclear(f.Poblacion, "MADRID NORTE");
    int municipio = 0;
    QString poblacion;
    NombreMunicipio(28001, municipio, poblacion);
    EXPECT_EQ(poblacion, "MADRID NORTE");
    // Typing another name changes the name stored for the postcode but keeps the municipality code
    // 79.
    EXPECT_EQ(municipio, 79);
    // Leaving the code unchanged keeps what the user wrote.
    f.Poblacion->SetText("A MANO");
    // The field is entered and left with nothing typed. If leaving alone triggered the lookup,
    // "MADRID NORTE" would replace the text set by hand.
    f.Postal->Foco();
    QTest::keyClick(f.Postal->Edicion, Qt::Key_Return);
    EXPECT_EQ(f.Poblacion->Text(), "A MANO");
    EXPECT_TRUE(avisos.Textos.isEmpty()) << avisos.Textos.join("\n").toStdString();
}

// The names given here replace the parameter's index in the test names, so a failure tells which
// engine it belongs to.
INSTANTIATE_TEST_SUITE_P(Motores, Empresas, testing::Values(11, 12),
                         [](const testing::TestParamInfo<int>& i) { return i.param == 12 ? "Firebird" : "Escritorio"; });

// Covers both directions: the slots of the form into the stored text, and the text back into
// slots.
TEST(UsuariosEmpresa, LaListaDejaFueraLosCerosYTomaTreintaComoMucho) {
    std::array<int, 31> u{};
    // With no slot filled the signed-in user is stored; if that is 0 as well, the list stays
    // empty.
    EXPECT_EQ(ListaUsuariosEmpresa(u, 0), "");
    EXPECT_EQ(ListaUsuariosEmpresa(u, 3), "3");
    u[2] = 5;
    u[7] = 12;
    // Once users are chosen, the signed-in user 3 is not added to them.
    EXPECT_EQ(ListaUsuariosEmpresa(u, 3), "5_12");
    QStringList muchos;
    // Builds "1_2_..._31", one user more than fits. Slot 30 holds user 30, so positions start at 1
    // and the 31st has no place.
    for (int i = 1; i <= 31; ++i) muchos << QString::number(i);
    const auto slots30 = SlotsUsuariosEmpresa(muchos.join("_"));
    EXPECT_EQ(slots30[30], 30);
    // "x" is not a number and reads as 0 but still takes up its slot, so the 9 stays third and
    // does not move to second.
    EXPECT_EQ(SlotsUsuariosEmpresa("4_x_9")[2], 0);
    EXPECT_EQ(SlotsUsuariosEmpresa("4_x_9")[3], 9);
}

TEST(UsuariosEmpresa, ElDialogoOfreceLosUsuariosDeHoy) {
    const QString hoy = QDate::currentDate().toString("yyyyMMdd");
    // The same rule as the users offered above, as a condition for a query: started by today, and
    // either without an end or not ended before today.
    EXPECT_EQ(FiltroUsuariosSeguridad(), "(ALT<=" + hoy + " AND (BAJ=0 OR BAJ>=" + hoy + "))");
}

}  // namespace

// ---------------------------------------------------------------------------
// Company data carried into the family applications

using test::Columna;
using T = db::TipoDato;

namespace {

// Runs on three engines. A file number joins application and table: 1009 is table 9 of application
// 1 (NOM009), 41006 is EST006 and 5001 is REC001.
class EmpresasFamilia : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        // An engine that cannot be prepared here skips the test with its reason instead of failing
        // it.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        // The connection returned is kept so that the tests can read each application's tables
        // directly, without the code under test.
        nom = empresa.CrearOtraAplicacion(1, "NOM");
        empresa.CrearTablaOtra(1, 9, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 60),
                                      Columna("CIF", T::Texto, 14)});
        est = empresa.CrearOtraAplicacion(41, "EST");
        std::vector<db::DefColumna> c41006{Columna("COD", T::Entero, 0, 1)};
        for (const char* f : {"NIF", "NOMCOM", "DIRVIA", "DIR", "DIRNUM", "DIRESC", "DIRPIS", "DIRPUE", "POB", "PRO",
                              "TEL", "FAX", "PERCON", "COM", "EMAIL", "CCC", "LET"})
            c41006.push_back(Columna(f, T::Texto, 60));
        for (const char* f : {"POS", "CODADM", "TIPEMP"}) c41006.push_back(Columna(f, T::Entero));
        empresa.CrearTablaOtra(41, 6, c41006);
        empresa.CrearTablaOtra(41, 2, {Columna("COD", T::Entero, 0, 1), Columna("ACT", T::Entero, 0, 2),
                                       Columna("TIP", T::Entero), Columna("EPI", T::Texto, 10), Columna("NOM", T::Texto, 60)});
        rec = empresa.CrearOtraAplicacion(5, "REC");
        std::vector<db::DefColumna> c5001{Columna("COD", T::Entero, 0, 1)};
        for (const char* f : {"NIF", "FIS", "NOM", "DIR", "POB", "PRO", "TEL", "FAX", "EMAIL", "CCC", "REPDNI", "REPNOM"})
            c5001.push_back(Columna(f, T::Texto, 60));
        for (const char* f : {"POS", "FEC", "FECBAJ"}) c5001.push_back(Columna(f, T::Entero));
        empresa.CrearTablaOtra(5, 1, c5001);
        // The values are keyed by the name of the window's control and are all text, numbers and
        // dates included. The fields as stored are checked against these, for example Postal
        // "28001" against POS 28001.
        datos.Controles = {{"NIFEmpresa", "B12345678"}, {"Nombre", "EMPRESA, S.L."}, {"NombreComercial", "COMERCIAL"},
                           {"TipoVIA", "CL"},           {"DomicilioVia", "MAYOR"},    {"NumeroVia", "5"},
                           {"Postal", "28001"},         {"Poblacion", "MADRID"},      {"Provincia", "MADRID"},
                           {"Telefono", "910000000"},   {"TipoEmpresa", "4"},         {"TipoActividad", "2"},
                           {"EpigrafeActividad", "659"}, {"NombreActividad", "COMERCIO"}, {"Direccion", "CL MAYOR, 5"},
                           {"FechaAlta", "20260101"},   {"FechaBaja", "0"}};
    }
    // Gives the first column of the first row, or the text "ninguno" when there is no row, so that
    // a missing record is not taken for an empty field.
    QVariant Valor(std::shared_ptr<db::TConexion>& c, const QString& sql) {
        QVariantList fila;
        if (!c->LeerPrimeraFila(sql, {}, fila)) return QVariant("ninguno");
        return fila[0];
    }
    test::EmpresaPrueba empresa;
    std::shared_ptr<db::TConexion> nom, est, rec;
    DatosEmpresaComun datos;
};

TEST_P(EmpresasFamilia, LaNuevaRecibeTodoYLaExistenteSoloLoCambiado) {
    // Each link gives the database and the company code there. The codes 7, 3 and 4 differ, so a
    // code used in the wrong application would show.
    EnlaceEmpresa n{"NOM1", 7}, e{"EST1", 3}, r{"REC1", 4};
    TrasladarDatosEmpresa(*empresa.App, datos, n, e, r);
    EXPECT_EQ(Valor(nom, "SELECT NOM FROM NOM009 WHERE COD = 7").toString(), "EMPRESA, S.L.");
    // The payroll record takes the name but not the NIF: CIF stays empty even though the data
    // holds one.
    EXPECT_EQ(Valor(nom, "SELECT CIF FROM NOM009 WHERE COD = 7").toString().trimmed(), "");
    // The names cross over here: NOMCOM receives the company name, and the commercial name goes to
    // COM.
    EXPECT_EQ(Valor(est, "SELECT NOMCOM FROM EST006 WHERE COD = 3").toString(), "EMPRESA, S.L.");
    EXPECT_EQ(Valor(est, "SELECT COM FROM EST006 WHERE COD = 3").toString(), "COMERCIAL");
    EXPECT_EQ(Valor(est, "SELECT DIRVIA FROM EST006 WHERE COD = 3").toString(), "CL");
    EXPECT_EQ(Valor(est, "SELECT POS FROM EST006 WHERE COD = 3").toInt(), 28001);
    EXPECT_EQ(Valor(est, "SELECT TIPEMP FROM EST006 WHERE COD = 3").toInt(), 2);  // "Persona Física"
    // The activity goes to a table of its own, under the company code and activity 1.
    EXPECT_EQ(Valor(est, "SELECT EPI FROM EST002 WHERE COD = 3 AND ACT = 1").toString(), "659");
    EXPECT_EQ(Valor(rec, "SELECT FIS FROM REC001 WHERE COD = 4").toString(), "EMPRESA, S.L.");
    // This application takes the composed address in one field, while EST006 receives its parts
    // separately, such as DIRVIA.
    EXPECT_EQ(Valor(rec, "SELECT DIR FROM REC001 WHERE COD = 4").toString(), "CL MAYOR, 5");
    EXPECT_EQ(Valor(rec, "SELECT FEC FROM REC001 WHERE COD = 4").toInt(), 20260101);

    // Saved again: only the telephone changed; the name typed differently is
    // not marked and stays as it was everywhere.
    datos.Controles["Telefono"] = "911111111";
    datos.Controles["Nombre"] = "OTRO NOMBRE";
    // The list of changed controls decides what an existing company receives, not a comparison of
    // values. That is why "OTRO NOMBRE", which is not in it, reaches no table.
    datos.CamposModificados = {"Telefono"};
    TrasladarDatosEmpresa(*empresa.App, datos, n, e, r);
    EXPECT_EQ(Valor(est, "SELECT TEL FROM EST006 WHERE COD = 3").toString(), "911111111");
    EXPECT_EQ(Valor(rec, "SELECT TEL FROM REC001 WHERE COD = 4").toString(), "911111111");
    EXPECT_EQ(Valor(est, "SELECT NOMCOM FROM EST006 WHERE COD = 3").toString(), "EMPRESA, S.L.");
    EXPECT_EQ(Valor(rec, "SELECT FIS FROM REC001 WHERE COD = 4").toString(), "EMPRESA, S.L.");
    EXPECT_EQ(Valor(nom, "SELECT NOM FROM NOM009 WHERE COD = 7").toString(), "EMPRESA, S.L.");
}

// A company whose name holds the list separator: every family program's
// file takes the name whole and every later field as given.
TEST_P(EmpresasFamilia, UnNombreConSeparadorLlegaEnteroATodas) {
    // ÿ is the separator S itself. Cut at it, the name would arrive as "Ma" and each later field
    // would be one place off.
    const QString nombre = QString::fromUtf8("Maÿor SL");
    datos.Controles["Nombre"] = nombre;
    datos.Controles["NombreComercial"] = QString::fromUtf8("Comercial ÿ");
    EnlaceEmpresa n{"NOM1", 7}, e{"EST1", 3}, r{"REC1", 4};
    TrasladarDatosEmpresa(*empresa.App, datos, n, e, r);
    EXPECT_EQ(Valor(nom, "SELECT NOM FROM NOM009 WHERE COD = 7").toString().trimmed(), nombre);
    EXPECT_EQ(Valor(est, "SELECT NOMCOM FROM EST006 WHERE COD = 3").toString().trimmed(), nombre);
    // These fields come after the name, so they are the ones that would shift if it were split.
    EXPECT_EQ(Valor(est, "SELECT DIRVIA FROM EST006 WHERE COD = 3").toString().trimmed(), "CL");
    EXPECT_EQ(Valor(est, "SELECT POS FROM EST006 WHERE COD = 3").toInt(), 28001);
    EXPECT_EQ(Valor(est, "SELECT COM FROM EST006 WHERE COD = 3").toString().trimmed(), QString::fromUtf8("Comercial ÿ"));
    EXPECT_EQ(Valor(est, "SELECT TIPEMP FROM EST006 WHERE COD = 3").toInt(), 2);
    EXPECT_EQ(Valor(rec, "SELECT FIS FROM REC001 WHERE COD = 4").toString().trimmed(), nombre);
    // The commercial name has a separator too, at its end, where a split would add an empty field.
    EXPECT_EQ(Valor(rec, "SELECT NOM FROM REC001 WHERE COD = 4").toString().trimmed(), QString::fromUtf8("Comercial ÿ"));
    EXPECT_EQ(Valor(rec, "SELECT DIR FROM REC001 WHERE COD = 4").toString().trimmed(), "CL MAYOR, 5");
    EXPECT_EQ(Valor(rec, "SELECT FEC FROM REC001 WHERE COD = 4").toInt(), 20260101);
}

// A company record that a family application refuses stops the carrying
// with its reason instead of leaving that application without the company.
TEST_P(EmpresasFamilia, UnaEmpresaRechazadaSeAvisa) {
    // The rejection is produced by the database itself, with a trigger in each engine's own
    // syntax.
    if (GetParam() == test::MotorPrueba::Escritorio)
        rec->Ejecutar("CREATE TRIGGER RECHAZO BEFORE INSERT ON REC001 BEGIN SELECT RAISE(ABORT, 'rechazada'); END");
    else {
        // Firebird raises named exceptions, so this one has to exist before the trigger that uses
        // it.
        rec->Ejecutar("CREATE EXCEPTION E_RECHAZO 'rechazada'");
        rec->Ejecutar("CREATE TRIGGER RECHAZO FOR REC001 BEFORE INSERT AS BEGIN EXCEPTION E_RECHAZO; END");
    }
    try {
        EnlaceEmpresa n{"NOM1", 7}, e{"EST1", 3}, r{"REC1", 4};
        TrasladarDatosEmpresa(*empresa.App, datos, n, e, r);
        // Reached when nothing was thrown; without it the test would pass on a silent rejection.
        ADD_FAILURE() << "no se avisó del rechazo";
    } catch (const db::ErrorBD& e) {
        // The message names the company code and the file: 4 in 5001, which is table 1 of
        // application 5.
        EXPECT_EQ(e.Mensaje(), "No se han podido grabar los datos de la empresa 4 en el fichero 5001");
    }
    EXPECT_EQ(Valor(rec, "SELECT COUNT(*) FROM REC001").toInt(), 0);
}

// One reason per application: no database name for the first, company code 0 for the second, and
// the third marked as not present.
TEST_P(EmpresasFamilia, UnaAplicacionSinBaseSinCodigoOCerradaNoRecibeNada) {
    empresa.App->ExisteAplicacion[5] = false;
    EnlaceEmpresa n{"", 7}, e{"EST1", 0}, r{"REC1", 4};
    TrasladarDatosEmpresa(*empresa.App, datos, n, e, r);
    // The tables exist and are empty, so any row at all would be something written against the
    // rule.
    EXPECT_EQ(Valor(nom, "SELECT COUNT(*) FROM NOM009").toInt(), 0);
    EXPECT_EQ(Valor(est, "SELECT COUNT(*) FROM EST006").toInt(), 0);
    EXPECT_EQ(Valor(est, "SELECT COUNT(*) FROM EST002").toInt(), 0);
    EXPECT_EQ(Valor(rec, "SELECT COUNT(*) FROM REC001").toInt(), 0);
}

// "+" proposed code 1 in every application; before the save each family
// program stores a company of its own under 1, on a connection of its own.
// Theirs read back as they wrote them; this firm's goes under the next free
// code, which the link then holds.
TEST_P(EmpresasFamilia, UnaEmpresaNuevaNoPisaLaQueOtroProgramaGraboConSuCodigo) {
    // The third value marks the company as new. The links are not constant, since the codes
    // finally used are written back into them.
    EnlaceEmpresa n{"NOM1", 1, true}, e{"EST1", 1, true}, r{"REC1", 1, true};
    // A separate connection acts as the other program, so its row gets there without the tested
    // code knowing.
    empresa.OtroPrograma(nom)->Ejecutar("INSERT INTO NOM009 (COD, NOM, CIF) VALUES (1, 'SU NOMINA', 'A11111111')");
    auto suya = empresa.OtroPrograma(est);
    suya->Ejecutar("INSERT INTO EST006 (COD, NIF, NOMCOM, TEL) VALUES (1, 'A11111111', 'ESTIMACIONES PROPIA', '900')");
    suya->Ejecutar("INSERT INTO EST002 (COD, ACT, TIP, NOM) VALUES (1, 1, 3, 'SU ACTIVIDAD')");
    empresa.OtroPrograma(rec)->Ejecutar("INSERT INTO REC001 (COD, NIF, FIS) VALUES (1, 'A11111111', 'SU DESPACHO')");
    TrasladarDatosEmpresa(*empresa.App, datos, n, e, r);
    // Code 1 was taken in each of the three, so each link moves to 2.
    EXPECT_EQ(n.Codigo, 2);
    EXPECT_EQ(e.Codigo, 2);
    EXPECT_EQ(r.Codigo, 2);
    // Each query runs twice, with code 1 for the other program's row and 2 for this one's.
    // COALESCE is needed because joining text with a null gives null. The expected "EMPRESA,
    // S.L.|" ends empty because the payroll record takes no NIF.
    const struct {
        std::shared_ptr<db::TConexion>& c;
        const char *consulta, *suyo, *nuestro;
    } casos[] = {
        {nom, "SELECT NOM || '|' || COALESCE(CIF, '') FROM NOM009 WHERE COD = %1", "SU NOMINA|A11111111", "EMPRESA, S.L.|"},
        {est, "SELECT NIF || '|' || NOMCOM || '|' || TEL FROM EST006 WHERE COD = %1", "A11111111|ESTIMACIONES PROPIA|900",
         "B12345678|EMPRESA, S.L.|910000000"},
        {est, "SELECT TIP || '|' || NOM FROM EST002 WHERE COD = %1 AND ACT = 1", "3|SU ACTIVIDAD", "2|COMERCIO"},
        {rec, "SELECT NIF || '|' || FIS FROM REC001 WHERE COD = %1", "A11111111|SU DESPACHO", "B12345678|EMPRESA, S.L."},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Valor(c.c, QString::fromLatin1(c.consulta).arg(1)).toString(), c.suyo) << c.consulta;
        EXPECT_EQ(Valor(c.c, QString::fromLatin1(c.consulta).arg(2)).toString(), c.nuestro) << c.consulta;
    }
}

// The proposal and the check on a typed code work with the file number and need no connection from
// the caller.
TEST_P(EmpresasFamilia, ElMasProponeElSiguienteYElCodigoDebeSerDelMismoNIF) {
    EXPECT_EQ(CodigoNuevaEmpresa(1009), 1);  // empty company file
    nom->Ejecutar("INSERT INTO NOM009 (COD, NOM, CIF) VALUES (4, 'OTRA', 'A11111111')");
    nom->Ejecutar("INSERT INTO NOM009 (COD, NOM, CIF) VALUES (9, 'ESTA', 'B12345678')");
    // One more than the highest code: with 4 and 9 present it is 10. The free codes in between are
    // not reused.
    EXPECT_EQ(CodigoNuevaEmpresa(1009), 10);
    // Code 9 belongs to the same NIF and can be linked; code 4 belongs to another and cannot.
    EXPECT_TRUE(CodigoEmpresaAsignable(1009, 9, "B12345678"));
    EXPECT_FALSE(CodigoEmpresaAsignable(1009, 4, "B12345678"));
    EXPECT_TRUE(CodigoEmpresaAsignable(1009, 5, "B12345678"));  // created there on saving
}

INSTANTIATE_TEST_SUITE_P(Motores, EmpresasFamilia,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

// Empty parts leave neither a space nor a comma behind: without the street type the address starts
// at "MAYOR", and the comma stands just before the number.
TEST(VentanaEmpresas, DireccionPanelesYCamposCambiados) {
    EXPECT_EQ(DireccionEmpresa("CL", "MAYOR", "5", "", "2", "B"), "CL MAYOR, 5 2 B");
    EXPECT_EQ(DireccionEmpresa("", "MAYOR", "5", "A", "", ""), "MAYOR, 5 A");
    // Asked for in the order VKTIMP, VKTEST, VKTNOM, the panels come back in an order of their own
    // with VKTNOM first.
    const auto p = PanelesAplicaciones({"VKTIMP", "VKTEST", "VKTNOM"});
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].Aplicacion, "VKTNOM");
    EXPECT_EQ(p[1].Aplicacion, "VKTEST");
    EXPECT_EQ(p[1].Izquierda, 282);
    EXPECT_EQ(p[2].Aplicacion, "VKTIMP");
    EXPECT_EQ(p[2].Izquierda, 555);
    EXPECT_TRUE(PanelesAplicaciones({}).empty());
    QStringList m;
    // A control changed twice is listed once, in the place of its first change. Names are compared
    // with their case, so "telefono" is a second entry.
    for (const char* c : {"Telefono", "Postal", "Telefono", "telefono"}) MarcarModificado(m, c);
    EXPECT_EQ(m, (QStringList{"Telefono", "Postal", "telefono"}));
}

TEST(TipoEmpresa, SeConvierteParaLasEstimaciones) {
    // The position in the list is not the value stored: 4 becomes 2 and 5 becomes 1. Positions
    // without an equivalent, and -1 for nothing selected, give 0.
    const std::vector<std::pair<int, int>> casos{{0, 0}, {4, 2}, {5, 1}, {6, 4}, {7, 5}, {8, 0}, {-1, 0}};
    for (const auto& [indice, valor] : casos) EXPECT_EQ(TipoEmpresaEstimaciones(indice), valor) << indice;
    DatosEmpresaComun d;
    d.Controles = {{"Telefono", "9"}, {"TipoVIA", "AV"}, {"Postal", "08001"}};
    // Marked in another order than the table's, and Telefono twice, to show that neither reaches
    // the result.
    d.CamposModificados = {"Postal", "TipoVIA", "Telefono", "Telefono"};
    const auto [campos, valores] = CamposEmpresaFamilia(41006, d, true);
    EXPECT_EQ(campos, "DIRVIA,POS,TEL");  // in the order of the table, each once
    // The values run parallel to the column names. The postcode is still text, so "08001" keeps
    // its leading zero.
    EXPECT_EQ(valores, (QStringList{"AV", "08001", "9"}));
    // With nothing marked there is no column to write, and the list is empty.
    EXPECT_EQ(CamposEmpresaFamilia(5001, DatosEmpresaComun{}, true).first, "");
}

}  // namespace
