// Two workstations of one shop, as the README's "Two workstations" sets them
// up. On the embedded engine a second workstation (a drive Z: of its own,
// with its own CONFIG.VKT, over the same installation) starts while the
// first one has the company open: it says the database is open, naming the
// common database, in a message inside the screen and without a path, and
// ends; once the first one has closed, it opens the company and its first
// delivery note takes the customer where the cursor stands, "Cliente".
// Then the README's road, step by step: the databases leave the embedded
// engine with gbak, the installation moves to the test server's folder, the
// settings point to the server, the drives are mapped and the program keeps
// SYSDBA's password sealed; the first workstation and a second program
// process (the second workstation, started for the first time) open the same
// company at once, and each saves a delivery note the other one reads.
// Only keys and clicks in the windows; the workstations' files and the
// commands are what the README says a user writes and runs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QUuid>
#include <csignal>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "journeys/Servidor.h"
#include "journeys/Ventas.h"
#include "platform/db/Conexion.h"
#include "platform/os/Cp1252.h"
#include "platform/ui/Avisos.h"
#include "shell/Arranque.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

// What the first workstation hands the second one (the second program
// process): the shared folder, the share's name and the first one's note.
const char* const kRecurso = "VKT_SEGUNDO_PUESTO_RECURSO";
const char* const kNombreRecurso = "VKT_SEGUNDO_PUESTO_NOMBRE";
const char* const kAlbaranPrimero = "VKT_SEGUNDO_PUESTO_ALBARAN";

struct Salida {
    int Codigo = -1;
    QString Texto;
};

// A command as a user types it, with what the user types after it.
Salida Ejecutar(const QString& Programa, const QStringList& Argumentos, const QString& Entrada = {},
                const QString& Carpeta = {}) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!Carpeta.isEmpty()) p.setWorkingDirectory(Carpeta);
    p.start(Programa, Argumentos);
    Salida s;
    if (!p.waitForStarted(10000)) {
        s.Texto = p.errorString();
        return s;
    }
    if (!Entrada.isEmpty()) p.write(Entrada.toUtf8() + "\n");
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) p.kill();
    s.Codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.Texto = QString::fromUtf8(p.readAll());
    return s;
}

Salida Shell(const QString& Orden, const QString& Carpeta = {}) {
    return Ejecutar(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), Orden}, {}, Carpeta);
}

// The platform of a program process that nobody looks at: offscreen, on a
// shop's usual screen (no warning of a small screen waits for an answer).
QString PantallaApartada(const QTemporaryDir& Carpeta) {
    const QString ruta = Carpeta.filePath("pantalla.json");
    test::EscribirBytes(ruta, R"({"screens": [{"name": "Pantalla", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    return "offscreen:configfile=" + ruta;
}

class RecorridoDosPuestos : public Recorridos {
protected:
    // The drive Z: of a workstation (README, step 7), under its home.
    static QString DiscoPropio(const QString& Casa) { return Casa + "/.local/share/VKTGES/Z"; }

    // A delivery note of the workstation, from its menu: the series its
    // settings propose (AL) and the next number shown; the customer typed
    // where the cursor stands, then the article and its units; saved with
    // F1. Its number; 0 (with the failure added) when a step fails.
    int GrabarAlbaran(const QString& Unidades) {
        QWidget* f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
        if (!f) return 0;
        QWidget* numero = r->Campo("Nº Albarán", f);
        EXPECT_EQ(TextoDe(r->Campo("Serie", f)), "AL");
        const int n = numero ? TextoDe(numero).toInt() : 0;
        EXPECT_GT(n, 0);
        // The cursor opens in the customer: the series is the workstation's.
        if (!r->Escribir("Cliente", "1", true, f)) return 0;
        EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "Clientes varios"); }, 5000))
            << Recorrido::TextosVisibles(f).join(" | ").toStdString();
        if (!r->EscribirEn("Artículo", "77", true, f)) return 0;
        EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 5000));
        if (!r->EscribirEn("Unidades", Unidades, true, f)) return 0;
        for (int i = 0; i < 2; ++i) r->Tecla(Qt::Key_Return);
        r->Captura("albaran de " + Unidades + " unidades");
        r->Tecla(Qt::Key_F1);
        const bool grabado = Recorrido::Esperar([&] { return TextoDe(numero).toInt() == n + 1; }, 10000);
        EXPECT_TRUE(grabado) << "shown: " << TextoDe(numero).toStdString();
        r->Cerrar(f);
        return grabado ? n : 0;
    }
    // A delivery note of series AL read by its number: its customer, its
    // article and its total (units at 12,50 with 21 % VAT).
    void LeerAlbaran(int Numero, const QString& Total) {
        QWidget* f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(r->EscribirEn("Nº Albarán", QString::number(Numero), true, f));
        EXPECT_TRUE(Recorrido::Esperar(
            [&] {
                return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA") && Recorrido::MuestraTexto(f, "Clientes varios") &&
                       Recorrido::MuestraTexto(f, Total);
            },
            8000))
            << Numero << ": " << Recorrido::TextosVisibles(f).join(" | ").toStdString();
        r->Captura("albaran " + QString::number(Numero) + " leido");
        r->Cerrar(f);
    }
};

// The company held by the first workstation's program (a process of its own
// on the same installation): the second workstation's start says so and
// ends; once the first has closed, the second opens the company on the
// proposals of the installation.
TEST_F(RecorridoDosPuestos, EnLaBaseEmbebidaElSegundoPuestoSabeQueEstaAbierta) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));
    r->Salir();
    const QString instalacion = r->DiscoC();

    // The first workstation: the program, with the company open.
    QProcess primero;
    primero.setProgram(QStringLiteral(VKT_PROGRAMA_VKTGES));
    QTemporaryDir bloqueos;
    ASSERT_TRUE(bloqueos.isValid());
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("VKT_DISCOS", "C:=" + instalacion);
    entorno.insert("QT_QPA_PLATFORM", PantallaApartada(bloqueos));
    entorno.insert("FIREBIRD_LOCK", bloqueos.path());
    primero.setProcessEnvironment(entorno);
    primero.setProcessChannelMode(QProcess::MergedChannels);
    primero.start();
    ASSERT_TRUE(primero.waitForStarted(10000)) << primero.errorString().toStdString();
    // Its presence in the data folder says it has the company open.
    const QString datos = instalacion + "/VKT/VKTGES/DATOS";
    const QString presencia = QStringLiteral("~*-%1-*.lck").arg(primero.processId());
    ASSERT_TRUE(Recorrido::Esperar(
        [&] { return !QDir(datos).entryList({presencia}, QDir::Files | QDir::Hidden).isEmpty(); }, 60000))
        << "the first workstation did not open the company: " << primero.readAll().toStdString();
    const auto cerrarPrimero = [&] {
        ::kill(pid_t(primero.processId()), SIGTERM);
        if (!primero.waitForFinished(30000)) primero.kill();
        primero.waitForFinished(5000);
    };

    // The second workstation over the same installation, its own drive Z:.
    const QString segundo = DiscoPropio(r->Casa() + "/segundo puesto");
    ASSERT_TRUE(QDir().mkpath(segundo + "/VKT"));
    servidor::MapearDiscos(r->Casa(), {"C:=" + instalacion, "Z:=" + segundo});
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList textos;
    QRect marco;
    auto abierta = r->CuandoAparezca(
        "la base de datos ya esta abierta",
        [](QWidget& w) { return Recorrido::EsMensaje(&w) && Recorrido::MuestraTexto(&w, "La base de datos ya está abierta"); },
        [&](QWidget& w) {
            textos = Recorrido::TextosVisibles(&w);
            marco = w.frameGeometry();
            // The message alone (no main window stands behind it yet).
            w.grab().save(r->CarpetaCapturas() + "/aviso_base_abierta.png");
            r->PulsarBoton("Aceptar", &w);
        });
    auto cierre = r->EsperarMensaje("La Aplicación se cerrará");
    {
        std::unique_ptr<TF00> programa = ArrancarPrograma({});
        EXPECT_EQ(programa, nullptr) << "the second workstation opened the company the first one holds";
    }
    EXPECT_TRUE(abierta->Atendida);
    EXPECT_TRUE(cierre->Atendida);
    const QString texto = textos.join(" ");
    EXPECT_TRUE(texto.contains("Error en proceso: La base de datos ya está abierta")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("La base de datos común de los usuarios está abierta en otro programa"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("«Two workstations» del README")) << texto.toStdString();
    EXPECT_FALSE(texto.contains('/') || texto.contains('\\') || texto.contains(".GDB")) << texto.toStdString();
    EXPECT_TRUE(pantalla.contains(marco)) << marco.width() << "x" << marco.height() << " at " << marco.x() << ","
                                          << marco.y();
    ui::OlvidarTerminacion();

    // The first one closes: the second one opens the company, with the
    // series, customer and article the installation has.
    cerrarPrimero();
    ASSERT_TRUE(r->Arrancar());
    EXPECT_TRUE(r->Principal()->windowTitle().contains("[EMP1] Empresa de demostración"));
    EXPECT_TRUE(QFile::exists(segundo + "/VKT/CONFIG.VKT"));
    EXPECT_GT(GrabarAlbaran("4"), 0);
    EXPECT_TRUE(r->SigueVivo());
}

// The README's road to the Firebird server, followed step by step.
TEST_F(RecorridoDosPuestos, ElCaminoDelReadmeAbreLaEmpresaDesdeDosProgramas) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    const test::ServidorFirebird s = test::ServidorFirebirdPruebas();
    ASSERT_TRUE(s.Disponible()) << "the Firebird server peer is not running (scripts/test.sh starts it)";
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));
    r->Salir();
    const QString local = r->DiscoC();  // ~/.local/share/VKTGES/C
    // The server's shared folder (/srv/vkt, mounted at /mnt/vkt): the
    // test server's folder is the same on its machine and here.
    const QString recurso = QDir(s.Carpeta).filePath(QUuid::createUuid().toString(QUuid::Id128));
    ASSERT_TRUE(QDir().mkpath(recurso));
    QTemporaryDir copias;
    ASSERT_TRUE(copias.isValid());
    const QString emp1 = copias.filePath("EMP1.FBK"), vkt = copias.filePath("VKT.FBK");

    // 3: each database out of the embedded engine.
    for (const auto& [base, copia] : {std::pair{QString("VKT/VKTGES/DATOS/EMP1.GDB"), emp1},
                                      std::pair{QString("VKT/VKTVKT/DATOS/VKT.GDB"), vkt}}) {
        const Salida b = Ejecutar("gbak", {"-b", "-user", "SYSDBA", base, copia}, {}, local);
        ASSERT_EQ(b.Codigo, 0) << base.toStdString() << ": " << b.Texto.toStdString();
    }
    // 4: the installation into the shared folder; the workstation's own
    // settings to its drive Z:.
    const QString propio = DiscoPropio(r->Casa());
    for (const QString& orden :
         {QString("cp -a '%1/VKT' '%2/'").arg(local, recurso),
          QString("rm '%1'/VKT/VKTGES/DATOS/*.GDB '%1/VKT/VKTVKT/DATOS/VKT.GDB'").arg(recurso),
          QString("mkdir -p '%1/VKT'").arg(propio), QString("mv '%1/VKT/CONFIG.VKT' '%2/VKT/'").arg(recurso, propio)}) {
        const Salida o = Shell(orden);
        ASSERT_EQ(o.Codigo, 0) << orden.toStdString() << ": " << o.Texto.toStdString();
    }
    // 5: each database into the server, SYSDBA's password typed.
    for (const auto& [copia, base] : {std::pair{emp1, QString("/VKT/VKTGES/DATOS/EMP1.GDB")},
                                      std::pair{vkt, QString("/VKT/VKTVKT/DATOS/VKT.GDB")}}) {
        const Salida c = Ejecutar("gbak", {"-c", copia, s.Servidor + ":" + recurso + base, "-user", "SYSDBA", "-fe", "stdin"},
                                  s.Clave);
        ASSERT_EQ(c.Codigo, 0) << base.toStdString() << ": " << c.Texto.toStdString();
    }
    // 6: the installation settings point to the server, added as a text
    // editor adds lines.
    const QString install = recurso + "/VKT/INSTALL.VKT";
    {
        QFile f(install);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(os::CodificarCp1252("IBASE=*\nSERVIDOR=" + s.Servidor + "\nTIPOSERVIDOR=2\nCARPETASERVIDOR=" + recurso +
                                    "\nCARPETAPARADOX=vkt\n"));
    }
    // 7: this workstation's drives: the installation, its own Z:, the share.
    const QString compartido = "\\\\" + s.Servidor + "\\vkt";
    servidor::MapearDiscos(r->Casa(), {"C:=" + recurso, "Z:=" + propio, compartido + "=" + recurso});
    // 8: SYSDBA's password kept by the program, sealed.
    const Salida clave = Ejecutar(QStringLiteral(VKT_PROGRAMA_VKTGES), {"--clave-sysdba"}, s.Clave);
    ASSERT_EQ(clave.Codigo, 0) << clave.Texto.toStdString();
    const QString ajustes = os::DecodificarCp1252(test::LeerBytes(install));
    EXPECT_FALSE(ajustes.contains(s.Clave)) << "the password is in the clear";
    EXPECT_TRUE(ajustes.contains("\r\nPASSWORDSYSDBA=$vks2$") || ajustes.contains("\nPASSWORDSYSDBA=$vks2$"))
        << ajustes.toStdString();
    EXPECT_TRUE(ajustes.startsWith("TIPOBD=2")) << ajustes.toStdString();

    // 9: the first workstation opens the company through the server.
    ASSERT_TRUE(r->Arrancar());
    const TAplicacion& a = *r->Principal()->Aplicacion1();
    ASSERT_TRUE(a.BasedeDatosIB);
    EXPECT_EQ(a.BasedeDatosIB->Base(), s.Servidor + ":" + recurso + "/VKT/VKTGES/DATOS/EMP1.GDB");
    EXPECT_EQ(a.DiscoLocal, "Z:");
    const int primero = GrabarAlbaran("2");
    ASSERT_GT(primero, 0);

    // The second workstation: a program process of its own, started for the
    // first time on the installation while the first one stays open.
    QProcessEnvironment entorno;
    entorno.insert(kRecurso, recurso);
    entorno.insert(kNombreRecurso, compartido);
    entorno.insert(kAlbaranPrimero, QString::number(primero));
    ASSERT_TRUE(servidor::EjecutarOtroPuesto("RecorridoSegundoPuesto.*", entorno));

    // The second one's note, read here: 3 units, 37,50 + 21 %.
    LeerAlbaran(primero + 1, "45,38");
    EXPECT_TRUE(r->SigueVivo());
}

// The second workstation of the test above, a program process of its own;
// skipped in an ordinary run.
class RecorridoSegundoPuesto : public RecorridoDosPuestos {
protected:
    void SetUp() override {
        if (qEnvironmentVariable(kRecurso).isEmpty())
            GTEST_SKIP() << "only run by ElCaminoDelReadmeAbreLaEmpresaDesdeDosProgramas";
        RecorridoDosPuestos::SetUp();
    }
    // README, step 7: its drive Z: and its drives mapped.
    void Preparar(Recorrido& R) override {
        const QString recurso = qEnvironmentVariable(kRecurso);
        const QString propio = DiscoPropio(R.Casa());
        ASSERT_TRUE(QDir().mkpath(propio + "/VKT"));
        servidor::MapearDiscos(R.Casa(), {"C:=" + recurso, "Z:=" + propio, qEnvironmentVariable(kNombreRecurso) + "=" + recurso});
    }
};

TEST_F(RecorridoSegundoPuesto, AbreLaEmpresaConLasPropuestasYGrabaSuAlbaran) {
    const int primero = qEnvironmentVariable(kAlbaranPrimero).toInt();
    EXPECT_TRUE(r->Principal()->windowTitle().contains("[EMP1] Empresa de demostración"))
        << r->Principal()->windowTitle().toStdString();
    // The first one's note, then this one's: the next number.
    LeerAlbaran(primero, "30,25");
    EXPECT_EQ(GrabarAlbaran("3"), primero + 1);
}

}  // namespace
