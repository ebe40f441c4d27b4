// The start of the program on real installations in temporary folders: the
// number of company databases, the sign-in and the chooser driven by keys,
// the one-shot data conversions and their markers, the steps that fail, the
// options switched off, the user's restrictions, the form factory with the
// zones window, the password prompt, and screenshots for review.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <set>

#include "app/Aplicacion.h"
#include "app/Usuarios.h"
#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "recordbar/Barra.h"
#include "data/Configuracion.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "platform/db/Conexion.h"
#include "platform/os/Rutas.h"
#include "platform/security/ClaveSegura.h"
#include "platform/ui/Avisos.h"
#include "shell/FabricaFormularios.h"
#include "shell/InstalacionPrueba.h"
#include "shell/TF00.h"
#include "shell/TF01.h"
#include "shell/VentanasEntrada.h"

using namespace vkt;
using test::Empresa;

namespace {

// Separator of the fields in a record text and of the parts in a compound key; Unir puts it
// between them.
const QChar S(0x00FF);

// Today as a number in the form yyyyMMdd, for example 20240215, the way the tables keep dates;
// larger means later.
int Hoy() { return QDate::currentDate().toString("yyyyMMdd").toInt(); }

// Builds a record or a compound key: {"2024", "A", "2"} names one invoice. An empty text still
// holds its place, so the fields after it do not move.
QString Unir(const QStringList& l) { return l.join(S); }

// Unlike a fixture that starts the program itself, this one leaves it to the test: Instalar writes
// the installation and Arrancar may then run several times on it. What one start or the test
// stores is what the next start finds.
class Inicio : public testing::Test {
protected:
    void SetUp() override {
        ui::OlvidarTerminacion();
        ui::EstablecerServicioAvisos(&avisos);
        // The start-up hooks are shared by the whole process. They are reset here and again in
        // TearDown, so a hook set by one test does not reach another.
        ServiciosDeArranque() = ServiciosArranque();
        RegistrarFormulariosShell();
    }
    void TearDown() override {
        // The form is destroyed before the notice service is taken away, and the service before
        // the recorder it points to.
        principal.reset();
        ServiciosDeArranque() = ServiciosArranque();
        ui::EstablecerServicioAvisos(nullptr);
        ui::OlvidarTerminacion();
    }
    void Instalar(int tipoBD, const QStringList& empresas) {
        test::PrepararInstalacion(carpeta.Ruta(), tipoBD, empresas);
    }
    // A new main form; `antes` may set hooks before its start. The exit code
    // of the start.
    int Arrancar(const std::function<void(TAplicacion&)>& antes = {}) {
        // The old form goes before the new one is created, so two programs are not open on the
        // same databases at once.
        principal.reset();
        // A start that failed leaves its request to end the program behind; it must not affect
        // this one.
        ui::OlvidarTerminacion();
        principal = std::make_unique<TF00>();
        // The application belongs to the form, so hooks on it can be set only once the form exists
        // and have to be set again for each start.
        if (antes) antes(App());
        return principal->Arrancar();
    }
    // Needs a form created by Arrancar. A reference kept from here is no longer valid after the
    // next Arrancar.
    TAplicacion& App() { return *principal->Aplicacion1(); }
    std::shared_ptr<db::TConexion> BaseEmpresa() {
        // Types ending in 1 (1 and 11) are desktop databases and get a new connection to the data
        // folder; for the others the application's own connection is returned.
        if (App().TipoBD % 10 == 1) return db::TConexion::Escritorio(os::RutaReal(App().RutaDatos));
        return App().BasedeDatosIB;
    }
    QVariant Valor(int fichero, const QVariantList& clave, const QString& campo) {
        // LeerRegistro finds the record and LeerCampoFichero then takes one field of it, so the
        // order counts. A missing record gives the text "ninguno", which toInt would turn into 0;
        // absence is therefore checked as text.
        if (!LeerRegistro(fichero, clave)) return QVariant("ninguno");
        QVariant v;
        LeerCampoFichero(fichero, campo, v);
        return v;
    }
    QString Mensajes() const { return avisos.Textos.join("\n"); }

    // The folder is declared first and so is destroyed last, after the recorder and the main form.
    test::CarpetaTemporal carpeta;
    test::AvisosGrabados avisos;
    std::unique_ptr<TF00> principal;
};

// ---------------------------------------------------------------------------
// Company databases: none ends, one starts, two or more show the chooser

struct CasoBases {
    // Becomes part of the test's name, where just letters, digits and underscores are allowed.
    const char* nombre;
    QStringList empresas;
    int codigo;          // exit code of the start
    QString abierta;     // the database opened
    QString mensaje;     // a message that must be shown
};

// Adds the table of cases to the common fixture, whose helpers remain available.
class BasesDeDatos : public Inicio, public testing::WithParamInterface<CasoBases> {};

TEST_P(BasesDeDatos, TerminaEmpiezaOEligeSegunLasBasesDelPrograma) {
    const CasoBases& c = GetParam();
    Instalar(1, c.empresas);
    int elecciones = 0;
    // Counts the installed companies, the inactive one included: the third case has three lines
    // but just two rows in the chooser.
    const bool varias = c.empresas.size() > 1;
    if (varias) {
        // The real chooser: the inactive company is not listed; Down, Enter.
        test::CuandoAparezca<TVentanaBD>([&](TVentanaBD& v) {
            // The real window and the hook below add to the same counter, so one check covers
            // both: one choice with several databases, none otherwise.
            ++elecciones;
            EXPECT_EQ(v.windowTitle(), "Selección de Empresa");
            // The number of rows is asserted first, because asking for the item of a missing row
            // gives a null pointer.
            ASSERT_EQ(v.TablaBD->rowCount(), 2);
            EXPECT_EQ(v.TablaBD->item(0, 0)->text(), "EMP1");
            EXPECT_EQ(v.TablaBD->item(1, 0)->text(), "EMP2");
            // The first row is current when the window opens, so one Down reaches EMP2, the
            // database the case expects.
            QTest::keyClick(v.TablaBD, Qt::Key_Down);
            QTest::keyClick(v.TablaBD, Qt::Key_Return);
        });
    }
    const int codigo = Arrancar([&](TAplicacion& a) {
        // With one database or none nobody should be asked. The hook would count the question and
        // answer it, so a wrong question fails the test instead of blocking it.
        if (!varias) a.Servicios.FormularioBD = [&] { ++elecciones; return QString("EMP1"); };
    });
    EXPECT_EQ(codigo, c.codigo) << Mensajes().toStdString();
    EXPECT_EQ(elecciones, varias ? 1 : 0);
    // A case without an expected database must end with none open.
    EXPECT_EQ(App().YaAbierta, !c.abierta.isEmpty());
    if (!c.abierta.isEmpty()) {
        EXPECT_EQ(App().BDatos, c.abierta);
    }
    if (!c.mensaje.isEmpty()) {
        EXPECT_TRUE(avisos.Textos.contains(c.mensaje)) << Mensajes().toStdString();
    }
    // OnCrear is what opens the windows of the options; it is set after a good start and stays
    // empty after a failed one.
    EXPECT_EQ(bool(App().OnCrear), codigo == 0);
}

// The "*" in the fourth argument of Empresa makes a company inactive. With no company the start
// ends with code 1 and a message.
INSTANTIATE_TEST_SUITE_P(
    Casos, BasesDeDatos,
    testing::Values(CasoBases{"Ninguna", {}, 1, "", "El usuario no tiene acceso a ninguna Base de datos"},
                    CasoBases{"Una", {"BDEMP1=" + Empresa("UNICA")}, 0, "EMP1", ""},
                    CasoBases{"Dos",
                              {"BDEMP1=" + Empresa("PRIMERA"), "BDEMP2=" + Empresa("SEGUNDA"),
                               "BDEMP3=" + Empresa("CERRADA", "", "*", "*")},
                              0, "EMP2", ""}),
    [](const testing::TestParamInfo<CasoBases>& i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------------------
// The chooser's keys: order column, type-ahead with its pause, caption

TEST_F(Inicio, ElSelectorOrdenaBuscaAlTeclearYEmpiezaDeNuevoTrasUnaPausa) {
    Instalar(1, {"BDEMP1=" + Empresa("OTRA"), "BDEMP2=" + Empresa("SALINAS", "", "*", "", "B1"),
                 "BDEMP3=" + Empresa("SAN PEDRO"), "BDEMP4=" + Empresa("SANTOS", "", "*", "*"),
                 "BDEMP5=" + Empresa("ARCOS")});
    // The hook answers the start's own question; the window under test is created by hand further
    // down.
    ASSERT_EQ(Arrancar([](TAplicacion& a) { a.Servicios.FormularioBD = [] { return QString("EMP1"); }; }), 0)
        << Mensajes().toStdString();
    App().NumeroUsuario = 3;
    TVentanaBD v(App());
    EXPECT_EQ(v.windowTitle(), "Selección de Empresa. Usuario 3");
    // The rows are ARCOS, OTRA, SALINAS and SAN PEDRO once ordered by name, which the searches
    // below depend on.
    EXPECT_EQ(v.TablaBD->rowCount(), 4);  // SANTOS is inactive
    auto actual = [&](int col) { return v.TablaBD->item(v.TablaBD->currentRow(), col)->text(); };

    v.Barra1Funcion(41);  // nothing before the first column
    EXPECT_EQ(v.ColumnaOrden(), "DAT");
    // Function 42 moves the order to the next column and 41 to the previous one; at either end
    // they change nothing.
    v.Barra1Funcion(42);
    EXPECT_EQ(v.ColumnaOrden(), "EMP");
    // Typing searches the column that gives the order, here the company name, without regard to
    // case.
    QTest::keyClicks(v.TablaBD, "sa");
    EXPECT_EQ(actual(1), "SALINAS");
    // The letter joins the "sa" already typed: "san" passes over SALINAS and stops at SAN PEDRO.
    QTest::keyClicks(v.TablaBD, "n");
    EXPECT_EQ(actual(1), "SAN PEDRO");
    QTest::qWait(1200);  // the pause empties the typed text
    // Without the pause the text would be "sana", which fits no company; alone, "a" finds ARCOS.
    QTest::keyClicks(v.TablaBD, "a");
    EXPECT_EQ(actual(1), "ARCOS");
    // The last visible column is the province: no further column.
    for (int i = 0; i < 5; ++i) v.Barra1Funcion(42);
    EXPECT_EQ(v.ColumnaOrden(), "PRO");
    v.Barra1Funcion(41);
    EXPECT_EQ(v.ColumnaOrden(), "POB");
    // Function 34 goes to the last row, 31 to the first and 44 to the next one.
    v.Barra1Funcion(34);
    EXPECT_EQ(v.TablaBD->currentRow(), 3);
    v.Barra1Funcion(31);
    EXPECT_EQ(v.TablaBD->currentRow(), 0);
    v.Barra1Funcion(44);
    QTest::keyClick(v.TablaBD, Qt::Key_Return);
    // Return hands over the code in the first column of the current row, row 1 after the last
    // move.
    EXPECT_EQ(v.BDLeida, v.TablaBD->item(1, 0)->text());
    EXPECT_EQ(v.result(), QDialog::Accepted);
}

// ---------------------------------------------------------------------------
// Sign-in driven by keys

struct Usuario {
    // The password is held here in plain text and is encrypted when the record is inserted. `cad`
    // is the expiry date as yyyyMMdd, or 0 for none.
    int cod;
    QString nom, clave;
    int cad;
};

struct CasoEntrada {
    const char* nombre;
    // Two different situations: without a value there is no administrator record at all, while an
    // empty text is an administrator with an empty password.
    std::optional<QString> administrador;  // the administrator's password ("" none)
    int diasValidez;
    std::vector<Usuario> usuarios;
    // What the user does in the window. It also receives the recorder, so that a script can check
    // the notices halfway.
    std::function<void(TVentanaUsuario&, test::AvisosGrabados&)> guion;  // empty: no window expected
    int usuario;                                                        // -1: refused
    QStringList mensajes;                                               // shown, in this order
};

class Entrada : public Inicio, public testing::WithParamInterface<CasoEntrada> {};

// The keys go straight to the given field, so the focus does not matter; Return then accepts what
// was typed.
void Teclear(QLineEdit* campo, const QString& texto) {
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
}

// Starts twice: the first start, with no users yet, leaves a database into which the case's users
// are put, and the second is the one that has to identify someone.
TEST_P(Entrada, IdentificaAlAdministradorOAlUsuario) {
    const CasoEntrada& c = GetParam();
    Instalar(1, {"BDEMP1=" + Empresa("UNICA")});
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();  // nobody yet: free entry
    // No record is written when the case has no administrator; that absence is itself being
    // tested.
    if (c.administrador) {
        ASSERT_TRUE(InsertarRegistro(FicheroAdministrador, Unir({"1", "ADMINISTRADOR", security::CifrarClave(*c.administrador),
                                                                 QString::number(c.diasValidez)})));
    }
    for (const Usuario& u : c.usuarios)
        ASSERT_TRUE(InsertarRegistro(FicheroUsuarios, Unir({QString::number(u.cod), u.nom, security::CifrarClave(u.clave),
                                                            "", "", QString::number(u.cad), "0"})));
    // The last check compares the whole list in order, so the notices of the first start must not
    // be in it.
    avisos.Textos.clear();
    int ventanas = 0;
    // Without a script nothing is waiting for the window, and the count of 0 checked below
    // confirms that none appeared.
    if (c.guion) {
        test::CuandoAparezca<TVentanaUsuario>([&](TVentanaUsuario& v) {
            ++ventanas;
            c.guion(v, avisos);
        });
    }
    const int codigo = Arrancar();
    EXPECT_EQ(ventanas, c.guion ? 1 : 0);
    // A refused sign-in ends the start with code 1.
    EXPECT_EQ(codigo, c.usuario < 0 ? 1 : 0) << Mensajes().toStdString();
    if (c.usuario >= 0) {
        EXPECT_EQ(App().NumeroUsuario, c.usuario);
    }
    EXPECT_EQ(avisos.Textos, c.mensajes);
}

// With two users the window cannot propose one, so the script has to type the code. Their expiry
// lies far in the future, so no change of password interferes.
const std::vector<Usuario> kDosUsuarios = {{3, "PEPE", "P3", 99991231}, {4, "ANA", "P4", 99991231}};

INSTANTIATE_TEST_SUITE_P(
    Casos, Entrada,
    testing::Values(
        CasoEntrada{"AdministradorConClave", QString("ROOT"), 0, kDosUsuarios,
                    [](TVentanaUsuario& v, test::AvisosGrabados&) {
                        // The box switches the window to the administrator. With an empty password
                        // the click alone is enough to enter, as the next case shows.
                        v.CheckAdministrador->click();
                        Teclear(v.ContrasenaAdministrador, "ROOT");
                    },
                    0, {"Se va a acceder como Administrador del Sistema"}},
        CasoEntrada{"AdministradorSinClave", QString(""), 0, kDosUsuarios,
                    [](TVentanaUsuario& v, test::AvisosGrabados&) { v.CheckAdministrador->click(); }, 0,
                    {"Se va a acceder como Administrador del Sistema"}},
        CasoEntrada{"UnicoUsuarioSinClaveSinVentana", std::nullopt, 0, {{3, "PEPE", "", 0}}, nullptr, 3, {}},
        CasoEntrada{"UnicoUsuarioConClavePropuesto", std::nullopt, 0, {{3, "PEPE", "P3", 0}},
                    [](TVentanaUsuario& v, test::AvisosGrabados&) {
                        // With a single user the window fills in the code by itself and waits for
                        // the password.
                        EXPECT_EQ(v.CampoUsuario->text(), "3");
                        // There is no administrator record, so that half of the window is
                        // disabled.
                        EXPECT_FALSE(v.PanelAdministrador->isEnabled());
                        Teclear(v.ContrasenaUsuario, "P3");
                    },
                    3, {"Se va a acceder como usuario 3. PEPE"}},
        CasoEntrada{"ClaveErroneaYReintento", QString("ROOT"), 0, kDosUsuarios,
                    [](TVentanaUsuario& v, test::AvisosGrabados& avisos) {
                        // P3 is a valid password, but of user 3. Refusing it for user 4 shows that
                        // it is compared with the record of the user typed.
                        Teclear(v.CampoUsuario, "4");
                        Teclear(v.ContrasenaUsuario, "P3");
                        // A wrong password does not close the window; it empties the field for
                        // another try.
                        EXPECT_TRUE(v.isVisible());
                        EXPECT_EQ(v.ContrasenaUsuario->text(), "");
                        EXPECT_EQ(avisos.Textos, QStringList{"Contraseña incorrecta"});
                        Teclear(v.ContrasenaUsuario, "P4");
                    },
                    4, {"Contraseña incorrecta", "Se va a acceder como usuario 4. ANA"}},
        CasoEntrada{"UsuarioQueNoExisteNoEntra", QString("ROOT"), 0, kDosUsuarios,
                    [](TVentanaUsuario& v, test::AvisosGrabados&) {
                        // An unknown code is cleared from the field and the window stays open, so
                        // the case has to leave with Escape.
                        Teclear(v.CampoUsuario, "9");
                        EXPECT_EQ(v.CampoUsuario->text(), "");
                        EXPECT_TRUE(v.isVisible());
                        QTest::keyClick(&v, Qt::Key_Escape);
                    },
                    -1, {"La clave de acceso no es correcta / No se permite el acceso"}},
        CasoEntrada{"EscapeNoPermiteElAcceso", QString("ROOT"), 0, kDosUsuarios,
                    [](TVentanaUsuario& v, test::AvisosGrabados&) { QTest::keyClick(&v, Qt::Key_Escape); }, -1,
                    {"La clave de acceso no es correcta / No se permite el acceso"}},
        CasoEntrada{"SinCaducidadNoPideCambio", QString("ROOT"), 0, {{3, "PEPE", "P3", 0}, {4, "ANA", "P4", 0}},
                    [](TVentanaUsuario& v, test::AvisosGrabados&) {
                        // Expiry 0 together with 0 days of validity means that passwords do not
                        // expire. With 30 days, the same 0 forces a change in the test that
                        // follows.
                        Teclear(v.CampoUsuario, "3");
                        Teclear(v.ContrasenaUsuario, "P3");
                    },
                    3, {"Se va a acceder como usuario 3. PEPE"}}),
    [](const testing::TestParamInfo<CasoEntrada>& i) { return std::string(i.param.nombre); });

TEST_F(Inicio, UnaClaveCaducadaObligaACambiarlaYNuncaAceptaUnaVacia) {
    Instalar(1, {"BDEMP1=" + Empresa("UNICA")});
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    // The last field is the number of days a password lasts; it makes the expiry dates of the
    // users count.
    ASSERT_TRUE(InsertarRegistro(FicheroAdministrador, Unir({"1", "ADMINISTRADOR", security::CifrarClave("ROOT"), "30"})));
    for (int cod : {3, 4})  // 3 has never changed it; 4's expired yesterday
        ASSERT_TRUE(InsertarRegistro(FicheroUsuarios,
                                     Unir({QString::number(cod), "PEPE", security::CifrarClave("P3"), "", "",
                                           cod == 3 ? "0" : QDate::currentDate().addDays(-1).toString("yyyyMMdd"), "0"})));
    for (int cod : {3, 4}) {
        avisos.Textos.clear();
        // The script is set again for each user, just before the start that opens the window. It
        // reads `cod` by reference, which works because that start runs within the same turn of
        // the loop.
        test::CuandoAparezca<TVentanaUsuario>([&](TVentanaUsuario& v) {
            Teclear(v.CampoUsuario, QString::number(cod));
            Teclear(v.ContrasenaUsuario, "P3");
            // The password was right, but instead of entering the user is shown the panel to
            // change it.
            ASSERT_TRUE(v.PanelCambioClave->isVisible());
            // Repeated wrongly, then an empty one: both refused, nothing stored.
            QTest::keyClicks(v.NuevaContrasena, "NUEVA");
            Teclear(v.RepetirContrasena, "OTRA");
            // After two different texts the new password is emptied too, so both fields have to be
            // typed again.
            EXPECT_EQ(v.NuevaContrasena->text(), "");
            QTest::keyClicks(v.RepetirContrasena, "X");
            // Typing a letter and removing it leaves a field that was edited but is empty;
            // together with the emptied first field this is an empty password typed twice.
            QTest::keyClick(v.RepetirContrasena, Qt::Key_Backspace);
            QTest::keyClick(v.RepetirContrasena, Qt::Key_Return);
            EXPECT_TRUE(v.isVisible());
            // Reads the database while the window is still open: after two refusals the old
            // password must remain valid.
            EXPECT_TRUE(security::ComprobarClave("P3", Valor(FicheroUsuarios, {cod}, "CLA").toString()));
            QTest::keyClicks(v.NuevaContrasena, "NUEVA");
            Teclear(v.RepetirContrasena, "NUEVA");
        });
        ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
        EXPECT_EQ(App().NumeroUsuario, cod);
        EXPECT_EQ(avisos.Textos, (QStringList{"No se ha repetido la misma contraseña / Vuelva a intentarlo",
                                              "La nueva contraseña no puede estar vacía / Vuelva a intentarlo",
                                              "Se va a acceder como usuario " + QString::number(cod) + ". PEPE"}));
        const QString clave = Valor(FicheroUsuarios, {cod}, "CLA").toString();
        // The new password has to be stored encrypted, which is checked apart from whether it
        // matches.
        EXPECT_TRUE(security::EsClaveCifrada(clave));
        EXPECT_TRUE(security::ComprobarClave("NUEVA", clave));
        // The new expiry runs from today with the administrator's 30 days, so the next start does
        // not ask again.
        EXPECT_EQ(Valor(FicheroUsuarios, {cod}, "CAD").toInt(), FechaCaducidad(Hoy(), 30));
        // CAM receives the date of the change, which for user 3 was 0 until now.
        EXPECT_EQ(Valor(FicheroUsuarios, {cod}, "CAM").toInt(), Hoy());
    }
}

// Every wrong password is a refused entry (type 2) of the access log with
// the number typed (1000 the administrator) and no database; from the fifth
// in a row of the same user the window makes the next try wait.
TEST_F(Inicio, LasEntradasRechazadasQuedanEnElRegistroYLaQuintaHaceEsperar) {
    Instalar(1, {"BDEMP1=" + Empresa("UNICA")});
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    ASSERT_TRUE(InsertarRegistro(FicheroAdministrador, Unir({"1", "ADMINISTRADOR", security::CifrarClave("ROOT"), "0"})));
    for (int cod : {3, 4})
        ASSERT_TRUE(InsertarRegistro(FicheroUsuarios, Unir({QString::number(cod), "PEPE", security::CifrarClave("P3"),
                                                            "", "", "99991231", "0"})));
    avisos.Textos.clear();
    test::CuandoAparezca<TVentanaUsuario>([&](TVentanaUsuario& v) {
        // Shortens the wait so that the test does not have to sit through the normal one.
        v.EsperaRechazos = 300;
        v.CheckAdministrador->click();
        Teclear(v.ContrasenaAdministrador, "MALA");
        v.CheckAdministrador->click();  // back to the user
        Teclear(v.CampoUsuario, "4");
        // The administrator's refusal is not the user's.
        for (int i = 0; i < 4; ++i) {
            // With the administrator's failure the fourth of these is already the fifth refusal in
            // a row. That it causes no wait shows that each user is counted separately.
            Teclear(v.ContrasenaUsuario, "X" + QString::number(i));
            EXPECT_FALSE(v.Esperando()) << i;
        }
        Teclear(v.ContrasenaUsuario, "X4");  // the user's fifth
        EXPECT_TRUE(v.Esperando());
        // During the wait the user's part is disabled, so nothing can be tried, while the window
        // itself stays open.
        EXPECT_FALSE(v.PanelUsuarios->isEnabled());
        EXPECT_TRUE(v.isVisible());
        // Keeps processing events until the wait is over, for at most 3 seconds; a plain sleep
        // would keep the window's timer from running.
        QTRY_VERIFY_WITH_TIMEOUT(!v.Esperando(), 3000);
        EXPECT_TRUE(v.PanelUsuarios->isEnabled());
        Teclear(v.ContrasenaUsuario, "P3");
    });
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    EXPECT_EQ(App().NumeroUsuario, 4);
    QStringList filas;
    auto ds = AbrirConsultaFichero(FicheroRegistroAccesos, "FEC", "USU,BDAT,TIP,APL", "TIP=2");
    // If the query could not be opened the loop is skipped, the list stays empty and the
    // comparison below fails.
    for (; ds && !ds->Eof(); ds->Next())
        filas << ds->Valor("USU").toString() + "|" + ds->Valor("BDAT").toString().trimmed() + "|" +
                     ds->Valor("TIP").toString() + "|" + ds->Valor("APL").toString().trimmed();
    CerrarConsulta(ds);
    // The log is asked for by date and all these rows fall on the same day, so their order is not
    // certain. Sorted as text, "1000" comes before "4".
    filas.sort();
    // One refusal of the administrator and five of user 4. The database is empty because the
    // sign-in takes place before one is opened.
    EXPECT_EQ(filas, (QStringList{"1000||2|VKTGES", "4||2|VKTGES", "4||2|VKTGES", "4||2|VKTGES", "4||2|VKTGES",
                                  "4||2|VKTGES"}));
    // Agrees with the log: six rows and six notices, the one that started the wait included.
    EXPECT_EQ(avisos.Textos.count("Contraseña incorrecta"), 6);
}

// The count lives in the access log: closing the program does not clear it,
// and only a good sign-in does.
TEST_F(Inicio, LaEsperaSigueTrasCerrarElProgramaHastaUnaEntradaBuena) {
    Instalar(1, {"BDEMP1=" + Empresa("UNICA")});
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    ASSERT_TRUE(InsertarRegistro(FicheroAdministrador, Unir({"1", "ADMINISTRADOR", security::CifrarClave("ROOT"), "0"})));
    ASSERT_TRUE(InsertarRegistro(FicheroUsuarios, Unir({"3", "PEPE", security::CifrarClave("P3"), "", "", "99991231", "0"})));
    // Five refused, then the window closed without signing in.
    test::CuandoAparezca<TVentanaUsuario>([&](TVentanaUsuario& v) {
        // Belongs to the window, so each script sets it again for the window it receives.
        v.EsperaRechazos = 300;
        Teclear(v.CampoUsuario, "3");
        for (int i = 0; i < 5; ++i) {
            // A try typed during a wait would not count, so each turn first makes sure that none
            // is running.
            QTRY_VERIFY_WITH_TIMEOUT(!v.Esperando(), 3000);
            Teclear(v.ContrasenaUsuario, "X" + QString::number(i));
        }
        EXPECT_TRUE(v.Esperando());
        // Closes without a sign-in, so nothing clears the five refusals.
        v.reject();
    });
    (void)Arrancar();
    // Started again: the sixth makes the window wait at once; after it, the
    // right password signs in.
    test::CuandoAparezca<TVentanaUsuario>([&](TVentanaUsuario& v) {
        v.EsperaRechazos = 300;
        Teclear(v.CampoUsuario, "3");
        Teclear(v.ContrasenaUsuario, "X5");
        // A single refusal in this new window makes it wait: the first five were read from the log
        // and this is the sixth.
        EXPECT_TRUE(v.Esperando());
        QTRY_VERIFY_WITH_TIMEOUT(!v.Esperando(), 3000);
        Teclear(v.ContrasenaUsuario, "P3");
    });
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    EXPECT_EQ(App().NumeroUsuario, 3);
    // The good sign-in cleared the count: one refusal makes no wait.
    test::CuandoAparezca<TVentanaUsuario>([&](TVentanaUsuario& v) {
        v.EsperaRechazos = 300;
        Teclear(v.CampoUsuario, "3");
        Teclear(v.ContrasenaUsuario, "X6");
        // A count that was still at six would make the window wait here.
        EXPECT_FALSE(v.Esperando());
        Teclear(v.ContrasenaUsuario, "P3");
    });
    // The last start has to succeed as well, so that the script is known to have run to its end.
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
}

// An administrator with a name and no password enters without a notice.
TEST_F(Inicio, ElAdministradorSinContrasenaEntraSinAviso) {
    Instalar(1, {"BDEMP1=" + Empresa("UNICA")});
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    // The password field is left empty, without encrypting an empty text, and there are no other
    // users to choose from.
    ASSERT_TRUE(InsertarRegistro(FicheroAdministrador, Unir({"1", "ADMINISTRADOR", "", "0"})));
    avisos.Textos.clear();
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    // User 0 is the administrator.
    EXPECT_EQ(App().NumeroUsuario, 0);
    EXPECT_EQ(avisos.Textos, QStringList{});
}

TEST(FechaCaducidad, SumaLosDiasPasandoMesesYAnos) {
    struct {
        // 15 February 2024 plus 30 days is 16 March, because that February has 29 days: 14 up to
        // its end and 16 more. In 2023, one day after the 28th is already 1 March. Zero days gives
        // the same date, and a date of 0 stays 0.
        int hoy, dias, caducidad;
    } casos[] = {{20240215, 30, 20240316}, {20231231, 1, 20240101}, {20230228, 1, 20230301},
                 {20240228, 1, 20240229}, {20240215, 0, 20240215}, {0, 5, 0}};
    for (const auto& c : casos) EXPECT_EQ(FechaCaducidad(c.hoy, c.dias), c.caducidad) << c.hoy << "+" << c.dias;
}

// ---------------------------------------------------------------------------
// One-shot conversions, on both kinds of company database

class Conversiones : public Inicio, public testing::WithParamInterface<int> {};

TEST_P(Conversiones, CorrenUnaVezConSuMarcadorYUnFalloCierraElPrograma) {
    Instalar(GetParam(), {"BDEMP1=" + Empresa("UNICA")});
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    // File 16 holds one marker per conversion, 12000 plus its number, with the date it finished in
    // POS. A new database has nothing to convert but still receives them.
    for (int m : {12011, 12012}) EXPECT_EQ(Valor(16, {m}, "POS").toInt(), Hoy()) << m;

    // Till tickets whose lines have no date, and invoices with old keys.
    ASSERT_TRUE(InsertarRegistro(407, Unir({"1", "2024", "A", "7", "20240105"})));
    // The last field is the line's date. These two have 0 and must take the date of their ticket,
    // 20240105; the third, added below with a date of its own, must keep it.
    for (const char* lin : {"1", "2"}) ASSERT_TRUE(InsertarRegistro(408, Unir({"1", "2024", "A", "7", lin, "0", "0"})));
    ASSERT_TRUE(InsertarRegistro(408, Unir({"1", "2024", "A", "7", "3", "0", "20240110"})));
    // Each pair is the old key, stored in CLA340, and the value expected in CLAOP after the
    // conversion; 8 becomes 7 and 20 becomes 23, for example.
    const std::vector<std::pair<int, int>> emitidas = {{3, 3}, {6, 6}, {7, 0}, {8, 7}, {13, 0}, {17, 0}, {20, 23}, {21, 0}};
    // Received invoices follow a table of their own: 7 becomes 6 here, while for issued ones it
    // becomes 0.
    const std::vector<std::pair<int, int>> recibidas = {{2, 2}, {6, 0}, {7, 6}, {8, 7}, {14, 0}, {15, 0}, {16, 0}, {17, 13}};
    // The position plus 1 is the invoice number, which lets the checks find the record of each
    // pair again.
    for (int i = 0; i < int(emitidas.size()); ++i)
        ASSERT_TRUE(InsertarRegistro(19, Unir({"2024", "A", QString::number(i + 1), QString::number(20240301 + i), "0", "99",
                                               QString::number(emitidas[i].first)})));
    for (int i = 0; i < int(recibidas.size()); ++i)
        ASSERT_TRUE(InsertarRegistro(35, Unir({"2024", "B", QString::number(i + 1), "20240401", "0", "99",
                                               QString::number(recibidas[i].first)})));
    // Conversion 11 never finished; conversion 12 was cut short (marker without date).
    BorrarRegistro1(16, 12011);
    // A marker with date 0 counts as unfinished, just like one that is missing, so both
    // conversions must run at the next opening.
    ASSERT_TRUE(ModificarRegistro(16, "12012", "POS", "0"));

    // False means that the opening went through. Opening the company again is enough to run the
    // pending conversions, without a new start.
    ASSERT_FALSE(principal->Aplicacion1Abrir("EMP1")) << Mensajes().toStdString();
    auto fecha = [&](int lin) { return Valor(408, {1, 2024, "A", 7, lin}, "FEC").toInt(); };
    EXPECT_EQ(fecha(1), 20240105);
    EXPECT_EQ(fecha(2), 20240105);
    EXPECT_EQ(fecha(3), 20240110);
    for (int i = 0; i < int(emitidas.size()); ++i)
        EXPECT_EQ(Valor(19, {2024, "A", i + 1}, "CLAOP").toInt(), emitidas[i].second) << "emitida " << emitidas[i].first;
    for (int i = 0; i < int(recibidas.size()); ++i)
        EXPECT_EQ(Valor(35, {2024, "B", i + 1}, "CLAOP").toInt(), recibidas[i].second) << "recibida " << recibidas[i].first;
    for (int m : {12011, 12012}) EXPECT_EQ(Valor(16, {m}, "POS").toInt(), Hoy()) << m;

    // A later start converts nothing again.
    ASSERT_TRUE(ModificarRegistro(408, Unir({"1", "2024", "A", "7", "1"}), "FEC", "0"));
    // Puts back something a second run would change: invoice 2 had 6 in CLAOP, and with CLA340 at
    // 9 a new conversion could give another value.
    ASSERT_TRUE(ModificarRegistro(19, Unir({"2024", "A", "2"}), "CLA340", "9"));
    ASSERT_FALSE(principal->Aplicacion1Abrir("EMP1")) << Mensajes().toStdString();
    // The date cleared above stays at 0, which shows that the dated marker kept the conversion
    // from running.
    EXPECT_EQ(fecha(1), 0);
    EXPECT_EQ(Valor(19, {2024, "A", 2}, "CLAOP").toInt(), 6);

    // A conversion that fails removes its marker and ends the program.
    BorrarRegistro1(16, 12012);
    const QString tabla = App().NombreTabla(35);
    // Takes away the column the conversion reads, so that conversion 12 fails inside the database.
    // Each engine has its own syntax for it.
    BaseEmpresa()->Ejecutar(GetParam() == 1 ? "ALTER TABLE " + tabla + " DROP COLUMN CLA340"
                                            : "ALTER TABLE " + tabla + " DROP CLA340");
    avisos.Textos.clear();
    EXPECT_EQ(Arrancar(), 1);
    EXPECT_TRUE(principal->FalloArranque());
    EXPECT_TRUE(ui::TerminacionSolicitada());
    // The size is asserted because both notices are then read by index.
    ASSERT_EQ(avisos.Textos.size(), 2) << Mensajes().toStdString();
    EXPECT_TRUE(avisos.Textos[0].startsWith("Error en proceso: Procesando 12")) << Mensajes().toStdString();
    EXPECT_EQ(avisos.Textos[1], "La Aplicación se cerrará");
    EXPECT_FALSE(App().OnCrear);  // no option opens anything
    // With the marker gone the conversion is tried again at a later start. That of conversion 11,
    // which did not fail, keeps its date.
    EXPECT_EQ(Valor(16, {12012}, "POS").toString(), "ninguno");
    EXPECT_EQ(Valor(16, {12011}, "POS").toInt(), Hoy());
}

// The lots of purchase delivery-note lines, kept one per line by an older
// version, are keyed by line and lot once: every row stays, and a line then
// takes a second lot.
TEST_P(Conversiones, LosLotesDeComprasPasanAClavePorLineaYLote) {
    Instalar(GetParam(), {"BDEMP1=" + Empresa("UNICA")});
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    EXPECT_EQ(Valor(16, {12013}, "POS").toInt(), Hoy());
    const QString tabla = App().NombreTabla(112);
    {
        // The block lets go of the connection before the company is opened again, when the
        // conversion has to rebuild this same table.
        const std::shared_ptr<db::TConexion> c = BaseEmpresa();
        // A new installation already has the new layout, so the table is replaced by one with the
        // old key, where a line can hold a single lot.
        c->Ejecutar("DROP TABLE " + tabla);
        c->Ejecutar("CREATE TABLE " + tabla +
                    " (ANO INTEGER NOT NULL, SER VARCHAR(5) NOT NULL, COD INTEGER NOT NULL, LIN INTEGER NOT NULL,"
                    " ART INTEGER, ALM INTEGER, LOTE VARCHAR(20), FEC INTEGER, CAN DOUBLE PRECISION, FCAD INTEGER,"
                    " PRIMARY KEY (ANO, SER, COD, LIN))");
        for (int lin : {1, 2})
            c->Ejecutar("INSERT INTO " + tabla + " (ANO, SER, COD, LIN, ART, ALM, LOTE, FEC, CAN, FCAD)"
                        " VALUES (2024, 'C', 5, ?, 9, 1, ?, 20240105, ?, 20250101)",
                        {lin, QString("L%1").arg(lin), lin * 1.5});
    }
    // Sets the marker back to unfinished; with today's date in it the conversion would be skipped.
    ASSERT_TRUE(ModificarRegistro(16, "12013", "POS", "0"));
    ASSERT_FALSE(principal->Aplicacion1Abrir("EMP1")) << Mensajes().toStdString();
    // Asked for again after the opening instead of kept from before, because for Firebird it is
    // the connection the application holds now.
    const std::shared_ptr<db::TConexion> c = BaseEmpresa();
    QStringList clave;
    // Names are trimmed and put in capitals so that one comparison serves both engines.
    for (const QString& k : c->ClavePrimaria(tabla)) clave << k.trimmed().toUpper();
    EXPECT_EQ(clave, (QStringList{"ANO", "SER", "COD", "LIN", "LOTE"}));
    const auto filas = c->LeerFilas("SELECT LIN, LOTE, CAN, FCAD FROM " + tabla + " ORDER BY LIN");
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[1][1].toString().trimmed(), "L2");
    EXPECT_DOUBLE_EQ(filas[1][2].toDouble(), 3);
    EXPECT_EQ(filas[1][3].toInt(), 20250101);
    ASSERT_TRUE(InsertarRegistro(112, Unir({"2024", "C", "5", "1", "L9"})));
    EXPECT_EQ(c->LeerFilas("SELECT COUNT(*) FROM " + tabla + " WHERE LIN = 1")[0][0].toInt(), 2);
    EXPECT_EQ(Valor(16, {12013}, "POS").toInt(), Hoy());
}

// The loyalty cardholders, kept by card number by an older version, are
// keyed by a customer code once: each card gets a code of its own, the card
// numbers and their data stay.
TEST_P(Conversiones, LosClientesFidelizadosPasanAClavePorCodigo) {
    Instalar(GetParam(), {"BDEMP1=" + Empresa("UNICA")});
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    EXPECT_EQ(Valor(16, {12014}, "POS").toInt(), Hoy());
    const QString tabla = App().NombreTabla(120);
    {
        // As in the other conversions, the connection is kept in a block of its own so that it is
        // released before the company is opened again.
        const std::shared_ptr<db::TConexion> c = BaseEmpresa();
        c->Ejecutar("DROP TABLE " + tabla);
        // The old layout has the card number as its key and no customer code at all.
        c->Ejecutar("CREATE TABLE " + tabla + " (BAR VARCHAR(40) NOT NULL, FEC INTEGER, PRIMARY KEY (BAR))");
        for (const char* bar : {"9999000000024", "9999000000017"})
            c->Ejecutar("INSERT INTO " + tabla + " (BAR, FEC) VALUES (?, 20240105)", {QString(bar)});
    }
    ASSERT_TRUE(ModificarRegistro(16, "12014", "POS", "0"));
    ASSERT_FALSE(principal->Aplicacion1Abrir("EMP1")) << Mensajes().toStdString();
    const std::shared_ptr<db::TConexion> c = BaseEmpresa();
    QStringList clave;
    for (const QString& k : c->ClavePrimaria(tabla)) clave << k.trimmed().toUpper();
    EXPECT_EQ(clave, QStringList{"COD"});
    const auto filas = c->LeerFilas("SELECT COD, BAR, FEC FROM " + tabla + " ORDER BY COD");
    ASSERT_EQ(filas.size(), 2u);
    // The codes are given out from 1 without gaps, one per card.
    EXPECT_EQ(filas[0][0].toInt(), 1);
    EXPECT_EQ(filas[1][0].toInt(), 2);
    // Which card receives which code is left open: the numbers are sorted before comparing, and
    // the check is that none is lost or changed.
    QStringList tarjetas;
    for (const auto& f : filas) {
        tarjetas << f[1].toString().trimmed();
        EXPECT_EQ(f[2].toInt(), 20240105);
    }
    tarjetas.sort();
    EXPECT_EQ(tarjetas, (QStringList{"9999000000017", "9999000000024"}));
    EXPECT_EQ(Valor(16, {12014}, "POS").toInt(), Hoy());
}

// The lots of stock-count lines, kept one per line by an older version, are
// keyed by line and lot once: every row stays, and a line then takes a
// second lot.
TEST_P(Conversiones, LosLotesDeInventariosPasanAClavePorLineaYLote) {
    Instalar(GetParam(), {"BDEMP1=" + Empresa("UNICA")});
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    EXPECT_EQ(Valor(16, {12015}, "POS").toInt(), Hoy());
    const QString tabla = App().NombreTabla(114);
    {
        // Same procedure as for the purchase lots: the current table is dropped and built again
        // with the old key, without the lot.
        const std::shared_ptr<db::TConexion> c = BaseEmpresa();
        c->Ejecutar("DROP TABLE " + tabla);
        c->Ejecutar("CREATE TABLE " + tabla +
                    " (COD INTEGER NOT NULL, NUM INTEGER NOT NULL, LIN INTEGER NOT NULL, ART INTEGER, ALM INTEGER,"
                    " FEC INTEGER, LOTE VARCHAR(20), CAN DOUBLE PRECISION, FCAD INTEGER, FENT INTEGER,"
                    " PRIMARY KEY (COD, NUM, LIN))");
        // Both rows belong to count 3, number 1. They have an entry date, FENT, next to the
        // expiry, and the two differ so that swapped columns would show.
        for (int lin : {1, 2})
            c->Ejecutar("INSERT INTO " + tabla + " (COD, NUM, LIN, ART, ALM, FEC, LOTE, CAN, FCAD, FENT)"
                        " VALUES (3, 1, ?, 9, 1, 20240105, ?, ?, 20250101, 20231201)",
                        {lin, QString("L%1").arg(lin), lin * 1.5});
    }
    // Marks conversion 15 as unfinished so that the opening below runs it.
    ASSERT_TRUE(ModificarRegistro(16, "12015", "POS", "0"));
    ASSERT_FALSE(principal->Aplicacion1Abrir("EMP1")) << Mensajes().toStdString();
    const std::shared_ptr<db::TConexion> c = BaseEmpresa();
    QStringList clave;
    for (const QString& k : c->ClavePrimaria(tabla)) clave << k.trimmed().toUpper();
    // The key keeps its three old columns in their order and gains the lot at the end.
    EXPECT_EQ(clave, (QStringList{"COD", "NUM", "LIN", "LOTE"}));
    const auto filas = c->LeerFilas("SELECT LIN, LOTE, CAN, FCAD, FENT FROM " + tabla + " ORDER BY LIN");
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[1][1].toString().trimmed(), "L2");
    EXPECT_DOUBLE_EQ(filas[1][2].toDouble(), 3);
    EXPECT_EQ(filas[1][3].toInt(), 20250101);
    // The entry date must not have been mixed up with the expiry date checked just above.
    EXPECT_EQ(filas[1][4].toInt(), 20231201);
    ASSERT_TRUE(InsertarRegistro(114, Unir({"3", "1", "1", "L9"})));
    EXPECT_EQ(c->LeerFilas("SELECT COUNT(*) FROM " + tabla + " WHERE LIN = 1")[0][0].toInt(), 2);
    EXPECT_EQ(Valor(16, {12015}, "POS").toInt(), Hoy());
}

// The card conditions, once kept by card number, go to the member holding
// the card (keyed by member and line; those of a card no member holds are
// dropped), and the manual points, once keyed by card, date and time, are
// numbered per card in date and time order.
TEST_P(Conversiones, LasCondicionesYLosPuntosDeTarjetaPasanAClavePorLinea) {
    Instalar(GetParam(), {"BDEMP1=" + Empresa("UNICA")});
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    EXPECT_EQ(Valor(16, {12016}, "POS").toInt(), Hoy());
    const QString t120 = App().NombreTabla(120), t121 = App().NombreTabla(121), t122 = App().NombreTabla(122);
    {
        const std::shared_ptr<db::TConexion> c = BaseEmpresa();
        // Member 7 holds this card, and through this row its conditions find the code they belong
        // to. It goes into the current table, which is not rebuilt here.
        c->Ejecutar("INSERT INTO " + t120 + " (COD, BAR, FEC) VALUES (7, '9999000000015', 20240105)");
        c->Ejecutar("DROP TABLE " + t121);
        c->Ejecutar("CREATE TABLE " + t121 + " (BAR VARCHAR(13) NOT NULL, LIN INTEGER NOT NULL, FINI INTEGER, "
                    "PRIMARY KEY (BAR, LIN))");
        c->Ejecutar("INSERT INTO " + t121 + " (BAR, LIN, FINI) VALUES ('9999000000015', 1, 2)");
        c->Ejecutar("INSERT INTO " + t121 + " (BAR, LIN, FINI) VALUES ('9999000000015', 2, 3)");
        // No member holds this card, so its condition has nowhere to go and must be missing
        // afterwards.
        c->Ejecutar("INSERT INTO " + t121 + " (BAR, LIN, FINI) VALUES ('9999000000999', 1, 9)");
        c->Ejecutar("DROP TABLE " + t122);
        c->Ejecutar("CREATE TABLE " + t122 + " (CLI VARCHAR(40) NOT NULL, FEC INTEGER NOT NULL, HOR INTEGER NOT NULL, "
                    "PRIMARY KEY (CLI, FEC, HOR))");
        // Inserted out of order on purpose: the latest date comes first, and of the two rows of 1
        // January the later time precedes the earlier.
        for (const char* v : {"('9999000000015', 20240301, 600)", "('9999000000015', 20240101, 900)",
                              "('9999000000015', 20240101, 60)", "('9999000000022', 20240201, 0)"})
            c->Ejecutar("INSERT INTO " + t122 + " (CLI, FEC, HOR) VALUES " + QString(v));
    }
    ASSERT_TRUE(ModificarRegistro(16, "12016", "POS", "0"));
    ASSERT_FALSE(principal->Aplicacion1Abrir("EMP1")) << Mensajes().toStdString();
    const std::shared_ptr<db::TConexion> c = BaseEmpresa();
    const auto clave = [&](const QString& t) {
        QStringList k;
        for (const QString& x : c->ClavePrimaria(t)) k << x.trimmed().toUpper();
        return k;
    };
    EXPECT_EQ(clave(t121), (QStringList{"COD", "LIN"}));
    EXPECT_EQ(clave(t122), (QStringList{"CLI", "LIN"}));
    const auto cond = c->LeerFilas("SELECT COD, LIN, BAR, FINI FROM " + t121 + " ORDER BY COD, LIN");
    // Two of the three conditions remain; the one of the card without a member is gone.
    ASSERT_EQ(cond.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cond[size_t(i)][0].toInt(), 7);
        EXPECT_EQ(cond[size_t(i)][1].toInt(), i + 1);
        EXPECT_EQ(cond[size_t(i)][2].toString().trimmed(), "9999000000015");
        EXPECT_EQ(cond[size_t(i)][3].toInt(), i + 2);
    }
    const auto pun = c->LeerFilas("SELECT CLI, LIN, HOR FROM " + t122 + " ORDER BY CLI, LIN");
    ASSERT_EQ(pun.size(), 4u);
    QStringList vistas;
    for (const auto& f : pun) vistas << f[0].toString().trimmed().right(2) + ":" + f[1].toString() + "=" + f[2].toString();
    EXPECT_EQ(vistas, (QStringList{"15:1=60", "15:2=900", "15:3=600", "22:1=0"}));
}

// Runs every conversion on type 1, the desktop database, and type 2, embedded Firebird, because
// rebuilding a table differs between them.
INSTANTIATE_TEST_SUITE_P(Tipos, Conversiones, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& i) {
                             return std::string(i.param == 1 ? "Escritorio" : "FirebirdEmbebido");
                         });

// ---------------------------------------------------------------------------
// Steps of the rules: parameters, VAT, till window; a failing step

TEST_F(Inicio, LosPasosDeLasReglasCorrenYUnoQueFallaCierraElPrograma) {
    Instalar(1, {"BDEMP1=" + Empresa("UNICA")});
    // Registers a plain widget for option 105, enough to see that the start opens it and what
    // title it receives.
    RegistrarFormulario(105, [](QWidget* p) {
        auto* w = new QWidget(p);
        w->setObjectName("F105");
        w->setWindowTitle("Ventas");
        return w;
    });
    int iva = 0;
    ServiciosDeArranque().CargarParametrosPrograma = [](TAplicacion&) {
        InterruptoresPrograma p;
        // This switch asks for the till window to be opened directly at the start.
        p.DirectoTPV = true;
        return p;
    };
    ServiciosDeArranque().ActualizarIVAVigente = [&](TAplicacion&) { ++iva; };
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    EXPECT_EQ(iva, 1);
    const auto ventanas = principal->AreaVentanas()->subWindowList();
    ASSERT_EQ(ventanas.size(), 1);
    // The widget called itself "Ventas"; the start gives the window its own title.
    EXPECT_EQ(ventanas[0]->widget()->windowTitle(), "Introducción de ventas TPV");

    // Replaces the counting hook by one that fails, to see how an error in a step is handled.
    ServiciosDeArranque().ActualizarIVAVigente = [](TAplicacion&) { throw db::ErrorBD("sin tipos de IVA"); };
    avisos.Textos.clear();
    EXPECT_EQ(Arrancar(), 1);
    // The first notice joins the name of the step with the text of the exception, so both have to
    // reach the user.
    EXPECT_EQ(avisos.Textos, (QStringList{"Error en proceso: Cargado Parametros Generales / sin tipos de IVA",
                                          "La Aplicación se cerrará"}));
    EXPECT_FALSE(App().OnCrear);
    // The registration is not undone by TearDown, so it is removed here.
    RegistrarFormulario(105, nullptr);
}

// ---------------------------------------------------------------------------
// Options switched off by the parameters

TEST_F(Inicio, LasOpcionesQueLosParametrosApaganSeQuitan) {
    // Repeats the removal with different switches on one started program, without a start for each
    // case.
    Instalar(1, {"BDEMP1=" + Empresa("UNICA")});
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    // `poner` turns on switches of a set that is otherwise at its defaults. Options in `quitadas`
    // must be removed and those in `presentes` must not; any other is left unchecked.
    struct Caso {
        const char* nombre;
        std::function<void(InterruptoresPrograma&)> poner;
        bool contabilidad;
        std::set<int> quitadas, presentes;
    };
    // The cases cover combinations as well as single switches. Options 113 and 114, for example,
    // are kept with everything off and with till and vouchers, but removed when the till works
    // without vouchers.
    const Caso casos[] = {
        {"todo apagado", [](InterruptoresPrograma&) {}, false,
         {169, 79, 99, 117, 370, 84, 313, 386, 111, 361, 362, 122, 104, 133, 135, 326, 360, 131, 312, 132, 158},
         {113, 114}},
        {"TPV sin varias tiendas", [](InterruptoresPrograma& p) { p.SiUtilizacionTPV = true, p.SiVales = true; }, false,
         {111, 361}, {313, 106, 418, 113, 114}},
        {"varias tiendas sin TPV", [](InterruptoresPrograma& p) { p.SiMultiTienda = true; }, false, {111}, {}},
        {"TPV sin vales", [](InterruptoresPrograma& p) { p.SiUtilizacionTPV = p.SiMultiTienda = true; }, false,
         {113, 114, 361}, {111}},
        {"panaderías sin igualas", [](InterruptoresPrograma& p) { p.SiPanaderias = true; }, false, {326, 139},
         {360, 122, 123, 314, 128}},
        {"contabilidad sin analítica", [](InterruptoresPrograma&) {}, true, {132}, {312}},
        {"contabilidad con analítica", [](InterruptoresPrograma& p) { p.SiAnalitica = true; }, true, {169}, {312, 132}},
        {"todo encendido",
         [](InterruptoresPrograma& p) {
             p.SIRepresentantes = p.SiMultialmacen = p.SiUtilizacionTPV = p.SiMultiTienda = true;
             p.SiUtilizacionTarjetaFidelizacion = p.SiVales = p.SiTiendaOnline = p.SiPanaderias = true;
             p.SiFacturasComerciales = p.SiTransporte = p.SiTrazabilidad = p.SiIgualas = p.SiRiesgos = true;
             p.SIImpresoPorSerie = true;
         },
         false, {169, 79, 99, 117, 312, 132}, {370, 59, 84, 313, 111, 361, 113, 362, 122, 104, 133, 135, 326, 360, 131, 158}},
    };
    App().MenuoRibbon = true;  // the removed options are then listed for the ribbon
    for (const Caso& c : casos) {
        // A new set for each case, so that a switch turned on earlier does not remain.
        InterruptoresPrograma p;
        c.poner(p);
        principal->ParametrosActuales = p;
        ServiciosDeArranque().ContabilidadInstalada = [&c](TAplicacion&) { return c.contabilidad; };
        // Has to build the list of removed options afresh at each call: 111 is removed in the
        // first case and must be present in a later one.
        principal->DesactivarOpciones();
        const auto& r = App().OpcionesRibbon;
        // The list is used from index 1, so the range skips the first element: with 3 options
        // removed it takes positions 1 to 3.
        std::set<int> quitadas(r.OpcionesEliminadas.begin() + 1, r.OpcionesEliminadas.begin() + 1 + r.NumOpcEliminadas);
        for (int o : c.quitadas) EXPECT_TRUE(quitadas.count(o)) << c.nombre << ": " << o;
        for (int o : c.presentes) EXPECT_FALSE(quitadas.count(o)) << c.nombre << ": " << o;
    }
}

// ---------------------------------------------------------------------------
// Restrictions of the signed-in user

TEST_F(Inicio, LasRestriccionesSonLasDelUsuarioEnEstePrograma) {
    Instalar(1, {"BDEMP1=" + Empresa("UNICA")});
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    // User, program and option. The row of VKTNOM is for another program, so option 20 must stay
    // open to user 3 here.
    for (const QStringList& r : {QStringList{"3", "VKTGES", "16"}, {"3", "VKTGES", "10"}, {"3", "VKTNOM", "20"},
                                 {"4", "VKTGES", "30"}})
        ASSERT_TRUE(InsertarRegistro(45012, Unir(r)));
    struct {
        int usuario;
        std::set<int> restringidas;
    } casos[] = {{3, {16, 10}}, {4, {30}}, {5, {}}, {0, {}}};
    for (const auto& c : casos) {
        App().NumeroUsuario = c.usuario;
        // Loaded again after the user changes. The restrictions of the one before must not remain:
        // 16 is closed to user 3 but open to user 4.
        principal->CargarRestricciones();
        // Option 1 is in no row and serves as the one open to everybody. User 0, the
        // administrator, has no restrictions at all.
        for (int f : {10, 16, 20, 30, 1})
            EXPECT_EQ(principal->ComprobarRestricciones(f), c.restringidas.count(f) > 0) << c.usuario << ": " << f;
    }
}

// ---------------------------------------------------------------------------
// Form factory and the zones window

TEST_F(Inicio, LaOpcionUnoAbreLasZonasQueGrabanLeenYBorran) {
    Instalar(1, {"BDEMP1=" + Empresa("UNICA")});
    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    QMdiArea* area = principal->AreaVentanas();
    QAction opcion;
    // The number of the option travels as the action's data and the title of the window as its
    // status tip, so an action made here does the same as one from the menu.
    opcion.setData(1);
    opcion.setStatusTip("Zonas de venta");
    App().ClickenMenu(&opcion);
    ASSERT_EQ(area->subWindowList().size(), 1);
    // The cast gives null for any other class, which the next line checks before the window is
    // used.
    auto* zonas = dynamic_cast<TF01*>(area->subWindowList()[0]->widget());
    ASSERT_NE(zonas, nullptr);
    EXPECT_EQ(zonas->objectName(), "F01");
    EXPECT_EQ(zonas->windowTitle(), "Zonas de venta");
    // A second open brings the same window to the front.
    auto* otra = new QWidget();
    area->addSubWindow(otra)->show();
    area->setActiveSubWindow(area->subWindowList()[1]);
    App().ClickenMenu(&opcion);
    // Still two windows, not three: the open one was found and activated.
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(area->activeSubWindow()->widget(), zonas);
    area->subWindowList()[1]->close();
    // Groups, utilities and numbers without a window create nothing, even
    // when some form is registered under the number.
    for (int n : {350, 1020}) RegistrarFormulario(n, [](QWidget* p) { return new QWidget(p); });
    // Null is the answer for a number that opens nothing. 350 and 1020 have a form registered just
    // before, so for them the refusal cannot be due to a missing registration.
    for (int n : {0, 117, 145, 350, 999, 1020, 1007})
        EXPECT_EQ(principal->CrearFormulario(n, "X", 0), nullptr) << n;
    for (int n : {350, 1020}) RegistrarFormulario(n, nullptr);
    EXPECT_EQ(area->subWindowList().size(), 1);
    // A window whose creation fails shows why; the main form stays as it was.
    RegistrarFormulario(2, [](QWidget*) -> QWidget* { throw db::ErrorBD("Fichero 2 no disponible"); });
    QAction actividades;
    actividades.setData(2);
    // The exception thrown while creating the window must not leave this call; its text is shown
    // as a notice.
    App().ClickenMenu(&actividades);
    RegistrarFormulario(2, nullptr);
    EXPECT_EQ(avisos.Textos.last(), "Fichero 2 no disponible");
    EXPECT_EQ(area->subWindowList().size(), 1);

    // The zones are kept through the window's record bar, as the user does
    // it: the code typed and left reads it, F1 saves, F2 deletes.
    const QString tabla = App().NombreTabla(1);
    // Reads the table directly, without the window, so that what is checked is what was really
    // written.
    auto filas = [&] { return BaseEmpresa()->LeerFilas("SELECT COD, NOM, TIPO FROM " + tabla + " ORDER BY COD"); };
    principal->show();
    principal->activateWindow();
    // F1 and F2 go to the widget with the focus, so the main window has to be active from here on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    area->setActiveSubWindow(area->subWindowList()[0]);
    auto codigo = [&](const QString& c) {
        zonas->Entrada1->Foco();
        Teclear(zonas->Entrada1->Edicion, c);
    };
    auto tecla = [&](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents();
    };
    // The grid may have no model yet; that counts as no lines.
    auto lineasGrid = [&] { return zonas->Tabla1->model() ? zonas->Tabla1->model()->rowCount() : 0; };
    // Gives kind 2 a name in the option table, so that the field Tipo can be set to it below.
    App().Opciones[1][2] = "RURAL";  // the kinds of option table 1
    codigo("5");
    QTest::keyClicks(zonas->Entrada2->Edicion, "NORTE");
    zonas->Tipo->SetVe(2);
    tecla(Qt::Key_F1);
    // Asserted so that the row read on the next lines is sure to exist.
    ASSERT_EQ(filas().size(), 1u) << Mensajes().toStdString();
    EXPECT_EQ(filas()[0][1].toString(), "NORTE");
    EXPECT_EQ(filas()[0][2].toInt(), 2);
    EXPECT_EQ(lineasGrid(), 1);
    EXPECT_EQ(zonas->Entrada1->Text(), "6");  // ready for the next one, its code offered
    if (const QString capturas = qEnvironmentVariable("VKT_CAPTURAS"); !capturas.isEmpty())
        zonas->grab().save(capturas + "/zonas.png");

    // Missing name: refused, nothing written.
    codigo("6");
    tecla(Qt::Key_F1);
    // Code 6 was typed without a name. The refusal is checked by its notice and by the table still
    // having one row.
    EXPECT_EQ(avisos.Textos.last(), "Faltan datos para grabar registro");
    EXPECT_EQ(filas().size(), 1u);

    // Read by its code, changed, saved again.
    codigo("5");
    EXPECT_EQ(zonas->Entrada2->Text(), "NORTE");
    EXPECT_EQ(zonas->Tipo->Ve(), 2);
    zonas->Entrada2->SetText("NORTE ALTO");
    tecla(Qt::Key_F1);
    // Still one row: saving a code that exists changes its record instead of adding another.
    ASSERT_EQ(filas().size(), 1u);
    EXPECT_EQ(filas()[0][1].toString(), "NORTE ALTO");
    codigo("7");  // unknown: an empty record to fill in
    EXPECT_EQ(zonas->Entrada2->Text(), "");

    // Deleting asks first.
    codigo("5");
    // With the answer no, the record must survive F2. The same key with the answer yes then
    // deletes it.
    avisos.Respuesta = false;
    tecla(Qt::Key_F2);
    EXPECT_EQ(filas().size(), 1u);
    avisos.Respuesta = true;
    tecla(Qt::Key_F2);
    EXPECT_EQ(avisos.Textos.last(), "¿Está seguro que desea borrar el registro?");
    EXPECT_TRUE(filas().empty()) << Mensajes().toStdString();
    // The grid has to follow the deletion as well as the table.
    EXPECT_EQ(lineasGrid(), 0);
}

// ---------------------------------------------------------------------------
// Password prompt

struct CasoContrasena {
    const char* nombre;
    // Selects the text of the window and the message for a wrong password; type 3 accepts whatever
    // is typed.
    int tipo;
    // A leading "#" means that the rest is to be encrypted before use; without it the text is
    // taken as stored.
    QString guardada;
    std::optional<QString> tecleada;  // nothing: Escape
    bool valido;
    QString texto;
    QStringList mensajes;
    // What the form hands back in Contrasena; it is compared for type 3 alone.
    QString devuelta;
};

class Contrasena : public testing::TestWithParam<CasoContrasena> {};

TEST_P(Contrasena, ComparaLaTecleadaConLaGuardadaSegunElTipo) {
    const CasoContrasena& c = GetParam();
    // This class has no fixture of its own, so the recorder is installed here and removed before
    // it goes out of scope.
    test::AvisosGrabados avisos;
    ui::EstablecerServicioAvisos(&avisos);
    TFormularioContrasena f;
    f.Tipo = c.tipo;
    f.Contrasena = c.guardada.startsWith('#') ? security::CifrarClave(c.guardada.mid(1)) : c.guardada;
    // Set in every case, but expected on screen only for type 10; the other types must keep their
    // own text.
    f.TextoEtiqueta = "Texto propio";
    QString texto;
    test::CuandoAparezca<TVentanaContrasena>([&](TVentanaContrasena& v) {
        texto = v.Texto->text();
        EXPECT_EQ(v.windowTitle(), "Contraseña");
        if (!c.tecleada) {
            QTest::keyClick(&v, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(v.CampoContrasena, *c.tecleada);
        // Accepts with the button; the Return key is tried in the test of the protected database.
        QTest::mouseClick(v.BotonAcceso, Qt::LeftButton);
    });
    const bool cerrada = f.Execute();
    ui::EstablecerServicioAvisos(nullptr);
    // Execute tells whether something was typed and accepted, not whether it was right. A wrong
    // password gives true here and false in Valido; Escape gives false in both.
    EXPECT_EQ(cerrada, c.tecleada.has_value());
    EXPECT_EQ(f.Valido, c.valido);
    EXPECT_EQ(texto, c.texto);
    EXPECT_EQ(avisos.Textos, c.mensajes);
    if (c.tipo == 3) {
        EXPECT_EQ(f.Contrasena, c.devuelta);
    }
}

// Stored as the hash of CLAVE1 (made in the test body, once the hashing unit is ready).
const QString kHash = "#CLAVE1";

// An old password kept as plain text is still accepted (type 7), and an empty stored one matches
// nothing but an empty entry (type 2). An unknown type such as 9 behaves like type 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, Contrasena,
    testing::Values(
        CasoContrasena{"BaseDeDatosCorrecta", 0, kHash, QString("CLAVE1"), true,
                       "La Base de Datos está protegida con contraseña", {}, ""},
        CasoContrasena{"TrabajadorErronea", 5, kHash, QString("CLAVE2"), false,
                       "El trabajador está protegido por contraseña",
                       {"La contraseña es incorrecta / No se puede acceder al trabajador"}, ""},
        CasoContrasena{"OperacionClaveAntiguaEnClaro", 7, "VIEJA", QString("VIEJA"), true,
                       "Operación protegida con contraseña", {}, ""},
        CasoContrasena{"EsperadaVaciaSoloConVacia", 2, "", QString("X"), false,
                       "Para cambiar la contraseña debe indicar la contraseña anterior",
                       {"La contraseña es incorrecta / Inténtelo de nuevo"}, ""},
        CasoContrasena{"CopiaSinComprobarVacia", 3, "", QString(""), true,
                       "La Base de Datos a recuperar está protegida con contraseña", {}, ""},
        CasoContrasena{"CopiaSinComprobar", 3, kHash, QString("ZIP9"), true,
                       "La Base de Datos a recuperar está protegida con contraseña", {}, "ZIP9"},
        CasoContrasena{"EscapeSinVeredicto", 0, kHash, std::nullopt, false,
                       "La Base de Datos está protegida con contraseña", {}, ""},
        CasoContrasena{"TipoDesconocidoComoElCero", 9, kHash, QString("CLAVE1"), true,
                       "La Base de Datos está protegida con contraseña", {}, ""},
        CasoContrasena{"TextoPropio", 10, kHash, QString("MAL"), false, "Texto propio",
                       {"La contraseña es incorrecta / Inténtelo de nuevo"}, ""}),
    [](const testing::TestParamInfo<CasoContrasena>& i) { return std::string(i.param.nombre); });

TEST_F(Inicio, UnaBaseProtegidaPideSuContrasenaEnLaVentana) {
    Instalar(1, {"BDEMP1=" + Empresa("PROTEGIDA", CodificarValor("SECRET"))});
    // First Escape and then the right password, on the same installation: a refused opening must
    // not prevent a later one.
    for (const std::optional<QString>& tecleada : {std::optional<QString>(), std::optional<QString>("SECRET")}) {
        avisos.Textos.clear();
        QString texto;
        test::CuandoAparezca<TVentanaContrasena>([&](TVentanaContrasena& v) {
            texto = v.Texto->text();
            if (!tecleada) return QTest::keyClick(&v, Qt::Key_Escape);
            QTest::keyClicks(v.CampoContrasena, *tecleada);
            QTest::keyClick(v.CampoContrasena, Qt::Key_Return);  // "Acceder" is the default button
        });
        // Leaving the prompt without a password ends the start with code 1 and leaves no database
        // open.
        EXPECT_EQ(Arrancar(), tecleada ? 0 : 1) << Mensajes().toStdString();
        EXPECT_EQ(texto, "La Base de Datos está protegida con contraseña");
        EXPECT_EQ(App().YaAbierta, tecleada.has_value());
    }
}

// ---------------------------------------------------------------------------
// Splash looks and screenshots for review

TEST_F(Inicio, ElSplashTomaElAspectoDelPrimerIconoYSeCapturaConLaVentanaPrincipal) {
    Instalar(1, {"BDEMP1=" + Empresa("UNICA")});
    const QString programa = carpeta.Ruta() + "/iconos";
    QDir().mkpath(programa);
    TFSplash splash;
    // Each turn adds its icon and leaves the earlier ones in the folder, so the table runs from
    // the lowest priority to the highest: the icon added last must decide although the others are
    // still there.
    struct {
        const char* fichero;
        AspectoSplash aspecto;
        QSize tamano;
    } casos[] = {{nullptr, AspectoSplash::SinIcono, {493, 288}},
                 {"tercero.ico", AspectoSplash::Tercero, {493, 288}},
                 {"ZERN.ICO", AspectoSplash::Fabricante, {493, 288}},
                 {"SAAS.ICO", AspectoSplash::SaaS, {493, 288}},
                 {"VKT.ICO", AspectoSplash::Producto, {493, 288}},
                 {"Velmora.ICO", AspectoSplash::Velmora, {689, 443}}};
    for (const auto& c : casos) {
        if (c.fichero) test::EscribirBytes(programa + "/" + c.fichero, "icono");
        EXPECT_EQ(splash.FormShow(programa), c.aspecto) << (c.fichero ? c.fichero : "ninguno");
        // The size belongs to the look as well: the last one is larger than the rest.
        EXPECT_EQ(splash.size(), c.tamano);
        int visibles = 0;
        // Exactly one picture may be in use. isHidden tells the state of the label itself, so the
        // count does not depend on the splash being on screen.
        for (QLabel* l : splash.Tablero1->findChildren<QLabel*>())
            if (l->objectName().startsWith("Imagen") && !l->isHidden()) ++visibles;
        EXPECT_EQ(visibles, 1);
    }

    const QString destino = qEnvironmentVariable("VKT_CAPTURAS").isEmpty() ? carpeta.Ruta() : qEnvironmentVariable("VKT_CAPTURAS");
    QDir().mkpath(destino);
    TFSplash producto;
    // Without a program folder there is no icon to look for, so the picture has the plain look.
    producto.FormShow(QString());
    // Sets the texts and the progress bar by hand, so that the picture shows them filled in as
    // during a conversion.
    producto.LabelProceso1->setText("Procesando Nº 11...");
    producto.LabelProceso2->setText("Registro 1 de 3");
    producto.Barra->setValue(40);
    const QString fSplash = destino + "/splash.png";
    ASSERT_TRUE(producto.grab().save(fSplash));

    ASSERT_EQ(Arrancar(), 0) << Mensajes().toStdString();
    // A fixed size keeps the pictures of different runs comparable.
    principal->resize(1024, 700);
    QAction opcion;
    opcion.setData(1);
    opcion.setStatusTip("Zonas de venta");
    App().ClickenMenu(&opcion);
    // Lets the window that was just opened be laid out and painted before the picture is taken.
    QApplication::processEvents();
    const QString fPrincipal = destino + "/principal.png";
    ASSERT_TRUE(principal->grab().save(fPrincipal));
    // Prints where the pictures are, since without the variable they go to the test's temporary
    // folder.
    std::cout << "captures: " << fSplash.toStdString() << " " << fPrincipal.toStdString() << std::endl;
}

}  // namespace
