// Backups and restores of a company database on real installations in
// temporary folders (desktop tables in SQLite and embedded Firebird): the
// archive's name and content, accepted by 7z with its password; the round
// trip of the data; a wrong password and another workstation change nothing;
// the access log entries of both. A database on a Firebird server travels as
// the engine's own copy; the SQL Server backup statements are checked as text.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QLockFile>
#include <QProcess>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "data/Configuracion.h"
#include "data/Consultas.h"
#include "platform/archive/Archivo.h"
#include "platform/db/Conexion.h"
#include "platform/db/Dialecto.h"
#include "platform/db/Firebird.h"
#include "platform/os/Rutas.h"
#include "shell/CopiasSeguridad.h"
#include "shell/FabricaFormularios.h"
#include "shell/InstalacionPrueba.h"
#include "shell/TF00.h"
#include "shell/TF14.h"
#include "recordbar/Barra.h"
#include "rules/ParametrosEmpresa.h"

using namespace vkt;
using test::Empresa;

namespace {

int Ejecutar7z(const QStringList& argumentos) {
    QProcess p;
    p.start("7z", argumentos);
    if (!p.waitForFinished(60000)) return -1;
    return p.exitCode();
}

struct CasoCopia {
    const char* nombre;
    int tipoBD;
    QString clave;  // the company password ("" none)
};

class Copias : public testing::TestWithParam<CasoCopia> {
protected:
    void SetUp() override {
        ui::OlvidarTerminacion();
        ui::EstablecerServicioAvisos(&avisos);
        ServiciosDeArranque() = ServiciosArranque();
        RegistrarFormulariosShell();
        const CasoCopia& c = GetParam();
        const QString guardada = c.clave.isEmpty() ? QString() : CodificarValor(c.clave);
        test::PrepararInstalacion(carpeta.Ruta(), c.tipoBD,
                                  {"BDEMP1=" + Empresa("EMPRESA UNO", guardada, "*", "", "B12345678"),
                                   "BDEMP12=" + Empresa("EMPRESA DOCE")});
        if (c.tipoBD == 12) test::EscribirLineas(carpeta.Ruta() + "/VKT/INSTALL.VKT", {"TIPOBD=2", "IBASE=*"});
        principal = std::make_unique<TF00>();
        App().Servicios.FormularioBD = [] { return QString("EMP1"); };
        App().Servicios.FormularioContrasena = [this](int tipo) -> std::optional<QString> {
            tiposPedidos.push_back(tipo);
            return tecleada;
        };
        tecleada = c.clave;
        ASSERT_EQ(principal->Arrancar(), 0) << avisos.Textos.join("\n").toStdString();
        ASSERT_EQ(App().BDatos, "EMP1");
        ASSERT_EQ(App().TipoBD, c.tipoBD);
        App().NumeroUsuario = 0;  // the administrator signed in
        Ejecutar({"CREATE TABLE PRUEBA (COD INTEGER NOT NULL PRIMARY KEY, NOM VARCHAR(30))"});
        Ejecutar({"INSERT INTO PRUEBA (COD, NOM) VALUES (1, 'D''ORS')"});
        // A neighbour whose code begins with the same letters.
        if (c.tipoBD == 12) test::EscribirBytes(Datos() + "/EMP12.GDB", "vecina");
        avisos.Textos.clear();
        tiposPedidos.clear();
    }
    void TearDown() override {
        principal.reset();
        ServiciosDeArranque() = ServiciosArranque();
        ui::EstablecerServicioAvisos(nullptr);
        ui::OlvidarTerminacion();
    }
    TAplicacion& App() { return *principal->Aplicacion1(); }
    QString Datos() { return os::RutaReal(App().DiscoDatos + App().RutaRaiz + "\\VKTGES\\DATOS"); }
    QString CarpetaBase() { return os::RutaReal(CarpetaBaseDatosCopia(App())); }
    // Statements on the company database; the connection is let go at once.
    std::vector<QVariantList> Ejecutar(const QStringList& sentencias, const QString& consulta = {}) {
        std::shared_ptr<db::TConexion> c = App().TipoBD == 12
                                               ? App().BasedeDatosIB
                                               : db::TConexion::Escritorio(os::RutaReal(App().RutaDatos));
        for (const QString& s : sentencias) c->Ejecutar(s);
        return consulta.isEmpty() ? std::vector<QVariantList>{} : c->LeerFilas(consulta);
    }
    QStringList Nombres() {
        QStringList n;
        for (const auto& f : Ejecutar({}, "SELECT NOM FROM PRUEBA ORDER BY COD")) n << f[0].toString();
        return n;
    }
    std::vector<int> TiposRegistro() {
        std::vector<int> tipos;
        auto c = AbrirConsultaFichero(45006, "COD", "TIP", "");
        for (c->First(); !c->Eof(); c->Next()) tipos.push_back(c->Valor("TIP").toInt());
        return tipos;
    }
    QString Hacer(const QString& destino) {
        QString archivo;
        EXPECT_TRUE(RealizarCopiaSeguridad(App(), destino, &archivo)) << avisos.Textos.join("\n").toStdString();
        return archivo;
    }

    test::CarpetaTemporal carpeta, copias;
    test::AvisosGrabados avisos;
    std::unique_ptr<TF00> principal;
    std::optional<QString> tecleada;
    std::vector<int> tiposPedidos;
};

TEST_P(Copias, LaCopiaGuardaLosFicherosDeLaBaseYLaRecuperacionLosDevuelve) {
    const CasoCopia& c = GetParam();
    const QString archivo = Hacer(copias.Ruta());
    EXPECT_EQ(QFileInfo(archivo).fileName(), "GESEMP1.zip");
    EXPECT_EQ(avisos.Textos.last(), "Se ha generado correctamente el fichero de copia de seguridad / " + archivo);
    // Desktop tables: the table store and the files of the prefix; Firebird:
    // the database file alone (the neighbour EMP12.GDB stays out).
    const QStringList esperadas = c.tipoBD == 12 ? QStringList{"EMP1.GDB", "EMP1DAT.TXT"}
                                                 : QStringList{"EMP1ENT.TXT", "VKTTABLAS.DB3", "EMP1DAT.TXT"};
    EXPECT_EQ(archive::EntradasArchivo(archivo), esperadas) << archive::EntradasArchivo(archivo).join(",").toStdString();
    EXPECT_EQ(archive::ArchivoProtegido(archivo), !c.clave.isEmpty());
    EXPECT_EQ(Ejecutar7z({"t", "-p" + c.clave, archivo}), 0);
    if (!c.clave.isEmpty()) EXPECT_NE(Ejecutar7z({"t", "-pOTRA", archivo}), 0);
    EXPECT_TRUE(tiposPedidos.empty());  // the stored password is used
    // The company file carries the settings entry, the password as stored.
    QTemporaryDir dentro;
    ASSERT_EQ(archive::ExtraerArchivo(archivo, dentro.path(), c.clave), archive::ResultadoExtraccion::Correcto);
    const QStringList lineas = os::DecodificarCp1252(test::LeerBytes(dentro.filePath("EMP1DAT.TXT"))).split("\r\n");
    EXPECT_EQ(lineas.mid(0, 1), QStringList{"EMPEMPRESA UNO"});
    EXPECT_EQ(lineas.value(5), "CIFB12345678");

    // The data changes; the restore with the right password brings it back.
    Ejecutar({"DELETE FROM PRUEBA", "INSERT INTO PRUEBA (COD, NOM) VALUES (2, 'NUEVO')"});
    tiposPedidos.clear();
    avisos.Textos.clear();
    ASSERT_TRUE(RestaurarCopiaSeguridad(App(), archivo)) << avisos.Textos.join("\n").toStdString();
    EXPECT_EQ(avisos.Textos.last(), "El fichero de copia de seguridad se ha restaurado correctamente");
    EXPECT_EQ(tiposPedidos, c.clave.isEmpty() ? std::vector<int>{} : std::vector<int>{3});
    EXPECT_EQ(Nombres(), QStringList{"D'ORS"});
    EXPECT_FALSE(QFile::exists(CarpetaBase() + "/EMP1DAT.TXT"));
    if (c.tipoBD == 12) EXPECT_EQ(test::LeerBytes(Datos() + "/EMP12.GDB"), "vecina");
    // The files replaced wait in the safety folder of today.
    const QString seguridad = CarpetaBase() + "/EMP1" + QDate::currentDate().toString("ddMM");
    EXPECT_TRUE(QFileInfo(seguridad).isDir());
    const std::vector<int> tipos = TiposRegistro();
    EXPECT_NE(std::find(tipos.begin(), tipos.end(), 4), tipos.end());
    EXPECT_NE(std::find(tipos.begin(), tipos.end(), 5), tipos.end());

    // A second restore on the same day takes the next safety folder.
    ASSERT_TRUE(RestaurarCopiaSeguridad(App(), archivo));
    EXPECT_TRUE(QFileInfo(seguridad + "2").isDir());
}

TEST_P(Copias, UnaClaveMalaUnArchivoAjenoOtroPuestoNoCambianNada) {
    const CasoCopia& c = GetParam();
    const QString archivo = Hacer(copias.Ruta());
    Ejecutar({"INSERT INTO PRUEBA (COD, NOM) VALUES (2, 'DESPUES')"});
    auto contenido = [&] {
        QStringList l = QDir(CarpetaBase()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        l.removeIf([](const QString& f) { return f.endsWith(".LCK", Qt::CaseInsensitive); });
        return l;
    };
    const QStringList antes = contenido();

    struct Paso {
        const char* nombre;
        std::function<QString()> preparar;  // the archive to restore
        QString mensaje;
    };
    // An archive holding another database's file besides this one's.
    const QString ajeno = copias.Fichero("ajeno/GESEMP1.zip");
    QDir().mkpath(copias.Fichero("ajeno"));
    test::EscribirBytes(copias.Fichero("ajeno/OTRA.GDB"), "pisada");
    test::EscribirBytes(copias.Fichero("ajeno/EMP1.GDB"), "falsa");
    archive::CrearArchivo(ajeno, copias.Fichero("ajeno"), {"EMP1.GDB", "OTRA.GDB"}, QString());
    std::unique_ptr<QLockFile> otroPuesto;
    std::vector<Paso> pasos{
        {"OtroPuesto",
         [&] {
             otroPuesto = std::make_unique<QLockFile>(os::RutaReal(App().RutaDatos) + "/PUESTO2.LCK");
             EXPECT_TRUE(otroPuesto->tryLock(0));
             return archivo;
         },
         "Existe otro puesto de trabajo dentro de la aplicación / No se puede realizar la recuperación de datos"},
        {"ArchivoAjeno", [&] { otroPuesto.reset(); return ajeno; },
         "Se ha producido un error al recuperar el fichero de copia de seguridad / El archivo contiene OTRA.GDB, que no "
         "es de la base de datos"},
    };
    if (!c.clave.isEmpty())
        pasos.push_back({"ClaveMala", [&] { tecleada = "MALA"; return archivo; }, "Contraseña incorrecta"});
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        const QString a = p.preparar();
        avisos.Textos.clear();
        EXPECT_FALSE(RestaurarCopiaSeguridad(App(), a));
        EXPECT_EQ(avisos.Textos.last(), p.mensaje);
        EXPECT_EQ(contenido(), antes);
        EXPECT_EQ(Nombres(), QStringList({"D'ORS", "DESPUES"}));
    }
    if (c.tipoBD == 12) EXPECT_EQ(test::LeerBytes(Datos() + "/EMP12.GDB"), "vecina");
    const std::vector<int> tipos = TiposRegistro();
    EXPECT_EQ(std::find(tipos.begin(), tipos.end(), 5), tipos.end());
    // A lock left by a process that has ended is no workstation.
    otroPuesto.reset();
    test::EscribirBytes(os::RutaReal(App().RutaDatos) + "/VIEJO.LCK", "999999\nvktges\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    EXPECT_FALSE(HayOtroPuestoTrabajo(App()));
}

TEST_P(Copias, SinDestinoOConDestinoMaloNoSeCopia) {
    const std::vector<std::pair<QString, QString>> casos{
        {"", "La ruta destino para grabar la copia no es correcta"},
        {copias.Fichero("no/existe"), "La ruta para grabar el fichero de copia no existe"},
        {"Q:\\COPIAS", "La ruta para grabar el fichero de copia no existe"},  // a drive not mapped
    };
    for (const auto& [ruta, mensaje] : casos) {
        avisos.Textos.clear();
        EXPECT_FALSE(RealizarCopiaSeguridad(App(), ruta));
        EXPECT_EQ(avisos.Textos, QStringList{mensaje});
    }
    EXPECT_TRUE(QDir(copias.Ruta()).isEmpty());
    EXPECT_EQ(Nombres(), QStringList{"D'ORS"});  // the database is usable again

    // A table store that cannot be read makes the backup fail: no archive.
    if (GetParam().tipoBD == 11) {
        CerrarBaseDatosCopia(App());
        test::EscribirBytes(CarpetaBase() + "/VKTTABLAS.DB3", QByteArray(8192, 'x'));
        avisos.Textos.clear();
        EXPECT_FALSE(RealizarCopiaSeguridad(App(), copias.Ruta()));
        ASSERT_FALSE(avisos.Textos.isEmpty());
        EXPECT_TRUE(avisos.Textos[0].startsWith(
            "Se ha Produccido un Error en la generación de el fichero de copia de seguridad"));
        EXPECT_TRUE(QDir(copias.Ruta()).isEmpty());
    }
}

TEST_P(Copias, ElMenuDeVentanasAbreLaVentanaDeLaCopia) {
    bool vista = false;
    test::CuandoAparezca<TVentanaCopias>([&](TVentanaCopias& v) {
        vista = true;
        EXPECT_EQ(v.windowTitle(), "Realización de copia de seguridad");
        v.RutaFichero->setText(copias.Ruta());
        v.Image3->click();
    });
    QObject item;
    item.setProperty("Tag", 1024);
    App().ClickenVentanas(&item);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(QFile::exists(copias.Fichero("GESEMP1.zip"))) << avisos.Textos.join("\n").toStdString();
}

// The folder chosen with "..." is the machine's real path, often long: the
// window keeps it whole and the copy goes there; the restore window keeps a
// long archive name whole too.
TEST_P(Copias, UnaRutaLargaSeGuardaEntera) {
    QString larga = copias.Ruta();
    while (larga.size() < 300) larga += "/carpeta-de-copias-de-seguridad";
    ASSERT_TRUE(QDir().mkpath(larga));
    bool vista = false;
    test::CuandoAparezca<TVentanaCopias>([&](TVentanaCopias& v) {
        vista = true;
        v.RutaFichero->selectAll();
        QTest::keyClicks(v.RutaFichero, larga);
        EXPECT_EQ(v.RutaFichero->text(), larga);
        v.Image3->click();
    });
    QObject item;
    item.setProperty("Tag", 1024);
    App().ClickenVentanas(&item);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(QFile::exists(larga + "/GESEMP1.zip")) << avisos.Textos.join("\n").toStdString();

    TVentanaRestaurar r(App());
    const QString archivo = larga + "/" + QString(80, 'x') + "/GESEMP1.zip";
    QTest::keyClicks(r.NombreFichero, archivo);
    EXPECT_EQ(r.NombreFichero->text(), archivo);
}

// Backup asked while a form has unsaved changes and the user keeps it at the
// close question: nothing is closed or copied, the form goes on reading and
// saving; once no window is open the same option makes the copy.
TEST_P(Copias, UnFormularioQueNoSeCierraDetieneLaCopia) {
    RegistrarTF14();
    principal->showMaximized();
    QApplication::setActiveWindow(principal.get());
    QApplication::processEvents();
    auto* f = dynamic_cast<TF14*>(principal->CrearFormulario(14, "Parámetros", 0));
    ASSERT_NE(f, nullptr) << avisos.Textos.join("\n").toStdString();
    QMdiSubWindow* marco = principal->AreaVentanas()->subWindowList().value(0);
    ASSERT_NE(marco, nullptr);
    auto teclear = [&](const char* campo, const QString& texto) {
        principal->AreaVentanas()->setActiveSubWindow(marco);
        f->Campo(campo)->Foco();
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), texto);
    };
    teclear("Nombre", "FERRETERIA SUR");
    ASSERT_TRUE(f->Barra1->HayModificacion);

    // Any window that comes up is noted and closed, so a wrong turn never hangs.
    QStringList modales;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            modales << m->windowTitle();
            m->close();
        }
    });
    vigia.start(20);
    avisos.Respuesta = false;  // "keep the form"
    avisos.Textos.clear();
    for (int opcion : {1024, 1025}) {
        QObject item;
        item.setProperty("Tag", opcion);
        App().ClickenVentanas(&item);
    }
    vigia.stop();
    EXPECT_TRUE(modales.isEmpty()) << modales.join(", ").toStdString();
    EXPECT_TRUE(avisos.Textos.contains("No se puede realizar la copia de seguridad / Cierre antes todas las ventanas abiertas"))
        << avisos.Textos.join("\n").toStdString();
    EXPECT_TRUE(avisos.Textos.contains("No se puede realizar la recuperación de datos / Cierre antes todas las ventanas abiertas"));
    EXPECT_FALSE(QFile::exists(copias.Fichero("GESEMP1.zip")));
    if (!qEnvironmentVariableIsEmpty("VKT_CAPTURAS"))
        principal->grab().save(qEnvironmentVariable("VKT_CAPTURAS") + "/copia_con_formulario_abierto.png");
    for (int tipo : TiposRegistro()) EXPECT_TRUE(tipo != 4 && tipo != 5) << tipo;  // no backup or restore logged

    // The form still holds its typed text, saves it and reads it back, even
    // after the open-file table was closed under it (as a copy closes it):
    // its bar takes the table afresh.
    EXPECT_TRUE(f->Barra1->HayModificacion);
    CerrarBaseDatosCopia(App());
    AbrirConexionesCopia(App());
    principal->AreaVentanas()->setActiveSubWindow(marco);
    f->Campo("Nombre")->Foco();
    QApplication::processEvents();
    avisos.Respuesta.reset();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_FALSE(f->Barra1->HayModificacion) << avisos.Textos.join("\n").toStdString();
    EXPECT_EQ(LeerCampoParametros(1, "NOM").trimmed(), "FERRETERIA SUR") << avisos.Textos.join("\n").toStdString();
    teclear("Direccion", "MAYOR 1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(LeerCampoParametros(1, "DIR").trimmed(), "MAYOR 1") << avisos.Textos.join("\n").toStdString();

    // Nothing left to keep: the windows close and the copy is made.
    bool vista = false;
    test::CuandoAparezca<TVentanaCopias>([&](TVentanaCopias& v) {
        vista = true;
        v.RutaFichero->setText(copias.Ruta());
        v.Image3->click();
    });
    QObject item;
    item.setProperty("Tag", 1024);
    App().ClickenVentanas(&item);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(principal->AreaVentanas()->subWindowList().isEmpty());
    EXPECT_TRUE(QFile::exists(copias.Fichero("GESEMP1.zip"))) << avisos.Textos.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, Copias,
                         testing::Values(CasoCopia{"EscritorioSinClave", 11, ""}, CasoCopia{"EscritorioConClave", 11, "ZIP9"},
                                         CasoCopia{"FirebirdConClave", 12, "CLAVE1"}),
                         [](const testing::TestParamInfo<CasoCopia>& i) { return std::string(i.param.nombre); });

// A company database on a Firebird server: its file is out of reach, so the
// engine's copy travels in the archive and the engine puts it back.
class CopiasServidor : public Copias {
protected:
    void SetUp() override {
        Copias::SetUp();
        if (HasFatalFailure()) return;
        VKT_REQUIERE_SERVIDOR_FIREBIRD(servidor);
        // A database of its own on the server; the embedded file of the
        // fixture stays in the data folder and must not travel.
        const QString base = servidor.Servidor + ":" + servidor.Carpeta + "/COPIA" +
                             QString::number(QDateTime::currentMSecsSinceEpoch()) + ".GDB";
        db::TConexion::CrearBaseFirebird(base, servidor.Usuario, servidor.Clave);
        App().BasedeDatosIB = db::TConexion::Firebird(base, servidor.Usuario, servidor.Clave);
        Ejecutar({"CREATE TABLE PRUEBA (COD INTEGER NOT NULL PRIMARY KEY, NOM VARCHAR(30))",
                  "INSERT INTO PRUEBA (COD, NOM) VALUES (1, 'D''ORS')"});
        avisos.Textos.clear();
    }
    QStringList Seguridad() {
        return QDir(CarpetaBase()).entryList({"EMP1" + QDate::currentDate().toString("ddMM") + "*"}, QDir::Dirs);
    }
    test::ServidorFirebird servidor = test::ServidorFirebirdPruebas();
};

TEST_P(CopiasServidor, LaCopiaDelMotorViajaEnElArchivoYVuelveAlServidor) {
    const QString archivo = Hacer(copias.Ruta());
    EXPECT_EQ(archive::EntradasArchivo(archivo), QStringList({"EMP1.FBK", "EMP1DAT.TXT"}));
    EXPECT_EQ(Ejecutar7z({"t", "-pCLAVE1", archivo}), 0);
    EXPECT_EQ(Nombres(), QStringList{"D'ORS"});  // connected again after the copy

    Ejecutar({"DELETE FROM PRUEBA", "INSERT INTO PRUEBA (COD, NOM) VALUES (2, 'NUEVO')"});
    avisos.Textos.clear();
    tiposPedidos.clear();
    ASSERT_TRUE(RestaurarCopiaSeguridad(App(), archivo)) << avisos.Textos.join("\n").toStdString();
    EXPECT_EQ(avisos.Textos.last(), "El fichero de copia de seguridad se ha restaurado correctamente");
    EXPECT_EQ(tiposPedidos, std::vector<int>{3});
    EXPECT_EQ(Nombres(), QStringList{"D'ORS"});
    // The database as it was before the restore waits in the safety folder.
    ASSERT_EQ(Seguridad().size(), 1);
    EXPECT_TRUE(QFileInfo(CarpetaBase() + "/" + Seguridad()[0] + "/EMP1.FBK").size() > 0);
    EXPECT_FALSE(QFile::exists(CarpetaBase() + "/EMP1DAT.TXT"));
    EXPECT_EQ(test::LeerBytes(Datos() + "/EMP12.GDB"), "vecina");
    const std::vector<int> tipos = TiposRegistro();
    EXPECT_NE(std::find(tipos.begin(), tipos.end(), 5), tipos.end());
}

TEST_P(CopiasServidor, UnaClaveMalaOUnaCopiaEstropeadaDejanLaBaseComoEstaba) {
    const QString archivo = Hacer(copias.Ruta());
    Ejecutar({"INSERT INTO PRUEBA (COD, NOM) VALUES (2, 'DESPUES')"});
    // An archive whose engine copy is no backup at all: the engine refuses it
    // part way and the safety copy goes back.
    QDir().mkpath(copias.Fichero("mala"));
    test::EscribirBytes(copias.Fichero("mala/EMP1.FBK"), QByteArray(4096, 'x'));
    const QString estropeada = copias.Fichero("mala/GESEMP1.zip");
    archive::CrearArchivo(estropeada, copias.Fichero("mala"), {"EMP1.FBK"}, QString());
    const std::vector<std::tuple<const char*, QString, QString, QString>> casos{
        {"ClaveMala", archivo, "MALA", "Contraseña incorrecta"},
        {"CopiaEstropeada", estropeada, "", "Se ha producido un error al recuperar el fichero de copia de seguridad"},
    };
    for (const auto& [nombre, zip, clave, mensaje] : casos) {
        SCOPED_TRACE(nombre);
        tecleada = clave;
        avisos.Textos.clear();
        EXPECT_FALSE(RestaurarCopiaSeguridad(App(), zip));
        ASSERT_FALSE(avisos.Textos.isEmpty());
        EXPECT_TRUE(avisos.Textos.last().startsWith(mensaje)) << avisos.Textos.last().toStdString();
        EXPECT_EQ(Nombres(), QStringList({"D'ORS", "DESPUES"}));
        EXPECT_TRUE(Seguridad().isEmpty());
    }
    const std::vector<int> tipos = TiposRegistro();
    EXPECT_EQ(std::find(tipos.begin(), tipos.end(), 5), tipos.end());
}

INSTANTIATE_TEST_SUITE_P(Casos, CopiasServidor, testing::Values(CasoCopia{"FirebirdServidorConClave", 12, "CLAVE1"}),
                         [](const testing::TestParamInfo<CasoCopia>& i) { return std::string(i.param.nombre); });

// A server that cannot be reached fails the copy with the engine's message
// and leaves an earlier file of the same name as it was.
TEST(CopiaMotorFirebird, SinServidorNoSeTocaElFichero) {
    test::CarpetaTemporal carpeta;
    const QString fichero = carpeta.Fichero("EMP1.FBK");
    test::EscribirBytes(fichero, "anterior");
    EXPECT_THROW(db::CopiarBaseFirebird("127.0.0.1/1:/no/existe.gdb", "SYSDBA", "x", fichero), db::ErrorBD);
    EXPECT_EQ(test::LeerBytes(fichero), "anterior");
    EXPECT_THROW(db::RestaurarBaseFirebird(carpeta.Fichero("NOHAY.FBK"), "127.0.0.1/1:/no/existe.gdb", "SYSDBA", "x"),
                 db::ErrorBD);
}

// The server's own backup statements of a SQL Server database: the file is
// bound, the database name quoted, a name that could end the statement
// refused.
TEST(CopiasSQLServer, SentenciasDeCopiaYRecuperacion) {
    using db::TDialectoSQLServer;
    const std::vector<std::tuple<QString, QString, QString>> casos{
        {"GESEMP01", "BACKUP DATABASE [GESEMP01] TO DISK = ? WITH INIT",
         "RESTORE DATABASE [GESEMP01] FROM DISK = ? WITH REPLACE"},
        {"GES]; DROP DATABASE x--", "BACKUP DATABASE [GES]]; DROP DATABASE x--] TO DISK = ? WITH INIT",
         "RESTORE DATABASE [GES]]; DROP DATABASE x--] FROM DISK = ? WITH REPLACE"},
    };
    for (const auto& [base, copia, recuperar] : casos) {
        EXPECT_EQ(TDialectoSQLServer::SentenciaCopiaSeguridad(base), copia);
        EXPECT_EQ(TDialectoSQLServer::SentenciaRestaurarCopia(base), recuperar);
    }
    for (const QString& mala : {QString(), QString("  "), QString("GES\nEMP"), QString(129, 'A')}) {
        EXPECT_THROW(TDialectoSQLServer::SentenciaCopiaSeguridad(mala), db::ErrorBD) << mala.toStdString();
        EXPECT_THROW(TDialectoSQLServer::SentenciaRestaurarCopia(mala), db::ErrorBD) << mala.toStdString();
    }
}

// The restore window refuses a missing archive and another database's archive.
TEST(VentanaRestaurar, ElNombreTecleadoDebeSerElDeLaBase) {
    test::AvisosGrabados avisos;
    ui::EstablecerServicioAvisos(&avisos);
    test::CarpetaTemporal carpeta;
    TAplicacion a;
    a.BDatos = "EMP01";
    test::EscribirBytes(carpeta.Fichero("GESEMP02.zip"), "x");
    test::EscribirBytes(carpeta.Fichero("gesemp01.ZIP"), "x");
    TVentanaRestaurar v(a);
    // As wide as the backup window, the path box under its caption.
    v.show();
    EXPECT_EQ(v.width(), 488);
    auto* titulo = v.findChild<QLabel*>("TituloNombreFichero");
    ASSERT_NE(titulo, nullptr);
    EXPECT_TRUE(titulo->isVisible());
    EXPECT_EQ(titulo->text(), "Fichero de copia de seguridad a recuperar");
    EXPECT_LT(titulo->geometry().bottom(), v.NombreFichero->geometry().top());
    EXPECT_GT(v.NombreFichero->width(), 350);
    if (!qEnvironmentVariableIsEmpty("VKT_CAPTURAS"))
        v.grab().save(QDir(qEnvironmentVariable("VKT_CAPTURAS")).filePath("ventana_restaurar.png"));
    const std::vector<std::pair<QString, QString>> casos{{carpeta.Fichero("NOHAY/GESEMP01.zip"), "El fichero indicado no existe"},
                                                          {carpeta.Fichero("GESEMP02.zip"), "Fichero de copia de seguridad incorrecto"},
                                                          {carpeta.Fichero("gesemp01.ZIP"), ""}};
    for (const auto& [nombre, mensaje] : casos) {
        avisos.Textos.clear();
        v.NombreFichero->setText(nombre);
        v.NombreFicheroSalidaconCambio();
        EXPECT_EQ(avisos.Textos, mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        EXPECT_EQ(v.NombreFichero->text(), mensaje.isEmpty() ? nombre : QString());
    }
    ui::EstablecerServicioAvisos(nullptr);
}

}  // namespace
