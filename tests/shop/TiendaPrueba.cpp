/*
 * Drives a simulated shop server over HTTP and offers helpers to build and query the XML that such
 * a shop exchanges. A TiendaSimulada takes its server addresses from the environment and a random
 * session name, which goes into the shop's address and into the control paths. A test first posts
 * the answers it wants as rules, then runs the code against the address, and finally reads the log
 * of requests. The destructor deletes the session, so the object must outlive the requests made to
 * it.
 */
#include "shop/TiendaPrueba.h"

#include <QJsonDocument>
#include <QUuid>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include "platform/net/Http.h"

namespace vkt::test {

namespace {

// Control calls use plain HTTP, so plano is a host without a scheme. The answer is returned
// unchecked: the caller decides whether a failure matters.
net::RespuestaHttp Control(const QString& plano, const QByteArray& metodo, const QString& ruta,
                           const QByteArray& cuerpo = {}) {
    net::PeticionHttp p;
    p.Metodo = metodo;
    p.Url = QStringLiteral("http://") + plano + ruta;
    p.Cuerpo = cuerpo;
    p.Cabeceras.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    p.SegundosTotal = 10;
    return net::EnviarPeticion(p);
}

}  // namespace

// Id128 gives 32 hexadecimal digits without braces or dashes, so the session fits in a path as one
// segment.
TiendaSimulada::TiendaSimulada()
    : servidor_(qEnvironmentVariable("VKT_TIENDA_SERVIDOR")),
      plano_(qEnvironmentVariable("VKT_TIENDA_SERVIDOR_PLANO")),
      ca_(qEnvironmentVariable("VKT_TIENDA_CA")),
      sesion_(QStringLiteral("s") + QUuid::createUuid().toString(QUuid::Id128)) {}

TiendaSimulada::~TiendaSimulada() {
    if (Disponible()) Control(plano_, "DELETE", QStringLiteral("/_control/") + sesion_);
}

QString TiendaSimulada::Direccion() const { return servidor_ + QLatin1Char('/') + sesion_; }
QString TiendaSimulada::DireccionSinCifrar() const { return plano_ + QLatin1Char('/') + sesion_; }

void TiendaSimulada::Responder(const ReglaTienda& r) const {
    QJsonObject o{{"metodo", r.Metodo}, {"ruta", r.Ruta},     {"estado", r.Estado}, {"cuerpo", r.Cuerpo},
                  {"retraso", r.Retraso}, {"roto", r.Roto}, {"veces", r.Veces}};
    // An unset query leaves the key out, which the server can tell apart from a query set to the
    // empty string.
    if (r.Consulta) o.insert("consulta", *r.Consulta);
    const auto s = Control(plano_, "POST", QStringLiteral("/_control/") + sesion_ + QStringLiteral("/reglas"),
                           QJsonDocument(o).toJson(QJsonDocument::Compact));
    // ASSERT needs a function returning void and leaves only this one: the calling test goes on
    // after the failure.
    ASSERT_TRUE(s.Correcta()) << s.Error.toStdString();
}

void TiendaSimulada::Responder(const QString& Metodo, const QString& Ruta, int Estado, const QString& Cuerpo) const {
    ReglaTienda r;
    r.Metodo = Metodo;
    r.Ruta = Ruta;
    r.Estado = Estado;
    r.Cuerpo = Cuerpo;
    Responder(r);
}

QJsonArray TiendaSimulada::Registro() const {
    const auto s = Control(plano_, "GET", QStringLiteral("/_control/") + sesion_ + QStringLiteral("/registro"));
    // EXPECT is used because ASSERT cannot return a value; a body that is not a JSON array then
    // yields an empty list.
    EXPECT_TRUE(s.Correcta()) << s.Error.toStdString();
    return QJsonDocument::fromJson(s.Cuerpo).array();
}

// Gives one line per logged request, in log order: method GET, path /a and query b=1 become "GET
// /a?b=1", and an empty query adds no question mark.
QStringList TiendaSimulada::Peticiones() const {
    QStringList l;
    for (const auto& v : Registro()) {
        const QJsonObject o = v.toObject();
        QString linea = o["metodo"].toString() + QLatin1Char(' ') + o["ruta"].toString();
        if (!o["consulta"].toString().isEmpty()) linea += QLatin1Char('?') + o["consulta"].toString();
        l.append(linea);
    }
    return l;
}

// A string result gives one entry, even if empty, and a node set one entry per node. A number or
// boolean gives an empty list, so a count has to be asked for as string(count(//x)).
QStringList XPath(const QString& Xml, const char* Expresion) {
    QStringList r;
    const QByteArray x = Xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(x.constData(), int(x.size()), "prueba.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return {QStringLiteral("<no es XML>")};
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    xmlXPathObjectPtr res = xmlXPathEvalExpression(BAD_CAST Expresion, ctx);
    if (res && res->type == XPATH_STRING) {
        r.append(QString::fromUtf8(reinterpret_cast<const char*>(res->stringval)));
    } else if (res && res->nodesetval) {
        for (int i = 0; i < res->nodesetval->nodeNr; ++i) {
            xmlChar* t = xmlNodeGetContent(res->nodesetval->nodeTab[i]);
            r.append(QString::fromUtf8(reinterpret_cast<const char*>(t)));
            // xmlNodeGetContent returns a copy that belongs to the caller.
            xmlFree(t);
        }
    }
    // The nodes of the result belong to the document, so the document is freed last.
    xmlXPathFreeObject(res);
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(doc);
    return r;
}

// Both texts go into one arg call, so a %1 inside Interior is left as it is. Interior is inserted
// unescaped and must already be valid XML.
QString Objeto(const char* Elemento, const QString& Interior) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<prestashop xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n<%1>\n%2\n</%1>\n</prestashop>\n")
        .arg(QString::fromLatin1(Elemento), Interior);
}

QString Errores(const QList<QPair<int, QString>>& Lista) {
    QString e;
    // CDATA lets a message carry & or < as they are.
    for (const auto& [codigo, mensaje] : Lista)
        e += QStringLiteral("<error><code><![CDATA[%1]]></code><message><![CDATA[%2]]></message></error>\n")
                 .arg(codigo)
                 .arg(mensaje);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<prestashop xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n<errors>\n%1</errors>\n</prestashop>\n")
        .arg(e);
}

}  // namespace vkt::test
