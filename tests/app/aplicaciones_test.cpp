// Other applications of the family, the list of company databases and the
// installation settings of a database, on real folders, settings files and
// Firebird databases.
#include <gtest/gtest.h>

#include <QDir>

#include "app/Aplicacion.h"
#include "app/Aplicaciones.h"
#include "comun/Entorno.h"
#include "data/Configuracion.h"
#include "platform/db/Conexion.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"

using namespace vkt;

namespace {

// Separates the fields of a settings value and the parts of a hosted link, so it must not occur
// inside a field.
const QString Y(QChar(0x00FF));

class AvisosPrueba : public ui::ServicioAvisos {
public:
    // Joins both lines of a warning with a bar, so that a test can compare it as one string; a
    // warning of one line is kept without the bar.
    void Aviso(const QString& a, const QString& b) override { Textos << (b.isEmpty() ? a : a + "|" + b); }
    // Answers with the value the caller passes as its third argument, so a question never stops
    // the run.
    bool Confirmar(const QString&, const QString&, bool si) override { return si; }
    void CerrarMensaje() override {}
    QStringList Textos;
};

class Aplicaciones : public testing::Test {
protected:
    void SetUp() override {
        app.DiscoPrograma = carpeta.Ruta();
        app.DiscoDatos = carpeta.Ruta();
        app.RutaRaiz = "\\VKT";
        app.NumeroAplicacion921 = 21;
        app.NumeroUsuario = -1;
        ui::EstablecerServicioAvisos(&avisos);
        // The termination request outlives the application object. It is forgotten here and again
        // in TearDown, so that a test which provokes one does not affect the next.
        ui::OlvidarTerminacion();
    }
    void TearDown() override {
        ui::EstablecerServicioAvisos(nullptr);
        ui::OlvidarTerminacion();
    }
    QString Ruta(const QString& relativa) const { return carpeta.Ruta() + "/VKT/" + relativa; }
    void Carpeta(const QString& relativa) { QDir().mkpath(Ruta(relativa)); }

    test::CarpetaTemporal carpeta;
    TAplicacion app;
    AvisosPrueba avisos;
};

// The search writes the database, disk and type into the slot of the application even when it
// finds nothing. The variant is recorded, and handed back through the last argument, only on
// success, so the rows without a result check less.
TEST_F(Aplicaciones, BuscarAplicacionRegistraLoEncontrado) {
    struct Caso {
        const char* nombre;
        int tipoBD, tipoBDApli;
        QString aplicacion, bd, tipoGestion;
        QStringList carpetas;  // folders that exist
        bool encontrada;
        int slot;
        QString tipoAplicacion;  // recorded and returned when found
        // Holds at most the first six characters of the code: ABCDEFGH is recorded as ABCDEF,
        // although the folder that was found carries the full eight.
        QString bdRegistrada;
        // Zero means that the application has the same type as this one. With TipoBD 12 and a
        // requested type of 11 the slot keeps 11; with 11 and 11 it keeps 0.
        int tipoRegistrado;
    };
    const Caso casos[] = {
        {"sin aplicación común", 11, 11, "VKTVKT", "VKT", "", {}, false, 45, "", "VKT", 0},
        {"aplicación común de escritorio", 11, 11, "VKTVKT", "VKT", "", {"VKTVKT/DATOS/VKT"}, true, 45, "VKTVKT", "VKT", 0},
        {"variantes en su orden", 11, 11, "VKTGES", "001", "", {"VKTG09/DATOS/001", "VKTGCV/DATOS/001"}, true, 21,
         "VKTG09", "001", 0},
        {"variante pedida sola", 11, 11, "VKTGES", "001", "VKTGCV", {"VKTG09/DATOS/001", "VKTGCV/DATOS/001"}, true, 21,
         "VKTGCV", "001", 0},
        {"otro tipo de base de datos", 12, 11, "VKTCON", "EMP", "", {"VKTCON/DATOS/EMP"}, true, 8, "VKTCON", "EMP", 11},
        {"código de ocho caracteres", 11, 11, "VKTCON", "ABCDEFGH", "", {"VKTCON/DATOS/ABCDEFGH"}, true, 8, "VKTCON",
         "ABCDEF", 0},
        {"sin base de datos basta la carpeta", 11, 11, "VKTCON", "", "", {"VKTCON"}, true, 8, "VKTCON", "", 0},
        {"código que sale de su carpeta", 11, 11, "VKTCON", "../../X", "", {"X"}, false, 8, "", "../../", 0},
        {"servidor SQL inalcanzable", 12, 3, "VKTCON", "EMP", "", {}, false, 8, "", "EMP", 3},
        {"tipo desconocido", 11, 7, "VKTCON", "EMP", "", {"VKTCON/DATOS/EMP"}, false, 8, "", "EMP", 7},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        test::CarpetaTemporal otra;
        TAplicacion a;
        a.DiscoPrograma = otra.Ruta();
        a.RutaRaiz = "\\VKT";
        a.TipoBD = c.tipoBD;
        a.InstanciaClientServer = "127.0.0.1:1";  // nothing answers there
        // Folders hang from VKT. The X of the row with ../../X is where that code leads when it is
        // taken from VKTCON/DATOS, and the row still expects a refusal.
        for (const QString& r : c.carpetas) QDir().mkpath(otra.Ruta() + "/VKT/" + r);
        // The argument is read and written: it enters as the variant asked for and leaves as the
        // variant found. A copy keeps the row of the table unchanged. With two variants present
        // and none requested, VKTG09 wins over VKTGCV.
        QString tipo = c.tipoGestion;
        EXPECT_EQ(a.BuscarAplicacion(c.tipoBDApli, c.aplicacion, "", c.bd, tipo), c.encontrada);
        EXPECT_EQ(a.ExisteAplicacion[size_t(c.slot)], c.encontrada);
        EXPECT_EQ(a.BDAPlicacion[size_t(c.slot)], c.bdRegistrada);
        EXPECT_EQ(a.DiscoAplicacion[size_t(c.slot)], otra.Ruta());
        EXPECT_EQ(a.TipoBDAplicacion[size_t(c.slot)], c.tipoRegistrado);
        if (c.encontrada) {
            EXPECT_EQ(a.TipoAplicacion[size_t(c.slot)], c.tipoAplicacion);
            EXPECT_EQ(tipo, c.tipoAplicacion);
        }
    }
    // A code that is not in the table records nothing.
    EXPECT_FALSE(app.BuscarAplicacion("VKTXXX", "", "VKT"));
}

TEST_F(Aplicaciones, BuscarAplicacionConectaLaBaseInterBase) {
    Carpeta("VKTCON/DATOS");
    const QString base = Ruta("VKTCON/DATOS/EMP.GDB");
    db::TConexion::CrearBaseFirebird(base, "SYSDBA", "masterkey");
    // The connection is a temporary that ends with this statement. The table it leaves behind is
    // what later proves that the application opened this very file.
    db::TConexion::Firebird(base, "SYSDBA", "masterkey")->Ejecutar("CREATE TABLE EMP001 (COD INTEGER NOT NULL PRIMARY KEY)");
    app.TipoBD = 12;
    app.ClaveInterBase = "masterkey";
    EXPECT_FALSE(app.BuscarAplicacion("VKTCON", "", "OTRA"));  // no such file
    ASSERT_TRUE(app.BuscarAplicacion("VKTCON", "", "EMP"));
    // Stops the test when slot 8 holds no connection, because the next line calls through it.
    ASSERT_TRUE(app.BasedeDatosIBExt[8]);
    EXPECT_TRUE(app.BasedeDatosIBExt[8]->ExisteTabla("EMP001"));
    EXPECT_EQ(app.TipoBDAplicacion[8], 0);
}

// The server type chooses the separators of the path: 0 gives backslashes and 2 gives slashes. A
// type with no rule, here 5, gives an empty name and not a guessed path.
TEST_F(Aplicaciones, NombresDeLasBasesEnElServidor) {
    app.RutaRaiz = "\\VKT";
    app.TipoServidor = 0;
    EXPECT_EQ(NombreBaseInterBase(app, "", "SRV", "C:\\DATOS", "VKTCON", "EMP"), "SRV:C:\\DATOS\\VKT\\VKTCON\\DATOS\\EMP.GDB");
    app.TipoServidor = 2;
    EXPECT_EQ(NombreBaseInterBase(app, "", "SRV", "/srv", "VKTCON", "EMP"), "SRV:/srv/VKT/VKTCON/DATOS/EMP.GDB");
    app.TipoServidor = 5;
    EXPECT_TRUE(NombreBaseInterBase(app, "", "SRV", "/srv", "VKTCON", "EMP").isEmpty());
    // The first three letters of the application are dropped and the database code is joined:
    // VKTCON and 001 make CON001. The hosted user goes at the end, and in the hosted edition the
    // full VKTCON stays in front.
    EXPECT_EQ(NombreBaseSQLServer(app, "VKTCON", "001"), "CON001");
    app.UsuarioSaaS = "W123";
    EXPECT_EQ(NombreBaseSQLServer(app, "VKTCON", "001"), "CON001W123");
    app.VersionRemota = true;
    EXPECT_EQ(NombreBaseSQLServer(app, "VKTCON", "001"), "VKTCON001W123");
}

TEST_F(Aplicaciones, EnlaceAlojadoUsaLaIdentificacionSinVentana) {
    DatosIdentificacionSaaS pedido;
    app.Servicios.FormularioSaaS = [&](DatosIdentificacionSaaS& d) {
        // Copied before the fields below are filled, so the later checks see what the search asked
        // for and not what the form answered.
        pedido = d;
        d.Valido = 1;
        d.Servidor = "127.0.0.1:1";  // nothing answers: the candidate counts as not found
        d.UserBD = "U";
        d.PasswordBD = "P";
    };
    // The database code carries three parts divided by the separator: user, password and database.
    // The call fails because the server does not answer, yet the database 001, the type 13 and the
    // user from the form stay recorded.
    EXPECT_FALSE(app.BuscarAplicacion("VKTCON", "", "W1" + Y + "CLAVE" + Y + "001"));
    EXPECT_EQ(pedido.Usuario, "W1");
    EXPECT_EQ(pedido.Password, "CLAVE");
    EXPECT_EQ(pedido.BDatos, "001");
    EXPECT_TRUE(pedido.NoVentana && pedido.NoMensaje);
    EXPECT_EQ(app.BDAPlicacion[8], "001");
    EXPECT_EQ(app.TipoBDAplicacion[8], 13);
    EXPECT_EQ(app.UsuarioClientServer, "U");
}

// Slot 0 asks the method to find a place. A known code returns its own slot, a variant returns its
// parent's, and a new code goes after the last one, 46 + 1 = 47; asking again for it gives 47 and
// does not add it twice.
TEST_F(Aplicaciones, AsignarAplicacion) {
    EXPECT_EQ(app.NumeroAplicaciones, 46);
    EXPECT_EQ(app.AsignarAplicacion("VKTNUE", 0), 47);
    EXPECT_EQ(app.AsignarAplicacion("VKTNUE", 0), 47);
    EXPECT_EQ(app.AsignarAplicacion("VKTCON", 0), 8);
    EXPECT_EQ(app.AsignarAplicacion("VKTG09", 0), 21);
    EXPECT_EQ(app.AsignarAplicacion("VKTOB8", 0), 3);
    // An explicit slot moves the code there.
    EXPECT_EQ(app.AsignarAplicacion("VKTCON", 60), 60);
    EXPECT_TRUE(app.Aplicaciones[8].isEmpty());
    // The number follows the highest slot, so placing a code at 60 takes it from 47 to 60 in one
    // step.
    EXPECT_EQ(app.NumeroAplicaciones, 60);
    EXPECT_EQ(app.AsignarAplicacion("VKTCON", 0), 60);
    // A full table overwrites its last entry.
    app.NumeroAplicaciones = 100;
    EXPECT_EQ(app.AsignarAplicacion("VKTULT", 0), 100);
    EXPECT_EQ(app.NumeroAplicaciones, 100);
    // The table ends at slot 100, and a slot beyond it is refused with an exception before
    // anything can be written there.
    EXPECT_THROW(app.AsignarAplicacion("VKTX", 101), db::ErrorBD);
}

TEST_F(Aplicaciones, ListaDeBasesDeDatosYEleccion) {
    Carpeta("VKTGES");
    struct Caso {
        QStringList bases;
        int numero;
        QString bdatos;
        // Stands for two effects that go together: the warning and the request to end the program.
        bool aviso;
    };
    const Caso casos[] = {
        {{"001"}, 1, "001", false},
        {{"001", "002", "003"}, 3, "EMP", false},
        {{}, 0, "EMP", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bases.join(",").toStdString());
        // The settings stay on disk between rows. Without this the last row, which expects 0,
        // would still meet the three databases of the row before it.
        BorrarValorConfiguracionAplicacion("VKTGES", "BD");
        for (const QString& b : c.bases)
            EscribirValorConfiguracionAplicacion("VKTGES", "BD" + b, "EMPRESA " + b + Y + "CALLE" + Y + "39005");
        // A known starting value shows which rows choose: with one database it becomes 001, with
        // three it stays EMP until the user picks one.
        app.BDatos = "EMP";
        avisos.Textos.clear();
        ui::OlvidarTerminacion();
        // Closes the file that the previous row's reading may have left open, so that the list is
        // built again from the current settings.
        app.CerrarFichero(921);
        EXPECT_EQ(app.LeerBasesdeDatos(), c.numero);
        EXPECT_EQ(app.BDatos, c.bdatos);
        EXPECT_EQ(app.TituloPrograma, "VKTGES");
        EXPECT_EQ(ui::TerminacionSolicitada(), c.aviso);
        EXPECT_EQ(avisos.Textos,
                  c.aviso ? QStringList{"El usuario no tiene acceso a ninguna Base de datos"} : QStringList{});
    }
    // The choice among several.
    EscribirValorConfiguracionAplicacion("VKTGES", "BD002", "EMPRESA 2");
    app.CerrarFichero(921);
    avisos.Textos.clear();
    EXPECT_FALSE(app.SalidaBasedeDatos(""));
    EXPECT_FALSE(app.SalidaBasedeDatos("009"));
    // Two choices were refused but there is just one message, the one for a code that is not in
    // the list.
    EXPECT_EQ(avisos.Textos, QStringList{"Base de datos inexistente"});
    ASSERT_TRUE(app.SalidaBasedeDatos("002"));
    EXPECT_EQ(app.BDatos, "002");
    // The chosen database enters the title here. LeerBasesdeDatos leaves the plain VKTGES, even
    // when it has picked the database by itself.
    EXPECT_EQ(app.TituloPrograma, "VKTGES [002]");
}

// The settings section is INSTALL followed by the database code, hence INSTALLEMP for EMP. The
// method returns true when the database must not be opened and false when the start can go on.
TEST_F(Aplicaciones, InstalacionDeLaBaseDeDatos) {
    Carpeta("VKTGES/DATOS");
    struct Caso {
        QStringList lineas;
        int tipoBD;
        QString discoDatos;
        int tipoServidor;
    };
    const QString disco = carpeta.Ruta();
    // TIPOBD 1 and 2 both lead to 12, 3 leads to 13, and 0 or no value to 11. The data disk moves
    // to the server's shared folder in the first row, but the SQL Server row keeps its local disk
    // although it names the same server and folder.
    const Caso casos[] = {
        {{"TIPOBD=1", "IBASE=*", "SERVIDOR=SRV", "CARPETAPARADOX=PDX", "TIPOSERVIDOR=2"}, 12, "\\\\SRV\\PDX", 2},
        {{"TIPOBD=3", "IBASE=*", "SERVIDOR=SRV", "CARPETAPARADOX=PDX"}, 13, disco, 0},
        {{"TIPOBD=2"}, 12, disco, 0},
        {{"TIPOBD=0"}, 11, disco, 0},
        {{"TIPOBD=9"}, 99, disco, 0},
        {{}, 11, disco, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lineas.join(" ").toStdString());
        BorrarValorConfiguracionAplicacion("INSTALLEMP", "");
        for (const QString& l : c.lineas) EscribirValorConfiguracionAplicacion("INSTALLEMP", l.section('=', 0, 0), l.section('=', 1));
        app.BDatos = "EMP";
        // 99 is a marker no rule produces, so the row with TIPOBD=9 shows that an unknown value
        // leaves the type as it was.
        app.TipoBD = 99;
        app.DiscoDatos = disco;
        app.TipoServidor = 0;
        EXPECT_FALSE(app.LeerInstalacionBasedeDatos());
        EXPECT_EQ(app.TipoBD, c.tipoBD);
        EXPECT_EQ(app.DiscoDatos, c.discoDatos);
        EXPECT_EQ(app.TipoServidor, c.tipoServidor);
        EXPECT_FALSE(app.VersionRemota);
    }
    // A code that climbs out of its folder is refused, which is the true result here.
    app.BDatos = "../X";
    EXPECT_TRUE(app.LeerInstalacionBasedeDatos());
}

TEST_F(Aplicaciones, EdicionAlojadaFirmaYGuardaLaEntrada) {
    // The key of the installation, as the start-up loads it.
    security::EstablecerClaveInstalacion(QByteArray(security::LongitudClaveInstalacion, 's'));
    Carpeta("VKTGES/DATOS");
    EscribirValorConfiguracionAplicacion("INSTALLEMP", "BDSAAS", "*");
    EscribirValorConfiguracionAplicacion("INSTALLEMP", "USUARIOSAAS", "W9");
    app.BDatos = "EMP";
    app.HayVKTComun = true;
    // The form captures this by reference, so the same callback refuses the first attempt and
    // accepts the second.
    int valido = 0;
    app.Servicios.FormularioSaaS = [&](DatosIdentificacionSaaS& d) {
        d.Valido = valido;
        d.Usuario = d.Usuario + "X";
        d.Password = "PS";
        d.GuardarPs = true;
        d.Nombre = "EMPRESA";
        d.Postal = 39005;
        d.Poblacion = "SANTANDER";
        d.BDatos = "001";
        d.Servidor = "SQL1";
        d.Menus = std::vector<int>(350, 7);
    };
    EXPECT_TRUE(app.LeerInstalacionBasedeDatos());  // refused
    EXPECT_TRUE(app.VersionRemota);
    EXPECT_FALSE(app.HayVKTComun);
    valido = 1;
    // Set again because the code chooses the settings section; the accepted form then replaces it
    // with 001.
    app.BDatos = "EMP";
    EXPECT_FALSE(app.LeerInstalacionBasedeDatos());
    EXPECT_EQ(app.TipoBD, 13);
    EXPECT_EQ(app.Empresa, "EMPRESA");
    EXPECT_EQ(app.Poblacion, "39005 SANTANDER");
    EXPECT_EQ(app.BDatos, "001");
    EXPECT_EQ(app.ServidorClientServer, "SQL1");
    // The form hands over 350 entries and 300 are kept, the limit of the menu table.
    EXPECT_EQ(app.MenusSaaS, 300);
    // The form adds an X to the stored user. W9X, and not W9XX, proves that the refused first
    // attempt saved nothing. The entry stays under INSTALLEMP even though the current database is
    // now 001.
    EXPECT_EQ(LeerValorConfiguracionAplicacion("INSTALLEMP", "USUARIOSAAS"), "W9X");
    EXPECT_EQ(LeerValorConfiguracionAplicacion("INSTALLEMP", "GUARDARPSSAAS"), "*");
    const QString guardada = LeerValorConfiguracionAplicacion("INSTALLEMP", "PASSWORDSAAS");
    EXPECT_NE(guardada, "PS");  // never in the clear
    // Sealed with the installation key, and read back the same way.
    EXPECT_TRUE(security::EsSecretoProtegido(guardada)) << guardada.toStdString();
    EXPECT_EQ(LeerValorSecreto(guardada), "PS");
    // The key belongs to the process and not to the fixture, so it is removed before other tests
    // run.
    security::EstablecerClaveInstalacion(QByteArray());
}

TEST_F(Aplicaciones, ContrasenaDeLaBaseDeDatos) {
    struct Caso {
        const char* nombre;
        QString contrasena;
        bool ventana;  // a prompt is installed
        // No value means that the user closed the prompt, which is different from typing a wrong
        // password; both are refused.
        std::optional<QString> tecleada;
        bool aceptada;
        // Counts the prompts. A wrong password is asked for once and not repeated by this method,
        // so ABD against ABC gives one question and a refusal.
        int preguntas;
    };
    const Caso casos[] = {
        {"sin contraseña", "", true, QString("X"), true, 0},
        {"acertada", "ABC", true, QString("ABC"), true, 1},
        {"equivocada", "ABC", true, QString("ABD"), false, 1},
        {"cancelada", "ABC", true, std::nullopt, false, 1},
        {"sin ventana", "ABC", false, std::nullopt, false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        int preguntas = 0;
        app.Contrasena = c.contrasena;
        // Removes the prompt of the previous row; otherwise the row without a window would still
        // be asked.
        app.Servicios.FormularioContrasena = nullptr;
        if (c.ventana)
            app.Servicios.FormularioContrasena = [&](int tipo) {
                ++preguntas;
                EXPECT_EQ(tipo, 0);
                return c.tecleada;
            };
        EXPECT_EQ(app.ComprobarContrasenaBasedeDatos(), c.aceptada);
        EXPECT_EQ(preguntas, c.preguntas);
    }
}

}  // namespace
