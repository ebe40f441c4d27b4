#include "shop/DocumentoXml.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <utility>

namespace vkt::shop {

namespace {

bool SoloBlancos(const xmlChar* t) {
    if (!t) return true;
    for (; *t; ++t)
        if (*t != ' ' && *t != '\t' && *t != '\n' && *t != '\r') return false;
    return true;
}

// Drops the whitespace-only text nodes below Nodo (not CDATA: that is data).
void QuitarBlancos(xmlNodePtr Nodo) {
    xmlNodePtr h = Nodo ? Nodo->children : nullptr;
    while (h) {
        xmlNodePtr siguiente = h->next;
        if (h->type == XML_TEXT_NODE && SoloBlancos(h->content)) {
            xmlUnlinkNode(h);
            xmlFreeNode(h);
        } else if (h->type == XML_ELEMENT_NODE) {
            QuitarBlancos(h);
        }
        h = siguiente;
    }
}

QByteArray Utf8(const QString& t) { return t.toUtf8(); }

}  // namespace

DocumentoXml::~DocumentoXml() { Vaciar(); }

DocumentoXml::DocumentoXml(DocumentoXml&& otro) noexcept
    : Activo(otro.Activo), doc_(std::exchange(otro.doc_, nullptr)) {
    otro.Activo = false;
}

DocumentoXml& DocumentoXml::operator=(DocumentoXml&& otro) noexcept {
    if (this != &otro) {
        Vaciar();
        doc_ = std::exchange(otro.doc_, nullptr);
        Activo = std::exchange(otro.Activo, false);
    }
    return *this;
}

void DocumentoXml::Vaciar() {
    if (doc_) xmlFreeDoc(doc_);
    doc_ = nullptr;
    Activo = false;
}

bool DocumentoXml::Cargar(const QByteArray& Xml) {
    Vaciar();
    if (Xml.isEmpty()) return false;
    const int opciones = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    doc_ = xmlReadMemory(Xml.constData(), int(Xml.size()), "tienda.xml", nullptr, opciones);
    if (!doc_) return false;
    QuitarBlancos(reinterpret_cast<xmlNodePtr>(doc_));
    return true;
}

QByteArray DocumentoXml::Guardar() const {
    if (!doc_) return {};
    xmlChar* texto = nullptr;
    int tam = 0;
    xmlDocDumpMemoryEnc(doc_, &texto, &tam, "UTF-8");
    QByteArray r(reinterpret_cast<const char*>(texto), tam);
    xmlFree(texto);
    return r;
}

bool DocumentoXml::TieneNodos() const { return doc_ && doc_->children; }

NodoXml DocumentoXml::Raiz(const char* Nombre) const {
    if (!doc_) return nullptr;
    for (xmlNodePtr n = doc_->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST Nombre) == 0) return n;
    return nullptr;
}

QString NombreNodo(NodoXml Nodo) {
    return Nodo && Nodo->name ? QString::fromUtf8(reinterpret_cast<const char*>(Nodo->name)) : QString();
}

NodoXml HijoElemento(NodoXml Nodo, const char* Nombre) {
    if (!Nodo) return nullptr;
    for (xmlNodePtr h = Nodo->children; h; h = h->next)
        if (h->type == XML_ELEMENT_NODE && xmlStrcmp(h->name, BAD_CAST Nombre) == 0) return h;
    return nullptr;
}

NodoXml HijoElemento(NodoXml Nodo, const QString& Nombre) {
    const QByteArray n = Utf8(Nombre);
    return HijoElemento(Nodo, n.constData());
}

NodoXml PrimerElemento(NodoXml Nodo) {
    if (!Nodo) return nullptr;
    for (xmlNodePtr h = Nodo->children; h; h = h->next)
        if (h->type == XML_ELEMENT_NODE) return h;
    return nullptr;
}

bool TieneHijos(NodoXml Nodo) {
    if (!Nodo) return false;
    for (xmlNodePtr h = Nodo->children; h; h = h->next)
        if (h->type == XML_ELEMENT_NODE || h->type == XML_TEXT_NODE || h->type == XML_CDATA_SECTION_NODE)
            return true;
    return false;
}

bool TieneElementos(NodoXml Nodo) { return PrimerElemento(Nodo) != nullptr; }

QString TextoNodo(NodoXml Nodo) {
    if (!Nodo) return {};
    QByteArray t;
    for (xmlNodePtr h = Nodo->children; h; h = h->next)
        if ((h->type == XML_TEXT_NODE || h->type == XML_CDATA_SECTION_NODE) && h->content)
            t.append(reinterpret_cast<const char*>(h->content));
    return QString::fromUtf8(t);
}

QString Atributo(NodoXml Nodo, const char* Nombre, bool* Tiene) {
    xmlChar* v = Nodo ? xmlGetProp(Nodo, BAD_CAST Nombre) : nullptr;
    if (Tiene) *Tiene = v != nullptr;
    if (!v) return {};
    QString r = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return r;
}

void PonerTexto(NodoXml Nodo, const QString& Texto) {
    if (!Nodo) return;
    xmlNodePtr h = Nodo->children;
    while (h) {
        xmlNodePtr siguiente = h->next;
        xmlUnlinkNode(h);
        xmlFreeNode(h);
        h = siguiente;
    }
    if (Texto.isEmpty()) return;
    const QByteArray t = Utf8(Texto);
    // A text node keeps the raw value; the serialiser escapes it.
    xmlAddChild(Nodo, xmlNewTextLen(BAD_CAST t.constData(), int(t.size())));
}

NodoXml AnadirElemento(NodoXml Padre, const char* Nombre) {
    if (!Padre) return nullptr;
    return xmlNewChild(Padre, nullptr, BAD_CAST Nombre, nullptr);
}

NodoXml AnadirElemento(NodoXml Padre, const char* Nombre, const QString& Texto) {
    NodoXml n = AnadirElemento(Padre, Nombre);
    PonerTexto(n, Texto);
    return n;
}

void QuitarNodo(NodoXml Nodo) {
    if (!Nodo) return;
    xmlUnlinkNode(Nodo);
    xmlFreeNode(Nodo);
}

}  // namespace vkt::shop
