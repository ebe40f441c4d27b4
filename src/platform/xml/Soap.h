#pragma once
// SOAP 1.1 document/literal messages on libxml2, and one blocking call over
// the HTTP layer. No business rule lives here: the clients of the family's
// services build the body element of a request and read the one of the
// answer.
//
//   xml::ElementoXml pedido(QStringLiteral("ControlDeAcceso"), espacioServicio);
//   xml::ElementoXml& entrada = pedido.Anadir(QStringLiteral("entrada"), espacioServicio);
//   entrada.Anadir(QStringLiteral("Usuario"), espacioRegistro, QStringLiteral("W001"));
//   xml::ElementoXml respuesta = xml::LlamarSoap(url, accion, pedido);
//   const xml::ElementoXml* r = respuesta.Hijo(QStringLiteral("ControlDeAccesoResult"));
//
// Rules:
// - Every message is UTF-8. Texts are escaped by libxml2, so a value can never
//   change the structure of a request.
// - Answers are parsed without network access, without entity substitution
//   and without loading any external document.
// - A transport failure, an HTTP status other than 2xx, a SOAP fault or an
//   answer that is not a SOAP envelope throw ErrorSoap; nothing is retried and
//   nothing is logged. Error texts never hold request bodies (which may carry
//   passwords).
#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/db/DataSet.h"

namespace vkt::xml {

// The SOAP 1.1 envelope namespace and the XML Schema instance namespace.
inline constexpr const char* EspacioSobreSoap = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* EspacioInstanciaEsquema = "http://www.w3.org/2001/XMLSchema-instance";

// One element: its local name, its namespace (empty: none), its text (the
// concatenated text of a leaf), whether it is nil (xsi:nil="true") and its
// child elements in document order.
struct ElementoXml {
    QString Nombre;
    QString Espacio;
    QString Texto;
    bool Nulo = false;
    std::vector<ElementoXml> Hijos;

    ElementoXml() = default;
    ElementoXml(const QString& nombre, const QString& espacio, const QString& texto = QString())
        : Nombre(nombre), Espacio(espacio), Texto(texto) {}

    // Appends a child and returns it (valid until the next child is added).
    ElementoXml& Anadir(const QString& nombre, const QString& espacio, const QString& texto = QString());
    ElementoXml& AnadirNulo(const QString& nombre, const QString& espacio);
    // The first child with that local name (any namespace); nullptr when none.
    const ElementoXml* Hijo(const QString& nombre) const;
    // The text of the first child of that name; empty when absent or nil.
    QString TextoHijo(const QString& nombre) const;
};

// Why a call failed: "ErrorTransporte" (no answer), "ErrorHttp" (an HTTP
// error status without a SOAP fault), "FalloSoap" (the service answered a
// fault) or "ErrorRespuesta" (the answer is not a SOAP envelope).
class ErrorSoap : public db::ErrorBD {
public:
    ErrorSoap(const QString& clase, const QString& mensaje) : db::ErrorBD(mensaje), clase_(clase) {}
    QString Clase() const { return clase_; }

private:
    QString clase_;
};

// The envelope holding Cuerpo as the only element of its body.
QByteArray EscribirSobreSoap(const ElementoXml& Cuerpo);

// The first element of the body of an envelope; ErrorSoap "FalloSoap" when it
// is a fault (its faultstring as message), "ErrorRespuesta" when the text is
// not a SOAP 1.1 envelope with a body element.
ElementoXml LeerSobreSoap(const QByteArray& Xml);

// Posts the envelope of Cuerpo to Url with the header SOAPAction (quoted) and
// returns the body element of the answer. The HTTP layer's time-outs apply.
ElementoXml LlamarSoap(const QString& Url, const QString& Accion, const ElementoXml& Cuerpo);

}  // namespace vkt::xml
