// SOAP envelopes written and read on libxml2, and one call over HTTP against a
// loopback service.
#include <gtest/gtest.h>

#include "app/servicio_simulado_test.h"
#include "comun/Entorno.h"
#include "platform/xml/Soap.h"

using namespace vkt;
using vkt::xml::ElementoXml;

namespace {

const QString kServicio = "http://tempuri.org/";
const QString kRegistro = "http://schemas.datacontract.org/2004/07/Prueba.WebClases";

// Builds the request shared by these tests: two namespaces, a null and a child with no namespace.
// The reference e is filled before p receives its next child, so nothing here depends on e staying
// valid once p's list grows.
ElementoXml Pedido() {
    ElementoXml p("ControlDeAcceso", kServicio);
    ElementoXml& e = p.Anadir("entrada", kServicio);
    // Written without escaping, this value would close Password early and open an element x of its
    // own.
    e.Anadir("Password", kRegistro, "a<b>&\"c'</Password><x>");
    e.Anadir("Usuario", kRegistro, QString::fromUtf8("ÑANDÚ"));
    e.AnadirNulo("Tipo", kRegistro);
    p.Anadir("sinEspacio", QString(), "1");
    return p;
}

TEST(Soap, WrittenEnvelopeReadsBackWithNamespacesTextsAndNil) {
    const QByteArray xml = xml::EscribirSobreSoap(Pedido());
    ASSERT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.constData();
    // The reader returns the element inside the Body, not the envelope around it, so r lines up
    // with what Pedido() built.
    const ElementoXml r = xml::LeerSobreSoap(xml);
    EXPECT_EQ(r.Nombre, "ControlDeAcceso");
    EXPECT_EQ(r.Espacio, kServicio);
    // The size checks are assertions because the lines after them index into Hijos.
    ASSERT_EQ(r.Hijos.size(), 2u);
    const ElementoXml& e = r.Hijos[0];
    EXPECT_EQ(e.Espacio, kServicio);
    ASSERT_EQ(e.Hijos.size(), 3u);
    // A text that looks like markup stays a text: it cannot add elements.
    EXPECT_EQ(e.Hijos[0].Texto, "a<b>&\"c'</Password><x>");
    EXPECT_EQ(e.Hijos[0].Espacio, kRegistro);
    EXPECT_EQ(e.Hijos[1].Texto, QString::fromUtf8("ÑANDÚ"));
    // A nil element is flagged in Nulo and still reads as an empty text through TextoHijo.
    EXPECT_TRUE(e.Hijos[2].Nulo);
    EXPECT_EQ(e.TextoHijo("Tipo"), "");
    // The child without a namespace must not pick up the one of its parent on the way.
    EXPECT_EQ(r.Hijos[1].Espacio, "");
    EXPECT_EQ(r.Hijos[1].Texto, "1");
}

TEST(Soap, AnswersThatAreNotAnEnvelopeOrAreAFaultAreRefused) {
    struct Caso {
        const char* nombre;
        QByteArray xml;
        QString clase;
        QString mensaje;
    } casos[] = {
        {"not xml", "<<nada", "ErrorRespuesta", ""},
        {"other root", "<Envelope><Body><x/></Body></Envelope>", "ErrorRespuesta", ""},
        {"empty body", test::Sobre(""), "ErrorRespuesta", ""},
        {"fault", test::Fallo("Usuario bloqueado"), "FalloSoap", "Usuario bloqueado"},
    };
    // An empty mensaje in the table means that just the class of the error is checked. Catching
    // the base type lets one handler serve all the cases, with Clase() telling them apart.
    for (const Caso& c : casos) {
        try {
            xml::LeerSobreSoap(c.xml);
            // Reached when nothing was thrown. It records the failure without ending the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << c.nombre << ": no error";
        } catch (const xml::ErrorSoap& e) {
            EXPECT_EQ(e.Clase(), c.clase) << c.nombre;
            if (!c.mensaje.isEmpty()) {
                EXPECT_EQ(e.Mensaje(), c.mensaje) << c.nombre;
            }
        }
    }
}

// The entity points at a real file with a known marker. Two outcomes pass: the envelope is
// refused, or it is read and the marker is absent from the text.
TEST(Soap, ExternalEntitiesAreNeverLoaded) {
    test::CarpetaTemporal carpeta;
    test::EscribirBytes(carpeta.Fichero("secreto.txt"), "SECRETO");
    const QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE s:Envelope [<!ENTITY e SYSTEM \"file://" +
                           carpeta.Fichero("secreto.txt").toUtf8() +
                           "\">]><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                           "<R>&e;</R></s:Body></s:Envelope>";
    try {
        const ElementoXml r = xml::LeerSobreSoap(xml);
        EXPECT_FALSE(r.Texto.contains("SECRETO"));
    } catch (const xml::ErrorSoap&) {
        SUCCEED();
    }
}

TEST(Soap, CallPostsTheEnvelopeWithItsActionAndMapsFailures) {
    // The answer depends on the path in the request line: a fault with status 500, a plain body
    // with 404, and a normal response for any other path.
    test::ServicioSimulado servicio([](const test::PeticionRecibida& p) {
        if (p.Linea.contains("/fallo")) return test::RespuestaSimulada{500, test::Fallo("No disponible")};
        if (p.Linea.contains("/perdido")) return test::RespuestaSimulada{404, "no"};
        return test::RespuestaSimulada{200, test::RespuestaOperacion("ControlDeAcceso", "<Resultado>4</Resultado>")};
    });
    const ElementoXml r = xml::LlamarSoap(servicio.Url("/Usuarios.svc"), kServicio + "IUsuarios/ControlDeAcceso", Pedido());
    EXPECT_EQ(r.Nombre, "ControlDeAccesoResponse");
    // Hijo gives a null pointer for a missing child, so this has to stop the test before the next
    // line dereferences it.
    ASSERT_NE(r.Hijo("ControlDeAccesoResult"), nullptr);
    EXPECT_EQ(r.Hijo("ControlDeAccesoResult")->TextoHijo("Resultado"), "4");
    const auto peticiones = servicio.Peticiones();
    // One call must make exactly one request; a silent repeat would show up here.
    ASSERT_EQ(peticiones.size(), 1u);
    EXPECT_EQ(peticiones[0].Linea, "POST /Usuarios.svc HTTP/1.1");
    // The action travels inside double quotes, which are part of the header's value.
    EXPECT_EQ(peticiones[0].Accion, "\"http://tempuri.org/IUsuarios/ControlDeAcceso\"");
    EXPECT_EQ(peticiones[0].Tipo, "text/xml; charset=utf-8");
    // Parses the body the service received: the first child is entrada and its first child is
    // Password, so the escaping is checked on the receiving side too.
    EXPECT_EQ(peticiones[0].Elemento().Hijos[0].Hijos[0].Texto, "a<b>&\"c'</Password><x>");

    // A 500 whose body is a fault counts as a fault, not as an HTTP error; the 404 has no envelope
    // and stays an HTTP error. The last address is a loopback port where no listener is expected,
    // so the connection itself fails.
    struct Caso {
        QString url;
        QString clase;
    } casos[] = {{servicio.Url("/fallo"), "FalloSoap"},
                 {servicio.Url("/perdido"), "ErrorHttp"},
                 {"http://127.0.0.1:1/", "ErrorTransporte"}};
    for (const Caso& c : casos) {
        try {
            xml::LlamarSoap(c.url, "x", Pedido());
            ADD_FAILURE() << c.url.toStdString();
        } catch (const xml::ErrorSoap& e) {
            EXPECT_EQ(e.Clase(), c.clase) << c.url.toStdString();
            // No error text carries the request (it may hold a password).
            EXPECT_FALSE(e.Mensaje().contains("a<b>")) << c.url.toStdString();
        }
    }
}

}  // namespace
