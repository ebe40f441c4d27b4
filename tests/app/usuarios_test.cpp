// Sign-in, access log and web-upload queue on a real common database (desktop
// tables, embedded Firebird, the loopback Firebird server), and the password
// hashes they keep.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUuid>
#include <set>

#include "app/Aplicacion.h"
#include "app/Usuarios.h"
#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "comun/Entorno.h"
#include "platform/db/Conexion.h"
#include "platform/security/ClaveSegura.h"
#include "platform/ui/Avisos.h"

using namespace vkt;
using test::Columna;
using test::MotorPrueba;
using TD = db::TipoDato;

namespace {

// ---------------------------------------------------------------------------
// Password hashes

TEST(ClaveSegura, DerivacionIgualALosVectoresConocidos) {
    struct Caso {
        int iteraciones;
        const char* hex;
    };
    // Password, salt and length are the same in the three cases, so only the iteration count
    // changes the result. Stored hashes can be checked only while these outputs hold.
    const Caso casos[] = {
        {1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(security::DerivarClave("password", "salt", c.iteraciones, 32).toHex(), QByteArray(c.hex))
            << c.iteraciones;
    // Longer than one block.
    EXPECT_EQ(security::DerivarClave("passwd", "salt", 1, 64).toHex(),
              QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
}

TEST(ClaveSegura, HashSaladoSeCompruebaYLaClaveAntiguaSeReconoce) {
    const QString h1 = security::CifrarClave("CLAVE1");
    const QString h2 = security::CifrarClave("CLAVE1");
    EXPECT_NE(h1, h2);  // a fresh salt each time
    EXPECT_FALSE(h1.contains("CLAVE1"));
    EXPECT_LE(h1.size(), security::LongitudMaximaHash);
    EXPECT_TRUE(security::EsClaveCifrada(h1));

    struct Caso {
        QString tecleada, guardada;
        bool acepta, enClaro;
    };
    // The last four characters are swapped for four others, so the text keeps its length and its
    // leading parts while the hash no longer matches.
    QString danado = h1;
    danado.chop(4);
    danado += "AAA=";
    // A stored text that is no hash is compared as it stands: ABC accepts ABC and reports it as
    // plain. An empty stored password accepts only an empty typed one and is not reported as
    // plain. A text that begins like a hash but has broken parts is refused, not compared as plain
    // text.
    const Caso casos[] = {
        {"CLAVE1", h1, true, false},  {"CLAVE2", h1, false, false}, {"", h1, false, false},
        {"CLAVE1", danado, false, false}, {"ABC", "ABC", true, true}, {"ABD", "ABC", false, true},
        {"", "", true, false},        {"X", "", false, false},
        {"CLAVE1", "$pbkdf2-sha256$x$y$z", false, false},
    };
    for (const auto& c : casos) {
        bool enClaro = false;
        EXPECT_EQ(security::ComprobarClave(c.tecleada, c.guardada, enClaro), c.acepta) << c.tecleada.toStdString();
        // The flag is compared for accepted passwords only, so the true listed for the refused ABD
        // case is not checked.
        if (c.acepta) {
            EXPECT_EQ(enClaro, c.enClaro);
        }
    }
    // No password stays an empty text instead of becoming the hash of one, so an empty column
    // still means that none is needed.
    EXPECT_TRUE(security::CifrarClave("").isEmpty());
}

// ---------------------------------------------------------------------------
// A common database of the installation under a folder used as drive

QString RutaComun(const QString& disco) { return disco + "/VKT/VKTVKT/DATOS"; }

// Sets an application object up to find the common database under `disco`.
void Configurar(TAplicacion& a, MotorPrueba motor, const QString& disco) {
    a.Aplicacion = "VKTGES";
    a.BDatos = "EMP";
    a.DiscoPrograma = disco;
    a.DiscoDatos = disco;
    a.RutaRaiz = "\\VKT";
    // -1 stands for no user. This overwrites whatever was there, so callers set NumeroUsuario
    // after this function, not before.
    a.NumeroUsuario = -1;
    // Type 11 selects desktop tables and 12 Firebird. The server case differs from the embedded
    // one by the server fields set below.
    if (motor == MotorPrueba::Escritorio) {
        a.TipoBD = 11;
    } else if (motor == MotorPrueba::FirebirdEmbebido) {
        a.TipoBD = 12;
        // Must match the password with which CrearComun creates the embedded database.
        a.ClaveInterBase = "masterkey";
    } else {
        const auto s = test::ServidorFirebirdPruebas();
        a.TipoBD = 12;
        a.ServidorClientServer = s.Servidor;
        a.CarpetaInterbase = disco;
        a.TipoServidor = 2;
        a.ClaveInterBase = s.Clave;
    }
}

// Creates the common database with its tables and returns a connection to it.
std::shared_ptr<db::TConexion> CrearComun(MotorPrueba motor, const QString& disco) {
    std::shared_ptr<db::TConexion> c;
    // The folder has to exist before a database file can be created in it.
    QDir().mkpath(RutaComun(disco));
    if (motor == MotorPrueba::Escritorio) {
        // Desktop tables get a VKT folder of their own under DATOS, where the Firebird cases have
        // the single file VKT.GDB.
        QDir().mkpath(RutaComun(disco) + "/VKT");
        c = db::TConexion::Escritorio(RutaComun(disco) + "/VKT");
    } else if (motor == MotorPrueba::FirebirdEmbebido) {
        const QString base = RutaComun(disco) + "/VKT.GDB";
        db::TConexion::CrearBaseFirebird(base, "SYSDBA", "masterkey");
        c = db::TConexion::Firebird(base, "SYSDBA", "masterkey");
    } else {
        const auto s = test::ServidorFirebirdPruebas();
        // In the server:path form the server process opens the path itself, which is why
        // DiscoNuevo picks a folder that it can reach.
        const QString base = s.Servidor + ":" + RutaComun(disco) + "/VKT.GDB";
        db::TConexion::CrearBaseFirebird(base, s.Usuario, s.Clave);
        c = db::TConexion::Firebird(base, s.Usuario, s.Clave);
    }
    // The statement comes from the dialect of the open connection, so one column list serves all
    // engines.
    auto tabla = [&](const QString& nombre, const std::vector<db::DefColumna>& columnas) {
        c->Ejecutar(c->Dialecto().CrearTabla(nombre, columnas));
    };
    // CLA and CLAADM are wide because they hold password hashes, not just the short texts typed by
    // users.
    tabla("VKT002", {Columna("COD", TD::Entero, 0, 1), Columna("NOM", TD::Texto, 40), Columna("CLA", TD::Texto, 120)});
    tabla("VKT004", {Columna("COD", TD::Entero, 0, 1), Columna("ADMINI", TD::Texto, 40), Columna("CLAADM", TD::Texto, 120)});
    tabla("VKT006", {Columna("COD", TD::Entero, 0, 1), Columna("FEC", TD::Entero), Columna("HOR", TD::Entero),
                     Columna("USU", TD::Entero), Columna("BDAT", TD::Texto, 6), Columna("TIP", TD::Entero),
                     Columna("APL", TD::Texto, 6)});
    std::vector<db::DefColumna> cola = {Columna("COD", TD::Real, 0, 1), Columna("APL", TD::Texto, 6),
                                        Columna("BDATOS", TD::Texto, 6), Columna("FIC", TD::Entero)};
    // Adds the key columns CLA1 to CLA6.
    for (int i = 1; i <= 6; ++i) cola.push_back(Columna(QString("CLA%1").arg(i), TD::Texto, 40));
    cola.push_back(Columna("OPE", TD::Texto, 1));
    tabla("VKT034", cola);
    return c;
}

// For the server the folder lies outside carpeta, so it is not removed with it and TearDown has to
// do that. The random name keeps tests that share the server's folder apart.
QString DiscoNuevo(MotorPrueba motor, const test::CarpetaTemporal& carpeta) {
    // The server must reach the folder too: it lies in the server's own one.
    if (motor == MotorPrueba::FirebirdServidor)
        return test::ServidorFirebirdPruebas().Carpeta + "/h8-" + QUuid::createUuid().toString(QUuid::Id128);
    return carpeta.Ruta();
}

// Gives each test a new common database on the engine of its parameter. The test fills and reads
// the tables through comun, while app has to find the same database by itself from the settings
// made by Configurar.
class ComunPrueba : public testing::TestWithParam<MotorPrueba> {
protected:
    void SetUp() override {
        if (GetParam() == MotorPrueba::FirebirdServidor) VKT_REQUIERE_SERVIDOR_FIREBIRD(test::ServidorFirebirdPruebas());
        disco = DiscoNuevo(GetParam(), carpeta);
        comun = CrearComun(GetParam(), disco);
        app = std::make_unique<TAplicacion>();
        Configurar(*app, GetParam(), disco);
        // From here on notices are noted down in avisos, where the tests can compare them, instead
        // of going to a user.
        ui::EstablecerServicioAvisos(&avisos);
    }
    void TearDown() override {
        // The service points at a member of this fixture, so it is detached before that member is
        // destroyed.
        ui::EstablecerServicioAvisos(nullptr);
        // The application object goes before its folder is removed, so that it no longer holds the
        // database.
        app.reset();
        // TearDown also runs when SetUp stopped early, and disco is then still empty. An empty
        // QDir means the working directory, so without the isEmpty check its contents would be
        // deleted.
        if (GetParam() == MotorPrueba::FirebirdServidor && !disco.isEmpty()) QDir(disco).removeRecursively();
    }
    std::vector<QVariantList> Filas(const QString& sql) { return comun->LeerFilas(sql); }

    // Declared first and so destroyed last, after the connection and the application object that
    // use files in it.
    test::CarpetaTemporal carpeta;
    QString disco;
    std::shared_ptr<db::TConexion> comun;
    std::unique_ptr<TAplicacion> app;
    test::AvisosAnotados avisos;
};

TEST_P(ComunPrueba, RegistroDeAccesosYColaSoloConBaseComun) {
    // Without the common database nothing is written.
    app->NumeroUsuario = 0;
    // The user is valid here, but HayVKTComun is not set until GestionarUsuarios has found the
    // database, so nothing is written.
    app->RegistrarOperacion(1, "", "");
    EXPECT_TRUE(Filas("SELECT COD FROM VKT006").empty());

    // GestionarUsuarios returns true when entry is refused, so false means that the program may go
    // on.
    ASSERT_FALSE(app->GestionarUsuarios());  // finds it; no users: free entry
    ASSERT_TRUE(app->HayVKTComun);
    EXPECT_EQ(app->NumeroUsuario, 0);  // the workstation's user stays when nobody is to be protected
    // Empty arguments stand for the application's own values, VKTGES and EMP; the next call gives
    // both and they are written as given.
    app->RegistrarOperacion(3, "", "");
    app->RegistrarOperacion(4, "VKTCON", "002");
    app->NumeroUsuario = -1;
    app->RegistrarOperacion(1, "", "");  // no user: no entry
    const auto f = Filas("SELECT COD, FEC, HOR, USU, BDAT, TIP, APL FROM VKT006 ORDER BY COD");
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0][0].toInt(), 1);
    // User 0 of the application object is written to the log as 1000.
    EXPECT_EQ(f[0][3].toInt(), 1000);  // the administrator
    EXPECT_EQ(f[0][4].toString(), "EMP");
    EXPECT_EQ(f[0][5].toInt(), 3);
    EXPECT_EQ(f[0][6].toString(), "VKTGES");
    // The date is a whole number of eight digits, and the time is counted in minutes of the day,
    // from 0 to 1439.
    EXPECT_EQ(QString::number(f[0][1].toInt()).size(), 8);
    EXPECT_GE(f[0][2].toInt(), 0);
    EXPECT_LT(f[0][2].toInt(), 24 * 60);
    EXPECT_EQ(f[1][0].toInt(), 2);
    EXPECT_EQ(f[1][4].toString(), "002");
    EXPECT_EQ(f[1][6].toString(), "VKTCON");

    // The queue: only while SubiraWeb is set; company files of other
    // applications only for the companies sent to the web.
    app->NumeroUsuario = 0;
    // SubiraWeb is not set yet, so this call leaves no row and uses up no code.
    app->SubirOperacionaWeb(1, 9, "1", "", "", "", "", "");
    app->SubiraWeb = true;
    // The first argument becomes the letter in OPE: 2 is written as B and 1 as G.
    app->SubirOperacionaWeb(2, 10, "12", "", "", "", "", "");
    app->SubirOperacionaWeb(1, 17, "2026", "A", "7", "", "", "");
    // For this application file 9 is queued only if its first key is among EmpresasenWeb. Slot 5
    // holds 3, so key 4 is dropped and key 3 goes in.
    app->Aplicacion = "VKTNOM";
    app->EmpresasenWeb[5] = 3;
    app->SubirOperacionaWeb(1, 9, "4", "", "", "", "", "");  // company 4 is not sent
    app->SubirOperacionaWeb(1, 9, "3", "", "", "", "", "");
    const auto q = Filas("SELECT COD, APL, BDATOS, FIC, CLA1, CLA2, CLA3, CLA6, OPE FROM VKT034 ORDER BY COD");
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0][1].toString(), "VKTGES");
    EXPECT_EQ(q[0][2].toString(), "EMP");
    EXPECT_EQ(q[0][3].toInt(), 10);
    EXPECT_EQ(q[0][4].toString(), "12");
    EXPECT_TRUE(q[0][5].toString().isEmpty() && q[0][7].toString().isEmpty());
    EXPECT_EQ(q[0][8].toString(), "B");
    EXPECT_EQ(q[1][3].toInt(), 17);
    EXPECT_EQ(q[1][6].toString(), "7");
    EXPECT_EQ(q[1][8].toString(), "G");
    EXPECT_EQ(q[2][1].toString(), "VKTNOM");
    EXPECT_EQ(q[2][4].toString(), "3");
    // Five calls gave three rows with codes 1 to 3, so the two dropped calls left no gap.
    EXPECT_EQ(q[2][0].toLongLong(), 3);
}

// Two processes (this test program run again in its writer mode) write the
// access log and the queue of the same common database at the same time.
constexpr int kEntradasPorProceso = 60;
// Holds four parts joined by "|": the engine number, the drive folder, the writer's name and the
// path of the start file. Its presence is what turns the test program into a writer.
const char* const kVariableHijo = "VKT_PRUEBA_REGISTRO_COMUN";

TEST_P(ComunPrueba, DosProcesosEscribiendoALaVezConservanTodasLasEntradas) {
    if (GetParam() == MotorPrueba::FirebirdEmbebido) GTEST_SKIP() << "one process only on an embedded database";
    app.reset();  // nothing of this process holds the database meanwhile
    const QString salida = carpeta.Fichero("salida");
    // The writers wait for this file to appear, and it is not written until both have been
    // started.
    const QString marca = carpeta.Fichero("adelante");
    std::vector<std::unique_ptr<QProcess>> hijos;
    for (const char* id : {"P1", "P2"}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The three texts go into one arg call, which replaces them together, so a percent sign in
        // a path is not taken for a place marker.
        env.insert(kVariableHijo, QString("%1|%2|%3|%4").arg(int(GetParam())).arg(disco, id, marca));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Runs this same executable limited to the writer test; without the filter each child
        // would run the whole suite.
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=EscritorRegistroComun.Escribir"});
        ASSERT_TRUE(p->waitForStarted(-1));
        hijos.push_back(std::move(p));
    }
    test::EscribirBytes(marca, "1");  // both start writing now
    for (auto& p : hijos) {
        // Waits without a time limit, since the tables may be read only once both writers have
        // finished.
        p->waitForFinished(-1);
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
    }
    // BDAT and CLA2 carry the mark of each entry, the writer's name and a running number: P10 to
    // P159 and P20 to P259.
    for (const char* sql : {"SELECT COD, BDAT FROM VKT006", "SELECT COD, CLA2 FROM VKT034"}) {
        const auto f = Filas(sql);
        std::set<QString> entradas;
        std::set<qlonglong> claves;
        for (const auto& fila : f) {
            claves.insert(fila[0].toLongLong());
            entradas.insert(fila[1].toString());
        }
        // Two writers with 60 entries each make 120 rows. If both took the same next code, a row
        // would be lost or the set of codes would be smaller than the row count.
        EXPECT_EQ(f.size(), size_t(2 * kEntradasPorProceso)) << sql;
        EXPECT_EQ(claves.size(), f.size()) << sql;
        EXPECT_EQ(entradas.size(), f.size()) << sql;  // no entry written over another
    }
}

// The writer mode of the test above; skipped in an ordinary run.
TEST(EscritorRegistroComun, Escribir) {
    const QString orden = qEnvironmentVariable(kVariableHijo);
    if (orden.isEmpty()) GTEST_SKIP() << "only run by DosProcesosEscribiendoALaVezConservanTodasLasEntradas";
    const QStringList p = orden.split('|');
    ASSERT_EQ(p.size(), 4);
    TAplicacion a;
    Configurar(a, MotorPrueba(p[0].toInt()), p[1]);
    // Must follow Configurar, which sets -1, because without a user no access entry is written.
    a.NumeroUsuario = 7;
    // The user tables are empty, so entry is free and user 7 stays. Finding the database happens
    // before the wait, so that the two writing loops overlap as much as possible.
    ASSERT_FALSE(a.GestionarUsuarios());
    ASSERT_TRUE(a.HayVKTComun);
    a.SubiraWeb = true;
    while (!QFile::exists(p[3])) QThread::msleep(1);
    for (int i = 0; i < kEntradasPorProceso; ++i) {
        // At most four characters, as in P159, so the mark fits the six of BDAT.
        const QString id = p[2] + QString::number(i);
        a.RegistrarOperacion(1, "", id);
        a.SubirOperacionaWeb(1, 10, "1", id, "", "", "", "");
    }
}

// ---------------------------------------------------------------------------
// Sign-in

class Entrada : public ComunPrueba {
protected:
    void Administrador(const QString& nombre, const QString& clave) {
        // The administrator is row 1 of a table of its own, while the application object knows him
        // as user 0.
        comun->Ejecutar("INSERT INTO VKT004 (COD, ADMINI, CLAADM) VALUES (1, ?, ?)", {nombre, clave});
    }
    void Usuario(int cod, const QString& clave) {
        comun->Ejecutar("INSERT INTO VKT002 (COD, NOM, CLA) VALUES (?, ?, ?)", {cod, QString("U%1").arg(cod), clave});
    }
    QString ClaveGuardada(int cod) {
        const auto f = Filas(QString("SELECT CLA FROM VKT002 WHERE COD=%1").arg(cod));
        return f.empty() ? QString() : f[0][0].toString();
    }
    // The window answers with a user and the password typed for it; `comprobar`
    // false makes it answer without checking (a faulty window).
    void Ventana(int usuario, const QString& clave, bool comprobar = true) {
        // The parameters are captured by value because the window is called later, from
        // GestionarUsuarios, when they no longer exist.
        app->Servicios.FormularioUsuario = [=, this](const EntradaFormularioUsuario& e) {
            ++ventanas;
            entrada = e;
            // Returning a user is not enough to get in: the password must have been accepted by
            // ComprobarClaveEntrada. A negative user stands for a window closed without an answer,
            // and nothing is checked.
            if (usuario >= 0 && comprobar) e.Aplicacion->ComprobarClaveEntrada(usuario, clave);
            return usuario;
        };
    }
    int ventanas = 0;
    EntradaFormularioUsuario entrada;
};

TEST_P(Entrada, DecideSiHaceFaltaLaVentanaYQuienEntra) {
    const QString hash = security::CifrarClave("SECRETO");
    struct Caso {
        const char* nombre;
        QString adminNombre, adminClave;
        std::vector<std::pair<int, QString>> usuarios;
        int propuesto;            // from the workstation settings
        int respuesta;            // user the window answers
        QString tecleada;
        bool comprueba;
        bool rechazo;
        int usuario;
        int ventanas;
        int usuarioEntrada;       // proposed to the window
    };
    // The window opens when a password is needed or when there are several candidates. A sole user
    // is proposed to it, as 3 here; with several users it gets -1, unless the workstation names
    // one. A proposed user without a password enters directly, and a proposed user that does not
    // exist, 9, is ignored, so the sole user 3 enters.
    const Caso casos[] = {
        {"nadie", "", "", {}, -1, 0, "", true, false, -1, 0, 0},
        {"administrador sin clave", "ADMIN", "", {}, -1, 0, "", true, false, 0, 0, 0},
        {"un usuario sin clave", "", "", {{3, ""}}, -1, 0, "", true, false, 3, 0, 0},
        {"un usuario con clave", "", "", {{3, hash}}, -1, 3, "SECRETO", true, false, 3, 1, 3},
        {"clave equivocada", "", "", {{3, hash}}, -1, 3, "OTRA", true, true, -1, 1, 3},
        {"ventana abandonada", "ADMIN", "", {{3, ""}}, -1, -1, "", true, true, -1, 1, 3},
        {"ventana que no comprueba", "", "", {{3, hash}}, -1, 3, "", false, true, -1, 1, 3},
        {"varios usuarios", "", "", {{3, ""}, {4, hash}}, -1, 4, "SECRETO", true, false, 4, 1, -1},
        {"puesto propone usuario con clave", "", "", {{3, ""}, {4, hash}}, 4, 4, "SECRETO", true, false, 4, 1, 4},
        {"puesto propone usuario con clave y falla", "", "", {{4, hash}}, 4, 4, "MAL", true, true, -1, 1, 4},
        {"puesto propone usuario sin clave", "", "", {{3, hash}, {4, ""}}, 4, 0, "", true, false, 4, 0, -1},
        {"puesto fija administrador con clave", "ADMIN", hash, {}, 0, 0, "MAL", true, true, -1, 1, 0},
        {"puesto fija administrador con clave y acierta", "ADMIN", hash, {}, 0, 0, "SECRETO", true, false, 0, 1, 0},
        {"puesto propone usuario inexistente", "", "", {{3, ""}}, 9, 0, "", true, false, 3, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // All cases run on one database, so the users of the previous case are removed first.
        comun->Ejecutar("DELETE FROM VKT002");
        comun->Ejecutar("DELETE FROM VKT004");
        if (!c.adminNombre.isEmpty() || !c.adminClave.isEmpty()) Administrador(c.adminNombre, c.adminClave);
        for (const auto& [cod, clave] : c.usuarios) Usuario(cod, clave);
        app.reset();  // one application object at a time
        app = std::make_unique<TAplicacion>();
        Configurar(*app, GetParam(), disco);
        app->NumeroUsuario = c.propuesto;
        ventanas = 0;
        // The handler belongs to the application object, so it has to be set again on each new
        // one.
        Ventana(c.respuesta, c.tecleada, c.comprueba);
        avisos.Lineas.clear();
        EXPECT_EQ(app->GestionarUsuarios(), c.rechazo);
        EXPECT_EQ(app->NumeroUsuario, c.usuario);
        EXPECT_EQ(ventanas, c.ventanas);
        // Without a window, entrada still holds what an earlier case left there, so it is compared
        // only when one was opened.
        if (ventanas) {
            EXPECT_EQ(entrada.UsuarioEntrada, c.usuarioEntrada);
        }
        // An administrator with a name and no password enters without a notice.
        EXPECT_EQ(avisos.Lineas, c.rechazo ? QStringList{"La clave de acceso no es correcta|No se permite el acceso"}
                                           : QStringList{});
    }
}

TEST_P(Entrada, ClaveAntiguaEnClaroSeAceptaYQuedaCifrada) {
    Usuario(3, "ABC");
    // A second user, whose password must not be touched when user 3 signs in.
    Usuario(4, "XYZ");
    Ventana(3, "ABC");
    ASSERT_FALSE(app->GestionarUsuarios());
    EXPECT_EQ(app->NumeroUsuario, 3);
    const QString guardada = ClaveGuardada(3);
    EXPECT_TRUE(security::EsClaveCifrada(guardada));
    EXPECT_TRUE(security::ComprobarClave("ABC", guardada));
    EXPECT_EQ(ClaveGuardada(4), "XYZ");  // untouched until its user signs in

    // The next sign-in checks against the hash.
    app.reset();
    app = std::make_unique<TAplicacion>();
    Configurar(*app, GetParam(), disco);
    Ventana(3, "ABC");
    EXPECT_FALSE(app->GestionarUsuarios());
    EXPECT_EQ(app->NumeroUsuario, 3);
    // A stored hash is left alone. Hashing again would take a new salt and change the text even
    // for the same password.
    EXPECT_EQ(ClaveGuardada(3), guardada);
    EXPECT_FALSE(app->ComprobarClaveEntrada(3, "XYZ"));
    // The empty password would be accepted for a user who has none, so the refusal here comes from
    // the missing user.
    EXPECT_FALSE(app->ComprobarClaveEntrada(9, ""));  // no such user

    // The administrator's password the same way.
    Administrador("ADMIN", "ROOT");
    EXPECT_FALSE(app->ComprobarClaveEntrada(0, "ROOX"));
    // This accepted check is also what replaces the plain ROOT with a hash; the last check of the
    // test then runs against that hash.
    EXPECT_TRUE(app->ComprobarClaveEntrada(0, "ROOT"));
    const QString admin = Filas("SELECT CLAADM FROM VKT004")[0][0].toString();
    EXPECT_TRUE(security::EsClaveCifrada(admin));
    EXPECT_TRUE(app->ComprobarClaveEntrada(0, "ROOT"));
}

TEST(EntradaSinBaseComun, NoPideNadaNiEscribe) {
    test::CarpetaTemporal carpeta;
    TAplicacion a;
    // The settings name a drive on which no common database has been created.
    Configurar(a, MotorPrueba::Escritorio, carpeta.Ruta());
    int ventanas = 0;
    // Counts the opening and answers with user 0; the count must stay 0.
    a.Servicios.FormularioUsuario = [&](const EntradaFormularioUsuario&) { return ++ventanas, 0; };
    a.NumeroUsuario = 5;
    EXPECT_FALSE(a.GestionarUsuarios());
    EXPECT_FALSE(a.HayVKTComun);
    EXPECT_EQ(a.NumeroUsuario, 5);
    EXPECT_EQ(ventanas, 0);
    a.RegistrarOperacion(1, "", "");
    // Neither the search for the database nor the log call may create folders on the drive.
    EXPECT_FALSE(QDir(carpeta.Ruta() + "/VKT").exists());
}

const auto kMotores = testing::Values(MotorPrueba::Escritorio, MotorPrueba::FirebirdEmbebido, MotorPrueba::FirebirdServidor);
INSTANTIATE_TEST_SUITE_P(Motores, ComunPrueba, kMotores, test::NombreMotorPrueba);
// The sign-in tests run on two engines and leave out the Firebird server, which ComunPrueba
// covers.
INSTANTIATE_TEST_SUITE_P(Motores, Entrada, testing::Values(MotorPrueba::Escritorio, MotorPrueba::FirebirdEmbebido),
                         test::NombreMotorPrueba);

}  // namespace

// The exit entry that cannot be written does not stop the closing program,
// and the user is told.
TEST(RegistroSalida, UnaSalidaQueNoSePuedeRegistrarSeAvisa) {
    test::AvisosAnotados avisos;
    ui::EstablecerServicioAvisos(&avisos);
    TAplicacion app;
    app.TipoBD = 12;  // a common database that has no connection
    // Set by hand, as GestionarUsuarios was not run. With this flag and a valid user the exit
    // entry is attempted, and it fails for lack of a connection.
    app.HayVKTComun = true;
    app.NumeroUsuario = 0;
    // The failure must not leave this call as an exception, or the test would end here.
    app.CerrarPrincipal();
    // Detached before the checks, because a failing ASSERT returns at once and avisos is a local
    // object.
    ui::EstablecerServicioAvisos(nullptr);
    ASSERT_EQ(avisos.Lineas.size(), 1);
    // Only the fixed first part is compared; the text after the bar is left open.
    EXPECT_TRUE(avisos.Lineas[0].startsWith("No se ha podido registrar la salida del programa|")) << avisos.Lineas[0].toStdString();
}
