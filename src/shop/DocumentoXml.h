#pragma once
// An XML document of the online shop's web service, on libxml2: loaded from
// an answer, read and edited in place, saved again with its element order,
// attributes and namespace declarations as they came.
//
// Rules:
// - Loading never reaches the network, substitutes no entity and loads no
//   external document; an answer that is not well-formed XML leaves the
//   document empty (Cargar gives false), it never throws.
// - Whitespace-only text nodes are dropped on loading, so that the first child
//   of an element is its first element and an element has children only when
//   it holds elements or text.
// - Texts written with PonerTexto are escaped on saving: a value can never
//   change the structure of a document.
// - Saved as UTF-8 with an XML declaration.
#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

namespace vkt::shop {

using NodoXml = xmlNodePtr;

class DocumentoXml {
public:
    DocumentoXml() = default;
    ~DocumentoXml();
    DocumentoXml(DocumentoXml&& otro) noexcept;
    DocumentoXml& operator=(DocumentoXml&& otro) noexcept;
    DocumentoXml(const DocumentoXml&) = delete;
    DocumentoXml& operator=(const DocumentoXml&) = delete;

    // Replaces the content by the document in Xml; false (and an empty,
    // inactive document) when Xml is not well-formed.
    bool Cargar(const QByteArray& Xml);
    QByteArray Guardar() const;
    void Vaciar();

    // True when the document holds any node.
    bool TieneNodos() const;
    // Set by whoever loaded it for a caller (a fetched object document).
    bool Activo = false;

    // The document element when its name is Nombre, else nullptr.
    NodoXml Raiz(const char* Nombre) const;

private:
    xmlDocPtr doc_ = nullptr;
};

// The name of an element (its local name).
QString NombreNodo(NodoXml Nodo);
// The first child element of Nodo named Nombre; nullptr when none.
NodoXml HijoElemento(NodoXml Nodo, const char* Nombre);
NodoXml HijoElemento(NodoXml Nodo, const QString& Nombre);
// The first child node of Nodo that is an element; nullptr when none.
NodoXml PrimerElemento(NodoXml Nodo);
// True when Nodo holds elements, text or CDATA.
bool TieneHijos(NodoXml Nodo);
// True when Nodo holds at least one element.
bool TieneElementos(NodoXml Nodo);
// The text of a leaf element (its text and CDATA children joined).
QString TextoNodo(NodoXml Nodo);
// The value of an attribute; empty when it is missing. Tiene tells which.
QString Atributo(NodoXml Nodo, const char* Nombre, bool* Tiene = nullptr);
// Replaces every child of Nodo by one text.
void PonerTexto(NodoXml Nodo, const QString& Texto);
// Appends a new element Nombre (optionally holding a text) as the last child.
NodoXml AnadirElemento(NodoXml Padre, const char* Nombre);
NodoXml AnadirElemento(NodoXml Padre, const char* Nombre, const QString& Texto);
// Takes Nodo out of its document and frees it.
void QuitarNodo(NodoXml Nodo);

}  // namespace vkt::shop
