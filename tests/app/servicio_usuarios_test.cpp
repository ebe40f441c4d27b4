// The account service client and the hosted-edition sign-in, against a
// loopback service answering fixture documents.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <map>

#include "app/Aplicacion.h"
#include "app/IdentificacionSaaS.h"
#include "app/ServicioUsuarios.h"
#include "app/ServiciosWeb.h"
#include "app/servicio_simulado_test.h"
#include "comun/AvisosPrueba.h"
#include "comun/Entorno.h"
#include "data/Configuracion.h"
#include "platform/ui/Avisos.h"

using namespace vkt;

namespace {

using test::AvisosGrabados;

// Names are joined in document order, so comparing the result checks which children are present
// and also their sequence.
QString Nombres(const xml::ElementoXml& e) {
    QStringList r;
    for (const auto& h : e.Hijos) r << h.Nombre;
    return r.join(",");
}

// Unlike PruebaServicio, an operation that was given no answer gets a 500 fault here, not an empty
// result, and the interface part of the action is not checked. A test must therefore call
// Responder for each operation it expects to succeed.
class Usuarios : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TAplicacion>();
        app->DiscoPrograma = carpeta.Ruta();
        app->RutaRaiz = "\\VKT";
        QDir().mkpath(carpeta.Ruta() + "/VKT/VKTGES/DATOS");
        // The notice service is registered by address and belongs to this fixture, so TearDown has
        // to withdraw it before the member is destroyed.
        ui::EstablecerServicioAvisos(&avisos);
        ServiciosWeb() = ConfiguracionServiciosWeb();
        // This must come after the reset on the line above, which would otherwise wipe the
        // loopback address.
        ServiciosWeb().UrlUsuarios = servicio.Url("/Usuarios.svc/SoapUsuariosService");
    }
    void TearDown() override {
        ui::EstablecerServicioAvisos(nullptr);
        ServiciosWeb() = ConfiguracionServiciosWeb();
    }
    // The answer of each operation, by name.
    void Responder(const QString& op, const QString& resultado, int estado = 200) {
        // With a status other than 200 the text becomes the faultstring of a SOAP fault. A second
        // call for the same operation replaces the first answer, which the tests use to go through
        // several cases.
        respuestas[op] = {estado, estado == 200 ? test::RespuestaOperacion(op, resultado) : test::Fallo(resultado)};
    }
    // Matches the complete SOAPAction, including its quotes and the IUsuarios interface, so an
    // action sent under another name counts as no call at all. The requests come back in order of
    // arrival, and back() is the latest.
    std::vector<test::PeticionRecibida> De(const QString& op) const {
        std::vector<test::PeticionRecibida> r;
        for (const auto& p : servicio.Peticiones())
            if (p.Accion == "\"http://tempuri.org/IUsuarios/" + op.toUtf8() + "\"") r.push_back(p);
        return r;
    }

    test::CarpetaTemporal carpeta;
    std::unique_ptr<TAplicacion> app;
    AvisosGrabados avisos;
    // Declared before servicio on purpose of lifetime: members are destroyed in reverse order, so
    // the service joins its thread before the map it reads goes away. The map has no lock, so
    // answers are set between calls, not during one.
    std::map<QString, test::RespuestaSimulada> respuestas;
    test::ServicioSimulado servicio{[this](const test::PeticionRecibida& p) {
        const QString accion = QString::fromUtf8(p.Accion).remove('"');
        const QString op = accion.mid(accion.lastIndexOf('/') + 1);
        auto i = respuestas.find(op);
        return i == respuestas.end() ? test::RespuestaSimulada{500, test::Fallo("Sin respuesta")} : i->second;
    }};
};

// ---------------------------------------------------------------------------
// The client

TEST_F(Usuarios, RequestsCarryOnlyTheSetMembersInMemberOrder) {
    Responder("ComprobarActualizacion", "<VersionDisponible>15012</VersionDisponible>");
    Responder("ControlDeAcceso", "<Resultado>4</Resultado>");
    DatosEntradaAcceso2 dos;
    dos.Usuario = "W001";
    dos.Programa = 4;
    EXPECT_EQ(GetServicioUsuarios()->ComprobarActualizacion(dos).VersionDisponible, 15012);
    DatosEntradaAcceso2 todos;
    todos.Usuario = "U1";
    todos.Tipo = "VKT";
    todos.Programa = 4;
    todos.Password = "P";
    // An empty text that was assigned counts as set and is sent; in the first request, where
    // BaseDatos was never touched, the member is absent.
    todos.BaseDatos = "";
    GetServicioUsuarios()->ControlDeAcceso(todos);

    struct Caso {
        QString op, miembros;
    } casos[] = {{"ComprobarActualizacion", "Programa,Usuario"},
                 {"ControlDeAcceso", "BaseDatos,Password,Programa,Tipo,Usuario"}};
    // The members arrive in alphabetical order although they were assigned in another, which is
    // the order a data contract reader expects. The wrapper elements stay in the service namespace
    // while the members use the contract's own.
    for (const Caso& c : casos) {
        const auto ps = De(c.op);
        ASSERT_EQ(ps.size(), 1u) << c.op.toStdString();
        EXPECT_EQ(ps[0].Linea, "POST /Usuarios.svc/SoapUsuariosService HTTP/1.1");
        const xml::ElementoXml e = ps[0].Elemento();
        EXPECT_EQ(e.Nombre, c.op);
        EXPECT_EQ(e.Espacio, "http://tempuri.org/");
        ASSERT_EQ(Nombres(e), "entrada");
        EXPECT_EQ(e.Hijos[0].Espacio, "http://tempuri.org/");
        EXPECT_EQ(Nombres(e.Hijos[0]), c.miembros) << c.op.toStdString();
        for (const auto& m : e.Hijos[0].Hijos)
            EXPECT_EQ(m.Espacio, "http://schemas.datacontract.org/2004/07/VKT.Servicios.WebClases");
    }
    const xml::ElementoXml e = De("ComprobarActualizacion")[0].Elemento();
    EXPECT_EQ(e.Hijos[0].TextoHijo("Programa"), "4");
}

TEST_F(Usuarios, AnswersFillTheRecordsAndMissingMembersKeepTheirDefaults) {
    // PasswordSQL is sent as nil and must read as an empty text, and NumeroEmpresa is left out and
    // must stay 0.
    Responder("ControlDeAcceso",
              "<BDatos>EMP1</BDatos><Menus xmlns:a=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
              "<a:int>12</a:int><a:int>40</a:int></Menus><Nombre>Ferretería Sur</Nombre><Postal>39005</Postal>"
              "<Resultado>4</Resultado><Servidor>SQL1\\INST</Servidor><UsuarioSQL>sa1</UsuarioSQL>"
              "<PasswordSQL i:nil=\"true\"/><VersionDisponible>15100</VersionDisponible>");
    // The array items carry an arbitrary namespace here and a different one in the menus above, so
    // the reader has to find them without relying on it.
    Responder("CodigoBasesdeDatos",
              "<Codigos><a:string xmlns:a=\"x\">EMP1</a:string><a:string xmlns:a=\"x\">EMP2</a:string></Codigos>"
              "<Nombres><a:string xmlns:a=\"x\">Uno</a:string><a:string xmlns:a=\"x\">Dos</a:string></Nombres>"
              "<NumeroBD>2</NumeroBD>");
    Responder("ComprobarActualizacion", "");
    const DatosSalidaAcceso2 s = GetServicioUsuarios()->ControlDeAcceso({});
    EXPECT_EQ(s.BDatos, "EMP1");
    EXPECT_EQ(s.Menus, (std::vector<int>{12, 40}));
    EXPECT_EQ(s.Nombre, QString::fromUtf8("Ferretería Sur"));
    EXPECT_EQ(s.Postal, 39005);
    EXPECT_EQ(s.Resultado, 4);
    EXPECT_EQ(s.Servidor, "SQL1\\INST");
    EXPECT_EQ(s.PasswordSQL, "");
    EXPECT_EQ(s.VersionDisponible, 15100);
    EXPECT_EQ(s.NumeroEmpresa, 0);
    const DatosBasesdeDatos2 b = GetServicioUsuarios()->CodigoBasesdeDatos("U", "P", 4);
    EXPECT_EQ(b.Codigos, (QStringList{"EMP1", "EMP2"}));
    EXPECT_EQ(b.Nombres, (QStringList{"Uno", "Dos"}));
    EXPECT_EQ(b.NumeroBD, 2);
    const xml::ElementoXml pedido = De("CodigoBasesdeDatos")[0].Elemento();
    // This operation sends its three arguments directly, in call order, without the entrada record
    // that wraps the other requests.
    EXPECT_EQ(Nombres(pedido), "usuario,password,programa");
    // An empty result record reads as a version check offering nothing.
    EXPECT_EQ(GetServicioUsuarios()->ComprobarActualizacion({}).VersionDisponible, 0);
}

// ---------------------------------------------------------------------------
// The sign-in

class Identificacion : public Usuarios {
protected:
    // Runs a sign-in without a window and returns the record with its outputs filled. NoMensaje
    // does not silence refusals: the tests below still expect their notices. The programme is not
    // set here; VKTGES goes out as Programa 4.
    DatosIdentificacionSaaS SinVentana(const QString& usuario = "USR1", const QString& bd = QString()) {
        DatosIdentificacionSaaS d;
        d.Aplicacion = "VKTGES";
        d.Usuario = usuario;
        d.Password = "CLAVE";
        d.BDatos = bd;
        d.NoVentana = true;
        d.NoMensaje = true;
        EjecutarIdentificacionSaaS(d);
        return d;
    }
    // With a single database the sign-in takes it without a stored choice, so EMP1 reaches
    // ControlDeAcceso as BaseDatos.
    void UnaBase() { Responder("CodigoBasesdeDatos", "<Codigos><string>EMP1</string></Codigos><NumeroBD>1</NumeroBD>"); }
};

// Only code 4 lets the user in. Code 5 and an answer without Resultado refuse with no notice at
// all, which the table writes as an empty text; in the others the bar separates the two parts of
// the notice.
TEST_F(Identificacion, EveryResultCodeShowsItsMessagePairAndSetsValido) {
    UnaBase();
    const QString no = "No se permite la entrada en el programa";
    struct Caso {
        QString resultado;
        QString aviso;
        int valido;
    } casos[] = {
        {"<Resultado>1</Resultado>", "Usuario incorrecto|" + no, 0},
        {"<Resultado>2</Resultado>", QString::fromUtf8("La contraseña es incorrecta|") + no, 0},
        {"<Resultado>3</Resultado>", QString::fromUtf8("El servicio no está disponible|Contacte con su proveedor"), 0},
        {"<Resultado>4</Resultado>", "", 1},
        {"<Resultado>6</Resultado>", "El usuario no tiene acceso a la base de datos|" + no, 0},
        {"<Resultado>7</Resultado>", "El usuario no tiene autorizado el acceso en este momento|", 0},
        {"<Resultado>5</Resultado>", "", 0},
        {"<Nombre>Sin resultado</Nombre>", "", 0},
    };
    for (const Caso& c : casos) {
        // The recorder accumulates, so without this the exact comparison below would also see the
        // notices of earlier cases.
        avisos.avisos.clear();
        Responder("ControlDeAcceso", c.resultado + "<Servidor>SRV</Servidor><NumeroEmpresa>77</NumeroEmpresa>");
        const DatosIdentificacionSaaS f = SinVentana();
        EXPECT_EQ(f.Valido, c.valido) << c.resultado.toStdString();
        EXPECT_EQ(avisos.avisos, c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso}) << c.resultado.toStdString();
        // The outputs are taken whatever the code.
        EXPECT_EQ(f.Servidor, "SRV");
        // The company number lands in the application itself, although app is not passed to the
        // sign-in.
        EXPECT_EQ(app->EmpresaEST, 77);
    }
    const xml::ElementoXml pedido = De("ControlDeAcceso").back().Elemento();
    EXPECT_EQ(pedido.Hijos[0].TextoHijo("BaseDatos"), "EMP1");
    EXPECT_EQ(pedido.Hijos[0].TextoHijo("Programa"), "4");
    EXPECT_EQ(pedido.Hijos[0].TextoHijo("Usuario"), "USR1");
}

TEST_F(Identificacion, AcceptedSignInTakesConnectionHolderAndAtMost500Menus) {
    UnaBase();
    QString menus;
    // The menus are numbered from 1 to 600, so position and value tell what was cut: entry 499
    // holds 500, and 501 to 600 are dropped.
    for (int i = 1; i <= 600; ++i) menus += QString("<int>%1</int>").arg(i);
    Responder("ControlDeAcceso", "<BDatos>EMP1</BDatos><Menus>" + menus +
                                     "</Menus><NIF>B39000000</NIF><PasswordSQL>pq</PasswordSQL><Resultado>4</Resultado>"
                                     "<Usuario>X</Usuario><UsuarioBBDD>ALT</UsuarioBBDD><UsuarioSQL>us</UsuarioSQL>"
                                     "<VersionDisponible>99000</VersionDisponible>");
    const DatosIdentificacionSaaS f = SinVentana();
    EXPECT_EQ(f.Valido, 1);
    ASSERT_EQ(f.Menus.size(), 500u);
    EXPECT_EQ(f.Menus[0], 1);
    EXPECT_EQ(f.Menus[499], 500);
    EXPECT_EQ(f.NIF, "B39000000");
    EXPECT_EQ(f.UserBD, "us");
    EXPECT_EQ(f.PasswordBD, "pq");
    // UsuarioPr comes from UsuarioBBDD (ALT) and not from Usuario (X), while the connection user
    // is UsuarioSQL.
    EXPECT_EQ(f.UsuarioPr, "ALT");
    EXPECT_EQ(f.BDatos, "EMP1");
    // Without a window no new version is offered.
    EXPECT_TRUE(avisos.preguntas.isEmpty());
}

TEST_F(Identificacion, UserStartingWithWChoosesNoDatabase) {
    Responder("ControlDeAcceso", "<Resultado>4</Resultado>");
    const DatosIdentificacionSaaS f = SinVentana("W12");
    EXPECT_EQ(f.Valido, 1);
    // The list of databases is not even requested for W12. BaseDatos is still sent, but empty,
    // which is why its presence is asserted separately from its text.
    EXPECT_TRUE(De("CodigoBasesdeDatos").empty());
    const auto ps = De("ControlDeAcceso");
    ASSERT_EQ(ps.size(), 1u);
    // Taken by value because the parsed envelope is a temporary that ends with this statement.
    const xml::ElementoXml e = ps[0].Elemento().Hijos[0];
    ASSERT_NE(e.Hijo("BaseDatos"), nullptr);
    EXPECT_EQ(e.TextoHijo("BaseDatos"), "");
}

TEST_F(Identificacion, DatabaseChoiceMissingOrRefusedKeepsEntryClosed) {
    Responder("ControlDeAcceso", "<Resultado>4</Resultado>");
    // Several databases and none stored: nothing is chosen.
    Responder("CodigoBasesdeDatos", "<Codigos><string>E1</string><string>E2</string></Codigos>"
                                    "<Nombres><string>Uno</string><string>Dos</string></Nombres><NumeroBD>2</NumeroBD>");
    EXPECT_EQ(SinVentana().Valido, 0);
    EXPECT_EQ(avisos.avisos, QStringList{"Debe indicar el nombre de la base de datos a la que se desea acceder|"});
    // The refusal happens before the access call: the service would have answered 4, but it is
    // never asked.
    EXPECT_TRUE(De("ControlDeAcceso").empty());
    // The stored database is preselected.
    avisos.avisos.clear();
    EXPECT_EQ(SinVentana("USR1", "E2").Valido, 1);
    EXPECT_EQ(De("ControlDeAcceso").back().Elemento().Hijos[0].TextoHijo("BaseDatos"), "E2");
    // No database at all.
    avisos.avisos.clear();
    Responder("CodigoBasesdeDatos", "<NumeroBD>0</NumeroBD>");
    // A count of 0 gives two notices, first the one about the user's data and then the one about
    // having no database.
    EXPECT_EQ(SinVentana().Valido, 0);
    EXPECT_EQ(avisos.avisos, (QStringList{"Datos de Usuario incorrectos|Contacte con su proveedor",
                                          "El usuario no tiene acceso a ninguna base de datos|"}));
}

TEST_F(Identificacion, FailedCallIsShownWithItsClassAndRefused) {
    UnaBase();
    Responder("ControlDeAcceso", QString::fromUtf8("Servicio caído"), 500);
    const DatosIdentificacionSaaS f = SinVentana();
    EXPECT_EQ(f.Valido, 0);
    // The second part of the notice joins the failure's class name with the faultstring of the 500
    // answer.
    EXPECT_EQ(avisos.avisos, QStringList{QString::fromUtf8("Error al acceder al sistema de autentificación|"
                                                           "FalloSoap Mensaje de error : Servicio caído")});
}

TEST_F(Identificacion, WindowSignsInAndOffersANewerVersion) {
    UnaBase();
    Responder("ControlDeAcceso", "<Resultado>4</Resultado><VersionDisponible>15200</VersionDisponible>");
    app->VersionPrograma = 15100;
    avisos.respuesta = false;  // "No": keep working with this version
    TFormularioSaaS f;
    f.Aplicacion = "VKTGES";
    f.NoMensaje = true;
    bool visto = false;
    // The watcher has to exist before Execute, which blocks until the modal window closes; its
    // timer fires inside that window's event loop.
    test::AlAbrirse<TVentanaSaaS> al([&](TVentanaSaaS* v) {
        visto = true;
        EXPECT_FALSE(v->FilaBDVisible());
        v->CampoUsuario->setText("USR1");
        // setText clears the modified flag of a line edit and does not emit editingFinished, so
        // both are supplied by hand to imitate typing.
        v->CampoUsuario->setModified(true);
        v->CampoPassword->setText("CLAVE");
        v->CampoPassword->setModified(true);
        emit v->CampoPassword->editingFinished();
        // The click must end in the window closing, or Execute would not return.
        v->BotonAcceso->click();
    });
    EXPECT_TRUE(f.Execute());
    // The checks inside the callback count only if it ran, and this proves that the window did
    // appear.
    EXPECT_TRUE(visto);
    EXPECT_EQ(f.Valido, 1);
    EXPECT_EQ(f.Usuario, "USR1");
    // 15200 is newer than the running 15100, so the question is asked exactly once; answering no
    // leaves the sign-in accepted.
    EXPECT_EQ(avisos.preguntas, QStringList{QString::fromUtf8("Existe una nueva versión del programa|Confirme si desea actualizar")});
    EXPECT_EQ(De("ControlDeAcceso").back().Elemento().Hijos[0].TextoHijo("BaseDatos"), "EMP1");
}

TEST_F(Identificacion, HostedOpeningTakesTheSignInThroughTheHook) {
    UnaBase();
    Responder("ControlDeAcceso", "<Direccion>C/ Mayor 1</Direccion><Menus><int>7</int></Menus><Nombre>EMPRESA</Nombre>"
                                 "<Poblacion>SANTANDER</Poblacion><Postal>39005</Postal><Resultado>4</Resultado>"
                                 "<Servidor>SRV\\I</Servidor><UsuarioSQL>u</UsuarioSQL>");
    InstalarServiciosWeb(*app);
    app->VersionRemota = true;
    app->BDatos = "EMP1";
    // The file name ends in the database code, EMP1, set just above. The password is stored
    // encoded, and the window is expected to propose it decoded.
    test::EscribirBytes(carpeta.Ruta() + "/VKT/VKTGES/DATOS/INSTALLEMP1.VKT",
                        "USUARIOSAAS=USR1\r\nGUARDARPSSAAS=*\r\nPASSWORDSAAS=" + CodificarValor("CLAVE").toLatin1() + "\r\n");
    // The stored account fills the window; "Acceder" is pressed.
    QStringList propuestos;
    test::AlAbrirse<TVentanaSaaS> al([&](TVentanaSaaS* v) {
        propuestos << v->CampoUsuario->text() << v->CampoPassword->text();
        v->BotonAcceso->click();
    });
    // The call returns false even though the sign-in is accepted, so its result must not be read
    // as a refusal; the fields checked below show what was taken.
    EXPECT_FALSE(app->LeerInstalacionBasedeDatos());
    EXPECT_EQ(propuestos, (QStringList{"USR1", "CLAVE"}));
    EXPECT_EQ(app->Empresa, "EMPRESA");
    EXPECT_EQ(app->Poblacion, "39005 SANTANDER");
    EXPECT_EQ(app->ServidorClientServer, "SRV\\I");
    // MenusSaaS is the number of menus and MenuSaaS is filled from index 1, so the single menu 7
    // is at position 1.
    EXPECT_EQ(app->MenusSaaS, 1);
    EXPECT_EQ(app->MenuSaaS[1], 7);
    EXPECT_EQ(De("CodigoBasesdeDatos").size(), 1u);
    EXPECT_EQ(De("ControlDeAcceso").back().Elemento().Hijos[0].TextoHijo("BaseDatos"), "EMP1");
}

}  // namespace
