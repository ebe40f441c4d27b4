// The program's start-up on an installation in a temporary folder: the
// default installation, the sign-in, the choice of database, the opening of
// the company database (desktop tables and embedded Firebird), the title, the
// access log, a refused company password, a change of database and a second
// process on the same database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QCoreApplication>
#include <QMenuBar>
#include <QTextStream>

#include "app/Aplicacion.h"
#include "app/FicherosPrograma.h"
#include "comun/Entorno.h"
#include "shell/InstalacionPrueba.h"
#include "data/Configuracion.h"
#include "data/Escritura.h"
#include "platform/db/Conexion.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Rutas.h"
#include "platform/security/ClaveSegura.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"
#include "shell/InstalacionInicial.h"
#include "shell/TF00.h"

using namespace vkt;

namespace {

const char* const kVariableHijo = "VKT_PRUEBA_SEGUNDO_ARRANQUE";

using test::AvisosGrabados;
using test::Empresa;
using test::EscribirLineas;

void PrepararInstalacion(const QString& raiz, int tipoBD) {
    test::PrepararInstalacion(raiz, tipoBD,
                              {"BDEMP1=" + Empresa("COMPANY NAME"), "BDEMP2=" + Empresa("OTRA"),
                               "BDEMP3=" + Empresa("PROTEGIDA", CodificarValor("SECRET"))});
    ASSERT_FALSE(InstalarSiFalta(CarpetaCatalogoConstruido()));  // later runs keep it
}

class Arranque : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ui::OlvidarTerminacion();
        ui::EstablecerServicioAvisos(&avisos);
        PrepararInstalacion(carpeta.Ruta(), GetParam());
    }
    void TearDown() override {
        principal.reset();
        ui::EstablecerServicioAvisos(nullptr);
        ui::OlvidarTerminacion();
    }
    // Creates the main form and runs its start-up; the sign-in answers the
    // administrator with its password, the chooser `bd`. True when it ended.
    bool Arrancar(const QString& bd, const std::optional<QString>& contrasena = std::nullopt) {
        principal.reset();
        ui::OlvidarTerminacion();
        principal = std::make_unique<TF00>();
        TAplicacion& a = *principal->Aplicacion1();
        a.Servicios.FormularioUsuario = [this, &a](const EntradaFormularioUsuario&) {
            ++ingresos;
            return a.ComprobarClaveEntrada(0, "ROOT") ? 0 : -1;
        };
        a.Servicios.FormularioBD = [bd] { return bd; };
        a.Servicios.FormularioContrasena = [contrasena](int) { return contrasena; };
        if (principal->FormCreate()) return true;
        return principal->FormShow();
    }
    // The first start makes the databases; the administrator gets a password.
    void PrimerArranque() {
        ASSERT_FALSE(Arrancar("EMP1")) << avisos.Textos.join("\n").toStdString();
        CompletarInstalacionInicial(*principal->Aplicacion1());
        ASSERT_TRUE(ModificarRegistro(45004, "1", "CLAADM", security::CifrarClave("ROOT")));
    }
    TAplicacion& App() { return *principal->Aplicacion1(); }
    std::shared_ptr<db::TConexion> BaseEmpresa() {
        if (GetParam() == 1) return db::TConexion::Escritorio(os::RutaReal(App().RutaDatos));
        return App().BasedeDatosIB;
    }
    std::shared_ptr<db::TConexion> Comun() {
        if (GetParam() == 1) return db::TConexion::Escritorio(os::RutaReal(App().RutaDatosVKT));
        return App().BasedeDatosIBExt[size_t(App().AsignarAplicacion("VKTVKT", 0))];
    }
    std::vector<int> TiposRegistro() {
        std::vector<int> t;
        for (const auto& f : Comun()->LeerFilas("SELECT TIP FROM VKT006 ORDER BY COD")) t.push_back(f[0].toInt());
        return t;
    }

    test::CarpetaTemporal carpeta;
    AvisosGrabados avisos;
    std::unique_ptr<TF00> principal;
    int ingresos = 0;
};

std::string Nombre(const testing::TestParamInfo<int>& i) { return i.param == 1 ? "Escritorio" : "FirebirdEmbebido"; }

TEST_P(Arranque, AbreLaEmpresaElegidaConSuTituloTablasYRegistroDeAcceso) {
    PrimerArranque();
    ASSERT_FALSE(Arrancar("EMP1")) << avisos.Textos.join("\n").toStdString();
    EXPECT_EQ(ingresos, 1);
    EXPECT_EQ(principal->windowTitle(), "Gestión Comercial. 15.2.3 [EMP1] COMPANY NAME");
    EXPECT_TRUE(App().YaAbierta);
    EXPECT_TRUE(BaseEmpresa()->ExisteTabla(App().NombreTabla(1)));
    EXPECT_EQ(TiposRegistro(), std::vector<int>{1});
    // The structure marker of the company is cleared, its other items kept.
    EXPECT_EQ(LeerValorConfiguracion("C:", "\\VKT", "VKTGES", "BDEMP1"), Empresa("COMPANY NAME", "", ""));
    EXPECT_TRUE(QFile::exists(os::RutaReal(App().RutaDatos + "\\EMP1ENT.TXT")));
    EXPECT_NE(principal->menuBar(), nullptr);

    // A change of database reopens with the new title.
    principal->Aplicacion1Abrir("EMP2");
    EXPECT_FALSE(ui::TerminacionSolicitada()) << avisos.Textos.join("\n").toStdString();
    EXPECT_EQ(principal->windowTitle(), "Gestión Comercial. 15.2.3 [EMP2] OTRA");
    EXPECT_EQ(App().BDatos, "EMP2");
    EXPECT_TRUE(BaseEmpresa()->ExisteTabla(App().NombreTabla(1)));
    EXPECT_EQ(TiposRegistro(), (std::vector<int>{1, 1}));
}

TEST_P(Arranque, ContrasenaDeEmpresaRechazadaNoCambiaNadaYQuedaEnElRegistro) {
    PrimerArranque();
    const QString antes = LeerValorConfiguracion("C:", "\\VKT", "VKTGES", "BDEMP3");
    for (const std::optional<QString>& tecleada : {std::optional<QString>("MALA"), std::optional<QString>()}) {
        avisos.Textos.clear();
        EXPECT_TRUE(Arrancar("EMP3", tecleada));
        EXPECT_TRUE(ui::TerminacionSolicitada());
        EXPECT_EQ(avisos.Textos, QStringList{"La Aplicación se cerrará"});
        EXPECT_EQ(principal->windowTitle(), "Gestión Comercial");
        EXPECT_FALSE(App().YaAbierta);
    }
    // Nothing of the protected company was made or changed.
    EXPECT_FALSE(QFile::exists(os::RutaReal("C:\\VKT\\VKTGES\\DATOS\\EMP3")));
    EXPECT_FALSE(QFile::exists(os::RutaReal("C:\\VKT\\VKTGES\\DATOS\\EMP3.GDB")));
    EXPECT_FALSE(QFile::exists(os::RutaReal("C:\\VKT\\VKTGES\\DATOS\\EMP3ENT.TXT")));
    EXPECT_EQ(LeerValorConfiguracion("C:", "\\VKT", "VKTGES", "BDEMP3"), antes);
    principal.reset();
    // The right password opens it; the log holds both refusals first.
    ASSERT_FALSE(Arrancar("EMP3", QString("SECRET"))) << avisos.Textos.join("\n").toStdString();
    EXPECT_EQ(principal->windowTitle(), "Gestión Comercial. 15.2.3 [EMP3] PROTEGIDA");
    EXPECT_EQ(TiposRegistro(), (std::vector<int>{2, 2, 1}));
}

TEST_P(Arranque, SegundoProcesoEnLaMismaBaseSeDetiene) {
    PrimerArranque();
    ASSERT_FALSE(Arrancar("EMP1")) << avisos.Textos.join("\n").toStdString();
    auto hijo = [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kVariableHijo, carpeta.Ruta());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SegundoArranque.Arrancar"});
        EXPECT_TRUE(p.waitForFinished(-1));
        return QString::fromUtf8(p.readAll());
    };
    const QString salida = hijo();
    // The second one says the database is open and names what is held: on
    // desktop tables the company, by the workstation's own lock; the embedded
    // engine itself admits one process, so there it is the common database
    // that its sign-in opens first. The road to a server, and no path.
    EXPECT_TRUE(salida.contains("Error en proceso: La base de datos ya está abierta / ")) << salida.toStdString();
    const QString retenida = GetParam() == 1 ? "La empresa EMP1 (COMPANY NAME) está abierta en otro programa"
                                             : "La base de datos común de los usuarios está abierta en otro programa";
    QString aviso;
    for (const QString& l : salida.split('\n'))
        if (l.contains(retenida)) aviso = l;
    EXPECT_FALSE(aviso.isEmpty()) << salida.toStdString();
    EXPECT_TRUE(aviso.contains("«Two workstations» del README")) << aviso.toStdString();
    const QString detalle = aviso.section(" / ", 1);
    EXPECT_FALSE(detalle.contains('/') || detalle.contains('\\') || detalle.contains(".GDB")) << aviso.toStdString();
    EXPECT_FALSE(salida.contains("ABIERTA [")) << salida.toStdString();
    EXPECT_TRUE(salida.contains("La Aplicación se cerrará")) << salida.toStdString();
    EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test")) << salida.toStdString();
    EXPECT_EQ(TiposRegistro(), std::vector<int>{1});  // the second one wrote nothing
    // Once the first one has closed the database the second one opens it.
    principal.reset();
    const QString despues = hijo();
    EXPECT_FALSE(despues.contains("ya está abierta")) << despues.toStdString();
    EXPECT_TRUE(despues.contains("ABIERTA [EMP1]")) << despues.toStdString();
}

// Another program of the embedded engine (its own isql) holds the company's
// database file and nothing else: the start names that company, in the same
// words, and ends; once that program lets it go the company opens.
TEST_P(Arranque, OtroProgramaConLaEmpresaAbiertaLaNombra) {
    if (GetParam() != 2) GTEST_SKIP() << "the embedded engine's own hold";
    PrimerArranque();
    principal.reset();
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start("isql-fb", {"-q", "-user", "SYSDBA", carpeta.Ruta() + "/VKT/VKTGES/DATOS/EMP1.GDB"});
    ASSERT_TRUE(isql.waitForStarted(10000)) << isql.errorString().toStdString();
    isql.write("SELECT 'RETENIDA' FROM RDB$DATABASE;\n");
    QByteArray salida;
    while (!salida.contains("\nRETENIDA") && isql.waitForReadyRead(10000)) salida += isql.readAll();
    ASSERT_TRUE(salida.contains("\nRETENIDA")) << salida.toStdString();

    avisos.Textos.clear();
    EXPECT_TRUE(Arrancar("EMP1"));
    EXPECT_TRUE(ui::TerminacionSolicitada());
    EXPECT_EQ(avisos.Textos,
              (QStringList{"Error en proceso: La base de datos ya está abierta / " +
                               TAplicacion::AvisoBaseRetenida("EMP1", "COMPANY NAME"),
                           "La Aplicación se cerrará"}));
    EXPECT_TRUE(TAplicacion::AvisoBaseRetenida("EMP1", "COMPANY NAME")
                    .startsWith("La empresa EMP1 (COMPANY NAME) está abierta en otro programa"));
    EXPECT_FALSE(App().YaAbierta);

    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(10000));
    avisos.Textos.clear();
    EXPECT_FALSE(Arrancar("EMP1")) << avisos.Textos.join("\n").toStdString();
    EXPECT_EQ(principal->windowTitle(), "Gestión Comercial. 15.2.3 [EMP1] COMPANY NAME");
}

INSTANTIATE_TEST_SUITE_P(Tipos, Arranque, testing::Values(1, 2), Nombre);

// The second process of the test above; skipped in an ordinary run. Its
// messages go to the standard error output.
TEST(SegundoArranque, Arrancar) {
    const QString raiz = qEnvironmentVariable(kVariableHijo);
    if (raiz.isEmpty()) GTEST_SKIP() << "only run by SegundoProcesoEnLaMismaBaseSeDetiene";
    qputenv("VKT_DISCOS", ("C:=" + raiz).toUtf8());
    TF00 principal;
    TAplicacion& a = *principal.Aplicacion1();
    a.Servicios.FormularioUsuario = [&a](const EntradaFormularioUsuario&) {
        return a.ComprobarClaveEntrada(0, "ROOT") ? 0 : -1;
    };
    a.Servicios.FormularioBD = [] { return QString("EMP1"); };
    ASSERT_FALSE(principal.FormCreate());
    if (!principal.FormShow()) {
        QTextStream(stderr) << "ABIERTA [" << a.BDatos << "]" << Qt::endl;
    }
}

// The server administrator's password given to the program's command: sealed
// in the installation settings (never in the clear), it is the password the
// start then uses; a second run replaces it, the other settings stay.
// Without an installation, or without a password, nothing is written.
TEST(ClaveServidor, SeGuardaSelladaYLaUsaElArranque) {
    test::CarpetaTemporal carpeta;
    qputenv("VKT_DISCOS", ("C:=" + carpeta.Ruta()).toUtf8());
    qunsetenv("VKT_PROGRAMA");
    EXPECT_THROW(GuardarClaveServidor("Pr1mera-clave"), db::ErrorBD);
    ASSERT_TRUE(InstalarSiFalta(CarpetaCatalogoConstruido()));
    const QString install = carpeta.Ruta() + "/VKT/INSTALL.VKT";
    for (const QString& clave : {QString("Pr1mera-clave"), QString("otra clave, más larga")}) {
        SCOPED_TRACE(clave.toStdString());
        EXPECT_EQ(GuardarClaveServidor(clave), install);
        const QByteArray fichero = test::LeerBytes(install);
        EXPECT_FALSE(fichero.contains(os::CodificarCp1252(clave))) << fichero.toStdString();
        EXPECT_FALSE(fichero.contains(os::CodificarCp1252(CodificarValor(clave))));
        EXPECT_TRUE(fichero.startsWith("TIPOBD=2\r\n")) << fichero.toStdString();
        EXPECT_EQ(fichero.count("PASSWORDSYSDBA="), 1);
        EXPECT_TRUE(LeerValorConfiguracion("C:", "\\VKT", "INSTALL", "PASSWORDSYSDBA").startsWith("$vks2$"));
        TAplicacion a;
        ASSERT_FALSE(a.Inicializar());
        EXPECT_EQ(a.ClaveInterBase, clave);
    }
    const QByteArray antes = test::LeerBytes(install);
    EXPECT_THROW(GuardarClaveServidor(QString()), db::ErrorBD);
    EXPECT_EQ(test::LeerBytes(install), antes);
    security::EstablecerClaveInstalacion(QByteArray());
}

TEST(InstalacionInicial, EscribeLaInstalacionPorDefectoUnaSolaVez) {
    test::CarpetaTemporal carpeta;
    qputenv("VKT_DISCOS", ("C:=" + carpeta.Ruta()).toUtf8());
    qunsetenv("VKT_PROGRAMA");
    const QString origen = CarpetaCatalogoConstruido();
    ASSERT_FALSE(origen.isEmpty());
    ASSERT_TRUE(InstalarSiFalta(origen));
    const QString base = carpeta.Ruta() + "/VKT/";
    EXPECT_EQ(LeerValorConfiguracion("C:", "\\VKT", "INSTALL", "TIPOBD"), "2");
    EXPECT_EQ(LeerValorConfiguracion("C:", "\\VKT", "VKTGES", "BDEMP1"), Empresa("Empresa de demostración"));
    EXPECT_TRUE(QFile::exists(base + "CONFIG.VKT"));
    EXPECT_EQ(test::LeerBytes(base + "VKTGES/CONFIG/VKTGES_V.VKT"), os::CodificarCp1252("Gestión Comercial," + VersionFicherosPrograma() + ",,\r\n"));
    for (const char* f : {"VKTGES/CONFIG/VKTGES_F.VKT", "VKTGES/CONFIG/VKTGES_C.VKT", "VKTVKT/CONFIG/VKTVKT_F.VKT"})
        EXPECT_EQ(test::LeerBytes(base + f), test::LeerBytes(origen + "/" + f)) << f;
    // The key of its secrets, private like the settings beside it.
    const QString clave = base + security::FicheroClaveInstalacion;
    const QFile::Permissions otros = QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::exists(clave));
    EXPECT_TRUE(QFileInfo(clave).permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_FALSE(QFileInfo(clave).permissions() & (otros | QFile::WriteGroup | QFile::ExeOwner | QFile::ExeGroup));
    const QByteArray guardada = test::LeerBytes(clave);
    EXPECT_EQ(guardada.trimmed().size(), 2 * security::LongitudClaveInstalacion);
    // Until the first opening has made the databases, a start makes the
    // installation again, without the data folders the cut start left.
    EXPECT_TRUE(QFile::exists(base + FicheroInstalacionPendiente));
    for (const char* f : {"VKTGES/DATOS/EMP1.GDB", "VKTVKT/DATOS/VKT.GDB"}) {
        QDir().mkpath(QFileInfo(base + f).path());
        test::EscribirBytes(base + f, "a medias");
    }
    EscribirLineas(base + "VKTGES/VKTGES.VKT", {"BDEMP9=" + Empresa("MIA")});
    ASSERT_TRUE(InstalarSiFalta(origen));
    EXPECT_FALSE(QFileInfo::exists(base + "VKTGES/DATOS"));
    EXPECT_FALSE(QFileInfo::exists(base + "VKTVKT/DATOS"));
    EXPECT_EQ(LeerValorConfiguracion("C:", "\\VKT", "VKTGES", "BDEMP1"), Empresa("Empresa de demostración"));
    EXPECT_EQ(test::LeerBytes(clave), guardada);
    // Once complete, a later run keeps what the installation holds, and its key.
    TerminarInstalacionInicial();
    EXPECT_FALSE(QFile::exists(base + FicheroInstalacionPendiente));
    for (const char* f : {"VKTGES/DATOS/EMP1.GDB", "VKTVKT/DATOS/VKT.GDB"}) {
        QDir().mkpath(QFileInfo(base + f).path());
        test::EscribirBytes(base + f, "hecha");
    }
    EscribirLineas(base + "VKTGES/VKTGES.VKT", {"BDEMP9=" + Empresa("MIA")});
    EXPECT_FALSE(InstalarSiFalta(origen));
    EXPECT_EQ(test::LeerBytes(base + "VKTGES/DATOS/EMP1.GDB"), "hecha");
    EXPECT_EQ(LeerValorConfiguracion("C:", "\\VKT", "VKTGES", "BDEMP1"), "");
    CargarClaveSecretosInstalacion();
    EXPECT_EQ(test::LeerBytes(clave), guardada);
    // An installation without a key gets one at its next start.
    ASSERT_TRUE(QFile::remove(clave));
    CargarClaveSecretosInstalacion();
    ASSERT_TRUE(QFile::exists(clave));
    EXPECT_NE(test::LeerBytes(clave), guardada);
    EXPECT_FALSE(QFileInfo(clave).permissions() & otros);
    EXPECT_TRUE(security::ProtegerSecreto("x").startsWith("$vks2$"));
}

}  // namespace
