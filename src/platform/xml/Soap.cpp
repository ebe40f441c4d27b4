/*
 * Converts between a tree of ElementoXml and SOAP envelopes, and uses both directions to make one
 * HTTP call. Going out, the tree is copied recursively into a libxml2 document under the Body and
 * dumped as UTF-8. Coming back, the envelope is checked from the root down and the first body
 * element is copied out, so that nothing returned points into the libxml2 document. Faults and
 * malformed answers leave as ErrorSoap, whose class tells the caller which stage failed.
 */
#include "platform/xml/Soap.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <memory>

#include "platform/net/Http.h"

namespace vkt::xml {

namespace {

// The pointer belongs to the byte array. A temporary passed here lives only until the end of the
// full expression, so it serves just for calls that copy or compare the text at once.
const xmlChar* X(const QByteArray& b) { return reinterpret_cast<const xmlChar*>(b.constData()); }
QString Q(const xmlChar* t) { return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString(); }

// Frees the document with all its nodes, also when an exception leaves the function. Node pointers
// must not outlive their Documento.
struct LiberarDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Documento = std::unique_ptr<xmlDoc, LiberarDoc>;

// Writes an element under padre. A namespace other than the parent's is
// declared on the element itself as its default namespace.
void EscribirElemento(xmlNodePtr padre, xmlNsPtr espacioPadre, const ElementoXml& e, xmlNsPtr xsi) {
    const QByteArray nombre = e.Nombre.toUtf8();
    // No content is passed here because xmlNewChild would interpret entity references in it; the
    // text is added below with xmlNodeAddContent, which takes it raw and escapes it on output.
    xmlNodePtr nodo = xmlNewChild(padre, nullptr, X(nombre), nullptr);
    xmlNsPtr espacio = espacioPadre;
    const QByteArray uri = e.Espacio.toUtf8();
    if (e.Espacio.isEmpty()) {
        espacio = nullptr;
        // An element without namespace below one with a default namespace
        // must undeclare it.
        if (espacioPadre && espacioPadre->prefix == nullptr) espacio = xmlNewNs(nodo, X(QByteArray("")), nullptr);
    } else if (!espacioPadre || espacioPadre->prefix != nullptr || xmlStrcmp(espacioPadre->href, X(uri)) != 0) {
        // Directly under Body the parent's namespace has a prefix, so the first element always
        // declares its own. Below it, a child with the same URI reuses the declaration and one
        // with another URI declares a new default.
        espacio = xmlNewNs(nodo, X(uri), nullptr);
    }
    // Needed even when espacio is null: xmlNewChild without a namespace gives the new node its
    // parent's.
    xmlSetNs(nodo, espacio);
    // Nil wins over text: an element marked Nulo is written without its Texto.
    if (e.Nulo) {
        xmlNewNsProp(nodo, xsi, X(QByteArray("nil")), X(QByteArray("true")));
    } else if (!e.Texto.isEmpty()) {
        const QByteArray texto = e.Texto.toUtf8();
        xmlNodeAddContent(nodo, X(texto));
    }
    for (const ElementoXml& h : e.Hijos) EscribirElemento(nodo, espacio, h, xsi);
}

// Compares the URI and not the prefix, which each service may choose freely.
bool EsEspacio(xmlNodePtr n, const char* uri) {
    return n->ns && n->ns->href && xmlStrcmp(n->ns->href, reinterpret_cast<const xmlChar*>(uri)) == 0;
}

bool EsNulo(xmlNodePtr n) {
    for (xmlAttrPtr a = n->properties; a; a = a->next) {
        if (xmlStrcmp(a->name, reinterpret_cast<const xmlChar*>("nil")) != 0) continue;
        if (!a->ns || xmlStrcmp(a->ns->href, reinterpret_cast<const xmlChar*>(EspacioInstanciaEsquema)) != 0) continue;
        // libxml2 allocates this string, so it is copied into valor and then released with
        // xmlFree. Both "true" and "1" are accepted, the two ways XML Schema writes a true
        // boolean.
        xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
        const QString valor = Q(v).trimmed();
        xmlFree(v);
        return valor == QLatin1String("true") || valor == QLatin1String("1");
    }
    return false;
}

ElementoXml LeerElemento(xmlNodePtr n, int profundidad) {
    // Limits the recursion so that a deeply nested answer cannot exhaust the stack. The body
    // element is at depth 0, so depth 64 is still read and 65 throws.
    if (profundidad > 64) throw ErrorSoap(QStringLiteral("ErrorRespuesta"), QStringLiteral("Respuesta SOAP demasiado anidada"));
    ElementoXml e(Q(n->name), n->ns ? Q(n->ns->href) : QString());
    e.Nulo = EsNulo(n);
    for (xmlNodePtr h = n->children; h; h = h->next) {
        // Text may come in several pieces, for example around a CDATA section or a comment, so the
        // pieces are joined.
        if (h->type == XML_ELEMENT_NODE) e.Hijos.push_back(LeerElemento(h, profundidad + 1));
        else if (h->type == XML_TEXT_NODE || h->type == XML_CDATA_SECTION_NODE) e.Texto += Q(h->content);
    }
    // With child elements present, the text is usually the indentation between them; only leaves
    // keep theirs.
    if (!e.Hijos.empty()) e.Texto.clear();
    return e;
}

// Skips blanks and comments between elements. A null start is accepted and gives null.
xmlNodePtr PrimerElemento(xmlNodePtr n) {
    for (; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) return n;
    return nullptr;
}

// Falls back from faultstring to faultcode and then to a fixed sentence, so the error message is
// never empty.
QString TextoFallo(const ElementoXml& fallo) {
    QString texto = fallo.TextoHijo(QStringLiteral("faultstring")).trimmed();
    if (texto.isEmpty()) texto = fallo.TextoHijo(QStringLiteral("faultcode")).trimmed();
    return texto.isEmpty() ? QStringLiteral("El servicio ha respondido con un error") : texto;
}

}  // namespace

ElementoXml& ElementoXml::Anadir(const QString& nombre, const QString& espacio, const QString& texto) {
    Hijos.emplace_back(nombre, espacio, texto);
    return Hijos.back();
}

ElementoXml& ElementoXml::AnadirNulo(const QString& nombre, const QString& espacio) {
    ElementoXml& e = Anadir(nombre, espacio);
    e.Nulo = true;
    return e;
}

// The pointer leads into Hijos, so adding children to this element may invalidate it.
const ElementoXml* ElementoXml::Hijo(const QString& nombre) const {
    for (const ElementoXml& h : Hijos)
        if (h.Nombre == nombre) return &h;
    return nullptr;
}

QString ElementoXml::TextoHijo(const QString& nombre) const {
    const ElementoXml* h = Hijo(nombre);
    return h && !h->Nulo ? h->Texto : QString();
}

QByteArray EscribirSobreSoap(const ElementoXml& Cuerpo) {
    if (Cuerpo.Nombre.isEmpty()) throw db::ErrorBD(QStringLiteral("Mensaje SOAP sin elemento"));
    Documento doc(xmlNewDoc(X(QByteArray("1.0"))));
    xmlNodePtr sobre = xmlNewNode(nullptr, X(QByteArray("Envelope")));
    // From here the document owns the envelope and frees it along with the rest.
    xmlDocSetRootElement(doc.get(), sobre);
    xmlNsPtr soap = xmlNewNs(sobre, reinterpret_cast<const xmlChar*>(EspacioSobreSoap), X(QByteArray("soap")));
    // Declared once on the envelope, so any nil element below can use it without declaring it
    // again.
    xmlNsPtr xsi = xmlNewNs(sobre, reinterpret_cast<const xmlChar*>(EspacioInstanciaEsquema), X(QByteArray("xsi")));
    xmlSetNs(sobre, soap);
    xmlNodePtr cuerpo = xmlNewChild(sobre, soap, X(QByteArray("Body")), nullptr);
    EscribirElemento(cuerpo, soap, Cuerpo, xsi);
    xmlChar* texto = nullptr;
    int largo = 0;
    // The final 0 asks for no indentation, which keeps added blanks out of the message. The buffer
    // is copied and then freed by hand, as the document does not own it.
    xmlDocDumpFormatMemoryEnc(doc.get(), &texto, &largo, "UTF-8", 0);
    QByteArray r(reinterpret_cast<const char*>(texto), largo);
    xmlFree(texto);
    return r;
}

ElementoXml LeerSobreSoap(const QByteArray& Xml) {
    const int opciones = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    Documento doc(xmlReadMemory(Xml.constData(), int(Xml.size()), "respuesta.xml", nullptr, opciones));
    const ErrorSoap noSobre(QStringLiteral("ErrorRespuesta"), QStringLiteral("La respuesta del servicio no es un mensaje SOAP"));
    if (!doc) throw noSobre;
    xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
    if (!raiz || xmlStrcmp(raiz->name, X(QByteArray("Envelope"))) != 0 || !EsEspacio(raiz, EspacioSobreSoap)) throw noSobre;
    xmlNodePtr cuerpo = PrimerElemento(raiz->children);
    // The Header is optional in SOAP; when present it is skipped without reading it.
    if (cuerpo && xmlStrcmp(cuerpo->name, X(QByteArray("Header"))) == 0) cuerpo = PrimerElemento(cuerpo->next);
    if (!cuerpo || xmlStrcmp(cuerpo->name, X(QByteArray("Body"))) != 0 || !EsEspacio(cuerpo, EspacioSobreSoap))
        throw noSobre;
    xmlNodePtr primero = PrimerElemento(cuerpo->children);
    if (!primero) throw noSobre;
    ElementoXml e = LeerElemento(primero, 0);
    // The namespace is checked on the node too, so a service's own element called Fault is
    // returned as a normal answer.
    if (e.Nombre == QLatin1String("Fault") && EsEspacio(primero, EspacioSobreSoap))
        throw ErrorSoap(QStringLiteral("FalloSoap"), TextoFallo(e));
    return e;
}

ElementoXml LlamarSoap(const QString& Url, const QString& Accion, const ElementoXml& Cuerpo) {
    net::PeticionHttp p;
    p.Metodo = "POST";
    p.Url = Url;
    p.Cabeceras.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
    p.Cabeceras.append(qMakePair(QByteArray("SOAPAction"), QByteArray("\"") + Accion.toUtf8() + QByteArray("\"")));
    p.Cuerpo = EscribirSobreSoap(Cuerpo);
    p.LimiteCuerpo = 64LL * 1024 * 1024;
    const net::RespuestaHttp r = net::EnviarPeticion(p);
    if (!r.Completada) throw ErrorSoap(QStringLiteral("ErrorTransporte"), r.Error);
    if (!r.Correcta()) {
        // A fault travels with an error status: its text says more than the status.
        try {
            // Called only for what it throws. A fault passes on to the caller; any other outcome,
            // such as an HTML error page or a normal envelope, ends in the ErrorHttp below.
            LeerSobreSoap(r.Cuerpo);
        } catch (const ErrorSoap& e) {
            if (e.Clase() == QLatin1String("FalloSoap")) throw;
        }
        throw ErrorSoap(QStringLiteral("ErrorHttp"), QStringLiteral("El servicio %1 ha respondido con el estado HTTP %2")
                                                         .arg(net::UrlSinDatos(Url))
                                                         .arg(r.Estado));
    }
    return LeerSobreSoap(r.Cuerpo);
}

}  // namespace vkt::xml
